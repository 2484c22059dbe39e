#pragma once
// Sets the login's exchange entitlements (exchange numbers) through the
// trade-login edition of the data library, started once per test.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "KorrProxy.h"

namespace zephtest {

inline void EntitleExchanges(bool& bStarted, const std::vector<int>& exchanges) {
  if (!bStarted) {
    ASSERT_TRUE(KorrInit(nullptr, "peloWend", "KorrKey"));
    bStarted = true;
    ASSERT_TRUE(KorrInitData2("", "", TRUE, ""));
  }
  std::vector<KORR_AUTH> auth(exchanges.size());
  for (size_t i = 0; i < exchanges.size(); i++) {
    snprintf(auth[i].szID, sizeof auth[i].szID, "%d", exchanges[i]);
    auth[i].nValid = 1;
  }
  ASSERT_TRUE(KorrSetLoginInfoAuth(0, auth.data(), static_cast<int>(auth.size())));
}

}  // namespace zephtest

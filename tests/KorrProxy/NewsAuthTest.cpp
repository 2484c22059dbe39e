// The news authorisation of a log-in: the user's own list, else every
// provider of the simulated desk for a user with the NEWS right, else none.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "KorrProxy.h"
#include "KorrSimLogin.h"

namespace {

// Logs three simulated users in, one after another, and compares the provider codes the proxy
// reports in two forms, the KORR_AUTH records and the comma-joined text, with one expected list
// per user. The fixture starts the simulated log-in from this account text before the test and
// stops it afterwards. Each case logs in, reads both forms and logs out before the next user takes
// the session.
const char kAccounts[] = R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="reader" name="R" fullId="reader@sim" folder="reader" password="" rights="RT,NEWS" exchanges="TW"/>
  <User id="picked" name="P" fullId="picked@sim" folder="picked" password="" rights="RT,NEWS" exchanges="TW">
    <Extra key="NewsAuth" value="JTW,QMA"/>
  </User>
  <User id="plain" name="N" fullId="plain@sim" folder="plain" password="" rights="RT" exchanges="TW"/>
</Accounts>
)";
const char kPassword[] = "newsauth-test-pw";

class KorrNewsAuthTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_login.Start(kAccounts, {"reader", "picked", "plain"}, kPassword)); }
  void TearDown() override { m_login.Stop(); }
  bool Login(const char* user) { return m_login.Login(user); }
  static std::vector<std::string> NewsCodes() {
    BYTE* b = nullptr;
    int n = 0;
    std::vector<std::string> out;
    // The marker keeps a failed call apart from a user without providers, whose list is simply
    // empty.
    if (!KorrGetLoginInfoAuth(1, &b, &n)) return {"(failed)"};
    for (int i = 0; i < n; ++i) {
      // The records lie back to back in one byte buffer, so record i starts at i *
      // sizeof(KORR_AUTH).
      const KORR_AUTH* a = reinterpret_cast<const KORR_AUTH*>(b + i * sizeof(KORR_AUTH));
      if (a->nValid) out.emplace_back(a->szID);
    }
    // The codes were copied into strings above, so nothing in out points into the freed buffer.
    KorrFreeBuffer(b);
    return out;
  }
  zephtest::KorrSimLogin m_login;
};

TEST_F(KorrNewsAuthTest, ProvidersByUser) {
  struct Case {
    const char* user;
    std::vector<std::string> codes;
  };
  const Case cases[] = {{"reader", {"HXN", "JTW", "YFD", "LDK", "QMA"}}, {"picked", {"JTW", "QMA"}}, {"plain", {}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Login(c.user)) << c.user;
    EXPECT_EQ(NewsCodes(), c.codes) << c.user;
    char buf[KORR_USERINFO_SIZE];
    KorrGetUserInfo(1, buf, "");
    std::string joined;
    // The two codes of "picked" become "JTW,QMA", and the empty list of "plain" stays an empty
    // string.
    for (const std::string& s : c.codes) joined += (joined.empty() ? "" : ",") + s;
    EXPECT_EQ(std::string(buf), joined) << c.user;
    KorrLogout(nullptr);
  }
}

}  // namespace

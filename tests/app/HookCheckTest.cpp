// The unset-hook check and the later owners' answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "HookCheck.h"
#include "LogCapture.h"
#include "StockMgr.h"
#include "WarnIndicator.h"

namespace {

bool Has(const std::vector<CString>& names, LPCSTR name) {
  return std::find(names.begin(), names.end(), CString(name)) != names.end();
}

}  // namespace

TEST(HookCheckTest, EveryLaterOwnerNamesItsSubsystemOnce) {
  const std::vector<LaterOwner>& owners = LaterOwners();
  ASSERT_FALSE(owners.empty());
  for (size_t i = 0; i < owners.size(); i++) {
    EXPECT_NE(*owners[i].owner, '\0') << owners[i].hook;
    for (size_t j = i + 1; j < owners.size(); j++) EXPECT_STRNE(owners[i].hook, owners[j].hook);
  }
}

// An unset hook is listed; on the later list it is not "unlisted"; once it has
// its answer it is set, answers as the unset hook did and says so once.
TEST(HookCheckTest, ALaterOwnersHookAnswersAndSaysItOnce) {
  const StockMgrHooks saved = CStockMgr::GetHooks();
  StockMgrHooks h = saved;
  h.groupChange = nullptr;
  h.applyUserSysParams = nullptr;
  CStockMgr::SetHooks(h);
  const std::vector<CString> unset = UnsetHooks(nullptr);
  EXPECT_TRUE(Has(unset, "StockMgrHooks.groupChange"));
  EXPECT_TRUE(Has(unset, "StockMgrHooks.applyUserSysParams"));
  const std::vector<CString> unlisted = UnlistedUnsetHooks(nullptr);
  EXPECT_FALSE(Has(unlisted, "StockMgrHooks.groupChange"));
  EXPECT_TRUE(Has(unlisted, "StockMgrHooks.applyUserSysParams"));

  zephtest::LogCapture log;
  WireLaterOwners(nullptr);
  EXPECT_FALSE(Has(UnsetHooks(nullptr), "StockMgrHooks.groupChange"));
  EXPECT_TRUE(Has(UnsetHooks(nullptr), "StockMgrHooks.applyUserSysParams"));  // not a later owner's: stays unset
  ASSERT_TRUE(CStockMgr::GetHooks().groupChange);
  CStockMgr::GetHooks().groupChange(1, nullptr);
  CStockMgr::GetHooks().groupChange(2, "x");
  EXPECT_EQ(log.Count("StockMgrHooks.groupChange - not available in this build (server groups)"), 1);
  CStockMgr::SetHooks(saved);
}

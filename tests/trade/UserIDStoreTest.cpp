// The user-id stores of the trading services: entries in order, accounts by
// key, login marks, and the store list by service id.
#include <gtest/gtest.h>

#include <cstring>

#include "UserIDStore.h"

namespace {

QUILLP_ACCINFO Account(const char* key, const char* password) {
  QUILLP_ACCINFO a{};
  std::strcpy(a.keyText, key);
  std::strcpy(a.password, password);
  return a;
}

TEST(UserIDStore, EntriesAccountsAndMarks) {
  CUserIDStore store("SIMS");
  store.AddAccount("U1", Account("9A95-1", "p1"));
  store.AddAccount("U1", Account("9A95-1", "p2"));  // the same key: replaced
  store.AddAccount("U2", Account("9A95-2", "q"));
  ASSERT_EQ(store.GetCount(), 2);
  EXPECT_EQ(store.FindEntry("U1")->GetAccountCount(), 1);
  EXPECT_STREQ(store.FindEntry("U1")->GetAccount(0)->password, "p2");
  EXPECT_EQ(store.FindEntry("u1"), nullptr) << "exact user ids";
  EXPECT_TRUE(store.UpdateAccountPassword("9A95-2", "new"));
  EXPECT_STREQ(store.FindEntry("U2")->FindAccount("9A95-2")->password, "new");
  EXPECT_FALSE(store.UpdateAccountPassword("9A95-9", "new"));

  store.MarkLoggedIn("U1", TRUE);
  store.MarkSecondLogin("U1", TRUE);
  EXPECT_TRUE(store.IsEntryLoggedIn("U1"));
  EXPECT_FALSE(store.IsEntryLoggedIn("NOBODY"));
  store.ClearLoginMarks();
  EXPECT_FALSE(store.IsEntryLoggedIn("U1"));
  EXPECT_FALSE(store.FindEntry("U1")->IsSecondLogin());

  EXPECT_EQ(store.SwapEntries("U1", "U2"), 1);
  EXPECT_EQ(store.GetEntryAt(0)->GetUID(), "U2");
  EXPECT_EQ(store.SwapEntries("U1", "NOBODY"), 0);
  EXPECT_EQ(store.RemoveEntry("U2", FALSE), 1);
  ASSERT_EQ(store.GetCount(), 2) << "freed, kept";
  EXPECT_EQ(store.FindEntry("U2")->GetAccountCount(), 0);
  EXPECT_EQ(store.RemoveEntry("U2", TRUE), 1);
  EXPECT_EQ(store.GetCount(), 1);

  CTradeSvcList list;
  CUserIDStore* a = list.AddStore("SIMS", "S");
  EXPECT_EQ(list.AddStore("SIMS", ""), a) << "one store per service";
  EXPECT_EQ(a->GetServiceName(), "S");
  EXPECT_EQ(CTradeSvcList::FindByTSID(&list, "SIMF"), nullptr);
  EXPECT_EQ(CTradeSvcList::FindByTSID(nullptr, "SIMS"), nullptr);
}

}  // namespace

// The classification of trade notifications a window of one account uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <QuillProxy2.h>
#include <TradeNotify.h>

namespace {

// Checks how ClassifyTradeNotify turns a notice kind and a record into an answer: 0 for a notice
// the window ignores, 1 for a refresh, 2 for several orders, 3 for one order. Record builds a
// zeroed record with service, account and account kind filled in, and the first two tests pass it
// in beside the window's own three values. The last test asks only that GetNotifyCategoryMask
// answers 0 for an empty or null text.
QUILL_NOTIFY_RECORD Record(const char* service, const char* account, int kind) {
  QUILL_NOTIFY_RECORD r{};
  std::snprintf(r.serviceId, sizeof r.serviceId, "%s", service);
  std::snprintf(r.account, sizeof r.account, "%s", account);
  r.nAccountKind = kind;
  return r;
}

TEST(ClassifyTradeNotifyTest, AnswersByKindForTheWindowsAccountOnly) {
  const CString service("SIMS"), account("0012345");
  struct Case {
    int nKind;
    const char* service;
    const char* account;
    int nAccountKind;
    int expected;
  } cases[] = {
      {QUILL_NOTIFY_ORDER, "SIMS", "0012345", 1, 3},     // one order
      {QUILL_NOTIFY_ORDERS, "SIMS", "0012345", 1, 2},    // several orders
      {QUILL_NOTIFY_LISTS, "SIMS", "0012345", 1, 1},     // refresh
      {QUILL_NOTIFY_MATCHES, "SIMS", "0012345", 1, 1},
      {QUILL_NOTIFY_ORDER, "SIMS", "0099999", 1, 0},     // another account
      {QUILL_NOTIFY_ORDER, "SIMS", "0012345", 2, 0},     // another account kind
      {QUILL_NOTIFY_ORDERS, "SIMF", "0012345", 1, 0},    // another service
      {QUILL_NOTIFY_EXCHANGE, "SIMS", "", 1, 1},         // an exchange notice for everyone
      {QUILL_NOTIFY_EXCHANGE, "SIMS", "0099999", 1, 0},
      {9, "SIMS", "0012345", 1, 0},                      // unknown kind
  };
  // The window stays at SIMS, 0012345, kind 1 while the record varies, so the 0 for account
  // 0099999 can come from that field alone.
  for (const Case& c : cases) {
    const QUILL_NOTIFY_RECORD r = Record(c.service, c.account, c.nAccountKind);
    EXPECT_EQ(ClassifyTradeNotify(c.nKind, &r, 7, &service, &account, 1), c.expected)
        << "kind " << c.nKind << " " << c.service << "/" << c.account << "/" << c.nAccountKind;
  }
}

TEST(ClassifyTradeNotifyTest, LoginStatesNullRecordsAndMissingAccounts) {
  const CString service("SIMS"), account("0012345"), none;
  QUILL_NOTIFY_RECORD r = Record("SIMS", "0012345", 1);
  // With no record there is nothing to compare with the account, yet the answer is a refresh and
  // not 0.
  EXPECT_EQ(ClassifyTradeNotify(QUILL_NOTIFY_ORDER, nullptr, 7, &service, &account, 1), 1);
  EXPECT_EQ(ClassifyTradeNotify(QUILL_NOTIFY_ORDER, &r, 7, &service, &none, 1), 0);
  EXPECT_EQ(ClassifyTradeNotify(QUILL_NOTIFY_ORDER, &r, 7, &service, &account, -1), 0);
  r.login.nStatus = 300;  // logged in elsewhere
  EXPECT_EQ(ClassifyTradeNotify(QUILL_NOTIFY_LOGIN, &r, 7, &service, &account, 1), 1);
  // Status 300 answered 1 with nFlag still zero from Record; at status 100 the flag decides, 0
  // giving 0 and 1 giving 1.
  r.login.nStatus = 100;
  r.login.nFlag = 0;
  EXPECT_EQ(ClassifyTradeNotify(QUILL_NOTIFY_LOGIN, &r, 7, &service, &account, 1), 0);
  r.login.nFlag = 1;
  EXPECT_EQ(ClassifyTradeNotify(QUILL_NOTIFY_LOGIN, &r, 7, &service, &account, 1), 1);
  // A service id that fills its field has no terminating NUL.
  std::memset(r.serviceId, 'S', sizeof r.serviceId);
  // The explicit length keeps CString from looking for a NUL beyond the field.
  const CString longId(r.serviceId, sizeof r.serviceId);
  EXPECT_EQ(ClassifyTradeNotify(QUILL_NOTIFY_ORDER, &r, 7, &longId, &account, 1), 3);
}

TEST(ClassifyTradeNotifyTest, NoCategoryTextHasNoBits) {
  EXPECT_EQ(GetNotifyCategoryMask(1, "", 2), 0);
  EXPECT_EQ(GetNotifyCategoryMask(1, nullptr, 2), 0);
}

}  // namespace

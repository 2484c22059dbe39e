/*
 * Holds the session's trade accounts in one list that adding, clearing and finding share,
 * comparing account texts without case.
 */
#include "TradeLoginAccounts.h"

#include <strings.h>

#include <cstring>
#include <vector>

namespace {

struct Account {
  int nBroker;
  CString strAccount;
};

std::vector<Account>& Accounts() {
  static std::vector<Account> accounts;
  return accounts;
}

}  // namespace

void AddTradeLoginAccount(int nBroker, LPCSTR lpszAccount) {
  if (!lpszAccount || !*lpszAccount) return;
  // The same account under another broker number is a separate entry; a repeat differing only in
  // case is dropped.
  for (const Account& a : Accounts())
    if (a.nBroker == nBroker && a.strAccount.CompareNoCase(lpszAccount) == 0) return;
  Accounts().push_back({nBroker, lpszAccount});
}

void ClearTradeLoginAccounts() { Accounts().clear(); }

BOOL FindTradeLoginAccount(int nBroker, LPCSTR lpszAccount, BOOL bPrefix) {
  if (!lpszAccount || !*lpszAccount) return FALSE;
  const size_t n = std::strlen(lpszAccount);
  for (const Account& a : Accounts()) {
    if (a.nBroker != nBroker) continue;
    // The stored account must begin with the text, not the reverse: "123" finds a stored
    // "1234567", but "1234567" does not find "123". The length test rules out shorter accounts.
    if (bPrefix ? static_cast<size_t>(a.strAccount.GetLength()) >= n &&
                      strncasecmp(a.strAccount, lpszAccount, n) == 0
                : a.strAccount.CompareNoCase(lpszAccount) == 0)
      return TRUE;
  }
  return FALSE;
}

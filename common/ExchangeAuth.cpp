/*
 * Holds one process-wide state: the set of permitted exchanges and two callbacks through which
 * user values and the trial-quote setting are read. LoadExchangeAuthSet needs the user value
 * source in place first, and IsExchangeAuthorised then answers from the set it built until the
 * next load. The remaining functions read a symbol's state or kind directly and change nothing in
 * that state.
 */
#include "ExchangeAuth.h"

#include <cstdlib>
#include <cstring>
#include <set>

#include "KorrProxy.h"
#include "VeltProxy.h"
#include "zephStock.h"

namespace {

struct AuthState {
  std::set<int> exchanges;
  std::function<CString(LPCSTR)> userInfoValue;
  std::function<BOOL()> showSimQuote;
};
AuthState& State() {
  static AuthState* s = new AuthState;  // asked by windows closing at exit
  return *s;
}

}  // namespace

void SetUserInfoValueSource(std::function<CString(LPCSTR)> source) { State().userInfoValue = std::move(source); }
void SetShowSimQuoteSource(std::function<BOOL()> source) { State().showSimQuote = std::move(source); }

CString ReadUserInfoValue(LPCSTR lpszKey) {
  return State().userInfoValue ? State().userInfoValue(lpszKey) : CString();
}

int GetLoginInfoNumber(const CString& strKey, int& nValue) {
  if (strKey.IsEmpty()) return 0;
  char buf[16] = {0};
  // Offering 15 of the 16 zeroed bytes keeps the last one as terminator. An item that is present
  // but empty falls through to 0, like a missing one.
  if (KorrGetLoginInfo(28, buf, 15, strKey) && buf[0]) {
    buf[15] = 0;
    nValue = std::atoi(buf);
    return nValue;
  }
  nValue = 0;
  return 0;
}

void LoadExchangeAuthSet() {
  std::set<int>& set = State().exchanges;
  set.clear();
  CString list;
  if (State().userInfoValue) list = State().userInfoValue("EXCHAUTH");
  int start = 0;
  // The end of the list counts as a comma, so "3,12" yields "3" and then "12" with start at 5,
  // which ends the loop. An empty list makes one pass with an empty part.
  while (start <= list.GetLength()) {
    int comma = list.Find(',', start);
    if (comma < 0) comma = list.GetLength();
    CString part = list.Mid(start, comma - start);
    start = comma + 1;
    if (part.IsEmpty()) continue;
    const int nExch = std::atoi(part);
    int nNumber = 0;
    GetLoginInfoNumber(part, nNumber);
    // The login number works in opposite directions: it admits exchange 12 but bars any other
    // exchange. It is looked up by the text part, while the set stores the parsed number.
    if (nNumber != 0) {
      if (nExch == 12) set.insert(12);
    } else if (nExch != 12) {
      set.insert(nExch);
    }
  }
}

BOOL IsExchangeAuthorised(int nExch) { return State().exchanges.count(nExch) ? TRUE : FALSE; }

BOOL IsSimQuoteState(CStockKey* pKey) {
  if (!pKey) return FALSE;
  if (pKey->GetExchID() != 1 || pKey->GetSymbolType() != 1) return FALSE;
  const int nState = pKey->GetField(5);
  bool marked = nState == 52 || nState == 55 || nState == 56 || nState == 57;
  // States 51 and 54 count only while the setting is on; with no source set they count as
  // unmarked.
  if (!marked && (nState == 51 || nState == 54)) marked = State().showSimQuote && State().showSimQuote();
  if (!marked) return FALSE;
  // The cache answers "--" or an empty text for a field it has no value of:
  // either way there is no alternate quote to read.
  CString text;
  pKey->GetFieldString(467, text);
  return !text.IsEmpty() && text != "--";
}

int GetAltPeriodField(int nField) {
  switch (nField) {
    case 47: return 467;
    case 48: return 468;
    case 51: return 469;
    case 52: return 470;
    case 53: return 473;
    case 78: return 479;
    case 79: return 480;
    default: return nField;
  }
}

int GetBaseAttrKind(LPCSTR lpszSymbolID) {
  BaseAttr* block = nullptr;
  int count = 0;
  int kind = 0;
  if (VeltGetBaseAttrs(lpszSymbolID ? lpszSymbolID : "", &block, &count, 1) && block && count > 0) {
    int16_t first = 0;
    std::memcpy(&first, block, sizeof(first));
    if (first >= 0 && first <= 35) kind = first;
  }
  // Released whenever a pointer came back, even if the call failed or the count was 0.
  if (block) VeltFreeBuffer(block);
  return kind;
}

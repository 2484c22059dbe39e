// The trading register: services, their accounts, states, trading dates and
// holdings, as the trading side reports them to the service.
#include <cstring>
#include <ctime>

#include "KorrProxy.h"
#include "KorrState.h"

using korr::GetState;
using korr::Log;
using korr::State;
using korr::TradeService;

namespace {

bool ValidId(LPCSTR id) { return id && *id && strlen(id) < sizeof(KORR_TSINFO::szTSID); }

TradeService* FindService(State& s, LPCSTR id) {
  if (!ValidId(id)) return nullptr;
  for (TradeService& t : s.trade.services)
    if (strcmp(t.info.szTSID, id) == 0) return &t;
  return nullptr;
}

// A copy that always ends inside its field.
std::string FieldText(const char* p, size_t size) { return std::string(p, strnlen(p, size)); }

int LocalDate(long long t) {
  const time_t tt = static_cast<time_t>(t);
  struct tm tmv;
  if (!localtime_r(&tt, &tmv)) return 0;
  return (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
}

}  // namespace

BOOL KorrAddTS(const KORR_TSINFO* pInfo) {
  if (!pInfo) return FALSE;
  const std::string id = FieldText(pInfo->szTSID, sizeof pInfo->szTSID);
  if (!ValidId(id.c_str())) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  TradeService* t = FindService(s, id.c_str());
  if (!t) {
    s.trade.services.emplace_back();
    t = &s.trade.services.back();
  }
  memset(&t->info, 0, sizeof t->info);
  korr::CopyOut(id, t->info.szTSID, sizeof t->info.szTSID);
  korr::CopyOut(FieldText(pInfo->szTSName, sizeof pInfo->szTSName), t->info.szTSName, sizeof t->info.szTSName);
  return TRUE;
}

int KorrGetTSCount() {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  return static_cast<int>(s.trade.services.size());
}

BOOL KorrGetTSInfo(int nIndex, KORR_TSINFO* pInfo) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  if (!pInfo || nIndex < 0 || nIndex >= static_cast<int>(s.trade.services.size())) return FALSE;
  *pInfo = s.trade.services[static_cast<size_t>(nIndex)].info;
  return TRUE;
}

BOOL KorrAddTSAccount(LPCSTR lpszTSID, const KORR_TSACCOUNT* pAccount) {
  if (!pAccount) return FALSE;
  KORR_TSACCOUNT a;
  memset(&a, 0, sizeof a);
  a.nKind = pAccount->nKind;
  // The caller's texts need not end in their fields; ours do.
  korr::CopyOut(FieldText(pAccount->szAccount, sizeof a.szAccount), a.szAccount, sizeof a.szAccount);
  korr::CopyOut(FieldText(pAccount->szText, sizeof a.szText), a.szText, sizeof a.szText);
  korr::CopyOut(FieldText(pAccount->szUID, sizeof a.szUID), a.szUID, sizeof a.szUID);
  korr::CopyOut(FieldText(pAccount->szDispUID, sizeof a.szDispUID), a.szDispUID, sizeof a.szDispUID);
  if (!a.szAccount[0]) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  TradeService* t = FindService(s, lpszTSID);
  if (!t) {
    Log()(16).Write("KorrAddTSAccount: service %s was not added", lpszTSID ? lpszTSID : "");
    return FALSE;
  }
  for (KORR_TSACCOUNT& x : t->accounts) {
    if (x.nKind == a.nKind && strcmp(x.szAccount, a.szAccount) == 0) {
      x = a;
      return TRUE;
    }
  }
  t->accounts.push_back(a);
  return TRUE;
}

BOOL KorrClearTSAccount(LPCSTR lpszTSID) {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  TradeService* t = FindService(s, lpszTSID);
  if (!t) return FALSE;
  t->accounts.clear();
  t->holdings.clear();
  t->accDates.clear();
  return TRUE;
}

BOOL KorrGetTSAccounts(LPCSTR lpszTSID, KORR_TSACCOUNT** ppAccounts, int* pCount) {
  if (!ppAccounts || !pCount) return FALSE;
  *ppAccounts = nullptr;
  *pCount = 0;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  TradeService* t = FindService(s, lpszTSID);
  if (!t) return FALSE;
  if (t->accounts.empty()) return TRUE;
  auto* bytes = new BYTE[t->accounts.size() * sizeof(KORR_TSACCOUNT)];
  memcpy(bytes, t->accounts.data(), t->accounts.size() * sizeof(KORR_TSACCOUNT));
  *ppAccounts = reinterpret_cast<KORR_TSACCOUNT*>(bytes);
  *pCount = static_cast<int>(t->accounts.size());
  return TRUE;
}

BOOL KorrSetTSStatus(LPCSTR lpszTSID, int nStatus) {
  State& s = GetState();
  std::vector<HWND> targets;
  int id = 0;
  {
    std::lock_guard<std::mutex> g(s.lock);
    TradeService* t = FindService(s, lpszTSID);
    if (!t) return FALSE;
    t->status = nStatus;
    KORR_TSLOGIN_NOTIFY rec;
    memset(&rec, 0, sizeof rec);
    korr::CopyOut(lpszTSID, rec.szTSID, sizeof rec.szTSID);
    rec.nLogin = nStatus;
    targets = korr::BroadcastWindows(s);
    if (targets.empty()) return TRUE;  // kept; nobody to tell yet
    id = korr::KeepRecord(s, KORR_NOTIFY_TSLOGIN, &rec);
  }
  korr::PostToWindows(s, targets, KORR_NOTIFY_TSLOGIN, id);
  return TRUE;
}

BOOL KorrGetTSStatus(LPCSTR lpszTSID, int* pStatus) {
  if (!pStatus) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  TradeService* t = FindService(s, lpszTSID);
  if (!t) return FALSE;
  *pStatus = t->status;
  return TRUE;
}

BOOL KorrSetTDate(LPCSTR lpszTSID, int nType, const KORR_TDATEINFO* pDate) {
  if (!lpszTSID || !pDate) return FALSE;
  const int date = pDate->tDate > 0 ? LocalDate(pDate->tDate) : 0;
  if (date < 19000101 || date > 29991231) return FALSE;
  // The whole record is kept: readers get the attribute and the last date back.
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  s.tdates[{lpszTSID, nType}] = State::TDate{date, pDate->tDate, pDate->nAttr, pDate->tLastDate};
  return TRUE;
}

BOOL KorrSetAccTDate(LPCSTR lpszTSID, int nKind, long long tDate) {
  const int date = LocalDate(tDate);
  if (date < 19000101) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  TradeService* t = FindService(s, lpszTSID);
  if (!t) return FALSE;
  t->accDates[nKind] = tDate;
  return TRUE;
}

BOOL KorrGetAccTDate(LPCSTR lpszTSID, int nKind, KORR_TDATE* pOut) {
  if (!pOut) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  TradeService* t = FindService(s, lpszTSID);
  if (!t) return FALSE;
  auto it = t->accDates.find(nKind);
  if (it == t->accDates.end()) return FALSE;
  memset(pOut, 0, sizeof *pOut);
  pOut->nType = nKind;
  pOut->nDate = LocalDate(it->second);
  pOut->tDate = it->second;
  return TRUE;
}

BOOL KorrSetAccountHolding(LPCSTR lpszTSID, LPCSTR lpszAccount, int nKind, LPCSTR lpszSymbols) {
  if (!lpszAccount || !*lpszAccount || strlen(lpszAccount) >= sizeof(KORR_TSHOLDING_NOTIFY::szAccount) || !lpszSymbols)
    return FALSE;
  State& s = GetState();
  std::vector<HWND> targets;
  int id = 0;
  {
    std::lock_guard<std::mutex> g(s.lock);
    TradeService* t = FindService(s, lpszTSID);
    if (!t) return FALSE;
    std::string& kept = t->holdings[{nKind, lpszAccount}];
    if (kept == lpszSymbols) return TRUE;  // unchanged: nobody needs telling
    kept = lpszSymbols;
    KORR_TSHOLDING_NOTIFY rec;
    memset(&rec, 0, sizeof rec);
    korr::CopyOut(lpszTSID, rec.szTSID, sizeof rec.szTSID);
    korr::CopyOut(lpszAccount, rec.szAccount, sizeof rec.szAccount);
    rec.nKind = nKind;
    targets = korr::BroadcastWindows(s);
    if (targets.empty()) return TRUE;
    id = korr::KeepRecord(s, KORR_NOTIFY_TSHOLDING, &rec);
  }
  korr::PostToWindows(s, targets, KORR_NOTIFY_TSHOLDING, id);
  return TRUE;
}

int KorrGetAccountHolding(LPCSTR lpszTSID, LPCSTR lpszAccount, int nKind, LPSTR lpszBuf, int nSize) {
  if (!lpszAccount || !lpszBuf || nSize <= 0) return 0;
  lpszBuf[0] = 0;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  TradeService* t = FindService(s, lpszTSID);
  if (!t) return 0;
  auto it = t->holdings.find({nKind, lpszAccount});
  if (it == t->holdings.end()) return 0;
  // Whole ids only: a cut list would name a symbol that is not held.
  std::string ids = it->second;
  while (static_cast<int>(ids.size()) >= nSize) {
    const size_t comma = ids.rfind(',', ids.size() - 1);
    ids = comma == std::string::npos ? std::string() : ids.substr(0, comma);
  }
  return korr::CopyOut(ids, lpszBuf, nSize);
}

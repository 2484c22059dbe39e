#include "TradeSvcSorrel2.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <random>
#include <set>

#include "DealMgr.h"
#include "KorrProxy.h"
#include "QuillQueries.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const DWORD kRequestWaitMs = 120000;
const DWORD kTickMs = 1000;
const DWORD kStopWaitMs = 5000;
const long long kHoldingsEvery = 1800;
const long long kHoldingsRetry = 60;
const long long kTDateEvery = 3600;

void Copy(char* dst, size_t size, const char* src, size_t srcSize) {
  std::memset(dst, 0, size);
  // The length is already bounded and the rest is zeroed: a plain copy.
  if (src) std::memcpy(dst, src, std::min(size - 1, strnlen(src, srcSize)));
}

CString Field(const char* p, size_t size) { return CString(p, static_cast<int>(strnlen(p, size))); }

bool ValidDate(int yyyymmdd) {
  const int y = yyyymmdd / 10000, m = yyyymmdd / 100 % 100, d = yyyymmdd % 100;
  if (y < 1900 || m < 1 || m > 12 || d < 1) return false;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

// Local midnight of the date on standard time.
long long MidnightOf(int yyyymmdd) {
  if (!yyyymmdd) return 0;
  struct tm t {};
  t.tm_year = yyyymmdd / 10000 - 1900;
  t.tm_mon = yyyymmdd / 100 % 100 - 1;
  t.tm_mday = yyyymmdd % 100;
  t.tm_isdst = 0;
  return static_cast<long long>(mktime(&t));
}

int TodayOf(long long now) {
  const time_t tt = static_cast<time_t>(now);
  struct tm local {};
  localtime_r(&tt, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

CString StampOf(long long t) {
  const time_t tt = static_cast<time_t>(t);
  struct tm l {};
  localtime_r(&tt, &l);
  CString s;
  s.Format("%04d%02d%02d-%02d%02d%02d", l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, l.tm_hour, l.tm_min, l.tm_sec);
  return s;
}

template <class T>
void ReleaseOf(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

}  // namespace

// ---- holdings handlers

CHoldingHandler::CHoldingHandler(CTradeSvcSorrel2* pOwner, int nKind, const QUILLP_ACCINFO& acc)
    : m_pOwner(pOwner), m_nKind(nKind), m_strAccount(Field(acc.id, sizeof acc.id)) {
  Copy(m_info.userId, sizeof m_info.userId, acc.userId, sizeof acc.userId);
  Copy(m_info.account, sizeof m_info.account, acc.id, sizeof acc.id);
  Copy(m_info.text1, sizeof m_info.text1, acc.branch, sizeof acc.branch);
  // The trade password stays empty: the holdings requests of the login carry none.
}

LPCSTR CHoldingHandler::Prefix() const {
  switch (m_nKind) {
    case 2: return "CHoldingHanlderTFX::Update()";
    case 3: return "CTradeSvcSorrel2::UpdateHoldingHK()";
    default: return "CTradeSvcSorrel2::UpdateHolding()";
  }
}

BOOL CHoldingHandler::HoldingsText(ITSResult* pResult, CString& strOut, LPCSTR lpszPrefix) const {
  std::vector<CString> ids;
  auto add = [&](const char* p, size_t size, const char* account, size_t accSize) {
    if (Field(account, accSize).CompareNoCase(m_strAccount) != 0) return;
    CString id = Field(p, size);
    id.TrimRight();
    if (!id.IsEmpty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  };
  if (m_nKind == 2) {
    ITSResultTFXQueryOI* oi = nullptr;
    if (!QuillPResult_TFXQueryMyOI(pResult, &oi) || !oi) {
      Log()(8).Write("%s QuillPResult_QueryHolding fail.\n", lpszPrefix);
      return FALSE;
    }
    for (int i = 0; i < oi->GetCount(); ++i) {
      QUILLP_TFX_OI_RECORD r{};
      if (!oi->GetRecord(i, &r)) continue;
      add(r.symbol, sizeof r.symbol, r.account, sizeof r.account);
      add(r.symbol2, sizeof r.symbol2, r.account, sizeof r.account);
    }
    oi->Release();
  } else if (m_nKind == 3) {
    ITSResultHKHolding* hk = nullptr;
    if (!QuillPResult_QueryHKMyHolding(pResult, &hk) || !hk) {
      Log()(8).Write("%s QuillPResult_HKQueryHolding fail.\n", lpszPrefix);
      return FALSE;
    }
    for (int i = 0; i < hk->GetCount(); ++i) {
      QUILLP_HOLDING_RECORD_HK r{};
      if (hk->GetRecord(i, &r)) add(r.holding.symbol, sizeof r.holding.symbol, r.holding.account, sizeof r.holding.account);
    }
    hk->Release();
  } else {
    ITSResultHolding* h = nullptr;
    if (!QuillPResult_QueryMyHolding(pResult, &h) || !h) {
      Log()(8).Write("%s QuillPResult_QueryHolding fail.\n", lpszPrefix);
      return FALSE;
    }
    for (int i = 0; i < h->GetCount(); ++i) {
      QUILLP_HOLDING_RECORD r{};
      if (h->GetRecord(i, &r)) add(r.symbol, sizeof r.symbol, r.account, sizeof r.account);
    }
    h->Release();
  }
  strOut.Empty();
  for (const CString& id : ids) strOut += (strOut.IsEmpty() ? "" : ",") + id;
  return TRUE;
}

BOOL CHoldingHandler::Update(HANDLE hStop, BOOL* pKeepRunning) {
  const LPCSTR prefix = Prefix();
  ITSObject* obj = m_pOwner->GetTSObject();
  if (!obj) return FALSE;
  // The trade dates of the proxy are kept by account kind.
  TSTDateNode node{};
  int date = m_pOwner->GetTDateNode(m_nKind, &node) ? node.rec.nDate : 0;
  if (!date) date = TodayOf(m_pOwner->now());
  ITSRequest* req = nullptr;
  BOOL made = FALSE;
  if (m_nKind == 2) {
    QUILLP_TFX_QUERY_INFO q{};
    q.nDate = date;
    q.nTradeType = 8;
    q.nSilent = 1;
    made = QuillPRequest_TFXQueryMyOI(obj, &req, &q);
  } else {
    QUILLP_QUERY_INFO q{};
    q.nDate = date;
    q.nTradeType = 1;
    made = m_nKind == 3 ? QuillPRequest_QueryHKMyHolding(obj, &req, &q) : QuillPRequest_QueryMyHolding(obj, &req, &q);
  }
  if (!made || !req) {
    Log()(8).Write("%s request fail.\n", prefix);
    return FALSE;
  }
  if (m_pOwner->wrapRequest) req = m_pOwner->wrapRequest(req);
  if (req->SetAccountInfo(&m_info) < 0 && m_nKind == 3) Log()(8).Write("%s SetAccountInfo fail.\n", prefix);
  if (!m_pOwner->WaitRequest(req, hStop, pKeepRunning, prefix)) {
    req->Release();
    return FALSE;
  }
  ITSResult* result = nullptr;
  BOOL ok = FALSE;
  if (!req->GetResult(&result) || !result) {
    Log()(8).Write("%s GetResult fail.\n", prefix);
  } else if (const int code = result->GetResultCode(); code != 0) {
    Log()(8).Write("%s GetResultCode() is %d\n", prefix, code);
  } else {
    CString text;
    if (HoldingsText(result, text, prefix)) {
      ok = KorrSetAccountHolding(m_pOwner->GetTSID(), m_strAccount, m_nKind, text);
      if (!ok) Log()(8).Write("%s KorrSetAccountHolding fail.\n", prefix);
    }
  }
  ReleaseOf(result);
  req->Release();
  return ok;
}

// ---- the service object

CTradeSvcSorrel2::CTradeSvcSorrel2(LPCSTR lpszTSID, LPCSTR lpszName)
    : m_strTSID(lpszTSID ? lpszTSID : ""), m_strName(lpszName ? lpszName : "") {
  now = [] { return static_cast<long long>(std::time(nullptr)); };
  spread = [] {
    static thread_local std::minstd_rand r(std::random_device{}());
    return static_cast<int>(r() % 60);
  };
  m_hHoldings = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  m_hTDate = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  m_hStop = CreateEventA(nullptr, FALSE, FALSE, nullptr);
}

CTradeSvcSorrel2::~CTradeSvcSorrel2() {
  StopThread();
  if (m_pTSObj) m_pTSObj->Release();
  for (HANDLE h : {m_hHoldings, m_hTDate, m_hStop})
    if (h) CloseHandle(h);
}

BOOL CTradeSvcSorrel2::InitTSObject(CWnd*, int) {
  if (m_pTSObj) return TRUE;
  ITSObject* pObj = nullptr;
  if (!QuillPGetTSObject(m_strTSID, &pObj, nullptr) || !pObj) {
    Log()(8).Write("CTradeSvcSorrel2::InitTSObject() QuillPGetTSObject fails.\n");
    return FALSE;
  }
  m_pTSObj = pObj;
  // The proxy's object tells "connected" before anyone logged in; the
  // service is connected once its trade login is done.
  m_pTSObj->SetConnState(QUILL_CONN_OFF);
  return TRUE;
}

CString CTradeSvcSorrel2::TradeUID(LPCSTR lpszUID) {
  if (lpszUID && *lpszUID) m_strTradeUID = lpszUID;
  return m_strTradeUID;
}

void CTradeSvcSorrel2::SetProcTradeData(CWnd* pManager, int, BOOL bStart) {
  if (bStart) StartProcTradeData(pManager);
  else StopProcTradeData(pManager);
}

BOOL CTradeSvcSorrel2::StartProcTradeData(CWnd*) {
  if (m_strTSID.IsEmpty() || !m_pTSObj) return FALSE;
  // A restart begins from a stopped worker with no handlers.
  StopThread();
  FreeProcData();
  const BOOL withBar = DealMgr()->GetTradeBarType(m_strTSID) != 0;
  for (int i = 0; i < m_pTSObj->GetAccountCount(); ++i) {
    QUILLP_ACCINFO acc{};
    if (!m_pTSObj->GetAccount(i, &acc)) {
      Log()(8).Write("CTradeSvcSorrel2::StartProcTradeData() GetAccount fails.\n");
      continue;
    }
    KORR_TSACCOUNT rec{};
    rec.nKind = acc.nKind;
    Copy(rec.szAccount, sizeof rec.szAccount, acc.id, sizeof acc.id);
    Copy(rec.szText, sizeof rec.szText, acc.branch, sizeof acc.branch);
    Copy(rec.szUID, sizeof rec.szUID, acc.userId, sizeof acc.userId);
    Copy(rec.szDispUID, sizeof rec.szDispUID, acc.displayUserId, sizeof acc.displayUserId);
    if (!KorrAddTSAccount(m_strTSID, &rec)) {
      Log()(8).Write("CTradeSvcSorrel2::StartProcTradeData() KorrAddTSAccount fails.\n");
      continue;
    }
    if (withBar || acc.nKind < 1 || acc.nKind > 3) continue;
    {
      std::lock_guard<std::mutex> g(m_handlerLock);
      m_handlers.push_back(std::make_unique<CHoldingHandler>(this, acc.nKind, acc));
    }
    if (std::find(m_dateKinds.begin(), m_dateKinds.end(), acc.nKind) == m_dateKinds.end())
      m_dateKinds.push_back(acc.nKind);
  }
  if (!KorrSetTSStatus(m_strTSID, 1)) Log()(8).Write("CTradeSvcSorrel2::StartProcTradeData() KorrSetTSStatus fail.\n");
  if (!m_bProcTradeData) m_nProcStarts++;
  m_bProcTradeData = TRUE;
  if (!withBar && startWorker && !StartThread()) Log()(8).Write("CTradeSvcSorrel2::StartProcTradeData() StartThread fail.\n");
  return TRUE;
}

BOOL CTradeSvcSorrel2::StopProcTradeData(CWnd*) {
  m_bProcTradeData = FALSE;
  if (m_strTSID.IsEmpty() || !m_pTSObj) return FALSE;
  StopThread();
  FreeProcData();
  if (!KorrClearTSAccount(m_strTSID)) Log()(8).Write("CTradeSvcSorrel2::StopProcTradeData() KorrClearTSAccount fail.\n");
  if (!KorrSetTSStatus(m_strTSID, 0)) Log()(8).Write("CTradeSvcSorrel2::StopProcTradeData() KorrSetTSStatus fail.\n");
  return TRUE;
}

void CTradeSvcSorrel2::FreeProcData() {
  {
    std::lock_guard<std::mutex> g(m_handlerLock);
    m_handlers.clear();
  }
  m_dateKinds.clear();
  std::lock_guard<std::mutex> g(m_lock);
  m_tdates.clear();
}

BOOL CTradeSvcSorrel2::StartThread() {
  if (m_worker.joinable()) {
    // The handlers stay: only the thread is made again.
    SetEvent(m_hStop);
    m_worker.join();
  }
  ResetEvent(m_hHoldings);
  ResetEvent(m_hTDate);
  ResetEvent(m_hStop);
  try {
    m_worker = std::thread([this] { Worker(); });
  } catch (...) {
    Log()(8).Write("CTradeSvcSorrel2::StartThread() AfxBeginThread fail.\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CTradeSvcSorrel2::StopThread() {
  if (!m_worker.joinable()) return TRUE;
  SetEvent(m_hStop);
  // Never cut off: the stop event cancels its waiting request, so it ends.
  const DWORD t0 = GetTickCount();
  m_worker.join();
  const DWORD ms = GetTickCount() - t0;
  if (ms > kStopWaitMs) Log()(8).Write("CTradeSvcSorrel2::StopThread() the worker took %d ms to stop.\n", static_cast<int>(ms));
  FreeProcData();
  return TRUE;
}

void CTradeSvcSorrel2::SetNextHoldingsRefresh() {
  m_tNextHoldings.store(now() + (m_pTSObj ? kHoldingsEvery : kHoldingsRetry));
}

void CTradeSvcSorrel2::Worker() {
  BOOL keep = TRUE;
  if (GetTDateCount() == 0) UpdateTradeDates(-1, &keep);
  if (!keep) return;
  RunHandlers(FALSE, &keep);
  SetNextHoldingsRefresh();
  const HANDLE events[3] = {m_hStop, m_hHoldings, m_hTDate};
  while (keep) {
    const DWORD w = WaitForMultipleObjects(3, events, FALSE, kTickMs);
    if (w == WAIT_OBJECT_0) break;
    if (w == WAIT_OBJECT_0 + 1) {
      RunHandlers(TRUE, &keep);
      SetNextHoldingsRefresh();
    } else if (w == WAIT_OBJECT_0 + 2) {
      UpdateTradeDates(-1, &keep);
    } else if (w == WAIT_TIMEOUT) {
      const long long t = now();
      if (t >= m_tNextHoldings.load()) {
        RunHandlers(FALSE, &keep);
        SetNextHoldingsRefresh();
      }
      if (keep && CheckNextTDate(t)) UpdateTradeDates(-1, &keep);
    } else {
      break;
    }
  }
}

void CTradeSvcSorrel2::RunHandlers(BOOL bDirtyOnly, BOOL* pKeepRunning) {
  for (auto& h : m_handlers) {
    if (bDirtyOnly && !h->IsDirty()) continue;
    // Cleared before the run: a fill during it marks the account again.
    h->SetDirty(FALSE);
    h->Update(m_hStop, pKeepRunning);
    if (!*pKeepRunning) return;
  }
}

int CTradeSvcSorrel2::MarkAccountDirty(int nKind) {
  std::lock_guard<std::mutex> g(m_handlerLock);
  for (auto& h : m_handlers)
    if (h->GetKind() == nKind) h->SetDirty(TRUE);
  return 1;
}

void CTradeSvcSorrel2::MarkAccountDirty(LPCSTR lpszKey) {
  const CString key = lpszKey ? lpszKey : "";
  std::lock_guard<std::mutex> g(m_handlerLock);
  for (auto& h : m_handlers) {
    const CString id = h->GetAccount();
    if (!key.IsEmpty() && (key.CompareNoCase(id) == 0 || key.Right(id.GetLength() + 1).CompareNoCase("-" + id) == 0))
      h->SetDirty(TRUE);
  }
  SignalAccountEvent();
}

BOOL CTradeSvcSorrel2::IsAccountKindDirty(int nKind) const {
  std::lock_guard<std::mutex> g(m_handlerLock);
  for (const auto& h : m_handlers)
    if (h->GetKind() == nKind && h->IsDirty()) return TRUE;
  return FALSE;
}

void CTradeSvcSorrel2::SignalAccountEvent() { SetEvent(m_hHoldings); }
void CTradeSvcSorrel2::SignalTDateEvent() { SetEvent(m_hTDate); }

BOOL CTradeSvcSorrel2::WaitRequest(ITSRequest* pRequest, HANDLE hStop, BOOL* pKeepRunning, LPCSTR lpszPrefix) {
  HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!done) return FALSE;
  if (pRequest->Call(0, 0, done) != 0) Log()(8).Write("%s Call fail.\n", lpszPrefix);
  const HANDLE events[2] = {done, hStop};
  const DWORD w = WaitForMultipleObjects(hStop ? 2 : 1, events, FALSE, kRequestWaitMs);
  CloseHandle(done);
  if (w == WAIT_OBJECT_0) return TRUE;
  pRequest->Cancel();
  if (w == WAIT_OBJECT_0 + 1) *pKeepRunning = FALSE;
  else Log()(8).Write("%s no answer within %d ms.\n", lpszPrefix, static_cast<int>(kRequestWaitMs));
  return FALSE;
}

// ---- trade dates

int CTradeSvcSorrel2::DefaultTDateKind() const {
  if (std::find(m_dateKinds.begin(), m_dateKinds.end(), 3) != m_dateKinds.end()) return 3;
  return m_dateKinds.empty() ? 1 : m_dateKinds.back();
}

BOOL CTradeSvcSorrel2::UpdateTradeDates(int nKind, BOOL* pKeepRunning) {
  if (!m_pTSObj) return FALSE;
  const int kind = nKind == -1 ? DefaultTDateKind() : nKind;
  // With no account kinds yet the default kind is still read.
  std::vector<int> kinds = m_dateKinds.empty() ? std::vector<int>{kind} : m_dateKinds;
  BOOL any = FALSE, ok = TRUE;
  for (int k : kinds) {
    if (k != kind) continue;
    any = TRUE;
    ok = UpdateTDate(k, pKeepRunning) && ok;
    if (!*pKeepRunning) return FALSE;
  }
  if (!any) return FALSE;
  const long long next = now() + (ok ? kTDateEvery : spread());
  std::lock_guard<std::mutex> g(m_lock);
  for (auto& n : m_tdates) n.second.tNextUpdate = next;
  return ok;
}

BOOL CTradeSvcSorrel2::UpdateTDate(int nKind, BOOL* pKeepRunning) {
  ITSRequest* req = nullptr;
  QUILLP_TDATE_INFO info{nKind};
  if (!QuillPRequest_TDate(m_pTSObj, &req, &info) || !req) {
    Log()(8).Write("CTradeSvcSorrel2::UpdateTDate() QuillPRequest_TDate fail.\n");
    return FALSE;
  }
  if (wrapRequest) req = wrapRequest(req);
  if (!WaitRequest(req, m_hStop, pKeepRunning, "CTradeSvcSorrel2::UpdateTDate()")) {
    req->Release();
    return FALSE;
  }
  ITSResult* result = nullptr;
  ITSResultTDate* dates = nullptr;
  BOOL ok = FALSE;
  if (!req->GetResult(&result) || !result) {
    Log()(8).Write("CTradeSvcSorrel2::UpdateTDate() GetResult fail.\n");
  } else if (const int code = result->GetResultCode(); code != 0) {
    Log()(8).Write("CTradeSvcSorrel2::UpdateTDate() GetResultCode() is %d\n", code);
  } else if (!QuillPResult_TDate(result, &dates) || !dates) {
    Log()(8).Write("CTradeSvcSorrel2::UpdateTDate() QuillPResult_TDate fail.\n");
  } else {
    const long long t = now(), server = dates->GetServerTime();
    const long long diff = t - (server > 0 ? server : t);
    for (int i = 0; i < dates->GetTDateCount(); ++i) {
      QUILLP_TDATE_RECORD r{};
      if (dates->GetTDate(i, &r)) SetTDate(r.nAccountKind, r, diff);
    }
    for (int i = 0; i < dates->GetAccTDateCount(); ++i) {
      int kind = 0;
      QUILLP_ACC_TDATE_RECORD r{};
      if (dates->GetAccTDate(i, &kind, &r)) SetAccTDate(kind, r, diff);
    }
    ok = TRUE;
  }
  ReleaseOf(dates);
  ReleaseOf(result);
  req->Release();
  return ok;
}

BOOL CTradeSvcSorrel2::SetTDate(int nKind, const QUILLP_TDATE_RECORD& rec, long long nDiff) {
  if (rec.nDate == 0) return FALSE;
  if (!ValidDate(rec.nDate) || !ValidDate(rec.nNextDate) || !ValidDate(rec.nLastDate)) {
    Log()(8).Write("CTradeSvcSorrel2::SetTDate() date/dateNext/dateLast is invalid.date=%d dateNext=%d dateLast=%d\n",
                   rec.nDate, rec.nNextDate, rec.nLastDate);
    return FALSE;
  }
  QUILLP_TDATE_RECORD r = rec;
  long long sw = r.nNextTime + nDiff;
  if (r.nNextTime == 0) {
    Log()(8).Write("CTradeSvcSorrel2::SetTDate() timeNext is invalid.\n");
    sw = now() + spread();
  }
  {
    std::lock_guard<std::mutex> g(m_lock);
    TSTDateNode& n = m_tdates[nKind];
    n.rec = r;
    n.tLocalSwitch = sw;
  }
  const KORR_TDATEINFO korr{MidnightOf(r.nDate), r.nAttr, MidnightOf(r.nLastDate)};
  if (!KorrSetTDate(m_strTSID, nKind, &korr)) {
    Log()(8).Write("CTradeSvcSorrel2::SetTDate() KorrSetTDate fail.\n");
    return FALSE;
  }
  const QUILLP_SETTDATE_INFO quill{korr.tDate, korr.nAttr, korr.tLastDate};
  if (!QuillSetTDate(m_strTSID, nKind, &quill)) {
    Log()(8).Write("CTradeSvcSorrel2::SetTDate() QuillSetTDate fail.\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CTradeSvcSorrel2::SetAccTDate(int nKind, const QUILLP_ACC_TDATE_RECORD& rec, long long nDiff) {
  if (rec.nDate == 0) return FALSE;
  if (!ValidDate(rec.nDate)) {
    Log()(8).Write("CTradeSvcSorrel2::SetAccTDate() date is invalid.date=%d\n", rec.nDate);
    return FALSE;
  }
  long long sw = rec.nNextTime + nDiff;
  if (rec.nNextTime == 0) {
    Log()(8).Write("CTradeSvcSorrel2::SetAccTDate() timeNext is invalid.\n");
    sw = now() + spread();
  }
  {
    std::lock_guard<std::mutex> g(m_lock);
    TSAccTDateNode& n = m_accTDates[nKind];
    n.rec = rec;
    n.tLocalSwitch = sw;
  }
  if (!KorrSetAccTDate(m_strTSID, nKind, MidnightOf(rec.nDate))) {
    Log()(8).Write("CTradeSvcSorrel2::SetAccTDate() KorrSetAccTDate fail.\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CTradeSvcSorrel2::CheckNextTDate(long long t) {
  BOOL due = FALSE;
  {
    std::lock_guard<std::mutex> g(m_lock);
    for (auto& [kind, n] : m_tdates) {
      if (n.rec.nDate <= 0) continue;
      if (t >= n.tLocalSwitch) {
        const KORR_TDATEINFO korr{MidnightOf(n.rec.nNextDate), n.rec.nNextAttr, MidnightOf(n.rec.nLastDate)};
        if (!KorrSetTDate(m_strTSID, kind, &korr)) Log()(8).Write("CTradeSvcSorrel2::CheckNextTDate() KorrSetTDate fail.\n");
        Log()(64).Write("CTradeSvcSorrel2::CheckNextTDate(): NextAdjust Expire: Type=%d AdjustTime=%s", kind,
                        (LPCSTR)StampOf(n.tLocalSwitch));
        n.tLocalSwitch = t + spread();
        due = TRUE;
      } else if (t >= n.tNextUpdate) {
        Log()(64).Write("CTradeSvcSorrel2::CheckNextTDate(): NextUpdateTDate Expire: Type=%d", kind);
        due = TRUE;
      }
    }
    if (due) return TRUE;
    for (auto& [kind, n] : m_accTDates) {
      if (n.rec.nDate <= 0 || t < n.tLocalSwitch) continue;
      Log()(64).Write("CTradeSvcSorrel2::CheckNextAccTDate(): NextAdjust Expire: AccType=%d AdjustTime=%s", kind,
                      (LPCSTR)StampOf(n.tLocalSwitch));
      n.tLocalSwitch = t + spread();
      due = TRUE;
    }
  }
  return due;
}

BOOL CTradeSvcSorrel2::GetTDateNode(int nKind, TSTDateNode* pOut, BOOL bCreate) {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_tdates.find(nKind);
  if (it == m_tdates.end()) {
    if (!bCreate) return FALSE;
    it = m_tdates.emplace(nKind, TSTDateNode{}).first;
  }
  if (pOut) *pOut = it->second;
  return TRUE;
}

BOOL CTradeSvcSorrel2::GetAccTDateNode(int nKind, TSAccTDateNode* pOut, BOOL bCreate) {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_accTDates.find(nKind);
  if (it == m_accTDates.end()) {
    if (!bCreate) return FALSE;
    it = m_accTDates.emplace(nKind, TSAccTDateNode{}).first;
  }
  if (pOut) *pOut = it->second;
  return TRUE;
}

int CTradeSvcSorrel2::GetAccTDate(int nKind) {
  TSAccTDateNode n{};
  return GetAccTDateNode(nKind, &n) ? n.rec.nDate : 0;
}

int CTradeSvcSorrel2::GetTDateCount() {
  std::lock_guard<std::mutex> g(m_lock);
  return static_cast<int>(m_tdates.size());
}

BOOL CTradeSvcSorrel2::RefreshServiceInfo() {
  if (!m_pTSObj) return FALSE;
  ITSConfig* pConfig = nullptr;
  if (!m_pTSObj->GetConfig(&pConfig) || !pConfig) return FALSE;
  QUILLP_SERVICE_INFO info{};
  const BOOL ok = pConfig->GetServiceInfo(&info) ? TRUE : FALSE;
  pConfig->Release();
  if (!ok) return FALSE;
  info.name[sizeof(info.name) - 1] = 0;
  if (info.cValid && info.name[0]) m_strDispName = info.name;
  return TRUE;
}

void CTradeSvcSorrel2::ApplyTDateResult(ITSResultLogin* pResult) {
  m_loginAccTDates.clear();
  if (!pResult) return;
  const long long t = pResult->GetServerTime();
  if (t <= 0) return;
  const int date = TodayOf(t);
  const int count = pResult->GetAccountCount();
  for (int i = 0; i < count; i++) {
    QUILLP_ACCINFO acc{};
    if (!pResult->GetAccount(i, &acc)) continue;
    acc.keyText[sizeof(acc.keyText) - 1] = 0;
    m_loginAccTDates[acc.keyText] = date;
  }
  // The login answer names no trade-date records: the worker reads them.
  SignalTDateEvent();
}

int CTradeSvcSorrel2::GetLoginAccTDate(LPCSTR lpszKey) const {
  auto it = m_loginAccTDates.find(lpszKey ? lpszKey : "");
  return it == m_loginAccTDates.end() ? 0 : it->second;
}

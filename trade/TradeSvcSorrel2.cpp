#include "TradeSvcSorrel2.h"

#include <ctime>

#include "ZephLog.h"

CTradeSvcSorrel2::CTradeSvcSorrel2(LPCSTR lpszTSID, LPCSTR lpszName)
    : m_strTSID(lpszTSID ? lpszTSID : ""), m_strName(lpszName ? lpszName : "") {}

CTradeSvcSorrel2::~CTradeSvcSorrel2() {
  if (m_pTSObj) m_pTSObj->Release();
}

BOOL CTradeSvcSorrel2::InitTSObject(CWnd*, int) {
  if (m_pTSObj) return TRUE;
  ITSObject* pObj = nullptr;
  if (!QuillPGetTSObject(m_strTSID, &pObj, nullptr) || !pObj) {
    CZephLog log;
    log(8).Write("CTradeSvcSorrel2::InitTSObject() %s has no trading object.", (LPCSTR)m_strTSID);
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

void CTradeSvcSorrel2::SetProcTradeData(CWnd*, int, BOOL bStart) {
  if (bStart && !m_bProcTradeData) m_nProcStarts++;
  m_bProcTradeData = bStart ? TRUE : FALSE;
  if (!bStart) m_dirty.clear();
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
  m_accTDates.clear();
  if (!pResult) return;
  const long long t = pResult->GetServerTime();
  if (t <= 0) return;
  const time_t tt = static_cast<time_t>(t);
  struct tm local {};
  localtime_r(&tt, &local);
  const int date = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  const int count = pResult->GetAccountCount();
  for (int i = 0; i < count; i++) {
    QUILLP_ACCINFO acc{};
    if (!pResult->GetAccount(i, &acc)) continue;
    acc.keyText[sizeof(acc.keyText) - 1] = 0;
    m_accTDates[acc.keyText] = date;
  }
  SignalTDateEvent();
}

int CTradeSvcSorrel2::GetAccTDateNode(LPCSTR lpszKey) const {
  auto it = m_accTDates.find(lpszKey ? lpszKey : "");
  return it == m_accTDates.end() ? 0 : it->second;
}

void CTradeSvcSorrel2::MarkAccountDirty(LPCSTR lpszKey) {
  m_dirty.insert(lpszKey ? lpszKey : "");
  SignalAccountEvent();
}

void CTradeSvcSorrel2::MarkAccountDirty(int nKind) {
  if (nKind < 1 || nKind > 3) return;
  m_dirtyKinds.fetch_or(1u << nKind);
}

BOOL CTradeSvcSorrel2::IsAccountKindDirty(int nKind) const {
  return nKind >= 1 && nKind <= 3 && (m_dirtyKinds.load() & (1u << nKind)) ? TRUE : FALSE;
}

BOOL CTradeSvcSorrel2::IsAccountDirty(LPCSTR lpszKey) const {
  return m_dirty.count(lpszKey ? lpszKey : "") ? TRUE : FALSE;
}

#include "QuotePaneSignalDataMgr.h"

void CQuotePaneSignalDataMgr::SetSink(std::shared_ptr<IQuoteSignalSink> sink) { m_sink = std::move(sink); }

void CQuotePaneSignalDataMgr::LoadAlertSettings(CQuoteModeData*) {}

void CQuotePaneSignalDataMgr::SetInListCallback(InListFn fn) { m_inList = std::move(fn); }

void CQuotePaneSignalDataMgr::Stop() {
  m_bStopped = TRUE;
  m_bPolling = FALSE;
  m_sink.reset();
}

void CQuotePaneSignalDataMgr::StartPolling() {
  if (!m_bStopped) m_bPolling = TRUE;
}

void CQuotePaneSignalDataMgr::StopPolling() { m_bPolling = FALSE; }

void CQuotePaneSignalDataMgr::Poll() {
  if (!m_bPolling || m_bSubscribed || !m_sink) return;
  m_sink->Subscribe(8, "0");
  m_bSubscribed = TRUE;
}

void CQuotePaneSignalDataMgr::ResetData() {
  std::lock_guard<std::mutex> g(m_lock);
  m_messages.clear();
  m_bNew = FALSE;
}

BOOL CQuotePaneSignalDataMgr::CollectSymbols(LPCSTR lpszText, std::set<CString>& out) {
  const CString text = lpszText ? lpszText : "";
  if (text == "0") return FALSE;
  int start = 0;
  while (start <= text.GetLength()) {
    int end = text.Find(',', start);
    if (end < 0) end = text.GetLength();
    CString id = text.Mid(start, end - start);
    id.Trim();
    if (!id.IsEmpty() && (!m_inList || m_inList(id))) {
      out.insert(id);
      AddMessage(id, "");
    }
    start = end + 1;
  }
  return TRUE;
}

void CQuotePaneSignalDataMgr::AddMessage(LPCSTR lpszSymbolID, LPCSTR lpszText) {
  if (!lpszSymbolID || !*lpszSymbolID) return;
  std::lock_guard<std::mutex> g(m_lock);
  m_messages[lpszSymbolID] = lpszText ? lpszText : "";
  m_bNew = TRUE;
  if (m_sink) m_sink->OnArrived();
}

BOOL CQuotePaneSignalDataMgr::HasMessage(LPCSTR lpszSymbolID) const {
  std::lock_guard<std::mutex> g(m_lock);
  return lpszSymbolID && m_messages.count(lpszSymbolID) ? TRUE : FALSE;
}

BOOL CQuotePaneSignalDataMgr::GetMessageText(LPCSTR lpszSymbolID, CString& strText) const {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = lpszSymbolID ? m_messages.find(lpszSymbolID) : m_messages.end();
  if (it == m_messages.end()) return FALSE;
  strText = it->second;
  return TRUE;
}

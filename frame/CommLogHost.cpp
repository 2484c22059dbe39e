// The frame manager's part of the communication logs, the connection status
// window and the system message history: it owns the windows, keeps the
// lines of both logs and tells the status window each new connection state.
#include "CommLog.h"
#include "ConnStatusDlg.h"
#include "FrameMgr.h"
#include "ResText.h"
#include "SysMsgHistory.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const UINT kTextStart = 37487, kTextExit = 37488;

}  // namespace

void CFrameMgr::CreateServiceWindows() {
  if (!m_pCommStatusDlg) {
    m_pCommStatusDlg = std::make_unique<CCommStatusDlg>();
    if (!m_pCommStatusDlg->CreateStatus()) {
      Log()(8).Write("CFrameMgr - the connection status window could not be made");
      m_pCommStatusDlg.reset();
    }
  }
  for (int kind : {1, 0}) {
    auto& dlg = m_pCommLogDlg[kind];
    if (dlg) continue;
    dlg = std::make_unique<CCommLogDlg>(kind);
    if (!dlg->CreateLog()) {
      Log()(8).Write("CFrameMgr - the communication log window %d could not be made", kind);
      dlg.reset();
    }
  }
  EnsureCommLogFolder();
  // Lines written anywhere in the program come here from now on.
  SetCommLogSink([this](int nKind, LPCSTR lpszText, int nValue) { return AddNotification(nKind, lpszText, nValue); });
  // The start lines reach each file in one rewrite.
  const CString start = LoadText(kTextStart);
  HoldCommLogFiles();
  AddNotification(0, start);
  AddNotification(1, start);
  ReleaseCommLogFiles();
}

void CFrameMgr::DestroyServiceWindows() {
  if (m_pCommLogDlg[0] || m_pCommLogDlg[1]) {
    const CString exit = LoadText(kTextExit);
    AddNotification(0, exit);
    AddNotification(1, exit);
  }
  SetCommLogSink(nullptr);
  m_pMsgHistoryDlg.reset();
  m_pCommStatusDlg.reset();
  m_pCommLogDlg[0].reset();
  m_pCommLogDlg[1].reset();
}

int CFrameMgr::AddNotification(int nKind, LPCSTR lpszText, int nValue) {
  CCommLogEntries entries;
  auto entry = std::make_unique<CCommLogEntry>();
  entry->nKind = nKind;
  entry->time = LogClockNow();
  entry->strDesc = lpszText ? lpszText : "";
  entry->nValue = nValue;
  bool held = false;
  {
    std::lock_guard<std::mutex> hold(m_commLogHoldLock);
    held = m_bCommLogHeld;
    if (held) m_heldCommLog[nKind == 0 ? 0 : 1].push_back(std::make_unique<CCommLogEntry>(*entry));
  }
  // The file's rewrite ends in a disk flush: the writer thread waits for it, not the window.
  if (!held) {
    CCommLogEntries line;
    line.push_back(std::make_unique<CCommLogEntry>(*entry));
    ExchangeCommLogAside(nKind, std::move(line));
  }
  entries.push_back(std::move(entry));
  // A window that does not exist takes nothing: the entry goes with the list.
  if (CCommLogDlg* dlg = GetCommLogDlg(nKind)) dlg->AddEntries(entries);
  return 1;
}

void CFrameMgr::HoldCommLogFiles() {
  std::lock_guard<std::mutex> hold(m_commLogHoldLock);
  m_bCommLogHeld = true;
}

void CFrameMgr::ReleaseCommLogFiles() {
  CCommLogEntries held[2];
  {
    std::lock_guard<std::mutex> hold(m_commLogHoldLock);
    m_bCommLogHeld = false;
    for (int k : {0, 1}) held[k].swap(m_heldCommLog[k]);
  }
  // Synced on the logs' writer while the close goes on; OnDestroy waits for them.
  for (int k : {0, 1}) ExchangeCommLogAside(k, std::move(held[k]));  // nothing held: no write
}

void CFrameMgr::OnConnStateIndexChanged(int nState, LPCSTR lpszStateText) {
  if (m_pCommStatusDlg) m_pCommStatusDlg->OnConnStateChanged(nState, lpszStateText);
  AddNotification(0, lpszStateText);
  AddNotification(1, lpszStateText);
}

CMsgHistoryDlg* CFrameMgr::GetMsgHistoryDlg() const {
  return m_pMsgHistoryDlg && ::IsWindow(m_pMsgHistoryDlg->GetSafeHwnd()) ? m_pMsgHistoryDlg.get() : nullptr;
}

void CFrameMgr::SetMsgWebUrl(LPCSTR lpszUrl) {
  m_strMsgWebUrl = lpszUrl ? lpszUrl : "";
  if (CMsgHistoryDlg* dlg = GetMsgHistoryDlg()) dlg->SetMoreUrl(m_strMsgWebUrl);
}

BOOL CFrameMgr::OpenMessageDialog(LPCSTR lpszAddress) {
  if (!lpszAddress || !*lpszAddress || GetModalDialog()) return FALSE;
  CMsgHistoryDlg dlg(this);
  dlg.SetMoreUrl(lpszAddress);
  Log()(64).Write("CFrameMgr::OpenMessageDialog - %s", lpszAddress);
  DoModal(&dlg);
  return TRUE;
}

void CFrameMgr::ShowMsgHistory() {
  if (!GetMsgHistoryDlg()) {
    m_pMsgHistoryDlg = std::make_unique<CMsgHistoryDlg>();
    const MsgHistoryHooks& hooks = CMsgHistoryDlg::GetHooks();
    m_pMsgHistoryDlg->SetMoreUrl(!m_strMsgWebUrl.IsEmpty() || !hooks.defaultMoreUrl ? m_strMsgWebUrl
                                                                                     : hooks.defaultMoreUrl());
    if (!m_pMsgHistoryDlg->CreateHistory()) {
      Log()(8).Write("CFrameMgr - the message history could not be made");
      m_pMsgHistoryDlg.reset();
      return;
    }
  }
  m_pMsgHistoryDlg->ShowWindow(SW_SHOWNORMAL);
  ::SetForegroundWindow(m_pMsgHistoryDlg->GetSafeHwnd());
}

void CFrameMgr::SaveMessageRecords(std::vector<std::unique_ptr<CSysMsgRecord>>& records, LPCSTR lpszRegion) {
  SaveOrLoadHistory(0, records, lpszRegion);
  if (CMsgHistoryDlg* dlg = GetMsgHistoryDlg()) dlg->AddRecords(records);
}

void CFrameMgr::OnServiceWindowCommand(UINT nID) {
  CWnd* wnd = nullptr;
  switch (nID) {
    case 1920:
      wnd = m_pCommStatusDlg.get();
      break;
    case 1922:
      ShowMsgHistory();
      return;
    case 1924:
    case 1925:
      wnd = GetCommLogDlg(nID == 1924 ? 0 : 1);
      break;
    default:
      return;
  }
  if (!wnd || !::IsWindow(wnd->GetSafeHwnd())) return;
  wnd->ShowWindow(wnd->IsIconic() ? SW_RESTORE : SW_SHOW);
  ::SetForegroundWindow(wnd->GetSafeHwnd());
}

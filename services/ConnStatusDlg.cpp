#include "ConnStatusDlg.h"

#include <cstdlib>
#include <iterator>
#include <cstring>
#include <ctime>

#include "ResText.h"
#include "StockMgr.h"
#include "ZephLog.h"
#include "zwin/SignalStack.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

CommStatusHooks& Hooks() {
  static CommStatusHooks hooks;
  return hooks;
}

const UINT kAppIconGroup = 2;
const WPARAM kIconSmall = 0, kIconBig = 1;
const DWORD kButtonStyle = 0x1010;
const UINT kFrameTimerMs = 500;
// The labels of the diagnosis targets: the quote service's four servers, then the current server.
const UINT kTargetLabels[] = {37181, 37182, 37183, 37184, 37185};

CString LoginItem(int nItem) {
  if (Hooks().loginInfo) return Hooks().loginInfo(nItem);
  char buf[128] = {0};
  KorrGetLoginInfo(nItem, buf, sizeof buf);
  buf[127] = 0;
  return CString(buf);
}


BOOL IsTradeLogin() { return Hooks().isTradeLoginEdition ? Hooks().isTradeLoginEdition() : IsTradeLoginEdition(); }

BOOL QuoteSwitchRefused() {
  const int status = Hooks().lastQuoteSysStatus ? Hooks().lastQuoteSysStatus() : 0;
  return status == 102 || status == 104;
}

int Message(LPCSTR lpszText, CWnd* pParent, UINT nStyle) {
  if (Hooks().showMessage) return Hooks().showMessage(lpszText, pParent, nStyle);
  return ::MessageBoxA(pParent ? pParent->GetSafeHwnd() : NULL, lpszText, "", nStyle);
}

HICON LoadAppIcon() {
  HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kAppIconGroup));
  if (!icon) icon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kAppIconGroup));
  return icon;
}

}  // namespace

void SetCommStatusHooks(CommStatusHooks hooks) { Hooks() = std::move(hooks); }
const CommStatusHooks& GetCommStatusHooks() { return Hooks(); }

// ---- the group chooser

BEGIN_MESSAGE_MAP(CChangeServerGroupDlg, CDialog)
  ON_CONTROL(CBN_SELENDOK, CChangeServerGroupDlg::kIdGroups, OnSelEndOk)
END_MESSAGE_MAP()

CChangeServerGroupDlg::CChangeServerGroupDlg(CWnd* pParent, std::shared_ptr<CServerGroupChangeSvcImpl> pSvc)
    : CDialog(IDD, pParent), m_pSvc(std::move(pSvc)) {}

BOOL CChangeServerGroupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_cbGroups.SubclassDlgItem(kIdGroups, this);
  m_btnOK.SubclassDlgItem(IDOK, this);
  m_btnCancel.SubclassDlgItem(IDCANCEL, this);
  m_btnOK.SetXButtonStyle(kButtonStyle);
  m_btnCancel.SetXButtonStyle(kButtonStyle);
  CComboBox* list = m_cbGroups.GetSafeHwnd() ? &m_cbGroups : nullptr;
  if (m_pSvc) {
    m_pSvc->CurrentServerGroupName(m_strCurrentName);
    SetDlgItemText(kIdCurrent, m_strCurrentName);
    CStringArray ids, names;
    m_pSvc->GetServerGroupIDs(ids);
    m_pSvc->GetServerGroupNames(names);
    // Only lists of one length pair up; otherwise nothing can be chosen.
    if (ids.GetSize() == names.GetSize()) {
      for (INT_PTR i = 0; i < ids.GetSize(); i++) {
        m_groups.emplace_back(ids[i], names[i]);
        if (list) list->AddString(names[i]);
      }
      if (list && list->GetCount() > 0) {
        list->SetCurSel(0);
        list->GetLBText(0, m_strSelectedName);
      }
    } else {
      Log()(16).Write("CChangeServerGroupDlg - %d group ids but %d names", (int)ids.GetSize(), (int)names.GetSize());
    }
  }
  if (list) list->SetFocus();
  return FALSE;
}

void CChangeServerGroupDlg::OnSelEndOk() {
  CComboBox* list = m_cbGroups.GetSafeHwnd() ? &m_cbGroups : nullptr;
  m_strSelectedName.Empty();
  if (list && list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), m_strSelectedName);
}

void CChangeServerGroupDlg::OnOK() { HandleChangeServerGroup(); }

void CChangeServerGroupDlg::HandleChangeServerGroup() {
  const BOOL hasFrameMgr = Hooks().hasFrameMgr ? Hooks().hasFrameMgr() : FALSE;
  if (!hasFrameMgr || m_strSelectedName.IsEmpty() || !m_pSvc) {
    EndDialog(IDOK);
    return;
  }
  CString next;
  for (const auto& g : m_groups)
    if (g.second.Find(m_strSelectedName) >= 0) {
      next = g.first;
      break;
    }
  Log()(64).Write("CChangeServerGroupDlg::HandleChangeServerGroup() - NextServerGroupID: %s", (LPCSTR)next);
  if (QuoteSwitchRefused()) {
    Message(LoadText(kTextRefused), this, MB_OK | MB_ICONWARNING);
    EndDialog(IDOK);
    return;
  }
  CString current, text;
  m_pSvc->CurrentServerGroupID(current);
  text.Format(LoadText(kTextConfirm), (LPCSTR)current, (LPCSTR)next);
  if (Message(text, this, MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
    EndDialog(IDCANCEL);
    return;
  }
  m_strChosenID = next;
  m_pSvc->ChangeServerGroup(0, next);
  EndDialog(IDOK);
}

// ---- the status window

BEGIN_MESSAGE_MAP(CCommStatusDlg, CXTResizeDialog)
  ON_BN_CLICKED(CCommStatusDlg::kIdDiagnose, OnDiagnose)
  ON_BN_CLICKED(CCommStatusDlg::kIdChangeGroup, OnChangeServerGroup)
  ON_WM_TIMER()
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(WM_DIAG_DONE, OnDiagDone)
  ON_MESSAGE(WM_SERVICE_NOTIFY, OnServiceNotify)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CCommStatusDlg::DiagRun::~DiagRun() {
  delete[] pPing;
  delete[] pTrace;
}

CCommStatusDlg::CCommStatusDlg(CWnd* pParent)
    : CXTResizeDialog(IDD, pParent, xtResizeNoSizeIcon),
      m_hIcon(LoadAppIcon()),
      m_pGroupSvc(std::make_shared<CServerGroupChangeSvcImpl>()) {}

CCommStatusDlg::~CCommStatusDlg() {
  StopDiagnosis();
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CCommStatusDlg::CreateStatus(CWnd* pParent) { return Create(IDD, pParent); }

BOOL CCommStatusDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  if (m_hIcon) {
    SendMessage(WM_SETICON, kIconBig, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, kIconSmall, reinterpret_cast<LPARAM>(m_hIcon));
  }
  m_wndOutput.SubclassDlgItem(kIdOutput, this);
  m_cbTargets.SubclassDlgItem(kIdTargets, this);
  m_btnClose.SubclassDlgItem(IDOK, this);
  m_btnDiagnose.SubclassDlgItem(kIdDiagnose, this);
  m_btnChangeGroup.SubclassDlgItem(kIdChangeGroup, this);
  for (CXTButton* b : {&m_btnClose, &m_btnDiagnose, &m_btnChangeGroup})
    if (b->GetSafeHwnd()) b->SetXButtonStyle(kButtonStyle);

  for (int id : {kIdStamp, kIdState, kIdFrameTime, kIdFrameB, kIdFrameA, kIdFrameC, kIdLocalIp, kIdTradeServer,
                 kIdRTServer, kIdPullServer, kIdDBServer, kIdWebServer, kIdGroup})
    SetResize(id, SZ_TOP_LEFT, SZ_TOP_RIGHT);
  SetResize(IDOK, SZ_BOTTOM_RIGHT);
  SetResize(kIdChangeGroup, SZ_BOTTOM_LEFT, SZ_BOTTOM_RIGHT);

  CString ips;
  if (Hooks().localIpList && Hooks().localIpList(ips) && !ips.IsEmpty())
    SetDlgItemText(kIdLocalIp, ips.Left(128));
  else
    SetDlgItemText(kIdLocalIp, "Undefined");

  // The targets: the quote service's servers, and entry 4 the current server.
  if (CComboBox* targets = (m_cbTargets.GetSafeHwnd() ? &m_cbTargets : nullptr)) {
    for (UINT label : kTargetLabels) targets->AddString(LoadText(label));
    targets->SetCurSel(kCurrentServerEntry);
  }
  RefreshServerInfo();
  ShowConnState();
  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(m_hWnd);
  return TRUE;
}

void CCommStatusDlg::RefreshServerInfo() {
  if (!::IsWindow(m_hWnd)) return;
  CString server, path;
  if (IsTradeLogin() && Hooks().tradeLastServer) Hooks().tradeLastServer(server, path);
  SetDlgItemText(kIdTradeServer, server + " - " + path);

  KORR_VELTSINFO info;
  std::memset(&info, 0, sizeof info);
  if (Hooks().veltSInfo ? Hooks().veltSInfo(info) : KorrGetVeltSInfo(&info)) {
    for (auto& text : info.szText) text[sizeof text - 1] = 0;
  }
  const CString id = LoginItem(29), name = LoginItem(30);
  CString group;
  if (!name.IsEmpty())
    group.Format("%s[%s]", (LPCSTR)id, (LPCSTR)name);
  else
    group = id;
  SetDlgItemText(kIdGroup, group);
  SetDlgItemText(kIdRTServer, info.szText[2]);
  SetDlgItemText(kIdPullServer, info.szText[3]);
  SetDlgItemText(kIdDBServer, info.szText[1]);
  SetDlgItemText(kIdWebServer, info.szText[0]);

  // Entries 0-3 of the targets carry these servers.
  if (CComboBox* targets = (m_cbTargets.GetSafeHwnd() ? &m_cbTargets : nullptr)) {
    const int texts[] = {2, 3, 1, 0};
    for (int i = 0; i < 4 && i < targets->GetCount(); i++) m_targets[i] = info.szText[texts[i]];
  }
}

void CCommStatusDlg::ShowConnState() {
  if (!::IsWindow(m_hWnd)) return;
  SetDlgItemText(kIdState, m_strState);
  SetDlgItemText(kIdStamp, m_strStamp);
}

void CCommStatusDlg::OnConnStateChanged(int nState, LPCSTR lpszText) {
  if (nState < 3 || nState > 5) return;
  m_strState = lpszText ? lpszText : "";
  if (nState == 3) {
    if (Hooks().isPullMode && Hooks().isPullMode()) m_strState += "(HTTP)";
    const time_t now = time(nullptr);
    struct tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &local);
    m_strStamp = stamp;
    if (::IsWindow(m_hWnd)) RefreshServerInfo();
  }
  ShowConnState();
}

void CCommStatusDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CXTResizeDialog::OnShowWindow(bShow, nStatus);
  KillTimer(kTimerFrames);
  if (!bShow) return;
  RefreshServerInfo();
  ShowConnState();
  SetTimer(kTimerFrames, kFrameTimerMs, NULL);
}

void CCommStatusDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimerWaitClose) {
    // The one-second pause after the group's link came up is over.
    KillTimer(kTimerWaitClose);
    if (m_pWaitDlg && ::IsWindow(m_pWaitDlg->GetSafeHwnd())) m_pWaitDlg->DestroyWindow();
    m_pWaitDlg.reset();
    return;
  }
  if (nIDEvent != kTimerFrames) {
    CXTResizeDialog::OnTimer(nIDEvent);
    return;
  }
  if (!IsWindowVisible()) return;
  int a = 0, b = 0, c = 0, t = 0;
  if (!Hooks().frameSummary || !Hooks().frameSummary(a, b, c, t)) return;
  if (t != 0 && t != m_nLastFrameTime) {
    const time_t when = static_cast<time_t>(t);
    struct tm local{};
    localtime_r(&when, &local);
    char text[16];
    strftime(text, sizeof text, "%H:%M:%S", &local);
    SetDlgItemText(kIdFrameTime, text);
    m_nLastFrameTime = t;
  }
  SetDlgItemInt(kIdFrameB, static_cast<UINT>(b), TRUE);
  SetDlgItemInt(kIdFrameA, static_cast<UINT>(a), TRUE);
  SetDlgItemInt(kIdFrameC, static_cast<UINT>(c), TRUE);
}

void CCommStatusDlg::OnOK() {
  KillTimer(kTimerFrames);
  ShowWindow(SW_HIDE);
}

void CCommStatusDlg::OnCancel() {
  KillTimer(kTimerFrames);
  ShowWindow(SW_HIDE);
}

// ---- the diagnosis

CString CCommStatusDlg::GetDiagTarget() {
  CString target;
  CComboBox* targets = (m_cbTargets.GetSafeHwnd() ? &m_cbTargets : nullptr);
  const int sel = targets ? targets->GetCurSel() : -1;
  if (sel == kCurrentServerEntry) {
    CString path;
    if (IsTradeLogin()) {
      if (Hooks().tradeLastServer) Hooks().tradeLastServer(target, path);
    } else if (Hooks().currentServer) {
      Hooks().currentServer(target, path);
    }
  } else if (sel >= 0 && sel < static_cast<int>(std::size(m_targets))) {
    target = m_targets[sel];
  }
  target.Trim();
  return target;
}

void CCommStatusDlg::AppendOutput(LPCSTR lpszText) {
  if (!m_wndOutput.GetSafeHwnd()) return;
  // At the caret, the selection cleared first.
  int start = 0, end = 0;
  m_wndOutput.GetSel(start, end);
  m_wndOutput.SetSel(end, end);
  CString text = lpszText;
  text.Replace("\r\n", "\n");
  text.Replace("\n", "\r\n");
  m_wndOutput.ReplaceSel(text);
}

void CCommStatusDlg::OnDiagnose() {
  if (m_pRun) {
    StopDiagnosis();
    OnDiagDone(0, 0);
    return;
  }
  m_strDiagTarget = GetDiagTarget();
  if (m_strDiagTarget.IsEmpty()) {
    Message(LoadText(kTextNoTarget), this, MB_OK);
    return;
  }
  m_bToggleCaption = TRUE;
  m_btnDiagnose.GetWindowText(m_strDiagCaption);
  m_btnDiagnose.SetWindowText(LoadText(kTextRunning));
  m_wndOutput.SetWindowText("");
  CString list;
  GetDlgItemText(kIdTargets, list);
  AppendOutput(list + "\n" + LoadText(kTextDiagHead) + "\n");

  auto run = std::make_shared<DiagRun>();
  run->nNumber = ++m_nRuns;
  run->strTarget = m_strDiagTarget;
  run->hWnd = m_hWnd;
  m_pRun = run;
  m_worker = std::thread(DiagWorker, run);
}

void CCommStatusDlg::DiagWorker(std::shared_ptr<DiagRun> run) {
  zwin::ReserveSignalStack();
  const CommStatusHooks& h = Hooks();
  if (h.runPing)
    h.runPing(run->strTarget, &run->pPing, &run->nPing, &run->stop);
  else
    RunPing(run->strTarget, &run->pPing, &run->nPing, &run->stop);
  if (h.runTraceRoute)
    h.runTraceRoute(run->strTarget, &run->pTrace, &run->nTrace, &run->stop);
  else
    RunTraceRoute(run->strTarget, &run->pTrace, &run->nTrace, &run->stop);
  // The outputs are the window's from here on: the message hands them over.
  ::PostMessageA(run->hWnd, WM_DIAG_DONE, 1, run->nNumber);
}

// Ends the child process the worker waits on and waits for the worker; its
// answer, should it still come, is dropped.
void CCommStatusDlg::StopDiagnosis() {
  if (m_pRun) m_pRun->stop.Stop();
  if (m_worker.joinable()) m_worker.join();
}

LRESULT CCommStatusDlg::OnDiagDone(WPARAM wParam, LPARAM lParam) {
  if (wParam == 1) {
    // Only the answer of the run shown counts; a stopped run's is dropped.
    if (!m_pRun || m_pRun->nNumber != lParam) return 0;
    if (m_worker.joinable()) m_worker.join();
    for (auto out : {std::make_pair(m_pRun->pPing, m_pRun->nPing), std::make_pair(m_pRun->pTrace, m_pRun->nTrace)}) {
      if (!out.first || out.second == 0) continue;
      out.first[out.second - 1] = 0;  // shown without its last byte
      AppendOutput(reinterpret_cast<LPCSTR>(out.first));
    }
    AppendOutput("\n");
  }
  SetDiagButton(TRUE, m_bToggleCaption);
  m_pRun.reset();
  return 0;
}

void CCommStatusDlg::SetDiagButton(BOOL bDone, BOOL bToggleCaption) {
  if (m_pRun) {
    delete[] m_pRun->pPing;
    delete[] m_pRun->pTrace;
    m_pRun->pPing = m_pRun->pTrace = nullptr;
    m_pRun->nPing = m_pRun->nTrace = 0;
  }
  if (!bDone || !m_btnDiagnose.GetSafeHwnd()) return;
  if (bToggleCaption)
    m_btnDiagnose.SetWindowText(m_strDiagCaption);
  else
    m_btnDiagnose.EnableWindow(TRUE);
}

// ---- the server-group change

void CCommStatusDlg::OnChangeServerGroup() {
  if (!m_pGroupSvc) return;
  CChangeServerGroupDlg dlg(this, m_pGroupSvc);
  const INT_PTR end = Hooks().runModal ? Hooks().runModal(&dlg) : dlg.DoModal();
  if (end != IDOK) return;
  ShowServerGroupWait(dlg.GetChosenGroupID());
  Invalidate();
}

void CCommStatusDlg::ShowServerGroupWait(LPCSTR lpszGroupID) {
  const BOOL hasFrameMgr = Hooks().hasFrameMgr ? Hooks().hasFrameMgr() : FALSE;
  if (!hasFrameMgr || QuoteSwitchRefused() || !::IsWindow(m_hWnd)) return;
  if (!m_pWaitDlg || !::IsWindow(m_pWaitDlg->GetSafeHwnd())) {
    m_pWaitDlg = std::make_unique<CServerGroupWaitDlg>(this);
    if (!m_pWaitDlg->Create(CServerGroupWaitDlg::IDD, this)) {
      Log()(8).Write("CCommStatusDlg - the wait window could not be made");
      m_pWaitDlg.reset();
      return;
    }
  }
  // A pending close of an earlier wait is called off.
  KillTimer(kTimerWaitClose);
  m_pWaitDlg->m_strGroupID = lpszGroupID ? lpszGroupID : "";
  CString text;
  text.Format(LoadText(kTextWaiting), (LPCSTR)m_pWaitDlg->m_strGroupID);
  m_pWaitDlg->SetDlgItemText(CServerGroupWaitDlg::kIdText, text);
  m_pWaitDlg->ShowWindow(SW_SHOW);
}

LRESULT CCommStatusDlg::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  const auto* record = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  if (wParam != 3 || !record || record->nCode != 18) return 0;
  char text[sizeof record->szText + 1];
  std::memcpy(text, record->szText, sizeof record->szText);
  text[sizeof record->szText] = 0;
  if (std::atoi(text) != 3 || !m_pWaitDlg || !::IsWindow(m_pWaitDlg->GetSafeHwnd())) return 0;
  CString done;
  done.Format(LoadText(kTextDone), (LPCSTR)m_pWaitDlg->m_strGroupID);
  m_pWaitDlg->SetDlgItemText(CServerGroupWaitDlg::kIdText, done);
  m_pWaitDlg->UpdateWindow();
  SetTimer(kTimerWaitClose, GetCommStatusHooks().nWaitCloseMs, NULL);
  return 0;
}

void CCommStatusDlg::FreeTargets() {
  if (m_cbTargets.GetSafeHwnd()) m_cbTargets.ResetContent();
  for (CString& t : m_targets) t.Empty();
}

void CCommStatusDlg::OnDestroy() {
  StopDiagnosis();
  m_pRun.reset();
  FreeTargets();
  KillTimer(kTimerFrames);
  KillTimer(kTimerWaitClose);
  if (m_pWaitDlg && ::IsWindow(m_pWaitDlg->GetSafeHwnd())) m_pWaitDlg->DestroyWindow();
  m_pWaitDlg.reset();
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  CXTResizeDialog::OnDestroy();
}

#include "TradeStartDlg.h"

#include "MgrQuill.h"
#include "ProgressCtrlEx.h"
#include "ResText.h"
#include "TradeSvcSorrel2.h"
#include "ZephLog.h"
#include "zephDoModal.h"

namespace {

const UINT_PTR kPassTimer = 1;
const UINT kIdsAppTitle = 57344;
const UINT kIdsNoObject = 37367;

// The trade connection manager's services.
CTradeStartDlg::Source QuillSource() {
  CTradeStartDlg::Source s;
  s.count = [] {
    CMgrQuill* quill = GetMgrQuill();
    return quill ? quill->GetTradeServiceCount() : 0;
  };
  s.connect = [](int nIndex, CString& strName, CTradeStartDlg::Result& result) -> BOOL {
    CMgrQuill* quill = GetMgrQuill();
    CTradeSvcSorrel2* svc = quill ? quill->GetTradeService(nIndex) : nullptr;
    if (!svc) return FALSE;
    strName = svc->GetDispName();
    if (!svc->InitTSObject(nullptr, 1))
      result = CTradeStartDlg::kFailed;
    else
      result = svc->GetTSObject() ? CTradeStartDlg::kConnected : CTradeStartDlg::kNoObject;
    return TRUE;
  };
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTradeStartDlg, CDialog)
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CTradeStartDlg::CTradeStartDlg(CWnd* pParent, Source source)
    : CDialog(IDD, pParent), m_source(source.count ? std::move(source) : QuillSource()) {}

CTradeStartDlg::~CTradeStartDlg() = default;

BOOL CTradeStartDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(LoadText(kIdsAppTitle));
  for (int big = 0; big < 2; ++big)
    if (HICON h = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2), IMAGE_ICON,
                                                  big ? 32 : 16, big ? 32 : 16, 0)))
      SendMessage(WM_SETICON, big, reinterpret_cast<LPARAM>(h));
  ShowButtons(FALSE);
  m_pProgress = std::make_unique<CProgressCtrlEx>(16, 0);
  if (m_pProgress->SubclassDlgItem(kIdProgress, this)) {
    m_pProgress->SendMessage(PCE_RELAYOUT);
    m_pProgress->SendMessage(PCE_SETINTERVAL, 80);
    m_pProgress->SendMessage(PCE_SETBLOCKCOLOR, RGB(196, 196, 196));
    m_pProgress->SendMessage(PCE_SETACTIVECOLOR, RGB(128, 128, 128));
    m_pProgress->SetAnimMode(CProgressCtrlEx::KIND_ANIMATION);
    m_pProgress->SetBarState(CProgressCtrlEx::STATE_FORWARD);
    m_pProgress->SetStepMode(CProgressCtrlEx::STEP_BLOCKS);
    m_pProgress->StartAnimation();
  } else {
    // Without its bar the start does not wait.
    m_pProgress.reset();
    EndDialog(kEndStarted);
    return TRUE;
  }
  SetTimer(kPassTimer, 1, nullptr);
  return TRUE;
}

void CTradeStartDlg::ShowButtons(BOOL bShow) {
  for (int id : {IDOK, static_cast<int>(kIdRetry)})
    if (CWnd* w = GetDlgItem(id)) {
      w->EnableWindow(bShow);
      w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

void CTradeStartDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kPassTimer) return;
  KillTimer(kPassTimer);
  RunPass();
}

void CTradeStartDlg::RunPass() {
  m_strFailures.Empty();
  m_nConnected = 0;
  const int count = m_source.count();
  for (int i = 0; i < count; ++i) {
    CString name;
    Result result = kFailed;
    if (!m_source.connect(i, name, result)) continue;
    if (result == kConnected) {
      ++m_nConnected;
      continue;
    }
    // The trading proxy keeps no error of its own to tell: the service has no object.
    CString line;
    line.Format("%s %s\n", (LPCSTR)name, (LPCSTR)LoadText(kIdsNoObject));
    m_strFailures += line;
  }
  if (m_nConnected == count) {
    EndDialog(kEndStarted);
    return;
  }
  if (m_pProgress) m_pProgress->StopAnimation();
  const int more = count - m_nConnected - 1;
  CWnd* label = GetDlgItem(kIdLabel);
  if (label && more > 0) {
    CRect rcLabel, rcDlg;
    label->GetWindowRect(&rcLabel);
    ScreenToClient(&rcLabel);
    GetWindowRect(&rcDlg);
    const int h = rcLabel.Height();
    rcDlg.top -= more * h / 2;
    rcDlg.bottom += more * h - more * h / 2;
    MoveWindow(&rcDlg);
    rcLabel.bottom = rcLabel.top + (more + 1) * h;
    label->MoveWindow(&rcLabel);
    // What stood below the label moves down with the dialog's growth.
    for (int id : {IDOK, static_cast<int>(kIdRetry), static_cast<int>(kIdProgress)})
      if (CWnd* w = GetDlgItem(id)) {
        CRect r;
        w->GetWindowRect(&r);
        ScreenToClient(&r);
        r.OffsetRect(0, more * h);
        w->MoveWindow(&r);
      }
  }
  if (label) {
    label->SetWindowText(m_strFailures);
    label->Invalidate();
  }
  ShowButtons(TRUE);
  if (CWnd* ok = GetDlgItem(IDOK)) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ok->m_hWnd), TRUE);
}

BOOL CTradeStartDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kIdRetry && HIWORD(wParam) == BN_CLICKED) {
    ShowButtons(FALSE);
    if (m_pProgress) m_pProgress->StartAnimation();
    SetTimer(kPassTimer, 1, nullptr);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CTradeStartDlg::OnOK() {
  if (m_nConnected > 0) EndDialog(kEndStarted);
  else CDialog::OnOK();
}

void CTradeStartDlg::OnCancel() {
  if (m_nConnected > 0) EndDialog(kEndStarted);
  else CDialog::OnCancel();
}

void CTradeStartDlg::OnDestroy() {
  if (m_pProgress) {
    if (m_pProgress->GetSafeHwnd()) {
      m_pProgress->StopAnimation();
      m_pProgress->UnsubclassWindow();
    }
    m_pProgress.reset();
  }
  CDialog::OnDestroy();
}

INT_PTR RunTradeStartDialog() {
  CTradeStartDlg dlg;
  const INT_PTR end = zephDoModal(&dlg, 0, 1, 0);
  CZephLog log;
  log(64).Write("RunTradeStartDialog - %d", static_cast<int>(end));
  return end;
}

#include "PaneFrame.h"

#include "PageView.h"
#include "PaneSettingsCmd.h"

namespace {
constexpr UINT kMsgWndID = 0xE900;
}

void CPaneWnd::ApplyModeData(CModeData*) {
  if (m_hWnd) Invalidate();
}

namespace {
template <class T>
T* AncestorOf(HWND hWnd) {
  for (HWND h = hWnd ? ::GetParent(hWnd) : NULL; h; h = ::GetParent(h))
    if (auto* p = dynamic_cast<T*>(CWnd::FromHandlePermanent(h))) return p;
  return nullptr;
}
}  // namespace

CPaneFrame* CPaneWnd::GetPaneFrame() const { return AncestorOf<CPaneFrame>(m_hWnd); }
CPageViewWnd* CPaneWnd::GetPageView() const { return AncestorOf<CPageViewWnd>(m_hWnd); }

BEGIN_MESSAGE_MAP(CPaneFrame, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CPaneFrame::~CPaneFrame() {
  if (m_hWnd) DestroyWindow();
  delete m_pMsgWnd;
}

int CPaneFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Made through its run-time class, so a derived message window can stand in.
  CRuntimeClass* pClass = RUNTIME_CLASS(CMsgWnd);
  auto* pWnd = static_cast<CMsgWnd*>(pClass->CreateObject());
  if (!pWnd) return -1;
  CRect rc;
  GetClientRect(&rc);
  if (!pWnd->Create(NULL, "", WS_CHILD, rc, this, kMsgWndID)) {
    delete pWnd;
    return -1;
  }
  pWnd->SetOwnerFrame(this);
  m_pMsgWnd = pWnd;
  return 0;
}

void CPaneFrame::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_pMsgWnd && m_pMsgWnd->GetSafeHwnd()) m_pMsgWnd->MoveWindow(0, 0, cx, cy, TRUE);
}

void CPaneFrame::SetMessageState(int nState) {
  m_nMessageState = nState;
  if (nState == 0 && m_pActiveWnd && m_pActiveWnd->GetSafeHwnd()) m_pActiveWnd->ShowWindow(SW_SHOW);
}

BOOL CPaneFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  CPaneSettingsCmd cmd(this);
  switch (nID) {
    case ID_PANE_FORWARD_7511: cmd.ForwardTo7511(); return TRUE;
    case ID_PANE_COLUMNSET: cmd.EditColumnSet(); return TRUE;
    case ID_PANE_KCHART_PAGE0:
    case ID_PANE_KCHART_PAGE1: cmd.EditKChartSettings(nID); return TRUE;
    case ID_PANE_OPTION_SETTINGS: cmd.EditOptionSettings(); return TRUE;
    case ID_PANE_SIGNAL_SETTINGS: cmd.EditSignalSettings(); return TRUE;
    case ID_PANE_FORWARD_6121: cmd.ForwardTo6121(); return TRUE;
    default: break;
  }
  if (nID >= ID_PANE_COLUMNS_FIRST && nID <= ID_PANE_COLUMNS_LAST) {
    cmd.SetColumnCount(nID);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

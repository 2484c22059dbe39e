// CDialogBar: a control bar made from a dialog template.
#include "afxext.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::~CDialogBar() {
  if (m_hWnd) DestroyWindow();
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCSTR lpszTemplateName, UINT nStyle, UINT nID) {
  m_dwStyle = nStyle & CBRS_ALL;
  if (!AfxCreateChildDialog(this, lpszTemplateName, pParentWnd, 0, nID, &m_sizeDefault)) return FALSE;
  if (nStyle & WS_VISIBLE) ShowWindow(SW_SHOWNOACTIVATE);
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame) pFrame->RecalcLayout();
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // Stretched: the whole side, the template's depth.
  if (bStretch) return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
  return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CCmdUI state;
  for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    UINT nID = (UINT)::GetDlgCtrlID(hChild);
    if (nID == 0 || nID == (UINT)-1 || nID == 0xFFFF) continue;  // static labels
    state.m_pOther = CWnd::FromHandle(hChild);
    state.m_nID = nID;
    state.m_bEnableChanged = FALSE;
    state.m_bContinueRouting = FALSE;
    // Only buttons are disabled for want of a handler; edits and lists stay usable.
    BOOL bButton = (::SendMessageA(hChild, WM_GETDLGCODE, 0, 0) & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON |
                                                                    DLGC_UNDEFPUSHBUTTON)) != 0;
    state.DoUpdate(pTarget, bDisableIfNoHndler && bButton);
  }
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The bar's own map first, then the frame that owns it.
  if (CControlBar::OnCommand(wParam, lParam)) return TRUE;
  CWnd* pOwner = GetOwner();
  if (!pOwner || !pOwner->IsFrameWnd()) pOwner = GetParentFrame();
  if (!pOwner) return FALSE;
  pOwner->SendMessage(WM_COMMAND, wParam, lParam);
  return TRUE;
}

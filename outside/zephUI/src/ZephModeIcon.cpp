/*
 * A small child window that shows one picture from an image list, can be marked as checked, and
 * reports a click to its parent as BN_CLICKED. It doesn't change its own check mark on a click;
 * that is left to whoever calls SetCheck.
 */
#include "ZephModeIcon.h"

BEGIN_MESSAGE_MAP(CZephModeIcon, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CZephModeIcon::~CZephModeIcon() {
  if (m_hWnd) DestroyWindow();
}

BOOL CZephModeIcon::Create(const RECT& rc, CWnd* pParent, UINT nID, CImageList* pImages, int nImage,
                           CToolTipCtrl* pTip, LPCSTR lpszTip) {
  // Only the pointer is kept, so the image list must live as long as this window paints.
  m_pImages = pImages;
  m_nImage = nImage;
  const CString strClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW));
  if (!CWnd::Create(strClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, pParent, nID)) return FALSE;
  if (pTip && pTip->GetSafeHwnd() && lpszTip && *lpszTip) pTip->AddTool(this, lpszTip);
  return TRUE;
}

void CZephModeIcon::SetCheck(BOOL bChecked) {
  if (m_bChecked == bChecked) return;
  m_bChecked = bChecked;
  if (m_hWnd) Invalidate();
}

// OnPaint fills the whole client area, so erasing first would only add flicker.
BOOL CZephModeIcon::OnEraseBkgnd(CDC*) { return TRUE; }

void CZephModeIcon::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, ::GetSysColor(m_bChecked ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  if (m_pImages && m_pImages->GetSafeHandle()) {
    int cx = 0, cy = 0;
    m_pImages->GetIconSize(&cx, &cy);
    m_pImages->Draw(&dc, m_nImage, CPoint(rc.left + (rc.Width() - cx) / 2, rc.top + (rc.Height() - cy) / 2),
                    ILD_TRANSPARENT);
  }
  // Checked: a frame inside the edge, so the choice shows on any picture.
  if (m_bChecked) {
    // Two nested one-pixel rings, drawn after the picture so that it can't cover them.
    CRect frame = rc;
    for (int i = 0; i < 2; i++) {
      dc.Draw3dRect(&frame, ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHT));
      frame.DeflateRect(1, 1);
    }
  }
}

void CZephModeIcon::OnLButtonDown(UINT, CPoint) {
  m_bPressed = TRUE;
  // The capture brings the button-up here even if the mouse is released outside the window.
  SetCapture();
}

void CZephModeIcon::OnLButtonUp(UINT, CPoint point) {
  // The press is cleared and the capture released before the parent is told, because SendMessage
  // runs the parent's handler at once. A click counts only if it was pressed here and released
  // inside.
  const BOOL bPressed = m_bPressed;
  m_bPressed = FALSE;
  if (GetCapture() == this) ReleaseCapture();
  CRect rc;
  GetClientRect(&rc);
  if (!bPressed || !rc.PtInRect(point)) return;
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

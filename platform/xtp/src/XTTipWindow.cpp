/*
 * Shows a tooltip at a point the caller picks and hides it once the mouse leaves the area it
 * belongs to. Create has to succeed first: it registers the one tool that ShowTipWindow later
 * gives its text and position. Points and areas are in the owner's client coordinates.
 */
#include "XTTipWindow.h"

CXTTipWindow::~CXTTipWindow() {
  if (m_hWnd) DestroyWindow();
}

BOOL CXTTipWindow::Create(CWnd* pOwner, DWORD dwStyle) {
  if (!pOwner || !pOwner->GetSafeHwnd() || !CToolTipCtrl::Create(pOwner, dwStyle | TTS_NOPREFIX | TTS_ALWAYSTIP))
    return FALSE;
  m_pOwner = pOwner;
  TOOLINFOA ti = Tool();
  ti.lpszText = const_cast<LPSTR>("");
  m_bTool = SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
  return m_bTool;
}

// The control identifies a tool by hwnd and uId together, so each message must carry the same pair
// that Create registered.
TOOLINFOA CXTTipWindow::Tool() {
  TOOLINFOA ti = {};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  ti.hwnd = m_pOwner ? m_pOwner->GetSafeHwnd() : NULL;
  ti.uId = 1;
  return ti;
}

BOOL CXTTipWindow::ShowTipWindow(const CRect& rcOver, const CPoint& pt, DWORD dwTipStyle, LPCSTR lpszTitle,
                                 LPCSTR lpszText, BOOL bShowTitle) {
  if (!m_hWnd || !m_bTool || !lpszText || !*lpszText) return FALSE;
  const CString title = bShowTitle && lpszTitle ? lpszTitle : "";
  // The same tip again stays where it is.
  if (m_bShown && m_rcOver == rcOver && m_strText == lpszText && m_strTitle == title) return TRUE;
  m_rcOver = rcOver;
  m_strTitle = title;
  m_strText = lpszText;
  m_dwTipStyle = dwTipStyle;
  TOOLINFOA ti = Tool();
  ti.lpszText = const_cast<LPSTR>(m_strText.GetString());
  SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
  // Text and title are set before the tip is activated, so it appears with its new content.
  SetTitle(0, m_strTitle);
  CPoint at = pt;
  m_pOwner->ClientToScreen(&at);
  TrackPosition(at.x, at.y);
  TrackActivate(TRUE, &ti);
  m_bShown = TRUE;
  return TRUE;
}

void CXTTipWindow::HideTipWindow() {
  if (!m_hWnd || !m_bShown) return;
  TOOLINFOA ti = Tool();
  TrackActivate(FALSE, &ti);
  m_bShown = FALSE;
}

void CXTTipWindow::TrackMouse(const CPoint& pt) {
  if (m_bShown && !m_rcOver.PtInRect(pt)) HideTipWindow();
}

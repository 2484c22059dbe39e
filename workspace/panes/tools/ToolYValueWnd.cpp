/*
 * Measures, places and paints a small text box. PlaceAt moves the window and lets FitToText size,
 * show and repaint it, skipping all of this when nothing changed, so it can be called on each
 * pointer move.
 */
#include "ToolYValueWnd.h"

BEGIN_MESSAGE_MAP(CToolYValueWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CToolYValueWnd::Create(CWnd* pParent, UINT nID) {
  return CWnd::Create(NULL, "", WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParent, nID);
}

CRect CToolYValueWnd::CalcTextRect(CFont* pFont) {
  if (!m_hWnd) return CRect();
  CClientDC dc(this);
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  // An empty text is measured as a space, so the box keeps the font's height.
  const CSize sz = dc.GetTextExtent(m_strText.IsEmpty() ? CString(" ") : m_strText);
  if (pOld) dc.SelectObject(pOld);
  // Matches the offset (2,1) used in OnPaint: a 30 by 12 text gives a 34 by 14 box.
  return CRect(0, 0, sz.cx + 4, sz.cy + 2);
}

void CToolYValueWnd::FitToText(CFont* pFont) {
  if (!m_hWnd) return;
  // Kept for later paints, so the font must outlive its use here.
  m_pFont = pFont;
  const CRect rc = CalcTextRect(pFont);
  SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
  Invalidate(FALSE);
  UpdateWindow();
}

CRect CToolYValueWnd::PlaceAt(CPoint to, CFont* pFont) {
  if (!m_hWnd) return CRect();
  const CRect rc = CalcTextRect(pFont);
  CRect now;
  GetWindowRect(&now);
  if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&now);
  if (!m_bChanged && IsWindowVisible() && now.TopLeft() == to && now.Size() == rc.Size()) return CRect();
  m_bChanged = false;
  SetWindowPos(NULL, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOZORDER);
  FitToText(pFont);
  return now;
}

void CToolYValueWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(rc, m_clrBack);
  CFont* pOld = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_clrText);
  dc.TextOut(rc.left + 2, rc.top + 1, m_strText);
  if (pOld) dc.SelectObject(pOld);
}

/*
 * Pops up a grid of colour swatches below an anchor rectangle and reports the outcome to the owner
 * window by message. A click on a swatch sends WM_ZEPH_COLOR_SELENDOK with that colour; Escape,
 * losing the focus or a release outside the client area sends WM_ZEPH_COLOR_CLOSEUP with the
 * unchanged current colour. All of these end in Close, which destroys the window and with it the
 * object, so the popup must live on the heap. The second class puts three special two-colour
 * entries in front of the list.
 */
#include "MyXTColorPopup.h"


BEGIN_MESSAGE_MAP(CMyXTColorPopup, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONUP()
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CMyXTColorPopup::Create(const CRect& rcAnchor, CWnd* pOwner, DWORD dwStyle, COLORREF clrCurrent,
                             COLORREF clrDefault, const COLORREF* pColors, int nCount) {
  if (!pOwner || !pOwner->GetSafeHwnd()) return FALSE;
  m_hOwner = pOwner->GetSafeHwnd();
  m_dwStyle = dwStyle;
  m_clrCurrent = clrCurrent;
  m_clrDefault = clrDefault;
  // The colours are copied, so the caller's array need not outlive the call. Without a list,
  // whatever m_colors already holds is kept.
  if (pColors && nCount > 0) m_colors.assign(pColors, pColors + nCount);
  if (m_colors.empty()) m_colors.push_back(clrDefault);  // at least the default can be chosen
  // Rounded up, so a partly filled last row still gets its height.
  const int nRows = (GetColorCount() + kColumns - 1) / kColumns;
  // The 4 extra pixels cover the 2 pixel inset used in CellRect and the one-pixel border on both
  // sides.
  const int cx = kColumns * kCell + 4, cy = nRows * kCell + 4;
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, NULL, "", WS_POPUP | WS_BORDER, rcAnchor.left, rcAnchor.bottom, cx,
                cy, m_hOwner, NULL))
    return FALSE;
  ShowWindow(SW_SHOWNA);
  // The popup needs the focus to receive Escape, and to notice through OnKillFocus that the user
  // went elsewhere.
  SetFocus();
  return TRUE;
}

CRect CMyXTColorPopup::CellRect(int nIndex) const {
  const int x = 2 + (nIndex % kColumns) * kCell, y = 2 + (nIndex / kColumns) * kCell;
  return CRect(x, y, x + kCell, y + kCell);
}

void CMyXTColorPopup::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  for (int i = 0; i < GetColorCount(); i++) {
    CRect cell = CellRect(i);
    cell.DeflateRect(2, 2);
    DrawSwatch(&dc, cell, m_colors[static_cast<size_t>(i)]);
    if (m_colors[static_cast<size_t>(i)] == m_clrCurrent) {
      // The swatch lies 2 pixels inside its cell, so the black frame fits around it without
      // touching the neighbours.
      cell.InflateRect(1, 1);
      dc.Draw3dRect(&cell, RGB(0, 0, 0), RGB(0, 0, 0));
    }
  }
}

void CMyXTColorPopup::Close(UINT nMessage, COLORREF clr) {
  // Destroying the window takes the focus away, which calls OnKillFocus and so Close again; the
  // flag keeps the owner from getting a second message.
  if (m_bClosing) return;
  m_bClosing = true;
  // Copied to a local because no member may be read once DestroyWindow has deleted the object.
  const HWND hOwner = m_hOwner;
  DestroyWindow();  // deletes this
  if (::IsWindow(hOwner)) ::SendMessageA(hOwner, nMessage, static_cast<WPARAM>(clr), 0);
}

void CMyXTColorPopup::OnLButtonUp(UINT, CPoint point) {
  for (int i = 0; i < GetColorCount(); i++)
    if (CellRect(i).PtInRect(point)) return Close(WM_ZEPH_COLOR_SELENDOK, m_colors[static_cast<size_t>(i)]);
  CRect rc;
  GetClientRect(&rc);
  // A release inside the popup but on no swatch leaves it open.
  if (!rc.PtInRect(point)) Close(WM_ZEPH_COLOR_CLOSEUP, m_clrCurrent);
}

void CMyXTColorPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_ESCAPE) return Close(WM_ZEPH_COLOR_CLOSEUP, m_clrCurrent);
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CMyXTColorPopup::OnKillFocus(CWnd* pNewWnd) {
  // The base handler has to run first, because the object may be gone after Close.
  CWnd::OnKillFocus(pNewWnd);
  Close(WM_ZEPH_COLOR_CLOSEUP, m_clrCurrent);
}

void CMyXTColorPopup::DrawSwatch(CDC* pDC, const CRect& rc, COLORREF clr) { pDC->FillSolidRect(&rc, clr); }

BOOL CMyXTColorPopup2::Create(const CRect& rcAnchor, CWnd* pOwner, DWORD dwStyle, COLORREF clrCurrent,
                              COLORREF clrDefault, const COLORREF* pColors, int nCount) {
  // These values have a nonzero top byte, which RGB() never produces, so they cannot clash with an
  // ordinary colour.
  std::vector<COLORREF> all{static_cast<COLORREF>(-1), static_cast<COLORREF>(-2), static_cast<COLORREF>(-3)};
  if (pColors && nCount > 0) all.insert(all.end(), pColors, pColors + nCount);
  return CMyXTColorPopup::Create(rcAnchor, pOwner, dwStyle, clrCurrent, clrDefault, all.data(),
                                 static_cast<int>(all.size()));
}

void CMyXTColorPopup2::DrawSwatch(CDC* pDC, const CRect& rc, COLORREF clr) {
  COLORREF left = 0, right = 0;
  // Value -1 is drawn white and black, -2 red and green, -3 green and red.
  if (clr == static_cast<COLORREF>(-1)) {
    left = RGB(255, 255, 255);
  } else if (clr == static_cast<COLORREF>(-2)) {
    left = RGB(255, 0, 0);
    right = RGB(0, 255, 0);
  } else if (clr == static_cast<COLORREF>(-3)) {
    left = RGB(0, 255, 0);
    right = RGB(255, 0, 0);
  } else {
    CMyXTColorPopup::DrawSwatch(pDC, rc, clr);
    return;
  }
  CRect a = rc, b = rc;
  // An odd width gives the right half the extra pixel: 15 pixels from 10 split at 17, into 7 and
  // 8.
  a.right = b.left = rc.left + rc.Width() / 2;
  pDC->FillSolidRect(&a, left);
  pDC->FillSolidRect(&b, right);
}

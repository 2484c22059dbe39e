/*
 * Paints a scroll bar in flat colours while the standard control keeps the range, position and
 * arrow sizes. Draw asks the control for its own measures and scales them to the rectangle it is
 * given, so OnPaint, which passes the client area, and Printing, which passes a rectangle on
 * another DC, share one routine. The colour style is an index into a fixed table, and an index out
 * of range falls back to style 0.
 */
#include "FlatScrollbar.h"

#include <algorithm>

#include "ZephLog.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The range checks in StyleColors, Create and ColorSetChange spell out the 6, so a new row here
// needs all three changed.
const CFlatScrollbar::Colors kStyles[6] = {
    {RGB(24, 24, 24), RGB(96, 96, 96), RGB(48, 48, 48), RGB(200, 200, 200), RGB(72, 72, 72)},
    {RGB(236, 236, 236), RGB(176, 176, 176), RGB(214, 214, 214), RGB(64, 64, 64), RGB(160, 160, 160)},
    {RGB(16, 28, 48), RGB(70, 96, 140), RGB(36, 52, 80), RGB(200, 214, 236), RGB(60, 80, 112)},
    {RGB(232, 240, 250), RGB(150, 176, 210), RGB(204, 220, 240), RGB(40, 64, 100), RGB(140, 164, 196)},
    {RGB(40, 20, 20), RGB(120, 80, 80), RGB(64, 36, 36), RGB(230, 200, 200), RGB(96, 60, 60)},
    {RGB(244, 238, 226), RGB(190, 172, 140), RGB(226, 214, 192), RGB(90, 70, 40), RGB(176, 158, 126)},
};
}  // namespace

BEGIN_MESSAGE_MAP(CFlatScrollbar, CScrollBar)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CFlatScrollbar::Colors CFlatScrollbar::StyleColors(int nColorStyle) {
  return kStyles[nColorStyle >= 0 && nColorStyle < 6 ? nColorStyle : 0];
}

BOOL CFlatScrollbar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int nColorStyle) {
  // Either vertical bit makes the bar vertical. Draw relies on m_bVert for every direction, so it
  // must match the style given to the control.
  m_bVert = (dwStyle & (FSB_VERT | SBS_VERT)) != 0;
  m_nStyle = nColorStyle >= 0 && nColorStyle < 6 ? nColorStyle : 0;
  // The flat bits are ours; the control sees a plain bar of that direction.
  const DWORD style = (dwStyle & ~(FSB_VERT | FSB_FLAT | SBS_VERT)) | (m_bVert ? SBS_VERT : SBS_HORZ);
  if (!CScrollBar::Create(style, rect, pParentWnd, nID)) {
    Log()(8).Write("CFlatScrollbar::Create - the bar %u was not made", nID);
    return FALSE;
  }
  return TRUE;
}

void CFlatScrollbar::ColorSetChange(int nColorStyle) {
  m_nStyle = nColorStyle >= 0 && nColorStyle < 6 ? nColorStyle : 0;
  // Before the window exists only the index is stored, and the first paint picks it up.
  if (::IsWindow(GetSafeHwnd())) Invalidate(FALSE);
}

void CFlatScrollbar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  Draw(&dc, rc);
}

void CFlatScrollbar::Printing(CDC* pDC, const CRect& rc) {
  // The window must exist even when drawing elsewhere, because Draw reads the client size and the
  // thumb position from it.
  if (pDC && ::IsWindow(GetSafeHwnd())) Draw(pDC, rc);
}

void CFlatScrollbar::Draw(CDC* pDC, const CRect& rc) {
  const Colors c = StyleColors(m_nStyle);
  pDC->FillSolidRect(&rc, c.track);
  CRect client;
  GetClientRect(&client);
  const int length = m_bVert ? client.Height() : client.Width();
  const int target = m_bVert ? rc.Height() : rc.Width();
  // The track is already filled; stopping here also keeps scale from dividing by a zero length.
  if (length <= 0 || target <= 0) return;
  // The control's own measures (screen pixels along the bar), scaled to rc.
  SCROLLBARINFO bi{};
  bi.cbSize = sizeof(bi);
  int arrow = 0, thumbTop = 0, thumbBottom = 0;
  // If the control does not answer, the bar is drawn as disabled, with no thumb and with arrow
  // areas of zero length.
  BOOL disabled = TRUE;
  if (::SendMessageA(m_hWnd, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&bi))) {
    arrow = bi.dxyLineButton;
    thumbTop = bi.xyThumbTop;
    thumbBottom = bi.xyThumbBottom;
    disabled = (bi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0;
  }
  // With a 200 pixel bar drawn into 600 units, a 17 pixel arrow becomes 17 * 600 / 200 = 51. The
  // product is taken in 64 bits so that large printer sizes do not overflow.
  auto scale = [&](int v) { return static_cast<int>(static_cast<long long>(v) * target / length); };
  auto along = [&](int from, int to) {
    return m_bVert ? CRect(rc.left, rc.top + scale(from), rc.right, rc.top + scale(to))
                   : CRect(rc.left + scale(from), rc.top, rc.left + scale(to), rc.bottom);
  };
  CRect first = along(0, arrow), second = along(length - arrow, length);
  for (CRect* button : {&first, &second}) {
    pDC->FillSolidRect(button, c.button);
    pDC->Draw3dRect(button, c.edge, c.edge);
    // A small triangle pointing out of the bar.
    const CPoint mid = button->CenterPoint();
    // A quarter of the shorter side, at least 1. A 17 by 17 button gives h = 4: for the upper
    // arrow the base lies 2 below the middle and the tip 2 + 2 = 4 above it.
    const int h = std::max(1, std::min(button->Width(), button->Height()) / 4);
    const bool up = button == &first;
    CPoint pts[3];
    if (m_bVert) {
      const int dy = up ? -h : h;
      pts[0] = CPoint(mid.x - h, mid.y - dy / 2);
      pts[1] = CPoint(mid.x + h, mid.y - dy / 2);
      pts[2] = CPoint(mid.x, mid.y + dy / 2 + (up ? -1 : 1) * (h / 2));
    } else {
      const int dx = up ? -h : h;
      pts[0] = CPoint(mid.x - dx / 2, mid.y - h);
      pts[1] = CPoint(mid.x - dx / 2, mid.y + h);
      pts[2] = CPoint(mid.x + dx / 2 + (up ? -1 : 1) * (h / 2), mid.y);
    }
    CBrush brush(disabled ? c.edge : c.glyph);
    CPen pen(PS_SOLID, 1, disabled ? c.edge : c.glyph);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->Polygon(pts, 3);
    // The old objects go back first, since the pen and brush are deleted at the end of this pass
    // and must not be selected then.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
  }
  if (!disabled && thumbBottom > thumbTop) {
    CRect thumb = along(thumbTop, thumbBottom);
    // Narrowed by 2 on each side across the bar only; its length along the bar shows the scroll
    // position and stays exact.
    thumb.DeflateRect(m_bVert ? 2 : 0, m_bVert ? 0 : 2);
    pDC->FillSolidRect(&thumb, c.thumb);
  }
}

#include "OrderSummaryHeader.h"

#include "TradeColors.h"
#include "XTPColorManager.h"
#include "XTPDrawHelpers.h"
#include "XTPPaintManager.h"

namespace {
const int kBadgeColumn = 32;
const int kGap = 6;
}  // namespace

BEGIN_MESSAGE_MAP(COrderSummaryHeader, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

void COrderSummaryHeader::SetSummary(int nSide, LPCSTR lpszLine1, LPCSTR lpszLine2, LPCSTR lpszLine3,
                                     LPCSTR lpszLine4, BOOL bReset) {
  if (nSide != 'N' || bReset) m_nSide = nSide;
  const LPCSTR lines[4] = {lpszLine1, lpszLine2, lpszLine3, lpszLine4};
  for (int i = 0; i < 4; ++i) {
    if (lines[i] && *lines[i])
      m_lines[i] = lines[i];
    else if (bReset)
      m_lines[i].Empty();
  }
}

// Unlike SetSummary without reset, an empty or null text really clears the line. The window test
// allows a call before the control has been created.
void COrderSummaryHeader::SetLine4(LPCSTR lpszLine4) {
  m_lines[3] = lpszLine4 ? lpszLine4 : "";
  if (::IsWindow(m_hWnd)) InvalidateRect(NULL, TRUE);
}

void COrderSummaryHeader::DrawBadge(CDC* pDC, CRect rcColumn) {
  // Both colours are saved because FillSolidRect changes the background colour of the device
  // context.
  const COLORREF oldText = pDC->GetTextColor(), oldBack = pDC->GetBkColor();
  const bool buy = m_nSide == 'B', sell = m_nSide == 'S';
  // Any side other than 'B' or 'S' gets the neutral colours.
  const COLORREF frame = GetColor(buy ? 0 : sell ? 1 : 5);
  const COLORREF inner = GetColor(buy ? 2 : sell ? 3 : 6);
  pDC->SetTextColor(frame);
  // The font below is fetched through the paint manager, so a theme is set first if there is none
  // yet.
  if (!XTPPaintManager()) CXTPPaintManager::SetTheme(xtpThemeOfficeXP);
  CFont* regular = XTPPaintManager()->GetRegularFont();
  CFont* old = pDC->SelectObject(regular);
  LOGFONT lf{};
  if (regular) regular->GetLogFont(&lf);
  lf.lfHeight = -27;
  lf.lfWidth = -14;
  lf.lfWeight = FW_EXTRABOLD;
  CFont big;
  big.CreateFontIndirect(&lf);
  pDC->SelectObject(&big);
  const CSize glyph = pDC->GetTextExtent("國");
  CRect badge = rcColumn;
  // The badge is as wide as one big glyph plus 6: a glyph 28 wide gives a badge of 34, and the
  // frame of 2 on each side leaves 30 inside.
  badge.right = badge.left + glyph.cx + 6;
  m_rcBadge = badge;
  pDC->FillSolidRect(&badge, frame);
  badge.DeflateRect(2, 2);
  pDC->FillSolidRect(&badge, inner);
  CString side;
  side.LoadString(buy ? 37143 : sell ? 37144 : 37142);
  // Two double-byte characters: the first above the second.
  const CString top = side.Left(2), bottom = side.Mid(2, 2);
  CRect upper = badge, lower = badge;
  // With an odd height the lower half gets the extra pixel: 41 splits into 20 and 21.
  upper.bottom = badge.top + badge.Height() / 2;
  lower.top = upper.bottom;
  const int mode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(top, &upper, 0x8825);
  pDC->DrawText(bottom, &lower, 0x8825);
  pDC->SetBkMode(mode);
  // The big font has to be out of the device context before it is deleted.
  pDC->SelectObject(regular);
  big.DeleteObject();
  if (old) pDC->SelectObject(old);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}

void COrderSummaryHeader::OnPaint() {
  CPaintDC paint(this);
  CRect rc;
  GetClientRect(&rc);
  // Drawing goes to a memory bitmap that reaches the screen in one step, which avoids flicker.
  CXTMemDC dc(&paint, rc, XTPColorManager()->GetColor(15));
  CFont* font = GetFont();
  CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
  CRect column = rc;
  column.right = column.left + kBadgeColumn;
  DrawBadge(&dc, column);

  CRect area = rc;
  area.left += kBadgeColumn;
  const int mode = dc.SetBkMode(TRANSPARENT);
  for (CRect& r : m_rcLines) r.SetRectEmpty();
  int nextTop = area.top;
  for (int i = 0; i < 4; ++i) {
    const CString& text = m_lines[i];
    if (m_bSkipEmpty && text.IsEmpty()) continue;
    // An empty line that is not skipped is measured as a space: it keeps its height but has no
    // width.
    CSize extent = dc.GetTextExtent(text.IsEmpty() ? CString(" ") : text);
    if (text.IsEmpty()) extent.cx = 0;
    CRect r;
    if (i == 1) {
      // Line 2 shares the first row, right-aligned after line 1.
      const int left = m_rcLines[0].IsRectNull() ? area.left + kGap : m_rcLines[0].right + kGap;
      r.SetRect(left, area.top, area.right, area.top + extent.cy);
      dc.DrawText(text, &r, 0x26);
    } else {
      r.SetRect(area.left + kGap, nextTop, area.left + kGap + extent.cx, nextTop + extent.cy);
      dc.DrawText(text, &r, 0x24);
    }
    m_rcLines[i] = r;
    // Below line 2 only when line 1 was not drawn on that row.
    if (i != 1 || m_rcLines[0].IsRectNull()) nextTop = r.bottom + kGap;
  }
  dc.SetBkMode(mode);
  if (oldFont) dc.SelectObject(oldFont);
}

/*
 * Paints one line of quote items for the symbol of the parent strip. It keeps no quote data: key,
 * mode data and colours are fetched from the strip at each use, so a notice or reset only has to
 * invalidate. OnPaint calls DrawItems, which walks the items from left to right; DrawItem gets
 * text and number from GetItemText, picks the colours and returns the width used, which places the
 * next item. A width of 0 ends the line, except after the name.
 */
#include "MiniQuoteSearchWnd.h"

#include <zephStock.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "ExchAuthUtil.h"
#include "ExchangeAuth.h"
#include "TradeUtil.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "MiniTradeQuoteWnd.h"
#include "NumFormat.h"

IMPLEMENT_DYNCREATE(CMiniQuoteSearchWnd, CWnd)

BEGIN_MESSAGE_MAP(CMiniQuoteSearchWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_USER + 517, OnDataReset)
END_MESSAGE_MAP()

namespace {
constexpr UINT kTextFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;  // 0x8024
}  // namespace

BOOL CMiniQuoteSearchWnd::IsItemHidden(UINT nKind) const {
  for (INT_PTR i = 0; i < m_arrHidden.GetSize(); i++)
    if (m_arrHidden[i] == nKind) return TRUE;
  return FALSE;
}

CMiniTradeQuoteWnd* CMiniQuoteSearchWnd::GetStrip() const {
  // GetParent needs a window, and a parent of another class gives null. The getters below pass
  // that null on, so callers must test what they get.
  return m_hWnd ? dynamic_cast<CMiniTradeQuoteWnd*>(GetParent()) : nullptr;
}

CStockKey* CMiniQuoteSearchWnd::GetKey() const {
  CMiniTradeQuoteWnd* pStrip = GetStrip();
  return pStrip ? pStrip->GetStockKey() : nullptr;
}

CTickModeData* CMiniQuoteSearchWnd::GetModeData() {
  CMiniTradeQuoteWnd* pStrip = GetStrip();
  return pStrip ? pStrip->GetModeData() : nullptr;
}

IColorScheme* CMiniQuoteSearchWnd::GetScheme() const {
  CMiniTradeQuoteWnd* pStrip = GetStrip();
  return pStrip ? pStrip->GetColorScheme() : nullptr;
}

COLORREF CMiniQuoteSearchWnd::Color(int n) const {
  IColorScheme* p = GetScheme();
  return p ? p->GetColor(n) : RGB(0, 0, 0);
}

void CMiniQuoteSearchWnd::SetSymbolText(const CString&) {
  // No edit box is made here: the line only repaints for the new symbol.
  if (m_hWnd) Invalidate(FALSE);
}

void CMiniQuoteSearchWnd::OnDataNotify(int nKind, const void*, BOOL bMatched) {
  // Drops notices for other symbols, of kinds outside 1 to 6, or while the line is hidden.
  if (m_hWnd && IsWindowVisible() && bMatched && nKind >= 1 && nKind <= 6) Invalidate(FALSE);
}

// The text is for drawing and the returned number for choosing colours. The name has no number and
// returns kNoValue, as does a missing key, which also leaves the text empty.
int CMiniQuoteSearchWnd::GetItemText(UINT nKind, CString& strText) {
  strText.Empty();
  CStockKey* pKey = GetKey();
  if (!pKey) return kNoValue;
  switch (nKind) {
    case 2: {
      CString strID;
      pKey->GetID(strID);
      FormatNameWithSymbol(strText, strID, "", TRUE);
      if (strText.IsEmpty()) pKey->GetFieldString(1, strText);
      return kNoValue;
    }
    case 48: {
      const int v = pKey->GetFieldString(pKey->GetSymbolType() == 17 ? 49 : ItemField(pKey, 48), strText);
      // Here 0 counts as no value too, unlike items 78 and 79, where 0 keeps its own text.
      if (v == 0 || v == kNoValue) strText = "--";
      return v;
    }
    case 78:
    case 79: {
      const int v = pKey->GetFieldString(ItemField(pKey, static_cast<int>(nKind)), strText, nKind == 78 ? 1 : 0);
      if (v == kNoValue) strText = "--";
      return v;
    }
    case 52: {
      const int field = ItemField(pKey, 52);
      const int v = pKey->GetFieldString(field, strText);
      if (v == kNoValue) {
        strText = "--";
        return v;
      }
      // The volume with its unit, as the quote tables write it.
      CString strID;
      pKey->GetID(strID);
      FormatQuoteValue2(strID, pKey->GetSymbolType(), pKey->GetSubType(), &strText, v, field, pKey->GetField(13),
                        pKey->GetField(128), nullptr, FALSE);
      return v;
    }
    default:
      return kNoValue;
  }
}

void CMiniQuoteSearchWnd::SplitUnit(const CString& strText, CString& strNumber, CString& strUnit) {
  // Only what follows the last digit is the unit: 12.5K splits into 12.5 and K, while 300 has an
  // empty unit.
  int end = strText.GetLength();
  while (end > 0 && !(strText[end - 1] >= '0' && strText[end - 1] <= '9')) --end;
  if (end == 0) end = strText.GetLength();  // no number ("--"): all of it is the text
  strNumber = strText.Left(end);
  strUnit = strText.Mid(end);
}

int CMiniQuoteSearchWnd::ItemField(CStockKey* pKey, int nField) {
  // Listed stocks read the alternative field that GetAltPeriodField names; other symbols, or a
  // null key, keep the field as given.
  return pKey && IsListedStock(pKey) ? GetAltPeriodField(nField) : nField;
}

CMiniQuoteSearchWnd::StatusMark CMiniQuoteSearchWnd::PickStatusMark(int v, int nState, int n82, BOOL bListed, int nExch,
                                                                   int nState714) {
  // The exchange's day comes first while the symbol follows it.
  if (CExchAuthUtil::IsInTradingTime(nState)) {
    if (CExchAuthUtil::IsEOD(nExch, nState714)) return {'e', 546};
    if (CExchAuthUtil::IsDelay(nExch, nState714).first) return {'d', 545};
    if (CExchAuthUtil::IsTWClose(nExch, nState714)) return {'c', 547};
  }
  // These states win over the listed test below, so a listed stock in state 49 shows s, not the
  // star.
  if (nState == 49) return {'s', 27};
  if (nState == 50) return {'!', 470};
  // After this line a listed stock can only be in state 57, which ends at the # mark below.
  if (nState == 52 || (bListed && nState != 57)) return {'*', 474};
  if (nState != 53 && !(bListed && nState == 57)) {
    // Unlisted symbols in the remaining states compare the value with field 82: against 100, a
    // value of 105 gives ^, 95 gives v and 100 gives =. A field of 0 gives no mark.
    if (n82 == 0) return {0, 0};
    return n82 < v ? StatusMark{'^', 28} : n82 > v ? StatusMark{'v', 29} : StatusMark{'=', 27};
  }
  return {'#', 474};
}

int CMiniQuoteSearchWnd::DrawStatusMark(CDC* pDC, CStockKey* pKey, int v, int x) {
  if (!CTradeUtil::IsValidFieldValue(v, pKey->GetSymbolType(), pKey->GetSubType())) return 0;
  const StatusMark mark = PickStatusMark(v, pKey->GetField(5), pKey->GetField(82), IsListedStock(pKey),
                                         pKey->GetExchID(), pKey->GetField(714));
  if (!mark.cMark) return 0;
  const CSize s = pDC->GetTextExtent("s");
  const BOOL direction = mark.cMark == '^' || mark.cMark == 'v' || mark.cMark == '=';
  // The shapes are half as wide again as the letter s: with an s of 6 pixels they take 9, and the
  // method returns 11 with the gap.
  const int w = direction ? s.cx * 3 / 2 : s.cx;
  const int left = x + 2;
  if (left + w > m_rcText.right) return 0;  // only a mark that fits
  const COLORREF clr = Color(mark.nColour);
  const int cy = (m_rcText.top + m_rcText.bottom) / 2;
  if (!direction) {
    const COLORREF old = pDC->SetTextColor(clr);
    CRect r(left, m_rcText.top, left + w, m_rcText.bottom);
    const char text[2] = {mark.cMark, 0};
    pDC->DrawText(text, r, kTextFlags);
    pDC->SetTextColor(old);
  } else if (mark.cMark == '=') {
    pDC->FillSolidRect(left, cy, w, 1, clr);
  } else {
    // h is half the triangle's height: a text height of 14 gives 4, so it spans 8 pixels around
    // the middle. The minimum of 2 keeps it visible in tiny fonts.
    const int half = w / 2, h = std::max(2, static_cast<int>(s.cy) / 3);
    POINT pts[3];
    if (mark.cMark == '^')
      pts[0] = {left, cy + h}, pts[1] = {left + w, cy + h}, pts[2] = {left + half, cy - h};
    else
      pts[0] = {left, cy - h}, pts[1] = {left + w, cy - h}, pts[2] = {left + half, cy + h};
    CBrush brush(clr);
    CPen pen(PS_SOLID, 1, clr);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(pts, 3);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
  }
  return w + 2;
}

int CMiniQuoteSearchWnd::DrawItem(CDC* pDC, UINT nKind, int x) {
  CStockKey* pKey = GetKey();
  CTickModeData* pData = GetModeData();
  if (!pKey || !pData) return 0;
  // Font 0 is for the name and the volume's unit, font 1 for the numbers.
  CFontRef* pFont = pData->GetFont(nKind == 2 ? 0 : 1);
  CDCFontGuard guard(pDC, pFont ? pFont->GetFont() : nullptr);
  const COLORREF oldBack = pDC->SetBkColor(Color(20));
  const COLORREF oldText = pDC->SetTextColor(Color(91));
  CString text;
  const int v = GetItemText(nKind, text);
  CString ref;
  // Field 6 is the reference for the colour of item 48: above it 28, below it 29, and 27 when
  // equal or when the reference is not positive.
  const int r = pKey->GetFieldString(6, ref);
  int nColour = 27;
  BOOL bBox = FALSE;
  int nBox = 20;
  int nMark = 0;  // 1 up, -1 down
  switch (nKind) {
    case 2:
      nColour = 91;
      break;
    case 48: {
      CString t;
      if (v == kNoValue || v == 0) {
        nColour = 27;
      } else if (v == pKey->GetFieldString(10, t)) {
        nColour = 347, nBox = 31, bBox = TRUE;
      } else if (v == pKey->GetFieldString(11, t)) {
        nColour = 348, nBox = 33, bBox = TRUE;
      } else {
        nColour = r > 0 && v > r ? 28 : r > 0 && v < r ? 29 : 27;
      }
      break;
    }
    case 78:
      if (v != kNoValue && v != 0) {
        nColour = v < 0 ? 29 : 28;
        nMark = v < 0 ? -1 : 1;
      }
      break;
    case 79:
      nColour = v == kNoValue || v == 0 ? 27 : v < 0 ? 29 : 28;
      break;
    default:
      break;
  }
  CRect rcArea = m_rcText;
  rcArea.left = x;
  if (text.IsEmpty() || rcArea.Width() <= 0) {
    pDC->SetBkColor(oldBack);
    pDC->SetTextColor(oldText);
    return 0;
  }
  int width = 0;
  if (nMark) {
    // A font size of 12 gives a triangle 14 wide reaching 3 pixels above and below the middle;
    // with the gap the text starts 16 further right.
    const int side = pData->GetFontSize() + 2;
    if (side > rcArea.Width()) return 0;
    const int cy = (rcArea.top + rcArea.bottom) / 2;
    const int half = side / 2;
    POINT pts[3];
    if (nMark > 0) {
      pts[0] = {x, cy + half / 2}, pts[1] = {x + side, cy + half / 2}, pts[2] = {x + half, cy - half / 2};
    } else {
      pts[0] = {x, cy - half / 2}, pts[1] = {x + side, cy - half / 2}, pts[2] = {x + half, cy + half / 2};
    }
    CBrush brush(Color(nColour));
    CPen pen(PS_SOLID, 1, Color(nColour));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(pts, 3);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    width += side + 2;
    rcArea.left += side + 2;
  }
  // The volume's unit follows its number in the other font.
  CString unit;
  CSize unitSize(0, 0);
  if (nKind == 52) {
    CString number;
    SplitUnit(text, number, unit);
    text = number;
    if (!unit.IsEmpty()) {
      CFontRef* pOther = pData->GetFont(0);
      // The unit must be measured in the font it is drawn with; the number's font comes back
      // before the number is measured.
      guard.SelectFont(pOther ? pOther->GetFont() : nullptr);
      unitSize = pDC->GetTextExtent(unit);
      guard.SelectFont(pFont ? pFont->GetFont() : nullptr);
    }
  }
  const CSize size = pDC->GetTextExtent(text);
  // A name too wide is drawn with an ellipsis, but a number is left out, since a cut one could be
  // misread.
  if (size.cx + unitSize.cx > rcArea.Width() && nKind != 2) {
    pDC->SetBkColor(oldBack);
    pDC->SetTextColor(oldText);
    return 0;  // what does not fit ends the line
  }
  pDC->SetTextColor(Color(nColour));
  if (bBox) {
    CRect rcBox(rcArea.left, rcArea.top, rcArea.left + size.cx, rcArea.bottom);
    rcBox.top = (rcArea.top + rcArea.bottom - size.cy) / 2;
    rcBox.bottom = rcBox.top + size.cy;
    pDC->FillSolidRect(rcBox, Color(nBox));
  }
  pDC->DrawText(text, rcArea, kTextFlags);
  if (!unit.IsEmpty()) {
    CFontRef* pOther = pData->GetFont(0);
    guard.SelectFont(pOther ? pOther->GetFont() : nullptr);
    CRect rcUnit = rcArea;
    rcUnit.left += size.cx;
    pDC->DrawText(unit, rcUnit, kTextFlags);
    guard.SelectFont(pFont ? pFont->GetFont() : nullptr);
    width += unitSize.cx;
  }
  // The minimum matters for a shortened name, which uses only the space left. A number 40 wide
  // with a unit of 10 takes 58, including 8 of space.
  width += std::min(static_cast<int>(size.cx), rcArea.Width()) + 8;
  // The mark goes 2 pixels after the text and adds its own width and gap, so the 8 pixels before
  // the next item remain.
  if (nKind == 48) width += DrawStatusMark(pDC, pKey, v, rcArea.left + std::min(static_cast<int>(size.cx), rcArea.Width()));
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  return width;
}

int CMiniQuoteSearchWnd::DrawItems(CDC* pDC, int x) {
  const int start = x;
  for (UINT nKind : kItems) {
    if (IsItemHidden(nKind)) continue;
    const int w = DrawItem(pDC, nKind, x);
    // Once an item fails to fit, later ones are not tried, so no narrow item slips into the place
    // of a wider one. An empty name does not end the line.
    if (w <= 0 && nKind != 2) break;
    x += w;
  }
  return x - start;
}

void CMiniQuoteSearchWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // An empty size keeps the previous text rectangle, which all drawing relies on.
  if (!cx || !cy) return;
  GetClientRect(&m_rcText);
  m_rcText.DeflateRect(2, 2);
}

void CMiniQuoteSearchWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CDC* pMem = GetStrip() ? CMiniTradeQuoteWnd::GetOffscreenDC(client.Width(), client.Height(), FALSE) : nullptr;
  CDC* pTo = pMem ? pMem : &dc;
  if (!GetScheme()) return;
  pTo->SetBkMode(TRANSPARENT);
  CTickModeData* pData = GetModeData();
  // Layouts other than 1 get the gradient colours 435 and 436, the same pair the chart strip
  // paints behind this line.
  if (pData && pData->GetCurrentLayout() != 1)
    GradientFillRect(pTo, client, Color(435), Color(436), GRADIENT_FILL_RECT_H);
  else
    pTo->FillSolidRect(client, Color(20));
  // Both fonts must exist, because one item can switch between them.
  if (pData && pData->GetFont(0) && pData->GetFont(1)) DrawItems(pTo, m_rcText.left + 1);
  if (pMem) dc.BitBlt(0, 0, client.Width(), client.Height(), pMem, 0, 0, SRCCOPY);
}

LRESULT CMiniQuoteSearchWnd::OnDataReset(WPARAM, LPARAM) {
  Invalidate(FALSE);
  // UpdateWindow paints before the message returns, instead of waiting for the queue to run empty.
  UpdateWindow();
  return 1;
}

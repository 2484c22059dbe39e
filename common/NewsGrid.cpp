/*
 * Runs news headlines through the marquee as items made of a time part and a title part. The base
 * asks NextItem for each new item, which takes its headline from the source function if one is set
 * and otherwise from the grid's own list, in rotation. Releasing the mouse on an item passes its
 * headline, with links built from its symbols, to one notice function shared by all grids.
 */
#include "NewsGrid.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "StrUtil.h"

namespace {

CNewsGrid::NoticeFunction& Notice() {
  // A local static is built on first use, so the function can be set before any grid exists.
  static CNewsGrid::NoticeFunction fn;
  return fn;
}

// Names go into the notice's markup as text, never as markup.
CString HtmlEscape(const CString& text) {
  CString out;
  // One pass over the source text, so the ampersand of an entity just added is not escaped again.
  for (int i = 0; i < text.GetLength(); i++) {
    char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- the item

CNewsMarqueeItem::CNewsMarqueeItem() : m_parts(kParts) {
  m_strText.Empty();
  m_parts[kTime].nFont = 0;
  m_parts[kTitle].nFont = 0;
}

void CNewsMarqueeItem::SetHeadline(const CNewsHeadline& headline) {
  m_headline = headline;
  CString time = "--:--";
  // The first four characters fill the places around the colon: index 2 goes to place 3. "093015"
  // gives "09:30", and a short "9" gives "9-:--".
  for (int i = 0; i < 4 && i < headline.strTime.GetLength(); i++) time.SetAt(i < 2 ? i : i + 1, headline.strTime[i]);
  m_parts[kTime].strText = time;
  m_parts[kTitle].strText = headline.strTitle;
  m_parts[kTitle].strText.TrimRight();
  m_strText = m_parts[kTitle].strText;
  // The old part rectangles no longer fit the new text; until Measure runs, GetWidth answers with
  // an estimate.
  m_bMeasured = FALSE;
}

void CNewsMarqueeItem::Measure(CDC* pDC, HFONT hMain, HFONT hSecond) {
  m_nHeight = LayoutMarqueeParts(pDC, m_parts, 20, 10, hMain, hSecond);  // 10 before the title
  m_rect.SetRect(m_parts[kTime].rect.left, 0, m_parts[kTitle].rect.right, m_nHeight);
  m_bMeasured = TRUE;
}

// The estimate is 20 times the last known height but at least 20, so an item never measured
// (height 0) still has a width.
int CNewsMarqueeItem::GetWidth() { return m_bMeasured ? m_parts[kTitle].rect.right : std::max(20 * m_nHeight, 20); }

// No part is the main one: time and title both answer 2.
int CNewsMarqueeItem::HitTest(int x, int y) {
  CPoint pt(x, y);
  return m_parts[kTime].rect.PtInRect(pt) || m_parts[kTitle].rect.PtInRect(pt) ? 2 : 0;
}

void CNewsMarqueeItem::Draw(CDC* pDC, CColorScheme* pScheme, const CRect& rcClip, int x, int y, int nHover,
                            CFont* pMain, CFont*) {
  COLORREF text = MarqueeColor(pScheme, 21);
  for (const MarqueePart& part : m_parts)
    if (MarqueePartMeets(part, x, y, rcClip)) DrawMarqueePart(pDC, part, x, y, pMain, text);
  // The underline is one pixel high, just below the measured height, and runs unbroken from the
  // time to the end of the title.
  if (nHover == 1 || nHover == 2) {
    int left = m_parts[kTime].rect.left, right = m_parts[kTitle].rect.right;
    pDC->FillSolidRect(left + x, m_nHeight + y, right - left, 1, text);
  }
}

int CNewsMarqueeItem::GetTooltipText(NMHDR* pNMHDR, LRESULT* pResult) {
  SetTooltip(pNMHDR, pResult, pNMHDR->idFrom == 2 ? m_parts[kTitle].strText : CStrUtil::LoadResourceString(48208));
  return 1;
}

void CNewsMarqueeItem::Assign(const CMarqueeItem& other) {
  // Another kind of item gives only its base part; the headline and measurements here then stay as
  // they were.
  CMarqueeItem::Assign(other);
  if (auto* p = dynamic_cast<const CNewsMarqueeItem*>(&other)) {
    m_headline = p->m_headline;
    m_parts = p->m_parts;
    m_nHeight = p->m_nHeight;
    m_bMeasured = p->m_bMeasured;
  }
}

// ---------------------------------------------------------------- the marquee

IMPLEMENT_DYNAMIC(CNewsGrid, CListWndBase)

BEGIN_MESSAGE_MAP(CNewsGrid, CListWndBase)
  ON_WM_LBUTTONUP()
  ON_WM_SIZE()
END_MESSAGE_MAP()

void CNewsGrid::SetNoticeFunction(NoticeFunction fn) { Notice() = std::move(fn); }

BOOL CNewsGrid::PreCreateWindow(CREATESTRUCT& cs) {
  cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  return CListWndBase::PreCreateWindow(cs);
}

void CNewsGrid::SetHeadlines(const std::vector<CNewsHeadline>& headlines) {
  m_headlines.clear();
  m_nNext = 0;
  AddHeadlines(headlines);
}

void CNewsGrid::AddHeadlines(const std::vector<CNewsHeadline>& headlines) {
  m_headlines.insert(m_headlines.end(), headlines.begin(), headlines.end());
}

void CNewsGrid::ClearHeadlines() {
  m_headlines.clear();
  m_nNext = 0;
  Reset();
}

void CNewsGrid::SetSpeedSetting(int nSetting) {
  int index = CMarqueeData::SpeedIndexOfSetting(nSetting);
  // A setting without a speed index (negative) leaves the current speed.
  if (index >= 0) m_data.SetSpeed(index);
}

void CNewsGrid::Remeasure() {
  for (int i = 0; i < m_nListCount; i++) MeasureList(i);
  if (GetSafeHwnd()) Invalidate();
}

CString CNewsGrid::BuildRelatedText(const CString& strSymbols) {
  CString links;
  int start = 0;
  // The last piece ends at the text's length, which moves start past it and ends the loop. "A,,B"
  // yields "A", an empty piece that is skipped, and "B" (start 3, end 4, next start 5).
  while (start <= strSymbols.GetLength()) {
    int comma = strSymbols.Find(',', start);
    if (comma < 0) comma = strSymbols.GetLength();
    CString symbol = strSymbols.Mid(start, comma - start);
    symbol.Trim();
    start = comma + 1;
    CString name;
    if (symbol.IsEmpty() || !GetDrawHelperHooks().fnLookupName(2, symbol, "", name)) continue;
    CString shown, link;
    shown.Format("%s %s", LPCSTR(name), LPCSTR(symbol));
    link.Format("<a href=LumoEvent>%s</a> ", LPCSTR(HtmlEscape(shown)));
    links += link;
  }
  // Without a known symbol the result stays empty, with no heading standing alone.
  if (links.IsEmpty()) return links;
  CString heading;
  heading.LoadString(IDS_MARQUEE_RELATED_SYMBOLS);
  return heading + links;
}

CMarqueeItem* CNewsGrid::NextItem() {
  // A source replaces the list entirely: when it has nothing to give, no item is made, even if the
  // list holds headlines.
  if (m_source) {
    CNewsHeadline h;
    if (!m_source(h)) return nullptr;
    auto* p = new (std::nothrow) CNewsMarqueeItem;
    if (p) p->SetHeadline(h);
    return p;
  }
  if (m_headlines.empty()) return nullptr;
  auto* p = new (std::nothrow) CNewsMarqueeItem;
  if (!p) return nullptr;
  // The wrap waits until an item is asked for, so headlines added after the last one ran come
  // first: with three shown and two added, index 3 is next, not 0.
  if (m_nNext >= m_headlines.size()) m_nNext = 0;
  p->SetHeadline(m_headlines[m_nNext++]);
  return p;
}

BOOL CNewsGrid::CreateItems(CMarqueeItemArray& list, int nCount) {
  DeleteItems(list);
  return CreateMarqueeItemsOf<CNewsMarqueeItem>(list, nCount);
}

void CNewsGrid::OnLButtonUp(UINT nFlags, CPoint point) {
  int code = HitTest(point.x, point.y);
  if (auto* p = dynamic_cast<CNewsMarqueeItem*>(ItemOfCode(code))) {
    if (Notice()) Notice()(p->GetHeadline(), BuildRelatedText(p->GetHeadline().strSymbols));
  }
  // The base handler gets every release, whether or not it hit a headline.
  CListWndBase::OnLButtonUp(nFlags, point);
}

void CNewsGrid::OnSize(UINT nType, int cx, int cy) {
  CListWndBase::OnSize(nType, cx, cy);
  Remeasure();
}

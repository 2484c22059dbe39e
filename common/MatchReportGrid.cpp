/*
 * Turns queued executions into the items of a moving strip, draws them and tells what lies under
 * the mouse. NextItem takes an execution from the queue and hands it to a new item through
 * SetRecord. Measure then gives each part its rectangle, which drawing, hit testing and the width
 * rely on. The rectangles are relative to the item; Draw shifts them by x and y onto the strip.
 */
#include "MatchReportGrid.h"

#include <algorithm>

#include "ColorScheme.h"

// ---------------------------------------------------------------- the item

CMatchReportMarqueeItem::CMatchReportMarqueeItem() : m_parts(kParts) {
  m_strText.Empty();
  // Font 0 selects the main font in Draw, any other number the second one.
  m_parts[kName].nFont = 0;
  m_parts[kNote].nFont = 0;
}

void CMatchReportMarqueeItem::SetRecord(const CMatchReportRec& record) {
  m_record = record;
  m_parts[kTime].strText = record.m_strTime;
  m_parts[kAccount].strText = record.m_strAccount;
  m_parts[kName].strText = record.m_strSymbolName;
  m_parts[kSide].strText = record.m_strSide;
  m_parts[kMarket].strText = record.m_strMarket;
  // The " *" leads over to the quantity part that follows, so it is left out when there is no
  // quantity: "512.5" and "3" read as "512.5 *" and "3".
  m_parts[kPrice].strText = record.m_strPrice + (record.m_strQuantity.IsEmpty() ? "" : " *");
  m_parts[kQuantity].strText = record.m_strQuantity;
  m_parts[kNote].strText = record.m_strNote;
  m_strText = record.m_strSymbolName;
  // The new texts may have other widths, so the old rectangles no longer count and GetWidth
  // estimates until the next Measure.
  m_bMeasured = FALSE;
}

void CMatchReportMarqueeItem::Measure(CDC* pDC, HFONT hMain, HFONT hSecond) {
  m_nHeight = LayoutMarqueeParts(pDC, m_parts, 50, 5, hMain, hSecond);
  m_rect.SetRect(m_parts[kTime].rect.left, 0, m_parts[kNote].rect.right, m_nHeight);
  m_bMeasured = TRUE;
}

// The note is the last part, so its right edge is the item's width. Before measuring, the estimate
// is 20 times the last known height and at least 20, so it is never 0: height 18 gives 360, height
// 0 gives 20.
int CMatchReportMarqueeItem::GetWidth() { return m_bMeasured ? m_parts[kNote].rect.right : std::max(20 * m_nHeight, 20); }

int CMatchReportMarqueeItem::HitTest(int x, int y) {
  CPoint pt(x, y);
  // The name is tested before the loop because the loop covers it too and would answer 2 for it.
  // The result is 1 for the name, 2 for another part and 0 for none.
  if (m_parts[kName].rect.PtInRect(pt)) return 1;
  for (int i = 0; i < kParts; i++)
    if (m_parts[i].rect.PtInRect(pt)) return 2;
  return 0;
}

CRect CMatchReportMarqueeItem::GetPartRect(int nKind) { return nKind == 1 ? m_parts[kName].rect : CRect(0, 0, 0, 0); }

int CMatchReportMarqueeItem::PriceFillNumber() const {
  // A price of 0 gets no fill, even if a reference price is 0 as well. When both references equal
  // the price, the first one decides and the answer is 28.
  if (m_record.m_nPrice == 0) return 0;
  if (m_record.m_nPrice == m_record.m_nReference1) return 28;
  if (m_record.m_nPrice == m_record.m_nReference2) return 29;
  return 0;
}

int CMatchReportMarqueeItem::PartColorNumber(int nPart) const {
  // Maps each part, in enum order, to the field number the colour function expects. The note's 0
  // is not used, as that part returns first. A new part needs an entry here.
  static const int kField[kParts] = {1, 3, 5, 6, 4, 7, 8, 0};
  if (nPart == kNote) return 21;
  if (nPart == kPrice && PriceFillNumber()) return 347;
  return GetMatchReportFieldColorNumber(kField[nPart], m_record.m_nSide);
}

void CMatchReportMarqueeItem::Draw(CDC* pDC, CColorScheme* pScheme, const CRect& rcClip, int x, int y, int nHover,
                                   CFont* pMain, CFont* pSecond) {
  for (int i = 0; i < kParts; i++) {
    const MarqueePart& part = m_parts[i];
    // Parts outside the clip rectangle are skipped, which keeps repainting a moving strip cheap.
    if (!MarqueePartMeets(part, x, y, rcClip)) continue;
    COLORREF back = CLR_INVALID;
    if (i == kPrice && PriceFillNumber()) back = MarqueeColor(pScheme, PriceFillNumber());
    DrawMarqueePart(pDC, part, x, y, part.nFont == 0 ? pMain : pSecond, MarqueeColor(pScheme, PartColorNumber(i)),
                    back);
  }
  // Under the mouse the name gets a line one pixel high just below its rectangle.
  if (nHover == 1) {
    const CRect& rc = m_parts[kName].rect;
    pDC->FillSolidRect(rc.left + x, rc.bottom + y, rc.Width(), 1, MarqueeColor(pScheme, 21));
  }
}

int CMatchReportMarqueeItem::GetTooltipText(NMHDR* pNMHDR, LRESULT* pResult) {
  SetTooltip(pNMHDR, pResult, pNMHDR->idFrom == 1 ? m_record.m_strSymbolID : CString("No ToolTip"));
  return 1;
}

void CMatchReportMarqueeItem::Assign(const CMarqueeItem& other) {
  CMarqueeItem::Assign(other);
  // The record, the rectangles and the measured flag are copied together, so the copy needs no new
  // Measure. From another kind of item only the base part is taken.
  if (auto* p = dynamic_cast<const CMatchReportMarqueeItem*>(&other)) {
    m_record = p->m_record;
    m_parts = p->m_parts;
    m_nHeight = p->m_nHeight;
    m_bMeasured = p->m_bMeasured;
  }
}

void CMatchReportMarqueeItem::OnContextMenu(CWnd* pWnd, int x, int y) {
  if (IMarqueePane* pPane = MarqueePaneOf(pWnd)) pPane->OnMarqueeContextMenu(x, y);
}

// ---------------------------------------------------------------- the marquee

IMPLEMENT_DYNAMIC(CMatchReportGrid, CListWndBase)

BEGIN_MESSAGE_MAP(CMatchReportGrid, CListWndBase)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CMatchReportGrid::PreCreateWindow(CREATESTRUCT& cs) {
  cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  return CListWndBase::PreCreateWindow(cs);
}

void CMatchReportGrid::ClearReports() {
  m_queue.ClearHistory();
  m_queue.ClearQueue();
  Reset();
  if (GetSafeHwnd()) Invalidate();
}

void CMatchReportGrid::SetSpeedSetting(int nSetting) {
  int index = CMarqueeData::SpeedIndexOfSetting(nSetting);
  // A setting without a speed index answers a negative number and leaves the current speed.
  if (index >= 0) m_data.SetSpeed(index);
}

void CMatchReportGrid::Remeasure() {
  for (int i = 0; i < m_nListCount; i++) MeasureList(i);
  if (GetSafeHwnd()) Invalidate();
}

BOOL CMatchReportGrid::CreateItems(CMarqueeItemArray& list, int nCount) {
  DeleteItems(list);
  return CreateMarqueeItemsOf<CMatchReportMarqueeItem>(list, nCount);
}

BOOL CMatchReportGrid::LoadItems(CMarqueeItemArray& list) {
  AppendItems(list);
  return TRUE;
}

CMarqueeItem* CMatchReportGrid::NextItem() {
  // A failed allocation answers null instead of throwing. Otherwise the caller receives the new
  // item.
  auto* p = new (std::nothrow) CMatchReportMarqueeItem;
  if (!p) return nullptr;
  // With no execution the placeholder keeps the strip going.
  CMatchReportItem item;
  m_queue.PopNext(&item);
  p->SetRecord(CMatchReportRec::FromItem(item));
  return p;
}

// No item answers a press here: it always drags the strip.
void CMatchReportGrid::OnLButtonDown(UINT, CPoint point) {
  m_nPressed = 0;
  m_bDragging = TRUE;
  m_ptAnchor = point;
  // With the mouse captured, the drag goes on when the pointer leaves the window.
  SetCapture();
}

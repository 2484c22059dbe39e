/*
 * Turns the source's current signal into marquee items and handles the mouse on them. NextItem
 * takes the current record, or makes a placeholder, and SetRecord copies its texts into the item's
 * parts. Measure then lays the parts out, and Draw and HitTest work on the rectangles it left. The
 * record is shared between the source and the items, while the parts belong to each item. A press
 * on the symbol name goes to the pane as a symbol link; other presses go to the base class.
 */
#include "SignalGrid.h"

#include <algorithm>
#include <cstdlib>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "KorrProxy.h"
#include "ModeData.h"
#include "QuoteColor.h"
#include "StrUtil.h"

namespace {

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// The change of P against R in the prices' two decimals, signed.
CString ChangeText(int nPrice, int nReference) {
  // The sign is written apart from the number because the whole part can be 0: 9950 against 10000
  // gives -50, which must read -0.50.
  int d = nPrice - nReference;
  CString s;
  s.Format("%s%d.%02d", d > 0 ? "+" : d < 0 ? "-" : "", std::abs(d) / 100, std::abs(d) % 100);
  return s;
}

}  // namespace

// ---------------------------------------------------------------- the item

CSignalMarqueeItem::CSignalMarqueeItem() : m_parts(kParts) {
  m_strText.Empty();
  m_parts[kName].nFont = 0;
  m_parts[kRemark].nFont = 0;
}

void CSignalMarqueeItem::SetRecord(std::shared_ptr<CSignalItem> record, const CString& strRemark) {
  m_record = std::move(record);
  m_strRemark = strRemark;
  FillTexts();
}

void CSignalMarqueeItem::FillTexts() {
  if (!m_record) return;
  // This is the shared record, not a copy: a name or change text filled in here stays on it, and
  // later items of the same record use it as it is.
  CSignalItem& r = *m_record;
  if (r.m_strSymbolName.IsEmpty() && !r.m_strSymbolID.IsEmpty()) {
    CString name;
    if (GetDrawHelperHooks().fnLookupName(2, r.m_strSymbolID, "", name)) r.m_strSymbolName = name;
  }
  if (r.m_strChangeText.IsEmpty() && !r.m_strSymbolID.IsEmpty() && r.m_nPrice && r.m_nReference)
    r.m_strChangeText = ChangeText(r.m_nPrice, r.m_nReference);
  m_parts[kTime].strText = r.m_strTime;
  m_parts[kName].strText = r.m_strSymbolName;
  m_parts[kSignal].strText = r.m_strSignalText;
  m_parts[kChange].strText = r.m_strChangeText;
  m_parts[kRemark].strText = m_strRemark;
  m_strText = r.m_strSymbolName;
  // New texts make the old rectangles wrong until Measure runs again.
  m_bMeasured = FALSE;
}

void CSignalMarqueeItem::Measure(CDC* pDC, HFONT hMain, HFONT hSecond) {
  m_parts[kChange].nLead = MarqueeMarkSide(pDC, hSecond) + 5;  // a square for the direction mark, then 5 pixels
  m_nHeight = LayoutMarqueeParts(pDC, m_parts, 50, 5, hMain, hSecond);
  m_rect.SetRect(m_parts[kTime].rect.left, 0, m_parts[kRemark].rect.right, m_nHeight);
  m_bMeasured = TRUE;
}

// Before the first layout the width is an estimate of 20 times the height, and 20 while the height
// is still 0.
int CSignalMarqueeItem::GetWidth() { return m_bMeasured ? m_parts[kRemark].rect.right : std::max(20 * m_nHeight, 20); }

// Takes a point in the item's own coordinates, the ones before Draw adds x and y. Answers 1 for
// the symbol name, 2 for another part and 0 for the gaps between them.
int CSignalMarqueeItem::HitTest(int x, int y) {
  CPoint pt(x, y);
  if (m_parts[kName].rect.PtInRect(pt)) return 1;
  for (int i = 0; i < kParts; i++)
    if (i != kName && m_parts[i].rect.PtInRect(pt)) return 2;
  return 0;
}

CRect CSignalMarqueeItem::GetPartRect(int nKind) { return nKind == 1 ? m_parts[kName].rect : CRect(0, 0, 0, 0); }

void CSignalMarqueeItem::SignalColors(CColorScheme* pScheme, COLORREF& clrText, COLORREF& clrBack) const {
  clrBack = CLR_INVALID;
  const int p = m_record ? m_record->m_nPrice : 0, r = m_record ? m_record->m_nReference : 0;
  // The limits are tested before the reference: with a reference of 10000 and an upper limit of
  // 11000, a price of 11000 takes the limit colours and not the plain rise. The test for a
  // positive price keeps a missing price from matching a limit of 0, and also keeps a null record
  // from being read.
  if (p > 0 && p == m_record->m_nUpLimit) {
    clrText = MarqueeColor(pScheme, 347), clrBack = MarqueeColor(pScheme, 31);
  } else if (p >= 1 && p == m_record->m_nDownLimit) {
    clrText = MarqueeColor(pScheme, 348), clrBack = MarqueeColor(pScheme, 33);
  } else if (p && r && p < r) {
    clrText = MarqueeColor(pScheme, 29);
  } else if (p > r) {
    clrText = MarqueeColor(pScheme, 28);
  } else {
    clrText = MarqueeColor(pScheme, 27);
  }
}

int CSignalMarqueeItem::ChangeColorNumber() const {
  const int p = m_record ? m_record->m_nPrice : 0, r = m_record ? m_record->m_nReference : 0;
  return r < p ? 28 : p < r ? 29 : 27;
}

void CSignalMarqueeItem::Draw(CDC* pDC, CColorScheme* pScheme, const CRect& rcClip, int x, int y, int nHover,
                              CFont* pMain, CFont* pSecond) {
  if (!m_record) return;
  COLORREF text = MarqueeColor(pScheme, 21);
  if (MarqueePartMeets(m_parts[kTime], x, y, rcClip)) DrawMarqueePart(pDC, m_parts[kTime], x, y, pSecond, text);
  const MarqueePart& name = m_parts[kName];
  if (MarqueePartMeets(name, x, y, rcClip)) {
    DrawMarqueePart(pDC, name, x, y, pMain, GetSymbolNameColor(m_record->m_strSymbolID, pScheme));
    if (nHover == 1) pDC->FillSolidRect(name.rect.left + x, name.rect.bottom + y, name.rect.Width(), 1, text);
  }
  if (MarqueePartMeets(m_parts[kSignal], x, y, rcClip)) {
    COLORREF clr, back;
    SignalColors(pScheme, clr, back);
    DrawMarqueePart(pDC, m_parts[kSignal], x, y, pSecond, clr, back);
  }
  const MarqueePart& change = m_parts[kChange];
  if (MarqueePartMeets(change, x, y, rcClip)) {
    int number = ChangeColorNumber();
    COLORREF clr = MarqueeColor(pScheme, number);
    if (number != 27) {
      // The mark goes at the left edge of the part, in the lead that Measure set before the text.
      int side = change.rect.Height();
      CRect square(change.rect.left + x, y, change.rect.left + x + side, y + side);
      DrawTriangleMark(pDC, square, clr, number == 28);
    }
    DrawMarqueePart(pDC, change, x, y, pSecond, clr);
  }
  if (MarqueePartMeets(m_parts[kRemark], x, y, rcClip)) {
    COLORREF clr = m_record->m_strSymbolID.IsEmpty() ? text : m_record->m_clrText;
    DrawMarqueePart(pDC, m_parts[kRemark], x, y, pMain, clr);
  }
}

int CSignalMarqueeItem::GetTooltipText(NMHDR* pNMHDR, LRESULT* pResult) {
  CString text = CStrUtil::LoadResourceString(48208);
  if (pNMHDR->idFrom == 1 && m_record) text = m_record->m_strSymbolID + " " + m_record->m_strSymbolName;
  SetTooltip(pNMHDR, pResult, text);
  return 1;
}

void CSignalMarqueeItem::Assign(const CMarqueeItem& other) {
  CMarqueeItem::Assign(other);
  // An item of another class leaves the signal members as they are. The record is shared, not
  // cloned, and the measured flag travels with the rectangles it vouches for.
  if (auto* p = dynamic_cast<const CSignalMarqueeItem*>(&other)) {
    m_record = p->m_record;
    m_strRemark = p->m_strRemark;
    m_parts = p->m_parts;
    m_nHeight = p->m_nHeight;
    m_bMeasured = p->m_bMeasured;
  }
}

void CSignalMarqueeItem::OnContextMenu(CWnd* pWnd, int x, int y) {
  if (IMarqueePane* pPane = MarqueePaneOf(pWnd))
    if (m_record) pPane->OnMarqueeSymbolMenu(m_record->m_strSymbolID, -1, x, y);
}

// ---------------------------------------------------------------- the marquee

IMPLEMENT_DYNAMIC(CSignalGrid, CListWndBase)

BEGIN_MESSAGE_MAP(CSignalGrid, CListWndBase)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL CSignalGrid::PreCreateWindow(CREATESTRUCT& cs) {
  // Without CS_DBLCLKS Windows sends no double-click messages and OnLButtonDblClk would not run.
  cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  return CListWndBase::PreCreateWindow(cs);
}

void CSignalGrid::ResetSignals() {
  Reset();
  if (GetSafeHwnd()) Invalidate();
}

void CSignalGrid::SetSpeedSetting(int nSetting) {
  int index = CMarqueeData::SpeedIndexOfSetting(nSetting);
  // A setting that has no speed index leaves the current speed.
  if (index >= 0) m_data.SetSpeed(index);
}

void CSignalGrid::Remeasure() {
  for (int i = 0; i < m_nListCount; i++) MeasureList(i);
  if (GetSafeHwnd()) Invalidate();
}

// Makes a new item for the caller from the signal that is current now, so the same signal comes
// round again until the source gets another. Having no signal still gives an item; null means that
// the allocation failed.
CMarqueeItem* CSignalGrid::NextItem() {
  std::shared_ptr<CSignalItem> record;
  if (m_pManager) m_pManager->GetCurrentSignal(record);
  auto* p = new (std::nothrow) CSignalMarqueeItem;
  if (!p) return nullptr;
  if (record) {
    // This has to come before SetRecord, which copies the record's fields into the parts: what an
    // override of the source adds later would not be shown.
    if (m_pManager) m_pManager->UpdateSignalRecord(record, record->m_strSymbolID);
    p->SetRecord(record, "");
  } else {
    // No signal yet: a placeholder record of this item's own.
    auto holder = std::make_shared<CSignalItem>();
    if (KorrIsLogin()) {
      holder->m_strTime = MarqueeNowText();
      holder->m_strSignalText = LoadText(IDS_MARQUEE_NO_SIGNAL);
    } else {
      holder->m_strSignalText = LoadText(47247);
    }
    holder->m_clrText = MarqueeColor(GetColorScheme(), 21);
    p->SetRecord(holder, "");
  }
  return p;
}

BOOL CSignalGrid::CreateItems(CMarqueeItemArray& list, int nCount) {
  DeleteItems(list);
  return CreateMarqueeItemsOf<CSignalMarqueeItem>(list, nCount);
}

BOOL CSignalGrid::ClickSymbol(CPoint point, int nClick) {
  int code = HitTest(point.x, point.y);
  // The last digit of the code is the item's hit kind and 1 is the symbol name, so 31 passes and
  // 32 does not.
  if (code % 10 != 1) return FALSE;
  auto* p = dynamic_cast<CSignalMarqueeItem*>(ItemOfCode(code));
  IMarqueePane* pPane = MarqueePaneOf(this);
  if (!p || !p->GetRecord() || !pPane) return FALSE;
  pPane->SendSymbolLink(p->GetRecord()->m_strSymbolID, nClick, 1, "");
  return TRUE;
}

void CSignalGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!ClickSymbol(point, 0)) CListWndBase::OnLButtonDown(nFlags, point);
}

// A double click off the symbol acts as a press, as the strip answers a press.
void CSignalGrid::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!ClickSymbol(point, 1)) CListWndBase::OnLButtonDown(nFlags, point);
}

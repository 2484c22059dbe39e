/*
 * Holds a page's geometry as a size, a pane count and an array of rectangles, and moves it between
 * XML, a page layout and a small drawing. Load, FromPageLayout or SetSinglePane fill these
 * members; Save and DrawPreview only read them.
 */
#include "PaneArea.h"

#include <algorithm>

#include "AttrSetHelper.h"
#include "PageLayout.h"

CPaneArea::CPaneArea() {
  SetBar(2);
  SetBorder(1);
  SetMinSize(1);
  Clear();
}

void CPaneArea::Clear() {
  m_size = CSize(0, 0);
  m_nPaneCount = 0;
}

// A wrong version returns before Clear and keeps the old area. A later failure can leave the count
// set while the rectangles after the failing pane are still earlier ones, so the area should not
// be used after FALSE.
BOOL CPaneArea::Load(IAttrSet* pSet) {
  int nVersion = 0;
  if (!pSet || !pSet->GetInt("Version", nVersion) || nVersion != 100) return FALSE;
  Clear();
  CAttrSetHelper::ChildPtr param = CAttrSetHelper(pSet).GetChild("Param");
  if (!param) return FALSE;
  CSize size;
  int nCount = 0;
  if (!CAttrSetHelper::Load(param.get(), [&](CAttrSetHelper& h) {
        h.GetAttr("Size", size);
        h.GetAttr("PaneNo", nCount);
      }))
    return FALSE;
  param.reset();
  m_size = size;
  if (size.cx <= 0 || size.cy <= 0 || nCount < 1 || nCount > kMaxPanes) return FALSE;
  m_nPaneCount = nCount;
  for (int i = 0; i < nCount; i++) {
    CAttrSetHelper::ChildPtr pane = CAttrSetHelper(pSet).GetChild("Pane", i);
    if (!pane) return FALSE;
    CRect rect;
    if (!CAttrSetHelper::Load(pane.get(), [&](CAttrSetHelper& h) { h.GetAttr("Rect", rect); })) return FALSE;
    m_rcPane[i] = rect;
    if (rect.Width() <= 0 || rect.Height() <= 0) return FALSE;
  }
  return TRUE;
}

BOOL CPaneArea::Save(IAttrSet* pSet) const {
  if (!pSet || !pSet->SetInt("Version", 100)) return FALSE;
  CAttrSetHelper::ChildPtr param = CAttrSetHelper(pSet).GetChild("Param");
  if (!param || !CAttrSetHelper::Save(param.get(), [&](CAttrSetHelper& h) {
        h.SetAttr("Size", m_size);
        h.SetAttr("PaneNo", m_nPaneCount);
      }))
    return FALSE;
  for (int i = 0; i < m_nPaneCount && i < kMaxPanes; i++) {
    CAttrSetHelper::ChildPtr pane = CAttrSetHelper(pSet).GetChild("Pane", i);
    if (!pane || !CAttrSetHelper::Save(pane.get(), [&](CAttrSetHelper& h) { h.SetAttr("Rect", m_rcPane[i]); }))
      return FALSE;
  }
  return TRUE;
}

// A frame without an active record keeps the rectangle already in its slot. The count is not
// clamped here, which is why loops over m_rcPane also test kMaxPanes.
void CPaneArea::FromPageLayout(const CPageLayout& layout) {
  m_size = layout.m_size;
  m_nPaneCount = layout.m_nPaneNo;
  for (int i = 0; i < layout.m_nPaneNo && i < kMaxPanes; i++)
    if (const CPaneRecord* pRecord = layout.GetActiveRecordOf(i)) m_rcPane[i] = pRecord->GetRect();
}

// With border 1, a page of 800 by 600 gets the pane (1, 1, 799, 599).
void CPaneArea::SetSinglePane(int cx, int cy) {
  m_size = CSize(cx, cy);
  m_nPaneCount = 1;
  m_rcPane[0] = CRect(m_nBorder, m_nBorder, cx - m_nBorder, cy - m_nBorder);
}

BOOL CPaneArea::DrawPreview(CDC* pDC, const CRect& rect) const {
  if (!pDC) return TRUE;
  pDC->FillSolidRect(&rect, RGB(255, 255, 255));
  CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  CPen* pOld = pDC->SelectObject(&pen);
  float fR = 0, fB = 0;
  for (int i = 0; i < m_nPaneCount && i < kMaxPanes; i++) {
    fR = std::max(fR, float(m_rcPane[i].right));
    fB = std::max(fB, float(m_rcPane[i].bottom));
  }
  // Page units per preview pixel: panes reaching 800 in a preview 100 wide give 8, so x 400 lands
  // at 50. An empty preview or no panes gives 0, and the test below then avoids dividing by it.
  const float sx = rect.Width() > 0 ? fR / float(rect.Width()) : 0;
  const float sy = rect.Height() > 0 ? fB / float(rect.Height()) : 0;
  if (sx > 0 && sy > 0) {
    auto X = [&](int x) { return int(float(x) / sx) + rect.left; };
    auto Y = [&](int y) { return int(float(y) / sy) + rect.top; };
    for (int i = 0; i < m_nPaneCount && i < kMaxPanes; i++) {
      const CRect& r = m_rcPane[i];
      // An inner edge is moved out by the bar, to meet the neighbour across the gap; an outermost
      // edge is pulled in by the border, so that its line falls inside rect: (800 - 1) / 8 gives
      // pixel 99, not 100.
      const int h = float(r.right) != fR ? m_nBar : -m_nBorder;
      const int v = float(r.bottom) != fB ? m_nBar : -m_nBorder;
      pDC->MoveTo(X(r.right + h), Y(r.top));
      pDC->LineTo(X(r.left), Y(r.top));
      pDC->LineTo(X(r.left), Y(r.bottom + v));
      pDC->LineTo(X(r.right + h), Y(r.bottom + v));
      pDC->LineTo(X(r.right + h), Y(r.top));
    }
  }
  // The old pen goes back before the local one is destroyed, as a pen must not be deleted while
  // selected.
  pDC->SelectObject(pOld);
  return TRUE;
}

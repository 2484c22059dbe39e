#include "PaneArea.h"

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

BOOL CPaneArea::Load(IAttrSet* pSet) { return FALSE; }
BOOL CPaneArea::Save(IAttrSet* pSet) const { return FALSE; }

void CPaneArea::FromPageLayout(const CPageLayout& layout) {
  m_size = layout.m_size;
  m_nPaneCount = layout.m_nPaneNo;
  for (int i = 0; i < layout.m_nPaneNo && i < kMaxPanes; i++)
    if (const CPaneRecord* pRecord = layout.GetActiveRecordOf(i)) m_rcPane[i] = pRecord->GetRect();
}

void CPaneArea::SetSinglePane(int cx, int cy) {
  m_size = CSize(cx, cy);
  m_nPaneCount = 1;
  m_rcPane[0] = CRect(m_nBorder, m_nBorder, cx - m_nBorder, cy - m_nBorder);
}

BOOL CPaneArea::DrawPreview(CDC* pDC, const CRect& rect) const { return TRUE; }

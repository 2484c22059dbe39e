#include "PaneSplit.h"

IMPLEMENT_DYNCREATE(CPaneSplitWnd, CZephSplitWnd)

BEGIN_MESSAGE_MAP(CPaneSplitWnd, CZephSplitWnd)
END_MESSAGE_MAP()

BOOL CPaneSplitWnd::CreatePanes(const CArea& area, const DWORD& nValue, CRuntimeClass* pClasses[]) {
  GetArea() = area;
  for (int i = 0; i < area.GetPaneCount(); i++) {
    m_pNextClass = pClasses ? pClasses[i] : nullptr;
    // The creation value travels as the window's creation parameter.
    LPVOID lpParam = reinterpret_cast<LPVOID>(static_cast<UINT_PTR>(nValue));
    if (!CreatePaneWindow(i, area.GetPaneRect(i), GetNextPaneID(), lpParam)) {
      GetArea().SetPaneCount(i);  // only the panes made count
      return FALSE;
    }
    GetPane(i)->ShowWindow(SW_SHOW);
  }
  SaveLastArea();
  return TRUE;
}

void CPaneAreaSplit::Split(BOOL bFirst, BOOL bSecond, int* pWeightFirst, int* pWeightSecond) {
  const int g = m_nGap;
  const int w = GetSize().cx, h = GetSize().cy;
  if (bFirst && bSecond && pWeightFirst && pWeightSecond) {
    m_nParts = 2;
    const int e = *pWeightFirst, f = *pWeightSecond;
    int c = e + f == 0 ? 0 : static_cast<int>(static_cast<long long>(h) * e / (e + f));
    if (c == 0) c = h;
    m_rcFirst.SetRect(g, g, w - g, c - g);
    m_rcSecond.SetRect(g, c + g, w - g, h - g);
    return;
  }
  m_nParts = 1;
  m_rcFirst.SetRect(g, g, w - g, h - g);
}

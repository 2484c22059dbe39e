/*
 * Keeps track of one picked figure by pane window handle, list index and kind, and gives access to
 * its pen and to the default colours of each kind. No pointer is stored: the pen calls go through
 * Selected, which looks the figure up again in the pane's current list, so another pane or a list
 * that became too short gives nothing. The colour lookups need no selection.
 */
#include "ModifyTool.h"

#include <memory>

#include "ColorScheme.h"
#include "ToolPaneBase.h"
#include "ZephAppBase.h"

void CModifyTool::Select(CToolPaneBase* pPane, int nFigure) {
  m_hPane = pPane && nFigure >= 0 ? pPane->GetSafeHwnd() : NULL;
  m_nFigure = m_hPane ? nFigure : -1;
  const CToolDrawAttr* pFig = Selected(pPane);
  m_nKind = pFig ? pFig->m_nKind : 0;
  if (!pFig) {
    m_hPane = NULL;
    m_nFigure = -1;
  }
}

int CModifyTool::GetSelected(CToolPaneBase* pPane) const { return Selected(pPane) ? m_nFigure : -1; }

CToolDrawAttr* CModifyTool::Selected(CToolPaneBase* pPane) const {
  if (!pPane || !m_hPane || pPane->GetSafeHwnd() != m_hPane || m_nFigure < 0) return nullptr;
  IToolDataRecord* pRecord = pPane->GetPaneRecord();
  CToolDrawAttrList* pList = pRecord ? pRecord->GetToolDataList() : nullptr;
  if (!pList || m_nFigure >= static_cast<int>(pList->size())) return nullptr;
  CToolDrawAttr& fig = (*pList)[size_t(m_nFigure)];
  // Another figure took the place (the list was reloaded): nothing is picked.
  return m_nKind == 0 || fig.m_nKind == m_nKind ? &fig : nullptr;
}

BOOL CModifyTool::GetSelectedPen(CToolPaneBase* pPane, CToolRange* pPen, int* pKind) {
  const CToolDrawAttr* pFig = Selected(pPane);
  if (!pFig) return FALSE;
  if (pPen) *pPen = pFig->m_range;
  if (pKind) *pKind = pFig->m_nKind;
  return TRUE;
}

BOOL CModifyTool::SetSelectedPen(CToolPaneBase* pPane, const CToolRange* pPen) {
  CToolDrawAttr* pFig = Selected(pPane);
  if (!pFig || !pPen) return FALSE;
  pFig->m_range = *pPen;
  // The record cannot be null here, since Selected reached the figure through it.
  pPane->GetPaneRecord()->SaveToolData();
  pPane->Invalidate(TRUE);
  return TRUE;
}

int CModifyTool::DefaultLineColorNumber(int nKind) {
  // Kinds 1 to 12 run in step with the scheme, so kind 3 gives 263.
  if (nKind >= 1 && nKind <= 12) return nKind + 260;
  return nKind == 17 ? 280 : nKind == 18 ? 281 : -1;
}

int CModifyTool::DefaultFillColorNumber(int nKind) { return nKind == 17 ? 284 : nKind == 18 ? 283 : -1; }

namespace {

// A negative number or a missing scheme gives 0xFFFFFFFF, which no RGB value equals.
COLORREF SchemeColor(CWnd* pWnd, int nNumber) {
  IColorScheme* pScheme = nNumber >= 0 && pWnd ? GetColorScheme(pWnd) : nullptr;
  return pScheme ? pScheme->GetColor(nNumber) : static_cast<COLORREF>(-1);
}

}  // namespace

COLORREF CModifyTool::GetDefaultLineColor(CWnd* pWnd, int nKind) {
  return SchemeColor(pWnd, DefaultLineColorNumber(nKind));
}

COLORREF CModifyTool::GetDefaultFillColor(CWnd* pWnd, int nKind) {
  return SchemeColor(pWnd, DefaultFillColorNumber(nKind));
}

CModifyTool* GetModifyTool(CToolMgr* pMgr) {
  return pMgr ? dynamic_cast<CModifyTool*>(pMgr->GetToolByID(0).get()) : nullptr;
}

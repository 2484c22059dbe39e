#include "ModifyTool.h"

#include <memory>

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
  pPane->GetPaneRecord()->SaveToolData();
  pPane->Invalidate(TRUE);
  return TRUE;
}

CModifyTool* GetModifyTool(CToolMgr* pMgr) {
  return pMgr ? dynamic_cast<CModifyTool*>(pMgr->GetTool(0).get()) : nullptr;
}

/*
 * Edits a comment figure of a chart pane through a modal dialog, with previews drawn on the figure
 * itself. EditComment keeps a copy, runs the dialog, then either restores the copy or stores the
 * dialog's values and saves. UpdateComment changes and repaints the figure without saving.
 */
#include "CommentTool.h"

#include <zephCommon.h>

#include "ToolPaneBase.h"

int CCommentTool::GetFirstIndex(CToolPaneBase*, int) { return -1; }

int CCommentTool::GetSecondIndex(CToolPaneBase*, int) { return -1; }

// Null for a missing pane, record or list, or an index out of range. The pointer goes into the
// live list, so don't hold it across anything that may change the list.
CToolDrawAttr* CCommentTool::FigureOf(CToolPaneBase* pPane, int nFigure) {
  IToolDataRecord* pRecord = pPane ? pPane->GetPaneRecord() : nullptr;
  CToolDrawAttrList* pList = pRecord ? pRecord->GetToolDataList() : nullptr;
  if (!pList || nFigure < 0 || nFigure >= static_cast<int>(pList->size())) return nullptr;
  return &(*pList)[static_cast<size_t>(nFigure)];
}

BOOL CCommentTool::EditComment(CToolPaneBase* pPane, int nFigure) {
  CToolDrawAttr* pFigure = FigureOf(pPane, nFigure);
  if (!pFigure) return FALSE;
  const CToolDrawAttr before = *pFigure;
  CCommentTextDlg dlg(pPane);
  dlg.SetColor(pFigure->m_clrText);
  dlg.SetFontSize(pFigure->m_nFontSize);
  if (!pFigure->m_strText.IsEmpty()) dlg.SetText(pFigure->m_strText);
  dlg.SetPreviewTarget(this, pPane, nFigure);
  if (zephDoModal(&dlg, 0, 1, 0) != IDOK) {
    // The previews of a cancelled edit are taken back.
    if (CToolDrawAttr* p = FigureOf(pPane, nFigure)) *p = before;
    if (pPane->GetSafeHwnd()) pPane->Invalidate();
    return FALSE;
  }
  if (CToolDrawAttr* p = FigureOf(pPane, nFigure)) {
    p->m_strText = dlg.GetText();
    p->m_nFontSize = dlg.GetFontSize();
    p->m_nTextStyle = dlg.GetStyle();
    p->m_nTextAlign = dlg.GetAlign();
    p->m_clrText = dlg.GetColor();
  }
  if (IToolDataRecord* pRecord = pPane->GetPaneRecord()) pRecord->SaveToolData();
  if (pPane->GetSafeHwnd()) pPane->Invalidate();
  return TRUE;
}

void CCommentTool::UpdateComment(CWnd* pChart, LPCSTR lpszText, int nFontSize, int nAlign, COLORREF clr, int nStyle,
                                 int nFigure) {
  auto* pPane = dynamic_cast<CToolPaneBase*>(pChart);
  CToolDrawAttr* pFigure = FigureOf(pPane, nFigure);
  if (!pFigure) return;
  pFigure->m_strText = lpszText ? lpszText : "";
  pFigure->m_nFontSize = nFontSize;
  pFigure->m_nTextAlign = nAlign;
  pFigure->m_clrText = clr;
  pFigure->m_nTextStyle = nStyle;
  // FigureOf returned a figure, so pPane is not null here. UpdateWindow paints at once instead of
  // waiting for the queue.
  if (pPane->GetSafeHwnd()) {
    pPane->Invalidate();
    pPane->UpdateWindow();
  }
}

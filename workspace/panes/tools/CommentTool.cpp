/*
 * Opens the text dialog on a stored comment figure and writes the dialog's values into the pane's
 * list, both live and on OK. Storing a new figure leads through OnFigureStored to EditComment, and
 * while the dialog runs UpdateComment changes the same stored figure. The tool keeps no pointer to
 * the figure between calls: each step finds it by index through FigureOf, which gives null once
 * the index is out of range.
 */
#include "CommentTool.h"

#include <zephCommon.h>

#include "PaneRecord.h"
#include "ToolPaneBase.h"

void CCommentTool::OnFigureStored(CToolPaneBase* pPane) {
  auto* pRecord = dynamic_cast<CPaneRecord*>(pPane ? pPane->GetPaneRecord() : nullptr);
  const int nFigure = pRecord ? pRecord->GetToolCount() - 1 : -1;
  CToolDrawAttr* pFigure = FigureOf(pPane, nFigure);
  if (!pFigure || pFigure->m_nKind != 19) return;
  pFigure->m_text.m_nStyleFlags = 0;
  // The new figure is the last one, and it goes only when the edit failed, the count is unchanged
  // and its text is still empty; the count check keeps a stale index from removing another figure.
  if (!EditComment(pPane, nFigure) && pRecord->GetToolCount() == nFigure + 1 &&
      (*pRecord->GetToolDataList())[size_t(nFigure)].m_text.m_strText.IsEmpty()) {
    pRecord->RemoveTools(&nFigure, 1);
    pPane->InvalidateChart(0, 0);
  }
}

CToolDrawAttr* CCommentTool::FigureOf(CToolPaneBase* pPane, int nFigure) {
  IToolDataRecord* pRecord = pPane ? pPane->GetPaneRecord() : nullptr;
  CToolDrawAttrList* pList = pRecord ? pRecord->GetToolDataList() : nullptr;
  if (!pList || nFigure < 0 || nFigure >= static_cast<int>(pList->size())) return nullptr;
  return &(*pList)[static_cast<size_t>(nFigure)];
}

void CCommentTool::SetTextStyle(CToolTextStyle& text, LPCSTR lpszText, int nFontSize, int nAlign, COLORREF clr,
                                int nStyle) {
  text.m_strText = lpszText ? lpszText : "";
  text.m_nSize = nFontSize;
  text.m_nAlign = nAlign;
  text.m_crText = clr;
  text.m_nStyleFlags = nStyle;
}

BOOL CCommentTool::EditComment(CToolPaneBase* pPane, int nFigure) {
  CToolDrawAttr* pFigure = FigureOf(pPane, nFigure);
  if (!pFigure) return FALSE;
  // The whole figure is copied first because the live updates write straight into the list;
  // without the copy a cancel could not restore it.
  const CToolDrawAttr before = *pFigure;
  CCommentTextDlg dlg(pPane);
  const CToolTextStyle& text = pFigure->m_text;
  dlg.SetColor(text.m_crText);
  dlg.SetFontSize(text.m_nSize);
  // A style never chosen (-1) starts plain; any alignment but 1 and 2 is left.
  dlg.SetStyle(text.m_nStyleFlags < 0 ? 0 : text.m_nStyleFlags);
  dlg.SetAlign(text.m_nAlign == 1 || text.m_nAlign == 2 ? text.m_nAlign : 0);
  if (!text.m_strText.IsEmpty()) dlg.SetText(text.m_strText);
  dlg.SetPreviewTarget(this, pPane, nFigure);
  if (zephDoModal(&dlg, 0, 1, 0) != IDOK) {
    // The previews of a cancelled edit are taken back.
    if (CToolDrawAttr* p = FigureOf(pPane, nFigure)) *p = before;
    if (pPane->GetSafeHwnd()) pPane->Invalidate();
    return FALSE;
  }
  // Messages ran during the dialog and the list may have changed, so the figure is looked up again
  // instead of using pFigure.
  if (CToolDrawAttr* p = FigureOf(pPane, nFigure))
    SetTextStyle(p->m_text, dlg.GetText(), dlg.GetFontSize(), dlg.GetAlign(), dlg.GetColor(), dlg.GetStyle());
  if (IToolDataRecord* pRecord = pPane->GetPaneRecord()) pRecord->SaveToolData();
  if (pPane->GetSafeHwnd()) pPane->Invalidate();
  return TRUE;
}

void CCommentTool::UpdateComment(CWnd* pChart, LPCSTR lpszText, int nFontSize, int nAlign, COLORREF clr, int nStyle,
                                 int nFigure) {
  auto* pPane = dynamic_cast<CToolPaneBase*>(pChart);
  CToolDrawAttr* pFigure = FigureOf(pPane, nFigure);
  if (!pFigure) return;
  SetTextStyle(pFigure->m_text, lpszText, nFontSize, nAlign, clr, nStyle);
  if (pPane->GetSafeHwnd()) {
    pPane->Invalidate();
    pPane->UpdateWindow();
  }
}

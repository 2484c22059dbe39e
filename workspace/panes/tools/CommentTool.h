#pragma once
// The comment tool: edits a comment figure's text, font size, style,
// alignment and colour in the comment text dialog, and while the dialog is
// open takes its live updates, so the figure on the chart follows each change.
#include "CommentTextDlg.h"
#include "ToolDrawAttr.h"
#include "ToolMgr.h"

class CToolPaneBase;

class CCommentTool : public CToolBase, public ICommentPreviewTarget {
 public:
  int GetFirstIndex(CToolPaneBase* pPane, int nKind) override;
  int GetSecondIndex(CToolPaneBase* pPane, int nKind) override;
  // The figure is drawn by the chart pane's figure drawing; nothing of its own here.
  void DrawFigure(CToolPaneBase* pPane, CDC* pDC, CToolDrawAttr* pFigure, int nExtra) override {}

  // Opens the dialog on figure nFigure of the pane's saved figures; TRUE
  // when it ended with OK (the figure then holds the result, and is saved).
  BOOL EditComment(CToolPaneBase* pPane, int nFigure);
  // The live update: figure nFigure of the chart pane takes the values and redraws.
  void UpdateComment(CWnd* pChart, LPCSTR lpszText, int nFontSize, int nAlign, COLORREF clr, int nStyle,
                     int nFigure) override;

 private:
  static CToolDrawAttr* FigureOf(CToolPaneBase* pPane, int nFigure);
  static void SetTextStyle(CToolTextStyle& text, LPCSTR lpszText, int nFontSize, int nAlign, COLORREF clr, int nStyle);
};

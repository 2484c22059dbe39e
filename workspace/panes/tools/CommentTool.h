#pragma once
// The comment tool: edits a comment figure's text, font size, style,
// alignment and colour in the comment text dialog, and while the dialog is
// open takes its live updates, so the figure on the chart follows each change.
#include "CommentTextDlg.h"
#include "DrawingTools.h"
#include "ToolDrawAttr.h"

class CToolPaneBase;

// Tool 19: the box is drawn as a two-anchor figure; once stored the dialog
// opens on it, and a comment left without text is no figure.
class CCommentTool : public CFigureTool, public ICommentPreviewTarget {
 public:
  CCommentTool() : CFigureTool(19) {}

  // Opens the dialog on figure nFigure of the pane's saved figures; TRUE
  // when it ended with OK (the figure then holds the result, and is saved).
  BOOL EditComment(CToolPaneBase* pPane, int nFigure);
  // The live update: figure nFigure of the chart pane takes the values and redraws.
  void UpdateComment(CWnd* pChart, LPCSTR lpszText, int nFontSize, int nAlign, COLORREF clr, int nStyle,
                     int nFigure) override;

 protected:
  void OnFigureStored(CToolPaneBase* pPane) override;

 private:
  static CToolDrawAttr* FigureOf(CToolPaneBase* pPane, int nFigure);
  static void SetTextStyle(CToolTextStyle& text, LPCSTR lpszText, int nFontSize, int nAlign, COLORREF clr, int nStyle);
};

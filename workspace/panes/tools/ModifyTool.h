#pragma once
// The selection tool (id 0): the tool that works while no drawing tool is
// chosen. It keeps the figure a chart pane picked and reads and changes that
// figure's pen for the chart windows' figure commands; the figure itself
// stays in the pane record's list.
#include <afxwin.h>

#include "BaseTool.h"
#include "ToolDrawAttr.h"

class CModifyTool : public CBaseTool {
 public:
  int GetToolID() const override { return 0; }

  // Figure nFigure of the pane's list is the picked one (-1: none).
  void Select(CToolPaneBase* pPane, int nFigure);
  // The picked figure's index in the pane's list; -1 when the pane picked none.
  int GetSelected(CToolPaneBase* pPane) const;
  // The picked figure's pen and kind; FALSE without a record, a list or a
  // picked figure still in it.
  BOOL GetSelectedPen(CToolPaneBase* pPane, CToolRange* pPen, int* pKind);
  // The pen into the picked figure; the pane saves its figures and repaints.
  BOOL SetSelectedPen(CToolPaneBase* pPane, const CToolRange* pPen);

 private:
  CToolDrawAttr* Selected(CToolPaneBase* pPane) const;
  HWND m_hPane = NULL;  // by handle: the pane may go while the tool lives
  int m_nFigure = -1;
  int m_nKind = 0;  // the picked figure's kind, to notice a list that changed under it
};

// The registered selection tool of a manager; null when none.
CModifyTool* GetModifyTool(CToolMgr* pMgr);

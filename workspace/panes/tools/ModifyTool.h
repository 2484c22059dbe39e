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

  // A press on a stored figure picks it and starts its drag (the mouse is
  // captured), moves drag it, the release stores where it went.
  int OnMouseMsg(CWnd* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
  // A drag in progress is put back.
  void Cancel(CWnd* pPane) override;
  // The Delete key removes the picked figure (a typed full stop, which has
  // the same code, does not); any key during a drag ends it, kept, Escape
  // puts it back; either way tracking stops.
  int OnKeyMsg(CWnd* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;

  // ---- picking and dragging stored figures, on any chart that places them
  enum { kWhole = 3 };
  // The stored figure of the chart's frequency under a point, the last drawn
  // first (in an area other than the first only figures across every area):
  // its index, *pEnd the anchor (0-2) within 5 pixels, kWhole elsewhere on
  // it; -1 none.
  int FindFigure(CToolPaneBase* pPane, POINT pt, int* pEnd) const;
  // The figure under the point becomes the selection (none: the selection
  // goes) and its drag starts; TRUE when one was picked.
  BOOL BeginPick(CToolPaneBase* pPane, POINT pt);
  // The picked anchor, or the whole figure (every anchor by one move, cut
  // where any stops), follows the mouse.
  void DragPick(CToolPaneBase* pPane, POINT pt);
  // The drag ends: kept (the drawings saved, the page marked, other panes
  // told) or put back.
  void EndPick(CToolPaneBase* pPane, BOOL bApply);
  BOOL IsPicking(const CToolPaneBase* pPane) const;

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
  // The drag: the pane by handle, the anchor taken, the figure as it was, the press.
  HWND m_hDragPane = NULL;
  int m_nDragEnd = 0;
  CToolDrawAttr m_dragOriginal;
  POINT m_ptDrag{0, 0};
};

// The registered selection tool of a manager; null when none.
CModifyTool* GetModifyTool(CToolMgr* pMgr);

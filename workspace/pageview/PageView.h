#pragma once
// The least of the page layer that the content panes call: the child-view
// base of a page's views, the page view that holds the pane frames, and its
// split window. Pages are not built on these yet; the panes and tests use them.
#include <afxwin.h>

class CPaneFrame;

#define WM_HTML_ACTIVATE (WM_USER + 302)  // 1326: make the sender's pane frame active
#define WM_PANE_SET_LIST (WM_USER + 514)  // 1538: wparam CListID*, lparam the list's text

#include "ChildView.h"

// The page's split window: moves a pane's right edge, and its neighbours with it.
class CPageSplitWnd : public CWnd {
 public:
  // rcNew in the pane's parent's client coordinates; the default moves only the pane.
  virtual BOOL MovePaneRight(CWnd* pPane, const CRect& rcNew);
};

class CPageViewWnd : public CWnd {
 public:
  // The index of the frame in the page made the active one; 0 when the frame is not in the page.
  virtual int ActivateFrame(CPaneFrame* pFrame) { return 0; }
  // The page's split window; null when there is none.
  virtual CPageSplitWnd* GetSplitWnd() { return nullptr; }
  // The "Content" text of the page rule of the active page layout (empty without one).
  virtual CString GetActivePageRuleContent() { return CString(); }
};

#pragma once
// ITSListView: what the time-and-sales pane (kind 5) asks of the list it
// shows: the ticks of its symbols, the match list or the alert list. The pane
// owns the view and talks to it only through this interface, so the views are
// interchangeable; each view finds its pane as its window's parent.
#include <afxwin.h>

class CListID;
class CLockedStockList;
class ZEVModeData;

class ITSListView {
 public:
  virtual ~ITSListView() = default;
  virtual BOOL Create(CWnd* pParent, const RECT* pClient, const RECT* pTitle, int nColumns) = 0;
  virtual void DestroyView() = 0;
  // The pane's locked list (not owned; null for a view without one), before Create:
  // a view made by class name cannot take it in its constructor.
  virtual void SetStockList(CLockedStockList* pList) = 0;
  virtual void Setup(CListID* pList, ZEVModeData* pSettings) = 0;
  virtual void ApplyFonts() = 0;
  virtual void RefreshLayout(int nArg) = 0;
  virtual void OnColorChange() = 0;
  virtual void OnDataReset(const RECT* pClient, const RECT* pTitle) = 0;
  // Draws the view into a printing DC at its place in the pane.
  virtual void Print(CDC* pDC, int nScale) = 0;
  virtual void Move(const RECT* pClient, const RECT* pTitle, int nMode) = 0;
  virtual void DrawTitle(CDC* pDC, const RECT* pTitle, CFont* pFont) = 0;
  virtual void SetMarquee(int nValue) = 0;
  // Pauses (non-zero) or resumes (0) the updates; the previous state.
  virtual int SetPaused(int nPaused) = 0;
  virtual int GetRowCount() = 0;
  virtual BOOL IsPaused() = 0;
  // The selected rows' symbols joined with ","; their number.
  virtual int GetSelectedSymbols(CString* pSymbols) = 0;
  // One 1124 notification; non-zero when the view used it.
  virtual int OnDataNotify(int nKind, const void* pRecord) = 0;
  virtual LRESULT OnListEvent(WPARAM wParam, LPARAM lParam) = 0;
  // The view's window (null before Create).
  virtual CWnd* GetViewWnd() = 0;
};

#pragma once
// Rows of dialog controls laid out across a dialog's width when it is
// resized: each row places its items from the left, the right or centred,
// narrowing or widening them between their limits; the report panes also
// keep the shown and enabled state of their controls here.
#include <afxwin.h>

#include <climits>
#include <vector>

struct CCtrlLayoutItem {
  CCtrlLayoutItem() = default;
  // Takes the control's rectangle in the dialog's client coordinates (empty
  // when the dialog has no such control).
  CCtrlLayoutItem(CWnd* pDialog, int nID, BOOL bVisible, BOOL bEnabled, int nAlign);
  void SetMinWidth(int nWidth);
  void SetMaxWidth(int nWidth);
  int Width() const { return rc.Width(); }

  int nID = 0;
  BYTE bVisible = 0;
  BYTE bEnabled = 0;
  CRect rc{0, 0, 0, 0};
  int nAlign = 0;  // 0 left, 1 centre, 2 right
  int nMinWidth = 0;
  int nMaxWidth = INT_MAX;
};

class CCtrlLayoutRow {
 public:
  std::vector<CCtrlLayoutItem> items;
  int nSpacing = 5;
  int nMargin = 1;
  // Places the visible items in pRect (the controls of pDialog that have a
  // window); the row's height.
  int Layout(RECT* pRect, CWnd* pDialog);
};

class CCtrlLayout {
 public:
  std::vector<CCtrlLayoutRow> rows;
  void RemoveAll() { rows.clear(); }
  // A copy of the first item of the id, or a default item.
  CCtrlLayoutItem GetState(int nID) const;
  // Writes the item into every entry of its id.
  void SetState(const CCtrlLayoutItem& item);
  // The rows one below the other from the rectangle's top; 0 as soon as no
  // room is left, else the height left below the last row.
  int Layout(RECT* pRect, CWnd* pDialog);
  // Every control enabled and shown by its item's flags; FALSE without a
  // window or at the first control that has none.
  BOOL ApplyStates(CWnd* pDialog) const;
};

#pragma once
// The alert pickers' lists: each entry carries its alert definition
// (BaseAttr) as item data and shows in its class's colour, rising alerts red,
// falling ones green, the others in the window text (grey while the list is
// disabled). The quote board's and the signal board's settings pages use them.
#include <afxwin.h>

#include "VeltProxy.h"

// The text colour of an alert definition's entry.
COLORREF AlertClassColor(const BaseAttr* pAttr, BOOL bEnabled);

// The available alerts: owner-drawn, two text lines high per entry.
class CAlertListBox : public CListBox {
 public:
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;

 protected:
  // A dialog's list is measured before it is taken over: measure again.
  void PreSubclassWindow() override;
};

// The chosen alerts: a check list whose text part takes the class colour.
class CAlertCheckListBox : public CCheckListBox {
 public:
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};

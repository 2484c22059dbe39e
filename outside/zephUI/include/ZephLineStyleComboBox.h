#pragma once
// The library's line-style chooser: an owner-drawn combo box (the template
// gives CBS_OWNERDRAWFIXED | CBS_HASSTRINGS) whose entries 0 to 4 each show
// a line in that Windows pen style (solid, dash, dot, dash-dot, dash-dot-dot).
#include <afxwin.h>

class CZephLineStyleComboBox : public CComboBox {
 public:
  static constexpr int kStyles = 5;
  // Adds the five entries when the box is empty; the number of entries.
  int FillStyles();

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};

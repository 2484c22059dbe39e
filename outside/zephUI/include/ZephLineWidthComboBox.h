#pragma once
// The library's line-width chooser: an owner-drawn combo box (the template
// gives CBS_OWNERDRAWFIXED | CBS_HASSTRINGS) whose entries "1" to "5" each
// show their number and a line of that many pixels.
#include <afxwin.h>

class CZephLineWidthComboBox : public CComboBox {
 public:
  static constexpr int kWidths = 5;
  // Adds "1" to "5" when the box is empty; the number of entries.
  int FillWidths();
  // The line width drawn for an entry: its text as a number, 1 to 5.
  static int WidthOfText(LPCSTR lpszText);

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};

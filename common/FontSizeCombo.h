#pragma once
// The combo box of the settings pages that chooses one of the ladder's sizes.
#include <afxwin.h>

class CFontSizeCombo : public CComboBox {
 public:
  // Empties the box and adds the fifteen sizes (string 44194 formats each),
  // each carrying its size as item data.
  void FillSizes();
  // Selects the entry of the size, the first entry when none has it.
  void SelectSize(int nSize);
  // The selected size; the system parameters' default size without a selection.
  int GetSelectedSize() const;
};

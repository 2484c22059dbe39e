// The font size combo box.
#include "FontSizeCombo.h"

#include "FontMgr2.h"

void CFontSizeCombo::FillSizes() {
  ResetContent();
  CString format;
  if (!format.LoadString(44194)) format = "%d";
  for (int size : CFontMgr2::kSizes) {
    CString text;
    text.Format(format, size);
    int i = AddString(text);
    if (i >= 0) SetItemData(i, static_cast<DWORD_PTR>(size));
  }
}

void CFontSizeCombo::SelectSize(int nSize) {
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    if (static_cast<int>(GetItemData(i)) == nSize) {
      SetCurSel(i);
      return;
    }
  }
  if (n > 0) SetCurSel(0);
}

int CFontSizeCombo::GetSelectedSize() const {
  int i = GetCurSel();
  if (i < 0) return GetFontMgr2()->GetSysDefaultFontSize();
  return static_cast<int>(GetItemData(i));
}

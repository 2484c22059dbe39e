#pragma once
// The font controls that several settings pages repeat: a size combo and the
// text and digit face combos over the font set of the sheet's copy.
#include <afxwin.h>

class CFontSizeCombo;
class CModeData;

namespace settingsfont {

// Empties both face combos and adds the font manager's faces, in its order.
void FillFaceCombos(CComboBox& text, CComboBox& digit);

// Shows the copy's size and faces. An empty text face is the program-wide
// face, an empty digit face the text of string 36022; a face the combo does
// not list falls back the same way.
void ShowFontSet(CFontSizeCombo& size, CComboBox& text, CComboBox& digit, const CModeData& data);

// On CBN_SELCHANGE of the size combo: the size goes to the copy at once.
void StoreSize(const CFontSizeCombo& size, CModeData& data);

// On apply: the selected faces go to the copy; a combo without a selection
// leaves its face alone.
void StoreFaces(const CComboBox& text, const CComboBox& digit, CModeData& data);

}  // namespace settingsfont

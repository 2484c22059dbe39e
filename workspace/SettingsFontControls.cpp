#include "SettingsFontControls.h"

#include "FontMgr2.h"
#include "FontSizeCombo.h"
#include "ModeData.h"

namespace settingsfont {
namespace {

CString DefaultDigitFace() {
  CString s;
  s.LoadString(36022);
  return s;
}

CString SystemFace() {
  CFontMgr2* fonts = GetFontMgr2();
  return fonts ? fonts->GetSystemFontFace() : CString();
}

// Whole names only: a face that merely starts a listed one ("Arial" before
// "Arial Black") is not that face, and saving would silently change it.
void SelectFace(CComboBox& combo, const CString& face, const CString& fallback) {
  int n = face.IsEmpty() ? CB_ERR : combo.FindStringExact(-1, face);
  if (n == CB_ERR && !fallback.IsEmpty()) n = combo.FindStringExact(-1, fallback);
  combo.SetCurSel(n);
}

CString SelectedText(const CComboBox& combo) {
  CString s;
  const int n = combo.GetCurSel();
  if (n != CB_ERR) combo.GetLBText(n, s);
  return s;
}

}  // namespace

void FillFaceCombos(CComboBox& text, CComboBox& digit) {
  text.ResetContent();
  digit.ResetContent();
  CFontMgr2* fonts = GetFontMgr2();
  if (!fonts) return;
  const CMapStringToString& faces = fonts->GetFontFaceMap();
  CString key, name;
  for (POSITION pos = faces.GetStartPosition(); pos;) {
    faces.GetNextAssoc(pos, key, name);
    const CString& shown = name.IsEmpty() ? key : name;
    text.AddString(shown);
    digit.AddString(shown);
  }
}

void ShowFontSet(CFontSizeCombo& size, CComboBox& text, CComboBox& digit, const CModeData& data) {
  size.FillSizes();
  size.SelectSize(data.GetFontSize());
  const CString system = SystemFace();
  const CString digitDefault = DefaultDigitFace();
  CString textFace = data.GetTextFontFace();
  if (textFace.IsEmpty()) textFace = system;
  CString digitFace = data.GetDigitFontFace();
  if (digitFace.IsEmpty()) digitFace = digitDefault;
  SelectFace(text, textFace, system);
  SelectFace(digit, digitFace, digitDefault);
}

void StoreSize(const CFontSizeCombo& size, CModeData& data) { data.SetFontSize(size.GetSelectedSize()); }

// A combo without a selection (its face is not installed here) leaves the
// copy's face as it was.
void StoreFaces(const CComboBox& text, const CComboBox& digit, CModeData& data) {
  if (text.GetCurSel() != CB_ERR) data.SetTextFontFace(SelectedText(text));
  if (digit.GetCurSel() != CB_ERR) data.SetDigitFontFace(SelectedText(digit));
}

}  // namespace settingsfont

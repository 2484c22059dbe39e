/*
 * Stores the news bar's settings in two places: a page's attribute set and the registry section
 * "Setting". Both use the same key names for switches, lists and rows, and write each key list as
 * one joined text. A key added to a save method needs its counterpart in the matching load method.
 */
#include "NewsBarModeData.h"

#include <RegConfig.h>

#include "AttrSetHelper.h"
#include "NewsModeData.h"

namespace {
constexpr const char* kSection = "Setting";
}  // namespace

BOOL CNewsBarModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    h.SetAttr("FilterProvider", m_bFilterProvider ? 1 : 0);
    h.SetAttr("FilterCat", m_bFilterCategory ? 1 : 0);
    h.SetAttr("arProvider", CNewsModeData::JoinIds(arProvider));
    h.SetAttr("arCat", CNewsModeData::JoinIds(arCat));
    h.SetAttr("Rows", m_nRows);
  });
}

BOOL CNewsBarModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h);
    // One variable serves both switches; each read names its own default of 0, so an absent key
    // means off.
    int n = 0;
    h.GetOptionalAttr("FilterProvider", n, 0);
    m_bFilterProvider = n != 0;
    h.GetOptionalAttr("FilterCat", n, 0);
    m_bFilterCategory = n != 0;
    CString text;
    h.GetOptionalAttr("arProvider", text, "");
    // JoinIds wrote this text when saving, so the two must agree on the format.
    CNewsModeData::SplitIds(text, arProvider);
    h.GetOptionalAttr("arCat", text, "");
    CNewsModeData::SplitIds(text, arCat);
    h.GetOptionalAttr("Rows", m_nRows, int(kMinRows));
  });
}

BOOL CNewsBarModeData::SaveToRegistry(CRegConfig* pReg) const {
  if (!pReg) return FALSE;
  pReg->Save(kSection, "FilterProvider", m_bFilterProvider ? 1 : 0);
  pReg->Save(kSection, "FilterCat", m_bFilterCategory ? 1 : 0);
  pReg->Save(kSection, "arProvider", CNewsModeData::JoinIds(arProvider));
  pReg->Save(kSection, "arCat", CNewsModeData::JoinIds(arCat));
  pReg->Save(kSection, "Rows", m_nRows);
  pReg->Save(kSection, "FontSize", GetFontSize());
  pReg->Save(kSection, "TextFontFace", GetTextFontFace());
  return TRUE;
}

BOOL CNewsBarModeData::LoadFromRegistry(CRegConfig* pReg) {
  if (!pReg) return FALSE;
  m_bFilterProvider = pReg->Load(kSection, "FilterProvider", 0) != 0;
  m_bFilterCategory = pReg->Load(kSection, "FilterCat", 0) != 0;
  // The stored lists replace the held ones: a second load must not double them.
  CNewsModeData::SplitIds(pReg->Load(kSection, "arProvider", ""), arProvider);
  CNewsModeData::SplitIds(pReg->Load(kSection, "arCat", ""), arCat);
  m_nRows = pReg->Load(kSection, "Rows", int(kMinRows));
  SetFontSize(pReg->Load(kSection, "FontSize", 0));
  // The hook supplies both default faces, but only the text face is used, as the fallback for a
  // missing "TextFontFace". Without the hook that fallback is empty.
  CString text, digit;
  if (GetModeDataHooks().fnDefaultFaces) GetModeDataHooks().fnDefaultFaces(text, digit);
  SetTextFontFace(pReg->Load(kSection, "TextFontFace", text));
  // Runs last because it checks the values just loaded: a stored "Rows" of 25 lies outside 3 to 10
  // and becomes 3.
  ResetDefaults();
  return TRUE;
}

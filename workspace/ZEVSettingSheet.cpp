/*
 * Runs the kind 5 settings sheet over its own settings record, which the general page reaches
 * through its parent sheet. That page fills its controls from the record and writes a change back
 * as soon as a control reports it. The two typeface combos are the exception: they are stored in
 * OnOK. The combos have to be subclassed before loading, since loading fills them through their
 * member objects.
 */
#include "ZEVSettingSheet.h"

#include <algorithm>

#include <ZephSymbolListMgr.h>

#include "IStockMgr.h"
#include "ModeData.h"
#include "SettingsFontControls.h"

namespace {

constexpr const char* kGuid = "D1BFAC37-51B6-4d57-A79A-69FC5EF07F99";
enum : int {
  kTypeMarquee = 1161,
  kTypeList = 1162,
  kLockSymbol = 1181,
  kShowTitle = 1182,
  kShowHeader = 1183,
  kUpDown = 1184,
  kTextFace = 1242,
  kMarquee = 1243,
  kSize = 1244,
  kColumns = 1245,
  kDigitFace = 1246,
  kChooseList = 1101,
  kChooseList2 = 1102,
  kListName = 1121,
  kListName2 = 1122,
};
// Entry i of the marquee combo stands for speed 3 * i, so the three texts cover speeds 0, 3 and 6.
constexpr UINT kIdsSpeeds[3] = {44002, 44003, 44004};

}  // namespace

ZEVSettingSheet::ZEVSettingSheet(CWnd* pParent) : CModeSettingSheet(kGuid, pParent, 5) {
  AddPage(&m_page);
  AddPage(&m_fields);
}

void ZEVSettingSheet::RestoreDefault() {
  // Copied before the defaults go into m_data, so that restoring them leaves the chosen symbol
  // list in place.
  const CListID list = m_data.GetListID();
  if (RestoreDefaultKeepingSwitches(5, m_data)) m_data.SetSymbolList(list);
}

BOOL ZEVSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(5, m_data); }

BEGIN_MESSAGE_MAP(ZEVGeneralPage, CModePropertyPage)
  ON_BN_CLICKED(kTypeMarquee, OnTypeClicked)
  ON_BN_CLICKED(kTypeList, OnTypeClicked)
  ON_BN_CLICKED(kLockSymbol, OnChanged)
  ON_BN_CLICKED(kShowTitle, OnChanged)
  ON_BN_CLICKED(kShowHeader, OnChanged)
  ON_BN_CLICKED(kUpDown, OnChanged)
  ON_CBN_SELCHANGE(kMarquee, OnChanged)
  ON_CBN_SELCHANGE(kColumns, OnChanged)
  ON_CBN_SELCHANGE(kSize, OnChanged)
  ON_BN_CLICKED(kChooseList, OnChooseList)
  ON_BN_CLICKED(kChooseList2, OnChooseList)
END_MESSAGE_MAP()

// The list's name in 1121 and 1122: a user list or a group by its name, else the default list's text.
void ZEVGeneralPage::ShowListName() {
  ZEVModeData* pCopy = Copy();
  if (!pCopy) return;
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* p = fn ? fn() : nullptr;
  CZephSymbolListMgr* pMgr = p ? p->GetSymbolListMgr() : nullptr;
  const int nType = pCopy->GetListID().GetType();
  const CString id = pCopy->GetListID().GetID();
  CString name;
  BOOL found = FALSE;
  // Types 1 and 6 are looked up as lists, 2 and 3 as groups; 4 and the other types below 103, such
  // as 0 or 5, take fixed texts. For 103 and above, or when a lookup fails, both fields keep the
  // text they had.
  if (nType == 1 || nType == 6) found = pMgr && pMgr->GetZephSymbolListName(id, name, nType);
  else if (nType == 2 || nType == 3) found = pMgr && pMgr->GetGroupName(id, name);
  else if (nType == 4) found = name.LoadString(46003);
  else if (nType < 103) found = name.LoadString(44001);
  if (!found) return;
  SetDlgItemText(kListName, name);
  SetDlgItemText(kListName2, name);
}

void ZEVGeneralPage::OnChooseList() {
  ZEVModeData* pCopy = Copy();
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* p = fn ? fn() : nullptr;
  CZephSymbolListMgr* pMgr = p ? p->GetSymbolListMgr() : nullptr;
  if (!pCopy || !pMgr) return;
  int nType = pCopy->GetListID().GetType();
  CString strID = pCopy->GetListID().GetID();
  if (!CZephSymbolListMgr::DoSelectUI(pMgr, p->GetSymbolTableMgr(), GetSafeHwnd(), nType, strID, 0, FALSE)) return;
  CListID list = pCopy->GetListID();
  BuildListID(list, nType, strID);
  pCopy->SetSymbolList(list);
  ShowListName();
}

// Null when the page sits in some other sheet, so callers test it. Otherwise the pointer leads
// into the sheet's own data, and a setter called on it takes effect there at once.
ZEVModeData* ZEVGeneralPage::Copy() const {
  auto* pSheet = dynamic_cast<ZEVSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

BOOL ZEVGeneralPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  m_cbMarquee.SubclassDlgItem(kMarquee, this);
  m_cbColumns.SubclassDlgItem(kColumns, this);
  m_cbSize.SubclassDlgItem(kSize, this);
  m_cbText.SubclassDlgItem(kTextFace, this);
  m_cbDigit.SubclassDlgItem(kDigitFace, this);
  LoadFromModeData();
  return TRUE;
}

// Reads the radio button, not the settings, so the buttons must be set first; with the list button
// unchecked the marquee speed is enabled.
void ZEVGeneralPage::EnableByType() {
  const BOOL list = IsDlgButtonChecked(kTypeList);
  for (int id : {kShowHeader, kUpDown, kColumns})
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(list);
  if (CWnd* p = GetDlgItem(kMarquee)) p->EnableWindow(!list);
}

void ZEVGeneralPage::LoadFromModeData() {
  ZEVModeData* pCopy = Copy();
  // A page that has no window yet has nothing to fill; OnInitDialog loads it when the window is
  // created.
  if (!pCopy || !GetSafeHwnd()) return;
  settingsfont::FillFaceCombos(m_cbText, m_cbDigit);
  ShowListName();
  CheckDlgButton(kTypeList, pCopy->GetType() == 1);
  CheckDlgButton(kTypeMarquee, pCopy->GetType() == 2);
  m_cbMarquee.ResetContent();
  for (UINT id : kIdsSpeeds) {
    CString text;
    text.LoadString(id);
    m_cbMarquee.AddString(text);
  }
  m_cbMarquee.SetCurSel(pCopy->GetMarqueeData().GetSpeed() / 3);
  m_cbColumns.ResetContent();
  for (int i = 1; i <= 5; i++) {
    CString text;
    text.Format("%d", i);
    m_cbColumns.AddString(text);
  }
  // Column counts outside 1 to 5 show as the nearest entry: 0 selects "1" at index 0, 9 selects
  // "5" at index 4.
  m_cbColumns.SetCurSel(std::clamp(pCopy->GetColumn(), 1, 5) - 1);
  CheckDlgButton(kShowTitle, pCopy->GetShowTitle() ? 1 : 0);
  CheckDlgButton(kLockSymbol, pCopy->GetLockSymbol() ? 1 : 0);
  CheckDlgButton(kShowHeader, pCopy->GetShowHeader() ? 1 : 0);
  CheckDlgButton(kUpDown, pCopy->GetShowUpDownSymbol() ? 1 : 0);
  settingsfont::ShowFontSet(m_cbSize, m_cbText, m_cbDigit, *pCopy);
  EnableByType();
}

void ZEVGeneralPage::OnTypeClicked() {
  ZEVModeData* pCopy = Copy();
  if (!pCopy) return;
  if (IsDlgButtonChecked(kTypeList)) pCopy->SetType(1);
  else if (IsDlgButtonChecked(kTypeMarquee)) pCopy->SetType(2);
  EnableByType();
}

// A change in one control stores the whole set. A combo without a selection returns -1 and is
// skipped, so the stored value survives instead of becoming speed -3 or column 0.
void ZEVGeneralPage::OnChanged() {
  ZEVModeData* pCopy = Copy();
  if (!pCopy) return;
  pCopy->SetShowTitle(IsDlgButtonChecked(kShowTitle) ? 1 : 0);
  pCopy->SetLockSymbol(IsDlgButtonChecked(kLockSymbol) ? 1 : 0);
  pCopy->SetShowHeader(IsDlgButtonChecked(kShowHeader) ? 1 : 0);
  pCopy->SetShowUpDownSymbol(IsDlgButtonChecked(kUpDown) ? 1 : 0);
  if (m_cbMarquee.GetCurSel() >= 0) pCopy->GetMarqueeData().SetSpeed(3 * m_cbMarquee.GetCurSel());
  if (m_cbColumns.GetCurSel() >= 0) pCopy->SetColumn(m_cbColumns.GetCurSel() + 1);
  settingsfont::StoreSize(m_cbSize, *pCopy);
}

void ZEVGeneralPage::OnOK() {
  if (ZEVModeData* pCopy = Copy()) settingsfont::StoreFaces(m_cbText, m_cbDigit, *pCopy);
}

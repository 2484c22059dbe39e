#include "ZEVSettingSheet.h"

#include <algorithm>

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
};
constexpr UINT kIdsSpeeds[3] = {44002, 44003, 44004};

}  // namespace

ZEVSettingSheet::ZEVSettingSheet(CWnd* pParent) : CModeSettingSheet(kGuid, pParent, 5) { AddPage(&m_page); }

void ZEVSettingSheet::RestoreDefault() {
  ZEVModeData kept;
  kept = m_data;
  if (!RestoreDefaultOf(5, m_data)) return;
  m_data.SetInit(kept.IsInit());
  m_data.SetSymbolList(kept.GetListID());
  for (int i = 0; i < CModeData::kSwitches; i++) m_data.SetSwitch(i, kept.GetSwitch(i));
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
END_MESSAGE_MAP()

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

void ZEVGeneralPage::EnableByType() {
  const BOOL list = IsDlgButtonChecked(kTypeList);
  for (int id : {kShowHeader, kUpDown, kColumns})
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(list);
  if (CWnd* p = GetDlgItem(kMarquee)) p->EnableWindow(!list);
}

void ZEVGeneralPage::LoadFromModeData() {
  ZEVModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  settingsfont::FillFaceCombos(m_cbText, m_cbDigit);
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

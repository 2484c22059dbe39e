#include "UserPaneSettingSheet.h"

namespace {
constexpr const char* kGuid = "72FF4F47-5057-44bd-A237-E13515492216";
enum : int { kAddress = 1121, kScroll = 1181 };
}  // namespace

CUserPaneSettingSheet::CUserPaneSettingSheet(CWnd* pParent)
    : CModeSettingSheet(kGuid, pParent, CUserPaneModeData::kPaneKind) {
  AddPage(&m_page);
}

void CUserPaneSettingSheet::RestoreDefault() { RestoreDefaultOf(CUserPaneModeData::kPaneKind, m_data); }

BOOL CUserPaneSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(CUserPaneModeData::kPaneKind, m_data); }

BEGIN_MESSAGE_MAP(CUserPaneSettingPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(kScroll, OnScroll)
END_MESSAGE_MAP()

CUserPaneModeData* CUserPaneSettingPage::Copy() const {
  auto* pSheet = dynamic_cast<CUserPaneSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

BOOL CUserPaneSettingPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  LoadFromModeData();
  return TRUE;
}

void CUserPaneSettingPage::LoadFromModeData() {
  CUserPaneModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return;
  SetDlgItemText(kAddress, pCopy->GetLinkAddr());
  CheckDlgButton(kScroll, pCopy->GetShowScroll() ? 1 : 0);
}

// The address is kept as typed; the pane decides what it opens.
BOOL CUserPaneSettingPage::SaveToModeData() {
  CUserPaneModeData* pCopy = Copy();
  if (!pCopy || !GetSafeHwnd()) return FALSE;
  CString text;
  GetDlgItemText(kAddress, text);
  pCopy->SetLinkAddr(text);
  return TRUE;
}

void CUserPaneSettingPage::OnScroll() {
  if (CUserPaneModeData* p = Copy()) p->SetShowScroll(IsDlgButtonChecked(kScroll) ? 1 : 0);
}

#include "UserPaneWizardPages.h"

#include "UserPaneModeData.h"

// ---- the user pane

BEGIN_MESSAGE_MAP(CUserPaneWizardPage, CWizardSettingPage)
  ON_BN_CLICKED(1181, OnScroll)
END_MESSAGE_MAP()

CUserPaneWizardPage::CUserPaneWizardPage() : CWizardSettingPage(IDD, CUserPaneModeData::kPaneKind, TRUE) {}

BOOL CUserPaneWizardPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CUserPaneModeData*>(pData);
  if (!p) return FALSE;
  m_strAddr = p->GetLinkAddr();
  m_nShowScroll = p->GetShowScroll();
  return TRUE;
}

void CUserPaneWizardPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CUserPaneModeData*>(pData);
  if (!p) return;
  if (CWnd* pBox = GetSafeHwnd() ? GetDlgItem(1121) : nullptr) pBox->GetWindowText(m_strAddr);
  p->SetLinkAddr(m_strAddr);
  p->SetShowScroll(m_nShowScroll);
}

void CUserPaneWizardPage::RefreshControls() {
  SetDlgItemText(1121, m_strAddr);
  CheckDlgButton(1181, m_nShowScroll ? BST_CHECKED : BST_UNCHECKED);
  RefreshHeaderStrip();
}

// ---- the quick report

BEGIN_MESSAGE_MAP(CQuickReportWizardPage, CWizardSettingPage)
  ON_WM_PAINT()
  ON_BN_CLICKED(1161, OnChoice)
  ON_BN_CLICKED(1162, OnChoice)
  ON_BN_CLICKED(1164, OnChoice)
  ON_BN_CLICKED(1165, OnChoice)
  ON_BN_CLICKED(1166, OnChoice)
  ON_BN_CLICKED(1169, OnChoice)
  ON_CBN_SELCHANGE(1242, OnChoice)
  ON_CBN_SELCHANGE(1243, OnChoice)
  ON_CBN_SELCHANGE(1244, OnChoice)
  ON_BN_CLICKED(1181, OnSync)
END_MESSAGE_MAP()

// Finish keeps its own caption here.
CQuickReportWizardPage::CQuickReportWizardPage() : CWizardSettingPage(IDD, CQuickReportModeData::kPaneKind, FALSE) {}

BOOL CQuickReportWizardPage::ReadModeData(CModeData* pData) {
  return CQuickReportLayoutChoice::ReadValues(pData, m_nLayout, m_nSync);
}

void CQuickReportWizardPage::WriteModeData(CModeData* pData) {
  CQuickReportLayoutChoice::WriteValues(pData, m_nLayout, m_nSync);
}

void CQuickReportWizardPage::OnPageDataUpdated() { WriteModeData(GetLiveModeData()); }

void CQuickReportWizardPage::RefreshControls() {
  RefreshHeaderStrip();
  // The link as the sheet's object holds it: the page's own is only what was clicked.
  if (CModeData* pLive = GetLiveModeData()) m_nSync = pLive->GetSyncTradeBar();
  m_choice.Show(m_nLayout, m_nSync);
}

// The line stands beside the header strip: the page has no separator place.
void CQuickReportWizardPage::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  if (!PlaceRect(IDC_STRIP_PLACE, rc)) return;
  DrawVerticalLine(dc, rc.right + 4, rc.top, rc.bottom);
}

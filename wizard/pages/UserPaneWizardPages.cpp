#include "UserPaneWizardPages.h"

#include "QuickReportModeData.h"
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
  auto* p = dynamic_cast<CQuickReportModeData*>(pData);
  if (!p) return FALSE;
  m_nLayout = p->GetLayout();
  m_nSync = p->GetSyncTradeBar();
  return TRUE;
}

void CQuickReportWizardPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CQuickReportModeData*>(pData);
  if (!p) return;
  p->SetLayout(m_nLayout);
  if (m_nLayout == 8) p->SetSyncTradeBar(m_nSync);
}

void CQuickReportWizardPage::OnPageDataUpdated() { WriteModeData(GetLiveModeData()); }

void CQuickReportWizardPage::RefreshControls() {
  RefreshHeaderStrip();
  // The link as the sheet's object holds it: the page's own is only what was clicked.
  if (CModeData* pLive = GetLiveModeData()) m_nSync = pLive->GetSyncTradeBar();
  m_choice.Show(m_nLayout, m_nSync);
}

// A line beside the header strip.
void CQuickReportWizardPage::OnPaint() {
  CPaintDC dc(this);
  CWnd* pPlace = GetDlgItem(IDC_STRIP_PLACE);
  if (!pPlace) return;
  CRect rc;
  pPlace->GetWindowRect(&rc);
  ScreenToClient(&rc);
  CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  CPen* pOld = dc.SelectObject(&pen);
  dc.MoveTo(rc.right + 4, rc.top);
  dc.LineTo(rc.right + 4, rc.bottom);
  dc.SelectObject(pOld);
}

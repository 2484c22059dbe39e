#pragma once
// The sector board's group page (275): the sector group of information
// table 26 and, for a group that has them, one of its sub-groups. A group
// without sub-groups is a national index, told to the sheet's object at once
// so that the later pages offer only what such a board shows.
#include "SectorModeData.h"
#include "SectorSettingSheet.h"
#include "WizardSettingPage.h"

class CSectorWizardGroupPage : public CWizardSettingPage {
 public:
  CSectorWizardGroupPage();
  BOOL ReadModeData(CModeData* pData) override;
  // A national index hides the fields 4 to 7.
  void WriteModeData(CModeData* pData) override;
  void RefreshControls() override;
  BOOL OnInitDialog() override;

 protected:
  void OnOK() override {}
  afx_msg void OnGroup();
  afx_msg void OnSubGroup();
  DECLARE_MESSAGE_MAP()

 private:
  void TellNational();
  void FillSubGroups();

  CSectorGeneralPage::Groups m_groups;
  CComboBox m_cbGroup, m_cbSub;
  CString m_strGroup, m_strLegacyID, m_strKey;
  BOOL m_bNational = FALSE;
};

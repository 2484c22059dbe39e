#pragma once
// The sector board's group page (275): the sector group of information
// table 26 and, for a group that has them, one of its sub-groups. A group
// without sub-groups is a national index, told to the sheet's object at once
// so that the display page (276: table, chart and panels) offers only what
// such a board shows.
#include <ZephSpinBox.h>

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

class CSectorWizardDisplayPage : public CWizardSettingPage {
 public:
  CSectorWizardDisplayPage();
  BOOL ReadModeData(CModeData* pData) override;
  // A national index stores no fields 4 to 7, no rotation and no panels.
  void WriteModeData(CModeData* pData) override;
  // Refuses neither table nor chart (43504), an interval out of 3..180 while
  // its switch is on, and no field (43522).
  BOOL UpdatePageData() override;
  void RefreshControls() override;
  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override;
  void OnOK() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL ReadNational();
  void ApplyRules();

  CZephSpinBox m_spinCycle, m_spinRotate;
  int m_nShowTable = 1, m_nShowHeader = 1, m_nUpDown = 1, m_nCycleMode = 0, m_nCycleSec = 3;
  int m_fields[CSectorModeData::kFields] = {1, 1, 1, 1, 1, 1, 1, 1};
  int m_nShowChart = 1, m_nType = 2, m_nLayout = 1, m_nShowTab = 1, m_nRotate = 1, m_nRotateSec = 3;
  int m_nIdxInfo = 0, m_nScatter = 0;
  BOOL m_bNational = FALSE;
  BOOL m_bRead = FALSE;  // the last read-back succeeded
};

#pragma once
// The news pane's wizard pages: the display (283: headline list, list with
// the article or ticker with its speed, title switch, font) and the filter
// (284, the kind's last: watch list, providers and categories). Both run on
// the controls the pane's own settings pages use.
#include <FontSizeCombo.h>

#include "NewsModeData.h"
#include "NewsSettingSheet.h"
#include "WizardSettingPage.h"

class CNewsWizardDisplayPage : public CWizardSettingPage {
 public:
  CNewsWizardDisplayPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  void RefreshControls() override;

 protected:
  void OnInitPage() override;
  void OnOK() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  // The page's values: type, article switch, speed, title, size and face.
  CNewsModeData m_values;
  CFontSizeCombo m_cbSize;
  CComboBox m_cbFace, m_cbSpeed;
};

class CNewsWizardFilterPage : public CWizardSettingPage {
 public:
  CNewsWizardFilterPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  // Refuses a provider or category filter without a ticked item (43513, 43514).
  BOOL UpdatePageData() override;
  void RefreshControls() override;
  CNewsFilterControls& GetControls() { return m_controls; }

 protected:
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnChooseList();
  afx_msg void OnSwitch(UINT nID);
  afx_msg LRESULT OnTreeChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CNewsModeData m_values;  // the filters until the trees show them
  CNewsFilterControls m_controls;
};

#pragma once
// The option chain's wizard pages: the product (265: group, sub-group and
// item of the option catalogue, within the login's exchanges), the display
// (266) and the quote columns (267). They run on the settings sheet's
// series combos, display controls and column editor.
#include "OptionModeData.h"
#include "OptionSettingSheet.h"
#include "WizardSettingPage.h"

class COptionWizardSymbolPage : public CWizardSettingPage {
 public:
  COptionWizardSymbolPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  void RefreshControls() override;
  const CString& GetSymbol() const { return m_strSymbol; }

 protected:
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnGroup();
  afx_msg void OnSubGroup();
  afx_msg void OnItem();
  DECLARE_MESSAGE_MAP()

 private:
  // The chosen item becomes the symbol; the product path goes to the sheet at once.
  void TakeChoice();
  CString m_strSymbol;
  COptionSeriesCombos m_series;
};

class COptionWizardDisplayPage : public CWizardSettingPage {
 public:
  COptionWizardDisplayPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  // Refuses a cycle time outside 3..180 while cycling.
  BOOL UpdatePageData() override { return UpdateData(TRUE); }
  void RefreshControls() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override;
  void OnOK() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  COptionModeData m_values;
  COptionDisplayControls m_controls;
  BOOL m_bRead = FALSE;  // the cycle time was read from the spin box
};

class COptionWizardColumnPage : public CWizardSettingPage {
 public:
  COptionWizardColumnPage();
  // Refuses a list without a column (43524).
  BOOL UpdatePageData() override;
  void WriteModeData(CModeData* pData) override;
  void RefreshControls() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  COptionColumnEditor& GetEditor() { return m_editor; }

 protected:
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnPaint() { CPaintDC dc(this); }
  afx_msg void OnSel() { m_editor.OnSelChange(); }
  afx_msg void OnAdd() { m_editor.OnAdd(); }
  afx_msg void OnRemove() { m_editor.OnRemove(); }
  afx_msg void OnUp() { m_editor.Move(-1); }
  afx_msg void OnDown() { m_editor.Move(1); }
  DECLARE_MESSAGE_MAP()

 private:
  COptionColumnEditor m_editor;
};

#pragma once
// The time-and-sales pane's settings sheet (kind 5): the general page (list
// or marquee display, marquee speed, columns, fonts and the display
// switches) and the field page, over a copy of the pane's settings.
#include <FontSizeCombo.h>

#include "SettingsSheet.h"
#include "ZEVFieldPage.h"
#include "ZEVModeData.h"

class ZEVGeneralPage : public CModePropertyPage {
 public:
  enum { IDD = 308 };
  ZEVGeneralPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  void OnOK() override;
  void LoadFromModeData() override;

 protected:
  afx_msg void OnTypeClicked();
  afx_msg void OnChanged();
  afx_msg void OnChooseList();
  DECLARE_MESSAGE_MAP()

 private:
  ZEVModeData* Copy() const;
  void ShowListName();
  void EnableByType();
  CComboBox m_cbMarquee, m_cbColumns, m_cbText, m_cbDigit;
  CFontSizeCombo m_cbSize;
};

class ZEVSettingSheet : public CModeSettingSheet {
 public:
  explicit ZEVSettingSheet(CWnd* pParent);
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  ZEVModeData& GetData() { return m_data; }
  void SetModeData(const ZEVModeData& data) { m_data = data; }
  ZEVGeneralPage& GetPage() { return m_page; }
  ZEVFieldPage& GetFieldPage() { return m_fields; }

 private:
  ZEVModeData m_data;
  ZEVGeneralPage m_page;
  ZEVFieldPage m_fields;
};

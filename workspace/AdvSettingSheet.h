#pragma once
// The statistics chart pane's settings sheet (kind 3): one page choosing the
// chart, its type, the title and overlap switches, the line width and fonts,
// over a copy of the pane's settings.
#include <FontSizeCombo.h>

#include "MarketModeData.h"
#include "SettingsSheet.h"

class CAdvSettingPage : public CModePropertyPage {
 public:
  enum { IDD = 305 };
  CAdvSettingPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  void OnOK() override;
  void LoadFromModeData() override;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnKindChanged();
  afx_msg void OnSizeChanged();
  afx_msg void OnTypeClicked();
  afx_msg void OnCheckClicked();
  DECLARE_MESSAGE_MAP()

 private:
  CAdvModeData* Copy() const;
  CComboBox m_cbKind, m_cbWidth, m_cbText, m_cbDigit;
  CFontSizeCombo m_cbSize;
};

class CAdvSettingSheet : public CModeSettingSheet {
 public:
  explicit CAdvSettingSheet(CWnd* pParent);
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  CAdvModeData& GetData() { return m_data; }
  void SetModeData(const CAdvModeData& data) { m_data = data; }
  CAdvSettingPage& GetPage() { return m_page; }

 private:
  CAdvModeData m_data;
  CAdvSettingPage m_page;
};

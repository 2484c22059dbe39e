#pragma once
// The index bar pane's settings sheet (kind 2): one page choosing which bar
// items the pane offers and in which order (the chosen list), which of them
// it shows (checked), the title switch and the fonts, over a copy of the
// pane's settings.
#include <FontSizeCombo.h>
#include <ZephIconButton.h>

#include "MarketModeData.h"
#include "SettingsSheet.h"

class CBarSettingPage : public CModePropertyPage {
 public:
  enum { IDD = 304 };
  CBarSettingPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The catalogue row (0-5) holding a bar item id; -1 when none does.
  static int CategoryOf(UINT nID);
  static CString ItemText(UINT nID);

 protected:
  afx_msg void OnPaint();
  afx_msg void OnCategory();
  afx_msg void OnAvailableSel();
  afx_msg void OnChosenSel();
  afx_msg void OnAdd();
  afx_msg void OnRemove();
  afx_msg void OnUp();
  afx_msg void OnDown();
  DECLARE_MESSAGE_MAP()

 private:
  CBarModeData* Copy() const;
  void FillAvailable(int nCategory);
  void TidyAvailable();
  void UpdateAddRemove();
  void UpdateMove(int nPos);
  BOOL IsChosen(UINT nID) const;
  void Move(int nBy);
  void Tell(UINT nID);

  CComboBox m_cbCategory, m_cbText, m_cbDigit;
  CFontSizeCombo m_cbSize;
  CListBox m_lbAvailable;
  CCheckListBox m_lbChosen;
  CZephIconButton m_btnUp, m_btnDown;
  CToolTipCtrl m_tip;
};

class CBarSettingSheet : public CModeSettingSheet {
 public:
  explicit CBarSettingSheet(CWnd* pParent);
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  CBarModeData& GetData() { return m_data; }
  void SetModeData(const CBarModeData& data) { m_data = data; }
  CBarSettingPage& GetPage() { return m_page; }

 private:
  CBarModeData m_data;
  CBarSettingPage m_page;
};

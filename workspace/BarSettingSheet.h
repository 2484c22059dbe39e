#pragma once
// The index bar pane's settings sheet (kind 2): one page choosing which bar
// items the pane offers and in which order (the chosen list), which of them
// it shows (checked), the title switch and the fonts, over a copy of the
// pane's settings.
#include <FontSizeCombo.h>
#include <ZephIconButton.h>

#include "MarketModeData.h"
#include "SettingsSheet.h"

// The bar items of a page (template 304 or the wizard's 255): the category
// combo, the available and chosen lists and their buttons. What the
// settings sheet's page and the wizard's item page share.
class CBarItemEditor {
 public:
  // Before the page's dialog initialises.
  void Attach(CWnd* pPage);
  // After it: the move buttons; FALSE when their tips cannot be made.
  BOOL Init();
  void Load(const CUIntArray& bars, const CUIntArray& shown);
  // The chosen ids in order and the checked ones; FALSE (43502, 43503) for
  // none chosen or none checked.
  BOOL Read(CUIntArray& bars, CUIntArray& shown);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  void Relay(MSG* pMsg);

  // The catalogue row (0-5) holding a bar item id; -1 when none does.
  static int CategoryOf(UINT nID);
  static CString ItemText(UINT nID);

 private:
  void FillAvailable(int nCategory);
  void TidyAvailable();
  void UpdateAddRemove();
  void UpdateMove(int nPos);
  BOOL IsChosen(UINT nID) const;
  void Move(int nBy);
  void Tell(UINT nID);
  void OnCategory();
  void OnAvailableSel();
  void OnChosenSel();
  void OnAdd();
  void OnRemove();
  void OnUp();
  void OnDown();

  CWnd* m_pPage = nullptr;
  CComboBox m_cbCategory;
  CListBox m_lbAvailable;
  CCheckListBox m_lbChosen;
  CZephIconButton m_btnUp, m_btnDown;
  CToolTipCtrl m_tip;
};

class CBarSettingPage : public CModePropertyPage {
 public:
  enum { IDD = 304 };
  CBarSettingPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  static int CategoryOf(UINT nID) { return CBarItemEditor::CategoryOf(nID); }
  static CString ItemText(UINT nID) { return CBarItemEditor::ItemText(nID); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CBarModeData* Copy() const;

  CComboBox m_cbText, m_cbDigit;
  CFontSizeCombo m_cbSize;
  CBarItemEditor m_items;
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

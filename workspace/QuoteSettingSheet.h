#pragma once
// The quote board's settings sheet (pane kind 4) and its general page. The
// page edits the sheet's copy of the board's settings; the board takes the
// copy back after OK.
#include <FontSizeCombo.h>
#include <ZephIconButton.h>
#include <ZephSpinBox.h>

#include "PaneModeData.h"
#include "QuoteGroupAlertPage.h"
#include "SettingsSheet.h"

class CZephSymbolListMgr;
class CZephTitle;
class CZephTitleMgr;

// What the settings sheet's general page and the wizard's quote-board
// pages share: the symbol list's name and choice, the column sets.
namespace quotepage {
// The column set the board would show: its own when known, else the default.
CString WantedTitleID(const CString& strID);
// Type and id of a list id's text form "t,id".
void SplitListText(const CString& text, int& nType, CString& strID);
// The name shown for a list (or group); FALSE without the list manager or
// for a group that is not there.
BOOL ListName(int nType, const CString& strID, CString& strName);
// The list-selection dialog over the values; TRUE when confirmed.
BOOL ChooseList(HWND hOwner, int& nType, CString& strID);
// The group-list dialog of a user list (type 1).
void EditGroups(HWND hOwner, int nType, const CString& strID);
// The column-set manager's set at an index (its own object); null for none.
CZephTitle* TitleAt(int nIndex);
// The sets' display names; the one with the id selected (its index, or -1).
int FillTitles(CComboBox& combo, const CString& strWanted);
BOOL NewTitle(CWnd* pOwner);
// The set edited; the combo's row renamed. FALSE when nothing changed.
BOOL EditTitle(CWnd* pOwner, const CString& strID, CComboBox& combo);
// The set's field names, about 370 pixels of them per line.
void ShowFields(CWnd* pPage, CEdit& edit, int nSel);
}  // namespace quotepage

class CQuoteGeneralPage : public CModePropertyPage {
 public:
  CQuoteGeneralPage();
  ~CQuoteGeneralPage() override;

  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override { return SaveToModeData(); }

  afx_msg void OnPaint();
  afx_msg void OnChooseList();
  afx_msg void OnEditGroups();
  afx_msg void OnTitleSelChange();
  afx_msg void OnNewTitle();
  afx_msg void OnEditTitle();
  afx_msg void OnSizeSelChange();
  afx_msg void OnShowTitle();
  afx_msg void OnShowSubTitle();
  afx_msg void OnPartialSort();
  afx_msg void OnCycleMode();
  afx_msg void OnLockSymbol();
  afx_msg void OnLockGroup();
  afx_msg void OnBkCue();
  DECLARE_MESSAGE_MAP()

 private:
  CQuoteModeData* Data() const;
  // The name of the list (or group) in 1121.
  void ShowListName(int nType, const CString& strID);
  void FillTitles();
  void UpdateEditTitle();
  void ShowFields();

  CEdit m_edList;
  CComboBox m_cbTitle;
  CZephIconButton m_btnNewTitle, m_btnEditTitle;
  CEdit m_edFields;
  CFontSizeCombo m_cbSize;
  CComboBox m_cbTextFace, m_cbDigitFace;
  CZephSpinBox m_spinCycle, m_spinRow, m_spinColumn;
  int m_nCycleTime = 3;
  int m_nRow = 1;
  int m_nColumn = 1;
};

class CQuoteSettingSheet : public CModeSettingSheet {
 public:
  explicit CQuoteSettingSheet(CWnd* pParent);
  ~CQuoteSettingSheet() override;

  BOOL OnInitDialog() override;
  // Asks; the copy becomes the kind's default without column widths, reset.
  void RestoreDefault() override;
  // The shown pages store, the user confirms; the copy becomes the kind's
  // default (no widths, FirstCol 0, Init 1) and def.xml is written.
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }

  void SetModeData(const CQuoteModeData& data) { m_data = data; }
  CQuoteModeData& GetData() { return m_data; }

 private:
  CQuoteModeData m_data;
  CQuoteGeneralPage m_general;
  CQuoteGroupAlertPage m_groups;
};

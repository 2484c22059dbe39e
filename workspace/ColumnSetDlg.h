#pragma once
// The quote board's column-set dialog (template 343): chooses the column set
// (a zephTitle set) the board shows, with buttons to make a new set or edit
// the chosen one and a preview of its fields. Works on a copy of the board's
// settings that the caller reads back after OK.
#include <afxwin.h>

#include <ZephIconButton.h>

#include <functional>
#include <memory>

#include "PaneModeData.h"

class CZephTitleMgr;

#define IDD_COLUMNSET 343
#define IDC_COLUMNSET_LIST 1242
#define IDC_COLUMNSET_NEW 1102
#define IDC_COLUMNSET_EDIT 1103
#define IDC_COLUMNSET_PREVIEW 1121
#define IDC_COLUMNSET_LINE 1142

class CColumnSetDlg : public CDialog {
 public:
  // pData: the settings to copy (their column set is the first choice); null: none chosen.
  explicit CColumnSetDlg(CWnd* pOwner, const CQuoteModeData* pData = nullptr);
  ~CColumnSetDlg() override;

  void SetModeData(const CQuoteModeData& data);
  CQuoteModeData& GetModeData() { return *m_pData; }
  CString GetChosenID() const { return m_strChosenID; }

  // The stock manager's column-set manager; unset or null: no sets.
  static void SetTitleMgrSource(std::function<CZephTitleMgr*()> fn);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnPaint();
  afx_msg void OnSelChange();
  afx_msg void OnNewSet();
  afx_msg void OnEditSet();
  DECLARE_MESSAGE_MAP()

 private:
  void FillList();
  void UpdateEditButton();
  void UpdatePreview();
  CString SelectedID() const;

  CWnd* m_pOwner;
  std::unique_ptr<CQuoteModeData> m_pData;
  CString m_strChosenID;
  CStringArray m_arrIDs;  // the list's sets, in its order
  CComboBox m_cbSets;
  CZephIconButton m_btnNew;
  CZephIconButton m_btnEdit;
  CEdit m_edPreview;
};

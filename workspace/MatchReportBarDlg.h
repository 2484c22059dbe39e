#pragma once
// The match report bar's settings dialog (template 339): the followed
// accounts (each verified with the order-routing service before it is
// added), the display types, the bar's rows and its fonts, on a copy of
// the frame's settings that only OK hands back.
#include <afxcmn.h>

#include "FontSizeCombo.h"
#include "MatchAccountEditor.h"
#include "MatchReportBarData.h"
#include "ZephIconButton.h"

class CMatchReportBarDlg : public CDialog {
 public:
  enum { IDD = 339 };
  explicit CMatchReportBarDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  CMatchReportBarData m_data;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CListCtrl& GetList() { return m_list; }
  CMatchAccountEditor& GetEditor() { return m_editor; }

 protected:
  void OnOK() override;
  afx_msg void OnDestroy();
  afx_msg void OnAdd() { m_editor.AddAccount(); }
  afx_msg void OnRemove() { m_editor.DeleteSelected(); }
  afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnOrloNotify(WPARAM wParam, LPARAM lParam) { return m_editor.OnOrloNotify(wParam, lParam); }
  DECLARE_MESSAGE_MAP()

 private:
  void InitListData();

  CListCtrl m_list;
  CComboBox m_cbText, m_cbDigit, m_cbRows;
  CFontSizeCombo m_cbSize;
  CZephIconButton m_btnAdd, m_btnRemove;
  int m_nRowsIndex = 0;
  CMatchAccountEditor m_editor{*this, m_list, 0};
};

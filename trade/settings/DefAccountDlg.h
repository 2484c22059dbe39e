#pragma once
// The default account dialog (command 11074): every account of every user id
// of the account list, one default per account kind ticked, and user ids
// dropped from the list. Only OK changes the list, and saves it.
#include <afxwin.h>

#include <XTPReportControl.h>

#include "ZephtReportCtrl.h"

class CAccountMgr;

// One row: shown texts and flags, held by value.
class CMultiData : public CXTPReportRecord {
 public:
  CString strUID;      // the first row of a user id only
  CString strDisplay;  // the part of the display user id after its first "-"
  int nDefault = 0;
  CString strKind;
  CString strAccount;
  int nDeletable = 0;
};

class CMultiAccountRecord : public CMultiData {
 public:
  // Builds the items from the data.
  void CreateItems();
};

class CDefAccountDlg : public CDialog {
 public:
  enum { IDD = 9702, IDC_GRID = 1142 };
  CDefAccountDlg(CWnd* pOwner, CAccountMgr* pAccountMgr);
  ~CDefAccountDlg() override;

  CZephtReportCtrl& GetGrid() { return m_grid; }
  const CStringArray& GetRemoved() const { return m_arrRemoved; }
  // The row action: the user id of the row and its following rows leave the grid.
  void RemoveRowUID(int nRow);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  // A row's action (1376): 6902 removes its user id.
  afx_msg void OnRowAction(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnMultiAccount();
  DECLARE_MESSAGE_MAP()

 private:
  void Fill();
  CAccountMgr* m_pAccountMgr;
  CZephtReportCtrl m_grid;
  CString m_strDefault[3];
  BOOL m_bSeen[3] = {};
  CStringArray m_arrRemoved;
};

// Opens the dialog over the frame manager's account list; nothing without one.
void OpenDefAccountDlg(CWnd* pOwner, CAccountMgr* pAccountMgr);

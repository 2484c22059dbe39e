#pragma once
// The account list's user ids (opened from the default account dialog):
// further user ids are deleted, and each one's certificate key settings are
// edited in the key settings dialog.
#include <afxwin.h>

#include <functional>

#include "ZephtReportCtrl.h"

class CAccountMgr;

// The certificate key settings of one user id.
class CUIDKeyDlg : public CDialog {
 public:
  enum { IDD = 9701 };
  explicit CUIDKeyDlg(CWnd* pOwner) : CDialog(IDD, pOwner) {}
  CString m_strID, m_strKeyPath, m_strPassword;
  int m_nMethod = 1;  // 0, 1 or 2

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnBrowse();
  DECLARE_MESSAGE_MAP()
};

// One row: the user id, its display name and whether it may be deleted.
class CMultiAccSetRec : public CXTPReportRecord {
 public:
  CMultiAccSetRec(LPCSTR lpszUID, LPCSTR lpszName, BOOL bDeletable);
  CString m_strUID;
  BOOL m_bDeletable;
};

class CMultiAccSetDlg : public CDialog {
 public:
  enum { IDD = 9700, IDC_GRID = 1142 };
  // Logs a further user id in to the active service; FALSE with the reason.
  using FurtherLogin = std::function<BOOL(LPCSTR lpszTSID, LPCSTR lpszUID, LPCSTR lpszPassword, CWnd* pOwner,
                                          CString& strError)>;
  static void SetFurtherLogin(FurtherLogin fn);

  CMultiAccSetDlg(CWnd* pOwner, CAccountMgr* pAccountMgr) : CDialog(IDD, pOwner), m_pAccountMgr(pAccountMgr) {}
  ~CMultiAccSetDlg() override;
  CZephtReportCtrl& GetGrid() { return m_grid; }
  // The key settings of the row's user id (the row action).
  void EditKey(int nRow);

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnAdd();
  afx_msg void OnDelete();
  // A row's action (1376): 6902 opens its key settings.
  afx_msg void OnRowAction(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
  // The key settings dialog's answer (tests answer it themselves).
  virtual INT_PTR RunKeyDlg(CUIDKeyDlg& dlg);

 private:
  void Fill();
  CAccountMgr* m_pAccountMgr;
  CZephtReportCtrl m_grid;
};

#pragma once
// The further user ids of a trading service: the list dialog shows the user
// ids of the service's user-id store besides its own one, with their login
// state, and lets the user add one (logging it in), reorder, delete, log in
// and log out; the login dialog logs one user id in through the trade
// manager. When the trading window's user id changes, the frame manager
// switches the window (messages 1458 and 1459 around the switch).
//
// Passwords pass from the edit box to the trade manager only; the dialogs
// wipe their copies.
#include <afxwin.h>

#include <map>
#include <vector>

#include "ZephIconButton.h"

class CUserIDStore;

// The rows the list shows: user id (the key), shown name and login state.
class CUserIDRowList {
 public:
  // Only with a user id and a shown name; FALSE otherwise.
  BOOL Add(LPCSTR lpszUID, LPCSTR lpszName, int bLoggedIn);
  int GetCount() const { return static_cast<int>(m_rows.size()); }
  // The shown name and the state: " (已登入)" or " (未登入)".
  CString RowText(int nRow) const;
  CString RowKey(int nRow) const;
  void SetLoggedIn(int nRow, int bLoggedIn);
  int IsLoggedIn(int nRow) const;
  BOOL Swap(int nRow1, int nRow2);
  // Later rows move up.
  BOOL Remove(int nRow);
  // Exact comparison; -1 when absent.
  int Find(LPCSTR lpszUID) const;
  void RemoveAll();

 private:
  struct Row {
    CString strUID, strName;
    int bLoggedIn = 0;
  };
  void Reindex();
  std::vector<Row> m_rows;
  std::map<CString, int> m_index;
};

// Logs one further user id in (template 225). Ends with 0 when the list must
// look again (GetResult 1), with IDCANCEL when the user gave up.
class CUserIDLoginDlg : public CDialog {
 public:
  enum { IDD = 225 };
  enum { kIdUser = 1121, kIdPassword = 1122, kIdStatus = 1123 };

  CUserIDLoginDlg(CWnd* pParent, CUserIDStore* pStore, LPCSTR lpszUID, LPCSTR lpszPassword, BOOL bAutoStart);
  ~CUserIDLoginDlg() override;

  CString GetUID() const { return m_strUID; }
  int GetResult() const { return m_bResult; }
  int IsLoggedIn() const { return m_bLoggedIn; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnEditFocus();
  DECLARE_MESSAGE_MAP()

 private:
  void Status(UINT nText);
  void Refused(int nField, UINT nText);

  CString m_strUID;
  CString m_strPassword;
  int m_bAutoStart = 0;
  int m_bLoggedIn = 0;
  int m_bResult = 0;
  UINT_PTR m_nTimer = 0;
  CUserIDStore* m_pStore = nullptr;
};

// The further user ids of one service (template 218).
class CUserIDListDlg : public CDialog {
 public:
  enum { IDD = 218 };
  enum {
    kIdUser = 1121,
    kIdPassword = 1122,
    kIdAdd = 1101,
    kIdClose = 1102,
    kIdUp = 1103,
    kIdDown = 1104,
    kIdDelete = 1105,
    kIdLogin = 1106,
    kIdLogout = 1107,
    kIdNone = 1108,
    kIdSelectedName = 1141,
    kIdListTitle = 1142,
    kIdList = 1202,
  };

  CUserIDListDlg(CWnd* pParent, CUserIDStore* pStore);

  const CUserIDRowList& GetRows() const { return m_rows; }

  void OnAdd();
  void OnMoveUp();
  void OnMoveDown();
  void OnDelete();
  void OnLogin();
  void OnLogout();
  void Refill();
  void UpdateButtons();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnClose();
  afx_msg void OnNothing() {}
  afx_msg void OnSelChangeList();
  DECLARE_MESSAGE_MAP()

 private:
  CString TSID() const;
  void RefreshSelectedName();
  void ReplaceLine(int nRow);
  void SelectRow(int nRow);
  void RemoveRow(int nRow);
  // Switches the trading window when the store's selected user id is not lpszUID.
  void SwitchTo(LPCSTR lpszUID, BOOL bOnlyWhenOther);
  BOOL LogOut(const CString& strUID);

  CEdit m_edUser, m_edPassword;
  CButton m_btnAdd, m_btnClose;
  CZephIconButton m_btnUp, m_btnDown, m_btnDelete, m_btnLogin, m_btnLogout;
  CStatic m_stSelected, m_stTitle;
  CListBox m_list;
  CUserIDRowList m_rows;
  CUserIDStore* m_pStore = nullptr;
};

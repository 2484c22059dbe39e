#pragma once
// The account list of a match report settings window (the pane's account
// page, the bar's dialog): each typed account is verified with the
// order-routing service before it joins the list; the answer comes as
// WM_ORLO_NOTIFY through the stock manager's notify list. Controls: list
// 1202, add 1101, remove 1102, account edit 1121, code edit 1122.
#include <afxcmn.h>

class CMatchAccountEditor {
 public:
  // nMaxAccounts 0: no cap.
  CMatchAccountEditor(CWnd& host, CListCtrl& list, int nMaxAccounts) : m_host(host), m_list(list), m_nMax(nMaxAccounts) {}
  ~CMatchAccountEditor();
  CMatchAccountEditor(const CMatchAccountEditor&) = delete;
  CMatchAccountEditor& operator=(const CMatchAccountEditor&) = delete;

  // "%.7d" of a number that is not 0; TRUE when the text was changed so.
  static BOOL NormalizeAccount(CString& strAccount);
  BOOL IsPending() const { return m_bPending; }
  // Registers the host for the answers; limits the edits.
  void Init();
  // The host's window is going away.
  void Destroy();
  void AddAccount();
  void AppendAccount(const CString& strAccount);
  void DeleteSelected();
  LRESULT OnOrloNotify(WPARAM wParam, LPARAM lParam);
  // TRUE when the key was the editor's.
  BOOL PreTranslateMessage(MSG* pMsg);
  int Selected() const;
  void UpdateDeleteButton();

 private:
  void LockButtons(BOOL bEnable);
  void EndRequest();
  BOOL EditKey();
  void Message(UINT nID);

  CWnd& m_host;
  CListCtrl& m_list;
  const int m_nMax;
  LPARAM m_hRequest = 0;
  BOOL m_bPending = FALSE;
  BOOL m_bRegistered = FALSE;
};

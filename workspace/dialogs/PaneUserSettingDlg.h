#pragma once
// The settings a pane keeps of its own instead of the page's (template 222):
// its font (1181), symbol (1182), list (1183), the single-symbol pane's
// sub-mode (1184, kind 1 only), the K-line chart's second symbol (1185,
// kind 10 only) and following the trade bar (1186, kinds 1 and 10). The
// caller copies the values in before the run and back after IDOK.
#include <afxwin.h>

class CPaneUserSettingDlg : public CDialog {
 public:
  enum { IDD = 222, IDC_FONT = 1181, IDC_SYMBOL, IDC_LIST, IDC_SUBMODE, IDC_DUALSYMBOL, IDC_TRADEBAR };
  CPaneUserSettingDlg(CWnd* pParent, int nKind);

  int GetUserFont() const { return m_nUserFont; }
  void SetUserFont(int n) { m_nUserFont = n; }
  int GetUserSymbol() const { return m_nUserSymbol; }
  void SetUserSymbol(int n) { m_nUserSymbol = n; }
  int GetUserList() const { return m_nUserList; }
  void SetUserList(int n) { m_nUserList = n; }
  int GetUserSubMode() const { return m_nUserSubMode; }
  void SetUserSubMode(int n) { m_nUserSubMode = n; }
  int GetUserDualSymbol() const { return m_nUserDualSymbol; }
  void SetUserDualSymbol(int n) { m_nUserDualSymbol = n; }
  int GetSyncTradeBar() const { return m_nSyncTradeBar; }
  void SetSyncTradeBar(int n) { m_nSyncTradeBar = n; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_nUserFont = 0, m_nUserSymbol = 0, m_nUserList = 0, m_nUserSubMode = 0, m_nUserDualSymbol = 0;
  int m_nKind;
  int m_nSyncTradeBar = 0;
};

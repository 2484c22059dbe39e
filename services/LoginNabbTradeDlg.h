#pragma once
// The trade login dialog: the user logs in to one trading service of the
// broker with the personal id (or an account number) and the trade password.
// The trade manager gives it the service index and the service's
// configuration and runs it through the frame manager; it sends the trade
// login through the trade manager, follows it to its end (in the trade-login
// edition with the data login after it) and then takes the first steps after
// a login: the user's account, the main frames told, the version check. It
// ends with IDOK only after a complete login.
//
// The password goes to the profile's memory only: never to a file, the log
// or the screen (the show-password icon shows it while the button is held).
#include <afxwin.h>

#include <vector>

#include "BalloonEdit.h"
#include "XTButton.h"

class ITSConfig;
struct QUILLP_ACCINFO;

class CLoginNabbTradeDlg : public CDialog {
  DECLARE_DYNAMIC(CLoginNabbTradeDlg)

 public:
  enum { IDD = 395 };
  enum {
    kIdLog = 6535,
    kIdSettings = 6900,
    kIdKindId = 1161,
    kIdKindAccount = 1162,
    kIdOnlinePwd = 1101,
    kIdMarketLabel = 651,
    kIdBranchLabel = 652,
    kIdIdLabel = 653,
    kIdPasswordLabel = 654,
    kIdMarket = 1242,
    kIdLoginId = 1121,
    kIdPassword = 1123,
    kIdBranch = 1243,
    kIdSim = 1185,
    kIdRemember = 1181,
    kIdTitle = 660,
    kIdModeTitle = 661,
    kIdGroup = 6536,
    kIdLogo = 6537,
    kIdMessage1 = 1122,
    kIdMessage2 = 1124,
    kIdModeNormal = 1163,
    kIdModeEasy = 1164,
    kIdShowPassword = 655,
    kIdMessageWnd = 236,
  };
  // The market codes of the market list: 2 securities ("S"), 4 futures ("F").
  enum { kMarketStock = 2, kMarketFutures = 4 };

  explicit CLoginNabbTradeDlg(CWnd* pParent = NULL);
  ~CLoginNabbTradeDlg() override;

  // The service index (negative: none) and its configuration (taken with AddRef).
  void SetServiceInfo(int nIndex, ITSConfig* pConfig);
  // The branch code of the first branch record whose id equals the text;
  // empty for an empty id, when none matches or no configuration is set.
  CString GetBranchCode(LPCSTR lpszBranchId) const;

  // Characters 5 to 8 of an id shown as "*" (shorter ids unchanged).
  static CString MaskLoginId(LPCSTR lpszId);
  // The simulation setting of a service's "TradeDefault" text (its "EnableSim"; 0 when none).
  static int ReadEnableSim(LPCSTR lpszXml);
  // The simulation type a setting gives: 4 -> 1, 8 -> 2, 16 -> 2 when the box is checked, else 0.
  static int SimTypeOf(int nSetting, BOOL bChecked);

  // The account bookkeeping of the trade logins: the securities and the
  // futures accounts of the latest login (their keys), kept for the program's
  // login dialogs. The trade manager empties it before a re-login's accounts
  // and tells it each account.
  static void ClearLoginAccounts();
  static void AddLoginAccount(const QUILLP_ACCINFO& account);
  static const std::vector<CString>& GetLoginAccounts(BOOL bFutures);

  int GetKind() const { return m_nKind; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnLogoClicked();
  afx_msg void OnKindId();
  afx_msg void OnKindAccount();
  afx_msg void OnConnSettings();
  afx_msg void OnOnlinePassword();
  afx_msg void OnSelChangeMarket();
  afx_msg void OnChangeLoginId();
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataInitNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL LoadServiceInfo();
  void CreateMessageWnds();
  void FillMarkets();
  void FillBranches();
  void LoadProfileFields();
  void SetKind(int nKind);
  void UpdateKindRadios();
  void UpdateLayout();
  // 0 idle, 1 busy, 2 the login is finished.
  void SetState(int nState);
  void Status(LPCSTR lpszText);
  BOOL ValidateAndStore();
  int SelectedMarket() const;
  CString ServiceId() const;
  void StartQuoteLink();
  void FinishLogin();
  void ShowPassword(BOOL bShow);
  BOOL OverShowIcon(CPoint point) const;

  ITSConfig* m_pConfig = nullptr;
  int m_nIndex = -1;
  HBITMAP m_hLogo = NULL;
  CWnd* m_pMessageWnd[2] = {nullptr, nullptr};
  CEdit m_edLog;
  CXTButton m_btnSettings;
  CButton m_rdKindId, m_rdKindAccount;
  CXTButton m_btnOK, m_btnCancel, m_btnOnlinePwd;
  CStatic m_stLabels[4];
  CComboBox m_cbMarket;
  CEdit m_edLoginId;
  CBalloonEdit m_edPassword;
  CComboBox m_cbBranch;
  int m_nKind = 1;
  CString m_strKeptId;
  CButton m_chkSim;
  int m_bAbort = 0;
  int m_nEnableSim = 0;
  HBITMAP m_hShown = NULL, m_hHidden = NULL;
  BOOL m_bPasswordShown = FALSE;
  BOOL m_bFinished = FALSE;
};

#pragma once
// The login-channel view: a page's child view in which the user changes a
// trading account's routing password, and its panel, which the order-routing
// views also use to verify an account. The panel sends the request to the
// order-routing library and shows the answer when its 1154 arrives through
// the stock manager.
#include <afxwin.h>

#include <OrloProxy.h>

#include <functional>

#include "HookMembers.h"
#include "PageView.h"

#define IDC_LOGINCH_PANEL 9708
#define IDC_LOGINCH_SEND 1101
#define IDC_LOGINCH_CLEAR 1102
#define IDC_LOGINCH_RESET 1103
#define IDC_LOGINCH_ACCOUNT 1121
#define IDC_LOGINCH_PASSWORD 1122
#define IDC_LOGINCH_NEWPWD 1123
#define IDC_LOGINCH_NEWPWD2 1124
#define ID_LOGINCH_CANCEL 6490
#define WM_LOGINCH_FOCUS (WM_USER + 502)   // 1526: restore the focus step
#define WM_LOGINCH_CANCEL (WM_USER + 503)  // 1527: cancel the request, or clear
#define WM_LOGINCH_DONE (WM_USER + 504)    // 1528: to the parent after a success
#define WM_LOGINCH_REPAINT (WM_USER + 523)  // 1547: repaint all parts

// What the panel asks of the main frame and the order-routing library; each
// member is set (to the "none" answers) from the start.
struct LoginChHooks {
  // The account the main frame shows and the password it keeps.
  std::function<CString()> frameAccount;
  std::function<CString()> framePassword;
  // The main frame takes the account (and password) as its current one.
  std::function<void(const CString& account, const CString& password)> setFrameAccount;
  // The main frame's current account texts emptied and its page flag cleared.
  std::function<void()> clearFrameAccount;
  // The main frame's command page of an order-routing service type (1, 2 or 4).
  std::function<void(int nType)> openServicePage;
  // The login's order-routing service type.
  std::function<int()> serviceType;
  // The message bar's text; empty: idle.
  std::function<void(const CString& text)> setStatusText;
  // A message of the resource library's text.
  std::function<void(UINT nTextID)> showMessage;
  // The user id of the user profile.
  std::function<CString()> userId;
  // The login's routing code and branch; FALSE without them.
  std::function<BOOL(CString& strRouting, CString& strBranch)> loginInfo;
  // The order-routing library.
  std::function<BOOL(const OrloParamVerify*, LPARAM*)> verify;
  std::function<BOOL(const OrloParamChangePwd*, LPARAM*)> changePwd;
  // The answer of a request (nMode 0 verification, 1 password change); null when none.
  std::function<const OrloVerifyAnswer*(int nMode, LPARAM hRequest)> answer;
  std::function<void(LPARAM hRequest)> release;
};
ZEPH_HOOKS(LoginChHooks, frameAccount, framePassword, setFrameAccount, clearFrameAccount, openServicePage,
           serviceType, setStatusText, showMessage, userId, loginInfo, verify, changePwd, answer, release)

class CLoginChPanel : public CWnd {
 public:
  enum { kModeVerify = 0, kModeChangePwd = 1 };

  CLoginChPanel() = default;
  ~CLoginChPanel() override;

  static void SetHooks(LoginChHooks hooks);
  static LoginChHooks& Hooks();
  // The message of a refused verification (answer's result code) and of a
  // failed request (notice kind); 0 when there is none to show.
  static UINT RefusalMessage(int nResult);
  static UINT NoticeMessage(int nKind);

  BOOL Create(const RECT& rect, CWnd* pParent, UINT nID, int nMode);
  void SetTitle(LPCSTR lpszTitle);
  void SetMode(int nMode);
  int GetMode() const { return m_nMode; }
  // Arms sending once a complete (7-character) account is typed.
  void SetAutoSend(BOOL bAuto) { m_bAutoSend = bAuto; }
  void SetFocusStep(int nStep);
  int GetFocusStep() const { return m_nFocusStep; }
  LPARAM GetPendingRequest() const { return m_hRequest; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
  afx_msg LRESULT OnOrloNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCancelOrClear(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRestoreFocus(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRepaintAll(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSend();
  afx_msg void OnClear();
  afx_msg void OnReset();
  afx_msg void OnCancel();
  afx_msg void OnAccountChange();
  afx_msg void OnEditKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  void TakeTexts();
  void Layout();
  void SendRequest();
  void EnableInput(BOOL bEnable);
  void Message(UINT nTextID);
  BOOL FocusIs(UINT nID) const;

  CWnd m_labels[4];
  CEdit m_edits[4];
  CButton m_buttons[3];
  CFont m_font;
  CString m_strAccount, m_strPassword, m_strNewPwd, m_strNewPwd2;
  CString m_strTitle;
  int m_nMode = kModeChangePwd;
  LPARAM m_hRequest = 0;
  BOOL m_bBusy = FALSE;
  int m_nFocusStep = 1;
  BOOL m_bAutoSend = FALSE;
};

class CLoginChDataView : public CChildViewWnd {
  DECLARE_DYNCREATE(CLoginChDataView)

 public:
  CLoginChDataView() = default;
  CLoginChPanel& GetPanel() { return m_panel; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnOrloNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCancel();
  DECLARE_MESSAGE_MAP()

 private:
  CLoginChPanel m_panel;
  BOOL m_bRegistered = FALSE;
};

#pragma once
// What the trade login dialogs (the trade login, the further user ids and the
// other-account login) ask of the trade manager, the frame manager and the
// trading library. The program fills it from its wiring (TradeLoginWiring);
// tests fill it with their own. An unset member answers as "cannot" (FALSE,
// 0, empty) and the step that needs it is logged.
#include <afxwin.h>

#include <functional>
#include "HookMembers.h"

struct QUILLP_ACCINFO;

struct TradeLoginServices {
  // ---- the trade manager
  // Sends the trade login of the service with the profile's credentials, the
  // dialog as the requester; TRUE when the login went through.
  std::function<BOOL(int nIndex, CWnd* pDlg)> handleConn;
  // The other-account login: request kind 4 on the service, the dialog as the requester.
  std::function<BOOL(int nIndex, CWnd* pDlg)> handleOtherAccount;
  std::function<int(int nIndex)> connState;
  std::function<void(int nIndex, int nState)> setConnState;
  // Logs the service out (the trade manager's disconnect, quietly).
  std::function<void(int nIndex)> logout;
  std::function<CString()> lastError;
  std::function<void()> clearLastError;
  // The last login answer's code (17: a forced update) and error number (-1002: no message box).
  std::function<int()> lastLoginCode;
  std::function<int()> lastLoginErr;
  // Aborts the trade manager's pending request; FALSE when none is pending.
  std::function<BOOL()> abortPending;
  std::function<CString(int nIndex)> serviceId;
  std::function<int(LPCSTR lpszTSID)> findService;  // -1 when none
  // The user id the service's login answer named (the data login uses it).
  std::function<CString(int nIndex)> tradeUserId;
  // The first steps after a login: the user's account (null when none) and the certificates.
  std::function<void(int nIndex, const QUILLP_ACCINFO* pAccount)> setupAccount;
  std::function<void(int nIndex)> setupCA;
  // A further user id logged in (bConnect TRUE, with its password) or out.
  std::function<BOOL(LPCSTR lpszTSID, LPCSTR lpszUser, LPCSTR lpszPassword, BOOL bConnect, CWnd* pOwner)> loginUID;

  // ---- the trading library and its proxy
  std::function<void(int nType)> setTradeSimType;
  // The service's logo (the caller deletes it); null when it has none.
  std::function<HBITMAP(LPCSTR lpszTSID)> loadLogo;
  // The service's web address (its web information block); empty when none.
  std::function<CString(LPCSTR lpszTSID)> webAddress;

  // ---- the frame manager and the application
  // Runs a login dialog modally through the frame manager (it is the open login dialog meanwhile).
  std::function<INT_PTR(CDialog* pDlg)> runLoginModal;
  // A message box through the application's message function (ShowMessageStr); the button pressed.
  std::function<int(CWnd* pOwner, LPCSTR lpszText, UINT nStyle)> showMessage;
  // The frame manager's message box (ShowAppMessage: style | 0x40000).
  std::function<int(LPCSTR lpszText, CWnd* pParent, UINT nStyle)> showAppMessage;
  std::function<void(CWnd* pWnd)> bringToFront;
  std::function<int()> getModeFlag;
  std::function<void(int nMode)> setModeFlag;
  std::function<void(UINT nMessage, WPARAM wParam, LPARAM lParam)> broadcastToMainFrames;
  // The main frame of a window (null: the first one).
  std::function<CWnd*(CWnd* pWnd)> mainFrame;
  // Switches the trading window of the service to the user id (messages 1458 and 1459 around it).
  std::function<void(LPCSTR lpszTSID, LPCSTR lpszUser, CWnd* pOwner)> switchTradeUser;
  // The main frame's data download dialog (the session's first data), modal over pParent.
  std::function<void(CWnd* pParent)> runDataDownload;
  // The setting of the broker's online password page when the service names none.
  std::function<CString()> defaultOnlinePwdUrl;
  // The message windows of the login dialog: one made over a placeholder's
  // rectangle; showing an address (navigated) or an HTML text.
  std::function<CWnd*(CWnd* pParent, const CRect& rc, UINT nID)> createMessageWnd;
  std::function<void(CWnd* pWnd, LPCSTR lpszUrl, LPCSTR lpszHtml)> showMessageWnd;
};
ZEPH_HOOKS(TradeLoginServices, handleConn, handleOtherAccount, connState, setConnState, logout, lastError,
           clearLastError, lastLoginCode, lastLoginErr, abortPending, serviceId, findService, tradeUserId,
           setupAccount, setupCA, loginUID, setTradeSimType, loadLogo, webAddress, runLoginModal, showMessage,
           showAppMessage, bringToFront, getModeFlag, setModeFlag, broadcastToMainFrames, mainFrame,
           switchTradeUser, runDataDownload, defaultOnlinePwdUrl, createMessageWnd, showMessageWnd)

void SetTradeLoginServices(TradeLoginServices services);
const TradeLoginServices& GetTradeLoginServices();

// The message box of the trade dialogs: the services' message function (the
// application's), else the outside library's as it stands.
int TradeLoginMessage(CWnd* pOwner, LPCSTR lpszText, UINT nStyle);

#pragma once
// The user profile store: the login texts of the data/authentication
// service, its login options, the trade login and the proxy part, kept in the
// registry (section "Settings" of the application's key). Texts are written
// with the keyless encoding (EncodeStoredString); the secrets (Password, Key,
// TradePWD, TradeFutOptPass, AuthPwd) only as protected texts
// (ProtectStoredString), and read in either form, so an old value is
// rewritten protected at the next save. Secrets are never logged.
// The get-or-set accessors replace a text only when the argument is not
// empty and return a copy.
#include <afx.h>
#include <afxcoll.h>

// The connection part of the profile: the proxy and the real-time link mode
// (registry values of section "Settings", each an encoded text).
struct CProxyInfo {
  int m_nAutoProxy = 1;  // 1: the system's proxy settings, 0: the proxy below
  CString m_strProxyIP;
  int m_nProxyPort = 0;
  int m_nAuthProxy = 0;  // 1: the proxy wants a user and password
  CString m_strAuthID;
  CString m_strAuthPwd;  // a protected text in the registry
  int m_nAutoRT = 1;     // 1: automatic, 0: HTTP
  int m_nNonAutoRTOption = 1;
};

class CUserProfile {
 public:
  // The login-reply texts the default login document carries, in its order.
  enum LoginText {
    kVeltKey,
    kAppID,
    kExchID,
    kNewsID,
    kLastAuthTime,
    kDefExch,
    kDefExchPush,
    kUserIDFull,
    kServerTime,
    kAutoLogoutTime,
    kLoginTextCount
  };

  CUserProfile() = default;
  ~CUserProfile();
  CUserProfile(const CUserProfile&) = delete;
  CUserProfile& operator=(const CUserProfile&) = delete;

  // Returns the key text; a non-empty lpszKey replaces it first.
  CString GetSetVeltKey(LPCSTR lpszKey = NULL) { return GetSetLoginText(kVeltKey, lpszKey); }
  CString GetSetLoginText(int nText, LPCSTR lpszText = NULL);
  // The login values of a trade login that stands for the program's login
  // (the trade-login edition), empty ones included: the quote key, the
  // application, exchange and news rights (the exchanges also as the
  // exchange list) and the full user id.
  void TakeQuoteLogin(LPCSTR lpszKey, LPCSTR lpszAppIds, LPCSTR lpszExchIds, LPCSTR lpszNewsIds,
                      LPCSTR lpszUserIDFull);

  CString GetSetUserID(LPCSTR lpszUser = NULL);
  CString GetSetPassword(LPCSTR lpszPassword = NULL);
  // The text of the "VELT-COOKIE" header.
  CString GetSetCookie(LPCSTR lpszCookie = NULL);
  // The session text of the login; emptied at log-out.
  CString GetSetSession(LPCSTR lpszSession = NULL);
  void ClearSession();
  // The exchange codes handed to the quote component at a login ("TW,HK").
  CString GetSetExchList(LPCSTR lpszList = NULL);
  // The password and the session text are wiped from memory.
  void ForgetSecrets();
  void ForgetPassword();

  // 0 no, 1 yes, 2 fixed.
  int GetRememberPassword() const { return m_nRememberPassword; }
  void SetRememberPassword(int nRemember) { m_nRememberPassword = nRemember; }

  void GetProxy(CProxyInfo& settings) const { settings = m_proxy; }
  // Also sets the HTTP-mode flag: 1 when the record's AutoRT is 0.
  void SetProxy(const CProxyInfo& settings);
  // Nonzero reads the eight values from the registry (a missing one keeps its
  // value; AutoRT and NonAutoRTOption have their defaults), 0 writes them all.
  // FALSE when the key cannot be opened (nothing changed).
  BOOL LoadProxy(int nLoad);
  int GetHttpMode() const { return m_nHttpMode; }
  void SetHttpMode(int nHttp) { m_nHttpMode = nHttp; }

  // The quote link's mode: 0 automatic, 1 HTTP, 2 HTTP automatic (the quote
  // manager writes 1 on its fall-back to pulling), and the HTTP kind of mode 1:
  // 0 pulling, 1 streaming. In memory; the link reads them when it connects.
  int GetDataMode() const { return m_nDataMode; }
  void SetDataMode(int nMode) { m_nDataMode = nMode; }
  int GetHttpKind() const { return m_nHttpKind; }
  void SetHttpKind(int nKind) { m_nHttpKind = nKind; }
  // The login's follow-up step (the session's first data) was done.
  BOOL m_bFollowUpDone = FALSE;
  // ---- the quote service's server messages (registry values of "Settings")
  // Loads (bLoad 1) or saves (0) the keys of the instant messages already
  // shown ("RTMsgReaded"); FALSE when the registry could not be read or written.
  BOOL SaveRTMsgReaded(CStringList& list, BOOL bLoad);
  // The last instant-message sequence number of a source ("RTMsg-<source>"):
  // nValue -1 reads, else writes; returns the stored number (0 when none).
  long long SaveRTMsgState(LPCSTR lpszSource, long long nValue);
  // The last handled forced-logout frame time ("ForceLogout"): an empty text
  // reads, else writes; returns the stored text.
  CString SaveForceLogout(LPCSTR lpszFrameTime);
  // The general sequence number, raised by instant messages without a source.
  long long m_nRTMsgSeq = 0;
  // The whole profile in the registry: nonzero loads, 0 saves; first the
  // trade-login and proxy parts, then the login values (Name ... AutoTrade),
  // then the automatic-trade flag. The password is kept only while it is
  // remembered (mode 1) and only when it can be protected; a non-empty
  // "UserAuto" of section "Korr" makes the login an automatic user's (mode 2,
  // the install image's AutoUserPassword when no password is there).
  BOOL LoadLogin(int nLoad = 1);
  BOOL SaveLogin() { return LoadLogin(0); }
  BOOL Save() { return LoadLogin(0); }
  // The trade-login part (TradePID ... TradeKeepFutOptPass). Saved with both
  // remember flags 0, the identifiers are cleared but for the branch id; the
  // trade passwords are kept only while their keep flags are set.
  BOOL LoadTradeLogin(int nLoad);
  // Loads (nonzero) the double word "AutoTrade" into login item 18 when it
  // exists, or saves item 18 there.
  BOOL SaveAutoTradeFlag(int nLoad);

  // ---- options the data/authentication component keeps (login items)
  void SetLoginInfoInt(int nItem, int nValue);
  int GetLoginInfoInt(int nItem) const;
  void SetAutoTrade(int n) { SetLoginInfoInt(18, n); }
  int GetAutoTrade() const { return GetLoginInfoInt(18); }
  void SetActReportAuto(int n) { SetLoginInfoInt(19, n); }
  int GetActReportAuto() const { return GetLoginInfoInt(19); }
  void SetActReportWarn(int n) { SetLoginInfoInt(20, n); }
  int GetActReportWarn() const { return GetLoginInfoInt(20); }
  void SetActReportLight(int n) { SetLoginInfoInt(21, n); }
  int GetActReportLight() const { return GetLoginInfoInt(21); }
  void SetActReportSound(int n) { SetLoginInfoInt(22, n); }
  int GetActReportSound() const { return GetLoginInfoInt(22); }
  void SetActReportStyle(int n) { m_nActReportStyle = n; }
  int GetActReportStyle() const { return m_nActReportStyle; }
  int GetShowPopup() const { return m_nShowPopup; }
  void SetShowPopup(int n) { m_nShowPopup = n; }
  // 1 when the proxy part's AutoRT is 0.
  int GetNoAutoReconnect() const { return m_proxy.m_nAutoRT == 0 ? 1 : 0; }

  // The extra values of the login: only non-empty pairs are taken or given.
  void SetExtraValues(const CMapStringToString& map);
  void GetExtraValues(CMapStringToString& map) const;

  // The password's get-or-set accessor under its other name.
  CString UpdateAndGetText4(LPCSTR lpszPassword = NULL) { return GetSetPassword(lpszPassword); }
  CString GetLastAuthTime(LPCSTR lpszText = NULL) { return GetSetLoginText(kLastAuthTime, lpszText); }
  CString GetDefExch(LPCSTR lpszText = NULL) { return GetSetLoginText(kDefExch, lpszText); }

  // ---- the trade login
  // The login kind: 1 personal id (TradePID), 2 securities account
  // (TradeIVACNO), 4 futures account (TradeFOID), 8 general id (TradeGenID).
  int TradeMethod = 1;
  CString TradePID, TradeIVACNO, TradeFOID, TradeGenID;
  CString TradeBID;  // the branch id of the account kinds
  // The id of the kept kind; empty for another kind.
  CString GetTradeLoginID() const;
  // The kept trade password and the futures account's password (get-or-set,
  // memory only: never written, logged or shown).
  CString TradePassword(LPCSTR lpszPassword = NULL);
  CString TradeFutOptPass(LPCSTR lpszPassword = NULL);
  void ForgetTradeSecrets();
  // 1 while the trade login is a test account's.
  int m_nTestAccount = 0;
  // The trade login dialog's remember boxes: the personal id, the account number.
  int TradeRemPID = 0;
  int TradeRemAcc = 0;
  int TradeFutOptContinue = 0;
  // Whether the trade password and the futures password are kept in the registry.
  int TradeKeepPass = 0;
  int TradeKeepFutOptPass = 0;

  UINT m_nSysMsgSeq = 0;
  int m_nAppInitState = 0;

 private:
  CString m_strTradePassword, m_strTradeFutOptPass;
  CString m_texts[kLoginTextCount];
  CString m_strUserID;
  CString m_strPassword;
  CString m_strCookie;
  CString m_strSession;
  CString m_strExchList;
  int m_nRememberPassword = 0;
  CProxyInfo m_proxy;
  CMapStringToString m_extra;
  int m_nShowPopup = 1;
  int m_nActReportStyle = 0;
  int m_nHttpMode = 0;
  int m_nDataMode = 0;
  int m_nHttpKind = 0;
};

extern CUserProfile g_UserProfile;

// Overwrites a text's bytes before it is emptied (secrets).
void WipeText(CString& text);

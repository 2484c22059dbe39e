#pragma once
// CTradeUtil: the static helpers that many windows share. One class, its
// members split by concern:
//   TradeUtilWeb.cpp     web parameters, browsers, URL test, adapter list
//   TradeUtilSymbol.cpp  symbol input and texts, order kinds
//   TradeUtilReg.cpp     registry values and trees
//   TradeUtilText.cpp    files, splitting, character helpers, values
//   TradeUtilDraw.cpp    drawing helpers and window states
// What the helpers need of the application, the stock manager and the
// windows of later subsystems comes through the setters under "Sources";
// an unset source reads as "not there" (no stock manager, no application
// object, no trading settings) and the helpers answer as they do then.
#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>

#include <functional>
#include <vector>

class CComboBox;
class CFile;
class COleDateTime;
class COrder;
class CSymbolTableMgr;
class CZephSymbolListMgr;
struct SymbolInfo;
struct ifaddrs;

// The stock manager as the symbol helpers read it (it owns both managers;
// either may be null while none is loaded).
class ITradeStockMgr {
 public:
  virtual CZephSymbolListMgr* GetSymbolListMgr() = 0;
  virtual CSymbolTableMgr* GetSymbolTableMgr() = 0;

 protected:
  ~ITradeStockMgr() = default;
};

// The trading-service manager's connection state (2 and 3: logged in).
class ITradeConnState {
 public:
  virtual int GetConnState() = 0;

 protected:
  ~ITradeConnState() = default;
};

// The main frame as IsStatusPaneCommandEnabled reads it.
class IStatusPaneFrame {
 public:
  // The mode of the active page tab from the main status bar; FALSE when the
  // frame has no status bar.
  virtual BOOL GetActiveTabMode(int& nMode) = 0;

 protected:
  ~IStatusPaneFrame() = default;
};

// The frame manager's mode flag.
class IFrameModeFlag {
 public:
  virtual int GetModeFlag() = 0;

 protected:
  ~IFrameModeFlag() = default;
};

class CTradeUtil {
 public:
  CTradeUtil() = delete;

  // ---- Sources (set once by the application; main thread)
  static void SetStockMgr(ITradeStockMgr* pStockMgr);
  // The application object's order-routing service type; unset: there is no
  // application object.
  static void SetOrloServiceTypeSource(std::function<int()> source);
  // The system parameters' user exchange order.
  static void SetUserDefExchOrderSource(std::function<void(CUIntArray&)> source);
  // The trading-service settings: (service id, exchange number, key) -> the
  // value of the exchange's entry, 0 when the service or entry is missing.
  static void SetExchangeInfoSource(std::function<int(LPCSTR, int, int)> source);
  // The symbol library's indicator searches (kind 0 financial, 1 commodity,
  // 2 option): fills the texts and answers whether one was chosen. Unset:
  // the dialogs are not there, logged, and the outputs stay as they were.
  static void SetIndicatorSearch(
      std::function<BOOL(int nKind, HWND hOwner, LPCSTR lpszStart, CStringArray& out, int* pKind)> search);
  // Opens a section key under the application's registry key in
  // HKEY_CURRENT_USER with the access given (creating it for KEY_WRITE);
  // NULL when it cannot. The caller closes it.
  static void SetProfileSectionOpener(std::function<HKEY(LPCSTR lpszSection, REGSAM sam)> opener);
  // The terminal's own addresses (page://, command://, module://) go to the
  // main frame's dispatch; unset they are refused.
  static void SetOwnUrlHandler(std::function<BOOL(LPCSTR lpszUrl)> handler);
  // The embedded browser window (last way of opening an address): address,
  // header lines, window title, target frame. Unset: no such window.
  static void SetBrowserWindowOpener(
      std::function<BOOL(const CString&, const CString&, const CString&, const CString&)> opener);
  // Hands the four texts to that window; FALSE (logged) when there is none.
  static BOOL OpenBrowserWindow(const CString& strUrl, const CString& strHeaders, const CString& strTitle,
                                const CString& strFrame);
  // Where an address goes first (the shell, ShellExecute "open", by
  // default); answers whether it was opened.
  static void SetShellUrlOpener(std::function<BOOL(LPCSTR lpszUrl)> opener);
  // Where the adapter list is read (getifaddrs and freeifaddrs unless set):
  // the reader answers 0 with the list, or -1 with errno set; the list read
  // goes back to the releaser.
  static void SetAdapterListSource(std::function<int(ifaddrs** ppList)> reader,
                                   std::function<void(ifaddrs* pList)> releaser);

  // ---- Web parameters
  static BOOL EncryptUrlParameter(const CString& strPlain, CString& strStamp, CString& strCipher,
                                  const CString& strKey = CString());
  static BOOL EncryptMessageForGet(const CString& strPlain, CString& strMethod, CString& strStamp,
                                   CString& strCipher);
  static BOOL CheckEncryptMessageForGet(const CString& strEncodedMsg, const CString& strSeed,
                                        const CString& strOriginalMsg);
  // ppData receives a new[] buffer of *pnLength + 1 bytes (the last zero)
  // that the caller frees with delete[].
  static BOOL EncryptPostData(const CString& strPlain, CString& strHeader, BYTE** ppData, int* pnLength);
  static CString EncryptWithKeySeed(const CString& strPlain, const CString& strKey);
  static BOOL BuildTimedHash(const CString& strFirst, const CString& strSecond, const CString& strPlain,
                             CString& strStamp, CString& strHash, CString& strCipher);
  static BOOL HashWithSalt(const CString& strFirst, const CString& strSecond, const CString& strStamp,
                           CString& strHash);
  // "%.4d%.2d%.2d-%.2d%.2d%.2d" of the date number and hhmmss.
  static CString FormatStampText(int nTime, int nDate);
  // The clock parts of the GET and POST stamps: the date number, minute +
  // second, and the GET stamp "%d-%02d%02d%02d".
  static void GetStampParts(const SYSTEMTIME& st, int& nDate, int& nMinSec, CString& strGetStamp);
  // "%4d%02d%02d%02d%02d" of year, month, day, hour and minute.
  static CString FormatHashStamp(const SYSTEMTIME& st);

  // ---- Browsers: only http and https addresses reach a browser; the
  // terminal's own schemes go to their handler. TRUE when something took
  // the address.
  static BOOL OpenUrlInDefaultBrowser(LPCSTR lpszUrl);
  static BOOL OpenUrlInChrome(LPCSTR lpszUrl);
  static BOOL IsValidUrl(LPCSTR lpszUrl);
  static int GetMacAddressList(CStringArray& arrList, BOOL bWithIp);
  // The words of a command line, split with the Windows rules, and the
  // command line that gives those words back.
  static void SplitCommandLine(LPCSTR lpszCmd, CStringArray& arrArgs);
  static CString JoinCommandLine(const CStringArray& arrArgs);

  // ---- Symbols
  static BOOL ParseSymbolInput(HWND hOwner, const CString& strText, CString& strID);
  static BOOL ResolveSymbolText(HWND hOwner, const CString& strText, CString& strID, CString& strDisplay);
  static BOOL ResolveSymbolEdit(CWnd* pEdit, HWND hOwner, CString strText, CString& strID, CString& strDisplay);
  static BOOL GetSymbolDisplayText(const CString& strID, CString& strDisplay);
  static CString FormatSymbolPair(const SymbolInfo& info);
  static CString FormatSymbolWithName(const CString& strID, const CString& strKey, BOOL bWithName,
                                      BOOL bNeedExch);
  static BOOL HasSymbolTableEntry(const CString& strID);
  // The symbol's name in the stock manager's symbol table 2; FALSE when it has none.
  static BOOL GetSymbolTableName(const CString& strID, CString& strName);
  static int SearchFinIndicator(HWND hOwner, LPCSTR lpszStart, CString& strOut1, CString& strOut2);
  static int SearchCommIndicator(HWND hOwner, LPCSTR lpszStart, CString& strOut1, CString& strOut2, int& nKind);
  static int SearchOptionIndicator(HWND hOwner, LPCSTR lpszStart, CString& strOut1, CString& strOut2,
                                   CString& strOut3);

  // ---- Order kinds
  static BOOL IsKindAllowedInMode(int nKind);
  // The application kind (its mode) offers the report and login-channel
  // modules: 1, 2 or 4; without an application object every kind does.
  static BOOL IsKindAllowedInApp(int nKind);
  static int GetOrderKindGroup(int nKind);
  static int GetTypeMask(int nKind);
  static int ConvertTradeKind(int nSymbolType, int nSubType);
  static int ConvertTradeKind2(int nSymbolType, int nSubType);
  static BOOL GetOrderPriceFlag(COrder* pOrder, ITradeConnState* pTradeMgr, int* pFlag);
  // A symbol handed on alone (a pane's symbol link): flag 1 and neither a
  // price nor the market's.
  static BOOL IsSymbolOnlyOrder(const COrder& order);
  static int GetExchangeInfoFlag(int nExch, LPCSTR lpszText, int nLength);
  static int MatchQuickOrder(int nMode, const COrder* pOrder, int nMask, const CString& strTSID,
                             const CString& strSymbol, int nMarket);

  // ---- Registry
  static BOOL ReadProfileDword(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD& dwValue);
  static BOOL WriteProfileDword(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD dwValue);
  static BOOL WriteRegDword(HKEY hRoot, LPCSTR lpszKey, LPCSTR lpszName, DWORD dwValue);
  static BOOL WriteRegString(HKEY hRoot, LPCSTR lpszKey, LPCSTR lpszName, LPCSTR lpszValue);
  static void DeleteRegistryTree(HKEY hRoot, LPCSTR lpszKey);

  // ---- Files and texts
  static BOOL FileExists(LPCSTR lpszPath);
  static BOOL IsValidFileName(LPCSTR lpszName);
  static CString ReadWholeFile(CFile* pFile);
  static int ShellFileOperation(LPCSTR lpszFrom, LPCSTR lpszTo, UINT nFunc);
  static BOOL StartsWithNoCase(LPCSTR lpszPrefix, LPCSTR lpszText);
  static CString DoubleAmpersands(LPCSTR lpszText);
  static void ToHalfWidth(CString& strText);
  static void SplitToStringArray(LPCSTR lpszText, char chSep, CStringArray& arrOut);
  static void SplitToStringArrayAll(LPCSTR lpszText, char chSep, CStringArray& arrOut);
  static void SplitToVector(LPCSTR lpszText, char chSep, std::vector<CString>& vecOut, BOOL bKeepEmpty);
  static void SplitToUIntArraySkipEmpty(LPCSTR lpszText, char chSep, CUIntArray& arrOut);
  static BOOL IsPlainAsciiWord(LPCSTR lpszText);

  // ---- Drawing and windows
  static void DrawDlgItemUnderline(CDC* pDC, CWnd* pDlg, UINT nID, int nRightMargin);
  static BOOL FitComboDropWidth(CComboBox* pCombo);
  static int GetOsVersionClass();
  static void CopyDCInTiles(CDC* pTarget, CDC* pSource, int nLeft, int nTop, int nRight, int nBottom,
                            BOOL bDirect);
  static BOOL IsStatusPaneCommandEnabled(UINT nID, IStatusPaneFrame* pFrame, IFrameModeFlag* pFrameMgr);
  static BOOL GetDateMonthsAgo(int nMonths, COleDateTime& date);
  // The name the query views' date limits use for it.
  static BOOL GetDateMonthsBack(int nMonths, COleDateTime& date) { return GetDateMonthsAgo(nMonths, date); }
  // The same from a given day.
  static BOOL GetDateMonthsBefore(int nYear, int nMonth, int nDay, int nMonths, COleDateTime& date);

  // ---- Values (the no-value marker is 0x80000000 / -2147483648.0)
  static BOOL IsValidPositive(int nValue);
  static BOOL IsValidTimeOfDay(int nSeconds);
  static BOOL IsValidFieldValue(int nValue, int nKind, int nFlag);
  static BOOL IsValidPrice(double dPrice);
};

// The display text of a symbol id ("2330 台積電": the code without the
// suffix of a default exchange, and the name); FALSE for an unknown symbol.
BOOL GetSymbolInfoByName(LPCSTR lpszID, CString& strDisplay);

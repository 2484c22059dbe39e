#pragma once
// The user's system parameters: fonts, custom pages, keyboard mode, default
// exchanges, home page, start-up and tab options, grid lines, update
// highlight, simulated quotes and the colour texts of symbol classes and quote
// fields. SysParam.xml and SysColor.xml in one folder; UseMultiMarket in the
// registry. One instance for the program (g_pSysParam), used on the main thread.
//
// Files are written whole under a temporary name and renamed; a file that is
// not XML is moved aside (name + ".bad") and the defaults are used.
#include <afx.h>
#include <afxcoll.h>

#include <functional>

class CZephTitleMgr;

class CSysParam {
 public:
  CSysParam();

  // ---- seams to the parts that own these facts; the application sets them.
  // The font manager's program-wide face, size range and default size.
  void SetFontDefaults(LPCSTR lpszFace, int nMinSize, int nMaxSize, int nDefaultSize);
  // The region's XML declaration line (CzephApp::GetRegionCaption).
  void SetXmlDeclaration(LPCSTR lpszDeclaration) { m_strXmlDecl = lpszDeclaration; }
  // Column 0 of each row of the quote cache's information table 6, in order;
  // FALSE when the table is not there.
  void SetSymbolClassSource(std::function<BOOL(CStringArray&)> source) { m_symbolClasses = std::move(source); }
  // The column-set manager (held by the stock manager); NULL when none.
  void SetTitleMgr(const CZephTitleMgr* pTitleMgr) { m_pTitleMgr = pTitleMgr; }
  // The application's registry key (root and path) whose "Settings" holds UseMultiMarket.
  void SetRegistryKey(HKEY hRoot, LPCSTR lpszAppKey);

  // ---- files
  BOOL LoadFromFolder(LPCSTR lpszFolder);
  BOOL Reload();
  BOOL Load(LPCSTR lpszFile);
  BOOL Save(LPCSTR lpszFile);
  // Save into the folder, then tell the running system (data-service command 12).
  BOOL SaveAndNotify();
  void SetDefaults();
  // 1 both colour lists read, 2 no usable SysColor.xml, 0 otherwise.
  int LoadSysColor();
  BOOL SaveSysColor(BOOL bMoving);
  BOOL MigrateColors();
  // Replaces the old folder by the new one in the values of new\Data\SysParam.xml.
  void RelocateFolderPaths(LPCSTR lpszOldFolder, LPCSTR lpszNewFolder);

  // ---- accessors
  CString GetCustomPage0() const { return m_strCustomPage0; }
  CString GetCustomPage1() const { return m_strCustomPage1; }
  void SetCustomPage0(LPCSTR lpszPage) { m_strCustomPage0 = lpszPage; }
  void SetCustomPage1(LPCSTR lpszPage) { m_strCustomPage1 = lpszPage; }
  int GetDefaultFont() const { return m_nDefaultFont; }
  void SetDefaultFont(int nSize) { m_nDefaultFont = nSize; }
  void GetFontFaces(CString& strTextFace, CString& strDigitFace) const {
    strTextFace = m_strTextFont;
    strDigitFace = m_strDigitFont;
  }
  void SetFontFaces(LPCSTR lpszTextFace, LPCSTR lpszDigitFace) {
    m_strTextFont = lpszTextFace;
    m_strDigitFont = lpszDigitFace;
  }
  CString GetSymbolColor() const { return m_strSymbolColor; }
  CString GetFieldColor() const { return m_strFieldColor; }
  void SetSymbolColor(const CString& strColor) { m_strSymbolColor = strColor; }
  void SetFieldColor(const CString& strColor) { m_strFieldColor = strColor; }
  void SetKeyBoardType(int nType) { m_nKeyBoardType = nType; }
  // Typed commands and the symbol box (the main frame).
  int GetKeyBoardType() const { return m_nKeyBoardType; }
  int GetInvalidIDType() const { return m_nInvalidIDType; }
  void SetInvalidIDType(int nType) { m_nInvalidIDType = nType; }
  BOOL GetRemRecentSymbol() const { return m_bRemRecentSymbol; }
  // Each user keeps the main frames' settings of their own.
  BOOL GetSaveSettingByAcc() const { return m_bSaveSettingByAcc; }
  void SetSaveSettingByAcc(BOOL bByAcc) { m_bSaveSettingByAcc = bByAcc; }
  int GetDefExchMode() const { return m_nDefExchMode; }
  void SetDefExchMode(int nMode) { m_nDefExchMode = nMode; }
  void GetUserDefExch(CUIntArray& exch) const { exch.Copy(m_arrUserDefExch); }
  void GetUserDefExchOrder(CUIntArray& order) const { order.Copy(m_arrUserDefExchOrder); }
  void SetUserDefExch(const CUIntArray& exch) { m_arrUserDefExch.Copy(exch); }
  void SetUserDefExchOrder(const CUIntArray& order) { m_arrUserDefExchOrder.Copy(order); }
  int GetHomePageType(int nSlot) const;
  CString GetHomePageUrl(int nSlot) const;
  void SetHomePageType(int nSlot, int nType);
  void SetHomePageUrl(int nSlot, LPCSTR lpszUrl);
  BOOL GetLastPage() const { return m_bLastPage; }
  void SetLastPage(BOOL b) { m_bLastPage = b; }
  BOOL GetUseLastPage() const { return m_bUseLastPage; }
  void SetUseLastPage(BOOL b) { m_bUseLastPage = b; }
  BOOL GetLastTVMode() const { return m_bLastTVMode; }
  void SetLastTVMode(BOOL b) { m_bLastTVMode = b; }
  BOOL GetMiniWarningMsg() const { return m_bMiniWarningMsg; }
  // The main frames' warning indicators light up ("ShowWarning", default on).
  BOOL IsWarningShown() const { return m_bShowWarning; }
  void SetWarningShown(BOOL b) { m_bShowWarning = b; }
  void SetMiniWarningMsg(BOOL b) { m_bMiniWarningMsg = b; }
  BOOL GetSingleTab() const { return m_bSingleTab; }
  void SetSingleTab(BOOL b) { m_bSingleTab = b; }
  BOOL GetSingleBigTab() const { return m_bSingleBigTab; }
  BOOL GetSingleFrameDockingInspect() const { return m_bSingleFrameDockingInspect; }
  void SetSingleFrameDockingInspect(BOOL b) { m_bSingleFrameDockingInspect = b; }
  int GetGridLineType() const { return m_nGridLineType; }
  void SetGridLineType(int n) { m_nGridLineType = n; }
  BYTE GetShowDataUpdateBkClr() const { return m_bShowDataUpdateBkClr; }
  void SetShowDataUpdateBkClr(BYTE b) { m_bShowDataUpdateBkClr = b; }
  BYTE GetShowSimQuote() const { return m_bShowSimQuote; }
  void SetShowSimQuote(BYTE b) { m_bShowSimQuote = b; }
  BOOL GetAlertHistDlgShow() const { return m_bAlertHistDlgShow; }
  void SetAlertHistDlgShow(BOOL b) { m_bAlertHistDlgShow = b; }
  // Section "Settings" of the application key; 0 when absent.
  DWORD GetUseMultiMarket() const;
  BOOL SetUseMultiMarket(DWORD dwValue);

  // The defaults that come from the font manager.
  int GetMinFontSize() const { return m_nMinFontSize; }
  int GetMaxFontSize() const { return m_nMaxFontSize; }

  // ---- the parameters (users read several of them directly)
  CString m_strFolder;
  int m_nInvalidIDType = 1;
  BOOL m_bCustom0 = 1;
  BOOL m_bCustom1 = 1;
  CString m_strCustomPage0;
  CString m_strCustomPage1;
  int m_nDefaultFont = 15;
  CString m_strTextFont;
  CString m_strDigitFont;
  CString m_strSymbolColor;
  CString m_strFieldColor;
  BOOL m_bAutoSavePage = 1;
  int m_nKeyBoardType = 0;
  BOOL m_bRemRecentSymbol = 1;
  BOOL m_bSingleTab = 1;
  BOOL m_bSingleBigTab = 0;
  BOOL m_bSingleFrameDockingInspect = 1;
  int m_nDefExchMode = 0;
  CUIntArray m_arrUserDefExch;
  CUIntArray m_arrUserDefExchOrder;
  CUIntArray m_arrHomePageType;
  CStringArray m_arrHomePageUrl;
  BOOL m_bLastPage = 0;
  BOOL m_bLastTVMode = 1;
  BOOL m_bUseLastPage = 0;
  BOOL m_bMiniWarningMsg = 0;
  BOOL m_bShowWarning = 1;
  BOOL m_bSaveSettingByAcc = 0;
  int m_nGridLineType = 0;
  BYTE m_bShowDataUpdateBkClr = 0;
  BYTE m_bShowSimQuote = 1;
  BOOL m_bAlertHistDlgShow = 0;

 private:
  int LoadSymbolColors();
  int LoadFieldColors();
  CString DefaultTextFace() const;
  CString DefaultDigitFace() const;
  CString SysColorPath() const { return m_strFolder + "\\SysColor.xml"; }

  CString m_strFontFace;  // the font manager's face; empty: the region's text face
  int m_nMinFontSize = 10;
  int m_nMaxFontSize = 32;
  int m_nFontDefault = 15;
  CString m_strXmlDecl;
  std::function<BOOL(CStringArray&)> m_symbolClasses;
  const CZephTitleMgr* m_pTitleMgr = nullptr;
  HKEY m_hRegRoot = NULL;
  CString m_strRegKey;
};

// The program's instance: the application object makes it before it starts
// (the constructor reads region texts, so not during static construction).
extern CSysParam* g_pSysParam;

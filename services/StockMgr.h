#pragma once
// The stock manager: a hidden window that the connection managers re-send the
// services' notifications to and that hands them on to the windows registered
// with it. One instance for the program (g_pStockMgr), made by the application's
// settings step; used on the main thread.
#include <afxwin.h>

#include <vector>

#include "CheckItemList.h"

class CStockAttr;
class CStockList;
class CSymbolTableMgr;
class CZephSymbolListMgr;

class CStockMgr : public CWnd, public ICheckItemListStockMgr {
 public:
  CStockMgr() = default;
  ~CStockMgr() override;

  // The hidden (message-only) window; FALSE when it cannot be made.
  BOOL CreateMgr();

  // The web host of the current login; empty before a login.
  CString GetHtmlServer() const;
  // The data manager's copy of the login's web host.
  void SetHtmlServer(LPCSTR lpszHost) { m_strHtmlServer = lpszHost ? lpszHost : ""; }
  // The logged-in user's folder name (the user id); empty before a login.
  CString GetUserFolderName() const { return m_strUserFolder; }
  void SetUserFolderName(LPCSTR lpszFolder) { m_strUserFolder = lpszFolder; }

  // The symbol tables and lists of the outside symbol library; null while none is loaded.
  CSymbolTableMgr* GetSymbolTableMgr() const { return m_pSymbolTableMgr; }
  CZephSymbolListMgr* GetSymbolListMgr() const { return m_pSymbolListMgr; }
  void SetSymbolTableMgr(CSymbolTableMgr* pMgr) { m_pSymbolTableMgr = pMgr; }
  void SetSymbolListMgr(CZephSymbolListMgr* pMgr) { m_pSymbolListMgr = pMgr; }
  // A text of a symbol table; FALSE when there is no table manager or no text.
  BOOL LookUpSymbolText(int nTable, const CString& strID, const CString& strKey, CString& strOut) const;

  // The symbol's benchmark symbols from the market-data proxy (mark 1: chosen
  // by default; none when the symbol has no benchmark); *ppList is new for
  // the caller to delete. FALSE for an unknown symbol.
  BOOL GetBenchmarkList(const CStockAttr* pAttr, CStockList** ppList) override;
  // The symbols related to the key's by a relation (1-7); FALSE for another
  // relation, one the market data does not serve, or an unknown symbol.
  BOOL GetRelatedSymbolList(const CStockAttr* pKey, int nRelation, CStockList** ppList) override;

  // Windows that hear the notifications this manager hands on.
  void RegisterWindow(HWND hWnd);
  void UnregisterWindow(HWND hWnd);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CString m_strUserFolder;
  CString m_strHtmlServer;
  CSymbolTableMgr* m_pSymbolTableMgr = nullptr;  // not owned
  CZephSymbolListMgr* m_pSymbolListMgr = nullptr;  // not owned
  std::vector<HWND> m_windows;
};

extern CStockMgr* g_pStockMgr;

// TRUE when the version record carries the trade-login edition text (set by
// the application from its version record).
BOOL IsTradeLoginEdition();
void SetTradeLoginEdition(BOOL bTradeLogin);

// The data-server address in use; FALSE (and empty texts) when none is known.
BOOL GetCurrentKorrAddress(CString& strAddress, CString& strSecond);
void SetCurrentKorrAddress(LPCSTR lpszAddress, LPCSTR lpszSecond);

#pragma once
// The stock manager's services as the settings objects and pages use them:
// a list manager, an optional column-set manager and symbol table, symbol
// types by id (table 110), first symbols of lists, and the trade helpers'
// look-ups over the same. Nothing else answers.
#include <ZephSymbolListMgr.h>
#include <ZephTitleMgr.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ListID.h"
#include "NewsProviderSet.h"
#include "StockList.h"
#include "StockMgr.h"
#include "TradeUtil.h"

namespace pagetest {

class CFakeStockMgr : public IStockMgr, public ITradeStockMgr {
 public:
  CZephSymbolListMgr lists;
  CZephTitleMgr* titles = nullptr;
  CSymbolTableMgr* tables = nullptr;
  std::map<std::string, int> symbolTypes;  // known symbols and their type
  CString firstSymbol;                     // GetFirstSymbolOfList's answer (empty: none)
  std::map<std::string, std::string> benchmarks;  // symbols' benchmarks
  int resolved = 0;
  int added = 0;

  CNewsHeadlineList* CreateHeadlineList() override { return nullptr; }
  const CNewsProviderSet* newsSet = nullptr;  // copied out when set
  CNewsProviderSet* CreateNewsProviderSet() override { return newsSet ? new CNewsProviderSet(*newsSet) : nullptr; }
  int GetMatchReportMode() override { return 0; }
  int AddNotifyWnd(HWND) override { return 0; }
  int RemoveNotifyWnd(HWND) override { return 0; }
  BOOL LookUpSymbolValue(int, LPCSTR, LPCSTR, long&) override { return FALSE; }
  // The symbol-table and name look-ups (unset: no answer).
  std::function<BOOL(int nTable, LPCSTR lpszID, CString& strOut)> lookUpString;
  std::function<BOOL(LPCSTR lpszName, CString& strID)> lookUpName;
  BOOL LookUpSymbolString(int nTable, LPCSTR lpszID, LPCSTR, CString& strOut) override {
    return lookUpString ? lookUpString(nTable, lpszID, strOut) : FALSE;
  }
  BOOL LookUpNameGetSymbolID(LPCSTR lpszName, CString& strID) override {
    return lookUpName ? lookUpName(lpszName, strID) : FALSE;
  }
  // The exchange-rights answer (unset: no answer).
  std::function<BOOL(LPCSTR, int&)> authorize;
  BOOL IsAuthorizedSymbol(LPCSTR lpszID, int& nAuthorized) override {
    nAuthorized = 0;
    return authorize ? authorize(lpszID, nAuthorized) : FALSE;
  }
  BOOL CreateStockKey(LPCSTR, CStockKey**, int) override { return FALSE; }
  CString HandleDefaultExchangeSymbol(LPCSTR lpszText) override { return lpszText; }
  CZephSymbolListMgr* GetSymbolListMgr() override { return &lists; }
  CSymbolTableMgr* GetSymbolTableMgr() override { return tables; }
  CZephTitleMgr* GetTitleMgr() override { return titles; }
  BOOL ResolveSymbolList(CZephSymbolListMgr*, CListID*, int) override { return ++resolved, TRUE; }
  BOOL AddSymbolList(CListID*) override { return ++added, TRUE; }
  // The list objects CreateSymbolList hands out (none while unset).
  std::function<CStockList*(CListID*)> makeList;
  // A makeList: a list of the comma list's ids, as the id carries them.
  static CStockList* ListOfIDs(CListID* pID) {
    auto* pList = new CStockList;
    CString text = pID ? pID->GetID() : CString();
    int at = 0;
    for (CString id = text.Tokenize(",", at); at >= 0; id = text.Tokenize(",", at)) pList->Add(id);
    return pList;
  }
  BOOL CreateSymbolList(CListID* pID, CStockList** ppList, int) override {
    *ppList = makeList ? makeList(pID) : nullptr;
    return *ppList != nullptr;
  }
  BOOL IsTitleID(LPCSTR lpszID) override { return titles && lpszID && titles->GetTitle(lpszID) != nullptr; }
  BOOL GetDefaultTitleID(CString& strID) override {
    std::unique_ptr<CZephTitle> p(titles ? titles->GetDefault() : nullptr);
    strID = p ? p->GetID() : CString();
    return p != nullptr;
  }
  BOOL GetDefaultListID(CZephSymbolListMgr*, CListID*, int) override { return FALSE; }
  BOOL GetFirstGroupListID(CZephSymbolListMgr*, CListID*, int) override { return FALSE; }
  BOOL LookUpSymbolInt(int nTable, LPCSTR lpszID, LPCSTR, int& nOut) override {
    auto it = symbolTypes.find(lpszID ? lpszID : "");
    if (nTable != 110 || it == symbolTypes.end()) return FALSE;
    nOut = it->second;
    return TRUE;
  }
  BOOL CreateTitleByID(LPCSTR, CTitleHandle**) override { return FALSE; }
  BOOL CreateTitleByIndex(int, CTitleHandle**) override { return FALSE; }
  BOOL GetFirstSymbolOfList(CString& strSymbol, CListID*) override {
    strSymbol = firstSymbol;
    return !firstSymbol.IsEmpty();
  }
  BOOL GetBenchmarkID(LPCSTR lpszID, CString& strID) override {
    auto it = benchmarks.find(lpszID ? lpszID : "");
    strID = it == benchmarks.end() ? "" : it->second.c_str();
    return !strID.IsEmpty();
  }
  void ClearNewsRequests() override {}
  void ClearNewsRequestsOf(LPCSTR) override {}
};

}  // namespace pagetest

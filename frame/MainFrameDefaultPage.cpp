// The default page of a symbol, chosen by its exchange, type and sub-type.
#include "AppConfigMaps.h"
#include "KorrProxy.h"
#include "MainFrame.h"
#include "StockMgr.h"
#include "zephApp.h"

BOOL CMainFrame::GetDefaultPageUrl(LPCSTR lpszText, CString& strUrl) {
  strUrl.Empty();
  const CString text = lpszText ? lpszText : "";
  const int bar = text.Find('|');
  const CString symbol = bar >= 0 ? text.Left(bar) : text;
  int exchange = 0, type = 0, subType = 0;
  if (symbol.IsEmpty() || !g_pStockMgr || !g_pAppConfigMaps || !g_pStockMgr->LookUpSymbolInt(112, symbol, "", exchange) ||
      !g_pStockMgr->LookUpSymbolInt(110, symbol, "", type) || !g_pStockMgr->LookUpSymbolInt(111, symbol, "", subType))
    return FALSE;
  // The login's exchange table names the exchange by its code.
  CString number;
  number.Format("%d", exchange);
  char code[16] = {0};
  if (!KorrGetLoginInfo(28, code, 15, number) || !code[0]) return FALSE;
  code[15] = 0;
  CString key;
  key.Format("%s,%d,%d", code, type, subType);
  const CString page = g_pAppConfigMaps->GetDefaultPageMap().GetMapPage(key);
  if (page.IsEmpty()) return FALSE;
  auto* app = dynamic_cast<CzephApp*>(AfxGetApp());
  strUrl = app ? app->ExpandUrlMacros(page, text) : page;
  return !strUrl.IsEmpty();
}

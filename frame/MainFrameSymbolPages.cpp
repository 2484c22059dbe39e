// Symbols and the pages of the frame: the default page of a symbol, a symbol
// clicked in a pane, and typed symbols handed to the current page view.
#include "AppConfigMaps.h"
#include "KorrProxy.h"
#include "MainFrame.h"
#include "PageDoc.h"
#include "PageView.h"
#include "StockMgr.h"
#include "ZephAppBase.h"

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
  CString exchCode = code;
  // A login holding the exchange's depth grant answers the grant's number
  // for it instead of the code: the symbol's own suffix names the exchange.
  if (exchCode.SpanIncluding("0123456789") == exchCode) {
    const int dot = symbol.ReverseFind('.');
    if (dot < 0) return FALSE;
    exchCode = symbol.Mid(dot + 1);
  }
  CString key;
  key.Format("%s,%d,%d", (LPCSTR)exchCode, type, subType);
  const CString page = g_pAppConfigMaps->GetDefaultPageMap().GetMapPage(key);
  if (page.IsEmpty()) return FALSE;
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  strUrl = app ? app->ExpandUrlMacros(page, text) : page;
  return !strUrl.IsEmpty();
}

void CMainFrame::OpenLinkPage(LPCSTR lpszText, BOOL bFocus, int, int nValue, int) {
  const CString text = lpszText ? lpszText : "";
  if (text.IsEmpty()) return;
  if (nValue & 1) PutSymbolToTradePane(text, 0);
  if (nValue & 2) SendMessage(WM_SYMBOL_MSG_525, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(text)), 0);
  CView* view = GetCurrentView();
  CWnd* child = view && view->m_hWnd ? view->GetDlgItem(1) : nullptr;
  auto* childView = dynamic_cast<CChildViewWnd*>(child);
  if (childView && childView->AcceptsTypedInput()) SetSymbolText(text, bFocus, FALSE, 0);
}

CPageViewWnd* CMainFrame::GetCurrentPageView() {
  CView* view = GetCurrentView();
  // The page view is the document view's child 1.
  return view && view->m_hWnd ? dynamic_cast<CPageViewWnd*>(view->GetDlgItem(1)) : nullptr;
}

void CMainFrame::InstallSymbolServices() {
  // A typed symbol on a symbol page opens its own page; else the page's panes take it (1537).
  m_pageServices.applySymbol = [this](const CString& strSymbol) -> BOOL {
    // A report view takes the symbol for its focused tick pane.
    CView* current = GetCurrentView();
    CWnd* child = current && current->m_hWnd ? current->GetDlgItem(1) : nullptr;
    const CRuntimeClass* report = CRuntimeClass::FromName("CReportViewBase");
    if (child && report && child->IsKindOf(report) && !strSymbol.IsEmpty()) {
      child->SendMessage(WM_USER + 513, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(strSymbol)), 0);
      return TRUE;
    }
    CPageViewWnd* view = GetCurrentPageView();
    if (!view || strSymbol.IsEmpty()) return FALSE;
    if (view->OpenSymbolPage(strSymbol, "")) return TRUE;
    return view->SendMessage(WM_USER + 513, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(strSymbol)), 0) != 0;
  };
}

BOOL CMainFrame::OpenSymbol(LPCSTR lpszText, BOOL bDeferred) {
  const CString symbol = lpszText ? lpszText : "";
  CView* view = GetCurrentView();
  if (symbol.IsEmpty() || !view) return FALSE;
  if (CPageViewWnd* page = GetCurrentPageView(); page && page->OpenSymbolPage(symbol, "")) return TRUE;
  BOOL accepts = FALSE;
  if (auto* docView = dynamic_cast<CzephView*>(view); docView && docView->AcceptsSymbol(symbol, accepts) && accepts) {
    view->SendMessage(WM_USER + 513, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(symbol)), 0);
    return TRUE;
  }
  return OpenSymbolBySysParams(symbol, bDeferred);
}

// Symbol context menus: the configuration's symbol menu of a symbol's type,
// the custom symbol pages and the related-symbol entry; the chosen entry's
// address is opened for the symbol the caller stored.
#include "AppConfigMaps.h"
#include "InputTextDlg.h"
#include "MgrAlert.h"
#include "MainFrame.h"
#include "Order.h"
#include "ModuleMap.h"
#include "PageUrl.h"
#include "StockMgr.h"
#include "SymbolTableMgr.h"
#include "SysParam.h"
#include "ZephLog.h"
#include "ZephAppBase.h"
#include "zephStock.h"

#include <memory>
#include "FrameText.h"

namespace {

CZephLog g_alertLog;

const UINT kIdsCustomPage0 = 47092;
const UINT kIdsCustomPage1 = 47093;
const UINT kIdsRelated = 40049;
const UINT kIdsDefaultSymbol = 47271;
const UINT kIdsDefaultPageEntry = 47096;
const char kMenuSymbol[] = "[PELO.MENUSYMBOL]";
const char kHtmlServer[] = "[PELO.HTMLSERVER]";

using frame_text::Text;

BOOL KnownSymbol(const CString& symbol) {
  const CSymbolTableMgr* tables = g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  CString id;
  return tables && tables->LookUpSymbolGetString(1, symbol, "", id) && !id.IsEmpty();
}

// The symbol's id in the symbol table; empty when the table does not hold it.
CString TableSymbol(const CString& code, const CString& market) {
  const CSymbolTableMgr* tables = g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  CString id;
  if (!tables || code.IsEmpty() || !tables->LookUpSymbolGetString(1, code, market, id)) id.Empty();
  return id;
}

CString ExtAttrV1(const CString& symbol) {
  CString v1;
  if (!CStaticKey::GetExtAttrField(symbol, 16, "V1", v1)) v1.Empty();
  return v1;
}

}  // namespace

CMenu* CMainFrame::GetSymbolMenu(CStockAttr* pAttr) {
  if (!pAttr) return nullptr;
  CString symbol;
  if (!pAttr->GetReadID(symbol) || symbol.IsEmpty()) pAttr->GetID(symbol);
  if (!KnownSymbol(symbol)) return nullptr;
  CMenu* menu = BuildSymbolMenu(pAttr->GetSymbolType(), pAttr->GetSubType(), symbol);
  // The alert item (6120) some panes append keys its alert by the symbol's own id.
  if (menu) m_strMenuSymbol = pAttr->GetIDText();
  return menu;
}

void CMainFrame::AddMenuEntries(CMenu& menu, const CMenuItemData& item) {
  for (INT_PTR i = 0; i < item.GetChildCount(); i++) {
    const CMenuItemData* child = item.GetChild(i);
    if (!child) continue;
    if (child->IsSeparator()) {
      menu.AppendMenu(MF_SEPARATOR);
    } else if (child->GetChildCount() > 0) {
      CMenu sub;
      if (!sub.CreatePopupMenu()) continue;
      AddMenuEntries(sub, *child);
      menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), child->GetText());
    } else if (const UINT id = m_cmdsSymbol.Add(child->GetUrl(), child->GetText(), child->GetDesc())) {
      menu.AppendMenu(MF_STRING, id, child->GetText());
    }
  }
}

CMenu* CMainFrame::BuildSymbolMenu(int nType, int nSubType, LPCSTR lpszSymbol) {
  const CString symbol = lpszSymbol ? lpszSymbol : "";
  CMenuItemList* def = g_pAppConfigMaps ? g_pAppConfigMaps->GetSymbolMenu(nType, nSubType, symbol) : nullptr;
  if (!def) return nullptr;
  auto menu = std::make_unique<CMenu>();
  if (!menu->CreatePopupMenu()) return nullptr;
  m_cmdsSymbol.Clear();
  AddMenuEntries(*menu, *def);
  if (g_pSysParam && !g_pSysParam->GetCustomPage0().IsEmpty()) menu->AppendMenu(MF_STRING, 6471, Text(kIdsCustomPage0));
  if (g_pSysParam && !g_pSysParam->GetCustomPage1().IsEmpty()) menu->AppendMenu(MF_STRING, 6472, Text(kIdsCustomPage1));
  if (!ExtAttrV1(symbol).IsEmpty()) menu->AppendMenu(MF_STRING, 8070, Text(kIdsRelated));
  // The symbol's order commands when the current service trades it; no price
  // is at hand here, so the order form opens at the market's.
  if (m_bTradePanesMade) m_tradePanes.AppendSymbolOrderItems(*menu, nType, nSubType, symbol, ORDER_MARKET_PRICE);
  // The alert item (6120) a caller may append is for this symbol (GetSymbolMenu keys it by the symbol's own id).
  m_strMenuSymbol = symbol;
  return menu.release();
}

// Commands 4001-4500: the entry (id - 500) for the stored symbol.
void CMainFrame::OnSymbolMenuEntry(UINT nID) {
  CCommandIdPool::Entry entry;
  if (!m_cmdsSymbol.Lookup(nID - 500, entry)) return;
  CString url = entry.strUrl;
  // The entry named by text 47096 opens the symbol's default page where its market has one.
  const CString defaultEntry = Text(kIdsDefaultPageEntry);
  CString page;
  if (!defaultEntry.IsEmpty() && defaultEntry.CompareNoCase(entry.strText) == 0 && GetDefaultPageUrl(m_strTypedText, page))
    url = page;
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  if (app) url = app->ExpandUrlMacros(url, m_strTypedText);
  if (!url.IsEmpty()) OpenUrl(url, 0);
}

void CMainFrame::OnAddPriceAlert() {
  // The menus that carry 6120 are the frame's symbol menus with the item appended.
  CString symbol = m_strMenuSymbol;
  symbol.Trim();
  CZephAlertMgr* alerts = GetAlertMgr();
  if (symbol.IsEmpty() || !alerts) return;
  CInputTextDlg dlg(this);
  dlg.SetPrompt(Text(40031) + " " + symbol);
  if (dlg.DoModal() != IDOK) return;
  CString price = dlg.GetText();
  price.Trim();
  // The engine refuses a text that is no positive price, and a price the symbol has already.
  if (!alerts->AddPriceAlert(symbol, price))
    g_alertLog(16).Write("CMainFrame::OnAddPriceAlert - [%s] price alert \"%s\" refused", (LPCSTR)symbol, (LPCSTR)price);
}

// Command 8070: the related symbols of the stored symbol's "V1" attribute.
void CMainFrame::OnSymbolExtAttr() {
  CString symbol = m_strTypedText;
  const int bar = symbol.Find('|');
  if (bar >= 0) symbol = symbol.Left(bar);
  CString v1 = ExtAttrV1(symbol);
  CString format;
  if (v1.IsEmpty() || !g_pAppConfigMaps || !g_pAppConfigMaps->GetConfigUrl(5, format)) return;
  v1.Replace(".", ",");
  // The configured address takes the attribute where its "%s" stands.
  format.Replace("%s", v1);
  OpenUrl(format, 0);
}

void CMainFrame::OnMenuSymbolCommand(UINT nID) {
  CCommandIdPool::Entry entry;
  if (!m_cmdsConfig.Lookup(nID, entry)) return;
  CString url = entry.strUrl;
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  auto expand = [&](const CString& text, const CString& symbol) {
    return app ? app->ExpandUrlMacros(text, symbol.IsEmpty() ? nullptr : (LPCSTR)symbol) : text;
  };
  if (url.Find(kMenuSymbol) < 0) {
    url = expand(url, "");
  } else {
    CPageUrl page;
    page.Parse(url);
    const BOOL web = page.GetScheme() == URL_SCHEME_HTTP;
    CString symbol = TableSymbol(GetSymbolBoxText(), "");
    const int dot = symbol.Find('.');
    const CString suffix = dot >= 0 ? symbol.Mid(dot + 1) : CString();
    const BOOL onWebHost = url.Find(kHtmlServer) >= 0;
    // The web host shows only the markets the user may see there.
    if (web && onWebHost && !suffix.IsEmpty() && app && app->GetHtmlKey(FALSE).Find(suffix) < 0) symbol.Empty();
    const BOOL hasSuffix = suffix.IsEmpty() || url.Find(suffix) >= 0;
    // A company profile checks the symbol's market itself (and says so).
    const BOOL profile = page.GetScheme() == URL_SCHEME_HTTPF10;
    if (!hasSuffix && !profile && url.Find("TW") < 0 && onWebHost && suffix.CompareNoCase("TE") != 0) {
      url.Replace(kMenuSymbol, "");
      url = expand(url, "");
    } else if (web) {
      if (!symbol.IsEmpty()) {
        url.Replace(kMenuSymbol, symbol);
      } else {
        CString code = Text(kIdsDefaultSymbol);
        const int comma = code.Find(',');
        if (comma >= 0) code = code.Left(comma);
        url.Replace(kMenuSymbol, TableSymbol(code, suffix).IsEmpty() ? "" : "[PELO.DEFSYMBOL0]");
      }
      url = expand(url, symbol);
    } else {
      // An empty box: the symbol the active page shows. Else a symbol macro
      // would stay in a query that names the symbol itself (a profile's).
      CString list;
      if (symbol.IsEmpty() && (!m_pageServices.currentSymbol || !m_pageServices.currentSymbol(symbol, list)))
        symbol.Empty();
      url.Replace(kMenuSymbol, "[PELO.SYMBOL]");
      url = expand(url, symbol);
    }
  }
  AppendPageSymbolQuery(url);
  OpenUrl(url, 0);
}

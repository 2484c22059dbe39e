// What the browser view answers of its page's script calls: the symbol page,
// user values, the log, the page's quote and tick subscriptions, typed
// commands, page-tab values, pages to open and the registry test.
#include <cstdlib>
#include <cstring>
#include <vector>

#include <BrokerHosts.h>
#include <KorrProxy.h>
#include <VeltProxy.h>
#include <SymbolTableMgr.h>
#include <ZephSymbolListMgr.h>
#include <zephFindSymbol.h>
#include <zwin/Folders.h>
#include <zwin/Path.h>

#include "AppConfigMaps.h"
#include "DownloadProgressDlg.h"
#include "GrowTextBuffer.h"
#include "ModalGuard.h"
#include "PageDoc.h"
#include "PageDocHost.h"
#include "ResText.h"
#include "StockMgr.h"
#include "TradeUtil.h"
#include "UserHtml.h"
#include "ZephAppBase.h"
#include "zephStock.h"

namespace {

constexpr const char* kPagePoolName = "HtmlView";

// The return value is not looked at: the answer is whatever the zeroed buffer holds afterwards.
// The last byte is forced to zero so the text ends inside the buffer.
CString LoginItem(int nItem) {
  char buf[KORR_USERINFO_SIZE] = {0};
  KorrGetUserInfo(nItem, buf, "");
  buf[sizeof buf - 1] = 0;
  return buf;
}

CString ExtraValue(LPCSTR lpszKey) {
  char buf[KORR_USERINFO_SIZE] = {0};
  // A result of zero or less counts as no value and gives an empty string.
  if (KorrGetUserExtraValue("", lpszKey, buf, sizeof buf) <= 0) return CString();
  buf[sizeof buf - 1] = 0;
  return buf;
}

// Empty items are kept: "a,,b" gives "a", "" and "b", and an empty or null text gives one empty
// item. Callers therefore test the items, since the array has at least one.
void SplitList(LPCSTR lpszText, CStringArray& items) {
  items.RemoveAll();
  const CString text = lpszText ? lpszText : "";
  int start = 0;
  // Runs up to and including the length, so a text ending in a comma still yields its last, empty
  // item.
  while (start <= text.GetLength()) {
    int comma = text.Find(',', start);
    if (comma < 0) comma = text.GetLength();
    items.Add(text.Mid(start, comma - start));
    start = comma + 1;
  }
}

// The page's text as one log line: cut at the limit, on a character's
// boundary, control characters as spaces.
CString LogSafeText(LPCSTR lpszText, int nLimit) {
  CString out;
  for (LPCSTR p = lpszText ? lpszText : ""; *p && out.GetLength() < nLimit; ++p) {
    const BYTE c = BYTE(*p);
    // A two-byte character is taken whole or not at all. The test of p[1] keeps the step from
    // running past the end when the text stops after a lead byte.
    if (IsDBCSLeadByte(c) && p[1]) {
      if (out.GetLength() + 2 > nLimit) break;
      out += char(c);
      out += *++p;
    } else {
      // A line break in the page's text would otherwise split the log entry in two.
      out += c < 0x20 || c == 0x7F ? ' ' : char(c);
    }
  }
  return out;
}

}  // namespace

CString CHtmlViewWnd::PageAddress() const { return m_pHtmlCtrl ? m_pHtmlCtrl->GetDocumentURL() : CString(); }

// The way in for calls that start a subscription: it makes both pools on first use and puts the
// window on the notify list once. Without a window yet, the listing is tried again at the next
// call. Code that merely reads or removes uses GetKeyPool, which is why such code tests for null.
CStockkeyPoolMgr* CHtmlViewWnd::PagePool(int nIndex) {
  if (!m_pools[0] || !m_pools[1]) InitKeyPools(kPagePoolName);
  // The page's quotes change through the stock manager's records.
  if (!m_bQuoteNotices && m_hWnd && GetPaneHooks().fnNotifyList) {
    GetPaneHooks().fnNotifyList(m_hWnd, TRUE);
    m_bQuoteNotices = TRUE;
  }
  return GetKeyPool(nIndex);
}

// Takes one record of the stock manager and turns it into script events. HTML data goes its own
// way; for the other kinds the symbol is looked up in the quote list's pool and then in the page's
// own pool, and each may fire its own event. A record of no interest still answers 1.
LRESULT CHtmlViewWnd::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  const int kind = static_cast<int>(wParam);
  const char* record = reinterpret_cast<const char*>(lParam);
  if (kind == VELTS_HTMLDATA) {
    if (record) OnHtmlDataNotice(*reinterpret_cast<const HtmlDataNotice*>(record));
    return 1;
  }
  CString symbol;
  // These kinds carry the symbol in the record's first 19 bytes. It is copied out to get a
  // terminator, and padding blanks are trimmed so it matches the keys.
  if (record && kind >= 3 && kind <= 6) {
    char id[20];
    memcpy(id, record, 19);
    id[19] = 0;
    symbol = id;
    symbol.TrimRight();
  }
  if (symbol.IsEmpty()) return 1;
  CStockkeyPoolMgr* pList = GetKeyPool(1);
  // The list's pool counts just while a quote list is set.
  CStockKey* pListed = m_nQuoteList && pList ? pList->GetPoolStockKey(symbol) : nullptr;
  const BOOL bListedTook = pListed && pListed->OnVeltSDataNotify(kind, record);
  if (bListedTook && kind <= 5) {
    CStockKey* pKey = pListed;
    pKey->UpdateQuote();
    CStringArray args;
    args.Add(symbol);
    CString text;
    text.Format("%d", kind);
    args.Add(text);
    FireScriptEvent("OnSymbolQuoteChange", args);
  }
  CStockkeyPoolMgr* pOwn = GetKeyPool(0);
  // Limited to symbols that went through AddSymbol and have not been removed.
  CStockKey* pKey = pOwn && m_symbolSeq.count(symbol) ? pOwn->GetPoolStockKey(symbol) : nullptr;
  // Both pools may hold the same key, which takes a record once.
  const BOOL bTook = pKey && ((pKey == pListed && bListedTook) || pKey->OnVeltSDataNotify(kind, record));
  if (!bTook) return 1;
  CString change;
  if (kind == VELTS_QUOTE) {
    pKey->UpdateQuote();
    change = "3:";
  } else if (kind == VELTS_TICK) {
    change = NewTicksText(*pKey, record);
  } else if (kind == VELTS_TICKLIST) {
    // The numbers are copied out byte by byte, so the record needs no particular alignment.
    int16_t list = 0;
    int32_t first = 0, second = 0;
    memcpy(&list, record + 20, sizeof list);
    memcpy(&first, record + 24, sizeof first);
    memcpy(&second, record + 28, sizeof second);
    pKey->UpdateTick(list, 0, 0);
    // List 1 with 40 and 42 gives "6:1,40,42;".
    change.Format("6:%d,%d,%d;", int(list), int(first), int(second));
  }
  if (change.IsEmpty()) return 1;
  CStringArray args;
  args.Add(symbol);
  args.Add(change);
  FireScriptEvent("OnSymbolTickChange", args);
  return 1;
}

// The proxy's new-tick record names the tick lists that grew (none: list
// 1): "5:" and each list's kind with its current index, "k,n;".
CString CHtmlViewWnd::NewTicksText(CStockKey& key, const char* record) {
  int32_t count = 0;
  memcpy(&count, record + 20, sizeof count);
  std::vector<int> kinds;
  // Each kind takes two bytes from offset 24. The second condition stops at the end of the usable
  // part of the record, whatever count says.
  for (int i = 0; i < count && 24 + 2 * i + 2 <= kVeltNotifySize - 8; i++) {
    uint16_t k = 0;
    memcpy(&k, record + 24 + 2 * i, sizeof k);
    // A kind of 0 discards those read so far and stands for list 1 alone.
    if (k == 0) {
      kinds.assign(1, 1);
      break;
    }
    kinds.push_back(k);
  }
  if (kinds.empty()) kinds.push_back(1);
  // Lists 1 and 2 at indexes 40 and 7 give "5:1,40;2,7;".
  CString out = "5:";
  BOOL bAny = FALSE;
  for (int k : kinds) {
    key.UpdateTick(k, 0, 0);
    CString item;
    item.Format("%d,", k);
    out += item;
    const int n = key.GetTickCurrentIndex(k);
    if (n < 0) continue;
    item.Format("%d;", n);
    out += item;
    bAny = TRUE;
  }
  // When no list has an index the result is empty, and OnDataNotify then fires no event.
  return bAny ? out : CString();
}

void CHtmlViewWnd::SetSymbolPage(LPCSTR lpszArea, LPCSTR lpszSymbol, LPCSTR lpszMode) {
  m_strArea = lpszArea ? lpszArea : "";
  m_strSymbolID = lpszSymbol ? lpszSymbol : "";
  m_strMode = lpszMode ? lpszMode : "";
  // Neighbours set for the former symbol do not hold for the new one.
  SetNeighbourSymbols("", "");
}

void CHtmlViewWnd::IsActivePage(int* pActive) {
  if (!pActive) return;
  CzephDoc* doc = GetDocument();
  CMDIFrameWnd* main = doc ? doc->GetMainFrame() : nullptr;
  // A missing document leaves active null, so doc is not touched in that case.
  CMDIChildWnd* active = main && main->GetSafeHwnd() ? main->MDIGetActive() : nullptr;
  *pActive = active && active == static_cast<CMDIChildWnd*>(doc->GetChildFrame()) ? 1 : 0;
}

void CHtmlViewWnd::OnWriteLog(LPCSTR lpszText) {
  const DWORD now = LogClock();
  // Starts a new minute at the first call or after 60000 ms. The subtraction is unsigned, so it
  // stays right when the clock wraps to zero. Calls left out are reported here, that is, with the
  // first call of the next minute.
  if (m_nLogCalls == 0 || now - m_dwLogMinute >= 60000) {
    if (m_nLogDropped > 0)
      g_ZephLog(64).Write("CHtmlViewWnd::OnWriteLog() : %d page log calls left out", m_nLogDropped);
    m_dwLogMinute = now;
    m_nLogCalls = 0;
    m_nLogDropped = 0;
  }
  if (m_nLogCalls >= kLogCallsPerMinute) {
    // Counted but not written, and m_nLogCalls stays at the limit until the minute is over.
    m_nLogDropped++;
    return;
  }
  m_nLogCalls++;
  // One line a call, so the minute's limit is a limit of lines; the user's
  // id only as whether there is one, as the trade query's values are logged.
  const bool hasId = !LoginItem(9).IsEmpty();
  g_ZephLog(64).Write("CHtmlViewWnd::OnWriteLog() : FullID=%s Url=%s Title=%s Area=%s SymbolID=%s Mode=%s Log : %s",
                      hasId ? "***" : "", (LPCSTR)LogSafeText(m_strPageUrl, kLogTextLimit),
                      (LPCSTR)LogSafeText(m_strPageTitle, kLogTextLimit), (LPCSTR)LogSafeText(m_strArea, kLogTextLimit),
                      (LPCSTR)LogSafeText(m_strSymbolID, kLogTextLimit), (LPCSTR)LogSafeText(m_strMode, kLogTextLimit),
                      (LPCSTR)LogSafeText(lpszText, kLogTextLimit));
}

// Answers one named value. The keys in the table need a page on the broker's hosts; the others are
// answered to any page. Some branches leave strValue as it came when their source has nothing,
// while an unknown key empties it.
void CHtmlViewWnd::GetUserValue(LPCSTR lpszKey, LPCSTR lpszSymbol, LPCSTR, CString& strValue) {
  const CString key = lpszKey ? lpszKey : "";
  // The login's keys and identities.
  const struct {
    const char* key;
    int item;           // a login item, or -1
    const char* extra;  // else an extra value
  } kSecrets[] = {{"USERIDFULL", 9, nullptr},         {"VELTKEY", 4, nullptr},
                  {"FULLMENUKEY", -1, "FullMenuKey"}, {"VELTINITSTRING", -1, "VeltInitString"},
                  {"HTMLKEY", -1, "HtmlKey"},         {"NEWSAUTH", 1, nullptr}};
  for (const auto& s : kSecrets) {
    if (key != s.key) continue;
    // Tests the address of the document the control shows now, not the one the view was started
    // with, so a page that has moved elsewhere gets an empty value.
    if (!IsBrokerUrl(PageAddress())) {
      // Logged once for the view, so a page asking repeatedly does not fill the log.
      if (!m_bKeyRefusalLogged)
        g_ZephLog(8).Write("CHtmlViewWnd::GetUserValue() : login values refused to a page outside the broker's hosts");
      m_bKeyRefusalLogged = TRUE;
      strValue.Empty();
      return;
    }
    strValue = s.item >= 0 ? LoginItem(s.item) : ExtraValue(s.extra);
    return;
  }
  if (key == "APPVERSION") {
    auto* pApp = dynamic_cast<CZephAppBase*>(AfxGetApp());
    strValue = pApp ? pApp->m_strFullVersion : CString();
  } else if (key == "CSSTYPE") {
    if (m_bPageReady) strValue = m_strCss;
  } else if (key == "SLVTYPE") {
    strValue = m_strSchemeText;
  } else if (key == "SYMBOLAUTH") {
    int nAuthorized = 0;
    const BOOL bKnown = g_pStockMgr && lpszSymbol && g_pStockMgr->IsAuthorizedSymbol(lpszSymbol, nAuthorized);
    // A symbol that cannot be looked up counts as not authorized, "0".
    strValue = bKnown && nAuthorized ? "1" : "0";
  } else if (key == "DATASET") {
    strValue = LoadText(10018);
  } else if (key == "RMENUEXCHAUTH") {
    const CString exchanges = LoginItem(0);
    CSymbolTableMgr* pTable = g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
    if (!exchanges.IsEmpty() && pTable) strValue = pTable->MapExchIDsToExchName(exchanges);
  } else if (key == "DDESERVERNAME") {
    strValue = LoadText(47300);
  } else if (key == "DBSERVER") {
    KORR_VELTSINFO info{};
    if (KorrGetVeltSInfo(&info)) {
      // The field may be filled to its last byte, so the terminator is forced before it is read as
      // a string.
      info.szText[1][sizeof info.szText[1] - 1] = 0;
      strValue = info.szText[1];
    }
  } else {
    strValue.Empty();
  }
}

void CHtmlViewWnd::RefreshLayout() {
  // Posted, not sent: the control handles it after the script call that led here has returned.
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->PostMessage(CZephHtmlCtrl::kMsgContentChanged, 0, 0);
}

// The first call creates the list and keeps its handle; later calls change the list under that
// handle. RemoveQuoteList sets the handle to 0, after which the next call creates a list again.
BOOL CHtmlViewWnd::SetQuoteList(LPCSTR lpszList) {
  CStockkeyPoolMgr* pPool = PagePool(1);
  if (!pPool) return FALSE;
  const CString list = lpszList ? lpszList : "";
  if (m_nQuoteList) return pPool->UpdateQuoteListWithData(m_nQuoteList, list, 1, 0);
  m_strQuoteList = list;
  m_nQuoteList = pPool->AddQuoteListWithData(list, 1, 0, 1);
  return TRUE;
}

void CHtmlViewWnd::RemoveQuoteList() {
  if (CStockkeyPoolMgr* pPool = GetKeyPool(1); pPool && m_nQuoteList) pPool->RemoveQuoteListWithData(m_nQuoteList);
  m_strQuoteList.Empty();
  m_nQuoteList = 0;
}

BOOL CHtmlViewWnd::AddSymbol(LPCSTR lpszSymbol, LPCSTR lpszTickKinds) {
  const CString symbol = lpszSymbol ? lpszSymbol : "";
  CStockkeyPoolMgr* pPool = PagePool(0);
  if (symbol.IsEmpty() || !pPool || m_symbolSeq.count(symbol)) return FALSE;
  // Read before the insertion, so the first symbol gets 0 and the second 1.
  const int nBefore = static_cast<int>(m_symbolSeq.size());
  const BOOL bAdded = pPool->AddPoolStockKeys(symbol, 0) > 0;
  m_symbolSeq[symbol] = nBefore;
  CStockKey* pKey = bAdded ? pPool->GetPoolStockKey(symbol) : nullptr;
  if (!pKey) return FALSE;
  CStringArray kinds;
  SplitList(lpszTickKinds, kinds);
  // Each tick kind named, such as "1,2", is started for the symbol; empty items from SplitList are
  // passed over, so no kinds at all still adds the symbol.
  for (INT_PTR i = 0; i < kinds.GetSize(); i++) {
    if (kinds[i].IsEmpty()) continue;
    pKey->UpdateTick(atoi(kinds[i]), 0, 0);
    pKey->UpdateQuote();
  }
  return TRUE;
}

void CHtmlViewWnd::RemoveSymbol(LPCSTR lpszSymbol) {
  const CString symbol = lpszSymbol ? lpszSymbol : "";
  if (CStockkeyPoolMgr* pPool = GetKeyPool(0)) pPool->DelPoolStockKey(symbol);
  // With the entry gone OnDataNotify no longer reports the symbol's ticks, and AddSymbol accepts
  // it anew.
  m_symbolSeq.erase(symbol);
}

// Symbols "A,B" with two fields give "A:v1,v2;B:v1,v2;". A symbol that is empty or missing from
// the pool is left out, so the answer may hold fewer entries than were asked for. Nothing found,
// or no quote list, answers "failed".
BOOL CHtmlViewWnd::GetQuoteFields(LPCSTR lpszSymbols, LPCSTR lpszFields, CString& strOut) {
  CStockkeyPoolMgr* pPool = GetKeyPool(1);
  CString result;
  if (m_nQuoteList && pPool) {
    // The buffer works on result, and its scope ends before result is read below.
    CGrowTextBuffer text(result);
    CStringArray symbols, fields;
    SplitList(lpszSymbols, symbols);
    SplitList(lpszFields, fields);
    for (INT_PTR i = 0; i < symbols.GetSize(); i++) {
      CStockKey* pKey = symbols[i].IsEmpty() ? nullptr : pPool->GetPoolStockKey(symbols[i]);
      if (!pKey) continue;
      text.Append(symbols[i]);
      text.Append(":");
      for (INT_PTR f = 0; f < fields.GetSize(); f++) {
        CString value;
        pKey->GetFieldString(atoi(fields[f]), value);
        if (f) text.Append(",");
        text.Append(value);
      }
      text.Append(";");
    }
  }
  if (result.IsEmpty()) {
    strOut = "failed";
    return FALSE;
  }
  strOut = result;
  return TRUE;
}

// lpszParams holds the tick kind and optionally a start and a count. "1,10,5" on a list at index
// 40 gives end 15 and the ticks 10 to 14, each as "index:value,value;". The kind alone gives
// everything from 0 up to, but not including, the current index.
BOOL CHtmlViewWnd::GetTickFields(LPCSTR lpszSymbol, LPCSTR lpszFields, LPCSTR lpszParams, CString& strOut) {
  CStockkeyPoolMgr* pPool = GetKeyPool(0);
  CStockKey* pKey = pPool && lpszSymbol && *lpszSymbol ? pPool->GetPoolStockKey(lpszSymbol) : nullptr;
  if (!pKey) {
    strOut = "failed";
    return FALSE;
  }
  strOut.Empty();
  CStringArray params, fields;
  SplitList(lpszParams, params);
  if (params.GetSize() == 0 || params[0].IsEmpty()) return FALSE;  // no tick kind
  SplitList(lpszFields, fields);
  const int kind = atoi(params[0]);
  const int start = params.GetSize() > 1 ? atoi(params[1]) : 0;
  const int count = params.GetSize() == 3 ? atoi(params[2]) : 0;
  int end = pKey->GetTickCurrentIndex(kind);
  if (params.GetSize() > 1 && start + count < end) end = start + count;
  CString result;
  for (int i = start < 0 ? 0 : start; i < end; i++) {
    CString line;
    line.Format("%d:", i);
    for (INT_PTR f = 0; f < fields.GetSize(); f++) {
      CString text;
      // A value that cannot be had still takes its place, so the page can rely on the position of
      // each field.
      if (!pKey->GetTickFieldString(kind, i, atoi(fields[f]), text)) text = "--";
      if (f) line += ",";
      line += text;
    }
    result += line + ";";
  }
  strOut = result;
  return !result.IsEmpty();
}

void CHtmlViewWnd::GetSymbolCodeName(LPCSTR lpszSymbol, CString& strOut) {
  const CString symbol = lpszSymbol ? lpszSymbol : "";
  const int dot = symbol.Find('.');
  // Without a dot there is no code to cut off, and strOut stays unchanged.
  if (dot < 0) return;
  strOut = symbol.Left(dot);
  CString name;
  // "ABC.TW" gives "ABC" and, when a name is found, "ABC name".
  if (g_pStockMgr && g_pStockMgr->LookUpSymbolString(2, symbol, "", name) && !name.IsEmpty())
    strOut.Format("%s %s", (LPCSTR)symbol.Left(dot), (LPCSTR)name);
}

void CHtmlViewWnd::OpenInBrowser(LPCSTR lpszUrl) { CTradeUtil::OpenUrlInDefaultBrowser(lpszUrl); }

// Null without a document or when its main frame offers no host; the page calls that use it then
// do nothing or answer an empty text.
IPageFrameHost* CHtmlViewWnd::FrameHost() const {
  CzephDoc* doc = const_cast<CHtmlViewWnd*>(this)->GetDocument();
  return doc ? GetPageFrameHost(doc->GetMainFrame()) : nullptr;
}

void CHtmlViewWnd::RunTypedText(LPCSTR lpszText, LPCSTR lpszFlag) {
  // A flag starting with "1" sends the text as kind 0, the same as RunCommandText; a null or other
  // flag sends it as 51.
  if (IPageFrameHost* host = FrameHost()) host->PostTypedCommand(lpszFlag && *lpszFlag == '1' ? 0 : 51, lpszText);
}

void CHtmlViewWnd::RunTypedCommand(LPCSTR lpszText) {
  if (IPageFrameHost* host = FrameHost()) host->PostTypedCommand(52, lpszText);
}

void CHtmlViewWnd::RunCommandText(LPCSTR lpszText) {
  if (IPageFrameHost* host = FrameHost()) host->PostTypedCommand(0, lpszText);
}

void CHtmlViewWnd::SetCommandText(LPCSTR lpszText) {
  IPageFrameHost* host = FrameHost();
  if (!host) return;
  // Rotation is stopped first, so the pages do not turn away under the opened command entry.
  host->StopPageRotation();
  host->OpenCommandEntry(lpszText ? lpszText : "", 0, 0, 0, 0);
}

void CHtmlViewWnd::SetTabValues(LPCSTR lpsz0, LPCSTR lpsz1, LPCSTR lpsz2) {
  IPageFrameHost* host = FrameHost();
  if (!host) return;
  // The names "0" to "2" are the numbers GetTabValue formats from its index. Named values live
  // under 'n', so a value named "0" there does not meet this one.
  host->SetTabText('s', "0", lpsz0);
  host->SetTabText('s', "1", lpsz1);
  host->SetTabText('s', "2", lpsz2);
}

void CHtmlViewWnd::GetTabValue(int nIndex, CString& strValue) {
  CString name;
  name.Format("%d", nIndex);
  IPageFrameHost* host = FrameHost();
  strValue = host ? host->GetTabText('s', name) : CString();
}

void CHtmlViewWnd::SetNamedValue(LPCSTR lpszName, LPCSTR lpszValue) {
  if (IPageFrameHost* host = FrameHost()) host->SetTabText('n', lpszName, lpszValue);
}

void CHtmlViewWnd::GetNamedValue(LPCSTR lpszName, CString& strValue) {
  IPageFrameHost* host = FrameHost();
  strValue = host ? host->GetTabText('n', lpszName) : CString();
}

void CHtmlViewWnd::OpenPageUrl(LPCSTR lpszUrl) {
  IPageFrameHost* host = FrameHost();
  auto* pApp = dynamic_cast<CZephAppBase*>(AfxGetApp());
  if (!lpszUrl || !*lpszUrl || !host) return;
  // The page's current symbol goes along, so macros in the address can refer to it.
  host->OpenUrl(pApp ? pApp->ExpandUrlMacros(lpszUrl, m_strSymbolID) : CString(lpszUrl), 0);
}

void CHtmlViewWnd::OpenConfigPage(LPCSTR lpszText) {
  IPageFrameHost* host = FrameHost();
  CString url;
  if (!lpszText || !*lpszText || !host || !g_pAppConfigMaps || !g_pAppConfigMaps->GetConfigUrl(3, url)) return;
  const int at = url.Find("%s");
  if (at < 0) return;
  // Spliced in by hand, because Format would also read other percent signs of the configured
  // address. With "/p?q=%s&x=1" and "AB", at is 5 and the result is "/p?q=AB&x=1".
  url = url.Left(at) + lpszText + url.Mid(at + 2);
  if (auto* pApp = dynamic_cast<CZephAppBase*>(AfxGetApp())) url = pApp->ExpandUrlMacros(url);
  host->OpenUrl(url, 0);
}

void CHtmlViewWnd::HasRegistryValue(LPCSTR lpszPath, int* pFound) {
  if (!pFound) return;
  *pFound = 0;
  const CString path = lpszPath ? lpszPath : "";
  const int first = path.Find('\\'), last = path.ReverseFind('\\');
  // Root, subkey and value name must each be non-empty. "HKEY_CURRENT_USER\Software\A\B" splits
  // into the root, "Software\A" and the value "B"; a path with a single backslash has no subkey
  // and ends here.
  if (first <= 0 || last <= first + 1 || last == path.GetLength() - 1) return;
  const CString root = path.Left(first), subkey = path.Mid(first + 1, last - first - 1), value = path.Mid(last + 1);
  // The program's own key: the user's Software\<registry key>\<profile>.
  CWinApp* pApp = AfxGetApp();
  CString own = "Software";
  if (pApp && pApp->m_pszRegistryKey) own += CString("\\") + pApp->m_pszRegistryKey;
  if (pApp && pApp->m_pszProfileName) own += CString("\\") + pApp->m_pszProfileName;
  // The subkey must be the program's key or lie below it. The backslash test after the prefix
  // keeps "Software\AppX" from passing as part of "Software\App". Without a registry key name no
  // path qualifies.
  const BOOL bOwn = pApp && pApp->m_pszRegistryKey && root == "HKEY_CURRENT_USER" &&
                    (subkey.CompareNoCase(own) == 0 ||
                     (subkey.GetLength() > own.GetLength() && subkey.Left(own.GetLength()).CompareNoCase(own) == 0 &&
                      subkey[own.GetLength()] == '\\'));
  if (!bOwn) {
    if (!m_bRegistryRefusalLogged)
      g_ZephLog(8).Write("CHtmlViewWnd::HasRegistryValue() : only the program's own values are looked for");
    m_bRegistryRefusalLogged = TRUE;
    return;
  }
  HKEY hKey = NULL;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return;
  std::vector<BYTE> buf(65535);
  DWORD type = 0, size = DWORD(buf.size());
  // The value's data is read but not used; success alone is the answer.
  if (RegQueryValueExA(hKey, value, NULL, &type, buf.data(), &size) == ERROR_SUCCESS) *pFound = 1;
  RegCloseKey(hKey);
}

// The last part of the address's path, or empty when it cannot serve as a plain file name.
// "/a/b.zip?p=/c" gives "b.zip"; "/a/" gives nothing.
CString CHtmlViewWnd::DownloadFileName(const CString& strUrl) {
  CString url = strUrl;
  // Query and fragment go first, since a slash in them would be taken for the last one of the
  // path.
  const int cut = url.FindOneOf("?#");
  if (cut >= 0) url = url.Left(cut);
  const CString name = url.Mid(url.ReverseFind('/') + 1);
  // Names that are hidden, hold a backslash or hold ".." are refused, so the file stays inside the
  // download folder.
  if (name.IsEmpty() || name[0] == '.' || name.Find('\\') >= 0 || name.Find("..") >= 0) return CString();
  for (int i = 0; i < name.GetLength(); i++)
    if (BYTE(name[i]) < 0x20 || BYTE(name[i]) == 0x7F) return CString();
  return name;
}

BOOL CHtmlViewWnd::RunDownloadDialog(const CString& strUrl, const CString& strFile) {
  CModalGuard guard(this);
  // When the guard does not allow a dialog now, the answer is the same as for a cancelled
  // download.
  if (!guard) return FALSE;
  CDownloadProgressDlg dlg(this);
  dlg.SetRequest(strUrl, strFile);
  return dlg.DoModal() == IDOK;
}

void CHtmlViewWnd::DownloadFile(LPCSTR, LPCSTR lpszUrl, LPCSTR, BOOL* pResult) {
  auto* pApp = dynamic_cast<CZephAppBase*>(AfxGetApp());
  const CString url = pApp ? pApp->ExpandUrlMacros(lpszUrl ? lpszUrl : "") : CString(lpszUrl ? lpszUrl : "");
  if (url.IsEmpty() || !pResult) return;
  *pResult = FALSE;
  CString scheme = url.Left(8);
  scheme.MakeLower();
  const CString name = DownloadFileName(url);
  if ((scheme.Left(7) != "http://" && scheme != "https://") || name.IsEmpty()) {
    g_ZephLog(8).Write("CHtmlViewWnd::DownloadFile() : refused (an http or https address of a plain file name only)");
    return;
  }
  const std::string folder = zwin::RuntimeDir() + "/Downloads";
  // Mode 0700 gives access to the folder's owner alone.
  if (!zwin::MakeDirs(folder, 0700)) {
    g_ZephLog(8).Write("CHtmlViewWnd::DownloadFile() : no download folder");
    return;
  }
  *pResult = RunDownloadDialog(url, zwin::ToWinPath(folder + "/" + (LPCSTR)name).c_str());
}

void CHtmlViewWnd::ShowSymbolMenu(LPCSTR lpszSymbol) {
  CString name;
  // Reading the field serves as a test that the symbol is known; the name itself is not used
  // afterwards.
  if (!lpszSymbol || !*lpszSymbol || !FrameHost() || !CStaticKey::GetFieldString(lpszSymbol, 1, name)) return;
  CPoint pt;
  ::GetCursorPos(&pt);
  TrackSymbolTypeMenu(this, g_pStockMgr, lpszSymbol, pt);
}

void CHtmlViewWnd::GetSymbolLists(LPCSTR, CString& strOut) {
  CZephSymbolListMgr* pLists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  if (!pLists) return;
  BOOL bFirst = TRUE;
  for (int i = 0, n = pLists->GetZephSymbolListCount(1); i < n; i++) {
    ZephSymbolListInfo info{};
    CString ids;
    if (!pLists->GetZephSymbolListInfo(i, &info, 1) || !pLists->GetSymoblIDList(info.szID, ids, 0)) continue;
    info.szName[sizeof info.szName - 1] = 0;
    // Lists can be skipped above, so a flag and not the index decides about the separator. The
    // result reads "Name1:ids;Name2:ids" and is appended to what strOut already holds.
    if (!bFirst) strOut += ";";
    strOut += CString(info.szName) + ":" + ids;
    bFirst = FALSE;
  }
}

// ---- HTML data of the service

namespace {
// One map key for three texts, null as empty. Different texts can meet in one key: "x][y", "z",
// "w" and "x", "y][z", "w" both give "[x][y][z][w]". For that reason the callers also compare the
// first text with the stored one.
CString HtmlDataKey(LPCSTR a, LPCSTR b, LPCSTR c) {
  CString key;
  key.Format("[%s][%s][%s]", a ? a : "", b ? b : "", c ? c : "");
  return key;
}
}  // namespace

void CHtmlViewWnd::AddHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3) {
  const CString key = HtmlDataKey(lpsz1, lpsz2, lpsz3);
  auto it = m_htmlData.find(key);
  // Already subscribed: a second request to the service is not made, so one RemoveHtmlData ends
  // it.
  if (it != m_htmlData.end() && it->second.texts[0] == (lpsz1 ? lpsz1 : "")) return;
  m_htmlData[key] = HtmlDataEntry{{lpsz1, lpsz2, lpsz3}, CString()};
  VeltAddHtmlData(lpsz1, lpsz2, lpsz3, 0);
  // Its changes come through the stock manager's records.
  if (!m_bQuoteNotices && m_hWnd && GetPaneHooks().fnNotifyList) {
    GetPaneHooks().fnNotifyList(m_hWnd, TRUE);
    m_bQuoteNotices = TRUE;
  }
}

void CHtmlViewWnd::RemoveHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3) {
  auto it = m_htmlData.find(HtmlDataKey(lpsz1, lpsz2, lpsz3));
  // Data this view did not add is left alone, and the service hears nothing.
  if (it == m_htmlData.end() || it->second.texts[0] != (lpsz1 ? lpsz1 : "")) return;
  m_htmlData.erase(it);
  VeltRemoveHtmlData(lpsz1, lpsz2, lpsz3);
}

void CHtmlViewWnd::ClearHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3) { VeltClearHtmlData(lpsz1, lpsz2, lpsz3); }

namespace {
// The service's block now; FALSE when it has none.
BOOL FetchHtmlData(LPCSTR a, LPCSTR b, LPCSTR c, CString& strOut) {
  char* data = nullptr;
  int length = 0;
  if (!VeltGetHtmlData(a, b, c, &data, &length, "CHtmlViewWnd")) return FALSE;
  // Copied by length, so the block needs no terminator, and copied before the buffer is freed. A
  // block without content still counts as fetched, with an empty text.
  strOut = data && length > 0 ? CString(data, length) : CString();
  VeltFreeBuffer(data);
  return data != nullptr;
}
}  // namespace

void CHtmlViewWnd::GetHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3, CString& strOut) {
  const CString key = HtmlDataKey(lpsz1, lpsz2, lpsz3);
  auto it = m_htmlData.find(key);
  // An entry without text counts as not yet fetched, so the service is asked again.
  if (it != m_htmlData.end() && !it->second.data.IsEmpty()) {
    strOut = it->second.data;
  } else {
    CString data;
    if (!FetchHtmlData(lpsz1, lpsz2, lpsz3, data)) return;
    strOut = data;
    // Kept just for added texts, because OnHtmlDataNotice renews those alone; other data could
    // grow stale unnoticed.
    if (it != m_htmlData.end()) it->second.data = data;
  }
  RefreshLayout();
}

void CHtmlViewWnd::OnHtmlDataNotice(const HtmlDataNotice& rec) {
  // A field filled to its full width has no terminator, so the length is limited by the field's
  // size.
  auto text = [](const char* p, size_t n) { return CString(p, int(strnlen(p, n))); };
  const CString t1 = text(rec.text1, sizeof rec.text1), t2 = text(rec.text2, sizeof rec.text2),
                t3 = text(rec.text3, sizeof rec.text3);
  auto it = m_htmlData.find(HtmlDataKey(t1, t2, t3));
  if (it == m_htmlData.end() || it->second.texts[0] != t1) return;
  CString data;
  // On failure data stays empty, which makes the next GetHtmlData ask the service again. The entry
  // is renewed before the event, so a handler that calls GetHtmlData does not get the old text.
  FetchHtmlData(t1, t2, t3, data);
  it->second.data = data;
  CStringArray args;
  args.Add(t1);
  args.Add(t2);
  args.Add(t3);
  FireScriptEvent("OnHtmlDataChange", args);
}

void CHtmlViewWnd::DropHtmlData() {
  // The stored texts are the ones given to the service when subscribing. The map is emptied after
  // the loop, since erasing inside it would break the iteration.
  for (const auto& [key, entry] : m_htmlData) VeltRemoveHtmlData(entry.texts[0], entry.texts[1], entry.texts[2]);
  m_htmlData.clear();
}

void CHtmlViewWnd::ResetHtmlData() {
  for (const auto& [key, entry] : m_htmlData) {
    VeltRemoveHtmlData(entry.texts[0], entry.texts[1], entry.texts[2]);
    // What sets this apart from DropHtmlData: the service's own copy is cleared too, after the
    // subscription has ended.
    VeltClearHtmlData(entry.texts[0], entry.texts[1], entry.texts[2]);
  }
  m_htmlData.clear();
}

void CHtmlViewWnd::ReleaseSymbolPool(BOOL bKeep) {
  if (bKeep) return;
  if (CStockkeyPoolMgr* pPool = GetKeyPool(0)) pPool->ClearPoolStockKey();
  // Emptied together with the pool, so RefreshQuotePools and OnDataNotify do not look for keys
  // that are gone.
  m_symbolSeq.clear();
  RemoveQuoteList();
}

void CHtmlViewWnd::RefreshQuotePools() {
  if (CStockkeyPoolMgr* pList = GetKeyPool(1); pList && m_nQuoteList) pList->UpdateStocksData(m_strQuoteList);
  CStockkeyPoolMgr* pOwn = GetKeyPool(0);
  for (const auto& [symbol, seq] : m_symbolSeq) {
    CStockKey* pKey = pOwn ? pOwn->GetPoolStockKey(symbol) : nullptr;
    if (!pKey) continue;
    // Old contents go before the new requests, so they cannot mix with what arrives.
    pKey->ClearBuffer(1);
    pKey->UpdateQuote();
    pKey->UpdateData(1);
  }
}

// ---- the page-help menu

void CHtmlHelpMenuInfo::Reset() {
  // "-1" stands for no menu; RequestHtmlMenu treats the same text from a page as a request for
  // none.
  m_strPageId = m_strMenuId = "-1";
  m_strMenuData.Empty();
  m_strParams.Empty();
  m_strMenuTitle.Empty();
}

// Parameters are "name$value" items apart by commas. With "@id$12,@s" the text "/p?i=@id&s=@s"
// becomes "/p?i=12&s=", a name without "$" being removed. The items are applied in order, so a
// later name is also replaced inside an earlier value.
CString CHtmlHelpMenuInfo::Substitute(const CString& strText) const {
  auto* pApp = dynamic_cast<CZephAppBase*>(AfxGetApp());
  CString text = pApp ? pApp->ExpandUrlMacros(strText) : strText;
  CStringArray items;
  SplitList(m_strParams, items);
  for (INT_PTR i = 0; i < items.GetSize(); i++) {
    const int dollar = items[i].Find('$');
    const CString name = dollar < 0 ? items[i] : items[i].Left(dollar);
    if (name.IsEmpty() || text.Find(name) < 0) continue;
    text.Replace(name, dollar < 0 ? CString() : items[i].Mid(dollar + 1));
  }
  return text;
}

void CHtmlViewWnd::RequestHtmlMenu(LPCSTR lpszMenuId, LPCSTR lpszPageId) {
  CHtmlHelpMenuInfo* pMenu = m_pHelpMenu.get();
  if (!pMenu) return;
  const CString menuId = lpszMenuId ? lpszMenuId : "", pageId = lpszPageId ? lpszPageId : "";
  if (menuId.CompareNoCase("-1") == 0 || pageId.CompareNoCase("-1") == 0) {
    pMenu->m_strPageId = "-1";
    return;
  }
  // The same menu is already held: its data is shown again without asking the page.
  if (pMenu->m_strMenuId == menuId && pMenu->m_strPageId == pageId) {
    PushHelpMenu();
    return;
  }
  if (!m_strSymbolID.IsEmpty() && pMenu->m_strParams.Find(m_strSymbolID) >= 0) return;
  // Cleared before the ids are set, so the former menu's data and title do not remain under the
  // new ids while the page is asked. SetHtmlMenuData later fills in the data and shows it.
  pMenu->Reset();
  pMenu->m_strMenuId = menuId;
  pMenu->m_strPageId = pageId;
  auto* pApp = dynamic_cast<CZephAppBase*>(AfxGetApp());
  CStringArray args;
  args.Add(pageId);
  args.Add(pApp && pApp->GetRegion() == "CN" ? "CN" : "TW");
  FireScriptEvent("OnGetHtmlMenuData", args);
}

void CHtmlViewWnd::SetHtmlMenuData(LPCSTR lpszText) {
  if (!m_pHelpMenu) return;
  m_pHelpMenu->m_strMenuData = lpszText ? lpszText : "";
  PushHelpMenu();
}

void CHtmlViewWnd::SetHtmlMenuParams(LPCSTR lpszText) {
  if (m_pHelpMenu) m_pHelpMenu->m_strParams = lpszText ? lpszText : "";
}

void CHtmlViewWnd::SetHtmlMenuTitle(LPCSTR lpszText) {
  if (!m_pHelpMenu) return;
  m_pHelpMenu->m_strMenuTitle = lpszText ? lpszText : "";
  PushHelpMenuTitle();
}

void CHtmlViewWnd::PushHelpMenu() {
  IPageFrameHost* host = FrameHost();
  CzephDoc* doc = GetDocument();
  if (!m_pHelpMenu || !host || !host->HasHelpPane()) return;
  const BOOL bShown = host->SetHelpPaneText(0, m_pHelpMenu->m_strMenuData);
  // Both sides are turned into bool first, because two BOOL values can both mean true and still
  // differ. The history is written just when the page's state really changes.
  if (doc && bool(doc->IsHelpPage()) != bool(bShown)) {
    doc->SetHelpPage(bShown);
    doc->UpdateHistory();
  }
}

void CHtmlViewWnd::PushHelpMenuTitle() {
  IPageFrameHost* host = FrameHost();
  if (m_pHelpMenu && host && host->HasHelpPane()) host->SetHelpPaneText(1, m_pHelpMenu->m_strMenuTitle);
}

void CHtmlViewWnd::ExecHelpMenuItem(const CString& strItem) {
  IPageFrameHost* host = FrameHost();
  if (!m_pHelpMenu || strItem.IsEmpty()) return;
  // Commands are compared without regard to case; ExecTick opens the page's symbol with 1, ExecK
  // with 0. Without a symbol the item is used up and nothing opens.
  if (strItem.CompareNoCase("ExecTick") == 0 || strItem.CompareNoCase("ExecK") == 0) {
    if (host && !m_strSymbolID.IsEmpty())
      host->OpenTitledLink(m_strSymbolID, strItem.CompareNoCase("ExecTick") == 0 ? 1 : 0, -1);
    return;
  }
  if (strItem.CompareNoCase("ExecWarrant") == 0) {
    CString url;
    if (host && g_pAppConfigMaps && g_pAppConfigMaps->GetConfigUrl(92, url) && !url.IsEmpty()) host->OpenUrl(url, 0);
    return;
  }
  // A path of the HTML server only: any other text could name another host.
  const CString server = g_pStockMgr ? CString(g_pStockMgr->GetHtmlServer()) : CString();
  if (strItem[0] != '/' || server.IsEmpty()) {
    g_ZephLog(8).Write("CHtmlViewWnd::ExecHelpMenuItem() : not a page of the HTML server, not opened");
    return;
  }
  NavigateUrl(m_pHelpMenu->Substitute("http://" + server + strItem), FALSE, TRUE);
}

// ---- the page's dialogs

void CHtmlViewWnd::AddSymbolsToGroup(LPCSTR lpszSymbols) {
  if (!lpszSymbols || !*lpszSymbols || !g_pStockMgr) return;
  CModalGuard guard(this);
  // Ends here when the guard does not allow a modal dialog at this moment.
  if (!guard) return;
  CZephSymbolListMgr::DoGroupSymbolAdd(g_pStockMgr->GetSymbolListMgr(), g_pStockMgr->GetSymbolTableMgr(), m_hWnd,
                                       lpszSymbols);
}

void CHtmlViewWnd::QuerySymbol(int nKind, LPCSTR, LPCSTR, CString& strResult) {
  CModalGuard guard(this);
  if (!guard) return;
  // Emptied after the guard, so a refused call leaves the caller's text as it was, while a query
  // that finds nothing starts from an empty one.
  strResult.Empty();
  DoQuery(m_hWnd, nKind, strResult);
}

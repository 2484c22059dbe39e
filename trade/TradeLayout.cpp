/*
 * Loads a service's trade layout and its menu document from the trading library, and carries the
 * kept orders between the layout's views and a separate XML document. Saving and loading share one
 * walk over the views, which also overwrites the order in each view's order entries, so either
 * direction changes the layout it is given. A view's orders lie in the document under a name built
 * from view index and group id, which is how a load finds them again. The document goes to the
 * given store or, without one, to a file. Both directions need a service with accounts.
 */
#include "TradeLayout.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

#include "DealMgr.h"
#include "Order.h"
#include "TradeBar.h"
#include "XmlUtil.h"
#include "ZephLog.h"
#include "zwin/AtomicFile.h"
#include "zwin/Folders.h"

namespace {

// Built on the first call and shared by the functions here.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

const char kKeptOrdersName[] = "ZephtOrders";
// The order entries of a trade view, by the kind of order they take.
const char* const kTradeKinds[] = {"TradeStock", "TradeFutures", "TradeOption", "TradeOptionM", "TradeHK"};

using Node = std::unique_ptr<CXTPPropExchangeXMLNode>;

// Index 0 gives "View-0". The same text finds the view in its group and begins the name of its
// kept orders, so a change here makes orders saved earlier unfindable.
CString ViewName(int nIndex) {
  CString s;
  s.Format("%s%d", "View-", nIndex);
  return s;
}

// The current trading service when it has accounts; NULL otherwise.
CTradeServiceZepht* ServiceWithAccounts() {
  CTradeServiceZepht* s = DealMgr()->GetTradeService(NULL);
  return s && s->GetAccountCount() > 0 ? s : nullptr;
}

// Calls f(group id, view index, view section) for every view of every group,
// after the view's order entries got the blank order.
template <class F>
void ForEachView(CTradeLayout* pLayout, const COrder& blank, F f) {
  // The layout is only enumerated here, so it must be in loading mode; the order entries below are
  // switched to writing one by one.
  pLayout->SetLoading(TRUE);
  std::unique_ptr<CXTPPropExchangeEnumerator> groups(pLayout->GetEnumerator("GroupDoc"));
  for (POSITION pos = groups->GetPosition(); pos;) {
    Node group(groups->GetNext(pos));
    group->SetCompactMode(TRUE);
    // A group without "ViewCount" keeps -1, so the loop below visits none of its views.
    int id = 0, count = -1;
    PX_Int(group.get(), "ID", id, 0);
    PX_Int(group.get(), "ViewCount", count, -1);
    for (int i = 0; i < count; ++i) {
      Node view(group->GetSection(ViewName(i)));
      Node bar(view->GetSection("TradeBar"));
      for (const char* kind : kTradeKinds) {
        if (!bar->IsSectionExists(kind)) continue;
        Node entry(bar->GetSection(kind));
        // With loading off, the DoPropExchange below writes the blank order into the entry instead
        // of reading the entry into it.
        entry->SetLoading(FALSE);
        Node order(entry->GetSection("Order"));
        order->SetCompactMode(TRUE);
        // The exchange works on a fresh copy, so the shared blank stays the same for every entry.
        COrder(blank).DoPropExchange(order.get());
      }
      // The view node belongs to this loop and is freed after the call: f must not keep the
      // pointer.
      f(id, i, view.get());
    }
  }
}

// The blank order of the order entries: no side when saving, the service's
// default side when loading; no price, volume, price flag or symbol.
COrder BlankOrder(BOOL bLoading) {
  COrder order;
  order.m_cBS = bLoading ? static_cast<char>(DealMgr()->GetTradeDefault().nDefaultSide) : 'N';
  order.m_dPrice = 0;
  order.m_nVol = 0;
  order.m_nPriceFlag = 0;
  order.m_strSymbolID.Empty();
  order.m_strSymbolName.Empty();
  return order;
}

// View 0 of group 12 gives "View-0-12". The group id is needed because view indexes start at 0
// again in each group.
CString KeptOrdersSection(const CString& strView, int nGroup) {
  CString s;
  s.Format("%s-%d", static_cast<LPCSTR>(strView), nGroup);
  return s;
}

}  // namespace

// ---- the layout

CTradeLayout::CTradeLayout(BOOL bLoading)
    : CXTPPropExchangeXMLNode(bLoading, NULL, "GroupDocs"), m_pMenu(new CXTPPropExchangeXMLNode(bLoading, NULL, "TradeMenu")) {}

CTradeLayout::~CTradeLayout() = default;

// Reads the layout text first, because its "SupportTrade" can change the type the menu text is
// asked for. A null id counts as the empty one, and ids are compared with case.
BOOL CTradeLayout::Load(int nServiceType, LPCSTR lpszTSID) {
  const CString id = lpszTSID ? lpszTSID : "";
  if (nServiceType == m_nServiceType && std::strcmp(id, m_strTSID) == 0) return TRUE;
  if (!m_pMenu) return FALSE;
  const CString layout = CLayoutBuilder::GetLayoutXML(nServiceType, id);
  if (layout.IsEmpty() || !LoadFromString(static_cast<LPCSTR>(layout))) {
    Log()(8).Write("CTradeLayout::Load - no layout of service %s (type %d)", static_cast<LPCSTR>(id), nServiceType);
    return FALSE;
  }
  SetLoading(TRUE);
  SetCompactMode(FALSE);
  // -1 marks a missing value. With nServiceType 2 and "SupportTrade" 5 the menu of type 5 is
  // fetched; without the entry, that of type 2.
  DWORD support = static_cast<DWORD>(-1);
  PX_DWord(this, "SupportTrade", support, static_cast<DWORD>(-1));
  m_dwSupportTrade = support;
  int type = nServiceType;
  if (support != static_cast<DWORD>(-1)) type = static_cast<int>(support);
  const CString menu = CLayoutBuilder::GetMenuXML(type, id);
  if (menu.IsEmpty() || !m_pMenu->LoadFromString(static_cast<LPCSTR>(menu))) {
    Log()(8).Write("CTradeLayout::Load - no trade menu of service %s (type %d)", static_cast<LPCSTR>(id), type);
    return FALSE;
  }
  // Set only after both documents have parsed, so the shortcut at the top does not take a service
  // whose menu failed for a loaded one. The type kept is the one the menu was fetched for.
  m_nServiceType = type;
  m_strTSID = id;
  return TRUE;
}

// ---- the kept orders

CString GetKeptOrdersFile() { return CString((zwin::UserConfigDir() + "/" + kKeptOrdersName).c_str()); }

CString GetOldKeptOrdersFile() {
  CString s;
  s.Format("%s\\%s", zwin::ProgramDir().c_str(), kKeptOrdersName);
  return s;
}

// Saving this way relies on the current service still having its accounts; a caller that holds the
// service from before a logout calls SaveKeptOrders itself and passes it.
BOOL ExchangeKeptOrders(CTradeLayout* pLayout, BOOL bLoading, ITradeAppPropStore* pStore) {
  return bLoading ? LoadKeptOrders(pLayout, pStore) : SaveKeptOrders(pLayout, pStore, nullptr);
}

// Collects the "Orders" section of each view into a new document, then writes that as one text.
// The given service only answers whether there were accounts; the orders are not filtered by
// account until they are loaded.
BOOL SaveKeptOrders(CTradeLayout* pLayout, ITradeAppPropStore* pStore, const CTradeServiceZepht* pService) {
  const BOOL hadAccounts = pService ? pService->GetAccountCount() > 0 : ServiceWithAccounts() != nullptr;
  if (!pLayout || !hadAccounts) return FALSE;
  CXTPPropExchangeXMLNode doc(FALSE, NULL, "DovekConfig");
  if (!doc.OnBeforeExchange()) return FALSE;
  const COrder blank = BlankOrder(FALSE);
  ForEachView(pLayout, blank, [&](int nGroup, int nView, CXTPPropExchangeXMLNode* pView) {
    pView->SetCompactMode(FALSE);
    // A view without orders gets no section in the document, and a later load then leaves that
    // view's orders alone.
    if (!pView->IsSectionExists("Orders")) return;
    Node kept(doc.GetSection(KeptOrdersSection(ViewName(nView), nGroup)));
    Node orders(pView->GetSection("Orders"));
    // Copies the whole section, so prices and volumes are stored too; it is the load that resets
    // them.
    kept->PutSection(orders.get());
  });
  doc.SetCompactMode(FALSE);
  doc.SetEncoding("big5");
  const CString text = doc.GetXML();
  // With a store the file is not touched, and the result is TRUE because the store reports no
  // outcome.
  if (pStore) {
    pStore->SaveTradeAppProperty(text);
    return TRUE;
  }
  const std::string path(GetKeptOrdersFile());
  // Mode 0600 lets only the owner read or write the file, as it names the user's accounts.
  const int error = zwin::WriteFileBeside(path, std::string_view(text, text.GetLength()), 0600, true);
  if (error) {
    Log()(8).Write("SaveKeptOrders - %s not written: %s", path.c_str(), std::strerror(error));
    return FALSE;
  }
  return TRUE;
}

// Reads the stored document, then replaces the orders of each view that has a section in it,
// keeping only orders whose account the service has now.
BOOL LoadKeptOrders(CTradeLayout* pLayout, ITradeAppPropStore* pStore) {
  CTradeServiceZepht* service = pLayout ? ServiceWithAccounts() : nullptr;
  if (!service) return FALSE;
  CXTPPropExchangeXMLNode doc(TRUE, NULL, "DovekConfig");
  if (pStore) {
    CString text;
    pStore->LoadTradeAppProperty(text);
    // An empty text is no failure: only text that is there and does not parse ends the load.
    if (!text.IsEmpty() && !doc.LoadFromString(static_cast<LPCSTR>(text))) {
      Log()(8).Write("LoadKeptOrders - the kept orders of the registry do not parse");
      return FALSE;
    }
  } else {
    CString path = GetKeptOrdersFile();
    // Remembered because only the user's own file is renamed when it cannot be read; the older one
    // in the program folder stays where it is.
    const BOOL current = ::access(path, F_OK) == 0;
    if (!current) path = GetOldKeptOrdersFile();
    if (!doc.LoadFromFile(path)) {
      Log()(16).Write("LoadKeptOrders - no kept orders in %s", static_cast<LPCSTR>(path));
      // The next save writes this file anew: what the user had is kept aside first.
      if (current) CXmlUtil::RenameAside(path);
      return FALSE;
    }
  }
  if (!doc.OnBeforeExchange()) return FALSE;
  const COrder blank = BlankOrder(TRUE);
  ForEachView(pLayout, blank, [&](int nGroup, int nView, CXTPPropExchangeXMLNode* pView) {
    const CString name = KeptOrdersSection(ViewName(nView), nGroup);
    // This test comes before the emptying below, so a view without kept orders does not lose those
    // it holds.
    if (!doc.IsSectionExists(name)) return;
    pView->SetCompactMode(FALSE);
    pView->SetLoading(FALSE);
    Node orders(pView->GetSection("Orders"));
    // The orders are appended one at a time below; without emptying first, a second load would
    // double them.
    orders->EmptySection();
    Node kept(doc.GetSection(name));
    Node keptOrders(kept->GetSection("Orders"));
    std::unique_ptr<CXTPPropExchangeEnumerator> read(keptOrders->GetEnumerator("Order"));
    for (POSITION pos = read->GetPosition(); pos;) {
      Node item(read->GetNext(pos));
      item->SetCompactMode(TRUE);
      COrder order;
      order.DoPropExchange(item.get());
      BOOL ours = FALSE;
      // Compares ignoring case and stops at the first match. An order of an account the service
      // does not have is dropped from the view.
      for (int a = 0; a < service->GetAccountCount() && !ours; ++a)
        ours = order.m_strAccount.CompareNoCase(service->GetAccount(a)->strID) == 0;
      if (!ours) continue;
      // An order comes back without volume and price. One kept with volume 5, price 100 and price
      // flag 2 returns as 0, 0 and 0, or as 0, 0 and 2 when its deal kind is 4.
      order.m_nVol = 0;
      order.m_dPrice = 0;
      if (order.m_nDealKind != 4) order.m_nPriceFlag = 0;
      std::unique_ptr<CXTPPropExchangeEnumerator> write(orders->GetEnumerator("Order"));
      // The enumerator is in writing mode here: room for one item is asked for, and GetNext adds
      // the "Order" node that is then filled.
      POSITION at = write->GetPosition(1);
      Node out(write->GetNext(at));
      out->SetCompactMode(TRUE);
      order.DoPropExchange(out.get());
    }
  });
  return TRUE;
}

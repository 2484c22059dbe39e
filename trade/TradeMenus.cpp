/*
 * Turns a service's menu XML into plain Windows menus or command bar controls, and opens addresses
 * in a browser window. Both builders read items through the same helpers, number them from a
 * counter passed by reference through groups and submenus, and record in the shared state what an
 * id needs when it is chosen. Each builder clears only the handler records of its own id range, so
 * either can run again without losing the other's.
 */
#include "TradeMenus.h"

#include <exdisp.h>
#include <objbase.h>
#include <oleauto.h>

#include <cstring>
#include <iterator>
#include <memory>

#include "XTPControlPopup.h"
#include "XTPControls.h"
#include "XTPPopupBar.h"
#include "XTPPropExchange.h"
#include "HtmlDocHelpers.h"
#include "TradeUtil.h"
#include "ZephLog.h"


IMPLEMENT_DYNCREATE(CMenuCustomHandler, CWnd)

BOOL CMenuCustomHandler::Action(LPCSTR lpszText, LPCSTR, const CTradeMenuHandlerRec*) {
  // The program's browser window, titled as the program, no header lines.
  CString title;
  if (!title.LoadString(57344)) title.Empty();
  return CTradeUtil::OpenBrowserWindow(lpszText ? lpszText : "", "", title, "");
}

BOOL OpenInNewBrowser(LPCSTR lpszUrl) { return PostInNewBrowser(lpszUrl, "", nullptr, 0); }

// Starts a new browser instance through COM, so COM must be initialized on the calling thread;
// otherwise creation fails and the result is FALSE.
BOOL PostInNewBrowser(LPCSTR lpszUrl, LPCSTR lpszHeaders, const BYTE* pBody, int nLength) {
  if (!lpszUrl || !*lpszUrl) return FALSE;
  IWebBrowser2* browser = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_InternetExplorer, nullptr, CLSCTX_ALL, IID_IWebBrowser2,
                                reinterpret_cast<void**>(&browser))) ||
      !browser) {
    CZephLog()(8).Write("PostInNewBrowser - no browser for %s", lpszUrl);
    return FALSE;
  }
  // An instance created through COM starts hidden.
  browser->put_Visible(VARIANT_TRUE);
  // All four are initialized before any is filled: those left empty are passed to Navigate2 as
  // absent arguments, and VariantClear accepts them.
  VARIANT address, empty, body, headers;
  ::VariantInit(&address);
  ::VariantInit(&empty);
  ::VariantInit(&body);
  ::VariantInit(&headers);
  address.vt = VT_BSTR;
  address.bstrVal = AllocBstr(lpszUrl);
  if (lpszHeaders && *lpszHeaders) {
    headers.vt = VT_BSTR;
    headers.bstrVal = AllocBstr(lpszHeaders);
  }
  if (pBody && nLength > 0) {
    SAFEARRAY* bytes = ::SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(nLength));
    void* data = nullptr;
    if (bytes && SUCCEEDED(::SafeArrayAccessData(bytes, &data))) {
      std::memcpy(data, pBody, static_cast<size_t>(nLength));
      ::SafeArrayUnaccessData(bytes);
      // From here the variant owns the array and VariantClear frees it. Only an array that could
      // not be accessed is destroyed by hand.
      body.vt = VT_ARRAY | VT_UI1;
      body.parray = bytes;
    } else if (bytes) {
      ::SafeArrayDestroy(bytes);
    }
  }
  // Success means the navigation was started, not that the page arrived.
  const HRESULT hr = browser->Navigate2(&address, &empty, &empty, &body, &headers);
  ::VariantClear(&address);
  ::VariantClear(&body);
  ::VariantClear(&headers);
  browser->Release();
  return SUCCEEDED(hr);
}

namespace {

// The target's default equals a packed (-1, -1), so an item without "Url" differs from one with
// (0, 0), which is served by a handler.
struct MenuItemData {
  CString strText, strParam, strClass;
  DWORD dwTarget = 0xFFFFFFFF;
  int nFooter = -1;
};

MenuItemData ReadItem(CXTPPropExchangeXMLNode* pItem) {
  MenuItemData d;
  pItem->SetLoading(TRUE);
  pItem->SetCompactMode(TRUE);
  PX_String(pItem, "Text", d.strText, "");
  PX_String(pItem, "Param", d.strParam, "");
  PX_String(pItem, "Class", d.strClass, "");
  PX_Int(pItem, "Footer", d.nFooter, -1);
  POINT pt{-1, -1};
  PX_Point(pItem, "Url", pt, POINT{-1, -1});
  d.dwTarget = PackMenuPoint(pt);
  return d;
}

// Each item node is freed after its call, so fn must not keep the pointer. A null node simply has
// no items.
template <class Fn>
void ForEach(CXTPPropExchangeXMLNode* pNode, LPCSTR lpszName, Fn fn) {
  if (!pNode) return;
  pNode->SetLoading(TRUE);
  std::unique_ptr<CXTPPropExchangeEnumerator> items(pNode->GetEnumerator(lpszName));
  for (POSITION pos = items ? items->GetPosition() : nullptr; pos;) {
    std::unique_ptr<CXTPPropExchangeXMLNode> item(items->GetNext(pos));
    if (item) fn(item.get());
  }
}

CString SectionText(CXTPPropExchangeXMLNode* pNode) {
  CString text;
  pNode->SetLoading(TRUE);
  pNode->SetCompactMode(TRUE);
  PX_String(pNode, "Text", text, "");
  return text;
}

// The class is looked up among the registered MFC runtime classes, and pClass is null when the
// name is unknown. Parameters are stored by code, not id: of two items with the same "Footer" the
// later one's text stays, and items without one share the key made from -1.
void KeepHandler(const MenuItemData& d, UINT nID, CTradeMenuState& state) {
  CTradeMenuHandlerRec rec;
  rec.nCode = d.nFooter;
  if (!d.strClass.IsEmpty()) rec.pClass = CRuntimeClass::FromName(d.strClass);
  state.handlers[nID] = rec;
  state.params[static_cast<unsigned>(d.nFooter)] = d.strParam;
}

void AppendItems(CXTPPropExchangeXMLNode* pGroup, CMenu& menu, CTradeMenuState& state, UINT& nID) {
  ForEach(pGroup, "MenuItem", [&](CXTPPropExchangeXMLNode* item) {
    const MenuItemData d = ReadItem(item);
    state.targets[nID] = d.dwTarget;
    // A plain item carries no parameter: a command's is kept with its record.
    if (d.dwTarget == 0) KeepHandler(d, nID, state);
    menu.AppendMenu(MF_STRING, nID++, d.strText);
  });
}

}  // namespace

// The masks keep a negative x out of the upper half. (505, 2) gives 2 * 65536 + 505 = 131577, and
// (-1, -1) gives 0xFFFFFFFF.
DWORD PackMenuPoint(POINT pt) {
  return (static_cast<DWORD>(pt.x) & 0xFFFF) | ((static_cast<DWORD>(pt.y) & 0xFFFF) << 16);
}

BOOL BuildTradeMenuFromXml(CXTPPropExchangeXMLNode* pRoot, CMenu& menu, CTradeMenuState& state, BOOL bGrouped) {
  if (!pRoot || !menu.GetSafeHmenu()) return FALSE;
  state.targets.clear();
  // Drops the records of the earlier plain build and keeps the menu bar's. erase returns the next
  // iterator, as the erased one may not be advanced.
  for (auto it = state.handlers.begin(); it != state.handlers.end();)
    it = IsTradeBarMenuID(it->first) ? std::next(it) : state.handlers.erase(it);
  // One counter runs through all three sections, so an item's id depends on how many items come
  // before it.
  UINT id = kTradeMenuFirstID;
  pRoot->SetLoading(TRUE);
  for (LPCSTR name : {"Trade", "Query", "Book"}) {
    if (!pRoot->IsSectionExists(name)) continue;
    std::unique_ptr<CXTPPropExchangeXMLNode> section(pRoot->GetSection(name));
    const CString caption = SectionText(section.get());
    const BOOL trade = strcmp(name, "Trade") == 0;
    if (trade && bGrouped) {
      ForEach(section.get(), "PopupMenu", [&](CXTPPropExchangeXMLNode* group) {
        CMenu popup;
        popup.CreatePopupMenu();
        const CString text = SectionText(group);
        AppendItems(group, popup, state, id);
        // Detach hands the popup to the menu; otherwise the CMenu destructor would destroy it
        // while still attached.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), text);
      });
      continue;
    }
    CMenu popup;
    popup.CreatePopupMenu();
    ForEach(section.get(), "PopupMenu", [&](CXTPPropExchangeXMLNode* group) {
      // "Trade" gets separators only between groups, the others one after each: three filled
      // groups make two separators here and three there.
      if (trade && popup.GetMenuItemCount() > 0) popup.AppendMenu(MF_SEPARATOR);
      AppendItems(group, popup, state, id);
      if (!trade) popup.AppendMenu(MF_SEPARATOR);
    });
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), caption);
  }
  return TRUE;
}

// Calls itself for submenus, sharing the id counter and state. nInsert moves only at depth 0,
// where it gives each control its position and lets the caller count them.
void AddMenuControls(CXTPPropExchangeXMLNode* pNode, CXTPControls* pControls, UINT& nID, int nDepth, int& nInsert,
                     CTradeMenuState& state) {
  if (!pNode || !pControls) return;
  ForEach(pNode, "MenuItem", [&](CXTPPropExchangeXMLNode* item) {
    const MenuItemData d = ReadItem(item);
    // Checked before nInsert moves, so an item left out is not counted as inserted.
    if (nID > kTradeBarMenuLastID) {
      CZephLog()(16).Write("AddMenuControls - no id left for %s", (LPCSTR)d.strText);
      return;
    }
    // At depth 0 controls go in one after another from nInsert; deeper ones pass -1 and are
    // appended to their popup.
    const int before = nDepth == 0 ? nInsert++ : -1;
    item->SetLoading(TRUE);
    if (item->IsSectionExists("MenuItem")) {
      auto* popup = dynamic_cast<CXTPControlPopup*>(
          pControls->Add(xtpControlPopup, nDepth == 0 ? static_cast<int>(nID++) : 0, nullptr, before));
      if (!popup) return;
      popup->SetCaption(d.strText);
      // A popup control may come without a bar of its own, and the recursion below needs one to
      // put the children in.
      if (!popup->GetCommandBar()) {
        CXTPCommandBar* parent = pControls->GetParent();
        popup->SetCommandBar(CXTPPopupBar::CreatePopupBar(parent ? parent->GetCommandBars() : nullptr));
      }
      AddMenuControls(item, popup->GetCommandBar()->GetControls(), nID, nDepth + 1, nInsert, state);
      return;
    }
    const UINT id = nID++;
    CXTPControl* button = pControls->Add(xtpControlButton, static_cast<int>(id), d.strParam, before);
    if (!button) return;
    button->SetTag(d.dwTarget);
    button->SetParameter(d.strParam);
    button->SetCaption(d.strText);
    button->SetDescription(d.strText);
    // Other items are served by the packed target in their tag and need no record.
    if (d.dwTarget == 0) KeepHandler(d, id, state);
  });
}

int BuildCommandBarMenuFromXml(CXTPPropExchangeXMLNode* pRoot, CXTPControls* pControls, int nInsert,
                               CTradeMenuState& state) {
  if (!pRoot || !pControls) return 0;
  pRoot->SetLoading(TRUE);
  if (!pRoot->IsSectionExists("TradeMenu2007")) return 0;
  std::unique_ptr<CXTPPropExchangeXMLNode> items(pRoot->GetSection("TradeMenu2007"));
  // The plain menus' records stay: their ids are another range.
  for (auto it = state.handlers.begin(); it != state.handlers.end();)
    it = IsTradeBarMenuID(it->first) ? state.handlers.erase(it) : std::next(it);
  // Ids 6800 to 6899 allow 100 numbered items, nested buttons included; nested popups use none.
  UINT id = kTradeBarMenuFirstID;
  const int first = nInsert;
  AddMenuControls(items.get(), pControls, id, 0, nInsert, state);
  // nInsert was advanced by the call above: starting at 3 with four top-level items it ends at 7,
  // and 4 is returned. The caller's own value is unchanged.
  return nInsert - first;
}

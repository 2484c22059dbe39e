// The configured menus of a main frame: the top-menu pop-ups and the money
// menus built from the configuration, their symbol-list group and news
// provider entries, the favourites and user-account pop-ups, the values kept
// per page tab, and the rebuild after the configuration or a list changed.
// Every entry with an address takes an id of the frame's command tables;
// a full table leaves the entry out.
#include <algorithm>
#include <cstring>

#include <XTPCommandBars.h>
#include <XTPControlPopup.h>
#include <XTPPopupBar.h>
#include <XTPToolBar.h>

#include "AppConfigMaps.h"
#include "AppPath.h"
#include "DealMgr.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "ModuleMap.h"
#include "NewsProviderSet.h"
#include "PageNoMap.h"
#include "StockMgr.h"
#include "UserIDStore.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "FrameText.h"

namespace {

const UINT kIdsHiddenItem = 64901;   // shown only when the trade setting asks for every item
const UINT kIdsNewsAll = 43696;      // the address argument of all providers
const UINT kIdsNewsAllText = 43692;
const UINT kIdsNewsDesc = 43693;
const UINT kIdsNewsPopup = 36012;
const UINT kIdsAccountIn = 37376, kIdsAccountOut = 37374;
// Configured counts are cut to these limits before the menu arrays are indexed, so a tenth top
// menu or an eleventh money menu is not built.
const int kTopMenus = 9, kMoneyMenus = 10;
const int kNewsGroup = 5000;
// The favourites folder itself is depth 0, so folders down to 16 levels below it are read. The
// limit also ends the recursion when a directory link leads back to a parent.
const int kMaxFavoriteDepth = 16;
// Means "attach no item data". Zero could not serve as this mark, since it is a possible data
// value.
const DWORD_PTR kNoItemData = DWORD_PTR(-1);

CZephLog g_log;

using frame_text::Text;

// A menu shows "&" as a mnemonic unless it is doubled.
CString MenuText(CString text) {
  // "R&D" becomes "R&&D", which the menu shows as "R&D" again.
  text.Replace("&", "&&");
  return text;
}

// Page numbers an order-routing service may put on its menus besides 0-499.
BOOL IsRoutingCode(int nCode) {
  return nCode == 891 || nCode == 893 || nCode == 895 || nCode == 981 || nCode == 983 || nCode == 985;
}

void DestroyPopup(CMenu& menu) {
  if (menu.GetSafeHmenu()) menu.DestroyMenu();
}

}  // namespace

// ---- top menus

BOOL CMainFrame::BuildTopMenus() {
  // The old pop-ups go first because CreatePopupMenu needs a CMenu without a handle. Destroying a
  // pop-up also destroys the sub-menus appended to it.
  for (CMenu& m : m_menuTop) DestroyPopup(m);
  for (auto& row : m_menuGroups)
    for (CMenu& m : row) DestroyPopup(m);
  // AppendSymbolGroupItems fills this list again during the build; groups that have left the
  // configuration must not go on triggering rebuilds.
  m_arrMenuGroups.RemoveAll();
  if (!g_pAppConfigMaps) {
    g_log(16).Write("CMainFrame::BuildTopMenus - no configuration: the top menus stay empty");
    // A missing configuration counts as success, with the old pop-ups already destroyed. FALSE is
    // kept for a pop-up that could not be created.
    return TRUE;
  }
  const int count = std::min(g_pAppConfigMaps->GetTopMenuCount(), kTopMenus);
  for (int i = 0; i < count; i++) {
    if (!m_menuTop[i].CreatePopupMenu()) return FALSE;
    if (const CMenuItemList* list = g_pAppConfigMaps->GetTopMenu(i)) {
      int setting = -1;
      FillMenuFromItems(m_menuTop[i], *list, setting);
    }
  }
  // The money menus go to the module bar in the module tab modes.
  for (int menu = 1; menu <= 2; menu++) {
    // The menu number is also the row of m_menuGroups, so GetMoneyMenuPopup can use its argument
    // as the index without shifting it.
    const CPtrArray* items = g_pAppConfigMaps->GetHtmlMenu(menu);
    const int n = items ? std::min(int(items->GetSize()), kMoneyMenus) : 0;
    for (int i = 0; i < n; i++) {
      CMenu& popup = m_menuGroups[menu][i];
      if (!popup.CreatePopupMenu()) return FALSE;
      if (auto* list = static_cast<const CMenuItemData*>(items->GetAt(i))) {
        int setting = -1;
        FillMenuFromItems(popup, *list, setting);
      }
    }
  }
  return TRUE;
}

// Returns null for an index out of range and for a slot without a pop-up. The menu stays the
// frame's own, and the next BuildTopMenus destroys its handle, so a caller should ask again after
// a rebuild.
CMenu* CMainFrame::GetMoneyMenuPopup(int nMenu, int nIndex) {
  if ((nMenu != 1 && nMenu != 2) || nIndex < 0 || nIndex >= kMoneyMenus) return nullptr;
  return m_menuGroups[nMenu][nIndex].GetSafeHmenu() ? &m_menuGroups[nMenu][nIndex] : nullptr;
}

void CMainFrame::RebuildMenus() {
  m_nMenuRebuilds++;
  // The command tables and system pages are emptied before the build that refills them. Otherwise
  // entries of earlier builds would use up ids until new ones were left out, and page numbers
  // dropped from the configuration would still lead somewhere.
  m_cmdsConfig.Clear();
  m_cmdsSymbol.Clear();
  g_PageNoMap.ClearSystemPages();
  if (!BuildTopMenus()) g_log(8).Write("CMainFrame::RebuildMenus - a top menu could not be made");
  m_bFavoritesBuilt = FALSE;
  SyncTopMenu();
  // Attaching has to follow BuildTopMenus, because the bars' pop-ups are made from the new handles
  // in m_menuTop.
  AttachTopMenus();
}

// Entry setting: -1 until read for this pop-up, then the trade setting's last field.
BOOL CMainFrame::FillMenuFromItems(CMenu& menu, const CMenuItemData& item, int& nTradeSetting) {
  // Tells the caller whether the pop-up holds something worth showing. Separators do not count, so
  // a sub-menu made of separators alone is dropped.
  BOOL appended = FALSE;
  const CString hidden = Text(kIdsHiddenItem);
  for (INT_PTR i = 0; i < item.GetChildCount(); i++) {
    const CMenuItemData* child = item.GetChild(i);
    // A missing "Text" attribute skips the child, whereas an empty one makes a separator further
    // down.
    if (!child || !child->HasAttr("Text")) continue;
    if (nTradeSetting == -1) {
      TradeDefaultSetting setting;
      CDealMgr* deal = DealMgr();
      nTradeSetting = deal && deal->GetTradeDefaultSetting(CDealMgr::GetActServiceTSID(), setting)
                          ? setting.nShowAllItems
                          : 0;
    }
    const CString text = child->GetText();
    // Without the IsEmpty test, an empty hidden text would match the entries with empty captions
    // and the separators would vanish.
    if (nTradeSetting != 1 && !hidden.IsEmpty() && text == hidden) continue;
    if (child->GetChildCount() > 0) {
      CMenu sub;
      if (!sub.CreatePopupMenu()) continue;
      int subSetting = -1;
      if (FillMenuFromItems(sub, *child, subSetting)) {
        // Detach gives the handle to the parent menu; otherwise the destructor of the local CMenu
        // would destroy the sub-menu just appended.
        menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub.Detach()), MenuText(text));
        appended = TRUE;
      } else {
        sub.DestroyMenu();
      }
      continue;
    }
    // Tested after the children, so an entry with an empty caption that has children still becomes
    // a pop-up and not a separator.
    if (text.IsEmpty()) {
      menu.AppendMenu(MF_SEPARATOR);
      continue;
    }
    const CString url = child->GetUrl();
    if (url.IsEmpty()) continue;
    const int ext = child->GetExtType();
    // The two extension types treat the address as a template and add their own entries, so the
    // configured item itself is not appended.
    if (ext == 1) {
      appended |= AppendSymbolGroupItems(menu, *child);
      continue;
    }
    if (ext == 2) {
      if (AppendNewsProviderItems(menu, *child)) {
        appended = TRUE;
        if (CModuleMap* group = GetModuleMapGroup(kNewsGroup)) group->SetName(url);
      }
      continue;
    }
    CString shown = text;
    const CString desc = child->GetDesc().IsEmpty() ? text : child->GetDesc();
    const int code = child->GetCode();
    // Code 7 is registered as system page 7 and shown with " [07]". Code 891 gets its suffix only
    // while the order-routing service type is not 0, and is never registered here. Code 600 gets
    // neither.
    if (code >= 0 && (code <= 499 || (GetOrloServiceType() != 0 && IsRoutingCode(code)))) {
      if (code <= 499) g_PageNoMap.SetSystemPage(code, url, desc);
      CString suffix;
      suffix.Format(" [%02d]", code);
      shown += suffix;
    }
    // Passes the configured description, not the fallback in desc, so that AppendConfigItem stores
    // a page description only where the configuration gives one.
    appended |= AppendConfigItem(menu, url, shown, child->GetDesc(), kNoItemData);
  }
  return appended;
}

BOOL CMainFrame::AppendConfigItem(CMenu& menu, const CString& strUrl, const CString& strText,
                                  const CString& strDesc, DWORD_PTR dwData) {
  const UINT id = m_cmdsConfig.Add(strUrl, strText, strDesc.IsEmpty() ? strText : strDesc);
  if (!id) return FALSE;  // the table is full: the entry is left out
  menu.AppendMenu(MF_STRING, id, MenuText(strText));
  // The data can be set only after AppendMenu, since SetMenuItemInfo looks the item up by its
  // command id.
  if (dwData != kNoItemData) {
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_DATA;
    mii.dwItemData = dwData;
    ::SetMenuItemInfoA(menu.GetSafeHmenu(), id, FALSE, &mii);
  }
  if (!strDesc.IsEmpty() && g_pAppConfigMaps) g_pAppConfigMaps->SetPageDescription(strUrl, strDesc);
  return TRUE;
}

// "ExtParam" the group key, "Url" a template with one "%s": one entry per member.
BOOL CMainFrame::AppendSymbolGroupItems(CMenu& menu, const CMenuItemData& item) {
  const CString key = item.GetExtParam();
  CString group;
  group.Format("%d,%s", 1, (LPCSTR)key);
  // Recorded before the checks below, so a group that is still empty or has no list manager yet is
  // known to the menus. When OnDataNotify later reports a change to it, IsMenuSymbolGroup finds it
  // and the menus are rebuilt.
  m_arrMenuGroups.Add(group);
  CZephSymbolListMgr* lists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  if (!lists || key.IsEmpty()) return FALSE;
  CString groupName;
  if (!lists->GetGroupName(key, groupName)) groupName.Empty();
  BOOL appended = FALSE;
  const int n = lists->GetGroupCount(1, key);
  for (int i = 0; i < n; i++) {
    CString id, name;
    if (!lists->GetGroupInfo(1, key, i, id, name) || id.IsEmpty() || name.IsEmpty()) continue;
    CString arg, url, desc;
    // Key "K" and member id "7" give "2,K,7", which replaces the "%s" of the address.
    arg.Format("%d,%s,%s", 2, (LPCSTR)key, (LPCSTR)id);
    url.Format(item.GetUrl(), (LPCSTR)arg);
    if (groupName.IsEmpty())
      desc = name;
    else
      desc.Format("%s - %s", (LPCSTR)groupName, (LPCSTR)name);
    appended |= AppendConfigItem(menu, url, name, desc, kNoItemData);
  }
  return appended;
}

BOOL CMainFrame::AppendNewsProviderItems(CMenu& menu, const CMenuItemData& item) {
  CNewsProviderSet set;
  if (!g_pStockMgr || !g_pStockMgr->GetNewsProviderSet(set)) return FALSE;
  const CString all = Text(kIdsNewsAll), allText = Text(kIdsNewsAllText);
  auto entry = [&](CMenu& target, const CString& arg, const CString& text) {
    CString url, desc;
    url.Format(item.GetUrl(), (LPCSTR)arg);
    desc.Format(Text(kIdsNewsDesc), (LPCSTR)text);
    return AppendConfigItem(target, url, text, desc, kNoItemData);
  };
  // With a single provider a pop-up would offer no choice, so the entry for all providers goes
  // straight into the menu.
  if (set.GetProviderCount() == 1) {
    if (!entry(menu, all, allText)) return FALSE;
    menu.AppendMenu(MF_SEPARATOR);
    return TRUE;
  }
  CMenu popup;
  if (!popup.CreatePopupMenu()) return FALSE;
  BOOL appended = entry(popup, all, allText);
  for (int i = 0; i < set.GetProviderCount(); i++) {
    NewsProviderRec rec;
    if (!set.GetProvider(i, rec)) continue;
    const char* raw = reinterpret_cast<const char*>(&rec);
    // The code fills the first 5 bytes and the name follows at offset 5. A code of full length has
    // no ending zero, so the length must be bounded: "AB" and a zero give 2, five characters give
    // 5.
    const CString code(raw, int(strnlen(raw, 5)));
    const CString name(raw + 5, int(strnlen(raw + 5, sizeof(rec) - 5)));
    appended |= entry(popup, code, name);
  }
  // With the table full, nothing may have been added; the empty pop-up and its separator are then
  // left out.
  if (!appended) {
    popup.DestroyMenu();
    return FALSE;
  }
  menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup.Detach()), MenuText(Text(kIdsNewsPopup)));
  menu.AppendMenu(MF_SEPARATOR);
  return TRUE;
}

BOOL CMainFrame::IsModuleMenuItem(UINT nID) {
  HMENU hMenu = ::GetMenu(m_hWnd);
  if (!hMenu) return FALSE;
  MENUITEMINFOA mii{};
  mii.cbSize = sizeof(mii);
  mii.fMask = MIIM_DATA;
  // The FALSE argument searches by command id, not position, and the search reaches into
  // sub-menus. An unknown id gives FALSE.
  return ::GetMenuItemInfoA(hMenu, nID, FALSE, &mii) && mii.dwItemData == 5000;
}

// Builds the same "type,key" text as AppendSymbolGroupItems, such as "1,K", and compares it
// exactly, including case. Both formats must change together.
BOOL CMainFrame::IsMenuSymbolGroup(int nType, LPCSTR lpszKey) const {
  CString group;
  group.Format("%d,%s", nType, lpszKey ? lpszKey : "");
  for (INT_PTR i = 0; i < m_arrMenuGroups.GetSize(); i++)
    if (m_arrMenuGroups[i] == group) return TRUE;
  return FALSE;
}

// ---- values per page tab

void CMainFrame::SetTabValue(int nKey, LPCSTR lpszValue) {
  CString name;
  name.Format("%d", nKey);
  SetTabText('s', name, lpszValue);
}

void CMainFrame::GetTabValue(int nKey, CString& strValue) {
  CString name;
  name.Format("%d", nKey);
  strValue = GetTabText('s', name);
}

// The active tab's id leads the key, so the same name holds a separate value on each tab: kind 's'
// and name "5" on tab 2 give "2_s_5". A null value is stored as empty text.
void CMainFrame::SetTabText(char cKind, LPCSTR lpszName, LPCSTR lpszValue) {
  CString key;
  key.Format("%d_%c_%s", GetActiveTabId(), cKind, lpszName ? lpszName : "");
  m_mapTexts.SetAt(key, lpszValue ? lpszValue : "");
}

CString CMainFrame::GetTabText(char cKind, LPCSTR lpszName) {
  CString key, value;
  key.Format("%d_%c_%s", GetActiveTabId(), cKind, lpszName ? lpszName : "");
  // A name never set reads the same as one set to empty text.
  if (!m_mapTexts.Lookup(key, value)) value.Empty();
  return value;
}

// ---- favourites and user accounts

// Sub-folders first (each a pop-up when it holds something), then the
// folder's "*.zel" link pages, each group in the file system's order.
BOOL CMainFrame::AppendFavoritesFolder(CMenu& menu, const CString& strFolder, int nDepth) {
  if (nDepth > kMaxFavoriteDepth) return FALSE;
  BOOL appended = FALSE;
  WIN32_FIND_DATAA fd;
  HANDLE h = ::FindFirstFileA(strFolder + "\\*.*", &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
      // Following these two entries would read the same folder again or climb to its parent.
      if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, "..")) continue;
      CMenu sub;
      if (!sub.CreatePopupMenu()) continue;
      if (AppendFavoritesFolder(sub, strFolder + "\\" + fd.cFileName, nDepth + 1)) {
        menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub.Detach()), MenuText(fd.cFileName));
        appended = TRUE;
      } else {
        sub.DestroyMenu();
      }
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
  }
  h = ::FindFirstFileA(strFolder + "\\*.zel", &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      // The pattern also matches a folder whose name ends in ".zel", which the first pass has
      // already handled.
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      CString title = fd.cFileName;
      const int dot = title.ReverseFind('.');
      // "Market.zel" becomes "Market". A file named just ".zel" has its dot at 0 and keeps the
      // whole name, which avoids an empty caption.
      if (dot > 0) title = title.Left(dot);
      const UINT id = m_cmdsFavorite.Add(strFolder + "\\" + fd.cFileName, title, title);
      if (!id) continue;
      menu.AppendMenu(MF_STRING, id, MenuText(title));
      appended = TRUE;
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
  }
  return appended;
}

BOOL CMainFrame::BuildFavoritesMenu(CMenu& menu) {
  m_cmdsFavorite.Clear();
  // Set before the path check, so a failed or empty build also counts as done until RebuildMenus
  // resets the flag.
  m_bFavoritesBuilt = TRUE;
  if (!g_pAppPath) return FALSE;
  return AppendFavoritesFolder(menu, g_pAppPath->GetUserFavoriteFolder(), 0);
}

BOOL CMainFrame::BuildUserAccountMenu(CMenu& menu) {
  CUserIDStore* store = CTradeSvcList::FindByTSID(GetTradeSvcList(), CDealMgr::GetActServiceTSID());
  // The store lists user ids only once the service has them.
  if (!store || store->GetEntryCount() == 0) return FALSE;
  // Cleared only once there are accounts to list; after the early return above, the earlier ids
  // keep their meaning.
  m_cmdsUserId.Clear();
  BOOL appended = FALSE;
  for (int i = 0; i < store->GetEntryCount(); i++) {
    CUserIDEntry* entry = store->GetEntryAt(i);
    if (!entry) continue;
    const CString shown = entry->GetDispUID().IsEmpty() ? entry->GetUID() : entry->GetDispUID();
    CString text;
    text.Format("%s (%s)", (LPCSTR)shown, (LPCSTR)Text(entry->GetLoginKind() != 0 ? kIdsAccountIn : kIdsAccountOut));
    // The table keeps the real user id as the command's value, while the caption may show the
    // display id instead.
    const UINT id = m_cmdsUserId.Add(entry->GetUID(), text, text);
    if (!id) continue;
    menu.AppendMenu(MF_STRING, id, MenuText(text));
    appended = TRUE;
  }
  return appended;
}

// ---- the menu bar's configured captions

void CMainFrame::SyncTopMenu() {
  CXTPCommandBars* bars = GetCommandBars();
  CXTPToolBar* menu = bars ? bars->GetMenuBar() : nullptr;
  if (!menu) return;
  const int count = g_pAppConfigMaps ? std::min(g_pAppConfigMaps->GetTopMenuCount(), kTopMenus) : 0;
  // Runs over the nine possible controls, not just the configured ones, so that a caption whose
  // menu has left the configuration is hidden.
  for (int i = 0; i < kTopMenus; i++) {
    CXTPControl* c = menu->GetControls()->FindControl(6450 + i);
    if (!c) continue;
    const CMenuItemList* list = i < count ? g_pAppConfigMaps->GetTopMenu(i) : nullptr;
    c->SetVisible(list != nullptr);
    if (list) c->SetCaption(list->m_strName.IsEmpty() ? list->GetText() : list->m_strName);
  }
  menu->DelayLayout();
  if (menu->m_hWnd) menu->Invalidate();
}

void CMainFrame::AttachTopMenus() {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return;
  // Controls are matched by position: id first + i gets m_menuTop[i]. A missing bar, or a control
  // that is absent or no pop-up, is passed over.
  auto attach = [&](CXTPToolBar* bar, UINT first) {
    if (!bar) return;
    for (int i = 0; i < kTopMenus; i++)
      if (auto* popup = dynamic_cast<CXTPControlPopup*>(bar->GetControls()->FindControl(int(first + i))))
        popup->SetCommandBar(bars->PopupBarFromMenu(&m_menuTop[i], nullptr));
  };
  attach(bars->GetMenuBar(), 6450);
  attach(bars->GetToolBar(7009), 5031);
  attach(bars->GetToolBar(6999), 5031);
}

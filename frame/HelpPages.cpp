/*
 * Fills the help trees from three sources, the indicator catalogue, the user's favourites folder
 * and an XML menu, and turns a selected item into a frame command, an open request or a page
 * address. The item data written while filling is what the selection handlers later read, so both
 * sides must agree on it. Indicator groups and favourite folders start with one blank child and
 * are listed when expanded, while the XML menu is built whole, with maps from its codes to
 * addresses and items. Hooks, where set, replace the built-in ways to find the frame, folder and
 * caption and to navigate.
 */
#include "HelpPages.h"

#include <cctype>

#include "AppPath.h"
#include "IndicatorCatalog.h"
#include "MainFrame.h"
#include "ResText.h"
#include "StockMgr.h"
#include "ZephAppBase.h"

// ---- the program's side

HelpPageHooks& GetHelpPageHooks() {
  static HelpPageHooks hooks;
  return hooks;
}

namespace {

// A hook that is set has the last word, even when it answers null; a null owner without a hook
// gives null too.
CWnd* MainFrameOf(CWnd* pOwner) {
  if (auto& f = GetHelpPageHooks().mainFrame) return f(pOwner);
  if (auto* frame = dynamic_cast<CMainFrame*>(pOwner)) return frame;
  return pOwner ? GetMainFrame(pOwner) : nullptr;
}

CString FavoriteFolder() {
  if (auto& f = GetHelpPageHooks().favoriteFolder) return f();
  return g_pAppPath ? g_pAppPath->GetUserFavoriteFolder() : CString();
}

CString RegionCaption() {
  if (auto& f = GetHelpPageHooks().regionCaption) return f();
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  return app ? app->GetRegionCaption() : CString();
}

void NavigateHtml(CWnd* pFrame, LPCSTR lpszUrl) {
  if (auto& f = GetHelpPageHooks().navigateHtml) return f(pFrame, lpszUrl);
  // The frame's current browser view first; without one the frame opens the address.
  if (auto* frame = dynamic_cast<CMainFrame*>(pFrame))
    if (frame->NavigateCurrentHtmlView(1, lpszUrl) == 0) frame->OpenUrl(lpszUrl, 0);
}

// Empty text counts as no number, and so does a sign: "12" passes, "" and "-5" do not.
BOOL IsAllDigits(const CString& s) {
  if (s.IsEmpty()) return FALSE;
  for (int i = 0; i < s.GetLength(); i++)
    if (s[i] < '0' || s[i] > '9') return FALSE;
  return TRUE;
}

HTREEITEM InsertTreeItem(CTreeCtrl* pTree, LPCSTR lpszText, int nImage, LPARAM lData, HTREEITEM hParent,
                         HTREEITEM hAfter = TVI_LAST) {
  return pTree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, lpszText, nImage, nImage, 0, 0,
                           lData, hParent, hAfter);
}

void DeleteChildren(CTreeCtrl* pTree, HTREEITEM hItem) {
  for (HTREEITEM h = pTree->GetChildItem(hItem); h;) {
    // The next sibling is read first because the handle is of no use once its item is deleted.
    HTREEITEM next = pTree->GetNextSiblingItem(h);
    pTree->DeleteItem(h);
    h = next;
  }
}

}  // namespace

// ---- the base

int CHelpTreePage::InsertTab(CTabCtrl* pTabs, int nTab) {
  if (!pTabs) return 0;
  const CString text = LoadText(TabTextId());
  // With a negative m_nImage the image flag is left out, so the tab control ignores the image
  // argument.
  pTabs->InsertItem(TCIF_TEXT | (m_nImage >= 0 ? TCIF_IMAGE : 0), nTab, text, m_nImage, 0);
  return 1;
}

int CHelpTreePage::UpdateToolTip(CTabCtrl* pTabs, CToolTipCtrl* pTip, int nTab) {
  if (!pTabs || !pTip || !pTip->m_hWnd) return 0;
  CRect rc;
  if (!pTabs->GetItemRect(nTab, &rc)) return 0;
  // The text's resource id also serves as the tool's id, by which RemoveToolTip finds it again.
  // The rectangle is the tab's place at this moment and does not follow later moves.
  pTip->AddTool(pTabs, LoadText(ToolTipId()), &rc, ToolTipId());
  return 1;
}

int CHelpTreePage::RemoveToolTip(CTabCtrl* pTabs, CToolTipCtrl* pTip) {
  if (!pTabs || !pTip || !pTip->m_hWnd) return 0;
  pTip->DelTool(pTabs, ToolTipId());
  return 1;
}

// ---- indicators

int CHelpIndicatorPage::FillTree(CHelpTreeCtrl* pTree) {
  if (!pTree) return 0;
  m_hExpanded = NULL;
  for (int group : kGroups) {
    CString name;
    GetIndicatorCatalogGroupName(name, group);
    HTREEITEM h = InsertTreeItem(pTree, name, 1, group, TVI_ROOT);
    pTree->SetItemImage(h, 1, 0);
    // The blank child gives the group its expand button; OnItemExpanding replaces it with the real
    // entries.
    pTree->InsertItem("", h);
  }
  return 1;
}

int CHelpIndicatorPage::OnItemExpanding(HelpTreeContext* pCtx) {
  if (!pCtx || !pCtx->pTree || !pCtx->pNotify) return 0;
  CHelpTreeCtrl* tree = pCtx->pTree;
  HTREEITEM hItem = pCtx->pNotify->itemNew.hItem;
  // A collapse changes nothing here, so m_hExpanded still names the group. Expanding that same
  // group again skips the closing step below and just refills it.
  if (!hItem || pCtx->pNotify->action != TVE_EXPAND) return 1;
  // One group open at a time.
  if (m_hExpanded && m_hExpanded != hItem && tree->GetParentItem(m_hExpanded) == NULL) {
    HTREEITEM prev = m_hExpanded;
    m_hExpanded = NULL;
    tree->SetItemImage(prev, 1, 1);
    tree->CollapseAndDiscard(prev);
    tree->InsertItem("", prev);
  }
  m_hExpanded = hItem;
  const int group = int(tree->GetItemData(hItem));
  DeleteChildren(tree, hItem);
  CString name;
  // The call is made for its count; the name is not used here.
  const int count = GetIndicatorCatalogGroupName(name, group);
  for (int i = 0; i < count; i++) {
    IndicatorCatalogEntry e;
    // The help id kept as item data is the command that OnSelChanged posts. An entry that can't be
    // read is left out.
    if (GetIndicatorCatalogEntry(e, group, i)) InsertTreeItem(tree, e.strName, 2, e.nHelpId, hItem);
  }
  return 1;
}

int CHelpIndicatorPage::OnSelChanged(HelpTreeContext* pCtx) {
  if (!pCtx || !pCtx->pTree || !pCtx->pNotify) return 0;
  HTREEITEM hItem = pCtx->pNotify->itemNew.hItem;
  CWnd* frame = MainFrameOf(pCtx->pOwner);
  if (!frame || !hItem) return 0;
  // Groups have no topic of their own.
  if (!pCtx->pTree->GetParentItem(hItem)) return 1;
  // Posted rather than sent, so the tree's selection notice can finish before the frame acts on
  // the command.
  frame->PostMessage(WM_COMMAND, WPARAM(pCtx->pTree->GetItemData(hItem)), 0);
  return 1;
}

// ---- favourites

void CHelpFavoritePage::ListFolder(CTreeCtrl* pTree, HTREEITEM hParent, const CString& strFolder) {
  CFileFind find;
  std::vector<CString> files;
  BOOL more = find.FindFile(strFolder + "\\*.*");
  while (more) {
    // FindNextFile must run before the entry's name can be read. It returns zero at the last
    // entry, which is still handled in this pass.
    more = find.FindNextFile();
    if (find.IsDots()) continue;
    if (find.IsDirectory()) {
      // Item data 1 marks a folder and 2 a file; the expand and selection handlers tell them apart
      // by it.
      HTREEITEM h = InsertTreeItem(pTree, find.GetFileName(), 1, 1, hParent);
      pTree->InsertItem("", h);
      continue;
    }
    CString name = find.GetFileName();
    const int dot = name.ReverseFind('.');
    const CString ext = dot >= 0 ? name.Mid(dot + 1) : CString();
    if (ext.CompareNoCase("zep") == 0) continue;
    // Only the last extension is cut: "a.b.zel" is listed as "a.b".
    files.push_back(dot >= 0 ? name.Left(dot) : name);
  }
  // Folders first, then the files, each in the order the folder listed them.
  for (const CString& title : files) InsertTreeItem(pTree, title, 2, 2, hParent);
}

int CHelpFavoritePage::FillTree(CHelpTreeCtrl* pTree) {
  if (!pTree) return 0;
  const CString folder = FavoriteFolder();
  if (!folder.IsEmpty()) ListFolder(pTree, TVI_ROOT, folder);
  return 1;
}

CString CHelpFavoritePage::PathOf(CTreeCtrl* pTree, HTREEITEM hItem) const {
  const CString folder = FavoriteFolder();
  if (folder.IsEmpty() || !pTree || !hItem) return CString();
  CString rel;
  // Walks from the item up to its root, putting each name in front: item "x" under "Tech" gives
  // "\Tech\x" below the favourites folder. The item texts must therefore stay equal to the names
  // on disk, and a file's path comes without its extension.
  for (HTREEITEM h = hItem; h; h = pTree->GetParentItem(h)) rel = "\\" + pTree->GetItemText(h) + rel;
  return folder + rel;
}

int CHelpFavoritePage::OnItemExpanding(HelpTreeContext* pCtx) {
  if (!pCtx || !pCtx->pTree || !pCtx->pNotify) return 0;
  CHelpTreeCtrl* tree = pCtx->pTree;
  HTREEITEM hItem = pCtx->pNotify->itemNew.hItem;
  if (!hItem) return 0;
  tree->SetRedraw(FALSE);
  if (pCtx->pNotify->action == TVE_EXPAND) {
    HTREEITEM parent = tree->GetParentItem(hItem);
    for (HTREEITEM h = parent ? tree->GetChildItem(parent) : tree->GetRootItem(); h; h = tree->GetNextSiblingItem(h)) {
      // Closes the other folders of the same level only; files and folders without children are
      // passed over.
      if (h == hItem || tree->GetItemData(h) != 1 || !tree->GetChildItem(h)) continue;
      tree->SetItemImage(h, 1, 1);
      tree->CollapseAndDiscard(h);
      tree->InsertItem("", h);
    }
    // The folder is read from disk again at each expansion, so the old children, blank one
    // included, go first.
    DeleteChildren(tree, hItem);
    ListFolder(tree, hItem, PathOf(tree, hItem));
    tree->SetItemImage(hItem, 0, 0);
  } else {
    tree->SetItemImage(hItem, 1, 1);
  }
  tree->SetRedraw(TRUE);
  tree->Invalidate();
  return 1;
}

int CHelpFavoritePage::OnSelChanged(HelpTreeContext* pCtx) {
  if (!pCtx || !pCtx->pTree || !pCtx->pNotify) return 0;
  HTREEITEM hItem = pCtx->pNotify->itemNew.hItem;
  if (!hItem || pCtx->pTree->GetItemData(hItem) != 2) return 0;
  CString path = PathOf(pCtx->pTree, hItem);
  if (path.IsEmpty()) return 0;
  path.Replace("file://", "");
  path += ".zel";
  // Must be sent, not posted: the parameter points into the local path, which is gone once this
  // method returns.
  if (pCtx->pOwner) pCtx->pOwner->SendMessage(WM_OPEN_URL, WPARAM(LPCSTR(path)), 0);
  return 1;
}

// ---- the help menu

void CHelpMenuPage::Reset() {
  // Only the texts are forgotten; the tree's items and both maps stay as they are.
  m_strXml.Empty();
  m_strCode.Empty();
  m_strLastUrl.Empty();
}

CString CHelpMenuPage::GetAddress(int nCode) const {
  auto it = m_mapUrls.find(nCode);
  return it == m_mapUrls.end() ? CString() : it->second;
}

void CHelpMenuPage::AddChildren(const pugi::xml_node& node, HTREEITEM hParent) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const CString name = child.name();
    // A popup without a Text attribute is dropped together with everything below it.
    if (name == "PopupMenu" && child.attribute("Text")) {
      HTREEITEM h = InsertTreeItem(m_pTree, child.attribute("Text").value(), 1, LPARAM(-1), hParent);
      AddChildren(child, h);
    } else if (name == "MenuItem" && child.attribute("Text") && child.attribute("Url")) {
      const CString code = child.attribute("Code").value();
      // Code "12" gives 12, while a missing code or "1a" gives -1, the mark popups carry too;
      // OnSelChanged ignores such items.
      const int nCode = IsAllDigits(code) ? atoi(code) : -1;
      HTREEITEM h = InsertTreeItem(m_pTree, child.attribute("Text").value(), 2, LPARAM(nCode), hParent);
      // Addresses are keyed by the number, items by the code as written. When a code appears
      // twice, the later item replaces the earlier in both maps.
      m_mapUrls[nCode] = child.attribute("Url").value();
      m_mapItems[code] = h;
    }
  }
}

int CHelpMenuPage::LoadMenu() {
  // The item handles in the map die with the tree's items, so both maps are emptied before a new
  // menu is read.
  m_mapUrls.clear();
  m_mapItems.clear();
  if (!m_pTree) return 0;
  m_pTree->DeleteAllItems();
  if (m_strXml.IsEmpty()) return 0;
  CXmlDoc doc;
  if (!doc.LoadStringA(RegionCaption() + m_strXml)) return 0;
  pugi::xml_node menu = doc.SelectSingleNode("/Menu");
  if (!menu || !menu.first_child()) return 0;
  AddChildren(menu, TVI_ROOT);
  return m_pTree->GetCount() > 0;
}

int CHelpMenuPage::SelectCurrentCode() {
  if (!m_pTree || m_pTree->GetCount() == 0 || m_strCode.IsEmpty()) return 0;
  // SelectItem raises the selection notice before it returns. The flag makes OnSelChanged stop
  // early, so a selection made by code does not navigate.
  m_bSelecting = TRUE;
  auto it = m_mapItems.find(m_strCode);
  if (it != m_mapItems.end()) {
    m_pTree->SelectItem(it->second);
    for (HTREEITEM h = m_pTree->GetParentItem(it->second); h; h = m_pTree->GetParentItem(h)) {
      // The image is set by hand since the tree need not send an expanded notice for an item that
      // was opened before.
      m_pTree->SetItemImage(h, 0, 0);
      m_pTree->Expand(h, TVE_EXPAND);
    }
  }
  m_bSelecting = FALSE;
  return 1;
}

int CHelpMenuPage::FillTree(CHelpTreeCtrl* pTree) {
  if (pTree) m_pTree = pTree;
  if (!m_pTree) return 0;
  // A tree that already has items is not loaded again; only the current code is selected.
  if (m_pTree->GetCount() == 0) LoadMenu();
  SelectCurrentCode();
  return 1;
}

int CHelpMenuPage::HandleMenuCommand(UINT nCmd, LPCSTR lpszText) {
  if (!m_pTree) return 1;
  const CString text = lpszText ? lpszText : "";
  switch (nCmd) {
    case 0:
      if (text.CompareNoCase(m_strXml) != 0) {
        // Stored before loading, so a menu that failed is not tried again when the same text
        // returns: the address map is empty then and the answer is 0.
        m_strXml = text;
        if (!LoadMenu()) {
          m_pTree->DeleteAllItems();
          return 0;
        }
        SelectCurrentCode();
        return 1;
      }
      if (!m_mapUrls.empty()) return 1;
      m_pTree->DeleteAllItems();
      return 0;
    case 1:
      if (m_pTree->GetCount() > 0) {
        m_strCode = text;
        SelectCurrentCode();
      } else if (!m_strXml.IsEmpty()) {
        m_strCode = text;  // selected once the menu is loaded
      } else {
        // With neither items nor menu text there is nothing the code could refer to, so it is
        // dropped.
        m_strCode.Empty();
      }
      return 0;
    case 2: return 0;
    default: return 1;
  }
}

int CHelpMenuPage::OnSelChanged(HelpTreeContext* pCtx) {
  if (!pCtx || !pCtx->pTree || !pCtx->pNotify) return 0;
  HTREEITEM hItem = pCtx->pNotify->itemNew.hItem;
  if (!hItem) return 0;
  const int code = int(pCtx->pTree->GetItemData(hItem));
  if (code == -1) return 0;
  if (m_bSelecting) return 1;
  // Remembered so that a later FillTree selects the user's last choice again.
  m_strCode.Format("%d", code);
  const CString url = GetAddress(code);
  if (url.IsEmpty()) return 0;
  m_strLastUrl = url;
  if (CWnd* frame = pCtx->pOwner ? MainFrameOf(pCtx->pOwner) : nullptr) NavigateHtml(frame, url);
  return 1;
}

int CHelpMenuPage::OnItemExpanded(HelpTreeContext* pCtx) {
  if (!pCtx || !pCtx->pTree || !pCtx->pNotify || !pCtx->pNotify->itemNew.hItem) return 0;
  const int image = pCtx->pNotify->action == TVE_EXPAND ? 0 : 1;
  pCtx->pTree->SetItemImage(pCtx->pNotify->itemNew.hItem, image, image);
  return 1;
}

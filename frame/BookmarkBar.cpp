// The main frame's bookmark bar: the user's bookmark groups in a combo box,
// the selected group's items and folders as buttons (folders open their menus
// from the file when they drop down), the group commands of the bookmark menu
// and the reload every frame makes after the file changed.
#include <XTPCommandBars.h>
#include <XTPControlButton.h>
#include <XTPControlPopup.h>
#include <XTPImageManager.h>
#include <XTPPopupBar.h>
#include <XTPToolBar.h>

#include "BookmarkDialogs.h"
#include "BookmarkOrganizerDlg.h"
#include "FrameMgr.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "ModalGuard.h"
#include "PageDoc.h"
#include "PageUrl.h"
#include "StockMgr.h"
#include "SymbolTableMgr.h"
#include "ZephLog.h"
#include "ZephToolBar.h"
#include "ZephAppBase.h"
#include "FrameText.h"

namespace {

const UINT kGroupCombo = 25341;
const UINT kBookmarkMenuButton = 25342;
const UINT kAddPageButton = 25343;
const UINT kGroupSelChange = 25348;  // the combo's own id: its selection change
const UINT kBookmarkMenu = 25351;
const UINT kIconBitmap = 25357;     // two pictures: item, folder
const UINT kCmdToggleBar = 6217;
const UINT kIdsBarTitle = 25347;
const UINT kIdsDeleteGroup = 37463;
const UINT kIdsSaveModified = 62929;
const UINT kIdsKeepBar = 62962;
const int kMaxTextBytes = 60;  // a longer text keeps its first 60 bytes
const char kMenuSymbol[] = "[PELO.MENUSYMBOL]";

CZephLog& Log() {
  static CZephLog log;
  return log;
}

using frame_text::Text;

// The symbol box's text as the symbol table knows it; empty when unknown.
CString ResolveSymbol(const CString& text) {
  const CSymbolTableMgr* tables = g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  CString id;
  // Emptying id discards anything a failed look-up left in it, so callers need only test for an
  // empty string.
  if (!tables || text.IsEmpty() || !tables->LookUpSymbolGetString(1, text, "", id)) id.Empty();
  return id;
}

CString Expand(const CString& url, const CString& symbol) {
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  // The address comes back unexpanded when the application object is not a CZephAppBase. An empty
  // symbol is passed on as a null pointer.
  return app ? app->ExpandUrlMacros(url, symbol.IsEmpty() ? nullptr : (LPCSTR)symbol) : url;
}

// The bar's own buttons' and the item and folder pictures, given to the
// image manager once.
void LoadBookmarkIcons() {
  static BOOL loaded = FALSE;
  if (loaded) return;
  const UINT buttons[] = {kGroupCombo, kBookmarkMenuButton, kAddPageButton};
  const UINT icons[] = {kBookmarkItemIcon, kBookmarkFolderIcon};
  // The flag stays FALSE if either call fails, so the next build of a bar tries again.
  loaded = XTPImageManager()->SetIcons(CMainFrame::kBookmarkBarId, buttons, 3, CSize(16, 16)) &&
           XTPImageManager()->SetIcons(kIconBitmap, icons, 2, CSize(16, 16));
}

// The bookmark menu of the split button, from menu resource 25351.
void AttachBookmarkMenu(CXTPToolBar* pBar) {
  CXTPControls* controls = pBar->GetControls();
  CXTPControl* button = controls->FindControl(kBookmarkMenuButton);
  // A control that is already a pop-up is left alone, so calling this twice on one bar does no
  // second swap.
  if (!button || dynamic_cast<CXTPControlPopup*>(button)) return;
  CMenu menu;
  if (!menu.LoadMenu(kBookmarkMenu) || !menu.GetSubMenu(0)) {
    Log()(16).Write("CMainFrame - the bookmark menu %u is missing", kBookmarkMenu);
    return;
  }
  CXTPPopupBar* popupBar = pBar->GetCommandBars()->PopupBarFromMenu(menu.GetSubMenu(0), pBar->GetSite());
  if (!popupBar) return;
  CXTPControlPopup* popup = CXTPControlPopup::CreateControlPopup(xtpControlSplitButtonPopup);
  popup->SetCommandBar(popupBar);  // owned by the control
  // Position and texts are read before Remove, after which the old button must not be used. The
  // pop-up takes the same id and place, so look-ups by kBookmarkMenuButton still find it.
  const int index = controls->IndexOf(button);
  const CString caption = button->GetCaption(), tip = button->GetTooltip(), desc = button->GetDescription();
  controls->Remove(button);
  controls->Add(popup, int(kBookmarkMenuButton), nullptr, index);
  popup->SetCaption(caption);
  popup->SetTooltip(tip);
  popup->SetDescription(desc);
}

}  // namespace

CZephToolBar* CMainFrame::GetBookmarkBar() const { return dynamic_cast<CZephToolBar*>(m_pBookmarkBar); }

BOOL CMainFrame::CreateBookmarkBar() {
  // With a login the bar is built from the bookmark file; before it, only the toolbar resource is
  // shown. The result is 1 after a login even when the build itself was refused.
  if (IsLoginConnected()) {
    LoadBookmarkBar();
    return 1;
  }
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return 0;
  if (m_pBookmarkBar) {
    bars->Remove(m_pBookmarkBar);
    m_pBookmarkBar = nullptr;
  }
  // The map belongs to the removed bar's buttons; emptying it keeps an old id from opening an
  // entry that is no longer shown.
  m_bookmarkBarMap.clear();
  CXTPToolBar* bar = bars->Add(Text(kIdsBarTitle), kBookmarkBarId, RUNTIME_CLASS(CZephToolBar));
  if (!bar) return 0;
  m_pBookmarkBar = bar;
  // On failure m_pBookmarkBar keeps pointing to the new bar, and a later BuildBookmarkBar reuses
  // it.
  if (!bar->LoadToolBar(kBookmarkBarId)) {
    Log()(8).Write("CMainFrame::CreateBookmarkBar - toolbar %u is missing", kBookmarkBarId);
    return 0;
  }
  // Built from the file on every reload: never customised, never closed on its own.
  bar->SetCustomizable(FALSE);
  bar->SetCloseable(FALSE);
  AttachBookmarkMenu(bar);
  GetBookmarkBar()->AttachControls();
  return 1;
}

BOOL CMainFrame::LoadBookmarkBar() {
  // Without a stored choice the bar stays as it is shown (the login rebuilds
  // the bar made before it), and that is the choice from then on: the modes
  // that hide the bar bring it back by it.
  int visible = m_regConfig.LoadInt("BMBar", "Visible", -1);
  if (visible < 0 && m_pBookmarkBar) {
    visible = m_pBookmarkBar->IsVisible() ? 1 : 0;
    m_regConfig.SaveInt("BMBar", "Visible", visible);
  }
  if (visible < 0) visible = 0;
  // The stored group may be -1 or past the end of a shortened file; CollectBookmarkGroups turns
  // both into 0.
  return BuildBookmarkBar(m_regConfig.LoadInt("BMBar", "LastGroup", 0), visible);
}

// The receiving end of ReloadAllBookmarkBars: each frame rebuilds from its stored group and
// visibility.
LRESULT CMainFrame::OnBookmarkReload(WPARAM, LPARAM) {
  LoadBookmarkBar();
  return 1;
}

// Returns the names of all groups but the ids of the chosen group's entries only, and corrects
// nGroup in place. m_bookmarkBarMap is rebuilt along the way, linking each button id to its XML
// element.
void CMainFrame::CollectBookmarkGroups(int& nGroup, CStringArray& names, CUIntArray& ids) {
  CString path;
  if (!BookmarkFileExists(path)) CreateDefaultBookmarkFile();
  std::shared_ptr<CXmlDoc> doc;
  pugi::xml_node root;
  m_bookmarkBarMap.clear();
  // An unreadable file leaves names, ids and map empty, and the bar then shows just its fixed
  // controls.
  if (!LoadBookmarkDocument(doc, root)) {
    nGroup = 0;
    return;
  }
  // The groups are counted first because the index has to be valid before the second pass picks
  // its entries.
  int count = 0;
  for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
    if (IsBookmarkElement(n, "CATEGORY")) count++;
  if (nGroup < 0 || nGroup >= count) nGroup = 0;
  int index = 0;
  for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
    if (!IsBookmarkElement(n, "CATEGORY")) continue;
    names.Add(n.attribute("Name").value());
    // Every group has added its name by now; only the chosen one goes on. With nGroup 1 and three
    // groups, the first and third stop here.
    if (index++ != nGroup) continue;
    UINT id = kFirstBookmarkButton;
    for (pugi::xml_node child = n.first_child(); child; child = child.next_sibling()) {
      // Comments and text between elements are skipped without using up an id, so the buttons' ids
      // have no gaps.
      if (child.type() != pugi::node_element) continue;
      // Past 25340 the ids are the bar's own controls (25341 is the combo):
      // the editors keep a group to 30 entries, and a longer one shows 30.
      if (id > kLastBookmarkButton) break;
      // A pugi node is only a handle into its document, so the entry is given the document along
      // with it. The kind starts as 0, and BuildBookmarkBar changes it to 1 for folders.
      m_bookmarkBarMap[id] = BookmarkMapEntry{int(id), 0, CBookmarkElement{doc, child}};
      ids.Add(id++);
    }
  }
}

BOOL CMainFrame::BuildBookmarkBar(int nGroup, BOOL bVisible) {
  // The group combo announces itself when it is made: that is no user's choice.
  if (m_bBuildingBookmarkBar) return 0;
  // In tab mode 3 the bar is hidden without touching the stored visibility, so a later load can
  // bring it back.
  if (m_nActiveTabId >= 0 && m_status.m_hWnd && m_status.GetTabMode(m_nActiveTabId) == 3) {
    if (m_pBookmarkBar) m_pBookmarkBar->SetVisible(FALSE);
    return 0;
  }
  m_bBuildingBookmarkBar = TRUE;
  // The destructor clears the flag on every way out, including the early returns below; a flag
  // left set would block all later builds.
  struct Reset {
    BOOL& b;
    ~Reset() { b = FALSE; }
  } reset{m_bBuildingBookmarkBar};

  CStringArray names;
  CUIntArray ids;
  CollectBookmarkGroups(nGroup, names, ids);
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return 0;
  if (GetBookmarkBar()) {
    // The controls are detached before SetButtons replaces them and attached again once the new
    // ones are complete.
    GetBookmarkBar()->DetachControls();
    GetBookmarkBar()->DelayLayout();
  } else {
    CXTPToolBar* bar = bars->Add(Text(kIdsBarTitle), kBookmarkBarId, RUNTIME_CLASS(CZephToolBar));
    if (!bar) return 0;
    m_pBookmarkBar = bar;
    bar->SetCustomizable(FALSE);
    bar->SetCloseable(FALSE);
  }
  CZephToolBar* bar = GetBookmarkBar();
  LoadBookmarkIcons();

  // The 0 is MFC's separator id and stands between the fixed controls and the entries: a group
  // with two entries gives a list of six.
  std::vector<UINT> buttons = {kGroupCombo, kBookmarkMenuButton, kAddPageButton, 0};
  for (INT_PTR i = 0; i < ids.GetSize(); i++) buttons.push_back(ids[i]);
  bar->SetButtons(buttons.data(), int(buttons.size()));
  // Has to follow SetButtons, which is given the menu button as a plain id; the swap to a split
  // button is made anew on each build.
  AttachBookmarkMenu(bar);

  CXTPControls* controls = bar->GetControls();
  const int first = IndexOfControl25311(bar);
  for (int i = first; i >= 0 && i < controls->GetCount(); i++) {
    CXTPControl* control = controls->GetAt(i);
    // Controls without a map entry are not bookmarks and stay as they are.
    auto it = m_bookmarkBarMap.find(UINT(control->GetID()));
    if (it == m_bookmarkBarMap.end()) continue;
    BookmarkMapEntry& entry = it->second;
    const BOOL folder = IsBookmarkElement(entry.element.node, "FOLDER");
    CString text = entry.element.node.attribute(folder ? "Name" : "Text").value();
    if (text.GetLength() > kMaxTextBytes + 1) text = text.Left(kMaxTextBytes);
    entry.nKind = folder ? 1 : 0;
    if (folder) {
      auto* popup = new CBMCtrlPopup;
      // The pop-up goes in at the same index with the same id, so the count and the loop position
      // stay right. control must then point to the pop-up, because the settings below would
      // otherwise go to the removed button.
      controls->Remove(control);
      controls->Add(popup, entry.nId, nullptr, i);
      control = popup;
    }
    control->SetStyle(xtpButtonIconAndCaption);
    // The caption is the shortened form; the tooltip and description carry the longer text.
    control->SetCaption(ShortenBookmarkCaption(text));
    control->SetIconId(folder ? kBookmarkFolderIcon : kBookmarkItemIcon);
    control->SetTooltip(text);
    control->SetDescription(text);
  }

  bar->SetNamedListItems(names);
  // Filling and selecting happen while the building flag is set, so a selection change announced
  // by the combo is not taken for the user's. Without any group the selection is -1.
  bar->SetNamedListSel(names.GetSize() ? nGroup : -1);
  bar->AttachControls();
  bar->SetVisible(bVisible);
  RecalcLayout();
  return 1;
}

BOOL CMainFrame::OpenBookmarkItem(const CBookmarkElement& element) {
  // Folders and empty elements are refused with 0; callers need not check them first.
  if (!element || !IsBookmarkElement(element.node, "ITEM")) return 0;
  CString url = UnescapeBookmarkUrl(element.node.attribute("Url").value());
  if (url.Find(kMenuSymbol) < 0) {
    url = Expand(url, "");
  } else {
    CPageUrl page;
    page.Parse(url);
    const CString symbol = ResolveSymbol(GetSymbolBoxText());
    // An http page gets the symbol written into its address, or the default-symbol macro when the
    // box holds no known one. For other schemes the placeholder becomes [PELO.SYMBOL], and the
    // symbol is handed to the macro expansion instead.
    if (page.GetScheme() == URL_SCHEME_HTTP) {
      url.Replace(kMenuSymbol, symbol.IsEmpty() ? "[PELO.DEFSYMBOL0]" : (LPCSTR)symbol);
      url = Expand(url, symbol);
    } else {
      url.Replace(kMenuSymbol, "[PELO.SYMBOL]");
      url = Expand(url, symbol);
    }
  }
  // Runs after the expansion on all three routes, so it sees the final address.
  AppendPageSymbolQuery(url);
  OpenUrl(url, 0);
  return 1;
}

void CMainFrame::SaveBookmarkState() {
  CZephToolBar* bar = GetBookmarkBar();
  if (!bar) {
    // Without a bar only the group is reset; the stored visibility is kept. The -1 is read back as
    // group 0.
    m_regConfig.SaveInt("BMBar", "LastGroup", -1);
    return;
  }
  m_regConfig.SaveInt("BMBar", "Visible", bar->IsVisible() ? 1 : 0);
  m_regConfig.SaveInt("BMBar", "LastGroup", bar->GetNamedListSel());
}

void CMainFrame::RemapBookmarkGroup() {
  CZephToolBar* bar = GetBookmarkBar();
  if (!bar) {
    m_regConfig.SaveInt("BMBar", "LastGroup", -1);
    return;
  }
  int index = 0;
  // The combo still holds the list from before the file changed, so the selected name is the link
  // to the new position. With A, B and C and C selected, deleting A moves the stored group from 2
  // to 1.
  const CString name = bar->GetNamedListText(bar->GetNamedListSel());
  // If the selected group itself is gone, the first one takes its place; index is reset because a
  // failed search may have changed it.
  if (name.IsEmpty() || !FindBookmarkCategory(name, index)) index = 0;
  m_regConfig.SaveInt("BMBar", "LastGroup", index);
}

void CMainFrame::ReloadAllBookmarkBars(BOOL bRemap) {
  std::vector<CMainFrame*> frames;
  if (m_pMgr)
    for (int i = 0; i < m_pMgr->GetMainFrameCount(); i++)
      if (CMainFrame* f = m_pMgr->GetMainFrameAt(i); f && ::IsWindow(f->GetSafeHwnd())) frames.push_back(f);
  if (frames.empty()) frames.push_back(this);
  // Remapping must come before the reload message: the reload reads LastGroup and refills the
  // combos, and the old names would then be lost.
  if (bRemap)
    for (CMainFrame* f : frames) f->RemapBookmarkGroup();
  if (m_pMgr && m_pMgr->GetMainFrameCount() > 0)
    m_pMgr->BroadcastToMainFrames(kMsgBookmarkReload, 0, 0, TRUE);
  else
    SendMessage(kMsgBookmarkReload, 0, 0);
}

// ---- commands

BOOL CMainFrame::BookmarkGroupCommandEnabled() {
  CZephToolBar* bar = GetBookmarkBar();
  // Group commands need a selected group on a visible bar; a hidden bar greys them.
  return bar && bar->GetNamedListSel() >= 0 && bar->IsVisible();
}

void CMainFrame::ToggleBookmarkBar() {
  CZephToolBar* bar = GetBookmarkBar();
  if (!bar) return;
  const BOOL visible = bar->IsVisible();
  CXTPToolBar* quick = m_pToolBars[0];
  if (visible && quick && !quick->IsVisible()) {
    // The program bar is hidden already: this bar stays the user's way to his pages.
    ShowMessageId(this, kIdsKeepBar, MB_OK | MB_ICONINFORMATION);
    return;
  }
  bar->SetVisible(!visible);
  RecalcLayout();
  // visible was read before the switch, so its opposite is the new state.
  m_regConfig.SaveInt("BMBar", "Visible", visible ? 0 : 1);
}

void CMainFrame::OnBookmarkButton(UINT nID) {
  auto it = m_bookmarkBarMap.find(nID);
  if (it == m_bookmarkBarMap.end()) return;
  // A folder has no address of its own, so its button opens the pop-up menu; nothing happens if
  // the control is not found.
  if (it->second.nKind == 1) {
    CZephToolBar* bar = GetBookmarkBar();
    if (auto* popup = bar ? dynamic_cast<CXTPControlPopup*>(bar->GetControls()->FindControl(int(nID))) : nullptr)
      popup->OnSetPopup(FALSE);
    return;
  }
  const CBookmarkElement element = it->second.element;  // opening may rebuild the map
  OpenBookmarkItem(element);
}

void CMainFrame::OnAddCurrentPageBookmark() {
  auto* doc = dynamic_cast<CzephDoc*>(GetActiveChildDocument());
  if (!doc) return;
  // The modified level is what says a page changed.
  if (doc->GetModifiedLevel() > 0) {
    // Only Yes goes on: both No and Cancel give up adding the bookmark, as does a failed save
    // below. The address is read after the save and so reflects it.
    if (ShowMessageId(this, kIdsSaveModified, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) return;
    if (!doc->DoFileSave()) return;
  }
  // A page is its address here; the empty page has none to keep.
  const CString url = doc->GetPageUrl().GetUrl();
  if (url.IsEmpty()) return;
  CZephToolBar* bar = GetBookmarkBar();
  if (!bar) return;
  const int group = bar->GetNamedListSel();
  // No selection and an empty first name mean there is no group to add to. With groups present but
  // none selected, the dialog starts on the first.
  if (group < 0 && bar->GetNamedListText(0).IsEmpty()) return;
  // Taken only after the save question; it lasts until the method returns and so covers both the
  // dialog and the reload.
  CModalGuard guard(this);
  if (!guard) return;
  CBookmarkAddDlg dlg(group < 0 ? 0 : group, doc->GetTitle(), url, this);
  if (dlg.DoModal() == IDOK) ReloadAllBookmarkBars(FALSE);
}

void CMainFrame::RunBookmarkGroupCommand(UINT nID) {
  CZephToolBar* bar = GetBookmarkBar();
  const int group = bar ? bar->GetNamedListSel() : -1;
  const CString name = bar ? bar->GetNamedListText(group) : CString();
  // Bars are reloaded only after a confirmed change. Deleting and reordering pass TRUE, because
  // they shift the positions and each bar must find its selected group again by name.
  switch (nID) {
    case 25350:
    case 25356: {
      CModalGuard guard(this);
      if (!guard) return;
      CBookmarkOrganizerDlg dlg(this, group, name);
      if (dlg.DoModal() == IDOK) ReloadAllBookmarkBars(FALSE);
      return;
    }
    case 25352: {
      // pos starts as the selected group, and its value after the call is stored before the
      // reload, so the bars come up on that group.
      int pos = group;
      if (!NewBookmarkCategory(pos, TRUE, this)) return;
      m_regConfig.SaveInt("BMBar", "LastGroup", pos);
      ReloadAllBookmarkBars(FALSE);
      return;
    }
    case 25353:
      if (RenameBookmarkCategory(group, name, this)) ReloadAllBookmarkBars(FALSE);
      return;
    case 25354: {
      CModalGuard guard(this);
      if (!guard) return;
      // The guard is held before the question is asked, so it covers the question, the deletion
      // and the reload.
      if (ShowMessageId(this, kIdsDeleteGroup, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
      if (DeleteBookmarkCategory(group)) ReloadAllBookmarkBars(TRUE);
      return;
    }
    case 25355: {
      CModalGuard guard(this);
      if (!guard) return;
      CBookmarkCategoryOrderDlg dlg(this);
      dlg.SetCurrentCategory(group);
      if (dlg.DoModal() == IDOK) ReloadAllBookmarkBars(TRUE);
      return;
    }
    default:
      return;
  }
}

BOOL CMainFrame::RouteBookmarkCommand(UINT nID, int nCode, void* pExtra) {
  const BOOL barButton = nID >= kFirstBookmarkButton && nID <= kLastBookmarkButton;
  const BOOL menuItem = nID >= UINT(kFirstBookmarkId) && nID <= UINT(kLastBookmarkId);
  // 25351 lies inside the range but is the id of the menu resource, not a command.
  const BOOL groupCommand = nID >= 25350 && nID <= 25356 && nID != kBookmarkMenu;
  // FALSE for a foreign id lets the caller go on routing it; from here on the id belongs to the
  // bookmark code.
  if (nID != kCmdToggleBar && nID != kGroupSelChange && nID != kBookmarkMenuButton && nID != kAddPageButton &&
      !barButton && !menuItem && !groupCommand)
    return FALSE;
  if (nCode == int(CN_UPDATE_COMMAND_UI)) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    if (!ui) return TRUE;
    if (nID == kCmdToggleBar) {
      CZephToolBar* bar = GetBookmarkBar();
      ui->Enable(bar != nullptr);
      ui->SetCheck(bar && bar->IsVisible());
    } else if (nID == kAddPageButton || nID == 25350 || nID == 25356 || (nID >= 25353 && nID <= 25355)) {
      // 25352, which makes a new group, is not in this list and stays enabled even without any
      // group.
      ui->Enable(BookmarkGroupCommandEnabled());
    } else {
      ui->Enable(TRUE);
    }
    return TRUE;
  }
  // Other notifications for these ids are left to the caller.
  if (nCode != CN_COMMAND) return FALSE;
  if (nID == kCmdToggleBar) {
    ToggleBookmarkBar();
  } else if (nID == kGroupSelChange) {
    CZephToolBar* bar = GetBookmarkBar();
    const int sel = bar ? bar->GetNamedListSel() : -1;
    // The flag is tested before saving: BuildBookmarkBar would refuse a nested call anyway, but by
    // then the combo's own announcement would have overwritten the stored group.
    if (sel >= 0 && !m_bBuildingBookmarkBar) {
      m_regConfig.SaveInt("BMBar", "LastGroup", sel);
      BuildBookmarkBar(sel, TRUE);
    }
  } else if (nID == kBookmarkMenuButton) {
    CZephToolBar* bar = GetBookmarkBar();
    if (auto* popup = bar ? dynamic_cast<CXTPControlPopup*>(bar->GetControls()->FindControl(int(nID))) : nullptr)
      popup->OnSetPopup(FALSE);
  } else if (nID == kAddPageButton) {
    OnAddCurrentPageBookmark();
  } else if (barButton) {
    OnBookmarkButton(nID);
  } else if (menuItem) {
    auto it = m_bookmarkMenuMap.find(nID);
    // Only entries of kind 0 are opened; folder entries in the menu do nothing here.
    if (it != m_bookmarkMenuMap.end() && it->second.nKind == 0) {
      // Copied first for the same reason as in OnBookmarkButton: the map entry might not outlive
      // the opening.
      const CBookmarkElement element = it->second.element;
      OpenBookmarkItem(element);
    }
  } else {
    RunBookmarkGroupCommand(nID);
  }
  return TRUE;
}

/*
 * Fills bookmark menus at the moment they open and gives each entry a command number that the main
 * frame can turn back into its XML element. A folder on the bar looks itself up in the bar map,
 * empties the menu map and adds a control per child; a folder inside a menu looks itself up in the
 * menu map, where the menu above recorded it. All numbers come from one shared counter, so order
 * matters: a nested menu counts on from where the menus above it stopped, and closing hands its
 * numbers back.
 */
#include "BookmarkMenu.h"

#include "ZephLog.h"

int g_nNextBookmarkId = kFirstBookmarkId;

IMPLEMENT_DYNCREATE(CBMCtrlPopupBase, CXTPControlPopup)
IMPLEMENT_DYNCREATE(CBMCtrlPopup, CBMCtrlPopupBase)
IMPLEMENT_DYNCREATE(CBMSubFolderPopup, CBMCtrlPopupBase)

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

CXTPCommandBars* BarsOf(CXTPControl* pControl) {
  CXTPCommandBar* pBar = pControl->GetParent();
  return pBar ? pBar->GetCommandBars() : nullptr;
}

// The control's pop-up bar, made when missing, emptied.
CXTPCommandBar* FreshPopupBar(CXTPControlPopup* pControl) {
  // The bar is made once and reused; emptying it at each opening makes the menu follow the
  // document as it is now.
  if (!pControl->GetCommandBar()) pControl->SetCommandBar(CXTPPopupBar::CreatePopupBar(BarsOf(pControl)));
  pControl->GetCommandBar()->GetControls()->RemoveAll();
  return pControl->GetCommandBar();
}

void AddChildren(CXTPCommandBar* pBar, CXTPCommandBars* pCommandBars, const CBookmarkElement& parent) {
  for (pugi::xml_node n = parent.node.first_child(); n; n = n.next_sibling()) {
    // Comments and text between the elements are nodes too and must not become entries.
    if (n.type() != pugi::node_element) continue;
    AddBookmarkNodeControl(pBar->GetControls(), pCommandBars, CBookmarkElement{parent.pDoc, n});
  }
}

}  // namespace

// Starts from the bar's own window if it has one; otherwise from the site of the bar, then of the
// command bars.
IBookmarkMenuHost* FindBookmarkMenuHost(CXTPCommandBar* pBar, CXTPCommandBars* pCommandBars) {
  HWND h = pBar && pBar->m_hWnd ? pBar->m_hWnd : NULL;
  if (!h) {
    CWnd* pSite = pBar ? pBar->GetSite() : nullptr;
    if (!pSite && pCommandBars) pSite = pCommandBars->GetSite();
    h = pSite ? pSite->m_hWnd : NULL;
  }
  // A pop-up's parent is its owner, so pop-up bars reach their frame too.
  for (; h; h = ::GetParent(h))
    if (auto* pHost = dynamic_cast<IBookmarkMenuHost*>(CWnd::FromHandlePermanent(h))) return pHost;
  return nullptr;
}

CString ShortenBookmarkCaption(LPCSTR lpszText) {
  CString text = lpszText ? lpszText : "";
  const int limit = 16;
  if (text.GetLength() <= limit) return text;
  // A byte with the high bit set counts as the first of two, so no pair is cut: 15 letters
  // followed by a double-byte character step from 15 to 17, and 17 bytes are kept.
  int n = 0;
  while (n < limit && n < text.GetLength()) n += (static_cast<unsigned char>(text[n]) & 0x80) ? 2 : 1;
  if (n > text.GetLength()) n = text.GetLength();
  return text.Left(n) + "...";
}

BOOL AddBookmarkNodeControl(CXTPControls* pControls, CXTPCommandBars* pCommandBars, const CBookmarkElement& element) {
  // The range 25360 to 25510 gives 151 numbers for all menus open together; entries beyond that
  // are left out without a message.
  if (g_nNextBookmarkId > kLastBookmarkId || !pControls || !pCommandBars || !element) return FALSE;
  IBookmarkMenuHost* pHost = FindBookmarkMenuHost(pControls->GetParent(), pCommandBars);
  if (!pHost) {
    Log()(16).Write("Bookmarks - no main frame for a bookmark menu");
    return FALSE;
  }
  CXTPControl* pControl = nullptr;
  CString text;
  int nKind = 0;
  int nIcon = 0;
  if (IsBookmarkElement(element.node, "FOLDER")) {
    text = element.node.attribute("Name").value();
    CXTPPopupBar* pBar = CXTPPopupBar::CreatePopupBar(pCommandBars);
    CString title = text;
    CXTPPaintManager::StripMnemonics(title);
    pBar->SetTitle(title);
    pBar->Redraw(NULL, TRUE);
    auto* pFolder = new CBMSubFolderPopup;
    pFolder->SetCommandBar(pBar);
    pControl = pFolder;
    nKind = 1;
    nIcon = kBookmarkFolderIcon;
  } else if (IsBookmarkElement(element.node, "ITEM")) {
    text = element.node.attribute("Text").value();
    pControl = new CXTPControlButton;
    nIcon = kBookmarkItemIcon;
  } else {
    return FALSE;
  }
  const int nId = g_nNextBookmarkId;
  pControl->SetStyle(xtpButtonIconAndCaption);
  pControl->SetID(nId);
  pControl->SetCaption(ShortenBookmarkCaption(text));
  pControl->SetIconId(nIcon);
  pControl->SetTooltip(text);
  pControl->SetDescription(text);
  // Folders are recorded as well as items, because a nested folder finds its element here when it
  // opens. Assigning replaces an older entry whose number has been reused.
  pHost->GetBookmarkMenuMap()[UINT(nId)] = BookmarkMapEntry{nId, nKind, element};
  pControls->Add(pControl);
  g_nNextBookmarkId++;
  return TRUE;
}

// ---- bar folder

CBMCtrlPopup::~CBMCtrlPopup() { g_nNextBookmarkId = kFirstBookmarkId; }

BOOL CBMCtrlPopup::OnSetPopup(BOOL bPopup) {
  if (!bPopup) {
    // The next menu opened from the bar starts at 25360 again. The menu map is left alone here, so
    // a command arriving after the close can still be resolved.
    g_nNextBookmarkId = kFirstBookmarkId;
    return CBMCtrlPopupBase::OnSetPopup(FALSE);
  }
  CXTPCommandBar* pBar = FreshPopupBar(this);
  CXTPCommandBars* pCommandBars = BarsOf(this);
  IBookmarkMenuHost* pHost = FindBookmarkMenuHost(GetParent(), pCommandBars);
  if (!pHost) return FALSE;
  // Only bar folders clear this map; nested folders add to it, since the entries of the menus
  // above them must stay resolvable.
  pHost->GetBookmarkMenuMap().clear();
  const BookmarkMap& barMap = pHost->GetBookmarkBarMap();
  auto it = barMap.find(UINT(GetID()));
  if (it == barMap.end()) return FALSE;
  const CBookmarkElement folder = it->second.element;  // a copy: the map may change meanwhile
  AddChildren(pBar, pCommandBars, folder);
  pHost->DelayRecalcLayout();
  return CBMCtrlPopupBase::OnSetPopup(TRUE);
}

void CBMCtrlPopup::OnClick(BOOL bKeyboard, CPoint pt) { CBMCtrlPopupBase::OnClick(bKeyboard, pt); }

void CBMCtrlPopup::OnMouseHover() { CBMCtrlPopupBase::OnMouseHover(); }

CXTPControl* CBMCtrlPopup::Clone(BOOL bRecursive) { return CBMCtrlPopupBase::Clone(bRecursive); }

// ---- folder inside a menu

CBMSubFolderPopup::CBMSubFolderPopup() : m_nFirstFreeId(g_nNextBookmarkId) { SetControlType(xtpControlPopup); }

// Only ever lowers the counter, so a folder destroyed after a reset to 25360 does not push it up
// again.
CBMSubFolderPopup::~CBMSubFolderPopup() {
  if (g_nNextBookmarkId >= m_nFirstFreeId) g_nNextBookmarkId = m_nFirstFreeId;
}

BOOL CBMSubFolderPopup::OnSetPopup(BOOL bPopup) {
  if (!bPopup) {
    // Frees the numbers of this menu's entries for the next menu at this level.
    if (g_nNextBookmarkId >= m_nFirstFreeId) g_nNextBookmarkId = m_nFirstFreeId;
    return CBMCtrlPopupBase::OnSetPopup(FALSE);
  }
  // If the menu above used 25360 to 25364, this one starts at 25365; closing it returns the
  // counter to 25365, and a sibling folder then reuses the same numbers.
  m_nFirstFreeId = g_nNextBookmarkId;
  CXTPCommandBar* pBar = FreshPopupBar(this);
  CXTPCommandBars* pCommandBars = BarsOf(this);
  if (IBookmarkMenuHost* pHost = FindBookmarkMenuHost(GetParent(), pCommandBars)) {
    const BookmarkMap& menuMap = pHost->GetBookmarkMenuMap();
    auto it = menuMap.find(UINT(GetID()));
    // A folder missing from the map still opens, with an empty menu, while a bar folder in that
    // case returns FALSE.
    if (it != menuMap.end()) {
      const CBookmarkElement folder = it->second.element;
      AddChildren(pBar, pCommandBars, folder);
    }
  }
  return CBMCtrlPopupBase::OnSetPopup(TRUE);
}

CXTPControl* CBMSubFolderPopup::Clone(BOOL bRecursive) { return CBMCtrlPopupBase::Clone(bRecursive); }

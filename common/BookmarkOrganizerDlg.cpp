/*
 * Lets the user fill one bookmark category from entries offered beside it, which are either pages
 * found on disk or records of the configured menus. Two tree controls stand over two trees of
 * nodes; each item's data is a raw pointer to a node owned elsewhere, so items are removed before
 * their nodes. Adding, moving, renaming and deleting change nodes and items in step and then
 * refresh the buttons. The edits stay in the dialog's own store until OK saves it. A flag marks
 * selections made by the code, so that the filter on selection changes lets them pass.
 */
#include "BookmarkOrganizerDlg.h"

#include <KorrProxy.h>
#include <NewsProviderSet.h>
#include <ZephSymbolListMgr.h>

#include <algorithm>
#include <cstring>

#include "BookmarkDialogs.h"
#include "BookmarkLog.h"

namespace {

using bookmark_detail::LoadText;
using bookmark_detail::Log;

enum {
  kSourceCombo = 1242,
  kSourceTree = 1281,
  kTree = 1282,
  kMoveUp = 1102,
  kMoveDown = 1103,
  kAdd = 1104,
  kRename = 1105,
  kDelete = 1106,
  kNewFolder = 1107,
  // Stays below the 62 bytes at which the name check refuses a name.
  kLabelChars = 60,
  kPictureItem = 2,
  kPictureFolder = 3,
  kPictureOpen = 4,
};

// The dialog posts this to itself to reopen a refused label edit; lParam carries the tree item.
constexpr UINT kResumeEdit = WM_APP + 0x145;

// Buttons 1102-1107: bitmap strip and picture, and the tip text (0: none).
struct ButtonLook {
  UINT nID;
  UINT nBitmap;
  int nImage;
  UINT nTip;
};
const ButtonLook kButtons[6] = {
    {kMoveUp, 55, 3, 43615}, {kMoveDown, 55, 4, 43616}, {kAdd, 55, 5, 0},
    {kRename, 51, 3, 43617}, {kDelete, 51, 1, 43618},   {kNewFolder, 51, 0, 43619},
};

// Text without a line break is returned whole.
CString FirstLine(const CString& s) {
  const int at = s.Find('\n');
  return at < 0 ? s : s.Left(at);
}

// The field need not end in a zero byte: strnlen stops at its size.
CString FixedText(const char* p, size_t n) {
  CString s(p, static_cast<int>(strnlen(p, n)));
  s.Trim();
  return s;
}

// False for null, so the result of NodeOf can be passed without a test. Every kind other than the
// item kind counts as a folder.
bool IsFolderNode(const CBookmarkNode* p) { return p && p->m_nKind != kBookmarkItem; }

CString NodeName(const CBookmarkNode& n) {
  return n.m_nKind == kBookmarkItem ? static_cast<const CBookmarkItem&>(n).m_strTitle
                                    : static_cast<const CBookmarkFolder&>(n).m_strName;
}

// Another entry of the same kind (item or folder) in the container with the name.
bool NameTaken(const CBookmarkFolder& container, const CString& name, bool folder, const CBookmarkNode* except) {
  for (const auto& child : container.m_arrChildren) {
    // An item and a folder may share a name. Leaving out the entry itself lets a rename change
    // only the case of its letters.
    if (child.get() == except || IsFolderNode(child.get()) != folder) continue;
    if (name.CompareNoCase(NodeName(*child)) == 0) return true;
  }
  return false;
}

// Splits the user's feature list at semicolons, trims the parts and drops empty ones: "A; B;;C"
// gives A, B and C.
std::vector<CString> UserFeatures() {
  std::vector<CString> out;
  char buf[1024] = {};
  // Without a value the list is empty, and every entry that asks for a feature stays hidden.
  if (KorrGetUserExtraValue("Bookmarks", "Features", buf, sizeof(buf)) <= 0) return out;
  buf[sizeof(buf) - 1] = 0;
  CString all(buf);
  // The position always moves past the separator just found, so the loop ends; a trailing
  // semicolon only costs one more pass with an empty part.
  for (int pos = 0; pos <= all.GetLength();) {
    int end = all.Find(';', pos);
    if (end < 0) end = all.GetLength();
    CString one = all.Mid(pos, end - pos);
    one.Trim();
    if (!one.IsEmpty()) out.push_back(one);
    pos = end + 1;
  }
  return out;
}

// The title is stored twice: the node's name is shown in the source tree, and the item's title is
// what OnAdd copies.
std::unique_ptr<CBookmarkSourceNode> MakeItem(const CString& title, const CString& url) {
  auto node = std::make_unique<CBookmarkSourceNode>(CBookmarkSourceNode::kItem);
  node->m_strName = title;
  node->m_item.m_strTitle = title;
  node->m_item.m_strUrl = url;
  return node;
}

}  // namespace

// One shared set of callbacks. A callback may be unset, so the code tests each one before calling
// it.
BookmarkOrganizerServices& GetBookmarkOrganizerServices() {
  static BookmarkOrganizerServices services;
  return services;
}

// Expands %d, %s and %% itself, because the format comes from configuration and must be matched
// against the types of the values. "x?a=%d&b=%s" with 2 and "K" gives "x?a=2&b=K". Values left
// over are ignored.
BOOL FormatBookmarkAddress(LPCSTR lpszFormat, const std::vector<BookmarkFormatArg>& args, CString& strOut) {
  strOut.Empty();
  if (!lpszFormat) return FALSE;
  size_t next = 0;
  for (const char* p = lpszFormat; *p; p++) {
    if (*p != '%') {
      strOut += *p;
      continue;
    }
    const char c = p[1];
    if (c == '%') {
      strOut += '%';
      p++;
      continue;
    }
    // Refuses any other letter, a single % at the end, more placeholders than values and a type
    // that differs from the next value. The output is emptied, so the caller gets no half-built
    // address.
    if ((c != 'd' && c != 's') || next >= args.size() || (c == 'd') != (args[next].bInt != FALSE)) {
      Log()(16).Write("Bookmarks - configured address \"%s\" does not take the values offered", lpszFormat);
      strOut.Empty();
      return FALSE;
    }
    const BookmarkFormatArg& a = args[next++];
    if (a.bInt) {
      CString n;
      n.Format("%d", a.nValue);
      strOut += n;
    } else {
      strOut += a.strValue;
    }
    p++;
  }
  return TRUE;
}

// Cuts the first ";FUNC:name" out of the text and tells whether the user has that feature.
// "Page;FUNC:ABC;x" becomes "Page;x", and the result is TRUE only if ABC is in the list. The name
// must match exactly, including case. Text without the marker passes unchanged, and the marker is
// removed even when the answer is FALSE.
BOOL ApplyBookmarkFeatureGate(CString& strText, const std::vector<CString>& features) {
  static const char kMarker[] = ";FUNC:";
  const int at = strText.Find(kMarker);
  if (at < 0) return TRUE;
  const int from = at + int(sizeof(kMarker) - 1);
  int end = strText.Find(';', from);
  if (end < 0) end = strText.GetLength();
  const CString name = strText.Mid(from, end - from);
  strText = strText.Left(at) + strText.Mid(end);
  return std::find(features.begin(), features.end(), name) != features.end();
}

BEGIN_MESSAGE_MAP(CBookmarkOrganizerDlg, CDialog)
  ON_WM_DESTROY()
  ON_CBN_SELCHANGE(kSourceCombo, OnSourceChange)
  ON_BN_CLICKED(kAdd, OnAdd)
  ON_BN_CLICKED(kNewFolder, OnNewFolder)
  ON_BN_CLICKED(kRename, OnRename)
  ON_BN_CLICKED(kDelete, OnDelete)
  ON_BN_CLICKED(kMoveUp, OnMoveUp)
  ON_BN_CLICKED(kMoveDown, OnMoveDown)
  ON_NOTIFY(TVN_SELCHANGEDA, kSourceTree, OnSourceSelChanged)
  ON_NOTIFY(NM_DBLCLK, kSourceTree, OnSourceDblClk)
  ON_NOTIFY(TVN_SELCHANGINGA, kTree, OnTreeSelChanging)
  ON_NOTIFY(TVN_SELCHANGEDA, kTree, OnTreeSelChanged)
  ON_NOTIFY(NM_CLICK, kTree, OnTreeClick)
  ON_NOTIFY(TVN_ITEMEXPANDEDA, kTree, OnTreeExpanded)
  ON_NOTIFY(TVN_BEGINLABELEDITA, kTree, OnBeginLabelEdit)
  ON_NOTIFY(TVN_ENDLABELEDITA, kTree, OnEndLabelEdit)
  ON_MESSAGE(kResumeEdit, OnResumeEdit)
END_MESSAGE_MAP()

CBookmarkOrganizerDlg::CBookmarkOrganizerDlg(CWnd* pParent, int nCategory, LPCSTR lpszTitleSuffix)
    : CDialog(IDD, pParent), m_nCategory(nCategory), m_strTitleSuffix(lpszTitleSuffix ? lpszTitleSuffix : "") {}

CBookmarkOrganizerDlg::~CBookmarkOrganizerDlg() = default;

// ---- opening

BOOL CBookmarkOrganizerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_strTitleSuffix.IsEmpty()) {
    CString caption;
    GetWindowText(caption);
    SetWindowText(caption + " - " + m_strTitleSuffix);
  }
  m_combo.SubclassDlgItem(kSourceCombo, this);
  m_srcTree.SubclassDlgItem(kSourceTree, this);
  m_tree.SubclassDlgItem(kTree, this);

  m_tip.Create(this);
  for (size_t i = 0; i < 6; i++) {
    const ButtonLook& b = kButtons[i];
    if (!m_buttons[i].SubclassDlgItem(b.nID, this)) continue;
    m_buttons[i].SetBitmap(b.nBitmap, 16, 16, b.nImage, RGB(192, 192, 192));
    if (b.nTip) m_tip.AddWindowTool(&m_buttons[i], LoadText(b.nTip));
  }
  if (LoadBookmarkImages(m_images)) m_tree.SetImageList(&m_images, TVSIL_NORMAL);

  LoadBookmarkStore(m_store);
  // With a category index out of range there is no category, and the tree stays empty.
  if (CBookmarkCategory* cat = Category()) InsertContent(*cat, TVI_ROOT);

  const int all = m_combo.AddString(LoadText(62924));
  // -1 marks the entry for the user's own pages; going through INT_PTR keeps the sign when
  // FillSource reads the value back.
  m_combo.SetItemData(all, DWORD_PTR(INT_PTR(-1)));
  const BookmarkOrganizerServices& s = GetBookmarkOrganizerServices();
  for (int i = 0; i < 9; i++) {
    // The menus are read once and kept, because the source nodes point into their records.
    m_bHasMenu[i] = s.configuredMenu && s.configuredMenu(i, m_menus[i]);
    if (!m_bHasMenu[i]) continue;
    // A menu that is not configured gets no entry, so the position in the list does not tell which
    // menu it is. With only menus 0 and 3 present, the item data still says 0 and 3.
    const int at = m_combo.AddString(FirstLine(LoadText(UINT(5031 + i))));
    m_combo.SetItemData(at, DWORD_PTR(INT_PTR(i)));
  }
  m_combo.SetCurSel(0);
  FillSource();
  UpdateButtons();
  return TRUE;
}

// Null when the index does not fit the store; callers treat that as having no container.
CBookmarkCategory* CBookmarkOrganizerDlg::Category() {
  if (m_nCategory < 0 || m_nCategory >= m_store.GetCount()) return nullptr;
  return &m_store.m_arrCategories[size_t(m_nCategory)];
}

void CBookmarkOrganizerDlg::InsertContent(const CBookmarkFolder& folder, HTREEITEM hParent) {
  for (const auto& child : folder.m_arrChildren) {
    const bool isFolder = IsFolderNode(child.get());
    const int picture = isFolder ? kPictureFolder : kPictureItem;
    HTREEITEM h = m_tree.InsertItem(NodeName(*child), picture, picture, hParent);
    m_tree.SetItemData(h, reinterpret_cast<DWORD_PTR>(child.get()));
    if (!isFolder) continue;
    InsertContent(static_cast<const CBookmarkFolder&>(*child), h);
    // Expanding comes after the children are in, since an item without children cannot be
    // expanded.
    m_tree.Expand(h, TVE_EXPAND);
  }
}

// ---- the offered entries

void CBookmarkOrganizerDlg::FillSource() {
  // The items point at the nodes, so they go before the nodes are freed.
  m_srcTree.DeleteAllItems();
  m_source.m_arrChildren.clear();
  m_features = UserFeatures();
  const int sel = m_combo.GetCurSel();
  const int entry = sel < 0 ? -1 : int(INT_PTR(m_combo.GetItemData(sel)));
  const BookmarkOrganizerServices& s = GetBookmarkOrganizerServices();
  // Having no selection in the list is treated like the page entry.
  if (entry < 0) {
    const CString folder = s.userPageFolder ? s.userPageFolder() : CString();
    const CString ext = s.pageFileExtension ? s.pageFileExtension() : CString();
    if (folder.IsEmpty() || ext.IsEmpty())
      Log()(16).Write("Bookmarks - no user page folder or page extension: no pages offered");
    else
      AddPages(folder, ext, m_source);
  } else if (entry < 9 && m_bHasMenu[entry]) {
    // Menu 3, for example, is offered only if it was read successfully on opening.
    AddMenuRecords(m_menus[entry].arrChildren, m_source);
  }
  InsertSource(m_source, TVI_ROOT);
  if (HTREEITEM top = m_srcTree.GetRootItem()) m_srcTree.SelectSetFirstVisible(top);
  UpdateButtons();
}

// Collects one directory completely and closes the search before it goes down into subfolders, so
// only one search handle is open at a time. Files without the wanted extension are skipped; a
// subfolder is offered even when it holds no pages.
void CBookmarkOrganizerDlg::AddPages(const CString& strFolder, const CString& strExt, CBookmarkSourceNode& parent) {
  struct Found {
    CString name;
    bool folder;
  };
  std::vector<Found> found;
  WIN32_FIND_DATAA fd;
  HANDLE h = ::FindFirstFileA(strFolder + "\\*.*", &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    // Following these two would recurse without end.
    if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, "..")) continue;
    found.push_back({fd.cFileName, (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (::FindNextFileA(h, &fd));
  ::FindClose(h);
  // In name order, as the Windows file system lists them.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.name.CompareNoCase(b.name) < 0; });

  const CString suffix = "." + strExt;
  const BookmarkOrganizerServices& s = GetBookmarkOrganizerServices();
  for (const Found& f : found) {
    const CString path = strFolder + "\\" + f.name;
    if (f.folder) {
      auto node = std::make_unique<CBookmarkSourceNode>(CBookmarkSourceNode::kPageFolder);
      node->m_strName = f.name;
      node->m_strPath = path;
      AddPages(path, strExt, *node);
      parent.m_arrChildren.push_back(std::move(node));
      continue;
    }
    // The name must be longer than the suffix, so a title always remains: with extension "htm",
    // "a.htm" is offered as "a", while a file named just ".htm" is skipped.
    if (f.name.GetLength() <= suffix.GetLength() || f.name.Right(suffix.GetLength()).CompareNoCase(suffix) != 0)
      continue;
    CString url;
    // A page for which no address can be made is not offered.
    if (!s.pageFileUrl || !s.pageFileUrl(path, url) || url.IsEmpty()) continue;
    parent.m_arrChildren.push_back(MakeItem(f.name.Left(f.name.GetLength() - suffix.GetLength()), url));
  }
}

void CBookmarkOrganizerDlg::AddMenuRecords(const std::vector<CBookmarkMenuRecord>& records,
                                           CBookmarkSourceNode& parent) {
  for (const CBookmarkMenuRecord& rec : records) {
    // A record with children becomes a folder, whatever else it holds. Its feature marker stands
    // in the text, while that of a single entry stands in the address.
    if (!rec.arrChildren.empty()) {
      CString text = rec.strText;
      // Refusing a folder drops everything below it as well.
      if (!ApplyBookmarkFeatureGate(text, m_features)) continue;
      auto node = std::make_unique<CBookmarkSourceNode>(CBookmarkSourceNode::kMenuFolder);
      node->m_strName = text;
      node->m_pRecord = &rec;
      AddMenuRecords(rec.arrChildren, *node);
      parent.m_arrChildren.push_back(std::move(node));
      continue;
    }
    if (!rec.bHasDesc || rec.strUrl.IsEmpty()) continue;
    // Types 1 and 2 stand for a whole list, and one record expands into several entries.
    if (rec.nExtType == 1) {
      AddSymbolGroup(rec, parent);
    } else if (rec.nExtType == 2) {
      AddNewsProviders(rec, parent);
    } else {
      CString url = rec.strUrl;
      if (!ApplyBookmarkFeatureGate(url, m_features)) continue;
      auto item = MakeItem(rec.strDesc.IsEmpty() ? rec.strText : rec.strDesc, url);
      item->m_pRecord = &rec;
      parent.m_arrChildren.push_back(std::move(item));
    }
  }
}

// Adds one entry per member of the record's symbol group. The configured address receives the
// number 2, the group key and the member's first value, in that order.
void CBookmarkOrganizerDlg::AddSymbolGroup(const CBookmarkMenuRecord& rec, CBookmarkSourceNode& parent) {
  const BookmarkOrganizerServices& s = GetBookmarkOrganizerServices();
  CZephSymbolListMgr* mgr = s.symbolListMgr ? s.symbolListMgr() : nullptr;
  if (!mgr) {
    Log()(16).Write("Bookmarks - no symbol-list manager for group %s", (LPCSTR)rec.strExtParam);
    return;
  }
  CString groupName;
  mgr->GetGroupName(rec.strExtParam, groupName);
  const int count = mgr->GetGroupCount(1, rec.strExtParam);
  for (int i = 0; i < count; i++) {
    CString first, second;
    if (!mgr->GetGroupInfo(1, rec.strExtParam, i, first, second) || first.IsEmpty() || second.IsEmpty()) continue;
    CString url;
    // Every member offers the same types of values, so a format that fails once would fail for all
    // of them.
    if (!FormatBookmarkAddress(rec.strUrl, {{TRUE, 2, ""}, {FALSE, 0, rec.strExtParam}, {FALSE, 0, first}}, url))
      return;
    // Group "Tech" and member "Alpha" give "Tech - Alpha"; without a group name the title is just
    // "Alpha".
    CString title;
    if (groupName.IsEmpty())
      title = second;
    else
      title.Format("%s - %s", (LPCSTR)groupName, (LPCSTR)second);
    auto item = MakeItem(title, url);
    item->m_pRecord = &rec;
    parent.m_arrChildren.push_back(std::move(item));
  }
}

// Offers a general entry built from the strings 43692 and 43696, and with two or more providers a
// folder that holds it together with one entry per provider.
void CBookmarkOrganizerDlg::AddNewsProviders(const CBookmarkMenuRecord& rec, CBookmarkSourceNode& parent) {
  const BookmarkOrganizerServices& s = GetBookmarkOrganizerServices();
  CNewsProviderSet set;
  if (!s.newsProviders || !s.newsProviders(set) || set.GetProviderCount() <= 0) return;
  const CString titleFormat = LoadText(43693);
  // Title and address each take one text value. If either format does not accept it, the result is
  // null and the entry is left out.
  auto make = [&](const CString& name, const CString& key) -> std::unique_ptr<CBookmarkSourceNode> {
    CString title, url;
    if (!FormatBookmarkAddress(titleFormat, {{FALSE, 0, name}}, title) ||
        !FormatBookmarkAddress(rec.strUrl, {{FALSE, 0, key}}, url))
      return nullptr;
    auto item = MakeItem(title, url);
    item->m_pRecord = &rec;
    return item;
  };
  auto all = make(LoadText(43692), LoadText(43696));
  // With a single provider the general entry stands alone, without a folder around it.
  if (set.GetProviderCount() == 1) {
    if (all) parent.m_arrChildren.push_back(std::move(all));
    return;
  }
  auto folder = std::make_unique<CBookmarkSourceNode>(CBookmarkSourceNode::kNewsFolder);
  folder->m_strName = LoadText(36012);
  folder->m_pRecord = &rec;
  if (all) folder->m_arrChildren.push_back(std::move(all));
  for (int i = 0; i < set.GetProviderCount(); i++) {
    NewsProviderRec p;
    if (!set.GetProvider(i, p)) continue;
    if (auto item = make(FixedText(p.name, sizeof(p.name)), FixedText(p.code, sizeof(p.code))))
      folder->m_arrChildren.push_back(std::move(item));
  }
  parent.m_arrChildren.push_back(std::move(folder));
}

// The pointers stored in the items stay valid because the node tree is not changed again until
// FillSource has emptied the control.
void CBookmarkOrganizerDlg::InsertSource(const CBookmarkSourceNode& node, HTREEITEM hParent) {
  for (const auto& child : node.m_arrChildren) {
    HTREEITEM h = m_srcTree.InsertItem(child->m_strName, hParent);
    m_srcTree.SetItemData(h, reinterpret_cast<DWORD_PTR>(child.get()));
    InsertSource(*child, h);
  }
}

void CBookmarkOrganizerDlg::OnSourceChange() { FillSource(); }

void CBookmarkOrganizerDlg::OnSourceSelChanged(NMHDR*, LRESULT* pResult) {
  UpdateButtons();
  *pResult = 0;
}

void CBookmarkOrganizerDlg::OnSourceDblClk(NMHDR*, LRESULT* pResult) {
  HTREEITEM h = m_srcTree.GetSelectedItem();
  auto* node = h ? reinterpret_cast<const CBookmarkSourceNode*>(m_srcTree.GetItemData(h)) : nullptr;
  // A double click on a folder adds nothing and leaves the tree to open or close it.
  if (node && node->m_nKind == CBookmarkSourceNode::kItem) OnAdd();
  *pResult = 0;
}

// ---- the category tree

CBookmarkNode* CBookmarkOrganizerDlg::NodeOf(HTREEITEM hItem) const {
  return hItem ? reinterpret_cast<CBookmarkNode*>(m_tree.GetItemData(hItem)) : nullptr;
}

// A top-level item has no parent item; its container is the category itself.
CBookmarkFolder* CBookmarkOrganizerDlg::ContainerOf(HTREEITEM hItem) {
  HTREEITEM parent = m_tree.GetParentItem(hItem);
  if (!parent) return Category();
  CBookmarkNode* node = NodeOf(parent);
  return IsFolderNode(node) ? static_cast<CBookmarkFolder*>(node) : nullptr;
}

// Decides where a new entry goes: right after a selected item, at the end of a selected folder, or
// at the end of the category when nothing is selected. Position in the node list and position in
// the tree are worked out together, because callers insert into both.
BOOL CBookmarkOrganizerDlg::FindTarget(Target& t) {
  t = Target();
  HTREEITEM sel = m_tree.GetSelectedItem();
  CBookmarkNode* node = NodeOf(sel);
  if (node && node->m_nKind == kBookmarkItem) {
    t.pFolder = ContainerOf(sel);
    t.hParent = m_tree.GetParentItem(sel);
    if (!t.hParent) t.hParent = TVI_ROOT;
    t.hAfter = sel;
    if (t.pFolder) {
      auto& kids = t.pFolder->m_arrChildren;
      auto it = std::find_if(kids.begin(), kids.end(), [node](const auto& p) { return p.get() == node; });
      // With the item at index 2 selected, the new entry gets index 3.
      t.nIndex = it == kids.end() ? kids.size() : size_t(it - kids.begin()) + 1;
    }
  } else if (node) {
    t.pFolder = static_cast<CBookmarkFolder*>(node);
    t.hParent = sel;
    t.nIndex = t.pFolder->m_arrChildren.size();
  } else {
    t.pFolder = Category();
    t.nIndex = t.pFolder ? t.pFolder->m_arrChildren.size() : 0;
  }
  if (!t.pFolder) return FALSE;
  // Counts the folders around the new entry: 0 at the top of the category, 1 inside a top-level
  // folder.
  for (HTREEITEM h = t.hParent == TVI_ROOT ? NULL : t.hParent; h; h = m_tree.GetParentItem(h)) t.nDepth++;
  return TRUE;
}

// The tree sends its selection notifications while SelectItem runs, so the flag needs to be set
// only for that call.
void CBookmarkOrganizerDlg::SelectOwn(HTREEITEM hItem) {
  m_bOwnSelect = TRUE;
  m_tree.SelectItem(hItem);
  m_bOwnSelect = FALSE;
}

void CBookmarkOrganizerDlg::OnAdd() {
  HTREEITEM hs = m_srcTree.GetSelectedItem();
  auto* src = hs ? reinterpret_cast<const CBookmarkSourceNode*>(m_srcTree.GetItemData(hs)) : nullptr;
  if (!src || src->m_nKind != CBookmarkSourceNode::kItem || src->m_item.m_strTitle.IsEmpty() ||
      src->m_item.m_strUrl.IsEmpty())
    return;
  Target t;
  if (!FindTarget(t)) return;
  if (t.pFolder->GetCount() >= kMaxBookmarkEntries) {
    ShowBookmarkMessage(this, 62926);
    return;
  }
  // A taken title gets a number, always added to the original text: "News", then "News(1)", then
  // "News(2)". Folders with the same name do not count.
  CString title = src->m_item.m_strTitle;
  for (int n = 1; NameTaken(*t.pFolder, title, false, nullptr); n++)
    title.Format("%s(%d)", (LPCSTR)src->m_item.m_strTitle, n);
  auto item = std::make_unique<CBookmarkItem>(title, src->m_item.m_strUrl);
  // Taken before the move, which leaves the unique_ptr empty; the tree item needs this address.
  CBookmarkNode* raw = item.get();
  t.pFolder->m_arrChildren.insert(t.pFolder->m_arrChildren.begin() + ptrdiff_t(t.nIndex), std::move(item));
  HTREEITEM h = m_tree.InsertItem(title, kPictureItem, kPictureItem, t.hParent, t.hAfter);
  m_tree.SetItemData(h, reinterpret_cast<DWORD_PTR>(raw));
  SelectOwn(h);
  UpdateButtons();
}

void CBookmarkOrganizerDlg::OnNewFolder() {
  CString name;
  if (!AskBookmarkName(this, name, 2)) return;
  // The target is looked up after the name prompt has closed. A folder made at nDepth 1 would
  // itself be at level 2, and that level is held against the limit. Unlike in OnAdd, a taken name
  // is refused and not numbered.
  Target t;
  if (!FindTarget(t)) return;
  if (t.pFolder->GetCount() >= kMaxBookmarkEntries) {
    ShowBookmarkMessage(this, 62926);
  } else if (t.nDepth + 1 > kMaxBookmarkFolderDepth) {
    ShowBookmarkMessage(this, 62995);
  } else if (NameTaken(*t.pFolder, name, true, nullptr)) {
    ShowBookmarkMessage(this, 62927);
  } else {
    auto folder = std::make_unique<CBookmarkFolder>(name);
    CBookmarkNode* raw = folder.get();
    t.pFolder->m_arrChildren.insert(t.pFolder->m_arrChildren.begin() + ptrdiff_t(t.nIndex), std::move(folder));
    HTREEITEM h = m_tree.InsertItem(name, kPictureFolder, kPictureFolder, t.hParent, t.hAfter);
    m_tree.SetItemData(h, reinterpret_cast<DWORD_PTR>(raw));
    SelectOwn(h);
  }
  UpdateButtons();
}

// NULL when no label is being edited or the tree has no window.
HWND CBookmarkOrganizerDlg::LabelEditor() const {
  return m_tree.m_hWnd ? reinterpret_cast<HWND>(m_tree.SendMessage(TVM_GETEDITCONTROL)) : NULL;
}

// Opens the label editor. A given text replaces the label in it and is selected, so that a refused
// name can be corrected or typed over.
void CBookmarkOrganizerDlg::StartEdit(HTREEITEM hItem, LPCSTR lpszText) {
  HWND edit = reinterpret_cast<HWND>(m_tree.SendMessage(TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(hItem)));
  if (!edit) return;
  ::SendMessageA(edit, EM_LIMITTEXT, kLabelChars, 0);
  if (lpszText) {
    ::SetWindowTextA(edit, lpszText);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
  }
}

void CBookmarkOrganizerDlg::OnRename() {
  // Ends a running edit by accepting its text before the next one begins.
  if (LabelEditor()) m_tree.EndEditLabelNow(FALSE);
  if (HTREEITEM sel = m_tree.GetSelectedItem()) StartEdit(sel, nullptr);
  UpdateButtons();
}

void CBookmarkOrganizerDlg::OnBeginLabelEdit(NMHDR*, LRESULT* pResult) {
  // Also covers edits that the user starts by clicking a label, which do not pass through
  // StartEdit.
  if (HWND edit = LabelEditor()) ::SendMessageA(edit, EM_LIMITTEXT, kLabelChars, 0);
  *pResult = 0;
}

// The answer to the tree is always FALSE, so it does not take over the text as typed; an accepted
// name is trimmed and written to both node and item at the end.
void CBookmarkOrganizerDlg::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* di = reinterpret_cast<NMTVDISPINFOA*>(pNMHDR);
  *pResult = FALSE;
  HTREEITEM h = di->item.hItem;
  CBookmarkNode* node = NodeOf(h);
  if (!di->item.pszText || !node) return;  // cancelled
  CString text = di->item.pszText;
  text.Trim();
  CBookmarkFolder* container = ContainerOf(h);
  // The check shows its own message, so the search for duplicates runs only after it has passed
  // and one refusal gives one message.
  bool ok = CheckBookmarkName(this, text) != FALSE;
  if (ok && container && NameTaken(*container, text, IsFolderNode(node), node)) {
    ShowBookmarkMessage(this, 62927);
    ok = false;
  }
  if (!ok) {
    // Editing starts again once the tree has closed this editor.
    m_strRefused = di->item.pszText;
    PostMessage(kResumeEdit, 0, reinterpret_cast<LPARAM>(h));
    return;
  }
  if (node->m_nKind == kBookmarkItem)
    static_cast<CBookmarkItem*>(node)->m_strTitle = text;
  else
    static_cast<CBookmarkFolder*>(node)->m_strName = text;
  m_tree.SetItemText(h, text);
}

LRESULT CBookmarkOrganizerDlg::OnResumeEdit(WPARAM, LPARAM lParam) {
  auto h = reinterpret_cast<HTREEITEM>(lParam);
  // The entry may have gone meanwhile: only a live item of the tree is edited.
  for (HTREEITEM v = m_tree.GetRootItem(); v; v = m_tree.GetNextItem(v, TVGN_NEXTVISIBLE)) {
    // The handle is only compared, since it may belong to a deleted item. The walk covers items
    // whose parent folders are open.
    if (v == h) {
      StartEdit(h, m_strRefused);
      break;
    }
  }
  return 0;
}

void CBookmarkOrganizerDlg::OnDelete() {
  HTREEITEM sel = m_tree.GetSelectedItem();
  CBookmarkNode* node = NodeOf(sel);
  CBookmarkFolder* container = sel ? ContainerOf(sel) : nullptr;
  if (!node || !container) return;
  // The entry is about to go, so the text being typed is dropped.
  if (LabelEditor()) m_tree.EndEditLabelNow(TRUE);
  // The next visible entry after the sub-tree, else the previous one.
  HTREEITEM next = NULL;
  // Climbs until some level has a following sibling: for the last entry of folder A, with folder B
  // after A, that is B.
  for (HTREEITEM h = sel; h && !next; h = m_tree.GetParentItem(h)) next = m_tree.GetNextSiblingItem(h);
  if (!next) next = m_tree.GetNextItem(sel, TVGN_PREVIOUSVISIBLE);
  // Moving the selection first keeps the tree from choosing a new one while the item is deleted.
  SelectOwn(next);
  m_bOwnSelect = TRUE;
  m_tree.DeleteItem(sel);
  m_bOwnSelect = FALSE;
  if (m_hLastClicked == sel) m_hLastClicked = NULL;
  auto& kids = container->m_arrChildren;
  // Frees the node and everything below it, which is why the tree items had to go first.
  kids.erase(std::remove_if(kids.begin(), kids.end(), [node](const auto& p) { return p.get() == node; }), kids.end());
  UpdateButtons();
}

// A tree control cannot move an item, so the branch is rebuilt at the new place with the same
// text, pictures, node pointers and open state. Until the caller deletes the original, two items
// point to each node.
HTREEITEM CBookmarkOrganizerDlg::CopySubtree(HTREEITEM hSource, HTREEITEM hParent, HTREEITEM hAfter) {
  int image = 0, selected = 0;
  m_tree.GetItemImage(hSource, image, selected);
  HTREEITEM h = m_tree.InsertItem(m_tree.GetItemText(hSource), image, selected, hParent, hAfter);
  m_tree.SetItemData(h, m_tree.GetItemData(hSource));
  for (HTREEITEM c = m_tree.GetChildItem(hSource); c; c = m_tree.GetNextSiblingItem(c)) CopySubtree(c, h, TVI_LAST);
  if (m_tree.GetItemState(hSource, TVIS_EXPANDED) & TVIS_EXPANDED) m_tree.Expand(h, TVE_EXPAND);
  return h;
}

// Swaps the node with its neighbour in the container and rebuilds its branch on the other side of
// that neighbour. Entries never leave their folder: without a sibling in the chosen direction
// nothing happens.
void CBookmarkOrganizerDlg::Move(int nDelta) {
  HTREEITEM sel = m_tree.GetSelectedItem();
  CBookmarkNode* node = NodeOf(sel);
  CBookmarkFolder* container = sel ? ContainerOf(sel) : nullptr;
  HTREEITEM other = !sel ? NULL : nDelta < 0 ? m_tree.GetPrevSiblingItem(sel) : m_tree.GetNextSiblingItem(sel);
  if (!node || !container || !other) return;
  if (LabelEditor()) m_tree.EndEditLabelNow(FALSE);
  auto& kids = container->m_arrChildren;
  auto it = std::find_if(kids.begin(), kids.end(), [node](const auto& p) { return p.get() == node; });
  const ptrdiff_t at = it - kids.begin();
  const ptrdiff_t to = at + nDelta;
  if (it == kids.end() || to < 0 || to >= ptrdiff_t(kids.size())) return;
  std::swap(kids[size_t(at)], kids[size_t(to)]);

  HTREEITEM parent = m_tree.GetParentItem(sel);
  if (!parent) parent = TVI_ROOT;
  HTREEITEM after = other;
  // An item can only be inserted after another one. In A, B, C, moving C up inserts it after A;
  // moving B up finds nothing before A and uses TVI_FIRST.
  if (nDelta < 0) {
    after = m_tree.GetPrevSiblingItem(other);
    if (!after) after = TVI_FIRST;
  }
  HTREEITEM moved = CopySubtree(sel, parent, after);
  // The old handle dies with the deletion below, so the remembered click has to follow the copy.
  if (m_hLastClicked == sel) m_hLastClicked = moved;
  SelectOwn(moved);
  m_bOwnSelect = TRUE;
  m_tree.DeleteItem(sel);
  m_bOwnSelect = FALSE;
  UpdateButtons();
}

void CBookmarkOrganizerDlg::OnMoveUp() { Move(-1); }
void CBookmarkOrganizerDlg::OnMoveDown() { Move(1); }

void CBookmarkOrganizerDlg::OnTreeSelChanging(NMHDR* pNMHDR, LRESULT* pResult) {
  // A nonzero result forbids the change. That happens only if the code did not start it, neither
  // mouse nor keyboard caused it and no entry is remembered as clicked, as when the tree selects
  // an item by itself on getting the focus.
  auto* tv = reinterpret_cast<NMTREEVIEWA*>(pNMHDR);
  // Without a clicked entry the tree may not pick a selection of its own.
  const bool user = tv->action == TVC_BYMOUSE || tv->action == TVC_BYKEYBOARD;
  *pResult = !m_bOwnSelect && !user && !m_hLastClicked;
}

void CBookmarkOrganizerDlg::OnTreeSelChanged(NMHDR*, LRESULT* pResult) {
  UpdateButtons();
  *pResult = 0;
}

void CBookmarkOrganizerDlg::OnTreeClick(NMHDR*, LRESULT* pResult) {
  // The notification carries no position, so the cursor is read and converted to tree coordinates.
  CPoint pt;
  ::GetCursorPos(&pt);
  m_tree.ScreenToClient(&pt);
  UINT flags = 0;
  HTREEITEM h = m_tree.HitTest(pt, &flags);
  // Only the picture and the label count as the entry. A click on the expand button or beside the
  // label clears the selection, and new entries then go to the end of the category.
  if (!h || !(flags & TVHT_ONITEM)) {
    m_hLastClicked = NULL;
    SelectOwn(NULL);
  } else {
    m_hLastClicked = h;
  }
  UpdateButtons();
  *pResult = 0;
}

void CBookmarkOrganizerDlg::OnTreeExpanded(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* tv = reinterpret_cast<NMTREEVIEWA*>(pNMHDR);
  if (IsFolderNode(NodeOf(tv->itemNew.hItem))) {
    // Only folders change their picture: 4 while open, 3 when closed.
    const int picture = (tv->action & TVE_EXPAND) ? kPictureOpen : kPictureFolder;
    m_tree.SetItemImage(tv->itemNew.hItem, picture, picture);
  }
  *pResult = 0;
}

// Works from the current selections, so handlers simply call it after any change. The first entry
// of a folder cannot move up and the last cannot move down.
void CBookmarkOrganizerDlg::UpdateButtons() {
  if (!m_tree.m_hWnd) return;
  HTREEITEM sel = m_tree.GetSelectedItem();
  auto enable = [this](int id, bool on) {
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(on);
  };
  enable(kMoveUp, sel && m_tree.GetPrevSiblingItem(sel));
  enable(kMoveDown, sel && m_tree.GetNextSiblingItem(sel));
  enable(kRename, sel != NULL);
  enable(kDelete, sel != NULL);
  // Any selected source entry enables the button; OnAdd itself ignores folders.
  enable(kAdd, m_srcTree.m_hWnd && m_srcTree.GetSelectedItem());
}

BOOL CBookmarkOrganizerDlg::PreTranslateMessage(MSG* pMsg) {
  // Enter and Escape end a label edit, not the dialog.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) && LabelEditor()) {
    ::TranslateMessage(pMsg);
    ::DispatchMessage(pMsg);
    // Reports the key as handled, so the dialog does not take it for OK or Cancel.
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// ---- closing

void CBookmarkOrganizerDlg::OnOK() {
  // Accepts an open label edit first, so that a valid name still in the editor is saved too.
  if (LabelEditor()) m_tree.EndEditLabelNow(FALSE);
  if (!SaveBookmarkStore(m_store, this)) return;  // 62928 shown; the edits stay for another try
  EndDialog(IDOK);
}

void CBookmarkOrganizerDlg::OnDestroy() {
  // Emptying the trees may change the selection, and the flag lets those changes pass.
  m_bOwnSelect = TRUE;
  if (m_tree.m_hWnd) m_tree.DeleteAllItems();
  if (m_srcTree.m_hWnd) m_srcTree.DeleteAllItems();
  m_bOwnSelect = FALSE;
  // Comes after the items are gone, since they point at the store's nodes.
  m_store.RemoveAll();
  CDialog::OnDestroy();
}

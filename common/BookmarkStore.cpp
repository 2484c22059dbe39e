/*
 * Reads and writes the bookmark file in two ways. One turns the whole document into the in-memory
 * store and later builds a new document from it; the other edits single elements in the parsed
 * document and saves that. Reading goes through LoadBookmarkDocument, which checks root and depth
 * before the recursive helpers walk the tree. Categories are addressed by their position among the
 * root's element children, so an index means the same in the store and in the editing calls until
 * one is added or removed. The application's part comes in through the hooks of
 * GetBookmarkServices, to be set before the first call.
 */
#include "BookmarkStore.h"

#include <KorrProxy.h>
#include <XmlHelper.h>
#include <XmlUtil.h>
#include <zephCommon.h>

#include <cstring>

#include "BookmarkDialogs.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// A missing attribute reads as an empty string, since pugixml's empty handle yields "". Callers
// therefore test for empty, not for presence.
CString Attr(pugi::xml_node node, LPCSTR name) { return node.attribute(name).value(); }

// Reuses an attribute that is already there, so setting a name twice does not leave two of them. A
// null value is stored as "".
void SetAttr(pugi::xml_node node, LPCSTR name, LPCSTR value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(value ? value : "");
}

// Comments and text between elements are skipped, so they never shift a category index. The
// handles are collected first, which lets a caller insert or remove nodes while holding the list.
std::vector<pugi::xml_node> ElementChildren(pugi::xml_node parent) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) out.push_back(n);
  return out;
}

// How deep the file's elements may nest, far beyond what the editors make:
// the readers below go a level per call, so a deeper file is taken as damaged.
const int kMaxFileDepth = 64;

// Walks the tree in a loop, not by recursion, so that a very deep file cannot exhaust the stack in
// the very check meant to stop it. The root counts as depth 0 and a text node counts as a level:
// with a limit of 2, root/folder/item passes and one more level below the item fails.
bool NestsWithin(pugi::xml_node root, int limit) {
  int depth = 0;
  for (pugi::xml_node n = root; n;) {
    if (n.first_child()) {
      n = n.first_child();
      if (++depth > limit) return false;
      continue;
    }
    // At the end of a branch, climbs until some ancestor has a next sibling, giving back one level
    // per step so that depth matches the node again. Stopping at the root keeps the walk inside
    // this subtree.
    while (n && n != root && !n.next_sibling()) {
      n = n.parent();
      --depth;
    }
    if (!n || n == root) break;
    n = n.next_sibling();
  }
  return true;
}

// A damaged file is kept under a name of its own before anything replaces it.
void SetAside(const CString& path, LPCSTR lpszWhy) {
  Log()(8).Write("Bookmarks - %s %s", (LPCSTR)path, lpszWhy);
  CXmlUtil::RenameAside(path);
}

// Folders and items of one container, in order.
void LoadContent(pugi::xml_node parent, CBookmarkFolder& folder) {
  for (pugi::xml_node n : ElementChildren(parent)) {
    if (IsBookmarkElement(n, "FOLDER")) {
      auto sub = std::make_unique<CBookmarkFolder>(Attr(n, "Name"));
      // Skipped before the recursion, so a nameless folder costs no further work.
      if (sub->m_strName.IsEmpty()) continue;  // its content goes with it
      LoadContent(n, *sub);
      folder.m_arrChildren.push_back(std::move(sub));
    } else {
      // Any element that is not a FOLDER is tried as an item, whatever its name; lacking a Text or
      // a Url, it is dropped here.
      auto item = std::make_unique<CBookmarkItem>(Attr(n, "Text"), Attr(n, "Url"));
      if (item->m_strTitle.IsEmpty() || item->m_strUrl.IsEmpty()) continue;
      folder.m_arrChildren.push_back(std::move(item));
    }
  }
}

// The kind field alone decides the cast, so m_nKind must match the object's real class. Anything
// that is not an item is written as a folder.
void WriteContent(pugi::xml_node parent, const CBookmarkFolder& folder) {
  for (const auto& child : folder.m_arrChildren) {
    if (child->m_nKind == kBookmarkItem) {
      const auto& item = static_cast<const CBookmarkItem&>(*child);
      pugi::xml_node n = parent.append_child("ITEM");
      SetAttr(n, "Text", item.m_strTitle);
      SetAttr(n, "Url", item.m_strUrl);
    } else {
      const auto& sub = static_cast<const CBookmarkFolder&>(*child);
      pugi::xml_node n = parent.append_child("FOLDER");
      SetAttr(n, "Name", sub.m_strName);
      WriteContent(n, sub);
    }
  }
}

// Looks at every level below the parent and ignores case. Folder names do not count, only the Text
// of ITEM elements.
BOOL TextInTree(pugi::xml_node parent, const CString& title) {
  for (pugi::xml_node n : ElementChildren(parent)) {
    if (IsBookmarkElement(n, "ITEM") && title.CompareNoCase(Attr(n, "Text")) == 0) return TRUE;
    if (TextInTree(n, title)) return TRUE;
  }
  return FALSE;
}

void LoadFolders(pugi::xml_node parent, const std::shared_ptr<CXmlDoc>& pDoc, CBookmarkFolderNode& node) {
  for (pugi::xml_node n : ElementChildren(parent)) {
    if (!IsBookmarkElement(n, "FOLDER")) continue;
    auto sub = std::make_unique<CBookmarkFolderNode>();
    sub->m_strName = Attr(n, "Name");
    // Each node shares ownership of the document, because the element handle points into it and
    // would dangle once the loading function returned.
    sub->m_element = CBookmarkElement{pDoc, n};
    LoadFolders(n, pDoc, *sub);
    node.m_arrChildren.push_back(std::move(sub));
  }
}

// The key goes into an XPath, so only a plain XML name may stand there.
BOOL IsPlainName(const CString& s) {
  if (s.IsEmpty() || s.GetLength() > 64) return FALSE;
  for (int i = 0; i < s.GetLength(); ++i) {
    const char c = s[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
    // Digits, "-" and "." may not come first: "menu9" passes, "9menu" does not. Slashes, brackets
    // and quotes fail at any position, so the key cannot change the shape of the path it is put
    // into.
    if (!letter && !(i > 0 && other)) return FALSE;
  }
  return TRUE;
}

CString LoadText(UINT nID) {
  CString s;
  if (!s.LoadString(nID)) Log()(16).Write("Bookmarks - string %u is missing", nID);
  return s;
}

CString ReplaceAll(CString s, LPCSTR from, LPCSTR to) {
  s.Replace(from, to);
  return s;
}

}  // namespace

BookmarkServices& GetBookmarkServices() {
  static BookmarkServices services;
  return services;
}

// The hook takes precedence when set and its result is returned as it is; otherwise the box
// belongs to the owner's window, or to none for a null owner.
int ShowBookmarkMessage(CWnd* pOwner, UINT nID, UINT nFlags) {
  const BookmarkServices& s = GetBookmarkServices();
  if (s.showMessage) return s.showMessage(pOwner, nID, nFlags);
  return zephShowMessage(pOwner ? pOwner->GetSafeHwnd() : NULL, nID, nFlags);
}

BOOL IsBookmarkElement(pugi::xml_node node, LPCSTR lpszName) {
  return node.type() == pugi::node_element && _stricmp(node.name(), lpszName) == 0;
}

// Returns an empty string when the hook is unset or gives no folder. Callers must test for that
// before using the path.
CString GetBookmarkFilePath() {
  const BookmarkServices& s = GetBookmarkServices();
  CString folder = s.userDataFolder ? s.userDataFolder() : CString();
  if (folder.IsEmpty()) {
    Log()(16).Write("Bookmarks - no user data folder");
    return CString();
  }
  return folder + "\\BookMark.xml";
}

BOOL BookmarkFileExists(CString& strPath) {
  const CString path = GetBookmarkFilePath();
  CFileFind find;
  if (!path.IsEmpty() && find.FindFile(path)) {
    find.Close();
    strPath = path;
    return TRUE;
  }
  strPath.Empty();
  return FALSE;
}

// Both outputs are cleared first and set only after all checks have passed, so after FALSE the
// caller holds no half-valid document.
BOOL LoadBookmarkDocument(std::shared_ptr<CXmlDoc>& pDoc, pugi::xml_node& root) {
  pDoc.reset();
  root = pugi::xml_node();
  CString path;
  if (!BookmarkFileExists(path)) return FALSE;
  auto doc = std::make_shared<CXmlDoc>();
  if (!CXMLHelper::ParseXMLFile(path, *doc)) {
    const CXmlDoc::LoadError error = doc->GetLoadError();
    // A file that is missing or cannot be read at the moment may be intact, so it stays under its
    // name. Only content that was read and found wrong is set aside.
    if (error == CXmlDoc::errNoFile || error == CXmlDoc::errRead) return FALSE;  // nothing damaged to keep
    SetAside(path, "does not parse");
    return FALSE;
  }
  pugi::xml_node r = doc->GetRoot();
  if (!IsBookmarkElement(r, "BOOKMARK")) {
    SetAside(path, "has no BOOKMARK root");
    return FALSE;
  }
  if (!NestsWithin(r, kMaxFileDepth)) {
    SetAside(path, "nests deeper than any bookmark folder");
    return FALSE;
  }
  // Moving the pointer leaves the document object where it is, so the root handle taken earlier
  // stays valid.
  pDoc = std::move(doc);
  root = r;
  return TRUE;
}

// The flags of 0 replace the default ones, so this box has no exclamation icon.
BOOL SaveBookmarkDocument(const CXmlDoc& doc, CWnd* pOwner) {
  const CString path = GetBookmarkFilePath();
  if (!path.IsEmpty() && doc.SaveFile(path)) return TRUE;
  Log()(8).Write("Bookmarks - the file could not be written");
  ShowBookmarkMessage(pOwner, 62928, 0);
  return FALSE;
}

BOOL LoadBookmarkStore(CBookmarkStore& store) {
  store.RemoveAll();
  std::shared_ptr<CXmlDoc> doc;
  pugi::xml_node root;
  if (!LoadBookmarkDocument(doc, root)) return FALSE;
  // Every child element of the root is a category, whatever its name.
  for (pugi::xml_node n : ElementChildren(root)) {
    CBookmarkCategory category(Attr(n, "Name"));
    LoadContent(n, category);
    store.m_arrCategories.push_back(std::move(category));
  }
  return TRUE;
}

// Builds the document from nothing, so whatever loading left out, such as nameless folders or
// comments, is gone from the file afterwards. Categories come out as CATEGORY whatever their
// element was called before.
BOOL SaveBookmarkStore(CBookmarkStore& store, CWnd* pOwner) {
  CXmlDoc doc;
  pugi::xml_node root = doc.GetDocument().append_child("BOOKMARK");
  for (const CBookmarkCategory& category : store.m_arrCategories) {
    pugi::xml_node n = root.append_child("CATEGORY");
    SetAttr(n, "Name", category.m_strName);
    WriteContent(n, category);
  }
  return SaveBookmarkDocument(doc, pOwner);
}

// Without a configuration the file is still made, with an empty root and the default categories. A
// failure is only logged; no message box appears.
BOOL CreateDefaultBookmarkFile() {
  CXmlDoc doc;
  pugi::xml_node root;
  CXmlDoc config;
  const BookmarkServices& s = GetBookmarkServices();
  if (s.loadAppConfig && s.loadAppConfig(config)) {
    char buf[1024] = {0};
    KorrGetUserExtraValue("", "FullMenuKey", buf, sizeof(buf));
    buf[sizeof(buf) - 1] = '\0';
    const CString key = buf;
    pugi::xml_node found;
    if (IsPlainName(key)) {
      CString path;
      path.Format("//%s/BOOKMARK", (LPCSTR)key);
      found = config.SelectSingleNode(path);
    } else if (!key.IsEmpty()) {
      Log()(16).Write("Bookmarks - the menu key is not a plain name; the common bookmarks are used");
    }
    // Reached with nothing found when the key is empty, is refused or matches no element; the
    // common bookmarks then serve instead.
    if (!found) found = config.SelectSingleNode("/Configuration/BOOKMARK");
    if (found) root = doc.GetDocument().append_copy(found);
  } else {
    Log()(16).Write("Bookmarks - no configuration document; only the default categories are written");
  }
  if (!root) root = doc.GetDocument().append_child("BOOKMARK");
  root.set_name("BOOKMARK");
  for (UINT id = 62990; id <= 62994; id++) SetAttr(root.append_child("CATEGORY"), "Name", LoadText(id));
  const CString path = GetBookmarkFilePath();
  if (path.IsEmpty() || !doc.SaveFile(path)) {
    Log()(8).Write("Bookmarks - the first bookmark file could not be written");
    return FALSE;
  }
  return TRUE;
}

// Gives the first match, ignoring case. nIndex keeps its old value when nothing is found.
BOOL FindBookmarkCategory(LPCSTR lpszName, int& nIndex) {
  std::shared_ptr<CXmlDoc> doc;
  pugi::xml_node root;
  if (!lpszName || !LoadBookmarkDocument(doc, root)) return FALSE;
  const std::vector<pugi::xml_node> categories = ElementChildren(root);
  for (size_t i = 0; i < categories.size(); i++) {
    if (Attr(categories[i], "Name").CompareNoCase(lpszName) == 0) {
      nIndex = static_cast<int>(i);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL BookmarkTextExists(LPCSTR lpszTitle, int nCategory) {
  std::shared_ptr<CXmlDoc> doc;
  pugi::xml_node root;
  if (!lpszTitle || !LoadBookmarkDocument(doc, root)) return FALSE;
  const std::vector<pugi::xml_node> categories = ElementChildren(root);
  if (nCategory < 0 || nCategory >= static_cast<int>(categories.size())) return FALSE;
  return TextInTree(categories[size_t(nCategory)], lpszTitle);
}

CBookmarkElement AddBookmarkCategory(LPCSTR lpszName, int& nPos, BOOL bAppend, CWnd* pOwner) {
  std::shared_ptr<CXmlDoc> doc;
  pugi::xml_node root;
  if (!lpszName || !LoadBookmarkDocument(doc, root)) return {};
  const std::vector<pugi::xml_node> categories = ElementChildren(root);
  const int count = static_cast<int>(categories.size());
  if (count >= kMaxBookmarkCategories) {
    ShowBookmarkMessage(pOwner, 62925);
    return {};
  }
  int existing = -1;
  // Reads the file again into a document of its own. That agrees with the one loaded above because
  // no edit has been made yet.
  if (FindBookmarkCategory(lpszName, existing)) {
    ShowBookmarkMessage(pOwner, 62927);
    return {};
  }
  pugi::xml_node n;
  // With 5 categories, nPos 2 inserts before index 3 and stays 2, while nPos 4 appends and becomes
  // 5. The last test also keeps nPos + 1 inside the list below and covers an empty file.
  if (bAppend || nPos < 0 || nPos >= count - 1) {
    n = root.append_child("CATEGORY");
    nPos = count;
  } else {
    n = root.insert_child_before("CATEGORY", categories[size_t(nPos + 1)]);
  }
  SetAttr(n, "Name", lpszName);
  if (!SaveBookmarkDocument(*doc, pOwner)) return {};
  // The result carries the document along, so the element can still be used after this call
  // returns.
  return CBookmarkElement{doc, n};
}

BOOL RenameBookmarkCategory(int nIndex, LPCSTR lpszCurrentName, CWnd* pOwner) {
  std::shared_ptr<CXmlDoc> doc;
  pugi::xml_node root;
  if (!LoadBookmarkDocument(doc, root)) return FALSE;
  const std::vector<pugi::xml_node> categories = ElementChildren(root);
  if (nIndex < 0 || nIndex >= static_cast<int>(categories.size())) return FALSE;
  const CString current = lpszCurrentName ? lpszCurrentName : "";
  CString name = current;
  const BookmarkServices& s = GetBookmarkServices();
  BOOL bOk = FALSE;
  if (s.askName) {
    bOk = s.askName(pOwner, name, 4);
  } else {
    CBookmarkNameDlg dlg(pOwner, current, 4);
    bOk = dlg.DoModal() == IDOK;
    if (bOk) name = dlg.GetName();
  }
  // A name differing only in case counts as unchanged: "News" for "news" returns FALSE and saves
  // nothing.
  if (!bOk || name.CompareNoCase(current) == 0) return FALSE;
  for (size_t i = 0; i < categories.size(); i++) {
    if (int(i) != nIndex && Attr(categories[i], "Name").CompareNoCase(name) == 0) {
      ShowBookmarkMessage(pOwner, 62927);
      return FALSE;
    }
  }
  SetAttr(categories[size_t(nIndex)], "Name", name);
  return SaveBookmarkDocument(*doc, pOwner);
}

BOOL DeleteBookmarkCategory(int nIndex) {
  std::shared_ptr<CXmlDoc> doc;
  pugi::xml_node root;
  if (!LoadBookmarkDocument(doc, root)) return FALSE;
  const std::vector<pugi::xml_node> categories = ElementChildren(root);
  if (nIndex < 0 || nIndex >= static_cast<int>(categories.size())) return FALSE;
  root.remove_child(categories[size_t(nIndex)]);
  return SaveBookmarkDocument(*doc, NULL);
}

// The document must be the one that owns the parent, since that is the one saved. The address is
// stored as given, so the caller applies EscapeBookmarkUrl first.
BOOL AddBookmarkItemToNode(CXmlDoc& doc, pugi::xml_node parent, LPCSTR lpszUrl, LPCSTR lpszTitle) {
  if (!parent || !lpszUrl || !lpszTitle) return FALSE;
  pugi::xml_node n = parent.append_child("ITEM");
  SetAttr(n, "Text", lpszTitle);
  SetAttr(n, "Url", lpszUrl);
  return SaveBookmarkDocument(doc, NULL);
}

BOOL LoadBookmarkFolderTree(int nCategory, CBookmarkFolderNode& node) {
  std::shared_ptr<CXmlDoc> doc;
  pugi::xml_node root;
  if (!LoadBookmarkDocument(doc, root)) return FALSE;
  const std::vector<pugi::xml_node> categories = ElementChildren(root);
  if (nCategory < 0 || nCategory >= static_cast<int>(categories.size())) return FALSE;
  pugi::xml_node category = categories[size_t(nCategory)];
  // The caller's node is touched only from here on, so a failed load or a bad index leaves its
  // earlier content.
  node.m_arrChildren.clear();
  node.m_strName = Attr(category, "Name");
  node.m_element = CBookmarkElement{doc, category};
  LoadFolders(category, doc, node);
  return TRUE;
}

// "a<b&c" first becomes "a&lt;b&c", then "a&amp;lt;b&amp;c". The XML writer adds its own escaping
// on top of this when the file is saved. Null gives an empty string.
CString EscapeBookmarkUrl(LPCSTR lpszUrl) {
  CString s = lpszUrl ? lpszUrl : "";
  s = ReplaceAll(s, "<", "&lt;");
  s = ReplaceAll(s, ">", "&gt;");
  // Last, so the brackets' entities are escaped once more: the opener undoes "&amp;" first.
  return ReplaceAll(s, "&", "&amp;");
}

// "&amp;lt;" becomes "&lt;" and then "<". Were "&amp;" undone last, the result would stop at
// "&lt;". Addresses with a single level, such as a plain "&lt;", are decoded too.
CString UnescapeBookmarkUrl(LPCSTR lpszUrl) {
  CString s = lpszUrl ? lpszUrl : "";
  s = ReplaceAll(s, "&amp;", "&");
  s = ReplaceAll(s, "&quot;", "\"");
  s = ReplaceAll(s, "&apos;", "'");
  s = ReplaceAll(s, "&lt;", "<");
  return ReplaceAll(s, "&gt;", ">");
}

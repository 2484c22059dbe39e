/*
 * Reads the configuration document into menus, address tables, tick modes and a command-name
 * table, and answers look-ups from them. Load and Reload parse into a fresh document, take it over
 * only when that succeeds, and then rebuild the tables from it. Symbol menus are the exception:
 * GetSymbolMenu builds them on demand from the kept document and caches them until the top menus
 * are read again. Menus and tick modes are heap objects held as untyped pointers, so they must be
 * cast back before they are deleted. Module groups, page numbers and symbol look-ups go through
 * the hooks in m_services, which may be unset.
 */
#include "AppConfigMaps.h"

#include <vector>

#include <KorrProxy.h>
#include <SymbolTableMgr.h>
#include <XmlDoc.h>
#include <XmlUtil.h>
#include <ZephLog.h>

#include "AppPath.h"
#include "PageUrl.h"

namespace {

CZephLog& Log() {
  // Built at the first call, so the log does not depend on the order in which static objects are
  // constructed.
  static CZephLog log;
  return log;
}

// The look-up is case-sensitive and the table mixes "sz_MAP_" with "sz_Map_", so a name must be
// spelled exactly as here.
const struct {
  const char* name;
  int command;
} kMapTable[] = {
    {"sz_MAP_Favorite_Main", 6432}, {"sz_Map_SymbolMgr", 6410},  {"sz_Map_TitleMgr", 6411},
    {"sz_Map_SymbolColor", 6419},   {"sz_Map_FieldColor", 6420}, {"sz_Map_AlertSet", 6412},
    {"sz_Map_AlertHist", 6413},     {"sz_Map_Notice", 6414},     {"sz_Map_NetWork", 6415},
    {"sz_Map_SysUser", 6416},       {"sz_Map_SysColor1", 6401},  {"sz_Map_SysColor2", 6402},
    {"sz_Map_SysColor3", 6403},     {"sz_Map_SysColor4", 6404},  {"sz_Map_SysColor5", 6405},
    {"sz_Map_SysColor6", 6406},     {"sz_MAP_Report_Main", 6470}, {"sz_MAP_Plugin", 9450},
    {"sz_Map_NewsEmbed", 26078},
};

const UINT kIdsFavoriteCaption = 43791;
const UINT kIdsSymbolMenuFirst = 47096;
const UINT kIdsSymbolMenuSecond = 47097;
const UINT kIdsIndexSymbol = 60085;
const int kUserInfoMenuDoc = 11;
const int kMaxUserTopMenus = 9;
const int kTableKind = 110;
const int kTableClass = 112;

// Empty text is refused, so a missing attribute fails the test as well. So does a sign: "12"
// passes, "-1" does not.
BOOL IsDigits(const CString& s) {
  if (s.IsEmpty()) return FALSE;
  for (int i = 0; i < s.GetLength(); ++i)
    if (s[i] < '0' || s[i] > '9') return FALSE;
  return TRUE;
}

// The key names an element in an XPath; only a plain name may do that.
BOOL IsPlainXmlName(const CString& s) {
  // The key also ends up in strings used as Format patterns, so keeping '%' out matters as much as
  // keeping out quotes and slashes. "a-1" passes; "1a" and "-a" fail on their first character.
  if (s.IsEmpty() || s.GetLength() > 64) return FALSE;
  for (int i = 0; i < s.GetLength(); ++i) {
    const char c = s[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!letter && !(i > 0 && other)) return FALSE;
  }
  return TRUE;
}

CString Attr(pugi::xml_node node, LPCSTR name) { return node.attribute(name).value(); }

CString LoadText(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

// The section path of a user's key, or the common one.
CString SectionPath(const CString& key, LPCSTR section) {
  // The section may hold %d conversions; they stay in the result for the caller to fill with
  // Format.
  if (key.IsEmpty()) return CString("/Configuration/") + section;
  return "//" + key + "/" + section;
}

}  // namespace

namespace {
// The program's maps are never destroyed: freeing the menus entry by entry
// at the exit is work the process's end does at once.
union KeptMaps {
  // A union does not destroy its members by itself, so the empty destructor leaves maps alive. For
  // the same reason the constructor has to name maps to get it built.
  CAppConfigMaps maps;
  KeptMaps() : maps() {}
  ~KeptMaps() {}
};
KeptMaps s_appConfigMaps;
}  // namespace
// Points into static storage, so it must not be deleted.
CAppConfigMaps* g_pAppConfigMaps = &s_appConfigMaps.maps;

// ---- menu entries

CMenuItemData::~CMenuItemData() {
  // Deletes the whole tree, as each child deletes its own children in turn. For menus read by
  // ReadEntries the recursion is bounded by kMaxPopupDepth.
  for (INT_PTR i = 0; i < m_arrChildren.GetSize(); ++i) delete static_cast<CMenuItemData*>(m_arrChildren[i]);
  m_arrChildren.RemoveAll();
}

CString CMenuItemData::GetAttr(LPCSTR lpszName) const {
  CString value;
  m_mapAttrs.Lookup(lpszName, value);
  return value;
}

// Tells an attribute set to empty text from one that is missing; GetAttr gives an empty string for
// both.
BOOL CMenuItemData::HasAttr(LPCSTR lpszName) const {
  CString value;
  return m_mapAttrs.Lookup(lpszName, value);
}

// A missing attribute and one that does not parse both give -1, so a stored "-1" cannot be told
// from them.
int CMenuItemData::GetNumber(LPCSTR lpszName) const {
  CString value;
  int n = -1;
  if (m_mapAttrs.Lookup(lpszName, value) && CXmlUtil::ParseInt(value, n)) return n;
  return -1;
}

// ---- the maps

CAppConfigMaps::CAppConfigMaps() { m_mapHomeUrl.InitHashTable(17); }

CAppConfigMaps::~CAppConfigMaps() {
  ClearMenus(m_arrTopMenus);
  ClearMenus(m_arrHtmlMenu1);
  ClearMenus(m_arrHtmlMenu2);
  ClearSymbolMenus();
  for (INT_PTR i = 0; i < m_arrTickModes.GetSize(); ++i) delete static_cast<CSymbolTickMode*>(m_arrTickModes[i]);
  Clear();
}

void CAppConfigMaps::ClearMenus(CPtrArray& menus) {
  // The cast is needed: deleting a void pointer would run no destructor, and the child entries
  // would leak.
  for (INT_PTR i = 0; i < menus.GetSize(); ++i) delete static_cast<CMenuItemList*>(menus[i]);
  menus.RemoveAll();
}

void CAppConfigMaps::ClearSymbolMenus() {
  POSITION pos = m_mapSymbolMenus.GetStartPosition();
  while (pos) {
    CString key;
    void* p = nullptr;
    // GetNextAssoc moves pos on before the list is deleted. The map keeps dangling pointers until
    // RemoveAll below.
    m_mapSymbolMenus.GetNextAssoc(pos, key, p);
    delete static_cast<CMenuItemList*>(p);
  }
  m_mapSymbolMenus.RemoveAll();
}

// Covers only the command table and the address replacements; menus, descriptions and the document
// stay.
void CAppConfigMaps::Clear() {
  POSITION pos = m_mapMapTable.GetStartPosition();
  while (pos) {
    CString key;
    void* p = nullptr;
    m_mapMapTable.GetNextAssoc(pos, key, p);
    delete static_cast<int*>(p);
  }
  m_mapMapTable.RemoveAll();
  m_mapReplace.RemoveAll();
}

void CAppConfigMaps::FillMapTable() {
  // SetAt overwrites a pointer without freeing it, so the old numbers have to be deleted first.
  Clear();
  for (const auto& e : kMapTable) m_mapMapTable.SetAt(e.name, new int(e.command));
}

// Leaves nCommand untouched when the name is unknown.
BOOL CAppConfigMaps::GetMapCommand(LPCSTR lpszName, int& nCommand) const {
  void* p = nullptr;
  if (!m_mapMapTable.Lookup(lpszName, p) || !p) return FALSE;
  nCommand = *static_cast<int*>(p);
  return TRUE;
}

BOOL CAppConfigMaps::LoadDocument(std::unique_ptr<CXmlDoc>& doc) {
  // Fills the caller's own pointer and not m_pDoc, so after a failure the maps still work with the
  // document they had.
  doc = std::make_unique<CXmlDoc>();
  const BOOL ok = m_services.loadConfigDoc ? m_services.loadConfigDoc(*doc) : g_pAppPath->LoadAppConfigXml(*doc);
  if (!ok) Log()(8).Write("CAppConfigMaps - the configuration document cannot be loaded");
  return ok;
}

BOOL CAppConfigMaps::Load() {
  std::unique_ptr<CXmlDoc> doc;
  if (!LoadDocument(doc)) return FALSE;
  // Frees the previous document, and with it the nodes that handles into it refer to. The tables
  // hold copied strings, so they outlive it.
  m_pDoc = std::move(doc);
  if (m_services.resetPageNumbers) m_services.resetPageNumbers();
  FillMapTable();
  // Read once, so that the top menus and the tick modes of one load follow the same user section.
  const CString key = GetUserMenuKey();
  LoadTopMenus(key);
  LoadUrls();
  LoadTickModes(key);
  LoadHomeDoc();
  LoadModuleGroups();
  // 2000 lies in the favourites range. The result is ignored, so a load succeeds without
  // favourites.
  ReloadGroup(2000);
  // A configuration loaded again replaces the default pages it named before.
  m_defaultPageMap.Clear();
  // A configuration without special pages (the shipped one has none) is complete enough.
  if (!m_defaultPageMap.Load(*m_pDoc))
    Log()(m_pDoc->GetRoot().child("SpPage") ? 16 : 64).Write("CAppConfigMaps::Load - the default page map is incomplete");
  return TRUE;
}

// Rereads what comes from the document but, unlike Load, keeps the page-number table, the command
// names, the favourites and the default pages.
BOOL CAppConfigMaps::Reload() {
  std::unique_ptr<CXmlDoc> doc;
  if (!LoadDocument(doc)) return FALSE;
  m_pDoc = std::move(doc);
  const CString key = GetUserMenuKey();
  LoadTopMenus(key);
  LoadUrls();
  LoadTickModes(key);
  LoadHomeDoc();
  LoadModuleGroups();
  return TRUE;
}

void CAppConfigMaps::LoadModuleGroups() {
  if (!m_services.loadModuleGroup) {
    Log()(16).Write("CAppConfigMaps - no module maps to fill");
    return;
  }
  // Both groups are read from the document just taken over, so m_pDoc must be set before this
  // runs.
  m_services.loadModuleGroup(groupMain, *m_pDoc);
  m_services.loadModuleGroup(group1500, *m_pDoc);
}

int CAppConfigMaps::GetMapGroup(int nCode) {
  // Tested before the wider range 0 to 1999 that contains it: 1503 gives group1500, while 1507
  // falls through to groupMain.
  if (nCode >= 1500 && nCode <= 1506) return group1500;
  if (nCode >= 2000 && nCode <= 4999) return groupFavorite;
  if (nCode >= 5000 && nCode <= 5999) return groupExternal;
  if ((nCode >= 0 && nCode <= 1999) || nCode == 7000) return groupMain;
  return groupNone;
}

BOOL CAppConfigMaps::ReloadGroup(int nCode, CString strText) {
  // Takes over a fresh document but refills only one module group. Menus, addresses and tick modes
  // keep what the last Load or Reload read, while later look-ups in m_pDoc see the new document.
  if (nCode >= 0 && nCode <= 1999) {
    std::unique_ptr<CXmlDoc> doc;
    if (!LoadDocument(doc)) return FALSE;
    m_pDoc = std::move(doc);
    if (!m_services.loadModuleGroup) return FALSE;
    // 1506 belongs to the 1500 group but reloads the main one.
    return m_services.loadModuleGroup(nCode >= 1500 && nCode <= 1505 ? group1500 : groupMain, *m_pDoc);
  }
  // Favourites come from the user's folder, so the configuration document is not read again.
  if (nCode >= 2000 && nCode <= 4999) {
    if (!m_services.loadFavoriteGroup) return FALSE;
    return m_services.loadFavoriteGroup(g_pAppPath->GetUserFavoriteFolder(), LoadText(kIdsFavoriteCaption));
  }
  // The only range that uses strText.
  if (nCode >= 5000 && nCode <= 5999) return m_services.loadExternalGroup ? m_services.loadExternalGroup(strText) : FALSE;
  return FALSE;
}

CString CAppConfigMaps::GetUserMenuKey() {
  char buf[1024] = {0};
  KorrGetUserExtraValue("", "FullMenuKey", buf, sizeof(buf));
  // Ends the text even if the service filled the whole buffer.
  buf[sizeof(buf) - 1] = '\0';
  CString key = buf;
  if (key.IsEmpty()) return key;
  if (!IsPlainXmlName(key)) {
    Log()(16).Write("CAppConfigMaps - the menu key is not a plain name; the common menus are used");
    return CString();
  }
  return key;
}

// ---- menus

CString CAppConfigMaps::TopMenuPath(const CString& strKey) const {
  // The user's section counts only if it has a menu with ID 0, the one ReadMenus starts from;
  // otherwise the common path is used. The path returned still contains %d.
  if (!strKey.IsEmpty() && m_pDoc) {
    const CString user = SectionPath(strKey, "TopMenu/Menu[@ID='%d']");
    CString first;
    first.Format(user, 0);
    if (m_pDoc->SelectSingleNode(first)) return user;
  }
  return SectionPath(CString(), "TopMenu/Menu[@ID='%d']");
}

// Popup menus nest at most this deep; a deeper one is left out with what it holds.
constexpr size_t kMaxPopupDepth = 16;

// Depth first without recursion: a document nested without end cannot run the stack out.
void CAppConfigMaps::ReadEntries(pugi::xml_node element, CMenuItemData* pParent) const {
  // One open element: the next node to read in it, and the entry that receives what is found.
  struct Level {
    pugi::xml_node next;
    CMenuItemData* parent;
  };
  // Starts with the menu element itself. Each accepted popup adds a level, and a level whose nodes
  // are used up is removed, which resumes its parent after the popup.
  std::vector<Level> stack{{element.first_child(), pParent}};
  bool cut = false;
  while (!stack.empty()) {
    const pugi::xml_node child = stack.back().next;
    if (!child) {
      stack.pop_back();
      continue;
    }
    // Must move on before a popup is pushed: push_back can reallocate the stack, and on return the
    // level has to continue behind the popup. That is also why child and parent are copies.
    stack.back().next = child.next_sibling();
    CMenuItemData* parent = stack.back().parent;
    // Skips comments, plain text and elements without a Text attribute. A Text that is present but
    // empty passes, as it marks a separator.
    if (child.type() != pugi::node_element || !child.attribute("Text")) continue;
    const CString name = child.name();
    const CString text = Attr(child, "Text");
    if (name == "PopupMenu") {
      // The root level makes the size 1, so the first popup is met at size 1 and the sixteenth at
      // 16. A seventeenth inside it is met at 17 and is dropped with its contents.
      if (stack.size() > kMaxPopupDepth) {
        cut = true;
        continue;
      }
      auto* popup = new CMenuItemData;
      popup->SetAttr("Text", text);
      parent->AddChild(popup);
      stack.push_back({child.first_child(), popup});
    } else if (name == "MenuItem") {
      if (text.IsEmpty()) {
        // A separator keeps its place among the entries kept.
        auto* sep = new CMenuItemData;
        sep->SetAttr("Text", "");
        sep->SetAttr("Url", "");
        sep->SetAttr("Desc", "");
        parent->AddChild(sep);
        continue;
      }
      if (!child.attribute("Url")) continue;
      CString url = Attr(child, "Url");
      // Replacements come before the check, so an address that only becomes absolute through one
      // is kept. An entry whose address is still not absolute is dropped.
      ApplyReplacements(url);
      if (!IsAbsoluteUrl(url)) continue;
      auto* item = new CMenuItemData;
      item->SetAttr("Text", text);
      item->SetAttr("Url", url);
      if (child.attribute("Desc")) item->SetAttr("Desc", Attr(child, "Desc"));
      // A value that is not all digits is not stored, and GetCode then gives -1.
      if (IsDigits(Attr(child, "Code"))) item->SetAttr("Code", Attr(child, "Code"));
      // ExtParam is kept only together with a numeric ExtType.
      if (IsDigits(Attr(child, "ExtType"))) {
        item->SetAttr("ExtType", Attr(child, "ExtType"));
        if (child.attribute("ExtParam")) item->SetAttr("ExtParam", Attr(child, "ExtParam"));
      }
      parent->AddChild(item);
    }
  }
  if (cut)
    Log()(16).Write("CAppConfigMaps - popup menus nested deeper than %u levels are left out", unsigned(kMaxPopupDepth));
}

CMenuItemList* CAppConfigMaps::ReadMenu(pugi::xml_node element, int nIndex) const {
  // The caller takes over the list; LoadTopMenus and LoadHomeUrls store it in arrays that
  // ClearMenus frees.
  auto* list = new CMenuItemList;
  list->m_nIndex = nIndex;
  list->m_strName = Attr(element, "name");
  ReadEntries(element, list);
  return list;
}

namespace {

// Menus for index 0, 1, ... of the path, up to the first index that has none.
template <class ReadFn>
int ReadMenus(const CXmlDoc& doc, const CString& path, int first, int limit, CPtrArray& out, int numberFrom,
              ReadFn read) {
  // IDs must follow each other without a gap: 0, 1, 3 yields two menus, as the missing 2 ends the
  // loop. A negative limit means no limit. Menus are numbered from numberFrom, independently of
  // their ID.
  int n = 0;
  for (int i = first; limit < 0 || i < first + limit; ++i) {
    CString xpath;
    xpath.Format(path, i);
    pugi::xml_node e = doc.SelectSingleNode(xpath);
    if (!e) break;
    out.Add(read(e, numberFrom + n));
    ++n;
  }
  return n;
}

}  // namespace

void CAppConfigMaps::LoadTopMenus(const CString& strKey) {
  ClearMenus(m_arrTopMenus);
  // Cached symbol menus were built from an earlier document, so they go too. Pointers handed out
  // by GetSymbolMenu end here.
  ClearSymbolMenus();
  const CString path = TopMenuPath(strKey);
  auto read = [this](pugi::xml_node e, int index) { return ReadMenu(e, index); };
  // The count is the number given to the first menu added from the user's document.
  const int count = ReadMenus(*m_pDoc, path, 0, -1, m_arrTopMenus, 0, read);

  // A user document of the data service adds menus and address replacements.
  char buf[KORR_USERINFO_SIZE + 1] = {0};
  KorrGetUserInfo(kUserInfoMenuDoc, buf, "");
  buf[KORR_USERINFO_SIZE] = '\0';
  if (buf[0]) {
    CXmlDoc user;
    if (user.LoadStringA(buf)) {
      m_mapReplace.RemoveAll();
      // The replacements come from the configuration document, not from the user's, and are loaded
      // only when the user's document parses. They have to be in place before ReadMenus below,
      // because ReadEntries applies them to each address.
      for (const pugi::xpath_node& x : m_pDoc->SelectNodes("//ReplaceMenu")) {
        for (pugi::xml_node r = x.node().first_child(); r; r = r.next_sibling())
          if (r.attribute("Text") && r.attribute("Url")) m_mapReplace.SetAt(Attr(r, "Text"), Attr(r, "Url"));
      }
      // Uses the path chosen for the configuration document, so the user's menus must sit in the
      // same section. With 5 menus already read, the user's ID 0 becomes number 5; at most 9 are
      // added.
      ReadMenus(user, path, 0, kMaxUserTopMenus, m_arrTopMenus, count, read);
    } else {
      Log()(16).Write("CAppConfigMaps - the user's menu document is not XML");
    }
  }
  // Comes last so that the HTML menus are read with the replacements loaded above.
  LoadHomeUrls();
}

void CAppConfigMaps::LoadHomeUrls() {
  m_mapHomeUrl.RemoveAll();
  if (pugi::xml_node home = m_pDoc->SelectSingleNode("/Configuration/HomeUrl")) {
    for (pugi::xml_node e = home.first_child(); e; e = e.next_sibling()) {
      int id = 0;
      // An entry without Url or a readable ID is skipped; for a repeated ID the last one wins.
      if (e.attribute("Url") && CXmlUtil::GetAttrInt(e, "ID", id)) m_mapHomeUrl.SetAt(id, Attr(e, "Url"));
    }
  }
  auto read = [this](pugi::xml_node e, int index) { return ReadMenu(e, index); };
  ClearMenus(m_arrHtmlMenu1);
  ClearMenus(m_arrHtmlMenu2);
  ReadMenus(*m_pDoc, "/Configuration/HtmlMoney1/Menu[@ID='%d']", 0, -1, m_arrHtmlMenu1, 0, read);
  ReadMenus(*m_pDoc, "/Configuration/HtmlMoney2/Menu[@ID='%d']", 0, -1, m_arrHtmlMenu2, 0, read);
}

void CAppConfigMaps::LoadUrls() {
  m_mapUrlDesc.RemoveAll();
  pugi::xml_node urls = m_pDoc->SelectSingleNode("//Urls");
  // If the document has no Urls, the node is null, its first child is null too, and the loop does
  // not run.
  for (pugi::xml_node e = urls.first_child(); e; e = e.next_sibling()) {
    if (CString(e.name()) != "Item" || !e.attribute("Url") || !e.attribute("Desc")) continue;
    CPageUrl url;
    url.Parse(Attr(e, "Url"));
    // Filed under the parsed path, not the full address, so GetPageDescription has to be asked
    // with the path.
    if (!url.GetPath().IsEmpty()) m_mapUrlDesc.SetAt(url.GetPath(), Attr(e, "Desc"));
  }
}

void CAppConfigMaps::LoadTickModes(const CString& strKey) {
  for (INT_PTR i = 0; i < m_arrTickModes.GetSize(); ++i) delete static_cast<CSymbolTickMode*>(m_arrTickModes[i]);
  m_arrTickModes.RemoveAll();
  pugi::xml_node section;
  // The user's section is used only when the supportsUJKExch hook is set and agrees, and then only
  // if the section is not empty. Otherwise the common one serves.
  if (!strKey.IsEmpty() && m_services.supportsUJKExch && m_services.supportsUJKExch()) {
    pugi::xml_node user = m_pDoc->SelectSingleNode(SectionPath(strKey, "SymbolTickMode"));
    if (user && user.first_child()) section = user;
  }
  if (!section) section = m_pDoc->SelectSingleNode("/Configuration/SymbolTickMode");
  for (pugi::xml_node e = section.first_child(); e; e = e.next_sibling()) {
    int type = 0;
    if (CString(e.name()) != "TickMode" || !CXmlUtil::GetAttrInt(e, "SymbolType", type)) continue;
    pugi::xml_node only = e.first_child();
    // Accepts an element with exactly one child, whose value is the list of extra modes.
    if (!only || only.next_sibling()) continue;
    auto* mode = new CSymbolTickMode;
    mode->m_nSymbolType = type;
    int sub = 0;
    // Without a valid SubType the mode keeps the class default, 0.
    if (CXmlUtil::GetAttrInt(e, "SubType", sub) && sub >= 0) mode->m_nSubType = sub;
    // Modes 1, 2 and 3 are put in front: an element holding "5" gives "1,2,3,5".
    mode->SetAttr("Text", CString("1,2,3,") + only.value());
    m_arrTickModes.Add(mode);
  }
}

void CAppConfigMaps::LoadHomeDoc() {
  // Emptied first, so a document without HomeDoc does not keep the module of the one before.
  m_strHomeDocModule.Empty();
  pugi::xml_node e = m_pDoc->SelectSingleNode("//HomeDoc");
  if (!e) return;
  m_strHomeDocModule = Attr(e, "HomeDocModule");
  const CString desc = Attr(e, "Desc");
  if (!desc.IsEmpty()) SetPageDescription(m_strHomeDocModule, desc);
  int code = -1;
  // -1 counts as no code, so such a home document is not registered.
  if (CXmlUtil::GetAttrInt(e, "Code", code) && code != -1) {
    if (m_services.registerPageNumber)
      m_services.registerPageNumber(code, m_strHomeDocModule, desc);
    else
      Log()(16).Write("CAppConfigMaps - no page-number table for the home document");
  }
}

// ---- look-ups

CMenuItemList* CAppConfigMaps::GetTopMenu(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_arrTopMenus.GetSize()) return nullptr;
  return static_cast<CMenuItemList*>(m_arrTopMenus[nIndex]);
}

const CPtrArray* CAppConfigMaps::GetHtmlMenu(int nMenu) const {
  if (nMenu == 1) return &m_arrHtmlMenu1;
  if (nMenu == 2) return &m_arrHtmlMenu2;
  return nullptr;
}

BOOL CAppConfigMaps::GetHomeUrl(int nID, CString& strUrl) const {
  CString url;
  // An empty stored address counts as missing, and strUrl is then left as it was.
  if (!m_mapHomeUrl.Lookup(nID, url) || url.IsEmpty()) return FALSE;
  strUrl = url;
  return TRUE;
}

BOOL CAppConfigMaps::GetConfigUrl(int nType, CString& strUrl) {
  if (!m_pDoc) return FALSE;
  CString xpath;
  xpath.Format("//Urls/Item[@Type='%d']", nType);
  pugi::xml_node e = m_pDoc->SelectSingleNode(xpath);
  if (!e || !e.attribute("Url")) return FALSE;
  strUrl = Attr(e, "Url");
  const CString desc = Attr(e, "Desc");
  // Also files the description under the address's path, where GetPageDescription finds it ahead
  // of the one from Urls.
  if (!desc.IsEmpty()) {
    CPageUrl url;
    url.Parse(strUrl);
    SetPageDescription(url.GetPath(), desc);
  }
  return TRUE;
}

BOOL CAppConfigMaps::GetPageDescription(CString strAddress, CString& strDescription) const {
  // The longer mark is tried first, so that the '?' goes as well: "a/b?;PG,3" becomes "a/b".
  // Searching only for ";PG," would leave "a/b?".
  int at = strAddress.Find("?;PG,");
  if (at < 0) at = strAddress.Find(";PG,");
  if (at >= 0) strAddress = strAddress.Left(at);
  if (m_mapPageDesc.Lookup(strAddress, strDescription)) return TRUE;
  if (m_mapUrlDesc.Lookup(strAddress, strDescription)) return TRUE;
  // As a last try everything from the first ';' is dropped, and only the descriptions set at run
  // time are searched.
  const int semi = strAddress.Find(';');
  return semi >= 0 && m_mapPageDesc.Lookup(strAddress.Left(semi), strDescription);
}

void CAppConfigMaps::SetPageDescription(CString strPath, CString strDescription) {
  // Empty text is ignored, so a description can be replaced but not removed this way.
  if (!strPath.IsEmpty() && !strDescription.IsEmpty()) m_mapPageDesc.SetAt(strPath, strDescription);
}

BOOL CAppConfigMaps::ApplyReplacements(CString& strAddress) const {
  if (strAddress.IsEmpty() || m_mapReplace.IsEmpty()) return FALSE;
  // Each replacement works on the result of those before it, in the map's own order and not the
  // document's. Entries should therefore not depend on one another.
  POSITION pos = m_mapReplace.GetStartPosition();
  while (pos) {
    CString text, replacement;
    m_mapReplace.GetNextAssoc(pos, text, replacement);
    if (!text.IsEmpty() && strAddress.Find(text) >= 0) strAddress.Replace(text, replacement);
  }
  // TRUE means that there were replacements to try, not that the address changed.
  return TRUE;
}

BOOL CAppConfigMaps::GetSymbolTickModes(int nSymbolType, int nSubType, CString& strModes) const {
  const CSymbolTickMode* found = nullptr;
  // An exact match of type and sub-type wins. Failing that, the second loop takes the first mode
  // of the type in document order, whatever its sub-type.
  for (INT_PTR i = 0; i < m_arrTickModes.GetSize() && !found; ++i) {
    auto* m = static_cast<const CSymbolTickMode*>(m_arrTickModes[i]);
    if (m->m_nSymbolType == nSymbolType && m->m_nSubType == nSubType) found = m;
  }
  for (INT_PTR i = 0; i < m_arrTickModes.GetSize() && !found; ++i) {
    auto* m = static_cast<const CSymbolTickMode*>(m_arrTickModes[i]);
    if (m->m_nSymbolType == nSymbolType) found = m;
  }
  if (!found) return FALSE;
  strModes = found->GetText();
  return !strModes.IsEmpty();
}

CMenuItemList* CAppConfigMaps::GetSymbolMenu(int nSymbolType, int nSubType, CString strSymbol) {
  if (!m_pDoc) return nullptr;
  const CString index = LoadText(kIdsIndexSymbol);
  // Must precede the cache key, so that the index symbol is cached and searched under sub-type 0
  // whatever the caller passed.
  if (!index.IsEmpty() && strSymbol.CompareNoCase(index) == 0) nSubType = 0;
  CString cacheKey;
  // The symbol is part of the key because the V1 value set below belongs to one symbol. Two
  // symbols of the same type get separate lists.
  cacheKey.Format("%d,%d,%s", nSymbolType, nSubType, (LPCSTR)strSymbol);
  void* cached = nullptr;
  if (m_mapSymbolMenus.Lookup(cacheKey, cached)) return static_cast<CMenuItemList*>(cached);

  // The user's section serves when it has the menu of this type and sub-type.
  const CString key = GetUserMenuKey();
  CString xpath;
  pugi::xml_node e;
  if (!key.IsEmpty()) {
    xpath.Format(SectionPath(key, "SymbolMenu/Menu[@SymbolType='%d' and @SubType='%d']"), nSymbolType, nSubType);
    e = m_pDoc->SelectSingleNode(xpath);
  }
  if (!e) {
    xpath.Format(SectionPath(CString(), "SymbolMenu/Menu[@SymbolType='%d' and @SubType='%d']"), nSymbolType,
                 nSubType);
    e = m_pDoc->SelectSingleNode(xpath);
  }
  // The last resort ignores the sub-type and takes a menu that matches the type alone.
  if (!e) {
    xpath.Format(SectionPath(CString(), "SymbolMenu/Menu[@SymbolType='%d']"), nSymbolType);
    e = m_pDoc->SelectSingleNode(xpath);
  }
  // A miss is not cached, so the next call searches the document again.
  if (!e) return nullptr;

  auto* list = new CMenuItemList;
  list->m_strName = Attr(e, "name");
  // These two entries, with text from the resources, take positions 0 and 1; the document's
  // entries follow from 2.
  for (UINT id : {kIdsSymbolMenuFirst, kIdsSymbolMenuSecond}) {
    auto* lead = new CMenuItemData;
    lead->SetAttr("Text", LoadText(id));
    list->AddChild(lead);
  }
  ReadEntries(e, list);
  if (nSymbolType == 3 || nSymbolType == 4 || nSymbolType == 15) {
    const CString v1 = m_services.getSymbolExtAttr ? m_services.getSymbolExtAttr(strSymbol, "V1") : CString();
    // Reaches only the direct children, the two leading entries included; entries inside popups do
    // not get V1.
    for (INT_PTR i = 0; i < list->GetChildCount(); ++i) list->GetChild(i)->SetAttr("V1", v1);
  }
  m_mapSymbolMenus.SetAt(cacheKey, list);
  return list;
}

int CAppConfigMaps::GetSymbolPageCode(LPCSTR lpszSymbol, int nMode, int nDefault, int nSubKind, BOOL bFlag) const {
  const CSymbolTableMgr* tables = m_services.getSymbolTableMgr ? m_services.getSymbolTableMgr() : nullptr;
  if (!tables || !lpszSymbol) return nDefault;
  int cls = 0;
  if (!tables->LookUpSymbolGetInt(kTableClass, lpszSymbol, "", cls)) return nDefault;
  int k = nSubKind;
  // A sub-kind of -1 asks for the value from the symbol tables; another value is used as given.
  if (k == -1 && !tables->LookUpSymbolGetInt(kTableKind, lpszSymbol, "", k)) return nDefault;
  if (nMode != 0 && nMode != 1) return nDefault;
  const bool m0 = nMode == 0;
  switch (cls) {
    case 1:
      // For class 1, kind 3 depends on the flag: without it the codes are 80 and 82, with it 77
      // and 86. This class returns a code for every kind.
      if (k == 3 && !bFlag) return m0 ? 80 : 82;
      if (k == 2 || k == 3 || k == 4) return m0 ? 77 : 86;
      return m0 ? 76 : 82;
    case 2:
      if (k == 12) return m0 ? 68 : 69;
      break;
    case 6:
      if (k == 15 && m0) return 78;
      break;
    case 7:
      if (k == 16) return m0 ? 63 : 83;
      if (k == 4 && m0) return 80;
      break;
    case 8:
    case 9: {
      // Classes 8 and 9 share their conditions and differ only in the codes: kind 16 in mode 1
      // gives 85 for class 8 and 84 for class 9. The flag matters for kind 4 in mode 0, but for
      // kind 3 in mode 1.
      const bool eight = cls == 8;
      if (m0) {
        if (k == 16) return eight ? 67 : 65;
        if (k == 15) return eight ? 66 : 64;
        if (k == 4) return bFlag == 1 ? 80 : (eight ? 66 : 64);
      } else {
        if ((k == 3 && bFlag) || k == 4 || k == 15) return eight ? 87 : 88;
        if (k == 16) return eight ? 85 : 84;
      }
      break;
    }
    case 10:
      if (k == 16) return m0 ? 74 : 75;
      break;
    case 11:
      if (k == 16) return m0 ? 70 : 71;
      break;
    case 12:
      if (k == 16) return m0 ? 72 : 73;
      break;
  }
  // Reached by classes without a case and by kinds their case does not name, such as class 6 with
  // kind 15 in mode 1.
  return nDefault;
}

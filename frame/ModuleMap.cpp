#include "ModuleMap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "AppConfigMaps.h"
#include "KorrProxy.h"
#include "XmlDoc.h"
#include "ZephLog.h"
#include "FrameText.h"

namespace {

const char kModulePrefix[] = "module://5?";
const int kNewsCode = 5000;
const int kCombinedCode = 7000;
const int kMainListCode = 1000;
const int kFavoriteFirstCode = 2000;
const UINT kIdsNewsList = 36012;
const UINT kIdsAllProviders = 43692;
const UINT kIdsFavoriteTitle = 43791;
const UINT kIdsPageFileExt = 36032;

ModuleMapServices& Services() {
  static ModuleMapServices s;
  return s;
}

using frame_text::Text;

// An integer attribute; FALSE when it is missing or not a whole number.
BOOL IntAttr(pugi::xml_node node, const char* name, int& value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return FALSE;
  const char* text = a.value();
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (!*text || *end) return FALSE;
  value = static_cast<int>(n);
  return TRUE;
}

void AddDescription(const CString& key, const CString& desc) {
  if (Services().addDescription) Services().addDescription(key, desc);
}

// The last part of a folder path.
CString FolderTitle(CString folder) {
  folder.TrimRight("\\/");
  const int cut = std::max(folder.ReverseFind('\\'), folder.ReverseFind('/'));
  return cut >= 0 ? folder.Mid(cut + 1) : folder;
}

CString Join(const CString& folder, LPCSTR name) {
  CString path = folder;
  if (!path.IsEmpty() && path.Right(1) != "\\" && path.Right(1) != "/") path += "\\";
  return path + name;
}

}  // namespace

void SetModuleMapServices(ModuleMapServices services) { Services() = std::move(services); }
const ModuleMapServices& GetModuleMapServices() { return Services(); }

CString FormatModuleAddress(int nCode) {
  CString s;
  s.Format("%s%d", kModulePrefix, nCode);
  return s;
}

BOOL ParseModuleAddress(LPCSTR lpszUrl, int& nCode) {
  const CString url = lpszUrl ? lpszUrl : "";
  if (url.Find(kModulePrefix) < 0) return FALSE;
  nCode = atoi(url.Mid(static_cast<int>(sizeof(kModulePrefix) - 1)));
  return TRUE;
}

// ---- items and lists

BOOL CModuleItem::ParseNode(pugi::xml_node node) {
  if (!node || std::strcmp(node.name(), "Node") != 0) return FALSE;
  if (!node.attribute("Name") || !node.attribute("Url")) return FALSE;
  m_strName = node.attribute("Name").value();
  m_strUrl = node.attribute("Url").value();
  m_nAccFlag = 0;
  IntAttr(node, "AccFlag", m_nAccFlag);
  const CString desc = node.attribute("Desc").value();
  if (!desc.IsEmpty()) AddDescription(m_strUrl, desc);
  int code = -1;
  if (IntAttr(node, "Code", code) && code != -1 && Services().bindPageNumber)
    Services().bindPageNumber(code, m_strUrl, desc);
  return TRUE;
}

CModuleList& CModuleList::operator=(const CModuleList& other) {
  if (this != &other) {
    m_nCode = other.m_nCode;
    m_strName = other.m_strName;
    m_nCol = other.m_nCol;
    m_items = other.m_items;
  }
  return *this;
}

CModuleItem CModuleList::GetItem(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_items[size_t(nIndex)] : CModuleItem();
}

BOOL CModuleList::ParseMap(pugi::xml_node node) {
  if (!node || std::strcmp(node.name(), "Map") != 0) return FALSE;
  int code = 0, col = 0;
  if (!IntAttr(node, "ID", code) || !node.attribute("Name") || !IntAttr(node, "Col", col)) return FALSE;
  m_nCode = code;
  m_strName = node.attribute("Name").value();
  m_nCol = col;
  m_items.clear();
  const CString desc = node.attribute("Desc").value();
  if (!desc.IsEmpty()) AddDescription(m_strName, desc);
  for (pugi::xml_node child : node.children("Node")) {
    CModuleItem item;
    if (item.ParseNode(child)) m_items.push_back(item);
  }
  return TRUE;
}

// ---- a group

BOOL CModuleMap::GetAt(int nIndex, CModuleList& list) const {
  if (nIndex < 0 || nIndex >= GetSize()) return FALSE;
  list = m_lists[size_t(nIndex)];
  return TRUE;
}

void CModuleMap::SetAtGrow(int nIndex, const CModuleList& list) {
  if (nIndex < 0) return;
  if (nIndex >= GetSize()) m_lists.resize(size_t(nIndex) + 1);
  m_lists[size_t(nIndex)] = list;
}

BOOL CModuleMap::FindList(int nCode, int& nIndex) const {
  for (int i = 0; i < GetSize(); i++)
    if (m_lists[size_t(i)].m_nCode == nCode) {
      nIndex = i;
      return TRUE;
    }
  return FALSE;
}

BOOL CModuleMap::GetModules(int nCode, CModuleList& list) {
  // The news group follows the providers of the moment.
  if ((nCode == kNewsCode || nCode == kCombinedCode) && g_pAppConfigMaps)
    g_pAppConfigMaps->ReloadGroup(nCode, GetModuleMapGroup(kNewsCode) ? GetModuleMapGroup(kNewsCode)->GetName()
                                                                        : CString());
  if (nCode == kCombinedCode) {
    CModuleList combined;
    CModuleList news, main;
    CModuleMap* newsGroup = GetModuleMapGroup(kNewsCode);
    int at = 0;
    if (newsGroup && newsGroup->FindList(kNewsCode, at) && newsGroup->GetAt(at, news))
      combined.m_items = news.m_items;
    combined.m_nCode = kCombinedCode;
    if (FindList(kMainListCode, at) && GetAt(at, main)) {
      combined.m_strName = main.m_strName;
      combined.m_items.insert(combined.m_items.end(), main.m_items.begin(), main.m_items.end());
    }
    list = combined;
    return TRUE;
  }
  int at = 0;
  return FindList(nCode, at) && GetAt(at, list);
}

BOOL CModuleMap::ParseMaps(pugi::xml_node parent) {
  for (pugi::xml_node child : parent.children("Map")) {
    CModuleList list;
    if (list.ParseMap(child)) Add(list);
  }
  return TRUE;
}

BOOL CModuleMap::LoadFromXml(const CXmlDoc& doc) {
  RemoveAll();
  pugi::xml_node module = doc.SelectSingleNode("//Module");
  if (!module) return FALSE;
  return ParseMaps(module);
}

BOOL CSalesMenuMap::LoadFromXml(const CXmlDoc& doc) {
  RemoveAll();
  char buf[1024] = {0};
  KorrGetUserExtraValue("", "SalesMenu", buf, sizeof(buf));
  buf[sizeof(buf) - 1] = '\0';
  const CString version = buf;
  pugi::xml_node element;
  // Only a plain element name may pick a version: the value is no path of its own.
  if (!version.IsEmpty() && version.SpanIncluding("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
                                version)
    element = doc.SelectSingleNode("/Configuration/SalesMenu/" + version);
  if (!element) element = doc.SelectSingleNode("/Configuration/SalesMenu/DefaultVersion");
  if (!element) return FALSE;
  for (pugi::xml_node child : element.children("Map")) {
    CModuleList list;
    if (list.ParseMap(child)) SetAtGrow(GetSize(), list);
  }
  return TRUE;
}

BOOL CModuleMap::BuildNewsList(LPCSTR lpszFormat) {
  RemoveAll();
  const CString format = lpszFormat ? lpszFormat : "";
  CModuleList list;
  list.m_nCode = kNewsCode;
  list.m_strName = Text(kIdsNewsList);
  list.m_nCol = 2;
  std::vector<std::pair<CString, CString>> providers;
  if (!Services().newsProviders || !Services().newsProviders(providers)) providers.clear();
  // The format's one "%s" takes the provider's identifier (empty: every provider).
  auto address = [&](const CString& id) {
    CString url = format;
    url.Replace("%s", id);
    return url;
  };
  list.Add(CModuleItem(Text(kIdsAllProviders), address("")));
  if (providers.size() > 1)
    for (const auto& p : providers) list.Add(CModuleItem(p.second, address(p.first)));
  Add(list);
  return TRUE;
}

BOOL CModuleMap::BuildFolderTree(LPCSTR lpszFolder, int nFirstCode) {
  RemoveAll();
  const CString folder = lpszFolder ? lpszFolder : "";
  if (folder.IsEmpty()) return FALSE;
  int next = nFirstCode;
  const BOOL ok = BuildFolder(folder, nFirstCode, next);
  if (GetSize() > 0) {
    m_lists[0].m_strName = m_strName;
    AddDescription(FormatModuleAddress(m_lists[0].m_nCode), m_strName);
  }
  return ok;
}

BOOL CModuleMap::BuildFolder(const CString& strFolder, int nCode, int& nNextCode) {
  const CString title = FolderTitle(strFolder);
  CModuleList own;
  own.m_nCode = nCode;
  own.m_strName = title;
  own.m_nCol = 2;
  AddDescription(FormatModuleAddress(nCode), title);
  nNextCode = nCode + 1;
  const int at = GetSize();
  Add(own);

  // Sub-folders first, depth first: their codes follow in pre-order.
  std::vector<CModuleItem> items;
  CFileFind find;
  BOOL more = find.FindFile(Join(strFolder, "*"));
  while (more) {
    more = find.FindNextFile();
    if (find.IsDots() || !find.IsDirectory()) continue;
    const int code = nNextCode;
    items.emplace_back(find.GetFileName(), FormatModuleAddress(code));
    BuildFolder(find.GetFilePath(), code, nNextCode);
  }
  find.Close();
  BOOL ok = TRUE;
  more = find.FindFile(Join(strFolder, "*." + Text(kIdsPageFileExt)));
  while (more) {
    more = find.FindNextFile();
    if (find.IsDots() || find.IsDirectory()) continue;
    const CString fileTitle = find.GetFileTitle(), path = find.GetFilePath();
    if (fileTitle.IsEmpty() || path.IsEmpty()) {
      ok = FALSE;
      continue;
    }
    items.emplace_back(fileTitle, path);
  }
  find.Close();
  m_lists[size_t(at)].m_items = std::move(items);
  return ok;
}

// ---- the program's groups

namespace {

struct Groups {
  CModuleMap main;
  CSalesMenuMap sales;
  CModuleMap favorite;
  CModuleMap news;
};

Groups& TheGroups() {
  static Groups g;
  return g;
}

}  // namespace

CModuleMap* GetModuleMapGroup(int nCode) {
  switch (CAppConfigMaps::GetMapGroup(nCode)) {
    case groupMain:
      return &TheGroups().main;
    case group1500:
      return &TheGroups().sales;
    case groupFavorite:
      return &TheGroups().favorite;
    case groupExternal:
      return &TheGroups().news;
    default:
      return nullptr;
  }
}

CSalesMenuMap* GetSalesMenuMap() { return &TheGroups().sales; }

void InstallModuleMaps(AppConfigServices& services) {
  services.loadModuleGroup = [](int nGroup, CXmlDoc& doc) -> BOOL {
    if (nGroup == groupMain) return TheGroups().main.LoadFromXml(doc);
    if (nGroup == group1500) return TheGroups().sales.LoadFromXml(doc);
    return FALSE;
  };
  services.loadFavoriteGroup = [](LPCSTR lpszFolder, LPCSTR lpszCaption) -> BOOL {
    CModuleMap& favorite = TheGroups().favorite;
    favorite.SetName(lpszCaption && *lpszCaption ? lpszCaption : (LPCSTR)Text(kIdsFavoriteTitle));
    return favorite.BuildFolderTree(lpszFolder, kFavoriteFirstCode);
  };
  services.loadExternalGroup = [](LPCSTR lpszFormat) -> BOOL {
    CModuleMap& news = TheGroups().news;
    // The format given is remembered as the group's name for later fetches.
    if (lpszFormat && *lpszFormat) news.SetName(lpszFormat);
    return news.BuildNewsList(news.GetName());
  };
}

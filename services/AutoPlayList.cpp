/*
 * Stores named play lists in an XML file and edits them in memory. CAutoPlayListSet owns the
 * lists; Load replaces its whole content from the file and Save writes the whole content back, so
 * changes made between the two exist only in memory. RenameAutoPlayUrl combines them: it loads a
 * set, replaces a URL in every list and saves only if something matched. Lists are addressed by
 * index, and the lookups by id or name return such an index or -1.
 */
#include "AutoPlayList.h"

#include <objbase.h>

#include <cstdlib>

#include "XmlDoc.h"
#include "XmlUtil.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

CString FilePath(LPCSTR lpszFolder) {
  CString folder = lpszFolder ? lpszFolder : "";
  // Adds a separator only when none is there. An empty or null folder gives the bare file name,
  // which is relative to the current directory.
  if (!folder.IsEmpty() && folder.Right(1) != "\\" && folder.Right(1) != "/") folder += "\\";
  return folder + "AutoPlayList.xml";
}

// The region's XML declaration; the edition's default when there is no application.
CString Declaration() {
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  const CString decl = app ? app->GetRegionCaption() : CString();
  // Only the built-in default gets a line end added; the application's text is used as it is.
  return decl.IsEmpty() ? CString(CXmlUtil::GetDeclaration()) + "\r\n" : decl;
}

CString AttrText(pugi::xml_node node, LPCSTR lpszName) {
  CString text;
  CXmlUtil::GetAttrText(node, lpszName, text);
  return text;
}

}  // namespace

// ---- one list

BOOL CAutoPlayList::GetItem(int nIndex, CAutoPlayItem* pItem) const {
  // The FALSE past the last item is what ends the item loop in Save.
  if (!pItem || nIndex < 0 || nIndex >= GetItemCount()) return FALSE;
  *pItem = m_items[static_cast<size_t>(nIndex)];
  return TRUE;
}

void CAutoPlayList::AddItem(LPCSTR lpszName, LPCSTR lpszUrl, int nTime) {
  CAutoPlayItem item;
  item.Name = lpszName ? lpszName : "";
  item.Url = lpszUrl ? lpszUrl : "";
  item.Time = nTime;
  m_items.push_back(item);
}

// Replaces whole URLs that match exactly, not parts of them, and returns how many items changed,
// so 0 tells the caller that no save is needed.
int CAutoPlayList::ReplaceUrl(LPCSTR lpszOld, LPCSTR lpszNew) {
  int n = 0;
  for (CAutoPlayItem& item : m_items)
    if (item.Url == lpszOld) {
      item.Url = lpszNew;
      ++n;
    }
  return n;
}

CString MakeAutoPlayListId() {
  GUID guid{};
  CString id;
  // Failure gives an empty id, which FindById refuses to look up.
  if (FAILED(::CoCreateGuid(&guid))) return id;
  id.Format("%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X", static_cast<unsigned long>(guid.Data1),
            unsigned(guid.Data2), unsigned(guid.Data3), guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
            guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return id;
}

// ---- the set

CAutoPlayListSet::CAutoPlayListSet() : m_positions(10) { m_positions.InitHashTable(17); }

void CAutoPlayListSet::Clear() {
  m_lists.clear();
  m_positions.RemoveAll();
}

BOOL CAutoPlayListSet::Load(LPCSTR lpszFolder) {
  // Cleared before the file is read, so a failed load leaves an empty set and not the previous
  // lists.
  Clear();
  const CString file = FilePath(lpszFolder);
  CXmlDoc doc;
  if (!doc.LoadFile(file)) {
    // A missing file is an ordinary case and is not logged. An unreadable one is moved aside, so a
    // later Save does not overwrite its content.
    if (doc.GetLoadError() == CXmlDoc::errNoFile) return FALSE;
    Log()(16).Write("CAutoPlayListSet - %s does not read; moved aside", (LPCSTR)file);
    CXmlUtil::RenameAside(file);
    return FALSE;
  }
  // A missing root element yields no children, so such a file loads as an empty set with TRUE. The
  // names of the child elements are not checked.
  for (pugi::xml_node node : doc.GetDocument().child("AutoPlayList").children()) {
    if (node.type() != pugi::node_element) continue;
    auto list = std::make_unique<CAutoPlayList>();
    list->Name = AttrText(node, "Name");
    list->ID = AttrText(node, "ID");
    for (pugi::xml_node item : node.children()) {
      if (item.type() != pugi::node_element) continue;
      // Text that does not start with a number gives a time of 0.
      list->AddItem(AttrText(item, "Name"), AttrText(item, "Url"), std::atoi(AttrText(item, "Time")));
    }
    m_lists.push_back(std::move(list));
  }
  return TRUE;
}

BOOL CAutoPlayListSet::Save(LPCSTR lpszFolder) const {
  CString text;
  text.Format("%s", (LPCSTR)Declaration());
  text += "<AutoPlayList>\n";
  for (const auto& list : m_lists) {
    CString line;
    // Names and ids are escaped because the attributes are in single quotes, and an apostrophe in
    // a value would end the attribute early.
    line.Format("\t<List Name = '%s' ID = '%s' >\n", (LPCSTR)CXmlUtil::Escape(list->Name),
                (LPCSTR)CXmlUtil::Escape(list->ID));
    text += line;
    CAutoPlayItem item;
    for (int i = 0; list->GetItem(i, &item); ++i) {
      line.Format("\t\t<Item Name = '%s' Url = '%s' Time = '%d' />\n", (LPCSTR)CXmlUtil::Escape(item.Name),
                  (LPCSTR)CXmlUtil::Escape(item.Url), item.Time);
      text += line;
    }
    text += "\t</List>\n";
  }
  text += "</AutoPlayList>\n";
  const CString file = FilePath(lpszFolder);
  // The complete text is built in memory first, and its length leaves out the terminator.
  if (!CXmlUtil::WriteFileAtomic(file, (LPCSTR)text, static_cast<DWORD>(text.GetLength()))) {
    Log()(16).Write("CAutoPlayListSet - %s not written", (LPCSTR)file);
    return FALSE;
  }
  return TRUE;
}

BOOL CAutoPlayListSet::GetAt(int nIndex, const CAutoPlayList** ppList) const {
  if (!ppList) return FALSE;
  *ppList = nIndex >= 0 && nIndex < GetCount() ? m_lists[static_cast<size_t>(nIndex)].get() : nullptr;
  return *ppList != nullptr;
}

CAutoPlayList* CAutoPlayListSet::GetAt(int nIndex) {
  // The set keeps ownership. The pointer survives adding further lists, but not replacing or
  // removing this one, nor Clear or Load.
  return nIndex >= 0 && nIndex < GetCount() ? m_lists[static_cast<size_t>(nIndex)].get() : nullptr;
}

// The list is taken by value, so it is destroyed when the index is out of range.
BOOL CAutoPlayListSet::SetAt(int nIndex, std::unique_ptr<CAutoPlayList> pList) {
  if (!pList || nIndex < 0 || nIndex >= GetCount()) return FALSE;
  m_lists[static_cast<size_t>(nIndex)] = std::move(pList);
  return TRUE;
}

void CAutoPlayListSet::Add(std::unique_ptr<CAutoPlayList> pList) {
  // Null lists are dropped here and refused by SetAt; the searches and Save rely on this and use
  // each entry without a test.
  if (pList) m_lists.push_back(std::move(pList));
}

BOOL CAutoPlayListSet::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  m_lists.erase(m_lists.begin() + nIndex);
  return TRUE;
}

int CAutoPlayListSet::FindById(LPCSTR lpszId) const {
  // Lists may lack an id, so an empty id must not match the first of them.
  if (!lpszId || !*lpszId) return -1;
  for (size_t i = 0; i < m_lists.size(); ++i)
    if (m_lists[i]->ID == lpszId) return static_cast<int>(i);
  return -1;
}

int CAutoPlayListSet::FindByName(LPCSTR lpszName) const {
  // Of several lists with the same name the first is found; a null name finds a list whose name is
  // empty.
  for (size_t i = 0; i < m_lists.size(); ++i)
    if (m_lists[i]->Name == (lpszName ? lpszName : "")) return static_cast<int>(i);
  return -1;
}

BOOL CAutoPlayListSet::GetNameAndId(int nIndex, CString& strName, CString& strId) const {
  const CAutoPlayList* list = nullptr;
  if (!GetAt(nIndex, &list)) return FALSE;
  strName = list->Name;
  strId = list->ID;
  return TRUE;
}

int CAutoPlayListSet::GetPosition(int nKey) const {
  int value = -1;
  return m_positions.Lookup(nKey, value) ? value : -1;
}

BOOL RenameAutoPlayUrl(LPCSTR lpszOld, LPCSTR lpszNew, LPCSTR lpszFolder) {
  // TRUE means that no write failed, not that something was renamed: empty arguments, a file that
  // does not load and a URL without a match all return it.
  if (!lpszOld || !*lpszOld || !lpszNew || !*lpszNew) return TRUE;
  CAutoPlayListSet set;
  if (!set.Load(lpszFolder)) return TRUE;
  int changed = 0;
  for (int i = 0; i < set.GetCount(); ++i) changed += set.GetAt(i)->ReplaceUrl(lpszOld, lpszNew);
  // The short circuit leaves the file untouched when nothing changed; only a failed save reaches
  // the message box.
  if (changed == 0 || set.Save(lpszFolder)) return TRUE;
  const CString path = FilePath(lpszFolder);
  ::MessageBoxA(NULL, "Can not write to " + path, "Can not write file!", MB_OK);
  return FALSE;
}

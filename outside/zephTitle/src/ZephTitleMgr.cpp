/*
 * Keeps the column sets in memory and in two XML files, and answers lookups in the field
 * dictionary. Load builds the list from the shared system sets, their stored changes and the
 * user's file, in that order. Both save methods write a file and then call Load, so memory always
 * follows what was written. Init must set the folder first, since Update and the saves return
 * FALSE without it. Each reload replaces the set objects, so pointers from GetTitle are valid only
 * until the next one.
 */
#include "ZephTitleMgr.h"

#include <afxstate.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "ZephLog.h"
#include "ZephTitleFields.h"
#include "zwin/Dbcs.h"
#include "zwin/Path.h"

namespace {

constexpr const char* kUserFile = "TitleList.xml";
constexpr const char* kSysFile = "SysTitleList.xml";

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The system sets as built by zephInitSysTitleMap; empty after a reset.
std::mutex g_sysLock;
// Initialised from a function-local static in another file, so the order in which the files'
// globals are set up does not matter.
std::vector<ztitle::SysTitleDef> g_sys = ztitle::SysTitles();

// Returns a copy so that Load can walk the sets without holding the lock while it reads files.
std::vector<ztitle::SysTitleDef> SysTitles() {
  std::lock_guard<std::mutex> g(g_sysLock);
  return g_sys;
}

bool ReadList(const std::string& path, pugi::xml_document& doc) {
  // Opened first only to see whether the file is there. A missing file is normal, as before the
  // first save, and is not logged; a file that does not parse is.
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  fclose(f);
  // Texts are CP950 bytes; keep them as they are.
  const pugi::xml_parse_result r = doc.load_file(path.c_str(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) {
    Log()(16).Write("zephTitle: %s: %s at byte %d; the file is ignored", path.c_str(), r.description(),
                    static_cast<int>(r.offset));
    return false;
  }
  return true;
}

// Writes exactly the sets it is given, so callers must pass everything the file is to hold.
bool WriteList(const std::string& path, const std::vector<const CZephTitle*>& titles) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  // Only a label for the text's encoding: the save call below is told UTF-8 so that pugixml writes
  // the bytes without converting them, matching ReadList.
  decl.append_attribute("encoding") = "Big5";
  pugi::xml_node root = doc.append_child("TitleList");
  for (const CZephTitle* t : titles) {
    pugi::xml_node n = root.append_child("Title");
    n.append_attribute("ID") = static_cast<LPCSTR>(t->GetID());
    n.append_attribute("Name") = static_cast<LPCSTR>(t->GetName());
    n.append_attribute("CycleTime") = t->GetCycleTime();
    n.append_attribute("Value") = static_cast<LPCSTR>(t->GetValue());
  }
  // Written beside, then renamed, so a cut write never loses the old sets.
  const std::string tmp = path + ".tmp";
  if (!doc.save_file(tmp.c_str(), "  ", pugi::format_default, pugi::encoding_utf8) ||
      rename(tmp.c_str(), path.c_str()) != 0) {
    // Clears away the temporary file after a failed save or rename; the file at path has not been
    // replaced then.
    remove(tmp.c_str());
    Log()(8).Write("zephTitle: %s cannot be written", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Managers already loaded keep their sets; the change reaches them at their next Load. Until the
// map is built again, a Load yields user sets only.
void zephResetSysTitleMap() {
  std::lock_guard<std::mutex> g(g_sysLock);
  g_sys.clear();
}

void zephInitSysTitleMap() {
  std::lock_guard<std::mutex> g(g_sysLock);
  g_sys = ztitle::SysTitles();
}

BOOL CZephTitleMgr::Init(LPCSTR lpszUserDataFolder) {
  if (!lpszUserDataFolder || !*lpszUserDataFolder) return FALSE;
  // A leading "/" marks a POSIX path, which is taken as it is; anything else is converted.
  // Trailing slashes are then removed because Load adds its own, but a lone "/" is kept.
  m_folder = lpszUserDataFolder[0] == '/' ? std::string(lpszUserDataFolder) : zwin::ToPosixPath(lpszUserDataFolder);
  while (m_folder.size() > 1 && m_folder.back() == '/') m_folder.pop_back();
  return Load() ? TRUE : FALSE;
}

BOOL CZephTitleMgr::Update() { return !m_folder.empty() && Load() ? TRUE : FALSE; }

// Builds the new list aside and swaps it in at the end. Missing or unreadable files are not a
// failure: the built-in system sets still load, and the result is true.
bool CZephTitleMgr::Load() {
  std::vector<std::unique_ptr<CZephTitle>> titles;
  pugi::xml_document sysDoc;
  const bool haveSys = ReadList(m_folder + "/" + kSysFile, sysDoc);
  for (const ztitle::SysTitleDef& d : SysTitles()) {
    std::string name = d.name, value = d.value;
    int cycle = d.cycle;
    if (haveSys) {
      // A changed system set keeps its id and overrides the rest.
      pugi::xml_node n = sysDoc.child("TitleList").find_child_by_attribute("Title", "ID", d.id);
      // A temporary set parses the stored value to see whether it has a column. If not, the
      // built-in name, value and cycle are all kept, rather than mixing the two sources.
      if (n && CZephTitle("", "", 0, n.attribute("Value").value(), TRUE).GetCount() > 0) {
        name = n.attribute("Name").value();
        value = n.attribute("Value").value();
        // A missing CycleTime attribute leaves the built-in cycle.
        cycle = n.attribute("CycleTime").as_int(cycle);
      }
    }
    titles.push_back(std::make_unique<CZephTitle>(d.id, name.c_str(), cycle, value.c_str(), TRUE));
  }
  pugi::xml_document doc;
  if (ReadList(m_folder + "/" + kUserFile, doc)) {
    for (pugi::xml_node n : doc.child("TitleList").children("Title")) {
      auto t = std::make_unique<CZephTitle>(n.attribute("ID").value(), n.attribute("Name").value(),
                                            n.attribute("CycleTime").as_int(10), n.attribute("Value").value(), FALSE);
      bool taken = false;
      // Compares with the system sets and the user sets read so far, so the first set with an id
      // wins and a user set cannot replace a system one.
      for (const auto& x : titles) taken = taken || x->GetID() == t->GetID();
      if (t->GetID().IsEmpty() || t->GetCount() == 0 || taken) {
        Log()(16).Write("zephTitle: set \"%s\" of %s skipped (no id, no columns or a repeated id)",
                        n.attribute("ID").value(), kUserFile);
        continue;
      }
      titles.push_back(std::move(t));
    }
  }
  // Destroys the previous set objects, so pointers handed out by GetTitle before this line dangle.
  m_titles = std::move(titles);
  return true;
}

CZephTitle* CZephTitleMgr::GetTitle(int nIndex) {
  return nIndex >= 0 && nIndex < GetCount() ? m_titles[static_cast<size_t>(nIndex)].get() : nullptr;
}

CZephTitle* CZephTitleMgr::GetTitle(LPCSTR lpszID) {
  if (!lpszID || !*lpszID) return nullptr;
  for (const auto& t : m_titles)
    if (t->GetID() == lpszID) return t.get();
  return nullptr;
}

BOOL CZephTitleMgr::GetTitle(int nIndex, CZephTitle** ppCopy) const {
  // On FALSE *ppCopy is left untouched, so the caller must not delete it unless it was set to null
  // beforehand.
  if (!ppCopy || nIndex < 0 || nIndex >= GetCount()) return FALSE;
  *ppCopy = new CZephTitle(*m_titles[static_cast<size_t>(nIndex)]);
  return TRUE;
}

void CZephTitleMgr::GetTitleList(CZephTitleArray& titles) const {
  titles.RemoveAll();
  for (const auto& t : m_titles) titles.Add(*t);
}

CZephTitle* CZephTitleMgr::GetDefault() const {
  return m_titles.empty() ? nullptr : new CZephTitle(*m_titles.front());
}

// Changes memory only. The next reload, including the one inside either save method, drops the set
// unless it was in the array given to SaveTitleList.
BOOL CZephTitleMgr::AddNewTitle(LPCSTR lpszID, LPCSTR lpszName, int nCycleTime, LPCSTR lpszValue) {
  if (!lpszID || !*lpszID || GetTitle(lpszID)) return FALSE;
  auto t = std::make_unique<CZephTitle>(lpszID, lpszName, nCycleTime, lpszValue, FALSE);
  if (t->GetCount() == 0) return FALSE;
  m_titles.push_back(std::move(t));
  return TRUE;
}

BOOL CZephTitleMgr::SaveTitleList(const CZephTitleArray& titles) {
  if (m_folder.empty()) return FALSE;
  std::vector<const CZephTitle*> user;
  // The pointers refer to the caller's array, which the reload below does not touch.
  for (INT_PTR i = 0; i < titles.GetSize(); ++i)
    if (!titles[i].IsSystemTitle()) user.push_back(&titles[i]);
  // A failed write returns before Load, so the sets in memory stay as they were.
  if (!WriteList(m_folder + "/" + kUserFile, user)) return FALSE;
  return Load() ? TRUE : FALSE;
}

BOOL CZephTitleMgr::SaveSysTitleList(const CZephTitle& title) {
  if (m_folder.empty() || !title.IsSystemTitle()) return FALSE;
  std::vector<const CZephTitle*> sys;
  // All system sets are written, with title in place of the one that has its id. If no system set
  // has that id, title itself is not stored.
  for (const auto& t : m_titles)
    if (t->IsSystemTitle()) sys.push_back(t->GetID() == title.GetID() ? &title : t.get());
  if (!WriteList(m_folder + "/" + kSysFile, sys)) return FALSE;
  return Load() ? TRUE : FALSE;
}

int CZephTitleMgr::GetFieldCount() const { return static_cast<int>(ztitle::Fields().size()); }

int CZephTitleMgr::GetFieldID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetFieldCount() ? ztitle::Fields()[static_cast<size_t>(nIndex)].field : -1;
}

int CZephTitleMgr::GetFieldName(int nField, LPSTR lpszBuf, int nSize) const {
  if (!lpszBuf || nSize <= 0) return 0;
  lpszBuf[0] = 0;
  for (const ztitle::FieldDef& f : ztitle::Fields()) {
    // Field numbers are not positions in the table, so it is searched from the start.
    if (f.field != nField) continue;
    // The region library's name first, so that an edition can caption its own way.
    const unsigned id = nField < ztitle::kFieldNameSpan ? static_cast<unsigned>(ztitle::kFieldNameBase + nField) : 0;
    const CString text = ztitle::RegionText(id, f.name);
    const char* name = text;
    const size_t len = strlen(name);
    size_t n = 0;
    while (n < len) {
      // Steps over whole characters, so a cut never leaves half of a double-byte one. With nSize 4
      // and two such characters, the first brings n to 2; the second would bring it to 4 and leave
      // no room for the terminator, so 2 bytes are copied.
      const size_t step = zwin::IsLeadByte(static_cast<unsigned char>(name[n])) && n + 1 < len ? 2 : 1;
      if (n + step >= static_cast<size_t>(nSize)) break;
      n += step;
    }
    memcpy(lpszBuf, name, n);
    lpszBuf[n] = 0;
    return static_cast<int>(n);
  }
  return 0;
}

CString CZephTitleMgr::GetFieldName(int nField) const {
  char buf[260];
  // The buffer version ends the text with a zero even for an unknown field, so the result is then
  // an empty string. Names are limited to 259 bytes.
  GetFieldName(nField, buf, sizeof buf);
  return CString(buf);
}

void CZephTitleMgr::GetFieldGroupNames(CStringArray& ids, CStringArray& names) const {
  ids.RemoveAll();
  names.RemoveAll();
  for (const ztitle::GroupDef& g : ztitle::Groups()) {
    // Both arrays grow together, so an index into names also finds the id; the set editor depends
    // on this.
    ids.Add(CString(g.id));
    names.Add(ztitle::RegionText(g.text, g.name));
  }
}

BOOL CZephTitleMgr::GetFieldGroupContent(LPCSTR lpszGroupID, CUIntArray& fields) const {
  fields.RemoveAll();
  if (!lpszGroupID) return FALSE;
  bool known = false;
  // The id is checked against the groups first, so FALSE means an unknown group and not one
  // without fields. The output array has been emptied in either case.
  for (const ztitle::GroupDef& g : ztitle::Groups()) known = known || strcmp(g.id, lpszGroupID) == 0;
  if (!known) return FALSE;
  for (const ztitle::FieldDef& f : ztitle::Fields())
    if (strcmp(f.group, lpszGroupID) == 0) fields.Add(static_cast<UINT>(f.field));
  return TRUE;
}

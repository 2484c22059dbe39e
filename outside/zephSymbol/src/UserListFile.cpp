// The user's symbol lists on disk: UserList.xml of the user data folder,
//   <UserList><List ID="U1" Name="..." IDs="2330.TW,2317.TW"/></UserList>
// (CP950 texts). Written beside and renamed over, so a cut write leaves the
// old lists; a file that cannot be read is put aside, never overwritten.
#include <fcntl.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>

#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "zwin/Path.h"

namespace {

constexpr const char* kFile = "UserList.xml";
constexpr size_t kMaxSymbols = 2000;  // per list, as the grids can show them

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Blanks around an id are trimmed, empty entries dropped, and ids beyond kMaxSymbols ignored.
std::vector<std::string> SplitIds(const std::string& t) {
  std::vector<std::string> r;
  std::stringstream in(t);
  std::string id;
  while (std::getline(in, id, ',')) {
    while (!id.empty() && id.front() == ' ') id.erase(0, 1);
    while (!id.empty() && id.back() == ' ') id.pop_back();
    if (!id.empty() && r.size() < kMaxSymbols) r.push_back(id);
  }
  return r;
}

// The temporary file lies in the same folder as the target, so rename can replace the old file in
// one step.
bool WriteAtomic(const std::string& path, const std::string& data) {
  const std::string tmp = path + ".tmp";
  const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < data.size()) {
    // write may take fewer bytes than asked for, so done tracks the progress; an early break
    // leaves it short, which the check below turns into a failure.
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // fsync comes before rename, so the final name is not given to data that has yet to reach the
  // disk.
  const bool ok = done == data.size() && fsync(fd) == 0;
  close(fd);
  if (!ok || rename(tmp.c_str(), path.c_str()) != 0) {
    unlink(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace

// The order matters: Init() builds the system lists first, because ReadUserLists uses them to
// refuse user lists with the same id. The folder is stored only once that succeeded, and a bare
// "/" survives the trimming of trailing slashes.
BOOL CZephSymbolListMgr::Init(LPCSTR lpszUserDataFolder) {
  if (!lpszUserDataFolder || !*lpszUserDataFolder) return FALSE;
  std::string folder =
      lpszUserDataFolder[0] == '/' ? std::string(lpszUserDataFolder) : zwin::ToPosixPath(lpszUserDataFolder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!Init()) return FALSE;
  m_userFolder = folder;
  return ReadUserLists() ? TRUE : FALSE;
}

// Reads the file again and replaces the user lists in memory, so edits not yet saved are lost.
BOOL CZephSymbolListMgr::UpdateZephSymbolList() {
  if (m_userFolder.empty()) return FALSE;
  return ReadUserLists() ? TRUE : FALSE;
}

// A missing file is no error: the user simply has no lists, and the result is true. An unreadable
// one returns false before m_lists is touched.
bool CZephSymbolListMgr::ReadUserLists() {
  const std::string path = m_userFolder + "/" + kFile;
  std::vector<List> user;
  FILE* f = fopen(path.c_str(), "rb");
  if (f) {
    fclose(f);
    pugi::xml_document doc;
    // Naming the encoding as UTF-8 makes pugixml hand the bytes over unconverted, so the CP950
    // texts arrive as they were written, whatever the declaration says.
    const pugi::xml_parse_result r = doc.load_file(path.c_str(), pugi::parse_default, pugi::encoding_utf8);
    if (!r || !doc.child("UserList")) {
      // Kept aside so that the next save does not lose what the user had.
      const std::string aside = path + ".corrupt-" + std::to_string(static_cast<long long>(time(nullptr)));
      Log()(8).Write("zephSymbol: %s cannot be read (%s at byte %d); moved to %s", path.c_str(),
                     r ? "no UserList element" : r.description(), static_cast<int>(r.offset), aside.c_str());
      rename(path.c_str(), aside.c_str());
      return false;
    }
    for (pugi::xml_node n : doc.child("UserList").children("List")) {
      List l{n.attribute("ID").value(), n.attribute("Name").value(), 1, SplitIds(n.attribute("IDs").value())};
      // szID also has to hold the terminating null, so an id as long as the field is already too
      // long. Repeats are found without regard to case: after "U1", a list "u1" is skipped.
      bool taken = l.id.empty() || l.id.size() >= sizeof(ZephSymbolListInfo::szID) || IsSystemList(l.id.c_str());
      for (const List& x : user) taken = taken || strcasecmp(x.id.c_str(), l.id.c_str()) == 0;
      if (taken) {
        Log()(16).Write("zephSymbol: list \"%s\" of %s skipped (no id, too long or repeated)", l.id.c_str(), kFile);
        continue;
      }
      user.push_back(std::move(l));
    }
  }
  std::vector<List> lists;
  // Lists of other kinds keep their order and come first, the user's follow. Kind is tested before
  // the move, and the moved-from entries vanish when m_lists is replaced.
  for (List& l : m_lists)
    if (l.kind != 1) lists.push_back(std::move(l));
  for (List& l : user) lists.push_back(std::move(l));
  m_lists = std::move(lists);
  return true;
}

// Only kind 1 goes to disk; the system lists are built from the scenario by Init(). An empty user
// folder means that Init with a folder has not succeeded.
BOOL CZephSymbolListMgr::SaveSymbolList() {
  if (m_userFolder.empty()) {
    Log()(16).Write("zephSymbol: no user data folder; the lists are not saved");
    return FALSE;
  }
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  // Describes the bytes really written, CP950 text, although the save below passes them through as
  // UTF-8.
  decl.append_attribute("encoding") = "Big5";
  pugi::xml_node root = doc.append_child("UserList");
  for (const List& l : m_lists) {
    if (l.kind != 1) continue;
    std::string ids;
    for (const std::string& s : l.symbols) ids += (ids.empty() ? "" : ",") + s;
    pugi::xml_node n = root.append_child("List");
    n.append_attribute("ID") = l.id.c_str();
    n.append_attribute("Name") = l.name.c_str();
    n.append_attribute("IDs") = ids.c_str();
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);  // bytes as they are: CP950
  const std::string path = m_userFolder + "/" + kFile;
  if (!WriteAtomic(path, out.str())) {
    Log()(8).Write("zephSymbol: %s cannot be written; the old lists stay", path.c_str());
    return FALSE;
  }
  return TRUE;
}

// Returns the lowest free number: with U1 and U3 present it gives "U2". Nothing is reserved, so a
// second call returns the same id until a list with it is added.
CString CZephSymbolListMgr::NewUserListID() const {
  for (int n = 1;; ++n) {
    const std::string id = "U" + std::to_string(n);
    if (!FindList(id.c_str())) return CString(id.c_str());
  }
}

// The values windows keep per symbol, and the symbol's file that holds them.
//
// File: one per symbol, named after its id (bytes other than letters,
// digits, '.', '-' and '_' written as %XX, so an id never leaves the
// folder). Lines:
//   ZEPHSTOCKDATA 1
//   I <name> <value>
//   S <name> <count> =<text> ...
//   A <name> <count> <value> ...
//   END <number of value lines>
// Names and texts are written with %XX for spaces, '%', '=' and control
// bytes. A file that does not read back whole is set aside as
// <file>.corrupt-<time> and the symbol starts empty, so a damaged file is
// never overwritten.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "zephStock.h"

namespace {

// The three maps are separate name spaces, so one name can hold an int, a text array and an int
// array at the same time. Names keep their case, unlike the symbol ids that lead here.
struct SymbolValues {
  std::map<std::string, int> ints;
  std::map<std::string, std::vector<std::string>> strings;
  std::map<std::string, std::vector<int>> intArrays;
  bool keepFile = false;  // a damaged file that could not be set aside: never overwrite it
};

// One lock covers the folder and the entries together, because an entry belongs to the folder it
// was read from. Changes stay in memory here until WriteValues is called for that entry.
struct Store {
  std::mutex lock;
  std::string folder;  // empty: the default
  std::map<std::string, SymbolValues> symbols;  // by upper-case id, once read
};

// Created on the first call and never deleted, so the store is still usable while other static
// objects are destroyed at exit.
Store& TheStore() {
  static auto* s = new Store;
  return *s;
}

std::string Upper(const char* s) {
  std::string r = s ? s : "";
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// The text "a b=1%" becomes "a%20b%3D1%25". No white space is left in it, which lets Parse split a
// line into tokens with >>. As a file name, "A/B" becomes "A%2FB".
std::string Escape(const std::string& s, bool fileName) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The bytes are taken as unsigned so that c >> 4 stays within 0 to 15. A negative char would
  // index outside the hex table.
  for (unsigned char c : s) {
    bool plain = fileName ? (std::isalnum(c) || c == '.' || c == '-' || c == '_')
                          : (c > 0x20 && c != '%' && c != '=' && c != 0x7F);
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool Unescape(const std::string& s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Two hex digits must follow the '%'. For "%41" at i = 0, i + 2 is 2 and below the size 3, so
    // it gives 'A'; "%4" fails, and Parse then rejects the whole file.
    if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
      return false;
    out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
    i += 2;
  }
  return true;
}

bool ToInt(const std::string& s, int& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  long long n = std::strtoll(s.c_str(), &end, 10);
  // On overflow strtoll returns the nearest long long limit, which is still outside the int range,
  // so a number with too many digits is refused and not wrapped. The *end test refuses trailing
  // characters, as in "12x".
  if (*end || n < INT32_MIN || n > INT32_MAX) return false;
  v = static_cast<int>(n);
  return true;
}

// The default sits beside the program: for C:\App\prog.exe it is C:\App\User\Data\Stock. A path
// without a backslash falls back to the current directory as its base.
std::string FolderOf(const Store& st) {
  if (!st.folder.empty()) return st.folder;
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(NULL, path, MAX_PATH);
  std::string dir = path;
  size_t slash = dir.rfind('\\');
  dir = slash == std::string::npos ? std::string(".") : dir.substr(0, slash);
  return dir + "\\User\\Data\\Stock";
}

// The id must already be upper-case, or one symbol would get several names. The type entry
// "~TYPE3" ends up in "%7ETYPE3.dat".
std::string FileOf(const Store& st, const std::string& id) { return FolderOf(st) + "\\" + Escape(id, true) + ".dat"; }

// A false result has two meanings that the caller must tell apart: with missing set there is
// simply no file yet, otherwise the file exists but could not be opened or read.
bool ReadAll(const std::string& path, std::string& bytes, bool& missing) {
  missing = false;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD e = GetLastError();
    missing = e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
    return false;
  }
  bytes.clear();
  char buf[4096];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(h, buf, sizeof buf, &got, NULL) != FALSE) && got) bytes.append(buf, got);
  CloseHandle(h);
  return ok;
}

// Adds to v, so v must come in empty. On false it may hold the lines read before the bad one, and
// the caller has to discard them.
bool Parse(const std::string& bytes, SymbolValues& v) {
  std::istringstream in(bytes);
  std::string line;
  if (!std::getline(in, line) || line != "ZEPHSTOCKDATA 1") return false;
  int lines = 0;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string tag, rawName, name;
    ls >> tag;
    if (tag == "END") {
      std::string n, rest;
      int count = 0;
      ls >> n;
      return ToInt(n, count) && count == lines && !(ls >> rest) && !std::getline(in, line);
    }
    ls >> rawName;
    if (!Unescape(rawName, name) || name.empty()) return false;
    std::string tok;
    if (tag == "I") {
      int value = 0;
      if (!(ls >> tok) || !ToInt(tok, value)) return false;
      v.ints[name] = value;
    } else if (tag == "S" || tag == "A") {
      int count = 0;
      if (!(ls >> tok) || !ToInt(tok, count) || count < 0) return false;
      for (int i = 0; i < count; ++i) {
        if (!(ls >> tok)) return false;
        if (tag == "S") {
          std::string text;
          // The '=' marks a text token, so an empty text is written as a lone "=" and survives the
          // split at white space.
          if (tok[0] != '=' || !Unescape(tok.substr(1), text)) return false;
          v.strings[name].push_back(text);
        } else {
          int value = 0;
          if (!ToInt(tok, value)) return false;
          v.intArrays[name].push_back(value);
        }
      }
      if (count == 0 && tag == "S") v.strings[name];  // an empty array is still stored
      if (count == 0 && tag == "A") v.intArrays[name];
    } else {
      return false;
    }
    // A leftover token means the line does not match its own count: "A x 2 5 6 7" fails here after
    // 5 and 6 are read.
    if (ls >> tok) return false;
    ++lines;
  }
  return false;  // no END line: cut short
}

// Must stay in step with Parse, which accepts exactly this header, these tags and a final count of
// value lines. The maps iterate in sorted order, so equal values give equal bytes.
std::string Format(const SymbolValues& v) {
  std::string out = "ZEPHSTOCKDATA 1\n";
  int lines = 0;
  for (const auto& [name, value] : v.ints) {
    out += "I " + Escape(name, false) + " " + std::to_string(value) + "\n";
    ++lines;
  }
  for (const auto& [name, texts] : v.strings) {
    out += "S " + Escape(name, false) + " " + std::to_string(texts.size());
    for (const std::string& t : texts) out += " =" + Escape(t, false);
    out += "\n";
    ++lines;
  }
  for (const auto& [name, values] : v.intArrays) {
    out += "A " + Escape(name, false) + " " + std::to_string(values.size());
    for (int n : values) out += " " + std::to_string(n);
    out += "\n";
    ++lines;
  }
  out += "END " + std::to_string(lines) + "\n";
  return out;
}

// The symbol's values, read from its file on first use. Under the lock.
SymbolValues& ValuesOf(Store& st, const std::string& id) {
  auto it = st.symbols.find(id);
  if (it != st.symbols.end()) return it->second;
  // The entry is made before the file is read, so a symbol without a file is remembered as empty
  // and not looked up on disk again until the store is cleared. Map references stay valid when
  // other symbols are added.
  SymbolValues& v = st.symbols[id];
  std::string path = FileOf(st, id), bytes;
  bool missing = false;
  if (ReadAll(path, bytes, missing)) {
    if (!Parse(bytes, v)) {
      // Drops what Parse stored before it met the damage.
      v = SymbolValues{};
      const std::string stem = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
      std::string aside = stem;
      BOOL moved = FALSE;
      // The move has no replace flag, so it fails if the name is taken, for example by a second
      // damaged file in the same second. It then tries "-1", "-2" and so on, up to 100 attempts;
      // on success aside is the name used.
      for (int n = 1; n <= 100 && !(moved = MoveFileExA(path.c_str(), aside.c_str(), 0)); n++)
        aside = stem + "-" + std::to_string(n);
      v.keepFile = !moved;
      std::fprintf(stderr, "zephStock: %s does not read back; %s\n", path.c_str(),
                   moved ? ("set aside as " + aside).c_str() : "left as it is and not written");
    }
  } else if (!missing) {
    std::fprintf(stderr, "zephStock: cannot read %s (error %lu)\n", path.c_str(),
                 static_cast<unsigned long>(GetLastError()));
  }
  return v;
}

// Creates each level in turn, as CreateDirectory makes only the last one. "C:\A\B" skips "C:",
// then makes "C:\A" and "C:\A\B"; levels that already exist are accepted.
bool MakeFolder(const std::string& folder) {
  std::string part;
  for (size_t i = 0; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '\\') {
      if (!part.empty() && part.back() != ':' && !CreateDirectoryA(part.c_str(), NULL) &&
          GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    }
    if (i < folder.size()) part += folder[i];
  }
  return true;
}

}  // namespace

// Declares st, guard and v in the calling method, so the lock is held until that method returns
// and v must not be used beyond it. It can also return FALSE from the method itself, on an invalid
// key or a null or empty name.
#define STOCK_VALUES(name)                         \
  if (!IsAttrValid() || !(name) || !*(name)) return FALSE; \
  Store& st = TheStore();                          \
  std::lock_guard<std::mutex> guard(st.lock);      \
  SymbolValues& v = ValuesOf(st, Upper(GetIDText()))

BOOL CStockKey::fnStockDataSetInt(LPCSTR name, int value) {
  STOCK_VALUES(name);
  v.ints[name] = value;
  return TRUE;
}

// FALSE means the name is not set, and *value is then left untouched. A null value pointer turns
// the call into a test for presence.
BOOL CStockKey::fnStockDataGetInt(LPCSTR name, int* value) {
  STOCK_VALUES(name);
  auto it = v.ints.find(name);
  if (it == v.ints.end()) return FALSE;
  if (value) *value = it->second;
  return TRUE;
}

BOOL CStockKey::fnStockDataRemoveInt(LPCSTR name) {
  STOCK_VALUES(name);
  return v.ints.erase(name) ? TRUE : FALSE;
}

// The first call for a name creates its array, later ones append. A null text is stored as an
// empty one, so it still takes up a position.
BOOL CStockKey::fnStockDataArrayAddString(LPCSTR name, LPCSTR text) {
  STOCK_VALUES(name);
  v.strings[name].push_back(text ? text : "");
  return TRUE;
}

BOOL CStockKey::fnStockDataGetStringArray(LPCSTR name, CStringArray& out) {
  // Emptied before the checks that can return, so a failed call never leaves old content in out.
  out.RemoveAll();
  STOCK_VALUES(name);
  auto it = v.strings.find(name);
  if (it == v.strings.end()) return FALSE;
  for (const std::string& t : it->second) out.Add(t.c_str());
  return TRUE;
}

BOOL CStockKey::fnStockDataRemoveStringArray(LPCSTR name) {
  STOCK_VALUES(name);
  return v.strings.erase(name) ? TRUE : FALSE;
}

BOOL CStockKey::fnStockDataArrayAddInt(LPCSTR name, int value) {
  STOCK_VALUES(name);
  v.intArrays[name].push_back(value);
  return TRUE;
}

BOOL CStockKey::fnStockDataGetIntArray(LPCSTR name, CDWordArray& out) {
  out.RemoveAll();
  STOCK_VALUES(name);
  auto it = v.intArrays.find(name);
  if (it == v.intArrays.end()) return FALSE;
  // Negative values wrap in the DWORD array: -1 is handed out as 4294967295, and casting the
  // element back to int restores it.
  for (int n : it->second) out.Add(static_cast<DWORD>(n));
  return TRUE;
}

BOOL CStockKey::fnStockDataRemoveIntArray(LPCSTR name) {
  STOCK_VALUES(name);
  return v.intArrays.erase(name) ? TRUE : FALSE;
}

namespace {

// Writes one store entry's file whole (atomically); the store is locked.
BOOL WriteValues(Store& st, const std::string& id) {
  // Reads the existing file first if the entry was not loaded yet. That way a write without
  // earlier access keeps the stored values, and a damaged file is noticed before it could be
  // replaced.
  const SymbolValues& values = ValuesOf(st, id);
  if (values.keepFile) return FALSE;  // logged when it was read
  const std::string bytes = Format(values);
  const std::string folder = FolderOf(st), path = FileOf(st, id), temp = path + ".tmp";
  if (!MakeFolder(folder)) {
    std::fprintf(stderr, "zephStock: cannot make %s (error %lu)\n", folder.c_str(),
                 static_cast<unsigned long>(GetLastError()));
    return FALSE;
  }
  HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "zephStock: cannot write %s (error %lu)\n", temp.c_str(),
                 static_cast<unsigned long>(GetLastError()));
    return FALSE;
  }
  DWORD wrote = 0;
  // The data is flushed before the rename, so the real name never refers to contents that were
  // only partly written. Until the move, the previous file stays as it was.
  bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, NULL) && wrote == bytes.size() &&
            FlushFileBuffers(h);
  CloseHandle(h);
  if (ok) ok = MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  if (!ok) {
    std::fprintf(stderr, "zephStock: cannot write %s (error %lu)\n", path.c_str(),
                 static_cast<unsigned long>(GetLastError()));
    DeleteFileA(temp.c_str());
    return FALSE;
  }
  return TRUE;
}

// The symbol type's entry: "~" never stands in a symbol id, so its file is no symbol's.
std::string TypeEntryOf(int nType) { return "~TYPE" + std::to_string(nType); }

}  // namespace

BOOL CStockKey::fnUpdateStockFile() {
  if (!IsAttrValid()) return FALSE;
  Store& st = TheStore();
  std::lock_guard<std::mutex> guard(st.lock);
  // Uses the same upper-case id as STOCK_VALUES; another spelling would save a different entry.
  return WriteValues(st, Upper(GetIDText()));
}

BOOL CStockKey::fnSymbolTypeSetInt(LPCSTR name, int value) {
  if (!IsAttrValid() || !name || !*name) return FALSE;
  Store& st = TheStore();
  std::lock_guard<std::mutex> guard(st.lock);
  // The entry is chosen by type and not by id, so all keys with the same symbol type share these
  // values. They reach the disk through fnUpdateSymbolFile, not fnUpdateStockFile.
  ValuesOf(st, TypeEntryOf(GetSymbolType())).ints[name] = value;
  return TRUE;
}

BOOL CStockKey::fnSymbolTypeGetInt(LPCSTR name, int* value) {
  if (!IsAttrValid() || !name || !*name) return FALSE;
  Store& st = TheStore();
  std::lock_guard<std::mutex> guard(st.lock);
  const SymbolValues& v = ValuesOf(st, TypeEntryOf(GetSymbolType()));
  auto it = v.ints.find(name);
  if (it == v.ints.end()) return FALSE;
  if (value) *value = it->second;
  return TRUE;
}

BOOL CStockKey::fnUpdateSymbolFile() {
  if (!IsAttrValid()) return FALSE;
  Store& st = TheStore();
  std::lock_guard<std::mutex> guard(st.lock);
  return WriteValues(st, TypeEntryOf(GetSymbolType()));
}

void CStockKey::fnSetStockFileFolder(LPCSTR folder) {
  Store& st = TheStore();
  std::lock_guard<std::mutex> guard(st.lock);
  // Trailing separators are cut so that "D:\Data\" and "D:\Data" compare equal below and do not
  // clear the store needlessly. Null or empty selects the default folder.
  std::string f = folder ? folder : "";
  while (!f.empty() && (f.back() == '\\' || f.back() == '/')) f.pop_back();
  if (f != st.folder) st.symbols.clear();  // values belong to their folder's files
  st.folder = f;
}

CString CStockKey::fnGetStockFileFolder() {
  Store& st = TheStore();
  std::lock_guard<std::mutex> guard(st.lock);
  return FolderOf(st).c_str();
}

// Forgets changes that were not written; the next access reads the files again.
void CStockKey::fnResetStockData() {
  Store& st = TheStore();
  std::lock_guard<std::mutex> guard(st.lock);
  st.symbols.clear();
}

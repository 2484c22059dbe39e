// The registry API over the hive store. A handle remembers its hive, the path
// of its key and the access it was opened with; every call finds the key anew,
// so a key deleted by another handle or process answers ERROR_KEY_DELETED.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "RegistryStore.h"
#include "processenv.h"
#include "winerror.h"
#include "winreg.h"
#include "zwin/Dbcs.h"
#include "zwin/FileTime.h"
#include "zwin/Folders.h"

using zwin::reg::Hive;
using zwin::reg::Key;
using zwin::reg::Value;

namespace {

using Path = std::vector<std::string>;

// Full rights, given to predefined roots and to requests for GENERIC_ALL or MAXIMUM_ALLOWED.
// MapAccess also uses it as a mask for the bits a handle may keep.
constexpr REGSAM kAllAccess = KEY_ALL_ACCESS | KEY_CREATE_LINK;

// Holds a path and not a Key pointer, because a refresh may replace the whole tree and leave such
// a pointer dangling.
struct OpenKey {
  std::shared_ptr<Hive> hive;  // null: an empty, read-only root
  Path path;
  REGSAM access = 0;
};

// Guards the handle table and g_nextHandle. NewHandle takes it while OpenOrCreate holds a hive's
// mutex, so code that holds this one must not go on to lock a hive.
std::mutex g_handlesMutex;
std::unordered_map<uintptr_t, std::shared_ptr<OpenKey>>& Handles() {
  // Allocated once and never freed, so the table can still be used while other statics are being
  // destroyed.
  static auto* handles = new std::unordered_map<uintptr_t, std::shared_ptr<OpenKey>>;
  return *handles;
}
// Values apart from the kernel handle table's, never reused within a run so a
// stale handle fails instead of reaching another key.
uintptr_t g_nextHandle = 0x52000000;

std::mutex g_hivesMutex;

// Gives one Hive per file path, so all handles into a file share one tree and one mutex. The map
// keeps its reference for the life of the process: closing the last handle does not destroy a
// hive, and if a folder is pointed elsewhere, older handles stay with the hive they were opened
// on.
std::shared_ptr<Hive> HiveAt(const std::string& path, bool machineWide) {
  static auto* hives = new std::unordered_map<std::string, std::shared_ptr<Hive>>;
  std::lock_guard<std::mutex> lock(g_hivesMutex);
  auto& slot = (*hives)[path];
  if (!slot) slot = std::make_shared<Hive>(path, machineWide);
  return slot;
}

// Resolved on each call: tests and tools point the folders elsewhere.
std::shared_ptr<Hive> RootHive(HKEY root) {
  if (root == HKEY_CURRENT_USER) return HiveAt(zwin::UserConfigDir() + "/registry/user.reg", false);
  if (root == HKEY_LOCAL_MACHINE) return HiveAt(zwin::MachineConfigDir() + "/registry/machine.reg", true);
  if (root == HKEY_CLASSES_ROOT) return HiveAt(zwin::MachineConfigDir() + "/registry/classes.reg", true);
  return nullptr;
}

// A range test, so it also accepts roots that RootHive has no file for. Those resolve
// successfully, but with a null hive, which callers must check before locking.
bool IsPredefined(HKEY key) {
  auto v = reinterpret_cast<uintptr_t>(key);
  return v >= reinterpret_cast<uintptr_t>(HKEY_CLASSES_ROOT) && v <= reinterpret_cast<uintptr_t>(HKEY_CURRENT_CONFIG);
}

// Copies the record out under the lock. The caller then works on its own snapshot, which stays
// usable if another thread closes the handle meanwhile.
LONG Resolve(HKEY key, OpenKey* out) {
  if (IsPredefined(key)) {
    out->hive = RootHive(key);
    out->path.clear();
    out->access = kAllAccess;
    return ERROR_SUCCESS;
  }
  std::lock_guard<std::mutex> lock(g_handlesMutex);
  auto it = Handles().find(reinterpret_cast<uintptr_t>(key));
  if (it == Handles().end()) return ERROR_INVALID_HANDLE;
  *out = *it->second;
  return ERROR_SUCCESS;
}

HKEY NewHandle(OpenKey key) {
  std::lock_guard<std::mutex> lock(g_handlesMutex);
  uintptr_t value = g_nextHandle;
  // Handles run 0x52000000, 0x52000004, 0x52000008 and so on; closing one does not give its number
  // back.
  g_nextHandle += 4;
  Handles()[value] = std::make_shared<OpenKey>(std::move(key));
  return reinterpret_cast<HKEY>(value);
}

// Turns a requested mask into the specific rights stored with the handle. Nothing is refused here:
// later calls test the stored bits. GENERIC_READ | GENERIC_WRITE, for example, is stored as
// KEY_READ | KEY_WRITE, and bits outside the mask, such as KEY_WOW64_64KEY, are dropped.
REGSAM MapAccess(REGSAM sam) {
  REGSAM out = sam & (kAllAccess | STANDARD_RIGHTS_ALL);
  if (sam & (MAXIMUM_ALLOWED | GENERIC_ALL)) out |= kAllAccess;
  if (sam & GENERIC_READ) out |= KEY_READ;
  if (sam & GENERIC_WRITE) out |= KEY_WRITE;
  if (sam & GENERIC_EXECUTE) out |= KEY_EXECUTE;
  return out;
}

// "a\b\c" into its names. A double-byte character's trail byte may be 0x5C
// and does not separate. A leading separator is a bad path, as on Windows.
LONG SplitPath(LPCSTR text, Path* out) {
  out->clear();
  // No text gives an empty path, which stands for the base key itself, and is not an error.
  if (!text || !*text) return ERROR_SUCCESS;
  if (*text == '\\') return ERROR_BAD_PATHNAME;
  std::string part;
  for (const char* p = text; *p;) {
    int len = zwin::CharLen(p);
    if (len == 1 && *p == '\\') {
      if (!part.empty()) out->push_back(std::move(part));
      // A moved-from string has unspecified contents, so it must be cleared before the next name
      // is gathered.
      part.clear();
    } else {
      part.append(p, static_cast<size_t>(len));
    }
    p += len;
  }
  if (!part.empty()) out->push_back(std::move(part));
  return ERROR_SUCCESS;
}

using zwin::reg::Change;
using zwin::reg::Walk;

Path Join(const Path& base, const Path& rel) {
  Path p = base;
  p.insert(p.end(), rel.begin(), rel.end());
  return p;
}

// The time set here becomes the key's last write time when the change is applied, both now and
// when the journal is replayed. Callers add the name, type and data for value changes.
Change MakeChange(Change::Kind kind, Path path) {
  Change c;
  c.kind = kind;
  c.time = zwin::reg::NowFileTime();
  c.path = std::move(path);
  return c;
}

// String types always end with their terminator, so a reader that trusts the
// stored size never runs past the data.
std::string Terminated(DWORD type, const BYTE* data, DWORD size) {
  std::string s(reinterpret_cast<const char*>(data), size);
  // Two bytes "ab" are stored as three, and an empty string as a single NUL. Text that already
  // ends in NUL is left as it is.
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    if (s.empty() || s.back() != '\0') s += '\0';
  } else if (type == REG_MULTI_SZ) {
    // A list needs a NUL after its last string and one more to end the list. The three bytes a,
    // NUL, b become five: the first test adds one NUL, the second another. Empty data stays empty.
    if (!s.empty() && s.back() != '\0') s += '\0';
    if (s.size() > 1 && s[s.size() - 2] != '\0') s += '\0';
  }
  return s;
}

// Copies a name into a caller's buffer of *cch chars (terminator included).
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD cch) {
  // The count must exceed the length to leave room for the terminator: "Run" needs 4. On failure
  // neither the buffer nor the count is touched; on success the count becomes 3, without the
  // terminator.
  if (*cch <= name.size()) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.data(), name.size());
  buffer[name.size()] = '\0';
  *cch = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// Copies data the RegQueryValueEx way: size only without a buffer,
// ERROR_MORE_DATA with the size needed when the buffer is short.
LONG CopyData(const std::string& data, LPBYTE buffer, LPDWORD cb) {
  if (!cb) return ERROR_SUCCESS;
  // The capacity has to be read before the size overwrites it. With 10 bytes stored and a count of
  // 4, the count becomes 10, nothing is copied and the caller gets ERROR_MORE_DATA.
  DWORD room = *cb;
  *cb = static_cast<DWORD>(data.size());
  if (!buffer) return ERROR_SUCCESS;
  if (room < data.size()) return ERROR_MORE_DATA;
  if (!data.empty()) std::memcpy(buffer, data.data(), data.size());
  return ERROR_SUCCESS;
}

// Common body of the open and create calls. It looks in the refreshed tree first and goes to
// Modify, with its file lock, when a key has to be made. The new handle's rights come from sam,
// not from the base handle.
LONG OpenOrCreate(HKEY hKey, LPCSTR lpSubKey, REGSAM sam, bool create, PHKEY phkResult, LPDWORD disposition) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  OpenKey base;
  LONG err = Resolve(hKey, &base);
  if (err != ERROR_SUCCESS) return err;
  Path rel;
  if ((err = SplitPath(lpSubKey, &rel)) != ERROR_SUCCESS) return err;
  OpenKey opened{base.hive, Join(base.path, rel), MapAccess(sam)};
  // No key lies deeper than the limit, so none can be opened or made there.
  if (opened.path.size() > zwin::reg::kMaxKeyDepth) return create ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND;
  // A root without a hive can itself be opened, but nothing exists below it and nothing can be
  // made there.
  if (!base.hive) {
    if (!opened.path.empty()) return create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    if (disposition) *disposition = REG_OPENED_EXISTING_KEY;
    *phkResult = NewHandle(std::move(opened));
    return ERROR_SUCCESS;
  }
  // Key pointers from Walk are good only while this mutex is held. Refresh and Modify do not take
  // it themselves, so it must be locked before either is called.
  std::lock_guard<std::mutex> lock(base.hive->mutex());
  base.hive->Refresh();
  const Key* found = Walk(base.hive->root(), opened.path);
  DWORD how = REG_OPENED_EXISTING_KEY;
  if (!found) {
    // Tells a missing sub-key from a base key that was deleted after its handle was opened.
    if (!Walk(base.hive->root(), base.path)) return ERROR_KEY_DELETED;
    if (!create) return ERROR_FILE_NOT_FOUND;
    // The right to create is asked for when the key is missing; opening an existing key through a
    // create call does without it.
    if (!(base.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    bool made = false;
    // Modify takes the file lock and refreshes the tree before it runs this function, so both
    // walks are repeated against the current state.
    err = base.hive->Modify([&](const Key& root, std::vector<Change>& changes) -> LONG {
      if (!Walk(root, base.path)) return ERROR_KEY_DELETED;
      // Another process may have made it since.
      if (!Walk(root, opened.path)) {
        // One change is enough for a deep path, since Apply makes each missing parent on the way.
        // For Software\App with neither key present, it creates both.
        changes.push_back(MakeChange(Change::kCreateKey, opened.path));
        made = true;
      }
      return ERROR_SUCCESS;
    });
    if (err != ERROR_SUCCESS) return err;
    if (made) how = REG_CREATED_NEW_KEY;  // else another process made it first
  }
  if (disposition) *disposition = how;
  *phkResult = NewHandle(std::move(opened));
  return ERROR_SUCCESS;
}

// Finds the handle's key for reading: takes the hive lock and refreshes it.
struct ReadScope {
  OpenKey handle;
  // Declared after handle so that it is destroyed first: the mutex is released while handle still
  // keeps the hive alive.
  std::unique_lock<std::mutex> lock;
  // Valid while this scope lives. Data needed afterwards must be copied out, as RegGetValueA does.
  const Key* key = nullptr;
  LONG error = ERROR_SUCCESS;
  bool emptyRoot = false;  // HKEY_USERS and the like: nothing is stored there

  // The caller must check error before using key. The right in need is tested when the handle's
  // own key is read.
  ReadScope(HKEY hKey, REGSAM need, LPCSTR subKey = nullptr) {
    if ((error = Resolve(hKey, &handle)) != ERROR_SUCCESS) return;
    Path rel;
    if ((error = SplitPath(subKey, &rel)) != ERROR_SUCCESS) return;
    // A sub-key is opened afresh, so the base handle's access does not matter.
    if (rel.empty() && (handle.access & need) != need) {
      error = ERROR_ACCESS_DENIED;
      return;
    }
    // Both fields are set so that enumeration can answer ERROR_NO_MORE_ITEMS while value lookups
    // report ERROR_FILE_NOT_FOUND.
    if (!handle.hive) {
      emptyRoot = true;
      error = ERROR_FILE_NOT_FOUND;
      return;
    }
    lock = std::unique_lock<std::mutex>(handle.hive->mutex());
    handle.hive->Refresh();
    // Two walks instead of one over the joined path, so a deleted base gives ERROR_KEY_DELETED and
    // a missing sub-key gives ERROR_FILE_NOT_FOUND.
    const Key* base = Walk(handle.hive->root(), handle.path);
    if (!base) {
      error = ERROR_KEY_DELETED;
      return;
    }
    key = Walk(*base, rel);
    if (!key) error = ERROR_FILE_NOT_FOUND;
  }
};

std::string ExpandEnvironment(const std::string& text) {
  std::string out(text.size() + 64, '\0');
  DWORD needed;
  // The environment may change between calls: grow until the result fits.
  while ((needed = ExpandEnvironmentStringsA(text.c_str(), out.data(), DWORD(out.size()))) > out.size())
    out.resize(needed);
  // The returned count includes the terminator: 5 for "home" leaves 4 characters. Zero means the
  // expansion failed, and the result is then empty.
  out.resize(needed ? needed - 1 : 0);
  return out;
}

// Maps a stored type to its RegGetValueA filter bit. Other types give 0, which matches no filter,
// so they are returned only when the caller accepts RRF_RT_ANY.
DWORD TypeFlag(DWORD type) {
  switch (type) {
    case REG_NONE: return RRF_RT_REG_NONE;
    case REG_SZ: return RRF_RT_REG_SZ;
    case REG_EXPAND_SZ: return RRF_RT_REG_EXPAND_SZ;
    case REG_BINARY: return RRF_RT_REG_BINARY;
    case REG_DWORD: return RRF_RT_REG_DWORD;
    case REG_MULTI_SZ: return RRF_RT_REG_MULTI_SZ;
    case REG_QWORD: return RRF_RT_REG_QWORD;
    default: return 0;
  }
}

}  // namespace

// With no sub-key this returns a new handle to the same key, holding the rights asked for here,
// while RegOpenKeyA returns the caller's own handle.
LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult) {
  return OpenOrCreate(hKey, lpSubKey, samDesired, false, phkResult, nullptr);
}

LSTATUS RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  if (!lpSubKey || !*lpSubKey) {  // the caller's own handle comes back, as on Windows
    // Used just to check that hKey is a live handle. No second handle is made, so closing the
    // result closes the caller's handle too.
    OpenKey probe;
    LONG err = Resolve(hKey, &probe);
    *phkResult = err == ERROR_SUCCESS ? hKey : nullptr;
    return err;
  }
  return OpenOrCreate(hKey, lpSubKey, MAXIMUM_ALLOWED, false, phkResult, nullptr);
}

LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                        REGSAM samDesired, const SECURITY_ATTRIBUTES* lpSecurityAttributes, PHKEY phkResult,
                        LPDWORD lpdwDisposition) {
  // Null is refused, but an empty string passes and gives a new handle to the existing key.
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  return OpenOrCreate(hKey, lpSubKey, samDesired, true, phkResult, lpdwDisposition);
}

LSTATUS RegCreateKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  if (!lpSubKey || !*lpSubKey) {
    OpenKey probe;
    LONG err = Resolve(hKey, &probe);
    *phkResult = err == ERROR_SUCCESS ? hKey : nullptr;
    return err;
  }
  return OpenOrCreate(hKey, lpSubKey, MAXIMUM_ALLOWED, true, phkResult, nullptr);
}

// Predefined roots are not in the table, so closing them does nothing. For other handles a second
// close finds no entry and returns ERROR_INVALID_HANDLE.
LSTATUS RegCloseKey(HKEY hKey) {
  if (IsPredefined(hKey)) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> lock(g_handlesMutex);
  return Handles().erase(reinterpret_cast<uintptr_t>(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegFlushKey(HKEY hKey) {
  // Changes reach the journal at once; this folds it into the hive file, synced.
  OpenKey h;
  LONG err = Resolve(hKey, &h);
  // A root without a hive has nothing to write, so err is still ERROR_SUCCESS here and is returned
  // as such.
  if (err != ERROR_SUCCESS || !h.hive) return err;
  std::lock_guard<std::mutex> lock(h.hive->mutex());
  return h.hive->Flush();
}

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData) {
  if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  ReadScope scope(hKey, KEY_QUERY_VALUE);
  if (scope.error != ERROR_SUCCESS) return scope.error;
  const Value* v = scope.key->FindValue(lpValueName ? lpValueName : "");
  if (!v) return ERROR_FILE_NOT_FOUND;
  // Set before the copy, so a caller that asks for the size alone or brings a short buffer still
  // learns the type.
  if (lpType) *lpType = v->type;
  return CopyData(v->data, lpData, lpcbData);
}

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                       DWORD cbData) {
  OpenKey h;
  LONG err = Resolve(hKey, &h);
  if (err != ERROR_SUCCESS) return err;
  if (!(h.access & KEY_SET_VALUE) || !h.hive) return ERROR_ACCESS_DENIED;
  if (!lpData && cbData) return ERROR_NOACCESS;
  std::string name = lpValueName ? lpValueName : "";
  // Terminated before the comparison below, so that like is compared with like: "ab" passed
  // without its NUL still matches the stored three bytes and writes nothing.
  std::string data = Terminated(dwType, lpData, lpData ? cbData : 0);
  std::lock_guard<std::mutex> lock(h.hive->mutex());
  return h.hive->Modify([&](const Key& root, std::vector<Change>& changes) -> LONG {
    const Key* k = Walk(root, h.path);
    if (!k) return ERROR_KEY_DELETED;
    // The value holds this already: nothing goes to the journal, so a start that
    // writes the settings it read leaves no fold (and its syncs) for the exit.
    if (const Value* v = k->FindValue(name); v && v->type == dwType && v->data == data) return ERROR_SUCCESS;
    Change c = MakeChange(Change::kSetValue, h.path);
    // Modify calls this function at most once, so name and data can be moved out of the enclosing
    // call.
    c.name = std::move(name);
    c.type = dwType;
    c.data = std::move(data);
    changes.push_back(std::move(c));
    return ERROR_SUCCESS;
  });
}

LSTATUS RegGetValueA(HKEY hkey, LPCSTR lpSubKey, LPCSTR lpValue, DWORD dwFlags, LPDWORD pdwType, PVOID pvData,
                     LPDWORD pcbData) {
  DWORD types = dwFlags & RRF_RT_ANY;
  // At least one type bit is required; a filter of zero could match nothing.
  if ((pvData && !pcbData) || !types) return ERROR_INVALID_PARAMETER;
  // An expandable string is handed back expanded, as REG_SZ, unless the
  // caller asks for it as stored.
  if ((types & RRF_RT_REG_EXPAND_SZ) && !(dwFlags & RRF_NOEXPAND) && types != RRF_RT_ANY)
    return ERROR_INVALID_PARAMETER;
  // Kept because CopyData replaces *pcbData with the size needed. For a 40-byte value and a
  // 16-byte buffer, fail must clear 16 bytes, not 40.
  DWORD room = pcbData ? *pcbData : 0;
  auto fail = [&](LONG err) {
    if ((dwFlags & RRF_ZEROONFAILURE) && pvData && room) std::memset(pvData, 0, room);
    return err;
  };

  DWORD type = 0;
  std::string data;
  {
    // The inner block ends the hive lock once the value is copied, so the environment expansion
    // below runs without it.
    ReadScope scope(hkey, KEY_QUERY_VALUE, lpSubKey);
    if (scope.error != ERROR_SUCCESS) return fail(scope.error);
    const Value* v = scope.key->FindValue(lpValue ? lpValue : "");
    if (!v) return fail(ERROR_FILE_NOT_FOUND);
    type = v->type;
    data = v->data;
  }
  if (type == REG_EXPAND_SZ && !(dwFlags & RRF_NOEXPAND)) {
    // The stored bytes include the terminator, so the text is cut at the first NUL before it is
    // expanded.
    data = ExpandEnvironment(data.substr(0, data.find('\0')));
    type = REG_SZ;
  }
  // Tested after expansion, when the type has become REG_SZ: an expandable string therefore passes
  // a filter for RRF_RT_REG_SZ.
  if (types != RRF_RT_ANY && !(TypeFlag(type) & types)) return fail(ERROR_UNSUPPORTED_TYPE);
  // RRF_RT_DWORD and RRF_RT_QWORD also admit REG_BINARY, provided the data has the matching size
  // of 4 or 8 bytes.
  if ((type == REG_DWORD && data.size() != 4) || (type == REG_QWORD && data.size() != 8) ||
      (type == REG_BINARY && types == RRF_RT_DWORD && data.size() != 4) ||
      (type == REG_BINARY && types == RRF_RT_QWORD && data.size() != 8))
    return fail(ERROR_DATATYPE_MISMATCH);
  // Expanded text comes back without its terminator, so "home" grows from 4 to 5 bytes here. An
  // empty REG_MULTI_SZ becomes two NULs.
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    if (data.empty() || data.back() != '\0') data += '\0';
  } else if (type == REG_MULTI_SZ) {
    while (data.size() < 2 || data[data.size() - 1] != '\0' || data[data.size() - 2] != '\0') data += '\0';
  }
  if (pdwType) *pdwType = type;
  LONG err = CopyData(data, static_cast<LPBYTE>(pvData), pcbData);
  // A short buffer also goes through fail, so RRF_ZEROONFAILURE clears it while the needed size
  // stays in *pcbData.
  return err == ERROR_SUCCESS ? err : fail(err);
}

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  OpenKey h;
  LONG err = Resolve(hKey, &h);
  if (err != ERROR_SUCCESS) return err;
  if (!(h.access & KEY_SET_VALUE) || !h.hive) return ERROR_ACCESS_DENIED;
  std::string name = lpValueName ? lpValueName : "";
  std::lock_guard<std::mutex> lock(h.hive->mutex());
  return h.hive->Modify([&](const Key& root, std::vector<Change>& changes) -> LONG {
    const Key* k = Walk(root, h.path);
    if (!k) return ERROR_KEY_DELETED;
    // Apply ignores a missing value without complaint, so the error has to be raised here, before
    // a change is queued.
    if (!k->FindValue(name)) return ERROR_FILE_NOT_FOUND;
    Change c = MakeChange(Change::kDeleteValue, h.path);
    c.name = name;
    changes.push_back(std::move(c));
    return ERROR_SUCCESS;
  });
}

LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPSTR lpClass,
                      LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
  if (!lpName || !lpcchName || lpReserved) return ERROR_INVALID_PARAMETER;
  ReadScope scope(hKey, KEY_ENUMERATE_SUB_KEYS);
  // Must come before the error test, because an empty root sets error as well.
  if (scope.emptyRoot) return ERROR_NO_MORE_ITEMS;
  if (scope.error != ERROR_SUCCESS) return scope.error;
  LONG err = ERROR_SUCCESS;
  const auto& subkeys = scope.key->subkeys();
  if (dwIndex >= subkeys.size()) return ERROR_NO_MORE_ITEMS;
  auto it = subkeys.begin();
  // Sub-keys are ordered by their case-folded names, and the index is a position in that order.
  // Adding or deleting a key between calls shifts the later ones: after index 0 is deleted, the
  // old index 1 is found at 0.
  std::advance(it, dwIndex);
  const Key& sub = *it->second;
  // The class is reported as an empty string, which still needs room for its NUL. Testing this
  // before the name is copied leaves the outputs untouched on failure.
  if (lpClass && lpcchClass && *lpcchClass == 0) return ERROR_MORE_DATA;
  if ((err = CopyName(sub.name, lpName, lpcchName)) != ERROR_SUCCESS) return err;
  if (lpClass && lpcchClass) {
    lpClass[0] = '\0';
    *lpcchClass = 0;
  }
  if (lpftLastWriteTime) *lpftLastWriteTime = zwin::FromUint64(sub.lastWrite);
  return ERROR_SUCCESS;
}

LSTATUS RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName) {
  if (!lpName) return ERROR_INVALID_PARAMETER;
  // cchName is this function's own copy, so the length written back does not reach the caller.
  return RegEnumKeyExA(hKey, dwIndex, lpName, &cchName, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (!lpValueName || !lpcchValueName || lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  ReadScope scope(hKey, KEY_QUERY_VALUE);
  if (scope.emptyRoot) return ERROR_NO_MORE_ITEMS;
  if (scope.error != ERROR_SUCCESS) return scope.error;
  LONG err = ERROR_SUCCESS;
  const auto& values = scope.key->values();
  if (dwIndex >= values.size()) return ERROR_NO_MORE_ITEMS;
  // Values come in the order they were first added; setting an existing one keeps its place, and
  // deleting one moves the later ones down.
  const Value& v = values[dwIndex];
  if ((err = CopyName(v.name, lpValueName, lpcchValueName)) != ERROR_SUCCESS) return err;
  if (lpType) *lpType = v.type;
  // The name and its length are already written if the data buffer proves short. A caller must
  // reset the name count before trying again: for "Path" it is now 4, and 5 are needed.
  return CopyData(v.data, lpData, lpcbData);
}

LSTATUS RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                         LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                         PFILETIME lpftLastWriteTime) {
  if (lpReserved) return ERROR_INVALID_PARAMETER;
  DWORD subkeys = 0, maxSubkey = 0, values = 0, maxName = 0, maxData = 0;
  uint64_t lastWrite = 0;
  {
    ReadScope scope(hKey, KEY_QUERY_VALUE);
    // An empty root is not a failure here: it has no key, so all counts and the write time stay
    // zero.
    if (scope.error != ERROR_SUCCESS && !scope.emptyRoot) return scope.error;
    if (scope.key) {
      subkeys = static_cast<DWORD>(scope.key->subkeys().size());
      for (const auto& entry : scope.key->subkeys())
        maxSubkey = std::max(maxSubkey, static_cast<DWORD>(entry.second->name.size()));
      values = static_cast<DWORD>(scope.key->values().size());
      for (const Value& v : scope.key->values()) {
        // Name lengths leave out the terminator, so a caller must add one for its buffer. Data
        // sizes are the stored bytes, with any terminators included.
        maxName = std::max(maxName, static_cast<DWORD>(v.name.size()));
        maxData = std::max(maxData, static_cast<DWORD>(v.data.size()));
      }
      lastWrite = scope.key->lastWrite;
    }
  }
  if (lpClass && lpcchClass) {
    if (*lpcchClass == 0) return ERROR_MORE_DATA;
    lpClass[0] = '\0';
  }
  if (lpcchClass) *lpcchClass = 0;
  if (lpcSubKeys) *lpcSubKeys = subkeys;
  if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = maxSubkey;
  if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
  if (lpcValues) *lpcValues = values;
  if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = maxName;
  if (lpcbMaxValueLen) *lpcbMaxValueLen = maxData;
  if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
  if (lpftLastWriteTime) *lpftLastWriteTime = zwin::FromUint64(lastWrite);
  return ERROR_SUCCESS;
}

namespace {

// Deletes the key at base+rel: only a key without sub-keys unless whole is set.
LONG DeleteKey(HKEY hKey, LPCSTR lpSubKey, bool whole) {
  OpenKey h;
  LONG err = Resolve(hKey, &h);
  if (err != ERROR_SUCCESS) return err;
  Path rel;
  if ((err = SplitPath(lpSubKey, &rel)) != ERROR_SUCCESS) return err;
  if (!h.hive) return rel.empty() ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
  Path path = Join(h.path, rel);
  // An empty path must not reach Apply, which walks path.size() - 1 names to find the parent of
  // the key to delete.
  if (path.empty()) return ERROR_ACCESS_DENIED;  // a root key stays
  std::lock_guard<std::mutex> lock(h.hive->mutex());
  return h.hive->Modify([&](const Key& root, std::vector<Change>& changes) -> LONG {
    if (!Walk(root, h.path)) return ERROR_KEY_DELETED;
    const Key* target = Walk(root, path);
    if (!target) return ERROR_FILE_NOT_FOUND;
    // Apply removes the key with all that lies below it, so this test is what keeps a plain delete
    // from taking a whole tree.
    if (!whole && !target->subkeys().empty()) return ERROR_ACCESS_DENIED;
    changes.push_back(MakeChange(Change::kDeleteKey, path));
    return ERROR_SUCCESS;
  });
}

}  // namespace

LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
  // An empty string is accepted and deletes the handle's own key. The handle stays in the table,
  // and later reads through it return ERROR_KEY_DELETED.
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  return DeleteKey(hKey, lpSubKey, false);
}

LSTATUS RegDeleteTreeA(HKEY hKey, LPCSTR lpSubKey) {
  if (lpSubKey && *lpSubKey) return DeleteKey(hKey, lpSubKey, true);
  // Without a sub-key the key itself stays and loses its values and sub-keys.
  OpenKey h;
  LONG err = Resolve(hKey, &h);
  if (err != ERROR_SUCCESS) return err;
  if (!h.hive) return ERROR_ACCESS_DENIED;
  std::lock_guard<std::mutex> lock(h.hive->mutex());
  return h.hive->Modify([&](const Key& root, std::vector<Change>& changes) -> LONG {
    const Key* k = Walk(root, h.path);
    if (!k) return ERROR_KEY_DELETED;
    if (!k->values().empty() && !(h.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    // With nothing to remove, no change is queued, so the journal does not grow and the key keeps
    // its last write time.
    if (k->values().empty() && k->subkeys().empty()) return ERROR_SUCCESS;
    // This also works on a predefined root that has a hive: its path is empty, and Apply then
    // clears the root key in place.
    changes.push_back(MakeChange(Change::kClearKey, h.path));
    return ERROR_SUCCESS;
  });
}

// Resources of modules. The resource compiler (zephrc) gives every module that
// has resources an exported directory, ZephResourceDirectory; the HMODULE is
// the module's dlopen handle, and a lookup only ever answers from the
// directory that belongs to that very module.
#include <dlfcn.h>
#include <link.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ResourceDetail.h"
#include "errhandlingapi.h"
#include "resourceapi.h"
#include "winerror.h"
#include "winnls.h"
#include "zwin/Dbcs.h"
#include "zwin/Utf8.h"

#ifndef ERROR_RESOURCE_ENUM_USER_STOP
#define ERROR_RESOURCE_ENUM_USER_STOP 15106L
#endif

// Must match the struct that zephrc writes (tools/zephrc/Emitter.cpp).
struct ZephResourceEntry {
  const char* typeName;  // upper-case type name, or null for a numbered type
  const char* name;      // upper-case name, or null for a numbered resource
  std::uint16_t typeId;
  std::uint16_t nameId;
  std::uint16_t language;
  std::uint16_t codePage;  // of the texts inside; 0 for binary data
  std::uint32_t size;
  const unsigned char* data;
};

namespace {

constexpr const char* kDirectorySymbol = "ZephResourceDirectory";

bool IsTerminator(const ZephResourceEntry& e) { return e.typeName == nullptr && e.typeId == 0; }

void* ProgramHandle() {
  static void* const handle = dlopen(nullptr, RTLD_NOW);
  return handle;
}

// A dlopen handle is the loader's link map of the module. The walk runs inside
// dl_iterate_phdr, which holds the loader's lock, so that the list cannot
// change under it.
struct HandleCheck {
  const link_map* wanted;
  const link_map* first;
  bool found;
};

int CheckHandleUnderLock(dl_phdr_info*, size_t, void* data) {
  auto* check = static_cast<HandleCheck*>(data);
  for (const link_map* lm = check->first; lm; lm = lm->l_next) {
    if (lm == check->wanted) {
      check->found = true;
      break;
    }
  }
  return 1;  // one call is enough
}

// The loaded module whose file the loader was given as this path.
struct NameCheck {
  const char* path;
  const link_map* first;
  void* found;
};

int FindNameUnderLock(dl_phdr_info*, size_t, void* data) {
  auto* check = static_cast<NameCheck*>(data);
  for (const link_map* lm = check->first; lm; lm = lm->l_next) {
    if (lm->l_name && std::strcmp(lm->l_name, check->path) == 0) {
      check->found = const_cast<link_map*>(lm);
      break;
    }
  }
  return 1;
}

bool IsLoadedModule(void* handle) {
  link_map* first = nullptr;
  if (dlinfo(ProgramHandle(), RTLD_DI_LINKMAP, &first) != 0 || !first) return false;
  while (first->l_prev) first = first->l_prev;
  HandleCheck check{static_cast<const link_map*>(handle), first, false};
  dl_iterate_phdr(CheckHandleUnderLock, &check);
  return check.found;
}

// The module's own directory, or null with the error set. dlsym on a library
// also searches the libraries it depends on, so the symbol found must lie in
// the module asked for.
const ZephResourceEntry* FindDirectory(void* handle) {
  dlerror();
  void* symbol = dlsym(handle, kDirectorySymbol);
  if (!symbol) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  Dl_info info;
  link_map* owner = nullptr;
  if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) ||
      owner != static_cast<link_map*>(handle)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return static_cast<const ZephResourceEntry*>(symbol);
}

std::string KeyText(bool isString, const char* name, std::uint16_t id) {
  if (!isString) return "#" + std::to_string(id);
  std::string k = "$";
  for (const char* c = name; *c; ++c) k += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  return k;
}

// A module's directory, found once with its entries by type and name in
// directory order: a lookup asked the loader for the symbol and its owner
// and compared every entry. A handle may come back as another module after
// a dlclose (FreeLibrary forgets those no longer loaded; other code closes handles too):
// an entry holds only while the handle is the same file at the same base.
struct Directory {
  ElfW(Addr) base = 0;  // the module's link map when it was found
  std::string file;
  const ZephResourceEntry* entries = nullptr;  // null: error says why
  DWORD error = 0;
  size_t count = 0;
  // Numbered type and numbered name (nearly every entry: string tables,
  // dialogs, bitmaps) by the two numbers, the rest by their key texts: the
  // index of a region library's thousands of entries builds no text per entry.
  std::unordered_map<std::uint32_t, std::vector<const ZephResourceEntry*>> byIds;
  std::unordered_map<std::string, std::vector<const ZephResourceEntry*>> byTypeAndName;
  std::unordered_set<std::uint16_t> typeIds;
  std::unordered_set<std::string> types;
};

std::uint32_t IdsKey(std::uint16_t typeId, std::uint16_t nameId) {
  return (static_cast<std::uint32_t>(typeId) << 16) | nameId;
}
std::mutex g_directoriesLock;
std::unordered_map<void*, std::shared_ptr<const Directory>> g_directories;

std::shared_ptr<const Directory> IndexedDirectoryOf(HMODULE hModule) {
  void* handle = hModule ? static_cast<void*>(hModule) : ProgramHandle();
  if (!handle || !IsLoadedModule(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> g(g_directoriesLock);
    auto it = g_directories.find(handle);
    const auto* lm = static_cast<const link_map*>(handle);
    if (it != g_directories.end() && it->second->base == lm->l_addr && it->second->file == (lm->l_name ? lm->l_name : "")) {
      if (!it->second->entries) SetLastError(it->second->error);
      return it->second;
    }
  }
  auto d = std::make_shared<Directory>();
  const auto* lm = static_cast<const link_map*>(handle);
  d->base = lm->l_addr;
  d->file = lm->l_name ? lm->l_name : "";
  d->entries = FindDirectory(handle);
  if (!d->entries) d->error = GetLastError();
  for (const ZephResourceEntry* e = d->entries; e && !IsTerminator(*e); ++e, ++d->count) {
    if (!e->typeName && !e->name) {
      d->typeIds.insert(e->typeId);
      d->byIds[IdsKey(e->typeId, e->nameId)].push_back(e);
      continue;
    }
    const std::string type = KeyText(e->typeName != nullptr, e->typeName, e->typeId);
    if (e->typeName)
      d->types.insert(type);
    else
      d->typeIds.insert(e->typeId);
    d->byTypeAndName[type + "/" + KeyText(e->name != nullptr, e->name, e->nameId)].push_back(e);
  }
  std::lock_guard<std::mutex> g(g_directoriesLock);
  std::shared_ptr<const Directory>& slot = g_directories[handle];
  slot = std::move(d);
  return slot;
}

const ZephResourceEntry* DirectoryOf(HMODULE hModule) {
  const std::shared_ptr<const Directory> d = IndexedDirectoryOf(hModule);
  return d ? d->entries : nullptr;
}

// A type or name as the caller gives it: MAKEINTRESOURCE, "#123" or a name.
struct Key {
  bool isString = false;
  std::uint16_t id = 0;
  const char* name = nullptr;
};

Key ParseKey(LPCSTR p) {
  Key k;
  if (IS_INTRESOURCE(p)) {
    k.id = LOWORD(reinterpret_cast<ULONG_PTR>(p));
    return k;
  }
  if (p[0] == '#' && p[1]) {
    unsigned long v = 0;
    const char* q = p + 1;
    while (std::isdigit(static_cast<unsigned char>(*q)) && v <= 0xFFFF)
      v = v * 10 + static_cast<unsigned long>(*q++ - '0');
    if (!*q && v <= 0xFFFF) {
      k.id = static_cast<std::uint16_t>(v);
      return k;
    }
  }
  k.isString = true;
  k.name = p;
  return k;
}

bool EqualNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

bool Matches(const Key& k, const char* entryName, std::uint16_t entryId) {
  if (k.isString) return entryName && EqualNoCase(k.name, entryName);
  return !entryName && entryId == k.id;
}

bool TypeMatches(const ZephResourceEntry& e, const Key& type) { return Matches(type, e.typeName, e.typeId); }

// A neutral request takes the thread's language first, then a neutral
// resource, then the same primary language, then whatever there is.
const ZephResourceEntry* PickLanguage(const Directory& dir, const Key& type, const Key& name, WORD language,
                                      DWORD* error) {
  const ZephResourceEntry* candidates[4] = {nullptr, nullptr, nullptr, nullptr};
  const std::vector<const ZephResourceEntry*>* found = nullptr;
  bool anyType = false;
  if (!type.isString && !name.isString) {
    anyType = dir.typeIds.count(type.id) != 0;
    auto named = dir.byIds.find(IdsKey(type.id, name.id));
    if (named != dir.byIds.end()) found = &named->second;
  } else {
    const std::string typeKey = KeyText(type.isString, type.name, type.id);
    anyType = type.isString ? dir.types.count(typeKey) != 0 : dir.typeIds.count(type.id) != 0;
    auto named = dir.byTypeAndName.find(typeKey + "/" + KeyText(name.isString, name.name, name.id));
    if (named != dir.byTypeAndName.end()) found = &named->second;
  }
  const bool anyName = found != nullptr;
  const bool neutral = PRIMARYLANGID(language) == LANG_NEUTRAL;
  const WORD thread = LANGIDFROMLCID(GetThreadLocale());
  static const std::vector<const ZephResourceEntry*> kNone;
  for (const ZephResourceEntry* e : found ? *found : kNone) {
    if (!neutral) {
      if (e->language == language) return e;
      continue;
    }
    if (e->language == thread && !candidates[0]) candidates[0] = e;
    if (PRIMARYLANGID(e->language) == LANG_NEUTRAL && !candidates[1]) candidates[1] = e;
    if (PRIMARYLANGID(e->language) == PRIMARYLANGID(thread) && !candidates[2]) candidates[2] = e;
    if (!candidates[3]) candidates[3] = e;
  }
  for (const ZephResourceEntry* c : candidates)
    if (c) return c;
  *error = !anyType   ? ERROR_RESOURCE_TYPE_NOT_FOUND
           : !anyName ? ERROR_RESOURCE_NAME_NOT_FOUND
                      : ERROR_RESOURCE_LANG_NOT_FOUND;
  return nullptr;
}

// The entry behind an HRSRC, checked to be one of the module's own.
const ZephResourceEntry* EntryOf(HMODULE hModule, HRSRC hResInfo) {
  if (!hResInfo) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const std::shared_ptr<const Directory> dir = IndexedDirectoryOf(hModule);
  if (!dir || !dir->entries) return nullptr;
  // One of the directory's entries: inside its array, on an entry's start.
  const auto wanted = reinterpret_cast<std::uintptr_t>(hResInfo), first = reinterpret_cast<std::uintptr_t>(dir->entries);
  if (wanted >= first && wanted < first + dir->count * sizeof(ZephResourceEntry) &&
      (wanted - first) % sizeof(ZephResourceEntry) == 0)
    return reinterpret_cast<const ZephResourceEntry*>(hResInfo);
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

std::uint16_t ReadWord(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

namespace zwin {
void* LoadedModuleAt(const char* path) {
  link_map* first = nullptr;
  if (!path || !*path || dlinfo(ProgramHandle(), RTLD_DI_LINKMAP, &first) != 0 || !first) return nullptr;
  while (first->l_prev) first = first->l_prev;
  NameCheck check{path, first, nullptr};
  dl_iterate_phdr(FindNameUnderLock, &check);
  return check.found;
}

void ForgetResourceDirectories() {
  // Only the directories of modules no longer loaded: the index of one still
  // loaded (the program's, the region library's) holds, and building it again
  // walks every entry. The loader is asked outside the lock (it takes its own).
  std::vector<void*> handles;
  {
    std::lock_guard<std::mutex> g(g_directoriesLock);
    for (const auto& entry : g_directories) handles.push_back(entry.first);
  }
  std::erase_if(handles, [](void* handle) { return IsLoadedModule(handle); });
  std::lock_guard<std::mutex> g(g_directoriesLock);
  for (void* handle : handles) g_directories.erase(handle);
}
}  // namespace zwin

HRSRC FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage) {
  if (!lpType || !lpName) {
    SetLastError(!lpType ? ERROR_RESOURCE_TYPE_NOT_FOUND : ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const std::shared_ptr<const Directory> dir = IndexedDirectoryOf(hModule);
  if (!dir || !dir->entries) return nullptr;
  DWORD error = 0;
  const ZephResourceEntry* e = PickLanguage(*dir, ParseKey(lpType), ParseKey(lpName), wLanguage, &error);
  if (!e) {
    SetLastError(error);
    return nullptr;
  }
  return reinterpret_cast<HRSRC>(const_cast<ZephResourceEntry*>(e));
}

HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  return FindResourceExA(hModule, lpType, lpName, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo) {
  const ZephResourceEntry* e = EntryOf(hModule, hResInfo);
  if (!e) return nullptr;
  return const_cast<unsigned char*>(e->data);
}

LPVOID LockResource(HGLOBAL hResData) { return hResData; }

DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo) {
  const ZephResourceEntry* e = EntryOf(hModule, hResInfo);
  return e ? e->size : 0;
}

// Resources are part of the module's image; there is nothing to free.
BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer || cchBufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  lpBuffer[0] = '\0';
  if (uID > 0xFFFF) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  HRSRC block = FindResourceExA(hInstance, RT_STRING, MAKEINTRESOURCEA((uID >> 4) + 1),
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  if (!block) {
    if (GetLastError() != ERROR_INVALID_HANDLE) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // A block holds sixteen strings, each a 16-bit byte count and its bytes.
  const auto* e = reinterpret_cast<const ZephResourceEntry*>(block);
  const unsigned char* p = e->data;
  const unsigned char* end = e->data + e->size;
  for (UINT i = 0; i < (uID & 15); ++i) {
    if (end - p < 2) break;
    std::size_t n = ReadWord(p);
    p += 2 + n;
    if (p > end) break;
  }
  if (p > end || end - p < 2 || ReadWord(p) == 0 || static_cast<std::size_t>(end - p - 2) < ReadWord(p)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  std::size_t length = ReadWord(p);
  const char* text = reinterpret_cast<const char*>(p + 2);
  // A table compiled for another code page (a Big5 table in the simplified
  // edition) comes out in the program's, as Windows converts its Unicode tables.
  unsigned codePage = e->codePage ? e->codePage : 950;
  std::string converted;
  if (codePage != zwin::AnsiCodePage()) {
    converted = zwin::ToAnsiCodePage(std::string_view(text, length), codePage);
    text = converted.data();
    length = converted.size();
    codePage = zwin::AnsiCodePage();
  }
  // Truncate on a character boundary: a double-byte character is copied whole or not at all.
  std::size_t room = static_cast<std::size_t>(cchBufferMax - 1);
  std::size_t copied = 0;
  while (copied < length) {
    std::size_t step =
        zwin::IsLeadByte(static_cast<unsigned char>(text[copied]), codePage) && copied + 1 < length ? 2 : 1;
    if (copied + step > room) break;
    copied += step;
  }
  std::memcpy(lpBuffer, text, copied);
  lpBuffer[copied] = '\0';
  return static_cast<int>(copied);
}

BOOL EnumResourceNamesA(HMODULE hModule, LPCSTR lpType, ENUMRESNAMEPROCA lpEnumFunc, LONG_PTR lParam) {
  if (!lpEnumFunc || !lpType) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const ZephResourceEntry* dir = DirectoryOf(hModule);
  if (!dir) return FALSE;
  const Key type = ParseKey(lpType);
  bool any = false;
  for (const ZephResourceEntry* e = dir; !IsTerminator(*e); ++e) {
    if (!TypeMatches(*e, type)) continue;
    // A name with several languages is reported once.
    bool seen = false;
    for (const ZephResourceEntry* before = dir; before != e && !seen; ++before)
      seen = TypeMatches(*before, type) &&
             (before->name ? e->name && !std::strcmp(before->name, e->name) : !e->name && before->nameId == e->nameId);
    if (seen) continue;
    any = true;
    LPSTR name = e->name ? const_cast<LPSTR>(e->name) : MAKEINTRESOURCEA(e->nameId);
    if (!lpEnumFunc(hModule, lpType, name, lParam)) {
      SetLastError(ERROR_RESOURCE_ENUM_USER_STOP);
      return FALSE;
    }
  }
  if (!any) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

// Window classes: registered per module (hInstance + name), global classes
// found from any module, names compared case-insensitively.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "WindowObject.h"
#include "errhandlingapi.h"
#include "libloaderapi.h"
#include "winerror.h"
#include "zwin/Dbcs.h"
#include "zwin/SystemClasses.h"

namespace zwin {
namespace {

// Guarded by WindowLock(), which the exported functions take; the helpers here do not lock for
// themselves. Windows share ownership of their class with this list.
std::vector<std::shared_ptr<WindowClass>>& Classes() {
  static std::vector<std::shared_ptr<WindowClass>> classes;
  return classes;
}

// One atom per class name, as the atom table gives the same atom to equal names.
struct NameAtom {
  std::string name;
  ATOM atom;
};
// Entries are only ever added, so an atom keeps its name after the class is unregistered, and
// registering that name again gives the same atom.
std::vector<NameAtom>& Atoms() {
  static std::vector<NameAtom> atoms;
  return atoms;
}

ATOM AtomFor(const std::string& name) {
  for (const NameAtom& a : Atoms())
    if (SameName(a.name, name.c_str())) return a.atom;
  // The atom follows from the position: the first name gets 0xC000, the third 0xC002. Removing an
  // entry would hand out an atom already in use.
  ATOM atom = static_cast<ATOM>(0xC000 + Atoms().size());
  Atoms().push_back({name, atom});
  return atom;
}

// The name may be an atom in the low word of the pointer. That test must come first, as such a
// value cannot be read as a string.
bool Matches(const WindowClass& c, LPCSTR name) {
  if (IS_INTRESOURCE(name)) return c.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
  return SameName(c.name, name);
}

// The module has to match as well as the name: two modules may each register a local class of the
// same name, and both then carry the same atom.
std::shared_ptr<WindowClass> FindLocal(LPCSTR name, HINSTANCE hInstance) {
  for (auto& c : Classes())
    if (!(c->style & CS_GLOBALCLASS) && c->hInstance == hInstance && Matches(*c, name)) return c;
  return nullptr;
}

std::shared_ptr<WindowClass> FindGlobal(LPCSTR name) {
  for (auto& c : Classes())
    if ((c->style & CS_GLOBALCLASS) && Matches(*c, name)) return c;
  return nullptr;
}

// Call with WindowLock() held. For a bad handle CheckWindow has already set
// ERROR_INVALID_WINDOW_HANDLE, so callers just return 0.
std::shared_ptr<WindowClass> ClassOfWindow(HWND hwnd) {
  Window* w = CheckWindow(hwnd);
  return w ? w->cls : nullptr;
}

}  // namespace

// Stands in for a null hInstance in registration, lookup and unregistration alike, so a class
// registered with null is found again with null.
HINSTANCE ExeModule() {
  static HINSTANCE exe = GetModuleHandleA(nullptr);
  return exe;
}

static unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Neither argument may be an atom: b is read up to its terminator. Equal lengths are settled
// first, so one index serves both strings.
bool SameName(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (n != a.size()) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = a[i], y = b[i];
    // In code page 950 the bytes A4 41 and A4 61 are two characters; folding the trail byte would
    // make them equal. The i + 1 test keeps the read inside the name.
    if (IsLeadByte(x, 950)) {
      // A double-byte character compares exactly, trail byte included.
      if (x != y || i + 1 >= n || static_cast<unsigned char>(a[i + 1]) != static_cast<unsigned char>(b[i + 1]))
        return false;
      ++i;
      continue;
    }
    if (Fold(x) != Fold(y)) return false;
  }
  return true;
}

// Gives an empty string for an atom that no registered name has received.
std::string ClassNameOf(LPCSTR nameOrAtom) {
  if (!IS_INTRESOURCE(nameOrAtom)) return nameOrAtom;
  ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom));
  for (const NameAtom& a : Atoms())
    if (a.atom == atom) return a.name;
  return {};
}

// A module's own class hides a global one of the same name. Sets no error when nothing is found;
// the callers choose their own code. The system classes are ensured first so that they can be
// found too.
std::shared_ptr<WindowClass> LookupClass(LPCSTR name, HINSTANCE hInstance) {
  if (!name) return nullptr;
  EnsureSystemClasses();
  if (!hInstance) hInstance = ExeModule();
  if (auto c = FindLocal(name, hInstance)) return c;
  return FindGlobal(name);
}

}  // namespace zwin

using namespace zwin;

// Checks the request before taking the lock. An atom is refused as the class name, since the name
// is copied as a string, and cbSize must be exact.
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) ||
      !*wc->lpszClassName || wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || !wc->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  HINSTANCE inst = wc->hInstance ? wc->hInstance : ExeModule();
  bool global = wc->style & CS_GLOBALCLASS;
  // An existing global class blocks any new class of its name, but a local one blocks only another
  // local class in its module. A global class may thus be added beside a local one, which that
  // module goes on finding first.
  if (FindGlobal(wc->lpszClassName) || (!global && FindLocal(wc->lpszClassName, inst))) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto c = std::make_shared<WindowClass>();
  c->name = wc->lpszClassName;
  c->atom = AtomFor(c->name);
  c->hInstance = inst;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->cbClsExtra = wc->cbClsExtra;
  c->cbWndExtra = wc->cbWndExtra;
  c->hIcon = wc->hIcon;
  c->hIconSm = wc->hIconSm;
  c->hCursor = wc->hCursor;
  c->hbrBackground = wc->hbrBackground;
  // A null menu name also passes IS_INTRESOURCE and is kept as a null menuId; assigning it to the
  // string would be undefined.
  if (IS_INTRESOURCE(wc->lpszMenuName))
    c->menuId = wc->lpszMenuName;
  else
    c->menuName = wc->lpszMenuName;
  // The size is fixed from here on: SetClassLongPtrA refuses GCL_CBCLSEXTRA, so the bounds
  // ClassExtraSlot checks stay true.
  c->extra.assign(static_cast<size_t>(wc->cbClsExtra), 0);
  Classes().push_back(c);
  return c->atom;
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The initialisers follow the field order of WNDCLASSEXA; the last one, the small icon, has no
  // counterpart in WNDCLASSA.
  WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style,         wc->lpfnWndProc,  wc->cbClsExtra,
                 wc->cbWndExtra,      wc->hInstance,     wc->hIcon,        wc->hCursor,
                 wc->hbrBackground,   wc->lpszMenuName,  wc->lpszClassName, nullptr};
  return RegisterClassExA(&ex);
}

// Looks for the module's local class, then a global one, which any module may therefore
// unregister.
BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE hInstance) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  if (!name) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  HINSTANCE inst = hInstance ? hInstance : ExeModule();
  auto c = FindLocal(name, inst);
  if (!c) c = FindGlobal(name);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // The count goes up in MakeWindowObject and down in FreeWindowObject, so a window still being
  // torn down keeps its class registered.
  if (c->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  auto& all = Classes();
  for (auto it = all.begin(); it != all.end(); ++it)
    if (*it == c) {
      all.erase(it);
      break;
    }
  return TRUE;
}

// The string form points into the class object, so it is valid only while that object lives and
// its name is unchanged.
static LPCSTR MenuNameOf(const WindowClass& c) { return c.menuId ? c.menuId : (c.menuName.empty() ? nullptr : c.menuName.c_str()); }

BOOL WINAPI GetClassInfoExA(HINSTANCE hInstance, LPCSTR name, LPWNDCLASSEXA wc) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto c = LookupClass(name, hInstance);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->cbClsExtra;
  wc->cbWndExtra = c->cbWndExtra;
  // A caller that names a module gets that module back, even when the class found is a global one
  // registered by another.
  wc->hInstance = hInstance ? hInstance : c->hInstance;
  wc->hIcon = c->hIcon;
  wc->hIconSm = c->hIconSm;
  wc->hCursor = c->hCursor;
  wc->hbrBackground = c->hbrBackground;
  wc->lpszMenuName = MenuNameOf(*c);
  // The name stays valid while the class is registered, as on Windows.
  wc->lpszClassName = IS_INTRESOURCE(name) ? c->name.c_str() : name;
  // Serves as the truth value too: a registered class has an atom from AtomFor, which is not zero.
  // The caller's cbSize is neither checked nor written.
  return c->atom;
}

BOOL WINAPI GetClassInfoA(HINSTANCE hInstance, LPCSTR name, LPWNDCLASSA wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof(ex);
  // Filled through a local copy, so the caller's structure is untouched on failure.
  if (!GetClassInfoExA(hInstance, name, &ex)) return FALSE;
  wc->style = ex.style;
  wc->lpfnWndProc = ex.lpfnWndProc;
  wc->cbClsExtra = ex.cbClsExtra;
  wc->cbWndExtra = ex.cbWndExtra;
  wc->hInstance = ex.hInstance;
  wc->hIcon = ex.hIcon;
  wc->hCursor = ex.hCursor;
  wc->hbrBackground = ex.hbrBackground;
  wc->lpszMenuName = ex.lpszMenuName;
  wc->lpszClassName = ex.lpszClassName;
  return TRUE;
}

int WINAPI GetClassNameA(HWND hWnd, LPSTR buf, int max) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  auto c = ClassOfWindow(hWnd);
  if (!c) return 0;
  if (!buf || max <= 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // One byte is kept for the terminator. With max 3, n is 2: a name of "A" and a double-byte
  // character stops at i = 1, as 1 + 2 exceeds 2, and only "A" is copied.
  size_t n = std::min(c->name.size(), static_cast<size_t>(max - 1));
  // Never end the copy on half a double-byte character.
  size_t i = 0;
  while (i < n) {
    size_t len = IsLeadByte(static_cast<unsigned char>(c->name[i]), 950) ? 2 : 1;
    if (i + len > n) break;
    i += len;
  }
  std::memcpy(buf, c->name.data(), i);
  buf[i] = 0;
  return static_cast<int>(i);
}

// The whole value must fit: with 4 extra bytes a WORD at index 2 passes (2 + 2 = 4), one at index
// 3 does not. Negative indexes that no caller's switch handled end here as well.
static bool ClassExtraSlot(WindowClass& c, int index, size_t size) {
  if (index < 0 || static_cast<size_t>(index) + size > c.extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  return true;
}

// A result of 0 may be a stored zero or a failure; only the failure paths set the last error.
ULONG_PTR WINAPI GetClassLongPtrA(HWND hWnd, int index) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  auto c = ClassOfWindow(hWnd);
  if (!c) return 0;
  switch (index) {
    case GCL_STYLE: return c->style;
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c->cbWndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c->cbClsExtra);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c->hCursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c->hIcon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c->hIconSm);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c->hbrBackground);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c->hInstance);
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(MenuNameOf(*c));
    case GCW_ATOM: return c->atom;
  }
  if (!ClassExtraSlot(*c, index, sizeof(ULONG_PTR))) return 0;
  ULONG_PTR v;
  // Copied bytewise, as the index need not be aligned for the type.
  std::memcpy(&v, c->extra.data() + index, sizeof(v));
  return v;
}

// Changes the class object that all its windows share. A new procedure still reaches only windows
// created later, because MakeWindowObject copies it into each window. A replaced handle is
// returned, not released.
ULONG_PTR WINAPI SetClassLongPtrA(HWND hWnd, int index, LONG_PTR value) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  auto c = ClassOfWindow(hWnd);
  if (!c) return 0;
  ULONG_PTR old = 0;
  // The C-style casts let one lambda serve integers, handles and the procedure pointer, which no
  // single named cast would cover.
  auto swap = [&](auto& field) {
    old = (ULONG_PTR)(field);
    field = (std::remove_reference_t<decltype(field)>)(value);
  };
  switch (index) {
    case GCL_STYLE: swap(c->style); return old;
    case GCLP_WNDPROC: swap(c->proc); return old;
    case GCLP_HCURSOR: swap(c->hCursor); return old;
    case GCLP_HICON: swap(c->hIcon); return old;
    case GCLP_HICONSM: swap(c->hIconSm); return old;
    case GCLP_HBRBACKGROUND: swap(c->hbrBackground); return old;
    case GCLP_HMODULE: swap(c->hInstance); return old;
    case GCL_CBWNDEXTRA:
      // Takes effect for windows created later, as on Windows.
      if (value < 0) break;
      // A negative size has left the switch by now and fails in ClassExtraSlot, since the index is
      // negative too.
      old = static_cast<ULONG_PTR>(c->cbWndExtra);
      c->cbWndExtra = static_cast<int>(value);
      return old;
    case GCL_CBCLSEXTRA:
    case GCW_ATOM:
    case GCLP_MENUNAME:
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
  if (!ClassExtraSlot(*c, index, sizeof(ULONG_PTR))) return 0;
  std::memcpy(&old, c->extra.data() + index, sizeof(old));
  std::memcpy(c->extra.data() + index, &value, sizeof(value));
  return old;
}

// Pointer-sized class slots cannot pass through a 32-bit DWORD.
static bool PointerClassSlot(int index) {
  switch (index) {
    case GCLP_MENUNAME: case GCLP_HBRBACKGROUND: case GCLP_HCURSOR: case GCLP_HICON:
    case GCLP_HMODULE: case GCLP_WNDPROC: case GCLP_HICONSM:
      SetLastError(ERROR_INVALID_INDEX);
      return true;
  }
  return false;
}

DWORD WINAPI GetClassLongA(HWND hWnd, int index) {
  if (PointerClassSlot(index)) return 0;
  // Extra bytes are read here at DWORD width. Passing them on to GetClassLongPtrA would demand
  // room for a ULONG_PTR and, where that is wider, refuse the last DWORD of the class.
  if (index >= 0) {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    auto c = ClassOfWindow(hWnd);
    if (!c || !ClassExtraSlot(*c, index, sizeof(DWORD))) return 0;
    DWORD v;
    std::memcpy(&v, c->extra.data() + index, sizeof(v));
    return v;
  }
  return static_cast<DWORD>(GetClassLongPtrA(hWnd, index));
}

DWORD WINAPI SetClassLongA(HWND hWnd, int index, LONG value) {
  if (PointerClassSlot(index)) return 0;
  // Writes only the DWORD at index, leaving the bytes after it alone; the pointer-sized setter
  // would overwrite those as well where pointers are wider.
  if (index >= 0) {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    auto c = ClassOfWindow(hWnd);
    if (!c || !ClassExtraSlot(*c, index, sizeof(DWORD))) return 0;
    DWORD old;
    std::memcpy(&old, c->extra.data() + index, sizeof(old));
    std::memcpy(c->extra.data() + index, &value, sizeof(value));
    return old;
  }
  return static_cast<DWORD>(SetClassLongPtrA(hWnd, index, value));
}

WORD WINAPI GetClassWord(HWND hWnd, int index) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  auto c = ClassOfWindow(hWnd);
  if (!c) return 0;
  // The atom is the one negative index served; any other fails the slot check with
  // ERROR_INVALID_INDEX.
  if (index == GCW_ATOM) return c->atom;
  if (!ClassExtraSlot(*c, index, sizeof(WORD))) return 0;
  WORD v;
  std::memcpy(&v, c->extra.data() + index, sizeof(v));
  return v;
}

// Menus from resource templates in the Windows layouts (MENU and MENUEX), texts
// converted from UTF-16 to the ANSI code page.
#include <cstring>
#include <string>

#include "MenuObject.h"
#include "errhandlingapi.h"
#include "resourceapi.h"
#include "stringapiset.h"
#include "winerror.h"

namespace {

// Reads the template with every access checked against its end.
class Reader {
 public:
  // Keeps pointers into the caller's memory, which must outlive the reader.
  Reader(const BYTE* base, const BYTE* end) : base_(base), p_(base), end_(end) {}
  // A failed read is remembered and later reads then yield 0, so parsers can read several fields
  // and check once.
  bool ok() const { return ok_; }
  WORD Word() {
    WORD v = 0;
    Take(&v, sizeof v);
    return v;
  }
  DWORD Dword() {
    DWORD v = 0;
    Take(&v, sizeof v);
    return v;
  }
  // A zero-terminated UTF-16 string as CP950.
  std::string String() {
    std::wstring wide;
    for (;;) {
      WORD u = Word();
      if (!ok_ || u == 0) break;
      unsigned cp = u;
      if (u >= 0xD800 && u <= 0xDBFF) {
        WORD lo = Word();
        if (!ok_) break;
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A high half without its
        // partner becomes U+FFFD.
        cp = (lo >= 0xDC00 && lo <= 0xDFFF) ? 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00) : 0xFFFD;
      }
      wide += wchar_t(cp);
    }
    if (wide.empty()) return {};
    // The first call only asks for the length. The count is passed explicitly, so no terminator is
    // included.
    int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, wide.c_str(), int(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
  }
  void AlignDword() {
    // Alignment counts from the template's start, not from the memory address: offset 6 skips 2
    // bytes, offset 8 none.
    size_t off = size_t(p_ - base_);
    size_t pad = (4 - off % 4) % 4;
    if (size_t(end_ - p_) < pad) {
      ok_ = false;
      return;
    }
    p_ += pad;
  }
  void Skip(size_t n) {
    // Compares with the bytes left, as advancing the pointer first could run past the end.
    if (size_t(end_ - p_) < n) {
      ok_ = false;
      return;
    }
    p_ += n;
  }

 private:
  void Take(void* out, size_t n) {
    if (!ok_ || size_t(end_ - p_) < n) {
      ok_ = false;
      return;
    }
    std::memcpy(out, p_, n);
    p_ += n;
  }
  const BYTE* base_;
  const BYTE* p_;
  const BYTE* end_;
  bool ok_ = true;
};

constexpr WORD kExPopup = 0x01;
constexpr WORD kExLast = 0x80;
// Nesting depth comes from the data, so this bounds the recursion. The top level is depth 0.
constexpr int kMaxNesting = 32;

// Adds items to menu until one carries MF_END. On false the menu may be partly filled, and the
// caller destroys it.
bool ParseClassic(Reader& r, HMENU menu, int depth) {
  if (depth > kMaxNesting) return false;
  for (;;) {
    WORD flags = r.Word();
    // Pop-up entries have no id word; reading one would swallow the first character of their text.
    WORD id = (flags & MF_POPUP) ? 0 : r.Word();
    std::string text = r.String();
    if (!r.ok()) return false;
    // MF_END has the same value as MF_HILITE, so passing the raw flags on would light up the last
    // item.
    UINT keep = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP |
                         MF_OWNERDRAW);
    if (flags & MF_POPUP) {
      HMENU sub = CreatePopupMenu();
      if (!ParseClassic(r, sub, depth + 1)) {
        // The sub-menu isn't attached yet, so destroying the parent would not free it.
        DestroyMenu(sub);
        return false;
      }
      AppendMenuA(menu, keep | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), text.c_str());
    } else if ((flags & MF_SEPARATOR) || (id == 0 && text.empty())) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuA(menu, keep, id, text.c_str());
    }
    // Checked after the item was added, as the flag sits on the last real item. It ends this level
    // only.
    if (flags & MF_END) return true;
  }
}

bool ParseExtended(Reader& r, HMENU menu, int depth) {
  if (depth > kMaxNesting) return false;
  for (;;) {
    r.AlignDword();
    DWORD type = r.Dword();
    DWORD state = r.Dword();
    DWORD id = r.Dword();
    WORD info = r.Word();
    std::string text = r.String();
    r.AlignDword();
    if (!r.ok()) return false;
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
    mii.fType = type;
    mii.fState = state;
    mii.wID = id;
    if (!(type & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW))) {
      mii.fMask |= MIIM_STRING;
      // Points into text, which must stay alive until InsertMenuItemA has run.
      mii.dwTypeData = text.data();
    }
    HMENU sub = nullptr;
    if (info & kExPopup) {
      // Read only to move past it; the value is dropped.
      r.Dword();  // the pop-up's help id
      sub = CreatePopupMenu();
      if (!r.ok() || !ParseExtended(r, sub, depth + 1)) {
        DestroyMenu(sub);
        return false;
      }
      mii.fMask |= MIIM_SUBMENU;
      mii.hSubMenu = sub;
    }
    // Position -1 appends at the end.
    InsertMenuItemA(menu, UINT(-1), TRUE, &mii);
    if (info & kExLast) return true;
  }
}

HMENU Parse(const BYTE* data, size_t size) {
  if (!data || size < sizeof(MENUITEMTEMPLATEHEADER)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Reader r(data, data + size);
  WORD version = r.Word();
  WORD offset = r.Word();
  if (version > 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The offset counts from the end of the two header words: an offset of 4 starts the items at
  // byte 8.
  r.Skip(offset);
  HMENU menu = CreateMenu();
  bool ok = r.ok() && (version == 0 ? ParseClassic(r, menu, 0) : ParseExtended(r, menu, 0));
  if (!ok) {
    // Sub-menus already attached go with it.
    DestroyMenu(menu);
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return menu;
}

}  // namespace

HMENU WINAPI LoadMenuIndirectA(const MENUTEMPLATEA* lpMenuTemplate) {
  // The caller gives no size: a template in memory is trusted to end where its items say.
  constexpr size_t kUnbounded = size_t(1) << 24;
  // A null template becomes size 0, which Parse rejects with ERROR_INVALID_PARAMETER.
  return Parse(static_cast<const BYTE*>(lpMenuTemplate), lpMenuTemplate ? kUnbounded : 0);
}

HMENU WINAPI LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName) {
  HRSRC res = FindResourceA(hInstance, lpMenuName, RT_MENU);
  if (!res) return nullptr;
  HGLOBAL data = LoadResource(hInstance, res);
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) return nullptr;
  // The resource's own size bounds the reader here.
  return Parse(static_cast<const BYTE*>(bytes), SizeofResource(hInstance, res));
}

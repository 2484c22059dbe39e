// The keyboard's state as programs read it, the US layout's key tables, and
// keyboard layouts (recorded; input always follows the US layout and the input method).
#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "LockOrder.h"
#include "MessageQueue.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "winuser.h"
#include "zwin/Messages.h"

namespace {

struct KeyEntry {
  BYTE vk;
  BYTE scan;
  char plain;    // the unshifted character, 0 for none
  char shifted;  // with Shift
};

// The US layout, set-1 scan codes.
const KeyEntry kKeys[] = {
    {VK_ESCAPE, 0x01, 0x1B, 0x1B}, {'1', 0x02, '1', '!'}, {'2', 0x03, '2', '@'}, {'3', 0x04, '3', '#'},
    {'4', 0x05, '4', '$'}, {'5', 0x06, '5', '%'}, {'6', 0x07, '6', '^'}, {'7', 0x08, '7', '&'},
    {'8', 0x09, '8', '*'}, {'9', 0x0A, '9', '('}, {'0', 0x0B, '0', ')'}, {VK_OEM_MINUS, 0x0C, '-', '_'},
    {VK_OEM_PLUS, 0x0D, '=', '+'}, {VK_BACK, 0x0E, 0x08, 0x08}, {VK_TAB, 0x0F, '\t', '\t'},
    {'Q', 0x10, 'q', 'Q'}, {'W', 0x11, 'w', 'W'}, {'E', 0x12, 'e', 'E'}, {'R', 0x13, 'r', 'R'},
    {'T', 0x14, 't', 'T'}, {'Y', 0x15, 'y', 'Y'}, {'U', 0x16, 'u', 'U'}, {'I', 0x17, 'i', 'I'},
    {'O', 0x18, 'o', 'O'}, {'P', 0x19, 'p', 'P'}, {VK_OEM_4, 0x1A, '[', '{'}, {VK_OEM_6, 0x1B, ']', '}'},
    {VK_RETURN, 0x1C, '\r', '\r'}, {VK_CONTROL, 0x1D, 0, 0}, {'A', 0x1E, 'a', 'A'}, {'S', 0x1F, 's', 'S'},
    {'D', 0x20, 'd', 'D'}, {'F', 0x21, 'f', 'F'}, {'G', 0x22, 'g', 'G'}, {'H', 0x23, 'h', 'H'},
    {'J', 0x24, 'j', 'J'}, {'K', 0x25, 'k', 'K'}, {'L', 0x26, 'l', 'L'}, {VK_OEM_1, 0x27, ';', ':'},
    {VK_OEM_7, 0x28, '\'', '"'}, {VK_OEM_3, 0x29, '`', '~'}, {VK_SHIFT, 0x2A, 0, 0}, {VK_LSHIFT, 0x2A, 0, 0},
    {VK_OEM_5, 0x2B, '\\', '|'}, {'Z', 0x2C, 'z', 'Z'}, {'X', 0x2D, 'x', 'X'}, {'C', 0x2E, 'c', 'C'},
    {'V', 0x2F, 'v', 'V'}, {'B', 0x30, 'b', 'B'}, {'N', 0x31, 'n', 'N'}, {'M', 0x32, 'm', 'M'},
    {VK_OEM_COMMA, 0x33, ',', '<'}, {VK_OEM_PERIOD, 0x34, '.', '>'}, {VK_OEM_2, 0x35, '/', '?'},
    {VK_RSHIFT, 0x36, 0, 0}, {VK_MULTIPLY, 0x37, '*', '*'}, {VK_MENU, 0x38, 0, 0}, {VK_LMENU, 0x38, 0, 0},
    {VK_SPACE, 0x39, ' ', ' '}, {VK_CAPITAL, 0x3A, 0, 0}, {VK_F1, 0x3B, 0, 0}, {VK_F2, 0x3C, 0, 0},
    {VK_F3, 0x3D, 0, 0}, {VK_F4, 0x3E, 0, 0}, {VK_F5, 0x3F, 0, 0}, {VK_F6, 0x40, 0, 0}, {VK_F7, 0x41, 0, 0},
    {VK_F8, 0x42, 0, 0}, {VK_F9, 0x43, 0, 0}, {VK_F10, 0x44, 0, 0}, {VK_NUMLOCK, 0x45, 0, 0},
    {VK_SCROLL, 0x46, 0, 0}, {VK_HOME, 0x47, 0, 0}, {VK_UP, 0x48, 0, 0}, {VK_PRIOR, 0x49, 0, 0},
    {VK_SUBTRACT, 0x4A, '-', '-'}, {VK_LEFT, 0x4B, 0, 0}, {VK_CLEAR, 0x4C, 0, 0}, {VK_RIGHT, 0x4D, 0, 0},
    {VK_ADD, 0x4E, '+', '+'}, {VK_END, 0x4F, 0, 0}, {VK_DOWN, 0x50, 0, 0}, {VK_NEXT, 0x51, 0, 0},
    {VK_INSERT, 0x52, 0, 0}, {VK_DELETE, 0x53, 0, 0}, {VK_F11, 0x57, 0, 0}, {VK_F12, 0x58, 0, 0},
    {VK_NUMPAD7, 0x47, '7', '7'}, {VK_NUMPAD8, 0x48, '8', '8'}, {VK_NUMPAD9, 0x49, '9', '9'},
    {VK_NUMPAD4, 0x4B, '4', '4'}, {VK_NUMPAD5, 0x4C, '5', '5'}, {VK_NUMPAD6, 0x4D, '6', '6'},
    {VK_NUMPAD1, 0x4F, '1', '1'}, {VK_NUMPAD2, 0x50, '2', '2'}, {VK_NUMPAD3, 0x51, '3', '3'},
    {VK_NUMPAD0, 0x52, '0', '0'}, {VK_DECIMAL, 0x53, '.', '.'}, {VK_DIVIDE, 0x35, '/', '/'},
    {VK_LCONTROL, 0x1D, 0, 0}, {VK_RCONTROL, 0x1D, 0, 0}, {VK_RMENU, 0x38, 0, 0},
};

const KeyEntry* ByVk(UINT vk) {
  for (const KeyEntry& k : kKeys)
    if (k.vk == vk) return &k;
  return nullptr;
}

// The first key with this scan code: the main block wins over the keypad.
const KeyEntry* ByScan(UINT scan) {
  for (const KeyEntry& k : kKeys)
    if (k.scan == scan) return &k;
  return nullptr;
}

struct Layouts {
  std::mutex mutex;
  std::vector<std::string> loaded{"00000409"};
  size_t active = 0;
};

Layouts& TheLayouts() {
  static auto* l = new Layouts;
  static const bool listed = zwin::ListLock(zwin::LockRank::kKeyboardLayouts, l->mutex);
  (void)listed;
  return *l;
}

HKL HklOf(const std::string& klid) {
  unsigned long id = std::strtoul(klid.c_str(), nullptr, 16);
  WORD lang = WORD(id & 0xFFFF);
  return reinterpret_cast<HKL>(static_cast<ULONG_PTR>(MAKELONG(lang, lang)));
}

}  // namespace

namespace {

// The key as of the input message the thread is handling: the input layer keeps the
// keyboard's live state, and the messages the thread has not read yet are still ahead of it.
BYTE ThreadKeyState(int vk) {
  BYTE live = zwin::KeyState(vk);
  if (!zwin::HasThreadQueue()) return live;
  const auto& queue = zwin::CurrentQueue();
  std::lock_guard<std::mutex> lock(zwin::WaitLock());
  return queue->KeyStateBeforeQueued(vk, live);
}

}  // namespace

SHORT WINAPI GetKeyState(int nVirtKey) {
  BYTE s = ThreadKeyState(nVirtKey & 0xFF);
  return SHORT(((s & 0x80) ? 0x8000 : 0) | (s & 0x01));
}

SHORT WINAPI GetAsyncKeyState(int vKey) {
  if (vKey <= 0 || vKey > 0xFE) return 0;
  return SHORT((zwin::KeyState(vKey) & 0x80) ? 0x8000 : 0);
}

BOOL WINAPI GetKeyboardState(PBYTE lpKeyState) {
  if (!lpKeyState) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (int vk = 0; vk < 256; ++vk) lpKeyState[vk] = ThreadKeyState(vk);
  return TRUE;
}

BOOL WINAPI SetKeyboardState(LPBYTE lpKeyState) {
  if (!lpKeyState) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (int vk = 0; vk < 256; ++vk) zwin::SetKeyState(vk, BYTE(lpKeyState[vk] & 0x81));
  return TRUE;
}

UINT WINAPI MapVirtualKeyA(UINT uCode, UINT uMapType) {
  switch (uMapType) {
    case MAPVK_VK_TO_VSC: {
      const KeyEntry* k = ByVk(uCode);
      return k ? k->scan : 0;
    }
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX: {
      const KeyEntry* k = ByScan(uCode & 0xFF);
      if (!k) return 0;
      if (uMapType == MAPVK_VSC_TO_VK_EX) {
        if (k->vk == VK_SHIFT) return (uCode & 0xFF) == 0x36 ? VK_RSHIFT : VK_LSHIFT;
        if (k->vk == VK_CONTROL) return VK_LCONTROL;
        if (k->vk == VK_MENU) return VK_LMENU;
      }
      return k->vk;
    }
    case MAPVK_VK_TO_CHAR: {
      if (uCode >= 'A' && uCode <= 'Z') return uCode;
      const KeyEntry* k = ByVk(uCode);
      return k ? UINT(static_cast<unsigned char>(k->plain)) : 0;
    }
    default:
      return 0;
  }
}

SHORT WINAPI VkKeyScanA(CHAR ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  for (const KeyEntry& k : kKeys) {
    if (k.vk >= VK_NUMPAD0 && k.vk <= VK_DIVIDE) continue;  // the main block's keys first
    if (k.plain && static_cast<unsigned char>(k.plain) == c) return SHORT(k.vk);
    if (k.shifted && static_cast<unsigned char>(k.shifted) == c) return SHORT(0x100 | k.vk);
  }
  if (c >= 1 && c <= 26) return SHORT(0x200 | ('A' + c - 1));  // Ctrl+letter
  return -1;
}

HKL WINAPI LoadKeyboardLayoutA(LPCSTR pwszKLID, UINT Flags) {
  if (!pwszKLID || std::strlen(pwszKLID) != 8) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  for (const char* p = pwszKLID; *p; ++p)
    if (!std::isxdigit(static_cast<unsigned char>(*p))) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  std::string id(pwszKLID);
  for (char& ch : id) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  Layouts& l = TheLayouts();
  std::lock_guard<std::mutex> lock(l.mutex);
  size_t i = 0;
  while (i < l.loaded.size() && l.loaded[i] != id) ++i;
  if (i == l.loaded.size()) l.loaded.push_back(id);
  if (Flags & KLF_ACTIVATE) l.active = i;
  return HklOf(id);
}

HKL WINAPI ActivateKeyboardLayout(HKL hkl, UINT) {
  Layouts& l = TheLayouts();
  std::lock_guard<std::mutex> lock(l.mutex);
  HKL previous = HklOf(l.loaded[l.active]);
  ULONG_PTR v = reinterpret_cast<ULONG_PTR>(hkl);
  if (v == HKL_NEXT) {
    l.active = (l.active + 1) % l.loaded.size();
    return previous;
  }
  if (v == HKL_PREV) {
    l.active = (l.active + l.loaded.size() - 1) % l.loaded.size();
    return previous;
  }
  for (size_t i = 0; i < l.loaded.size(); ++i)
    if (HklOf(l.loaded[i]) == hkl) {
      l.active = i;
      return previous;
    }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

HKL WINAPI GetKeyboardLayout(DWORD) {
  Layouts& l = TheLayouts();
  std::lock_guard<std::mutex> lock(l.mutex);
  return HklOf(l.loaded[l.active]);
}

BOOL WINAPI GetKeyboardLayoutNameA(LPSTR pwszKLID) {
  if (!pwszKLID) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Layouts& l = TheLayouts();
  std::lock_guard<std::mutex> lock(l.mutex);
  std::snprintf(pwszKLID, KL_NAMELENGTH, "%s", l.loaded[l.active].c_str());
  return TRUE;
}

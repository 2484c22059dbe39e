// TranslateMessage: keys to characters for the US layout. Characters of other
// scripts come from the input method as WM_CHAR bytes of their own.
#include <atomic>

#include "MessageQueue.h"
#include "winuser_input.h"
#include "zwin/Messages.h"

namespace zwin {

namespace {

std::atomic<BYTE> g_keys[256];

constexpr int kShift = 0x10, kControl = 0x11, kMenu = 0x12, kCapital = 0x14;

// As of the message being translated, not the keyboard now.
bool Down(int vk) { return GetKeyState(vk) < 0; }

// The character of `vk`, or 0 when the key makes none.
int CharOf(int vk, bool shift, bool control, bool caps) {
  if (vk >= 'A' && vk <= 'Z') {
    if (control) return vk - 'A' + 1;
    return (shift != caps) ? vk : vk - 'A' + 'a';
  }
  if (control) {
    switch (vk) {
      case 0x0D: return '\n';
      case 0x08: return 0x7F;
      case 0x1B: return 0x1B;
      case 0xDB: return 0x1B;
      case 0xDC: return 0x1C;
      case 0xDD: return 0x1D;
      default: return 0;
    }
  }
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : vk;
  if (vk >= 0x60 && vk <= 0x69) return '0' + (vk - 0x60);
  switch (vk) {
    case 0x08: case 0x09: case 0x0D: case 0x1B: case 0x20: return vk;
    case 0x6A: return '*';
    case 0x6B: return '+';
    case 0x6D: return '-';
    case 0x6E: return '.';
    case 0x6F: return '/';
    case 0xBA: return shift ? ':' : ';';
    case 0xBB: return shift ? '+' : '=';
    case 0xBC: return shift ? '<' : ',';
    case 0xBD: return shift ? '_' : '-';
    case 0xBE: return shift ? '>' : '.';
    case 0xBF: return shift ? '?' : '/';
    case 0xC0: return shift ? '~' : '`';
    case 0xDB: return shift ? '{' : '[';
    case 0xDC: return shift ? '|' : '\\';
    case 0xDD: return shift ? '}' : ']';
    case 0xDE: return shift ? '"' : '\'';
    default: return 0;
  }
}

}  // namespace

void SetKeyState(int vk, BYTE state) {
  if (vk >= 0 && vk < 256) g_keys[vk] = state;
}

BYTE KeyState(int vk) { return vk >= 0 && vk < 256 ? BYTE(g_keys[vk]) : 0; }

}  // namespace zwin

BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
  if (!lpMsg) return FALSE;
  UINT m = lpMsg->message;
  if (m == WM_KEYUP || m == WM_SYSKEYUP) return TRUE;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN) return FALSE;
  bool alt = zwin::Down(zwin::kMenu);
  bool control = zwin::Down(zwin::kControl);
  if (alt && control) return TRUE;  // AltGr: the US layout has nothing there
  int ch = zwin::CharOf(int(lpMsg->wParam & 0xFF), zwin::Down(zwin::kShift), control,
                        (GetKeyState(zwin::kCapital) & 0x01) != 0);
  if (ch) zwin::PostCharFirst(lpMsg->hwnd, m == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, WPARAM(ch), lpMsg->lParam);
  return TRUE;
}

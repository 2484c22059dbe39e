// GDK keysyms to Windows virtual keys, and evdev codes to PC scan codes:
// the one table each back end uses for keyboard input.
#include <gdk/gdkkeysyms.h>

#include "zdisplay/Backend.h"

namespace zdisplay {
namespace {

// Several keysyms may share one vk, so the pairs give an answer in one direction only: 0x25 comes
// from both the arrow key and the keypad's Left.
struct KeyPair {
  unsigned keysym;
  unsigned vk;
};

// Searched from the top, and only for keysyms that the ranges in VirtualKeyFromKeysym did not
// take. Left and right Shift, Control and Alt share one code each, so the side is lost here, while
// the two Super keys keep theirs.
constexpr KeyPair kKeys[] = {
    {GDK_KEY_BackSpace, 0x08}, {GDK_KEY_Tab, 0x09}, {GDK_KEY_ISO_Left_Tab, 0x09},
    {GDK_KEY_Clear, 0x0C}, {GDK_KEY_Return, 0x0D}, {GDK_KEY_Pause, 0x13},
    {GDK_KEY_Scroll_Lock, 0x91}, {GDK_KEY_Sys_Req, 0x2C}, {GDK_KEY_Escape, 0x1B},
    {GDK_KEY_Delete, 0x2E}, {GDK_KEY_Home, 0x24}, {GDK_KEY_Left, 0x25}, {GDK_KEY_Up, 0x26},
    {GDK_KEY_Right, 0x27}, {GDK_KEY_Down, 0x28}, {GDK_KEY_Page_Up, 0x21},
    {GDK_KEY_Page_Down, 0x22}, {GDK_KEY_End, 0x23}, {GDK_KEY_Begin, 0x0C},
    {GDK_KEY_Select, 0x29}, {GDK_KEY_Print, 0x2C}, {GDK_KEY_Execute, 0x2B},
    {GDK_KEY_Insert, 0x2D}, {GDK_KEY_Menu, 0x5D}, {GDK_KEY_Help, 0x2F},
    {GDK_KEY_Break, 0x03}, {GDK_KEY_Num_Lock, 0x90}, {GDK_KEY_Caps_Lock, 0x14},
    {GDK_KEY_Shift_L, 0x10}, {GDK_KEY_Shift_R, 0x10}, {GDK_KEY_Control_L, 0x11},
    {GDK_KEY_Control_R, 0x11}, {GDK_KEY_Alt_L, 0x12}, {GDK_KEY_Alt_R, 0x12},
    {GDK_KEY_Meta_L, 0x12}, {GDK_KEY_Meta_R, 0x12}, {GDK_KEY_ISO_Level3_Shift, 0x12},
    {GDK_KEY_Super_L, 0x5B}, {GDK_KEY_Super_R, 0x5C},
    // Keypad: with Num Lock off GDK reports the navigation keysyms instead.
    {GDK_KEY_KP_Multiply, 0x6A}, {GDK_KEY_KP_Add, 0x6B}, {GDK_KEY_KP_Separator, 0x6C},
    {GDK_KEY_KP_Subtract, 0x6D}, {GDK_KEY_KP_Decimal, 0x6E}, {GDK_KEY_KP_Divide, 0x6F},
    {GDK_KEY_KP_Enter, 0x0D}, {GDK_KEY_KP_Space, 0x20}, {GDK_KEY_KP_Tab, 0x09},
    {GDK_KEY_KP_Home, 0x24}, {GDK_KEY_KP_Left, 0x25}, {GDK_KEY_KP_Up, 0x26},
    {GDK_KEY_KP_Right, 0x27}, {GDK_KEY_KP_Down, 0x28}, {GDK_KEY_KP_Page_Up, 0x21},
    {GDK_KEY_KP_Page_Down, 0x22}, {GDK_KEY_KP_End, 0x23}, {GDK_KEY_KP_Begin, 0x0C},
    {GDK_KEY_KP_Insert, 0x2D}, {GDK_KEY_KP_Delete, 0x2E},
    // Input-method keys of CJK keyboards.
    {GDK_KEY_Henkan, 0x1C}, {GDK_KEY_Muhenkan, 0x1D}, {GDK_KEY_Hangul, 0x15},
    {GDK_KEY_Hangul_Hanja, 0x19}, {GDK_KEY_Kanji, 0x19},
    // Punctuation by its US key, shifted or not.
    {GDK_KEY_space, 0x20}, {GDK_KEY_semicolon, 0xBA}, {GDK_KEY_colon, 0xBA},
    {GDK_KEY_equal, 0xBB}, {GDK_KEY_plus, 0xBB}, {GDK_KEY_comma, 0xBC}, {GDK_KEY_less, 0xBC},
    {GDK_KEY_minus, 0xBD}, {GDK_KEY_underscore, 0xBD}, {GDK_KEY_period, 0xBE},
    {GDK_KEY_greater, 0xBE}, {GDK_KEY_slash, 0xBF}, {GDK_KEY_question, 0xBF},
    {GDK_KEY_grave, 0xC0}, {GDK_KEY_asciitilde, 0xC0}, {GDK_KEY_bracketleft, 0xDB},
    {GDK_KEY_braceleft, 0xDB}, {GDK_KEY_backslash, 0xDC}, {GDK_KEY_bar, 0xDC},
    {GDK_KEY_bracketright, 0xDD}, {GDK_KEY_braceright, 0xDD}, {GDK_KEY_apostrophe, 0xDE},
    {GDK_KEY_quotedbl, 0xDE}, {GDK_KEY_exclam, '1'}, {GDK_KEY_at, '2'},
    {GDK_KEY_numbersign, '3'}, {GDK_KEY_dollar, '4'}, {GDK_KEY_percent, '5'},
    {GDK_KEY_asciicircum, '6'}, {GDK_KEY_ampersand, '7'}, {GDK_KEY_asterisk, '8'},
    {GDK_KEY_parenleft, '9'}, {GDK_KEY_parenright, '0'},
};

}  // namespace

// Contiguous runs are computed, the rest is looked up in kKeys, and 0 means that no virtual key is
// known.
unsigned VirtualKeyFromKeysym(unsigned k) {
  // Both cases give the capital's code: c is two past a, so 'A' + 2 is 'C'.
  if (k >= GDK_KEY_a && k <= GDK_KEY_z) return 'A' + (k - GDK_KEY_a);
  if (k >= GDK_KEY_A && k <= GDK_KEY_Z) return 'A' + (k - GDK_KEY_A);
  if (k >= GDK_KEY_0 && k <= GDK_KEY_9) return '0' + (k - GDK_KEY_0);
  // F5 gives 0x70 + 4 = 0x74.
  if (k >= GDK_KEY_F1 && k <= GDK_KEY_F24) return 0x70 + (k - GDK_KEY_F1);
  // Keypad digits stay apart from the top row: keypad 7 gives 0x67, the top row's 7 gives 0x37.
  if (k >= GDK_KEY_KP_0 && k <= GDK_KEY_KP_9) return 0x60 + (k - GDK_KEY_KP_0);
  for (const KeyPair& p : kKeys)
    if (p.keysym == k) return p.vk;
  return 0;
}

// Scan codes repeat between key groups, so a caller needs the flag as well as the number: evdev 75
// gives 0x4B plain, evdev 105 gives 0x4B extended. `extended` may be null.
unsigned ScanCodeFromEvdev(unsigned code, bool* extended) {
  struct Ext {
    unsigned evdev, scan;
  };
  // evdev numbers below 89 are the set-1 codes; these need the E0 prefix.
  static constexpr Ext kExt[] = {
      {96, 0x1C},  {97, 0x1D},  {98, 0x35},  {99, 0x37},  {100, 0x38}, {102, 0x47},
      {103, 0x48}, {104, 0x49}, {105, 0x4B}, {106, 0x4D}, {107, 0x4F}, {108, 0x50},
      {109, 0x51}, {110, 0x52}, {111, 0x53}, {125, 0x5B}, {126, 0x5C}, {127, 0x5D},
  };
  // Set before any return, so that a plain or unknown key never leaves an old value behind.
  if (extended) *extended = false;
  // Shares 0x45 with Num Lock (evdev 69); the flag alone tells them apart, clear here and set
  // there.
  if (code == 119) return 0x45;  // Pause
  if (code > 0 && code < 89) {
    if (code == 69 && extended) *extended = true;  // Num Lock carries E0 on Windows
    return code;
  }
  // Codes with no row, such as 101, fall through to 0.
  for (const Ext& e : kExt) {
    if (e.evdev == code) {
      if (extended) *extended = true;
      return e.scan;
    }
  }
  return 0;
}

}  // namespace zdisplay

/*
 * Checks the two table-like functions that turn Linux key input into Windows-style codes: keysyms
 * into virtual keys, and evdev codes into scan codes with an extended flag. Both are plain calls
 * that need no back end or display.
 */
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include "zdisplay/Backend.h"

using namespace zdisplay;

// A shifted symbol gives the key that carries it, so exclam yields '1'. Left and right modifiers
// share one code, and a keysym without a key yields 0.
TEST(KeyMap, KeysymsToVirtualKeys) {
  struct {
    unsigned keysym, vk;
  } cases[] = {
      {GDK_KEY_a, 'A'}, {GDK_KEY_Z, 'Z'}, {GDK_KEY_7, '7'}, {GDK_KEY_exclam, '1'},
      {GDK_KEY_F1, 0x70}, {GDK_KEY_F12, 0x7B}, {GDK_KEY_F24, 0x87},
      {GDK_KEY_KP_0, 0x60}, {GDK_KEY_KP_9, 0x69}, {GDK_KEY_KP_Decimal, 0x6E},
      {GDK_KEY_KP_Enter, 0x0D}, {GDK_KEY_KP_End, 0x23},  // Num Lock off
      {GDK_KEY_Return, 0x0D}, {GDK_KEY_Escape, 0x1B}, {GDK_KEY_BackSpace, 0x08},
      {GDK_KEY_Tab, 0x09}, {GDK_KEY_ISO_Left_Tab, 0x09}, {GDK_KEY_Delete, 0x2E},
      {GDK_KEY_Page_Up, 0x21}, {GDK_KEY_Left, 0x25}, {GDK_KEY_Down, 0x28},
      {GDK_KEY_Shift_R, 0x10}, {GDK_KEY_Control_L, 0x11}, {GDK_KEY_Alt_R, 0x12},
      {GDK_KEY_Super_L, 0x5B}, {GDK_KEY_Menu, 0x5D}, {GDK_KEY_Caps_Lock, 0x14},
      {GDK_KEY_semicolon, 0xBA}, {GDK_KEY_plus, 0xBB}, {GDK_KEY_slash, 0xBF},
      {GDK_KEY_grave, 0xC0}, {GDK_KEY_backslash, 0xDC}, {GDK_KEY_quotedbl, 0xDE},
      {GDK_KEY_space, 0x20}, {GDK_KEY_Henkan, 0x1C},
      {0x4e2d, 0}, {GDK_KEY_VoidSymbol, 0},  // no key of their own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keysym);
    EXPECT_EQ(VirtualKeyFromKeysym(c.keysym), c.vk);
  }
}

TEST(KeyMap, EvdevCodesToScanCodes) {
  struct {
    // Codes 28 and 96 both give 0x1C, so only the extended flag tells them apart. An unmapped code
    // such as 200 gives 0 and clears the flag.
    unsigned evdev, scan;
    bool extended;
  } cases[] = {
      {1, 0x01, false},   {30, 0x1E, false},  {28, 0x1C, false}, {88, 0x58, false},
      {96, 0x1C, true},   {97, 0x1D, true},   {103, 0x48, true}, {111, 0x53, true},
      {125, 0x5B, true},  {69, 0x45, true},   {119, 0x45, false}, {200, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.evdev);
    // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
    // fails.
    bool ext = !c.extended;
    EXPECT_EQ(ScanCodeFromEvdev(c.evdev, &ext), c.scan);
    EXPECT_EQ(ext, c.extended);
  }
}

// A window region on the GTK back end under an X server of its own: the
// top-level window keeps only the region's part on screen; the rest shows
// what lies under it.
#include <gtk/gtk.h>
// After GTK: both define TRUE/FALSE the same way.
#include <gtest/gtest.h>
#include <windows.h>
#include <zwin/WindowRegion.h>

#include "GtkToplevels.h"
#include "MessagePump.h"
#include "XServer.h"
#include "zdisplay/Backend.h"

namespace {

using zephtest::PumpUntil;

bool ScreenIs(int x, int y, guchar r, guchar g, guchar b) {
  GdkPixbuf* px = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, 1, 1);
  if (!px) return false;
  const guchar* p = gdk_pixbuf_get_pixels(px);
  const bool same = p[0] == r && p[1] == g && p[2] == b;
  g_object_unref(px);
  return same;
}

TEST(WindowShapeGtkTest, AWindowRegionLeavesTheRestOfTheWindowOffTheScreen) {
  unsetenv("ZEPH_DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
  if (!zdisplay::Select("gtk")) GTEST_SKIP() << "the GTK display cannot be opened";
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hbrBackground = CreateSolidBrush(RGB(0x1e, 0x7b, 0x34));
  wc.lpszClassName = "WindowShapeGtkTest";
  RegisterClassA(&wc);
  HWND top = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "shaped", WS_POPUP, 100, 100, 200, 100, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(top);
  // The left half only.
  ASSERT_TRUE(SetWindowRgn(top, CreateRectRgn(0, 0, 100, 100), FALSE));
  ShowWindow(top, SW_SHOW);
  UpdateWindow(top);
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(top, copy), SIMPLEREGION);
  DeleteObject(copy);
  EXPECT_TRUE(PumpUntil([] { return ScreenIs(150, 150, 0x1e, 0x7b, 0x34); }, 10000)) << "the left half shows";
  EXPECT_FALSE(ScreenIs(250, 150, 0x1e, 0x7b, 0x34)) << "the right half is cut away";
  // No region: the whole window again.
  ASSERT_TRUE(SetWindowRgn(top, nullptr, TRUE));
  EXPECT_TRUE(PumpUntil([] { return ScreenIs(250, 150, 0x1e, 0x7b, 0x34); }, 10000));
  DestroyWindow(top);
  zdisplay::Select("headless");
}

}  // namespace

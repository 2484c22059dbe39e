/*
 * Drives a HeadlessBackend with no real display and checks what a caller can observe: parsed
 * monitor layouts, window pictures written as PNG, and the events a sink receives. Show, Focus,
 * Move and the Inject calls only queue events; Pump then hands them to the sink set with SetSink,
 * so the tests act first, pump, and compare the RecordingSink's lines. EventFd signals that queued
 * work is waiting. Tests build their own back end, so windows, focus, clipboard and sounds do not
 * carry over between them.
 */
#include "zdisplay/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <thread>

#include "RecordingSink.h"
#include "TempDir.h"

using namespace zdisplay;

namespace {

// A zero timeout makes poll report the descriptor's state at once, so the check never blocks and
// reads nothing from it.
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

std::string Rect(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

}  // namespace

// Rectangles are left,top,right,bottom. The first monitor is the primary one and alone loses 40
// rows of work area: 1080 becomes 1040. An entry without an offset goes to the right of the one
// before, so 1024x768 after 800x600 spans x 800 to 1824. Offsets may be negative: 1920x1080 at
// -1920,-56 ends at 0,1024.
TEST(HeadlessMonitors, FromEnvironment) {
  struct Case {
    const char* spec;
    std::vector<std::string> rects;  // rect/work per monitor
  } cases[] = {
      {nullptr, {"0,0,1920,1080/0,0,1920,1040"}},
      {"1920x1080,1280x1024+1920+0",
       {"0,0,1920,1080/0,0,1920,1040", "1920,0,3200,1024/1920,0,3200,1024"}},
      {"800x600,1024x768", {"0,0,800,600/0,0,800,560", "800,0,1824,768/800,0,1824,768"}},
      {"1280x1024+0+0,1920x1080-1920+-56",
       {"0,0,1280,1024/0,0,1280,984", "-1920,-56,0,1024/-1920,-56,0,1024"}},
      // Malformed lists fall back to the default screen.
      {"1920x", {"0,0,1920,1080/0,0,1920,1040"}},
      {"0x100", {"0,0,1920,1080/0,0,1920,1040"}},
      {"800x600,", {"0,0,1920,1080/0,0,1920,1040"}},
      {"800x600+5", {"0,0,1920,1080/0,0,1920,1040"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec ? c.spec : "(unset)");
    zephtest::ScopedEnv env("ZEPH_HEADLESS_MONITORS", c.spec ? c.spec : "");
    HeadlessBackend b;
    std::vector<Monitor> ms = b.Monitors();
    // Fatal on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(ms.size(), c.rects.size());
    for (size_t i = 0; i < ms.size(); ++i) {
      EXPECT_EQ(Rect(ms[i].rect) + "/" + Rect(ms[i].work), c.rects[i]);
      EXPECT_EQ(ms[i].primary, i == 0);
    }
  }
  std::vector<Monitor> scaled;
  // The number after @ is the monitor's scale. Parsing is static and needs neither the environment
  // variable nor a back end.
  ASSERT_TRUE(HeadlessBackend::ParseMonitors("3840x2160@2", &scaled));
  EXPECT_EQ(scaled[0].scale, 2);
}

// The screen shows the window's presented surface: a screenshot holds its
// pixels, a later surface replaces it, and the back end keeps the surface
// alive after its painter lets it go.
TEST(HeadlessWindows, PresentThenScreenshotGivesThePixels) {
  HeadlessBackend b;
  // The rectangle holds edges, not sizes: 100 to 104 and 50 to 53 make a window of 4x3 pixels, the
  // size of the surfaces painted below.
  NativeWindow w = b.CreateSurfaceWindow(7, WindowKind::TopLevel, {100, 50, 104, 53}, "t", 0, 0);
  ASSERT_NE(w, 0u);
  zephtest::TempDir dir;
  EXPECT_FALSE(b.WriteWindowPng(w, dir.file("none.png")));  // nothing presented yet
  auto filled = [](double r, double g, double bl) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 3);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, r, g, bl);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
  };
  // Writes the window to a PNG, reads it back and returns one pixel. The checks inside are EXPECT
  // because a fatal ASSERT can only be used in a function returning void.
  auto shot = [&](const char* name, int x, int y) {
    EXPECT_TRUE(b.WriteWindowPng(w, dir.file(name)));
    cairo_surface_t* png = cairo_image_surface_create_from_png(dir.file(name).c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 4);
    EXPECT_EQ(cairo_image_surface_get_height(png), 3);
    // The stride is in bytes and may exceed width times 4, so the row is found through the char
    // pointer before the pixel is indexed as a 32-bit value.
    const unsigned char* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    cairo_surface_destroy(png);
    // The pixel was copied out before the surface was destroyed, since the surface owns the data
    // that row points into.
    return p;
  };
  cairo_surface_t* red = filled(1, 0, 0);
  ASSERT_TRUE(b.Present(w, red, {0, 0, 4, 3}));
  cairo_surface_destroy(red);  // the back end holds its own reference
  EXPECT_EQ(shot("red.png", 2, 1), 0xFFFF0000u);
  cairo_surface_t* blue = filled(0, 0, 1);
  // The rectangle covers just pixel 1,1, yet the last shot finds blue at 3,2: the new surface
  // replaces the whole picture, not only that part.
  ASSERT_TRUE(b.Present(w, blue, {1, 1, 2, 2}));
  // Both refused calls come before the last screenshot, which therefore also shows that a failed
  // Present leaves the earlier picture in place.
  EXPECT_FALSE(b.Present(w, nullptr, {0, 0, 4, 3}));
  EXPECT_FALSE(b.Present(w + 100, blue, {0, 0, 4, 3}));  // no such window
  cairo_surface_destroy(blue);
  EXPECT_EQ(shot("blue.png", 3, 2), 0xFF0000FFu);
}

TEST(HeadlessWindows, TitleIsShownAsUtf8AndBadCallsFail) {
  HeadlessBackend b;
  NativeWindow w = b.CreateSurfaceWindow(1, WindowKind::TopLevel, {0, 0, 10, 10}, "許功蓋", 0,
                                         Flags::Caption);
  HeadlessBackend::WindowState st;
  ASSERT_TRUE(b.GetWindowState(w, &st));
  // Three bytes for each of the three characters, written as escapes so that the expected value
  // does not depend on how the source file is encoded.
  EXPECT_EQ(st.titleUtf8, "\xE8\xA8\xB1\xE5\x8A\x9F\xE8\x93\x8B");
  EXPECT_FALSE(st.visible);

  // Creation returns 0 when the owner, here 999, is not an existing window, and when the rectangle
  // is inverted: 5,5,0,0 has a width of -5.
  EXPECT_EQ(b.CreateSurfaceWindow(2, WindowKind::Popup, {0, 0, 5, 5}, "", 999, 0), 0u);
  EXPECT_EQ(b.CreateSurfaceWindow(2, WindowKind::Popup, {5, 5, 0, 0}, "", 0, 0), 0u);
  ASSERT_TRUE(b.DestroyWindow(w));
  // Once destroyed, a handle is refused by later calls, a second destroy included.
  EXPECT_FALSE(b.DestroyWindow(w));
  EXPECT_FALSE(b.Show(w, true, true));
  EXPECT_FALSE(b.InjectClose(w));
  EXPECT_FALSE(b.PlaySoundFile("/no/such/sound.wav"));
  std::string text;
  EXPECT_FALSE(b.GetClipboardText(&text));
}

TEST(HeadlessInput, InjectedInputReachesTheSinkFromPump) {
  HeadlessBackend b;
  RecordingSink sink;
  b.SetSink(&sink);
  NativeWindow a = b.CreateSurfaceWindow(11, WindowKind::TopLevel, {100, 200, 400, 400}, "", 0, 0);
  NativeWindow c = b.CreateSurfaceWindow(22, WindowKind::TopLevel, {500, 0, 600, 100}, "", 0, 0);
  // The second flag of Show tells whether to activate too, so a becomes active here and c is
  // merely made visible. This queues the activate and focus lines that come ahead of the input
  // below.
  b.Show(a, true, true);
  b.Show(c, true, false);

  MouseEvent down;
  down.kind = MouseKind::Down;
  down.button = MouseButton::Left;
  down.x = 10;
  down.y = 20;
  down.modifiers = Mod::Control;
  ASSERT_TRUE(b.InjectMouse(a, down));
  // The event's down field is left at its default, which the expected keydown line shows to be
  // true.
  KeyEvent key;
  key.vk = 'A';
  key.scanCode = 0x1E;
  ASSERT_TRUE(b.InjectKey(a, key));
  ASSERT_TRUE(b.InjectText(a, "\xE4\xB8\xAD"));
  ASSERT_TRUE(b.InjectClose(a));
  EXPECT_TRUE(sink.events.empty());  // nothing before the pump
  EXPECT_TRUE(Readable(b.EventFd()));

  ASSERT_TRUE(b.Pump(0));
  EXPECT_EQ(sink.events, (std::vector<std::string>{"11 activate", "11 focus",
                                                   "11 mouse down 1 10,20", "11 keydown 65",
                                                   "11 text \xE4\xB8\xAD", "11 close"}));
  ASSERT_EQ(sink.mice.size(), 1u);
  // Injected positions are relative to the window. The back end fills in the screen position from
  // the window's corner: 100+10 and 200+20.
  EXPECT_EQ(sink.mice[0].screenX, 110);
  EXPECT_EQ(sink.mice[0].screenY, 220);
  EXPECT_EQ(sink.mice[0].modifiers, unsigned(Mod::Control));
  EXPECT_EQ(sink.keys[0].scanCode, 0x1Eu);
  // One Pump delivers the whole queue and clears the descriptor; the next call finds no work and
  // returns false.
  EXPECT_FALSE(Readable(b.EventFd()));
  EXPECT_FALSE(b.Pump(0));

  // Capture sends mouse input to the captured window in its coordinates;
  // activation moves with Focus; Move is reported back as configure.
  sink.events.clear();
  ASSERT_TRUE(b.Capture(a));
  MouseEvent move;
  move.x = 5;
  move.y = 5;
  // Target and coordinates are settled at injection, not in Pump, since the capture is released
  // and c moved before pumping. Point 5,5 in c, whose corner is 500,0, is 505,5 on screen; less
  // a's corner 100,200 that gives 405,-195.
  b.InjectMouse(c, move);
  b.ReleaseCapture();
  b.InjectMouse(c, move);
  // The old window hears unfocus and deactivate before the new one hears activate and focus.
  b.Focus(c);
  b.Move(c, {0, 0, 50, 50});
  // Moving to the rectangle the window already has queues nothing, so a single configure line is
  // expected.
  b.Move(c, {0, 0, 50, 50});
  b.Pump(0);
  EXPECT_EQ(sink.events,
            (std::vector<std::string>{"11 mouse move 0 405,-195", "22 mouse move 0 5,5",
                                      "11 unfocus", "11 deactivate", "22 activate", "22 focus",
                                      "22 configure 0,0,50,50"}));

  // Events queued for a window that is destroyed before the pump are dropped.
  sink.events.clear();
  b.InjectClose(c);
  // c is the active window here, yet destroying it reports no focus change either.
  b.DestroyWindow(c);
  b.Pump(0);
  EXPECT_TRUE(sink.events.empty());
}

TEST(HeadlessInput, WakeEndsABlockedPumpFromAnotherThread) {
  HeadlessBackend b;
  std::thread t([&] {
    // The pause gives the main thread time to block in Pump first. A timeout of -1 has no limit,
    // so Wake is what ends the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    b.Wake();
  });
  EXPECT_TRUE(b.Pump(-1));
  t.join();
  // The earlier Pump used up the wake; a leftover one would make this call return true.
  EXPECT_FALSE(b.Pump(10));  // times out with nothing to do
}

TEST(HeadlessServices, ClipboardAndSoundsAreKept) {
  HeadlessBackend b;
  ASSERT_TRUE(b.SetClipboardText("\xE4\xB8\xAD abc"));
  std::string text;
  ASSERT_TRUE(b.GetClipboardText(&text));
  EXPECT_EQ(text, "\xE4\xB8\xAD abc");
  zephtest::TempDir dir;
  std::string wav = dir.file("ding.wav");
  // An empty file is enough: the path must exist, but the content need not be sound data.
  FILE* f = fopen(wav.c_str(), "w");
  fclose(f);
  b.Beep();
  ASSERT_TRUE(b.PlaySoundFile(wav));
  auto sounds = b.Sounds();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_TRUE(sounds[0].beep);
  EXPECT_EQ(sounds[1].path, wav);
}

TEST(HeadlessInput, ModalLoopInsideTheSinkKeepsEventOrder) {
  // A handler that runs a nested message loop on the first click, as a
  // dialog opened from a button does.
  struct ModalSink : RecordingSink {
    HeadlessBackend* b = nullptr;
    bool nested = false;
    void OnMouse(WindowId id, const MouseEvent& e) override {
      RecordingSink::OnMouse(id, e);
      // Set before the nested loop starts, so that a click delivered inside it would not open
      // another.
      if (!nested) {
        nested = true;
        // The nested loop must find the events still queued behind the click. If the outer Pump
        // took them all out beforehand, the key and close lines would come after "modal done".
        while (b->Pump(0)) {}
        events.push_back("modal done");
      }
    }
  } sink;
  HeadlessBackend b;
  sink.b = &b;
  b.SetSink(&sink);
  NativeWindow w = b.CreateSurfaceWindow(5, WindowKind::TopLevel, {0, 0, 10, 10}, "", 0, 0);
  MouseEvent m;
  m.kind = MouseKind::Down;
  b.InjectMouse(w, m);
  KeyEvent k;
  k.vk = 0x0D;
  b.InjectKey(w, k);
  b.InjectClose(w);
  b.Pump(0);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"5 mouse down 0 0,0", "5 keydown 13",
                                                   "5 close", "modal done"}));
}

// Activation requests on a menu or a NoActivate window are ignored, not treated as errors of Show,
// while Focus returns false for them. Hiding the active window leaves no window active, and a
// hidden window cannot take the capture.
TEST(HeadlessWindows, OnlyVisibleTopLevelsTakeFocus) {
  HeadlessBackend b;
  NativeWindow top = b.CreateSurfaceWindow(1, WindowKind::TopLevel, {0, 0, 10, 10}, "", 0, 0);
  NativeWindow menu = b.CreateSurfaceWindow(2, WindowKind::Menu, {0, 0, 10, 10}, "", top, 0);
  NativeWindow quiet = b.CreateSurfaceWindow(3, WindowKind::TopLevel, {0, 0, 10, 10}, "", 0,
                                             Flags::NoActivate);
  EXPECT_FALSE(b.Focus(top));  // hidden
  b.Show(top, true, false);
  EXPECT_EQ(b.ActiveWindow(), 0u);
  b.Show(menu, true, true);
  b.Show(quiet, true, true);
  EXPECT_EQ(b.ActiveWindow(), 0u);
  EXPECT_FALSE(b.Focus(menu));
  EXPECT_FALSE(b.Focus(quiet));
  EXPECT_TRUE(b.Focus(top));
  EXPECT_EQ(b.ActiveWindow(), top);
  b.Show(top, false, false);
  EXPECT_EQ(b.ActiveWindow(), 0u);
  EXPECT_FALSE(b.Capture(top));
}

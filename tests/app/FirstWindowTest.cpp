// The program itself: a copy of the install image in a fresh folder (so its
// zeph.ini and Log folder are the test's own), run headless.
#include <cairo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TempDir.h"


namespace fs = std::filesystem;

namespace {

// Where the program draws (client coordinates), as frame/QuoteView.h lays it out.
const RECT kGradient = {20, 150, 320, 190};
const COLORREF kGradientFrom = RGB(0, 64, 160);
const COLORREF kGradientTo = RGB(255, 200, 0);
const int kBitmapX = 340, kBitmapY = 150;

using programrun::NowMs;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every log file's text under the image's Log folder.
std::string LogText(const std::string& image) {
  std::string all;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(image + "/Log", ec))
    if (e.is_regular_file()) all += ReadAll(e.path().string());
  return all;
}

class FirstWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    m_image = m_dir.file("image");
    fs::create_directories(m_image);
    for (const char* f : {"peloWend", "zephVersion.so", "zephVersionTWCN.so", "zeph.ini"})
      fs::copy_file(std::string(ZEPH_TEST_INSTALL_DIR) + "/" + f, m_image + "/" + f);
    programrun::CopySimFiles(m_image);
  }

  pid_t Start(const std::vector<std::string>& args) { return programrun::Start(m_image, args); }

  static int Wait(pid_t pid, long ms) { return programrun::Wait(pid, ms); }

  zephtest::TempDir m_dir;
  std::string m_image;
  // The program is a sanitizer build too: it gets the tests' suppressions of
  // system-library leaks (fontconfig keeps its caches).
  zephtest::ScopedEnv m_lsan{"LSAN_OPTIONS", "print_suppressions=0:suppressions=" ZEPH_LSAN_SUPP};
};

struct Pixel {
  int r, g, b;
};

}  // namespace

TEST_F(FirstWindowTest, ScreenshotShowsThePaintedClient) {
  const std::string png = m_dir.file("shot.png");
  pid_t pid = Start({"--screenshot", png});
  ASSERT_GT(pid, 0);
  ASSERT_EQ(Wait(pid, 60000), 0);
  EXPECT_NE(LogText(m_image).find("ZEPH App InitInstance"), std::string::npos);

  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(s);
  // The surface covers the whole frame: the client starts inside its borders and below
  // the menu bar.
  RECT nc = {0, 0, 0, 0};
  ASSERT_TRUE(AdjustWindowRect(&nc, WS_OVERLAPPEDWINDOW, TRUE));
  const int ox = -nc.left;
  int oy = -nc.top;
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  ASSERT_GE(w, ox + 400);
  ASSERT_GE(h, oy + 200);
  auto at = [&](int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(s) + (oy + y) * cairo_image_surface_get_stride(s);
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[ox + x];
    return Pixel{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
  };
  auto near = [](Pixel p, COLORREF c) {
    return std::abs(p.r - int(GetRValue(c))) <= 3 && std::abs(p.g - int(GetGValue(c))) <= 3 &&
           std::abs(p.b - int(GetBValue(c))) <= 3;
  };
  // The program toolbar lies above the view: the view starts where the view's
  // background (its right part, away from the drawing) begins on the left edge.
  const Pixel viewBg = at(w - ox - 20, 200);
  int bar = 0;
  while (bar < 80 && !near(at(5, bar), RGB(viewBg.r, viewBg.g, viewBg.b))) bar++;
  ASSERT_LT(bar, 80);
  oy += bar;

  const Pixel bg = at(5, 5);
  // The text lines leave dark pixels.
  int dark = 0;
  for (int y = 16; y < 84; y++)
    for (int x = 20; x < 300; x++) {
      Pixel p = at(x, y);
      if (p.r < 100 && p.g < 100 && p.b < 100) dark++;
    }
  EXPECT_GT(dark, 50);
  // The three pens.
  EXPECT_TRUE(near(at(100, 100), RGB(200, 0, 0)));
  bool green = false, blue = false;
  for (int x = 20; x < 60; x++) {
    green = green || near(at(x, 114), RGB(0, 128, 0));
    blue = blue || near(at(x, 128), RGB(0, 0, 200));
  }
  EXPECT_TRUE(green);
  EXPECT_TRUE(blue);
  // The gradient runs from one colour at its left edge to the other at its right.
  EXPECT_TRUE(near(at(kGradient.left, 170), kGradientFrom));
  EXPECT_TRUE(near(at(kGradient.right - 1, 170), kGradientTo));
  Pixel mid = at((kGradient.left + kGradient.right) / 2, 170);
  EXPECT_GT(mid.r, 100);
  EXPECT_LT(mid.r, 160);
  EXPECT_FALSE(near(at(kGradient.right + 2, 170), kGradientTo));
  // The bitmap: teal and magenta squares.
  EXPECT_TRUE(near(at(kBitmapX + 2, kBitmapY + 2), RGB(0, 0xC0, 0xC0)));
  EXPECT_TRUE(near(at(kBitmapX + 10, kBitmapY + 2), RGB(0xFF, 0, 0xFF)));
  EXPECT_TRUE(near(at(kBitmapX + 40, kBitmapY + 2), RGB(bg.r, bg.g, bg.b)));
  cairo_surface_destroy(s);
}

TEST_F(FirstWindowTest, TheStartShowsTheDataLoginDialogBesideTheScreenshot) {
  const std::string png = m_dir.file("shot.png");
  pid_t pid = Start({"--screenshot", png});
  ASSERT_GT(pid, 0);
  ASSERT_EQ(Wait(pid, 60000), 0);
  // Nobody is remembered: the start's login step opened its dialog, which was pictured and cancelled.
  cairo_surface_t* s = cairo_image_surface_create_from_png(m_dir.file("shot-login.png").c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  EXPECT_GT(w, 300);
  EXPECT_GT(h, 200);
  EXPECT_LT(w, 800);
  cairo_surface_destroy(s);
  const std::string log = LogText(m_image);
  EXPECT_NE(log.find("CFrameMgr::ShowConnState"), std::string::npos) << log;
}

TEST_F(FirstWindowTest, TermSignalClosesTheWindowAndExitsCleanly) {
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  // The start line is written before the window opens and after the signals
  // are taken by the program.
  long end = NowMs() + 60000;
  while (LogText(m_image).find("CzephApp::InitInstance - display headless") == std::string::npos && NowMs() < end)
    usleep(20000);
  ASSERT_NE(LogText(m_image).find("CzephApp::InitInstance - display headless"), std::string::npos);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  // A bound for a loaded machine: the managers' end phases run before the exit.
  EXPECT_EQ(Wait(pid, 30000), 0);
}

TEST_F(FirstWindowTest, UnknownDisplaySettingFailsTheStart) {
  // ZEPH_DISPLAY would win over the setting.
  unsetenv("ZEPH_DISPLAY");
  std::string ini = ReadAll(m_image + "/zeph.ini");
  size_t app = ini.find("[App]");
  ASSERT_NE(app, std::string::npos);
  ini.insert(ini.find('\n', app) + 1, "Display=nowhere\n");
  std::ofstream(m_image + "/zeph.ini", std::ios::binary | std::ios::trunc) << ini;
  pid_t pid = Start({"--screenshot", m_dir.file("no.png")});
  setenv("ZEPH_DISPLAY", "headless", 1);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(Wait(pid, 60000), 1);
  EXPECT_FALSE(fs::exists(m_dir.file("no.png")));
}

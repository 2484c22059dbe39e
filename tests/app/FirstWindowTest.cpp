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
#include "InstallImage.h"
#include "FileText.h"
#include "TempDir.h"


namespace fs = std::filesystem;

namespace {

using zephtest::ReadAll;

using programrun::NowMs;

// Every log file's text under the image's Log folder.
std::string LogText(const std::string& image) {
  return zephtest::ReadTree(image + "/Log");
}

class FirstWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    m_image = m_dir.file("image");
    fs::create_directories(m_image);
    zephtest::PlaceInstallFiles(m_image, {"peloWend", "zephVersion.so", "zephVersionTWCN.so", "zeph.ini"});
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

TEST_F(FirstWindowTest, ScreenshotShowsTheMainFrameWithItsPageTab) {
  const std::string png = m_dir.file("shot.png");
  pid_t pid = Start({"--screenshot", png});
  ASSERT_GT(pid, 0);
  ASSERT_EQ(Wait(pid, programrun::kLimitMs), 0);
  EXPECT_NE(LogText(m_image).find("ZEPH App InitInstance"), std::string::npos);

  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // Maximised on the one headless monitor's work area.
  EXPECT_GE(w, 1900);
  EXPECT_GE(h, 1000);
  auto at = [&](int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return Pixel{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
  };
  auto black = [](Pixel p) { return p.r < 8 && p.g < 8 && p.b < 8; };
  // Page tab 0 fills the frame between the bars with the empty page's colour
  // (the dark style's background), across the whole width.
  const int x = w / 2;
  int top = 0;
  while (top < h && !black(at(x, top))) top++;
  // The page's pane frame draws its border lines inside the page: the page
  // ends at its last black row above the status bar.
  int bottom = h - 1;
  while (bottom > top && !black(at(x, bottom))) bottom--;
  bottom++;
  ASSERT_LT(top, 150) << "the menu and the program toolbar lie above the page";
  EXPECT_GT(bottom - top, h * 3 / 5) << "the page fills the frame above the order pane";
  EXPECT_TRUE(black(at(20, (top + bottom) / 2)));
  EXPECT_TRUE(black(at(w - 20, (top + bottom) / 2)));
  // The toolbar's labels above the page and the status bar's page tabs below it.
  auto darkIn = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int yy = y0; yy < y1; yy++)
      for (int xx = x0; xx < x1; xx++) {
        Pixel p = at(xx, yy);
        if (p.r < 100 && p.g < 100 && p.b < 100) n++;
      }
    return n;
  };
  EXPECT_GT(darkIn(0, top - 30, 200, top), 20);
  ASSERT_LT(bottom + 5, h);
  EXPECT_FALSE(black(at(x, bottom + 5)));
  EXPECT_GT(darkIn(0, bottom, 120, h), 20);
  cairo_surface_destroy(s);
}

TEST_F(FirstWindowTest, TheStartShowsTheDataLoginDialogBesideTheScreenshot) {
  const std::string png = m_dir.file("shot.png");
  pid_t pid = Start({"--screenshot", png});
  ASSERT_GT(pid, 0);
  ASSERT_EQ(Wait(pid, programrun::kLimitMs), 0);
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
  EXPECT_EQ(Wait(pid, programrun::kLimitMs), 0);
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
  EXPECT_EQ(Wait(pid, programrun::kLimitMs), 1);
  EXPECT_FALSE(fs::exists(m_dir.file("no.png")));
}

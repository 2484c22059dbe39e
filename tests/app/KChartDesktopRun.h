#pragma once
// The K-chart page of 2330.TW through the program's start-up on the desktop
// back end, after the market's close (nothing trades: only the user changes
// the chart), with an X connection for the test's clicks, keys and pixels.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <fstream>
#include <ios>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "XServer.h"
// Last: X11's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>

class KChartDesktopRun : public programrun::ImageTest {
 protected:
  explicit KChartDesktopRun(const char* user) : m_user(user) {}
  void SetUp() override {
    unsetenv("WAYLAND_DISPLAY");
    if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
    m_dpy = XOpenDisplay(nullptr);
    ASSERT_NE(m_dpy, nullptr);
    MakeImage();
    // Before the after-hours sessions, slowed: nothing trades while the test runs.
    std::ofstream(m_image + "/Sim/Clock.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Clock mode=\"session\" start=\"13:35:00\" speed=\"0.1\"/>\n";
    RememberUser(m_user);
    SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\KLine.xml?2330.TW");
  }
  void TearDown() override {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      programrun::Wait(m_pid, 30000);
    }
    if (m_dpy) XCloseDisplay(m_dpy);
  }

  zephtest::ScopedEnv m_gtk{"ZEPH_DISPLAY", "gtk"};
  const char* m_user;
  Display* m_dpy = nullptr;
  pid_t m_pid = -1;
};

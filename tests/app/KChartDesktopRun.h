#pragma once
// The K-chart page of 2330.TW through the program's start-up on the desktop
// back end, after the market's close (nothing trades: only the user changes
// the chart), with an X connection for the test's clicks, keys and pixels.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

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
      programrun::Wait(m_pid);
    }
    if (m_dpy) XCloseDisplay(m_dpy);
  }

  // The bars a paint of the chart showed, as its log line tells them.
  struct Bars {
    int freq = -1, first = -1, count = -1, slots = -1;
    bool operator==(const Bars& o) const {
      return freq == o.freq && first == o.first && count == o.count && slots == o.slots;
    }
    // A view that shows the newest bar follows the newest bars on a reload.
    bool HoldsNewest() const { return first + slots >= count; }
  };
  // What the chart's last paint after the log's offset showed; freq -1 when
  // none painted since.
  Bars Painted(size_t from = 0) const {
    static const std::string kTag = "CTAChartWnd::OnPaint - 2330.TW ";
    const std::string log = Log();
    Bars b;
    const size_t at = log.rfind(kTag);
    if (at != std::string::npos && at >= from)
      sscanf(log.c_str() + at + kTag.size(), "frequency %d: bar %d of %d first, %d slots", &b.freq, &b.first,
             &b.count, &b.slots);
    return b;
  }
  // The chart's paint after the offset of other bars than `was` (freq -1 when
  // none came): the chart drew what was asked of it after the offset (or what
  // a reload did meanwhile), so the screen shows it next.
  Bars PaintedOtherThan(const Bars& was, size_t from) const {
    const long end = programrun::NowMs() + 90000;
    Bars now;
    while ((now = Painted(from)).freq < 0 || now == was) {
      if (programrun::NowMs() > end) return Bars();
      usleep(50000);
    }
    return now;
  }

  zephtest::ScopedEnv m_gtk{"ZEPH_DISPLAY", "gtk"};
  const char* m_user;
  Display* m_dpy = nullptr;
  pid_t m_pid = -1;
};

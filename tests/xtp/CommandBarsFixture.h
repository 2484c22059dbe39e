#pragma once
// A small frame on the headless display that hosts command bars: it records
// the commands its bars send and may answer the create-control record.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zdisplay/HeadlessBackend.h>
#include <zwin/InputHooks.h>

#include <XTPCommandBars.h>
#include <XTPToolBar.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/ThreadLoopPump.h"

namespace barstest {

class CTestFrame : public CWnd {
 public:
  std::vector<UINT> commands;
  std::vector<LPARAM> listPopups;  // lParam of each list-popup notice
  std::function<CXTPControl*(XTP_COMMANDBARS_CREATECONTROL&)> createControl;
  std::vector<UINT> keys;  // WM_KEYDOWN the frame itself received
  std::vector<UINT> pretranslated;  // WM_KEYDOWN offered to the frame's PreTranslateMessage

  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN) pretranslated.push_back(UINT(pMsg->wParam));
    return CWnd::PreTranslateMessage(pMsg);
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_COMMAND:
        if (lParam == 0) commands.push_back(LOWORD(wParam));
        return 0;
      case WM_XTP_CREATECONTROL: {
        auto* cs = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam);
        cs->pControl = createControl ? createControl(*cs) : nullptr;
        return cs->pControl != nullptr;
      }
      case WM_XTP_INITLISTPOPUP:
        listPopups.push_back(lParam);
        return 0;
      case WM_KEYDOWN:
        keys.push_back(UINT(wParam));
        return 0;
      default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
  }
};

class CommandBarsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
    backend = static_cast<zdisplay::HeadlessBackend*>(be);
    ASSERT_NE(backend, nullptr);
    zwin::EnsureInputSink();
    ASSERT_TRUE(frame.CreateEx(0, NULL, "bars", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 50, 50, 640, 300, NULL,
                               NULL));
    ::SetForegroundWindow(frame.m_hWnd);
    bars.SetSite(&frame);
    Pump();
  }
  void TearDown() override {
    // The bars' windows go before the frame's.
    while (bars.GetCount() > 0) bars.Remove(bars.GetAt(0));
    if (frame.m_hWnd) frame.DestroyWindow();
  }

  static void Pump() { zephtest::PumpThreadLoop(); }

  zdisplay::NativeWindow NativeOf(HWND hwnd) const {
    for (zdisplay::NativeWindow n : backend->ZOrder()) {
      zdisplay::HeadlessBackend::WindowState st;
      if (backend->GetWindowState(n, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(hwnd)) return n;
    }
    return 0;
  }
  // A key pressed on the display: it reaches the focus window through the thread loop.
  void Key(unsigned vk) {
    zdisplay::KeyEvent e;
    e.vk = vk;
    e.down = true;
    ASSERT_TRUE(backend->InjectKey(NativeOf(frame.m_hWnd), e));
    Pump();
    e.down = false;
    backend->InjectKey(NativeOf(frame.m_hWnd), e);
    Pump();
  }
  void Text(const char* utf8) {
    ASSERT_TRUE(backend->InjectText(NativeOf(frame.m_hWnd), utf8));
    Pump();
  }
  // The mouse at a point of a top-level window (window coordinates).
  void Mouse(HWND top, int x, int y, zdisplay::MouseKind kind) {
    zdisplay::MouseEvent e;
    e.kind = kind;
    e.button = kind == zdisplay::MouseKind::Move ? zdisplay::MouseButton::None : zdisplay::MouseButton::Left;
    e.x = x;
    e.y = y;
    ASSERT_TRUE(backend->InjectMouse(NativeOf(top), e));
  }
  static COLORREF Pixel(HWND h, int x, int y) {
    HDC dc = ::GetDC(h);
    COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(h, dc);
    return c;
  }

  zdisplay::HeadlessBackend* backend = nullptr;
  CTestFrame frame;
  CXTPCommandBars bars;
};

}  // namespace barstest

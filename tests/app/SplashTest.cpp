// The segmented progress bar and the splash thread on the headless display.
#include <gtest/gtest.h>
#include <time.h>

#include <atomic>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "MessagePump.h"
#include "ProgressCtrlEx.h"
#include "SplashThread.h"
#include "TempDir.h"
#include "zwin/Path.h"
#include "zwin/WindowRegion.h"

namespace {

long NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000;
}

// A 24-bit .bmp of one colour.
void WriteBmp(const std::string& path, int w, int h, COLORREF clr) {
  const int stride = (w * 3 + 3) & ~3;
  const int image = stride * h;
  std::string f(54 + image, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) f[at + i] = char((v >> (8 * i)) & 0xFF);
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, 54 + image);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  f[26] = 1;
  f[28] = 24;
  put32(34, image);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      size_t at = 54 + y * stride + x * 3;
      f[at] = char(GetBValue(clr));
      f[at + 1] = char(GetGValue(clr));
      f[at + 2] = char(GetRValue(clr));
    }
  std::ofstream(path, std::ios::binary) << f;
}

// Records which blocks each paint drew active, normal or partly filled.
class CProbeProgress : public CProgressCtrlEx {
 public:
  using CProgressCtrlEx::CProgressCtrlEx;
  std::vector<char> blocks;  // 'A' active, 'n' normal, 'p' normal with a partial fill

 protected:
  void DrawBackground(CDC* pDC, const RECT& rect) override {
    blocks.clear();
    CProgressCtrlEx::DrawBackground(pDC, rect);
  }
  void DrawBlock(CDC* pDC, const RECT& rect) override {
    blocks.push_back('n');
    CProgressCtrlEx::DrawBlock(pDC, rect);
  }
  void DrawActiveBlock(CDC* pDC, const RECT& rect) override {
    blocks.push_back('A');
    CProgressCtrlEx::DrawActiveBlock(pDC, rect);
  }
  void DrawPartialBlock(CDC* pDC, const RECT& rect, int nWidth) override {
    if (!blocks.empty()) blocks.back() = 'p';
    CProgressCtrlEx::DrawPartialBlock(pDC, rect, nWidth);
  }
};

class ProgressCtrlExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 230, 40, NULL, 0));
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 225, 25), &parent, 6700));
  }
  void TearDown() override {
    bar.DestroyWindow();
    parent.DestroyWindow();
  }
  std::string Painted() {
    bar.Invalidate(FALSE);
    bar.UpdateWindow();
    return std::string(bar.blocks.begin(), bar.blocks.end());
  }
  std::vector<int> Steps(int n) {
    std::vector<int> pos;
    for (int i = 0; i < n; i++) {
      bar.SendMessage(PCE_STEPANIM);
      pos.push_back(bar.GetPosition());
    }
    return pos;
  }

  CWnd parent;
  CProbeProgress bar{20, 0};
};

}  // namespace

TEST_F(ProgressCtrlExTest, BounceTurnsAtTheLastAndTheFirstBlock) {
  std::vector<int> pos = Steps(40);
  std::vector<int> expected;
  for (int p = 1; p <= 19; p++) expected.push_back(p);
  for (int p = 18; p >= 0; p--) expected.push_back(p);
  expected.push_back(1);
  expected.push_back(2);
  EXPECT_EQ(pos, expected);
  bar.SendMessage(PCE_SETPOS, 7);
  EXPECT_EQ(Painted(), "nnnnnnnAnnnnnnnnnnnn");
}

TEST_F(ProgressCtrlExTest, ForwardAndBackwardWrapAround) {
  bar.SendMessage(PCE_SETBARSTATE, CProgressCtrlEx::STATE_FORWARD);
  bar.SendMessage(PCE_SETPOS, 18);
  EXPECT_EQ(Steps(3), (std::vector<int>{19, 0, 1}));

  bar.SendMessage(PCE_SETBARSTATE, CProgressCtrlEx::STATE_BACKWARD);
  bar.SendMessage(PCE_SETSTEPMODE, CProgressCtrlEx::STEP_BLOCKS);
  EXPECT_EQ(bar.GetPosition(), 20);
  EXPECT_EQ(bar.GetDirection(), -1);
  bar.SendMessage(PCE_SETPOS, 1);
  EXPECT_EQ(Steps(3), (std::vector<int>{0, 19, 18}));
}

TEST_F(ProgressCtrlExTest, SubStepsFillBlocksPartly) {
  bar.SendMessage(PCE_SETSUBSTEPS, 4);  // also resets the position
  bar.SendMessage(PCE_SETSTEPMODE, CProgressCtrlEx::STEP_SUBSTEPS);
  EXPECT_EQ(bar.GetPosition(), 0);
  bar.SendMessage(PCE_SETPOS, 10);  // two and a half blocks
  EXPECT_EQ(Painted(), "AApnnnnnnnnnnnnnnnnn");
  std::vector<int> pos = Steps(80);
  EXPECT_EQ(pos[68], 79);  // the turn comes at the last sub-step
  EXPECT_EQ(pos[69], 78);
}

TEST_F(ProgressCtrlExTest, PositionKindShowsThePositionOverTheRange) {
  bar.SendMessage(PCE_SETANIMMODE, CProgressCtrlEx::KIND_POSITION);
  bar.SendMessage(PCE_SETRANGE, static_cast<WPARAM>(-100), 100);
  bar.SendMessage(PCE_SETPOS, 100);
  EXPECT_EQ(Painted(), "AAAAAAAAAAnnnnnnnnnn");
  bar.SendMessage(PCE_STARTANIM);  // position bars do not animate
  EXPECT_FALSE(bar.IsAnimating());

  // The pixels: the active fill left, the block fill right.
  CClientDC dc(&bar);
  EXPECT_EQ(dc.GetPixel(30, 10), RGB(190, 220, 255));
  EXPECT_EQ(dc.GetPixel(180, 10), RGB(160, 190, 240));
}

// The animation steps on the bar's own thread, from its window's timer: a stop
// waits for no other thread, and no step comes after it.
TEST_F(ProgressCtrlExTest, AnimationStepsOnItsWindowsTimerAndStopsAtOnce) {
  bar.SendMessage(PCE_SETINTERVAL, 10);
  bar.SendMessage(PCE_STARTANIM);
  EXPECT_TRUE(bar.IsAnimating());
  EXPECT_EQ(bar.GetPosition(), 0) << "no step outside the thread's loop";
  EXPECT_TRUE(zephtest::PumpUntil([&] { return bar.GetPosition() >= 3; }, 3000));
  bar.SendMessage(PCE_STOPANIM);
  EXPECT_FALSE(bar.IsAnimating());
  const int at = bar.GetPosition();
  zephtest::PumpUntil([] { return false; }, 50);
  EXPECT_EQ(bar.GetPosition(), at);
}

// ---- the splash thread ----

namespace {

CSplashThread* StartSplash(const std::string& bmp, BOOL bProgress, COLORREF clrTransparent = CLR_INVALID) {
  auto* pThread = static_cast<CSplashThread*>(
      AfxBeginThread(RUNTIME_CLASS(CSplashThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
  if (!pThread) return nullptr;
  pThread->m_bAutoDelete = FALSE;
  pThread->SetBitmapFile(zwin::ToWinPath(bmp).c_str(), clrTransparent);
  pThread->SetShowProgress(bProgress);
  pThread->ResumeThread();
  long until = NowMs() + 5000;
  while (!pThread->IsSplashReady() && NowMs() < until) ::Sleep(5);
  return pThread;
}

std::atomic<int> g_timeouts{0};
int OnSplashTimeout() { return ++g_timeouts; }

}  // namespace

TEST(SplashThreadTest, ShowsThePictureAndClosesOnlyWhenStopped) {
  zephtest::TempDir dir;
  WriteBmp(dir.file("splash.bmp"), 320, 200, RGB(10, 40, 90));
  CSplashThread* pThread = StartSplash(dir.file("splash.bmp"), FALSE);
  ASSERT_NE(pThread, nullptr);
  HWND hWnd = pThread->GetSplashWnd()->m_hWnd;
  ASSERT_TRUE(::IsWindow(hWnd));
  RECT rc;
  ::GetWindowRect(hWnd, &rc);
  EXPECT_EQ(rc.right - rc.left, 320);
  EXPECT_EQ(rc.bottom - rc.top, 200);
  EXPECT_TRUE(::GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(::IsWindowVisible(hWnd));

  pThread->SetSplashText("\xB8\xFC\xA4\x4A\xA4\xA4");  // 載入中, from this thread
  EXPECT_STREQ(pThread->GetSplashWnd()->GetSplashText(), "\xB8\xFC\xA4\x4A\xA4\xA4");

  ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
  ::SendMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(::IsWindow(hWnd));
  EXPECT_NE(::WaitForSingleObject(pThread->m_hThread, 50), WAIT_OBJECT_0);

  pThread->StopSplash();
  EXPECT_EQ(::WaitForSingleObject(pThread->m_hThread, 5000), WAIT_OBJECT_0);
  EXPECT_FALSE(::IsWindow(hWnd));
  delete pThread;
}

// The exit goes on while the closing splash appears, so its close can come
// before the thread's loop painted it: the picture is drawn before it goes.
TEST(SplashThreadTest, ASplashClosedBeforeItsFirstPaintIsDrawnFirst) {
  zephtest::TempDir dir;
  WriteBmp(dir.file("splash.bmp"), 160, 100, RGB(10, 40, 90));
  struct CountingSplash : CSplashWnd {
    int paints = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_PAINT) paints++;
      return CSplashWnd::WindowProc(message, wParam, lParam);
    }
  };
  for (const bool byClose : {true, false}) {
    CountingSplash splash;
    splash.SetBitmapFile(zwin::ToWinPath(dir.file("splash.bmp")).c_str(), CLR_INVALID);
    ASSERT_TRUE(splash.CreateSplash());
    EXPECT_EQ(splash.paints, 0) << "painted before any loop ran";
    splash.AllowClose();
    if (byClose) {
      splash.SendMessage(WM_CLOSE);  // the posted close of StopSplash, taken before the paint
    } else {
      splash.DrawBeforeClose();  // the thread's end when stopped while the window was made
      splash.DestroyWindow();
    }
    EXPECT_EQ(splash.paints, 1) << (byClose ? "closed" : "ended");
    EXPECT_EQ(splash.m_hWnd, nullptr);
  }
}

// With a transparent colour the splash takes the shape of its picture: the
// whole rectangle for a picture without that colour, nothing of a picture all of it.
TEST(SplashThreadTest, ATransparentColourGivesTheWindowThePicturesShape) {
  zephtest::TempDir dir;
  WriteBmp(dir.file("splash.bmp"), 120, 80, RGB(10, 40, 90));
  struct Case {
    COLORREF transparent;
    int kind;
  };
  for (const Case c : {Case{RGB(255, 0, 255), SIMPLEREGION}, Case{RGB(10, 40, 90), NULLREGION}}) {
    CSplashThread* pThread = StartSplash(dir.file("splash.bmp"), FALSE, c.transparent);
    ASSERT_NE(pThread, nullptr);
    HWND hWnd = pThread->GetSplashWnd()->m_hWnd;
    ASSERT_TRUE(::IsWindow(hWnd));
    HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(hWnd, rgn), c.kind);
    RECT box{};
    ::GetRgnBox(rgn, &box);
    if (c.kind == SIMPLEREGION) {
      EXPECT_TRUE(box.left == 0 && box.top == 0 && box.right == 120 && box.bottom == 80);
    }
    ::DeleteObject(rgn);
    pThread->StopSplash();
    EXPECT_EQ(::WaitForSingleObject(pThread->m_hThread, 5000), WAIT_OBJECT_0);
    delete pThread;
  }
}

TEST(SplashThreadTest, WatchdogCallsBackAndStopsTheBar) {
  zephtest::TempDir dir;
  WriteBmp(dir.file("splash.bmp"), 300, 120, RGB(200, 200, 200));
  CSplashThread* pThread = StartSplash(dir.file("splash.bmp"), TRUE);
  ASSERT_NE(pThread, nullptr);
  CSplashWnd* pSplash = pThread->GetSplashWnd();
  pThread->SetTimeoutCallback(&OnSplashTimeout);
  ASSERT_NE(pSplash->GetProgressCtrl(), nullptr);
  CRect rcBar;
  pSplash->GetProgressCtrl()->GetWindowRect(&rcBar);
  EXPECT_EQ(rcBar.Width(), 300 - 72);
  EXPECT_EQ(rcBar.Height(), 10);
  EXPECT_TRUE(pSplash->GetProgressCtrl()->IsAnimating());

  ::SendMessageA(pSplash->m_hWnd, WM_CLOSE, 0, 0);  // a stray close keeps the bar
  EXPECT_NE(pSplash->GetProgressCtrl(), nullptr);

  int before = g_timeouts;
  ::SendMessageA(pSplash->m_hWnd, WM_TIMER, CSplashWnd::TIMER_WATCHDOG, 0);
  EXPECT_EQ(g_timeouts, before + 1);
  EXPECT_EQ(pSplash->GetProgressCtrl(), nullptr);
  EXPECT_TRUE(::IsWindow(pSplash->m_hWnd));

  pThread->StopSplash();
  EXPECT_EQ(::WaitForSingleObject(pThread->m_hThread, 5000), WAIT_OBJECT_0);
  delete pThread;
}

TEST(SplashThreadTest, StopSplashReturnsWhenThePictureIsMissing) {
  CSplashThread* pThread = StartSplash("/nonexistent/splash.bmp", FALSE);
  ASSERT_NE(pThread, nullptr);
  pThread->StopSplash();
  EXPECT_EQ(::WaitForSingleObject(pThread->m_hThread, 5000), WAIT_OBJECT_0);
  delete pThread;
}

// A stop that comes before the splash thread made its window returns at once,
// and the thread then makes none and ends.
TEST(SplashThreadTest, AStopBeforeTheWindowIsMadeMakesNone) {
  zephtest::TempDir dir;
  WriteBmp(dir.file("splash.bmp"), 320, 200, RGB(10, 40, 90));
  auto* pThread = static_cast<CSplashThread*>(
      AfxBeginThread(RUNTIME_CLASS(CSplashThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
  ASSERT_NE(pThread, nullptr);
  pThread->m_bAutoDelete = FALSE;
  pThread->SetBitmapFile(zwin::ToWinPath(dir.file("splash.bmp")).c_str());
  pThread->StopSplash();
  pThread->ResumeThread();
  EXPECT_EQ(::WaitForSingleObject(pThread->m_hThread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(pThread->GetSplashWnd()->m_hWnd, nullptr);
  delete pThread;
}

ZEPH_CHILD_ROUTINE(SplashWatchdog) {
  CSplashThread* pThread = StartSplash(args.at(0), TRUE);
  if (!pThread || !pThread->GetSplashWnd()->m_hWnd) return 1;
  ::PostMessageA(pThread->GetSplashWnd()->m_hWnd, WM_TIMER, CSplashWnd::TIMER_WATCHDOG, 0);
  ::Sleep(10000);
  return 2;  // the watchdog should have ended the process by now
}

TEST(SplashThreadTest, WatchdogWithoutCallbackEndsTheProcessWithMinusOne) {
  zephtest::TempDir dir;
  WriteBmp(dir.file("splash.bmp"), 200, 100, RGB(0, 0, 0));
  EXPECT_EQ(zephtest::RunChild("SplashWatchdog", {dir.file("splash.bmp")}), 255);
}

// Timers: due order, one pending WM_TIMER per timer, kill, reset, procedures.
#include <windows.h>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "zwin/Messages.h"

namespace msgtest {
// Checks when WM_TIMER arrives for window timers and thread timers, using real sleeps. Lower time
// limits leave a few milliseconds for rounding, and upper ones are wide enough for a slow machine.
// NextTimer takes messages off the queue until a timer message turns up, so it also discards
// whatever else was waiting. Each test calls Drain before its first SetTimer and ends its timers
// before it finishes, because the tests share one thread and its queue.
HWND MakeWindow(WNDPROC proc);
std::vector<MSG> Drain(HWND filter = nullptr, UINT min = 0, UINT max = 0);
}  // namespace msgtest

using msgtest::Drain;
using msgtest::MakeWindow;

namespace {

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Waits for the next WM_TIMER (other messages are dropped); 0 when none comes in time.
UINT_PTR NextTimer(DWORD withinMs, HWND* hwnd = nullptr) {
  DWORD start = GetTickCount();
  MSG msg;
  // The unsigned difference stays right when GetTickCount wraps round to 0.
  while (GetTickCount() - start < withinMs) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_TIMER) {
        if (hwnd) *hwnd = msg.hwnd;
        return msg.wParam;
      }
      continue;
    }
    // Waits at most 10 ms at a time, so the deadline is checked again even when nothing arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return 0;
}

// Filled by RecordProc when a timer message is dispatched; the test that uses it clears it first.
std::vector<UINT_PTR> g_procIds;
VOID CALLBACK RecordProc(HWND, UINT msg, UINT_PTR id, DWORD) {
  if (msg == WM_TIMER) g_procIds.push_back(id);
}

}  // namespace

// Periods of 90, 30 and 60 ms for timers 1, 2 and 3 make the due order 2, 3, 1, which differs from
// both the id order and the order of setting. Taking timer 2 must not let its next period come
// ahead of the other two.
TEST(Timer, FiresInDueOrder) {
  HWND w = MakeWindow(PlainProc);
  ASSERT_TRUE(w);
  Drain();
  ASSERT_EQ(SetTimer(w, 1, 90, nullptr), 1u);
  ASSERT_EQ(SetTimer(w, 2, 30, nullptr), 2u);
  ASSERT_EQ(SetTimer(w, 3, 60, nullptr), 3u);
  // Sleeping past all three: WM_TIMER still comes earliest-due first.
  Sleep(120);
  std::vector<UINT_PTR> order;
  for (int i = 0; i < 3; ++i) order.push_back(NextTimer(1000));
  EXPECT_EQ(order, (std::vector<UINT_PTR>{2, 3, 1}));
  KillTimer(w, 1);
  KillTimer(w, 2);
  KillTimer(w, 3);
  DestroyWindow(w);
}

TEST(Timer, NeverTwoPendingForOneTimer) {
  HWND w = MakeWindow(PlainProc);
  ASSERT_TRUE(w);
  Drain();
  SetTimer(w, 5, 10, nullptr);
  Sleep(100);  // ten periods pass unattended
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, w);
  EXPECT_EQ(msg.wParam, 5u);
  // Nothing is left, so missed periods are not made up, and the next one counts from about now.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  // Posted messages come before a due timer.
  Sleep(20);
  PostMessageA(w, WM_USER, 0, 0);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_USER));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_TIMER));
  KillTimer(w, 5);
  DestroyWindow(w);
}

TEST(Timer, KilledTimerNeverFires) {
  HWND w = MakeWindow(PlainProc);
  ASSERT_TRUE(w);
  Drain();
  SetTimer(w, 9, 10, nullptr);
  Sleep(30);
  MSG msg;
  // PM_NOREMOVE leaves the message pending, so KillTimer has to withdraw a timer that is already
  // due, not just stop later ones.
  ASSERT_TRUE(PeekMessageA(&msg, w, WM_TIMER, WM_TIMER, PM_NOREMOVE));  // due and seen
  EXPECT_TRUE(KillTimer(w, 9));
  EXPECT_EQ(NextTimer(80), 0u);
  EXPECT_FALSE(KillTimer(w, 9));
  // A window's timers go with it.
  SetTimer(w, 10, 10, nullptr);
  // Called while the window still exists, so the silence that follows cannot be credited to
  // DestroyWindow.
  zwin::KillWindowTimers(w);
  EXPECT_EQ(NextTimer(60), 0u);
  DestroyWindow(w);
}

TEST(Timer, ResetAndMinimumPeriod) {
  HWND w = MakeWindow(PlainProc);
  ASSERT_TRUE(w);
  Drain();
  DWORD start = GetTickCount();
  SetTimer(w, 1, 200, nullptr);
  Sleep(120);
  SetTimer(w, 1, 200, nullptr);  // same id: starts over
  // The first setting would fall due at 200 ms and the second at 320 ms. This wait runs from 120
  // to about 220 ms, so a timer that had not started over would show up here.
  EXPECT_EQ(NextTimer(100), 0u);
  EXPECT_EQ(NextTimer(1000), 1u);
  EXPECT_GE(GetTickCount() - start, 300u);
  KillTimer(w, 1);

  // 1 ms is raised to the 10 ms minimum.
  start = GetTickCount();
  SetTimer(w, 2, 1, nullptr);
  EXPECT_EQ(NextTimer(1000), 2u);
  EXPECT_GE(GetTickCount() - start, 9u);
  KillTimer(w, 2);
  DestroyWindow(w);
}

TEST(Timer, ThreadTimersAndProcedures) {
  Drain();
  g_procIds.clear();
  // Without a window the id passed in is not used for a new timer; the returned one identifies it.
  UINT_PTR a = SetTimer(nullptr, 0, 10, RecordProc);
  UINT_PTR b = SetTimer(nullptr, 0, 10, RecordProc);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(SetTimer(nullptr, a, 10, RecordProc), a);  // names the one to replace
  // Starts as a non-null value, so the null checked below must have been written by NextTimer.
  HWND hwnd = reinterpret_cast<HWND>(1);
  UINT_PTR got = NextTimer(1000, &hwnd);
  EXPECT_TRUE(got == a || got == b);
  EXPECT_EQ(hwnd, nullptr);
  // NextTimer hands back just the id, so the message is rebuilt with the procedure in lParam,
  // where DispatchMessageA looks for it.
  MSG msg{nullptr, WM_TIMER, got, reinterpret_cast<LPARAM>(RecordProc), 0, {0, 0}};
  DispatchMessageA(&msg);
  EXPECT_EQ(g_procIds, std::vector<UINT_PTR>{got});
  EXPECT_TRUE(KillTimer(nullptr, a));
  EXPECT_TRUE(KillTimer(nullptr, b));
  // A posted WM_TIMER naming no live timer calls nothing.
  DispatchMessageA(&msg);
  EXPECT_EQ(g_procIds.size(), 1u);
}

TEST(Timer, MsgWaitWakesForADueTimer) {
  HWND w = MakeWindow(PlainProc);
  ASSERT_TRUE(w);
  Drain();
  SetTimer(w, 3, 40, nullptr);
  DWORD start = GetTickCount();
  // With no handles in the list, WAIT_OBJECT_0 + 0 means that input arrived.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_TIMER), WAIT_OBJECT_0);
  EXPECT_GE(GetTickCount() - start, 35u);
  EXPECT_LT(GetTickCount() - start, 2000u);
  MSG msg;
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, UINT(WM_TIMER));
  KillTimer(w, 3);
  DestroyWindow(w);
}

TEST(Timer, AWaitFilteredToAnotherWindowDoesNotSpin) {
  HWND timed = MakeWindow(PlainProc);
  HWND other = MakeWindow(PlainProc);
  ASSERT_TRUE(timed && other);
  Drain();
  SetTimer(timed, 1, 10, nullptr);
  Sleep(20);  // due, but not for the window asked about
  std::thread poster([&] {
    Sleep(150);
    PostMessageA(other, WM_USER, 0, 0);
  });
  rusage before{}, after{};
  getrusage(RUSAGE_THREAD, &before);
  MSG msg;
  ASSERT_EQ(GetMessageA(&msg, other, 0, 0), 1);
  getrusage(RUSAGE_THREAD, &after);
  poster.join();
  EXPECT_EQ(msg.message, UINT(WM_USER));
  auto cpuMs = [](const rusage& r) {
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
  };
  // The wait lasts about 150 ms. A loop that kept finding the other window's due timer would use
  // about as much processor time, while a sleeping wait uses next to none.
  EXPECT_LT(cpuMs(after) - cpuMs(before), 50.0);
  // The other window's timer is still there for an unfiltered look.
  EXPECT_EQ(NextTimer(1000), 1u);
  KillTimer(timed, 1);
  DestroyWindow(timed);
  DestroyWindow(other);
}

// The order a message loop gets messages in: sent, posted, input, quit, paint,
// timer, whatever order they arrived in; filters and PM_NOREMOVE keep it, and
// the wake bits follow the same lists.
#include <windows.h>

#include <functional>
#include <ostream>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "MessageLog.h"

namespace msgtest {
HWND MakeWindow(WNDPROC proc);
}  // namespace msgtest

using zephtest::ExpectedMessage;
using zephtest::Hooked;
using zephtest::Posted;
using zephtest::Sent;

namespace {

constexpr UINT kA = WM_USER + 1, kB = WM_USER + 2;
constexpr LPARAM kKeyDownBits = 0x00000001;  // repeat count 1, a first press

zephtest::MessageLog g_log;
bool g_hookLogs = false;

// The loop below never dispatches WM_USER messages: what reaches here was sent.
LRESULT CALLBACK OrderProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m >= WM_USER) g_log.Sent(h, m, w, l);
  if (m == WM_TIMER) KillTimer(h, w);  // one WM_TIMER, however slow the loop
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  if (g_hookLogs && msg->message >= WM_USER)
    g_log.Hooked(WH_GETMESSAGE, wParam, msg->hwnd, msg->message, msg->wParam, msg->lParam);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A key pressed and released, as the keyboard delivers it to the active window.
void PressKey(BYTE vk) {
  keybd_event(vk, 0, 0, 0);
  keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
}

bool Logged(UINT m) { return m >= WM_USER || m == WM_KEYDOWN || m == WM_KEYUP || m == WM_PAINT || m == WM_TIMER || m == WM_QUIT; }

// Takes a message as a loop would, logging it when it is one the tables follow.
bool Take(HWND filter, UINT min, UINT max, UINT flags) {
  MSG msg;
  if (!PeekMessageA(&msg, filter, min, max, flags)) return false;
  if (Logged(msg.message)) g_log.Posted(msg);
  if ((flags & PM_REMOVE) && msg.message < WM_USER && msg.message != WM_QUIT) DispatchMessageA(&msg);
  return true;
}

class QueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w_ = msgtest::MakeWindow(OrderProc);
    ASSERT_TRUE(w_);
    ShowWindow(w_, SW_SHOW);  // painted, and able to be active
    SetActiveWindow(w_);
    SetFocus(w_);
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook_);
    Loop();
    g_hookLogs = false;
    g_log.Clear();
  }
  void TearDown() override {
    UnhookWindowsHookEx(hook_);
    DestroyWindow(w_);
    Loop();
  }
  static void Loop() {
    while (Take(nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  HWND w_ = nullptr;
  HHOOK hook_ = nullptr;
};

struct OrderCase {
  const char* name;
  std::function<void(HWND)> fill;  // queues messages, and may take some before the loop
  std::vector<ExpectedMessage> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class QueueOrder : public QueueTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(QueueOrder, LoopTakesThemInWindowsOrder) {
  GetParam().fill(w_);
  Loop();
  EXPECT_TRUE(g_log.Matches(GetParam().expected));
}

const OrderCase kOrderCases[] = {
    {"PostedAfterAKeyPressComesFirst",
     [](HWND w) {
       PressKey('A');
       PostMessageA(w, kA, 1, 0);
     },
     {Posted(kA).With(1, 0), Posted(WM_KEYDOWN).With('A', kKeyDownBits | (0x1E << 16)), Posted(WM_KEYUP)}},
    {"AKeyDownPostedByTheProgramIsNotInput",
     [](HWND w) {
       PressKey('A');
       PostMessageA(w, WM_KEYDOWN, 'B', 0);
     },
     {Posted(WM_KEYDOWN).With('B', 0), Posted(WM_KEYDOWN).With('A', kKeyDownBits | (0x1E << 16)), Posted(WM_KEYUP)}},
    {"SentFromAnotherThreadIsAnsweredBeforeAnythingQueued",
     [](HWND w) {
       PostMessageA(w, kA, 0, 0);
       PressKey('A');
       std::thread([w] { SendNotifyMessageA(w, kB, 2, 0); }).join();
     },
     {Sent(kB).With(2, 0), Posted(kA), Posted(WM_KEYDOWN), Posted(WM_KEYUP)}},
    {"QuitPaintAndTimerComeLast",
     [](HWND w) {
       SetTimer(w, 7, USER_TIMER_MINIMUM, nullptr);
       Sleep(3 * USER_TIMER_MINIMUM);  // due before anything else is queued
       InvalidateRect(w, nullptr, FALSE);
       PostQuitMessage(3);
       PressKey('A');
       PostMessageA(w, kA, 0, 0);
     },
     {Posted(kA), Posted(WM_KEYDOWN), Posted(WM_KEYUP), Posted(WM_QUIT).With(3, 0), Posted(WM_PAINT), Posted(WM_TIMER)}},
    {"ARangeTakesItsOwnAndLeavesTheRestInOrder",
     [](HWND w) {
       PostMessageA(w, kA, 1, 0);
       PressKey('A');
       PostMessageA(w, kB, 0, 0);
       PostMessageA(w, kA, 2, 0);
       Take(nullptr, kB, kB, PM_REMOVE);
       Take(nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);  // past the posted ones, to the input
     },
     {Posted(kB), Posted(WM_KEYDOWN), Posted(kA).With(1, 0), Posted(kA).With(2, 0), Posted(WM_KEYUP)}},
    {"PeekWithoutRemovingKeepsThePlace",
     [](HWND w) {
       g_hookLogs = true;
       PostMessageA(w, kA, 0, 0);
       PressKey('A');
       Take(nullptr, 0, 0, PM_NOREMOVE);
       Take(nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE);
     },
     {Hooked(WH_GETMESSAGE, kA).Flag(PM_NOREMOVE), Posted(kA), Posted(WM_KEYDOWN),
      Hooked(WH_GETMESSAGE, kA).Flag(PM_REMOVE), Posted(kA), Posted(WM_KEYDOWN), Posted(WM_KEYUP)}},
};

INSTANTIATE_TEST_SUITE_P(Cases, QueueOrder, ::testing::ValuesIn(kOrderCases),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// Posted messages wake QS_POSTMESSAGE waits, hardware input QS_KEY/QS_MOUSE
// ones; a posted WM_KEYDOWN is not input.
TEST_F(QueueTest, WakeBitsFollowTheLists) {
  GetQueueStatus(QS_ALLINPUT);
  PostMessageA(w_, WM_KEYDOWN, 'B', 0);
  DWORD status = GetQueueStatus(QS_ALLINPUT);
  EXPECT_EQ(LOWORD(status) & (QS_KEY | QS_POSTMESSAGE), DWORD(QS_POSTMESSAGE));
  EXPECT_EQ(HIWORD(status) & (QS_KEY | QS_POSTMESSAGE), DWORD(QS_POSTMESSAGE));
  EXPECT_FALSE(GetInputState());
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_KEY), DWORD(WAIT_TIMEOUT));
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_POSTMESSAGE), DWORD(WAIT_OBJECT_0));

  keybd_event('A', 0, 0, 0);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_KEY), DWORD(WAIT_OBJECT_0));
  EXPECT_TRUE(GetInputState());
  EXPECT_EQ(HIWORD(GetQueueStatus(QS_KEY | QS_MOUSE)), DWORD(QS_KEY));
  // Only the posted messages go: the input is still there.
  while (Take(nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
  }
  EXPECT_EQ(HIWORD(GetQueueStatus(QS_POSTMESSAGE | QS_KEY)), DWORD(QS_KEY));
  keybd_event('A', 0, KEYEVENTF_KEYUP, 0);
  Loop();
  EXPECT_FALSE(GetInputState());
}

}  // namespace

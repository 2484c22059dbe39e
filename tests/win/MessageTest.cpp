// Message queues and sending across threads.
#include <windows.h>

#include <atomic>
#include <deque>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "zwin/Messages.h"

namespace msgtest {

// A hidden window of the calling thread with its own class around `proc`.
HWND MakeWindow(WNDPROC proc) {
  static std::atomic<int> counter{0};
  std::string name = "MsgTestClass" + std::to_string(counter++);
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name.c_str();
  if (!RegisterClassA(&wc)) return nullptr;
  return CreateWindowExA(0, name.c_str(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// Takes every message now in the queue.
std::vector<MSG> Drain(HWND filter = nullptr, UINT min = 0, UINT max = 0) {
  std::vector<MSG> out;
  MSG msg;
  while (PeekMessageA(&msg, filter, min, max, PM_REMOVE)) out.push_back(msg);
  return out;
}

}  // namespace msgtest

using msgtest::Drain;
using msgtest::MakeWindow;

namespace {

LRESULT CALLBACK DoubleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) return LRESULT(wParam * 2);
  if (msg == WM_USER + 1) return InSendMessage() ? 1 : 0;
  if (msg == WM_USER + 2) return LRESULT(InSendMessageEx(nullptr));
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Answers WM_USER + 9 with its number and notes it ran.
std::atomic<int> g_lastProc{0};
template <int N>
LRESULT CALLBACK NumberedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_USER + 9) return DefWindowProcA(hwnd, msg, wParam, lParam);
  g_lastProc = N;
  return N;
}

// An event handle closed on scope exit.
struct Event {
  HANDLE h = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  ~Event() { CloseHandle(h); }
};

}  // namespace

TEST(MessageQueue, PostedMessagesArriveInOrderAcrossThreads) {
  zwin::EnsureThreadQueue();
  DWORD self = GetCurrentThreadId();
  std::thread worker([&] {
    for (int i = 0; i < 1000; ++i) PostThreadMessageA(self, WM_USER + (i % 3), WPARAM(i), 0);
  });
  MSG msg;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
    ASSERT_EQ(msg.wParam, WPARAM(i));
    ASSERT_EQ(msg.message, UINT(WM_USER + (i % 3)));
    ASSERT_EQ(msg.hwnd, nullptr);
  }
  worker.join();
  EXPECT_TRUE(Drain().empty());
}

TEST(MessageQueue, PostThreadMessageNeedsTheTargetsQueue) {
  Event ready, go, done;
  std::atomic<DWORD> tid{0};
  std::atomic<bool> got{false};
  std::thread worker([&] {
    tid = GetCurrentThreadId();
    SetEvent(ready.h);
    WaitForSingleObject(go.h, INFINITE);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue, as on Windows
    SetEvent(done.h);
    got = GetMessageA(&msg, nullptr, 0, 0) == 1 && msg.message == WM_USER + 5;
  });
  WaitForSingleObject(ready.h, INFINITE);
  SetLastError(0);
  EXPECT_FALSE(PostThreadMessageA(tid, WM_USER + 5, 0, 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_THREAD_ID));
  SetEvent(go.h);
  WaitForSingleObject(done.h, INFINITE);
  EXPECT_TRUE(PostThreadMessageA(tid, WM_USER + 5, 0, 0));
  worker.join();
  EXPECT_TRUE(got);
  // The thread ended: its queue went with it.
  EXPECT_FALSE(PostThreadMessageA(tid, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_THREAD_ID));
}

TEST(MessageQueue, PeekFiltersLeaveTheOthersInOrder) {
  for (int id : {1, 2, 3, 2, 1}) PostThreadMessageA(GetCurrentThreadId(), WM_USER + id, WPARAM(id * 10), 0);
  MSG msg;
  // Looking without removing leaves it first.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 20u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  auto rest = Drain();
  ASSERT_EQ(rest.size(), 3u);
  EXPECT_EQ(rest[0].message, UINT(WM_USER + 1));
  EXPECT_EQ(rest[1].message, UINT(WM_USER + 3));
  EXPECT_EQ(rest[2].message, UINT(WM_USER + 1));
}

// The posted list keeps its storage as a ring: taking from the front and the
// middle, characters put first, growing while it wraps round, and emptying
// after a long burst all keep the order a plain list has.
TEST(MessageQueue, LongRunsOfPostsAndTakesKeepTheOrder) {
  Drain();
  zwin::SetKeyState(0x10, 0);
  zwin::SetKeyState(0x14, 0);
  zwin::SetKeyState(0x11, 0);
  const DWORD self = GetCurrentThreadId();
  std::deque<MSG> model;  // what the queue should hold, in order
  WPARAM serial = 0;
  auto post = [&](UINT message) {
    ASSERT_TRUE(PostThreadMessageA(self, message, serial, 0));
    model.push_back(MSG{nullptr, message, serial++, 0, 0, {0, 0}});
  };
  auto expectTaken = [&](const MSG& got, const MSG& want) {
    ASSERT_EQ(got.message, want.message);
    ASSERT_EQ(got.wParam, want.wParam);
  };
  unsigned seed = 7;
  auto random = [&](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  MSG msg;
  // Rounds that grow the queue, then rounds that shrink it; the rarer
  // message sits deep in the list, so taking it moves the back half.
  for (int phase = 0; phase < 4; ++phase) {
    const bool growing = phase % 2 == 0;
    for (int step = 0; step < 600; ++step) {
      unsigned what = random(10);
      if (what < (growing ? 6u : 2u)) {
        post(random(8) == 0 ? WM_USER + 3 : WM_USER + random(3));
      } else if (what < 8) {
        UINT message = WM_USER + random(4);
        auto it = model.begin();
        while (it != model.end() && it->message != message) ++it;
        bool got = PeekMessageA(&msg, nullptr, message, message, PM_REMOVE);
        ASSERT_EQ(got, it != model.end()) << step;
        if (!got) continue;
        expectTaken(msg, *it);
        model.erase(it);
      } else if (what == 8) {
        MSG key{nullptr, WM_KEYDOWN, WPARAM('A'), 1, 0, {0, 0}};
        ASSERT_TRUE(TranslateMessage(&key));
        model.push_front(MSG{nullptr, WM_CHAR, WPARAM('a'), 0, 0, {0, 0}});
      } else if (!model.empty()) {
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        expectTaken(msg, model.front());
        model.pop_front();
      }
    }
  }
  // A burst far past anything before, drained to empty, then the queue again.
  for (int i = 0; i < 9000; ++i) post(WM_USER + i % 3);
  for (const MSG& m : Drain()) {
    ASSERT_FALSE(model.empty());
    expectTaken(m, model.front());
    model.pop_front();
  }
  EXPECT_TRUE(model.empty());
  post(WM_USER + 1);
  post(WM_USER + 2);
  auto rest = Drain();
  ASSERT_EQ(rest.size(), 2u);
  expectTaken(rest[0], model[0]);
  expectTaken(rest[1], model[1]);
}

TEST(MessageQueue, WindowFilters) {
  HWND a = MakeWindow(DoubleProc);
  HWND b = MakeWindow(DoubleProc);
  ASSERT_TRUE(a && b);
  Drain();
  PostMessageA(a, WM_USER + 1, 1, 0);
  PostMessageA(nullptr, WM_USER + 1, 2, 0);  // to the thread
  PostMessageA(b, WM_USER + 1, 3, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  ASSERT_TRUE(PeekMessageA(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  EXPECT_EQ(msg.hwnd, nullptr);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);

  // A broadcast reaches each top-level window once.
  EXPECT_TRUE(PostMessageA(HWND_BROADCAST, WM_USER + 3, 0, 0));
  int toA = 0, toB = 0;
  for (const MSG& m : Drain(nullptr, WM_USER + 3, WM_USER + 3)) {
    toA += m.hwnd == a;
    toB += m.hwnd == b;
  }
  EXPECT_EQ(toA, 1);
  EXPECT_EQ(toB, 1);

  HWND gone = MakeWindow(DoubleProc);
  DestroyWindow(gone);
  EXPECT_EQ(GetMessageA(&msg, gone, 0, 0), -1);
  EXPECT_FALSE(PostMessageA(gone, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(SendMessageA(gone, WM_USER, 1, 0), 0);
  DestroyWindow(a);
  DestroyWindow(b);
}

// Posting and dispatching remember the window they last found: a procedure
// changed here or on another thread, a window of another thread, and a window
// destroyed are all seen by the very next call.
TEST(MessageQueue, DispatchFollowsTheWindowsAsTheyAreNow) {
  HWND a = MakeWindow(NumberedProc<1>);
  HWND b = MakeWindow(NumberedProc<2>);
  ASSERT_TRUE(a && b);
  Drain();
  MSG msg;
  auto pump = [&](HWND h) -> int {
    g_lastProc = 0;
    if (!PostMessageA(h, WM_USER + 9, 0, 0)) return -1;
    if (GetMessageA(&msg, nullptr, 0, 0) != 1 || msg.hwnd != h) return -2;
    return int(DispatchMessageA(&msg));
  };
  EXPECT_EQ(pump(a), 1);
  EXPECT_EQ(pump(b), 2);
  EXPECT_EQ(pump(a), 1);
  SetWindowLongPtrA(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NumberedProc<3>));
  EXPECT_EQ(pump(a), 3);
  std::thread([&] { SetWindowLongPtrA(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NumberedProc<4>)); }).join();
  EXPECT_EQ(pump(a), 4);

  // Taken, then its window goes: the message is not dispatched.
  ASSERT_TRUE(PostMessageA(b, WM_USER + 9, 0, 0));
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  ASSERT_TRUE(DestroyWindow(b));
  g_lastProc = 0;
  SetLastError(0);
  EXPECT_EQ(DispatchMessageA(&msg), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(g_lastProc, 0);
  EXPECT_FALSE(PostMessageA(b, WM_USER + 9, 0, 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));

  // Another thread's window: posted to, never dispatched here, gone with its thread's DestroyWindow.
  Event made, go;
  HWND other = nullptr;
  std::thread worker([&] {
    other = MakeWindow(NumberedProc<5>);
    SetEvent(made.h);
    WaitForSingleObject(go.h, INFINITE);
    DestroyWindow(other);
  });
  WaitForSingleObject(made.h, INFINITE);
  ASSERT_TRUE(other);
  EXPECT_TRUE(PostMessageA(other, WM_USER + 9, 0, 0));
  MSG foreign{other, WM_USER + 9, 0, 0, 0, {0, 0}};
  SetLastError(0);
  EXPECT_EQ(DispatchMessageA(&foreign), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  SetEvent(go.h);
  worker.join();
  EXPECT_FALSE(PostMessageA(other, WM_USER + 9, 0, 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(g_lastProc, 0);
  DestroyWindow(a);
}

TEST(MessageQueue, QuitComesOnlyWhenNothingElseIsQueued) {
  Drain();
  PostQuitMessage(7);
  PostThreadMessageA(GetCurrentThreadId(), WM_USER, 1, 0);
  MSG msg;
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, UINT(WM_USER));
  // A range that leaves WM_QUIT out still gets it.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE));
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(MessageQueue, QueueStatusReportsWhatArrived) {
  Drain();
  GetQueueStatus(QS_ALLINPUT);
  EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), 0u);
  PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0);
  DWORD status = GetQueueStatus(QS_POSTMESSAGE);
  EXPECT_EQ(HIWORD(status), QS_POSTMESSAGE);
  EXPECT_EQ(LOWORD(status), QS_POSTMESSAGE);
  // Seen once: still there but no longer new.
  status = GetQueueStatus(QS_POSTMESSAGE);
  EXPECT_EQ(HIWORD(status), QS_POSTMESSAGE);
  EXPECT_EQ(LOWORD(status), 0);
  Drain();
  EXPECT_EQ(HIWORD(GetQueueStatus(QS_POSTMESSAGE)), 0);
}

TEST(MessageQueue, MsgWaitWakesForObjectsAndMessages) {
  Drain();
  Event ev;
  DWORD self = GetCurrentThreadId();
  {
    std::thread t([&] { Sleep(30); SetEvent(ev.h); });
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &ev.h, FALSE, 5000, QS_ALLINPUT), WAIT_OBJECT_0);
    t.join();
  }
  {
    std::thread t([&] { Sleep(30); PostThreadMessageA(self, WM_USER, 0, 0); });
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &ev.h, FALSE, 5000, QS_POSTMESSAGE), WAIT_OBJECT_0 + 1);
    t.join();
  }
  // The message was seen by the wait but not taken: without MWMO_INPUTAVAILABLE
  // only new input wakes, with it the old message does.
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(MsgWaitForMultipleObjectsEx(1, &ev.h, 50, QS_ALLINPUT, 0), DWORD(WAIT_TIMEOUT));
  EXPECT_EQ(MsgWaitForMultipleObjectsEx(1, &ev.h, 50, QS_ALLINPUT, MWMO_INPUTAVAILABLE), WAIT_OBJECT_0 + 1);
  // A mask without posted messages ignores them.
  PostThreadMessageA(self, WM_USER, 0, 0);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_KEY), DWORD(WAIT_TIMEOUT));
  Drain();
  HANDLE bogus = reinterpret_cast<HANDLE>(0x7654321);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &bogus, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
}

TEST(MessageQueue, WaitMessageReturnsForNewMessagesOnly) {
  Drain();
  DWORD self = GetCurrentThreadId();
  std::thread t([&] { Sleep(30); PostThreadMessageA(self, WM_USER, 0, 0); });
  EXPECT_TRUE(WaitMessage());
  t.join();
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(MessageQueue, WakeThreadQueueEndsAWait) {
  Drain();
  DWORD self = GetCurrentThreadId();
  std::thread t([&] { Sleep(30); zwin::WakeThreadQueue(self); });
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT), WAIT_OBJECT_0);
  t.join();
}

TEST(MessageQueue, IdleSourceRunsWhenItsFdIsReadable) {
  Drain();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int pumped = 0;
  DWORD self = GetCurrentThreadId();
  // Non-blocking read side so pump can drain.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  zwin::SetQueueIdleSource(
      [&] {
        char c;
        while (read(fds[0], &c, 1) == 1) {
          ++pumped;
          PostThreadMessageA(self, WM_USER + 9, 0, 0);
        }
      },
      fds[0]);
  std::thread t([&] { Sleep(30); (void)!write(fds[1], "m", 1); });
  MSG msg;
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, UINT(WM_USER + 9));
  EXPECT_EQ(pumped, 1);
  t.join();
  zwin::SetQueueIdleSource(nullptr, -1);
  close(fds[0]);
  close(fds[1]);
}

TEST(MessageQueue, TranslateMessageMakesUsLayoutCharacters) {
  struct Case {
    int vk;
    bool shift, caps, control;
    int ch;  // 0: no character
  } cases[] = {
      {'A', false, false, false, 'a'}, {'A', true, false, false, 'A'}, {'A', false, true, false, 'A'},
      {'A', true, true, false, 'a'},   {'A', false, false, true, 1},   {'1', true, false, false, '!'},
      {'0', false, false, false, '0'}, {0x0D, false, false, false, '\r'}, {0x09, false, false, false, '\t'},
      {0x08, false, false, false, 8},  {0x1B, false, false, false, 0x1B}, {0xBF, true, false, false, '?'},
      {0xDE, false, false, false, '\''}, {0x70 /* F1 */, false, false, false, 0}, {0x25 /* left */, false, false, false, 0},
  };
  Drain();
  for (const Case& c : cases) {
    zwin::SetKeyState(0x10, c.shift ? 0x80 : 0);
    zwin::SetKeyState(0x14, c.caps ? 0x01 : 0);
    zwin::SetKeyState(0x11, c.control ? 0x80 : 0);
    MSG key{nullptr, WM_KEYDOWN, WPARAM(c.vk), 1, 0, {0, 0}};
    EXPECT_TRUE(TranslateMessage(&key));
    auto out = Drain();
    if (c.ch) {
      ASSERT_EQ(out.size(), 1u) << c.vk;
      EXPECT_EQ(out[0].message, UINT(WM_CHAR)) << c.vk;
      EXPECT_EQ(out[0].wParam, WPARAM(c.ch)) << c.vk;
    } else {
      EXPECT_TRUE(out.empty()) << c.vk;
    }
  }
  zwin::SetKeyState(0x10, 0);
  zwin::SetKeyState(0x14, 0);
  zwin::SetKeyState(0x11, 0);

  // The character comes before a key-up already queued; Alt makes WM_SYSCHAR.
  PostThreadMessageA(GetCurrentThreadId(), WM_KEYUP, 'B', 0);
  MSG down{nullptr, WM_KEYDOWN, 'B', 1, 0, {0, 0}};
  TranslateMessage(&down);
  zwin::SetKeyState(0x12, 0x80);
  MSG sys{nullptr, WM_SYSKEYDOWN, 'X', 1, 0, {0, 0}};
  TranslateMessage(&sys);
  zwin::SetKeyState(0x12, 0);
  auto out = Drain();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].message, UINT(WM_SYSCHAR));
  EXPECT_EQ(out[0].wParam, WPARAM('x'));
  EXPECT_EQ(out[1].message, UINT(WM_CHAR));
  EXPECT_EQ(out[1].wParam, WPARAM('b'));
  EXPECT_EQ(out[2].message, UINT(WM_KEYUP));
  MSG other{nullptr, WM_USER, 0, 0, 0, {0, 0}};
  EXPECT_FALSE(TranslateMessage(&other));
}

TEST(MessageQueue, RegisterWindowMessageIsCaseInsensitive) {
  UINT a = RegisterWindowMessageA("ZephTestMessage");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageA("zephtestMESSAGE"), a);
  EXPECT_NE(RegisterWindowMessageA("ZephTestMessage2"), a);
  // Trail bytes are not folded: these two Big5 names differ only in a trail byte's case.
  EXPECT_NE(RegisterWindowMessageA("\xA4\x61"), RegisterWindowMessageA("\xA4\x41"));
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
  EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

TEST(Sending, SameThreadCallsTheProcedureDirectly) {
  HWND w = MakeWindow(DoubleProc);
  ASSERT_TRUE(w);
  EXPECT_EQ(SendMessageA(w, WM_USER, 21, 0), 42);
  EXPECT_EQ(SendMessageA(w, WM_USER + 1, 0, 0), 0);  // not an inter-thread send
  DWORD_PTR result = 0;
  EXPECT_TRUE(SendMessageTimeoutA(w, WM_USER, 4, 0, SMTO_NORMAL, 10, &result));
  EXPECT_EQ(result, 8u);
  MSG msg{w, WM_USER, 5, 0, 0, {0, 0}};
  EXPECT_EQ(DispatchMessageA(&msg), 10);
  DestroyWindow(w);
}

TEST(Sending, WorkerGetsItsAnswerWhileTheOwnerIsInGetMessage) {
  HWND w = MakeWindow(DoubleProc);
  ASSERT_TRUE(w);
  Drain();
  DWORD self = GetCurrentThreadId();
  LRESULT answer = 0, inSend = 0, sendKind = 0;
  std::thread worker([&] {
    answer = SendMessageA(w, WM_USER, 50, 0);
    inSend = SendMessageA(w, WM_USER + 1, 0, 0);
    sendKind = SendMessageA(w, WM_USER + 2, 0, 0);
    PostThreadMessageA(self, WM_USER + 7, 0, 0);
  });
  MSG msg;
  // Sent messages are answered inside GetMessage and never returned by it.
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, UINT(WM_USER + 7));
  worker.join();
  EXPECT_EQ(answer, 100);
  EXPECT_EQ(inSend, 1);
  EXPECT_EQ(sendKind, ISMEX_SEND);
  DestroyWindow(w);
}

namespace {

struct PingPong {
  HWND windows[2] = {};
  std::atomic<int> ready{0};
};
PingPong* g_pingPong = nullptr;

LRESULT CALLBACK PingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) {
    // Answering needs a message back to the sender's thread, which is itself waiting in a send.
    int other = int(wParam);
    if (lParam) return SendMessageA(g_pingPong->windows[other], WM_USER, 1 - other, 0) + 1;
    return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

TEST(Sending, ThreadsSendingToEachOtherBothComplete) {
  PingPong pp;
  g_pingPong = &pp;
  DWORD_PTR results[2] = {0, 0};
  BOOL ok[2] = {FALSE, FALSE};
  auto run = [&](int me) {
    pp.windows[me] = MakeWindow(PingProc);
    ++pp.ready;
    while (pp.ready < 2) Sleep(1);
    // Both send at once, and each answer makes a nested send back.
    ok[me] = SendMessageTimeoutA(pp.windows[1 - me], WM_USER, WPARAM(me), 1, SMTO_NORMAL, 5000, &results[me]) != 0;
    ++pp.ready;
    // Stay answerable until the other one is done too.
    while (pp.ready < 4) {
      MSG msg;
      PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
      Sleep(1);
    }
    DestroyWindow(pp.windows[me]);
  };
  std::thread a(run, 0), b(run, 1);
  a.join();
  b.join();
  EXPECT_TRUE(ok[0]);
  EXPECT_TRUE(ok[1]);
  EXPECT_EQ(results[0], 2u);
  EXPECT_EQ(results[1], 2u);
  g_pingPong = nullptr;
}

namespace {
std::atomic<int> g_busyCalls{0};
LRESULT CALLBACK CountProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) {
    ++g_busyCalls;
    return 5;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}
}  // namespace

TEST(Sending, TimeoutToABusyThreadAndATargetThatEnds) {
  Event created, release;
  HWND w = nullptr;
  g_busyCalls = 0;
  std::thread busy([&] {
    w = MakeWindow(CountProc);
    SetEvent(created.h);
    WaitForSingleObject(release.h, INFINITE);  // busy: not looking at its queue
    Drain();
  });
  WaitForSingleObject(created.h, INFINITE);
  DWORD_PTR result = 99;
  SetLastError(0);
  EXPECT_EQ(SendMessageTimeoutA(w, WM_USER, 0, 0, SMTO_NORMAL, 50, &result), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
  SetEvent(release.h);
  busy.join();
  // The timed-out message was withdrawn, not answered later.
  EXPECT_EQ(g_busyCalls, 0);
  // Its thread ended: the window's messages fail rather than wait for good.
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
}

// A time-out of 0 is no time-out: the message reaches the other thread's window, and the
// call returns 1 with its answer once it has been answered.
TEST(Sending, TimeoutZeroWaitsForTheAnswer) {
  Event created, release;
  HWND w = nullptr;
  std::thread owner([&] {
    w = MakeWindow(DoubleProc);
    SetEvent(created.h);
    // Busy for a while first: the send waits rather than gives up.
    WaitForSingleObject(release.h, 100);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0 && msg.message != WM_USER + 5) DispatchMessageA(&msg);
    DestroyWindow(w);
  });
  WaitForSingleObject(created.h, INFINITE);
  DWORD_PTR result = 0;
  EXPECT_EQ(SendMessageTimeoutA(w, WM_USER, 21, 0, SMTO_NORMAL, 0, &result), 1);
  EXPECT_EQ(result, DWORD_PTR(42));
  PostMessageA(w, WM_USER + 5, 0, 0);
  owner.join();
}

TEST(Sending, SenderWaitingOnAThreadThatEndsGetsZero) {
  Event created, sending;
  HWND w = nullptr;
  g_busyCalls = 0;
  std::thread doomed([&] {
    w = MakeWindow(CountProc);
    SetEvent(created.h);
    WaitForSingleObject(sending.h, INFINITE);
    Sleep(50);  // ends without answering
  });
  WaitForSingleObject(created.h, INFINITE);
  std::thread sender([&] {
    SetEvent(sending.h);
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 0);
  });
  sender.join();
  doomed.join();
  EXPECT_EQ(g_busyCalls, 0);
}

namespace {
HANDLE g_replied = nullptr;
LRESULT CALLBACK ReplyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) {
    EXPECT_TRUE(ReplyMessage(31));
    EXPECT_EQ(InSendMessageEx(nullptr), DWORD(ISMEX_SEND | ISMEX_REPLIED));
    EXPECT_FALSE(ReplyMessage(32));
    // The sender has its answer and tells us so while we are still inside.
    EXPECT_EQ(WaitForSingleObject(g_replied, 5000), WAIT_OBJECT_0);
    return 33;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}
}  // namespace

TEST(Sending, ReplyMessageAnswersEarly) {
  Event replied;
  CloseHandle(replied.h);
  replied.h = CreateEventA(nullptr, TRUE, FALSE, nullptr);  // seen by both sides
  g_replied = replied.h;
  HWND w = MakeWindow(ReplyProc);
  ASSERT_TRUE(w);
  EXPECT_FALSE(ReplyMessage(1));  // not in a sent message
  LRESULT answer = 0;
  std::thread sender([&] {
    answer = SendMessageA(w, WM_USER, 0, 0);
    SetEvent(replied.h);
  });
  MSG msg;
  while (WaitForSingleObject(replied.h, 0) == WAIT_TIMEOUT) {
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    Sleep(1);
  }
  sender.join();
  EXPECT_EQ(answer, 31);
  DestroyWindow(w);
}

namespace {
std::atomic<LRESULT> g_callbackResult{0};
std::atomic<ULONG_PTR> g_callbackData{0};
DWORD g_callbackThread = 0;
VOID CALLBACK ResultCallback(HWND, UINT, ULONG_PTR data, LRESULT result) {
  g_callbackResult = result;
  g_callbackData = data;
  g_callbackThread = GetCurrentThreadId();
}
}  // namespace

TEST(Sending, NotifyAndCallbackDoNotWait) {
  Event created, release, done;
  HWND w = nullptr;
  g_busyCalls = 0;
  std::thread owner([&] {
    w = MakeWindow(CountProc);
    SetEvent(created.h);
    WaitForSingleObject(release.h, INFINITE);
    MSG msg;
    while (g_busyCalls < 2 && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    }
    SetEvent(done.h);
    WaitForSingleObject(release.h, INFINITE);
  });
  WaitForSingleObject(created.h, INFINITE);
  // The owner is not looking at its queue, yet neither call waits for it.
  EXPECT_TRUE(SendNotifyMessageA(w, WM_USER, 0, 0));
  EXPECT_TRUE(SendMessageCallbackA(w, WM_USER, 0, 0, ResultCallback, 77));
  EXPECT_EQ(g_busyCalls, 0);
  PostMessageA(w, WM_NULL, 0, 0);  // wake the loop after the sent ones
  SetEvent(release.h);
  WaitForSingleObject(done.h, INFINITE);
  EXPECT_EQ(g_busyCalls, 2);
  // The callback runs on this thread when it next looks at its queue.
  EXPECT_EQ(g_callbackData, 0u);
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  EXPECT_EQ(g_callbackData, 77u);
  EXPECT_EQ(g_callbackResult, 5);
  EXPECT_EQ(g_callbackThread, GetCurrentThreadId());
  SetEvent(release.h);
  owner.join();
}

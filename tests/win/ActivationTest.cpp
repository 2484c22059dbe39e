// Activation and focus as the window table moves them: showing a top-level window
// activates it inside the call, destroying the active one deactivates it after the hide,
// and disabling a window cancels its modes first. Orders as Windows sends them.
#include <gtest/gtest.h>
#include <windows.h>

#include "MessageLog.h"

namespace {

using zephtest::Hooked;
using zephtest::MessageLog;
using zephtest::Sent;

// The window procedure and the hook are plain functions, so they reach the running test's log
// through this pointer. It is null outside a test, and nothing is logged then.
MessageLog* g_log = nullptr;

// Hook codes logged apart from message numbers (HCBT_ACTIVATE is WM_SIZE's number).
constexpr UINT kCbtActivate = WM_APP + 0x100 + HCBT_ACTIVATE, kCbtSetFocus = WM_APP + 0x100 + HCBT_SETFOCUS;

LRESULT CALLBACK LoggingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The message is logged before the default handling, which can itself send more messages; logged
  // afterwards, those inner ones would come first and the order would be wrong.
  if (g_log) g_log->Sent(h, m, w, l);
  return DefWindowProcA(h, m, w, l);
}

LRESULT CALLBACK CbtProc(int code, WPARAM w, LPARAM l) {
  // For both codes wParam is the window concerned. The number must be formed as for kCbtActivate
  // and kCbtSetFocus, or the filter set in SetUp would not let the entry through.
  if (g_log && (code == HCBT_ACTIVATE || code == HCBT_SETFOCUS))
    g_log->Hooked(WH_CBT, 0, reinterpret_cast<HWND>(w), WM_APP + 0x100 + UINT(code), w, 0);
  // A nonzero answer from a CBT hook forbids the activation or the focus change, so the result of
  // the chain is passed on unchanged.
  return CallNextHookEx(nullptr, code, w, l);
}

class ActivationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = LoggingProc;
    wc.lpszClassName = "ZephActivationTest";
    RegisterClassA(&wc);
    // Nothing of this thread is active: the application is not in front.
    SetActiveWindow(nullptr);
    g_log = &log_;
    // The hook covers this thread alone, the one that creates the windows.
    hook_ = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook_, nullptr);
    // Expected lists name messages of this set and no others. Any of them that arrives
    // unexpectedly fails a match, which is how the tests show that something was not sent.
    log_.Only({WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_WINDOWPOSCHANGED,
               WM_DESTROY, WM_CANCELMODE, WM_ENABLE, kCbtActivate, kCbtSetFocus});
  }
  void TearDown() override {
    // The hook and the log are taken away first, so destroying the remaining windows leaves no
    // trace. The class goes last because it cannot be unregistered while a window of it exists.
    UnhookWindowsHookEx(hook_);
    g_log = nullptr;
    for (HWND h : windows_)
      if (IsWindow(h)) DestroyWindow(h);
    UnregisterClassA("ZephActivationTest", nullptr);
  }
  // With WS_VISIBLE in the style, the window is shown and activated before CreateWindowExA
  // returns, so a test that wants those messages clears the log before calling this.
  HWND Make(DWORD style, HWND owner = nullptr) {
    HWND h = CreateWindowExA(0, "ZephActivationTest", "t", style, 50, 50, 300, 200, owner, nullptr, nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    windows_.push_back(h);
    return h;
  }
  // What Windows sends a top-level window shown active, up to its WM_WINDOWPOSCHANGED.
  static std::vector<zephtest::ExpectedMessage> ShownActive(HWND h) {
    // The zeros stand for no earlier window: nothing of the thread was active or had the focus. If
    // another window had been active, it would be deactivated first and WM_ACTIVATEAPP would not
    // be sent, so this list fits just when the thread starts out inactive.
    return {Hooked(WH_CBT, kCbtActivate).To(h),     Sent(WM_ACTIVATEAPP).To(h).With(TRUE, 0),
            Sent(WM_NCACTIVATE).To(h).With(TRUE, 0), Sent(WM_ACTIVATE).To(h).With(WA_ACTIVE, 0),
            Hooked(WH_CBT, kCbtSetFocus).To(h),     Sent(WM_SETFOCUS).To(h).With(0, 0),
            Sent(WM_WINDOWPOSCHANGED).To(h)};
  }

  MessageLog log_;
  HHOOK hook_ = nullptr;
  std::vector<HWND> windows_;
};

TEST_F(ActivationTest, ShowingAHiddenTopLevelWindowActivatesItInsideTheCall) {
  struct Case {
    const char* name;
    DWORD style;
    void (*show)(HWND);
  } const cases[] = {
      {"SetWindowPos(SWP_SHOWWINDOW)", WS_OVERLAPPEDWINDOW,
       [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER); }},
      {"ShowWindow(SW_SHOW)", WS_OVERLAPPEDWINDOW, [](HWND h) { ShowWindow(h, SW_SHOW); }},
      {"ShowWindow(SW_SHOWNORMAL) of a pop-up", WS_POPUP, [](HWND h) { ShowWindow(h, SW_SHOWNORMAL); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = Make(c.style);
    // Cleared after the creation, so the log holds what the show alone causes.
    log_.Clear();
    c.show(h);
    EXPECT_TRUE(log_.Matches(ShownActive(h)));
    EXPECT_EQ(GetActiveWindow(), h);
    EXPECT_EQ(GetFocus(), h);
    // A second show changes nothing and says nothing.
    log_.Clear();
    ShowWindow(h, SW_SHOW);
    EXPECT_TRUE(log_.Matches({}));
    // The next case expects to start with no active window, so this one must go first.
    DestroyWindow(h);
  }
}

TEST_F(ActivationTest, CreatingAVisibleTopLevelWindowActivatesIt) {
  for (DWORD style : {DWORD(WS_OVERLAPPEDWINDOW), DWORD(WS_POPUP)}) {
    SCOPED_TRACE(style);
    log_.Clear();
    HWND h = Make(style | WS_VISIBLE);
    // The handle is known only after the call, but the log has kept the messages sent during it,
    // so they can still be compared.
    EXPECT_TRUE(log_.Matches(ShownActive(h)));
    EXPECT_EQ(GetActiveWindow(), h);
    EXPECT_EQ(GetFocus(), h);
    DestroyWindow(h);
  }
}

TEST_F(ActivationTest, ShowingWithoutActivationLeavesTheActiveWindow) {
  // One window has to be active beforehand, or the checks at the end could not tell that
  // activation stayed where it was.
  HWND active = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_EQ(GetActiveWindow(), active);
  HWND a = Make(WS_POPUP), b = Make(WS_POPUP), c = Make(WS_POPUP);
  log_.Clear();
  ShowWindow(a, SW_SHOWNA);
  ShowWindow(b, SW_SHOWNOACTIVATE);
  SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  // Each window gets its position message and nothing else; a single activation or focus message
  // would break the match.
  EXPECT_TRUE(log_.Matches({Sent(WM_WINDOWPOSCHANGED).To(a), Sent(WM_WINDOWPOSCHANGED).To(b),
                            Sent(WM_WINDOWPOSCHANGED).To(c)}));
  EXPECT_EQ(GetActiveWindow(), active);
  EXPECT_EQ(GetFocus(), active);
}

TEST_F(ActivationTest, RaisingOrPlacingAVisibleWindowWithoutNoActivateActivatesIt) {
  struct Case {
    const char* name;
    void (*place)(HWND);
  } const cases[] = {
      {"BringWindowToTop", [](HWND h) { BringWindowToTop(h); }},
      {"SetWindowPos(HWND_TOP)", [](HWND h) { SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
      {"SetWindowPos moving it", [](HWND h) { SetWindowPos(h, nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
      // Already first in the z-order and not moved: it is still activated.
      {"SetWindowPos changing nothing",
       [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND back = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Created second and visible, front takes the activation and lies above back, so each call has
    // to win both for back.
    HWND front = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_EQ(GetActiveWindow(), front);
    c.place(back);
    EXPECT_EQ(GetActiveWindow(), back);
    EXPECT_EQ(GetFocus(), back);
    // The first child of the desktop is the topmost window. Activation raises back even in the
    // cases that pass SWP_NOZORDER.
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), back);
    DestroyWindow(front);
    DestroyWindow(back);
  }
}

TEST_F(ActivationTest, PlacingAVisibleWindowWithNoActivateOrHidingItLeavesTheActiveWindow) {
  HWND back = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND front = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_EQ(GetActiveWindow(), front);
  // Order and activation are separate here: back comes to the top while front stays active.
  SetWindowPos(back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), back);
  // Hiding a window that is not active takes nothing from the one that is, even though the hidden
  // one was on top.
  SetWindowPos(back, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
  EXPECT_EQ(GetActiveWindow(), front);
  EXPECT_EQ(GetFocus(), front);
}

TEST_F(ActivationTest, DestroyingTheActiveWindowDeactivatesItAfterTheHide) {
  HWND h = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_EQ(GetActiveWindow(), h);
  log_.Clear();
  DestroyWindow(h);
  // The position message of the hide comes while the window is still active. No other window can
  // take over, so the whole application is told it is inactive, then the focus goes, and
  // WM_DESTROY arrives last.
  EXPECT_TRUE(log_.Matches({Sent(WM_WINDOWPOSCHANGED).To(h), Sent(WM_NCACTIVATE).To(h).With(FALSE, 0),
                            Sent(WM_ACTIVATE).To(h).With(WA_INACTIVE, 0), Sent(WM_ACTIVATEAPP).To(h).With(FALSE, 0),
                            Sent(WM_KILLFOCUS).To(h).With(0, 0), Sent(WM_DESTROY).To(h)}));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(ActivationTest, HidingTheActiveWindowHandsActivationToItsOwner) {
  HWND owner = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // The owner is given at creation; it is what decides who becomes active when the pop-up is
  // hidden.
  HWND owned = Make(WS_POPUP | WS_VISIBLE, owner);
  ASSERT_EQ(GetActiveWindow(), owned);
  log_.Clear();
  ShowWindow(owned, SW_HIDE);
  // The hook is asked about the owner before the pop-up is told that it loses activation, since a
  // hook may still refuse. Both windows belong to one thread, so no WM_ACTIVATEAPP is expected,
  // and one would fail the match.
  EXPECT_TRUE(log_.Matches({Sent(WM_WINDOWPOSCHANGED).To(owned), Hooked(WH_CBT, kCbtActivate).To(owner),
                            Sent(WM_NCACTIVATE).To(owned).With(FALSE, 0), Sent(WM_ACTIVATE).To(owned),
                            Sent(WM_WINDOWPOSCHANGED).To(owner).Optional(),  // raised to the top
                            Sent(WM_NCACTIVATE).To(owner).With(TRUE, 0), Sent(WM_ACTIVATE).To(owner),
                            Hooked(WH_CBT, kCbtSetFocus).To(owner), Sent(WM_KILLFOCUS).To(owned),
                            Sent(WM_SETFOCUS).To(owner)}));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(GetFocus(), owner);
}

TEST_F(ActivationTest, DisablingAWindowCancelsItsModesFirst) {
  HWND h = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // The capture is the mode to be cancelled. The default handling of WM_CANCELMODE releases it,
  // which works because LoggingProc passes the message on.
  SetCapture(h);
  ASSERT_EQ(GetCapture(), h);
  log_.Clear();
  EnableWindow(h, FALSE);
  // WM_CANCELMODE has to come before WM_ENABLE, while the window still counts as enabled.
  EXPECT_TRUE(log_.Matches({Sent(WM_CANCELMODE).To(h), Sent(WM_KILLFOCUS).To(h).Optional(),
                            Sent(WM_ENABLE).To(h).With(FALSE, 0)}));
  EXPECT_EQ(GetCapture(), nullptr);
  // Enabling, or disabling again, cancels nothing.
  log_.Clear();
  // The window is already disabled, so this call sends nothing; the one entry expected below comes
  // from enabling it again.
  EnableWindow(h, FALSE);
  EnableWindow(h, TRUE);
  EXPECT_TRUE(log_.Matches({Sent(WM_ENABLE).To(h).With(TRUE, 0)}));
}

}  // namespace

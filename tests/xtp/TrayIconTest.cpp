// The toolkit's tray icon on the headless desktop, which records what the shell
// was asked: the icon with its tip, balloons, animation frames on the timer
// (driven here), the callback offered to the notification window first, and
// where the shell says the icon is.
#include <gtest/gtest.h>
#include <windows.h>

#include <XTTrayIcon.h>
#include <afxwin.h>
#include <zdisplay/HeadlessDesktop.h>

#include <vector>

#include "MessagePump.h"
#include "TempDir.h"

namespace {

using zdisplay::TrayOp;
using zdisplay::headless::Recorded;

class Notified : public CWnd {
 public:
  std::vector<LPARAM> mouse;  // the mouse messages heard
  std::vector<UINT> commands;
  LRESULT answer = 0;
  LRESULT OnTray(WPARAM, LPARAM l) {
    mouse.push_back(l);
    return answer;
  }
  BOOL OnCommand(WPARAM w, LPARAM) override {
    commands.push_back(LOWORD(w));
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Notified, CWnd)
  ON_MESSAGE(WM_XT_TRAYICONNOTIFY, OnTray)
END_MESSAGE_MAP()

class TrayIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::headless::Reset();
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
  }
  void TearDown() override { owner.DestroyWindow(); }
  zdisplay::WindowId Key() const { return reinterpret_cast<zdisplay::WindowId>(tray.GetNotifyData().hWnd); }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  Notified owner;
  CXTTrayIcon tray;
};

TEST_F(TrayIconTest, TheIconItsTipBalloonsAndAnimationReachTheShell) {
  ASSERT_TRUE(tray.Create("peloWend", &owner, 901, 910, 1940));
  auto rec = Recorded().tray;
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0].op, TrayOp::Add);
  EXPECT_TRUE(rec[0].hadIcon);
  EXPECT_EQ(rec[0].state.tipUtf8, "peloWend");
  EXPECT_EQ(rec[0].state.id, 901u);

  ASSERT_TRUE(tray.ShowBalloonTip("連線中斷", "peloWend", NIIF_INFO, 10));
  rec = Recorded().tray;
  EXPECT_EQ(rec.back().state.balloonTextUtf8, "\xe9\x80\xa3\xe7\xb7\x9a\xe4\xb8\xad\xe6\x96\xb7");  // as UTF-8
  EXPECT_EQ(rec.back().state.balloonKind, zdisplay::TrayIconState::Balloon::Info);
  EXPECT_EQ(rec.back().state.balloonTimeoutMs, 10000u);
  ASSERT_TRUE(tray.SetTooltipText("peloWend - on"));
  EXPECT_TRUE(Recorded().tray.back().state.balloonTextUtf8.empty()) << "a balloon is shown once";
  EXPECT_EQ(Recorded().tray.back().state.tipUtf8, "peloWend - on");

  const UINT frames[] = {902, 903};
  ASSERT_TRUE(tray.SetAnimationIcons(frames, 2));
  tray.StartAnimation(200);
  const size_t before = Recorded().tray.size();
  std::vector<int> shown;
  for (int i = 0; i < 3; ++i) {
    tray.SendMessage(WM_TIMER, CXTTrayIcon::kTimerAnimation, 0);
    shown.push_back(tray.GetAnimationFrame());
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 0}));
  rec = Recorded().tray;
  ASSERT_EQ(rec.size(), before + 3);
  for (size_t i = before; i < rec.size(); ++i) EXPECT_TRUE(rec[i].op == TrayOp::Modify && rec[i].hadIcon);
  tray.StopAnimation();
  EXPECT_EQ(tray.GetAnimationFrame(), -1);
  EXPECT_TRUE(Recorded().tray.back().hadIcon) << "the icon comes back";
  const size_t stopped = Recorded().tray.size();
  tray.SendMessage(WM_TIMER, CXTTrayIcon::kTimerAnimation, 0);  // a tick queued before the stop
  EXPECT_EQ(tray.GetAnimationFrame(), -1);
  EXPECT_EQ(Recorded().tray.size(), stopped) << "no frame after the stop";

  EXPECT_TRUE(tray.RemoveIcon());
  EXPECT_EQ(Recorded().tray.back().op, TrayOp::Delete);
}

TEST_F(TrayIconTest, TheNotificationWindowHearsTheCallbackFirst) {
  ASSERT_TRUE(tray.Create("peloWend", &owner, 901, 910, 1940));
  owner.answer = 1;  // it takes the right click: no menu of the tray's own
  ASSERT_TRUE(zdisplay::headless::ClickTrayIcon(Key(), 901, WM_RBUTTONUP, 800, 740));
  zephtest::PumpMessages();
  EXPECT_EQ(owner.mouse, (std::vector<LPARAM>{WM_RBUTTONUP}));
  // Left to the tray, a double click runs the menu's default item.
  owner.answer = 0;
  ASSERT_TRUE(zdisplay::headless::ClickTrayIcon(Key(), 901, WM_LBUTTONDBLCLK, 800, 740));
  zephtest::PumpMessages();
  EXPECT_EQ(owner.commands, (std::vector<UINT>{1940}));
}

TEST_F(TrayIconTest, TheShellPlacesTheIconAtItsLastClickUnlessHidden) {
  ASSERT_TRUE(tray.Create("peloWend", &owner, 901));
  NOTIFYICONIDENTIFIER id{sizeof id, tray.GetNotifyData().hWnd, tray.GetNotifyData().uID, {}};
  RECT rc{};
  EXPECT_EQ(Shell_NotifyIconGetRect(&id, &rc), E_FAIL) << "never clicked: the shell does not know";
  ASSERT_TRUE(zdisplay::headless::ClickTrayIcon(Key(), 901, WM_RBUTTONUP, 800, 740));
  zephtest::PumpMessages();
  ASSERT_EQ(Shell_NotifyIconGetRect(&id, &rc), S_OK);
  EXPECT_EQ(rc.left, 800);
  EXPECT_EQ(rc.top, 740);
  // A change of its tip keeps it hidden; hidden, it has no place.
  ASSERT_TRUE(tray.HideIcon());
  ASSERT_TRUE(tray.SetTooltipText("other"));
  EXPECT_TRUE(Recorded().tray.back().state.hidden);
  EXPECT_EQ(Shell_NotifyIconGetRect(&id, &rc), E_FAIL);
  ASSERT_TRUE(tray.ShowIcon());
  EXPECT_EQ(Shell_NotifyIconGetRect(&id, &rc), S_OK);
}

}  // namespace

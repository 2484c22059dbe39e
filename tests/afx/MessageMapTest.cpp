/*
 * Checks how message maps turn window messages, commands and notifications into handler calls. The
 * window and target classes append a line to a log in most handlers, and the tests compare those
 * logs and the returned results with what the map lookup should give. Lookup starts in the most
 * derived map and climbs to the bases, so some entries exist in both maps and some only in the
 * base. Commands go through OnCmdMsg, which also answers whether a handler exists, while
 * notifications sent to a parent are first offered to the child they came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "afxwin.h"

namespace {

// Has an entry in both the base and the derived map, with different results, so the result tells
// which one ran.
constexpr UINT WM_TEST_BOTH = WM_APP + 1;
constexpr UINT WM_TEST_BASE = WM_APP + 2;
// The number is only known at run time, so it cannot be a constant; the map entry refers to this
// variable rather than to a value.
const UINT g_nRegistered = RegisterWindowMessageA("MessageMapTest.Registered");

// The attribute lets the compiler check the arguments against the format, as it does for printf.
std::string Str(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Str(const char* fmt, ...) {
  char buf[256];
  va_list args;
  va_start(args, fmt);
  // Cuts the text at 255 characters plus the terminator.
  vsnprintf(buf, sizeof(buf), fmt, args);
  va_end(args);
  return buf;
}

class CBaseWnd : public CWnd {
 public:
  std::vector<std::string> log;

 protected:
  // Only the base map has the size entry, so a line from here on a CTypedWnd proves that the
  // lookup climbed.
  afx_msg void OnSize(UINT nType, int cx, int cy) { log.push_back(Str("base size %u %d %d", nType, cx, cy)); }
  afx_msg LRESULT OnBoth(WPARAM, LPARAM) { return 1; }
  afx_msg LRESULT OnBaseOnly(WPARAM w, LPARAM l) { return LRESULT(w + l); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
  ON_WM_SIZE()
  ON_MESSAGE(WM_TEST_BOTH, OnBoth)
  ON_MESSAGE(WM_TEST_BASE, OnBaseOnly)
END_MESSAGE_MAP()

class CTypedWnd : public CBaseWnd {
 public:
  CREATESTRUCT created{};
  HWND hFocusFrom = NULL;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
    // The structure is only valid during the message, so a copy is kept for the test to read its
    // numbers later.
    created = *lpcs;
    log.push_back(Str("create %s", lpcs->lpszName));
    // Passes on the base result, because -1 from this handler would cancel the creation of the
    // window.
    return CBaseWnd::OnCreate(lpcs);
  }
  afx_msg void OnTimer(UINT_PTR nID) { log.push_back(Str("timer %lu", (unsigned long)nID)); }
  afx_msg void OnMove(int x, int y) { log.push_back(Str("move %d %d", x, y)); }
  // Flags and signed coordinates arrive unpacked: MK_LBUTTON with MK_SHIFT is 1 + 4 = 5, and a low
  // word of 65531 comes back as -5.
  afx_msg void OnLButtonDown(UINT nFlags, CPoint pt) { log.push_back(Str("ldown %u %d %d", nFlags, pt.x, pt.y)); }
  // The delta is the signed high word of wParam, so 65416 arrives as -120. The returned TRUE
  // becomes the result of the message.
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    log.push_back(Str("wheel %u %d %d %d", nFlags, zDelta, pt.x, pt.y));
    return TRUE;
  }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    log.push_back(Str("key %u %u 0x%x", nChar, nRepCnt, nFlags));
  }
  afx_msg void OnSetFocus(CWnd* pOld) {
    hFocusFrom = pOld ? pOld->m_hWnd : NULL;
    log.push_back("focus");
  }
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus) { log.push_back(Str("show %d %u", bShow, nStatus)); }
  // Writes no log line, so its table row leaves the text empty and checks the result alone; x = -1
  // gives HTLEFT.
  afx_msg LRESULT OnNcHitTest(CPoint pt) { return pt.x < 0 ? HTLEFT : HTCLIENT; }
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd*, UINT nCtlColor) {
    log.push_back(Str("ctlcolor %u %d", nCtlColor, pDC != nullptr));
    return (HBRUSH)GetStockObject(GRAY_BRUSH);
  }
  afx_msg LRESULT OnBoth(WPARAM, LPARAM) { return 2; }
  afx_msg LRESULT OnRegistered(WPARAM w, LPARAM) { return LRESULT(w * 10); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTypedWnd, CBaseWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_MOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_SETFOCUS()
  ON_WM_SHOWWINDOW()
  ON_WM_NCHITTEST()
  ON_WM_CTLCOLOR()
  ON_MESSAGE(WM_TEST_BOTH, OnBoth)
  ON_REGISTERED_MESSAGE(g_nRegistered, OnRegistered)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
};

TEST_F(MessageMapTest, TypedHandlersGetTheUnpackedArguments) {
  CTypedWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, NULL, "typed", WS_POPUP, 10, 20, 100, 50, NULL, NULL));
  ASSERT_FALSE(wnd.log.empty());
  // Only the first entry is compared, since creating a window can send further logged messages
  // after this one.
  EXPECT_EQ(wnd.log.front(), "create typed");
  EXPECT_EQ(wnd.created.cx, 100);
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);

  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, NULL, "other", WS_POPUP, 0, 0, 10, 10, NULL, NULL));

  // One row sends msg with w and l, then expects exactly one log line, or none, and the given
  // result.
  struct Case {
    UINT msg;
    WPARAM w;
    LPARAM l;
    std::string logged;  // empty: nothing logged
    LRESULT result;
  } cases[] = {
      {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), "base size 2 300 200", 0},
      {WM_TIMER, 42, 0, "timer 42", 0},
      {WM_MOVE, 0, MAKELPARAM(-3, 4), "move -3 4", 0},
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 7), "ldown 5 -5 7", 0},
      {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, (WORD)-120), MAKELPARAM(15, 16), "wheel 8 -120 15 16", TRUE},
      {WM_KEYDOWN, 'A', MAKELPARAM(3, 0x1E), "key 65 3 0x1e", 0},
      {WM_SHOWWINDOW, TRUE, SW_PARENTOPENING, "show 1 3", 0},
      {WM_NCHITTEST, 0, MAKELPARAM(-1, 0), "", HTLEFT},
      {WM_TEST_BOTH, 0, 0, "", 2},      // the derived entry wins
      {WM_TEST_BASE, 5, 6, "", 11},     // only the base has it
      {g_nRegistered, 4, 0, "", 40},    // registered number
  };
  HDC hdc = CreateCompatibleDC(NULL);
  // The color messages share one handler, told apart by their distance from the first of them:
  // 0x0138 - 0x0132 = 6 for a static control. The final 1 says that a device context object was
  // passed.
  Case ctl{WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)other.m_hWnd, "ctlcolor 6 1",
           (LRESULT)GetStockObject(GRAY_BRUSH)};  // WM_CTLCOLORxxx through ON_WM_CTLCOLOR
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back(ctl);
  for (const Case& c : all) {
    // Drops the lines left by creation or by the previous row, so that the comparison sees this
    // message only.
    wnd.log.clear();
    LRESULT r = ::SendMessageA(wnd.m_hWnd, c.msg, c.w, c.l);
    EXPECT_EQ(r, c.result) << std::hex << c.msg;
    if (c.logged.empty())
      EXPECT_TRUE(wnd.log.empty()) << std::hex << c.msg;
    else
      EXPECT_EQ(wnd.log, std::vector<std::string>{c.logged}) << std::hex << c.msg;
  }

  ::SendMessageA(wnd.m_hWnd, WM_SETFOCUS, (WPARAM)other.m_hWnd, 0);
  EXPECT_EQ(wnd.hFocusFrom, other.m_hWnd);  // the permanent CWnd of the handle
  // A message without an entry goes to DefWindowProc.
  EXPECT_EQ(::SendMessageA(wnd.m_hWnd, WM_GETTEXTLENGTH, 0, 0), 5);
  DeleteDC(hdc);
  // The color row wrapped hdc in a temporary CDC. No idle loop runs here to discard it, so it is
  // dropped by hand once the handle is gone.
  CDC::DeleteTempMap();
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.m_hWnd, (HWND)NULL);
  EXPECT_TRUE(other.DestroyWindow());
}

// ---- commands ----

enum { ID_OPEN = 100, ID_SAVE, ID_FIRST = 200, ID_LAST = 209, ID_NOTHING = 300 };

// A command target without a window, which shows that command routing needs only a map and
// OnCmdMsg.
class CTarget : public CCmdTarget {
 public:
  std::vector<std::string> log;
  BOOL bSaveEnabled = TRUE;

 protected:
  afx_msg void OnOpen() { log.push_back("open"); }
  afx_msg void OnSave() { log.push_back("save"); }
  afx_msg void OnUpdateSave(CCmdUI* pCmdUI) {
    pCmdUI->Enable(bSaveEnabled);
    // Set whatever bSaveEnabled says, which is why the disabled row of the test also expects
    // "check 1".
    pCmdUI->SetCheck(1);
  }
  // Serves all IDs from 200 to 209 and learns from nID which one came, so ID_FIRST + 3 logs "range
  // 203".
  afx_msg void OnRange(UINT nID) { log.push_back(Str("range %u", nID)); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTarget, CCmdTarget)
  ON_COMMAND(ID_OPEN, OnOpen)
  ON_COMMAND(ID_SAVE, OnSave)
  ON_UPDATE_COMMAND_UI(ID_SAVE, OnUpdateSave)
  ON_COMMAND_RANGE(ID_FIRST, ID_LAST, OnRange)
END_MESSAGE_MAP()

struct CRecordingCmdUI : CCmdUI {
  std::vector<std::string> calls;
  void Enable(BOOL bOn) override {
    calls.push_back(bOn ? "enable" : "disable");
    // Tells DoUpdate that the state has been decided. Without it the default rule would follow and
    // add an "enable" for any command that has a handler, even after a "disable".
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int n) override { calls.push_back(Str("check %d", n)); }
};

TEST_F(MessageMapTest, CommandsRouteToTheirHandlersAndUpdateHandlersSetTheState) {
  CTarget target;
  EXPECT_TRUE(target.OnCmdMsg(ID_OPEN, CN_COMMAND, NULL, NULL));
  EXPECT_TRUE(target.OnCmdMsg(ID_FIRST + 3, CN_COMMAND, NULL, NULL));
  EXPECT_FALSE(target.OnCmdMsg(ID_LAST + 1, CN_COMMAND, NULL, NULL));
  EXPECT_EQ(target.log, (std::vector<std::string>{"open", "range 203"}));

  // Asking whether a handler exists does not run it.
  target.log.clear();
  AFX_CMDHANDLERINFO info{};
  // With an info structure the lookup fills in the target it found and returns without calling the
  // handler.
  EXPECT_TRUE(target.OnCmdMsg(ID_OPEN, CN_COMMAND, NULL, &info));
  EXPECT_EQ(info.pTarget, &target);
  EXPECT_TRUE(target.log.empty());

  struct {
    UINT id;
    BOOL saveEnabled;
    std::vector<std::string> calls;
  } cases[] = {
      {ID_SAVE, TRUE, {"enable", "check 1"}},  // the update handler decides
      {ID_SAVE, FALSE, {"disable", "check 1"}},
      {ID_OPEN, TRUE, {"enable"}},      // no update handler: enabled by its command handler
      {ID_NOTHING, TRUE, {"disable"}},  // no handler at all
  };
  for (auto& c : cases) {
    target.bSaveEnabled = c.saveEnabled;
    // A new object for each row, because the recorded calls and the enable flag would carry over.
    CRecordingCmdUI ui;
    ui.m_nID = c.id;
    // TRUE asks for the item to be disabled when no command handler is found, which the ID_NOTHING
    // row relies on.
    ui.DoUpdate(&target, TRUE);
    EXPECT_EQ(ui.calls, c.calls) << c.id;
  }
  EXPECT_TRUE(target.log.empty());
}

class CCommandWnd : public CWnd {
 public:
  CTarget* pTarget = nullptr;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override {
    // The window's own map comes first and the target is asked only if that fails, so a command
    // runs once. pTarget must be set before commands arrive.
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pInfo) || pTarget->OnCmdMsg(nID, nCode, pExtra, pInfo);
  }
};

TEST_F(MessageMapTest, MenuCommandThatIsDisabledIsNotRun) {
  CTarget target;
  CCommandWnd wnd;
  wnd.pTarget = &target;
  ASSERT_TRUE(wnd.CreateEx(0, NULL, "cmd", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  ::SendMessageA(wnd.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_SAVE, 0), 0);
  target.bSaveEnabled = FALSE;
  ::SendMessageA(wnd.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_SAVE, 0), 0);
  // The window asks the update handler before it runs a command, so the second send stops there
  // and one "save" is logged.
  EXPECT_EQ(target.log, std::vector<std::string>{"save"});
  wnd.DestroyWindow();
}

// ---- notifications and their reflection ----

constexpr UINT NM_TEST_A = (UINT)-2;  // a negative code, as the common notifications are
constexpr UINT NM_TEST_B = 5;
// The same value as EN_CHANGE, so the parent's ON_EN_CHANGE entry would take it if the child did
// not come first.
constexpr UINT EN_TEST = 0x0300;
constexpr int ID_CHILD = 7;

class CChildWnd : public CWnd {
 public:
  std::vector<std::string> log;

 protected:
  // Handling the reflected notification ends the search: the parent's own entry for the same code
  // is not run, and 77 goes back to the sender.
  afx_msg void OnReflectA(NMHDR* pNMHDR, LRESULT* pResult) {
    log.push_back("child A");
    *pResult = 77;
  }
  afx_msg void OnReflectChange() { log.push_back("child change"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChildWnd, CWnd)
  ON_NOTIFY_REFLECT(NM_TEST_A, OnReflectA)
  ON_CONTROL_REFLECT(EN_TEST, OnReflectChange)
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
 public:
  std::vector<std::string> log;

 protected:
  // Present as the loser of the contest: the test expects that "parent A" is never logged.
  afx_msg void OnNotifyA(NMHDR*, LRESULT*) { log.push_back("parent A"); }
  afx_msg void OnNotifyB(NMHDR* pNMHDR, LRESULT* pResult) {
    log.push_back(Str("parent B %lu", (unsigned long)pNMHDR->idFrom));
    *pResult = 9;
  }
  afx_msg void OnChange() { log.push_back("parent change"); }
  afx_msg void OnClicked() { log.push_back("parent clicked"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
  ON_NOTIFY(NM_TEST_A, ID_CHILD, OnNotifyA)
  ON_NOTIFY(NM_TEST_B, ID_CHILD, OnNotifyB)
  ON_EN_CHANGE(ID_CHILD, OnChange)
  ON_BN_CLICKED(ID_CHILD, OnClicked)
END_MESSAGE_MAP()

TEST_F(MessageMapTest, ReflectedNotificationsReachTheChildFirst) {
  CParentWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
  CChildWnd child;
  ASSERT_TRUE(child.Create(NULL, "child", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, ID_CHILD));
  EXPECT_EQ(child.GetDlgCtrlID(), ID_CHILD);
  EXPECT_EQ(child.GetParent(), &parent);

  // The window handle in the first field is how the parent finds the child to offer the
  // notification to.
  NMHDR nm{child.m_hWnd, ID_CHILD, NM_TEST_A};
  EXPECT_EQ(::SendMessageA(parent.m_hWnd, WM_NOTIFY, ID_CHILD, (LPARAM)&nm), 77);
  // The child has no reflected entry for this code, so the parent's handler runs and its 9 is
  // returned.
  nm.code = NM_TEST_B;
  EXPECT_EQ(::SendMessageA(parent.m_hWnd, WM_NOTIFY, ID_CHILD, (LPARAM)&nm), 9);
  ::SendMessageA(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_CHILD, EN_TEST), (LPARAM)child.m_hWnd);
  ::SendMessageA(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_CHILD, 0), (LPARAM)child.m_hWnd);

  EXPECT_EQ(child.log, (std::vector<std::string>{"child A", "child change"}));
  // The last command had code 0, which is BN_CLICKED; the child does not reflect that one, so it
  // reached the parent.
  EXPECT_EQ(parent.log, (std::vector<std::string>{"parent B 7", "parent clicked"}));
  parent.DestroyWindow();  // destroys the child too
  EXPECT_EQ(child.m_hWnd, (HWND)NULL);
}

}  // namespace

// The main status bar on the headless display: its panes after creation, the
// page tabs and the commands they send, the timed notice and the texts that
// end it, the connection panes with their drawing, the message-service
// pane, the clock, and the trade and action buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include <MainStatusBar.h>
#include <afxwin.h>
#include <zwin/Path.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TempDir.h"
#include "RegionLibrary.h"
#include "MessagePump.h"

namespace {

// The string is looked up through the current AFX resource handle, so call this after SetUp has
// switched that handle to the region library. An id with no string there leaves the result empty.
CString Text(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

using zephtest::PumpMessages;

// A frame that records the commands it is sent.
class CRecordingFrame : public CFrameWnd {
 public:
  std::vector<UINT> commands;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    UINT id = LOWORD(wParam);
    // Tab commands stop here, so the base frame never looks for a handler for them. Ids outside
    // the range of ten still take the normal route. The tests see the id as 6460 plus the tab's
    // key: key 2 arrives as 6462.
    if (id >= ID_STATUS_TAB_CMD && id < ID_STATUS_TAB_CMD + 10) {
      commands.push_back(id);
      return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
  }
};

// A window that records what is posted to it (frame manager, report window).
struct Recorder {
  // A function-local static, because the window procedure is a plain static function with no
  // object to reach. The list is therefore shared by whatever Recorders exist at the same time.
  static std::vector<std::pair<UINT, LPARAM>>& Seen() {
    static std::vector<std::pair<UINT, LPARAM>> seen;
    return seen;
  }
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Messages below WM_USER, such as creation and painting, are left out, so the last entry is an
    // application message. The lParam is kept and the wParam is dropped.
    if (m >= WM_USER) Seen().push_back({m, l});
    return DefWindowProcA(h, m, w, l);
  }
  HWND hwnd = nullptr;
  Recorder() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "StatusBarRecorder";
    // When a later test registers the class again the call fails, but the first registration lasts
    // for the life of the process, so the result isn't checked and the window can still be
    // created.
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, "StatusBarRecorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Empties what an earlier Recorder left in the shared list, so a test starts with no messages.
    Seen().clear();
  }
  ~Recorder() { DestroyWindow(hwnd); }
};

// The time the bar sees through hooks.now, in seconds. Tests move it by hand instead of waiting.
// It is global so that a lambda without captures can read it.
time_t g_now = 1000000;

class MainStatusBarTest : public ::testing::Test {
 protected:
  // Declared before bar, so the variable is set before the bar object is constructed and is
  // released after it is destroyed.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  HMODULE region = nullptr;
  HINSTANCE oldResource = nullptr;
  CRecordingFrame* frame = nullptr;
  CMainStatusBar bar;
  MainStatusBarHooks hooks;

  void SetUp() override {
    region = zephtest::RegionLibrary();
    ASSERT_NE(region, nullptr);
    oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(region);
    // Earlier tests in the same process have moved the clock on, so it has to go back to its
    // start.
    g_now = 1000000;
    hooks.now = [] { return g_now; };
  }
  // The bar's window is a child of the frame, so it goes first. Both steps are guarded because a
  // test may end before Make has created them. The resource handle is put back last, once the
  // windows that used the region library are gone.
  void TearDown() override {
    if (bar.GetSafeHwnd()) bar.DestroyWindow();
    if (frame) frame->DestroyWindow();  // a frame made with Create stays ours
    delete frame;
    // The hooks are set through the class, not through this bar, so they would otherwise carry
    // over into the next test.
    CMainStatusBar::SetHooks(MainStatusBarHooks{});
    AfxSetResourceHandle(oldResource);
  }

  // The hooks go in before Create, because some of them decide which panes are made. A test fills
  // in hooks first, then calls this, and afterwards changes just the variables its lambdas read.
  void Make(int nPageTabs = 1) {
    CMainStatusBar::SetHooks(hooks);
    frame = new CRecordingFrame;
    ASSERT_TRUE(frame->Create(NULL, "status", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 320)));
    ASSERT_TRUE(bar.Create(frame, nPageTabs, 0x50008200, 59393));
    frame->RecalcLayout();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->UpdateWindow();
    PumpMessages();
  }

  CXTPStatusBarPane* Pane(UINT id) { return bar.FindPane(id); }
  // The message pane is the separator pane, with id 0, so it is found by ID_SEPARATOR and not by
  // an id of its own.
  CString MessageText() { return bar.GetPaneText(bar.CommandToIndex(ID_SEPARATOR)); }
  // Sends the timer message directly, so no real time passes. What happens then depends on g_now.
  // The pump delivers messages the bar posts while handling it, such as the one that puts the
  // notice text in the pane.
  void Tick() {
    bar.SendMessage(WM_TIMER, CMainStatusBar::kNoticeTimer);
    PumpMessages();
  }
  // Fires the notice window's own timer, which ends a notice, as opposed to the bar's timer in
  // Tick, which starts one.
  void NoticeTimeUp() {
    bar.GetNoticeWnd()->SendMessage(WM_TIMER, CStatusNoticeWnd::kTimer);
    PumpMessages();
  }
  // Pixels of the bar as painted on its top-level surface.
  COLORREF At(int x, int y) {
    HDC dc = ::GetDC(bar.m_hWnd);
    COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(bar.m_hWnd, dc);
    return c;
  }
  // Looks for a pixel whose red, green and blue are each within tol of c, and stops at the first.
  // The rectangle is in the bar's client coordinates, with right and bottom excluded.
  bool Has(const CRect& r, COLORREF c, int tol = 0) {
    HDC dc = ::GetDC(bar.m_hWnd);
    bool found = false;
    for (int y = r.top; y < r.bottom && !found; ++y)
      for (int x = r.left; x < r.right && !found; ++x) {
        COLORREF p = ::GetPixel(dc, x, y);
        found = abs(GetRValue(p) - GetRValue(c)) <= tol && abs(GetGValue(p) - GetGValue(c)) <= tol &&
                abs(GetBValue(p) - GetBValue(c)) <= tol;
      }
    ::ReleaseDC(bar.m_hWnd, dc);
    return found;
  }
  // The darkest pixel of r as the sum of its channels (0 black, 765 white).
  int Darkest(const CRect& r) {
    HDC dc = ::GetDC(bar.m_hWnd);
    // Starts at white, so an empty rectangle gives 765 and a check that something dark was drawn
    // fails on it.
    int darkest = 765;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        COLORREF p = ::GetPixel(dc, x, y);
        darkest = std::min(darkest, GetRValue(p) + GetGValue(p) + GetBValue(p));
      }
    ::ReleaseDC(bar.m_hWnd, dc);
    return darkest;
  }
  // RDW_UPDATENOW paints before the call returns, so the pixels read afterwards show the current
  // state of the panes.
  void Repaint() {
    bar.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages();
  }
};

TEST_F(MainStatusBarTest, CreateSetsPanesInOrderWithTheirLooks) {
  Make();
  std::vector<UINT> ids;
  for (int i = 0; i < bar.GetPaneCount(); i++) ids.push_back(bar.GetItemID(i));
  // Index 1, with id 0, is the stretching message pane. Other tests ask for its rectangle by that
  // index.
  EXPECT_EQ(ids, (std::vector<UINT>{5061, 0, 5075, 5065, 5066}));
  EXPECT_EQ(bar.GetPaneStyle(1), (UINT)(SBPS_STRETCH | SBPS_NOBORDERS));
  EXPECT_TRUE(Pane(5061)->GetStyle() & SBPS_NOBORDERS);
  EXPECT_EQ(Pane(5061)->GetControl(), bar.GetTabCtrl());
  EXPECT_EQ(bar.GetStyle() & WS_CLIPCHILDREN, (DWORD)WS_CLIPCHILDREN);
  const struct {
    UINT id, text, tip;
  } conn[] = {{5075, 38248, 43782}, {5065, 38249, 43779}};
  for (const auto& c : conn) {
    CXTPStatusBarPane* p = Pane(c.id);
    EXPECT_EQ(p->GetText(), Text(c.text));
    EXPECT_EQ(p->GetTooltip(), Text(c.tip));
    EXPECT_EQ(p->GetStyle() & SBPS_DISABLED, (UINT)SBPS_DISABLED);
    EXPECT_NE(p->GetIcon(), nullptr);
    // Best fit: the text, the icon and the gap between them.
    EXPECT_EQ(p->GetWidth(), bar.GetTextWidth(p->GetText()) + 16 + 2);
  }
  EXPECT_EQ(Pane(5066)->GetText(), "");
  // The pane has no text yet, so its width comes from a sample time and not from its content.
  // Setting the clock later needs no new layout.
  EXPECT_EQ(Pane(5066)->GetWidth(), bar.GetTextWidth(" 88:88:88 "));
  EXPECT_EQ(Pane(5076), nullptr);
  // The default, in seconds of the hooked clock. Tests of the notice set a shorter interval first.
  EXPECT_EQ(bar.GetNoticeInterval(), 600);
  CString tip;
  bar.GetToolTipCtrl()->GetText(tip, &bar, 5065);
  EXPECT_EQ(tip, Text(43779));
}

TEST_F(MainStatusBarTest, TradeLoginEditionAddsTheMessageServicePane) {
  // Must be set before Make, since the pane is added during creation.
  hooks.isTradeLoginEdition = [] { return TRUE; };
  Make();
  // The new pane takes index 4 and pushes the clock to 5.
  ASSERT_EQ(bar.CommandToIndex(5076), 4);
  EXPECT_EQ(bar.CommandToIndex(5066), 5);
  EXPECT_EQ(Pane(5076)->GetText(), Text(38250));
  EXPECT_FALSE(Pane(5076)->IsEnabled());
  // Filled at once: no records, so "none" at its end.
  CString tip = Pane(5076)->GetTooltip();
  EXPECT_EQ(tip, Text(37173) + ": " + Text(37377));
}

TEST_F(MainStatusBarTest, PageTabsAndTheirWidth) {
  Make();
  CStatusTabCtrl* tabs = bar.GetTabCtrl();
  ASSERT_EQ(tabs->GetItemCount(), 2);
  EXPECT_EQ(tabs->GetItem(0)->GetCaption(), Text(37373));
  EXPECT_EQ(tabs->GetItem(1)->GetCaption(), Text(38230));
  // GetTabMode takes a key, not a position. With a single page the page tab has key 0 and mode 1,
  // and the trade tab has key 2 and mode 3 although it stands at index 1. An unknown key gives 0.
  EXPECT_EQ(bar.GetTabMode(0), 1);
  EXPECT_EQ(bar.GetTabMode(2), 3);
  EXPECT_EQ(bar.GetTabMode(7), 0);
  EXPECT_EQ(bar.GetCurTabKey(), 0);
  EXPECT_EQ(bar.FindTradeViewTabKey(), 2);
  EXPECT_TRUE(frame->commands.empty());  // building the tabs tells nobody
  CRect first = tabs->GetItem(0)->GetRect(), last = tabs->GetItem(1)->GetRect();
  // The pane is six pixels wider than the span of the tabs: tabs covering 90 pixels need a pane of
  // 96.
  EXPECT_EQ(Pane(5061)->GetWidth(), last.right - first.left + 3 * 2);
}

TEST_F(MainStatusBarTest, SeveralPageTabsAreNumbered) {
  Make(3);
  CStatusTabCtrl* tabs = bar.GetTabCtrl();
  // Three page tabs and the trade tab. Captions count from 1 while keys count from 0.
  ASSERT_EQ(tabs->GetItemCount(), 4);
  EXPECT_EQ(tabs->GetItem(0)->GetCaption(), " 1 ");
  EXPECT_EQ(tabs->GetItem(2)->GetCaption(), " 3 ");
  // With three pages key 2 belongs to the third page, of mode 1. With one page the same key is the
  // trade tab, so a key alone doesn't tell what kind of tab it is.
  EXPECT_EQ(tabs->GetKeyAt(2), 2);
  EXPECT_EQ(tabs->GetModeAt(2), 1);
}

TEST_F(MainStatusBarTest, ClickingTheTradeTabSendsItsCommand) {
  Make();
  CStatusTabCtrl* tabs = bar.GetTabCtrl();
  // The item's rectangle is in the tab control's own coordinates, so the click goes to the control
  // and not to the bar.
  CPoint pt = tabs->GetItem(1)->GetRect().CenterPoint();
  tabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(frame->commands, (std::vector<UINT>{6462}));
  EXPECT_EQ(bar.GetCurTabKey(), 2);
  // Selecting the key already selected sends nothing.
  bar.SelectTabByKey(2);
  EXPECT_EQ(frame->commands.size(), 1u);
  bar.SelectTabByKey(0);
  EXPECT_EQ(frame->commands.back(), 6460u);
}

TEST_F(MainStatusBarTest, ExtraViewTabsGoAfterThePageTabs) {
  Make();
  EXPECT_TRUE(bar.AddExtraViewTab(4));
  CStatusTabCtrl* tabs = bar.GetTabCtrl();
  ASSERT_EQ(tabs->GetItemCount(), 3);
  // The new tab goes in at index 1, ahead of the trade tab, which moves to index 2.
  EXPECT_EQ(tabs->GetItem(1)->GetCaption(), Text(47602));
  EXPECT_EQ(bar.GetTabMode(4), 5);
  EXPECT_FALSE(bar.AddExtraViewTab(4));  // already there
  // Key 6 is refused outright, unlike key 4, which is refused just because its tab exists.
  EXPECT_FALSE(bar.AddExtraViewTab(6));
  int width = Pane(5061)->GetWidth();
  // Removing the selected extra view falls back to tab 0, which tells the frame.
  bar.SelectTabByKey(4);
  // Selecting key 4 changes the selection and so sends a command. Clearing the list leaves just
  // the command caused by the removal.
  frame->commands.clear();
  EXPECT_TRUE(bar.RemoveTabs(4));
  EXPECT_EQ(bar.GetCurTabKey(), 0);
  EXPECT_EQ(frame->commands, (std::vector<UINT>{6460}));
  EXPECT_LT(Pane(5061)->GetWidth(), width);
  EXPECT_FALSE(bar.RemoveTabs(4));
}

TEST_F(MainStatusBarTest, SecondPageTabsFollowTheApplicationFlag) {
  // Static so the lambda can read it without a capture, which lets the test change the answer
  // after Make.
  static BOOL flag = FALSE;
  hooks.hasSecondPage = [] { return flag; };
  flag = FALSE;
  Make();
  // The result says whether the tabs changed. With the flag off and no second page tab there is
  // nothing to add or remove, so it is FALSE.
  EXPECT_FALSE(bar.AddSecondPageTabs());
  flag = TRUE;
  EXPECT_TRUE(bar.AddSecondPageTabs());
  CStatusTabCtrl* tabs = bar.GetTabCtrl();
  ASSERT_EQ(tabs->GetItemCount(), 3);
  // Once a second page tab exists the first one is numbered, in place of the plain caption it has
  // when alone.
  EXPECT_EQ(tabs->GetItem(0)->GetCaption(), " 1 ");
  EXPECT_EQ(tabs->GetItem(1)->GetCaption(), Text(47451));
  EXPECT_EQ(bar.GetTabMode(1), 2);
  EXPECT_EQ(tabs->FindTab(0), 0);
  EXPECT_FALSE(bar.AddSecondPageTabs());  // already of mode 2
  flag = FALSE;
  EXPECT_TRUE(bar.AddSecondPageTabs());  // the flag went: the tab goes
  EXPECT_EQ(bar.GetTabMode(1), 0);
  EXPECT_EQ(tabs->GetItemCount(), 2);
}

TEST_F(MainStatusBarTest, NoticeShowsAfterTheIntervalAndStaysTenSeconds) {
  Make();
  bar.SetNoticeInterval(300);
  bar.SetNoticeText(43784);
  // The interval counts from SetNoticeInterval at 1000000. At 1000299 the check isn't due; one
  // second later, at 1000300, it is, and the check after that is set to 1000600.
  g_now += 299;
  Tick();
  EXPECT_FALSE(bar.IsNoticeShowing());
  g_now += 1;
  Tick();
  ASSERT_TRUE(bar.IsNoticeShowing());
  EXPECT_EQ(MessageText(), Text(43784));  // put there by the posted 2023
  EXPECT_EQ(bar.GetNextNoticeCheck(), g_now + 300);
  CRect rc;
  bar.GetItemRect(1, &rc);
  EXPECT_EQ(bar.GetNoticeWnd()->GetLeft(), rc.left);
  EXPECT_EQ(bar.GetNoticeWnd()->GetRight(), rc.left + bar.GetTextWidth(Text(43784)));
  // Its own timer ends it; the next one comes an interval later.
  g_now += 10;
  NoticeTimeUp();
  EXPECT_FALSE(bar.IsNoticeShowing());
  EXPECT_EQ(MessageText(), Text(57345));
  // Ending the notice sets the check again from the end, not from the start: the notice ends at
  // 1000310, so the next check is at 1000610 and no longer at 1000600.
  EXPECT_EQ(bar.GetNextNoticeCheck(), g_now + 300);
}

TEST_F(MainStatusBarTest, CheckDuringANoticeWaitsAFifthOfTheInterval) {
  Make();
  bar.SetNoticeInterval(300);
  bar.SetNoticeText(43784);
  g_now += 300;
  Tick();
  ASSERT_TRUE(bar.IsNoticeShowing());
  // Reaches the check time that was set when the notice appeared, while its own timer hasn't
  // fired. The bar then asks again after 300 / 5 = 60 seconds.
  g_now += 300;
  Tick();  // still showing: check again later, the notice stays
  EXPECT_TRUE(bar.IsNoticeShowing());
  EXPECT_EQ(bar.GetNextNoticeCheck(), g_now + 60);
}

TEST_F(MainStatusBarTest, PromptTextsDuringANotice) {
  // The wait after an interrupted notice is a fifth of the interval but not below ten seconds: 300
  // gives 60, while 40 would give 8 and is raised to 10.
  const struct {
    int interval;
    int retry;
  } cases[] = {{300, 60}, {40, 10}};
  Make();
  bar.SetNoticeText(43784);
  for (const auto& c : cases) {
    // Setting the interval also moves the next check. The first case leaves it 60 seconds ahead,
    // yet the second shows its notice after 40.
    bar.SetNoticeInterval(c.interval);
    g_now += c.interval;
    Tick();
    ASSERT_TRUE(bar.IsNoticeShowing());
    // The idle prompt and an empty text leave the notice on screen.
    EXPECT_EQ(bar.SendMessage(WM_SETTEXT, 0, (LPARAM)(LPCSTR)Text(57345)), -1);
    EXPECT_EQ(bar.SendMessage(WM_SETTEXT, 0, (LPARAM)""), -1);
    EXPECT_TRUE(bar.IsNoticeShowing());
    EXPECT_EQ(MessageText(), Text(43784));
    // Any other prompt ends it.
    bar.SendMessage(WM_SETTEXT, 0, (LPARAM) "開啟報價表");
    EXPECT_FALSE(bar.IsNoticeShowing());
    EXPECT_EQ(MessageText(), "開啟報價表");
    EXPECT_EQ(bar.GetNextNoticeCheck(), g_now + c.retry) << c.interval;
  }
}

TEST_F(MainStatusBarTest, ResizingEndsANotice) {
  Make();
  bar.SetNoticeInterval(300);
  bar.SetNoticeText(43784);
  g_now += 300;
  Tick();
  ASSERT_TRUE(bar.IsNoticeShowing());
  frame->SetWindowPos(nullptr, 0, 0, 700, 300, SWP_NOMOVE | SWP_NOZORDER);
  // The new layout resizes the bar, and that ends the notice. The retry is the same fifth of the
  // interval as after a prompt.
  frame->RecalcLayout();
  EXPECT_FALSE(bar.IsNoticeShowing());
  EXPECT_EQ(bar.GetNextNoticeCheck(), g_now + 60);
}

TEST_F(MainStatusBarTest, NoNoticeWhileHiddenOrWithoutText) {
  Make();
  bar.SetNoticeInterval(300);
  g_now += 300;
  Tick();  // no text set
  EXPECT_FALSE(bar.IsNoticeShowing());
  bar.SetNoticeText(43784);
  // From here the text is set and the time has come, so the hidden window is what holds the notice
  // back.
  bar.ShowWindow(SW_HIDE);
  g_now += 300;
  Tick();
  EXPECT_FALSE(bar.IsNoticeShowing());
}

TEST_F(MainStatusBarTest, NoticeIsPaintedFromTheMessagePanesLeftEdge) {
  Make();
  bar.SetNoticeInterval(300);
  bar.SetNoticeText(43784);
  g_now += 300;
  Tick();
  bar.UpdateWindow();
  PumpMessages();
  CRect rc;
  bar.GetItemRect(1, &rc);
  int right = bar.GetNoticeWnd()->GetRight();
  // Dark pixels in the first 30 columns show that the text starts at the pane's left edge.
  EXPECT_LT(Darkest(CRect(rc.left, rc.top, rc.left + 30, rc.bottom)), 200);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  // To the right of the notice nothing may be darker than the button face, so no remains of the
  // pane's earlier text show through. The four pixels keep the end of the notice out of the
  // sample.
  EXPECT_EQ(Darkest(CRect(right + 4, rc.top, rc.right, rc.bottom)), GetRValue(face) + GetGValue(face) + GetBValue(face));
}

TEST_F(MainStatusBarTest, ConnectionStates) {
  Make();
  CXTPStatusBarPane* p = Pane(5065);
  CString text;
  bar.SetConnState(6, &text);
  EXPECT_EQ(text, Text(43780));
  EXPECT_TRUE(bar.IsConnAnimating());
  // Each timer message moves the animation on by one frame, from 0 to 2 here.
  bar.SendMessage(WM_TIMER, CMainStatusBar::kAnimTimer);
  bar.SendMessage(WM_TIMER, CMainStatusBar::kAnimTimer);
  EXPECT_EQ(bar.GetConnAnimFrame(), 2);
  // The state may be reported repeatedly while connecting. Restarting each time would hold the
  // animation at its first frames.
  bar.SetConnState(6);  // already running: not restarted
  EXPECT_EQ(bar.GetConnAnimFrame(), 2);
  HICON frame2 = p->GetIcon();
  bar.SetConnState(4, &text);
  EXPECT_FALSE(bar.IsConnAnimating());
  EXPECT_NE(p->GetIcon(), frame2);
  EXPECT_EQ(text, Text(43778));
  EXPECT_EQ(p->GetTooltip(), Text(43778));
  HICON pressed = p->GetIcon();
  bar.SetConnState(0, &text);
  EXPECT_EQ(text, Text(43779));
  EXPECT_NE(p->GetIcon(), pressed);
  // State 0 uses the icon of the disabled look as the normal one, so the pane shows it even while
  // enabled.
  EXPECT_EQ(p->GetIcon(), p->GetDisabledIcon());
}

TEST_F(MainStatusBarTest, ConnectedTooltipNamesTheServerGroup) {
  static BOOL pull = FALSE;
  static CString group, name;
  group = "G1";
  name = "";
  hooks.isQuotePullMode = [] { return pull; };
  // Item 29 is the group and item 30 its name. The name is preferred, and the group stands in
  // while the name is empty: first "G1", then "北區".
  hooks.getLoginInfo = [](int item) { return item == 29 ? group : item == 30 ? name : CString(); };
  Make();
  CString text;
  bar.SetConnState(4, &text);
  EXPECT_EQ(text, "[" + Text(43792) + "G1] " + Text(43778));
  name = "北區";
  pull = TRUE;
  // Setting the same state again still rebuilds the text, so a changed name or mode shows without
  // leaving state 4. Pull mode adds "(HTTP)".
  bar.SetConnState(4, &text);
  EXPECT_EQ(text, "[" + Text(43792) + "北區] " + Text(43778) + "(HTTP)");
  pull = FALSE;
}

TEST_F(MainStatusBarTest, LinkStates) {
  Make();
  CXTPStatusBarPane* p = Pane(5075);
  bar.SetLinkState(1);
  EXPECT_TRUE(p->IsEnabled());
  EXPECT_EQ(p->GetTooltip(), Text(43781));
  // States 1 and 3 both enable the pane. State 2 disables it and brings back the tooltip it had
  // after creation.
  bar.SetLinkState(3);
  EXPECT_TRUE(p->IsEnabled());
  bar.SetLinkState(2);
  EXPECT_FALSE(p->IsEnabled());
  EXPECT_EQ(p->GetTooltip(), Text(43782));
}

TEST_F(MainStatusBarTest, MessageServiceStates) {
  static CArray<MSGSVC_CONN_RECORD> records;
  hooks.isTradeLoginEdition = [] { return TRUE; };
  // CArray can't be assigned, so the records are handed over with Copy.
  hooks.getMsgConnRecords = [](CArray<MSGSVC_CONN_RECORD>& out) { out.Copy(records); };
  Make();
  auto rec = [](const char* name, const char* host, int port, BOOL on) {
    MSGSVC_CONN_RECORD r;
    r.strName = name;
    r.strHost = host;
    r.nPort = port;
    r.bConnected = on;
    return r;
  };
  // State 0 means no records, 1 that each record is connected, 2 that at least one isn't. The pane
  // is enabled as soon as one record is connected, so state 2 occurs both ways: A on with B off is
  // enabled, A off alone is disabled.
  const struct {
    std::vector<MSGSVC_CONN_RECORD> in;
    int state;
    BOOL enabled;
  } cases[] = {
      {{}, 0, FALSE},
      {{rec("A", "h1", 1, TRUE), rec("B", "h2", 2, TRUE)}, 1, TRUE},
      {{rec("A", "h1", 1, TRUE), rec("B", "h2", 2, FALSE)}, 2, TRUE},
      {{rec("A", "h1", 1, FALSE)}, 2, FALSE},
  };
  for (const auto& c : cases) {
    records.RemoveAll();
    for (const auto& r : c.in) records.Add(r);
    CString text;
    // No state has this value, so it shows up if the call fails to write the result.
    int state = -1;
    bar.UpdateMsgServiceState(&text, &state);
    EXPECT_EQ(state, c.state) << c.in.size();
    EXPECT_EQ(Pane(5076)->IsEnabled(), c.enabled) << c.in.size();
    EXPECT_EQ(Pane(5076)->GetTooltip(), text);
  }
  records.RemoveAll();
  records.Add(rec("A", "h1", 1, TRUE));
  records.Add(rec("A", "h1", 1, FALSE));  // the same label once
  CString text;
  bar.UpdateMsgServiceState(&text);
  // An entry reads name[host:port]- and its status. Two records with the same label make one
  // entry, even when their connected flags differ.
  EXPECT_EQ(text, Text(37173) + ":A[h1:1]-" + Text(38993) + " ");
}

TEST_F(MainStatusBarTest, ClockShowsTheTime) {
  Make();
  struct tm local {};
  local.tm_year = 2024 - 1900;
  // Months count from 0, so 4 is May.
  local.tm_mon = 4;
  local.tm_mday = 6;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 7;
  // Lets mktime work out daylight saving itself, so the local time comes back as 09:05:07 in
  // whatever time zone the test runs.
  local.tm_isdst = -1;
  time_t t = mktime(&local);
  bar.SetClock(&t);
  EXPECT_EQ(Pane(5066)->GetText(), " 09:05:07 ");
  Repaint();
  CRect rc = Pane(5066)->GetRect();
  EXPECT_LT(Darkest(rc), 200);
  bar.SetClock();
  // Without an argument the time isn't fixed by the test, so just the length is checked: eight
  // characters and a space on each side.
  EXPECT_EQ(Pane(5066)->GetText().GetLength(), 10);
}

TEST_F(MainStatusBarTest, ConnectionPaneDrawsTextThenIcon) {
  Make();
  CXTPStatusBarPane* p = Pane(5065);
  Repaint();
  CRect rc = p->GetRect();
  // The icon lies within the last 20 pixels and the text before them, so a colour found in the
  // wrong part shows that the order is reversed.
  CRect left(rc.left, rc.top, rc.right - 20, rc.bottom), right(rc.right - 20, rc.top, rc.right, rc.bottom);
  const COLORREF grey = RGB(170, 170, 170), green = RGB(40, 170, 60);
  // Disabled: grey text (no stroke darker than the grey) and the disabled look at the right end.
  COLORREF g = GetSysColor(COLOR_GRAYTEXT);
  // The limits follow the system's grey. With 128 in each channel the sum is 384: the darkest text
  // pixel must then lie from 378 to 533 while disabled, and below 192 once enabled.
  int grayText = GetRValue(g) + GetGValue(g) + GetBValue(g);
  EXPECT_GE(Darkest(left), grayText - 6);
  EXPECT_LT(Darkest(left), grayText + 150);
  EXPECT_TRUE(Has(right, grey));
  EXPECT_FALSE(Has(left, grey));
  // Enabled by the idle update, connected: the normal text colour and icon.
  bar.SetConnState(4);
  bar.OnUpdateCmdUI(frame, FALSE);
  EXPECT_TRUE(p->IsEnabled());
  Repaint();
  EXPECT_LT(Darkest(left), grayText / 2);
  EXPECT_TRUE(Has(right, green));
  EXPECT_FALSE(Has(left, green));
}

// A trade-pane manager with two panes of the docking manager.
class FakeTradeSite : public ITradePaneSite {
 public:
  CXTPDockingPaneManager manager;
  // Indexed by the kind of trade pane: two of kind 1, one of kind 2, none of kind 3.
  int counts[4] = {0, 2, 1, 0};
  int active = 1;
  // What the popup returns. A test sets it to pick an entry without opening a menu.
  int chosen = 0;
  // The first entry belongs to the trade pane, the second to whatever other id is asked for, here
  // the report pane.
  int dockModes[2] = {1, 2};
  // Trade panes are numbered from 1, so entry 0 is a filler.
  CString names[3] = {"", "證券", "期貨"};
  CXTPDockingPaneManager* GetDockingPaneManager() override { return &manager; }
  int GetTradePaneCount(int nKind) override { return counts[nKind]; }
  CString GetActiveTradePaneName() override { return names[active]; }
  int GetActiveTradePane() override { return active; }
  void SetActiveTradePane(int n) override { active = n; }
  int TrackPanePopup(int, int, LPCSTR, CWnd*) override { return chosen; }
  int GetDockMode(int id) override { return dockModes[id == IDP_TRADE_PANE ? 0 : 1]; }
  void SetDockMode(int id, int mode) override { dockModes[id == IDP_TRADE_PANE ? 0 : 1] = mode; }
};

TEST_F(MainStatusBarTest, TradeButtonsStandBeforeTheConnectionPanes) {
  Recorder report;
  Make();
  FakeTradeSite site;
  site.manager.CreatePane(IDP_TRADE_PANE, CRect(0, 0, 200, 200), xtpPaneDockRight);
  CXTPDockingPane* pReport = site.manager.CreatePane(IDP_TRADE_REPORT, CRect(0, 0, 200, 200), xtpPaneDockBottom);
  CWnd reportWnd;
  // Puts the recorder's window in the report pane, so the message announcing that the report is
  // shown lands in Seen.
  reportWnd.Attach(report.hwnd);
  pReport->Attach(&reportWnd);
  // Closed before the buttons are made, so the report's button starts with the caption for a
  // hidden pane and the first click opens it.
  site.manager.ClosePane(pReport);
  ASSERT_TRUE(bar.CreateTradeButtons(&site));
  std::vector<UINT> ids;
  for (int i = 0; i < bar.GetPaneCount(); i++) ids.push_back(bar.GetItemID(i));
  EXPECT_EQ(ids, (std::vector<UINT>{5061, 0, 5068, 5092, 5075, 5065, 5066}));
  CTradeButtonsPane* pane = bar.GetTradeButtonsPane();
  ASSERT_NE(pane->GetButton(ID_TRADE_SWITCH), nullptr);  // two trade panes of kinds 1 and 3
  CString caption;
  pane->GetButton(ID_TRADE_SWITCH)->GetWindowText(caption);
  EXPECT_EQ(caption, " 證券 ▼ ");
  pane->GetButton(ID_TRADE_TOGGLE)->GetWindowText(caption);
  CString expect;
  // Text 37022 is the pattern for a pane that is shown and 37023 for one that is closed. The
  // report's caption changes from the second to the first after the click below.
  expect.Format(Text(37022), (LPCSTR)Text(37009));
  EXPECT_EQ(caption, expect);
  pane->GetButton(ID_TRADE_REPORT)->GetWindowText(caption);
  expect.Format(Text(37023), (LPCSTR)Text(57880));
  EXPECT_EQ(caption, expect);
  EXPECT_EQ(Pane(5068)->GetWidth(), pane->CalcWidth());
  EXPECT_EQ(Pane(5092)->GetText(), "");
  EXPECT_EQ(Pane(5092)->GetTooltip(), Text(5092));

  // The report button shows its pane and tells the report window.
  pane->GetButton(ID_TRADE_REPORT)->SendMessage(BM_CLICK);
  PumpMessages();
  EXPECT_TRUE(pReport->IsShown());
  ASSERT_FALSE(Recorder::Seen().empty());
  EXPECT_EQ(Recorder::Seen().back().first, (UINT)WM_TRADE_REPORT_SHOWN);
  pane->GetButton(ID_TRADE_REPORT)->GetWindowText(caption);
  expect.Format(Text(37022), (LPCSTR)Text(57880));
  EXPECT_EQ(caption, expect);

  // Update of the frame's items: enabled while the pane exists, checked while shown.
  CCmdUI ui;
  // Stores what the update handler asks for, since there is no menu item or button behind this
  // object to apply it to.
  struct Probe : CCmdUI {
    BOOL enabled = -1;
    int checked = -1;
    void Enable(BOOL b) override { enabled = b; }
    void SetCheck(int c) override { checked = c; }
  } probe;
  probe.m_nID = ID_TRADE_TOGGLE;
  bar.OnUpdateTradeCommand(&probe);
  EXPECT_TRUE(probe.enabled);
  EXPECT_EQ(probe.checked, 1);
  // The command toggles the pane, so the shown trade pane closes and its check mark goes.
  bar.OnTradeCommand(ID_TRADE_TOGGLE);
  bar.OnUpdateTradeCommand(&probe);
  EXPECT_EQ(probe.checked, 0);

  // Switching the active pane from the menu.
  site.chosen = 2;
  bar.OnTradeCommand(ID_TRADE_SWITCH);
  EXPECT_EQ(site.active, 2);
  pane->GetButton(ID_TRADE_SWITCH)->GetWindowText(caption);
  EXPECT_EQ(caption, " 期貨 ▼ ");
  // The recorder owns this window. A CWnd that is still attached destroys its window in its
  // destructor, so the handle has to be released first.
  reportWnd.Detach();
}

// The program's trade panes are order panes only (kinds 1 and 3): the
// report's button follows its docking pane, made with them.
TEST_F(MainStatusBarTest, TheReportButtonIsEnabledWhileItsPaneExists) {
  Make();
  FakeTradeSite site;
  // Leaves no pane of kind 2, so the report's button can't owe its presence to that count.
  site.counts[2] = 0;
  site.manager.CreatePane(IDP_TRADE_PANE, CRect(0, 0, 200, 200), xtpPaneDockRight);
  site.manager.CreatePane(IDP_TRADE_REPORT, CRect(0, 0, 200, 200), xtpPaneDockBottom);
  ASSERT_TRUE(bar.CreateTradeButtons(&site));
  CTradeButtonsPane* pane = bar.GetTradeButtonsPane();
  ASSERT_NE(pane->GetButton(ID_TRADE_REPORT), nullptr);
  EXPECT_TRUE(pane->GetButton(ID_TRADE_REPORT)->IsWindowEnabled());
  EXPECT_TRUE(pane->GetButton(ID_TRADE_REPORT)->IsWindowVisible()) << "it takes its place in the bar";
}

TEST_F(MainStatusBarTest, HidingTheTradeButtonsRemembersThePanes) {
  Make();
  FakeTradeSite site;
  CXTPDockingPane* pTrade = site.manager.CreatePane(IDP_TRADE_PANE, CRect(0, 0, 9, 9), xtpPaneDockRight);
  CXTPDockingPane* pReport = site.manager.CreatePane(IDP_TRADE_REPORT, CRect(0, 0, 9, 9), xtpPaneDockBottom);
  // The two panes start out different, one shown and one closed, so a restore that simply opened
  // both would be noticed.
  site.manager.ClosePane(pReport);
  ASSERT_TRUE(bar.CreateTradeButtons(&site));
  bar.ShowTradeButtons(FALSE, 3, TRUE);
  EXPECT_FALSE(bar.IsTradeButtonsShown());
  EXPECT_EQ(Pane(5068)->GetWidth(), 0);
  EXPECT_TRUE(pTrade->IsClosed());
  // Hiding changes the report's dock mode to 3. Showing again has to bring back the earlier modes,
  // 1 and 2, which the checks below confirm.
  EXPECT_EQ(site.dockModes[1], 3);
  bar.ShowTradeButtons(TRUE, 3, TRUE);
  EXPECT_TRUE(pTrade->IsShown());
  EXPECT_TRUE(pReport->IsClosed());  // it was closed before
  EXPECT_EQ(site.dockModes[0], 1);
  EXPECT_EQ(site.dockModes[1], 2);
  EXPECT_EQ(Pane(5068)->GetWidth(), bar.GetTradeButtonsPane()->CalcWidth());
  // Only the report button.
  int full = bar.GetTradeButtonsPane()->CalcWidth();
  bar.ShowTradeButtons(FALSE, 1, FALSE);
  EXPECT_LT(Pane(5068)->GetWidth(), full);
}

TEST_F(MainStatusBarTest, ActionButtonTellsTheFrameManager) {
  static HWND mgr = nullptr;
  static int style = 0;
  Recorder recorder;
  mgr = recorder.hwnd;
  hooks.getFrameMgrWnd = [] { return mgr; };
  hooks.getActReportStyle = [] { return style; };
  Make();
  FakeTradeSite site;
  ASSERT_TRUE(bar.CreateTradeButtons(&site));
  // Set after Make, since the style is read anew at each idle update. Style 0 disables the action
  // pane alone; the connection pane and the trade buttons are enabled by the same update.
  style = 0;
  bar.OnUpdateCmdUI(frame, FALSE);
  EXPECT_FALSE(Pane(5092)->IsEnabled());
  EXPECT_TRUE(Pane(5065)->IsEnabled());
  EXPECT_TRUE(Pane(5068)->IsEnabled());
  style = 2;
  bar.OnUpdateCmdUI(frame, FALSE);
  EXPECT_TRUE(Pane(5092)->IsEnabled());
  Pane(5092)->GetControl()->SendMessage(BM_CLICK);
  PumpMessages();
  ASSERT_FALSE(Recorder::Seen().empty());
  EXPECT_EQ(Recorder::Seen().back().first, (UINT)WM_FRAMEMGR_ACTION);
  // The message carries the frame object's pointer, not its window handle.
  EXPECT_EQ(Recorder::Seen().back().second, (LPARAM)frame);
}

}  // namespace

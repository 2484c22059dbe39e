// The workspace tab bar on the headless display: layout (fit, overflow,
// spread, the single wide tab), scrolling and choosing with their
// notifications, the separators' triangles, the common prefix, the tooltip
// ids and texts, the skin pieces as drawn, and the drop-down menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <commctrl.h>

#include <numeric>
#include <string>
#include <vector>

#include "RegionLibrary.h"
#include "TabBar.h"
#include "zwin/PaintHooks.h"

namespace {

using zephtest::RegionLibrary;

// The owner: keeps every notification the bar sends or posts.
class COwnerWnd : public CWnd {
 public:
  struct Note {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Note> notes;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if ((msg >= WM_TABBAR_PANE_SELECTED && msg <= WM_TABBAR_MENU_OPENING) || msg == WM_COMMAND) {
      notes.push_back({msg, wParam, lParam});
      return 7;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

class TabBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    ASSERT_TRUE(owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, NULL, NULL));
    ASSERT_TRUE(font.CreatePointFont(90, "Sans"));
  }
  void TearDown() override {
    for (auto& b : bars) b->DestroyWindow();
    owner.DestroyWindow();
    AfxSetResourceHandle(oldRes);
  }
  // A bar of the given length with the captions, current tab cur, laid out.
  CTabBarWnd& Make(BOOL bHorizontal, int length, const std::vector<std::string>& captions, int cur = 0) {
    bars.push_back(std::make_unique<CTabBarWnd>(bHorizontal));
    CTabBarWnd& bar = *bars.back();
    EXPECT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), &owner,
                           bHorizontal ? IDC_PANE_TABBAR : IDC_PAGE_TABBAR));
    bar.SetTabFont(&font, FALSE);
    for (const auto& c : captions) bar.InsertItem(-1, c.c_str());
    bar.SetCurSel(cur, FALSE);
    bar.MoveWindow(bHorizontal ? CRect(0, 0, length, 16) : CRect(0, 0, 25, length));
    bar.RecalcLayout();
    return bar;
  }
  static int Extent(const CTabBarWnd& bar, int i) {
    const TabBarItem* t = bar.GetItem(i);
    return bar.IsHorizontal() ? t->nTextWidth : t->nTextHeight;
  }
  static int Laid(const CTabBarWnd& bar, int i) {
    const TabBarItem* t = bar.GetItem(i);
    return bar.IsHorizontal() ? t->nWidth : t->nHeight;
  }
  // The middle of tab i's body, found by walking the bar (hit test is the truth).
  static CPoint BodyPoint(CTabBarWnd& bar, int i) {
    CRect client;
    bar.GetClientRect(&client);
    const int len = bar.IsHorizontal() ? client.Width() : client.Height();
    for (int p = 0; p < len; p++) {
      CRect rc;
      const CPoint pt = bar.IsHorizontal() ? CPoint(p, 8) : CPoint(12, p);
      if (bar.HitTest(pt, rc, FALSE) == i && !rc.IsRectEmpty()) return rc.CenterPoint();
    }
    return CPoint(-1, -1);
  }
  void Click(CTabBarWnd& bar, CPoint pt) { bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
  std::vector<COwnerWnd::Note> Sent() {
    auto out = owner.notes;
    owner.notes.clear();
    return out;
  }

  HINSTANCE oldRes = NULL;
  COwnerWnd owner;
  CFont font;
  std::vector<std::unique_ptr<CTabBarWnd>> bars;
};

TEST_F(TabBarTest, ModelBeforeTheWindow) {
  CTabBarWnd bar(TRUE);
  EXPECT_EQ(bar.GetCurSel(), -1) << "no tab yet";
  bar.InsertItem(-1, "A");
  EXPECT_EQ(bar.GetCurSel(), 0) << "the first tab becomes current";
  bar.InsertItem(0, "B");
  bar.InsertItem(5, "C");
  ASSERT_EQ(bar.GetItemCount(), 3);
  EXPECT_EQ(bar.GetItem(0)->strCaption, "B");
  EXPECT_EQ(bar.GetItem(2)->strCaption, "C") << "an index past the end appends";
  EXPECT_EQ(bar.SetCurSel(2, TRUE), 0) << "no window: nothing is sent";
  EXPECT_EQ(bar.GetCurSel(), 2);
  bar.SetCurSel(3, FALSE);
  bar.SetCurSel(-1, FALSE);
  EXPECT_EQ(bar.GetCurSel(), 2) << "outside the tabs: ignored";
  bar.SetItemText("X", 7);
  bar.DeleteItem(-1);
  bar.DeleteItem(3);
  EXPECT_EQ(bar.GetItemCount(), 3);
  bar.SetItemText("X", 1);
  EXPECT_EQ(bar.GetItem(1)->strCaption, "X");
  bar.DeleteItem(2);
  EXPECT_EQ(bar.GetCurSel(), 2) << "the caller selects another tab";
  bar.SetTabFont(nullptr, TRUE);
  bar.SetColorScheme(nullptr);
  bar.Print(nullptr, 1.0);
}

TEST_F(TabBarTest, LayoutFitsOverflowsAndSpreads) {
  // Fits: every tab at its text extent, no scroll buttons.
  CTabBarWnd& fit = Make(TRUE, 500, {"One", "Two", "Three"});
  EXPECT_EQ(fit.GetScrollButtons(), 0);
  EXPECT_EQ(fit.GetFirstVisible(), 0);
  EXPECT_EQ(fit.GetVisibleCount(), 3);
  EXPECT_EQ(fit.GetButtonExtent(), 16);
  for (int i = 0; i < 3; i++) EXPECT_EQ(Laid(fit, i), Extent(fit, i));
  EXPECT_EQ(Extent(fit, 0), [&] {
    CClientDC dc(&fit);
    CFont* old = dc.SelectObject(&font);
    const int w = dc.GetTextExtent("One").cx + 5;
    dc.SelectObject(old);
    return w;
  }()) << "the text width in the bar's font plus 5";

  // Overflow, current at the end: both scroll buttons; the run ends with the
  // current tab and the room left is spread over the visible tabs.
  std::vector<std::string> many;
  for (int i = 0; i < 12; i++) many.push_back("Tab" + std::to_string(i));
  CTabBarWnd& over = Make(TRUE, 200, many, 11);
  EXPECT_EQ(over.GetScrollButtons(), CTabBarWnd::kPrevButton | CTabBarWnd::kNextButton);
  const int first = over.GetFirstVisible(), count = over.GetVisibleCount();
  EXPECT_GT(first, 0);
  EXPECT_EQ(first + count, 12) << "the current (last) tab is the last visible";
  const int room = 200 - 16 - 10 - 2 * 16;  // menu, end piece, two scroll buttons
  int used = 0;
  for (int i = first; i < 12; i++) {
    used += Laid(over, i) + 10;
    EXPECT_GE(Laid(over, i), Extent(over, i) - 30) << i;
  }
  EXPECT_LE(used, room);
  EXPECT_LT(room - used, count) << "only the remainder of the even spread is left";

  // The same tabs on a vertical bar: what is left stays empty at the end.
  std::vector<std::string> pages(12, "Pg");
  CTabBarWnd& vert = Make(FALSE, 300, pages, 11);
  EXPECT_EQ(vert.GetScrollButtons(), CTabBarWnd::kPrevButton | CTabBarWnd::kNextButton);
  EXPECT_EQ(vert.GetButtonExtent(), 25);
  for (int i = vert.GetFirstVisible(); i < 12; i++) EXPECT_EQ(Laid(vert, i), Extent(vert, i)) << i;

  // A single tab wider than the bar: no scroll buttons, its body ends one
  // end piece before the bar's end.
  CTabBarWnd& wide = Make(TRUE, 80, {"A caption far wider than the bar itself"});
  EXPECT_EQ(wide.GetScrollButtons(), 0);
  CRect rc;
  EXPECT_EQ(wide.HitTest(CPoint(40, 8), rc, FALSE), 0);
  EXPECT_EQ(rc.right, 80 - 10);
  CTabBarWnd& tall = Make(FALSE, 60, {"長長長長長長長長"});
  EXPECT_EQ(tall.HitTest(CPoint(12, 42), rc, FALSE), 0);
  EXPECT_EQ(rc.bottom, 60 - 16);
}

TEST_F(TabBarTest, VerticalTextIsOneCharacterALine) {
  CTabBarWnd& bar = Make(FALSE, 300, {"頁一", "P"});
  CClientDC dc(&bar);
  CFont* old = dc.SelectObject(&font);
  const int line = dc.GetTextExtent("頁一").cy;
  dc.SelectObject(old);
  EXPECT_EQ(bar.GetItem(0)->nTextHeight, 2 * line + 5) << "two UTF-16 characters from four ANSI bytes";
  EXPECT_EQ(bar.GetItem(1)->nTextHeight, line + 5);
}

TEST_F(TabBarTest, ScrollButtonsStepAndStopAtTheEnds) {
  std::vector<std::string> many;
  for (int i = 0; i < 10; i++) many.push_back("Pane" + std::to_string(i));
  CTabBarWnd& bar = Make(TRUE, 180, many, 0);
  ASSERT_EQ(bar.GetScrollButtons(), CTabBarWnd::kPrevButton | CTabBarWnd::kNextButton);
  const CPoint prev(16 + 8, 8), next(180 - 8, 8);
  Click(bar, prev);
  EXPECT_TRUE(Sent().empty()) << "nothing before the first tab";
  EXPECT_EQ(bar.GetCurSel(), 0);
  for (int i = 1; i < 10; i++) {
    Click(bar, next);
    auto notes = Sent();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].msg, UINT(WM_TABBAR_PANE_SELECTED));
    EXPECT_EQ(notes[0].wParam, WPARAM(i));
    EXPECT_EQ(notes[0].lParam, 0);
    EXPECT_EQ(bar.GetCurSel(), i);
    EXPECT_GE(i, bar.GetFirstVisible());
    EXPECT_LT(i, bar.GetFirstVisible() + bar.GetVisibleCount()) << "the current tab stays in view";
  }
  Click(bar, next);
  EXPECT_TRUE(Sent().empty()) << "nothing after the last tab";
  Click(bar, prev);
  EXPECT_EQ(bar.GetCurSel(), 8);
  EXPECT_GE(8, bar.GetFirstVisible());
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(TabBarTest, ClickChoosesATabAndTheCurrentOneAgain) {
  for (BOOL horizontal : {TRUE, FALSE}) {
    CTabBarWnd& bar = Make(horizontal, 400, {"Alpha", "Beta", "Gamma"}, 0);
    const UINT msg = horizontal ? WM_TABBAR_PANE_SELECTED : WM_TABBAR_PAGE_SELECTED;
    const CPoint beta = BodyPoint(bar, 1);
    ASSERT_GE(beta.x, 0);
    EXPECT_EQ(bar.SetCurSel(1, TRUE), 7) << "the owner's answer";
    Sent();
    Click(bar, beta);
    Click(bar, beta);
    auto notes = Sent();
    ASSERT_EQ(notes.size(), 2u) << "the current tab clicked again notifies again";
    for (const auto& n : notes) {
      EXPECT_EQ(n.msg, msg);
      EXPECT_EQ(n.wParam, 1u);
    }
    CRect client;
    bar.GetClientRect(&client);
    Click(bar, horizontal ? CPoint(client.right - 2, 14) : CPoint(2, client.bottom - 2));
    EXPECT_TRUE(Sent().empty()) << "the empty end of the bar";
  }
}

TEST_F(TabBarTest, SeparatorTrianglesPickTheirTab) {
  // Tabs 0, 1, 2 with 1 current; the separators' rectangles come from the layout.
  CTabBarWnd& bar = Make(TRUE, 400, {"Aaaa", "Bbbb", "Cccc"}, 1);
  const int x0 = 16;                           // after the menu button
  const int s1 = x0 + 10 + Laid(bar, 0);       // separator before tab 1 (current)
  const int s2 = s1 + 10 + Laid(bar, 1);       // separator before tab 2 (after the current)
  struct Case {
    CPoint pt;
    int tab;
  } cases[] = {
      {{x0 + 1, 1}, 0},    // tab 0: upper-left triangle
      {{x0 + 8, 14}, -1},  // tab 0: lower-right is no tab's
      {{s1 + 8, 2}, 1},    // before the current tab: upper-right is the current one
      {{s1 + 1, 8}, 0},    // its left middle is the tab before
      {{s2 + 1, 2}, 1},    // after the current tab: upper-left is the current one
      {{s2 + 8, 8}, 2},    // its right middle is the tab itself
  };
  for (const Case& c : cases) {
    CRect rc(1, 1, 1, 1);
    EXPECT_EQ(bar.HitTest(c.pt, rc, FALSE), c.tab) << c.pt.x << "," << c.pt.y;
  }
  // After the last tab, the end piece's upper-left is the last tab's.
  const int end = s2 + 10 + Laid(bar, 2);
  CRect rc;
  EXPECT_EQ(bar.HitTest(CPoint(end + 1, 1), rc, FALSE), 2);
  EXPECT_EQ(rc, CRect(end, 0, end + 10, 16));
  EXPECT_EQ(bar.HitTest(CPoint(end + 8, 14), rc, FALSE), -1);
}

// The tooltip text the bar gives for a tool id, in both forms.
std::pair<std::string, std::wstring> TipText(CTabBarWnd& bar, UINT_PTR id) {
  // As the thread's tooltip window sends it (any window stands in for it here).
  HWND tip = ::GetParent(bar.GetSafeHwnd());
  NMTTDISPINFOA a{};
  a.hdr.hwndFrom = tip;
  a.hdr.idFrom = id;
  a.hdr.code = TTN_NEEDTEXTA;
  bar.SendMessage(WM_NOTIFY, id, LPARAM(&a));
  NMTTDISPINFOW w{};
  w.hdr.hwndFrom = tip;
  w.hdr.idFrom = id;
  w.hdr.code = TTN_NEEDTEXTW;
  bar.SendMessage(WM_NOTIFY, id, LPARAM(&w));
  return {a.szText, w.szText};
}

TEST_F(TabBarTest, CommonPrefixAndTooltips) {
  CTabBarWnd& bar = Make(TRUE, 500, {"2330 台積電", "2330 K線"}, 0);
  bar.SetCommonPrefix("2330 ");
  bar.RecalcLayout();
  EXPECT_EQ(bar.GetItem(0)->strDisplay, "2330 台積電") << "the current tab shows its whole caption";
  EXPECT_EQ(bar.GetItem(1)->strDisplay, "K線");

  // The tool id follows the pointer inside the tab: index x 10000 + x.
  const CPoint mid = BodyPoint(bar, 1);
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  const INT_PTR id = bar.OnToolHitTest(mid, &ti);
  EXPECT_EQ(id, 10000 + mid.x);
  EXPECT_EQ(bar.OnToolHitTest(CPoint(mid.x + 1, mid.y), &ti), 10000 + mid.x + 1);
  EXPECT_EQ(ti.hwnd, bar.GetSafeHwnd());
  EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);
  EXPECT_TRUE(CRect(ti.rect).PtInRect(mid));
  EXPECT_EQ(bar.OnToolHitTest(CPoint(490, 8), &ti), -1) << "no tab there";

  auto tip = TipText(bar, UINT_PTR(id));
  EXPECT_EQ(tip.first, "2330 K線") << "the tooltip keeps the whole caption";
  EXPECT_EQ(tip.second, L"2330 K\u7DDA");
  EXPECT_EQ(TipText(bar, 90000).first, "") << "no such tab";

  bar.SetItemText(std::string(120, 'x').c_str(), 0);
  tip = TipText(bar, 5);
  EXPECT_EQ(tip.first, std::string(79, 'x')) << "cut to the notification's buffer";
  EXPECT_EQ(tip.second.size(), 79u);
}

// The colour of a point of a bar printed into a memory bitmap.
class CPrinted {
 public:
  CPrinted(CTabBarWnd& bar, int cx, int cy) {
    CClientDC screen(nullptr);
    dc.CreateCompatibleDC(&screen);
    bmp.CreateCompatibleBitmap(&screen, cx, cy);
    old = dc.SelectObject(&bmp);
    bar.Print(&dc, 1.0);
  }
  ~CPrinted() { dc.SelectObject(old); }
  COLORREF At(int x, int y) { return dc.GetPixel(x, y); }

 private:
  CDC dc;
  CBitmap bmp;
  CBitmap* old = nullptr;
};

TEST_F(TabBarTest, SkinPiecesAsDrawn) {
  // Style 0's art (the dark scheme, whose tab texts are light): face dark grey,
  // current face lighter, border grey.
  const COLORREF face = RGB(44, 44, 44), current = RGB(72, 72, 72), border = RGB(128, 128, 128);
  CTabBarWnd& bar = Make(TRUE, 300, {"Aa", "Bb"}, 1);
  CPrinted h(bar, 300, 16);
  const int body0 = 16 + 10, body1 = body0 + Laid(bar, 0) + 10;
  EXPECT_EQ(h.At(0, 0), border) << "the menu button's frame";
  EXPECT_EQ(h.At(body0 + 1, 0), border) << "a body's top line";
  EXPECT_EQ(h.At(body0 + 1, 12), face) << "a tab that is not current";
  EXPECT_EQ(h.At(body1 + 1, 12), current) << "the current tab";
  EXPECT_EQ(h.At(body1 + Laid(bar, 1) + 10 + 5, 8), RGB(0, 0, 0)) << "the empty end: background 0 before a scheme";

  CTabBarWnd& vbar = Make(FALSE, 300, {"頁一", "第二頁"}, 0);
  CPrinted v(vbar, 25, 300);
  const int vbody0 = 25 + 16;
  EXPECT_EQ(v.At(3, vbody0 + 3), current) << "the current page tab";
  EXPECT_EQ(v.At(3, vbody0 + Laid(vbar, 0) + 16 + 3), face);

  // A picture to look at.
  owner.MoveWindow(0, 0, 340, 320);
  bar.MoveWindow(0, 0, 300, 16);
  vbar.MoveWindow(310, 0, 25, 300);
  std::vector<std::string> many;
  for (int i = 0; i < 9; i++) many.push_back("Pane " + std::to_string(i));
  CTabBarWnd& scroll = Make(TRUE, 300, many, 6);
  scroll.MoveWindow(0, 40, 300, 16);
  scroll.SetCommonPrefix("Pane ");
  scroll.RecalcLayout();
  owner.UpdateWindow();
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(owner.GetSafeHwnd(), (shots + "/tab-bars.png").c_str()));
}

// A bar whose owner's states are given by the test.
class CStateTabBar : public CTabBarWnd {
 public:
  using CTabBarWnd::CTabBarWnd;
  TabMenuState state;

 protected:
  BOOL GetPaneMenuState(TabMenuState& s) override {
    s = state;
    return TRUE;
  }
  BOOL GetPageMenuState(TabMenuState& s) override {
    s = state;
    return TRUE;
  }
};

// Keys typed into the menu once its loop runs (the first filtered message);
// the menu is painted to a PNG first.
struct MenuKeys {
  std::vector<BYTE> keys;
  std::string png;
  HHOOK hook = nullptr;
  bool seen = false;
} g_menu;

LRESULT CALLBACK MenuFilter(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode == MSGF_MENU && !g_menu.seen) {
    g_menu.seen = true;
    HWND menu = ::FindWindowA("#32768", nullptr);
    if (menu) {
      ::UpdateWindow(menu);
      if (!g_menu.png.empty()) zwin::WriteWindowPng(menu, g_menu.png.c_str());
    }
    // Straight into the loop's queue: the test's windows need not have the focus.
    for (BYTE k : g_menu.keys) ::PostMessageA(menu, WM_KEYDOWN, k, 0);
    // A menu with nothing to choose is left with Esc.
    ::PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  }
  return ::CallNextHookEx(g_menu.hook, nCode, wParam, lParam);
}

TEST_F(TabBarTest, DropDownMenuChoosesTabsAndCommands) {
  int mode = 0;
  TabBarHooks hooks;
  hooks.fnModeFlag = [&] { return mode; };
  CTabBarWnd::SetHooks(hooks);
  g_menu.hook = ::SetWindowsHookExA(WH_MSGFILTER, MenuFilter, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(g_menu.hook, nullptr);
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);

  auto run = [&](BOOL horizontal, CTabBarWnd::TabMenuState state, std::vector<BYTE> keys, const char* png = "") {
    bars.push_back(std::make_unique<CStateTabBar>(horizontal));
    auto& bar = static_cast<CStateTabBar&>(*bars.back());
    bar.state = state;
    EXPECT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &owner, 9301));
    bar.SetTabFont(&font, FALSE);
    for (const char* c : {"First", "Second", "Third"}) bar.InsertItem(-1, c);
    bar.MoveWindow(horizontal ? CRect(0, 0, 300, 16) : CRect(0, 0, 25, 300));
    bar.SetCurSel(0, FALSE);
    g_menu = {std::move(keys), png[0] ? shots + "/" + png : "", g_menu.hook, false};
    Sent();
    // A thread timer keeps messages coming through the menu's loop and its filter.
    const UINT_PTR timer = ::SetTimer(NULL, 0, 10, NULL);
    Click(bar, horizontal ? CPoint(8, 8) : CPoint(12, 12));  // the menu button
    ::KillTimer(NULL, timer);
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    EXPECT_TRUE(g_menu.seen);
    auto notes = Sent();
    // 1632 is posted before the menu opens.
    EXPECT_TRUE(!notes.empty() && notes.front().msg == UINT(WM_TABBAR_MENU_OPENING));
    if (!notes.empty()) notes.erase(notes.begin());
    return std::make_pair(notes, bar.GetCurSel());
  };
  const BYTE D = VK_DOWN, R = VK_RETURN;
  CTabBarWnd::TabMenuState onePage;
  onePage.nPageCount = 1;

  // The second tab: sent with the previous current index; the bar does not lay out.
  auto [tab, cur] = run(FALSE, onePage, {D, D, R}, "page-tab-menu.png");
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_EQ(tab[0].msg, UINT(WM_TABBAR_PAGE_SELECTED));
  EXPECT_EQ(tab[0].wParam, 1u);
  EXPECT_EQ(tab[0].lParam, 0);
  EXPECT_EQ(cur, 1);

  // Commands of a single page: organise and delete are disabled, so the
  // sixth step lands on rename (6144), which goes to the owner as a command.
  auto [cmd, cur2] = run(FALSE, onePage, {D, D, D, D, D, D, R});
  ASSERT_EQ(cmd.size(), 1u);
  EXPECT_EQ(cmd[0].msg, UINT(WM_COMMAND));
  EXPECT_EQ(cmd[0].wParam, 6144u);
  EXPECT_EQ(cur2, 0);

  // In mode 1 the page menu lists only the tabs: the fourth step wraps to the
  // current tab, which sends nothing.
  mode = 1;
  auto [none, cur3] = run(FALSE, onePage, {D, D, D, D, R});
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(cur3, 0);

  // A rotating page set disables the pane menu's tabs and every command.
  CTabBarWnd::TabMenuState rotating;
  rotating.bRotate = TRUE;
  EXPECT_TRUE(run(TRUE, rotating, {D, R}, "pane-tab-menu.png").first.empty());
  // The pane menu's first command, add a tab (6124), when nothing stops it.
  const auto add = run(TRUE, CTabBarWnd::TabMenuState{}, {D, D, D, D, R}).first;
  ASSERT_EQ(add.size(), 1u);
  EXPECT_EQ(add[0].wParam, 6124u);

  ::UnhookWindowsHookEx(g_menu.hook);
  g_menu.hook = nullptr;
  CTabBarWnd::SetHooks({});
}

}  // namespace

// The single-symbol pane and its children: the split rule and the least
// layouts with the placeholder child, the child base's sizes and owners, the
// notifications of a live symbol reaching the shown children, the quote
// table's cells, the best bid/ask with its bars, time and sales following the
// trades, and double clicks handed to the trade pane.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <afxcmn.h>

#include "NullLumoApp.h"
#include "BenchMarkWnd.h"
#include "BestPriceGrid.h"
#include <KorrProxy.h>
#include "CheckItemList.h"
#include <StockList.h>
#include "DataInspectBar.h"
#include "TickBestBuySellWnd.h"
#include <Bar.h>
#include "TickPaneFixture.h"
#include "FontRef.h"
#include "SymbolQuoteDraw.h"
#include "TickQuoteWnd.h"
#include "SysParam.h"
#include <SymbolTableMgr.h>
#include <zephSymbolSim.h>
#include "../workspace/FakeStockMgr.h"
#include "ExchangeAuth.h"
#include "TickTSWnd.h"
#include "TipText.h"
#include <ZephIconButton.h>
#include "PageView.h"
#include "QuoteColor.h"
#include "PaneMessages.h"
#include "PaneRecord.h"
#include "TickPaneHtmlSink.h"
#include "ToolMgr.h"
#include <LumoApp.h>
#include <commctrl.h>

// A child that remembers where a copy asked it to draw.
class CDrawToProbeWnd : public CTickPlaceholderWnd {
  DECLARE_DYNCREATE(CDrawToProbeWnd)

 public:
  void DrawTo(CDC* pDC, int nScale) override {
    origin = pDC->GetViewportOrg();
    scale = nScale;
  }
  CPoint origin{-1, -1};
  int scale = 0;
};
IMPLEMENT_DYNCREATE(CDrawToProbeWnd, CTickPlaceholderWnd)

// A chart-like child: how the drawing tool stood when it took new settings.
class CToolChartProbeWnd : public CTickPlaceholderWnd {
  DECLARE_DYNCREATE(CToolChartProbeWnd)

 public:
  int GetToolPaneFlags() const override { return 0x1001; }
  void SetHtmlSink(void* p) override { sink = p; }
  void* sink = nullptr;
  // Whether the shared HTML view was in sight while the child took a new symbol.
  void OnSymbolChange() override {
    auto* pSink = static_cast<CWnd*>(sink);
    htmlShownAtSymbol.push_back(pSink && pSink->GetSafeHwnd() && (pSink->GetStyle() & WS_VISIBLE));
    CTickPlaceholderWnd::OnSymbolChange();
  }
  std::vector<bool> htmlShownAtSymbol;
  void OnSettingsChange() override {
    rescales++;
    capturedAtRescale = ::GetCapture() == m_hWnd;
    attachedAtRescale = GetToolMgr() && GetToolMgr()->GetAttachedWnd() == this;
  }
  int rescales = 0;
  bool capturedAtRescale = false, attachedAtRescale = false;
};
IMPLEMENT_DYNCREATE(CToolChartProbeWnd, CTickPlaceholderWnd)

// A child that remembers the keys the pane hands it.
class CKeyProbeWnd : public CTickPlaceholderWnd {
  DECLARE_DYNCREATE(CKeyProbeWnd)

 public:
  static std::vector<UINT>& Keys() {
    static std::vector<UINT> keys;
    return keys;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN) Keys().push_back(static_cast<UINT>(wParam));
    return CTickPlaceholderWnd::WindowProc(message, wParam, lParam);
  }
};
IMPLEMENT_DYNCREATE(CKeyProbeWnd, CTickPlaceholderWnd)

// A child that remembers the data-service notices the pane hands it (1134 by code, 1543).
class CServiceProbeWnd : public CTickPlaceholderWnd {
  DECLARE_DYNCREATE(CServiceProbeWnd)

 public:
  static std::vector<int>& Codes() {
    static std::vector<int> codes;
    return codes;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 110 && lParam)
      Codes().push_back(wParam == KORR_NOTIFY_CALL ? reinterpret_cast<const KORR_NOTIFY*>(lParam)->nCode : -1);
    if (message == 1543) Codes().push_back(1543);
    return CTickPlaceholderWnd::WindowProc(message, wParam, lParam);
  }
};
IMPLEMENT_DYNCREATE(CServiceProbeWnd, CTickPlaceholderWnd)

namespace {

using ticktest::TickPaneFixture;

// A child that records what the pane hands it.
class RecordingChild : public CTickChildWnd {
  DECLARE_DYNCREATE(RecordingChild)

 public:
  static std::vector<std::tuple<int, BOOL>>& Calls() {
    static std::vector<std::tuple<int, BOOL>> calls;
    return calls;
  }
  static std::set<int>& Lists() {
    static std::set<int> lists;
    return lists;
  }
  // Colour changes and reloads by the child's kind (its control id).
  static std::map<int, int>& Colours() {
    static std::map<int, int> m;
    return m;
  }
  static std::map<int, int>& Reloads() {
    static std::map<int, int> m;
    return m;
  }
  void OnColorChange() override { Colours()[GetDlgCtrlID()]++; }
  void OnReload() override { Reloads()[GetDlgCtrlID()]++; }
  static std::map<int, int>& Fonts() {
    static std::map<int, int> m;
    return m;
  }
  static std::map<int, int>& SettingsChanges() {
    static std::map<int, int> m;
    return m;
  }
  void OnFontChange() override { Fonts()[GetDlgCtrlID()]++; }
  void OnSettingsChange() override { SettingsChanges()[GetDlgCtrlID()]++; }
  static int& SymbolChanges() {
    static int n = 0;
    return n;
  }
  void OnSymbolChange() override {
    SymbolChanges()++;
    CTickChildWnd::OnSymbolChange();
  }
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override {
    Calls().emplace_back(nKind, bMatched);
    if (nKind != 4 || !bMatched || !pRecord) return;
    const auto* rec = static_cast<const unsigned char*>(pRecord);
    int32_t n = 0;
    std::memcpy(&n, rec + 20, 4);
    for (int i = 0; i < n && i < 224; i++) {
      uint16_t list = 0;
      std::memcpy(&list, rec + 24 + 2 * i, 2);
      Lists().insert(list);
    }
  }
};
IMPLEMENT_DYNCREATE(RecordingChild, CTickChildWnd)

TEST(TickSplitRuleTest, SplitsBetweenTheTwoMinimums) {
  struct Case {
    int start, end, a, b, split;
  } cases[] = {
      {0, 100, 30, 30, 50},   // both fit in halves
      {0, 100, 60, 30, 60},   // first needs more than half
      {0, 100, 20, 70, 30},   // second needs more than half
      {0, 100, 40, 80, 40},   // too short: half holds the first
      {0, 100, 70, 40, 60},   // too short: half holds the second
      {0, 100, 80, 120, 40},  // too short for either: shared by the minimums
      {10, 10, 0, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "-" << c.end << " " << c.a << "/" << c.b);
    EXPECT_EQ(CTickPaneWnd::SplitLength(c.start, c.end, c.a, c.b), c.split);
  }
}

class TickPaneTest : public TickPaneFixture {};

TEST_F(TickPaneTest, LayoutsShowTheirFixedKindsAndTheChosenOne) {
  struct Case {
    int layout, subchart;
    int slots[3];
  } cases[] = {
      {1, 3, {3, 0, 0}}, {1, 30, {30, 0, 0}}, {2, 3, {1, 3, 0}}, {2, 1, {1, 2, 0}},
      {3, 30, {1, 30, 0}}, {4, 3, {1, 2, 3}}, {4, 2, {1, 2, 3}}, {5, 30, {1, 2, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " kind " << c.subchart);
    if (pane.m_hWnd) pane.DestroyWindow();
    Open("2330.TW", c.layout, c.subchart);
    for (int s = 0; s < 3; s++) EXPECT_EQ(pane.GetSlotKind(s), c.slots[s]) << "slot " << s;
    for (int s = 0; s < 3 && c.slots[s]; s++) {
      ITickChild* child = pane.GetChild(c.slots[s]);
      ASSERT_NE(child, nullptr);
      EXPECT_TRUE(child->GetChildWnd()->IsWindowVisible());
      EXPECT_EQ(child->GetChildWnd()->GetDlgCtrlID(), c.slots[s]);
      EXPECT_FALSE(ChildRect(c.slots[s]).IsRectEmpty());
    }
  }
  // The chart is not built: kind 1 is the placeholder, drawing its kind's name.
  EXPECT_NE(Child<CTickPlaceholderWnd>(1), nullptr);
  EXPECT_EQ(CTickPaneWnd::GetChildClass(46), nullptr);
  EXPECT_EQ(CTickPaneWnd::GetChildClass(0), nullptr);
}

TEST(TickPaneTitle, NarrowTitlesDropItemsFromTheEndOfTheMeasuringOrder) {
  // Every item 20 wide: the measuring order 48, 78, 52, 79, 47 decides which fit.
  auto width = [](int) { return 20; };
  struct Case {
    int right;
    std::vector<int> drawn;
  } cases[] = {
      {100, {47, 48, 78, 79, 52}}, {99, {48, 78, 79, 52}}, {80, {48, 78, 79, 52}},
      {79, {48, 78, 52}},          {40, {48, 78}},         {19, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CTickPaneWnd::FitTitleItems(0, c.right, width), c.drawn) << c.right;
  // An item that does not fit stops the measuring even when a later one would.
  auto wide78 = [](int n) { return n == 78 ? 90 : 10; };
  EXPECT_EQ(CTickPaneWnd::FitTitleItems(0, 50, wide78), (std::vector<int>{48}));
}

TEST(TickPaneTitle, PriceColoursAndStatusMarks) {
  struct Case {
    int price, up, down, ref, text, back;
  } cases[] = {
      {1000, 1000, 900, 950, 347, 31}, {900, 1000, 900, 950, 348, 33}, {960, 1000, 900, 950, 28, -1},
      {940, 1000, 900, 950, 29, -1},   {950, 1000, 900, 950, 27, -1},  {960, 1000, 900, 0, 27, -1},
      {0, 1000, 0, 950, 27, -1},       {kStockNoValue, kStockNoValue, 900, 950, 27, -1},
  };
  for (const Case& c : cases) {
    const CTickPaneWnd::ItemColors got = CTickPaneWnd::GetPriceItemColors(c.price, c.up, c.down, c.ref);
    EXPECT_EQ(got.nText, c.text) << c.price << " ref " << c.ref;
    EXPECT_EQ(got.nBack, c.back) << c.price << " ref " << c.ref;
  }
  // Field 714: the day phase in its low byte, the delay's minutes in the next.
  // Without a status mark field 82 against the price: an up arrow below it,
  // a line when equal, a down arrow above it, nothing without a value.
  // A listed stock's trial quote: "#" at status 57, "*" at its other states.
  struct Mark {
    int n714, status, n82;
    const char* mark;
    int color;
    BOOL listed = FALSE;
  } marks[] = {{2, 49, 0, "s", 27},          {2, 50, 0, "!", 470},   {2, 52, 0, "*", 474},
               {2, 53, 0, "#", 474},         {2, 48, 0, "", 27},     {2 | 15 << 8, 50, 0, "d", 545},
               {4, 48, 0, "e", 546},         {5, 48, 0, "c", 547},
               {2 | 15 << 8, 52, 0, "*", 474},  // out of the regular day its own mark holds
               {2, 48, 990, "^", 28},        {2, 48, 1000, "=", 27}, {2, 48, 1010, "v", 29},
               {2, 48, kStockNoValue, "", 27}, {2, 50, 990, "!", 470},
               {2, 55, 990, "*", 474, TRUE}, {2, 56, 0, "*", 474, TRUE}, {2, 57, 0, "#", 474, TRUE},
               {2, 52, 0, "*", 474, TRUE}};
  for (const Mark& m : marks) {
    int color = -1;
    EXPECT_STREQ(CTickPaneWnd::GetStatusMark(1, m.n714, m.status, 1000, m.n82, &color, m.listed), m.mark)
        << m.n714 << " " << m.status << " " << m.n82 << " listed " << m.listed;
    EXPECT_EQ(color, m.color) << m.status << " " << m.n82;
  }
}

TEST(TickPaneTitle, BadgeTipsAndTheirCutAtEightyBytes) {
  zephtest::RegionResourceScope region;
  auto load = [](UINT n) {
    CString s;
    s.LoadString(n);
    return s;
  };
  // The action caption first (status code, then field 12), else the alert kind's tip.
  struct Case {
    int status, n12;
    UINT tip;  // 0: none
  } cases[] = {{50, 0, 40114}, {51, 49, 40115}, {48, 49, 64795}, {10, 0, 40160}, {12, 0, 40162}, {48, 0, 0}};
  for (const Case& c : cases) {
    CString tip;
    EXPECT_EQ(CTickPaneWnd::GetBadgeTip(c.status, c.n12, tip), c.tip != 0) << c.status;
    if (c.tip) {
      EXPECT_FALSE(tip.IsEmpty());
      EXPECT_EQ(tip, load(c.tip)) << c.status;
    }
  }
  // The narrow tip never ends inside a double-byte character; the wide one keeps 79 characters.
  CString big5;
  for (int i = 0; i < 45; i++) big5 += "國";
  struct Cut {
    CString text;
    int bytes;
  } cuts[] = {{big5, 78}, {"a" + big5, 79}, {"short", 5}};
  for (const Cut& c : cuts) {
    NMTTDISPINFOA a = {};
    a.hdr.code = TTN_NEEDTEXTA;
    LRESULT r = 1;
    FillTipText(&a.hdr, c.text, &r);
    EXPECT_EQ(static_cast<int>(strlen(a.lpszText)), c.bytes);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(CString(a.lpszText), c.text.Left(c.bytes));
  }
  NMTTDISPINFOW w = {};
  w.hdr.code = TTN_NEEDTEXTW;
  FillTipText(&w.hdr, big5 + big5, nullptr);
  EXPECT_EQ(wcslen(w.lpszText), 79u);
}

TEST_F(TickPaneTest, TheTitleTakesItsFontsHeightAndOnlyTheLeftColumnBesideAQuoteTable) {
  Open("2330.TW", 3, 30);
  CClientDC dc(&pane);
  const int h = pane.GetTitleHeight(&dc);
  EXPECT_GT(h, 5);
  CRect title = pane.GetTitleRect();
  EXPECT_EQ(title.Height(), h);
  EXPECT_EQ(title.right, ChildRect(30).left);
  // The painted title shows the name in other colours than the background.
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dc, 900, 600);
  CBitmap* pOld = mem.SelectObject(&bmp);
  pane.DrawToDC(&mem, FALSE);
  const COLORREF back = scheme.GetColor(20);
  int inked = 0;
  for (int x = title.left; x < title.left + 60; x++)
    for (int y = title.top; y < title.bottom; y++) inked += mem.GetPixel(x, y) != back;
  EXPECT_GT(inked, 0);
  mem.SelectObject(pOld);
  // Without settings a pane gives the least height.
  CTickPaneWnd bare;
  EXPECT_EQ(bare.GetTitleHeight(&dc), 5);
}

// The host as far as the symbol-alert manager asks it.
using AlertHost = zephtest::NullLumoApp;

// Paints the pane into a bitmap as the screen would (its own surface only).
void PaintPane(CTickPaneWnd& pane) {
  pane.Invalidate(FALSE);
  pane.UpdateWindow();
}

TEST_F(TickPaneTest, AStatusBadgeComesBeforeTheNameAndTellsItsTip) {
  Open("2330.TW", 1, 3);
  PaintPane(pane);
  EXPECT_TRUE(pane.GetBadgeRect().IsRectEmpty());
  const CRect plain = pane.GetTitleRect();
  CPoint mid = plain.CenterPoint();
  EXPECT_EQ(pane.OnToolHitTest(mid, nullptr), -1);
  // Field 5 at 10 (trading halted): the alert kind's badge before the name.
  char* buf = new char[8];
  const int32_t pair[2] = {5, 10};
  std::memcpy(buf, pair, 8);
  ASSERT_TRUE(pane.GetStockKey()->SetQuoteData(buf, nullptr, 8, false));
  PaintPane(pane);
  const CRect badge = pane.GetBadgeRect();
  ASSERT_FALSE(badge.IsRectEmpty());
  EXPECT_EQ(badge.Width(), badge.Height());
  EXPECT_GE(badge.left, plain.left + 4);
  TOOLINFO ti = {};
  EXPECT_EQ(pane.OnToolHitTest(badge.CenterPoint(), &ti), 1);
  EXPECT_EQ(CRect(ti.rect), badge);
  CWnd tipWnd;  // stands for the thread's tooltip
  ASSERT_TRUE(tipWnd.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  NMTTDISPINFOA info = {};
  info.hdr.code = TTN_NEEDTEXTA;
  info.hdr.idFrom = 1;
  info.hdr.hwndFrom = tipWnd.m_hWnd;
  pane.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&info));
  CString expected;
  expected.LoadString(40160);
  ASSERT_NE(info.lpszText, nullptr);
  EXPECT_EQ(CString(info.lpszText), expected);
  EXPECT_TRUE(tipWnd.GetStyle() & TTS_NOPREFIX);
  tipWnd.DestroyWindow();
}

TEST_F(TickPaneTest, TheAlertMarkFollowsTheSymbolAndLeavesWithTheTitle) {
  AlertHost host;
  CWnd bar;
  ASSERT_TRUE(bar.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  GetTickChildHooks().fnAlertIconBar = [&bar](CWnd*) -> CWnd* { return &bar; };
  ASSERT_TRUE(InitLumoSymbolAlertMgr(&host));
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  auto registered = [&](const char* id) {
    SymbolAlertIconItems items(1);
    items[0].strSymbolID = id;
    items[0].rcIcon = pane.GetAlertMarkRect();
    return mgr->MoveAlertIcons(pane.m_hWnd, items, 1, 0);
  };
  Open("2330.TW", 1, 3);
  PaintPane(pane);
  EXPECT_EQ(pane.GetAlertSymbol(), "2330.TW");
  EXPECT_FALSE(pane.GetAlertMarkRect().IsRectEmpty());
  EXPECT_TRUE(pane.GetTitleRect().PtInRect(pane.GetAlertMarkRect().CenterPoint()));
  EXPECT_EQ(registered("2330.TW"), 1);
  // Another symbol takes the place of the first.
  pane.SetSymbol("2317.TW", FALSE, FALSE);
  PaintPane(pane);
  EXPECT_EQ(pane.GetAlertSymbol(), "2317.TW");
  EXPECT_EQ(registered("2330.TW"), 0);
  EXPECT_EQ(registered("2317.TW"), 1);
  // The title off: the next paint withdraws it.
  pane.SendMessage(WM_COMMAND, CTickPaneWnd::kToggleTitle);
  ASSERT_FALSE(pane.data.GetShowTitle());
  PaintPane(pane);
  EXPECT_TRUE(pane.GetAlertSymbol().IsEmpty());
  EXPECT_EQ(registered("2317.TW"), 0);
  pane.DestroyWindow();
  FiniLumoSymbolAlertMgr();
  bar.DestroyWindow();
}

// The alert manager's tip for the pane is the pane's own, in the settings' text font.
TEST_F(TickPaneTest, TheAlertTipFollowsTheTextFontFromStartAndEachSizeStep) {
  AlertHost host;
  CWnd bar;
  ASSERT_TRUE(bar.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  GetTickChildHooks().fnAlertIconBar = [&bar](CWnd*) -> CWnd* { return &bar; };
  ASSERT_TRUE(InitLumoSymbolAlertMgr(&host));
  auto heights = [&] {
    LOGFONT tip = {}, text = {};
    CFont* pTip = pane.GetToolTip() ? pane.GetToolTip()->GetFont() : nullptr;
    if (pTip) pTip->GetLogFont(&tip);
    pane.data.GetFont(0)->GetFont()->GetLogFont(&text);
    return std::pair<LONG, LONG>(tip.lfHeight, text.lfHeight);
  };
  Open("2330.TW", 1, 3);
  PaintPane(pane);
  ASSERT_FALSE(pane.GetAlertSymbol().IsEmpty());
  const LONG start = heights().second;
  EXPECT_EQ(heights().first, start);
  for (UINT cmd : {6105u, 6105u, 6106u, 6107u}) {
    SCOPED_TRACE(cmd);
    pane.SendMessage(WM_COMMAND, cmd);
    const auto [tip, text] = heights();
    EXPECT_EQ(tip, text);
    if (cmd == 6105u) {
      EXPECT_NE(text, start) << "the step changed the size";
    }
  }
  pane.DestroyWindow();
  FiniLumoSymbolAlertMgr();
  bar.DestroyWindow();
}

// A click on the mark ends the bar's marked showing; elsewhere, or without the bar, it does not.
TEST_F(TickPaneTest, AClickOnTheAlertMarkClearsTheBarsShownFlagOnly) {
  AlertHost host;
  CWnd bar;
  ASSERT_TRUE(bar.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  CWnd* shownBar = &bar;
  GetTickChildHooks().fnAlertIconBar = [&shownBar](CWnd*) { return shownBar; };
  std::vector<CWnd*> cleared;
  GetTickChildHooks().fnClearAlertBarShown = [&cleared](CWnd* p) { cleared.push_back(p); };
  ASSERT_TRUE(InitLumoSymbolAlertMgr(&host));
  Open("2330.TW", 1, 3);
  PaintPane(pane);
  const CRect mark = pane.GetAlertMarkRect();
  ASSERT_FALSE(mark.IsRectEmpty());
  auto click = [&](CPoint pt) {
    pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pane.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  };
  click(mark.CenterPoint());
  EXPECT_EQ(cleared, std::vector<CWnd*>{&bar});
  click(CPoint(mark.right + 40, mark.CenterPoint().y));
  click(CPoint(mark.CenterPoint().x, pane.GetTitleRect().bottom + 40));
  EXPECT_EQ(cleared.size(), 1u);
  shownBar = nullptr;
  click(mark.CenterPoint());
  EXPECT_EQ(cleared.size(), 1u);
  pane.DestroyWindow();
  FiniLumoSymbolAlertMgr();
  bar.DestroyWindow();
}

// A colour change draws the owner's shown marks again, and a destroyed owner leaves nothing behind.
TEST(SymbolAlertMgrTest, AColourChangeRepaintsTheOwnersShownMarks) {
  zephtest::NullLumoApp host;
  ASSERT_TRUE(InitLumoSymbolAlertMgr(&host));
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  SymbolAlertIconItems items(2);
  items[0].strSymbolID = "2330.TW";
  items[0].rcIcon = CRect(10, 10, 26, 26);
  items[1].strSymbolID = "2317.TW";  // hidden: no place to draw
  ASSERT_EQ(mgr->RegisterAlertIcons(owner.m_hWnd, items, 0, nullptr, nullptr), 2);
  owner.UpdateWindow();
  owner.ValidateRect(nullptr);
  mgr->OnColorChange(owner.m_hWnd);
  CRect dirty;
  ASSERT_TRUE(::GetUpdateRect(owner.m_hWnd, &dirty, FALSE));
  EXPECT_EQ(dirty, CRect(10, 10, 26, 26));
  owner.ValidateRect(nullptr);
  mgr->OnColorChange(nullptr);  // no owner: nothing
  EXPECT_FALSE(::GetUpdateRect(owner.m_hWnd, &dirty, FALSE));
  owner.DestroyWindow();
  FiniLumoSymbolAlertMgr();
}

TEST_F(TickPaneTest, ACopyDrawsEveryShownChildAtItsScaledOffset) {
  CRuntimeClass* saved1 = CTickChildClassTable::GetAt(1);
  CRuntimeClass* saved30 = CTickChildClassTable::GetAt(30);
  CTickChildClassTable::Register(1, RUNTIME_CLASS(CDrawToProbeWnd));
  CTickChildClassTable::Register(30, RUNTIME_CLASS(CDrawToProbeWnd));
  Open("2330.TW", 3, 30);
  CClientDC screen(&pane);
  CDC mem;
  mem.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, 1800, 1200);
  CBitmap* pOld = mem.SelectObject(&bmp);
  pane.DrawTo(&mem, 2);
  for (int kind : {1, 30}) {
    auto* probe = Child<CDrawToProbeWnd>(kind);
    ASSERT_NE(probe, nullptr);
    const CRect rc = ChildRect(kind);
    EXPECT_EQ(probe->origin, CPoint(2 * rc.left, 2 * rc.top)) << kind;
    EXPECT_EQ(probe->scale, 2);
  }
  EXPECT_NE(ChildRect(30).left, 0);
  EXPECT_EQ(mem.GetViewportOrg(), CPoint(0, 0));  // moved back after each child
  mem.SelectObject(pOld);
  pane.DestroyWindow();
  CTickChildClassTable::Register(1, saved1);
  CTickChildClassTable::Register(30, saved30);
}

TEST_F(TickPaneTest, TheGroupStripShowsTheSymbolsGroupsBelowTheTitle) {
  pane.data.UpdateShowGroupInfo(1);
  Open("2330.TW", 1, 3);
  const auto& records = pane.GetGroupInfo().Records();
  ASSERT_EQ(pane.GetStockKey()->GetExchID(), 1);
  // Exchange 1's list: industry first, its listed group split out after it, then the themes.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].strCode, "G04510");
  EXPECT_EQ(records[1].strCode, "G04510:G14510064");
  EXPECT_EQ(records[2].strCode, "G04010");
  ASSERT_EQ(records[2].groups.size(), 2u);
  EXPECT_EQ(records[2].groups[0].first, "G14010050");  // preferred before the rest
  const CRect strip = pane.GetGroupStripRect();
  ASSERT_FALSE(strip.IsRectEmpty());
  // The menu button's pictures: both lists filled, the normal one's picture shown, again after a colour change.
  for (int list : {0, 1}) {
    ASSERT_NE(pane.GetGroupImages(list), nullptr) << list;
    EXPECT_GE(pane.GetGroupImages(list)->GetImageCount(), 1) << list;
  }
  ASSERT_NE(pane.GetGroupButton(), nullptr);
  EXPECT_TRUE(pane.GetGroupButton()->HasPicture());
  EXPECT_EQ(pane.GetGroupButtonImage(), 0);
  EXPECT_TRUE(pane.SetGroupButtonPicture());
  EXPECT_EQ(strip.top, pane.GetTitleRect().bottom);
  EXPECT_EQ(ChildRect(3).top, strip.bottom + 2);
  CString category, group;
  ASSERT_TRUE(pane.HitTestGroups(records[1].rcLabel.CenterPoint(), &category, &group));
  EXPECT_EQ(category, "G04510");
  EXPECT_EQ(group, "G14510064");
  EXPECT_FALSE(pane.HitTestGroups(CPoint(strip.left, strip.bottom + 20), &category, &group));
  // The menu button is a window of its own at the strip's left, with its picture.
  CZephIconButton* button = pane.GetGroupButton();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsWindowVisible());
  EXPECT_TRUE(button->HasPicture());
  EXPECT_TRUE(button->HasHoverPicture()) << "list 0 gives the face under the pointer";
  EXPECT_FALSE(button->GetTakeFocus());
  EXPECT_EQ(button->GetPictureSize(), CSize(13, 13));
  CRect rcButton;
  button->GetWindowRect(&rcButton);
  pane.ScreenToClient(&rcButton);
  EXPECT_EQ(rcButton, CRect(strip.left + 4, strip.top + 6, strip.left + 17, strip.top + 19));
  // Its click opens the menu of every group.
  const PaneHooks savedHooks = GetPaneHooks();
  int items = -1;
  GetPaneHooks().fnTrackMenu = [&items](CWnd*, CMenu* pMenu, CPoint) { items = pMenu->GetMenuItemCount(); };
  pane.SendMessage(WM_COMMAND, MAKEWPARAM(CTickPaneWnd::kGroupMenuButton, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button->m_hWnd));
  GetPaneHooks() = savedHooks;
  EXPECT_GT(items, 0);
  // A copy shows the strip, its frame and the printed button.
  CClientDC screen(&pane);
  CDC mem;
  mem.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, 900, 600);
  CBitmap* pOld = mem.SelectObject(&bmp);
  mem.FillSolidRect(0, 0, 900, 600, RGB(1, 2, 3));
  pane.DrawToDC(&mem, FALSE);
  EXPECT_EQ(mem.GetPixel(strip.left, strip.top + 3), scheme.GetColor(130)) << "the frame";
  int face = 0;
  for (int x = rcButton.left; x < rcButton.right; x++)
    for (int y = rcButton.top; y < rcButton.bottom; y++) face += mem.GetPixel(x, y) != scheme.GetColor(20);
  EXPECT_GT(face, 13 * 13 / 2) << "the button's face, not the pane's background";
  mem.SelectObject(pOld);
  // Another symbol builds its own; one without groups leaves the strip and the button out.
  pane.SetSymbol("2454.TW", FALSE, FALSE);
  EXPECT_TRUE(pane.GetGroupInfo().Records().empty());
  EXPECT_TRUE(pane.GetGroupStripRect().IsRectEmpty());
  EXPECT_EQ(ChildRect(3).top, pane.GetTitleRect().bottom);
  EXPECT_FALSE(button->IsWindowVisible());
}

// The stock manager's text look-up over the symbol tables, as the program's answers it.
class TableStockMgr : public pagetest::CFakeStockMgr {
 public:
  BOOL LookUpSymbolString(int nTable, LPCSTR lpszID, LPCSTR lpszKey, CString& strOut) override {
    return tables && tables->LookUpSymbolGetString(nTable, lpszID, lpszKey, strOut);
  }
};

TEST_F(TickPaneTest, TheGroupSearchTakesItsParametersFromTheSymbolsExchangeEntry) {
  ZephSymbolSetUniverse(std::shared_ptr<const sim::Universe>(market_, &market_->GetUniverse()));
  CSymbolTableMgr tables;
  TableStockMgr mgr;
  mgr.tables = &tables;
  const ModeDataHooks saved = GetModeDataHooks();
  GetModeDataHooks().fnStockMgr = [&mgr]() -> IStockMgr* { return &mgr; };
  Open("2330.TW", 1, 3);
  CString exch, param1, param2;
  ASSERT_TRUE(tables.LookUpSymbolGetString(112, "2330.TW", "", exch));
  ASSERT_TRUE(CStockKey::AddInfoData(22));
  CStringArray row;
  ASSERT_TRUE(CStockKey::GetInfoStringArray(22, exch, &row));
  ASSERT_GT(row.GetSize(), 3);
  pane.GetGroupParams(param1, param2);
  EXPECT_EQ(param1, row[2]);
  EXPECT_EQ(param2, row[3]);
  EXPECT_FALSE(param1.IsEmpty());
  // Without the stock manager's tables both stay empty.
  GetModeDataHooks().fnStockMgr = nullptr;
  pane.GetGroupParams(param1, param2);
  EXPECT_TRUE(param1.IsEmpty() && param2.IsEmpty());
  GetModeDataHooks() = saved;
  CStockKey::RemoveInfoData(22);
  ZephSymbolSetUniverse(nullptr);
}

// A listed stock's trial quote (status 52 or 55-57 with field 467 set) fills
// the title from the alternate fields; other states read the items' own.
TEST_F(TickPaneTest, AListedStocksTrialQuoteFillsTheTitleFromItsAlternateFields) {
  Open("2330.TW", 1, 3);
  CStockKey* key = pane.GetStockKey();
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(key->GetExchID(), 1);
  const int price = key->GetField(6) > 0 ? key->GetField(6) : 5000;
  const std::vector<int32_t> alt = {467, 33000, 468, price + 50, 470, 777, 479, 40, 480, 125};
  struct Case {
    int status;
    BOOL listed;
  } states[] = {{'4', TRUE}, {'7', TRUE}, {'9', TRUE}, {'0', FALSE}};
  for (const Case& c : states) {
    std::vector<int32_t> pairs = alt;
    pairs.insert(pairs.end(), {5, c.status});
    zstock::ApplyFields("2330.TW", pairs.data(), static_cast<int>(pairs.size() / 2));
    key->UpdateQuote();
    for (int item : {47, 48, 52, 78, 79, 49}) {
      CString got, want;
      BOOL listed = !c.listed;
      pane.GetTitleItemText(item, got, nullptr, &listed);
      EXPECT_EQ(listed, c.listed) << c.status;
      const int field = c.listed ? GetAltPeriodField(item) : item;
      const int value = key->GetFieldString(field, want);
      if (value == kStockNoValue || want.IsEmpty() || ((item == 48 || item == 49) && value == 0)) want = "--";
      if (item == 47 && !c.listed && key->GetTickCurrentIndex(1) <= 0) want = "--";
      EXPECT_EQ(got, want) << "item " << item << " status " << c.status;
    }
  }
  CString text;
  pane.GetTitleItemText(48, text);
  EXPECT_NE(text, "--");
  // Without field 467 the trial state has no alternate quote to show.
  const int32_t none[] = {5, '4', 467, kStockNoValue};
  zstock::ApplyFields("2330.TW", none, 2);
  key->UpdateQuote();
  BOOL listed = TRUE;
  pane.GetTitleItemText(48, text, nullptr, &listed);
  EXPECT_FALSE(listed);
}

// The market's pre-open matching reaches the title through the feed: a listed
// stock shows the indicative price, its volume and change from the alternate
// fields with the "*" mark; once it trades, its own fields again.
TEST_F(TickPaneTest, TheTitleOfAListedStockShowsTheMarketsPreOpenMatching) {
  market_->GetClock().SetTime(velttest::Tw(20260106, 85000));
  market_->Step();
  ASSERT_TRUE(VeltSimFlush(5000));
  Open("2330.TW", 1, 3);
  CStockKey* key = pane.GetStockKey();
  ASSERT_NE(key, nullptr);
  const std::vector<sim::TrialMatch> trials = market_->GetTrials(Index("2330.TW"));
  ASSERT_FALSE(trials.empty());
  const sim::TrialMatch& last = trials.back();
  const sim::Quote q = market_->GetQuote(Index("2330.TW"));
  EXPECT_EQ(key->GetField(5), '4');
  struct Case {
    int item;
    int value;
  } cases[] = {{48, last.price}, {52, static_cast<int>(last.volume)}, {78, last.price - q.reference},
               {79, static_cast<int>((int64_t(last.price) - q.reference) * 10000 / q.reference)}};
  for (const Case& c : cases) {
    CString text;
    BOOL listed = FALSE;
    EXPECT_EQ(pane.GetTitleItemText(c.item, text, nullptr, &listed), c.value) << "item " << c.item;
    EXPECT_TRUE(listed);
    EXPECT_NE(text, "--") << "item " << c.item;
  }
  CString time;
  pane.GetTitleItemText(47, time);
  EXPECT_NE(time, "--") << "the trial's time shows before the first trade";
  int color = 0;
  EXPECT_STREQ(CTickPaneWnd::GetStatusMark(key->GetExchID(), key->GetField(714), key->GetField(5), last.price,
                                           key->GetField(82), &color, TRUE),
               "*");
  EXPECT_EQ(color, 474);

  // Trading: the notifications bring the state and the last trade back (the open rebinds the key).
  Run(900);
  Pump();
  key = pane.GetStockKey();
  ASSERT_NE(key, nullptr);
  key->UpdateQuote();
  EXPECT_EQ(key->GetField(5), '0');
  ASSERT_NE(key->GetField(48), kStockNoValue);
  CString price, want;
  BOOL listed = TRUE;
  EXPECT_EQ(pane.GetTitleItemText(48, price, nullptr, &listed), key->GetField(48));
  EXPECT_FALSE(listed);
  key->GetFieldString(48, want);
  EXPECT_EQ(price, want);
}

TEST(TickPaneGroupLink, AGroupAddressNeedsTwoPlainCodesAndExactlyTwoTexts) {
  struct Case {
    const char* tmpl;
    const char* category;
    const char* group;
    const char* url;  // null: nothing opens
  } cases[] = {
      {"http://h/g?c=%s&g=%s", "G04510", "G14510064", "http://h/g?c=G04510&g=G14510064"},
      {"http://h/%s/%s/%s", "G1", "G2", nullptr},
      {"http://h/%s?%d", "G1", "G2", nullptr},
      {"http://h/%s", "G1", "G2", nullptr},
      {"http://h/%s/%s", "G1&x=1", "G2", nullptr},
      {"http://h/%s/%s", "G1", "", nullptr},
  };
  for (const Case& c : cases) {
    CString url;
    const BOOL ok = CTickPaneWnd::FillGroupAddress(c.tmpl, c.category, c.group, url);
    EXPECT_EQ(ok, c.url != nullptr) << c.tmpl << " " << c.category;
    if (c.url) {
      EXPECT_EQ(url, c.url);
    }
  }
}

TEST_F(TickPaneTest, LayoutFourGivesTheQuoteTableItsHeightAndLayoutTwoKeepsItsGap) {
  Open("2330.TW", 4, 3, 900, 700);
  CClientDC dc(&pane);
  auto* quote = Child<CTickQuoteWnd>(2);
  ASSERT_NE(quote, nullptr);
  const int preferred = quote->GetPreferredHeight(&dc);
  ASSERT_GT(preferred, 0);
  const CRect chart = ChildRect(1), table = ChildRect(2), ts = ChildRect(3);
  EXPECT_EQ(table.Height(), preferred);
  EXPECT_EQ(table.left, chart.right);
  EXPECT_EQ(ts.left, table.left);
  EXPECT_GT(ts.top, table.bottom);  // the gap of two thirds of a line
  EXPECT_EQ(ts.bottom, 700);

  pane.DestroyWindow();
  Open("2330.TW", 2, 3, 900, 700);
  EXPECT_EQ(ChildRect(3).top - ChildRect(1).bottom, 10);

  // A pane without a symbol places nothing.
  pane.DestroyWindow();
  Open("", 4, 3);
  EXPECT_TRUE(ChildRect(2).IsRectEmpty());
}

TEST_F(TickPaneTest, ChildBaseSizesAndOwners) {
  EXPECT_EQ(CTickChildWnd::ScaleRowHeight(25), 27);
  CTickTSWnd loose;  // no pane: no settings
  CClientDC screen(nullptr);
  EXPECT_EQ(loose.GetCharHeight(&screen, 0, FALSE, FALSE), -1);
  EXPECT_EQ(loose.GetTextWidth(&screen, 0, "abc", FALSE), 10);
  EXPECT_EQ(loose.GetTextWidthCached(&screen, 1, "abc", FALSE), 10);
  EXPECT_EQ(loose.GetPreferredWidth(&screen), 5);

  Open("", 1, 3);
  CTickTSWnd child;
  child.SetOwnerPane(&pane);
  EXPECT_EQ(child.GetOwnerPane(), &pane);
  EXPECT_EQ(child.GetTextWidth(&screen, 0, "", FALSE), 0);
  EXPECT_EQ(child.GetPreferredWidth(&screen), 5);  // no key
  const int h0 = child.GetCharHeight(&screen, 0, FALSE, FALSE);
  EXPECT_GT(h0, 0);
  EXPECT_EQ(child.GetCharHeight(&screen, 0, FALSE, TRUE), h0 + 1);
  ASSERT_TRUE(child.EnsureCreated(&pane, 6));
  const HWND made = child.m_hWnd;
  EXPECT_EQ(child.GetDlgCtrlID(), 7);
  EXPECT_TRUE(child.EnsureCreated(&pane, 9));
  EXPECT_EQ(child.m_hWnd, made);
  EXPECT_EQ(child.GetDlgCtrlID(), 7);
  EXPECT_EQ(child.GetOwnerPane(), &pane);
  CWnd* under = nullptr;
  EXPECT_EQ(child.GetTickPane(&under), &pane);
  EXPECT_EQ(under, &child);
  child.DestroyWindow();

  // Extended attributes: record 8 names the book levels; a stock has no series record.
  pane.DestroyWindow();
  Open("2330.TW", 1, 3);
  CString text;
  EXPECT_EQ(CTickChildWnd::GetExtAttrInt(8, pane.GetStockKey(), text), 5);
  EXPECT_STREQ(text, "V1=5");
  EXPECT_EQ(CTickChildWnd::GetExtAttrInt(3, pane.GetStockKey(), text), -1);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(CTickChildWnd::GetExtAttrInt(8, nullptr, text), -1);
}

TEST_F(TickPaneTest, NotificationsReachTheShownChildrenWithTheirMatch) {
  CTickChildClassTable::Register(3, RUNTIME_CLASS(RecordingChild));
  RecordingChild::Calls().clear();
  RecordingChild::Lists().clear();
  Open("2330.TW", 4, 3);
  // Scripted records: the id must end within its 20 bytes; resets concern every symbol.
  struct Scripted {
    int kind;
    const char* id;
    BOOL matched;
  } scripted[] = {{5, "2330.TW", TRUE},  {6, "2330.tw", TRUE}, {4, "2317.TW", FALSE},
                  {4, "2330.TW0123456789ABC", FALSE}, {1, "", TRUE}, {11, "2330.TW", FALSE}};
  for (const Scripted& r : scripted) {
    unsigned char rec[472] = {};
    std::memcpy(rec, r.id, std::strlen(r.id));
    RecordingChild::Calls().clear();
    pane.DispatchNotify(r.kind, rec);
    ASSERT_EQ(RecordingChild::Calls().size(), 1u) << r.id;
    EXPECT_EQ(RecordingChild::Calls()[0], std::make_tuple(r.kind, r.matched)) << r.kind << " " << r.id;
  }
  RecordingChild::Calls().clear();
  ASSERT_NE(pane.GetStockKey(), nullptr);
  ASSERT_NE(market_->GetUniverse().IndexOf("2317.TW"), -1);
  CStockkeyPoolMgr other(0);  // another window follows another symbol
  ASSERT_TRUE(other.Init("others"));
  ASSERT_TRUE(other.AddPoolStockKey("2317.TW", 0, 1, 0));
  Run(600);
  Pump();
  std::set<std::tuple<int, BOOL>> seen(RecordingChild::Calls().begin(), RecordingChild::Calls().end());
  EXPECT_TRUE(seen.count({4, TRUE}) || seen.count({3, TRUE}));
  EXPECT_TRUE(seen.count({4, FALSE}) || seen.count({3, FALSE}));  // 2317's
  // A trade names the trades and both queues.
  EXPECT_EQ(RecordingChild::Lists(), (std::set<int>{1, 30, 31}));

  // Hidden children hear nothing: layout 1 with the quote table only.
  RecordingChild::Calls().clear();
  pane.data.SetLayout(1);
  pane.data.SetSubchart(2);
  pane.RefreshTabs();  // the tabs of layout 1, as a settings change builds them
  pane.ShowLayout(1);
  Run(300);
  Pump();
  EXPECT_TRUE(RecordingChild::Calls().empty());
  CTickChildClassTable::Register(3, RUNTIME_CLASS(CTickTSWnd));
}

TEST_F(TickPaneTest, ColourSchemeReachesEveryBuiltChildAndAResetOnlyTheShownOnes) {
  CTickChildClassTable::Register(2, RUNTIME_CLASS(RecordingChild));
  CTickChildClassTable::Register(3, RUNTIME_CLASS(RecordingChild));
  Open("2330.TW", 4, 3);
  // Layout 1 with kind 2 alone: kind 3 keeps its window, hidden.
  pane.data.SetLayout(1);
  pane.data.SetSubchart(2);
  pane.RefreshTabs();  // the tabs of layout 1, as a settings change builds them
  pane.ShowLayout(1);
  ASSERT_NE(pane.GetChild(3), nullptr);
  ASSERT_TRUE(pane.GetChild(3)->GetChildWnd()->GetSafeHwnd());
  ASSERT_FALSE(pane.GetChild(3)->GetChildWnd()->IsWindowVisible());
  RecordingChild::Colours().clear();
  RecordingChild::Reloads().clear();
  pane.SendMessage(WM_COLORSCHEME_CHANGED, 0, 0);
  EXPECT_EQ(RecordingChild::Colours(), (std::map<int, int>{{2, 1}, {3, 1}}));
  pane.SendMessage(WM_DATA_RESET, 0, 0);
  EXPECT_EQ(RecordingChild::Reloads(), (std::map<int, int>{{2, 1}}));
}

TEST_F(TickPaneTest, AHiddenPaneHoldsNoKeyAndRebindsWhenShown) {
  Open("2330.TW", 4, 3);
  ASSERT_NE(pane.GetStockKey(), nullptr);
  unsigned char reset[472] = {};
  // Shown: a full reset binds the symbol again at once.
  pane.DispatchNotify(1, reset);
  EXPECT_FALSE(pane.IsUpdatePending());
  EXPECT_NE(pane.GetStockKey(), nullptr);

  pane.ShowPane(FALSE);
  EXPECT_EQ(pane.GetStockKey(), nullptr) << "a hidden pane subscribes nothing";
  pane.ShowWindow(SW_HIDE);
  pane.DispatchNotify(1, reset);
  EXPECT_TRUE(pane.IsUpdatePending()) << "a hidden pane's reset waits";
  pane.ShowWindow(SW_SHOW);
  pane.ShowPane(TRUE);
  EXPECT_FALSE(pane.IsUpdatePending());
  ASSERT_NE(pane.GetStockKey(), nullptr);
  CString id;
  pane.GetStockKey()->GetID(id);
  EXPECT_EQ(id, "2330.TW");

  // A pending update is flushed once the page stops tracking.
  pane.SetUpdatePending(TRUE);
  pane.FlushPendingUpdate(TRUE);
  EXPECT_TRUE(pane.IsUpdatePending());
  pane.FlushPendingUpdate(FALSE);
  EXPECT_FALSE(pane.IsUpdatePending());
}

TEST_F(TickPaneTest, AChosenKindFillsOnlyTheChosenPlace) {
  struct Case {
    int layout, kind;
    BOOL taken;
    int slots[3];
    int subchart;
  } cases[] = {
      {4, 30, TRUE, {1, 2, 30}, 30},  {4, 2, FALSE, {1, 2, 3}, 3},  // the quote table stands fixed in layout 4
      {2, 1, FALSE, {1, 3, 0}, 3},    {3, 6, TRUE, {1, 6, 0}, 6},   {1, 1, TRUE, {1, 0, 0}, 1},
      {4, 3, TRUE, {1, 2, 3}, 3},  // the kind already chosen
      {1, 46, FALSE, {3, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " kind " << c.kind);
    if (pane.m_hWnd) pane.DestroyWindow();
    Open("2330.TW", c.layout, 3);
    EXPECT_EQ(pane.SelectKind(c.kind), c.taken);
    for (int s = 0; s < 3; s++) EXPECT_EQ(pane.GetSlotKind(s), c.slots[s]) << "slot " << s;
    EXPECT_EQ(pane.data.GetSubchart(), c.subchart);
    if (c.taken && c.slots[0]) {
      const int chosen = c.slots[CTickPaneWnd::GetChosenSlot(c.layout)];
      EXPECT_TRUE(pane.GetChild(chosen)->GetChildWnd()->IsWindowVisible());
      EXPECT_FALSE(ChildRect(chosen).IsRectEmpty());
    }
  }
  // The kind commands (7515 + kind) choose as well; the old child is hidden.
  pane.DestroyWindow();
  Open("2330.TW", 4, 3);
  pane.SendMessage(WM_COMMAND, CTickPaneWnd::kSelectKindBase + 6, 0);
  EXPECT_EQ(pane.GetSlotKind(2), 6);
  EXPECT_FALSE(pane.GetChild(3)->GetChildWnd()->IsWindowVisible());
}

TEST_F(TickPaneTest, SymbolMessagesKeepTheSameSymbolAndTheLock) {
  CTickChildClassTable::Register(3, RUNTIME_CLASS(RecordingChild));
  Open("2330.TW", 4, 3);
  auto send = [this](UINT msg, const char* symbol) {
    RecordingChild::SymbolChanges() = 0;
    pane.SendMessage(msg, reinterpret_cast<WPARAM>(symbol), 0);
    return RecordingChild::SymbolChanges();
  };
  EXPECT_EQ(send(WM_PANE_SET_SYMBOL, "2330.tw"), 0) << "the same symbol changes nothing";
  EXPECT_EQ(send(WM_PANE_SET_SYMBOL, ""), 0);
  EXPECT_EQ(send(WM_PANE_SET_SYMBOL, "2317.TW"), 1);
  CString id;
  ASSERT_NE(pane.GetStockKey(), nullptr);
  pane.GetStockKey()->GetID(id);
  EXPECT_EQ(id, "2317.TW");
  pane.data.UpdateLockSymbol(1);
  EXPECT_EQ(send(WM_PANE_SET_SYMBOL, "2330.TW"), 0) << "locked";
  EXPECT_EQ(send(WM_PANE_FORCE_SYMBOL, "2317.TW"), 1) << "forced, even the same symbol binds again";
  EXPECT_EQ(send(WM_PANE_FORCE_SYMBOL, "2330.TW"), 1);
  // Locked, the pane still finds its own symbol; unlocked, it takes any.
  EXPECT_TRUE(pane.FindPaneForSymbol("2330.tw"));
  EXPECT_FALSE(pane.FindPaneForSymbol("2317.TW"));
  pane.data.UpdateLockSymbol(0);
  EXPECT_TRUE(pane.FindPaneForSymbol("2317.TW"));
  // The title: the symbol's name, then the pane's kind or, in layout 1, the kind shown.
  CString title, name, kind;
  pane.GetStockKey()->GetName(name);
  pane.GetTitle(&title);
  kind.LoadString(36002);
  EXPECT_FALSE(kind.IsEmpty());
  EXPECT_EQ(title, name + " " + kind);
  pane.data.SetLayout(1);
  pane.GetTitle(&title);
  kind.LoadString(39053);
  EXPECT_EQ(title, name + " " + kind);
  CTickChildClassTable::Register(3, RUNTIME_CLASS(CTickTSWnd));
}

TEST_F(TickPaneTest, OwnRecordsRepaintWhatTheyChangeAndAPaneWithoutAKeyHearsNone) {
  Open("2330.TW", 4, 3);
  ASSERT_FALSE(pane.GetTitleRect().IsRectEmpty());
  auto invalid = [this](int kind, const char* id, std::vector<uint16_t> series) {
    unsigned char rec[472] = {};
    std::memcpy(rec, id, std::strlen(id));
    if (kind == 6) {
      if (!series.empty()) std::memcpy(rec + 20, &series[0], 2);
    } else {
      const int32_t n = static_cast<int32_t>(series.size());
      std::memcpy(rec + 20, &n, 4);
      for (size_t i = 0; i < series.size(); i++) std::memcpy(rec + 24 + 2 * i, &series[i], 2);
    }
    pane.ValidateRect(nullptr);
    pane.DispatchNotify(kind, rec);
    // The title's figures are compared once the record is handed on: that message only, no paint.
    MSG m;
    while (::PeekMessageA(&m, pane.m_hWnd, CTickPaneWnd::kTitleCheckMsg, CTickPaneWnd::kTitleCheckMsg, PM_REMOVE))
      ::DispatchMessageA(&m);
    CRect rc;
    ::GetUpdateRect(pane.m_hWnd, &rc, FALSE);
    return rc;
  };
  CRect client;
  pane.GetClientRect(&client);
  const CRect title = pane.GetTitleRect();
  struct Case {
    int kind;
    const char* id;
    std::vector<uint16_t> series;
    CRect expected;
  } cases[] = {
      {3, "2330.TW", {}, client},       {3, "2317.TW", {}, CRect()},       {5, "2330.TW", {30, 1}, title},
      {5, "2330.TW", {30, 31}, CRect()}, {4, "2330.TW", {}, title},        {6, "2330.TW", {50}, title},
      {6, "2330.TW", {30}, CRect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.id << " " << c.series.size());
    EXPECT_EQ(invalid(c.kind, c.id, c.series), c.expected);
  }
  // Once the title shows the figures, a trade that leaves them as they are paints nothing.
  pane.Invalidate(FALSE);
  pane.UpdateWindow();
  const int paints = pane.GetTitlePaintCount();
  EXPECT_GT(paints, 0);
  for (int kind : {4, 5, 6}) EXPECT_EQ(invalid(kind, "2330.TW", {kind == 6 ? uint16_t(50) : uint16_t(1)}), CRect()) << kind;
  EXPECT_EQ(pane.GetTitlePaintCount(), paints);
  // The stock manager hands a record on before its cache takes it: the figures the cache takes after still paint.
  CStockKey* key = pane.GetStockKey();
  ASSERT_NE(key, nullptr);
  unsigned char trade[472] = {};
  std::memcpy(trade, "2330.TW", 7);
  pane.ValidateRect(nullptr);
  pane.DispatchNotify(4, trade);
  pane.DispatchNotify(4, trade);  // a burst asks once
  const int32_t moved[] = {48, key->GetField(6) > 0 ? key->GetField(6) + 5 : 5000};
  zstock::ApplyFields("2330.TW", moved, 1);
  key->UpdateQuote();
  int checks = 0;
  MSG m;
  while (::PeekMessageA(&m, pane.m_hWnd, CTickPaneWnd::kTitleCheckMsg, CTickPaneWnd::kTitleCheckMsg, PM_REMOVE)) {
    checks++;
    ::DispatchMessageA(&m);
  }
  EXPECT_EQ(checks, 1);
  CRect dirty;
  ::GetUpdateRect(pane.m_hWnd, &dirty, FALSE);
  EXPECT_EQ(dirty, title);
  pane.UpdateWindow();
  EXPECT_TRUE(pane.GetPaintedTitleFace() == pane.GetTitleFace());

  CTickChildClassTable::Register(3, RUNTIME_CLASS(RecordingChild));
  pane.DestroyWindow();
  Open("", 4, 3);
  RecordingChild::Calls().clear();
  unsigned char rec[472] = {};
  for (int kind : {1, 3, 4, 6}) pane.DispatchNotify(kind, rec);
  EXPECT_TRUE(RecordingChild::Calls().empty());
  CTickChildClassTable::Register(3, RUNTIME_CLASS(CTickTSWnd));
}

TEST_F(TickPaneTest, FontAndScaleCommandsReachOnlyTheShownChildrenWhenTheyChangeSomething) {
  CTickChildClassTable::Register(2, RUNTIME_CLASS(RecordingChild));
  CTickChildClassTable::Register(3, RUNTIME_CLASS(RecordingChild));
  Open("2330.TW", 1, 2);
  pane.SelectKind(3);  // kind 2 keeps its window, hidden
  ASSERT_TRUE(pane.GetChild(2)->GetChildWnd()->GetSafeHwnd());
  pane.data.ResetFontSize();
  RecordingChild::Fonts().clear();
  const int size = pane.data.GetFontSize();
  pane.SendMessage(WM_COMMAND, 6105, 0);
  EXPECT_GT(pane.data.GetFontSize(), size);
  EXPECT_EQ(RecordingChild::Fonts(), (std::map<int, int>{{3, 1}}));
  pane.SendMessage(WM_COMMAND, 6107, 0);
  pane.SendMessage(WM_COMMAND, 6107, 0);  // already the default: nothing to tell
  EXPECT_EQ(RecordingChild::Fonts(), (std::map<int, int>{{3, 2}}));

  RecordingChild::SettingsChanges().clear();
  const int scale = pane.data.GetYScale();
  pane.SendMessage(WM_COMMAND, CTickPaneWnd::kYScaleBase + scale, 0);
  EXPECT_TRUE(RecordingChild::SettingsChanges().empty()) << "the same scale";
  pane.SendMessage(WM_COMMAND, CTickPaneWnd::kYScaleBase + scale % 5 + 1, 0);
  EXPECT_EQ(pane.data.GetYScale(), scale % 5 + 1);
  EXPECT_EQ(RecordingChild::SettingsChanges(), (std::map<int, int>{{3, 1}}));

  // 7502 hides the title: the chosen child moves to the top.
  ASSERT_GT(ChildRect(3).top, 0);
  pane.SendMessage(WM_COMMAND, CTickPaneWnd::kToggleTitle, 0);
  EXPECT_EQ(pane.data.GetShowTitle(), 0);
  EXPECT_EQ(ChildRect(3).top, 0);
  CTickChildClassTable::Register(2, RUNTIME_CLASS(CTickQuoteWnd));
  CTickChildClassTable::Register(3, RUNTIME_CLASS(CTickTSWnd));
}

// The sheet's copy applied setting by setting: each change tells the children
// only what it touches; the lines reach every built child, a scale percent
// only counts under the scales that use it.
TEST_F(TickPaneTest, AppliedSettingsTellTheChildrenOnlyWhatChanged) {
  CTickChildClassTable::Register(2, RUNTIME_CLASS(RecordingChild));
  CTickChildClassTable::Register(3, RUNTIME_CLASS(RecordingChild));
  Open("2330.TW", 1, 2);
  pane.SelectKind(3);  // kind 2 keeps its window, hidden
  ASSERT_TRUE(pane.GetChild(2)->GetChildWnd()->GetSafeHwnd());
  using Edit = std::function<void(CTickModeData&)>;
  struct Case {
    const char* what;
    Edit edit;
    std::map<int, int> settings, fonts;
    int symbols;
  } cases[] = {
      {"nothing", [](CTickModeData&) {}, {}, {}, 0},
      {"the line colour", [](CTickModeData& d) { d.SetLineColor(d.GetLineColor() % 3 + 1); }, {{2, 1}, {3, 1}}, {}, 0},
      {"the percent under YScale 1", [](CTickModeData& d) { d.UpdatePercent(d.GetPercent() + 1); }, {}, {}, 0},
      {"the scale", [](CTickModeData& d) { d.SetYScale(5); }, {{3, 1}}, {}, 0},
      {"the percent under YScale 5", [](CTickModeData& d) { d.UpdatePercent(d.GetPercent() + 1); }, {{3, 1}}, {}, 0},
      {"the font size", [](CTickModeData& d) { d.SetFontSize(d.GetFontSize() + 2); }, {}, {{3, 1}}, 0},
      {"the symbol", [](CTickModeData& d) { d.SetActiveSymbol("2317.TW", 1, 0); }, {}, {}, 1},
      {"an unknown symbol", [](CTickModeData& d) { d.SetActiveSymbol("NOSUCH.TW", 1, 0); }, {}, {}, 0},
  };
  for (const Case& c : cases) {
    CTickModeData edited;
    edited.CopyFrom(pane.data);
    c.edit(edited);
    RecordingChild::SettingsChanges().clear();
    RecordingChild::Fonts().clear();
    RecordingChild::SymbolChanges() = 0;
    pane.ApplyModeData(&edited);
    EXPECT_EQ(RecordingChild::SettingsChanges(), c.settings) << c.what;
    EXPECT_EQ(RecordingChild::Fonts(), c.fonts) << c.what;
    EXPECT_EQ(RecordingChild::SymbolChanges(), c.symbols) << c.what;
  }
  CString id;
  ASSERT_NE(pane.GetStockKey(), nullptr);
  pane.GetStockKey()->GetID(id);
  EXPECT_EQ(id, CString("2317.TW")) << "the unknown symbol was refused";
  EXPECT_EQ(pane.data.GetYScale(), 5);

  // Another kind in the copy swaps the chosen child; applying the pane's own
  // settings changed in place compares them with what it shows.
  CTickModeData edited;
  edited.CopyFrom(pane.data);
  edited.SetSubchart(2);
  pane.ApplyModeData(&edited);
  EXPECT_EQ(pane.GetSlotKind(0), 2);
  pane.data.SetSubchart(3);
  pane.ApplyModeData(&pane.data);
  EXPECT_EQ(pane.GetSlotKind(0), 3);
  CTickChildClassTable::Register(2, RUNTIME_CLASS(CTickQuoteWnd));
  CTickChildClassTable::Register(3, RUNTIME_CLASS(CTickTSWnd));
}

// A stock manager whose key factory makes real keys.
class KeyMakingStockMgr : public pagetest::CFakeStockMgr {
 public:
  BOOL CreateStockKey(LPCSTR lpszID, CStockKey** ppKey, int) override {
    auto key = std::make_unique<CStockKey>();
    if (!lpszID || !key->Setup(lpszID)) return FALSE;
    made.push_back(lpszID);
    *ppKey = key.release();
    return TRUE;
  }
  std::vector<std::string> made;
};

// The benchmark page draws its own key of the benchmark: the exchange's index
// unless the benchmark list in use names one; hidden, the key goes.
TEST_F(TickPaneTest, TheBenchmarkPageShowsTheChosenBenchmarkFromAKeyOfItsOwn) {
  KeyMakingStockMgr mgr;
  const ModeDataHooks saved = GetModeDataHooks();
  GetModeDataHooks().fnStockMgr = [&mgr]() -> IStockMgr* { return &mgr; };
  OpenLive("2330.TW", 1, 3);
  ASSERT_TRUE(pane.ReplaceChosenChild(CBenchMarkWnd::kKind));
  auto* w = Child<CBenchMarkWnd>(CBenchMarkWnd::kKind);
  ASSERT_TRUE(w && w->IsWindowVisible());
  auto benchID = [w] {
    CString id;
    if (w->GetBenchKey()) w->GetBenchKey()->GetID(id);
    return std::string(id);
  };
  EXPECT_EQ(benchID(), "TSE.TW") << "no list: the exchange's index";
  EXPECT_NE(w->GetBenchKey(), pane.GetStockKey());
  CString text;
  EXPECT_NE(w->FormatFieldValue(48, text), kStockNoValue);
  EXPECT_NE(text, "--");
  // Its picture: the name underlined, the figures, and the index's line over the trades so far.
  zephtest::PrintWindow(
      w, RGB(0, 0, 0), [w](CDC& mem) { w->DrawTo(&mem, 1); },
      [&](CDC& mem, const CRect& client) {
        const CRect title = w->GetTitleRect();
        ASSERT_FALSE(title.IsRectEmpty());
        EXPECT_EQ(mem.GetPixel(title.CenterPoint().x, title.bottom - 1), GetSymbolNameColor("TSE.TW", &scheme));
        int line = 0;
        for (int y = title.bottom + 2 * w->GetLineHeight(&mem) + 4; y < client.bottom; y++)
          for (int x = 0; x < client.right; x++) line += mem.GetPixel(x, y) == scheme.GetColor(78);
        EXPECT_GT(line, 20);
      });
  // The list in use names the benchmark; one that cannot be had leaves none.
  struct Case {
    const char* listed;
    const char* expected;
  } cases[] = {{"2317.TW", "2317.TW"}, {"NOSUCH.TW", ""}, {nullptr, "TSE.TW"}};
  for (const Case& c : cases) {
    CCheckItemList* pList = pane.data.GetBenchmark(pane.data.GetBenchmarkSel());
    ASSERT_NE(pList, nullptr);
    pList->GetItems().clear();
    if (c.listed) pList->GetItems().push_back({c.listed, 1});
    w->OnSymbolChange();
    EXPECT_EQ(benchID(), c.expected) << (c.listed ? c.listed : "no list");
  }
  // Records of the benchmark, and of the pane's symbol naming its list 1,
  // repaint the page; others do not.
  struct Rec {
    const char* id;
    int kind;
    int16_t list;  // 0: a count of 0 (every list)
    bool repaints;
  } recs[] = {{"TSE.TW", 4, 0, true},   {"2330.TW", 4, 1, true},  {"2330.TW", 5, 2, false},
              {"2330.TW", 6, 1, true},  {"2330.TW", 3, 0, true},  {"2317.TW", 4, 1, false},
              {"2317.TW", 3, 0, false}, {"2330.TW", 7, 0, false}};
  for (const Rec& r : recs) {
    unsigned char rec[472] = {};
    std::memcpy(rec, r.id, std::strlen(r.id));
    if (r.kind == 6) {
      std::memcpy(rec + 20, &r.list, 2);
    } else if (r.list) {
      const int32_t one = 1;
      std::memcpy(rec + 20, &one, 4);
      std::memcpy(rec + 24, &r.list, 2);
    }
    w->ValidateRect(nullptr);
    w->OnVeltDataNotify(r.kind, rec, FALSE);
    CRect dirty;
    ::GetUpdateRect(w->m_hWnd, &dirty, FALSE);
    EXPECT_EQ(!dirty.IsRectEmpty(), r.repaints) << r.id << " kind " << r.kind << " list " << r.list;
  }
  // 1537 names the pane's symbol unless the settings lock it; an empty id is ignored.
  w->SendMessage(CBenchMarkWnd::kMsgSetSymbol, reinterpret_cast<WPARAM>(""), 0);
  CString active;
  pane.data.GetActiveSymbol(active);
  EXPECT_EQ(active, CString("2330.TW"));
  pane.data.UpdateLockSymbol(1);
  w->SendMessage(CBenchMarkWnd::kMsgSetSymbol, reinterpret_cast<WPARAM>("2317.TW"), 0);
  pane.data.GetActiveSymbol(active);
  EXPECT_EQ(active, CString("2330.TW")) << "locked";
  pane.data.UpdateLockSymbol(0);
  w->SendMessage(CBenchMarkWnd::kMsgSetSymbol, reinterpret_cast<WPARAM>("2317.TW"), 0);
  pane.data.GetActiveSymbol(active);
  EXPECT_EQ(active, CString("2317.TW"));
  w->OnShowChild(FALSE);
  EXPECT_EQ(w->GetBenchKey(), nullptr);
  pane.DestroyWindow();
  GetModeDataHooks() = saved;
}

// The tables' columns: three sharing the width while they fit with two gaps,
// else as many label-and-value columns as fit, the next to the right edge.
TEST(BenchMarkColumnsTest, ColumnsShrinkToWhatFitsAndTheNextRunsToTheEdge) {
  struct Case {
    int width;
    int count, colWidth, gap;
    int lastRight;  // of cell 2; -1 when it is left out
  } cases[] = {{600, 3, 194, 8, 598},
               {400, 2, 160, 8, 400},
               {200, 1, 160, 1, -1},
               {100, 0, 160, 1, -1}};
  for (const Case& c : cases) {
    const CBenchMarkWnd::Columns cols = CBenchMarkWnd::FitColumns(c.width, 60, 100, 8);
    EXPECT_EQ(cols.count, c.count) << c.width;
    EXPECT_EQ(cols.width, c.colWidth) << c.width;
    EXPECT_EQ(cols.gap, c.gap) << c.width;
    const CRect row(0, 0, c.width, 20);
    const CRect last = CBenchMarkWnd::ColumnCell(cols, row, 2, 20);
    EXPECT_EQ(last.IsRectEmpty() ? -1 : last.right, c.lastRight) << c.width;
    // The first cell that does not fit runs to the right edge.
    if (cols.count < 3) {
      EXPECT_EQ(CBenchMarkWnd::ColumnCell(cols, row, cols.count, 20).right, c.width) << c.width;
    }
  }
}

// Field 48's mark: the exchange's day (over, delayed, closed) while field 5
// holds a regular state, then the state codes, then the arrow against field 82.
TEST(BenchMarkColumnsTest, ThePricesMarkFollowsTheDayTheStateAndTheLastPrice) {
  struct Case {
    int state714, state5, field82;
    const char* mark;
    int colour, arrow;
  } cases[] = {{4, '0', 0, "e", 546, 2},         {(15 << 8) | 2, '2', 0, "d", 545, 2}, {5, '0', 0, "c", 547, 2},
               {4, 52, 0, "*", 474, 2},          {2, 49, 0, "s", 27, 2},               {2, 50, 0, "!", 470, 2},
               {2, 53, 0, "#", 474, 2},          {2, '0', 100, "", 28, 1},             {2, '0', 120, "", 27, 0},
               {2, '0', 130, "", 29, -1},        {2, '0', 0, "", 0, 2},                {-1, '0', 100, "", 28, 1}};
  for (const Case& c : cases) {
    int colour = -1, arrow = -9;
    EXPECT_EQ(CBenchMarkWnd::PriceMarkOf(1, c.state714, c.state5, c.field82, 120, &colour, &arrow), CString(c.mark))
        << c.state714 << "/" << c.state5 << "/" << c.field82;
    EXPECT_EQ(colour, c.colour) << c.state714 << "/" << c.state5 << "/" << c.field82;
    EXPECT_EQ(arrow, c.arrow) << c.state714 << "/" << c.state5 << "/" << c.field82;
  }
}

TEST(BenchMarkColumnsTest, TheVolumesColourFollowsTheSideOrTheLastPrice) {
  struct Case {
    int type, side, field82, field48, colour;
  } cases[] = {{1, 0, 0, 0, 21},    {1, 1, 0, 0, 29},    {1, 2, 0, 0, 28},     {1, 7, 0, 0, 21},
               {2, 1, 100, 120, 28}, {3, 0, 130, 120, 29}, {11, 2, 120, 120, 21}, {4, 0, 90, 120, 28},
               {2, 0, kStockNoValue, 120, 21}};
  for (const Case& c : cases)
    EXPECT_EQ(CBenchMarkWnd::VolumeColourOf(c.type, c.side, c.field82, c.field48), c.colour)
        << c.type << "/" << c.side << "/" << c.field82;
}

// An index benchmark adds its market table: the buy, sell and trade rows of
// the market's orders and lots so far and their differences; a stock's has none.
TEST_F(TickPaneTest, AnIndexBenchmarkShowsItsMarketsOrdersAndTheirDifferences) {
  struct Diff {
    int a, b;
    double scale;
    const char* text;
    int colour;
  } diffs[] = {{1234500000, 1200000000, 0.0001, "+3450.00", 28},
               {700, 700, 0.01, "+0.00", 27},
               {100, 350, 0.01, "-2.50", 29}};
  for (const Diff& d : diffs) {
    int colour = 0;
    EXPECT_EQ(CBenchMarkWnd::FormatDifference(d.a, d.b, d.scale, &colour), CString(d.text));
    EXPECT_EQ(colour, d.colour) << d.text;
  }
  KeyMakingStockMgr mgr;
  const ModeDataHooks saved = GetModeDataHooks();
  GetModeDataHooks().fnStockMgr = [&mgr]() -> IStockMgr* { return &mgr; };
  OpenLive("2330.TW", 1, 3);
  ASSERT_TRUE(pane.ReplaceChosenChild(CBenchMarkWnd::kKind));
  auto* w = Child<CBenchMarkWnd>(CBenchMarkWnd::kKind);
  ASSERT_TRUE(w && w->GetBenchKey());
  EXPECT_TRUE(w->ShowsMarketTable());
  w->Invalidate(FALSE);
  w->UpdateWindow();
  CClientDC dc(w);
  EXPECT_EQ(w->GetMarketRect().Height(), 5 * w->GetLineHeight(&dc)) << "headers, three rows and the differences";
  // The market's figures so far: orders, lots and lots per order (x 100) on each side.
  CStockKey* index = w->GetBenchKey();
  for (int side = 0; side < 3; side++) {
    const int orders = index->GetField(CBenchMarkWnd::kMarketFields[side * 3]);
    const int lots = index->GetField(CBenchMarkWnd::kMarketFields[side * 3 + 1]);
    const int each = index->GetField(CBenchMarkWnd::kMarketFields[side * 3 + 2]);
    ASSERT_GT(orders, 0) << "side " << side;
    EXPECT_GE(lots, orders) << "side " << side;
    EXPECT_EQ(each, static_cast<int>(std::llround(lots * 100.0 / orders))) << "side " << side;
  }
  EXPECT_EQ(index->GetField(CBenchMarkWnd::kMarketFields[6]),
            index->GetField(CBenchMarkWnd::kMarketFields[0]) + index->GetField(CBenchMarkWnd::kMarketFields[3]));
  CString text;
  EXPECT_NE(w->FormatFieldValue(40, text), kStockNoValue);
  EXPECT_NE(text, "--");
  EXPECT_EQ(pane.GetStockKey()->GetField(40), kStockNoValue) << "a stock's quote has no such figures";
  // A stock as the benchmark: no market table.
  CCheckItemList* pList = pane.data.GetBenchmark(pane.data.GetBenchmarkSel());
  ASSERT_NE(pList, nullptr);
  pList->GetItems().push_back({"2317.TW", 1});
  w->OnSymbolChange();
  EXPECT_FALSE(w->ShowsMarketTable());
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_TRUE(w->GetMarketRect().IsRectEmpty());
  pane.DestroyWindow();
  GetModeDataHooks() = saved;
}

// The benchmark window keeps the pane's scale: the scale command and an
// applied percent under YScale 4 reach it while it is shown.
TEST_F(TickPaneTest, TheBenchmarkWindowTakesTheScaleWhenItChanges) {
  Open("2330.TW", 1, 3);
  ASSERT_TRUE(pane.ReplaceChosenChild(CBenchMarkWnd::kKind));
  auto* w = Child<CBenchMarkWnd>(CBenchMarkWnd::kKind);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->IsAvailable()) << "its chart is built: the tabs offer it";
  pane.SendMessage(WM_COMMAND, CTickPaneWnd::kYScaleBase + 4, 0);
  EXPECT_EQ(w->GetYScale(), 4);
  CTickModeData edited;
  edited.CopyFrom(pane.data);
  edited.UpdatePercent(pane.data.GetPercent() + 2);
  const int percent = edited.GetPercent();
  ASSERT_TRUE(pane.ApplySettings(edited));
  EXPECT_EQ(w->GetPercent(), percent);
}

// A chart holding the drawing tool has it cancelled (the drag it captured
// ends) and attached again before it rescales; a chart without it is left alone.
TEST_F(TickPaneTest, ANewScaleCancelsTheChartsToolAndAttachesItAgainFirst) {
  CToolMgr tools;
  const PaneHooks savedHooks = GetPaneHooks();
  GetPaneHooks().fnMainToolMgr = [&tools](CWnd*) { return &tools; };
  CRuntimeClass* saved1 = CTickChildClassTable::GetAt(1);
  CTickChildClassTable::Register(1, RUNTIME_CLASS(CToolChartProbeWnd));
  Open("2330.TW", 1, 1);
  auto* w = Child<CToolChartProbeWnd>(1);
  ASSERT_TRUE(w && w->m_hWnd);
  struct Case {
    const char* how;
    bool attached;
    bool byCommand;
  };
  const Case cases[] = {{"scale command", true, true}, {"applied settings", true, false}, {"no tool", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    tools.AttachToolToWnd(w, c.attached);
    w->SetCapture();
    w->rescales = 0;
    const int scale = pane.data.GetYScale() % 5 + 1;
    if (c.byCommand) {
      pane.SendMessage(WM_COMMAND, CTickPaneWnd::kYScaleBase + scale, 0);
    } else {
      CTickModeData edited;
      edited.CopyFrom(pane.data);
      edited.SetYScale(scale);
      ASSERT_TRUE(pane.ApplySettings(edited));
    }
    EXPECT_EQ(w->rescales, 1);
    EXPECT_EQ(w->capturedAtRescale, !c.attached);
    EXPECT_EQ(w->attachedAtRescale, c.attached);
    EXPECT_EQ(tools.GetAttachedWnd() == w, c.attached);
    ::ReleaseCapture();
  }
  pane.DestroyWindow();
  CTickChildClassTable::Register(1, saved1);
  GetPaneHooks() = savedHooks;
}

TEST_F(TickPaneTest, TheSharedHtmlViewGoesToEveryChildAndTakesNoFocusWhileHidden) {
  CRuntimeClass* saved1 = CTickChildClassTable::GetAt(1);
  CTickChildClassTable::Register(1, RUNTIME_CLASS(CToolChartProbeWnd));
  Open("2330.TW", 1, 1);
  auto* w = Child<CToolChartProbeWnd>(1);
  ASSERT_NE(w, nullptr);
  CTickHtmlSink* sink = pane.GetHtmlSink();
  ASSERT_TRUE(sink && sink->GetSafeHwnd());
  EXPECT_EQ(::GetDlgItem(pane.m_hWnd, 7544), sink->m_hWnd);
  EXPECT_EQ(w->sink, sink);
  EXPECT_TRUE(sink->GetNoFocus()) << "made to take no focus until a page lets it";
  pane.ShowPane(FALSE);
  EXPECT_TRUE(sink->GetNoFocus());
  pane.ShowPane(TRUE);
  EXPECT_FALSE(sink->GetNoFocus());
  pane.DestroyWindow();
  EXPECT_FALSE(sink->GetSafeHwnd()) << "destroyed with the pane";
  CTickChildClassTable::Register(1, saved1);
}

TEST_F(TickPaneTest, ANewSymbolListOrKindClosesTheTradeBarAndTheToolHostLeavingHidesIt) {
  CToolMgr tools;
  const PaneHooks savedHooks = GetPaneHooks();
  const PageViewHooks savedView = GetPageViewHooks();
  GetPaneHooks().fnMainToolMgr = [&tools](CWnd*) { return &tools; };
  int closed = 0, hidden = 0;
  GetPageViewHooks().fnCloseTradeBar = [&closed](CWnd*) { closed++; };
  GetPageViewHooks().fnHideTradeBar = [&hidden](CWnd*) { hidden++; };
  CRuntimeClass* saved1 = CTickChildClassTable::GetAt(1);
  CTickChildClassTable::Register(1, RUNTIME_CLASS(CToolChartProbeWnd));
  Open("2330.TW", 4, 3);
  auto* chart = Child<CToolChartProbeWnd>(1);
  ASSERT_TRUE(chart && chart->m_hWnd);
  CListID sortList(3, "1");
  struct Case {
    const char* what;
    std::function<void()> act;
    int closes;
  };
  const Case cases[] = {
      {"a new symbol", [&] { pane.SetSymbol("2317.TW", FALSE, FALSE); }, 1},
      {"the same symbol", [&] { pane.SetSymbol("2317.tw", FALSE, FALSE); }, 0},
      {"a chosen kind", [&] { pane.SelectKind(30); }, 1},
      {"the kind already chosen", [&] { pane.SelectKind(30); }, 1},
      {"a kind that cannot be placed", [&] { pane.SelectKind(2); }, 1},
      {"a sort list", [&] { pane.SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&sortList), 0); }, 1},
      {"a list message without a list", [&] { pane.SendMessage(WM_PANE_SET_LIST, 0, 0); }, 1},
  };
  for (const Case& c : cases) {
    closed = 0;
    c.act();
    EXPECT_EQ(closed, c.closes) << c.what;
  }
  EXPECT_EQ(hidden, 0);
  // The HTML view is out of sight while the children take a symbol, and back after.
  chart->htmlShownAtSymbol.clear();
  ASSERT_TRUE(pane.SetSymbol("2330.TW", FALSE, FALSE));
  ASSERT_EQ(chart->htmlShownAtSymbol.size(), 1u);
  EXPECT_FALSE(chart->htmlShownAtSymbol[0]);
  EXPECT_TRUE(pane.GetHtmlSink()->GetStyle() & WS_VISIBLE);
  // The chart as the tool's host: shown keeps the bar and only the inspector chosen, hidden hides the bar.
  for (int active : {13, 5}) {
    tools.SetActiveTool(active);
    pane.OnChildShowTools(chart, TRUE);
    EXPECT_EQ(tools.GetActiveToolID(), active == 13 ? 13 : 0) << active;
  }
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(tools.GetAttachedWnd(), chart);
  pane.OnChildShowTools(chart, FALSE);
  EXPECT_EQ(hidden, 1);
  pane.OnChildShowTools(pane.GetChild(2)->GetChildWnd(), FALSE);
  EXPECT_EQ(hidden, 1) << "only the tool's host counts";
  pane.DestroyWindow();
  CTickChildClassTable::Register(1, saved1);
  GetPageViewHooks() = savedView;
  GetPaneHooks() = savedHooks;
}

TEST_F(TickPaneTest, TheIndicatorChoiceReloadsTheChartOnlyWhenItChanged) {
  struct Type {
    int type, sub;
    BOOL has;
  } types[] = {{1, 0, TRUE}, {4, 0, TRUE}, {5, 0, FALSE}, {6, 0, TRUE}, {9, 0, TRUE}, {13, 0, TRUE},
               {14, 0, FALSE}, {15, 1, TRUE}, {15, 2, TRUE}, {15, 3, FALSE}, {16, 1, FALSE}};
  for (const Type& t : types) EXPECT_EQ(CTickPaneWnd::HasTickIndicator(t.type, t.sub), t.has) << t.type << "/" << t.sub;
  CRuntimeClass* saved1 = CTickChildClassTable::GetAt(1);
  CTickChildClassTable::Register(1, RUNTIME_CLASS(RecordingChild));
  RecordingChild::SettingsChanges().clear();
  Open("2330.TW", 2, 3);  // the chart above, the chosen kind below
  ASSERT_EQ(pane.GetSlotKind(0), 1);
  const int chartId = 1;  // a child's id is its kind
  const int ind = pane.data.GetInd();
  EXPECT_FALSE(pane.TakeTickIndicator(0, ind));
  EXPECT_EQ(RecordingChild::SettingsChanges()[chartId], 0);
  EXPECT_TRUE(pane.TakeTickIndicator(0, ind + 1));
  EXPECT_EQ(pane.data.GetInd(), ind + 1);
  EXPECT_EQ(RecordingChild::SettingsChanges()[chartId], 1);
  pane.DestroyWindow();
  CTickChildClassTable::Register(1, saved1);
}

TEST_F(TickPaneTest, TheIndicatorIsMadeValidForTheSymbolTypeAndKeptForTheType) {
  CString name;
  ASSERT_TRUE(name.LoadString(CTickPaneWnd::kIdsTickIndicatorKey));
  struct Case {
    int ind;     // the pane's setting
    int stored;  // the type's stored value (-1 none)
    int result;
  } cases[] = {
      {999, -1, 1},  // neither valid: the type's default, the first valid one
      {999, 5, 5},   // the type's stored one
      {999, 900, 1},
      {3, 5, 3},     // the pane's own, valid, wins and is stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ind << " / " << c.stored);
    if (pane.m_hWnd) pane.DestroyWindow();
    CStockKey::fnResetStockData();
    {
      auto key = NewKey("2317.TW");  // another stock: the same type
      ASSERT_EQ(key->GetSymbolType(), 1);
      if (c.stored >= 0) {
        ASSERT_TRUE(key->fnSymbolTypeSetInt(name, c.stored));
        ASSERT_TRUE(key->fnUpdateSymbolFile());
      }
    }
    CStockKey::fnResetStockData();  // read back from the type's file
    pane.data.UpdateInd(c.ind);
    Open("2330.TW", 1, 3);
    EXPECT_EQ(pane.data.GetInd(), c.result);
    CStockKey::fnResetStockData();
    int stored = -1;
    EXPECT_TRUE(pane.GetStockKey()->fnSymbolTypeGetInt(name, &stored));
    EXPECT_EQ(stored, c.result) << "written for the type";
  }
  // Another type keeps its own value.
  auto index = NewKey("TSE.TW");
  ASSERT_NE(index->GetSymbolType(), 1);
  int other = -1;
  EXPECT_FALSE(index->fnSymbolTypeGetInt(name, &other));
}

// The stock manager's benchmark (marked entries chosen) and related lists.
class FakeBenchmarkMgr : public ICheckItemListStockMgr {
 public:
  BOOL GetBenchmarkList(const CStockAttr*, CStockList** ppList) override { return Make(bench, ppList); }
  BOOL GetRelatedSymbolList(const CStockAttr*, int nRelation, CStockList** ppList) override {
    relation = nRelation;
    return Make(related, ppList);
  }
  static BOOL Make(const std::vector<std::pair<const char*, int>>& entries, CStockList** ppList) {
    if (entries.empty()) return FALSE;
    auto* p = new CStockList;
    for (const auto& e : entries) p->Add(e.first, e.second);
    *ppList = p;
    return TRUE;
  }
  std::vector<std::pair<const char*, int>> bench, related;
  int relation = 0;
};

TEST_F(TickPaneTest, BenchmarkListsJoinTheCandidatesWithTheKeptTicksAndPickTheShownList) {
  FakeBenchmarkMgr mgr;
  CCheckItemList::SetStockMgr(&mgr);
  CTickChildClassTable::Register(3, RUNTIME_CLASS(RecordingChild));
  using Entries = std::vector<std::pair<std::string, bool>>;
  auto entries = [](const CCheckItemList* p) {
    Entries out;
    for (int i = 0; p && i < p->GetCount(); i++) out.emplace_back((LPCSTR)p->GetItemText(i), p->IsItemChecked(i) != 0);
    return out;
  };
  auto keep = [](int kind, Entries items, int sel) {
    auto key = NewKey("2330.TW");
    CCheckItemList list(kind);
    for (const auto& e : items) list.GetItems().push_back({e.first.c_str(), static_cast<BYTE>(e.second)});
    ASSERT_TRUE(list.SaveToStockKey(key.get()));
    if (sel >= 0) {
      ASSERT_TRUE(CTickPaneWnd::SaveBenchmarkSel(key.get(), sel));
    }
  };
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> bench, related;
    Entries kept0;
    int keptSel;
    Entries list0, list1;
    int sel;
  } cases[] = {
      {"nothing kept", {{"TSE.TW", 1}, {"OTC.TW", 0}}, {{"2317.TW", 0}}, {}, -1,
       {{"TSE.TW", true}, {"OTC.TW", false}}, {{"2317.TW", true}}, 0},
      {"kept ticks win", {{"TSE.TW", 1}, {"OTC.TW", 0}}, {{"2317.TW", 0}}, {{"OTC.TW", true}, {"TSE.TW", false}}, 1,
       {{"TSE.TW", false}, {"OTC.TW", true}}, {{"2317.TW", true}}, 1},
      {"no related: list 0 shown", {{"TSE.TW", 1}}, {}, {}, 1, {{"TSE.TW", true}}, {}, 0},
      {"no candidates: the kept list", {}, {{"2317.TW", 0}}, {{"OTC.TW", true}}, -1, {{"OTC.TW", true}},
       {{"2317.TW", true}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (pane.m_hWnd) pane.DestroyWindow();
    CStockKey::fnResetStockData();
    pane.data.GetBenchmark(0)->GetItems().clear();
    pane.data.GetBenchmark(1)->GetItems().clear();
    // What the symbol keeps from the case before is replaced.
    keep(1, {}, -1);
    keep(0, c.kept0, c.keptSel < 0 ? 0 : c.keptSel);
    CStockKey::fnResetStockData();
    mgr.bench = c.bench;
    mgr.related = c.related;
    Open("2330.TW", 4, 3);
    EXPECT_EQ(entries(pane.data.GetBenchmark(0)), c.list0);
    EXPECT_EQ(entries(pane.data.GetBenchmark(1)), c.list1);
    EXPECT_EQ(pane.data.GetBenchmarkSel(), c.sel);
    // What the pane built is kept for the symbol.
    CStockKey::fnResetStockData();
    CCheckItemList back(0);
    ASSERT_TRUE(back.LoadFromStockKey(NewKey("2330.TW").get()));
    EXPECT_EQ(entries(&back), c.list0);
  }
  EXPECT_EQ(mgr.relation, 7);

  // The benchmark settings' choice: nothing different changes nothing; new ticks and list are kept for the symbol.
  mgr.bench = {{"TSE.TW", 1}, {"OTC.TW", 0}};
  mgr.related = {{"2317.TW", 0}};
  pane.DestroyWindow();
  Open("2330.TW", 4, 3);
  CCheckItemList list0 = *pane.data.GetBenchmark(0), list1 = *pane.data.GetBenchmark(1);
  EXPECT_FALSE(pane.TakeBenchmarkChoice(pane.data.GetShowBenchmark(), 0, list0, list1));
  list0.SetItemChecked(1, TRUE);
  list1.SetItemChecked(0, FALSE);
  EXPECT_TRUE(pane.TakeBenchmarkChoice(1, 1, list0, list1));
  EXPECT_EQ(pane.data.GetShowBenchmark(), 1);
  CStockKey::fnResetStockData();
  {
    auto key = NewKey("2330.TW");
    CCheckItemList back0(0), back1(1);
    ASSERT_TRUE(back0.LoadFromStockKey(key.get()));
    ASSERT_TRUE(back1.LoadFromStockKey(key.get()));
    EXPECT_EQ(entries(&back0), (Entries{{"TSE.TW", true}, {"OTC.TW", true}}));
    EXPECT_EQ(entries(&back1), (Entries{{"2317.TW", false}}));
    int sel = -1;
    EXPECT_TRUE(CTickPaneWnd::LoadBenchmarkSel(key.get(), sel));
    EXPECT_EQ(sel, 1);
  }
  pane.data.SetShowBenchmark(0);

  // A tick-list record of a symbol of the shown list reaches the children as matched, only while benchmarks show.
  mgr.bench = {{"TSE.TW", 1}};
  mgr.related = {};
  pane.DestroyWindow();
  keep(1, {}, 0);
  CStockKey::fnResetStockData();
  Open("2330.TW", 4, 3);
  ASSERT_EQ(pane.data.GetBenchmarkSel(), 0);
  ASSERT_EQ(entries(pane.data.GetBenchmark(0)), (Entries{{"TSE.TW", true}}));
  unsigned char rec[512] = {};
  for (int show : {1, 0}) {
    pane.data.SetShowBenchmark(show);
    for (const char* id : {"TSE.TW", "2317.TW"}) {
      std::memset(rec, 0, sizeof rec);
      std::memcpy(rec, id, std::strlen(id));
      RecordingChild::Calls().clear();
      pane.DispatchNotify(6, rec);
      ASSERT_EQ(RecordingChild::Calls().size(), 1u);
      EXPECT_EQ(std::get<1>(RecordingChild::Calls()[0]), show && std::strcmp(id, "TSE.TW") == 0) << id << show;
    }
  }
  CTickChildClassTable::Register(3, RUNTIME_CLASS(CTickTSWnd));
  CCheckItemList::SetStockMgr(nullptr);
}

TEST_F(TickPaneTest, ServiceNoticesReachTheChildrenByTheirCode) {
  CRuntimeClass* saved = CTickChildClassTable::GetAt(3);
  CTickChildClassTable::Register(3, RUNTIME_CLASS(CServiceProbeWnd));
  Open("2330.TW", 4, 3);
  struct Case {
    int code;
    const char* text;
    std::vector<int> heard;
  } cases[] = {
      {15, "", {1543}}, {18, "1", {18}}, {27, "", {27}}, {28, "", {28}}, {36, "", {36}},
      {25, "", {}},  // only a repaint
      {12, "", {}},  // the pane's typed codes again
      {99, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    KORR_NOTIFY rec = {};
    rec.nCode = c.code;
    std::strncpy(rec.szText, c.text, sizeof rec.szText - 1);
    CServiceProbeWnd::Codes().clear();
    EXPECT_EQ(pane.SendMessage(WM_USER + 110, KORR_NOTIFY_CALL, reinterpret_cast<LPARAM>(&rec)), 0);
    EXPECT_EQ(CServiceProbeWnd::Codes(), c.heard);
  }
  // Code 18 with "2" builds the tabs again: a changed rotation list shows.
  CUIntArray ids;
  ids.Add(30);
  ids.Add(3);
  pane.data.SetRotatePaneIDs(ids);
  KORR_NOTIFY rec = {};
  rec.nCode = 18;
  std::strcpy(rec.szText, "2");
  pane.SendMessage(WM_USER + 110, KORR_NOTIFY_CALL, reinterpret_cast<LPARAM>(&rec));
  EXPECT_EQ(pane.GetTabKinds(), (std::vector<int>{30, 3}));
  pane.DestroyWindow();
  CTickChildClassTable::Register(3, saved);
}

TEST_F(TickPaneTest, ThePaneMenuOffersOnlyTheKindsThatHaveAWindow) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(CTickPaneWnd::kPaneMenu));
  CMenu* pPopup = menu.GetSubMenu(0);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_NE(pPopup->GetMenuState(6115, MF_BYCOMMAND), 0xFFFFFFFFu);
  pane.PreparePaneMenu(pPopup);
  int offered = 0;
  for (int kind = 1; kind <= CTickModeData::kChildKinds; kind++) {
    const BOOL shown = pPopup->GetMenuState(CTickPaneWnd::kSelectKindBase + kind, MF_BYCOMMAND) != 0xFFFFFFFFu;
    EXPECT_EQ(shown, CTickChildClassTable::GetAt(kind) != nullptr) << "kind " << kind;
    offered += shown;
  }
  EXPECT_GT(offered, 3);
  EXPECT_LT(offered, CTickModeData::kChildKinds) << "kind 46 names no window";
  // The fixed scale's item names the settings' percentage.
  CString fixed, format, expected;
  pPopup->GetMenuString(CTickPaneWnd::kYScaleBase + 4, fixed, MF_BYCOMMAND);
  ASSERT_TRUE(format.LoadString(59400));
  expected.Format(format, pane.data.GetPercent());
  EXPECT_EQ(fixed, expected);
  EXPECT_NE(fixed.Find('%'), -1);
}

TEST_F(TickPaneTest, HotKeysFollowTheKeyboardSchemeAndWhatThePaneShows) {
  CSysParam param;
  CSysParam* saved = g_pSysParam;
  g_pSysParam = &param;
  struct Case {
    int keyboard, layout, kind, mode;
    UINT key;
    BOOL handled, byDefault;
  } cases[] = {
      {0, 1, 3, 1, VK_UP, FALSE, TRUE},         // the keyboard scheme off: no hot keys
      {1, 1, 3, 1, VK_PRIOR, FALSE, TRUE},      // a list takes its own page keys
      {1, 2, 3, 2, VK_UP, FALSE, TRUE},         // two children: the arrows are theirs
      {1, 4, 3, 3, VK_PRIOR, TRUE, TRUE},       // several children: page keys step the symbol
      {1, 1, 3, 1, VK_ADD, FALSE, FALSE},       // +/- are not the pane's
      {1, 1, 3, 1, VK_SUBTRACT, FALSE, FALSE},  //
      {1, 1, 3, 1, VK_MULTIPLY, TRUE, TRUE},    //
      {1, 1, 3, 1, 'A', FALSE, TRUE},           //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " key " << c.key);
    if (pane.m_hWnd) pane.DestroyWindow();
    param.SetKeyBoardType(c.keyboard);
    Open("2330.TW", c.layout, c.kind);
    EXPECT_EQ(pane.GetKeyNavMode(), c.mode);
    BOOL byDefault = -1;
    EXPECT_EQ(pane.OnHotKey(c.key, &byDefault), c.handled);
    EXPECT_EQ(byDefault, c.byDefault);
  }
  g_pSysParam = saved;
}

TEST_F(TickPaneTest, ToolKeysFollowTheKeyboardScheme) {
  CSysParam param;
  CSysParam* saved = g_pSysParam;
  g_pSysParam = &param;
  struct Case {
    int keyboard;
    UINT message;
    WPARAM key;
    BOOL tool;
  } cases[] = {{0, WM_CHAR, ' ', TRUE},  {0, WM_CHAR, '*', FALSE},   {1, WM_CHAR, '*', TRUE},
               {1, WM_CHAR, ' ', FALSE}, {0, WM_KEYDOWN, ' ', FALSE}};
  for (const Case& c : cases) {
    param.SetKeyBoardType(c.keyboard);
    MSG msg{};
    msg.message = c.message;
    msg.wParam = c.key;
    EXPECT_EQ(pane.IsToolKeyMessage(&msg), c.tool) << c.keyboard << " " << c.key;
  }
  g_pSysParam = saved;
}

TEST_F(TickPaneTest, QuoteTableCellsFollowTheKey) {
  OpenLive("2330.TW", 4, 3);
  CStockKey* key = pane.GetStockKey();
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(CTickQuoteWnd::IsDrawable(key->GetSymbolType()));
  CString text, expected;
  EXPECT_EQ(CTickQuoteWnd::GetCellValue(key, 48, &text), key->GetFieldString(48, expected));
  EXPECT_STREQ(text, expected);
  const int time = CTickQuoteWnd::GetCellValue(key, 47, &text);
  ASSERT_NE(time, kStockNoValue);
  expected.Format("%02d:%02d:%02d", time / 3600, time / 60 % 60, time % 60);
  EXPECT_STREQ(text, expected);
  EXPECT_EQ(CTickQuoteWnd::GetCellValue(key, 206, &text), kStockNoValue);  // not served
  EXPECT_STREQ(text, "--");
  EXPECT_EQ(CTickQuoteWnd::GetCellValue(nullptr, 48, &text), kStockNoValue);
  EXPECT_STREQ(CTickQuoteWnd::GetCellLabel(48, 2), zephtest::LoadText(39004));
  EXPECT_STREQ(CTickQuoteWnd::GetCellLabel(48, 1), zephtest::LoadText(39001));
  EXPECT_STREQ(CTickQuoteWnd::GetCellLabel(999, 1), "");
  for (int type : {5, 20, 25, 28, 0}) EXPECT_FALSE(CTickQuoteWnd::IsDrawable(type)) << type;
  struct Ratio {
    int buy, sell, split;
  } ratios[] = {{30, 10, 75}, {0, 10, 0}, {10, 0, 100}, {0, 0, -1}, {1, 999999999, 0}};
  for (const Ratio& r : ratios) EXPECT_EQ(CTickQuoteWnd::RatioSplit(r.buy, r.sell, 100), r.split) << r.buy;
  // The bar under the cells: the day's sells at the bid from the left (beside
  // the bid label, colour 29), the buys at the ask on the right (28).
  auto* quote = Child<CTickQuoteWnd>(2);
  ASSERT_NE(quote, nullptr);
  CRect client;
  quote->GetClientRect(&client);
  CClientDC dc(quote);
  const CRect bar = quote->GetRatioBarRect(&dc, client);
  ASSERT_FALSE(bar.IsRectEmpty());
  ASSERT_LE(bar.bottom, client.bottom);
  ASSERT_GT(key->GetField(14), 0);
  ASSERT_GT(key->GetField(15), 0);
  EXPECT_EQ(Pixel(quote, bar.left + 1, bar.CenterPoint().y), scheme.GetColor(29));
  EXPECT_EQ(Pixel(quote, bar.right - 2, bar.CenterPoint().y), scheme.GetColor(28));
  EXPECT_GE(bar.Width(), 30);
  EXPECT_TRUE(CTickQuoteWnd::GetLayoutCells(22).empty());
}

TEST(TickQuoteLayoutTest, RowsKindsAndLabelsBySymbolType) {
  struct Case {
    int type, sub, row, kind;
    size_t upper, lower;
  } cases[] = {
      {1, 0, 1, 4, 18, 0},  {2, 0, 2, 3, 14, 12}, {15, 1, 4, 3, 12, 12}, {15, 3, 15, 1, 12, 0},
      {6, 0, 6, 4, 14, 0},  {16, 0, 16, 6, 14, 0}, {13, 0, 13, 2, 16, 0},  {5, 0, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 10 + c.sub);
    EXPECT_EQ(CTickQuoteWnd::GetLayoutRow(c.type, c.sub), c.row);
    EXPECT_EQ(CTickQuoteWnd::GetLayoutType(c.type, c.sub), c.kind);
    EXPECT_EQ(CTickQuoteWnd::GetLayoutCells(c.type, c.sub).size(), c.upper);
    EXPECT_EQ(CTickQuoteWnd::GetLowerCells(c.type, c.sub).size(), c.lower);
  }
  EXPECT_STREQ(CTickQuoteWnd::GetCellLabel(56, 2),
               zephtest::LoadText(40045) + CString("/") + zephtest::LoadText(40021));
  EXPECT_STREQ(CTickQuoteWnd::GetCellLabel(56, 3), zephtest::LoadText(40017));
  EXPECT_STREQ(CTickQuoteWnd::GetCellLabel(40, 4), zephtest::LoadText(40022));
  EXPECT_STREQ(CTickQuoteWnd::GetCellLabel(40, 9), zephtest::LoadText(40040));
  EXPECT_STREQ(CTickQuoteWnd::GetCellLabel(1000, 3), "");
}

TEST(TickQuoteLayoutTest, ColumnsFitTheWidth) {
  struct Fit {
    int available;
    std::vector<int> widths, fitted;
    BOOL ok;
  } fits[] = {
      {100, {10, 10, 10, 10}, {25, 25, 25, 25}, TRUE},
      {100, {60, 10, 10, 10}, {60, 13, 13, 13}, TRUE},
      {100, {40, 30, 10, 10}, {40, 30, 15, 15}, TRUE},
      {100, {50, 20, 18, 2}, {50, 20, 18, 12}, TRUE},  // fitted again inside what is left
      {100, {10, 60, 10}, {20, 60, 20}, TRUE},
      {50, {}, {}, FALSE},
      {50, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, FALSE},
  };
  for (Fit& f : fits) {
    SCOPED_TRACE(f.available * 100 + static_cast<int>(f.widths.size()));
    std::vector<int> w = f.widths;
    EXPECT_EQ(CTickQuoteWnd::FitColumnWidths(f.available, w.data(), static_cast<int>(w.size())), f.ok);
    EXPECT_EQ(w, f.fitted);
  }
  struct Upper {
    int width;
    std::vector<int> widths, fitted;
    int gap;
  } uppers[] = {
      {150, {40, 50, 40, 50}, {40, 50, 40, 50}, 5},  // already too wide: kept, the table is clipped
      {300, {40, 50, 40, 50}, {50, 50, 50, 50}, 33},  // four of the widest fit: the gap grows
      {250, {20, 80, 20, 40}, {51, 80, 51, 51}, 5},
  };
  for (Upper& u : uppers) {
    SCOPED_TRACE(u.width);
    int gap = 5;
    CTickQuoteWnd::FitUpperColumns(u.width, u.widths.data(), &gap);
    EXPECT_EQ(u.widths, u.fitted);
    EXPECT_EQ(gap, u.gap);
  }
  for (int cell : {17, 27, 49, 50}) {
    EXPECT_TRUE(CTickQuoteWnd::IsMarketPriceMarker(cell, 999999999)) << cell;
    EXPECT_FALSE(CTickQuoteWnd::IsMarketPriceMarker(cell, 999999998)) << cell;
  }
  EXPECT_FALSE(CTickQuoteWnd::IsMarketPriceMarker(48, 999999999));
}

TEST_F(TickPaneTest, QuoteTableColumnsHoldTheirTextsAndTheBarItsShares) {
  OpenLive("2330.TW", 4, 3, 900, 800);
  CStockKey* key = pane.GetStockKey();
  auto* quote = Child<CTickQuoteWnd>(2);
  ASSERT_TRUE(key && quote);
  quote->Invalidate(FALSE);
  quote->UpdateWindow();
  CRect client;
  quote->GetClientRect(&client);
  std::map<int, CRect> cells;
  for (const CQuoteHitArea& a : quote->GetHitAreas()) cells[a.nField] = a.rc;
  ASSERT_TRUE(cells.count(48) && cells.count(47) && cells.count(8));
  CClientDC dc(quote);
  CTickModeData* data = quote->GetModeData();
  ASSERT_NE(data, nullptr);
  // Every value column is at least as wide as its widest text; the right
  // column's values end inside the window, after the left column's.
  const int* widths = quote->GetColumnWidths();
  for (int cell : {48, 8, 47}) {
    CString text;
    quote->GetValue(key, cell, &text);
    CSize size = data->GetFont(1)->CalcTextSize(&dc, text);
    EXPECT_GE(cells[cell].right - cells[cell].left, size.cx) << cell;
  }
  EXPECT_GT(widths[1], 0);
  EXPECT_LE(cells[48].right, cells[47].left);
  EXPECT_LE(cells[47].right, client.right - 1);
  // The bar row shows the shares of the split it draws.
  const CRect bar = quote->GetRatioBarRect(&dc, client);
  ASSERT_FALSE(bar.IsRectEmpty());
  CArray<int, int> volumes;
  ASSERT_TRUE(quote->GetBuySellVolumes(key, volumes));
  CString left, right;
  const int bid = FormatPercent(nullptr, nullptr, CRect(), key, nullptr, &left, &right, volumes);
  ASSERT_GT(bid, 0);
  ASSERT_LT(bid, 10000);
  const int x = bar.left + static_cast<int>(static_cast<long long>(bar.Width()) * bid / 10000);
  EXPECT_EQ(Pixel(quote, x - 1, bar.CenterPoint().y), scheme.GetColor(29));
  EXPECT_EQ(Pixel(quote, x + 1, bar.CenterPoint().y), scheme.GetColor(28));
  EXPECT_NE(left, "0.00%");
  // A narrow window: the values still end at the middle and at the right edge, none past it.
  pane.SetWindowPos(nullptr, 0, 0, 320, 800, SWP_NOZORDER | SWP_NOMOVE);
  Pump();
  quote->GetClientRect(&client);
  quote->Invalidate(FALSE);
  quote->UpdateWindow();
  const std::vector<int>& upper = quote->GetUpperCellsOf(key);
  int seen = 0;
  for (const CQuoteHitArea& a : quote->GetHitAreas()) {
    if (std::find(upper.begin(), upper.end(), a.nField) == upper.end()) continue;
    seen++;
    EXPECT_LE(a.rc.right, client.right) << a.nField;
  }
  EXPECT_GT(seen, 0);
}

TEST_F(TickPaneTest, AStocksQuoteTableHasTheBestPricesUnderItsBar) {
  OpenLive("2330.TW", 4, 3, 900, 800);
  CStockKey* key = pane.GetStockKey();
  auto* quote = Child<CTickQuoteWnd>(2);
  ASSERT_TRUE(key && quote);
  CClientDC dc(quote);
  const int rowH = quote->GetRowHeight(&dc);
  // Nine rows of cells, the bar a pixel under them, the heading and five levels.
  EXPECT_EQ(quote->GetPreferredHeight(&dc), (9 + 1 + 6) * rowH + 5);
  quote->Invalidate(FALSE);
  quote->UpdateWindow();
  std::map<int, CRect> cells;
  for (const CQuoteHitArea& a : quote->GetHitAreas()) cells[a.nField] = a.rc;
  // The left column holds the first half of the cells: 48 and 47 share the first row.
  ASSERT_TRUE(cells.count(48) && cells.count(47));
  EXPECT_EQ(cells[48].top, cells[47].top);
  EXPECT_LT(cells[48].left, cells[47].left);
  for (int f : {106, 17, 21, 27, 31, 22, 36, 107}) EXPECT_TRUE(cells.count(f)) << f;
  EXPECT_GT(cells[17].top, cells[206].bottom) << "the grid lies under the cells";
  CString text;
  EXPECT_EQ(CTickQuoteWnd::GetCellValue(key, 115, &text), kStockNoValue);
  EXPECT_STREQ(text, zephtest::LoadText(39128)) << "a missing difference is not \"--\"";
}

TEST_F(TickPaneTest, DoubleClicksHandEveryDrawnFieldToTheTradePane) {
  std::vector<std::tuple<CString, int, int>> handed;
  GetTickChildHooks().fnTradeField = [&](CWnd*, CStockKey* k, int field, int value) {
    CString s;
    k->GetID(s);
    handed.emplace_back(s, field, value);
    return TRUE;
  };
  OpenLive("2330.TW", 4, 30);
  CStockKey* key = pane.GetStockKey();
  ASSERT_NE(key, nullptr);
  for (CWnd* w : {static_cast<CWnd*>(Child<CTickQuoteWnd>(2)), static_cast<CWnd*>(Child<CTickBestBuySellWnd>(30))}) {
    ASSERT_NE(w, nullptr);
    w->Invalidate(FALSE);
    w->UpdateWindow();
  }
  auto* book = Child<CTickBestBuySellWnd>(30);
  auto* quote = Child<CTickQuoteWnd>(2);
  ASSERT_EQ(book->GetHitAreas().size(), 22u);  // the two totals and five levels of four
  ASSERT_FALSE(quote->GetHitAreas().empty());
  for (const auto& [w, areas] : {std::pair<CWnd*, std::vector<CQuoteHitArea>>(book, book->GetHitAreas()),
                                 std::pair<CWnd*, std::vector<CQuoteHitArea>>(quote, quote->GetHitAreas())}) {
    for (const CQuoteHitArea& a : areas) {
      handed.clear();
      const CPoint c((a.rc.left + a.rc.right) / 2, (a.rc.top + a.rc.bottom) / 2);
      w->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(c.x, c.y));
      ASSERT_EQ(handed.size(), 1u) << a.nField;
      EXPECT_STREQ(std::get<0>(handed[0]), "2330.TW");
      EXPECT_EQ(std::get<1>(handed[0]), a.nField);
    }
  }
  // The best bid: field 17, served from the book's 397.
  handed.clear();
  const CQuoteHitArea& bid = book->GetHitAreas()[3];
  ASSERT_EQ(bid.nField, 17);
  book->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(bid.rc.left + 2, bid.rc.top + 2));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(std::get<2>(handed[0]), key->GetField(397));
}

TEST_F(TickPaneTest, BestBidAskDrawsItsLevelsWithBars) {
  EXPECT_EQ(CBar::BarLength(50, 100, 80), 40);
  EXPECT_EQ(CBar::BarLength(1, 100000, 80), 1);  // a volume shows
  EXPECT_EQ(CBar::BarLength(0, 100, 80), 0);
  EXPECT_EQ(CBar::BarLength(kStockNoValue, 100, 80), 0);
  EXPECT_EQ(CBar::BarLength(500, 100, 80), 80);

  OpenLive("2330.TW", 1, 30, 400, 300);
  CStockKey* key = pane.GetStockKey();
  auto* book = Child<CTickBestBuySellWnd>(30);
  ASSERT_TRUE(key && book);
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(CTickBestBuySellWnd::GetBookValue(key, FALSE, FALSE, i), key->GetField(397 + i));
    EXPECT_EQ(CTickBestBuySellWnd::GetBookValue(key, TRUE, TRUE, i), key->GetField(412 + i));
  }
  // The largest volume's bar fills its column, at the row's bottom and
  // between the volume and the price: a bid's grows from its price leftwards.
  int best = 0;  // 0-4 bids, 5-9 asks
  auto vol = [&](int i) { return key->GetField(i < 5 ? 402 + i : 412 + i - 5); };
  for (int i = 1; i < 10; i++)
    if (vol(i) > vol(best)) best = i;
  ASSERT_GT(vol(best), 0);
  book->Invalidate(FALSE);
  book->UpdateWindow();
  const bool ask = best >= 5;
  auto cell = [&](int field) {
    for (const CQuoteHitArea& a : book->GetHitAreas())
      if (a.nField == field) return CRect(a.rc);
    return CRect();
  };
  const CRect volume = cell(ask ? 32 + best - 5 : 22 + best), price = cell(ask ? 27 + best - 5 : 17 + best);
  ASSERT_FALSE(volume.IsRectEmpty() || price.IsRectEmpty());
  const int x = ask ? (price.right + volume.left) / 2 : (volume.right + price.left) / 2;
  EXPECT_EQ(Pixel(book, x, volume.bottom - 3), scheme.GetColor(306));
  EXPECT_EQ(Pixel(book, x, volume.top), scheme.GetColor(20));  // a digit high: the row's top stays clear
  // A narrow window has no room for two bars: four columns, no bar anywhere.
  pane.DestroyWindow();
  Open("2330.TW", 1, 30, 150, 300);
  Pump();
  book = Child<CTickBestBuySellWnd>(30);
  ASSERT_TRUE(book);
  CClientDC dc(book);
  const CBestPriceGridLayout l = CBestPriceGrid::Fit(book, &dc, pane.GetStockKey(), 5, 148);
  EXPECT_FALSE(l.bBars);
  EXPECT_EQ(l.anWidth[1] + l.anWidth[4], 0);
}

TEST_F(TickPaneTest, TimeAndSalesFollowsTradesUntilScrolledBack) {
  struct Side {
    int side, colour;
  } sides[] = {{'2', 28}, {'1', 29}, {'B', 28}, {'S', 29}, {' ', 27}, {kStockNoValue, 27}};
  for (const Side& s : sides) EXPECT_EQ(CTickTSWnd::SideColorNumber(s.side), s.colour) << s.side;
  EXPECT_EQ(CTickTSWnd::ClampFirstRow(100, 10, -1), 90);
  EXPECT_EQ(CTickTSWnd::ClampFirstRow(100, 10, 95), 90);
  EXPECT_EQ(CTickTSWnd::ClampFirstRow(5, 10, -1), 0);
  EXPECT_EQ(CTickTSWnd::ClampFirstRow(100, 10, 3), 3);

  Open("2330.TW", 4, 3);
  Run(1800);
  Pump();
  CStockKey* key = pane.GetStockKey();
  auto* ts = Child<CTickTSWnd>(3);
  ASSERT_TRUE(key && ts);
  const int trades = key->GetTickCurrentIndex(1);
  std::set<int> seen;
  for (int i = 0; i < trades; i++) seen.insert(key->GetTickField(1, i, 53));
  EXPECT_TRUE(seen.count('2') && seen.count('1'));  // trades at the ask and at the bid
  for (int i = 0; i < trades; i++) {
    const int side = key->GetTickField(1, i, 53), p = key->GetTickField(1, i, 48);
    const int bid = key->GetTickField(1, i, 49), ask = key->GetTickField(1, i, 50);
    if (side == '2') {
      EXPECT_EQ(ask, p);
      EXPECT_EQ(bid, key->FindLowerPrice1(p));
    } else if (side == '1') {
      EXPECT_EQ(bid, p);
      EXPECT_EQ(ask, key->FindUpperPrice1(p));
    } else {
      EXPECT_EQ(bid, kStockNoValue);
    }
  }
  seen.erase('2');
  seen.erase('1');
  seen.erase(' ');
  EXPECT_TRUE(seen.empty());
  CClientDC dc(ts);
  const int visible = ts->GetVisibleRows(&dc);
  ASSERT_GT(trades, visible + 5);
  EXPECT_TRUE(ts->IsFollowingEnd());
  ts->ScrollRows(-5);
  EXPECT_EQ(ts->GetFirstRow(), trades - visible - 5);
  Run(600);
  Pump();
  ASSERT_GT(key->GetTickCurrentIndex(1), trades);
  EXPECT_EQ(ts->GetFirstRow(), trades - visible - 5);  // stays where the user put it
  // The bar shows the rows in view of all the trades.
  ts->Invalidate(FALSE);
  ts->UpdateWindow();
  CFlatScrollbar& bar = ts->GetScrollBar();
  ASSERT_TRUE(bar.IsWindowVisible());
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  ASSERT_TRUE(bar.GetScrollInfo(&si, SIF_ALL));
  EXPECT_EQ(si.nMax, key->GetTickCurrentIndex(1) - 1);
  EXPECT_EQ(static_cast<int>(si.nPage), visible);
  EXPECT_EQ(si.nPos, trades - visible - 5);
  ts->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 10), reinterpret_cast<LPARAM>(bar.m_hWnd));
  EXPECT_EQ(ts->GetFirstRow(), 10);
  ts->SendMessage(WM_KEYDOWN, VK_END, 0);
  EXPECT_TRUE(ts->IsFollowingEnd());
  ts->ScrollRows(-(1 << 20));
  EXPECT_EQ(ts->GetFirstRow(), 0);
}

}  // namespace

namespace {

// Minute bars over the live symbol's trades: the bars cover every trade once,
// their volumes by side add up to the day's, and the rolling sums hold the
// last 16 minutes.
TEST_F(TickPaneTest, MinuteBarsSplitTheDaysVolumeBySide) {
  Open("2330.TW", 4, 3);
  Run(3000);
  Pump();
  CStockKey* key = pane.GetStockKey();
  auto* ts = Child<CTickTSWnd>(3);
  ASSERT_TRUE(key && ts);
  const int n = key->GetTickCurrentIndex(1);
  ASSERT_GT(n, 20);
  EXPECT_EQ(ts->BuildMinuteBars(0, 0), 0);
  EXPECT_EQ(ts->BuildMinuteBars(0, n + 1), 0);
  EXPECT_EQ(ts->BuildMinuteBars(0, n / 2), 1);
  EXPECT_EQ(ts->BuildMinuteBars(n / 2, n), 1);
  const auto& bars = ts->GetMinuteBars();
  ASSERT_GT(bars.GetSize(), 1);
  long long volume = 0, buy = 0, sell = 0, expectBuy = 0, expectSell = 0;
  int next = 0;
  for (INT_PTR b = 0; b < bars.GetSize(); b++) {
    EXPECT_EQ(bars[b].m_nFirstTick, next);
    next = bars[b].m_nEndTick;
    EXPECT_EQ(bars[b].m_nTime % 60 == 0 || bars[b].m_nTime == 1, true);
    volume += bars[b].m_nVolume;
    buy += bars[b].m_nBuyVol;
    sell += bars[b].m_nSellVol;
  }
  EXPECT_EQ(next, n);
  for (int i = 0; i < n; i++) {
    const int side = key->GetTickField(1, i, 53), v = key->GetTickField(1, i, 51);
    if (side == '2') expectBuy += v;
    if (side == '1') expectSell += v;
  }
  EXPECT_EQ(volume, key->GetField(52));
  EXPECT_EQ(buy, expectBuy);  // "2" is a trade at the ask: a buy
  EXPECT_EQ(sell, expectSell);
  EXPECT_EQ(key->GetField(14), expectBuy);
  EXPECT_EQ(key->GetField(15), expectSell);
  // The last bar's rolling sums: its minute and the 15 before it.
  const CTickMinuteBar& last = bars[bars.GetSize() - 1];
  long long rollBuy = 0, rollSell = 0;
  for (INT_PTR b = 0; b < bars.GetSize(); b++)
    if (bars[b].m_nTime > last.m_nTime - 16 * 60) {
      rollBuy += bars[b].m_nBuyVol;
      rollSell += bars[b].m_nSellVol;
    }
  EXPECT_EQ(last.m_nBuyVolRoll, rollBuy);
  EXPECT_EQ(last.m_nSellVolRoll, rollSell);
  CArray<int, int> four;
  ASSERT_TRUE(ts->GetBuySellVolumes(key, four));
  ASSERT_EQ(four.GetSize(), 4);
  EXPECT_EQ(four[0], expectBuy);
  EXPECT_EQ(four[2], last.m_nBuyVolRoll);
  // Again over the same trades: the covered bars are rebuilt, nothing added.
  const INT_PTR count = bars.GetSize();
  EXPECT_EQ(ts->BuildMinuteBars(0, n), 1);
  EXPECT_EQ(bars.GetSize(), count);
  EXPECT_EQ(ts->GetMinuteBars()[0].m_nVolume, bars[0].m_nVolume);
  // The book under both numbers.
  for (int i = 0; i < 20; i++) EXPECT_EQ(key->GetField(17 + i), key->GetField(397 + i)) << 17 + i;
}

}  // namespace

namespace {

// The main window a pane without a page frame sends its commands to; it keeps them.
class CommandSink : public CWnd {
 public:
  std::vector<UINT> commands;
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(LOWORD(wParam));
    return TRUE;
  }
};

// Codes typed into the pane: *79 picks the data inspector (6244), *71 the arrow
// (6231); the slash set is another keyboard's, and other numbers are no codes.
TEST(TickPaneTypedCodes, TheSymbolPageNeedsExactlyItsThreeConversions) {
  struct Case {
    const char* tmpl;
    BOOL ok;
    const char* url;
  } cases[] = {
      {"http://h/p?l=%s&k=%d&c=%ld", TRUE, "http://h/p?l=2330.TW%3BSetSymbolToDoc&k=7&c=123456"},
      {"http://h/p?%%=%s&k=%d&c=%ld", TRUE, "http://h/p?%=2330.TW%3BSetSymbolToDoc&k=7&c=123456"},
      {"http://h/p?l=%s&k=%d&c=%ld&x=%s", FALSE, ""},  // an extra text would read past the arguments
      {"http://h/p?k=%d&l=%s&c=%ld", FALSE, ""},
      {"http://h/p?l=%s&k=%d", FALSE, ""},
      {"http://h/p?l=%s&k=%d&c=%d", FALSE, ""},
      {"http://h/p", FALSE, ""},
  };
  for (const Case& c : cases) {
    CString url;
    EXPECT_EQ(CTickPaneWnd::FillSymbolPageAddress(c.tmpl, "2330.TW;SetSymbolToDoc", 7, 123456, url), c.ok) << c.tmpl;
    if (c.ok) {
      EXPECT_STREQ(url, c.url);
    }
  }
  // The link's own characters cannot start another query parameter.
  CString url;
  ASSERT_TRUE(CTickPaneWnd::FillSymbolPageAddress("x?l=%s&k=%d&c=%ld", "A&b=1 #", 0, 0, url));
  EXPECT_STREQ(url, "x?l=A%26b%3D1%20%23&k=0&c=0");
  // Module 16 is only for these type-16 sub-types.
  struct Module {
    int type, sub;
    BOOL ok;
  } modules[] = {{16, 2, TRUE}, {16, 201, TRUE}, {16, 203, TRUE}, {16, 204, TRUE},
                 {16, 202, FALSE}, {16, 1, FALSE}, {1, 2, FALSE}};
  for (const Module& m : modules) EXPECT_EQ(CTickPaneWnd::IsModule16Symbol(m.type, m.sub), m.ok) << m.type << "/" << m.sub;
}

// The typed "*999" opens the Hong Kong module for a Hong Kong share and
// tells the user otherwise.
TEST_F(TickPaneTest, TypedModuleCodeOpensTheHongKongModuleOrTellsTheUser) {
  auto savedModel = GetPageModelHooks();
  struct Case {
    const char* symbol;
    std::vector<UINT> shown;
    const char* posted;
  } cases[] = {{"2330.TW", {35082}, ""}, {"0700.HK", {}, "module://16?0700.HK"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    std::vector<UINT> shown;
    GetPageModelHooks().fnShowMessageId = [&shown](UINT nID, UINT) {
      shown.push_back(nID);
      return IDOK;
    };
    CString posted;
    int code = 0;
    GetTickChildHooks().fnPostTypedCommand = [&](CWnd*, int nCode, LPCSTR lpszText) {
      code = nCode;
      posted = lpszText;
    };
    OpenLive(c.symbol, 1, 1);
    ASSERT_TRUE(pane.GetStockKey()->IsQuoteValid());
    EXPECT_TRUE(pane.ExecuteCommandText("*999"));
    EXPECT_EQ(shown, c.shown);
    if (*c.posted) {
      EXPECT_EQ(code, 50);
      EXPECT_EQ(posted.Find(c.posted), 0) << posted;
      EXPECT_EQ(posted.Right(15), ";SetSymbolToDoc") << posted;
    } else {
      EXPECT_TRUE(posted.IsEmpty()) << posted;
    }
    pane.DestroyWindow();
  }
  CString text;
  EXPECT_TRUE(text.LoadString(35082));
  GetPageModelHooks() = savedModel;
}

TEST_F(TickPaneTest, KeysReachTheShownChildren) {
  CRuntimeClass* saved1 = CTickChildClassTable::GetAt(1);
  CRuntimeClass* saved3 = CTickChildClassTable::GetAt(3);
  CTickChildClassTable::Register(1, RUNTIME_CLASS(CKeyProbeWnd));
  CTickChildClassTable::Register(3, RUNTIME_CLASS(CKeyProbeWnd));
  CKeyProbeWnd::Keys().clear();
  Open("2330.TW", 2, 3);
  // Both shown children, the chart and the chosen one, hear a key once; the
  // pane's own keys (space steps the tab) come after them.
  struct Case {
    UINT key;
    bool stepsTab;
  } cases[] = {{'A', false}, {VK_SPACE, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    CKeyProbeWnd::Keys().clear();
    const int before = pane.data.GetSubchart();
    pane.SendMessage(WM_KEYDOWN, c.key, 0);
    EXPECT_EQ(CKeyProbeWnd::Keys(), std::vector<UINT>({c.key, c.key}));
    EXPECT_EQ(pane.data.GetSubchart() != before, c.stepsTab);
  }
  pane.DestroyWindow();
  CTickChildClassTable::Register(1, saved1);
  CTickChildClassTable::Register(3, saved3);
}

TEST_F(TickPaneTest, TypedCodesPickTheInspectorAndTheArrow) {
  CWinApp app("TickPaneTypedCodes");
  CommandSink sink;
  ASSERT_TRUE(sink.CreateEx(0, AfxRegisterWndClass(0), "sink", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  app.m_pMainWnd = &sink;
  Open("2330.TW", 1, 1);
  EXPECT_TRUE(pane.ExecuteCommandText("*79"));
  EXPECT_TRUE(pane.ExecuteCommandText("*71"));
  EXPECT_FALSE(pane.ExecuteCommandText("/79"));
  EXPECT_FALSE(pane.ExecuteCommandText("*12"));
  EXPECT_FALSE(pane.ExecuteCommandText(" *79"));
  Pump();
  EXPECT_EQ(sink.commands, std::vector<UINT>({6244, 6231}));
  CTypedCodeTable slash;
  slash.Build(4, 1);
  int n = -1;
  ASSERT_TRUE(slash.Lookup("/79", n));
  EXPECT_EQ(n, 79);
  ASSERT_TRUE(slash.Lookup("/86", n));
  EXPECT_EQ(n, 43);
  ASSERT_TRUE(slash.Lookup("/45", n));
  EXPECT_EQ(n, 5);
  ASSERT_TRUE(slash.Lookup("/76", n));
  EXPECT_EQ(n, 35);
  EXPECT_FALSE(slash.Lookup("*79", n));
  EXPECT_FALSE(slash.Lookup("/71 ", n));
  app.m_pMainWnd = nullptr;
  pane.DestroyWindow();
  sink.DestroyWindow();
}

}  // namespace

// The alert-inspection bar as the symbol-alert manager drives it: hovering a
// fired alert's mark shows the symbol's alerts newest first, numbered down
// from the total; scrolling stops at the last page; leaving the mark hides
// the bar and empties it unless a click keeps it; closing its frame hides it.
#include <gtest/gtest.h>

#include <LumoApp.h>

#include "AlertInspectBar.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontSet.h"
#include "MgrAlert.h"
#include "NullLumoApp.h"
#include "RegionLibrary.h"

namespace {

class AlertHost final : public zephtest::NullLumoApp {
 public:
  explicit AlertHost(CZephAlertMgr* p) : engine(p) {}
  void* GetInterface(int nID) override { return nID == LUMO_IF_ALERTMGR ? engine : nullptr; }
  CZephAlertMgr* engine;
};

TEST(AlertInspectBarPlace, OpensAboveOrLeftOfThePointNearTheMonitorsEdges) {
  const CRect monitor(0, 0, 1920, 1080);
  const CSize size(300, 200);
  struct Case {
    const char* name;
    CPoint pt, at;
  } cases[] = {
      {"room everywhere", CPoint(100, 100), CPoint(100, 100)},
      {"near the bottom", CPoint(100, 1000), CPoint(100, 1000 - 216)},
      {"near the right", CPoint(1800, 100), CPoint(1500, 100)},
      {"near the bottom-right corner", CPoint(1800, 1000), CPoint(1500, 784)},
      {"exactly fitting", CPoint(1620, 880), CPoint(1620, 880)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CPoint at = CAlertInspectBar::PlaceAt(c.pt, size, &monitor);
    EXPECT_EQ(at, c.at);
    EXPECT_LE(at.x + size.cx, monitor.right);
    EXPECT_LE(at.y + size.cy, monitor.bottom);
  }
  EXPECT_EQ(CAlertInspectBar::PlaceAt(CPoint(1800, 1000), size, nullptr), CPoint(1800, 1000)) << "no monitor known";
}

class AlertInspectBarTest : public ::testing::Test {
 protected:
  static constexpr const char* kSymbol = "2882.TW";

  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
    m_scheme.LoadStyle(0);
    m_savedDraw = GetDrawHelperHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &m_scheme; };
    CZephAlertMgr::SetChangeNotifier([] {});
    ASSERT_TRUE(InitLumoSymbolAlertMgr(&m_host));
    ASSERT_TRUE(m_frame.Create(nullptr, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    ASSERT_TRUE(m_bar.Create(&m_frame, CAlertInspectBar::kTemplate, CAlertInspectBar::kBarId, &m_fonts));
    ASSERT_TRUE(m_owner.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, CRect(50, 50, 350, 250), nullptr, 0));
    SymbolAlertIconItem item;
    item.strSymbolID = kSymbol;
    item.rcIcon = CRect(10, 10, 26, 26);
    ASSERT_EQ(Mgr()->RegisterAlertIcons(m_owner.m_hWnd, {item}, 0, static_cast<CWnd*>(&m_bar), nullptr), 1);
  }
  void TearDown() override {
    Mgr()->ResetAlertIconOwner(m_owner.m_hWnd, "");
    m_owner.DestroyWindow();
    if (m_frame.m_hWnd) m_frame.DestroyWindow();
    FiniLumoSymbolAlertMgr();
    CZephAlertMgr::SetChangeNotifier(nullptr);
    GetDrawHelperHooks() = m_savedDraw;
    AfxSetResourceHandle(m_oldRes);
  }
  ILumoSymbolAlertMgr* Mgr() { return GetILumoSymbolAlertMgr(); }
  // n crossings of 100, alternately up and down, at 09:00:01, 09:00:02, ...
  void Fire(int n) {
    CZephAlertTrade t;
    t.strSymbol = kSymbol;
    t.nDecimals = 0;
    for (int i = 0; i < n; i++) {
      ASSERT_TRUE(m_alerts.AddPriceAlert(kSymbol, "100"));
      t.nTime = 90000 + 2 * i;
      t.nPrice = i % 2 ? 101 : 99;
      m_alerts.OnTrade(t);
      t.nTime++;
      t.nPrice = i % 2 ? 99 : 101;
      ASSERT_EQ(m_alerts.OnTrade(t), 1);
    }
  }
  std::vector<int> Numbers() {
    std::vector<int> out;
    for (int i = 0; i < m_bar.GetList().GetCount(); i++) out.push_back(atoi(m_bar.GetList().GetRow(i)->strNumber));
    return out;
  }
  bool Shown() { return m_bar.IsWindowVisible() != FALSE; }
  void Hover(int code, CPoint pt) { Mgr()->OnAlertIconMouse(code, m_owner.m_hWnd, pt, 0); }

  HINSTANCE m_oldRes = nullptr;
  CColorScheme m_scheme;
  DrawHelperHooks m_savedDraw;
  CMgrAlert m_alerts;
  AlertHost m_host{&m_alerts};
  CFrameWnd m_frame;
  CFontSet m_fonts;
  CAlertInspectBar m_bar;
  CWnd m_owner;
};

TEST_F(AlertInspectBarTest, HoverShowsTheFiredAlertsNewestFirstAndScrollingCountsDown) {
  Hover(0, CPoint(18, 18));
  EXPECT_FALSE(Shown()) << "no alert has fired";
  Fire(30);
  EXPECT_TRUE(Mgr()->HasSymbolAlerts(kSymbol)) << "a fired alert keeps its mark";

  Hover(0, CPoint(18, 18));
  ASSERT_TRUE(Shown());
  EXPECT_NE(m_bar.GetSymbol().Find("2882"), -1);
  EXPECT_EQ(m_bar.GetAlertCount(), 30);
  const int page = m_bar.GetPageItems();
  ASSERT_GT(page, 0);
  ASSERT_LT(page, 30);
  ASSERT_EQ(m_bar.GetList().GetCount(), page);
  const auto* first = m_bar.GetList().GetRow(0);
  EXPECT_EQ(first->strNumber, "30");
  EXPECT_EQ(first->strTime, " 09:00:59") << "the newest";
  EXPECT_NE(first->strText1.Find("100"), -1) << "the condition";
  EXPECT_FALSE(first->strText2.IsEmpty()) << "the source";
  EXPECT_TRUE(m_bar.IsScrollShown());

  // Scrolling past the end keeps the last page, numbered down from the total.
  for (int i = 0; i < 5; i++) m_bar.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(m_bar.GetScrollPosition(), 30 - page);
  std::vector<int> want;
  for (int k = 0; k < page; k++) want.push_back(page - k);
  EXPECT_EQ(Numbers(), want);
  m_bar.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(Numbers().front(), page + 1);
  m_bar.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
  EXPECT_EQ(Numbers().front(), 30);
}

TEST_F(AlertInspectBarTest, LeavingTheMarkHidesAndEmptiesTheBarUnlessAClickKeptIt) {
  Fire(2);
  Hover(0, CPoint(18, 18));
  ASSERT_TRUE(Shown());
  Hover(0, CPoint(100, 100));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(m_bar.GetList().GetCount(), 0);
  EXPECT_TRUE(m_bar.GetSymbol().IsEmpty()) << "the next show starts fresh";
  EXPECT_EQ(Mgr()->GetAlertCount(&m_bar), 0) << "the manager forgot the hidden bar";

  Hover(1, CPoint(18, 18));
  ASSERT_TRUE(Shown());
  Mgr()->OnAlertIconMouseLeave(m_owner.m_hWnd);
  EXPECT_TRUE(Shown()) << "a click keeps it";
  EXPECT_EQ(m_bar.GetList().GetCount(), 2);

  // Closing the frame hides the bar; the next hover shows it again.
  m_bar.GetParent()->SendMessage(WM_CLOSE);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(m_bar.GetParent()->IsKindOf(RUNTIME_CLASS(CAlertInspectFrame))) << "the frame stays";
  Hover(0, CPoint(18, 18));
  EXPECT_TRUE(Shown());
  EXPECT_EQ(m_bar.GetList().GetCount(), 2);
}

// With its frame hidden, as in compact mode where the marks are on the
// topmost chart popup, the bar floats above the topmost windows; beside a
// shown frame it is a plain window again.
TEST_F(AlertInspectBarTest, TheBarFloatsAboveTopmostWindowsOnlyWhileItsFrameIsHidden) {
  Fire(1);
  auto topmost = [this] { return (m_bar.GetParent()->GetExStyle() & WS_EX_TOPMOST) != 0; };
  ASSERT_FALSE(m_frame.IsWindowVisible());
  Hover(0, CPoint(18, 18));
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(topmost());
  Hover(0, CPoint(100, 100));
  m_frame.ShowWindow(SW_SHOW);
  Hover(0, CPoint(18, 18));
  ASSERT_TRUE(Shown());
  EXPECT_FALSE(topmost());
}

}  // namespace

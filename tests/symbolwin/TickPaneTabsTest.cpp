// The single-symbol pane's tab strip: the kinds it offers by configuration,
// rotation list and layout; its place beside the chosen child; choosing by
// tab, key and typed code; the layout rotation of timer 1 and Ctrl+Up's
// layout 1; the substitute kind of a restricted market.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <KorrProxy.h>
#include <StockList.h>
#include <ZephSymbolListMgr.h>
#include <zephSymbolSim.h>

#include "../workspace/FakeStockMgr.h"
#include "AccOrderCancelRank.h"
#include "SingleOrderCancelRank.h"
#include "TotalOrderRank.h"
#include "TransIndustryRank.h"
#include "SysParam.h"
#include "TickChildClasses.h"
#include "TickPaneFixture.h"
#include "TickTabStrip.h"

namespace {

using ticktest::TickPaneFixture;

class TickPaneTabsTest : public TickPaneFixture {
 protected:
  // The symbol types' configured kinds ("" none).
  void Configure(const char* kinds) {
    text = kinds;
    GetTickChildHooks().fnSymbolTickModes = [this](CWnd*, int, int, CString& strKinds) {
      strKinds = text;
      return !text.IsEmpty();
    };
  }
  void Rotation(std::vector<UINT> kinds) {
    CUIntArray ids;
    for (UINT k : kinds) ids.Add(k);
    pane.data.SetRotatePaneIDs(ids);
  }
  void Reopen(const char* symbol, int layout, int subchart) {
    if (pane.m_hWnd) pane.DestroyWindow();
    Open(symbol, layout, subchart);
  }
  std::vector<CString> TabTexts() {
    std::vector<CString> out;
    for (int i = 0; i < pane.GetTabStrip()->GetItemCount(); i++) out.push_back(pane.GetTabStrip()->GetItemText(i));
    return out;
  }
  static CString KindText(int kind) {
    CString s;
    s.LoadString(static_cast<UINT>(39050 + kind));
    return s;
  }
  // The strip tells the pane that a tab was chosen, as a click does.
  void ClickTab(int tab) {
    CTickTabStripCtrl* strip = pane.GetTabStrip();
    strip->SetCurSel(tab, TRUE);
  }
  CString text;
};

TEST_F(TickPaneTabsTest, TheTabsOfferTheConfiguredOrRotationKindsBesideTheLayoutsFixedOnes) {
  // Built kinds here: 2, 3, 30, 31, 40, 42, 45 and others; kinds without a window (1, 46) are never offered.
  struct Case {
    const char* config;
    std::vector<UINT> rotation;
    int layout;
    std::vector<int> tabs;
    BOOL bDefault;
  } cases[] = {
      {"1,2,3", {}, 4, {3}, FALSE},                 // 1 and 2 stand fixed in layout 4
      {"1,2,3", {}, 1, {2, 3}, FALSE},
      {"1,2,3,30,46", {}, 2, {2, 3, 30}, FALSE},
      {"1,2,3", {30, 3}, 4, {30, 3}, FALSE},        // the rotation list comes first
      {"0,46,99,3,-2", {}, 5, {3}, FALSE},          // outside 1..45: ignored
      {"1,2", {}, 4, {3}, FALSE},                   // nothing left: the layout's default
      {"", {30}, 4, {27}, TRUE},                    // no configured kinds: the default, 27 without the right
      {"", {}, 2, {2}, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.config << " layout " << c.layout);
    Configure(c.config);
    Rotation(c.rotation);
    Reopen("2330.TW", c.layout, 3);
    EXPECT_EQ(pane.GetTabKinds(), c.tabs);
    EXPECT_EQ(pane.IsDefaultTab(), c.bDefault);
    EXPECT_EQ(pane.GetPrevTabKinds(), c.tabs);
  }
  // Without a symbol the kinds are "1,2,3", but a pane with no key offers only the layout's default.
  Configure("30");
  Rotation({});
  Reopen("", 4, 3);
  EXPECT_EQ(pane.GetTabKinds(), (std::vector<int>{3}));
  EXPECT_TRUE(pane.IsDefaultTab());
}

// The strip marks the kind the chosen place shows: the stored one when
// offered, else the list's first (the setting itself stays); a kind not in
// the list marks the first tab; one kind, no tabs.
TEST_F(TickPaneTabsTest, TheStripMarksTheShownKindAndFallsBackToTheFirst) {
  struct Case {
    const char* config;
    int layout, subchart;
    int current;
    BOOL tabs;
  } cases[] = {
      {"1,2,3,30", 2, 30, 30, TRUE}, {"1,2,3,30", 2, 31, 2, TRUE}, {"1,2", 4, 3, 3, FALSE}, {"1,2,3,30", 2, 3, 3, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.config << " layout " << c.layout << " kind " << c.subchart);
    Configure(c.config);
    Rotation({});
    Reopen("2330.TW", c.layout, c.subchart);
    CTickTabStripCtrl* strip = pane.GetTabStrip();
    EXPECT_EQ(strip->GetCurrentKind(), c.current);
    EXPECT_EQ(strip->HasTabs(), c.tabs);
    EXPECT_EQ(pane.GetSlotKind(CTickPaneWnd::GetChosenSlot(c.layout)), c.current);
    EXPECT_EQ(pane.data.GetSubchart(), c.subchart) << "the strip never rewrites the setting";
    if (c.tabs) {
      EXPECT_EQ(strip->GetCurSel(), CTickTabStripCtrl::TabOfKind(pane.GetTabKinds(), c.current));
      EXPECT_TRUE(strip->SelectKind(pane.GetTabKinds(), 45));
      EXPECT_EQ(strip->GetCurrentKind(), pane.GetTabKinds()[0]);
      EXPECT_EQ(strip->GetCurSel(), 0);
    }
  }
}

TEST_F(TickPaneTabsTest, TheStripTakesEighteenPixelsOfTheChosenChildAndOnlyWithTwoTabs) {
  Configure("1,2,3,30,31");
  pane.data.UpdateShowTab(1);
  struct Case {
    int align;
    BOOL above;
  } cases[] = {{1, TRUE}, {2, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    pane.data.SetTabAlignType(c.align);
    Reopen("2330.TW", 4, 30);
    CTickTabStripCtrl* strip = pane.GetTabStrip();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->IsWindowVisible());
    EXPECT_EQ(TabTexts(), (std::vector<CString>{KindText(3), KindText(30), KindText(31)}));
    EXPECT_EQ(strip->GetCurSel(), 1) << "the chosen kind's tab";
    CRect rcStrip;
    strip->GetWindowRect(&rcStrip);
    pane.ScreenToClient(&rcStrip);
    const CRect child = ChildRect(30);
    EXPECT_EQ(rcStrip.Height(), CTickTabStripCtrl::kHeight);
    EXPECT_EQ(rcStrip.left, child.left);
    EXPECT_EQ(rcStrip.right, child.right);
    if (c.above)
      EXPECT_EQ(rcStrip.bottom, child.top);
    else
      EXPECT_EQ(rcStrip.top, child.bottom);
    EXPECT_FALSE(rcStrip.IntersectRect(rcStrip, ChildRect(2)));
  }
  // One kind: no tabs, no strip, the child keeps its whole place.
  Configure("1,2,3");
  pane.data.UpdateShowTab(0);
  Reopen("2330.TW", 4, 3);
  const CRect whole = ChildRect(3);
  pane.data.UpdateShowTab(1);
  Reopen("2330.TW", 4, 3);
  EXPECT_EQ(pane.GetTabStrip()->GetItemCount(), 0);
  EXPECT_FALSE(pane.GetTabStrip()->IsWindowVisible());
  EXPECT_EQ(ChildRect(3), whole);
  EXPECT_FALSE(pane.RotateToNextTab()) << "the rotation changes nothing";
  // A chosen kind the tabs do not offer gives way to the first tab, not stored.
  Configure("1,2,31,30");
  Reopen("2330.TW", 4, 3);
  EXPECT_EQ(pane.GetSlotKind(2), 31);
  EXPECT_EQ(pane.data.GetSubchart(), 3);
}

TEST_F(TickPaneTabsTest, APrintedPaneHoldsTheTabStripAtItsPlace) {
  Configure("1,2,3,30,31");
  pane.data.UpdateShowTab(1);
  Reopen("2330.TW", 4, 30);
  CTickTabStripCtrl* strip = pane.GetTabStrip();
  ASSERT_TRUE(strip->IsWindowVisible());
  CRect rcStrip;
  strip->GetWindowRect(&rcStrip);
  pane.ScreenToClient(&rcStrip);
  CClientDC screen(&pane);
  CRect client;
  pane.GetClientRect(&client);
  auto canvas = [&](CDC& dc, CBitmap& bmp, int cx, int cy) {
    dc.CreateCompatibleDC(&screen);
    bmp.CreateCompatibleBitmap(&screen, cx, cy);
    dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, cx, cy, RGB(1, 2, 3));
  };
  CDC own, page;
  CBitmap ownBmp, pageBmp;
  canvas(own, ownBmp, rcStrip.Width(), rcStrip.Height());
  canvas(page, pageBmp, client.Width(), client.Height());
  strip->Print(&own);
  pane.DrawToDC(&page, TRUE);
  int same = 0, differs = 0, y = rcStrip.Height() / 2;
  for (int x = 0; x < rcStrip.Width(); x += 3)
    (own.GetPixel(x, y) == page.GetPixel(rcStrip.left + x, rcStrip.top + y) ? same : differs)++;
  EXPECT_EQ(differs, 0);
  EXPECT_GT(same, 10);
  EXPECT_NE(own.GetPixel(2, y), RGB(1, 2, 3)) << "the strip drew";
}

TEST_F(TickPaneTabsTest, TabsKeysAndTypedCodesChooseTheKind) {
  Configure("1,2,3,30,31");
  pane.data.UpdateShowTab(1);
  Reopen("2330.TW", 4, 3);
  ClickTab(2);
  EXPECT_EQ(pane.GetSlotKind(2), 31);
  EXPECT_EQ(pane.data.GetSubchart(), 31);
  EXPECT_TRUE(pane.GetChild(31)->GetChildWnd()->IsWindowVisible());
  EXPECT_FALSE(pane.GetChild(3)->GetChildWnd()->IsWindowVisible());

  CSysParam param;
  CSysParam* saved = g_pSysParam;
  g_pSysParam = &param;
  // KeyBoardType off: space the next tab, backspace the previous, wrapping; 106 is not theirs.
  struct Case {
    int keyboard;
    UINT key;
    int kind;
  } cases[] = {
      {0, VK_SPACE, 3}, {0, VK_SPACE, 30}, {0, VK_BACK, 3}, {0, VK_BACK, 31}, {0, VK_MULTIPLY, 31},
      {1, VK_MULTIPLY, 3}, {1, VK_SPACE, 3}, {1, VK_BACK, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "keyboard " << c.keyboard << " key " << c.key);
    param.SetKeyBoardType(c.keyboard);
    pane.StepTab(c.key);
    EXPECT_EQ(pane.GetSlotKind(2), c.kind);
    EXPECT_EQ(pane.GetTabStrip()->GetCurSel(), CTickTabStripCtrl::TabOfKind(pane.GetTabKinds(), c.kind));
  }
  // The space key reaches the pane's own keys.
  param.SetKeyBoardType(0);
  pane.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(pane.GetSlotKind(2), 30);
  g_pSysParam = saved;

  // The rotation button of the strip turns the setting.
  const int rotate = pane.data.GetRotate();
  pane.SendMessage(WM_COMMAND, MAKEWPARAM(CTickTabStripCtrl::kID, CZephTabCtrl::TCN_ZEPH_ROTATE),
                   reinterpret_cast<LPARAM>(pane.GetTabStrip()->m_hWnd));
  EXPECT_EQ(pane.data.GetRotate(), rotate ? 0 : 1);
  EXPECT_EQ(pane.IsRotating(), rotate ? FALSE : TRUE);
}

TEST_F(TickPaneTabsTest, TimerOneRotatesTheTabsOnlyInTheActivePageWithNoMenuOpen) {
  Configure("1,2,3,30,31");
  pane.data.SetRotate(1);
  pane.data.SetCycleTime(60);  // the timer is ticked by hand below
  BOOL active = FALSE;
  GetTickChildHooks().fnIsInActivePage = [&active](CWnd*) { return active; };
  Reopen("2330.TW", 4, 30);
  ASSERT_TRUE(pane.IsRotating());
  auto tick = [this] {
    pane.SendMessage(WM_TIMER, CTickPaneWnd::kRotateTimer, 0);
    return pane.GetSlotKind(2);
  };
  EXPECT_EQ(tick(), 30) << "not in the active page";
  active = TRUE;
  EXPECT_EQ(tick(), 31);
  EXPECT_EQ(tick(), 3) << "wraps";
  EXPECT_EQ(pane.data.GetSubchart(), 3);
  pane.SetMenuOpen(TRUE);
  EXPECT_EQ(tick(), 3) << "a menu is open";
  pane.SetMenuOpen(FALSE);
  pane.data.SetRotate(0);
  pane.StartRotateTimer();
  EXPECT_EQ(tick(), 3) << "rotation off";
}

TEST_F(TickPaneTabsTest, CtrlUpShowsLayoutOneAndBack) {
  Configure("1,2,3,30");
  Reopen("2330.TW", 4, 30);
  ASSERT_TRUE(pane.ToggleRotateLayout());
  EXPECT_EQ(pane.data.GetCurrentLayout(), 1);
  EXPECT_EQ(pane.data.GetLayout(), 4) << "the setting stays";
  EXPECT_EQ(pane.GetTabKinds(), (std::vector<int>{3, 30})) << "the tabs of the Layout setting";
  EXPECT_EQ(pane.GetSlotKind(0), 30);
  EXPECT_EQ(pane.GetSlotKind(1), 0);
  ASSERT_TRUE(pane.ToggleRotateLayout());
  EXPECT_EQ(pane.data.GetCurrentLayout(), 4);
  EXPECT_EQ(pane.GetSlotKind(2), 30);
  // Already layout 1: nothing to rotate.
  Reopen("2330.TW", 1, 3);
  EXPECT_FALSE(pane.ToggleRotateLayout());
  EXPECT_EQ(pane.data.GetRotateLayout(), 0);
}

// A symbol of an exchange outside the user's rights gets no configured tabs,
// only the layout's default; no answer from the stock manager holds nothing back.
TEST_F(TickPaneTabsTest, AnExchangeOutsideTheUsersRightsOffersOnlyTheDefault) {
  Configure("1,2,3,30");
  pagetest::CFakeStockMgr stock;
  GetModeDataHooks().fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  struct Case {
    int answer;  // -1 no answer, else the authorised flag
    std::vector<int> tabs;
    BOOL bDefault;
  } cases[] = {{1, {3, 30}, FALSE}, {0, {27}, TRUE}, {-1, {3, 30}, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    CString asked;
    stock.authorize = [&c, &asked](LPCSTR id, int& n) {
      asked = id;
      n = c.answer > 0 ? 1 : 0;
      return c.answer >= 0 ? TRUE : FALSE;
    };
    Reopen("2330.TW", 4, 30);
    EXPECT_EQ(asked, CString("2330.TW"));
    EXPECT_EQ(pane.GetTabKinds(), c.tabs);
    EXPECT_EQ(pane.IsDefaultTab(), c.bDefault);
  }
  pane.DestroyWindow();
  GetModeDataHooks().fnStockMgr = nullptr;
}

// A list change (1134 code 4) the watch list cannot read again in place
// opens it anew; another list id than before is kept in the settings.
TEST_F(TickPaneTabsTest, AChangedListThatCannotReloadIsOpenedAnewAndKept) {
  pagetest::CFakeStockMgr stock;
  int made = 0;
  stock.makeList = [&made](CListID* pID) {
    auto* p = new CStockList;
    p->Add("2330.TW");
    p->Add("2317.TW");
    p->SetListID(++made == 1 ? *pID : CListID(1, "OTHER"));
    return p;
  };
  GetModeDataHooks().fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  pane.data.SetSymbolList(CListID(1, "MINE"));
  Reopen("2330.TW", 1, 3);
  ASSERT_NE(pane.GetSymbolListObject(), nullptr);
  const int before = made;
  KORR_NOTIFY rec = {};
  rec.nCode = 4;
  pane.SendMessage(WM_USER + 110, KORR_NOTIFY_CALL, reinterpret_cast<LPARAM>(&rec));
  EXPECT_EQ(made, before + 1) << "a list without a manager is never up to date";
  EXPECT_EQ(pane.data.GetListID().GetID(), CString("OTHER"));
  // A list still up to date stays the same object.
  struct Current : CStockList {
    int IsUpToDate() override { return 1; }
  };
  stock.makeList = [&made](CListID* pID) {
    ++made;
    auto* p = new Current;
    p->Add("2454.TW");
    p->SetListID(*pID);
    return p;
  };
  pane.SendMessage(WM_USER + 110, KORR_NOTIFY_CALL, reinterpret_cast<LPARAM>(&rec));
  CStockList* list = pane.GetSymbolListObject();
  ASSERT_NE(list, nullptr);
  pane.SendMessage(WM_USER + 110, KORR_NOTIFY_CALL, reinterpret_cast<LPARAM>(&rec));
  EXPECT_EQ(pane.GetSymbolListObject(), list);
  EXPECT_EQ(made, before + 2);
  pane.DestroyWindow();
  GetModeDataHooks().fnStockMgr = nullptr;
  ZephSymbolSetUniverse(nullptr);
}

}  // namespace

namespace {

class TickPaneRestrictedTest : public TickPaneTabsTest {};

TEST_F(TickPaneRestrictedTest, ExchangeSevenWithoutTheRealTimeRightShowsTheSubstitute) {
  BOOL realtime = FALSE;
  GetTickChildHooks().fnIsRealtime = [&realtime](int nExch) { return nExch == 7 && realtime; };
  struct Case {
    const char* config;
    int layout, subchart;
    BOOL realtime;
    int chosen;  // the kind in the chosen place
    std::vector<int> tabs;
  } cases[] = {
      {"1,2,3,30,31", 1, 3, FALSE, 2, {2, 31}},  // the first tab in place of a restricted kind
      {"1,2,3,30,31", 1, 31, FALSE, 31, {2, 31}},
      {"1,2,3,30,31", 2, 3, FALSE, 2, {2, 31}},
      {"1,2,3,30,31", 4, 30, FALSE, 31, {31}},
      {"1,3,30", 1, 3, FALSE, 27, {1}},          // only restricted kinds: the default gives way to 27
      {"1,2,3,30", 4, 30, FALSE, 27, {27}},
      {"1,2,3,30,31", 4, 30, TRUE, 30, {3, 30, 31}},
      {"1,2,3,30,31", 1, 3, TRUE, 3, {2, 3, 30, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.config << " layout " << c.layout << " kind " << c.subchart << " rt "
                                    << c.realtime);
    Configure(c.config);
    realtime = c.realtime;
    Reopen("0700.HK", c.layout, c.subchart);
    ASSERT_EQ(pane.GetStockKey()->GetSymbolType(), 16);
    ASSERT_EQ(pane.GetStockKey()->GetExchID(), 7);
    EXPECT_EQ(pane.GetSlotKind(CTickPaneWnd::GetChosenSlot(c.layout)), c.chosen);
    EXPECT_EQ(pane.GetTabKinds(), c.tabs);
    for (int k : pane.GetTabKinds()) EXPECT_TRUE(c.realtime || !CTickPaneWnd::IsRestrictedKind(k)) << k;
  }
  // Another market keeps its kinds without the right.
  realtime = FALSE;
  Reopen("2330.TW", 4, 30);
  EXPECT_EQ(pane.GetSlotKind(2), 30);
}

class CCmdState : public CCmdUI {
 public:
  explicit CCmdState(UINT nID) { m_nID = nID; }
  void Enable(BOOL bOn) override { enabled = bOn; }
  void SetCheck(int nCheck) override { checked = nCheck; }
  BOOL enabled = TRUE;
  int checked = -1;
};

// The kind menu checks what the chosen place shows (the first tab in place of
// a restricted choice), not the stored choice; in layout 1 only while the
// strip is marked filled. The layout's fixed kinds are checked and disabled.
TEST_F(TickPaneRestrictedTest, TheKindMenuChecksTheKindTheChosenPlaceShows) {
  GetTickChildHooks().fnIsRealtime = [](int) { return FALSE; };
  Configure("1,2,3,30,31");
  struct Case {
    int layout, kind, filled, checked;
    BOOL enabled;
  } cases[] = {{1, 2, 1, 1, TRUE}, {1, 3, 1, 0, TRUE}, {1, 31, 1, 0, TRUE}, {1, 2, 0, 0, TRUE},
               {2, 2, 1, 1, TRUE}, {2, 3, 1, 0, TRUE}, {2, 1, 1, 1, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " kind " << c.kind << " filled " << c.filled);
    Reopen("0700.HK", c.layout, 3);
    ASSERT_EQ(pane.GetSlotKind(CTickPaneWnd::GetChosenSlot(c.layout)), 2);
    ASSERT_EQ(pane.data.GetSubchart(), 3);
    pane.ResetTabState(c.filled);
    CCmdState state(static_cast<UINT>(CTickPaneWnd::kSelectKindBase + c.kind));
    pane.OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
    EXPECT_EQ(state.checked, c.checked);
    EXPECT_EQ(state.enabled, c.enabled);
  }
}

// The four rankings, granted both mainland markets (the simulated login
// grants them only to a logged-in user).
#define GRANTED_RANK(Name, Base)                                                  \
  class Name : public Base {                                                      \
    DECLARE_DYNCREATE(Name)                                                       \
                                                                                  \
   protected:                                                                     \
    BOOL IsGranted(int nExchange) override { return nExchange == 8 || nExchange == 9; } \
  };                                                                              \
  IMPLEMENT_DYNCREATE(Name, Base)
GRANTED_RANK(GrantedTotalOrderRank, CTotalOrderRank)
GRANTED_RANK(GrantedTransIndustryRank, CTransIndustryRank)
GRANTED_RANK(GrantedSingleOrderCancelRank, CSingleOrderCancelRank)
GRANTED_RANK(GrantedAccOrderCancelRank, CAccOrderCancelRank)
#undef GRANTED_RANK

// A mainland stock's pane offers its market's four rankings (kinds 47-50)
// while the user holds that market; the pane menu's item picks one.
TEST_F(TickPaneTabsTest, AMainlandStockOffersItsMarketsRankings) {
  const struct {
    int kind;
    const char* cls;
    CRuntimeClass* granted;
  } ranks[] = {{47, "CTotalOrderRank", RUNTIME_CLASS(GrantedTotalOrderRank)},
               {48, "CTransIndustryRank", RUNTIME_CLASS(GrantedTransIndustryRank)},
               {49, "CSingleOrderCancelRank", RUNTIME_CLASS(GrantedSingleOrderCancelRank)},
               {50, "CAccOrderCancelRank", RUNTIME_CLASS(GrantedAccOrderCancelRank)}};
  for (const auto& r : ranks) {
    ASSERT_NE(CTickPaneWnd::GetChildClass(r.kind), nullptr) << r.kind;
    EXPECT_STREQ(CTickPaneWnd::GetChildClass(r.kind)->m_lpszClassName, r.cls);
  }
  Configure("8,7,4,5,6,21,47,48,49,50");  // type 16's kinds as installed
  Rotation({});
  auto offered = [this](int kind) {
    const std::vector<int>& tabs = pane.GetTabKinds();
    return std::find(tabs.begin(), tabs.end(), kind) != tabs.end();
  };
  Reopen("600519.SH", 2, 4);
  for (const auto& r : ranks) EXPECT_FALSE(offered(r.kind)) << r.kind << " needs the market's grant";
  struct Restore {
    ~Restore() { RegisterTickChildClasses(); }
  } restore;
  for (const auto& r : ranks) CTickChildClassTable::Register(r.kind, r.granted);
  for (const char* id : {"600519.SH", "000333.SZ"}) {
    Reopen(id, 2, 4);
    const std::vector<CString> texts = TabTexts();
    for (const auto& r : ranks) {
      EXPECT_TRUE(offered(r.kind)) << id << " " << r.kind;
      EXPECT_FALSE(KindText(r.kind).IsEmpty()) << r.kind;
      EXPECT_NE(std::find(texts.begin(), texts.end(), KindText(r.kind)), texts.end()) << r.kind;
    }
  }
  // The menu's item of the industries' ranking shows it in the chosen place.
  pane.SendMessage(WM_COMMAND, CTickPaneWnd::kSelectKindBase + 48);
  Pump();
  ITickChild* shown = pane.GetChild(48);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->GetChildWnd()->IsKindOf(RUNTIME_CLASS(CTransIndustryRank)));
  EXPECT_TRUE(shown->GetChildWnd()->IsWindowVisible());
  EXPECT_EQ(pane.GetSlotKind(CTickPaneWnd::GetChosenSlot(2)), 48);
  Reopen("0700.HK", 2, 4);
  for (const auto& r : ranks) EXPECT_FALSE(offered(r.kind)) << "a Hong Kong share has no mainland ranking " << r.kind;
}

}  // namespace

// The compact container inside an owner that is not a tick pane (a compact
// strip's stand-in with its own settings and key): tab choice by layout, the
// split layout's bands, a container made too short, and the compact quote
// table's double-click orders (refused without quotes and a trading
// service), the compact time and sales' wheel.
#include <Order.h>

#include <algorithm>
#include <memory>

#include "LoginState.h"
#include "MgrBase.h"
#include "TickPaneFixture.h"
#include "ZeelTabContainerWnd.h"
#include "ZeelTickQuoteWnd.h"
#include "ZeelTickTSWnd.h"

namespace {

using ticktest::StripOwner;
using ticktest::TickPaneFixture;

// A quote service logged in.
class UpQuotes : public CMgrBase {
 public:
  // The double-click test hands this to SetServiceManagers so that the quote check is met and only
  // the missing trading service can hold an order back.
  int GetConnState() override { return 2; }
};

// The strip's parent, which receives its tables' orders.
class OrderReceiver : public CWnd {
 public:
  std::vector<COrder> orders;
  // Filled for each order message, even one with a null lParam, so it can grow longer than orders.
  std::vector<WPARAM> codes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CZeelTickQuoteWnd::kMsgOrder) {
      codes.push_back(wParam);
      // The order is copied because the pointer in lParam belongs to the sender and need not
      // outlive the message.
      if (lParam) orders.push_back(*reinterpret_cast<const COrder*>(lParam));
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The windows nest: receiver holds owner, owner holds the container, and the container holds up to
// four children. Each must exist before the next is made.
class ZeelTabContainerTest : public TickPaneFixture {
 protected:
  // Makes the two outer windows, with the settings filled in before the owner's window exists. The
  // same two objects serve each call, so a second call in one test needs both windows destroyed
  // first.
  void MakeOwner(int nLayout) {
    ASSERT_TRUE(receiver.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 500, NULL, NULL));
    owner.data.SetLayout(nLayout);
    owner.data.UpdateShowTab(1);
    owner.data.SetFontSize(14);
    owner.data.SetTextFontFace("Arial");
    owner.data.SetDigitFontFace("Arial");
    ASSERT_TRUE(owner.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 500), &receiver, 1));
  }
  // Gives classes to slots 0 and 1 only; slots 2 and 3 stay empty with title -1. Classes, titles
  // and the tab flag are set before Create because the tests find the children already made when
  // it returns. The result is null on failure; otherwise the fixture owns the container and the
  // pointer is good until container is reset.
  CZeelTabContainerWnd* MakeContainer(CRuntimeClass* c0, CRuntimeClass* c1, int cy = 400, BOOL bTabs = TRUE) {
    auto* box = new CZeelTabContainerWnd;
    CRuntimeClass* classes[4] = {c0, c1, nullptr, nullptr};
    const int ids[4] = {39051, 39051, -1, -1};
    box->SetChildClasses(classes);
    box->SetTabTitleIds(ids);
    box->SetShowTabs(bTabs);
    if (!box->Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 380, cy), &owner, 1001)) {
      delete box;
      return nullptr;
    }
    container.reset(box);
    return box;
  }
  void TearDown() override {
    // Innermost first: the container goes while its parent window still exists, then the owner,
    // then the receiver. The handle checks allow for tests that made no windows or destroyed them
    // already.
    container.reset();
    if (owner.m_hWnd) owner.DestroyWindow();
    if (receiver.m_hWnd) receiver.DestroyWindow();
    TickPaneFixture::TearDown();
  }
  // Turns a window's screen rectangle into the client coordinates of parent, so positions can be
  // compared with the container's own margins.
  static CRect RectIn(CWnd* w, CWnd* parent) {
    CRect rc;
    w->GetWindowRect(&rc);
    parent->ScreenToClient(&rc);
    return rc;
  }
  OrderReceiver receiver;
  StripOwner owner;
  std::unique_ptr<CZeelTabContainerWnd> container;
};

TEST_F(ZeelTabContainerTest, SelectTabHidesByLayoutAndRefusesIndicesOutside) {
  struct Case {
    int layout, index;
    BOOL ok;
    BOOL hidden[4];
  };
  // In layout 1 index i shows child i alone. In layout 2 child 0 stays and index i adds child i +
  // 1: index 0 shows children 0 and 1, index 2 shows 0 and 3. The two refused cases keep the
  // starting picture, child 1 alone.
  const Case cases[] = {
      {1, 0, TRUE, {FALSE, TRUE, TRUE, TRUE}}, {1, 3, TRUE, {TRUE, TRUE, TRUE, FALSE}},
      {2, 0, TRUE, {FALSE, FALSE, TRUE, TRUE}}, {2, 2, TRUE, {FALSE, TRUE, TRUE, FALSE}},
      {2, 4, FALSE, {TRUE, FALSE, TRUE, TRUE}}, {1, -1, FALSE, {TRUE, FALSE, TRUE, TRUE}},
  };
  MakeOwner(1);
  ASSERT_NE(MakeContainer(nullptr, nullptr), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " index " << c.index);
    // Layout 1 is put back first because the case before may have left layout 2, where
    // SelectTab(1) would show children 0 and 2 instead.
    owner.data.SetLayout(1);
    container->SelectTab(1);  // the start: child 1 alone
    owner.data.SetLayout(c.layout);
    EXPECT_EQ(container->SelectTab(c.index), c.ok);
    for (int i = 0; i < 4; i++) EXPECT_EQ(container->IsChildHidden(i), c.hidden[i]) << i;
    EXPECT_EQ(container->GetCurTab(), c.ok ? c.index : 1);
  }
}

TEST_F(ZeelTabContainerTest, WithoutSettingsNothingIsSelected) {
  CZeelTabContainerWnd box;  // no window, no owner: no settings
  EXPECT_FALSE(box.SelectTab(0));
  // A refused choice leaves the current tab at 1, the value a new container starts with.
  EXPECT_EQ(box.GetCurTab(), 1);
}

TEST_F(ZeelTabContainerTest, SplitLayoutPutsTheQuoteTableUnderTheChartByItsHeight) {
  MakeOwner(2);
  owner.key = NewKey("2330.TW");
  auto* box = MakeContainer(RUNTIME_CLASS(CTickPlaceholderWnd), RUNTIME_CLASS(CMiniLumoQuoteWnd), 400, FALSE);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->SelectTab(0));
  // Choosing a tab does not resize the window, so WM_SIZE is sent by hand to run the layout for
  // the children now shown.
  box->SendMessage(WM_SIZE, 0, MAKELPARAM(380, 400));
  CTickChildWnd* upper = box->GetChild(0);
  auto* lower = dynamic_cast<CMiniLumoQuoteWnd*>(box->GetChild(1));
  ASSERT_TRUE(upper && lower && upper->m_hWnd && lower->m_hWnd);
  CClientDC dc(lower);
  // Whatever its name says, the result serves as the table's height here. With h = 120 the table
  // would span 279 to 399 and the chart 1 to 269.
  const int h = lower->GetPreferredWidth(&dc);
  EXPECT_GT(h, 5);
  const CRect rcUpper = RectIn(upper, box), rcLower = RectIn(lower, box);
  // Inside the 1-pixel margin: the table at the bottom, the chart above less a 10-pixel gap.
  EXPECT_EQ(rcLower.bottom, 399);
  EXPECT_EQ(rcLower.Height(), h);
  EXPECT_EQ(rcUpper.top, 1);
  EXPECT_EQ(rcUpper.bottom, rcLower.top - 10);
  // With the table's tab hidden the chart fills the area.
  box->SelectTab(1);
  // In this layout index 1 pairs child 0 with child 2, which has no class, so the chart is the one
  // child left to lay out.
  box->SendMessage(WM_SIZE, 0, MAKELPARAM(380, 400));
  EXPECT_EQ(RectIn(upper, box), CRect(1, 1, 379, 399));
}

TEST_F(ZeelTabContainerTest, AVisibleContainerTooShortForItsTabsLosesItsChildren) {
  MakeOwner(1);
  auto* box = MakeContainer(RUNTIME_CLASS(CTickPlaceholderWnd), RUNTIME_CLASS(CTickPlaceholderWnd));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->GetChild(0) && box->GetChild(1));
  // Hidden, it only hides them.
  box->ShowWindow(SW_HIDE);
  box->MoveWindow(0, 0, 380, 12);
  ASSERT_TRUE(box->GetChild(1) && box->GetChild(1)->m_hWnd);
  EXPECT_FALSE(box->GetChild(1)->IsWindowVisible());
  box->ShowWindow(SW_SHOW);
  // 13 rather than 12 again, because a move that keeps the size sends no WM_SIZE and the container
  // would not notice that it is too short.
  box->MoveWindow(0, 0, 380, 13);
  for (int i = 0; i < 4; i++) EXPECT_EQ(box->GetChild(i), nullptr) << i;
  // They are not made again.
  box->MoveWindow(0, 0, 380, 400);
  EXPECT_EQ(box->GetChild(0), nullptr);
}

// The strip's tags are the family of the tabs' side and the scheme's style,
// also after the user picks another scheme.
TEST_F(ZeelTabContainerTest, TheTabStripTakesItsSidesTagsAndTheSchemesStyle) {
  for (int align : {1, 2}) {
    SCOPED_TRACE(align);
    scheme.SetStyle(1);
    MakeOwner(1);
    owner.data.SetTabAlignType(align);
    auto* box = MakeContainer(RUNTIME_CLASS(CTickPlaceholderWnd), RUNTIME_CLASS(CTickPlaceholderWnd));
    ASSERT_NE(box, nullptr);
    box->SendMessage(WM_SIZE, 0, MAKELPARAM(380, 400));
    CTabStripCtrl& strip = box->GetTabStrip();
    ASSERT_TRUE(strip.m_hWnd);
    EXPECT_EQ(strip.GetColorSchemeNo(), align);
    EXPECT_EQ(strip.GetStyleNo(), 1);
    scheme.SetStyle(2);
    // The strip takes up the new style through this call; its side, set from the tab alignment,
    // must stay as it was.
    box->OnColorChange();
    EXPECT_EQ(strip.GetStyleNo(), 2);
    EXPECT_EQ(strip.GetColorSchemeNo(), align);
    // All three windows go before the next round, since MakeOwner creates windows again on the
    // same owner and receiver objects.
    container.reset();
    owner.DestroyWindow();
    receiver.DestroyWindow();
  }
  scheme.SetStyle(0);
}

TEST_F(ZeelTabContainerTest, NoChildClassesMakeNoChildren) {
  MakeOwner(1);
  auto* box = MakeContainer(nullptr, nullptr);
  ASSERT_NE(box, nullptr);
  for (int i = 0; i < 4; i++) EXPECT_EQ(box->GetChild(i), nullptr);
  // The container gets its key through its owner, and this test gives the owner none.
  EXPECT_EQ(box->GetStockKey(), nullptr);
  EXPECT_EQ(box->GetModeData(), &owner.data);
  EXPECT_TRUE(box->GetOwnerPaneRecord()) << "outside a pane the compact windows draw";
}

// ---- the compact quote table's double click

TEST_F(ZeelTabContainerTest, PriceCellsMakeOrdersWithTheirSideAndUnit) {
  struct Case {
    int field;
    BOOL tradable;
    char side;
  };
  // Being tradable and having a side are separate: field 44 can be ordered from yet gives 'N',
  // while 52 and 12 give 'N' and cannot be ordered from at all.
  const Case cases[] = {{6, TRUE, 'B'}, {30, TRUE, 'S'}, {48, TRUE, 'B'}, {50, TRUE, 'S'},
                        {44, TRUE, 'N'}, {227, TRUE, 'S'}, {52, FALSE, 'N'}, {12, FALSE, 'N'}};
  for (const Case& c : cases) {
    EXPECT_EQ(CZeelTickQuoteWnd::IsTradableField(c.field), c.tradable) << c.field;
    EXPECT_EQ(CZeelTickQuoteWnd::GetFieldSide(c.field), c.side) << c.field;
  }
  auto key = NewKey("2330.TW");
  COrder whole, odd, none;
  ASSERT_TRUE(CZeelTickQuoteWnd::FillOrderFor(key.get(), 6, &whole));
  CString ref;
  key->GetFieldString(6, ref);
  EXPECT_EQ(whole.m_cBS, 'B');
  // The expected price is read from the field's text, so the order must carry the price as the
  // cell displays it.
  EXPECT_DOUBLE_EQ(whole.m_dPrice, std::atof(ref));
  EXPECT_EQ(whole.m_nVol, 1000);
  ASSERT_TRUE(CZeelTickQuoteWnd::FillOrderFor(key.get(), 227, &odd));
  EXPECT_EQ(odd.m_nVol, 1) << "an odd-lot cell orders shares";
  EXPECT_EQ(odd.m_nTradeType, 1);
  EXPECT_FALSE(CZeelTickQuoteWnd::FillOrderFor(key.get(), 52, &none));
}

TEST_F(ZeelTabContainerTest, ACellWithoutPriceFallsBackToTheTradeThenTheReference) {
  // Before the open nothing traded: the ask of an empty book shows "--".
  auto key = NewKey("2330.TW");
  CString ask, last, ref;
  key->GetFieldString(30, ask);
  key->GetFieldString(48, last);
  key->GetFieldString(6, ref);
  COrder order;
  ASSERT_TRUE(CZeelTickQuoteWnd::FillOrderFor(key.get(), 30, &order));
  // Repeats the fallback on the same key, so the test holds whether or not the book is empty. With
  // ask and last both "--" and a reference of "500.00", the order's price is 500.
  const CString expect = ask != "--" ? ask : last != "--" ? last : ref;
  EXPECT_DOUBLE_EQ(order.m_dPrice, std::atof(expect));
}

TEST_F(ZeelTabContainerTest, ADoubleClickInAStripSendsNothingWithoutQuotesOrATradingService) {
  MakeOwner(2);
  owner.key = NewKey("2330.TW");
  auto* box = MakeContainer(nullptr, RUNTIME_CLASS(CMiniLumoQuoteWnd), 400, FALSE);
  ASSERT_NE(box, nullptr);
  auto* table = dynamic_cast<CZeelTickQuoteWnd*>(box->GetChild(1));
  ASSERT_TRUE(table && table->m_hWnd);
  // A known size and a forced paint come first because the hit areas searched below are filled in
  // by drawing.
  table->MoveWindow(0, 0, 380, 300);
  table->Invalidate(FALSE);
  table->UpdateWindow();
  // Stays at -1, -1 if no area carries field 6, which the assertion after the loop catches before
  // any click is sent.
  CPoint at(-1, -1);
  for (const CQuoteHitArea& a : table->GetHitAreas())
    if (a.nField == 6) at = CRect(a.rc).CenterPoint();
  ASSERT_NE(at, CPoint(-1, -1)) << "the table draws the reference cell";
  // The chart strip's table reads its key afresh on 1541 and is drawn again at once.
  EXPECT_EQ(table->SendMessage(WM_USER + 517, 0, 0), 1);
  EXPECT_FALSE(table->GetHitAreas().empty()) << "repainted at once";
  // Without a quote service, or with one but no active trading service, nothing is sent.
  table->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  EXPECT_TRUE(receiver.orders.empty());
  UpQuotes up;
  SetServiceManagers(nullptr, &up);
  table->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  EXPECT_TRUE(receiver.orders.empty()) << "no service trades it";
  EXPECT_FALSE(table->IsTradableCellUnderCursor(at)) << "no order cursor either";
  // up is a local object, so it must be unregistered before the test returns or the global pointer
  // would outlive it.
  SetServiceManagers(nullptr, nullptr);
}

TEST_F(ZeelTabContainerTest, TheValueColumnsShareTheSpareWidth) {
  struct Case {
    int available;
    int widths[4], expect[4];
  } cases[] = {
      {100, {10, 20, 10, 20}, {10, 40, 10, 40}},  // 40 spare, 20 to each value
      {61, {10, 20, 10, 20}, {10, 20, 10, 20}},   // 1 spare: less than one pixel each
      {50, {10, 20, 10, 20}, {10, 20, 10, 20}},   // none spare: all stay
  };
  for (const Case& c : cases) {
    // The widths are changed in place, so the call works on a copy of the case's values.
    int w[4] = {c.widths[0], c.widths[1], c.widths[2], c.widths[3]};
    // TRUE comes back even when nothing is handed out: with 50 available for widths adding up to
    // 60, no column shrinks.
    EXPECT_TRUE(CMiniLumoQuoteWnd::SpreadValueWidths(c.available, w, 4));
    for (int i = 0; i < 4; i++) EXPECT_EQ(w[i], c.expect[i]) << c.available << " entry " << i;
  }
}

TEST_F(ZeelTabContainerTest, TheChartStripsTableIsTheTypesCellsAcrossTheWholeWidth) {
  MakeOwner(2);
  owner.key = NewKey("2330.TW");
  auto* box = MakeContainer(RUNTIME_CLASS(CZeelTickQuoteWnd), RUNTIME_CLASS(CMiniLumoQuoteWnd), 400, FALSE);
  ASSERT_NE(box, nullptr);
  const std::vector<int>& cells = CTickQuoteWnd::GetLayoutCells(owner.key->GetSymbolType(), owner.key->GetSubType());
  ASSERT_FALSE(cells.empty());
  // Paints one child at a fixed size and returns what it drew. It uses EXPECT and an empty result
  // because ASSERT cannot return from a lambda that yields a value.
  auto fields = [&](int child) {
    auto* table = dynamic_cast<CZeelTickQuoteWnd*>(box->GetChild(child));
    EXPECT_TRUE(table && table->m_hWnd);
    if (!table || !table->m_hWnd) return std::vector<CQuoteHitArea>();
    // One of the two children is hidden by the current tab, and a hidden window would not paint,
    // leaving no areas to compare.
    table->ShowWindow(SW_SHOW);
    table->MoveWindow(0, 0, 380, 300);
    table->Invalidate(FALSE);
    table->UpdateWindow();
    return table->GetHitAreas();
  };
  // The compact table of a tick pane shows the stock's best prices under its cells; the strip's only the cells.
  EXPECT_GT(fields(0).size(), cells.size());
  const std::vector<CQuoteHitArea> strip = fields(1);
  ASSERT_FALSE(strip.empty());
  int right = 0;
  for (const CQuoteHitArea& a : strip) {
    EXPECT_NE(std::find(cells.begin(), cells.end(), a.nField), cells.end()) << a.nField;
    right = std::max(right, static_cast<int>(a.rc.right));
  }
  EXPECT_GE(right, 379 - 1) << "the right values end at the table's right";
}

TEST_F(ZeelTabContainerTest, OnlyWholeWheelNotchesPageTheCompactTimeAndSales) {
  MakeOwner(1);
  OpenLive("2330.TW", 1, 3);  // the market runs: trades to list
  owner.key = NewKey("2330.TW");
  owner.key->UpdateTick(1, 0, 0);
  // The using line makes GetListCount callable from the test.
  struct Probe : CZeelTickTSWnd {
    using CZeelTickTSWnd::GetListCount;
  };
  auto ts = std::make_unique<Probe>();
  ASSERT_TRUE(ts->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 80), &owner, 5));
  ts->OnSymbolChange();
  ASSERT_EQ(ts->GetStockKey(), owner.key.get());
  ts->Invalidate(FALSE);
  ts->UpdateWindow();
  CClientDC dc(ts.get());
  const int page = ts->GetVisibleRows(&dc);
  // Two pages back must not reach the oldest trade, or a stopped scroll would look like a full
  // page.
  ASSERT_GT(ts->GetListCount(owner.key.get()), 3 * page) << "more trades than three pages";
  // A notch up pages back from the newest trades as the list's own page up does.
  EXPECT_EQ(ts->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 1);
  const int up = ts->GetFirstRow();
  // The list's own paging measures where two pages back lies, then returns, so that the second
  // notch can be compared with it.
  ts->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
  const int twoUp = ts->GetFirstRow();
  ts->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  ASSERT_EQ(ts->GetFirstRow(), up);
  EXPECT_EQ(ts->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 1);
  EXPECT_EQ(ts->GetFirstRow(), twoUp) << "a notch is a page";
  EXPECT_EQ(ts->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0), 0) << "half a notch is left to others";
  EXPECT_EQ(ts->GetFirstRow(), twoUp);
  // The cast keeps -240 as the 16-bit value 65296 in the high word, which is read back as signed.
  // Two notches in one message still move one page.
  EXPECT_EQ(ts->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0), 1);
  EXPECT_EQ(ts->GetFirstRow(), up) << "two notches down: one page down";
  ts->DestroyWindow();
}

}  // namespace

// The simulated-matching lists (kind 42 on list 49, the pre-market list on
// 48) and the pre-market window (kind 40): the market's rows, the notices,
// the special cells, the button row and switching between the two halves.
#include <gtest/gtest.h>

#include "TickPaneFixture.h"
#include "TickPreMarketSimWnd.h"
#include "TickSimulateWnd.h"

namespace {

// Notices are recognised by colour rather than by their words: a test paints the child, then looks
// for scheme colour 21 in its middle rows.
class TickSimulateTest : public ticktest::TickPaneFixture {
 protected:
  // Whether colour c shows anywhere in a band of rows of a window.
  bool Shows(CWnd* w, COLORREF c, int y0, int y1, int cx) {
    // Painting is forced here because GetPixel reads what is already drawn; without it the band
    // could still show the state before the last change.
    w->Invalidate(FALSE);
    w->UpdateWindow();
    HDC dc = ::GetDC(w->m_hWnd);
    bool found = false;
    // Reads each row of the band but only the even columns, and stops at the first match.
    for (int y = y0; y < y1 && !found; y++)
      for (int x = 0; x < cx && !found; x += 2) found = ::GetPixel(dc, x, y) == c;
    ::ReleaseDC(w->m_hWnd, dc);
    return found;
  }
};

// The pre-open's indicative prices come as rows of list 49 (stocks) and 48
// (futures): a tick either side, the volume growing.
TEST_F(TickSimulateTest, TheMarketGivesThePreOpensMatchingAsRows) {
  for (const char* id : {"2330.TW", "TXF202601.TF"}) {
    Open(id, 1, CTickStockSimulate::kKind, 600, 400);
    CStockKey* key = pane.GetStockKey();
    ASSERT_TRUE(key) << id;
    for (int list : {48, 49}) {
      // The rows are read straight from the key, so the list has to be filled first; a failure
      // ends the test before empty rows are compared.
      ASSERT_TRUE(key->UpdateTick(list, 0, 0)) << id << " " << list;
      const int n = key->GetTickCurrentIndex(list);
      EXPECT_EQ(n, 6) << id << " " << list;
      // Starting from 0 also makes the first row prove a time and a volume above zero.
      int before = 0, volume = 0;
      for (int i = 0; i < n; i++) {
        const int price = key->GetTickField(list, i, 48);
        EXPECT_LT(key->GetTickField(list, i, 49), price) << id << " " << i;
        EXPECT_GT(key->GetTickField(list, i, 50), price) << id << " " << i;
        EXPECT_GT(key->GetTickField(list, i, 47), before) << "in time order";
        EXPECT_GT(key->GetTickField(list, i, 51), volume) << "the volume that would match grows";
        before = key->GetTickField(list, i, 47);
        volume = key->GetTickField(list, i, 51);
      }
    }
    pane.DestroyWindow();
  }
}

TEST_F(TickSimulateTest, StockSimulationListsAStockAndShowsANoticeForOthers) {
  Open("2330.TW", 1, CTickStockSimulate::kKind, 600, 400);
  Pump();
  auto* w = Child<CTickStockSimulate>(CTickStockSimulate::kKind);
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  EXPECT_EQ(key->GetTickCurrentIndex(49), 6);
  EXPECT_FALSE(Shows(w, scheme.GetColor(21), 150, 250, 600)) << "rows, no notice";
  // Another symbol's news is not this window's, whatever its kind.
  key->RemoveTickID(49);
  // The list was just emptied, so a count still at 0 proves that this call did not refill it; the
  // call with TRUE below brings back the 6 rows.
  w->OnVeltDataNotify(5, nullptr, FALSE);
  EXPECT_EQ(key->GetTickCurrentIndex(49), 0);
  w->OnVeltDataNotify(6, nullptr, TRUE);
  EXPECT_EQ(key->GetTickCurrentIndex(49), 6);
  w->OnShowChild(FALSE);
  EXPECT_EQ(key->GetTickCurrentIndex(49), 0) << "released while hidden";
  pane.DestroyWindow();

  Open("TSE.TW", 1, CTickStockSimulate::kKind, 600, 400);
  Pump();
  // The earlier pointer belonged to the pane window just destroyed, so the child is looked up
  // again.
  w = Child<CTickStockSimulate>(CTickStockSimulate::kKind);
  ASSERT_TRUE(w);
  EXPECT_TRUE(Shows(w, scheme.GetColor(21), 150, 250, 600)) << "the notice across the middle";
  // Tests the bar's own style bit, which does not depend on whether its parents are visible.
  EXPECT_FALSE(w->GetScrollBar().GetStyle() & WS_VISIBLE);
}

// Makes FormatCell callable from the test, which needs neither a pane nor a created window.
class PMSCells : public CTickPMSTSWnd {
 public:
  using CTickPMSTSWnd::FormatCell;
};

TEST(TickPMSTSCellTest, NoValueAndMarketPriceCellsShowTheirWords) {
  const CString none = LoadTickText(39128), market = LoadTickText(63594);
  // The same value can count in one field and not in another: 0 gives the no-value text in fields
  // 48 and 51 but is left alone in 47, and kStockNoValue gives it in 49 but not in 51.
  struct Case {
    int field, value;
    BOOL own;
    CString text;
  } cases[] = {{48, 0, TRUE, none},           {49, kStockNoValue, TRUE, none}, {50, 999999999, TRUE, market},
               {51, 0, TRUE, none},           {48, 2300, FALSE, ""},          {51, 7, FALSE, ""},
               {51, kStockNoValue, FALSE, ""}, {47, 0, FALSE, ""}};
  PMSCells w;
  for (const Case& c : cases) {
    CString text;
    // The colour starts at -1 so that 27 can only come from FormatCell; text and colour are
    // compared only when it returns TRUE.
    int colour = -1, back = 20;
    EXPECT_EQ(w.FormatCell(nullptr, c.field, c.value, text, colour, back), c.own) << c.field << " " << c.value;
    if (c.own) {
      EXPECT_EQ(text, c.text) << c.field;
      EXPECT_EQ(colour, 27);
    }
  }
}

TEST_F(TickSimulateTest, PreMarketWindowServesFuturesAndOptionsOnly) {
  struct Case {
    const char* id;
    BOOL supported;
  } cases[] = {{"TXF202601.TF", TRUE}, {"TXO202601C23000.TF", TRUE}, {"2330.TW", FALSE}, {"TSE.TW", FALSE}};
  for (const Case& c : cases) {
    Open(c.id, 1, CTickPreMarketSimWnd::kKind, 600, 400);
    Pump();
    auto* w = Child<CTickPreMarketSimWnd>(CTickPreMarketSimWnd::kKind);
    ASSERT_TRUE(w) << c.id;
    EXPECT_EQ(CTickPreMarketSimWnd::IsSupportedSymbol(pane.GetStockKey()), c.supported) << c.id;
    EXPECT_EQ(Shows(w, scheme.GetColor(21), 150, 250, 600), !c.supported) << c.id << ": the notice";
    EXPECT_EQ((w->GetButton(CTickPreMarketSimWnd::kListButton).GetStyle() & WS_VISIBLE) != 0, c.supported == TRUE);
    if (c.supported) {
      ASSERT_TRUE(w->GetListWnd());
      EXPECT_TRUE(w->GetListWnd()->GetStyle() & WS_VISIBLE);
      // The test never fills list 48 here, so the 6 rows show that opening the window did.
      EXPECT_EQ(pane.GetStockKey()->GetTickCurrentIndex(48), 6) << c.id;
    }
    pane.DestroyWindow();
  }
}

TEST_F(TickSimulateTest, PreMarketButtonRowTakesWhatFits) {
  // The sizes sit on the limits. The row is 22 high, so 21 leaves no row and 22 leaves a row with
  // no child area below it. The chart button starts at 36 and is 32 wide, so it needs a width of
  // 68 and is hidden at 60.
  struct Case {
    int cx, cy;
    bool row, chartButton;
  } cases[] = {{600, 21, false, false}, {600, 22, true, true}, {60, 300, true, false}, {68, 300, true, true}};
  for (const Case& c : cases) {
    Open("TXF202601.TF", 1, CTickPreMarketSimWnd::kKind, 600, 400);
    auto* w = Child<CTickPreMarketSimWnd>(CTickPreMarketSimWnd::kKind);
    ASSERT_TRUE(w);
    CRect at;
    w->GetWindowRect(&at);
    // MoveWindow takes the parent's coordinates while GetWindowRect gives screen ones; converting
    // keeps the child in place and changes its size only.
    pane.ScreenToClient(&at);
    w->MoveWindow(at.left, at.top, c.cx, c.cy);
    EXPECT_EQ(!w->GetButtonRow().IsRectEmpty(), c.row) << c.cx << "x" << c.cy;
    EXPECT_EQ(!w->GetChildArea().IsRectEmpty(), c.row && c.cy > 22) << c.cx << "x" << c.cy;
    if (c.row) {
      CRect b;
      w->GetButton(CTickPreMarketSimWnd::kChartButton).GetWindowRect(&b);
      w->ScreenToClient(&b);
      EXPECT_TRUE(!c.chartButton || (b.left == 36 && b.Width() == 32)) << c.cx;
      EXPECT_EQ((w->GetButton(CTickPreMarketSimWnd::kChartButton).GetStyle() & WS_VISIBLE) != 0, c.chartButton);
      EXPECT_EQ(w->GetButtonRow().bottom, 22);
    }
    pane.DestroyWindow();
  }
}

TEST_F(TickSimulateTest, PreMarketButtonsSwitchTheHalvesAndKeepTheChoice) {
  // Set before Open, since the window takes its first view from the settings.
  pane.data.SetPreMarketSim(1);
  Open("TXF202601.TF", 1, CTickPreMarketSimWnd::kKind, 600, 400);
  Pump();
  auto* w = Child<CTickPreMarketSimWnd>(CTickPreMarketSimWnd::kKind);
  ASSERT_TRUE(w && w->GetListWnd());
  EXPECT_EQ(w->GetShown(), 1);
  // The check marks run opposite to the view: the button of the half on show is unchecked and the
  // other one is checked.
  EXPECT_EQ(w->GetButton(CTickPreMarketSimWnd::kListButton).GetCheck(), 0) << "the shown view's button";
  EXPECT_EQ(w->GetButton(CTickPreMarketSimWnd::kChartButton).GetCheck(), 1);
  EXPECT_FALSE(w->ShowView(1)) << "the view on show: nothing changes";
  EXPECT_FALSE(::GetUpdateRect(w->m_hWnd, nullptr, FALSE)) << "and nothing repaints";
  // Sent rather than posted, so the switch is complete before the next line reads it.
  w->SendMessage(WM_COMMAND, MAKEWPARAM(CTickPreMarketSimWnd::kChartButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(w->GetButton(CTickPreMarketSimWnd::kChartButton).m_hWnd));
  EXPECT_EQ(w->GetShown(), 2);
  EXPECT_EQ(pane.data.GetPreMarketSim(), 2) << "kept in the settings";
  // The list window is hidden, not destroyed, so its pointer can still be used after the switch.
  EXPECT_FALSE(w->GetListWnd()->GetStyle() & WS_VISIBLE);
  EXPECT_EQ(w->GetButton(CTickPreMarketSimWnd::kChartButton).GetCheck(), 0);
  // No chart class is registered in this library: the chart half is empty, nothing breaks.
  if (!CRuntimeClass::FromName(CTickPreMarketSimWnd::kChartClass)) {
    EXPECT_EQ(w->GetChartWnd(), nullptr);
  }
  // No result is compared here; the notification with a null record and the repaint only have to
  // run through while the chart half is chosen.
  w->OnVeltDataNotify(4, nullptr, TRUE);
  w->Invalidate(FALSE);
  w->UpdateWindow();
  pane.DestroyWindow();
  // A new window opens on the kept choice.
  Open("TXF202601.TF", 1, CTickPreMarketSimWnd::kKind, 600, 400);
  w = Child<CTickPreMarketSimWnd>(CTickPreMarketSimWnd::kKind);
  ASSERT_TRUE(w);
  // The choice outlives the window because it is held in the pane's data, which was last set to 2
  // by the click.
  EXPECT_EQ(w->GetShown(), 2);
}

}  // namespace

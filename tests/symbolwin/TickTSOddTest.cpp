// The odd-lot time and sales (kind 45): the real list 58 and the simulated
// list 59 behind the title line's radio buttons, their columns and titles,
// prices against the odd-lot reference and limits, volumes with separators,
// the summary box of a flagged newest trade, the notice of a symbol without
// an odd-lot session, and both lists released while hidden.
#include <gtest/gtest.h>

#include <map>

#include "ModeData.h"
#include "TickPaneFixture.h"
#include "TickTSOddWnd.h"

namespace {

TEST(TickTSOddFormatTest, VolumesTakeThousandsSeparators) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"1234567", "1,234,567"}, {"1234.5", "1,234.5"}, {"999", "999"}, {"-1000", "-1,000"}, {"", ""}};
  for (const Case& c : cases) EXPECT_STREQ(CTickTSOddWnd::AddThousands(c.in), c.out) << c.in;
}

// Scripted records per list: entry -> field -> value.
class ScriptedOdd : public CTickTSOddWnd {
 public:
  std::map<int, std::vector<std::map<int, int>>> lists;
  int GetListSize(CStockKey*) override { return static_cast<int>(lists[GetListID()].size()); }
  int GetListField(CStockKey*, int i, int field) override {
    auto& l = lists[GetListID()];
    if (i < 0 || i >= static_cast<int>(l.size())) return kStockNoValue;
    auto it = l[static_cast<size_t>(i)].find(field);
    return it == l[static_cast<size_t>(i)].end() ? kStockNoValue : it->second;
  }
  using CTickTSOddWnd::FormatCell;
};

class TickTSOddTest : public ticktest::TickPaneFixture {
 protected:
  // The scripted window in the pane on 2330.TW (which trades odd lots).
  void OpenScripted(int cx = 700, int cy = 400) {
    Open("2330.TW", 1, 3, 900, 600);
    w.SetOwnerPane(&pane);
    ASSERT_TRUE(w.EnsureCreated(&pane, 60));
    w.MoveWindow(0, 0, cx, cy);
    w.OnSymbolChange();
  }
  static std::map<int, int> Trade(int secs, int price, int shares, int total, int flags = 0) {
    return {{47, secs}, {48, price}, {49, price - 50}, {50, price}, {51, shares}, {52, total}, {53, '2'}, {734, flags}};
  }
  int LineHeight() {
    CClientDC dc(&w);
    return w.GetLineHeight(&dc);
  }
  ScriptedOdd w;
};

TEST_F(TickTSOddTest, TheRadioButtonsSwitchListColumnsAndTitlesAndAreSaved) {
  OpenScripted();
  // The title line's name in the column titles' colour (92 on 20 would not read in the dark styles).
  bool title = false;
  const int h = LineHeight();
  for (int x = 0; x < 200 && !title; x++)
    for (int y = 0; y < h && !title; y++) title = Pixel(&w, x, y) == scheme.GetColor(91);
  EXPECT_TRUE(title);
  ASSERT_FALSE(w.IsSimulate());
  EXPECT_EQ(w.GetRealButton().GetCheck(), BST_CHECKED);
  const std::vector<int> real = {47, 49, 50, 48, 66, 51, 52}, sim = {47, 49, 50, 48, 66, 51};
  auto fields = [this] {
    std::vector<int> f;
    for (int c = 0; c < w.GetColumnCount(); c++) f.push_back(w.GetColumnField(c));
    return f;
  };
  EXPECT_EQ(w.GetListID(), 58);
  EXPECT_EQ(fields(), real);
  EXPECT_EQ(w.GetColumnTitle(5), 37588u);
  EXPECT_EQ(w.GetColumnTitle(6), 64818u);
  // A click on the second button, as the button reports it.
  w.SendMessage(WM_COMMAND, MAKEWPARAM(CTickTSOddWnd::kSimButtonID, BN_CLICKED),
                reinterpret_cast<LPARAM>(w.GetSimButton().m_hWnd));
  EXPECT_TRUE(w.IsSimulate());
  EXPECT_EQ(w.GetListID(), 59);
  EXPECT_EQ(fields(), sim);
  EXPECT_EQ(w.GetColumnTitle(5), 64819u);
  EXPECT_EQ(pane.data.GetOddTSSimulate(), 1);
  EXPECT_EQ(w.GetSimButton().GetCheck(), BST_CHECKED);
  EXPECT_EQ(w.GetRealButton().GetCheck(), BST_UNCHECKED);
  // A window made afterwards starts on the saved list.
  ScriptedOdd again;
  again.SetOwnerPane(&pane);
  ASSERT_TRUE(again.EnsureCreated(&pane, 61));
  EXPECT_TRUE(again.IsSimulate());
  EXPECT_EQ(again.GetSimButton().GetCheck(), BST_CHECKED);
  again.DestroyWindow();
}

TEST_F(TickTSOddTest, ANarrowTitleLineHidesTheSecondButtonFirst) {
  OpenScripted();
  struct Case {
    int cx;
    bool real, sim;
  } cases[] = {{900, true, true}, {0, false, false}};
  // Find a width that holds the first button only: widen until it shows.
  int one = 0;
  for (int cx = 200; cx < 900 && !one; cx += 4) {
    w.MoveWindow(0, 0, cx, 300);
    if (w.GetRealButton().IsWindowVisible()) one = cx;
  }
  ASSERT_GT(one, 0);
  EXPECT_FALSE(w.GetSimButton().IsWindowVisible()) << "at " << one;
  for (const Case& c : cases) {
    if (c.cx) w.MoveWindow(0, 0, c.cx, 300);
    if (!c.cx) w.MoveWindow(0, 0, 120, 300);
    EXPECT_EQ(!!w.GetRealButton().IsWindowVisible(), c.real) << c.cx;
    EXPECT_EQ(!!w.GetSimButton().IsWindowVisible(), c.sim) << c.cx;
  }
}

TEST_F(TickTSOddTest, PricesFollowTheOddLotReferenceAndLimits) {
  OpenScripted();
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(key);
  const int ref = key->GetField(850), up = key->GetField(853), down = key->GetField(854);
  ASSERT_NE(ref, kStockNoValue);
  ASSERT_NE(up, kStockNoValue);
  ASSERT_NE(down, kStockNoValue);
  const CString none = LoadTickText(39128), market = LoadTickText(63594);
  struct Case {
    int field, value, colour, back;
    CString text;  // empty: the price's own text
  } cases[] = {{48, up, 347, 31, ""},         {49, down, 348, 33, ""},      {50, ref + 50, 28, 20, ""},
               {48, ref - 50, 29, 20, ""},    {48, ref, 27, 20, ""},        {48, 0, 27, 20, none},
               {49, kStockNoValue, 27, 20, none}, {50, 999999999, 27, 20, market}};
  for (const Case& c : cases) {
    CString text, price;
    int colour = -1, back = 20;
    ASSERT_TRUE(w.FormatCell(key, c.field, c.value, text, colour, back)) << c.field;
    key->GetPriceString(c.value, price);
    EXPECT_EQ(text, c.text.IsEmpty() ? price : c.text) << c.field << " " << c.value;
    EXPECT_EQ(colour, c.colour) << c.field << " " << c.value;
    EXPECT_EQ(back, c.back) << c.field << " " << c.value;
  }
}

TEST_F(TickTSOddTest, AFlaggedNewestTradeMovesFromTheRowsToTheSummaryBox) {
  OpenScripted();
  auto& real = w.lists[58];
  for (int i = 0; i < 4; i++) real.push_back(Trade(49000 + i, 100000 + i * 50, 10 + i, 10 * (i + 1)));
  w.lists[59] = real;
  real.push_back(Trade(52200, 101000, 1234567, 1234607, 0x40));  // the closing match
  Pixel(&w, 1, 1);  // one paint decides the box
  ASSERT_TRUE(w.IsSummaryShown());
  EXPECT_EQ(w.GetListCount(pane.GetStockKey()), 4);
  CRect rc;
  w.GetClientRect(&rc);
  rc.DeflateRect(1, 1);  // the parts sit a pixel inside
  const int h = LineHeight();
  const CRect box = w.GetSummaryRect(rc, 0, h);
  ASSERT_EQ(box.Height(), 2 * (h / 3 + h));
  EXPECT_EQ(box.bottom, rc.bottom);
  // The two rules in colour 130 and, between them, the newest trade's shares with separators.
  EXPECT_EQ(Pixel(&w, rc.Width() / 2, box.top + h / 6), scheme.GetColor(130));
  EXPECT_EQ(Pixel(&w, rc.Width() / 2, box.top + h / 3 + h + h / 6), scheme.GetColor(130));
  bool side = false;
  for (int x = rc.Width() * 5 / 7; x < rc.Width() * 6 / 7 && !side; x++)
    for (int y = box.top + h / 3; y < box.top + h / 3 + h && !side; y++) side = Pixel(&w, x, y) == scheme.GetColor(28);
  EXPECT_TRUE(side) << "the shares at the ask in colour 28";
  // A kind-6 notice of another symbol clears the box until the next paint.
  w.OnVeltDataNotify(6, nullptr, FALSE);
  EXPECT_FALSE(w.IsSummaryShown());
  Pixel(&w, 1, 1);
  EXPECT_TRUE(w.IsSummaryShown()) << "the newest trade is still flagged";
  // The simulated list has no summary box.
  w.SetSimulate(TRUE);
  Pixel(&w, 1, 1);
  EXPECT_FALSE(w.IsSummaryShown());
  EXPECT_EQ(w.GetListCount(pane.GetStockKey()), 4);
  // An unflagged newest trade keeps every row.
  w.SetSimulate(FALSE);
  real.push_back(Trade(52300, 101000, 5, 1234612));
  w.OnReload();
  EXPECT_FALSE(w.IsSummaryShown());
  EXPECT_EQ(w.GetListCount(pane.GetStockKey()), 6);
}

TEST_F(TickTSOddTest, RowsAndTheScrollBarStartAThirdOfARowBelowTheHeaderAndPageAsDrawn) {
  OpenScripted(700, 300);
  for (int i = 0; i < 60; i++) w.lists[58].push_back(Trade(49000 + i, 100000, 10, 10 * (i + 1)));
  Pixel(&w, 1, 1);
  const int h = LineHeight();
  const int headerTop = 1 + h + h / 3, rowsTop = headerTop + h + h / 3;
  CFlatScrollbar& bar = w.GetScrollBar();
  ASSERT_TRUE(bar.IsWindowVisible());
  CRect rcBar;
  bar.GetWindowRect(&rcBar);
  w.ScreenToClient(&rcBar);
  EXPECT_EQ(rcBar.top, rowsTop) << "beside the rows, not the header";
  // Nothing but the background in the gap between the header and the first row.
  const COLORREF back = scheme.GetColor(20);
  Pixel(&w, 1, 1);
  HDC dc = ::GetDC(w.m_hWnd);
  int other = 0, rowText = 0;
  for (int x = 2; x < rcBar.left; x++) {
    for (int y = headerTop + h; y < rowsTop; y++) other += ::GetPixel(dc, x, y) != back;
    for (int y = rowsTop; y < rowsTop + h; y++) rowText += ::GetPixel(dc, x, y) != back;
  }
  ::ReleaseDC(w.m_hWnd, dc);
  EXPECT_EQ(other, 0);
  EXPECT_GT(rowText, 0) << "the first row is drawn below the gap";

  // Keys and the wheel page by the rows drawn: one row back from the end is one row.
  CClientDC cdc(&w);
  const int visible = w.GetVisibleRows(&cdc);
  EXPECT_EQ(visible, rcBar.Height() / h);
  w.ScrollRows(-1);
  EXPECT_EQ(w.GetFirstRow(), 60 - visible - 1);
}

TEST_F(TickTSOddTest, TheMainFramesDisplayMode2HidesTheScrollBarAndTheRowsTakeItsStrip) {
  OpenScripted(700, 300);
  for (int i = 0; i < 60; i++) w.lists[58].push_back(Trade(49000 + i, 100000, 10, 10 * (i + 1)));
  int mode = 0;
  GetModeDataHooks().fnMainFrameDisplayMode = [&](CWnd*) { return mode; };
  const COLORREF back = scheme.GetColor(20);
  CFlatScrollbar& bar = w.GetScrollBar();
  Pixel(&w, 1, 1);
  ASSERT_TRUE(bar.IsWindowVisible());
  CRect rcBar;
  bar.GetWindowRect(&rcBar);
  w.ScreenToClient(&rcBar);
  // The strip under the bar: the last column's right-aligned text lands there once the bar is gone.
  auto stripInk = [&] {
    HDC dc = ::GetDC(w.m_hWnd);
    int ink = 0;
    for (int x = rcBar.left; x < rcBar.right; x++)
      for (int y = rcBar.top; y < rcBar.bottom; y++) ink += ::GetPixel(dc, x, y) != back;
    ::ReleaseDC(w.m_hWnd, dc);
    return ink;
  };
  for (int m : {2, 0, 2}) {
    mode = m;
    Pixel(&w, 1, 1);
    Pixel(&w, 1, 1);  // the second paint lays the rows out without the bar
    EXPECT_EQ(!!bar.IsWindowVisible(), m != 2) << "mode " << m;
    if (m == 2) {
      EXPECT_GT(stripInk(), 0) << "the rows reach the inner right edge";
    }
  }
  GetModeDataHooks().fnMainFrameDisplayMode = nullptr;
}

TEST_F(TickTSOddTest, TheColumnTitlesNeedAWholeHeaderHeight) {
  OpenScripted();
  const int h = LineHeight();
  const int headerTop = 1 + h + h / 3;
  const COLORREF back = scheme.GetColor(20);
  struct Case {
    int room;  // below the header's top, inside the one-pixel frame
    bool titles;
  } cases[] = {{h / 2, false}, {h - 1, false}, {h, true}};
  for (const Case& c : cases) {
    const int cy = headerTop + c.room + 1;
    w.MoveWindow(0, 0, 700, cy);
    Pixel(&w, 1, 1);
    HDC dc = ::GetDC(w.m_hWnd);
    int ink = 0;
    for (int x = 2; x < 698; x++)
      for (int y = headerTop; y < cy - 1; y++) ink += ::GetPixel(dc, x, y) != back;
    ::ReleaseDC(w.m_hWnd, dc);
    EXPECT_EQ(ink > 0, c.titles) << "room " << c.room;
  }
}

TEST_F(TickTSOddTest, OddLotTradesFollowTheMarketAndBothListsAreReleasedWhenHidden) {
  Open("2330.TW", 1, CTickTSOddWnd::kKind, 600, 500);
  Run(19800, 120);  // past the odd-lot session from 13:40
  Pump();
  CStockKey* key = pane.GetStockKey();
  auto* odd = Child<CTickTSOddWnd>(CTickTSOddWnd::kKind);
  ASSERT_TRUE(key && odd);
  ASSERT_TRUE(CTickTSOddWnd::HasOddLotSession(key));
  const int n = key->GetTickCurrentIndex(58);
  ASSERT_GT(n, 0) << "the session brought odd-lot trades";
  int total = 0;
  for (int i = 0; i < n; i++) {
    total += key->GetTickField(58, i, 51);
    EXPECT_EQ(key->GetTickField(58, i, 52), total) << i;
  }
  EXPECT_EQ(key->GetTickField(58, n - 1, 48), key->GetField(228)) << "the last odd-lot price";
  EXPECT_EQ(key->GetTickCurrentIndex(59), n) << "the simulated matching read beside it";
  // The closing match from 14:30 is flagged: its newest trade sits in the box.
  Pixel(odd, 1, 1);
  EXPECT_EQ(odd->IsSummaryShown(), (key->GetTickField(58, n - 1, 734) & 0x40) != 0);
  odd->OnShowChild(FALSE);
  EXPECT_EQ(key->GetTickCurrentIndex(58), 0);
  EXPECT_EQ(key->GetTickCurrentIndex(59), 0);
  odd->OnShowChild(TRUE);
  EXPECT_EQ(key->GetTickCurrentIndex(58), n);
  EXPECT_EQ(key->GetTickCurrentIndex(59), n);
}

TEST_F(TickTSOddTest, ASymbolWithoutAnOddLotSessionShowsTheNoticeWithoutButtons) {
  Open("600519.SH", 1, CTickTSOddWnd::kKind, 600, 500);
  Pump();
  auto* odd = Child<CTickTSOddWnd>(CTickTSOddWnd::kKind);
  ASSERT_TRUE(odd);
  EXPECT_FALSE(CTickTSOddWnd::HasOddLotSession(pane.GetStockKey()));
  bool notice = false;
  for (int x = 0; x < 600 && !notice; x += 2)
    for (int y = 230; y < 270 && !notice; y++) notice = Pixel(odd, x, y) == scheme.GetColor(21);
  EXPECT_TRUE(notice);
  // The notice takes the whole window: no title line above it.
  CClientDC dc(odd);
  const int h = odd->GetLineHeight(&dc);
  bool title = false;
  for (int x = 0; x < 300 && !title; x++)
    for (int y = 1; y < h && !title; y++) title = dc.GetPixel(x, y) != scheme.GetColor(20);
  EXPECT_FALSE(title);
  EXPECT_FALSE(odd->GetRealButton().IsWindowVisible());
  EXPECT_FALSE(odd->GetSimButton().IsWindowVisible());
}

}  // namespace

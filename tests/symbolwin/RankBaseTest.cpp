// The two-list ranking base: arrangement and column spread by width, the
// scroll bars and the rows in view, the selector's choice resetting the
// scroll and driving the refresh cycle, and the number texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

#include "RankBase.h"
#include "TickPaneFixture.h"

namespace {

constexpr int kKind = 25;  // a kind without a window of its own hosts the page

// Three columns of fixed content widths and a row count per list.
class TwoListsRank : public CRankBase {
  DECLARE_DYNCREATE(TwoListsRank)

 public:
  TwoListsRank() {
    m_colWidths.assign(kColumns, 0);
    for (int l = 0; l < 2; l++) {
      m_nColumnCount[l] = 3;
      m_nColumnId[l][0] = 62540;
      m_nColumnId[l][1] = 62541;
      m_nColumnId[l][2] = 62551;
    }
    m_nRowCount[0] = m_nRowCount[1] = 10;
  }
  Widths MeasureRows(int) override {
    std::vector<int> w(kColumns, 0);
    w[0] = 30, w[1] = 80, w[2] = 60;
    return {w, w != m_colWidths};
  }
  void AttachListKeys() override { attached++; }
  BOOL UpdateKeys() override { return keysReady; }
  void RebuildRows() override { rebuilt++; }
  void DrawRows0(CDC*, CFont*, CFont*, RECT*, RECT*) override { drawn0++; }
  void DrawTitleExtra(CDC*, int nList, RECT*) override { titles[nList]++; }
  int attached = 0, rebuilt = 0, drawn0 = 0, titles[2] = {};
  BOOL keysReady = TRUE;
  BOOL IsGranted(int nExchange) override { return nExchange == 8; }
  int ContentSum() const { return std::accumulate(m_colWidths.begin(), m_colWidths.end(), 0); }
};
IMPLEMENT_DYNCREATE(TwoListsRank, CRankBase)

class RankBaseTest : public ticktest::TickPaneFixture {
 protected:
  TwoListsRank* OpenPage(int cx, int cy) {
    CTickChildClassTable::Register(kKind, RUNTIME_CLASS(TwoListsRank));
    Open("600519.SH", 1, kKind, cx, cy);
    Pump();
    return ShowChild<TwoListsRank>(kKind);
  }
};

TEST_F(RankBaseTest, ArrangementColumnSpreadAndBarsFollowTheSize) {
  auto* w = OpenPage(1000, 700);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->ContentSum(), 170) << "the rows' widths are merged in";
  const int H = w->GetRowHeight();
  ASSERT_GT(H, 6);
  CRect area;
  w->GetListRect(&area);
  EXPECT_EQ(w->GetArrangement(), 0);
  EXPECT_FALSE(w->IsVScrollShown());
  EXPECT_FALSE(w->IsHScrollShown());
  EXPECT_EQ(w->GetColumnExtra(), (area.Width() - 2 * 170) / 6) << "the spare width spread over six columns";
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_EQ(w->GetRowsRect(1).top, w->GetRowsRect(0).top);
  EXPECT_EQ(w->GetRowsRect(1).left, w->GetRowsRect(0).right);

  // Narrower than two lists at 4 pixels a column: stacked, list 1 below list 0's rows.
  w->MoveWindow(0, 0, 2 * (170 + 12) - 1, 700);
  EXPECT_EQ(w->GetArrangement(), 1);
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_EQ(w->GetRowsRect(1).top, w->GetRowsRect(0).top + 12 * H);
  // Too short for the stack: the vertical bar over rows0 + rows1 + 4 lines, and the rows in view.
  w->MoveWindow(0, 0, 2 * (170 + 12) - 1, CRankBase::kBand + 8 * H);
  EXPECT_TRUE(w->IsVScrollShown());
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  w->GetScrollBar(TRUE).GetScrollInfo(&si, SIF_ALL);
  EXPECT_EQ(si.nMax, 23);
  EXPECT_EQ(static_cast<int>(si.nPage), 8);
  int first = -1, last = -1;
  EXPECT_TRUE(w->GetVisibleRows(0, &first, &last));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 5) << "title and header take two lines";
  EXPECT_FALSE(w->GetVisibleRows(1, &first, &last)) << "list 1 starts below the page";
  w->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(w->GetScrollBar(TRUE).GetScrollPos(), 7) << "a page less one line";
  EXPECT_TRUE(w->GetVisibleRows(1, &first, &last)) << "lines 7-14: list 1's title, header and first row";
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);

  // Narrower than one list: the horizontal bar, moved by pixels; rows over it are not drawn.
  w->MoveWindow(0, 0, 120, 700);
  EXPECT_TRUE(w->IsHScrollShown());
  w->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(w->GetScrollBar(FALSE).GetScrollPos(), 1);
  w->SendMessage(WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(w->GetScrollBar(FALSE).m_hWnd));
  EXPECT_EQ(w->GetScrollBar(FALSE).GetScrollPos(), 1) << "code 1 does not move";
  // List 1's title ends within 16 pixels of the bottom, over the bar: it is left out whole.
  w->MoveWindow(0, 0, 120, CRankBase::kBand + 13 * H + 8);
  ASSERT_TRUE(w->IsHScrollShown());
  w->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
  ASSERT_EQ(w->GetScrollBar(TRUE).GetScrollPos(), 0);
  w->titles[0] = w->titles[1] = 0;
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_EQ(w->titles[0], 1);
  EXPECT_EQ(w->titles[1], 0);

  // Wide again: side by side, no bars.
  w->MoveWindow(0, 0, 1000, 700);
  EXPECT_EQ(w->GetArrangement(), 0);
  EXPECT_FALSE(w->IsVScrollShown());
  EXPECT_FALSE(w->IsHScrollShown());
}

TEST_F(RankBaseTest, TheSelectorsChoiceResetsTheScrollAndRefreshes) {
  auto* w = OpenPage(300, CRankBase::kBand + 200);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetExchChoice(), 0);
  ASSERT_TRUE(w->IsVScrollShown());
  w->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  w->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  ASSERT_EQ(w->GetScrollBar(TRUE).GetScrollPos(), 2);
  const int attached = w->attached, rebuilt = w->rebuilt;
  CButton& second = w->GetSelector().GetButton(1);
  w->GetSelector().SendMessage(WM_COMMAND, MAKEWPARAM(CExchSelWnd::kSecondButtonID, BN_CLICKED),
                               reinterpret_cast<LPARAM>(second.m_hWnd));
  Pump();
  EXPECT_EQ(w->GetExchChoice(), 1);
  EXPECT_EQ(pane.data.GetRankType(), 2);
  EXPECT_EQ(w->GetScrollBar(TRUE).GetScrollPos(), 0);
  EXPECT_EQ(w->attached, attached + 1);
  EXPECT_EQ(w->rebuilt, rebuilt + 1);
  // Keys not ready: attached again, but nothing rebuilt.
  w->keysReady = FALSE;
  EXPECT_EQ(w->SendMessage(WM_EXCH_SELECT, 0, 0), 1);
  EXPECT_EQ(w->attached, attached + 2);
  EXPECT_EQ(w->rebuilt, rebuilt + 1);
  // Printing draws the body without a screen paint.
  const int drawn = w->drawn0;
  CBitmap bmp;
  CClientDC screen(w);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 300, CRankBase::kBand + 200));
  CBitmap* pOld = mem.SelectObject(&bmp);
  w->DrawTo(&mem, 1);
  mem.SelectObject(pOld);
  EXPECT_EQ(w->drawn0, drawn + 1);
}

TEST(RankBaseTexts, GroupedNumbersAndListCodes) {
  const struct {
    int n;
    const char* text;
  } ints[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234567, "-1,234,567"}};
  for (const auto& c : ints) {
    CString s;
    CRankBase::FormatGrouped(c.n, s);
    EXPECT_EQ(s, c.text);
  }
  const struct {
    double v;
    const char* text;
  } reals[] = {{1234567.5, "1,234,567.50"}, {12.345, "12.35"}, {-1000, "-1,000.00"}};
  for (const auto& c : reals) {
    CString s;
    CRankBase::FormatGrouped2(c.v, s);
    EXPECT_EQ(s, c.text);
  }
  const struct {
    const char* code;
    const char* text;
  } codes[] = {{"600519", "600519.SH"}, {"6005190", "600519.SH"}, {"-2147483648", "--"}, {"", "--"}};
  for (const auto& c : codes) {
    CString s;
    CRankBase::FormatListCode(c.code, s);
    EXPECT_EQ(s, c.text) << c.code;
  }
}

// Each ranking text keeps clear of what it is drawn on, in every colour
// style: the list titles on the title fill, the order price and the open
// industry's row on the rows' fills.
TEST_F(RankBaseTest, TheRankingsTextsStandOutInEveryStyle) {
  const struct {
    int text, fill;
  } pairs[] = {{428, 399}, {429, 399}, {364, 20}, {364, 433}, {27, 432}};
  auto contrast = [](COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
  };
  for (int style = 0; style < 3; style++) {
    scheme.LoadStyle(style);
    for (const auto& p : pairs)
      EXPECT_GE(contrast(scheme.GetColor(p.text), scheme.GetColor(p.fill)), 120)
          << "style " << style << ": " << p.text << " on " << p.fill;
  }
}

}  // namespace

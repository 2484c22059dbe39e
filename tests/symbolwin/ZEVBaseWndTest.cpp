// The time-and-sales list base over ticks of its own: list 28's entries
// merged in at their positions (one beyond the list appended), rows only
// for entries with a time, the marks after a price; new ticks that scroll
// and paint only the new rows at the end and nothing when scrolled back;
// the column sets, titles and gap; the limit colours of a price cell.
#include <gtest/gtest.h>

#include <zephStock.h>

#include <map>
#include <vector>

#include "TickChildWnd.h"
#include "TickPaneFixture.h"
#include "ZEVBaseWnd.h"

namespace {

struct CFakeTick {
  int time, price;
  CString label;  // field 197 (list 28)
  int pos = 0;    // field 198 (list 28)
};

// A list over ticks the test sets: list 1 and list 28 of its own.
class CProbeList : public ZEVBaseWnd {
 public:
  std::vector<CFakeTick> ticks, special;
  int type = 1;
  int GetEntryCount() override { return static_cast<int>(ticks.size()); }
  int GetSpecialCount() override { return static_cast<int>(special.size()); }
  int SymbolType() override { return type; }
  const CFakeTick* At(int nEntry) const {
    const auto& v = nEntry < 0 ? special : ticks;
    const size_t i = static_cast<size_t>(nEntry < 0 ? -nEntry - 1 : nEntry);
    return i < v.size() ? &v[i] : nullptr;
  }
  int GetTickField(int nEntry, int nField) override {
    const CFakeTick* t = At(nEntry);
    if (!t) return kStockNoValue;
    switch (nField) {
      case 47: return t->time;
      case 48: return t->price;
      case 198: return t->pos;
      default: return 1;
    }
  }
  int GetTickFieldString(int nEntry, int nField, CString& strText, int nFlag = 0) override {
    const CFakeTick* t = At(nEntry);
    strText.Empty();
    if (!t) return kStockNoValue;
    if (nField == 197) {
      strText = t->label;
      return 0;
    }
    const int v = GetTickField(nEntry, nField);
    strText.Format("%d", v);
    return v;
  }
};

class ZEVBaseWndTest : public ticktest::TickPaneFixture {
 protected:
  void Make(int rows) {
    Open("2330.TW", 4, 3);
    list.SetOwnerPane(&pane);
    for (int i = 0; i < rows; i++) list.ticks.push_back({90000 + i, 1000 + i});
    ASSERT_TRUE(list.EnsureCreated(&pane, 40));
    CClientDC dc(&list);
    rowH = list.GetRowHeight(&dc);
    const int header = list.GetHeaderRect(&dc, FALSE).Height();
    list.SetWindowPos(nullptr, 0, 0, 500, header + 20 * rowH + rowH / 2, SWP_NOZORDER | SWP_SHOWWINDOW);
    list.OnSymbolChange();
    Pump();
  }
  // Three trades come: kind 5 naming no list.
  void AddTicks(int n) {
    // Times and prices of as many digits as those before: no column grows.
    const int at = static_cast<int>(list.ticks.size());
    for (int i = 0; i < n; i++) list.ticks.push_back({90000 + at + i, 1000 + at + i});
    char record[472] = "2330.TW";
    list.ValidateRect(nullptr);
    list.OnVeltDataNotify(5, record, TRUE);
  }
  CRect Update() {
    CRect rc;
    return ::GetUpdateRect(list.m_hWnd, &rc, FALSE) ? rc : CRect();
  }
  CProbeList list;
  int rowH = 0;
};

TEST_F(ZEVBaseWndTest, SpecialEntriesGoInAtTheirPositionsAndRowsNeedATime) {
  Make(0);
  const CString mark = LoadTickText(39146);
  ASSERT_FALSE(mark.IsEmpty());
  list.ticks = {{90000, 10}, {0, 11}, {90002, 12}, {90003, 13}};
  list.special = {{91000, 20, "P", 0},      // the first row
                  {91001, 21, "D", 99},     // beyond the list: appended (and logged)
                  {0, 22, "M", 1},          // no time: no row
                  {91003, 23, mark, 2}};    // marks trade 2
  list.MergeExPriceTicks(TRUE);
  EXPECT_EQ(list.GetMergedList(), (std::vector<int>{-1, 0, 1, 2, 3, -2}));
  EXPECT_EQ(list.GetShownList(), (std::vector<int>{-1, 0, 2, 3, -2}));
  EXPECT_EQ(list.GetRowLabel(-1), "P");
  EXPECT_EQ(list.GetRowLabel(2), mark);
  EXPECT_EQ(list.GetRowLabel(3), "");

  // Without a reset only the new tail comes.
  list.special.resize(1);
  list.MergeExPriceTicks(TRUE);
  list.ticks.push_back({90004, 14});
  list.MergeExPriceTicks(FALSE);
  EXPECT_EQ(list.GetShownList(), (std::vector<int>{-1, 0, 2, 3, 4}));
}

TEST_F(ZEVBaseWndTest, NewTicksScrollAndPaintOnlyTheNewRowsAtTheEnd) {
  Make(100);
  ASSERT_TRUE(list.GetScrollBar().IsWindowVisible());
  CClientDC dc(&list);
  ASSERT_EQ(list.GetVisibleRowCount(&dc), 20);
  const CRect rows = list.GetListRect(&dc, TRUE);
  AddTicks(3);
  const CRect painted = Update();
  EXPECT_EQ(painted.Height(), 3 * rowH) << "three new rows";
  EXPECT_EQ(painted.bottom, rows.top + 20 * rowH);
  int first = -1, last = -1;
  list.GetVisibleRange(FALSE, first, last);
  EXPECT_EQ(last, 102);
  EXPECT_EQ(first, 83);

  list.ScrollRows(-30);  // scrolled back
  Pump();
  list.GetVisibleRange(FALSE, first, last);
  AddTicks(3);
  EXPECT_TRUE(Update().IsRectEmpty()) << "a list scrolled back does not move";
  int first2 = -1, last2 = -1;
  list.GetVisibleRange(FALSE, first2, last2);
  EXPECT_EQ(first2, first);
}

// The chart's cursor on a trade makes its row the first shown, never past
// the last page; a trade the list does not hold moves nothing.
TEST_F(ZEVBaseWndTest, TheListFollowsTheChartsCursorToATrade) {
  Make(100);
  int first = -1, last = -1;
  struct Case {
    int index, first;
  } cases[] = {{10, 10}, {95, 80}, {-5, 80}, {500, 80}, {0, 0}};
  for (const Case& c : cases) {
    list.SetCursorTickIndex(c.index);
    list.GetVisibleRange(FALSE, first, last);
    EXPECT_EQ(first, c.first) << c.index;
    EXPECT_EQ(last, c.first + 19) << c.index;
  }
  AddTicks(1);
  list.GetVisibleRange(FALSE, first, last);
  EXPECT_EQ(first, 0) << "a list moved back by the cursor stays there";
}

TEST_F(ZEVBaseWndTest, ColumnSetsTitlesAndTheGap) {
  Make(0);
  list.type = 17;
  std::vector<int> fields;
  for (int c = 0; c < list.GetColumnCount(); c++) fields.push_back(list.GetColumnField(c));
  EXPECT_EQ(fields, (std::vector<int>{47, 49, 50, 99}));
  EXPECT_EQ(list.GetColumnTitle(99), LoadTickText(39017));
  list.type = 2;
  EXPECT_EQ(list.GetColumnTitle(48), LoadTickText(39004));
  list.type = 1;
  EXPECT_EQ(list.GetColumnTitle(48), LoadTickText(39001));
  list.type = 7;  // two columns: the free width is the gap, 10 to 70
  const int w = list.GetColumnWidths()[0] + list.GetColumnWidths()[1];
  EXPECT_EQ(list.GetColumnGap(w + 40), 40);
  EXPECT_EQ(list.GetColumnGap(w + 500), 70);
  EXPECT_EQ(list.GetColumnGap(w + 4), 10);
}

TEST_F(ZEVBaseWndTest, APriceAtTheLimitsHasItsOwnBackground) {
  Make(0);
  CStockKey* key = pane.GetStockKey();
  ASSERT_NE(key, nullptr);
  const int up = key->GetField(10), down = key->GetField(11), ref = key->GetField(6);
  ASSERT_GT(up, ref);
  list.ticks = {{90000, up}, {90001, down}, {90002, ref}};
  list.MergeExPriceTicks(TRUE);
  CClientDC screen(nullptr);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 100, 20));
  CBitmap* old = dc.SelectObject(&bmp);
  struct Case {
    int entry, field, back;
  } cases[] = {{0, 48, 31}, {1, 48, 33}, {2, 48, 20}};
  for (const Case& c : cases) {
    dc.FillSolidRect(0, 0, 100, 20, scheme.GetColor(20));
    list.DrawCell(&dc, CRect(0, 0, 100, 20), c.entry, c.field, c.entry);
    EXPECT_EQ(dc.GetPixel(1, 1), scheme.GetColor(c.back)) << c.entry;
  }
  dc.SelectObject(old);
}

}  // namespace

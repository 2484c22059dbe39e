// The quote table's variants made by class name: the extended table's own
// rows and the granted depth's totals, and the odd-lot blocks; the slow
// drawing steps logged while the performance log is on.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "../support/LogCapture.h"
#include "TickOddLotTradeWnd.h"
#include "TickPaneFixture.h"
#include "TickQuoteExWnd.h"

namespace {

class GrantedQuoteEx : public CTickQuoteExWnd {
  DECLARE_DYNCREATE(GrantedQuoteEx)

 protected:
  BOOL IsDepthGranted(int nExchange) override { return nExchange == 8; }
};
IMPLEMENT_DYNCREATE(GrantedQuoteEx, CTickQuoteExWnd)

// A table whose last-price label takes 15 ms to draw while asked to.
class SlowLabelQuote : public CTickQuoteWnd {
  DECLARE_DYNCREATE(SlowLabelQuote)

 public:
  static bool slow;
  CString GetLabel(int nCell, int nSymbolType) override {
    if (slow && nCell == 48) ::Sleep(15);
    return CTickQuoteWnd::GetLabel(nCell, nSymbolType);
  }
};
bool SlowLabelQuote::slow = false;
IMPLEMENT_DYNCREATE(SlowLabelQuote, CTickQuoteWnd)

// The extended table with the same slow label.
class SlowLabelQuoteEx : public CTickQuoteExWnd {
  DECLARE_DYNCREATE(SlowLabelQuoteEx)

 public:
  CString GetLabel(int nCell, int nSymbolType) override {
    if (SlowLabelQuote::slow && nCell == 48) ::Sleep(15);
    return CTickQuoteExWnd::GetLabel(nCell, nSymbolType);
  }
};
IMPLEMENT_DYNCREATE(SlowLabelQuoteEx, CTickQuoteExWnd)

class QuoteTableVariantsTest : public ticktest::TickPaneFixture {
 protected:
  template <class T>
  T* OpenAs(CRuntimeClass* cls, const char* symbol) {
    CTickChildClassTable::Register(2, cls);
    Open(symbol, 4, 3, 900, 800);
    Run(2400, 60);
    Pump();
    T* w = Child<T>(2);
    if (w) {
      w->Invalidate(FALSE);
      w->UpdateWindow();
    }
    return w;
  }
  static std::map<int, CRect> Cells(const std::vector<CQuoteHitArea>& hits) {
    std::map<int, CRect> m;
    for (const CQuoteHitArea& a : hits) m[a.nField] = a.rc;
    return m;
  }
};

TEST_F(QuoteTableVariantsTest, TheExtendedTableHasItsOwnRowsAndTheGrantedDepthsTotals) {
  // Made by its name, as nothing in the program names it.
  ASSERT_NE(CRuntimeClass::FromName("CTickQuoteExWnd"), nullptr);
  auto* w = OpenAs<CTickQuoteExWnd>(RUNTIME_CLASS(GrantedQuoteEx), "2330.TW");
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  EXPECT_EQ(w->GetUpperCellsOf(key).size(), 16u) << "the stock table without 96 and 206";
  std::map<int, CRect> cells = Cells(w->GetHitAreas());
  EXPECT_FALSE(cells.count(206));
  EXPECT_TRUE(cells.count(17)) << "the best prices under the bar";
  CString text;
  EXPECT_EQ(w->GetValue(key, 115, &text), kStockNoValue);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_TRUE(w->GetLabel(217, 1).IsEmpty());
  // A trial quote: the quote table reads the alternate fields and marks "*"; the extended one reads its own.
  const int last = key->GetField(48);
  ASSERT_GT(last, 0);
  const int32_t trial[] = {5, 55, 467, 33000, 468, last + 50, 53, '1', 473, '2'};
  zstock::ApplyFields("2330.TW", trial, 5);
  key->UpdateQuote();
  EXPECT_EQ(CTickQuoteWnd::GetCellValue(key, 48, &text), last + 50);
  EXPECT_EQ(w->GetValue(key, 48, &text), last);
  CString letter;
  int colour = 0, tick = 0;
  CTickQuoteWnd::GetLastPriceMark(key, last, &letter, &colour, &tick);
  EXPECT_STREQ(letter, "*");
  CTickQuoteWnd::GetLastPriceMark(key, last, &letter, &colour, &tick, w->UsesAltFields());
  EXPECT_STRNE(letter, "*");
  EXPECT_EQ(CTickQuoteWnd::GetCellColor(key, 51, 5), 28) << "the trial's side (473)";
  EXPECT_EQ(CTickQuoteWnd::GetCellColor(key, 51, 5, w->UsesAltFields()), 29) << "field 53";

  pane.DestroyWindow();
  w = OpenAs<CTickQuoteExWnd>(RUNTIME_CLASS(GrantedQuoteEx), "600519.SH");
  ASSERT_TRUE(w);
  key = pane.GetStockKey();
  EXPECT_EQ(w->GetDrawKind(key), 8);
  cells = Cells(w->GetHitAreas());
  for (int f : {259, 260, 251, 252}) EXPECT_TRUE(cells.count(f)) << f;
  EXPECT_EQ(w->GetLabel(251, 16), LoadTickText(62533));
  EXPECT_EQ(w->GetValue(key, 259, &text), key->GetField(259));
  EXPECT_STRNE(text, "--");

  // An index in market mode 2: the extended table keeps the index's own figures.
  pane.DestroyWindow();
  w = OpenAs<CTickQuoteExWnd>(RUNTIME_CLASS(GrantedQuoteEx), "TSE.TW");
  ASSERT_TRUE(w);
  key = pane.GetStockKey();
  ASSERT_EQ(w->GetMarketMode(), 2);
  const int32_t own[] = {41, 777};
  zstock::ApplyFields("TSE.TW", own, 1);
  key->UpdateQuote();
  EXPECT_EQ(w->GetValue(key, 14, &text), key->GetField(14));
  EXPECT_EQ(w->GetValue(key, 41, &text), 777);
  EXPECT_STREQ(text, "777");
  CTickQuoteWnd::GetCellValue(key, 41, &text, 2);
  EXPECT_STREQ(text, "--") << "the quote table has no such figure in mode 2";
}

TEST_F(QuoteTableVariantsTest, TheOddLotTableShowsItsTwoBlocksForStocksOnly) {
  ASSERT_NE(CRuntimeClass::FromName("CTickOddLotTradeWnd"), nullptr);
  auto* w = OpenAs<CTickOddLotTradeWnd>(RUNTIME_CLASS(CTickOddLotTradeWnd), "2330.TW");
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  std::map<int, CRect> cells = Cells(w->GetHitAreas());
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[228].top, cells[229].top);
  EXPECT_LT(cells[228].left, cells[229].left);
  EXPECT_GT(cells[226].top, cells[228].top);
  EXPECT_GT(cells[16].top, cells[226].bottom) << "the second block under its title";
  CString text;
  EXPECT_EQ(w->GetValue(key, 228, &text), key->GetField(228));
  // No odd-lot trade: no change against the reference.
  char* buf = new char[8];
  const int32_t pair[2] = {228, 0};
  std::memcpy(buf, pair, 8);
  ASSERT_TRUE(key->SetQuoteData(buf, nullptr, 8, false));
  w->GetValue(key, 78, &text);
  EXPECT_STREQ(text, "--");
  EXPECT_EQ(w->GetDrawKind(nullptr), 0);
  // Its odd-lot prices are coloured against the reference like the board's.
  const int ref = key->GetField(6);
  ASSERT_GT(ref, 0);
  for (int cell : {226, 227, 228}) {
    EXPECT_EQ(CTickQuoteWnd::GetCellColor(key, cell, ref + 50), 28) << cell;
    EXPECT_EQ(CTickQuoteWnd::GetCellColor(key, cell, ref - 50), 29) << cell;
  }
  // A symbol change refreshes its list alone: it folds no minute bars.
  ASSERT_GT(key->GetTickCurrentIndex(1), 0);
  w->ClearMinuteBars();
  w->OnSymbolChange();
  EXPECT_TRUE(w->GetMinuteBars().IsEmpty());
}

TEST_F(QuoteTableVariantsTest, ASlowStepOfTheThreePartTableIsLoggedWhileThePerformanceLogIsOn) {
  auto* w = OpenAs<SlowLabelQuote>(RUNTIME_CLASS(SlowLabelQuote), "TSE.TW");
  ASSERT_TRUE(w);
  ASSERT_EQ(w->GetDrawKind(pane.GetStockKey()), 3);
  zephtest::LogCapture log;
  bool on = false;
  GetTickChildHooks().fnLogPerformance = [&on] { return on ? TRUE : FALSE; };
  SlowLabelQuote::slow = true;
  auto paint = [&] {
    w->Invalidate(FALSE);
    w->UpdateWindow();
  };
  paint();
  EXPECT_EQ(log.Count("TickQuoteWnd"), 0) << "the log is off";
  on = true;
  paint();
  SlowLabelQuote::slow = false;
  EXPECT_EQ(log.Count("[TSE.TW]TickQuoteWnd DrawUpperPart over elapse("), 1);
  EXPECT_EQ(log.Count("[TSE.TW]TickQuoteWnd DrawAll over elapse("), 1);
  EXPECT_EQ(log.Count("DrawBar over elapse"), 0);
  EXPECT_EQ(log.Count("DrawDownPart over elapse"), 0);
  GetTickChildHooks().fnLogPerformance = nullptr;
}

TEST_F(QuoteTableVariantsTest, TheExtendedStockTableLogsAFuturesSlowStepsAsItDrawsThem) {
  struct Case {
    const char* symbol;
    int type, logged;
  };
  // Only a future's steps are timed: the label measuring and the drawing of the upper part.
  for (const Case& c : {Case{"TXF202601.TF", 6, 2}, Case{"2330.TW", 1, 0}}) {
    SCOPED_TRACE(c.symbol);
    auto* w = OpenAs<SlowLabelQuoteEx>(RUNTIME_CLASS(SlowLabelQuoteEx), c.symbol);
    ASSERT_TRUE(w);
    CStockKey* key = pane.GetStockKey();
    ASSERT_EQ(key->GetSymbolType(), c.type);
    ASSERT_EQ(w->GetDrawKind(key), 4);
    // Drawn as measured: the cells from the top, the best prices below them.
    std::map<int, CRect> cells = Cells(w->GetHitAreas());
    ASSERT_TRUE(cells.count(48) && cells.count(17));
    EXPECT_LT(cells[48].top, 4);
    EXPECT_GT(cells[17].top, cells[48].bottom);
    zephtest::LogCapture log;
    GetTickChildHooks().fnLogPerformance = [] { return TRUE; };
    SlowLabelQuote::slow = true;
    w->Invalidate(FALSE);
    w->UpdateWindow();
    SlowLabelQuote::slow = false;
    GetTickChildHooks().fnLogPerformance = nullptr;
    const std::string prefix = std::string("[") + c.symbol + "]TickQuoteWnd DoDrawQDT_123() ";
    EXPECT_EQ(log.Count(prefix + "upper part CalcWidth1 over elapse("), c.logged / 2);
    EXPECT_EQ(log.Count(prefix + "upper part DrawData over elapse("), c.logged / 2);
    EXPECT_EQ(log.Count("DoDrawQDT_123()"), c.logged) << "no other step is slow";
    EXPECT_EQ(log.Count("DrawAll over elapse"), 0);
    pane.DestroyWindow();
  }
}

}  // namespace

// Execution lines as the bar and the pane show them: both line types and
// both legs, the texts of each column, the identity key, and the column
// colours by scheme.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MatchReportItem.h"
#include "OrderUtil.h"
#include "RegionLibrary.h"
#include "InstallImage.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephStock.h"

namespace {

// Reads from the current resource handle, so it gives the expected texts only after SetUp has
// switched to the region library. The result is not checked: an id that is not found gives an
// empty text.
CString Text(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

// A line of the given length, blank, with fields written at their offsets.
struct LineText {
  // Starts blank so that a field nobody writes reads as empty, and lets the builders below work by
  // offset instead of by running width.
  std::string s;
  explicit LineText(size_t n) : s(n, ' ') {}
  // Overwrites in place and returns the line for chaining. The value must end within the line, or
  // the line grows. A value shorter than its field leaves blanks behind it.
  LineText& Put(size_t off, const std::string& v) {
    s.replace(off, v.size(), v);
    return *this;
  }
};

// A type-10 line: market, account, order, trade type, order type, side, symbol, price, quantity, date, time, seq.
std::string Stock(const char* market, const char* account, const char* order, char trade, char type, char side,
                  const char* symbol, const char* price, const char* qty, const char* date, const char* time,
                  const char* seq) {
  // The sequence at 69 takes 8 digits, which makes 77. The quantity ends at 40 and the date starts
  // at 55; the 14 characters between them stay blank.
  LineText l(77);
  l.Put(0, "10").Put(2, market).Put(4, account).Put(11, order).Put(16, std::string(1, trade));
  l.Put(17, std::string(1, type)).Put(18, std::string(1, side)).Put(19, symbol).Put(25, price).Put(33, qty);
  l.Put(55, date).Put(63, time).Put(69, seq);
  return l.s;
}

// A type-11 line with one or two legs.
std::string Fut(const char* market, const char* account, char side, char tif, char oc, const char* sym1, char side1,
                const char* price1, const char* sym2, char side2, const char* price2, const char* qty, const char* time,
                const char* seq) {
  // The sequence at 86 takes 8 digits, which makes 94. For a single leg the callers pass empty
  // texts and a blank side, so offsets 42 to 62 remain spaces.
  LineText l(94);
  l.Put(0, "11F").Put(3, market).Put(5, account).Put(12, "F0001").Put(17, std::string(1, side)).Put(18, "L");
  l.Put(19, std::string(1, tif)).Put(20, std::string(1, oc)).Put(21, sym1).Put(31, std::string(1, side1));
  l.Put(32, price1).Put(42, sym2).Put(52, std::string(1, side2)).Put(53, price2).Put(63, qty);
  l.Put(72, "20260105").Put(80, time).Put(86, seq);
  return l.s;
}

class MatchReportLineTest : public ::testing::Test {
 protected:
  // The old handle is stored first, because TearDown also runs when an assertion ends SetUp early.
  // The market has to be attached before any line is parsed: turning 2330 into 2330.TW and
  // formatting prices both depend on known symbols.
  void SetUp() override {
    m_old = AfxGetResourceHandle();
    HMODULE region = zephtest::RegionLibrary();
    ASSERT_NE(region, nullptr);
    AfxSetResourceHandle(region);
    sim::LoadProblems problems;
    std::shared_ptr<const sim::Universe> u = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
    ASSERT_TRUE(u);
    VeltAttachMarket(std::make_shared<sim::Market>(u));
  }
  // The attached market is shared by the whole process, so it is detached here and does not reach
  // the next test.
  void TearDown() override {
    VeltAttachMarket(nullptr);
    AfxSetResourceHandle(m_old);
  }
  // Gives the expected price text through the terminal's own formatter, so the tests do not
  // hard-code how many decimals a symbol shows.
  static CString Price(const char* id, int scaled) {
    CString s;
    CStaticKey::GetPriceString(id, scaled, s);
    return s;
  }
  HINSTANCE m_old = nullptr;
};

TEST_F(MatchReportLineTest, AStockLineGivesEachColumnsText) {
  CMatchReportItem item;
  ASSERT_EQ(item.ParseStockLine(Stock("01", "0012345", "A0001", '0', '3', 'B', "2330", "00094250", "00002000",
                                      "20260105", "091502", "00000007")
                                    .c_str(),
                                3, "SIMS"),
            1);
  CString t;
  // These getters answer twice: the number is returned and the display text is written to the
  // argument. The number drops leading zeros, 12345, while the text keeps the account's full
  // width, 0012345.
  EXPECT_EQ(item.GetTime(t), 91502);
  EXPECT_EQ(t, "09:15:02");
  EXPECT_EQ(item.GetAccount(t), 12345);
  EXPECT_EQ(t, "0012345");
  EXPECT_EQ(item.GetOrderNo(), "A0001");
  EXPECT_EQ(item.GetSide(t), 3);
  // The side text is joined from two resources, one for the side B and one for the order type 3.
  EXPECT_EQ(t, Text(47473) + Text(47476)) << "buy, margin";
  EXPECT_EQ(item.GetMarket(t), 1);
  EXPECT_EQ(t, Text(47456));
  EXPECT_EQ(item.GetSymbol(), "2330.TW") << "the exchange's code as the terminal's id";
  EXPECT_EQ(item.GetPriceText(), Price("2330.TW", 94250));
  EXPECT_EQ(item.GetPrice(), 94250);
  // The zero-padded 00002000 loses its padding before the number is formatted.
  EXPECT_EQ(item.GetQtyText(), COrderUtil::ConvertNumber("2000", -1));
  EXPECT_EQ(item.GetTradeType(), 3);
  EXPECT_EQ(item.GetKind(), 1);
  EXPECT_EQ(item.GetSeqNo(), 7);
  EXPECT_EQ(item.GetLineIndex(), 3);
  EXPECT_EQ(item.GetSourceID(), "SIMS");
  EXPECT_EQ(item.GetDate(), 20260105);
}

TEST_F(MatchReportLineTest, StockLineEdgeCases) {
  CMatchReportItem odd;
  // Zero means something different in each field: time and account become blank, while price 0
  // becomes the market-price text. Trade type 2 puts the @ in front of the quantity.
  odd.ParseStockLine(Stock("02", "0000000", "A0002", '2', '0', 'S', "2330", "00000000", "00000150", "20260105",
                           "000000", "00000001")
                         .c_str(),
                     0, "SIMS");
  CString t;
  odd.GetTime(t);
  EXPECT_EQ(t, "") << "time 0";
  odd.GetAccount(t);
  EXPECT_EQ(t, "") << "account 0";
  EXPECT_EQ(odd.GetPriceText(), Text(37229)) << "price 0 is the market price";
  EXPECT_EQ(odd.GetQtyText(), "@150") << "fixed-price trade";
  EXPECT_EQ(odd.GetSide(t), 4);
  EXPECT_EQ(t, Text(47474) + Text(47475));

  CMatchReportItem unknown;
  // The line does hold a price, 1000, but the symbol is not known. The item therefore reports no
  // price at all rather than a wrongly scaled one. The blank order type leaves the side text
  // without a suffix.
  unknown.ParseStockLine(Stock("04", "0012345", "A0003", '0', ' ', 'B', "ZZZZZZ", "00001000", "00001000", "20260105",
                               "100000", "00000002")
                             .c_str(),
                         0, "SIMS");
  EXPECT_EQ(unknown.GetSymbol(), "ZZZZZZ") << "kept in the exchange's form";
  EXPECT_EQ(unknown.GetPriceText(), "");
  EXPECT_EQ(unknown.GetPrice(), CMatchReportItem::kNoPrice);
  EXPECT_EQ(unknown.GetMarket(t), 3);
  EXPECT_EQ(t, Text(47458));
  EXPECT_EQ(unknown.GetSide(t), 3);
  EXPECT_EQ(t, Text(47473)) << "no order-type suffix";

  // A short line reads its missing fields as empty.
  CMatchReportItem shortLine;
  const std::string full = Stock("01", "0012345", "A0004", '0', '0', 'B', "2330", "00094250", "00001000", "20260105",
                                 "091502", "00000009");
  // Cutting at 50 keeps the quantity at 33 to 40 but loses the date at 55, the time at 63 and the
  // sequence at 69. These read as 0, and parsing still returns 1.
  ASSERT_EQ(shortLine.ParseStockLine(full.substr(0, 50).c_str(), 0, "SIMS"), 1);
  EXPECT_EQ(shortLine.GetDate(), 0);
  EXPECT_EQ(shortLine.GetSeqNo(), 0);
  EXPECT_EQ(shortLine.GetTime(t), 0);
  EXPECT_EQ(shortLine.GetQty(), 1000);
}

TEST_F(MatchReportLineTest, FuturesLegsAndTwoLegRows) {
  const std::string single = Fut("88", "0000000", 'B', 'R', '0', "TXF202601", 'B', "0017800000", "", ' ', "", "0002",
                                 "000000", "00000011");
  CMatchReportItem leg;
  // The second argument picks the leg, 0 for the first and 1 for the second.
  ASSERT_EQ(leg.ParseFutLegLine(single.c_str(), 0, 1, "SIMF"), 1);
  CString t;
  leg.GetTime(t);
  // A futures leg treats zeros unlike a stock line: time 0 and account 0 are shown in full here,
  // where the stock line above left both blank.
  EXPECT_EQ(t, "00:00:00") << "the first leg shows time 0";
  leg.GetAccount(t);
  EXPECT_EQ(t, "0000000");
  EXPECT_EQ(leg.GetSide(t), 1);
  CString suffix;
  // The futures side text ends in a bracketed pair of texts, where a stock line appends a single
  // one.
  suffix.Format("(%s %s)", (LPCSTR)Text(47461), (LPCSTR)Text(47480));
  EXPECT_EQ(t, Text(47471) + suffix);
  EXPECT_EQ(leg.GetMarket(t), 2);
  EXPECT_EQ(leg.GetKind(), 4);
  EXPECT_EQ(leg.GetSymbol(), "TXF202601.TF");
  // 0017800000 with three implied decimals is 17800.000, which becomes 17800 in the symbol's own
  // scale.
  EXPECT_EQ(leg.GetPriceText(), Price("TXF202601.TF", 17800)) << "three implied decimals to the symbol's";
  EXPECT_EQ(leg.GetQty(), 2);
  EXPECT_EQ(leg.GetTradeType(), 5);
  EXPECT_FALSE(leg.IsSecondLeg());
  // A failed parse returns 0 and must not clear what the item held from the line before.
  EXPECT_EQ(leg.ParseFutLegLine(nullptr, 0, 0, ""), 0);
  EXPECT_EQ(leg.GetSymbol(), "TXF202601.TF") << "a null line leaves the item";

  // Both legs are bought, so the one-row form adds them: 17800 + 17850 = 35650. Read leg by leg,
  // the same line gives each leg its own symbol and price.
  const std::string spread = Fut("88", "7654321", 'B', 'I', '1', "TXF202601", 'B', "0017800000", "TXF202602", 'B',
                                 "0017850000", "0001", "101500", "00000012");
  CMatchReportItem second;
  second.ParseFutLegLine(spread.c_str(), 1, 0, "SIMF");
  EXPECT_TRUE(second.IsSecondLeg());
  EXPECT_EQ(second.GetSymbol(), "TXF202602.TF");
  EXPECT_EQ(second.GetPriceText(), Price("TXF202602.TF", 17850)) << "market 88's second leg has its price";

  CMatchReportItem both;
  ASSERT_EQ(both.ParseFutComboLine(spread.c_str(), 0, "SIMF"), 1);
  EXPECT_EQ(both.GetPriceText(), "35650") << "both legs bought: the sum";
  EXPECT_NE(both.GetName().Find("/"), -1) << both.GetName();
  EXPECT_NE(both.GetName().Find(Text(47481)), -1);
  // With the first leg bought and the second sold the row shows a difference: 17850 - 17800 = 50.
  const std::string bs = Fut("88", "7654321", 'S', 'R', '0', "TXF202601", 'B', "0017800000", "TXF202602", 'S',
                             "0017850000", "0001", "101500", "00000013");
  CMatchReportItem diff;
  diff.ParseFutComboLine(bs.c_str(), 0, "SIMF");
  EXPECT_EQ(diff.GetPriceText(), "50") << "the second leg less the first";
  // Only the first leg's price is 0. That already makes the whole row a market price; otherwise
  // the difference would read 17850.
  const std::string market = Fut("88", "7654321", 'B', 'R', '0', "TXF202601", 'B', "0000000000", "TXF202602", 'S',
                                 "0017850000", "0001", "101500", "00000014");
  CMatchReportItem atMarket;
  atMarket.ParseFutComboLine(market.c_str(), 0, "SIMF");
  EXPECT_EQ(atMarket.GetPriceText(), Text(37229));
}

TEST_F(MatchReportLineTest, TheKeyTellsAPartialFillFromALineToldAgain) {
  const std::string a = Stock("01", "0012345", "A0001", '0', '0', 'B', "2330", "00094250", "00001000", "20260105",
                              "091502", "00000007");
  // Differs from the line above in the sequence alone, 8 instead of 7.
  const std::string b = Stock("01", "0012345", "A0001", '0', '0', 'B', "2330", "00094250", "00001000", "20260105",
                              "091502", "00000008");
  CMatchReportItem x, y, z;
  x.ParseStockLine(a.c_str(), 0, "SIMS");
  // The same text at another row index. The key must leave the index out, or a line sent again at
  // a new row would count as a second execution.
  y.ParseStockLine(a.c_str(), 1, "SIMS");
  z.ParseStockLine(b.c_str(), 2, "SIMS");
  EXPECT_EQ(x.MakeKey(), y.MakeKey()) << "the same line again";
  EXPECT_NE(x.MakeKey(), z.MakeKey()) << "two partial fills of one order, same quantity, same second";
  const std::string f = Fut("88", "7654321", 'B', 'R', '0', "TXF202601", 'B', "0017800000", "", ' ', "", "0001",
                            "090000", "00000021");
  CMatchReportItem fut;
  fut.ParseFutLegLine(f.c_str(), 0, 0, "SIMF");
  // Source, account, order, symbol and sequence, joined by blanks. The symbol is in the terminal's
  // form and the sequence has lost its zeros: 00000021 becomes 21.
  EXPECT_EQ(fut.MakeKey(), "SIMF 7654321 F0001 TXF202601.TF 21");
  CMatchReportItem copy;
  copy = fut;
  EXPECT_EQ(copy.MakeKey(), fut.MakeKey());
}

TEST(MatchColumnColorTest, PalettesBySchemeColumnAndSide) {
  // Some columns depend on the side: column 7 of scheme 0 is RGB(248, 244, 0) for side 3 and
  // RGB(255, 0, 255) for side 2. Scheme 6, column 9 and column 0 have no palette entry and give 0.
  struct Case {
    int scheme, column, side;
    COLORREF expected;
  } cases[] = {
      {0, 1, 1, RGB(255, 0, 0)},    {0, 8, 2, RGB(0, 176, 52)},  {0, 5, 4, RGB(199, 225, 157)},
      {0, 4, 1, RGB(248, 244, 0)},  {0, 7, 3, RGB(248, 244, 0)}, {0, 7, 2, RGB(255, 0, 255)},
      {2, 4, 0, RGB(0, 168, 235)},  {1, 6, 3, RGB(175, 93, 156)}, {3, 7, 1, RGB(238, 16, 90)},
      {3, 2, 0, RGB(172, 211, 114)}, {5, 7, 1, RGB(98, 98, 98)}, {4, 7, 3, RGB(255, 1, 255)},
      {4, 3, 2, RGB(2, 129, 65)},   {6, 1, 1, 0},                {0, 9, 1, 0},
      {0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    // A new object for each case, so no scheme carries over from the one before.
    CMatchColumnColor color;
    color.SetScheme(c.scheme);
    EXPECT_EQ(color.GetColor(c.column, c.side), c.expected) << c.scheme << "/" << c.column << "/" << c.side;
  }
}

}  // namespace

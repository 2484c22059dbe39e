// The board's buffer cells of the fields read from the symbol's attributes
// (currency, trading unit, stock value, open contracts) and of a listed
// stock in its alternate trading period, as the board loads and refreshes
// its rows.
#include <SymbolTableMgr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "NumFormat.h"
#include "QuoteBoardFixture.h"
#include "QuoteCellHooks.h"
#include "QuoteCellText.h"
#include "QuoteDataBuf.h"
#include "ScenarioUniverse.h"
#include "SysParam.h"
#include "zephStock.h"
#include "zephSymbolSim.h"
#include "sim/Symbol.h"

namespace {

using quotetest::MakeList;

class BufferFieldsTest : public quotetest::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    ZephSymbolSetUniverse(zephtest::InstallUniverse());  // the symbol table's symbols
    m_savedCell = GetQuoteCellHooks();
    GetQuoteCellHooks().fnSymbolTableMgr = [this]() -> const CSymbolTableMgr* { return m_bTables ? &m_tables : nullptr; };
  }
  void TearDown() override {
    GetQuoteCellHooks() = m_savedCell;
    BoardFixture::TearDown();
    ZephSymbolSetUniverse(nullptr);
  }
  std::string Future() const {
    const int date = market_->TradingDate("TF");
    for (const sim::Symbol& s : market_->GetUniverse().Symbols())
      if (s.typeCode == sim::code::kFuture && s.subType != sim::code::kSubSpread && s.expiry >= date) return s.id;
    return std::string();
  }
  void Load(const std::vector<std::string>& ids, LPCSTR lpszFields) {
    Board(1, 1, MakeList(ids), lpszFields);
    ShowRowsPerTile(static_cast<int>(ids.size()));
    m_board.SubscribeWindow(0, FALSE);
    m_board.ApplyGridSettings(0);
    ASSERT_NE(m_board.m_pQuoteBuf, nullptr);
  }
  int Row(const std::string& id) const {
    for (const CQuoteRowRec& r : m_board.m_vecRows)
      if (r.strID == id.c_str()) return m_board.m_pQuoteBuf->FindRow(r.nIndex);
    return -1;
  }
  LONG Cell(const std::string& id, int field, CString& text) {
    text = "unset";
    return m_board.m_pQuoteBuf->GetCellText(Row(id), field, text);
  }
  CStockKey* Key(const std::string& id) { return m_board.m_poolMain.GetPoolStockKey(id.c_str()); }
  // Sets fields in the cache and refreshes the symbol's row as its notification does.
  int Apply(const std::string& id, std::vector<int32_t> pairs, int nNewTrade = 0) {
    zstock::ApplyFields(id.c_str(), pairs.data(), static_cast<int>(pairs.size() / 2));
    CStockKey* key = Key(id);
    key->UpdateQuote();
    CQuoteDataBuf* b = m_board.m_pQuoteBuf;
    return b->UpdateRowFromNotify(key, nullptr, nullptr, CQuoteDataBuf::kNoDouble, m_board.m_pTitle,
                                  b->GetRowSymbolIndex(Row(id)), nullptr, nNewTrade, 0);
  }

  QuoteCellHooks m_savedCell;
  CSymbolTableMgr m_tables;
  bool m_bTables = true;
};

TEST_F(BufferFieldsTest, AttributeFieldsOfStocksIndicesAndFutures) {
  Run(600);
  const std::string future = Future();
  ASSERT_FALSE(future.empty());
  Load({"2330.TW", "TSE.TW", future}, "1,81,158,161,186,857,79");
  // Open contracts of the future, a number of the stock's own for 857.
  EXPECT_EQ(Apply(future, {857, 23456}), 1);
  EXPECT_EQ(Apply("2330.TW", {857, 123456789}), 1);

  CString text;
  struct Case {
    std::string id;
    int field;
    LONG value;
    CString text;
  };
  CStockKey* stock = Key("2330.TW");
  CStockKey* fut = Key(future);
  ASSERT_NE(stock, nullptr);
  ASSERT_NE(fut, nullptr);
  double shares = 0;
  ASSERT_TRUE(stock->GetStockValue(&shares));
  CString sharesText, bigText, contractsText, lot;
  FormatNumberEx(shares, &sharesText, FALSE);
  FormatNumberEx(123456789, &bigText, FALSE);
  FormatKeyFieldValue(fut, &contractsText, 23456, 52);
  lot.Format("%d", stock->GetLotSize());
  ASSERT_GT(stock->GetLotSize(), 0);
  ASSERT_NE(sharesText, bigText);
  const Case cases[] = {
      // Currency: text only, of a symbol the symbol table knows.
      {"2330.TW", 81, CQuoteDataBuf::kNoValue, "TWD"},
      // Stock value: ten-thousand units for a stock, none for a future.
      {"2330.TW", 158, CQuoteDataBuf::kNoValue, sharesText},
      {future, 158, CQuoteDataBuf::kNoValue, "--"},
      // Open contracts: a volume for a future, a number for a stock; none without a value.
      {future, 857, CQuoteDataBuf::kNoValue, contractsText},
      {"2330.TW", 857, CQuoteDataBuf::kNoValue, bigText},
      {"TSE.TW", 857, CQuoteDataBuf::kNoValue, "--"},
      // The trading unit from the symbol's information.
      {"2330.TW", 186, stock->GetLotSize(), lot},
      // 161 is field 79's value, with the stock value's text.
      {"2330.TW", 161, stock->GetField(79), sharesText},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cell(c.id, c.field, text), c.value) << c.id << " " << c.field;
    EXPECT_STREQ(LPCSTR(text), LPCSTR(c.text)) << c.id << " " << c.field;
  }
  ASSERT_NE(stock->GetField(79), CQuoteDataBuf::kNoValue) << "the stock has traded";
  EXPECT_LE(m_board.m_pQuoteBuf->GetMinValue79(), stock->GetField(79));
  EXPECT_GE(m_board.m_pQuoteBuf->GetMaxValue79(), stock->GetField(79)) << "161's bar takes the range of 79";
  EXPECT_NE(contractsText, "--");

  // Without the symbol table the currency is not shown.
  m_bTables = false;
  Apply("2330.TW", {857, 1});
  EXPECT_EQ(Cell("2330.TW", 81, text), CQuoteDataBuf::kNoValue);
  EXPECT_STREQ(LPCSTR(text), "");
}

// A refreshed cell of 79 or 161 widens the range of 79, one of 160 its own;
// a data reset keeps both.
class BarRangeTest : public BufferFieldsTest {
 protected:
  void Widens(const char* fields, const std::vector<int>& refreshed) {
    Run(600);
    Load({"2330.TW"}, fields);
    CQuoteDataBuf* b = m_board.m_pQuoteBuf;
    for (const int field : refreshed) {
      const bool own = field == 160;
      auto high = [&] { return own ? b->GetMaxValue160() : b->GetMaxValue79(); };
      const LONG above = std::max<LONG>(high(), 0) + 100000;
      EXPECT_EQ(Apply("2330.TW", {field, above}), 1) << fields << " " << field;
      const LONG got = high();
      EXPECT_GE(got, above / 2) << fields << " " << field << ": the new value widens the range";
      if (!own) {
        Apply("2330.TW", {79, -above});
        EXPECT_EQ(b->GetMinValue79(), -above) << fields;
      }
      const LONG low79 = b->GetMinValue79(), low160 = b->GetLowerBound160();
      b->ResetAll();
      EXPECT_EQ(high(), got) << fields << " " << field << ": a data reset keeps the range";
      EXPECT_EQ(b->GetMinValue79(), low79);
      EXPECT_EQ(b->GetLowerBound160(), low160);
    }
  }
};

TEST_F(BarRangeTest, RefreshedCellsOf79And160WidenTheirRanges) { Widens("79,160", {79, 160}); }
TEST_F(BarRangeTest, ARefreshedCellOf161WidensTheRangeOf79) { Widens("161", {79}); }

// A buffer value as a double: a multiplier scales the fields shown in units,
// never a negative value; the cell's text comes with it.
TEST_F(BufferFieldsTest, CellDoublesScaleTheUnitFieldsByTheMultiplier) {
  Run(600);
  Load({"2330.TW"}, "13,14,16");
  CQuoteDataBuf* b = m_board.m_pQuoteBuf;
  Apply("2330.TW", {13, 25, 14, 25, 16, 7});
  const int idx = b->GetRowSymbolIndex(Row("2330.TW"));
  CString text;
  const double v13 = b->GetCellDouble(idx, 13, 0, &text);
  ASSERT_GT(v13, 0);
  CString cell;
  Cell("2330.TW", 13, cell);
  EXPECT_EQ(text, cell);
  EXPECT_DOUBLE_EQ(b->GetCellDouble(idx, 13, 100), v13 * 100);
  EXPECT_DOUBLE_EQ(b->GetCellDouble(idx, 16, 100), b->GetCellDouble(idx, 16) * 100);
  EXPECT_DOUBLE_EQ(b->GetCellDouble(idx, 14, 100), b->GetCellDouble(idx, 14)) << "14 is no unit field";
  EXPECT_DOUBLE_EQ(b->GetCellDouble(idx, 13, -5), v13) << "no multiplier below 1";
  Apply("2330.TW", {13, -3});
  const double negative = b->GetCellDouble(idx, 13);
  ASSERT_LT(negative, 0);
  EXPECT_DOUBLE_EQ(b->GetCellDouble(idx, 13, 100), negative);
  text = "kept";
  EXPECT_EQ(b->GetCellDouble(99999, 13, 100, &text), CQuoteDataBuf::kNoDouble);
  EXPECT_EQ(text, "kept") << "a missing row leaves the text";
}

// Attributes of a symbol type the market has none of (no quote).
class TypedKey : public CStockKey {
 public:
  explicit TypedKey(int nType) {
    m_copy.id = "X.TW";
    m_copy.typeCode = nType;
    SetSymbol(nullptr, &m_copy);
  }

 private:
  sim::Symbol m_copy;
};

// A new trade changes field 103's cell of the same text for symbol type 17 only.
TEST_F(BufferFieldsTest, ANewTradeChangesField103OfType17) {
  Run(600);
  Load({"2330.TW"}, "103");
  CQuoteDataBuf* b = m_board.m_pQuoteBuf;
  const int idx = b->GetRowSymbolIndex(Row("2330.TW"));
  for (const int type : {17, 1, 16}) {
    TypedKey key(type);
    ASSERT_EQ(key.GetSymbolType(), type);
    b->UpdateRowFromNotify(&key, nullptr, nullptr, CQuoteDataBuf::kNoDouble, m_board.m_pTitle, idx, nullptr, 0, 103);
    b->ClearChangeMarks();
    EXPECT_EQ(b->UpdateRowFromNotify(&key, nullptr, nullptr, CQuoteDataBuf::kNoDouble, m_board.m_pTitle, idx, nullptr,
                                     0, 103),
              0)
        << type << ": nothing new";
    EXPECT_EQ(b->UpdateRowFromNotify(&key, nullptr, nullptr, CQuoteDataBuf::kNoDouble, m_board.m_pTitle, idx, nullptr,
                                     1, 103),
              type == 17 ? 1 : 0)
        << type << ": a new trade";
  }
}

// A listed stock in its alternate trading period shows its quote fields
// from the alternate fields; back in the ordinary state, or without an
// alternate quote (field 467), it shows its own.
TEST_F(BufferFieldsTest, AlternatePeriodFieldsOfAListedStock) {
  Run(600);
  const std::string future = Future();
  Load({"2330.TW", future}, "1,47,48,49,78,79");
  CStockKey* key = Key("2330.TW");
  ASSERT_NE(key, nullptr);
  const int price = key->GetField(48);
  ASSERT_GT(price, 0);
  const std::vector<int32_t> alt = {467, 33000, 468, price + 50, 479, 40, 480, 125};
  std::vector<int32_t> on = alt;
  on.insert(on.end(), {5, '4'});
  EXPECT_EQ(Apply("2330.TW", on), 1);
  CString text, own;
  struct Case {
    int field, from;
  } cases[] = {{47, 467}, {48, 468}, {78, 479}, {79, 480}, {49, 49}};
  for (const Case& c : cases) {
    const LONG want = key->GetFieldString(c.from, own);
    EXPECT_EQ(Cell("2330.TW", c.field, text), want) << c.field;
    EXPECT_STREQ(LPCSTR(text), LPCSTR(own)) << c.field;
  }
  EXPECT_EQ(Cell("2330.TW", 48, text), price + 50);

  // Back to the ordinary state: its own fields again.
  EXPECT_EQ(Apply("2330.TW", {5, '0'}), 1);
  EXPECT_EQ(Cell("2330.TW", 48, text), price);
  // The trial state without an alternate quote keeps its own fields.
  Apply("2330.TW", {5, '4', 467, static_cast<int32_t>(0x80000000u)});
  EXPECT_EQ(Cell("2330.TW", 48, text), price);
  // Another market's symbol in that state is not read from the alternate fields.
  if (!future.empty()) {
    CStockKey* fut = Key(future);
    const LONG own48 = fut->GetFieldString(48, own);
    Apply(future, alt);
    Apply(future, {5, '4'});
    EXPECT_EQ(Cell(future, 48, text), own48);
  }
}

}  // namespace

namespace {

// A refresh marks the changed cells that flash (prices, not the time or a
// cell gone blank); a data reset blanks the quote values and keeps the
// symbol's attributes (its currency) and the marks.
TEST_F(BufferFieldsTest, RefreshMarksAndTheDataReset) {
  Run(600);
  Load({"2330.TW"}, "1,2,47,48,49,81");
  CStockKey* key = Key("2330.TW");
  ASSERT_NE(key, nullptr);
  const int price = key->GetField(48), time = key->GetField(47);
  ASSERT_GT(price, 0);
  ASSERT_GT(time, 0);
  EXPECT_EQ(Apply("2330.TW", {48, price + 5, 47, time + 1, 49, static_cast<int32_t>(0x80000000u)}), 1);
  CQuoteDataBuf* b = m_board.m_pQuoteBuf;
  const int row = Row("2330.TW");
  struct Case {
    int field, changed, mark;
  } cases[] = {{48, 1, 1}, {47, 1, 0}, {49, 1, 0}, {2, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(b->GetCellChangeFlag(row, c.field), c.changed) << c.field;
    EXPECT_EQ(b->GetCellChangeMark(row, c.field), c.mark) << c.field;
  }

  CString currency, text;
  Cell("2330.TW", 81, currency);
  ASSERT_EQ(currency, "TWD");
  m_board.SendMessage(WM_DATA_RESET, 0, 0);
  for (int f : {47, 48}) {
    EXPECT_EQ(Cell("2330.TW", f, text), CQuoteDataBuf::kNoValue) << f;
    EXPECT_EQ(text, "--") << f;
  }
  Cell("2330.TW", 81, text);
  EXPECT_EQ(text, currency);
  EXPECT_EQ(b->GetCellChangeMark(row, 48), 1) << "the mark runs out on the board's timer";
}

}  // namespace

namespace {

// A Hong Kong share's book shows "--" while the user has no real-time
// quotes of the exchange (no login here), its value kept for sorting; a
// listed stock's book shows as ever.
TEST_F(BufferFieldsTest, DelayedHongKongSharesHideTheirBook) {
  Run(600);
  std::string hk;
  for (const sim::Symbol& s : market_->GetUniverse().Symbols())
    if (s.typeCode == sim::code::kHongKong && s.subType == sim::code::kSubHkShare && s.liquidity > 0) {
      hk = s.id;
      break;
    }
  ASSERT_FALSE(hk.empty());
  Load({"2330.TW", hk}, "1,22,101,48");
  EXPECT_EQ(Apply(hk, {22, 4000, 101, 5000, 48, 3000}), 1);
  EXPECT_EQ(Apply("2330.TW", {22, 4000, 101, 5000}), 1);
  CString text;
  for (int f : {22, 101}) {
    EXPECT_EQ(Cell(hk, f, text), Key(hk)->GetField(f)) << f;
    EXPECT_EQ(text, "--") << f;
    EXPECT_NE(Cell("2330.TW", f, text), CQuoteDataBuf::kNoValue) << f;
    EXPECT_NE(text, "--") << f;
    EXPECT_FALSE(text.IsEmpty()) << f;
  }
  EXPECT_NE(Cell(hk, 48, text), CQuoteDataBuf::kNoValue);
  EXPECT_NE(text, "--") << "the price shows";
}

}  // namespace

namespace {

// Fields with rules of their own: the trial-matching word (393), a signed
// odd-lot volume (861), no ratio before the first trade (80), the symbol
// table's texts (129, 134) only for a symbol it knows.
TEST_F(BufferFieldsTest, FieldsWithRulesOfTheirOwn) {
  Run(600);
  Load({"2330.TW"}, "1,80,129,134,393,861");
  CString trial, text, own;
  ASSERT_TRUE(trial.LoadString(40055));
  ASSERT_FALSE(trial.IsEmpty());
  const int32_t none = static_cast<int32_t>(0x80000000u);
  struct Case {
    std::vector<int32_t> apply;
    bool tables;
    int field;
    bool hasValue;
    CString text;  // "=": the key's own text of the field
  } cases[] = {
      {{5, '3'}, true, 393, false, trial},
      {{5, '0'}, true, 393, false, "--"},
      {{861, 5}, true, 861, true, "+5"},
      {{861, 0}, true, 861, true, "0"},
      {{861, none}, true, 861, false, ""},
      {{47, 0, 80, 4567}, true, 80, false, ""},
      {{47, 36000, 80, 4567}, true, 80, true, "="},
      {{129, 12, 134, 34}, true, 129, true, "="},
      {{129, 12, 134, 34}, true, 134, false, "="},
      {{129, 13, 134, 35}, false, 129, false, "--"},
      {{129, 13, 134, 35}, false, 134, false, ""},
  };
  for (const Case& c : cases) {
    m_bTables = c.tables;
    Apply("2330.TW", c.apply);
    const LONG value = Cell("2330.TW", c.field, text);
    const LONG keyValue = Key("2330.TW")->GetFieldString(c.field, own);
    EXPECT_EQ(value != CQuoteDataBuf::kNoValue, c.hasValue) << c.field << " " << c.apply[1];
    if (c.hasValue) {
      EXPECT_EQ(value, keyValue) << c.field;
    }
    EXPECT_EQ(text, c.text == "=" ? own : c.text) << c.field << " " << c.apply[1];
  }
}

}  // namespace

namespace {

// Beside a new text or value: a new trade changes the price at the same
// value, a new market state the price and the names, a new side code the
// bid and ask; a refresh without any of these changes nothing.
TEST_F(BufferFieldsTest, TradesStatesAndSidesChangeCellsOfTheSameText) {
  Run(600);
  Load({"2330.TW"}, "1,2,47,48,49,52");
  const int row = Row("2330.TW");
  CQuoteDataBuf* b = m_board.m_pQuoteBuf;
  struct Case {
    std::vector<int32_t> apply;
    int newTrade;
    std::vector<int> changed;  // of 1, 2, 47, 48, 49, 52
    const char* what;
  } cases[] = {
      {{5, '0', 12, ' '}, 0, {}, "settled first"},
      {{}, 0, {}, "nothing new"},
      {{}, 1, {48}, "a trade at the same price"},
      {{5, '2'}, 0, {1, 2, 47, 48}, "a new market state"},
      {{12, '1'}, 0, {49}, "a new side code"},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> pairs = c.apply;
    if (pairs.empty()) pairs = {52, Key("2330.TW")->GetField(52)};  // a field set to what it holds
    b->ClearChangeMarks();  // the flags of the case before have expired
    Apply("2330.TW", pairs, c.newTrade);
    if (std::string(c.what) == "settled first") continue;
    std::vector<int> got;
    for (int f : {1, 2, 47, 48, 49, 52})
      if (b->GetCellChangeFlag(row, f) == 1) got.push_back(f);
    EXPECT_EQ(got, c.changed) << c.what;
  }
  // A new state once more: the price flashes, the names do not.
  b->ClearChangeMarks();
  Apply("2330.TW", {5, '0'}, 1);
  EXPECT_EQ(b->GetCellChangeFlag(row, 2), 1);
  EXPECT_EQ(b->GetCellChangeMark(row, 48), 1);
  EXPECT_EQ(b->GetCellChangeMark(row, 2), 0) << "names do not flash";
}

}  // namespace

namespace {

// A warrant's figures are the quote cache's against its underlying, with
// the board's pricing value: 268 and 269 take the library's number, the
// others the text's (x 10000 for the ratios 137-140, 144, else x 100); a
// plain stock has none.
TEST_F(BufferFieldsTest, WarrantFiguresAgainstTheUnderlying) {
  Run(600);
  const sim::Symbol* warrant = nullptr;
  for (const sim::Symbol& s : market_->GetUniverse().Symbols())
    if (s.typeCode == sim::code::kStock && s.subType == sim::code::kSubWarrant && !s.underlying.empty()) {
      warrant = &s;
      break;
    }
  ASSERT_NE(warrant, nullptr);
  Load({warrant->id, "2330.TW"}, "1,138,265,268,269");
  ASSERT_TRUE(m_board.m_bHasSpotFields);
  CStockKey* spot = m_board.m_poolSpot.GetPoolStockKey(warrant->underlying.c_str());
  ASSERT_NE(spot, nullptr) << "the board subscribes the underlying";
  double pricing = CQuoteDataBuf::kNoDouble;
  if (auto it = m_board.m_mapSpotValue.find(warrant->underlying.c_str()); it != m_board.m_mapSpotValue.end())
    pricing = it->second;
  CString text, lib;
  for (int f : {138, 265, 268, 269}) {
    const double x = Key(warrant->id)->GetWarrantFieldString(f, spot, pricing, lib);
    const LONG v = Cell(warrant->id, f, text);
    ASSERT_NE(lib, "--") << f;
    EXPECT_EQ(text, lib) << f;
    const double want = f == 268 || f == 269 ? x : std::atof(lib) * (f == 138 ? 10000 : 100);
    EXPECT_EQ(v, static_cast<LONG>(std::trunc(want))) << f << " " << LPCSTR(lib);
    EXPECT_EQ(Cell("2330.TW", f, text), CQuoteDataBuf::kNoValue) << f;
    EXPECT_EQ(text, "--") << f;
  }
}

}  // namespace

namespace {

// Field 213: how far the underlying stands from the strike, in percent of
// the strike, a call's gain above it and a put's below; none for a stock.
TEST_F(BufferFieldsTest, MoneynessOfCallsAndPuts) {
  Run(600);
  const sim::Symbol *call = nullptr, *put = nullptr;
  for (const sim::Symbol& s : market_->GetUniverse().Symbols())
    if (s.type == sim::SymbolType::Option && !s.underlying.empty() && s.strike > 0) {
      if (s.callPut == 'C' && !call) call = &s;
      if (s.callPut == 'P' && !put) put = &s;
    }
  ASSERT_TRUE(call && put);
  Load({call->id, put->id, "2330.TW"}, "1,213");
  CString text, t;
  for (const sim::Symbol* o : {call, put}) {
    CStockKey* spot = m_board.m_poolSpot.GetPoolStockKey(o->underlying.c_str());
    ASSERT_NE(spot, nullptr) << o->id;
    spot->GetFieldString(48, t);
    double u = std::atof(t);
    if (u <= 0) {
      spot->GetFieldString(6, t);
      u = std::atof(t);
    }
    ASSERT_GT(u, 0) << o->id;
    const double strike = o->strike / 10000.0;
    Key(o->id)->GetFieldString(210, t);
    EXPECT_DOUBLE_EQ(std::atof(t), strike) << "the strike in the symbol's price";
    const double pct = (o->callPut == 'C' ? u - strike : strike - u) * 100 / strike;
    CString want;
    want.Format("%.2f", pct);
    EXPECT_EQ(Cell(o->id, 213, text), static_cast<LONG>(std::llround(pct * 100))) << o->id;
    EXPECT_EQ(text, want) << o->id;
  }
  EXPECT_EQ(Cell("2330.TW", 213, text), CQuoteDataBuf::kNoValue);
  EXPECT_EQ(text, "--");
}

}  // namespace

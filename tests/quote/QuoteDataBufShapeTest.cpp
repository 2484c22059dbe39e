// The buffer's cells and rows as the grids and the option board use them:
// the extras a cell's colours compare with and their part in the change
// rules, the no-quote cell, the reformatted texts, the plain and option
// builds, and the marks' expiry.
#include <cmath>
#include <cstdlib>

#include "NumFormat.h"
#include "QuoteBoardFixture.h"
#include "QuoteCellText.h"
#include "QuoteDataBuf.h"
#include "zephStock.h"

namespace {

using quotetest::MakeList;

// Two comparisons split a cell between them. IsSameContent looks at value, field and text, and
// leaves marks, key codes and extras out. ExtrasEqual goes one way: the keys held by the cell it
// is called on are looked up in the other. With 10 = 1000 in base, an added key 11 in the other
// goes unnoticed, while 10 = 999 or no key 10 breaks equality.
TEST(QuoteDataCellTest, ContentAndExtrasComparisons) {
  CQuoteDataCell base;
  base.m_nNumValue = 950;
  base.m_nField = 48;
  base.m_strText = "9.50";
  base.m_mapExtra.Set(10, 1000);
  struct Case {
    const char* what;
    void (*change)(CQuoteDataCell&);
    bool same, extrasEqual;
  } cases[] = {
      {"a copy", [](CQuoteDataCell&) {}, true, true},
      {"marks and codes aside", [](CQuoteDataCell& c) { c.m_nMark = c.m_bChanged = 1, c.m_nKeyField5 = 2; }, true, true},
      {"another value", [](CQuoteDataCell& c) { c.m_nNumValue = 951; }, false, true},
      {"another field", [](CQuoteDataCell& c) { c.m_nField = 49; }, false, true},
      {"another text", [](CQuoteDataCell& c) { c.m_strText = "9.5"; }, false, true},
      {"a key more there", [](CQuoteDataCell& c) { c.m_mapExtra.Set(11, 5); }, true, true},
      {"the key moved", [](CQuoteDataCell& c) { c.m_mapExtra.Set(10, 999); }, true, false},
      {"the key gone", [](CQuoteDataCell& c) { c.m_mapExtra.clear(); }, true, false},
  };
  for (const Case& c : cases) {
    // A new copy for each case, so that one change can't carry over into the next.
    CQuoteDataCell other = base;
    c.change(other);
    EXPECT_EQ(base.IsSameContent(other), c.same) << c.what;
    EXPECT_EQ(base.ExtrasEqual(other), c.extrasEqual) << c.what;
  }
  // The direction matters here: an empty cell on the left has no key to look up, so base's key 10
  // plays no part. The call the other way round fails, as "the key gone" shows.
  EXPECT_TRUE(CQuoteDataCell().ExtrasEqual(base)) << "no extras equal anything";
  // An absent key reads as kNoValue, which lets the tables below use that value for "not written".
  EXPECT_EQ(base.GetExtra(53), CQuoteDataCell::kNoValue);
}

// A failed look-up still writes its output, setting it to kNoDouble, and a null map counts as an
// empty one.
TEST(QuoteDataBufTest, PricingValueLookUp) {
  const std::map<CString, double> values{{"2330.TW", 23.5}};
  const std::map<CString, double> none;
  struct Case {
    const std::map<CString, double>* map;
    const char* id;
    BOOL found;
    double value;
  } cases[] = {
      {&values, "2330.TW", TRUE, 23.5},
      {&values, "2317.TW", FALSE, CQuoteDataBuf::kNoDouble},
      {&none, "2330.TW", FALSE, CQuoteDataBuf::kNoDouble},
      {nullptr, "2330.TW", FALSE, CQuoteDataBuf::kNoDouble},
  };
  for (const Case& c : cases) {
    // Starts at 1, which no case expects, so a look-up that left the output alone would show.
    double v = 1;
    EXPECT_EQ(CQuoteDataBuf::LookupPricingValue(c.id, &v, c.map), c.found) << c.id;
    EXPECT_EQ(v, c.value) << c.id;
  }
}

// Cells are formatted here straight from keys in a pool of the fixture's own, apart from the
// board's pools; just the last test sets up a board.
class QuoteDataBufShapeTest : public quotetest::BoardFixture {
 protected:
  // Gives the first symbol of the type code, or an empty string when there is none. With
  // withUnderlying the symbol must also name an underlying and have a strike above 0.
  std::string FindSymbol(int type, bool withUnderlying = false) const {
    for (const sim::Symbol& s : market_->GetUniverse().Symbols())
      if (s.typeCode == type && (!withUnderlying || (!s.underlying.empty() && s.strike > 0))) return s.id;
    return std::string();
  }
  // Can be called again for the same id: the key is added once, but its quote is updated on each
  // call. The result is null if the pool holds no key for the id afterwards.
  CStockKey* Add(const std::string& id) {
    if (!m_pool.GetPoolStockKey(id.c_str())) m_pool.AddPoolStockKey(id.c_str());
    CStockKey* k = m_pool.GetPoolStockKey(id.c_str());
    if (k) k->UpdateQuote();
    return k;
  }
  // The pairs are a flat list of field, value, field, value, so the count passed on is half the
  // size. The cache is written first and the key updated after it, since the tests read the new
  // values through the key. For an id outside m_pool the cache alone changes.
  void Apply(const std::string& id, std::vector<int32_t> pairs) {
    zstock::ApplyFields(id.c_str(), pairs.data(), static_cast<int>(pairs.size() / 2));
    if (CStockKey* k = m_pool.GetPoolStockKey(id.c_str())) k->UpdateQuote();
  }
  void SetUp() override {
    BoardFixture::SetUp();
    m_pool.Init("QuoteDataBufShapeTest");
  }
  void TearDown() override {
    // The keys go before the base fixture takes down what it set up.
    m_pool.ClearPoolStockKey();
    BoardFixture::TearDown();
  }
  CStockkeyPoolMgr m_pool;
};

TEST_F(QuoteDataBufShapeTest, CellsCarryTheExtrasTheirColoursCompareWith) {
  Run(600);
  CStockKey* stock = Add("2330.TW");
  CStockKey* index = Add(FindSymbol(2));
  ASSERT_NE(stock, nullptr);
  ASSERT_NE(index, nullptr);
  // Each value is different, so an extra filled from the wrong field would show. The 7 in field
  // 193 is what the cell of field 49 carries as its extra 49.
  Apply("2330.TW", {48, 1000, 10, 1100, 11, 900, 193, 7, 6, 990, 228, 1001, 827, 55});
  struct Case {
    int field;
    std::vector<std::pair<int, int>> extras;  // key, value (kNoValue: not written)
  } cases[] = {
      {49, {{10, 1100}, {11, 900}, {48, 1000}, {49, 7}}},
      {48, {{10, 1100}, {11, 900}, {48, CQuoteDataCell::kNoValue}}},
      {226, {{6, 990}, {10, 1100}, {11, 900}, {228, 1001}, {827, 55}, {48, CQuoteDataCell::kNoValue}}},
      {228, {{6, 990}, {228, CQuoteDataCell::kNoValue}}},
      {51, {{53, stock->GetField(53)}, {51, CQuoteDataCell::kNoValue}}},  // a stock has no tick direction
      {79, {{48, CQuoteDataCell::kNoValue}, {10, CQuoteDataCell::kNoValue}}},  // direct
  };
  for (const Case& c : cases) {
    CQuoteDataCell cell;
    // The last argument becomes the cell's mark time; 77 is just a value easy to recognise.
    CQuoteDataRow::FormatCell(stock, nullptr, nullptr, c.field, cell, CTime(77));
    EXPECT_EQ(cell.m_nField, c.field);
    EXPECT_EQ(cell.GetMarkTime(), CTime(77));
    for (const auto& [key, value] : c.extras) EXPECT_EQ(cell.GetExtra(key), value) << c.field << " extra " << key;
  }
  // An index's tick direction: the last against field 82.
  const std::string id = FindSymbol(2);
  // An index without a positive last price gets 10000, so that the steps of 5 around it stay
  // positive.
  const int last = index->GetField(48) > 0 ? index->GetField(48) : 10000;
  // The extra 51 is 1 when the last is above field 82, 2 when below and 3 when equal. With a last
  // of 10000, a field 82 of 9995 gives 1 and 10005 gives 2.
  for (const auto& [prev, dir] : std::vector<std::pair<int, int>>{{last - 5, 1}, {last + 5, 2}, {last, 3}}) {
    Apply(id, {48, last, 82, prev});
    CQuoteDataCell cell;
    CQuoteDataRow::FormatCell(index, nullptr, nullptr, 51, cell, CTime());
    EXPECT_EQ(cell.GetExtra(51), dir) << prev;
  }
}

TEST_F(QuoteDataBufShapeTest, NoQuoteCellKeepsMarksAndReformattedTexts) {
  Run(600);
  CStockKey* stock = Add("2330.TW");
  ASSERT_NE(stock, nullptr);
  // Without a key: "--" and -1, the marks and extras of before stay.
  CQuoteDataCell cell;
  // The mark and the extra are set before formatting, to show that a no-quote cell overwrites
  // value, text and key codes but not these.
  cell.m_nMark = 1;
  cell.m_mapExtra.Set(10, 5);
  // The time passed in, CTime(5), is not stored on this path.
  CQuoteDataRow::FormatCell(nullptr, nullptr, nullptr, 48, cell, CTime(5));
  EXPECT_EQ(cell.m_nNumValue, -1);
  EXPECT_EQ(cell.m_strText, "--");
  EXPECT_EQ(cell.m_nKeyField5, -1);
  EXPECT_EQ(cell.m_nKeyField12, -1);
  EXPECT_EQ(cell.m_nMark, 1);
  EXPECT_EQ(cell.GetExtra(10), 5);
  EXPECT_EQ(cell.GetMarkTime(), CTime()) << "a no-quote cell keeps its time";
  // A quote date of 0: the value fields are no-quote cells, the names still read.
  Apply("2330.TW", {3, 0});
  CQuoteDataCell price, name;
  CQuoteDataRow::FormatCell(stock, nullptr, nullptr, 48, price, CTime());
  CQuoteDataRow::FormatCell(stock, nullptr, nullptr, 1, name, CTime());
  EXPECT_EQ(price.m_nNumValue, -1);
  EXPECT_NE(name.m_nNumValue, -1);
  EXPECT_NE(name.m_strText, "--");
  // A date other than 0 has to be back before the checks below, or their value fields would be
  // no-quote cells too.
  Apply("2330.TW", {3, 20261231});

  // Reformatted fields show the value in the symbol's price format; the
  // reference price (13) keeps the cache's price text.
  Apply("2330.TW", {13, 1234, 22, 1050, 832, 4321});
  {
    CQuoteDataCell c;
    CQuoteDataRow::FormatCell(stock, nullptr, nullptr, 13, c, CTime());
    CString want;
    EXPECT_EQ(c.m_nNumValue, stock->GetFieldString(13, want));
    EXPECT_EQ(c.m_strText, want);
  }
  for (int f : {22, 832}) {
    CQuoteDataCell c;
    CQuoteDataRow::FormatCell(stock, nullptr, nullptr, f, c, CTime());
    CString want;
    // The expected text is built from the raw field value, not from the cache's text, while the
    // cell's number stays the raw value.
    FormatKeyFieldValue(stock, &want, stock->GetField(f), f);
    EXPECT_EQ(c.m_strText, want) << f;
    EXPECT_EQ(c.m_nNumValue, stock->GetField(f)) << f;
  }
  // An emerging stock: the text's number over its price divisor, formatted anew.
  const std::string emg = FindSymbol(12);
  // The block is skipped when the universe has no symbol of this type or the pool gives no key.
  if (CStockKey* e = emg.empty() ? nullptr : Add(emg)) {
    CQuoteDataCell c;
    CQuoteDataRow::FormatCell(e, nullptr, nullptr, 22, c, CTime());
    CString raw;
    const LONG v = e->GetFieldString(22, raw);
    const LONG d = GetRefPrice(e);
    if (v != CQuoteDataCell::kNoValue && d > 0) {
      // The number is worked back from the text: "12.5" with a divisor of 100 gives 1250, and any
      // fraction left is cut off towards zero.
      EXPECT_EQ(c.m_nNumValue, static_cast<LONG>(std::trunc(std::atof(raw) * d)));
      EXPECT_FALSE(c.m_strText.IsEmpty());
    }
  }
}

TEST_F(QuoteDataBufShapeTest, PlainAndOptionBuildsAndTheirRefresh) {
  Run(600);
  // The option needs an underlying, as GetSpotID must find one for the second pool.
  const std::string option = FindSymbol(9, true);
  ASSERT_FALSE(option.empty());
  ASSERT_NE(Add("2330.TW"), nullptr);
  ASSERT_NE(Add("2317.TW"), nullptr);
  CStockKey* opt = Add(option);
  ASSERT_NE(opt, nullptr);
  CString spot;
  ASSERT_TRUE(opt->GetSpotID(spot));
  CStockkeyPoolMgr underlying;
  underlying.Init("underlying");
  underlying.AddPoolStockKey(spot);

  CQuoteDataBuf buf;
  // Plain build: rows picked by index, a field listed twice kept once, a
  // symbol without a key all "--".
  const std::vector<CString> symbols{"2330.TW", "NOSUCH.TW", "2317.TW"};
  const int fields[] = {48, 1, 48};
  // The last list holds positions in symbols and sets the row order: row 0 is symbols[2], 2317.TW,
  // and row 1 is symbols[1], NOSUCH.TW. FindRow maps such a position back to its row, so position
  // 0, which was not picked, gives -1.
  buf.LoadRows(&m_pool, symbols, fields, 3, {2, 1});
  ASSERT_EQ(buf.GetRowCount(), 2);
  EXPECT_EQ(buf.FindRow(2), 0);
  EXPECT_EQ(buf.FindRow(1), 1);
  EXPECT_EQ(buf.FindRow(0), -1);
  EXPECT_EQ(buf.GetRow(0)->GetCellCount(), 2);
  CString text;
  EXPECT_EQ(buf.GetCellText(0, 48, text), m_pool.GetPoolStockKey("2317.TW")->GetField(48));
  EXPECT_EQ(buf.GetCellText(1, 48, text), -1);
  EXPECT_EQ(text, "--");
  CQuoteDataCell byField;
  EXPECT_TRUE(buf.GetRow(0)->GetCellByField(&buf, 1, byField));
  EXPECT_EQ(byField.m_nField, 1);
  EXPECT_NE(byField.m_nNumValue, -1) << "a name is no quote value";
  EXPECT_FALSE(buf.GetRow(0)->GetCellByField(&buf, 49, byField));

  // Option build: the caller's 114 and 151, rows by caller key.
  CQuoteDataBuf chain;
  const std::vector<int> optFields{48, 114, 151, 213};
  // Ids, caller keys, number pairs and text pairs run in parallel. The first of a pair fills 114
  // and the second 151, so key 500 gets 11 "a" and 22 "b". NOSUCH.TW drops out together with its
  // key 600. The TRUE clears the rows loaded before.
  chain.LoadRowsEx(&m_pool, &underlying, {option.c_str(), "NOSUCH.TW"}, optFields, {500, 600}, {{11, 22}, {33, 44}},
                   {{"a", "b"}, {"c", "d"}}, TRUE, CQuoteDataBuf::kNoDouble);
  ASSERT_EQ(chain.GetRowCount(), 1) << "a symbol without a key is skipped";
  EXPECT_EQ(chain.FindRow(500), 0);
  EXPECT_EQ(chain.GetCellText(0, 114, text), 11);
  EXPECT_EQ(text, "a");
  EXPECT_EQ(chain.GetCellText(0, 151, text), 22);
  EXPECT_EQ(text, "b");
  // Again without clearing: the loaded id is updated in place, a new one appended.
  chain.LoadRowsEx(&m_pool, &underlying, {option.c_str(), "2330.TW"}, optFields, {500, 700}, {{12, 23}, {1, 2}},
                   {{"e", "f"}, {"g", "h"}}, FALSE, CQuoteDataBuf::kNoDouble);
  ASSERT_EQ(chain.GetRowCount(), 2);
  EXPECT_EQ(chain.GetCellText(chain.FindRow(500), 114, text), 12);
  EXPECT_EQ(chain.FindRow(700), 1);
  // Ids and keys of different counts change nothing.
  chain.LoadRowsEx(&m_pool, &underlying, {option.c_str()}, optFields, {500, 700}, {}, {}, TRUE,
                   CQuoteDataBuf::kNoDouble);
  // Both rows remain although the call asked for clearing, so a mismatch must not cost the rows
  // already loaded.
  EXPECT_EQ(chain.GetRowCount(), 2);

  // The option board's refresh: new 114 marks the cell; the result is always 0.
  EXPECT_EQ(chain.UpdateRowFields(opt, underlying.GetPoolStockKey(spot), 500, nullptr, 99, 23, "z", "f", FALSE, 0,
                                  CQuoteDataBuf::kNoDouble),
            0);
  // 114 went from 12 to 99, whereas 151 was handed the 23 and "f" it already held. As the return
  // value tells nothing, a change has to be read from the flags.
  EXPECT_EQ(chain.GetCellText(0, 114, text), 99);
  EXPECT_EQ(chain.GetCellChangeFlag(0, 114), 1);
  EXPECT_EQ(chain.GetCellChangeFlag(0, 151), 0) << "the same value and text";
  EXPECT_EQ(chain.UpdateRowFields(nullptr, nullptr, 500, nullptr, 1, 1, "", "", FALSE, 0, 0), 0);

  // Marks last their time: not before the cut-off passes it, then the cell is reported.
  std::vector<int> expired;
  // The mark was set moments ago, so a cut-off five seconds back lies before it and one five
  // seconds ahead lies past it.
  EXPECT_FALSE(chain.ExpireRowMarks(0, CTime::GetCurrentTime() - CTimeSpan(0, 0, 0, 5), &expired));
  EXPECT_TRUE(chain.ExpireRowMarks(0, CTime::GetCurrentTime() + CTimeSpan(0, 0, 0, 5), &expired));
  EXPECT_EQ(expired, std::vector<int>{114});
  EXPECT_EQ(chain.GetCellChangeFlag(0, 114), 0);
  EXPECT_EQ(chain.GetCellChangeMark(0, 114), 0);
  // Takes the caller's key, 700, while the flag getters take the row position, here 1.
  chain.SetRowChanged(700, 1);
  EXPECT_EQ(chain.GetCellChangeFlag(1, 48), 1);
  EXPECT_EQ(chain.GetCellChangeFlag(0, 48), 0);
  // TearDown clears m_pool but not this local pool.
  underlying.ClearPoolStockKey();
}

// A refresh that moves only an extra (the last price under the bid) changes
// the bid's cell.
TEST_F(QuoteDataBufShapeTest, AMovedExtraChangesTheCell) {
  Run(600);
  Board(1, 1, MakeList({"2330.TW"}), "1,48,49");
  ShowRowsPerTile(1);
  m_board.SubscribeWindow(0, FALSE);
  m_board.ApplyGridSettings(0);
  CQuoteDataBuf* b = m_board.m_pQuoteBuf;
  ASSERT_NE(b, nullptr);
  CStockKey* key = m_board.m_poolMain.GetPoolStockKey("2330.TW");
  ASSERT_NE(key, nullptr);
  const int idx = b->GetRowSymbolIndex(0);
  // Falls back to 1000 so that the prices built from it are positive.
  const int last = key->GetField(48) > 0 ? key->GetField(48) : 1000;
  auto refresh = [&](std::vector<int32_t> pairs) {
    zstock::ApplyFields("2330.TW", pairs.data(), static_cast<int>(pairs.size() / 2));
    key->UpdateQuote();
    // Old flags and marks are dropped before the update, so what is read afterwards comes from
    // this refresh alone. The closing 49 limits it to the bid's cell.
    b->ClearChangeMarks();
    return b->UpdateRowFromNotify(key, nullptr, nullptr, CQuoteDataBuf::kNoDouble, m_board.m_pTitle, idx, nullptr, 0,
                                  49);
  };
  // Brings the cell to a known state; its result depends on the market's earlier prices and is not
  // checked.
  refresh({48, last, 49, last - 1});
  EXPECT_EQ(refresh({48, last, 49, last - 1}), 0) << "nothing moved";
  // With a last of 1000 the bid stays at 999 and its text is the same; just the extra 48 goes from
  // 1000 to 1001. That is enough to count as a change and to set the mark.
  EXPECT_EQ(refresh({48, last + 1, 49, last - 1}), 1) << "the last price under the bid moved";
  EXPECT_EQ(b->GetCellChangeMark(0, 49), 1);
}

}  // namespace

// The sort keys a row's quote key gives by the field's rules (a listed
// stock's mark fields, the reference list's value, the quote-value format,
// the alert column, double fields, market values), and what a sorting board
// gathers for every row: underlyings, related symbols, alert marks.
#include <gtest/gtest.h>

#include <zephStock.h>

#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "../common/QuoteCellFixture.h"
#include "QuoteBoardFixture.h"
#include "QuoteBoardText.h"

namespace {

using quoteboard::kNoSortKey;
using quotecelltest::TypedKey;

// The smallest 32-bit int serves as "no value" for the fields a case leaves out and for an absent
// reference value, so a real 0 stays distinct from a missing one.
constexpr int kNone = static_cast<int>(0x80000000u);

// One quote key of one symbol serves the whole table. Its type, its fields and its stock value
// outlive a case, so the loop has to set all three again each time, or a value of the case before
// would leak into the next.
class SortKeysTest : public velttest::MarketFixture {
 protected:
  // The asserts pin what the expected numbers are worked out from: with a decimal base of 100, a
  // raw price of 1060 becomes 10.6 and a raw difference of 50 becomes 0.5.
  void SetUp() override {
    MarketFixture::SetUp();
    ASSERT_TRUE(m_key.Setup(kID));
    ASSERT_EQ(m_key.GetExchID(), 1);
    ASSERT_EQ(m_key.GetDecimalBase(), 100);
  }
  // The stock library is closed before the base fixture takes its market down, the same order the
  // board fixture keeps.
  void TearDown() override {
    zephStockFini();
    MarketFixture::TearDown();
  }
  // Gives the key exactly these of the fields the table reads.
  void SetFields(std::initializer_list<std::pair<int, int>> fields) {
    std::vector<int32_t> pairs;
    // Each listed field is written in every call, with kNone where the case gives none, so nothing
    // of an earlier case survives. A field missing from this list is silently dropped even when a
    // case names it, so a new case on another field needs it added here.
    for (int f : {5, 7, 47, 48, 52, 79, 128, 163, 176, 467, 468, 470, 480, 976}) {
      int v = kNone;
      for (const auto& [n, x] : fields)
        if (n == f) v = x;
      pairs.push_back(f);
      pairs.push_back(v);
    }
    // The count is of pairs, not of ints: 14 fields make 28 ints and a count of 14.
    zstock::ApplyFields(kID, pairs.data(), static_cast<int>(pairs.size() / 2));
    m_key.UpdateQuote();
  }

  static constexpr const char* kID = "2330.TW";
  TypedKey m_key;
};

// Every row of the table goes through ComputeRowSortKeys once. For example, field 253 with a mark
// takes 1050 less 1000, which is 50 raw and 0.5 by the decimal base; the same two fields without
// the mark give kNoSortKey.
TEST_F(SortKeysTest, KeysFollowTheFieldRules) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // Field 5 '4' (52) with field 467 set: a listed stock's trial quote.
  struct Case {
    int field;
    int type;
    // Brace-initializing the array in place keeps each list's backing storage alive as long as the
    // array. A Case built elsewhere and copied in would hold a dangling list.
    std::initializer_list<std::pair<int, int>> fields;
    double stockValue;  // NaN: none
    bool alertMark;
    int related;  // the reference list's value (kNone: none)
    double want;
    const char* what;
  } cases[] = {
      {47, 1, {{5, '4'}, {47, 30000}, {467, 33000}}, kNaN, false, kNone, 33000, "listed: the mark field"},
      {47, 1, {{5, '0'}, {47, 30000}, {467, 33000}}, kNaN, false, kNone, 30000, "not listed: the field"},
      {48, 1, {{5, '4'}, {48, 1050}, {467, 1}, {468, 1060}}, kNaN, false, kNone, 10.6, "listed price"},
      {52, 1, {{5, '4'}, {52, 900}, {467, 1}, {470, 5000}}, kNaN, false, kNone, 50, "listed volume, D x v"},
      {79, 1, {{5, '4'}, {79, 310}, {467, 1}, {480, 125}}, kNaN, false, kNone, 1.25, "listed change ratio"},
      {48, 1, {{5, '4'}, {48, 1050}, {467, 1}}, kNaN, false, kNone, kNoSortKey, "listed without a mark value"},
      {163, 1, {{163, 1234}, {128, 10}}, kNaN, false, kNone, 12340, "quote value with field 128"},
      {163, 1, {{163, 1234}}, kNaN, false, kNone, kNoSortKey, "no multiplier"},
      {163, 1, {{128, 10}}, kNaN, false, kNone, kNoSortKey, "no value"},
      {163, 12, {{163, 12}, {128, 1}, {176, 8}}, kNaN, false, kNone, 96, "emerging: the text x P"},
      {163, 12, {{163, 12}, {128, 1}}, kNaN, false, kNone, kNoSortKey, "emerging without P"},
      {253, 1, {{48, 1050}, {7, 1000}}, kNaN, true, kNone, 0.5, "marked: 48 less 7"},
      {253, 1, {{48, 1000}, {7, 1050}}, kNaN, true, kNone, -0.5, "marked, below the open"},
      {253, 1, {{48, 1050}, {7, 1000}}, kNaN, false, kNone, kNoSortKey, "no mark"},
      {253, 1, {{48, 1050}}, kNaN, true, kNone, kNoSortKey, "marked, field 7 missing"},
      {976, 1, {{976, 4200}}, kNaN, false, kNone, 4200, "the double field"},
      {976, 1, {}, kNaN, false, kNone, kNoSortKey, "no double field"},
      {158, 1, {}, 3.5, false, kNone, 3.5, "market value"},
      {158, 2, {}, 3.5, false, kNone, 35000, "an index's market value x 10000"},
      {158, 15, {{128, 4}}, 3.5, false, kNone, 14, "type 15 x field 128"},
      {158, 15, {}, 3.5, false, kNone, kNoSortKey, "type 15 without field 128"},
      {158, 1, {}, kNaN, false, kNone, kNoSortKey, "no market value"},
      {159, 1, {}, kNaN, false, 2000000, 200, "the reference list's value"},
      {160, 1, {}, kNaN, false, kNone, kNoSortKey, "no reference value"},
  };
  for (const Case& c : cases) {
    m_key.Retype(c.type, 0);
    SetFields(c.fields);
    // Called for NaN as well, since the 3.5 of an earlier case would otherwise still be there for
    // the "no market value" rows.
    zstock::SetStockValue(kID, c.stockValue);
    quoteboard::SortKeySources src;
    src.bAlertMark = c.alertMark;
    // Stands in for the reference list: the raw value is returned and its text written in units of
    // 0.0001, so 2000000 goes with "200.0000" and the key wanted is 200. With no value the text is
    // left untouched.
    src.fnRelatedValue = [&c](CString& t) {
      if (c.related == kNone) return kNone;
      t.Format("%.4f", c.related * 0.0001);
      return c.related;
    };
    double key = 0;
    CString text;
    quoteboard::ComputeRowSortKeys(&m_key, c.field, src, key, text);
    EXPECT_DOUBLE_EQ(key, c.want) << c.field << ": " << c.what;
    // The text starts out empty, so "--" shows that the function itself wrote it.
    EXPECT_STREQ(text, "--") << c.field << ": a numeric field has no text key";
  }

  double key = 0;
  CString text;
  // Without a quote key both outputs are still filled in: the key goes from 0 to kNoSortKey and
  // the text from empty to "--".
  quoteboard::ComputeRowSortKeys(nullptr, 48, {}, key, text);
  EXPECT_EQ(key, kNoSortKey);
  EXPECT_STREQ(text, "--");
}

// ---- on a board: what the keys read is there for every row while it sorts

class BoardSortKeysTest : public quotetest::BoardFixture {
 protected:
  // Warrants of the scenario, one per underlying, their expiries taken in turn.
  std::vector<std::string> Warrants(int n) const {
    // The map keeps the underlyings in name order, so the choice is the same on every run for the
    // same market.
    std::map<std::string, std::vector<std::string>> byUnderlying;
    for (const sim::Symbol& s : market_->GetUniverse().Symbols())
      if (s.typeCode == 1 && s.subType == 2 && !s.underlying.empty()) byUnderlying[s.underlying].push_back(s.id);
    std::vector<std::string> out;
    // The number already chosen picks the next warrant, wrapping at the group's size: with three
    // warrants to each underlying the picks are 0, 1, 2, 0 and so on. Taking the first of each
    // group could give them all one expiry. Fewer than n come back when there are fewer
    // underlyings.
    for (const auto& [u, ids] : byUnderlying)
      if (static_cast<int>(out.size()) < n) out.push_back(ids[out.size() % ids.size()]);
    return out;
  }
  // Splits a comma-separated list into a set, so comparisons ignore order and repeats. An empty
  // list gives an empty set, and a closing comma adds no empty item because the loop stops at the
  // end of the text.
  std::set<std::string> Items(const CString& list) const {
    std::set<std::string> out;
    for (int b = 0; b < list.GetLength();) {
      int e = list.Find(',', b);
      if (e < 0) e = list.GetLength();
      out.insert((LPCSTR)list.Mid(b, e - b));
      b = e + 1;
    }
    return out;
  }
};

// The sort needs the underlyings of all 40 rows, the display only those of its window. The test
// first checks that every row got a key, then that the pool shrank back, and last that hiding and
// showing the board empties and refills it.
TEST_F(BoardSortKeysTest, SpotFieldsSortEveryRowAndTheSpotPoolReturnsToTheWindow) {
  const std::vector<std::string> ids = Warrants(40);
  ASSERT_EQ(ids.size(), 40u);
  Board(1, 1, quotetest::MakeList(ids), "1,271");  // 271: days to expiry, from the underlying's key
  ShowRowsPerTile(5);
  m_board.SortByColumn(271, TRUE);
  ASSERT_EQ(m_board.m_nSortState, 1);
  // State 1 runs from the largest key down, so the bound starts at infinity and each row may at
  // most equal the one before.
  double last = std::numeric_limits<double>::infinity();
  for (const CQuoteRowRec& r : m_board.m_vecRows) {
    ASSERT_NE(r.dSortKey, kNoSortKey) << r.strID << ": rows beyond the window have their underlyings too";
    EXPECT_LE(r.dSortKey, last) << r.strID;
    last = r.dSortKey;
  }
  // If all keys were equal, the loop above would pass in any order; this makes sure there was
  // something to sort.
  EXPECT_LT(m_board.m_vecRows.back().dSortKey, m_board.m_vecRows.front().dSortKey) << "the expiries differ";

  // Afterwards the spot pool holds the window's underlyings only (three pages of 5 rows).
  int S = 0, N = 0;
  m_board.GetWindowRange(m_board.data.GetScreenStart(), S, N);
  ASSERT_EQ(N, 15);
  std::set<std::string> window;
  for (int r = S; r < S + N; r++) {
    CString spot;
    ASSERT_TRUE(m_board.m_poolMain.GetPoolStockKey(m_board.m_vecRows[static_cast<size_t>(r)].strID)->GetSpotID(spot));
    window.insert((LPCSTR)spot);
  }
  EXPECT_EQ(Items(m_board.m_strSpotList), window);
  for (const std::string& u : window) {
    EXPECT_NE(m_board.m_poolSpot.GetPoolStockKey(u.c_str()), nullptr) << u;
    EXPECT_EQ(m_board.m_mapSpotValue.count(u.c_str()), 1u) << u;
  }
  // Underlyings are read through separate keys, because the spot pool is what is being tested and
  // no longer covers every row.
  std::set<std::string> all;
  for (const CQuoteRowRec& r : m_board.m_vecRows) {
    CString spot;
    CStockKey k;
    if (k.Setup(r.strID) && k.GetSpotID(spot)) all.insert((LPCSTR)spot);
  }
  for (const std::string& u : all)
    if (!window.count(u)) {
      EXPECT_EQ(m_board.m_poolSpot.GetPoolStockKey(u.c_str()), nullptr) << u << " left the pool";
    }
  // Guards the loop above, which would check nothing if the window already held every underlying.
  EXPECT_GT(all.size(), window.size());

  // A hidden board holds no underlying either; shown again, the window's come back.
  m_board.ShowPane(FALSE);
  EXPECT_EQ(m_board.m_poolSpot.GetCount(), 0);
  EXPECT_STREQ(m_board.m_strSpotList, "");
  m_board.ShowPane(TRUE);
  EXPECT_EQ(Items(m_board.m_strSpotList), window);
  EXPECT_EQ(m_board.m_poolSpot.GetCount(), static_cast<int>(window.size()));
}

TEST_F(BoardSortKeysTest, TheThirdPoolHoldsTheRelatedSymbolsOfIndexRows) {
  // The hooks are shared by the whole process and the board fixture does not save these. The
  // destructor puts them back even when an ASSERT leaves early, and before TearDown destroys the
  // board, so no later call reaches the lambda's reference to the local vector.
  struct Restore {
    QuoteSortHooks saved = GetQuoteSortHooks();
    ~Restore() { GetQuoteSortHooks() = saved; }
  } restore;
  std::vector<std::pair<std::string, int>> asked;
  GetQuoteSortHooks().fnRelatedSymbolIDs = [&asked](LPCSTR id, int relation, CStringArray& ids) {
    asked.push_back({id, relation});
    ids.Add("TXF202601.TF");
    return TRUE;
  };
  // The OTC index follows its related list; the listed index would follow
  // TY.TF, which this market lacks; a stock has no related symbol.
  Board(1, 1, quotetest::MakeList({"OTC.TW", "TSE.TW", "2330.TW"}), "1,66");
  m_board.SortByColumn(66, TRUE);
  EXPECT_EQ(m_board.m_mapThirdSymbol, (std::map<CString, CString>{{"OTC.TW", "TXF202601.TF"}}));
  EXPECT_STREQ(m_board.m_strThirdList, "TXF202601.TF");
  EXPECT_NE(m_board.m_poolThird.GetPoolStockKey("TXF202601.TF"), nullptr);
  // back() on an empty vector is undefined, so this has to stop the test first.
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), (std::pair<std::string, int>{"OTC.TW", 7}));
  for (const auto& a : asked) EXPECT_EQ(a.first, "OTC.TW") << "only the OTC index asks";
}

// Marked rows 1, 3 and 4 move by 20, 80 and -10 raw, giving 3, 1, 4 from the largest down. Rows 0,
// 2 and 5 moved further, by 100, 300 and 200, but without a mark they have no key and stay last in
// their built order.
TEST_F(BoardSortKeysTest, TheAlertColumnSortsMarkedRowsByTheirMoveFromTheOpen) {
  const std::vector<std::string> ids = MarketIds(6);
  const int last[] = {1100, 1020, 1300, 1080, 990, 1200};
  for (size_t i = 0; i < ids.size(); i++) {
    const int32_t pairs[] = {48, last[i], 7, 1000};
    zstock::ApplyFields(ids[i].c_str(), pairs, 2);
  }
  Board(1, 1, quotetest::MakeList(ids), "1,253");
  // Marks are keyed by the row's index in the list, and must be in place before the sort gathers
  // its keys.
  for (int marked : {1, 3, 4}) m_board.m_mapAlertMark[marked] = 1;
  m_board.SortByColumn(253, TRUE);
  std::vector<int> order;
  for (const CQuoteRowRec& r : m_board.m_vecRows) order.push_back(r.nIndex);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 0, 2, 5})) << "marked by 48 less 7, then the unmarked";
}

}  // namespace

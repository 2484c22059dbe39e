// A futures board's basis column: each contract is quoted against its spot
// through the key's related link, the related pool holds the spot once, and
// a quote of the spot alone refreshes the rows quoted against it.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QuoteBoardFixture.h"
#include "QuoteDataBuf.h"
#include "zephStock.h"

namespace {

using quotetest::MakeList;

class RelatedFieldsBoardTest : public quotetest::BoardFixture {
 protected:
  // The two nearest contracts on the listed market's index.
  std::vector<std::string> Contracts() const {
    std::vector<const sim::Symbol*> found;
    const int date = market_->TradingDate("TF");
    for (const sim::Symbol& s : market_->GetUniverse().Symbols())
      if (s.typeCode == sim::code::kFuture && s.subType != sim::code::kSubSpread && s.underlying == "TSE.TW" &&
          s.expiry >= date && s.id.rfind("TXF", 0) == 0)
        found.push_back(&s);
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->expiry < b->expiry; });
    std::vector<std::string> v;
    for (size_t i = 0; i < found.size() && i < 2; i++) v.push_back(found[i]->id);
    return v;
  }
  double Plain(const std::string& id) const {
    const sim::Symbol* s = market_->GetUniverse().FindSymbol(id);
    const sim::Quote q = market_->GetQuote(s->index);
    return (q.last > 0 ? q.last : q.reference) / std::pow(10.0, s->decimals);
  }
  LONG Cell(int row, int field) {
    CString text;
    return m_board.m_pQuoteBuf->GetCellText(m_board.m_pQuoteBuf->FindRow(m_board.m_vecRows[row].nIndex), field, text);
  }
  // The basis the row should show: its key's price less the spot's in the market, x 100.
  long long Basis(int row) {
    CStockKey* key = m_board.GetGridKey(m_board.m_vecRows[row].strID);
    const int p = key->GetField(48) > 0 ? key->GetField(48) : key->GetField(6);
    return std::llround((p / std::pow(10.0, key->GetDecimalPt()) - Plain("TSE.TW")) * 100);
  }
};

TEST_F(RelatedFieldsBoardTest, ContractsShowTheirBasisAgainstTheSpot) {
  Run(600);
  const std::vector<std::string> ids = Contracts();
  ASSERT_EQ(ids.size(), 2u);
  Board(1, 1, MakeList(ids), "2,48,66");
  ShowRowsPerTile(2);
  m_board.SubscribeWindow(0, FALSE);
  m_board.ApplyGridSettings(0);
  ASSERT_NE(m_board.m_pQuoteBuf, nullptr);
  for (const std::string& id : ids) {
    auto it = m_board.m_mapThirdSymbol.find(id.c_str());
    ASSERT_NE(it, m_board.m_mapThirdSymbol.end()) << id;
    EXPECT_STREQ(LPCSTR(it->second), "TSE.TW") << id;
  }
  EXPECT_STREQ(LPCSTR(m_board.m_strThirdList), "TSE.TW") << "the spot once";
  for (int r = 0; r < 2; r++) EXPECT_EQ(Cell(r, 66), Basis(r)) << r;

  // The spot moves on alone: the rows' basis follows at its quote.
  const double spotBefore = Plain("TSE.TW");
  market_->GetClock().Advance(600 * 1000);
  market_->Step();
  ASSERT_NE(Plain("TSE.TW"), spotBefore) << "the index moves in ten minutes";
  m_board.RefreshRelatedRows("TSE.TW");
  for (int r = 0; r < 2; r++) EXPECT_EQ(Cell(r, 66), Basis(r)) << r;
}

// The buffer keeps a double field as an integer of its decimals (so the
// board orders and compares the numbers), "--" and no value where the key
// has none; 976 is text only.
TEST_F(RelatedFieldsBoardTest, DoubleFieldsAsCellValues) {
  Run(600);
  const std::string front = Contracts().at(0);
  const sim::Symbol* call = nullptr;
  for (const sim::Symbol& s : market_->GetUniverse().Symbols())
    if (s.type == sim::SymbolType::Option && s.callPut == 'C') {
      call = &s;
      break;
    }
  ASSERT_NE(call, nullptr);
  struct Case {
    std::string id;
    int field;
    double scale;  // 0: no value, text "--"
    const char* fmt;
  } cases[] = {
      {front, 66, 100, "%.2f"},     {"TSE.TW", 217, 100, "%.2f"}, {"2330.TW", 159, 10000, "%.4f"},
      {"2330.TW", 160, 10000, "%.4f"}, {call->id, 272, 100, "%.2f"},  {call->id, 273, 1, "%.0f"},
      {"2330.TW", 66, 0, nullptr},  {"2330.TW", 273, 0, nullptr},  {"TSE.TW", 159, 0, nullptr},
      {"2330.TW", 976, 0, nullptr},
  };
  for (const Case& c : cases) {
    CStockKey key;
    ASSERT_TRUE(key.Setup(c.id.c_str())) << c.id;
    key.UpdateQuote();
    CString text, expected;
    const double x = key.GetDoubleFieldString(c.field, expected);
    const LONG v = CQuoteDataBuf::ReadKeyCell(&key, c.field, text);
    if (c.scale == 0) {
      EXPECT_EQ(v, CQuoteDataBuf::kNoValue) << c.id << " " << c.field;
      EXPECT_STREQ(LPCSTR(text), "--") << c.id << " " << c.field;
      continue;
    }
    ASSERT_NE(x, CQuoteDataBuf::kNoDouble) << c.id << " " << c.field;
    const double want = c.field == 159 || c.field == 160 ? std::trunc(x * c.scale) : std::round(x * c.scale);
    EXPECT_EQ(v, static_cast<LONG>(want)) << c.id << " " << c.field;
    char b[64];
    std::snprintf(b, sizeof b, c.fmt, x);
    EXPECT_STREQ(LPCSTR(text), b) << c.id << " " << c.field;
  }
}

}  // namespace

// The double fields a key figures from the market and the related key.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "../VeltProxy/VeltTestSupport.h"
#include "sim/Calendar.h"
#include "zephStock.h"

namespace {

using velttest::MarketFixture;

class RelatedFieldsTest : public MarketFixture {
 protected:
  void TearDown() override {
    zephStockFini();
    MarketFixture::TearDown();
  }
  // The futures contract on the index that expires first from the market's day on.
  std::string FrontContract(const std::string& index) const {
    const sim::Symbol* front = nullptr;
    const int date = market_->TradingDate("TF");
    for (const sim::Symbol& s : market_->GetUniverse().Symbols())
      if (s.typeCode == sim::code::kFuture && s.subType != sim::code::kSubSpread && s.underlying == index &&
          s.expiry >= date && (!front || s.expiry < front->expiry))
        front = &s;
    return front ? front->id : std::string();
  }
  double Plain(const char* id) const {
    const sim::Symbol* s = market_->GetUniverse().FindSymbol(id);
    const sim::Quote q = market_->GetQuote(s->index);
    return (q.last > 0 ? q.last : q.reference) / std::pow(10.0, s->decimals);
  }
};

TEST_F(RelatedFieldsTest, TheRelatedKeyIsTheContractsSpotAndTheIndexsFrontContract) {
  const std::string front = FrontContract("TSE.TW");
  ASSERT_FALSE(front.empty());
  struct Case {
    std::string id, related;  // empty: none
  } cases[] = {{front, "TSE.TW"}, {"TSE.TW", front}, {"2330.TW", ""}, {"0700.HK", ""}};
  for (const Case& c : cases) {
    CStockKey k;
    ASSERT_TRUE(k.Setup(c.id.c_str())) << c.id;
    CStockKey* r = k.GetRelatedStockKey();
    if (c.related.empty()) {
      EXPECT_EQ(r, nullptr) << c.id;
      continue;
    }
    ASSERT_NE(r, nullptr) << c.id;
    CString id;
    r->GetID(id);
    EXPECT_STREQ(LPCSTR(id), c.related.c_str()) << c.id;
    EXPECT_EQ(k.GetRelatedStockKey(), r) << "made once and kept";
  }
}

// Both sides of the basis give the futures price less the spot's, so a
// board of futures and a board of indices agree on it.
TEST_F(RelatedFieldsTest, TheBasisIsTheFuturesLessTheSpotFromEitherSide) {
  Run(600);
  const std::string front = FrontContract("TSE.TW");
  const double basis = Plain(front.c_str()) - Plain("TSE.TW");
  for (const std::string& id : {front, std::string("TSE.TW")}) {
    CStockKey k;
    ASSERT_TRUE(k.Setup(id.c_str()));
    k.UpdateQuote();
    CString text;
    EXPECT_NEAR(k.GetDoubleFieldString(66, text), basis, 1e-6) << id;
    EXPECT_NEAR(std::atof(text), basis, 0.006) << id << ": " << LPCSTR(text);
    EXPECT_NEAR(k.GetDoubleFieldString(217, text), basis * 100 / Plain("TSE.TW"), 1e-6) << id;
  }
  CStockKey stock;
  ASSERT_TRUE(stock.Setup("2330.TW"));
  CString text = "x";
  EXPECT_EQ(stock.GetDoubleFieldString(66, text), -2147483648.0);
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(RelatedFieldsTest, WeightsPremiumsAndDaysLeft) {
  // Weights: every listed stock of the benchmark, summed, is the whole.
  double sum = 0;
  int weighed = 0;
  for (const sim::Symbol& s : market_->GetUniverse().Symbols()) {
    if (s.benchmark != "TSE.TW") continue;
    CStockKey k;
    ASSERT_TRUE(k.Setup(s.id.c_str()));
    CString text;
    const double w = k.GetDoubleFieldString(159, text);
    if (w == -2147483648.0) continue;
    EXPECT_GT(w, 0) << s.id;
    EXPECT_EQ(k.GetDoubleFieldString(160, text), w) << s.id;
    EXPECT_NEAR(k.GetDoubleFieldString(177, text), w / 100, 1e-6) << "the base share, a fraction: " << s.id;
    sum += w;
    weighed++;
  }
  EXPECT_GT(weighed, 100);
  EXPECT_NEAR(sum, 100.0, 1e-6);

  // An option's premium over its underlying, and the days to its last trading day.
  const sim::Symbol* call = nullptr;
  for (const sim::Symbol& s : market_->GetUniverse().Symbols())
    if (s.type == sim::SymbolType::Option && s.callPut == 'C') {
      call = &s;
      break;
    }
  ASSERT_NE(call, nullptr);
  CStockKey opt;
  ASSERT_TRUE(opt.Setup(call->id.c_str()));
  const double price = opt.GetField(48) > 0 ? opt.GetField(48) : opt.GetField(6);
  const double spot = Plain(call->underlying.c_str());
  const double strike = static_cast<double>(call->strike) / 10000.0;
  CString text;
  EXPECT_NEAR(opt.GetDoubleFieldString(272, text), (strike + price / std::pow(10.0, call->decimals) - spot) * 100 / spot, 1e-6);
  const double days = opt.GetDoubleFieldString(273, text);
  EXPECT_EQ(days, static_cast<double>(sim::DaysFromDate(call->expiry) -
                                      sim::DaysFromDate(market_->TradingDate(call->exchange))));
  EXPECT_STREQ(LPCSTR(text), std::to_string(static_cast<int>(days)).c_str());

  // Fields the market lacks for a symbol have no value.
  CStockKey stock;
  ASSERT_TRUE(stock.Setup("2330.TW"));
  for (int f : {272, 273, 976}) EXPECT_EQ(stock.GetDoubleFieldString(f, text), -2147483648.0) << f;
  CStockKey index;
  ASSERT_TRUE(index.Setup("TSE.TW"));
  EXPECT_EQ(index.GetDoubleFieldString(159, text), -2147483648.0) << "an index weighs nothing";
}

// A contract and its spot link each other, so the chain of linked keys
// closes; the contract's list 38 is its minute close less the spot's.
TEST_F(RelatedFieldsTest, TheChainClosesAndTheContractsListThirtyEightIsTheBasis) {
  Run(1800);
  const std::string front = FrontContract("TSE.TW");
  CStockKey index;
  ASSERT_TRUE(index.Setup("TSE.TW"));
  CStockKey* contract = index.GetRelatedStockKey();
  ASSERT_NE(contract, nullptr);
  EXPECT_EQ(contract->GetRelatedStockKey(), &index) << "back to the key that made it";
  EXPECT_FALSE(index.UpdateTick(38)) << "an index has no list 38";
  ASSERT_TRUE(contract->UpdateTick(38));
  const int n = contract->GetTickCurrentIndex(38);
  ASSERT_GT(n, 10);
  const double basis = contract->GetTickField(38, n - 1, 357) / std::pow(10.0, contract->GetDecimalPt());
  EXPECT_NEAR(basis, Plain(front.c_str()) - Plain("TSE.TW"), 1.0) << "within a point of the basis now";
  EXPECT_EQ(contract->GetTickField(38, n - 1, 47) % 60, 0) << "a minute's start";
  // A copy for a worker makes its own related key.
  CStockKey* copy = index.fnDupCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetRelatedStockKey(), contract);
  EXPECT_EQ(copy->GetRelatedStockKey()->GetRelatedStockKey(), copy);
  delete copy;
}

}  // namespace

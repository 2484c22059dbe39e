// The option strategy templates over small chains: every template's default
// pack and candidate list, the price and month edges, the futures leg, the
// single default match, and one build over the simulated market.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "StrategyMarket.h"
#include "StrategyRules.h"

namespace {

// A month of strikes lo..hi by 100, the call and the put of each adjacent.
COptSymbolList Month(int yyyymm, int lo, int hi) {
  COptSymbolList l;
  for (int k = lo; k <= hi; k += 100)
    for (bool call : {true, false}) {
      CSymbolInfoFutOpt i;
      i.nKind = 9;
      i.nYear = yyyymm / 100;
      i.nMonth = yyyymm % 100;
      i.bCall = call;
      i.dStrike = k;
      i.strStrike.Format("%d", k);
      i.strID.Format("%02d%02d%c%d", i.nYear % 100, i.nMonth, call ? 'C' : 'P', k);
      l.m_items.push_back(i);
    }
  return l;
}

// "B 2701C23000 | S 2701P23000"
std::string Describe(const CStrategyPack& p) {
  std::string s;
  for (int i = 0; i < p.GetLegCount(); ++i) {
    if (i) s += " | ";
    s += static_cast<char>(p.GetSide(i));
    s += ' ';
    s += static_cast<LPCSTR>(p.GetLeg(i)->strID);
  }
  return s;
}

std::unique_ptr<CRuleBase> Make(const char* cls) {
  CObject* o = CRuntimeClass::CreateObject(cls);
  CRuleBase* r = o && o->IsKindOf(RUNTIME_CLASS(CRuleBase)) ? static_cast<CRuleBase*>(o) : nullptr;
  if (!r) delete o;
  return std::unique_ptr<CRuleBase>(r);
}

struct Chain {
  COptSymbolList near = Month(202701, 22800, 23200);
  COptSymbolList far = Month(202702, 22800, 23300);
  CSymbolInfoFutOpt fut;
  Chain() {
    fut.strID = "MXF202701";
    fut.nKind = 6;
  }
  CRuleChain At(double price, const CRuleBase& r) const {
    CRuleChain c;
    c.dPrice = price;
    c.pNear = &near;
    c.pFar = r.GetMonthCount() == 2 ? &far : nullptr;
    c.pFutures = r.UsesFutures() ? &fut : nullptr;
    return c;
  }
};

struct Case {
  const char* cls;
  int step;              // NeedStrikeStep
  const char* def;       // the default pack at 23050
  int candidates;        // at step 100
  const char* first;     // the first candidate
  int flagged = 1;       // candidates equal to the default
};

// The near month 2701 lists 22800-23200, the far 2702 22800-23300; the price
// 23050 lies halfway between two strikes.
const Case kCases[] = {
    {"CRule00", 0, "B 2701C23000", 5, "B 2701C22800"},
    {"CRule01", 0, "S 2701P23000", 5, "S 2701P22800"},
    {"CRule02", 1, "S 2701C23100 | B 2701C23000", 4, "S 2701C22900 | B 2701C22800"},
    {"CRule03", 1, "B 2701P23000 | S 2701P23100", 4, "B 2701P22800 | S 2701P22900"},
    {"CRule04", 0, "B 2701C23000 | S 2701P23000", 5, "B 2701C22800 | S 2701P22800"},
    {"CRule05", 1, "B 2701C23100 | B 2701C23100 | S 2701C23000", 4, "B 2701C22900 | B 2701C22900 | S 2701C22800"},
    {"CRule06", 1, "B 2702C23000 | S 2701C23100", 4, "B 2702C22800 | S 2701C22900"},
    // Its candidates list the near leg first, so none equals the default.
    {"CRule07", 1, "B 2702C23100 | S 2701C23000", 5, "S 2701C22800 | B 2702C22900", 0},
    {"CRule08", 1, "B 2702C23100 | B 2702C23100 | S 2701C23000", 5, "B 2702C22900 | B 2702C22900 | S 2701C22800"},
    {"CRule09", 0, "B 2702C23100 | S 2701C23100", 5, "B 2702C22800 | S 2701C22800"},
    {"CRule010", 0, "B MXF202701 | S 2701C23100", 5, "B MXF202701 | S 2701C22800"},
    {"CRule10", 0, "B 2701P23100", 5, "B 2701P22800"},
    {"CRule11", 0, "S 2701C23100", 5, "S 2701C22800"},
    {"CRule12", 1, "B 2701P23100 | S 2701P23000", 4, "B 2701P22900 | S 2701P22800"},
    {"CRule13", 1, "B 2701C23100 | S 2701C23000", 4, "B 2701C22900 | S 2701C22800"},
    {"CRule14", 0, "S 2701C23100 | B 2701P23100", 5, "S 2701C22800 | B 2701P22800"},
    {"CRule15", 1, "B 2701P23000 | B 2701P23000 | S 2701P23100", 4, "B 2701P22800 | B 2701P22800 | S 2701P22900"},
    {"CRule16", 1, "B 2702P23100 | S 2701P23000", 5, "B 2702P22900 | S 2701P22800"},
    {"CRule17", 1, "B 2702P23000 | S 2701P23100", 4, "B 2702P22800 | S 2701P22900"},
    {"CRule18", 1, "B 2702P23000 | B 2702P23000 | S 2701P23100", 4, "B 2702P22800 | B 2702P22800 | S 2701P22900"},
    {"CRule19", 0, "B 2702P23000 | S 2701P23000", 5, "B 2702P22800 | S 2701P22800"},
    {"CRule110", 0, "S MXF202701 | S 2701P23000", 5, "S MXF202701 | S 2701P22800"},
    // Halfway: both strikes are 50 away; the lower one, earlier in the list, wins.
    {"CRule20", 0, "S 2701C23000 | S 2701P23000", 5, "S 2701C22800 | S 2701P22800"},
    {"CRule21", 1, "S 2701C23100 | S 2701P23000", 4, "S 2701C22900 | S 2701P22800"},
    {"CRule22", 0, "S 2701C23000 | B 2702C23000", 5, "S 2701C22800 | B 2702C22800"},
    {"CRule23", 0, "S 2701P23100 | B 2702P23100", 5, "S 2701P22800 | B 2702P22800"},
    {"CRule24", 1, "S 2701C23000 | B 2701C22900 | S 2701P23000 | B 2701P23100", 3,
     "S 2701C22900 | B 2701C22800 | S 2701P22900 | B 2701P23000"},
    {"CRule25", 1, "S 2701C23000 | B 2701C22900 | S 2701P23100 | B 2701P23200", 2,
     "S 2701C22900 | B 2701C22800 | S 2701P23000 | B 2701P23100"},
    {"CRule26", 1, "B 2701C23000 | S 2701C23100 | S 2701C23100", 4, "B 2701C22800 | S 2701C22900 | S 2701C22900"},
    {"CRule27", 1, "B 2701P23100 | S 2701P23000 | S 2701P23000", 4, "B 2701P22900 | S 2701P22800 | S 2701P22800"},
    {"CRule30", 0, "B 2701C23000 | B 2701P23000", 5, "B 2701C22800 | B 2701P22800"},
    {"CRule31", 1, "B 2701C23100 | B 2701P23000", 4, "B 2701C22900 | B 2701P22800"},
    {"CRule32", 1, "B 2702C23100 | S 2701C23100 | B 2702P23000 | S 2701P23000", 4,
     "B 2702C22900 | S 2701C22900 | B 2702P22800 | S 2701P22800"},
};

TEST(StrategyRulesTest, EveryTemplateBuildsItsDefaultAndCandidates) {
  const Chain chain;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.cls);
    std::unique_ptr<CRuleBase> rule = Make(c.cls);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->NeedStrikeStep(), c.step);
    EXPECT_TRUE(rule->MakeDefaultPackOn(chain.At(23050, *rule)));
    EXPECT_EQ(Describe(rule->m_pack), c.def);
    EXPECT_EQ(rule->m_pack.m_nDefaultMatch, 1);

    CStrategyPackVector packs;
    ASSERT_EQ(rule->MakePackListOn(chain.At(23050, *rule), 100, packs), 1);
    ASSERT_EQ(packs.GetSize(), c.candidates);
    EXPECT_EQ(Describe(*packs[0]), c.first);
    // The candidate that is the default position carries the flag.
    int flagged = 0;
    for (INT_PTR i = 0; i < packs.GetSize(); ++i)
      if (packs[i]->m_nDefaultMatch) {
        ++flagged;
        EXPECT_TRUE(*packs[i] == rule->m_pack);
      }
    EXPECT_EQ(flagged, c.flagged);
  }
}

TEST(StrategyRulesTest, PriceEdges) {
  const Chain chain;
  struct Edge {
    const char* cls;
    double price;
    int ok;
    const char* def;
  } const edges[] = {
      // On a strike: at or below takes it, above the next one up.
      {"CRule00", 23000, 1, "B 2701C23000"},
      {"CRule11", 23000, 1, "S 2701C23100"},
      // Above the top strike nothing lies above P.
      {"CRule00", 23500, 1, "B 2701C23200"},
      {"CRule11", 23500, 0, ""},
      {"CRule02", 23500, 0, "B 2701C23200"},
      // A zero price refuses the long call and the long put only.
      {"CRule00", 0, 0, ""},
      {"CRule10", 0, 0, ""},
      {"CRule11", 0, 1, "S 2701C22800"},
      // The butterfly needs a call below the nearest strike.
      {"CRule24", 22700, 0, "S 2701C22800 | S 2701P22800 | B 2701P22900"},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(std::string(e.cls) + " at " + std::to_string(e.price));
    std::unique_ptr<CRuleBase> rule = Make(e.cls);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->MakeDefaultPackOn(chain.At(e.price, *rule)), e.ok);
    EXPECT_EQ(Describe(rule->m_pack), e.def);
  }
  // A second build starts from an empty pack.
  std::unique_ptr<CRuleBase> rule = Make("CRule30");
  rule->MakeDefaultPackOn(chain.At(23050, *rule));
  rule->MakeDefaultPackOn(chain.At(23050, *rule));
  EXPECT_EQ(Describe(rule->m_pack), "B 2701C23000 | B 2701P23000");
}

TEST(StrategyRulesTest, CandidateWalksStopAtTheChainsEdges) {
  const Chain chain;
  // A step templates ignore, and one past the chain's width.
  std::unique_ptr<CRuleBase> straddle = Make("CRule30"), spread = Make("CRule02");
  CStrategyPackVector a, b;
  straddle->MakePackListOn(chain.At(23050, *straddle), 300, a);
  EXPECT_EQ(a.GetSize(), 5);
  spread->MakePackListOn(chain.At(23050, *spread), 500, b);
  EXPECT_EQ(b.GetSize(), 0);

  // The butterfly pairs a call and a put only when their strike texts match.
  Chain odd;
  for (CSymbolInfoFutOpt& i : odd.near.m_items)
    if (!i.bCall && i.dStrike == 23000) i.strStrike = "23000.0";
  std::unique_ptr<CRuleBase> fly = Make("CRule24");
  CStrategyPackVector c;
  fly->MakePackListOn(odd.At(23050, *fly), 100, c);
  ASSERT_EQ(c.GetSize(), 2);
  EXPECT_EQ(Describe(*c[0]), "S 2701C22900 | B 2701C22800 | S 2701P22900 | B 2701P23000");
  EXPECT_EQ(Describe(*c[1]), "S 2701C23100 | B 2701C23000 | S 2701P23100 | B 2701P23200");

  // Only the first candidate equal to the default carries the flag.
  Chain twice;
  twice.near.m_items.insert(twice.near.m_items.begin() + 4, twice.near.m_items[4]);  // C23000 again
  std::unique_ptr<CRuleBase> call = Make("CRule00");
  CStrategyPackVector d;
  call->MakePackListOn(twice.At(23050, *call), 0, d);
  ASSERT_EQ(d.GetSize(), 6);
  EXPECT_EQ(d[2]->m_nDefaultMatch + d[3]->m_nDefaultMatch, 1);
  EXPECT_EQ(d[2]->m_nDefaultMatch, 1);
}

// The chains the templates read from the trading library's stock manager.
class StrategyRulesChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_.m_targets = StockMgr()->arrOption.m_targets;
    savedFut_.m_targets = StockMgr()->arrFutures.m_targets;
    CFutOptTarget txo;
    txo.m_strTargetID = "TXO";
    txo.m_strUnderlyingID = "TSE.TW";
    for (int m : {202701, 202702}) {
      CStrikeMonth month;
      month.m_nYear = m / 100;
      month.m_nMonth = m % 100;
      month.m_list = Month(m, 22800, 23200);
      txo.m_months.push_back(month);
    }
    StockMgr()->arrOption.m_targets = {txo};
    StockMgr()->arrFutures.m_targets.clear();
  }
  void TearDown() override {
    StockMgr()->arrOption.m_targets = saved_.m_targets;
    StockMgr()->arrFutures.m_targets = savedFut_.m_targets;
  }
  void AddMonth(int yyyymm) {
    CStrikeMonth month;
    month.m_nYear = yyyymm / 100;
    month.m_nMonth = yyyymm % 100;
    month.m_list = Month(yyyymm, 22800, 23200);
    StockMgr()->arrOption.m_targets[0].m_months.push_back(month);
  }
  CFutOptTargetArray saved_, savedFut_;
};

TEST_F(StrategyRulesChainTest, MonthChoicesNeedTheMonthsTheyName) {
  CRuleBase rule;
  rule.m_strTargetID = kStrategyTargetID;
  const COptSymbolList *a = nullptr, *b = nullptr;
  ASSERT_TRUE(rule.GetStrikeLists(1, &a, nullptr));
  EXPECT_EQ(a->m_items[0].nMonth, 2);
  ASSERT_TRUE(rule.GetStrikeLists(0, &a, &b));
  EXPECT_EQ(b->m_items[0].nMonth, 2);
  EXPECT_FALSE(rule.GetStrikeLists(1, &a, &b));  // no third month
  EXPECT_FALSE(rule.GetStrikeLists(2, &a, nullptr));
  EXPECT_FALSE(rule.GetStrikeLists(0, nullptr, nullptr));

  std::unique_ptr<CRuleBase> calendar = Make("CRule09");
  calendar->m_strTargetID = kStrategyTargetID;
  CStrategyPackVector packs;
  EXPECT_EQ(calendar->MakePackList(0, packs, 1), 0);
  AddMonth(202703);
  EXPECT_EQ(calendar->MakePackList(0, packs, 1), 1);
  ASSERT_EQ(packs.GetSize(), 5);
  EXPECT_EQ(Describe(*packs[0]), "B 2703C22800 | S 2702C22800");
  // An empty month counts as missing.
  StockMgr()->arrOption.m_targets[0].m_months[2].m_list.m_items.clear();
  EXPECT_FALSE(rule.GetStrikeLists(1, &a, &b));
  calendar->m_strTargetID.Empty();  // no pool key was taken
}

TEST_F(StrategyRulesChainTest, FuturesTemplatesNeedTheMiniFuturesMonth) {
  std::unique_ptr<CRuleBase> rule = Make("CRule010");
  rule->m_strTargetID = kStrategyTargetID;
  CStrategyPackVector packs;
  EXPECT_EQ(rule->MakePackList(0, packs, 0), 0);  // no MXF chain
  EXPECT_EQ(rule->MakeDefaultPack(0), 0);
  CFutOptTarget mxf;
  mxf.m_strTargetID = "MXF";
  CStrikeMonth m;
  CSymbolInfoFutOpt f;
  f.strID = "MXF202701";
  f.nKind = 6;
  m.m_list.m_items.push_back(f);
  mxf.m_months.push_back(m);
  StockMgr()->arrFutures.m_targets = {mxf};
  EXPECT_EQ(rule->MakePackList(0, packs, 1), 0);  // no second month
  EXPECT_EQ(rule->MakePackList(0, packs, 0), 1);
  ASSERT_EQ(packs.GetSize(), 5);
  EXPECT_EQ(Describe(*packs[0]), "B MXF202701 | S 2701C22800");
  rule->m_strTargetID.Empty();
}

// Over the simulated market: the index options' chain priced at the index.
using StrategyRulesMarketTest = StrategyMarketTest;

TEST_F(StrategyRulesMarketTest, StraddleAtTheNearestStrikeOfTheFirstMonth) {
  std::unique_ptr<CRuleBase> rule = Make("CRule30");
  // The options' underlying stands in for the continuous id the market lacks.
  ASSERT_TRUE(rule->SetTargetID("TSE.TW"));
  EXPECT_EQ(StockMgr()->GetStockKeyRefCount("TSE.TW"), 1);
  ASSERT_TRUE(rule->MakeDefaultPack(0));
  CString text;
  const double p = StockMgr()->GetPriceNow(StockMgr()->GetPoolStockKey("TSE.TW"), text, "");
  const CSymbolInfoFutOpt* call = rule->m_pack.GetLeg(0);
  const CSymbolInfoFutOpt* put = rule->m_pack.GetLeg(1);
  const CFutOptTarget* txo = StockMgr()->arrOption.LookupFromTargetID(kStrategyTargetID);
  ASSERT_TRUE(txo);
  EXPECT_EQ(call->nYear * 100 + call->nMonth, txo->m_months[0].m_nYear * 100 + txo->m_months[0].m_nMonth);
  EXPECT_TRUE(call->bCall);
  EXPECT_FALSE(put->bCall);
  EXPECT_EQ(call->strStrike, put->strStrike);
  EXPECT_LE(std::fabs(call->dStrike - p), 50.5);
  rule.reset();
  EXPECT_EQ(StockMgr()->GetStockKeyRefCount("TSE.TW"), 0);
}

}  // namespace

// Quote rows over the install image's scenario: the alternative names the
// generator gives symbols (tables 155-157, 164) and an emerging stock of
// exchange 12, whose volumes are shares shown as lots.
#include <gtest/gtest.h>

#include "QuoteRowFixture.h"
#include "ScenarioUniverse.h"

using namespace quoterowtest;
namespace qp = quotepacket;

namespace {

// Positions in this list are the keys the tests hand to Build: 0 is 2330.TW, 3 the emerging
// 9101.EM, 4 the contract. Reordering it would pair the expected names with other symbols.
constexpr const char* kScenarioIds[] = {"2330.TW", "600519.SH", "0700.HK", "9101.EM", "TXF202601.TF"};

class QuoteRowScenarioTest : public QuoteRowFixture {
 protected:
  void SetUp() override {
    std::shared_ptr<const sim::Universe> u = zephtest::InstallUniverse();
    // A fatal failure here makes gtest skip the test body, so no row is built on a universe that
    // did not load.
    ASSERT_TRUE(u);
    SetUpWith(u, {std::begin(kScenarioIds), std::end(kScenarioIds)});
  }
};

TEST_F(QuoteRowScenarioTest, RowsAndCellsCarryTheAlternativeNames) {
  struct Case {
    int key;
    const char *name, *n164, *n155, *n156, *n157;
  } cases[] = {
      {0, "台積電", "台積", "Taiwan Semiconductor Manufacturing Co., Ltd.", "台灣積體電路製造股份有限公司", "TSMC"},
      {1, "貴州茅台", "茅台", "Kweichow Moutai Co., Ltd.", "貴州茅台酒股份有限公司", "GZMT"},
      {2, "騰訊控股", "騰訊", "Tencent Holdings Ltd.", "騰訊控股有限公司", "Tencent"},
      {3, "瑞昇生技", "瑞昇", "Ruisheng Biotech Co., Ltd.", "瑞昇生技股份有限公司", "RSB"},
      {4, "臺股期貨2601", "", "", "", ""},  // a contract has none: the grid shows its code
  };
  CQuoteRowRing ring;
  ring.SetCapacity(8);
  for (const Case& c : cases) {
    SCOPED_TRACE(kScenarioIds[c.key]);
    CQuoteRow* row = Build(c.key, Packet());
    ASSERT_TRUE(row);
    EXPECT_STREQ(row->strName, c.name);
    EXPECT_STREQ(row->strName164, c.n164);
    EXPECT_STREQ(row->strName155, c.n155);
    EXPECT_STREQ(row->strName156, c.n156);
    EXPECT_STREQ(row->strName157, c.n157);
    // The queue lets go of the row without freeing it, because the ring owns it after Append; held
    // by both, it would be deleted twice.
    m_queue->DetachAll();
    const int slot = ring.Append(row);
    ASSERT_GE(slot, 0);
    for (auto [kind, want] : {std::pair<int, const char*>{164, c.n164}, {155, c.n155}, {156, c.n156}, {157, c.n157}}) {
      // The preset text must be replaced even when the name is empty, as for the contract at key
      // 4.
      CString text = "stale";
      ring.GetCellText(slot, kind, text, 0);
      EXPECT_STREQ(text, want) << kind;
    }
  }
}

TEST_F(QuoteRowScenarioTest, AnEmergingStockIsOfExchange12AndCountsSharesInLots) {
  // Value B has 0 whole lots and 250 shares, so 0 + 250 / 1,000 gives 0.250: having no whole lot
  // does not blank the text.
  CQuoteRow* row = Build(3, Packet().Set(qp::kValueA, 3).Set(qp::kValueA2, 500).Set(qp::kValueB, 0).Set(qp::kValueB2, 250));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->nType, 12);
  EXPECT_EQ(row->nExch, 12);
  EXPECT_STREQ(row->strExchName, "興櫃市場");
  EXPECT_STREQ(row->strValueA, "3.500");  // 3 lots and 500 shares of 1,000 a lot
  EXPECT_STREQ(row->strValueB, "0.250");
}

}  // namespace

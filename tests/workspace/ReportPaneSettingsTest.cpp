// The settings of the quick report pane (kind 15) and of the trade report
// bar: the pane ratios' text, the layout moved to what the account trades,
// the defaults, the copies, and the bar's registry values.
#include <gtest/gtest.h>

#include <unistd.h>

#include "PageModelFixture.h"
#include "QuickReportModeData.h"
#include "RegConfig.h"
#include "TradeReportModeData.h"

namespace {

// Checks how two mode-data classes keep their settings: CQuickReportModeData through XML text and
// CTradeReportModeData through registry values. The pane ratio text that both of them store is
// tested first by itself. The layout tests are tables in which a fresh object takes a layout, one
// call acts on it and the getter shows the result. The registry test runs on a fixture that sets
// the key names before it opens the key, and its steps build on what earlier steps stored there.
TEST(ReportPaneSettingsTest, PaneRatioTexts) {
  const struct {
    const char* text;
    double d1, d2;
  } cases[] = {{"", 0, 0}, {"0.3", 0.3, 0}, {"0.3,0.7", 0.3, 0.7}, {"0.3,0.7,0.9", 0.3, 0.7}, {"x,0.5", 0, 0.5}};
  for (const auto& c : cases) {
    // Both start at -1, which no row expects, so a pass shows that both outputs are written even
    // for empty text. An unreadable part gives 0 without stopping the other: "x,0.5" yields 0 and
    // 0.5.
    double a = -1, b = -1;
    ParsePaneRatio(c.text, a, b);
    EXPECT_DOUBLE_EQ(a, c.d1) << c.text;
    EXPECT_DOUBLE_EQ(b, c.d2) << c.text;
  }
  EXPECT_EQ(FormatPaneRatio(0.5, 0), "0.500000,0.000000");
}

TEST(ReportPaneSettingsTest, ANewQuickReportSavesItsKeysAndLoadsAsStored) {
  CQuickReportModeData a;
  a.SetInit(0);
  const CString xml = pagetest::SaveText(a);
  EXPECT_NE(xml.Find("PaneRatio=\"0.000000,0.000000\""), -1) << (LPCSTR)xml;
  EXPECT_NE(xml.Find("Layout=\"0\""), -1);
  EXPECT_NE(xml.Find("MiniTradeDealType=\"0\""), -1);
  EXPECT_EQ(xml.Find("SyncTradeBar"), -1) << "only when set";
  EXPECT_EQ(xml.Find("FontSize"), -1) << "fonts only while in use";
  CQuickReportModeData b;
  // Loading takes 9 as it stands, although the setter refuses 8 in DefaultsAndCopies.
  // ResetDefaults then brings the value back to 0.
  ASSERT_TRUE(pagetest::LoadText(b, "<Mode PaneRatio=\"0.3,0.7\" MiniTradeDealType=\"9\"/>"));
  EXPECT_DOUBLE_EQ(b.GetPaneRatio1(), 0.3);
  EXPECT_DOUBLE_EQ(b.GetPaneRatio2(), 0.7);
  EXPECT_EQ(b.GetMiniTradeDealType(), 9) << "as stored";
  b.ResetDefaults();
  EXPECT_EQ(b.GetMiniTradeDealType(), 0);
  // A page saved before the ratios were kept loads the same.
  CQuickReportModeData c;
  ASSERT_TRUE(pagetest::LoadText(c, "<Mode Layout=\"2\" MiniTradeDealType=\"3\" SyncTradeBar=\"1\"/>"));
  EXPECT_EQ(c.GetLayout(), 2);
  EXPECT_EQ(c.GetMiniTradeDealType(), 3);
  EXPECT_EQ(c.GetSyncTradeBar(), 1);
  EXPECT_DOUBLE_EQ(c.GetPaneRatio1(), 0);
}

// Within layouts 4, 5 and 13 the mask bits choose the result: 0x01 gives 3, 0x02 gives 4 and 0x10
// gives 5. With 0x12 both 4 and 5 fit, so each stays and 13 goes to 4; with mask 0 all three stay.
// Layouts 9 and 17 become 0 and 1 even with mask 0.
TEST(ReportPaneSettingsTest, TheLayoutMovesToWhatTheAccountTrades) {
  const struct {
    int mask;
    int from, to;
  } cases[] = {{0x01, 9, 0},  {0x01, 14, 0}, {0x01, 10, 1}, {0x01, 17, 1}, {0x01, 4, 3},  {0x01, 5, 3},
               {0x01, 13, 3}, {0x01, 2, 2},  {0x01, 11, 11}, {0x01, 18, 18}, {0x12, 5, 5},  {0x12, 4, 4},
               {0x12, 13, 4}, {0x10, 13, 5}, {0x00, 9, 0},  {0x00, 17, 1}, {0x00, 4, 4},  {0x00, 5, 5},
               {0x00, 13, 13}, {0x02, 5, 4}, {0x10, 4, 5}};
  for (const auto& c : cases) {
    CQuickReportModeData d;
    d.SetLayout(c.from);
    d.AdjustLayoutToMask(c.mask);
    EXPECT_EQ(d.GetLayout(), c.to) << "mask " << c.mask << " layout " << c.from;
  }
}

TEST(ReportPaneSettingsTest, DefaultsAndCopies) {
  const struct {
    int layout, after;
  } resets[] = {{19, 0}, {6, 6}, {7, 7}, {2, 2}};
  for (const auto& c : resets) {
    CQuickReportModeData d;
    d.SetLayout(c.layout);
    d.ResetDefaults();
    EXPECT_EQ(d.GetLayout(), c.after) << c.layout;
  }
  CQuickReportModeData src;
  src.SetLayout(16);
  src.SetSyncTradeBar(1);
  // Size 20 marks the source's fonts; the check after operator= works because a new object's size
  // is not 20.
  src.GetFontSet().SetFontSize(20);
  CQuickReportModeData assigned;
  assigned = src;
  EXPECT_EQ(assigned.GetLayout(), 16);
  EXPECT_EQ(assigned.GetSyncTradeBar(), 1);
  EXPECT_NE(assigned.GetFontSet().GetFontSize(), 20) << "operator= leaves the fonts";
  CQuickReportModeData copied;
  copied.CopyFrom(src);
  EXPECT_EQ(copied.GetLayout(), 16);
  EXPECT_EQ(copied.GetFontSet().GetFontSize(), 20) << "CopyFrom takes the base's too";
  CQuickReportModeData setter;
  setter.SetLayout(20);
  setter.SetLayout(-1);
  setter.SetMiniTradeDealType(8);
  EXPECT_EQ(setter.GetLayout(), 0) << "out of range: kept";
  EXPECT_EQ(setter.GetMiniTradeDealType(), 0);
}

// The process id in the product name gives each test process its own registry key, so parallel
// runs do not overwrite each other's values.
class TradeReportSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_product.Format("peloWendRPT%d", (int)getpid());
    CRegConfigEx::SetKeyNames("Zeph", m_product, "RPT");
    ASSERT_TRUE(m_reg.InitKey(0, 0));
  }
  void TearDown() override {
    m_reg.Close();
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Zeph\\" + m_product);
    CRegConfigEx::SetKeyNames(nullptr, nullptr, nullptr);
  }
  CString m_product;
  CRegConfigEx m_reg;
};

TEST_F(TradeReportSettingsTest, TheBarKeepsItsLayoutAndRatiosInTheRegistry) {
  CTradeReportModeData d;
  EXPECT_FALSE(d.LoadFromRegistry(nullptr));
  ASSERT_TRUE(d.LoadFromRegistry(&m_reg));
  EXPECT_EQ(d.GetLayout(), 2) << "nothing stored";
  EXPECT_DOUBLE_EQ(d.GetPaneRatio1(), 0);
  CTradeReportModeData fresh;
  // A new object holds layout 0, while loading from the empty key gave 2, so saving without
  // loading first stores 0.
  ASSERT_TRUE(fresh.SaveToRegistry(&m_reg));
  EXPECT_EQ(m_reg.LoadString("Setting", "PaneRatio", ""), "0.000000,0.000000");
  EXPECT_EQ(m_reg.LoadInt("Setting", "Layout", -1), 0);
  EXPECT_EQ(d.SetLayout(3), 3);
  EXPECT_EQ(d.GetLayout(), 2) << "3 is no layout";
  d.SetPaneRatio1(0.25);
  d.SetPaneRatio2(0.6);
  d.SetLayout(1);
  ASSERT_TRUE(d.SaveToRegistry(&m_reg));
  CTradeReportModeData back;
  ASSERT_TRUE(back.LoadFromRegistry(&m_reg));
  EXPECT_EQ(back.GetLayout(), 1);
  EXPECT_DOUBLE_EQ(back.GetPaneRatio1(), 0.25);
  EXPECT_DOUBLE_EQ(back.GetPaneRatio2(), 0.6);
  // Written straight to the key, past SetLayout, to show that loading does not apply the setter's
  // range check.
  m_reg.SaveInt("Setting", "Layout", 7);
  ASSERT_TRUE(back.LoadFromRegistry(&m_reg));
  EXPECT_EQ(back.GetLayout(), 7) << "as stored; the bar shows it as 2";
  CTradeReportModeData assigned;
  // Set before the assignment, so that copying the base's kind as well would overwrite the 3.
  assigned.SetPaneKind(3);
  assigned = back;
  EXPECT_EQ(assigned.GetPaneKind(), 3) << "operator= leaves the base";
  EXPECT_DOUBLE_EQ(assigned.GetPaneRatio2(), 0.6);
}

}  // namespace

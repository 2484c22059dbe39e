// The K chart's first wizard page over a pane, as the change-kind command
// opens it: the frequency list (period 1 shown as 2), the rotation's range
// check while rotation is on, and what Finish writes.
#include "WizardFixture.h"

#include "DrawHelperHooks.h"
#include "KChartModeData.h"
#include "LogCapture.h"
#include "SettingsSheet.h"
#include "MarketModeData.h"
#include "RegionResources.h"
#include "TradeUtil.h"
#include "VerticalTab.h"

namespace {

using namespace wizardtest;

class KChartWizardPagesTest : public WizardFixture {};

TEST_F(KChartWizardPagesTest, FrequencySwitchesAndRotationReachThePane) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  auto* def = dynamic_cast<CKChartModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(10));
  ASSERT_NE(def, nullptr);
  def->SetFreq(1);
  int chosenFreq = 0;
  const int kind = Run(10, 0,
      {[&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1242)) << "the K chart's first page";
         const int n = dlgtest::Rows(page, 1242, true);
         ASSERT_EQ(n, 13) << "periods 2 to 13 and 17";
         EXPECT_EQ(SendDlgItemMessageA(page, 1242, CB_GETITEMDATA, 0, 0), 2);
         EXPECT_EQ(dlgtest::Selected(page, 1242, true), 0) << "period 1 shows as 2";
         EXPECT_NE(dlgtest::Text(h, ID_WIZFINISH).find("(&K)"), std::string::npos) << "this page's caption rule";
         dlgtest::SelectRow(page, 1242, 3, true);
         chosenFreq = int(SendDlgItemMessageA(page, 1242, CB_GETITEMDATA, 3, 0));
         dlgtest::Click(page, 1161);
         CheckDlgButton(page, 1182, BST_CHECKED);
         dlgtest::Click(page, 1182);
         SetDlgItemTextA(page, 1123, "2");
         dlgtest::Click(h, ID_WIZFINISH);
       },
       [&](HWND h) {
         ASSERT_EQ(GetDlgItem(h, ID_WIZFINISH), nullptr) << "the range's message";
         dlgtest::Ok(h);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1242));
         SetDlgItemTextA(page, 1123, "20");
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  EXPECT_EQ(kind, 10);
  auto* k = dynamic_cast<CKChartModeData*>(Record()->GetModeDataOfKind(10));
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->GetFreq(), chosenFreq);
  EXPECT_EQ(k->GetLockSymbol(), TRUE);
  EXPECT_EQ(k->GetSymbolRotate(), 1);
  EXPECT_EQ(k->GetSymbolCycleTime(), 20);
}

// The main chart page, reached by Next from the first page, over the
// scenario market's symbols.
class KChartMainChartPageTest : public MarketWizardFixture {
 protected:
  void SetUp() override {
    MarketWizardFixture::SetUp();
    stock.benchmarks["2317.TW"] = "TSE.TW";
    def = dynamic_cast<CKChartModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(10));
    ASSERT_NE(def, nullptr);
  }
  // A type radio as a click leaves the group.
  static void ChooseType(HWND page, int nID) {
    for (int id : {1164, 1166, 1168, 1169, 1170, 1171, 1172}) CheckDlgButton(page, id, BST_UNCHECKED);
    CheckDlgButton(page, nID, BST_CHECKED);
    dlgtest::Click(page, nID);
  }
  static dlgtest::Step Next() {
    return [](HWND h) { dlgtest::Click(h, ID_WIZNEXT); };
  }
  CKChartModeData* Chart() { return dynamic_cast<CKChartModeData*>(Record()->GetModeDataOfKind(10)); }
  CKChartModeData* def = nullptr;
};

// The stored coordinates show and stay; the box kind switch reloads the size from the settings, dropping what was typed;
// the three-line-break value typed goes to every frequency with the type.
TEST_F(KChartMainChartPageTest, TypeCoordinatesAndValuesGoToEveryFrequency) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  def->SetMainChartTypeAll(1);
  def->SetCoordTypeAll(2);
  def->SetOXParamAll(0, 0);
  def->SetOXParamAll(1, 250);
  def->SetTLBParamAll(3);
  CString benchmark;
  ASSERT_TRUE(CTradeUtil::GetSymbolDisplayText("TSE.TW", benchmark));
  Run(10, 0,
      {[&](HWND h) {
         dlgtest::Type(ShownPage(h), 1121, "2317");
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1172)) << "the main chart page";
         EXPECT_EQ(IsDlgButtonChecked(page, 1166), BST_CHECKED);
         EXPECT_EQ(IsDlgButtonChecked(page, 1167), BST_CHECKED);
         EXPECT_EQ(dlgtest::Text(page, 1125), std::string(benchmark)) << "the symbol's benchmark";
         EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, 1141)));
         EXPECT_EQ(dlgtest::Text(page, 1124), "0.0250");
         dlgtest::Type(page, 1124, "9.0000");
         dlgtest::SelectRow(page, 1244, 1, true);
         EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, 1141))) << "the percentage";
         EXPECT_EQ(dlgtest::Text(page, 1124), "2.50") << "reloaded, two decimals";
         ChooseType(page, 1172);
         dlgtest::Type(page, 1126, "7");
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  CKChartModeData* k = Chart();
  ASSERT_NE(k, nullptr);
  for (int freq : {2, 9, 13}) {
    EXPECT_EQ(k->GetMainChartType(freq), 6) << freq;
    EXPECT_EQ(k->GetMainChartSetting(freq)->GetTLB(), 7) << freq;
  }
  CString symbol;
  EXPECT_TRUE(k->GetActiveSymbol(symbol));
  EXPECT_EQ(symbol, "2317.TW") << "the first page's symbol is stored";
  EXPECT_EQ(k->GetCoordType(), 2);
  EXPECT_EQ(k->GetOXParam(0), 1);
  EXPECT_EQ(k->GetOXParam(1), 250) << "point and figure not chosen: its size stays";
}

// The compare chart with an empty box asks for the symbol when the page is
// left; a cancelled search keeps the page; a typed code is resolved and
// written at once.
TEST_F(KChartMainChartPageTest, CompareChartNeedsItsSymbol) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  bool searched = false;
  Run(10, 0,
      {Next(),
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1170));
         ChooseType(page, 1170);
         dlgtest::Type(page, 1125, "");
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         searched = !GetDlgItem(h, ID_WIZNEXT);
         dlgtest::Cancel(h);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1170)) << "the page kept";
         dlgtest::Type(page, 1125, "2330");
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         ASSERT_FALSE(GetDlgItem(ShownPage(h), 1170)) << "the next page";
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  EXPECT_TRUE(searched) << "the symbol search opened";
  CKChartModeData* k = Chart();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->GetMainChartType(2), 4);
  EXPECT_EQ(k->GetMainChartSetting(9)->GetCompareSymbol(), "2330.TW");
}

// The overlay page, the third: one frequency at a time, written at Finish.
class KChartOverlayPageTest : public WizardFixture {
 protected:
  static dlgtest::Step Next() {
    return [](HWND h) { dlgtest::Click(h, ID_WIZNEXT); };
  }
  static int SelectedFreq(HWND page) {
    return int(SendDlgItemMessageA(page, 1242, CB_GETITEMDATA, dlgtest::Selected(page, 1242, true), 0));
  }
  static void SelectFreq(HWND page, int nFreq) {
    for (int i = 0; i < dlgtest::Rows(page, 1242, true); i++)
      if (SendDlgItemMessageA(page, 1242, CB_GETITEMDATA, i, 0) == nFreq) return dlgtest::SelectRow(page, 1242, i, true);
    ADD_FAILURE() << "no frequency " << nFreq;
  }
  static void Switch(HWND page, int nID, bool bOn) {
    CheckDlgButton(page, nID, bOn ? BST_CHECKED : BST_UNCHECKED);
    dlgtest::Click(page, nID);
  }
  CKChartModeData* Chart() { return dynamic_cast<CKChartModeData*>(Record()->GetModeDataOfKind(10)); }
};

// A period outside its range shows as the default and is saved as shown; a
// line switched off keeps its values; each frequency keeps its own edits;
// the SAR starting at its maximum keeps Finish on the page.
TEST_F(KChartOverlayPageTest, EachFrequencyKeepsItsEditsUntilFinish) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  auto* def = dynamic_cast<CKChartModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(10));
  ASSERT_NE(def, nullptr);
  def->SetFreq(8);
  CMainChartSetting* m8 = def->GetMainChartSetting(8);
  m8->SetMAShown(0, TRUE);
  m8->SetMAPeriod(0, 800);
  m8->SetMAShown(1, TRUE);
  m8->SetMAPeriod(1, 33);
  m8->SetMACalcType(1, 2);
  const int before9 = def->GetMainChartSetting(9)->GetMAPeriod(0);
  Run(10, 0,
      {Next(), Next(),
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1191)) << "the overlay page";
         EXPECT_EQ(SelectedFreq(page), 8) << "the first page's frequency";
         EXPECT_EQ(dlgtest::Text(page, 1121), "5") << "800 is outside 1..720";
         EXPECT_EQ(dlgtest::Text(page, 1122), "33");
         Switch(page, 1182, false);
         dlgtest::Type(page, 1122, "44");  // not saved: the line is off
         SelectFreq(page, 9);
         EXPECT_EQ(dlgtest::Text(page, 1121), std::to_string(before9));
         Switch(page, 1190, true);
         dlgtest::Type(page, 1135, "0.10");
         dlgtest::Type(page, 1137, "0.1");
         {
           zephtest::LogCapture log;  // the message shows as the log's line on this display
           dlgtest::Click(h, ID_WIZFINISH);
           EXPECT_EQ(log.Count(std::string(zephtest::LoadText(43517))), 1);
         }
         ASSERT_EQ(ShownPage(h), page) << "the page kept";
         dlgtest::Type(page, 1137, "0.3");
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  CKChartModeData* k = Chart();
  ASSERT_NE(k, nullptr);
  CMainChartSetting* n8 = k->GetMainChartSetting(8);
  EXPECT_EQ(n8->GetMAPeriod(0), 5) << "saved as shown";
  EXPECT_FALSE(n8->IsMAShown(1));
  EXPECT_EQ(n8->GetMAPeriod(1), 33);
  EXPECT_EQ(n8->GetMACalcType(1), 2);
  CMainChartSetting* n9 = k->GetMainChartSetting(9);
  EXPECT_TRUE(n9->IsSARShown());
  EXPECT_EQ(n9->GetSARParam(0), 10);
  EXPECT_EQ(n9->GetSARParam(2), 3);
  EXPECT_FALSE(n8->IsSARShown() && n8->GetSARParam(2) == 3) << "frequency 8 untouched by 9's edit";
}

// Apply to all frequencies copies the shown overlays over every frequency's,
// frequency 1 included.
TEST_F(KChartOverlayPageTest, ApplyToAllReachesEveryFrequency) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  Run(10, 0,
      {Next(), Next(),
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1191));
         Switch(page, 1189, true);
         dlgtest::Type(page, 1131, "33");
         Switch(page, 1191, true);
         dlgtest::Click(page, 1101);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  CKChartModeData* k = Chart();
  ASSERT_NE(k, nullptr);
  for (int freq : CKChartModeData::SettingFrequencies()) {
    CMainChartSetting* m = k->GetMainChartSetting(freq);
    EXPECT_TRUE(m->IsBBandShown()) << freq;
    EXPECT_EQ(m->GetBBandParam(0), 33) << freq;
    EXPECT_TRUE(m->IsCDPShown()) << freq;
  }
}

// The sub-chart page, the fourth: written into the settings whenever it is
// left or finished.
class KChartSubChartPageTest : public KChartOverlayPageTest {
 protected:
  void SetUp() override {
    KChartOverlayPageTest::SetUp();
    m_sheet.Start();
  }
  void TearDown() override {
    m_sheet.Stop();
    KChartOverlayPageTest::TearDown();
  }
  // Sub chart k shown with the indicator at a catalogue place.
  static void Choose(HWND page, int k, int nGroup, int nEntry) {
    Switch(page, 1181 + k, true);
    dlgtest::SelectRow(page, 1247 + k, nGroup, true);
    dlgtest::SelectRow(page, 1242 + k, nEntry, true);
  }
  static dlgtest::Step RangeMessage() {
    return [](HWND h) {
      ASSERT_EQ(GetDlgItem(h, ID_WIZNEXT), nullptr) << "the range's message";
      dlgtest::Ok(h);
    };
  }
  SheetMessages m_sheet;
};

// Parameters are capped at 90 even where the indicator's own range is
// wider; 1004's second period is never below its first; what passes is in
// the settings once the page is left.
TEST_F(KChartSubChartPageTest, ParametersAreCappedAndWrittenOnLeaving) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  int freq = 0;
  Run(10, 0,
      {Next(), Next(), Next(),
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1252)) << "the sub-chart page";
         freq = int(SendDlgItemMessageA(page, 1252, CB_GETITEMDATA, dlgtest::Selected(page, 1252, true), 0));
         Choose(page, 0, 0, 3);  // 1004: three periods up to 360
         EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, 1123))) << "its third row";
         dlgtest::Type(page, 1121, "100");
         dlgtest::Type(page, 1122, "120");
         dlgtest::Type(page, 1123, "130");
         dlgtest::Click(h, ID_WIZNEXT);
       },
       RangeMessage(),
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1252)) << "the page kept";
         dlgtest::Type(page, 1121, "20");
         dlgtest::Type(page, 1122, "10");
         dlgtest::Type(page, 1123, "40");
         dlgtest::Click(h, ID_WIZNEXT);
       },
       RangeMessage(),
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1252));
         dlgtest::Type(page, 1122, "30");
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         ASSERT_FALSE(GetDlgItem(ShownPage(h), 1252)) << "the font page";
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  CKChartModeData* k = Chart();
  ASSERT_NE(k, nullptr);
  CSubChartSetting* s = k->GetSubChartSetting(freq, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsShown());
  EXPECT_EQ(s->GetID(1), 1004);
  EXPECT_EQ(s->GetParam(0), 20);
  EXPECT_EQ(s->GetParam(1), 30);
  EXPECT_EQ(s->GetParam(2), 40);
}

// A symbol sub chart's edit names the first symbol of its information
// list by that list's caption rule: caption and long caption for the index
// list 8, the long caption for the others, "Undefined" for a short entry,
// nothing for an empty list.
TEST_F(KChartSubChartPageTest, SymbolSubChartsShowTheirListsDisplayNames) {
  DrawHelperHooks& hooks = GetDrawHelperHooks();
  const DrawHelperHooks saved = hooks;
  hooks.fnInfoArray = [](int kind, std::vector<CInfoListItem>& items) {
    items.clear();
    if (kind == 8) items.push_back({"加權", "TSE", "指數", 4});
    if (kind == 10) items.push_back({"金", "GOLD", "黃金期貨", 4});
    if (kind == 11) items.push_back({"選", "OPT1", "選擇權", 2});
    return TRUE;
  };
  const struct {
    int entry;  // place in the catalogue's symbol group
    const char* shown;
  } cases[] = {{25, "加權指數"}, {26, "黃金期貨"}, {27, "Undefined"}, {33, ""}};
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  std::vector<std::string> seen;
  Run(10, 0,
      {Next(), Next(), Next(), [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1252)) << "the sub-chart page";
         for (const auto& c : cases) {
           Choose(page, 0, 2, c.entry);
           seen.push_back(dlgtest::Text(page, 1136));
         }
         dlgtest::Cancel(h);
       }});
  hooks = saved;
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); i++) EXPECT_EQ(seen[i], cases[i].shown) << cases[i].entry;
}

// With no main chart, a page without a sub chart refuses (43520); Apply
// copies the shown sub charts over every frequency, frequency 1 included.
TEST_F(KChartSubChartPageTest, NoChartAtAllRefusesAndApplyReachesEveryFrequency) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  auto* def = dynamic_cast<CKChartModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(10));
  ASSERT_NE(def, nullptr);
  def->SetMainChartTypeAll(5);
  Run(10, 0,
      {Next(), Next(), Next(),
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1252));
         for (int id = 1181; id <= 1185; id++) Switch(page, id, false);
         dlgtest::Click(h, ID_WIZFINISH);
         ASSERT_EQ(m_sheet.ids, std::vector<UINT>{43520});
         ASSERT_EQ(ShownPage(h), page) << "the page kept";
         Choose(page, 1, 0, 1);  // 1002: one period
         dlgtest::Type(page, 1124, "12");
         dlgtest::Click(page, 1101);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  CKChartModeData* k = Chart();
  ASSERT_NE(k, nullptr);
  for (int freq : CKChartModeData::SettingFrequencies()) {
    CSubChartSetting* s = k->GetSubChartSetting(freq, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsShown()) << freq;
    EXPECT_EQ(s->GetID(1), 1002) << freq;
    EXPECT_EQ(s->GetParam(0), 12) << freq;
    EXPECT_FALSE(k->GetSubChartSetting(freq, 0)->IsShown()) << freq;
  }
}

}  // namespace

namespace {

using namespace wizardtest;

class FontAndLinePagesTest : public WizardFixture {
 protected:
  static CVerticalTab* Strip(HWND page) {
    return static_cast<CVerticalTab*>(CWnd::FromHandlePermanent(GetDlgItem(page, 8464)));
  }
};

// The index line: a stored line kind of 11 shows the first entry with the
// radios locked on the second type and no overlap, and Finish writes 11 back
// that way; the font page is the kind's last, its strip naming the steps.
TEST_F(FontAndLinePagesTest, IndexLineKeepsAFixedLineKind) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  auto* def = dynamic_cast<CAdvModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(3));
  ASSERT_NE(def, nullptr);
  def->SetAdvID(11);
  def->SetType(1);
  def->SetOverlap(1);
  Run(3, 0,
      {[&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1183)) << "the line page";
         EXPECT_EQ(dlgtest::Selected(page, 1242, true), 0);
         EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1161)));
         EXPECT_EQ(IsDlgButtonChecked(page, 1162), BST_CHECKED);
         EXPECT_EQ(IsDlgButtonChecked(page, 1183), BST_UNCHECKED);
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1244)) << "the font page";
         EXPECT_FALSE(Visible(h, ID_WIZNEXT)) << "the kind's last page";
         CVerticalTab* strip = Strip(page);
         ASSERT_EQ(strip->GetHeaderCount(), 4);
         EXPECT_EQ(strip->GetHeaderTitle(0), Str(36004));
         EXPECT_EQ(strip->GetHeaderTitle(2), Str(47109));
         EXPECT_EQ(strip->GetActiveTab(), 2);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  auto* adv = dynamic_cast<CAdvModeData*>(Record()->GetModeDataOfKind(3));
  ASSERT_NE(adv, nullptr);
  EXPECT_EQ(adv->GetAdvID(), 11);
  EXPECT_EQ(adv->GetType(), 2);
  EXPECT_EQ(adv->GetOverlap(), 0);
}

// The K chart's five pages: the strip names each step, and the font page
// is the last.
TEST_F(FontAndLinePagesTest, KChartStripNamesTheStepsItHolds) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  Run(10, 0,
      {[&](HWND h) {
         CVerticalTab* strip = Strip(ShownPage(h));
         ASSERT_EQ(strip->GetHeaderCount(), 7);
         for (int j = 1; j <= 5; j++) EXPECT_EQ(strip->GetHeaderTitle(j), Str(47129 + j)) << j;
         EXPECT_EQ(strip->GetHeaderText(2), Str(47230));
         EXPECT_EQ(strip->GetHeaderTitle(6), Str(47100));
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         EXPECT_TRUE(Visible(h, ID_WIZNEXT)) << "the main chart page";
         EXPECT_EQ(Strip(ShownPage(h))->GetActiveTab(), 2);
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         EXPECT_EQ(Strip(ShownPage(h))->GetActiveTab(), 3) << "the overlay page";
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         EXPECT_EQ(Strip(ShownPage(h))->GetActiveTab(), 4) << "the sub-chart page";
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         EXPECT_FALSE(Visible(h, ID_WIZNEXT));
         EXPECT_EQ(Strip(ShownPage(h))->GetActiveTab(), 5);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  EXPECT_NE(Record()->GetModeDataOfKind(10), nullptr);
}

}  // namespace

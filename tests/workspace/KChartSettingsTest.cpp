// The K-chart settings and their sheet: the settings' frequencies and main
// chart rules, their page-document form, the sheet's forms and ShowPan
// choice with the page mnemonics, restore and save as default.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zwin/InputHooks.h>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "KChartSettingSheet.h"
#include "PageModelFixture.h"
#include "PaneFrame.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

using pagetest::ReadRoot;
using pagetest::SetPtr;

CString SaveText(CModeData& data) {
  CXmlDoc doc;
  doc.LoadStringA("<Mode/>");
  SetPtr root(CXmlAttrSet::Create(doc, TRUE));
  if (!data.Save(root.get(), 109)) return CString();
  CString xml;
  root->GetXml(xml);
  return xml;
}

BOOL LoadText(CModeData& data, const CString& xml) {
  ReadRoot r(xml);
  return r.ok && data.Load(r.set.get(), 109);
}

TEST(KChartModeDataTest, SavesLoadsAndCopiesEveryFrequency) {
  CKChartModeData data;
  data.SetFreq(3);
  data.SetShowPan(2, 0);
  data.SetLineWidth(4);
  data.SetSymbolRotate(1);
  data.SetSymbolCycleTime(30);
  data.GetListID().FromString("2,G01");
  data.SetActiveSymbol("2330.TW", TRUE, FALSE);
  data.SetMainChartTypeAll(3);
  data.SetOXParamAll(1, 250);
  data.SetCompareSymbolAll("TSE.TW");
  CMainChartSetting* m = data.GetMainChartSetting(9);
  m->SetMAPeriod(5, 120);
  m->SetSARShown(TRUE);
  m->SetSARParam(2, 3);
  CSubChartSetting* s = data.GetSubChartSetting(9, 4);
  s->SetID(0, 100);
  s->SetID(1, 22);
  s->SetParam(2, 7);
  s->SetParamText("A");
  s->SetShown(TRUE);
  data.SetFontSize(18);

  const CString text = SaveText(data);
  ASSERT_FALSE(text.IsEmpty());
  CKChartModeData back;
  ASSERT_TRUE(LoadText(back, text));
  EXPECT_EQ(std::string(SaveText(back)), std::string(text));
  EXPECT_EQ(back.GetMainChartSetting(9)->GetMAPeriod(5), 120);
  EXPECT_EQ(back.GetSubChartSetting(9, 4)->GetParamText(), "A");
  EXPECT_EQ(back.GetListID().ToString(), "2,G01");

  CKChartModeData copy;
  copy = back;
  EXPECT_EQ(std::string(SaveText(copy)), std::string(text));
  CKChartModeData byCopyFrom;
  byCopyFrom.CopyFrom(back);
  EXPECT_EQ(std::string(SaveText(byCopyFrom)), std::string(text));

  // The settings of a page written before these keys existed load as defaults.
  CKChartModeData old;
  ASSERT_TRUE(LoadText(old, "<Mode ShowPan1=\"1\"/>"));
  EXPECT_EQ(old.GetFreq(), 8);
  EXPECT_EQ(old.GetShowPan(3), 1);
}

TEST(KChartModeDataTest, MainChartRulesOverTheFrequencies) {
  CKChartModeData data;
  EXPECT_EQ(data.GetCoordType(), 3) << "no main chart settings yet";
  EXPECT_EQ(data.SetMainChartTypeAll(7), 0);
  EXPECT_EQ(data.SetMainChartTypeAll(-1), 0);
  ASSERT_EQ(data.SetMainChartTypeAll(6), 1);
  // Every frequency of the list before 14 (17 comes between 5 and 6), none after.
  for (int f : {1, 2, 5, 17, 6, 13}) EXPECT_EQ(data.GetMainChartSetting(f)->GetType(), 6) << f;
  for (int f : {14, 15}) EXPECT_EQ(data.GetMainChartSetting(f)->GetType(), 0) << f;
  EXPECT_EQ(CKChartModeData::SettingFrequencies(), (std::vector<int>{1, 2, 3, 4, 5, 17, 6, 7, 8, 9, 10, 11, 12, 13}));

  // Type 5 (no main chart) reads as 1 while no sub chart 0..4 shows.
  data.SetMainChartTypeAll(5);
  for (int i = 0; i < 6; i++) data.GetSubChartSetting(8, i)->SetShown(FALSE);
  EXPECT_EQ(data.GetMainChartType(8), 1);
  data.GetSubChartSetting(8, 5)->SetShown(TRUE);
  EXPECT_EQ(data.GetMainChartType(8), 1) << "slot 5 does not count";
  data.GetSubChartSetting(8, 2)->SetShown(TRUE);
  EXPECT_EQ(data.GetMainChartType(8), 5);
  data.GetSubChartSetting(8, 2)->SetPaneState(3);
  EXPECT_EQ(data.GetMainChartType(8), 1) << "a hidden sub chart is not shown";
  data.SetMainChartTypeAll(2);
  data.GetSubChartSetting(8, 0)->SetShown(TRUE);
  data.GetMainChartSetting(8)->SetPaneState(3);
  EXPECT_EQ(data.GetMainChartType(8), 5) << "a hidden main chart is none";
  data.RestorePanes(8);
  EXPECT_EQ(data.GetMainChartType(8), 2);

  // Indices outside their ranges.
  EXPECT_EQ(data.GetShowPan(5), 0);
  data.SetShowPan(-1, 0);
  EXPECT_EQ(data.GetSubChartSetting(8, 6), nullptr);
  CMainChartSetting* m = data.GetMainChartSetting(8);
  EXPECT_EQ(m->GetMAPeriod(6), -1);
  m->SetMACalcType(0, 3);
  EXPECT_EQ(m->GetMACalcType(0), 0) << "types of 3 or more are ignored";
  data.SetOXParamAll(3, 9);
  EXPECT_EQ(data.GetOXParam(3), -1);
}

// ---- the sheet

class KChartSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    if (!be || std::string(be->Name()) != "headless") zdisplay::Select("headless");
    zwin::EnsureInputSink();
    savedFrame = GetPaneFrameHooks();
    savedDefaults = GetSettingsDefaultsHooks();
    GetPaneFrameHooks().fnDefaultRecord = [this] { return &defaults; };
  }
  void TearDown() override {
    GetPaneFrameHooks() = savedFrame;
    GetSettingsDefaultsHooks() = savedDefaults;
  }
  // Which template each page of the sheet has, in order.
  static std::vector<int> Templates(CPropertySheet& sheet) {
    std::vector<int> v;
    for (int i = 0; i < sheet.GetPageCount(); i++) v.push_back(int(size_t(sheet.GetPage(i)->m_psp.pszTemplate)));
    return v;
  }
  // The page shown after each of Alt+G, Alt+M, Alt+I, Alt+B's buttons, each
  // pressed on the first page.
  static std::vector<int> Mnemonics(CKChartSettingSheet& sheet) {
    std::vector<int> v;
    for (UINT id = 1115; id <= 1118; id++) {
      sheet.SetActivePage(0);
      sheet.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(sheet.m_hWnd, id));
      v.push_back(sheet.GetActiveIndex());
    }
    return v;
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  PaneFrameHooks savedFrame;
  SettingsDefaultsHooks savedDefaults;
  CPaneRecord defaults;
};

TEST_F(KChartSheetTest, FormsChooseThePages) {
  struct Case {
    int form;
    std::vector<int> templates;
  } cases[] = {{1, {318, 319, 320}}, {0, {318, 319, 320}}, {2, {320}}, {3, {320}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    CKChartSettingSheet sheet(nullptr, c.form);
    EXPECT_EQ(Templates(sheet), c.templates);
    EXPECT_EQ(sheet.IsPagePresent(0), c.form != 2 && c.form != 3);
  }
}

TEST_F(KChartSheetTest, ShowPanFlagsAndModeChooseThePagesAndTheirMnemonics) {
  struct Case {
    int mode;
    std::vector<int> flags;  // ShowPan 0..3
    std::vector<int> templates;
    std::vector<int> mnemonics;  // page shown by G, M, I, B
  } cases[] = {
      {0, {1, 1, 1, 1}, {319}, {0, 0, 0, 0}},
      {0, {1, 0, 1, 1}, {}, {}},
      {1, {1, 1, 1, 1}, {320}, {0, 0, 0, 0}},
      {1, {1, 1, 0, 1}, {}, {}},
      {2, {1, 0, 1, 1}, {318, 320}, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10000 + c.flags[0] * 1000 + c.flags[1] * 100 + c.flags[2] * 10 + c.flags[3]);
    CKChartSettingSheet sheet(nullptr);
    CKChartModeData data;
    for (int i = 0; i < 4; i++) data.SetShowPan(i, c.flags[i]);
    sheet.SetModeData(data);
    sheet.AddPagesByShowPan(c.mode);
    EXPECT_EQ(Templates(sheet), c.templates);
    if (c.templates.empty()) continue;
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(Mnemonics(sheet), c.mnemonics);
    sheet.DestroyWindow();
  }
}

}  // namespace

// The signal board's pages over the scenario's alert lists. The alert-list
// page: the default is chosen and switched on; none switched on refuses
// (43509); an added list is switched on, and two give the board three tabs
// of columns (one for all). The filter, condition and display pages: what
// they show of the stored settings, their refusals, and what Finish stores.
#include "../workspace/EntitleExchanges.h"
#include "KorrProxy.h"
#include "SettingsSheet.h"
#include "SignalFilterPage.h"
#include "SignalModeData.h"
#include "WizardFixture.h"

namespace {

using namespace wizardtest;

class SignalWizardPagesTest : public MarketWizardFixture {};

TEST_F(SignalWizardPagesTest, SwitchedOnListsGiveTheTabs) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  std::vector<UINT> messages;
  const SettingsSheetHooks saved = GetSettingsSheetHooks();
  GetSettingsSheetHooks().fnShowMessageId = [&](CWnd*, UINT nID, UINT) {
    messages.push_back(nID);
    return IDOK;
  };
  int chosen = 0;
  Run(8, 0,
      {[&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1204)) << "the alert-list page";
         EXPECT_NE(dlgtest::Text(h, ID_WIZFINISH).find("(&K)"), std::string::npos);
         auto* list = static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(GetDlgItem(page, 1202)));
         ASSERT_NE(list, nullptr);
         chosen = list->GetCount();
         ASSERT_EQ(chosen, 1) << "the default alert list";
         EXPECT_EQ(list->GetCheck(0), 1);
         list->SetCheck(0, 0);
         dlgtest::Click(h, ID_WIZFINISH);
         EXPECT_EQ(messages, std::vector<UINT>{43509});
         ASSERT_EQ(ShownPage(h), page) << "the page kept";
         ASSERT_GT(dlgtest::Rows(page, 1204), 0);
         dlgtest::SelectRow(page, 1204, 0);
         dlgtest::Click(page, 1103);
         chosen = list->GetCount();
         ASSERT_EQ(chosen, 2);
         EXPECT_EQ(list->GetCheck(1), 1) << "added switched on";
         list->SetCheck(0, 1);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  GetSettingsSheetHooks() = saved;
  auto* s = dynamic_cast<CSignalModeData*>(Record()->GetModeDataOfKind(8));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetAlertSelectIDs().GetSize(), chosen);
  EXPECT_EQ(s->GetAlertIDs().GetSize(), 2);
  EXPECT_EQ(s->GetColumnWidths().size(), 3u) << "a tab each and one for all";
  EXPECT_EQ(s->GetStartColumns().GetSize(), 3);
}

class SignalLaterPagesTest : public MarketWizardFixture {
 protected:
  void SetUp() override {
    MarketWizardFixture::SetUp();
    m_sheet.Start();
    def = dynamic_cast<CSignalModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(8));
    ASSERT_NE(def, nullptr);
  }
  void TearDown() override {
    if (m_korr) KorrFini();
    m_sheet.Stop();
    MarketWizardFixture::TearDown();
  }
  // Next from the alert-list page, nPages times.
  static dlgtest::Step NextTo(int nPages) {
    return [nPages](HWND h) {
      for (int i = 0; i < nPages; i++) dlgtest::Click(h, ID_WIZNEXT);
    };
  }
  static void Tick(HWND page, int nID, bool bOn) {
    CheckDlgButton(page, nID, bOn ? BST_CHECKED : BST_UNCHECKED);
    dlgtest::Click(page, nID);
  }
  static bool On(HWND page, int nID) { return IsDlgButtonChecked(page, nID) == BST_CHECKED; }
  CSignalModeData* Board() { return dynamic_cast<CSignalModeData*>(Record()->GetModeDataOfKind(8)); }

  CSignalModeData* def = nullptr;
  SheetMessages m_sheet;
  bool m_korr = false;
};

// The catalogue's markets decide the rows; a switched-on price is stored in
// hundredths, a value typed for a switched-off filter is neither checked nor
// stored; the exchange filter needs a ticked exchange, and one part of
// exchange 1 stores its id once with only its own flag.
TEST_F(SignalLaterPagesTest, FilterPageMarketsThresholdsAndExchanges) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  def->SetAvgVolThreshold(4000, 5);
  const int flags = CSignalFilterPage::MarketFlags();
  ASSERT_TRUE(flags & 1) << "the scenario has Taiwan's alert lists";
  HWND filter = nullptr;
  Run(8, 0,
      {NextTo(1), [&](HWND h) {
         HWND page = filter = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1193)) << "the filter page";
         EXPECT_TRUE(Visible(h, ID_WIZNEXT));
         for (int m = 0; m < CSignalModeData::kMarkets; m++) {
           const bool offered = (flags & CSignalFilterDlg::MarketBit(m)) != 0;
           EXPECT_EQ(Enabled(page, 1181 + m), offered) << m;
           EXPECT_EQ(Enabled(page, 1187 + m), offered) << m;
           EXPECT_EQ(Enabled(page, 1147 + m), offered) << m;
           EXPECT_FALSE(Enabled(page, 1121 + m)) << "off: " << m;
         }
         Tick(page, 1186, true);
         EXPECT_TRUE(Enabled(page, 1126));
         dlgtest::Type(page, 1126, "12.50");
         dlgtest::Type(page, 1132, "0");  // the volume filter is off
         Tick(page, 1193, true);
         dlgtest::Click(h, ID_WIZFINISH);
         EXPECT_EQ(m_sheet.ids, std::vector<UINT>{43512});
         ASSERT_EQ(ShownPage(h), page) << "the page kept";
         auto* list = dynamic_cast<CSignalExchangeList*>(CWnd::FromHandlePermanent(GetDlgItem(page, 1202)));
         ASSERT_NE(list, nullptr);
         const int otc = list->GetSpecialIndex(1);
         ASSERT_GE(otc, 0);
         Tick(page, 1193, false);
         list->SetCheck(otc, 1);
         SendMessageA(page, WM_COMMAND, MAKEWPARAM(1202, CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(list->m_hWnd));
         EXPECT_TRUE(On(page, 1193)) << "an exchange ticked ticks the filter";
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  ASSERT_NE(filter, nullptr);
  CSignalModeData* b = Board();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->IsPriceFilterOn(5), 1);
  EXPECT_EQ(b->GetPriceThreshold(5), 1250);
  EXPECT_EQ(b->IsAvgVolFilterOn(5), 0);
  EXPECT_EQ(b->GetAvgVolThreshold(5), 4000) << "a switched-off filter keeps its value";
  EXPECT_EQ(b->GetFilterByExch(), 1);
  ASSERT_EQ(b->GetExchIDs().GetSize(), 1);
  EXPECT_EQ(b->GetExchIDs()[0], 1u);
  EXPECT_EQ(b->GetExchFlag(0), 0);
  EXPECT_EQ(b->GetExchFlag(1), 1);
}

// Without stored conditions the spin boxes show their starting values; a
// stored switched-off value shows and is kept at Finish; the heads follow
// the login's exchanges; a value out of range counts only while ticked.
TEST_F(SignalLaterPagesTest, ConditionPageValuesRangesAndEntitlements) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  zephtest::EntitleExchanges(m_korr, {1, 7});
  CSignalCondition ratio(1, 1, 0);
  ratio.SetValues({7});
  def->GetConditions() = {ratio};
  Run(8, 0,
      {NextTo(2), [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1184)) << "the condition page";
         const std::pair<int, const char*> shown[] = {{1121, "100"}, {1124, "7"},  {1122, "15"},
                                                      {1125, "3"},   {1123, "1000"}, {1126, "3"}};
         for (const auto& [id, text] : shown) {
           EXPECT_EQ(dlgtest::Text(page, id), text) << id;
           EXPECT_FALSE(Enabled(page, id)) << id;
         }
         for (int id : {1181, 1184, 1182, 1185}) EXPECT_TRUE(Enabled(page, id)) << "entitled: " << id;
         for (int id : {1183, 1186}) EXPECT_FALSE(Enabled(page, id)) << "the mainland is not entitled";
         Tick(page, 1182, true);
         EXPECT_TRUE(Enabled(page, 1122));
         dlgtest::Type(page, 1122, "20");
         Tick(page, 1185, true);
         dlgtest::Type(page, 1125, "2");
         dlgtest::Click(h, ID_WIZNEXT);  // the range's message box: the next step
         ASSERT_EQ(ShownPage(h), page) << "2 is below the ratio's range";
         Tick(page, 1185, false);
         EXPECT_FALSE(Enabled(page, 1125));
         dlgtest::Click(h, ID_WIZFINISH);
       },
       [](HWND box) {
         EXPECT_EQ(GetDlgItem(box, ID_WIZNEXT), nullptr) << "the message box, not the sheet";
         dlgtest::Ok(box);
       }});
  CSignalModeData* b = Board();
  ASSERT_NE(b, nullptr);
  const auto& c = b->GetConditions();
  ASSERT_EQ(c.size(), 6u);
  struct Want {
    int market, kind;
    bool on;
    std::vector<int> values;
  } want[] = {{1, 0, false, {}}, {1, 1, false, {7}}, {7, 0, true, {20}},
              {7, 1, false, {}}, {8, 0, false, {}},  {8, 1, false, {}}};
  for (size_t i = 0; i < 6; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c[i].GetFirst(), want[i].market);
    EXPECT_EQ(c[i].GetSecond(), want[i].kind);
    EXPECT_EQ(c[i].IsOn() != 0, want[i].on);
    EXPECT_EQ(c[i].GetValues(), want[i].values);
  }
}

// The last page: Finish in Next's place; the scrolling line leaves only the
// speed; rotation off accepts any interval and keeps the stored one; no
// ticked column refuses (43529); a moved column goes into the order.
TEST_F(SignalLaterPagesTest, DisplayPageTypeRotationAndColumns) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  def->SetType(1);
  def->SetRotate(0);
  def->SetCycleTime(4);
  CUIntArray order, shown;
  for (UINT f = 0; f < 8; f++) order.Add(f);
  shown.Add(2);
  def->SetAllFieldSort(order);
  def->SetSelectField(shown);
  Run(8, 0,
      {NextTo(3), [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1245)) << "the display page";
         EXPECT_FALSE(Visible(h, ID_WIZNEXT));
         EXPECT_TRUE(On(page, 1162));
         EXPECT_FALSE(Enabled(page, 1245));
         EXPECT_FALSE(Enabled(page, 1122)) << "rotation off";
         ASSERT_EQ(dlgtest::Rows(page, 1202), 5);
         CheckDlgButton(page, 1162, BST_UNCHECKED);
         Tick(page, 1161, true);
         EXPECT_TRUE(Enabled(page, 1245));
         for (int id : {1181, 1182, 1202, 1101, 1102}) EXPECT_FALSE(Enabled(page, id)) << id;
         CheckDlgButton(page, 1161, BST_UNCHECKED);
         Tick(page, 1162, true);
         EXPECT_TRUE(Enabled(page, 1202));
         EXPECT_FALSE(Enabled(page, 1245));
         dlgtest::Type(page, 1122, "200");
         auto* list = static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(GetDlgItem(page, 1202)));
         ASSERT_NE(list, nullptr);
         list->SetCheck(0, 0);
         dlgtest::Click(h, ID_WIZFINISH);
         EXPECT_EQ(m_sheet.ids, std::vector<UINT>{43529});
         ASSERT_EQ(ShownPage(h), page);
         list->SetCheck(0, 1);  // field 2
         dlgtest::SelectRow(page, 1202, 0);
         dlgtest::Click(page, 1102);
         EXPECT_EQ(dlgtest::Selected(page, 1202), 1);
         EXPECT_TRUE(Enabled(page, 1101));
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  CSignalModeData* b = Board();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetType(), 1);
  EXPECT_EQ(b->GetCycleTime(), 4) << "rotation off keeps the stored time";
  std::vector<UINT> got;
  for (INT_PTR i = 0; i < b->GetAllFieldSort().GetSize(); i++) got.push_back(b->GetAllFieldSort()[i]);
  EXPECT_EQ(got, (std::vector<UINT>{0, 1, 3, 2, 4, 5, 6, 7}));
  ASSERT_EQ(b->GetSelectField().GetSize(), 1);
  EXPECT_EQ(b->GetSelectField()[0], 2u);
}

}  // namespace

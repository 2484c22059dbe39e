// The comparison chart's wizard pages over the scenario market: the watch
// list's first symbol shown without a stored one, a typed symbol resolved on
// Return and told to the sheet at once, the rotation time kept while not
// rotating; the display page's line width and switches.
#include "EffectModeData.h"
#include "EffectWizardPages.h"
#include "WizardFixture.h"

namespace {

using namespace wizardtest;

// Runs the wizard for kind 16 on seeded defaults and compares the pane's record with what was
// typed and clicked. Refusals are observed in two places: m_sheet gathers message ids, while texts
// gathers the messages passed to the replaced page model hook. The hooks are global state, so the
// fixture saves them before replacing one and puts them back first thing in the tear-down.
class EffectWizardPagesTest : public MarketWizardFixture {
 protected:
  void SetUp() override {
    MarketWizardFixture::SetUp();
    m_sheet.Start();
    m_savedModel = GetPageModelHooks();
    // Keeps the text and answers OK at once, so no message box waits for a user. The lambda
    // captures the fixture and must not stay installed after it.
    GetPageModelHooks().fnShowMessageStr = [this](LPCSTR lpszText, UINT) {
      texts.push_back(lpszText);
      return IDOK;
    };
  }
  void TearDown() override {
    GetPageModelHooks() = m_savedModel;
    m_sheet.Stop();
    MarketWizardFixture::TearDown();
  }
  static CEffectModeData* Of(CModeData* p) { return dynamic_cast<CEffectModeData*>(p); }
  // A symbol typed into a box and Return pressed there.
  static void Enter(HWND page, int nID, const char* text) {
    HWND box = GetDlgItem(page, nID);
    SetFocus(box);
    dlgtest::Type(page, nID, text);
    MSG m{box, WM_KEYDOWN, VK_RETURN, 0};
    // The key message is handed straight to the page instead of being posted, so the symbol is
    // already resolved when this returns.
    CWnd::FromHandlePermanent(page)->PreTranslateMessage(&m);
  }
  SheetMessages m_sheet;
  PageModelHooks m_savedModel;
  std::vector<std::string> texts;  // the period messages
};

TEST_F(EffectWizardPagesTest, SymbolResolvedAtOnceAndDisplayReachThePane) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  CEffectModeData* def = Of(GetDefaultPaneRecord().GetModeDataOfKind(16));
  ASSERT_NE(def, nullptr);
  // With no stored symbol the page has to fall back to the watch list's first, which is set on the
  // next line.
  def->ClearActiveSymbol();
  stock.firstSymbol = "2330.TW";
  // Rotation off greys the time box; the 7 is there to prove that the box is not written back.
  def->m_nRotate = 0;
  def->m_nCycleTime = 7;
  def->m_nLockSymbol = 0;
  def->m_nDrawGrid = 1;
  def->m_nHidePrice = 0;
  CString first, typed;
  ASSERT_TRUE(CTradeUtil::GetSymbolDisplayText("2330.TW", first));
  ASSERT_TRUE(CTradeUtil::GetSymbolDisplayText("2317.TW", typed));
  Run(16, 0, {[&](HWND h) {
        auto* sheet = dynamic_cast<CWizardPropertySheet*>(CWnd::FromHandlePermanent(h));
        ASSERT_NE(sheet, nullptr);
        HWND page = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(page, 1183)) << "the symbol page";
        EXPECT_EQ(dlgtest::Text(page, 1121), std::string(first)) << "the watch list's first";
        EXPECT_EQ(first.Left(5), "2330 ") << "a default exchange's symbol without its suffix";
        EXPECT_FALSE(Enabled(page, 1123)) << "not rotating";
        HWND box = GetDlgItem(page, 1121);
        SetFocus(box);
        dlgtest::Type(page, 1121, "2317");
        MSG m{box, WM_KEYDOWN, VK_RETURN, 0};
        auto* p = CWnd::FromHandlePermanent(page);
        ASSERT_NE(p, nullptr);
        // A true result means the key was consumed, so Return does not go on to press the dialog's
        // default button.
        EXPECT_TRUE(p->PreTranslateMessage(&m)) << "Return is the box's";
        EXPECT_EQ(dlgtest::Text(page, 1121), std::string(typed));
        EXPECT_EQ(GetFocus(), box);
        CString live;
        // Read from the sheet's data before any page change, so the write must have come from
        // Return itself.
        EXPECT_TRUE(Of(sheet->GetModeDataOfKind(16))->GetActiveSymbol(live));
        EXPECT_EQ(live, "2317.TW") << "told at once";
        // Next still succeeds with 999 in the greyed box, and the stored time stays 7.
        dlgtest::Type(page, 1123, "999");  // not checked while not rotating
        // Both radios are set by hand because CheckDlgButton does not clear the rest of the group;
        // the click then notifies the page.
        CheckDlgButton(page, 1161, BST_CHECKED);
        CheckDlgButton(page, 1162, BST_UNCHECKED);
        dlgtest::Click(page, 1161);
        dlgtest::Click(h, ID_WIZNEXT);
        ASSERT_TRUE(GetDlgItem(ShownPage(h), 1129)) << "the comparison page";
        dlgtest::Click(h, ID_WIZNEXT);

        HWND display = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(display, 25003)) << "the display page, the kind's last";
        EXPECT_FALSE(Visible(h, ID_WIZNEXT));
        // Row 2 is stored as line width 3, the row's position plus one.
        dlgtest::SelectRow(display, 1245, 2, true);
        CheckDlgButton(display, 1181, BST_UNCHECKED);
        dlgtest::Click(display, 1181);
        CheckDlgButton(display, 25003, BST_CHECKED);
        dlgtest::Click(display, 25003);
        dlgtest::Click(h, ID_WIZFINISH);
      }});
  CEffectModeData* b = Of(Record()->GetModeDataOfKind(16));
  ASSERT_NE(b, nullptr);
  CString symbol;
  EXPECT_TRUE(b->GetActiveSymbol(symbol));
  EXPECT_EQ(symbol, "2317.TW");
  EXPECT_EQ(b->m_nLockSymbol, 1);
  EXPECT_EQ(b->m_nCycleTime, 7) << "not written while not rotating";
  EXPECT_EQ(b->m_nLineWidth, 3);
  EXPECT_EQ(b->m_nDrawGrid, 0);
  EXPECT_EQ(b->m_nHidePrice, 1);
}

// The comparison page: a date box's form and numbers, a range of less than
// two periods, and repeats of the main or an earlier symbol each keep the
// page once; what passes reaches the pane.
TEST_F(EffectWizardPagesTest, CompareDatesPeriodsAndRepeats) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  CEffectModeData* def = Of(GetDefaultPaneRecord().GetModeDataOfKind(16));
  ASSERT_NE(def, nullptr);
  def->ClearActiveSymbol();
  stock.firstSymbol = "2330.TW";  // the watch list's first shows
  def->m_nFreqType = 2;  // months
  def->m_nRangeMode = 0;
  // Empties each comparison slot, so the symbols found at the end can only be those typed here.
  for (int i = 0; i < CEffectModeData::kOthers; i++) def->SetOther(i, "");
  CString tsmc;
  ASSERT_TRUE(CTradeUtil::GetSymbolDisplayText("2330.TW", tsmc));
  Run(16, 0, {[&](HWND h) {
        dlgtest::Click(h, ID_WIZNEXT);
        HWND page = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(page, 1129)) << "the comparison page";
        EXPECT_TRUE(Enabled(page, 1243));
        EXPECT_FALSE(Enabled(page, 1127)) << "a recent period";
        {
          auto* sheet = dynamic_cast<CWizardPropertySheet*>(CWnd::FromHandlePermanent(h));
          CString main;
          Of(sheet->GetModeDataOfKind(16))->GetActiveSymbol(main);
          EXPECT_EQ(main, "2330.TW") << "the shown symbol, kept on leaving its page";
        }
        // Sets up two repeats for later: the first box equals the main symbol, and the third
        // equals the second.
        Enter(page, 1121, "2330");  // the main symbol
        Enter(page, 1122, "2317");
        Enter(page, 1123, "2317");
        // Switches from a recent period to a date range: the date box becomes usable and the
        // period list is greyed. The range mode goes from 0 to 2.
        SendDlgItemMessageA(page, 1163, BM_CLICK, 0, 0);
        EXPECT_TRUE(Enabled(page, 1128));
        EXPECT_FALSE(Enabled(page, 1243));
        struct Case {
          const char *start, *end;
          UINT nMessage;  // 0: the period message
        } const cases[] = {
            {"2023-02-01", "2023/05/01", 60072},
            {"1969/12/31", "2023/05/01", 60073},
            {"2023/5/2", "2023/05/31", 0},  // the same month
        };
        for (const Case& c : cases) {
          // Both collectors are cleared for each case, so a message counts for its own dates
          // alone. The repeats are already in the boxes, yet the id cases expect just the date's
          // message: dates are checked first.
          m_sheet.ids.clear();
          texts.clear();
          dlgtest::Type(page, 1128, c.start);
          dlgtest::Type(page, 1129, c.end);
          dlgtest::Click(h, ID_WIZNEXT);
          EXPECT_EQ(ShownPage(h), page) << c.start;
          if (c.nMessage) EXPECT_EQ(m_sheet.ids, std::vector<UINT>{c.nMessage}) << c.start;
          else EXPECT_EQ(texts.size(), 1u) << c.start;
        }
        m_sheet.ids.clear();
        // February 2023 has 28 days, so day 31 runs three days over and becomes 3 March. Spaces
        // around the slashes are accepted. The end date is still 2023/05/31 from the last case,
        // and March to May makes enough periods.
        dlgtest::Type(page, 1128, "2023 / 2 / 31");
        dlgtest::Click(h, ID_WIZNEXT);
        // Two boxes repeat a symbol, but the single id shows that one message covers both.
        EXPECT_EQ(m_sheet.ids, std::vector<UINT>{60071}) << "the repeats";
        ASSERT_EQ(ShownPage(h), page);
        EXPECT_EQ(dlgtest::Text(page, 1128), "2023/03/03") << "the calendar's day, rewritten";
        EXPECT_EQ(dlgtest::Text(page, 1121), "") << "the main symbol";
        EXPECT_EQ(dlgtest::Text(page, 1123), "") << "an earlier box's";
        EXPECT_NE(dlgtest::Text(page, 1122), "");
        // The refusal emptied the repeated boxes itself, so the second try passes without further
        // typing.
        dlgtest::Click(h, ID_WIZNEXT);
        ASSERT_NE(ShownPage(h), page) << "leaving again succeeds";
        dlgtest::Click(h, ID_WIZFINISH);
      }});
  CEffectModeData* b = Of(Record()->GetModeDataOfKind(16));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->m_nRangeMode, 2);
  EXPECT_EQ(CEffectModeData::DateText(b->GetStartDate()), "20230303");
  EXPECT_EQ(CEffectModeData::DateText(b->GetEndDate()), "20230531");
  EXPECT_EQ(b->GetOther(0), "");
  // The symbol keeps the slot of its own box; the emptied slots on either side are not closed up.
  EXPECT_EQ(b->GetOther(1), "2317.TW");
  EXPECT_EQ(b->GetOther(2), "");
}

}  // namespace

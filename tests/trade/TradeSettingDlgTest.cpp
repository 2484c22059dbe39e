// The trade settings and trade safety sheets over a logged-in service: pages
// present by mask and reached by their keys, the kinds a service trades,
// page 1's odd-lot copy, the odd-share volume's range, the summary only once
// every page shown has applied, and the safety sheet changing the library
// only on an OK that every page passed.
#include <gtest/gtest.h>

#include <vector>

#include "../zephTrade/TradeTestSupport.h"
#include "DealMgr.h"
#include "DialogDriver.h"
#include "PageControls.h"
#include "RegionLibrary.h"
#include "settings/TradeSafeSettingDlg.h"
#include "settings/TradeSettingDlg.h"

namespace {

// The sheet with the summary answered by the test.
class TestSheet : public CTradeSettingDlg {
 public:
  using CTradeSettingDlg::CTradeSettingDlg;
  // Counts the call and copies both line arrays, so a test can read the summary's text after the
  // sheet is done with it. The return value is the button the sheet sees: IDCANCEL keeps it open,
  // the default IDOK lets it close.
  INT_PTR RunSummary(const CStringArray& left, const CStringArray& right) override {
    ++summaries;
    lastLeft.Copy(left);
    lastRight.Copy(right);
    return summaryAnswer;
  }
  int summaries = 0;
  INT_PTR summaryAnswer = IDOK;
  CStringArray lastLeft, lastRight;
};

// Puts a visible frame and a logged-in SIMS behind every sheet. The sheet edits m_copy, and
// messages collects the string ids the pages would have shown, so a test checks both without a
// real message box.
class TradeSettingDlgTest : public tradetest::TradeFixture {
 protected:
  void SetUp() override {
    TradeFixture::SetUp();
    m_oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_frame.CreateEx(0, NULL, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, NULL, NULL));
    ASSERT_TRUE(DealMgr()->Init(m_frame.GetSafeHwnd()));
    LogIn("SIMS");
    ASSERT_TRUE(DealMgr()->SetActService("SIMS"));
    // The hook captures this, so TearDown takes it out before anything else goes.
    SetTradeSettingMessageFn([this](CWnd*, UINT nID, UINT) {
      messages.push_back(nID);
      return IDOK;
    });
  }
  void TearDown() override {
    SetTradeSettingMessageFn(nullptr);
    // The sheet's window goes before its object, and both before the frame that is its parent.
    // m_sheet is empty in tests that never call Open.
    if (m_sheet && m_sheet->m_hWnd) m_sheet->DestroyWindow();
    m_sheet.reset();
    DealMgr()->Term();
    CDealMgr::SetActServiceTSID("");
    m_frame.DestroyWindow();
    AfxSetResourceHandle(m_oldResource);
    TradeFixture::TearDown();
  }
  // Each call replaces m_sheet, so a reference from an earlier Open is dead afterwards. EXPECT is
  // used because a gtest ASSERT cannot stand in a function that returns a value.
  TestSheet& Open(UINT nMask) {
    m_sheet = std::make_unique<TestSheet>("sheet", &m_frame, nMask, 0);
    m_sheet->SetSetting(&m_copy);
    EXPECT_TRUE(m_sheet->Create(&m_frame));
    return *m_sheet;
  }
  // Takes the page's number, counted from 1, not its index in the sheet. Activating comes first,
  // since a property page gets its window only when it is first shown.
  HWND Page(int n) {
    CPropertyPage* p = m_sheet->GetPageOf(n);
    m_sheet->SetActivePage(p);
    return p->GetSafeHwnd();
  }
  bool PressOk() { return pagetest::PressOk(*m_sheet); }
  static void Click(HWND page, int id) { pagetest::Click(page, id); }
  static bool Checked(HWND page, int id) { return pagetest::Checked(page, id); }
  static int ComboCount(HWND page) { return (int)::SendDlgItemMessageA(page, 1242, CB_GETCOUNT, 0, 0); }

  HINSTANCE m_oldResource = nullptr;
  CFrameWnd m_frame;
  CTradePriceSetting m_copy;
  std::unique_ptr<TestSheet> m_sheet;
  std::vector<UINT> messages;
};

TEST_F(TradeSettingDlgTest, TheMaskPicksThePagesAndTheirKeysShowThem) {
  // Page n is bit n-1: 93 is 64+16+8+4+1, so pages 1, 3, 4, 5 and 7.
  TestSheet& sheet = Open(93);
  EXPECT_EQ(sheet.GetPageCount(), 5);
  for (int page : {1, 3, 4, 5, 7}) EXPECT_TRUE(sheet.IsPagePresent(page)) << page;
  for (int page : {2, 6}) EXPECT_FALSE(sheet.IsPagePresent(page)) << page;
  struct Key {
    UINT id;
    int active;  // the page index shown after it, -1 unchanged
  } keys[] = {{1117, 1}, {1116, -1}, {1118, 2}, {1120, -1}, {1115, 0}, {1119, 3}};
  // Key 1114+n asks for page n, while the active index counts only the pages present: 1119 is page
  // 5, fourth of 1, 3, 4, 5, 7, so index 3. Keys 1116 and 1120 name the absent pages 2 and 6 and
  // change nothing.
  for (const Key& k : keys) {
    const int before = sheet.GetActiveIndex();
    sheet.SendMessage(WM_COMMAND, k.id);
    EXPECT_EQ(sheet.GetActiveIndex(), k.active < 0 ? before : k.active) << k.id;
  }
}

TEST_F(TradeSettingDlgTest, PagesOneAndFourListWhatTheServiceTradesAndApplyOnlyAtOk) {
  const int support = DealMgr()->GetSupportTrade("SIMS");
  ASSERT_NE(support & 0x01, 0);
  // Both kinds start at 0, so the 2 read after OK can only come from the click on page 1.
  m_copy.GetTPSettingType(0)->SetRTBSType(0);
  m_copy.GetTPSettingType(5)->SetRTBSType(0);
  Open(0x09);
  HWND p1 = Page(1);
  int expected = 0;
  // 0x02 stands twice because that one bit brings two rows: a support of 0x03 would give 1+2,
  // three rows.
  for (int bit : {0x01, 0x02, 0x02, 0x04, 0x10}) expected += (support & bit) ? 1 : 0;
  EXPECT_EQ(ComboCount(p1), expected) << "a row per supported kind that has a trade kind";
  EXPECT_TRUE(Checked(p1, 1161));
  Click(p1, 1163);
  EXPECT_EQ(m_copy.GetTPSettingType(0)->GetRTBSType(), 0) << "the page keeps its own copy until OK";
  HWND p4 = Page(4);
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(p4, 1183)));
  Click(p4, 1181);
  EXPECT_EQ(m_sheet->GetInitMask(), 0x09u);
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(m_copy.GetTPSettingType(0)->GetRTBSType(), 2);
  EXPECT_EQ(m_copy.GetTPSettingType(5)->GetRTBSType(), 2) << "odd lots follow the whole lots";
  EXPECT_EQ(m_copy.m_nAfterStock, 0x002) << "the clicked boxes replace the default mark";
  EXPECT_TRUE(messages.empty());
}

TEST_F(TradeSettingDlgTest, TheOddShareVolumeIsOneTo999AndARefusalKeepsTheSheet) {
  // The box shows 999 for a stored 0. As m_copy still holds 0, the loop below also proves that a
  // refused OK writes nothing, not even the 999 on display.
  m_copy.SetSplitOddVol(0);
  Open(0x10);
  HWND p5 = Page(5);
  char text[16] = {0};
  ::GetDlgItemTextA(p5, 1126, text, sizeof text);
  EXPECT_STREQ(text, "999");
  for (const char* bad : {"1000", "", "0"}) {
    messages.clear();
    ::SetDlgItemTextA(p5, 1126, bad);
    EXPECT_FALSE(PressOk()) << bad;
    EXPECT_EQ(messages, std::vector<UINT>{63109}) << bad;
    EXPECT_EQ(m_copy.GetSplitOddVol(), 0);
  }
  // Unlike page 1's choice, which waits for OK, this switch reaches m_copy at once; the volume
  // beside it still waits.
  Click(p5, 1181);
  EXPECT_EQ(m_copy.GetSplitOdd(), 1) << "the switch is set on the click";
  ::SetDlgItemTextA(p5, 1126, "250");
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(m_copy.GetSplitOddVol(), 250);
}

TEST_F(TradeSettingDlgTest, TheSummaryComesOnlyWhenEveryPageShownHasApplied) {
  // Page 7 alone: the summary, whose Cancel keeps the sheet.
  m_copy.m_nToBarMode = 1;
  TestSheet& alone = Open(0x40);
  alone.summaryAnswer = IDCANCEL;
  EXPECT_FALSE(PressOk());
  EXPECT_EQ(alone.summaries, 1);
  // Guards the fixed indexes below, and the last line's, against a summary that came back too
  // short.
  ASSERT_GT(alone.lastLeft.GetSize(), 4);
  CString line;
  line.LoadString(63220);
  EXPECT_EQ(alone.lastLeft[0], line);
  EXPECT_EQ(alone.lastLeft[1], "   ");
  CString toBar;
  toBar.LoadString(63202);
  EXPECT_EQ(alone.lastLeft[alone.lastLeft.GetSize() - 1], "   " + toBar);
  alone.summaryAnswer = IDOK;
  EXPECT_TRUE(PressOk());
  EXPECT_EQ(alone.summaries, 2);

  // Pages 1 and 7 both opened: 0x40 never equals 0x41, so no summary.
  TestSheet& both = Open(0x41);
  Page(1);
  Page(7);
  EXPECT_EQ(both.GetInitMask(), 0x41u);
  EXPECT_TRUE(PressOk());
  EXPECT_EQ(both.summaries, 0);
}

// Shares the fixture under a suite name of its own. m_sheet stays empty here, because
// OpenTradeSafeSettingSheet makes the sheet itself.
class TradeSafeSettingDlgTest : public TradeSettingDlgTest {};

TEST_F(TradeSafeSettingDlgTest, OkChangesTheLibraryOnlyWhenEveryPagePassedAndCancelNothing) {
  CTradeSafeSetting& live = *DealMgr()->GetTradeSetting()->m_pSafeSetting;
  // live refers to the library's own settings, so they are set to known values first. before is a
  // copy, taken after the 30 is in, to compare the whole object with later.
  live = CTradeSafeSetting();
  live.m_nStockLimit1 = 30;
  const CTradeSafeSetting before = live;
  // Works on the bare window, as the test holds no sheet object here. The index counts from 0, and
  // the page must be selected before its window can be asked for.
  auto page = [](HWND sheet, int index) {
    ::SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  };
  // The stock page passes (its limit box is refused only while its switch is on),
  // the futures page refuses; then Cancel.
  dlgtest::Driver refused({
      [&](HWND sheet) {
        HWND stock = page(sheet, 0);
        // Switches on 1185 only. Box 1121 belongs to 1181, which stays off, so its 0 passes; on
        // the futures page 1181 is on and 101 is refused.
        Click(stock, 1185);
        ::SetDlgItemTextA(stock, 1121, "0");
        HWND fut = page(sheet, 1);
        Click(fut, 1181);
        ::SetDlgItemTextA(fut, 1121, "101");
        dlgtest::Ok(sheet);
      },
      [&](HWND sheet) {
        EXPECT_TRUE(::IsWindow(sheet)) << "the refusing page keeps the sheet open";
        EXPECT_EQ(messages, std::vector<UINT>{62705});
        dlgtest::Cancel(sheet);
      },
  });
  // The call returns only once the sheet has closed, so the driver with its steps has to exist
  // before it.
  OpenTradeSafeSettingSheet(&m_frame);
  EXPECT_EQ(refused.Ran(), 2u);
  EXPECT_TRUE(live == before) << "the stock page's values did not reach the library";

  // Drops the 62705 left by the first run, or the check for no messages would fail.
  messages.clear();
  dlgtest::Driver accepted({
      [&](HWND sheet) {
        HWND stock = page(sheet, 0);
        Click(stock, 1185);
        Click(stock, 1182);
        ::SetDlgItemTextA(stock, 1122, "55");
        HWND fut = page(sheet, 1);
        Click(fut, 1183);
        Click(fut, 688);
        dlgtest::Ok(sheet);
      },
  });
  OpenTradeSafeSettingSheet(&m_frame);
  EXPECT_TRUE(messages.empty());
  // Box 1181+k sets bit k: 1185 gives 0x10 and 1182 gives 0x02, together 0x12. On the futures page
  // 1183 gives 0x04 the same way.
  EXPECT_EQ(live.m_nStockSwitch, 0x12);
  EXPECT_EQ(live.m_nStockLimit2, 55);
  EXPECT_EQ(live.m_nStockLimit1, 30) << "a limit whose switch is off keeps its value";
  EXPECT_EQ(live.m_nFutSwitch, 0x04);
  EXPECT_EQ(live.m_nFutOption, 0x01);
}

}  // namespace

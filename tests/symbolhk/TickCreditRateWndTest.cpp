// The Hong Kong credit box over the simulated market's data block 17: the
// items of the latest date take turns on the page's cycle, an item's last
// text of three stays hidden, numbers and words take their fonts, dates of
// other lengths show nothing, and a reload paints "--" once.
#include <gtest/gtest.h>

#include <memory>

#include "HKBoxFixture.h"
#include "TickCreditRateWnd.h"
#include "zephStock.h"
#include "zwin/PaintHooks.h"

namespace {

class TickCreditRateWndTest : public hktest::HKBoxFixture {
 protected:
  void DestroyBox() override {
    if (m_wnd && m_wnd->m_hWnd) m_wnd->DestroyWindow();
    m_wnd.reset();
  }
  CTickCreditRateWnd* Open(const char* symbol) {
    OpenHk(symbol, TRUE, 900, 600);
    m_wnd = MakeBox<CTickCreditRateWnd>("CTickCreditRateWnd");
    if (!m_wnd) return nullptr;
    m_wnd->SetWindowPos(nullptr, 0, 0, 500, 24, SWP_NOZORDER | SWP_SHOWWINDOW);
    m_wnd->OnShowChild(TRUE);
    Pump();
    return m_wnd.get();
  }
  std::unique_ptr<CTickCreditRateWnd> m_wnd;
};

TEST(TickCreditRate, DatesOfEightDigitsOnly) {
  struct Case {
    int date;
    const char* text;
  } cases[] = {{20270105, "2027/01/05"}, {2027015, ""}, {0, ""}, {-1, ""}, {202701050, ""}};
  for (const Case& c : cases) EXPECT_EQ(FormatDbDate(c.date), c.text) << c.date;
}

// 0700.HK: last month's one quote and this month's two; the two take turns.
TEST_F(TickCreditRateWndTest, TheLatestDatesItemsTakeTurns) {
  CTickCreditRateWnd* w = Open("0700.HK");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->LoadItems(), 3);
  EXPECT_EQ(w->GetCurrentItem(), 0) << "before the first step, item 0 whatever its date";
  ASSERT_EQ(w->GetLatestItems().GetSize(), 2);
  EXPECT_EQ(w->GetLatestItems()[0], 1u);
  EXPECT_EQ(w->GetLatestItems()[1], 2u);
  EXPECT_EQ(w->GetLatestDate(), CString(std::to_string(w->GetItemDate(2)).c_str()));
  for (int expected : {1, 2, 1, 2}) {
    w->OnCycleTimer();
    EXPECT_EQ(w->GetCurrentItem(), expected);
  }
  // Three texts: the broker's number is not shown; the ratios are numbers.
  CStringArray texts;
  CUIntArray roles;
  w->GetShownTexts(1, texts, roles);
  ASSERT_EQ(texts.GetSize(), 2);
  EXPECT_EQ(roles[0], 1u);
  EXPECT_EQ(texts[0], w->GetItemStrings(1)->GetAt(0));
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_TRUE(zwin::WriteWindowPng(w->GetSafeHwnd(), ZEPH_TEST_BINARY_DIR "/hk-credit.png"));
  // A reload paints "--" once.
  w->OnReload();
  EXPECT_FALSE(w->IsShowingPlaceholders()) << "cleared by its paint";
}

// A Taiwan stock's block has one item a month: the latest is shown on every step.
TEST_F(TickCreditRateWndTest, ASingleLatestItemStays) {
  CTickCreditRateWnd* w = Open("2330.TW");
  ASSERT_NE(w, nullptr);
  ASSERT_GE(w->LoadItems(), 1);
  ASSERT_EQ(w->GetLatestItems().GetSize(), 1);
  const int latest = static_cast<int>(w->GetLatestItems()[0]);
  for (int i = 0; i < 3; i++) {
    w->OnCycleTimer();
    EXPECT_EQ(w->GetCurrentItem(), latest);
  }
}

}  // namespace

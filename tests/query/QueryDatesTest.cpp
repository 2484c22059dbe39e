// The query inputs' date range: the pickers limited to the months the
// service's view settings allow, and the range checked before a query
// (start after end, earlier than allowed, longer than allowed).
#include <gtest/gtest.h>

#include <memory>

#include <afxdisp.h>

#include "BrokerSettingsScope.h"

#include "DealMgr.h"
#include "RegionLibrary.h"
#include "TradeSvcSettings.h"
#include "TradeUtil.h"
#include "ViewTitleReport.h"

namespace {

const UINT kFooter = 41002;

class DateView : public CViewTitleReport {
 public:
  DateView() {
    m_bDatePickers = TRUE;
    m_nFooter = kFooter;
  }
  using CViewTitleBase::InitDatePickers;
  CDateTimeCtrl& Start() { return m_dateStart; }
  // Pickers without limits, so that a check sees any day.
  void Unlimit() {
    m_dateStart.SetRange(nullptr, nullptr);
    m_dateEnd.SetRange(nullptr, nullptr);
  }
};

int Ymd(const COleDateTime& d) { return d.GetYear() * 10000 + d.GetMonth() * 100 + d.GetDay(); }

int DaysBefore(int nDays) {
  COleDateTime d = COleDateTime::GetCurrentTime() - COleDateTimeSpan(nDays, 0, 0, 0);
  return Ymd(d);
}

class QueryDatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    Settings("v1='3' v5='4'");
    CDealMgr::SetActServiceTSID("SIMS");
    ASSERT_TRUE(m_frame.CreateEx(0, NULL, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 700, 400, NULL, NULL));
    ASSERT_TRUE(m_view.CreateView(&m_frame, CRect(0, 0, 700, 400), 1));
    // No message box in the way: the checks still answer.
    m_frame.EnableWindow(FALSE);
  }
  void TearDown() override {
    m_view.DestroyWindow();
    m_frame.DestroyWindow();
    CDealMgr::SetActServiceTSID("");
    m_broker.reset();
    AfxSetResourceHandle(m_oldRes);
  }
  // The service's settings for the view, as its broker gives them.
  void Settings(const char* pszView) {
    m_broker.reset();
    m_broker = std::make_unique<zephtest::BrokerSettingsScope>(
        std::string("<Service id='SIMS' type='1' markets='1'><View id='41002' ") + pszView + "/></Service>");
    ASSERT_TRUE(m_broker->ok());
  }
  BOOL Check(int nStart, int nEnd) {
    m_view.SetPickerDate(TRUE, nStart);
    m_view.SetPickerDate(FALSE, nEnd);
    return m_view.ValidateDateRange(TRUE, TRUE);
  }
  HINSTANCE m_oldRes = nullptr;
  std::unique_ptr<zephtest::BrokerSettingsScope> m_broker;
  CWnd m_frame;
  DateView m_view;
};

TEST_F(QueryDatesTest, ThePickersStartNoEarlierThanTheMonthsAllowed) {
  m_view.InitDatePickers();
  SYSTEMTIME range[2] = {};
  ASSERT_EQ(m_view.Start().GetRange(&range[0], &range[1]), DWORD(GDTR_MIN | GDTR_MAX));
  COleDateTime earliest;
  ASSERT_TRUE(CTradeUtil::GetDateMonthsBack(3, earliest));
  EXPECT_EQ(range[0].wYear * 10000 + range[0].wMonth * 100 + range[0].wDay, Ymd(earliest));
  EXPECT_EQ(range[0].wHour, 0);
  EXPECT_EQ(range[1].wYear * 10000 + range[1].wMonth * 100 + range[1].wDay, DaysBefore(0));
  // A day before the range is taken as its first day.
  m_view.SetPickerDate(TRUE, DaysBefore(200));
  EXPECT_EQ(m_view.GetPickerDate(TRUE), Ymd(earliest));
}

TEST_F(QueryDatesTest, TheRangeIsCheckedBeforeAQuery) {
  COleDateTime earliest;
  ASSERT_TRUE(CTradeUtil::GetDateMonthsBack(3, earliest));
  const int today = DaysBefore(0);
  m_view.Unlimit();
  EXPECT_FALSE(Check(today, DaysBefore(1))) << "start after end";
  EXPECT_TRUE(Check(Ymd(earliest), today)) << "the earliest day the pickers offer";
  EXPECT_TRUE(Check(DaysBefore(30), today));
  EXPECT_FALSE(m_view.ValidateDateRange(FALSE, FALSE)) << "no check asked";
  // Without the earliest limit (-1) only the span counts: 92 days of 3 months is too long, 90 is not.
  Settings("v1='-1' v5='3'");
  EXPECT_FALSE(Check(DaysBefore(200), DaysBefore(108)));
  EXPECT_TRUE(Check(DaysBefore(200), DaysBefore(110)));
  m_view.SetPickerDate(TRUE, DaysBefore(200));
  m_view.SetPickerDate(FALSE, DaysBefore(200));
  EXPECT_TRUE(m_view.ValidateDateRange(TRUE, FALSE));
  // With the earliest limit and no span limit, an earlier start is refused.
  Settings("v1='3'");
  EXPECT_FALSE(m_view.ValidateDateRange(TRUE, TRUE));
  EXPECT_TRUE(m_view.ValidateDateRange(FALSE, TRUE)) << "the span is not limited";
  // Without settings for the view nothing is limited.
  Settings("v0='1'");
  EXPECT_TRUE(Check(DaysBefore(900), today));
  CDealMgr::SetActServiceTSID("");
  EXPECT_TRUE(Check(DaysBefore(900), today));
}

}  // namespace

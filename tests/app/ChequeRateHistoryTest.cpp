// The cheque-rate module page in a main frame's tab with the program's
// wiring: the filter the user applied is kept in the page's history record
// when the tab moves on, and going back opens the page with that filter.
#include "MainFrameTabFixture.h"
#include "DrawHelperHooks.h"
#include "NavHistory.h"
#include "RateChartModules.h"

namespace {

class ChequeRateHistoryTest : public zephtest::MainFrameTabFixture {
 protected:
  // The frame is no frame manager's here: its windows take its scheme as the
  // program's frames' windows do (the filter page needs one to be made).
  void SetUp() override {
    MainFrameTabFixture::SetUp();
    m_savedDraw = GetDrawHelperHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) -> CColorScheme* { return m_frame->GetColorSchemeMember(); };
  }
  void TearDown() override {
    MainFrameTabFixture::TearDown();
    GetDrawHelperHooks() = m_savedDraw;
  }
  DrawHelperHooks m_savedDraw;
  CTickChartChequeRateBaseModuleWnd* View() {
    CzephDoc* doc = Doc();
    return doc ? dynamic_cast<CTickChartChequeRateBaseModuleWnd*>(doc->GetChildView()) : nullptr;
  }
  CString Param(CTickChartChequeRateBaseModuleWnd* v) {
    CString s;
    v->GetPageParam(&s);
    return s;
  }
};

}  // namespace

TEST_F(ChequeRateHistoryTest, GoingBackReopensThePageWithTheFilterLastApplied) {
  ASSERT_TRUE(m_frame->OpenUrl("module://18", 0));
  CTickChartChequeRateBaseModuleWnd* v = View();
  ASSERT_NE(v, nullptr) << "module 18 is the cheque-rate view";
  EXPECT_EQ(Param(v), "10,1,30-1,2,3,4-1,2") << "the page's defaults";
  // Only class 2 of type 5, as the filter page's Apply sends it.
  v->GetFilterPage().SetRateParams("10,1,30", "5", "2");
  EXPECT_EQ(Param(v), "10,1,30-5-2");
  CzephDoc* doc = Doc();
  ASSERT_NE(doc, nullptr);

  ASSERT_TRUE(m_frame->OpenUrl("module://20", 0));
  ASSERT_EQ(Doc(), doc) << "the same tab moved on";
  EXPECT_EQ(View(), nullptr);
  CNavRecord* left = doc->GetHistory()->GetAt(doc->GetHistory()->GetCurrentIndex() - 1);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->GetUrl().GetExtra(), "10,1,30-5-2") << "the record keeps the page's filter";

  ASSERT_TRUE(doc->GetHistory()->GoBack());
  v = View();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Param(v), "10,1,30-5-2");
  EXPECT_EQ(v->GetFilter().IsClassOn(0), 0) << "class 1 stays off";
  EXPECT_NE(v->GetFilter().IsClassOn(1), 0);
}

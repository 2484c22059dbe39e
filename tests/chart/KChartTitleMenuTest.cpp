// A right click in the K chart's title opens the main frame's symbol menu of
// the chart's symbol with "add an alert"; elsewhere the chart's own menu.
#include <gtest/gtest.h>

#include "DialogDriver.h"

#include <vector>

#include "KChartModeData.h"
#include "KChartPaneFixture.h"

namespace {

class KChartTitleMenuTest : public kcharttest::KChartPaneFixture {
 protected:
  void TearDown() override {
    GetKChartPaneHooks() = KChartPaneHooks();
    GetPaneHooks().fnTrackMenu = nullptr;
    KChartPaneFixture::TearDown();
  }
  struct Tracked {
    std::vector<UINT> ids;
    CPoint at;
  };
  std::vector<Tracked> tracked_;
  std::vector<CString> asked_;
};

TEST_F(KChartTitleMenuTest, TheTitleOpensTheSymbolMenuWithAnAlertItem) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  GetKChartPaneHooks().fnSymbolMenu = [this](CWnd*, CStockKey* pKey) -> CMenu* {
    CString id;
    pKey->GetID(id);
    asked_.push_back(id);
    auto* menu = new CMenu;
    menu->CreatePopupMenu();
    menu->AppendMenu(MF_STRING, 5001, "走勢圖");
    return menu;
  };
  GetPaneHooks().fnTrackMenu = [this](CWnd*, CMenu* pMenu, CPoint pt) {
    Tracked t{{}, pt};
    for (int i = 0; i < pMenu->GetMenuItemCount(); i++) t.ids.push_back(pMenu->GetMenuItemID(i));
    tracked_.push_back(t);
  };
  CTABaseWnd* chart = pane->GetChartWnd();
  CRect title = chart->GetTitleRect();
  ASSERT_FALSE(title.IsRectEmpty());
  chart->ClientToScreen(&title);
  ASSERT_TRUE(pane->TrackTitleMenu(title.CenterPoint()));
  ASSERT_EQ(tracked_.size(), 1u);
  ASSERT_EQ(asked_, std::vector<CString>{"2330.TW"});
  EXPECT_EQ(tracked_[0].ids, (std::vector<UINT>{5001, 6118}));
  EXPECT_EQ(tracked_[0].at, CPoint(title.left, title.bottom)) << "at the title's bottom left";

  // Below the title: not the symbol menu.
  CRect main;
  chart->GetPaneRect(0, &main);
  chart->ClientToScreen(&main);
  EXPECT_FALSE(pane->TrackTitleMenu(main.CenterPoint()));
  // Without the frame's menu nothing is tracked.
  GetKChartPaneHooks().fnSymbolMenu = nullptr;
  EXPECT_FALSE(pane->TrackTitleMenu(title.CenterPoint()));
  EXPECT_EQ(tracked_.size(), 1u);
}

}  // namespace

namespace {

TEST_F(KChartTitleMenuTest, TheChartMenusSubChartItemsAddOneAndRemoveTheActiveOne) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  const int before = chart->GetObj().GetSubChartCount();
  {
    dlgtest::Driver d({[](HWND dlg) { dlgtest::Ok(dlg); }});  // the indicator list's first
    pane->SendMessage(WM_COMMAND, 8993, 0);
  }
  chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetObj().GetSubChartCount(), before + 1);
  pane->GetKChartModeData()->SetActivePane(before + 1);  // the new one
  pane->SendMessage(WM_COMMAND, 8994, 0);
  EXPECT_EQ(chart->GetObj().GetSubChartCount(), before);
  EXPECT_EQ(pane->GetKChartModeData()->GetActivePane(), 0);
}

}  // namespace

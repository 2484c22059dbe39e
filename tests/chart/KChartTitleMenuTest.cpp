// A right click in the K chart's title opens the main frame's symbol menu of
// the chart's symbol with "add to a list"; elsewhere the chart's own menu.
#include <gtest/gtest.h>

#include "DialogDriver.h"

#include <vector>

#include "../workspace/FakeStockMgr.h"
#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "ScenarioUniverse.h"
#include "StrUtil.h"
#include "TempDir.h"
#include "zephSymbolSim.h"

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
  CString text_;
};

// The title menu's item as the main frame passes it on to the active pane:
// the list manager's add dialog for the chart's symbol, the pane's own list
// chosen; OK puts the symbol there. Without a symbol nothing opens.
TEST_F(KChartTitleMenuTest, TheAddToListItemPutsTheChartsSymbolInTheListTheUserPicks) {
  zephtest::TempDir dir;
  pagetest::CFakeStockMgr stock;
  ModeDataHooks& hooks = GetModeDataHooks();
  struct Restore {
    ModeDataHooks& hooks;
    ModeDataHooks saved;
    ~Restore() {
      hooks = saved;
      ZephSymbolSetUniverse(nullptr);
    }
  } restore{hooks, hooks};
  hooks.fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  ZephSymbolSetUniverse(zephtest::InstallUniverse());
  ASSERT_TRUE(stock.lists.Init(dir.path().c_str()));
  CStringArray ids;
  ids.Add("2317.TW");
  ASSERT_TRUE(stock.lists.AddSymbolList("U1", "自選一", ids));
  ASSERT_TRUE(stock.lists.AddSymbolList("U2", "自選二", ids));

  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  pane->GetKChartModeData()->SetSymbolList(CListID(1, "U2"));
  std::string shown;
  int chosen = -1;
  dlgtest::Driver d({[&](HWND dlg) {
    shown = dlgtest::Text(dlg, 1001);
    chosen = dlgtest::Selected(dlg, 1002, true);
    dlgtest::Ok(dlg);
  }});
  pane->SendMessage(WM_COMMAND, CKChartPaneWnd::kAddToList, 0);
  ASSERT_EQ(d.Ran(), 1u);
  EXPECT_EQ(shown.rfind("2330.TW", 0), 0u) << shown;
  EXPECT_EQ(chosen, 1) << "the pane's list";
  CStringArray now;
  stock.lists.GetSymbolList("U2", now);
  ASSERT_EQ(now.GetSize(), 2);
  EXPECT_STREQ(now[1], "2330.TW");
  stock.lists.GetSymbolList("U1", now);
  EXPECT_EQ(now.GetSize(), 1);
  Close();

  pane = OpenChart("");
  ASSERT_NE(pane, nullptr);
  pane->SendMessage(WM_COMMAND, CKChartPaneWnd::kAddToList, 0);
  EXPECT_EQ(d.Ran(), 1u) << "no symbol, no dialog";
}

TEST_F(KChartTitleMenuTest, TheTitleOpensTheSymbolMenuWithAnAddToListItem) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  GetKChartPaneHooks().fnSymbolMenu = [this](CWnd*, CStockKey* pKey) -> CMenu* {
    CString id;
    pKey->GetID(id);
    asked_.push_back(id);
    // The frame's symbol menu leads with the region's two entries (the default page, the symbol's information).
    auto* menu = new CMenu;
    menu->CreatePopupMenu();
    menu->AppendMenu(MF_STRING, 4001, CStrUtil::LoadResourceString(47096));
    menu->AppendMenu(MF_STRING, 4002, CStrUtil::LoadResourceString(47097));
    menu->AppendMenu(MF_STRING, 5001, "走勢圖");
    return menu;
  };
  ASSERT_FALSE(CStrUtil::LoadResourceString(47096).IsEmpty());
  CString addToList = CStrUtil::LoadResourceString(40034);
  addToList.TrimRight('.');
  int namingTheList = 0;
  GetPaneHooks().fnTrackMenu = [&](CWnd*, CMenu* pMenu, CPoint pt) {
    Tracked t{{}, pt};
    for (int i = 0; i < pMenu->GetMenuItemCount(); i++) {
      t.ids.push_back(pMenu->GetMenuItemID(i));
      CString item;
      pMenu->GetMenuString(static_cast<UINT>(i), item, MF_BYPOSITION);
      if (item.Left(addToList.GetLength()) == addToList) namingTheList++;
    }
    pMenu->GetMenuString(CKChartPaneWnd::kAddToList, text_, MF_BYCOMMAND);
    tracked_.push_back(t);
  };
  CTABaseWnd* chart = pane->GetChartWnd();
  CRect title = chart->GetTitleRect();
  ASSERT_FALSE(title.IsRectEmpty());
  chart->ClientToScreen(&title);
  ASSERT_TRUE(pane->TrackTitleMenu(title.CenterPoint()));
  ASSERT_EQ(tracked_.size(), 1u);
  ASSERT_EQ(asked_, std::vector<CString>{"2330.TW"});
  EXPECT_EQ(tracked_[0].ids, (std::vector<UINT>{4001, 4002, 5001, 6118}));
  EXPECT_EQ(text_, CStrUtil::LoadResourceString(40034)) << "加入自選股..., not the frame's alert";
  EXPECT_EQ(namingTheList, 1) << "one item adds to a list";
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

// The Hong Kong module inside a single-symbol pane: the view made at the
// first show only, over the pane's symbol, and a symbol change reaching the
// view (another market's symbol: the notice).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "HKBoxFixture.h"
#include "HKModuleViewWnd.h"
#include "InspectorTool.h"
#include "PaneWnd.h"
#include "TabContainerWnd.h"
#include "TickChartHKModuleWnd.h"
#include "TickChild.h"
#include "TickHKWnd.h"
#include "ToolMgr.h"
#include "zephStock.h"

namespace {

class TickHKWndTest : public hktest::HKBoxFixture {
 protected:
  void DestroyBox() override {
    if (m_wnd && m_wnd->m_hWnd) m_wnd->DestroyWindow();
    m_wnd.reset();
  }
  // The host over 0700.HK, shown: its module view.
  CHKModuleViewWnd* OpenView() {
    OpenHk("0700.HK", TRUE, 1400, 900);
    m_wnd = MakeBox<CTickHKWnd>("CTickHKWnd");
    if (!m_wnd) return nullptr;
    m_wnd->SetWindowPos(nullptr, 0, 0, 1400, 900, SWP_NOZORDER | SWP_SHOWWINDOW);
    m_wnd->OnShowChild(TRUE);
    Pump();
    return m_wnd->GetModuleView();
  }
  std::unique_ptr<CTickHKWnd> m_wnd;
};

TEST_F(TickHKWndTest, TheViewIsMadeOnceOverThePanesSymbolAndFollowsIt) {
  OpenHk("0700.HK", TRUE, 1400, 900);
  m_wnd = MakeBox<CTickHKWnd>("CTickHKWnd");
  ASSERT_NE(m_wnd, nullptr);
  m_wnd->SetWindowPos(nullptr, 0, 0, 1400, 900, SWP_NOZORDER | SWP_SHOWWINDOW);
  EXPECT_EQ(m_wnd->GetModuleView(), nullptr) << "nothing before the first show";
  m_wnd->OnShowChild(TRUE);
  Pump();
  CHKModuleViewWnd* view = m_wnd->GetModuleView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->m_hWnd);
  EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(CTickHKWnd::kViewID));
  CRect rc;
  view->GetClientRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(1400, 900));
  ASSERT_NE(view->GetPage().GetStockKey(), nullptr);
  CString id;
  view->GetPage().GetStockKey()->GetID(id);
  EXPECT_EQ(id, "0700.HK");
  EXPECT_TRUE(view->ShowsHongKongSymbol());
  // Hidden and shown again: the same view.
  m_wnd->OnShowChild(FALSE);
  m_wnd->OnShowChild(TRUE);
  EXPECT_EQ(m_wnd->GetModuleView(), view);
  // The pane's next symbol reaches the view; another market's shows the notice.
  m_hk.SetSymbol("2330.TW", FALSE, FALSE);
  Pump();
  m_wnd->OnSymbolChange();
  Pump();
  EXPECT_FALSE(view->ShowsHongKongSymbol());
}

// The view's tool commands work on the page's shown chart tab; its link
// commands open the page's symbol.
TEST_F(TickHKWndTest, TheViewsToolCommandsGoToTheShownChartTab) {
  CToolMgr tools;
  RegisterInspectorTool(tools);
  const PaneHooks saved = GetPaneHooks();
  CString linked;
  BOOL linkFlag = -1;
  GetPaneHooks().fnMainToolMgr = [&](CWnd*) { return &tools; };
  GetPaneHooks().fnOpenTitledLink = [&](CWnd*, const CString& s, BOOL b) { linked = s, linkFlag = b; };
  CHKModuleViewWnd* view = OpenView();
  ASSERT_TRUE(view && view->m_hWnd);
  CHKPageWnd& page = view->GetPage();
  auto* tabs = dynamic_cast<CTabContainerWnd*>(page.GetEntry(CHKPageWnd::kChartTabs)->GetChildWnd());
  ASSERT_NE(tabs, nullptr);
  auto show = [&](int tab) {
    tabs->SelectTab(tab);
    tabs->ShowChildren();
    CRect rc;
    tabs->GetClientRect(&rc);
    tabs->LayoutChildren(rc);
    Pump();
  };
  show(0);
  EXPECT_EQ(page.GetToolHostWnd(), nullptr) << "the derivatives take no tools";
  view->SendMessage(WM_COMMAND, 6231 + 13);
  EXPECT_EQ(tools.GetActiveToolID(), 0);
  show(2);
  EXPECT_NE(dynamic_cast<CTickChartHKModuleWnd*>(page.GetToolHostWnd()), nullptr);
  view->SendMessage(WM_COMMAND, 6231 + 13);
  EXPECT_EQ(tools.GetActiveToolID(), 0) << "no page in use: the chart takes no tools";
  const TickChildHooks savedTick = GetTickChildHooks();
  GetTickChildHooks().fnCurrentViewPane = [&](CWnd*) -> CWnd* { return &page; };
  view->SendMessage(WM_COMMAND, 6231 + 13);
  EXPECT_EQ(tools.GetActiveToolID(), 13);
  view->SendMessage(WM_COMMAND, 6231 + 13);
  EXPECT_EQ(tools.GetActiveToolID(), 0) << "the active tool's command puts it down";
  view->SendMessage(WM_COMMAND, 6478);
  EXPECT_EQ(linked, "0700.HK");
  EXPECT_FALSE(linkFlag);
  m_wnd->DestroyWindow();
  m_wnd.reset();
  GetPaneHooks() = saved;
  GetTickChildHooks() = savedTick;
}

// Hosted, a right click outside the name opens the pane's menu with only
// the kinds the pane offers.
TEST_F(TickHKWndTest, ARightClickOutsideTheNameOffersThePanesKinds) {
  const PaneHooks saved = GetPaneHooks();
  std::vector<UINT> shown;
  GetPaneHooks().fnTrackMenu = [&](CWnd*, CMenu* pMenu, CPoint) {
    for (int i = 0; i < pMenu->GetMenuItemCount(); i++)
      if (CMenu* pSub = pMenu->GetSubMenu(i))
        for (int j = 0; j < pSub->GetMenuItemCount(); j++) shown.push_back(pSub->GetMenuItemID(j));
  };
  CHKModuleViewWnd* view = OpenView();
  ASSERT_TRUE(view && view->m_hWnd);
  CPoint at(700, 500);
  view->ClientToScreen(&at);
  view->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view->m_hWnd), MAKELPARAM(at.x, at.y));
  ASSERT_FALSE(shown.empty());
  const std::vector<int>& kinds = m_hk.GetTabKinds();
  ASSERT_LT(kinds.size(), 45u) << "some kinds are not offered (the layout's own)";
  for (int k = 1; k <= 45; k++) {
    const BOOL listed = std::find(shown.begin(), shown.end(), 7515u + k) != shown.end();
    EXPECT_EQ(listed, std::find(kinds.begin(), kinds.end(), k) != kinds.end()) << "kind " << k;
  }
  m_wnd->DestroyWindow();
  m_wnd.reset();
  GetPaneHooks() = saved;
}

}  // namespace

// The trade-pane manager on the toolkit's docking panes.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "TradePaneMgr.h"
#include "TradePane.h"
#include "zwin/InputHooks.h"

namespace {

// Three panes on a bare manager with no frame and no docking panes: 1 and 2 take orders (kinds 1
// and 3), 7 is the report pane (kind 2). Panes 1 and 7 share the TSID "SIM", so a pane is told
// apart by its number. Each test gets a fresh manager, so removing panes in one doesn't affect the
// next.
class TradePaneMgrTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(mgr.AddTradePane(1, 1, "SIM", "證券"), nullptr);
    ASSERT_NE(mgr.AddTradePane(2, 3, "FUT", "期貨"), nullptr);
    ASSERT_NE(mgr.AddTradePane(7, 2, "SIM", "回報"), nullptr);
  }
  CTradePaneMgr mgr;
};

TEST_F(TradePaneMgrTest, CountsKindsAndTheActivePane) {
  // Refused: a number of 0, a taken number, a kind outside 1..3.
  EXPECT_EQ(mgr.AddTradePane(0, 1, "SIM", "x"), nullptr);
  EXPECT_EQ(mgr.AddTradePane(2, 1, "SIM", "x"), nullptr);
  // Number 9 is free, so the kind alone gets this refused. The counts below show that the refused
  // calls added nothing.
  EXPECT_EQ(mgr.AddTradePane(9, 4, "SIM", "x"), nullptr);
  EXPECT_EQ(mgr.GetTradePaneCount(1), 1);
  EXPECT_EQ(mgr.GetTradePaneCount(2), 1);
  EXPECT_EQ(mgr.GetTradePaneCount(3), 1);

  // The first order-entry pane is active; a report pane never is.
  EXPECT_EQ(mgr.GetActiveTradePane(), 1);
  // Pane 7 exists but is a report pane, and 5 was never added; both refusals must leave pane 1
  // active.
  EXPECT_FALSE(mgr.SetActiveTradePane(7));
  EXPECT_FALSE(mgr.SetActiveTradePane(5));
  EXPECT_EQ(mgr.GetActiveTradePane(), 1);
  EXPECT_TRUE(mgr.SetActiveTradePane(2));
  EXPECT_EQ(mgr.GetActiveTradePaneObj()->GetName(), "期貨");
  EXPECT_EQ(CTradePaneMgr::GetActivePaneTSID(&mgr), "FUT");

  // Removing the active pane hands over to the next order-entry pane.
  EXPECT_TRUE(mgr.RemoveTradePane(2));
  EXPECT_EQ(mgr.GetActiveTradePane(), 1);
  EXPECT_TRUE(mgr.RemoveTradePane(1));
  EXPECT_FALSE(mgr.RemoveTradePane(1));
  // Pane 7 is still there, but a report pane never takes over, so the active number falls to 0 and
  // the TSID to an empty string.
  EXPECT_EQ(mgr.GetActiveTradePane(), 0);
  EXPECT_EQ(CTradePaneMgr::GetActivePaneTSID(&mgr), "");

  // A docking-pane manager that is no trade-pane manager has no trade panes.
  CXTPDockingPaneManager plain;
  EXPECT_EQ(CTradePaneMgr::GetActivePaneTSID(&plain), "");
  EXPECT_EQ(CTradePaneMgr::GetActivePaneTSID(nullptr), "");
}

TEST_F(TradePaneMgrTest, DockingPanesShowHideDockModesAndKeys) {
  // The panes added in SetUp are no docking panes; those exist only once CreatePane is called with
  // their IDs.
  EXPECT_EQ(mgr.GetActiveDockingPane(), nullptr);
  CXTPDockingPane* pTrade = mgr.CreatePane(IDP_TRADE_PANE_ACTIVE, CRect(0, 0, 200, 200), xtpPaneDockRight);
  CXTPDockingPane* pReport = mgr.CreatePane(IDP_TRADE_PANE_REPORT, CRect(0, 0, 200, 200), xtpPaneDockBottom);
  EXPECT_EQ(mgr.GetActiveDockingPane(), pTrade);
  EXPECT_EQ(mgr.GetTradeReportPane(), pReport);

  EXPECT_TRUE(mgr.ShowTradePane(IDP_TRADE_PANE_REPORT, FALSE));
  EXPECT_FALSE(pReport->IsShown());
  EXPECT_TRUE(mgr.IsTradePaneHidden(IDP_TRADE_PANE_REPORT));
  EXPECT_FALSE(mgr.IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE));
  EXPECT_TRUE(mgr.ShowTradePane(IDP_TRADE_PANE_REPORT, TRUE));
  EXPECT_TRUE(pReport->IsShown());
  EXPECT_FALSE(mgr.IsTradePaneHidden(IDP_TRADE_PANE_REPORT));
  EXPECT_FALSE(mgr.ShowTradePane(1234, TRUE));

  EXPECT_EQ(mgr.GetDockMode(IDP_TRADE_PANE_REPORT), 0);
  mgr.SetDockMode(IDP_TRADE_PANE_REPORT, 3);
  EXPECT_EQ(mgr.GetDockMode(IDP_TRADE_PANE_REPORT), 3);
  EXPECT_EQ(mgr.GetDockMode(IDP_TRADE_PANE_ACTIVE), 0);

  mgr.RegisterPaneKey("TradeReport", IDP_TRADE_PANE_REPORT);
  // A key may be registered for an ID without a docking pane; the lookup is what comes back null.
  mgr.RegisterPaneKey("Gone", 4321);
  EXPECT_EQ(FindDockingPaneByKey(&mgr, "TradeReport"), pReport);
  EXPECT_EQ(FindDockingPaneByKey(&mgr, "Gone"), nullptr);  // no such docking pane
  EXPECT_EQ(FindDockingPaneByKey(&mgr, "Other"), nullptr);
  EXPECT_EQ(FindDockingPaneByKey(&mgr, ""), nullptr);
  EXPECT_EQ(FindDockingPaneByKey(&mgr, nullptr), nullptr);
  CXTPDockingPaneManager plain;
  // The plain manager does have a pane with this ID, so the null below comes from its lack of
  // registered keys.
  plain.CreatePane(IDP_TRADE_PANE_REPORT, CRect(0, 0, 1, 1), xtpPaneDockBottom);
  EXPECT_EQ(FindDockingPaneByKey(&plain, "TradeReport"), nullptr);
  EXPECT_EQ(FindDockingPaneByKey(nullptr, "TradeReport"), nullptr);
}

// ---- the trade-pane menu, driven by keys while it tracks

std::deque<BYTE> g_keys;  // one key per WM_ENTERIDLE

// Tracking a popup blocks the test in the menu's own message loop. That loop sends its owner
// WM_ENTERIDLE whenever it runs out of messages, so one key is fed each time, after the previous
// one has been handled.
LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_ENTERIDLE && w == MSGF_MENU) {
    // Out of keys, the menu is dismissed rather than left waiting.
    BYTE vk = VK_ESCAPE;
    if (!g_keys.empty()) {
      vk = g_keys.front();
      g_keys.pop_front();
    }
    keybd_event(vk, 0, 0, 0);
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

TEST_F(TradePaneMgrTest, MenuListsOrderPanesAndReturnsTheChosenNumber) {
  CMenu menu;
  ASSERT_TRUE(mgr.BuildTradePaneMenu(menu, "切換"));
  ASSERT_EQ(menu.GetMenuItemCount(), 4);  // title, separator, two order-entry panes
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, "切換");
  EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
  // An item's ID is kMenuBase plus the pane number, and pane 7 gets no item.
  EXPECT_EQ(menu.GetMenuItemID(2), (UINT)CTradePaneMgr::kMenuBase + 1);
  EXPECT_EQ(menu.GetMenuItemID(3), (UINT)CTradePaneMgr::kMenuBase + 2);
  EXPECT_TRUE(menu.GetMenuState(2, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_FALSE(menu.GetMenuState(3, MF_BYPOSITION) & MF_CHECKED);
  menu.DestroyMenu();

  // -1 means that no menu was shown, as distinct from 0 for a menu dismissed without a choice.
  EXPECT_EQ(mgr.TrackPanePopup(0, 0, "切換"), -1);  // no owner, no frame: no menu
  zwin::EnsureInputSink();
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = "TradeMenuOwner";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND hOwner = CreateWindowExA(0, "TradeMenuOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hOwner, nullptr);
  // keybd_event input goes to the foreground window's thread, so the owner must be in front before
  // the menu tracks.
  SetForegroundWindow(hOwner);
  CWnd owner;
  owner.Attach(hOwner);
  const struct {
    std::deque<BYTE> keys;
    int chosen;
  } cases[] = {
      {{VK_DOWN, VK_RETURN}, 1},           // the title and the separator are skipped
      {{VK_DOWN, VK_DOWN, VK_RETURN}, 2},  //
      {{VK_ESCAPE}, 0},                    // nothing chosen
  };
  for (const auto& c : cases) {
    // Reloaded each round so that no key is left from the last one. With Down, Down, Return the
    // second Down moves from pane 1 to pane 2, and Return yields 2.
    g_keys = c.keys;
    EXPECT_EQ(mgr.TrackPanePopup(150, 150, "切換", &owner), c.chosen);
  }
  // Detached first, so that the CWnd destructor doesn't act on a destroyed handle; the window goes
  // before its class, which can't be unregistered while a window uses it.
  owner.Detach();
  DestroyWindow(hOwner);
  UnregisterClassA("TradeMenuOwner", GetModuleHandleA(nullptr));
}

}  // namespace

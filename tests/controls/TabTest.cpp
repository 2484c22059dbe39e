// The tab control: items and selection, the parent refusing a change, layout answers
// (item rectangles, hit tests, the display area), rows and the scroll arrows of one line.
#include <gtest/gtest.h>

#include <string>

#include "CommonControlsFixture.h"

namespace {

using cctest::Parent;

// Drives a tab control through messages and checks its selection, its layout answers and the
// notifications its parent hears. Tests fill the control through Insert and take positions from
// ItemRect, so they do not depend on font widths. The parent collects messages in `heard`, which
// is cleared between steps where an exact list matters, and its `onNotify` hook can refuse a
// change.
int Insert(HWND tab, int at, const char* text, LPARAM param = 0) {
  TCITEMA ti{};
  ti.mask = TCIF_TEXT | TCIF_PARAM;
  ti.pszText = const_cast<char*>(text);
  ti.lParam = param;
  return int(SendMessageA(tab, TCM_INSERTITEM, WPARAM(at), reinterpret_cast<LPARAM>(&ti)));
}

// The rectangle is in the tab control's client coordinates and starts as zeros.
RECT ItemRect(HWND tab, int i) {
  RECT r{};
  SendMessageA(tab, TCM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
  return r;
}

// Keeps the order of arrival and drops messages other than WM_NOTIFY.
std::vector<UINT> Codes(const Parent& p) {
  std::vector<UINT> out;
  for (const auto& h : p.heard)
    if (h.message == WM_NOTIFY) out.push_back(h.code);
  return out;
}

TEST(TabControl, ItemsKeepTextParamAndTheSelectionFollowsInserts) {
  Parent p;
  HWND tab = p.Child(WC_TABCONTROL, 0, 0, 0, 300, 200);
  ASSERT_TRUE(tab);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), -1);
  EXPECT_EQ(Insert(tab, 0, "報價", 11), 0);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 0);  // the first tab is selected
  EXPECT_EQ(Insert(tab, 0, "委託", 22), 0);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 1);  // the selection moved with its tab
  // An index past the end appends, and the answer is the place really taken.
  EXPECT_EQ(Insert(tab, 99, "帳務", 33), 2);
  char buf[16] = {};
  TCITEMA ti{};
  ti.mask = TCIF_TEXT | TCIF_PARAM;
  ti.pszText = buf;
  ti.cchTextMax = sizeof buf;
  ASSERT_TRUE(SendMessageA(tab, TCM_GETITEM, 2, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_STREQ(buf, "帳務");
  EXPECT_EQ(ti.lParam, 33);
  // The answer is the tab selected before, index 1.
  EXPECT_EQ(TabCtrl_SetCurSel(tab, 2), 1);
  EXPECT_TRUE(p.heard.empty());  // TCM_SETCURSEL tells nobody
  EXPECT_TRUE(SendMessageA(tab, TCM_DELETEITEM, 2, 0));
  // Deleting the selected tab leaves nothing selected; no neighbour takes over.
  EXPECT_EQ(TabCtrl_GetCurSel(tab), -1);
  EXPECT_EQ(TabCtrl_GetItemCount(tab), 2);
}

TEST(TabControl, ClickAsksBeforeChangingAndTheParentMayRefuse) {
  Parent p;
  HWND tab = p.Child(WC_TABCONTROL, 0, 0, 0, 300, 200);
  Insert(tab, 0, "One");
  Insert(tab, 1, "Two");
  RECT r = ItemRect(tab, 1);
  EXPECT_GT(r.left, ItemRect(tab, 0).left);
  TCHITTESTINFO ht{{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 0};
  EXPECT_EQ(SendMessageA(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)), 1);
  EXPECT_EQ(ht.flags, UINT(TCHT_ONITEMLABEL));
  SendMessageA(tab, WM_LBUTTONDOWN, MK_LBUTTON, cctest::At(ht.pt.x, ht.pt.y));
  SendMessageA(tab, WM_LBUTTONUP, 0, cctest::At(ht.pt.x, ht.pt.y));
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 1);
  // The order matters: the parent is asked first, told of the change next and of the click last.
  EXPECT_EQ(Codes(p), (std::vector<UINT>{UINT(TCN_SELCHANGING), UINT(TCN_SELCHANGE), UINT(NM_CLICK)}));
  p.heard.clear();
  // TRUE refuses the change; other notifications get 0.
  p.onNotify = [](NMHDR* nm) -> LRESULT { return nm->code == UINT(TCN_SELCHANGING); };
  SendMessageA(tab, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 1);
  // After the refusal no TCN_SELCHANGE may follow.
  EXPECT_EQ(Codes(p), (std::vector<UINT>{UINT(TCN_KEYDOWN), UINT(TCN_SELCHANGING)}));
}

TEST(TabControl, AdjustRectRoundTripsAndRowsWrap) {
  Parent p;
  HWND tab = p.Child(WC_TABCONTROL, TCS_MULTILINE, 0, 0, 200, 200);
  for (int i = 0; i < 8; ++i) Insert(tab, i, "Quote board");
  EXPECT_GT(SendMessageA(tab, TCM_GETROWCOUNT, 0, 0), 1);
  RECT area{0, 0, 200, 200};
  // FALSE turns the control's rectangle into the area left for pages, and TRUE turns such an area
  // back into the outer rectangle.
  TabCtrl_AdjustRect(tab, FALSE, &area);
  EXPECT_GT(area.top, ItemRect(tab, 0).top);
  RECT back = area;
  TabCtrl_AdjustRect(tab, TRUE, &back);
  EXPECT_EQ(back.top, 0);
  EXPECT_EQ(back.left, 0);
  EXPECT_EQ(back.bottom, 200);
  // The selected tab's row sits next to the display area.
  (void)TabCtrl_SetCurSel(tab, 0);
  RECT sel = ItemRect(tab, 0);
  // The tabs are at the top, so the row next to the display area has the greatest bottom.
  for (int i = 1; i < 8; ++i) EXPECT_LE(ItemRect(tab, i).bottom, sel.bottom);
}

TEST(TabControl, OneLineThatOverflowsScrollsWithArrows) {
  Parent p;
  HWND tab = p.Child(WC_TABCONTROL, 0, 0, 0, 150, 100);
  for (int i = 0; i < 6; ++i) Insert(tab, i, "Quote board");
  HWND arrows = FindWindowExA(tab, nullptr, UPDOWN_CLASS, nullptr);
  ASSERT_TRUE(arrows);
  // Reads the window's own style bit, because IsWindowVisible also depends on the parents being
  // shown.
  EXPECT_TRUE(GetWindowLongA(arrows, GWL_STYLE) & WS_VISIBLE);
  int before = ItemRect(tab, 1).left;
  // Sends what the arrows would send for position 1; the second tab must then move left.
  SendMessageA(tab, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), reinterpret_cast<LPARAM>(arrows));
  EXPECT_LT(ItemRect(tab, 1).left, before);
  SendMessageA(tab, TCM_DELETEALLITEMS, 0, 0);
  Insert(tab, 0, "A");
  // A single short tab fits into the 150 pixels, so the arrows are no longer needed.
  EXPECT_FALSE(GetWindowLongA(arrows, GWL_STYLE) & WS_VISIBLE);
}

// Pages lie beneath the control in the z-order: away from its tabs it lets
// the mouse through to them.
TEST(TabControl, OnlyItsTabsTakeTheMouse) {
  Parent p;
  HWND tab = p.Child(WC_TABCONTROL, 0, 0, 0, 300, 200);
  Insert(tab, 0, "一般");
  RECT item = ItemRect(tab, 0);
  auto hitAt = [tab](int x, int y) {
    // WM_NCHITTEST takes screen coordinates, while ItemRect answers in client ones.
    POINT pt{x, y};
    ClientToScreen(tab, &pt);
    return SendMessageA(tab, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
  };
  EXPECT_EQ(hitAt((item.left + item.right) / 2, (item.top + item.bottom) / 2), HTCLIENT);
  EXPECT_EQ(hitAt(150, 120), HTTRANSPARENT);
  // The empty strip beside the last tab lets the mouse through as well, not just the page area.
  EXPECT_EQ(hitAt(item.right + 20, (item.top + item.bottom) / 2), HTTRANSPARENT);
}

}  // namespace

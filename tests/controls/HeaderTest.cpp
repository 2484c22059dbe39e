// The header control: items in display order, divider tracking and its notifications in
// Windows order, refusals, clicks, the layout answer and the W forms for Unicode parents.
#include <gtest/gtest.h>

#include <string>

#include "CommonControlsFixture.h"

namespace {

using cctest::Parent;

// Answers the index the control gives the new item. The mask names all three fields set here,
// since the control reads only what the mask covers.
int Insert(HWND h, int at, const char* text, int width) {
  HDITEMA it{};
  it.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  it.pszText = const_cast<char*>(text);
  it.cxy = width;
  it.fmt = HDF_LEFT | HDF_STRING;
  return int(SendMessageA(h, HDM_INSERTITEM, WPARAM(at), reinterpret_cast<LPARAM>(&it)));
}

// The rectangle starts zeroed, so a message that writes nothing reads as empty rather than as
// stack garbage.
RECT ItemRect(HWND h, int i) {
  RECT r{};
  SendMessageA(h, HDM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
  return r;
}

std::vector<UINT> Codes(const Parent& p) {
  std::vector<UINT> out;
  for (const auto& e : p.heard)
    if (e.message == WM_NOTIFY) out.push_back(e.code);
  return out;
}

// Widths 60, 80 and 50 put the dividers at x = 60, 140 and 190, and the tests take their mouse
// positions from these.
struct HeaderFixture : ::testing::Test {
  void SetUp() override {
    hdr = p.Child(WC_HEADER, HDS_BUTTONS | HDS_HORZ, 0, 0, 300, 24);
    ASSERT_TRUE(hdr);
    Insert(hdr, 0, "代碼", 60);
    Insert(hdr, 1, "名稱", 80);
    Insert(hdr, 2, "成交", 50);
  }
  Parent p;
  HWND hdr = nullptr;
};

TEST_F(HeaderFixture, ItemsFollowTheDisplayOrder) {
  EXPECT_EQ(ItemRect(hdr, 1).left, 60);
  // The array maps position to item index: item 2 spans 0 to 50, item 0 spans 50 to 110 and item 1
  // spans 110 to 190.
  int order[3] = {2, 0, 1};
  ASSERT_TRUE(SendMessageA(hdr, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
  EXPECT_EQ(ItemRect(hdr, 2).left, 0);
  EXPECT_EQ(ItemRect(hdr, 0).left, 50);
  EXPECT_EQ(SendMessageA(hdr, HDM_ORDERTOINDEX, 0, 0), 2);
  // Item 0 appears twice and item 2 not at all. The refused order must leave the earlier one
  // standing, as the hit tests below rely on it.
  int bad[3] = {0, 0, 1};
  EXPECT_FALSE(SendMessageA(hdr, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(bad)));
  // x = 52 lies just right of the edge at 50, yet the answer is item 2: a divider belongs to the
  // item on its left, the one it resizes.
  HDHITTESTINFO ht{{52, 10}, 0, 0};
  EXPECT_EQ(SendMessageA(hdr, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)), 2);
  EXPECT_EQ(ht.flags, UINT(HHT_ONDIVIDER));
  ht.pt = POINT{80, 10};
  EXPECT_EQ(SendMessageA(hdr, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)), 0);
  EXPECT_EQ(ht.flags, UINT(HHT_ONHEADER));
  char buf[16] = {};
  HDITEMA it{};
  it.mask = HDI_TEXT | HDI_ORDER;
  it.pszText = buf;
  it.cchTextMax = sizeof buf;
  // The 1 is an item index, not a position. Item 1 stands last, so its order reads 2.
  ASSERT_TRUE(SendMessageA(hdr, HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&it)));
  EXPECT_STREQ(buf, "名稱");
  EXPECT_EQ(it.iOrder, 2);
}

TEST_F(HeaderFixture, TrackingADividerNotifiesThenResizes) {
  SendMessageA(hdr, WM_LBUTTONDOWN, MK_LBUTTON, cctest::At(61, 10));  // the first divider
  SendMessageA(hdr, WM_MOUSEMOVE, MK_LBUTTON, cctest::At(90, 10));
  // The button comes up at 100 without a move there first, so the release itself must set the
  // final width. The result is 100, not 60 + (100 - 61) = 99: the divider goes to the pointer and
  // the grab offset is not added.
  SendMessageA(hdr, WM_LBUTTONUP, 0, cctest::At(100, 10));
  // A single move gives a single HDN_TRACK, and the item changes only after HDN_ENDTRACK.
  EXPECT_EQ(Codes(p), (std::vector<UINT>{UINT(HDN_BEGINTRACKA), UINT(HDN_TRACKA), UINT(HDN_ENDTRACKA),
                                         UINT(HDN_ITEMCHANGINGA), UINT(HDN_ITEMCHANGEDA)}));
  EXPECT_EQ(ItemRect(hdr, 0).right, 100);
  EXPECT_EQ(ItemRect(hdr, 1).left, 100);
  // A parent that refuses HDN_BEGINTRACK keeps the width.
  p.heard.clear();
  // A nonzero answer refuses the drag. The same press, move and release then yield no track, end
  // or change codes.
  p.onNotify = [](NMHDR* nm) -> LRESULT { return nm->code == UINT(HDN_BEGINTRACKA); };
  SendMessageA(hdr, WM_LBUTTONDOWN, MK_LBUTTON, cctest::At(100, 10));
  SendMessageA(hdr, WM_MOUSEMOVE, MK_LBUTTON, cctest::At(150, 10));
  SendMessageA(hdr, WM_LBUTTONUP, 0, cctest::At(150, 10));
  EXPECT_EQ(ItemRect(hdr, 0).right, 100);
  EXPECT_EQ(Codes(p), (std::vector<UINT>{UINT(HDN_BEGINTRACKA)}));
}

TEST_F(HeaderFixture, ClickAndLayout) {
  // x = 90 is inside item 1 (60 to 140) and far from both dividers, so this is a click and not a
  // drag.
  SendMessageA(hdr, WM_LBUTTONDOWN, MK_LBUTTON, cctest::At(90, 10));
  SendMessageA(hdr, WM_LBUTTONUP, 0, cctest::At(90, 10));
  ASSERT_EQ(Codes(p), (std::vector<UINT>{UINT(HDN_ITEMCLICKA)}));
  RECT rc{0, 0, 300, 200};
  WINDOWPOS wp{};
  HDLAYOUT lo{&rc, &wp};
  // HDM_LAYOUT places the header at the top of rc and moves rc.top down by its height. With rc.top
  // at 0 before, it must now equal wp.cy.
  ASSERT_TRUE(SendMessageA(hdr, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&lo)));
  EXPECT_GT(wp.cy, 10);
  EXPECT_EQ(rc.top, wp.cy);
  EXPECT_EQ(wp.cx, 300);
  // HDM_SETITEM asks the parent first.
  p.onNotify = [](NMHDR* nm) -> LRESULT { return nm->code == UINT(HDN_ITEMCHANGINGA); };
  HDITEMA it{};
  it.mask = HDI_WIDTH;
  it.cxy = 10;
  // The nonzero answer to HDN_ITEMCHANGING makes the message fail, and item 2 keeps its 50 pixels
  // instead of the 10 asked for.
  EXPECT_FALSE(SendMessageA(hdr, HDM_SETITEM, 2, reinterpret_cast<LPARAM>(&it)));
  EXPECT_EQ(ItemRect(hdr, 2).right - ItemRect(hdr, 2).left, 50);
}

// A parent that answers WM_NOTIFYFORMAT with NFR_UNICODE hears the W codes with wide texts.
LRESULT CALLBACK UnicodeParent(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NOTIFYFORMAT) return NFR_UNICODE;
  if (m == WM_NOTIFY) {
    auto* nm = reinterpret_cast<NMHEADERW*>(l);
    // A change of width alone carries no text, so both pointers are checked before the first
    // character is read.
    if (nm->hdr.code == UINT(HDN_ITEMCHANGINGW) && nm->pitem && nm->pitem->pszText) {
      // The character is kept in the window's own user data, where the test can read it after the
      // send returns.
      SetWindowLongPtrA(h, GWLP_USERDATA, LONG_PTR(nm->pitem->pszText[0]));
    }
    // Zero lets the change go on.
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

TEST(Header, UnicodeParentsGetTheWForms) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = UnicodeParent;
  wc.lpszClassName = "ZephHeaderUnicodeParent";
  RegisterClassA(&wc);
  HWND parent = CreateWindowExA(0, "ZephHeaderUnicodeParent", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND hdr = CreateWindowExA(0, WC_HEADER, "", WS_CHILD, 0, 0, 200, 24, parent, nullptr, nullptr, nullptr);
  Insert(hdr, 0, "A", 40);
  HDITEMA it{};
  it.mask = HDI_TEXT;
  it.pszText = const_cast<char*>("許");
  SendMessageA(hdr, HDM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
  // The text went in through the A message, so this matches only if the control converted it to
  // wide characters before notifying.
  EXPECT_EQ(GetWindowLongPtrA(parent, GWLP_USERDATA), LONG_PTR(L'許'));
  DestroyWindow(parent);
}

}  // namespace

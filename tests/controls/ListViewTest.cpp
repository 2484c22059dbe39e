// The list view: report view with its header, sorting by a header click through
// LVM_SORTITEMS, selection and its notifications, check boxes, owner data, owner draw and
// custom draw.
#include <algorithm>
#include <memory>
#include <string>

#include "TreeListFixture.h"
#include "MessageCases.h"

namespace {

using treelisttest::TreeListParent;

struct Row {
  const char* code;
  const char* name;
};
// The codes are in neither ascending nor descending order, so a sort in either direction is
// visible. Ascending gives 1101, 2317, 2330. Each row's index here is also its item data in the
// list.
const Row kRows[] = {{"2330", "台積電"}, {"1101", "台泥"}, {"2317", "鴻海"}};

class ListViewTest : public TreeListParent {
 protected:
  // Builds a two-column report list, 80 pixels per column, and fills it from kRows unless the
  // style is LVS_OWNERDATA. Tests count on these widths and on the three rows when they compute
  // coordinates and indexes.
  HWND Report(DWORD style = 0, DWORD ex = 0) {
    HWND lv = Make(WC_LISTVIEWA, LVS_REPORT | style);
    // A mask of 0 in wParam makes the control take every bit of lParam, so `ex` replaces the whole
    // extended style.
    if (ex) SendMessageA(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(ex));
    const char* heads[] = {"代碼", "名稱"};
    for (int c = 0; c < 2; ++c) {
      LVCOLUMNA col{};
      col.mask = LVCF_TEXT | LVCF_WIDTH;
      col.pszText = const_cast<char*>(heads[c]);
      col.cx = 80;
      EXPECT_EQ(SendMessageA(lv, LVM_INSERTCOLUMNA, WPARAM(c), reinterpret_cast<LPARAM>(&col)), c);
    }
    // An owner-data list stores no rows, so the test sets the count and answers for the text
    // itself. This path leaves `heard` as it is, so such tests clear it before they look at
    // notifications.
    if (style & LVS_OWNERDATA) return lv;
    for (int i = 0; i < 3; ++i) {
      LVITEMA it{};
      it.mask = LVIF_TEXT | LVIF_PARAM;
      it.iItem = i;
      it.pszText = const_cast<char*>(kRows[i].code);
      // The item data is the index into kRows. CompareRows depends on it to find the row again
      // after items have moved.
      it.lParam = i;
      EXPECT_EQ(SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it)), i);
      // LVM_INSERTITEMA creates only the item with its first column, so the name goes in as a
      // second step with LVM_SETITEMA. The mask drops LVIF_PARAM because item data belongs to the
      // item, not to a sub-item.
      it.mask = LVIF_TEXT;
      it.iSubItem = 1;
      it.pszText = const_cast<char*>(kRows[i].name);
      EXPECT_TRUE(SendMessageA(lv, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
    }
    // Forget the notifications caused by the setup, so that a test sees only what its own actions
    // bring about.
    heard.clear();
    return lv;
  }
  // Reads at most 63 bytes plus the terminator. The return value is ignored, so an item that does
  // not exist reads as an empty string.
  static std::string Text(HWND lv, int i, int sub = 0) {
    char buf[64] = {};
    LVITEMA it{};
    it.iSubItem = sub;
    it.pszText = buf;
    it.cchTextMax = sizeof buf;
    SendMessageA(lv, LVM_GETITEMTEXTA, WPARAM(i), reinterpret_cast<LPARAM>(&it));
    return buf;
  }
  static RECT ItemRect(HWND lv, int i, int code = LVIR_BOUNDS) {
    RECT r{};
    // LVM_GETITEMRECT reads from `left` which part of the item is wanted, then overwrites the
    // whole rectangle with the answer.
    r.left = code;
    SendMessageA(lv, LVM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  static POINT Mid(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // The default mask covers the low 16 bits, which include the state image bits used for check
  // boxes as well as the selected and focused flags.
  static UINT State(HWND lv, int i, UINT mask = 0xFFFF) {
    return UINT(SendMessageA(lv, LVM_GETITEMSTATE, WPARAM(i), LPARAM(mask)));
  }
  // Only the bits in `mask` change; the others keep their value. Index -1 applies the change to
  // all items. The result is false when the control did not make the change.
  static bool SetState(HWND lv, int i, UINT state, UINT mask) {
    LVITEMA it{};
    it.state = state;
    it.stateMask = mask;
    return SendMessageA(lv, LVM_SETITEMSTATE, WPARAM(i), reinterpret_cast<LPARAM>(&it)) != 0;
  }
};

// The parent sorts on LVN_COLUMNCLICK by the column's text, as the code does with ±100.
struct SortBy {
  HWND lv;
  int column;
  int direction;
};
// `a` and `b` are item data, so they must be valid indexes into kRows, 0 to 2 here. strcmp orders
// by bytes, and a direction of -1 flips the sign: for 1101 against 2330 the comparison is
// negative, and descending makes it positive.
int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM sort) {
  auto* by = reinterpret_cast<SortBy*>(sort);
  const Row& x = kRows[a];
  const Row& y = kRows[b];
  int c = by->column == 0 ? strcmp(x.code, y.code) : strcmp(x.name, y.name);
  return by->direction * c;
}

// The answers of the colour, column, position and marker messages in the report view.
TEST_F(ListViewTest, LookColumnAndMarkerMessagesAnswer) {
  HWND lv = Report();
  char head[16] = {};
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH;
  col.pszText = head;
  col.cchTextMax = sizeof head;
  LVCOLUMNA rename{};
  rename.mask = LVCF_TEXT;
  rename.pszText = const_cast<char*>("股號");
  POINT pt{-1, -1};
  RECT view{};
  // The order of these cases matters, as later answers depend on earlier ones. The selection mark
  // shows it: setting 1 answers the old mark -1, setting 7 answers 1, and the mark then reads -1.
  // Column 1 is likewise read before it is deleted.
  controlstest::ExpectAnswers(lv, {
      {LVM_SETBKCOLOR, 0, LPARAM(RGB(1, 2, 3)), TRUE},
      {LVM_GETBKCOLOR, 0, 0, LRESULT(RGB(1, 2, 3))},
      {LVM_SETTEXTCOLOR, 0, LPARAM(RGB(4, 5, 6)), TRUE},
      {LVM_GETTEXTCOLOR, 0, 0, LRESULT(RGB(4, 5, 6))},
      {LVM_SETTEXTBKCOLOR, 0, LPARAM(RGB(7, 8, 9)), TRUE},
      {LVM_GETTEXTBKCOLOR, 0, 0, LRESULT(RGB(7, 8, 9))},
      {LVM_SETHOTITEM, 2, 0, -1},
      {LVM_GETHOTITEM, 0, 0, 2},
      {LVM_SETSELECTIONMARK, 0, 1, -1},
      {LVM_SETSELECTIONMARK, 0, 7, 1},  // past the items: no mark
      {LVM_GETSELECTIONMARK, 0, 0, -1},
      {LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(LVS_EX_FULLROWSELECT), 0},
      {LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0, LRESULT(LVS_EX_FULLROWSELECT)},
      {LVM_SETITEMPOSITION, 0, MAKELPARAM(5, 5), FALSE},  // the report view places its rows
      {LVM_SETITEMPOSITION32, 0, reinterpret_cast<LPARAM>(&pt), FALSE},
      {LVM_GETITEMPOSITION, 9, reinterpret_cast<LPARAM>(&pt), FALSE},
      {LVM_GETVIEWRECT, 0, reinterpret_cast<LPARAM>(&view), FALSE},
      {LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&pt), FALSE},
      {LVM_GETSTRINGWIDTHA, 0, 0, 0},
      {LVM_REDRAWITEMS, 0, 2, TRUE},
      {LVM_UPDATE, 1, 0, TRUE},
      {LVM_ARRANGE, 0, 0, TRUE},
      {LVM_SCROLL, 0, 0, TRUE},
      {LVM_CREATEDRAGIMAGE, 0, reinterpret_cast<LPARAM>(&pt), 0},
      {LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&col), TRUE},
      {LVM_SETCOLUMNA, 0, reinterpret_cast<LPARAM>(&rename), TRUE},
      {LVM_DELETECOLUMN, 1, 0, TRUE},
      {LVM_DELETECOLUMN, 5, 0, FALSE},
      {LVM_GETCOLUMNWIDTH, 1, 0, 0},  // the column is gone
  });
  // `head` and `col` were filled by the LVM_GETCOLUMNA case, before that column was deleted, so
  // they still describe it.
  EXPECT_STREQ(head, "名稱");
  EXPECT_EQ(col.cx, 80);
  EXPECT_GT(SendMessageA(lv, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>("2330")), 0);
  // In the report view the vertical spacing, in the high word, equals the height of one row.
  EXPECT_EQ(HIWORD(SendMessageA(lv, LVM_GETITEMSPACING, TRUE, 0)), ItemRect(lv, 0).bottom - ItemRect(lv, 0).top);
  ASSERT_TRUE(SendMessageA(lv, LVM_GETITEMPOSITION, 1, reinterpret_cast<LPARAM>(&pt)));
  // The position of a row is the top left corner of its bounds, so row 1 must agree with
  // LVM_GETITEMRECT.
  EXPECT_EQ(pt.y, ItemRect(lv, 1).top);
  LVCOLUMNA first{};
  char firstHead[16] = {};
  first.mask = LVCF_TEXT;
  first.pszText = firstHead;
  first.cchTextMax = sizeof firstHead;
  SendMessageA(lv, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&first));
  EXPECT_STREQ(firstHead, "股號");
  // Only the header's own change of the renamed column reaches the parent.
  EXPECT_EQ(Codes(), (std::vector<UINT>{UINT(HDN_ITEMCHANGINGA), UINT(HDN_ITEMCHANGEDA)}));
}

TEST_F(ListViewTest, HeaderClickSortsThroughSortItems) {
  HWND lv = Report();
  HWND header = reinterpret_cast<HWND>(SendMessageA(lv, LVM_GETHEADER, 0, 0));
  ASSERT_TRUE(header);
  // Starts as if column 0 were already sorted ascending. The first click on it therefore flips the
  // direction to -1, and the second flips it back to 1.
  SortBy by{lv, 0, 1};
  // The sort runs inside the notification, while the header click is still being handled. The
  // control hands the address of `by` on to CompareRows, so each comparison sees the direction
  // just chosen.
  onNotify = [&](NMHDR* nm) -> LRESULT {
    if (nm->code == UINT(LVN_COLUMNCLICK)) {
      auto* lvn = reinterpret_cast<NMLISTVIEW*>(nm);
      by.direction = by.column == lvn->iSubItem ? -by.direction : 1;
      by.column = lvn->iSubItem;
      EXPECT_TRUE(SendMessageA(lv, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&by), reinterpret_cast<LPARAM>(&CompareRows)));
    }
    return 0;
  };
  RECT hr{};
  SendMessageA(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&hr));
  Click(header, Mid(hr));
  const auto* click = Last(UINT(LVN_COLUMNCLICK));
  ASSERT_TRUE(click);
  // A column click concerns no row, so the item is -1 and the column is carried in the sub-item.
  EXPECT_EQ(click->item, -1);
  EXPECT_EQ(click->subItem, 0);
  // The click on column 0 after the initial ascending state turns it descending.
  EXPECT_EQ(Text(lv, 0), "2330");
  // Descending order is 2330, 2317, 1101. The first row alone would prove little, since 2330 also
  // led before the sort.
  EXPECT_EQ(Text(lv, 2), "1101");
  Click(header, Mid(hr));
  EXPECT_EQ(Text(lv, 0), "1101");
  EXPECT_EQ(Text(lv, 1), "2317");
  EXPECT_EQ(Text(lv, 1, 1), "鴻海");  // sub-items travel with their item
  // Item data is what the comparison sees; LVM_SORTITEMSEX hands it indexes instead.
  LVITEMA it{};
  it.mask = LVIF_PARAM;
  it.iItem = 0;
  SendMessageA(lv, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
  // Row 0 now shows 1101, which is kRows[1]. Its data is still 1, because sorting moves items
  // without renumbering their data.
  EXPECT_EQ(it.lParam, 1);
}

TEST_F(ListViewTest, NoSortHeaderSendsNoColumnClick) {
  HWND lv = Report(LVS_NOSORTHEADER);
  HWND header = reinterpret_cast<HWND>(SendMessageA(lv, LVM_GETHEADER, 0, 0));
  RECT hr{};
  SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&hr));
  // The header exists and has a rectangle, but with LVS_NOSORTHEADER it does not act as a button,
  // so the same click as in the sorting test must stay silent.
  Click(header, Mid(hr));
  EXPECT_EQ(Last(UINT(LVN_COLUMNCLICK)), nullptr);
}

TEST_F(ListViewTest, RectsAndHitTestsFollowColumns) {
  HWND lv = Report();
  RECT r0 = ItemRect(lv, 0), r1 = ItemRect(lv, 1);
  EXPECT_EQ(r1.top, r0.bottom);
  // The bounds span both columns: 80 + 80.
  EXPECT_EQ(r0.right - r0.left, 160);
  EXPECT_GT(r0.top, 0);  // under the header
  RECT sub{};
  // LVM_GETSUBITEMRECT takes the sub-item index in `top` and the part wanted in `left`. The answer
  // overwrites both, so they have to be set again before the next call.
  sub.top = 1;
  sub.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessageA(lv, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&sub)));
  EXPECT_EQ(sub.left, 80);
  EXPECT_EQ(sub.top, r1.top);
  LVHITTESTINFO ht{};
  // x = 100 lies between 80 and 160, inside column 1.
  ht.pt = POINT{100, (r1.top + r1.bottom) / 2};
  EXPECT_EQ(SendMessageA(lv, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&ht)), 1);
  EXPECT_EQ(ht.iSubItem, 1);
  EXPECT_TRUE(ht.flags & LVHT_ONITEM);
  // y = 190 is below the last of the three rows, so no item is hit although x is within a column.
  ht.pt = POINT{100, 190};
  EXPECT_EQ(SendMessageA(lv, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)), -1);
  EXPECT_EQ(ht.flags, UINT(LVHT_NOWHERE));
  // The column order moves the cells, not the item data.
  int order[2] = {1, 0};
  ASSERT_TRUE(SendMessageA(lv, LVM_SETCOLUMNORDERARRAY, 2, reinterpret_cast<LPARAM>(order)));
  sub.top = 1;
  sub.left = LVIR_BOUNDS;
  SendMessageA(lv, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&sub));
  // With the order {1, 0} column 1 is shown first, so its cell begins at 0 instead of 80. The
  // request still names it as sub-item 1.
  EXPECT_EQ(sub.left, 0);
  int back[2] = {};
  ASSERT_TRUE(SendMessageA(lv, LVM_GETCOLUMNORDERARRAY, 2, reinterpret_cast<LPARAM>(back)));
  EXPECT_EQ(back[0], 1);
  // The last column auto-sized to the header fills the rest of the client area.
  ASSERT_TRUE(SendMessageA(lv, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0)));
  // The client area is 300 wide and column 0 keeps its 80, which leaves 220.
  EXPECT_EQ(SendMessageA(lv, LVM_GETCOLUMNWIDTH, 1, 0), 300 - 80);
}

TEST_F(ListViewTest, MouseAndKeyboardSelectionNotify) {
  HWND lv = Report();
  Click(lv, Mid(ItemRect(lv, 0, LVIR_LABEL)));
  EXPECT_EQ(State(lv, 0, LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED | LVIS_FOCUSED));
  const auto* changed = Last(UINT(LVN_ITEMCHANGED));
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->item, 0);
  EXPECT_EQ(changed->newState & LVIS_SELECTED, UINT(LVIS_SELECTED));
  // Codes filters by the listed codes but keeps their order of arrival: the control asks before
  // the change, reports it afterwards, and sends the click last.
  EXPECT_EQ(Codes({UINT(LVN_ITEMCHANGING), UINT(LVN_ITEMCHANGED), UINT(NM_CLICK)}),
            (std::vector<UINT>{UINT(LVN_ITEMCHANGING), UINT(LVN_ITEMCHANGED), UINT(NM_CLICK)}));
  EXPECT_EQ(Last(UINT(NM_CLICK))->item, 0);

  Click(lv, Mid(ItemRect(lv, 2, LVIR_LABEL)), /*shift=*/true);
  // The plain click on row 0 set the anchor, so Shift extends the selection from row 0 to row 2.
  // Focus moves to the clicked row.
  EXPECT_EQ(SendMessageA(lv, LVM_GETSELECTEDCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(lv, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), 2);
  Click(lv, Mid(ItemRect(lv, 1, LVIR_LABEL)), false, /*ctrl=*/true);
  EXPECT_EQ(State(lv, 1, LVIS_SELECTED), 0u);
  // The Ctrl click took row 1 out, leaving 0 and 2. LVM_GETNEXTITEM starts after the given index,
  // so from 0 it skips row 1 and finds 2. The selection mark moves to row 1 even though that row
  // is no longer selected.
  EXPECT_EQ(SendMessageA(lv, LVM_GETNEXTITEM, 0, LVNI_SELECTED), 2);
  EXPECT_EQ(SendMessageA(lv, LVM_GETSELECTIONMARK, 0, 0), 1);

  heard.clear();
  // Home selects row 0 alone, Shift with Down extends that to rows 0 and 1, and End without Shift
  // drops both for row 2.
  Key(lv, VK_HOME);
  EXPECT_EQ(Codes({UINT(LVN_KEYDOWN)}).size(), 1u);
  EXPECT_EQ(SendMessageA(lv, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  Key(lv, VK_DOWN, /*shift=*/true);
  EXPECT_EQ(SendMessageA(lv, LVM_GETSELECTEDCOUNT, 0, 0), 2);
  Key(lv, VK_END);
  EXPECT_EQ(SendMessageA(lv, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 2);
  EXPECT_EQ(SendMessageA(lv, LVM_GETSELECTEDCOUNT, 0, 0), 1);

  Click(lv, POINT{100, 190});  // empty space clears the selection
  EXPECT_EQ(SendMessageA(lv, LVM_GETSELECTEDCOUNT, 0, 0), 0);
  EXPECT_EQ(Last(UINT(NM_CLICK))->item, -1);
}

TEST_F(ListViewTest, SingleSelectionAndRefusals) {
  HWND lv = Report(LVS_SINGLESEL);
  ASSERT_TRUE(SetState(lv, 0, LVIS_SELECTED, LVIS_SELECTED));
  // Drop the notices of the first selection, so that `order` below holds only those of the switch
  // from item 0 to item 2.
  heard.clear();
  ASSERT_TRUE(SetState(lv, 2, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(State(lv, 0, LVIS_SELECTED), 0u);
  // The old item is let go before the new one is taken.
  std::vector<int> order;
  for (const auto& n : heard)
    if (n.code == UINT(LVN_ITEMCHANGED)) order.push_back(n.item);
  EXPECT_EQ(order, (std::vector<int>{0, 2}));
  // A parent answering TRUE to LVN_ITEMCHANGING keeps the state.
  onNotify = [](NMHDR* nm) -> LRESULT { return nm->code == UINT(LVN_ITEMCHANGING); };
  // Item 2 must stay selected too: the refusal has to come before the old selection is given up,
  // or the list would end with nothing selected.
  EXPECT_FALSE(SetState(lv, 1, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(State(lv, 1, LVIS_SELECTED), 0u);
  EXPECT_EQ(State(lv, 2, LVIS_SELECTED), UINT(LVIS_SELECTED));
}

TEST_F(ListViewTest, CheckBoxesToggleThroughTheStateImage) {
  HWND lv = Report(0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  // State image 1 is the unchecked box and 2 the checked one. ListView_GetCheckState answers the
  // image number less one, hence 0 and 1 further down.
  EXPECT_EQ(State(lv, 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1u));
  LVHITTESTINFO ht{};
  RECT r = ItemRect(lv, 1);
  // Five pixels from the left edge falls inside the check box cell, in front of the label.
  ht.pt = POINT{r.left + 5, (r.top + r.bottom) / 2};
  EXPECT_EQ(SendMessageA(lv, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)), 1);
  EXPECT_EQ(ht.flags, UINT(LVHT_ONITEMSTATEICON));
  Click(lv, ht.pt);
  EXPECT_EQ(ListView_GetCheckState(lv, 1), 1u);
  const auto* changed = Last(UINT(LVN_ITEMCHANGED));
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->newState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2u));
  EXPECT_EQ(changed->oldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1u));
  EXPECT_EQ(State(lv, 1, LVIS_SELECTED), 0u);  // the check box click does not select
  // Space toggles the focused item; a parent refusing the change keeps it checked.
  SetState(lv, 1, LVIS_FOCUSED, LVIS_FOCUSED);
  onNotify = [](NMHDR* nm) -> LRESULT {
    if (nm->code != UINT(LVN_ITEMCHANGING)) return 0;
    auto* lvn = reinterpret_cast<NMLISTVIEW*>(nm);
    // The XOR keeps the bits that differ between old and new state. Only a change of the state
    // image is refused, so focus and selection changes still pass.
    return ((lvn->uNewState ^ lvn->uOldState) & LVIS_STATEIMAGEMASK) != 0;
  };
  Key(lv, VK_SPACE);
  EXPECT_EQ(ListView_GetCheckState(lv, 1), 1u);
  // With the handler gone the same key goes through, which shows that the refusal above came from
  // the parent's answer and not from a lost key press.
  onNotify = nullptr;
  Key(lv, VK_SPACE);
  EXPECT_EQ(ListView_GetCheckState(lv, 1), 0u);
  // The check box is painted in the state image cell.
  auto shot = Paint(lv);
  // The two pictures differ only in the check state of item 0. Comparing the first 16 pixels of
  // its row, the state image cell, proves that the box itself is redrawn.
  ListView_SetCheckState(lv, 0, TRUE);
  auto checked = Paint(lv);
  RECT box = ItemRect(lv, 0);
  box.right = box.left + 16;
  bool differs = false;
  for (int y = box.top; y < box.bottom && !differs; ++y)
    for (int x = box.left; x < box.right && !differs; ++x) differs = shot->At(x, y) != checked->At(x, y);
  EXPECT_TRUE(differs);
}

TEST_F(ListViewTest, OwnerDataAsksTheParent) {
  HWND lv = Report(LVS_OWNERDATA);
  // Texts are made up from the indexes, for example "999-1" for sub-item 1 of item 999, so a wrong
  // index in the request shows in the text. The handler writes into the buffer that the control
  // supplies.
  onNotify = [](NMHDR* nm) -> LRESULT {
    if (nm->code == UINT(LVN_GETDISPINFOA)) {
      auto* di = reinterpret_cast<NMLVDISPINFOA*>(nm);
      if (di->item.mask & LVIF_TEXT)
        wsprintfA(di->item.pszText, "%d-%d", di->item.iItem, di->item.iSubItem);
    }
    if (nm->code == UINT(LVN_ODFINDITEMA)) return 42;
    return 0;
  };
  ASSERT_TRUE(SendMessageA(lv, LVM_SETITEMCOUNT, 1000, 0));
  EXPECT_EQ(SendMessageA(lv, LVM_GETITEMCOUNT, 0, 0), 1000);
  // The last valid row of 1000; nothing was stored for it, so the text can only come from the
  // handler.
  EXPECT_EQ(Text(lv, 999, 1), "999-1");
  const auto* asked = Last(UINT(LVN_GETDISPINFOA));
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->item, 999);
  EXPECT_EQ(asked->subItem, 1);
  // Inserting is for ordinary lists only.
  LVITEMA it{};
  it.mask = LVIF_TEXT;
  it.pszText = const_cast<char*>("x");
  EXPECT_EQ(SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it)), -1);
  // Painting names the rows it is about to draw first.
  heard.clear();
  Paint(lv);
  const auto* hint = Last(UINT(LVN_ODCACHEHINT));
  ASSERT_TRUE(hint);
  // The notice carries a range: `item` is the first row and `subItem` the last. The upper bound
  // shows that only about a page of rows is named, not all 1000.
  EXPECT_EQ(hint->item, 0);
  EXPECT_GT(hint->subItem, 0);
  EXPECT_LT(hint->subItem, 20);
  // The control keeps the states; a change to every item is one notice for item -1.
  heard.clear();
  ASSERT_TRUE(SetState(lv, -1, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(Codes({UINT(LVN_ITEMCHANGED)}).size(), 1u);
  EXPECT_EQ(Last(UINT(LVN_ITEMCHANGED))->item, -1);
  EXPECT_EQ(SendMessageA(lv, LVM_GETSELECTEDCOUNT, 0, 0), 1000);
  LVFINDINFOA fi{};
  fi.flags = LVFI_STRING;
  fi.psz = "42-0";
  // The list holds no texts to search, so it passes the search on as LVN_ODFINDITEMA and returns
  // the parent's answer, 42, unchanged.
  EXPECT_EQ(SendMessageA(lv, LVM_FINDITEMA, WPARAM(-1), reinterpret_cast<LPARAM>(&fi)), 42);
}

TEST_F(ListViewTest, DeletingNotifiesAsAsked) {
  HWND lv = Report();
  ASSERT_TRUE(SendMessageA(lv, LVM_DELETEITEM, 1, 0));
  EXPECT_EQ(Last(UINT(LVN_DELETEITEM))->item, 1);
  // Removing row 1 (1101) moves 2317 up from index 2 to 1. Two rows are left, so index 5 is
  // refused.
  EXPECT_EQ(Text(lv, 1), "2317");
  EXPECT_FALSE(SendMessageA(lv, LVM_DELETEITEM, 5, 0));
  // A TRUE answer to LVN_DELETEALLITEMS spares the per-item notices.
  heard.clear();
  onNotify = [](NMHDR* nm) -> LRESULT { return nm->code == UINT(LVN_DELETEALLITEMS); };
  ASSERT_TRUE(SendMessageA(lv, LVM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(Codes({UINT(LVN_DELETEALLITEMS), UINT(LVN_DELETEITEM)}), (std::vector<UINT>{UINT(LVN_DELETEALLITEMS)}));
  EXPECT_EQ(SendMessageA(lv, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListViewTest, LabelEditEndsWithTheParentsAnswer) {
  HWND lv = Report(LVS_EDITLABELS);
  // The cases run in order on the same item and build on each other. The first stores 2454; the
  // second has 9999 refused by the parent; the third cancels with Escape, which reports no text,
  // and even a TRUE answer then changes nothing. 2454 therefore stays to the end.
  struct Case {
    UINT key;
    LRESULT answer;
    const char* endText;
    const char* after;
  } cases[] = {{VK_RETURN, TRUE, "2454", "2454"}, {VK_RETURN, FALSE, "9999", "2454"}, {VK_ESCAPE, TRUE, "(null)", "2454"}};
  for (const auto& c : cases) {
    onNotify = [&](NMHDR* nm) -> LRESULT { return nm->code == UINT(LVN_ENDLABELEDITA) ? c.answer : 0; };
    HWND edit = reinterpret_cast<HWND>(SendMessageA(lv, LVM_EDITLABELA, 0, 0));
    ASSERT_TRUE(edit);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(lv, LVM_GETEDITCONTROL, 0, 0)), edit);
    SetWindowTextA(edit, c.key == VK_RETURN && c.answer ? "2454" : "9999");
    SendMessageA(edit, WM_KEYDOWN, c.key, 0);
    // Ending the edit by either key destroys the edit window, so each pass has to fetch a new
    // handle from LVM_EDITLABELA.
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(Last(UINT(LVN_ENDLABELEDITA))->text, c.endText);
    EXPECT_EQ(Text(lv, 0), c.after);
  }
  // A parent answering TRUE to LVN_BEGINLABELEDIT refuses the edit.
  onNotify = [](NMHDR* nm) -> LRESULT { return nm->code == UINT(LVN_BEGINLABELEDITA); };
  EXPECT_EQ(SendMessageA(lv, LVM_EDITLABELA, 1, 0), 0);
}

TEST_F(ListViewTest, CustomDrawColoursItemsAndSubItems) {
  HWND lv = Report(LVS_SHOWSELALWAYS);
  const COLORREF red = RGB(200, 0, 0), blue = RGB(0, 0, 200);
  std::vector<DWORD> stages;
  onNotify = [&](NMHDR* nm) -> LRESULT {
    if (nm->code != UINT(NM_CUSTOMDRAW)) return 0;
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(nm);
    stages.push_back(cd->nmcd.dwDrawStage);
    // Each stage has to be asked for: without CDRF_NOTIFYITEMDRAW no item stage follows, and
    // without CDRF_NOTIFYPOSTPAINT the closing CDDS_POSTPAINT checked below would not arrive.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      if (cd->nmcd.dwItemSpec == 1) cd->clrTextBk = red;
      // Only item 2 asks for sub-item stages. With two columns that makes exactly the two
      // CDDS_SUBITEM calls counted below.
      return cd->nmcd.dwItemSpec == 2 ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
    }
    if (cd->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && cd->iSubItem == 1) cd->clrTextBk = blue;
    return 0;
  };
  auto shot = Paint(lv);
  RECT r1 = ItemRect(lv, 1), r2 = ItemRect(lv, 2), r0 = ItemRect(lv, 0);
  // x = 70 and x = 150 are near the right ends of columns 0 and 1, beyond the short texts, so the
  // pixels show background and not glyphs.
  EXPECT_EQ(shot->At(70, (r1.top + r1.bottom) / 2), red);
  EXPECT_EQ(shot->At(150, (r1.top + r1.bottom) / 2), red);
  EXPECT_EQ(shot->At(150, (r2.top + r2.bottom) / 2), blue);
  EXPECT_NE(shot->At(70, (r2.top + r2.bottom) / 2), blue);
  EXPECT_EQ(shot->At(150, (r0.top + r0.bottom) / 2), GetSysColor(COLOR_WINDOW));
  ASSERT_GE(stages.size(), 2u);
  EXPECT_EQ(stages.front(), DWORD(CDDS_PREPAINT));
  EXPECT_EQ(stages.back(), DWORD(CDDS_POSTPAINT));
  EXPECT_EQ(std::count(stages.begin(), stages.end(), DWORD(CDDS_ITEMPREPAINT | CDDS_SUBITEM)), 2);
  // A selected item keeps the highlight over the handler's colours.
  SetState(lv, 1, LVIS_SELECTED, LVIS_SELECTED);
  auto sel = Paint(lv);
  EXPECT_NE(sel->At(70, (r1.top + r1.bottom) / 2), red);
}

TEST_F(ListViewTest, OwnerDrawRowsMeasureAgainOnWindowPosChanged) {
  // Set before Report because the control asks for the row height when it is created.
  measureHeight = 30;
  HWND lv = Report(LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS);
  RECT r = ItemRect(lv, 0);
  EXPECT_EQ(r.bottom - r.top, 30);
  measureHeight = 40;
  WINDOWPOS wp{lv, nullptr, 0, 0, 300, 200, 0x216};
  // The height is not asked for again by itself. This message makes the control send
  // WM_MEASUREITEM once more, and the new 40 then applies to all rows.
  SendMessageA(lv, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  r = ItemRect(lv, 1);
  EXPECT_EQ(r.bottom - r.top, 40);
  SetState(lv, 1, LVIS_SELECTED, LVIS_SELECTED);
  drawn.clear();
  Paint(lv);
  // One draw request per row, in row order, so drawn[1] is item 1. Its itemData is also 1, as
  // Report stored the index there.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].CtlType, UINT(ODT_LISTVIEW));
  EXPECT_EQ(drawn[1].itemID, 1u);
  EXPECT_EQ(drawn[1].itemData, 1u);
  EXPECT_TRUE(drawn[1].itemState & ODS_SELECTED);
  EXPECT_EQ(drawn[1].rcItem.top, r.top);
}

TEST_F(ListViewTest, ScrollBarsFollowTheRows) {
  HWND lv = Report();
  // Adds 37 rows to the three from Report, 40 in all, so the last index and the scroll range's
  // maximum are 39.
  for (int i = 3; i < 40; ++i) {
    LVITEMA it{};
    it.mask = LVIF_TEXT;
    it.iItem = i;
    it.pszText = const_cast<char*>("x");
    SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it));
  }
  int per = int(SendMessageA(lv, LVM_GETCOUNTPERPAGE, 0, 0));
  ASSERT_GT(per, 0);
  SCROLLINFO si{sizeof si, SIF_ALL};
  ASSERT_TRUE(GetScrollInfo(lv, SB_VERT, &si));
  EXPECT_EQ(si.nMax, 39);
  EXPECT_EQ(int(si.nPage), per);
  ASSERT_TRUE(SendMessageA(lv, LVM_ENSUREVISIBLE, 30, FALSE));
  // The list scrolls no further than needed, which leaves row 30 as the last full row. With 10
  // rows per page the top would be 30 - 10 + 1 = 21.
  EXPECT_EQ(SendMessageA(lv, LVM_GETTOPINDEX, 0, 0), 30 - per + 1);
  SendMessageA(lv, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(SendMessageA(lv, LVM_GETTOPINDEX, 0, 0), 0);
  SendMessageA(lv, WM_VSCROLL, SB_PAGEDOWN, 0);
  // From the top, one page down moves by exactly `per` rows, so the row after the last full one
  // becomes the first.
  EXPECT_EQ(SendMessageA(lv, LVM_GETTOPINDEX, 0, 0), per);
}

TEST_F(ListViewTest, OtherViewsLayOutCellsThatHitTestBack) {
  for (DWORD view : {DWORD(LVS_ICON), DWORD(LVS_SMALLICON), DWORD(LVS_LIST)}) {
    HWND lv = Make(WC_LISTVIEWA, view);
    for (int i = 0; i < 12; ++i) {
      LVITEMA it{};
      it.mask = LVIF_TEXT;
      it.iItem = i;
      it.pszText = const_cast<char*>("股票");
      SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it));
    }
    // Items 0 and 1 are neighbours and 4 lies further along. The centre of each label must lead
    // back to the same index, which ties the layout to the hit test.
    for (int i : {0, 1, 4}) {
      RECT label = ItemRect(lv, i, LVIR_LABEL);
      EXPECT_FALSE(IsRectEmpty(&label)) << view << " " << i;
      LVHITTESTINFO ht{};
      ht.pt = Mid(label);
      EXPECT_EQ(SendMessageA(lv, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)), i) << view;
    }
    RECT a = ItemRect(lv, 0), b = ItemRect(lv, 1);
    RECT both{};
    // Neighbouring cells may share an edge but no area: IntersectRect answers FALSE for rectangles
    // that only touch.
    EXPECT_FALSE(IntersectRect(&both, &a, &b)) << view;
    // The list view steps down a column; the icon views step across a row.
    if (view == LVS_LIST) EXPECT_EQ(b.top, a.bottom);
    else EXPECT_EQ(b.left, a.right);
    Key(lv, VK_END);
    EXPECT_EQ(SendMessageA(lv, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 11) << view;
    Paint(lv);
    // Each view gets its own control; the old one is removed so that the lists do not pile up in
    // the same parent.
    DestroyWindow(lv);
  }
}

TEST_F(ListViewTest, InfoTipAsksTheParentForTheItemUnderTheMouse) {
  HWND lv = Report(0, LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT);
  onNotify = [](NMHDR* nm) -> LRESULT {
    if (nm->code == UINT(LVN_GETINFOTIPA)) {
      auto* tip = reinterpret_cast<NMLVGETINFOTIPA*>(nm);
      wsprintfA(tip->pszText, "第%d列 第%d欄", tip->iItem, tip->iSubItem);
    }
    return 0;
  };
  RECT r = ItemRect(lv, 2);
  // x = 120 lies in column 1 and y in row 2. That is the cell the tip text must name, so the move
  // has to come before the request for the text.
  SendMessageA(lv, WM_MOUSEMOVE, 0, MAKELPARAM(120, (r.top + r.bottom) / 2));
  HWND tip = reinterpret_cast<HWND>(SendMessageA(lv, LVM_GETTOOLTIPS, 0, 0));
  ASSERT_TRUE(tip);
  // The tip asks its tool window for the callback text, as it does before showing.
  NMTTDISPINFOA di{};
  di.hdr = NMHDR{tip, reinterpret_cast<UINT_PTR>(lv), UINT(TTN_GETDISPINFOA)};
  // Sent by hand in place of the tip, so the test does not have to wait for the hover delay. The
  // list turns the request into LVN_GETINFOTIPA for its own parent and hands the answer back
  // through lpszText.
  SendMessageA(lv, WM_NOTIFY, di.hdr.idFrom, reinterpret_cast<LPARAM>(&di));
  ASSERT_TRUE(di.lpszText);
  EXPECT_STREQ(di.lpszText, "第2列 第1欄");
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = lv;
  ti.uId = reinterpret_cast<UINT_PTR>(lv);
  EXPECT_TRUE(SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti)));
  // The tool is registered with the callback marker instead of a fixed text, which is why the tip
  // asks anew and can follow the item under the mouse.
  EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACKA);
}

}  // namespace

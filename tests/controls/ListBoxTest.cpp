// The "ListBox" control: items, sorting and searching, the selection models by keyboard and
// mouse, owner draw, item rectangles and hit testing, scrolling, colours and re-parenting.
#include "ListComboFixture.h"
#include "MessageCases.h"

#include <vector>

#include "zwin/PaintHooks.h"

namespace listcombo {
namespace {

class ListBoxTest : public ListComboTest {};

TEST_F(ListBoxTest, SortedInsertionSearchAndDeletion) {
  HWND lb = Make("ListBox", LBS_SORT | LBS_NOTIFY | WS_VSCROLL, 10, 10, 150, 120);
  Add(lb, {"pear", "Apple", "banana", "apple pie", "許功蓋"});
  ASSERT_EQ(SendMessageA(lb, LB_GETCOUNT, 0, 0), 5);
  // Case-insensitive order; the double-byte text sorts by its bytes after ASCII.
  EXPECT_EQ(Text(lb, 0), "Apple");
  // With case ignored, "Apple" is a prefix of "apple pie", and the shorter text sorts first.
  EXPECT_EQ(Text(lb, 1), "apple pie");
  EXPECT_EQ(Text(lb, 2), "banana");
  EXPECT_EQ(Text(lb, 3), "pear");
  EXPECT_EQ(Text(lb, 4), "許功蓋");
  // The length counts bytes without the terminator: three double-byte characters make 6.
  EXPECT_EQ(SendMessageA(lb, LB_GETTEXTLEN, 4, 0), 6);
  // LB_INSERTSTRING ignores the sort.
  EXPECT_EQ(SendMessageA(lb, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zebra")), 0);
  // An index past the end is refused, not taken as an append, so the list stays at six items.
  EXPECT_EQ(SendMessageA(lb, LB_INSERTSTRING, 99, reinterpret_cast<LPARAM>("x")), LB_ERR);

  struct Find {
    UINT msg;
    int start;
    const char* key;
    LRESULT want;
  };
  // The list is now zebra 0, Apple 1, apple pie 2, banana 3, pear 4 and 許功蓋 5. A start of -1
  // begins at item 0, while a start of 2 looks at 3, 4, 5 and 0 before it finds Apple at 1.
  const Find cases[] = {
      {LB_FINDSTRING, -1, "APP", 1},       // prefix, case-insensitive
      {LB_FINDSTRING, 1, "app", 2},        // searching starts after `start`
      {LB_FINDSTRING, 2, "app", 1},        // and wraps around
      {LB_FINDSTRING, -1, "許功", 5},      // a double-byte prefix
      {LB_FINDSTRING, -1, "kiwi", LB_ERR},
      {LB_FINDSTRINGEXACT, -1, "APPLE", 1},
      {LB_FINDSTRINGEXACT, -1, "app", LB_ERR},
  };
  for (const Find& f : cases)
    EXPECT_EQ(SendMessageA(lb, f.msg, static_cast<WPARAM>(f.start), reinterpret_cast<LPARAM>(f.key)), f.want)
        << f.key << " from " << f.start;

  // Selects as well as finds: "pe" matches pear at 4, which the deletions below then follow.
  EXPECT_EQ(SendMessageA(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("pe")), 4);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 4);
  // Deleting above the selection moves it with its item; deleting it clears it.
  EXPECT_EQ(SendMessageA(lb, LB_DELETESTRING, 0, 0), 5);
  // With zebra gone, pear is at 3 and still selected. The next call deletes pear itself, which
  // leaves four items and no selection.
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(SendMessageA(lb, LB_DELETESTRING, 3, 0), 4);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_DELETESTRING, 9, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_GETTEXTLEN, 9, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_SETITEMDATA, 1, 0x1234), TRUE);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 1, 0), 0x1234);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 9, 0), LB_ERR);
  EXPECT_TRUE(Codes(lb).empty());  // nothing here was the user's doing

  // A trail byte that looks like a capital letter is not folded: these are two characters.
  HWND cjk = Make("ListBox", LBS_SORT, 200, 10, 100, 60, 101);
  Add(cjk, {"\xA4\x61"});
  // The second bytes 0x61 and 0x41 are "a" and "A" when read alone. Folding byte by byte would
  // make the two texts equal, so the compare must step over whole characters.
  EXPECT_EQ(SendMessageA(cjk, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("\xA4\x41")),
            LB_ERR);
  // A lone lead byte still counts as a prefix of the stored text.
  EXPECT_EQ(SendMessageA(cjk, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("\xA4")), 0);
}

// The answers of the messages that only set or read a value, and of those refused here.
TEST_F(ListBoxTest, AnchorCaretExtentStorageAndRefusedMessagesAnswer) {
  HWND lb = Make("ListBox", LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL, 10, 10, 150, 60);
  Add(lb, {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"});
  // The rows form a sequence, each get showing what the set before it left behind. With ten items
  // 9 is the last valid index and 10 is refused. LB_SETCOUNT fails because the list lacks
  // LBS_NODATA, and switching redraw off does not hide the items from LB_GETCOUNT.
  controlstest::ExpectAnswers(lb, {
      {LB_SETANCHORINDEX, 3, 0, LB_OKAY},
      {LB_GETANCHORINDEX, 0, 0, 3},
      {LB_SETANCHORINDEX, 10, 0, LB_ERR},
      {LB_GETANCHORINDEX, 0, 0, 3},  // a refused index leaves the anchor
      {LB_SETCARETINDEX, 9, FALSE, LB_OKAY},
      {LB_GETCARETINDEX, 0, 0, 9},
      {LB_SETCARETINDEX, 10, FALSE, LB_ERR},
      {LB_GETCARETINDEX, 0, 0, 9},
      {LB_SETHORIZONTALEXTENT, 300, 0, 0},
      {LB_GETHORIZONTALEXTENT, 0, 0, 300},
      {LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(-5), 0, 0},
      {LB_GETHORIZONTALEXTENT, 0, 0, 0},  // a negative extent is none
      {LB_DIR, 0, reinterpret_cast<LPARAM>("*.*"), LB_ERR},
      {LB_ADDFILE, 0, reinterpret_cast<LPARAM>("a.txt"), LB_ERR},
      {LB_SETCOUNT, 5, 0, LB_ERR},
      {WM_SETREDRAW, FALSE, 0, 0},
      {LB_GETCOUNT, 0, 0, 10},
      {WM_SETREDRAW, TRUE, 0, 0},
  });
  EXPECT_GT(SendMessageA(lb, LB_GETTOPINDEX, 0, 0), 0) << "the caret set below the view scrolls to it";
  // The answer is the total room, not the addition: 10 items held plus 50 asked for is 60. More is
  // accepted, since a control may round up.
  EXPECT_GE(SendMessageA(lb, LB_INITSTORAGE, 50, 0), 60);
  EXPECT_EQ(SendMessageA(lb, LB_GETCOUNT, 0, 0), 10) << "reserving adds no items";
  EXPECT_EQ(SendMessageA(lb, LB_RESETCONTENT, 0, 0), LB_OKAY);
  EXPECT_EQ(SendMessageA(lb, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_TRUE(Codes(lb).empty()) << "none of these is the user's doing";
}

TEST_F(ListBoxTest, SingleSelectionByKeyboardNotifiesEachChange) {
  HWND lb = Make("ListBox", LBS_NOTIFY | WS_VSCROLL, 10, 10, 150, 60);
  Add(lb, {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"});
  EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, 0, 0), 0);
  // LB_ERR is the normal answer to -1, even though the selection was cleared as asked. The next
  // line tells the two apart.
  EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  // Multiple-selection messages are refused by a single-selection list.
  EXPECT_EQ(SendMessageA(lb, LB_SETSEL, TRUE, 1), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_GETSELCOUNT, 0, 0), LB_ERR);
  SendMessageA(lb, LB_SETCURSEL, 0, 0);
  // The result is dropped on purpose: reading the codes also empties them, so each step below sees
  // only its own.
  Codes(lb);

  struct Step {
    UINT vk;
    int want;
    bool notifies;
  };
  // Each step starts where the last one ended. Down on item 9 and Up on item 0 move nothing and so
  // must not notify. The 0 for VK_NEXT is only a filler, replaced in the loop.
  const Step steps[] = {{VK_DOWN, 1, true}, {VK_END, 9, true},  {VK_DOWN, 9, false},
                        {VK_HOME, 0, true}, {VK_UP, 0, false},  {VK_NEXT, 0, true}};
  // The row height comes from the font, so the page size is worked out and not written down. Rows
  // of 15 pixels would give 60 / 15 = 4.
  int visible = static_cast<int>(60 / SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0));
  for (const Step& s : steps) {
    Key(lb, s.vk);
    // Page Down goes from item 0 to the last row in view. With 4 visible rows that is item 3.
    int want = s.vk == VK_NEXT ? visible - 1 : s.want;
    EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), want) << s.vk;
    EXPECT_EQ(Codes(lb), s.notifies ? std::vector<int>{LBN_SELCHANGE} : std::vector<int>{}) << s.vk;
  }
  // The selection is kept in view.
  Key(lb, VK_END);
  int top = static_cast<int>(SendMessageA(lb, LB_GETTOPINDEX, 0, 0));
  // The last page is filled exactly: with 4 visible rows, items 6 to 9 show and the top index is
  // 6.
  EXPECT_EQ(top, 10 - visible);

  // Without LBS_NOTIFY the selection still moves but nobody is told.
  HWND quiet = Make("ListBox", 0, 200, 10, 100, 60, 101);
  Add(quiet, {"x", "y"});
  Key(quiet, VK_DOWN);
  // With nothing selected, the first Down lands on item 0, not on item 1.
  EXPECT_EQ(SendMessageA(quiet, LB_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(Codes(quiet).empty());
}

TEST_F(ListBoxTest, ExtendedSelectionWithShiftAndCtrl) {
  HWND lb = Make("ListBox", LBS_NOTIFY | LBS_EXTENDEDSEL, 10, 10, 150, 160);
  Add(lb, {"r0", "r1", "r2", "r3", "r4", "r5"});
  // Focus is taken and the codes dropped before the first click, or LBN_SETFOCUS would turn up
  // among the codes of that click.
  SetFocus(lb);
  Codes(lb);
  int ih = static_cast<int>(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0));
  // LB_GETSELITEMS answers how many indexes it wrote, or LB_ERR, which is -1. The max turns an
  // error into an empty vector, where a negative count would give a range that ends before it
  // starts.
  auto selected = [&] {
    int items[16];
    int n = static_cast<int>(SendMessageA(lb, LB_GETSELITEMS, 16, reinterpret_cast<LPARAM>(items)));
    return std::vector<int>(items, items + std::max(0, n));
  };
  // Row n covers n * ih up to (n + 1) * ih, so n * ih + 2 lies just inside it. This click also
  // sets the anchor, from which the two Shift+Down keys extend to r3.
  Click(lb, 5, ih + 2);  // r1
  EXPECT_EQ(selected(), (std::vector<int>{1}));
  EXPECT_EQ(Codes(lb), std::vector<int>{LBN_SELCHANGE});
  // The third argument holds Shift and the fourth holds Ctrl.
  Key(lb, VK_DOWN, true);
  Key(lb, VK_DOWN, true);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
  Key(lb, VK_DOWN, false, true);  // Ctrl: the caret moves alone
  EXPECT_EQ(SendMessageA(lb, LB_GETCARETINDEX, 0, 0), 4);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
  Key(lb, VK_SPACE, false, true);  // Ctrl+Space adds the caret item
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3, 4}));
  Click(lb, 5, 5 * ih + 2, MK_CONTROL);  // Ctrl+click adds r5
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3, 4, 5}));
  // The anchor moves to r2 although the click deselects it, and the Shift+click that follows
  // depends on that.
  Click(lb, 5, 2 * ih + 2, MK_CONTROL);  // ... and toggles r2 off
  EXPECT_EQ(selected(), (std::vector<int>{1, 3, 4, 5}));
  Click(lb, 5, 4 * ih + 2, MK_SHIFT);  // Shift+click: anchor (r2) to r4, the rest cleared
  EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4}));
  Key(lb, VK_HOME);  // a plain move selects only where it lands
  EXPECT_EQ(selected(), (std::vector<int>{0}));
  EXPECT_EQ(SendMessageA(lb, LB_GETSELCOUNT, 0, 0), 1);
  Codes(lb);
  // Dragging with the button down extends from where it went down.
  SendMessageA(lb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 1 * ih + 2));
  // The pointer jumps from r1 to r3 with no move over r2, so the list must fill in the whole range
  // and not only the rows it was told about.
  SendMessageA(lb, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 3 * ih + 2));
  EXPECT_EQ(GetCapture(), lb);
  EXPECT_TRUE(Codes(lb).empty());  // told when the button comes up
  SendMessageA(lb, WM_LBUTTONUP, 0, MAKELPARAM(5, 3 * ih + 2));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
  // The whole drag counts as one change.
  EXPECT_EQ(Codes(lb), std::vector<int>{LBN_SELCHANGE});
}

TEST_F(ListBoxTest, MultipleSelectionTogglesAndRanges) {
  HWND lb = Make("ListBox", LBS_MULTIPLESEL | LBS_NOTIFY, 10, 10, 150, 160);
  Add(lb, {"m0", "m1", "m2", "m3", "m4", "m5"});
  SetFocus(lb);
  Codes(lb);
  int ih = static_cast<int>(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0));
  // In this style a plain click toggles one item and leaves the others, with no Ctrl needed.
  Click(lb, 5, 2 * ih + 1);
  Click(lb, 5, 4 * ih + 1);
  EXPECT_EQ(SendMessageA(lb, LB_GETSELCOUNT, 0, 0), 2);
  Click(lb, 5, 2 * ih + 1);  // a second click clears
  EXPECT_EQ(SendMessageA(lb, LB_GETSEL, 2, 0), 0);
  // The caret stays on the item clicked last, m2, so Up puts it on m1 and Space selects that one.
  // Items 1 and 4 are then selected.
  Key(lb, VK_UP);  // arrows move the caret only; Space toggles
  EXPECT_EQ(SendMessageA(lb, LB_GETSELCOUNT, 0, 0), 1);
  Key(lb, VK_SPACE);
  EXPECT_GT(SendMessageA(lb, LB_GETSEL, 1, 0), 0);
  // Three clicks and one Space make four codes. The Up key changed no selection and adds none.
  EXPECT_EQ(Codes(lb), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));

  // An index of -1 stands for every item.
  SendMessageA(lb, LB_SETSEL, FALSE, -1);
  EXPECT_EQ(SendMessageA(lb, LB_GETSELCOUNT, 0, 0), 0);
  // First and last travel in the low and high words and both are included: 1 to 4 is four items.
  SendMessageA(lb, LB_SELITEMRANGE, TRUE, MAKELPARAM(1, 4));
  EXPECT_EQ(SendMessageA(lb, LB_GETSELCOUNT, 0, 0), 4);
  // Clearing 2 and 3 leaves items 1 and 4.
  SendMessageA(lb, LB_SELITEMRANGEEX, 3, 2);  // last before first deselects
  EXPECT_EQ(SendMessageA(lb, LB_GETSELCOUNT, 0, 0), 2);
  EXPECT_GT(SendMessageA(lb, LB_GETSEL, 1, 0), 0);
  EXPECT_GT(SendMessageA(lb, LB_GETSEL, 4, 0), 0);
  EXPECT_EQ(SendMessageA(lb, LB_GETSEL, 9, 0), LB_ERR);
  // LB_SETCURSEL belongs to single selection, so here it is refused even for a valid index.
  EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, 1, 0), LB_ERR);
}

TEST_F(ListBoxTest, ItemRectsHitTestingAndClicks) {
  HWND lb = Make("ListBox", LBS_NOTIFY | WS_VSCROLL, 10, 10, 150, 100);
  Add(lb, {"h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9"});
  int ih = static_cast<int>(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_GT(ih, 0);
  RECT client;
  // The size is read back because the control may trim itself to whole rows, and the 100 asked for
  // need not survive.
  GetClientRect(lb, &client);
  EXPECT_EQ(client.bottom % ih, 0) << "integral height";

  RECT r{};
  ASSERT_EQ(SendMessageA(lb, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r)), LB_OKAY);
  EXPECT_EQ(r.top, 3 * ih);
  EXPECT_EQ(r.bottom, 4 * ih);
  EXPECT_EQ(r.right, client.right);
  // Rectangles count from the top index: with 2 on top, item 3 starts at (3 - 2) * ih and item 0
  // at -2 * ih.
  SendMessageA(lb, LB_SETTOPINDEX, 2, 0);
  EXPECT_EQ(SendMessageA(lb, LB_GETTOPINDEX, 0, 0), 2);
  SendMessageA(lb, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, ih);
  SendMessageA(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, -2 * ih);  // above the view, still answered
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMRECT, 10, reinterpret_cast<LPARAM>(&r)), LB_ERR);

  struct Hit {
    int x, y;
    int item;
    int outside;
  };
  // Item 2 is still on top. A client height of 96 with rows of 16 would show 6 rows, so the last
  // row is item 2 + 6 - 1 = 7. A point below the client area gives that same nearest item, with
  // the outside flag set. The ten items must reach the bottom of the view for this to hold.
  const Hit hits[] = {{5, 1, 2, 0}, {5, ih + 1, 3, 0}, {5, client.bottom - 1, 2 + client.bottom / ih - 1, 0},
                      {5, client.bottom + 40, 2 + client.bottom / ih - 1, 1}};
  for (const Hit& h : hits) {
    // The low word is the item and the high word is 1 when the point lies outside the client area.
    LRESULT v = SendMessageA(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(h.x, h.y));
    EXPECT_EQ(LOWORD(v), h.item) << h.y;
    EXPECT_EQ(HIWORD(v), h.outside) << h.y;
  }
  SendMessageA(lb, LB_SETTOPINDEX, 0, 0);
  Click(lb, 5, 3 * ih + 2);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(GetFocus(), lb);
  // Windows sends this message in place of the second button down, so the release after it
  // completes the double click.
  SendMessageA(lb, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 3 * ih + 2));
  SendMessageA(lb, WM_LBUTTONUP, 0, MAKELPARAM(5, 3 * ih + 2));
  std::vector<int> codes = Codes(lb);
  // LBN_SETFOCUS from the click, the change, then the double click.
  EXPECT_EQ(codes, (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));

  // A list that keeps a partial row.
  HWND partial = Make("ListBox", LBS_NOINTEGRALHEIGHT, 200, 10, 150, 3 * ih + ih / 2, 101);
  GetClientRect(partial, &client);
  // Three and a half rows stay as asked. With rows of 16 pixels that is 48 + 8 = 56.
  EXPECT_EQ(client.bottom, 3 * ih + ih / 2);
}

TEST_F(ListBoxTest, MultiColumnLaysItemsOutInColumns) {
  // This list exists only to learn the row height, which the real list needs for its own size
  // before it is created.
  HWND probe = Make("ListBox", 0, 0, 0, 10, 10, 101);
  int ih = static_cast<int>(SendMessageA(probe, LB_GETITEMHEIGHT, 0, 0));
  HWND lb = Make("ListBox", LBS_MULTICOLUMN | LBS_NOTIFY | WS_HSCROLL, 10, 10, 120, 3 * ih + 40);
  SendMessageA(lb, LB_SETCOLUMNWIDTH, 50, 0);
  for (int i = 0; i < 30; ++i) Add(lb, {"col"});
  RECT client;
  GetClientRect(lb, &client);
  // Rows per column come from the client area, because the horizontal scroll bar takes some of the
  // height. The extra 40 pixels above are there to keep at least three rows.
  int per = client.bottom / ih;
  ASSERT_GE(per, 3);
  RECT r;
  // Items fill a column from top to bottom before the next begins, so per + 1 is the second row of
  // the second column: left 50, top ih.
  SendMessageA(lb, LB_GETITEMRECT, per + 1, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, ih);
  EXPECT_EQ(LOWORD(SendMessageA(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(60, ih + 1))), per + 1);
  SendMessageA(lb, LB_SETCURSEL, 0, 0);
  // Right keeps the row and adds one column, from item 0 to item per. Both columns fit whole in
  // 120 pixels, so nothing scrolls yet and the scroll test below still starts from top index 0.
  Key(lb, VK_RIGHT);  // a column to the right
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), per);
  SendMessageA(lb, WM_HSCROLL, SB_LINERIGHT, 0);  // scrolls by whole columns
  EXPECT_EQ(SendMessageA(lb, LB_GETTOPINDEX, 0, 0), per);
  // With the first column scrolled out, the same item now starts at the left edge.
  SendMessageA(lb, LB_GETITEMRECT, per + 1, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 0);
}

TEST_F(ListBoxTest, OwnerDrawVariableMeasuresEachItemAndDraws) {
  // Heights are looked up by item data and must be set before the items go in, because the parent
  // is asked to measure each item as it is added.
  Log().heightByData = {{1, 20}, {2, 30}, {3, 12}};
  HWND lb = Make("ListBox", LBS_OWNERDRAWVARIABLE | LBS_NOTIFY, 10, 10, 150, 100, 7);
  // Without LBS_HASSTRINGS the last argument is the item's data and not a pointer to text.
  for (ULONG_PTR d : {1, 2, 3}) SendMessageA(lb, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
  ASSERT_EQ(Log().measures.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Log().measures[i].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(Log().measures[i].CtlID, 7u);
    EXPECT_EQ(Log().measures[i].itemID, i);
  }
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMHEIGHT, 1, 0), 30);
  RECT r;
  SendMessageA(lb, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  // Items 0 and 1 take 20 + 30 = 50 pixels, and 12 more end item 2 at 62. The point y = 45 below
  // falls between 20 and 50, hence item 1.
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.bottom, 62);
  EXPECT_EQ(LOWORD(SendMessageA(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 45))), 1);
  // Without LBS_HASSTRINGS the "text" is the item data.
  ULONG_PTR data = 0;
  // The buffer receives the data value, and the answer is its size in bytes instead of a text
  // length.
  EXPECT_EQ(SendMessageA(lb, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&data)), static_cast<LRESULT>(sizeof data));
  EXPECT_EQ(data, 2u);
  // The search compares item data too: 3 is the data of the item at index 2.
  EXPECT_EQ(SendMessageA(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), 3), 2);

  SendMessageA(lb, LB_SETCURSEL, 1, 0);
  // Emptied after the selection is set, so that the three draws counted below come from this one
  // print, in item order.
  Log().draws.clear();
  Printed p;
  Print(lb, &p);
  ASSERT_EQ(Log().draws.size(), 3u);
  const DRAWITEMSTRUCT& d = Log().draws[1];
  EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_LISTBOX));
  EXPECT_EQ(d.itemID, 1u);
  EXPECT_EQ(d.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_TRUE(d.itemState & ODS_SELECTED);
  EXPECT_FALSE(Log().draws[0].itemState & ODS_SELECTED);
  EXPECT_EQ(d.rcItem.top, 20);
  EXPECT_EQ(d.rcItem.bottom, 50);
  EXPECT_EQ(d.itemData, 2u);
  EXPECT_EQ(d.hwndItem, lb);
}

TEST_F(ListBoxTest, OwnerDrawFixedSortsByCompareItemAndDeletesItems) {
  // Set before the list is made, since a fixed height is asked for once, during creation.
  Log().fixedHeight = 18;
  HWND lb = Make("ListBox", LBS_OWNERDRAWFIXED | LBS_SORT, 10, 10, 150, 100);
  ASSERT_EQ(Log().measures.size(), 1u);  // once, for every item
  EXPECT_EQ(Log().measures[0].itemID, 0u);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0), 18);
  // The data goes in as 30, 10, 20, and with no strings to compare, the parent's answers alone
  // decide the order 10, 20, 30.
  for (ULONG_PTR d : {30, 10, 20}) SendMessageA(lb, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
  EXPECT_GT(Log().compares, 0);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 0, 0), 10);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 1, 0), 20);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 2, 0), 30);
  // Adding items asks for no further measuring.
  EXPECT_EQ(Log().measures.size(), 1u);

  SendMessageA(lb, LB_DELETESTRING, 1, 0);
  ASSERT_EQ(Log().deletes.size(), 1u);
  // Index and data are those the item had when it was deleted: 20 stood at index 1 after sorting.
  EXPECT_EQ(Log().deletes[0].itemID, 1u);
  EXPECT_EQ(Log().deletes[0].itemData, 20u);
  EXPECT_EQ(Log().deletes[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
  DestroyWindow(lb);  // the rest go with the window
  // One deletion from before and one each for 10 and 30, which were still in the list.
  EXPECT_EQ(Log().deletes.size(), 3u);
  EXPECT_EQ(SendMessageA(lb, LB_SETITEMHEIGHT, 0, 300), 0) << "gone";
}

TEST_F(ListBoxTest, ScrollingByBarMessagesWheelAndScrollData) {
  HWND lb = Make("ListBox", WS_VSCROLL, 10, 10, 150, 100);
  for (int i = 0; i < 30; ++i) Add(lb, {"row"});
  int ih = static_cast<int>(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0));
  RECT client;
  GetClientRect(lb, &client);
  int page = client.bottom / ih;
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(lb, SB_VERT, &si));
  // The range ends at the last index, 29. With a page of whole rows the furthest position is 29 -
  // page + 1 = 30 - page, the same limit as in the steps below.
  EXPECT_EQ(si.nMax, 29);
  EXPECT_EQ(static_cast<int>(si.nPage), page);

  struct Step {
    UINT msg;
    WPARAM w;
    int top;
  };
  // Each step goes on from the top index the last one left. Page Down moves page - 1 rows, so one
  // row stays in view as overlap. A wheel notch moves three rows, and two half notches add up to
  // one: 3, then still 3, then 6.
  const Step steps[] = {
      {WM_VSCROLL, SB_LINEDOWN, 1},
      {WM_VSCROLL, SB_PAGEDOWN, 1 + page - 1},
      {WM_VSCROLL, SB_BOTTOM, 30 - page},
      {WM_VSCROLL, SB_LINEDOWN, 30 - page},  // no further than the last page
      {WM_VSCROLL, SB_TOP, 0},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 3},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 2)), 3},  // half a notch waits
      {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 2)), 6},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 3},
  };
  for (const Step& s : steps) {
    SendMessageA(lb, s.msg, s.w, 0);
    EXPECT_EQ(SendMessageA(lb, LB_GETTOPINDEX, 0, 0), s.top) << s.msg << " " << s.w;
    // The structure keeps its size and mask from above. The scroll bar position must agree with
    // the top index after every step.
    GetScrollInfo(lb, SB_VERT, &si);
    EXPECT_EQ(si.nPos, s.top);
  }
}

TEST_F(ListBoxTest, TypeAheadAndKeyboardInputHooks) {
  HWND lb = Make("ListBox", LBS_NOTIFY, 10, 10, 150, 100);
  Add(lb, {"apple", "banana", "blueberry", "cherry", "cat"});
  SendMessageA(lb, WM_CHAR, 'b', 0);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 1);
  // The letter joins the "b" before it, so the search is for "bl" and leaves banana for blueberry.
  SendMessageA(lb, WM_CHAR, 'l', 0);  // "bl"
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 2);
  SendMessageA(lb, WM_CHAR, 'x', 0);  // "blx" matches nothing: stays
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 2);
  // Long enough for the typed prefix to expire. Otherwise the next letter would be added to "blx"
  // and match nothing.
  Sleep(1100);
  SendMessageA(lb, WM_CHAR, 'c', 0);
  // The first "c" finds cherry at 3. Read as a prefix, "cc" would match nothing, so a repeated
  // letter goes on to the next item that starts with it, cat at 4.
  SendMessageA(lb, WM_CHAR, 'c', 0);  // one letter again cycles
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 4);
  // The letters b, l, c and c each moved the selection, and x did not.
  EXPECT_EQ(Codes(lb).size(), 4u);
  // A double-byte character arrives as two WM_CHAR bytes and searches as one.
  HWND cjk = Make("ListBox", 0, 10, 150, 150, 60, 102);
  Add(cjk, {"許功蓋", "台積電", "台塑"});
  const char* tai = "台";
  // Plain char may be signed, and a lead byte above 0x7F would then reach wParam as a huge
  // sign-extended value.
  SendMessageA(cjk, WM_CHAR, static_cast<BYTE>(tai[0]), 0);
  // After the lead byte alone the list waits and selects nothing.
  EXPECT_EQ(SendMessageA(cjk, LB_GETCURSEL, 0, 0), LB_ERR);
  SendMessageA(cjk, WM_CHAR, static_cast<BYTE>(tai[1]), 0);
  EXPECT_EQ(SendMessageA(cjk, LB_GETCURSEL, 0, 0), 1);

  HWND hooked = Make("ListBox", LBS_WANTKEYBOARDINPUT | LBS_NOTIFY, 200, 10, 150, 100, 101);
  Add(hooked, {"k0", "k1", "k2", "k3"});
  Log().vkeyAnswer = -2;  // the parent did it all
  Key(hooked, VK_DOWN);
  EXPECT_EQ(Log().vkeys, std::vector<UINT>{VK_DOWN});
  // Still no selection, where the default Down would have chosen item 0.
  EXPECT_EQ(SendMessageA(hooked, LB_GETCURSEL, 0, 0), LB_ERR);
  Log().vkeyAnswer = 3;  // go to item 3
  Key(hooked, VK_DOWN);
  EXPECT_EQ(SendMessageA(hooked, LB_GETCURSEL, 0, 0), 3);
  Log().vkeyAnswer = -1;  // the default action
  // The selection stands at 3, so only the list's own handling of Home can bring it to 0.
  Key(hooked, VK_HOME);
  EXPECT_EQ(SendMessageA(hooked, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(ListBoxTest, PaintsWithTheParentsBrushAndHighlightsTheSelection) {
  // The parent's brush fills the background of both lists in this test, and the search for ink
  // below compares against its colour.
  Log().listBrush = CreateSolidBrush(RGB(10, 200, 30));
  HWND lb = Make("ListBox", 0, 10, 10, 150, 100);
  Add(lb, {"one", "two", "three"});
  SendMessageA(lb, LB_SETCURSEL, 1, 0);
  int ih = static_cast<int>(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0));
  Printed p;
  Print(lb, &p);
  // x = 140 is to the right of the short texts, so each sample hits background and not a letter.
  EXPECT_EQ(p.At(140, 3 * ih + 2), RGB(10, 200, 30));              // below the items
  EXPECT_EQ(p.At(140, ih + ih / 2), GetSysColor(COLOR_HIGHLIGHT));  // the selected row
  EXPECT_EQ(p.At(140, ih / 2), RGB(10, 200, 30));

  // A tab-stopped list puts the text after the tab at the stop.
  HWND tabs = Make("ListBox", LBS_USETABSTOPS, 200, 10, 200, 60, 101);
  int stop = 40;  // dialog units
  EXPECT_TRUE(SendMessageA(tabs, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop)));
  // The first list lacks LBS_USETABSTOPS and must refuse the stops.
  EXPECT_FALSE(SendMessageA(lb, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop)));
  Add(tabs, {"\tX"});
  Printed t;
  Print(tabs, &t);
  TEXTMETRICA tm{};
  // The average character width must come from the font the list draws with, as the tab stop is
  // scaled by it.
  HGDIOBJ old = SelectObject(t.dc, GetStockObject(DEFAULT_GUI_FONT));
  GetTextMetricsA(t.dc, &tm);
  SelectObject(t.dc, old);
  // A horizontal dialog unit is a quarter of the average character width. With a width of 6 the
  // stop is 40 * 6 / 4 = 60, and the text margin of 2 makes it 62.
  int x0 = 2 + stop * tm.tmAveCharWidth / 4;
  int firstInk = -1;
  // Columns are scanned from the left. The break leaves only the inner loop, and the test on
  // firstInk then ends the outer one.
  for (int x = 0; x < 190 && firstInk < 0; ++x)
    for (int y = 0; y < ih; ++y)
      if (t.At(x, y) != RGB(10, 200, 30)) {
        firstInk = x;
        break;
      }
  EXPECT_GE(firstInk, x0);
  // A glyph may start slightly right of its origin, so up to one character width is allowed.
  EXPECT_LT(firstInk, x0 + tm.tmAveCharWidth);
}

TEST_F(ListBoxTest, KeepsWorkingWhenReparentedIntoAPopup) {
  HWND lb = Make("ListBox", LBS_NOTIFY, 10, 10, 150, 100, 55);
  Add(lb, {"p0", "p1", "p2"});
  // As a toolkit does with its drop-down: parent cleared, child becomes popup, owner set.
  SetParent(lb, nullptr);
  LONG style = GetWindowLongA(lb, GWL_STYLE);
  // The style is changed before the next call because GWLP_HWNDPARENT sets the owner of a
  // top-level window, not a parent.
  SetWindowLongA(lb, GWL_STYLE, (style & ~WS_CHILD) | WS_POPUP);
  SetWindowLongPtrA(lb, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(parent_));
  SetWindowPos(lb, HWND_BOTTOM, 300, 300, 150, 100, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Drops whatever the move into a popup reported, so that only the two keys count below.
  Codes(lb);
  Key(lb, VK_DOWN);
  Key(lb, VK_DOWN);
  // The first Down selects item 0 and the second item 1, each with its own code.
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Codes(lb), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE}));  // to the owner
  int ih = static_cast<int>(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0));
  Click(lb, 5, 2 * ih + 1);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 2);
  DestroyWindow(lb);
}

TEST_F(ListBoxTest, FocusNotificationsGoOutWithoutNotifyStyle) {
  HWND lb = Make("ListBox", 0, 10, 10, 150, 100);
  // Only there to take the focus away, which makes the first list report the loss.
  HWND other = Make("ListBox", 0, 200, 10, 150, 100, 101);
  SetFocus(lb);
  SetFocus(other);
  EXPECT_EQ(Codes(lb), (std::vector<int>{LBN_SETFOCUS, LBN_KILLFOCUS}));
  // An exact match: the list asks for arrows and characters and leaves Tab and Enter to the
  // dialog.
  EXPECT_EQ(SendMessageA(lb, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBoxTest, Screenshot) {
  HWND single = Make("ListBox", LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 10, 10, 150, 120);
  Add(single, {"台積電 2330", "鴻海 2317", "聯發科 2454", "中華電 2412", "富邦金 2881", "國泰金 2882", "台塑 1301",
               "南亞 1303", "中鋼 2002"});
  SendMessageA(single, LB_SETCURSEL, 2, 0);
  SetFocus(single);
  HWND multi = Make("ListBox", LBS_EXTENDEDSEL | WS_BORDER | LBS_USETABSTOPS, 180, 10, 200, 120, 101);
  Add(multi, {"Bid\t100.5", "Ask\t101.0", "Last\t100.5", "Volume\t12,345"});
  // First before last selects, so Ask and Last are highlighted in the picture.
  SendMessageA(multi, LB_SELITEMRANGEEX, 1, 2);
  HWND disabled = Make("ListBox", WS_BORDER, 10, 150, 150, 60, 102);
  Add(disabled, {"disabled", "list"});
  EnableWindow(disabled, FALSE);
  // Painting and queued messages are finished first, so the picture shows the selection, the focus
  // and the disabled state set above.
  UpdateWindow(parent_);
  Pump();
  EXPECT_TRUE(zwin::WriteWindowPng(parent_, ShotPath("listbox.png").c_str()));
}

}  // namespace
}  // namespace listcombo

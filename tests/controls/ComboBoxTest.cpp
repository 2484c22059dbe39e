// The "ComboBox" control: items through its list, the selection field, the drop-down list
// opened and closed by keys and the mouse (and by real input on the headless back end),
// placement on the monitor, owner draw, focus and the edit field when "Edit" exists.
#include "ListComboFixture.h"
#include "MessageCases.h"

#include <vector>

#include "zdisplay/HeadlessBackend.h"
#include "zwin/InputHooks.h"
#include "zwin/PaintHooks.h"

namespace listcombo {
namespace {

// Until the real "Edit" class is in the build, a small field of our own stands in for it, so
// the combo box's wiring (focus, keys, text, notifications) is still exercised.
LRESULT CALLBACK StandInEditProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Reports to the parent the way a real control does, with its own id and handle, so the combo
  // box can't tell the difference.
  auto notify = [&](WORD code) {
    SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), code), reinterpret_cast<LPARAM>(h));
  };
  switch (m) {
    case WM_SETTEXT: {
      // The text is stored before the notifications go out, so a parent that reads it while
      // handling them gets the new text.
      LRESULT r = DefWindowProcA(h, m, w, l);
      notify(0x0400);  // EN_UPDATE, then EN_CHANGE, as the real one does for WM_SETTEXT
      notify(0x0300);
      return r;
    }
    case WM_CHAR: {
      char buf[256] = {};
      // Reads at most 254 characters, so there is room for the typed one at buf[n], and the zeroed
      // array still ends the string after it.
      int n = GetWindowTextA(h, buf, sizeof buf - 1);
      buf[n] = static_cast<char>(w);
      // Goes straight to DefWindowProcA. Sending WM_SETTEXT to the window itself would run the
      // case above and notify twice for one character.
      DefWindowProcA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(buf));
      notify(0x0400);
      notify(0x0300);
      return 0;
    }
    case 0x00B0:  // EM_GETSEL
      // Reports the whole text as selected, from 0 to its length; no real selection is kept.
      return MAKELRESULT(0, GetWindowTextLengthA(h));
    case 0x00B1:  // EM_SETSEL
    // Accepted without effect, so the combo box can send them as it would to a real edit control.
    case 0x00C5:  // EM_LIMITTEXT
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL;
  }
  return DefWindowProcA(h, m, w, l);
}

class ComboBoxTest : public ListComboTest {
 protected:
  // Ten items whose digit equals their index, c0 to c9, so an expected index can be read straight
  // from the text. h is the height asked for at creation, which a combo box takes as its drop
  // height.
  HWND DropList(DWORD extra = 0, int y = 10, int h = 200) {
    HWND cb = Make("ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | extra, 10, y, 160, h);
    Add(cb, {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"}, CB_ADDSTRING);
    return cb;
  }
  // GetComboBoxInfo checks cbSize, so it has to be filled in first. The handle gives tests access
  // to the list window, which has its own messages and coordinates.
  static HWND ListOf(HWND cb) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    EXPECT_TRUE(GetComboBoxInfo(cb, &info));
    return info.hwndList;
  }
  void TearDown() override {
    // The fixture is torn down first, since a class can't be unregistered while windows of it are
    // alive.
    ListComboTest::TearDown();
    if (standIn_) UnregisterClassA("Edit", GetModuleHandleA(nullptr));
  }
  // The real "Edit" class when there is one, else the stand-in.
  void NeedEdit() {
    WNDCLASSA wc;
    // When the class is already known nothing is registered, and standIn_ stays false for
    // TearDown.
    if (GetClassInfoA(nullptr, "Edit", &wc)) return;
    wc = WNDCLASSA{};
    wc.lpfnWndProc = StandInEditProc;
    wc.lpszClassName = "Edit";
    standIn_ = RegisterClassA(&wc) != 0;
    ASSERT_TRUE(standIn_);
  }
  // True once this test has registered its own "Edit" class, and with that the duty to unregister
  // it.
  bool standIn_ = false;
};

// Follows one sorted drop-down list through item messages, then geometry, then the parts it is
// made of. CBS_SORT ignores case, so the items stand as Alpha, bravo, charlie, delta at 0 to 3.
TEST_F(ComboBoxTest, DropDownListFieldItemsAndGeometry) {
  HWND cb = Make("ComboBox", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 10, 10, 160, 200);
  Add(cb, {"delta", "Alpha", "charlie", "bravo"}, CB_ADDSTRING);
  EXPECT_EQ(Text(cb, 0, CB_GETLBTEXT), "Alpha");
  EXPECT_EQ(Text(cb, 3, CB_GETLBTEXT), "delta");
  EXPECT_EQ(SendMessageA(cb, CB_GETLBTEXTLEN, 2, 0), 7);
  EXPECT_EQ(SendMessageA(cb, CB_GETLBTEXTLEN, 9, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(cb, CB_SETCURSEL, 2, 0), 2);
  char text[32] = {};
  GetWindowTextA(cb, text, sizeof text);
  EXPECT_STREQ(text, "charlie");
  // Starting at -1 searches from the first item. "BR" matches the beginning of "bravo" whatever
  // the case, which also selects index 1.
  EXPECT_EQ(SendMessageA(cb, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BR")), 1);
  EXPECT_EQ(SendMessageA(cb, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("zz")), CB_ERR);
  // The failed search for "zz" must leave the selection of the successful one in place.
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessageA(cb, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("DELTA")), 3);
  static int payload = 7;
  EXPECT_NE(SendMessageA(cb, CB_SETITEMDATA, 0, reinterpret_cast<LPARAM>(&payload)), CB_ERR);
  EXPECT_EQ(reinterpret_cast<int*>(SendMessageA(cb, CB_GETITEMDATA, 0, 0)), &payload);
  // Deleting the selected item clears the field; one above moves the selection.
  SendMessageA(cb, CB_DELETESTRING, 0, 0);
  // Alpha above the selection is gone, so bravo, still selected, moved from 1 to 0. Deleting index
  // 0 once more removes the selected item itself.
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 0);
  SendMessageA(cb, CB_DELETESTRING, 0, 0);
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(GetWindowTextLengthA(cb), 0);

  // The window is as tall as its field; the height asked for is the drop height.
  RECT wr;
  GetWindowRect(cb, &wr);
  int field = static_cast<int>(SendMessageA(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  // The window adds six pixels to the selection field's height. That is why a field set to 24
  // below gives a window of 30.
  EXPECT_EQ(wr.bottom - wr.top, field + 6);
  RECT drop{};
  ASSERT_TRUE(SendMessageA(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&drop)));
  EXPECT_EQ(drop.top, wr.top);
  // The dropped rectangle starts at the top of the combo box, not under it, so the 200 asked for
  // include the field.
  EXPECT_EQ(drop.bottom, wr.top + 200);
  EXPECT_EQ(SendMessageA(cb, CB_GETDROPPEDWIDTH, 0, 0), 160);  // at least the combo's width
  EXPECT_EQ(SendMessageA(cb, CB_SETDROPPEDWIDTH, 240, 0), 240);
  // A width below the combo box's own is raised to it: 50 becomes 160.
  EXPECT_EQ(SendMessageA(cb, CB_SETDROPPEDWIDTH, 50, 0), 160);
  // A taller field makes the window taller; a resize keeps the field and moves the drop.
  EXPECT_EQ(SendMessageA(cb, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 24), CB_OKAY);
  GetWindowRect(cb, &wr);
  EXPECT_EQ(wr.bottom - wr.top, 30);
  // The height of 350 goes to the drop and not to the window, which stays at 30.
  SetWindowPos(cb, nullptr, 0, 0, 160, 350, SWP_NOMOVE | SWP_NOZORDER);
  GetWindowRect(cb, &wr);
  EXPECT_EQ(wr.bottom - wr.top, 30);
  SendMessageA(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&drop));
  EXPECT_EQ(drop.bottom - drop.top, 350);
  // A field height of zero is refused.
  EXPECT_EQ(SendMessageA(cb, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 0), CB_ERR);

  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(cb, &info));
  EXPECT_EQ(info.hwndItem, cb);  // no edit control
  // WS_VSCROLL goes to the list; the combo box keeps its whole window as client.
  EXPECT_FALSE(GetWindowLongA(cb, GWL_STYLE) & WS_VSCROLL);
  EXPECT_TRUE(GetWindowLongA(info.hwndList, GWL_STYLE) & WS_VSCROLL);
  RECT client;
  GetClientRect(cb, &client);
  EXPECT_EQ(client.right, 160);
  char cls[32] = {};
  GetClassNameA(info.hwndList, cls, sizeof cls);
  EXPECT_STREQ(cls, "ComboLBox");
  EXPECT_TRUE(GetWindowLongA(info.hwndList, GWL_STYLE) & LBS_COMBOBOX);
  EXPECT_FALSE(IsWindowVisible(info.hwndList));
  EXPECT_GT(info.rcButton.right, info.rcItem.right);
  // A wrong structure size has to be refused rather than filled in.
  info.cbSize = 3;
  EXPECT_FALSE(GetComboBoxInfo(cb, &info));
  EXPECT_EQ(SendMessageA(cb, CB_LIMITTEXT, 5, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(cb, CB_SETEDITSEL, 0, MAKELPARAM(0, -1)), CB_ERR);
  // Everything above was done by messages from the program, so the parent must not have been
  // notified of any of it.
  EXPECT_TRUE(Codes(cb).empty());
}

// The answers of the messages passed on to the list, and of those refused here.
TEST_F(ComboBoxTest, ListMessagesAnswerAsTheListDoes) {
  // The low drop height of 80 leaves more items than visible rows, so the list can really scroll
  // to top index 4.
  HWND cb = DropList(0, 10, 80);
  SendMessageA(cb, CB_SETCURSEL, 1, 0);
  // The rows run in order on one control and build on each other. After "first" goes in at 0 the
  // old items move down by one, so the selection goes from 1 to 2 and c5 is found at 6. The
  // refused insert at 99 leaves the count at 11.
  controlstest::ExpectAnswers(cb, {
      {CB_GETCOUNT, 0, 0, 10},
      {CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("first"), 0},
      {CB_GETCURSEL, 0, 0, 2},  // the selection moves with its item
      {CB_INSERTSTRING, 99, reinterpret_cast<LPARAM>("x"), CB_ERR},
      {CB_GETCOUNT, 0, 0, 11},
      {CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("C5"), 6},
      {CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("zz"), CB_ERR},
      {CB_SETTOPINDEX, 4, 0, CB_OKAY},
      {CB_GETTOPINDEX, 0, 0, 4},
      {CB_SETTOPINDEX, 40, 0, CB_ERR},
      {CB_SETHORIZONTALEXTENT, 300, 0, 0},
      {CB_GETHORIZONTALEXTENT, 0, 0, 300},
      {CB_DIR, 0, reinterpret_cast<LPARAM>("*.*"), CB_ERR},
      {CB_GETEDITSEL, 0, 0, CB_ERR},  // a drop-down list has no field to select in
  });
  // There are 11 items by now, and room for 20 more makes at least 31.
  EXPECT_GE(SendMessageA(cb, CB_INITSTORAGE, 20, 0), 31);
  EXPECT_TRUE(Codes(cb).empty()) << "none of these is the user's doing";

  // Its parts ask our parent for their colours.
  Log().listBrush = CreateSolidBrush(RGB(1, 2, 3));
  HDC dc = GetDC(cb);
  // The list asks its combo box for colours, and the combo box has to pass the question on to its
  // own parent, whose brush comes back.
  EXPECT_EQ(SendMessageA(cb, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(ListOf(cb))),
            reinterpret_cast<LRESULT>(Log().listBrush));
  ReleaseDC(cb, dc);
}

// Walks the selection of a closed list and checks both the index and the notification after each
// key. The comparisons rest on Codes giving just what arrived since its last call, unlike the
// function of that name in the button tests.
TEST_F(ComboBoxTest, KeyboardSelectionWhileClosed) {
  HWND cb = DropList();
  SetFocus(cb);
  EXPECT_EQ(Codes(cb), std::vector<int>{CBN_SETFOCUS});
  struct Step {
    UINT vk;
    int want;
    bool notifies;
  };
  // Starts with nothing selected, so the first Down gives 0. At either end a further key changes
  // nothing and must not send CBN_SELCHANGE either.
  const Step steps[] = {{VK_DOWN, 0, true}, {VK_DOWN, 1, true},  {VK_RIGHT, 2, true}, {VK_LEFT, 1, true},
                        {VK_END, 9, true},  {VK_DOWN, 9, false}, {VK_HOME, 0, true},  {VK_UP, 0, false}};
  for (const Step& s : steps) {
    Key(cb, s.vk);
    EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), s.want) << s.vk;
    EXPECT_EQ(Codes(cb), s.notifies ? std::vector<int>{CBN_SELCHANGE} : std::vector<int>{}) << s.vk;
  }
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  SendMessageA(cb, WM_CHAR, 'c', 0);  // type-ahead: the next item starting with c
  // The search begins after the current item 0, so typing c moves on to 1, although c0 would match
  // as well.
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Codes(cb), std::vector<int>{CBN_SELCHANGE});
  // One wheel notch towards the user moves one item down, from 1 to 2.
  SendMessageA(cb, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 2);
  // CB_SETCURSEL is the program's doing: nobody is told.
  SendMessageA(cb, CB_SETCURSEL, 5, 0);
  // The single code is the wheel's, which had not been collected yet; the call that set item 5
  // added nothing.
  EXPECT_TRUE(Codes(cb).size() == 1);
}

// Opens and closes the list by different keys and compares the exact order of notifications each
// time. Codes is called in between to empty the log.
TEST_F(ComboBoxTest, DropDownOpensAndClosesByKeys) {
  HWND cb = DropList();
  HWND list = ListOf(cb);
  SendMessageA(cb, CB_SETCURSEL, 3, 0);
  SetFocus(cb);
  // Drops the notification caused by taking the focus, so the next comparison starts empty.
  Codes(cb);

  Key(cb, VK_F4);
  EXPECT_TRUE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_TRUE(IsWindowVisible(list));
  // With the capture in the list, mouse messages anywhere come to it, which is how it learns of a
  // click outside.
  EXPECT_EQ(GetCapture(), list);
  EXPECT_EQ(GetFocus(), cb);  // the list never takes the focus
  EXPECT_EQ(Codes(cb), std::vector<int>{CBN_DROPDOWN});
  // The list opens on the combo box's own selection, so the arrow key below continues from 3 and
  // arrives at 4.
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
  EXPECT_TRUE(SendMessageA(cb, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);  // Enter and Esc are ours now
  RECT cr, lr;
  GetWindowRect(cb, &cr);
  GetWindowRect(list, &lr);
  // The list sits directly under the combo box, aligned with its left edge and as wide as it.
  EXPECT_EQ(lr.top, cr.bottom);
  EXPECT_EQ(lr.left, cr.left);
  EXPECT_EQ(lr.right - lr.left, 160);

  Key(cb, VK_DOWN);  // arrows in the open list select at once
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 4);
  EXPECT_EQ(Codes(cb), std::vector<int>{CBN_SELCHANGE});
  Key(cb, VK_RETURN);
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(GetCapture(), nullptr);
  // Enter adds no CBN_SELCHANGE, because the arrow key already reported the change.
  EXPECT_EQ(Codes(cb), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP}));

  Key(cb, VK_DOWN, false, false, WM_SYSKEYDOWN);  // Alt+Down
  EXPECT_TRUE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  Key(cb, VK_ESCAPE);
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Codes(cb), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  // Escape closes without touching the selection made before the list was opened.
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 4);

  // The extended interface: F4 does nothing, Down opens.
  SendMessageA(cb, CB_SETEXTENDEDUI, TRUE, 0);
  EXPECT_TRUE(SendMessageA(cb, CB_GETEXTENDEDUI, 0, 0));
  Key(cb, VK_F4);
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  Key(cb, VK_DOWN);
  EXPECT_TRUE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  // The Down that opens the list is used up by opening it and does not also move the selection on
  // from 4.
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 4);
  // Losing the focus dismisses the list.
  HWND other = Make("ListBox", 0, 200, 10, 100, 100, 101);
  // Empties the log of the last opening, so the codes below belong to the loss of focus alone.
  Codes(cb);
  SetFocus(other);
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  // The list is cancelled and closed before the parent hears that the focus has gone.
  EXPECT_EQ(Codes(cb), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
}

// Sends the mouse messages to the window that would get them: the first press to the combo box,
// and those that follow to the list, which holds the capture while it is open.
TEST_F(ComboBoxTest, MouseSelectsFromTheDroppedList) {
  HWND cb = DropList();
  HWND list = ListOf(cb);
  SendMessageA(cb, CB_SETCURSEL, 1, 0);
  Codes(cb);
  SendMessageA(cb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
  EXPECT_TRUE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(GetFocus(), cb);
  EXPECT_EQ(Codes(cb), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN}));
  // The button comes up over the combo box: the list stays open.
  POINT up{20, 5};
  // The release happens over the combo box but is delivered to the list, so the point is converted
  // to list coordinates, where it lies above the list with a negative y.
  MapWindowPoints(cb, list, &up, 1);
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
  EXPECT_TRUE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  // Hovering highlights without choosing.
  int ih = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  // Two pixels into row 3, counting from 0, whatever the item height is.
  SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(10, 3 * ih + 2));
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
  // While the mouse hovers, the list's highlight and the combo box's selection are two different
  // values, 3 and 1 here; the click below brings them together.
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(Codes(cb).empty());
  Click(list, 10, 3 * ih + 2);
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 3);
  // For a mouse choice CBN_SELCHANGE comes last, after the list has closed, whereas the arrow keys
  // in an open list report it at once.
  EXPECT_EQ(Codes(cb), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));

  // A click outside the list (the capture sees it) cancels, keeping the selection.
  SendMessageA(cb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
  // Moves the highlight to row 6, so that the cancel has something to undo; the list must be back
  // at 3 afterwards.
  SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(10, 6 * ih + 2));
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-50, -80));
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(Codes(cb), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  // So does losing the capture to someone else.
  SendMessageA(cb, CB_SHOWDROPDOWN, TRUE, 0);
  // Taking the capture away from the list must close it, or it would stay open without hearing
  // about clicks outside.
  SetCapture(parent_);
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  ReleaseCapture();
}

// Opens the same list with different contents and limits and compares its client height with a
// whole number of rows, then moves the window down to force it upwards.
TEST_F(ComboBoxTest, ListRowsAndPlacementOnTheMonitor) {
  HWND cb = DropList();
  HWND list = ListOf(cb);
  int ih = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  RECT wr;
  GetWindowRect(cb, &wr);
  // The drop height of 200 includes the combo box, and two more pixels are taken off for the
  // list's border; the integer division then drops any partial row. With a height of 26 and rows
  // of 20 that would be (200 - 26 - 2) / 20 = 8 rows, 160 pixels.
  int field = wr.bottom - wr.top;
  SendMessageA(cb, CB_SHOWDROPDOWN, TRUE, 0);
  RECT lr, client;
  GetWindowRect(list, &lr);
  GetClientRect(list, &client);
  // Whole rows that fit in the drop height.
  EXPECT_EQ(client.bottom, ((200 - field - 2) / ih) * ih);
  SendMessageA(cb, CB_SHOWDROPDOWN, FALSE, 0);
  // Fewer items than fit: as tall as the items.
  SendMessageA(cb, CB_RESETCONTENT, 0, 0);
  Add(cb, {"only", "two"}, CB_ADDSTRING);
  SendMessageA(cb, CB_SHOWDROPDOWN, TRUE, 0);
  GetClientRect(list, &client);
  EXPECT_EQ(client.bottom, 2 * ih);
  SendMessageA(cb, CB_SHOWDROPDOWN, FALSE, 0);
  // CB_SETMINVISIBLE counts rows instead.
  for (int i = 0; i < 20; ++i) Add(cb, {"more"}, CB_ADDSTRING);
  // There are 22 items now, more than the 15 asked for, so the row count decides the height and
  // not the number of items or the drop height.
  EXPECT_TRUE(SendMessageA(cb, CB_SETMINVISIBLE, 15, 0));
  EXPECT_EQ(SendMessageA(cb, CB_GETMINVISIBLE, 0, 0), 15);
  SendMessageA(cb, CB_SHOWDROPDOWN, TRUE, 0);
  GetClientRect(list, &client);
  EXPECT_EQ(client.bottom, 15 * ih);
  SendMessageA(cb, CB_SHOWDROPDOWN, FALSE, 0);

  // Near the bottom of the monitor the list opens above the field.
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(parent_, MONITOR_DEFAULTTONEAREST), &mi));
  // Puts the parent's top 120 pixels above the monitor's bottom edge, too little room for fifteen
  // rows below the field.
  SetWindowPos(parent_, nullptr, 100, mi.rcMonitor.bottom - 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageA(cb, CB_SHOWDROPDOWN, TRUE, 0);
  GetWindowRect(cb, &wr);
  GetWindowRect(list, &lr);
  // Opened upwards, the list's bottom edge touches the combo box's top edge.
  EXPECT_EQ(lr.bottom, wr.top);
  SendMessageA(cb, CB_SHOWDROPDOWN, FALSE, 0);
}

// The parent's answers set the heights, and its log shows what it was asked to draw, first for the
// closed field and then for the rows of the list.
TEST_F(ComboBoxTest, OwnerDrawFixedMeasuresAndDrawsFieldAndItems) {
  // Set before the combo box exists, because it asks for the measurements while it is being
  // created.
  Log().fixedHeight = 22;
  HWND cb = Make("ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 10, 10, 160, 200, 9);
  ASSERT_EQ(Log().measures.size(), 2u);  // the field (-1), then the items (0)
  EXPECT_EQ(Log().measures[0].itemID, static_cast<UINT>(-1));
  EXPECT_EQ(Log().measures[1].itemID, 0u);
  for (const MEASUREITEMSTRUCT& m : Log().measures) {
    EXPECT_EQ(m.CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(m.CtlID, 9u);
  }
  EXPECT_EQ(SendMessageA(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 22);
  EXPECT_EQ(SendMessageA(cb, CB_GETITEMHEIGHT, 0, 0), 22);
  Add(cb, {"red", "green", "blue"}, CB_ADDSTRING);
  EXPECT_EQ(Text(cb, 1, CB_GETLBTEXT), "green");
  // CBS_HASSTRINGS keeps the strings, so the item data stays free for the program, here a colour
  // that must come back in the draw request.
  SendMessageA(cb, CB_SETITEMDATA, 1, RGB(0, 255, 0));
  SendMessageA(cb, CB_SETCURSEL, 1, 0);
  SetFocus(cb);

  Log().draws.clear();
  Printed field;
  Print(cb, &field);
  // Printing the combo box draws the field alone; the rows belong to the list window, which is
  // printed separately below.
  ASSERT_EQ(Log().draws.size(), 1u);
  const DRAWITEMSTRUCT& d = Log().draws[0];
  EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(d.itemID, 1u);
  EXPECT_EQ(d.itemData, RGB(0, 255, 0));
  // This flag is how the parent tells the selection field from the same item drawn as a row of the
  // list.
  EXPECT_TRUE(d.itemState & ODS_COMBOBOXEDIT);
  EXPECT_TRUE(d.itemState & ODS_FOCUS);
  EXPECT_EQ(d.hwndItem, cb);

  HWND list = ListOf(cb);
  SendMessageA(cb, CB_SHOWDROPDOWN, TRUE, 0);
  Log().draws.clear();
  Printed items;
  Print(list, &items);
  // One request for each of the three items; the empty space below them asks for nothing.
  ASSERT_EQ(Log().draws.size(), 3u);
  for (const DRAWITEMSTRUCT& di : Log().draws) {
    EXPECT_EQ(di.CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(di.CtlID, 9u);
    EXPECT_EQ(di.hwndItem, cb);  // the items are the combo box's
    EXPECT_FALSE(di.itemState & ODS_COMBOBOXEDIT);
  }
  EXPECT_TRUE(Log().draws[1].itemState & ODS_SELECTED);
  // Rows are 22 high, so row 2 starts at 2 * 22 = 44.
  EXPECT_EQ(Log().draws[2].rcItem.top, 44);
  SendMessageA(cb, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ComboBoxTest, FieldPixelsFollowFocusAndColours) {
  HWND cb = DropList();
  SendMessageA(cb, CB_SETCURSEL, 0, 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  GetComboBoxInfo(cb, &info);
  // A point near the right end of the field, beyond the short text "c0", so it shows the
  // background and not a letter.
  int x = info.rcItem.right - 3, y = (info.rcItem.top + info.rcItem.bottom) / 2;
  {
    Printed p;
    Print(cb, &p);
    EXPECT_EQ(p.At(x, y), GetSysColor(COLOR_WINDOW));
  }
  SetFocus(cb);
  {
    Printed p;
    Print(cb, &p);
    EXPECT_EQ(p.At(x, y), GetSysColor(COLOR_HIGHLIGHT));  // the focused field is highlighted
    // The arrow is drawn in the button's middle.
    int bx = (info.rcButton.left + info.rcButton.right) / 2, by = (info.rcButton.top + info.rcButton.bottom) / 2;
    bool ink = false;
    // Looks for a pixel in the button's middle column that differs from the button's face. Trying
    // three rows up and down keeps the test independent of the arrow's exact size.
    for (int dy = -3; dy <= 3; ++dy) ink |= p.At(bx, by + dy) != p.At(info.rcButton.left + 2, by);
    EXPECT_TRUE(ink);
  }
}

// Here the events enter at the display back end and travel through the input queue, so finding the
// window under the mouse, capture and focus are tested along with the combo box.
TEST_F(ComboBoxTest, RealInputOpensAndAClickOutsideCloses) {
  zdisplay::Backend* current = zdisplay::Current();
  ASSERT_NE(current, nullptr);
  // The name is checked before the cast below, which is valid for this back end alone.
  ASSERT_STREQ(current->Name(), "headless");
  auto* be = static_cast<zdisplay::HeadlessBackend*>(current);
  zwin::EnsureInputSink();
  HWND cb = DropList();
  SendMessageA(cb, CB_SETCURSEL, 2, 0);
  Pump();
  // The back end knows windows by its own numbers, so the one carrying the given HWND as its id is
  // looked up; 0 means there is none.
  auto native = [&](HWND top) -> zdisplay::NativeWindow {
    for (zdisplay::NativeWindow n : be->ZOrder()) {
      zdisplay::HeadlessBackend::WindowState st;
      if (be->GetWindowState(n, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(top)) return n;
    }
    return 0;
  };
  zdisplay::NativeWindow top = native(parent_);
  ASSERT_NE(top, 0u);
  auto click = [&](int screenX, int screenY) {
    RECT r;
    GetWindowRect(parent_, &r);
    // The press is pumped through before the release is injected, so the list has opened and taken
    // the capture by the time the button comes up.
    for (zdisplay::MouseKind k : {zdisplay::MouseKind::Down, zdisplay::MouseKind::Up}) {
      zdisplay::MouseEvent e;
      e.kind = k;
      e.button = zdisplay::MouseButton::Left;
      // Injected positions are relative to the parent's window, while callers pass screen
      // coordinates.
      e.x = screenX - r.left;
      e.y = screenY - r.top;
      ASSERT_TRUE(be->InjectMouse(top, e));
      Pump();
    }
  };
  RECT wr;
  GetWindowRect(cb, &wr);
  Codes(cb);
  click(wr.left + 20, wr.top + 5);
  ASSERT_TRUE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(GetFocus(), cb);
  // The event is injected into the parent's window, and the list still has to see it through its
  // capture. The combo box is 160 wide, so 300 to the right is well clear of it.
  click(wr.left + 300, wr.top + 150);  // on the parent, far from the list
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 2);
  // One sequence covers both clicks: the first gives focus and opening, the second cancel and
  // closing. The selection of 2 is untouched.
  EXPECT_EQ(Codes(cb), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  // Open again and pick an item with the mouse.
  click(wr.left + 20, wr.top + 5);
  HWND list = ListOf(cb);
  RECT item;
  SendMessageA(list, LB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&item));
  // The item rectangle is in the list's client coordinates and has to be converted to screen
  // coordinates for click.
  POINT pt{item.left + 10, item.top + 2};
  ClientToScreen(list, &pt);
  click(pt.x, pt.y);
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 5);
  EXPECT_EQ(Codes(cb), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
}

TEST_F(ComboBoxTest, DropDownWithEditField) {
  NeedEdit();
  HWND cb = Make("ComboBox", CBS_DROPDOWN | CBS_AUTOHSCROLL, 10, 10, 160, 200);
  Add(cb, {"alpha", "beta", "gamma"}, CB_ADDSTRING);
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(cb, &info));
  // A drop-down list reports itself as its item window; here it must be a separate one.
  ASSERT_NE(info.hwndItem, cb);
  char cls[16] = {};
  GetClassNameA(info.hwndItem, cls, sizeof cls);
  EXPECT_STREQ(cls, "Edit");
  SendMessageA(cb, CB_SETCURSEL, 1, 0);
  char text[32] = {};
  GetWindowTextA(info.hwndItem, text, sizeof text);
  EXPECT_STREQ(text, "beta");
  EXPECT_TRUE(Codes(cb).empty());  // the program set it: no CBN_EDITCHANGE
  SetFocus(cb);
  // The combo box hands the focus on to its field, yet the parent hears of it as the combo box's
  // own CBN_SETFOCUS.
  EXPECT_EQ(GetFocus(), info.hwndItem);
  EXPECT_EQ(Codes(cb), std::vector<int>{CBN_SETFOCUS});
  // The key goes to the edit window, as it would with real input, so the combo box has to pick it
  // out there. It moves from 1 to 2 and the field's text follows.
  Key(info.hwndItem, VK_DOWN);  // arrows in the field walk the list
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 2);
  GetWindowTextA(info.hwndItem, text, sizeof text);
  EXPECT_STREQ(text, "gamma");
  EXPECT_EQ(Codes(cb), std::vector<int>{CBN_SELCHANGE});
  Key(info.hwndItem, VK_F4);
  EXPECT_TRUE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  Key(info.hwndItem, VK_ESCAPE);
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
  SendMessageA(info.hwndItem, WM_CHAR, 'x', 0);
  std::vector<int> codes = Codes(cb);
  // Looks for the one code instead of comparing the whole list, as typing may bring other
  // notifications with it.
  EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_EDITCHANGE), codes.end());
  // The text limit is accepted now that there is a field to apply it to; the drop-down list
  // answered CB_ERR.
  EXPECT_EQ(SendMessageA(cb, CB_LIMITTEXT, 5, 0), TRUE);
}

TEST_F(ComboBoxTest, SimpleComboListIsAlwaysShown) {
  NeedEdit();
  HWND cb = Make("ComboBox", CBS_SIMPLE, 10, 10, 160, 150);
  Add(cb, {"one", "two", "three"}, CB_ADDSTRING);
  HWND list = ListOf(cb);
  EXPECT_TRUE(IsWindowVisible(list));
  // The list of a simple combo box is a child inside it and not a popup, so it is part of the
  // combo box's own area.
  EXPECT_EQ(GetParent(list), cb);
  int ih = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  Codes(cb);
  // Two pixels into the second row, which is index 1.
  Click(list, 5, ih + 2);
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 1);
  std::vector<int> codes = Codes(cb);
  EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SELCHANGE), codes.end());
  SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, ih + 2));
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(5, ih + 2));
  codes = Codes(cb);
  EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_DBLCLK), codes.end());
  // The request to show the list succeeds although nothing opens, and the dropped state stays
  // false, because this list is not a drop-down.
  EXPECT_TRUE(SendMessageA(cb, CB_SHOWDROPDOWN, TRUE, 0));
  EXPECT_FALSE(SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0));
}

// Takes one picture of the closed combo boxes and one of an open list. The writes succeeding is
// what is checked; the look is not.
TEST_F(ComboBoxTest, Screenshot) {
  HWND closed = DropList();
  SendMessageA(closed, CB_SETCURSEL, 2, 0);
  HWND disabled = Make("ComboBox", CBS_DROPDOWNLIST, 200, 10, 160, 200, 101);
  Add(disabled, {"停用"}, CB_ADDSTRING);
  SendMessageA(disabled, CB_SETCURSEL, 0, 0);
  EnableWindow(disabled, FALSE);
  HWND open = Make("ComboBox", CBS_DROPDOWNLIST, 200, 60, 160, 200, 102);
  Add(open, {"台積電", "鴻海", "聯發科", "中華電"}, CB_ADDSTRING);
  SendMessageA(open, CB_SETCURSEL, 1, 0);
  SetFocus(closed);
  // Paints what is pending before the picture is written.
  UpdateWindow(parent_);
  Pump();
  EXPECT_TRUE(zwin::WriteWindowPng(parent_, ShotPath("combo.png").c_str()));
  SendMessageA(open, CB_SHOWDROPDOWN, TRUE, 0);
  HWND list = ListOf(open);
  // Hovers over row 2 while the combo box's selection is 1, so the picture shows the highlight
  // following the mouse.
  SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(10, 2 * SendMessageA(list, LB_GETITEMHEIGHT, 0, 0) + 2));
  UpdateWindow(list);
  Pump();
  // The dropped list is a window of its own, outside the parent's surface, and so needs its own
  // picture.
  EXPECT_TRUE(zwin::WriteWindowPng(list, ShotPath("combo_list.png").c_str()));
  SendMessageA(open, CB_SHOWDROPDOWN, FALSE, 0);
}

}  // namespace
}  // namespace listcombo

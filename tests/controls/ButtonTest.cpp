// Buttons driven by messages: clicks, check cycles, radio groups, the default push style,
// owner draw, focus notifications and what they paint.
#include "BtnEditFixture.h"
#include "zwin/ControlLook.h"
#include "zwin/PaintHooks.h"

namespace btnedit {
namespace {

using ButtonTest = BtnEditTest;

// One button goes through several presses and its running total of BN_CLICKED is checked after
// each: 1 after the first click, still 1 after two abandoned presses, 2 after Space and 3 after
// BM_CLICK. The button is 100 by 24, so (5, 5) lies inside it and (300, 5) outside.
TEST_F(ButtonTest, PushButtonClicksOnReleaseInsideOnSpaceAndOnBmClick) {
  HWND b = Make("Button", "OK", BS_PUSHBUTTON);
  SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
  // The press takes the capture so that the button also hears about moves and a release outside
  // its own area.
  EXPECT_EQ(GetCapture(), b);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_TRUE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_TRUE(Codes(b).empty()) << "nothing before the release";
  SendMessageA(b, WM_LBUTTONUP, 0, Pt(5, 5));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Count(b, BN_CLICKED), 1);

  // Dragged out: the face pops up and the release is no click.
  SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
  SendMessageA(b, WM_MOUSEMOVE, MK_LBUTTON, Pt(300, 5));
  EXPECT_FALSE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  SendMessageA(b, WM_MOUSEMOVE, MK_LBUTTON, Pt(6, 6));
  EXPECT_TRUE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED) << "back inside pushes again";
  // A negative x tests the other side; a control that read the coordinate as unsigned would see a
  // large positive number instead.
  SendMessageA(b, WM_MOUSEMOVE, MK_LBUTTON, Pt(-4, 6));
  SendMessageA(b, WM_LBUTTONUP, 0, Pt(-4, 6));
  EXPECT_EQ(Count(b, BN_CLICKED), 1);

  // Losing the capture mid-press cancels it.
  SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
  // Giving up the capture makes the system tell the button, which has to forget the press; the
  // release that follows at (5, 5) is inside and must still not count.
  ReleaseCapture();
  EXPECT_FALSE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  SendMessageA(b, WM_LBUTTONUP, 0, Pt(5, 5));
  EXPECT_EQ(Count(b, BN_CLICKED), 1);

  SendMessageA(b, WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_TRUE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // Space acts like the mouse button: the key going down pushes the face and the key coming up
  // makes the click.
  SendMessageA(b, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001u));
  EXPECT_EQ(Count(b, BN_CLICKED), 2);

  SendMessageA(b, BM_CLICK, 0, 0);
  EXPECT_EQ(Count(b, BN_CLICKED), 3);
  // BM_CLICK presses and releases in one call, so no pushed state may remain when it returns.
  EXPECT_FALSE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
}

// afterClicks[i] is the check state expected after click i + 1 on a fresh button. For
// BS_AUTO3STATE the list 1, 2, 0, 1 is checked, indeterminate, unchecked and checked again.
TEST_F(ButtonTest, ClicksWalkEachCheckableTypeThroughItsStates) {
  struct Case {
    DWORD type;
    std::vector<LRESULT> afterClicks;
  } cases[] = {
      {BS_CHECKBOX, {0, 0}},                // the parent checks it, not the click
      {BS_AUTOCHECKBOX, {1, 0, 1}},
      {BS_AUTO3STATE, {1, 2, 0, 1}},
      {BS_3STATE, {0}},
      {BS_RADIOBUTTON, {0}},
      {BS_AUTORADIOBUTTON, {1, 1}},         // a second click keeps it checked
      {BS_PUSHBUTTON, {0}},
  };
  for (const Case& c : cases) {
    // WS_GROUP makes every button start its own group, so a radio under test has no earlier
    // neighbours to affect.
    HWND b = Make("Button", "x", c.type | WS_GROUP);
    for (size_t i = 0; i < c.afterClicks.size(); ++i) {
      SendMessageA(b, BM_CLICK, 0, 0);
      EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), c.afterClicks[i]) << "type " << c.type << " click " << i;
    }
    // A click is reported even when the check state does not move, as with the types the parent
    // has to check itself.
    EXPECT_EQ(Count(b, BN_CLICKED), int(c.afterClicks.size())) << "type " << c.type;
    DestroyWindow(b);
  }
}

// Each row sets one state and reads it back. A two-state box given BST_INDETERMINATE settles on
// checked, while a push button and a group box have no check state and stay at 0.
TEST_F(ButtonTest, SetCheckKeepsIndeterminateForThreeStateOnly) {
  struct Case {
    DWORD type;
    WPARAM set;
    LRESULT get;
  } cases[] = {
      {BS_3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
      {BS_AUTO3STATE, BST_CHECKED, BST_CHECKED},
      {BS_AUTOCHECKBOX, BST_INDETERMINATE, BST_CHECKED},
      {BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
      {BS_PUSHBUTTON, BST_CHECKED, 0},
      {BS_GROUPBOX, BST_CHECKED, 0},
  };
  for (const Case& c : cases) {
    HWND b = Make("Button", "x", c.type);
    SendMessageA(b, BM_SETCHECK, c.set, 0);
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), c.get) << "type " << c.type;
    // The two low bits of BM_GETSTATE carry the check state, so masking with 3 has to agree with
    // BM_GETCHECK.
    EXPECT_EQ(SendMessageA(b, BM_GETSTATE, 0, 0) & 3, c.get) << "type " << c.type;
    DestroyWindow(b);
  }
}

// Creation order decides the groups: a1 opens the first with WS_GROUP, and it runs through a2, the
// label, a3 and the manual radio until b1 opens the second.
TEST_F(ButtonTest, AutoRadioClearsOnlyItsOwnGroup) {
  HWND a1 = Make("Button", "a1", BS_AUTORADIOBUTTON | WS_GROUP, 1);
  HWND a2 = Make("Button", "a2", BS_AUTORADIOBUTTON, 2);
  // A control that is no radio sits in the middle of the group. It has no WS_GROUP, so the search
  // for group members has to step over it rather than stop.
  HWND label = Make("Static", "in the group", SS_LEFT, 3);
  HWND a3 = Make("Button", "a3", BS_AUTORADIOBUTTON, 4);
  HWND manual = Make("Button", "m", BS_RADIOBUTTON, 41);
  HWND b1 = Make("Button", "b1", BS_AUTORADIOBUTTON | WS_GROUP, 5);
  HWND b2 = Make("Button", "b2", BS_AUTORADIOBUTTON, 6);
  (void)label;
  // The second group is checked first, so that the clicks in the first group have a check they
  // could wrongly clear.
  SendMessageA(b1, BM_CLICK, 0, 0);
  SendMessageA(a1, BM_CLICK, 0, 0);
  // Checked by message, without a click. It is not an auto radio, yet the click on a3 must clear
  // it together with a1.
  SendMessageA(manual, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(a3, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageA(manual, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "every radio of the group";
  EXPECT_EQ(SendMessageA(a1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(a2, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(a3, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(b1, BM_GETCHECK, 0, 0), BST_CHECKED) << "another group keeps its check";
  EXPECT_EQ(SendMessageA(b2, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // Tab stops at the checked radio of each group.
  EXPECT_TRUE(GetWindowLongA(a3, GWL_STYLE) & WS_TABSTOP);
  // a1 was clicked before a3, so this proves that the tab stop moved and was not merely added.
  EXPECT_FALSE(GetWindowLongA(a1, GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ(Count(a3, BN_CLICKED), 1);
  // Clicking from the middle of the group reaches back to its first member.
  SendMessageA(a1, BM_CLICK, 0, 0);
  // a2 has a1 before it and a3 after it, so clearing has to work in both directions from the
  // clicked radio.
  SendMessageA(a2, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageA(a1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(a3, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(a2, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// The codes are compared whole, not bit by bit, so an extra flag fails the test as well as a
// missing one.
TEST_F(ButtonTest, DialogCodesFollowTheTypeAndSetStyleMovesTheDefault) {
  struct Case {
    DWORD type;
    LRESULT code;
  } cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON}, {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},  {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},  {BS_GROUPBOX, DLGC_STATIC},
      {BS_OWNERDRAW, DLGC_BUTTON},  // no push button to the dialog manager, which never restyles it
  };
  for (const Case& c : cases) {
    HWND b = Make("Button", "x", c.type);
    EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), c.code) << "type " << c.type;
    DestroyWindow(b);
  }
  // The two extra style bits are there to show that BM_SETSTYLE with a new type does not wipe
  // them.
  HWND b = Make("Button", "x", BS_PUSHBUTTON | BS_MULTILINE | BS_LEFT);
  SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  DWORD style = DWORD(GetWindowLongA(b, GWL_STYLE));
  EXPECT_EQ(style & BS_TYPEMASK, DWORD(BS_DEFPUSHBUTTON));
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so this mask covers both alignment bits and would
  // also catch a BS_RIGHT that had crept in.
  EXPECT_EQ(style & (BS_MULTILINE | BS_CENTER), DWORD(BS_MULTILINE | BS_LEFT)) << "the other bits stay";
  SendMessageA(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

// Each kind of change is followed by a look at the requests the parent logged. Clearing the log
// between steps keeps the count and the index of each request predictable.
TEST_F(ButtonTest, OwnerDrawGetsEntireSelectAndFocusActions) {
  HWND b = Make("Button", "od", BS_OWNERDRAW, 42);
  // A visible child may already have been asked to draw, so the log is emptied before the print
  // that is to be counted.
  draws_.clear();
  { Canvas c(b); }
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(draws_[0].ctlType, UINT(ODT_BUTTON));
  EXPECT_EQ(draws_[0].ctlId, 42u);
  EXPECT_EQ(draws_[0].action, UINT(ODA_DRAWENTIRE));
  EXPECT_EQ(draws_[0].item, b);
  // The item rectangle is in client coordinates: 110 - 10 = 100 wide and 34 - 10 = 24 high.
  EXPECT_EQ(draws_[0].rc.right, 100);
  EXPECT_EQ(draws_[0].rc.bottom, 24);
  EXPECT_EQ(draws_[0].state, 0u);

  draws_.clear();
  SendMessageA(b, BM_SETSTATE, TRUE, 0);
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(draws_[0].action, UINT(ODA_SELECT));
  EXPECT_TRUE(draws_[0].state & ODS_SELECTED);
  // The state is already set, so the log stays at one entry and the next real change lands at
  // index 1.
  SendMessageA(b, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(draws_.size(), 1u) << "no change, no drawing";
  SendMessageA(b, BM_SETSTATE, FALSE, 0);
  ASSERT_EQ(draws_.size(), 2u);
  EXPECT_FALSE(draws_[1].state & ODS_SELECTED);

  draws_.clear();
  // Taking the focus must draw at once, without waiting for a paint message, because the test
  // pumps none.
  SetFocus(b);
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(draws_[0].action, UINT(ODA_FOCUS));
  EXPECT_TRUE(draws_[0].state & ODS_FOCUS);
  EnableWindow(b, FALSE);
  // Cleared after EnableWindow, which may cause drawing of its own, so that the print below
  // accounts for the single entry.
  draws_.clear();
  { Canvas c(b); }
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_TRUE(draws_[0].state & ODS_DISABLED);

  // A double click on an owner-drawn button always reports itself.
  SendMessageA(b, WM_LBUTTONDBLCLK, MK_LBUTTON, Pt(3, 3));
  EXPECT_EQ(Count(b, BN_DOUBLECLICKED), 1);
}

// Two push buttons that differ in BS_NOTIFY get the same treatment, which shows what the style
// adds. The radio at the end shows that its type reports double clicks without the style.
TEST_F(ButtonTest, NotifyStyleAddsFocusAndDoubleClickNotifications) {
  HWND plain = Make("Button", "p", BS_PUSHBUTTON, 1);
  HWND notify = Make("Button", "n", BS_PUSHBUTTON | BS_NOTIFY, 2, {10, 40, 110, 64});
  SetFocus(plain);
  SetFocus(notify);
  // The focus visits notify and returns, so notify gains and loses it once, while plain gains it
  // twice and loses it once in silence.
  SetFocus(plain);
  EXPECT_TRUE(Codes(plain).empty());
  EXPECT_EQ(Codes(notify), (std::vector<UINT>{BN_SETFOCUS, BN_KILLFOCUS}));
  // Drops the focus codes, so the exact comparison for plain sees just the mouse.
  notes_.clear();
  SendMessageA(plain, WM_LBUTTONDBLCLK, MK_LBUTTON, Pt(3, 3));
  // The click is sent on release, so without this message plain would have reported nothing yet.
  SendMessageA(plain, WM_LBUTTONUP, 0, Pt(3, 3));
  EXPECT_EQ(Codes(plain), (std::vector<UINT>{BN_CLICKED})) << "a plain button takes the second click as a click";
  SendMessageA(notify, WM_LBUTTONDBLCLK, MK_LBUTTON, Pt(3, 3));
  SendMessageA(notify, WM_LBUTTONUP, 0, Pt(3, 3));
  EXPECT_EQ(Count(notify, BN_DOUBLECLICKED), 1);
  HWND radio = Make("Button", "r", BS_RADIOBUTTON, 3, {10, 70, 110, 94});
  SendMessageA(radio, WM_LBUTTONDBLCLK, MK_LBUTTON, Pt(3, 3));
  // No release was sent, so the radio's report comes from the double-click message itself.
  EXPECT_EQ(Codes(radio), (std::vector<UINT>{BN_DOUBLECLICKED}));
}

// BM_SETIMAGE returns the image that was there before, which lets the caller dispose of it. The
// first call returns 0 as there was none, and the bitmap call returns the icon.
TEST_F(ButtonTest, ImagesAreKeptPerTypeAndReturnedOnReplace) {
  HWND b = Make("Button", "", BS_PUSHBUTTON | BS_ICON);
  HICON icon = LoadIconA(nullptr, IDI_INFORMATION);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(SendMessageA(b, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
  EXPECT_EQ(SendMessageA(b, BM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
  // Asking for a type other than the one that was set gives 0, not the handle of the other type.
  EXPECT_EQ(SendMessageA(b, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  HDC screen = GetDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 8, 8);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(SendMessageA(b, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)),
            reinterpret_cast<LRESULT>(icon));
  EXPECT_EQ(SendMessageA(b, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bmp));
  EXPECT_EQ(SendMessageA(b, BM_SETIMAGE, 7, 0), 0) << "an unknown image type is refused";
  // The button still holds the bitmap's handle, so it is destroyed before the bitmap is deleted.
  DestroyWindow(b);
  DeleteObject(bmp);
}

// Compares counts of coloured pixels instead of exact pictures, so the glyphs and the font may
// change in shape without breaking the test.
TEST_F(ButtonTest, PaintsCheckGlyphsParentBrushAndUnderlinedMnemonic) {
  HBRUSH pink = CreateSolidBrush(RGB(250, 200, 220));
  // Answers just one of the colour messages; null for the others makes the parent fall back to its
  // default brush.
  ctlColor_ = [&](UINT m, HDC, HWND) { return m == WM_CTLCOLORSTATIC ? pink : nullptr; };
  HWND box = Make("Button", "Check", BS_AUTOCHECKBOX, 1);
  COLORREF bg = RGB(250, 200, 220);
  COLORREF field = zwin::CurrentLook().window;
  // The strip at the left edge where the box is expected: 14 pixels wide and the full 24 of the
  // control's height.
  RECT boxArea{0, 0, 14, 24};
  int unchecked, checked;
  {
    Canvas c(box);
    // Two pixels from the right edge and one from the top, away from both the box and the caption.
    EXPECT_EQ(c.At(c.w - 2, 1), bg) << "the parent's brush fills the background";
    unchecked = c.CountOf(field, boxArea);
  }
  // A check box asks with the static control's message, not with WM_CTLCOLORBTN, which is why the
  // hook above answers that one.
  EXPECT_EQ(colorAsks_.back(), UINT(WM_CTLCOLORSTATIC));
  SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
  {
    Canvas c(box);
    checked = c.CountOf(field, boxArea);
  }
  EXPECT_GT(unchecked, 0) << "an empty box shows its field";
  EXPECT_LT(checked, unchecked) << "the mark covers part of the field";

  // BS_LEFTTEXT puts the box on the right.
  HWND leftText = Make("Button", "x", BS_AUTOCHECKBOX | BS_LEFTTEXT, 4, {10, 100, 110, 124});
  {
    Canvas c(leftText);
    // The same strip that held the box before must now be free of the field colour, and the last
    // 14 columns must have it.
    EXPECT_EQ(c.CountOf(field, boxArea), 0);
    EXPECT_GT(c.CountOf(field, RECT{c.w - 14, 0, c.w, c.h}), 0);
  }

  // "&Save" draws one more line of ink under its S than "Save" does.
  ctlColor_ = nullptr;
  HWND plain = Make("Button", "Save", BS_PUSHBUTTON, 2, {10, 40, 110, 64});
  HWND mnem = Make("Button", "&Save", BS_PUSHBUTTON, 3, {10, 70, 110, 94});
  COLORREF ink = zwin::CurrentLook().text;
  // Both buttons are 100 by 24 and print the same letters, so one rectangle serves both and the
  // difference in ink is the underline.
  Canvas p(plain), m(mnem);
  RECT all{0, 0, p.w, p.h};
  EXPECT_GT(m.CountOf(ink, all), p.CountOf(ink, all));
  EXPECT_EQ(colorAsks_.back(), UINT(WM_CTLCOLORBTN));
  // Deleted once the hook is gone; the hook captured this handle by reference and would otherwise
  // go on handing it out.
  DeleteObject(pink);
}

// The controls a group box frames lie under it: it draws its frame and its
// caption on the parent's brush and leaves its inside as it was.
TEST_F(ButtonTest, AGroupBoxLeavesItsInsideToTheControlsItFrames) {
  HBRUSH pink = CreateSolidBrush(RGB(250, 200, 220));
  ctlColor_ = [&](UINT m, HDC, HWND) { return m == WM_CTLCOLORSTATIC ? pink : nullptr; };
  HWND box = Make("Button", "Group", BS_GROUPBOX, 1, {10, 10, 210, 110});
  // A colour that neither the brush nor the look is expected to use, so finding it in the middle
  // proves nothing was painted there.
  const COLORREF before = RGB(1, 2, 3);
  Canvas c(box, before);
  EXPECT_EQ(c.At(c.w / 2, c.h / 2), before) << "the inside";
  // The box is 200 by 100, so this samples (100, 99), the middle of the bottom row.
  EXPECT_EQ(c.At(c.w / 2, c.h - 1), zwin::CurrentLook().border) << "the frame";
  // The caption stands in the top left part, so the left half of the first 12 rows is searched for
  // the brush's colour.
  EXPECT_GT(c.CountOf(RGB(250, 200, 220), RECT{0, 0, c.w / 2, 12}), 0) << "the caption's background";
  ctlColor_ = nullptr;
  DeleteObject(pink);
}

TEST_F(ButtonTest, DefaultPushButtonAndPressedFacesDiffer) {
  // The caption is empty so that the centre pixel shows the face and not a piece of a letter.
  HWND b = Make("Button", "", BS_PUSHBUTTON);
  zwin::LookColors look = zwin::CurrentLook();
  COLORREF normalBorder;
  {
    Canvas c(b);
    EXPECT_EQ(c.At(c.w / 2, c.h / 2), look.face);
    // The middle of the top row lies on the border; it is kept to compare with the default
    // button's border below.
    normalBorder = c.At(c.w / 2, 0);
  }
  SendMessageA(b, BM_SETSTATE, TRUE, 0);
  {
    Canvas c(b);
    EXPECT_EQ(c.At(c.w / 2, c.h / 2), look.pressed);
  }
  // Released again before the style changes, so that the border comparison is between two buttons
  // that are both up.
  SendMessageA(b, BM_SETSTATE, FALSE, 0);
  SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  Canvas c(b);
  EXPECT_NE(c.At(c.w / 2, 0), normalBorder) << "the default button's border stands out";
}

}  // namespace
}  // namespace btnedit

namespace btnedit {
namespace {

// Not a check of the look itself: a picture of the controls in their main states, written to
// build/.../shots/ for a person to look at, and proof that painting them through the window
// surface works.
TEST_F(BtnEditTest, ScreenshotOfTheControlsInTheirMainStates) {
  // The fixture's window is 400 by 300, and the controls below reach to x = 410 and y = 320.
  SetWindowPos(parent_, nullptr, 0, 0, 420, 330, SWP_NOMOVE | SWP_NOZORDER);
  Make("Button", "&Default", BS_DEFPUSHBUTTON, 1, {10, 10, 100, 34});
  HWND pushed = Make("Button", "Pushed", BS_PUSHBUTTON, 2, {110, 10, 200, 34});
  // Holds the pushed look without a mouse press, so no capture is needed while the picture is
  // taken.
  SendMessageA(pushed, BM_SETSTATE, TRUE, 0);
  HWND off = Make("Button", "Disabled", BS_PUSHBUTTON, 3, {210, 10, 300, 34});
  EnableWindow(off, FALSE);
  // The frame spans (10, 44) to (200, 150), and the check boxes and radios that follow lie inside
  // it. It has to leave its inside alone for them to show.
  Make("Button", "Group", BS_GROUPBOX, 4, {10, 44, 200, 150});
  HWND c1 = Make("Button", "Checked", BS_AUTOCHECKBOX, 5, {20, 64, 190, 84});
  SendMessageA(c1, BM_SETCHECK, BST_CHECKED, 0);
  HWND c2 = Make("Button", "Mixed", BS_AUTO3STATE, 6, {20, 86, 190, 106});
  SendMessageA(c2, BM_SETCHECK, BST_INDETERMINATE, 0);
  HWND r1 = Make("Button", "Radio on", BS_AUTORADIOBUTTON | WS_GROUP, 7, {20, 108, 110, 128});
  SendMessageA(r1, BM_SETCHECK, BST_CHECKED, 0);
  Make("Button", "off", BS_AUTORADIOBUTTON, 8, {110, 108, 190, 128});
  Make("Static", "Left label", SS_LEFT, 9, {210, 50, 410, 66});
  Make("Static", "Centred", SS_CENTER, 10, {210, 70, 410, 86});
  Make("Static", "", SS_ETCHEDHORZ, 11, {210, 92, 410, 94});
  Make("Static", "C:\\some\\long\\path\\to\\a\\file.txt", SS_LEFT | SS_PATHELLIPSIS, 12, {210, 100, 330, 116});
  Make("Static", "", SS_GRAYFRAME, 13, {340, 100, 400, 140});
  HWND e1 = Make("Edit", "Selected 中文 text", ES_AUTOHSCROLL | WS_BORDER, 14, {10, 160, 200, 184});
  Make("Edit", "secret", ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER, 15, {210, 160, 410, 184});
  Make("Edit", "read-only", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, 16, {10, 190, 200, 214});
  HWND dis = Make("Edit", "disabled", ES_AUTOHSCROLL | WS_BORDER, 17, {210, 190, 410, 214});
  EnableWindow(dis, FALSE);
  Make("Edit", "A multi-line field wraps its words at the right edge.\r\nSecond paragraph.",
       ES_MULTILINE | WS_BORDER | WS_VSCROLL, 18, {10, 220, 410, 320});
  SetFocus(e1);
  // Selects the eight letters of "Selected". The focus is set first because an edit control
  // without ES_NOHIDESEL hides its selection when it is not focused.
  SendMessageA(e1, EM_SETSEL, 0, 8);
  // RDW_UPDATENOW paints the parent and its children before the call returns, so the picture does
  // not depend on pumping messages.
  RedrawWindow(parent_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/../../shots";
  // The result is not checked, because the call also fails when the directory already exists; the
  // write below shows whether it is usable.
  CreateDirectoryA(dir.c_str(), nullptr);
  EXPECT_TRUE(zwin::WriteWindowPng(parent_, (dir + "/btnedit.png").c_str()));
}

}  // namespace
}  // namespace btnedit

// The spin box (steps, range, decimals, the data exchange), the two-state
// button (its two pictures, on screen and printed) and the icon button
// (picture and caption together, checked, its hover picture under the
// pointer) on the headless display.
#include <gtest/gtest.h>

#include <utility>
#include <windows.h>

#include <commctrl.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "DialogDriver.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "ThreadLoopPump.h"
#include "VariantButton.h"
#include "ZephIconButton.h"
#include "ZephSelectDate.h"
#include "ZephSpinBox.h"
#include "ZephTwoStateBtn.h"
#include "zdisplay/HeadlessBackend.h"
#include "zwin/ControlLook.h"
#include "zwin/InputHooks.h"
#include "zwin/PaintHooks.h"

namespace {

// The parent carries a plain edit field, 1121, which the spin box tests take over by subclassing
// and the focus test uses as the holder of the focus. The other tests put their buttons elsewhere
// on the same parent.
class ZephControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 120, NULL, NULL));
    ASSERT_TRUE(::CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 80, 22, m_parent.m_hWnd,
                                  HMENU(1121), NULL, NULL));
  }
  // Controls declared in a test body are destroyed when that body ends, so they are gone before
  // the parent is.
  void TearDown() override { m_parent.DestroyWindow(); }
  CString Text(CWnd& w) {
    CString s;
    w.GetWindowText(s);
    return s;
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CWnd m_parent;
};

TEST_F(ZephControlsTest, TheSpinBoxStepsWithinItsRangeAndKeepsItsDecimals) {
  CZephSpinBox box;
  ASSERT_TRUE(box.SubclassDlgItem(1121, &m_parent));
  box.SetRange(180, 3);  // given either way round
  box.SetDecimals(0);
  box.EnforceRange(TRUE);
  box.SetPrecision(TRUE);
  // One below the maximum: the first key press reaches 180 and the second has nowhere to go.
  box.SetValue(179);
  EXPECT_STREQ(Text(box), "179");
  box.SendMessage(WM_KEYDOWN, VK_UP, 0);
  box.SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_STREQ(Text(box), "180") << "a step stops at the maximum";
  box.SetValue(2);
  EXPECT_STREQ(Text(box), "3") << "the range is enforced";
  // The arrows are a child window of the edit field itself, so their notifications arrive at the
  // box and not at the dialog.
  HWND arrows = ::GetWindow(box.m_hWnd, GW_CHILD);
  ASSERT_TRUE(arrows) << "the arrows are inside the field";
  // Built by hand in the form an up-down control sends it. A negative delta raises the value here,
  // so -1 takes the box from 3 to 4.
  NMUPDOWN nm{};
  nm.hdr = {arrows, UINT_PTR(::GetDlgCtrlID(arrows)), UINT(UDN_DELTAPOS)};
  nm.iDelta = -1;  // the upper arrow
  box.SendMessage(WM_NOTIFY, 1, LPARAM(&nm));
  EXPECT_STREQ(Text(box), "4");
  // A typed value out of range comes back when the field is left.
  box.SetWindowText("999");
  // Setting the text alone checks nothing. It is the loss of focus that reads 999 and brings it
  // down to the maximum.
  box.SendMessage(WM_KILLFOCUS, 0, 0);
  EXPECT_STREQ(Text(box), "180");
  // Decimals: steps of one unit of the last decimal, values rounded to them.
  box.SetDecimals(2);
  box.SetValue(3.456);
  EXPECT_STREQ(Text(box), "3.46");
  box.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_STREQ(Text(box), "3.45");
}

TEST_F(ZephControlsTest, TheDataExchangeShowsAndValidatesTheNumber) {
  CZephSpinBox box;
  ASSERT_TRUE(box.SubclassDlgItem(1121, &m_parent));
  int period = 30;
  // FALSE copies the number into the control. The exchange made with TRUE further down reads it
  // back and checks it against the range.
  CDataExchange load(&m_parent, FALSE);
  DDX_ZephSpinBox(&load, 1121, period, 3, 180, 0);
  EXPECT_STREQ(Text(box), "30");
  box.SetWindowText("45");
  CDataExchange save(&m_parent, TRUE);
  DDX_ZephSpinBox(&save, 1121, period, 3, 180, 0);
  EXPECT_EQ(period, 45);
  // Saving a text: whether the exchange failed and whether the range prompt showed.
  auto refused = [&](const char* text, int& value, int nMin, int nMax, int nDecimals) {
    box.SetWindowText(text);
    bool prompted = false;
    // The driver has to exist before the exchange, because the prompt is modal and the call would
    // not return until someone answers it.
    dlgtest::Driver d({[&](HWND h) {
      prompted = true;
      dlgtest::Ok(h);
    }});
    bool failed = false;
    // A failed exchange leaves by throwing a CUserException pointer. The catcher owns it and has
    // to release it with Delete.
    try {
      CDataExchange again(&m_parent, TRUE);
      DDX_ZephSpinBox(&again, 1121, value, nMin, nMax, nDecimals);
    } catch (CUserException* e) {
      failed = true;
      e->Delete();
    }
    return std::make_pair(failed, prompted);
  };
  // Out of range: the prompt, the exchange fails and the value stays.
  for (const char* bad : {"2", "181", "abc"}) {
    const auto [failed, prompted] = refused(bad, period, 3, 180, 0);
    EXPECT_TRUE(failed) << bad;
    EXPECT_TRUE(prompted) << bad;
    EXPECT_EQ(period, 45) << bad;
  }
  // With decimals the number is an integer scaled by them: 2 shows 0.02.
  int step = 2;
  CDataExchange load2(&m_parent, FALSE);
  // The limits are scaled like the value: 1 to 10 with two decimals allows 0.01 to 0.10. The text
  // 0.10 is therefore saved as 10, and 0.11 would be 11, just outside.
  DDX_ZephSpinBox(&load2, 1121, step, 1, 10, 2);
  EXPECT_STREQ(Text(box), "0.02");
  box.SetWindowText("0.10");
  CDataExchange save2(&m_parent, TRUE);
  DDX_ZephSpinBox(&save2, 1121, step, 1, 10, 2);
  EXPECT_EQ(step, 10) << "the upper end is inside";
  const auto [failed, prompted] = refused("0.11", step, 1, 10, 2);
  EXPECT_TRUE(failed && prompted);
  EXPECT_EQ(step, 10);
}

// The date picker's buttons speak the thread's region; OK gives the date shown.
TEST_F(ZephControlsTest, TheDatePickerButtonsSpeakTheRegion) {
  const LCID prc = MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);
  const struct {
    LCID locale;
    const char *ok, *cancel;
  } cases[] = {{1028, "確定", "取消"}, {prc, "\xC8\xB7\xB6\xA8", "\xC8\xA1\xCF\xFB"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    // The thread's locale is set before the dialog opens, so that its buttons are labelled for the
    // case at hand.
    ASSERT_TRUE(SetThreadLocale(c.locale));
    CTime t(2026, 1, 15, 0, 0, 0);
    // Installed before the modal call, which returns only once OK is pressed. The count of one
    // step run afterwards proves that the dialog really appeared and that the checks inside were
    // made.
    dlgtest::Driver d({[&](HWND h) {
      char text[32] = {};
      ::GetDlgItemTextA(h, IDOK, text, sizeof text);
      EXPECT_STREQ(text, c.ok);
      ::GetDlgItemTextA(h, IDCANCEL, text, sizeof text);
      EXPECT_STREQ(text, c.cancel);
      dlgtest::Ok(h);
    }});
    EXPECT_TRUE(zephSelectDate(&m_parent, t));
    EXPECT_EQ(d.Ran(), 1u);
    EXPECT_EQ(t.GetDay(), 15);
  }
  // Restores the default, so that the last case's locale does not carry over into tests that run
  // later on this thread.
  ASSERT_TRUE(SetThreadLocale(LOCALE_USER_DEFAULT));
}

// The close button draws its cross on the diagonals, nothing in its corners,
// grey while disabled; a click still reaches the parent.
TEST_F(ZephControlsTest, TheVariantButtonDrawsACross) {
  CVariantButton button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(200, 10, 214, 24), &m_parent, 743));
  // The expected colours are taken from the current look and not written as constants, so the test
  // holds for whatever scheme is in use.
  const zwin::LookColors look = zwin::CurrentLook();
  // Repaints before each reading, so a change such as disabling the button shows in the next pixel
  // asked for.
  auto at = [&](int x, int y) {
    button.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    CClientDC dc(&button);
    return dc.GetPixel(x, y);
  };
  // In the 14 x 14 button one diagonal has x equal to y and the other has x + y = 13. The five
  // points are the four ends, at 4 and 9, and one near the middle.
  for (const CPoint p : {CPoint(4, 4), CPoint(9, 4), CPoint(6, 6), CPoint(4, 9), CPoint(9, 9)})
    EXPECT_EQ(at(p.x, p.y), look.text) << p.x << "," << p.y;
  for (const CPoint p : {CPoint(0, 0), CPoint(13, 0), CPoint(6, 1), CPoint(1, 6), CPoint(13, 13)})
    EXPECT_EQ(at(p.x, p.y), look.face) << p.x << "," << p.y;
  button.EnableWindow(FALSE);
  EXPECT_EQ(at(4, 4), look.disabledText);
}

TEST_F(ZephControlsTest, TheTwoStateButtonShowsThePictureOfItsState) {
  CZephTwoStateBtn button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, CRect(120, 10, 144, 34), &m_parent, 25222));
  EXPECT_FALSE(button.SetBitmap(1, 16, 16)) << "no such bitmap";
  // The user pages' tab strip: a key (amber) first, then the applications (blue).
  ASSERT_TRUE(button.SetBitmap(96, 16, 16));
  // Repaints and counts the pixels of one hue over the whole 24 x 24 button. Amber needs high red
  // and low blue, the other test the reverse, so no pixel can count for both.
  auto count = [&](bool amber) {
    button.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    CClientDC dc(&button);
    int n = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        const COLORREF c = dc.GetPixel(x, y);
        n += amber ? (GetRValue(c) > 170 && GetBValue(c) < 60) : (GetBValue(c) > 150 && GetRValue(c) < 90);
      }
    return n;
  };
  EXPECT_GT(count(true), 5);
  // Exactly none: the pictures must replace each other, and a trace of the other one would mean
  // that it was drawn on top.
  EXPECT_EQ(count(false), 0);
  button.SetState(1);
  EXPECT_EQ(button.GetState(), 1);
  EXPECT_GT(count(false), 20);
  EXPECT_EQ(count(true), 0);
  // Printed into a DC at its place in the parent.
  CClientDC screen(&m_parent);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 300, 120));
  CBitmap* old = mem.SelectObject(&bmp);
  // A new bitmap has undefined contents. White also passes neither colour test, since its red is
  // as high as its blue, so what is counted below was drawn by Printing.
  mem.FillSolidRect(0, 0, 300, 120, RGB(255, 255, 255));
  button.Printing(&mem);
  int blue = 0;
  // The ranges are the button's rectangle in the parent, 120 to 144 across and 10 to 34 down. A
  // picture printed at the origin would be missed.
  for (int y = 10; y < 34; ++y)
    for (int x = 120; x < 144; ++x) {
      const COLORREF c = mem.GetPixel(x, y);
      blue += GetBValue(c) > 150 && GetRValue(c) < 90;
    }
  // A bitmap must not be deleted while it is selected in a DC, and bmp is destroyed before mem at
  // the end of the test.
  mem.SelectObject(old);
  EXPECT_GT(blue, 20);
}

TEST_F(ZephControlsTest, TheIconButtonShowsPictureAndCaptionAndItsCheckedState) {
  CZephIconButton button;
  ASSERT_TRUE(button.Create("Print", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 40, 110, 64), &m_parent, 1101));
  EXPECT_FALSE(button.SetBitmap(1, 16, 16, 0)) << "no such bitmap";
  EXPECT_FALSE(button.HasPicture());
  EXPECT_FALSE(button.SetIcon2(CSize(16, 16), NULL));
  // Image 1 of strip 1006: a red cross.
  ASSERT_TRUE(button.SetBitmap(1006, 16, 16, 1));
  EXPECT_EQ(button.GetPictureSize(), CSize(16, 16));
  // The button was created as BS_PUSHBUTTON. The type bits have to be masked out before comparing,
  // because button types are values and not single flags.
  EXPECT_EQ(::GetWindowLongA(button.m_hWnd, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << "the toolkit draws it now";
  struct Seen {
    int red = 0, ink = 0;
    COLORREF corner = 0;
  };
  // Works in two passes: the first counts the red pixels and finds the right edge of the picture,
  // the second counts dark pixels only beyond that edge. The caption thus cannot be confused with
  // dark parts of the picture.
  auto look = [&] {
    button.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    CClientDC dc(&button);
    Seen seen;
    seen.corner = dc.GetPixel(6, 3);
    int pictureRight = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 100; ++x) {
        const COLORREF c = dc.GetPixel(x, y);
        if (GetRValue(c) > 140 && GetGValue(c) < 40) {
          seen.red++;
          pictureRight = std::max(pictureRight, x);
        }
      }
    for (int y = 0; y < 24; ++y)
      for (int x = pictureRight + 1; x < 100; ++x) {
        const COLORREF c = dc.GetPixel(x, y);
        seen.ink += GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90;
      }
    return seen;
  };
  const Seen plain = look();
  EXPECT_GT(plain.red, 10) << "the picture";
  EXPECT_GT(plain.ink, 10) << "the caption beside it";
  button.SetChecked(TRUE);
  EXPECT_TRUE(button.GetChecked());
  const Seen checked = look();
  EXPECT_NE(checked.corner, plain.corner) << "a checked face is drawn pressed";
  EXPECT_GT(checked.red, 10);

  // An icon given: the button keeps its own copy.
  CBitmap strip;
  ASSERT_TRUE(strip.LoadBitmap(1006));
  // Adding the strip cuts it into pictures 16 wide, with the given grey made transparent. The icon
  // taken from the list is a separate object, so the list can go at once, but the icon has to be
  // destroyed by the test.
  HIMAGELIST list = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 0);
  ::ImageList_AddMasked(list, (HBITMAP)strip.GetSafeHandle(), RGB(192, 192, 192));
  HICON icon = ::ImageList_GetIcon(list, 0, ILD_NORMAL);
  ::ImageList_Destroy(list);
  CZephIconButton second;
  ASSERT_TRUE(second.Create("", WS_CHILD | WS_VISIBLE, CRect(120, 40, 144, 64), &m_parent, 1102));
  EXPECT_TRUE(second.SetIcon2(CSize(16, 16), icon));
  ::DestroyIcon(icon);
  EXPECT_TRUE(second.HasPicture());
  // Drawn after the icon was destroyed, so the picture has to come from the button's own copy.
  second.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(m_parent.m_hWnd, (shots + "/icon-buttons.png").c_str()));
}

// A 16 x 16 icon of one colour.
HICON SolidIcon(COLORREF color) {
  // The DC of the whole screen. The bitmap is made compatible with it and not with the memory DC,
  // which starts out monochrome and would lose the colour.
  CClientDC screen(nullptr);
  CDC mem;
  mem.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, 16, 16);
  CBitmap* pOld = mem.SelectObject(&bmp);
  mem.FillSolidRect(0, 0, 16, 16, color);
  // Taken out of the DC first, because the image list needs a bitmap that is not selected
  // anywhere.
  mem.SelectObject(pOld);
  HIMAGELIST list = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0);
  ::ImageList_AddMasked(list, (HBITMAP)bmp.GetSafeHandle(), RGB(192, 192, 192));
  HICON icon = ::ImageList_GetIcon(list, 0, ILD_NORMAL);
  ::ImageList_Destroy(list);
  // The caller owns the icon and has to call DestroyIcon on it.
  return icon;
}

TEST_F(ZephControlsTest, TheIconButtonShowsItsHoverPictureWhileThePointerIsOverItAndLeavesIt) {
  auto* backend = static_cast<zdisplay::HeadlessBackend*>(zdisplay::Current());
  ASSERT_NE(backend, nullptr);
  ASSERT_STREQ(backend->Name(), "headless");
  zwin::EnsureInputSink();
  zdisplay::NativeWindow native = 0;
  // Input is injected by the backend's own window number, so the parent's is looked up by
  // comparing handles. It stays 0 if none matches, which the check after the loop catches.
  for (zdisplay::NativeWindow n : backend->ZOrder()) {
    zdisplay::HeadlessBackend::WindowState st;
    if (backend->GetWindowState(n, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(m_parent.m_hWnd)) native = n;
  }
  ASSERT_NE(native, 0u);
  // Moves the pointer to a point of the parent's client area and lets the thread handle it. The
  // lambda returns nothing, as ASSERT_TRUE requires of the function it is used in.
  auto move = [&](int x, int y) {
    zdisplay::MouseEvent e;
    e.kind = zdisplay::MouseKind::Move;
    e.x = x;
    e.y = y;
    ASSERT_TRUE(backend->InjectMouse(native, e));
    zephtest::PumpThreadLoop();
    zephtest::PumpThreadLoop();  // the leave is posted while the move is handled
  };
  HICON red = SolidIcon(RGB(255, 0, 0)), blue = SolidIcon(RGB(0, 0, 255));
  ASSERT_TRUE(red && blue);
  CZephIconButton hover, plain;
  ASSERT_TRUE(hover.Create("", WS_CHILD | WS_VISIBLE, CRect(150, 40, 174, 64), &m_parent, 1103));
  ASSERT_TRUE(plain.Create("", WS_CHILD | WS_VISIBLE, CRect(200, 40, 224, 64), &m_parent, 1104));
  // A hover picture alone is refused, as there would be nothing to show while the pointer is
  // elsewhere.
  EXPECT_FALSE(hover.SetActiveIcon(CSize(16, 16), NULL, blue)) << "no normal picture";
  ASSERT_TRUE(hover.SetActiveIcon(CSize(16, 16), red, blue));
  ASSERT_TRUE(plain.SetActiveIcon(CSize(16, 16), red, NULL));
  ::DestroyIcon(red);
  ::DestroyIcon(blue);  // the buttons keep copies
  EXPECT_TRUE(hover.HasHoverPicture());
  EXPECT_FALSE(plain.HasHoverPicture());
  // UpdateWindow paints only what is already invalid. The button must therefore have asked for the
  // repaint itself when the pointer came or went, which a forced redraw would hide. The pixel is
  // the middle of the 24 x 24 button.
  auto centre = [](CZephIconButton& b) {
    b.UpdateWindow();
    CClientDC dc(&b);
    return dc.GetPixel(12, 12);
  };
  struct Step {
    CPoint at;  // in the parent
    COLORREF hoverFace, plainFace;
    const char* what;
  };
  // The order matters, since each step starts where the pointer was left. The third goes straight
  // from one button to the other: 212, 52 is the centre of the second, whose corner is at 200, 40.
  const Step steps[] = {
      {{20, 100}, RGB(255, 0, 0), RGB(255, 0, 0), "away from both: the normal pictures"},
      {{162, 52}, RGB(0, 0, 255), RGB(255, 0, 0), "over the first: its hover picture"},
      {{212, 52}, RGB(255, 0, 0), RGB(255, 0, 0), "over the second, which has none; the first left"},
      {{165, 45}, RGB(0, 0, 255), RGB(255, 0, 0), "back over the first"},
      {{20, 100}, RGB(255, 0, 0), RGB(255, 0, 0), "left again"},
  };
  for (const Step& s : steps) {
    move(s.at.x, s.at.y);
    EXPECT_EQ(centre(hover), s.hoverFace) << s.what;
    EXPECT_EQ(centre(plain), s.plainFace) << s.what;
  }
  // A picture set without a hover one drops the old hover picture.
  ASSERT_TRUE(hover.SetBitmap(1006, 16, 16, 1));
  EXPECT_FALSE(hover.HasHoverPicture());
}

TEST_F(ZephControlsTest, AnIconButtonThatTakesNoFocusStillClicksAndLeavesTheFocusWhereItWas) {
  CWnd* edit = m_parent.GetDlgItem(1121);
  ASSERT_NE(edit, nullptr);
  // Both settings run through the same clicks, so the focus moving with TRUE shows that its
  // staying put with FALSE comes from the setting.
  for (BOOL take : {TRUE, FALSE}) {
    CZephIconButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(150, 40, 174, 64), &m_parent, 1105));
    button.SetTakeFocus(take);
    // The focus goes back to the edit field on every turn, so both cases start alike and the
    // outcome depends only on the click.
    edit->SetFocus();
    ASSERT_EQ(::GetFocus(), edit->m_hWnd);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(::GetFocus(), take ? button.m_hWnd : edit->m_hWnd) << take;
    button.DestroyWindow();
  }
}

}  // namespace

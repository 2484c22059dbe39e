// The up/down colour dialog, run modally on the headless display: the
// choice it opens with, the colours of each choice as texts, own colours
// kept without a popup, and the colour texts read in either case.
#include <gtest/gtest.h>

#include <MyXTColorPopup.h>

#include <string>

#include "DialogDriver.h"
#include "RegionLibrary.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "UpDownColorDlg.h"

namespace {

using Dlg = CUpDownColorDlg;

// A text needs six leading hex digits, and what follows them is ignored: "123456789" gives
// RGB(0x12, 0x34, 0x56). Five digits, a letter past F or an empty text fail.
TEST(UpDownColorTexts, SixHexDigitsInEitherCase) {
  struct Case {
    const char* text;
    BOOL ok;
    COLORREF clr;
  } cases[] = {{"FF0000", TRUE, RGB(255, 0, 0)},  {"ff0000", TRUE, RGB(255, 0, 0)}, {"00fF80", TRUE, RGB(0, 255, 128)},
               {"123456789", TRUE, RGB(0x12, 0x34, 0x56)}, {"12345", FALSE, 0}, {"GG0000", FALSE, 0}, {"", FALSE, 0}};
  for (const Case& c : cases) {
    // RGB(1, 2, 3) matches no colour in the table, so a failed parse that still wrote its output
    // would show.
    COLORREF clr = RGB(1, 2, 3);
    EXPECT_EQ(Dlg::ParseColorText(c.text, clr), c.ok) << c.text;
    EXPECT_EQ(clr, c.ok ? c.clr : RGB(1, 2, 3)) << c.text << ": a text that is no colour leaves it";
  }
  // Formatting writes upper case with red first. A COLORREF keeps red in its lowest byte, so
  // printing the raw value as hex would give FF01AB instead.
  EXPECT_EQ(Dlg::FormatColorText(RGB(0xab, 0x01, 0xff)), "AB01FF");
}

class UpDownColorDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRes = AfxGetResourceHandle();
    // The AFX resource handle is shared module state, so the old one is kept and put back in
    // TearDown for the tests that follow.
    AfxSetResourceHandle(zephtest::RegionLibrary());
  }
  void TearDown() override { AfxSetResourceHandle(oldRes); }
  static bool Checked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }
  HINSTANCE oldRes = NULL;
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
};

TEST_F(UpDownColorDlgTest, EachChoiceGivesItsColoursAndOwnColoursKeepTheCombos) {
  struct Case {
    int open;
    UINT click;
    const char *up, *down;
  } cases[] = {{1, Dlg::kRedUp, "FF0000", "00FF00"}, {0, Dlg::kGreenUp, "00FF00", "FF0000"},
               {0, Dlg::kOwnColors, "123456", "ABCDEF"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    Dlg dlg;
    dlg.SetChoice(c.open);
    // Only the own-colours row gives these texts back, with "abcdef" turned to upper case. The two
    // fixed choices answer with their own pair whatever was set here.
    dlg.SetColorTexts("123456", "abcdef");
    bool opened[3] = {};
    // DoModal blocks until the dialog closes, so the steps must be handed over before it is
    // called. The first step reads the radios before its click changes them.
    dlgtest::Driver d({[&](HWND h) {
                         // The loop relies on the three radio ids being consecutive from kRedUp,
                         // in the order of the choice numbers.
                         for (int i = 0; i < 3; i++) opened[i] = Checked(h, static_cast<int>(Dlg::kRedUp) + i);
                         dlgtest::Click(h, static_cast<int>(c.click));
                       },
                       [&](HWND h) {
                         EXPECT_TRUE(Checked(h, static_cast<int>(c.click)));
                         dlgtest::Ok(h);
                       }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    for (int i = 0; i < 3; i++) EXPECT_EQ(opened[i], i == c.open) << "radio " << i;
    CString up, down;
    dlg.GetColorTexts(up, down);
    EXPECT_EQ(up, c.up);
    EXPECT_EQ(down, c.down);
  }
}

TEST_F(UpDownColorDlgTest, CancelKeepsTheResultAndPalettesNeedColours) {
  Dlg dlg;
  const COLORREF colors[] = {RGB(1, 1, 1), RGB(2, 2, 2)};
  EXPECT_FALSE(dlg.SetPalette(3, 2, colors, 0));
  // A palette of no colours is refused, so slot 0 stays unset and GetPalette(0) fails below.
  EXPECT_FALSE(dlg.SetPalette(0, 0, colors, 0));
  ASSERT_TRUE(dlg.SetPalette(1, 2, colors, 7));
  std::vector<COLORREF> got;
  int value = 0;
  EXPECT_FALSE(dlg.GetPalette(0, got, value));
  ASSERT_TRUE(dlg.GetPalette(1, got, value));
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(value, 7);
  dlgtest::Driver d({[](HWND h) {
                       // With OK this click would give 00FF00 and FF0000. After Cancel the texts
                       // are still the pair an untouched dialog starts with.
                       dlgtest::Click(h, static_cast<int>(Dlg::kGreenUp));
                       dlgtest::Cancel(h);
                     }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  CString up, down;
  dlg.GetColorTexts(up, down);
  EXPECT_EQ(up, "FF0000");
  EXPECT_EQ(down, "00FF00");
}

// A combo's popup reports a colour: that combo takes it (the other keeps its own).
TEST_F(UpDownColorDlgTest, TheOpenedCombosPopupGivesItsColour) {
  Dlg dlg;
  const COLORREF colors[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
  ASSERT_TRUE(dlg.SetPalette(0, 2, colors, 0));
  dlgtest::Driver d({[](HWND h) {
                       dlgtest::Click(h, static_cast<int>(Dlg::kOwnColors));
                       // The colour message carries a colour but no combo id, so the drop-down
                       // notice has to come first to tell the dialog which combo the colour is
                       // for.
                       SendMessageA(h, WM_COMMAND, MAKEWPARAM(Dlg::kDownCombo, CBN_DROPDOWN),
                                    reinterpret_cast<LPARAM>(GetDlgItem(h, static_cast<int>(Dlg::kDownCombo))));
                       SendMessageA(h, WM_ZEPH_COLOR_SELENDOK, RGB(4, 5, 6), 0);
                       dlgtest::Ok(h);
                     }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  CString up, down;
  dlg.GetColorTexts(up, down);
  EXPECT_EQ(up, "FF0000");
  EXPECT_EQ(down, "040506");
}

}  // namespace

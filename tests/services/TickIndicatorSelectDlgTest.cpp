// The tick indicator chooser: its table of valid indicators per symbol type
// and sub-type, the default, and the dialog run on the headless display (no
// pane builds it yet): what it lists and selects, the check box, and what OK
// hands back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <TickIndicatorSelectDlg.h>
#include <zwin/PaintHooks.h>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "RegionResources.h"

namespace {

using Dlg = CTickIndicatorSelectDlg;

// Checks which tick indicators each symbol type offers, then runs the chooser dialog and reads
// back what it lists, selects and returns. Span and Join write the expected lists compactly: Span
// counts from a to b with both ends included, and Join strings the parts together in order, which
// matters because the first entry is the default. The dialog tests hand steps to a driver that
// acts on the window while DoModal runs; the choice is read from the dialog object after it
// returns.
std::vector<int> Span(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; i++) v.push_back(i);
  return v;
}
// A braced part such as {78} is a list holding the value 78, not 78 zeros, so Join({Span(1, 8),
// {78}}) gives nine values: 1 to 8, then 78.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

TEST(TickIndicatorTableTest, EachSymbolTypeOffersItsIndicatorsInTableOrder) {
  const Dlg dlg(1, 0, 0, 0);
  const struct {
    int type, sub;
    std::vector<int> valid;
  } cases[] = {
      {1, 603, Join({Span(1, 8), {78}})},
      {2, 603, Join({Span(9, 15), {45}, Span(17, 18), {5, 6, 19, 20}, Span(23, 35), {7, 8}})},
      {3, 603, Join({Span(9, 12), Span(5, 6), {19, 20}, Span(23, 36), {7, 8}})},
      {4, 603, {9, 10, 11, 12, 31, 32, 33, 34, 35, 7, 8}},
      {5, 603, {}},
      {6, 603, Join({{1, 2}, Span(47, 50), {7, 8, 37, 63}, Span(38, 43)})},
      {6, 302, {1, 2, 47, 48, 7, 8, 37, 63}},
      {6, 304, {1, 2, 47, 48, 7, 8, 37, 63}},
      {6, 999, Join({{1, 2}, Span(47, 50), {7, 8, 37, 63}, Span(38, 43)})},  // the type's first entry
      {8, 1, Join({Span(1, 8), {37, 63}, Span(38, 43)})},
      {9, 603, Join({{1, 2}, Span(47, 50), {7, 8}, Span(38, 43), {44, 62, 55, 60, 57, 51, 52, 53, 54, 58, 56, 61, 59}})},
      {11, 603, Join({Span(13, 15), {45, 17, 18, 31, 32, 34, 35, 7, 8}})},
      {12, 603, {7, 8, 78}},
      {13, 603, {37, 63, 7, 8}},
      {15, 603, {9, 10, 11, 12, 31, 32, 33, 34, 35, 7, 8}},
      {27, 603, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dlg.GetValidIndicators(c.type, c.sub), c.valid) << c.type << "/" << c.sub;
    // An empty list gives 0 as the default, otherwise the first entry counts; type 13 lists 37,
    // 63, 7, 8 and so defaults to 37.
    EXPECT_EQ(dlg.GetDefaultIndicator(c.type, c.sub), c.valid.empty() ? 0 : c.valid.front()) << c.type;
    // Runs past the listed values at both ends, so a wrongly accepted indicator is caught as well
    // as a missing one.
    for (int v = -1; v <= 90; v++) {
      const bool listed = std::find(c.valid.begin(), c.valid.end(), v) != c.valid.end();
      ASSERT_EQ(dlg.IsIndicatorValid(c.type, c.sub, v), listed ? 1 : 0) << c.type << "/" << c.sub << " " << v;
    }
    EXPECT_EQ(dlg.IsIndicatorValid(c.type, c.sub, Dlg::kRange), 0) << "the range mark is never an indicator";
  }
  // Types without entries.
  for (int type : {0, 10, 28, -1}) {
    // A type without entries is told apart from one whose list is empty: type 10 gives kNoEntries,
    // type 5 gives 0.
    EXPECT_EQ(dlg.GetDefaultIndicator(type, 603), Dlg::kNoEntries) << type;
    EXPECT_EQ(dlg.IsIndicatorValid(type, 603, 1), 0) << type;
  }
  // The texts' string ids.
  EXPECT_EQ(Dlg::GetIndicatorTextId(0), 43300u);
  // The ids for 0 and 68 are 43300 plus the indicator. 69 breaks the pattern: 43369 belongs to 72,
  // and 69 gets 43399; 74 and 78 lie in a separate run, at 43730 and 43734.
  EXPECT_EQ(Dlg::GetIndicatorTextId(68), 43368u);
  EXPECT_EQ(Dlg::GetIndicatorTextId(69), 43399u);
  EXPECT_EQ(Dlg::GetIndicatorTextId(72), 43369u);
  EXPECT_EQ(Dlg::GetIndicatorTextId(74), 43730u);
  EXPECT_EQ(Dlg::GetIndicatorTextId(78), 43734u);
}

class TickIndicatorDlgTest : public ::testing::Test {
 protected:
  // A member, so the scope is open before a test builds its dialog and closes after the test body
  // ends.
  zephtest::RegionResourceScope res;
  // The lines' item data in list order, and the selected line.
  static std::vector<int> Lines(HWND h) {
    std::vector<int> v;
    const int n = int(SendDlgItemMessageA(h, Dlg::kIdList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; i++) v.push_back(int(SendDlgItemMessageA(h, Dlg::kIdList, LB_GETITEMDATA, i, 0)));
    return v;
  }
  static int Sel(HWND h) { return int(SendDlgItemMessageA(h, Dlg::kIdList, LB_GETCURSEL, 0, 0)); }
  static std::string Text(HWND h, int line) {
    char buf[64] = {0};
    SendDlgItemMessageA(h, Dlg::kIdList, LB_GETTEXT, line, reinterpret_cast<LPARAM>(buf));
    return buf;
  }
};

TEST_F(TickIndicatorDlgTest, TheListShowsTheValidIndicatorsAndOkHandsBackTheChoice) {
  Dlg dlg(1, 6, 302, 37);
  std::vector<int> lines;
  int sel = -2;
  bool listEnabled = false;
  std::string firstText;
  dlgtest::Driver d({[&](HWND h) {
                       lines = Lines(h);
                       sel = Sel(h);
                       listEnabled = IsWindowEnabled(GetDlgItem(h, Dlg::kIdList));
                       firstText = Text(h, 0);
                       const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
                       mkdir(shots.c_str(), 0755);
                       EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/tick-indicator.png").c_str()));
                     },
                     [&](HWND h) { dlgtest::SelectRow(h, Dlg::kIdList, 3); },
                     [&](HWND h) {
                       // A double-click on a line is OK.
                       SendMessageA(h, WM_COMMAND, MAKEWPARAM(Dlg::kIdList, LBN_DBLCLK),
                                    reinterpret_cast<LPARAM>(GetDlgItem(h, Dlg::kIdList)));
                     }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 47, 48, 7, 8, 37, 63}));
  EXPECT_EQ(sel, 6) << "the current indicator's line";
  EXPECT_TRUE(listEnabled);
  EXPECT_EQ(CString(firstText.c_str()), zephtest::LoadText(43301));
  EXPECT_EQ(dlg.m_nIndicator, 48);
  EXPECT_EQ(dlg.m_bIndicatorOn, 1);
}

TEST_F(TickIndicatorDlgTest, TheCheckBoxEnablesTheListAndOkWithoutASelectionKeepsOrTakesTheFirst) {
  const struct {
    int on, type, indicator;
    bool uncheck;     // the user clears the box (the selection goes with it)
    bool listEnabled;
    int sel;          // the line selected at the start
    int endOn, endIndicator;
  } cases[] = {
      {0, 1, 0, false, false, 0, 0, 1},   // indicator 0: the first line is selected even with the box clear
      {0, 1, 5, false, false, -1, 0, 5},  // box clear: the current one is not selected, and kept
      {1, 1, 5, true, true, 4, 0, 5},     // cleared by the user: nothing selected, the indicator stays
      {1, 5, 9, false, true, -1, 1, 0},   // an empty list: 0
      {1, 10, 9, false, true, -1, 1, 0},  // a type without entries: nothing listed, 0
  };
  for (const auto& c : cases) {
    Dlg dlg(c.on, c.type, 603, c.indicator);
    // The start values differ from what is expected, so a step that did not run fails the case.
    bool enabled = !c.listEnabled;
    int sel = -2;
    bool afterUncheck = true;
    dlgtest::Driver d({[&](HWND h) {
                         enabled = IsWindowEnabled(GetDlgItem(h, Dlg::kIdList));
                         sel = Sel(h);
                         if (c.uncheck) {
                           // Setting the check mark sends the dialog no notice; the click after it
                           // does, and the dialog then disables the list and drops the selection.
                           CheckDlgButton(h, Dlg::kIdOn, BST_UNCHECKED);
                           dlgtest::Click(h, Dlg::kIdOn);
                           afterUncheck = IsWindowEnabled(GetDlgItem(h, Dlg::kIdList));
                           EXPECT_EQ(Sel(h), -1);
                         }
                       },
                       [&](HWND h) { dlgtest::Ok(h); }});
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.type << "/" << c.indicator;
    EXPECT_EQ(enabled, c.listEnabled) << c.type << "/" << c.indicator;
    EXPECT_EQ(sel, c.sel) << c.type << "/" << c.indicator;
    if (c.uncheck) {
      EXPECT_FALSE(afterUncheck);
    }
    EXPECT_EQ(dlg.m_bIndicatorOn, c.endOn) << c.type << "/" << c.indicator;
    EXPECT_EQ(dlg.m_nIndicator, c.endIndicator) << c.type << "/" << c.indicator;
  }
}

}  // namespace

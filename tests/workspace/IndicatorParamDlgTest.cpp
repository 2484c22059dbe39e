// The indicator parameter dialog: the rows of the indicator's form, its own
// values in them, and what OK writes back into the sub-chart record.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zwin/InputHooks.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "DrawHelperHooks.h"
#include "StrUtil.h"
#include "IndicatorParamDlg.h"
#include "KChartModeData.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

// Runs the indicator dialogs modally on the headless desktop and checks both directions: from the
// sub-chart record into the controls, and from the controls back into the record. A test prepares
// sub chart 1 of the current frequency, passes steps that act on the open dialog, and reads the
// record once DoModal has returned. The fixture copies the dialog's values into the record only
// after IDOK, so a cancelled run must leave it as prepared. A second fixture reuses the same data
// and helpers for the dialog that adds an indicator list.
bool Shown(HWND dlg, int id) { return ::IsWindowVisible(::GetDlgItem(dlg, id)) != FALSE; }
bool Checked(HWND dlg, int id) { return ::SendDlgItemMessageA(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A visible top-level dialog other than `except` (a message box over it).
HWND OtherDialog(HWND except) {
  // Passing the last handle back resumes the search behind it, so the loop walks all top-level
  // windows of the dialog class. Message boxes have that class too, which is how they are found
  // here.
  for (HWND h = FindWindowExA(nullptr, nullptr, "#32770", nullptr); h; h = FindWindowExA(nullptr, h, "#32770", nullptr))
    if (h != except && IsWindowVisible(h) && !(GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) return h;
  return NULL;
}

class IndicatorParamDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    // A headless backend that is already current is kept; Select runs only when there is none or a
    // different one.
    if (!be || std::string(be->Name()) != "headless") zdisplay::Select("headless");
    zwin::EnsureInputSink();
  }
  // Sub chart 1 of the day chart showing the indicator with the parameters.
  void Prepare(int nGroup, int nID, std::vector<int> params, const char* text = "") {
    CSubChartSetting* s = data.GetSubChartSetting(data.GetFreq(), 1);
    // A fatal assertion in a helper leaves only the helper: the calling test would go on with an
    // unprepared record.
    ASSERT_NE(s, nullptr);
    s->SetShown(TRUE);
    s->SetID(0, nGroup);
    s->SetID(1, nID);
    // params is indexed without a check, so a caller must pass at least three values.
    for (int j = 0; j < 3; j++) s->SetParam(j, params[j]);
    s->SetParamText(text);
  }
  INT_PTR Run(std::vector<dlgtest::Step> steps) {
    CIndicatorParamDlg dlg;
    dlg.SetSubChart(data, 1);
    // The driver has to exist before DoModal, which blocks until one of the steps closes the
    // dialog.
    dlgtest::Driver d(std::move(steps));
    const INT_PTR r = dlg.DoModal();
    if (r == IDOK) dlg.GetSubChart(data);
    return r;
  }
  // Looked up on every call, so it still finds the right record after a test has assigned a fresh
  // CKChartModeData to data.
  CSubChartSetting& Sub() { return *data.GetSubChartSetting(data.GetFreq(), 1); }
  std::vector<int> Params() { return {Sub().GetParam(0), Sub().GetParam(1), Sub().GetParam(2)}; }

  // Members are built in this order and destroyed in reverse, so the display setting and the
  // resources are in place for the whole life of data.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  CKChartModeData data;
};

TEST_F(IndicatorParamDlgTest, RowsFollowTheFormAndOkWritesTheShownValues) {
  struct Case {
    const char* name;
    int group, id;
    std::vector<int> stored;
    std::vector<bool> rows;              // rows 0..2 shown
    std::vector<std::string> shown;      // the values the rows show
    std::function<void(HWND)> edit;
    // The three parameters expected after OK. In the first case 7, 15, 99 are stored and 8 is
    // typed into the first row; the hidden third row holds 2, so 8, 15, 2 are written.
    std::vector<int> written;
  } cases[] = {
      {"two periods, the third cleared", 1000, 1001, {7, 15, 99}, {true, true, false}, {"7", "15", "2"},
       [](HWND dlg) { dlgtest::Type(dlg, 1121, "8"); }, {8, 15, 2}},
      {"one period: the others become 2", 1000, 1002, {200, 40, 40}, {true, false, false}, {"200", "2", "2"},
       nullptr, {200, 2, 2}},
      {"no parameters", 1000, 1017, {5, 5, 5}, {false, false, false}, {"2", "2", "2"}, nullptr, {2, 2, 2}},
      // Not in its group: the group's first indicator's rows and defaults.
      {"an indicator outside its group", 1000, 2005, {30, 30, 30}, {true, true, false}, {"6", "12", "2"},
       nullptr, {6, 12, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data = CKChartModeData();
    Prepare(c.group, c.id, c.stored);
    std::vector<bool> rows;
    std::vector<std::string> shown;
    bool noParamText = false;
    const INT_PTR r = Run({[&](HWND dlg) {
      for (int j = 0; j < 3; j++) {
        rows.push_back(Shown(dlg, 1121 + j));
        // The text is read from hidden rows as well, because OK writes their values too: a hidden
        // row must already hold 2 here.
        shown.push_back(dlgtest::Text(dlg, 1121 + j));
      }
      // The first label is visible while its edit is not only when the label carries the
      // no-parameter text.
      noParamText = Shown(dlg, 1141) && !rows[0];
      EXPECT_FALSE(Shown(dlg, 1124)) << "no symbol row";
      EXPECT_FALSE(Shown(dlg, 1161));
      EXPECT_FALSE(Shown(dlg, 1181));
      if (c.edit) c.edit(dlg);
      dlgtest::Ok(dlg);
    }});
    ASSERT_EQ(r, IDOK);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(noParamText, c.id == 1017) << "the no-parameter text in the first label";
    EXPECT_EQ(Params(), c.written);
    // This matters most for 2005 in group 1000: the rows come from the group's first indicator,
    // but the record must still name 2005.
    EXPECT_EQ(Sub().GetID(1), c.id) << "the indicator is not changed here";
  }
}

TEST_F(IndicatorParamDlgTest, TheChoicePairAndTheSwitchWriteTheSecondParameter) {
  struct Case {
    int id, stored2;
    int click;  // 0: none
    // Expected states of 1161, 1162 and 1181 after the click. With click 0 they are not compared.
    bool first, second, check;
    int written2;
  } cases[] = {
      {1030, 2, 0, false, true, false, 2},   {1030, 2, 1161, true, false, false, 1},
      {1030, 7, 0, false, false, false, 2},  // neither selected: the cleared row's 2
      {47, 1, 1181, false, false, false, 0}, {47, 0, 1181, false, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.stored2 << " " << c.click);
    data = CKChartModeData();
    // 47 is looked up in group 0 and 1030 in group 1000. The 9 and the 5 around the second
    // parameter are filler that no expectation reads.
    Prepare(c.id == 47 ? 0 : 1000, c.id, {9, c.stored2, 5});
    const INT_PTR r = Run({[&](HWND dlg) {
      EXPECT_EQ(Shown(dlg, 1161), c.id == 1030);
      EXPECT_EQ(Shown(dlg, 1181), c.id == 47);
      if (c.id == 1030) {
        // A stored 7 matches neither radio, so both must be unchecked.
        EXPECT_EQ(Checked(dlg, 1161), c.stored2 == 1);
        EXPECT_EQ(Checked(dlg, 1162), c.stored2 == 2);
      } else {
        // Any value other than 0 checks the switch, and a click turns it over: a stored 1 is
        // written back as 0, a stored 0 as 1.
        EXPECT_EQ(Checked(dlg, 1181), c.stored2 != 0);
      }
      if (c.click) {
        ::SendDlgItemMessageA(dlg, c.click, BM_CLICK, 0, 0);
        EXPECT_EQ(Checked(dlg, 1161), c.first);
        EXPECT_EQ(Checked(dlg, 1162), c.second);
        EXPECT_EQ(Checked(dlg, 1181), c.check);
      }
      dlgtest::Ok(dlg);
    }});
    ASSERT_EQ(r, IDOK);
    EXPECT_EQ(Sub().GetParam(1), c.written2);
  }
}

TEST_F(IndicatorParamDlgTest, ASecondPeriodBelowTheFirstKeepsTheDialogOpenAndCancelKeepsTheRecord) {
  Prepare(1000, 1004, {12, 26, 9});
  bool prompted = false, stayed = false;
  // Kept from the first step because the later ones must tell the parameter dialog from the
  // message box above it.
  HWND self = NULL;
  const INT_PTR r = Run({
      [&](HWND dlg) {
        self = dlg;
        dlgtest::Type(dlg, 1121, "30");
        // 30 and 20 put the second period below the first. IDOK is then posted, not sent: a sent
        // message would not return until the message box closed, and the step that closes the box
        // could never run.
        dlgtest::Type(dlg, 1122, "20");
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
      },
      [&](HWND) {
        HWND box = OtherDialog(self);
        if (dlgtest::Driver::Waiting(box != NULL)) return;
        // Once Waiting returns false the box may still be missing, so the outcome is recorded for
        // the expectation below and the click is guarded.
        prompted = box != NULL;
        if (box) ::SendMessageA(box, WM_COMMAND, IDOK, 0);
      },
      [&](HWND) {
        if (dlgtest::Driver::Waiting(OtherDialog(self) == NULL)) return;
        // Looked at only after the wait for the box to go, so that it tells whether the dialog
        // outlived the refused OK.
        stayed = ::IsWindowVisible(self) != FALSE;
        dlgtest::Cancel(self);
      },
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_TRUE(prompted);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(Params(), (std::vector<int>{12, 26, 9}));
}

TEST_F(IndicatorParamDlgTest, SymbolRowsShowTheStoredOrTheListsFirstEntry) {
  // A copy of the whole hook table. The table is reached by reference and shared beyond this test,
  // so the replaced function has to be put back.
  const DrawHelperHooks saved = GetDrawHelperHooks();
  GetDrawHelperHooks().fnInfoArray = [](int nKind, std::vector<CInfoListItem>& items) {
    // Only list 8 is answered, so a request for another kind gets FALSE and no entries.
    if (nKind != 8) return FALSE;
    items = {{"IDX", "I001", "ONE", 4}, {"IDX", "I002", "TWO", 4}};
    return TRUE;
  };
  // 38 with no stored text: the first entry of information list 8.
  Prepare(0, 38, {2, 2, 2});
  std::string shown;
  bool readOnly = false;
  INT_PTR r = Run({[&](HWND dlg) {
    EXPECT_TRUE(Shown(dlg, 1124));
    EXPECT_FALSE(Shown(dlg, 1121));
    shown = dlgtest::Text(dlg, 1124);
    readOnly = (::GetWindowLongA(::GetDlgItem(dlg, 1124), GWL_STYLE) & ES_READONLY) != 0;
    dlgtest::Ok(dlg);
  }});
  ASSERT_EQ(r, IDOK);
  EXPECT_TRUE(readOnly);
  // The row shows the first and third fields joined, IDX and ONE, while the record stores the
  // second field, I001.
  EXPECT_EQ(shown, "IDXONE");
  EXPECT_EQ(std::string(Sub().GetParamText()), "I001") << "OK stores the entry shown";
  // A stored entry the list no longer holds shows empty and stays the sub chart's.
  data = CKChartModeData();
  Prepare(0, 38, {2, 2, 2}, "I999");
  r = Run({[&](HWND dlg) {
    shown = dlgtest::Text(dlg, 1124);
    dlgtest::Ok(dlg);
  }});
  ASSERT_EQ(r, IDOK);
  EXPECT_EQ(shown, "");
  EXPECT_EQ(std::string(Sub().GetParamText()), "I999");
  GetDrawHelperHooks() = saved;
  // 37: an emptied edit left keeps the stored symbol.
  data = CKChartModeData();
  Prepare(0, 37, {2, 2, 2}, "2330.TW");
  r = Run({[&](HWND dlg) {
    EXPECT_EQ((::GetWindowLongA(::GetDlgItem(dlg, 1124), GWL_STYLE) & ES_READONLY), 0);
    // The notice sent next plays the user leaving the emptied field. The record must still hold
    // 2330.TW after OK, not an empty text.
    dlgtest::Type(dlg, 1124, "");
    ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(1124, EN_KILLFOCUS), LPARAM(::GetDlgItem(dlg, 1124)));
    dlgtest::Ok(dlg);
  }});
  ASSERT_EQ(r, IDOK);
  EXPECT_EQ(std::string(Sub().GetParamText()), "2330.TW");
}

}  // namespace

namespace {

// Adds a runner for the selection dialog. Its tests follow values across changes of the selected
// indicator, which the parameter dialog does not offer.
class IndicatorSelectDlgTest : public IndicatorParamDlgTest {
 protected:
  INT_PTR RunSelect(std::vector<dlgtest::Step> steps, time_t* pClock = nullptr) {
    CIndicatorSelectDlg dlg;
    dlg.SetSubChart(data, 1);
    // The lambda holds the pointer, not the time, so a step can move the clock while the dialog is
    // open. The variable must outlive the run.
    if (pClock) dlg.GetList().SetClock([pClock] { return *pClock; });
    dlgtest::Driver d(std::move(steps));
    const INT_PTR r = dlg.DoModal();
    if (r == IDOK) dlg.GetSubChart(data);
    return r;
  }
};

int Sel(HWND dlg) { return int(::SendDlgItemMessageA(dlg, 1202, LB_GETCURSEL, 0, 0)); }
// A hidden row is given as "-", which keeps it apart from a visible row with an empty text.
std::vector<std::string> Rows(HWND dlg) {
  std::vector<std::string> out;
  for (int j = 0; j < 3; j++) out.push_back(Shown(dlg, 1121 + j) ? dlgtest::Text(dlg, 1121 + j) : "-");
  return out;
}

TEST_F(IndicatorSelectDlgTest, TheListHoldsTheCatalogueAndTypedValuesComeBack) {
  Prepare(1000, 1001, {7, 15, 2});
  int count = 0;
  std::string first, title;
  std::vector<std::vector<std::string>> seen;
  const INT_PTR r = RunSelect({[&](HWND dlg) {
    count = dlgtest::Rows(dlg, 1202);
    first = dlgtest::Text(dlg, 1202).empty() ? "" : "x";
    char buf[64] = {};
    ::GetWindowTextA(dlg, buf, sizeof buf);
    title = buf;
    EXPECT_EQ(Sel(dlg), 0);
    seen.push_back(Rows(dlg));               // the record's own values
    dlgtest::Type(dlg, 1121, "8");
    // List rows count from 0 and the ids from 1001, so row 3 is 1004 and row 29 is 1030.
    dlgtest::SelectRow(dlg, 1202, 3);        // 1004: the day's values
    seen.push_back(Rows(dlg));
    dlgtest::SelectRow(dlg, 1202, 29);       // 1030: the pair, row 1 cleared
    EXPECT_TRUE(Shown(dlg, 1161));
    dlgtest::SelectRow(dlg, 1202, 0);        // back: what was typed
    seen.push_back(Rows(dlg));
    EXPECT_FALSE(Shown(dlg, 1161));
    dlgtest::SelectRow(dlg, 1202, 29);
    EXPECT_TRUE(Checked(dlg, 1162)) << "row 1's cleared 2 came back as the second choice";
    dlgtest::SelectRow(dlg, 1202, 0);
    dlgtest::Ok(dlg);
  }});
  ASSERT_EQ(r, IDOK);
  EXPECT_EQ(count, 115);
  EXPECT_EQ(title, std::string(CStrUtil::LoadResourceString(47436))) << "an existing sub chart";
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], (std::vector<std::string>{"7", "15", "-"}));
  EXPECT_EQ(seen[1], (std::vector<std::string>{"12", "26", "9"}));
  // The typed 8 is still there after a visit to two other indicators, so the values are kept per
  // indicator while the dialog is open.
  EXPECT_EQ(seen[2], (std::vector<std::string>{"8", "15", "-"}));
  EXPECT_EQ(Sub().GetID(1), 1001);
  EXPECT_EQ(Params(), (std::vector<int>{8, 15, 2}));
}

TEST_F(IndicatorSelectDlgTest, ANewSubChartStartsAtTheFirstIndicatorAndTypedNumbersPick) {
  // A sub chart that is not shown counts as a new one. Its stored id 9999 must be ignored in
  // favour of the first indicator.
  data.GetSubChartSetting(data.GetFreq(), 1)->SetShown(FALSE);
  data.GetSubChartSetting(data.GetFreq(), 1)->SetID(1, 9999);
  time_t now = 0;
  std::string title;
  std::vector<std::string> rows;
  int picked = -1;
  const INT_PTR r = RunSelect(
      {[&](HWND dlg) {
         char buf[64] = {};
         ::GetWindowTextA(dlg, buf, sizeof buf);
         title = buf;
         EXPECT_EQ(Sel(dlg), 0);
         EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"6", "12", "-"})) << "1001's defaults";
         // Set ahead of the real time and then left alone, so both digits arrive at the same
         // instant and read as one number: 3 and 1 make 31, which picks row 30, id 1031.
         now = std::time(nullptr) + 10;
         HWND list = ::GetDlgItem(dlg, 1202);
         ::SendMessageA(list, WM_CHAR, '3', 0);
         ::SendMessageA(list, WM_CHAR, '1', 0);
       },
       [&](HWND dlg) {
         // The list's notice is posted: the rows follow once it arrives.
         if (dlgtest::Driver::Waiting(Rows(dlg)[1] == "-" && Shown(dlg, 1121))) return;
         // The wait is for the second row to hide, which sets 1031's form apart from 1001's two
         // periods. The selection alone proves too little, as it can change before the rows do.
         picked = Sel(dlg);
         rows = Rows(dlg);
         dlgtest::Type(dlg, 1121, "5");
         dlgtest::Ok(dlg);
       }},
      &now);
  ASSERT_EQ(r, IDOK);
  EXPECT_EQ(title, std::string(CStrUtil::LoadResourceString(47435)));
  EXPECT_EQ(picked, 30);
  EXPECT_EQ(rows, (std::vector<std::string>{"3", "-", "-"})) << "1031's one row";
  EXPECT_EQ(Sub().GetID(0), 1000);
  EXPECT_EQ(Sub().GetID(1), 1031);
  // 5 was typed into the one visible row; the two hidden rows each write 2.
  EXPECT_EQ(Params(), (std::vector<int>{5, 2, 2}));
}

}  // namespace

// The tree, list, date and calendar wrappers and the file dialog wrapper: the
// message packing, the text buffers and the multi-select parsing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../support/TempDir.h"
#include "afxcmn.h"
#include "afxdlgs.h"
#include "zdisplay/HeadlessDesktop.h"
#include "zwin/Path.h"

namespace {

// Gives each test a fresh parent window on the headless display, since the controls are child
// windows and need one.
class ViewControlsTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  void SetUp() override {
    InitCommonControls();
    ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 400, 300, NULL, NULL));
  }
  void TearDown() override {
    if (parent.m_hWnd) parent.DestroyWindow();
  }
  CWnd parent;
};

TEST_F(ViewControlsTest, TreeBuildsWalksEditsAndSorts) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &parent, 10));
  // Text outside ASCII shows that the item text comes back byte for byte.
  HTREEITEM hRoot = tree.InsertItem("報價");
  // Inserted as b, then a, so that insertion order and sorted order differ and the sort below has
  // a visible effect.
  HTREEITEM hB = tree.InsertItem("b", hRoot);
  HTREEITEM hA = tree.InsertItem("a", hRoot);
  ASSERT_TRUE(hRoot && hA && hB);
  EXPECT_EQ(tree.GetCount(), 3u);
  EXPECT_EQ(tree.GetRootItem(), hRoot);
  EXPECT_EQ(tree.GetChildItem(hRoot), hB);
  EXPECT_EQ(tree.GetNextSiblingItem(hB), hA);
  EXPECT_EQ(tree.GetParentItem(hA), hRoot);
  EXPECT_TRUE(tree.ItemHasChildren(hRoot));

  EXPECT_TRUE(tree.SetItemData(hA, 0x1234));
  EXPECT_EQ(tree.GetItemData(hA), DWORD_PTR(0x1234));
  EXPECT_EQ(std::string(tree.GetItemText(hRoot)), "報價");
  // Longer than the first buffer the wrapper tries.
  std::string longText(700, 'x');
  // The wrapper cannot know the length in advance, so a text that fills its buffer has to be
  // fetched again with a larger one; a cut-off text would fail the comparison.
  EXPECT_TRUE(tree.SetItemText(hB, longText.c_str()));
  EXPECT_EQ(std::string(tree.GetItemText(hB)), longText);

  EXPECT_TRUE(tree.Expand(hRoot, TVE_EXPAND));
  EXPECT_TRUE(tree.GetItemState(hRoot, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_TRUE(tree.SelectItem(hA));
  EXPECT_EQ(tree.GetSelectedItem(), hA);

  EXPECT_TRUE(tree.SortChildren(hRoot));
  EXPECT_EQ(tree.GetChildItem(hRoot), hA);

  EXPECT_TRUE(tree.DeleteItem(hA));
  EXPECT_EQ(tree.GetCount(), 2u);
  EXPECT_EQ(tree.GetItemData(hA), DWORD_PTR(0));  // gone: no data
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
  tree.DestroyWindow();
}

// Receives the items' data, not their row numbers. Returning 1 when a is smaller puts the larger
// value first.
int CALLBACK ByDataDescending(LPARAM a, LPARAM b, LPARAM) { return a < b ? 1 : a > b ? -1 : 0; }

TEST_F(ViewControlsTest, ListColumnsSubItemsSelectionAndSort) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 11));
  EXPECT_EQ(list.InsertColumn(0, "代號", LVCFMT_LEFT, 80), 0);
  EXPECT_EQ(list.InsertColumn(1, "價", LVCFMT_RIGHT, 60, 1), 1);
  ASSERT_NE(list.GetHeaderCtrl(), nullptr);
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
  EXPECT_EQ(list.GetColumnWidth(0), 80);

  // Row i gets the text 100 + i in its second column and the data value 10 + i, so each row can
  // still be recognised after sorting.
  const char* codes[] = {"2330", "2317", "2454"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(list.InsertItem(i, codes[i]), i);
    EXPECT_TRUE(list.SetItemText(i, 1, std::to_string(100 + i).c_str()));
    EXPECT_TRUE(list.SetItemData(i, 10 + i));
  }
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(std::string(list.GetItemText(1, 0)), "2317");
  EXPECT_EQ(std::string(list.GetItemText(2, 1)), "102");
  std::string longText(600, 'y');
  EXPECT_TRUE(list.SetItemText(0, 1, longText.c_str()));
  EXPECT_EQ(std::string(list.GetItemText(0, 1)), longText);

  // The last argument is the mask: only the selected bit is changed, and the item's other states
  // stay as they are.
  EXPECT_TRUE(list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_TRUE(list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), UINT(LVIS_SELECTED));
  // The search begins after the given index, so the selected row 0 is passed over and 2 is found.
  EXPECT_EQ(list.GetNextItem(0, LVNI_SELECTED), 2);
  std::string walked;
  // GetNextSelectedItem returns the current row and moves pos on; pos becomes null after the last
  // one and ends the loop. Rows 0 and 2 give the string "02".
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) walked += std::to_string(list.GetNextSelectedItem(pos));
  EXPECT_EQ(walked, "02");

  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  EXPECT_EQ(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT, DWORD(LVS_EX_FULLROWSELECT));

  // The data values 10, 11 and 12 end up as 12, 11, 10, so 2454 comes first and the old first row
  // is now at index 2.
  EXPECT_TRUE(list.SortItems(ByDataDescending, 0));
  EXPECT_EQ(std::string(list.GetItemText(0, 0)), "2454");
  EXPECT_EQ(list.GetItemData(2), DWORD_PTR(10));

  // The centre of row 1 is fed back into HitTest, so the two calls must agree on where the row
  // lies.
  CRect rc;
  ASSERT_TRUE(list.GetItemRect(1, &rc, LVIR_BOUNDS));
  UINT flags = 0;
  EXPECT_EQ(list.HitTest(rc.CenterPoint(), &flags), 1);
  EXPECT_TRUE(flags & LVHT_ONITEM);
  EXPECT_TRUE(list.EnsureVisible(2, FALSE));
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemCount(), 2);
  list.DestroyWindow();
}

TEST_F(ViewControlsTest, PickerAndCalendarKeepTheirRange) {
  CDateTimeCtrl picker;
  ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, CRect(0, 0, 150, 24), &parent, 12));
  // The third field is the weekday and is left at 0; the days are 1, 31 and 15.
  SYSTEMTIME lo{2026, 1, 0, 1}, hi{2026, 12, 0, 31}, t{2026, 6, 0, 15, 9, 30};
  EXPECT_TRUE(picker.SetRange(&lo, &hi));
  SYSTEMTIME gotLo{}, gotHi{};
  // The result tells which limits are set: both here, and just the lower one for the calendar
  // below, whose upper limit was passed as NULL.
  EXPECT_EQ(picker.GetRange(&gotLo, &gotHi), DWORD(GDTR_MIN | GDTR_MAX));
  EXPECT_EQ(gotHi.wMonth, 12);
  EXPECT_TRUE(picker.SetFormat("yyyy/MM/dd"));
  EXPECT_TRUE(picker.SetTime(&t));
  SYSTEMTIME got{};
  EXPECT_EQ(picker.GetTime(&got), DWORD(GDT_VALID));
  EXPECT_EQ(got.wDay, 15);
  // DTS_SHOWNONE gives the picker a check box, so it can hold no date at all; GetTime then reports
  // GDT_NONE.
  EXPECT_TRUE(picker.SetTime(NULL));  // unchecks
  EXPECT_EQ(picker.GetTime(&got), DWORD(GDT_NONE));

  CMonthCalCtrl cal;
  ASSERT_TRUE(cal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 250, 230), &parent, 13));
  EXPECT_TRUE(cal.SetRange(&lo, NULL));
  EXPECT_EQ(cal.GetRange(&gotLo, NULL), DWORD(GDTR_MIN));
  EXPECT_TRUE(cal.SetCurSel(&t));
  SYSTEMTIME sel{};
  EXPECT_TRUE(cal.GetCurSel(&sel));
  EXPECT_EQ(sel.wMonth, 6);
  EXPECT_EQ(sel.wDay, 15);
  SYSTEMTIME early{2025, 3, 0, 1};
  // A date outside the range is refused rather than moved to the nearest limit.
  EXPECT_FALSE(cal.SetCurSel(&early));  // before the range
  cal.DestroyWindow();
  picker.DestroyWindow();
}

// Runs the dialogs without a user: a test queues an answer, DoModal takes it, and the request is
// recorded for checking. With an empty queue the dialog counts as cancelled. Reset runs before and
// after each test, so that neither answers nor records carry over into the next one.
class FileDialogWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(zdisplay::Select("headless"), nullptr);
    zdisplay::headless::Reset();
  }
  void TearDown() override { zdisplay::headless::Reset(); }
  // Creates a small real file, because the dialogs are opened with OFN_FILEMUSTEXIST, and returns
  // its host path for the queued answer.
  std::string Touch(const char* name) {
    std::string p = tmp.file(name);
    std::ofstream(p) << "x";
    return p;
  }
  static void Answer(std::vector<std::string> paths) {
    zdisplay::FileDialogAnswer a;
    a.ok = true;
    a.paths = std::move(paths);
    zdisplay::headless::QueueFileAnswer(a);
  }
  // The expected result of the wrapper: answers go in as host paths, and the dialog returns them
  // in Windows form.
  std::string Win(const std::string& name) const { return zwin::ToWinPath(tmp.path()) + "\\" + name; }
  zephtest::TempDir tmp;
};

TEST_F(FileDialogWrapperTest, OpenAnswersTheNamePartsAndCancelIsCancel) {
  CFileDialog dlg(TRUE, "csv", NULL, OFN_FILEMUSTEXIST, "報價 (*.csv)|*.csv|All|*.*||");
  // Two dots in the name show that the extension begins at the last one: csv, with quotes.2026
  // left as the title.
  Answer({Touch("quotes.2026.csv")});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(std::string(dlg.GetPathName()), Win("quotes.2026.csv"));
  EXPECT_EQ(std::string(dlg.GetFileName()), "quotes.2026.csv");
  EXPECT_EQ(std::string(dlg.GetFileExt()), "csv");
  EXPECT_EQ(std::string(dlg.GetFileTitle()), "quotes.2026");
  auto asked = zdisplay::headless::Recorded().fileDialogs;
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_EQ(asked[0].filters.size(), 2u);  // the '|' list became two filters
  EXPECT_FALSE(asked[0].multiSelect);

  CFileDialog save(FALSE);
  EXPECT_EQ(save.DoModal(), IDCANCEL);  // nothing queued
}

// A dialog without a parent comes up over the window the user is in.
TEST_F(FileDialogWrapperTest, WithoutAParentTheActiveWindowOwnsIt) {
  CFileDialog dlg(TRUE);
  // The first run, before the test has made a window of its own active, provides the owner that
  // the second is compared with.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL));
  top.SetActiveWindow();
  ASSERT_EQ(::GetActiveWindow(), top.m_hWnd);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  auto asked = zdisplay::headless::Recorded().fileDialogs;
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[1].owner, zdisplay::NativeWindow{});
  EXPECT_NE(asked[1].owner, asked[0].owner);
  top.DestroyWindow();
}

TEST_F(FileDialogWrapperTest, MultiSelectWalksEveryFullPath) {
  char buf[2048] = {};
  CFileDialog dlg(TRUE, NULL, NULL, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
  // Replaces the dialog's file buffer with a larger one for several paths. The dialog keeps just
  // the pointer, so buf has to live as long as dlg is used.
  dlg.m_ofn.lpstrFile = buf;
  dlg.m_ofn.nMaxFile = sizeof buf;
  // The space in the second name checks that the list is not split at spaces.
  Answer({Touch("a.zeo"), Touch("b c.dsl"), Touch("d.xml")});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  std::vector<std::string> got;
  for (POSITION pos = dlg.GetStartPosition(); pos;) got.push_back(std::string(dlg.GetNextPathName(pos)));
  EXPECT_EQ(got, (std::vector<std::string>{Win("a.zeo"), Win("b c.dsl"), Win("d.xml")}));

  // One file chosen: the buffer is the plain path and the walk gives it once.
  Answer({tmp.file("a.zeo")});
  // The same dialog and buffer are used again, so the walk must stop after the one new path and
  // not run on into the earlier list.
  ASSERT_EQ(dlg.DoModal(), IDOK);
  got.clear();
  for (POSITION pos = dlg.GetStartPosition(); pos;) got.push_back(std::string(dlg.GetNextPathName(pos)));
  EXPECT_EQ(got, (std::vector<std::string>{Win("a.zeo")}));
  EXPECT_EQ(std::string(dlg.GetFileName()), "a.zeo");
}

TEST_F(FileDialogWrapperTest, PrintDialogAnswersRangeDeviceAndDC) {
  // Starts with all pages selected, so PrintRange is true afterwards only if the answer's page
  // range replaced that flag.
  CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES);
  zdisplay::PrintDialogAnswer a;
  a.ok = true;
  a.printToFile = true;
  a.filePath = tmp.file("out.pdf");
  a.range = zdisplay::PrintDialogAnswer::Range::Pages;
  a.fromPage = 2;
  a.toPage = 4;
  zdisplay::headless::QueuePrintAnswer(a);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(dlg.PrintRange());
  EXPECT_FALSE(dlg.PrintAll());
  EXPECT_EQ(dlg.GetFromPage(), 2);
  EXPECT_EQ(dlg.GetToPage(), 4);
  EXPECT_EQ(std::string(dlg.GetDeviceName()), "PDF");
  // When printing to a file, the port name holds the target path, in Windows form.
  EXPECT_EQ(std::string(dlg.GetPortName()), zwin::ToWinPath(tmp.file("out.pdf")));
  // The test owns the returned DC and has to delete it.
  HDC hdc = dlg.GetPrinterDC();
  ASSERT_NE(hdc, nullptr);
  DeleteDC(hdc);
  // The device names are global memory that the dialog leaves to the caller. They are freed last
  // because the name getters above read from them.
  GlobalFree(dlg.m_pd.hDevNames);

  CPrintDialog none(FALSE);
  EXPECT_EQ(none.DoModal(), IDCANCEL);  // nothing queued
  // After a cancel no printer was chosen, so there is no DC to return and none to delete.
  EXPECT_EQ(none.GetPrinterDC(), nullptr);
}

}  // namespace

// The communication logs: entries by kind and day in their files (kind 5 is a
// trading-report entry, a Log without CommLogType reads as kind -1, the
// caller's value never reaches the file), midnight starting a new file while
// an open window keeps its rows, a damaged day file kept aside, and the log
// window on the headless display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <CommLog.h>
#include <zwin/PaintHooks.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CommLogFixture.h"

namespace fs = std::filesystem;

namespace {

// Builds one entry on the heap, owned by the caller, who moves it into a list. The value defaults
// to 0 because only the test that looks for it in the file needs another number.
std::unique_ptr<CCommLogEntry> Entry(int kind, LPCSTR text, COleDateTime when, int value = 0) {
  auto e = std::make_unique<CCommLogEntry>();
  e->nKind = kind;
  e->strDesc = text;
  e->time = when;
  e->nValue = value;
  return e;
}

class CommLogTest : public zephtest::LogFilesTest {
 protected:
  // TRUE as the first argument reads and FALSE writes. The result is ignored, so a file that
  // cannot be read shows up as an empty list. No day is passed: the fixture's clock decides which
  // day's file is opened.
  CCommLogEntries Load(int kind) {
    CCommLogEntries entries;
    ExchangeCommLog(TRUE, kind, entries);
    return entries;
  }
  // Writes one entry per call, so repeated calls also test that lines are added to an existing
  // file. A failed ASSERT in this helper leaves only the helper; the calling test goes on.
  void Save(int kind, std::unique_ptr<CCommLogEntry> e) {
    CCommLogEntries entries;
    entries.push_back(std::move(e));
    ASSERT_TRUE(ExchangeCommLog(FALSE, kind, entries));
  }
};

TEST_F(CommLogTest, EntriesGoToTheirKindsFileInOrderWithoutTheValue) {
  ASSERT_TRUE(EnsureCommLogFolder());
  // 424242 appears nowhere else in the entry, so searching the file's text for it is enough to
  // show whether the value was written.
  Save(0, Entry(0, "quote link up", m_now, 424242));
  Save(5, Entry(5, "report <1> & \"2\"", m_now));
  Save(5, Entry(5, "report 2", COleDateTime(2026, 12, 19, 10, 31, 5)));
  EXPECT_TRUE(fs::exists(Path("CommLog/CommRT20261219.xml")));
  const std::string reports = Read("CommLog/CommActRpt20261219.xml");
  ASSERT_FALSE(reports.empty()) << "kind 5 is a trading-report entry";
  EXPECT_EQ(Read("CommLog/CommRT20261219.xml").find("424242"), std::string::npos) << "the value stays in memory";

  CCommLogEntries loaded = Load(5);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0]->strDesc, CString("report <1> & \"2\""));
  EXPECT_EQ(loaded[0]->nKind, 5);
  EXPECT_EQ(loaded[0]->time, m_now);
  EXPECT_EQ(loaded[1]->time, COleDateTime(2026, 12, 19, 10, 31, 5));
  // The value was not stored, so the loaded entry has 0 and not 424242.
  EXPECT_EQ(Load(0).at(0)->nValue, 0);
  EXPECT_EQ(GetCommLogKindName(5), zephtest::LoadText(37173));
  EXPECT_EQ(GetCommLogKindName(0), zephtest::LoadText(37172));
}

// Lines written aside (the close's, synced on a thread of their own) keep their
// place among the lines written directly after them, in each kind's file.
TEST_F(CommLogTest, LinesWrittenAsideKeepTheirPlaceInTheirFile) {
  ASSERT_TRUE(EnsureCommLogFolder());
  std::vector<std::string> want[2];
  // Every round writes one line aside and one directly for both kinds, so the expected order in
  // each file is aside 0, direct 0, aside 1, direct 1 and so on, 20 lines per kind. want[0]
  // collects kind 0 and want[1] kind 5.
  for (int i = 0; i < 10; ++i) {
    for (int kind : {0, 5}) {
      const std::string aside = "aside " + std::to_string(i), direct = "direct " + std::to_string(i);
      CCommLogEntries lines;
      lines.push_back(Entry(kind, aside.c_str(), m_now));
      ExchangeCommLogAside(kind, std::move(lines));
      Save(kind, Entry(kind, direct.c_str(), m_now));
      want[kind == 0 ? 0 : 1].insert(want[kind == 0 ? 0 : 1].end(), {aside, direct});
    }
  }
  // Waits for the pending writes, so that the files are complete before they are compared.
  WaitCommLogWrites();
  for (int kind : {0, 5}) {
    std::vector<std::string> got;
    for (const auto& e : Load(kind)) got.emplace_back(e->strDesc);
    EXPECT_EQ(got, want[kind == 0 ? 0 : 1]) << "kind " << kind;
  }
}

TEST_F(CommLogTest, ALogWithoutItsKindReadsAsMinusOne) {
  ASSERT_TRUE(EnsureCommLogFolder());
  // The first Log has no kind and the second has a time that cannot be read. Both must still load:
  // the reader fills in -1 or an invalid time and does not drop the line.
  Write("CommLog/CommActRpt20261219.xml",
        "<?xml version=\"1.0\" encoding=\"big5\"?><CommLog><Log Time=\"2026-12-19 08:00:00\" Desc=\"old\"/>"
        "<Log CommLogType=\"1\" Time=\"bad time\" Desc=\"new\"/></CommLog>");
  CCommLogEntries loaded = Load(1);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0]->nKind, -1);
  EXPECT_EQ(loaded[0]->time, COleDateTime(2026, 12, 19, 8, 0, 0));
  EXPECT_EQ(loaded[1]->nKind, 1);
  EXPECT_EQ(loaded[1]->time.GetStatus(), COleDateTime::invalid);
  // The record takes over the entry, so loaded[0] is null from here on. Item 1 is the kind's text,
  // and kind -1 shows the same text as kind 5.
  CCommLogRecord row(std::move(loaded[0]));
  EXPECT_EQ(static_cast<CXTPReportRecordItemText*>(row.GetItem(1))->GetValue(), zephtest::LoadText(37173));
}

TEST_F(CommLogTest, ADamagedDayFileIsKeptAsideAndANewOneStarted) {
  ASSERT_TRUE(EnsureCommLogFolder());
  Write("CommLog/CommRT20261219.xml", "<CommLog><Log Desc=\"cut off");
  EXPECT_TRUE(Load(0).empty()) << "a file that does not parse reads as no entries";
  Save(0, Entry(0, "after", m_now));
  int aside = 0;
  for (const auto& e : fs::directory_iterator(Path("CommLog"))) {
    const std::string name = e.path().filename().string();
    // The dot after "xml" separates the copy set aside from the new day file, which has the same
    // name without a suffix.
    if (name.rfind("CommRT20261219.xml.", 0) == 0) {
      aside++;
      EXPECT_EQ(Read("CommLog/" + name), "<CommLog><Log Desc=\"cut off");
    }
  }
  EXPECT_EQ(aside, 1);
  ASSERT_EQ(Load(0).size(), 1u);
}

// A day file nested deeper than any log: written back indented it grew by the
// square of its depth at the next entry. It is set aside like a damaged one.
TEST_F(CommLogTest, ADeeplyNestedDayFileIsKeptAsideNotRewritten) {
  ASSERT_TRUE(EnsureCommLogFolder());
  // The first entry is well formed, yet it does not move to the new file: the whole file is set
  // aside, and Load finds only the line saved afterwards.
  std::string deep = "<CommLog><Log CommLogType=\"0\" Desc=\"old\"/>";
  for (int i = 0; i < 3000; i++) deep += "<Log>";
  for (int i = 0; i < 3000; i++) deep += "</Log>";
  deep += "</CommLog>";
  Write("CommLog/CommRT20261219.xml", deep);
  Save(0, Entry(0, "after", m_now));
  // The nested tags alone take 3000 * (5 + 6) = 33000 bytes, so a size below 1000 means that none
  // of them were carried over.
  EXPECT_LT(Read("CommLog/CommRT20261219.xml").size(), 1000u);
  int aside = 0;
  for (const auto& e : fs::directory_iterator(Path("CommLog")))
    if (e.path().filename().string().rfind("CommRT20261219.xml.", 0) == 0) {
      aside++;
      EXPECT_EQ(Read("CommLog/" + e.path().filename().string()), deep);
    }
  EXPECT_EQ(aside, 1);
  ASSERT_EQ(Load(0).size(), 1u);
}

TEST_F(CommLogTest, WithoutAnOwnerALineIsOnlyWritten) {
  EnsureCommLogFolder();
  EXPECT_EQ(AddCommLogEntry(1, "trade line"), 1);
  ASSERT_EQ(Load(1).size(), 1u);
  std::vector<std::pair<int, std::string>> seen;
  // The lambda holds a reference to the local vector, so the sink has to be removed before this
  // test returns.
  SetCommLogSink([&](int k, LPCSTR t, int) {
    seen.push_back({k, t});
    return 1;
  });
  AddCommLogEntry(0, "to the owner");
  SetCommLogSink(nullptr);
  EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{0, "to the owner"}}));
  EXPECT_TRUE(Load(0).empty()) << "the owner writes what it is given";
}

// Adds nothing to the fixture; it only gives the window test a suite name of its own.
class CommLogDlgTest : public CommLogTest {};

TEST_F(CommLogDlgTest, ShowsTodaysEntriesAndKeepsItsRowsOverMidnight) {
  EnsureCommLogFolder();
  Save(1, Entry(1, "earlier today", COleDateTime(2026, 12, 19, 9, 0, 0)));
  // The clock is set back for one entry, which puts it in the file of 18 December. The window
  // opened on the 19th must not show it.
  SetNow(2026, 12, 18, 9, 0, 0);
  Save(1, Entry(1, "yesterday", m_now));
  SetNow(2026, 12, 19, 23, 59, 59);

  CCommLogDlg dlg(1);
  CCommLogEntries none;
  none.push_back(Entry(1, "before the window", m_now));
  // No window exists before CreateLog, so AddEntries takes nothing and returns 0.
  EXPECT_EQ(dlg.AddEntries(none), 0);
  EXPECT_EQ(none.size(), 1u) << "the caller keeps what a missing window does not take";

  ASSERT_TRUE(dlg.CreateLog());
  CString title, caption;
  dlg.GetWindowText(title);
  EXPECT_EQ(title.Find(zephtest::LoadText(37173)), 0) << "the kind's name leads the title";
  CXTPReportControl& grid = dlg.GetReport();
  ASSERT_EQ(grid.GetRows()->GetCount(), 1) << "today's file only";
  EXPECT_FALSE(grid.GetColumns()->Find(1)->IsVisible()) << "the kind column is hidden";
  EXPECT_EQ(grid.GetColumns()->GetSortOrder()->GetAt(0), grid.GetColumns()->Find(0));

  CCommLogEntries late;
  // The test adds the line to the window and saves it to the file in separate steps, so the rows
  // and the files can be checked independently.
  late.push_back(Entry(1, "a second before midnight", m_now));
  Save(1, Entry(1, "a second before midnight", m_now));
  ASSERT_EQ(dlg.AddEntries(late), 1);
  // Two seconds later the date has changed. The grid now has 1 row read at opening plus 2 added, 3
  // in all, while the file of the 20th holds a single entry.
  SetNow(2026, 12, 20, 0, 0, 1);
  Save(1, Entry(1, "after midnight", m_now));
  CCommLogEntries next;
  next.push_back(Entry(1, "after midnight", m_now));
  dlg.AddEntries(next);
  EXPECT_EQ(grid.GetRows()->GetCount(), 3) << "the open window keeps the rows it has";
  EXPECT_EQ(Load(1).size(), 1u) << "the new day starts a new file";
  EXPECT_TRUE(fs::exists(Path("CommLog/CommActRpt20261220.xml")));
  EXPECT_EQ(grid.GetRows()->GetAt(2)->GetRecord()->GetItem(2)->GetCaption(nullptr), CString("after midnight"));

  dlg.SetWindowPos(NULL, 0, 0, 720, 360, SWP_NOZORDER | SWP_NOMOVE);
  dlg.ShowWindow(SW_SHOW);
  dlg.UpdateWindow();
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because the folder may already be there from another test.
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(dlg.GetSafeHwnd(), (shots + "/comm-log.png").c_str()));
  SendMessageA(dlg.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd())) << "closing only hides the window";
  EXPECT_FALSE(dlg.IsWindowVisible());
  // The OK command leaves the window alive, so the test has to destroy it.
  dlg.DestroyWindow();
}

}  // namespace

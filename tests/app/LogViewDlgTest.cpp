// The log viewer on the headless display: the line split, the level and
// source filters, the row limit, and the list following a growing file
// through the directory watcher.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <zwin/PaintHooks.h>
#include <zwin/Path.h>
#include <LogViewDlg.h>

#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

// A split needs three words, parted by runs of spaces or tabs; a fourth part is optional. The
// first case keeps the double space inside its message but loses the trailing blank and line end,
// and the second splits with an empty message.
TEST(LogLineTest, SplitsThreeWordsAndTheRest) {
  const struct {
    const char* line;
    BOOL ok;
    const char *source, *time, *level, *message;
  } cases[] = {
      {"Zeph 09:30:00.125 info [4711] login  done \r\n", TRUE, "Zeph", "09:30:00.125", "info", "[4711] login  done"},
      {"\tZeph\t09:30:00.125   warn", TRUE, "Zeph", "09:30:00.125", "warn", ""},
      {"Zeph 09:30:00.125\n", FALSE, "", "", "", ""},
      {"   \r\n", FALSE, "", "", "", ""},
  };
  for (const auto& c : cases) {
    CString source, time, level, message;
    EXPECT_EQ(CLogViewDlg::SplitLine(c.line, source, time, level, message), c.ok) << c.line;
    // After a failed split only the return value is checked, not what the four strings hold.
    if (!c.ok) continue;
    EXPECT_STREQ(source, c.source);
    EXPECT_STREQ(time, c.time);
    EXPECT_STREQ(level, c.level);
    EXPECT_STREQ(message, c.message);
  }
  // Level names match in any case, and a name outside the four gives -1, which the list tests
  // below rely on for the "odd" line.
  const struct {
    const char* level;
    int index;
  } levels[] = {{"error", 0}, {"WARN", 1}, {"Info", 2}, {"debug", 3}, {"trace", -1}, {"", -1}};
  for (const auto& l : levels) EXPECT_EQ(CLogViewDlg::LevelIndex(l.level), l.index) << l.level;
}

// Members are built in the order declared and destroyed in reverse, so the display setting, the
// resources and the folder are there before the dialog and outlive it.
class LogViewDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlg.SetFolder(dir.path().c_str());
    // The dialog builds its own file name, so the test writes to exactly the file that will be
    // read; the stream needs the POSIX form.
    file = zwin::ToPosixPath(LPCSTR(dlg.BuildFilePath()));
    Append("Zeph 09:00:00.000 info [1] first\n"
           "Zeph 09:00:01.000 debug [1] hidden at the info setting\n"
           "two words\n"
           "Tamrow 09:00:02.000 odd [2] a level that is none of the four\n"
           "Zeph 09:00:03.000 error [1] third\n");
    ASSERT_TRUE(dlg.Create(CLogViewDlg::IDD, nullptr));
  }
  void TearDown() override {
    // TearDown also runs after a failed Create, when there is no window to destroy.
    if (::IsWindow(dlg.m_hWnd)) dlg.DestroyWindow();
  }
  // The temporary stream closes at the end of the statement, so the text is in the file on return.
  // No newline is added, which lets a test leave a line half written.
  void Append(const std::string& text) { std::ofstream(file, std::ios::app | std::ios::binary) << text << std::flush; }
  std::string Cell(int row, int col) { return std::string(LPCSTR(dlg.GetList().GetItemText(row, col))); }
  int Rows() { return dlg.GetList().GetItemCount(); }

  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  zephtest::TempDir dir;
  CLogViewDlg dlg;
  std::string file;
};

TEST_F(LogViewDlgTest, ShowsTheDaysLinesNewestFirstAndFollowsTheFile) {
  CString caption;
  dlg.GetWindowText(caption);
  EXPECT_NE(caption.Find(" - " + dlg.GetShownFile()), -1) << LPCSTR(caption);
  // Five lines were written: the debug one is below the info setting and "two words" does not
  // split, which leaves three.
  ASSERT_EQ(Rows(), 3);
  EXPECT_EQ(Cell(0, 2), "error");
  EXPECT_EQ(Cell(0, 3), "[1] third");
  EXPECT_EQ(Cell(1, 0), "Tamrow");  // an unknown level always shows
  EXPECT_EQ(Cell(2, 3), "[1] first");

  // The watch starts on the worker's thread: lines that show nothing are
  // written until the dialog has read up to the end, so the watch is live.
  ASSERT_TRUE(zephtest::PumpUntil(
      [&] {
        // Two words never make a row, so however many probes are needed, the row counts below stay
        // right.
        Append("probe line\n");
        const long long end = std::filesystem::file_size(file);
        return zephtest::PumpUntil([&] { return dlg.GetReadOffset() == end; }, 200);
      },
      10000));
  // The watcher's 1445 (a write) brings the appended lines, once each.
  Append("Zeph 09:00:04.000 warn [3] appended\n");
  EXPECT_TRUE(zephtest::PumpUntil([&] { return Rows() == 4; }, 5000));
  EXPECT_EQ(Cell(0, 3), "[3] appended");
  // A line still being written waits for its end.
  Append("Zeph 09:00:05.000 info [3] half");
  // Read directly, so the unchanged count shows that the half line was held back, not that the
  // watcher had yet to report it.
  dlg.LoadNewLines();
  EXPECT_EQ(Rows(), 4);
  Append(" and whole\n");
  EXPECT_TRUE(zephtest::PumpUntil([&] { return Rows() == 5; }, 5000));
  EXPECT_EQ(Cell(0, 3), "[3] half and whole");
  // Another read with nothing appended must not add the last line twice.
  dlg.LoadNewLines();
  EXPECT_EQ(Rows(), 5);

  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  dlg.ShowWindow(SW_SHOW);
  zephtest::PumpMessages();
  EXPECT_TRUE(zwin::WriteWindowPng(dlg.m_hWnd, (shots + "/log-viewer.png").c_str()));
}

TEST_F(LogViewDlgTest, LevelSourceAndRowLimitReload) {
  CComboBox* level = static_cast<CComboBox*>(dlg.GetDlgItem(CLogViewDlg::IDC_LEVEL));
  ASSERT_TRUE(level);
  EXPECT_EQ(level->GetCurSel(), CLogViewDlg::kLevelInfo);
  level->SetCurSel(CLogViewDlg::kLevelDebug);
  // SetCurSel sends no CBN_SELCHANGE, so the test sends it; SendMessage returns after the handler
  // ran, and the rows can be counted at once.
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CLogViewDlg::IDC_LEVEL, CBN_SELCHANGE), LPARAM(level->m_hWnd));
  EXPECT_EQ(Rows(), 4);
  level->SetCurSel(CLogViewDlg::kLevelError);
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CLogViewDlg::IDC_LEVEL, CBN_SELCHANGE), LPARAM(level->m_hWnd));
  EXPECT_EQ(Rows(), 2);  // error and the unknown level

  dlg.SetDlgItemText(CLogViewDlg::IDC_SOURCE, "tamrow");
  dlg.ApplySourceFilter();
  // The level is still error here: the Tamrow row passes because its level is unknown, and the
  // source matches despite the lower case.
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 0), "Tamrow");
  dlg.SetDlgItemText(CLogViewDlg::IDC_SOURCE, "");
  dlg.ApplySourceFilter();

  dlg.SetDlgItemText(CLogViewDlg::IDC_ROW_LIMIT, "1");
  EXPECT_TRUE(dlg.ApplyRowLimit());
  // Two rows pass the error level, 09:00:02 and 09:00:03; a limit of 1 drops the older.
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 3), "[1] third");  // the newest stays
  Append("Zeph 09:00:06.000 error [5] newer\n");
  dlg.LoadNewLines();
  // The limit holds for appended lines too: the new row pushes out the old one.
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 3), "[5] newer");
}

}  // namespace

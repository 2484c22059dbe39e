// The frame manager's logs, status window and message history: both log
// windows and the status window made at its start with the start line in
// both logs, every change of its connection state in both logs and in the
// status window, lines of any other kind in the trading-report log, the exit
// line, and instant messages saved and shown in an open history.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../services/CommLogFixture.h"
#include "DialogDriver.h"
#include "CommLog.h"
#include "ConnStatusDlg.h"
#include "FrameMgr.h"
#include "SysMsgHistory.h"

namespace {

using zephtest::LoadText;

class CommLogHostTest : public zephtest::LogFilesTest {
 protected:
  void SetUp() override {
    LogFilesTest::SetUp();
    ASSERT_TRUE(m_mgr.CreateMgr());
    ASSERT_TRUE(m_mgr.Init(0));
  }
  // The descriptions of a log window's rows.
  static std::vector<std::string> Rows(CCommLogDlg* dlg) {
    std::vector<std::string> v;
    if (!dlg) return v;
    CXTPReportRows* rows = dlg->GetReport().GetRows();
    for (int i = 0; i < rows->GetCount(); i++) v.push_back(std::string(rows->GetAt(i)->GetRecord()->GetItem(2)->GetCaption(nullptr)));
    return v;
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  CFrameMgr m_mgr;
};

TEST_F(CommLogHostTest, StartStatesOtherKindsAndExitReachBothLogs) {
  const std::string start(LoadText(37487));
  ASSERT_NE(m_mgr.GetCommStatusDlg(), nullptr);
  EXPECT_EQ(Rows(m_mgr.GetCommLogDlg(0)), std::vector<std::string>{start});
  EXPECT_EQ(Rows(m_mgr.GetCommLogDlg(1)), std::vector<std::string>{start});

  m_mgr.ShowConnState(4, "");
  m_mgr.ShowConnState(4, "");  // no change, no line
  m_mgr.ShowConnState(5, "");
  const std::string connecting(LoadText(37378)), down(LoadText(37377));
  EXPECT_EQ(Rows(m_mgr.GetCommLogDlg(0)), (std::vector<std::string>{start, connecting, down}));
  EXPECT_EQ(Rows(m_mgr.GetCommLogDlg(1)), (std::vector<std::string>{start, connecting, down}));
  EXPECT_EQ(dlgtest::Text(m_mgr.GetCommStatusDlg()->GetSafeHwnd(), CCommStatusDlg::kIdState), down);

  EXPECT_EQ(m_mgr.AddNotification(5, "order report", 4242), 1);
  AddCommLogEntry(0, "quote line");  // any part's call reaches the manager's windows
  EXPECT_EQ(Rows(m_mgr.GetCommLogDlg(1)).back(), "order report");
  EXPECT_EQ(Rows(m_mgr.GetCommLogDlg(0)).back(), "quote line");
  EXPECT_EQ(Read("CommLog/CommActRpt20261219.xml").find("4242"), std::string::npos);

  SendMessageA(m_mgr.GetSafeHwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(m_mgr.GetCommLogDlg(0), nullptr);
  CCommLogEntries entries;
  ExchangeCommLog(TRUE, 1, entries);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(std::string(entries.back()->strDesc), std::string(LoadText(37488)));
  ExchangeCommLog(TRUE, 0, entries);
  EXPECT_EQ(std::string(entries.back()->strDesc), std::string(LoadText(37488)));
}

// Held lines show in the windows at once and reach the files only at the
// release, each log's in their order.
TEST_F(CommLogHostTest, HeldLinesReachTheFilesAtTheReleaseInOrder) {
  const std::string rt = "CommLog/CommRT20261219.xml", reports = "CommLog/CommActRpt20261219.xml";
  m_mgr.HoldCommLogFiles();
  m_mgr.AddNotification(0, "held one");
  m_mgr.AddNotification(5, "held report");
  AddCommLogEntry(0, "held two");
  EXPECT_EQ(Rows(m_mgr.GetCommLogDlg(0)).back(), "held two");
  EXPECT_EQ(Rows(m_mgr.GetCommLogDlg(1)).back(), "held report");
  EXPECT_EQ(Read(rt).find("held"), std::string::npos);
  EXPECT_EQ(Read(reports).find("held"), std::string::npos);

  m_mgr.ReleaseCommLogFiles();
  CCommLogEntries entries;
  ExchangeCommLog(TRUE, 0, entries);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(std::string(entries[1]->strDesc), "held one");
  EXPECT_EQ(std::string(entries[2]->strDesc), "held two");
  ExchangeCommLog(TRUE, 1, entries);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(std::string(entries[1]->strDesc), "held report");
  EXPECT_EQ(entries[1]->nKind, 5);

  m_mgr.AddNotification(0, "after");  // queued at once again
  WaitCommLogWrites();
  EXPECT_NE(Read(rt).find("after"), std::string::npos);
}

// The threads of this process named as the logs' writer.
int CommLogWriters() {
  int n = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    n += name == "zeph commlog";
  }
  return n;
}

// Every line of the window's thread goes to the one writer: the lines reach
// the file in their order, the close waits for what is queued, and no thread
// is made per line.
TEST_F(CommLogHostTest, LinesGoToOneWriterInOrderAndTheCloseWaitsForThem) {
  std::vector<std::string> lines;
  for (int burst = 0; burst < 2; ++burst) {
    for (int i = 0; i < 25; ++i) {
      char text[16];
      std::snprintf(text, sizeof text, "line %02d", int(lines.size()));
      lines.emplace_back(text);
      m_mgr.AddNotification(0, text);
    }
    EXPECT_EQ(CommLogWriters(), 1) << "burst " << burst;
  }
  EXPECT_EQ(Rows(m_mgr.GetCommLogDlg(0)).back(), lines.back()) << "shown at once";
  SendMessageA(m_mgr.GetSafeHwnd(), WM_CLOSE, 0, 0);
  const std::string file = Read("CommLog/CommRT20261219.xml");
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t found = file.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " missing or out of order after the close";
    at = found;
  }
  CCommLogEntries entries;
  ExchangeCommLog(TRUE, 0, entries);
  ASSERT_EQ(entries.size(), lines.size() + 2);
  EXPECT_EQ(std::string(entries.back()->strDesc), std::string(LoadText(37488))) << "the exit line last";
  EXPECT_EQ(CommLogWriters(), 1);
}

TEST_F(CommLogHostTest, InstantMessagesAreSavedAndShownInAnOpenHistory) {
  std::vector<std::unique_ptr<CSysMsgRecord>> records;
  auto r = std::make_unique<CSysMsgRecord>();
  r->Title = "before";
  r->Time = m_now;
  records.push_back(std::move(r));
  m_mgr.SaveMessageRecords(records, "TW");
  EXPECT_EQ(m_mgr.GetMsgHistoryDlg(), nullptr);
  // (Command 1922 opens it while logged in.)
  m_mgr.ShowMsgHistory();
  CMsgHistoryDlg* dlg = m_mgr.GetMsgHistoryDlg();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->IsWindowVisible());
  r = std::make_unique<CSysMsgRecord>();
  r->Title = "while open";
  r->Time = m_now;
  records.clear();
  records.push_back(std::move(r));
  m_mgr.SaveMessageRecords(records, "TW");
  // Group row, the saved message, the new one.
  EXPECT_EQ(dlg->GetReport().GetRows()->GetCount(), 3);
  CSysMsgRecords stored;
  SaveOrLoadHistory(1, stored, "");
  EXPECT_EQ(stored.size(), 2u);
  SendMessageA(dlg->GetSafeHwnd(), WM_COMMAND, IDOK, 0);
  EXPECT_EQ(m_mgr.GetMsgHistoryDlg(), nullptr) << "closed: no dialog to hand messages to";
  SendMessageA(m_mgr.GetSafeHwnd(), WM_CLOSE, 0, 0);
}

}  // namespace

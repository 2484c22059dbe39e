// The system message history: one file per day in date order, messages in
// the order they were saved, a missing time saved as now, a damaged day file
// kept aside and never written over, the age groups and row colours of the
// history dialog on the headless display, and its message-page button.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <SysMsgHistory.h>
#include <zwin/PaintHooks.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CommLogFixture.h"

namespace fs = std::filesystem;

namespace {

// Tests saving and loading of the message history and the dialog that shows it. Msg builds a
// record with fixed sender fields; tests put such records in a list and pass it to
// SaveOrLoadHistory, where 0 saves and 1 loads, and the fixture looks at the day files this leaves
// in the MsgRec folder. The grouping test saves its records before it creates the dialog, which
// shows what the store holds. Expected file names and age groups rest on the fixture's m_now,
// which falls on 19 December 2026.
std::unique_ptr<CSysMsgRecord> Msg(LPCSTR title, COleDateTime when, LPCSTR idType = "2", LPCSTR content = "text") {
  auto r = std::make_unique<CSysMsgRecord>();
  r->Title = title;
  r->Content = content;
  r->Time = when;
  r->IDType = idType;
  r->ID = "user1";
  r->AppID = "PELOWEND";
  r->Source = "SYS";
  r->SeqNo = "7";
  r->Link = "https://broker.example/msg?id=1&x=<2>";
  return r;
}

class SysMsgHistoryTest : public zephtest::LogFilesTest {
 protected:
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    // Iterating a missing folder throws, so a history that has no folder yet is answered with an
    // empty list.
    if (!fs::is_directory(Path("MsgRec"))) return names;
    for (const auto& e : fs::directory_iterator(Path("MsgRec"))) names.push_back(e.path().filename().string());
    // Directory order is unspecified; since the names hold year, month and day with fixed widths,
    // sorting by text also sorts by date.
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::vector<std::string> Titles(const CSysMsgRecords& records) {
    std::vector<std::string> t;
    for (const auto& r : records) t.push_back(std::string(r->Title));
    return t;
  }
};

TEST_F(SysMsgHistoryTest, OneFilePerDayLoadedInDateOrderWithEveryField) {
  CSysMsgRecords save;
  save.push_back(Msg("b1", COleDateTime(2026, 12, 19, 9, 0, 0)));
  save.push_back(Msg("a1", COleDateTime(2025, 3, 2, 8, 0, 0)));
  save.push_back(Msg("b2", COleDateTime(2026, 12, 19, 8, 0, 0), "1", "  padded text  "));
  // The third argument picks the encoding named in the XML: TW gives big5 here, and CN gives
  // gb2312 in the next test.
  ASSERT_TRUE(SaveOrLoadHistory(0, save, "TW"));
  CSysMsgRecords later;
  later.push_back(Msg("c1", COleDateTime(2026, 1, 5, 12, 0, 0)));
  ASSERT_TRUE(SaveOrLoadHistory(0, later, ""));
  EXPECT_EQ(Files(), (std::vector<std::string>{"MSGREC20250302.xml", "MSGREC20260105.xml", "MSGREC20261219.xml"}));
  EXPECT_NE(Read("MsgRec/MSGREC20261219.xml").find("encoding=\"big5\""), std::string::npos);

  CSysMsgRecords loaded;
  // The list isn't empty before the load; the titles checked below lack "stale", so loading
  // replaces the content and doesn't append to it.
  loaded.push_back(Msg("stale", COleDateTime()));
  ASSERT_TRUE(SaveOrLoadHistory(1, loaded, ""));
  // Days in date order; within a day the order of saving, not of time.
  EXPECT_EQ(Titles(loaded), (std::vector<std::string>{"a1", "c1", "b1", "b2"}));
  // Index 3 follows from the order above: one record for 2025, one for January, then b1 and b2.
  // Its content lost the blanks at both ends, and its link keeps & and <2>, which have to be
  // escaped in XML to survive the round trip.
  const CSysMsgRecord& b2 = *loaded[3];
  EXPECT_EQ(b2.Content, CString("padded text"));
  EXPECT_EQ(b2.IDType, CString("1"));
  EXPECT_EQ(b2.ID, CString("user1"));
  EXPECT_EQ(b2.AppID, CString("PELOWEND"));
  EXPECT_EQ(b2.Source, CString("SYS"));
  EXPECT_EQ(b2.SeqNo, CString("7"));
  EXPECT_EQ(b2.Link, CString("https://broker.example/msg?id=1&x=<2>"));
  EXPECT_EQ(b2.Time, COleDateTime(2026, 12, 19, 8, 0, 0));
}

TEST_F(SysMsgHistoryTest, AMessageWithoutAValidTimeIsSavedAsNow) {
  CSysMsgRecords save;
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  save.push_back(Msg("no time", invalid));
  ASSERT_TRUE(SaveOrLoadHistory(0, save, "CN"));
  EXPECT_EQ(save[0]->Time, m_now) << "the record itself is given the time";
  EXPECT_EQ(Files(), std::vector<std::string>{"MSGREC20261219.xml"});
  EXPECT_NE(Read("MsgRec/MSGREC20261219.xml").find("encoding=\"gb2312\""), std::string::npos);
  CSysMsgRecords loaded;
  SaveOrLoadHistory(1, loaded, "");
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->Time, m_now);
}

TEST_F(SysMsgHistoryTest, ADamagedDayFileIsKeptAsideAndOtherDaysStillLoad) {
  // The folder has to exist before the damaged files can be written into it.
  ASSERT_TRUE(EnsureHistoryFolder());
  const std::string damaged = "<MsgRec><Msg><Title>half";
  Write("MsgRec/MSGREC20261219.xml", damaged);
  Write("MsgRec/MSGREC20261218.xml", "not xml at all");
  CSysMsgRecords save;
  // m_now falls on the day of the first damaged file, so this save has to write to that day. No
  // record falls on the 18th, so that file is not due for writing.
  save.push_back(Msg("fresh", m_now));
  save.push_back(Msg("older", COleDateTime(2026, 12, 1, 0, 0, 0)));
  ASSERT_TRUE(SaveOrLoadHistory(0, save, "TW"));

  std::vector<std::string> aside;
  // The search text ends in a dot, so the day file newly written under the plain name does not
  // match; the size check keeps the subtraction from wrapping below zero.
  for (const std::string& f : Files())
    if (f.rfind("MSGREC20261219.xml.", 0) == 0 && f.size() > 4 && f.substr(f.size() - 4) == ".bad") aside.push_back(f);
  ASSERT_EQ(aside.size(), 1u) << "the damaged file is moved aside once";
  EXPECT_EQ(Read("MsgRec/" + aside[0]), damaged) << "and kept as it was";

  CSysMsgRecords loaded;
  ASSERT_TRUE(SaveOrLoadHistory(1, loaded, ""));
  EXPECT_EQ(Titles(loaded), (std::vector<std::string>{"older", "fresh"}))
      << "the other damaged day is skipped, what was set aside is not read";
  EXPECT_EQ(Read("MsgRec/MSGREC20261218.xml"), "not xml at all") << "a file only read is left alone";
}

TEST(MsgRecordItemDateTest, AgeGroupsAgainstNow) {
  // The groups follow the calendar and not the time elapsed. 30 November is 19 days before now but
  // already counts as months, and 23:59:59 on the 18th, ten hours and one second before now,
  // counts as days. A date in the future, such as the 20th, falls under today.
  const COleDateTime now(2026, 12, 19, 10, 0, 0);
  struct Case {
    COleDateTime when;
    UINT text;
  } cases[] = {
      {COleDateTime(2025, 12, 31, 23, 59, 59), CMsgRecordItemDate::kYears},
      {COleDateTime(2026, 11, 30, 10, 0, 0), CMsgRecordItemDate::kMonths},
      {COleDateTime(2026, 1, 19, 10, 0, 0), CMsgRecordItemDate::kMonths},
      {COleDateTime(2026, 12, 18, 23, 59, 59), CMsgRecordItemDate::kDays},
      {COleDateTime(2026, 12, 1, 0, 0, 0), CMsgRecordItemDate::kDays},
      {COleDateTime(2026, 12, 19, 0, 0, 0), CMsgRecordItemDate::kToday},
      {COleDateTime(2026, 12, 20, 8, 0, 0), CMsgRecordItemDate::kToday},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CMsgRecordItemDate::AgeGroupText(c.when, now), c.text) << c.when.Format("%Y/%m/%d %H:%M:%S");
}

// Hooks are set on the dialog class, not on one dialog, and may hold references to a test's
// locals, so they are reset before the base fixture is torn down.
class MsgHistoryDlgTest : public SysMsgHistoryTest {
 protected:
  void TearDown() override {
    CMsgHistoryDlg::SetHooks(MsgHistoryHooks());
    SysMsgHistoryTest::TearDown();
  }
};

// The grid's pixels: a row's background colour where nothing is written.
bool HasColour(HWND grid, COLORREF clr) {
  RECT rc;
  GetClientRect(grid, &rc);
  HDC dc = GetDC(grid);
  bool found = false;
  // Samples every second pixel row in a column 4 pixels from the right edge and stops at the first
  // match. Leaving through the loop condition means the DC is released on either outcome.
  for (int y = 0; y < rc.bottom && !found; y += 2)
    found = GetPixel(dc, rc.right - 4, y) == clr;
  ReleaseDC(grid, dc);
  return found;
}

TEST_F(MsgHistoryDlgTest, GroupsByAgeWithPreviewAndRowColours) {
  CSysMsgRecords save;
  save.push_back(Msg("last year", COleDateTime(2025, 6, 1, 9, 0, 0), "1", "a message of last year"));
  save.push_back(Msg("last month", COleDateTime(2026, 11, 3, 9, 0, 0), "2", "a message of last month"));
  save.push_back(Msg("yesterday", COleDateTime(2026, 12, 18, 9, 0, 0), "3", "a message of yesterday"));
  save.push_back(Msg("today", COleDateTime(2026, 12, 19, 9, 0, 0), "1", "a message of today"));
  ASSERT_TRUE(SaveOrLoadHistory(0, save, "TW"));

  CMsgHistoryDlg dlg;
  ASSERT_TRUE(dlg.CreateHistory());
  dlg.SetWindowPos(NULL, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOMOVE);
  dlg.ShowWindow(SW_SHOW);
  CXTPReportControl& grid = dlg.GetReport();
  CXTPReportRows* rows = grid.GetRows();
  std::vector<std::string> groups;
  int records = 0;
  for (int i = 0; i < rows->GetCount(); i++) {
    CXTPReportRow* row = rows->GetAt(i);
    if (row->IsGroupRow())
      groups.push_back(std::string(static_cast<CXTPReportGroupRow*>(row)->GetCaption()));
    else
      records++;
  }
  const CString column = zephtest::LoadText(38994) + ": ";
  EXPECT_EQ(groups, (std::vector<std::string>{std::string(column + zephtest::LoadText(38996)),
                                              std::string(column + zephtest::LoadText(38997)),
                                              std::string(column + zephtest::LoadText(38998)),
                                              std::string(column + zephtest::LoadText(38999))}))
      << "four age groups, oldest first";
  EXPECT_EQ(records, 4);
  // A record row is taller than a group row by its preview line.
  CXTPReportRow* first = rows->GetAt(1);
  ASSERT_FALSE(first->IsGroupRow());
  EXPECT_GT(first->GetHeight(nullptr, 600), rows->GetAt(0)->GetHeight(nullptr, 600));
  EXPECT_EQ(first->GetRecord()->GetItemPreview()->GetPreviewText(), CString("a message of last year"));

  // Rows as they are drawn: grey for IDType 1, pink for the others; none on a group row.
  XTP_REPORTRECORDITEM_METRICS metrics;
  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pControl = &grid;
  for (int i = 0; i < rows->GetCount(); i++) {
    CXTPReportRow* row = rows->GetAt(i);
    if (row->IsGroupRow()) continue;
    auto* rec = static_cast<CMsgRecord*>(row->GetRecord());
    args.pRow = row;
    // Fresh metrics for each row, so a colour set for the row before cannot be mistaken for this
    // one's.
    metrics = XTP_REPORTRECORDITEM_METRICS();
    rec->GetItemMetrics(&args, &metrics);
    EXPECT_EQ(metrics.clrBackground, rec->GetMsg()->IDType == "1" ? RGB(225, 225, 225) : RGB(255, 192, 225))
        << rec->GetMsg()->Title;
  }
  // With no focused row, and after a forced repaint, the scan sees the rows' own background
  // colours.
  grid.SetFocusedRow(nullptr);
  dlg.UpdateWindow();
  EXPECT_TRUE(HasColour(grid.GetSafeHwnd(), RGB(225, 225, 225)));
  EXPECT_TRUE(HasColour(grid.GetSafeHwnd(), RGB(255, 192, 225)));
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because the folder may be there from an earlier run.
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(dlg.GetSafeHwnd(), (shots + "/msg-history.png").c_str()));

  // A message that arrives while the dialog is open joins today's group.
  CSysMsgRecords more;
  more.push_back(Msg("just now", m_now));
  dlg.AddRecords(more);
  EXPECT_TRUE(more.empty());
  // Four group rows and four records made 8 rows; the new record adds one and needs no fifth
  // group, so 9.
  EXPECT_EQ(rows->GetCount(), 9);
  dlg.DestroyWindow();
}

TEST_F(MsgHistoryDlgTest, MessagePageButtonFillsTheTradeServiceAndHeaders) {
  struct Opened {
    std::string url, headers, title;
  };
  std::vector<Opened> opened;
  MsgHistoryHooks hooks;
  // Index 0 alone has a service name, and both @TSID marks in the address are filled with it.
  hooks.tradeServiceName = [](int i) { return i == 0 ? CString("TS01") : CString(); };
  hooks.httpHeaders = [] { return CString("SORREL-USER: u1\r\n"); };
  hooks.openUrl = [&](LPCSTR u, LPCSTR h, LPCSTR t) { opened.push_back({u, h, t}); };
  CMsgHistoryDlg::SetHooks(hooks);
  CMsgHistoryDlg dlg;
  ASSERT_TRUE(dlg.CreateHistory());
  // Without an address the click must not reach openUrl; the same click after SetMoreUrl opens one
  // page.
  SendMessageA(dlg.GetSafeHwnd(), WM_COMMAND, CMsgHistoryDlg::kIdMore, 0);
  EXPECT_TRUE(opened.empty()) << "no address: nothing opens";
  dlg.SetMoreUrl("https://broker.example/notice?ts=@TSID&again=@TSID");
  SendMessageA(dlg.GetSafeHwnd(), WM_COMMAND, CMsgHistoryDlg::kIdMore, 0);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].url, "https://broker.example/notice?ts=TS01&again=TS01");
  EXPECT_EQ(opened[0].headers, "SORREL-USER: u1\r\n");
  EXPECT_EQ(opened[0].title, std::string(zephtest::LoadText(37093)));
  EXPECT_EQ(dlg.GetReport().GetRows()->GetCount(), 0) << "an empty store shows no rows";
  dlg.DestroyWindow();
}

}  // namespace

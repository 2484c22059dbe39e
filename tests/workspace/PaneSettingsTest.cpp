// The pane frame's settings commands: they work on copies (the pane sees a
// fresh copy only after OK), the column counts, the column-set dialog with
// its fallback to the default set and its wrapped preview, the forwarded
// commands, the modal guard and the message window made with the frame.
#include <gtest/gtest.h>

#include <ZephTitleMgr.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "ColumnSetDlg.h"
#include "DialogDriver.h"
#include "ModalGuard.h"
#include "PaneFrame.h"
#include "RegionLibrary.h"
#include "TempDir.h"
#include "ZEVModeData.h"
#include "zwin/PaintHooks.h"

namespace {

using zephtest::RegionLibrary;

// A pane that keeps what it was handed.
class CTestPane : public CPaneWnd {
 public:
  void ApplyModeData(CModeData* pData) override {
    applied++;
    if (auto* q = dynamic_cast<CQuoteModeData*>(pData)) {
      titleID = q->GetTitleListID();
      columns = q->GetColumnCount();
    }
    if (auto* z = dynamic_cast<ZEVModeData*>(pData)) columns = z->GetColumn();
    CPaneWnd::ApplyModeData(pData);
  }
  int applied = 0;
  int columns = 0;
  CString titleID;
};

class CTestFrame : public CPaneFrame {
 public:
  std::vector<UINT> forwarded;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == 7511 || LOWORD(wParam) == 6121) forwarded.push_back(LOWORD(wParam));
    return CPaneFrame::OnCommand(wParam, lParam);
  }
};

class PaneSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    ASSERT_TRUE(titles.Init(dir.path().c_str()));
    ASSERT_TRUE(titles.AddNewTitle("U1", "自選", 5, "2,48,52"));
    CColumnSetDlg::SetTitleMgrSource([this] { return &titles; });
    CModalGuard::SetMessageFunction([this](CWnd*, UINT nID) { refusals.push_back(nID); });
    ASSERT_TRUE(frame.CreateEx(0, NULL, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
    ASSERT_TRUE(pane.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 1));
  }
  void TearDown() override {
    pane.DestroyWindow();
    frame.DestroyWindow();
    CColumnSetDlg::SetTitleMgrSource(nullptr);
    CModalGuard::SetMessageFunction(nullptr);
    AfxSetResourceHandle(oldRes);
  }
  template <class T>
  T* UsePane(int nKind) {
    auto data = std::make_unique<T>();
    T* p = data.get();
    record = std::make_unique<CPaneRecord>();
    record->SetMode(nKind);
    record->AddModeData(data.release(), nKind);
    frame.SetActivePane(record.get(), &pane);
    return p;
  }
  void Command(UINT nID) { frame.SendMessage(WM_COMMAND, nID, 0); }
  CString DefaultID() {
    std::unique_ptr<CZephTitle> def(titles.GetDefault());
    return def ? def->GetID() : CString();
  }
  HINSTANCE oldRes = NULL;
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::TempDir dir;
  CZephTitleMgr titles;
  std::vector<UINT> refusals;
  CTestFrame frame;
  CTestPane pane;
  std::unique_ptr<CPaneRecord> record;
};

TEST_F(PaneSettingsTest, ColumnCountsGoToACopyOfTheirPaneKind) {
  ZEVModeData* zev = UsePane<ZEVModeData>(PANEKIND_TIMESALES);
  Command(9663);
  EXPECT_EQ(pane.applied, 1);
  EXPECT_EQ(pane.columns, 3);
  EXPECT_EQ(zev->GetColumn(), 1) << "the pane's own object is left to the pane";

  CQuoteModeData* quote = UsePane<CQuoteModeData>(PANEKIND_QUOTE);
  quote->SetTitleListID("U1");
  Command(9661);
  EXPECT_EQ(pane.applied, 2);
  EXPECT_EQ(pane.columns, 1);
  EXPECT_EQ(pane.titleID, "U1") << "every other setting is copied";

  UsePane<CQuoteModeData>(2);  // another kind: left alone
  Command(9664);
  frame.SetActivePane(nullptr, &pane);  // no record: nothing
  Command(9662);
  EXPECT_EQ(pane.applied, 2);
}

TEST_F(PaneSettingsTest, ForwardedCommandsAndTheMessageWindow) {
  Command(7103);
  Command(7109);
  EXPECT_EQ(frame.forwarded, (std::vector<UINT>{7511, 6121}));

  CMsgWnd* msg = frame.GetMsgWnd();
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->GetOwnerFrame(), static_cast<IMsgWndOwner*>(&frame));
  frame.SetActivePane(nullptr, &pane);
  pane.ShowWindow(SW_HIDE);
  msg->ShowMessage(1);
  frame.SendMessage(WM_NULL);
  msg->CloseMessage();
  EXPECT_FALSE(msg->IsWindowVisible());
  EXPECT_EQ(frame.GetMessageState(), 0);
  EXPECT_TRUE(pane.IsWindowVisible()) << "the pane shows again";
}

TEST_F(PaneSettingsTest, ColumnSetCancelLeavesThePaneAndADeletedSetFallsBack) {
  CQuoteModeData* quote = UsePane<CQuoteModeData>(PANEKIND_QUOTE);
  quote->SetTitleListID("DELETED");
  int selected = -2;
  std::string shown;
  bool editEnabled = false;
  {
    dlgtest::Driver d({[&](HWND dlg) {
                         selected = dlgtest::Selected(dlg, IDC_COLUMNSET_LIST, true);
                         shown = dlgtest::Text(dlg, IDC_COLUMNSET_LIST);
                         editEnabled = IsWindowEnabled(GetDlgItem(dlg, IDC_COLUMNSET_EDIT));
                         EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, IDC_COLUMNSET_LINE)));
                         dlgtest::SelectRow(dlg, IDC_COLUMNSET_LIST, titles.GetCount() - 1, true);
                       },
                       dlgtest::Cancel});
    Command(7104);
    EXPECT_FALSE(d.TimedOut());
  }
  EXPECT_EQ(selected, 0) << "the default set";
  EXPECT_EQ(shown, std::string(titles.GetTitle(0)->GetDispName()));
  EXPECT_TRUE(editEnabled);
  EXPECT_EQ(pane.applied, 0) << "Cancel leaves the pane alone";
  EXPECT_EQ(quote->GetTitleListID(), "DELETED");

  {
    dlgtest::Driver d({[&](HWND dlg) { dlgtest::SelectRow(dlg, IDC_COLUMNSET_LIST, titles.GetCount() - 1, true); },
                       dlgtest::Ok});
    Command(7104);
  }
  EXPECT_EQ(pane.applied, 1);
  EXPECT_EQ(pane.titleID, "U1");
  EXPECT_EQ(quote->GetTitleListID(), "DELETED") << "the pane got a fresh copy";
}

TEST_F(PaneSettingsTest, SecondModalIsRefusedAndSignalSheetNeedsShowDB) {
  UsePane<CQuoteModeData>(PANEKIND_QUOTE);
  {
    CModalGuard other;  // another dialog is open
    Command(7104);
    Command(9662);
  }
  EXPECT_EQ(refusals, (std::vector<UINT>{35077, 35077}));
  EXPECT_EQ(pane.applied, 0);

  CSignalModeData* signal = UsePane<CSignalModeData>(9);
  signal->SetShowDB(FALSE);
  {
    dlgtest::Driver d({dlgtest::Cancel});
    Command(7108);
    EXPECT_EQ(d.Ran(), 0u) << "ShowDB off opens nothing";
  }
  // The sheets have no pages until their panes bring them: the run fails as
  // an empty sheet fails, and the pane is left alone.
  signal->SetShowDB(TRUE);
  Command(7108);
  EXPECT_EQ(pane.applied, 0);
}

TEST_F(PaneSettingsTest, PreviewWrapsToTheEditWidth) {
  // Every field of the dictionary: far more than one line holds.
  CString value;
  for (int i = 0; i < titles.GetFieldCount() && i < 40; i++) {
    if (!value.IsEmpty()) value += ",";
    value.AppendFormat("%d", titles.GetFieldID(i));
  }
  ASSERT_TRUE(titles.AddNewTitle("WIDE", "寬", 5, value));
  CQuoteModeData data;
  data.SetTitleListID("WIDE");
  CColumnSetDlg dlg(&frame, &data);
  int lines = 0, widest = 0, width = 0;
  std::string firstLine;
  dlgtest::Driver d({[&](HWND h) {
                       HWND edit = GetDlgItem(h, IDC_COLUMNSET_PREVIEW);
                       RECT rc{};
                       SendMessageA(edit, EM_GETRECT, 0, (LPARAM)&rc);
                       width = rc.right - rc.left;
                       lines = (int)SendMessageA(edit, EM_GETLINECOUNT, 0, 0);
                       HDC dc = GetDC(h);
                       HGDIOBJ old = SelectObject(dc, (HGDIOBJ)SendMessageA(edit, WM_GETFONT, 0, 0));
                       for (int i = 0; i < lines; i++) {
                         char buf[512] = {};
                         *(WORD*)buf = sizeof buf - 1;
                         int n = (int)SendMessageA(edit, EM_GETLINE, i, (LPARAM)buf);
                         buf[n] = 0;
                         std::string s(buf);
                         while (!s.empty() && s.back() == ' ') s.pop_back();  // the blank after the last field
                         if (i == 0) firstLine = s;
                         SIZE sz{};
                         GetTextExtentPoint32A(dc, s.c_str(), (int)s.size(), &sz);
                         widest = std::max(widest, (int)sz.cx);
                       }
                       SelectObject(dc, old);
                       ReleaseDC(h, dc);
                       std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
                       mkdir(shots.c_str(), 0755);
                       EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/column-set.png").c_str()));
                     },
                     dlgtest::Ok});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_GT(lines, 2) << "several lines";
  EXPECT_LE(widest, width) << "no line wider than the edit";
  EXPECT_FALSE(firstLine.empty());
  EXPECT_EQ(dlg.GetModeData().GetTitleListID(), "WIDE");
}

}  // namespace

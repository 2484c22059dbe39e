// The pane frame's settings commands: they work on copies (the pane sees a
// fresh copy only after OK), the column counts, the column-set dialog with
// its fallback to the default set and its wrapped preview, the forwarded
// commands, the modal guard and the message window of a warrant page.
#include <gtest/gtest.h>

#include <ZephTitleMgr.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "ColumnSetDlg.h"
#include "DialogDriver.h"
#include "ModalGuard.h"
#include "PageFixture.h"
#include "PaneFrame.h"
#include "RegionLibrary.h"
#include "TempDir.h"
#include "ZEVModeData.h"
#include "zwin/PaintHooks.h"

namespace {

using zephtest::RegionLibrary;

// A pane that keeps what it was handed, and the commands the frame passes it.
class CTestPane : public CPaneWnd {
  // The MFC runtime class lets the page create this pane from the class map that Classes()
  // returns.
  DECLARE_DYNCREATE(CTestPane)

 public:
  // Takes its notes before the base class gets the pointer, so they don't depend on what the base
  // class does with the object. Settings that are neither quote nor ZEV data only raise the count.
  void ApplyModeData(CModeData* pData) override {
    applied++;
    if (auto* q = dynamic_cast<CQuoteModeData*>(pData)) {
      titleID = q->GetTitleListID();
      columns = q->GetColumnCount();
      cycleMode = q->GetCycleMode();
      // Without the clear, a second application would append its ids to those of the first.
      checkedAlerts.clear();
      for (INT_PTR i = 0; i < q->GetCheckedAlertIDArray().GetSize(); i++)
        checkedAlerts.push_back(LPCSTR(q->GetCheckedAlertIDArray()[i]));
    }
    if (auto* z = dynamic_cast<ZEVModeData*>(pData)) columns = z->GetColumn();
    CPaneWnd::ApplyModeData(pData);
  }
  // Takes a command only when it is really being dispatched: a non-null pInfo means that MFC is
  // merely asking for the handler. TRUE ends the routing here, so neither id reaches the base
  // class.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override {
    if (nCode == CN_COMMAND && !pInfo && (nID == 7511 || nID == 6121)) {
      forwarded.push_back(nID);
      return TRUE;
    }
    return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
  }
  // Counts from the creation of this pane. UsePane() opens a new page, so the count starts at 0
  // again after each call.
  int applied = 0;
  int columns = 0;
  CString titleID;
  int cycleMode = 0;
  std::vector<std::string> checkedAlerts;
  std::vector<UINT> forwarded;
};
IMPLEMENT_DYNCREATE(CTestPane, CPaneWnd)

class PaneSettingsTest : public panetest::PageFixture {
 protected:
  // U1 is added last, so it is the bottom row of the column-set list, which the dialog tests reach
  // as GetCount() - 1. Refused commands are noted in refusals by message id, and the tests compare
  // the whole list.
  void SetUp() override {
    PageFixture::SetUp();
    ASSERT_TRUE(titles.Init(dir.path().c_str()));
    ASSERT_TRUE(titles.AddNewTitle("U1", "自選", 5, "2,48,52"));
    CColumnSetDlg::SetTitleMgrSource([this] { return &titles; });
    CModalGuard::SetMessageFunction([this](CWnd*, UINT nID) { refusals.push_back(nID); });
  }
  // Both hooks are lambdas that hold this fixture, so they must be gone before it is destroyed.
  void TearDown() override {
    CColumnSetDlg::SetTitleMgrSource(nullptr);
    CModalGuard::SetMessageFunction(nullptr);
    PageFixture::TearDown();
  }
  // pane() relies on this map: each kind used in these tests has to produce a CTestPane.
  std::map<int, CRuntimeClass*> Classes() override {
    std::map<int, CRuntimeClass*> m;
    for (int k = 1; k <= 16; k++)
      if (k != 13) m[k] = RUNTIME_CLASS(CTestPane);
    return m;
  }
  // A page of one frame whose one tab is of the kind, with new settings of class T.
  template <class T>
  T* UsePane(int nKind, LPCSTR lpszRule = "") {
    // Closing first gives each call a new page and a new pane, even within one test. The frame is
    // activated before its active record receives the settings. Tests use the returned pointer to
    // set up and inspect the original object; they never delete it.
    Close();
    EXPECT_TRUE(Open({panetest::Page({{{nKind}}}, lpszRule)}));
    frame = FrameAt(0);
    m_pPage->ActivateFrame(frame);
    auto* p = new T;
    frame->GetActiveRecord()->AddModeData(p, nKind);
    return p;
  }
  // Looked up anew at each call, so it follows a reopened page. It needs an active pane of class
  // CTestPane, since the cast is dereferenced unchecked.
  CTestPane& pane() { return *dynamic_cast<CTestPane*>(frame->GetActivePane()); }
  // SendMessage returns only when the command has been handled. A command that opens a modal
  // dialog therefore blocks here, and its Driver must exist beforehand to end the dialog.
  void Command(UINT nID) { frame->SendMessage(WM_COMMAND, nID, 0); }
  CString DefaultID() {
    std::unique_ptr<CZephTitle> def(titles.GetDefault());
    return def ? def->GetID() : CString();
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  // Declared before titles, so the folder outlives the manager that was initialised with its path.
  zephtest::TempDir dir;
  CZephTitleMgr titles;
  std::vector<UINT> refusals;
  CPaneFrame* frame = nullptr;
};

TEST_F(PaneSettingsTest, ColumnCountsGoToACopyOfTheirPaneKind) {
  ZEVModeData* zev = UsePane<ZEVModeData>(PANEKIND_TIMESALES);
  // Command 9663 asks for three columns, and 9661 below asks for one.
  Command(9663);
  EXPECT_EQ(pane().applied, 1);
  EXPECT_EQ(pane().columns, 3);
  EXPECT_EQ(zev->GetColumn(), 1) << "the pane's own object is left to the pane";

  CQuoteModeData* quote = UsePane<CQuoteModeData>(PANEKIND_QUOTE);
  quote->SetTitleListID("U1");
  Command(9661);
  // One again, not two: the second UsePane() call brought a new pane.
  EXPECT_EQ(pane().applied, 1);
  EXPECT_EQ(pane().columns, 1);
  EXPECT_EQ(pane().titleID, "U1") << "every other setting is copied";

  // The settings are still quote data, so it is the pane kind that decides here and not the class
  // of the settings object.
  UsePane<CQuoteModeData>(2);  // another kind: left alone
  Command(9664);
  EXPECT_EQ(pane().applied, 0);
  UsePane<CQuoteModeData>(PANEKIND_QUOTE);
  // The reference is taken while the active index is still valid, because pane() itself goes
  // through the active pane. The page has a single tab, so index 5 matches no record.
  CTestPane& p = pane();
  m_pDoc->GetPageSet()->GetActivePage()->GetFrameAt(0)->m_nActive = 5;  // no active record: nothing
  Command(9662);
  EXPECT_EQ(p.applied, 0);
}

TEST_F(PaneSettingsTest, ForwardedCommandsAndTheMessageWindow) {
  UsePane<CQuoteModeData>(PANEKIND_QUOTE);
  // The frame translates the ids: 7103 arrives at the pane as 7511, and 7109 as 6121.
  Command(7103);
  Command(7109);
  EXPECT_EQ(pane().forwarded, (std::vector<UINT>{7511, 6121})) << "through the frame to its active pane";
  EXPECT_EQ(frame->GetMsgWnd(), nullptr) << "only warrant pages have one";

  UsePane<CQuoteModeData>(PANEKIND_QUOTE, "Warrant");
  CMsgWnd* msg = frame->GetMsgWnd();
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->GetDlgCtrlID(), IDC_PANE_MSGWND);
  EXPECT_EQ(msg->GetOwnerFrame(), static_cast<IMsgWndOwner*>(frame));
  EXPECT_FALSE(msg->IsWindowVisible());
  // Hidden by hand first, so the last check can pass only if something shows the pane again after
  // this line.
  pane().ShowWindow(SW_HIDE);
  msg->ShowMessage(1);
  frame->SendMessage(WM_NULL);
  msg->CloseMessage();
  EXPECT_FALSE(msg->IsWindowVisible());
  EXPECT_FALSE(frame->IsMessageShown());
  EXPECT_TRUE(pane().IsWindowVisible()) << "the pane shows again";
}

TEST_F(PaneSettingsTest, ColumnSetCancelLeavesThePaneAndADeletedSetFallsBack) {
  CQuoteModeData* quote = UsePane<CQuoteModeData>(PANEKIND_QUOTE);
  // No set has this id, so the dialog has to choose a row by itself.
  quote->SetTitleListID("DELETED");
  // Neither a row nor the usual -1 for no selection, so a step that never ran can't pass for row
  // 0.
  int selected = -2;
  std::string shown;
  bool editEnabled = false;
  {
    dlgtest::Driver d({[&](HWND dlg) {
                         selected = dlgtest::Selected(dlg, IDC_COLUMNSET_LIST, true);
                         shown = dlgtest::Text(dlg, IDC_COLUMNSET_LIST);
                         editEnabled = IsWindowEnabled(GetDlgItem(dlg, IDC_COLUMNSET_EDIT));
                         EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, IDC_COLUMNSET_LINE)));
                         // The selection moves to U1 before Cancel. With row 0 still selected, an
                         // untouched pane would prove less.
                         dlgtest::SelectRow(dlg, IDC_COLUMNSET_LIST, titles.GetCount() - 1, true);
                       },
                       dlgtest::Cancel});
    Command(7104);
    EXPECT_FALSE(d.TimedOut());
  }
  EXPECT_EQ(selected, 0) << "the default set";
  EXPECT_EQ(shown, std::string(titles.GetTitle(0)->GetDispName()));
  EXPECT_TRUE(editEnabled);
  EXPECT_EQ(pane().applied, 0) << "Cancel leaves the pane alone";
  EXPECT_EQ(quote->GetTitleListID(), "DELETED");

  {
    // The last row is U1, added in SetUp().
    dlgtest::Driver d({[&](HWND dlg) { dlgtest::SelectRow(dlg, IDC_COLUMNSET_LIST, titles.GetCount() - 1, true); },
                       dlgtest::Ok});
    Command(7104);
  }
  // Counts both runs of the dialog: the cancelled one added nothing, the confirmed one added one.
  EXPECT_EQ(pane().applied, 1);
  EXPECT_EQ(pane().titleID, "U1");
  EXPECT_EQ(quote->GetTitleListID(), "DELETED") << "the pane got a fresh copy";
}

TEST_F(PaneSettingsTest, SecondModalIsRefusedAndSignalSheetNeedsShowDB) {
  UsePane<CQuoteModeData>(PANEKIND_QUOTE);
  {
    CModalGuard other;  // another dialog is open
    // The guard covers more than dialogs: 9662 only sets a column count, yet it is refused like
    // 7104. That makes two entries of 35077. The guard ends with this block, which lets the sheet
    // below open.
    Command(7104);
    Command(9662);
  }
  EXPECT_EQ(refusals, (std::vector<UINT>{35077, 35077}));
  EXPECT_EQ(pane().applied, 0);

  CSignalModeData* signal = UsePane<CSignalModeData>(9);
  signal->SetShowDB(FALSE);
  {
    dlgtest::Driver d({dlgtest::Cancel});
    Command(7108);
    // Ran() counts the driver steps carried out. Zero means that no dialog came up for the Cancel
    // step.
    EXPECT_EQ(d.Ran(), 0u) << "ShowDB off opens nothing";
  }
  // With ShowDB on the sheet opens; Cancel leaves the pane alone.
  signal->SetShowDB(TRUE);
  {
    dlgtest::Driver d({dlgtest::Cancel});
    Command(7108);
    EXPECT_EQ(d.Ran(), 1u);
  }
  EXPECT_EQ(pane().applied, 0);
}

// --- s130 ---
// The quote board's sheet from the frame's settings command: Cancel leaves
// the pane alone; OK hands it a copy with its alert ids normalised, never its
// own object; a second modal dialog is refused.
TEST_F(PaneSettingsTest, QuoteBoardSheetFromTheSettingsCommand) {
  CQuoteModeData* quote = UsePane<CQuoteModeData>(PANEKIND_QUOTE);
  CStringArray checked;
  // Only X is checked by the test. The alert condition below adds a second id, so the copy after
  // OK lists X and then AL000134.TW.
  checked.Add("X");
  quote->SetCheckedAlertIDArray(checked);
  CSignalCondition alert(1, 0, 1);
  alert.GetValues().push_back(5);
  quote->SetAlertConditions({alert});
  auto toggleCycleMode = [](HWND dlg) {
    // The check box sits on a page inside the sheet, and pages are child windows of the dialog
    // class #32770. CheckDlgButton sends no click notification, so a click follows it.
    HWND page = ::FindWindowExA(dlg, NULL, "#32770", NULL);
    ::CheckDlgButton(page, 1185, BST_CHECKED);
    dlgtest::Click(page, 1185);
  };
  {
    dlgtest::Driver d({[&](HWND dlg) {
      toggleCycleMode(dlg);
      dlgtest::Cancel(dlg);
    }});
    Command(6115);
    EXPECT_EQ(d.Ran(), 1u);
  }
  // The box was changed before Cancel, so this shows that the edit was dropped.
  EXPECT_EQ(pane().applied, 0);
  {
    dlgtest::Driver d({[&](HWND dlg) {
      toggleCycleMode(dlg);
      dlgtest::Ok(dlg);
    }});
    Command(6115);
    EXPECT_EQ(d.Ran(), 1u);
  }
  EXPECT_EQ(pane().applied, 1);
  EXPECT_EQ(pane().cycleMode, 1);
  EXPECT_EQ(pane().checkedAlerts, (std::vector<std::string>{"X", "AL000134.TW"}));
  EXPECT_EQ(quote->GetCycleMode(), 0) << "the pane's own object is left to the pane";
  {
    CModalGuard other;
    dlgtest::Driver d({dlgtest::Cancel});
    Command(6115);
    EXPECT_EQ(d.Ran(), 0u);
  }
  // Exactly one refusal: the two earlier sheets opened unhindered, so the first had released the
  // guard before the second came.
  EXPECT_EQ(refusals, (std::vector<UINT>{35077}));
}

TEST_F(PaneSettingsTest, PreviewWrapsToTheEditWidth) {
  // Every field of the dictionary: far more than one line holds.
  CString value;
  // Joins at most 40 field ids with commas, with none before the first.
  for (int i = 0; i < titles.GetFieldCount() && i < 40; i++) {
    if (!value.IsEmpty()) value += ",";
    value.AppendFormat("%d", titles.GetFieldID(i));
  }
  ASSERT_TRUE(titles.AddNewTitle("WIDE", "寬", 5, value));
  CQuoteModeData data;
  data.SetTitleListID("WIDE");
  CColumnSetDlg dlg(&m_main, &data);
  int lines = 0, widest = 0, width = 0;
  std::string firstLine;
  dlgtest::Driver d({[&](HWND h) {
                       HWND edit = GetDlgItem(h, IDC_COLUMNSET_PREVIEW);
                       // EM_GETRECT gives the area in which the edit lays out its text, which can
                       // be narrower than its client area.
                       RECT rc{};
                       SendMessageA(edit, EM_GETRECT, 0, (LPARAM)&rc);
                       width = rc.right - rc.left;
                       lines = (int)SendMessageA(edit, EM_GETLINECOUNT, 0, 0);
                       HDC dc = GetDC(h);
                       // Text has to be measured in the edit's own font; the dialog's DC starts
                       // with a different default, and the widths would not match the wrapping.
                       HGDIOBJ old = SelectObject(dc, (HGDIOBJ)SendMessageA(edit, WM_GETFONT, 0, 0));
                       for (int i = 0; i < lines; i++) {
                         // EM_GETLINE reads the buffer size from the first WORD and adds no
                         // terminator. Announcing 511 of the 512 bytes keeps room for the zero at
                         // buf[n].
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
                       // The result is ignored because the folder may exist from an earlier run.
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

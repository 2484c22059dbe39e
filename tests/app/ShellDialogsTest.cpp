// The system parameter sheet and the trade-login prompt on the headless display,
// with their templates and texts from the region library.
#include <gtest/gtest.h>
#include <KorrProxy.h>
#include <afxdlgs.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "AppPath.h"
#include "DialogDriver.h"
#include "KorrCallListener.h"
#include "PageControls.h"
#include "PageFileDlgs.h"
#include "SysParam.h"
#include "SysparamDlg.h"
#include "TempDir.h"
#include "TradeLoginPromptDlg.h"
#include "zwin/Path.h"
#include "RegionLibrary.h"

namespace {

using zephtest::RegionLibrary;

// Drives two dialogs from code: the trade-login prompt, run modally with its button presses queued
// in advance, and the system parameter sheet, created modeless and worked through its pages'
// controls. The shared fixture makes the region library the resource source and afterwards puts
// the former one back. A sheet test fills a CSysParam, opens the sheet on it with a recording
// host, changes controls and closes the sheet, then checks the parameters and what the host was
// asked. Parameters are set before Open, because the sheet is expected to show them and to write
// them back on OK.
class RegionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegionLibrary(), nullptr);
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
  }
  void TearDown() override { AfxSetResourceHandle(m_oldRes); }
  HINSTANCE m_oldRes = NULL;
};

// ---- the trade-login prompt

// Presses the scripted buttons once the prompt runs.
class CScriptedPrompt : public CTradeLoginPromptDlg {
 public:
  // A null pText is a caller that gave no text. The presses are control ids, used in the order
  // given.
  CScriptedPrompt(CString* pText, std::vector<UINT> presses) : CTradeLoginPromptDlg(NULL, pText), m_presses(presses) {}

 protected:
  BOOL OnInitDialog() override {
    const BOOL r = CTradeLoginPromptDlg::OnInitDialog();
    // Posted rather than sent, so the clicks wait in the queue until DoModal's message loop runs
    // and then arrive in order, after the initialisation is done.
    for (UINT id : m_presses) PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    return r;
  }
  std::vector<UINT> m_presses;
};

using TradeLoginPromptTest = RegionFixture;

TEST_F(TradeLoginPromptTest, ReminderButtonWaitsOnceWhenTheCallerGaveAText) {
  CString text = "notice";
  // The state is read after the prompt has closed. With a text, {8, 8} goes from state 1 to 2 on
  // the first press and closes with result 8 on the second; without a text the first 8 closes at
  // once and the state is still 1.
  const struct {
    CString* pText;
    std::vector<UINT> presses;
    INT_PTR result;
    int state;
  } cases[] = {
      {nullptr, {8}, 8, 1},
      {&text, {8, IDOK}, IDOK, 2},  // the first press only changes the state
      {&text, {8, 8}, 8, 2},
      {nullptr, {IDOK}, IDOK, 1},
      {&text, {IDCANCEL}, IDCANCEL, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.pText ? "text" : "no text") << " presses " << c.presses.size());
    CScriptedPrompt dlg(c.pText, c.presses);
    EXPECT_EQ(dlg.DoModal(), c.result);
    EXPECT_EQ(dlg.GetState(), c.state);
  }
  // The prompt gets a pointer to the caller's own string, so this checks that none of the runs
  // altered it.
  EXPECT_STREQ(text, "notice");
}

// ---- the system parameter sheet

class CRecordingSysparamHost : public ISysparamDlgHost {
 public:
  std::vector<UINT> messages;
  // Returned by every ShowMessage call, so a question is declined unless the test sets another
  // answer first.
  int answer = IDNO;
  // What the sheet is told the keys are, by index. SetHotKey records into setKeys and leaves these
  // alone, so a reopened sheet is told F2 and F3 again.
  UINT keys[2] = {VK_F2, VK_F3};
  std::vector<std::pair<int, UINT>> setKeys;
  // Empty plays a cancelled choice: ChoosePageFile returns FALSE and does not touch the caller's
  // string.
  CString chosenFile;
  CString homeName, homeUrl;
  int cleared = 0;

  BOOL GetHotKey(int i, UINT& vk) override {
    vk = keys[i];
    return TRUE;
  }
  BOOL SetHotKey(int i, UINT vk) override {
    setKeys.emplace_back(i, vk);
    return TRUE;
  }
  BOOL ChoosePageFile(CWnd*, CString& file) override {
    if (chosenFile.IsEmpty()) return FALSE;
    file = chosenFile;
    return TRUE;
  }
  BOOL GetProgramHomePage(int, CString& name, CString& url) override {
    if (homeName.IsEmpty()) return FALSE;
    name = homeName;
    url = homeUrl;
    return TRUE;
  }
  BOOL ClearRecentSymbols() override {
    cleared++;
    return TRUE;
  }
  // Records the text id and returns at once; a real message box would wait for a click that never
  // comes in a headless run.
  int ShowMessage(CWnd*, UINT nID, UINT) override {
    messages.push_back(nID);
    return answer;
  }
};

// Keeps the sheet modeless, so a test can look at the controls between two clicks. The sheet is
// handed raw pointers to m_param and m_host, which is why both are declared before it and
// destroyed after it.
class SysparamDlgTest : public RegionFixture {
 protected:
  void SetUp() override {
    RegionFixture::SetUp();
    m_param = std::make_unique<CSysParam>();
    m_param->SetHomePageType(0, 0);
    m_param->SetHomePageUrl(0, "");
    std::ofstream(m_dir.file("page.zep")) << "<Page/>";
    // The parameters and the edits hold Windows paths, so the file is written under its host path
    // but compared in its Windows form.
    m_page = zwin::ToWinPath(m_dir.file("page.zep"));
  }
  void TearDown() override {
    // A test may leave the sheet open or have closed it already. A window still there is destroyed
    // before the sheet object goes and before the region library stops being the resource source.
    if (m_sheet && m_sheet->m_hWnd) m_sheet->DestroyWindow();
    m_sheet.reset();
    StopListening();
    RegionFixture::TearDown();
  }

  void Open() {
    // May be called again after the sheet was closed: the new sheet is built first, then the
    // assignment deletes the old one.
    m_sheet = std::make_unique<CSysparamDlg>("sheet", nullptr, 0, m_param.get(), &m_host);
    ASSERT_TRUE(m_sheet->Create());
  }
  HWND Page1() const { return m_sheet->GetTab1().GetSafeHwnd(); }
  // Makes the second page the active one before asking for its window, as a property page gets its
  // window when it is first shown. The page stays active afterwards.
  HWND Page2() {
    m_sheet->SetActivePage(m_sheet->GetSecondPageIndex());
    return m_sheet->GetTab2().GetSafeHwnd();
  }
  // OK; whether the sheet closed.
  bool PressOk() { return pagetest::PressOk(*m_sheet); }
  static void Click(HWND page, int id) { pagetest::Click(page, id); }
  static bool Checked(HWND page, int id) { return pagetest::Checked(page, id); }
  static bool Enabled(HWND page, int id) { return pagetest::Enabled(page, id); }
  static int Sel(HWND page, int id) { return (int)::SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0); }
  // CB_SETCURSEL sends the parent no selection notice, so the sheet learns of the choice only by
  // reading the control itself.
  static void Select(HWND page, int id, int i) { ::SendDlgItemMessageA(page, id, CB_SETCURSEL, i, 0); }
  static std::string Text(HWND page, int id) {
    char buf[512] = {0};
    ::GetDlgItemTextA(page, id, buf, sizeof buf);
    return buf;
  }

  // The data-service commands the sheet announces.
  void Listen() { ASSERT_TRUE(m_korr.Start()); }
  // Pumps messages before reading, so that announcements still under way can arrive. The codes add
  // up over several sheets unless the listener is cleared in between.
  std::vector<int> Heard() {
    m_korr.Pump(200);
    return m_korr.Codes();
  }
  void StopListening() { m_korr.Stop(); }
  KorrCallListener m_korr;
  zephtest::TempDir m_dir;
  std::string m_page;
  std::unique_ptr<CSysParam> m_param;
  CRecordingSysparamHost m_host;
  std::unique_ptr<CSysparamDlg> m_sheet;
};

}  // namespace

TEST_F(SysparamDlgTest, PagesShowTheParameters) {
  m_param->m_nInvalidIDType = 2;
  m_param->SetCustomPage0("");
  // Only the second custom page has a path, so its option is the checked one and its edit is
  // enabled, while the first page's edit 1121 and browse button 1101 stay disabled.
  m_param->SetCustomPage1(m_page.c_str());
  m_param->SetDefaultFont(20);
  m_param->m_bSaveSettingByAcc = 1;
  m_param->m_nKeyBoardType = 1;
  m_param->m_bUseLastPage = 0;
  m_param->m_bLastPage = 1;
  m_param->m_nGridLineType = 2;
  m_param->m_bShowDataUpdateBkClr = 1;
  m_param->m_bMiniWarningMsg = 1;
  m_param->m_bShowSimQuote = 0;
  m_param->SetHomePageType(0, 1);
  m_host.homeName = "大盤";
  m_host.homeUrl = "page://sys/market";
  Open();
  HWND p1 = Page1();
  EXPECT_TRUE(Checked(p1, 1165));
  EXPECT_TRUE(Checked(p1, 1166));
  EXPECT_FALSE(Enabled(p1, 1121));
  EXPECT_FALSE(Enabled(p1, 1101));
  EXPECT_TRUE(Checked(p1, 1169));
  EXPECT_TRUE(Enabled(p1, 1122));
  EXPECT_EQ(Text(p1, 1122), m_page);
  EXPECT_EQ(Text(p1, 1242), "20");
  EXPECT_EQ(Sel(p1, 1245), 1);  // F2
  EXPECT_EQ(Sel(p1, 1246), 2);
  // One entry for each of F1 to F12, so an entry's index is the key's number less one: F3 is entry
  // 2.
  EXPECT_EQ(::SendDlgItemMessageA(p1, 1245, CB_GETCOUNT, 0, 0), 12);
  EXPECT_TRUE(Checked(p1, 1181));

  HWND p2 = Page2();
  ASSERT_NE(p2, nullptr);
  EXPECT_TRUE(Checked(p2, 1162));
  EXPECT_TRUE(Checked(p2, 1167));
  // Home page chosen: the last-page check is off and disabled, the kinds enabled.
  EXPECT_FALSE(Checked(p2, 1183));
  EXPECT_FALSE(Enabled(p2, 1183));
  EXPECT_TRUE(Enabled(p2, 1163));
  EXPECT_TRUE(Checked(p2, 1164));
  EXPECT_FALSE(Enabled(p2, 1121));
  EXPECT_FALSE(Enabled(p2, 1242));
  EXPECT_EQ(Text(p2, 1121), "大盤");
  EXPECT_EQ(Text(p2, 1122), "大盤") << "the address before its '@'";
  EXPECT_EQ(Sel(p2, 1243), 2);
  EXPECT_EQ(Sel(p2, 1244), 1);
  EXPECT_EQ(Sel(p2, 1252), 1);
  EXPECT_FALSE(Checked(p2, 1189));

  Click(p2, 1166);  // use the last pages
  EXPECT_TRUE(Enabled(p2, 1183));
  EXPECT_FALSE(Enabled(p2, 1163));
}

TEST_F(SysparamDlgTest, SameHotKeyTwiceIsRefused) {
  Open();
  HWND p1 = Page1();
  // Entry 4 is F5, chosen here for both keys.
  Select(p1, 1245, 4);
  Select(p1, 1246, 4);
  EXPECT_FALSE(PressOk());
  // The clash is found before anything is stored: one message, and no key reaches the host.
  EXPECT_EQ(m_host.messages, std::vector<UINT>{62714});
  EXPECT_TRUE(m_host.setKeys.empty());

  // The refused OK left the sheet open with its choices, so only the second key needs changing;
  // entry 11 is F12.
  Select(p1, 1246, 11);
  EXPECT_TRUE(PressOk());
  EXPECT_EQ(m_host.setKeys, (std::vector<std::pair<int, UINT>>{{0, VK_F5}, {1, VK_F12}}));
}

TEST_F(SysparamDlgTest, CustomPageMustNameAnExistingFile) {
  Open();
  HWND p1 = Page1();
  Click(p1, 1167);
  EXPECT_TRUE(Enabled(p1, 1121));
  const std::string missing = m_page + ".missing";
  ::SetDlgItemTextA(p1, 1121, missing.c_str());
  EXPECT_FALSE(PressOk());
  EXPECT_EQ(m_host.messages, std::vector<UINT>{43505});
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(p1, 1121));
  // Both start at values the check below would reject, so an unanswered EM_GETSEL cannot pass for
  // a full selection.
  DWORD start = 1, end = 0;
  ::SendDlgItemMessageA(p1, 1121, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, missing.size());
  // A refused OK must not have written the parameter.
  EXPECT_STREQ(m_param->GetCustomPage0(), "");

  // The browse button fills the edit with the workspace's choice.
  m_host.chosenFile = m_page.c_str();
  Click(p1, 1101);
  EXPECT_EQ(Text(p1, 1121), m_page);
  // Now the second page's option with an empty edit: an empty path is refused as well, under a
  // message id of its own.
  Click(p1, 1169);
  ::SetDlgItemTextA(p1, 1122, "");
  m_host.messages.clear();
  EXPECT_FALSE(PressOk());
  EXPECT_EQ(m_host.messages, std::vector<UINT>{43506});

  // Applies to the second page only. The first still has the path from the browse button, so this
  // OK stores that path and an empty one.
  Click(p1, 1168);  // none
  EXPECT_TRUE(PressOk());
  EXPECT_STREQ(m_param->GetCustomPage0(), m_page.c_str());
  EXPECT_STREQ(m_param->GetCustomPage1(), "");
}

// The frame's host: 浏览 opens the page-file dialog on the user's pages only
// and its choice fills the edit; Cancel leaves the edit as it was.
TEST_F(SysparamDlgTest, TheFramesBrowseChoosesAmongTheUsersPageFiles) {
  zephtest::MakeDirs(m_dir.path(), "User/Page");
  std::ofstream(m_dir.file("User/Page/mine.zep")) << "<Page/>";
  CAppPath paths;
  paths.SetInstallFolderPath(zwin::ToWinPath(m_dir.path()).c_str());
  CAppPath* oldPaths = g_pAppPath;
  // Points the global paths at the test's folder, so that its User/Page folder is the one listed.
  // The old pointer must be put back before the local object ends.
  g_pAppPath = &paths;
  // Cleared here and again at the end, so nothing the dialogs remember passes between this test
  // and others.
  CPageFileDlgBase::ForgetAll();
  CFrameSysparamHost host(nullptr);
  m_sheet = std::make_unique<CSysparamDlg>("sheet", nullptr, 0, m_param.get(), &host);
  ASSERT_TRUE(m_sheet->Create());
  HWND p1 = Page1();
  Click(p1, 1167);
  bool recentEnabled = true;
  // Cancel goes first, while the edit is still empty, so the empty text afterwards shows that it
  // wrote nothing.
  for (bool choose : {false, true}) {
    // The driver must exist before the browse click, since that click does not return until the
    // modal dialog has closed.
    dlgtest::Driver d({[&](HWND h) {
      HWND list = ::GetDlgItem(h, CPageFileDlgBase::IDC_LIST);
      // Leaves the step for a later try until the list has an entry, because item 0 is selected
      // below.
      if (dlgtest::Driver::Waiting(list && ListView_GetItemCount(list) > 0)) return;
      recentEnabled = ::IsWindowEnabled(::GetDlgItem(h, COpenPageDlg::IDC_RECENT)) != FALSE;
      if (!choose) return dlgtest::Cancel(h);
      ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      dlgtest::Ok(h);
    }});
    Click(p1, 1101);
    EXPECT_FALSE(d.TimedOut());
    EXPECT_EQ(Text(p1, 1121), choose ? zwin::ToWinPath(m_dir.file("User/Page/mine.zep")) : "");
  }
  EXPECT_FALSE(recentEnabled) << "pages only";
  g_pAppPath = oldPaths;
  CPageFileDlgBase::ForgetAll();
}

TEST_F(SysparamDlgTest, CancelKeepsEveryParameter) {
  m_param->m_nInvalidIDType = 1;
  m_param->m_nGridLineType = 0;
  m_param->m_bSingleTab = 1;
  Open();
  HWND p1 = Page1();
  Click(p1, 1163);
  Select(p1, 1242, 0);
  HWND p2 = Page2();
  Select(p2, 1243, 2);
  Click(p2, 1184);
  m_sheet->PressButton(PSBTN_CANCEL);
  // Checked first, so the values below are those left after the sheet has really closed.
  EXPECT_EQ(m_sheet->m_hWnd, nullptr);
  EXPECT_EQ(m_param->m_nInvalidIDType, 1);
  // No test code set the font size; 15 is what the new CSysParam started with, so the selection
  // made above was dropped.
  EXPECT_EQ(m_param->m_nDefaultFont, 15);
  EXPECT_EQ(m_param->m_nGridLineType, 0);
  EXPECT_EQ(m_param->m_bSingleTab, 1);
}

TEST_F(SysparamDlgTest, OnlyChangedDisplayOptionsAreAnnounced) {
  Listen();
  m_param->m_nGridLineType = 0;
  Open();
  Page1();
  HWND p2 = Page2();
  // Of the options announced by codes 26 to 29 only the grid line type changes, from 0 to 1, which
  // gives 27. The keyboard kind changes too, but adds no code in that range.
  Select(p2, 1243, 1);
  Click(p2, 1162);
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(m_param->m_nGridLineType, 1);
  EXPECT_EQ(m_param->m_nKeyBoardType, 1);
  std::vector<int> heard = Heard();
  std::vector<int> displayed;
  for (int c : heard)
    if (c >= 26 && c <= 29) displayed.push_back(c);
  EXPECT_EQ(displayed, std::vector<int>{27});

  // Every display option changed: each announced once, in order.
  m_korr.Clear();
  // The second sheet starts from the values the first one saved, so the changes below are measured
  // against those.
  Open();
  p2 = Page2();
  Click(p2, 1185);
  Select(p2, 1243, 2);
  Select(p2, 1244, 1);
  Click(p2, 1189);
  ASSERT_TRUE(PressOk());
  heard = Heard();
  displayed.clear();
  for (int c : heard)
    if (c >= 26 && c <= 29) displayed.push_back(c);
  EXPECT_EQ(displayed, (std::vector<int>{26, 27, 28, 29}));
  EXPECT_EQ(m_param->m_bSingleFrameDockingInspect, 0);
  EXPECT_EQ(m_param->m_bShowDataUpdateBkClr, 1);
  EXPECT_EQ(m_param->m_bShowSimQuote, 0);
}

TEST_F(SysparamDlgTest, SaveByAccountChangesOnlyWhenConfirmed) {
  m_param->m_bSaveSettingByAcc = 0;
  Open();
  Click(Page1(), 1181);
  // With No the OK still goes through and the sheet closes; only this one parameter keeps its old
  // value.
  m_host.answer = IDNO;
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(m_host.messages, std::vector<UINT>{62900});
  EXPECT_EQ(m_param->m_bSaveSettingByAcc, 0);

  // The parameter is still 0, so the box opens unchecked and one click turns it on again.
  Open();
  Click(Page1(), 1181);
  m_host.answer = IDYES;
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(m_param->m_bSaveSettingByAcc, 1);
}

TEST_F(SysparamDlgTest, WebHomePageWithoutAnAddressOfItsOwnIsSavedAsKindZero) {
  Open();
  HWND p2 = Page2();
  // The kind buttons are enabled only while the home page option is on, so it is chosen before the
  // kind.
  Click(p2, 1167);
  Click(p2, 1165);
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(m_param->GetHomePageType(0), 0);

  m_param->SetHomePageUrl(0, "新聞@http://news.example/");
  Open();
  p2 = Page2();
  EXPECT_EQ(Text(p2, 1122), "新聞");
  Click(p2, 1165);
  ASSERT_TRUE(PressOk());
  // The same click that was saved as kind 0 above now gives 2, because an address is stored.
  EXPECT_EQ(m_param->GetHomePageType(0), 2);
  EXPECT_STREQ(m_param->GetHomePageUrl(0), "新聞@http://news.example/");
}

TEST_F(SysparamDlgTest, AltKeysSwitchPagesAndThePageButtonsCallOut) {
  Open();
  // No message loop runs here, so the key message is built by hand and passed in directly; TRUE
  // means that the sheet used it up.
  MSG msg{};
  msg.hwnd = m_sheet->m_hWnd;
  msg.message = WM_SYSKEYDOWN;
  msg.wParam = 'A';
  EXPECT_TRUE(m_sheet->PreTranslateMessage(&msg));
  EXPECT_EQ(m_sheet->GetActiveIndex(), m_sheet->GetSecondPageIndex());
  msg.wParam = 'G';
  EXPECT_TRUE(m_sheet->PreTranslateMessage(&msg));
  EXPECT_EQ(m_sheet->GetActiveIndex(), m_sheet->GetFirstPageIndex());

  HWND p2 = Page2();
  Click(p2, 1102);
  EXPECT_EQ(m_host.cleared, 1);
  EXPECT_EQ(m_host.messages, std::vector<UINT>{62504});
  // No Apply button on this sheet.
  EXPECT_EQ(::GetDlgItem(m_sheet->m_hWnd, ID_APPLY_NOW), nullptr);
}

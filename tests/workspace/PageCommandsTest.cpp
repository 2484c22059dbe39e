// The page view's page and layout commands on the headless display: which
// commands a system, locked, rotating or zoomed page offers; adding,
// inserting page files, organising, deleting and renaming pages;
// split, merge, undo of eleven drags, zoom, link and unlink, lock; copy and
// paste of a frame through the clipboard, damaged data among it.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "AppPath.h"
#include "ChildView.h"
#include "DialogDriver.h"
#include "PageFileDlgs.h"
#include "PageFixture.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "ModalGuard.h"
#include "PageDoc.h"
#include "PageSet.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "RegionLibrary.h"
#include "TabBar.h"
#include "TempDir.h"
#include "ToolMgr.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "zdisplay/HeadlessDesktop.h"
#include "zephCommon.h"
#include "zwin/Path.h"

namespace {

// A page of n frames side by side, each one tab of kind nKind.
CPageLayout* Columns(int n, LPCSTR lpszName = "", int nKind = 0) {
  std::vector<std::vector<panetest::Tab>> frames(n, std::vector<panetest::Tab>{{nKind}});
  CPageLayout* pLayout = panetest::Page(frames);
  pLayout->SetName(lpszName);
  return pLayout;
}

// Adds tabs of kind 0 to frame i until the frame has nTabs.
void FillTabs(CPageLayout* pLayout, int i, int nTabs) {
  CPaneRecordArray* pTabs = pLayout->GetFrameTabs(i);
  // The new records borrow the rectangle of tab 0, so the frame needs one tab beforehand. A frame
  // that already has nTabs or more is left as it is; nothing is removed.
  while (pTabs->GetSize() < nTabs) {
    auto* pRecord = new CPaneRecord;
    pRecord->SetRect(pTabs->GetAt(0)->GetRect());
    pTabs->Add(pRecord);
  }
}

// What an update handler set.
class CStateUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override { enabled = bOn != FALSE; }
  void SetCheck(int nCheck) override { checked = nCheck; }
  // Starts false, so a command whose update handler is missing, or never calls Enable, counts as
  // disabled in the tests.
  bool enabled = false;
  // Starts at -1 so that "no check state set" differs from an explicit unchecked 0.
  int checked = -1;
};

std::string ErrorText(int nCode) {
  CString text;
  // Without a string table entry the text falls back to the number, so comparisons still tell one
  // code from another.
  if (!text.LoadString(nCode)) text.Format("Error %d", nCode);
  return std::string(text);
}

std::string LastError() {
  char buf[512] = {0};
  zephGetErrString(buf, sizeof buf);
  return buf;
}

// Opens page sets in a real page view and drives it by command number. Message boxes, link colours
// and the install folder go through hooks, so a test reads what the view asked from m_messages and
// chooses the reply in m_answers. Hooks for the organise, rename, link and paste dialogs are left
// unset here; the tests that need one install it themselves.
class PageCommandsTest : public panetest::PageFixture {
 protected:
  void SetUp() override {
    panetest::PageFixture::SetUp();
    zdisplay::headless::Reset();
    // Page files are chosen in the user's Page folder under the install folder.
    m_paths.SetInstallFolderPath(zwin::ToWinPath(m_install.path()).c_str());
    // The global is pointed at a member of this fixture, so the old pointer is kept and must be
    // put back before the fixture is destroyed, or later tests would use a dangling pointer.
    m_oldPaths = g_pAppPath;
    g_pAppPath = &m_paths;
    // mkdir creates a single level, so the parent has to come first in the list.
    for (const char* f : {"/User", "/User/Page"}) mkdir((m_install.path() + f).c_str(), 0755);
    CPageFileDlgBase::ForgetAll();
    // Take the copy before SetCommandHooks below replaces the installed hooks; TearDown puts this
    // copy back.
    m_savedCommands = CPageViewWnd::GetCommandHooks();
    GetPageViewHooks().fnIsPreviewing = [](CWnd*) { return FALSE; };
    CPageViewWnd::CommandHooks hooks;
    // The ID is recorded before the answer is looked up, so a refused question is counted too.
    // Without an entry in m_answers the reply follows the button type. The mask strips icon and
    // default button bits: MB_YESNO | MB_ICONQUESTION is 0x24, masked 4, which is MB_YESNO, so the
    // reply is IDYES; the other types get IDOK.
    hooks.showMessage = [this](CWnd*, UINT nID, LPCSTR, LPCSTR, UINT nType) {
      m_messages.push_back(nID);
      auto it = m_answers.find(nID);
      if (it != m_answers.end()) return it->second;
      return (nType & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    };
    // The text is read at the moment of the call, because the error is shared state that a later
    // call may reset or overwrite.
    hooks.showLastError = [this](CWnd*) { m_shownErrors.push_back(LastError()); };
    hooks.installFolder = [this] { return CString(zwin::ToWinPath(m_install.path()).c_str()); };
    hooks.docOriUrlFromFile = [](LPCSTR lpszFile, CString& strUrl) {
      strUrl = CString("page://") + lpszFile;
      return TRUE;
    };
    hooks.getLinkColors = [this](CWnd*) { return m_bLinkColors; };
    hooks.setLinkColors = [this](CWnd*, BOOL bOn) { m_bLinkColors = bOn; };
    CPageViewWnd::SetCommandHooks(std::move(hooks));
  }
  void TearDown() override {
    // The view is closed first, while the hooks and paths it may still use are in place. The hooks
    // capture this fixture by pointer, so they must be replaced before it goes away.
    Close();
    CPageViewWnd::SetCommandHooks(m_savedCommands);
    g_pAppPath = m_oldPaths;
    CPageFileDlgBase::ForgetAll();
    zdisplay::headless::Reset();
    panetest::PageFixture::TearDown();
  }
  bool Open(std::vector<CPageLayout*> pages, int nActive = 0, int nShowTab = 0) {
    // The callback captures both parameters by reference, so it is valid only while this call runs
    // and must not be stored.
    return panetest::PageFixture::Open(pages, [&](CPageSet& set) {
      set.m_nActive = nActive;
      set.m_nShowTab = nShowTab;
    });
  }
  CPageLayout* Page(int i) { return Set()->GetPage(i); }
  CPageLayout* Current() { return m_pPage->GetActivePageLayout(); }
  // SendMessage returns after the handler has finished, including a modal dialog it runs, so a
  // test can check the result on the next line. The command is sent even when its update handler
  // would disable it, which lets tests check that the handler itself refuses.
  void Command(UINT nID) { m_pPage->SendMessage(WM_COMMAND, nID); }
  CStateUI State(UINT nID) {
    CStateUI ui;
    ui.m_nID = nID;
    // Routes the update request the way a menu or toolbar does, so the answer reflects the page's
    // state at this moment; flags changed directly in the page set need no refresh first.
    m_pPage->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui;
  }
  std::vector<CString> TabTexts() {
    std::vector<CString> texts;
    CTabBarWnd* pBar = m_pPage->GetTabBar();
    // The item count is found by asking until GetItem returns null. A view without a tab bar gives
    // an empty list instead of a crash.
    for (int i = 0; pBar && pBar->GetItem(i); i++) texts.push_back(pBar->GetItem(i)->strCaption);
    return texts;
  }
  std::vector<CString> PageNames() {
    std::vector<CString> names;
    for (int i = 0; i < Set()->m_nPageNo; i++) names.push_back(Page(i)->GetName());
    return names;
  }
  // A page file of the pages, written by the page set itself.
  std::string WritePageFile(const char* name, std::vector<CPageLayout*> pages) {
    CPageSet set;
    for (CPageLayout* p : pages) set.InsertPage(-1, p);
    CXmlDoc doc;
    CXmlAttrSet* root = CXmlAttrSet::Create(doc, TRUE, "Page");
    EXPECT_TRUE(root && set.Save(root));
    // The attribute set is released before the save; the document keeps the element, and SaveFile
    // writes it from there.
    if (root) root->Release();
    const std::string path = m_install.file(std::string("User/Page/") + name);
    EXPECT_TRUE(doc.SaveFile(path.c_str()));
    return path;
  }
  // Command 6141 with the page file of that title chosen in the open-page dialog.
  void InsertFrom(const char* title) {
    // The driver has to exist before the command is sent, because Command does not return until
    // the modal dialog has closed. The step then runs inside the dialog: it finds the file by its
    // title, which is the name without extension ("three" for three.zep), selects it and presses
    // OK.
    dlgtest::Driver d({[&](HWND h) {
      auto* list = dynamic_cast<CZephFolderListCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(h, 1202)));
      ASSERT_NE(list, nullptr);
      const int at = list->GetSpecifiedIndex(title);
      ASSERT_GE(at, 0) << title;
      list->SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      dlgtest::Ok(h);
    }});
    Command(6141);
  }
  CRect InSplit(CWnd* p) {
    CRect rc;
    // GetWindowRect answers in screen coordinates. Mouse messages carry client coordinates of the
    // window that receives them, so the rectangle is converted to those of the split window.
    p->GetWindowRect(&rc);
    m_pPage->GetSplitWnd()->ScreenToClient(&rc);
    return rc;
  }
  int Edge0() { return InSplit(m_pPage->GetPaneFrame(0)).right; }
  void Drag(int dx) {
    CPageSplitWnd* pSplit = m_pPage->GetSplitWnd();
    // The right edge of a rectangle lies just outside it, so one pixel further is on the bar
    // between the first two frames, where a press starts a drag. Measuring it anew on each call
    // lets drags follow one another.
    const int x = Edge0() + 1;
    pSplit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 200));
    pSplit->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, 200));
    pSplit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + dx, 200));
  }

  zephtest::TempDir m_install;
  CAppPath m_paths;
  CAppPath* m_oldPaths = nullptr;
  CPageViewWnd::CommandHooks m_savedCommands;
  std::vector<UINT> m_messages;
  std::map<UINT, int> m_answers;
  std::vector<std::string> m_shownErrors;
  BOOL m_bLinkColors = FALSE;
};

// ---- which commands a page offers

TEST_F(PageCommandsTest, SystemLockedAndRotatingPagesOfferNoPageChange) {
  struct Case {
    const char* what;
    int system, lock, rotate;
  } cases[] = {{"system", 1, 0, 0}, {"locked", 0, 1, 0}, {"rotating", 0, 0, 1}};
  const UINT pageCmds[] = {6140, 6141, 6142, 6143, 6144, 6146};
  for (const Case& c : cases) {
    // The pages are opened afresh for each case, and the loop below first shows the commands
    // enabled, so a later refusal can come only from the flag that was set.
    ASSERT_TRUE(Open({Columns(2, "A"), Columns(2, "B")}));
    for (UINT id : pageCmds) EXPECT_TRUE(State(id).enabled) << c.what << " before, " << id;
    Set()->m_nSystem = c.system;
    Set()->m_nLock = c.lock;
    Set()->m_nRotate = c.rotate;
    for (UINT id : pageCmds) EXPECT_FALSE(State(id).enabled) << c.what << ", " << id;
    // Rotation settings stay open while the pages rotate, so rotation can stop.
    EXPECT_EQ(State(6148).enabled, c.rotate == 1) << c.what;
    // Changing the layout: a system or locked page refuses it.
    for (UINT id : {6109u, 6110u, 6111u, 6112u, 6108u})
      EXPECT_EQ(State(id).enabled, c.rotate == 1) << c.what << ", " << id;
    // Linking frames is refused only on a locked page.
    EXPECT_EQ(State(6103).enabled, c.lock == 0) << c.what;
    // The opposite of the layout commands: this one is offered on a system or locked page and not
    // on one that merely rotates.
    EXPECT_EQ(State(5064).enabled, c.system || c.lock) << c.what;
    // A locked page must still offer the lock command, or the lock could not be taken off again.
    EXPECT_EQ(State(6116).enabled, c.system == 0) << c.what;
    Close();
  }
}

TEST_F(PageCommandsTest, PageCountsGateTheCommandsThatNeedThem) {
  ASSERT_TRUE(Open({Columns(1, "A")}));
  EXPECT_TRUE(State(6145).enabled);   // tabs: only with one page
  EXPECT_FALSE(State(6143).enabled);  // delete: two pages at least
  EXPECT_FALSE(State(6142).enabled);  // organise: not with exactly one
  EXPECT_FALSE(State(6108).enabled);  // merge: one frame
  EXPECT_FALSE(State(6103).enabled);  // link: one frame
  EXPECT_FALSE(State(6206).enabled);  // zoom: one frame
  Close();
  std::vector<CPageLayout*> sixteen;
  // Sixteen pages is the limit of a page set, so adding and inserting are both off.
  for (int i = 0; i < 16; i++) sixteen.push_back(Columns(1));
  ASSERT_TRUE(Open(sixteen));
  EXPECT_FALSE(State(6140).enabled);
  EXPECT_FALSE(State(6141).enabled);
  EXPECT_FALSE(State(6145).enabled);
}

// ---- pages

TEST_F(PageCommandsTest, ANewPageComesAfterTheCurrentOneWithTabsShown) {
  ASSERT_TRUE(Open({Columns(2, "A")}));
  Command(6140);
  ASSERT_EQ(Set()->m_nPageNo, 2);
  EXPECT_EQ(m_pPage->GetCurrentPage(), 1);
  EXPECT_EQ(Set()->m_nActive, 1);
  EXPECT_EQ(Set()->m_nShowTab, 1);
  EXPECT_TRUE(m_pPage->GetPageSplit(1)->IsBuilt());
  EXPECT_EQ(m_pPage->GetPaneFrameCount(), 1);
  EXPECT_EQ(Page(1)->m_size, CSize(1000, 1000));
  EXPECT_FALSE(Page(1)->GetName().IsEmpty());
  EXPECT_EQ(TabTexts(), (std::vector<CString>{"A", Page(1)->GetName()}));
  // Level 2 marks a structural change, for which closing the document asks unless automatic saving
  // is on; level 1 is saved without a question.
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  // Another one takes a name of its own.
  Command(6140);
  ASSERT_EQ(Set()->m_nPageNo, 3);
  EXPECT_NE(Page(2)->GetName(), Page(1)->GetName());
}

TEST_F(PageCommandsTest, ANewPagePastTheSixtyFourthPaneIsRefused) {
  CPageLayout* pFull = Columns(4, "A");
  // Panes are counted by tabs, not by frames: 4 frames of 16 tabs make 64, so even a page with a
  // single pane is too much.
  for (int i = 0; i < 4; i++) FillTabs(pFull, i, 16);
  ASSERT_TRUE(Open({pFull}));
  Command(6140);
  EXPECT_EQ(m_messages, std::vector<UINT>{35092});
  EXPECT_EQ(Set()->m_nPageNo, 1);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 0);
}

TEST_F(PageCommandsTest, InsertingPagesKeepsSixteenAndMakesNamesUnique) {
  WritePageFile("three.zep", {Columns(1, "P"), Columns(1, "P"), Columns(2, "Q")});
  std::vector<CPageLayout*> pages;
  // Fourteen pages leave room for two, while the file holds three, which is what raises the
  // question.
  for (int i = 0; i < 14; i++) pages.push_back(Columns(1, i == 0 ? "P" : ""));
  pages[1]->SetName("P(1)");
  ASSERT_TRUE(Open(pages));
  // No: nothing changes.
  m_answers[35089] = IDNO;
  InsertFrom("three");
  EXPECT_EQ(m_messages, std::vector<UINT>{35089});
  EXPECT_EQ(Set()->m_nPageNo, 14);
  // Yes: two of the three, after the current page, with names of their own.
  m_answers[35089] = IDYES;
  InsertFrom("three");
  ASSERT_EQ(Set()->m_nPageNo, 16);
  // "P" and "P(1)" are taken by the open pages, so the first inserted "P" becomes "P(2)" and the
  // second "P(3)". The old second page, "P(1)", moves from place 1 to place 3.
  EXPECT_EQ(Page(1)->GetName(), "P(2)");
  EXPECT_EQ(Page(2)->GetName(), "P(3)");
  EXPECT_EQ(Page(3)->GetName(), "P(1)");
  EXPECT_EQ(m_pPage->GetCurrentPage(), 1);
  EXPECT_TRUE(m_pPage->GetPageSplit(1)->IsBuilt());
  // An inserted page gets its windows when it is shown; only the first of the two became current.
  EXPECT_FALSE(m_pPage->GetPageSplit(2)->IsBuilt());
  EXPECT_EQ(m_pPage->GetPageCount(), 16);
  EXPECT_EQ(TabTexts().size(), 16u);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
}

TEST_F(PageCommandsTest, AFileThatIsNoPageShowsItsErrorAndChangesNothing) {
  const std::string bad = m_install.file("User/Page/bad.zep");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // dialog reads the folder. The text breaks off inside a tag and cannot be parsed.
  std::ofstream(bad) << "<Page Version=\"109\"><Pages";
  ASSERT_TRUE(Open({Columns(1, "A")}));
  InsertFrom("bad");
  ASSERT_EQ(m_shownErrors.size(), 1u);
  EXPECT_EQ(m_shownErrors[0], ErrorText(35052));
  EXPECT_EQ(Set()->m_nPageNo, 1);
}

TEST_F(PageCommandsTest, OrganisingReordersPagesWindowsAndTabsAndRenames) {
  ASSERT_TRUE(Open({Columns(1, "A"), Columns(2, "B"), Columns(3, "C")}, 1, 1));
  // Kept to show below that the page's window moves with it and is not rebuilt.
  CPageSplitWnd* pB = m_pPage->GetPageSplit(1);
  // Starting from the installed hooks keeps the fixture's message recorder; a fresh set of hooks
  // would lose it.
  auto hooks = CPageViewWnd::GetCommandHooks();
  // order holds, for each new place, the old index of the page that goes there, and names is read
  // by new place. With 2, 0, 1 the current page B, old index 1, ends at place 2 and stays current.
  hooks.organisePages = [](CWnd*, CStringArray& names, CUIntArray& order, int nCurrent) -> INT_PTR {
    EXPECT_EQ(nCurrent, 1);
    // C, A, B, with B renamed.
    order.SetAt(0, 2);
    order.SetAt(1, 0);
    order.SetAt(2, 1);
    names.SetAt(0, "C");
    names.SetAt(1, "A");
    names.SetAt(2, "B2");
    return IDOK;
  };
  CPageViewWnd::SetCommandHooks(hooks);
  Command(6142);
  EXPECT_EQ(PageNames(), (std::vector<CString>{"C", "A", "B2"}));
  EXPECT_EQ(TabTexts(), (std::vector<CString>{"C", "A", "B2"}));
  EXPECT_EQ(m_pPage->GetCurrentPage(), 2);
  EXPECT_EQ(Set()->m_nActive, 2);
  EXPECT_EQ(m_pPage->GetPageSplit(2), pB);
  EXPECT_EQ(m_pPage->GetPaneFrameCount(), 2);
}

TEST_F(PageCommandsTest, DeletingPagesDownToOneHidesThePageTabs) {
  // Opened with the tabs shown, so that their later disappearance is the work of the deletion.
  ASSERT_TRUE(Open({Columns(1, "A"), Columns(2, "B"), Columns(3, "C")}, 0, 1));
  // Cancel keeps the page.
  m_answers[59010] = IDCANCEL;
  Command(6143);
  EXPECT_EQ(Set()->m_nPageNo, 3);
  m_answers.clear();
  // The first page goes: the new first page is current.
  Command(6143);
  EXPECT_EQ(PageNames(), (std::vector<CString>{"B", "C"}));
  EXPECT_EQ(TabTexts(), (std::vector<CString>{"B", "C"}));
  EXPECT_EQ(m_pPage->GetCurrentPage(), 0);
  EXPECT_EQ(m_pPage->GetPaneFrameCount(), 2);
  EXPECT_EQ(m_pPage->GetPageCount(), 2);
  EXPECT_EQ(Set()->m_nShowTab, 1);
  // Down to one page: the tabs go.
  Command(6143);
  EXPECT_EQ(PageNames(), (std::vector<CString>{"C"}));
  EXPECT_EQ(Set()->m_nShowTab, 0);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  // The cancelled attempt asked as well, hence three questions for two deleted pages.
  EXPECT_EQ(m_messages, (std::vector<UINT>{59010, 59010, 59010}));
}

TEST_F(PageCommandsTest, RenamingAPageChecksTheNameFirst) {
  ASSERT_TRUE(Open({Columns(1, "A"), Columns(1, "B")}));
  // The result is TRUE when the name is refused: an empty name and one already in use each show a
  // message, while the free name "C" gives FALSE and no message.
  EXPECT_TRUE(m_pPage->CheckPageName("", FALSE));
  EXPECT_TRUE(m_pPage->CheckPageName("B", FALSE));
  EXPECT_FALSE(m_pPage->CheckPageName("C", FALSE));
  EXPECT_EQ(m_messages, (std::vector<UINT>{59326, 59325}));
  auto hooks = CPageViewWnd::GetCommandHooks();
  // The hook receives the current name and writes the new one into the same string; IDOK makes the
  // view take it over.
  hooks.renamePage = [](CWnd*, CString& strName) -> INT_PTR {
    EXPECT_EQ(strName, "A");
    strName = "Z";
    return IDOK;
  };
  CPageViewWnd::SetCommandHooks(hooks);
  Command(6144);
  EXPECT_EQ(PageNames(), (std::vector<CString>{"Z", "B"}));
  EXPECT_EQ(TabTexts()[0], "Z");
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
}

// ---- layout

TEST_F(PageCommandsTest, SplitsAddFramesUntilTheSixtyFourthPane) {
  // 62 tabs in all: a two-way split fits (62 + 2), a three-way one does not.
  CPageLayout* pPage = Columns(4, "A");
  // 16 + 16 + 15 + 15 = 62.
  for (int i = 0; i < 4; i++) FillTabs(pPage, i, i < 2 ? 16 : 15);
  ASSERT_TRUE(Open({pPage}));
  ASSERT_EQ(Set()->GetTotalPaneCount(), 62);
  m_pPage->SetActiveFrame(0, TRUE);
  Command(6110);  // three-way
  EXPECT_EQ(m_messages, std::vector<UINT>{35092});
  EXPECT_EQ(m_pPage->GetPaneFrameCount(), 4);
  Command(6109);  // two-way
  EXPECT_EQ(m_pPage->GetPaneFrameCount(), 5);
  EXPECT_EQ(Current()->m_nPaneNo, 5);
  // The limit check adds all parts of the split to the total, but the frame being split keeps its
  // own tabs, so the real gain of a two-way split is one: 63, not 64.
  EXPECT_EQ(Set()->GetTotalPaneCount(), 63);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
}

TEST_F(PageCommandsTest, MergingAsksOnlyForAPaneThatShowsSomething) {
  ASSERT_TRUE(Open({Columns(3, "A")}));
  m_pPage->SetActiveFrame(0, TRUE);
  Command(6108);  // kind 0: no question
  EXPECT_TRUE(m_messages.empty());
  EXPECT_EQ(m_pPage->GetPaneFrameCount(), 2);
  // Gives the active pane a kind other than 0, so the next merge would discard something and has
  // to ask.
  Current()->GetActiveRecord()->SetMode(4);
  m_answers[47080] = IDNO;
  Command(6108);
  EXPECT_EQ(m_messages, std::vector<UINT>{47080});
  EXPECT_EQ(m_pPage->GetPaneFrameCount(), 2);
  m_answers[47080] = IDYES;
  Command(6108);
  EXPECT_EQ(m_pPage->GetPaneFrameCount(), 1);
  EXPECT_EQ(Current()->m_nPaneNo, 1);
  EXPECT_FALSE(State(6108).enabled);
}

// Eleven drags keep ten steps: ten undos go back, the eleventh has nothing.
TEST_F(PageCommandsTest, UndoGoesBackTenOfElevenDrags) {
  ASSERT_TRUE(Open({Columns(2, "A")}));
  EXPECT_FALSE(State(6101).enabled);
  // edges[0] is the start and edges[i] the position after drag i, so undo k must lead back to
  // edges[11 - k]. The tenth gives edges[1]; edges[0] is out of reach because the eleventh drag
  // pushed out the oldest step.
  std::vector<int> edges{Edge0()};
  for (int i = 0; i < 11; i++) {
    Drag(10);
    edges.push_back(Edge0());
  }
  // Makes sure that no drag was cut short by a size limit, which would leave equal positions and
  // weaken the checks below.
  ASSERT_EQ(edges.back(), edges.front() + 110);
  for (int k = 1; k <= 10; k++) {
    ASSERT_TRUE(State(6101).enabled) << k;
    Command(6101);
    EXPECT_EQ(Edge0(), edges[11 - k]) << k;
  }
  EXPECT_FALSE(State(6101).enabled);
  // Sent although disabled: the handler must cope with an empty undo list and move nothing.
  Command(6101);
  EXPECT_EQ(Edge0(), edges[1]);
  // A locked page offers no undo.
  Drag(10);
  // The drag just made left a step to undo, so it is the lock alone that disables the command.
  Set()->m_nLock = 1;
  EXPECT_FALSE(State(6101).enabled);
}

TEST_F(PageCommandsTest, ZoomTogglesAndWarrantPagesNeitherZoomNorLinkNorCopy) {
  ASSERT_TRUE(Open({Columns(2, "A", 4)}));
  EXPECT_TRUE(State(6206).enabled);
  EXPECT_FALSE(State(5063).enabled);
  Command(6206);
  EXPECT_TRUE(m_pPage->IsZoomed());
  EXPECT_EQ(Current()->m_nZoom, 1);
  CStateUI zoomed = State(6206);
  EXPECT_TRUE(zoomed.enabled);
  EXPECT_EQ(zoomed.checked, 1);
  EXPECT_TRUE(State(5063).enabled);
  EXPECT_FALSE(State(6209).enabled);  // link colours wait for the zoom to end
  EXPECT_FALSE(State(6109).enabled);
  Command(6206);
  EXPECT_FALSE(m_pPage->IsZoomed());
  EXPECT_EQ(Current()->m_nZoom, 0);
  // Zooming in and out raises the level to 1 only, so it never causes a question on closing by
  // itself.
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 1);
  EXPECT_TRUE(State(6113).enabled);
  // The rule is set after the zoom has ended and the commands were seen enabled, so the rule is
  // what turns them off.
  Current()->SetPageRule("Warrant");
  EXPECT_FALSE(State(6206).enabled);
  EXPECT_FALSE(State(6103).enabled);
  EXPECT_FALSE(State(6113).enabled);
  Command(6206);
  EXPECT_FALSE(m_pPage->IsZoomed());
}

TEST_F(PageCommandsTest, UnlinkingOneOfTwoLinkedFramesLeavesNeitherLinked) {
  ASSERT_TRUE(Open({Columns(3, "A")}));
  Current()->GetActiveRecordOf(0)->SetSyncID(2);
  Current()->GetActiveRecordOf(1)->SetSyncID(2);
  // A sync ID held by a single frame links nothing. Unlinking frame 0 leaves 2 on frame 1 alone,
  // and 5 was alone from the start, so both are cleared to -1, the value for "not linked".
  Current()->GetActiveRecordOf(2)->SetSyncID(5);
  m_pPage->SetActiveFrame(0, TRUE);
  EXPECT_TRUE(State(5062).enabled);
  EXPECT_TRUE(State(6104).enabled);
  Command(6104);
  for (int i = 0; i < 3; i++) EXPECT_EQ(Current()->GetActiveRecordOf(i)->GetSyncID(), -1) << i;
  EXPECT_FALSE(State(6104).enabled);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
}

TEST_F(PageCommandsTest, TheLinkDialogRunsInLinkModeWithLinkColours) {
  ASSERT_TRUE(Open({Columns(3, "A")}));
  auto hooks = CPageViewWnd::GetCommandHooks();
  // Runs in place of the dialog, inside Command(6103), so it sees the view while link mode is on;
  // the checks after the command see it switched off again.
  hooks.linkPanes = [this](CPageViewWnd* pView, CPaneFrame* pFrame, CDialog**) -> INT_PTR {
    EXPECT_EQ(pFrame, pView->GetActiveFrame());
    EXPECT_TRUE(m_bLinkColors);
    HCURSOR cursor = NULL;
    EXPECT_TRUE(pView->GetModeCursor(&cursor));
    // The user links frames 0 and 1 by 3, and frame 2 alone by 4.
    pView->GetActivePageLayout()->GetActiveRecordOf(0)->SetSyncID(3);
    pView->GetActivePageLayout()->GetActiveRecordOf(1)->SetSyncID(3);
    pView->GetActivePageLayout()->GetActiveRecordOf(2)->SetSyncID(4);
    return IDOK;
  };
  CPageViewWnd::SetCommandHooks(hooks);
  Command(6103);
  EXPECT_FALSE(m_bLinkColors);
  HCURSOR cursor = NULL;
  EXPECT_FALSE(m_pPage->GetModeCursor(&cursor));
  EXPECT_EQ(Current()->GetActiveRecordOf(0)->GetSyncID(), 3);
  EXPECT_EQ(Current()->GetActiveRecordOf(1)->GetSyncID(), 3);
  // ID 4 had no second frame, so it is dropped when the dialog ends, while the pair with 3 stays.
  EXPECT_EQ(Current()->GetActiveRecordOf(2)->GetSyncID(), -1);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
}

TEST_F(PageCommandsTest, TheLockLocksLayoutCommandsAndNotSystemPages) {
  ASSERT_TRUE(Open({Columns(2, "A")}));
  EXPECT_EQ(State(6116).checked, 0);
  Command(6116);
  EXPECT_EQ(Set()->m_nLock, 1);
  EXPECT_EQ(State(6116).checked, 1);
  for (UINT id : {6109u, 6108u, 6103u, 6101u, 6114u, 6132u}) EXPECT_FALSE(State(id).enabled) << id;
  Command(6116);
  EXPECT_EQ(Set()->m_nLock, 0);
  Set()->m_nSystem = 1;
  // The command is sent past its disabled state; the handler itself must leave a system page
  // unlocked.
  Command(6116);
  EXPECT_EQ(Set()->m_nLock, 0);
}

// ---- clipboard

TEST_F(PageCommandsTest, ACopiedFramePastesAsTabsWithinSixteen) {
  CPageLayout* pPage = Columns(2, "A", 4);
  // The added tabs are of kind 0 and only the first, active one is of kind 4, so the copy can be
  // recognised by its mode below.
  FillTabs(pPage, 0, 3);
  FillTabs(pPage, 1, 14);
  ASSERT_TRUE(Open({pPage}));
  m_pPage->SetActiveFrame(0, TRUE);
  EXPECT_FALSE(State(6114).enabled);
  Command(6113);
  ASSERT_TRUE(IsPageClipAvailable());
  EXPECT_TRUE(State(6114).enabled);
  // As a new tab: a copy of the active record after the active tab.
  Command(6114);
  EXPECT_EQ(Current()->GetFrameAt(0)->GetTabCount(), 4);
  // Place 1 held a kind 0 tab before the paste; mode 4 there shows that the copy went directly
  // behind active tab 0 and not to the end.
  EXPECT_EQ(Current()->GetFrameAt(0)->GetTab(1)->GetMode(), 4);
  EXPECT_EQ(m_pPage->GetActiveFrame()->GetTabCount(), 4);
  // Appending the first frame's four tabs to fourteen asks; Yes keeps sixteen.
  Command(6113);
  m_pPage->SetActiveFrame(1, TRUE);
  auto hooks = CPageViewWnd::GetCommandHooks();
  hooks.pasteChoice = [](CPageViewWnd*, int& nChoice) {
    nChoice = 0;  // append
    return TRUE;
  };
  CPageViewWnd::SetCommandHooks(hooks);
  m_messages.clear();
  Command(6132);
  EXPECT_EQ(m_messages, std::vector<UINT>{35085});
  // 14 + 4 would be 18, so two of the four copied tabs are added and the rest left out.
  EXPECT_EQ(Current()->GetFrameAt(1)->GetTabCount(), 16);
  // The record and the window are checked separately, since a paste has to update both.
  EXPECT_EQ(m_pPage->GetActiveFrame()->GetTabCount(), 16);
  // Full: refused outright.
  m_messages.clear();
  Command(6114);
  EXPECT_EQ(m_messages, std::vector<UINT>{35086});
  EXPECT_EQ(Current()->GetFrameAt(1)->GetTabCount(), 16);
}

TEST_F(PageCommandsTest, DamagedClipboardDataEmptiesTheClipboardAndPastesNothing) {
  ASSERT_TRUE(Open({Columns(2, "A", 4)}));
  // Registering the same name again returns the same format number, so this is the format the view
  // looks for.
  const UINT format = RegisterClipboardFormatA("PELO 1.0 Clip board Data");
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      // The length prefix says more than the block holds.
      {"short block", std::string("\xff\x10\x27", 3) + "<Page/>"},
      {"not a page", std::string("\x06", 1) + "<Pane/>"},
      {"no frame record", std::string("\x07", 1) + "<Page/>"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenClipboard(m_pPage->m_hWnd));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, c.bytes.size());
    memcpy(GlobalLock(h), c.bytes.data(), c.bytes.size());
    GlobalUnlock(h);
    // After this call the system owns the memory block, so it must not be freed here. The block
    // has to be movable, and the clipboard must have been emptied first so that this window owns
    // it.
    SetClipboardData(format, h);
    CloseClipboard();
    // The update handler looks only for the format, not at the content, so damaged data still
    // enables the paste and is found out when it is read.
    ASSERT_TRUE(State(6114).enabled) << c.what;
    // Clears the error of the previous case, which has the same code and would otherwise let this
    // case pass without a new error.
    zephResetErrCode();
    Command(6114);
    EXPECT_EQ(Current()->GetFrameAt(0)->GetTabCount(), 1) << c.what;
    EXPECT_EQ(LastError(), ErrorText(20003)) << c.what;
    EXPECT_FALSE(IsPageClipAvailable()) << c.what;
    EXPECT_FALSE(State(6114).enabled) << c.what;
  }
}

TEST_F(PageCommandsTest, APastePastTheSixtyFourthPaneIsRefused) {
  CPageLayout* pPage = Columns(4, "A", 4);
  for (int i = 0; i < 4; i++) FillTabs(pPage, i, 16);
  ASSERT_TRUE(Open({pPage}));
  m_pPage->SetActiveFrame(0, TRUE);
  Command(6113);
  Command(6114);
  // The target frame also has its full sixteen tabs, which alone would give 35086; getting 35092
  // shows that the total of 64 panes is checked first.
  EXPECT_EQ(m_messages, std::vector<UINT>{35092});
  EXPECT_EQ(Set()->GetTotalPaneCount(), 64);
}

}  // namespace

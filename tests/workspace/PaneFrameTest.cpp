// Pane frames on the headless display, inside a real page view: one pane
// window per tab from the kind table, tab and kind switches, rotation,
// MultiSync and sync ids, the frame's commands on the active frame, clicks
// that activate frames, and the pixels of a frame border.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ListID.h"
#include "ModalGuard.h"
#include "PageFixture.h"
#include "UserHtml.h"
#include "zwin/PaintHooks.h"

namespace {

// A pane kind that keeps the symbols and lists it is sent.
class CRecordingPane : public CPaneWnd {
  // The dynamic-creation macros here and below the class give it a CRuntimeClass, which is the
  // form in which Classes() names the window class for a kind.
  DECLARE_DYNCREATE(CRecordingPane)

 public:
  std::vector<std::string> symbols;
  std::vector<CString> lists;
  // Counted per window object, so a pane that was made again starts from 0; a count of 1 after a
  // kind switch therefore belongs to the new window.
  int inits = 0;
  void InitPane() override {
    inits++;
    // The base call has to stay: without it the pane would count its start but skip the base
    // class's own initialisation.
    CPaneWnd::InitPane();
  }

 protected:
  // Both messages end here and never reach CPaneWnd, so a symbol sent to this pane is recorded but
  // not stored in the tab's settings by the pane.
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    if (nMsg == WM_PANE_SET_SYMBOL) {
      // The text is copied, so the entry outlives the sender's buffer; a null pointer is kept as
      // an empty string.
      symbols.push_back(wParam ? reinterpret_cast<LPCSTR>(wParam) : "");
      return 1;
    }
    if (nMsg == WM_PANE_SET_LIST) {
      lists.push_back(wParam ? reinterpret_cast<const CListID*>(wParam)->ToString() : CString());
      return 1;
    }
    return CPaneWnd::WindowProc(nMsg, wParam, lParam);
  }
};
IMPLEMENT_DYNCREATE(CRecordingPane, CPaneWnd)

using panetest::Page;
using panetest::Tab;

class PaneFrameTest : public panetest::PageFixture {
 protected:
  // Kinds 1, 5 and 10 become recording panes. Kinds 9 and 13 are not in the map, which is why the
  // first test can look for other classes on those tabs.
  std::map<int, CRuntimeClass*> Classes() override {
    return {{1, RUNTIME_CLASS(CRecordingPane)}, {5, RUNTIME_CLASS(CRecordingPane)}, {10, RUNTIME_CLASS(CRecordingPane)}};
  }
  // Gives null when the tab holds a window of another class, so it also serves as a type check.
  // Code that dereferences the result must name a tab whose kind is in Classes().
  CRecordingPane* Rec(CPaneFrame* f, int i) { return dynamic_cast<CRecordingPane*>(f->GetPaneAt(i)); }
};

TEST_F(PaneFrameTest, EachTabGetsThePaneWindowOfItsKind) {
  // A page is a list of frames, a frame a list of tabs, and a tab is kind, sync id and name. Here
  // frame 0 has four tabs and frame 1 has one.
  ASSERT_TRUE(Open({Page({{{0}, {9, -1, ""}, {13}, {1, -1, "Mine"}}, {{5}}})}));
  CPaneFrame* f = FrameAt(0);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->GetTabCount(), 4);
  EXPECT_EQ(FrameAt(1)->GetTabCount(), 1);
  // Kind 0 is the empty pane; the sector and user panes and the test's kind
  // have their own classes.
  EXPECT_TRUE(f->GetPaneAt(0)->IsKindOf(RUNTIME_CLASS(CUnassignedPaneWnd)));
  // Kinds without a class of their own fall back to that of kind 0, so equality with the table is
  // not enough; the next check rules out the fallback.
  EXPECT_EQ(f->GetPaneAt(1)->GetRuntimeClass(), GetPaneWndClass(9));
  EXPECT_FALSE(f->GetPaneAt(1)->IsKindOf(RUNTIME_CLASS(CUnassignedPaneWnd)));
  EXPECT_NE(dynamic_cast<CUserPaneWnd*>(f->GetPaneAt(2)), nullptr);
  EXPECT_NE(Rec(f, 3), nullptr);
  // The control id is 100 plus the kind: kind 9 gives 109 and kind 13 gives 113.
  const int ids[] = {100, 109, 113, 101};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(f->GetPaneAt(i)->GetDlgCtrlID(), ids[i]) << i;
    // The pointers are compared, not the contents: frame and layout must share one record per tab,
    // or a change made through the frame would not reach the layout.
    EXPECT_EQ(f->GetRecordOfPane(f->GetPaneAt(i)), Layout()->GetFrameAt(0)->GetTab(i)) << i;
    EXPECT_EQ(f->GetPaneAt(i)->GetPaneFrame(), f);
    EXPECT_EQ(f->GetPaneAt(i)->IsWindowVisible(), i == 0) << "only the active tab shows: " << i;
  }
  // Titles: 58450 for kind 0, 36001 + kind, the record's own name first.
  EXPECT_EQ(TabText(f, 0), Str(58450));
  // Kind 9 gives 36001 + 9 = 36010 and kind 13 gives 36014. Tab 3 is kind 1 and would read 36002
  // if its record had no name.
  EXPECT_EQ(TabText(f, 1), Str(36010));
  EXPECT_EQ(TabText(f, 2), Str(36014));
  EXPECT_EQ(TabText(f, 3), "Mine");
  EXPECT_TRUE(f->GetTabBar()->IsWindowVisible()) << "two tabs or more show the bar";
  EXPECT_FALSE(FrameAt(1)->GetTabBar()->IsWindowVisible()) << "one tab without ShowTab";
  // The tab bar lies along the top, the panes one pixel below it.
  CRect rcBar, rcPane;
  f->GetTabBar()->GetWindowRect(&rcBar);
  f->GetPaneAt(0)->GetWindowRect(&rcPane);
  // GetWindowRect answers in screen coordinates, so both rectangles are brought into the frame's
  // client area first. With the bar at 2 and 16 high, its bottom is 18 and the pane starts at 19.
  f->ScreenToClient(&rcBar);
  f->ScreenToClient(&rcPane);
  EXPECT_EQ(rcBar.top, 2);
  EXPECT_EQ(rcBar.Height(), 16);
  EXPECT_EQ(rcPane.top, rcBar.bottom + 1);
}

TEST_F(PaneFrameTest, FrameCreationFailsWithoutRecordsOrScheme) {
  CPaneFrame* f = static_cast<CPaneFrame*>(RUNTIME_CLASS(CPaneFrame)->CreateObject());
  // The records travel as the creation parameter. This call leaves it at its null default, while
  // the CreateEx call below passes an array as its last argument.
  EXPECT_FALSE(f->Create(NULL, "", WS_CHILD, CRect(0, 0, 10, 10), &m_main, 1)) << "no records";
  CPaneRecordArray tabs;
  GetDrawHelperHooks().fnColorScheme = [](CWnd*) -> CColorScheme* { return nullptr; };
  f = static_cast<CPaneFrame*>(RUNTIME_CLASS(CPaneFrame)->CreateObject());
  EXPECT_FALSE(f->CreateEx(0, NULL, "", WS_CHILD, CRect(0, 0, 10, 10), &m_main, 1, &tabs)) << "no colour scheme";
}

TEST_F(PaneFrameTest, KindSwitchKeepsEachKindsSettingsAndRebuildsTheWindow) {
  ASSERT_TRUE(Open({Page({{{1}}, {{0}}})}));
  // GTEST_SKIP returns from the test body, so none of the steps below run when the fixture says
  // the page view does not build the frames.
  if (!PageViewBuildsFrames()) GTEST_SKIP() << "activation and the tool manager are the page view's";
  CPaneFrame* f = FrameAt(0);
  CPaneRecord* r = f->GetActiveRecord();
  CModeData* tick = r->GetModeDataOfKind(1);
  ASSERT_NE(tick, nullptr);
  // The symbol marks this settings object; after the round trip 1 -> 10 -> 1 both the pointer and
  // the text must be the same.
  tick->SetActiveSymbol("2330", TRUE, FALSE);  // no symbol service here
  // The handle is kept rather than the pane pointer, because IsWindow can be asked about a window
  // that has been destroyed, while a pointer to a deleted object cannot be used.
  HWND first = f->GetActivePane()->GetSafeHwnd();

  // The two commands used here are 6150 plus the kind: 6151 stands for kind 1 and 6160 for kind
  // 10.
  EXPECT_EQ(Update(f, 6151).checked, 1);
  EXPECT_EQ(Update(f, 6160).checked, 0);
  EXPECT_TRUE(Update(f, 6160).enabled);
  Command(f, 6160);  // 1 -> 10
  EXPECT_EQ(r->GetMode(), 10);
  EXPECT_EQ(f->GetActivePane()->GetDlgCtrlID(), 110);
  EXPECT_FALSE(::IsWindow(first)) << "the old window is gone";
  ASSERT_NE(r->GetModeDataOfKind(10), nullptr);
  EXPECT_TRUE(r->GetModeDataOfKind(10)->IsInit());
  EXPECT_EQ(Rec(f, 0)->inits, 1) << "the new pane is initialised";
  EXPECT_EQ(TabText(f, 0), Str(36011));
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  EXPECT_TRUE(Layout()->GetFrameAt(0)->m_nShowModeTB);

  Command(f, 6151);  // 10 -> 1
  EXPECT_EQ(r->GetMode(), 1);
  EXPECT_EQ(r->GetModeDataOfKind(1), tick) << "the kind-1 settings it had before";
  // One object for kind 1 and one for kind 10: switching back finds the old settings and adds
  // none.
  EXPECT_EQ(r->GetModeDataCount(), 2);
  CString sym;
  tick->GetActiveSymbol(sym);
  EXPECT_EQ(sym, "2330");

  // The current kind again: TRUE, nothing rebuilt.
  HWND same = f->GetActivePane()->GetSafeHwnd();
  EXPECT_TRUE(f->SetActiveMode(1));
  EXPECT_EQ(f->GetActivePane()->GetSafeHwnd(), same);
  // A locked page takes no kind change, and the items are disabled.
  Set()->m_nLock = 1;
  EXPECT_FALSE(Update(f, 6160).enabled);
  // The command is tried as well as the item state, so the lock is shown to hold for the kind
  // itself and not just for the look of the menu.
  Command(f, 6160);
  EXPECT_EQ(r->GetMode(), 1);
}

TEST_F(PaneFrameTest, TabsSelectByTheBarAndRotateOnTheTimer) {
  ASSERT_TRUE(Open({Page({{{1}, {5}, {10}}, {{0}}})}));
  if (!PageViewBuildsFrames()) GTEST_SKIP() << "activation and the tool manager are the page view's";
  CPaneFrame* f = FrameAt(0);
  // Opening the page may have marked the document already; from zero, the level 2 checked below
  // can only come from the tab click.
  m_pDoc->SetModifiedLevel(0, 0, 0);
  f->GetTabBar()->SetCurSel(2, TRUE);  // a click on tab 2 tells the frame
  EXPECT_EQ(f->GetActiveIndex(), 2);
  // The selection is kept in the frame and in the layout record, and the two indexes must agree.
  EXPECT_EQ(Layout()->GetFrameAt(0)->m_nActive, 2);
  EXPECT_TRUE(f->GetPaneAt(2)->IsWindowVisible());
  EXPECT_FALSE(f->GetPaneAt(0)->IsWindowVisible());
  EXPECT_EQ(Rec(f, 2)->inits, 1) << "first shown: initialised";
  EXPECT_TRUE(Rec(f, 0)->IsShown() == FALSE);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  EXPECT_EQ(m_pPage->GetActiveFrame(), f);

  // Rotation: 2 -> 0 -> 1, wrapping; nothing while the frame may not rotate.
  Layout()->GetFrameAt(0)->m_nRotate = 1;
  std::vector<int> seen;
  for (int i = 0; i < 2; i++) {
    // The timer message is sent by hand, so the test neither waits for real seconds nor depends on
    // the interval. Each message moves one tab: from 2 of three tabs to 0, then to 1.
    f->SendMessage(WM_TIMER, ID_TIMER_PANE_ROTATE, 0);
    seen.push_back(f->GetActiveIndex());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  EXPECT_EQ(f->GetTabBar()->GetCurSel(), 1);
  m_bCanRotate = FALSE;
  f->SendMessage(WM_TIMER, ID_TIMER_PANE_ROTATE, 0);
  EXPECT_EQ(f->GetActiveIndex(), 1) << "print preview or another page: no step";
  // A rotating frame offers no context menu and no tab commands.
  EXPECT_FALSE(Update(f, 6124).enabled);
  // m_nRotate is still 1 from the step above, so the frame counts as rotating although its last
  // step was refused.
  EXPECT_FALSE(Update(f, 6128).enabled);
}

TEST_F(PaneFrameTest, RotationSettingsStartAndStopTheTimer) {
  ASSERT_TRUE(Open({Page({{{1}, {5}}, {{0}}})}));
  CPaneFrame* f = FrameAt(0);
  m_pPage->ActivateFrame(f);
  // Captured by reference, so the one hook below first answers Cancel and later OK.
  int answer = IDCANCEL;
  // The hook writes its new values even when it answers Cancel. The second run must again see
  // FALSE and 3, which shows that the frame handed out copies and stored them only on IDOK.
  GetPaneFrameHooks().fnRotateDialog = [&](CWnd*, BOOL& bRotate, int& nSeconds) -> INT_PTR {
    EXPECT_FALSE(bRotate);
    EXPECT_EQ(nSeconds, 3);
    bRotate = TRUE;
    nSeconds = 7;
    return answer;
  };
  ASSERT_TRUE(Update(f, 6135).enabled);
  Command(f, 6135);
  EXPECT_EQ(Layout()->GetFrameAt(0)->m_nRotate, 0) << "Cancel keeps the values";
  answer = IDOK;
  Command(f, 6135);
  EXPECT_EQ(Layout()->GetFrameAt(0)->m_nRotate, 1);
  EXPECT_EQ(Layout()->GetFrameAt(0)->m_nRotateTime, 7);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  EXPECT_TRUE(f->IsRotating());
}

TEST_F(PaneFrameTest, SymbolsReachTabsBySyncIdAndMultiSync) {
  ASSERT_TRUE(Open({Page({{{1, 2}, {5, 2}, {5, 3}}, {{0}}})}));  // kinds that store any symbol text
  CPaneFrame* f = FrameAt(0);
  // Not MultiSync: only the active tab takes the symbol, and only for its sync id.
  f->SendSymbolToTabs("2330", FALSE, nullptr, 2);
  EXPECT_EQ(Rec(f, 0)->symbols, (std::vector<std::string>{"2330"}));
  // Nobody takes this one: the active tab has sync id 2, and tab 2, which has id 3, is hidden in a
  // frame without MultiSync.
  f->SendSymbolToTabs("2317", FALSE, nullptr, 3);
  EXPECT_EQ(Rec(f, 0)->symbols.size(), 1u) << "another sync id";
  CString sym;
  // Hidden tabs are judged by their settings, since the message log of a recording pane says
  // nothing about a change made straight in its record.
  f->GetRecordAt(1)->GetModeData()->GetActiveSymbol(sym);
  EXPECT_EQ(sym, "") << "a hidden tab of a plain frame keeps its symbol";
  EXPECT_EQ(f->GetTabCaption(), "");

  // MultiSync: the hidden tabs of the same sync id take it into their settings.
  Layout()->GetFrameAt(0)->m_nMultiSync = 1;
  GetDrawHelperHooks().fnLookupName = [](int nKind, const CString& id, const CString&, CString& name) {
    // Only the pair 2 and "2303" yields a name, so the caption "UMC" further down proves that both
    // values reached the lookup.
    name = nKind == 2 && id == "2303" ? "UMC" : "";
    return !name.IsEmpty();
  };
  // The recording pane swallows the symbol message without storing it, so the active tab's
  // settings are filled by hand; the caption is looked up from them.
  f->GetRecordAt(0)->GetModeData()->SetActiveSymbol("2303", TRUE, FALSE);
  f->SendSymbolToTabs("2303", FALSE, nullptr, 2);
  f->GetRecordAt(1)->GetModeData()->GetActiveSymbol(sym);
  EXPECT_EQ(sym, "2303");
  f->GetRecordAt(2)->GetModeData()->GetActiveSymbol(sym);
  EXPECT_EQ(sym, "") << "sync id 3 is left alone";
  EXPECT_TRUE(Rec(f, 1)->symbols.empty()) << "hidden tabs get no message";
  EXPECT_EQ(f->GetTabCaption(), "UMC") << "the caption names the active symbol";
  // bAll: every tab, whatever its sync id and the sender.
  f->SendSymbolToTabs("1101", TRUE, f->GetActivePane(), 9);
  // Sync id 9 matches none of the tabs (2, 2 and 3), and the sender is the active pane itself. Tab
  // 2 still takes the symbol, and the sender gets its message too.
  f->GetRecordAt(2)->GetModeData()->GetActiveSymbol(sym);
  EXPECT_EQ(sym, "1101");
  EXPECT_EQ(Rec(f, 0)->symbols.back(), "1101");
}

TEST_F(PaneFrameTest, MultiSyncCommandAsksAndInverts) {
  ASSERT_TRUE(Open({Page({{{1}, {5}}, {{0}}})}));
  CPaneFrame* f = FrameAt(0);
  m_pPage->ActivateFrame(f);
  EXPECT_TRUE(Update(f, 6125).enabled);
  EXPECT_EQ(Update(f, 6125).checked, 0);
  // m_nAnswer is the reply the fixture gives to a question, and m_asked collects the message ids
  // in order.
  m_nAnswer = IDCANCEL;
  Command(f, 6125);
  EXPECT_EQ(Layout()->GetFrameAt(0)->m_nMultiSync, 0);
  m_nAnswer = IDOK;
  Command(f, 6125);
  EXPECT_EQ(Layout()->GetFrameAt(0)->m_nMultiSync, 1);
  EXPECT_EQ(Update(f, 6125).checked, 1);
  Command(f, 6125);
  // Three questions: turning on and cancelled, turning on and accepted, turning off. The cancelled
  // one left the flag at 0, so the second run asks 59001 again.
  EXPECT_EQ(m_asked, (std::vector<UINT>{59001, 59001, 59003})) << "turning on asks 59001, off 59003";
  EXPECT_EQ(Layout()->GetFrameAt(0)->m_nMultiSync, 0);
  Set()->m_nSystem = 1;
  EXPECT_FALSE(Update(f, 6125).enabled) << "not on a system page";
}

TEST_F(PaneFrameTest, AddAndRemoveTabs) {
  ASSERT_TRUE(Open({Page({{{1, 4}}, {{0}}})}));
  CPaneFrame* f = FrameAt(0);
  m_pPage->ActivateFrame(f);
  int wizards = 0;
  GetPaneFrameHooks().fnWizard = [&](CWnd*, CPaneWnd*, int, int, const std::function<BOOL(int)>&, int&) {
    wizards++;
    // FALSE means no kind was chosen, so the new tab stays at kind 0, as checked below.
    return FALSE;
  };
  ASSERT_TRUE(Update(f, 6124).enabled);
  EXPECT_FALSE(Update(f, 6128).enabled) << "the only tab";
  Command(f, 6124);
  ASSERT_EQ(f->GetTabCount(), 2);
  CPaneFrameRecord* fr = Layout()->GetFrameAt(0);
  ASSERT_EQ(fr->GetTabCount(), 2) << "the layout holds the new record";
  EXPECT_EQ(fr->GetTab(1), f->GetRecordAt(1));
  EXPECT_EQ(f->GetRecordAt(1)->GetMode(), 0);
  EXPECT_EQ(f->GetRecordAt(1)->GetSyncID(), 4) << "the sync id of the tab it was added after";
  EXPECT_EQ(f->GetActiveIndex(), 1);
  EXPECT_TRUE(f->GetTabBar()->IsWindowVisible());
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  // The queued messages have to be handled before the wizard count is read.
  zephtest::PumpThreadLoop();
  EXPECT_EQ(wizards, 1) << "the wizard opens for the new tab";

  // Remove: Cancel keeps it, OK removes it and selects the tab before.
  m_nAnswer = IDCANCEL;
  Command(f, 6128);
  EXPECT_EQ(f->GetTabCount(), 2);
  m_nAnswer = IDOK;
  Command(f, 6128);
  EXPECT_EQ(f->GetTabCount(), 1);
  EXPECT_EQ(fr->GetTabCount(), 1);
  EXPECT_EQ(f->GetActiveIndex(), 0);
  EXPECT_EQ(f->GetRecordAt(0)->GetMode(), 1);
  EXPECT_FALSE(f->GetTabBar()->IsWindowVisible());
  // The only tab: the item is disabled, so neither the menu nor the tab bar's
  // close button runs it.
  m_asked.clear();
  EXPECT_FALSE(Update(f, 6128).enabled);
  f->SendMessage(WM_TABBAR_CLOSE_TAB, 0, 0);
  EXPECT_TRUE(m_asked.empty());
  EXPECT_EQ(f->GetTabCount(), 1);
}

TEST_F(PaneFrameTest, TabLimits) {
  // Sixteen tabs fill one frame, and the item is disabled there; the limit over the whole page set
  // is tested further down through the command and its message.
  std::vector<Tab> sixteen(16, Tab{0});
  ASSERT_TRUE(Open({Page({sixteen, {{0}}})}));
  CPaneFrame* f = FrameAt(0);
  m_pPage->ActivateFrame(f);
  EXPECT_FALSE(Update(f, 6124).enabled) << "16 tabs";
  // 64 panes over the page set: refused with the limit message.
  CPaneFrame* g = FrameAt(1);
  std::vector<Tab> fifteen(15, Tab{0});
  // The open page holds 16 + 1 = 17 panes and the three new pages 16 + 16 + 15 = 47, together
  // exactly 64. Frame 1 has a single tab, so its own limit cannot be the reason for the refusal.
  for (const auto& tabs : {sixteen, sixteen, fifteen}) Set()->InsertPage(-1, Page({tabs}));
  ASSERT_EQ(Set()->GetTotalPaneCount(), 64);
  m_pPage->ActivateFrame(g);
  // The message hook below captures a local variable by reference, so the saved hooks go back as
  // soon as the command has run.
  PageModelHooks saved = GetPageModelHooks();
  int shown = 0;
  GetPageModelHooks().fnShowMessageStr = [&](LPCSTR, UINT) { return ++shown; };
  Command(g, 6124);
  GetPageModelHooks() = saved;
  EXPECT_EQ(g->GetTabCount(), 1);
  EXPECT_EQ(shown, 1) << "the limit message";
}

TEST_F(PaneFrameTest, RenameAndOrganiseTabs) {
  ASSERT_TRUE(Open({Page({{{1, -1, "A"}, {5, -1, "B"}, {10, -1, "C"}}, {{0}}})}));
  CPaneFrame* f = FrameAt(0);
  m_pPage->ActivateFrame(f);
  GetPaneFrameHooks().fnRenameDialog = [](CWnd*, CString& name) -> INT_PTR {
    EXPECT_EQ(name, "A");
    name = "Alpha";
    return IDOK;
  };
  Command(f, 6130);
  EXPECT_EQ(f->GetRecordAt(0)->GetPaneName(), "Alpha");
  EXPECT_EQ(TabText(f, 0), "Alpha");

  // Kept to show that reordering moves the existing window along with its record and does not make
  // a new one.
  CPaneWnd* c = f->GetPaneAt(2);
  GetPaneFrameHooks().fnTabOrderDialog = [](CWnd*, CStringArray& titles, CUIntArray& order, int& nActive) -> INT_PTR {
    EXPECT_EQ(nActive, 0);
    // C first, then Alpha renamed, then B.
    titles.RemoveAll();
    titles.Add("C");
    titles.Add("First");
    titles.Add("B");
    order.RemoveAll();
    // Each entry is the old index of the tab that goes to this place: {2, 0, 1} puts C first, then
    // the old tab 0, then B. The titles are already in the new order. The active tab was 0 and so
    // ends up at index 1.
    order.Add(2);
    order.Add(0);
    order.Add(1);
    return IDOK;
  };
  Command(f, 6127);
  EXPECT_EQ(f->GetPaneAt(0), c);
  EXPECT_EQ(f->GetActiveIndex(), 1) << "the active tab moved with its tab";
  CPaneFrameRecord* fr = Layout()->GetFrameAt(0);
  EXPECT_EQ(fr->GetTab(0), f->GetRecordAt(0)) << "the layout's tabs in the new order";
  EXPECT_EQ(fr->GetTab(1)->GetPaneName(), "First");
  EXPECT_EQ(TabText(f, 2), "B");
}

TEST_F(PaneFrameTest, WizardForTheCurrentKindAsksAndRebuilds) {
  ASSERT_TRUE(Open({Page({{{1}, {0}}, {{0}}})}));
  if (!PageViewBuildsFrames()) GTEST_SKIP() << "activation and the tool manager are the page view's";
  CPaneFrame* f = FrameAt(0);
  m_pPage->ActivateFrame(f);
  // The pane's own kind again asks first: No changes nothing.
  GetPaneFrameHooks().fnWizard = [](CWnd*, CPaneWnd*, int nKind, int nCurrent,
                                    const std::function<BOOL(int)>& fnConfirm, int& nChosen) {
    EXPECT_EQ(nKind, 0) << "the start page";
    EXPECT_EQ(nCurrent, 1) << "the current kind preselected";
    // The confirmation calls back into the frame, which asks its question. On No the hook leaves
    // without a choice, and nChosen is never set.
    if (!fnConfirm(1)) return FALSE;
    nChosen = 1;
    return TRUE;
  };
  HWND before = f->GetActivePane()->GetSafeHwnd();
  m_nAnswer = IDNO;
  Command(f, ID_PANE_NEW_WIZARD);
  EXPECT_EQ(m_asked, (std::vector<UINT>{43511}));
  EXPECT_EQ(f->GetActivePane()->GetSafeHwnd(), before) << "No: nothing";
  m_nAnswer = IDYES;
  Command(f, ID_PANE_NEW_WIZARD);
  // The kind is the same, yet the window is new. SetActiveMode with the current kind, by contrast,
  // leaves the window alone.
  EXPECT_NE(f->GetActivePane()->GetSafeHwnd(), before) << "Yes: the window is made again";
  EXPECT_EQ(f->GetActiveRecord()->GetMode(), 1);
  EXPECT_NE(Rec(f, 0), nullptr);

  // The kind commands of the context menu run the wizard for their kind.
  GetPaneFrameHooks().fnWizard = [](CWnd*, CPaneWnd*, int nKind, int, const std::function<BOOL(int)>&, int& nChosen) {
    EXPECT_EQ(nKind, 5);
    nChosen = nKind;
    return TRUE;
  };
  Command(f, 8480);
  EXPECT_EQ(f->GetActiveRecord()->GetMode(), 5);
  // Another modal dialog open: no wizard.
  int ran = 0;
  GetPaneFrameHooks().fnWizard = [&](CWnd*, CPaneWnd*, int, int, const std::function<BOOL(int)>&, int&) {
    // The comma operator counts the run and then returns TRUE; the count must stay 0.
    return ++ran, TRUE;
  };
  // An empty function takes the guard's message, so the refused wizard brings up nothing that
  // would wait for an answer.
  CModalGuard::SetMessageFunction([](CWnd*, UINT) {});
  {
    // The guard lives until the closing brace, so the command runs while another modal dialog
    // counts as open.
    CModalGuard other;
    Command(f, 8485);
  }
  CModalGuard::SetMessageFunction(nullptr);
  EXPECT_EQ(ran, 0);
}

TEST_F(PaneFrameTest, ClicksActivateFramesButALeftClickOnAnEmptyPaneDoesNot) {
  ASSERT_TRUE(Open({Page({{{1}}, {{0}}})}));
  if (!PageViewBuildsFrames()) GTEST_SKIP() << "activation and the tool manager are the page view's";
  CPaneFrame* full = FrameAt(0);
  CPaneFrame* empty = FrameAt(1);
  // Starting with the other frame active is what gives the first check its meaning: the left click
  // must leave this state unchanged.
  m_pPage->ActivateFrame(full);
  ASSERT_EQ(m_pPage->GetActiveFrame(), full);
  HWND pane = empty->GetActivePane()->GetSafeHwnd();
  ::PostMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::PostMessageA(pane, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  // The clicks are posted, so nothing has happened until the loop is pumped; a check before that
  // would read the state from before the click.
  zephtest::PumpThreadLoop();
  EXPECT_EQ(m_pPage->GetActiveFrame(), full);
  ::PostMessageA(pane, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  zephtest::PumpThreadLoop();
  EXPECT_EQ(m_pPage->GetActiveFrame(), empty);
  ::PostMessageA(full->GetActivePane()->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  zephtest::PumpThreadLoop();
  EXPECT_EQ(m_pPage->GetActiveFrame(), full);
}

TEST_F(PaneFrameTest, BorderPixelsShowActivityAndSyncColours) {
  ASSERT_TRUE(Open({Page({{{1, 2}}, {{1, -1}}})}));
  if (!PageViewBuildsFrames()) GTEST_SKIP() << "activation and the tool manager are the page view's";
  CPaneFrame* synced = FrameAt(0);
  CPaneFrame* plain = FrameAt(1);
  m_pPage->ActivateFrame(plain);
  m_main.UpdateWindow();
  CRect rc;
  // Draws the border into a bitmap of its own, so the result does not depend on what is on the
  // screen. At y = 5, x = 0 is the outer line, x = 1 the inner line and x = 5 the inside.
  auto pixels = [&](CPaneFrame* f) {
    f->GetClientRect(&rc);
    CClientDC screen(f);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    // The bitmap is made compatible with the window's DC: a new memory DC holds a monochrome
    // bitmap, and one made from it would lose the colours.
    bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
    CBitmap* old = dc.SelectObject(&bmp);
    f->DrawBorder(&dc);
    std::vector<COLORREF> v = {dc.GetPixel(0, 5), dc.GetPixel(1, 5), dc.GetPixel(5, 5)};
    // The old bitmap goes back in before the function ends, because bmp is destroyed before dc and
    // must not still be selected then.
    dc.SelectObject(old);
    return v;
  };
  // Active, no sync id: outer colour 1, inner colour 0, inside colour 20.
  EXPECT_EQ(pixels(plain), (std::vector<COLORREF>{m_scheme.GetColor(1), m_scheme.GetColor(0), m_scheme.GetColor(20)}));
  // Inactive with sync id 2: both lines colour 5.
  EXPECT_EQ(pixels(synced), (std::vector<COLORREF>{m_scheme.GetColor(5), m_scheme.GetColor(5), m_scheme.GetColor(20)}));
  m_pPage->ActivateFrame(synced);
  EXPECT_EQ(pixels(synced)[0], m_scheme.GetColor(1)) << "active: the outer line says so";
  // The two lines are independent: activity decides the outer one, while the inner one keeps the
  // colour of the sync id.
  EXPECT_EQ(pixels(synced)[1], m_scheme.GetColor(5));
  m_bShowSync = FALSE;
  EXPECT_EQ(pixels(synced)[1], m_scheme.GetColor(0)) << "ShowSync off: no sync colour";
  m_pPage->ActivateFrame(plain);
  EXPECT_EQ(pixels(synced)[0], m_scheme.GetColor(2)) << "inactive without sync colours";

  m_bShowSync = TRUE;
  // RDW_UPDATENOW paints before the call returns, so the picture shows the sync colours that were
  // just switched on again.
  m_main.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is not checked because the directory may exist from an earlier run; if it could not
  // be made, writing the picture fails and is reported.
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(m_main.m_hWnd, (shots + "/pane-frames.png").c_str()));
}

TEST_F(PaneFrameTest, TitlesAreMadeUnique) {
  ASSERT_TRUE(Open({Page({{{1, -1, "T"}, {5, -1, "T(1)"}}, {{0}}})}));
  CPaneFrame* f = FrameAt(0);
  CString out;
  f->MakeUniqueTitle("T", out);
  // "T" is taken and so is "T(1)", so the count goes on to 2.
  EXPECT_EQ(out, "T(2)");
  f->MakeUniqueTitle("U", out);
  // The output is emptied, not left at the "T(2)" of the call before; a caller must read empty as
  // "keep the title".
  EXPECT_EQ(out, "") << "a free title stays as it is";
}

// ---- the pane base without a page

TEST(PaneWndTest, ContextMenuFilterDropsCommandsAndTheirSeparator) {
  // This test has no fixture to put the hooks back, and the one set below refers to a local
  // variable, so they are restored by hand at the end.
  PaneHooks saved = GetPaneHooks();
  int flag = 1;
  GetPaneHooks().fnFrameModeFlag = [&] { return flag; };
  struct Case {
    std::vector<UINT> items;  // 0 a separator
    std::vector<UINT> left;
  } cases[] = {
      {{6115, 0, 6124, 0, 6125}, {6115, 0, 6125}},
      {{6124, 0, 6125}, {0, 6125}},
      {{6113, 6114, 0, 6116, 6102}, {0, 6102}},
  };
  CPaneWnd pane;
  // In the first case 6124 stands between two separators and one of them goes with it. In the
  // second it is the first item, and the separator after it stays. In the third 6113, 6114 and
  // 6116 go, but the separator between them stays.
  for (const Case& c : cases) {
    CMenu menu;
    menu.CreatePopupMenu();
    for (UINT id : c.items) menu.AppendMenu(id ? MF_STRING : MF_SEPARATOR, id, id ? "x" : nullptr);
    pane.FilterContextMenu(&menu);
    std::vector<UINT> left;
    // GetMenuItemID gives 0 for a separator, the same notation the case table uses.
    for (int i = 0; i < menu.GetMenuItemCount(); i++) left.push_back(menu.GetMenuItemID(i));
    EXPECT_EQ(left, c.left);
  }
  flag = 0;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 6124, "x");
  pane.FilterContextMenu(&menu);
  EXPECT_EQ(menu.GetMenuItemCount(), 1) << "mode flag 0 keeps them";
  GetPaneHooks() = saved;
}

TEST(PaneWndTest, LinkTextsAndClosing) {
  // The parts are joined by a bar. Without the second part the symbol stands alone; without a
  // symbol the result is empty, whatever the second part holds.
  EXPECT_EQ(CPaneWnd::JoinLinkText("2330", "1,A"), "2330|1,A");
  EXPECT_EQ(CPaneWnd::JoinLinkText("2330", ""), "2330");
  EXPECT_EQ(CPaneWnd::JoinLinkText("", "1,A"), "");
  // This pane never gets a window or a frame, so it has no record and reports kind 0.
  CPaneWnd pane;
  pane.InitPane();
  EXPECT_TRUE(pane.IsInitialized());
  EXPECT_TRUE(pane.PrepareClose());
  EXPECT_FALSE(pane.IsInitialized()) << "closing although initialised";
  EXPECT_EQ(pane.GetKind(), 0);
  EXPECT_EQ(pane.GetPaneRecord(), nullptr);
  int zoom = 0;
  EXPECT_FALSE(pane.GetPrintZoom(&zoom));
  // The call returns FALSE but still sets the zoom to 1; starting from 0 makes that visible.
  EXPECT_EQ(zoom, 1);
}

}  // namespace

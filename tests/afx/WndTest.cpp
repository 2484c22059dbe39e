/*
 * Tests how CWnd objects and window handles stay tied together, and how messages reach them, on a
 * headless display. The first tests cover object lifetime, subclassing, temporary wrappers and the
 * thin wrapper calls; the later ones drive the message loop piece by piece, then in a real UI
 * thread, and then through AfxWinMain. Cases that abort or need an application object of their own
 * run in a child process, which reports through its exit code. The global counters outlive the
 * windows that change them, so tests reset them before use.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/ChildProcess.h"
#include "../support/TempDir.h"
#include "afxwin.h"

namespace {

// The variable is set while the fixture is constructed, before a test body creates its first
// window, and the member outlives the windows local to that body.
class WndTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
};

int g_nDeleted = 0;

class CSelfDeletingWnd : public CWnd {
 public:
  BOOL bFailCreate = FALSE;
  ~CSelfDeletingWnd() override { ++g_nDeleted; }

 protected:
  // Answering -1 to WM_CREATE makes the system destroy the new window and CreateWindowEx return
  // NULL.
  afx_msg int OnCreate(LPCREATESTRUCT lpcs) { return bFailCreate ? -1 : CWnd::OnCreate(lpcs); }
  // The last call the object gets for its window, so deleting here is possible, but instances must
  // come from new and no caller may touch the pointer once the window is destroyed or its creation
  // has failed.
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfDeletingWnd, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(WndTest, SelfDeletingWindowIsDeletedOnceWhenDestroyedOrWhenCreationFails) {
  g_nDeleted = 0;
  CSelfDeletingWnd* pWnd = new CSelfDeletingWnd;
  ASSERT_TRUE(pWnd->CreateEx(0, NULL, "self", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  // The handle is copied first because pWnd dangles as soon as the window is destroyed.
  HWND hWnd = pWnd->m_hWnd;
  EXPECT_TRUE(::DestroyWindow(hWnd));  // from outside the object
  EXPECT_EQ(g_nDeleted, 1);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

  // WM_CREATE refusing: the window is destroyed and the object goes with it.
  pWnd = new CSelfDeletingWnd;
  pWnd->bFailCreate = TRUE;
  EXPECT_FALSE(pWnd->CreateEx(0, NULL, "fails", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  EXPECT_EQ(g_nDeleted, 2);

  // An unknown class: CreateWindowEx fails before any message, PostNcDestroy still frees.
  pWnd = new CSelfDeletingWnd;
  EXPECT_FALSE(pWnd->CreateEx(0, "NoSuchClass.WndTest", "x", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  EXPECT_EQ(g_nDeleted, 3);
}

// Two distinct answers let a test tell from the result alone whether a message got through to this
// procedure.
LRESULT CALLBACK PlainProc(HWND hWnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_APP) return 7;
  if (msg == WM_APP + 1) return 8;
  return DefWindowProcA(hWnd, msg, w, l);
}

const char* PlainClass() {
  // The static initializer runs once, so the class is registered a single time however many tests
  // ask for it.
  static const char* name = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "WndTest.Plain";
    RegisterClassA(&wc);
    return "WndTest.Plain";
  }();
  return name;
}

class CHookWnd : public CWnd {
 public:
  int nSubclassed = 0;

 protected:
  void PreSubclassWindow() override { ++nSubclassed; }
  // With PlainProc underneath, WM_APP + 1 yields 80 + 8 = 88, which proves in one number that the
  // map entry ran and that the old procedure was reached.
  afx_msg LRESULT OnApp1(WPARAM, LPARAM) { return 80 + Default(); }  // Default reaches the old procedure
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHookWnd, CWnd)
  ON_MESSAGE(WM_APP + 1, OnApp1)
END_MESSAGE_MAP()

TEST_F(WndTest, SubclassWindowRoutesThroughTheMapAndUnsubclassRestores) {
  HWND hWnd = CreateWindowExA(0, PlainClass(), "plain", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  ASSERT_NE(hWnd, (HWND)NULL);
  CHookWnd wnd;
  ASSERT_TRUE(wnd.SubclassWindow(hWnd));
  EXPECT_EQ(wnd.nSubclassed, 1);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
  EXPECT_EQ(SendMessageA(hWnd, WM_APP + 1, 0, 0), 88);
  EXPECT_EQ(SendMessageA(hWnd, WM_APP, 0, 0), 7);  // not in the map: the old procedure
  CHookWnd second;
  EXPECT_FALSE(second.SubclassWindow(hWnd));  // one CWnd per window

  EXPECT_EQ(wnd.UnsubclassWindow(), hWnd);
  EXPECT_EQ((WNDPROC)GetWindowLongPtrA(hWnd, GWLP_WNDPROC), &PlainProc);
  EXPECT_EQ(SendMessageA(hWnd, WM_APP + 1, 0, 0), 8);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  EXPECT_EQ(wnd.m_hWnd, (HWND)NULL);
  DestroyWindow(hWnd);
}

TEST_F(WndTest, CreateExOfAForeignClassSubclassesItAfterCreation) {
  CHookWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), "foreign", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  EXPECT_EQ(SendMessageA(wnd.m_hWnd, WM_APP + 1, 0, 0), 88);
  EXPECT_EQ(SendMessageA(wnd.m_hWnd, WM_APP, 0, 0), 7);
  CString text;
  wnd.GetWindowText(text);
  EXPECT_STREQ(text, "foreign");
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.m_hWnd, (HWND)NULL);
}

TEST_F(WndTest, FromHandleOfAnUnknownWindowGivesATemporaryThatIdleTimeFrees) {
  HWND hWnd = CreateWindowExA(0, PlainClass(), "plain", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  ASSERT_NE(hWnd, (HWND)NULL);
  EXPECT_EQ(CWnd::FromHandle(NULL), nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  CWnd* pTemp = CWnd::FromHandle(hWnd);
  ASSERT_NE(pTemp, nullptr);
  EXPECT_EQ(pTemp->m_hWnd, hWnd);
  EXPECT_EQ(CWnd::FromHandle(hWnd), pTemp);  // the same until idle time
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

  CWinThread thread;  // not started: only its idle processing
  // TRUE asks for another idle round and FALSE ends idling. The temporary is gone after these two
  // rounds, so pTemp may only be compared as an address below, not dereferenced.
  EXPECT_TRUE(thread.OnIdle(0));
  EXPECT_FALSE(thread.OnIdle(1));
  CWnd* pAgain = CWnd::FromHandle(hWnd);
  EXPECT_NE(pAgain, pTemp);  // a fresh temporary (the old one is freed; ASan keeps its memory apart)
  EXPECT_TRUE(IsWindow(hWnd));  // freeing a temporary does not destroy the window
  CWnd::DeleteTempMap();
  DestroyWindow(hWnd);
}

TEST_F(WndTest, WrappersReachTheWindow) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 200, 100, NULL, NULL));
  CWnd child;
  ASSERT_TRUE(child.Create(NULL, "child", WS_VISIBLE, CRect(10, 20, 60, 50), &parent, 12));
  EXPECT_EQ(parent.GetDlgItem(12), &child);
  EXPECT_EQ(child.GetTopLevelParent(), &parent);
  EXPECT_TRUE(parent.IsChild(&child));
  CRect rc;
  child.GetClientRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 50, 30));
  EXPECT_TRUE(child.ModifyStyle(0, WS_TABSTOP));
  EXPECT_FALSE(child.ModifyStyle(0, WS_TABSTOP));  // unchanged
  EXPECT_TRUE(child.GetStyle() & WS_TABSTOP);
  child.SetWindowText("renamed");
  CString text;
  child.GetWindowText(text);
  EXPECT_STREQ(text, "renamed");
  // The flags make the call ignore the zero size and the wndTop argument, so only the position
  // changes: the child stays 50 by 30 and its rectangle becomes (5, 6) to (55, 36) in the parent's
  // client coordinates.
  EXPECT_TRUE(child.SetWindowPos(&CWnd::wndTop, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  CRect rcWindow;
  child.GetWindowRect(&rcWindow);
  parent.ScreenToClient(&rcWindow);
  EXPECT_EQ(rcWindow, CRect(5, 6, 55, 36));
  EXPECT_EQ(child.GetParentFrame(), nullptr);
  EXPECT_TRUE(child.EnableToolTips());
  // Destroying the parent takes the child window with it, and the child object, which lives on the
  // stack, must have let go of its handle.
  EXPECT_TRUE(parent.DestroyWindow());
  EXPECT_EQ(child.m_hWnd, (HWND)NULL);
}

// ---- preconditions of the thin wrappers ----

ZEPH_CHILD_ROUTINE(invalidate_without_window) {
  // The assertion text goes to stderr just before the abort, so stderr is sent to a file the
  // parent process can read. Exit code 2 keeps a failed redirect apart from the -1 of an abort and
  // the 0 of a check that did not fire.
  if (std::freopen(args.at(0).c_str(), "w", stderr) == nullptr) return 2;
  CWnd wnd;
  // A NULL HWND here would invalidate every window.
  wnd.InvalidateRect(nullptr);
  return 0;
}

TEST_F(WndTest, AWrapperOnAnObjectWithoutAWindowAbortsInTheTestBuild) {
#ifndef _DEBUG
  GTEST_SKIP() << "release builds compile the checks out";
#endif
  zephtest::TempDir dir;
  // Killed by the abort: RunChild answers -1.
  EXPECT_EQ(zephtest::RunChild("invalidate_without_window", {dir.file("err.txt")}), -1);
  std::ifstream in(dir.file("err.txt"));
  std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(err.find("afx.assert: assertion failed: "), std::string::npos) << err;
  EXPECT_NE(err.find("Wnd.cpp("), std::string::npos) << err;
}

TEST_F(WndTest, InvalidateRectOnARealWindowMarksOnlyThatPartOfThatWindow) {
  CWnd wnd, other;
  ASSERT_TRUE(wnd.CreateEx(0, NULL, "paint", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, NULL, NULL));
  ASSERT_TRUE(other.CreateEx(0, NULL, "other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, NULL, NULL));
  // New visible windows may already have areas waiting to be painted. Both are emptied first, so
  // that whatever appears later comes from the one InvalidateRect call.
  wnd.ValidateRect(nullptr);
  other.ValidateRect(nullptr);
  CRect rc;
  EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &rc, FALSE));
  wnd.InvalidateRect(CRect(10, 20, 30, 40), FALSE);
  EXPECT_TRUE(::GetUpdateRect(wnd.m_hWnd, &rc, FALSE));
  EXPECT_EQ(rc, CRect(10, 20, 30, 40));
  EXPECT_FALSE(::GetUpdateRect(other.m_hWnd, &rc, FALSE));
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_TRUE(other.DestroyWindow());
}

// ---- the message loop ----

class CEatingParent : public CWnd {
 public:
  int nSeen = 0;
  // TRUE means the message is consumed and is not dispatched. Both keys are counted, but only X is
  // withheld from the child.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message != WM_KEYDOWN) return FALSE;
    ++nSeen;
    return pMsg->wParam == 'X';  // eats X only
  }
};

class CKeyChild : public CWnd {
 public:
  std::vector<UINT> keys;

 protected:
  afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { keys.push_back(nChar); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeyChild, CWnd)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST_F(WndTest, PumpMessageLetsTheParentsPreTranslateFirst) {
  CEatingParent parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
  CKeyChild child;
  ASSERT_TRUE(child.Create(NULL, "child", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1));
  child.PostMessage(WM_KEYDOWN, 'X');
  child.PostMessage(WM_KEYDOWN, 'Y');
  CWinThread thread;  // not started: its loop pieces on this thread
  // WM_QUIT is handed out only once the posted messages are used up, so both keys are pumped
  // although the quit is requested before the loop starts. The limit of 100 keeps a missing quit
  // from hanging the test.
  PostQuitMessage(6);
  int nPumped = 0;
  while (thread.PumpMessage() && nPumped < 100) ++nPumped;  // the keys, the WM_CHAR of Y, paints
  EXPECT_GE(nPumped, 2);
  EXPECT_EQ(parent.nSeen, 2);
  EXPECT_EQ(child.keys, std::vector<UINT>{'Y'});
  EXPECT_EQ(thread.ExitInstance(), 6);  // the WM_QUIT code
  parent.DestroyWindow();
}

constexpr UINT WM_TEST_THREAD = WM_APP + 10;
// Atomic because the UI thread writes these while the test thread reads them. This one adds up
// message parameters and does not count messages.
std::atomic<int> g_nThreadMessages{0};
std::atomic<int> g_nIdleUpdates{0};

class CCountingFrame : public CFrameWnd {
 public:
  BOOL bCloseWhenIdle = FALSE;

 protected:
  // Closing waits for a nonzero sum, so the frame cannot go away before the thread message has
  // been handled.
  afx_msg LRESULT OnIdleUpdate(WPARAM w, LPARAM l) {
    ++g_nIdleUpdates;
    // WM_CLOSE destroys the frame, and that ends the loop.
    if (bCloseWhenIdle && g_nThreadMessages > 0) PostMessage(WM_CLOSE);
    return CFrameWnd::OnIdleUpdateCmdUI(w, l);
  }
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingFrame, CFrameWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class CUiThread : public CWinThread {
  DECLARE_DYNCREATE(CUiThread)

 public:
  BOOL InitInstance() override {
    CCountingFrame* pFrame = new CCountingFrame;
    if (!pFrame->Create(NULL, "ui thread", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 80))) return FALSE;
    pFrame->ShowWindow(SW_SHOW);
    pFrame->bCloseWhenIdle = TRUE;
    m_pMainWnd = pFrame;
    // A thread message has no target window, so it must be routed through the thread's own message
    // map. Its parameters 2 and 3 give the sum of 5 checked by the test.
    PostThreadMessageA(GetCurrentThreadId(), WM_TEST_THREAD, 2, 3);
    return TRUE;
  }
  int ExitInstance() override { return CWinThread::ExitInstance() + 40; }

 protected:
  afx_msg void OnTestThread(WPARAM w, LPARAM l) { g_nThreadMessages += int(w + l); }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CUiThread, CWinThread)

BEGIN_MESSAGE_MAP(CUiThread, CWinThread)
  ON_THREAD_MESSAGE(WM_TEST_THREAD, OnTestThread)
END_MESSAGE_MAP()

TEST_F(WndTest, UiThreadRunsItsLoopUntilItsMainWindowIsDestroyed) {
  g_nThreadMessages = 0;
  g_nIdleUpdates = 0;
  // Starting suspended leaves time to clear m_bAutoDelete before the thread runs. Otherwise the
  // object could delete itself at exit, and the handle needed for the wait and the exit code would
  // go with it. The test therefore deletes the object at the end.
  CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CUiThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(pThread, nullptr);
  pThread->m_bAutoDelete = FALSE;
  pThread->ResumeThread();
  ASSERT_EQ(WaitForSingleObject(pThread->m_hThread, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(pThread->m_hThread, &code));
  EXPECT_EQ(code, 40u);  // WM_QUIT's 0 plus the override's 40
  EXPECT_EQ(g_nThreadMessages.load(), 5);
  EXPECT_GE(g_nIdleUpdates.load(), 1);
  EXPECT_EQ(pThread->m_pMainWnd, nullptr);
  delete pThread;
}

class CTestApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    CCountingFrame* pFrame = new CCountingFrame;
    if (!pFrame->Create(NULL, "app", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 80))) return FALSE;
    m_pMainWnd = pFrame;
    // Posted, not sent: the message waits in the queue until the loop started by AfxWinMain picks
    // it up.
    pFrame->PostMessage(WM_CLOSE);
    return TRUE;
  }
  int ExitInstance() override { return CWinApp::ExitInstance() + 3; }
};

// Returns 99 if a main window is still registered after the loop, so the expected 3 (WM_QUIT's 0
// plus the 3 added in ExitInstance) proves both the cleanup and the override.
ZEPH_CHILD_ROUTINE(afx_winmain_closes) {
  CTestApp app;
  char arg0[] = "peloWend";
  char* argv[] = {arg0, nullptr};
  int code = AfxWinMain(1, argv);
  return AfxGetMainWnd() == nullptr ? code : 99;
}

TEST_F(WndTest, AfxWinMainRunsTheLoopUntilTheMainFrameCloses) {
  EXPECT_EQ(zephtest::RunChild("afx_winmain_closes", {}), 3);
}

TEST_F(WndTest, FrameLaysItsViewOverTheClientArea) {
  CFrameWnd* pFrame = new CFrameWnd;  // a frame without PostNcDestroy override: owned here
  ASSERT_TRUE(pFrame->Create(NULL, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  CWnd view;
  ASSERT_TRUE(view.Create(NULL, "view", WS_VISIBLE, CRect(0, 0, 1, 1), pFrame, AFX_IDW_PANE_FIRST));
  pFrame->SetActiveView(&view);
  // The view starts at 1 by 1, so it can only match the client area if this call resizes it.
  pFrame->RecalcLayout();
  CRect rcClient, rcView;
  pFrame->GetClientRect(&rcClient);
  view.GetWindowRect(&rcView);
  pFrame->ScreenToClient(&rcView);
  EXPECT_EQ(rcView, rcClient);
  EXPECT_EQ(view.GetParentFrame(), pFrame);
  EXPECT_EQ(view.GetTopLevelFrame(), pFrame);
  EXPECT_FALSE(pFrame->Create(NULL, "again", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1, 1), NULL, "MAINMENU"));
  pFrame->DestroyWindow();
  delete pFrame;
}

}  // namespace

TEST_F(WndTest, CenterWindowCentresOnAShownOwnerElseOnTheScreen) {
  RECT screen;
  ASSERT_TRUE(::GetWindowRect(::GetDesktopWindow(), &screen));
  CWnd owner;
  // The owner spans (100, 100) to (300, 200), so its middle is (200, 150). Half of the 40 by 20
  // popup is taken off to get the expected corner (180, 140).
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 100, 100, 200, 100, NULL, 0));
  CWnd popup;
  ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 40, 20, owner.m_hWnd, 0));
  auto at = [&] {
    CRect r;
    popup.GetWindowRect(&r);
    return r.TopLeft();
  };
  // A hidden owner (as a splash keeps to stay off the taskbar): the middle of the screen.
  popup.CenterWindow();
  EXPECT_EQ(at(), CPoint((screen.left + screen.right) / 2 - 20, (screen.top + screen.bottom) / 2 - 10));
  // A shown one: its middle.
  owner.ShowWindow(SW_SHOWNOACTIVATE);
  popup.CenterWindow();
  EXPECT_EQ(at(), CPoint(200 - 20, 150 - 10));
  popup.DestroyWindow();
  owner.DestroyWindow();
}

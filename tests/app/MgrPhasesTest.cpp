// Service managers driven by the component manager: the phases on their
// threads and in order, the manager windows and their owners.
#include <gtest/gtest.h>
#include <windows.h>

#include <AppPath.h>
#include <MgrBase.h>
#include <SorrelMgr.h>
#include <zwin/Path.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

struct Journal {
  std::mutex lock;
  std::vector<std::string> calls;
  std::vector<DWORD> threads;
  void Add(const std::string& s) {
    std::lock_guard<std::mutex> g(lock);
    calls.push_back(s);
    threads.push_back(::GetCurrentThreadId());
  }
};

class TestMgr : public CMgrBase {
 public:
  TestMgr(const char* name, Journal& journal) : m_journal(journal) { m_strName = name; }
  using CMgrBase::InitPos;
  BOOL InitPre(int* pContinue) override {
    m_journal.Add(std::string(m_strName) + ".InitPre");
    return CMgrBase::InitPre(pContinue);
  }
  BOOL InitPos(CWnd* pOwner) override {
    const BOOL ok = CMgrBase::InitPos(pOwner);
    m_journal.Add(std::string(m_strName) + ".InitPos" + (ok ? "" : "(failed)"));
    return ok;
  }
  BOOL TermPre() override {
    m_journal.Add(std::string(m_strName) + ".TermPre");
    return CMgrBase::TermPre();
  }
  BOOL TermPos() override {
    m_journal.Add(std::string(m_strName) + ".TermPos");
    return CMgrBase::TermPos();
  }

 private:
  Journal& m_journal;
};

// A hidden top-level window standing for the frame manager.
struct OwnerWindow {
  CWnd wnd;
  OwnerWindow() { wnd.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 10, 10, NULL, NULL); }
  ~OwnerWindow() {
    if (wnd.m_hWnd) wnd.DestroyWindow();
  }
};

class MgrPhasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldInstall = g_pAppPath->GetInstallFolder();
    g_pAppPath->SetInstallFolderPath(zwin::ToWinPath(m_dir.path()).c_str());
    SorrelComponents c;
    c.pKorr = &korr;
    c.pVelt = &velt;
    c.pQuill = &quill;
    m_mgr.SetComponents(c);
    SorrelServices s;
    s.messageBox = [this](LPCSTR text, UINT) {
      m_messages.push_back(text);
      return 0;
    };
    s.veltServerOK = [] {};
    m_mgr.SetServices(s);
  }
  void TearDown() override {
    CMgrBase::SetWindowSource(MgrWindowSource());
    g_pAppPath->SetInstallFolderPath(m_oldInstall);
  }
  void SetOwner(CWnd* owner, CWnd* mainFrame = nullptr) {
    MgrWindowSource source;
    source.frameMgr = [owner] { return owner; };
    source.firstMainFrame = [mainFrame] { return mainFrame; };
    CMgrBase::SetWindowSource(source);
  }

  zephtest::TempDir m_dir;
  CString m_oldInstall;
  Journal journal;
  TestMgr korr{"MgrKorr", journal}, velt{"MgrVelt", journal}, quill{"MgrQuill2", journal};
  CSorrelMgr m_mgr;
  std::vector<std::string> m_messages;
};

TEST_F(MgrPhasesTest, PhasesRunInOrderOnTheirThreadsAndMakeOneChildWindowEach) {
  OwnerWindow owner;
  ASSERT_TRUE(owner.wnd.m_hWnd);
  SetOwner(&owner.wnd);
  const DWORD mainThread = ::GetCurrentThreadId();
  // The start's own thread takes the early phase, as it does when the worker
  // has not begun it; the worker waits here until the phase is done.
  std::promise<void> callerDone;
  std::shared_future<void> callerDoneSeen = callerDone.get_future().share();
  m_mgr.SetInitPreClaimGate([callerDoneSeen](BOOL bWorker) {
    if (bWorker) callerDoneSeen.wait();
  });
  const BOOL started = m_mgr.InitPre();
  callerDone.set_value();
  ASSERT_TRUE(started);
  ASSERT_TRUE(m_mgr.InitPos(""));
  // Twice: the windows stay the ones made first.
  const HWND first = korr.GetSafeHwnd();
  ASSERT_TRUE(m_mgr.InitPos(""));
  EXPECT_EQ(korr.GetSafeHwnd(), first);
  EXPECT_EQ(::GetParent(first), owner.wnd.m_hWnd);
  EXPECT_EQ(korr.GetOwnerWnd(), &owner.wnd);
  EXPECT_FALSE(::IsWindowVisible(first));
  EXPECT_TRUE(::GetWindowLongA(first, GWL_STYLE) & WS_CHILD);
  // Child ids count up in the order the windows were made.
  EXPECT_EQ(::GetDlgCtrlID(velt.GetSafeHwnd()), ::GetDlgCtrlID(first) + 1);
  EXPECT_EQ(::GetDlgCtrlID(quill.GetSafeHwnd()), ::GetDlgCtrlID(first) + 2);
  EXPECT_FALSE(korr.IsTerminated());
  m_mgr.Term();
  EXPECT_TRUE(korr.IsTerminated() && velt.IsTerminated() && quill.IsTerminated());
  // The window outlives the phases; it goes with the manager.
  EXPECT_TRUE(::IsWindow(first));

  const std::vector<std::string> expected = {
      "MgrKorr.InitPre", "MgrVelt.InitPre", "MgrQuill2.InitPre", "MgrKorr.InitPos", "MgrVelt.InitPos",
      "MgrQuill2.InitPos", "MgrKorr.InitPos", "MgrVelt.InitPos", "MgrQuill2.InitPos", "MgrKorr.TermPre",
      "MgrVelt.TermPre", "MgrQuill2.TermPre", "MgrKorr.TermPos", "MgrVelt.TermPos", "MgrQuill2.TermPos"};
  ASSERT_EQ(journal.calls, expected);
  const DWORD worker = journal.threads[12];
  EXPECT_NE(worker, mainThread);
  for (size_t i = 0; i < expected.size(); ++i) {
    const bool onWorker = expected[i].find("TermPos") != std::string::npos;
    EXPECT_EQ(journal.threads[i], onWorker ? worker : mainThread) << expected[i];
  }
}

TEST_F(MgrPhasesTest, AnOwnerThatIsNoLongerAWindowStopsTheStart) {
  CWnd gone;
  gone.m_hWnd = ::CreateWindowExA(0, AfxRegisterWndClass(0), "gone", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
  ASSERT_TRUE(gone.m_hWnd);
  ::DestroyWindow(gone.m_hWnd);  // the wrapper keeps the stale handle
  SetOwner(&gone);
  ASSERT_TRUE(m_mgr.InitPre());
  EXPECT_FALSE(m_mgr.InitPos(""));
  gone.m_hWnd = NULL;
  EXPECT_EQ(korr.GetSafeHwnd(), (HWND)NULL);
  EXPECT_EQ(velt.GetSafeHwnd(), (HWND)NULL);
  EXPECT_EQ(m_messages.size(), 1u);
  m_mgr.Term();
  EXPECT_TRUE(korr.IsTerminated());
}

TEST_F(MgrPhasesTest, WithoutAnOwnerTheFirstMainFrameOrNoneHoldsTheWindow) {
  OwnerWindow mainFrame;
  TestMgr one{"one", journal}, none{"none", journal};
  SetOwner(nullptr, &mainFrame.wnd);
  ASSERT_TRUE(one.InitPos(""));
  EXPECT_EQ(one.GetOwnerWnd(), &mainFrame.wnd);
  EXPECT_EQ(::GetParent(one.GetSafeHwnd()), mainFrame.wnd.m_hWnd);
  // No frame manager window and no main frame: a message-only window, which
  // still hears what is posted to it.
  SetOwner(nullptr, nullptr);
  ASSERT_TRUE(none.InitPos(""));
  EXPECT_EQ(none.GetOwnerWnd(), nullptr);
  ASSERT_TRUE(::IsWindow(none.GetSafeHwnd()));
  EXPECT_TRUE(::PostMessageA(none.GetSafeHwnd(), WM_USER + 110, 1, 2));
}

}  // namespace

// The login-channel view's panel: what reaches the order-routing library for
// a verification and a password change, the answer of its own request only,
// and what each answer shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <LoginChannel.h>
#include <ResText.h>
#include <StockMgr.h>

#include <cstring>
#include <string>
#include <vector>

#include <zwin/PaintHooks.h>

#include "RegionLibrary.h"
#include "TempDir.h"

namespace {

// The one handle the faked library gives out. It is not 0, because a pending request of 0 means
// there is none, and kHandle + 1 serves as another request's handle.
constexpr LPARAM kHandle = 0x51;

// Runs the real view and its panel in a hidden-display host window, with the frame and the library
// replaced by hooks that record into the vectors below. A test types, sends, plays the library's
// answer and then reads the vectors.
class LoginChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    // The lambdas capture this fixture, so TearDown must put empty hooks back before it goes away.
    LoginChHooks h;
    h.frameAccount = [this] { return m_frameAccount; };
    h.framePassword = [] { return CString("kept-pw"); };
    h.setFrameAccount = [this](const CString& a, const CString& p) { m_taken.push_back(std::string(a) + "/" + (LPCSTR)p); };
    h.setStatusText = [this](const CString& t) { m_status = t; };
    h.showMessage = [this](UINT id) { m_messages.push_back(id); };
    h.userId = [] { return CString("demo"); };
    h.loginInfo = [](CString& routing, CString& branch) {
      routing = "SIMS";
      branch = "9A95";
      return TRUE;
    };
    h.verify = [this](const OrloParamVerify* p, LPARAM* ph) {
      m_verifies.push_back(*p);
      *ph = kHandle;
      return TRUE;
    };
    h.changePwd = [this](const OrloParamChangePwd* p, LPARAM* ph) {
      m_changes.push_back(*p);
      *ph = kHandle;
      return TRUE;
    };
    // Gives the same answer for whatever handle is asked, so it does not itself filter out another
    // request. Null stands for a notice whose answer cannot be fetched.
    h.answer = [this](int, LPARAM) -> const OrloVerifyAnswer* { return m_hasAnswer ? &m_answer : nullptr; };
    h.release = [this](LPARAM hr) { m_released.push_back(hr); };
    CLoginChPanel::SetHooks(h);
    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    // Set before the view is created and cleared only after its window is gone, so that both
    // registering and leaving find the manager.
    g_pStockMgr = &m_stock;
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
    m_view = static_cast<CLoginChDataView*>(RUNTIME_CLASS(CLoginChDataView)->CreateObject());
    ASSERT_TRUE(m_view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_host, 200));
    // Kept apart from m_view: once the window is destroyed the view object is deleted, and only
    // the handle may still be asked about.
    m_hView = m_view->GetSafeHwnd();
  }
  void TearDown() override {
    // The view deletes itself with its window, which a test may have destroyed already.
    if (::IsWindow(m_hView)) ::DestroyWindow(m_hView);
    m_host.DestroyWindow();
    g_pStockMgr = nullptr;
    CLoginChPanel::SetHooks(LoginChHooks());
    AfxSetResourceHandle(m_oldRes);
  }
  CLoginChPanel& Panel() { return m_view->GetPanel(); }
  void Type(UINT id, LPCSTR text) { Panel().GetDlgItem(id)->SetWindowText(text); }
  // Puts the focus on the given field and then delivers the click straight to the panel.
  // SendMessage returns after the handler ran, so a test can check the result on the next line.
  void Send(UINT focusOn) {
    Panel().GetDlgItem(focusOn)->SetFocus();
    Panel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOGINCH_SEND, BN_CLICKED),
                        (LPARAM)Panel().GetDlgItem(IDC_LOGINCH_SEND)->GetSafeHwnd());
  }
  // The answer is filled in before the notice goes out, because the panel fetches it through the
  // hook while the message is handled.
  void Answer(WPARAM kind, int result, LPARAM handle = kHandle) {
    m_answer = {};
    m_answer.nResult = result;
    // Through the stock manager's pass, as the library's notice comes.
    m_view->SendMessage(WM_ORLO_NOTIFY, kind, handle);
  }
  BOOL Enabled(UINT id) { return Panel().GetDlgItem(id)->IsWindowEnabled(); }

  // Declared ahead of the window members: members are built in this order and destroyed in
  // reverse, so the variable is set for as long as they exist.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  HINSTANCE m_oldRes = NULL;
  CStockMgr m_stock;
  CWnd m_host;
  CLoginChDataView* m_view = nullptr;
  HWND m_hView = nullptr;
  CString m_frameAccount, m_status;
  // One "account/password" text for each hand-over to the main frame; nothing after the slash
  // means an empty password.
  std::vector<std::string> m_taken;
  std::vector<UINT> m_messages;
  std::vector<OrloParamVerify> m_verifies;
  std::vector<OrloParamChangePwd> m_changes;
  std::vector<LPARAM> m_released;
  OrloVerifyAnswer m_answer{};
  bool m_hasAnswer = true;
};

TEST_F(LoginChannelTest, APasswordChangeIsSentOnlyWithTwoEqualNewPasswords) {
  EXPECT_EQ(Panel().GetMode(), CLoginChPanel::kModeChangePwd);
  Send(IDC_LOGINCH_ACCOUNT);  // no account
  // Comparing the whole vector also proves that no second message was shown.
  EXPECT_EQ(m_messages, std::vector<UINT>{57605});
  Type(IDC_LOGINCH_ACCOUNT, "0012345");
  Send(IDC_LOGINCH_ACCOUNT);  // no password yet: on to it
  EXPECT_EQ(Panel().GetFocusStep(), 2);
  Type(IDC_LOGINCH_PASSWORD, "old-pw");
  Type(IDC_LOGINCH_NEWPWD, "new-1");
  Type(IDC_LOGINCH_NEWPWD2, "new-2");
  Send(IDC_LOGINCH_NEWPWD2);
  EXPECT_EQ(m_messages.back(), 50277u);
  EXPECT_EQ(Panel().GetFocusStep(), 4);
  // None of the three refused sends reached the library: no account, no password, and new-1
  // against new-2.
  EXPECT_TRUE(m_changes.empty());

  Type(IDC_LOGINCH_NEWPWD2, "new-1");
  Send(IDC_LOGINCH_NEWPWD2);
  ASSERT_EQ(m_changes.size(), 1u);
  const OrloParamChangePwd& r = m_changes[0];
  EXPECT_STREQ(r.szBrokerID, "9A95");
  EXPECT_STREQ(r.szRouting, "SIMS");
  EXPECT_STREQ(r.szAccount, "0012345");
  EXPECT_STREQ(r.szOldPwd, "old-pw");
  EXPECT_STREQ(r.szNewPwd, "new-1");
  // While the handle is pending the button and the fields are locked, until the answer or a cancel
  // frees them.
  EXPECT_EQ(Panel().GetPendingRequest(), kHandle);
  EXPECT_FALSE(Enabled(IDC_LOGINCH_SEND));
  EXPECT_FALSE(Enabled(IDC_LOGINCH_PASSWORD));
  EXPECT_EQ(m_status, LoadText(50275));

  // Another request's answer changes nothing.
  const size_t shown = m_messages.size();
  // The hook would hand out a good result here too, so only the handle, 0x52 against the pending
  // 0x51, can keep the panel from taking it.
  Answer(ORLO_NOTIFY_READY, ORLO_VERIFY_OK, kHandle + 1);
  EXPECT_EQ(Panel().GetPendingRequest(), kHandle);
  EXPECT_FALSE(Enabled(IDC_LOGINCH_SEND));
  EXPECT_EQ(m_messages.size(), shown);

  // Still empty when the request was sent, so the accounts must be compared when the answer
  // arrives.
  m_frameAccount = "0012345";  // the account the main frame shows takes the new password
  Answer(ORLO_NOTIFY_READY, ORLO_VERIFY_OK);
  EXPECT_EQ(m_messages.back(), 50309u);
  EXPECT_EQ(m_taken, std::vector<std::string>{"0012345/new-1"});
  EXPECT_EQ(m_released, std::vector<LPARAM>{kHandle});
  EXPECT_EQ(Panel().GetPendingRequest(), 0);
  EXPECT_TRUE(Enabled(IDC_LOGINCH_SEND));
  CString left;
  Panel().GetDlgItem(IDC_LOGINCH_PASSWORD)->GetWindowText(left);
  EXPECT_EQ(left, "");
  EXPECT_EQ(m_status, "");
}

TEST_F(LoginChannelTest, AVerificationTakesTheFramesPasswordForItsOwnAccount) {
  Panel().SetMode(CLoginChPanel::kModeVerify);
  m_frameAccount = "0012345";
  Type(IDC_LOGINCH_ACCOUNT, "0012345");
  // The password field is empty, but the typed account equals the frame's, so the frame's kept-pw
  // is sent in its place.
  Send(IDC_LOGINCH_ACCOUNT);
  ASSERT_EQ(m_verifies.size(), 1u);
  EXPECT_STREQ(m_verifies[0].szUser, "demo");
  EXPECT_STREQ(m_verifies[0].szSecond, "kept-pw");
  Answer(ORLO_NOTIFY_READY, ORLO_VERIFY_OK);
  // The frame gets the account with an empty password, although kept-pw was what the library
  // received.
  EXPECT_EQ(m_taken, std::vector<std::string>{"0012345/"});
  EXPECT_TRUE(m_messages.empty());

  // Another account with no password typed: the focus moves to it, nothing is sent.
  Type(IDC_LOGINCH_ACCOUNT, "0099999");
  // 0099999 is not the frame's 0012345, so the kept password may not stand in for the missing one.
  Send(IDC_LOGINCH_ACCOUNT);
  EXPECT_EQ(m_verifies.size(), 1u);
  EXPECT_EQ(Panel().GetFocusStep(), 2);
}

TEST_F(LoginChannelTest, EachAnswerShowsItsMessageAndFreesTheRequest) {
  Panel().SetMode(CLoginChPanel::kModeVerify);
  // The result counts only for a ready notice; the other kinds carry 0 and choose the message by
  // themselves. In the row with result 6 the hook returns null, so 50273 comes from the missing
  // answer.
  const struct {
    WPARAM kind;
    int result;
    bool hasAnswer;
    UINT message;  // 0: none
    int focus;     // 0: not checked
  } cases[] = {
      {ORLO_NOTIFY_READY, 7, true, 50300, 0},  {ORLO_NOTIFY_READY, 8, true, 50301, 2},
      {ORLO_NOTIFY_READY, 9, true, 50302, 0},  {ORLO_NOTIFY_READY, 10, true, 57604, 0},
      {ORLO_NOTIFY_READY, 12, true, 50303, 0}, {ORLO_NOTIFY_READY, 11, true, 0, 0},
      {ORLO_NOTIFY_READY, 6, false, 50273, 0}, {1, 0, true, 50276, 0},
      {2, 0, true, 50308, 0},                  {9, 0, true, 50308, 0},
      {3, 0, true, 57607, 0},                  {4, 0, true, 57606, 0},
      {5, 0, true, 50304, 0},                  {7, 0, true, 0, 0},
  };
  // Typed once for all cases: the frame account is empty, so each later send works only if the
  // previous answer left the password in its field.
  Type(IDC_LOGINCH_ACCOUNT, "0012345");
  Type(IDC_LOGINCH_PASSWORD, "pw");
  for (const auto& c : cases) {
    m_messages.clear();
    m_released.clear();
    m_hasAnswer = c.hasAnswer;
    Send(IDC_LOGINCH_PASSWORD);
    // Without a pending request the answer would be ignored and the checks below would say nothing
    // about this case.
    ASSERT_EQ(Panel().GetPendingRequest(), kHandle);
    Answer(c.kind, c.result);
    EXPECT_EQ(m_messages, c.message ? std::vector<UINT>{c.message} : std::vector<UINT>{})
        << "kind " << c.kind << " result " << c.result;
    if (c.focus) { EXPECT_EQ(Panel().GetFocusStep(), c.focus); }
    EXPECT_EQ(m_released, std::vector<LPARAM>{kHandle});
    EXPECT_TRUE(Enabled(IDC_LOGINCH_SEND));
  }
  EXPECT_TRUE(m_taken.empty());
}

TEST_F(LoginChannelTest, ThePanelShowsItsTitleFieldsAndButtons) {
  Type(IDC_LOGINCH_ACCOUNT, "0012345");
  // Paints at once, children included, so the picture and the pixels read below do not depend on a
  // later paint message.
  m_host.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(zwin::WriteWindowPng(m_host.GetSafeHwnd(), ZEPH_TEST_BINARY_DIR "/LoginChannel.png"));
  // The title is drawn in its strip, and the send button is drawn by the panel.
  CClientDC dc(&Panel());
  // Counts the pixels in the strip that differ from the button face; each comparison adds 0 or 1,
  // and a blank strip would give 0.
  int ink = 0;
  for (int x = 6; x < 120; ++x)
    for (int y = 4; y < 20; ++y) ink += dc.GetPixel(x, y) != ::GetSysColor(COLOR_BTNFACE);
  EXPECT_GT(ink, 20);
  CClientDC send(Panel().GetDlgItem(IDC_LOGINCH_SEND));
  EXPECT_EQ(send.GetPixel(3, 3), RGB(0xE8, 0xEE, 0xF6));
}

TEST_F(LoginChannelTest, CancelReleasesAPendingRequestAndTheViewLeavesTheHub) {
  // Typed before the mode is switched: the send below goes out only if the switch keeps the
  // account.
  Type(IDC_LOGINCH_ACCOUNT, "0012345");
  Panel().SetMode(CLoginChPanel::kModeVerify);
  Type(IDC_LOGINCH_PASSWORD, "pw");
  Send(IDC_LOGINCH_PASSWORD);
  m_view->SendMessage(WM_COMMAND, ID_LOGINCH_CANCEL);
  EXPECT_EQ(m_released, std::vector<LPARAM>{kHandle});
  EXPECT_EQ(Panel().GetPendingRequest(), 0);
  EXPECT_TRUE(Enabled(IDC_LOGINCH_PASSWORD));
  EXPECT_EQ(m_status, "");
  // Registered once: a second registration of the same window is refused.
  EXPECT_EQ(m_stock.AddNotifyWnd(m_view->GetSafeHwnd()), 0);
  // Read before the window is destroyed, since m_view dangles afterwards; TearDown then finds no
  // window and skips it.
  const HWND hView = m_view->GetSafeHwnd();
  m_view->DestroyWindow();
  EXPECT_EQ(m_stock.RemoveNotifyWnd(hView), 0);  // it left at destruction
}

}  // namespace

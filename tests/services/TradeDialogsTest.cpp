// The trade service dialogs on the headless display: the password change (its
// checks, the character rule, the typing filter, the layout), the HTML notice,
// the certificate check growing with its failures, the account query wait
// (filter, abort, error text) and the re-login's id padding and refusals.
// Passwords never reach the log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <AccountQueryWaitDlg.h>
#include <CertCheckDlg.h>
#include <DealMgr.h>
#include <ChangePwdDlg.h>
#include <HtmlNoticeDlg.h>
#include <ReLoginDlg.h>
#include <TradeDialogServices.h>
#include <zwin/HtmlView.h>
#include <zwin/PaintHooks.h>

#include "DialogDriver.h"
#include "KorrFixture.h"
#include "TradeDialogsFakes.h"

namespace {

using namespace tradedlgtest;
using zephtest::LoadText;

// Creates the shots directory on each call and ignores mkdir's result, so a directory left by an
// earlier shot is no error. One level is made, which means ZEPH_TEST_BINARY_DIR itself has to
// exist already.
std::string ShotPath(const char* name) {
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  return shots + "/" + name;
}

// The control's screen rectangle is mapped into the dialog's client coordinates, with the RECT
// passed as its two corner points. Rectangles taken from different dialogs can then be compared
// wherever each dialog stood on the screen. It works for hidden controls too, which the layout
// test relies on.
CRect ItemRect(HWND dlg, int id) {
  RECT rc{};
  HWND item = GetDlgItem(dlg, id);
  GetWindowRect(item, &rc);
  MapWindowPoints(NULL, dlg, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

// IsWindowVisible also looks at the parents, so a control counts as shown only while its dialog is
// on screen as well.
bool Shown(HWND dlg, int id) { return IsWindowVisible(GetDlgItem(dlg, id)) != FALSE; }

// The region texts, the dialogs' services pointed at a fake object, and the messages shown.
class TradeDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    korrtest::TestApp();
    TradeDialogServices s;
    // The reference is added before the pointer is handed out, so the receiver owns one and has to
    // release it. The certificate test checks this by expecting the count back at 1 after the
    // dialog.
    s.tsObject = [this](LPCSTR) -> ITSObject* {
      if (!m_hasObject) return nullptr;
      m_obj.AddRef();
      return &m_obj;
    };
    s.serviceId = [](int) { return CString("SIMS"); };
    s.findTSObject = [this](LPCSTR name) -> ITSObject* {
      m_foundName = name;
      if (!m_hasObject) return nullptr;
      m_obj.AddRef();
      return &m_obj;
    };
    // Stands in for the message box: text and style are recorded and m_answer comes back at once,
    // so no step hangs on a second modal window. The three members are read at call time, so a
    // test may change m_answer between two dialogs.
    s.showMessage = [this](CWnd*, LPCSTR text, UINT style) {
      m_messages.push_back(text);
      m_styles.push_back(style);
      return m_answer;
    };
    SetTradeDialogServices(s);
  }
  // The installed functions hold this fixture's pointer, so they have to be replaced before the
  // fixture is destroyed.
  void TearDown() override { SetTradeDialogServices(TradeDialogServices()); }
  // Edits a copy of the installed services and puts it back, so a test replaces single functions
  // and keeps the rest from SetUp. Calls add up: a later change starts from the result of the
  // earlier one.
  void Change(const std::function<void(TradeDialogServices&)>& f) {
    TradeDialogServices s = GetTradeDialogServices();
    f(s);
    SetTradeDialogServices(s);
  }
  template <class Dlg>
  INT_PTR Run(Dlg& dlg, std::vector<dlgtest::Step> steps) {
    // The driver has to exist before DoModal, which does not return until the dialog ends; the
    // steps run from inside that call. With an empty step list the dialog has to close by itself,
    // or the run is reported as timed out.
    dlgtest::Driver d(std::move(steps));
    const INT_PTR end = dlg.DoModal();
    EXPECT_FALSE(d.TimedOut());
    return end;
  }
  CString LastMessage() const { return m_messages.empty() ? CString() : m_messages.back(); }

  zephtest::RegionResourceScope m_region;
  FakeObject m_obj;
  bool m_hasObject = true;
  CString m_foundName;
  std::vector<CString> m_messages;
  std::vector<UINT> m_styles;
  int m_answer = IDOK;
};

// ---- password change

TEST(ChangePwdRules, CharacterRule) {
  // The rows want a letter and a digit, and punctuation counts against a password while one of the
  // two is still missing: "ab1!x" has both before the mark and passes, "ab!12" meets the mark
  // before a digit and fails. Blanks between the characters and bytes above 0x7F do no harm.
  const struct {
    const char* text;
    BOOL met;
  } cases[] = {
      {"abcdef", FALSE},   {"123456", FALSE},  {"abc123", TRUE},    {"1a", TRUE},
      {"!abc12", FALSE},   {"ab1!x", TRUE},    {"ab!12", FALSE},    {"a b 1", TRUE},
      {"\xA4\xA4" "a1", TRUE}, {"", FALSE},    {"  ", FALSE},       {"a1~", TRUE},
  };
  for (const auto& c : cases) EXPECT_EQ(CChangePwdDlg::MeetsCharacterRule(c.text), c.met) << c.text;
}

TEST(ChangePwdRules, TypingFilter) {
  // Typing is held to a narrower set than the character rule: a blank or the byte 0xA4 is refused
  // here, though the rule accepts passwords containing them. Backspace arrives as a character
  // message too, so it has to pass or the box could not be corrected from the keyboard.
  const struct {
    UINT ch;
    BOOL passes;
  } cases[] = {{'a', TRUE}, {'Z', TRUE}, {'0', TRUE},  {'9', TRUE},  {VK_BACK, TRUE}, {' ', FALSE},
               {'!', FALSE}, {'_', FALSE}, {'.', FALSE}, {0xA4, FALSE}, {'\t', FALSE}, {0x7F, FALSE}};
  for (const auto& c : cases) EXPECT_EQ(CChangePwdDlg::IsTypedCharAllowed(c.ch), c.passes) << c.ch;
}

// Typed characters as the keyboard sends them: the new and confirmation boxes
// drop punctuation and blanks, backspace works, the old box takes anything;
// every box masks what it holds.
TEST_F(TradeDialogsTest, PasswordBoxesFilterAndMask) {
  CChangePwdDlg dlg(NULL);
  dlg.SetServiceIndex(0);
  std::string typedNew, typedConfirm, typedOld;
  std::vector<LRESULT> masks;
  auto type = [](HWND box, const char* text) {
    // The cast keeps bytes above 0x7F from being sign-extended in the message parameter. The
    // characters are posted, not sent, so the boxes handle them after this step has returned; that
    // is why the texts are read in a second step.
    for (const char* p = text; *p; ++p) PostMessageA(box, WM_CHAR, static_cast<unsigned char>(*p), 0);
  };
  Run(dlg, {[&](HWND h) {
              // Traced through the filter: a stays, ! is dropped, b stays, the blank is dropped, 1
              // stays, the point is dropped, backspace removes the 1 and 2 is added, which leaves
              // "ab2".
              type(GetDlgItem(h, CChangePwdDlg::kIdNew), "a!b 1.\b2");
              type(GetDlgItem(h, CChangePwdDlg::kIdConfirm), "x_y");
              type(GetDlgItem(h, CChangePwdDlg::kIdOld), "o! k");
            },
            [&](HWND h) {
              typedNew = dlgtest::Text(h, CChangePwdDlg::kIdNew);
              typedConfirm = dlgtest::Text(h, CChangePwdDlg::kIdConfirm);
              typedOld = dlgtest::Text(h, CChangePwdDlg::kIdOld);
              // EM_GETPASSWORDCHAR answers 0 for an edit box that shows plain text, so a nonzero
              // value means the box masks its content.
              for (int id : {CChangePwdDlg::kIdOld, CChangePwdDlg::kIdNew, CChangePwdDlg::kIdConfirm})
                masks.push_back(SendDlgItemMessageA(h, id, EM_GETPASSWORDCHAR, 0, 0));
              dlgtest::Cancel(h);
            }});
  EXPECT_EQ(typedNew, "ab2");
  EXPECT_EQ(typedConfirm, "xy");
  EXPECT_EQ(typedOld, "o! k");
  for (LRESULT m : masks) EXPECT_NE(m, 0);
}

// A trade service's checks in order, each leaving the dialog open with its message.
TEST_F(TradeDialogsTest, TradePasswordChecks) {
  zephtest::LogCapture log;
  int changes = 0;
  std::string sent;
  // The rules function reads these two by reference, so setting minLen to 0 further down takes
  // effect without installing the services again.
  int minLen = 6, maxLen = 12;
  Change([&](TradeDialogServices& s) {
    s.tradePassword = [] { return CString("old9pw"); };
    s.tradeConnState = [] { return 2; };
    s.isTradeLoginEdition = [] { return TRUE; };
    s.passwordRules = [&](LPCSTR, int& nMin, int& nMax, int& nConfirm) {
      nMin = minLen;
      nMax = maxLen;
      nConfirm = 1;
      return TRUE;
    };
    s.changeTradePwd = [&](int, LPCSTR pw, CString&) {
      ++changes;
      sent = pw;
      return TRUE;
    };
  });
  CString formatted;
  formatted.Format(LoadText(47485), 6, 12);
  // A row fails one check and passes those before it, so its message tells which check stopped it.
  // Empty and blank-only boxes have different messages. "abc12" has 5 characters and
  // "abcdefgh12345" has 13, just outside the limits 6 and 12. The last row is accepted because the
  // surrounding blanks are trimmed before the comparisons.
  const struct {
    const char *old, *fresh, *confirm;
    CString message;
  } cases[] = {
      {"", "abc123", "abc123", LoadText(37232)},
      {"old9pw", "", "abc123", LoadText(37233)},
      {"old9pw", "abc123", "", LoadText(37234)},
      {"   ", "abc123", "abc123", LoadText(47489)},
      {"old9pw", "  ", "abc123", LoadText(47483)},
      {"wrong1", "abc123", "abc123", LoadText(60109)},
      {"old9pw", "abc123", "abc124", LoadText(37072)},
      {"old9pw", "old9pw", "old9pw", LoadText(47488)},
      {"old9pw", "abc12", "abc12", formatted},
      {"old9pw", "abcdefgh12345", "abcdefgh12345", formatted},
      {"old9pw", "abcdef", "abcdef", LoadText(38144)},
      {"old9pw", "123456", "123456", LoadText(38144)},
      {"old9pw", "!abc12", "!abc12", LoadText(38144)},
      {" old9pw ", " abc123 ", "abc123", LoadText(37197)},
  };
  for (const auto& c : cases) {
    m_messages.clear();
    CChangePwdDlg dlg(NULL);
    dlg.SetServiceIndex(0);
    bool open = false;
    const INT_PTR end = Run(dlg, {[&](HWND h) {
                                    dlgtest::Type(h, CChangePwdDlg::kIdOld, c.old);
                                    dlgtest::Type(h, CChangePwdDlg::kIdNew, c.fresh);
                                    dlgtest::Type(h, CChangePwdDlg::kIdConfirm, c.confirm);
                                    dlgtest::Ok(h);
                                    // After an accepted change the window is gone or hidden by
                                    // now, and Cancel must not be sent to it. After a refusal it
                                    // is still up and has to be cancelled, or the modal loop would
                                    // never end; the result is then IDCANCEL.
                                    open = IsWindow(h) && IsWindowVisible(h);
                                    if (open) dlgtest::Cancel(h);
                                  }});
    // Exactly one message per attempt: the checks stop at the first failure instead of reporting
    // several.
    ASSERT_EQ(m_messages.size(), 1u) << c.fresh;
    EXPECT_EQ(m_messages[0], c.message) << c.old << "/" << c.fresh << "/" << c.confirm;
    const bool accepted = c.message == LoadText(37197);
    EXPECT_EQ(end, accepted ? IDOK : IDCANCEL);
    if (accepted) {
      EXPECT_EQ(dlg.GetNewPassword(), "abc123");
    }
  }
  // Fourteen attempts and one call to the service: a refused password never gets that far, and the
  // accepted one is sent in its trimmed form.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(sent, "abc123");
  // Without limits no length is checked.
  minLen = 0;
  m_messages.clear();
  CChangePwdDlg dlg(NULL);
  dlg.SetServiceIndex(0);
  // "ab1" has three characters and would fail the minimum of 6, but it has a letter and a digit,
  // so with the minimum at 0 nothing else stands in its way. maxLen is still 12 here.
  EXPECT_EQ(Run(dlg, {[&](HWND h) {
              dlgtest::Type(h, CChangePwdDlg::kIdOld, "old9pw");
              dlgtest::Type(h, CChangePwdDlg::kIdNew, "ab1");
              dlgtest::Type(h, CChangePwdDlg::kIdConfirm, "ab1");
              dlgtest::Ok(h);
            }}),
            IDOK);
  EXPECT_EQ(changes, 2);
  const std::string text = log.Text();
  // Finding the accepted message's number shows that the capture really holds the dialogs' output;
  // without it the search for the passwords below would also succeed on an empty log.
  EXPECT_NE(text.find("ERRID = 37197"), std::string::npos);
  for (const char* secret : {"old9pw", "abc123", "ab1\n", "abcdefgh12345"}) EXPECT_EQ(text.find(secret), std::string::npos);
}

// Several accounts: the confirmation is asked first; No ends OK with nothing
// else. A refused change shows the manager's text, else 37196; not logged in: 57602.
TEST_F(TradeDialogsTest, TradePasswordConfirmationRefusalAndLogin) {
  // Two accounts bring up the confirmation question. The checks test adds none, and its accepted
  // attempt shows a single message.
  m_obj.AddAccount(1, "0000001", "9A95");
  m_obj.AddAccount(2, "F000001", "F021000");
  CString refusal = "broker says no";
  int state = 2;
  Change([&](TradeDialogServices& s) {
    s.tradePassword = [] { return CString("old9pw"); };
    s.tradeConnState = [&] { return state; };
    s.isTradeLoginEdition = [] { return TRUE; };
    s.changeTradePwd = [&](int, LPCSTR, CString& error) {
      error = refusal;
      return FALSE;
    };
  });
  // One complete attempt with entries that pass the checks. It clears the recorded messages first,
  // so what a caller reads afterwards belongs to the latest attempt. refusal, state and m_answer
  // are read while the dialog runs, so callers set them beforehand.
  auto attempt = [&] {
    m_messages.clear();
    CChangePwdDlg dlg(NULL);
    dlg.SetServiceIndex(0);
    return Run(dlg, {[&](HWND h) {
                 dlgtest::Type(h, CChangePwdDlg::kIdOld, "old9pw");
                 dlgtest::Type(h, CChangePwdDlg::kIdNew, "abc123");
                 dlgtest::Type(h, CChangePwdDlg::kIdConfirm, "abc123");
                 dlgtest::Ok(h);
                 if (IsWindowVisible(h)) dlgtest::Cancel(h);
               }});
  };
  m_answer = IDNO;
  // IDCANCEL comes from the step's own Cancel: after the answer No the dialog is still open.
  EXPECT_EQ(attempt(), IDCANCEL);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0], LoadText(38142));
  // The mask drops the icon and default-button bits, so the comparison concerns the set of buttons
  // alone.
  EXPECT_EQ(m_styles[0] & MB_TYPEMASK, UINT(MB_YESNO));
  m_answer = IDYES;
  EXPECT_EQ(attempt(), IDCANCEL);
  // The question comes first and the manager's refusal second, so the refusal is at index 1.
  ASSERT_EQ(m_messages.size(), 2u);
  EXPECT_EQ(m_messages[1], refusal);
  refusal.Empty();
  attempt();
  EXPECT_EQ(LastMessage(), LoadText(37196));
  state = 0;
  attempt();
  EXPECT_EQ(LastMessage(), LoadText(57602));
  // Without the service's object OK does nothing.
  m_hasObject = false;
  attempt();
  EXPECT_TRUE(m_messages.empty());
}

// The layout: with the notice and the length rule both lines above the rows;
// without them the rows start where the notice was and the dialog is shorter.
TEST_F(TradeDialogsTest, PasswordLayoutFollowsNoticeAndRules) {
  // Everything is copied out while the dialog is open, because its controls no longer exist once
  // DoModal has returned and the two layouts are compared after that.
  struct Seen {
    bool notice = false, rule = false;
    CRect rcOld, rcOldLabel, rcNotice, rcOK;
    int height = 0;
    std::string ruleText;
    bool sysMenu = true;
  };
  auto look = [&](int notice, int minLen, const char* shot) {
    Change([&](TradeDialogServices& s) {
      // Captured by value: the function stays installed after look has returned, when its
      // parameters no longer exist. A minimum of 0 is paired with a maximum of 0, which stands for
      // no length rule.
      s.passwordRules = [=](LPCSTR, int& a, int& b, int& c) {
        a = minLen;
        b = minLen ? 12 : 0;
        c = 1;
        return TRUE;
      };
    });
    Seen seen;
    CChangePwdDlg dlg(NULL);
    dlg.SetServiceIndex(0);
    dlg.SetNoticeFlag(notice);
    Run(dlg, {[&](HWND h) {
      seen.notice = Shown(h, CChangePwdDlg::kIdNotice);
      seen.rule = Shown(h, CChangePwdDlg::kIdLengthRule);
      seen.ruleText = dlgtest::Text(h, CChangePwdDlg::kIdLengthRule);
      seen.rcOld = ItemRect(h, CChangePwdDlg::kIdOld);
      seen.rcOldLabel = ItemRect(h, CChangePwdDlg::kIdOldLabel);
      seen.rcNotice = ItemRect(h, CChangePwdDlg::kIdNotice);
      seen.rcOK = ItemRect(h, IDOK);
      RECT rc;
      GetClientRect(h, &rc);
      seen.height = rc.bottom;
      seen.sysMenu = (GetWindowLongA(h, GWL_STYLE) & WS_SYSMENU) != 0;
      EXPECT_FALSE(Shown(h, CChangePwdDlg::kIdShowIcon));
      EXPECT_FALSE(Shown(h, CChangePwdDlg::kIdHidden));
      EXPECT_FALSE(Shown(h, CChangePwdDlg::kIdMessage));
      EXPECT_TRUE(IsWindowVisible(GetDlgItem(h, CChangePwdDlg::kIdMessageWnd)));
      // The old password's box has the focus when the dialog opens, so typing can start there.
      EXPECT_EQ(GetFocus(), GetDlgItem(h, CChangePwdDlg::kIdOld));
      EXPECT_TRUE(zwin::WriteWindowPng(h, ShotPath(shot).c_str()));
      dlgtest::Cancel(h);
    }});
    return seen;
  };
  const Seen full = look(1, 6, "change-pwd-notice.png");
  const Seen bare = look(0, 0, "change-pwd.png");
  EXPECT_TRUE(full.notice && full.rule);
  CString rule;
  rule.Format(LoadText(38141), 6, 12);
  EXPECT_EQ(full.ruleText, std::string(rule));
  EXPECT_FALSE(bare.notice || bare.rule);
  EXPECT_GT(full.rcOld.top, full.rcNotice.bottom);
  EXPECT_EQ(bare.rcOld.top, bare.rcNotice.top);  // the first row where the notice was
  // The box begins 4 pixels to the right of its label, so the two stay side by side after the rows
  // have moved up.
  EXPECT_EQ(bare.rcOld.left, bare.rcOldLabel.right + 4);
  EXPECT_LT(bare.height, full.height);
  // The space below the OK button is the same in both layouts: the height shrinks by as much as
  // the button moves up, so nothing is cut off and no gap is left.
  EXPECT_EQ(full.height - full.rcOK.bottom, bare.height - bare.rcOK.bottom);
  EXPECT_FALSE(full.sysMenu);
}

// ---- the data service's password change (index -1), on the simulated service

class DataPasswordTest : public korrtest::KorrFixture {};

// Runs on the simulated data service instead of the trade fixture, so the dialog services are
// installed and reset by hand. The attempts build on each other: refused before the login, then
// with a wrong old password, then with an unchanged one, and at last accepted.
TEST_F(DataPasswordTest, ChecksCompareWithTheCallersPasswordAndTheServiceChangesIt) {
  zephtest::RegionResourceScope region;
  zephtest::LogCapture log;
  std::vector<CString> messages;
  TradeDialogServices s;
  s.tradePassword = [] { return CString("unrelated1"); };  // never the data service's
  s.showMessage = [&](CWnd*, LPCSTR text, UINT) {
    messages.push_back(text);
    return IDOK;
  };
  SetTradeDialogServices(s);
  CMgrKorr& mgr = Start();
  SetServiceManagers(&mgr, nullptr);
  auto attempt = [&](const char* old, const char* fresh) {
    messages.clear();
    CChangePwdDlg dlg(NULL);
    dlg.SetServiceIndex(-1);
    dlg.SetUserId("u1");
    // For index -1 the old password is compared with the one set here. The trade password function
    // returns "unrelated1", and the attempt typing exactly that is refused, so the two sources are
    // kept apart.
    dlg.SetCurrentPassword(korrtest::kPassword);
    dlgtest::Driver d({[&](HWND h) {
      dlgtest::Type(h, CChangePwdDlg::kIdOld, old);
      dlgtest::Type(h, CChangePwdDlg::kIdNew, fresh);
      dlgtest::Type(h, CChangePwdDlg::kIdConfirm, fresh);
      dlgtest::Ok(h);
      if (IsWindowVisible(h)) dlgtest::Cancel(h);
    }});
    const INT_PTR end = dlg.DoModal();
    return std::make_pair(end, dlg.GetNewPassword());
  };
  EXPECT_EQ(attempt(korrtest::kPassword, "abc123").first, IDCANCEL);  // not logged in yet
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), LoadText(57602));
  ASSERT_EQ(LogIn(), 0);
  EXPECT_EQ(attempt("unrelated1", "abc123").first, IDCANCEL);
  EXPECT_EQ(messages.back(), LoadText(60109));
  EXPECT_EQ(attempt(korrtest::kPassword, korrtest::kPassword).first, IDCANCEL);  // no new password
  EXPECT_EQ(messages.back(), LoadText(47488));
  const auto done = attempt(korrtest::kPassword, "abc123");
  EXPECT_EQ(done.first, IDOK);
  EXPECT_EQ(done.second, "abc123");
  EXPECT_EQ(messages.back(), LoadText(37197));
  // The service now takes the new password.
  m_mgr->DoConnect(FALSE, 0);
  g_UserProfile.GetSetPassword("abc123");
  EXPECT_EQ(LogIn(), 0);
  const std::string text = log.Text();
  for (const char* secret : {korrtest::kPassword, "abc123"}) EXPECT_EQ(text.find(secret), std::string::npos);
  // The message function refers to the local messages vector, so the services are reset before
  // that vector goes out of scope.
  SetTradeDialogServices(TradeDialogServices());
}

// ---- HTML notice

TEST(HtmlNoticeBody, KeepsTheBody) {
  // The result runs from the opening tag with its attributes through the closing tag. Without a
  // closing tag it runs to the end of the text, and without a body tag the whole text comes back
  // unchanged, so a notice is never emptied by the cut.
  const struct {
    const char *in, *out;
  } cases[] = {{"<HTML><HEAD>h</HEAD><BODY bgcolor=1>text</BODY></HTML>", "<BODY bgcolor=1>text</BODY>"},
               {"<p>no body tag</p>", "<p>no body tag</p>"},
               {"x<BODY>open to the end", "<BODY>open to the end"},
               {"<body>lower case</body>", "<body>lower case</body>"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(CHtmlNoticeDlg::BodyOf(c.in), c.out) << c.in;
}

// SetHtml is used in both states: before DoModal there is no view yet, so the text has to be kept
// until the view exists; with the dialog open the new text replaces the old one at once. Both
// texts are read back from the view itself.
TEST_F(TradeDialogsTest, HtmlNoticeShowsItsTextAndALaterOne) {
  CHtmlNoticeDlg dlg;
  dlg.SetHtml("<HTML><BODY>憑證即將到期</BODY></HTML>");
  std::string first, second;
  CRect view, holder;
  Run(dlg, {[&](HWND h) {
    HWND wnd = GetDlgItem(h, CHtmlNoticeDlg::kIdView);
    ASSERT_TRUE(wnd);
    first = zwin::HtmlViewText(dlg.GetView().GetViewWnd());
    view = ItemRect(h, CHtmlNoticeDlg::kIdView);
    dlg.SetHtml("<BODY>第二則通知</BODY>");
    second = zwin::HtmlViewText(dlg.GetView().GetViewWnd());
    EXPECT_TRUE(zwin::WriteWindowPng(h, ShotPath("html-notice.png").c_str()));
    dlgtest::Ok(h);
  }});
  EXPECT_EQ(first, "<BODY>憑證即將到期</BODY>");
  EXPECT_EQ(second, "<BODY>第二則通知</BODY>");
  EXPECT_GT(view.Width(), 100);
}

// ---- certificate check

TEST_F(TradeDialogsTest, CertificateCheckChecksEachCertificateOnceAndGrows) {
  std::vector<std::string> checked;
  std::vector<std::string> failing = {"K1", "K3", "K4"};
  Change([&](TradeDialogServices& s) {
    // An empty answer means the certificate passed; a text is a failure and becomes a line of the
    // result. The keys are recorded in order of checking, which shows both the sequence and
    // whether a certificate was checked twice.
    s.signCheck = [&](ITSObject*, const QUILLP_CERT_INFO& info) {
      checked.push_back(info.signerKey);
      for (const std::string& f : failing)
        if (f == info.signerKey) return CString("簽章不符：") + info.signerKey;
      return CString();
    };
  });
  // Kinds 1 and 2 answer the same certificate (case aside): checked once; all pass.
  m_obj.AddCert(1, "A123", "K0");
  m_obj.AddCert(2, "a123", "k0");
  {
    CCertCheckDlg dlg;
    dlg.SetServiceName("模擬證券");
    // No step closes the dialog: when no certificate fails it ends by itself with IDOK. With
    // failures it stays open for the user.
    EXPECT_EQ(Run(dlg, {}), IDOK);
  }
  EXPECT_EQ(checked, std::vector<std::string>({"K0"}));
  EXPECT_EQ(m_foundName, "模擬證券");
  EXPECT_EQ(m_obj.refs, 1);  // released
  struct Look {
    CRect window, label, button;
    std::string result, caption;
  };
  auto failWith = [&](std::vector<std::string> keys, const char* shot) {
    m_obj.certs.clear();
    // Kinds run from 1 upwards and the certificates share the id "A123", so they differ in their
    // key alone. They are still checked separately, which means the key is part of what makes two
    // certificates the same.
    for (size_t i = 0; i < keys.size(); ++i) m_obj.AddCert(static_cast<int>(i) + 1, "A123", keys[i]);
    checked.clear();
    Look look;
    CCertCheckDlg dlg;
    dlg.SetServiceName("模擬證券");
    Run(dlg, {[&](HWND h) {
      // The step gives way until the failures are all counted, since the checks go on while the
      // dialog is already open. Measuring earlier would catch a half-grown window.
      if (dlgtest::Driver::Waiting(dlg.GetFailureCount() == static_cast<int>(keys.size()))) return;
      GetWindowRect(h, &look.window);
      look.label = ItemRect(h, CCertCheckDlg::kIdResult);
      look.button = ItemRect(h, IDCANCEL);
      look.result = dlgtest::Text(h, CCertCheckDlg::kIdResult);
      look.caption = dlgtest::Text(h, IDCANCEL);
      if (shot) {
        EXPECT_TRUE(zwin::WriteWindowPng(h, ShotPath(shot).c_str()));
      }
      dlgtest::Cancel(h);
    }});
    EXPECT_EQ(checked.size(), keys.size());
    return look;
  };
  // One failure: shown as the dialog stands.
  const Look one = failWith({"K1"}, nullptr);
  EXPECT_EQ(one.result, "簽章不符：K1\r\n");
  EXPECT_EQ(one.caption, std::string(LoadText(37073)));
  // Three: two text heights taller about the old centre.
  const Look three = failWith({"K1", "K3", "K4"}, "cert-check.png");
  // The label of the single-failure dialog is one text height and serves as the unit. Three
  // failures add two units; with a height of 20 the window is 40 taller and its top 20 higher, so
  // the centre stays. Label and button are measured inside the dialog, so the button's top moves
  // down by the full 40.
  const int h = one.label.Height();
  EXPECT_EQ(three.window.Height(), one.window.Height() + 2 * h);
  EXPECT_EQ(three.window.top, one.window.top - h);
  EXPECT_EQ(three.label.Height(), 3 * h);
  EXPECT_EQ(three.button.top, one.button.top + 2 * h);  // stays below the text
  EXPECT_EQ(three.result, "簽章不符：K1\r\n簽章不符：K3\r\n簽章不符：K4\r\n");
}

TEST_F(TradeDialogsTest, CertificateCheckWithoutObjectClosesWithOk) {
  m_hasObject = false;
  int checks = 0;
  // This check would fail any certificate and so keep the dialog open. IDOK together with a count
  // of 0 therefore shows that nothing was checked.
  Change([&](TradeDialogServices& s) {
    s.signCheck = [&](ITSObject*, const QUILLP_CERT_INFO&) {
      ++checks;
      return CString("x");
    };
  });
  CCertCheckDlg dlg;
  EXPECT_EQ(Run(dlg, {}), IDOK);
  EXPECT_EQ(checks, 0);
}

// ---- account query wait

class Parent : public CWnd {
 public:
  // Created without WS_VISIBLE: the window is there to receive messages and never appears on
  // screen.
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 10, 10, NULL, NULL); }
  std::vector<WPARAM> waits;

 protected:
  // Keeps the wait notices in order of arrival: 1 when a query's wait begins, 0 when it ends.
  // Other messages go on to CWnd.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ACCOUNT_QUERY_WAIT) {
      waits.push_back(wParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class AccountQueryWaitTest : public TradeDialogsTest {
 protected:
  void SetUp() override {
    TradeDialogsTest::SetUp();
    ASSERT_TRUE(m_parent.Make());
    // The account filter is shared by the whole process, so it is reset before and after each
    // test; a filter left active would shorten the next test's run.
    ResetAccountFilter();
    m_obj.AddAccount(1, "0000001", "9A95");
    m_obj.AddAccount(2, "F000001", "F021000");
    m_obj.AddAccount(1, "0000002", "9A95");
    Change([this](TradeDialogServices& s) {
      // Two lists stand for the store's users and are walked one after the other. The rows of
      // kinds 1 and 2 match the accounts added to the object above; the row of kind 3 has no
      // counterpart there.
      s.userAccounts = [this](LPCSTR, std::vector<std::vector<TradeAccountRow>>& lists) {
        if (!m_hasStore) return FALSE;
        lists = {{{1, "0000001", "9A95"}, {2, "F000001", "F021000"}}, {{3, "X", ""}, {1, "0000002", "9A95"}}};
        return TRUE;
      };
      // The dialog gets a plain pointer while m_requests keeps ownership, so a test can examine
      // the requests after the dialog has closed. The vector may be cleared between runs, but not
      // while a dialog still uses a request.
      s.createQuery = [this](ITSObject*, int kind) -> ITSRequest* {
        FakeResult* result = m_answer ? new FakeResult(m_code, m_errCode, "查詢失敗") : nullptr;
        m_requests.push_back(std::make_unique<FakeRequest>(kind, result));
        return m_requests.back().get();
      };
    });
  }
  void TearDown() override {
    ResetAccountFilter();
    m_parent.DestroyWindow();
    TradeDialogsTest::TearDown();
  }
  Parent m_parent;
  // This m_answer tells whether a query gets a result and hides the base class's member of the
  // same name. The base's message function still returns the base's own int.
  bool m_hasStore = true, m_answer = true;
  int m_code = 0;
  std::string m_errCode = "0";
  std::vector<std::unique_ptr<FakeRequest>> m_requests;
};

TEST_F(AccountQueryWaitTest, QueriesEachAccountInTurnAndCloses) {
  CAccountQueryWaitDlg dlg(&m_parent);
  EXPECT_EQ(Run(dlg, {}), IDYES);
  ASSERT_EQ(m_requests.size(), 3u);  // kind 3 is skipped
  const struct {
    int kind;
    const char *account, *branch;
  } expected[] = {{1, "0000001", "9A95"}, {2, "F000001", "F021000"}, {1, "0000002", "9A95"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(m_requests[i]->kind, expected[i].kind);
    EXPECT_STREQ(m_requests[i]->account.account, expected[i].account);
    EXPECT_STREQ(m_requests[i]->account.text1, expected[i].branch);
    EXPECT_STREQ(m_requests[i]->account.text2, "5");
  }
  // Each 1 is followed by its 0 before the next 1: one query is finished before the next begins,
  // so waits never overlap.
  EXPECT_EQ(m_parent.waits, std::vector<WPARAM>({1, 0, 1, 0, 1, 0}));
  EXPECT_FALSE(IsAccountFilterActive());
}

TEST_F(AccountQueryWaitTest, TheFilterLimitsTheRunAndAnEmptyOneSendsNothing) {
  ActivateAccountFilter();
  AddFilterAccount("0000002");
  {
    CAccountQueryWaitDlg dlg(&m_parent);
    EXPECT_EQ(Run(dlg, {}), IDYES);
  }
  ASSERT_EQ(m_requests.size(), 1u);
  EXPECT_STREQ(m_requests[0]->account.account, "0000002");
  EXPECT_FALSE(IsAccountFilterActive());  // reset by the run
  AddFilterAccount("0000001");            // not active: not kept
  ActivateAccountFilter();
  m_requests.clear();
  CAccountQueryWaitDlg dlg(&m_parent);
  EXPECT_EQ(Run(dlg, {}), IDYES);
  EXPECT_TRUE(m_requests.empty());
  // The two notices are those of the first run's single query; the run with the active but empty
  // filter added none.
  EXPECT_TRUE(m_parent.waits.size() == 2u);
}

TEST_F(AccountQueryWaitTest, AFailedQueryShowsItsTextAndTheNextFollows) {
  CString known;
  ASSERT_TRUE(DealMgr()->XferErrorCode(1002, known));
  const struct {
    const char* code;
    std::string shown;
  } cases[] = {{"1002", std::string(known)}, {"777777", "查詢失敗 777777"}};  // no text of its own: both texts
  for (const auto& c : cases) {
    m_requests.clear();
    // A nonzero code makes the result a failure; the error code is then first looked up among the
    // known texts. 1002 has a text and shows it alone, 777777 has none and shows the service's own
    // text followed by the code.
    m_code = 1;
    m_errCode = c.code;
    std::string status;
    CAccountQueryWaitDlg dlg(&m_parent);
    // The function installed below refers to this pass's dialog and status, so the former services
    // are put back at the end of the pass. Otherwise the next pass would also wrap the old
    // function around its own.
    const TradeDialogServices saved = GetTradeDialogServices();
    Change([&](TradeDialogServices& s) {
      auto make = s.createQuery;
      // make is copied because it is local to the editing function, which has returned long before
      // the first query is made. The other names belong to the loop and are still alive while the
      // dialog runs.
      s.createQuery = [&, make](ITSObject* o, int k) -> ITSRequest* {
        // The label as the next query is made.
        if (m_requests.size() == 1) status = dlgtest::Text(dlg.GetSafeHwnd(), CAccountQueryWaitDlg::kIdStatus);
        return make(o, k);
      };
    });
    EXPECT_EQ(Run(dlg, {}), IDYES);
    EXPECT_EQ(m_requests.size(), 3u);
    EXPECT_EQ(status, c.shown) << c.code;
    SetTradeDialogServices(saved);
  }
}

TEST_F(AccountQueryWaitTest, WithoutAStoreItStaysOpenWithOkHidden) {
  m_hasStore = false;
  bool okShown = true, okEnabled = true;
  CAccountQueryWaitDlg dlg(&m_parent);
  int barPixels = 0;
  Run(dlg, {[&](HWND h) {
    // The progress bar draws its blocks over the control's area.
    HWND bar = GetDlgItem(h, CAccountQueryWaitDlg::kIdProgress);
    // Forces a pending paint to happen now, so the pixels read below are those of the drawn bar.
    UpdateWindow(bar);
    RECT rc;
    GetClientRect(bar, &rc);
    HDC dc = GetDC(bar);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Counts the pixels along the middle row that differ from the dialog's face colour; an empty
    // bar would give close to none.
    for (int x = 0; x < rc.right; ++x)
      if (GetPixel(dc, x, rc.bottom / 2) != face) ++barPixels;
    ReleaseDC(bar, dc);
    okShown = Shown(h, IDOK);
    okEnabled = IsWindowEnabled(GetDlgItem(h, IDOK)) != FALSE;
    EXPECT_TRUE(zwin::WriteWindowPng(h, ShotPath("account-query-wait.png").c_str()));
    dlgtest::Cancel(h);
  }});
  EXPECT_FALSE(okShown);
  EXPECT_FALSE(okEnabled);
  EXPECT_GT(barPixels, 20);
  EXPECT_TRUE(m_requests.empty());
}

// The dialog with its start timer due before the modal loop first finds its
// queue empty, as on a busy machine: the queries begin before the loop would
// show it.
class LateShownWaitDlg : public CAccountQueryWaitDlg {
 public:
  using CAccountQueryWaitDlg::CAccountQueryWaitDlg;

 protected:
  // The base call comes first because it starts the timer being waited for. PM_NOREMOVE leaves the
  // timer message in the queue, so the modal loop finds it at once, and the wait between two looks
  // sleeps until a timer is due instead of spinning.
  BOOL OnInitDialog() override {
    const BOOL r = CAccountQueryWaitDlg::OnInitDialog();
    MSG m;
    while (!PeekMessageA(&m, m_hWnd, WM_TIMER, WM_TIMER, PM_NOREMOVE))
      MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_TIMER);
    return r;
  }
};

// OK or Cancel (Esc) while a query is waited for aborts that wait and ends the
// run: no later account is queried. The button goes once the parent was told
// the wait began (the dialog's own message), so it comes inside the wait; the
// dialog is on screen for it even when its queries began before its loop
// showed it.
TEST_F(AccountQueryWaitTest, OkOrCancelAbortsTheWaitAndEndsTheRun) {
  m_answer = false;  // never answered
  for (bool late : {false, true})
    for (int button : {IDOK, IDCANCEL}) {
      SCOPED_TRACE(testing::Message() << button << (late ? " late" : ""));
      m_requests.clear();
      m_parent.waits.clear();
      std::unique_ptr<CAccountQueryWaitDlg> dlg(late ? new LateShownWaitDlg(&m_parent)
                                                     : new CAccountQueryWaitDlg(&m_parent));
      bool waiting = false;
      const INT_PTR end = Run(*dlg, {[&](HWND h) {
        if (dlgtest::Driver::Waiting(!m_parent.waits.empty())) return;
        // One begin notice and no end: the step is running inside the first query's wait.
        EXPECT_EQ(m_parent.waits, std::vector<WPARAM>({1}));
        waiting = dlg->IsWaiting() != FALSE;
        // OK is disabled during a run, and a disabled button ignores clicks, so it is enabled to
        // reach the dialog's OK handling. Cancel needs no such help.
        EnableWindow(GetDlgItem(h, IDOK), TRUE);
        dlgtest::Click(h, button);
      }});
      EXPECT_EQ(end, button);
      EXPECT_TRUE(waiting) << "the step ran inside the query's wait";
      ASSERT_EQ(m_requests.size(), 1u);
      EXPECT_EQ(m_requests[0]->cancels, 1);
      // The end notice is sent for an aborted wait too, so the parent is not left believing that a
      // query is still running.
      EXPECT_EQ(m_parent.waits, std::vector<WPARAM>({1, 0}));
    }
}

// ---- re-login

TEST(ReLoginId, Padding) {
  // Zeros are put in front up to seven characters. An id of seven or more stays as it is, so the
  // eight characters of "12345678" are not cut.
  const struct {
    const char *in, *out;
  } cases[] = {{"123", "0000123"}, {"1234567", "1234567"}, {"12345678", "12345678"}, {"1", "0000001"}};
  for (const auto& c : cases) EXPECT_EQ(ZEVReLoginDlg::PadAccountId(c.in), c.out);
}

class FakeConfig : public ITSConfig {
 public:
  // Only counts: the object is a member of the fixture, so reaching zero must not delete it.
  long AddRef() override { return ++refs; }
  long Release() override { return --refs; }
  int GetServiceInfo(QUILLP_SERVICE_INFO*) override { return 0; }
  int GetBranchCount() override { return static_cast<int>(branches.size()); }
  int GetValue(const char*, char*, int) override { return 0; }
  int GetLastServer(char*, char*) override { return 0; }
  int GetWebInfo(char*, int) override { return 0; }
  // Answers 1 with the branch filled in, or 0 for an index outside the list, in which case the
  // output is left untouched.
  int GetBranch(int i, QUILLP_BRANCH_INFO* out) override {
    if (i < 0 || i >= GetBranchCount()) return 0;
    *out = branches[i];
    return 1;
  }
  void Add(const char* code, const char* name, char market) {
    QUILLP_BRANCH_INFO b{};
    Put(b.id, code);
    Put(b.code, code);
    Put(b.name, name);
    b.cMarket = market;
    branches.push_back(b);
  }
  long refs = 1;
  std::vector<QUILLP_BRANCH_INFO> branches;
};

class ReLoginTest : public TradeDialogsTest {
 protected:
  void SetUp() override {
    TradeDialogsTest::SetUp();
    m_config.Add("9A95", "台北", 'S');
    m_config.Add("F021000", "總公司", 'F');
    // A branch with an empty code; the branch list is expected to leave it out, so the securities
    // show two rows although three branches carry 'S'.
    m_config.Add("", "空白", 'S');
    m_config.Add("9A96", "台中", 'S');
    Change([this](TradeDialogServices& s) {
      s.tradeMethod = [this] { return m_method; };
      s.storeReLogin = [this](LPCSTR branch, int kind, LPCSTR id, LPCSTR password) {
        m_stored = {branch, std::to_string(kind), id, password};
      };
      // The key is the branch code, a hyphen and the id already padded to seven characters, so the
      // dialog has to pad before it asks.
      s.hasCurrentUserAccount = [](LPCSTR, LPCSTR key) { return CString(key) == "9A96-0000042"; };
      s.reLogin = [this](LPCSTR, CWnd*, CString& error) {
        ++m_reLogins;
        error = "登入失敗";
        return m_reLoginOk;
      };
      s.abortRequest = [this] { ++m_aborts; };
    });
  }
  FakeConfig m_config;
  int m_method = 4, m_reLogins = 0, m_aborts = 0;
  bool m_reLoginOk = true;
  std::vector<std::string> m_stored;
};

TEST_F(ReLoginTest, KindsAndBranches) {
  std::vector<std::string> futures, securities;
  int kindSel = -1;
  ZEVReLoginDlg dlg;
  dlg.SetConfig(0, &m_config, "SIMS");
  // One reference is the fixture's own and the second is the dialog's, taken in SetConfig and held
  // while the dialog may still read the branches.
  EXPECT_EQ(m_config.refs, 2);
  Run(dlg, {[&](HWND h) {
    kindSel = dlgtest::Selected(h, ZEVReLoginDlg::kIdKind, true);
    auto rows = [&] {
      std::vector<std::string> r;
      for (int i = 0; i < dlgtest::Rows(h, ZEVReLoginDlg::kIdBranch, true); ++i) {
        char buf[300] = {};
        SendDlgItemMessageA(h, ZEVReLoginDlg::kIdBranch, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
        r.push_back(buf);
      }
      return r;
    };
    futures = rows();
    // Changing the kind has to refill the branch list and select its first row; the rows read
    // before belong to futures, those read after to securities.
    dlgtest::SelectRow(h, ZEVReLoginDlg::kIdKind, 0, true);
    securities = rows();
    EXPECT_EQ(dlgtest::Selected(h, ZEVReLoginDlg::kIdBranch, true), 0);
    EXPECT_TRUE(zwin::WriteWindowPng(h, ShotPath("relogin.png").c_str()));
    EXPECT_NE(SendDlgItemMessageA(h, ZEVReLoginDlg::kIdPassword, EM_GETPASSWORDCHAR, 0, 0), 0);
    dlgtest::Cancel(h);
  }});
  EXPECT_EQ(kindSel, 1);  // the profile's kind 4
  EXPECT_EQ(futures, std::vector<std::string>({"總公司-F021000"}));
  EXPECT_EQ(securities, std::vector<std::string>({"台北-9A95", "台中-9A96"}));
  EXPECT_EQ(m_aborts, 0);  // Cancel without OK only closes
}

TEST_F(ReLoginTest, RefusalsAndTheStoredChoice) {
  // Method 2 opens the dialog on securities, so branch row 0 is 9A95 and row 1 is 9A96. The same 2
  // comes back as the kind in the stored choice.
  m_method = 2;
  struct Case {
    const char *id, *password;
    int branch;
    CString message;
    bool requested;
  } cases[] = {
      {"  ", "pw", 0, LoadText(59394), false},
      {"42", "  ", 0, LoadText(59388), false},
      {"42", "pw", 1, LoadText(37050), false},  // 9A96-0000042 is logged in already
      {"42", "pw", 0, "登入失敗", true},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    m_stored.clear();
    // A failed login keeps the dialog open, so the padded id can be read from the box and Cancel
    // can be pressed.
    m_reLoginOk = false;
    // The counters run on over the cases, so each case is judged by the difference to its start.
    const int before = m_reLogins, abortsBefore = m_aborts;
    std::string shownId;
    ZEVReLoginDlg dlg;
    dlg.SetConfig(0, &m_config, "SIMS");
    Run(dlg, {[&](HWND h) {
      dlgtest::SelectRow(h, ZEVReLoginDlg::kIdBranch, c.branch, true);
      dlgtest::Type(h, ZEVReLoginDlg::kIdAccount, c.id);
      dlgtest::Type(h, ZEVReLoginDlg::kIdPassword, c.password);
      dlgtest::Ok(h);
      shownId = dlgtest::Text(h, ZEVReLoginDlg::kIdAccount);
      dlgtest::Cancel(h);
    }});
    ASSERT_EQ(m_messages.size(), 1u) << c.id;
    EXPECT_EQ(m_messages[0], c.message);
    EXPECT_EQ(m_reLogins - before, c.requested ? 1 : 0);
    if (c.requested) {
      EXPECT_EQ(shownId, "0000042");
      // Stored before the request, and kept although it failed.
      EXPECT_EQ(m_stored, std::vector<std::string>({"9A95", "2", "0000042", "pw"}));
    }
    // This holds for the refused entries as well: once OK has been pressed, Cancel calls
    // abortRequest whether or not a login was requested.
    EXPECT_EQ(m_aborts - abortsBefore, 1);  // Cancel after OK aborts the manager's wait
  }
}

}  // namespace

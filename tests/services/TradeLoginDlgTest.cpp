// The trade login dialog on the headless display with a scripted trade
// manager: the masked personal id and the kept id, the account kind with its
// branches and padding, the refusals with their texts, a login stopped while
// it runs, a complete login's first steps, and the password that reaches the
// trade manager only.
#include "TradeLoginFixture.h"

namespace {

using namespace tradelogintest;
using D = CLoginNabbTradeDlg;

// A masked id keeps its first four characters, stars the next four and shows whatever follows:
// A12345678 has nine characters, so its ninth, the 8, is readable again. An id of four characters
// has nothing to star.
TEST(TradeLoginRules, MaskingSimulationAndTheTradeDefaults) {
  const struct {
    const char *id, *shown;
  } masks[] = {{"", ""},
               {"A123", "A123"},
               {"A1234", "A123*"},
               {"A12345678", "A123****8"},
               {"A12345678901", "A123****8901"}};
  for (const auto& c : masks) EXPECT_EQ(D::MaskLoginId(c.id), CString(c.shown)) << c.id;

  // Settings 4 and 8 give types 1 and 2 with the box unchecked, while 16 leaves the choice to the
  // box: type 0 unchecked, type 2 checked. For 0 and 2 the type is 0 even with the box checked.
  const struct {
    int setting;
    BOOL checked;
    int type;
  } sims[] = {{0, TRUE, 0}, {4, FALSE, 1}, {8, FALSE, 2}, {16, FALSE, 0}, {16, TRUE, 2}, {2, TRUE, 0}};
  for (const auto& c : sims) EXPECT_EQ(D::SimTypeOf(c.setting, c.checked), c.type) << c.setting;

  // A setting counts when it stands in EnableSim on a TradeDefault element. A missing attribute,
  // the same attribute on another element, empty text and text that is not XML give 0 instead of
  // an error.
  const struct {
    const char* xml;
    int setting;
  } xmls[] = {{"", 0},
              {"<TradeDefault/>", 0},
              {"<TradeDefault EnableSim=\"16\"/>", 16},
              {"<TradeDefault EnableSim=\"8\" Other=\"1\"/>", 8},
              {"<Other EnableSim=\"8\"/>", 0},
              {"not xml", 0}};
  for (const auto& c : xmls) EXPECT_EQ(D::ReadEnableSim(c.xml), c.setting) << c.xml;
}

TEST_F(TradeLoginFixture, TheBranchCodeOfABranchId) {
  CLoginNabbTradeDlg dlg(NULL);
  EXPECT_EQ(dlg.GetBranchCode("9A95"), CString("")) << "no configuration yet";
  dlg.SetServiceInfo(0, &config);
  // The fake starts with one reference, the test's own, so 2 shows that the dialog took another
  // for itself.
  EXPECT_EQ(config.refs, 2);
  EXPECT_EQ(dlg.GetBranchCode("9A96"), CString("C9A96"));
  EXPECT_EQ(dlg.GetBranchCode("F021"), CString("CF021"));
  EXPECT_EQ(dlg.GetBranchCode("9A9"), CString(""));
  // The configuration holds a record whose id is empty and whose code is CX. A plain comparison of
  // ids would match it, so an empty id needs an answer of its own.
  EXPECT_EQ(dlg.GetBranchCode(""), CString("")) << "no branch id: no code, not the record without an id";
}

TEST_F(TradeLoginFixture, ThePersonalIdIsShownMaskedAndSentWhole) {
  g_UserProfile.TradePID = "A123456789";
  g_UserProfile.TradeRemPID = 1;
  std::string shown, label, remember, caption;
  bool marketRow = true, branchRow = true, accountRadio = true, rememberChecked = false;
  onLogin = [](CWnd*) { return TRUE; };
  // What the window shows is copied out inside the step, since an accepted login closes the dialog
  // and its controls can't be read once Run returns.
  EXPECT_EQ(Run({[&](HWND h) {
              shown = dlgtest::Text(h, D::kIdLoginId);
              label = dlgtest::Text(h, D::kIdIdLabel);
              remember = dlgtest::Text(h, D::kIdRemember);
              rememberChecked = IsDlgButtonChecked(h, D::kIdRemember) == BST_CHECKED;
              marketRow = Visible(h, D::kIdMarket) || Visible(h, D::kIdMarketLabel);
              branchRow = Visible(h, D::kIdBranch) || Visible(h, D::kIdBranchLabel);
              accountRadio = Visible(h, D::kIdKindAccount);
              char text[128] = {};
              GetWindowTextA(h, text, sizeof text);
              caption = text;
              dlgtest::Type(h, D::kIdPassword, kTradePassword);
              dlgtest::Ok(h);
            }}),
            IDOK);
  // Ten characters: A123 stays, 4567 becomes four stars, and 89 follows.
  EXPECT_EQ(shown, "A123****89");
  EXPECT_EQ(label, std::string(zephtest::LoadText(59395)));
  EXPECT_EQ(remember, std::string(zephtest::LoadText(59399)));
  EXPECT_TRUE(rememberChecked);
  EXPECT_FALSE(marketRow);
  EXPECT_FALSE(branchRow);
  EXPECT_FALSE(accountRadio) << "only the personal id is offered";
  EXPECT_EQ(caption, "模擬證券 交易登入");
  ASSERT_EQ(logins.size(), 1u);
  // The box held the masked text and was not edited, so the dialog must send the kept id. Reading
  // the box back would send the stars to the trade manager.
  EXPECT_EQ(logins[0].pid, CString("A123456789"));
  EXPECT_EQ(logins[0].method, 1);
  EXPECT_EQ(logins[0].password, CString(kTradePassword));
  EXPECT_EQ(log.Text().find(kTradePassword), std::string::npos);
}

TEST_F(TradeLoginFixture, ATypedIdReplacesTheKeptOne) {
  g_UserProfile.TradePID = "A123456789";
  g_UserProfile.TradeRemPID = 1;
  std::string shownAfterOk;
  // The user edits the masked box: the typed (full-width) text is what goes out.
  onLogin = [](CWnd*) { return FALSE; };
  lastError = "refused";
  Run({[&](HWND h) {
    dlgtest::Type(h, D::kIdLoginId, "Ｂ２２２３３３４４４");
    CheckDlgButton(h, D::kIdRemember, BST_UNCHECKED);
    dlgtest::Type(h, D::kIdPassword, kTradePassword);
    dlgtest::Ok(h);
    // The login is refused so that the dialog stays open and the box can be read again: it now
    // shows the mask of the new id, B222 and 44 around four stars.
    shownAfterOk = dlgtest::Text(h, D::kIdLoginId);
    dlgtest::Cancel(h);
  }});
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].pid, CString("B222333444"));
  EXPECT_EQ(shownAfterOk, "B222****44");
  EXPECT_EQ(g_UserProfile.TradeRemPID, 0) << "the box was unchecked";
}

TEST_F(TradeLoginFixture, TheAccountKindPadsTheNumberAndTakesTheBranch) {
  g_UserProfile.TradeBID = "9A96";
  // Row 0 of the market list is securities: method 2, with the account in TradeIVACNO. Row 1 is
  // futures: method 4, with the account in TradeFOID. The expected branches leave out the fake's
  // record without an id.
  const struct {
    int market;  // row of the market list
    int method;
    const char* field;  // which profile text got the account
    std::vector<std::string> branches;
  } cases[] = {{0, 2, "ivacno", {"台北-9A95", "台中-9A96"}}, {1, 4, "foid", {"期貨總公司-F021"}}};
  for (const auto& c : cases) {
    logins.clear();
    std::vector<std::string> branches;
    std::string label, remember;
    bool branchRow = false;
    onLogin = [](CWnd*) { return TRUE; };
    EXPECT_EQ(Run({[&](HWND h) {
                // The kind is chosen first, because the market and branch rows are hidden while
                // the personal id is selected. The market comes before the branch, because it
                // decides which branches are listed.
                dlgtest::Click(h, D::kIdKindAccount);
                dlgtest::SelectRow(h, D::kIdMarket, c.market, true);
                for (int i = 0; i < dlgtest::Rows(h, D::kIdBranch, true); ++i) {
                  char text[128] = {};
                  SendDlgItemMessageA(h, D::kIdBranch, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                  branches.push_back(text);
                }
                branchRow = Visible(h, D::kIdBranch);
                label = dlgtest::Text(h, D::kIdIdLabel);
                remember = dlgtest::Text(h, D::kIdRemember);
                // The last row is 1 for securities (9A96) and 0 for futures (F021). The futures
                // round thus also shows that the chosen row wins over the 9A96 kept in the
                // profile.
                dlgtest::SelectRow(h, D::kIdBranch, int(branches.size()) - 1, true);
                dlgtest::Type(h, D::kIdLoginId, "123");
                dlgtest::Type(h, D::kIdPassword, kTradePassword);
                dlgtest::Ok(h);
              }}),
              IDOK)
        << c.method;
    EXPECT_EQ(branches, c.branches);
    EXPECT_TRUE(branchRow);
    EXPECT_EQ(label, std::string(zephtest::LoadText(59396)));
    EXPECT_EQ(remember, std::string(zephtest::LoadText(59392)));
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].method, c.method);
    // Account numbers are filled with zeros on the left to seven digits: 123 goes out as 0000123.
    EXPECT_EQ(c.method == 2 ? logins[0].ivacno : logins[0].foid, CString("0000123"));
    EXPECT_EQ(logins[0].bid, CString(c.method == 2 ? "9A96" : "F021"));
  }
}

TEST_F(TradeLoginFixture, TheKeptBranchIsChosenAtOpening) {
  // The profile says that the last login was by securities account. The dialog still opens on the
  // personal id, yet the kept branch 9A96 must already be selected in the list, where it is row 1
  // after 9A95.
  g_UserProfile.TradeMethod = 2;
  g_UserProfile.TradeBID = "9A96";
  g_UserProfile.TradeIVACNO = "0012345";
  g_UserProfile.TradeRemAcc = 1;
  int branch = -1;
  int kindChecked = -1;
  Run({[&](HWND h) {
    branch = dlgtest::Selected(h, D::kIdBranch, true);
    kindChecked = IsDlgButtonChecked(h, D::kIdKindId) == BST_CHECKED ? 1 : 2;
    dlgtest::Cancel(h);
  }});
  EXPECT_EQ(branch, 1);
  EXPECT_EQ(kindChecked, 1) << "an account kind kept from before opens as the personal id";
}

TEST_F(TradeLoginFixture, RefusalsShowTheirTexts) {
  // The first three rows are refused by the dialog itself: no id, no password, a password of
  // blanks. In the others the trade manager refuses: with its own text, with none (37047 takes its
  // place), with error -1002, which reaches the log but no message box, and with login code 17,
  // which shows the text and closes the dialog.
  const struct {
    const char *id, *password;
    CString error;  // the trade manager's text
    int loginErr, loginCode;
    UINT expect;     // the text shown (0: the trade manager's)
    bool box;        // in a message box
    INT_PTR end;
  } cases[] = {
      {"", kTradePassword, "", 0, 0, 59387, true, IDCANCEL},
      {"A123456789", "", "", 0, 0, 59388, true, IDCANCEL},
      {"A123456789", "   ", "", 0, 0, 37069, true, IDCANCEL},
      {"A123456789", kTradePassword, "帳號或密碼錯誤(2002)", 0, 0, 0, true, IDCANCEL},
      {"A123456789", kTradePassword, "", 0, 0, 37047, true, IDCANCEL},
      {"A123456789", kTradePassword, "not shown", -1002, 0, 0, false, IDCANCEL},
      {"A123456789", kTradePassword, "update first", 0, 17, 0, true, IDCANCEL},
  };
  for (const auto& c : cases) {
    messages.clear();
    logins.clear();
    loginErr = c.loginErr;
    loginCode = c.loginCode;
    const CString error = c.error;
    // The error text is set during the login and not before it, so that it is still there if the
    // dialog clears the last error when it starts.
    onLogin = [&](CWnd*) {
      lastError = error;
      return FALSE;
    };
    std::string passwordAfter = "?", logBox;
    bool okIdle = false, stillOpen = false;
    const INT_PTR end = Run({[&](HWND h) {
      dlgtest::Type(h, D::kIdLoginId, c.id);
      dlgtest::Type(h, D::kIdPassword, c.password);
      dlgtest::Ok(h);
      // With login code 17 the dialog is to close by itself, so the step must not read its
      // controls or press Cancel.
      stillOpen = IsWindowVisible(h) && c.loginCode != 17;
      if (!stillOpen) return;
      passwordAfter = dlgtest::Text(h, D::kIdPassword);
      logBox = LogBox(h);
      okIdle = dlgtest::Text(h, IDOK) == std::string(zephtest::LoadText(37074));
      dlgtest::Cancel(h);
    }});
    const CString text = c.expect ? zephtest::LoadText(c.expect) : c.error;
    bool boxed = false;
    for (const Message& m : messages) boxed = boxed || m.text == text;
    EXPECT_EQ(boxed, c.box) << c.id << "/" << c.password << "/" << c.error;
    EXPECT_EQ(end, c.end);
    if (c.expect == 59387 || c.expect == 59388 || c.expect == 37069) {
      EXPECT_TRUE(logins.empty()) << "no login without both texts";
      continue;
    }
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(state, 0) << "idle again";
    if (c.loginCode == 17) continue;  // the dialog closed
    EXPECT_NE(logBox.find(std::string(text)), std::string::npos) << logBox;
    EXPECT_TRUE(okIdle);
    if (c.box) { EXPECT_EQ(passwordAfter, "") << "a refused password is not offered again"; }
  }
  EXPECT_EQ(log.Text().find(kTradePassword), std::string::npos);
}

TEST_F(TradeLoginFixture, WithoutAServiceItEndsAtOnce) {
  // An index of -1 ends the dialog without a word. A service whose configuration is invalid or
  // absent ends it with text 37059.
  const struct {
    int index;
    bool valid;
    bool config;
    bool told;
  } cases[] = {{-1, true, true, false}, {0, false, true, true}, {0, true, false, true}};
  for (const auto& c : cases) {
    messages.clear();
    config.valid = c.valid;
    CLoginNabbTradeDlg dlg(NULL);
    dlg.SetServiceInfo(c.index, c.config ? &config : nullptr);
    // A driver without steps presses nothing, so DoModal has to return by itself.
    dlgtest::Driver d({});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(Shown(37059), c.told) << c.index << c.valid << c.config;
  }
  config.valid = true;
}

TEST_F(TradeLoginFixture, OkWhileALoginRunsStopsIt) {
  // If the trade manager had a request waiting, aborting it is enough and no logout follows. If
  // nothing was waiting, the dialog logs the service out once and writes the aborted text itself,
  // besides the copy that comes back as the last error.
  const struct {
    BOOL pending;  // the trade manager had a request waiting
    int logouts;
    bool abortedText;
  } cases[] = {{TRUE, 0, false}, {FALSE, 1, true}};
  for (const auto& c : cases) {
    logouts = aborts = 0;
    pending = c.pending;
    std::string logBox;
    bool cancelDisabled = false;
    // The callback runs inside the dialog's own OK handling, so the second OK arrives nested in
    // the first and must stop the login, not start another. Cancel is looked at here because the
    // dialog is busy during this call.
    onLogin = [&](CWnd* pDlg) {
      // The user presses OK again while the request waits.
      cancelDisabled = !Enabled(pDlg->m_hWnd, IDCANCEL);
      dlgtest::Ok(pDlg->m_hWnd);
      lastError = zephtest::LoadText(37062);
      return FALSE;
    };
    bool dataLoginTaken = true, open = false;
    EXPECT_EQ(Run({[&](HWND h) {
                dlgtest::Type(h, D::kIdLoginId, "A123456789");
                dlgtest::Type(h, D::kIdPassword, kTradePassword);
                dlgtest::Ok(h);
                logBox = LogBox(h);
                // A data-login answer that comes after the stop is not acted on.
                SendMessageA(h, WM_SERVICE_NOTIFY, 0, 0);
                dataLoginTaken = LogHas(h, 37081);
                open = IsWindowVisible(h);
                dlgtest::Cancel(h);
              }}),
              IDCANCEL);
    EXPECT_TRUE(cancelDisabled) << "busy while the request runs";
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(logouts, c.logouts);
    EXPECT_EQ(state, 0);
    EXPECT_FALSE(dataLoginTaken);
    EXPECT_TRUE(open);
    const size_t aborted = logBox.find(std::string(zephtest::LoadText(37062)));
    EXPECT_NE(aborted, std::string::npos);
    if (c.abortedText) {
      // Searching from one past the first match demands a second copy of the text, so a single log
      // line can't satisfy both checks.
      EXPECT_NE(logBox.find(std::string(zephtest::LoadText(37062)), aborted + 1), std::string::npos);
    }
  }
}

TEST_F(TradeLoginFixture, ACompleteLoginTakesItsFirstSteps) {
  std::vector<int> statesAtLogin;
  // The list of states is copied during the login. Afterwards it also holds the final 2, and its
  // last entry would no longer be the busy state.
  onLogin = [&](CWnd*) {
    statesAtLogin = states;
    return TRUE;
  };
  EXPECT_EQ(Run({[&](HWND h) {
              dlgtest::Type(h, D::kIdLoginId, "A123456789");
              dlgtest::Type(h, D::kIdPassword, kTradePassword);
              dlgtest::Ok(h);
            }}),
            IDOK);
  EXPECT_EQ(statesAtLogin.back(), 1) << "busy while it runs";
  EXPECT_EQ(state, 2);
  EXPECT_EQ(accountSetups, 1);
  EXPECT_EQ(caSetups, 1);
  // The comparison covers order as well as content: action 3 goes to the main frames before action
  // 4, and each goes once.
  EXPECT_EQ(frameActions, (std::vector<int>{3, 4}));
  EXPECT_EQ(simTypes, std::vector<int>{0}) << "no simulation setting: type 0";
  EXPECT_EQ(g_UserProfile.TradePassword(), CString(kTradePassword)) << "kept in memory for the session";
}

TEST_F(TradeLoginFixture, TheIconShowsThePasswordWhileHeld) {
  int held = -1, released = -1, movedAway = -1;
  Run({[&](HWND h) {
    // Rect gives positions within the dialog's client area, as mouse messages to the dialog need.
    // They are sent to the dialog and not to the icon, so the dialog itself must find out whether
    // the point lies on the icon.
    const RECT icon = Rect(h, D::kIdShowPassword);
    const LPARAM at = MAKELPARAM((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
    // EM_GETPASSWORDCHAR returns 0 when the edit box shows plain text, and the masking character
    // otherwise.
    auto passwordChar = [&] { return int(SendDlgItemMessageA(h, D::kIdPassword, EM_GETPASSWORDCHAR, 0, 0)); };
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
    held = passwordChar();
    SendMessageA(h, WM_LBUTTONUP, 0, at);
    released = passwordChar();
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The button is still down when the mouse leaves the icon. The password must be masked again
    // at this point, without waiting for the release.
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 2));
    movedAway = passwordChar();
    dlgtest::Cancel(h);
  }});
  EXPECT_EQ(held, 0);
  EXPECT_EQ(released, '*');
  EXPECT_EQ(movedAway, '*');
}

TEST_F(TradeLoginFixture, ItLooksAsItShould) {
  g_UserProfile.TradePID = "A123456789";
  g_UserProfile.TradeRemPID = 1;
  RECT group{}, remember{}, logBox{}, pwd{}, icon{}, client{};
  COLORREF underline = 0, face = 0;
  Run({[&](HWND h) {
    group = Rect(h, D::kIdGroup);
    remember = Rect(h, D::kIdRemember);
    logBox = Rect(h, D::kIdLog);
    pwd = Rect(h, D::kIdPassword);
    icon = Rect(h, D::kIdShowPassword);
    GetClientRect(h, &client);
    Shot(h, "trade-login-dlg.png");
    // A line runs level with the middle of static 660, right of its text.
    const RECT title = Rect(h, D::kIdTitle);
    HDC dc = GetDC(h);
    face = GetPixel(dc, client.right - 20, title.bottom + 2);
    underline = face;
    // Four pixel rows around the middle are scanned, so a small shift of the line does no harm:
    // for a title from 10 to 30 they are 18 to 21. If no line is found, underline keeps the
    // background colour and the check below fails.
    for (int y = title.top + (title.bottom - title.top) / 2 - 2; y <= title.top + (title.bottom - title.top) / 2 + 1; ++y)
      if (GetPixel(dc, client.right - 20, y) != face) underline = GetPixel(dc, client.right - 20, y);
    ReleaseDC(h, dc);
    dlgtest::Cancel(h);
  }});
  EXPECT_EQ(remember.top, group.bottom + 8);
  EXPECT_EQ(logBox.top, remember.bottom + 8) << "the log follows the remember box";
  EXPECT_EQ(icon.left, pwd.right);
  EXPECT_EQ(icon.top, pwd.top);
  EXPECT_EQ(icon.bottom - icon.top, 20);
  EXPECT_NE(underline, face);
  // The simplified-Chinese edition's template lays out the same way.
  zephtest::RegionResourceScope simplified(true);
  RECT cnRemember{}, cnLog{};
  Run({[&](HWND h) {
    cnRemember = Rect(h, D::kIdRemember);
    cnLog = Rect(h, D::kIdLog);
    dlgtest::Cancel(h);
  }});
  EXPECT_EQ(cnLog.top, cnRemember.bottom + 8);
}

}  // namespace

#include <LoginOtherAccountDlg.h>

namespace {

using namespace tradelogintest;
using O = CLoginOtherAccountDlg;

// Adds the hook that the other-account dialog calls to the services of the base fixture. Its calls
// land in otherLogins, apart from logins, while message boxes, aborts and onLogin are shared with
// the base.
class OtherAccountTest : public TradeLoginFixture {
 protected:
  void SetUp() override {
    // The base goes first: the copy taken next must already hold its hooks, or message boxes and
    // aborts would go unrecorded.
    TradeLoginFixture::SetUp();
    TradeLoginServices s = GetTradeLoginServices();
    s.handleOtherAccount = [this](int nIndex, CWnd* pDlg) {
      otherLogins.push_back({nIndex, g_UserProfile.TradeFOID, g_UserProfile.TradeFutOptPass()});
      return onLogin ? onLogin(pDlg) : FALSE;
    };
    SetTradeLoginServices(std::move(s));
  }
  INT_PTR RunOther(LPCSTR tsid, std::vector<dlgtest::Step> steps) {
    CLoginOtherAccountDlg dlg(NULL);
    dlg.SetAccountID("7654321");
    dlg.SetServiceID(tsid);
    dlgtest::Driver d(std::move(steps));
    const INT_PTR end = dlg.DoModal();
    EXPECT_FALSE(d.TimedOut());
    return end;
  }
  struct Call {
    int index;
    CString account, password;
  };
  std::vector<Call> otherLogins;
};

TEST_F(OtherAccountTest, ItLogsTheFixedAccountInOrSaysWhyNot) {
  // Blanks are treated in two ways. A password of nothing else is refused as missing, with text
  // 59388, but blanks around or between other characters go out untouched, as in the last row.
  const struct {
    const char *tsid, *password;
    BOOL accepted;
    UINT text;  // shown (0: none of ours)
    INT_PTR end;
  } cases[] = {{"SIMS", "   ", TRUE, 59388, IDCANCEL},
               {"", kTradePassword, TRUE, 0, IDCANCEL},  // no service: quietly nothing
               {"SIMS", kTradePassword, FALSE, 0, IDCANCEL},
               {"SIMS", kTradePassword, TRUE, 0, IDOK},
               {"SIMS", " Pa ss1 ", TRUE, 0, IDOK}};  // blanks are part of the password
  for (const auto& c : cases) {
    messages.clear();
    otherLogins.clear();
    lastError = "帳號或密碼錯誤";
    onLogin = [&](CWnd*) { return c.accepted; };
    bool accountLocked = false, okBack = false;
    EXPECT_EQ(RunOther(c.tsid, {[&](HWND h) {
                         accountLocked = !Enabled(h, O::kIdAccount) && dlgtest::Text(h, O::kIdAccount) == "7654321";
                         dlgtest::Type(h, O::kIdPassword, c.password);
                         dlgtest::Ok(h);
                         if (!IsWindowVisible(h)) return;
                         okBack = Enabled(h, IDOK);
                         dlgtest::Cancel(h);
                       }}),
              c.end)
        << c.tsid << "/" << c.password;
    EXPECT_TRUE(accountLocked);
    if (c.text) { EXPECT_TRUE(Shown(c.text)); }
    // A login is asked for when the password passes the dialog's check and the service id is
    // found, which is so in rows 3 to 5. For an empty id findService answers -1.
    const bool asked = c.text == 0 && *c.tsid;
    ASSERT_EQ(otherLogins.size(), asked ? 1u : 0u) << c.tsid << "/" << c.password;
    if (asked) {
      EXPECT_EQ(otherLogins[0].account, CString("7654321"));
      EXPECT_EQ(otherLogins[0].password, CString(c.password)) << "as typed";
      EXPECT_EQ(messages.size(), c.accepted ? 0u : 1u) << "a refusal shows the trade manager's text";
    }
    if (c.end == IDCANCEL) { EXPECT_TRUE(okBack) << "OK works again after a refusal"; }
  }
  EXPECT_EQ(log.Text().find(kTradePassword), std::string::npos);
}

TEST_F(OtherAccountTest, CancelWhileTheRequestWaitsAbortsIt) {
  pending = TRUE;
  onLogin = [&](CWnd* pDlg) {
    // Cancel arrives nested inside the running login. Here it has to work while the request waits,
    // unlike in the trade login dialog, where Cancel is disabled and a second OK does the
    // stopping.
    dlgtest::Cancel(pDlg->m_hWnd);
    return FALSE;
  };
  EXPECT_EQ(RunOther("SIMS", {[&](HWND h) {
                       Shot(h, "other-account-dlg.png");
                       dlgtest::Type(h, O::kIdPassword, kTradePassword);
                       dlgtest::Ok(h);
                     }}),
            IDCANCEL);
  EXPECT_EQ(aborts, 1);
  EXPECT_TRUE(messages.empty()) << "a login the user stopped is not reported";
}

}  // namespace

#include "KorrFixture.h"

namespace {

// The trade-login edition: the trade login is the program's login, and the
// data login follows with the trade user id and the trade password.
class TradeLoginEditionTest : public korrtest::KorrFixture {
 protected:
  void SetUp() override {
    korrtest::KorrFixture::SetUp();
    SetTradeLoginEdition(TRUE);
    SetServiceManagers(&Start(), nullptr);
    g_UserProfile.m_bFollowUpDone = TRUE;  // the session's first data are there
    TradeLoginServices s;
    // The trade login is accepted in both rounds, so the data login's answer alone decides how a
    // round ends.
    s.handleConn = [](int, CWnd*) { return TRUE; };
    s.connState = [this](int) { return m_state; };
    s.setConnState = [this](int, int nState) { m_state = nState; };
    s.logout = [this](int) { ++m_logouts; };
    s.serviceId = [](int) { return CString("SIMS"); };
    s.tradeUserId = [](int) { return CString("u1"); };
    s.setupAccount = [this](int, const QUILLP_ACCINFO*) { ++m_setups; };
    s.showMessage = [](CWnd*, LPCSTR, UINT) { return IDOK; };
    SetTradeLoginServices(std::move(s));
  }
  void TearDown() override {
    // The hooks hold a pointer to this test object, so they are replaced while it still exists.
    // The edition flag is global too and would carry over into later tests.
    SetTradeLoginServices(TradeLoginServices());
    SetTradeLoginEdition(FALSE);
    g_UserProfile.m_bFollowUpDone = FALSE;
    g_UserProfile.ForgetTradeSecrets();
    korrtest::KorrFixture::TearDown();
  }
  int m_state = 0, m_logouts = 0, m_setups = 0;
};

TEST_F(TradeLoginEditionTest, TheDataLoginFollowsWithTheTradeUser) {
  // With code 5 the data login is refused: the accepted trade login is taken back, the state
  // returns to 0 and the dialog stays open until cancelled. With code 0 both logins stand, the
  // state is 2 and the accounts are set up once.
  const struct {
    int code;  // the data login's answer
    INT_PTR end;
  } cases[] = {{5, IDCANCEL}, {0, IDOK}};
  tradelogintest::FakeConfig config;
  for (const auto& c : cases) {
    m_logouts = m_setups = 0;
    KorrSimSetNextLoginCode(c.code);
    std::string caption, logBox;
    CLoginNabbTradeDlg dlg(NULL);
    dlg.SetServiceInfo(0, &config);
    dlgtest::Driver d({[&](HWND h) {
      char text[128] = {};
      GetWindowTextA(h, text, sizeof text);
      caption = text;
      dlgtest::Type(h, D::kIdLoginId, "A123456789");
      dlgtest::Type(h, D::kIdPassword, korrtest::kPassword);
      dlgtest::Ok(h);
      // The data login's answer comes as WM_SERVICE_NOTIFY.
      korrtest::PumpUntil([&] { return !IsWindowVisible(h) || m_logouts > 0; });
      if (!IsWindowVisible(h)) return;
      char log[4096] = {};
      GetDlgItemTextA(h, D::kIdLog, log, sizeof log);
      logBox = log;
      dlgtest::Cancel(h);
    }});
    EXPECT_EQ(dlg.DoModal(), c.end) << c.code;
    EXPECT_EQ(caption, std::string(zephtest::LoadText(57344))) << "the application's title";
    if (c.code == 0) {
      EXPECT_EQ(m_state, 2);
      EXPECT_EQ(m_setups, 1);
      EXPECT_EQ(m_logouts, 0);
    } else {
      EXPECT_EQ(m_state, 0);
      EXPECT_EQ(m_logouts, 1) << "the trade service is logged out again";
      EXPECT_NE(logBox.find(std::string(zephtest::LoadText(CMgrKorr::ErrorCodeToStringId(c.code, nullptr)))),
                std::string::npos)
          << logBox;
    }
  }
  EXPECT_EQ(m_log.Text().find(korrtest::kPassword), std::string::npos);
}

}  // namespace

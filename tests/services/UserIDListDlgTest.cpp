// The further user ids of a trading service on the headless display: the
// rows, the buttons by rows and selection, adding (and its refusals),
// reordering, deleting and logging out with the trading window switched
// back, against a user-id store and a scripted trade manager.
#include <UserIDListDlg.h>
#include <UserIDStore.h>

#include "TradeLoginFixture.h"
#include "RegionResources.h"

namespace {

using namespace tradelogintest;
using L = CUserIDListDlg;

TEST(UserIDRows, KeysTextsAndOrder) {
  zephtest::RegionResourceScope region;  // the state words are the region's
  CUserIDRowList rows;
  EXPECT_FALSE(rows.Add("", "name", 0));
  EXPECT_FALSE(rows.Add("U1", "", 0));
  ASSERT_TRUE(rows.Add("U1", "王小明", 1));
  ASSERT_TRUE(rows.Add("U2", "U2", 0));
  ASSERT_TRUE(rows.Add("U3", "U3", 0));
  EXPECT_EQ(rows.RowText(0), CString("王小明 (已登入)"));
  EXPECT_EQ(rows.RowText(1), CString("U2 (未登入)"));
  EXPECT_EQ(rows.Find("u2"), -1) << "exact comparison";
  EXPECT_TRUE(rows.Swap(0, 2));
  EXPECT_EQ(rows.Find("U1"), 2);
  EXPECT_EQ(rows.RowKey(0), CString("U3"));
  EXPECT_FALSE(rows.Swap(0, 3));
  EXPECT_TRUE(rows.Remove(0));
  EXPECT_EQ(rows.Find("U2"), 0);
  EXPECT_EQ(rows.Find("U1"), 1);
  EXPECT_EQ(rows.IsLoggedIn(1), 1);
  EXPECT_EQ(rows.Find("U3"), -1);
}

class UserIDListTest : public TradeLoginFixture {
 protected:
  void SetUp() override {
    TradeLoginFixture::SetUp();
    store.SetMainUID("OWNER");
    store.AddUID("OWNER");
    store.MarkLoggedIn("OWNER", TRUE);
    store.SetSelectedUID("OWNER");
    TradeLoginServices s = GetTradeLoginServices();
    // The trade manager logs a user id in (adding it to the store) or out.
    s.loginUID = [this](LPCSTR tsid, LPCSTR uid, LPCSTR password, BOOL connect, CWnd*) {
      uidCalls.push_back({tsid, uid, connect});
      if (connect && CString(password) != kTradePassword) {
        lastError = "密碼錯誤";
        return FALSE;
      }
      if (connect) store.AddUID(uid);
      store.MarkLoggedIn(uid, connect);
      return TRUE;
    };
    s.switchTradeUser = [this](LPCSTR tsid, LPCSTR uid, CWnd*) {
      switches.push_back(uid);
      store.SetSelectedUID(uid);
    };
    SetTradeLoginServices(std::move(s));
  }
  void Add(LPCSTR uid, LPCSTR name, BOOL in) {
    store.AddEntry(uid, name);
    store.MarkLoggedIn(uid, in);
  }
  INT_PTR RunList(std::vector<dlgtest::Step> steps) {
    CUserIDListDlg dlg(NULL, &store);
    dlgtest::Driver d(std::move(steps));
    const INT_PTR end = dlg.DoModal();
    EXPECT_FALSE(d.TimedOut());
    return end;
  }
  // Enabled states of 1103 to 1107.
  static std::string Buttons(HWND h) {
    std::string r;
    for (int id = L::kIdUp; id <= L::kIdLogout; ++id) r += Enabled(h, id) ? '1' : '0';
    return r;
  }
  // The user-id login dialog the list opened (the one with a status line).
  static HWND LoginDialog() {
    HWND found = NULL;
    EnumWindows(
        [](HWND h, LPARAM out) {
          if (IsWindowVisible(h) && GetDlgItem(h, CUserIDLoginDlg::kIdStatus)) {
            *reinterpret_cast<HWND*>(out) = h;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  }

  struct UidCall {
    CString tsid, uid;
    BOOL connect;
  };
  CUserIDStore store{"SIMS"};
  std::vector<UidCall> uidCalls;
  std::vector<CString> switches;
};

TEST_F(UserIDListTest, TheButtonsFollowTheRowsAndTheSelection) {
  const struct {
    std::vector<std::pair<const char*, BOOL>> entries;
    int select;  // -1 none
    const char* buttons;  // up, down, delete, log in, log out
  } cases[] = {
      {{}, -1, "00000"},
      {{{"U1", TRUE}}, 0, "00101"},
      {{{"U1", FALSE}}, 0, "00110"},
      {{{"U1", FALSE}, {"U2", TRUE}, {"U3", FALSE}}, 0, "01110"},
      {{{"U1", FALSE}, {"U2", TRUE}, {"U3", FALSE}}, 1, "11101"},
      {{{"U1", FALSE}, {"U2", TRUE}, {"U3", FALSE}}, 2, "10110"},
      {{{"U1", FALSE}, {"U2", TRUE}}, -1, "00000"},
  };
  for (const auto& c : cases) {
    for (int i = store.GetEntryCount() - 1; i >= 0; --i)
      if (store.GetEntryAt(i)->GetUID() != "OWNER") store.RemoveEntryRecords(store.GetEntryAt(i)->GetUID(), TRUE);
    for (const auto& e : c.entries) Add(e.first, "", e.second);
    std::string buttons, firstRow;
    int rows = -1;
    bool listEnabled = true;
    RunList({[&](HWND h) {
      dlgtest::SelectRow(h, L::kIdList, c.select);
      buttons = Buttons(h);
      rows = dlgtest::Rows(h, L::kIdList);
      listEnabled = Enabled(h, L::kIdList);
      if (rows > 0) firstRow = dlgtest::Row(h, L::kIdList, 0);
      dlgtest::Click(h, L::kIdClose);
    }});
    EXPECT_EQ(buttons, c.buttons) << c.entries.size() << " rows, row " << c.select;
    EXPECT_EQ(rows, int(c.entries.size())) << "the store's own user id is never listed";
    EXPECT_EQ(listEnabled, !c.entries.empty());
    if (!c.entries.empty()) {
      EXPECT_EQ(firstRow, std::string(c.entries[0].first) + (c.entries[0].second ? " (已登入)" : " (未登入)"));
    }
  }
}

TEST_F(UserIDListTest, AddingLogsTheUserIdInAndSwitchesTheWindow) {
  Add("U1", "王小明", TRUE);
  std::string lastRow, selectedName, userAfter = "?";
  int selected = -1;
  RunList({[&](HWND h) {
    dlgtest::Type(h, L::kIdUser, " u9 ");
    dlgtest::Type(h, L::kIdPassword, kTradePassword);
    dlgtest::Click(h, L::kIdAdd);  // the login dialog starts at once and closes on success
    lastRow = dlgtest::Row(h, L::kIdList, dlgtest::Rows(h, L::kIdList) - 1);
    selected = dlgtest::Selected(h, L::kIdList);
    selectedName = dlgtest::Text(h, L::kIdSelectedName);
    userAfter = dlgtest::Text(h, L::kIdUser);
    dlgtest::Click(h, L::kIdClose);
  }});
  ASSERT_EQ(uidCalls.size(), 1u);
  EXPECT_EQ(uidCalls[0].uid, CString("U9")) << "trimmed and upper-cased";
  EXPECT_EQ(uidCalls[0].tsid, CString("SIMS"));
  EXPECT_TRUE(uidCalls[0].connect);
  EXPECT_EQ(lastRow, "U9 (已登入)");
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(switches, std::vector<CString>{"U9"});
  EXPECT_EQ(selectedName, "U9");
  EXPECT_EQ(userAfter, "");
  EXPECT_TRUE(Shown(59383));
  EXPECT_EQ(log.Text().find(kTradePassword), std::string::npos);
}

TEST_F(UserIDListTest, RefusedAdditionsSayWhy) {
  Add("U1", "", TRUE);
  const struct {
    const char *uid, *password;
    UINT text;  // 0: the trade manager's
    bool asked;  // the trade manager was asked
  } cases[] = {{"", kTradePassword, 59387, false},    {"U2", " ", 59388, false},
               {"u1", kTradePassword, 59384, false},  {"owner", kTradePassword, 59384, false},
               {"U2", "wrong", 0, true}};
  for (const auto& c : cases) {
    messages.clear();
    uidCalls.clear();
    int rows = -1;
    RunList({[&](HWND h) {
      dlgtest::Type(h, L::kIdUser, c.uid);
      dlgtest::Type(h, L::kIdPassword, c.password);
      dlgtest::Click(h, L::kIdAdd);
      rows = dlgtest::Rows(h, L::kIdList);
      dlgtest::Click(h, L::kIdClose);
    }});
    const CString text = c.text ? zephtest::LoadText(c.text) : CString("密碼錯誤");
    bool shown = false;
    for (const Message& m : messages) shown = shown || m.text == text;
    EXPECT_TRUE(shown) << c.uid << "/" << c.password;
    EXPECT_EQ(!uidCalls.empty(), c.asked) << c.uid;
    EXPECT_EQ(rows, 1) << c.uid;
    EXPECT_TRUE(switches.empty());
  }
}

TEST_F(UserIDListTest, MovingReordersTheStore) {
  Add("U1", "", FALSE);
  Add("U2", "", FALSE);
  Add("U3", "", FALSE);
  std::vector<std::string> rows;
  RunList({[&](HWND h) {
    dlgtest::SelectRow(h, L::kIdList, 2);
    dlgtest::Click(h, L::kIdUp);
    dlgtest::Click(h, L::kIdUp);
    dlgtest::Click(h, L::kIdUp);  // the first row: nothing more
    dlgtest::SelectRow(h, L::kIdList, 1);
    dlgtest::Click(h, L::kIdDown);
    for (int i = 0; i < dlgtest::Rows(h, L::kIdList); ++i) rows.push_back(dlgtest::Row(h, L::kIdList, i));
    dlgtest::Click(h, L::kIdClose);
  }});
  EXPECT_EQ(rows, (std::vector<std::string>{"U3 (未登入)", "U2 (未登入)", "U1 (未登入)"}));
  std::vector<CString> order;
  for (int i = 0; i < store.GetEntryCount(); ++i) order.push_back(store.GetEntryAt(i)->GetUID());
  EXPECT_EQ(order, (std::vector<CString>{"OWNER", "U3", "U2", "U1"}));
}

TEST_F(UserIDListTest, DeletingTheWindowsUserIdSwitchesBack) {
  Add("U1", "", FALSE);
  Add("U2", "", TRUE);
  store.SetSelectedUID("U2");
  answer = IDYES;
  std::vector<std::string> rows;
  int selected = -1;
  RunList({[&](HWND h) {
    dlgtest::SelectRow(h, L::kIdList, 1);
    dlgtest::Click(h, L::kIdDelete);
    for (int i = 0; i < dlgtest::Rows(h, L::kIdList); ++i) rows.push_back(dlgtest::Row(h, L::kIdList, i));
    selected = dlgtest::Selected(h, L::kIdList);
    dlgtest::Click(h, L::kIdClose);
  }});
  EXPECT_TRUE(Shown(59386)) << "asked first: it is logged in";
  ASSERT_EQ(uidCalls.size(), 1u);
  EXPECT_FALSE(uidCalls[0].connect);
  EXPECT_EQ(uidCalls[0].uid, CString("U2"));
  EXPECT_EQ(store.FindEntry("U2"), nullptr);
  EXPECT_EQ(rows, std::vector<std::string>{"U1 (未登入)"});
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(switches, std::vector<CString>{"OWNER"});
}

TEST_F(UserIDListTest, NoToTheQuestionsKeepsEverything) {
  Add("U1", "", FALSE);
  Add("U2", "", TRUE);
  answer = IDNO;
  RunList({[&](HWND h) {
    dlgtest::SelectRow(h, L::kIdList, 0);
    dlgtest::Click(h, L::kIdDelete);
    dlgtest::SelectRow(h, L::kIdList, 1);
    dlgtest::Click(h, L::kIdLogout);
    dlgtest::Click(h, L::kIdClose);
  }});
  EXPECT_TRUE(Shown(59385));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().text, zephtest::LoadText(59389) + "OWNER\n" + zephtest::LoadText(59391));
  EXPECT_TRUE(uidCalls.empty());
  EXPECT_EQ(store.GetEntryCount(), 3);
}

TEST_F(UserIDListTest, LoggingOutAndInAgain) {
  Add("U1", "王小明", TRUE);
  store.SetSelectedUID("U1");
  answer = IDYES;
  std::string afterOut, afterIn, buttonsOut;
  RunList({[&](HWND h) {
    dlgtest::Click(h, L::kIdLogout);
    afterOut = dlgtest::Row(h, L::kIdList, 0);
    buttonsOut = Buttons(h);
    dlgtest::Click(h, L::kIdLogin);  // the login dialog waits for the password
  },
               [&](HWND) {
                 HWND inner = LoginDialog();
                 if (dlgtest::Driver::Waiting(inner != NULL)) return;
                 dlgtest::Type(inner, CUserIDLoginDlg::kIdPassword, kTradePassword);
                 dlgtest::Ok(inner);
               },
               [&](HWND h) {
                 afterIn = dlgtest::Row(h, L::kIdList, 0);
                 dlgtest::Click(h, L::kIdClose);
               }});
  EXPECT_EQ(afterOut, "王小明 (未登入)");
  EXPECT_EQ(buttonsOut, "00110");
  EXPECT_EQ(afterIn, "王小明 (已登入)");
  EXPECT_EQ(switches, (std::vector<CString>{"OWNER", "U1"})) << "back to the own user id, then to U1 again";
}

TEST_F(UserIDListTest, ItLooksAsItShould) {
  Add("U1", "王小明", TRUE);
  Add("U2", "", FALSE);
  RunList({[&](HWND h) {
    Shot(h, "user-id-list-dlg.png");
    dlgtest::Click(h, L::kIdClose);
  }});
  CUserIDLoginDlg dlg(NULL, &store, "U2", "", FALSE);
  dlgtest::Driver d({[&](HWND h) {
    Shot(h, "user-id-login-dlg.png");
    dlgtest::Cancel(h);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace

// The demo user's first trade login on a machine where the certificate is not
// registered yet, with the program's own trade dialogs and signer: the sign
// check opens the component's file dialog (202) on the install image's demo
// file, the typed password passes the broker's check, the next login of the
// run asks nothing, and an order of the certificate-required account is
// signed and taken by the broker. The password is nowhere on disk afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <windows.h>

#include <CertCheckDlg.h>
#include <DealMgr.h>
#include <FrameMgr.h>
#include <ICAPlugin.h>
#include <LoginNabbTradeDlg.h>
#include <StockMgr2.h>
#include <TradeDialogServices.h>
#include <TradeDialogsWiring.h>
#include <TradeLoginServices.h>
#include <TradeLoginWiring.h>
#include <sim/Broker.h>
#include <zwin/Path.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../services/QuillFixture.h"
#include "DemoSigner.h"
#include "DialogDriver.h"
#include "FileText.h"
#include "OrderWindow.h"

namespace {

constexpr char kFileDialogCaption[] = "請輸入簽章的憑證檔案資訊";

std::string Caption(HWND h) {
  char buf[256] = {};
  GetWindowTextA(h, buf, sizeof buf);
  return buf;
}

class CertSignLoginTest : public quilltest::QuillFixture {
 protected:
  // A registry and profile of this test alone: the registration made here
  // must not reach the other test programs, nor theirs this one.
  zephtest::TempDir m_home;
  zephtest::ScopedEnv m_config{"ZEPH_CONFIG_DIR", m_home.path() + "/config"};
  zephtest::ScopedEnv m_machine{"ZEPH_MACHINE_DIR", m_home.path() + "/machine"};
  zephtest::ScopedEnv m_userHome{"HOME", m_home.path() + "/home"};

  void SetUp() override {
    QuillFixture::SetUp();
    if (HasFatalFailure()) return;
    // The fixture registered the demo file for signatures that never ask;
    // this user has not registered it yet.
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Certkeep\\A123456789");
    // The program's trade dialogs and signer, as its start-up wires them; the
    // fixture's account-list answer stays (its wait dialog needs a frame).
    MgrQuillDialogs mine = CMgrQuill::GetDialogs();
    WireTradeDialogs();
    mine.signCheck = CMgrQuill::GetDialogs().signCheck;
    CMgrQuill::SetDialogs(mine);
    MgrQuillServices s = CMgrQuill::GetServices();
    s.sign = SignWithCAPlugin;
    CMgrQuill::SetServices(s);
    ForgetTheLastSigner();
  }
  // The plug-in keeps the last signer's file and password for the process, as
  // in a user's run: a signature of another user, cancelled at its file
  // prompt, leaves it with none, as in a run that has signed nothing yet.
  static void ForgetTheLastSigner() {
    ICAPlugin* plugin = nullptr;
    ASSERT_TRUE(QuillPGetCAObject("caWend", &plugin) && plugin);
    EXPECT_TRUE(plugin->Init(""));
    bool asked = false;
    {
      dlgtest::Driver cancel({[&](HWND h) {
        asked = Caption(h) == kFileDialogCaption;
        dlgtest::Cancel(h);
      }});
      char* out = nullptr;
      EXPECT_FALSE(plugin->SignData("Z900000001", "Z900000001", "forget", &out));
      std::free(out);
    }
    plugin->Release();
    EXPECT_TRUE(asked) << "an unregistered user's signature asks for the file";
  }
  void TearDown() override {
    if (m_owner.m_hWnd) {
      // As the program's exit: the stock manager's window goes too, or the next
      // frame manager's start of this test program would find it made.
      StockMgr()->Fini();
      if (StockMgr()->GetSafeHwnd()) StockMgr()->DestroyWindow();
      DealMgr()->Term();
      CDealMgr::SetActServiceTSID("");
      m_owner.DestroyWindow();
    }
    SetTradeDialogServices(TradeDialogServices());
    QuillFixture::TearDown();
  }

  // A login whose sign check runs while each dialog is answered by `answer`
  // (given the dialog and its caption); the captions seen, in order.
  std::vector<std::string> LoginAnswering(const std::function<void(HWND, const std::string&)>& answer) {
    std::vector<std::string> seen;
    bool checked = false;
    MgrQuillDialogs d = CMgrQuill::GetDialogs();
    auto real = d.signCheck;
    d.signCheck = [&, real](CWnd* pParent, int nIndex) {
      const INT_PTR r = real(pParent, nIndex);
      checked = true;
      return r;
    };
    CMgrQuill::SetDialogs(d);
    {
      // Every visible dialog is looked at each tick; the check's own dialog
      // ends itself, the file dialog is answered.
      dlgtest::Step look = [&](HWND h) {
        const std::string c = Caption(h);
        if (seen.empty() || seen.back() != c) seen.push_back(c);
        if (c == kFileDialogCaption) {
          answer(h, c);
          return;
        }
        dlgtest::Driver::Waiting(checked);
      };
      dlgtest::Driver driver(std::vector<dlgtest::Step>(8, look));
      g_UserProfile.TradePassword(m_password.c_str());  // typed again: a logout forgets it
      EXPECT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
      m_mgr->SetupCA(0);  // what the login dialog does once the service is up
      zephtest::PumpUntil([&] { return checked; }, 20000);
    }
    d.signCheck = real;
    CMgrQuill::SetDialogs(d);
    EXPECT_TRUE(checked) << "the login ran the sign check";
    return seen;
  }

  zephtest::OrderWindow m_owner;
};

TEST_F(CertSignLoginTest, TheFirstLoginAsksForTheFileTheNextDoesNotAndTheOrderIsSigned) {
  const std::string file = zwin::ToWinPath(zephtest::InstallPath("Sim/Certs/demo1.pfx"));
  const std::string password = zephtest::DemoPfxPassword();
  ASSERT_FALSE(password.empty());
  // A profile of this user alone, without the copy the fixture's signer keeps:
  // the user has no file, and the install image's demo file is proposed.
  zephtest::ScopedEnv profile{"USERPROFILE", zwin::ToWinPath(m_home.path() + "/profile")};
  // A copy another installation registered (issued by its own CA) does not hide the demo file.
  std::filesystem::create_directories(m_home.path() + "/profile/Wend");
  std::ofstream(m_home.path() + "/profile/Wend/A123456789.pfx") << "another build's certificate";

  int asked = 0;
  std::string proposed;
  auto fill = [&](HWND h, const std::string&) {
    ++asked;
    char text[MAX_PATH] = {};
    GetDlgItemTextA(h, 204, text, sizeof text);
    proposed = text;
    SetDlgItemTextA(h, 205, password.c_str());
    SendMessageA(h, WM_COMMAND, IDOK, 0);
  };
  LoginAnswering(fill);
  EXPECT_EQ(asked, 1) << "the first sign check asks for the file";
  EXPECT_EQ(proposed, file);
  EXPECT_TRUE(m_boxes.empty()) << (m_boxes.empty() ? "" : m_boxes.front());

  // Logged out and in again: the registration answers, nothing is asked.
  ASSERT_TRUE(m_mgr->DisconnectTradeService(0, TRUE));
  zephtest::PumpMessages();
  LoginAnswering(fill);
  EXPECT_EQ(asked, 1) << "the second login of the run asks nothing";
  EXPECT_TRUE(m_boxes.empty()) << (m_boxes.empty() ? "" : m_boxes.front());

  // An order of the certificate-required account: signed on its way and taken.
  ASSERT_TRUE(m_owner.CreateEx(0, NULL, "orders", WS_POPUP, 0, 0, 400, 300, NULL, NULL));
  ASSERT_TRUE(DealMgr()->Init(m_owner.GetSafeHwnd()));
  ASSERT_TRUE(StockMgr()->Create());
  ASSERT_TRUE(StockMgr()->Init());
  const size_t before = QuillSimBroker()->Orders("0012345").size();
  const sim::Symbol* s = m_market->GetUniverse().FindSymbol("2330.TW");
  ASSERT_NE(s, nullptr);
  auto* o = new COrder;
  o->m_strTSID = "SIMS";
  o->m_strAccount = "0012345";
  o->m_strSymbolID = "2330.TW";
  o->m_cBS = 'B';
  o->m_dPrice = m_market->QuoteAt(s->index, simtest::Tw(quilltest::kDay, 100000)).ask[0].price / std::pow(10.0, s->decimals);
  o->m_nVol = 1000;
  CTypedPtrArray<CPtrArray, COrder*> orders;
  orders.Add(o);
  int sent = -1;
  EXPECT_EQ(DealMgr()->SendOrder(orders, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_NEW, TRUE), &sent, &m_owner), 1);
  EXPECT_EQ(sent, 1);
  EXPECT_FALSE(o->m_strOrderNo.IsEmpty()) << "the broker took the signed order";
  EXPECT_EQ(QuillSimBroker()->Orders("0012345").size(), before + 1);
  delete o;
  EXPECT_EQ(asked, 1) << "the order's signature asks nothing";

  // Not in the registry, the profile or any file this run wrote.
  EXPECT_EQ(zephtest::ReadTree(m_home.path()).find(password), std::string::npos);
  EXPECT_EQ(zephtest::ReadTree(m_dir.path()).find(password), std::string::npos);
  if (const char* run = std::getenv("ZEPH_TEST_RUNTIME")) {
    EXPECT_EQ(zephtest::ReadTree(std::string(run) + "/profile").find(password), std::string::npos);
  }
}

// The file the first login took is rewritten mid-run (another installation
// sharing the profile puts its own certificate there): the next login of the
// run does not fail on the cached file but asks again, now proposing the
// install image's demo file, and signs with it.
TEST_F(CertSignLoginTest, AFileReplacedMidRunIsAskedForAgainAtTheNextLogin) {
  const std::string demo = zwin::ToWinPath(zephtest::InstallPath("Sim/Certs/demo1.pfx"));
  const std::string password = zephtest::DemoPfxPassword();
  ASSERT_FALSE(password.empty());
  zephtest::ScopedEnv profile{"USERPROFILE", zwin::ToWinPath(m_home.path() + "/profile")};
  const std::string own = m_home.path() + "/profile/Wend/A123456789.pfx";
  std::filesystem::create_directories(m_home.path() + "/profile/Wend");
  std::filesystem::copy_file(zephtest::InstallPath("Sim/Certs/demo1.pfx"), own);

  std::vector<std::string> proposed;
  auto fill = [&](HWND h, const std::string&) {
    char text[MAX_PATH] = {};
    GetDlgItemTextA(h, 204, text, sizeof text);
    proposed.push_back(text);
    SetDlgItemTextA(h, 205, password.c_str());
    SendMessageA(h, WM_COMMAND, IDOK, 0);
  };
  LoginAnswering(fill);
  ASSERT_EQ(proposed.size(), 1u);
  EXPECT_EQ(proposed[0], zwin::ToWinPath(own)) << "the user's own copy";
  ASSERT_TRUE(m_boxes.empty()) << m_boxes.front();

  ASSERT_TRUE(m_mgr->DisconnectTradeService(0, TRUE));
  zephtest::PumpMessages();
  std::ofstream(own, std::ios::binary | std::ios::trunc) << "another build's certificate";
  LoginAnswering(fill);
  ASSERT_EQ(proposed.size(), 2u) << "asked again";
  EXPECT_EQ(proposed[1], demo);
  EXPECT_TRUE(m_boxes.empty()) << (m_boxes.empty() ? "" : m_boxes.front());
  EXPECT_EQ(m_mgr->TradeConnState(0), 2) << "logged in";
}

// The same through the frame's own command, 交易 → 模擬證券 → 登入 (1950)
// and 登出 (1975): the trade login dialog takes the personal id and the
// password, and the login after the file was replaced asks for it again and
// connects.
TEST_F(CertSignLoginTest, TheFramesLoginCommandAsksAgainForAFileReplacedMidRun) {
  const std::string demo = zwin::ToWinPath(zephtest::InstallPath("Sim/Certs/demo1.pfx"));
  const std::string password = zephtest::DemoPfxPassword();
  ASSERT_FALSE(password.empty());
  zephtest::ScopedEnv profile{"USERPROFILE", zwin::ToWinPath(m_home.path() + "/profile")};
  const std::string own = m_home.path() + "/profile/Wend/A123456789.pfx";
  std::filesystem::create_directories(m_home.path() + "/profile/Wend");
  std::filesystem::copy_file(zephtest::InstallPath("Sim/Certs/demo1.pfx"), own);
  SetMgrQuill(m_mgr.get());
  TradeLoginServices services;
  services.showMessage = [this](CWnd*, LPCSTR text, UINT style) {
    m_boxes.push_back(text);
    return (style & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
  };
  services.showAppMessage = [this](LPCSTR text, CWnd*, UINT) {
    m_boxes.push_back(text);
    return IDOK;
  };
  WireTradeLoginDialogs(std::move(services));
  CFrameMgr::SetAppId("CERTSIGNLOGIN");
  CFrameMgr frame;
  struct Undo {
    CFrameMgr& frame;
    ~Undo() {
      if (frame.m_hWnd) frame.DestroyWindow();
      CFrameMgr::SetAppId("");
      SetTradeLoginServices(TradeLoginServices());
      SetMgrQuill(nullptr);
    }
  } undo{frame};
  ASSERT_TRUE(frame.CreateMgr());

  // Each login: the dialog's id and password, then the sign check's file
  // dialog answered with the demo password; the paths it proposed.
  std::vector<std::string> proposed;
  auto logIn = [&] {
    bool typed = false;
    dlgtest::Step look = [&](HWND h) {
      const std::string c = Caption(h);
      if (c == kFileDialogCaption) {
        char text[MAX_PATH] = {};
        GetDlgItemTextA(h, 204, text, sizeof text);
        proposed.push_back(text);
        SetDlgItemTextA(h, 205, password.c_str());
        dlgtest::Ok(h);
      } else if (!typed && GetDlgItem(h, CLoginNabbTradeDlg::kIdLoginId)) {
        typed = true;
        dlgtest::Type(h, CLoginNabbTradeDlg::kIdLoginId, "A123456789");
        dlgtest::Type(h, CLoginNabbTradeDlg::kIdPassword, m_password.c_str());
        dlgtest::Ok(h);
      } else {
        dlgtest::Driver::Waiting(false);
      }
    };
    dlgtest::Driver driver(std::vector<dlgtest::Step>(8, look));
    frame.SendMessage(WM_COMMAND, 1950, 0);
    zephtest::PumpUntil([&] { return m_mgr->TradeConnState(0) == 2 && !proposed.empty(); }, 20000);
    EXPECT_TRUE(typed) << "the trade login dialog";
  };
  logIn();
  ASSERT_EQ(proposed.size(), 1u);
  EXPECT_EQ(proposed[0], zwin::ToWinPath(own)) << "the user's own copy";
  ASSERT_EQ(m_mgr->TradeConnState(0), 2);

  ASSERT_TRUE(m_boxes.empty()) << m_boxes.front();
  frame.SendMessage(WM_COMMAND, 1975, 0);
  zephtest::PumpMessages();
  ASSERT_NE(m_mgr->TradeConnState(0), 2) << "logged out";
  m_boxes.clear();  // the logout's question
  std::ofstream(own, std::ios::binary | std::ios::trunc) << "another build's certificate";
  logIn();
  ASSERT_EQ(proposed.size(), 2u) << "asked again";
  EXPECT_EQ(proposed[1], demo);
  EXPECT_TRUE(m_boxes.empty()) << (m_boxes.empty() ? "" : m_boxes.front());
  EXPECT_EQ(m_mgr->TradeConnState(0), 2) << "logged in";
}

}  // namespace

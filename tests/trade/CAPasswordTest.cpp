// The certificate password before the certificate authority's page: the
// check's items per certificate method, and the dialog over the simulated
// broker, which confirms only the login's own password.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../zephTrade/TradeTestSupport.h"
#include "CAPasswordDlg.h"
#include "DealMgr.h"
#include "DialogDriver.h"
#include "EncryptEngine.h"
#include "InstallImage.h"
#include "MenuHandlers.h"
#include "RegionLibrary.h"
#include "TradeUtil.h"
#include "UserIDStore.h"
#include "zwin/Path.h"

namespace {

// Keeps the name and value pairs in call order, so comparing the whole vector also catches an item
// that is out of order or set twice. The reference counts are constant because the object lives on
// the stack and must not delete itself. The returned pointers are good only until the next
// SetParam, which may move the strings.
struct Items : ITSParam {
  std::vector<std::pair<std::string, std::string>> values;
  int SetParam(const char* n, const char* v) override {
    values.emplace_back(n, v);
    return 0;
  }
  int GetCount() override { return static_cast<int>(values.size()); }
  const char* GetName(int i) override { return values[size_t(i)].first.c_str(); }
  const char* GetValue(int i) override { return values[size_t(i)].second.c_str(); }
  long AddRef() override { return 1; }
  long Release() override { return 1; }
};

TEST(CAPasswordParams, TheMethodNamesTheCodeAndTheRecordsText) {
  QUILLP_ACCOUNT_INFO rec{};
  std::strcpy(rec.userId, "A123456789");
  std::strcpy(rec.account, "0012345");
  // Stored low byte first, so reserved[4] is 0x07 and item "4" must read "7". Taking the whole int
  // would give "4615".
  const int last = 0x1207;  // only the low byte is the flag
  std::memcpy(rec.reserved + 4, &last, sizeof last);
  const struct {
    int method;
    const char *code, *text;
  } cases[] = {{1, "0", "A123456789"}, {2, "1", "0012345"}, {4, "2", "0012345"}, {8, "9", "A123456789"}};
  // Methods 1 and 8 send the user id, 2 and 4 the account. The trailing space in the last argument
  // must reach item "3" untrimmed.
  for (const auto& c : cases) {
    Items p;
    ASSERT_TRUE(FillCAPasswordParams(&p, c.method, rec, "sealed", "10.0.0.5 ")) << c.method;
    const std::vector<std::pair<std::string, std::string>> want{
        {"0", c.code}, {"1", c.text}, {"2", "sealed"}, {"3", "10.0.0.5 "}, {"4", "7"}};
    EXPECT_EQ(p.values, want) << c.method;
  }
  // 3 would be methods 1 and 2 combined, and it is refused like 0 and 16. The refusal has to come
  // before the first SetParam, since the list must still be empty.
  for (int method : {0, 3, 16}) {
    Items p;
    EXPECT_FALSE(FillCAPasswordParams(&p, method, rec, "sealed", "")) << method;
    EXPECT_TRUE(p.values.empty());
  }
}

class CAPasswordTest : public tradetest::TradeFixture {
 protected:
  void SetUp() override {
    TradeFixture::SetUp();
    m_oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    CEncryptEngine::SetSettingsFile(zwin::ToWinPath(zephtest::InstallPath("WebParam.ini")).c_str());
    // The window has to exist before Init, which takes its handle. A failed ASSERT here leaves
    // SetUp early, and the test body is then skipped.
    ASSERT_TRUE(m_frame.CreateEx(0, NULL, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, NULL, NULL));
    ASSERT_TRUE(DealMgr()->Init(m_frame.GetSafeHwnd()));
    LogIn("SIMS");
    CDealMgr::SetActServiceTSID("SIMS");
    // The store the trade manager keeps: the selected user id and its account.
    CTradeSvcList* list = GetTradeSvcList();
    list->AddStore("SIMS", "SIMS");
    list->AddEntry("SIMS", "demo", "demo");
    QUILLP_ACCINFO acc{};
    acc.nKind = 1;
    std::strcpy(acc.id, "0012345");
    std::strcpy(acc.userId, "demo");
    list->AddAccount("SIMS", "demo", acc);
    list->Find("SIMS")->SetSelectedUID("demo");
    // Stands in for the browser: it records the address and reports success. The lambda holds this
    // fixture's pointer, so TearDown has to clear it before the fixture is destroyed.
    CTradeUtil::SetBrowserWindowOpener([this](const CString& url, const CString&, const CString&, const CString&) {
      m_opened.push_back(url);
      return TRUE;
    });
  }
  void TearDown() override {
    CTradeUtil::SetBrowserWindowOpener(nullptr);
    SetMenuWebContext({});
    GetTradeSvcList()->RemoveAll();
    // Term runs while the frame still exists, because Init was given that window's handle.
    DealMgr()->Term();
    CDealMgr::SetActServiceTSID("");
    m_frame.DestroyWindow();
    CEncryptEngine::SetSettingsFile(nullptr);
    AfxSetResourceHandle(m_oldResource);
    TradeFixture::TearDown();
  }
  // The lambdas capture status and method by value because they are called after this function has
  // returned. userIdNo ignores its argument, so the same id number is given for any user.
  void Context(int status, int method) {
    MenuWebContext c;
    c.caStatus = [status] { return status; };
    c.loginMethod = [method] { return method; };
    c.userIdNo = [](LPCSTR) { return CString("A123456789"); };
    SetMenuWebContext(std::move(c));
  }

  HINSTANCE m_oldResource = nullptr;
  CFrameWnd m_frame;
  std::vector<CString> m_opened;
};

// Settings 20, 30 and 99 ask for the password: only the login's own, under
// a method the check knows, opens the page; a wrong one or a cancel do not.
// Any other setting opens the page without asking.
TEST_F(CAPasswordTest, ThePageOpensOnlyAfterTheServiceConfirmsThePassword) {
  // The case with method 3 uses the right password, so its refusal can come only from the method,
  // the same value FillCAPasswordParams turns down above.
  const struct {
    int status, method;
    std::string password;  // empty: the dialog is cancelled
    bool opens;
  } cases[] = {
      {30, 1, m_password, true},  {20, 2, m_password, true},       {99, 8, m_password, true},
      {30, 1, "wrong-pw1", false}, {30, 3, m_password, false},     {30, 1, "", false},
  };
  for (const auto& c : cases) {
    Context(c.status, c.method);
    // The cases share one fixture, so addresses recorded by the previous case must go first.
    m_opened.clear();
    bool asked = false;
    // Set up before Action, because the dialog is answered while Action is still running. The flag
    // is set only if the window holds the password field, so some other dialog would not count as
    // asking.
    dlgtest::Driver d({[&](HWND h) {
      asked = ::GetDlgItem(h, CCAPasswordDlg::kIdPassword) != NULL;
      if (c.password.empty()) return dlgtest::Click(h, CCAPasswordDlg::kIdCancel);
      dlgtest::Type(h, CCAPasswordDlg::kIdPassword, c.password.c_str());
      dlgtest::Click(h, CCAPasswordDlg::kIdOk);
    }});
    CMenuCAHandler ca;
    EXPECT_EQ(ca.Action("https://ca.sim/login", "SIMS", nullptr) != FALSE, c.opens) << c.status << "/" << c.method;
    EXPECT_TRUE(asked);
    EXPECT_FALSE(d.TimedOut());
    // An ASSERT, because the next check reads m_opened[0].
    ASSERT_EQ(m_opened.size(), c.opens ? 1u : 0u) << c.status << "/" << c.password;
    if (c.opens) {
      // Find returning 0 means the address starts with this text. The id number comes from
      // Context's userIdNo, and only its first characters are pinned.
      EXPECT_EQ(m_opened[0].Find("https://ca.sim/login?IdNo=A1234"), 0) << (LPCSTR)m_opened[0];
    }
  }
  // No driver is set up here, so nothing would answer a password dialog if one appeared.
  Context(10, 1);
  m_opened.clear();
  CMenuCAHandler ca;
  EXPECT_TRUE(ca.Action("https://ca.sim/login", "SIMS", nullptr)) << "no password asked";
  EXPECT_EQ(m_opened.size(), 1u);
}

}  // namespace

// The trade-login edition: the trade login on the simulated broker stands for
// the program's login, so the broker's answer carries the quote user of the
// login's owner and the trade manager does the data login's post-login work
// with it: the rights, the authorisation, the real-time version, the data set,
// the trading library's settings folder, and the data login it stands for.
#include <DealMgr.h>
#include <KorrSim.h>
#include <LoginState.h>
#include <MgrKorr.h>
#include <ResText.h>
#include <StockMgr.h>
#include <unistd.h>

#include <filesystem>

#include "QuillFixture.h"

namespace {

using namespace quilltest;

struct EditionCase {
  const char* name;
  const char* exchanges;  // the owner's entitled exchanges
  const char* dataSet;    // the owner's "DataSet" extra value; null: none
  const char* previous;   // the registry's value before; null: none
  bool quoteRunning;      // the application's init flag
  bool ok;
  bool restart;           // message 59347 and login error -1
  const char* stored;     // the registry's value after
  bool byUser;            // the system parameters keep settings per user
};

const EditionCase kCases[] = {
    {"FirstLoginTakesTheDataSet", "TW,TF", "SIM", nullptr, false, true, false, "SIM", true},
    {"UnchangedDataSetNeedsNoRestart", "TW,TF", "SIM", "SIM", true, true, false, "SIM", false},
    {"ChangedDataSetBeforeTheQuoteServiceRuns", "TW,TF", "SIM", "OLD", false, true, false, "SIM", false},
    {"ChangedDataSetRestartsARunningQuoteService", "TW,TF", "SIM", "OLD", true, false, true, "SIM", true},
    {"NoDataSetIsTheDefaultOne", "TW,TF", nullptr, "Default", true, true, false, "Default", false},
    {"NoExchangeRightEndsTheLogin", "", "SIM", "SIM", false, false, false, "SIM", true},
};

class MgrQuillEditionTest : public QuillFixture, public ::testing::WithParamInterface<EditionCase> {
 protected:
  std::string DemoExchanges() const override { return GetParam().exchanges; }
  std::string DemoExtras() const override {
    std::string x = R"(<Extra key="RTVer" value="2"/><Extra key="MsgWebUrl" value="http://msg-a.sim/msg/"/>)"
                    R"(<Extra key="ExchPullFreq" value="5,10"/>)";
    if (GetParam().dataSet) x += std::string(R"(<Extra key="DataSet" value=")") + GetParam().dataSet + "\"/>";
    return x;
  }
  void SetUp() override {
    m_root = "Software\\ZephTest\\TradeEdition" + std::to_string(getpid());
    RegDeleteTreeA(HKEY_CURRENT_USER, m_root.c_str());
    MgrKorrServices korr;
    korr.registryRoot = [this] { return CString(m_root.c_str()); };
    CMgrKorr::SetServices(korr);
    if (GetParam().previous) CMgrKorr::WriteRegText("Settings", "DataSet", GetParam().previous);
    QuillFixture::SetUp();
    // The data/authentication component of the edition, with no login of its own.
    ASSERT_TRUE(KorrInit(nullptr, "peloWend", "KorrKey"));
    ASSERT_TRUE(KorrInitData2("peloWend", "", TRUE, ""));
    SetServiceManagers(&m_korr, nullptr);
    m_userRoot = m_dir.file("User");
    for (const char* user : {"prev", "demo"}) std::filesystem::create_directories(m_userRoot + "/" + user);
    MgrQuillServices s = CMgrQuill::GetServices();
    s.setQuoteExchPullFreq = [this](LPCSTR freq) { m_pullFreq = freq; };
    s.settingsByUser = [this] { return GetParam().byUser ? TRUE : FALSE; };
    s.userDataFolder = [this] { return CString((m_userRoot + "/" + m_pathUser).c_str()); };
    s.switchPathUser = [this](LPCSTR user) {
      m_switches.push_back(user);
      const CString previous = m_pathUser.c_str();
      m_pathUser = user;
      return previous;
    };
    s.appInitFlag = [this] { return GetParam().quoteRunning ? TRUE : FALSE; };
    s.setQuoteRTVer = [this](int v) { m_rtVer = v; };
    s.setMsgWebUrl = [this](LPCSTR url) { m_msgUrl = url; };
    s.showPopupLogout = [this](LPCSTR text) {
      m_popups.push_back(text);
      return 0;
    };
    CMgrQuill::SetServices(s);
    SetTradeLoginEdition(TRUE);
  }
  void TearDown() override {
    SetTradeLoginEdition(FALSE);
    SetServiceManagers(nullptr, nullptr);
    KorrLogout(nullptr);
    KorrFini();
    QuillFixture::TearDown();
    KorrSimSetFiles(nullptr, nullptr);  // forgets the user extra values set
    CMgrKorr::SetServices(MgrKorrServices());
    RegDeleteTreeA(HKEY_CURRENT_USER, m_root.c_str());
    g_UserProfile.TakeQuoteLogin("", "", "", "", "");
    g_UserProfile.ForgetSecrets();
  }
  CMgrKorr m_korr;
  std::string m_root, m_userRoot, m_pathUser = "prev";
  std::vector<std::string> m_switches;
  CString m_pullFreq;
  int m_rtVer = -1;
  CString m_msgUrl;
  std::vector<CString> m_popups;
};

TEST_P(MgrQuillEditionTest, TheTradeLoginStandsForTheProgramsLogin) {
  const EditionCase& c = GetParam();
  ASSERT_TRUE(m_mgr->GetTradeService(0)->InitTSObject(m_mgr.get(), 1));
  const BOOL ok = m_mgr->HandleConn(0, nullptr, 1);
  EXPECT_EQ(ok != FALSE, c.ok) << (LPCSTR)m_mgr->GetLastErrorMsg();
  EXPECT_EQ(CMgrKorr::ReadRegText("Settings", "DataSet"), CString(c.stored));
  EXPECT_EQ(m_log.Text().find("GetQuoteAccInfo Failed"), std::string::npos) << "the answer carries the quote user";
  // The trading library's settings are the quote user's when settings are kept per user.
  EXPECT_EQ(DealMgr()->GetSettingFolder(), CString((m_userRoot + (c.byUser ? "/demo" : "/prev")).c_str()));
  const std::vector<std::string> switches = c.byUser ? std::vector<std::string>{"demo", "prev"} : std::vector<std::string>();
  EXPECT_EQ(m_switches, switches);
  EXPECT_EQ(m_pathUser, "prev") << "the path helper is switched back";
  // Only a complete login stands for the data login.
  int state = -1;
  ASSERT_TRUE(KorrGetConnState(&state));
  EXPECT_EQ(state, c.ok ? KORR_CONN_CONNECTED : KORR_CONN_NONE);
  EXPECT_EQ(KorrIsLogin() != FALSE, c.ok);
  if (c.restart) {
    EXPECT_EQ(m_mgr->GetLoginErr(), -1);
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_EQ(m_boxes.back(), LoadText(59347));
  } else {
    EXPECT_NE(m_mgr->GetLoginErr(), -1);
  }
  if (!*c.exchanges) {
    ASSERT_EQ(m_popups.size(), 1u);
    EXPECT_EQ(m_popups[0], LoadText(37026));
    EXPECT_NE(m_log.Text().find("demo(TradeUID:A123456789) has not any exchange right."), std::string::npos);
    return;
  }
  EXPECT_TRUE(m_popups.empty());
  // The quote user's login values are the profile's, its authorisation the quote link's.
  EXPECT_EQ(g_UserProfile.GetSetLoginText(CUserProfile::kUserIDFull), CString("demo@sim"));
  EXPECT_EQ(g_UserProfile.GetSetLoginText(CUserProfile::kExchID), CString("TW,TF"));
  EXPECT_EQ(g_UserProfile.GetSetExchList(), CString("TW,TF"));
  EXPECT_EQ(g_UserProfile.GetSetUserID(), CString("A123456789"));
  const CString key = g_UserProfile.GetSetVeltKey();
  EXPECT_FALSE(key.IsEmpty());
  EXPECT_EQ(m_log.Text().find((LPCSTR)key), std::string::npos) << "the authorisation text is not logged";
  EXPECT_EQ(m_log.Text().find(m_password), std::string::npos);
  EXPECT_EQ(m_rtVer, 2);
  EXPECT_EQ(m_msgUrl, CString("http://msg-a.sim/msg/"));
  EXPECT_EQ(m_pullFreq, CString("5,10"));
  // The answer's right lists are the data login's: its end saves them (an empty one writes nothing).
  m_korr.TermPre();
  const CString exch = CMgrKorr::ReadRegText("Settings", "ExchAuth");
  // Keyed by the exchanges' numbers (TW 1, TF 2).
  EXPECT_EQ(exch.Find("1&20000101&20991231&Y&&"), 0) << (LPCSTR)exch;
  EXPECT_GT(exch.Find("#2&20000101&20991231&Y&&"), 0) << (LPCSTR)exch;
  EXPECT_TRUE(CMgrKorr::ReadRegText("Settings", "AppAuth").IsEmpty());
  EXPECT_TRUE(CMgrKorr::ReadRegText("Settings", "NewsAuth").IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MgrQuillEditionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EditionCase>& i) { return std::string(i.param.name); });

}  // namespace

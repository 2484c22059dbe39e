// The trade-login edition: the trade login on the simulated broker stands for
// the program's login, so the broker's answer carries the quote user of the
// login's owner and the trade manager does the data login's post-login work
// with it: the rights, the authorisation, the real-time version and the data set.
#include <KorrSim.h>
#include <MgrKorr.h>
#include <ResText.h>
#include <StockMgr.h>
#include <unistd.h>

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
};

const EditionCase kCases[] = {
    {"FirstLoginTakesTheDataSet", "TW,TF", "SIM", nullptr, false, true, false, "SIM"},
    {"UnchangedDataSetNeedsNoRestart", "TW,TF", "SIM", "SIM", true, true, false, "SIM"},
    {"ChangedDataSetBeforeTheQuoteServiceRuns", "TW,TF", "SIM", "OLD", false, true, false, "SIM"},
    {"ChangedDataSetRestartsARunningQuoteService", "TW,TF", "SIM", "OLD", true, false, true, "SIM"},
    {"NoDataSetIsTheDefaultOne", "TW,TF", nullptr, "Default", true, true, false, "Default"},
    {"NoExchangeRightEndsTheLogin", "", "SIM", "SIM", false, false, false, "SIM"},
};

class MgrQuillEditionTest : public QuillFixture, public ::testing::WithParamInterface<EditionCase> {
 protected:
  std::string DemoExchanges() const override { return GetParam().exchanges; }
  std::string DemoExtras() const override {
    std::string x = R"(<Extra key="RTVer" value="2"/><Extra key="MsgWebUrl" value="http://msg-a.sim/msg/"/>)";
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
    MgrQuillServices s = CMgrQuill::GetServices();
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
    QuillFixture::TearDown();
    KorrSimSetFiles(nullptr, nullptr);  // forgets the user extra values set
    CMgrKorr::SetServices(MgrKorrServices());
    RegDeleteTreeA(HKEY_CURRENT_USER, m_root.c_str());
    g_UserProfile.TakeQuoteLogin("", "", "", "", "");
    g_UserProfile.ForgetSecrets();
  }
  std::string m_root;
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
}

INSTANTIATE_TEST_SUITE_P(Cases, MgrQuillEditionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EditionCase>& i) { return std::string(i.param.name); });

}  // namespace

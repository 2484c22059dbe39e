// The user profile in the registry stand-in: what a save writes (secrets only
// protected, other texts encoded), what a load makes of stored, absent and odd
// values, and the automatic user.
#include <gtest/gtest.h>
#include <unistd.h>
#include <windows.h>

#include <KorrProxy.h>
#include <MgrKorr.h>
#include <StoredSecret.h>
#include <StringUtil.h>
#include <UserProfile.h>
#include <zwin/Folders.h>

#include <fstream>
#include <sstream>
#include <string>

#include "InstallImage.h"

namespace {

class UserProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = "Software\\ZephTest\\Profile" + std::to_string(getpid());
    RegDeleteTreeA(HKEY_CURRENT_USER, m_root.c_str());
    MgrKorrServices s;
    s.registryRoot = [this] { return CString(m_root.c_str()); };
    CMgrKorr::SetServices(s);
  }
  void TearDown() override {
    CMgrKorr::SetServices(MgrKorrServices());
    RegDeleteTreeA(HKEY_CURRENT_USER, m_root.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, m_root.c_str());
  }
  std::string Key(const char* section = "Settings") const { return m_root + "\\" + section; }
  // The raw text of a value; "<none>" when absent.
  std::string Raw(const char* name, const char* section = "Settings") const {
    char buf[1024] = {};
    DWORD size = sizeof(buf);
    if (RegGetValueA(HKEY_CURRENT_USER, Key(section).c_str(), name, RRF_RT_REG_SZ, NULL, buf, &size) != ERROR_SUCCESS)
      return "<none>";
    return buf;
  }
  void Put(const char* section, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key = NULL;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Key(section).c_str(), 0, NULL, 0, KEY_WRITE, NULL, &key, NULL),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  void PutRaw(const char* name, const char* text, const char* section = "Settings") {
    Put(section, name, REG_SZ, text, DWORD(strlen(text) + 1));
  }
  void PutText(const char* name, const char* text) { PutRaw(name, EncodeStoredString(text)); }
  void PutDword(const char* name, DWORD v) { Put("Settings", name, REG_DWORD, &v, sizeof v); }
  // Everything the registry stand-in keeps on disk for the user's hive.
  static std::string HiveFiles() {
    std::string all;
    for (const char* f : {"/registry/user.reg", "/registry/user.reg.journal"}) {
      std::ifstream in(zwin::UserConfigDir() + f, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      all += ss.str();
    }
    return all;
  }

  std::string m_root;
};

TEST_F(UserProfileTest, SavedSecretsAreOnlyProtectedAndEverythingReadsBack) {
  CUserProfile p;
  p.GetSetUserID("許功蓋u1");
  p.GetSetPassword("Login-Pw1");
  p.SetRememberPassword(1);
  p.GetSetVeltKey("Session-Key2");
  p.GetSetLoginText(CUserProfile::kDefExch, "TW");
  p.GetSetLoginText(CUserProfile::kUserIDFull, "u1@sim");
  p.TradePID = "A123456789";
  p.TradeBID = "9A95";
  p.TradeMethod = 2;
  p.TradeRemPID = 1;
  p.TradeKeepPass = p.TradeKeepFutOptPass = 1;
  p.TradePassword("Trade-Pw3");
  p.TradeFutOptPass("FutOpt-Pw4");
  CProxyInfo proxy;
  proxy.m_nAutoProxy = 0;
  proxy.m_strProxyIP = "proxy.local";
  proxy.m_nProxyPort = 3128;
  proxy.m_strAuthPwd = "Proxy-Pw5";
  p.SetProxy(proxy);
  p.m_nSysMsgSeq = 42;
  p.SetActReportWarn(7);
  ASSERT_TRUE(p.SaveLogin());

  for (const char* name : {"Password", "Key", "TradePWD", "TradeFutOptPass", "AuthPwd"})
    EXPECT_TRUE(IsProtectedStoredString(Raw(name).c_str())) << name << " " << Raw(name);
  EXPECT_EQ(Raw("Name"), std::string(EncodeStoredString("許功蓋u1")));
  EXPECT_EQ(Raw("ProxyPort"), std::string(EncodeStoredString("3128")));
  const std::string disk = HiveFiles();
  ASSERT_FALSE(disk.empty());
  for (const char* secret : {"Login-Pw1", "Session-Key2", "Trade-Pw3", "FutOpt-Pw4", "Proxy-Pw5"}) {
    EXPECT_EQ(disk.find(secret), std::string::npos) << secret;
    EXPECT_EQ(disk.find(EncodeStoredString(secret).GetString()), std::string::npos) << secret;
  }

  CUserProfile q;
  ASSERT_TRUE(q.LoadLogin());
  EXPECT_STREQ(q.GetSetUserID(), "許功蓋u1");
  EXPECT_STREQ(q.GetSetPassword(), "Login-Pw1");
  EXPECT_STREQ(q.GetSetVeltKey(), "Session-Key2");
  EXPECT_STREQ(q.GetDefExch(), "TW");
  EXPECT_STREQ(q.TradePID, "A123456789");
  EXPECT_STREQ(q.TradePassword(), "Trade-Pw3");
  EXPECT_STREQ(q.TradeFutOptPass(), "FutOpt-Pw4");
  EXPECT_EQ(q.TradeMethod, 2);
  CProxyInfo back;
  q.GetProxy(back);
  EXPECT_EQ(back.m_nAutoProxy, 0);
  EXPECT_EQ(back.m_nProxyPort, 3128);
  EXPECT_STREQ(back.m_strProxyIP, "proxy.local");
  EXPECT_STREQ(back.m_strAuthPwd, "Proxy-Pw5");
  EXPECT_EQ(q.m_nSysMsgSeq, 42u);
  EXPECT_EQ(q.GetActReportWarn(), 7);
}

TEST_F(UserProfileTest, OldEncodedSecretsAreReadAndRewrittenProtected) {
  PutText("Name", "u1");
  PutDword("AutoPro", 1);
  PutText("Password", "old-pw");
  PutText("AuthPwd", "old-proxy");
  CUserProfile p;
  ASSERT_TRUE(p.LoadLogin());
  EXPECT_STREQ(p.GetSetPassword(), "old-pw");
  ASSERT_TRUE(p.SaveLogin());
  EXPECT_TRUE(IsProtectedStoredString(Raw("Password").c_str()));
  EXPECT_TRUE(IsProtectedStoredString(Raw("AuthPwd").c_str()));
  CUserProfile q;
  q.LoadLogin();
  EXPECT_STREQ(q.GetSetPassword(), "old-pw");
}

TEST_F(UserProfileTest, PasswordsTheUserDidNotKeepAreNotWritten) {
  CUserProfile p;
  p.GetSetUserID("u1");
  p.GetSetPassword("Login-Pw1");
  p.TradePassword("Trade-Pw3");
  p.TradeFutOptPass("FutOpt-Pw4");
  p.TradeRemPID = 1;
  PutRaw("TradePWD", "~1~stale");  // kept by an earlier save
  p.SetRememberPassword(0);
  ASSERT_TRUE(p.SaveLogin());
  EXPECT_EQ(Raw("Password"), "<none>");
  EXPECT_EQ(Raw("TradePWD"), "<none>");
  EXPECT_EQ(Raw("TradeFutOptPass"), "<none>");
}

TEST_F(UserProfileTest, BothRememberFlagsOffClearTheIdentifiersButTheBranch) {
  CUserProfile p;
  p.TradePID = "A123456789";
  p.TradeIVACNO = "0012345";
  p.TradeFOID = "F001";
  p.TradeGenID = "G1";
  p.TradeBID = "9A95";
  p.TradeRemPID = p.TradeRemAcc = 1;
  ASSERT_TRUE(p.LoadTradeLogin(0));
  EXPECT_EQ(Raw("TradeIVACNO"), std::string(EncodeStoredString("0012345")));
  p.TradeRemPID = p.TradeRemAcc = 0;
  ASSERT_TRUE(p.LoadTradeLogin(0));
  for (const char* name : {"TradePID", "TradeIVACNO", "TradeFOID", "TradeGenID"}) EXPECT_EQ(Raw(name), "") << name;
  EXPECT_EQ(Raw("TradeBID"), std::string(EncodeStoredString("9A95")));
  CUserProfile q;
  q.TradePID = "kept";  // an empty stored text leaves nothing to take
  ASSERT_TRUE(q.LoadTradeLogin(1));
  EXPECT_STREQ(q.TradePID, "");
  EXPECT_STREQ(q.TradeBID, "9A95");
  EXPECT_EQ(q.TradeRemPID, 0);
}

TEST_F(UserProfileTest, ReconnectionValuesFollowTheirRules) {
  const struct {
    const char* autoRT;  // nullptr: absent
    const char* option;
    int wantAutoRT, wantOption, wantHttp;
  } cases[] = {{"0", "1", 0, 1, 1},  {"abc", "0", 1, 0, 0}, {nullptr, nullptr, 1, 1, 0},
               {"2", "2", 2, 0, 0},  {"00", "-1", 1, 0, 0}};
  for (const auto& c : cases) {
    RegDeleteTreeA(HKEY_CURRENT_USER, Key().c_str());
    PutDword("TradeMethod", 1);  // the key exists either way
    if (c.autoRT) PutText("AutoRT", c.autoRT);
    if (c.option) PutText("NonAutoRTOption", c.option);
    CUserProfile p;
    CProxyInfo start;
    start.m_nAutoRT = 5;
    start.m_nNonAutoRTOption = 5;
    p.SetProxy(start);
    ASSERT_TRUE(p.LoadProxy(1));
    CProxyInfo got;
    p.GetProxy(got);
    EXPECT_EQ(got.m_nAutoRT, c.wantAutoRT) << (c.autoRT ? c.autoRT : "absent");
    EXPECT_EQ(got.m_nNonAutoRTOption, c.wantOption) << (c.option ? c.option : "absent");
    EXPECT_EQ(p.GetHttpMode(), c.wantHttp);
    EXPECT_EQ(p.GetNoAutoReconnect(), c.wantAutoRT == 0 ? 1 : 0);
  }
}

TEST_F(UserProfileTest, AbsentValuesGiveTheirDefaultsAndOddOnesKeepTheProfile) {
  PutDword("SysMsgSeq", DWORD(-1));
  CUserProfile p;
  p.m_nSysMsgSeq = 9;
  p.SetShowPopup(0);
  p.SetAutoTrade(1);
  p.TradeMethod = 4;
  ASSERT_TRUE(p.LoadLogin());
  EXPECT_EQ(p.m_nSysMsgSeq, 9u);  // -1 leaves it
  EXPECT_EQ(p.GetActReportAuto(), 10);
  EXPECT_EQ(p.GetActReportWarn(), 3);
  EXPECT_EQ(p.GetActReportLight(), 1);
  EXPECT_EQ(p.GetActReportSound(), 1);
  EXPECT_EQ(p.GetActReportStyle(), 1);
  EXPECT_EQ(p.GetShowPopup(), 1);
  EXPECT_EQ(p.GetAutoTrade(), 1);  // AutoTrade absent: the item stays
  EXPECT_EQ(p.TradeMethod, 0);
  EXPECT_EQ(p.TradeRemPID, 1);
  EXPECT_EQ(p.TradeRemAcc, 1);
  EXPECT_EQ(p.GetRememberPassword(), 0);
  PutDword("AutoTrade", 0);
  PutDword("ActReportAuto", 25);
  ASSERT_TRUE(p.LoadLogin());
  EXPECT_EQ(p.GetAutoTrade(), 0);
  EXPECT_EQ(p.GetActReportAuto(), 25);
  // A key that cannot be opened changes nothing.
  CMgrKorr::SetServices(MgrKorrServices());
  MgrKorrServices s;
  s.registryRoot = [] { return CString("Software\\ZephTest\\NoSuchProfile\\x"); };
  CMgrKorr::SetServices(s);
  p.GetSetUserID("still");
  EXPECT_FALSE(p.LoadLogin());
  EXPECT_STREQ(p.GetSetUserID(), "still");
}

TEST_F(UserProfileTest, AnAutomaticUserOfTheMachineIsTakenAndNeverWritten) {
  PutDword("AutoPro", 0);
  PutText("Name", "someone");
  PutRaw("UserAuto", "  auto7 ", "Korr");
  CUserProfile p;
  p.GetSetPassword("given");
  ASSERT_TRUE(p.LoadLogin());
  EXPECT_STREQ(p.GetSetUserID(), "auto7");
  EXPECT_STREQ(p.GetSetPassword(), "given");  // a password already there stays
  EXPECT_EQ(p.GetRememberPassword(), 2);
  ASSERT_TRUE(p.SaveLogin());
  EXPECT_EQ(Raw("Password"), "<none>");
  EXPECT_EQ(Raw("UserAuto", "Korr"), "  auto7 ");
  // The install image ships the automatic users' password empty.
  std::ifstream ini(zephtest::InstallPath("zeph.ini"));
  std::string line, section, value = "<missing>";
  while (std::getline(ini, line)) {
    if (!line.empty() && line[0] == '[') section = line;
    if (section == "[Korr]" && line.rfind("AutoUserPassword=", 0) == 0) value = line.substr(17);
  }
  EXPECT_EQ(value, "");
}

}  // namespace

// The trading services' settings read from the account list file.
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "TradeSvcSettings.h"
#include "zwin/Path.h"

namespace {

class TradeSvcSettingsTest : public testing::Test {
 protected:
  void TearDown() override { FreeTradeSvcSettings(); }
  static void UseFolder(const std::string& posix) {
    CString folder = zwin::ToWinPath(posix).c_str();
    SetTradeSvcSettingsFolder([folder] { return folder; });
  }
};

TEST_F(TradeSvcSettingsTest, ExchangeInfoOfEachService) {
  UseFolder(TRADE_TEST_DATA);
  CTradeSvcSettings* sim = GetTradeSvcSettings("SIM");
  ASSERT_NE(sim, nullptr);
  EXPECT_EQ(sim->GetTSID(), "SIM");
  EXPECT_EQ(GetTradeSvcSettings("SIM"), sim);  // one holder per service
  const struct {
    const char* tsid;
    int exch, key, value;
  } cases[] = {
      {"SIM", 2, 12, 6},   // the first element of a service holds (not 99)
      {"SIM", 2, 7, 3},    // a later entry of the same key wins
      {"SIM", 5, 12, -4},  //
      {"SIM", 5, 13, 0},   // an entry without a value is skipped
      {"SIM", 2, 99, 0},   // missing key
      {"SIM", 9, 12, 0},   // missing exchange
      {"SIM", 0, 12, 0},   // "abc" is no exchange number
      {"FUT", 2, 12, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tsid << " " << c.exch << "/" << c.key);
    CTradeSvcSettings* s = GetTradeSvcSettings(c.tsid);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetExchangeInfo(c.exch, c.key), c.value);
  }
  EXPECT_EQ(GetTradeSvcSettings(""), nullptr);
  EXPECT_EQ(GetTradeSvcSettings("sim"), nullptr);  // ids are exact
  EXPECT_EQ(GetTradeSvcSettings("NONE"), nullptr);
}

TEST_F(TradeSvcSettingsTest, NoFolderNoFileOrBadFileGiveNone) {
  EXPECT_EQ(GetTradeSvcSettings("SIM"), nullptr);  // no folder set
  zephtest::TempDir dir;
  UseFolder(dir.path());
  EXPECT_EQ(GetTradeSvcSettings("SIM"), nullptr);  // no file
  std::ofstream(dir.file("AccountMgr.xml")) << "<Data><TradeSvc TSID='SIM'><Exchange No='2'>";
  UseFolder(dir.path());
  EXPECT_EQ(GetTradeSvcSettings("SIM"), nullptr);  // not well-formed
}

TEST_F(TradeSvcSettingsTest, AnotherFolderIsReadAndEarlierHoldersStay) {
  zephtest::TempDir dir;
  std::ofstream(dir.file("AccountMgr.xml"))
      << "<Data><TradeSvc TSID='SIM'><Exchange No='2'><Info Key='12' Value='1'/></Exchange></TradeSvc></Data>";
  CString folder = zwin::ToWinPath(TRADE_TEST_DATA).c_str();
  SetTradeSvcSettingsFolder([&folder] { return folder; });
  CTradeSvcSettings* before = GetTradeSvcSettings("SIM");
  ASSERT_NE(before, nullptr);
  // The user's data folder follows the login.
  folder = zwin::ToWinPath(dir.path()).c_str();
  CTradeSvcSettings* after = GetTradeSvcSettings("SIM");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->GetExchangeInfo(2, 12), 1);
  EXPECT_EQ(GetTradeSvcSettings("FUT"), nullptr);
  // A caller that kept the earlier holder still reads it.
  EXPECT_EQ(before->GetExchangeInfo(2, 12), 6);
}

}  // namespace

namespace {

TEST(TradeSvcSettingsRules, PasswordRulesAndSettingTexts) {
  zephtest::TempDir dir;
  std::ofstream(dir.file("AccountMgr.xml")) << R"(<?xml version='1.0' encoding='big5' ?>
<Data>
<TradeSvc TSID='SIM'>
  <PwdRule Min='6' Max='12' Confirm='1'/>
  <Setting No='7009' Kind='2' Value='https://pwd.sim/online'/>
  <Setting No='7009' Kind='1' Value='other kind'/>
  <Setting No='x' Kind='2' Value='no number'/>
</TradeSvc>
<TradeSvc TSID='BAD'><PwdRule Min='-3' Max='abc' Confirm='2'/></TradeSvc>
<TradeSvc TSID='NONE'/>
</Data>)";
  CString folder = zwin::ToWinPath(dir.path()).c_str();
  SetTradeSvcSettingsFolder([folder] { return folder; });
  const struct {
    const char* tsid;
    int min, max, flag;
  } rules[] = {{"SIM", 6, 12, 1}, {"BAD", 0, 0, 0}, {"NONE", 0, 0, 0}};
  for (const auto& r : rules) {
    CTradeSvcSettings* s = GetTradeSvcSettings(r.tsid);
    ASSERT_NE(s, nullptr) << r.tsid;
    int min = -1, max = -1, flag = -1;
    EXPECT_EQ(s->GetPasswordRules(&min, &max, &flag), 1) << r.tsid;
    EXPECT_EQ(min, r.min) << r.tsid;
    EXPECT_EQ(max, r.max) << r.tsid;
    EXPECT_EQ(flag, r.flag) << r.tsid;
  }
  EXPECT_EQ(GetTradeSvcSettings("SIM")->GetSettingText(7009, 2), "https://pwd.sim/online");
  EXPECT_EQ(GetTradeSvcSettings("SIM")->GetSettingText(7009, 1), "other kind");
  EXPECT_EQ(GetTradeSvcSettings("SIM")->GetSettingText(7010, 2), "");
  EXPECT_EQ(GetTradeSvcSettings("NONE")->GetSettingText(7009, 2), "");
  FreeTradeSvcSettings();
}

}  // namespace

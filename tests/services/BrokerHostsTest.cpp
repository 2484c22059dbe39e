// The one trusted-host rule: which addresses carry the user's header lines and
// which pages may use the page bridge.
#include <gtest/gtest.h>
#include <windows.h>

#include <BrokerHosts.h>
#include <KorrProxy.h>
#include <KorrSim.h>
#include <zwin/AtomicFile.h>
#include <zwin/Folders.h>
#include <zwin/Path.h>

#include <string>

#include "InstallImage.h"
#include "TrustedHostsIni.h"

namespace {

class BrokerHostsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The install folder of this test is the test program's folder.
    ASSERT_EQ(zephtest::WriteTrustedHostsIni(), 0);
    // The scenario's first server group: its web host is html-a.sim.
    KorrSimSetFiles(nullptr, zephtest::ScenarioPath().c_str());
    KorrSetUserExtraValue("", "MsgWebUrl", "http://msg-a.sim:8080/msg/index.html");
  }
  void TearDown() override {
    // Also drops the value set above, so later tests see the user's own.
    KorrSimSetFiles(nullptr, nullptr);
  }
};

TEST_F(BrokerHostsTest, OnlyTheBrokersOwnHostsGetTheHeaders) {
  const struct {
    const char* url;
    BOOL broker;
  } cases[] = {
      {"http://html-a.sim/page?x=1", TRUE},                     // the login's web host
      {"https://HTML-A.SIM:8443/a", TRUE},                      // case and port do not matter
      {"http://msg-a.sim/other", TRUE},                         // the message page's host
      {"https://trade.broker.test/", TRUE},                     // listed in zeph.ini
      {"https://pay.broker.test/x", TRUE},
      {"http://html-a.sim.evil.test/", FALSE},                  // holds the web host as a prefix
      {"http://evil.test/?to=html-a.sim", FALSE},               // ... or in the query
      {"http://evilhtml-a.sim/", FALSE},
      {"http://html-a.sim@evil.test/", FALSE},                  // "user@host": the host is evil.test
      {"http://user:pw@html-a.sim/", TRUE},
      {"http://html-a.sim\\@evil.test/", TRUE},                 // the backslash ends the host
      {"ftp://html-a.sim/", FALSE},                             // another scheme
      {"javascript:html-a.sim", FALSE},
      {"html-a.sim/page", FALSE},                               // no scheme
      {"", FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBrokerUrl(c.url), c.broker) << c.url;
  EXPECT_FALSE(IsBrokerUrl(nullptr));
  EXPECT_EQ(GetUrlHost("https://u@Html-A.sim:1/x"), CString("html-a.sim"));
  EXPECT_EQ(GetUrlOrigin("https://u@Html-A.sim:1/x?y"), CString("https://u@Html-A.sim:1"));
}

TEST_F(BrokerHostsTest, PagesOfTheInstallFolderMayUseTheBridgeButGetNoHeaders) {
  const std::string inside = "file://" + zwin::ProgramDir() + "/Html/notice.html";
  const std::string outside = "file://" + zwin::ProgramDir() + "/../elsewhere/notice.html";
  EXPECT_TRUE(IsBridgeUrl(inside.c_str()));
  EXPECT_FALSE(IsBrokerUrl(inside.c_str()));
  EXPECT_FALSE(IsBridgeUrl(outside.c_str()));
  EXPECT_FALSE(IsBridgeUrl("file:///etc/passwd"));
  EXPECT_TRUE(IsBridgeUrl("http://html-a.sim/"));
  EXPECT_FALSE(IsBridgeUrl("http://evil.test/"));
}

}  // namespace

// Real-time rights by exchange over the data login: the login's exchanges
// and its RT right, nothing without a login.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "ExchAuthUtil.h"
#include "KorrProxy.h"
#include "KorrSimLogin.h"

namespace {

const char kAccounts[] = R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="live" name="L" fullId="live@sim" folder="live" password="" rights="RT,NEWS" exchanges="TW"/>
  <User id="late" name="D" fullId="late@sim" folder="late" password="" rights="NEWS" exchanges="TW"/>
</Accounts>
)";
const char kPassword[] = "exchauth-test-pw";

class DirectoryExchAuthTest : public ::testing::Test {
 protected:
  // A fatal failure inside Start ends SetUp as well, and the test framework then skips the test
  // body.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_login.Start(kAccounts, {"live", "late"}, kPassword)); }
  void TearDown() override { m_login.Stop(); }
  bool Login(const char* user) { return m_login.Login(user); }
  // The number of the login's first exchange.
  static int FirstExchange() {
    BYTE* b = nullptr;
    int n = 0;
    // Gives -1 when the call fails or no exchange is listed, which the ASSERT_GT in the test
    // catches. The id is parsed before KorrFreeBuffer because the record lies in that buffer.
    if (!KorrGetLoginInfoAuth(0, &b, &n) || n < 1) return -1;
    const int id = std::atoi(reinterpret_cast<const KORR_AUTH*>(b)->szID);
    KorrFreeBuffer(b);
    return id;
  }
  zephtest::KorrSimLogin m_login;
};

TEST_F(DirectoryExchAuthTest, RealTimeNeedsTheExchangeAndTheRight) {
  EXPECT_FALSE(CDirectoryExchAuthUtil::IsRT(1)) << "no login";
  ASSERT_TRUE(Login("live"));
  const int tw = FirstExchange();
  ASSERT_GT(tw, 0);
  EXPECT_TRUE(CDirectoryExchAuthUtil::IsRT(tw));
  EXPECT_FALSE(CDirectoryExchAuthUtil::IsRT(tw + 1000)) << "an exchange the login does not list";
  // Both accounts list the same exchange, so tw stays valid for the second user and the missing RT
  // right is the only thing left to make IsRT false.
  KorrLogout(nullptr);
  ASSERT_TRUE(Login("late"));
  EXPECT_FALSE(CDirectoryExchAuthUtil::IsRT(tw)) << "listed, without the RT right";
}

}  // namespace

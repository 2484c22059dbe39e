// The simulated service sends the server messages of its plan file on its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <windows.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VeltInfo.h"
#include "VeltTestSupport.h"

namespace {

// Puts a plan of timed messages in a temporary directory, connects the proxy and collects what
// reaches a message-only window. The window procedure has no access to the fixture, so this
// pointer leads it to the fixture's vector; it is set from SetUp to TearDown. Messages are
// dispatched on the test's thread, and only while it pumps, so the vector needs no lock.
std::vector<std::string>* g_received = nullptr;

LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_RT_MESSAGE) {
    // The message hands over a new[] buffer, so it is freed here even when nobody collects;
    // push_back has copied the text by then.
    char* text = reinterpret_cast<char*>(wp);
    if (g_received) g_received->push_back(text);
    delete[] text;
    return 0;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

class ServerMsgPlanTest : public velttest::MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    // A writable array, because mkdtemp replaces the six X in place.
    char pattern[] = "/tmp/veltplanXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    std::filesystem::create_directories(m_dir + "/Sim");
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "VeltPlanTest";
    RegisterClassA(&wc);
    m_wnd = CreateWindowExA(0, "VeltPlanTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    g_received = &m_received;
  }
  void TearDown() override {
    // Goes first because it stops the proxy, which then posts nothing more to the window destroyed
    // below.
    MarketFixture::TearDown();
    VeltInit(nullptr, "", "", "");
    g_received = nullptr;
    DestroyWindow(m_wnd);
    std::filesystem::remove_all(m_dir);
  }
  void WritePlan(const std::string& xml) { std::ofstream(m_dir + "/Sim/ServerMessages.xml") << xml; }
  // Pumps until n messages arrived or ms passed.
  bool WaitFor(size_t n, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (m_received.size() < n && std::chrono::steady_clock::now() < end) {
      Pump();
      Sleep(10);
    }
    // A last pump after the loop, which may have ended on time with messages still queued.
    Pump();
    return m_received.size() >= n;
  }

  std::string m_dir;
  HWND m_wnd = nullptr;
  std::vector<std::string> m_received;
};

}  // namespace

// Two messages are due at once and one after an hour, so two must come and the third must not.
TEST_F(ServerMsgPlanTest, OnceTheLinkIsUpDueMessagesGoInOrderToTheApplicationAndTheRestStopWithTheService) {
  WritePlan(
      "<ServerMessages>"
      "<Message after=\"0\" type=\"3\" title=\"Notice\" text=\"system notice\"/>"
      "<Message after=\"0\" type=\"4\" group=\"B\"/>"
      "<Message after=\"3600\" type=\"1\" text=\"not yet\"/>"
      "</ServerMessages>");
  ASSERT_TRUE(VeltInit(nullptr, m_dir.c_str(), "", ""));
  ASSERT_TRUE(VeltSInit(m_wnd, 1, "PELOAPP", "", 3));
  ASSERT_TRUE(VeltSimFlush(5000));
  Pump();
  EXPECT_TRUE(m_received.empty()) << "nothing before the link is up";
  ASSERT_TRUE(VeltRTConnect("rt-a.sim", "", 80, 0, 1, 30, "1.0", 0, ""));
  ASSERT_TRUE(WaitFor(2, 10000));
  // WaitFor is content with two or more; this rules out a third.
  ASSERT_EQ(m_received.size(), 2u);
  EXPECT_NE(m_received[0].find("<RTMsg2 Type=\"3\">"), std::string::npos) << m_received[0];
  EXPECT_NE(m_received[0].find("<AppID>PELOAPP</AppID><ID Type=\"1\">PELOAPP</ID>"), std::string::npos)
      << m_received[0];
  EXPECT_NE(m_received[0].find("<Text>system notice</Text>"), std::string::npos) << m_received[0];
  EXPECT_NE(m_received[1].find("<Msg Type=\"4\">"), std::string::npos) << m_received[1];
  EXPECT_NE(m_received[1].find("<ServerGroup>B</ServerGroup>"), std::string::npos) << m_received[1];
  // A reconnect (as after the group change) does not start the plan again.
  ASSERT_TRUE(VeltRTDisconnect());
  ASSERT_TRUE(VeltRTConnect("rt-b.sim", "", 80, 0, 1, 30, "1.0", 0, ""));
  ASSERT_TRUE(VeltSimFlush(5000));
  // The stop does not wait for the hour; nothing more comes.
  const auto before = std::chrono::steady_clock::now();
  // Timed on the real clock: a stop that sat out the 3600 seconds would break the limit of five.
  VeltSFini();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  Pump();
  EXPECT_EQ(m_received.size(), 2u);
}

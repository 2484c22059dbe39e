// The link's notices, server messages, information data and groups of the
// market-data proxy, delivered to a window on the headless display.
#include <cstring>
#include <string>
#include <vector>

#include "MsgVeltSim.h"
#include "VeltInfoSim.h"
#include "VeltTestSupport.h"

namespace {

using velttest::MarketFixture;
using velttest::NotifyWindow;

// One notification as the window heard it. The bytes are kept raw because their layout depends on
// the kind; each test decodes what it expects.
struct Seen {
  int kind;
  std::vector<unsigned char> rec;
};

class VeltInfoTest : public MarketFixture {
 protected:
  // Not part of SetUp, because some tests first check that calls are refused while no notify
  // window is set.
  void Start() {
    window_ = std::make_unique<NotifyWindow>([this](int kind, const unsigned char* rec) {
      seen_.push_back({kind, std::vector<unsigned char>(rec, rec + kVeltNotifySize)});
    });
    ASSERT_TRUE(VeltSInit(window_->hwnd(), 1, "app", "", 3));
  }
  void TearDown() override {
    // Disconnecting causes notices of its own, so they are flushed and pumped while the window
    // still exists. The window is then dropped explicitly: seen_ is declared after window_ and
    // would be destroyed first, leaving the handler with a dead vector.
    VeltRTDisconnect();
    VeltSimLinkChanged();
    VeltMsgFlush(5000);
    Pump();
    window_.reset();
    MarketFixture::TearDown();
  }
  // Flattens everything heard so far into one list of numbers, so order can be compared across
  // kinds: a status notice gives its code, any other record its negated kind, such as -2 for kind
  // 2. It does not clear seen_, so a test that wants only newer notices does that first.
  std::vector<int> Statuses() {
    EXPECT_TRUE(VeltMsgFlush(5000));
    Pump();
    std::vector<int> out;
    for (const Seen& s : seen_) {
      int32_t code;
      std::memcpy(&code, s.rec.data(), 4);
      out.push_back(s.kind == VELTS_STATUS ? code : -s.kind);
    }
    return out;
  }
  std::unique_ptr<NotifyWindow> window_;
  std::vector<Seen> seen_;
};

TEST_F(VeltInfoTest, LinkChangesArePostedAsStatusNotices) {
  EXPECT_FALSE(VeltRTConnect("rt-a.sim", "", 80, 0, 1, 30, "1.0", 0, ""));  // no window yet
  Start();
  int h = VeltAddQuote("2330.TW,2317.TW", 1, 1);
  ASSERT_NE(h, 0);
  ASSERT_TRUE(VeltRTConnect("rt-a.sim", "", 80, 0, 1, 30, "1.0", 0, ""));
  EXPECT_EQ(Statuses(), (std::vector<int>{101, 100}));
  seen_.clear();
  // The three changes are made on the simulated link first and the proxy is told once, so their
  // notices must come out in the order the changes happened.
  VeltSimLink().Drop();
  VeltSimLink().Reconnect();
  VeltSimLink().SwapGroup("B");
  VeltSimLinkChanged();
  // After the recovery the subscribed symbols are announced (kind 2).
  EXPECT_EQ(Statuses(), (std::vector<int>{102, 101, 100, 105, -2, 104}));
  // Index 4 is the -2 entry of the list above and index 5 the 104 entry; a change in that sequence
  // moves both.
  const VeltSymbolListRecord* list = reinterpret_cast<const VeltSymbolListRecord*>(seen_[4].rec.data());
  EXPECT_EQ(list->count, 2);
  EXPECT_EQ(list->exchange, 1);
  // Reads the first two 19-byte id slots as one 38-byte string, zeros included, so the check does
  // not depend on which symbol comes first.
  std::string ids(list->ids[0], 19 * 2);
  EXPECT_NE(ids.find("2330.TW"), std::string::npos);
  EXPECT_NE(ids.find("2317.TW"), std::string::npos);
  // The text of a status record starts right after its four-byte code.
  EXPECT_STREQ(reinterpret_cast<const char*>(seen_[5].rec.data()) + 4, "B");
  VeltRemoveQuote(h, 1, 1);
}

// The link goes to a server group's real-time host: moving to another
// group's host is a close, then a new connection, on that group.
TEST_F(VeltInfoTest, TheLinkFollowsTheServerGroupOfItsHost) {
  const auto& groups = market_->GetUniverse().ServerGroups();
  ASSERT_GE(groups.size(), 2u);
  Start();
  ASSERT_TRUE(VeltRTConnect(groups[0].rt.c_str(), groups[0].pull.c_str(), groups[0].port, 0, 1, 30, "1.0", 0, ""));
  EXPECT_EQ(Statuses(), (std::vector<int>{101, 100}));
  EXPECT_EQ(VeltSimLink().Group(), "");  // the default group
  seen_.clear();
  // Not flushed separately, so the 103 of the close is expected in the same list as the 101 and
  // 100 of the next connection.
  ASSERT_TRUE(VeltRTDisconnect());
  ASSERT_TRUE(VeltRTConnect(groups[1].rt.c_str(), groups[1].pull.c_str(), groups[1].port, 0, 1, 30, "1.0", 0, ""));
  EXPECT_EQ(Statuses(), (std::vector<int>{103, 101, 100}));
  EXPECT_EQ(VeltSimLink().Group(), groups[1].id);
  EXPECT_EQ(VeltSimLink().GetState(), sim::Link::State::Up);
  // A host no group has is not reached.
  seen_.clear();
  ASSERT_TRUE(VeltRTDisconnect());
  // Connecting to an unknown host still returns true; the failure shows only in the 299 notice and
  // the link's state.
  ASSERT_TRUE(VeltRTConnect("10.0.0.1", "", 80, 0, 1, 30, "1.0", 0, ""));
  EXPECT_EQ(Statuses(), (std::vector<int>{103, 299}));
  EXPECT_EQ(VeltSimLink().GetState(), sim::Link::State::Down);
}

TEST_F(VeltInfoTest, ReloginAndWarningRecordsAreWalkedAsTheManagerReadsThem) {
  Start();
  VeltSimLink().Relogin(20260105, 93000);
  VeltSimLink().Warn(4, 12, true);
  VeltSimLinkChanged();
  EXPECT_EQ(Statuses(), (std::vector<int>{-VELTS_RELOGIN, -VELTS_WARNING}));
  const unsigned char* r = seen_[0].rec.data();
  EXPECT_STREQ(reinterpret_cast<const char*>(r), "20260105");
  // The date takes eight characters and a terminator, so the time starts at offset 9. It is padded
  // to six digits: 93000 becomes "093000".
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 9), "093000");
  const unsigned char* w = seen_[1].rec.data();
  int16_t type;
  int32_t param;
  // The type is two bytes at offset 0, the parameter four bytes at offset 4, and the flag one byte
  // at offset 8.
  std::memcpy(&type, w, 2);
  std::memcpy(&param, w + 4, 4);
  EXPECT_EQ(type, 4);
  EXPECT_EQ(param, 12);
  EXPECT_EQ(w[8], 1);
}

// Receives WM_RT_MESSAGE and frees its text as the manager does.
LRESULT CALLBACK RtProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_RT_MESSAGE) {
    // The window's user data points to the test's string and must be set before such a message is
    // dispatched. Messages sent while the window is being created arrive earlier, but they go to
    // DefWindowProcA.
    auto* got = reinterpret_cast<std::string*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    char* text = reinterpret_cast<char*>(wp);
    *got = text;
    delete[] text;
    return 1;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

TEST_F(VeltInfoTest, ServerMessagesReachTheNotifyWindowAsXml) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RtProc;
  wc.lpszClassName = "VeltRtTest";
  RegisterClassA(&wc);
  // A message-only window: it is never shown and gets no broadcasts, yet it can receive what the
  // proxy posts.
  HWND w = CreateWindowExA(0, "VeltRtTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  std::string got;
  SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&got));
  sim::ServerMsg m;
  m.type = sim::ServerMsg::ForceLogout;
  m.appId = "app";
  m.id = "demo";
  m.idType = sim::ServerMsg::User;
  m.frameTime = "20260105-090100";
  m.text = "請重新登入";
  EXPECT_FALSE(VeltSimSendServerMsg(m, false));  // no notify window
  ASSERT_TRUE(VeltSInit(w, 1, "app", "", 3));
  ASSERT_TRUE(VeltSimSendServerMsg(m, false));
  ASSERT_TRUE(VeltMsgFlush(5000));
  // The posted message is handled only here, on this thread, so got stays empty until now.
  Pump();
  EXPECT_NE(got.find("<Msg Type=\"1\">"), std::string::npos) << got;
  EXPECT_NE(got.find("<FrameTime>20260105-090100</FrameTime>"), std::string::npos);
  EXPECT_NE(got.find(std::string("<Text>") + "請重新登入" + "</Text>"), std::string::npos);
  // The proxy is shut down before the window is destroyed, so it does not keep a handle to a
  // window that is gone.
  VeltSFini();
  DestroyWindow(w);
}

TEST_F(VeltInfoTest, InformationDataAndGroups) {
  char* data = nullptr;
  int len = 0;
  ASSERT_TRUE(VeltGetInfoData(30, &data, &len));
  // Built from the returned length, so it needs no terminator. The buffer belongs to the caller,
  // who frees it with delete[].
  std::string xml(data, static_cast<size_t>(len));
  delete[] data;
  EXPECT_NE(xml.find("id=\"sp001\""), std::string::npos);
  EXPECT_FALSE(VeltGetInfoData(31, &data, &len));
  // data still held the freed buffer's address, so a null here shows that the refused call reset
  // it.
  EXPECT_EQ(data, nullptr);

  GroupInfo* groups = nullptr;
  int n = 0;
  ASSERT_TRUE(VeltGetSubGroup(1, "", &groups, &n));
  ASSERT_GT(n, 0);
  // Copied out because the array is freed before the code is used for the next call.
  std::string code = groups[0].code;
  delete[] groups;
  SymbolInfo* syms = nullptr;
  int ns = 0;
  ASSERT_TRUE(VeltGetGroupSymbol(code.c_str(), &syms, &ns, 1));
  const sim::SymbolGroup* g = market_->GetUniverse().FindGroup(code);
  ASSERT_NE(g, nullptr);
  // Asserted and not just expected, since the first elements of both lists are read next.
  ASSERT_EQ(ns, static_cast<int>(g->members.size()));
  EXPECT_EQ(std::string(syms[0].id), g->members[0]);
  delete[] syms;
  EXPECT_FALSE(VeltGetSubGroup(77, "", &groups, &n));
  EXPECT_FALSE(VeltGetGroupSymbol("NOSUCH", &syms, &ns, 1));
}

}  // namespace

// Windows of another process: found by class or title, reached with WM_COPYDATA
// and foreground requests, refused for other users and for anything else.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "ChildProcess.h"
#include "TempDir.h"
#include "zwin/ForeignWindows.h"

namespace {

const char kFrameClass[] = "PELOFrameMgrTest";
const char kShellCmd[] = "ShellCmd:tick,2330.TW,";
std::string g_childDir;

bool Exists(const std::string& p) { return access(p.c_str(), F_OK) == 0; }
void Touch(const std::string& p) { std::ofstream(p) << ""; }
std::string ReadFile(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

LRESULT CALLBACK FrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_COPYDATA: {
      auto* cds = reinterpret_cast<COPYDATASTRUCT*>(l);
      std::ofstream(g_childDir + "/got", std::ios::binary | std::ios::app)
          .write(static_cast<const char*>(cds->lpData), cds->cbData);
      return 100 + LRESULT(cds->cbData) + LRESULT(cds->dwData);
    }
    case WM_ACTIVATE:
      if (LOWORD(w) != WA_INACTIVE) Touch(g_childDir + "/active");
      break;
    case WM_TIMER:
      if (Exists(g_childDir + "/stop")) PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

}  // namespace

// A second instance's frame window: args = {folder, "refuse"?}.
ZEPH_CHILD_ROUTINE(ForeignFrame) {
  g_childDir = args.at(0);
  if (args.size() > 1 && args[1] == "refuse") {
    std::string flag = g_childDir + "/refuse";
    zwin::detail::SetPeerCheckForTest([flag](uid_t uid) { return uid == getuid() && !Exists(flag); });
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = FrameProc;
  wc.lpszClassName = kFrameClass;
  if (!RegisterClassA(&wc)) return 2;
  HWND h = CreateWindowExA(0, kFrameClass, "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                           nullptr);
  if (!h) return 3;
  zwin::EnsureWindowServer();
  SetTimer(h, 1, 20, nullptr);
  Touch(g_childDir + "/ready");
  MSG msg;
  int spins = 0;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0 && ++spins < 2000000) DispatchMessageA(&msg);
  KillTimer(h, 1);
  DestroyWindow(h);
  UnregisterClassA(kFrameClass, nullptr);
  zwin::detail::SetPeerCheckForTest(nullptr);
  return 0;
}

namespace {

class ForeignWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { env_ = std::make_unique<zephtest::ScopedEnv>("ZEPH_RUNTIME_DIR", tmp_.file("run")); }
  void TearDown() override {
    zwin::detail::SetPeerCheckForTest(nullptr);
    if (pid_ > 0) {
      Touch(tmp_.file("stop"));
      EXPECT_EQ(zephtest::WaitChild(pid_), 0);
    }
  }
  void StartFrame(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{tmp_.path()};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = zephtest::StartChild("ForeignFrame", args);
    ASSERT_GT(pid_, 0);
    for (int i = 0; i < 1000 && !Exists(tmp_.file("ready")); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(Exists(tmp_.file("ready")));
  }
  std::string SocketPath() const { return tmp_.file("run") + "/wnd-" + std::to_string(pid_) + ".sock"; }
  static bool SendText(HWND h, const std::string& text, UINT timeout, LRESULT* r) {
    COPYDATASTRUCT cds{};
    cds.cbData = DWORD(text.size());
    cds.lpData = const_cast<char*>(text.data());
    return zwin::SendToForeignWindow(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), timeout, r);
  }

  zephtest::TempDir tmp_;
  std::unique_ptr<zephtest::ScopedEnv> env_;
  int pid_ = -1;
};

TEST_F(ForeignWindowTest, SecondInstanceFindsFrameAndForwardsCommandLine) {
  StartFrame();
  struct stat st{};
  ASSERT_EQ(lstat(SocketPath().c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u);

  HWND h = zwin::FindForeignWindow("pelofRAMEMGRtest", nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(zwin::IsForeignWindow(h));
  EXPECT_EQ(zwin::FindForeignWindow(nullptr, "Frame"), h);
  EXPECT_EQ(zwin::FindForeignWindow(kFrameClass, "Frame"), h);
  SetLastError(0);
  EXPECT_EQ(zwin::FindForeignWindow(kFrameClass, "Other"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(zwin::IsForeignWindow(reinterpret_cast<HWND>(0x10000)));

  LRESULT r = 0;
  ASSERT_TRUE(SendText(h, kShellCmd, INFINITE, &r));
  EXPECT_EQ(r, 100 + LRESULT(std::strlen(kShellCmd)));
  EXPECT_EQ(ReadFile(tmp_.file("got")), kShellCmd);

  // Big5 with 0x5C trail bytes and dwData cross unchanged, through the timeout form.
  std::string big5 = "許功蓋";
  COPYDATASTRUCT cds{7, DWORD(big5.size()), big5.data()};
  ASSERT_TRUE(zwin::SendToForeignWindow(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), 2000, &r));
  EXPECT_EQ(r, 100 + 6 + 7);
  EXPECT_EQ(ReadFile(tmp_.file("got")), std::string(kShellCmd) + big5);

  // Nothing but WM_COPYDATA crosses; posting is refused.
  SetLastError(0);
  EXPECT_FALSE(zwin::SendToForeignWindow(h, WM_CLOSE, 0, 0, INFINITE, &r));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  SetLastError(0);
  EXPECT_FALSE(zwin::PostToForeignWindow(h, WM_COPYDATA, 0, 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));

  EXPECT_TRUE(zwin::ForegroundForeignWindow(h));
  EXPECT_TRUE(Exists(tmp_.file("active")));

  Touch(tmp_.file("stop"));
  EXPECT_EQ(zephtest::WaitChild(pid_), 0);
  pid_ = -1;
  EXPECT_FALSE(Exists(SocketPath()));
  EXPECT_FALSE(zwin::IsForeignWindow(h));
  SetLastError(0);
  EXPECT_FALSE(SendText(h, kShellCmd, INFINITE, &r));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(ReadFile(tmp_.file("got")), std::string(kShellCmd) + big5);
}

TEST_F(ForeignWindowTest, RefusedPeerGetsNothingDelivered) {
  StartFrame({"refuse"});
  HWND h = zwin::FindForeignWindow(kFrameClass, nullptr);
  ASSERT_NE(h, nullptr);

  // The receiver refuses our user from now on.
  Touch(tmp_.file("refuse"));
  LRESULT r = 0;
  SetLastError(0);
  EXPECT_FALSE(SendText(h, kShellCmd, 2000, &r));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(zwin::ForegroundForeignWindow(h));
  EXPECT_EQ(zwin::FindForeignWindow(kFrameClass, nullptr), nullptr);
  unlink(tmp_.file("refuse").c_str());

  // The sender refuses the receiver's user.
  zwin::detail::SetPeerCheckForTest([](uid_t) { return false; });
  SetLastError(0);
  EXPECT_FALSE(SendText(h, kShellCmd, 2000, &r));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  zwin::detail::SetPeerCheckForTest(nullptr);

  EXPECT_FALSE(Exists(tmp_.file("got")));
  ASSERT_TRUE(SendText(h, "ok", 2000, &r));
  EXPECT_EQ(ReadFile(tmp_.file("got")), "ok");
}

TEST_F(ForeignWindowTest, SocketWithOpenModeIsNotSpokenTo) {
  StartFrame();
  HWND h = zwin::FindForeignWindow(kFrameClass, nullptr);
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(chmod(SocketPath().c_str(), 0666), 0);
  LRESULT r = 0;
  SetLastError(0);
  EXPECT_FALSE(SendText(h, kShellCmd, 2000, &r));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(Exists(tmp_.file("got")));
  ASSERT_EQ(chmod(SocketPath().c_str(), 0600), 0);
}

TEST_F(ForeignWindowTest, IdleConnectionsDoNotHoldOffAnotherInstance) {
  StartFrame();
  // Connections that never send a byte, already waiting when the second instance
  // asks: more of them than the server serves at once.
  std::vector<int> idle;
  for (int i = 0; i < 40; ++i) {
    int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(s, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, SocketPath().c_str());
    ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    idle.push_back(s);
  }
  // FindWindow gives each process half a second, well under one idle client's allowance.
  HWND h = zwin::FindForeignWindow(kFrameClass, nullptr);
  EXPECT_NE(h, nullptr);
  LRESULT r = 0;
  EXPECT_TRUE(h && SendText(h, kShellCmd, 200, &r));
  EXPECT_EQ(ReadFile(tmp_.file("got")), kShellCmd);
  for (int s : idle) close(s);
}

std::string Le32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string Le64(uint64_t v) { return std::string(reinterpret_cast<const char*>(&v), 8); }

TEST_F(ForeignWindowTest, MalformedRequestsAreDropped) {
  StartFrame();
  HWND h = zwin::FindForeignWindow(kFrameClass, nullptr);
  ASSERT_NE(h, nullptr);
  const std::string magic = Le32(0x4E575A31);
  auto frame = [](const std::string& body) { return Le32(uint32_t(body.size())) + body; };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"short length", "\x01\x02"},
      {"huge length", Le32(0xFFFFFFF0u) + "xxxx"},
      {"wrong magic", frame(Le32(0x12345678) + Le32(1))},
      {"unknown type", frame(magic + Le32(99))},
      {"truncated find", frame(magic + Le32(1) + "\x01" + Le32(1000) + "abc")},
      {"data longer than the frame",
       frame(magic + Le32(2) + Le64(1) + Le64(0) + Le64(0) + Le32(100) + Le32(0x7FFFFFFF) + "abc")},
      {"trailing bytes", frame(magic + Le32(3) + Le64(1) + "junk")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, SocketPath().c_str());
    ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    timeval tv{5, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    ASSERT_EQ(send(s, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL), ssize_t(c.bytes.size()));
    char buf[16];
    // Hung up without an answer (a reset when our bytes were left unread), not timed out.
    ssize_t n = recv(s, buf, sizeof(buf), 0);
    EXPECT_TRUE(n == 0 || (n < 0 && errno == ECONNRESET)) << n << " " << errno;
    close(s);
  }
  // The server lives on and nothing reached the window.
  EXPECT_FALSE(Exists(tmp_.file("got")));
  LRESULT r = 0;
  ASSERT_TRUE(SendText(h, kShellCmd, 2000, &r));
  EXPECT_EQ(ReadFile(tmp_.file("got")), kShellCmd);
}

}  // namespace

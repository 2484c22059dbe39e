// The diagnosis utilities: programs started by argument vector with their
// output captured, the target rule, browser addresses and process look-up.
#include <gtest/gtest.h>
#include <windows.h>

#include <KorrProxy.h>
#include <KorrSim.h>
#include <NetDiag.h>
#include <TradeUtil.h>
#include <objbase.h>
#include <unistd.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/AtomicFile.h>
#include <zwin/ComServers.h>
#include <zwin/Folders.h>
#include <zwin/Path.h>

#include <string>
#include <thread>

#include "InstallImage.h"
#include "TrustedHostsIni.h"
#include "TempDir.h"

namespace {

// Owns the bytes that a capture call hands out: the destructor frees them with delete[], so a copy
// of a Captured would free the same buffer twice. The starting length of -1 differs from the 0
// that the tests expect after a run without output, so a call that never wrote the length shows
// up.
struct Captured {
  BYTE* buf = nullptr;
  int len = -1;
  ~Captured() { delete[] buf; }
  std::string Text() const { return buf ? std::string(reinterpret_cast<char*>(buf), size_t(len)) : std::string(); }
};

// Appends to what the array already holds and returns the same array. Each word is copied into the
// array's own CString, so the pointers need to last only for the call.
CStringArray& Words(CStringArray& a, std::initializer_list<const char*> words) {
  for (const char* w : words) a.Add(w);
  return a;
}

TEST(RunCommandCaptureTest, OutputReadInPiecesAndEachWordOneArgument) {
  // The words reach the program as they stand: no shell expands or splits them.
  CStringArray argv;
  // The temporary string of 300 letters lives until the end of this statement, long enough to be
  // copied. The program printf joins its two arguments with the bar, giving 22 + 1 + 300 = 323
  // characters.
  Words(argv, {"printf", "%s|%s", "a;b $(echo x) `id` > f", std::string(300, 'z').c_str()});
  Captured c;
  ASSERT_EQ(RunCommandCapture(argv, &c.buf, &c.len), 1);
  EXPECT_EQ(c.Text(), "a;b $(echo x) `id` > f|" + std::string(300, 'z'));
}

TEST(RunCommandCaptureTest, NoOutputAndNoProgram) {
  CStringArray quiet;
  Words(quiet, {"true"});
  Captured c;
  // A run without output is still a success: the result is 1 while the buffer stays null. Callers
  // have to judge by the result, not by the pointer.
  ASSERT_EQ(RunCommandCapture(quiet, &c.buf, &c.len), 1);
  EXPECT_EQ(c.buf, nullptr);
  EXPECT_EQ(c.len, 0);

  CStringArray missing;
  Words(missing, {"no-such-program-for-capture"});
  Captured m;
  m.buf = new BYTE[1];  // replaced by NULL: the caller's old pointer is not kept
  delete[] m.buf;
  // The pointer is dangling here, so a call that left it alone would make the destructor of m free
  // it a second time.
  EXPECT_EQ(RunCommandCapture(missing, &m.buf, &m.len), 0);
  EXPECT_EQ(m.buf, nullptr);
  EXPECT_EQ(m.len, 0);

  CStringArray empty;
  // An argument list without a program name is refused, and so is a null place for the buffer.
  // Reusing c loses nothing, since its buffer is still null.
  EXPECT_EQ(RunCommandCapture(empty, &c.buf, &c.len), 0);
  EXPECT_EQ(RunCommandCapture(quiet, nullptr, &c.len), 0);
}

TEST(RunCommandCaptureTest, AStopEndsTheChildAndKeepsLaterRunsFromStarting) {
  CDiagStop stop;
  int result = -1;
  Captured c;
  // Stopped before or after the child started, the run ends without its output.
  std::thread run([&] {
    CStringArray argv;
    // With exec the sleep takes over the shell's process, so ending the one child is enough. A
    // separate sleep could outlive the shell and hold the output open for 30 seconds.
    Words(argv, {"sh", "-c", "echo partial; exec sleep 30"});
    result = RunCommandCapture(argv, &c.buf, &c.len, &stop);
  });
  stop.Stop();
  // The thread writes result and c, so they may be read only after the join.
  run.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(c.buf, nullptr);
  EXPECT_TRUE(stop.IsStopped());

  zephtest::TempDir dir;
  const std::string marker = dir.file("started");
  CStringArray touch;
  Words(touch, {"touch", marker.c_str()});
  Captured t;
  // The stop stays set after the first run, so passing it again refuses a command that has nothing
  // to do with the one it ended.
  EXPECT_EQ(RunCommandCapture(touch, &t.buf, &t.len, &stop), 0);
  EXPECT_NE(access(marker.c_str(), F_OK), 0) << "a stopped run starts nothing";
  CDiagStop fresh;
  // The same command succeeds with a new stop, which shows that the marker was missing because of
  // the stop and not because touch cannot run here.
  EXPECT_EQ(RunCommandCapture(touch, &t.buf, &t.len, &fresh), 1);
  EXPECT_EQ(access(marker.c_str(), F_OK), 0);
}

TEST(DiagTargetTest, OnlyHostNamesAndAddressLiterals) {
  const struct {
    const char* host;
    BOOL ok;
  } cases[] = {
      {"127.0.0.1", TRUE},     {"::1", TRUE},           {"quote-a.sim", TRUE},  {"fe80::1", TRUE},
      {nullptr, FALSE},        {"", FALSE},             {"-c", FALSE},          {"-1", FALSE},
      {"a b", FALSE},          {"a;reboot", FALSE},     {"$(id)", FALSE},       {"host\n", FALSE},
      {"x|y", FALSE},          {"a/b", FALSE},          {"fe80::1%eth0", FALSE},
  };
  for (const auto& t : cases) {
    // A null host is printed as a word, because a null char pointer must not be streamed.
    EXPECT_EQ(IsDiagTarget(t.host), t.ok) << (t.host ? t.host : "(null)");
    if (!t.ok) {
      Captured c;
      // Both commands apply the target rule themselves, so a caller that skips IsDiagTarget still
      // gets 0 and no buffer. A host such as "-c" would otherwise reach the program as an option.
      EXPECT_EQ(RunPing(t.host, &c.buf, &c.len), 0);
      EXPECT_EQ(RunTraceRoute(t.host, &c.buf, &c.len), 0);
      EXPECT_EQ(c.buf, nullptr);
    }
  }
}

TEST(DiagTargetTest, PingsTheLoopback) {
  if (access("/usr/bin/ping", X_OK) != 0 && access("/bin/ping", X_OK) != 0) GTEST_SKIP() << "ping is not installed";
  Captured c;
  ASSERT_EQ(RunPing("127.0.0.1", &c.buf, &c.len), 1);
  EXPECT_NE(c.Text().find("127.0.0.1"), std::string::npos) << c.Text();
}

TEST(NormalizeLineBreaksTest, LoneLineFeedsGetACarriageReturn) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\r\nb", "a\r\nb"}, {"\na\nb\n", "\r\na\r\nb\r\n"}, {"no breaks", "no breaks"},
      {"\r\n\n\r", "\r\n\r\n\r"}, {"", ""},
  };
  // A pair that is already complete is left alone, and so is a lone carriage return. In the fourth
  // case the first pair stays, the single line feed becomes a pair and the final carriage return
  // is kept.
  for (const auto& t : cases) {
    CString s(t.in);
    NormalizeLineBreaks(s);
    EXPECT_STREQ(s, t.out);
  }
}

TEST(AppendTimedLineTest, TimeStampedLinesAtTheEnd) {
  // Set before the first window is created, so that the windows below use the headless display.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  EXPECT_EQ(AppendTimedLine(nullptr, "x"), 0);
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "log", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 300, 200), &parent, 10));
  edit.SetWindowText("start");
  edit.SetSel(0, 0);  // the caret elsewhere: the line still goes to the end
  EXPECT_EQ(AppendTimedLine(&edit, "first"), 1);
  EXPECT_EQ(AppendTimedLine(&edit, "second"), 1);
  CString text;
  edit.GetWindowText(text);
  const std::string t = text.GetString();
  // Each line carries a stamp of 8 characters and a space, hence 2 * 9. The total is 5 + 18 + 15 =
  // 38. No break is put before a line, so the first stamp starts at index 5, its first colon is at
  // 7 and the space is at 13.
  ASSERT_EQ(t.size(), std::string("start").size() + 2 * 9 + std::string("first\r\nsecond\r\n").size()) << t;
  EXPECT_EQ(t.substr(0, 5), "start");
  EXPECT_EQ(t.substr(7, 1), ":");
  EXPECT_EQ(t.substr(13, 8), " first\r\n");
  EXPECT_EQ(t.substr(t.size() - 9), " second\r\n");
  parent.DestroyWindow();
}

TEST(FindProcessIdsTest, FindsThisProgramAndNothingForAnUnknownName) {
  char path[4096] = {};
  // readlink adds no terminator. The zeroed array and the one byte held back supply it.
  ASSERT_GT(readlink("/proc/self/exe", path, sizeof(path) - 1), 0);
  std::string name = path;
  name = name.substr(name.rfind('/') + 1);
  CDWordArray ids;
  ASSERT_TRUE(FindProcessIds(name.c_str(), ids));
  bool self = false;
  // Other running processes may have the same program name, so the test looks for its own id among
  // the results and does not expect just one.
  for (INT_PTR i = 0; i < ids.GetSize(); i++) self = self || ids[i] == GetCurrentProcessId();
  EXPECT_TRUE(self);
  ids.Add(1);  // emptied first
  // Finding nothing is not a failure: the call returns TRUE with an empty array.
  ASSERT_TRUE(FindProcessIds("no-such-process-name", ids));
  EXPECT_EQ(ids.GetSize(), 0);
}

// The web browser stand-in on the headless back end records what each navigation asked for.
class OpenUrlInBrowserTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of declaration, so dir has to stand before machine, which
  // reads its path.
  zephtest::TempDir dir;  // a classes hive of this test's own
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.path()};

  void SetUp() override {
    ASSERT_EQ(zephtest::WriteTrustedHostsIni(), 0);
    KorrSimSetFiles(nullptr, zephtest::ScenarioPath().c_str());
    // S_OK and not S_FALSE, which would mean that COM was already initialised on this thread, for
    // example by a test that did not balance its call.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    // The registration comes after the fixture's members have set the machine folder, so it lands
    // in this test's own hive.
    ASSERT_EQ(zwin::RegisterServer("ieframe.dll"), S_OK);
    zdisplay::headless::Reset();
  }
  void TearDown() override {
    while (HWND h = FindWindowA("IEFrame", nullptr)) DestroyWindow(h);
    // The browser windows are destroyed first, while COM is still initialised.
    CoUninitialize();
    KorrSimSetFiles(nullptr, nullptr);
  }
  // Returns a copy, so a list taken earlier does not grow. The tests call it again after each
  // further navigation.
  static std::vector<zdisplay::headless::WebLoadRecord> Loads() { return zdisplay::headless::Recorded().webLoads; }
};

TEST_F(OpenUrlInBrowserTest, HeadersOnlyToTheBrokerOtherSchemesRefused) {
  using Headers = std::vector<std::pair<std::string, std::string>>;
  EXPECT_TRUE(OpenUrlInBrowser("https://trade.broker.test/a", "VELT-COOKIE: k\r\n", "Title", "news"));
  // This host only begins with the broker's name. The page still opens, but the cookie header must
  // not go with it.
  EXPECT_TRUE(OpenUrlInBrowser("http://trade.broker.test.evil.test/", "VELT-COOKIE: k\r\n", "", ""));
  auto loads = Loads();
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].viewName, "news");
  EXPECT_EQ(loads[0].request.uri, "https://trade.broker.test/a");
  EXPECT_EQ(loads[0].request.headers, (Headers{{"VELT-COOKIE", "k"}}));
  EXPECT_EQ(loads[1].viewName, "");
  EXPECT_TRUE(loads[1].request.headers.empty());

  // The ftp address names the broker's own host, so it is the scheme that gets it refused.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://trade.broker.test/", ""})
    EXPECT_FALSE(OpenUrlInBrowser(url, "VELT-COOKIE: k\r\n", "", "")) << url;
  EXPECT_EQ(Loads().size(), 2u);

  ASSERT_EQ(zwin::UnregisterServer("ieframe.dll"), S_OK);  // no browser: nothing opened
  EXPECT_FALSE(OpenUrlInBrowser("https://trade.broker.test/a", "", "", ""));
  EXPECT_EQ(Loads().size(), 2u);
}

TEST_F(OpenUrlInBrowserTest, ATargetFrameShowsOnlyItsNamedWindow) {
  ASSERT_TRUE(OpenUrlInBrowser("https://trade.broker.test/1", "", "Ignored", "news"));
  ASSERT_TRUE(OpenUrlInBrowser("https://trade.broker.test/2", "", "", "news"));
  // The instances are gone with their hidden windows; the one "news" window stays, shown.
  HWND news = FindWindowA("IEFrame", nullptr);
  ASSERT_NE(news, nullptr);
  EXPECT_TRUE(IsWindowVisible(news));
  // The search goes on after the first window found and finds no second one, so both navigations
  // ended up in the same window.
  EXPECT_EQ(FindWindowExA(nullptr, news, "IEFrame", nullptr), nullptr);
  EXPECT_EQ(FindWindowA("IEFrame", "Ignored"), nullptr);  // the title went to the instance's own window
  DestroyWindow(news);

  // Without a frame name the instance's own window is the one shown, and it carries the title.
  ASSERT_TRUE(OpenUrlInBrowser("https://trade.broker.test/3", "", "Broker news", ""));
  HWND shown = FindWindowA("IEFrame", "Broker news");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(IsWindowVisible(shown));
  ASSERT_EQ(Loads().size(), 3u);
  EXPECT_EQ(Loads()[2].viewName, "");
}

TEST(UserFoldersTest, UnderTheProgramFolder) {
  const CString program(zwin::ToWinPath(zwin::ProgramDir()).c_str());
  CString data, sound;
  // The folder comes back both as the return value and in the caller's string, with a closing
  // backslash so that a file name can follow directly. The comparison minds case: "user\data"
  // here, "User\Sound" below.
  EXPECT_STREQ(GetUserDataFolder(data), program + "\\user\\data\\");
  EXPECT_STREQ(data, program + "\\user\\data\\");
  EXPECT_STREQ(GetUserSoundFolder(sound), program + "\\User\\Sound\\");
}

}  // namespace

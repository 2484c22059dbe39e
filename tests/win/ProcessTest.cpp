// Processes: CreateProcess of this test program with Windows command lines,
// exit codes, waits, termination, OpenProcess, snapshots, GetCommandLineA.
#include <gtest/gtest.h>
#include <tlhelp32.h>
#include <windows.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"

namespace {

// Gives the running test binary's own path, which ChildLine starts again as the child. If the link
// can't be read the result is empty.
std::string SelfPath() {
  char buf[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string comes
// back; "/tmp/t" gives "t".
std::string BaseName(const std::string& p) { return p.substr(p.find_last_of('/') + 1); }

// A file that can't be opened reads as an empty string, so a child that wrote nothing shows up as
// a failed comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the caller goes on. Earlier content is replaced.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The test program in Windows form, quoted, followed by the child routine.
std::string ChildLine(const std::string& routine) {
  // The quotes keep a path with blanks one token. The routine text is appended as it is, so
  // callers can put already quoted arguments after the name.
  return "\"" + zwin::ToWinPath(SelfPath()) + "\" --zeph-child " + routine;
}

// Result of Start. When ok is true the caller must close both handles in pi; error means something
// only when ok is false.
struct Started {
  PROCESS_INFORMATION pi{};
  bool ok = false;
  DWORD error = 0;
};

// Starts a process without waiting for it. CreateProcessA takes a writable command line, hence the
// zero-terminated copy in a vector.
Started Start(const std::string& line, LPCSTR app = nullptr, LPCSTR dir = nullptr, DWORD flags = 0) {
  Started s;
  std::vector<char> buf(line.begin(), line.end());
  buf.push_back(0);
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  s.ok = CreateProcessA(app, buf.data(), nullptr, nullptr, FALSE, flags, nullptr, dir, &si, &s.pi) != FALSE;
  // Read straight after the call, before another API call can replace it.
  s.error = GetLastError();
  return s;
}

// Runs a child to its end and returns its exit code (or 0xFFFF on failure).
DWORD RunToEnd(const std::string& line, LPCSTR app = nullptr, LPCSTR dir = nullptr) {
  Started s = Start(line, app, dir);
  if (!s.ok) return 0xFFFF;
  // A child still running after 20 seconds isn't ended here: the code then read is STILL_ACTIVE
  // (259), which fails the callers' comparisons.
  WaitForSingleObject(s.pi.hProcess, 20000);
  DWORD code = 0xFFFF;
  GetExitCodeProcess(s.pi.hProcess, &code);
  CloseHandle(s.pi.hProcess);
  CloseHandle(s.pi.hThread);
  return code;
}

}  // namespace

ZEPH_CHILD_ROUTINE(exit_code) { return std::atoi(args.at(0).c_str()); }

// The optional second argument is the exit code: "sleep_ms 200 9" sleeps 200 ms and ends with 9.
ZEPH_CHILD_ROUTINE(sleep_ms) {
  Sleep(DWORD(std::atoi(args.at(0).c_str())));
  return args.size() > 1 ? std::atoi(args[1].c_str()) : 0;
}

// Writes its arguments after the file name, one per line, as they arrived.
ZEPH_CHILD_ROUTINE(write_args) {
  std::string out;
  // Ending each argument with a newline keeps empty ones visible: "" and x are written as a blank
  // line and then x.
  for (size_t i = 1; i < args.size(); ++i) out += args[i] + "\n";
  WriteFile(args.at(0), out);
  return 0;
}

ZEPH_CHILD_ROUTINE(write_cwd) {
  char buf[PATH_MAX];
  WriteFile(args.at(0), getcwd(buf, sizeof(buf)) ? buf : "");
  return 0;
}

ZEPH_CHILD_ROUTINE(write_cmdline) {
  // Written byte for byte, with no conversion, so the test compares the text exactly as
  // GetCommandLineA returns it.
  WriteFile(args.at(0), GetCommandLineA());
  return 0;
}

TEST(CreateProcess, ChildExitCodeThroughProcessAndThreadHandles) {
  // 200 has the top bit of a byte set, so it would come back wrong if the status were treated as
  // signed.
  for (DWORD expected : {0u, 3u, 200u}) {
    Started s = Start(ChildLine("exit_code " + std::to_string(expected)));
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_GT(s.pi.dwProcessId, 0u);
    ASSERT_EQ(WaitForSingleObject(s.pi.hProcess, 20000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(s.pi.hThread, 1000), WAIT_OBJECT_0);
    // Neither start value is an expected code, so a call that succeeds without storing anything is
    // noticed.
    DWORD code = 0xFFFF, threadCode = 0xFFFF;
    EXPECT_TRUE(GetExitCodeProcess(s.pi.hProcess, &code));
    EXPECT_TRUE(GetExitCodeThread(s.pi.hThread, &threadCode));
    EXPECT_EQ(code, expected);
    EXPECT_EQ(threadCode, expected);
    EXPECT_EQ(GetThreadId(s.pi.hThread), s.pi.dwThreadId);
    CloseHandle(s.pi.hProcess);
    CloseHandle(s.pi.hThread);
  }
}

TEST(CreateProcess, CommandLineQuotingAndNoShell) {
  zephtest::TempDir tmp;
  std::string out = tmp.file("args");
  std::string marker = tmp.file("shell-ran");
  struct Case {
    std::string line;
    std::vector<std::string> args;  // as the child receives them (UTF-8)
  } cases[] = {
      {"a  b\tc", {"a", "b", "c"}},
      {"\"a b\" c", {"a b", "c"}},
      {"\"a\\\"b\"", {"a\"b"}},            // "a\"b"  -> a"b
      {"a\\\\\"b c\"", {"a\\b c"}},        // a\\"b c" -> a\b c
      {"a\\\\\\\"b", {"a\\\"b"}},          // a\\\"b  -> a\"b
      {"a\\b \\\\", {"a\\b", "\\\\"}},     // backslashes not before a quote stay
      {"\"a\"\"b\"", {"a\"b"}},            // "" inside quotes is a quote
      {"\"\" x", {"", "x"}},               // an empty argument
      {"\"許功蓋\" 蓋\\", {zwin::ToUtf8("許功蓋"), zwin::ToUtf8("蓋\\")}},  // trail bytes 0x5C are no backslashes
      {"$(touch " + marker + ") ;touch|x", {"$(touch", marker + ")", ";touch|x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Removes the previous case's output, so a child that writes nothing can't pass on an old
    // file.
    std::remove(out.c_str());
    ASSERT_EQ(RunToEnd(ChildLine("write_args " + out + " " + c.line)), 0u);
    std::string expected;
    for (auto& a : c.args) expected += a + "\n";
    EXPECT_EQ(ReadFile(out), expected);
  }
  // The last case would create this file if a shell expanded its $(touch ...) part.
  struct stat st;
  EXPECT_NE(stat(marker.c_str(), &st), 0) << "no shell ever sees the line";
}

TEST(CreateProcess, FindsProgramsAndDropsExe) {
  zephtest::TempDir tmp;
  // The link has no ".exe", so the lines below that name zchild.exe succeed only if the ending is
  // dropped in the search.
  ASSERT_EQ(symlink(SelfPath().c_str(), tmp.file("zchild").c_str()), 0);
  std::string winDir = zwin::ToWinPath(tmp.path());
  // A full path with ".exe"; the application name with the command line apart; a bare name on PATH.
  EXPECT_EQ(RunToEnd("\"" + winDir + "\\zchild.exe\" --zeph-child exit_code 5"), 5u);
  std::string app = winDir + "\\zchild.exe";
  // The program comes from app; the first token of the line is only what the child sees as its
  // name.
  EXPECT_EQ(RunToEnd("zchild --zeph-child exit_code 6", app.c_str()), 6u);
  {
    // PATH names just the temporary folder within this block, so the bare name can be found only
    // there.
    zephtest::ScopedEnv path("PATH", tmp.path());
    EXPECT_EQ(RunToEnd("zchild.exe --zeph-child exit_code 8"), 8u);
  }

  Started missing = Start("no_such_program_zeph --x");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, DWORD(ERROR_FILE_NOT_FOUND));
  // The file exists but is created without execute permission, which must give a different error
  // from a missing program.
  WriteFile(tmp.file("plain.txt"), "not a program");
  Started plain = Start("\"" + winDir + "\\plain.txt\"");
  EXPECT_FALSE(plain.ok);
  EXPECT_EQ(plain.error, DWORD(ERROR_ACCESS_DENIED));
  Started suspended = Start(ChildLine("exit_code 1"), nullptr, nullptr, CREATE_SUSPENDED);
  EXPECT_FALSE(suspended.ok) << "refused rather than started running";
  EXPECT_EQ(suspended.error, DWORD(ERROR_NOT_SUPPORTED));
}

TEST(CreateProcess, CurrentDirectory) {
  zephtest::TempDir tmp;
  std::string out = tmp.file("cwd");
  std::string winDir = zwin::ToWinPath(tmp.path());
  ASSERT_EQ(RunToEnd(ChildLine("write_cwd " + out), nullptr, winDir.c_str()), 0u);
  // getcwd returns a path with symbolic links resolved, so this equality needs a temporary path
  // that contains none.
  EXPECT_EQ(ReadFile(out), tmp.path());
  // A missing start directory must make the call itself fail, with its own error code, rather than
  // start the child elsewhere.
  Started bad = Start(ChildLine("exit_code 0"), nullptr, (winDir + "\\nope").c_str());
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.error, DWORD(ERROR_DIRECTORY));
}

TEST(CreateProcess, TerminateRecordsTheExitCode) {
  Started s = Start(ChildLine("sleep_ms 30000"));
  ASSERT_TRUE(s.ok);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(s.pi.hProcess, &code));
  EXPECT_EQ(code, DWORD(STILL_ACTIVE));
  // The child sleeps for 30 seconds, so a 20 ms wait has to run out.
  EXPECT_EQ(WaitForSingleObject(s.pi.hProcess, 20), DWORD(WAIT_TIMEOUT));
  EXPECT_TRUE(TerminateProcess(s.pi.hProcess, 77));
  // Termination may finish after TerminateProcess returns, so the code is read only once the
  // handle is signalled.
  ASSERT_EQ(WaitForSingleObject(s.pi.hProcess, 10000), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeProcess(s.pi.hProcess, &code));
  EXPECT_EQ(code, 77u);
  // A process that has already ended can't be terminated again, even through a handle that is
  // still open.
  EXPECT_FALSE(TerminateProcess(s.pi.hProcess, 1));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  CloseHandle(s.pi.hProcess);
  CloseHandle(s.pi.hThread);
}

TEST(OpenProcess, WaitsForAProcessStartedElsewhere) {
  // StartChild yields a plain pid, so the handle must come from OpenProcess. The 200 ms sleep is
  // the time left to open it and still see STILL_ACTIVE.
  int pid = zephtest::StartChild("sleep_ms", {"200", "9"});
  ASSERT_GT(pid, 0);
  HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, DWORD(pid));
  ASSERT_NE(h, nullptr);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(h, &code));
  EXPECT_EQ(code, DWORD(STILL_ACTIVE));
  EXPECT_EQ(WaitForSingleObject(h, 20000), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeProcess(h, &code));  // a child of ours: its status is read without reaping it
  EXPECT_EQ(code, 9u);
  // Collects the child, so it has to come after the handle's checks; it still gets 9 only because
  // they left the status in place.
  EXPECT_EQ(zephtest::WaitChild(pid), 9);
  CloseHandle(h);

  // 0x3FFFFFF0 is 1073741808, far above the highest pid Linux gives out (4194304), so no process
  // can have it.
  EXPECT_EQ(OpenProcess(SYNCHRONIZE, FALSE, 0x3FFFFFF0), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(Toolhelp, SnapshotFindsTheChildByExecutableName) {
  Started s = Start(ChildLine("sleep_ms 30000"));
  ASSERT_TRUE(s.ok);
  Sleep(100);  // let it exec
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  ASSERT_NE(snap, INVALID_HANDLE_VALUE);
  PROCESSENTRY32 pe{};
  // The caller must state the structure's size; zero is refused, and the same snapshot can still
  // be read from its start afterwards.
  pe.dwSize = 0;
  EXPECT_FALSE(Process32First(snap, &pe));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_LENGTH));
  pe.dwSize = sizeof(pe);
  std::string exe = BaseName(SelfPath());
  int sameName = 0;
  bool foundChild = false;
  for (BOOL more = Process32First(snap, &pe); more; more = Process32Next(snap, &pe)) {
    // Other processes may carry the same name, so the child is told apart by its pid below.
    if (exe != pe.szExeFile) continue;
    ++sameName;
    if (pe.th32ProcessID == s.pi.dwProcessId) {
      foundChild = true;
      EXPECT_EQ(pe.th32ParentProcessID, GetCurrentProcessId());
      EXPECT_GE(pe.cntThreads, 1u);
    }
  }
  // The loop ends on FALSE for a failure too; this error code shows that the list was really read
  // to its end.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(foundChild);
  EXPECT_GE(sameName, 2) << "this program and its child";
  EXPECT_TRUE(CloseHandle(snap));
  // The child would otherwise sleep on for 30 seconds; the wait lets it finish before its handles
  // are closed.
  TerminateProcess(s.pi.hProcess, 0);
  WaitForSingleObject(s.pi.hProcess, 10000);
  CloseHandle(s.pi.hProcess);
  CloseHandle(s.pi.hThread);

  // Failure is reported as INVALID_HANDLE_VALUE here, not as null as with OpenProcess.
  EXPECT_EQ(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
}

TEST(CommandLine, GetCommandLineQuotesArgumentsBack) {
  zephtest::TempDir tmp;
  std::string out = tmp.file("line");
  // The quotes around the Chinese word are not needed, as it holds no blank, so they are gone from
  // the expected line; "a b" keeps its quotes and the inner quote of c"d stays escaped.
  ASSERT_EQ(RunToEnd(ChildLine("write_cmdline " + out + " \"a b\" \"c\\\"d\" \"許功蓋\" e")), 0u);
  // The program token as the child got it (no blanks: unquoted), then each argument quoted as needed.
  EXPECT_EQ(ReadFile(out), zwin::ToWinPath(SelfPath()) + " --zeph-child write_cmdline " + out +
                               " \"a b\" \"c\\\"d\" 許功蓋 e");
}

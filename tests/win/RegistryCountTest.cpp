// The change count beside a hive: a process that is up to date reads no files
// while the count stands still, so every change made through the registry by
// any process must move it, and a count that is damaged or missing must make
// processes look at the files rather than miss a change.
#include <gtest/gtest.h>
#include <windows.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../../platform/win/src/RegistryStore.h"
#include "ChildProcess.h"
#include "TempDir.h"
#include "zwin/RegistryDiag.h"

namespace {

const char kKey[] = "Software\\Zeph\\Count";

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

LONG Set(const std::string& name, DWORD v) {
  HKEY key = nullptr;
  LONG err = RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (err != ERROR_SUCCESS) return err;
  err = RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof(v));
  RegCloseKey(key);
  return err;
}

// The value as text, "-" when there is none.
std::string Get(const std::string& name) {
  DWORD v = 0, size = sizeof(v);
  if (RegGetValueA(HKEY_CURRENT_USER, kKey, name.c_str(), RRF_RT_REG_DWORD, nullptr, &v, &size) != ERROR_SUCCESS)
    return "-";
  return std::to_string(v);
}

// Runs the commands the test sends through one FIFO ("get A", "set A 1",
// "quit") and answers each through the other, so every step of this process
// is ordered against the test's.
ZEPH_CHILD_ROUTINE(RegistryCountPeer) {
  FILE* in = std::fopen(args.at(0).c_str(), "r");
  FILE* out = in ? std::fopen(args.at(1).c_str(), "w") : nullptr;
  if (!out) return 2;
  char line[256];
  while (std::fgets(line, sizeof(line), in)) {
    std::istringstream command(line);
    std::string op, name;
    DWORD v = 0;
    command >> op >> name >> v;
    std::string answer = "?";
    if (op == "get") answer = Get(name);
    if (op == "set") answer = Set(name, v) == ERROR_SUCCESS ? "ok" : "failed";
    std::fprintf(out, "%s\n", answer.c_str());
    std::fflush(out);
    if (op == "quit") break;
  }
  std::fclose(in);
  std::fclose(out);
  return zwin::RegistryProblems().empty() ? 0 : 1;
}

class Peer {
 public:
  explicit Peer(const zephtest::TempDir& dir) : m_in(dir.file("to-peer")), m_out(dir.file("from-peer")) {
    mkfifo(m_in.c_str(), 0600);
    mkfifo(m_out.c_str(), 0600);
    m_pid = zephtest::StartChild("RegistryCountPeer", {m_in, m_out});
    // Opened in the order the peer opens them, each open waiting for the other end.
    if (m_pid > 0) m_to = std::fopen(m_in.c_str(), "w");
    if (m_to) m_from = std::fopen(m_out.c_str(), "r");
  }
  ~Peer() { Stop(); }

  std::string Ask(const std::string& command) {
    if (!m_from) return "no peer";
    std::fprintf(m_to, "%s\n", command.c_str());
    std::fflush(m_to);
    char line[256];
    if (!std::fgets(line, sizeof(line), m_from)) return "no answer";
    std::string answer(line);
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
  }

  int Stop() {
    if (m_pid <= 0) return -1;
    Ask("quit");
    if (m_to) std::fclose(m_to);
    if (m_from) std::fclose(m_from);
    m_to = m_from = nullptr;
    const int code = zephtest::WaitChild(m_pid);
    m_pid = -1;
    return code;
  }

 private:
  std::string m_in, m_out;
  int m_pid = -1;
  FILE* m_to = nullptr;
  FILE* m_from = nullptr;
};

class RegistryCountTest : public ::testing::Test {
 protected:
  zephtest::TempDir dir;
  zephtest::ScopedEnv user{"ZEPH_CONFIG_DIR", dir.file("user")};
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.file("machine")};

  std::string Hive() const { return dir.file("user/registry/user.reg"); }
  std::string Count() const { return Hive() + ".seq"; }
};

TEST_F(RegistryCountTest, EveryChangeReachesAProcessThatHoldsTheTree) {
  // The peer starts on an empty registry, before there is any count.
  Peer peer(dir);
  ASSERT_EQ(peer.Ask("get A"), "-");
  ASSERT_EQ(Set("A", 1), ERROR_SUCCESS);
  EXPECT_TRUE(Exists(Count())) << "the first writer makes the count";
  EXPECT_EQ(peer.Ask("get A"), "1");

  // A fold replaces the hive file and removes the journal the peer read;
  // what either writes next goes into a new journal the other must find.
  ASSERT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  ASSERT_EQ(Set("B", 2), ERROR_SUCCESS);
  EXPECT_EQ(peer.Ask("get B"), "2");
  ASSERT_EQ(peer.Ask("set C 3"), "ok");
  EXPECT_EQ(Get("C"), "3");
  ASSERT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  ASSERT_EQ(peer.Ask("set A 4"), "ok");
  EXPECT_EQ(Get("A"), "4");
  ASSERT_EQ(Set("B", 5), ERROR_SUCCESS);
  EXPECT_EQ(peer.Ask("get B"), "5");
  EXPECT_EQ(peer.Ask("get A"), "4");

  // The peer folds as it ends; this process writes on over the hive it left.
  EXPECT_EQ(peer.Stop(), 0);
  EXPECT_FALSE(Exists(Hive() + ".journal"));
  ASSERT_EQ(Set("D", 6), ERROR_SUCCESS);
  EXPECT_EQ(Get("A") + Get("B") + Get("C") + Get("D"), "4536");
  EXPECT_EQ(zephtest::RunChild("RegistryCountHas", {"A", "B", "C", "D"}), 0);
}

// Sets args[0] to args[1] and ends in order (its journal folded).
ZEPH_CHILD_ROUTINE(RegistryCountSet) {
  return Set(args.at(0), DWORD(std::stoul(args.at(1)))) == ERROR_SUCCESS ? 0 : 3;
}

// The values named in args are there.
ZEPH_CHILD_ROUTINE(RegistryCountHas) {
  for (const std::string& name : args)
    if (Get(name) == "-") return 2;
  return 0;
}

TEST_F(RegistryCountTest, ADamagedCountMakesProcessesReadTheFilesUntilAWriterMendsIt) {
  struct Case {
    const char* what;
    bool mappedFirst;  // this process maps the count before it is damaged
    bool writable;     // a writer can mend it
  } cases[] = {{"overwritten in place", true, true},
               {"cut short", false, true},
               {"a folder in its place", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zephtest::TempDir folder;
    zephtest::ScopedEnv env("ZEPH_CONFIG_DIR", folder.path());
    const std::string count = folder.file("registry/user.reg.seq");
    ASSERT_EQ(zephtest::RunChild("RegistryCountSet", {"A", "1"}), 0);
    ASSERT_TRUE(Exists(count));
    if (c.mappedFirst) { ASSERT_EQ(Get("A"), "1"); }
    const std::string what = c.what;
    if (what == "overwritten in place") {
      // The same size, so a process that maps it reads the new bytes.
      int fd = open(count.c_str(), O_WRONLY);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(pwrite(fd, "garbage!garbage!", 16, 0), 16);
      close(fd);
    } else if (what == "cut short") {
      ASSERT_EQ(truncate(count.c_str(), 5), 0);
    } else {
      ASSERT_EQ(unlink(count.c_str()), 0);
      ASSERT_EQ(mkdir(count.c_str(), 0700), 0);
    }
    EXPECT_EQ(Get("A"), "1");

    // Another process's change is seen whether or not the count could be mended.
    EXPECT_EQ(zephtest::RunChild("RegistryCountSet", {"B", "2"}), c.writable ? 0 : 3);
    EXPECT_EQ(Get("B"), c.writable ? "2" : "-");
    EXPECT_EQ(Set("C", 3), c.writable ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED)
        << "a writer that cannot move the count changes nothing";
    EXPECT_EQ(zephtest::RunChild("RegistryCountHas", c.writable ? std::vector<std::string>{"A", "B", "C"}
                                                                : std::vector<std::string>{"A"}),
              0);
    if (c.writable) {
      ASSERT_EQ(zephtest::RunChild("RegistryCountSet", {"D", "4"}), 0);
      EXPECT_EQ(Get("D"), "4");
      zwin::reg::ChangeCount mended;
      ASSERT_TRUE(mended.Open(count));
      EXPECT_EQ(mended.Now() % 2, 0u) << "whole again and settled";
    }
  }
}

// Whether some process waits for the flock on the file with inode ino.
bool SomeoneWaitsFor(ino_t ino) {
  std::ifstream locks("/proc/locks");
  const std::string tail = ":" + std::to_string(ino) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("->") != std::string::npos && line.find(tail) != std::string::npos) return true;
  return false;
}

TEST_F(RegistryCountTest, AWriterCatchesUpUnderTheLockWithWhatChangedWhileItWaited) {
  // The hive another writer will put in place: A and Y.
  std::string other;
  {
    zephtest::TempDir folder;
    zephtest::ScopedEnv env("ZEPH_CONFIG_DIR", folder.path());
    ASSERT_EQ(zephtest::RunChild("RegistryCountSet", {"A", "1"}), 0);
    ASSERT_EQ(zephtest::RunChild("RegistryCountSet", {"Y", "2"}), 0);
    std::ifstream in(folder.file("registry/user.reg"), std::ios::binary);
    other.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_FALSE(other.empty());
  }
  ASSERT_EQ(Set("A", 1), ERROR_SUCCESS);
  ASSERT_TRUE(Exists(Hive() + ".journal"));

  // Hold the lock as that writer does; this process's write waits for it,
  // its tree caught up before the lock was asked for.
  const std::string lockPath = Hive() + ".lock";
  const int lock = open(lockPath.c_str(), O_RDWR);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  struct stat st;
  ASSERT_EQ(fstat(lock, &st), 0);
  LONG written = ERROR_INVALID_FUNCTION;
  std::thread writer([&] { written = Set("X", 3); });
  while (!SomeoneWaitsFor(st.st_ino)) std::this_thread::yield();

  // The other writer replaces the hive and removes the journal, moving the count.
  zwin::reg::ChangeCount count;
  ASSERT_EQ(count.OpenForChange(Count(), 0600), 0);
  count.Begin();
  std::ofstream(Hive() + ".test-tmp", std::ios::binary) << other;
  ASSERT_EQ(std::rename((Hive() + ".test-tmp").c_str(), Hive().c_str()), 0);
  ASSERT_EQ(unlink((Hive() + ".journal").c_str()), 0);
  count.End();
  flock(lock, LOCK_UN);
  writer.join();
  close(lock);

  ASSERT_EQ(written, ERROR_SUCCESS);
  EXPECT_EQ(Get("Y") + Get("X"), "23");
  EXPECT_EQ(zephtest::RunChild("RegistryCountHas", {"A", "X", "Y"}), 0) << "the write went into the new journal";
}

}  // namespace

// The registry's journal: a change is seen by every process at once, without
// the hive file being rewritten; the journal is folded into the hive at a
// size, on RegFlushKey and as a process ends. A cut-short or damaged end of
// the journal is dropped, and a fold cut short never applies a change twice.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "RegistryBehindItsBack.h"
#include "TempDir.h"
#include "zwin/RegistryDiag.h"

namespace {

// Relative to HKEY_CURRENT_USER. Create opens it by default and GetDword reads from it, in the
// parent and in the child routines alike.
const char kKey[] = "Software\\Zeph\\Journal";

// A missing file yields an empty string, just as an empty file does, so tests that care about the
// difference ask Exists.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// As a writer of the registry would: beside, then renamed over, the writer
// dying before it settled the change count. path is a hive or its journal.
void PlaceFile(const std::string& path, const std::string& bytes) {
  const std::string tmp = path + ".test-tmp";
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before
  // the rename.
  std::ofstream(tmp, std::ios::binary | std::ios::trunc) << bytes;
  // The rename swaps the file in one step: a reader finds the former content or the new one, never
  // half of it. A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(std::rename(tmp.c_str(), path.c_str()), 0) << path;
  const std::string journal = ".journal";
  // LeaveChangeUnderWay gets the hive's path in both cases: "user.reg.journal" is cut back to
  // "user.reg", and "user.reg" is passed as it is.
  const bool isJournal = path.size() > journal.size() && path.ends_with(journal);
  ASSERT_TRUE(zephtest::LeaveChangeUnderWay(isJournal ? path.substr(0, path.size() - journal.size()) : path));
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The whole tree below a key: names, last-write times, values and their data.
void DumpKey(HKEY key, const std::string& indent, std::string* out) {
  char name[512];
  // A value with more data than this would make the enumeration fail and end the loop early. The
  // longest one written in these tests has 1001 bytes.
  std::vector<BYTE> data(8192);
  for (DWORD i = 0;; ++i) {
    // Both sizes are set anew on each turn, because the call overwrites them with the lengths it
    // found.
    DWORD cch = sizeof(name), type = 0, size = DWORD(data.size());
    if (RegEnumValueA(key, i, name, &cch, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) break;
    *out += indent + "=" + name + " " + std::to_string(type) + " " +
            std::string(reinterpret_cast<char*>(data.data()), size) + "\n";
  }
  for (DWORD i = 0;; ++i) {
    DWORD cch = sizeof(name);
    // The write time goes into the dump, so two dumps are equal only if folding and replaying kept
    // the times of the keys too.
    FILETIME written{};
    if (RegEnumKeyExA(key, i, name, &cch, nullptr, nullptr, nullptr, &written) != ERROR_SUCCESS) break;
    *out += indent + name + " @" + std::to_string(written.dwHighDateTime) + "." +
            std::to_string(written.dwLowDateTime) + "\n";
    HKEY sub = nullptr;
    // A key that is listed but cannot be opened leaves a mark in the text, so the dump differs
    // from that of an intact tree.
    if (RegOpenKeyExA(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) {
      *out += indent + "  <cannot open>\n";
      continue;
    }
    DumpKey(sub, indent + "  ", out);
    RegCloseKey(sub);
  }
}

std::string Dump() {
  std::string out;
  DumpKey(HKEY_CURRENT_USER, "", &out);
  return out;
}

// Writes what this process sees of the user hive to args[0].
ZEPH_CHILD_ROUTINE(RegistryJournalDump) {
  std::ofstream(args.at(0), std::ios::binary) << Dump();
  // Exit code 1 tells the parent that the dump was written but a registry problem was met on the
  // way.
  return zwin::RegistryProblems().empty() ? 0 : 1;
}

// The child has to build its tree from the files, so comparing its dump with Dump() here checks
// the files against the tree this process holds. EXPECT is used because ASSERT cannot stand in a
// function that returns a value.
std::string ChildDump(const std::string& file) {
  EXPECT_EQ(zephtest::RunChild("RegistryJournalDump", {file}), 0);
  return ReadFile(file);
}

// The names come in enumeration order, which the tests compare: a value deleted and set again
// moves behind the others.
std::vector<std::string> ValueNames(HKEY key) {
  std::vector<std::string> names;
  char name[256];
  for (DWORD i = 0;; ++i) {
    DWORD cch = sizeof(name);
    if (RegEnumValueA(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.push_back(name);
  }
  return names;
}

// Returns the registry's status, where success is 0, so callers can chain calls with || and stop
// at the first failure.
LONG SetDword(HKEY key, const char* name, DWORD v) {
  return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof(v));
}

// Any failure gives the value of missing, a value of another type included, since only REG_DWORD
// is accepted. Tests therefore must not store 0xFFFFFFFF itself.
DWORD GetDword(const char* name, DWORD missing = 0xFFFFFFFFu) {
  DWORD v = 0, size = sizeof(v);
  return RegGetValueA(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_DWORD, nullptr, &v, &size) == ERROR_SUCCESS ? v
                                                                                                           : missing;
}

class RegistryJournalTest : public ::testing::Test {
 protected:
  // Declared before the two environment settings, which take their paths from it; members are
  // destroyed in reverse order, so it also outlives them.
  zephtest::TempDir dir;
  zephtest::ScopedEnv user{"ZEPH_CONFIG_DIR", dir.file("user")};
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.file("machine")};

  std::string Hive() const { return dir.file("user/registry/user.reg"); }
  std::string Journal() const { return Hive() + ".journal"; }

  // Parents that do not exist are made on the way. The caller owns the handle and must close it.
  HKEY Create(const char* path = kKey) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }
};

// Sees what the parent wrote, then changes every kind of thing and ends
// without any orderly shutdown (args[0] "crash") or with one.
ZEPH_CHILD_ROUTINE(RegistryJournalChildChanges) {
  if (GetDword("FromParent") != 1) return 2;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return 3;
  HKEY made = nullptr;
  // Deleting something that is not there is a failure as well, so the parent must have put "Gone"
  // and "Old" in place before each run.
  if (SetDword(key, "FromChild", 2) || RegDeleteValueA(key, "Gone") || RegDeleteTreeA(key, "Old") ||
      RegCreateKeyExA(key, "New\\Below", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made, nullptr))
    return 4;
  RegCloseKey(made);
  RegCloseKey(key);
  // _Exit runs neither atexit handlers nor static destructors, so nothing that hangs on an orderly
  // end can fold the journal.
  if (args.at(0) == "crash") std::_Exit(0);
  return 0;
}

TEST_F(RegistryJournalTest, ChangesReachOtherProcessesWithoutAFlush) {
  HKEY key = Create();
  // "Inner" gives the child's RegDeleteTreeA a subkey to take away along with "Old".
  RegCloseKey(Create("Software\\Zeph\\Journal\\Old\\Inner"));
  ASSERT_EQ(SetDword(key, "FromParent", 1), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(key, "Gone", 1), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(Hive())) << "nothing is folded yet";
  EXPECT_TRUE(Exists(Journal()));

  // The child's changes show here at once, this process holding the tree.
  ASSERT_EQ(zephtest::RunChild("RegistryJournalChildChanges", {"crash"}), 0);
  EXPECT_EQ(GetDword("FromChild"), 2u);
  EXPECT_EQ(GetDword("Gone"), 0xFFFFFFFFu);
  HKEY probe = nullptr;
  EXPECT_EQ(RegOpenKeyExA(key, "Old", 0, KEY_READ, &probe), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegOpenKeyExA(key, "New\\Below", 0, KEY_READ, &probe), ERROR_SUCCESS);
  RegCloseKey(probe);
  EXPECT_FALSE(Exists(Hive())) << "a child that crashed folds nothing";

  // A child that ends in order folds what it wrote into the hive.
  ASSERT_EQ(SetDword(key, "Gone", 1), ERROR_SUCCESS);
  // The first child removed "Gone" and "Old". Without both restored, the second one would stop
  // with code 4.
  RegCloseKey(Create("Software\\Zeph\\Journal\\Old"));
  const std::string seen = Dump();
  ASSERT_EQ(zephtest::RunChild("RegistryJournalChildChanges", {"exit"}), 0);
  EXPECT_TRUE(Exists(Hive()));
  EXPECT_FALSE(Exists(Journal()));
  // With the journal gone, the new process can only have this tree from the hive file.
  EXPECT_EQ(ChildDump(dir.file("after-exit.txt")), Dump());
  EXPECT_NE(Dump(), seen);
  RegCloseKey(key);
}

// Sets a value under every root to args[1] and ends in order (args[0] "exit")
// or without any orderly shutdown.
ZEPH_CHILD_ROUTINE(RegistryJournalChildChangesEveryRoot) {
  const DWORD value = DWORD(std::stoul(args.at(1)));
  // The value is set on the root itself, with no subkey, so each of the three hives gets a change
  // of its own.
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT})
    if (SetDword(root, "AtExit", value) != ERROR_SUCCESS) return 2;
  if (args.at(0) == "crash") std::_Exit(0);
  return 0;
}

// The exit folds every hive the process wrote to, each into its own file.
TEST_F(RegistryJournalTest, AnOrderlyExitFoldsEveryHiveItChanged) {
  const std::string hives[] = {Hive(), dir.file("machine/registry/machine.reg"),
                               dir.file("machine/registry/classes.reg")};
  // The crashed child leaves 7 in the journals and no hive, which shows that the hives seen later
  // come from the orderly exit. The second child writes 8 because setting 7 again would change
  // nothing.
  ASSERT_EQ(zephtest::RunChild("RegistryJournalChildChangesEveryRoot", {"crash", "7"}), 0);
  for (const std::string& hive : hives) {
    SCOPED_TRACE(hive);
    EXPECT_TRUE(Exists(hive + ".journal"));
    EXPECT_FALSE(Exists(hive)) << "a child that crashed folds nothing";
  }
  ASSERT_EQ(zephtest::RunChild("RegistryJournalChildChangesEveryRoot", {"exit", "8"}), 0);
  for (const std::string& hive : hives) {
    SCOPED_TRACE(hive);
    EXPECT_FALSE(Exists(hive + ".journal"));
    std::ifstream in(hive);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("AtExit"), std::string::npos) << text.str();
  }
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT}) {
    DWORD v = 0, size = sizeof(v);
    EXPECT_EQ(RegGetValueA(root, nullptr, "AtExit", RRF_RT_REG_DWORD, nullptr, &v, &size), ERROR_SUCCESS);
    EXPECT_EQ(v, 8u);
  }
}

TEST_F(RegistryJournalTest, JournalAndHiveTakeTheModeOfTheirRoot) {
  // Under this mask a file asked for with 0666 would come out as 0644, so the 0600 of the user
  // hive cannot be the work of the mask alone. The mask belongs to the whole process and is put
  // back at the end.
  const mode_t old = umask(022);
  struct Case {
    HKEY root;
    std::string hive;
    mode_t mode;
  } cases[] = {{HKEY_CURRENT_USER, Hive(), 0600},
               {HKEY_LOCAL_MACHINE, dir.file("machine/registry/machine.reg"), 0644},
               {HKEY_CLASSES_ROOT, dir.file("machine/registry/classes.reg"), 0644}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hive);
    ASSERT_EQ(SetDword(c.root, "v", 1), ERROR_SUCCESS);
    struct stat st;
    ASSERT_EQ(stat((c.hive + ".journal").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.mode);
    ASSERT_EQ(RegFlushKey(c.root), ERROR_SUCCESS);
    EXPECT_FALSE(Exists(c.hive + ".journal"));
    // The fold replaces the journal by a hive file, so the mode is checked a second time on that
    // file.
    ASSERT_EQ(stat(c.hive.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.mode);
  }
  umask(old);
}

TEST_F(RegistryJournalTest, FoldsBySizeAndByFlushKeepTheTree) {
  HKEY key = Create();
  // With its terminator each value has 1001 bytes. A hundred of them make 100,100 bytes, well over
  // 64 * 1024 = 65,536, so at least one fold has to happen in the loop.
  const std::string text(1000, 'x');
  bool folded = false;
  for (int i = 0; i < 100; ++i) {
    const std::string name = "Value" + std::to_string(i);
    ASSERT_EQ(RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             DWORD(text.size() + 1)),
              ERROR_SUCCESS);
    struct stat st;
    // A journal that is missing right after a successful write was folded by that write. Otherwise
    // it may exceed 65,536 bytes by no more than 2048, room for the record that crosses the mark.
    if (stat(Journal().c_str(), &st) != 0) folded = true;
    else EXPECT_LT(st.st_size, 64 * 1024 + 2048) << "folded once past its size";
  }
  EXPECT_TRUE(folded);
  EXPECT_TRUE(Exists(Hive()));
  const std::string tree = Dump();
  // At this point the values may be split between hive and journal, so the child has to put both
  // together. After the flush below it has the hive alone.
  EXPECT_EQ(ChildDump(dir.file("by-size.txt")), tree);

  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(Journal()));
  EXPECT_EQ(Dump(), tree);
  EXPECT_EQ(ChildDump(dir.file("by-flush.txt")), tree);
  EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS) << "nothing to fold";
  RegCloseKey(key);
}

// A value set to what it holds changes nothing, so a start that writes back
// the settings it read leaves no journal for its exit to fold. Another type
// with the same bytes is a change.
TEST_F(RegistryJournalTest, ASetToWhatTheValueHoldsLeavesNoJournal) {
  HKEY key = Create();
  const char text[] = "peloWend";
  ASSERT_EQ(SetDword(key, "Priority", 128), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
  // The flush removes the journal, so one found after the next two sets could only come from them.
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  ASSERT_FALSE(Exists(Journal()));

  EXPECT_EQ(SetDword(key, "Priority", 128), ERROR_SUCCESS);
  // "name" finds the value "Name", since case does not count. The list below shows that neither a
  // second value nor a new spelling came of it.
  EXPECT_EQ(RegSetValueExA(key, "name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(Journal()));
  EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"Priority", "Name"}));

  // The same four bytes as the DWORD 128 stored before, so that only the type differs.
  const DWORD priority = 128;
  ASSERT_EQ(RegSetValueExA(key, "Priority", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&priority), sizeof priority),
            ERROR_SUCCESS);
  EXPECT_TRUE(Exists(Journal()));
  DWORD type = 0;
  ASSERT_EQ(RegQueryValueExA(key, "Priority", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, DWORD(REG_BINARY));
  // Turns the type back to REG_DWORD as well, without which GetDword would report the value as
  // missing.
  ASSERT_EQ(SetDword(key, "Priority", 64), ERROR_SUCCESS);
  EXPECT_EQ(ChildDump(dir.file("changed.txt")), Dump());
  EXPECT_EQ(GetDword("Priority"), 64u);
  RegCloseKey(key);
}

TEST_F(RegistryJournalTest, AFoldCutShortBeforeTheJournalWentAppliesNothingTwice) {
  HKEY key = Create();
  SetDword(key, "A", 1);
  RegCloseKey(Create("Software\\Zeph\\Journal\\Sub\\Deep"));
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  // This hive holds A = 1 and Sub\Deep, but neither W nor Kept: those exist only in the journal
  // read below.
  const std::string before = ReadFile(Hive());
  // Replayed once more over the folded hive, these would put A behind W.
  RegDeleteValueA(key, "A");
  SetDword(key, "A", 3);
  SetDword(key, "W", 2);
  HKEY sub = Create("Software\\Zeph\\Journal\\Sub");
  // A null subkey empties Sub, values and subkeys, but leaves Sub itself, so Kept can still be set
  // through the same handle.
  RegDeleteTreeA(sub, nullptr);
  SetDword(sub, "Kept", 4);
  RegCloseKey(sub);
  // Has to be read before the flush, which removes the file.
  const std::string journal = ReadFile(Journal());
  const std::string tree = Dump();
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  const std::string after = ReadFile(Hive());
  RegCloseKey(key);

  struct Case {
    const char* what;
    const std::string* hive;
    bool journalLeft;
  } cases[] = {{"not yet folded", &before, true},
               {"hive written, journal not yet removed", &after, true},
               {"folded", &after, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case lays out the files as a process dying at that moment would leave them. This
    // process still holds a tree from earlier and has to notice that the files were replaced.
    PlaceFile(Hive(), *c.hive);
    if (c.journalLeft) PlaceFile(Journal(), journal);
    else unlink(Journal().c_str());
    EXPECT_EQ(Dump(), tree);
    EXPECT_EQ(ChildDump(dir.file("crash.txt")), tree);
    // A later change goes on top, the leftover journal counted once.
    HKEY again = Create();
    ASSERT_EQ(SetDword(again, "Later", 5), ERROR_SUCCESS);
    // The order gives a second replay away. Over the folded hive with A, W, deleting A leaves W,
    // and setting A puts it last: W, A, Later.
    EXPECT_EQ(ValueNames(again), (std::vector<std::string>{"A", "W", "Later"}));
    EXPECT_EQ(ChildDump(dir.file("later.txt")), Dump());
    ASSERT_EQ(RegDeleteValueA(again, "Later"), ERROR_SUCCESS);
    RegCloseKey(again);
  }
  EXPECT_TRUE(zwin::RegistryProblems().empty() || zwin::RegistryProblems().back().file != Journal());
}

TEST_F(RegistryJournalTest, ACutShortOrDamagedEndIsDroppedAndOnlyDamageReported) {
  struct Case {
    const char* what;
    bool damaged;
  } cases[] = {{"cut short", false}, {"a byte changed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zephtest::TempDir folder;
    // Each case gets a user folder of its own, so it starts without a hive or journal from the
    // case before. Create must come after this to open its key there.
    zephtest::ScopedEnv env("ZEPH_CONFIG_DIR", folder.path());
    const std::string hive = folder.file("registry/user.reg"), journal = hive + ".journal";
    HKEY key = Create();
    SetDword(key, "A", 1);
    const std::string head = ReadFile(journal);
    SetDword(key, "B", 2);
    // The journal grows at its end, so whatever follows the bytes that were there after A is the
    // record of B.
    std::string last = ReadFile(journal).substr(head.size());
    ASSERT_GT(last.size(), 12u);
    // One flipped bit leaves the length as it was, so the record looks complete and only its
    // checksum tells. Cutting it in half instead looks like a writer that died in the middle.
    if (c.damaged) last[last.size() - 2] ^= 0x40;
    else last.resize(last.size() / 2);
    const std::string written = head + last;
    PlaceFile(journal, written);
    // The list of problems grows over the life of the process, so only the difference from this
    // count belongs to the case.
    const size_t problems = zwin::RegistryProblems().size();

    EXPECT_EQ(GetDword("A"), 1u);
    EXPECT_EQ(GetDword("B"), 0xFFFFFFFFu);
    // Reading once more gives a second report the chance to appear, which the count below would
    // show.
    EXPECT_EQ(GetDword("A"), 1u);
    auto found = zwin::RegistryProblems();
    ASSERT_EQ(found.size(), problems + (c.damaged ? 1 : 0)) << "reported once";
    if (c.damaged) {
      EXPECT_EQ(found.back().file, journal);
      EXPECT_NE(found.back().reason.find("checksum"), std::string::npos) << found.back().reason;
      ASSERT_EQ(found.back().movedTo.rfind(journal + ".corrupt-", 0), 0u) << found.back().movedTo;
      // The copy set aside holds the whole journal, the good record of A included, not just the
      // damaged end.
      EXPECT_EQ(ReadFile(found.back().movedTo), written);
    }
    // The child answers 4 if it meets any problem, so 0 shows that a journal already set aside is
    // not reported by the next process again.
    EXPECT_EQ(zephtest::RunChild("RegistryJournalReadsAOnly"), 0);

    // The next writer drops the cut-short end; later changes are kept.
    ASSERT_EQ(SetDword(key, "C", 3), ERROR_SUCCESS);
    // A second change shows that the journal can be appended to after its repair. Were C or D put
    // behind the broken end, a reader stopping there would lose them.
    ASSERT_EQ(SetDword(key, "D", 4), ERROR_SUCCESS);
    EXPECT_EQ(GetDword("C"), 3u);
    EXPECT_EQ(zephtest::RunChild("RegistryJournalReadsAOnly", {"C", "D"}), 0);
    EXPECT_EQ(zwin::RegistryProblems().size(), found.size());
    RegCloseKey(key);
  }
}

TEST_F(RegistryJournalTest, AJournalWhoseWriterDiedBeforeItsHeaderIsFoldedAway) {
  HKEY key = Create();
  ASSERT_EQ(SetDword(key, "A", 1), ERROR_SUCCESS);
  // Puts A into the hive, while B, set next, exists only in the journal and is lost with it.
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  SetDword(key, "B", 2);
  const std::string header = ReadFile(Journal()).substr(0, 10);
  // First a journal with no bytes at all, then one with the first 10 bytes of a real one; neither
  // holds the record of B.
  for (const std::string& left : {std::string(), header}) {
    SCOPED_TRACE(left.size());
    PlaceFile(Journal(), left);
    const size_t problems = zwin::RegistryProblems().size();
    EXPECT_EQ(GetDword("A"), 1u);
    EXPECT_EQ(GetDword("B"), 0xFFFFFFFFu);
    ASSERT_EQ(SetDword(key, "C", 3), ERROR_SUCCESS);
    EXPECT_EQ(zephtest::RunChild("RegistryJournalReadsAOnly", {"C"}), 0);
    // A journal that ends inside its header counts as cut short, not as damaged, so nothing is
    // reported.
    EXPECT_EQ(zwin::RegistryProblems().size(), problems);
    RegDeleteValueA(key, "C");
  }
  RegCloseKey(key);
}

// A is there and B is not; so are the values named in args.
ZEPH_CHILD_ROUTINE(RegistryJournalReadsAOnly) {
  // The exit code tells which check failed: 2 for A or B, 3 for a named value that is missing, 4
  // for a reported problem.
  if (GetDword("A") != 1 || GetDword("B") != 0xFFFFFFFFu) return 2;
  for (const std::string& name : args)
    if (GetDword(name.c_str()) == 0xFFFFFFFFu) return 3;
  return zwin::RegistryProblems().empty() ? 0 : 4;
}

}  // namespace

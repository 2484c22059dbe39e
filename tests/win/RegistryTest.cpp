/*
 * Runs the Windows registry calls against hives kept in files and checks result codes, sizes,
 * exact bytes and what other processes see. The fixture points two environment variables at
 * folders inside a temporary one, and its small helpers create keys and write and read values
 * there. Child routines make the same calls in a process of their own and answer with an exit
 * code, 0 for success, which the starting test compares. The damage tests go below the calls: they
 * flush a good hive, overwrite its file on disk, then expect the next call through an already open
 * handle to notice. Expected numbers are spelled as little-endian bytes, so a DWORD of 8 is 08 00
 * 00 00.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "RegistryBehindItsBack.h"
#include "TempDir.h"
#include "zwin/RegistryDiag.h"

namespace {

// Reads the whole file in binary, so NULs and line ends arrive unchanged. A file that cannot be
// opened gives an empty string, the same answer as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces whatever the file held. The stream closes when the function returns, so the bytes are
// out of its buffer before the caller goes on to the next registry call.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}


// Takes the length because a plain conversion from a literal stops at the first NUL: "\x08\0\0\0"
// would become one byte instead of four.
std::string Bytes(const char* s, size_t n) { return std::string(s, n); }

// Every value type, with data that a lossy format would damage: NULs, Big5
// bytes whose trail is '\', blanks, '%'.
struct TypedValue {
  // Passed to the calls as raw bytes; one name in the table is not pure ASCII and has blanks in
  // it.
  const char* name;
  DWORD type;
  // The exact bytes to store and to expect back. String types carry their terminator here, so that
  // data.size() is also the size a query must report.
  std::string data;
};
const std::vector<TypedValue>& AllTypes() {
  // Built once on first use and then shared by reference. A child process builds the same table
  // from the same code, so it knows what to expect without being sent anything.
  static const std::vector<TypedValue> values = {
      {"Text", REG_SZ, std::string("許功蓋 a%20b\\c") + '\0'},
      {"Expand", REG_EXPAND_SZ, std::string("%HOME%\\x") + '\0'},
      {"Dword", REG_DWORD, Bytes("\x78\x56\x34\x12", 4)},
      {"Qword", REG_QWORD, Bytes("\x01\x02\x03\x04\x05\x06\x07\x88", 8)},
      {"Binary", REG_BINARY, Bytes("\x00\xFF\x0A\x0D\x20\x25", 6)},
      {"Multi", REG_MULTI_SZ, Bytes("one\0許功\0\0", 10)},
      {"None", REG_NONE, Bytes("\x00\x01", 2)},
      {"EmptyBinary", REG_BINARY, std::string()},
      {"\xA4\x41 name with blanks", REG_DWORD, Bytes("\x01\x00\x00", 3)},  // an odd size is kept
  };
  return values;
}

// Tests and child routines both use this path, which is how a child finds the values its parent
// wrote.
const char kAppKey[] = "Software\\Zeph\\peloWend";

class RegistryTest : public ::testing::Test {
 protected:
  // Must stay the first member: the two below call dir.file() in their initializers, and members
  // are built in order of declaration. They are also destroyed before it.
  zephtest::TempDir dir;
  // Tests that share a process each bring another folder, so the registry has to follow the
  // current value of this variable and not the one it saw first.
  zephtest::ScopedEnv user{"ZEPH_CONFIG_DIR", dir.file("user")};
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.file("machine")};

  // The path under ZEPH_CONFIG_DIR where the user hive is expected; the damage tests read and
  // overwrite this file directly.
  std::string UserHive() const { return dir.file("user/registry/user.reg"); }

  // Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns
  // a handle. On failure the test therefore goes on with whatever key holds, nullptr at the start.
  // The caller closes the handle.
  HKEY Create(HKEY root, const char* path, REGSAM sam = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, sam, nullptr, &key, nullptr), ERROR_SUCCESS) << path;
    return key;
  }
  static LONG SetDword(HKEY key, const char* name, DWORD v) {
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof(v));
  }
  // The size counts the terminator: "abc" is stored as 4 bytes. A null name is passed on as it is,
  // which the default value test relies on.
  static LONG SetString(HKEY key, const char* name, const std::string& s) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(s.c_str()), DWORD(s.size() + 1));
  }
  // Asks for the size first, then reads into a buffer of just that size. A value that cannot be
  // queried gives the text "<missing>", so a comparison with expected bytes fails with a readable
  // message instead of looking like empty data.
  static std::string Query(HKEY key, const char* name, DWORD* type = nullptr) {
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS) return "<missing>";
    std::string data(size, '\0');
    EXPECT_EQ(RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(data.data()), &size),
              ERROR_SUCCESS);
    // The second call may change size, so the string is cut to what was really delivered.
    data.resize(size);
    return data;
  }
};

TEST_F(RegistryTest, EveryTypeRoundTripsWithSizeQueries) {
  HKEY key = Create(HKEY_CURRENT_USER, kAppKey);
  for (const TypedValue& v : AllTypes())
    ASSERT_EQ(RegSetValueExA(key, v.name, 0, v.type, reinterpret_cast<const BYTE*>(v.data.data()),
                             DWORD(v.data.size())),
              ERROR_SUCCESS)
        << v.name;
  for (const TypedValue& v : AllTypes()) {
    SCOPED_TRACE(v.name);
    // The odd starting type shows that the size query fills in the type too, even though no data
    // buffer is given.
    DWORD type = 0xDEAD, size = 0;
    ASSERT_EQ(RegQueryValueExA(key, v.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, v.type);
    EXPECT_EQ(size, v.data.size());
    if (!v.data.empty()) {
      // One byte short on purpose. The call must refuse with ERROR_MORE_DATA and still report the
      // full size: for the 8-byte Qword, 7 goes in and 8 comes out. A value of one byte would
      // leave this vector empty and turn the call into a plain size query, hence the two expected
      // results below.
      std::vector<BYTE> small(v.data.size() - 1, 0xCC);
      DWORD smallSize = DWORD(small.size());
      EXPECT_EQ(RegQueryValueExA(key, v.name, nullptr, nullptr, small.empty() ? nullptr : small.data(), &smallSize),
                small.empty() ? ERROR_SUCCESS : ERROR_MORE_DATA);
      EXPECT_EQ(smallSize, v.data.size());
    }
    // Eight spare bytes filled with 0xCC make a write past the end visible, and they keep the
    // buffer non-empty for EmptyBinary.
    std::vector<BYTE> big(v.data.size() + 8, 0xCC);
    DWORD bigSize = DWORD(big.size());
    ASSERT_EQ(RegQueryValueExA(key, v.name, nullptr, &type, big.data(), &bigSize), ERROR_SUCCESS);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(big.data()), bigSize), v.data);
    EXPECT_EQ(big[bigSize], 0xCC);  // nothing written past the data
  }
  // With no type, data or size pointer the call is a bare test for existence; later tests use it
  // the same way.
  EXPECT_EQ(RegQueryValueExA(key, "Absent", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

// Each child reads the table back from the hive file: nothing is shared but it.
ZEPH_CHILD_ROUTINE(RegistryReadAllTypes) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 2;
  int bad = 0;
  for (const TypedValue& v : AllTypes()) {
    DWORD type = 0;
    // The extra byte keeps data() from being null for the empty value, where a null pointer would
    // ask for the size and not the data. It also leaves room for a value one byte too long, which
    // then fails the comparison.
    std::vector<BYTE> buf(v.data.size() + 1);
    DWORD size = DWORD(buf.size());
    if (RegQueryValueExA(key, v.name, nullptr, &type, buf.data(), &size) != ERROR_SUCCESS || type != v.type ||
        std::string(reinterpret_cast<char*>(buf.data()), size) != v.data)
      ++bad;
  }
  RegCloseKey(key);
  // Exit code 2 means the key could not be opened, 3 that at least one value was missing or
  // different.
  return bad ? 3 : 0;
}

ZEPH_CHILD_ROUTINE(RegistrySetAndCrash) {
  HKEY key = nullptr;
  // The result is tested as a number: ERROR_SUCCESS is 0, so a nonzero result means failure.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr)) return 2;
  DWORD v = DWORD(std::stoul(args.at(0)));
  if (RegSetValueExA(key, "FromChild", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4)) return 3;
  std::_Exit(0);  // no orderly shutdown: the acknowledged write must already be in the journal
}

TEST_F(RegistryTest, AnotherProcessSeesEveryWrite) {
  HKEY key = Create(HKEY_CURRENT_USER, kAppKey);
  for (const TypedValue& v : AllTypes())
    RegSetValueExA(key, v.name, 0, v.type, reinterpret_cast<const BYTE*>(v.data.data()), DWORD(v.data.size()));
  EXPECT_EQ(zephtest::RunChild("RegistryReadAllTypes"), 0);

  // This process has the hive loaded; a child's later writes must show.
  for (DWORD n : {7u, 8u}) {
    // Two rounds, because the first could pass merely by loading the hive late. The second shows
    // that a hive read again after 7 is read once more for 8.
    ASSERT_EQ(zephtest::RunChild("RegistrySetAndCrash", {std::to_string(n)}), 0);
    DWORD got = 0, size = sizeof(got);
    ASSERT_EQ(RegQueryValueExA(key, "FromChild", nullptr, nullptr, reinterpret_cast<BYTE*>(&got), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(got, n);
  }
  // Our next write must not undo the child's.
  SetDword(key, "Mine", 1);
  // Expects 8, the value of the last child. If SetDword had saved this process's older picture of
  // the hive, FromChild would be 7 or gone.
  EXPECT_EQ(Query(key, "FromChild"), Bytes("\x08\0\0\0", 4));
  RegCloseKey(key);
}

// Writes 25 values named by the prefix in args[0] and a number, procA0 to procA24. The same body
// runs as a child process and, called directly, as a thread, so both kinds of writer do identical
// work on one key.
ZEPH_CHILD_ROUTINE(RegistryWriteMany) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)) return 2;
  for (int i = 0; i < 25; ++i) {
    std::string name = args.at(0) + std::to_string(i);
    DWORD v = DWORD(i);
    if (RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4)) return 3;
  }
  RegCloseKey(key);
  return 0;
}

TEST_F(RegistryTest, ConcurrentWritersInProcessesAndThreadsLoseNothing) {
  // The children start before the threads and are waited for after them, so that the four writers
  // can overlap. Each has its own prefix; a shared one would make them overwrite each other and
  // spoil the count.
  std::vector<int> pids = {zephtest::StartChild("RegistryWriteMany", {"procA"}),
                           zephtest::StartChild("RegistryWriteMany", {"procB"})};
  std::vector<std::thread> threads;
  for (const char* prefix : {"threadA", "threadB"})
    threads.emplace_back([prefix] { ZephChild_RegistryWriteMany({prefix}); });
  for (auto& t : threads) t.join();
  for (int pid : pids) EXPECT_EQ(zephtest::WaitChild(pid), 0);

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  // Four writers with 25 values each. The threads' return codes are dropped by the lambda, so a
  // write that failed there shows up here as a lower count.
  EXPECT_EQ(values, 100u);
  // The last value of that writer: 24 is 0x18.
  EXPECT_EQ(Query(key, "procB24"), Bytes("\x18\0\0\0", 4));
  EXPECT_EQ(Query(key, "threadA3"), Bytes("\x03\0\0\0", 4));
  RegCloseKey(key);
}

TEST_F(RegistryTest, StringsAlwaysCarryTheirTerminator) {
  HKEY key = Create(HKEY_CURRENT_USER, kAppKey);
  // Written without the terminator (a common slip): read back with it.
  ASSERT_EQ(RegSetValueExA(key, "NoZero", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3), ERROR_SUCCESS);
  // Three bytes went in and four come out, the added one being the NUL.
  EXPECT_EQ(Query(key, "NoZero"), Bytes("abc\0", 4));
  ASSERT_EQ(RegSetValueExA(key, "Empty", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);
  // A null pointer is accepted when the size is 0, and the value still reads back as one NUL. The
  // same pointer with size 4 is refused at the end of this test.
  EXPECT_EQ(Query(key, "Empty"), Bytes("\0", 1));
  ASSERT_EQ(RegSetValueExA(key, "Multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>("a\0b"), 3), ERROR_SUCCESS);
  // Two NULs are added to the three bytes written: one ends the string "b", the other ends the
  // list.
  EXPECT_EQ(Query(key, "Multi"), Bytes("a\0b\0\0", 5));

  // The size of a REG_SZ includes its terminator: a buffer of strlen bytes is short.
  SetString(key, "Name", "peloWend");
  char buf[8];
  DWORD size = sizeof(buf);
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size), ERROR_MORE_DATA);
  // "peloWend" has 8 characters and fills buf exactly, but the stored value has 9 bytes.
  EXPECT_EQ(size, 9u);
  EXPECT_EQ(RegSetValueExA(key, "Bad", 0, REG_BINARY, nullptr, 4), ERROR_NOACCESS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, DefaultValueHasTheEmptyName) {
  HKEY key = Create(HKEY_CURRENT_USER, kAppKey);
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  SetString(key, "", "default");
  // Written under "" and read under nullptr, then the other way round: both spell the same value.
  EXPECT_EQ(Query(key, nullptr), Bytes("default\0", 8));
  SetString(key, nullptr, "again");
  EXPECT_EQ(Query(key, ""), Bytes("again\0", 6));
  char name[8];
  DWORD cch = sizeof(name);
  ASSERT_EQ(RegEnumValueA(key, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  // The default value takes part in enumeration like the others, with a name of length 0.
  EXPECT_EQ(cch, 0u);
  EXPECT_EQ(RegDeleteValueA(key, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, NamesIgnoreAsciiCaseButKeepTheirFirstSpelling) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Zeph\\MixedCase");
  SetDword(key, "LastHost", 1);
  SetDword(key, "LASTHOST", 2);  // the same value: the spelling stays
  RegCloseKey(key);

  HKEY again = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\zeph\\mixedcase", 0, KEY_READ, &again), ERROR_SUCCESS);
  // The 2 shows that the second write replaced the data, while the enumeration below shows that it
  // did not replace the name.
  EXPECT_EQ(Query(again, "lasthost"), Bytes("\2\0\0\0", 4));
  char name[32];
  DWORD cch = sizeof(name);
  ASSERT_EQ(RegEnumValueA(again, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "LastHost");
  RegCloseKey(again);

  HKEY parent = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\ZEPH", 0, KEY_READ, &parent), ERROR_SUCCESS);
  // cch is both input and output. The call before left the length of "LastHost" in it, so it has
  // to be set to the buffer size again.
  cch = sizeof(name);
  ASSERT_EQ(RegEnumKeyExA(parent, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "MixedCase");
  RegCloseKey(parent);
}

TEST_F(RegistryTest, DoubleByteNamesAreNeitherFoldedNorSplit) {
  HKEY root = Create(HKEY_CURRENT_USER, "Software\\Big5");
  // Trail bytes 0x41 and 0x61 are 'A' and 'a' in ASCII: two different characters.
  HKEY upper = Create(root, "\xA4\x41");
  // Folding case byte by byte would turn this trail byte 0x61 into 0x41 and open the key made just
  // above. The value 1 would then be overwritten by 2 in the checks that follow.
  HKEY lower = Create(root, "\xA4\x61");
  // Each trail byte of this name is 0x5C: it is one name, not a path.
  HKEY trail = Create(root, "許功蓋");
  SetDword(upper, "\xA4\x41", 1);
  SetDword(upper, "\xA4\x61", 2);
  EXPECT_EQ(Query(upper, "\xA4\x41"), Bytes("\1\0\0\0", 4));
  EXPECT_EQ(Query(upper, "\xA4\x61"), Bytes("\2\0\0\0", 4));

  DWORD subkeys = 0;
  RegQueryInfoKeyA(root, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr);
  // One each for upper, lower and trail. A name split at its 0x5C bytes, or two names folded into
  // one, would change the count or the lookups below.
  EXPECT_EQ(subkeys, 3u);
  HKEY found = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Big5\\許功蓋", 0, KEY_READ, &found), ERROR_SUCCESS);
  // 0xB3 is the lead byte of the first character. A key of that name would exist if the path had
  // been cut at the trail byte.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Big5\\\xB3", 0, KEY_READ, &found), ERROR_FILE_NOT_FOUND);
  for (HKEY k : {root, upper, lower, trail}) RegCloseKey(k);
}

TEST_F(RegistryTest, CreateReportsNewOrExistingAndMakesParents) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "A\\B\\C", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
  RegCloseKey(key);
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "a\\b\\c", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            &disposition),
            ERROR_SUCCESS);
  // The path differs from the first only in case, so it names the same key and nothing new is
  // made.
  EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "A\\B", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "A\\D", &key), ERROR_SUCCESS);
  RegCloseKey(key);

  // A leading separator is a bad path, a missing key leaves the result NULL.
  key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "\\A", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "A\\Nope", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // key was set to 1 beforehand, so nullptr here can only come from the calls and not from its
  // starting value.
  EXPECT_EQ(key, nullptr);
}

TEST_F(RegistryTest, EnumerationOrderCountsAndBufferSizes) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Enum");
  for (const char* sub : {"beta", "Alpha", "_under", "Gamma"}) RegCloseKey(Create(key, sub));
  for (const char* value : {"zeta", "Eta", "alpha"}) SetString(key, value, value);

  // Sub-keys come in name order regardless of case; values in the order written.
  std::vector<std::string> subs, values;
  char name[64];
  DWORD cch;
  for (DWORD i = 0;; ++i) {
    // Each call overwrites cch with the name's length, so without this reset a longer name after a
    // short one would fail with ERROR_MORE_DATA.
    cch = sizeof(name);
    LONG r = RegEnumKeyExA(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(r, ERROR_SUCCESS);
    EXPECT_EQ(cch, strlen(name));
    subs.push_back(name);
  }
  // The place of "_under" fixes how case is ignored: '_' is 0x5F, after the capitals but before
  // the small letters. Names compared as capitals put it last; compared as small letters it would
  // come first.
  EXPECT_EQ(subs, (std::vector<std::string>{"Alpha", "beta", "Gamma", "_under"}));
  for (DWORD i = 0;; ++i) {
    cch = sizeof(name);
    DWORD type = 0;
    if (RegEnumValueA(key, i, name, &cch, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) break;
    EXPECT_EQ(type, DWORD(REG_SZ));
    values.push_back(name);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"zeta", "Eta", "alpha"}));

  DWORD nSub = 0, maxSub = 0, nVal = 0, maxName = 0, maxData = 0;
  FILETIME written{};
  ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &nSub, &maxSub, nullptr, &nVal, &maxName, &maxData,
                             nullptr, &written),
            ERROR_SUCCESS);
  EXPECT_EQ(nSub, 4u);
  EXPECT_EQ(maxSub, 6u);  // "_under", without the terminator
  EXPECT_EQ(nVal, 3u);
  EXPECT_EQ(maxName, 5u);
  EXPECT_EQ(maxData, 6u);  // "alpha" and its terminator
  // The high half grows by one about every 429 seconds counted from 1601, so for any present-day
  // time it is not zero.
  EXPECT_NE(written.dwHighDateTime, 0u);

  // Short buffers: the name needs room for its terminator.
  cch = 5;
  // "Alpha" has 5 characters and needs 6 bytes with its terminator. The next call offers exactly 6
  // and succeeds.
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  EXPECT_EQ(RegEnumKeyA(key, 0, name, 6), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Alpha");
  EXPECT_EQ(RegEnumKeyA(key, 4, name, sizeof(name)), ERROR_NO_MORE_ITEMS);
  BYTE data[2];
  DWORD cb = sizeof(data);
  cch = sizeof(name);
  EXPECT_EQ(RegEnumValueA(key, 0, name, &cch, nullptr, nullptr, data, &cb), ERROR_MORE_DATA);
  // The size needed for "zeta" with its terminator, although the buffer held 2 bytes.
  EXPECT_EQ(cb, 5u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, DeleteKeyRefusesSubkeysDeleteTreeDoesNot) {
  HKEY top = Create(HKEY_CURRENT_USER, "Software\\Del");
  RegCloseKey(Create(top, "Parent\\Child"));
  HKEY parent = Create(top, "Parent");
  SetDword(parent, "v", 1);

  // Parent still has Child, so the order matters: the child goes first, then the same call on the
  // parent succeeds.
  EXPECT_EQ(RegDeleteKeyA(top, "Parent"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(top, "Parent\\Child"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(top, "Parent\\Child"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(top, "Parent"), ERROR_SUCCESS);
  // The open handle now names a deleted key.
  EXPECT_EQ(RegQueryValueExA(parent, "v", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  RegCloseKey(parent);

  RegCloseKey(Create(top, "Tree\\A\\B"));
  HKEY tree = Create(top, "Tree");
  SetDword(tree, "v", 1);
  EXPECT_EQ(RegDeleteTreeA(tree, nullptr), ERROR_SUCCESS);  // the key stays, emptied
  // Both start at 9 so that a call which left them alone could not pass as an empty key.
  DWORD nSub = 9, nVal = 9;
  ASSERT_EQ(RegQueryInfoKeyA(tree, nullptr, nullptr, nullptr, &nSub, nullptr, nullptr, &nVal, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(nSub + nVal, 0u);
  // Fills the emptied key again, so that deleting the tree by name has levels below it to remove.
  RegCloseKey(Create(top, "Tree\\A\\B"));
  EXPECT_EQ(RegDeleteTreeA(top, "Tree"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteTreeA(top, "Tree"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueExA(tree, "v", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  RegCloseKey(tree);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);  // a root stays
  RegCloseKey(top);
}

TEST_F(RegistryTest, AccessHandlesAndRootsFailAsWindows) {
  HKEY writable = Create(HKEY_CURRENT_USER, kAppKey);
  SetDword(writable, "v", 1);
  HKEY readOnly = nullptr, writeOnly = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &readOnly), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey, 0, KEY_WRITE, &writeOnly), ERROR_SUCCESS);
  // The right is checked against the handle and not the key: writable can change the same value
  // that readOnly cannot, and writeOnly cannot even ask whether it exists.
  EXPECT_EQ(SetDword(readOnly, "v", 2), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueA(readOnly, "v"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteTreeA(readOnly, nullptr), ERROR_ACCESS_DENIED);
  HKEY sub = nullptr;
  EXPECT_EQ(RegCreateKeyExA(readOnly, "New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegQueryValueExA(writeOnly, "v", nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
  // Still 1, so the refused write and the refused deletes left the value alone.
  EXPECT_EQ(Query(readOnly, "v"), Bytes("\1\0\0\0", 4));
  EXPECT_EQ(RegFlushKey(writable), ERROR_SUCCESS);

  for (HKEY k : {readOnly, writeOnly, writable}) EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
  // The variable still holds the old handle; a closed handle must be refused and not taken for an
  // open one.
  EXPECT_EQ(RegCloseKey(writable), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExA(writable, "v", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(SetDword(reinterpret_cast<HKEY>(0x1234), "v", 1), ERROR_INVALID_HANDLE);
  // Closing a predefined root is accepted, and the root stays usable without being opened.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);

  // Roots with nothing behind them answer, but hold nothing and take nothing.
  for (HKEY root : {HKEY_USERS, HKEY_CURRENT_CONFIG}) {
    HKEY k = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(root, ".DEFAULT", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(k, nullptr);
    EXPECT_EQ(RegCreateKeyExA(root, "X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetDword(root, "v", 1), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegQueryValueExA(root, "v", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    char name[8];
    EXPECT_EQ(RegEnumKeyA(root, 0, name, sizeof(name)), ERROR_NO_MORE_ITEMS);
  }
}

TEST_F(RegistryTest, EachRootHasItsOwnHiveFile) {
  struct Case {
    HKEY root;
    const char* file;
  } cases[] = {{HKEY_CURRENT_USER, "user/registry/user.reg"},
               {HKEY_LOCAL_MACHINE, "machine/registry/machine.reg"},
               {HKEY_CLASSES_ROOT, "machine/registry/classes.reg"}};
  DWORD n = 0;
  for (const Case& c : cases) {
    HKEY key = Create(c.root, "Software\\Zeph");
    // Writes 1, 2 and 3 under the same path and name in the three roots. If two roots shared a
    // hive, the later number would replace the earlier one and the second loop would find it.
    SetDword(key, "Root", ++n);
    // Needed before the file is read: a write may so far be in the journal alone, and the check
    // below looks at the hive file itself.
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    RegCloseKey(key);
    std::string text = ReadFile(dir.file(c.file));
    EXPECT_EQ(text.rfind("ZEPHREG 2\n", 0), 0u) << c.file;
  }
  for (DWORD i = 0; i < 3; ++i) {
    DWORD v = 0, size = 4;
    EXPECT_EQ(RegGetValueA(cases[i].root, "software\\zeph", "Root", RRF_RT_REG_DWORD, nullptr, &v, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(v, i + 1);
  }
}

TEST_F(RegistryTest, GetValueRestrictsTypesAndExpands) {
  HKEY key = Create(HKEY_CURRENT_USER, kAppKey);
  SetDword(key, "Dword", 42);
  SetString(key, "Text", "abc");
  RegSetValueExA(key, "Four", 0, REG_BINARY, reinterpret_cast<const BYTE*>("\x2A\0\0\0"), 4);
  RegSetValueExA(key, "Three", 0, REG_BINARY, reinterpret_cast<const BYTE*>("\x2A\0\0"), 3);
  zephtest::ScopedEnv env("ZEPH_REG_TEST_VAR", "expanded");
  // The second variable is not set and must stay in the text as written. The terminator is
  // appended by hand because size() does not count one.
  std::string expand = std::string("<%ZEPH_REG_TEST_VAR%|%ZEPH_NO_SUCH_VAR%>") + '\0';
  RegSetValueExA(key, "Expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand.data()), DWORD(expand.size()));
  RegCloseKey(key);

  // A row asks for one value with one set of flags. type and data matter for successful rows
  // alone; the loop leaves the others after checking the result.
  struct Case {
    const char* value;
    DWORD flags;
    LONG result;
    DWORD type;
    std::string data;
  } cases[] = {
      {"Dword", RRF_RT_REG_DWORD, ERROR_SUCCESS, REG_DWORD, Bytes("\x2A\0\0\0", 4)},
      {"Dword", RRF_RT_REG_SZ, ERROR_UNSUPPORTED_TYPE, 0, ""},
      {"Four", RRF_RT_DWORD, ERROR_SUCCESS, REG_BINARY, Bytes("\x2A\0\0\0", 4)},
      {"Three", RRF_RT_DWORD, ERROR_DATATYPE_MISMATCH, 0, ""},
      {"Four", RRF_RT_REG_DWORD, ERROR_UNSUPPORTED_TYPE, 0, ""},
      {"Text", RRF_RT_ANY, ERROR_SUCCESS, REG_SZ, Bytes("abc\0", 4)},
      {"Expand", RRF_RT_REG_SZ, ERROR_SUCCESS, REG_SZ, std::string("<expanded|%ZEPH_NO_SUCH_VAR%>") + '\0'},
      {"Expand", RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, ERROR_SUCCESS, REG_EXPAND_SZ, expand},
      {"Expand", RRF_RT_REG_EXPAND_SZ, ERROR_INVALID_PARAMETER, 0, ""},
      {"Missing", RRF_RT_ANY, ERROR_FILE_NOT_FOUND, 0, ""},
      {"Text", 0, ERROR_INVALID_PARAMETER, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " flags " + std::to_string(c.flags));
    DWORD type = 0, size = 0;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, kAppKey, c.value, c.flags, &type, nullptr, &size), c.result);
    if (c.result != ERROR_SUCCESS) continue;
    // For the expanded row this is the size after expansion: 41 bytes are stored, but the answer
    // is 30 with its terminator.
    EXPECT_EQ(size, c.data.size());
    std::string buf(size, '\x7F');
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, kAppKey, c.value, c.flags, &type, buf.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(buf.substr(0, size), c.data);
  }

  // A short buffer: the size needed, and zeros when the caller asks for them.
  char small[3] = {'x', 'x', 'x'};
  DWORD size = sizeof(small);
  EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, kAppKey, "Text", RRF_RT_REG_SZ | RRF_ZEROONFAILURE, nullptr, small, &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  // The flag clears the buffer on failure, so neither the old 'x' bytes nor a part of "abc"
  // remains.
  EXPECT_EQ(std::string(small, 3), Bytes("\0\0\0", 3));
}

// Joins the fixture's folders and helpers with a parameter that names the kind of damage.
class RegistryDamageTest : public RegistryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RegistryDamageTest, DamagedHiveIsReportedAndKeptAside) {
  HKEY key = Create(HKEY_CURRENT_USER, kAppKey);
  SetString(key, "Kept", "value");
  // Brings the value into the hive file. Without it the text could be in the journal alone, and
  // there would be nothing in the file to cut or change.
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  const std::string good = ReadFile(UserHive());
  std::string damaged;
  std::string kind = GetParam();
  if (kind == "truncated") {
    damaged = good.substr(0, good.size() / 2);
  } else if (kind == "garbage") {
    // A fixed pattern, the same on each run: it starts 7, 138, 13, and its first 256 bytes take
    // every byte value once, NUL and line ends included.
    for (int i = 0; i < 300; ++i) damaged += char((i * 131 + 7) & 0xFF);
  } else {  // one byte changed: only the checksum can tell
    damaged = good;
    // Turns "value" into "Value": the length and layout stay as they were.
    damaged[damaged.find("value")] = 'V';
  }
  WriteFile(UserHive(), damaged);
  ASSERT_TRUE(zephtest::LeaveChangeUnderWay(UserHive()));
  // The list belongs to the process and may hold reports from earlier damage tests, so the checks
  // compare with this count and not with zero.
  size_t before = zwin::RegistryProblems().size();

  // The next call notices the changed file, finds it damaged and starts empty.
  EXPECT_EQ(RegQueryValueExA(key, "Kept", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  auto problems = zwin::RegistryProblems();
  ASSERT_EQ(problems.size(), before + 1);
  // Refers into problems, a local copy, so it stays valid while the calls below use the registry
  // again.
  const zwin::RegistryProblem& p = problems.back();
  EXPECT_EQ(p.file, UserHive());
  EXPECT_FALSE(p.reason.empty());
  ASSERT_EQ(p.movedTo.rfind(UserHive() + ".corrupt-", 0), 0u) << p.movedTo;
  // The file set aside must hold the damaged bytes exactly, not a repaired or shortened form.
  EXPECT_EQ(ReadFile(p.movedTo), damaged);

  // Writing again makes a new hive and leaves the damaged file as it was.
  RegCloseKey(key);
  key = Create(HKEY_CURRENT_USER, kAppKey);
  SetString(key, "After", "new");
  EXPECT_EQ(ReadFile(p.movedTo), damaged);
  EXPECT_EQ(zwin::RegistryProblems().size(), before + 1);
  // A new process has no memory of the damage. It must load the new hive, find the value and have
  // no problem to report.
  EXPECT_EQ(zephtest::RunChild("RegistryReadAfterDamage"), 0);
  RegCloseKey(key);
}

ZEPH_CHILD_ROUTINE(RegistryReadAfterDamage) {
  char buf[8];
  DWORD size = sizeof(buf);
  LONG r = RegGetValueA(HKEY_CURRENT_USER, kAppKey, "After", RRF_RT_REG_SZ, nullptr, buf, &size);
  // The tests run from left to right, so buf is read only after the call has filled it.
  return r == ERROR_SUCCESS && std::string(buf) == "new" && zwin::RegistryProblems().empty() ? 0 : 1;
}

// "flipped" has no branch of its own in the test: any name other than the first two gets the
// one-byte change.
INSTANTIATE_TEST_SUITE_P(Kinds, RegistryDamageTest, ::testing::Values("truncated", "garbage", "flipped"));

TEST_F(RegistryTest, FailedWriteIsReportedAndNotKept) {
  // The registry folder cannot be made: a file stands where it should be.
  std::string blocked = dir.file("blocked");
  mkdir(blocked.c_str(), 0700);
  // A plain file in the folder's place stops even root, whom missing permissions would not.
  WriteFile(blocked + "/registry", "not a folder");
  zephtest::ScopedEnv env("ZEPH_CONFIG_DIR", blocked);
  HKEY key = nullptr;
  EXPECT_NE(RegCreateKeyExA(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(key, nullptr);
  EXPECT_NE(SetDword(HKEY_CURRENT_USER, "v", 1), ERROR_SUCCESS);
  // The value must not be found: a write that failed on disk may not live on in memory, where this
  // process would see something no other can.
  EXPECT_EQ(RegQueryValueExA(HKEY_CURRENT_USER, "v", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ReadFile(blocked + "/registry"), "not a folder");
}

}  // namespace

/*
 * Looks up resources in loaded libraries by type, name and language, reads their bytes, lists
 * their names and checks the last error after failures. Most lookups go to one sample library,
 * loaded on first use and shared by the tests, and the results are compared with a fixture file or
 * with short known contents. Further libraries, one of them without resources, show that a lookup
 * stays inside the module it is given. The last error is cleared before a call whose error is
 * checked, so that an older code cannot pass for the new one.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "RegionLibraries.h"

namespace {

// The static loads the library once and keeps the result, even a null one, so the tests assert the
// handle before they use it. One handle for all calls also lets found entries be compared by
// pointer.
HMODULE Sample() {
  static HMODULE h = LoadLibraryA(RES_SAMPLE_PATH);
  return h;
}

// Reads in binary mode so that the bytes match the embedded ones exactly. A file that cannot be
// opened gives an empty string, which the caller has to rule out.
std::string FixtureFile(const char* name) {
  std::ifstream in(std::string(RES_FIXTURE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Bytes(HMODULE module, HRSRC res) {
  const char* p = static_cast<const char*>(LockResource(LoadResource(module, res)));
  return p ? std::string(p, SizeofResource(module, res)) : std::string("<none>");
}

// Switches the thread's locale for one block and puts the old one back on leaving it, so the
// language choice of later tests is not affected.
struct ThreadLocaleScope {
  explicit ThreadLocaleScope(LCID lcid) : old(GetThreadLocale()) { SetThreadLocale(lcid); }
  ~ThreadLocaleScope() { SetThreadLocale(old); }
  LCID old;
};

TEST(ResourceLookup, DataFromFilesAndInline) {
  HMODULE m = Sample();
  ASSERT_NE(m, nullptr);
  HRSRC config = FindResourceA(m, MAKEINTRESOURCEA(141), RT_RCDATA);
  ASSERT_NE(config, nullptr);
  const std::string xml = FixtureFile("config.xml");
  ASSERT_FALSE(xml.empty());
  EXPECT_EQ(SizeofResource(m, config), xml.size());
  EXPECT_EQ(Bytes(m, config), xml);
  // "AB", the WORD 0x4443 and the DWORD 0x47464548, little-endian.
  EXPECT_EQ(Bytes(m, FindResourceA(m, MAKEINTRESOURCEA(201), RT_RCDATA)), "ABCDHEFG");
  // Names and types by name ignore case; "#n" is the number n.
  const struct {
    const char* name;
    const char* type;
  } same[] = {{"#141", RT_RCDATA}, {"#141", "#10"}};
  // Comparing the handles shows that each spelling reaches the same entry, not merely one with
  // equal contents.
  for (const auto& s : same) EXPECT_EQ(FindResourceA(m, s.name, s.type), config) << s.name << " " << s.type;
  HRSRC layout = FindResourceA(m, "layout", "Xml");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(FindResourceA(m, "LAYOUT", "XML"), layout);
  EXPECT_EQ(Bytes(m, layout), xml);
}

// The error names the level at which the search ended: type, then name, then language. Entry 141
// exists as RT_RCDATA, yet asking for it as RT_BITMAP reports the type, because the sample has no
// bitmaps at all.
TEST(ResourceLookup, MissingPartsGiveTheirErrors) {
  HMODULE m = Sample();
  ASSERT_NE(m, nullptr);
  const struct {
    const char* name;
    const char* type;
    WORD language;
    DWORD error;
  } cases[] = {
      {MAKEINTRESOURCEA(999), RT_RCDATA, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"#14a", RT_RCDATA, 0, ERROR_RESOURCE_NAME_NOT_FOUND},  // a name, not the number 14
      {MAKEINTRESOURCEA(141), "NOSUCHTYPE", 0, ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"LAYOUTS", "XML", 0, ERROR_RESOURCE_NAME_NOT_FOUND},
      {MAKEINTRESOURCEA(141), RT_BITMAP, 0, ERROR_RESOURCE_TYPE_NOT_FOUND},
      {MAKEINTRESOURCEA(300), RT_RCDATA, 0x0804, ERROR_RESOURCE_LANG_NOT_FOUND},
  };
  for (const auto& c : cases) {
    // A numeric name is a small integer in a pointer and must not be streamed as text, so it is
    // shown as a bare "#".
    SCOPED_TRACE(testing::Message() << (IS_INTRESOURCE(c.name) ? "#" : c.name) << " " << c.language);
    SetLastError(0);
    // FindResourceExA takes the type before the name, the reverse of FindResourceA.
    EXPECT_EQ(FindResourceExA(m, c.type, c.name, c.language), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

// Entry 300 exists in several languages, each with its own short text, so the bytes show which one
// was chosen. A stated language must match exactly; LANG_NEUTRAL leaves the choice to the thread's
// locale.
TEST(ResourceLookup, LanguageChoice) {
  HMODULE m = Sample();
  ASSERT_NE(m, nullptr);
  auto find = [&](WORD language) {
    HRSRC r = FindResourceExA(m, RT_RCDATA, MAKEINTRESOURCEA(300), language);
    return r ? Bytes(m, r) : std::string("<none>");
  };
  EXPECT_EQ(find(0x0409), "en");
  EXPECT_EQ(find(0x0404), "tw");
  {
    ThreadLocaleScope scope(0x0409);
    EXPECT_EQ(find(LANG_NEUTRAL), "en");
  }
  {
    ThreadLocaleScope scope(0x0404);
    EXPECT_EQ(find(LANG_NEUTRAL), "tw");
  }
  {
    // No exact match: the same primary language wins over the first entry.
    ThreadLocaleScope scope(0x0804);
    // The primary language is the low ten bits: 0x0804 and 0x0404 both give 4, while 0x0409 gives
    // 9. The same 0x0804 passed explicitly finds nothing, as the test above shows.
    EXPECT_EQ(find(LANG_NEUTRAL), "tw");
  }
}

TEST(ResourceLookup, NeverAnswersFromAnotherModule) {
  HMODULE tw = restest::TraditionalLibrary();
  HMODULE sample = Sample();
  HMODULE nores = LoadLibraryA(RES_NORES_PATH);
  ASSERT_NE(tw, nullptr);
  ASSERT_NE(sample, nullptr);
  ASSERT_NE(nores, nullptr);
  // The library without resources links zephVersion, whose directory a plain
  // symbol lookup on it would find.
  SetLastError(0);
  EXPECT_EQ(FindResourceA(nores, MAKEINTRESOURCEA(1), RT_VERSION), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_RESOURCE_DATA_NOT_FOUND);
  char buf[64];
  EXPECT_EQ(LoadStringA(nores, 57344, buf, sizeof buf), 0);
  // The same id loads from this library, so the 0 above is due to the module and not to an unused
  // id.
  EXPECT_NE(LoadStringA(tw, 57344, buf, sizeof buf), 0);

  // Each module answers with its own resources, also with a library opened globally.
  void* global = dlopen(restest::InstallFile("zephVersion.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(global, nullptr);
  ASSERT_GT(LoadStringA(nullptr, 57344, buf, sizeof buf), 0);
  // A null module means the running program, whose own string must win over the one in the
  // globally opened library.
  EXPECT_STREQ(buf, "resources_tests");
  EXPECT_NE(FindResourceA(nullptr, "PROGRAMDATA", RT_RCDATA), nullptr);
  EXPECT_EQ(FindResourceA(tw, "PROGRAMDATA", RT_RCDATA), nullptr);
  EXPECT_EQ(FindResourceA(sample, "PROGRAMDATA", RT_RCDATA), nullptr);
  dlclose(global);

  // An entry of one module is no entry of another.
  HRSRC config = FindResourceA(sample, MAKEINTRESOURCEA(141), RT_RCDATA);
  ASSERT_NE(config, nullptr);
  SetLastError(0);
  // The entry was found in the sample, so another module must refuse it. The size query below,
  // made for the program itself, answers 0 in the same way.
  EXPECT_EQ(LoadResource(tw, config), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
  EXPECT_EQ(SizeofResource(nullptr, config), 0u);

  // A value that is no module fails instead of being followed.
  int notAModule = 0;
  SetLastError(0);
  EXPECT_EQ(FindResourceA(reinterpret_cast<HMODULE>(&notAModule), MAKEINTRESOURCEA(1), RT_STRING), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
}

// Loads and frees the library without resources twice. The second round shows that a reload after
// the free again finds no resources, and each round checks that the other two modules are
// undisturbed.
TEST(ResourceLookup, AFreedLibraryLeavesTheOthersAnsweringAndComesBackAsItself) {
  HMODULE tw = restest::TraditionalLibrary();
  ASSERT_NE(tw, nullptr);
  ASSERT_NE(Sample(), nullptr);
  char buf[64];
  ASSERT_GT(LoadStringA(tw, 57344, buf, sizeof buf), 0);
  // A copy is needed because buf is passed to every later LoadStringA call.
  const std::string text = buf;
  HRSRC config = FindResourceA(Sample(), MAKEINTRESOURCEA(141), RT_RCDATA);
  ASSERT_NE(config, nullptr);
  const std::string data = Bytes(Sample(), config);
  for (int round = 0; round < 2; round++) {
    HMODULE nores = LoadLibraryA(RES_NORES_PATH);
    ASSERT_NE(nores, nullptr);
    SetLastError(0);
    EXPECT_EQ(FindResourceA(nores, MAKEINTRESOURCEA(1), RT_VERSION), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_RESOURCE_DATA_NOT_FOUND);
    EXPECT_EQ(LoadStringA(nores, 57344, buf, sizeof buf), 0);
    ASSERT_TRUE(FreeLibrary(nores));
    // The modules still loaded answer as before.
    ASSERT_GT(LoadStringA(tw, 57344, buf, sizeof buf), 0);
    EXPECT_EQ(text, buf);
    HRSRC again = FindResourceA(Sample(), MAKEINTRESOURCEA(141), RT_RCDATA);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Bytes(Sample(), again), data);
  }
}

// A name below 65536 is a number stored in the pointer, so 141 becomes "#141"; other names are
// copied as text. Returning false at 100 names keeps a runaway enumeration from going on.
BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
  auto* names = reinterpret_cast<std::set<std::string>*>(param);
  names->insert(IS_INTRESOURCE(name) ? "#" + std::to_string(LOWORD(reinterpret_cast<ULONG_PTR>(name))) : name);
  return names->size() < 100;
}

// Counts its calls through param and ends the enumeration at the first name.
BOOL CALLBACK StopAtOnce(HMODULE, LPCSTR, LPSTR, LONG_PTR param) {
  ++*reinterpret_cast<int*>(param);
  return FALSE;
}

TEST(ResourceNames, EachNameOnce) {
  HMODULE m = Sample();
  ASSERT_NE(m, nullptr);
  std::set<std::string> names;
  ASSERT_TRUE(EnumResourceNamesA(m, RT_RCDATA, CollectName, reinterpret_cast<LONG_PTR>(&names)));
  EXPECT_EQ(names, (std::set<std::string>{"#141", "#201", "#300"}));
  names.clear();
  // The type is matched without regard to case, and the name comes back in upper case.
  ASSERT_TRUE(EnumResourceNamesA(m, "xml", CollectName, reinterpret_cast<LONG_PTR>(&names)));
  EXPECT_EQ(names, (std::set<std::string>{"LAYOUT"}));

  int calls = 0;
  SetLastError(0);
  // FALSE is returned for a stop by the callback as well as for a failure, so the last error has
  // to tell them apart. One call, although the type has three names, shows that the stop took
  // effect at once.
  EXPECT_FALSE(EnumResourceNamesA(m, RT_RCDATA, StopAtOnce, reinterpret_cast<LONG_PTR>(&calls)));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(GetLastError(), 15106u);  // ERROR_RESOURCE_ENUM_USER_STOP
  SetLastError(0);
  EXPECT_FALSE(EnumResourceNamesA(m, RT_DIALOG, StopAtOnce, reinterpret_cast<LONG_PTR>(&calls)));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_RESOURCE_TYPE_NOT_FOUND);
}

}  // namespace

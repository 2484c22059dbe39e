// The user's symbol lists saved in the user data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "sim/Universe.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"
#include "InstallImage.h"

namespace {

// Each test has a folder of its own and loads its own universe, so no saved file or list passes
// from one test to another.
class UserListFile : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::LoadProblems problems;
    auto u = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
    ASSERT_TRUE(u);
    // The local pointer is given away here and must not be used afterwards.
    ZephSymbolSetUniverse(std::move(u));
  }
  void TearDown() override { ZephSymbolSetUniverse(nullptr); }

  // A file that does not exist reads as an empty string, which the tests use to see that a file is
  // gone.
  std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Every call refills the same array and returns a reference to it, so a result is only good
  // until the next call.
  CStringArray& Ids(std::initializer_list<const char*> ids) {
    m_ids.RemoveAll();
    for (const char* id : ids) m_ids.Add(id);
    return m_ids;
  }

  zephtest::TempDir m_dir;
  CStringArray m_ids;
};

TEST_F(UserListFile, SavedListsComeBackInAnotherManager) {
  CZephSymbolListMgr a;
  ASSERT_TRUE(a.Init(m_dir.path().c_str()));
  const int system = a.GetZephSymbolListCount(6);
  EXPECT_EQ(a.GetZephSymbolListCount(1), 0);
  EXPECT_STREQ(a.NewUserListID(), "U1");
  // The ampersand in the name must survive being written to XML and read back. The empty second
  // list must survive too.
  ASSERT_TRUE(a.AddSymbolList("U1", "自選&一", Ids({"2330.TW", "2317.TW"})));
  ASSERT_TRUE(a.AddSymbolList("U2", "自選二", Ids({})));
  EXPECT_STREQ(a.NewUserListID(), "U3");
  ASSERT_TRUE(a.SaveSymbolList());
  EXPECT_EQ(Read(m_dir.file("UserList.xml.tmp")), "") << "the temporary file is renamed over";

  CZephSymbolListMgr b;
  ASSERT_TRUE(b.Init(m_dir.path().c_str()));
  EXPECT_EQ(b.GetZephSymbolListCount(6), system);
  ASSERT_EQ(b.GetZephSymbolListCount(1), 2);
  CString name;
  ASSERT_TRUE(b.GetZephSymbolListName("U1", name, 1));
  EXPECT_STREQ(name, "自選&一");
  CStringArray ids;
  ASSERT_TRUE(b.GetSymbolList("U1", ids));
  ASSERT_EQ(ids.GetSize(), 2);
  EXPECT_STREQ(ids[1], "2317.TW");

  // A change saved by one manager reaches the other on UpdateZephSymbolList.
  ASSERT_TRUE(a.DeleteSymbolList("U2"));
  ASSERT_TRUE(a.SaveSymbolList());
  // Manager b read the file before U2 was deleted, so it learns of the change only through this
  // call.
  ASSERT_TRUE(b.UpdateZephSymbolList());
  EXPECT_EQ(b.GetZephSymbolListCount(1), 1);
}

TEST_F(UserListFile, BadEntriesAreSkippedAndABrokenFileIsPutAside) {
  const std::string path = m_dir.file("UserList.xml");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // Init reads it. Only the first entry counts: the second repeats its id in another case and the
  // third has none. Blanks and empty pieces in IDs are dropped, leaving two symbols.
  std::ofstream(path) << "<UserList><List ID='U1' Name='a' IDs='1101.TW, 2330.TW ,,'/>"
                         "<List ID='u1' Name='again' IDs='x'/><List Name='no id'/></UserList>";
  CZephSymbolListMgr m;
  ASSERT_TRUE(m.Init(m_dir.path().c_str()));
  ASSERT_EQ(m.GetZephSymbolListCount(1), 1);
  CStringArray ids;
  ASSERT_TRUE(m.GetSymbolList("U1", ids));
  EXPECT_EQ(ids.GetSize(), 2);

  // The text breaks off inside a tag, so it cannot be parsed.
  std::ofstream(path, std::ios::trunc) << "<UserList><List ID='U1'";
  EXPECT_FALSE(m.UpdateZephSymbolList());
  EXPECT_EQ(m.GetZephSymbolListCount(1), 1) << "the lists in memory stay";
  EXPECT_TRUE(Read(path).empty()) << "the broken file was moved aside";
  // Saving writes the lists still in memory to a new file, which another manager can then read.
  ASSERT_TRUE(m.SaveSymbolList());
  CZephSymbolListMgr again;
  ASSERT_TRUE(again.Init(m_dir.path().c_str()));
  EXPECT_EQ(again.GetZephSymbolListCount(1), 1);
}

TEST_F(UserListFile, WithoutAFolderNothingIsSaved) {
  CZephSymbolListMgr m;
  ASSERT_TRUE(m.Init());
  ASSERT_TRUE(m.AddSymbolList("U1", "a", Ids({"2330.TW"})));
  EXPECT_FALSE(m.SaveSymbolList());
  EXPECT_FALSE(m.UpdateZephSymbolList());
  CZephSymbolListMgr unwritable;
  // Init succeeds even though nothing can be created under /proc. The failure shows only on
  // saving.
  ASSERT_TRUE(unwritable.Init("/proc/no-such-folder"));
  EXPECT_FALSE(unwritable.SaveSymbolList());
}

}  // namespace

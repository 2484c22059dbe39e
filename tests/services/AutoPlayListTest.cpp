// The page auto-play list set and its file: a round trip with quotes and "&",
// times that are not numbers, a file that does not parse (moved aside, never
// written over), the identities, the positions and the address rename of
// whole values only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <dirent.h>

#include <cctype>
#include <fstream>
#include <string>

#include "AutoPlayFixtures.h"
#include "AutoPlayList.h"
#include "FileText.h"
#include "TempDir.h"

namespace {


// Counts the entries directly in dir whose names begin with prefix: rfind with start 0 can match
// only at the front. A folder that cannot be opened counts as 0, so a result of 0 alone does not
// prove that the folder exists.
int CountFiles(const std::string& dir, const std::string& prefix) {
  int n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name).rfind(prefix, 0) == 0) ++n;
    closedir(d);
  }
  return n;
}

TEST(AutoPlayListSet, RoundTripKeepsNamesAddressesTimesAndOrder) {
  zephtest::TempDir dir;
  CAutoPlayListSet set;
  // The texts hold both kinds of quotes, angle brackets and ampersands, each of which would end or
  // break an attribute value if it were written unescaped.
  set.Add(zephtest::MakeAutoPlayList("O'Neil & <Co>", {{"A \"one\"", "C:\\Pages\\A&B.zep", 5}, {"B", "page://x?a=1&b='2'", 12}}));
  set.Add(zephtest::MakeAutoPlayList("Empty", {}));
  ASSERT_TRUE(set.Save(dir.path().c_str()));

  CAutoPlayListSet back;
  ASSERT_TRUE(back.Load(dir.path().c_str()));
  ASSERT_EQ(back.GetCount(), 2);
  CString name, id, firstId, ignored;
  // The identity is not known beforehand, so it is read from the set that was saved and compared
  // with the one that was loaded.
  ASSERT_TRUE(set.GetNameAndId(0, ignored, firstId));
  ASSERT_TRUE(back.GetNameAndId(0, name, id));
  EXPECT_EQ(name, "O'Neil & <Co>");
  EXPECT_EQ(id, firstId);
  const CAutoPlayList* list = nullptr;
  ASSERT_TRUE(back.GetAt(0, &list));
  ASSERT_EQ(list->GetItemCount(), 2);
  CAutoPlayItem item;
  ASSERT_TRUE(list->GetItem(1, &item));
  EXPECT_EQ(item.Name, "B");
  EXPECT_EQ(item.Url, "page://x?a=1&b='2'");
  EXPECT_EQ(item.Time, 12);
  EXPECT_FALSE(list->GetItem(2, &item));
  EXPECT_FALSE(list->GetItem(0, nullptr));
  ASSERT_TRUE(back.GetAt(1, &list));
  EXPECT_EQ(list->GetItemCount(), 0) << "a list without items stays";
  EXPECT_EQ(back.FindById(firstId), 0);
  EXPECT_EQ(back.FindById(""), -1);
  // The lower-casing is done on a temporary copy, so firstId itself keeps its case.
  EXPECT_EQ(back.FindById(CString(firstId).MakeLower()), -1) << "identities compare case-sensitively";
  EXPECT_FALSE(back.GetAt(2, &list));
  EXPECT_FALSE(back.SetAt(2, zephtest::MakeAutoPlayList("x", {})));
  EXPECT_FALSE(back.SetAt(0, nullptr));
}

TEST(AutoPlayListSet, FileFormAndDeletingTheLastList) {
  zephtest::TempDir dir;
  CAutoPlayListSet set;
  set.Add(zephtest::MakeAutoPlayList("L", {{"A", "u", 3}}));
  ASSERT_TRUE(set.Save(dir.path().c_str()));
  const std::string text = zephtest::ReadAll(dir.file("AutoPlayList.xml"));
  // The expected text stops right after the opening quote of ID because the identity differs from
  // list to list.
  EXPECT_NE(text.find("<AutoPlayList>\n\t<List Name = 'L' ID = '"), std::string::npos) << text;
  EXPECT_NE(text.find("\t\t<Item Name = 'A' Url = 'u' Time = '3' />\n\t</List>\n</AutoPlayList>\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.rfind("<?xml", 0), 0u) << "the declaration comes first";

  // Saving an empty set still writes the root element. That is why the Load below succeeds with 0
  // lists, while a folder without the file makes Load return FALSE.
  ASSERT_TRUE(set.RemoveAt(0));
  ASSERT_TRUE(set.Save(dir.path().c_str()));
  const std::string empty = zephtest::ReadAll(dir.file("AutoPlayList.xml"));
  EXPECT_NE(empty.find("<AutoPlayList>\n</AutoPlayList>\n"), std::string::npos) << empty;
  CAutoPlayListSet back;
  EXPECT_TRUE(back.Load(dir.path().c_str()));
  EXPECT_EQ(back.GetCount(), 0);
}

TEST(AutoPlayListSet, TimesThatAreNotNumbersReadAsZero) {
  zephtest::TempDir dir;
  // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
  // closes the file before Load opens it.
  std::ofstream(dir.file("AutoPlayList.xml")) << R"(<?xml version="1.0" encoding="Big5"?>
<AutoPlayList>
  <List Name="L" ID="X"><Item Name="a" Url="u1" Time="abc"/><Item Url="u2" Time="7s"/><Item Name="c"/></List>
  <List/>
</AutoPlayList>
)";
  CAutoPlayListSet set;
  ASSERT_TRUE(set.Load(dir.path().c_str()));
  // The bare List element counts too: it has no attributes and no items, yet it keeps its place at
  // index 1.
  ASSERT_EQ(set.GetCount(), 2);
  const CAutoPlayList* list = nullptr;
  ASSERT_TRUE(set.GetAt(0, &list));
  ASSERT_EQ(list->GetItemCount(), 3);
  CAutoPlayItem item;
  list->GetItem(0, &item);
  EXPECT_EQ(item.Time, 0);
  list->GetItem(1, &item);
  // The leading digits are used and the rest is dropped: "7s" gives 7, while "abc" has no leading
  // digits and gives 0.
  EXPECT_EQ(item.Time, 7);
  EXPECT_EQ(item.Name, "");
  list->GetItem(2, &item);
  EXPECT_EQ(item.Url, "");
  CString name, id;
  ASSERT_TRUE(set.GetNameAndId(1, name, id));
  EXPECT_TRUE(name.IsEmpty() && id.IsEmpty()) << "missing attributes give empty texts";
}

TEST(AutoPlayListSet, AFileThatDoesNotParseIsMovedAsideAndTheSetIsEmpty) {
  zephtest::TempDir dir;
  CAutoPlayListSet set;
  // The set starts with a list and a position, so the checks after the failed Load show that both
  // are discarded and not merely absent from the start.
  set.Add(zephtest::MakeAutoPlayList("before", {}));
  set.SetPosition(1, 0);
  std::ofstream(dir.file("AutoPlayList.xml")) << "<AutoPlayList><List Name='x'";
  EXPECT_FALSE(set.Load(dir.path().c_str()));
  EXPECT_EQ(set.GetCount(), 0);
  EXPECT_EQ(set.GetPosition(1), -1) << "positions go with the lists";
  struct stat st;
  EXPECT_NE(stat(dir.file("AutoPlayList.xml").c_str(), &st), 0) << "the broken file is out of the way";
  // The dot at the end of the prefix leaves out a plain AutoPlayList.xml, so only the renamed copy
  // is counted.
  EXPECT_EQ(CountFiles(dir.path(), "AutoPlayList.xml."), 1) << "kept under a time-stamped name";
  // The first Load moved the file away, so this one finds nothing and fails for a different
  // reason.
  EXPECT_FALSE(set.Load(dir.path().c_str())) << "no file";
}

TEST(AutoPlayListSet, IdentitiesArePlainGuidsAndPositionsAreKeptPerKey) {
  const std::string id = (LPCSTR)MakeAutoPlayListId();
  // Groups of 8, 4, 4, 4 and 12 hex digits, the third in lower case.
  ASSERT_EQ(id.size(), 36u) << id;
  // The hyphens stand at indexes 8, 13, 18 and 23, which puts the third group at 14 to 17. Digits
  // are accepted in every group; only the letters are checked for case.
  for (size_t i = 0; i < id.size(); ++i) {
    const char c = id[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(c, '-') << id;
    } else if (i > 13 && i < 18) {
      EXPECT_TRUE(std::isdigit(c) || (c >= 'a' && c <= 'f')) << id;
    } else {
      EXPECT_TRUE(std::isdigit(c) || (c >= 'A' && c <= 'F')) << id;
    }
  }
  EXPECT_NE(id, (LPCSTR)MakeAutoPlayListId());
  CAutoPlayListSet set;
  EXPECT_EQ(set.GetPosition(0), -1);
  set.SetPosition(0, 3);
  // The set holds no lists here, so a position is stored under its key without being checked
  // against the lists.
  set.SetPosition(20, 1);
  EXPECT_EQ(set.GetPosition(0), 3);
  EXPECT_EQ(set.GetPosition(20), 1);
  set.Clear();
  EXPECT_EQ(set.GetPosition(0), -1);
}

TEST(AutoPlayListSet, RenameChangesWholeAddressesOnly) {
  zephtest::TempDir dir;
  CAutoPlayListSet set;
  // The second address begins with the whole of the first, so a rename that replaced matching
  // parts of the text would change it as well.
  set.Add(zephtest::MakeAutoPlayList("L1", {{"A", "C:\\P\\A.zep", 5}, {"AB", "C:\\P\\A.zep.old", 5}}));
  set.Add(zephtest::MakeAutoPlayList("L2", {{"A", "C:\\P\\A.zep", 9}}));
  ASSERT_TRUE(set.Save(dir.path().c_str()));
  const std::string before = zephtest::ReadAll(dir.file("AutoPlayList.xml"));
  // An empty new address is accepted with TRUE but changes nothing, so a rename cannot blank an
  // item's address.
  EXPECT_TRUE(RenameAutoPlayUrl("C:\\P\\A.zep", "", dir.path().c_str()));
  EXPECT_TRUE(RenameAutoPlayUrl("C:\\P\\Nothing.zep", "C:\\P\\X.zep", dir.path().c_str()));
  EXPECT_EQ(zephtest::ReadAll(dir.file("AutoPlayList.xml")), before) << "nothing to change: not written";

  // One call has to reach both lists. The new address contains an ampersand, so it must also come
  // through the escaping when the file is written and read again.
  EXPECT_TRUE(RenameAutoPlayUrl("C:\\P\\A.zep", "C:\\Q\\A & B.zep", dir.path().c_str()));
  CAutoPlayListSet back;
  ASSERT_TRUE(back.Load(dir.path().c_str()));
  CAutoPlayItem item;
  back.GetAt(0)->GetItem(0, &item);
  EXPECT_EQ(item.Url, "C:\\Q\\A & B.zep");
  back.GetAt(0)->GetItem(1, &item);
  EXPECT_EQ(item.Url, "C:\\P\\A.zep.old") << "a longer address keeps its text";
  back.GetAt(1)->GetItem(0, &item);
  EXPECT_EQ(item.Url, "C:\\Q\\A & B.zep");
  EXPECT_EQ(item.Time, 9);

  zephtest::TempDir none;
  EXPECT_TRUE(RenameAutoPlayUrl("a", "b", none.path().c_str())) << "no file: nothing happens";
  // This prefix has no extension, so it would also count a copy that had been moved aside.
  EXPECT_EQ(CountFiles(none.path(), "AutoPlayList"), 0);
}

}  // namespace

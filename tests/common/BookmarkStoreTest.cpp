// The bookmark store: load, edits, limits, escaping, save and reload, the
// first file of a user.
#include "BookmarkFixture.h"

#include <filesystem>

namespace {

class BookmarkStoreTest : public BookmarkFixture {};

// The sample mixes complete entries with an untitled item, a folder with an empty name, an element
// of another name and a category without a name, so one load meets each of those cases. The
// lower-case folder tag must be read like the upper-case one.
const char kSample[] =
    "<?xml version='1.0' encoding='big5' ?>\n"
    "<BOOKMARK>\n"
    "<CATEGORY Name='Quotes'>\n"
    "<ITEM Text='Board' Url='page://board' />\n"
    "<folder Name='Deep'>\n"
    "<ITEM Text='Inner' Url='page://inner' />\n"
    "<ITEM Url='page://no-title' />\n"
    "</folder>\n"
    "<FOLDER Name=''><ITEM Text='Lost' Url='x' /></FOLDER>\n"
    "<LINK Text='Other' Url='page://other' />\n"
    "</CATEGORY>\n"
    "<CATEGORY>\n"
    "</CATEGORY>\n"
    "</BOOKMARK>\n";

TEST_F(BookmarkStoreTest, LoadsTheTreeAndDropsIncompleteEntries) {
  WriteFile(kSample);
  CBookmarkStore store;
  ASSERT_TRUE(LoadBookmarkStore(store));
  ASSERT_EQ(store.GetCount(), 2);
  const CBookmarkCategory& c = store.m_arrCategories[0];
  EXPECT_STREQ(c.m_strName, "Quotes");
  // Board, Deep, Other (any other element name is an item); the nameless folder is gone with its item.
  ASSERT_EQ(c.GetCount(), 3);
  EXPECT_EQ(c.m_arrChildren[0]->m_nKind, kBookmarkItem);
  ASSERT_EQ(c.m_arrChildren[1]->m_nKind, kBookmarkFolder);
  // The cast checks nothing itself. It relies on the ASSERT on m_nKind just before it, which ends
  // the test if the child is another kind.
  const auto& deep = static_cast<const CBookmarkFolder&>(*c.m_arrChildren[1]);
  EXPECT_STREQ(deep.m_strName, "Deep");
  ASSERT_EQ(deep.GetCount(), 1);  // the item without a title is left out
  EXPECT_STREQ(static_cast<const CBookmarkItem&>(*c.m_arrChildren[2]).m_strUrl, "page://other");
  // A category without a name stays.
  EXPECT_STREQ(store.m_arrCategories[1].m_strName, "");

  // Saving drops what was left out; reading again gives the same tree.
  ASSERT_TRUE(SaveBookmarkStore(store, NULL));
  // The raw file text is searched, not a reloaded tree, because loading would drop these entries
  // again and hide that they were still in the file.
  EXPECT_EQ(ReadFile().find("no-title"), std::string::npos);
  EXPECT_EQ(ReadFile().find("Lost"), std::string::npos);
  CBookmarkStore again;
  ASSERT_TRUE(LoadBookmarkStore(again));
  ASSERT_EQ(again.GetCount(), 2);
  EXPECT_EQ(again.m_arrCategories[0].GetCount(), 3);
}

TEST_F(BookmarkStoreTest, MissingOrBrokenFileChangesNothing) {
  CBookmarkStore store;
  // The category put in beforehand shows that a failed load still empties the store: the count
  // goes from 1 to 0.
  store.m_arrCategories.emplace_back("kept?");
  EXPECT_FALSE(LoadBookmarkStore(store));
  EXPECT_EQ(store.GetCount(), 0);
  // The path starts out non-empty so that the check below proves it is cleared when no file is
  // found.
  CString path = "x";
  EXPECT_FALSE(BookmarkFileExists(path));
  EXPECT_TRUE(path.IsEmpty());
  int pos = 0;
  // Adding and deleting take no store argument and work on the user's file, so without a file both
  // are refused.
  EXPECT_FALSE(AddBookmarkCategory("A", pos, TRUE, NULL));
  EXPECT_FALSE(DeleteBookmarkCategory(0));

}

// A damaged file (cut short, another root, folders nested past any the
// editors make) reads as no store, is kept aside with a time stamp before
// anything is saved, and the next save starts a new file beside it.
TEST_F(BookmarkStoreTest, ADamagedFileIsKeptAsideBeforeASaveReplacesIt) {
  // This document is well formed, with 60000 opening and 60000 closing tags, so the depth alone is
  // what gets it refused.
  std::string deep = "<BOOKMARK><CATEGORY Name='c'>";
  for (int i = 0; i < 60000; i++) deep += "<FOLDER Name='f'>";
  for (int i = 0; i < 60000; i++) deep += "</FOLDER>";
  deep += "</CATEGORY></BOOKMARK>";
  const std::string cases[] = {"<BOOKMARK><CATEGORY Name='a'>", "<OTHER><CATEGORY Name='a'/></OTHER>", deep};
  for (const std::string& damaged : cases) {
    SCOPED_TRACE(damaged.substr(0, 40));
    // Each case gets a folder of its own, so the directory scan further down can find only the
    // copy that this case set aside.
    zephtest::TempDir dir;
    // The store wants a Windows path, so /tmp/x becomes Z:\tmp\x, while the standard streams of
    // the test keep using the Unix path.
    m_folder = ("Z:" + dir.path()).c_str();
    m_folder.Replace('/', '\\');
    // The stream is a temporary and closes at the end of this statement, so the whole file is on
    // disk before the load.
    std::ofstream(dir.file("BookMark.xml"), std::ios::binary) << damaged;
    CBookmarkStore store;
    EXPECT_FALSE(LoadBookmarkStore(store));
    EXPECT_EQ(store.GetCount(), 0);
    // The folder tree is read by a separate function, which must refuse the same damaged file.
    CBookmarkFolderNode tree;
    EXPECT_FALSE(LoadBookmarkFolderTree(0, tree));
    store.m_arrCategories.emplace_back("fresh");
    ASSERT_TRUE(SaveBookmarkStore(store, NULL));
    std::vector<std::string> aside;
    // The middle of the name is a time stamp and differs on each run, so only the start and the
    // ending are compared. rfind with position 0 tests for the prefix.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (name.rfind("BookMark.xml.", 0) == 0 && name.ends_with(".bad")) aside.push_back(e.path().string());
    }
    // Two reads fail before the save, yet exactly one copy may be left aside.
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), damaged);
    CBookmarkStore again;
    ASSERT_TRUE(LoadBookmarkStore(again));
    EXPECT_EQ(again.GetCount(), 1);
  }
}

TEST_F(BookmarkStoreTest, SpecialCharactersReadBackAsWritten) {
  // A root element without children is a valid, empty store, unlike a missing file.
  WriteFile("<BOOKMARK/>");
  CBookmarkStore store;
  ASSERT_TRUE(LoadBookmarkStore(store));
  // The title holds markup characters and both kinds of quote. In Big5 the second byte of each of
  // the three Chinese characters is 0x5C, the backslash, so handling them byte by byte could break
  // them.
  const char* title = "R&D <\"new\"> 'x' 許功蓋";
  store.m_arrCategories.emplace_back("A&B's");
  auto folder = std::make_unique<CBookmarkFolder>("<F>");
  folder->m_arrChildren.push_back(std::make_unique<CBookmarkItem>(title, "http://h/?a=1&b=2"));
  // The folder is filled before this move, because the local pointer is null afterwards.
  store.m_arrCategories[0].m_arrChildren.push_back(std::move(folder));
  ASSERT_TRUE(SaveBookmarkStore(store, NULL));

  CBookmarkStore again;
  ASSERT_TRUE(LoadBookmarkStore(again));
  ASSERT_EQ(again.GetCount(), 1);
  EXPECT_STREQ(again.m_arrCategories[0].m_strName, "A&B's");
  const auto& f = static_cast<const CBookmarkFolder&>(*again.m_arrCategories[0].m_arrChildren[0]);
  EXPECT_STREQ(f.m_strName, "<F>");
  const auto& item = static_cast<const CBookmarkItem&>(*f.m_arrChildren[0]);
  EXPECT_STREQ(item.m_strTitle, title);
  EXPECT_STREQ(item.m_strUrl, "http://h/?a=1&b=2");
  EXPECT_TRUE(BookmarkTextExists("r&d <\"NEW\"> 'X' 許功蓋", 0));  // any depth, any case
  EXPECT_FALSE(BookmarkTextExists(title, 1));
}

TEST_F(BookmarkStoreTest, UrlEscapingRoundTrips) {
  const char* url = "page://q?a=<1>&b=\"2\"";
  // The brackets are escaped twice: < becomes &lt; and then its ampersand becomes &amp;, which
  // gives &amp;lt;. The plain & is escaped once and the double quotes stay. Unescaping has to undo
  // both levels.
  EXPECT_STREQ(EscapeBookmarkUrl(url), "page://q?a=&amp;lt;1&amp;gt;&amp;b=\"2\"");
  EXPECT_STREQ(UnescapeBookmarkUrl(EscapeBookmarkUrl(url)), url);
  EXPECT_STREQ(UnescapeBookmarkUrl("&quot;&apos;&lt;&gt;"), "\"'<>");
}

TEST_F(BookmarkStoreTest, AddCategoryPlacesAndRefuses) {
  WriteFile("<BOOKMARK><CATEGORY Name='A'/><CATEGORY Name='B'/><CATEGORY Name='C'/></BOOKMARK>");
  struct Case {
    const char* name;
    int pos;
    BOOL append;
    // pos is read and written. It stays 0 when D goes in behind A, although D then has index 1,
    // but an append sets it to the count before the call, such as 4 for E.
    int wantPos;
    const char* order;
  } cases[] = {
      {"D", 0, FALSE, 0, "A D B C"},     // after position 0
      {"E", 3, FALSE, 4, "A D B C E"},   // at the last: appended, position = old count
      {"F", -1, FALSE, 5, "A D B C E F"},
      {"G", 1, TRUE, 6, "A D B C E F G"},
  };
  // The cases build on one another through the file, so each order includes the categories added
  // before it and the rows can't be rearranged alone.
  for (const Case& c : cases) {
    int pos = c.pos;
    CBookmarkElement e = AddBookmarkCategory(c.name, pos, c.append, NULL);
    ASSERT_TRUE(e) << c.name;
    EXPECT_STREQ(e.node.attribute("Name").value(), c.name);
    EXPECT_EQ(pos, c.wantPos) << c.name;
    CBookmarkStore store;
    LoadBookmarkStore(store);
    CString order;
    for (const auto& cat : store.m_arrCategories) order += (order.IsEmpty() ? "" : " ") + cat.m_strName;
    EXPECT_STREQ(order, c.order);
  }
  int pos = 0;
  EXPECT_FALSE(AddBookmarkCategory("b", pos, TRUE, NULL));  // name in use, any case
  EXPECT_EQ(m_messages, std::vector<UINT>{62927});
  int index = -1;
  EXPECT_TRUE(FindBookmarkCategory("g", index));
  EXPECT_EQ(index, 6);
}

TEST_F(BookmarkStoreTest, TwentyFirstCategoryIsRefusedAndTheFileKept) {
  std::string xml = "<BOOKMARK>";
  // Twenty categories fill the store to its limit. The name added next is not in use, so the
  // message can only come from the count.
  for (int i = 0; i < 20; i++) xml += "<CATEGORY Name='c" + std::to_string(i) + "'/>";
  WriteFile(xml + "</BOOKMARK>");
  // The text is taken before the call to show that a refused add does not rewrite the file.
  const std::string before = ReadFile();
  int pos = -1;
  EXPECT_FALSE(AddBookmarkCategory("new", pos, TRUE, NULL));
  EXPECT_EQ(m_messages, std::vector<UINT>{62925});
  EXPECT_EQ(ReadFile(), before);
}

TEST_F(BookmarkStoreTest, RenameAndDeleteCategory) {
  WriteFile("<BOOKMARK><CATEGORY Name='One'/><CATEGORY Name='Two'/></BOOKMARK>");
  CString answer;
  int asked = 0;
  // This hook answers in place of a name prompt. It captures answer by reference, so each rename
  // gets the value assigned just before it.
  GetBookmarkServices().askName = [&](CWnd*, CString& name, int mode) {
    EXPECT_EQ(mode, 4);
    asked++;
    name = answer;
    return TRUE;
  };
  answer = "ONE";  // the same name in other letters: nothing changes
  EXPECT_FALSE(RenameBookmarkCategory(0, "One", NULL));
  answer = "two";  // another category's name
  EXPECT_FALSE(RenameBookmarkCategory(0, "One", NULL));
  // Two renames were refused but there is one message, so giving a category its own name in other
  // letters is turned down silently.
  EXPECT_EQ(m_messages, std::vector<UINT>{62927});
  answer = "Uno";
  EXPECT_TRUE(RenameBookmarkCategory(0, "One", NULL));
  EXPECT_FALSE(RenameBookmarkCategory(5, "x", NULL));
  // Four renames were tried but the name was asked for three times: index 5 is refused before any
  // question.
  EXPECT_EQ(asked, 3);
  int index = -1;
  EXPECT_TRUE(FindBookmarkCategory("uno", index));
  EXPECT_EQ(index, 0);

  EXPECT_FALSE(DeleteBookmarkCategory(2));
  EXPECT_TRUE(DeleteBookmarkCategory(0));
  CBookmarkStore store;
  LoadBookmarkStore(store);
  ASSERT_EQ(store.GetCount(), 1);
  EXPECT_STREQ(store.m_arrCategories[0].m_strName, "Two");
}

TEST_F(BookmarkStoreTest, FolderTreeAndAddingAnItem) {
  WriteFile(kSample);
  CBookmarkFolderNode root;
  // The sample has categories 0 and 1, so index 2 is the first one out of range.
  EXPECT_FALSE(LoadBookmarkFolderTree(2, root));
  ASSERT_TRUE(LoadBookmarkFolderTree(0, root));
  EXPECT_STREQ(root.m_strName, "Quotes");
  ASSERT_EQ(root.m_arrChildren.size(), 2u);  // folders only, the nameless one too
  EXPECT_STREQ(root.m_arrChildren[0]->m_strName, "Deep");
  // The element carries the document and the node of its folder, both of which the add needs. The
  // test makes no save of its own before the new title is found.
  CBookmarkElement deep = root.m_arrChildren[0]->m_element;
  ASSERT_TRUE(AddBookmarkItemToNode(*deep.pDoc, deep.node, "page://added", "Added & more"));
  EXPECT_TRUE(BookmarkTextExists("added & MORE", 0));
}

TEST_F(BookmarkStoreTest, UnwritableFileShowsTheMessage) {
  // The save does not create a missing folder, so writing fails and the user gets a message.
  m_folder += "\\missing-folder";
  CBookmarkStore store;
  store.m_arrCategories.emplace_back("A");
  EXPECT_FALSE(SaveBookmarkStore(store, NULL));
  EXPECT_EQ(m_messages, std::vector<UINT>{62928});
}

TEST_F(BookmarkStoreTest, DefaultFileTakesTheConfiguredBookmarks) {
  GetBookmarkServices().loadAppConfig = [](CXmlDoc& doc) {
    return doc.LoadStringA(
        "<Configuration><BOOKMARK><CATEGORY Name='Configured'><ITEM Text='Home' Url='page://home'/></CATEGORY>"
        "</BOOKMARK></Configuration>");
  };
  ASSERT_TRUE(CreateDefaultBookmarkFile());
  CBookmarkStore store;
  ASSERT_TRUE(LoadBookmarkStore(store));
  // The one configured category comes first and the five named ones follow, hence 6, with the
  // first named one at index 1.
  ASSERT_EQ(store.GetCount(), 6);
  EXPECT_STREQ(store.m_arrCategories[0].m_strName, "Configured");
  EXPECT_EQ(store.m_arrCategories[0].GetCount(), 1);
  CString first;
  first.LoadString(62990);
  EXPECT_STREQ(store.m_arrCategories[1].m_strName, first);

  // Without a configuration only the five named categories.
  GetBookmarkServices().loadAppConfig = nullptr;
  // The second call replaces the existing file instead of adding to it, and loading into the used
  // store replaces its content too: 5 categories, not 11.
  ASSERT_TRUE(CreateDefaultBookmarkFile());
  LoadBookmarkStore(store);
  EXPECT_EQ(store.GetCount(), 5);
}

}  // namespace

// The recent pages of a main frame: the list's order, its registry values,
// the link files in the Recent folder (named only inside it, pruned oldest
// first) and the frame's commands that open an entry again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <windows.h>

#include <fstream>
#include <string>

#include <FrameMgr.h>
#include <MainFrame.h>
#include <PageDoc.h>
#include <RecentPages.h>
#include <RegConfig.h>
#include <StockMgr.h>
#include <SysParam.h>

#include "RegionResources.h"
#include "TempDir.h"

namespace {

// Exercises the recent-page list on its own and then through a main frame. Adding a document
// writes a link file into the list's folder, puts its path at the front of the list and may prune
// old links; saving and loading carry the list through a registry section chosen by user. The
// frame turns a command id into a list index, tries to open that entry and reorders or drops it by
// the result. The list tests work in a temporary folder, and the registry keys carry the process
// id so that runs side by side do not meet.
int CountFiles(const std::string& dir) {
  CFileFind find;
  int n = 0;
  BOOL more = find.FindFile(CString(dir.c_str()) + "/*.zel");
  while (more) {
    more = find.FindNextFile();
    ++n;
  }
  return n;
}
bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}
void MakeFile(const std::string& path, time_t mtime) {
  // The unnamed stream closes at the end of this statement, before utime runs; a write flushed
  // later would replace the time set below.
  std::ofstream(path) << "<Link Url=\"x\"/>";
  utimbuf t{mtime, mtime};
  utime(path.c_str(), &t);
}

class RecentPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals point at members of the fixture, so TearDown must clear them before those
    // members are destroyed.
    g_pStockMgr = &m_stock;
    g_pSysParam = &m_sysParam;
    m_list.Init(8);
    m_list.SetFolder(m_dir.path().c_str());
  }
  void TearDown() override {
    g_pStockMgr = nullptr;
    g_pSysParam = nullptr;
  }
  CzephDoc* Doc(LPCSTR title, LPCSTR url) {
    // The same document is refilled and returned by each call, so a pointer from an earlier call
    // sees the new title and address.
    m_doc.SetPageUrl(url);
    m_doc.SetTitle(title);
    return &m_doc;
  }
  zephtest::TempDir m_dir;
  CStockMgr m_stock;
  CSysParam m_sysParam;
  CRecentPageList m_list;
  CzephDoc m_doc;
};

TEST_F(RecentPagesTest, NewestFirstAndOneEntryPerFileTitle) {
  for (int i = 0; i < 8; ++i) {
    CString p;
    p.Format("C:\\R\\page%d.zel", i);
    m_list.Add(p);
  }
  EXPECT_EQ(m_list.GetAt(0), CString("C:\\R\\page7.zel"));
  EXPECT_EQ(m_list.GetAt(7), CString("C:\\R\\page0.zel"));
  // Same file title in another folder and case: moved up, not added twice.
  m_list.Add("D:\\Other\\PAGE3.zel");
  EXPECT_EQ(m_list.GetAt(0), CString("D:\\Other\\PAGE3.zel"));
  // Pages 7, 6, 5 and 4 move down one place into the gap page3 left at index 4, while 2, 1 and 0
  // keep indexes 5 to 7.
  EXPECT_EQ(m_list.GetAt(1), CString("C:\\R\\page7.zel"));
  EXPECT_EQ(m_list.GetAt(7), CString("C:\\R\\page0.zel")) << "entries after the one found stay";
  // A new title pushes the oldest out.
  m_list.Add("C:\\R\\new.zel");
  EXPECT_EQ(m_list.GetAt(7), CString("C:\\R\\page1.zel"));
  EXPECT_TRUE(m_list.GetAt(8).IsEmpty());
  EXPECT_TRUE(m_list.GetAt(-1).IsEmpty());

  // The path differs from the stored one in case and still matches. The second call finds nothing,
  // which shows the entry was removed once and for all.
  EXPECT_TRUE(m_list.Remove("c:\\r\\NEW.zel"));
  EXPECT_FALSE(m_list.Remove("C:\\R\\new.zel"));
  EXPECT_EQ(m_list.GetAt(0), CString("D:\\Other\\PAGE3.zel"));
  EXPECT_TRUE(m_list.GetAt(7).IsEmpty());

  CRecentPageList big;
  // A request for twelve entries is cut to nine.
  big.Init(12);
  EXPECT_EQ(big.GetSize(), 9);
}

TEST_F(RecentPagesTest, SavedAndLoadedInTheUsersSection) {
  CString root;
  root.Format("Software\\Zeph\\peloWendRP%d", static_cast<int>(getpid()));
  {
    // The inner block ends the registry object's life before the tree is deleted below.
    CRegConfig reg;
    ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, root));
    m_stock.SetUserFolderName("A1");
    m_sysParam.SetSaveSettingByAcc(TRUE);
    // The user's folder name and the per-account switch are set before this Init, and the section
    // asked for next carries the user's name.
    m_list.Init(8);
    EXPECT_EQ(m_list.GetSection(), CString("A1-Setting"));
    m_list.Add("C:\\R\\one.zel");
    m_list.Add("C:\\R\\two.zel");
    m_list.Save(reg);
    EXPECT_EQ(reg.Load("A1-Setting", "Count", -1), 2);
    EXPECT_EQ(reg.Load("Setting", "Count", -1), -1) << "the common section is left alone";

    // Count beyond the capacity and an empty value in between.
    reg.Save("A1-Setting", "Count", 20);
    reg.Save("A1-Setting", "Recent1", "");
    reg.Save("A1-Setting", "Recent2", "C:\\R\\three.zel");
    CRecentPageList loaded;
    loaded.Init(8);
    loaded.Load(reg);
    EXPECT_EQ(loaded.GetAt(0), CString("C:\\R\\two.zel"));
    EXPECT_EQ(loaded.GetAt(1), CString("C:\\R\\three.zel"));
    EXPECT_TRUE(loaded.GetAt(2).IsEmpty());
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, root);
}

TEST_F(RecentPagesTest, ALinkIsWrittenOnlyInsideTheRecentFolder) {
  struct Case {
    LPCSTR title;
    LPCSTR file;  // nullptr: refused
  } cases[] = {
      {"Quotes", "Quotes.zel"},
      {"..\\..\\Config\\evil", "evil.zel"},
      {"../../etc/evil2", "evil2.zel"},
      {"a:b*c?", "a_b_c_.zel"},
      {"..", nullptr},
      {"dir\\", nullptr},
      {"", nullptr},
  };
  // A title keeps what follows its last slash or backslash, and the characters : * ? become
  // underscores. A title with nothing usable left, such as "dir\", is refused and adds no entry.
  for (const Case& c : cases) {
    const BOOL added = m_list.AddDocument(Doc(c.title, "http://host/p"));
    EXPECT_EQ(added, c.file != nullptr) << c.title;
    if (c.file) {
      EXPECT_TRUE(Exists(m_dir.file(c.file))) << c.title;
      EXPECT_EQ(CRecentPageList::FileTitleOf(m_list.GetAt(0)) + ".zel", CString(c.file));
    }
  }
  // Four of the seven titles are accepted, so four links are expected in the folder.
  EXPECT_EQ(CountFiles(m_dir.path()), 4) << "nothing written elsewhere";
  // The link opens the page it was made from.
  std::ifstream in(m_dir.file("Quotes.zel"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<Link Version=\"100\"><Param Url=\"http://host/p\"/>"), std::string::npos) << text;

  EXPECT_FALSE(m_list.AddDocument(nullptr));
  EXPECT_FALSE(m_list.AddDocument(Doc("Empty", "page://")));
  EXPECT_FALSE(Exists(m_dir.file("Empty.zel")));
}

TEST_F(RecentPagesTest, AnAdditionDeletesAtMostTheTwoOldestLinks) {
  const time_t base = 1700000000;
  // The files are one second apart, old0 being the oldest. The new link makes 104, and two
  // deletions leave 102, so old0 and old1 go and old2 stays.
  for (int i = 0; i < 103; ++i) MakeFile(m_dir.file("old" + std::to_string(i) + ".zel"), base + i);
  ASSERT_TRUE(m_list.AddDocument(Doc("fresh", "http://host/f")));
  EXPECT_EQ(CountFiles(m_dir.path()), 102);
  EXPECT_FALSE(Exists(m_dir.file("old0.zel")));
  EXPECT_FALSE(Exists(m_dir.file("old1.zel")));
  EXPECT_TRUE(Exists(m_dir.file("old2.zel")));
  EXPECT_TRUE(Exists(m_dir.file("fresh.zel")));
  // At the limit or under it nothing goes.
  m_list.Prune(102);
  EXPECT_EQ(CountFiles(m_dir.path()), 102);
}

// The frame's command opens the entry again and puts it first; an entry that
// no longer opens is dropped.
TEST(RecentPagesFrameTest, CommandOpensTheEntryOrDropsIt) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  CString product;
  product.Format("peloWendRF%d", static_cast<int>(getpid()));
  CRegConfigEx::SetKeyNames("Zeph", product, "RPF");
  CFrameMgr::SetAppId("RPF");
  CFrameMgr mgr;
  FrameMgrHooks hooks;
  // Fixed counts keep the frame manager from depending on other running instances or on the
  // machine's monitors.
  hooks.instanceCount = [] { return 1; };
  hooks.monitorCount = [] { return 1; };
  mgr.SetHooks(std::move(hooks));
  ASSERT_TRUE(mgr.CreateMgr());
  ASSERT_TRUE(mgr.CreateMainWindow(0, 0));
  CMainFrame* frame = mgr.GetMainFrameAt(0);
  ASSERT_NE(frame, nullptr);
  CStringArray opened;
  CMainFrame::PageServices services;
  // Stands in for opening a page: it records the address first and then reports failure for those
  // containing "gone", so failed attempts are counted too.
  services.openPageForTab = [&](int, const CString& url, int) {
    opened.Add(url);
    return url.Find("gone") < 0;
  };
  frame->SetPageServices(services);
  CRecentPageList& list = frame->GetRecentPages();
  list.Add("http://host/gone.zel");
  list.Add("http://host/b.zel");
  list.Add("http://host/a.zel");

  // The list reads a, b, gone, so offset 1 is b. Once opened it moves to the front, giving b, a,
  // gone.
  frame->OnRecentPage(CRecentPageList::kFirstCommand + 1);
  ASSERT_EQ(opened.GetSize(), 1);
  EXPECT_EQ(opened[0], CString("http://host/b.zel"));
  EXPECT_EQ(list.GetAt(0), CString("http://host/b.zel"));
  EXPECT_EQ(list.GetAt(1), CString("http://host/a.zel"));

  frame->OnRecentPage(CRecentPageList::kFirstCommand + 2);
  EXPECT_EQ(list.GetAt(2), CString()) << "the entry that failed is gone";
  EXPECT_EQ(list.GetAt(1), CString("http://host/a.zel"));
  frame->OnRecentPage(CRecentPageList::kFirstCommand + 5);  // no entry: nothing opens
  // The two attempts are b and gone; the command without an entry added none.
  EXPECT_EQ(opened.GetSize(), 2);

  // The commands are enabled only for entries there are.
  struct Probe : CCmdUI {
    // Starts at neither TRUE nor FALSE, so the checks below also prove that Enable was called.
    BOOL enabled = -1;
    void Enable(BOOL b) override { enabled = b; }
  } probe;
  probe.m_nID = CRecentPageList::kFirstCommand + 1;
  EXPECT_TRUE(frame->UpdateRecentPage(probe.m_nID, CN_UPDATE_COMMAND_UI, &probe));
  EXPECT_EQ(probe.enabled, TRUE);
  probe.m_nID = CRecentPageList::kFirstCommand + 4;
  frame->UpdateRecentPage(probe.m_nID, CN_UPDATE_COMMAND_UI, &probe);
  EXPECT_EQ(probe.enabled, FALSE);
  // An id outside the recent-page commands is reported as not handled.
  EXPECT_FALSE(frame->UpdateRecentPage(5000, CN_UPDATE_COMMAND_UI, &probe));

  mgr.DestroyWindow();
  CString root = "Software\\Zeph\\" + product;
  RegDeleteTreeA(HKEY_CURRENT_USER, root);
  // Key names and the application id are static settings, so they are cleared for the tests that
  // run later in this process.
  CRegConfigEx::SetKeyNames(nullptr, nullptr, nullptr);
  CFrameMgr::SetAppId("");
}

}  // namespace

// The common pages file: what is written, what reading takes and where it stops.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include <filesystem>

#include <zwin/Path.h>
#include <AppPath.h>
#include <CommonPages.h>
#include <FrameMgr.h>
#include <MainFrame.h>
#include <PageDoc.h>
#include <StockMgr.h>

#include "PageFixtures.h"
#include "RegionResources.h"
#include "FileText.h"
#include "TempDir.h"

namespace {

using zephtest::ReadAll;

// Binary mode keeps the bytes as given. The temporary stream closes at the end of the statement,
// so the file is complete before a test loads it.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Pages {
  CStringArray urls, names;
  // Both arrays get their full size up front, because the tests index them directly and reading
  // relies on the same index in each.
  Pages() {
    urls.SetSize(CommonPages::kCount);
    names.SetSize(CommonPages::kCount);
  }
};

// Passed to Save as its address expander. Text without the placeholder comes back unchanged.
CString Expand(LPCSTR url) {
  CString s = url;
  s.Replace("[PELO.INSTALLFOLDER]", "C:\\Pelo");
  return s;
}

TEST(CommonPagesTest, WritesTheEntriesInUseAndReadsThemBack) {
  zephtest::TempDir dir;
  const std::string path = dir.file("CommonPage.xml");
  Pages p;
  p.urls[0] = "[PELO.INSTALLFOLDER]\\Page\\a.vew";
  p.names[0] = "A & <B>";
  p.urls[5] = "page://it's";
  p.names[5] = "\"five\"";
  p.urls[7] = "x.vew";  // no name: dropped, and cleared
  p.names[9] = "no address";
  // Save tidies the caller's arrays as well as writing the file: an entry with only an address or
  // only a name is emptied in place, which is why p is checked after the call.
  ASSERT_TRUE(CommonPages::Save(path.c_str(), p.urls, p.names, Expand));
  EXPECT_TRUE(p.urls[7].IsEmpty());
  EXPECT_TRUE(p.names[9].IsEmpty());

  const std::string text = ReadAll(path);
  EXPECT_NE(text.find("<COMMONUSEPAGE>"), std::string::npos) << text;
  // The match stops before the closing bracket, since XML allows that character either plain or
  // escaped in text.
  EXPECT_NE(text.find("A &amp; &lt;B"), std::string::npos) << text;  // escaped, so the file stays XML
  EXPECT_EQ(text.find("x.vew"), std::string::npos) << text;
  EXPECT_EQ(text.find("no address"), std::string::npos) << text;

  Pages back;
  ASSERT_TRUE(CommonPages::Load(path.c_str(), back.urls, back.names));
  EXPECT_STREQ(back.urls[0], "page://C:\\Pelo\\Page\\a.vew");
  EXPECT_STREQ(back.names[0], "A & <B>");
  // An address stays one address through a second save.
  EXPECT_STREQ(back.urls[5], "page://it's");
  EXPECT_STREQ(back.names[5], "\"five\"");
  for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 19}) EXPECT_TRUE(back.urls[i].IsEmpty()) << i;
  ASSERT_TRUE(CommonPages::Save(path.c_str(), back.urls, back.names, Expand));
  Pages again;
  ASSERT_TRUE(CommonPages::Load(path.c_str(), again.urls, again.names));
  EXPECT_STREQ(again.urls[5], "page://it's");
}

TEST(CommonPagesTest, ReadingSkipsAndStopsAsTheElementsSay) {
  zephtest::TempDir dir;
  const std::string path = dir.file("CommonPage.xml");
  // The first four elements have a missing, non-numeric, too large or negative index and are
  // passed over. Index 2 is read, index 3 has an empty address, and index 4 lacks Name, which ends
  // the reading before the valid index 6.
  WriteAll(path,
           "<?xml version='1.0' encoding='big5' ?>\n<COMMONUSEPAGE>\n"
           "\t<PAGE Url='page://none' Name='no index'/>\n"
           "\t<PAGE Index='x' Url='page://bad' Name='bad index'/>\n"
           "\t<PAGE Index='20' Url='page://20' Name='past the end'/>\n"
           "\t<PAGE Index='-1' Url='page://-1' Name='before the start'/>\n"
           "\t<PAGE Index='2' Url='page://2' Name='two'/>\n"
           "\t<PAGE Index='3' Url='' Name='empty address'/>\n"
           "\t<PAGE Index='4' Url='page://4'/>\n"
           "\t<PAGE Index='6' Url='page://6' Name='after the stop'/>\n"
           "</COMMONUSEPAGE>\n");
  Pages p;
  // Filled beforehand so that an entry left alone can be told from one that was cleared.
  p.urls[3] = "page://kept";
  p.names[3] = "kept";
  ASSERT_TRUE(CommonPages::Load(path.c_str(), p.urls, p.names));
  EXPECT_STREQ(p.urls[2], "page://2");
  EXPECT_STREQ(p.urls[3], "page://kept");  // an empty text leaves the entry
  // An element without Name does not leave its address behind in a half-filled entry.
  EXPECT_TRUE(p.urls[4].IsEmpty());
  EXPECT_TRUE(p.urls[6].IsEmpty());  // the element without Name ended the reading
  EXPECT_EQ(p.urls.GetSize(), CommonPages::kCount);
}

TEST(CommonPagesTest, MissingMalformedOrUnwritableFilesChangeNothing) {
  zephtest::TempDir dir;
  Pages p;
  p.urls[1] = "page://one";
  p.names[1] = "one";
  EXPECT_FALSE(CommonPages::Load(dir.file("none.xml").c_str(), p.urls, p.names));
  const std::string bad = dir.file("bad.xml");
  WriteAll(bad, "<COMMONUSEPAGE><PAGE Index='1' Url='page://x' Name='x'>");
  EXPECT_FALSE(CommonPages::Load(bad.c_str(), p.urls, p.names));
  EXPECT_STREQ(p.urls[1], "page://one");

  // A folder that does not exist: nothing written, the arrays keep their values.
  const std::string nowhere = dir.file("no/such/folder/CommonPage.xml");
  EXPECT_FALSE(CommonPages::Save(nowhere.c_str(), p.urls, p.names, nullptr));
  EXPECT_STREQ(p.names[1], "one");
  EXPECT_EQ(::GetFileAttributesA(nowhere.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Commands 5955-5974 on a main frame: the file read again, the entry opened as a page.
class CommonPageCommandTest : public ::testing::Test {
 protected:
  // The order matters: folder, user and hooks are in place before the manager is created, and the
  // stock manager is published before the main window is made. The old install folder is kept
  // first for TearDown to restore.
  void SetUp() override {
    m_oldInstall = g_pAppPath->GetInstallFolder();
    g_pAppPath->SetInstallFolderPath(zwin::ToWinPath(m_dir.path()).c_str());
    g_pAppPath->SetUserId("U7");
    // Save does not create missing folders, so the user's data folder has to exist before a frame
    // saves.
    std::filesystem::create_directories(m_dir.path() + "/User/U7/Data");
    CFrameMgr::SetAppId("CPTEST");
    FrameMgrHooks hooks;
    // Fixed counts keep the manager from depending on other running instances or on the machine's
    // monitors.
    hooks.instanceCount = [] { return 1; };
    hooks.monitorCount = [] { return 1; };
    m_mgr.SetHooks(std::move(hooks));
    ASSERT_TRUE(m_mgr.CreateMgr());
    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    g_pStockMgr = &m_stock;
    ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  }
  // Runs even when an ASSERT stopped SetUp midway, hence the handle checks. The manager's windows
  // go before the stock manager they may use, and the global is cleared before its window is
  // destroyed.
  void TearDown() override {
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    g_pStockMgr = nullptr;
    if (m_stock.m_hWnd) m_stock.DestroyWindow();
    CFrameMgr::SetAppId("");
    g_pAppPath->SetUserId("");
    g_pAppPath->SetInstallFolderPath(m_oldInstall);
  }
  CString ActivePage(CMainFrame* frame) {
    auto* doc = dynamic_cast<CzephDoc*>(frame->GetActiveChildDocument());
    return doc ? doc->GetPageUrl().GetUrl() : CString("(none)");
  }

  // Members are built in this order and destroyed in reverse, so the display setting and the
  // resources are there before m_mgr is constructed and outlast it.
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  zephtest::TempDir m_dir;
  CString m_oldInstall;
  CFrameMgr m_mgr;
  CStockMgr m_stock;
};

TEST_F(CommonPageCommandTest, TheCommandOpensItsEntryFromTheFile) {
  zephtest::TempDir store;
  zephtest::ScopedPageStore pagesHeld(store.path(), {"Five.vew"});
  CMainFrame* frame = m_mgr.GetMainFrameAt(0);
  ASSERT_TRUE(frame);
  // These are references to the frame's own arrays, so the edits below are what SaveCommonPages
  // writes, and emptying an entry makes the frame itself forget it.
  CStringArray& urls = frame->GetCommonPageUrls();
  CStringArray& names = frame->GetCommonPageNames();
  urls[0] = "Zero.vew";
  names[0] = "zero";
  urls[5] = "Five.vew";
  names[5] = "five";
  ASSERT_TRUE(frame->SaveCommonPages());
  // For a missing file the call returns all bits set, so this one test fails for an absent file as
  // well as for a folder.
  EXPECT_EQ(::GetFileAttributesA(frame->GetCommonPagesPath()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  // The file is what counts: the arrays forgotten, the command reads it again.
  urls[5].Empty();
  // (The frame runs its commands only while logged in, so the command's handler is called.)
  EXPECT_TRUE(frame->OpenCommonPage(CommonPages::kFirstCommand + 5));
  // The offset from the first command is the index: 5955 + 5 = 5960 opens entry 5, whose address
  // can only have come back from the file.
  EXPECT_STREQ(ActivePage(frame), "page://Five.vew");
  // An entry not in use, or a command out of the range, opens nothing.
  EXPECT_FALSE(frame->OpenCommonPage(CommonPages::kFirstCommand + 7));
  // One past the last command would be index 20, beyond the arrays, so it must be refused before
  // any lookup.
  EXPECT_FALSE(frame->OpenCommonPage(CommonPages::kLastCommand + 1));
  // Refused commands leave the page that was open in place.
  EXPECT_STREQ(ActivePage(frame), "page://Five.vew");
}

}  // namespace

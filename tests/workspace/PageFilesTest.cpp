// The page files the page commands read: page files, and link files (".zel")
// that name a packaged page or a disk page, the latter only inside the
// install folder tree; and the unique names of inserted pages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileText.h"
#include "PageSet.h"
#include "PageView.h"
#include "RegionLibrary.h"
#include "TempDir.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "zephCommon.h"
#include "zephRcFile.h"
#include "zwin/Path.h"

namespace {

// The expected text comes from the same string table as the program's, so the tests do not depend
// on its wording. A missing string gives "Error 35052" and the like.
std::string ErrorText(int nCode, LPCSTR lpszName = nullptr) {
  CString text;
  if (!text.LoadString(nCode)) text.Format("Error %d", nCode);
  if (lpszName) {
    // The loaded text is itself the format for the name. It is copied first because Format writes
    // into text while reading the format.
    CString format = text;
    text.Format(format, lpszName);
  }
  return std::string(text);
}

std::string LastError() {
  char buf[512] = {0};
  zephGetErrString(buf, sizeof buf);
  return buf;
}

// Builds a page of 600 by 400 with a single pane, one unit in from each edge. The tests pass the
// pointer straight to InsertPage and do not delete it.
CPageLayout* OnePage(LPCSTR lpszName) {
  auto* pLayout = new CPageLayout;
  pLayout->m_size = CSize(600, 400);
  auto* pRecord = new CPaneRecord;
  pRecord->SetRect(CRect(1, 1, 599, 399));
  pLayout->SetRecordAt(-1, pRecord);
  pLayout->m_nPaneNo = 1;
  pLayout->SetName(lpszName);
  return pLayout;
}

// A page's XML text as the page set writes it (with its checksum).
std::string PageText(LPCSTR lpszName) {
  CPageSet set;
  set.InsertPage(-1, OnePage(lpszName));
  CXmlDoc doc;
  CXmlAttrSet* root = CXmlAttrSet::Create(doc, TRUE, "Page");
  EXPECT_TRUE(root && set.Save(root));
  if (root) root->Release();
  CString xml;
  doc.GetXml(xml);
  return std::string(xml);
}

// Binary mode keeps the bytes as given, and an existing file is replaced, which the damage tests
// use to overwrite the store and the package.
void Spit(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Each test gets an install folder with a shipped package, the page store made from it and one
// page on disk, and a second folder outside that tree with a page of its own.
class PageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    m_saved = CPageViewWnd::GetCommandHooks();
    CPageViewWnd::CommandHooks hooks;
    // The path rule measures against this folder. The hook captures the fixture, so TearDown puts
    // the saved hooks back.
    hooks.installFolder = [this] { return CString(zwin::ToWinPath(m_install.path()).c_str()); };
    CPageViewWnd::SetCommandHooks(hooks);
    mkdir((m_install.path() + "/Data").c_str(), 0755);
    // The page's XML sits in a CDATA section, so its tags are read as the file's text and not as
    // elements of the package.
    const std::string package = "<ZephRcPackage><File id=\"3001\" name=\"Sys.zep\"><![CDATA[" + PageText("Sys") +
                                "]]></File></ZephRcPackage>";
    Spit(m_install.file("package.xml"), package);
    ASSERT_TRUE(zephRCFileInit("TW"));
    zephRCSetPath(zwin::ToWinPath(m_install.path() + "/Data").c_str());
    // Data was made above, because the store is written into it. The TW in the file name matches
    // the region given to zephRCFileInit.
    ASSERT_TRUE(zephCopyDllInfoToDB(zwin::ToWinPath(m_install.file("package.xml")).c_str(),
                                    zwin::ToWinPath(m_install.path() + "/Data/ZephSysFileSQLiteTW.db").c_str()));
    Spit(m_install.file("inside.zep"), PageText("In"));
    Spit(m_outside.file("out.zep"), PageText("Out"));
  }
  void TearDown() override {
    zephRCFileInit("");
    zephRCSetPath("");
    CPageViewWnd::SetCommandHooks(m_saved);
    AfxSetResourceHandle(m_oldRes);
  }
  // Returns the Windows path of the link it writes. The url goes into the attribute unescaped, so
  // it must not contain quotes or ampersands.
  std::string Link(const char* name, const std::string& url) {
    Spit(m_install.file(name), "<Link Version=\"100\"><Param Url=\"" + url + "\"/></Link>");
    return zwin::ToWinPath(m_install.file(name));
  }

  zephtest::TempDir m_install, m_outside;
  HINSTANCE m_oldRes = NULL;
  CPageViewWnd::CommandHooks m_saved;
};

TEST_F(PageFilesTest, LinkFilesOpenThePageTheyNameUnderThePathRule) {
  const std::string win = zwin::ToWinPath(m_install.path());
  // The case dots.zel would end at inside.zep within the tree, yet it is refused: a path with ".."
  // is not resolved first and then allowed.
  struct Case {
    const char* name;
    std::string url;
    const char* page;   // the name of the page loaded; null: none loads
    bool fromPackage;
    std::string error;  // the error recorded; empty: none
  } cases[] = {
      {"in.zel", "page://" + win + "\\inside.zep", "In", false, ""},
      {"sys.zel", "page://[PELO.RCFILE]\\Sys.zep", "Sys", true, ""},
      {"nosys.zel", "page://[PELO.RCFILE]\\None.zep", nullptr, false, ErrorText(35059)},
      {"out.zel", "page://" + zwin::ToWinPath(m_outside.file("out.zep")), nullptr, false, ErrorText(35052)},
      {"dots.zel", "page://" + win + "\\sub\\..\\inside.zep", nullptr, false, ErrorText(35052)},
      {"device.zel", "page://" + win + "\\CON", nullptr, false, ErrorText(35052)},
      {"folder.zel", "page://" + win, nullptr, false, ErrorText(35052)},
      // A page file that is not there says so, with its name.
      {"missing.zel", "page://" + win + "\\missing.zep", nullptr, false, ErrorText(35064, "missing.zep")},
  };
  for (const Case& c : cases) {
    // Clears the last case's error, so that an empty text really means this load recorded none.
    zephResetErrCode();
    CXmlDoc doc;
    // Starts as the opposite of what is expected, so the check passes only if LoadPageFile sets
    // the flag, also when the load fails.
    BOOL bFromPackage = !c.fromPackage;
    const BOOL bLoaded = CPageViewWnd::LoadPageFile(Link(c.name, c.url).c_str(), doc, &bFromPackage);
    ASSERT_EQ(bLoaded != FALSE, c.page != nullptr) << c.name;
    EXPECT_EQ(bFromPackage != FALSE, c.fromPackage) << c.name;
    EXPECT_EQ(LastError(), c.error) << c.name;
    if (!c.page) continue;
    CPageSet set;
    CXmlAttrSet* root = CXmlAttrSet::Create(doc, FALSE);
    ASSERT_TRUE(root && set.LoadVersion(root, bFromPackage)) << c.name;
    root->Release();
    EXPECT_EQ(set.GetPage(0)->GetName(), c.page) << c.name;
  }
}

// A damaged page store is named, set aside and made again from the shipped
// package; with the package damaged too, the error names both files.
TEST_F(PageFilesTest, ADamagedPageStoreIsSetAsideAndRebuiltFromThePackage) {
  const std::string db = m_install.path() + "/Data/ZephSysFileSQLiteTW.db";
  // Begins like a database but is none: the sixteenth byte is a space where a SQLite header has a
  // zero byte.
  const std::string junk = "SQLite format 3 - but no pages at all";
  auto asideFiles = [&] {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(m_install.path() + "/Data")) {
      const std::string name = e.path().filename().string();
      // rfind at position 0 tests for a beginning. The point after the name keeps the store itself
      // out, so only files set aside are found.
      if (name.rfind("ZephSysFileSQLiteTW.db.", 0) == 0 && name.ends_with(".bad")) found.push_back(e.path().string());
    }
    return found;
  };
  zephRcSetShippedPackage(zwin::ToWinPath(m_install.file("package.xml")).c_str());
  Spit(db, junk);
  CMemFile mem(1024);
  ASSERT_TRUE(zephRcLoadFile("Sys.zep", &mem, 1024)) << zephRcGetErrText();
  EXPECT_GT(mem.GetLength(), 0u);
  // Must stop the test when it fails, because the next line reads element 0.
  ASSERT_EQ(asideFiles().size(), 1u);
  EXPECT_EQ(zephtest::ReadAll(asideFiles()[0]), junk);
  CMemFile again(1024);
  EXPECT_TRUE(zephRcLoadFile("Sys.zep", &again, 1024)) << "the rebuilt store serves the next start";

  Spit(db, junk);
  // With the package cut off in the middle of a tag there is nothing to rebuild from, so the load
  // must fail this time.
  Spit(m_install.file("package.xml"), "<ZephRcPackage><File");
  EXPECT_FALSE(zephRcLoadFile("Sys.zep", &mem, 1024));
  const std::string error(zephRcGetErrText());
  EXPECT_NE(error.find(zwin::ToWinPath(db)), std::string::npos) << error;
  EXPECT_NE(error.find(zwin::ToWinPath(m_install.file("package.xml"))), std::string::npos) << error;
  // The second damaged store is set aside under another name and does not replace the first.
  EXPECT_EQ(asideFiles().size(), 2u);
  zephRcSetShippedPackage("");
}

TEST_F(PageFilesTest, APageFileLoadsAsItIsAndBrokenFilesAndLinksFail) {
  CXmlDoc doc;
  EXPECT_TRUE(CPageViewWnd::LoadPageFile(zwin::ToWinPath(m_install.file("inside.zep")).c_str(), doc));
  EXPECT_STREQ(doc.GetRoot().name(), "Page");
  Spit(m_install.file("broken.zep"), "<Page Version=\"109\"");
  zephResetErrCode();
  EXPECT_FALSE(CPageViewWnd::LoadPageFile(zwin::ToWinPath(m_install.file("broken.zep")).c_str(), doc));
  EXPECT_EQ(LastError(), ErrorText(35052));
  // A link without its Param names nothing: FALSE, and no error of its own.
  zephResetErrCode();
  Spit(m_install.file("bare.zel"), "<Link Version=\"100\"/>");
  EXPECT_FALSE(CPageViewWnd::LoadPageFile(zwin::ToWinPath(m_install.file("bare.zel")).c_str(), doc));
  EXPECT_EQ(LastError(), "");
  EXPECT_FALSE(CPageViewWnd::LoadPageFile("", doc));
}

TEST(PageNames, AUsedNameGetsTheFirstFreeNumber) {
  CPageSet set;
  for (LPCSTR name : {"P", "P(1)", "Q"}) set.InsertPage(-1, OnePage(name));
  struct Case {
    LPCSTR name, expected;
  } cases[] = {{"R", "R"}, {"P", "P(2)"}, {"Q", "Q(1)"}, {"P(1)", "P(1)(1)"}};
  // "P" finds P and P(1) taken and gets P(2). "P(1)" is treated as a whole name and its number is
  // not counted up, so it gets P(1)(1).
  for (const Case& c : cases) {
    CString out;
    CPageViewWnd::MakeUniquePageName(c.name, out, &set);
    EXPECT_EQ(out, c.expected) << c.name;
  }
  CString out;
  // Without a page set no name is taken, and the name comes back unchanged.
  CPageViewWnd::MakeUniquePageName("P", out, nullptr);
  EXPECT_EQ(out, "P");
}

}  // namespace

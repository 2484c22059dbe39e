// The page-number table: PageNo.xml read and written, user, system and default
// numbers, and the user folder moved inside the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>

#include "PageNoMap.h"
#include "PageNoTableDlg.h"
#include "StringUtil.h"
#include "DialogDriver.h"
#include "RegionLibrary.h"
#include "TempDir.h"
#include "zwin/PaintHooks.h"
#include "zwin/Path.h"

namespace {

// Binary mode keeps the line ends as they are on disk, so the tests can compare whole files byte
// for byte. A file that can't be opened gives an empty string and no error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PageNoMapTest : public ::testing::Test {
 protected:
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and a
  // load on the next line sees all of it.
  void Write(const std::string& text) { std::ofstream(m_dir.file("PageNo.xml"), std::ios::binary) << text; }
  // The map takes its folder as a Windows path, while Write and ReadAll use the host path of the
  // same directory.
  CString Folder() const { return zwin::ToWinPath(m_dir.path()).c_str(); }

  zephtest::TempDir m_dir;
  CPageNoMap m_map;
};

}  // namespace

TEST_F(PageNoMapTest, LoadKeepsUserNumbersOnlyAndTheLaterOfTwo) {
  // Each entry after the first tests one rule: the second 500 replaces the first, 12 lies in the
  // system range, 1000 is past the last number 999, "x" is no number, 501 has an empty URL, and
  // 502 sits in an element that isn't a Page.
  Write("<?xml version='1.0' encoding='big5'?>\n<Configuration>\n"
        "\t<Page ID='500' URL='C:\\x\\Page\\First.zep'/>\n"
        "\t<Page ID='500' URL='C:\\x\\Page\\My Page.zep'/>\n"
        "\t<Page ID='12' URL='page://system'/>\n"
        "\t<Page ID='1000' URL='page://beyond'/>\n"
        "\t<Page ID='x' URL='page://junk'/>\n"
        "\t<Page ID='501' URL=''/>\n"
        "\t<Other ID='502' URL='page://other'/>\n"
        "</Configuration>\n");
  m_map.SetSystemPage(12, "page://menu", "Menu");
  ASSERT_TRUE(m_map.LoadFromFolder(Folder()));
  CString url, name;
  ASSERT_TRUE(m_map.Lookup(500, url, name));
  EXPECT_EQ(url, "C:\\x\\Page\\My Page.zep");
  EXPECT_EQ(name, "My Page");
  EXPECT_FALSE(m_map.IsUserPageSet(501)) << "an empty URL leaves the number free";
  EXPECT_FALSE(m_map.IsUserPageSet(502));
  ASSERT_TRUE(m_map.Lookup(12, url, name)) << "system numbers are not the file's";
  EXPECT_EQ(url, "page://menu");
  // 500 is taken and the blank 501 counts as free, so the search stops there.
  EXPECT_EQ(m_map.FirstFreeUserNo(), 501);
}

TEST_F(PageNoMapTest, SaveWritesEveryUserNumberEscapedAndReadsItBack) {
  // The folder has no PageNo.xml yet. The call is still needed, because Save takes no path and
  // writes to the folder given here.
  m_map.LoadFromFolder(Folder());
  EXPECT_EQ(m_map.FirstFreeUserNo(), 500) << "no file: an empty table";
  m_map.SetUserPage(500, "page://a?x=1&y=<2>");
  m_map.SetUserPage(999, "C:\\p\\It's.zep");
  m_map.SetUserPage(501, "page://gone");
  m_map.SetUserPage(501, "");
  // 600 is outside the system range 0 to 499, so this call must leave no trace; the saved file is
  // later expected to hold a blank entry for 600.
  m_map.SetSystemPage(600, "page://not-a-system-number", "X");
  ASSERT_TRUE(m_map.Save());
  const std::string text = ReadAll(m_dir.file("PageNo.xml"));
  // rfind with position 0 can match only at the start of the text, so a result of 0 means "begins
  // with". 501 was set and then emptied, and is still written, with an empty URL.
  EXPECT_EQ(text.rfind("<Configuration>\n\t<Page ID='500' URL='page://a?x=1&amp;y=&lt;2&gt;'/>\n"
                       "\t<Page ID='501' URL=''/>\n",
                       0),
            0u)
      << text.substr(0, 200);
  // Attribute values are written in single quotes, so an apostrophe in an address has to become
  // &apos; or it would end the value early. 999 is the last entry before the closing tag.
  EXPECT_NE(text.find("\t<Page ID='999' URL='C:\\p\\It&apos;s.zep'/>\n</Configuration>\n"), std::string::npos);
  EXPECT_NE(text.find("\t<Page ID='600' URL=''/>\n"), std::string::npos);

  // A second map has nothing in memory, so whatever it answers must have come from the file,
  // unescaped again.
  CPageNoMap other;
  ASSERT_TRUE(other.LoadFromFolder(Folder()));
  CString url, name;
  ASSERT_TRUE(other.Lookup(500, url, name));
  EXPECT_EQ(url, "page://a?x=1&y=<2>");
  EXPECT_FALSE(other.IsUserPageSet(501));
  ASSERT_TRUE(other.Lookup(999, url, name));
  EXPECT_EQ(name, "It's");
}

TEST_F(PageNoMapTest, DefaultsAnswerUnderTheNumbersOwnEntries) {
  CString url, name;
  // The three lookups for 700 go through the layers: the default answers first, a user entry then
  // hides it, and emptying the user entry brings the default back.
  m_map.SetDefaultPage(700, "page://default", "Default");
  ASSERT_TRUE(m_map.Lookup(700, url, name));
  EXPECT_EQ(name, "Default");
  m_map.SetUserPage(700, "D:\\pages\\mine.v2.zep");
  ASSERT_TRUE(m_map.Lookup(700, url, name));
  // The name ends at the first dot after the last backslash, not at the extension: "mine.v2.zep"
  // gives "mine".
  EXPECT_EQ(name, "mine");
  m_map.SetUserPage(700, "");
  ASSERT_TRUE(m_map.Lookup(700, url, name));
  EXPECT_EQ(url, "page://default");
  m_map.SetDefaultPage(891, "module://891", "Reserved");
  m_map.SetDefaultPage(892, "module://892", "Kept");
  m_map.ClearDefaultPages();
  EXPECT_FALSE(m_map.Lookup(891, url, name)) << "a reserved number's default goes";
  EXPECT_TRUE(m_map.Lookup(892, url, name)) << "other user numbers' defaults stay";
  EXPECT_FALSE(m_map.Lookup(-1, url, name));
  EXPECT_FALSE(m_map.Lookup(1000, url, name));
  // The successful lookup of 892 had filled both strings, so finding them empty shows that a
  // failed lookup clears its outputs.
  EXPECT_TRUE(url.IsEmpty() && name.IsEmpty());

  // Fills all 500 user numbers, the reserved ones included, so that no free number is left and the
  // search has to answer -1.
  for (int n = 500; n < 1000; ++n) m_map.SetUserPage(n, "page://x");
  EXPECT_EQ(m_map.FirstFreeUserNo(), -1);
  for (int n : {891, 893, 895, 981, 983, 985}) EXPECT_TRUE(CPageNoMap::IsReservedNo(n)) << n;
  EXPECT_FALSE(CPageNoMap::IsReservedNo(892));
  EXPECT_TRUE(CPageNoMap::IsSystemNo(499) && CPageNoMap::IsUserNo(500) && !CPageNoMap::IsUserNo(1000));
}

TEST_F(PageNoMapTest, NamesOfAddresses) {
  const struct {
    const char* url;
    const char* name;
  } cases[] = {
      {"C:\\x\\Page\\My Page.zep", "My Page"},
      {"page://a.b.c", "page://a.b.c"},  // no backslash: the whole address, dots included
      {"C:\\x\\", ""},
      {"C:\\\xB3\\\\a.zep", "a"},  // a Big5 character whose trail byte is 0x5C is not a separator
      {"C:\\\xB3\\.zep", "\xB3\\"},
  };
  // In the last two cases the bytes B3 5C are one Big5 character. In "C:\", B3 5C, "\a.zep" the
  // separator is the second 5C, which leaves "a". In "C:\", B3 5C, ".zep" the last separator is
  // the one after the colon, so the name is that character itself.
  for (const auto& c : cases) EXPECT_EQ(CPageNoMap::PageNameFromUrl(c.url), c.name) << c.url;
}

TEST_F(PageNoMapTest, ADamagedFileIsSetAsideAndNeverWrittenOver) {
  Write("<Configuration><Page ID='500' URL='page://a'");
  // An entry from before the load, to show that a failed load empties the table and doesn't keep
  // the old numbers.
  m_map.SetUserPage(600, "page://before");
  EXPECT_FALSE(m_map.LoadFromFolder(Folder()));
  EXPECT_FALSE(m_map.IsUserPageSet(600)) << "a failed load leaves no user numbers";
  bool aside = false;
  // The name of the set-aside copy has a part between "PageNo.xml." and ".bad" that the test
  // doesn't fix, so the folder is searched for the pattern.
  if (DIR* d = opendir(m_dir.path().c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n.rfind("PageNo.xml.", 0) == 0 && n.size() > 4 && n.substr(n.size() - 4) == ".bad") {
        aside = true;
        EXPECT_EQ(ReadAll(m_dir.file(n)), "<Configuration><Page ID='500' URL='page://a'");
      }
    }
    closedir(d);
  }
  EXPECT_TRUE(aside);
  struct stat st;
  EXPECT_NE(stat(m_dir.file("PageNo.xml").c_str(), &st), 0) << "moved, not copied";
}

TEST_F(PageNoMapTest, TheUserFolderMovesOnlyAtTheStartOfAnAddressAndAtAFolderBoundary) {
  Write("<Configuration>\n"
        "  \t<Page ID='500' URL='C:\\Users\\Ann\\Page\\a.zep'/>  \n"
        "\t<Page ID='501' URL='C:\\Users\\Anna\\Page\\b.zep'/>\n"
        "\t<Page ID='502' URL='D:\\C:\\Users\\Ann\\c.zep'/>\n"
        "\t<Page ID='503' URL='c:\\users\\ANN'/>\n"
        "\t<Page ID='504' URL='C:\\Users\\Ann\\R&amp;D.zep'/>\n"
        "</Configuration>\n"
        "tail without a line end  ");
  chmod(m_dir.file("PageNo.xml").c_str(), 0444);  // read-only: the file is still replaced
  // The old folder has no closing backslash and the new one has, yet the results must hold exactly
  // one at the join. 500 and 504 move. 503 is the folder itself in other letter case and moves
  // without a trailing backslash. 501 fails the boundary (Anna), and 502 has the folder in the
  // middle of the address.
  m_map.ReplaceInFile("C:\\Users\\Ann", "E:\\Home\\Ann\\", Folder());
  const std::string text = ReadAll(m_dir.file("PageNo.xml"));
  // The Page lines lose their surrounding blanks even where the address stays, as in 501 and 502.
  // The last line keeps its trailing blanks and gains no line end, and &amp; in 504 stays escaped.
  EXPECT_EQ(text,
            "<Configuration>\n"
            "<Page ID='500' URL='E:\\Home\\Ann\\Page\\a.zep'/>\n"
            "<Page ID='501' URL='C:\\Users\\Anna\\Page\\b.zep'/>\n"
            "<Page ID='502' URL='D:\\C:\\Users\\Ann\\c.zep'/>\n"
            "<Page ID='503' URL='E:\\Home\\Ann'/>\n"
            "<Page ID='504' URL='E:\\Home\\Ann\\R&amp;D.zep'/>\n"
            "</Configuration>\n"
            "tail without a line end  ");
  // The map was not loaded in this test, so the folder it reports was set by ReplaceInFile.
  EXPECT_EQ(m_map.GetFolder(), Folder());

  const struct {
    const char* path;
    const char* folder;
    BOOL under;
  } paths[] = {
      {"C:\\A\\b", "C:\\A", TRUE},    {"C:\\A", "C:\\A\\", TRUE},   {"c:\\a\\B", "C:\\A", TRUE},
      {"C:\\AB", "C:\\A", FALSE},     {"C:\\", "C:\\A", FALSE},     {"", "C:\\A", FALSE},
      {"C:\\A\\b", "", FALSE},
      // A Big5 character ending in 0x5C is no separator, in the folder or the path.
      {"C:\\\xB3\\\\x", "C:\\\xB3\\", TRUE},  {"C:\\\xB3\\x", "C:\\\xB3\\", FALSE},
      {"C:\\\xB3\\", "C:\\\xB3", FALSE},
  };
  // A closing backslash on the folder makes no difference, and an empty folder contains nothing.
  // In the last row the folder ends in a lone B3, while in the path B3 5C is one character, so no
  // separator follows the folder and the answer is FALSE.
  for (const auto& p : paths) EXPECT_EQ(IsPathUnder(p.path, p.folder), p.under) << p.path << " in " << p.folder;
}

TEST_F(PageNoMapTest, TheTableShowsNamesAsTypedAndReservedNumbersBlank) {
  m_map.SetSystemPage(7, "page://seven", "R&D <one> \"q\"");
  m_map.SetUserPage(891, "C:\\p\\Reserved.zep");
  m_map.SetDefaultPage(893, "module://893", "Also reserved");
  m_map.SetUserPage(998, "C:\\p\\Last.zep");
  const CString page = CPageNoTableDlg::BuildPage(m_map, nullptr, 96);
  EXPECT_EQ(page.Find("<STYLE"), -1) << "no font, no style block";
  EXPECT_EQ(page.Find("<html><body><Table width=\"100%\" border=\"1\" cellpadding=2 cellspacing=2><tr><td width=\"12%\">"),
            0);
  EXPECT_NE(page.Find("<td>7</td><td>R&amp;D &lt;one&gt; &quot;q&quot;</td>"), -1);
  EXPECT_NE(page.Find("<td>891</td><td>&nbsp;</td>"), -1);
  EXPECT_NE(page.Find("<td>893</td><td>&nbsp;</td>"), -1);
  // Each table row holds two numbers, so 0 and 1 share the first row and 998 and 999 the last. A
  // number without a name gets &nbsp; as its cell text.
  EXPECT_NE(page.Find("<tr><td>998</td><td>Last</td><td>999</td><td>&nbsp;</td></tr></Table></body></html>"), -1);
  EXPECT_NE(page.Find("<tr><td>0</td><td>&nbsp;</td><td>1</td><td>&nbsp;</td></tr>"), -1);

  LOGFONT lf = {};
  // A negative height is the character height in pixels: 16 at 96 dots per inch is 16 * 72 / 96 =
  // 12 points, the FONT-SIZE expected below.
  lf.lfHeight = -16;
  strcpy(lf.lfFaceName, "Arial");
  const CString styled = CPageNoTableDlg::BuildPage(m_map, &lf, 96);
  EXPECT_EQ(styled.Find("<STYLE type=\"text/css\">\n <!--BODY{\n FONT-FAMILY: Arial;\nFONT-SIZE: 12pt;\n"), 0);
  EXPECT_NE(styled.Find("--></STYLE>\n<html><body>"), -1);
}

TEST_F(PageNoMapTest, TheTableDialogShowsTheProgramsNumbersAndKeepsItsSize) {
  // Put back in the test's last line. The checks in between are EXPECTs, which carry on after a
  // failure; an ASSERT would return early and leave the changed handle to later tests.
  HINSTANCE oldRes = AfxGetResourceHandle();
  AfxSetResourceHandle(zephtest::RegionLibrary());
  // The dialog is built without a map and shows the program's global one, so the entry goes there
  // and is emptied again after the dialog closes.
  g_PageNoMap.SetUserPage(777, "C:\\p\\Lucky & Co.zep");
  std::string shown;
  CSize first;
  {
    CPageNoTableDlg dlg;
    // DoModal doesn't return until the dialog ends, so the steps are handed to the driver
    // beforehand and run while the dialog is open.
    dlgtest::Driver driver({[&](HWND h) {
      CPageNoTableDlg* p = static_cast<CPageNoTableDlg*>(CWnd::FromHandle(h));
      shown = static_cast<LPCSTR>(p->GetHtml().GetHTML());
      EXPECT_EQ(::GetFocus(), ::GetDlgItem(h, CPageNoTableDlg::IDC_CLOSE));
      RECT rc;
      ::GetWindowRect(h, &rc);
      ::SetWindowPos(h, nullptr, 0, 0, rc.right - rc.left + 40, rc.bottom - rc.top + 30, SWP_NOMOVE | SWP_NOZORDER);
      ::GetWindowRect(h, &rc);
      // Measured again after the resize, so the comparison uses the size the window really got and
      // not the one asked for.
      first = CSize(rc.right - rc.left, rc.bottom - rc.top);
      const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
      mkdir(shots.c_str(), 0755);
      EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/page-no-table.png").c_str()));
      dlgtest::Click(h, CPageNoTableDlg::IDC_CLOSE);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  g_PageNoMap.SetUserPage(777, "");
  EXPECT_NE(shown.find("<td>777</td><td>Lucky &amp; Co</td>"), std::string::npos);
  CString heading;
  heading.LoadString(CPageNoTableDlg::kIdsNoHeading);
  EXPECT_FALSE(heading.IsEmpty());
  EXPECT_NE(shown.find(std::string("<td width=\"12%\">") + static_cast<LPCSTR>(heading) + "</td>"), std::string::npos);
  EXPECT_NE(shown.find("<STYLE"), std::string::npos) << "the dialog's font";

  CSize second;
  {
    // A new dialog object, so a size equal to the first one's must have been kept outside the
    // object.
    CPageNoTableDlg dlg;
    dlgtest::Driver driver({[&](HWND h) {
      RECT rc;
      ::GetWindowRect(h, &rc);
      second = CSize(rc.right - rc.left, rc.bottom - rc.top);
      dlgtest::Cancel(h);
    }});
    dlg.DoModal();
  }
  EXPECT_EQ(second, first) << "the size is remembered";
  AfxSetResourceHandle(oldRes);
}

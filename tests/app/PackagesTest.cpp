// Page and symbol-list package files: pages, favourite links and user lists
// written by one installation and restored by another, "(n)" names for
// files already there, names that would leave their folder refused, and the
// failures that stop a package.
#include <gtest/gtest.h>
#include <windows.h>

#include <sim/Universe.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <zdisplay/HeadlessDesktop.h>

#include "AppHooks.h"
#include "AppPath.h"
#include "ListID.h"
#include "LogCapture.h"
#include "MainFrame.h"
#include "Package.h"
#include "RegionResources.h"
#include "StockMgr.h"
#include "TempDir.h"
#include "XmlDoc.h"
#include "ZephSymbolListMgr.h"
#include "zephApp.h"
#include "zephSSFile.h"
#include "zephSymbolSim.h"

namespace fs = std::filesystem;

namespace {

// Two stocks are enough, because the symbol list test adds just these two ids. Both name the tick
// rule PTS, so that rule has to be defined in the same text.
std::shared_ptr<const sim::Universe> SmallMarket() {
  sim::LoadProblems problems;
  return sim::Universe::LoadScenarioText(
      R"(<Scenario seed="1" baseDate="20260102">
  <TickRules><TickRule id="PTS"><Band tick="1"/></TickRule></TickRules>
  <Exchanges><Exchange number="1" code="TW" name="TW" order="1"><Session kind="Regular" start="0900" end="1330"/></Exchange></Exchanges>
  <Symbols><Symbol id="2330.TW" code="2330" name="S" exch="TW" type="Stock" tick="PTS" ref="10"/>
    <Symbol id="2317.TW" code="2317" name="T" exch="TW" type="Stock" tick="PTS" ref="10"/></Symbols>
</Scenario>)",
      "small.xml", problems);
}

// A missing file gives an empty string, so a comparison with expected page text fails instead of
// throwing.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk when
// the next line reads it.
void Put(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Link(const std::string& url) { return "<Link Url=\"" + url + "\"/>"; }

// The address a link page written here holds.
std::string LinkUrl(const std::string& path) {
  // Restored links hold the address in a Param child, while Link puts it on the root element, so
  // this suits files the restore wrote and not the ones Put made. The text for a failed load can't
  // equal an expected address.
  CXmlDoc doc;
  if (!doc.LoadFile(path.c_str())) return "<unreadable>";
  return doc.GetRoot().child("Param").attribute("Url").value();
}

// One installation: its folders under the test's folder.
struct Install {
  explicit Install(const std::string& folder) : root(folder) { path.SetInstallFolderPath(folder.c_str()); }
  // Pages and Favorites are for direct file checks, while `path` gives the program's own form of
  // the same folders, joined with backslashes in the tests. Both must name the same place, or a
  // file Put here would not be the one the package reads.
  std::string Pages() const { return root + "/User/Page"; }
  std::string Favorites() const { return root + "/User/Favorite"; }
  std::string root;
  CAppPath path;
};

// Two installations share one temporary folder, and a test plays writer or reader by switching the
// global path with Use. The globals a test changes are put back in TearDown, because the objects
// they point to end with the fixture or the test.
class PackagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppOwners();
    zdisplay::headless::Reset();
    ZephSymbolSetUniverse(SmallMarket());
    m_app.SetInstallFolder(m_here.root.c_str());
    // Saved before Use replaces it, so TearDown can put back the earlier path.
    m_oldPath = g_pAppPath;
    Use(m_here);
    m_frame = new CMainFrame(nullptr, "1.0");
    ASSERT_TRUE(m_frame->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 420)));
  }
  void TearDown() override {
    // SetUp can stop at a failed Create, so the window is checked before it is destroyed; the
    // delete accepts a null frame.
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    delete m_frame;
    g_pAppPath = m_oldPath;
    // The symbol list test points this at managers on its own stack. An assertion that leaves that
    // test early skips its own reset, so it is cleared here too.
    g_pStockMgr = nullptr;
    ZephSymbolSetUniverse(nullptr);
    ResetAppOwners();
  }
  // Only the global path moves; m_app keeps the install folder of m_here.
  void Use(Install& install) { g_pAppPath = &install.path; }
  // A package made directly: FileCount and the given streams of FileContent.
  // bLink: entry 1 came from a favourite link (FileExt 1).
  std::string MakePackage(int count, const std::vector<std::pair<std::string, std::string>>& streams,
                          bool bLink = false) {
    const std::string path = m_dir.file("made.vez");
    ISSFile* f = nullptr;
    // EXPECT is used because an ASSERT can't return from a function that gives back a value.
    EXPECT_EQ(ssFileOpen(path.c_str(), "Test", 0, SSFILE_MODE_WRITE, &f), 0);
    // The count is written apart from the streams, so a test can make them disagree, such as a
    // count of 0 beside a FileName_0.
    WritePackageInt(f, "FileHead", "FileCount", count);
    for (const auto& s : streams) WritePackageText(f, "FileContent", s.first.c_str(), s.second.c_str());
    if (bLink) WritePackageInt(f, "FileContent", "FileExt_1", 1);
    // The file must be released before its path goes back to the caller, who opens it again. The
    // name is fixed, so a later call in the same test reuses the same file.
    f->Release();
    return path;
  }

  zephtest::RegionResourceScope m_region;
  zephtest::LogCapture m_log;
  zephtest::TempDir m_dir;
  CzephApp m_app;
  // Both folders come from m_dir, which therefore has to be declared before them.
  Install m_here{m_dir.file("here")}, m_there{m_dir.file("there")};
  CAppPath* m_oldPath = nullptr;
  CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(PackagesTest, PagesAndLinksMoveToAnotherInstallation) {
  const CString pages = m_here.path.GetUserPageFolder(), favorites = m_here.path.GetUserFavoriteFolder();
  Put(m_here.Pages() + "/Board/a.zep", "<Page>first</Page>");
  Put(m_here.Pages() + "/b.zep", "<Page>second</Page>");
  // This link points at a page file in the user's page folder, so the package has to carry that
  // page as well as the link.
  Put(m_here.Favorites() + "/mine.zel", Link(std::string("page://") + (LPCSTR)pages + "\\b.zep"));
  Put(m_here.Favorites() + "/Web/site.zel", Link("http://www.example.com/news?x=1"));
  Put(m_here.Favorites() + "/Mod/m.zel", Link("module://5?2000"));
  Put(m_here.Favorites() + "/rc.zel", Link("page://[PELO.RCFILE]\\System\\q.zep"));
  // The order of adding fixes the stream numbers: 0 and 1 are the pages, 2 is mine.zel, 3
  // site.zel, 4 m.zel and 5 rc.zel, which makes a count of 6.
  CStringArray entries;
  entries.Add(pages + "\\Board\\a.zep");
  entries.Add(pages + "\\b.zep");
  for (const char* link : {"\\mine.zel", "\\Web\\site.zel", "\\Mod\\m.zel", "\\rc.zel"}) entries.Add(favorites + link);
  const std::string package = m_dir.file("pages.vez");
  ASSERT_TRUE(m_frame->WritePagePackage(package.c_str(), &entries));

  // Only the page files travel; the links to addresses carry none.
  ISSFile* f = nullptr;
  ASSERT_EQ(ssFileOpen(package.c_str(), "Test", 0, SSFILE_MODE_READ, &f), 0);
  EXPECT_EQ(ReadPackageInt(f, "FileHead", "FileCount", -1), 6);
  EXPECT_EQ(ReadPackageText(f, "FileContent", "FileName_0", ""), CString("Board\\a.zep"));
  EXPECT_EQ(ReadPackageText(f, "FileContent", "FileName_3", ""), CString("www.example.com/news?x=1"));
  EXPECT_EQ(ReadPackageText(f, "FileContent", "ZelFileName_3", ""), CString("Web\\site.zel"));
  // A stream's full name is the section followed by the entry name, so this asks for FileText_3 in
  // FileContent.
  EXPECT_FALSE(f->StreamExists("FileContentFileText_3"));
  EXPECT_TRUE(f->StreamExists("FileContentFileText_2")) << "a link to a page file carries the page";
  f->Release();

  // Restored twice: the second time every file and link gets the next free "(n)".
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Use(m_there);
    const CString target = m_there.path.GetUserPageFolder();
    ASSERT_TRUE(m_frame->ReadPagePackage(package.c_str(), target));
    const std::string n = round ? "(1)" : "";
    EXPECT_EQ(Slurp(m_there.Pages() + "/Board/a" + n + ".zep"), "<Page>first</Page>");
    // The plain page and the favourite's page each restore a file.
    EXPECT_EQ(Slurp(m_there.Pages() + "/b" + std::string(round ? "(2)" : "") + ".zep"), "<Page>second</Page>");
    // The link must follow its page to the new name. In round 0 the plain page takes b.zep and the
    // link's page b(1).zep; in round 1 they take b(2).zep and b(3).zep. The link file itself is
    // restored once a round, so it goes from mine.zel to mine(1).zel.
    const std::string mine = LinkUrl(m_there.Favorites() + "/mine" + n + ".zel");
    EXPECT_EQ(mine, std::string("page://") + (LPCSTR)target + "\\b" + (round ? "(3)" : "(1)") + ".zep");
    EXPECT_EQ(LinkUrl(m_there.Favorites() + "/Web/site" + n + ".zel"), "http://www.example.com/news?x=1");
    EXPECT_EQ(LinkUrl(m_there.Favorites() + "/Mod/m" + n + ".zel"), "module://5?2000");
    EXPECT_EQ(LinkUrl(m_there.Favorites() + "/rc" + n + ".zel"), "page://[PELO.RCFILE]\\System\\q.zep");
    // Each link page starts with the region's declaration.
    EXPECT_EQ(Slurp(m_there.Favorites() + "/rc" + n + ".zel").rfind(std::string(m_app.GetRegionCaption()), 0), 0u);
    EXPECT_FALSE(fs::exists(m_there.Pages() + "/www.example.com")) << "no page file for a web address";
  }
  // The restored links open as the program reads links.
  CString url;
  ASSERT_TRUE(m_app.GetDocOriUrlFromFile((m_there.Favorites() + "/Mod/m.zel").c_str(), url));
  EXPECT_EQ(url, CString("module://5?2000"));
}

TEST_F(PackagesTest, NamesThatWouldLeaveTheirFolderAreRefused) {
  Use(m_there);
  const CString target = m_there.path.GetUserPageFolder();
  const std::string pages = m_there.Pages();
  // The names climb out with "..", start at a root or name a drive. The rows with a second text
  // test the link's file name instead, beside a page name or address that is acceptable.
  const struct {
    const char* name;
    const char* zel;  // null: no link
  } cases[] = {
      {"..\\..\\escaped.zep", nullptr}, {"Board\\..\\..\\..\\escaped.zep", nullptr},
      {"\\tmp\\escaped.zep", nullptr},  {"/tmp/escaped.zep", nullptr},
      {"C:\\escaped.zep", nullptr},     {"ok.zep", "..\\..\\..\\escaped.zel"},
      {"ok.zep", "\\escaped.zel"},      {"module://5?..", ".."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A good entry comes first, so the check below can show that a refusal stops the package
    // without undoing what was already restored.
    std::vector<std::pair<std::string, std::string>> streams = {{"FileName_0", "first.zep"},
                                                                {"FileName_1", c.name}};
    if (c.zel) streams.push_back({"ZelFileName_1", c.zel});
    const std::string package = MakePackage(2, streams, c.zel != nullptr);
    // The message's second argument is not known here, so it is left empty and just the text
    // before the first newline is compared. This relies on the resource string having a newline
    // after the package path.
    CString format, message;
    format.LoadString(35042);
    message.Format(format, package.c_str(), "");
    message = message.Left(message.Find('\n'));
    // The log keeps growing and the package path is the same in every case, so the test looks for
    // an increase of one, not a total.
    const int messages = m_log.Count(std::string(message));
    EXPECT_FALSE(m_frame->ReadPagePackage(package.c_str(), target));
    EXPECT_EQ(m_log.Count(std::string(message)), messages + 1) << "message 35042 with the package";
    EXPECT_TRUE(fs::exists(pages + "/first.zep")) << "the entries before stay";
    // Without this, the next case would find the old first.zep and pass even if nothing had been
    // restored. ok.zep may be absent, which fs::remove accepts.
    fs::remove(pages + "/first.zep");
    fs::remove(pages + "/ok.zep");
  }
  // A name that got out could land in any folder above the pages, so the whole temporary tree is
  // searched; the absolute /tmp path lies outside it and is checked separately.
  for (const auto& e : fs::recursive_directory_iterator(m_dir.path()))
    EXPECT_EQ(e.path().filename().string().find("escaped"), std::string::npos) << e.path();
  EXPECT_FALSE(fs::exists("/tmp/escaped.zep"));
}

TEST_F(PackagesTest, EmptyMissingAndUnreadablePackages) {
  Use(m_there);
  const CString target = m_there.path.GetUserPageFolder();
  // This has to come first: the check after it needs a page folder that no earlier restore has
  // created.
  EXPECT_TRUE(m_frame->ReadPagePackage(MakePackage(0, {{"FileName_0", "x.zep"}}).c_str(), target));
  EXPECT_FALSE(fs::exists(m_there.Pages())) << "count 0 changes nothing";
  EXPECT_FALSE(m_frame->ReadPagePackage(m_dir.file("none.vez").c_str(), target));
  EXPECT_FALSE(m_frame->ReadPagePackage("", target));
  CStringArray none;
  EXPECT_FALSE(m_frame->WritePagePackage(m_dir.file("w.vez").c_str(), &none));
  // A page that cannot be read stops the package with message 35043 naming it.
  CStringArray missing;
  // The path lies in the installation's page folder, but no file was put there, so reading it is
  // what fails.
  missing.Add(m_dir.file("here/User/Page/gone.zep").c_str());
  EXPECT_FALSE(m_frame->WritePagePackage(m_dir.file("w.vez").c_str(), &missing));
  EXPECT_EQ(m_log.Count("gone.zep"), 1) << m_log.Text();
  // An entry without a name is restored as "UnNamed".
  const std::string unnamed = MakePackage(1, {});
  ASSERT_TRUE(m_frame->ReadPagePackage(unnamed.c_str(), target));
  EXPECT_TRUE(fs::exists(m_there.Pages() + "/UnNamed"));
}

// The count a package states is bounded by what its file can hold: a damaged
// count neither runs for billions of entries nor restores a stream of empty ones.
TEST_F(PackagesTest, TheEntryCountIsBoundByTheFileSize) {
  const std::string path = MakePackage(1, {{"FileName_0", "a.zep"}});
  // The bound is the file's size divided by 128, rounded down, so a file of 2000 bytes would allow
  // 15 entries. The divisor has to match the one ReadPackageCount applies.
  const int room = int(fs::file_size(path) / 128);
  // With room above 1, a count of 1 is clearly below the bound; the upper limit keeps the later
  // full restore short.
  ASSERT_GT(room, 1);
  ASSERT_LT(room, 100);
  // A count up to the bound is returned as stated, a larger one is cut to the bound, and a
  // negative one becomes 0. The packages differ only in the stated count, so the room measured
  // above serves for them too.
  const struct {
    int stated, read;
  } cases[] = {{1, 1}, {room, room}, {room + 1, room}, {0x7FFFFFFF, room}, {0, 0}, {-5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stated);
    const std::string made = MakePackage(c.stated, {{"FileName_0", "a.zep"}});
    ISSFile* f = nullptr;
    ASSERT_EQ(ssFileOpen(made.c_str(), "Test", 0, SSFILE_MODE_READ, &f), 0);
    EXPECT_EQ(ReadPackageCount(f, made.c_str()), c.read);
    f->Release();
  }
  Use(m_there);
  ASSERT_TRUE(m_frame->ReadPagePackage(MakePackage(0x7FFFFFFF, {{"FileName_0", "a.zep"}}).c_str(),
                                       m_there.path.GetUserPageFolder()));
  EXPECT_TRUE(fs::exists(m_there.Pages() + "/a.zep"));
  // Only entry 0 has a name, and each nameless entry could add a file of its own, so the number of
  // files shows how far the restore ran.
  int restored = 0;
  for (const auto& e : fs::directory_iterator(m_there.Pages())) restored += e.is_regular_file() ? 1 : 0;
  EXPECT_LE(restored, room);
}

TEST_F(PackagesTest, UniquePathsCountUpBeforeTheFirstPoint) {
  const std::string d = m_dir.file("u");
  // The number goes before the first point of the file name, so a.b.zep becomes a(1).b.zep. A
  // point in a folder name doesn't count: x.y/a becomes x.y/a(1). Counting stops at the first free
  // name, so with a.zep, a(1).zep and a(2).zep present the result is a(3).zep.
  const struct {
    std::vector<std::string> existing;
    std::string path, expected;
  } cases[] = {
      {{}, "a.zep", "a.zep"},
      {{"a.zep"}, "a.zep", "a(1).zep"},
      {{"a.zep", "a(1).zep", "a(2).zep"}, "a.zep", "a(3).zep"},
      {{"a.b.zep"}, "a.b.zep", "a(1).b.zep"},
      {{"noext"}, "noext", "noext(1)"},
      {{"x.y/a"}, "x.y/a", "x.y/a(1)"},
  };
  for (const auto& c : cases) {
    // Starting from no folder makes the result depend on the case's own list; in the first case
    // the folder doesn't exist at all and the path comes back unchanged.
    fs::remove_all(d);
    for (const std::string& e : c.existing) Put(d + "/" + e, "x");
    EXPECT_EQ(std::string(MakeUniquePath((d + "\\" + c.path).c_str())), d + "\\" + c.expected) << c.path;
  }
  // A name passes when every part between separators is a real name. Points inside a name are
  // fine, as in "a..b", but a part made of points alone is not, nor is an empty part, which a
  // doubled, leading or trailing separator gives. A drive prefix is refused too.
  const struct {
    const char* name;
    bool plain;
  } names[] = {{"a.zep", true}, {"Sub\\a.zep", true}, {"a..b", true}, {"..", false},       {"Sub\\..\\a", false},
               {"\\a", false},  {"/a", false},        {"C:a", false}, {"a\\\\b", false},   {"...", false},
               {"", false},     {"Sub\\", false}};
  for (const auto& n : names) EXPECT_EQ(IsPlainRelativePath(n.name), n.plain ? TRUE : FALSE) << n.name;
}

TEST_F(PackagesTest, SymbolListsMoveWholeAndComeInUnderANewIdWhenTheirsIsTaken) {
  // Two stock managers play the two installations; g_pStockMgr decides whose lists the frame
  // writes or reads.
  CStockMgr here, there;
  ASSERT_TRUE(here.CreateWnd(nullptr, 1001));
  ASSERT_TRUE(there.CreateWnd(nullptr, 1002));
  auto* hereLists = new CZephSymbolListMgr;
  ASSERT_TRUE(hereLists->Init(m_dir.file("here/User/Data").c_str()));
  here.SetSymbolListMgr(hereLists);
  CStringArray symbols;
  symbols.Add("2330.TW");
  symbols.Add("2317.TW");
  ASSERT_TRUE(hereLists->AddSymbolList("U1", "Mine", symbols));
  g_pStockMgr = &here;
  CStringArray lists;
  lists.Add("U1");
  ASSERT_TRUE(m_frame->WriteSymbolListPackage(m_dir.path().c_str(), "lists.dsl", &lists));
  CStringArray empty;
  EXPECT_FALSE(m_frame->WriteSymbolListPackage(m_dir.path().c_str(), "x.dsl", &empty));

  // The other installation has a list "U1" of its own.
  auto* thereLists = new CZephSymbolListMgr;
  ASSERT_TRUE(thereLists->Init(m_dir.file("there/User/Data").c_str()));
  there.SetSymbolListMgr(thereLists);
  CStringArray own;
  own.Add("2330.TW");
  // The same id with another name and one symbol makes a mix-up visible: an overwritten or merged
  // list would fail the checks on U1 and U2.
  ASSERT_TRUE(thereLists->AddSymbolList("U1", "Theirs", own));
  g_pStockMgr = &there;
  ASSERT_TRUE(m_frame->ReadSymbolListPackage(m_dir.file("lists.dsl").c_str()));
  // The incoming "Mine" can't keep U1, so it takes U2 and the count in category 1 goes from one to
  // two.
  ASSERT_EQ(thereLists->GetZephSymbolListCount(1), 2);
  CString name;
  ASSERT_TRUE(thereLists->GetZephSymbolListName("U2", name, 1));
  EXPECT_EQ(name, CString("Mine"));
  CStringArray got;
  ASSERT_TRUE(thereLists->GetSymbolList("U2", got));
  // The size is asserted first because the next line reads index 1, which also shows that the
  // symbols kept their order.
  ASSERT_EQ(got.GetSize(), 2);
  EXPECT_EQ(got[1], CString("2317.TW"));
  ASSERT_TRUE(thereLists->GetZephSymbolListName("U1", name, 1));
  EXPECT_EQ(name, CString("Theirs")) << "their own list stays";

  // An empty entry is skipped; the one after it is read.
  CListID id;
  // U9 is not taken in the receiving installation, so this list is expected to keep its id.
  id.SetData(1, "U9");
  id.SetNameAndList("Later", own);
  // Only the path matters here; the file is opened for writing again below and given a count of 2.
  const std::string package = MakePackage(0, {});
  ISSFile* f = nullptr;
  ASSERT_EQ(ssFileOpen(package.c_str(), "Test", 0, SSFILE_MODE_WRITE, &f), 0);
  WritePackageInt(f, "FileHead", "FileCount", 2);
  WritePackageText(f, "FileContent", "SymbolList_0", "");
  WritePackageText(f, "FileContent", "SymbolList_1", id.ToStringForList());
  f->Release();
  ASSERT_TRUE(m_frame->ReadSymbolListPackage(package.c_str()));
  EXPECT_TRUE(thereLists->GetZephSymbolListName("U9", name, 1));
  EXPECT_EQ(name, CString("Later"));
  // The global is cleared before the managers' windows go, so it doesn't point at a manager that
  // is being taken down.
  g_pStockMgr = nullptr;
  here.DestroyWindow();
  there.DestroyWindow();
}

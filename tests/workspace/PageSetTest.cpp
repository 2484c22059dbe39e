// The page XML: checksum, versions, old forms, round trip, limits, embedded
// lists and the repairs of inconsistent pages.
#include <gtest/gtest.h>
#include <zephCommon.h>

#include "LogCapture.h"
#include "PageModelFixture.h"
#include "ScenarioUniverse.h"
#include "TempDir.h"
#include "ZephSymbolListMgr.h"
#include "ZephTitleMgr.h"
#include "zephSymbolSim.h"
#include "zwin/Utf8.h"

namespace pagetest {

// The fixture header declares the class in pagetest, so the macro and the static member are
// defined in that namespace, outside the unnamed one, and in one source file. Without them
// RUNTIME_CLASS(CListModeData) in SetUp wouldn't link.
IMPLEMENT_DYNCREATE(CListModeData, CModeData)
int CListModeData::s_nLastVersion = 0;

namespace {

// Gives the number of the last error. "Error 35054" has its 6-character prefix skipped and atoi
// reads 35054, stopping at the first character that isn't a digit. Text that doesn't start with a
// number gives 0.
int LastError() {
  char buf[64] = {};
  zephGetErrString(buf, sizeof buf);
  return atoi(buf + (strncmp(buf, "Error ", 6) == 0 ? 6 : 0));
}

// One page of two columns, kind 0 and kind 4, saved at a version.
CString TwoColumnPage(int nVersion, LPCSTR lpszPaneExtra = "") {
  // The text has no CheckSum, so tests of versions that need one pass it through WithSum.
  // lpszPaneExtra lands inside the first Pane's start tag and must be whole attributes. The
  // columns run from 1 to 499 and from 501 to 999, which leaves a bar of 2 between them and tiles
  // the page.
  CString xml;
  xml.Format(
      "<Page Version=\"%d\" PageNo=\"1\" Active=\"0\"><Pages Index=\"0\">"
      "<Param Size=\"1000,600\" Active=\"0\" PaneNo=\"2\"/>"
      "<Pane Index=\"0\" ModeNo=\"1\" Active=\"0\" %s><Modes Index=\"0\">"
      "<Param Rect=\"1,1,499,599\" Mode=\"0\" SyncID=\"-1\"/></Modes></Pane>"
      "<Pane Index=\"1\" ModeNo=\"1\" Active=\"0\"><Modes Index=\"0\">"
      "<Param Rect=\"501,1,999,599\" Mode=\"4\" SyncID=\"-1\"/><Mode Index=\"4\" Init=\"1\" Value=\"7\"/></Modes></Pane>"
      "</Pages></Page>",
      nVersion, lpszPaneExtra);
  return xml;
}

}  // namespace

// The sum reads the bytes after the first '>' as little-endian groups of four. In "<P>A</P>" the
// first group, 41 3C 2F 50, gives 502f3c41; the fifth byte, 3E, falls on the lowest position again
// and makes 41 into 7f. The result is lower-case hex of at least four digits, hence "0000" and
// "0041".
TEST(PageCheckSum, OverTheTextAfterTheStartTag) {
  struct Case {
    const char* xml;
    const char* sum;
  } cases[] = {
      {"<Page/>", "0000"},                 // nothing after the first '>'
      {"no tag at all", ""},               // never verifies
      {"<P>A</P>", "502f3c7f"},            // 'A' '<' '/' 'P' at bytes 0..3, then '>' at 0 again
      {"<P>\x80", "ffffff80"},             // a high byte is sign-extended
      {"<P> \t\r\n\"'A", "0041"},          // blanks, line ends and quotes are skipped
  };
  for (const Case& c : cases) EXPECT_EQ(ComputeCheckSum(c.xml), c.sum) << c.xml;
}

// A shipped page (summed over its Big5 bytes) verifies in the simplified
// edition, which reads the same text in GBK.
TEST(PageCheckSum, TheSimplifiedEditionSumsTheBig5Form) {
  // The same characters have different bytes in Big5 and GBK, so summing the bytes as they stand
  // would give two different results.
  const std::string text = reinterpret_cast<const char*>(u8"<Page><Name>技術分析</Name></Page>");
  const CString big5 = ComputeCheckSum(zwin::FromUtf8(text, 950).c_str());
  // ComputeCheckSum receives the text alone, so it learns the encoding from this setting. It has
  // to match the bytes during the call and is put back to 950 afterwards for the tests that
  // follow.
  zwin::SetAnsiCodePage(936);
  const CString gbk = ComputeCheckSum(zwin::FromUtf8(text, 936).c_str());
  zwin::SetAnsiCodePage(950);
  EXPECT_EQ(gbk, big5);
}

TEST_F(PageModelTest, ReformattedTextKeepsItsCheckSum) {
  CPageSet pages;
  pages.InsertPage(-1, Columns(2, 4));
  const CString xml = Save(pages);
  ASSERT_FALSE(xml.IsEmpty());
  // Indented, and with single quotes: the same sum verifies.
  CString other = xml;
  // Adds line ends and blanks between the tags, which the sum skips, as it skips both kinds of
  // quote.
  other.Replace("><", ">\n  <");
  other.Replace("\"", "'");
  // Makes sure the replacements changed something; if the writer's format differed, the test would
  // load the original text and prove nothing. The check after the next edit has the same purpose.
  ASSERT_NE(other, xml);
  CPageSet back;
  EXPECT_TRUE(Load(back, other));
  // A changed value does not.
  CString changed = xml;
  changed.Replace("Value=\"0\"", "Value=\"1\"");
  ASSERT_NE(changed, xml);
  CPageSet bad;
  EXPECT_FALSE(Load(bad, changed));
}

TEST_F(PageModelTest, VersionsAndTheCheckSumRule) {
  // Versions 99 and 110 fail even with a right sum. 100 and 102 load without one. From 103 on a
  // sum is required, and the two 103 rows after that show the ways round it: a system page, or a
  // sanity hook that returns 0.
  struct Case {
    int version;
    bool sum;       // a right checksum added
    BOOL system;
    int sanity;
    bool loads;
  } cases[] = {
      {99, true, FALSE, 1, false},   {110, true, FALSE, 1, false}, {100, false, FALSE, 1, true},
      {102, false, FALSE, 1, true},  {103, false, FALSE, 1, false}, {103, true, FALSE, 1, true},
      {103, false, TRUE, 1, true},   {103, false, FALSE, 0, true},  {109, true, FALSE, 1, true},
  };
  for (const Case& c : cases) {
    // The hook refers to this pass's c, so it is set anew on each pass before Load can call it.
    // TearDown puts the original hooks back.
    GetPageModelHooks().fnCheckSanity = [&] { return c.sanity; };
    CString xml = TwoColumnPage(c.version);
    if (c.sum) xml = WithSum(xml);
    CPageSet pages;
    EXPECT_EQ(Load(pages, xml, c.system) != FALSE, c.loads) << c.version << " sum " << c.sum;
    if (c.loads) {
      // An ASSERT, since the next line uses page 0 without a null check.
      ASSERT_EQ(pages.m_nPageNo, 1);
      EXPECT_EQ(pages.GetPage(0)->GetVersion(), c.version);
      EXPECT_EQ(pages.m_nSystem, c.system ? 1 : 0);
    }
  }
}

TEST_F(PageModelTest, Version104WithShowTabReadsAs105FromThatFrameOn) {
  CPageSet pages;
  // The static keeps its value from earlier loads, so it is cleared to make sure that the 105
  // below comes from this load.
  CListModeData::s_nLastVersion = 0;
  // ShowTab stands on the first Pane, while the settings that record the version are in the
  // second. The raised version therefore has to carry over to later frames.
  ASSERT_TRUE(Load(pages, WithSum(TwoColumnPage(104, "ShowTab=\"0\""))));
  EXPECT_EQ(pages.GetPage(0)->GetVersion(), 105);
  EXPECT_EQ(CListModeData::s_nLastVersion, 105);  // the kind-4 pane in the second frame
  // The same page without ShowTab, for comparison: the settings are given 104 unchanged.
  CPageSet plain;
  ASSERT_TRUE(Load(plain, WithSum(TwoColumnPage(104))));
  EXPECT_EQ(CListModeData::s_nLastVersion, 104);
}

TEST_F(PageModelTest, OldFormsAreStillRead) {
  // A root without PageNo is one page; a Pane without ModeNo is one record.
  const CString xml =
      "<Page Version=\"102\"><Param Size=\"800,600\" Active=\"0\" PaneNo=\"1\"/><PageRule Content=\"Warrant\"/>"
      "<Pane Index=\"0\"><Param Rect=\"1,1,799,599\" Mode=\"4\" SyncID=\"3\"/><Mode Index=\"4\" Value=\"5\"/></Pane>"
      "</Page>";
  // Version 102 needs no checksum, so the text is loaded as it stands.
  CPageSet pages;
  ASSERT_TRUE(Load(pages, xml));
  EXPECT_EQ(pages.m_nPageNo, 1);
  EXPECT_EQ(pages.m_nActive, 0);
  CPageLayout* page = pages.GetPage(0);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->HasWarrantRule());
  CPaneFrameRecord* frame = page->GetFrameAt(0);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetTabCount(), 1);
  // The old form has no ShowTab, and a single tab leaves the strip off.
  EXPECT_EQ(frame->m_nShowTab, 0);
  CPaneRecord* record = frame->GetActiveRecord();
  EXPECT_EQ(record->GetSyncID(), 3);
  // The cast succeeds because SetUp registered CListModeData for kind 4 and the loader creates
  // settings through that table.
  auto* data = dynamic_cast<CListModeData*>(record->GetModeData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->m_nValue, 5);
}

TEST_F(PageModelTest, FrameFlagsAsRead) {
  const CString xml = WithSum(
      "<Page Version=\"109\" PageNo=\"1\" Active=\"0\"><Pages Index=\"0\"><Param Size=\"1000,600\" Active=\"0\" PaneNo=\"1\"/>"
      "<Pane Index=\"0\" ModeNo=\"2\" Active=\"1\" ShowTab=\"0\" MultiSync=\"2\" Rotate=\"1\" RotateTime=\"9\" PRIndex=\"4\">"
      "<Modes Index=\"0\"><Param Rect=\"1,1,999,599\" Mode=\"0\" SyncID=\"-1\"/></Modes>"
      "<Modes Index=\"1\"><Param Rect=\"1,1,999,599\" Mode=\"0\" SyncID=\"-1\"/></Modes></Pane></Pages></Page>");
  CPageSet pages;
  ASSERT_TRUE(Load(pages, xml));
  const CPaneFrameRecord* frame = pages.GetPage(0)->GetFrameAt(0);
  // The file says ShowTab="0", but the two tabs override it.
  EXPECT_EQ(frame->m_nShowTab, 1);    // two tabs show their strip
  EXPECT_EQ(frame->m_nMultiSync, 0);  // only 1 means on
  EXPECT_EQ(frame->m_nRotate, 1);
  EXPECT_EQ(frame->m_nRotateTime, 9);
  EXPECT_EQ(frame->m_nPRIndex, 4);
  EXPECT_EQ(frame->m_nActive, 1);
}

TEST_F(PageModelTest, SavedPagesRoundTripByteForByte) {
  CPageSet pages;
  CPageLayout* first = Columns(3, 4);
  first->SetName("行情");
  first->SetPageRule("Warrant;x");
  first->m_nZoom = 1;
  first->m_nActive = 2;
  CPaneRecord* tool = first->GetActiveRecordOf(1);
  // The command is set on the record in memory; after the load it is compared through
  // GetLoadedToolDataCommand, the getter for what the file carried.
  tool->SetToolDataCommand("[TW:2330]1,a,2,0,3,4,12,0,0,255,b%7cc");
  tool->SetPaneName("mine");
  first->GetFrameAt(1)->m_nPRIndex = 7;
  // A second tab on the first frame, of another kind, its settings at their defaults.
  CPaneRecord* bar = Record(PANEKIND_SECTOR, CRect(1, 1, 332, 599));
  bar->GetModeData()->ResetDefaults();
  // InsertTab takes a tab position but no frame, so frame 0 is made the active one for the call
  // and frame 2 is restored after it.
  first->m_nActive = 0;
  first->InsertTab(1, bar);
  first->m_nActive = 2;
  // Loading a frame with two tabs gives m_nShowTab 1 whatever the file says. The flag is set here
  // so that the first save already agrees with the second.
  first->GetFrameAt(0)->m_nShowTab = 1;
  pages.InsertPage(-1, first);
  pages.InsertPage(-1, Columns(1));
  pages.m_nActive = 1;
  pages.m_nSyncSymbol = 1;
  pages.m_nRotateTimer = 8;
  BOOL ok = FALSE;
  const CString once = Save(pages, &ok);
  ASSERT_TRUE(ok);
  // Optional attributes appear only when they carry something: no Lock on an unlocked set, one
  // PRIndex for the single frame that was given one, and no FileDate outside a system save.
  EXPECT_EQ(Count(once, "Lock="), 0);
  EXPECT_EQ(Count(once, "PRIndex="), 1);
  EXPECT_EQ(Count(once, "CheckSum="), 1);
  EXPECT_EQ(Count(once, "FileDate="), 0);

  CPageSet back;
  ASSERT_TRUE(Load(back, once));
  EXPECT_EQ(back.m_nPageNo, 2);
  EXPECT_EQ(back.GetPage(0)->GetName(), "行情");
  EXPECT_EQ(back.GetPage(0)->GetActiveRecordOf(1)->GetLoadedToolDataCommand(), tool->GetToolDataCommand());
  // Comparing the second save with the first covers every value that is written, including those
  // the test doesn't look at one by one.
  EXPECT_EQ(Save(back), once);

  // Locked, and saved as a system page: "Lock" and "FileDate" are written,
  // embedded lists are not, and the sum still verifies.
  back.m_nLock = 1;
  back.m_nSavingAsSystem = 1;
  const CString system = Save(back);
  EXPECT_EQ(Count(system, "Lock=\"1\""), 1);
  EXPECT_EQ(Count(system, "FileDate="), 1);
  EXPECT_EQ(Count(system, "<SymbolList"), 0);
  CPageSet again;
  // Loaded as an ordinary page, not a system one, so the checksum is really tested. This shows
  // that the sum was taken with Lock and FileDate in place or is not affected by them.
  EXPECT_TRUE(Load(again, system));
  EXPECT_EQ(again.m_nLock, 1);
}

TEST_F(PageModelTest, EmbeddedListsAreWrittenAndRegisteredOnce) {
  zephtest::TempDir dir;
  CZephSymbolListMgr lists;
  CStringArray ids;
  ids.Add("TW:2330");
  ids.Add("TW:2317");
  ASSERT_TRUE(lists.AddSymbolList("U1", "自選一", ids));
  CZephTitleMgr titles;
  ASSERT_TRUE(titles.Init(dir.path().c_str()));
  ASSERT_TRUE(titles.AddNewTitle("T1", "欄位", 5, "2,48,52"));
  GetPageModelHooks().fnSymbolListMgr = [&] { return &lists; };
  GetPageModelHooks().fnTitleMgr = [&] { return &titles; };

  CPageSet pages;
  pages.InsertPage(-1, Columns(3, 4));
  // Two of the three columns name the same list and the same title, so a count of 1 in the saved
  // text shows that shared ones are embedded once. The third column names none.
  for (int i = 0; i < 2; i++) {
    auto* data = dynamic_cast<CListModeData*>(pages.GetPage(0)->GetActiveRecordOf(i)->GetModeData());
    data->m_list.SetData(1, "U1");
    data->m_strTitle = "T1";
  }
  const CString xml = Save(pages);
  EXPECT_EQ(Count(xml, "ListID="), 1);
  EXPECT_EQ(Count(xml, "自選一"), 1);
  EXPECT_EQ(Count(xml, "ID=\"T1\""), 1);

  // On a machine without them: each is added once.
  CZephSymbolListMgr empty;
  // A folder of its own, so that T1 can't be found in the files of the first title manager.
  zephtest::TempDir other;
  CZephTitleMgr freshTitles;
  ASSERT_TRUE(freshTitles.Init(other.path().c_str()));
  int added = 0;
  GetPageModelHooks().fnSymbolListMgr = [&] { return &empty; };
  GetPageModelHooks().fnTitleMgr = [&] { return &freshTitles; };
  // Stands in for the program's way of adding a list: it counts the calls and stores the symbols
  // that came inside the page, so the list is present for the second load.
  GetPageModelHooks().fnAddUserSymbolList = [&](const CListID& list) {
    added++;
    CStringArray carried;
    list.GetCarriedList(carried);
    return empty.AddSymbolList(list.GetID(), list.GetName(), carried);
  };
  CPageSet back;
  ASSERT_TRUE(Load(back, xml));
  EXPECT_EQ(added, 1);
  CStringArray got;
  ASSERT_TRUE(empty.GetSymbolList("U1", got));
  EXPECT_EQ(got.GetSize(), 2);
  EXPECT_NE(freshTitles.GetTitle("T1"), nullptr);
  // Already there with that name: not added again.
  CPageSet twice;
  ASSERT_TRUE(Load(twice, xml));
  // The first load put U1 into the manager, so this load finds it and doesn't call the hook.
  EXPECT_EQ(added, 1);
}

// A page embeds only user lists (the entry carries no type): a group or a
// system list saved there came back as a user list named by its key.
TEST_F(PageModelTest, OnlyUserListsAreEmbeddedAndAGroupIsNeverAddedAsOne) {
  // The destructor takes the universe out again however the test ends, including the early return
  // of a failed ASSERT. Being declared first, it is destroyed after the list managers below.
  struct UniverseScope {
    UniverseScope() { ZephSymbolSetUniverse(zephtest::InstallUniverse()); }
    ~UniverseScope() { ZephSymbolSetUniverse(nullptr); }
  } universe;
  CZephSymbolListMgr lists;
  ASSERT_TRUE(lists.Init());
  CStringArray ids;
  ids.Add("2330.TW");
  ASSERT_TRUE(lists.AddSymbolList("U1", "自選一", ids));
  ZephSymbolListInfo system{};
  ASSERT_TRUE(lists.GetZephSymbolListInfo(0, &system, 6));
  GetPageModelHooks().fnSymbolListMgr = [&] { return &lists; };
  std::vector<CString> added;
  GetPageModelHooks().fnAddUserSymbolList = [&](const CListID& list) {
    added.push_back(list.GetID());
    return TRUE;
  };

  CPageSet pages;
  pages.InsertPage(-1, Columns(4, 4));
  // Two groups of type 2 (one a pair of keys), a system list of type 6 and a user list of type 1,
  // one to a column. Only the last may be embedded, hence the single ListID= expected below.
  const CListID panes[] = {CListID(2, "G03240"), CListID(2, "G03200,G03240"), CListID(6, system.szID),
                           CListID(1, "U1")};
  for (int i = 0; i < 4; i++)
    dynamic_cast<CListModeData*>(pages.GetPage(0)->GetActiveRecordOf(i)->GetModeData())->m_list = panes[i];
  const CString xml = Save(pages);
  EXPECT_EQ(Count(xml, "ListID="), 1) << xml;
  // Fields of an entry are parted by tabs, and XML turns a raw tab in an attribute value into a
  // blank when it is read. So no raw tab may follow the key.
  EXPECT_EQ(Count(xml, "U1\t"), 0);
  EXPECT_NE(xml.Find("自選一"), -1);

  // An older page that carried the group under its key, on a machine without U1.
  CZephSymbolListMgr fresh;
  ASSERT_TRUE(fresh.Init());
  GetPageModelHooks().fnSymbolListMgr = [&] { return &fresh; };
  CString old = xml;
  // Fills an empty SymbolList slot of the saved page with an entry in the older form: a group key,
  // an empty name and two symbols. The check after it makes sure that the slot was there to be
  // replaced.
  old.Replace("<SymbolList Index=\"1\"/>", "<SymbolList Index=\"1\" ListID=\"G03240&#9;&#9;2330.TW,2303.TW\"/>");
  ASSERT_NE(old, xml) << xml;
  CPageSet back;
  // The edit makes the saved sum wrong, so a new one is needed for the load to get as far as the
  // lists. The old CheckSum attribute does no harm, as the sum starts after the root's start tag.
  ASSERT_TRUE(Load(back, WithSum(old)));
  // The hook was called for U1 alone; the group's key in the page text didn't reach it.
  EXPECT_EQ(added, std::vector<CString>{"U1"});
}

TEST_F(PageModelTest, LimitsHoldOnLoad) {
  // 17 pages of 5 panes each: 16 pages are read, then tabs and pages go
  // until 64 panes are left.
  CString xml = "<Page Version=\"102\" PageNo=\"17\" Active=\"16\">";
  for (int p = 0; p < 17; p++) {
    CString page;
    page.Format("<Pages Index=\"%d\"><Param Size=\"1000,600\" Active=\"0\" PaneNo=\"1\"/>"
                "<Pane Index=\"0\" ModeNo=\"5\" Active=\"0\">", p);
    for (int t = 0; t < 5; t++) {
      CString tab;
      tab.Format("<Modes Index=\"%d\"><Param Rect=\"1,1,999,599\" Mode=\"0\" SyncID=\"-1\"/></Modes>", t);
      page += tab;
    }
    xml += page + "</Pane></Pages>";
  }
  xml += "</Page>";
  CPageSet pages;
  ASSERT_TRUE(Load(pages, xml));
  EXPECT_EQ(pages.m_nPageNo, 16);
  // 16 pages of 5 make 80 panes, so 16 tabs have to go to reach 64. All 16 pages survive and page
  // 0 keeps its 5, so the cuts fall on later pages.
  EXPECT_EQ(pages.GetTotalPaneCount(), 64);
  EXPECT_EQ(pages.m_nActive, 0);  // page 16 is gone
  EXPECT_EQ(pages.GetPage(0)->GetPaneCount(), 5);
  CString shown;
  GetPageModelHooks().fnShowMessageStr = [&](LPCSTR lpszText, UINT) {
    shown = lpszText;
    return IDOK;
  };
  // TRUE means that the given number of further panes would pass the limit. With 64 present,
  // adding 0 still fits and shows nothing, while adding 1 is refused with a message that names the
  // limit.
  EXPECT_FALSE(pages.CheckPaneLimit(0));
  EXPECT_TRUE(shown.IsEmpty());
  EXPECT_TRUE(pages.CheckPaneLimit(1));
  EXPECT_NE(shown.Find("64"), -1);
  EXPECT_FALSE(pages.CanAddPane());

  // A frame of 20 tabs keeps 16.
  CString wide = "<Page Version=\"102\" PageNo=\"1\" Active=\"0\"><Pages Index=\"0\"><Param Size=\"1000,600\" "
                 "Active=\"0\" PaneNo=\"1\"/><Pane Index=\"0\" ModeNo=\"20\" Active=\"0\">";
  for (int t = 0; t < 20; t++) {
    CString tab;
    tab.Format("<Modes Index=\"%d\"><Param Rect=\"1,1,999,599\" Mode=\"0\" SyncID=\"-1\"/></Modes>", t);
    wide += tab;
  }
  wide += "</Pane></Pages></Page>";
  CPageSet one;
  ASSERT_TRUE(Load(one, wide));
  // The page has one frame, so GetPaneCount counts tabs and not frames.
  EXPECT_EQ(one.GetPage(0)->GetPaneCount(), 16);

  // 32 frames: the 33rd is refused and nothing changes.
  CPageLayout* full = Columns(32);
  EXPECT_EQ(full->m_nPaneNo, 32);
  std::unique_ptr<CPaneRecord> extra(Record(0, CRect(1, 1, 2, 2)));  // refused: still ours
  EXPECT_FALSE(full->InsertFrame(-1, extra.get()));
  // The limit also holds for an insert in the middle, not just at the end.
  EXPECT_FALSE(full->InsertFrame(3, extra.get()));
  EXPECT_EQ(full->m_nPaneNo, 32);
  // This page was not handed to a page set, so the test has to free it.
  delete full;
}

TEST_F(PageModelTest, InconsistentPagesAreRepaired) {
  // Catches the log for the whole table of cases; the count after the loop shows that repairs are
  // reported and not made silently.
  zephtest::LogCapture log;
  const char* kFrame0 = "<Pane Index=\"0\" ModeNo=\"1\" Active=\"0\"><Modes Index=\"0\">"
                        "<Param Rect=\"1,1,499,599\" Mode=\"0\" SyncID=\"-1\"/></Modes></Pane>";
  struct Case {
    const char* name;
    CString body;  // the Pages elements
    int pageNo;    // the PageNo written
    int active;
    int wantPages;
    int wantFrames;  // of page 0
    CRect wantRect;  // frame 0's, page 0
  };
  const CString right = "<Pane Index=\"1\" ModeNo=\"1\" Active=\"0\"><Modes Index=\"0\">"
                        "<Param Rect=\"501,1,999,599\" Mode=\"0\" SyncID=\"-1\"/></Modes></Pane>";
  // The page names frame 5 as active and promises two frames. Every case therefore also tests that
  // the active frame falls back to 0.
  const CString head = "<Pages Index=\"0\"><Param Size=\"1000,600\" Active=\"5\" PaneNo=\"2\"/>";
  // Where frames are lost or don't tile, as with a second frame starting at 400 while the first
  // ends at 499, the page becomes one frame of 1,1,999,599: its 1000 x 600 less a border of 1.
  Case cases[] = {
      {"a missing page is dropped", head + kFrame0 + right + "</Pages>", 3, 2, 1, 2, CRect(1, 1, 499, 599)},
      {"a page without its Param is dropped",
       head + kFrame0 + right + "</Pages><Pages Index=\"1\"><Pane Index=\"0\"/></Pages>", 2, 1, 1, 2,
       CRect(1, 1, 499, 599)},
      {"a frame whose tab fails keeps an empty pane at its rectangle",
       head + kFrame0 +
           "<Pane Index=\"1\" ModeNo=\"1\" Active=\"0\"><Modes Index=\"0\"><Param Rect=\"501,1,999,599\" Mode=\"4\"/>"
           "</Modes></Pane></Pages>",
       1, 0, 1, 2, CRect(1, 1, 499, 599)},
      {"a frame without a rectangle is dropped and the page made one frame",
       head + kFrame0 + "<Pane Index=\"1\" ModeNo=\"1\" Active=\"0\"/></Pages>", 1, 0, 1, 1,
       CRect(1, 1, 999, 599)},
      {"a missing frame element likewise", head + kFrame0 + "</Pages>", 1, 0, 1, 1, CRect(1, 1, 999, 599)},
      {"frames that do not tile become one frame",
       head + kFrame0 +
           "<Pane Index=\"1\" ModeNo=\"1\" Active=\"0\"><Modes Index=\"0\"><Param Rect=\"400,1,999,599\" Mode=\"0\" "
           "SyncID=\"-1\"/></Modes></Pane></Pages>",
       1, 0, 1, 1, CRect(1, 1, 999, 599)},
      {"a tab index past the tabs",
       head + CString("<Pane Index=\"0\" ModeNo=\"1\" Active=\"4\"><Modes Index=\"0\"><Param Rect=\"1,1,499,599\" "
                      "Mode=\"0\" SyncID=\"-1\"/></Modes></Pane>") +
           right + "</Pages>",
       1, 0, 1, 2, CRect(1, 1, 499, 599)},
  };
  for (const Case& c : cases) {
    CString xml;
    xml.Format("<Page Version=\"102\" PageNo=\"%d\" Active=\"%d\">", c.pageNo, c.active);
    xml += c.body + "</Page>";
    CPageSet pages;
    ASSERT_TRUE(Load(pages, xml)) << c.name;
    EXPECT_EQ(pages.m_nPageNo, c.wantPages) << c.name;
    EXPECT_EQ(pages.GetPageCount(), c.wantPages) << c.name;
    EXPECT_GE(pages.m_nActive, 0) << c.name;
    // The written Active may name a dropped page, such as 2 when one page is left, and must end up
    // inside the pages that remain.
    EXPECT_LT(pages.m_nActive, pages.m_nPageNo) << c.name;
    CPageLayout* page = pages.GetPage(0);
    ASSERT_NE(page, nullptr) << c.name;
    EXPECT_EQ(page->m_nPaneNo, c.wantFrames) << c.name;
    EXPECT_EQ(page->m_nActive, 0) << c.name;
    for (int i = 0; i < page->m_nPaneNo; i++) {
      ASSERT_NE(page->GetActiveRecordOf(i), nullptr) << c.name << " frame " << i;
    }
    EXPECT_EQ(page->GetActiveRecordOf(0)->GetRect(), c.wantRect) << c.name;
  }
  EXPECT_GT(log.Count("page"), 0);

  // Nothing left: 35054.
  zephResetErrCode();
  // The error code was cleared just before, so the 35054 read below can't be left over from an
  // earlier failure. The root promises two pages and holds none.
  CPageSet none;
  EXPECT_FALSE(Load(none, "<Page Version=\"102\" PageNo=\"2\" Active=\"0\"/>"));
  EXPECT_EQ(LastError(), 35054);
  EXPECT_EQ(none.m_nPageNo, 0);
}

TEST_F(PageModelTest, CopiedSetsAreDeep) {
  CPageSet pages;
  pages.InsertPage(-1, Columns(2, 4));
  pages.m_nRotate = 1;
  pages.GetPage(0)->GetFrameAt(1)->m_nPRIndex = 3;
  CPageSet copy(pages);
  ASSERT_EQ(copy.GetPageCount(), 1);
  EXPECT_EQ(copy.m_nRotate, 1);
  // Pages, records and settings must be separate objects, so that a change in one set can't show
  // up in the other.
  EXPECT_NE(copy.GetPage(0), pages.GetPage(0));
  EXPECT_NE(copy.GetPage(0)->GetActiveRecordOf(1), pages.GetPage(0)->GetActiveRecordOf(1));
  EXPECT_NE(copy.GetPage(0)->GetActiveRecordOf(1)->GetModeData(), nullptr);
  EXPECT_EQ(copy.GetPage(0)->GetFrameAt(1)->m_nPRIndex, -1);  // not copied
}

TEST_F(PageModelTest, PageEditing) {
  CPageSet pages;
  EXPECT_FALSE(pages.InsertPage(-1, nullptr));
  pages.InsertPage(-1, Columns(1));
  // -1 appends, while an index inserts after that page, so the two-column page becomes page 1.
  pages.InsertPage(0, Columns(2));  // after page 0
  pages.GetPage(1)->SetName("B");
  EXPECT_EQ(pages.m_nPageNo, 2);
  EXPECT_TRUE(pages.HasPageNamed("B"));
  EXPECT_FALSE(pages.HasPageNamed("b"));
  // One frame of kind 0 counts as blank. The two-column page doesn't, although its panes are of
  // kind 0 too.
  EXPECT_FALSE(pages.AreAllPagesBlank());
  EXPECT_TRUE(pages.GetPage(0)->IsBlank());
  EXPECT_FALSE(pages.RemovePage(5));
  EXPECT_TRUE(pages.RemovePage(0));
  // RemovePage shortens the list but leaves m_nPageNo alone. Until the caller lowers it, m_nPageNo
  // is 2 with one page left, and GetPage(1) gives null.
  EXPECT_EQ(pages.m_nPageNo, 2);  // the caller adjusts
  EXPECT_EQ(pages.GetPage(1), nullptr);
  EXPECT_EQ(pages.GetPage(0)->GetName(), "B");

  CPageLayout* page = pages.GetPage(0);
  // Sync ids: the smallest free one; -1 when 0..8 are used; unshared ones cleared.
  for (int i = 0; i < 9; i++) {
    // The page starts with two columns, so seven frames are added to reach nine, one for each id
    // from 0 to 8. Their rectangles overlap, which these editing calls accept.
    if (i >= page->m_nPaneNo) page->InsertFrame(-1, Record(0, CRect(1, 1, 2, 2)));
    page->GetActiveRecordOf(i)->SetSyncID(i);
  }
  EXPECT_EQ(page->GetFreeSyncID(), -1);
  page->GetActiveRecordOf(3)->SetSyncID(-1);
  EXPECT_EQ(page->GetFreeSyncID(), 3);
  // Frames 1 and 8 now share id 1 and every other id has a single user or none, so the clearing
  // below keeps those two and sets the rest to -1.
  page->GetActiveRecordOf(8)->SetSyncID(1);
  page->ClearUnsharedSyncIDs();
  EXPECT_EQ(page->GetActiveRecordOf(1)->GetSyncID(), 1);
  EXPECT_EQ(page->GetActiveRecordOf(8)->GetSyncID(), 1);
  EXPECT_EQ(page->GetActiveRecordOf(0)->GetSyncID(), -1);

  // Frames: removing keeps the slots together; moving a record's frame swaps slots.
  CPaneRecord* last = page->GetActiveRecordOf(8);
  // The record's frame moves from slot 8 to slot 0, and the frame that was in slot 0 goes to slot
  // 8.
  EXPECT_TRUE(page->MoveFrameOfRecord(0, 0, last));
  EXPECT_EQ(page->GetActiveRecordOf(0), last);
  EXPECT_EQ(page->FindFrameOfRecord(last), page->GetFrameAt(0));
  EXPECT_FALSE(page->MoveFrameOfRecord(32, 0, last));
  // Makes the last frame active, so that the removal leaves the index past the end; it must then
  // fall back to 0. Unlike RemovePage, RemoveFrame lowers the count itself.
  page->m_nActive = 8;
  EXPECT_TRUE(page->RemoveFrame(2));
  EXPECT_EQ(page->m_nPaneNo, 8);
  EXPECT_EQ(page->m_nActive, 0);
  EXPECT_EQ(page->GetFrameAt(8), nullptr);
  // Indexes outside the frames are answered with -1 or null, so callers can probe a slot without
  // checking the count first.
  EXPECT_EQ(page->GetFrameActive(8), -1);
  EXPECT_EQ(page->GetFrameTabs(-1), nullptr);
  EXPECT_FALSE(page->IsBlank());
}

}  // namespace pagetest

// Pane records: the two XML forms, settings per kind, copies, a kind whose
// settings class is not built, the kind tables and the drawing tools.
#include <gtest/gtest.h>

#include "PageModelFixture.h"
#include "KChartModeData.h"
#include "PaneModeData.h"
#include "SectorModeData.h"
#include "ToolDataFile.h"

namespace pagetest {
namespace {

// A record saved into a fresh element and its XML.
CString SaveRecord(CPaneRecord& record, bool allKinds = false) {
  CXmlDoc doc;
  doc.LoadStringA("<Modes/>");
  SetPtr root(CXmlAttrSet::Create(doc, TRUE));
  const BOOL ok = allKinds ? record.SaveAllKinds(root.get(), 109) : record.Save(root.get(), 109);
  CString xml;
  // A failed save leaves the string empty, which is how callers notice it.
  if (ok) root->GetXml(xml);
  return xml;
}

BOOL LoadRecord(CPaneRecord& record, const CString& xml, bool allKinds = false) {
  ReadRoot r(xml);
  // The set is used only if the XML was read; otherwise the answer is FALSE and the record is left
  // untouched.
  return r.ok && (allKinds ? record.LoadAllKinds(r.set.get(), 109) : record.Load(r.set.get(), 109));
}

CToolDrawAttr Tool(int nKind, LPCSTR lpszText) {
  CToolDrawAttr t;
  t.m_nKind = nKind;
  // The same name is the key that RecordToolsAndCopies loads, so these tools belong to that
  // section. Two calls with equal arguments give equal records.
  t.m_strName = "TW:2330";
  t.m_text.m_strText = lpszText;
  return t;
}

}  // namespace

TEST_F(PageModelTest, RecordXmlForms) {
  struct Case {
    const char* name;
    int kind;
    int init;  // of the kind's settings
    int modeChildren;
  } cases[] = {
      {"kind 0 has no settings element", 0, 1, 0},
      {"settings not in use are not written", PANEKIND_QUOTE, 0, 0},
      {"the current kind's settings", PANEKIND_QUOTE, 1, 1},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CPaneRecord> record(Record(c.kind, CRect(1, 2, 30, 40), 2));
    // Kind 0 has no settings object, so the pointer must be tested first.
    if (CModeData* data = record->GetModeData()) data->SetInit(c.init);
    const CString xml = SaveRecord(*record);
    ASSERT_FALSE(xml.IsEmpty()) << c.name;
    EXPECT_EQ(Count(xml, "<Mode "), c.modeChildren) << c.name;
    EXPECT_EQ(Count(xml, "ToolDataCommand"), 0) << c.name;
    EXPECT_EQ(Count(xml, "PaneName"), 0) << c.name;
    CPaneRecord back;
    ASSERT_TRUE(LoadRecord(back, xml)) << c.name;
    EXPECT_EQ(back.GetMode(), c.kind) << c.name;
    EXPECT_EQ(back.GetRect(), CRect(1, 2, 30, 40)) << c.name;
    EXPECT_EQ(back.GetSyncID(), 2) << c.name;
    // Loading makes settings only for the elements it finds: the quote record saved with Init 0
    // comes back with its kind but with no settings object.
    EXPECT_EQ(back.GetModeDataCount(), c.modeChildren) << c.name;
    EXPECT_TRUE(back.GetToolDataCommand().IsEmpty()) << c.name;
  }
}

TEST_F(PageModelTest, RecordLoadFailuresAndHiddenKinds) {
  int shown = 0;
  GetPageModelHooks().fnShowMessageId = [&](UINT nID, UINT) {
    EXPECT_EQ(nID, 35090u);
    return ++shown;
  };
  GetPageModelHooks().fnIsPaneKindHidden = [](int nKind) { return nKind == 14; };
  struct Case {
    const char* xml;
    bool loads;
    int kind;
  } cases[] = {
      {"<Modes/>", false, 0},
      {"<Modes><Param Mode=\"1\" SyncID=\"0\"/></Modes>", false, 0},
      {"<Modes><Param Rect=\"0,0,5,5\" SyncID=\"0\"/></Modes>", false, 0},
      {"<Modes><Param Rect=\"0,0,5,5\" Mode=\"1\"/></Modes>", false, 0},
      {"<Modes><Param Rect=\"0,0,5,5\" Mode=\"17\" SyncID=\"0\"/></Modes>", true, 0},
      {"<Modes><Param Rect=\"0,0,5,5\" Mode=\"14\" SyncID=\"0\"/></Modes>", true, 0},
      {"<Modes><Param Rect=\"0,0,5,5\" Mode=\"4\" SyncID=\"0\"/><Mode Index=\"4\" Value=\"-1\"/></Modes>", false, 4},
      {"<Modes><Param Rect=\"0,0,5,5\" Mode=\"4\" SyncID=\"0\"/></Modes>", true, 4},
  };
  // A missing Rect, Mode or SyncID fails the load. Kind 17, which is out of range, and kind 14,
  // which the hook hides, load as kind 0. A current kind without its settings element still loads
  // here.
  for (const Case& c : cases) {
    CPaneRecord record;
    EXPECT_EQ(LoadRecord(record, c.xml) != FALSE, c.loads) << c.xml;
    // After a failed load the kind is not compared, so the last column of those rows has no
    // effect.
    if (c.loads) { EXPECT_EQ(record.GetMode(), c.kind) << c.xml; }
  }
  // Only the row whose settings element is rejected brings up the message; the rows with missing
  // attributes fail without one.
  EXPECT_EQ(shown, 1);  // the settings that failed their own load
  EXPECT_EQ(LoadPaneRecord(nullptr, 109), nullptr);
}

TEST_F(PageModelTest, AllKindsForm) {
  CPaneRecord defaults;
  defaults.ResetAllKinds();
  // Kinds 1 to 16 have one settings object each, and kind 0 has none.
  EXPECT_EQ(defaults.GetModeDataCount(), 16);
  defaults.GetModeDataOfKind(7)->SetInit(0);
  defaults.SetMode(4);
  const CString xml = SaveRecord(defaults, true);
  EXPECT_EQ(Count(xml, "<Mode "), 15);  // kind 7 is not in use
  CPaneRecord back;
  ASSERT_TRUE(LoadRecord(back, xml, true));
  EXPECT_EQ(back.GetModeDataCount(), 15);
  EXPECT_EQ(back.GetModeDataOfKind(7), nullptr);
  // The current kind's element is required; the others are not.
  CPaneRecord none;
  // RecordLoadFailuresAndHiddenKinds loads the same XML successfully in the ordinary form; only
  // the form with all kinds insists on the current kind's element.
  EXPECT_FALSE(LoadRecord(none, "<Modes><Param Rect=\"0,0,5,5\" Mode=\"4\" SyncID=\"0\"/></Modes>", true));
  CPaneRecord zero;
  // Kind 0 has no settings, so there is no element to insist on.
  EXPECT_TRUE(LoadRecord(zero, "<Modes><Param Rect=\"0,0,5,5\" Mode=\"0\" SyncID=\"0\"/></Modes>", true));
}

TEST_F(PageModelTest, ASettingsClassNotBuiltKeepsItsElement) {
  // Kind 9 as a kind whose settings class is not built: the element comes
  // back as it was, through a copy too.
  GetModeDataClassTable().Register(9, RUNTIME_CLASS(CModeData));
  struct Restore {
    // The table is shared by all tests. A destructor takes the entry out even when a failed ASSERT
    // leaves the body early.
    ~Restore() { GetModeDataClassTable().Register(9, nullptr); }
  } restore;
  const CString xml =
      "<Modes><Param Rect=\"1,1,99,99\" Mode=\"9\" SyncID=\"-1\"/>"
      "<Mode Index=\"9\" Init=\"1\" Speed=\"3\" Title=\"漲跌\"><Cols Index=\"0\" F=\"5\"/><Cols Index=\"1\" F=\"6\"/>"
      "</Mode></Modes>";
  CPaneRecord record;
  ASSERT_TRUE(LoadRecord(record, xml));
  CModeData* data = record.GetModeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetPaneKind(), 9);
  CString speed;
  EXPECT_TRUE(data->GetKeptAttr("Speed", speed));
  EXPECT_EQ(speed, "3");
  // The whole text is compared, so the order of attributes and children and the non-ASCII title
  // must survive the round trip as well.
  EXPECT_EQ(SaveRecord(record), xml);
  ReadRoot readOnly("<Mode/>");
  EXPECT_FALSE(data->Save(readOnly.set.get(), 109));  // a set that takes nothing
  CPaneRecord copy(record);
  EXPECT_EQ(SaveRecord(copy), xml);
  CPaneRecord settings;
  settings.CopySettings(record);
  EXPECT_EQ(SaveRecord(settings), xml);
}

TEST_F(PageModelTest, SwitchingKindsKeepsEachKindsSettings) {
  std::unique_ptr<CPaneRecord> record(Record(PANEKIND_QUOTE, CRect(0, 0, 9, 9)));
  CModeData* first = record->GetModeData();
  // The value marks the quote settings, so that the copy at the end can be recognised by its
  // contents.
  dynamic_cast<CListModeData*>(first)->m_nValue = 11;
  record->SetMode(PANEKIND_KCHART);
  CModeData* chart = record->AddModeDataOfKind(PANEKIND_KCHART);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetPaneKind(), PANEKIND_KCHART);
  EXPECT_EQ(record->GetModeData(), chart);
  record->SetMode(PANEKIND_QUOTE);
  // The same object comes back, so switching kinds neither copies nor drops settings.
  EXPECT_EQ(record->GetModeData(), first);
  EXPECT_EQ(record->GetModeDataCount(), 2);
  EXPECT_EQ(record->AddModeDataOfKind(PANEKIND_QUOTE), first);  // one object per kind
  EXPECT_EQ(record->FindModeDataPos(0), -1);
  EXPECT_EQ(record->AddModeDataOfKind(0), nullptr);
  // Only the current kind's settings go into the page.
  EXPECT_EQ(Count(SaveRecord(*record), "<Mode "), 1);
  // Copies are new objects of the same classes.
  CPaneRecord copy(*record);
  ASSERT_NE(copy.GetModeDataOfKind(PANEKIND_QUOTE), first);
  // The copy holds the settings of both kinds, although saving the record writes only the current
  // one.
  EXPECT_EQ(dynamic_cast<CListModeData*>(copy.GetModeDataOfKind(PANEKIND_QUOTE))->m_nValue, 11);
  EXPECT_NE(dynamic_cast<CKChartModeData*>(copy.GetModeDataOfKind(PANEKIND_KCHART)), nullptr);
}

TEST(PaneKindTables, ClassesByKind) {
  CModeDataClassTable& table = GetModeDataClassTable();
  // Kinds outside the table give null rather than reading past its ends.
  EXPECT_EQ(table.GetAt(17), nullptr);
  EXPECT_EQ(table.GetAt(-1), nullptr);
  EXPECT_EQ(table.GetAt(0), nullptr);
  EXPECT_EQ(table.GetAt(PANEKIND_QUOTE), RUNTIME_CLASS(CQuoteModeData));
  EXPECT_EQ(table.GetAt(PANEKIND_SECTOR), RUNTIME_CLASS(CSectorModeData));
  std::unique_ptr<CModeData> sector(table.Create(PANEKIND_SECTOR));
  ASSERT_NE(sector, nullptr);
  EXPECT_EQ(sector->GetPaneKind(), PANEKIND_SECTOR);
  EXPECT_STREQ(GetPaneWndClassName(PANEKIND_EFFECT), "CEffectPaneWnd");
  EXPECT_EQ(GetPaneWndClassName(17), nullptr);

  // Window classes: the kind's own, else kind 0's.
  EXPECT_EQ(GetPaneWndClass(17), nullptr);
  CPaneWndClassTable::Register(0, RUNTIME_CLASS(CWnd));
  EXPECT_TRUE(CPaneWndClassTable::HasOwnClass(PANEKIND_SECTOR)) << "the sector pane is linked";
  // With CWnd registered for kind 0, any other answer shows that the sector pane does not use the
  // fallback.
  EXPECT_NE(GetPaneWndClass(PANEKIND_SECTOR), RUNTIME_CLASS(CWnd));
  CPaneWndClassTable::Register(PANEKIND_SECTOR, RUNTIME_CLASS(CFrameWnd));
  EXPECT_EQ(GetPaneWndClass(PANEKIND_SECTOR), RUNTIME_CLASS(CFrameWnd));
  EXPECT_TRUE(CPaneWndClassTable::HasOwnClass(PANEKIND_SECTOR));
  // The registrations of this test are taken out again, because the table outlives it.
  CPaneWndClassTable::Register(PANEKIND_SECTOR, NULL);
  CPaneWndClassTable::Register(0, NULL);
  EXPECT_FALSE(CPaneWndClassTable::Register(17, RUNTIME_CLASS(CWnd)));
}

TEST(PaneTools, SectionsOfTheToolText) {
  CToolDataFile& file = CToolDataFile::Get();
  struct Case {
    const char* text;
    const char* key;
    const char* section;
    const char* result;
  } cases[] = {
      {"", "A", "x", "[A]x"},
      {"[A]x|y[B]z", "A", "w", "[A]w[B]z"},
      {"[A]x|y[B]z", "B", "", "[A]x|y"},
      {"[A]x[B]z", "C", "", "[A]x[B]z"},
  };
  // Replacing takes the whole section: x|y becomes w. An empty section removes its header too, and
  // a key that is not there leaves the text as it was when the new section is empty.
  for (const Case& c : cases) EXPECT_EQ(file.ReplaceSection(c.key, c.text, c.section), c.result) << c.text;

  // Records keep every stored field, a comment's text holding the separators included.
  CToolDrawAttr t = Tool(19, "a,b|c[d]%e");
  t.m_strName = "0,1";  // area keys are digits and commas
  t.m_text.m_crText = RGB(1, 2, 3);
  CToolDrawAttr r = Tool(5, "");
  r.m_strName = "0";
  r.m_range.m_crFill = 4;
  CToolDrawAttrList list{t, r};
  // The list is placed between a header and another section, so parsing has to find the key and
  // stop at the next one, even though the first tool's text contains brackets.
  const CString text = "[K]" + file.FormatTools(list) + "[L]junk";
  CToolDrawAttrList back;
  file.ParseTools("K", text, back);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(CompareToolRecords(back[0], t), 0);
  EXPECT_EQ(CompareToolRecords(back[1], r), 0);
  EXPECT_NE(CompareToolRecords(back[0], back[1]), 0);
  CToolDrawAttrList junk;
  file.ParseTools("L", text, junk);  // a piece that is no record: its defaults
  ASSERT_EQ(junk.size(), 1u);
  EXPECT_EQ(junk[0].m_nKind, 0);
}

TEST_F(PageModelTest, RecordToolsAndCopies) {
  CPaneRecord record;
  // The text starts with a section of another key, which has to come through all the changes
  // below.
  record.SetToolDataCommand("[X]9,n,0,0,-1,-1,12,0,0,255,");
  record.LoadToolData("TW:2330");
  EXPECT_TRUE(record.AddTool(Tool(1, "one")));
  // Adding an equal tool succeeds without storing it, so four calls leave three tools.
  EXPECT_TRUE(record.AddTool(Tool(1, "one")));  // equal: not twice
  EXPECT_TRUE(record.AddTool(Tool(2, "two")));
  EXPECT_TRUE(record.AddTool(Tool(3, "three")));
  EXPECT_EQ(record.GetToolCount(), 3);
  EXPECT_TRUE(record.HasTool(Tool(2, "two")));
  // The positions refer to the list before the removal: 0 is "one" and 2 is "three", which leaves
  // "two".
  const int positions[] = {0, 2};
  EXPECT_EQ(record.RemoveTools(positions, 2), 2);
  ASSERT_EQ(record.GetToolCount(), 1);
  EXPECT_EQ((*record.GetToolDataList())[0].m_text.m_strText, "two");
  // However many tools were added or removed, the key has a single section in the text.
  EXPECT_EQ(Count(record.GetToolDataCommand(), "[TW:2330]"), 1);

  // A copy has the text but not the list; a frame's Assign carries neither.
  CPaneRecord copy(record);
  EXPECT_EQ(copy.GetToolDataCommand(), record.GetToolDataCommand());
  EXPECT_EQ(copy.GetToolCount(), 0);
  CPaneFrameRecord frame, other;
  auto* tabs = new CPaneRecordArray;
  tabs->Add(new CPaneRecord(record));
  frame.SetTabs(tabs);
  frame.m_nRotate = 1;
  frame.m_nPRIndex = 5;
  other.Assign(frame);
  ASSERT_EQ(other.GetTabCount(), 1);
  EXPECT_TRUE(other.GetTab(0)->GetToolDataCommand().IsEmpty());
  EXPECT_EQ(other.m_nRotate, 1);
  // Assign takes over the rotation flag, but sets m_nPRIndex to -1 instead of copying the 5.
  EXPECT_EQ(other.m_nPRIndex, -1);

  // Removing all takes the key's section out of the text.
  EXPECT_EQ(record.RemoveTools(nullptr, 0), 1);
  EXPECT_EQ(record.GetToolDataCommand(), "[X]9,n,0,0,-1,-1,12,0,0,255,");
}

}  // namespace pagetest

// Column sets: system sets, the user's sets on disk, columns and fields.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "TempDir.h"
#include "zephTitle.h"

namespace {

// Init is left to the tests, because some of them must first put a file into the folder for it to
// read.
class ColumnSets : public ::testing::Test {
 protected:
  // The temporary stream is closed at the end of the statement, so the text is on disk when the
  // function returns.
  void Write(const char* name, const std::string& text) { std::ofstream(m_dir.file(name)) << text; }
  zephtest::TempDir m_dir;
  CZephTitleMgr m_mgr;
};

TEST_F(ColumnSets, SystemSetsComeFirstAndDefault) {
  ASSERT_TRUE(m_mgr.Init(m_dir.path().c_str()));
  ASSERT_GE(m_mgr.GetCount(), 1);
  // This pointer stays with the manager and must not be deleted, unlike the copy from GetDefault,
  // which the unique_ptr frees.
  CZephTitle* first = m_mgr.GetTitle(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsSystemTitle());
  std::unique_ptr<CZephTitle> def(m_mgr.GetDefault());
  ASSERT_TRUE(def);
  EXPECT_EQ(def->GetID(), first->GetID());
  EXPECT_NE(def.get(), first) << "the default is a copy the caller deletes";
  EXPECT_EQ(m_mgr.GetTitle(m_mgr.GetCount()), nullptr);
  EXPECT_EQ(m_mgr.GetTitle("NOSUCH"), nullptr);
}

TEST_F(ColumnSets, ColumnsAndLevels) {
  // In a value a comma separates columns and a bar separates the levels within one. The field list
  // names only the first level of each column, so "1|2,48|49|50|51" gives "1,48".
  struct Case {
    const char* value;
    const char* fieldList;
    int count;
  } cases[] = {
      {"48,49,50", "48,49,50", 3},
      {"1|2,48|49|50|51", "1,48", 2},   // a fourth level is dropped
      {"48,,x,0,-5,52", "48,52", 2},    // what is not a field number is skipped
      {"", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    CZephTitle t("T", "n", 10, c.value, FALSE);
    EXPECT_EQ(t.GetCount(), c.count);
    EXPECT_STREQ(t.GetFieldList(), c.fieldList);
  }
  CZephTitle t("T", "n", 10, "1|2,48|49|50", FALSE);
  ZephTitleField rec;
  ASSERT_TRUE(t.GetTitleField(0, &rec));
  EXPECT_EQ(rec.nField[0], 1);
  EXPECT_EQ(rec.nField[1], 2);
  EXPECT_EQ(rec.nField[2], -1);
  EXPECT_FALSE(t.GetTitleField(2, &rec));
  // The record still held column 0 from the call above, so -1 shows that the refused call resets
  // it.
  EXPECT_EQ(rec.nField[0], -1) << "the record reads -1 when there is no column";
  EXPECT_STREQ(t.GetValue(), "1|2,48|49|50");
  // Neither x nor y is a field number, so the new value has no columns and is refused.
  EXPECT_FALSE(t.ChangeTitleField("x,y"));
  EXPECT_EQ(t.GetCount(), 2) << "a value without columns leaves the set alone";
}

TEST_F(ColumnSets, UserSetsSurviveSaveAndReload) {
  // Must be written before Init. Of the four entries only the first is usable: the others repeat
  // its id, have no columns, or take the id of a system set.
  Write("TitleList.xml",
        "<?xml version=\"1.0\" encoding=\"Big5\"?><TitleList>"
        "<Title ID=\"U1\" Name=\"自選\" CycleTime=\"5\" Value=\"2,48,52\"/>"
        "<Title ID=\"U1\" Name=\"again\" CycleTime=\"5\" Value=\"2\"/>"
        "<Title ID=\"U2\" Name=\"empty\" CycleTime=\"5\" Value=\"\"/>"
        "<Title ID=\"SYS_QUOTE\" Name=\"fake\" CycleTime=\"5\" Value=\"2\"/>"
        "</TitleList>");
  ASSERT_TRUE(m_mgr.Init(m_dir.path().c_str()));
  // U1 is the only user set loaded, so this is the number of system sets. As these come first, it
  // is also the index of U1.
  const int sys = m_mgr.GetCount() - 1;
  CZephTitle* u1 = m_mgr.GetTitle("U1");
  ASSERT_NE(u1, nullptr) << "only the first of repeated ids is kept";
  EXPECT_STREQ(u1->GetName(), "自選");
  EXPECT_EQ(u1->GetCycleTime(), 5);
  EXPECT_EQ(m_mgr.GetTitle("U2"), nullptr);
  EXPECT_STRNE(m_mgr.GetTitle("SYS_QUOTE")->GetName(), "fake");

  ASSERT_TRUE(m_mgr.AddNewTitle("U3", "新組", 10, "48|49,50"));
  EXPECT_FALSE(m_mgr.AddNewTitle("U3", "dup", 10, "48"));
  EXPECT_FALSE(m_mgr.AddNewTitle("U4", "none", 10, ""));
  CZephTitleArray all;
  m_mgr.GetTitleList(all);
  ASSERT_EQ(all.GetSize(), sys + 2);
  // The change is made in the array, and SaveTitleList below takes the whole array and writes it
  // to disk.
  all[sys].ChangeTitleField("2,79");  // U1
  ASSERT_TRUE(m_mgr.SaveTitleList(all));

  CZephTitleMgr again;
  ASSERT_TRUE(again.Init(m_dir.path().c_str()));
  ASSERT_EQ(again.GetCount(), sys + 2);
  EXPECT_STREQ(again.GetTitle("U1")->GetFieldList(), "2,79");
  EXPECT_STREQ(again.GetTitle("U3")->GetValue(), "48|49,50");
  EXPECT_STREQ(again.GetTitle("U3")->GetName(), "新組");
}

TEST_F(ColumnSets, ChangedSystemSetIsKeptApart) {
  ASSERT_TRUE(m_mgr.Init(m_dir.path().c_str()));
  // Works on a copy, so the manager learns of the change only through SaveSysTitleList. That call
  // refuses a set which is not a system set.
  CZephTitle changed = *m_mgr.GetTitle("SYS_QUOTE");
  ASSERT_TRUE(changed.ChangeTitleField("2,48"));
  EXPECT_FALSE(m_mgr.SaveSysTitleList(CZephTitle("U", "u", 1, "2", FALSE)));
  ASSERT_TRUE(m_mgr.SaveSysTitleList(changed));
  CZephTitleMgr again;
  ASSERT_TRUE(again.Init(m_dir.path().c_str()));
  EXPECT_TRUE(again.GetTitle("SYS_QUOTE")->IsSystemTitle());
  EXPECT_STREQ(again.GetTitle("SYS_QUOTE")->GetFieldList(), "2,48");
  std::ifstream user(m_dir.file("TitleList.xml"));
  EXPECT_FALSE(user.good()) << "system sets never go into the user's list";
}

TEST_F(ColumnSets, BrokenFileKeepsTheSystemSets) {
  Write("TitleList.xml", "<TitleList><Title ID=\"U1\" Value=\"2\"");
  // Init still succeeds, because the system sets do not depend on the user's file. Nothing of the
  // half-written entry is taken over.
  ASSERT_TRUE(m_mgr.Init(m_dir.path().c_str()));
  EXPECT_GE(m_mgr.GetCount(), 1);
  EXPECT_EQ(m_mgr.GetTitle("U1"), nullptr);
}

TEST_F(ColumnSets, FieldDictionary) {
  // The field table is available before Init, while the sets checked further down need it.
  ASSERT_GT(m_mgr.GetFieldCount(), 0);
  char buf[260];
  // Every field of the table has a name, and every column of the system sets a known field.
  for (int i = 0; i < m_mgr.GetFieldCount(); ++i) {
    const int f = m_mgr.GetFieldID(i);
    EXPECT_GT(m_mgr.GetFieldName(f, buf), 0) << f;
  }
  ASSERT_TRUE(m_mgr.Init(m_dir.path().c_str()));
  for (int t = 0; t < m_mgr.GetCount(); ++t) {
    CZephTitle* set = m_mgr.GetTitle(t);
    for (int c = 0; c < set->GetCount(); ++c) {
      ZephTitleField rec;
      set->GetTitleField(c, &rec);
      // Unused levels hold -1, so the loop ends at the first of them or after the third level.
      for (int l = 0; l < 3 && rec.nField[l] > 0; ++l)
        EXPECT_FALSE(m_mgr.GetFieldName(rec.nField[l]).IsEmpty()) << set->GetID() << " field " << rec.nField[l];
    }
  }
  EXPECT_EQ(m_mgr.GetFieldID(-1), -1);
  // buf still holds a name from the loop above, so the empty string shows that an unknown field
  // clears it.
  EXPECT_EQ(m_mgr.GetFieldName(9999, buf), 0);
  EXPECT_STREQ(buf, "");
  // Three bytes leave room for one double-byte character and the terminator.
  EXPECT_EQ(m_mgr.GetFieldName(48, buf, 3), 2) << "cut on a character boundary";

  CStringArray ids, names;
  m_mgr.GetFieldGroupNames(ids, names);
  ASSERT_EQ(ids.GetSize(), names.GetSize());
  // The group sizes are added up and compared with the size of the table, so a new field that is
  // put in no group fails here.
  int grouped = 0;
  for (INT_PTR g = 0; g < ids.GetSize(); ++g) {
    CUIntArray fields;
    ASSERT_TRUE(m_mgr.GetFieldGroupContent(ids[g], fields));
    grouped += static_cast<int>(fields.GetSize());
  }
  EXPECT_EQ(grouped, m_mgr.GetFieldCount()) << "every field is in one group";
  CUIntArray none;
  EXPECT_FALSE(m_mgr.GetFieldGroupContent("NOSUCH", none));
}

}  // namespace

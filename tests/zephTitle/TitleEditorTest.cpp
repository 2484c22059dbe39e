// The column-set editor on the headless display: a new set, an edited user
// set, an edited system set, refusals, and Cancel leaving everything alone.
#include <gtest/gtest.h>
#include <afx.h>
#include <afxstate.h>

#include <fstream>
#include <sstream>

#include "DialogDriver.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "zephTitle.h"
#include "zwin/Utf8.h"

using namespace dlgtest;

namespace {

// The numbers of the editor's controls. A refusal is reported in kStatus while the dialog stays
// open.
enum { kName = 1001, kCycle = 1002, kFields = 1003, kGroups = 1004, kColumns = 1005, kAdd = 1006, kRemove = 1007,
       kUp = 1008, kStatus = 1099 };

// Chooses the field in the field list and adds it as a column.
void AddField(HWND dlg, int field) {
  // The row is found by the field number stored with it, since row positions change with the
  // chosen group.
  for (int i = 0; i < Rows(dlg, kFields); ++i)
    if (SendDlgItemMessageA(dlg, kFields, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == field) {
      SelectRow(dlg, kFields, i);
      Click(dlg, kAdd);
      return;
    }
  // This failure does not end the script, so the steps after it still run and close the dialog.
  ADD_FAILURE() << "field " << field << " is not listed";
}

// Every test starts with one user set, U1, already saved to disk. It comes last, at index m_count
// - 1, so a new set must appear at index m_count.
class TitleEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    // The region's resources must be in place before an editor is opened.
    ASSERT_NE(m_region.Region(), nullptr);
    ASSERT_TRUE(m_mgr.Init(m_dir.path().c_str()));
    ASSERT_TRUE(m_mgr.AddNewTitle("U1", "我的", 5, "1|2,48"));
    CZephTitleArray all;
    m_mgr.GetTitleList(all);
    ASSERT_TRUE(m_mgr.SaveTitleList(all));
    m_count = m_mgr.GetCount();
  }
  // Reads the exact bytes, so that comparing two readings shows whether a save touched the file.
  std::string File(const char* name) {
    std::ifstream f(m_dir.file(name), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // A second manager on the same folder shows what really reached the disk. The set returned
  // belongs to m_other and is gone after the next Reread.
  CZephTitle* Reread(LPCSTR id) {
    m_other = std::make_unique<CZephTitleMgr>();
    m_other->Init(m_dir.path().c_str());
    return m_other->GetTitle(id);
  }

  zephtest::RegionResourceScope m_region;
  zephtest::TempDir m_dir;
  CZephTitleMgr m_mgr;
  std::unique_ptr<CZephTitleMgr> m_other;
  int m_count = 0;
};

TEST_F(TitleEditor, NewSetIsAddedLastAndSaved) {
  int groups = 0, allFields = 0, groupFields = -1;
  // The script must be ready before the editor is opened, because DoTitleNewUI returns only once
  // the dialog has been closed. It stores what it sees in the locals, which are checked
  // afterwards.
  Driver d({[&](HWND dlg) {
    groups = Rows(dlg, kGroups, true);
    allFields = Rows(dlg, kFields);
    // Row 0 of the group box stands for all fields and row 1 is the first real group. Row 0 is
    // chosen again below so that AddField can find every field.
    SelectRow(dlg, kGroups, 1, true);
    groupFields = Rows(dlg, kFields);
    SelectRow(dlg, kGroups, 0, true);
    Type(dlg, kName, "新組合");
    Type(dlg, kCycle, "3");
    AddField(dlg, 1);
    AddField(dlg, 48);
    AddField(dlg, 52);
    // A column just added is the selected one, so Up moves 52 and turns 1,48,52 into 1,52,48.
    Click(dlg, kUp);  // 52 before 48
    Ok(dlg);
  }});
  ASSERT_TRUE(m_mgr.DoTitleNewUI());
  CStringArray ids, names;
  m_mgr.GetFieldGroupNames(ids, names);
  // One row more than there are groups, for the row that shows all fields.
  EXPECT_EQ(groups, 1 + names.GetSize());
  EXPECT_EQ(allFields, m_mgr.GetFieldCount());
  EXPECT_GT(groupFields, 0);
  EXPECT_LT(groupFields, allFields);
  ASSERT_EQ(m_mgr.GetCount(), m_count + 1);
  CZephTitle* t = m_mgr.GetTitle(m_count);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->GetName(), "新組合");
  EXPECT_STREQ(t->GetValue(), "1,52,48");
  EXPECT_EQ(t->GetCycleTime(), 3);
  EXPECT_FALSE(t->IsSystemTitle());
  CZephTitle* saved = Reread(t->GetID());
  ASSERT_NE(saved, nullptr);
  EXPECT_STREQ(saved->GetValue(), "1,52,48");
}

TEST_F(TitleEditor, EditingAUserSetKeepsItsLevelsAndItsPlace) {
  std::string shown;
  // The cycle time is not touched, so the stored 5 must survive. The value "1|2,48" gains a third
  // column and keeps the second level of its first.
  Driver d({[&](HWND dlg) {
    shown = Text(dlg, kName);
    Type(dlg, kName, "改過");
    AddField(dlg, 49);
    Ok(dlg);
  }});
  ASSERT_TRUE(m_mgr.DoTitleEditUI("U1"));
  EXPECT_EQ(shown, "我的");
  ASSERT_EQ(m_mgr.GetCount(), m_count);
  CZephTitle* t = Reread("U1");
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->GetName(), "改過");
  EXPECT_STREQ(t->GetValue(), "1|2,48,49");
  EXPECT_EQ(t->GetCycleTime(), 5);
  EXPECT_STREQ(m_mgr.GetTitle(m_count - 1)->GetID(), "U1");
}

TEST_F(TitleEditor, EditingASystemSetGoesToItsOwnFile) {
  CZephTitle* sys = m_mgr.GetTitle(0);
  ASSERT_TRUE(sys && sys->IsSystemTitle());
  // The id is copied into a string of its own, because sys does not outlive the save.
  const CString id = sys->GetID();
  const int columns = sys->GetCount();  // the manager's objects are made afresh by a save
  const std::string users = File("TitleList.xml");
  Driver d({[](HWND dlg) {
    SelectRow(dlg, kColumns, 0);
    Click(dlg, kRemove);
    Ok(dlg);
  }});
  ASSERT_TRUE(m_mgr.DoTitleEditUI(id));
  // The user's file must stay byte for byte the same, since the change belongs in the file for
  // system sets.
  EXPECT_EQ(File("TitleList.xml"), users);
  EXPECT_NE(File("SysTitleList.xml").find(static_cast<LPCSTR>(id)), std::string::npos);
  CZephTitle* t = Reread(id);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->IsSystemTitle());
  EXPECT_EQ(t->GetCount(), columns - 1);
  EXPECT_EQ(m_mgr.GetTitle(id)->GetCount(), columns - 1);  // the manager took the change too
}

TEST_F(TitleEditor, BadInputIsRefusedAndCancelChangesNothing) {
  // Each row breaks one rule. A null name stands for the name of set 0, which is only known at run
  // time.
  struct Case {
    const char* what;
    const char* name;
    const char* cycle;
    bool clearColumns;
  } cases[] = {
      {"empty name", "  ", "5", false},
      {"name of another set", nullptr, "5", false},
      {"cycle not a number", "x", "5s", false},
      {"cycle out of range", "x", "99999", false},
      {"no column", "x", "5", true},
  };
  const std::string before = File("TitleList.xml");
  const CString otherName = m_mgr.GetTitle(0)->GetName();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string status;
    bool stayed = false;
    // Two steps: the first tries OK and notes what happened, the second cancels. If OK were
    // accepted the editor would already be closed, which is what stayed detects.
    Driver d({[&](HWND dlg) {
                Type(dlg, kName, c.name ? c.name : static_cast<LPCSTR>(otherName));
                Type(dlg, kCycle, c.cycle);
                // Runs only for the row without columns, removing the first row until the list is
                // empty.
                while (c.clearColumns && Rows(dlg, kColumns) > 0) {
                  SelectRow(dlg, kColumns, 0);
                  Click(dlg, kRemove);
                }
                Ok(dlg);
                status = Text(dlg, kStatus);
                stayed = IsWindowVisible(dlg) != FALSE;
              },
              [](HWND dlg) { Cancel(dlg); }});
    EXPECT_FALSE(m_mgr.DoTitleEditUI("U1"));
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(status.empty());
    EXPECT_EQ(File("TitleList.xml"), before);
    EXPECT_STREQ(m_mgr.GetTitle("U1")->GetName(), "我的");
  }
  // Adding a field that is already a column is refused too.
  std::string status;
  Driver d({[&](HWND dlg) {
              // U1 already has 48 as its second column. The count before and after shows whether
              // it was added again, and the marker in status carries that result out of the
              // script.
              const int n = Rows(dlg, kColumns);
              AddField(dlg, 48);
              status = Text(dlg, kStatus) + (Rows(dlg, kColumns) == n ? "" : " (added)");
              Cancel(dlg);
            }});
  EXPECT_FALSE(m_mgr.DoTitleEditUI("U1"));
  EXPECT_FALSE(status.empty());
  EXPECT_EQ(status.find("(added)"), std::string::npos);
  // A new set that is cancelled is not added.
  Driver d2({[](HWND dlg) {
    Type(dlg, kName, "不要");
    AddField(dlg, 48);
    Cancel(dlg);
  }});
  EXPECT_FALSE(m_mgr.DoTitleNewUI());
  EXPECT_EQ(m_mgr.GetCount(), m_count);
  EXPECT_EQ(File("TitleList.xml"), before);
}

TEST_F(TitleEditor, UnknownSetOrUnchangedEditAnswersFalse) {
  // The same script serves both calls. Ran() is still 0 after the unknown id, so the script is
  // left over for U1 and the count then becomes 1.
  Driver d({[](HWND dlg) { Ok(dlg); }});
  EXPECT_FALSE(m_mgr.DoTitleEditUI("NOSUCH"));
  EXPECT_EQ(d.Ran(), 0u) << "no editor for an unknown set";
  const std::string before = File("TitleList.xml");
  // Accepting without a change counts as no edit, so the answer is FALSE and nothing is written.
  EXPECT_FALSE(m_mgr.DoTitleEditUI("U1"));  // OK without a change
  EXPECT_EQ(d.Ran(), 1u);
  EXPECT_EQ(File("TitleList.xml"), before);
}

}  // namespace

// The sets' group and system-set names are shown in the region's language;
// the names stored in the user's files stay as they are: a system set
// changed and saved under its built-in (Big5) name still reads, shows the
// region's name, and an edit that leaves the name box alone stores the
// built-in name again. A set renamed by its user shows that name.
TEST_F(TitleEditor, TheRegionsNamesAreShownAndTheStoredNamesKept) {
  // The same stored names are read under both regions, and only the names shown may differ between
  // them.
  const struct {
    bool simplified;
    const char8_t *quote, *base, *option;
  } regions[] = {{false, u8"報價", u8"基本資料", u8"選擇權"}, {true, u8"报价", u8"基本资料", u8"选择权"}};
  const std::string big5Quote = zwin::FromUtf8(reinterpret_cast<const char*>(u8"報價"), 950);
  const std::string renamed = zwin::FromUtf8(reinterpret_cast<const char*>(u8"我的期貨"), 950);
  for (const auto& r : regions) {
    SCOPED_TRACE(r.simplified ? "CN" : "TW");
    const unsigned cp = r.simplified ? 936 : 950;
    const auto inCodePage = [cp](const char8_t* s) { return zwin::FromUtf8(reinterpret_cast<const char*>(s), cp); };
    // Written again on each pass, because the edit at the end of a pass removes a column from
    // SYS_QUOTE and saves it.
    std::ofstream(m_dir.file("SysTitleList.xml"), std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"Big5\"?><TitleList>"
        << "<Title ID=\"SYS_QUOTE\" Name=\"" << big5Quote << "\" CycleTime=\"0\" Value=\"1,48,49\"/>"
        << "<Title ID=\"SYS_FUTURE\" Name=\"" << renamed << "\" CycleTime=\"0\" Value=\"1,48\"/></TitleList>";
    // Replaces the fixture's region for this pass only. The code page is set to match before the
    // manager is created.
    zephtest::RegionResourceScope region(r.simplified);
    zwin::SetAnsiCodePage(cp);
    CZephTitleMgr mgr;
    ASSERT_TRUE(mgr.Init(m_dir.path().c_str()));
    CZephTitle* quote = mgr.GetTitle("SYS_QUOTE");
    ASSERT_NE(quote, nullptr);
    EXPECT_STREQ(quote->GetValue(), "1,48,49") << "the stored file reads";
    EXPECT_EQ(std::string(quote->GetName()), big5Quote) << "stored as it was";
    // A system set is shown with an asterisk before its name. SYS_QUOTE still bears its built-in
    // name and is translated, while SYS_FUTURE was renamed and keeps its stored bytes.
    EXPECT_EQ(std::string(quote->GetDispName()), "*" + inCodePage(r.quote));
    EXPECT_EQ(std::string(mgr.GetTitle("SYS_FUTURE")->GetDispName()), "*" + renamed) << "a user's name as stored";
    CStringArray ids, names;
    mgr.GetFieldGroupNames(ids, names);
    ASSERT_EQ(names.GetSize(), 4);
    EXPECT_EQ(std::string(names[0]), inCodePage(r.base));
    EXPECT_EQ(std::string(names[3]), inCodePage(r.option));
    std::string shownName, firstGroup;
    Driver d({[&](HWND dlg) {
      shownName = Text(dlg, kName);
      char buf[128] = {};
      // Row 1, because row 0 stands for all fields. It must show the first group's name in the
      // region's language.
      SendDlgItemMessageA(dlg, kGroups, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buf));
      firstGroup = buf;
      // Removing a column makes this a real change, as OK on an unchanged set would save nothing.
      SelectRow(dlg, kColumns, 0);
      Click(dlg, kRemove);
      Ok(dlg);
    }});
    EXPECT_TRUE(mgr.DoTitleEditUI("SYS_QUOTE"));
    zwin::SetAnsiCodePage(950);
    EXPECT_EQ(shownName, inCodePage(r.quote));
    EXPECT_EQ(firstGroup, inCodePage(r.base));
    // The box showed the region's name, yet the file must hold the Big5 one, so a translated name
    // never replaces the stored one.
    EXPECT_NE(File("SysTitleList.xml").find("Name=\"" + big5Quote + "\""), std::string::npos)
        << "the name box left alone: the built-in name is stored";
  }
}

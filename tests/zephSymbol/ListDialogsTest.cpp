// The list dialogs of the symbol library and the indicator searches, driven
// on the headless display. Lists live in a scratch user folder, so OK must
// be seen in UserList.xml and Cancel must leave both it and the manager alone.
#include <gtest/gtest.h>
#include <afx.h>
#include <afxstate.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DialogDriver.h"
#include "RegionResources.h"
#include "ScenarioUniverse.h"
#include "TempDir.h"
#include "sim/Info.h"
#include "sim/Universe.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"

using namespace dlgtest;

namespace {

// Runs modal list dialogs by queueing callbacks in a Driver before calling the entry point, which
// does not return until the dialog closes. The callbacks work the controls through these ids and
// copy what they see into locals, which the test checks afterwards together with the return value.
// Where two callbacks are queued, the second runs either on the same dialog, still open after a
// refused OK, or on the next one shown. SetUp saves one user list, U1, holding 2330.TW and
// 2317.TW, and the tests measure changes against it in memory and on disk.
enum { kName = 1001, kList = 1002, kNew = 1003, kRename = 1004, kDelete = 1005, kSymbols = 1006,
       kSymbolEdit = 1007, kAdd = 1008, kRemove = 1009, kUp = 1010, kStatus = 1099 };

class ListDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    m_u = zephtest::InstallUniverse();
    ASSERT_TRUE(m_u);
    ZephSymbolSetUniverse(m_u);
    ASSERT_NE(m_region.Region(), nullptr);
    m_dir = m_temp.path();
    ASSERT_TRUE(m_mgr.Init(m_dir.c_str()));
    CStringArray ids;
    ids.Add("2330.TW");
    ids.Add("2317.TW");
    ASSERT_TRUE(m_mgr.AddSymbolList("U1", "自選一", ids));
    ASSERT_TRUE(m_mgr.SaveSymbolList());
    // Taken after the save, so it is the exact file content that a cancelled dialog has to leave
    // behind.
    m_saved = File();
  }
  void TearDown() override {
    ZephSymbolSetUniverse(nullptr);
  }
  // Reads the raw bytes, so even a rewrite with different formatting counts as a change. A file
  // that cannot be opened gives an empty string.
  std::string File() const {
    std::ifstream f(m_dir + "/UserList.xml", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Asks the manager the dialogs work on, so it shows the lists in memory whether or not they were
  // saved. SavedSymbols is the counterpart for the disk.
  std::vector<std::string> Symbols(const char* id) const {
    CStringArray a;
    m_mgr.GetSymbolList(id, a);
    std::vector<std::string> r;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) r.emplace_back(static_cast<LPCSTR>(a[i]));
    return r;
  }
  // What another window reading the saved file gets.
  std::vector<std::string> SavedSymbols(const char* id) const {
    // A fresh manager has none of m_mgr's state, so a change that was never saved cannot show up
    // here.
    CZephSymbolListMgr other;
    other.Init(m_dir.c_str());
    CStringArray a;
    other.GetSymbolList(id, a);
    std::vector<std::string> r;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) r.emplace_back(static_cast<LPCSTR>(a[i]));
    return r;
  }
  // Compares the file, the number of user lists and the content of U1, since a dialog could alter
  // memory without saving. It holds only for tests that have not yet made a successful edit.
  void ExpectUnchanged() {
    EXPECT_EQ(File(), m_saved);
    EXPECT_EQ(m_mgr.GetZephSymbolListCount(1), 1);
    EXPECT_EQ(Symbols("U1"), (std::vector<std::string>{"2330.TW", "2317.TW"}));
  }

  std::shared_ptr<const sim::Universe> m_u;
  zephtest::RegionResourceScope m_region;
  zephtest::TempDir m_temp;
  std::string m_dir, m_saved;
  // Members are destroyed in reverse order, so the managers go before the scratch folder and the
  // region resources declared above them.
  CZephSymbolListMgr m_mgr;
  CSymbolTableMgr m_tables;
};

// ---- choosing a list ----

TEST_F(ListDialogs, SelectStartsOnTheCurrentListAndAnswersTheChosenOne) {
  int startRow = -1, rowsPlain = 0, rowsWithGroups = 0;
  // type and id work both ways: going in they name the list to start on, and after OK they hold
  // the chosen one.
  int type = 1;
  CString id = "U1";
  {
    Driver d({[&](HWND dlg) {
      startRow = Selected(dlg, kList);
      rowsPlain = Rows(dlg, kList);
      SelectRow(dlg, kList, 1);  // the first system list
      Ok(dlg);
    }});
    ASSERT_EQ(CZephSymbolListMgr::DoSelectUI(&m_mgr, &m_tables, nullptr, type, id, 0, FALSE), 1);
  }
  EXPECT_EQ(startRow, 0);
  // One row for U1 and one for each system list (type 6), user list first. With three system lists
  // that makes four rows, and row 1 is the first of them.
  EXPECT_EQ(rowsPlain, 1 + m_mgr.GetZephSymbolListCount(6));
  EXPECT_EQ(type, 6);
  EXPECT_TRUE(m_mgr.IsSystemList(id));

  // With the groups: the last row is an industry group (type 2).
  {
    Driver d({[&](HWND dlg) {
      rowsWithGroups = Rows(dlg, kList);
      SelectRow(dlg, kList, rowsWithGroups - 1);
      Ok(dlg);
    }});
    // The 1 before the last argument asks for the group rows that the first call, with 0, left
    // out. type and id still hold the system list chosen there.
    ASSERT_EQ(CZephSymbolListMgr::DoSelectUI(&m_mgr, &m_tables, nullptr, type, id, 1, FALSE), 1);
  }
  EXPECT_GT(rowsWithGroups, rowsPlain);
  EXPECT_EQ(type, 2);
  CString name;
  EXPECT_TRUE(m_mgr.GetGroupName(1, id, name, 0)) << "a group list names a group of category 1";
}

TEST_F(ListDialogs, SelectCancelledOrWithNothingChosenLeavesTheInputs) {
  // No list matches this type and id, so the dialog opens without a selected row. The odd text
  // also shows later whether id was written.
  int type = 0;
  CString id = "nothing";
  bool stayed = false;
  Driver d({[&](HWND dlg) {
              Ok(dlg);  // no row selected: refused
              stayed = IsWindowVisible(dlg) != FALSE;
            },
            [](HWND dlg) { Cancel(dlg); }});
  EXPECT_EQ(CZephSymbolListMgr::DoSelectUI(&m_mgr, &m_tables, nullptr, type, id, 0, FALSE), 0);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(type, 0);
  EXPECT_STREQ(id, "nothing");
}

// ---- adding symbols ----

TEST_F(ListDialogs, AddPutsTheSymbolInThePreselectedListAndSavesIt) {
  int preselected = -1;
  std::string shown;
  Driver d({[&](HWND dlg) {
    preselected = Selected(dlg, kList, true);
    shown = Text(dlg, kName);
    Ok(dlg);
  }});
  // The bare code 2454 is resolved to 2454.TW before it is stored. The list argument here has a
  // type in front of the id, \"1,U1\"; other tests pass just \"U1\", and an empty string
  // preselects no list.
  ASSERT_EQ(CZephSymbolListMgr::DoSymbolAddUI(&m_mgr, &m_tables, nullptr, "2454", "1,U1"), 1);
  EXPECT_EQ(preselected, 0);
  // rfind with position 0 is a prefix test, so the shown text may go on after the id.
  EXPECT_EQ(shown.rfind("2454.TW", 0), 0u) << shown;
  const std::vector<std::string> want{"2330.TW", "2317.TW", "2454.TW"};
  EXPECT_EQ(Symbols("U1"), want);
  EXPECT_EQ(SavedSymbols("U1"), want);
}

TEST_F(ListDialogs, AddToANewlyNamedList) {
  Driver d({[](HWND dlg) {
    // The blanks around the name must be trimmed; the check on szName below expects the bare name.
    Type(dlg, kNew, "  新組合 ");
    Ok(dlg);
  }});
  ASSERT_EQ(CZephSymbolListMgr::DoSymbolAddUI(&m_mgr, &m_tables, nullptr, "2454.TW", ""), 1);
  ASSERT_EQ(m_mgr.GetZephSymbolListCount(1), 2);
  ZephSymbolListInfo info;
  // Index 1 is the second user list, as U1 holds index 0. The new list's id is read from the
  // record instead of being assumed.
  ASSERT_TRUE(m_mgr.GetZephSymbolListInfo(1, &info, 1));
  EXPECT_STREQ(info.szName, "新組合");
  EXPECT_EQ(SavedSymbols(info.szID), (std::vector<std::string>{"2454.TW"}));
}

// Each refusal keeps the dialog open with a reason; the Cancel that follows
// changes nothing.
TEST_F(ListDialogs, AddRefusesBadChoicesAndCancelChangesNothing) {
  struct Case {
    const char* what;
    const char* symbol;
    const char* newName;
  } cases[] = {
      {"already in the list", "2330", ""},
      {"a new name that is taken", "2454", "自選一"},
      {"a new name too long for the record", "2454", "123456789012345678901234567890123456789012345678901234567890123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string status;
    bool stayed = false;
    Driver d({[&](HWND dlg) {
                Type(dlg, kNew, c.newName);
                Ok(dlg);
                // The status has to be read between OK and Cancel, while the dialog still exists.
                status = Text(dlg, kStatus);
                stayed = IsWindowVisible(dlg) != FALSE;
              },
              [](HWND dlg) { Cancel(dlg); }});
    EXPECT_EQ(CZephSymbolListMgr::DoSymbolAddUI(&m_mgr, &m_tables, nullptr, c.symbol, "U1"), 0);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(status.empty());
    ExpectUnchanged();
  }
}

TEST_F(ListDialogs, AddOfAnUnknownSymbolShowsNoDialog) {
  Driver d({[](HWND dlg) { Ok(dlg); }});
  EXPECT_EQ(CZephSymbolListMgr::DoSymbolAddUI(&m_mgr, &m_tables, nullptr, "NOSUCH", "U1"), 0);
  EXPECT_EQ(CZephSymbolListMgr::DoSymbolAddUI(&m_mgr, &m_tables, nullptr, "", "U1"), 0);
  // The queued callback would press OK on any dialog that appeared. A count of 0 shows that both
  // the unknown and the empty symbol were turned down before one opened.
  EXPECT_EQ(d.Ran(), 0u);
  ExpectUnchanged();
}

TEST_F(ListDialogs, GroupAddTakesTheNewSymbolsOnly) {
  Driver d({[](HWND dlg) {
    SelectRow(dlg, kList, 0, true);
    Ok(dlg);
  }});
  // Comma, semicolon, blank and newline all separate symbols. 2330.TW is already in U1 and NOSUCH
  // is unknown, so both are passed over; 2454 and 2303 are appended in the order given.
  ASSERT_EQ(CZephSymbolListMgr::DoGroupSymbolAdd(&m_mgr, &m_tables, nullptr, "2330.TW,2454; NOSUCH\n2303"), 1);
  EXPECT_EQ(SavedSymbols("U1"), (std::vector<std::string>{"2330.TW", "2317.TW", "2454.TW", "2303.TW"}));
}

TEST_F(ListDialogs, ANotWritableFolderKeepsTheDialogAndTheLists) {
  std::filesystem::remove_all(m_dir);  // the save cannot be written now
  std::string status;
  Driver d({[&](HWND dlg) {
              Ok(dlg);
              status = Text(dlg, kStatus);
            },
            [](HWND dlg) { Cancel(dlg); }});
  EXPECT_EQ(CZephSymbolListMgr::DoSymbolAddUI(&m_mgr, &m_tables, nullptr, "2454", "U1"), 0);
  EXPECT_FALSE(status.empty());
  // Looks at memory, because the file went with the folder. 2454.TW must be taken back out of the
  // list when the save fails, or memory and disk would disagree.
  EXPECT_EQ(Symbols("U1"), (std::vector<std::string>{"2330.TW", "2317.TW"}));
}

// ---- editing lists ----

TEST_F(ListDialogs, ListEditorMakesRenamesDeletesAndSavesOnOk) {
  std::vector<std::string> refusals;
  Driver d({[&](HWND dlg) {
    // A new list with two symbols (one refused as unknown).
    Type(dlg, kName, "新的");
    // The new list takes its name from kName and becomes the current one, so the symbols added
    // next go into it and not into U1.
    Click(dlg, kNew);
    Type(dlg, kSymbolEdit, "2454");
    Click(dlg, kAdd);
    Type(dlg, kSymbolEdit, "NOSUCH");
    Click(dlg, kAdd);
    refusals.push_back(Text(dlg, kStatus));
    // The lower-case suffix is accepted, and the symbol is stored as 2303.TW.
    Type(dlg, kSymbolEdit, "2303.tw");
    Click(dlg, kAdd);
    // Works without selecting a row because the symbol just added is the selected one: 2454, 2303
    // becomes 2303, 2454.
    Click(dlg, kUp);  // 2303 before 2454
    // The first list: renamed (a taken name first), one symbol removed.
    SelectRow(dlg, kList, 0);
    // This name belongs to the list made above, which is not saved yet, so the check for taken
    // names has to cover pending edits as well.
    Type(dlg, kName, "新的");
    Click(dlg, kRename);
    refusals.push_back(Text(dlg, kStatus));
    Type(dlg, kName, "改名");
    Click(dlg, kRename);
    // Row 0 of U1 is 2330.TW, which leaves 2317.TW alone in the list.
    SelectRow(dlg, kSymbols, 0);
    Click(dlg, kRemove);
    Ok(dlg);
  }});
  ASSERT_EQ(CZephSymbolListMgr::DoSymbolListUI(&m_mgr, &m_tables, nullptr), 1);
  for (const std::string& r : refusals) EXPECT_FALSE(r.empty());
  CZephSymbolListMgr other;
  ASSERT_TRUE(other.Init(m_dir.c_str()));
  ASSERT_EQ(other.GetZephSymbolListCount(1), 2);
  CString name;
  EXPECT_TRUE(other.GetZephSymbolListName("U1", name, 1));
  EXPECT_STREQ(name, "改名");
  EXPECT_EQ(SavedSymbols("U1"), (std::vector<std::string>{"2317.TW"}));
  EXPECT_EQ(SavedSymbols("U2"), (std::vector<std::string>{"2303.TW", "2454.TW"}));

  // Deleting it again.
  Driver d2({[](HWND dlg) {
    // Row 1 is U2, the list made in the first run. Once it is deleted, asking for its symbols
    // gives an empty result.
    SelectRow(dlg, kList, 1);
    Click(dlg, kDelete);
    Ok(dlg);
  }});
  ASSERT_EQ(CZephSymbolListMgr::DoSymbolListUI(&m_mgr, &m_tables, nullptr), 1);
  EXPECT_EQ(m_mgr.GetZephSymbolListCount(1), 1);
  EXPECT_TRUE(SavedSymbols("U2").empty());
}

TEST_F(ListDialogs, ListEditorCancelledOrUnchangedChangesNothing) {
  Driver d({[](HWND dlg) {
              Click(dlg, kDelete);
              Type(dlg, kName, "另一個");
              Click(dlg, kNew);
              Cancel(dlg);
            },
            [](HWND dlg) { Ok(dlg); }});
  EXPECT_EQ(CZephSymbolListMgr::DoSymbolListUI(&m_mgr, &m_tables, nullptr), 0);  // cancelled
  ExpectUnchanged();
  // An unchanged OK returns 0 just like Cancel, so 1 tells the caller that the lists were really
  // edited.
  EXPECT_EQ(CZephSymbolListMgr::DoSymbolListUI(&m_mgr, &m_tables, nullptr), 0);  // OK, nothing changed
  ExpectUnchanged();
}

TEST_F(ListDialogs, GroupListEditsOneUserListOnly) {
  Driver d({[](HWND dlg) {
    // Row 1 is 2317.TW, and moving it up gives 2317, 2330. The refused 2330 adds nothing and 2454
    // goes to the end, which is the order expected below.
    SelectRow(dlg, kSymbols, 1);
    Click(dlg, kUp);
    Type(dlg, kSymbolEdit, "2330");  // already there: refused
    Click(dlg, kAdd);
    Type(dlg, kSymbolEdit, "2454");
    Click(dlg, kAdd);
    Ok(dlg);
  }});
  ASSERT_TRUE(CZephSymbolListMgr::DoGroupListUI(&m_mgr, &m_tables, "U1", 0, nullptr, 1));
  EXPECT_EQ(SavedSymbols("U1"), (std::vector<std::string>{"2317.TW", "2330.TW", "2454.TW"}));

  ZephSymbolListInfo sys;
  ASSERT_TRUE(m_mgr.GetZephSymbolListInfo(0, &sys, 6));
  // The driver is still alive but its one callback is used up, so the test compares the count
  // before and after the two refused calls.
  const size_t ran = d.Ran();
  EXPECT_FALSE(CZephSymbolListMgr::DoGroupListUI(&m_mgr, &m_tables, sys.szID, 0, nullptr, 1));
  EXPECT_FALSE(CZephSymbolListMgr::DoGroupListUI(&m_mgr, &m_tables, "NOSUCH", 0, nullptr, 1));
  EXPECT_EQ(d.Ran(), ran) << "no dialog for a list that is not the user's";
}

TEST_F(ListDialogs, GroupListCancelledChangesNothing) {
  Driver d({[](HWND dlg) {
    SelectRow(dlg, kSymbols, 0);
    Click(dlg, kRemove);
    Cancel(dlg);
  }});
  // The removal was made in the dialog alone; it must reach neither the manager nor the file
  // without OK.
  EXPECT_FALSE(CZephSymbolListMgr::DoGroupListUI(&m_mgr, &m_tables, "U1", 0, nullptr, 1));
  ExpectUnchanged();
}

// ---- indicator searches ----

TEST_F(ListDialogs, IndicatorSearchesListTheirInformationLists) {
  std::vector<sim::InfoRow> fin, opt;
  ASSERT_TRUE(sim::InfoTable(*m_u, 8, fin));
  ASSERT_TRUE(sim::InfoTable(*m_u, 11, opt));
  int finRows = -1, filtered = -1, startSel = -1;
  CString name, symbol;
  {
    Driver d({[&](HWND dlg) {
      finRows = Rows(dlg, kList);
      // The list is filtered as the text changes and without regard to case: \"otc\" leaves one
      // row, OTC.TW. OK then takes that row although the test never selects it.
      Type(dlg, kName, "otc");
      filtered = Rows(dlg, kList);
      Ok(dlg);
    }});
    ASSERT_EQ(m_mgr.DoSearchFinIndi(nullptr, "", name, symbol), 1);
  }
  EXPECT_EQ(finRows, static_cast<int>(fin.size()));
  EXPECT_EQ(filtered, 1);
  EXPECT_STREQ(symbol, "OTC.TW");
  EXPECT_STREQ(name, m_u->FindSymbol("OTC.TW")->name.c_str());

  CString number;
  // Column 2 of a row is the symbol. Using the last row shows that the start position is looked up
  // and not simply the top of the list.
  const std::string last = opt.back()[2];
  {
    Driver d({[&](HWND dlg) {
      startSel = Selected(dlg, kList);
      Ok(dlg);
    }});
    ASSERT_EQ(m_mgr.DoSearchOptionIndi(nullptr, last.c_str(), name, symbol, number), 1);
  }
  EXPECT_EQ(startSel, static_cast<int>(opt.size()) - 1) << "the current symbol starts chosen";
  EXPECT_STREQ(symbol, last.c_str());
  // number is the zero-based row as text: with five rows the last one gives \"4\".
  EXPECT_EQ(atoi(number), static_cast<int>(opt.size()) - 1);
}

TEST_F(ListDialogs, CommoditySearchOfAnUnpublishedListIsEmptyAndCancelLeavesTheOutputs) {
  int rows = -1;
  std::string caption;
  // These markers would be overwritten if Cancel wrote to the outputs.
  CString name = "n", symbol = "s";
  Driver d({[&](HWND dlg) {
              rows = Rows(dlg, kList);
              char buf[128] = {};
              GetWindowTextA(dlg, buf, sizeof buf);
              caption = buf;
              Ok(dlg);  // nothing to choose: stays
            },
            [](HWND dlg) { Cancel(dlg); }});
  // List 33 has no rows in this scenario, yet the dialog still opens, with the first of the two
  // titles as its caption.
  EXPECT_EQ(m_mgr.DoSearchCommIndi(nullptr, "", name, symbol, "標題一", "標題二", 33), 0);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(caption, "標題一");
  EXPECT_STREQ(name, "n");
  EXPECT_STREQ(symbol, "s");
}

}  // namespace

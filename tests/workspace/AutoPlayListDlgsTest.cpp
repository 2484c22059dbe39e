// The auto-play list dialogs on the headless display: the checks of a list's
// name and pages and of a rename, the page tree (folders without pages and a
// link loop), a new list made on the page and saved, the manager's choice,
// deletion and rename, and a picture of each.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "AppPath.h"
#include "AutoPlayFixtures.h"
#include "AutoPlayList.h"
#include "AutoPlayListDlgs.h"
#include "DialogDriver.h"
#include "PageFileDlgs.h"
#include "RegionFixture.h"
#include "UserFoldersFixture.h"
#include "TempDir.h"
#include "zwin/PaintHooks.h"
#include "zwin/Path.h"
#include "WindowShot.h"

namespace {

using zephtest::Shot;


// Drives the page tree, the list checks, the new-list page and the manager through real windows,
// with folders made afresh for each test. SetUp plants a small page tree and replaces the message
// box with a hook that logs the id in m_messages and replies with m_answer. Dialog tests queue
// their steps in a Driver before DoModal, then check the state the dialogs left in memory and
// reload the saved set from m_folder.
class AutoPlayListDlgsTest : public UserFoldersTest {
 protected:
  void SetUp() override {
    UserFoldersTest::SetUp();
    // The folders come first: Write opens a plain ofstream, which creates no missing folder and
    // would fail without a word.
    for (const char* f : {"User/Page/deep/deeper", "User/Page/notes", "User/Layout", "User/Data"}) Make(f);
    Write("User/Page/Quotes.zep");
    Write("User/Page/readme.txt");
    Write("User/Page/deep/deeper/Charts.zel");
    Write("User/Page/notes/a.txt");
    Write("User/Page/Upper.ZEP");
    // A folder that leads back to its parent: never entered.
    symlink("..", (tmp.path() + "/User/Page/deep/loop").c_str());
    // m_answer is read at each call, so a step can change the reply between two questions while
    // the dialog stays open.
    GetPageFileDlgHooks().fnMessage = [this](CWnd*, UINT id, UINT, LPCSTR) {
      m_messages.push_back(id);
      return m_answer;
    };
    m_folder = Win("User/Data");
  }
  void TearDown() override {
    // The hook is global and captures this fixture, so it must be reset before the fixture is
    // destroyed.
    GetPageFileDlgHooks() = PageFileDlgHooks();
    UserFoldersTest::TearDown();
  }
  void Write(const std::string& rel) { std::ofstream(tmp.path() + "/" + rel) << "<Page/>"; }
  static std::vector<std::string> ListRows(HWND dlg) {
    std::vector<std::string> rows;
    CListCtrl* list = static_cast<CListCtrl*>(CWnd::FromHandle(GetDlgItem(dlg, CAutoPlayListDlg::IDC_LIST)));
    for (int i = 0; i < list->GetItemCount(); i++) rows.push_back(list->GetItemText(i, 0).GetString());
    return rows;
  }
  static void SelectRow(HWND dlg, int row) {
    auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(GetDlgItem(dlg, CAutoPlayListDlg::IDC_LIST)));
    // A row of -1 addresses all items at once, as LVM_SETITEMSTATE defines it.
    list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  static bool Enabled(HWND h, int id) { return IsWindowEnabled(GetDlgItem(h, id)) != FALSE; }

  CString m_folder;
  std::vector<UINT> m_messages;
  int m_answer = IDOK;
};

TEST_F(AutoPlayListDlgsTest, ListChecksRefuseWithTheirMessages) {
  CAutoPlayListSet set;
  set.Add(zephtest::MakeAutoPlayList("Morning", {}));
  const struct {
    const char* name;
    // The two counts must be equal and above zero: 0 and 0 is refused with 35084, 2 and 1 is a
    // mismatch, 3 and 3 passes.
    int names, urls;
    // Editing lets a name already in the set through: "Morning" gives 35079 when FALSE and 0 when
    // TRUE.
    BOOL editing;
    UINT expected;
  } cases[] = {
      {"", 1, 1, FALSE, 47441},           {"Two words", 1, 1, FALSE, 35071}, {"a/b", 1, 1, FALSE, 35071},
      {"Night", 0, 0, FALSE, 35084},      {"Night", 2, 1, FALSE, autoplay::kUrlMismatch},
      {"Morning", 1, 1, FALSE, 35079},    {"morning", 1, 1, FALSE, 0},  // names compare case-sensitively
      {"Morning", 1, 1, TRUE, 0},         {"Night", 3, 3, FALSE, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(autoplay::CheckList(set, c.name, c.names, c.urls, c.editing), c.expected) << c.name << " " << c.urls;

  // "Evening" lands at index 1, the index handed to CheckRename below. The list at that index is
  // left out of the duplicate test, so its own name passes while "Morning" at index 0 is refused.
  // An empty name yields kIgnored here, not the 47441 that CheckList gives.
  set.Add(zephtest::MakeAutoPlayList("Evening", {}));
  EXPECT_EQ(autoplay::CheckRename(set, 1, ""), autoplay::kIgnored);
  EXPECT_EQ(autoplay::CheckRename(set, 1, "Morning"), 35079u);
  EXPECT_EQ(autoplay::CheckRename(set, 1, "Evening"), 0u) << "its own name";
  EXPECT_EQ(autoplay::CheckRename(set, 1, "Late night"), 35071u);
  EXPECT_EQ(autoplay::CheckRename(set, 1, "Late"), 0u);
}

TEST_F(AutoPlayListDlgsTest, TreeHoldsPageFilesAndOnlyFoldersWithPages) {
  const std::vector<autoplay::PageNode> nodes = autoplay::CollectPages(Win("User/Page"));
  std::vector<std::string> top;
  // Points into nodes, which is const and outlives every use of it.
  const autoplay::PageNode* deep = nullptr;
  for (const auto& n : nodes) {
    top.push_back(n.strTitle.GetString());
    if (n.strTitle == "deep") deep = &n;
  }
  // Sorting frees the check from the order in which the folder was read. Comparison is by byte, so
  // "Quotes" comes before "deep".
  std::sort(top.begin(), top.end());
  EXPECT_EQ(top, (std::vector<std::string>{"Quotes", "deep"})) << "no txt, no upper-case extension, no empty folder";
  ASSERT_NE(deep, nullptr);
  ASSERT_TRUE(deep->IsFolder());
  // The folder holds "deeper" and "loop". The link's ".." resolves from the folder it lies in, so
  // it names User/Page, and following it would come round to "deep" again.
  ASSERT_EQ(deep->children.size(), 1u) << "the link back up is not entered";
  ASSERT_EQ(deep->children[0].children.size(), 1u);
  const autoplay::PageNode& charts = deep->children[0].children[0];
  EXPECT_EQ(charts.strTitle, "Charts");
  EXPECT_EQ(charts.strPath, Win("User/Page/deep/deeper/Charts.zel")) << "the file address without file://";
}

TEST_F(AutoPlayListDlgsTest, PageMakesANewListThatTheManagerSaves) {
  CAutoPlayListSet set;
  set.Add(zephtest::MakeAutoPlayList("Morning", {{"A", "a", 5}}));
  CAutoPlayListPage page(set, nullptr);
  CPropertySheet sheet("new", nullptr);
  sheet.AddPage(&page);
  std::vector<UINT> refusals;
  // The steps need live windows, so they run inside DoModal below: pick pages, try a taken name,
  // then try a free one. A failed ASSERT in a step leaves only that lambda, not the test.
  dlgtest::Driver d({[&](HWND) {
                       CTreeCtrl& tree = page.Tree();
                       HTREEITEM item = tree.GetRootItem();
                       while (item && tree.GetItemText(item) != "Quotes") item = tree.GetNextSiblingItem(item);
                       ASSERT_NE(item, nullptr);
                       tree.SelectItem(item);
                       page.AddSelected();
                       // The folder item adds nothing.
                       HTREEITEM folder = tree.GetRootItem();
                       while (folder && tree.GetItemText(folder) != "deep") folder = tree.GetNextSiblingItem(folder);
                       ASSERT_NE(folder, nullptr);
                       tree.SelectItem(folder);
                       page.AddSelected();
                       EXPECT_EQ(page.GetChosenUrls().GetSize(), 1);
                     },
                     [&](HWND) {
                       dlgtest::Type(page.m_hWnd, CAutoPlayListPage::IDC_NAME, "Morning");
                       dlgtest::Type(page.m_hWnd, CAutoPlayListPage::IDC_SECONDS, "15");
                       Shot(sheet.m_hWnd, "autoplay-page.png");
                       dlgtest::Ok(sheet.m_hWnd);
                     },
                     [&](HWND) {
                       // Copied here, after the refused OK and before the second one, so that the
                       // check covers the first attempt alone. That this step finds the sheet
                       // still there shows the refusal did not close it.
                       refusals = m_messages;
                       dlgtest::Type(page.m_hWnd, CAutoPlayListPage::IDC_NAME, "Night");
                       dlgtest::Ok(sheet.m_hWnd);
                     }});
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(refusals, std::vector<UINT>{35079}) << "a name in use keeps the sheet open";
  EXPECT_EQ(page.GetName(), "Night");
  EXPECT_EQ(page.GetSeconds(), 15);

  CAutoPlayListDlg dlg(set, m_folder, nullptr);
  // The manager is never shown; ApplyPage alone adds the list and writes the set to m_folder.
  // "Morning" keeps index 0 and the new list takes index 1.
  dlg.ApplyPage(page, FALSE);
  CAutoPlayListSet saved;
  ASSERT_TRUE(saved.Load(m_folder));
  ASSERT_EQ(saved.GetCount(), 2);
  const CAutoPlayList* list = saved.GetAt(1);
  EXPECT_EQ(list->Name, "Night");
  EXPECT_EQ(list->ID.GetLength(), 36);
  CAutoPlayItem item;
  ASSERT_TRUE(list->GetItem(0, &item));
  EXPECT_EQ(item.Name, "Quotes");
  EXPECT_EQ(item.Url, Win("User/Page/Quotes.zep"));
  // The seconds typed on the page become the item's time.
  EXPECT_EQ(item.Time, 15);
}

TEST_F(AutoPlayListDlgsTest, ManagerChoosesDeletesAndRenames) {
  CAutoPlayListSet set;
  set.Add(zephtest::MakeAutoPlayList("Morning", {{"A", "a", 5}}));
  set.Add(zephtest::MakeAutoPlayList("Evening", {{"B", "b", 5}}));
  set.Add(zephtest::MakeAutoPlayList("Night", {{"C", "c", 5}}));
  CAutoPlayListDlg dlg(set, m_folder, nullptr);
  std::vector<std::string> rows;
  // Starts true so that the check after DoModal fails if the second step never runs.
  bool okWithout = true;
  dlgtest::Driver d({[&](HWND h) {
                       rows = ListRows(h);
                       Shot(h, "autoplay-lists.png");
                       SelectRow(h, 0);
                       EXPECT_TRUE(Enabled(h, CAutoPlayListDlg::IDC_DELETE));
                       // Deletion asks; "no" keeps the list.
                       m_answer = IDNO;
                       dlg.DeleteSelected();
                       EXPECT_EQ(ListRows(h).size(), 3u);
                       m_answer = IDYES;
                       // Nothing is selected again after the "no", so this also relies on row 0
                       // staying selected when deletion is declined.
                       dlg.DeleteSelected();
                       EXPECT_EQ(ListRows(h), (std::vector<std::string>{"Evening", "Night"}));
                     },
                     [&](HWND h) {
                       // With "Morning" gone, row 1 is "Night", which began at row 2.
                       SelectRow(h, 1);
                       EXPECT_FALSE(dlg.RenameSelected("Evening")) << "another list's name";
                       EXPECT_TRUE(dlg.RenameSelected("Late"));
                       EXPECT_EQ(ListRows(h), (std::vector<std::string>{"Evening", "Late"}));
                       SelectRow(h, -1);
                       // Two passes cover the two rows left; both must lose their selection before
                       // the state of OK is read.
                       for (int i = 0; i < 2; i++) ListView_SetItemState(GetDlgItem(h, 1202), i, 0, LVIS_SELECTED);
                       okWithout = Enabled(h, IDOK);
                       SelectRow(h, 1);
                       dlgtest::Ok(h);
                     }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(rows, (std::vector<std::string>{"Morning", "Evening", "Night"}));
  EXPECT_FALSE(okWithout) << "OK waits for a chosen list";
  // The index counts in the set as it stands after the deletion.
  EXPECT_EQ(dlg.GetChosen(), 1);
  // Two deletion questions, answered no and yes, then the refused rename; the accepted rename
  // shows no message.
  EXPECT_EQ(m_messages, (std::vector<UINT>{47440, 47440, 35079}));
  // A fresh set read from the folder shows that the deletion and the rename reached the disk, not
  // just the set in memory.
  CAutoPlayListSet saved;
  ASSERT_TRUE(saved.Load(m_folder));
  ASSERT_EQ(saved.GetCount(), 2);
  EXPECT_EQ(saved.GetAt(1)->Name, "Late");
}

}  // namespace

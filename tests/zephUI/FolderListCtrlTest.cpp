// The folder list: what it lists and in which order, that it never leaves its
// root, and its file operations (delete to the trash after asking, rename in
// place, new folders, copy and move through its clipboard) on the headless
// display.
#include <gtest/gtest.h>

#include <algorithm>
#include <windows.h>

#include <commctrl.h>
#include <sys/stat.h>
#include <utime.h>

#include <fstream>
#include <string>
#include <vector>

#include "RegionResources.h"
#include "TempDir.h"
#include "ZephFolderListCtrl.h"
#include "zwin/PaintHooks.h"
#include "zwin/Path.h"

namespace {

// Builds a small tree in a temporary folder, shows its Page folder in the list and compares three
// things after an operation: the rows, the files on disk and the codes sent to the owner. The
// fixture plays both owner and user: the notify callback collects codes in m_codes, and the
// question hook collects texts in m_questions and replies with m_answer, so no box waits for a
// click. A test sets m_answer before the operation and clears m_codes when it wants only that
// operation's notices. SetOp decides what is permitted, and Show must come before rows are read or
// folders entered.
class FolderListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL,
                                  NULL));
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_LIST | LVS_SINGLESEL, CRect(0, 0, 400, 300),
                              &m_parent, 1202));
    // The lambda captures nothing, so it can serve as a plain callback; it reaches the fixture
    // through the user pointer given last.
    m_list.SetNotifyProc(
        [](int code, LPARAM, LPVOID user) -> LRESULT {
          static_cast<FolderListTest*>(user)->m_codes.push_back(code);
          return 1;
        },
        this);
    // The hook belongs to the class and not to m_list, and it captures this fixture. TearDown has
    // to clear it, or a later question would call into an object that is gone.
    CZephFolderListCtrl::QuestionHook() = [this](HWND, LPCSTR text, UINT) {
      m_questions.push_back(text);
      return m_answer;
    };
    // The list is given Windows paths while Make, Write and Exists use POSIX ones; Win turns one
    // into the other.
    m_root = Win(tmp.path() + "/Page");
    Make("Page/sub/deeper");
    Make("Page/empty");
    // Written b before A, so that the expected order A, b cannot come from the order of creation.
    // The .txt file is there to be left out of the list.
    Write("Page/b.zep");
    Write("Page/A.zep");
    Write("Page/notes.txt");
    Write("Page/sub/c.zep");
  }
  void TearDown() override {
    CZephFolderListCtrl::QuestionHook() = nullptr;
    m_list.ClearCB();
    m_parent.DestroyWindow();
  }
  static CString Win(const std::string& posix) { return zwin::ToWinPath(posix).c_str(); }
  // mkdir makes one level at a time, so each parent is made first: "Page/sub/deeper" makes Page,
  // then Page/sub, then the whole path. Results are ignored, since an earlier call may have made a
  // parent already.
  void Make(const std::string& rel) {
    std::string path = tmp.path();
    size_t at = 0;
    while ((at = rel.find('/', at + 1)) != std::string::npos) mkdir((path + "/" + rel.substr(0, at)).c_str(), 0755);
    mkdir((path + "/" + rel).c_str(), 0755);
  }
  // The folder must exist already, as a stream creates none. The temporary stream closes at the
  // end of the statement, so the file is complete on return.
  void Write(const std::string& rel, const char* text = "x") { std::ofstream(tmp.path() + "/" + rel) << text; }
  bool Exists(const std::string& rel) {
    struct stat st;
    return stat((tmp.path() + "/" + rel).c_str(), &st) == 0;
  }
  // Puts folders in brackets, so that one comparison covers order, name and kind: the folder sub
  // gives "[sub]" and A.zep gives "A".
  std::vector<std::string> Titles() {
    std::vector<std::string> out;
    for (int i = 0; i < m_list.GetItemCount(); i++) {
      CString path, title;
      BOOL folder = FALSE;
      EXPECT_TRUE(m_list.GetItemInfo(i, path, title, folder));
      out.push_back(std::string(folder ? "[" : "") + title.GetString() + (folder ? "]" : ""));
    }
    return out;
  }
  // Sets both the selected and the focused state; the copy and cut commands called afterwards work
  // on this row.
  void Select(LPCSTR name) {
    const int at = m_list.GetSpecifiedIndex(name);
    ASSERT_GE(at, 0) << name;
    m_list.SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }

  zephtest::TempDir tmp;
  // Members are built in this order and destroyed in reverse, so the headless display is set
  // before the window objects are made and restored after they are gone.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CWnd m_parent;
  CZephFolderListCtrl m_list;
  CString m_root;
  std::vector<int> m_codes;
  std::vector<std::string> m_questions;
  int m_answer = IDYES;
};

TEST_F(FolderListTest, ListsFoldersFirstThenTheFilesOfTheExtensionAndKeepsToItsRoot) {
  struct Case {
    const char* start;
    BOOL subFolders;
    std::vector<std::string> titles;
    const char* shown;  // below the root
  } cases[] = {
      {"", TRUE, {"[empty]", "[sub]", "A", "b"}, ""},
      {"\\sub", TRUE, {"[deeper]", "c"}, "\\sub"},
      {"\\sub", FALSE, {"A", "b"}, ""},              // a flat list shows its root only
      {"\\sub\\..\\..", TRUE, {"[empty]", "[sub]", "A", "b"}, ""},
      {"elsewhere", TRUE, {"[empty]", "[sub]", "A", "b"}, ""},
  };
  for (const Case& c : cases) {
    // The word elsewhere stands for the temporary folder, which is the parent of the root. That
    // start and "\sub\..\..", which also climbs above the root, must both end at the root.
    const CString start = CString(c.start) == "elsewhere" ? Win(tmp.path()) : m_root + c.start;
    m_codes.clear();
    // The root has a trailing backslash and the extension its point here, and neither further
    // down; both spellings have to give the same list.
    ASSERT_TRUE(m_list.Show(m_root + "\\", start, ".zep", c.subFolders, "Pages"));
    EXPECT_EQ(Titles(), c.titles) << c.start;
    EXPECT_STREQ(m_list.GetCurrentFolderName(), m_root + c.shown) << c.start;
    EXPECT_EQ(m_codes, std::vector<int>{6}) << "one refill notice";
  }
  CString caption;
  m_parent.GetWindowText(caption);
  EXPECT_STREQ(caption, "Pages");

  ASSERT_TRUE(m_list.Show(m_root, m_root, "zep", TRUE, "Pages"));
  EXPECT_FALSE(m_list.CanMoveUp());
  EXPECT_FALSE(m_list.MoveUp());
  EXPECT_FALSE(m_list.MoveTo("A")) << "a file is no folder";
  EXPECT_FALSE(m_list.MoveTo(".."));
  m_codes.clear();
  // The case differs on purpose: the folder must be found, and its name must come back as it is on
  // disk, "sub".
  ASSERT_TRUE(m_list.MoveTo("SUB"));
  EXPECT_STREQ(m_list.GetCurrentFolderName(), m_root + "\\sub");
  // A move sends 6 for the refill and then 4, which a plain Show did not send above.
  EXPECT_EQ(m_codes, (std::vector<int>{6, 4}));
  m_parent.GetWindowText(caption);
  EXPECT_STREQ(caption, "Pages - sub");
  ASSERT_TRUE(m_list.CanMoveUp());
  ASSERT_TRUE(m_list.MoveUp());
  EXPECT_STREQ(m_list.GetCurrentFolderName(), m_root);
  EXPECT_EQ(m_list.GetSelectedIndex(), m_list.GetSpecifiedIndex("sub")) << "the folder left is selected";
  EXPECT_FALSE(m_list.MoveUp()) << "never above the root";
}

TEST_F(FolderListTest, SortStyleTwoPutsTheNewestFirst) {
  // Times are set by hand because files written one after the other could get equal ones. A gets
  // the older time, so newest first gives b, A, the reverse of the name order.
  struct utimbuf old{1000000, 1000000}, mid{2000000, 2000000};
  utime((tmp.path() + "/Page/A.zep").c_str(), &old);
  utime((tmp.path() + "/Page/b.zep").c_str(), &mid);
  m_list.SetSortStyle(2);
  ASSERT_TRUE(m_list.Show(m_root, m_root, "zep", FALSE, ""));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"b", "A"}));
}

TEST_F(FolderListTest, DeletingAsksFirstAndMovesTheEntryToTheTrash) {
  // Moves the desktop's trash into the temporary tree, so that the test leaves the user's own
  // trash alone. The files and info folders are its standard layout.
  zephtest::ScopedEnv data("XDG_DATA_HOME", tmp.path() + "/data");
  Make("data/Trash/files");
  Make("data/Trash/info");
  m_list.SetOp(0xFF);
  ASSERT_TRUE(m_list.Show(m_root, m_root, "zep", TRUE, ""));
  m_answer = IDNO;
  EXPECT_FALSE(m_list.DoDeleteItem(m_list.GetSpecifiedIndex("A")));
  ASSERT_EQ(m_questions.size(), 1u);
  EXPECT_NE(m_questions[0].find("A"), std::string::npos) << m_questions[0];
  EXPECT_TRUE(Exists("Page/A.zep"));
  m_answer = IDYES;
  m_codes.clear();
  EXPECT_TRUE(m_list.DoDeleteItem(m_list.GetSpecifiedIndex("A")));
  EXPECT_FALSE(Exists("Page/A.zep"));
  EXPECT_TRUE(Exists("data/Trash/files/A.zep"));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"[empty]", "[sub]", "b"}));
  // The refill is told first and the deletion, code 1, after it.
  EXPECT_EQ(m_codes, (std::vector<int>{6, 1}));
  // Without the delete bit nothing is asked and nothing goes.
  m_list.SetOp(0);
  EXPECT_FALSE(m_list.DoDeleteItem(m_list.GetSpecifiedIndex("b")));
  // Two in all: one for the refused deletion and one for the granted one. The blocked call added
  // none.
  EXPECT_EQ(m_questions.size(), 2u);
  EXPECT_TRUE(Exists("Page/b.zep"));
}

TEST_F(FolderListTest, RenamingInPlaceKeepsTheExtensionAndRefusesOtherNames) {
  m_list.SetOp(CZephFolderListCtrl::kOpRename);
  ASSERT_TRUE(m_list.Show(m_root, m_root, "zep", TRUE, ""));
  // (A name with a separator is warned of by the name check's own box.)
  struct Case {
    const char* text;
    const char* file;  // what exists afterwards
    // A running total, as m_questions is not cleared between cases: the taken name brings one box
    // and the later cases add none.
    size_t questions;
  } cases[] = {
      {"A", "Page/b.zep", 1},         // taken: told, nothing renamed
      {"two.dots", "Page/b.zep", 1},  // a point would change the title
      {"  Board  ", "Page/Board.zep", 1},
  };
  m_answer = IDOK;
  for (const Case& c : cases) {
    const int at = m_list.GetSpecifiedIndex(Exists("Page/b.zep") ? "b" : "Board");
    ASSERT_GE(at, 0);
    // No keys are typed: the notice that ends a label edit is built by hand and sent to the
    // parent, from where MFC reflects it to the list.
    NMLVDISPINFOA info{};
    info.hdr = {m_list.m_hWnd, 1202, UINT(LVN_ENDLABELEDITA)};
    info.item.iItem = at;
    info.item.pszText = const_cast<char*>(c.text);
    info.item.lParam = LPARAM(m_list.GetItemData(at));
    m_parent.SendMessage(WM_NOTIFY, 1202, reinterpret_cast<LPARAM>(&info));
    // Blanks around the new title are dropped and the extension is put back, so "  Board  " typed
    // on b.zep gives Board.zep.
    EXPECT_TRUE(Exists(c.file)) << c.text;
    EXPECT_EQ(m_questions.size(), c.questions) << c.text;
  }
  EXPECT_FALSE(Exists("Page/b.zep"));
  EXPECT_TRUE(Exists("Page/A.zep"));
  EXPECT_GE(m_list.GetSpecifiedIndex("Board"), 0);
}

TEST_F(FolderListTest, NewFoldersGetFreshNamesAndPasteKeepsInsideTheRoot) {
  m_list.SetOp(0xFF);
  ASSERT_TRUE(m_list.Show(m_root, m_root, "zep", TRUE, ""));
  m_list.SetOp(0xFF & ~CZephFolderListCtrl::kOpRename);  // no name edit after making it
  // The expected name is read from the same resources instead of being written out, so the check
  // does not depend on the region's language.
  CString name;
  ASSERT_TRUE(name.LoadString(47740));
  EXPECT_TRUE(m_list.DoUINewFolder(nullptr));
  EXPECT_TRUE(m_list.DoUINewFolder(nullptr));
  EXPECT_GE(m_list.GetSpecifiedIndex(name), 0);
  EXPECT_GE(m_list.GetSpecifiedIndex(name + " (2)"), 0);
  EXPECT_FALSE(m_list.DoUINewFolder("a\\b"));

  // Copy A into sub, then cut b into sub.
  Select("A");
  m_list.OnMenuCmdCopy();
  ASSERT_TRUE(m_list.MoveTo("sub"));
  ASSERT_TRUE(m_list.IsCBAvailable());
  // Cleared after MoveTo, which sends codes of its own, so that the count below covers the paste
  // alone.
  m_codes.clear();
  EXPECT_TRUE(m_list.DoPasteFromCB());
  EXPECT_EQ(std::count(m_codes.begin(), m_codes.end(), 7), 0) << "a copy moves nothing";
  EXPECT_TRUE(Exists("Page/A.zep"));
  EXPECT_TRUE(Exists("Page/sub/A.zep"));
  EXPECT_TRUE(m_list.DoPasteFromCB()) << "a second copy takes a fresh name";
  // A file's number stands before the extension and without a blank, A(2).zep, while the new
  // folder above got " (2)" with one.
  EXPECT_TRUE(Exists("Page/sub/A(2).zep"));
  ASSERT_TRUE(m_list.MoveUp());
  Select("b");
  m_list.OnMenuCmdCut();
  ASSERT_TRUE(m_list.MoveTo("sub"));
  m_codes.clear();
  EXPECT_TRUE(m_list.DoPasteFromCB());
  EXPECT_EQ(std::count(m_codes.begin(), m_codes.end(), 7), 1) << "the cut entry's move is told";
  EXPECT_FALSE(Exists("Page/b.zep"));
  EXPECT_TRUE(Exists("Page/sub/b.zep"));
  EXPECT_FALSE(m_list.IsCBAvailable()) << "a cut is pasted once";

  // A list of another root takes nothing of this one's clipboard.
  Make("Other");
  Write("Other/o.zep");
  CZephFolderListCtrl other;
  ASSERT_TRUE(other.Create(WS_CHILD | LVS_LIST, CRect(0, 0, 10, 10), &m_parent, 1203));
  other.SetOp(0xFF);
  ASSERT_TRUE(other.Show(Win(tmp.path() + "/Other"), "", "zep", TRUE, ""));
  other.OnMenuCmdCopy();  // nothing selected: the clipboard is emptied
  ASSERT_TRUE(m_list.MoveUp());
  Select("A");
  m_list.OnMenuCmdCopy();
  // The copied file lies under Page, outside the root of this list, so the paste is refused though
  // this list permits every operation bit.
  EXPECT_FALSE(other.DoPasteFromCB());
  EXPECT_FALSE(Exists("Other/A.zep"));
  // The list is local to the test, so its window has to go before the object does.
  other.DestroyWindow();
}

TEST_F(FolderListTest, ThePreviewStyleLeavesEachFilesPictureToItsOwner) {
  std::vector<ZEPHFOLDERDRAW> asked;
  m_list.SetNotifyProc(
      [](int code, LPARAM param, LPVOID user) -> LRESULT {
        if (code != CZephFolderListCtrl::kNotifyDraw) return 0;
        auto* draw = reinterpret_cast<ZEPHFOLDERDRAW*>(param);
        // Stores a copy of the request, so that its index and rectangle can be checked after the
        // painting is over.
        static_cast<std::vector<ZEPHFOLDERDRAW>*>(user)->push_back(*draw);
        draw->pDC->FillSolidRect(&draw->rect, RGB(200, 0, 0));
        return 1;
      },
      &asked);
  m_list.SetDispStyle(CZephFolderListCtrl::kStylePreview);
  ASSERT_TRUE(m_list.Show(m_root, m_root, "zep", TRUE, ""));
  EXPECT_EQ(m_list.GetStyle() & LVS_TYPEMASK, DWORD(LVS_ICON));
  // RDW_UPDATENOW paints before the call returns, so asked is filled when it is counted. Of the
  // four rows only A and b ask.
  m_parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  ASSERT_EQ(asked.size(), 2u) << "files only, folders keep their picture";
  EXPECT_EQ(asked[0].nIndex, m_list.GetSpecifiedIndex("A"));
  EXPECT_EQ(asked[0].rect.Width(), CZephFolderListCtrl::kPreviewCx);
  EXPECT_EQ(asked[0].rect.Height(), CZephFolderListCtrl::kPreviewCy);
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(m_parent.m_hWnd, (shots + "/folder-list-previews.png").c_str()));
  m_list.SetDispStyle(CZephFolderListCtrl::kStyleReport);
  EXPECT_EQ(m_list.GetStyle() & LVS_TYPEMASK, DWORD(LVS_REPORT));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"[empty]", "[sub]", "A", "b"})) << "refilled in the new style";
  ASSERT_NE(m_list.GetHeaderCtrl(), nullptr);
  EXPECT_EQ(m_list.GetHeaderCtrl()->GetItemCount(), 1);
}

}  // namespace

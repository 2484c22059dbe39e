// The page file dialogs on the headless display, over a user folder tree of
// their own: what each lists and hands back, the checks of OK, the page
// numbers, what is remembered from one opening to the next, and a picture
// of each.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "AppPath.h"
#include "AutoPlayList.h"
#include "DialogDriver.h"
#include "PageFileDlgs.h"
#include "PageNoMap.h"
#include "PaneRecord.h"
#include "RegionFixture.h"
#include "UserFoldersFixture.h"
#include "TempDir.h"
#include "TradeUtil.h"
#include "XServer.h"
#include "ZephSymbolListMgr.h"
#include "zdisplay/Backend.h"
#include "zwin/PaintHooks.h"
#include "zwin/Path.h"
#include "WindowShot.h"

namespace {

using zephtest::Shot;

// A window that keeps what is posted to it.
class Owner : public CWnd {
 public:
  // Message and wParam of what WindowProc keeps, in order of arrival; the new-page test compares
  // the whole list, so an extra entry fails it too.
  std::vector<std::pair<UINT, WPARAM>> posted;

 protected:
  // Only messages from WM_USER up are kept, so creation, activation and paint messages stay out of
  // the list. Each message, kept or not, still goes on to CWnd, and lParam is not recorded.
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg >= WM_USER) posted.push_back({msg, wParam});
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

// The dialogs share state across the process: hooks, remembered folders, the page number map and
// the profile section. SetUp points it at this test's own tree and key, and TearDown puts it back,
// so the tests can run in any order.
class PageFileDlgsTest : public UserFoldersTest {
 protected:
  // The base class goes first, because Make and tmp below work on the folder tree it sets up.
  void SetUp() override {
    UserFoldersTest::SetUp();
    for (const char* f : {"User/Page/sub", "User/Layout", "User/Favorite/news", "User/Recent", "User/Data/Dsl"})
      Make(f);
    // The settings of this process alone.
    m_key.Format("Software\\peloWendPFD%d\\", static_cast<int>(getpid()));
    // The opener holds its own copy of the key. The key ends in a backslash, so a section name can
    // be joined straight on: "Software\peloWendPFD123\" and "View" give
    // "Software\peloWendPFD123\View".
    const CString key = m_key;
    CTradeUtil::SetProfileSectionOpener([key](LPCSTR section, REGSAM) {
      HKEY h = nullptr;
      // RegCreateKeyExA opens a key or makes it when missing, so the first read of a section finds
      // an empty key instead of failing. The access asked for is ignored in favour of full access,
      // and a failure gives a null handle.
      return RegCreateKeyExA(HKEY_CURRENT_USER, key + section, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) ==
                     ERROR_SUCCESS
                 ? h
                 : HKEY(nullptr);
    });
    PageFileDlgHooks& hooks = GetPageFileDlgHooks();
    // Stands in for the message boxes: each message is noted with its argument (null becomes
    // empty) and answered from m_answers, or with IDOK when the test set no answer.
    hooks.fnMessage = [this](CWnd*, UINT id, UINT, LPCSTR arg) {
      m_messages.push_back({id, arg ? arg : ""});
      // A lookup with operator[] would insert 0 for an unknown id and answer with that instead of
      // IDOK.
      auto it = m_answers.find(id);
      return it == m_answers.end() ? IDOK : it->second;
    };
    hooks.fnPageNumbersChanged = [this] { ++m_numbersChanged; };
    // The folder list asks its own questions through a separate hook. Yes is given at once, since
    // no driver step is there to answer a box.
    CZephFolderListCtrl::QuestionHook() = [](HWND, LPCSTR, UINT) { return IDYES; };
    CPageFileDlgBase::ForgetAll();
    g_PageNoMap.ClearUserPages();
    g_PageNoMap.LoadFromFolder(zwin::ToWinPath(tmp.path() + "/User/Data").c_str());
  }
  // The hooks set in SetUp capture this fixture, so they have to be gone before it is destroyed.
  // The base class, which was set up first, is taken down last.
  void TearDown() override {
    GetPageFileDlgHooks() = PageFileDlgHooks();
    CZephFolderListCtrl::QuestionHook() = nullptr;
    CTradeUtil::SetProfileSectionOpener(nullptr);
    // The opener is already removed, so no section can be made again under the key while it is
    // deleted. Left drops the closing backslash, which is there for joining sections and is not
    // part of the key's name.
    RegDeleteTreeA(HKEY_CURRENT_USER, m_key.Left(m_key.GetLength() - 1));
    g_PageNoMap.ClearUserPages();
    CPageFileDlgBase::ForgetAll();
    UserFoldersTest::TearDown();
  }
  // Most tests only list, rename or return the files, so the default text is a bare link. The
  // folder in rel has to exist already, because ofstream creates a file but not its folders.
  void Write(const std::string& rel, const char* text = "<Link/>") { std::ofstream(tmp.path() + "/" + rel) << text; }
  // Finds an item by its title, which has no extension: "b" stands for b.zep. A failed ASSERT
  // leaves only this helper, and the calling step runs on with nothing selected.
  static void Select(CZephFolderListCtrl& list, LPCSTR name) {
    const int at = list.GetSpecifiedIndex(name);
    ASSERT_GE(at, 0) << name;
    // Only this item's state is set and the others are left alone, so two calls on a list with
    // multiple selection select two items, as the export test does.
    list.SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  static std::vector<std::string> Titles(CZephFolderListCtrl& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); i++) out.push_back(list.GetItemText(i, 0).GetString());
    return out;
  }
  // GetDlgItem gives null for a control that is not there, and that reads as disabled. A false
  // result alone therefore does not prove that the control exists.
  static bool Enabled(HWND h, int id) { return IsWindowEnabled(GetDlgItem(h, id)) != FALSE; }
  // The mask leaves just the view bits of the style, so the result can be compared directly with
  // LVS_LIST or LVS_REPORT.
  static DWORD View(CWnd& list) { return list.GetStyle() & LVS_TYPEMASK; }
  // The ids in the order the messages came, repeats included, so a test checks both which messages
  // appeared and how often.
  std::vector<UINT> MessageIds() const {
    std::vector<UINT> ids;
    for (const auto& m : m_messages) ids.push_back(m.first);
    return ids;
  }

  CString m_key;
  std::vector<std::pair<UINT, std::string>> m_messages;
  // Answer by message id. It is read when the message comes up, so a step may change an answer
  // while the dialog is open.
  std::map<UINT, int> m_answers;
  int m_numbersChanged = 0;
};

// Opens the dialog three times. The first run leaves it in User/Page/sub, the second must start
// there and goes round the sources, and the third starts from a remembered folder that does not
// belong to its source.
TEST_F(PageFileDlgsTest, OpenPageEntersFoldersReturnsFilesAndReopensWhereItWasLeft) {
  Write("User/Page/a.zep");
  Write("User/Page/sub/b.zep");
  Write("User/Favorite/f.zel");
  Write("User/Recent/r.zel");
  COpenPageDlg dlg(nullptr);
  std::vector<std::string> first;
  bool okAtStart = true, stayed = false;
  {
    // DoModal returns only once the dialog closes, so the driver is set up before it and the step
    // works from inside the modal loop. What the step sees is copied to locals and checked
    // afterwards.
    dlgtest::Driver d({[&](HWND h) {
      first = Titles(dlg.m_list);
      okAtStart = Enabled(h, IDOK);
      Select(dlg.m_list, "sub");
      dlgtest::Ok(h);
      stayed = IsWindowVisible(h) && dlg.m_list.GetCurrentFolderName() == Win("User/Page/sub");
      Shot(h, "open-page.png");
      // "b" exists only in sub, so finding it also shows that the list was filled again after the
      // folder was entered.
      Select(dlg.m_list, "b");
      dlgtest::Ok(h);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(first, (std::vector<std::string>{"sub", "a"})) << "the first opening shows the Page folder";
  EXPECT_FALSE(okAtStart);
  EXPECT_TRUE(stayed) << "a folder is entered, not returned";
  EXPECT_STREQ(dlg.m_strPath, Win("User/Page/sub/b.zep"));

  // Again: the folder left; Alt+I goes round the sources; in Recent only delete works.
  COpenPageDlg again(nullptr);
  CString shown, afterAltI;
  bool up = true, newFolder = true, rename = true, del = false;
  {
    dlgtest::Driver d({[&](HWND h) {
                         shown = again.m_list.GetCurrentFolderName();
                         // WM_SYSKEYDOWN with 'I' is Alt+I. It is posted, not sent, so it is
                         // handled after this step has returned and the next step sees its effect.
                         PostMessageA(h, WM_SYSKEYDOWN, 'I', 0);
                       },
                       [&](HWND h) {
                         afterAltI = again.m_list.GetCurrentFolderName();
                         PostMessageA(h, WM_SYSKEYDOWN, 'I', 0);
                       },
                       [&](HWND h) {
                         // The posted key may still be in the queue when this step first runs.
                         // Waiting holds the step back until the source is 0, Recent; without it
                         // "r" would be looked up in the Favorite folder.
                         if (dlgtest::Driver::Waiting(COpenPageDlg::CurrentSource() == 0)) return;
                         Select(again.m_list, "r");
                         up = Enabled(h, 1101), newFolder = Enabled(h, 1103), rename = Enabled(h, 1104);
                         del = Enabled(h, 1102);
                         dlgtest::Cancel(h);
                       }});
    again.DoModal();
  }
  EXPECT_STREQ(shown, Win("User/Page/sub"));
  EXPECT_STREQ(afterAltI, Win("User/Favorite"));
  EXPECT_FALSE(up || newFolder || rename);
  EXPECT_TRUE(del);

  // A remembered folder outside the root (another user's, say) gives way to the root.
  COpenPageDlg::CurrentSource() = 1;
  // Source 1 is rooted at User/Page, and this folder lies under User/Favorite. The dialog has to
  // start at User/Page and also replace the remembered value, so that the wrong folder does not
  // come back at the next opening.
  COpenPageDlg::RememberedFolder(1) = Win("User/Favorite/news");
  COpenPageDlg third(nullptr, 1);
  CString start;
  int sourceAfterAltI = -1;
  {
    dlgtest::Driver d({[&](HWND h) {
                         start = third.m_list.GetCurrentFolderName();
                         PostMessageA(h, WM_SYSKEYDOWN, 'I', 0);
                       },
                       [&](HWND h) {
                         sourceAfterAltI = COpenPageDlg::CurrentSource();
                         dlgtest::Cancel(h);
                       }});
    third.DoModal();
  }
  EXPECT_STREQ(start, Win("User/Page"));
  EXPECT_STREQ(COpenPageDlg::RememberedFolder(1), Win("User/Page"));
  EXPECT_EQ(sourceAfterAltI, 1) << "pages only: Alt+I does not reach a disabled source";
}

// Renames a page through the dialog and reads the play lists from disk again, to see that the
// entry follows the new path.
TEST_F(PageFileDlgsTest, ARenamedPageKeepsItsPlaceInTheAutoPlayLists) {
  Write("User/Page/a.zep");
  const CString data = m_paths.GetUserDataFolder();
  {
    CAutoPlayListSet set;
    auto list = std::make_unique<CAutoPlayList>();
    list->Name = "L";
    list->AddItem("a", Win("User/Page/a.zep"), 5);
    // This path begins with the whole path of the renamed page. It must stay as it is, which fails
    // if paths are matched by their beginning: a.zep.bak would turn into Board.zep.bak.
    list->AddItem("other", Win("User/Page/a.zep.bak"), 5);
    set.Add(std::move(list));
    ASSERT_TRUE(set.Save(data));
  }
  COpenPageDlg dlg(nullptr, 1);
  {
    dlgtest::Driver d({[&](HWND h) {
      const int at = dlg.m_list.GetSpecifiedIndex("a");
      ASSERT_GE(at, 0);
      // Builds the notice a list view sends its parent when a label edit ends, so the rename runs
      // without an edit box. The text is the new title alone; the dialog keeps the extension, and
      // "Board" becomes Board.zep.
      NMLVDISPINFOA info{};
      info.hdr = {dlg.m_list.m_hWnd, 1202, UINT(LVN_ENDLABELEDITA)};
      info.item.iItem = at;
      info.item.pszText = const_cast<char*>("Board");
      info.item.lParam = LPARAM(dlg.m_list.GetItemData(at));
      // Sent rather than posted: info lives on this stack frame, and the rename is finished when
      // the call returns, before the dialog is cancelled.
      SendMessageA(h, WM_NOTIFY, 1202, reinterpret_cast<LPARAM>(&info));
      dlgtest::Cancel(h);
    }});
    dlg.DoModal();
  }
  // A new set loaded from the file shows that the changed path was saved, not just altered in
  // memory.
  CAutoPlayListSet set;
  ASSERT_TRUE(set.Load(data));
  CAutoPlayItem item;
  ASSERT_TRUE(set.GetAt(0)->GetItem(0, &item));
  EXPECT_EQ(item.Url, Win("User/Page/Board.zep"));
  ASSERT_TRUE(set.GetAt(0)->GetItem(1, &item));
  EXPECT_EQ(item.Url, Win("User/Page/a.zep.bak"));
}

TEST_F(PageFileDlgsTest, SavePageChecksTheNameAndAsksBeforeReplacing) {
  Write("User/Page/old.zep");
  CSavePageDlg dlg(nullptr, Win("User/Page/old.zep"));
  std::string defaultShown, afterSelect;
  bool stayedOnPoint = false, stayedOnNo = false, systemBox = true;
  // The first question about replacing is answered No. The step changes this to Yes before its
  // last OK, so one run covers both answers.
  m_answers[35072] = IDNO;
  {
    dlgtest::Driver d({[&](HWND h) {
      defaultShown = dlgtest::Text(h, 1121);
      systemBox = GetDlgItem(h, 1182) != nullptr;
      // A name with a point is refused with message 35071 and the dialog stays open.
      dlgtest::Type(h, 1121, "a.b");
      dlgtest::Ok(h);
      stayedOnPoint = IsWindowVisible(h);
      // "zzz" makes sure the edit field holds something else, so that "old" read back below can
      // only have come from the selection.
      dlgtest::Type(h, 1121, "zzz");
      Select(dlg.m_list, "old");
      afterSelect = dlgtest::Text(h, 1121);
      Shot(h, "save-page.png");
      dlgtest::Ok(h);
      stayedOnNo = IsWindowVisible(h);
      // Nothing but the answer changes between the last two OKs, so the dialog closes because of
      // the Yes.
      m_answers[35072] = IDYES;
      dlgtest::Ok(h);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(defaultShown, "old") << "a default naming an existing page shows its title";
  EXPECT_FALSE(systemBox) << "without EditSystemPage the system-page box is gone";
  EXPECT_TRUE(stayedOnPoint);
  EXPECT_EQ(afterSelect, "old");
  EXPECT_TRUE(stayedOnNo);
  // One entry for each OK: "a.b" gives 35071, "old" answered No gives 35072, and "old" answered
  // Yes gives 35072 again. The question is asked anew each time.
  EXPECT_EQ(MessageIds(), (std::vector<UINT>{35071, 35072, 35072}));
  EXPECT_EQ(m_messages[1].second, "old");
  EXPECT_STREQ(dlg.m_strPath, Win("User/Page/old.zep"));
  EXPECT_EQ(dlg.m_bSystemPage, 0);
  EXPECT_STREQ(CSavePageDlg::RememberedFolder(), Win("User/Page"));
}

TEST_F(PageFileDlgsTest, SaveLayoutIsFlatAndKeepsItsUpAndNewFolderButtonsOff) {
  // The folder must not show up in the list, so the only title expected below is that of the
  // layout file.
  Make("User/Layout/inner");
  Write("User/Layout/two.zly", "<Layout/>");
  CSaveLayoutDlg dlg(nullptr);
  std::vector<std::string> titles;
  bool up = true, newFolder = true, okEmpty = true;
  {
    dlgtest::Driver d({[&](HWND h) {
      titles = Titles(dlg.m_list);
      up = Enabled(h, 1101), newFolder = Enabled(h, 1103), okEmpty = Enabled(h, IDOK);
      Shot(h, "save-layout.png");
      // OK starts disabled while the name is empty, and typing has to enable it. The path handed
      // back gets the .zly extension, which the user did not type.
      dlgtest::Type(h, 1121, "mine");
      dlgtest::Ok(h);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(titles, std::vector<std::string>{"two"});
  EXPECT_FALSE(up || newFolder || okEmpty);
  EXPECT_STREQ(dlg.m_strPath, Win("User/Layout/mine.zly"));
}

TEST_F(PageFileDlgsTest, ATakenNumberIsMovedOnYesAskedAgainOnNoAndLeftOutOnCancel) {
  // The answer to the question about the taken number, whether the dialog then closes, and whether
  // number 500 passes to the new favorite.
  struct Case {
    int answer;
    bool ends;
    bool moved;
  } cases[] = {{IDYES, true, true}, {IDNO, false, false}, {IDCANCEL, true, false}};
  for (const Case& c : cases) {
    g_PageNoMap.ClearUserPages();
    // Taken before the dialog is made, so the number it offers is the next one, 501. Typing 500
    // over it then forces the question.
    g_PageNoMap.SetUserPage(500, "C:\\other.zel");
    m_answers[43507] = c.answer;
    m_messages.clear();
    m_numbersChanged = 0;
    CAddFavoriteDlg dlg("Board", nullptr);
    std::string number, name;
    bool stillOpen = false;
    {
      dlgtest::Driver d({[&](HWND h) {
        number = dlgtest::Text(h, 1122);
        name = dlgtest::Text(h, 1121);
        // Setting the check sends the dialog no click notice, so a click on the same control
        // follows.
        CheckDlgButton(h, 1181, BST_CHECKED);
        dlgtest::Click(h, 1181);
        dlgtest::Type(h, 1122, "500");
        dlgtest::Ok(h);
        stillOpen = IsWindowVisible(h);
        // Only the answer No leaves the dialog open. It has to be cancelled here, or DoModal would
        // not return.
        if (stillOpen) {
          if (c.answer == IDNO) Shot(h, "add-favorite.png");
          dlgtest::Cancel(h);
        }
      }});
      EXPECT_EQ(dlg.DoModal(), c.ends ? IDOK : IDCANCEL) << c.answer;
    }
    EXPECT_EQ(number, "501") << "the first free user number";
    EXPECT_EQ(name, "Board");
    EXPECT_EQ(stillOpen, !c.ends);
    EXPECT_EQ(MessageIds(), std::vector<UINT>{43507});
    CString url, title;
    g_PageNoMap.Lookup(500, url, title);
    // With Yes, 500 leads to Board.zel. With No or Cancel it still leads to other.zel, and the
    // change hook has not been called.
    EXPECT_STREQ(url, c.moved ? Win("User/Favorite/Board.zel") : CString("C:\\other.zel")) << c.answer;
    EXPECT_EQ(m_numbersChanged, c.moved ? 1 : 0);
    // Also holds for the answer Cancel: the favorite is still handed back, just without the
    // number.
    if (c.ends) { EXPECT_STREQ(dlg.m_strPath, Win("User/Favorite/Board.zel")); }
  }
}

// Switches one dialog to the report view, finds it in another dialog and in the stored setting,
// then switches the export chooser and checks that the setting stays the same.
TEST_F(PageFileDlgsTest, TheViewStyleIsSharedExceptByTheExportChooser) {
  Write("User/Page/a.zep");
  Write("User/Favorite/f.zel");
  COpenPageDlg open(nullptr);
  DWORD before = 0, after = 0;
  {
    dlgtest::Driver d({[&](HWND h) {
      before = View(open.m_list);
      // Sent, so the view has changed and can be read on the next line.
      SendMessageA(h, WM_COMMAND, 10001, 0);
      after = View(open.m_list);
      dlgtest::Cancel(h);
    }});
    open.DoModal();
  }
  EXPECT_EQ(before, DWORD(LVS_LIST));
  EXPECT_EQ(after, DWORD(LVS_REPORT));
  EXPECT_EQ(pagefiles::ReadDisplayStyle(), 1);
  COrganizeFavoriteDlg organize(nullptr);
  DWORD organizeView = 0;
  {
    dlgtest::Driver d({[&](HWND h) {
      organizeView = View(organize.m_list);
      dlgtest::Cancel(h);
    }});
    organize.DoModal();
  }
  EXPECT_EQ(organizeView, DWORD(LVS_REPORT));
  CExportPageDlg exporter(nullptr, "");
  {
    dlgtest::Driver d({[&](HWND h) {
      // The stored style is 1, the report view, at this point. Switching to the list view here
      // must change this chooser alone and leave the 1 in place.
      SendMessageA(h, WM_COMMAND, 10000, 0);
      after = View(exporter.m_list);
      dlgtest::Cancel(h);
    }});
    exporter.DoModal();
  }
  EXPECT_EQ(after, DWORD(LVS_LIST));
  EXPECT_EQ(pagefiles::ReadDisplayStyle(), 1) << "not written by the export chooser";
}

TEST_F(PageFileDlgsTest, OrganizeFavoritesEntersFoldersAndOffersThePageNumbers) {
  int lists = 0;
  // Counts the calls in place of the page number list. TearDown resets all these hooks, so the
  // reference to the local does not outlive the test.
  GetPageFileDlgHooks().fnRunPageNoList = [&] { ++lists; };
  COrganizeFavoriteDlg dlg(nullptr);
  CString inside;
  {
    dlgtest::Driver d({[&](HWND h) {
      dlgtest::Click(h, 1106);
      Select(dlg.m_list, "news");
      // With "news" selected OK enters the folder. The second OK below has nothing selected in the
      // empty folder and closes the dialog.
      dlgtest::Ok(h);
      inside = dlg.m_list.GetCurrentFolderName();
      Shot(h, "organize-favorites.png");
      dlgtest::Ok(h);
    }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(lists, 1);
  EXPECT_STREQ(inside, Win("User/Favorite/news"));
  // The add dialog opens at the top whatever was shown last.
  CAddFavoriteDlg add("", nullptr);
  CString start;
  {
    dlgtest::Driver d({[&](HWND h) {
      start = add.m_list.GetCurrentFolderName();
      dlgtest::Cancel(h);
    }});
    add.DoModal();
  }
  EXPECT_STREQ(start, Win("User/Favorite"));
}

TEST_F(PageFileDlgsTest, NewPageOffersSystemLayoutsPaneKindsUserLayoutsAndBlank) {
  Write("User/Layout/mine.zly", "<Layout/>");
  PageModelHooks& model = GetPageModelHooks();
  // GetPageModelHooks gives a reference to shared state that TearDown does not reset, so a copy is
  // kept and put back at the end.
  const PageModelHooks oldModel = model;
  model.fnIsPaneKindHidden = [](int kind) { return kind == 3 ? TRUE : FALSE; };
  Owner owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  std::vector<std::string> system, kinds;
  int firstSelected = -1;
  bool firstOk = false;
  CRect listRect, sourceRect;
  {
    CNewPageDlg dlg(&owner);
    dlgtest::Driver d({[&](HWND h) {
                         system = Titles(dlg.m_list);
                         // The first layout is chosen: OK works at once.
                         firstSelected = dlg.m_list.GetSelectedIndex();
                         firstOk = Enabled(h, IDOK);
                         GetWindowRect(GetDlgItem(h, 1202), &listRect);
                         GetWindowRect(GetDlgItem(h, 1105), &sourceRect);
                         Shot(h, "new-page.png");
                         PostMessageA(h, WM_SYSKEYDOWN, 'I', 0);
                       },
                       [&](HWND h) {
                         if (dlgtest::Driver::Waiting(CNewPageDlg::CurrentSource() == 0)) return;
                         kinds = Titles(dlg.m_list);
                         // Choosing a pane kind hands back no layout: the dialog ends with
                         // IDCANCEL, and the kind goes to the owner as WM_USER + 200 with 5 in
                         // wParam.
                         Select(dlg.m_list, "5");
                         dlgtest::Ok(h);
                       }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "a pane kind closes the chooser";
  }
  // The kind is posted to the owner, so it can still be queued after DoModal has returned.
  // Dispatching what is left brings it to Owner::WindowProc before the check.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  // The region's names (the literals are in the program's code page, as its texts).
  EXPECT_EQ(system, (std::vector<std::string>{"左右二格", "左一右二", "田字四格", "上三下三"}));
  EXPECT_EQ(firstSelected, 0);
  EXPECT_TRUE(firstOk);
  EXPECT_EQ(listRect.left, sourceRect.left) << "the list fills the hidden sources' column";
  ASSERT_EQ(kinds.size(), 15u) << "the hidden kind is left out";
  CString kind5;
  kind5.LoadString(36001 + 5);
  // With kind 3 left out the list runs 1, 2, 4, 5, so kind 5 stands at index 3, titled with string
  // 36006.
  EXPECT_EQ(kinds[3], kind5.GetString());
  EXPECT_EQ(owner.posted, (std::vector<std::pair<UINT, WPARAM>>{{WM_USER + 200, 5}}));

  // The source is remembered; the user's layout comes back by its path, blank as "Blank".
  CNewPageDlg user(&owner);
  {
    dlgtest::Driver d({[&](HWND h) { PostMessageA(h, WM_SYSKEYDOWN, 'I', 0); },
                       [&](HWND h) {
                         if (dlgtest::Driver::Waiting(CNewPageDlg::CurrentSource() == 1)) return;
                         Select(user.m_list, "mine");
                         dlgtest::Ok(h);
                       }});
    EXPECT_EQ(user.DoModal(), IDOK);
  }
  EXPECT_STREQ(user.m_strResult, Win("User/Layout/mine.zly"));
  CNewPageDlg blank(&owner);
  int selected = -1;
  {
    // Opens at source 1 again, where "mine" is the only layout, so the last choice has index 0.
    // Button 1109 overrides that selection and closes with the blank page.
    dlgtest::Driver d({[&](HWND h) {
      selected = blank.m_list.GetSelectedIndex();
      dlgtest::Click(h, 1109);
    }});
    EXPECT_EQ(blank.DoModal(), IDOK);
  }
  EXPECT_EQ(selected, 0) << "the last choice is selected again";
  EXPECT_STREQ(blank.m_strResult, "Blank");
  EXPECT_EQ(blank.m_bBlank, 1);
  // The owner is a local and was the parent of the dialogs, so its window is destroyed once they
  // are done and before the object goes.
  owner.DestroyWindow();
  model = oldModel;
}

TEST_F(PageFileDlgsTest, CommonPagesAddsUniqueNamesRefusesDuplicatesAndKeepsTwentyAtMost) {
  Write("User/Page/a.zep");
  Write("User/Page/sub/A.zep");
  Make("User/Page/nothing");
  Write("User/Page/other/x.txt");
  CStringArray urls, names;
  // The lists come in as twenty slots with gaps. Slots 2 and 5 are filled and come back as entries
  // 0 and 1, so the empty ones are dropped and the order is kept.
  urls.SetSize(20);
  names.SetSize(20);
  urls[2] = "page://[PELO.INSTALLFOLDER]\\User\\Page\\a.zep";
  names[2] = "a";
  urls[5] = "page://q";
  names[5] = "Q";
  CCommonPageDlg dlg(urls, names, nullptr);
  std::vector<std::string> tree;
  // Collects the titles of one level only: it follows siblings from the given item and does not go
  // into children.
  auto texts = [](CTreeCtrl& t, HTREEITEM first) {
    std::vector<std::string> out;
    for (HTREEITEM i = first; i; i = t.GetNextSiblingItem(i)) out.push_back(t.GetItemText(i).GetString());
    return out;
  };
  {
    dlgtest::Driver d({[&](HWND h) {
      tree = texts(dlg.m_pages, dlg.m_pages.GetRootItem());
      for (HTREEITEM i = dlg.m_pages.GetRootItem(); i; i = dlg.m_pages.GetNextSiblingItem(i)) {
        if (dlg.m_pages.GetItemText(i) == "a") {
          dlg.m_pages.SelectItem(i);
          dlgtest::Click(h, 1104);
        } else if (dlg.m_pages.GetItemText(i) == "sub") {
          // The page inside the folder is selected, not the folder: its title "A" differs from the
          // listed "a" only in case.
          dlg.m_pages.SelectItem(dlg.m_pages.GetChildItem(i));
          dlgtest::Click(h, 1104);
        }
      }
      // A rename to a name already there (in another case) is refused.
      HTREEITEM last = dlg.m_chosen.GetRootItem();
      while (dlg.m_chosen.GetNextSiblingItem(last)) last = dlg.m_chosen.GetNextSiblingItem(last);
      // The notice a tree view sends when a label edit ends. "q" meets the existing "Q", so
      // message 63512 comes up and the item keeps its name.
      NMTVDISPINFOA info{};
      info.hdr = {dlg.m_chosen.m_hWnd, 1282, UINT(TVN_ENDLABELEDITA)};
      info.item.hItem = last;
      info.item.pszText = const_cast<char*>("q");
      SendMessageA(h, WM_NOTIFY, 1282, reinterpret_cast<LPARAM>(&info));
      Shot(h, "common-pages.png");
      dlgtest::Ok(h);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  std::sort(tree.begin(), tree.end());
  EXPECT_EQ(tree, (std::vector<std::string>{"a", "sub"})) << "folders without page files are left out";
  EXPECT_EQ(MessageIds(), std::vector<UINT>{63512});
  ASSERT_EQ(dlg.GetNames().GetSize(), 4);
  EXPECT_STREQ(dlg.GetNames()[0], "a");
  EXPECT_STREQ(dlg.GetNames()[1], "Q");
  std::vector<std::string> added{dlg.GetNames()[2].GetString(), dlg.GetNames()[3].GetString()};
  std::sort(added.begin(), added.end());
  // "a" is in the list already, so the page a becomes a(1). For the page A both "a" and "a(1)" are
  // taken, case ignored, so it becomes A(2).
  EXPECT_EQ(added, (std::vector<std::string>{"A(2)", "a(1)"}));
  EXPECT_STREQ(dlg.GetUrls()[0], Win("User/Page/a.zep")) << "the install folder put in";
  EXPECT_STREQ(dlg.GetUrls()[1], "page://q");

  // Twenty already: Add only says so.
  for (int i = 0; i < 20; i++) {
    urls[i].Format("page://p%d", i);
    names[i].Format("p%d", i);
  }
  // Drops the 63512 of the first dialog, so that only the message about the full list is counted.
  m_messages.clear();
  CCommonPageDlg full(urls, names, nullptr);
  int count = 0;
  {
    dlgtest::Driver d({[&](HWND h) {
      full.m_pages.SelectItem(full.m_pages.GetRootItem());
      dlgtest::Click(h, 1104);
      count = int(texts(full.m_chosen, full.m_chosen.GetRootItem()).size());
      dlgtest::Cancel(h);
    }});
    full.DoModal();
  }
  EXPECT_EQ(MessageIds(), std::vector<UINT>{63510});
  EXPECT_EQ(count, 20);
}

TEST_F(PageFileDlgsTest, ExportPagesWaitsForASelectionAndStaysOpenWhenTheFileDialogIsCancelled) {
  Write("User/Page/a.zep");
  Write("User/Page/b.zep");
  CExportPageDlg dlg(nullptr, "");
  EXPECT_STREQ(dlg.m_strExportFolder, Win("User/Page"));
  bool okBefore = true, okAfter = false, stayed = false;
  {
    dlgtest::Driver d({[&](HWND h) {
      okBefore = Enabled(h, IDOK);
      Select(dlg.m_list, "a");
      Select(dlg.m_list, "b");
      okAfter = Enabled(h, IDOK);
      // An answer left at its defaults is a cancelled file dialog. It is queued before OK, because
      // the file dialog opens and is answered within that click.
      zdisplay::headless::QueueFileAnswer(zdisplay::FileDialogAnswer{});
      dlgtest::Ok(h);
      // The selection has to survive the cancelled file dialog, since the second OK exports the
      // same two pages without selecting again.
      stayed = IsWindowVisible(h) && dlg.m_list.GetSelectedCount() == 2;
      Shot(h, "export-pages.png");
      zdisplay::FileDialogAnswer a;
      a.ok = true;
      a.paths = {tmp.path() + "/out/pages.zeo"};
      Make("out");
      zdisplay::headless::QueueFileAnswer(a);
      dlgtest::Ok(h);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_FALSE(okBefore);
  EXPECT_TRUE(okAfter);
  EXPECT_TRUE(stayed);
  ASSERT_EQ(dlg.m_arrPagePaths.GetSize(), 2);
  EXPECT_STREQ(dlg.m_arrPagePaths[0], Win("User/Page/a.zep"));
  EXPECT_STREQ(dlg.m_arrPagePaths[1], Win("User/Page/b.zep"));
  EXPECT_STREQ(dlg.m_strPackagePath, Win("out/pages.zeo"));
  // After an export the folder is that of the chosen file, with its closing backslash, in place of
  // the User/Page used when no folder was given.
  EXPECT_STREQ(dlg.m_strExportFolder, Win("out") + "\\");
}

TEST_F(PageFileDlgsTest, ExportSymbolListsHandsBackTheCheckedListsAndTheFile) {
  CZephSymbolListMgr lists;
  CStringArray symbols;
  symbols.Add("2330.TW");
  ASSERT_TRUE(lists.AddSymbolList("U1", "First", symbols));
  ASSERT_TRUE(lists.AddSymbolList("U2", "Second", symbols));
  // The hook returns a pointer to the local manager, which is declared before the dialog and so
  // outlives it.
  GetPageFileDlgHooks().fnSymbolListMgr = [&] { return &lists; };
  CExportSymbolListDlg dlg("", nullptr);
  EXPECT_STREQ(dlg.m_strExportFolder, Win("User/Data/Dsl"));
  std::vector<bool> ok;
  std::vector<std::string> shown;
  {
    dlgtest::Driver d({[&](HWND h) {
      for (int i = 0; i < dlg.m_list.GetItemCount(); i++) shown.push_back(dlg.m_list.GetItemText(i, 0).GetString());
      ok.push_back(Enabled(h, IDOK));
      // The states of OK show what the buttons do: after 1101 lists are checked and OK works,
      // after 1102 none are and it is off again.
      dlgtest::Click(h, 1101);
      ok.push_back(Enabled(h, IDOK));
      dlgtest::Click(h, 1102);
      ok.push_back(Enabled(h, IDOK));
      // Checks the second list directly in the control. OK must follow this as well, and only "U2"
      // may come back.
      dlg.m_list.SetCheck(1, TRUE);
      ok.push_back(Enabled(h, IDOK));
      Shot(h, "export-symbol-lists.png");
      zdisplay::FileDialogAnswer a;
      a.ok = true;
      a.paths = {tmp.path() + "/mine.dsl"};
      zdisplay::headless::QueueFileAnswer(a);
      dlgtest::Ok(h);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(ok, (std::vector<bool>{false, true, false, true}));
  ASSERT_EQ(dlg.m_arrListIds.GetSize(), 1);
  EXPECT_STREQ(dlg.m_arrListIds[0], "U2");
  EXPECT_STREQ(dlg.m_strFileName, "mine.dsl");
  const CString file = Win("mine.dsl");
  // "mine.dsl" has 8 characters, so cutting them off leaves the folder with its closing backslash.
  EXPECT_STREQ(dlg.m_strExportFolder, file.Left(file.GetLength() - 8));
}

TEST_F(PageFileDlgsTest, ADialogFollowsItsSizeAndReopensAtTheSizeItWasLeftAt) {
  CSize shown, reopened;
  CRect okBefore, okAfter, listBefore, listAfter, upBefore, upAfter;
  // Gives screen coordinates. The dialog is resized with SWP_NOMOVE, so a difference between two
  // readings comes from the layout and not from a moved window.
  auto place = [](HWND h, int id) {
    CRect rc;
    GetWindowRect(GetDlgItem(h, id), &rc);
    return rc;
  };
  {
    COrganizeFavoriteDlg dlg(nullptr);
    dlgtest::Driver d({[&](HWND h) {
      okBefore = place(h, IDOK), listBefore = place(h, 1202), upBefore = place(h, 1101);
      RECT rc;
      GetWindowRect(h, &rc);
      SetWindowPos(h, nullptr, 0, 0, rc.right - rc.left + 60, rc.bottom - rc.top + 40, SWP_NOMOVE | SWP_NOZORDER);
      GetWindowRect(h, &rc);
      // The size is read back after the resize rather than computed, so the reopened dialog is
      // compared with what the window really had.
      shown = CSize(rc.right - rc.left, rc.bottom - rc.top);
      okAfter = place(h, IDOK), listAfter = place(h, 1202), upAfter = place(h, 1101);
      dlgtest::Cancel(h);
    }});
    dlg.DoModal();
  }
  // OK keeps to the bottom right corner, the list grows, the tools keep to the right.
  EXPECT_EQ(okAfter.TopLeft() - okBefore.TopLeft(), CSize(60, 40));
  EXPECT_EQ(okAfter.Size(), okBefore.Size());
  EXPECT_EQ(listAfter.TopLeft(), listBefore.TopLeft());
  EXPECT_EQ(listAfter.Size() - listBefore.Size(), CSize(60, 40));
  EXPECT_EQ(upAfter.TopLeft() - upBefore.TopLeft(), CSize(60, 0));
  {
    // A new object, so the size can only come from what was remembered outside the first one.
    COrganizeFavoriteDlg dlg(nullptr);
    dlgtest::Driver d({[&](HWND h) {
      RECT rc;
      GetWindowRect(h, &rc);
      reopened = CSize(rc.right - rc.left, rc.bottom - rc.top);
      dlgtest::Cancel(h);
    }});
    dlg.DoModal();
  }
  EXPECT_EQ(reopened, shown);
}

}  // namespace

// The open-page dialog on the desktop's display (a private X server when
// there is none): listed, chosen and returned as on the virtual screen.
// ZEPH_TEST_LOOK keeps it up about two seconds, for a look at the screen.
TEST_F(PageFileDlgsTest, OpenPageOnTheDesktop) {
  // With this variable set GTK could pick Wayland; without it the dialog goes to the X display
  // that EnsureDisplay provides.
  unsetenv("WAYLAND_DISPLAY");
  if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
  Write("User/Page/board.zep");
  std::vector<std::string> titles;
  CString path;
  {
    zephtest::ScopedEnv gtk("ZEPH_DISPLAY", "gtk");
    ASSERT_NE(zdisplay::Select("gtk"), nullptr);
    const bool look = getenv("ZEPH_TEST_LOOK") != nullptr;
    COpenPageDlg dlg(nullptr);
    dlgtest::Driver d({[&](HWND h) {
      // The condition is always false, so Waiting keeps holding the step until its time is up, and
      // only then does the step go on to choose the page.
      if (look && dlgtest::Driver::Waiting(false)) return;
      titles = Titles(dlg.m_list);
      Select(dlg.m_list, "board");
      dlgtest::Ok(h);
    }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    path = dlg.m_strPath;
  }
  // The chosen backend is shared by the process, so the virtual screen is selected again for the
  // tests that follow.
  zdisplay::Select("headless");
  EXPECT_EQ(titles, (std::vector<std::string>{"sub", "board"}));
  EXPECT_STREQ(path, Win("User/Page/board.zep"));
}

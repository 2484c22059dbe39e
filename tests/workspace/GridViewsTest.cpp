// The link view and the navigation views: their address queries, what a pick
// posts, the refreshes that keep the board, access flags, the messages they
// refresh on, and Escape back to the page tab.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "KorrProxy.h"
#include "XTPControl.h"
#include "XTPControlComboBox.h"
#include "LinkView.h"
#include "NavViews.h"
#include "RegionLibrary.h"
#include "zwin/PaintHooks.h"

namespace {

// One command caught by the fnPostTypedCommand hook instead of reaching a frame.
struct Posted {
  int code;
  std::string text;
};

// What the fnGetModules hook answers for one map code. The items are name and address pairs; flags
// may be shorter than items, and a missing flag counts as 0.
struct Module {
  std::string title;
  int cols;
  std::vector<std::pair<std::string, std::string>> items;
  std::vector<DWORD> flags;
};

// Replaces the views' hooks with lambdas over the members below, so a test changes what a view
// reads by editing m_groups, m_modules or m_serviceKind, and sees what it did in m_posted and the
// counters.
class GridViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    // Must come before any string is loaded, since the views' texts and Text() are looked up in
    // the current resource module.
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_host.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, NULL, NULL));
    GridViewHooks& h = GetGridViewHooks();
    // Starts from default hooks, so one set by an earlier test cannot stay active here.
    h = GridViewHooks();
    h.fnAddNotifyWnd = [this](HWND w) {
      ++m_registered;
      return 1;
    };
    h.fnRemoveNotifyWnd = [this](HWND) {
      --m_registered;
      return 1;
    };
    h.fnPostTypedCommand = [this](CWnd*, int code, LPCSTR text) { m_posted.push_back({code, text}); };
    // Groups are found under "type,id": type 5 with id "G1" looks up "5,G1". The read is counted
    // before the lookup, so failed reads count too, and a miss leaves the outputs untouched.
    h.fnReadGroup = [this](int type, LPCSTR id, CString& title, CStringArray& keys, CStringArray& names) -> BOOL {
      ++m_groupReads;
      auto it = m_groups.find(std::to_string(type) + "," + id);
      if (it == m_groups.end()) return FALSE;
      title = "Group ";
      title += id;
      for (auto& [key, name] : it->second) {
        keys.Add(key.c_str());
        names.Add(name.c_str());
      }
      return TRUE;
    };
    h.fnGetModules = [this](int code, CString& title, int& cols, CStringArray& names, CStringArray& urls,
                            CDWordArray& flags) -> BOOL {
      auto it = m_modules.find(code);
      if (it == m_modules.end()) return FALSE;
      title = it->second.title.c_str();
      cols = it->second.cols;
      for (size_t i = 0; i < it->second.items.size(); ++i) {
        names.Add(it->second.items[i].first.c_str());
        urls.Add(it->second.items[i].second.c_str());
        flags.Add(i < it->second.flags.size() ? it->second.flags[i] : 0);
      }
      return TRUE;
    };
    h.fnOrloServiceType = [this] { return m_serviceKind; };
    // Three entries in a fixed order that the picks rely on: index 1 is key "K". In the module
    // list, index 2 has an empty address.
    m_groups["5,G1"] = {{"K0", "Name 0"}, {"K", "Name K"}, {"K2", "Name 2"}};
    m_modules[2001] = {"Functions", 2, {{"Quotes", "page://q"}, {"Orders", "module://8"}, {"News", ""}}, {}};
  }
  void TearDown() override {
    // The host goes first, while the hooks are still in place, so views destroyed with it can
    // still unregister. The hooks are reset after that because their lambdas hold this fixture's
    // pointer.
    if (m_host.m_hWnd) m_host.DestroyWindow();
    GetGridViewHooks() = GridViewHooks();
    AfxSetResourceHandle(m_oldRes);
  }
  // Views delete themselves with their windows.
  template <class T>
  T* Make(LPCSTR query) {
    // The query is set before Create, because the tests expect the board to be filled as soon as
    // the window exists.
    T* view = new T;
    view->SetQueryOverride(query);
    if (!view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &m_host, 1)) return nullptr;
    return view;
  }
  // Sends the view the WM_NOTIFY its panel would send for a picked entry, without any mouse input.
  // The index is passed on unchecked, so tests can also try one outside the entries.
  static void Pick(CGridViewWnd* view, int index) {
    NMLINKGRID nm{};
    nm.hdr.hwndFrom = view->Panel().m_hWnd;
    nm.hdr.idFrom = CGridViewWnd::kPanelId;
    nm.nIndex = index;
    view->SendMessage(WM_NOTIFY, CGridViewWnd::kPanelId, reinterpret_cast<LPARAM>(&nm));
  }

  HINSTANCE m_oldRes = NULL;
  CWnd m_host;
  int m_registered = 0, m_groupReads = 0, m_serviceKind = 0;
  std::vector<Posted> m_posted;
  // Keyed by "type,id"; each value lists key and name pairs in display order.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_groups;
  std::map<int, Module> m_modules;
};

// Gives the expected text from the same resources the views use, so it depends on the handle set
// in SetUp.
CString Text(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

}  // namespace

TEST_F(GridViewsTest, TheLinkViewReadsItsGroupAndPostsThePickedKey) {
  // The query splits into group "5,G1", command code 51, 6 columns and suffix "X". Picking key K
  // therefore posts code 51 with "5,G1,K;X".
  CLinkViewWnd* view = Make<CLinkViewWnd>("5,G1?51,6;X");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(m_registered, 1);
  CLinkGridPanel& panel = view->Panel();
  EXPECT_EQ(panel.GetTitle(), "Group G1");
  EXPECT_EQ(panel.Grid().GetWantedColumns(), 6);
  ASSERT_EQ(panel.GetCount(), 3);
  EXPECT_EQ(panel.GetCurSel(), 0);
  CString name, key;
  ASSERT_TRUE(panel.GetItem(1, name, key));
  EXPECT_EQ(name, "Name K");
  EXPECT_EQ(key, "K");
  Pick(view, 1);
  Pick(view, 3);  // outside the entries: nothing
  ASSERT_EQ(m_posted.size(), 1u);
  EXPECT_EQ(m_posted[0].code, 51);
  EXPECT_EQ(m_posted[0].text, "5,G1,K;X");

  // Only quote-data kinds 13 and 14 reload; unchanged names keep the board.
  panel.SetCurSel(2);
  const int reads = m_groupReads;
  // Kinds 12 and 15 lie just outside the accepted pair, so both ends of the range are checked.
  view->SendMessage(WM_USER + 100, 12, 0);
  view->SendMessage(WM_USER + 100, 15, 0);
  EXPECT_EQ(m_groupReads, reads);
  view->SendMessage(WM_USER + 100, 13, 0);
  EXPECT_EQ(m_groupReads, reads + 1);
  EXPECT_EQ(panel.GetCurSel(), 2) << "the same names keep the current entry";
  // A fourth name makes the list differ from the one shown, so the next reload refills the board
  // and the selection returns to 0.
  m_groups["5,G1"].push_back({"K3", "Name 3"});
  view->SendMessage(WM_USER + 100, 14, 0);
  EXPECT_EQ(panel.GetCount(), 4);
  EXPECT_EQ(panel.GetCurSel(), 0);
  view->DestroyWindow();
  EXPECT_EQ(m_registered, 0) << "unregistered with its window";
}

TEST_F(GridViewsTest, TypeFiveEntriesListedInTable17AreLeftOut) {
  // Rows of table 17: the fifth field a list id, the sixth 1 marks it.
  CStringArray marked, unmarked, shortRow;
  for (const char* f : {"a", "b", "c", "d", "l-k2", "1"}) marked.Add(f);
  for (const char* f : {"a", "b", "c", "d", "L-K0", "0"}) unmarked.Add(f);
  for (const char* f : {"a", "b", "c", "d", "L-K"}) shortRow.Add(f);
  // Holds plain pointers to the three arrays above, so they must outlive each view that reads the
  // table through the hook.
  CPtrArray rows;
  rows.Add(&marked);
  rows.Add(&unmarked);
  rows.Add(&shortRow);
  GetGridViewHooks().fnInfoRows = [&](int table) -> const CPtrArray* { return table == 17 ? &rows : nullptr; };
  GetGridViewHooks().fnGroupListIDs = [](LPCSTR id, CStringArray& ids) {
    // The matching id comes second, so a filter that looked only at an entry's first list id would
    // miss it. Key K2 yields "x" and "L-K2", and the latter meets the row "l-k2".
    ids.Add(CString("x"));
    ids.Add(CString("L-") + id);
    return TRUE;
  };
  CLinkViewWnd* view = Make<CLinkViewWnd>("5,G1?51");
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Panel().GetCount(), 2) << "K2's list is marked (case ignored); K0's row says 0; K's row is short";
  CString name, key;
  view->Panel().GetItem(1, name, key);
  EXPECT_EQ(key, "K");
  view->DestroyWindow();
  // The same entries under type 6, so the type is the only thing that differs from the filtered
  // case.
  m_groups["6,G1"] = m_groups["5,G1"];
  view = Make<CLinkViewWnd>("6,G1?51");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Panel().GetCount(), 3) << "only type 5 is filtered";
  view->DestroyWindow();
}

TEST_F(GridViewsTest, TheLinkViewsQueryForms) {
  // Each row gives a query with what picking entry 1 posts, then the code, the column count and
  // the number of entries expected. The last row shows that the columns are taken from the query
  // even when the group cannot be read.
  const struct {
    const char* query;
    const char* posted;  // picking entry 1, empty: nothing
    int code, columns, count;
  } cases[] = {
      {"5,G1?6", "6,G1,K", 6, 4, 3},        // action 6 adds one to the type; four columns without ","
      {"5,G1?51,3", "5,G1,K", 51, 3, 3},
      {"5,G1?;X", "", 0, 4, 0},             // a tail starting with ";" reads nothing
      {"5G1?51,3", "", 0, 4, 0},            // no "," in the head
      {"5,G1", "", 0, 4, 0},                // no "?"
      {"7,Nope?51,2", "", 0, 2, 0},         // a group that cannot be read
  };
  for (const auto& c : cases) {
    // Drops the posts of the previous query, so the size check below counts this pick alone.
    m_posted.clear();
    CLinkViewWnd* view = Make<CLinkViewWnd>(c.query);
    ASSERT_NE(view, nullptr) << c.query;
    EXPECT_EQ(view->Panel().GetCount(), c.count) << c.query;
    EXPECT_EQ(view->Panel().Grid().GetWantedColumns(), c.columns) << c.query;
    Pick(view, 1);
    if (*c.posted) {
      ASSERT_EQ(m_posted.size(), 1u) << c.query;
      EXPECT_EQ(m_posted[0].text, c.posted);
      EXPECT_EQ(m_posted[0].code, c.code);
    } else {
      EXPECT_TRUE(m_posted.empty()) << c.query;
      EXPECT_EQ(view->Panel().GetCurSel(), -1) << c.query;
    }
    if (std::string(c.query) == "7,Nope?51,2") { EXPECT_EQ(view->Panel().GetTitle(), Text(47262)); }
    view->DestroyWindow();
  }
}

TEST_F(GridViewsTest, TheNavigationViewReadsItsMapCodeColumnsAndSuffix) {
  // Stored under code 0, so the query ",4" finds a list. Its 3 columns are then used, which shows
  // that the 4 was not taken as a column count.
  m_modules[0] = {"Main", 3, {{"Home", "page://home"}}, {}};
  const struct {
    const char* query;
    int columns;
    const char* title;
  } cases[] = {
      {"2001", 2, "Functions"},  // the list's own column count
      {"2001,4", 4, "Functions"},
      {",4", 3, "Main"},  // read whole as the map code: 0
  };
  for (const auto& c : cases) {
    CNavigationViewWnd* view = Make<CNavigationViewWnd>(c.query);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Board().Grid().GetWantedColumns(), c.columns) << c.query;
    EXPECT_EQ(view->Board().GetTitle(), c.title) << c.query;
    view->DestroyWindow();
  }

  CNavigationViewWnd* view = Make<CNavigationViewWnd>("2001;abc");
  ASSERT_NE(view, nullptr);
  Pick(view, 1);
  Pick(view, 2);  // an entry without an address does nothing
  ASSERT_EQ(m_posted.size(), 1u);
  EXPECT_EQ(m_posted[0].code, 50);
  EXPECT_EQ(m_posted[0].text, "module://8;abc");
  // Changes the query of a living view; it takes effect with the Refresh below.
  view->SetQueryOverride("2001");
  view->Refresh();
  Pick(view, 0);
  ASSERT_EQ(m_posted.size(), 2u);
  EXPECT_EQ(m_posted[1].text, "page://q;abc") << "a query without ';' keeps the suffix";

  // A refresh that finds the same names and addresses keeps the current entry.
  view->Board().SetCurSel(2);
  view->SendMessage(WM_USER + 100, 13, 0);
  EXPECT_EQ(view->Board().GetCurSel(), 2);
  view->DestroyWindow();
}

TEST_F(GridViewsTest, AccessFlagsHideItemsAndAnUnknownMapShowsTheMessage) {
  // With flags 0, 4 and 1, service kinds 0 and 2 leave only "Always". Kind 1 adds "One" and kind 4
  // adds "Four", so each of them shows two.
  m_modules[3000] = {"Trade", 2, {{"Always", "a"}, {"Four", "b"}, {"One", "c"}}, {0, 4, 1}};
  m_modules[3001] = {"Hidden", 2, {{"Four", "b"}}, {4}};
  const struct {
    int kind;
    int count;
  } kinds[] = {{0, 1}, {1, 2}, {2, 1}, {4, 2}};
  for (const auto& k : kinds) {
    m_serviceKind = k.kind;
    CNavigationViewWnd* view = Make<CNavigationViewWnd>("3000");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Board().GetCount(), k.count) << "service kind " << k.kind;
    view->DestroyWindow();
  }
  m_serviceKind = 1;
  // A map that is found but has all its items hidden differs from an unknown one: the board is
  // empty and does not switch to message mode.
  CNavigationViewWnd* hidden = Make<CNavigationViewWnd>("3001");
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->Board().GetCount(), 0) << "every item hidden: an empty board";
  EXPECT_FALSE(hidden->Board().NavGrid().IsMessageMode());
  hidden->DestroyWindow();

  // No module has code 4321, so the hook returns FALSE. The board then holds the message as its
  // entry 0, with nothing selected.
  CNavigationViewWnd* unknown = Make<CNavigationViewWnd>("4321");
  ASSERT_NE(unknown, nullptr);
  EXPECT_TRUE(unknown->Board().NavGrid().IsMessageMode());
  EXPECT_EQ(unknown->Board().GetTitle(), Text(47262));
  CString name, url;
  ASSERT_TRUE(unknown->Board().GetItem(0, name, url));
  EXPECT_EQ(name, Text(47263));
  EXPECT_EQ(unknown->Board().GetCurSel(), -1);
  unknown->DestroyWindow();
}

TEST_F(GridViewsTest, ServiceRecordsOfType18RefreshAndEscapeGoesBack) {
  CNavigationWnd* view = Make<CNavigationWnd>("2001");
  ASSERT_NE(view, nullptr);
  // Added after the view has read its list, so the count stays at 3 until a refresh really happens
  // and then becomes 4.
  m_modules[2001].items.push_back({"Alerts", "page://alerts"});
  KORR_NOTIFY rec{};
  rec.nCode = 18;
  std::strcpy(rec.szText, "1 menus");
  // The record is a local passed by address, which works because SendMessage returns only after
  // the view has handled it.
  view->SendMessage(WM_SERVICE_NOTIFY, KORR_NOTIFY_CALL, reinterpret_cast<LPARAM>(&rec));
  EXPECT_EQ(view->Board().GetCount(), 3) << "leading number 1: no refresh";
  rec.nCode = 17;
  std::strcpy(rec.szText, "2 menus");
  view->SendMessage(WM_SERVICE_NOTIFY, KORR_NOTIFY_CALL, reinterpret_cast<LPARAM>(&rec));
  EXPECT_EQ(view->Board().GetCount(), 3) << "another record type";
  rec.nCode = 18;
  view->SendMessage(WM_SERVICE_NOTIFY, KORR_NOTIFY_CALL, reinterpret_cast<LPARAM>(&rec));
  EXPECT_EQ(view->Board().GetCount(), 4);

  std::vector<UINT> sent;
  int active = 2, remembered = 1;
  // These hooks capture the locals by reference, so assigning to active or remembered changes what
  // the next Escape sees.
  GetGridViewHooks().fnActiveTabId = [&](CWnd*) { return active; };
  GetGridViewHooks().fnRememberedTabId = [&](CWnd*) { return remembered; };
  GetGridViewHooks().fnSendFrameCommand = [&](CWnd*, UINT id) { sent.push_back(id); };
  view->SendMessage(WM_COMMAND, CNavigationWnd::kCmdEscape, 0);
  remembered = -1;
  view->SendMessage(WM_COMMAND, CNavigationWnd::kCmdEscape, 0);
  remembered = 1;
  active = 0;
  view->SendMessage(WM_COMMAND, CNavigationWnd::kCmdEscape, 0);
  // The three Escapes ran with active and remembered tabs (2, 1), (2, -1) and (0, 1); just one of
  // them may send a frame command.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], 6461u);

  // The view and its board are separate windows, so both are painted before the picture is taken.
  view->UpdateWindow();
  view->Board().UpdateWindow();
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because the directory may already exist; a real failure shows when the
  // picture is written.
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(m_host.m_hWnd, (shots + "/navigation-view.png").c_str()));
  view->DestroyWindow();
}

TEST_F(GridViewsTest, PrintingPlacesTheGridAtItsPlaceInThePanel) {
  CLinkViewWnd* view = Make<CLinkViewWnd>("5,G1?51,2");
  ASSERT_NE(view, nullptr);
  CClientDC screen(view);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  const int w = mem.GetDeviceCaps(HORZRES), h = mem.GetDeviceCaps(VERTRES);
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, w, h));
  CBitmap* old = mem.SelectObject(&bmp);
  // Fills the bitmap with a colour that neither check below expects, so a spot the printing left
  // untouched fails.
  mem.FillSolidRect(0, 0, w, h, RGB(1, 2, 3));
  view->OnPrintView(&mem, 1, 0, nullptr);  // no print information: no header, at the origin
  CRect rc;
  view->GetClientRect(&rc);
  // Works out the whole-number scale expected from the printing: the tighter direction decides,
  // and it is at least 1. For a 600 by 400 client on a 2560 by 1440 device the height decides:
  // (1440 - 400) / 400 gives 2.
  const int scale = std::max(1, rc.Height() && w * rc.Height() < h * rc.Width() ? (w - 300) / rc.Width()
                                                                                 : (h - 400) / rc.Height());
  CRect grid;
  view->Panel().Grid().GetWindowRect(&grid);
  // GetWindowRect returns screen coordinates; the scale applies to positions within the view, so
  // they are converted first.
  view->ScreenToClient(&grid);
  EXPECT_EQ(mem.GetPixel(2, 2), view->Panel().GetBackColor()) << "the panel's background";
  EXPECT_EQ(mem.GetPixel(scale * grid.left + 1, scale * grid.top + 1), RGB(255, 255, 255)) << "the grid's background";
  // The bitmap has to be out of the device context before both are destroyed at the end of the
  // test.
  mem.SelectObject(old);
  view->DestroyWindow();
}

TEST_F(GridViewsTest, FontAndListCommandsAreDisabledAndTheListComboShowsNoSelection) {
  CNavigationViewWnd* view = Make<CNavigationViewWnd>("2001");
  ASSERT_NE(view, nullptr);
  CXTPControlComboBox box;
  CXTPControlComboBox* combo = &box;
  combo->AddString("Mine");
  // Selects an entry and enables the box first, so the -1 and the disabled state below must come
  // from the view's update handler.
  combo->SetCurSel(0);
  combo->SetEnabled(TRUE);
  CXTPControlCmdUI state;
  state.m_pControl = combo;
  state.m_nID = 5022;
  EXPECT_TRUE(view->OnCmdMsg(5022, CN_UPDATE_COMMAND_UI, &state, nullptr));
  EXPECT_EQ(combo->GetCurSel(), -1);
  EXPECT_FALSE(combo->GetEnabled());
  for (UINT id : {6105u, 6106u, 6107u, 6203u}) {
    // Enabled again for each command, or the result of the previous one would make the check pass.
    combo->SetEnabled(TRUE);
    state.m_nID = id;
    EXPECT_TRUE(view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr)) << id;
    EXPECT_FALSE(combo->GetEnabled()) << id;
  }
  view->DestroyWindow();
}

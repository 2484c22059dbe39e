// The warrant pages' user pane: the page and the user's lists as the two
// items of a shortcut bar, lists sent to the page as their warrants, the
// panel following list changes, and the fold to a narrow strip and back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <ColorScheme.h>
#include <DrawHelperHooks.h>
#include <KorrProxy.h>
#include <KorrSim.h>
#include <ListID.h>
#include <ResText.h>
#include <StockMgr.h>
#include <SymbolTableMgr.h>
#include <UserHtmlEx.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zephSymbolSim.h>
#include <zwin/PaintHooks.h>

#include <string>
#include <vector>

#include "InstallImage.h"
#include "RegionLibrary.h"
#include "ScenarioUniverse.h"
#include "TempDir.h"
#include "TrustedHostsIni.h"
#include "UserPageHost.h"

namespace {

// Records where the pane is asked to go and then really moves it. Without the move the view would
// keep its old size, and the fold test could not check how its parts are laid out in the strip.
class RecordingSplit : public CPageSplitWnd {
 public:
  std::vector<CRect> moves;
  CWnd* pane = nullptr;  // stands where a frame would: the split moves it
  void MoveSplitEdge(const RECT& rcFrom, const RECT& rcTo, int nOrient, int nFlag) override {
    moves.push_back(rcTo);
    CPageSplitWnd::MoveSplitEdge(rcFrom, rcTo, nOrient, nFlag);
    if (pane) pane->MoveWindow(&rcTo);
  }
};

// A warrant page: its lists sent to it are recorded.
class WarrantPage : public CPageViewWnd {
 public:
  std::vector<CString> lists;
  RecordingSplit split;
  // Gives null before the split window is created and again after it is destroyed. The fold test
  // uses the second case to show that the button then does nothing. The cast is needed because the
  // method is const but its result is not.
  CPageSplitWnd* GetSplitWnd() const override {
    return split.GetSafeHwnd() ? const_cast<RecordingSplit*>(&split) : nullptr;
  }

 protected:
  // The test keeps it as a member: it must not delete itself with its window.
  void PostNcDestroy() override {}

  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    // A stand-in page without a document: the page view's own creation needs a page set.
    if (msg == WM_CREATE) return 0;
    // Copies the text into a CString at once, so the record does not depend on the sender's buffer
    // after the message returns.
    if (msg == WM_PANE_SET_LIST) {
      lists.push_back(reinterpret_cast<LPCSTR>(lp));
      return 1;
    }
    return CPageViewWnd::WindowProc(msg, wp, lp);
  }
};

// Empties the array first, so one array can be filled again for each list a test sets up.
void Strings(CStringArray& a, std::initializer_list<const char*> ids) {
  a.RemoveAll();
  for (const char* s : ids) a.Add(s);
}

// Builds the surroundings of a warrant page by hand: host, page, split window and symbol lists.
// The pane itself is left to CreatePane, because the tests differ in the item it should remember.
class UserHtmlExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written before any pane exists, because CreatePane uses an address on one of the hosts it
    // names.
    ASSERT_EQ(zephtest::WriteTrustedHostsIni(), 0);
    KorrSimSetFiles(nullptr, zephtest::ScenarioPath().c_str());
    ZephSymbolSetUniverse(zephtest::InstallUniverse());
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
    m_scheme.LoadStyle(0);
    m_savedHooks = GetDrawHelperHooks();
    // The hook returns a pointer to this fixture's scheme. TearDown puts the saved hooks back so
    // nothing reaches the scheme after the fixture is gone.
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &m_scheme; };
    zdisplay::headless::Reset();

    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    m_lists = new CZephSymbolListMgr;
    ASSERT_TRUE(m_lists->Init(m_dir.path().c_str()));
    CStringArray a;
    // The first list mixes two warrants with a share and an index; the second holds shares only.
    // Filtered, they become "30000.TW,30001.TW" and an empty text.
    Strings(a, {"30000.TW", "2330.TW", "30001.TW", "TSE.TW"});
    ASSERT_TRUE(m_lists->AddSymbolList("U1", "Mixed", a));
    Strings(a, {"2330.TW", "2317.TW"});
    ASSERT_TRUE(m_lists->AddSymbolList("U2", "Shares", a));
    m_stock.SetSymbolListMgr(m_lists);
    m_stock.SetSymbolTableMgr(new CSymbolTableMgr);
    // The global points at a member of this fixture, so it is cleared in TearDown after the
    // windows that may use it are destroyed.
    g_pStockMgr = &m_stock;

    ASSERT_TRUE(m_host.Open("WarrantSearch", CRect(0, 0, 520, 320)));
    ASSERT_TRUE(m_page.CreateEx(0, AfxRegisterWndClass(0), "page", WS_CHILD | WS_VISIBLE, 0, 0, 520, 320,
                                m_host.ViewWnd(), NULL));
    // The split is 600 wide and the pane 300, so there is room to open a folded pane to its old
    // width. The fold test later narrows the split to change that.
    ASSERT_TRUE(m_page.split.CreateEx(0, AfxRegisterWndClass(0), "split", WS_CHILD, CRect(0, 0, 600, 320), &m_page, 7));
  }
  void CreatePane(int nActiveItem = IDC_USERHTML_ITEM_PAGE) {
    // Address and active item are set before InitPane, so the view starts with them as remembered
    // settings.
    m_pane.GetSettings().SetLinkAddr("http://trade.broker.test/warrant.html");
    m_pane.GetSettings().SetActiveItem(nActiveItem);
    ASSERT_TRUE(m_pane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 320), &m_page, 100));
    m_page.split.pane = &m_pane;
    m_pane.InitPane();
    // The cast gives null if the pane built another kind of view, so this also checks that the
    // page's type led to the extended one.
    m_sink = dynamic_cast<CUserHtmlSinkEx*>(m_pane.GetSink());
    ASSERT_NE(m_sink, nullptr) << "a warrant page gets the extended view";
  }
  // Destroys the windows from the inside out: pane, page, host. The pane is checked first because
  // SetUp may have failed before a test could create it.
  void TearDown() override {
    if (m_pane.GetSafeHwnd()) m_pane.DestroyWindow();
    m_page.DestroyWindow();
    m_host.Close();
    g_pStockMgr = nullptr;
    GetDrawHelperHooks() = m_savedHooks;
    AfxSetResourceHandle(m_oldRes);
    KorrSimSetFiles(nullptr, nullptr);
  }
  // Looks the group up on each call, because a list change can rebuild the panel. A pointer kept
  // from before ListsChanged might no longer be valid.
  CXTPTaskPanelGroup* Group() { return m_sink->GetTaskPanel().FindGroup(CUserHtmlSinkEx::kListGroup); }
  // Sends a single mouse message to the middle of the rectangle, not a full click. The callers
  // choose the one the control acts on: button down for the shortcut bar, button up for the task
  // panel.
  void Click(CWnd& wnd, UINT msg, const CRect& rc) {
    wnd.SendMessage(msg, 0, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
  }
  // The defaults make the notice of a list change; other values test what is ignored. The result
  // tells whether the view acted: 1 when it rebuilt the panel or sent the list again, 0 when it
  // did nothing.
  LRESULT ListsChanged(int nCode = 4, WPARAM wKind = KORR_NOTIFY_CALL) {
    KORR_NOTIFY rec{};
    rec.nCode = nCode;
    return m_sink->SendMessage(WM_SERVICE_NOTIFY, wKind, (LPARAM)&rec);
  }
  CRect InSink(CWnd& wnd) {
    CRect rc;
    wnd.GetWindowRect(&rc);
    m_sink->ScreenToClient(&rc);
    return rc;
  }

  // Declared first so that it is set before the other members are built and undone after they are
  // destroyed.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::TempDir m_dir;
  HINSTANCE m_oldRes = NULL;
  CColorScheme m_scheme;
  DrawHelperHooks m_savedHooks;
  CStockMgr m_stock;
  CZephSymbolListMgr* m_lists = nullptr;  // the stock manager's
  usertest::PageHost m_host;
  WarrantPage m_page;
  CUserPaneWnd m_pane;
  CUserHtmlSinkEx* m_sink = nullptr;
};

TEST_F(UserHtmlExTest, ThePaneShowsThePageAndTheListsUnderItsCaption) {
  CreatePane(IDC_USERHTML_TASKPANEL);
  CXTPShortcutBar& bar = m_sink->GetShortcutBar();
  ASSERT_EQ(bar.GetItemCount(), 2);
  EXPECT_EQ(bar.GetItem(0)->GetID(), (UINT)IDC_USERHTML_ITEM_PAGE);
  EXPECT_EQ(bar.GetItem(0)->GetCaption(), LoadText(62904));
  EXPECT_EQ(bar.GetItem(0)->GetClientWindow(), m_sink->GetHtmlCtrl()->GetSafeHwnd());
  EXPECT_EQ(bar.GetItem(1)->GetTooltip(), LoadText(62905));
  EXPECT_EQ(bar.GetSelectedItem()->GetID(), (UINT)IDC_USERHTML_TASKPANEL) << "the remembered item";
  EXPECT_TRUE(m_sink->GetTaskPanel().IsWindowVisible());
  EXPECT_FALSE(::IsWindowVisible(m_sink->GetHtmlCtrl()->GetSafeHwnd()));

  CXTPTaskPanelGroup* group = Group();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetCaption(), LoadText(62905));
  EXPECT_FALSE(group->IsExpandable());
  ASSERT_EQ(group->GetItemCount(), 2);
  EXPECT_EQ(group->GetAt(0)->GetCaption(), "Mixed");
  EXPECT_EQ(group->GetAt(1)->GetTooltip(), "Shares");
  EXPECT_EQ(group->GetSelectedItem(), group->GetAt(0));

  // The caption strip, the button at its right end, the bar below.
  EXPECT_EQ(m_sink->GetCaptionRect(), CRect(0, 0, 300, 18));
  // The button is 16 wide at the right end of the 18 high caption: 300 - 16 = 284. The bar takes
  // the rest, from 18 down to 320.
  EXPECT_EQ(InSink(m_sink->GetToggleButton()), CRect(284, 0, 300, 18));
  EXPECT_EQ(InSink(bar), CRect(0, 18, 300, 320));
  EXPECT_EQ(m_sink->GetToolTip().GetWindowToolText(&m_sink->GetToggleButton()), LoadText(62918));

  m_page.UpdateWindow();
  m_sink->UpdateWindow();
  CClientDC dc(m_sink);
  EXPECT_EQ(dc.GetPixel(200, 1), m_scheme.GetColor(20)) << "the caption's background";
  CClientDC panel(&m_sink->GetTaskPanel());
  const CRect rcFirst = group->GetAt(0)->GetItemRect();
  EXPECT_EQ(panel.GetPixel(rcFirst.right - 3, rcFirst.top + 1),
            m_sink->GetTaskPanel().GetPaintManager()->m_clrSelected) << "the first list starts selected";
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(m_page.m_hWnd, (dir + "/user-pane-lists.png").c_str()));

  // Printing draws the same parts: the caption and the shown panel.
  CDC mem;
  CBitmap bmp;
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 300, 320));
  CBitmap* old = mem.SelectObject(&bmp);
  // Fills the bitmap with a colour of its own first, so a matching pixel below must have been
  // drawn by DrawView.
  mem.FillSolidRect(0, 0, 300, 320, RGB(1, 2, 3));
  m_sink->DrawView(&mem, 1);
  EXPECT_EQ(mem.GetPixel(200, 1), m_scheme.GetColor(20));
  // The item's rectangle is relative to the panel, but the bitmap shows the whole view, so the
  // caption's height of 18 is added.
  EXPECT_EQ(mem.GetPixel(rcFirst.right - 3, 18 + rcFirst.top + 1),
            m_sink->GetTaskPanel().GetPaintManager()->m_clrSelected);
  // The old bitmap goes back first, since bmp is destroyed before mem and a bitmap still selected
  // into a context cannot be deleted.
  mem.SelectObject(old);
}

TEST_F(UserHtmlExTest, AListGoesToThePageAsItsWarrantsOnlyWhileTheListsAreShown) {
  CreatePane();
  CXTPShortcutBar& bar = m_sink->GetShortcutBar();
  CXTPTaskPanel& panel = m_sink->GetTaskPanel();
  // The page is shown: a list click does nothing.
  m_sink->SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_CLICK, (LPARAM)Group()->GetAt(0));
  EXPECT_TRUE(m_page.lists.empty());

  // Choosing the lists' item remembers it and sends the selected list.
  Click(bar, WM_LBUTTONDOWN, bar.FindItem(IDC_USERHTML_TASKPANEL)->GetItemRect());
  EXPECT_EQ(m_pane.GetSettings().GetActiveItem(), IDC_USERHTML_TASKPANEL);
  ASSERT_EQ(m_page.lists.size(), 1u);
  EXPECT_EQ(m_page.lists[0], "30000.TW,30001.TW") << "shares and indices are left out";

  // A list without warrants sends an empty text; codes not for clicks are ignored.
  Click(panel, WM_LBUTTONUP, Group()->GetAt(1)->GetItemRect());
  // The empty text is sent and not skipped, so the page learns that the chosen list has nothing to
  // show.
  ASSERT_EQ(m_page.lists.size(), 2u);
  EXPECT_EQ(m_page.lists[1], "");
  EXPECT_EQ(Group()->GetSelectedItem(), Group()->GetAt(1));
  // The notice is answered with 1 but sends nothing, so the return value alone does not mean that
  // a list went out.
  EXPECT_EQ(m_sink->SendMessage(XTPWM_TASKPANEL_NOTIFY, 4, (LPARAM)Group()->GetAt(0)), 1);
  EXPECT_EQ(m_page.lists.size(), 2u);

  // A right click on the bar remembers the item under it.
  const CPoint pt = bar.FindItem(IDC_USERHTML_ITEM_PAGE)->GetItemRect().CenterPoint();
  EXPECT_EQ(m_sink->SendMessage(XTPWM_SHORTCUTBAR_NOTIFY, XTP_SBN_RCLICK, MAKELPARAM(pt.x, pt.y)), 1);
  EXPECT_EQ(m_pane.GetSettings().GetActiveItem(), IDC_USERHTML_ITEM_PAGE);
  EXPECT_EQ(m_sink->SendMessage(XTPWM_SHORTCUTBAR_NOTIFY, 9, 0), 0);
}

TEST_F(UserHtmlExTest, ListChangesRebuildThePanelOrSendTheShownListAgain) {
  CreatePane(IDC_USERHTML_TASKPANEL);
  // Sends the first list once, so there is a sent text that later changes can be compared with.
  Click(m_sink->GetTaskPanel(), WM_LBUTTONUP, Group()->GetAt(0)->GetItemRect());
  ASSERT_EQ(m_page.lists.size(), 1u);

  // Nothing changed, or not a list change: nothing happens.
  EXPECT_EQ(ListsChanged(), 0);
  EXPECT_EQ(ListsChanged(5), 0);
  EXPECT_EQ(ListsChanged(4, KORR_NOTIFY_CONFIG), 0);
  CStringArray a;
  Strings(a, {"30000.TW", "2330.TW", "30001.TW", "9999.TW"});  // only a share and an unknown id added
  // The list's ids differ, but filtered they still give "30000.TW,30001.TW". The notice returns 0
  // because the warrants are what counts, not the raw list.
  ASSERT_TRUE(m_lists->ReplaceSymbolList("U1", a));
  EXPECT_EQ(ListsChanged(), 0);
  EXPECT_EQ(m_page.lists.size(), 1u);

  // A warrant more in the shown list: sent again.
  Strings(a, {"30000.TW", "30002.TW", "30001.TW"});
  ASSERT_TRUE(m_lists->ReplaceSymbolList("U1", a));
  EXPECT_EQ(ListsChanged(), 1);
  ASSERT_EQ(m_page.lists.size(), 2u);
  // The new warrant stands between the old two, as in the list: filtering keeps the order.
  EXPECT_EQ(m_page.lists[1], "30000.TW,30002.TW,30001.TW");

  // A list renamed (same id, same place) or added: the panel is rebuilt.
  Strings(a, {"2330.TW"});
  // No notice is sent between deleting and adding, so the view sees one change with the same
  // number of lists and the same ids. Only the name differs, and that must be enough for a
  // rebuild.
  ASSERT_TRUE(m_lists->DeleteSymbolList("U2"));
  ASSERT_TRUE(m_lists->AddSymbolList("U2", "Renamed", a));
  EXPECT_EQ(ListsChanged(), 1);
  ASSERT_EQ(Group()->GetItemCount(), 2);
  EXPECT_EQ(Group()->GetAt(1)->GetCaption(), "Renamed");
  ASSERT_TRUE(m_lists->AddSymbolList("U3", "Third", a));
  EXPECT_EQ(ListsChanged(), 1);
  // A rebuild replaces the old group and does not add a second one beside it.
  ASSERT_EQ(m_sink->GetTaskPanel().GetGroupCount(), 1);
  ASSERT_EQ(Group()->GetItemCount(), 3);
  EXPECT_EQ(Group()->GetSelectedItem(), Group()->GetAt(0));
  // The rebuild also renews what the view compares with, so a repeated notice finds nothing to do.
  EXPECT_EQ(ListsChanged(), 0);
}

TEST_F(UserHtmlExTest, TheButtonFoldsThePaneToAStripAndOpensItAgain) {
  CreatePane();
  CZephTwoStateBtn& button = m_sink->GetToggleButton();
  CUserPaneModeData& data = m_pane.GetSettings();
  // Sends the command the button sends when clicked, so the fold runs through the view's own
  // command handling.
  auto toggle = [&] { m_sink->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_USERHTML_TOGGLE, BN_CLICKED), (LPARAM)button.m_hWnd); };

  toggle();
  EXPECT_EQ(data.GetCollapse(), 1);
  // The full rectangle is remembered before the fold; opening takes its width from here.
  EXPECT_EQ(data.GetPreClient(), CRect(0, 0, 300, 320));
  ASSERT_EQ(m_page.split.moves.size(), 1u);
  EXPECT_EQ(m_page.split.moves[0], CRect(0, 0, 16, 320));
  EXPECT_EQ(button.GetState(), 1);
  EXPECT_EQ(m_sink->GetToolTip().GetWindowToolText(&button), LoadText(62919));
  // The strip is 320 high, so the button starts at 320 / 2 = 160 and is a 16 by 16 square there.
  EXPECT_EQ(InSink(button), CRect(0, 160, 16, 176)) << "across the strip, from its middle";
  EXPECT_FALSE(m_sink->GetShortcutBar().IsWindowVisible());

  // Opened to the remembered width while the page is wide enough for it.
  toggle();
  EXPECT_EQ(data.GetCollapse(), 0);
  EXPECT_EQ(m_page.split.moves.back(), CRect(0, 0, 300, 320));
  EXPECT_EQ(button.GetState(), 0);
  EXPECT_EQ(InSink(button), CRect(284, 0, 300, 18));
  EXPECT_TRUE(m_sink->GetShortcutBar().IsWindowVisible());

  // The page became narrower than that: a third of it.
  toggle();
  // Narrowed while folded: the remembered 300 no longer fits into 240, so opening gives 240 / 3 =
  // 80. That width then replaces the remembered one.
  m_page.split.MoveWindow(0, 0, 240, 320);
  toggle();
  EXPECT_EQ(m_page.split.moves.back(), CRect(0, 0, 80, 320));
  EXPECT_EQ(data.GetPreClient(), CRect(0, 0, 80, 320));

  // Without a split window the button does nothing.
  m_page.split.DestroyWindow();
  toggle();
  EXPECT_EQ(data.GetCollapse(), 0);
}

TEST(UserHtmlExFilter, OnlyWarrantsStayAndAreJoined) {
  // This test has no fixture, so it sets the universe itself; the symbol tables need it to tell
  // warrants from other ids.
  ZephSymbolSetUniverse(zephtest::InstallUniverse());
  CSymbolTableMgr tables;
  const struct {
    std::vector<const char*> in;
    const char* text;
    size_t kept;
  } cases[] = {
      {{"30000.TW", "2330.TW", "30001.TW"}, "30000.TW,30001.TW", 2},
      {{"2330.TW", "TSE.TW", "NOSUCH.TW", ""}, "", 0},
      {{}, "", 0},
  };
  for (const auto& c : cases) {
    CStringArray ids;
    for (const char* s : c.in) ids.Add(s);
    EXPECT_EQ(CUserHtmlSinkEx::FilterAndJoin(&tables, ids), c.text);
    // The call also shortens the array it is given, so the size is read after it. In the second
    // case a share, an index, an unknown id and an empty id all drop out, leaving 0.
    EXPECT_EQ((size_t)ids.GetSize(), c.kept);
  }
  CStringArray ids;
  ids.Add("30000.TW");
  EXPECT_EQ(CUserHtmlSinkEx::FilterAndJoin(nullptr, ids), "") << "without the symbol tables";
}

}  // namespace

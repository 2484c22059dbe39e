// The trade view container on the headless display, under a frame that
// hands it a trade layout of test views: the order bar per trade kind, the
// tabs of a group and their settings written back when a kind is left, an
// HTML group's single view, the tab keys, views that are no trade views, the
// query record store, and its picture.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "RegionLibrary.h"
#include "GroupDoc.h"
#include "TradeLayout.h"
#include "TradeView.h"
#include "ViewBase.h"
#include "XTPCommandBars.h"
#include "XTPDockBar.h"
#include "XTPEdit.h"
#include "XTPPropExchange.h"
#include "ZephtButtonTheme.h"
#include "zwin/Messages.h"
#include "zwin/PaintHooks.h"

namespace {

// Counts the calls over all test views together, so a test sets it to 0 before it counts.
int g_connTold = 0;
// The size of the array last handed to a view: -2 means no view was told yet, -1 that the pointer
// was null.
INT_PTR g_tabData = -2;

// A trade view that counts its activations and keeps the count in its settings.
class CTestTradeView : public CViewBase {
  // Makes the class creatable by name at run time, which is how Class="CTestTradeView" in the
  // layout text becomes a view.
  DECLARE_DYNCREATE(CTestTradeView)

 public:
  // The one call serves both directions: it reads Shown when the node is loading, with 0 if it is
  // absent, and writes it when the node is storing. This is how the count outlives the view.
  void DoPropExchange(CXTPPropExchangeXMLNode* pNode) override { PX_Int(pNode, "Shown", m_nShown, 0); }
  void OnInitialUpdate() override { ++m_nShown; }
  void OnTradeConnChanged(LPCSTR, BOOL) override { ++g_connTold; }
  void OnTabData(CPtrArray* pData) override { g_tabData = pData ? pData->GetSize() : -1; }
  int m_nShown = 0;
};
IMPLEMENT_DYNCREATE(CTestTradeView, CViewBase)

// Counts its destruction: pending data is freed through the virtual destructor.
int g_freed = 0;
class CPendingItem : public CObject {
 public:
  ~CPendingItem() override { ++g_freed; }
};

// A group's ID is 500 plus the trade kind, so kind 4 opens group 504. Groups 501, 502, 505 and 506
// are left out to test kinds without one. In 508 no view can be built: one class is not a view,
// one is unknown, one is not named. In 509 only the third view can be built, although InitView
// asks for the first.
const char kLayout[] =
    "<GroupDocs><TradeBar ClassBarLayoutHandler=\"CTradeBarLayout\"/>"
    "<GroupDoc ID=\"500\" ViewCount=\"2\">"
    "<View-0 Class=\"CTestTradeView\" Description=\"StockOrder\"/><View-1 Class=\"CTestTradeView\" Description=\"StockQuery\"/>"
    "</GroupDoc>"
    "<GroupDoc ID=\"503\" HtmlMode=\"1\" ViewCount=\"2\">"
    "<View-0 Class=\"CTestTradeView\" Description=\"HtmlPage\"/><View-1 Class=\"CTestTradeView\" Description=\"Other\"/>"
    "</GroupDoc>"
    "<GroupDoc ID=\"504\" ViewCount=\"3\" InitView=\"0\">"
    "<View-0 Class=\"CTestTradeView\" Description=\"H0\"/><View-1 Class=\"CTestTradeView\" Description=\"H1\"/>"
    "<View-2 Class=\"CTestTradeView\" Description=\"H2\"/></GroupDoc>"
    "<GroupDoc ID=\"507\" ViewCount=\"1\"><View-0 Class=\"CTestTradeView\" Description=\"F0\"/></GroupDoc>"
    "<GroupDoc ID=\"508\" ViewCount=\"3\">"
    "<View-0 Class=\"CTradeBarLayout\" Description=\"NotAView\"/><View-1 Class=\"NoSuchView\" Description=\"Unknown\"/>"
    "<View-2 Description=\"NoClass\"/></GroupDoc>"
    "<GroupDoc ID=\"509\" ViewCount=\"3\" InitView=\"0\">"
    "<View-0 Class=\"NoSuchView\" Description=\"Later\"/><View-1 Description=\"NoClass\"/>"
    "<View-2 Class=\"CTestTradeView\" Description=\"Built\"/></GroupDoc>"
    "</GroupDocs>";

// Plays the frame's part for the container, which registers through SetTradeView and fetches its
// layout and group map from here. The application property is kept in a string, so nothing is
// written outside the test.
class CHostFrame : public CFrameWnd, public ITradeViewHost, public ITradeAppPropStore {
 public:
  CHostFrame() : layout(TRUE) {}
  void SetTradeView(CZephtView* pView) override { view = pView; }
  CTradeLayout* GetTradeLayout(LPCSTR) override { return withLayout ? &layout : nullptr; }
  CString GetTradeServiceId() override { return ""; }
  CGroupDocMap* GetTradeGroupMap() override { return &groups; }
  ITradeAppPropStore* GetTradeAppPropStore() override { return this; }
  // The title is pulled from the registered view, not passed in, so it is empty while there is no
  // view.
  void UpdateTradeTitle() override { title = view ? view->GetActiveCaption() : CString(); }
  void SaveTradeAppProperty(LPCSTR lpszText) override { stored = lpszText; }
  void LoadTradeAppProperty(CString& strText) override { strText = stored; }

  CTradeLayout layout;
  // Has to be set to FALSE before Open() for the container to start without a layout.
  BOOL withLayout = TRUE;
  CGroupDocMap groups;
  // Not owned: the container deletes itself with its window.
  CZephtView* view = nullptr;
  CString title, stored;
};

class TradeViewContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The views are forms of the region library's template 400.
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    // The layout is filled before a container is opened, because the container takes its bar's
    // handler class and its groups from it.
    ASSERT_TRUE(host.layout.LoadFromString(kLayout));
    ASSERT_TRUE(host.Create(NULL, "trade", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 420)));
  }
  void TearDown() override {
    // The key state is not part of the fixture, so a Ctrl or Shift left down by one test would
    // reach the next.
    zwin::SetKeyState(VK_CONTROL, 0);
    zwin::SetKeyState(VK_SHIFT, 0);
    // The window goes while the region library is still the resource source. The check covers a
    // SetUp that stopped before the frame was created.
    if (host.m_hWnd) host.DestroyWindow();
    AfxSetResourceHandle(m_oldRes);
  }
  HINSTANCE m_oldRes = nullptr;
  // Returns null if the window cannot be created. Nothing else in the fixture sends the first
  // update or lays the container out, so both are done here, after Create, when there is a window
  // to work on.
  CZephtView* Open() {
    auto* v = new CZephtView;  // deletes itself with its window
    CRect rc;
    host.GetClientRect(&rc);
    if (!v->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, rc, &host, AFX_IDW_PANE_FIRST, nullptr)) return nullptr;
    v->OnInitialUpdate();
    v->RecalcLayout();
    return v;
  }
  // Empties the message queue without waiting. Tests call it after a change of kind, so that
  // posted messages have been handled before the checks.
  static void Pump() {
    MSG m;
    while (::PeekMessage(&m, NULL, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&m);
      ::DispatchMessage(&m);
    }
  }
  // Converts from screen to the parent's client coordinates, so a top of 0 means flush with the
  // parent's upper edge.
  static CRect RectIn(CWnd* pWnd, CWnd* pParent) {
    CRect rc;
    pWnd->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
  }
  // The layout's value of a view (or of the group with lpszView NULL).
  CString Stored(int nGroup, LPCSTR lpszView, LPCSTR lpszName) {
    // PX calls read or write depending on this flag, and the container may have left the layout
    // storing; without it the lookup could overwrite the value it is meant to read.
    host.layout.SetLoading(TRUE);
    std::unique_ptr<CXTPPropExchangeEnumerator> e(host.layout.GetEnumerator("GroupDoc"));
    for (POSITION pos = e->GetPosition(); pos;) {
      std::unique_ptr<CXTPPropExchangeXMLNode> g(e->GetNext(pos));
      // The layout keeps its values as attributes, as in ID="500", and compact mode reads that
      // form.
      g->SetCompactMode(TRUE);
      int id = 0;
      PX_Int(g.get(), "ID", id, 0);
      if (id != nGroup) continue;
      std::unique_ptr<CXTPPropExchangeXMLNode> node(lpszView ? g->GetSection(lpszView) : nullptr);
      CString value;
      PX_String(node ? node.get() : g.get(), lpszName, value, "");
      return value;
    }
    // Differs from the empty string that a group without the value gives, so a failed check tells
    // the two apart.
    return "(no group)";
  }
  CHostFrame host;
};

TEST_F(TradeViewContainerTest, TheOrderBarFollowsTheTradeKindAndTheTabsStartBelowIt) {
  CZephtView* v = Open();
  ASSERT_TRUE(v);
  EXPECT_EQ(host.view, v) << "the container registers with its frame";
  CViewTradeBar* bar = v->GetTradeBar();
  ASSERT_TRUE(bar && bar->GetSafeHwnd());
  ASSERT_TRUE(bar->GetLayoutHandler()) << "the layout's handler class";
  EXPECT_EQ(bar->GetMode(), 3);
  const int barHeight = RectIn(bar, v).Height();
  ASSERT_GT(barHeight, 0);
  // Kind 1 comes first, while no other trade type has been chosen, and so gives the futures type.
  // Kinds 2, 3, 8 and 9 have no bar. Kinds 0 and 12 share the stock type and differ only in the
  // bar's mode, 3 against 4.
  const struct {
    int kind;
    int trade;  // 99: the bar is hidden
  } cases[] = {{1, TRADEBAR_FUTURES}, {0, TRADEBAR_STOCK}, {2, 99}, {3, 99}, {8, 99}, {5, TRADEBAR_ODD_INTRADAY},
               {9, 99}, {11, TRADEBAR_EMERGING}, {12, TRADEBAR_STOCK}};
  for (const auto& c : cases) {
    ASSERT_TRUE(v->SelectTradeKind(c.kind)) << c.kind;
    const BOOL shown = c.trade != 99;
    EXPECT_EQ(bar->IsWindowVisible() != FALSE, shown != FALSE) << c.kind;
    EXPECT_EQ(bar->IsWindowEnabled() != FALSE, shown != FALSE) << c.kind;
    if (shown) { EXPECT_EQ(bar->GetTrade(), c.trade) << c.kind; }
    if (shown) { EXPECT_EQ(bar->GetMode(), c.kind == 12 ? 4 : 3) << c.kind; }
    // The tabs take the room of a hidden bar: their top is the bar's height when it shows and 0
    // when it does not.
    EXPECT_EQ(RectIn(&v->GetTabControl(), v).top, shown ? barHeight : 0) << c.kind;
  }
  // Kind 1 takes the trade type the bar was last in between 1 and 4.
  bar->ChangeTrade(TRADEBAR_OPTIONS, FALSE);
  // Kind 0 puts the bar on the stock type, yet the options type set just before is still
  // remembered, and kind 1 then opens on it instead of futures.
  v->SelectTradeKind(0);
  EXPECT_EQ(v->GetRememberedTradeType(), TRADEBAR_OPTIONS);
  v->SelectTradeKind(1);
  EXPECT_EQ(bar->GetTrade(), TRADEBAR_OPTIONS);
  EXPECT_FALSE(v->SelectTradeKind(13));
  // A refused kind leaves the current one in place.
  EXPECT_EQ(v->GetTradeKind(), 1);
}

TEST_F(TradeViewContainerTest, LeavingAKindStoresItsViewsAndReturningShowsTheTabLastShown) {
  CZephtView* v = Open();
  ASSERT_TRUE(v);
  ASSERT_TRUE(v->SelectTradeKind(4));
  Pump();
  ASSERT_EQ(v->GetTabCount(), 3);
  EXPECT_EQ(v->GetTabCaption(1), "H1");
  EXPECT_EQ(v->GetCurSel(), 0);
  ASSERT_TRUE(v->GetTabView(0)) << "the selected tab's view is made when shown";
  EXPECT_FALSE(v->GetTabView(1)) << "the others wait for their first showing";
  EXPECT_EQ(host.title, "H0");
  // The user picks tab 1 (handed data for it), then again tab 0 and tab 1.
  auto* data = new CPtrArray;
  data->Add(new CPendingItem);
  data->Add(new CPendingItem);
  v->SetPendingData(data);
  // Set to 0 after the items are made and before the tab changes, so the 2 below counts just these
  // items.
  g_freed = 0;
  v->GetTabControl().SetCurSel(1);
  EXPECT_EQ(g_tabData, 2) << "the view of the tab shown gets the pending data";
  // The container owns the data from SetPendingData on. It hands the array to the view first, then
  // frees the items and clears its pointer, so a later tab change delivers nothing twice.
  EXPECT_EQ(g_freed, 2);
  EXPECT_FALSE(v->GetPendingData());
  v->GetTabControl().SetCurSel(0);
  v->GetTabControl().SetCurSel(1);
  auto* view1 = static_cast<CTestTradeView*>(v->GetTabView(1));
  ASSERT_TRUE(view1);
  EXPECT_EQ(view1->m_nShown, 2) << "made and shown, then shown again (its initial update runs each time)";
  EXPECT_EQ(host.title, "H1");
  CRect rc = RectIn(view1, &v->GetTabControl());
  EXPECT_GT(rc.top, 0) << "below the strip";
  EXPECT_FALSE(rc.IsRectEmpty());

  ASSERT_TRUE(v->SelectTradeKind(7));
  Pump();
  // Leaving kind 4 writes the selected tab into InitView and each built view's settings into its
  // own section. Both counts are 2: view 0 was shown at the start and again after tab 1, and view
  // 1 was picked twice.
  EXPECT_EQ(Stored(504, nullptr, "InitView"), "1");
  EXPECT_EQ(Stored(504, "View-1", "Shown"), "2");
  EXPECT_EQ(Stored(504, "View-0", "Shown"), "2");
  EXPECT_EQ(Stored(504, "View-1", "Class"), "CTestTradeView") << "the view's own values stay";
  EXPECT_EQ(v->GetTabCount(), 1);

  ASSERT_TRUE(v->SelectTradeKind(4));
  Pump();
  EXPECT_EQ(v->GetCurSel(), 1) << "the tab last shown";
  // Fetched again, since the change of kind rebuilt the tabs and the earlier pointer no longer
  // counts.
  view1 = static_cast<CTestTradeView*>(v->GetTabView(1));
  ASSERT_TRUE(view1);
  // The stored 2 is loaded before the initial update adds 1. In the other order the load would
  // overwrite the increment and leave 2.
  EXPECT_EQ(view1->m_nShown, 3) << "its settings came back from the layout";
}

TEST_F(TradeViewContainerTest, AnHtmlGroupShowsItsFirstViewAloneAndItsCaptionIsTheTitle) {
  CZephtView* v = Open();
  ASSERT_TRUE(v);
  ASSERT_TRUE(v->SelectTradeKind(3));
  Pump();
  EXPECT_TRUE(v->IsSingleViewMode());
  EXPECT_EQ(v->GetTabCount(), 1) << "one tab, for the caption only";
  EXPECT_FALSE(v->GetTabControl().IsWindowVisible());
  // The window handle is kept, not the view object, so that it can still be asked about after the
  // kind has been left.
  const HWND single = v->GetActiveViewWnd();
  ASSERT_TRUE(::IsWindow(single));
  EXPECT_TRUE(::IsWindowVisible(single));
  // The single view is a child of the container itself; under the hidden tab control it could not
  // be seen.
  EXPECT_EQ(::GetParent(single), v->m_hWnd);
  EXPECT_EQ(v->GetActiveCaption(), "HtmlPage");
  EXPECT_EQ(host.title, "HtmlPage");
  CRect rc;
  ::GetWindowRect(single, &rc);
  v->ScreenToClient(&rc);
  EXPECT_EQ(rc.top, 0) << "kind 3 has no order bar";
  ASSERT_TRUE(v->SelectTradeKind(0));
  EXPECT_FALSE(::IsWindow(single)) << "the single view goes with its kind";
  EXPECT_FALSE(v->IsSingleViewMode());
  EXPECT_TRUE(v->GetTabControl().IsWindowVisible());
}

TEST_F(TradeViewContainerTest, CtrlTabAndPageKeysWrapAroundTheTabs) {
  CZephtView* v = Open();
  ASSERT_TRUE(v);
  ASSERT_TRUE(v->SelectTradeKind(4));
  Pump();
  // Hands the message straight to PreTranslateMessage, past the queue. TRUE means the container
  // used the key up, FALSE that it goes on to the view.
  auto key = [&](UINT vk) {
    MSG m{v->m_hWnd, WM_KEYDOWN, vk, 0};
    return v->PreTranslateMessage(&m);
  };
  EXPECT_FALSE(key(VK_TAB)) << "without Ctrl the key goes to the view";
  EXPECT_EQ(v->GetCurSel(), 0);
  // The high bit, 0x80, marks a key as held down.
  zwin::SetKeyState(VK_CONTROL, 0x80);
  // Each step starts from the tab the last one reached: from 0, Page Up wraps to 2 and Page Down
  // back to 0; Tab then runs 1, 2, 0, and Shift+Tab goes back to 2.
  const struct {
    UINT vk;
    BOOL shift;
    int sel;
  } steps[] = {{VK_PRIOR, FALSE, 2}, {VK_NEXT, FALSE, 0}, {VK_TAB, FALSE, 1}, {VK_TAB, FALSE, 2},
               {VK_TAB, FALSE, 0}, {VK_TAB, TRUE, 2}};
  for (const auto& s : steps) {
    zwin::SetKeyState(VK_SHIFT, s.shift ? 0x80 : 0);
    EXPECT_TRUE(key(s.vk));
    EXPECT_EQ(v->GetCurSel(), s.sel) << s.vk << " " << s.shift;
  }
  // Ctrl and Shift are still down from the last step, so the modifiers alone do not make the
  // container take a key.
  EXPECT_FALSE(key('A')) << "other keys pass";
  EXPECT_TRUE(v->GetTabView(2)) << "a tab reached by key is shown as a click shows it";
}

// A kind whose first view to show is not in this build opens on the first view it has.
TEST_F(TradeViewContainerTest, AnUnbuiltFirstViewOpensTheFirstViewThatExists) {
  CZephtView* v = Open();
  ASSERT_TRUE(v);
  ASSERT_TRUE(v->SelectTradeKind(9));
  Pump();
  ASSERT_EQ(v->GetTabCount(), 3);
  // Views 0 and 1 of group 509 cannot be built, so the selection moves on to index 2; their tabs
  // stay, which keeps the count at 3.
  EXPECT_EQ(v->GetCurSel(), 2);
  EXPECT_TRUE(v->GetTabView(2));
  // Which kinds have a view this build has (the frame opens the trade tab on one).
  EXPECT_TRUE(v->HasBuiltView(9));
  // Asks about a kind without selecting it: kind 9 is still open here. A missing group and a group
  // with no view to build both answer FALSE.
  EXPECT_TRUE(v->HasBuiltView(0));
  EXPECT_FALSE(v->HasBuiltView(8)) << "none of its views is built";
  EXPECT_FALSE(v->HasBuiltView(5)) << "no such group";
}

// A view class this build lacks: its tab says so in one line of its own area.
TEST_F(TradeViewContainerTest, ViewsThatAreNoTradeViewsNameTheClassInTheirTabs) {
  CZephtView* v = Open();
  ASSERT_TRUE(v);
  ASSERT_TRUE(v->SelectTradeKind(8));
  Pump();
  ASSERT_EQ(v->GetTabCount(), 3);
  const char* const notes[] = {"CTradeBarLayout: no such view in this build", "NoSuchView: no such view in this build",
                               "the layout names no view class"};
  CXTPTabControl& tabs = v->GetTabControl();
  // The second pass returns to tabs that already have their note, and must find the same text in
  // the same place.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 3; ++i) {
      tabs.SetCurSel(i);
      Pump();
      EXPECT_FALSE(v->GetTabView(i)) << i;
      const HWND note = v->GetActiveViewWnd();
      ASSERT_TRUE(::IsWindow(note)) << i;
      EXPECT_EQ(::GetParent(note), tabs.m_hWnd) << i;
      EXPECT_TRUE(::IsWindowVisible(note)) << i;
      char text[128] = {};
      ::GetWindowTextA(note, text, sizeof text);
      EXPECT_STREQ(text, notes[i]);
      CRect rc, area;
      ::GetWindowRect(note, &rc);
      tabs.GetWindowRect(&area);
      EXPECT_FALSE(rc.IsRectEmpty()) << i;
      // The right and bottom of a rectangle lie just outside it, so they may equal the area's,
      // while PtInRect tests the corner that lies inside.
      EXPECT_TRUE(area.PtInRect(rc.TopLeft()) && rc.right <= area.right && rc.bottom <= area.bottom) << i;
      // The other tabs' notes are hidden; a tab shown again keeps its one note.
      for (int j = 0; j < 3; ++j) {
        // On the first pass the tabs not yet visited may have no window, so the handle is checked
        // before its visibility.
        if (j != i && tabs.GetItem(j) && ::IsWindow(tabs.GetItem(j)->GetHandle())) {
          EXPECT_FALSE(::IsWindowVisible(tabs.GetItem(j)->GetHandle())) << i << " " << j;
        }
      }
    }
  EXPECT_EQ(v->GetTabCaption(0), "NotAView");
  // An index past the last tab gives an empty caption.
  EXPECT_EQ(v->GetTabCaption(7), "");
  // A kind whose group the layout lacks: no tabs, nothing shown.
  ASSERT_TRUE(v->SelectTradeKind(6));
  // Kind 6 is accepted although group 506 does not exist, unlike kind 13, which is refused; the
  // container is just left empty.
  EXPECT_EQ(v->GetTabCount(), 0);
  EXPECT_FALSE(v->GetActiveViewWnd());
  EXPECT_EQ(v->GetActiveCaption(), "");
}

TEST_F(TradeViewContainerTest, ADisconnectTellsTheViewsAndEmptiesTheQueryRecords) {
  CZephtView* v = Open();
  ASSERT_TRUE(v);
  ASSERT_TRUE(v->SelectTradeKind(0));
  Pump();
  // A view gets its window when its tab is first shown, so both tabs must have been shown for both
  // views to be told.
  v->GetTabControl().SetCurSel(1);
  auto first = std::make_shared<QueryRecord>("Orders", 1, 2);
  EXPECT_TRUE(v->AddQueryRecord(first));
  EXPECT_FALSE(v->AddQueryRecord(std::make_shared<QueryRecord>("Orders", 1, 2))) << "one record per key";
  EXPECT_TRUE(v->AddQueryRecord(std::make_shared<QueryRecord>("orders", 1, 2))) << "texts compare with case";
  EXPECT_TRUE(v->AddQueryRecord(std::make_shared<QueryRecord>("Orders", 1, 3)));
  // Still the same object, so the refused duplicate did not replace it.
  EXPECT_EQ(v->FindQueryRecord("Orders", 1, 2), first);
  EXPECT_EQ(v->FindQueryRecordsByName("Orders").size(), 2u);
  first->m_strTextA = "x";
  first->m_nNumber = 5;
  first->m_nFlag = 7;
  first->m_blockB[3] = 9;
  first->m_nLast = 4;
  first->Reset();
  EXPECT_EQ(first->m_strTextA, "");
  // The cleared number is 999, not 0, so code that looks for an unused record must not test for 0.
  EXPECT_EQ(first->m_nNumber, 999);
  EXPECT_EQ(first->m_blockB[3], 0);
  EXPECT_EQ(first->m_nFlag, 7) << "the flag and the last value stay";
  EXPECT_EQ(first->m_nLast, 4);

  g_connTold = 0;
  v->OnTradeConnChanged("SIMS", TRUE, 1);
  EXPECT_EQ(v->GetQueryRecordCount(), 3) << "a connect keeps them";
  v->OnTradeConnChanged("SIMS", FALSE, 1);
  // Two views times two calls, the connect and the disconnect, make 4.
  EXPECT_EQ(g_connTold, 4) << "both views with a window, twice";
  EXPECT_EQ(v->GetQueryRecordCount(), 0);
  CDealHelper* deal = v->GetTradeBar()->GetActiveTradeDlgDealHelper();
  ASSERT_TRUE(deal);
  EXPECT_EQ(deal->GetTSID(), "SIMS");
  EXPECT_FALSE(deal->IsConnected());
  EXPECT_EQ(deal->GetRefreshCount(), 2);
}

TEST_F(TradeViewContainerTest, WithoutATradeLayoutThereIsNoOrderBarAndNothingPrints) {
  host.withLayout = FALSE;
  CZephtView* v = Open();
  ASSERT_TRUE(v);
  EXPECT_FALSE(v->GetTradeBar());
  EXPECT_TRUE(v->SelectTradeKind(0)) << "the group map is there";
  EXPECT_EQ(v->GetTabCount(), 0) << "the group was never read";
  for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW}) {
    // Records what the container answers. It also sets m_bEnableChanged, as the base class does,
    // so that the command counts as answered.
    struct Probe : CCmdUI {
      BOOL enabled = TRUE;
      void Enable(BOOL b) override { enabled = b; m_bEnableChanged = TRUE; }
    } probe;
    probe.m_nID = id;
    // TRUE means the container handles the update itself; it disables printing instead of passing
    // the question on.
    EXPECT_TRUE(v->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr));
    EXPECT_FALSE(probe.enabled) << id;
  }
}

TEST_F(TradeViewContainerTest, TheOrderBarsEditKeepsItsKeysAndItsBarsFollowItsSize) {
  CZephtView* v = Open();
  ASSERT_TRUE(v);
  CViewTradeBar* bar = v->GetTradeBar();
  ASSERT_TRUE(bar && bar->GetCommandBars());
  CXTPEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(200, 30, 300, 50), bar, 77));
  // The edit needs the focus, as the bar leaves keys alone for the edit that is being typed in.
  edit.SetFocus();
  MSG key{edit.m_hWnd, WM_KEYDOWN, 'A', 0};
  EXPECT_FALSE(bar->PreTranslateMessage(&key)) << "the edit gets the key";
  // The bar's dock bar spans the bar at each size.
  bar->MoveWindow(0, 0, 500, 64);
  CXTPDockBar* top = bar->GetCommandBars()->GetDockBar(xtpBarTop);
  ASSERT_TRUE(top && top->GetSafeHwnd());
  EXPECT_EQ(RectIn(top, bar).Width(), 500);
  // Shrinking is tried after growing, so a dock bar that only ever widened would fail here.
  bar->MoveWindow(0, 0, 320, 64);
  EXPECT_EQ(RectIn(top, bar).Width(), 320);
  // The edit lives on the stack, so its window is destroyed before the object goes, not left to
  // the frame's teardown.
  edit.DestroyWindow();
}

TEST_F(TradeViewContainerTest, ItsPictureShowsTheBarOverTheTabs) {
  CZephtView* v = Open();
  ASSERT_TRUE(v);
  ASSERT_TRUE(v->SelectTradeKind(4));
  Pump();
  // Paints at once, children included, so the pixels read below are already drawn.
  host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is not checked, as the folder may be there from an earlier run.
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(host.m_hWnd, (shots + "/trade-view.png").c_str()));
  CViewTradeBar* bar = v->GetTradeBar();
  const CRect rcBar = RectIn(bar, v);
  HDC dc = ::GetDC(bar->m_hWnd);
  // Coordinates are the bar's own, so only the size of rcBar is used: 8 in from the right and 2 up
  // from the bottom.
  const COLORREF face = ::GetPixel(dc, rcBar.Width() - 8, rcBar.Height() - 2);
  ::ReleaseDC(bar->m_hWnd, dc);
  EXPECT_EQ(face, CZephtButtonTheme::clrBack2) << "the bar's face";
  CXTPTabControl& tabs = v->GetTabControl();
  const CRect selected = tabs.GetItem(0)->GetRect();
  dc = ::GetDC(tabs.m_hWnd);
  // Tab 0 is the selected one because group 504 opens with InitView 0. The point lies just inside
  // its lower left corner.
  const COLORREF tab = ::GetPixel(dc, selected.left + 2, selected.bottom - 3);
  ::ReleaseDC(tabs.m_hWnd, dc);
  EXPECT_EQ(tab, CZephtButtonTheme::clrChecked2) << "the selected tab in the custom set's colour";
}

}  // namespace

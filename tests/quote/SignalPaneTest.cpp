// The signal pane (kind 8): its settings record's keys and special alert
// lists, and the pane over the scenario market fed alert blocks through the
// call-back adapter: tabs, titles, the queue the event adapter fills from
// other threads and the pane drains, rotation, keys, the grid's rows.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../workspace/FakeStockMgr.h"
#include "../workspace/PageModelFixture.h"
#include "../workspace/ScenarioPageFixture.h"
#include "DialogDriver.h"
#include "RegionResources.h"
#include "SettingsSheet.h"
#include "SignalBlocks.h"
#include "SignalCallBackDataAdapter.h"
#include "SignalModeData.h"
#include "SignalPaneWnd.h"
#include "SignalVelt.h"
#include "StockList.h"
#include "PrintedPageInk.h"
#include "TempDir.h"
#include "zwin/GdiDC.h"
#include "zwin/Path.h"
#include <set>
#include <sys/stat.h>

namespace {

// The result is one static array that each call empties and refills, so it is good only until the
// next call. Two calls within one expression would both end up showing the list built last.
CStringArray& Ids(std::initializer_list<const char*> ids) {
  static CStringArray a;
  a.RemoveAll();
  for (const char* s : ids) a.Add(s);
  return a;
}

std::vector<CString> ToVector(const CStringArray& a) {
  std::vector<CString> v;
  for (INT_PTR i = 0; i < a.GetSize(); i++) v.push_back(a[i]);
  return v;
}

// The search resumes one character after each hit, and a key that is the tail of a longer one
// counts too. So ColumnWidth=" is found both on its own and at the end of
// AL000003.TWColumnWidth=".
int CountKeys(const CString& xml, const char* key) {
  int n = 0;
  for (int at = xml.Find(key); at >= 0; at = xml.Find(key, at + 1)) n++;
  return n;
}

TEST(SignalModeDataKeys, DefaultsWidthKeysPerTabAndLoadRepairs) {
  // Without a stock manager: the Taiwan default once, one tab, start column 2.
  CSignalModeData d;
  ASSERT_EQ(d.GetAlertCount(), 1);
  EXPECT_EQ(d.GetAlertIDs()[0], "AL000001.TW");
  EXPECT_EQ(d.GetAlertSelectIDs()[0], "AL000001.TW");
  EXPECT_EQ(d.GetColumnWidths().size(), 1u);
  ASSERT_EQ(d.GetStartColumns().GetSize(), 1);
  EXPECT_EQ(d.GetStartColumns()[0], 2u);

  // Width keys: one for one list, one per tab for three, none for none.
  struct Case {
    std::initializer_list<const char*> ids;
    // The number of width keys expected in the saved text: the plain one plus one per list when
    // there are several, so three lists give 1 + 3 = 4, a single list gives 1, and no list gives
    // 0.
    int keys;
  } cases[] = {{{"AL000001.TW"}, 1}, {{"AL000001.TW", "AL000002.TW", "AL000003.TW"}, 4}, {{}, 0}};
  for (const Case& c : cases) {
    CSignalModeData s;
    s.SetAlertIDs(Ids(c.ids));
    const CString xml = pagetest::SaveText(s);
    EXPECT_EQ(CountKeys(xml, "ColumnWidth=\""), c.keys) << LPCSTR(xml);
    if (c.keys == 4) {
      EXPECT_NE(xml.Find("AL000003.TWColumnWidth=\""), -1);
    }
    CSignalModeData back;
    ASSERT_TRUE(pagetest::LoadText(back, xml)) << LPCSTR(xml);
    EXPECT_EQ(ToVector(back.GetAlertIDs()), ToVector(s.GetAlertIDs()));
    // The text saved for no list holds no width key, yet the loaded object still has one width
    // entry. The sizes expected for the three cases are therefore 1, 4 and 1.
    EXPECT_EQ(back.GetColumnWidths().size(), c.keys ? static_cast<size_t>(c.keys) : 1u);
  }

  // A short column order gives both lists their defaults; a missing selection is the ids.
  CSignalModeData l;
  // AllFieldSort has seven entries here (6 is missing) where eight are expected. That also
  // discards SelectField, although "5" is a valid field by itself: the five default columns come
  // back instead of one.
  ASSERT_TRUE(pagetest::LoadText(l, "<Mode AlertID=\"AL000002.TW,AL000003.TW\" ExchID=\"1\" TSE=\"1\" OTC=\"1\" "
                                    "FilterByExch=\"0\" Type=\"1\" Speed=\"2\" AllFieldSort=\"0,1,2,3,4,5,7\" "
                                    "SelectField=\"5\"/>"));
  EXPECT_EQ(l.GetAllFieldSort().GetSize(), 8);
  EXPECT_EQ(l.GetSelectField().GetSize(), 5);
  EXPECT_EQ(ToVector(l.GetAlertSelectIDs()), ToVector(l.GetAlertIDs()));
  EXPECT_EQ(l.GetColumnWidths().size(), 3u) << "ColumnWidth and one per list";
  EXPECT_EQ(l.GetStartColumns().GetSize(), 3);
  CSignalModeData bad;
  EXPECT_FALSE(pagetest::LoadText(bad, "<Mode AlertID=\"AL000002.TW\" ExchID=\"1\" TSE=\"1\" OTC=\"1\"/>"))
      << "FilterByExch, Type and Speed are required";

  // A Hong Kong exchange without its switches turns them and the filter on.
  CSignalModeData hk;
  CUIntArray exch;
  exch.Add(7);
  hk.SetExchIDs(exch);
  // Both switches are cleared by hand first, so the 1s checked below can come only from
  // ResetDefaults.
  hk.SetExchFlag(2, 0);
  hk.SetExchFlag(3, 0);
  hk.ResetDefaults();
  EXPECT_EQ(hk.GetExchFlag(2), 1);
  EXPECT_EQ(hk.GetExchFlag(3), 1);
  EXPECT_EQ(hk.GetFilterByExch(), 1);
  EXPECT_EQ(hk.GetPriceThreshold(6), -1) << "outside the six markets";
}

TEST(SignalModeDataKeys, SpecialListsFollowTheConditions) {
  CSignalModeData d;
  d.SetAlertIDs(Ids({"AL000001.TW", "AL000134.TW"}));
  // The third argument says whether the condition is on: tw and hk have 1 there, off has 0.
  CSignalCondition tw(1, 0, 1), hk(7, 1, 1), off(8, 0, 0);
  tw.SetValues({500, 20});
  hk.SetValues({150});
  off.SetValues({9});
  // Place 5 lies beyond the end of the three-entry list, so any renumbering of a condition that is
  // off would show.
  off.SetLast(5);
  d.GetConditions() = {tw, hk, off};
  d.ApplySpecialAlerts();
  d.ApplySpecialAlerts();  // the same again
  // AL000134.TW was in the list already, so the first condition takes its place, 1, and adds
  // nothing. The second condition's AL000058.HK is appended at place 2. The repeated call must
  // neither append it again nor move the places.
  EXPECT_EQ(ToVector(d.GetAlertIDs()), (std::vector<CString>{"AL000001.TW", "AL000134.TW", "AL000058.HK"}));
  EXPECT_EQ(d.GetConditions()[0].GetLast(), 1);
  EXPECT_EQ(d.GetConditions()[1].GetLast(), 2);
  EXPECT_EQ(d.GetConditions()[2].GetLast(), 5) << "a disabled condition keeps its place";
  CString title = "大單 %1 張 %2 筆";
  // The first argument is a place in the alert list, matched with the place a condition keeps.
  // Place 1 belongs to the first condition, so its values 500 and 20 replace %1 and %2; place 0
  // belongs to none, so the text stays as it was and the result is false.
  EXPECT_TRUE(d.FillConditionValues(1, title));
  EXPECT_EQ(title, "大單 500 張 20 筆");
  CString other = "%1";
  EXPECT_FALSE(d.FillConditionValues(0, other));
  EXPECT_EQ(other, "%1");

  // The condition text: a second entry of a market code alone keeps the first's other parts.
  CSignalModeData l;
  ASSERT_TRUE(pagetest::LoadText(l, "<Mode AlertID=\"AL000001.TW\" ExchID=\"1\" TSE=\"1\" OTC=\"1\" "
                                    "FilterByExch=\"0\" Type=\"1\" Speed=\"2\" Condition=\"1,1,1,300;7\"/>"));
  ASSERT_EQ(l.GetConditions().size(), 2u);
  EXPECT_EQ(l.GetConditions()[1].GetFirst(), 7);
  EXPECT_EQ(l.GetConditions()[1].GetSecond(), 1);
  EXPECT_EQ(l.GetConditions()[1].GetValues(), std::vector<int>{300});
}

// ---- the pane over the scenario market

// A signal block of one list with one record per (seconds, price) pair.
std::vector<unsigned char> Block(const char* code, int firstSeq, const std::vector<std::pair<int, int>>& alerts,
                                 const char* symbol = "2330.TW") {
  // The code goes in without its market suffix: a block for AL000902 reaches the pane's list
  // AL000902.TW. The records are numbered on from firstSeq, so two records from 1 are numbers 1
  // and 2. Date and market keep the defaults of BlockSpec.
  signaltest::BlockSpec s;
  s.code = code;
  s.firstSeq = static_cast<uint32_t>(firstSeq);
  s.symbol = symbol;
  return signaltest::MakeBlock(s, alerts);
}

// A test first calls OpenPane, which gives the pane its lists and waits until they are subscribed,
// then Feed for each block. Feed returns when the worker is done, so a test can check counts at
// once without sleeping. SignalMessage then stands for the service's notice that makes the pane
// repaint.
class SignalPaneTest : public panetest::ScenarioPageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override { return {{8, RUNTIME_CLASS(CSignalPaneWnd)}}; }
  void SetUp() override {
    ScenarioPageFixture::SetUp();
    // The hooks are shared by the whole program and the new ones capture this fixture, so the old
    // set is kept here and put back in TearDown.
    m_savedHooks = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };
    m_stock.makeList = [](CListID*) { return new CStockList; };
  }
  void TearDown() override {
    // The pane goes first, while the hooks and the fake stock manager it may use are still in
    // place; the base fixture is torn down last.
    Close();
    GetModeDataHooks() = m_savedHooks;
    ScenarioPageFixture::TearDown();
  }
  // A pane over three lists no scenario list shares (nothing arrives unasked).
  CSignalPaneWnd* OpenPane(std::initializer_list<const char*> ids) {
    if (!Open({panetest::Page({{{8}}})})) return nullptr;
    CPaneFrame* pFrame = FrameAt(0);
    auto* pPane = pFrame ? dynamic_cast<CSignalPaneWnd*>(pFrame->GetActivePaneWnd()) : nullptr;
    if (!pPane || !pPane->GetSignalModeData()) return nullptr;
    // The lists are put into the settings of the pane that is already open, and InitPane then
    // builds the tabs and subscriptions from them. Without that call the tabs would not follow the
    // new ids.
    pPane->GetSignalModeData()->SetAlertIDs(Ids(ids));
    pPane->InitPane();
    pPane->GetDataManager().WaitForWorker();  // subscribed before the proxy sends
    // Set last, so that Feed waits on the worker of a pane that is fully set up. While it is null,
    // Feed delivers the block and does not wait.
    m_pPane = pPane;
    return pPane;
  }
  // A block from the proxy, then the board's worker done with it.
  void Feed(const std::vector<unsigned char>& block) {
    // The adapter gets a bare pointer with no length, so the header's count and record size must
    // match the bytes that follow it.
    CSignalCallBackDataAdapter::GetInstance()->DoSignalCallBack(block.data());
    if (m_pPane) m_pPane->GetDataManager().WaitForWorker();
  }
  // The market-data service's signal message (1124 kind 48, type 7).
  static void SignalMessage(CSignalPaneWnd* pPane) {
    // The type sits in the first byte and the other seven are zero. The handler is called directly
    // rather than through a posted message, so its effect can be checked as soon as it returns.
    unsigned char record[8] = {7, 0};
    pPane->OnVeltDataNotify(VELTS_MSGDATA, reinterpret_cast<LPARAM>(record));
  }

  pagetest::CFakeStockMgr m_stock;
  ModeDataHooks m_savedHooks;
  CSignalPaneWnd* m_pPane = nullptr;
};

// The steps build on one another: later counts include the alerts fed earlier, and the selected
// tab carries over. An extra Feed or key press in the middle changes the numbers expected further
// down.
TEST_F(SignalPaneTest, TabsTitlesRowsAndTheChangedListsRepaint) {
  CSignalPaneWnd* pPane = OpenPane({"AL000901.TW", "AL000902.TW", "AL000903.TW"});
  ASSERT_NE(pPane, nullptr);
  EXPECT_EQ(pPane->GetTabs().GetItemCount(), 4) << "the overview and one per list";
  {
    // The tabs' tips and menu entries name the lists, not the tabs' numbers.
    CSignalTabCtrl& tabs = pPane->GetTabs();
    EXPECT_EQ(tabs.GetMenuEntryText(2), pPane->GetDataManager().GetTabTitle(2));
    // The caption on the tab is a different text from the list's title, so an entry wrongly taken
    // from the caption would be noticed.
    EXPECT_NE(tabs.GetMenuEntryText(2), tabs.GetItemText(2));
    CString overview;
    overview.LoadString(47331);
    EXPECT_EQ(tabs.GetMenuEntryText(0), overview);
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = tabs.m_hWnd;
    // For a tab's tip the id is the tab's index, so 3 must give the title of the third list. The
    // structure starts zeroed, so a text pointer found afterwards was set while the message was
    // handled.
    info.hdr.idFrom = 3;
    info.hdr.code = TTN_NEEDTEXTA;
    tabs.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(CString(info.lpszText), pPane->GetDataManager().GetTabTitle(3));
  }
  EXPECT_EQ(pPane->GetTitleHeight(), 0) << "the overview has no title";

  Feed(Block("AL000902", 1, {{36000, 61000}, {36005, 62000}}));
  // This record has number 2, which the block before already brought as its second record. Of the
  // four records fed in these three blocks, three alerts remain.
  Feed(Block("AL000902", 2, {{36005, 62000}}));  // seen already
  Feed(Block("AL000903", 1, {{36010, 59000}}));
  CSignalUIDataManager& data = pPane->GetDataManager();
  EXPECT_EQ(data.GetItemCount(), 3) << "the overview holds every list's alerts once";
  ASSERT_NE(data.GetItemAt(0), nullptr);
  EXPECT_EQ(data.GetItemAt(0)->m_nSeconds, 36010) << "newest first";
  CSignalBoardGrid& grid = pPane->GetGrid();
  // Row 0 is the alert at 36010 seconds, 10 * 3600 + 10, hence 10:00:10. Prices are in hundredths:
  // 59000 is 590.00, and against the reference 60000 from MakeBlock the change is -1000, or
  // -10.00, which is -1000 / 60000 = -1.67%.
  EXPECT_EQ(grid.CellText(0, 0), "10:00:10");
  EXPECT_EQ(grid.CellText(0, 2), "590.00");
  EXPECT_EQ(grid.CellText(0, 3), "-10.00");
  EXPECT_EQ(grid.CellText(0, 4), "-1.67%");
  EXPECT_EQ(grid.CellText(1, 6), "1,200");
  EXPECT_TRUE(grid.IsColumnShown(7)) << "the overview of several lists shows the alert";
  // Hovering a name underlines it; past the name's text, or leaving, does not.
  RECT name{};
  ASSERT_TRUE(grid.GetCellRect(0, 1, &name));
  grid.OnMouseMove(0, CPoint(name.left + 3, (name.top + name.bottom) / 2));
  EXPECT_EQ(grid.GetHoverRow(), 0);
  // This point is still inside the cell, one pixel from its right edge, so it shows that the
  // text's width decides and not the cell's.
  grid.OnMouseMove(0, CPoint(name.right - 1, (name.top + name.bottom) / 2));
  EXPECT_EQ(grid.GetHoverRow(), -1) << "beyond the name's text";
  // The row is hovered again first, because the step before had already cleared it and
  // OnMouseLeave would otherwise have nothing to undo.
  grid.OnMouseMove(0, CPoint(name.left + 3, (name.top + name.bottom) / 2));
  grid.OnMouseLeave();
  EXPECT_EQ(grid.GetHoverRow(), -1);
  // New alerts wait for the service's signal message; several share one refresh.
  EXPECT_EQ(pPane->GetQueueLength(), 0) << "new alerts are not a tab change";
  EXPECT_TRUE(data.IsRefreshPending());
  int before = pPane->GetRepaintCount();
  SignalMessage(pPane);
  SignalMessage(pPane);
  // The first message finds a refresh pending, repaints and clears the mark; the second finds none
  // and does nothing. Three blocks and two messages thus cost a single repaint.
  EXPECT_EQ(pPane->GetRepaintCount(), before + 1);
  EXPECT_FALSE(data.IsRefreshPending());

  // 1629 repaints only for the tab's own list; the overview only for an empty key.
  before = pPane->GetRepaintCount();
  // OnTabDataChanged puts an id in the queue and OnSignalChanged takes one out, called by hand
  // here. An id that does not concern the shown tab is still taken out, which is why the queue is
  // empty after both rounds.
  pPane->GetAdapter()->OnTabDataChanged("AL000902.TW");
  pPane->OnSignalChanged(0, 0);
  EXPECT_EQ(pPane->GetRepaintCount(), before) << "on the overview";
  pPane->GetAdapter()->OnTabDataChanged("");
  pPane->OnSignalChanged(0, 0);
  EXPECT_EQ(pPane->GetRepaintCount(), before + 1);
  EXPECT_EQ(pPane->GetQueueLength(), 0);

  // Space steps to tab 1 (the first list: nothing yet), its title and hidden alert column.
  pPane->OnKeyDown(VK_SPACE, 1, 0);
  EXPECT_EQ(pPane->GetTabs().GetCurSel(), 1);
  EXPECT_GT(pPane->GetTitleHeight(), 0);
  EXPECT_EQ(data.GetItemCount(), 0);
  EXPECT_FALSE(grid.IsColumnShown(7));
  pPane->OnKeyDown(VK_SPACE, 1, 0);
  EXPECT_EQ(data.GetItemCount(), 2) << "tab 2: AL000902.TW";
  EXPECT_EQ(data.GetFullHistoryAlertID(), "AL000902.TW") << "the shown list keeps all its alerts";
  // The mark is cleared by hand so that the check after the next block tells about that block
  // alone.
  data.SetRefreshPending(FALSE);
  Feed(Block("AL000903", 2, {{36020, 59500}}));
  EXPECT_FALSE(data.IsRefreshPending()) << "not this tab's list";
  Feed(Block("AL000902", 3, {{36030, 63000}}));
  EXPECT_TRUE(data.IsRefreshPending());
  EXPECT_EQ(data.GetItemCount(), 3);
  // Three alerts of AL000902 (numbers 1 to 3) and two of AL000903 (1 and 2) make five over the
  // lists together, while the shown tab counts just its own three.
  EXPECT_EQ(data.GetAllCount(), 5);

  // Rotation skips the overview: from the last tab back to tab 1.
  pPane->GetSignalModeData()->SetRotate(1);
  pPane->OnKeyDown(VK_SPACE, 1, 0);
  EXPECT_EQ(pPane->GetTabs().GetCurSel(), 3);
  // Timer 4 drives the rotation. It is called directly, so the test does not wait for the real
  // interval; from tab 3 the next stop is 1 and not 0.
  pPane->OnTimer(4);
  EXPECT_EQ(pPane->GetTabs().GetCurSel(), 1);
  pPane->OnKeyDown(VK_BACK, 1, 0);
  EXPECT_EQ(pPane->GetTabs().GetCurSel(), 0) << "Backspace steps back, the overview too";

  // Hidden, the board hears nothing; shown again, it reloads the day.
  Feed(Block("AL000901", 1, {{36040, 60000}}));
  // Taken after the block that still arrived on the overview and before hiding, so a difference
  // later could come only from the block fed while the pane was hidden.
  const int all = data.GetAllCount();
  pPane->ShowPane(FALSE);
  Feed(Block("AL000901", 2, {{36050, 60000}}));
  EXPECT_EQ(data.GetAllCount(), all) << "the lists are not subscribed while hidden";
  pPane->ShowPane(TRUE);
}

TEST_F(SignalPaneTest, TheAdapterQueuesFromTwoThreadsAndThePaneDrainsInOrder) {
  CSignalPaneWnd* pPane = OpenPane({"AL000901.TW"});
  ASSERT_NE(pPane, nullptr);
  EXPECT_EQ(pPane->GetTabs().GetItemCount(), 1);
  EXPECT_GT(pPane->GetTitleHeight(), 0) << "a single list has its title";
  // The test holds its own share of the adapter, so the object outlives the pane and can still be
  // called after Close at the end.
  std::shared_ptr<CSigalUIEventAdapter> adapter = pPane->GetAdapter();
  ASSERT_NE(adapter, nullptr);
  constexpr int kEach = 200;
  auto run = [&adapter](const char* id) {
    for (int i = 0; i < kEach; i++) adapter->OnTabDataChanged(id);
  };
  std::thread a(run, "AL000901.TW"), b(run, "AL000902.TW");
  a.join();
  b.join();
  // Both threads have been joined and no message has been dispatched yet, so the queue must hold
  // 200 + 200 = 400 ids. A smaller number would mean that a push was lost between the threads.
  ASSERT_EQ(pPane->GetQueueLength(), 2 * kEach);
  // Each posted 1629 takes one id; with one list every change repaints.
  const int before = pPane->GetRepaintCount();
  MSG msg;
  int posted = 0;
  // The filter lets through just the pane's own change message, so no timer or paint gets in
  // between. The loop ends when no posted message is left, and one id per message must then leave
  // the queue empty.
  while (::PeekMessage(&msg, pPane->m_hWnd, WM_SIGNAL_CHANGED, WM_SIGNAL_CHANGED, PM_REMOVE)) {
    ::DispatchMessage(&msg);
    posted++;
  }
  EXPECT_EQ(posted, 2 * kEach);
  EXPECT_EQ(pPane->GetQueueLength(), 0);
  EXPECT_EQ(pPane->GetRepaintCount(), before + 2 * kEach);
  // A pane gone: the adapter it handed out does nothing.
  Close();
  // Nothing is compared here: the point is that both calls return although their pane is
  // destroyed.
  adapter->OnTabDataChanged("AL000901.TW");
  adapter->RequestRefresh();
}

TEST_F(SignalPaneTest, TheSheetRefusesNoColumnAppliesOnOkAndKeepsOnCancel) {
  zephtest::RegionResourceScope region;
  CSignalPaneWnd* pPane = OpenPane({"AL000001.TW", "AL000002.TW"});
  ASSERT_NE(pPane, nullptr);
  CSignalModeData* pData = pPane->GetSignalModeData();
  // This brings the chosen lists in line with the active ones, so the alert page opens with two
  // entries, both ticked, and a cancelled sheet still has two chosen lists.
  pData->CopyAlertIDs(pData->GetAlertIDs());
  std::vector<UINT> told;
  const SettingsSheetHooks saved = GetSettingsSheetHooks();
  // The hook notes the message's id and answers at once. A real message box would stop the modal
  // sheet until somebody closed it.
  GetSettingsSheetHooks().fnShowMessageId = [&told](CWnd*, UINT nID, UINT) {
    told.push_back(nID);
    return IDOK;
  };
  // Cancel comes first because it must leave the settings as they were; the OK round then starts
  // from the same defaults and changes them.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    told.clear();
    // Command opens the sheet modally and does not return until it closes, so what is done to the
    // sheet has to run from this driver meanwhile.
    dlgtest::Driver d({[&](HWND dlg) {
      HWND page = NULL;
      for (HWND c = ::GetWindow(dlg, GW_CHILD); c && !page; c = ::GetWindow(c, GW_HWNDNEXT))
        if (::GetDlgItem(c, 1202)) page = c;
      ASSERT_NE(page, (HWND)NULL);
      auto* pList = dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(page, 1202)));
      ASSERT_NE(pList, nullptr);
      ASSERT_EQ(pList->GetCount(), 5) << "the movable columns 2-6";
      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, 1202)));
      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, 1245))) << "the speed belongs to the marquee";
      ::SendDlgItemMessageA(page, 1161, BM_CLICK, 0, 0);
      // The click switches from the board to the marquee, and the two controls swap: the speed
      // opens and the column list is greyed. The list's checks can still be set from code, which
      // the steps below rely on.
      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, 1245)));
      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, 1202)));
      for (int i = 0; i < pList->GetCount(); i++) pList->SetCheck(i, 0);
      if (ok) {
        ::SendMessageA(dlg, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(::IsWindow(dlg)) << "no column: the sheet stays open";
        pList->SetCheck(4, 1);  // field 6
        // Entry i of the list is field i + 2, so entry 4 is field 6. Button 1101 then moves the
        // selected entry up past field 5, which gives the order 0,1,2,3,4,6,5,7 expected after OK.
        pList->SetCurSel(4);
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), (LPARAM)::GetDlgItem(page, 1101));
        // The alert page: the two lists chosen and active; none active is refused.
        ::SendMessageA(dlg, WM_COMMAND, 1116, 0);
        HWND alerts = NULL;
        // The page is recognised by control 1203. Control 1202 would not do, since both the column
        // page and this one have a control of that number.
        for (HWND c = ::GetWindow(dlg, GW_CHILD); c && !alerts; c = ::GetWindow(c, GW_HWNDNEXT))
          if (::GetDlgItem(c, 1203)) alerts = c;
        ASSERT_NE(alerts, (HWND)NULL);
        auto* pChosen = dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(alerts, 1203)));
        ASSERT_NE(pChosen, nullptr);
        ASSERT_EQ(pChosen->GetCount(), 2);
        EXPECT_EQ(pChosen->GetCheck(0) + pChosen->GetCheck(1), 2);
        EXPECT_GT(::SendDlgItemMessageA(alerts, 1202, LB_GETCOUNT, 0, 0), 0) << "the Taiwan group's other alerts";
        pChosen->SetCheck(0, 0);
        pChosen->SetCheck(1, 0);
        ::SendMessageA(dlg, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(::IsWindow(dlg)) << "no active alert: the sheet stays open";
        // One alert must be active again before the sheet accepts OK. Button 1103 then adds a list
        // from the left side, already ticked, so three are chosen and two of them active.
        pChosen->SetCheck(0, 1);
        ::SendMessageA(alerts, WM_COMMAND, MAKEWPARAM(1103, BN_CLICKED), (LPARAM)::GetDlgItem(alerts, 1103));
        EXPECT_EQ(pChosen->GetCount(), 3);
        EXPECT_EQ(pChosen->GetCheck(2), 1) << "an added alert is active";
        ::SendMessageA(dlg, WM_COMMAND, 1117, 0);  // the condition page, seen once
        dlgtest::Ok(dlg);
      } else {
        dlgtest::Cancel(dlg);
      }
    }});
    Command(pPane, 6115);
    EXPECT_EQ(d.Ran(), 1u);
    EXPECT_EQ(pData->GetType(), ok ? 2 : 1);
    std::vector<UINT> order, shown;
    for (INT_PTR i = 0; i < pData->GetAllFieldSort().GetSize(); i++) order.push_back(pData->GetAllFieldSort()[i]);
    for (INT_PTR i = 0; i < pData->GetSelectField().GetSize(); i++) shown.push_back(pData->GetSelectField()[i]);
    EXPECT_EQ(order, ok ? (std::vector<UINT>{0, 1, 2, 3, 4, 6, 5, 7}) : (std::vector<UINT>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(shown, ok ? (std::vector<UINT>{6}) : (std::vector<UINT>{2, 3, 4, 5, 6}));
    EXPECT_EQ(pPane->GetMarquee().IsWindowVisible(), ok ? TRUE : FALSE) << "the marquee replaces the board";
    EXPECT_EQ(pPane->GetMarquee().GetActive(), ok ? 1 : 0) << "and runs";
    // The two refusals in the order they were provoked: first the sheet without a column, then the
    // one without an active alert. The final OK adds no message.
    EXPECT_EQ(told, ok ? (std::vector<UINT>{43529, 43509}) : std::vector<UINT>{});
    EXPECT_EQ(pData->GetAlertSelectIDs().GetSize(), ok ? 3 : 2);
    ASSERT_EQ(pData->GetAlertCount(), 2) << "the first and the added one";
    EXPECT_EQ(pData->GetAlertIDs()[0], "AL000001.TW");
    // Both rounds end with two active lists, so the overview and two list tabs make three either
    // way, though after OK the second tab belongs to the added list.
    EXPECT_EQ(pPane->GetTabs().GetItemCount(), 3);
    EXPECT_EQ(pData->GetConditions().size(), ok ? 6u : 0u) << "one per head of the condition page, all off";
  }
  GetSettingsSheetHooks() = saved;
}

// The board on a PDF printer page: its grid with the alerts and the tab strip leave ink.
TEST_F(SignalPaneTest, TheBoardPrintsToAPdfPage) {
  CSignalPaneWnd* pPane = OpenPane({"AL000901.TW", "AL000902.TW"});
  ASSERT_NE(pPane, nullptr);
  Feed(Block("AL000901", 1, {{36000, 61000}, {36005, 59000}}));
  zephtest::TempDir tmp;
  const std::string pdf = tmp.file("signal.pdf");
  HDC hdc = zwin::CreatePdfPrinterDC(zwin::ToWinPath(pdf).c_str(), 2100, 2970);
  ASSERT_NE(hdc, nullptr);
  CDC dc;
  dc.Attach(hdc);
  DOCINFOA di{sizeof di, "signal", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(hdc, &di), 0);
  ASSERT_GT(StartPage(hdc), 0);
  pPane->PrintPaneAt(&dc, TRUE, 1, CRect(0, 0, 0, 0), 0, 0);
  // This counts the different colours a window left on the page, reading every second pixel each
  // way. The pane is printed at the page's origin at scale 1, so a child's place within the pane
  // is also its place on the page. It has to run before EndPage, while the page is still open for
  // reading.
  auto colours = [hdc, pPane](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    pPane->ScreenToClient(&r);
    std::set<COLORREF> c;
    for (int y = r.top; y < r.bottom; y += 2)
      for (int x = r.left; x < r.right; x += 2) c.insert(GetPixel(hdc, x, y) & 0xFFFFFF);
    return c.size();
  };
  EXPECT_GE(colours(pPane->GetGrid()), 4u) << "header, rows and the alerts' coloured texts";
  EXPECT_GE(colours(pPane->GetTabs()), 2u) << "the tab strip";
  ASSERT_GT(EndPage(hdc), 0);
  ASSERT_GT(EndDoc(hdc), 0);
  // Without Detach the CDC's destructor would delete the same handle a second time after DeleteDC.
  dc.Detach();
  DeleteDC(hdc);
  struct stat st {};
  ASSERT_EQ(stat(pdf.c_str(), &st), 0);
  EXPECT_GT(st.st_size, 1000);
  // On its page printed whole: at the pane's place, below the band.
  const quotetest::PageInk ink = quotetest::PrintedPageInk(m_pPage, pPane);
  EXPECT_GT(ink.inPane, ink.paneSamples / 2);
  EXPECT_EQ(ink.astray, 0) << "ink off the page's picture and the bands";
}

}  // namespace

#include "SignalFilterPage.h"
#include "SignalSettingSheet.h"
#include "SymbolTableMgr.h"

namespace {

TEST_F(SignalPaneTest, TheExchangeAndWatchListFiltersPassOnlyTheirAlerts) {
  CSignalPaneWnd* pPane = OpenPane({"AL000901.TW"});
  ASSERT_NE(pPane, nullptr);
  CSignalModeData* d = pPane->GetSignalModeData();
  CSignalUIDataManager& data = pPane->GetDataManager();
  CSymbolTableMgr tables;  // the exchanges and average volumes of the scenario's symbols
  m_stock.tables = &tables;
  // Declared after the tables, so it is destroyed before them: the stock manager's pointer is
  // cleared while they still exist, also when an ASSERT leaves the test early.
  struct Restore {
    pagetest::CFakeStockMgr& s;
    ~Restore() { s.tables = nullptr; }
  } restore{m_stock};
  CUIntArray hk;
  hk.Add(7);
  d->SetFilterByExch(1);
  d->SetExchIDs(hk);
  d->SetExchFlag(2, 1);
  // Changes to the settings reach the filter through SetModeData, and the wait lets the worker
  // finish subscribing again. A block fed sooner could be missed, and the test would blame the
  // filter.
  data.SetModeData(d);
  data.WaitForWorker();  // subscribed before the proxy sends
  Feed(Block("AL000901", 1, {{36000, 61000}}));
  EXPECT_EQ(data.GetItemCount(), 0) << "a Taiwan alert with only Hong Kong chosen";
  CUIntArray tw;
  tw.Add(1);
  d->SetExchIDs(tw);
  d->SetExchFlag(1, 1);  // the OTC entry alone lets Taiwan's alerts through
  data.SetModeData(d);
  data.WaitForWorker();  // subscribed before the proxy sends
  // The blocks of this test have numbers of their own, so an alert that stays out was stopped by
  // the filter and not taken for one seen before.
  Feed(Block("AL000901", 2, {{36005, 61000}}));
  EXPECT_EQ(data.GetItemCount(), 1);

  // An average volume below Taiwan's threshold keeps the alert out.
  long avg = 0;
  ASSERT_TRUE(tables.LookUpSymbolGetExAttr(178, "2330.TW", "", avg));
  d->SetAvgVolFilterOn(1, 5);
  // The limit is inclusive: with the average plus one as threshold the alert is dropped, and with
  // the average itself it passes. Index 5 is Taiwan.
  d->SetAvgVolThreshold(static_cast<int>(avg) + 1, 5);
  data.SetModeData(d);
  data.WaitForWorker();  // subscribed before the proxy sends
  // Read after SetModeData, because new settings may also change what is counted among the earlier
  // alerts.
  const int kept = data.GetItemCount();
  Feed(Block("AL000901", 5, {{36007, 61000}}));
  EXPECT_EQ(data.GetItemCount(), kept);
  d->SetAvgVolThreshold(static_cast<int>(avg), 5);
  data.SetModeData(d);
  data.WaitForWorker();  // subscribed before the proxy sends
  Feed(Block("AL000901", 6, {{36008, 61000}}));
  EXPECT_EQ(data.GetItemCount(), kept + 1) << "at the threshold it passes";
  // The volume filter is switched off, and the exchange filter below, so that the watch list alone
  // decides in the last part. Both take effect with the next SetModeData.
  d->SetAvgVolFilterOn(0, 5);

  // Only the watch list's symbols.
  m_stock.makeList = [](CListID*) {
    auto* l = new CStockList;
    l->Add("2317.TW");
    return l;
  };
  d->SetFilterByExch(0);
  d->SetUseWatchList(1);
  d->SetSymbolList(CListID(1, "W1"));
  data.SetModeData(d);
  data.WaitForWorker();  // subscribed before the proxy sends
  const int before = data.GetItemCount();
  Feed(Block("AL000901", 3, {{36010, 61000}}, "2330.TW"));
  EXPECT_EQ(data.GetItemCount(), before) << "not in the watch list";
  // The lower-case symbol must match 2317.TW in the list. The time of the newest row, checked
  // below, proves that this alert was added and not the one refused before it.
  Feed(Block("AL000901", 4, {{36015, 61000}}, "2317.tw"));
  ASSERT_EQ(data.GetItemCount(), before + 1) << "any case";
  ASSERT_NE(data.GetItemAt(0), nullptr);
  EXPECT_EQ(data.GetItemAt(0)->m_nSeconds, 36015);
}

// The region's resources are a member, so they are there before SetUp and remain until after
// TearDown. The messages a sheet would show are gathered in m_told, which a test empties before
// each round.
class SignalFilterSheetTest : public SignalPaneTest {
 protected:
  void SetUp() override {
    SignalPaneTest::SetUp();
    m_saved = GetSettingsSheetHooks();
    GetSettingsSheetHooks().fnShowMessageId = [this](CWnd*, UINT nID, UINT) {
      m_told.push_back(nID);
      return IDOK;
    };
  }
  void TearDown() override {
    GetSettingsSheetHooks() = m_saved;
    SignalPaneTest::TearDown();
  }
  // FromHandlePermanent finds just windows that already have an object of their own and makes no
  // temporary one, so the result is null if the page has not attached its list. Callers check for
  // that.
  static CCheckListBox* Exchanges(HWND page) {
    return dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(page, 1202)));
  }
  zephtest::RegionResourceScope m_region;
  SettingsSheetHooks m_saved;
  std::vector<UINT> m_told;
};

TEST_F(SignalFilterSheetTest, ExchangeEntriesRefusalsAndTheStoredIds) {
  struct Case {
    bool tse, otc;
    // The ids hold a 1 for each ticked entry of exchange 1, so both entries give {1, 1} and OTC
    // alone gives {1}. The ids cannot tell which entry it was; the flags 0 and 1 do.
    std::vector<UINT> ids;
  } cases[] = {{true, true, {1, 1}}, {false, true, {1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tse);
    m_told.clear();
    CSignalSettingSheet sheet(nullptr);
    bool boxFollows = false, cleared = false;
    dlgtest::Driver driver({[&](HWND dlg) {
                              ::SendMessageA(dlg, WM_COMMAND, 1118, 0);
                              HWND page = sheet.GetFilterPage().GetSafeHwnd();
                              if (dlgtest::Driver::Waiting(page != NULL)) return;
                              CCheckListBox* pList = Exchanges(page);
                              ASSERT_NE(pList, nullptr);
                              const int tse = sheet.GetFilterPage().GetSpecialIndex(0);
                              const int otc = sheet.GetFilterPage().GetSpecialIndex(1);
                              ASSERT_GE(tse, 0);
                              ASSERT_EQ(otc, tse + 1) << "exchange 1 as two entries";
                              // A price filter switched on with no market set is refused.
                              ::SendDlgItemMessageA(page, 1181, BM_CLICK, 0, 0);
                              // This OK is refused with the first message of the expected pair.
                              // The filter is clicked off again right after, so that the later
                              // refusal can have no reason but the missing exchange entry.
                              dlgtest::Ok(dlg);
                              ::SendDlgItemMessageA(page, 1181, BM_CLICK, 0, 0);
                              // The exchange box follows the entries; unticking it clears them.
                              pList->SetCheck(tse, 1);
                              ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(1202, CLBN_CHKCHANGE), (LPARAM)pList->m_hWnd);
                              // SetCheck does not notify the page by itself, so the change message
                              // was sent by hand; the page ticks its exchange box in answer to it.
                              boxFollows = ::IsDlgButtonChecked(page, 1183) == BST_CHECKED;
                              ::SendDlgItemMessageA(page, 1183, BM_CLICK, 0, 0);
                              cleared = pList->GetCheck(tse) == 0;
                              ::SendDlgItemMessageA(page, 1183, BM_CLICK, 0, 0);
                              dlgtest::Ok(dlg);  // the box on, no entry: refused
                              pList->SetCheck(tse, c.tse ? 1 : 0);
                              pList->SetCheck(otc, c.otc ? 1 : 0);
                              dlgtest::Ok(dlg);
                            }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_TRUE(boxFollows);
    EXPECT_TRUE(cleared);
    // Exactly two messages also means that the third OK, with an entry ticked, was accepted
    // without one.
    EXPECT_EQ(m_told, (std::vector<UINT>{43527, 43512}));
    CSignalModeData& d = sheet.GetData();
    std::vector<UINT> ids;
    for (INT_PTR i = 0; i < d.GetExchIDs().GetSize(); i++) ids.push_back(d.GetExchIDs()[i]);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(d.GetExchFlag(0), c.tse ? 1 : 0);
    EXPECT_EQ(d.GetExchFlag(1), 1);
    EXPECT_EQ(d.GetFilterByExch(), 1);
  }
}

TEST_F(SignalFilterSheetTest, ThePriceDialogKeepsUnavailableMarketsAndZeroesThoseTurnedOff) {
  CSignalModeData d;
  d.SetPriceFilterOn(1, 5);  // Taiwan
  d.SetPriceThreshold(5000, 5);
  d.SetPriceFilterOn(1, 4);  // Hong Kong, not available without its bit
  d.SetPriceThreshold(700, 4);
  CSignalPriceFilterDlg dlg;
  // The second argument holds the available markets as bits. With 1 Taiwan can be edited, while
  // Hong Kong is greyed although its filter is stored as on.
  dlg.Init(d, 1);
  // Both start with the value that fails the checks, so a driver step that never ran cannot pass
  // for a good result.
  bool hkEnabled = true, twShown = false;
  dlgtest::Driver driver({[&](HWND h) {
    hkEnabled = ::IsWindowEnabled(::GetDlgItem(h, 1185)) != FALSE;
    char text[32] = "";
    ::GetDlgItemTextA(h, 1126, text, sizeof text);
    twShown = std::string(text) == "50.00";
    ::SendDlgItemMessageA(h, 1186, BM_CLICK, 0, 0);  // Taiwan off
    dlgtest::Ok(h);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(hkEnabled);
  EXPECT_TRUE(twShown) << "hundredths shown with two decimals";
  // The results go back into the settings here, after the dialog has closed. Taiwan was switched
  // off, so its 5000 becomes 0 along with the flag; Hong Kong could not be edited, so its flag and
  // 700 stay.
  dlg.WriteBack(d);
  EXPECT_EQ(d.IsPriceFilterOn(5), 0);
  EXPECT_EQ(d.GetPriceThreshold(5), 0);
  EXPECT_EQ(d.IsPriceFilterOn(4), 1) << "the stored flag stays";
  EXPECT_EQ(d.GetPriceThreshold(4), 700);
}

}  // namespace

namespace {

// The pixel just inside a cell's top left corner, the grid drawn into a bitmap.
COLORREF CellCorner(CSignalBoardGrid& grid, int nRow, int nCol) {
  RECT rc{};
  if (!grid.GetCellRect(nRow, nCol, &rc)) return CLR_INVALID;
  CClientDC dc(&grid);
  CDC mem;
  CBitmap bmp;
  CRect client;
  grid.GetClientRect(&client);
  // The bitmap is made to match the window's DC and not the memory DC: a new memory DC holds a
  // monochrome bitmap, and one made to match it would lose the colours compared here.
  if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
    return CLR_INVALID;
  CBitmap* pOld = mem.SelectObject(&bmp);
  grid.PrintTo(&mem, 1);
  const COLORREF c = mem.GetPixel(rc.left + 1, rc.top + 1);
  // The old bitmap goes back in before the function ends, since a bitmap must not be deleted while
  // it is selected into a DC.
  mem.SelectObject(pOld);
  return c;
}

}  // namespace

TEST_F(SignalPaneTest, LimitPricesOfTheAlertsDayMarkThePriceAndTheTipListsTheColumns) {
  CSignalPaneWnd* pPane = OpenPane({"AL000901.TW"});
  ASSERT_NE(pPane, nullptr);
  CSymbolTableMgr tables;
  m_stock.tables = &tables;
  struct Restore {
    pagetest::CFakeStockMgr& s;
    ~Restore() { s.tables = nullptr; }
  } restore{m_stock};
  int day = 0, up = 0, down = 0;
  ASSERT_TRUE(tables.LookUpSymbolGetInt(169, "2330.TW", "", day));
  ASSERT_TRUE(tables.LookUpSymbolGetInt(170, "2330.TW", "", up));
  ASSERT_TRUE(tables.LookUpSymbolGetInt(171, "2330.TW", "", down));
  pPane->MoveWindow(0, 0, 900, 300);
  CSignalBoardGrid& grid = pPane->GetGrid();
  int priceCol = -1;
  // The price is looked up by its field number because the order of the columns is a setting, so
  // its position is not fixed.
  for (int c = 0; c < grid.GetColumnCount(); c++)
    if (grid.FieldAt(c) == 2) priceCol = c;
  ASSERT_GE(priceCol, 0);
  struct Case {
    int date, price, limit;
    const char* what;
  } cases[] = {{day, up, up, "at the limit up"},
               {day, down, up, "at the limit down (the up limit is still read)"},
               {day + 1, up, 0, "another day's limits do not hold"}};
  int seq = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round uses the next number and a time one second later (36001, 36002, 36003), so its
    // alert is new and lands in row 0, where the checks look.
    std::vector<unsigned char> block = Block("AL000901", seq, {{36000 + seq, c.price}});
    // Block has no parameter for the day and would leave the default one, so the date is written
    // straight into the header at the front of the bytes. The limits count only when this day
    // equals the one they were read for.
    reinterpret_cast<SignalBlockHeader*>(block.data())->tradeDate = static_cast<uint32_t>(c.date);
    seq++;
    Feed(block);
    auto item = pPane->GetDataManager().GetItemAt(0);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->m_nPrice, c.price);
    EXPECT_EQ(grid.RowTexts(*item).nUpLimit, c.limit);
    EXPECT_EQ(item->m_nUpLimit, 0) << "the shared alert is left as it came";
    // The first cell of the same row serves as the plain background, so the comparison depends on
    // no particular colour and is not disturbed by colours that differ from row to row.
    const COLORREF bg = CellCorner(grid, 0, priceCol), row = CellCorner(grid, 0, 0);
    if (c.date == day) {
      EXPECT_NE(bg, row) << "the price at its limit has a background of its own";
    } else {
      EXPECT_EQ(bg, row);
    }
  }

  // The tip: one line per shown column, the name without its code, the ratio with its sign.
  const CString tip = grid.GetTipText(0);
  int lines = 0, shown = 0;
  // Each line of the tip ends with a carriage return, so counting those gives the number of lines
  // to compare with the columns shown.
  for (int i = 0; i < tip.GetLength(); i++) lines += tip[i] == '\r';
  for (int c = 0; c < grid.GetColumnCount(); c++) shown += grid.IsColumnShown(c) ? 1 : 0;
  EXPECT_EQ(lines, shown) << static_cast<LPCSTR>(tip);
  EXPECT_NE(tip.Find(grid.CellText(0, priceCol)), -1);
  // The percent sign directly before a line end shows that the ratio is written with its sign at
  // the end of its line.
  EXPECT_NE(tip.Find("%\r"), -1);
  EXPECT_TRUE(grid.GetTipText(50).IsEmpty()) << "no tip below the last alert";
  RECT cell{};
  ASSERT_TRUE(grid.GetCellRect(0, priceCol, &cell));
  EXPECT_EQ(grid.OnToolHitTest(CPoint(cell.left + 2, cell.top + 2), nullptr), priceCol);
}

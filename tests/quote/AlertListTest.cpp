// The alert list: the alert grid in the time-and-sales pane's alert mode, fed
// by the symbol-alert store from its worker thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../workspace/FakeStockMgr.h"
#include "../workspace/ScenarioPageFixture.h"
#include "AlertMarkHost.h"
#include "AlertGrid.h"
#include "AlertListView.h"
#include "AlertSourceDlg.h"
#include "AlertWaitDlg.h"
#include "LumoSymbolAlertData.h"
#include "QuoteRow.h"
#include "RegionResources.h"
#include "SymbolTableMgr.h"
#include "ThreadLoopPump.h"
#include "ZEVModeData.h"
#include "ZEVPaneWnd.h"

namespace {

const char kStrategy[] = "策略訊號";

StrategyStoreItem Record(const std::string& symbol, int kind, const char* condition, double price = 20,
                         double ref = 19, int time = 93000, const char* source = kStrategy) {
  auto r = std::make_shared<StrategyStoreData>();
  r->strSymbol = symbol.c_str();
  r->nKind = kind;
  r->strCondition = condition;
  r->strMsg = condition;
  r->strSource = source;
  r->dPrice = price;
  r->dPreClose = ref;
  r->nTime[0] = time;
  r->dVol = 5;
  r->dTotalVol = 1200;
  return r;
}

class AlertListTest : public panetest::ScenarioPageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override { return {{5, RUNTIME_CLASS(ZEVPaneWnd)}}; }
  void SetUp() override {
    ScenarioPageFixture::SetUp();
    m_savedHooks = GetModeDataHooks();
    m_savedSources = GetZEVModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };
    GetZEVModeDataHooks().fnTriggerSourceAllowed = [](int) { return TRUE; };
    GetZEVModeDataHooks().fnTriggerSourceName = [](int n) { return CString(n == 0 ? kStrategy : "價格警示"); };
    LumoSymbolAlertDataInit();
    m_pStore = GetILumoSymbolAlertData();
    m_pRecords = GetILumoSymbolAlertDataHandle();
  }
  void TearDown() override {
    Close();
    LumoSymbolAlertDataFini();
    GetZEVModeDataHooks() = m_savedSources;
    GetModeDataHooks() = m_savedHooks;
    ScenarioPageFixture::TearDown();
  }
  // The alert pane bound to the test's store, its day's records loaded.
  CAlertGrid* OpenGrid() {
    if (!Open({panetest::Page({{{5}}})})) return nullptr;
    CPaneFrame* pFrame = FrameAt(0);
    m_pPane = pFrame ? dynamic_cast<ZEVPaneWnd*>(pFrame->GetActivePaneWnd()) : nullptr;
    auto* pView = m_pPane ? dynamic_cast<CAlertListView*>(m_pPane->GetView()) : nullptr;
    if (!pView) return nullptr;
    CAlertGrid* pGrid = &pView->GetGrid();
    pGrid->SetDataStore(m_pStore);
    if (!pGrid->ApplySettings(m_pPane->GetTSModeData())) return nullptr;
    Settle();
    return pGrid;
  }
  // The store's worker has told the grid everything, and the grid's posts ran.
  void Settle() {
    m_pStore->Flush();
    zephtest::PumpThreadLoop();
  }
  static std::vector<std::string> Rows(CAlertGrid* g) {
    std::vector<std::string> out;
    for (int r = 0; r < g->GetRowCount(); r++) {
      CString s;
      g->GetRowSymbol(r, &s);
      out.push_back(std::string(s));
    }
    return out;
  }
  static void SelectTab(CAlertGrid* g, int t) {
    g->GetTabCtrl().SetCurSel(t);
    g->OnTabChanged();
  }

  pagetest::CFakeStockMgr m_stock;
  ModeDataHooks m_savedHooks;
  ZEVModeDataHooks m_savedSources;
  ILumoSymbolAlertData* m_pStore = nullptr;
  ILumoSymbolAlertDataHandle* m_pRecords = nullptr;
  ZEVPaneWnd* m_pPane = nullptr;
};

TEST_F(AlertListTest, TheDaysAlertsAndNewOnesFillTheTabsByKind) {
  ASSERT_GE(m_ids.size(), 4u);
  m_pRecords->AddRecord(Record(m_ids[0], 1, "漲停"));
  m_pRecords->AddRecord(Record(m_ids[1], 2, "跌停"));
  m_pRecords->AddRecord(Record(m_ids[2], 5, "爆量"));
  // A source the list does not show is neither listed nor kept.
  m_pRecords->AddRecord(Record(m_ids[3], 1, "急漲", 20, 19, 93000, "其他"));
  CAlertGrid* g = OpenGrid();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Rows(g), (std::vector<std::string>{m_ids[2], m_ids[1], m_ids[0]})) << "newest first";
  SelectTab(g, 1);
  EXPECT_EQ(Rows(g), std::vector<std::string>{m_ids[0]});
  SelectTab(g, 2);
  EXPECT_EQ(Rows(g), std::vector<std::string>{m_ids[1]});

  // A new alert of kind 2 comes first in tab 2 and in tab 0, not in tab 1.
  m_pRecords->AddRecord(Record(m_ids[3], 2, "急跌"));
  Settle();
  EXPECT_EQ(Rows(g).front(), m_ids[3]);
  EXPECT_EQ(g->GetRowCount(), 2);
  SelectTab(g, 1);
  EXPECT_EQ(Rows(g), std::vector<std::string>{m_ids[0]});
  SelectTab(g, 0);
  EXPECT_EQ(Rows(g), (std::vector<std::string>{m_ids[3], m_ids[2], m_ids[1], m_ids[0]}));

  // In the tab lists a new symbol waits while the pane is paused and shows when released.
  g->SetListMode(1);
  ASSERT_EQ(g->GetRowCount(), 4);
  m_pPane->GetView()->SetPaused(1);
  auto late = Record(m_ids.back(), 1, "創今日新高");
  m_pRecords->AddRecord(late);
  Settle();
  EXPECT_EQ(g->GetRowCount(), 4);
  m_pPane->GetView()->SetPaused(0);
  Settle();
  EXPECT_EQ(g->GetRowCount(), 5);

  // A reset of the day empties every tab.
  m_pStore->Reset(0);
  Settle();
  EXPECT_EQ(g->GetRowCount(), 0);
}

TEST_F(AlertListTest, TabbedModeKeepsOneRowPerSymbolAndHeaderClicksSortThreeWays) {
  ASSERT_GE(m_ids.size(), 3u);
  m_pRecords->AddRecord(Record(m_ids[1], 1, "急漲", 30, 29));
  m_pRecords->AddRecord(Record(m_ids[0], 1, "漲停", 10, 9));
  m_pRecords->AddRecord(Record(m_ids[1], 1, "漲停", 33, 29));  // the later one of the same symbol
  m_pRecords->AddRecord(Record(m_ids[2], 1, "急漲", 50, 49));
  CAlertGrid* g = OpenGrid();
  ASSERT_NE(g, nullptr);
  g->SetListMode(1);
  std::vector<std::string> bySymbol = {m_ids[0], m_ids[1], m_ids[2]};
  std::sort(bySymbol.begin(), bySymbol.end());
  EXPECT_EQ(Rows(g), bySymbol);
  CString text;
  for (int r = 0; r < g->GetRowCount(); r++) {
    if (g->GetRowAlert(r)->strSymbol == m_ids[1].c_str()) {
      EXPECT_EQ(g->GetRowAlert(r)->strCondition, "漲停");
    }
  }

  // Header clicks on the price column: one way, the other way, then no sort.
  int priceCol = -1;
  for (int c = 0; c < g->GetColumnCount(); c++)
    if (m_pPane->GetColumnKind(c) == 48) priceCol = c;
  ASSERT_GE(priceCol, 0);
  RECT rc{};
  ASSERT_TRUE(g->GetColumnRect(priceCol, &rc));
  const CPoint at((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  auto Click = [&] {
    g->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    g->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  };
  Click();
  EXPECT_EQ(g->GetSortOrder(), 1);
  EXPECT_EQ(Rows(g), (std::vector<std::string>{m_ids[0], m_ids[1], m_ids[2]})) << "10, 33, 50";
  Click();
  EXPECT_EQ(g->GetSortOrder(), 2);
  EXPECT_EQ(Rows(g), (std::vector<std::string>{m_ids[2], m_ids[1], m_ids[0]}));
  Click();
  EXPECT_EQ(g->GetSortOrder(), 0);
  EXPECT_EQ(g->GetSortKind(), CAlertGrid::kNoSort);
  EXPECT_EQ(m_pPane->GetTSModeData()->GetSortColumn(), 48) << "the column is kept";
  EXPECT_EQ(Rows(g), bySymbol);
}

TEST_F(AlertListTest, SearchesMatchCodesWholeIdsAndConditions) {
  m_pRecords->AddRecord(Record("1101.TW", 1, "漲停"));
  m_pRecords->AddRecord(Record("11011.TW", 2, "跌停"));
  m_pRecords->AddRecord(Record("2330.TW", 1, "急漲"));
  CAlertGrid* g = OpenGrid();
  ASSERT_NE(g, nullptr);
  const struct {
    int mode;
    const char* text;
    std::vector<std::string> rows;
  } cases[] = {
      {0, "1101", {"11011.TW", "1101.TW"}},
      {0, "1101.tw", {"1101.TW"}},
      {1, "漲", {"2330.TW", "1101.TW"}},
      {1, "", {"2330.TW", "11011.TW", "1101.TW"}},
      {0, "9999", {}},
  };
  for (const auto& c : cases) {
    g->OnAlertViewSelected(c.mode, c.text);
    EXPECT_EQ(Rows(g), c.rows) << c.mode << " " << c.text;
  }
  // The search is the page's: kept in the settings, and a typed text is submitted after the pause.
  EXPECT_EQ(m_pPane->GetTSModeData()->GetAlertViewID(), 0);
  CAlertFilterBar& bar = g->GetFilterBar();
  bar.SetMode(0);
  bar.m_edit.SetWindowText("2330");
  EXPECT_TRUE(bar.IsPending());
  bar.SendMessage(WM_TIMER, CAlertFilterBar::kTypingTimer);
  zephtest::PumpThreadLoop();
  EXPECT_EQ(Rows(g), std::vector<std::string>{"2330.TW"});
  EXPECT_EQ(m_pPane->GetTSModeData()->GetAlertViewName(), "2330");
  // A key typed into the focused edit box is the box's: the page around it,
  // which takes typed characters as a command, never sees it.
  bar.m_edit.SetWindowText("");
  // Placed and shown as the title row of a wide pane places it.
  bar.SetWindowPos(nullptr, 0, 0, 300, 20, SWP_NOZORDER | SWP_SHOWWINDOW);
  bar.m_edit.SetFocus();
  ASSERT_EQ(::GetFocus(), bar.m_edit.m_hWnd);
  MSG typed{bar.m_edit.m_hWnd, WM_CHAR, '7', 0, 0, {0, 0}};
  EXPECT_TRUE(CWnd::WalkPreTranslateTree(bar.GetTopLevelParent()->m_hWnd, &typed));
  EXPECT_EQ(bar.GetText(), "7");
}

// The tab lists' rows take their symbols' marks to the manager at the right
// end of the name cell as they are painted; rows scrolled off hide theirs;
// the single list shows none.
TEST_F(AlertListTest, TabListRowsRegisterTheirMarksAtTheNameCellsEnd) {
  zephtest::AlertMarkHost marks;
  ASSERT_TRUE(marks.IsReady());
  ASSERT_GE(m_ids.size(), 3u);
  for (size_t i = 0; i < 3; i++) m_pRecords->AddRecord(Record(m_ids[i], 1, "急漲"));
  CAlertGrid* g = OpenGrid();
  ASSERT_NE(g, nullptr);
  auto Paint = [&] { g->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); };
  Paint();
  int c = -1;
  EXPECT_FALSE(g->ShowsAlertMarks(&c)) << "the single list";
  const RECT any{1, 1, 5, 5};
  EXPECT_EQ(zephtest::AlertMarkHost::Registered(g->m_hWnd, m_ids[0].c_str(), any), 0);

  g->SetListMode(1);
  Paint();
  ASSERT_TRUE(g->ShowsAlertMarks(&c));
  EXPECT_EQ(c, 1) << "after the code column";
  RECT row{}, header{};
  ASSERT_TRUE(g->GetRowRect(0, &row));
  ASSERT_TRUE(g->GetColumnRect(c, &header));
  const CRect mark = g->AlertMarkRect(row, c);
  EXPECT_EQ(mark.right, header.right - 2);
  EXPECT_EQ(mark.Width(), mark.Height());
  EXPECT_EQ(mark.top, row.top + 1);
  EXPECT_TRUE(g->AlertMarkRect(CRect(), c).IsRectEmpty());
  for (const std::string& s : Rows(g)) EXPECT_EQ(zephtest::AlertMarkHost::Registered(g->m_hWnd, s.c_str(), any), 1) << s;

  // Without names there is no mark column.
  m_pPane->GetTSModeData()->SetShowSymbolnNameField(0);
  EXPECT_FALSE(g->ShowsAlertMarks(nullptr));
  m_pPane->GetTSModeData()->SetShowSymbolnNameField(1);

  // Back to the single list: the manager forgets them.
  g->SetListMode(0);
  Paint();
  for (const std::string& s : Rows(g)) EXPECT_EQ(zephtest::AlertMarkHost::Registered(g->m_hWnd, s.c_str(), any), 0) << s;
}

// The header's tips: the caption, with the order of the sorted column.
TEST_F(AlertListTest, HeaderTipsNameTheColumnAndItsSortOrder) {
  m_pRecords->AddRecord(Record(m_ids[0], 1, "漲停", 10, 9));
  m_pRecords->AddRecord(Record(m_ids[1], 1, "漲停", 20, 19));
  CAlertGrid* g = OpenGrid();
  ASSERT_NE(g, nullptr);
  g->SetListMode(1);
  int priceCol = -1;
  for (int c = 0; c < g->GetColumnCount(); c++)
    if (m_pPane->GetColumnKind(c) == 48) priceCol = c;
  ASSERT_GE(priceCol, 0);
  GRIDCOLUMNINFO info;
  ASSERT_TRUE(g->GetColumnInfo(priceCol, &info));
  const CString caption = info.strCaption;
  ASSERT_FALSE(caption.IsEmpty());
  EXPECT_EQ(g->GetHeaderTip(priceCol), caption);
  RECT rc{};
  ASSERT_TRUE(g->GetColumnRect(priceCol, &rc));
  const CPoint at((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  EXPECT_EQ(g->OnToolHitTest(at, nullptr), priceCol);
  RECT row{};
  ASSERT_TRUE(g->GetRowRect(0, &row));
  EXPECT_EQ(g->OnToolHitTest(CPoint(at.x, (row.top + row.bottom) / 2), nullptr), -1) << "rows have no tips";
  const char* orders[] = {"遞增", "遞減", nullptr};
  for (const char* order : orders) {
    g->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    g->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(g->GetHeaderTip(priceCol), order ? caption + " " + order : caption) << (order ? order : "none");
  }
  EXPECT_EQ(g->GetHeaderTip(g->GetColumnCount()), "");
}

// Trade prices take the decimals of the symbol's spread rule at that price;
// the exchange column names the symbol's exchange.
TEST_F(AlertListTest, PricesFollowTheSpreadRuleAndTheExchangeIsNamed) {
  ASSERT_FALSE(m_ids.empty());
  CSymbolTableMgr tables;
  m_stock.tables = &tables;
  int rule = 0, exch = 0;
  ASSERT_TRUE(tables.LookUpSymbolGetInt(1006, m_ids[0].c_str(), "", rule));
  ASSERT_GT(rule, 0) << "a TW stock has a rule";
  ASSERT_TRUE(tables.LookUpSymbolGetInt(112, m_ids[0].c_str(), "", exch));
  CAlertGrid grid(nullptr);
  CString text;
  // TW stock ticks: 0.05 below 50, 0.1 to 100, 0.5 to 500, 1 to 1000, 5 above.
  const struct {
    double price;
    const char* text;
  } cases[] = {{49.95, "49.95"}, {50.5, "50.5"}, {120.5, "120.5"}, {1085, "1085"}, {12.3, "12.30"}};
  for (const auto& c : cases) {
    auto r = Record(m_ids[0], 1, "漲停", c.price, c.price);
    EXPECT_NE(grid.FormatCell(r, 48, text), CAlertGrid::kNone) << c.price;
    EXPECT_EQ(text, c.text) << c.price;
  }
  CString name;
  int index = -1;
  ASSERT_TRUE(CQuoteRowQueue::GetExchangeName(exch, name, &index));
  EXPECT_EQ(grid.FormatCell(Record(m_ids[0], 1, "漲停"), 112, text), index);
  EXPECT_EQ(text, name);
}

// Records pour in from another thread while the window thread paints and switches tabs.
TEST_F(AlertListTest, RecordsFromAnotherThreadWhileTheGridPaints) {
  CAlertGrid* g = OpenGrid();
  ASSERT_NE(g, nullptr);
  constexpr int kRecords = 2000;
  std::thread feed([this] {
    for (int i = 0; i < kRecords; i++) m_pRecords->AddRecord(Record(m_ids[static_cast<size_t>(i) % m_ids.size()], 1 + i % 2, "急漲"));
  });
  for (int i = 0; i < 50; i++) {
    SelectTab(g, i % 3);
    g->UpdateWindow();
    g->Invalidate();
    zephtest::PumpThreadLoop();
  }
  feed.join();
  Settle();
  SelectTab(g, 0);
  EXPECT_EQ(g->GetRowCount(), kRecords);
  SelectTab(g, 1);
  EXPECT_EQ(g->GetRowCount(), kRecords / 2);
}

// A store whose worker answers a subscription before Subscribe has returned
// its handle: the answer must still load the day.
class CEagerStore : public ILumoSymbolAlertData {
 public:
  std::vector<StrategyStoreItem> day;
  IAlertDataSink* sink = nullptr;
  void OnTextMessage(LPCSTR) override {}
  void SetLoginValues(const std::vector<CString>&, LPCSTR) override {}
  void SetActive(int) override {}
  int GetActive() const override { return 1; }
  BOOL RegisterSink(IAlertDataSink* p) override {
    sink = p;
    return TRUE;
  }
  void UnregisterSink(IAlertDataSink*) override { sink = nullptr; }
  int Subscribe(IAlertDataSink* p) override {
    p->OnSubscribeResult(7, &day);
    return 7;
  }
  void Release(int) override {}
  void ReleaseByName(LPCSTR, int) override {}
  int GetSymbolCount(LPCSTR, int) override { return 0; }
  void Reset(int) override {}
  void Notify(int) override {}
  void Flush() override {}
};

TEST_F(AlertListTest, AnAnswerBeforeTheHandleIsKnownStillLoadsTheDay) {
  CAlertGrid* g = OpenGrid();
  ASSERT_NE(g, nullptr);
  CEagerStore eager;
  eager.day = {Record(m_ids[0], 1, "漲停"), Record(m_ids[1], 2, "跌停")};
  g->SetDataStore(&eager);
  ASSERT_TRUE(g->ApplySettings(m_pPane->GetTSModeData()));
  zephtest::PumpThreadLoop();
  EXPECT_EQ(Rows(g), (std::vector<std::string>{m_ids[1], m_ids[0]}));
  g->DestroyView();
}

TEST(AlertCells, VolumesAndFieldTexts) {
  const struct {
    double value;
    const char* text;
  } volumes[] = {{12345, "12.3K"}, {12000, "12K"}, {1500000, "2M"}, {9999, "9999"}, {0, "0"}};
  for (const auto& v : volumes) EXPECT_EQ(CAlertGrid::FormatVolume(51, 1, 0, 0, v.value), v.text) << v.value;
  CString none;
  none.LoadString(39128);
  EXPECT_EQ(CAlertGrid::FormatVolume(51, 1, 0, 0, -5), none);

  CAlertGrid grid(nullptr);
  CString text;
  auto r = Record("2330.TW", 1, "漲停", 1085, 1000, 91502);
  EXPECT_EQ(grid.FormatCell(r, 47, text), 91502);
  EXPECT_EQ(text, "09:15:02");
  EXPECT_NE(grid.FormatCell(r, 78, text), CAlertGrid::kNone);
  EXPECT_EQ(text, "85.00");
  grid.FormatCell(r, 79, text);
  EXPECT_EQ(text, "+8.50");
  r->dPreClose = 0;
  EXPECT_EQ(grid.FormatCell(r, 79, text), CAlertGrid::kNone) << "no change without a reference";
  r->dBid = 999999999;
  grid.FormatCell(r, 49, text);
  CString market;
  market.LoadString(64900);
  EXPECT_EQ(text, market);
}

}  // namespace

namespace {

TEST(AlertSources, ANotAllowedSourceIsGreyedAndNeverChosen) {
  const ZEVModeDataHooks saved = GetZEVModeDataHooks();
  GetZEVModeDataHooks().fnTriggerSourceName = [](int n) { return CString(n == 0 ? kStrategy : "價格警示"); };
  GetZEVModeDataHooks().fnTriggerSourceAllowed = [](int n) { return n == 1; };
  auto items = CAlertSourceDlg::BuildItems({0, 1});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].nState, -1) << "greyed though it was chosen";
  EXPECT_EQ(items[1].nState, 1);
  EXPECT_EQ(CAlertSourceDlg::CheckedIds(items), std::vector<int>{1});
  items[1].nState = 0;
  EXPECT_TRUE(CAlertSourceDlg::CheckedIds(items).empty()) << "nothing to confirm: OK keeps the dialog open";
  GetZEVModeDataHooks() = saved;
}

// The source chooser and the wait box open in the middle of the screen in
// both regions, not over the frame's menu in the corner.
TEST(AlertSources, TheListsDialogsOpenCentred) {
  for (const bool simplified : {false, true}) {
    zephtest::RegionResourceScope region(simplified);
    ASSERT_TRUE(region.Region());
    for (const UINT id : {CAlertSourceDlg::kTemplate, CAlertWaitDlg::kTemplate}) {
      SCOPED_TRACE(testing::Message() << id << (simplified ? " CHS" : " CHT"));
      CDialog dlg;
      ASSERT_TRUE(dlg.Create(id, nullptr));
      CRect rc;
      dlg.GetWindowRect(&rc);
      MONITORINFO mi{};
      mi.cbSize = sizeof mi;
      ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(dlg.m_hWnd, MONITOR_DEFAULTTOPRIMARY), &mi));
      const CRect work(mi.rcWork);
      EXPECT_NEAR(rc.CenterPoint().x, work.CenterPoint().x, 1);
      EXPECT_NEAR(rc.CenterPoint().y, work.CenterPoint().y, 1);
      dlg.DestroyWindow();
    }
  }
}

}  // namespace

// A row's menu is the main frame's menu of the symbol's type and sub-type,
// with the add-to-list and reference-price items; the frame keeps the
// symbol as its typed command text, which the menu's entries open.
TEST_F(AlertListTest, ARowsMenuIsTheFrameMenuOfItsSymbolsType) {
  ASSERT_FALSE(m_ids.empty());
  const sim::Symbol* s = m_universe->FindSymbol(m_ids[0]);
  ASSERT_TRUE(s);
  CSymbolTableMgr tables;  // the symbol's type and sub-type
  m_stock.tables = &tables;
  m_pRecords->AddRecord(Record(m_ids[0], 1, "漲停"));
  CAlertGrid* g = OpenGrid();
  ASSERT_NE(g, nullptr);
  const PaneHooks saved = GetPaneHooks();
  int type = -1, subType = -1;
  CString asked, typed;
  std::vector<UINT> items;
  GetPaneHooks().fnSymbolTypeMenu = [&](CWnd*, int t, int st, const CString& symbol) -> CMenu* {
    type = t, subType = st, asked = symbol;
    auto* m = new CMenu;
    m->CreatePopupMenu();
    m->AppendMenu(MF_STRING, 4001, "entry");
    return m;
  };
  GetPaneHooks().fnSetTypedCommand = [&](CWnd*, const CString& text) { typed = text; };
  GetPaneHooks().fnTrackMenu = [&](CWnd*, CMenu* m, CPoint) {
    for (int i = 0; i < m->GetMenuItemCount(); i++) items.push_back(m->GetMenuItemID(i));
  };
  CPoint at(4, g->GetHeaderHeight() + g->GetTextHeight() / 2);
  g->ClientToScreen(&at);
  g->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(g->m_hWnd), MAKELPARAM(at.x, at.y));
  GetPaneHooks() = saved;
  Close();
  m_stock.tables = nullptr;
  EXPECT_EQ(asked, m_ids[0].c_str());
  EXPECT_EQ(typed, m_ids[0].c_str());
  EXPECT_EQ(type, s->typeCode);
  EXPECT_EQ(subType, 0) << "a listed stock";
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0], 4001u);
  EXPECT_EQ(items[2], 6120u);
  EXPECT_EQ(items[3], static_cast<UINT>(ID_PANE_REF_PRICE));
}

// Columns wider than the pane: the arrows at the header's right end scroll
// them a page forward and a step back, and the first column is kept; the
// grid's header notices resize and fit columns and keep the widths.
TEST_F(AlertListTest, ColumnArrowsAndHeaderNoticesInANarrowPane) {
  ASSERT_FALSE(m_ids.empty());
  m_pRecords->AddRecord(Record(m_ids[0], 1, "漲停"));
  CAlertGrid* g = OpenGrid();
  ASSERT_NE(g, nullptr);
  ZEVArrowButton& next = m_pPane->GetColumnButton(TRUE);
  ZEVArrowButton& prev = m_pPane->GetColumnButton(FALSE);
  CRect wide;
  m_pPane->GetClientRect(&wide);
  ASSERT_GT(wide.Width(), g->GetColumnsWidth()) << "the page's pane is wide enough for every column";
  EXPECT_FALSE(next.IsWindowVisible());

  m_pPane->MoveWindow(0, 0, 260, 300);
  ASSERT_TRUE(next.IsWindowVisible());
  ASSERT_TRUE(prev.IsWindowVisible());
  CRect view, arrow;
  g->GetWindowRect(&view);
  next.GetWindowRect(&arrow);
  EXPECT_EQ(arrow.left, view.right) << "right of the list's header";
  EXPECT_TRUE(next.IsWindowEnabled());
  EXPECT_FALSE(prev.IsWindowEnabled()) << "the first scrolling column is whole";
  const int fixed = g->GetFirstColumn();
  ZEVModeData* p = m_pPane->GetTSModeData();
  m_pPane->SendMessage(WM_COMMAND, MAKEWPARAM(ZEVArrowButton::kNext, BN_CLICKED), 0);
  EXPECT_GT(g->GetFirstColumn(), fixed);
  EXPECT_EQ(p->GetFirstCol(), g->GetFirstColumn());
  EXPECT_TRUE(prev.IsWindowEnabled());
  const int paged = g->GetFirstColumn();
  m_pPane->SendMessage(WM_COMMAND, MAKEWPARAM(ZEVArrowButton::kPrev, BN_CLICKED), 0);
  EXPECT_LT(g->GetFirstColumn(), paged);
  EXPECT_EQ(p->GetFirstCol(), g->GetFirstColumn());

  // The header's notices, as the grid sends them to the pane.
  auto notify = [&](UINT code, int second, int third) {
    GRIDNOTIFY n{};
    n.hWndGrid = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g->m_hWnd));
    n.nValue2 = second;
    n.nValue3 = third;
    m_pPane->SendMessage(WM_NOTIFY, code, reinterpret_cast<LPARAM>(&n));
  };
  notify(GWN_RESIZESTATE, CAlertGrid::kGridId, 1);
  EXPECT_TRUE(g->IsResizing()) << "a border drag resizes only while it lasts";
  notify(GWN_RESIZESTATE, CAlertGrid::kGridId, 0);
  EXPECT_FALSE(g->IsResizing());
  notify(GWN_COLUMNRESIZED, 177, 2);
  GRIDCOLUMNINFO info;
  ASSERT_TRUE(g->GetColumnInfo(2, &info));
  EXPECT_EQ(info.nWidth, 177);
  EXPECT_EQ(static_cast<int>(p->GetColumnWidths()[2]), 177) << "kept in the settings";
  notify(GWN_BORDERDBLCLK, CAlertGrid::kGridId, 2);
  ASSERT_TRUE(g->GetColumnInfo(2, &info));
  EXPECT_LT(info.nWidth, 177) << "fitted to its caption and the rows in view";
  EXPECT_EQ(static_cast<int>(p->GetColumnWidths()[2]), info.nWidth);
}


// The page prints its panes moved to their place (and scaled) through the
// DC's origin: the grid's rows land where the pane was put, the same picture
// as at the origin, and nothing is drawn outside the pane's place.
TEST_F(AlertListTest, APrintedPaneDrawsTheGridAtThePlaceThePageGaveIt) {
  ASSERT_GE(m_ids.size(), 2u);
  m_pRecords->AddRecord(Record(m_ids[0], 1, "漲停"));
  m_pRecords->AddRecord(Record(m_ids[1], 2, "跌停"));
  CAlertGrid* g = OpenGrid();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->GetRowCount(), 2);
  CRect pane, grid;
  m_pPane->GetClientRect(&pane);
  g->GetWindowRect(&grid);
  m_pPane->ScreenToClient(&grid);
  ASSERT_FALSE(grid.IsRectEmpty());
  const CPoint at(40, 30);
  CClientDC screen(nullptr);
  auto draw = [&](CDC& mem, CBitmap& bmp, CPoint origin) {
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, pane.Width() + at.x, pane.Height() + at.y));
    mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, pane.Width() + at.x, pane.Height() + at.y, RGB(255, 255, 255));
    mem.OffsetViewportOrg(origin.x, origin.y);
    m_pPane->DrawToDC(&mem, TRUE);
    mem.SetViewportOrg(0, 0);
  };
  CDC home, moved;
  CBitmap homeBmp, movedBmp;
  draw(home, homeBmp, CPoint(0, 0));
  draw(moved, movedBmp, at);
  int differ = 0, ink = 0;
  for (int y = grid.top; y < grid.bottom; y++)
    for (int x = grid.left; x < grid.right; x++) {
      const COLORREF c = home.GetPixel(x, y) & 0xFFFFFF;
      if (c != (moved.GetPixel(x + at.x, y + at.y) & 0xFFFFFF)) differ++;
      if (c != (home.GetPixel(grid.left, grid.bottom - 1) & 0xFFFFFF)) ink++;
    }
  EXPECT_GT(ink, 100) << "the header and the two rows";
  EXPECT_EQ(differ, 0) << "the grid moved with the pane";
  int outside = 0;
  for (int y = 0; y < pane.Height() + at.y; y++)
    for (int x = 0; x < pane.Width() + at.x; x++)
      if ((x < at.x || y < at.y) && (moved.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF) outside++;
  EXPECT_EQ(outside, 0) << "the band left of and above the pane's place stays blank";
}

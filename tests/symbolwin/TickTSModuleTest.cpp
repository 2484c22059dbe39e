// The time-and-sales module: the filter text, the list's selection and
// pairing over scripted records, the navigation text, the row colours and
// labels, and the module pane on the simulated market (the list follows
// trades, the filter page receives the trade date and lays out above it).
#include <map>
#include <tuple>

#include "TickPaneFixture.h"
#include "TickTSModulePane.h"
#include "TickTSModuleWnd.h"
#include "PaneMessages.h"

namespace {

using ticktest::TickPaneFixture;

TEST(TSModuleFilterText, PartsAndNumbersAreReadWithinBounds) {
  struct Case {
    const char* text;
    BOOL ok;
    int lower, upper;
    unsigned long kinds;
    int sub;
    BOOL pairing;
  } cases[] = {
      {"0,30,90-1,3-0", TRUE, 30, 90, 0x0A, 0, TRUE},
      {"0,1,180-1,2,3,4,5-2,1", TRUE, 1, 180, 0x3E, 2, FALSE},
      {"0,1,180-0,7,2-3,4,1", TRUE, 1, 180, 0x04, 0, FALSE},  // kinds 0 and 7 ignored; three numbers: no sub-kind
      {"0,5,9-1-1-extra", TRUE, 5, 9, 0x02, 0, FALSE},         // parts beyond the third ignored
      {"0,30-1,3-0", FALSE},                                   // a range of two numbers
      {"0,30,90-1,3", FALSE},                                  // two parts
      {"", FALSE},
      {"0,30,90--0", FALSE},                                   // an empty part
      {"0,3x,90-1-0", FALSE},                                  // letters
      {"0,1,4294967296-1-0", FALSE},                           // 2^32
      {"0,1,2147483648-1-0", FALSE},                           // above the int range
      {"0,1,2147483647-1-0", TRUE, 1, 2147483647, 0x02, 0, TRUE},
      {"0,,90-1-0", FALSE},
  };
  for (const Case& c : cases) {
    CTSModuleFilter f;
    f.nLower = -7;  // a refused text changes nothing
    EXPECT_EQ(f.Parse(c.text), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(f.nLower, -7) << c.text;
      continue;
    }
    EXPECT_EQ(f.nLower, c.lower) << c.text;
    EXPECT_EQ(f.nUpper, c.upper) << c.text;
    EXPECT_EQ(f.kinds.to_ulong(), c.kinds) << c.text;
    EXPECT_EQ(f.nSubKind, c.sub) << c.text;
    EXPECT_EQ(f.bPairing, c.pairing) << c.text;
  }
}

TEST(TSModuleRows, ColoursByRowTypeAndPlace) {
  struct Case {
    int type, index, colour;
    BOOL row;
  } cases[] = {{0, 0, 385, TRUE}, {0, 1, 384, TRUE}, {1, 4, 379, TRUE}, {2, 3, 380, TRUE}, {3, 0, 20, FALSE}, {-1, 0, 20, FALSE}};
  for (const Case& c : cases) {
    int colour = 0;
    EXPECT_EQ(CTickTSModuleWnd::GetRowColor(c.type, c.index, &colour), c.row) << c.type;
    EXPECT_EQ(colour, c.colour) << c.type;
  }
}

// Scripted records of a type-32 symbol: entry -> fields 220..224 (and 47, 48, 51).
class ScriptedList : public CTickTSModuleWnd {
 public:
  struct Rec {
    int key, kind, sub, range, type;
  };
  std::vector<Rec> recs;
  int type = kPairedSymbolType;
  int GetEntryCount() override { return static_cast<int>(recs.size()); }
  int SymbolType() override { return type; }
  int GetTickField(int e, int field) override {
    if (e < 0 || e >= GetEntryCount()) return kStockNoValue;
    const Rec& r = recs[static_cast<size_t>(e)];
    switch (field) {
      case 220: return r.key;
      case 221: return r.kind;
      case 222: return r.sub;
      case 223: return r.range;
      case 224: return r.type;
      case 48: return 1234;
      case 51: return 5;
      default: return kStockNoValue;
    }
  }
};

struct TSModuleListTest : TickPaneFixture {
  ScriptedList list;
  void SetUp() override {
    TickPaneFixture::SetUp();
    Open("2330.TW", 4, 3);  // a key for the list to hang on
    list.SetOwnerPane(&pane);
    list.recs = {
        {1, 1, 1, 30, 0},  {1, 1, 1, 30, 2},  {1, 3, 2, 90, 2},   // 0: one key, two matches
        {2, 2, 1, 45, 0},  {2, 2, 1, 45, 1},                      // 3, 4: no match
        {3, 7, 1, 60, 0},                                         // 5: kind 7
        {4, 3, 2, 181, 0}, {5, 3, 2, kStockNoValue, 0},           // 6, 7: range out, none
        {6, 3, 2, 60, 0},                                         // 8
    };
  }
  std::vector<int> Shown() { return list.GetShownList(); }
};

TEST_F(TSModuleListTest, TheDefaultFilterShowsRowTypeZeroWithinTheRange) {
  list.MergeTicksByPrice();
  EXPECT_EQ(Shown(), (std::vector<int>{0, 3, 8}));  // the ranges 181 and none are never listed
  EXPECT_EQ(list.GetOtherList(), (std::vector<int>{1, 2, 4}));
}

TEST_F(TSModuleListTest, PairingListsARecordOncePerMatch) {
  ASSERT_EQ(list.ApplyFilterText("0,1,180-1,2,3,4,5-0"), 1);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 0}));  // two matches of key 1; key 2's row type 1 has none
  list.ResolvePair(0);
  EXPECT_EQ(list.GetPairedEntry(), 1);
  EXPECT_EQ(list.GetRowType(), 2);
  EXPECT_EQ(list.GetCellText(0, 224).Left(list.RowTypeLabel(2).GetLength()), list.RowTypeLabel(2));
}

TEST_F(TSModuleListTest, KindsSubKindAndRangeSelect) {
  ASSERT_EQ(list.ApplyFilterText("0,30,90-1,3-0"), 1);  // kinds 1 and 3, 30..90, pairing
  EXPECT_EQ(Shown(), (std::vector<int>{0, 0}));
  ASSERT_EQ(list.ApplyFilterText("0,1,180-2,3-2,1"), 1);  // sub-kind 2, no pairing
  EXPECT_EQ(Shown(), (std::vector<int>{8}));
  EXPECT_FALSE(list.ApplyFilterText("0,1-2-1"));  // refused: the filter stays
  EXPECT_EQ(Shown(), (std::vector<int>{8}));
  list.type = 1;  // another symbol type: the kinds are not asked, the range is
  list.MergeTicksByPrice();
  EXPECT_EQ(Shown(), (std::vector<int>{0, 3, 5, 8}));
}

TEST_F(TSModuleListTest, TheNavigationTextKeepsKindsAndSubKind) {
  ASSERT_EQ(list.ApplyFilterText("0,1,180-1,2-1,0"), 1);
  CString nav;
  list.GetNavText(nav);
  EXPECT_EQ(nav, "6&1");
  ScriptedList other;
  EXPECT_TRUE(other.SetKinds(6 | 1));  // bit 0 (kind 0) is not taken
  EXPECT_TRUE(other.SetSubKind(1));
  other.GetNavText(nav);
  EXPECT_EQ(nav, "6&1");
  EXPECT_FALSE(other.SetSubKind(3));
  other.GetNavText(nav);
  EXPECT_EQ(nav, "6&0");
}

TEST_F(TSModuleListTest, LabelsAndValuesOfTheCells) {
  list.MergeTicksByPrice();
  list.ResolvePair(3);
  EXPECT_EQ(list.GetCellText(3, 221), zephtest::LoadText(60171));
  EXPECT_EQ(list.GetCellText(3, 222), zephtest::LoadText(60180));
  EXPECT_EQ(CTickTSModuleWnd::KindLabel(6), zephtest::LoadText(39128));
  EXPECT_EQ(CTickTSModuleWnd::SubKindLabel(0), zephtest::LoadText(39128));
  EXPECT_EQ(CTickTSModuleWnd::RowTypeLabel(3), zephtest::LoadText(39128));
  // A rate with four decimals: 1234 x 100 / 100 for a key of two decimals.
  EXPECT_EQ(list.GetCellText(3, 48), "1234.0000");
}

struct TSModulePaneTest : TickPaneFixture {
  CTickPaneTSModuleWnd module;
  void OpenModule(const char* symbol) {
    module.GetSettings().SetFontSize(14);
    module.GetSettings().SetTextFontFace("Arial");
    module.GetSettings().SetDigitFontFace("Arial");
    module.GetSettings().SetActiveSymbol(symbol, 1, 0);
    ASSERT_TRUE(module.CreateEx(0, NULL, "tsModule", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, NULL, NULL));
    module.InitPane();
    others.push_back(&module);
  }
  void TearDown() override {
    if (module.m_hWnd) module.DestroyWindow();
    TickPaneFixture::TearDown();
  }
};

TEST_F(TSModulePaneTest, TheListFollowsTradesUnderTheFilterPage) {
  OpenModule("2330.TW");
  CTickTSModuleWnd* list = module.GetList();
  ASSERT_TRUE(list && list->GetSafeHwnd());
  EXPECT_EQ(module.GetFilterPage().GetNotifyWnd(), list->GetSafeHwnd());
  CRect page, rows;
  module.GetFilterPage().GetWindowRect(&page);
  list->GetWindowRect(&rows);
  EXPECT_GE(page.Height(), 8 * 12 + 12);
  EXPECT_EQ(rows.top, page.bottom);
  const size_t before = list->GetShownList().size();
  Run(600);
  Pump();
  const size_t after = list->GetShownList().size();
  EXPECT_GT(after, before);
  for (int e : list->GetShownList()) {
    EXPECT_EQ(list->GetTickField(e, 224), 0);
    const int d = list->GetTickField(e, 223);
    EXPECT_TRUE(d >= 1 && d <= 180);
  }
  // The filter page's apply reaches the list.
  module.GetFilterPage().ApplyRateParams("0,30,90", "1,2,3,4,5", "0");
  for (int e : list->GetShownList()) {
    const int d = list->GetTickField(e, 223);
    EXPECT_TRUE(d >= 30 && d <= 90) << d;
  }
  EXPECT_NE(module.GetFilterPage().GetTradeDate(), "--/--/--");
}

TEST_F(TSModulePaneTest, WithoutASymbolTheDateIsDashedAndTheListEmpty) {
  OpenModule("");
  EXPECT_EQ(module.GetTradeDateText(), "--/--/--");
  CTickTSModuleWnd* list = module.GetList();
  EXPECT_TRUE(!list || list->GetShownList().empty());
}

}  // namespace

namespace {

using ticktest::TickPaneFixture;

// The module view made by class name, as the page document makes view 19.
struct TSModuleViewTest : TickPaneFixture {
  CTickTSBaseModuleWnd* view = nullptr;
  void TearDown() override {
    others.clear();
    if (view && view->m_hWnd)
      view->DestroyWindow();  // the view deletes itself after its window
    else
      delete view;
    view = nullptr;
    TickPaneFixture::TearDown();
  }
};

TEST_F(TSModuleViewTest, TheViewFillsItsClientWithThePaneAndKeepsTheFilterForTheHistory) {
  RegisterTickChildClasses();
  CRuntimeClass* cls = CRuntimeClass::FromName("CTickTSBaseModuleWnd");
  ASSERT_NE(cls, nullptr);
  view = dynamic_cast<CTickTSBaseModuleWnd*>(cls->CreateObject());
  ASSERT_NE(view, nullptr);
  CTickModeData& data = view->GetPane().GetSettings();
  data.SetFontSize(14);
  data.SetTextFontFace("Arial");
  data.SetDigitFontFace("Arial");
  data.SetActiveSymbol("2330.TW", 1, 0);
  ASSERT_TRUE(view->CreateEx(0, NULL, "module", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, NULL, NULL));
  view->OnInitialUpdate();
  others.push_back(&view->GetPane());
  CRect pane;
  view->GetPane().GetWindowRect(&pane);
  EXPECT_EQ(pane.Size(), CSize(640, 480));
  view->MoveWindow(0, 0, 800, 300);
  view->GetPane().GetWindowRect(&pane);
  EXPECT_EQ(pane.Size(), CSize(800, 300)) << "the pane follows the view's size";
  CTickTSModuleWnd* list = view->GetPane().GetList();
  ASSERT_TRUE(list && list->GetSafeHwnd());
  ASSERT_EQ(list->ApplyFilterText("0,1,180-1,2-1,0"), 1);
  CString nav;
  EXPECT_TRUE(view->GetNavText(nav));
  EXPECT_EQ(nav, "6&1");
  // A data reset reaches the list through the pane.
  EXPECT_EQ(view->SendMessage(WM_DATA_RESET, 0, 0), 1);
  EXPECT_EQ(list->GetFilter().nSubKind, 1) << "the filter stays over a reload";
}

}  // namespace

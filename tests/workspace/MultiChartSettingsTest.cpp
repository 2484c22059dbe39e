// The multi-chart settings: the settings object's keys, the sheet's page on
// the headless display over the scenario market (what it shows, what reaches
// the copy at once and on OK, its refusals), the shared font controls, the
// pane's settings command, and the sheet base's default buttons and its
// process-local request between sheets of a kind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zdisplay/Backend.h>
#include <zdisplay/HeadlessBackend.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "FakeStockMgr.h"
#include "FontMgr2.h"
#include "ModalGuard.h"
#include "MultiChartModeData.h"
#include "MultiChartPaneWnd.h"
#include "MultiChartSettingSheet.h"
#include "PageFixture.h"
#include "PageModelFixture.h"
#include "PaneRecord.h"
#include "ProcessMsg.h"
#include "RegionResources.h"
#include "ScenarioUniverse.h"
#include "TempDir.h"
#include "TradeUtil.h"
#include "VeltSim.h"
#include "ZephSymbolListMgr.h"
#include "sim/Market.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"
#include "zwin/PaintHooks.h"

namespace {

using pagetest::LoadText;
using pagetest::ReadRoot;
using pagetest::SaveText;
using pagetest::SetPtr;

// Yields a path under the test binary directory's "shots" folder, creating that folder on demand,
// so a picture can be written without any set-up beforehand.
std::string ShotPath(const char* name) {
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored on purpose: from the second call on the directory already exists and
  // mkdir fails, which does no harm.
  mkdir(dir.c_str(), 0755);
  return dir + "/" + name;
}

// A visible dialog of this thread other than `except` (a message box or the
// symbol search over the sheet); NULL when there is none.
HWND OtherDialog(HWND except) {
  // "#32770" is the window class of standard dialogs. Passing the last hit as the second argument
  // continues the search behind it, and the loop ends when no further dialog is found.
  for (HWND h = FindWindowExA(nullptr, nullptr, "#32770", nullptr); h; h = FindWindowExA(nullptr, h, "#32770", nullptr))
    if (h != except && IsWindowVisible(h) && !(GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) return h;
  return NULL;
}

// The number of colours painted inside a child on its top-level window's
// surface: 1 when nothing but the background is there.
int ColoursIn(HWND child) {
  HWND root = GetAncestor(child, GA_ROOT);
  cairo_surface_t* surface = zwin::WindowSurfaceOf(root);
  // A window without a surface gives 0, which fails the "more than 2" check in the same way as an
  // unpainted control.
  if (!surface) return 0;
  // Cairo may still hold pending drawing; the flush must come before the pixels are read directly
  // through the data pointer.
  cairo_surface_flush(surface);
  RECT rw, rc;
  GetWindowRect(root, &rw);
  GetWindowRect(child, &rc);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::set<uint32_t> colours;
  // Both rectangles are in screen coordinates, so subtracting the root's origin gives surface
  // coordinates: a child at top 130 in a window at top 100 starts at row 30. The surface's height
  // and width cut off a child that reaches past its edge. Rows are stepped by the stride, which
  // can be larger than width times 4.
  for (int y = rc.top - rw.top; y < rc.bottom - rw.top && y < cairo_image_surface_get_height(surface); y++)
    for (int x = rc.left - rw.left; x < rc.right - rw.left && x < cairo_image_surface_get_width(surface); x++)
      colours.insert(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4));
  return static_cast<int>(colours.size());
}

// Compares with BST_CHECKED alone, so a box in the indeterminate state counts as not checked.
bool Checked(HWND page, int id) { return SendDlgItemMessageA(page, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
// BM_CLICK acts like a user's click: the box changes and its parent gets the click notification,
// so the page's handler runs. BM_SETCHECK would move only the mark and leave the handler out.
void ClickBox(HWND page, int id) {
  SendDlgItemMessageA(page, id, BM_CLICK, 0, 0);
}

// Goes from an empty element (defaults) to a full save, load, copy and assignment. Objects are
// compared through their saved text, which covers each written key without naming it here.
TEST(MultiChartModeData, KeysDefaultsAndCopies) {
  CMultiChartModeData least;
  ASSERT_TRUE(LoadText(least, "<Mode/>"));  // every key is optional
  EXPECT_EQ(least.GetPaneKind(), 12);
  EXPECT_EQ(least.GetRow(), 3);
  EXPECT_EQ(least.GetCol(), 3);
  EXPECT_EQ(least.GetCycleTime(), 3);
  EXPECT_EQ(least.GetLineWidth(), 2);
  // One sum stands for four flags: any one of them set to 1 would lift it above 0.
  EXPECT_EQ(least.GetMark() + least.GetVolChart() + least.GetCycleMode() + least.GetShowSymbolID(), 0);
  EXPECT_FALSE(least.GetLockSymbol());

  CMultiChartModeData data;
  data.SetRow(5);
  data.SetCol(1);
  data.SetMark(1);
  data.SetMarkID("2330.TW");
  data.SetVolChart(1);
  data.SetCycleMode(1);
  data.SetCycleTime(180);
  data.SetLineWidth(5);
  data.SetShowSymbolID(1);
  data.SetLockSymbol(1);
  data.SetSymbolList(CListID(2, "G03240"));
  data.SetFontSize(17);
  const CString text = SaveText(data);
  CMultiChartModeData back;
  ASSERT_TRUE(LoadText(back, text));
  // Equal texts alone would not reveal a key that saving leaves out, so the list and the lock flag
  // are also read back through their getters below.
  EXPECT_EQ(SaveText(back), text);
  EXPECT_EQ(back.GetSymbolList(0)->ToString(), "2,G03240");
  EXPECT_TRUE(back.GetLockSymbol());
  CMultiChartModeData copy;
  copy.CopyFrom(back);
  EXPECT_EQ(SaveText(copy), text);
  // The reference names the same object as its base type; the texts below agree only if saving
  // through the base still writes the derived object's keys.
  CModeData& base = copy;
  CMultiChartModeData assigned;
  assigned = copy;
  EXPECT_EQ(SaveText(assigned), SaveText(base));
  // A malformed list id fails the load instead of passing unchecked text on.
  CMultiChartModeData bad;
  EXPECT_FALSE(LoadText(bad, "<Mode ListID=\"G03240\"/>"));

  CModeDataClassTable table;
  // The table is filled by Init, so the look-up has to follow it. Index 12 is the same number that
  // GetPaneKind returned above.
  table.Init();
  EXPECT_EQ(table.GetAt(12), RUNTIME_CLASS(CMultiChartModeData));
}

// What a page keeps: the fonts, list and symbols only while in use, every
// number always; the grid from a page parameter; repairs only on reset.
TEST(MultiChartModeData, PageKeysParametersAndRepairs) {
  CMultiChartModeData data;
  // The list and the symbol are set before the init flag goes to 0, so their absence from the text
  // comes from the flag and not from empty values.
  data.SetSymbolList(CListID(2, "G03240"));
  data.SetActiveSymbol("2330.TW", TRUE, FALSE);
  data.SetInit(0);
  const CString idle = SaveText(data);
  // The leading space and the trailing "=" make this a whole-key search. Without the space,
  // "SymbolID=" would also be found inside "ShowSymbolID=", and the check would fail on the wrong
  // key.
  for (LPCSTR key : {"FontSize", "TextFontFace", "ListID", "MarkID", "SymbolID"})
    EXPECT_EQ(idle.Find(" " + CString(key) + "="), -1) << key;
  for (LPCSTR kv : {"LockSymbol=\"0\"", "Col=\"3\"", "Row=\"3\"", "CycleTime=\"3\"", "LineWidth=\"2\"", "Mark=\"0\"",
                    "ScreenStart=\"0\"", "UseUserSymbol=\"0\""})
    EXPECT_NE(idle.Find(kv), -1) << kv;
  // Only the flag changes here; that the symbol and the list now appear shows they were held all
  // along and merely not written.
  data.SetInit(1);
  const CString used = SaveText(data);
  EXPECT_NE(used.Find("SymbolID=\"2330.TW\""), -1);
  EXPECT_NE(used.Find("ListID=\"2,G03240\""), -1);
  CMultiChartModeData back;
  ASSERT_TRUE(LoadText(back, used));
  CString symbol;
  EXPECT_TRUE(back.GetActiveSymbol(symbol));
  EXPECT_EQ(symbol, "2330.TW");
  // Validate treats a symbol by where it came from: this one arrived through a load and stays,
  // while the same symbol, merely set on a fresh object further down, is dropped.
  back.Validate();
  EXPECT_TRUE(back.GetActiveSymbol(symbol)) << "a loaded symbol stays";
  CMultiChartModeData unloaded;
  unloaded.SetActiveSymbol("2330.TW", TRUE, FALSE);
  unloaded.Validate();
  EXPECT_FALSE(unloaded.GetActiveSymbol(symbol)) << "one the page did not hold goes";

  struct Extra {
    const char* text;
    int col, row;
  } extras[] = {{"MC,4,2", 4, 2}, {"MC,4", 4, 3}, {"MC", 3, 3}, {"XY,4,2", 3, 3}, {"MC,,5", 0, 5}};
  // The numbers after "MC" are columns, then rows. A field that is missing altogether keeps the
  // default ("MC,4" leaves 3 rows), but one that is present and empty reads as 0 ("MC,,5" gives 0
  // columns). Another prefix, as in "XY,4,2", changes nothing.
  for (const Extra& e : extras) {
    CMultiChartModeData m;
    // The parameter has the symbol before the semicolon and the grid after it, for example
    // "2330.TW;MC,4,2".
    m.SetParam(CString("2330.TW;") + e.text, FALSE);
    EXPECT_EQ(m.GetCol(), e.col) << e.text;
    EXPECT_EQ(m.GetRow(), e.row) << e.text;
  }
  CMultiChartModeData listed;
  // A list id may follow the symbol after a bar, ahead of the semicolon part.
  listed.SetParam("2330.TW|2,G03240;MC,2,2", FALSE);
  EXPECT_EQ(listed.GetSymbolList(0)->ToString(), "2,G03240");
  // The same object is used again, so the list set by the previous call is the value that has to
  // survive.
  listed.SetParam("2330.TW|nonsense", FALSE);
  EXPECT_EQ(listed.GetSymbolList(0)->ToString(), "2,G03240") << "a text that is no list changes nothing";

  CMultiChartModeData odd;
  // Loading does not force values into range: 7 columns stay until ResetDefaults, which then puts
  // each of the three out-of-range values back to 3.
  ASSERT_TRUE(LoadText(odd, "<Mode Col=\"7\" Row=\"0\" CycleTime=\"2\"/>"));
  EXPECT_EQ(odd.GetCol(), 7) << "kept as loaded";
  odd.ResetDefaults();
  EXPECT_EQ(odd.GetCol(), 3);
  EXPECT_EQ(odd.GetRow(), 3);
  EXPECT_EQ(odd.GetCycleTime(), 3);
  // 180 is the top of the accepted range, so the second reset must leave it alone; the reset
  // repairs values and does not clear them.
  odd.SetCycleTime(180);
  odd.SetLockSymbol(1);
  odd.ResetDefaults();
  EXPECT_EQ(odd.GetCycleTime(), 180);
  // GetSortColumn returns the lock flag here, so the 1 comes from SetLockSymbol(1) and shows that
  // the reset keeps it.
  EXPECT_EQ(odd.GetSortColumn(), 1) << "the lock flag";
}

// The active symbol through the stock manager's type table: a type-5 entry
// refused, an unknown symbol only when forced, a test that stores nothing.
TEST(MultiChartModeData, ActiveSymbolByLookUp) {
  pagetest::CFakeStockMgr stock;
  // Three situations come from this table: 2330.TW has a normal type, 0000.TW has the refused type
  // 5, and 9999 is absent and therefore unknown.
  stock.symbolTypes["2330.TW"] = 1;
  stock.symbolTypes["0000.TW"] = 5;
  // The hook refers to the local stock object, so it is cleared at the end of the test; left in
  // place it would lead later tests to a destroyed object.
  GetModeDataHooks().fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  CMultiChartModeData m;
  CString symbol;
  // The second argument forces an unknown symbol in, but it does not help an empty one.
  EXPECT_FALSE(m.SetActiveSymbol("", TRUE, FALSE));
  // The third argument asks for a test only: the answer is TRUE, yet the object still has no
  // active symbol afterwards.
  EXPECT_TRUE(m.SetActiveSymbol("2330.TW", FALSE, TRUE));
  EXPECT_FALSE(m.GetActiveSymbol(symbol)) << "test only";
  // Type 5 is refused even when forced; forcing only overrides "unknown", as the 9999.TE call
  // below shows.
  EXPECT_FALSE(m.SetActiveSymbol("0000.TW", TRUE, FALSE));
  EXPECT_FALSE(m.SetActiveSymbol("9999.TW", FALSE, FALSE));
  EXPECT_FALSE(m.GetActiveSymbol(symbol));
  EXPECT_TRUE(m.SetActiveSymbol("9999.TE", TRUE, FALSE));
  // A forced symbol is stored but still does not pass validation, because the table does not know
  // it.
  EXPECT_FALSE(m.ValidateSymbol());
  // The reset rewrites the ".TE" ending to ".TW" and keeps the symbol, although 9999.TW is not in
  // the table either.
  m.ResetDefaults();
  EXPECT_TRUE(m.GetActiveSymbol(symbol));
  EXPECT_EQ(symbol, "9999.TW") << "the old exchange code";
  EXPECT_TRUE(m.SetActiveSymbol("2330.TW", FALSE, FALSE));
  EXPECT_TRUE(m.ValidateSymbol());
  m.ClearActiveSymbol();
  EXPECT_FALSE(m.GetActiveSymbol(symbol));
  GetModeDataHooks().fnStockMgr = nullptr;
}

// Hands out pointers to its own two members, so they stay valid only as long as the fixture that
// owns this object; TearDown therefore takes it out of CTradeUtil.
class FakeTradeStock : public ITradeStockMgr {
 public:
  CZephSymbolListMgr* GetSymbolListMgr() override { return &list; }
  CSymbolTableMgr* GetSymbolTableMgr() override { return &tables; }
  CZephSymbolListMgr list;
  CSymbolTableMgr tables;
};

// The sheet run modally on the headless display over the scenario market;
// messages by id are recorded instead of shown.
class MultiChartSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    // A headless backend that is already running is kept; another one, or none, is replaced.
    if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
    ASSERT_NE(be, nullptr);
    m_universe = zephtest::InstallUniverse();
    ASSERT_TRUE(m_universe);
    ZephSymbolSetUniverse(m_universe);
    VeltAttachMarket(std::make_shared<sim::Market>(m_universe));
    // The list is initialised before the manager is handed to CTradeUtil, so the sheet's code
    // never meets an unprepared list.
    ASSERT_TRUE(m_stock.list.Init());
    CTradeUtil::SetStockMgr(&m_stock);
    if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();
    // Saved before anything is changed, so TearDown can put back every hook at once, including the
    // ones a single test replaces, such as fnSaveDefaults.
    m_savedHooks = GetSettingsSheetHooks();
    // Message boxes asked for by id end up in m_messages and are answered with OK. The lambda
    // holds this fixture, so it must not outlive the test.
    GetSettingsSheetHooks().fnShowMessageId = [this](CWnd*, UINT nID, UINT) {
      m_messages.push_back(nID);
      return IDOK;
    };
    m_savedMode = GetPaneHooks().fnFrameModeFlag;
  }
  // Takes this fixture's lambda and objects out of the process-wide places before the members are
  // destroyed, and leaves the hooks as SetUp found them.
  void TearDown() override {
    GetSettingsSheetHooks() = m_savedHooks;
    GetPaneHooks().fnFrameModeFlag = m_savedMode;
    CTradeUtil::SetStockMgr(nullptr);
    VeltAttachMarket(nullptr);
    ZephSymbolSetUniverse(nullptr);
  }
  // Runs the sheet over `data`; each step gets the page's window.
  INT_PTR Run(CMultiChartSettingSheet& sheet, std::vector<std::function<void(HWND)>> steps) {
    // Each step is wrapped so that it gets the page's window instead of the one the driver passes,
    // and does not run until that page exists.
    std::vector<dlgtest::Step> wrapped;
    for (auto& s : steps)
      wrapped.push_back([&sheet, s](HWND) {
        // The driver can start while the page has no window yet. Returning here leaves the step
        // undone, to be tried again.
        if (dlgtest::Driver::Waiting(sheet.GetPage().GetSafeHwnd() != NULL)) return;
        s(sheet.GetPage().m_hWnd);
      });
    // The driver has to exist before DoModal, which does not return until the sheet closes; the
    // steps run from inside its message loop.
    dlgtest::Driver driver(std::move(wrapped));
    const INT_PTR r = sheet.DoModal();
    // Kept in a member because the driver ends with this function, while tests ask afterwards
    // whether the sheet was closed by a step or by the time limit.
    m_timedOut = driver.TimedOut();
    return r;
  }
  static void Ok(CMultiChartSettingSheet& sheet) { dlgtest::Ok(sheet.m_hWnd); }

  // Members are built before SetUp runs, so the display is already set to headless when the
  // backend is chosen, and it stays so until the fixture is destroyed.
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  std::shared_ptr<const sim::Universe> m_universe;
  FakeTradeStock m_stock;
  SettingsSheetHooks m_savedHooks;
  std::function<int()> m_savedMode;
  std::vector<UINT> m_messages;
  bool m_timedOut = false;
};

TEST_F(MultiChartSheetTest, PageShowsTheCopyAndSwitchesWriteAtOnce) {
  CMultiChartSettingSheet sheet(nullptr);
  // A reference into the sheet object, not a copy of the data: what the page writes can be read
  // through it even after the sheet has closed.
  CMultiChartModeData& copy = sheet.GetData();
  copy.SetLineWidth(5);
  copy.SetRow(2);
  copy.SetCol(4);
  copy.SetCycleTime(9);
  copy.SetMark(1);
  copy.SetMarkID("2330.TW");
  copy.SetShowSymbolID(1);
  std::string caption, lineText, markText, rows, cols;
  int lineSel = -1;
  bool cycleEnabled = true, cycleEnabledAfter = false;
  Run(sheet, {
                 [&](HWND page) {
                   CString s;
                   sheet.GetWindowText(s);
                   caption = s;
                   // The rows start at 0 and the widths at 1, so width 5 is row 4.
                   lineSel = dlgtest::Selected(page, 1242, true);
                   char buf[8] = {};
                   SendDlgItemMessageA(page, 1242, CB_GETLBTEXT, 4, (LPARAM)buf);
                   lineText = buf;
                   markText = dlgtest::Text(page, 1125);
                   rows = dlgtest::Text(page, 1123);
                   cols = dlgtest::Text(page, 1124);
                   // Cycle mode is off in the copy, so the cycle time edit starts disabled; it is
                   // read again after the boxes have been clicked.
                   cycleEnabled = IsWindowEnabled(GetDlgItem(page, 1122));
                   EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, 1146)));
                   EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1121)));
                   EXPECT_TRUE(Checked(page, 1184));
                   EXPECT_TRUE(Checked(page, 1182));
                   // OK, Cancel and the default buttons are painted (OK was lost
                   // when the focus moved to a default button at start).
                   for (int id : {IDOK, IDCANCEL, 5051, 5052})
                     EXPECT_GT(ColoursIn(GetDlgItem(sheet.m_hWnd, id)), 2) << id;
                   EXPECT_TRUE(zwin::WriteWindowPng(sheet.m_hWnd, ShotPath("multichart-sheet.png").c_str()));
                 },
                 [&](HWND page) {
                   // Row 0 is width 1. Passing true addresses a combo box, and the choice is
                   // expected in the copy without OK.
                   dlgtest::SelectRow(page, 1242, 0, true);
                   // The first three boxes start unchecked and go on; the last was checked by the
                   // copy and goes off. Both directions of a switch are covered that way.
                   ClickBox(page, 1185);
                   ClickBox(page, 1183);
                   ClickBox(page, 1181);
                   ClickBox(page, 1184);
                   cycleEnabledAfter = IsWindowEnabled(GetDlgItem(page, 1122));
                   // What is only stored on OK has not reached the copy.
                   dlgtest::Type(page, 1123, "5");
                 },
                 [&](HWND) { dlgtest::Cancel(sheet.m_hWnd); },
             });
  EXPECT_FALSE(m_timedOut);
  CString expected;
  // The pane kind's name is found by adding the kind to a base id: 36001 + 12 = 36013. It is then
  // put into the caption format.
  expected.Format(zephtest::LoadText(36043), (LPCSTR)zephtest::LoadText(36001 + 12));
  EXPECT_EQ(caption, std::string(expected));
  EXPECT_EQ(lineSel, 4);
  EXPECT_EQ(lineText, "5");
  EXPECT_EQ(markText, std::string("2330 ") + "台積電");
  EXPECT_EQ(rows, "2");
  EXPECT_EQ(cols, "4");
  EXPECT_FALSE(cycleEnabled);
  EXPECT_TRUE(cycleEnabledAfter);
  // The sheet was cancelled, so the changed values from here on can only have been written at
  // once. The row count is the contrast: 5 was typed, but it waits for OK and stays 2.
  EXPECT_EQ(copy.GetLineWidth(), 1);
  EXPECT_EQ(copy.GetCycleMode(), 1);
  EXPECT_EQ(copy.GetVolChart(), 1);
  EXPECT_TRUE(copy.GetLockSymbol());
  EXPECT_EQ(copy.GetShowSymbolID(), 0);
  EXPECT_EQ(copy.GetRow(), 2);
}

TEST_F(MultiChartSheetTest, ListNameByType) {
  pagetest::CListsOnlyStockMgr stock;
  ASSERT_TRUE(stock.lists.Init());
  CStringArray ids;
  ids.Add("2330.TW");
  // The one user list added here; its name is what the cases expect whenever the page falls back
  // to the default list.
  ASSERT_TRUE(stock.lists.AddSymbolList("U1", "Mine", ids));
  // The hook set next refers to the local stock object, so the earlier hooks are put back once the
  // cases are done.
  const ModeDataHooks saved = GetModeDataHooks();
  GetModeDataHooks().fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  // The number before the comma is the list's type and the rest its id, which may be empty. The
  // type decides what happens to an id that is not found.
  const struct {
    const char* list;
    const char* shown;
  } cases[] = {
      {"1,U1", "Mine"},       {"1,NOPE", "Mine"},  // an unknown user list: the default list
      {"6,LumoSYSLIST1", "權值股"}, {"6,", "Mine"},
      {"2,G03240", "半導體業"}, {"2,GONE", "Before"},  // a group that is gone leaves the text
      {"0,", "Mine"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    CMultiChartSettingSheet sheet(nullptr);
    CListID list;
    ASSERT_TRUE(list.FromString(c.list));
    sheet.GetData().SetSymbolList(list);
    std::string shown;
    Run(sheet, {
                   [&](HWND page) {
                     // A marker text is typed and the page loaded again. If "Before" is still
                     // there, the load left the edit alone; an edit that was merely empty could
                     // not tell this from a cleared one.
                     dlgtest::Type(page, 1121, "Before");
                     sheet.GetPage().LoadFromModeData();
                     shown = dlgtest::Text(page, 1121);
                     dlgtest::Cancel(sheet.m_hWnd);
                   },
               });
    EXPECT_EQ(shown, c.shown);
  }
  GetModeDataHooks() = saved;
}

TEST_F(MultiChartSheetTest, OkStoresOrRefuses) {
  struct Case {
    const char* name;
    // The order for a case is: prepare changes the copy before the sheet opens, edit acts on the
    // open page, and check reads the copy once the sheet has gone. A null prepare or edit means
    // there is nothing to do.
    std::function<void(CMultiChartModeData&)> prepare;
    std::function<void(HWND)> edit;
    bool closes;
    std::function<void(const CMultiChartModeData&)> check;
    // The message ids expected, compared in full, so a case with an empty list also asserts that
    // no message was raised.
    std::vector<UINT> messages;
  } cases[] = {
      {"cycle time off: neither checked nor stored",
       [](CMultiChartModeData& d) { d.SetCycleTime(7); },
       [](HWND p) { dlgtest::Type(p, 1122, "999"); }, true,
       [](const CMultiChartModeData& d) { EXPECT_EQ(d.GetCycleTime(), 7); }, {}},
      {"cycle time on: stored",
       [](CMultiChartModeData& d) { d.SetCycleMode(1); },
       [](HWND p) { dlgtest::Type(p, 1122, "180"); }, true,
       [](const CMultiChartModeData& d) { EXPECT_EQ(d.GetCycleTime(), 180); }, {}},
      {"rows and columns stored",
       nullptr,
       [](HWND p) {
         // 1 and 5 are the two ends of the accepted range; 0 and 6 are refused in the range test
         // below.
         dlgtest::Type(p, 1123, "1");
         dlgtest::Type(p, 1124, "5");
       },
       true,
       [](const CMultiChartModeData& d) {
         EXPECT_EQ(d.GetRow(), 1);
         EXPECT_EQ(d.GetCol(), 5);
       },
       {}},
      {"mark cleared: the page shows the copy's symbol again and keeps it",
       [](CMultiChartModeData& d) {
         d.SetMark(1);
         d.SetMarkID("2317.TW");
       },
       [](HWND p) { dlgtest::Type(p, 1125, ""); }, true,
       [](const CMultiChartModeData& d) { EXPECT_EQ(d.GetMarkID(), "2317.TW"); }, {}},
      {"mark typed: stored resolved",
       nullptr,
       [](HWND p) {
         // Mark is off by default, so this click turns it on; the typed "2330" then has to be
         // resolved to "2330.TW" when OK stores it.
         ClickBox(p, 1182);
         dlgtest::Type(p, 1125, "2330");
       },
       true,
       [](const CMultiChartModeData& d) {
         EXPECT_EQ(d.GetMark(), 1);
         EXPECT_EQ(d.GetMarkID(), "2330.TW");
       },
       {}},
      {"mark without any symbol: 43519",
       [](CMultiChartModeData& d) { d.SetMark(1); },
       nullptr, false,
       [](const CMultiChartModeData& d) { EXPECT_EQ(d.GetMarkID(), ""); }, {43519}},
      {"faces stored, an off-table size kept",
       [](CMultiChartModeData& d) { d.SetFontSize(17); },
       [](HWND p) {
         // Two different rows, so the stored faces must differ. CB_SETCURSEL sends the page no
         // selection notice, so these faces can reach the copy only when OK reads the combos.
         SendDlgItemMessageA(p, 1243, CB_SETCURSEL, 0, 0);
         SendDlgItemMessageA(p, 1244, CB_SETCURSEL, 1, 0);
       },
       true,
       [](const CMultiChartModeData& d) {
         EXPECT_EQ(d.GetFontSize(), 17);
         CString first, second;
         const CMapStringToString& faces = GetFontMgr2()->GetFontFaceMap();
         EXPECT_FALSE(d.GetTextFontFace().IsEmpty());
         EXPECT_FALSE(d.GetDigitFontFace().IsEmpty());
         EXPECT_NE(d.GetTextFontFace(), d.GetDigitFontFace()) << faces.GetCount();
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorded messages belong to the fixture and would otherwise add up over the cases.
    m_messages.clear();
    CMultiChartSettingSheet sheet(nullptr);
    if (c.prepare) c.prepare(sheet.GetData());
    // Tells the two outcomes apart. When OK is accepted the sheet closes and the second step never
    // runs, so this stays false; when it is refused the modal loop goes on, and that step sets it
    // and cancels the sheet.
    bool stayed = false;
    const INT_PTR r = Run(sheet, {
                                     [&](HWND page) {
                                       if (c.edit) c.edit(page);
                                       Ok(sheet);
                                     },
                                     [&](HWND) {
                                       // Refused: the sheet is still there.
                                       stayed = true;
                                       dlgtest::Cancel(sheet.m_hWnd);
                                     },
                                 });
    EXPECT_EQ(r == IDOK, c.closes);
    EXPECT_EQ(stayed, !c.closes);
    EXPECT_EQ(m_messages, c.messages);
    c.check(sheet.GetData());
  }
}

TEST_F(MultiChartSheetTest, OutOfRangeCountsKeepTheSheetOpen) {
  // The range prompt is a message box over the sheet: it is answered, the
  // sheet stays and nothing reaches the copy.
  const struct {
    // Each case lies one step outside a range: 0 and 6 around 1 to 5, and 2 and 181 around 3 to
    // 180.
    int id;
    const char* text;
    int cycleMode;
  } cases[] = {{1123, "0", 0}, {1124, "6", 0}, {1122, "2", 1}, {1122, "181", 1}};
  for (const auto& c : cases) {
    // Packs the control and the value into one number for the failure text: 1122 with "181" shows
    // as 1122181.
    SCOPED_TRACE(c.id * 1000 + atoi(c.text));
    CMultiChartSettingSheet sheet(nullptr);
    // The cycle time is checked only while cycle mode is on, so the two time cases need it
    // switched on.
    sheet.GetData().SetCycleMode(c.cycleMode);
    bool prompted = false, stayed = false;
    const INT_PTR r = Run(sheet, {
                                     [&](HWND page) {
                                       dlgtest::Type(page, c.id, c.text);
                                       // Posted, not sent: the prompt runs its own modal loop
                                       // inside the OK handler, and a sent message would hold this
                                       // step until the prompt had been answered, which is the
                                       // next step's job.
                                       PostMessageA(sheet.m_hWnd, WM_COMMAND, IDOK, 0);
                                     },
                                     [&](HWND) {
                                       HWND box = OtherDialog(sheet.m_hWnd);
                                       if (dlgtest::Driver::Waiting(box != NULL)) return;
                                       prompted = box != NULL;
                                       // The box is tested again because the wait can end without
                                       // one; the failure then shows up as prompted being false.
                                       if (box) SendMessageA(box, WM_COMMAND, IDOK, 0);
                                     },
                                     [&](HWND) {
                                       // The sheet is judged and cancelled only once the prompt
                                       // has gone, since until then the OK handler is still
                                       // running beneath it.
                                       if (dlgtest::Driver::Waiting(OtherDialog(sheet.m_hWnd) == NULL)) return;
                                       stayed = IsWindowVisible(sheet.m_hWnd);
                                       dlgtest::Cancel(sheet.m_hWnd);
                                     },
                                 });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_TRUE(prompted);
    EXPECT_TRUE(stayed);
    // All three values are the defaults, so neither the typed number nor its neighbours were
    // stored.
    EXPECT_EQ(sheet.GetData().GetRow(), 3);
    EXPECT_EQ(sheet.GetData().GetCol(), 3);
    EXPECT_EQ(sheet.GetData().GetCycleTime(), 3);
  }
}

TEST_F(MultiChartSheetTest, EnterInTheMarkEditResolvesWithoutClosing) {
  CMultiChartSettingSheet sheet(nullptr);
  std::string shown, altShown;
  bool open = false;
  Run(sheet, {
                 [&](HWND page) {
                   HWND edit = GetDlgItem(page, 1125);
                   SetFocus(edit);
                   dlgtest::Type(page, 1125, "2317");
                   // The key is handed straight to PreTranslateMessage. A TRUE result means the
                   // page used it up, so it does not go on to the dialog's default handling, where
                   // Enter would press OK and close the sheet.
                   MSG msg{edit, WM_KEYDOWN, VK_RETURN, 0};
                   EXPECT_TRUE(sheet.GetPage().PreTranslateMessage(&msg));
                   shown = dlgtest::Text(page, 1125);
                   // Alt+X looks the typed text up as button 1102 does.
                   dlgtest::Type(page, 1125, "2330");
                   // Windows reports a key pressed together with Alt as WM_SYSKEYDOWN, not
                   // WM_KEYDOWN.
                   MSG alt{edit, WM_SYSKEYDOWN, 'X', 0};
                   EXPECT_TRUE(sheet.GetPage().PreTranslateMessage(&alt));
                   altShown = dlgtest::Text(page, 1125);
                 },
                 [&](HWND) {
                   open = IsWindowVisible(sheet.m_hWnd);
                   dlgtest::Cancel(sheet.m_hWnd);
                 },
             });
  EXPECT_TRUE(open);
  EXPECT_EQ(shown, std::string("2317 ") + "鴻海");
  EXPECT_EQ(altShown, std::string("2330 ") + "台積電");
  // The resolved id is held by the page object, which outlives its window, so it can still be read
  // after the sheet has closed.
  EXPECT_EQ(sheet.GetPage().GetMarkID(), "2330.TW");
  EXPECT_EQ(sheet.GetData().GetMarkID(), "");  // only OK stores it
}

TEST_F(MultiChartSheetTest, UnresolvedMarkKeepsThePageAndTheFocus) {
  CMultiChartSettingSheet sheet(nullptr);
  // With the mark on, OK must have a symbol, so the unknown text cannot be passed over.
  sheet.GetData().SetMark(1);
  bool searched = false, focusBack = false;
  // Shared by two steps: one finds the search dialog, and the next waits for that same window to
  // disappear.
  HWND search = NULL;
  const INT_PTR r = Run(sheet, {
                                   [&](HWND page) {
                                     dlgtest::Type(page, 1125, "NOSUCHSYMBOL");
                                     // Posted for the same reason as in the range test: the search
                                     // dialog opens inside the OK handler and must be answered by
                                     // a later step.
                                     PostMessageA(sheet.m_hWnd, WM_COMMAND, IDOK, 0);
                                   },
                                   [&](HWND) {
                                     // The search dialog opens from the text; the user cancels it.
                                     search = OtherDialog(sheet.m_hWnd);
                                     if (dlgtest::Driver::Waiting(search != NULL)) return;
                                     searched = search != NULL;
                                     if (search) SendMessageA(search, WM_COMMAND, IDCANCEL, 0);
                                   },
                                   [&](HWND page) {
                                     // The search's own loop has ended once its window is gone.
                                     if (dlgtest::Driver::Waiting(!IsWindow(search))) return;
                                     // Focus is checked before the sheet is cancelled, while the
                                     // edit still exists; it should be back where the text has to
                                     // be corrected.
                                     focusBack = GetFocus() == GetDlgItem(page, 1125);
                                     dlgtest::Cancel(sheet.m_hWnd);
                                   },
                               });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_TRUE(searched);
  EXPECT_TRUE(focusBack);
  EXPECT_EQ(sheet.GetData().GetMarkID(), "");
}

TEST_F(MultiChartSheetTest, FontControlsFallBackAndMatchWholeNames) {
  const CMapStringToString& faces = GetFontMgr2()->GetFontFaceMap();
  ASSERT_GT(faces.GetCount(), 0);
  const CString system = GetFontMgr2()->GetSystemFontFace();
  // A name that only starts a listed face: not that face.
  CString listed, key;
  // A map has no promised order, so this is simply some listed face; the checks do not depend on
  // which one.
  POSITION pos = faces.GetStartPosition();
  faces.GetNextAssoc(pos, key, listed);
  // Drops the last character but keeps at least one. For a one-character name the prefix equals
  // the name, and the last part of the test is skipped.
  const CString prefix = listed.Left(std::max(1, listed.GetLength() - 1));
  // A name that is empty or not listed falls back differently: the text face to the system face,
  // the digit face to the entry named by text 36022.
  const struct {
    const char* text;
    const char* digit;
    CString expectText;
    CString expectDigit;
  } cases[] = {
      {"", "", system, zephtest::LoadText(36022)},
      {"No Such Face", "No Such Face", system, zephtest::LoadText(36022)},
      {listed, listed, listed, listed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CMultiChartSettingSheet sheet(nullptr);
    sheet.GetData().SetTextFontFace(c.text);
    sheet.GetData().SetDigitFontFace(c.digit);
    sheet.GetData().SetFontSize(20);
    std::string text, digit;
    int sizeRows = 0;
    Run(sheet, {
                   [&](HWND page) {
                     auto sel = [&](int id) {
                       // A negative row means that nothing is selected; the buffer then stays
                       // zeroed and the result is an empty string.
                       const int n = dlgtest::Selected(page, id, true);
                       char buf[128] = {};
                       if (n >= 0) SendDlgItemMessageA(page, id, CB_GETLBTEXT, n, (LPARAM)buf);
                       return std::string(buf);
                     };
                     text = sel(1243);
                     digit = sel(1244);
                     sizeRows = dlgtest::Rows(page, 1245, true);
                     // The size reaches the copy as soon as it is chosen.
                     dlgtest::SelectRow(page, 1245, 0, true);
                   },
                   [&](HWND) { dlgtest::Cancel(sheet.m_hWnd); },
               });
    // The combo lists a face only when the font manager has it.
    if (faces.PLookup(c.expectText) || std::string(c.expectText) == std::string(listed)) {
      EXPECT_EQ(text, std::string(c.expectText));
    }
    EXPECT_EQ(sizeRows, 15);
    // Row 0 was chosen and the sheet cancelled, so the starting size of 20 could only have been
    // replaced at the moment of choosing.
    EXPECT_EQ(sheet.GetData().GetFontSize(), CFontMgr2::kSizes[0]);
  }
  // Skipped when the shortened name is itself a listed face, because finding it would then be
  // right and prove nothing about partial matches.
  if (prefix != listed && !faces.PLookup(prefix)) {
    CMultiChartSettingSheet sheet(nullptr);
    sheet.GetData().SetTextFontFace(prefix);
    std::string text;
    Run(sheet, {
                   [&](HWND page) {
                     const int n = dlgtest::Selected(page, 1243, true);
                     char buf[128] = {};
                     if (n >= 0) SendDlgItemMessageA(page, 1243, CB_GETLBTEXT, n, (LPARAM)buf);
                     text = buf;
                     Ok(sheet);
                   },
               });
    EXPECT_NE(text, std::string(listed)) << "a face named only by its start";
  }
}

TEST_F(MultiChartSheetTest, DefaultButtonsRestoreAndSave) {
  // This record is shared by the whole process, so the test keeps a copy of its kind 12 data and
  // writes it back at the end.
  CPaneRecord& defaults = GetDefaultPaneRecord();
  auto* pDefault = dynamic_cast<CMultiChartModeData*>(defaults.AddModeDataOfKind(12));
  ASSERT_NE(pDefault, nullptr);
  CMultiChartModeData earlier;
  earlier.CopyFrom(*pDefault);
  pDefault->SetRow(4);
  pDefault->SetLineWidth(3);
  int saves = 0;
  BOOL saveResult = TRUE;
  // Counts the saves and answers with saveResult, held by reference so that each round below can
  // choose between success and failure.
  GetSettingsSheetHooks().fnSaveDefaults = [&] {
    ++saves;
    return saveResult;
  };
  // The confirmations are not shown on the headless display: they answer as Yes.
  {
    CMultiChartSettingSheet sheet(nullptr);
    std::string rows;
    Run(sheet, {
                   [&](HWND) { dlgtest::Click(sheet.m_hWnd, 5052); },
                   [&](HWND page) {
                     rows = dlgtest::Text(page, 1123);
                     dlgtest::Cancel(sheet.m_hWnd);
                   },
               });
    EXPECT_EQ(sheet.GetData().GetLineWidth(), 3);
    EXPECT_EQ(rows, "4");
  }
  for (BOOL written : {TRUE, FALSE}) {
    SCOPED_TRACE(written);
    saveResult = written;
    // Set anew in each round, because the successful first round leaves 5 in the default. With 2
    // as the starting value, a failed save that is properly undone can be told from one that left
    // the typed 5 behind.
    pDefault->SetCol(2);
    CMultiChartSettingSheet sheet(nullptr);
    Run(sheet, {
                   [&](HWND page) {
                     dlgtest::Type(page, 1124, "5");
                     dlgtest::Click(sheet.m_hWnd, 5051);
                   },
                   [&](HWND) { dlgtest::Cancel(sheet.m_hWnd); },
               });
    // Written: the default is the copy; not written: it is what it was.
    EXPECT_EQ(pDefault->GetCol(), written ? 5 : 2);
    EXPECT_EQ(pDefault->IsInit(), 1);
  }
  // One save for each round of 5051, including the failed one; the earlier restore through 5052
  // saved nothing.
  EXPECT_EQ(saves, 2);
  pDefault->CopyFrom(earlier);
}

// ---- the request between sheets of a kind

TEST(ProcessMsg, ReachesOnlyRegisteredWindowsOfThisProcess) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  if (zdisplay::Current() == nullptr || std::string(zdisplay::Current()->Name()) != "headless")
    zdisplay::Select("headless");
  // Records each request together with whether the sender reports a delivery at that moment. The
  // question has to be asked inside the handler, since it is about the call in progress.
  struct Receiver : CWnd {
    std::vector<std::pair<WPARAM, bool>> heard;
    UINT msg = 0;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
      // The test for a non-zero msg matters because WM_NULL is 0 and would otherwise match a
      // receiver whose number has not been set.
      if (msg && m == msg) {
        heard.push_back({w, CProcessMsg::IsDelivering(msg) != FALSE});
        return 7;
      }
      return CWnd::WindowProc(m, w, l);
    }
  };
  const UINT msg = ::RegisterWindowMessageA("ProcessMsgTest-1");
  ASSERT_NE(msg, 0u);
  Receiver a, b;
  for (Receiver* r : {&a, &b}) {
    r->msg = msg;
    ASSERT_TRUE(r->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  }
  EXPECT_TRUE(CProcessMsg::AddWindow(msg, a.m_hWnd));
  // Message number 0 is refused, even for a window that was just accepted under a real one.
  EXPECT_FALSE(CProcessMsg::AddWindow(0, a.m_hWnd));
  // A window said to be of another process is not taken, and one that turns
  // out to be another's when the request goes is not reached.
  const HWND other = b.m_hWnd;
  // Makes window b look like another process's by answering with this process's id plus 1; other
  // windows get the true id.
  CProcessMsg::SetWindowProcessSource([other](HWND h) { return h == other ? ::GetCurrentProcessId() + 1 : ::GetCurrentProcessId(); });
  EXPECT_FALSE(CProcessMsg::AddWindow(msg, b.m_hWnd));
  CProcessMsg::SetWindowProcessSource(nullptr);
  LRESULT result = 0;
  // The return value counts the windows reached, here only a. The 7 in result is what a's handler
  // returned, so the answer does travel back to the sender.
  EXPECT_EQ(CProcessMsg(msg).SendCommand(MAKEWPARAM(IDCANCEL, 0), 0, &result), 1);
  EXPECT_EQ(result, 7);
  ASSERT_EQ(a.heard.size(), 1u);
  EXPECT_EQ(a.heard[0].first, WPARAM(MAKEWPARAM(IDCANCEL, 0)));
  EXPECT_TRUE(a.heard[0].second);
  EXPECT_TRUE(b.heard.empty());
  EXPECT_TRUE(CProcessMsg::AddWindow(msg, b.m_hWnd));
  // This time b is already registered when it turns foreign, so the refusal has to come from a
  // check made at sending; the count stays 1.
  CProcessMsg::SetWindowProcessSource([other](HWND h) { return h == other ? ::GetCurrentProcessId() + 1 : ::GetCurrentProcessId(); });
  EXPECT_EQ(CProcessMsg(msg).SendCommand(1, 0), 1);
  CProcessMsg::SetWindowProcessSource(nullptr);
  EXPECT_TRUE(b.heard.empty());
  // A message sent past the sender is not a delivery.
  ::SendMessageA(a.m_hWnd, msg, 3, 0);
  // The three are the two requests sent through CProcessMsg and the direct SendMessageA, which is
  // therefore index 2.
  ASSERT_EQ(a.heard.size(), 3u);
  EXPECT_FALSE(a.heard[2].second);
  a.DestroyWindow();
  // The 0 covers b as well. It is alive and counts as this process's again, so it can only be
  // missed if the earlier send that found it foreign also dropped it from the list.
  EXPECT_EQ(CProcessMsg(msg).SendCommand(1, 0), 0);  // a window that is gone
  CProcessMsg::RemoveWindow(msg, b.m_hWnd);
  b.DestroyWindow();
}

TEST_F(MultiChartSheetTest, SecondSheetCancelsTheFirstAndAStrayRequestDoesNot) {
  CMultiChartSettingSheet first(nullptr);
  // The copy holds 5 while the page is given 1, so the final check can tell a cancel (5) from an
  // OK (1).
  first.GetData().SetRow(5);
  bool openAfterStray = false;
  const INT_PTR r = Run(first, {
                                   [&](HWND page) {
                                     dlgtest::Type(page, 1123, "1");
                                     // Anyone but the sheets' own sender: ignored.
                                     ::SendMessageA(first.m_hWnd, first.GetInstanceMessage(), MAKEWPARAM(IDCANCEL, 0), 0);
                                   },
                                   [&](HWND) {
                                     openAfterStray = IsWindowVisible(first.m_hWnd);
                                     // Constructing the second sheet is enough; it is never run.
                                     // Its request closes the first one, whose modal loop this
                                     // step is running in.
                                     CMultiChartSettingSheet second(nullptr);
                                     EXPECT_TRUE(second.WasAlreadyOpen());
                                   },
                               });
  EXPECT_TRUE(openAfterStray);
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_FALSE(m_timedOut);  // closed by the second sheet, not by the driver
  EXPECT_EQ(first.GetData().GetRow(), 5);  // as Cancel: nothing stored
}

// ---- the pane's settings command

class MultiChartPaneTest : public panetest::PageFixture {
 protected:
  // Maps pane kind 12 to the real pane class, so the dynamic_cast in the test finds a
  // CMultiChartPaneWnd.
  std::map<int, CRuntimeClass*> Classes() override { return {{12, RUNTIME_CLASS(CMultiChartPaneWnd)}}; }
};

TEST_F(MultiChartPaneTest, SettingsCommandEditsACopyAndOkHandsItBack) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  ASSERT_TRUE(Open({panetest::Page({{{12}}})}));
  CPaneFrame* pFrame = FrameAt(0);
  ASSERT_NE(pFrame, nullptr);
  auto* pPane = dynamic_cast<CMultiChartPaneWnd*>(pFrame->GetActivePaneWnd());
  ASSERT_NE(pPane, nullptr);
  auto* pData = dynamic_cast<CMultiChartModeData*>(pFrame->GetActivePaneRecord()->GetModeData());
  ASSERT_NE(pData, nullptr);
  // The order matters: both rounds use the same pane data. Cancel goes first and must leave the
  // defaults (0 and 3); OK then changes them to 1 and 2, which the Cancel round's expectations
  // would not survive.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    HWND parent = NULL;
    dlgtest::Driver d({[&](HWND dlg) {
      parent = ::GetParent(dlg) ? ::GetParent(dlg) : ::GetWindow(dlg, GW_OWNER);
      HWND page = NULL;
      // The sheet object cannot be reached from here, so its page is recognised as the child
      // window that holds the rows edit, 1123.
      for (HWND c = ::GetWindow(dlg, GW_CHILD); c && !page; c = ::GetWindow(c, GW_HWNDNEXT))
        if (::GetDlgItem(c, 1123)) page = c;
      ASSERT_NE(page, (HWND)NULL);
      ClickBox(page, 1183);
      dlgtest::Type(page, 1123, "2");
      if (ok) dlgtest::Ok(dlg);
      else dlgtest::Cancel(dlg);
    }});
    // The command does not return until the sheet has closed, so the driver above has to be in
    // place first. The pane's data is compared afterwards.
    Command(pFrame, 6115);
    EXPECT_EQ(d.Ran(), 1u);
    EXPECT_EQ(pData->GetVolChart(), ok ? 1 : 0);
    EXPECT_EQ(pData->GetRow(), ok ? 2 : 3);
    EXPECT_NE(parent, (HWND)NULL);
  }
  // Another modal dialog open: the guard refuses, the sheet never opens.
  std::vector<UINT> refusals;
  CModalGuard::SetMessageFunction([&](CWnd*, UINT nID) { refusals.push_back(nID); });
  {
    // A guard alive in this block counts as another open modal dialog, so the command is refused
    // with message 35077.
    CModalGuard other;
    // Had the sheet opened after all, this step would press OK and end it, so the test would fail
    // on the count and not hang.
    dlgtest::Driver d({dlgtest::Ok});
    Command(pFrame, 6115);
    EXPECT_EQ(d.Ran(), 0u);
  }
  // The function refers to the local refusals vector and is removed before that goes out of scope.
  CModalGuard::SetMessageFunction(nullptr);
  EXPECT_EQ(refusals, std::vector<UINT>{35077});
  // Lets pending messages, painting among them, be handled before the pane's picture is written.
  zephtest::PumpThreadLoop();
  EXPECT_TRUE(zwin::WriteWindowPng(pPane->m_hWnd, ShotPath("multichart-pane.png").c_str()));
}

}  // namespace

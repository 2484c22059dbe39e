// The tick pane's settings: the settings object's element, and the sheet's
// three pages on the headless display (the layouts and their sub-chart
// choices, tabs, the chart's scales and volume, the rotation lists), the
// page mnemonics and the pane's settings command.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zwin/InputHooks.h>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "FakeStockMgr.h"
#include "FontMgr2.h"
#include "ModalGuard.h"
#include "PageFixture.h"
#include "PageModelFixture.h"
#include "RegionResources.h"
#include "ScenarioUniverse.h"
#include "StockList.h"
#include "SymbolListID.h"
#include "TempDir.h"
#include "TickPaneWnd.h"
#include "TickSettingSheet.h"
#include "ZEVModeData.h"
#include "zephSymbolSim.h"
#include "zwin/PaintHooks.h"

namespace pagetest {
namespace {

using dlgtest::Driver;

// Fills a record, then compares saved texts: a reload and a CopyFrom must both give the text of
// the original.
TEST(TickModeData, SavedLoadedAndCopiedTextsAgree) {
  CTickModeData d;
  EXPECT_EQ(d.GetPaneKind(), 1);
  d.SetSymbolList(CListID(1, "U1"));
  d.SetActiveSymbol("2330.TW", TRUE, FALSE);
  d.SetLayout(4);
  d.SetSubchart(7);
  d.UpdateShowTab(0);
  d.SetTabAlignType(2);
  // 5 is refused and 2 stays, as checked below before the save.
  d.SetTabAlignType(5);  // not a tab side: ignored
  d.SetRotate(1);
  d.SetCycleTime(20);
  d.SetChart(5);
  d.SetYScale(4);
  d.UpdatePercent(40);
  d.SetVolume(3);
  d.SetLineWidth(4);
  d.SetShowCDP(1);
  CUIntArray kinds;
  kinds.Add(5);
  kinds.Add(2);
  d.SetRotatePaneIDs(kinds);
  // Changing the array after SetRotatePaneIDs must not reach the record: the saved text still says
  // "5,2", while the selection gets the remaining 2 alone.
  kinds.RemoveAt(0);
  d.SetSelectRotatePaneIDs(kinds);
  d.SetBAVertical(FALSE);
  d.SetBAShow(TRUE);
  d.SetBestBuySellQdtType(4);
  d.SetBestBuySellQdtType(7);  // not a view: ignored
  d.SetTSEMarket(1);
  d.SetOddTSSimulate(1);
  d.SetPreMarketSim(2);
  d.SetHTToggle(1);
  EXPECT_EQ(d.GetBestBuySellQdtType(), 4);
  EXPECT_EQ(d.GetTabAlignType(), 2);
  const CString text = SaveText(d);
  ASSERT_FALSE(text.IsEmpty());
  EXPECT_NE(text.Find("RotatePaneID=\"5,2\""), -1) << LPCSTR(text);
  CTickModeData back;
  ASSERT_TRUE(LoadText(back, text));
  EXPECT_EQ(SaveText(back), text);
  CTickModeData copy;
  copy.CopyFrom(d);
  EXPECT_EQ(SaveText(copy), text);
  CTickModeData bad;
  EXPECT_FALSE(LoadText(bad, "<Mode ShowTitle=\"1\"/>")) << "no Layout";
  // The windows' settings travel with the rest; a stored view other than 3 or 4 is put right.
  // TSEMarket 1 is what a missing one reads, so it is left out; HTToggle lives in memory only.
  for (const char* key : {"BAVertical=\"0\"", "BAShow=\"1\"", "BestBuySellQdtType=\"4\"", "OddTSSimulate=\"1\"",
                          "PreMarketSim=\"2\""})
    EXPECT_NE(text.Find(key), -1) << key;
  for (const char* key : {"TSEMarket=", "HTToggle="}) EXPECT_EQ(text.Find(key), -1) << key;
  EXPECT_EQ(back.GetTSEMarket(), 1);
  EXPECT_EQ(back.GetHTToggle(), 0);
  CTickModeData odd;
  ASSERT_TRUE(LoadText(odd, "<Mode LockSymbol='0' ShowTitle='1' Layout='1' Subchart='3' ShowTab='1' Chart='1' "
                            "YScale='1' Percent='5' YScaleL='0' YScaleU='0' YLabel='1' LineColor='1' "
                            "ShowBenchmark='1' Volume='2' VolumeScale='1' ShowInd='0' Ind='0' "
                            "BestBuySellQdtType='9'/>"));
  // The load keeps the 9 as it found it. ValidateBestBuySellQdtType both returns 3 and stores it,
  // so a record has to be validated before its view is relied on.
  EXPECT_EQ(odd.GetBestBuySellQdtType(), 9);
  EXPECT_EQ(odd.ValidateBestBuySellQdtType(), 3);
  EXPECT_EQ(odd.GetBestBuySellQdtType(), 3);
  // Neither attribute is in the element, so these are the load's defaults.
  EXPECT_FALSE(odd.GetBAVertical());
  EXPECT_EQ(odd.GetPreMarketSim(), 1);
}

// Every setting below the base goes with the copy (the sheets work on copies).
TEST(ZEVModeDataCopy, EverySettingTravels) {
  // The settings are given values that a new record need not have, so one forgotten by the copy
  // would come out with the constructor's value. A setting added to the record should be added
  // here too.
  ZEVModeData d;
  EXPECT_EQ(d.GetPaneKind(), 5);
  EXPECT_EQ(d.GetUIType(), 1);
  EXPECT_TRUE(ZEVModeData::IsTypeOne(d.GetUIType()));
  EXPECT_FALSE(ZEVModeData::IsTypeOne(2));
  d.SetUIType(2);
  d.SetType(3);
  d.SetColumn(4);
  d.SetShowTitle(0);
  d.SetLockSymbol(1);
  d.SetShowHeader(0);
  d.SetShowUpDownSymbol(0);
  d.SetFilterProd(5);
  d.SetSortField(6);
  d.SetShowSymbolIDField(0);
  d.SetShowSymbolnNameField(0);
  d.SetNameField(7);
  d.GetMarqueeData().SetSpeed(4);
  CStringArray fields;
  fields.Add("48");
  d.SetSelectField(fields);
  d.SetCheckField(fields);
  d.SetAlertSelectField(fields);
  d.SetAlertCheckField(fields);
  // The first pass copies by assignment, the second by CopyFrom. Both ways must carry the same
  // settings, the nested marquee speed included.
  for (int pass = 0; pass < 2; pass++) {
    ZEVModeData c;
    if (pass == 0) c = d;
    else c.CopyFrom(d);
    EXPECT_EQ(std::vector<int>({c.GetUIType(), c.GetType(), c.GetColumn(), c.GetShowTitle(), c.GetLockSymbol(),
                                c.GetShowHeader(), c.GetShowUpDownSymbol(), c.GetFilterProd(), c.GetSortField(),
                                c.GetShowSymbolIDField(), c.GetShowSymbolnNameField(), c.GetNameField(),
                                c.GetMarqueeData().GetSpeed()}),
              std::vector<int>({2, 3, 4, 0, 1, 0, 0, 5, 6, 0, 0, 7, 4}));
    // The four field arrays are checked by size: each was given one entry, so an array that was
    // left out of the copy would be empty.
    for (CStringArray* a : {&c.GetSelectField(), &c.GetCheckField(), &c.GetAlertSelectField(), &c.GetAlertCheckField()})
      EXPECT_EQ(a->GetSize(), 1);
  }
}

TEST(SymbolListID, CopiesTheIdentifierTheListCarries) {
  CStockList list;
  list.SetListID(CListID(3, "TSE"));
  // Starts with a stale value, so the checks can't pass unless the call really wrote the
  // identifier.
  CListID id(1, "stale");
  ASSERT_TRUE(GetSymbolListID(&list, id));
  EXPECT_EQ(id.GetType(), 3);
  EXPECT_EQ(id.GetID(), "TSE");
  // Without a list the call returns FALSE and also resets the identifier to that of a new CListID,
  // so the caller is not left with the previous "TSE".
  EXPECT_FALSE(GetSymbolListID(nullptr, id));
  EXPECT_EQ(id.GetType(), CListID().GetType());
  EXPECT_EQ(id.GetID(), CListID().GetID());
}

TEST(TickChildKinds, DefaultOrderAndSystemKinds) {
  const std::vector<int> all = TickChildKindsInOrder(TRUE);
  // 45 kinds are offered here, fewer than the 49 in the record's own order.
  EXPECT_EQ(all.size(), 45u);
  // The sheet puts each moved kind before its anchor (later moves may come between them).
  for (const auto& [kind, before] : CTickModeData::GetDefaultChildKindMoves()) {
    auto k = std::find(all.begin(), all.end(), kind), b = std::find(all.begin(), all.end(), before);
    ASSERT_NE(k, all.end());
    EXPECT_LT(k, b) << kind << " before " << before;
  }
  const std::vector<int> user = TickChildKindsInOrder(FALSE);
  // Two fewer than the system's 45: kinds 38 and 39 are held back from a user page, as the next
  // check confirms.
  EXPECT_EQ(user.size(), 43u);
  EXPECT_EQ(std::count(user.begin(), user.end(), 38) + std::count(user.begin(), user.end(), 39), 0);
}

// Sets up what the sheet needs without a screen or real data: the headless display, the fonts, a
// symbol universe, symbol lists in a temporary folder and a fake stock manager. The sheets are
// created without a modal loop, except in Pictures.
class TickSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Selects the headless display if there is none yet or another one is current; otherwise the
    // current one stays in use.
    if (zdisplay::Backend* be = zdisplay::Current(); !be || std::string(be->Name()) != "headless")
      zdisplay::Select("headless");
    zwin::EnsureInputSink();
    GetFontMgr2()->Init();
    ASSERT_TRUE(zephtest::InstallUniverse());
    ZephSymbolSetUniverse(zephtest::InstallUniverse());
    ASSERT_TRUE(stock.lists.Init(dir.path().c_str()));
    stock.firstSymbol = "2330.TW";
    // The second symbol has type 26, the case in which the chart page takes CDP away.
    stock.symbolTypes = {{"2330.TW", 1}, {"TXFSPREAD.TF", 26}};
    // Three separate sets of hooks are saved, because the tests change the pane's as well as the
    // two replaced here.
    saved = GetModeDataHooks();
    savedPane = GetPaneHooks();
    savedSheet = GetSettingsSheetHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
    // Stands in for the message box: it records the message's number and answers OK at once, so no
    // box waits for a user and a test can check what was reported.
    GetSettingsSheetHooks().fnShowMessageId = [this](CWnd*, UINT nID, UINT) { return messages.push_back(nID), IDOK; };
  }
  void TearDown() override {
    GetModeDataHooks() = saved;
    GetPaneHooks() = savedPane;
    GetSettingsSheetHooks() = savedSheet;
  }
  static HWND PageOf(CTickSettingSheet& sheet, int i) { return sheet.GetPage(i)->GetSafeHwnd(); }
  static bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
  static bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
  // Sets the mark without sending a click notice. Where the page's own handler must run, the test
  // follows it with dlgtest::Click.
  static void Set(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
  // The combo box row is not the kind; the kind is the row's item data. Gives -1 when no row is
  // selected.
  static int SelectedKind(HWND page) {
    const int n = dlgtest::Selected(page, 1242, true);
    return n < 0 ? -1 : static_cast<int>(SendDlgItemMessageA(page, 1242, CB_GETITEMDATA, n, 0));
  }
  static bool Offers(HWND page, int kind) {
    for (int i = 0; i < dlgtest::Rows(page, 1242, true); i++)
      if (SendDlgItemMessageA(page, 1242, CB_GETITEMDATA, i, 0) == kind) return true;
    return false;
  }
  // The chosen kinds from top to bottom, read from the item data of list 1203. The order matters,
  // as it is what the move buttons change.
  std::vector<int> ChosenKinds(HWND page) {
    std::vector<int> kinds;
    for (int i = 0; i < dlgtest::Rows(page, 1203); i++)
      kinds.push_back(static_cast<int>(SendDlgItemMessageA(page, 1203, LB_GETITEMDATA, i, 0)));
    return kinds;
  }

  // Members are built from here downward and destroyed in reverse. The display setting is thus in
  // force before the others are made, and the folder outlives the stock manager whose lists were
  // set up in it.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  zephtest::TempDir dir;
  CFakeStockMgr stock;
  ModeDataHooks saved;
  PaneHooks savedPane;
  SettingsSheetHooks savedSheet;
  std::vector<UINT> messages;
};

// Choosing a layout keeps the sub-chart window when the layout offers it,
// else takes the layout's default; loading always shows the stored one.
TEST_F(TickSettingsTest, LayoutsAndTheirSubChartWindows) {
  // From layout 1 with window 1, layout 4 does not offer 1 and falls to its default 3. From 1 with
  // window 2, layout 3 still offers 2 and keeps it. Layout 2 has default 2, and window 7 is kept
  // in both of its cases.
  const struct {
    int from, chosen, to, expected;
  } cases[] = {
      {1, 1, 4, 3}, {1, 2, 4, 3}, {1, 2, 3, 2}, {1, 1, 2, 2}, {2, 2, 5, 3}, {3, 7, 4, 7}, {4, 7, 1, 7}, {5, 3, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << ":" << c.chosen << " -> " << c.to);
    CTickModeData d;
    d.SetLayout(c.from);
    d.SetSubchart(c.chosen);
    CTickSettingSheet sheet(nullptr);
    sheet.SetModeData(d);
    ASSERT_TRUE(sheet.Create());
    HWND page = PageOf(sheet, 0);
    // Checked before any click: the page shows the stored window first, and the choice below is
    // what may replace it.
    EXPECT_EQ(SelectedKind(page), c.chosen);
    // The icons' control numbers are 1102 plus the layout, so layout 4 is control 1106. The loop
    // relies on that run being unbroken.
    HWND icon = GetDlgItem(page, 1102 + c.to);
    ASSERT_TRUE(icon);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(1102 + c.to, BN_CLICKED), reinterpret_cast<LPARAM>(icon));
    EXPECT_EQ(SelectedKind(page), c.expected);
    // Window 1 is offered by layout 1 alone, window 2 by layouts 1 to 3. Both directions are
    // checked, so an extra entry fails as well as a missing one.
    EXPECT_EQ(Offers(page, 1), c.to == 1);
    EXPECT_EQ(Offers(page, 2), c.to <= 3);
    // Until OnApply the choice is checked on the page's controls; afterwards it must be found in
    // the sheet's copy.
    ASSERT_TRUE(sheet.GetPage(0)->OnApply());
    EXPECT_EQ(sheet.GetData().GetCurrentLayout(), c.to);
    EXPECT_EQ(sheet.GetData().GetSubchart(), c.expected);
    sheet.DestroyWindow();
  }
}

TEST_F(TickSettingsTest, GeneralPageTabsRotationAndSymbol) {
  // The top box stores 1 and the bottom box 2. With neither checked the earlier side is kept,
  // tried from both 2 and 1 so that a fixed default would be caught.
  const struct {
    int align;
    bool top, bottom;
    int stored;
  } cases[] = {{2, true, false, 1}, {1, false, true, 2}, {2, false, false, 2}, {1, false, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.align << c.top << c.bottom);
    CTickModeData d;
    d.SetTabAlignType(c.align);
    CTickSettingSheet sheet(nullptr);
    sheet.SetModeData(d);
    ASSERT_TRUE(sheet.Create());
    HWND page = PageOf(sheet, 0);
    Set(page, 1163, c.top);
    Set(page, 1164, c.bottom);
    ASSERT_TRUE(sheet.GetPage(0)->OnApply());
    EXPECT_EQ(sheet.GetData().GetTabAlignType(), c.stored) << "neither checked: unchanged";
    sheet.DestroyWindow();
  }

  CTickModeData d;
  d.SetFontSize(17);  // between the ends, not a table size: it stays unless a size is chosen
  CTickSettingSheet sheet(nullptr);
  sheet.SetModeData(d);
  ASSERT_TRUE(sheet.Create());
  HWND page = PageOf(sheet, 0);
  CString symbol;
  EXPECT_TRUE(sheet.GetData().GetActiveSymbol(symbol));
  EXPECT_EQ(symbol, "2330.TW") << "a copy without a symbol takes its list's first";
  // The interval field is closed until rotation is switched on.
  EXPECT_FALSE(Enabled(page, 1123));
  Set(page, 1183, true);
  dlgtest::Click(page, 1183);
  // Rotation goes into the copy on the click itself. The interval and the tab flag are read back
  // after OnApply further down.
  EXPECT_EQ(sheet.GetData().GetRotate(), 1) << "at once";
  EXPECT_TRUE(Enabled(page, 1123));
  Set(page, 1181, false);
  dlgtest::Click(page, 1181);
  EXPECT_FALSE(Enabled(page, 1163));
  EXPECT_FALSE(Enabled(page, 1164));
  dlgtest::Type(page, 1123, "25");
  ASSERT_TRUE(sheet.GetPage(0)->OnApply());
  EXPECT_EQ(sheet.GetData().GetCycleTime(), 25);
  EXPECT_EQ(sheet.GetData().GetShowTab(), 0);
  EXPECT_EQ(sheet.GetData().GetFontSize(), 17);
  // An unknown typed symbol keeps the page and the focus; an empty one shows the copy's again.
  dlgtest::Type(page, 1121, "NOSUCH");
  // Leaving the page checks the typed symbol, and a refusal has to stop the change of page.
  // Otherwise the user would lose sight of the field that needs correcting.
  EXPECT_FALSE(sheet.SetActivePage(1));
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  EXPECT_EQ(GetFocus(), GetDlgItem(page, 1121));
  dlgtest::Type(page, 1121, "");
  // An empty field is no error: the page can be left and the symbol in the copy stays as it was.
  EXPECT_TRUE(sheet.SetActivePage(1));
  sheet.GetData().GetActiveSymbol(symbol);
  EXPECT_EQ(symbol, "2330.TW");
  ASSERT_TRUE(sheet.SetActivePage(0));
  // The page mnemonics: (&P) shows the chart page, (&T) the rotation page.
  for (auto [id, index] : {std::pair{1116, 1}, {1117, 2}, {1115, 0}}) {
    // The page shown before the loop is 0 and the clicks ask for 1, 2 and 0, so each of them has
    // to cause a real change.
    dlgtest::Click(sheet.m_hWnd, id);
    EXPECT_EQ(sheet.GetActiveIndex(), index) << id;
  }
  sheet.DestroyWindow();
}

TEST_F(TickSettingsTest, ChartScalesVolumeAndCDP) {
  // The box numbers don't rise evenly with the values (scale 3 is 1166, scale 5 is 1174), so they
  // are spelled out. The first row holds values without a box of their own: scale 7 shows as 4 and
  // chart 0 as 3, and those are saved.
  const struct {
    int yscale, chart;
    int scaleBox, chartBox;
    int savedScale, savedChart;
  } cases[] = {
      {7, 0, 1167, 1163, 4, 3}, {5, 6, 1174, 1179, 5, 6}, {1, 4, 1164, 1177, 1, 4}, {3, 2, 1166, 1162, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.yscale << "/" << c.chart);
    CTickModeData d;
    d.SetYScale(c.yscale);
    d.SetChart(c.chart);
    CTickSettingSheet sheet(nullptr);
    sheet.SetModeData(d);
    ASSERT_TRUE(sheet.Create());
    ASSERT_TRUE(sheet.SetActivePage(1));
    HWND page = PageOf(sheet, 1);
    EXPECT_TRUE(Checked(page, c.scaleBox));
    EXPECT_TRUE(Checked(page, c.chartBox));
    // Nothing was clicked, so what is saved comes from the boxes checked at loading. That is how
    // an unknown stored value gets replaced on OK.
    ASSERT_TRUE(sheet.GetPage(1)->OnApply());
    EXPECT_EQ(sheet.GetData().GetYScale(), c.savedScale);
    EXPECT_EQ(sheet.GetData().GetChart(), c.savedChart);
    sheet.DestroyWindow();
  }

  // Volume off, then on, gives back the scale choice and 1182.
  CTickModeData d;
  // Volume 3 shows as box 1182 and volume scale 2 as box 1173, so both must be checked after
  // loading.
  d.SetVolume(3);
  d.SetVolumeScale(2);
  d.SetShowCDP(1);
  d.SetActiveSymbol("TXFSPREAD.TF", TRUE, FALSE);
  CTickSettingSheet sheet(nullptr);
  sheet.SetModeData(d);
  ASSERT_TRUE(sheet.Create());
  ASSERT_TRUE(sheet.SetActivePage(1));
  HWND page = PageOf(sheet, 1);
  // Showing the page already clears the flag in the copy, before any OnApply, and box 1188 is then
  // unchecked and closed.
  EXPECT_FALSE(sheet.GetData().GetShowCDP()) << "a type-26 symbol has no CDP";
  EXPECT_FALSE(Checked(page, 1188));
  EXPECT_FALSE(Enabled(page, 1188));
  EXPECT_TRUE(Checked(page, 1173));
  EXPECT_TRUE(Checked(page, 1182));
  // Switching the volume off clears and closes the boxes that depend on it; it is saved as volume
  // 1, not 0.
  dlgtest::Click(page, 1181);
  EXPECT_FALSE(Checked(page, 1181));
  EXPECT_FALSE(Enabled(page, 1172));
  EXPECT_FALSE(Checked(page, 1173));
  EXPECT_FALSE(Checked(page, 1182));
  ASSERT_TRUE(sheet.GetPage(1)->OnApply());
  EXPECT_EQ(sheet.GetData().GetVolume(), 1);
  // The OnApply in between stored volume 1, yet both choices come back. The page therefore has to
  // remember them apart from the stored volume.
  dlgtest::Click(page, 1181);
  EXPECT_TRUE(Enabled(page, 1172));
  EXPECT_TRUE(Checked(page, 1173));
  EXPECT_TRUE(Checked(page, 1182));
  ASSERT_TRUE(sheet.GetPage(1)->OnApply());
  EXPECT_EQ(sheet.GetData().GetVolume(), 3);
  EXPECT_EQ(sheet.GetData().GetVolumeScale(), 2);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, 1185)));
  // A reload (restore default) leaves the moved volume block where it is.
  CRect before, after;
  // The volume block is moved when the page is first loaded. If a second load moved it again, this
  // top edge would shift.
  GetWindowRect(GetDlgItem(page, 1181), &before);
  static_cast<CModePropertyPage*>(sheet.GetPage(1))->LoadFromModeData();
  GetWindowRect(GetDlgItem(page, 1181), &after);
  EXPECT_EQ(after.top, before.top);
  // Focus in the percentage picks the fixed scale.
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(1121, EN_SETFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(page, 1121)));
  // The percentage belongs to the fixed scale, so entering its field checks box 1167 without a
  // click there.
  EXPECT_TRUE(Checked(page, 1167));
  dlgtest::Type(page, 1121, "55");
  ASSERT_TRUE(sheet.GetPage(1)->OnApply());
  EXPECT_EQ(sheet.GetData().GetPercent(), 55);
  sheet.DestroyWindow();
}

TEST_F(TickSettingsTest, RotationLists) {
  // Runs the same steps for a user page and a system page. The lists differ only in kinds 38 and
  // 39, and none of the chosen kinds is one of these.
  for (bool system : {false, true}) {
    GetPaneHooks().fnEditSystemPage = [system] { return system ? TRUE : FALSE; };
    CTickModeData d;
    CUIntArray kinds;
    kinds.Add(5);
    kinds.Add(2);
    kinds.Add(9);
    d.SetRotatePaneIDs(kinds);
    CUIntArray selected;
    selected.Add(9);
    d.SetSelectRotatePaneIDs(selected);
    CTickSettingSheet sheet(nullptr);
    sheet.SetModeData(d);
    ASSERT_TRUE(sheet.Create());
    ASSERT_TRUE(sheet.SetActivePage(2));
    HWND page = PageOf(sheet, 2);
    // The three chosen kinds are taken off the offer: 45 - 3 = 42 for a system page and 43 - 3 =
    // 40 for a user page.
    EXPECT_EQ(dlgtest::Rows(page, 1202), (system ? 45 : 43) - 3) << "the chosen ones are not offered";
    EXPECT_EQ(dlgtest::Selected(page, 1203), 2) << "the last chosen is selected";
    EXPECT_FALSE(Enabled(page, 1104));
    // The click is sent although the button is closed, so the handler itself has to cope with the
    // last row.
    dlgtest::Click(page, 1104);  // down at the last: nothing
    EXPECT_EQ(ChosenKinds(page), (std::vector<int>{5, 2, 9}));
    dlgtest::SelectRow(page, 1203, 0);
    EXPECT_FALSE(Enabled(page, 1103));
    dlgtest::Click(page, 1103);  // up at the first: nothing
    // Moves 5 from row 0 to row 1. The selection goes along with it, so repeated clicks carry the
    // same entry further down.
    dlgtest::Click(page, 1104);
    EXPECT_EQ(ChosenKinds(page), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(dlgtest::Selected(page, 1203), 1);
    // Add the first candidate after the selection, checked; remove puts it back.
    const int first = static_cast<int>(SendDlgItemMessageA(page, 1202, LB_GETITEMDATA, 0, 0));
    dlgtest::Click(page, 1101);
    // The selection was row 1, so the new kind goes in at row 2, ahead of 9, and becomes the
    // selected row.
    EXPECT_EQ(ChosenKinds(page), (std::vector<int>{2, 5, first, 9}));
    EXPECT_EQ(dlgtest::Selected(page, 1203), 2);
    ASSERT_TRUE(sheet.GetPage(2)->OnApply());
    const CUIntArray& sel = sheet.GetData().GetSelectRotatePaneIDs();
    // Of the four chosen kinds just the checked ones are stored as selected: the added one and 9,
    // in the order of the list. 5 and 2 were never checked.
    ASSERT_EQ(sel.GetSize(), 2);
    EXPECT_EQ(static_cast<int>(sel[0]), first);
    EXPECT_EQ(sel[1], 9u);
    // Removes the row just added, which is still selected. The offer grows back to its earlier
    // length.
    dlgtest::Click(page, 1102);
    EXPECT_EQ(ChosenKinds(page), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(dlgtest::Rows(page, 1202), (system ? 45 : 43) - 3);
    // Nothing selected: the message, nothing changes.
    SendDlgItemMessageA(page, 1203, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Emptied first, so the comparison demands exactly one message from the click that follows.
    messages.clear();
    dlgtest::Click(page, 1102);
    EXPECT_EQ(messages, std::vector<UINT>{43500});
    bool offers38 = false;
    for (int i = 0; i < dlgtest::Rows(page, 1202); i++)
      offers38 = offers38 || SendDlgItemMessageA(page, 1202, LB_GETITEMDATA, i, 0) == 38;
    EXPECT_EQ(offers38, system);
    sheet.DestroyWindow();
  }
}

TEST_F(TickSettingsTest, Pictures) {
  CTickModeData d;
  d.SetLayout(3);
  CUIntArray kinds;
  kinds.Add(1);
  kinds.Add(3);
  d.SetRotatePaneIDs(kinds);
  CTickSettingSheet sheet(nullptr);
  sheet.SetModeData(d);
  // Each page is written a tick after it was shown, once it has painted.
  auto shot = [&](const char* path, int next) {
    // The step runs long after shot has returned, so path and next are taken by value. The sheet
    // is taken by reference and lives until the end of the test.
    return [&sheet, path, next](HWND dlg) {
      ::RedrawWindow(dlg, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      zwin::WriteWindowPng(dlg, path);
      // A negative next marks the last picture: the sheet is cancelled, which ends the modal loop.
      // Otherwise the next page is shown for a later step to write.
      if (next < 0)
        dlgtest::Cancel(dlg);
      else
        sheet.SetActivePage(next);
    };
  };
  // An empty-handed step between two pictures that lets the newly shown page paint.
  auto settle = [](HWND dlg) { ::UpdateWindow(dlg); };
  // The steps must be handed over before DoModal, which does not return until the last of them
  // cancels the sheet.
  Driver driver({shot("/tmp/s130/tick-general.png", 1), settle, shot("/tmp/s130/tick-chart.png", 2), settle,
                 shot("/tmp/s130/tick-rotation.png", -1)});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

// The tick pane's settings command: OK hands the pane the edited copy.
class TickPaneTest : public panetest::PageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override { return {{1, RUNTIME_CLASS(CTickPaneWnd)}}; }
};

TEST_F(TickPaneTest, SettingsCommandAppliesTheCopyOnOK) {
  ASSERT_TRUE(Open({panetest::Page({{{1}}})}));
  CPaneFrame* frame = FrameAt(0);
  m_pPage->ActivateFrame(frame);
  // The settings held by the pane's record, not the sheet's copy. Watching this object shows when
  // an edit really arrives.
  auto* own = dynamic_cast<CTickModeData*>(frame->GetActiveRecord()->GetModeData());
  ASSERT_NE(own, nullptr);
  ASSERT_NE(dynamic_cast<CTickPaneWnd*>(frame->GetActivePane()), nullptr);
  // The sheet's first child dialog is taken as its shown page. Layout 5 is control 1102 + 5 =
  // 1107, clicked as in the layout test above.
  auto chooseLayout5 = [](HWND dlg) {
    HWND page = ::FindWindowExA(dlg, NULL, "#32770", NULL);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(1107, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, 1107)));
  };
  {
    // The command below blocks in the modal sheet, so the driver has to be in place first and
    // works from inside that loop. Its own block ends it before the next driver is made.
    Driver d({[&](HWND dlg) {
      chooseLayout5(dlg);
      dlgtest::Cancel(dlg);
    }});
    frame->SendMessage(WM_COMMAND, 6115);
    // One step run proves that the sheet did open; without this, an unchanged layout after Cancel
    // would prove nothing.
    EXPECT_EQ(d.Ran(), 1u);
  }
  EXPECT_EQ(own->GetCurrentLayout(), 4) << "Cancel changes nothing";
  {
    Driver d({[&](HWND dlg) {
      chooseLayout5(dlg);
      dlgtest::Ok(dlg);
    }});
    frame->SendMessage(WM_COMMAND, 6115);
    EXPECT_EQ(d.Ran(), 1u);
  }
  EXPECT_EQ(own->GetCurrentLayout(), 5);
  // The new record's window 3 is also offered by layout 5, so it stays as it was.
  EXPECT_EQ(own->GetSubchart(), 3);
}

}  // namespace
}  // namespace pagetest

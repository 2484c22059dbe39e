// The tick tables by HT type (kinds 39 and 38) over scripted tick lists:
// layouts by type, runs of field 417, newest first, the trade mark, the
// notice outside system pages, appended ticks scrolling only the new band,
// valid times, the two modes and the book panel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TickHTCTableWnd.h"
#include "TickHTSTableWnd.h"
#include "PaneWnd.h"
#include "TickPaneFixture.h"

namespace {

constexpr int kNone = static_cast<int>(0x80000000u);

TEST(TickHTLayoutsTest, ListsColumnsAndColumnSetsByType) {
  struct Case {
    int type, list, count;
    std::vector<int> fields;
  } cases[] = {
      {0, 0, 0, {}},
      {1, 53, 5, {1, 49, 101, 50, 102}},
      {2, 39, 6, {47, 1, 49, 50, 48, 51}},
      {3, 43, 4, {1, 71, 48, 51}},
      {4, 42, 4, {47, 1, 48, 51}},
      {5, 0, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CTickHTCTableWnd::ListOfType(c.type), c.list) << "HTType " << c.type;
    // A wrong count ends the test here, before the loop below would compare fields against indexes
    // that c.fields does not have.
    ASSERT_EQ(CTickHTCTableWnd::ColumnCountOfType(c.type), c.count) << "HTType " << c.type;
    for (int i = 0; i < c.count; i++) EXPECT_EQ(CTickHTCTableWnd::ColumnFieldOfType(c.type, i), c.fields[i]);
    EXPECT_EQ(CTickHTCTableWnd::ColumnFieldOfType(c.type, c.count), 1) << "out of range: field 1";
  }
  struct SetCase {
    int symbolType, set, count;
  } sets[] = {{1, 0, 6}, {6, 0, 6}, {27, 0, 6}, {2, 1, 4}, {26, 1, 4}, {7, 2, 2}, {19, 2, 2}, {17, 3, 4}, {5, 4, 5}};
  // Several symbol types share a set: 1, 6 and 27 all lead to set 0 with its six columns.
  for (const SetCase& s : sets) {
    EXPECT_EQ(CTickHTSTableWnd::ColumnSetOfType(s.symbolType), s.set) << "type " << s.symbolType;
    EXPECT_EQ(CTickHTSTableWnd::ColumnCountOfSet(s.set), s.count);
  }
  EXPECT_EQ(CTickHTSTableWnd::ColumnFieldOfSet(3, 3), 99) << "type 17 ends with field 99";
  EXPECT_EQ(CTickHTSTableWnd::kOrderCommand, 39464u);
}

TEST(TickHTLayoutsTest, NarrowCellsTakeTheShortText) {
  // (cell, text, sample "9..." or "國..."): the short text only below the smaller of the two.
  struct Case {
    // With a text of 40 and a sample of 20 the limit is 20: a cell of 30 keeps the long text
    // although it does not fit, and 19 switches. With a text of 12 the limit is 12, and a cell of
    // exactly 12 still keeps it.
    int cell, text, sample;
    bool shortText;
  } cases[] = {{50, 40, 20, false}, {30, 40, 20, false}, {19, 40, 20, true}, {12, 12, 20, false}, {11, 12, 20, true}};
  for (const Case& c : cases)
    EXPECT_EQ(CTickHTTableBase::NeedsShortText(c.cell, c.text, c.sample) != FALSE, c.shortText)
        << c.cell << "/" << c.text << "/" << c.sample;
}

TEST(TickHTLayoutsTest, SharedWidthsLeaveTheWiderColumns) {
  // An equal share of 120 would be 30 each. The column of 60 is wider and keeps its width, and the
  // remaining 60 is split over the other three, 20 each.
  int w[4] = {10, 60, 10, 10};
  ASSERT_TRUE(CTickHTSTableWnd::ShareColumnWidths(120, w, 4));
  EXPECT_EQ(w[1], 60);
  EXPECT_EQ(w[0], 20);
  EXPECT_EQ(w[2], 20);
  // The two columns need 160 of the 100 there is, so the call answers FALSE.
  int tight[2] = {80, 80};
  EXPECT_FALSE(CTickHTSTableWnd::ShareColumnWidths(100, tight, 2)) << "nothing fits";
}

// Symbol table 1 gives "2317" the id 2317.TW, table 2 a name.
class NamesStockMgr : public ticktest::SymbolTypeStockMgr {
 public:
  BOOL LookUpSymbolString(int nTable, LPCSTR lpszID, LPCSTR, CString& strOut) override {
    // The null test has to come first, since strcmp must not be given a null pointer. Codes such
    // as 9999 are unknown to both tables, which the cell test below relies on.
    if (!lpszID || std::strcmp(lpszID, "2317") != 0) return FALSE;
    strOut = nTable == 1 ? "2317.TW" : "HonHai";
    return nTable == 1 || nTable == 2;
  }
};

class TickHTTableTest : public ticktest::TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    // The hooks are copied before a test can change them through EditSystemPages. The stock
    // manager hook is set after the base class's SetUp so that this fixture's manager is the one
    // in force.
    savedPane = GetPaneHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &names; };
  }
  void TearDown() override {
    TickPaneFixture::TearDown();
    // The hooks are shared by all tests in the process, so without this one test's system page
    // answer would reach the next.
    GetPaneHooks() = savedPane;
  }
  // Builds a 472-byte notification record: the symbol in the first 20 bytes, a 32-bit count at 20,
  // then the 16-bit list numbers from 24. For {42} the count is 1 and bytes 24 and 25 hold 42. At
  // most 224 numbers fit, as (472 - 24) / 2 shows; the loop does not check this.
  static std::vector<unsigned char> Rec(const char* symbol, std::vector<int16_t> lists) {
    std::vector<unsigned char> r(472, 0);
    std::strncpy(reinterpret_cast<char*>(r.data()), symbol, 19);
    const int32_t n = static_cast<int32_t>(lists.size());
    std::memcpy(r.data() + 20, &n, 4);
    for (size_t i = 0; i < lists.size(); i++) std::memcpy(r.data() + 24 + 2 * i, &lists[i], 2);
    return r;
  }
  // Rows of list 42: time, code 2317, price, volume, mark, group key.
  static std::vector<std::vector<std::string>> Runs(const std::vector<int>& keys, int marked = -1) {
    // Times are seconds of the day, 32400 being 09:00. Row 4 has time 32404, price 10200 and
    // volume 5. The default of -1 for marked matches no index, so no row gets the "M".
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < keys.size(); i++)
      rows.push_back({std::to_string(32400 + i), "2317", std::to_string(10000 + 50 * i), std::to_string(1 + i),
                      static_cast<int>(i) == marked ? "M" : "", std::to_string(keys[i])});
    return rows;
  }
  static void Script42(const std::vector<std::vector<std::string>>& rows) {
    // A call gives the whole list, not an addition, so a test that appends two ticks scripts the
    // earlier rows again. On failure the ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(zstock::SetTickList("2330.TW", 42, {47, 1, 48, 51, 197, 417}, rows));
  }
  // List 39 of n trades a second apart from 09:00.
  static void Script39(int n, int from = 0) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < n; i++)
      rows.push_back({std::to_string(32400 + from + i), "2317", "10000", "9950", "10000", std::to_string(i + 1), "2"});
    ASSERT_TRUE(zstock::SetTickList("2330.TW", 39, {47, 1, 49, 50, 48, 51, 53}, rows));
  }
  // The flag flips where a new run of keys starts and is not the key itself: keys 5, 5, 6 give 0,
  // 0, 1.
  static std::vector<int> Flags(CTickHTTableBase* w) {
    std::vector<int> f;
    for (const HTCRow& r : w->GetRows()) f.push_back(r.bGroup);
    return f;
  }
  // Opens the pane on 2330.TW with the table as its one child, shown.
  template <class T>
  T* OpenTable(int cx, int cy, const char* symbol = "2330.TW") {
    // The ticks, the HT type and the system page answer should be set before this call, as the
    // tests do, because the opened table is checked without a further update.
    Open(symbol, 1, T::kKind, cx, cy);
    Pump();
    return ShowChild<T>(T::kKind);
  }
  void EditSystemPages(BOOL on) {
    // The flag is captured by value because the hook is called long after this function has
    // returned.
    GetPaneHooks().fnEditSystemPage = [on] { return on; };
  }
  NamesStockMgr names;
  PaneHooks savedPane;
};

TEST_F(TickHTTableTest, RunsOfField417AlternateAcrossUpdatesNewestFirstAndTheMark) {
  Script42(Runs({5, 5, 6, 6, 6, 7}));
  // Type 4 is the one that reads list 42, the list scripted above.
  pane.data.SetHTType(4);
  auto* w = OpenTable<CTickHTCTableWnd>(600, 400);
  ASSERT_TRUE(w);
  EXPECT_EQ(Flags(w), (std::vector<int>{0, 0, 1, 1, 1, 0}));
  int back = 0, border = 0;
  w->GetRowColors(1, back, border);
  // Both colours are packed into one number so that one comparison checks them: 124 * 1000 + 126
  // here, and 125 with 127 for the argument 0 below.
  EXPECT_EQ(back * 1000 + border, 124126);
  w->GetRowColors(0, back, border);
  EXPECT_EQ(back * 1000 + border, 125127);
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_FALSE(w->HasMarker()) << "no trade marked yet";
  // Two more ticks: the run of 7 goes on, 8 starts the next.
  Script42(Runs({5, 5, 6, 6, 6, 7, 7, 8}, 4));
  const auto rec = Rec("2330.TW", {42});
  // Code 5 comes with the numbers of the lists that changed. The alternation carries on from the
  // rows already held: key 7 continues with flag 0, and 8 flips it to 1.
  w->OnVeltDataNotify(5, rec.data(), TRUE);
  EXPECT_EQ(Flags(w), (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 1}));
  // A record for another list leaves the rows as they are.
  Script42(Runs({5, 5, 6, 6, 6, 7, 7, 8, 9}, 4));
  // The scripted list now has nine rows, so a count still at 8 shows that the table did not read
  // it.
  w->OnVeltDataNotify(5, Rec("2330.TW", {39}).data(), TRUE);
  EXPECT_EQ(w->GetRows().size(), 8u);
  // The marked trade in view: from now on the price cells keep room for the mark.
  w->Invalidate(FALSE);
  // UpdateWindow paints at once, and painting is what finds the marked trade, so HasMarker is
  // asked after it.
  w->UpdateWindow();
  EXPECT_TRUE(w->HasMarker());
  // Newest first by the order button (command 1103); the setting keeps it.
  int first = 0, last = 0;
  w->GetVisibleRange(FALSE, first, last);
  // The two ends are packed as first * 100 + last. All eight rows fit the window, which gives 0
  // and 7 here and 7 and 0, or 700, after the order is turned.
  EXPECT_EQ(first * 100 + last, 7) << "oldest first: 0 .. 7";
  w->SendMessage(WM_COMMAND, MAKEWPARAM(CTickHTCTableWnd::kOrderButtonID, BN_CLICKED), 0);
  EXPECT_EQ(pane.data.GetHTToggle(), 1);
  ASSERT_TRUE(w->IsNewestFirst());
  w->GetVisibleRange(FALSE, first, last);
  EXPECT_EQ(first * 100 + last, 700) << "newest first: 7 .. 0";
  // A shorter list cuts the rows to its count.
  Script42(Runs({5, 5, 6}));
  // Code 6 is sent without list numbers and still makes the table read its list again. The flags
  // come back in list order although the view shows the newest row first.
  w->OnVeltDataNotify(6, Rec("2330.TW", {}).data(), TRUE);
  EXPECT_EQ(Flags(w), (std::vector<int>{0, 0, 1}));
  // HTType 3 takes no order: no button, oldest first though the setting says otherwise.
  pane.data.SetHTType(3);
  ASSERT_TRUE(zstock::SetTickList("2330.TW", 43, {1, 71, 48, 51, 417}, {{"2317", "0", "10000", "5", "1"}}));
  // The new type and its list are both in place before this call, which makes the open table take
  // them up.
  w->OnSymbolChange();
  Pump();
  EXPECT_FALSE(w->IsNewestFirst());
  // The style bit belongs to the button alone; IsWindowVisible would also depend on the windows
  // around it.
  EXPECT_FALSE(w->GetOrderButton().GetStyle() & WS_VISIBLE);
}

TEST_F(TickHTTableTest, CellsLookUpTheRowsSymbol) {
  // Row 0 is an ordinary trade, row 1 has the other value of field 71 and a price of 0, and row 2
  // has a valid price but a code that the symbol tables lack.
  ASSERT_TRUE(zstock::SetTickList("2330.TW", 43, {1, 71, 48, 51, 417},
                                  {{"2317", "0", "10550", "5", "1"}, {"2317", "1", "0", "7", "1"}, {"9999", "0", "100", "1", "1"}}));
  pane.data.SetHTType(3);
  auto* w = OpenTable<CTickHTCTableWnd>(600, 400);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->GetRows().size(), 3u);
  auto text = [&](int row, int field) {
    int role = 0;
    return std::string(LPCSTR(w->GetCellText(row, field, role)));
  };
  // The expected texts are loaded by number, so the checks do not depend on their wording.
  const std::string none = LPCSTR(LoadTickText(39128));
  EXPECT_EQ(text(0, 1), "HonHai") << "field 1 by symbol table 2";
  // The raw price is 10550, and two decimals make it 105.50.
  EXPECT_EQ(text(0, 48), "105.50") << "the row symbol's two decimals";
  EXPECT_EQ(text(0, 71), std::string(LPCSTR(LoadTickText(40240))));
  EXPECT_EQ(text(1, 71), std::string(LPCSTR(LoadTickText(40241))));
  EXPECT_EQ(text(1, 48), none) << "a price of 0";
  EXPECT_EQ(text(2, 48), none) << "a symbol table 1 does not know";
  EXPECT_EQ(text(2, 71), none);
}

TEST_F(TickHTTableTest, TheNoticeUnlessSystemPagesAreEdited) {
  pane.data.SetHTType(0);
  auto* w = OpenTable<CTickHTCTableWnd>(600, 400);
  ASSERT_TRUE(w);
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_TRUE(w->IsShowingNotice());
  EXPECT_FALSE(w->GetOrderButton().GetStyle() & WS_VISIBLE);
  EditSystemPages(TRUE);
  // Nothing was repainted or reopened since the hook changed, so the answer comes from the hook at
  // the time of the call.
  EXPECT_FALSE(w->IsShowingNotice()) << "an empty table instead";
  EXPECT_EQ(w->GetListNo(), 0);
  EXPECT_TRUE(w->GetRows().empty());
}

TEST_F(TickHTTableTest, AppendedTicksScrollOnlyTheNewBandAndWidthsOnlyGrow) {
  pane.data.SetHTType(2);
  Script39(5);
  auto* w = OpenTable<CTickHTCTableWnd>(500, 220);
  ASSERT_TRUE(w);
  const int visible = w->GetVisibleCount();
  // The row counts below are built from this number instead of fixed ones, so the test holds for
  // whatever row height the font gives.
  ASSERT_GT(visible, 4);
  // Exactly a page of rows: no bar and the full width; one more and the body narrows by 16.
  Script39(visible);
  w->OnVeltDataNotify(6, Rec("2330.TW", {}).data(), TRUE);
  EXPECT_FALSE(w->IsScrollNeeded());
  EXPECT_FALSE(w->GetScrollBar().GetStyle() & WS_VISIBLE);
  const int wide = w->GetBodyRect().Width();
  Script39(visible + 1);
  w->OnVeltDataNotify(6, Rec("2330.TW", {}).data(), TRUE);
  ASSERT_TRUE(w->IsScrollNeeded());
  EXPECT_TRUE(w->GetScrollBar().GetStyle() & WS_VISIBLE);
  EXPECT_EQ(w->GetBodyRect().Width(), wide - 16);
  Pump();
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  w->GetScrollBar().GetScrollInfo(&si, SIF_ALL);
  // Positions count rows from 0. If ten rows were visible, eleven rows would give a page of 10 at
  // position 1, and the sum equals the row count just when the last row is in view.
  EXPECT_EQ(si.nPos + static_cast<int>(si.nPage), visible + 1) << "at the end";
  int widths[6];
  for (int i = 0; i < 6; i++) widths[i] = w->GetColumnWidth(i);
  // Two ticks while the view follows the end: the page moves up two rows, only they are painted.
  Script39(visible + 3);
  // The view stands at the end here, which is the condition for moving the page. The existing
  // pixels go up by two row heights and the band left free at the bottom takes the new rows.
  w->OnVeltDataNotify(5, Rec("2330.TW", {39}).data(), TRUE);
  const int rowH = w->GetRowHeight();
  EXPECT_EQ(w->GetLastScrollShift(), 2 * rowH);
  const CRect band = w->GetLastAppendBand();
  EXPECT_EQ(band.Height(), 2 * rowH);
  // The edge is counted in whole rows from the top, because the body's height need not be a
  // multiple of the row height.
  EXPECT_EQ(band.bottom, w->GetBodyRect().top + visible * rowH);
  for (int i = 0; i < 6; i++) EXPECT_GE(w->GetColumnWidth(i), widths[i]) << "column " << i;
  // Printed with its scroll bar: the bar's column differs from the table's background.
  Printed(w, RGB(1, 2, 3), [&](CDC& mem, const CRect&) {
    const CRect body = w->GetBodyRect();
    EXPECT_EQ(mem.GetPixel(body.left + 1, body.bottom - 2), scheme.GetColor(20));
    // The bar is 16 pixels wide, so right + 8 is its middle. The pixel must differ both from the
    // table's background and from the colour passed to Printed, so something was painted there.
    EXPECT_NE(mem.GetPixel(body.right + 8, body.top + 20), scheme.GetColor(20)) << "the bar";
    EXPECT_NE(mem.GetPixel(body.right + 8, body.top + 20), RGB(1, 2, 3));
  });
  // Scrolled back, new ticks paint nothing.
  w->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0);
  Script39(visible + 4);
  w->OnVeltDataNotify(5, Rec("2330.TW", {39}).data(), TRUE);
  // The shift and the band describe the latest update, so the two rows of the earlier one must not
  // linger here.
  EXPECT_EQ(w->GetLastScrollShift(), 0);
  EXPECT_TRUE(w->GetLastAppendBand().IsRectEmpty());
}

TEST_F(TickHTTableTest, TheTradeTableTakesValidTimesInItsModeAndTheOrderCommand) {
  // Without this the table shows the notice and hides its controls, and the mode buttons could not
  // be tested.
  EditSystemPages(TRUE);
  // Six ticks, of which the times 0, -5 and 86401 fall outside the day. 86400 is 24 * 3600 and is
  // the last one accepted.
  ASSERT_TRUE(zstock::SetTickList("2330.TW", 39, {47, 49, 50, 48, 51, 52, 53},
                                  {{"0", "1", "1", "1", "1", "1", "2"},
                                   {"-5", "1", "1", "1", "1", "2", "2"},
                                   {"100", "10000", "10050", "10050", "3", "5", "2"},
                                   {"86401", "1", "1", "1", "1", "6", "1"},
                                   {"200", "10000", "10050", "10000", "1", "7", "1"},
                                   {"86400", "10000", "10050", "10000", "1", "8", "1"}}));
  auto* w = OpenTable<CTickHTSTableWnd>(600, 400);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetMode(), 0);
  EXPECT_FALSE(w->GetOrderButton().GetStyle() & WS_VISIBLE) << "the book mode has no order button";
  w->SendMessage(WM_COMMAND, MAKEWPARAM(CTickHTSTableWnd::kTableButtonID, BN_CLICKED),
                 reinterpret_cast<LPARAM>(w->GetModeButton(1).m_hWnd));
  ASSERT_EQ(w->GetMode(), 1);
  std::vector<int> ticks;
  // The tick number is the place in the service's list, not the row: rows 0, 1 and 2 stand for
  // ticks 2, 4 and 5.
  for (const HTCRow& r : w->GetRows()) ticks.push_back(r.nTick);
  EXPECT_EQ(ticks, (std::vector<int>{2, 4, 5})) << "times 1 .. 86400 only";
  EXPECT_EQ(w->GetColumnCount(), 6);
  EXPECT_TRUE(w->GetOrderButton().GetStyle() & WS_VISIBLE);
  // The button made as 105000: a click reaches the window as command 39464, its low 16 bits.
  EXPECT_EQ(w->GetOrderButton().GetDlgCtrlID(), 105000);
  const int before = pane.data.GetHTToggle();
  // A real press and release is sent, not a ready-made WM_COMMAND, so that the button itself
  // produces the shortened number.
  w->GetOrderButton().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  w->GetOrderButton().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  Pump();
  EXPECT_NE(pane.data.GetHTToggle(), before);
  // Newer ticks are examined once: a bad time appended stays out.
  ASSERT_TRUE(zstock::SetTickList("2330.TW", 39, {47, 49, 50, 48, 51, 52, 53},
                                  {{"0", "1", "1", "1", "1", "1", "2"},
                                   {"-5", "1", "1", "1", "1", "2", "2"},
                                   {"100", "10000", "10050", "10050", "3", "5", "2"},
                                   {"86401", "1", "1", "1", "1", "6", "1"},
                                   {"200", "10000", "10050", "10000", "1", "7", "1"},
                                   {"86400", "10000", "10050", "10000", "1", "8", "1"},
                                   {"0", "1", "1", "1", "1", "9", "1"},
                                   {"300", "10000", "10050", "10000", "1", "10", "1"}}));
  w->OnVeltDataNotify(5, Rec("2330.TW", {39}).data(), TRUE);
  EXPECT_EQ(w->GetRows().size(), 4u);
  EXPECT_EQ(w->GetRows().back().nTick, 7);
  // Outside system pages: the notice and no controls.
  EditSystemPages(FALSE);
  // The controls are hidden as part of painting, so the repaint has to come before their styles
  // are read.
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_FALSE(w->GetModeButton(0).GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(w->GetScrollBar().GetStyle() & WS_VISIBLE);
}

TEST_F(TickHTTableTest, TheBookPanelIsCompactWithoutVolumes) {
  EditSystemPages(TRUE);
  const char* future = "TXF202601.TF";
  std::vector<int32_t> pairs;
  // The array alternates field and value: 402 to 406 and 412 to 416, all with 0. Its 20 numbers
  // make the 10 pairs passed as the count below.
  for (int f = 402; f <= 406; f++) pairs.insert(pairs.end(), {f, 0, f + 10, 0});
  ASSERT_GE(zstock::ApplyFields(future, pairs.data(), static_cast<int>(pairs.size() / 2)), 0);
  auto* w = OpenTable<CTickHTSTableWnd>(700, 400, future);
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(key && CTickHTSTableWnd::HasBookPanel(key));
  // The key has to take in the applied fields before the repaint, because the largest volume and
  // the layout are checked from what was painted.
  key->UpdateQuote();
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_EQ(w->GetMaxBookVolume(), 0);
  EXPECT_FALSE(w->IsFullBookLayout());
  // Volumes on every level: the six columns with their bars.
  pairs.clear();
  // Fields 402 to 406 get 10 to 50 and fields 412 to 416 get 5 to 25, so the largest volume is 50.
  for (int f = 402; f <= 406; f++) pairs.insert(pairs.end(), {f, 10 * (f - 401), f + 10, 5 * (f - 401)});
  ASSERT_GE(zstock::ApplyFields(future, pairs.data(), static_cast<int>(pairs.size() / 2)), 0);
  key->UpdateQuote();
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_EQ(w->GetMaxBookVolume(), 50);
  EXPECT_TRUE(w->IsFullBookLayout());
  CString text;
  EXPECT_EQ(w->GetBookValue(402, text), 10);
  // A field without a value gives 0 as the number and "--" as the text, so the caller can tell it
  // from a real 0 by the text.
  EXPECT_EQ(w->GetBookValue(999, text), 0);
  EXPECT_EQ(text, "--");
  // A stock has no book panel.
  auto stock = NewKey("2330.TW");
  EXPECT_FALSE(CTickHTSTableWnd::HasBookPanel(stock.get()));
  (void)kNone;
}

}  // namespace

// The index information windows' member grid: its computed columns, their
// change marks, sorting and the settings it keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <VeltProxy.h>

#include "BaseVolumeRatio.h"
#include "SectorIdxInfoGrid.h"
#include "SectorModeData.h"
#include "SectorPaneFixture.h"
#include "SectorPaneWnd.h"
#include "SectorViews.h"

namespace {

TEST(SectorIdxInfoGridSort, HeaderStatesCycleAndRowsCompare) {
  CSectorIdxInfoGrid grid;
  struct Click {
    int column, state;
  };
  // The same column: 1, 2, 0, 1; another column starts at 1 again.
  const Click clicks[] = {{2, 1}, {2, 2}, {2, 0}, {2, 1}, {3, 1}, {2, 1}, {9, 0}};
  for (const Click& c : clicks) EXPECT_EQ(grid.CycleSortState(c.column), c.state) << c.column;

  CSectorIdxInfoGrid::Row a, b;
  a.nIndex = 1;
  b.nIndex = 0;
  a.adValue[1] = 5;
  b.adValue[1] = 3;
  a.astrText[1] = "B";
  b.astrText[1] = "C";
  struct Case {
    BOOL byText;
    int state;
    bool aFirst;
  };
  const Case cases[] = {{FALSE, 1, true}, {FALSE, 2, false}, {FALSE, 0, false}, {TRUE, 1, false}, {TRUE, 2, true}};
  for (const Case& c : cases)
    EXPECT_EQ(CSectorIdxInfoGrid::CompareRows(a, b, 1, c.byText, c.state), c.aFirst) << c.byText << "/" << c.state;
  EXPECT_FALSE(CSectorIdxInfoGrid::CompareRows(a, b, 8, FALSE, 1)) << "outside the columns: list order";
}

TEST(SectorIdxInfoGridLayout, ColumnsSpreadOrHideFromTheRight) {
  struct Case {
    std::vector<int> need;
    int available;
    std::vector<int> fitted;
  };
  const Case cases[] = {
      {{50, 30, 30}, 120, {53, 33, 34}},          // the last takes the remainder
      {{50, 30, 30, 30}, 100, {60, 40, 0, 0}},    // hidden from the right until the rest fits
      {{80, 40, 30}, 100, {80, 20, 0}},           // two kept, the last shown narrowed
      {{80, 40}, 60, {80, 0}},                    // nothing left for it
      {{40, 0, 20}, 90, {55, 0, 35}},             // a hidden column stays hidden
      {{}, 100, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CSectorIdxInfoGrid::FitColumnWidths(c.need, c.available), c.fitted) << c.available;
}

TEST(SectorBaseVolumeRatio, ByTypeInTenThousandthsOfAPercentAndItsFailures) {
  struct Case {
    double value;
    int type;
    long long sum;
    int lot;
    int want;
  } cases[] = {
      {500, 4, 1000, 0, 500000},         // index / ETF types by the sum alone: 50 %
      {500, 3, 1000, 0, 500000},
      {5e6, 1, 1000, 0, 500000},         // others by the sum in units of 10,000
      {500, 16, 10, 0, 50000000},        // type 16 by its lot, 0 read as 1
      {500, 16, 10, 100, 500000},
      {500, 16, 10, INT_MIN, INT_MIN},   // no lot: no value
      {1, 4, 3, 0, 333333},              // truncated
      {0, 4, 1000, 0, INT_MIN},
      {500, 4, 0, 0, INT_MIN},
      {500, 4, INT_MIN, 0, INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(BaseVolumeRatio(c.value, c.type, c.sum, c.lot), c.want) << c.value << "/" << c.type;
}

class SectorIdxInfoTest : public sectortest::SectorPaneFixture {
 protected:
  // A pane on the first listed industry with the index windows, the first in
  // its second view (the share columns).
  CSectorPaneWnd* OpenInfo() {
    CSectorPaneWnd* pPane = OpenPane();
    if (!pPane) return nullptr;
    CSectorModeData* d = pPane->GetSectorModeData();
    d->SetGroupIdx("1");
    d->SetGroupSubIdx("1,1");
    d->SetShowIdxInfo(1);
    d->SetFITabType(1);
    pPane->InitPane();
    pPane->ShowPane(TRUE);
    return pPane;
  }
  // The pane with the first window's first member that has derivatives
  // chosen there (the second window lists them); null when none has.
  CSectorPaneWnd* OpenRelated(CString& member) {
    CSectorPaneWnd* pPane = OpenInfo();
    member = pPane ? ChooseMemberWithRelated(pPane) : CString();
    return member.IsEmpty() ? nullptr : pPane;
  }
  // The first member of the first window that has derivatives, chosen there; empty when none.
  static CString ChooseMemberWithRelated(CSectorPaneWnd* pPane) {
    CSectorIdxInfoGrid& fi = pPane->GetInfoFI().GetGrid();
    for (int i = 0; i < fi.GetMemberCount(); i++) {
      pPane->SetInfoActiveSymbol(fi.GetMember(i));
      if (pPane->GetInfo().GetGrid().GetMemberCount() > 0) return fi.GetMember(i);
    }
    return CString();
  }
};

TEST_F(SectorIdxInfoTest, ShareColumnsAreFiguredCachedAndMarkedForASecond) {
  CSectorPaneWnd* pPane = OpenInfo();
  ASSERT_TRUE(pPane);
  CSectorIdxInfoGrid& grid = pPane->GetInfoFI().GetGrid();
  ASSERT_GE(grid.GetMemberCount(), 2);
  EXPECT_EQ(grid.GetMemberCount(), pPane->GetMemberIDs().GetSize());
  const int share = grid.FindColumnOfField(CSectorIdxInfoGrid::kShareField);
  const int diff = grid.FindColumnOfField(CSectorIdxInfoGrid::kShareDiffField);
  ASSERT_EQ(share, 2);
  ASSERT_EQ(diff, 3);
  EXPECT_EQ(grid.FindColumnOfField(0), -1);
  EXPECT_EQ(pPane->GetInfo().GetGrid().FindColumnOfField(CSectorIdxInfoGrid::kShareField), -1)
      << "the second window lists view 0";

  int figured = 0;
  for (int r = 0; r < grid.GetMemberCount(); r++) {
    const CString id = grid.GetMember(grid.GetRowDataIndex(r));
    CStockKey* k = grid.GetKeyOfSymbol(id);
    ASSERT_TRUE(k) << id;
    CString text;
    const double v = k->GetDoubleFieldString(CSectorIdxInfoGrid::kShareField, text);
    const CString want = CSectorIdxInfoGrid::GetComputedText(k, CSectorIdxInfoGrid::kShareField);
    if (v != CSectorIdxInfoGrid::kNoValue) {
      CString two;
      two.Format("%.2f", std::atof(text));
      EXPECT_EQ(want, two);
      figured++;
    } else {
      EXPECT_EQ(want, "--");
    }
    EXPECT_EQ(grid.GetCellText(r, share, nullptr), want);
    int colour = 0;
    const CString shown = grid.GetCellText(r, diff, &colour);
    const CString raw = CSectorIdxInfoGrid::GetComputedText(k, CSectorIdxInfoGrid::kShareDiffField);
    const double d = std::atof(raw);
    // Above zero red with a plus, below green, zero and "--" plain.
    EXPECT_EQ(shown, raw != "--" && d > 0 ? "+" + raw : raw);
    EXPECT_EQ(colour, raw == "--" || d == 0 ? 21 : d > 0 ? 28 : 29) << raw;
  }
  EXPECT_GT(figured, 0) << "the market gives the members a share";
  EXPECT_EQ(CSectorIdxInfoGrid::GetComputedText(nullptr, CSectorIdxInfoGrid::kShareField), "--");
  EXPECT_EQ(CSectorIdxInfoGrid::GetComputedText(grid.GetKeyOfSymbol(""), 48), "--") << "not a computed field";

  // Nothing changed since the load: no marks. Emptied caches: every member's
  // figured cells are new, marked until a second has passed.
  const unsigned now = 500000;
  grid.RefreshComputedCells(now);
  for (int i = 0; i < grid.GetMemberCount(); i++) EXPECT_FALSE(grid.IsMarked(i, share)) << i;
  grid.ResetComputedCaches(FALSE);
  EXPECT_EQ(grid.GetCachedText(grid.GetMember(0), CSectorIdxInfoGrid::kShareField), "--");
  grid.RefreshComputedCells(now);
  const int first = grid.GetRowDataIndex(grid.GetFirstRow());
  EXPECT_TRUE(grid.IsMarked(first, share));
  EXPECT_TRUE(grid.IsMarked(first, diff));
  EXPECT_FALSE(grid.IsMarked(first, 0)) << "the name is not figured";
  grid.OnFlashTick(now + 999);
  EXPECT_TRUE(grid.IsMarked(first, share)) << "still inside the second";
  grid.OnFlashTick(now + 1000);
  EXPECT_FALSE(grid.IsMarked(first, share));
  EXPECT_FALSE(grid.IsMarked(first, diff));
  // The clock wraps: a mark set just before the wrap still lasts its second.
  grid.ResetComputedCaches(FALSE);
  grid.RefreshComputedCells(0xFFFFFF00u);
  grid.OnFlashTick(0x10u);
  EXPECT_TRUE(grid.IsMarked(first, share));
  grid.OnFlashTick(0xFFFFFF00u + 1000u);
  EXPECT_FALSE(grid.IsMarked(first, share));
}

TEST_F(SectorIdxInfoTest, HeaderClicksSortAndKeepTheSortInTheWindowsSlot) {
  CSectorPaneWnd* pPane = OpenInfo();
  ASSERT_TRUE(pPane);
  CSectorModeData* d = pPane->GetSectorModeData();
  CSectorIdxInfoGrid& grid = pPane->GetInfoFI().GetGrid();
  const int n = grid.GetMemberCount();
  ASSERT_GE(n, 3);
  auto values = [&](int col) {
    std::vector<double> v;
    grid.BuildRowRecords();
    for (int r = 0; r < n; r++) {
      CStockKey* k = grid.GetKeyOfSymbol(grid.GetMember(grid.GetRowDataIndex(r)));
      CString t;
      v.push_back(k->GetDoubleFieldString(grid.GetColumnField(col), t));
    }
    return v;
  };
  const int volume = grid.FindColumnOfField(158);
  ASSERT_EQ(volume, 1);
  grid.OnHeaderClick(volume);
  std::vector<double> v = values(volume);
  EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend())) << "descending first";
  EXPECT_EQ(d->GetSortFieldId(1), 158);
  EXPECT_EQ(d->GetSortState(1), 1);
  grid.OnHeaderClick(volume);
  v = values(volume);
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << "then ascending";
  EXPECT_EQ(d->GetSortState(1), 2);
  grid.OnHeaderClick(volume);
  for (int r = 0; r < n; r++) EXPECT_EQ(grid.GetRowDataIndex(r), r) << "the third click: list order";
  EXPECT_EQ(d->GetSortState(1), 0);

  // The saved sort comes back with the window's next load.
  grid.OnHeaderClick(volume);
  pPane->GetInfoFI().Reload();
  EXPECT_EQ(grid.GetSortColumn(), volume);
  EXPECT_EQ(grid.GetSortState(), 1);
  v = values(volume);
  EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
}

TEST_F(SectorIdxInfoTest, ScrollingKeepsTheLastPageFullAndTheStartInTheSettings) {
  CSectorPaneWnd* pPane = OpenInfo();
  ASSERT_TRUE(pPane);
  CSectorModeData* d = pPane->GetSectorModeData();
  CSectorIdxInfoGrid& grid = pPane->GetInfoFI().GetGrid();
  const int page = grid.GetRowsPerPage();
  ASSERT_GT(page, 0);
  ASSERT_GT(grid.GetMemberCount(), page + 1) << "more members than fit";
  const int last = grid.GetMemberCount() - page;
  struct Step {
    UINT code;
    int first;
  };
  const Step steps[] = {{SB_LINEUP, 0}, {SB_LINEDOWN, 1}, {SB_PAGEUP, 0}, {SB_PAGEDOWN, std::min(page, last)},
                        {SB_PAGEDOWN, std::min(2 * page, last)}, {SB_PAGEDOWN, std::min(3 * page, last)}};
  for (const Step& s : steps) {
    grid.ScrollRows(s.code);
    EXPECT_EQ(grid.GetFirstRow(), s.first) << s.code;
  }
  for (int i = 0; i < 5; i++) grid.ScrollRows(SB_PAGEDOWN);
  EXPECT_EQ(grid.GetFirstRow(), last) << "the last page stays full";
  EXPECT_EQ(d->GetScreenStart(1), last);
  grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(grid.GetFirstRow(), std::max(0, last - page)) << "the wheel away pages up";
  pPane->GetInfoFI().Reload();
  EXPECT_EQ(grid.GetFirstRow(), std::max(0, last - page)) << "the start comes back with the next load";
}

// The underlying the market gives a symbol ("" unknown).
CString UnderlyingOf(const CString& id) {
  BaseAttr* rec = nullptr;
  int n = 0;
  if (!VeltGetBaseAttrs(id, &rec, &n, 1) || !rec) return CString();
  const CString u(rec[0].underlying);
  VeltFreeBuffer(rec);
  return u;
}

TEST_F(SectorIdxInfoTest, RelatedViewsListWhatIsDerivedFromTheMemberChosenInTheFirstWindow) {
  CSectorPaneWnd* pPane = OpenInfo();
  ASSERT_TRUE(pPane);
  CSectorModeData* d = pPane->GetSectorModeData();
  CSectorIdxInfo& info = pPane->GetInfo();
  CSectorIdxInfoGrid& fi = pPane->GetInfoFI().GetGrid();
  CSectorIdxInfoGrid& grid = info.GetGrid();
  ASSERT_EQ(info.GetView(), 1) << "CSTabType's default";
  EXPECT_EQ(grid.FindColumnOfField(49), 1);
  EXPECT_EQ(grid.FindColumnOfField(13), 7);
  ASSERT_TRUE(info.IsShowingTabs());
  EXPECT_EQ(info.GetTabs().GetItemCount(), 3);
  EXPECT_EQ(info.GetTabs().GetCurSel(), 0);
  EXPECT_EQ(pPane->GetInfoFI().GetTabs().GetItemCount(), 2);
  EXPECT_EQ(pPane->GetInfoFI().GetTabs().GetCurSel(), 1) << "FITabType 1";

  // Choosing members in the first window: each lists its own derivatives, the
  // first of them made the active one; a member without any lists nothing.
  int with = 0, without = 0;
  for (int i = 0; i < fi.GetMemberCount(); i++) {
    const CString member = fi.GetMember(i);
    pPane->SetInfoActiveSymbol(member);
    EXPECT_EQ(d->GetActiveSymbolID(1), member);
    if (grid.GetMemberCount() == 0) {
      without++;
      EXPECT_FALSE(info.NeedsScrollBar());
      EXPECT_FALSE(info.GetScrollBar().IsWindowVisible()) << member;
      continue;
    }
    with++;
    for (int r = 0; r < grid.GetMemberCount(); r++) {
      EXPECT_EQ(UnderlyingOf(grid.GetMember(r)), member) << grid.GetMember(r);
      EXPECT_TRUE(grid.GetKeyOfSymbol(grid.GetMember(r))) << "subscribed in the window's pool";
    }
    EXPECT_EQ(d->GetActiveSymbolID(2), grid.GetMember(grid.GetRowDataIndex(0)));
  }
  EXPECT_GT(with, 0) << "some members have warrants";
  EXPECT_GT(without, 0);

  // Hidden, the related symbols are given up; shown again, taken back.
  for (int i = 0; i < fi.GetMemberCount() && grid.GetMemberCount() == 0; i++) pPane->SetInfoActiveSymbol(fi.GetMember(i));
  const CString related = grid.GetMember(0);
  ASSERT_FALSE(related.IsEmpty());
  EXPECT_GT(info.GetPool().GetRefCount(related), 0);
  pPane->ShowPane(FALSE);
  EXPECT_EQ(info.GetPool().GetRefCount(related), 0);
  pPane->ShowPane(TRUE);
  EXPECT_GT(info.GetPool().GetRefCount(related), 0);
  EXPECT_EQ(grid.GetMember(0), related);
  // The quote service's restart reads them again and keeps them listed.
  pPane->SendMessage(WM_DATA_RESET);
  EXPECT_EQ(grid.GetMember(0), related);
  EXPECT_TRUE(grid.GetKeyOfSymbol(related));
}

// The related view's quote cells: one buffer row per member, the reference
// price (13) as the key's own price text (a warrant's "0.49", never its raw
// "49"); a member's notice brings its row up to date, another symbol's none.
TEST_F(SectorIdxInfoTest, RelatedQuoteCellsComeFromTheBufferWithTheReferenceAsAPrice) {
  CSectorPaneWnd* pPane = OpenInfo();
  ASSERT_TRUE(pPane);
  ASSERT_FALSE(ChooseMemberWithRelated(pPane).IsEmpty());
  CSectorIdxInfo& info = pPane->GetInfo();
  CSectorIdxInfoGrid& grid = info.GetGrid();
  CQuoteDataBuf* buf = grid.GetQuoteBuf();
  ASSERT_TRUE(buf);
  ASSERT_EQ(grid.FindColumnOfField(13), 7);
  for (int i = 0; i < grid.GetMemberCount(); i++) {
    CStockKey* k = grid.GetKeyOfSymbol(grid.GetMember(i));
    ASSERT_TRUE(k);
    CString cell, own;
    EXPECT_EQ(buf->GetCellText(buf->FindRow(i), 13, cell), k->GetFieldString(13, own));
    EXPECT_EQ(cell, own) << grid.GetMember(i);
    EXPECT_NE(own.Find('.'), -1) << grid.GetMember(i) << " " << own;
  }
  // The market moves on: a member's notice refreshes its row from its key.
  m_market->GetClock().Advance(20 * 60 * 1000);
  m_market->Step();
  const CString member = grid.GetMember(0);
  char record[64] = {};
  std::strncpy(record, member, 20);
  EXPECT_FALSE(grid.UpdateQuoteRow("NOSUCH.TW", TRUE));
  info.OnDataNotify(4, record);
  CStockKey* k = grid.GetKeyOfSymbol(member);
  CString cell, own;
  buf->GetCellText(buf->FindRow(0), 48, cell);
  k->GetFieldString(48, own);
  EXPECT_EQ(cell, own);
}

TEST_F(SectorIdxInfoTest, TabsAndKeysSwitchViewsWrapAndKeepTheViewInTheSettings) {
  CSectorPaneWnd* pPane = OpenInfo();
  ASSERT_TRUE(pPane);
  CSectorModeData* d = pPane->GetSectorModeData();
  CSectorIdxInfoGrid& fiGrid = pPane->GetInfoFI().GetGrid();
  // A member with derivatives chosen, so the second window has rows to key through.
  for (int i = 0; i < fiGrid.GetMemberCount() && pPane->GetInfo().GetGrid().GetMemberCount() == 0; i++)
    pPane->SetInfoActiveSymbol(fiGrid.GetMember(i));
  struct Step {
    CSectorIdxInfo* wnd;
    UINT key;
    int view, stored, field;  // the view, its stored number, a field only it shows
  };
  CSectorIdxInfo* cs = &pPane->GetInfo();
  CSectorIdxInfo* fi = &pPane->GetInfoFI();
  ASSERT_GT(cs->GetGrid().GetMemberCount(), 0);
  const Step steps[] = {{cs, VK_SPACE, 2, 2, 101}, {cs, VK_SPACE, 3, 3, 225}, {cs, VK_SPACE, 1, 1, 13},
                        {cs, VK_BACK, 3, 3, 201},  {cs, VK_BACK, 2, 2, 102},  {fi, VK_SPACE, 0, 0, 199},
                        {fi, VK_BACK, 1, 1, 159},  {fi, VK_BACK, 0, 0, 200}};
  for (const Step& s : steps) {
    const CString member = s.wnd->GetGrid().GetMember(s.wnd->GetGrid().GetRowDataIndex(s.wnd->GetGrid().GetSelectedRow()));
    s.wnd->SendMessage(WM_KEYDOWN, s.key, 0);
    EXPECT_EQ(s.wnd->GetView(), s.view) << s.key;
    EXPECT_EQ(s.wnd == cs ? d->GetCSTabType() : d->GetFITabType(), s.stored);
    EXPECT_EQ(s.wnd->GetTabs().GetCurSel(), s.wnd == cs ? s.view - 1 : s.view);
    EXPECT_GE(s.wnd->GetGrid().FindColumnOfField(s.field), 0) << s.view;
    if (s.wnd == cs) {
      EXPECT_EQ(cs->GetGrid().GetMember(cs->GetGrid().GetRowDataIndex(cs->GetGrid().GetSelectedRow())), member)
          << "the same related symbols, the selection kept";
    }
  }
}

TEST_F(SectorIdxInfoTest, PagingAndLineKeysSelectLinkAndStopAtTheEnds) {
  CSectorPaneWnd* pPane = OpenInfo();
  ASSERT_TRUE(pPane);
  CSectorModeData* d = pPane->GetSectorModeData();
  CSectorIdxInfo& fi = pPane->GetInfoFI();
  CSectorIdxInfoGrid& grid = fi.GetGrid();
  const int n = grid.GetMemberCount(), page = grid.GetRowsPerPage();
  ASSERT_GT(n, page + 1);
  ASSERT_TRUE(fi.NeedsScrollBar());
  EXPECT_TRUE(fi.GetScrollBar().IsWindowVisible());
  CRect rcInfo, rcGrid;
  fi.GetClientRect(&rcInfo);
  grid.GetClientRect(&rcGrid);
  EXPECT_EQ(rcGrid.Width(), rcInfo.Width() - CSectorIdxInfo::kBarWidth) << "the bar beside the grid";
  // The measured columns fill the grid; no name is cut.
  int sum = 0;
  CUIntArray widths;
  grid.GetColumnWidths(&widths);
  for (INT_PTR c = 0; c < widths.GetSize(); c++) sum += static_cast<int>(widths[c]);
  EXPECT_EQ(sum, rcGrid.Width());
  {
    CClientDC dc(&grid);
    for (int r = 0; r < n; r++)
      EXPECT_LE(grid.MeasureCell(&dc, 2, grid.GetCellText(r, 0, nullptr)), static_cast<int>(widths[0])) << r;
  }

  {
    // The print: the grid, then the scroll bar at its place.
    sectortest::MemoryBitmap bitmap(fi, rcInfo.Width(), rcInfo.Height());
    bitmap.dc.FillSolidRect(&rcInfo, RGB(1, 2, 3));
    fi.DrawToDC(&bitmap.dc, 1);
    EXPECT_NE(bitmap.dc.GetPixel(rcInfo.right - CSectorIdxInfo::kBarWidth / 2, rcGrid.Height() / 2), RGB(1, 2, 3));
  }
  struct Step {
    UINT key;
    int sel, first;
  };
  const int last = n - page;
  const Step steps[] = {{VK_UP, 0, 0},
                        {VK_DOWN, 1, 0},
                        {VK_NEXT, 1 + page, std::min(1 + page, last)},
                        {VK_NEXT, std::min(n - 1, 1 + 2 * page), std::min(std::min(n - 1, 1 + 2 * page), last)}};
  for (const Step& s : steps) {
    fi.SendMessage(WM_KEYDOWN, s.key, 0);
    EXPECT_EQ(grid.GetSelectedRow(), s.sel) << s.key;
    EXPECT_EQ(grid.GetFirstRow(), s.first) << s.key;
    EXPECT_EQ(d->GetActiveSymbolID(1), grid.GetMember(grid.GetRowDataIndex(s.sel))) << "linked and kept";
  }
  for (int i = 0; i < n / std::max(1, page) + 2; i++) fi.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(grid.GetSelectedRow(), n - 1) << "Page Down stops at the last member";
  EXPECT_EQ(grid.GetFirstRow(), last);
  for (int i = 0; i < n / std::max(1, page) + 2; i++) fi.SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
  EXPECT_EQ(grid.GetSelectedRow(), 0) << "Page Up stops at row 0";
  EXPECT_EQ(grid.GetFirstRow(), 0);
  // Down past the last visible row scrolls one line.
  for (int i = 0; i < page; i++) fi.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(grid.GetSelectedRow(), page);
  EXPECT_EQ(grid.GetFirstRow(), 1);
}

TEST_F(SectorIdxInfoTest, RelatedRowsAreMeasuredByTheirBaseStocksVolume) {
  CSectorPaneWnd* pPane = OpenInfo();
  ASSERT_TRUE(pPane);
  CSectorIdxInfoFI& fiWnd = pPane->GetInfoFI();
  // The sector's stocks name no base stocks: no list, no value.
  EXPECT_EQ(fiWnd.GetBaseList(), nullptr);
  EXPECT_EQ(fiWnd.CalcBaseVolumeShare(fiWnd.GetGrid().GetKeyOfSymbol("")), "--");
  const CString member = ChooseMemberWithRelated(pPane);
  ASSERT_FALSE(member.IsEmpty());
  CSectorIdxInfo& info = pPane->GetInfo();
  CSectorIdxInfoGrid& grid = info.GetGrid();
  // The derivatives' one base stock is the chosen member, listed once.
  CStockList* base = info.GetBaseList();
  ASSERT_TRUE(base);
  ASSERT_EQ(base->GetCount(), 1);
  CString baseID;
  ASSERT_TRUE(base->GetSymbolID(0, baseID));
  EXPECT_EQ(baseID.CompareNoCase(member), 0);
  CStockKey* bk = base->GetStockKey(0);
  ASSERT_TRUE(bk);
  const int volume = bk->GetField(52);
  // Each row against the stock's volume, or "--" where a step has no value;
  // the warrants' issued units give every row its value while the stock trades.
  int valued = 0;
  for (int r = 0; r < grid.GetMemberCount(); r++) {
    CStockKey* k = grid.GetKeyOfSymbol(grid.GetMember(r));
    ASSERT_TRUE(k);
    double value = 0;
    int got = 0;
    const CString text = info.CalcBaseVolumeShare(k, &got);
    if (!k->GetStockValue(&value) || !(value > 0) || volume == kStockNoValue || volume <= 0) {
      EXPECT_EQ(text, "--") << grid.GetMember(r);
      continue;
    }
    EXPECT_EQ(got, BaseVolumeRatio(value, k->GetSymbolType(), volume, bk->GetField(128)));
    CString want;
    want.Format("%.2f", got * 0.0001);
    EXPECT_EQ(text, want);
    valued++;
  }
  ASSERT_GT(volume, 0) << "the stock trades at ten";
  EXPECT_EQ(valued, grid.GetMemberCount());
  EXPECT_EQ(info.GetComputedText(grid.GetKeyOfSymbol(""), 48), "--") << "not a computed field";
}

TEST_F(SectorIdxInfoTest, ResetsWhileHiddenRefreshOnceWhenShownAndAReadyBlockDoesNotLoop) {
  CString member;
  CSectorPaneWnd* pPane = OpenRelated(member);
  ASSERT_TRUE(pPane);
  CSectorIdxInfo& info = pPane->GetInfo();
  const CString related = info.GetGrid().GetMember(0);
  int count = info.GetRefreshCount();
  pPane->OnVeltDataNotify(13, 0);
  EXPECT_EQ(info.GetRefreshCount(), count + 1) << "shown: a list change refreshes at once";
  EXPECT_EQ(info.GetGrid().GetMember(0), related);

  pPane->ShowPane(FALSE);
  count = info.GetRefreshCount();
  for (int kind : {1, 2, 13, 14}) pPane->OnVeltDataNotify(kind, 0);
  EXPECT_EQ(info.GetRefreshCount(), count) << "hidden: nothing is read";
  EXPECT_TRUE(info.IsRefreshPending());
  EXPECT_TRUE(pPane->GetInfoFI().IsRefreshPending());
  pPane->ShowPane(TRUE);
  EXPECT_EQ(info.GetRefreshCount(), count + 1) << "one refresh on showing";
  EXPECT_FALSE(info.IsRefreshPending());
  EXPECT_GT(info.GetPool().GetRefCount(related), 0);

  // The chosen member's block 38 is ready again with the same list (the
  // service announces every read): the rows stay, nothing is read again.
  count = info.GetRefreshCount();
  for (int32_t block : {38, 38, 37}) {
    char record[472] = {};
    std::strncpy(record, member, 19);
    std::memcpy(record + 20, &block, sizeof block);
    pPane->OnVeltDataNotify(8, reinterpret_cast<LPARAM>(record));
  }
  EXPECT_EQ(info.GetRefreshCount(), count);
  EXPECT_EQ(info.GetGrid().GetMember(0), related);
}

// Quotes of the related view ask the chosen member's block 38 again: a burst
// of them in one turn of the message loop is one read, answered as a ready
// block that leaves the same rows; the first window reads no block.
TEST_F(SectorIdxInfoTest, QuotesOfOneTurnShareOneReadOfTheRelatedBlock) {
  CString member;
  CSectorPaneWnd* pPane = OpenRelated(member);
  ASSERT_TRUE(pPane);
  CSectorIdxInfo& info = pPane->GetInfo();
  const CString related = info.GetGrid().GetMember(0);
  zephtest::PumpThreadLoop();
  const int reads = info.GetBlockReadCount(), firstReads = pPane->GetInfoFI().GetBlockReadCount();
  const int refreshes = info.GetRefreshCount();
  for (const CString& id : {related, member, CString("NOSUCH.TW"), related}) {
    char record[472] = {};
    std::strncpy(record, id, 19);
    pPane->OnVeltDataNotify(3, reinterpret_cast<LPARAM>(record));
  }
  EXPECT_EQ(info.GetBlockReadCount(), reads) << "read after the turn, not at each quote";
  zephtest::PumpThreadLoop();
  EXPECT_EQ(info.GetBlockReadCount(), reads + 1);
  EXPECT_EQ(pPane->GetInfoFI().GetBlockReadCount(), firstReads);
  EXPECT_EQ(info.GetRefreshCount(), refreshes) << "the same list: no refresh";
  EXPECT_EQ(info.GetGrid().GetMember(0), related);
}

TEST_F(SectorIdxInfoTest, NameCellsAreToolsWithoutTextAndTheHeaderFollowsTheMouse) {
  CSectorPaneWnd* pPane = OpenInfo();
  ASSERT_TRUE(pPane);
  CSectorIdxInfoGrid& grid = pPane->GetInfoFI().GetGrid();
  ASSERT_GE(grid.GetMemberCount(), 2);
  ASSERT_GT(grid.GetHeaderHeight(), 0);
  const int name = grid.FindColumnOfField(2);
  ASSERT_EQ(name, 0);
  struct Case {
    int row, col;
    INT_PTR tool;
  } cases[] = {{0, name, 100}, {1, name, 101}, {0, 1, -1}};
  for (const Case& c : cases) {
    RECT cell{};
    ASSERT_TRUE(grid.GetCellRect(c.row, c.col, &cell));
    TOOLINFOA ti{};
    const CPoint at((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    EXPECT_EQ(grid.OnToolHitTest(at, &ti), c.tool) << c.row << "/" << c.col;
    if (c.tool >= 0) {
      EXPECT_EQ(ti.uId, static_cast<UINT_PTR>(c.tool));
      EXPECT_EQ(CRect(ti.rect), CRect(cell));
    }
  }
  RECT header{};
  ASSERT_TRUE(grid.GetColumnRect(1, &header));
  const CPoint inHeader((header.left + header.right) / 2, grid.GetHeaderHeight() / 2);
  EXPECT_EQ(grid.OnToolHitTest(inHeader, nullptr), -1);
  // The tip asked for never has a text.
  NMTTDISPINFOA tip{};
  tip.hdr.hwndFrom = grid.m_hWnd;
  tip.hdr.idFrom = 100;
  tip.hdr.code = TTN_NEEDTEXTA;
  std::strcpy(tip.szText, "old");
  grid.SendMessage(WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&tip));
  EXPECT_STREQ(tip.lpszText, "");

  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(inHeader.x, inHeader.y));
  EXPECT_EQ(grid.GetHeaderHoverColumn(), 1);
  RECT cell{};
  ASSERT_TRUE(grid.GetCellRect(0, 1, &cell));
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 2, cell.top + 2));
  EXPECT_EQ(grid.GetHeaderHoverColumn(), -1);
}

// The quote service's events 27 and 28 repaint the index windows; others do not.
TEST_F(SectorIdxInfoTest, ServiceEventsTwentySevenAndTwentyEightRepaintTheWindows) {
  CSectorPaneWnd* pPane = OpenInfo();
  ASSERT_TRUE(pPane);
  CSectorIdxInfoGrid& grid = pPane->GetInfoFI().GetGrid();
  for (int32_t type : {5, 27, 28}) {
    grid.UpdateWindow();
    char record[128] = {};
    std::memcpy(record + 72, &type, sizeof type);
    pPane->SendMessage(WM_USER + 110, 3, reinterpret_cast<LPARAM>(record));
    EXPECT_EQ(::GetUpdateRect(grid.m_hWnd, nullptr, FALSE) != FALSE, type != 5) << type;
  }
}

// Printed, the window shows its grid and, where the rows do not fit, the scroll bar beside it.
TEST_F(SectorIdxInfoTest, PrintingDrawsTheScrollBarBesideTheGrid) {
  CSectorPaneWnd* pPane = OpenInfo();
  ASSERT_TRUE(pPane);
  CSectorIdxInfoFI& w = pPane->GetInfoFI();
  ASSERT_TRUE(w.NeedsScrollBar());
  CRect client, bar;
  w.GetClientRect(&client);
  w.GetScrollBar().GetWindowRect(&bar);
  w.ScreenToClient(&bar);
  ASSERT_FALSE(bar.IsRectEmpty());
  CClientDC screen(&w);
  CDC mem;
  CBitmap bmp;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
  CBitmap* pOld = mem.SelectObject(&bmp);
  const COLORREF blank = RGB(1, 2, 3);
  auto drawn = [&](const CRect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) n += mem.GetPixel(x, y) != blank;
    return n;
  };
  mem.FillSolidRect(&client, blank);
  w.DrawToDC(&mem, 1);
  EXPECT_EQ(drawn(bar), bar.Width() * bar.Height()) << "the bar covers its strip";
  CRect grid;
  w.GetGrid().GetWindowRect(&grid);
  w.ScreenToClient(&grid);
  EXPECT_GT(drawn(grid), 0);
  mem.SelectObject(pOld);
}

TEST_F(SectorIdxInfoTest, AMemberShownFromOutsideIsChosenInTheFirstWindowAndAppliedSettingsReloadIt) {
  CSectorPaneWnd* pPane = OpenInfo();
  ASSERT_TRUE(pPane);
  CSectorModeData* d = pPane->GetSectorModeData();
  CSectorIdxInfo& fiWnd = pPane->GetInfoFI();
  CSectorIdxInfoGrid& fi = fiWnd.GetGrid();
  CSectorIdxInfoGrid& related = pPane->GetInfo().GetGrid();
  ASSERT_GE(fi.GetMemberCount(), 3);
  fiWnd.MoveWindow(0, 0, 300, 60, TRUE);  // a few rows a page, so the last is off it
  auto selected = [&] { return fi.GetMember(fi.GetRowDataIndex(fi.GetSelectedRow())); };
  auto onPage = [&] {
    const int r = fi.GetSelectedRow();
    return r >= fi.GetFirstRow() && r < fi.GetFirstRow() + std::max(1, fi.GetRowsPerPage());
  };

  const CString last = fi.GetMember(fi.GetMemberCount() - 1);
  pPane->ShowMemberInfo(last);
  EXPECT_EQ(d->GetActiveSymbolID(1), last);
  EXPECT_EQ(selected(), last);
  EXPECT_TRUE(onPage()) << "scrolled to the chosen member";
  for (int r = 0; r < related.GetMemberCount(); r++) EXPECT_EQ(UnderlyingOf(related.GetMember(r)), last);

  // Not a member, or the index windows hidden: nothing changes.
  pPane->ShowMemberInfo("9999.TW");
  EXPECT_EQ(d->GetActiveSymbolID(1), last);
  EXPECT_EQ(selected(), last);

  // Applied settings load the windows again from what the settings hold.
  const CString first = fi.GetMember(0);
  d->SetActiveSymbolID(1, first);
  d->SetScreenStart(1, 0);
  pPane->InitPane();
  EXPECT_EQ(selected(), first);
  EXPECT_EQ(fi.GetFirstRow(), 0);

  // A click on a member's bubble chooses it there too.
  d->SetShowScatter(1);
  d->SetDynamic(0);
  pPane->InitPane();
  CSectorDynamicChartWnd& w = pPane->GetScatter();
  w.MoveWindow(0, 0, 640, 420, FALSE);
  {
    CClientDC dc(&w);
    CDC mem;
    CBitmap bmp;
    ASSERT_TRUE(mem.CreateCompatibleDC(&dc) && bmp.CreateCompatibleBitmap(&dc, 640, 420));
    CBitmap* pOld = mem.SelectObject(&bmp);
    w.DrawToDC(&mem, 1);
    mem.SelectObject(pOld);
  }
  const CPoint c = w.GetBubbles().empty() ? CPoint() : w.GetBubbles().back().rc.CenterPoint();
  const CString hit = w.HitTest(c);
  ASSERT_FALSE(hit.IsEmpty());
  ASSERT_NE(hit.CompareNoCase(d->GetActiveSymbolID(1)), 0) << "pick another member first";
  w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  EXPECT_EQ(d->GetActiveSymbolID(1).CompareNoCase(hit), 0);
  EXPECT_EQ(selected().CompareNoCase(hit), 0);
}

}  // namespace

// A multi-chart cell's value mapping, its title's compaction and its
// end-of-day notice, and the grid handing the mouse and the cursor to the
// page's drawing tools; over the scenario market in a kind-12 pane.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ExchAuthUtil.h"
#include "FakeStockMgr.h"
#include "FontMgr2.h"
#include "FontRef.h"
#include "ModeData.h"
#include "MultiChartModeData.h"
#include "MultiChartPaneWnd.h"
#include "ScenarioPageFixture.h"
#include "StockList.h"
#include "ToolMgr.h"
#include "zephStock.h"

namespace {

// Sets quote fields of a key as the service's own records do (symbols' quotes
// are shared by every key of the process); the old values come back after.
class CFieldPatch {
 public:
  CFieldPatch(CStockKey* pKey, const std::vector<int32_t>& pairs) : m_pKey(pKey) {
    if (!pKey) return;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) m_old.insert(m_old.end(), {pairs[i], pKey->GetField(pairs[i])});
    m_bSet = Set(pairs);
  }
  ~CFieldPatch() {
    if (m_bSet) Set(m_old);
  }
  explicit operator bool() const { return m_bSet; }

 private:
  bool Set(const std::vector<int32_t>& pairs) {
    const int n = static_cast<int>(pairs.size() * sizeof(int32_t));
    char* buf = new char[static_cast<size_t>(n)];  // the key takes it
    std::memcpy(buf, pairs.data(), static_cast<size_t>(n));
    return m_pKey->SetQuoteData(buf, nullptr, n, false);
  }
  CStockKey* m_pKey;
  std::vector<int32_t> m_old;
  bool m_bSet = false;
};

// A drawing tool that keeps the moves it is given (its figure's loose end)
// and shows its own cursor.
class CTrackingTool : public CTool {
 public:
  int OnMouseMsg(CWnd* pPane, UINT nMsg, UINT, int x, int y) override {
    if (nMsg != WM_MOUSEMOVE) return FALSE;
    m_pPane = dynamic_cast<CToolPaneBase*>(pPane);
    m_moves.push_back(CPoint(x, y));
    return TRUE;
  }
  BOOL OnSetCursor(CWnd*, UINT, UINT) override {
    if (!m_hCursor) return FALSE;
    ::SetCursor(m_hCursor);
    return TRUE;
  }
  CToolPaneBase* m_pPane = nullptr;
  std::vector<CPoint> m_moves;
  HCURSOR m_hCursor = ::LoadCursor(nullptr, IDC_CROSS);
};

class MultiChartCellToolsTest : public panetest::ScenarioPageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override { return {{12, RUNTIME_CLASS(CMultiChartPaneWnd)}}; }
  void SetUp() override {
    ScenarioPageFixture::SetUp();
    ASSERT_GE(m_ids.size(), 4u);
    ASSERT_TRUE(GetFontMgr2()->Init());
    m_savedHooks = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    m_stock.makeList = [this](CListID*) {
      auto* p = new CStockList;
      for (size_t i = 0; i < 4; i++) p->Add(m_ids[i].c_str());
      return p;
    };
  }
  void TearDown() override {
    Close();  // the pane lets its fonts go before the font manager ends
    GetFontMgr2()->Term();
    GetModeDataHooks() = m_savedHooks;
    ScenarioPageFixture::TearDown();
  }
  // The grid of a 2 x 2 pane over four symbols; bSecondFrame: a frame beside
  // the pane's (the page can then link its frames).
  CMultiChartBase* OpenGrid(bool bSecondFrame = false) {
    if (!Open({bSecondFrame ? panetest::Page({{{12}}, {{0}}}) : panetest::Page({{{12}}})})) return nullptr;
    CPaneFrame* pFrame = FrameAt(0);
    m_pPane = pFrame ? dynamic_cast<CMultiChartPaneWnd*>(pFrame->GetActivePaneWnd()) : nullptr;
    CMultiChartModeData* pData = m_pPane ? m_pPane->GetMultiChartModeData() : nullptr;
    if (!pData) return nullptr;
    pData->SetRow(2);
    pData->SetCol(2);
    pData->SetScreenStart(0);
    m_pPane->GetGrid().Reload(FALSE);
    m_pPane->MoveWindow(0, 0, 600, 400);
    m_pPane->GetGrid().Relayout();
    return &m_pPane->GetGrid();
  }
  CFont* TextFont() {
    CFontRef* pRef = m_pPane->GetMultiChartModeData()->GetFont(0);
    return pRef ? pRef->GetFont() : nullptr;
  }
  void Paint(CMultiChartBase& grid) {
    CClientDC screen(&grid);
    ASSERT_TRUE(m_mem.CreateCompatibleDC(&screen));
    ASSERT_TRUE(m_bmp.CreateCompatibleBitmap(&screen, 640, 420));
    m_mem.SelectObject(&m_bmp);
    grid.DrawToDC(&m_mem);
  }
  HCURSOR CursorOverGrid(CMultiChartBase& grid) {
    ::SetCursor(nullptr);
    grid.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(grid.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return ::GetCursor();
  }

  pagetest::CFakeStockMgr m_stock;
  ModeDataHooks m_savedHooks;
  CMultiChartPaneWnd* m_pPane = nullptr;
  CDC m_mem;
  CBitmap m_bmp;
};

// Values and heights of a laid-out plot map onto each other, clamped to the
// plot and the scale; an empty scale maps to the plot's top and reads 0.
TEST_F(MultiChartCellToolsTest, ValuesAndHeightsMapThroughTheCellsPlot) {
  CMultiChartBase* pGrid = OpenGrid();
  ASSERT_NE(pGrid, nullptr);
  const CMultiChartCell& cell = pGrid->GetCell(0);
  const CRect plot = cell.GetPlotRect();
  ASSERT_GT(plot.Height(), 20);
  const int nLow = plot.bottom - 1;
  const struct {
    double value;
    int y;
  } toY[] = {{300, plot.top}, {-300, nLow}, {900, plot.top}, {-900, nLow}, {0, (plot.top + nLow + 1) / 2}};
  for (const auto& k : toY) EXPECT_NEAR(cell.ValueToY(k.value, 300, -300), k.y, 1) << k.value;
  const struct {
    int y;
    double value;
  } toValue[] = {{plot.top, 300}, {nLow, -300}, {plot.top - 50, 300}, {plot.bottom + 50, -300}};
  for (const auto& k : toValue) {
    double v = 1;
    EXPECT_TRUE(cell.YToValue(k.y, 300, -300, &v)) << k.y;
    EXPECT_DOUBLE_EQ(v, k.value) << k.y;
  }
  for (int y = plot.top; y <= nLow; y += 7) {
    double v = 0;
    ASSERT_TRUE(cell.YToValue(y, 300, -300, &v));
    EXPECT_EQ(cell.ValueToY(v, 300, -300), y) << "back and forth at " << y;
  }
  EXPECT_EQ(cell.ValueToY(10, 50, 50), plot.top) << "an empty scale";
  double v = 5;
  EXPECT_FALSE(cell.YToValue(plot.top + 3, 50, 50, &v));
  EXPECT_EQ(v, 0);

  // The grid's tool mapping is the cell's.
  CChartPoint cp;
  POINT pt = {plot.left + plot.Width() / 2, plot.top + plot.Height() / 4};
  ASSERT_TRUE(pGrid->ScreenToChart(0, &pt, &cp));
  double dAt = 0;
  ASSERT_TRUE(cell.YToValue(pt.y, pGrid->GetScaleTop(), pGrid->GetScaleBottom(), &dAt));
  EXPECT_EQ(cp.dValue, static_cast<int>(dAt));
  POINT back = {};
  ASSERT_TRUE(pGrid->ChartToScreen(0, &cp, &back));
  EXPECT_NEAR(back.y, pt.y, 1);
}

// A cell's range spans its minutes' prices; it reports a change only when
// it moved; without quote field 6 the first priced minute is the reference.
TEST_F(MultiChartCellToolsTest, TheRangeSpansTheMinutePricesAroundTheReference) {
  CMultiChartBase* pGrid = OpenGrid();
  ASSERT_NE(pGrid, nullptr);
  CStockKey* pKey = pGrid->GetCellKey(0);
  ASSERT_NE(pKey, nullptr);
  const int n = pKey->GetTickCurrentIndex(50);
  ASSERT_GT(n, 1);
  int first = 0, high = INT_MIN, low = INT_MAX;
  for (int i = 0; i < n; i++) {
    const int p = pKey->GetTickField(50, i, 514);
    if (p <= 0) continue;
    if (!first) first = p;
    high = std::max(high, p), low = std::min(low, p);
  }
  ASSERT_GT(first, 0);
  CMultiChartCell cell;
  BOOL bChanged = FALSE;
  ASSERT_TRUE(cell.ComputeRange(pKey, &bChanged));
  EXPECT_TRUE(bChanged);
  double h = 0, l = 0;
  ASSERT_TRUE(cell.GetPercentRange(pKey, &h, &l));
  EXPECT_EQ(h, pKey->CalcPriceRatio(high, pKey->GetField(6)));
  EXPECT_EQ(l, pKey->CalcPriceRatio(low, pKey->GetField(6)));
  ASSERT_TRUE(cell.ComputeRange(pKey, &bChanged));
  EXPECT_FALSE(bChanged) << "the same minutes";
  EXPECT_EQ(CMultiChartCell::GetReferencePrice(pKey), pKey->GetField(6));
  const CFieldPatch noReference(pKey, {6, 0});
  ASSERT_TRUE(noReference);
  EXPECT_EQ(CMultiChartCell::GetReferencePrice(pKey), first);
  EXPECT_FALSE(cell.ComputeRange(nullptr, &bChanged));
  EXPECT_FALSE(cell.HasRange());
}

// The title keeps all three items on its line while it is at least the
// symbol text, the first item and the three items together + 32 wide; the
// price alone while it is the text and the first item + 8; else none.
TEST_F(MultiChartCellToolsTest, TheTitlesCompactionFollowsItsWidth) {
  CMultiChartBase* pGrid = OpenGrid();
  ASSERT_NE(pGrid, nullptr);
  CStockKey* pKey = pGrid->GetCellKey(0);
  ASSERT_NE(pKey, nullptr);
  // Items without values read "--" with no marks: each takes its text + 8.
  const int32_t kNone = static_cast<int32_t>(0x80000000);
  const CFieldPatch noItems(pKey, {48, kNone, 78, kNone, 79, kNone, 5, '0'});
  ASSERT_TRUE(noItems);
  CClientDC dc(pGrid);
  CFont* pOld = dc.SelectObject(TextFont());
  const int nText = dc.GetTextExtent(CMultiChartCell::TitleName(pKey, FALSE)).cx;
  const int nItem = dc.GetTextExtent("--").cx + 8;
  dc.SelectObject(pOld);
  const int nFull = nText + nItem + 3 * nItem + 32, nPrice = nText + nItem + 8;
  const struct {
    int title;
    int mode;
  } cases[] = {{nFull + 40, 0}, {nFull, 0}, {nFull - 1, 1}, {nPrice, 1}, {nPrice - 1, 2}, {10, 2}};
  for (const auto& k : cases) {
    CMultiChartCell cell;
    cell.SetHorizontal(0, k.title + 2);  // the title spans the cell less its border
    cell.SetVertical(0, 200);
    EXPECT_EQ(cell.MeasureTitle(&dc, pKey, FALSE, TextFont()), k.mode) << k.title;
    EXPECT_EQ(cell.GetTitleMode(), k.mode);
  }
}

// An end-of-day-only symbol's cell shows string 64614 centred in colour 21
// over colour 20 under its title, with no plot; its neighbour draws its chart.
TEST_F(MultiChartCellToolsTest, AnEndOfDayCellShowsItsNoticeUnderTheTitle) {
  CMultiChartBase* pGrid = OpenGrid();
  ASSERT_NE(pGrid, nullptr);
  CMultiChartBase& grid = *pGrid;
  CStockKey* pKey = grid.GetCellKey(0);
  ASSERT_NE(pKey, nullptr);
  ASSERT_GT(pKey->GetExchID(), 0);
  const CFieldPatch dayOver(pKey, {714, CExchAuthUtil::kDayOver});
  ASSERT_TRUE(dayOver);
  ASSERT_TRUE(CMultiChartCell::IsEndOfDay(pKey));
  ASSERT_FALSE(CMultiChartCell::IsEndOfDay(grid.GetCellKey(1)));
  CString strNotice;
  ASSERT_TRUE(strNotice.LoadString(64614) && !strNotice.IsEmpty());
  const COLORREF back = m_scheme.GetColor(20), text = m_scheme.GetColor(21), plot = m_scheme.GetColor(41),
                 frame = m_scheme.GetColor(70);
  ASSERT_NE(back, text);
  ASSERT_NE(plot, back);
  ASSERT_NE(frame, back);
  ASSERT_TRUE(grid.Relayout());
  Paint(grid);

  const CMultiChartCell& cell = grid.GetCell(0);
  CRect title, second;
  cell.GetTitleRects(&title, &second);
  ASSERT_FALSE(title.IsRectEmpty());
  const CRect& rcCell = cell.GetCellRect();
  const CRect area(rcCell.left + 1, title.bottom, rcCell.right - 1, rcCell.bottom - 1);
  // The letters are smoothed: their pixels blend colour 21 into 20 (the
  // second title line's items, over the plot's top, are other colours).
  auto blend = [&](COLORREF c) {
    double lo = 2, hi = -1;
    for (int shift : {0, 8, 16}) {
      const int b = (back >> shift) & 0xFF, t = (text >> shift) & 0xFF, v = (c >> shift) & 0xFF;
      if (b == t) {
        if (v != b) return -1.0;
        continue;
      }
      const double f = double(v - b) / (t - b);
      lo = std::min(lo, f), hi = std::max(hi, f);
    }
    return hi - lo < 0.08 ? (lo + hi) / 2 : -1.0;
  };
  int nBack = 0, nInk = 0, nPlotOrFrame = 0;
  double dStrongest = 0;
  CRect ink(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  for (int y = area.top; y < area.bottom; y++)
    for (int x = area.left; x < area.right; x++) {
      const COLORREF c = m_mem.GetPixel(x, y);
      nBack += c == back;
      nPlotOrFrame += c == plot || c == frame;
      const double f = c == back ? 0 : blend(c);
      if (f < 0.3) continue;
      nInk++;
      dStrongest = std::max(dStrongest, f);
      ink.left = std::min<int>(ink.left, x), ink.right = std::max<int>(ink.right, x + 1);
      ink.top = std::min<int>(ink.top, y), ink.bottom = std::max<int>(ink.bottom, y + 1);
    }
  EXPECT_GT(nInk, 20) << "the notice's letters";
  EXPECT_GT(dStrongest, 0.9) << "in colour 21";
  EXPECT_GT(nBack, area.Width() * area.Height() / 2) << "over colour 20";
  EXPECT_EQ(nPlotOrFrame, 0) << "no plot ground or frame under the notice";
  EXPECT_NEAR(ink.CenterPoint().x, area.CenterPoint().x, 2) << "centred across";
  EXPECT_NEAR(ink.CenterPoint().y, area.CenterPoint().y, 2) << "centred down";

  // The neighbour draws its chart: the plot's ground, and its line leaving
  // from the reference price's height at the day's open.
  const CMultiChartCell& next = grid.GetCell(1);
  const CRect rcPlot1 = next.GetPlotRect();
  int nPlot = 0;
  for (int y = rcPlot1.top; y < rcPlot1.bottom; y += 3)
    for (int x = rcPlot1.left; x < rcPlot1.right; x += 3) nPlot += m_mem.GetPixel(x, y) == plot;
  EXPECT_GT(nPlot, 0);
  int nDate = 0, nOpen = 0, nClose = 0;
  next.GetTradingPeriod(0, &nDate, &nOpen, &nClose);
  ASSERT_LT(nOpen, nClose);
  const CPoint start(next.TimeToX(nOpen, rcPlot1), next.ValueToY(0, grid.GetScaleTop(), grid.GetScaleBottom()));
  int nLine = 0;
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = 0; dx <= 1; dx++) nLine += m_mem.GetPixel(start.x + dx, start.y + dy) == m_scheme.GetColor(78);
  EXPECT_GT(nLine, 0) << "the line at " << start.x << "," << start.y;
}

// A cell's data span runs from its first to its last priced minute, as the
// grid's tool areas give it; a point hits the cell inside its rectangle.
TEST_F(MultiChartCellToolsTest, TheDataSpanRunsFromTheFirstToTheLastPricedMinute) {
  CMultiChartBase* pGrid = OpenGrid();
  ASSERT_NE(pGrid, nullptr);
  CStockKey* pKey = pGrid->GetCellKey(2);
  ASSERT_NE(pKey, nullptr);
  const CMultiChartCell& cell = pGrid->GetCell(2);
  const CRect plot = cell.GetPlotRect();
  const int n = pKey->GetTickCurrentIndex(50);
  int first = -1, last = -1;
  for (int i = 0; i < n; i++) {
    const int p = pKey->GetTickField(50, i, 514);
    if (p == 0 || p == static_cast<int>(0x80000000)) continue;
    if (first < 0) first = i;
    last = i;
  }
  ASSERT_LT(first, last);
  int nFirst = -2, nLast = -2;
  const CRect span = cell.GetDataSpan(plot, pKey, 2, &nFirst, &nLast);
  EXPECT_EQ(nFirst, first);
  EXPECT_EQ(nLast, last);
  auto xOf = [&](int i) { return cell.TimeToX(pKey->GetTickField(50, i, 47) + 60, plot); };
  EXPECT_TRUE(span == CRect(xOf(first), plot.top, xOf(last), plot.bottom));
  CToolAreaInfo info;
  ASSERT_TRUE(pGrid->GetAreaInfo(2, &info));
  EXPECT_TRUE(info.rcData == span) << "the grid's tool area is the cell's span";
  EXPECT_TRUE(cell.GetDataSpan(plot, nullptr, 2, &nFirst, &nLast).IsRectEmpty());
  EXPECT_EQ(nFirst, -1);
  EXPECT_EQ(nLast, -1);

  const CRect& rc = cell.GetCellRect();
  const struct {
    int x, y;
    BOOL hit;
  } points[] = {{rc.left, rc.top, TRUE},
                {rc.right - 1, rc.bottom - 1, TRUE},
                {rc.right, rc.top, FALSE},
                {rc.left, rc.bottom, FALSE},
                {rc.left - 1, rc.top + 1, FALSE}};
  for (const auto& k : points) {
    EXPECT_EQ(cell.HitTestCell(k.x, k.y), k.hit) << k.x << "," << k.y;
    EXPECT_EQ(pGrid->HitCell(CPoint(k.x, k.y)) == 2, k.hit != FALSE) << k.x << "," << k.y;
  }
}

// The mark's line maps its prices through the price range the percentage
// scale gives around the mark's reference, half a unit wider either way:
// on a scale of 0 to 4 the reference stands a tenth of the plot above its
// bottom (a change-ratio mapping would put it on the bottom).
// Dense (many points to a pixel column, a zigzag around the reference) the
// line is drawn and hit as its whole polyline is, and a box beside every
// ink stays unhit.
void CheckMarkLine(CMultiChartBase* pGrid, CStockKey* pMark, bool bDense) {
  SCOPED_TRACE(bDense ? "dense" : "the scenario's minutes");
  const int nRef = CMultiChartCell::GetReferencePrice(pMark);
  ASSERT_GT(nRef, 0);
  int nDate = 0, nOpen = 0, nClose = 0, nDate1 = 0, nOpen1 = 0, nClose1 = 0;
  pGrid->GetCell(1).GetTradingPeriod(0, &nDate, &nOpen, &nClose);
  pGrid->GetCell(1).GetTradingPeriod(1, &nDate1, &nOpen1, &nClose1);
  ASSERT_LT(nOpen, nClose);
  if (bDense) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 6000; i++)
      rows.push_back({std::to_string(nOpen + i * 2), std::to_string(nRef + (i % 7 - 3) * (1 + i % 5) * nRef / 2000),
                      "1"});
    ASSERT_TRUE(zstock::SetTickList(pMark->GetIDText(), 50, {47, 514, 515}, rows));
    pMark->UpdateTick(50, 0, 0);
    ASSERT_EQ(pMark->GetTickCurrentIndex(50), 6000);
  }
  CClientDC screen(pGrid);
  CMultiChartCell cell;
  cell.SetTradingPeriods(nDate, nOpen, nClose, nDate1, nOpen1, nClose1);
  cell.SetHorizontal(0, 400);
  cell.SetVertical(0, 320);
  ASSERT_TRUE(cell.Layout(&screen, nullptr, 0, FALSE));
  const CRect plot = cell.GetPlotRect();
  ASSERT_GT(plot.Height(), 200);
  const double dTop = 4, dBottom = 0;
  const double dPriceTop = nRef * (1 + (dTop + 0.5) * 0.0001), dPriceBottom = nRef * (1 + (dBottom - 0.5) * 0.0001);

  CMultiChartCell::Style style;
  style.mark = RGB(0, 160, 255);
  auto draw = [&](CDC& dc, CBitmap& bmp, bool bExpected) {
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 400, 320));
    dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 400, 320, RGB(0, 0, 0));
    if (!bExpected) return cell.DrawMarkLine(&dc, pMark, nullptr, dTop, dBottom, style);
    CPen pen(PS_SOLID, cell.GetMarkLineWidth(), style.mark);
    CPen* pOld = dc.SelectObject(&pen);
    dc.MoveTo(cell.TimeToX(nOpen, plot), cell.ValueToY(nRef, dPriceTop, dPriceBottom));
    for (int i = 0; i < pMark->GetTickCurrentIndex(50); i++) {
      const int p = pMark->GetTickField(50, i, 514);
      if (p != 0 && p != static_cast<int>(0x80000000))
        dc.LineTo(cell.TimeToX(pMark->GetTickField(50, i, 47) + 60, plot), cell.ValueToY(p, dPriceTop, dPriceBottom));
    }
    dc.SelectObject(pOld);
  };
  CDC drawn, expected;
  CBitmap bmpDrawn, bmpExpected;
  draw(drawn, bmpDrawn, false);
  draw(expected, bmpExpected, true);
  const CPoint start(cell.TimeToX(nOpen, plot), cell.ValueToY(nRef, dPriceTop, dPriceBottom));
  EXPECT_NEAR(start.y, plot.bottom - 1 - (plot.Height() - 1) / 10, 1);
  EXPECT_EQ(drawn.GetPixel(start.x, start.y), style.mark) << "the line leaves from the reference";
  int nDiffer = 0, nInk = 0;
  for (int y = 0; y < 320; y++)
    for (int x = 0; x < 400; x++) {
      nInk += drawn.GetPixel(x, y) == style.mark;
      nDiffer += drawn.GetPixel(x, y) != expected.GetPixel(x, y);
    }
  EXPECT_GT(nInk, 50);
  EXPECT_EQ(nDiffer, 0);
  EXPECT_TRUE(cell.HitTestLine(pMark, dTop, dBottom, plot, CRect(start, CSize(1, 1)), TRUE))
      << "the mark is hit where it is drawn";
  if (!bDense) return;
  // The hit test walks only the entries of the box's columns.
  int nMissed = 0, nFalse = 0;
  for (int y = plot.top; y < plot.bottom; y++)
    for (int x = plot.left; x < plot.right; x++) {
      bool bNear = false;
      for (int dy = -2; dy <= 2 && !bNear; dy++)
        for (int dx = -2; dx <= 2 && !bNear; dx++) bNear = expected.GetPixel(x + dx, y + dy) == style.mark;
      const BOOL bHit = cell.HitTestLine(pMark, dTop, dBottom, plot, CRect(x, y, x + 1, y + 1), TRUE);
      nMissed += expected.GetPixel(x, y) == style.mark && !bHit;
      nFalse += !bNear && bHit;
    }
  EXPECT_EQ(nMissed, 0);
  EXPECT_EQ(nFalse, 0);
}

TEST_F(MultiChartCellToolsTest, TheMarkLineMapsItsPricesThroughTheScalesPriceRange) {
  CMultiChartBase* pGrid = OpenGrid();
  ASSERT_NE(pGrid, nullptr);
  CStockKey* pMark = pGrid->GetCellKey(1);
  ASSERT_NE(pMark, nullptr);
  for (bool bDense : {false, true}) CheckMarkLine(pGrid, pMark, bDense);
}

// A move over the grid reaches the drawing tool attached to it (its figure's
// end follows the pointer), and not one attached elsewhere.
TEST_F(MultiChartCellToolsTest, ADrawingToolFollowsTheMouseInTheGrid) {
  CMultiChartBase* pGrid = OpenGrid();
  ASSERT_NE(pGrid, nullptr);
  CMultiChartBase& grid = *pGrid;
  ASSERT_EQ(m_pPane->GetToolHostWnd(), &grid);
  ASSERT_EQ(grid.GetToolMgr(), &m_tools);
  auto pTool = std::make_shared<CTrackingTool>();
  m_tools.RegisterTool(1, pTool);
  m_tools.SetActiveTool(1);
  m_tools.AttachToolToWnd(&grid, TRUE);
  const CPoint a = grid.GetCell(0).GetPlotRect().CenterPoint(), b = grid.GetCell(3).GetPlotRect().CenterPoint();
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(a.x, a.y));
  grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
  ASSERT_EQ(pTool->m_moves.size(), 2u);
  EXPECT_EQ(pTool->m_moves[0], a);
  EXPECT_EQ(pTool->m_moves[1], b);
  EXPECT_EQ(pTool->m_pPane, &grid);

  m_tools.AttachToolToWnd(m_pPane, TRUE);  // the tool works elsewhere now
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(a.x, a.y));
  EXPECT_EQ(pTool->m_moves.size(), 2u);
  m_tools.SetActiveTool(0);
  m_tools.AttachToolToWnd(nullptr, TRUE);
}

// Over the grid the cursor is the page's link cursor while its frames are
// being linked, else the attached tool's, else the arrow.
TEST_F(MultiChartCellToolsTest, TheCursorIsTheLinkModesThenTheToolsThenTheArrow) {
  CMultiChartBase* pGrid = OpenGrid(true);
  ASSERT_NE(pGrid, nullptr);
  CMultiChartBase& grid = *pGrid;
  const HCURSOR hArrow = ::LoadCursor(nullptr, IDC_ARROW);
  EXPECT_EQ(CursorOverGrid(grid), hArrow) << "no tool";

  auto pTool = std::make_shared<CTrackingTool>();
  m_tools.RegisterTool(1, pTool);
  m_tools.SetActiveTool(1);
  m_tools.AttachToolToWnd(&grid, TRUE);
  ASSERT_NE(pTool->m_hCursor, hArrow);
  EXPECT_EQ(CursorOverGrid(grid), pTool->m_hCursor) << "the tool's";
  pTool->m_hCursor = nullptr;
  EXPECT_EQ(CursorOverGrid(grid), hArrow) << "a tool without a cursor of its own";
  pTool->m_hCursor = ::LoadCursor(nullptr, IDC_CROSS);

  // While the link dialog runs, the link cursor wins over the tool's.
  const LinkCursors c = CursorsInLinkDialog(m_pPage, [&] { return CursorOverGrid(grid); });
  ASSERT_NE(c.hLink, nullptr) << "the dialog ran in link mode";
  EXPECT_EQ(c.hSeen, c.hLink);
  EXPECT_EQ(CursorOverGrid(grid), pTool->m_hCursor) << "link mode over";
  m_tools.SetActiveTool(0);
  m_tools.AttachToolToWnd(nullptr, TRUE);
}

}  // namespace

// The drawing tools over a 1920 x 1080 chart on the headless display holding
// 1,000 stored figures of every drawing kind (lines, levels, fans, arcs, time
// zones, channels, arrows, boxes, comments): the figures' three drawing
// passes of a repaint (bar 10 ms), a mouse move while the trend tool tracks
// (the inverted band taken away and drawn again, no repaint; bar 0.5 ms) and
// an eraser click hit-testing all of them (bar 2 ms).
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include <cstdio>
#include <vector>

#include "DrawingTools.h"
#include "FigureShapes.h"
#include "MedianReporter.h"
#include "OffscreenDC.h"
#include "PaneRecord.h"
#include "ToolFigureDraw.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"
#include "zdisplay/Backend.h"

namespace {

// 320 bars of 6 pixels fill the 1920 pixels exactly.
constexpr int kWidth = 1920, kHeight = 1080, kBars = 320, kBarWidth = 6, kFigures = 1000;

// Bars every 6 pixels, value = 1000 - y: the chart's services as a K chart gives them.
class CBenchPane : public CToolPaneBase {
 public:
  CPaneRecord record;
  int GetToolPaneFlags() const override { return 0x3002; }
  IToolDataRecord* GetPaneRecord() override { return &record; }
  BOOL GetToolRect(RECT* pOut) override {
    ::SetRect(pOut, 0, 0, kWidth, kHeight);
    return TRUE;
  }
  int GetChartAreaCount() override { return 1; }
  // The only area is 0 and its key is "2", the same text MakeFigures stores as the figures' name
  // and the drawing passes ask for. ParseAreaKeyText is the inverse and gives -1 for any other
  // key.
  BOOL GetAreaKeyText(int nArea, CString& s) override {
    s = "2";
    return nArea == 0;
  }
  int ParseAreaKeyText(LPCSTR key, int) override { return CString(key) == "2" ? 0 : -1; }
  int HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL) override {
    if (!pt || pt->x < 0 || pt->x >= kWidth || pt->y < 0 || pt->y >= kHeight) return -1;
    if (pInfo) GetAreaInfo(0, pInfo);
    return 0;
  }
  BOOL GetAreaInfo(int nArea, CToolAreaInfo* pInfo) override {
    if (pInfo) {
      pInfo->rcArea.SetRect(0, 0, kWidth, kHeight);
      pInfo->rcData = pInfo->rcArea;
      pInfo->nFreq = 8;
    }
    return nArea == 0;
  }
  // Whole bars only: x 100 gives bar 16 and y 400 gives the value 600. Positions right of the last
  // bar are held at bar 319.
  BOOL ScreenToChart(int, POINT* pt, CChartPoint* pOut) override {
    *pOut = CChartPoint();
    pOut->nXIndex = pOut->nTickIndex = std::min(pt->x / kBarWidth, kBars - 1);
    // The date is the first one plus the bar index as a plain number, so bar 40 has 20200141,
    // which is no calendar day. MakeFigures numbers its anchors the same way, so date and bar
    // agree.
    pOut->nDate = 20200101 + pOut->nTickIndex;
    pOut->dValue = 1000 - pt->y;
    return TRUE;
  }
  // Gives the middle of the bar, so a point sent through ScreenToChart and back snaps sideways: x
  // 100 becomes bar 16 and then 99. The height comes back unchanged.
  BOOL ChartToScreen(int, CChartPoint* pt, POINT* pOut) override {
    pOut->x = pt->nTickIndex * kBarWidth + kBarWidth / 2;
    pOut->y = int(1000 - pt->dValue);
    return TRUE;
  }
  BOOL FillAnchor(int, const CChartPoint& cp, CToolAnchor* a) override {
    a->m_nBar = cp.nTickIndex;
    a->m_nDate = cp.nDate;
    a->m_dValue = cp.dValue;
    return TRUE;
  }
  // Fills all three points whatever the figure's kind, so pts needs room for three. The scaling
  // must stay the same as in ChartToScreen, or figures would be drawn away from where the mouse
  // places them.
  BOOL GetFigureScene(const CToolDrawAttr& fig, CFigureScene* sc, POINT* pts) override {
    for (int i = 0; i < 3; i++) {
      const CToolAnchor& a = fig.m_anchors[size_t(i)];
      pts[i] = POINT{a.m_nBar * kBarWidth + kBarWidth / 2, int(1000 - a.m_dValue)};
    }
    sc->rcArea.SetRect(0, 0, kWidth, kHeight);
    sc->rcTool = sc->rcArea;
    sc->nBarWidth = kBarWidth;
    // The middle of bar 319: 319 * 6 + 3 = 1917.
    sc->nLastBarX = (kBars - 1) * kBarWidth + kBarWidth / 2;
    sc->fnValueToY = [](double v, int* y) {
      *y = int(1000 - v);
      return TRUE;
    };
    sc->fnValueText = [](double v, CString* s) {
      s->Format("%.2f", v);
      return TRUE;
    };
    // Appends the bars whose middle lies between x1 and x2, both included. The heights are made up
    // but repeatable: bar 10 gives 500 + 370 % 200 = 670 at x 63, with the second list 20 pixels
    // above it and the third 20 below.
    sc->fnBarPoints = [](int x1, int x2, std::vector<CPoint>* c, std::vector<CPoint>* h, std::vector<CPoint>* l) {
      for (int i = 0; i < kBars; i++) {
        const int x = i * kBarWidth + kBarWidth / 2;
        if (x < x1 || x > x2) continue;
        const int y = 500 + (i * 37) % 200;
        c->push_back(CPoint(x, y));
        h->push_back(CPoint(x, y - 20));
        l->push_back(CPoint(x, y + 20));
      }
    };
    sc->fnSchemeColor = [](int n) { return RGB(n & 0xFF, 200, 100); };
    sc->pLabelFont = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    return TRUE;
  }
};

// MakeFigures goes through these 17 kinds in turn, so of 1,000 figures the first 14 kinds get 59
// each and the last three 58.
constexpr int kKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19};

// Figures of every kind spread over the chart, each a few bars long.
std::vector<CToolDrawAttr> MakeFigures() {
  std::vector<CToolDrawAttr> out;
  for (int i = 0; i < kFigures; i++) {
    CToolDrawAttr f;
    f.m_nKind = kKinds[i % (sizeof kKinds / sizeof kKinds[0])];
    f.m_strName = "2";
    f.m_nNumber = 8;
    f.m_bShared = f.m_nKind == 2 || f.m_nKind == 9;
    // Computed without chance, so each run draws the same figures. The start bar stays under 300,
    // which keeps the anchors ten bars on inside the chart. Values start between 100 and 899, so
    // even the third anchor, 90 lower, stays above 0. Figure 50, for example, starts at bar 50
    // with the value 350, which is y 650.
    const int bar = (i * 7) % (kBars - 20);
    const double v = 100 + (i * 53) % 800;
    f.m_anchors[0] = CToolAnchor{20200101 + bar, 0, v, bar};
    f.m_anchors[1] = CToolAnchor{20200111 + bar, 0, v - 60, bar + 10};
    f.m_anchors[2] = CToolAnchor{20200111 + bar, 0, v - 90, bar + 10};
    f.m_range.m_crLine = int(RGB(i & 0xFF, 128, 64));
    f.m_range.m_crFill = int(RGB(64, i & 0xFF, 128));
    if (f.m_nKind == 19) f.m_text.m_strText = "a comment written into its box, wrapped";
    out.push_back(f);
  }
  return out;
}

// The display is selected before any window is made. A missing surface or window leaves pDC null,
// the one sign the benchmarks check.
struct Bench {
  CToolMgr mgr;
  CBenchPane pane;
  COffscreenDC surface;
  CDC* pDC = nullptr;
  std::vector<CToolDrawAttr> figures = MakeFigures();
  Bench() {
    zdisplay::Select("headless");
    mgr.Create(nullptr);
    pDC = surface.GetDC(kWidth, kHeight);
    if (!pane.CreateEx(0, NULL, "bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, NULL, NULL)) pDC = nullptr;
    pane.SetToolMgr(&mgr);
    // The list is replaced after the load, so the pane holds exactly the made figures.
    pane.record.LoadToolData("2330.TW");
    *pane.record.GetToolDataList() = figures;
  }
};

// Built on the first call and shared by all benchmarks and their repetitions, so a benchmark has
// to put back what it changes in the pane or the tool manager.
Bench& Get() {
  static Bench b;
  return b;
}

void BM_FiguresRepaint(benchmark::State& state) {
  Bench& b = Get();
  if (!b.pDC) return state.SkipWithError("no surface");
  for (auto _ : state) {
    // Clearing the background is part of the measured time. The 8 and "2" passed below match the
    // number and name every made figure carries.
    b.pDC->FillSolidRect(0, 0, kWidth, kHeight, RGB(0, 0, 0));
    DrawPaneToolFigures2(&b.pane, b.pDC, 8, "2", 0);
    DrawPaneToolFigures(&b.pane, b.pDC, 8, "2", 0);
    DrawSharedToolFigures(&b.pane, b.pDC, 8, "2", 0);
  }
  state.counters["figures"] = double(b.pane.record.GetToolCount());
}
BENCHMARK(BM_FiguresRepaint)->Unit(benchmark::kMillisecond);

void BM_TrackingMove(benchmark::State& state) {
  Bench& b = Get();
  if (!b.pDC) return state.SkipWithError("no surface");
  b.mgr.SetActiveTool(1);
  // The press sets the start of the trend at bar 50 and the value 600. It is sent once, outside
  // the measured loop, which then holds moves only.
  b.pane.RouteMouseToTool(WM_LBUTTONDOWN, MK_LBUTTON, 300, 400);
  int i = 0;
  for (auto _ : state) {
    // The path repeats every 64 moves. A step of 9 pixels is wider than a bar, so each move lands
    // on another bar than the one before: x 600, 609 and 618 are bars 100, 101 and 103.
    const int x = 600 + (i & 63) * 9, y = 300 + (i & 31) * 7;
    i++;
    b.pane.RouteMouseToTool(WM_MOUSEMOVE, MK_LBUTTON, x, y);
  }
  // No button release is sent; the tracking is cancelled instead, and the tool is set back for the
  // next benchmark.
  b.pane.CancelToolMode();
  b.mgr.SetActiveTool(0);
}
BENCHMARK(BM_TrackingMove)->Unit(benchmark::kMicrosecond);

// A click where no figure lies: every figure's hit test runs, nothing goes.
void BM_EraserClick(benchmark::State& state) {
  Bench& b = Get();
  if (!b.pDC) return state.SkipWithError("no surface");
  *b.pane.record.GetToolDataList() = b.figures;
  // The upper right corner: the made anchors reach no higher than y 101 and no further right than
  // bar 309, at x 1857.
  const POINT pt{kWidth - 3, 2};
  int removed = 0;
  // The sum is reported as a counter and should read 0. Anything else would mean that later clicks
  // had fewer figures to test.
  for (auto _ : state) removed += b.pane.EraseFigures(0, &pt, FALSE, FALSE);
  state.counters["removed"] = removed;
}
BENCHMARK(BM_EraserClick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar(reporter, "BM_FiguresRepaint", 10, "ms");
  // Given in microseconds, the unit this benchmark reports in: 500 us is the bar of 0.5 ms.
  PrintAgainstBar(reporter, "BM_TrackingMove", 500, "us");
  PrintAgainstBar(reporter, "BM_EraserClick", 2, "ms");
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}

// Repaint cost of a quote board: a top-level window holding a grid of 100 x 40
// child cells, each painting its own background and a short text in WM_PAINT.
// (1) a full repaint of every cell (RedrawWindow with RDW_ALLCHILDREN and
// RDW_UPDATENOW), (2) one cell invalidated at a time and the queue pumped until
// no WM_PAINT is left. items_per_second counts cells painted.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BenchWindows.h"

namespace {

using benchwin::Pump;  // drains the queue, WM_PAINT included (it comes once nothing else is queued)

constexpr int kCols = 100;
constexpr int kRows = 40;
constexpr int kCells = kCols * kRows;
constexpr int kCellW = 16;
constexpr int kCellH = 22;

long long g_painted = 0;  // WM_PAINT handled by cells (all on this thread)
HBRUSH g_cellBrush = nullptr;
char g_text[kCells][4];

LRESULT CALLBACK CellProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc) {
      RECT rc;
      GetClientRect(hwnd, &rc);
      FillRect(dc, &rc, g_cellBrush);
      SetBkMode(dc, TRANSPARENT);
      int id = GetDlgCtrlID(hwnd);
      const char* text = (id >= 0 && id < kCells) ? g_text[id] : "?";
      ExtTextOutA(dc, 1, 3, ETO_CLIPPED, &rc, text, UINT(std::strlen(text)), nullptr);
      EndPaint(hwnd, &ps);
      ++g_painted;
    }
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK BoardProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

struct Board {
  HWND parent = nullptr;
  std::vector<HWND> cells;
};

// One board for the whole run; building 4,000 windows is not what is measured.
Board* GetBoard() {
  static Board* board = [] {
    auto* b = new Board;
    g_cellBrush = CreateSolidBrush(RGB(16, 24, 40));
    for (int i = 0; i < kCells; ++i) std::snprintf(g_text[i], sizeof(g_text[i]), "%02d", i % 100);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = BoardProc;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "PaintBenchBoard";
    if (!RegisterClassExA(&wc)) return b;
    wc.lpfnWndProc = CellProc;
    wc.lpszClassName = "PaintBenchCell";
    if (!RegisterClassExA(&wc)) return b;
    b->parent = CreateWindowExA(0, "PaintBenchBoard", "Board", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                0, 0, 1600, 900, nullptr, nullptr, nullptr, nullptr);
    if (!b->parent) return b;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        int id = r * kCols + c;
        HWND cell = CreateWindowExA(0, "PaintBenchCell", "", WS_CHILD | WS_VISIBLE, c * kCellW, r * kCellH, kCellW,
                                    kCellH, b->parent, HMENU(intptr_t(id)), nullptr, nullptr);
        if (!cell) {
          b->cells.clear();
          return b;
        }
        b->cells.push_back(cell);
      }
    }
    Pump();  // the first paint of everything
    return b;
  }();
  return board;
}

bool Ready(benchmark::State& state, Board* b) {
  if (!b->parent || int(b->cells.size()) != kCells) {
    state.SkipWithError("creating the board failed");
    return false;
  }
  return true;
}

void BM_FullRepaint(benchmark::State& state) {
  Board* b = GetBoard();
  if (!Ready(state, b)) return;
  Pump();
  long long before = g_painted;
  long long iters = 0;
  for (auto _ : state) {
    RedrawWindow(b->parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ++iters;
  }
  long long painted = g_painted - before;
  state.SetItemsProcessed(painted);
  state.counters["cells_per_repaint"] = iters ? double(painted) / double(iters) : 0;
  state.counters["repaints_per_s"] = benchmark::Counter(double(iters), benchmark::Counter::kIsRate);
  if (painted < iters * kCells) state.SkipWithError("RDW_UPDATENOW left cells unpainted");
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneCellPump(benchmark::State& state) {
  Board* b = GetBoard();
  if (!Ready(state, b)) return;
  Pump();
  long long before = g_painted;
  long long iters = 0;
  size_t next = 0;
  for (auto _ : state) {
    InvalidateRect(b->cells[next], nullptr, TRUE);
    Pump();
    next = (next + 7) % b->cells.size();  // stride over the grid, not row by row
    ++iters;
  }
  long long painted = g_painted - before;
  state.SetItemsProcessed(painted);
  state.counters["cells_per_iter"] = iters ? double(painted) / double(iters) : 0;
  if (painted < iters) state.SkipWithError("an invalidated cell was not painted");
}
BENCHMARK(BM_OneCellPump)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// A quote grid's full repaint: 2,000 cells of Chinese names and numbers in
// three fonts and four colours on a 1920x1080 memory DC, through ExtTextOut
// and DrawText, beside a floor that shows the same glyphs straight with
// cairo_show_glyphs. The bar: at most 1.3 times the floor.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../platform/win/src/GdiFontDetail.h"

namespace {

// Times three ways of drawing one shared grid of cells into the same bitmap. Grid builds the DC,
// fonts and cells once; two benchmarks draw them through GDI calls, and the third shapes them
// beforehand and replays the glyphs with cairo. RatioReporter keeps the best time of each, and
// main divides the two GDI times by the cairo one.
constexpr int kW = 1920, kH = 1080, kCells = 2000, kCols = 10, kRowH = 20, kColW = 190;

struct Cell {
  std::string text;
  int font;
  COLORREF color;
  RECT rc;
};

struct Grid {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  void* bits = nullptr;
  HFONT fonts[3] = {};
  std::vector<Cell> cells;

  Grid() {
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = kW;
    // A negative height makes the bitmap top-down, the row order cairo expects when the floor
    // benchmark draws on the same bits.
    bi.bmiHeader.biHeight = -kH;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bmp);
    fonts[0] = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, CHINESEBIG5_CHARSET, 0, 0, 0, 0, "新細明體");
    fonts[1] = CreateFontA(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, CHINESEBIG5_CHARSET, 0, 0, 0, 0, "微軟正黑體");
    fonts[2] = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    const char* names[] = {"台積電", "鴻海", "聯發科", "富邦金", "國泰金", "中華電", "台達電", "許功蓋"};
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(255, 255, 0), RGB(220, 220, 220)};
    for (int i = 0; i < kCells; ++i) {
      char buf[64];
      // The kind is also the font index, so neighbouring cells never share a font and each
      // SelectObject in the GDI loops really changes it.
      int kind = i % 3;
      if (kind == 0)
        std::snprintf(buf, sizeof(buf), "%s%04d", names[i % 8], 1000 + i);  // 7-9 characters
      else if (kind == 1)
        std::snprintf(buf, sizeof(buf), "%s %.2f", names[(i / 3) % 8], 100.0 + i * 0.35);
      else
        std::snprintf(buf, sizeof(buf), "%10.2f", 1234.5 + i * 1.25);
      int col = i % kCols, row = i / kCols;
      // Only 54 rows of 20 pixels fit in 1080, so the 200 rows wrap and overdraw. Cell 543 is
      // column 3, row 54: left 570, top 1080 % 1080 = 0, on top of cell 3.
      RECT rc{col * kColW, (row * kRowH) % kH, col * kColW + kColW - 4, (row * kRowH) % kH + kRowH};
      cells.push_back({buf, kind, colors[(i / 7) % 4], rc});
    }
    SetBkMode(dc, TRANSPARENT);
  }
  ~Grid() {
    // Takes the grid's font out of the DC first, as a font should not be deleted while selected.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (HFONT f : fonts) DeleteObject(f);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
};

// Built on the first call, which each benchmark makes before its timed loop, so the set-up is not
// measured.
Grid& TheGrid() {
  static Grid g;
  return g;
}

void BM_GridExtTextOut(benchmark::State& state) {
  Grid& g = TheGrid();
  for (auto _ : state) {
    for (const Cell& c : g.cells) {
      SelectObject(g.dc, g.fonts[c.font]);
      SetTextColor(g.dc, c.color);
      ExtTextOutA(g.dc, c.rc.left + 2, c.rc.top + 2, 0, nullptr, c.text.data(),
                  static_cast<UINT>(c.text.size()), nullptr);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_GridExtTextOut)->Unit(benchmark::kMillisecond);

void BM_GridDrawText(benchmark::State& state) {
  Grid& g = TheGrid();
  for (auto _ : state) {
    for (const Cell& c : g.cells) {
      SelectObject(g.dc, g.fonts[c.font]);
      SetTextColor(g.dc, c.color);
      // DrawTextA takes a writable rectangle, so it gets a copy and the shared cell stays
      // unchanged.
      RECT rc = c.rc;
      DrawTextA(g.dc, c.text.data(), static_cast<int>(c.text.size()), &rc,
                DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_GridDrawText)->Unit(benchmark::kMillisecond);

// The floor: the same glyph runs, already positioned, shown straight on the
// same pixels with cairo (no GDI state, no lookups, no clipping).
void BM_GridFloorShowGlyphs(benchmark::State& state) {
  Grid& g = TheGrid();
  struct Run {
    cairo_scaled_font_t* font;
    std::vector<cairo_glyph_t> glyphs;
    COLORREF color;
  };
  std::vector<Run> runs;
  {
    std::vector<std::shared_ptr<zwin::text::GdiFont>> fonts;
    for (HFONT f : g.fonts) fonts.push_back(zwin::LookupGdiAs<zwin::text::GdiFont>(f));
    // Held only while shaping; the enclosing block ends before the timed loop starts.
    std::lock_guard lock(zwin::text::TextLock());
    for (const Cell& c : g.cells) {
      auto st = zwin::text::Shape(*fonts[c.font], c.text);
      // Cairo places glyphs on the baseline, while the GDI call gives the top of the text, hence
      // the added ascent.
      double x = c.rc.left + 2, y = c.rc.top + 2 + fonts[c.font]->m.tm.tmAscent;
      for (const auto& r : st->runs) {
        // Takes its own reference to the scaled font, so the run can outlive the shaped text; the
        // loop after the timing gives it back.
        Run out{cairo_scaled_font_reference(r.font), {r.glyphs.begin(), r.glyphs.end()}, c.color};
        for (auto& gl : out.glyphs) {
          gl.x += x;
          gl.y += y;
        }
        runs.push_back(std::move(out));
      }
    }
  }
  // The surface borrows the bitmap's pixels, at 4 bytes each or 7680 a row, and does not free
  // them.
  cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(g.bits),
                                                           CAIRO_FORMAT_RGB24, kW, kH, kW * 4);
  cairo_t* cr = cairo_create(s);
  for (auto _ : state) {
    for (const Run& r : runs) {
      cairo_set_source_rgb(cr, GetRValue(r.color) / 255.0, GetGValue(r.color) / 255.0,
                           GetBValue(r.color) / 255.0);
      cairo_set_scaled_font(cr, r.font);
      cairo_show_glyphs(cr, r.glyphs.data(), static_cast<int>(r.glyphs.size()));
    }
    // Finishes any pending drawing inside the iteration that asked for it.
    cairo_surface_flush(s);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  for (Run& r : runs) cairo_scaled_font_destroy(r.font);
  state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_GridFloorShowGlyphs)->Unit(benchmark::kMillisecond);

// Prints each repaint beside the floor once the runs are done: the best
// repetition of each, the repetitions interleaved so that a busy machine
// weighs on both sides alike.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Skips failed runs and aggregates such as means, then keeps the smallest time under the bare
  // function name. Times are in each benchmark's own unit; main prints them as ms because all
  // three are registered with kMillisecond.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.iterations == 0 || r.run_type != Run::RT_Iteration) continue;
      std::string name = r.run_name.function_name;
      auto it = times.find(name);
      double t = r.GetAdjustedRealTime();
      if (it == times.end() || t < it->second) times[name] = t;
    }
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  // Writable arrays, since the argument list holds char pointers; they live as long as main does.
  char reps[] = "--benchmark_repetitions=8";
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  bool given = false;
  // 23 is the length of the flag's name, so any value after it matches. A caller's own repetition
  // count leaves out both defaults, the interleaving too.
  for (int i = 1; i < argc; ++i) given = given || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  if (!given) {
    args.insert(args.begin() + 1, {reps, interleave});
  }
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto floor = reporter.times.find("BM_GridFloorShowGlyphs");
  // A filter can leave the floor out; without a positive floor time there is nothing to divide by,
  // and no summary is printed.
  if (floor != reporter.times.end() && floor->second > 0) {
    std::printf("\nbest of the repetitions\nfloor (cairo_show_glyphs): %.3f ms per repaint of %d cells\n", floor->second, kCells);
    for (const char* name : {"BM_GridExtTextOut", "BM_GridDrawText"}) {
      auto it = reporter.times.find(name);
      if (it != reporter.times.end())
        std::printf("%-20s %.3f ms  = %.2f x floor (bar 1.30)\n", name, it->second, it->second / floor->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}

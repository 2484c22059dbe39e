// The Hong Kong broker queue box of the page (960 x 405, grid mode, on the
// headless display) over 0700.HK: a queue change of 95 entries a side (a
// separator between levels, every broker named), from the new rows handed
// to the box to its cells repainted: median under 1 ms. Two queues take
// turns, so every change moves every cell. The 99th percentile and the
// slowest iteration are printed beside the median.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "HKModuleClasses.h"
#include "HKPageWnd.h"
#include "MedianReporter.h"
#include "TickHKBrokerWnd.h"
#include "TickPaneBenchSession.h"

namespace {

using tickbench::NowMs;

std::vector<double>& Samples() {
  static std::vector<double> samples;
  return samples;
}

// The box with the rows a queue book of n entries a side gives.
class BrokerBox : public CTickHKBrokerWnd {
 public:
  void Fill(int nEntries, int nFirst) {
    for (int side = 0; side < 2; side++) {
      CStringArray& rows = side == 0 ? m_bidRows : m_askRows;
      CStringArray& names = side == 0 ? m_bidNames : m_askNames;
      rows.SetSize(nEntries);
      names.SetSize(nEntries);
      for (int i = 0; i < nEntries; i++) {
        if (i % 6 == 5) {
          rows[i].Format(side == 0 ? "-%ds" : "+%ds", i / 6 + 1);
          names[i].Empty();
        } else {
          rows[i].Format("%04d", nFirst + i);
          names[i].Format("Broker %d", nFirst + i);
        }
      }
    }
  }
};

std::string ReplayHongKongMorning(int nDate) {
  std::string text;
  for (int i = 0; i < 100; i++) {
    const int secs = 9 * 3600 + 30 * 60 + 2 * i;
    char line[96];
    std::snprintf(line, sizeof line, "%d %02d%02d%02d.000 0700.HK 380.0 100 B\n", nDate, secs / 3600, secs / 60 % 60,
                  secs % 60);
    text += line;
  }
  return text;
}

struct Bench : tickbench::Session {
  static constexpr int kDate = 20260105;
  static constexpr int kEntries = 95;
  Bench() : Session("HKBrokerBench") {}
  bool Init() {
    if (!LoadUniverse() || !StartMarket(ReplayHongKongMorning(kDate), "bench-hkbroker.txt", kDate)) return false;
    RegisterHKModuleClasses();
    CTickModeData& data = page.GetSettings();
    data.SetFontSize(15);
    data.SetTextFontFace("Arial");
    data.SetDigitFontFace("Arial");
    data.SetActiveSymbol("0700.HK", 1, 1);
    if (!page.CreateEx(0, NULL, "hkPage", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, NULL, NULL)) return Fail(5);
    page.InitPane();
    Advance(3600);
    box = std::make_unique<BrokerBox>();
    box->SetOwnerPane(&page);
    if (!box->EnsureCreated(&page, 40)) return Fail(8);
    box->SetWindowPos(&CWnd::wndTop, 960, 30, 960, 405, SWP_SHOWWINDOW);
    box->SetMode(CTickHKBrokerWnd::kGridMode);
    Change();
    return box->GetColumnCount() == 4 ? true : Fail(9);
  }
  double Change() {
    const double start = NowMs();
    box->Fill(kEntries, flip ? 1000 : 2000);
    flip = !flip;
    box->SetDirty(TRUE);
    box->Invalidate(FALSE);
    box->UpdateWindow();
    return NowMs() - start;
  }
  CHKPageWnd page;
  std::unique_ptr<BrokerBox> box;
  bool flip = false;
};

void BM_HKBrokerQueueChange(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    const double ms = b->Change();
    state.SetIterationTime(ms / 1000.0);
    Samples().push_back(ms);
  }
}
BENCHMARK(BM_HKBrokerQueueChange)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_HKBrokerQueueChange", Samples(), 1);
  benchmark::Shutdown();
  return 0;
}

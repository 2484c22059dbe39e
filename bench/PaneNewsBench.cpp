// The news pane of 1920 x 1080 on the headless display in type 2 (titles
// over the article) holding 2,000 headlines: a new headline (kind 18) from
// the pane's notification until the title pane is painted again.
// Bar: under 2 ms (median; the maximum printed beside it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "BenchScenario.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FakeStockMgr.h"
#include "MedianReporter.h"
#include "NewsCage.h"
#include "NewsModeData.h"
#include "NewsPaneWnd.h"
#include "ScenarioPaneBench.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "sim/Clock.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"

namespace {

constexpr int kDate = 20260114, kHeld = 2000;

class BenchPane : public CNewsPaneWnd {
 public:
  CNewsModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == CNewsModeData::kPaneKind ? &data : nullptr; }
};

class NewsStock : public pagetest::CFakeStockMgr {
 public:
  CNewsHeadlineList* CreateHeadlineList() override { return new CNewsHeadlineList(&cage); }
  CNewsProviderSet* CreateNewsProviderSet() override {
    auto* p = new CNewsProviderSet;
    if (cage.FillProviderSet(*p)) return p;
    delete p;
    return nullptr;
  }
  CNewsCage cage;
};

struct Bench : ScenarioPaneBench {
  Bench() : ScenarioPaneBench("PaneNewsBench") {}
  bool Init() {
    if (!StartMarket(kDate, 100000)) return false;
    if (!stock.cage.LoadProviders(nullptr)) return Fail(4);
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
    pane.data.SetFontSize(15);
    pane.data.SetTextFontFace("Arial");
    pane.data.SetType(2);
    pane.data.SetShowDetailWnd(1);
    if (!pane.CreateEx(0, NULL, "newsPane", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, NULL, NULL)) return Fail(5);
    pane.InitPane();
    CNewsHeadlineList* list = pane.GetHeadlineList();
    if (!list || list->GetCount() == 0) return Fail(6);
    // Older copies of the store's headlines fill the list up to 2,000.
    const int real = list->GetCount();
    for (int i = 0; list->GetCount() < kHeld; i++) {
      CNewsHeadlineItem item(*list->GetEntry(i % real));
      // Days of January 2024, all older than the store's window.
      CString day;
      day.Format("%d", 20240101 + (i / real) % 28);
      std::memcpy(item.m_rec.date, LPCSTR(day), 8);
      item.m_rec.date[8] = 0;
      item.m_rec.serial = static_cast<int16_t>(1000 + i % 30000);
      item.m_tTime = MakeNewsTime(day, CString(item.m_rec.time));
      list->AddEntry(item);
    }
    // The day's next headline after 10:00, told as kind 18 once the clock has passed it.
    market->GetClock().SetTime(sim::Clock::LocalToMs(kDate, 180000, 480));
    market->Step();
    const sim::NewsItem* next = nullptr;
    for (const sim::NewsItem* n : market->NewsSoFar())
      if (n->date == kDate && n->time > 100000 && (!next || n->time < next->time)) next = n;
    if (!next) return Fail(7);
    std::strncpy(notice.code, next->provider.c_str(), sizeof notice.code - 1);
    std::memcpy(notice.date, "20260114", 9);
    notice.first = next->providerSerial;
    notice.count = 1;
    // The store has it (the stock manager hands kind 18 to the store first).
    stock.cage.OnNewsNotify(18, &notice);
    ok = true;
    return true;
  }
  // Takes the headline out again so that the next one is new.
  void Forget() {
    CNewsHeadlineList* list = pane.GetHeadlineList();
    for (int i = 0; i < list->GetCount() && i < 4; i++) {
      const NewsHeadlineRec* p = list->GetAt(i);
      if (std::strncmp(p->code, notice.code, sizeof notice.code) == 0 && p->serial == notice.first) {
        list->RemoveAt(i);
        break;
      }
    }
  }

  NewsStock stock;
  BenchPane pane;
  NewsNotifyRec notice{};
  bool ok = false;
};

Bench& TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    p->Init();
    return p;
  }();
  return *b;
}

void BM_NewsPaneNewHeadline(benchmark::State& state) {
  Bench& b = TheBench();
  if (!b.ok) {
    state.SkipWithError("set-up failed");
    return;
  }
  CNewsTitleWnd& title = b.pane.GetSplit().GetTitleWnd();
  for (auto _ : state) {
    state.PauseTiming();
    b.Forget();
    b.Pump();
    state.ResumeTiming();
    b.pane.SendMessage(WM_DATA_NOTIFY, 18, reinterpret_cast<LPARAM>(&b.notice));
    title.UpdateWindow();
    if (CNewsTitleList* pList = title.GetList()) pList->UpdateWindow();  // the rows are the list's
  }
  state.counters["held"] = b.pane.GetHeadlineList()->GetCount();
}
BENCHMARK(BM_NewsPaneNewHeadline)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [name, ms] : reporter.medians)
    std::printf("%s: median %.3f ms, max %.3f ms (bar 2 ms)\n", name.c_str(), ms, reporter.maxima[name]);
  benchmark::Shutdown();
  return 0;
}

// The single-symbol pane's news list (kind 9) on the headless display, 1920 x
// 1080, layout 1: a symbol change between the two stocks with the most news
// history, each holding 2,000 provider headlines and the history of the 30
// days before,
// until the list is painted (dates, both sources, the merged store, columns,
// layout and paint). Bar: median under 15 ms, the maximum printed beside it.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "NewsCage.h"
#include "NewsProviderSet.h"
#include "StockNewsList.h"
#include "SymbolNewsList.h"
#include "TickChild.h"
#include "TickNewsWnd.h"
#include "TickPaneBenchSession.h"
#include "sim/News.h"

namespace {

using tickbench::NowMs;

constexpr int kDate = 20260105, kHeadlines = 2000;

// The stock manager the pane's news code is given through the hook set in Init. Its news side is
// fixed: one provider, one day, and headlines that come only from its cage.
class NewsStock : public pagetest::CFakeStockMgr {
 public:
  // Each list is new but reads the one shared cage, so what AddHeadlines stores there is visible
  // to whichever list the pane asks for later.
  CNewsHeadlineList* CreateHeadlineList() override { return new CNewsHeadlineList(&cage); }
  CNewsProviderSet* CreateNewsProviderSet() override {
    // The provider's code has to match the code AddHeadlines writes into each record.
    auto* p = new CNewsProviderSet;
    NewsProviderRec rec{};
    std::strcpy(rec.code, "CNA");
    p->Assign({rec}, {});
    return p;
  }
  BOOL GetLatestNewsStamp(CString& s) override { return s.Format("%d", kDate), TRUE; }
  BOOL GetNewsStartStamp(CString& s) override { return s.Format("%d", kDate), TRUE; }
  CNewsCage cage;
};

std::vector<double>& Samples() {
  static std::vector<double> v;
  return v;
}

struct Bench : tickbench::Session {
  Bench() : Session("TickNewsBench") {}
  // Headlines of the day about the symbol, one every few seconds from 08:00.
  void AddHeadlines(const char* id, int firstSerial) {
    for (int i = 0; i < kHeadlines; i++) {
      NewsHeadlineRec r{};
      std::strcpy(r.code, "CNA");
      std::snprintf(r.date, sizeof r.date, "%d", kDate);
      // For i = 1999 this is 28800 + 13993 = 42793 seconds, or 115313, so the times rise steadily
      // and stay within the day.
      const int secs = 8 * 3600 + i * 7;
      char time[32];
      std::snprintf(time, sizeof time, "%02d%02d%02d", secs / 3600 % 24, secs / 60 % 60, secs % 60);
      // Six digits are copied without a terminator.
      std::memcpy(r.time, time, 6);
      std::snprintf(r.title, sizeof r.title, "%s 新聞標題第 %d 則 法人買賣超與營收追蹤", id, i + 1);
      // The two calls use serials 1 to 2000 and 2001 to 4000, distinct and well inside int16_t.
      r.serial = static_cast<int16_t>(firstSerial + i);
      r.relatedCount = 1;
      r.related = new char[1][kNewsRelatedSize];
      // The related symbol is a fixed-width field padded with blanks, not a terminated string.
      std::memset(r.related[0], ' ', kNewsRelatedSize);
      std::memcpy(r.related[0], id, std::strlen(id));
      const CString key;
      news.cage.GetStore().Insert(1, MakeNewsTime(r.date, r.time), &key, &r);
    }
  }
  // The order matters: the market must run before its history can rank the stocks, and the hook
  // and headlines must be in place before MakePane, because the store is checked right after it.
  bool Init() {
    if (!LoadUniverse()) return false;
    int last = 0;
    if (!StartMarket(tickbench::ReplayWholeTickDay(kDate, 2000, 3, last), "bench-news.txt", kDate)) return false;
    news.symbolTypes = stock.symbolTypes;
    // The hook keeps this pointer, so the Bench must outlive any call through it.
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &news; };
    // The two stocks with the most history in the 30 days before the day.
    std::vector<std::pair<size_t, std::string>> busiest;
    for (const sim::Symbol& sym : universe->Symbols())
      if (sym.type == sim::SymbolType::Stock)
        busiest.emplace_back(market->GetNews().ForSymbol(sym.id, 20251205, 20260104).size(), sym.id);
    // Reverse iterators sort the largest count first; equal counts go by the greater id, which
    // keeps the choice repeatable.
    std::sort(busiest.rbegin(), busiest.rend());
    if (busiest.size() < 2) return Fail(9);
    ids[0] = busiest[0].second;
    ids[1] = busiest[1].second;
    AddHeadlines(ids[0].c_str(), 1);
    AddHeadlines(ids[1].c_str(), 1 + kHeadlines);
    ConfigureKinds("1,2,3,9");
    pane.data.SetLayout(1);
    pane.data.SetSubchart(CTickNewsWnd::kKind);
    pane.data.SetActiveSymbol(ids[0].c_str(), 1, 0);
    if (!MakePane()) return false;
    ITickChild* p = pane.GetChild(CTickNewsWnd::kKind);
    wnd = p ? dynamic_cast<CTickNewsWnd*>(p->GetChildWnd()) : nullptr;
    // A store short of the headlines would make the timing meaningless, so set-up fails instead.
    if (!wnd || !wnd->m_hWnd || !wnd->GetStore() || wnd->GetStore()->GetCount() < kHeadlines) return Fail(6);
    for (const std::string& id : ids) {
      CStockNewsList history;
      std::fprintf(stderr, "TickNewsBench: %s has %d history records in the 30 days\n", id.c_str(),
                   history.Open(id.c_str(), "20260104", 30) ? history.GetCount() : 0);
    }
    return true;
  }
  // UpdateWindow paints invalid areas at once rather than when the message queue gets to them,
  // which keeps the painting inside the timed span.
  void Paint() {
    pane.UpdateWindow();
    wnd->UpdateWindow();
    wnd->GetGrid().UpdateWindow();
  }
  NewsStock news;
  CTickNewsWnd* wnd = nullptr;
  std::string ids[2];
};

void BM_NewsSymbolChange(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  // Init leaves the pane on ids[0], so starting at 1 makes the first change a real one. The 40
  // iterations end on ids[0] again, ready for the next repetition.
  int i = 1;
  for (auto _ : state) {
    const double start = NowMs();
    b->pane.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(b->ids[i++ % 2].c_str()), 0);
    b->Paint();
    const double ms = NowMs() - start;
    state.SetIterationTime(ms / 1000.0);
    Samples().push_back(ms);
  }
  state.counters["records"] = b->wnd->GetStore() ? b->wnd->GetStore()->GetCount() : 0;
}
BENCHMARK(BM_NewsSymbolChange)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The samples of all repetitions are pooled here. The bar affects only the printed text, not the
  // exit code.
  PrintPercentilesAgainstBar("BM_NewsSymbolChange", Samples(), 15);
  benchmark::Shutdown();
  return 0;
}

// The symbol lists' market-data notices: one kind-3 record matched against
// 200 lists of 1,000 symbols each, as the boards of a busy desktop hold them
// (bar: all 200 under 20 µs), and a kind-2 reset of ten symbols of one list,
// whose keys are dropped and whose attributes are read again from the data
// service (bar: under 2 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "ScenarioMarket.h"
#include "StockList.h"
#include "VeltProxy.h"
#include "zephStock.h"

namespace {

constexpr int kLists = 200, kSymbols = 1000;

struct World {
  std::shared_ptr<sim::Market> market;
  std::vector<CStockList*> lists;
  std::vector<SymbolInfo> records;

  bool Open() {
    market = AttachScenarioMarket(100000);
    if (!market) return false;
    for (const sim::Symbol& s : market->GetUniverse().Symbols()) {
      if (s.exchange != "TW" || s.type != sim::SymbolType::Stock) continue;
      SymbolInfo r{};
      r.exchange = 1;
      std::memcpy(r.id, s.id.data(), std::min(s.id.size(), sizeof r.id - 1));
      std::memcpy(r.code, s.code.data(), std::min(s.code.size(), sizeof r.code - 1));
      records.push_back(r);
      if (records.size() == static_cast<size_t>(kSymbols)) break;
    }
    if (records.size() != static_cast<size_t>(kSymbols)) return false;
    // Each list its own order of the same symbols.
    for (int l = 0; l < kLists; l++) {
      std::vector<SymbolInfo> order(records.begin() + l % kSymbols, records.end());
      order.insert(order.end(), records.begin(), records.begin() + l % kSymbols);
      auto* list = new CStockList;
      if (!list->LoadFromRecords(order.data(), kSymbols)) return false;
      list->BuildTable();
      lists.push_back(list);
    }
    return true;
  }
  ~World() {
    for (CStockList* l : lists) l->Release();
    zephStockFini();
    VeltAttachMarket(nullptr);
  }
};

void BM_QuoteNoticeAgainst200Lists(benchmark::State& state) {
  World w;
  if (!w.Open()) {
    state.SkipWithError("no scenario or not enough stocks");
    return;
  }
  unsigned char record[kVeltNotifySize] = {};
  std::memcpy(record, w.records[kSymbols / 2].id, sizeof w.records[0].id);
  std::vector<int> indices;
  for (auto _ : state) {
    int matched = 0;
    for (CStockList* l : w.lists) {
      indices.clear();
      matched += l->MatchNotify(3, record, &indices, nullptr) != 0;
    }
    if (matched != kLists) {
      state.SkipWithError("a list missed the symbol");
      break;
    }
    benchmark::DoNotOptimize(matched);
  }
}
BENCHMARK(BM_QuoteNoticeAgainst200Lists)->Unit(benchmark::kMicrosecond);

void BM_ResetOfTenSymbols(benchmark::State& state) {
  World w;
  if (!w.Open()) {
    state.SkipWithError("no scenario or not enough stocks");
    return;
  }
  // Kind 2: the count, ten ids of 19 bytes from offset 4, the exchange at 196.
  unsigned char record[kVeltNotifySize] = {};
  const int32_t n = 10;
  std::memcpy(record, &n, sizeof n);
  for (int k = 0; k < n; k++)
    std::memcpy(record + 4 + 19 * k, w.records[static_cast<size_t>(k * 97)].id,
                strnlen(w.records[static_cast<size_t>(k * 97)].id, 19));
  const int16_t exchange = 1;
  std::memcpy(record + 196, &exchange, sizeof exchange);
  CStockList* list = w.lists.front();
  std::vector<int> indices;
  for (auto _ : state) {
    indices.clear();
    if (!list->MatchNotify(2, record, &indices, nullptr) || indices.size() != static_cast<size_t>(n)) {
      state.SkipWithError("the reset did not reach the ten symbols");
      break;
    }
  }
}
BENCHMARK(BM_ResetOfTenSymbols)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar(reporter, "BM_QuoteNoticeAgainst200Lists", 20, "us");
  PrintAgainstBar(reporter, "BM_ResetOfTenSymbols", 2, "ms");
  benchmark::Shutdown();
  return 0;
}

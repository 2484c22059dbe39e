// The news store and the lists copied out of it, over records made here:
// five providers x 31 days x 120 headlines loaded day by day and ordered
// (bar 40 ms); one kind-18 headline into the store and a window's list
// (bar 100 us); a window's list from a 20,000-headline store through
// provider, category and symbol filters (bar 5 ms). Medians, the maximum
// printed beside each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "MedianReporter.h"
#include "NewsCage.h"
#include "NewsProviderSet.h"

namespace {

const char* const kProviders[] = {"TWN", "ECO", "MKT", "FIN", "ANN"};
const char* const kSymbols[] = {"2330.TW", "2317.TW", "2454.TW", "2603.TW", "2882.TW", "6488.TWO", "3105.TWO"};
const char* const kCats[] = {"TWSE", "OTC", "SEMI", "FIN", "SHIP", "INTL", "FUTOPT", "MAJOR"};

// Builds the record for one serial by arithmetic alone, so a run can be repeated exactly. The
// related block comes from new and belongs to the returned record: LoadDay hands it to FreeBlocks
// once the batch is in the store.
NewsHeadlineRec MakeRec(int provider, int date, int serial) {
  NewsHeadlineRec r{};
  std::strcpy(r.code, kProviders[provider]);
  std::snprintf(r.date, sizeof r.date, "%08d", date);
  // Adds 0 to 53,999 seconds to 23,400, so the latest time possible is 21:29:59. Serial 1 gives
  // 23,797 seconds, which is 06:36:37.
  const int sec = 6 * 3600 + 1800 + (serial * 397) % (15 * 3600);  // 06:30 on, not in serial order
  char time[16];
  std::snprintf(time, sizeof time, "%02d%02d%02d", sec / 3600 % 24, sec / 60 % 60, sec % 60);
  // Six digits are copied without a terminator; the zeroed record supplies the one after them.
  std::memcpy(r.time, time, 6);
  std::snprintf(r.title, sizeof r.title, "headline %d of %s", serial, kProviders[provider]);
  r.serial = int16_t(serial);
  r.relatedCount = 3;
  r.related = new char[3][kNewsRelatedSize];
  // Serial 1 of provider 0 gets 2317.TW, OTC and TWSE. The two categories can be the same: serial
  // 9 gets OTC twice.
  const char* codes[] = {kSymbols[(serial + provider) % 7], kCats[serial % 8], kCats[(serial / 8) % 8]};
  for (int i = 0; i < 3; i++) {
    // Related codes are padded with blanks and carry no terminator, so they can't be read as C
    // strings.
    std::memset(r.related[i], ' ', kNewsRelatedSize);
    std::memcpy(r.related[i], codes[i], std::strlen(codes[i]));
  }
  return r;
}

// One day's load as the provider entry makes it: the batch of the day's records.
void LoadDay(CNewsHeadlineStore& store, int provider, int date, int first, int count) {
  std::vector<NewsHeadlineRec> recs;
  recs.reserve(size_t(count));
  for (int s = first; s < first + count; s++) recs.push_back(MakeRec(provider, date, s));
  std::vector<CNewsHeadlineStore::Pending> batch;
  // The batch keeps pointers into recs, so this loop starts only when recs is full, and recs must
  // outlive InsertBatch. A key reads like "TWN,20260101,1".
  for (NewsHeadlineRec& r : recs) {
    CString key;
    key.Format("%s,%s,%d", r.code, r.date, int(r.serial));
    batch.push_back({date, MakeNewsTime(r.date, r.time), key, &r});
  }
  store.InsertBatch(batch);
  for (NewsHeadlineRec& r : recs) CNewsHeadlineItem::FreeBlocks(r);
}

// Adding to the number works as a date only because January has 31 days: the results run from
// 20260101 to 20260131.
int Day(int i) { return 20260101 + i % 31; }

// With perDay at 120 this makes 5 x 31 x 120 = 18,600 records, with serials from 1 in each day.
void Fill(CNewsHeadlineStore& store, int perDay) {
  for (int p = 0; p < 5; p++)
    for (int d = 0; d < 31; d++) LoadDay(store, p, Day(d), 1, perDay);
}

void BM_LoadAndOrder(benchmark::State& state) {
  for (auto _ : state) {
    CNewsCage cage;
    Fill(cage.GetStore(), 120);
    benchmark::DoNotOptimize(cage.GetHeadlineCount());
    state.PauseTiming();
    // Emptied while the timer is paused, because the cage's destructor runs after ResumeTiming and
    // would otherwise free the headlines on the clock.
    cage.ClearHeadlines();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadAndOrder)->Unit(benchmark::kMillisecond)->Iterations(20);

CNewsProviderSet MakeSet() {
  std::vector<NewsProviderRec> p(5);
  for (int i = 0; i < 5; i++) std::strcpy(p[size_t(i)].code, kProviders[i]);
  std::vector<NewsCategoryRec> c(8);
  for (int i = 0; i < 8; i++) {
    // The last byte keeps the zero from the vector's initialisation, so each code is blank-padded
    // yet terminated.
    std::memset(c[size_t(i)].code, ' ', sizeof c[size_t(i)].code - 1);
    std::memcpy(c[size_t(i)].code, kCats[i], std::strlen(kCats[i]));
  }
  CNewsProviderSet set;
  set.Assign(p, c);
  return set;
}

void BM_OneHeadlineIntoStoreAndList(benchmark::State& state) {
  CNewsCage cage;
  Fill(cage.GetStore(), 120);
  CNewsProviderSet set = MakeSet();
  CNewsHeadlineList list(&cage);
  list.LoadHeadlines(&set, nullptr, nullptr, nullptr, nullptr, -1);
  // Starts above the 120 serials already loaded, so no new key repeats one of theirs. 500 passes
  // end at 699, well inside the int16_t serial.
  int serial = 200;
  for (auto _ : state) {
    NewsHeadlineRec r = MakeRec(2, Day(30), serial);
    std::strcpy(r.time, "215959");  // the newest of all
    CString key;
    key.Format("%s,%s,%d", r.code, r.date, serial);
    cage.GetStore().Insert(Day(30), MakeNewsTime(r.date, r.time), &key, &r);
    NewsNotifyRec n{};
    std::strcpy(n.code, kProviders[2]);
    std::snprintf(n.date, sizeof n.date, "%08d", Day(30));
    // The notice must name the serial just inserted, so the step to the next one comes after its
    // use.
    n.first = serial++;
    n.count = 1;
    if (list.LoadHeadline(&n, &set, nullptr, nullptr, nullptr, nullptr, -1) != 1) state.SkipWithError("not added");
  }
}
BENCHMARK(BM_OneHeadlineIntoStoreAndList)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_FilteredListFrom20000(benchmark::State& state) {
  CNewsCage cage;
  for (int p = 0; p < 5; p++)
    for (int d = 0; d < 31; d++) LoadDay(cage.GetStore(), p, Day(d), 1, 129);  // 20,000 rows
  CNewsProviderSet set = MakeSet();
  set.SetFilterProvider(1);
  set.SetProviderSel(0, 1);
  set.SetProviderSel(2, 1);
  set.SetProviderSel(3, 1);
  set.SetFilterCategory(1);
  set.SetCategorySel(2, 1);
  set.SetCategorySel(3, 1);
  set.SetFilterSymbol(1);
  CNewsHeadlineList list(&cage);
  CStringArray cats, symbols;
  list.CollectCategoryCodes(&set, cats);
  // These are entries 0, 2 and 5 of kSymbols. MakeRec gives a record one of them when (serial +
  // provider) % 7 is 0, 2 or 5, three serials in seven.
  symbols.Add("2330.TW");
  symbols.Add("2454.TW");
  symbols.Add("6488.TWO");
  CNewsHeadlineList::SortCodes(symbols);
  for (auto _ : state) {
    list.LoadHeadlines(&set, &symbols, &cats, nullptr, nullptr, -1);
    benchmark::DoNotOptimize(list.GetCount());
  }
  state.counters["store"] = cage.GetHeadlineCount();
  state.counters["listed"] = list.GetCount();
}
BENCHMARK(BM_FilteredListFrom20000)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const struct {
    const char* name;
    const char* bar;
  } bars[] = {{"BM_LoadAndOrder", "40 ms"}, {"BM_OneHeadlineIntoStoreAndList", "100 us"}, {"BM_FilteredListFrom20000", "5 ms"}};
  // The bars are only printed beside the results. Nothing is compared and main returns 0, so a
  // slow run has to be noticed by reading the output.
  for (const auto& b : bars)
    std::printf("%s: median %.3f, max %.3f (bar %s)\n", b.name, reporter.medians[b.name], reporter.maxima[b.name], b.bar);
  benchmark::Shutdown();
  return 0;
}

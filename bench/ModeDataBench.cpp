// A page's worth of pane settings: 64 pane records cycling through every kind
// that has a settings class, each with its defaults. Saving writes the 64
// records' settings into one XML document and takes its text; loading parses
// that text and loads the 64 records. Bars: each under 5 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AttrSetHelper.h"
#include "MedianReporter.h"
#include "ModeData.h"
#include "PageLayout.h"
#include "PaneRecord.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"

namespace {

constexpr int kRecords = PAGESET_MAX_PANES;

using Records = std::vector<std::unique_ptr<CPaneRecord>>;

Records MakeRecords() {
  std::vector<int> kinds;
  for (int k = 1; k < PANEKIND_COUNT; k++)
    if (GetModeDataClassTable().GetAt(k)) kinds.push_back(k);
  if (kinds.empty()) std::abort();
  Records records;
  for (int n = 0; n < kRecords; n++) {
    auto record = std::make_unique<CPaneRecord>();
    const int kind = kinds[n % kinds.size()];
    record->SetMode(kind);
    CModeData* data = record->AddModeDataOfKind(kind);
    if (!data) std::abort();
    data->SetInit(1);
    records.push_back(std::move(record));
  }
  return records;
}

CString SaveRecords(Records& records) {
  CXmlDoc doc;
  doc.LoadStringA("<Panes/>");
  CAttrSetHelper::ChildPtr root(CXmlAttrSet::Create(doc, TRUE));
  CAttrSetHelper helper(root.get());
  for (int n = 0; n < kRecords; n++) {
    CAttrSetHelper::ChildPtr pane = helper.GetChild("Pane", n);
    if (!pane || !records[n]->Save(pane.get(), PAGE_SAVE_VERSION)) return CString();
  }
  CString text;
  if (!root->GetXml(text)) text.Empty();
  return text;
}

BOOL LoadRecords(const CString& xml, Records& records) {
  CXmlDoc doc;
  if (!doc.LoadStringA(xml)) return FALSE;
  CAttrSetHelper::ChildPtr root(CXmlAttrSet::Create(doc, FALSE));
  CAttrSetHelper helper(root.get());
  records.clear();
  for (int n = 0; n < kRecords; n++) {
    CAttrSetHelper::ChildPtr pane = helper.GetChild("Pane", n);
    auto record = std::make_unique<CPaneRecord>();
    if (!pane || !record->Load(pane.get(), PAGE_SAVE_VERSION)) return FALSE;
    records.push_back(std::move(record));
  }
  return TRUE;
}

void BM_SaveSettings(benchmark::State& state) {
  Records records = MakeRecords();
  for (auto _ : state) {
    CString text = SaveRecords(records);
    if (text.IsEmpty()) state.SkipWithError("save");
    benchmark::DoNotOptimize(text.GetLength());
  }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond);

void BM_LoadSettings(benchmark::State& state) {
  Records source = MakeRecords();
  const CString xml = SaveRecords(source);
  for (auto _ : state) {
    Records records;
    if (!LoadRecords(xml, records)) state.SkipWithError("load");
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 9);
  Records records = MakeRecords();
  std::printf("64 pane records: %d bytes of settings XML\n", SaveRecords(records).GetLength());
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"BM_SaveSettings", "BM_LoadSettings"}) {
    auto it = reporter.medians.find(name);
    if (it != reporter.medians.end())
      std::printf("%s: median %.3f ms, bar 5 ms: %s\n", name + 3, it->second, it->second < 5 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}

// The K-chart settings with every record of the fourteen frequencies changed
// (so all 98 are written): a save into a fresh element and a load of that
// text, and a copy by assignment; the floating inspector's layouts of its
// most lines measured with a screen font. Bars: round trip under 2 ms, copy
// under 50 us, layouts under 2 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "AttrSetHelper.h"
#include "InspectBar.h"
#include "KChartModeData.h"
#include "MedianReporter.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"

namespace {

CKChartModeData AllDiffering() {
  CKChartModeData data;
  for (int f : CKChartModeData::SettingFrequencies()) {
    data.GetMainChartSetting(f)->SetTLB(4 + f);
    for (int i = 0; i < CKChartModeData::kSubCharts; i++) data.GetSubChartSetting(f, i)->SetParam(2, 50 + i);
  }
  return data;
}

CString SaveText(CKChartModeData& data) {
  CXmlDoc doc;
  doc.LoadStringA("<Mode/>");
  CAttrSetHelper::ChildPtr root(CXmlAttrSet::Create(doc, TRUE));
  CString text;
  if (!data.Save(root.get(), 109) || !root->GetXml(text)) text.Empty();
  return text;
}

BOOL LoadText(CKChartModeData& data, const CString& text) {
  CXmlDoc doc;
  if (!doc.LoadStringA(text)) return FALSE;
  CAttrSetHelper::ChildPtr root(CXmlAttrSet::Create(doc, FALSE));
  return data.Load(root.get(), 109);
}

void BM_SaveLoadRoundTrip(benchmark::State& state) {
  CKChartModeData data = AllDiffering();
  for (auto _ : state) {
    const CString text = SaveText(data);
    CKChartModeData back;
    if (text.IsEmpty() || !LoadText(back, text)) state.SkipWithError("round trip");
    benchmark::DoNotOptimize(back.GetFreq());
  }
}
BENCHMARK(BM_SaveLoadRoundTrip)->Unit(benchmark::kMillisecond);

void BM_CopyAssign(benchmark::State& state) {
  const CKChartModeData data = AllDiffering();
  CKChartModeData copy;
  for (auto _ : state) {
    copy = data;
    benchmark::DoNotOptimize(copy.GetFreq());
  }
}
BENCHMARK(BM_CopyAssign)->Unit(benchmark::kMicrosecond);

// 172 lines (the most a chart gives) measured through a screen DC.
void BM_InspectLayouts(benchmark::State& state) {
  std::vector<InspectLine> lines(CToolPaneBase::kMaxInspectRows);
  for (size_t i = 0; i < lines.size(); i++) {
    lines[i].strLabel.Format("MA%zu", i);
    lines[i].strValue.Format("%zu.%02zu", 1000 + i, i % 100);
    lines[i].strMark = i % 3 == 0 ? "U" : i % 3 == 1 ? "D" : "N";
  }
  HDC dc = ::GetDC(nullptr);
  const auto width = [dc](const CString& s) {
    SIZE size{};
    ::GetTextExtentPoint32A(dc, s, s.GetLength(), &size);
    return static_cast<int>(size.cx);
  };
  for (auto _ : state) {
    const auto layouts = CInspectBar::BuildLayouts(lines, width, 18, CSize(1920, 1080));
    if (layouts.empty()) state.SkipWithError("no layout");
    benchmark::DoNotOptimize(layouts.data());
  }
  ::ReleaseDC(nullptr, dc);
}
BENCHMARK(BM_InspectLayouts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 9);
  CKChartModeData data = AllDiffering();
  std::printf("98 records: %d bytes of settings XML\n", SaveText(data).GetLength());
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const struct {
    const char* name;
    double bar;
    const char* unit;
  } bars[] = {{"BM_SaveLoadRoundTrip", 2, "ms"}, {"BM_CopyAssign", 50, "us"}, {"BM_InspectLayouts", 2, "ms"}};
  for (const auto& b : bars) {
    auto it = reporter.medians.find(b.name);
    if (it == reporter.medians.end()) continue;
    std::printf("%s: median %.3f %s, max %.3f %s, bar %g %s: %s\n", b.name + 3, it->second, b.unit,
                reporter.maxima[b.name], b.unit, b.bar, b.unit, it->second < b.bar ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}

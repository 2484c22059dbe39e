// The moving-average periods a chart starts with at each frequency: roughly
// a week, two weeks, a month... in bars of that frequency.
#include "KChartModeData.h"

namespace {

struct MAPeriods {
  int freqs[5];  // 0 ends the list
  int periods[CMainChartSetting::kMACount];
};

constexpr MAPeriods kMAPeriods[] = {
    {{2}, {8, 17, 34, 68, 135, 270}},
    {{3, 4}, {13, 27, 54, 81, 108, 135}},
    {{5}, {9, 18, 36, 54, 72, 108}},
    {{6}, {9, 18, 27, 36, 54, 90}},
    {{7}, {4, 9, 13, 18, 27, 45}},
    {{8, 11}, {5, 10, 20, 60, 120, 240}},
    {{9, 12}, {4, 13, 26, 52, 104, 260}},
    {{17}, {9, 18, 32, 45, 63, 98}},
    {{10, 13, 14, 15, 16}, {3, 6, 12, 24, 60, 120}},
};

}  // namespace

void CKChartModeData::InitMainChartDefaults(int nFreq, CMainChartSetting& main) {
  if (nFreq < 2 || nFreq > 17) return;
  for (const MAPeriods& row : kMAPeriods)
    for (int f : row.freqs) {
      if (f == 0) break;
      if (f != nFreq) continue;
      for (int i = 0; i < CMainChartSetting::kMACount; i++) main.SetMAPeriod(i, row.periods[i]);
      return;
    }
}

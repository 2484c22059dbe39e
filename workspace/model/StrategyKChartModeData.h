#pragma once
// The settings of the strategy order list's K chart: the tick settings'
// frequency (day by default) and line width. The chart owns them; no page
// saves them.
#include "TickModeData.h"

class CStrategyKChartModeData : public CTickModeData {
  DECLARE_DYNCREATE(CStrategyKChartModeData)

 public:
  CStrategyKChartModeData();
  void SetFreq(int nFreq) { SetFreqType(nFreq); }
};

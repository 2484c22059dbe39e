#include "StrategyKChartModeData.h"

IMPLEMENT_DYNCREATE(CStrategyKChartModeData, CTickModeData)

CStrategyKChartModeData::CStrategyKChartModeData() {
  SetFreqType(8);
  SetLineWidth(1);
  // The program's font size and faces; the tick settings' own defaults would
  // register a watch list this chart has none of.
  CModeData::ResetDefaults();
}

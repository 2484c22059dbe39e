#pragma once
// The K-chart settings sheet's the main chart page: chart type, point-and-figure and three-line-break values, comparison symbol, coordinates.
#include "SettingsSheet.h"

class CKChartModeData;

class CKChartMainChartPage : public CModePropertyPage {
 public:
  CKChartMainChartPage() : CModePropertyPage(319) {}
  void LoadFromModeData() override {}

 protected:
  CKChartModeData* Data() const;
};

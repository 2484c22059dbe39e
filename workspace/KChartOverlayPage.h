#pragma once
// The K-chart settings sheet's the overlay indicator page: moving averages, alligator, channel, band, SAR and CDP per frequency.
#include "SettingsSheet.h"

class CKChartModeData;

class CKChartOverlayPage : public CModePropertyPage {
 public:
  CKChartOverlayPage() : CModePropertyPage(320) {}
  void LoadFromModeData() override {}

 protected:
  CKChartModeData* Data() const;
};

#include "TAIndicator.h"

#include "VolumeIndicator.h"

double CTAIndicator::GetBarFieldDouble(const ZephHistData& bar, int nField) {
  switch (nField) {
    case kDate: return bar.date;
    case kTime: return bar.time;
    case kOpen: return bar.open;
    case kHigh: return bar.high;
    case kLow: return bar.low;
    case kClose: return bar.close;
    case kVolume: return bar.volume;
    default: return -2147483648.0;
  }
}

int CTAIndicator::GetBarFieldInt(const ZephHistData& bar, int nField) {
  if (nField == kVolume) return bar.volume >= 2147483647.0 ? 2147483647 : static_cast<int>(bar.volume);
  const double v = GetBarFieldDouble(bar, nField);
  return v == -2147483648.0 ? static_cast<int>(0x80000000u) : static_cast<int>(v);
}

std::shared_ptr<CTAIndicator> CreateTAIndicator(int nID) {
  switch (nID) {
    case 2001: return std::make_shared<CVolumeIndicator>();
    default: return nullptr;
  }
}

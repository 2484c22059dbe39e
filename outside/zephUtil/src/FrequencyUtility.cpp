#include "FrequencyUtility.h"

#include "StrUtil.h"

CString CFrequencyUtility::GetDlgString(int nFreq) {
  // The names of frequencies 1 to 17: strings of the region's table.
  constexpr int kCount = 17;
  if (nFreq < 1 || nFreq > kCount) return CString();
  return CStrUtil::LoadResourceString(52800 + nFreq - 1);
}

#include "FrequencyUtility.h"

CString CFrequencyUtility::GetDlgString(int nFreq) {
  static const char* const kTexts[] = {
      "分時",     "1分鐘",   "5分鐘",   "10分鐘", "15分鐘", "30分鐘", "60分鐘", "日線",  "週線",
      "月線",     "還原日線", "還原週線", "還原月線", "季線",   "半年線", "年線",   "20分鐘",
  };
  if (nFreq < 1 || nFreq > int(sizeof kTexts / sizeof kTexts[0])) return CString();
  return CString(kTexts[nFreq - 1]);
}

#include "ExchAuthUtil.h"

namespace {

bool Valid(int nExch, int nState714) { return nExch > 0 && nState714 >= 0; }

}  // namespace

int CExchAuthUtil::GetDayPhase(int nState714) {
  if (nState714 < 0) return -1;
  const int phase = nState714 & 0xFF;
  return phase <= kNoSession ? phase : -1;
}

BOOL CExchAuthUtil::IsEOD(int nExch, int nState714) {
  return Valid(nExch, nState714) && GetDayPhase(nState714) == kDayOver ? TRUE : FALSE;
}

std::pair<BOOL, int> CExchAuthUtil::IsDelay(int nExch, int nState714) {
  if (!Valid(nExch, nState714)) return {FALSE, 0};
  const int minutes = (nState714 >> 8) & 0xFF;
  return {minutes > 0 ? TRUE : FALSE, minutes};
}

BOOL CExchAuthUtil::IsTWClose(int nExch, int nState714) {
  return Valid(nExch, nState714) && GetDayPhase(nState714) == kNoSession ? TRUE : FALSE;
}

BOOL CExchAuthUtil::IsInTradingTime(int nMarketState) {
  // Ordinary, '1', suspended, trial matching.
  return nMarketState >= '0' && nMarketState <= '3' ? TRUE : FALSE;
}

/*
 * Unpacks an exchange state number and checks the login's authority lists. The low byte of the
 * state is the day phase and the next byte a delay in minutes, so 3842 (0x0F02) is phase 2 with 15
 * minutes.
 */
#include "ExchAuthUtil.h"

#include <cstring>
#include <string>

#include "KorrProxy.h"

namespace {

bool Valid(int nExch, int nState714) { return nExch > 0 && nState714 >= 0; }

}  // namespace

int CExchAuthUtil::GetDayPhase(int nState714) {
  // Checked before masking, since -1 & 0xFF would come out as 255.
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

BOOL CDirectoryExchAuthUtil::IsRT(int nExch) {
  // An entry counts only when nValid is 1. The comparison is bounded by the field size, so an id
  // that fills szID needs no closing zero. The buffer is released after the scan.
  auto listHolds = [](int nFlag, const std::string& id) {
    BYTE* bytes = nullptr;
    int count = 0;
    if (!KorrGetLoginInfoAuth(nFlag, &bytes, &count) || !bytes) return false;
    bool found = false;
    const auto* a = reinterpret_cast<const KORR_AUTH*>(bytes);
    for (int i = 0; i < count && !found; i++)
      found = a[i].nValid == 1 && strncmp(a[i].szID, id.c_str(), sizeof a[i].szID) == 0;
    KorrFreeBuffer(bytes);
    return found;
  };
  return listHolds(0, std::to_string(nExch)) && listHolds(2, "RT") ? TRUE : FALSE;
}

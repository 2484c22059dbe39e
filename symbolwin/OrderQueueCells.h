#pragma once
// The order queue's cells: one per queued order volume at a best price, with
// what changed marked until it settles a second later.
#include <afxwin.h>

#include <vector>

class COrderQueueData;

struct COrderQueueCell {
  enum { kSettled = 0, kNew = 1, kChanged = 2, kLeftFront = 3, kLeftInside = 4 };
  int m_nVolume = 0;  // -d is the fraction 0.d
  int m_nState = kSettled;
  int m_nChange = 0;  // kChanged: old volume minus new
};

// One side's cells and their state.
struct COrderQueueSide {
  std::vector<COrderQueueCell> cells;
  CString strPrice;
  BOOL bPending = FALSE;
  DWORD dwChangeTime = 0;
  int nTotalCount = 0;  // a type-5 command's count, 0 when none
};

// Rebuilds one side from a freshly decoded list (the volumes, then its
// commands in order); writes the list to the log (level 64) when its type-3
// commands carry more than one item. TRUE.
BOOL BuildQueueCells(const COrderQueueData& data, std::vector<COrderQueueCell>& cells, BOOL& bPending,
                     DWORD& dwChangeTime, int& nTotalCount);
// Removes the cells that left and settles the new and changed ones.
void SettleQueueCells(std::vector<COrderQueueCell>& cells);
// Whether a side is due to settle: pending and rebuilt at least 1000 ms before now.
inline BOOL IsSettleDue(BOOL bPending, DWORD dwChangeTime, DWORD dwNow) {
  return bPending && dwNow - dwChangeTime >= 1000;
}
// A volume as shown: "%ld", or 0.d for -d.
CString FormatQueueVolume(int nVolume);

#pragma once
// The trading colour table: the colours every trading window shares, by entry.
#include <windows.h>

// Number of entries; GetColor answers black (0) outside 0..count-1.
#define ZEPHT_TRADE_COLOR_COUNT 128

COLORREF GetColor(int nIndex);
// Replaces an entry (FALSE outside the table); ResetTradeColors restores all.
BOOL SetTradeColor(int nIndex, COLORREF clr);
void ResetTradeColors();

// The colour table as a text sets it (the deal manager's colour object):
// lines "index=r,g,b", decimal; other lines and entries out of range are
// skipped. The count of entries set.
class CTradeColorTable {
 public:
  int SetColor(const char* lpszText);
};

#pragma once
// The trade groups of the trade view (commands 500-514): which trading
// services' kinds a group is for.

// The support bits a group index needs (0, 4, 6: 1; 1, 2, 7: 14; 5: 128;
// 9, 10: 16; 11: 32; 12: 64); 0 for a group that is always allowed.
inline int GetTradeGroupServiceMask(int nGroup) {
  switch (nGroup) {
    case 0: case 4: case 6: return 1;
    case 1: case 2: case 7: return 14;
    case 5: return 128;
    case 9: case 10: return 16;
    case 11: return 32;
    case 12: return 64;
    default: return 0;
  }
}

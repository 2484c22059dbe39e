#pragma once
// The rectangle and point that the window system and the display back ends
// share, laid out as Windows has them (32-bit members). They live in the
// lowest layer so that the back ends speak them without the Windows headers;
// windef.h takes them from here.
#include <cstdint>

typedef struct tagRECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
} RECT;

typedef struct tagPOINT {
  int32_t x;
  int32_t y;
} POINT;

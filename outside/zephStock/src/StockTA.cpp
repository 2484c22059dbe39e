// Indicator data kinds. The chart asks for a kind by indicator id; the
// simulated market serves no indicator series, so every kind answers "no
// data" the way the service does for a symbol without it.
#include <cstdio>
#include <mutex>
#include <set>

#include "zephStock.h"

int zephStockTADataKindOf(int id) {
  struct Range {
    int from, to, kind;
  };
  static const Range kTable[] = {
      {1, 4, 1},     {5, 5, 2},     {41, 41, 2},   {6, 6, 3},     {42, 42, 3},   {7, 7, 4},     {43, 43, 4},
      {8, 8, 5},     {9, 9, 6},     {10, 10, 7},   {11, 11, 8},   {48, 48, 8},   {12, 12, 9},   {13, 13, 10},
      {14, 15, 11},  {16, 16, 12},  {17, 18, 13},  {19, 19, 14},  {20, 20, 15},  {21, 21, 16},  {22, 25, 17},
      {101, 102, 17}, {105, 105, 17}, {107, 107, 17}, {26, 26, 18}, {27, 27, 19}, {2008, 2008, 19}, {28, 28, 20},
      {29, 30, 21},  {31, 31, 22},  {32, 32, 23},  {214, 214, 23}, {33, 33, 24}, {34, 35, 25},  {36, 36, 26},
      {37, 37, 27},  {38, 38, 41},  {39, 39, 57},  {40, 40, 58},  {44, 44, 61},  {45, 45, 62},  {46, 46, 63},
      {47, 47, 102}, {103, 103, 60}, {106, 106, 60}, {2007, 2007, 59},
  };
  for (const Range& r : kTable)
    if (id >= r.from && id <= r.to) return r.kind;
  if (id >= 201 && id <= 213) return 28 + (id - 201);
  return 0;
}

BOOL CStockKey::IsTADataTypeSupported(int, int, int* count) const {
  if (count) *count = 0;
  return FALSE;
}

int CStockKey::GetNewTAData(int kind, int, LPCSTR, int, int, void** out, int* valueCount, int) {
  if (out) *out = nullptr;
  if (valueCount) *valueCount = 0;
  static std::mutex m;
  static std::set<int> logged;
  std::lock_guard<std::mutex> g(m);
  if (logged.insert(kind).second) std::fprintf(stderr, "zephStock: no indicator data of kind %d\n", kind);
  return 0;
}

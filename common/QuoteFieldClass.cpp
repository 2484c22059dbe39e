/*
 * Tells whether a field number belongs to one of three fixed sets, two searched as lists and one
 * as ranges, and answers FALSE for a number outside them.
 */
#include "QuoteFieldClass.h"

#include <algorithm>
#include <iterator>

namespace {

template <size_t N>
BOOL InList(const int (&list)[N], int nField) {
  return std::find(std::begin(list), std::end(list), nField) != std::end(list);
}

struct FieldRange {
  int first, last;
};

}  // namespace

BOOL IsNumericQuoteField(int nField) {
  static const int kFields[] = {1, 2, 81, 99, 100, 134, 135, 155, 156, 157, 164, 207, 208, 380, 382, 385, 386, 393};
  return InList(kFields, nField);
}

BOOL IsNameQuoteField(int nField) {
  static const int kFields[] = {1, 2, 155, 156, 157, 164};
  return InList(kFields, nField);
}

BOOL IsPriceColorField(int nField) {
  // Both ends count, so 48 and 50 match while 47 and 51 do not; a lone field is a range of one.
  static const FieldRange kRanges[] = {{6, 11},  {17, 21}, {27, 31},   {39, 39},  {48, 50},
                                       {77, 79}, {82, 85}, {103, 103}, {268, 270}};
  for (const FieldRange& r : kRanges)
    if (nField >= r.first && nField <= r.last) return TRUE;
  return FALSE;
}

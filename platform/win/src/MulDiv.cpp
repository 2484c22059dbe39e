/*
 * Multiplies in 64 bits and rounds halves away from zero, so MulDiv(-5, 1, 2) gives -3.
 */
#include <utilapiset.h>

#include <climits>
#include <cstdlib>

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long p = static_cast<long long>(a) * b;
  const long long ap = std::llabs(p), ac = std::llabs(static_cast<long long>(c));
  long long q = (ap + ac / 2) / ac;
  if ((p < 0) != (c < 0)) q = -q;
  if (q > INT_MAX || q < INT_MIN) return -1;
  return static_cast<int>(q);
}

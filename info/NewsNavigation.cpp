#include "NewsNavigation.h"

#include <algorithm>

NewsNavMove NewsNavigateRule(int nCode, int nPos, int s, int t, int R, int N) {
  NewsNavMove m{s, t, 1};
  const int last = std::max(0, N - R);  // the first row of the last page
  if (nCode == kNewsNavReset) return {0, 0, 1};
  if (N <= 0) return {s, t, 0};
  R = std::max(1, R);
  switch (nCode) {
    case kNewsNavUp:
      if (s == 0) {
        if (t > 0) m.nFirst = 0;
        else m.bRepaint = 0;
      } else if (s < t) {
        m.nSel = m.nFirst = s - 1;
      } else if (s >= t + R) {
        m.nSel = s - 1;
        m.nFirst = s - R;
      } else if (s == t) {
        m.nSel = s - 1;
        if (t > 0) m.nFirst = t - 1;
      } else {
        m.nSel = s - 1;
      }
      break;
    case kNewsNavDown:
      if (s >= N - 1) {
        // The last headline stays selected; a view above it moves to the last page.
        if (s >= t + R) m.nFirst = last;
        else m.bRepaint = 0;
      } else {
        m.nSel = s + 1;
        if (s < t) m.nFirst = s + 1;
        else if (s == t + R - 1) m.nFirst = t + 1;
        else if (s >= t + R) m.nFirst = s + 2 - R;
      }
      break;
    case kNewsNavBarPageUp: m.nFirst = std::max(0, t - R); break;
    case kNewsNavBarPageDown:
      m.nFirst = t + R;
      if (N - m.nFirst < R) m.nFirst = last;
      break;
    case kNewsNavPageUp: m.nSel = m.nFirst = std::max(0, s - R); break;
    case kNewsNavPageDown:
      m.nSel = s + R;
      if (N - m.nSel < R) {
        m.nFirst = last;
        m.nSel = std::min(m.nSel, N - 1);
      } else {
        m.nFirst = m.nSel;
      }
      break;
    case kNewsNavBarLineUp:
      if (t > 0) m.nFirst = t - 1;
      else m.bRepaint = 0;
      break;
    case kNewsNavBarLineDown:
      if (N - (t + 1) >= R) {
        m.nFirst = t + 1;
      } else {
        m.nFirst = last;
        m.bRepaint = 0;
      }
      break;
    case kNewsNavBarThumb:
      if (nPos < 0) return {s, t, 0};
      m.nFirst = std::min(nPos, last);
      break;
    default: return {s, t, 0};
  }
  return m;
}

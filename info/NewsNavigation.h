#pragma once
// How the headline lists of the news pane and the news bar move: the codes
// their windows send for keys, the scroll bar and the reset button.

enum {
  kNewsNavUp = 1, kNewsNavDown = 2, kNewsNavBarPageUp = 3, kNewsNavBarPageDown = 4, kNewsNavPageUp = 5,
  kNewsNavPageDown = 6, kNewsNavBarLineUp = 7, kNewsNavBarLineDown = 8, kNewsNavBarThumb = 9, kNewsNavReset = 11
};

struct NewsNavMove {
  int nSel, nFirst;
  int bRepaint;
};

// Where a code leaves the selection s and first row t with R whole rows per
// page and N headlines (nPos: the thumb's position for code 9).
NewsNavMove NewsNavigateRule(int nCode, int nPos, int s, int t, int R, int N);

// Codes after which a shown tip closes.
inline bool NewsNavClosesTip(int nCode) {
  return nCode == kNewsNavUp || nCode == kNewsNavDown || nCode == kNewsNavBarLineUp ||
         nCode == kNewsNavBarLineDown || nCode == kNewsNavBarThumb || nCode == kNewsNavReset;
}

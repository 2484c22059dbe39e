#include "TradeColors.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

// The shared trading colours. Entries the windows name:
//   0 buy / up text (red)          1 sell / down text (green)
//   2 buy cell background          3 sell cell background
//   4 unchanged text (black)       5 plain text (black)
//   6 plain cell background        7 panel background
//   8 disabled text                9 selection background
//  10 selection text              11 odd row background
//  12 warning text (orange)       13 active choice text (navy)
//  14 market-price text (purple)  15 limit-up background
//  16 limit-down background       17 second-side text (dark green)
//  18 totals row background       19 totals row text
//  20 grid line                   21 header gradient top
//  31 header gradient bottom      32 dragged header gradient top
//  33 dragged header gradient bottom
//  34 line under the header       35 header divider
//  41 inactive choice text        79 two-colour mode cell background
//  50-66 the quick-trade window's item grounds (50, 51, 54, 55, 57, 59, 63-66)
// Entries not named yet are mid-grey, readable as text and as lines.
struct Table {
  COLORREF colors[ZEPHT_TRADE_COLOR_COUNT];
  Table() { Reset(); }
  void Reset() {
    for (COLORREF& c : colors) c = RGB(128, 128, 128);
    colors[0] = RGB(220, 0, 0);
    colors[1] = RGB(0, 150, 0);
    colors[2] = RGB(255, 228, 228);
    colors[3] = RGB(224, 245, 224);
    colors[4] = RGB(0, 0, 0);
    colors[5] = RGB(0, 0, 0);
    colors[6] = RGB(255, 255, 255);
    colors[7] = RGB(240, 240, 240);
    colors[8] = RGB(160, 160, 160);
    colors[9] = RGB(49, 106, 197);
    colors[10] = RGB(255, 255, 255);
    colors[11] = RGB(246, 248, 252);
    colors[12] = RGB(255, 128, 0);
    colors[13] = RGB(0, 0, 128);
    colors[14] = RGB(128, 0, 128);
    colors[15] = RGB(255, 200, 200);
    colors[16] = RGB(200, 240, 200);
    colors[17] = RGB(0, 128, 0);
    colors[18] = RGB(255, 250, 220);
    colors[19] = RGB(0, 0, 0);
    colors[20] = RGB(212, 212, 212);
    colors[21] = RGB(252, 252, 252);
    // The side lists' captions: a gain, a loss, and an emphasised figure.
    colors[25] = RGB(220, 0, 0);
    colors[26] = RGB(0, 150, 0);
    colors[48] = RGB(0, 0, 192);
    colors[31] = RGB(214, 219, 233);
    colors[32] = RGB(255, 242, 200);
    colors[33] = RGB(255, 210, 120);
    colors[34] = RGB(140, 150, 170);
    colors[35] = RGB(170, 178, 196);
    colors[41] = RGB(128, 128, 128);
    // The quick-trade window's default item grounds: the ladder's price,
    // bid and ask columns, its working orders, marks and the side lists.
    colors[50] = RGB(255, 250, 205);
    colors[51] = RGB(255, 255, 255);
    colors[54] = RGB(236, 236, 250);
    colors[55] = RGB(246, 246, 246);
    colors[57] = RGB(255, 232, 232);
    colors[59] = RGB(230, 248, 230);
    colors[63] = RGB(255, 206, 206);
    colors[64] = RGB(206, 240, 206);
    colors[65] = RGB(255, 255, 160);
    colors[66] = RGB(206, 226, 255);
    // The fill report cards: buy text and ground, sell, time, failure, other side.
    colors[70] = RGB(170, 0, 0);
    colors[71] = RGB(255, 236, 236);
    colors[72] = RGB(0, 115, 0);
    colors[73] = RGB(232, 250, 232);
    colors[74] = RGB(90, 90, 90);
    colors[75] = RGB(160, 70, 0);
    colors[76] = RGB(255, 242, 214);
    colors[77] = RGB(40, 40, 40);
    colors[78] = RGB(238, 238, 238);
    colors[79] = RGB(255, 255, 240);
  }
};

std::mutex g_lock;
Table& TheTable() {
  static Table* t = new Table;  // read by windows painting at exit
  return *t;
}

}  // namespace

COLORREF GetColor(int nIndex) {
  if (nIndex < 0 || nIndex >= ZEPHT_TRADE_COLOR_COUNT) return 0;
  std::lock_guard<std::mutex> g(g_lock);
  return TheTable().colors[nIndex];
}

BOOL SetTradeColor(int nIndex, COLORREF clr) {
  if (nIndex < 0 || nIndex >= ZEPHT_TRADE_COLOR_COUNT) return FALSE;
  std::lock_guard<std::mutex> g(g_lock);
  TheTable().colors[nIndex] = clr;
  return TRUE;
}

void ResetTradeColors() {
  std::lock_guard<std::mutex> g(g_lock);
  TheTable().Reset();
}

int CTradeColorTable::SetColor(const char* lpszText) {
  int set = 0;
  for (const char* p = lpszText; p && *p;) {
    const char* end = p;
    while (*end && *end != '\n') ++end;
    int index = -1, r = -1, g = -1, b = -1;
    char tail = 0;
    const std::string line(p, end);
    if (std::sscanf(line.c_str(), "%d=%d,%d,%d%c", &index, &r, &g, &b, &tail) >= 4 && r >= 0 && r < 256 && g >= 0 &&
        g < 256 && b >= 0 && b < 256 && (tail == 0 || tail == '\r' || tail == ' ') &&
        SetTradeColor(index, RGB(r, g, b)))
      ++set;
    p = *end ? end + 1 : end;
  }
  return set;
}

#pragma once
// The tick chart's stateless rules: trading sessions, the time axis over them,
// the tick-mode index axis, the layout of the areas and the price scale. The
// window (TickChartWnd.h) keeps the state and calls these.
#include <afxwin.h>

#include <functional>
#include <vector>

namespace tickchart {

constexpr int kNoValue = static_cast<int>(0x80000000);

// Trading sessions in seconds after midnight.
struct Sessions {
  std::vector<int> start, end;
  int Count() const { return static_cast<int>(start.size()); }
  // Seconds the axis spans: the first four sessions with a width.
  int Total() const;
};

// Periods as HHMMhhmm (what CStockKey::GetTradeTime gives) into sessions: the
// list ends at the first entry <= 0 or without a value; a period whose end is
// not after its start is dropped (logged once by the caller through *pDropped).
// Only the last session keeps the after-close minutes.
Sessions MakeSessions(const std::vector<int>& packed, int nAfterCloseMinutes, BOOL* pDropped = nullptr);

// x of a time of day over an area's [left, right); firstBarTime is the
// first minute bar's time (kNoValue without one): a time in a break then
// sits at the start of the next session.
int TimeToX(const Sessions& s, int left, int right, int t, BOOL bClipAfterEnd, int firstBarTime);
int XToTime(const Sessions& s, int left, int right, double x);
// The session holding t; the last one after the last end; -1 none.
int FindSession(const Sessions& s, int t);

// ---- tick mode: one position per tick, m_nWidthFactor pixels each
int WidthFactorFor(int nWidth);
// The first tick shown so that the newest ticks fill 80 per cent of the width
// once the area is full; -1 for a zero width.
int ChooseFirstTickIndex(int nTicks, int nCurrent, int nWidth, int nFactor, BOOL* pChanged);
// Keeps the newest tick inside the area.
int ScrollFirstTickIndex(int nTicks, int nCurrent, int nWidth, int nFactor);

// ---- layout
struct Areas {
  CRect chart, price, priceLabels, volume, volumeLabels, overlayLabels, indicator, indicatorLabels, time, cdp;
};
// Volume mode: 0 none, 1 its own band, 2 over the price area. textSize is
// "00:00" in the chart font. FALSE when nothing fits.
BOOL CalcLayout(CRect client, CSize textSize, int nVolumeMode, BOOL bIndicator, int nPriceLabel, int nVolLabel,
                int nIndLabel, int nVolOverlayTop, Areas* pOut);
// The 10-pixel lead-in margin of minute mode.
void ApplyLeftMargin(Areas* pAreas);

// ---- prices
// The tick grid a symbol's prices lie on.
struct PriceGrid {
  std::function<int(int)> spread;     // tick size at a price (positive)
  std::function<int(int)> checkUpper; // smallest valid price >= p
  std::function<int(int)> checkLower; // largest valid price <= p
  std::function<int(int)> nextUpper;  // next valid price above p
  std::function<int(int)> nextLower;  // next valid price below p
};
BOOL IsUsableLimits(int nUpper, int nLower);
// Band rule (scale kind 2), symmetric rule (3) and flat rule (4) of the range
// around the base; TRUE when they set *pHigh/*pLow.
BOOL BandRange(const PriceGrid& g, int nBase, int* pHigh, int* pLow);
BOOL SymmetricRange(const PriceGrid& g, int nBase, int* pHigh, int* pLow);
BOOL FlatRange(const PriceGrid& g, int* pHigh, int* pLow);
// Widens by half a per cent each way and snaps to valid prices.
void PadRange(const PriceGrid& g, int* pHigh, int* pLow);
void ClipToLimits(int nUpper, int nLower, int* pHigh, int* pLow);

// Splits the price area at the base's line (r = (high - base) / (base - low)).
BOOL SplitPriceArea(int nSymbolType, int nBase, int nHigh, int nLow, const CRect& area, CRect* pUpper, CRect* pLower);
// The y of that split (FALSE where the area does not split), and an area split at a y.
BOOL SplitPriceY(int nSymbolType, int nBase, int nHigh, int nLow, const CRect& area, int* pY);
BOOL SplitAreaAtY(const CRect& area, CRect* pUpper, CRect* pLower, int y);
int PriceToY(double v, const CRect& upper, const CRect& lower, int nBase, int nHigh, int nLow, BOOL bLinear);
double YToPrice(double y, const CRect& upper, const CRect& lower, int nBase, int nHigh, int nLow, BOOL bLinear);

// ---- update rectangles
// A curve's restart point: the record and x the next drawing may start from (-1: the start).
struct RestartEntry {
  int index = -1, x = 0, lastCount = -1;
};
// The backward walk from the newest record with a time (xs: x of each record,
// kNoValue without a valid time): the fourth record clearly left of it becomes
// the restart entry; *pX0 and *pXN the strip's ends. FALSE when no record has a time.
BOOL WalkBack(const std::vector<int>& xs, int nLineWidth, int nAreaLeft, RestartEntry* pEntry, int* pX0, int* pXN);
// The same walk with its own gaps: clearly left is nFirstGap left of the newest,
// then nGap left of the first counted record; the nWanted-th counted record restarts.
// The odd-lot curves walk (1, 3, 2).
BOOL WalkBack(const std::vector<int>& xs, int nFirstGap, int nGap, int nWanted, int nAreaLeft, RestartEntry* pEntry, int* pX0,
              int* pXN);
// The same walk over n records whose x xAt(i) gives: only the records the walk
// reaches are asked (a strip's newest few, not the day's every record).
BOOL WalkBack(int n, const std::function<int(int)>& xAt, int nFirstGap, int nGap, int nWanted, int nAreaLeft,
              RestartEntry* pEntry, int* pX0, int* pXN);

// The record a curve's drawing starts from for a paint clipped to clip (the
// curve's columns [nLeft, nRight)); xAt(i) the x of record i, kNoValue without
// a valid time. 0 (from the start) without a restart entry, for a clip as wide
// as the curve or as a moved high or low label's union (uh, ul). nLeftGap < 0:
// the counting walk (the fourth record clearly left, each nMargin apart);
// else the first record more than nLeftGap left of the clip.
int RestartStart(const RestartEntry& e, const CRect& clip, int nLeft, int nRight, int nMargin, int nLeftGap,
                 const CRect& uh, const CRect& ul, const std::function<int(int)>& xAt);

}  // namespace tickchart

namespace tickchart {

// ---- the volume scale
// A label step from the fixed list for a value (7,900 -> 2,500).
long long VolumeStep(long long nValue);
// The power of ten at or above a value (raised to at least 10); *pValue becomes it.
int LogScaleExponent(long long* pValue, BOOL bOverlay);
// The value at the volume area's top and the label step (the exponent on a
// logarithmic scale); FALSE for a negative volume or an area without room.
BOOL VolumeScaleMax(int nAreaHeight, int th, BOOL bLinear, BOOL bOverlay, long long nMaxVolume, long long* pMax,
                    long long* pStep);
int VolumeToY(double v, int nTop, int nBottom, BOOL bLinear, long long nMax);
double YToVolume(double y, int nTop, int nBottom, BOOL bLinear, long long nMax);
// The four volume label values (unused entries 0); the count set.
int CalcVolumeLabels(int nTop, int nBottom, int th, BOOL bLinear, BOOL bOverlay, long long nMaxVolume,
                     long long* pGrid, long long* pMax);

// ---- a running high and low over a growing list
// The highest and lowest of rows [from, n) of one list, each new trade
// reading only the rows added since: the folded rows are read again only when
// the list, its first row or its owner moved, or the last folded row no longer
// reads as it did. The newest row (the minute still trading) is read each time.
// row(i, &high, &low) gives row i's values, INT_MIN / INT_MAX for none.
class RowFold {
 public:
  using Row = std::function<void(int, int*, int*)>;
  void Reset() { m_owner = nullptr; }
  void Fold(const void* pOwner, int nList, int nMode, int nFrom, int nRows, const Row& row, int* pHigh, int* pLow);

 private:
  const void* m_owner = nullptr;
  int m_list = 0, m_mode = 0, m_from = 0, m_done = 0;
  int m_high = 0, m_low = 0, m_lastHigh = 0, m_lastLow = 0;
};

}  // namespace tickchart

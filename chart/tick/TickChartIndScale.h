#pragma once
// The indicator sub-chart's stateless rules: which kinds it shows and how,
// the lists each kind reads, its value scale (bounds, label values, y) and
// the format each kind's labels take. The window keeps the state.
#include <vector>

namespace tickchart {

constexpr int kIndKindFirst = 1, kIndKindLast = 78;
inline bool IsIndKind(int nKind) { return nKind >= kIndKindFirst && nKind <= kIndKindLast; }

// Symbol types (and the sub types of type 15) whose chart may carry the sub-chart.
bool CanShowIndicatorFor(int nSymbolType, int nSubType);
// Kinds whose calculator keeps a fixed 0..100 range (its option).
bool IsFixedRangeKind(int nKind);
// The base kind shown beside a ratio kind in the inspector; 0 for none.
int PairedIndicatorKind(int nKind);
// The number of lines a kind's calculator keeps (its value type); 0 for none.
int IndicatorSeriesClass(int nKind, int nSymbolType);
// The tick lists a kind reads, in order; nOwnList for the kinds on the chart's own trades.
std::vector<int> IndicatorTickLists(int nKind, int nSymbolType, int nOwnList);

// ---- the scale
// The grid step of a value range.
int IndStepForRange(double dHigh, double dLow);
// How many labels fit an area of a height with labels th high (2..5); *pRows the rows.
int IndLabelCount(int nAreaHeight, int th, int* pRows);
// The scale's bounds for the calculator's range; FALSE when the range is empty.
bool CalcIndicatorRange(int nKind, bool bOption, double dHigh, double dLow, int nCount, int nRows, double* pHigh,
                        double* pLow);
// The label values (up to five) for the bounds; the count set.
int CalcIndicatorGrid(int nKind, bool bOption, int nCount, int nRows, double* pHigh, double* pLow, double* pGrid);
int IndValueToY(double v, int nTop, int nBottom, double dHigh, double dLow);
double YToIndValue(double y, int nTop, int nBottom, double dHigh, double dLow);

// ---- the labels' form
// How a value becomes text: 0 none, 1 the symbol's scaling, 2 a plain number,
// 3 a volume, 4 a scaled value with a unit, 5-9 option and warrant texts, 10 the format as is.
struct IndFormat {
  int code = 0;
  unsigned formatID = 0;  // the number format's string, 0 none
  bool bSigned = false;
};
// The scale labels' form of a kind (bOption: the calculator's fixed range).
IndFormat IndValueFormat(int nKind, int nSymbolType, bool bOption);
// The cursor labels' form (bKeepCode keeps the volume code for every symbol type).
IndFormat IndCursorFormat(int nKind, int nSymbolType, bool bOption, bool bKeepCode);
// The unit text shown after a value of a kind (bOption: the calculator's fixed range); 0 none.
unsigned IndUnitID(int nKind, int nSymbolType, bool bOption);
// Whether a number format holds exactly one floating conversion (and "%%").
bool IsNumberFormat(const char* psz);

}  // namespace tickchart

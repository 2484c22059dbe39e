#pragma once
// The cross rates of the FX table: N + 1 currencies (0 the base, 1..N the
// quoted ones), each cell the units of its column currency per unit of its
// row currency, worked out from the currencies' quotes against the base.
// A quote's direction tag says which way it is quoted: "f" in base units per
// unit of the currency (inverted in the base row), "t" the other way round
// (inverted in the base column). Main thread only.
#include <afx.h>

#include <ctime>
#include <functional>
#include <utility>
#include <vector>

class CStockKey;

class CFXRateMatrix {
 public:
  static constexpr double kNoRate = -2147483648.0;
  // keys[k - 1] is currency k's key (null when it could not be had).
  using Keys = std::vector<CStockKey*>;

  // Replaces all rows with nSize x nSize cells, each computed, none changed.
  void Create(const Keys& keys, const CStringArray& tags, int nSize);
  void Clear() { m_rows.clear(); }
  // Every cell "--" without a value.
  void ResetAll();
  // Column k in every row (row 0 first), then row k in every column; a cell
  // whose text changes is marked changed at the current time plus a second.
  void UpdateCurrency(const Keys& keys, int k, const CStringArray& tags);

  int GetSize() const { return static_cast<int>(m_rows.size()); }
  // The cell's value (kNoRate for none) and text; kNoRate and "--" outside.
  double GetCell(int nRow, int nCol, CString& strText) const;
  BOOL IsChanged(int nRow, int nCol) const;
  time_t GetChangeTime(int nRow, int nCol) const;
  void ClearChanged(int nRow, int nCol);

  // The rate of cell (i, j) as "%.4f", or "--" and kNoRate when it is not above
  // 0 or a needed key is missing; cells off row and column 0 divide the
  // stored base-row cells.
  double CrossRate(const Keys& keys, int i, int j, CString& strText, const CStringArray& tags) const;
  // The mean of bid (49) and ask (50), each replaced by the last price (6)
  // when not above 0; the one above 0 alone; kNoRate when neither is.
  static double MidRate(CStockKey* pKey);

  // The clock of the change times (seconds; tests set their own, null puts time() back).
  static void SetClock(std::function<time_t()> clock);
  static time_t Now();

 private:
  struct Cell {
    double value = kNoRate;
    CString text = "--";
    BOOL changed = FALSE;
    time_t changeTime = 0;
  };
  const Cell* At(int nRow, int nCol) const;
  void Recompute(const Keys& keys, int i, int j, const CStringArray& tags);

  std::vector<std::vector<Cell>> m_rows;
};

#pragma once
// The cells of the foreign-exchange cross-rate table: a square matrix of the
// rates between a base currency (index 0) and N quoted currencies (index k
// stands for currency k - 1 of the table's quote keys and direction texts,
// "f" or "t"). A quote update marks the cells whose text changed so that the
// table can highlight them for a second.
#include <afx.h>

#include <ctime>
#include <functional>
#include <vector>

class CStockKey;

class CRateMatrix {
 public:
  static constexpr double kNoValue = -2147483648.0;

  struct Cell {
    CString strText = "--";
    double dValue = kNoValue;
    int nColumn = 0;
    int bChanged = 0;
    time_t tHighlightUntil = 0;
  };

  // pKeys and pDirections hold nSize - 1 entries (a missing key: a null).
  // Frees any previous matrix and fills every cell.
  void Create(CStockKey* const* pKeys, const CString* pDirections, int nSize);
  void Destroy();
  // Column a in every row, then every cell of row a; 1.
  int OnQuote(CStockKey* const* pKeys, int nChanged, const CString* pDirections);
  // The cell's value and text; kNoValue and "--" outside the matrix.
  double GetCell(int nRow, int nColumn, CString& strText) const;
  BOOL IsChanged(int nRow, int nColumn) const;
  time_t GetHighlightUntil(int nRow, int nColumn) const;
  void ClearChanged(int nRow, int nColumn);
  // Every cell back to "--" and no value (a data reset).
  void Reset();
  double ComputeRate(CStockKey* const* pKeys, int i, int j, CString& strText, const CString* pDirections) const;
  int GetSize() const { return m_nSize; }

  // The mid price of bid and ask (a side not above 0 is the last price); kNoValue without a key.
  static double MidPrice(CStockKey* pKey);
  // The clock highlights run on (tests set it); null: time().
  static void SetClock(time_t (*pfnNow)());
  // How a quote field is read as a number (kNoValue for none); unset: the key's field text.
  static void SetFieldReader(std::function<double(CStockKey* pKey, int nField)> reader);

 private:
  const Cell* At(int nRow, int nColumn) const;
  void Update(CStockKey* const* pKeys, int i, int j, const CString* pDirections);

  std::vector<std::vector<Cell>> m_rows;
  int m_nSize = 0;
};

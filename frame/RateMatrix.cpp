#include "RateMatrix.h"

#include <cstdlib>

#include "zephStock.h"

namespace {

time_t (*g_pfnNow)() = nullptr;

time_t Now() { return g_pfnNow ? g_pfnNow() : time(nullptr); }

std::function<double(CStockKey*, int)>& Reader() {
  static std::function<double(CStockKey*, int)> reader;
  return reader;
}

// A quote field as a number; kNoValue when it has none.
double FieldValue(CStockKey* pKey, int nField) {
  if (Reader()) return Reader()(pKey, nField);
  CString text;
  if (!pKey->GetFieldString(nField, text) || text.IsEmpty()) return CRateMatrix::kNoValue;
  return std::atof(text);
}

bool Valid(double v) { return v != CRateMatrix::kNoValue && v > 0; }

}  // namespace

void CRateMatrix::SetClock(time_t (*pfnNow)()) { g_pfnNow = pfnNow; }

void CRateMatrix::SetFieldReader(std::function<double(CStockKey*, int)> reader) { Reader() = std::move(reader); }

double CRateMatrix::MidPrice(CStockKey* pKey) {
  if (!pKey) return kNoValue;
  double bid = FieldValue(pKey, 49), ask = FieldValue(pKey, 50);
  if (!Valid(bid)) bid = FieldValue(pKey, 6);
  if (!Valid(ask)) ask = FieldValue(pKey, 6);
  if (Valid(bid) && Valid(ask)) return (bid + ask) / 2;
  if (Valid(bid)) return bid;
  if (Valid(ask)) return ask;
  return kNoValue;
}

void CRateMatrix::Create(CStockKey* const* pKeys, const CString* pDirections, int nSize) {
  Destroy();
  if (nSize <= 0) return;
  m_nSize = nSize;
  m_rows.assign(nSize, std::vector<Cell>(nSize));
  for (int i = 0; i < nSize; i++)
    for (int j = 0; j < nSize; j++) m_rows[i][j].nColumn = j;
  // Row 0 first: the cross rates read the base row's stored values.
  for (int i = 0; i < nSize; i++)
    for (int j = 0; j < nSize; j++) {
      Cell& c = m_rows[i][j];
      c.dValue = ComputeRate(pKeys, i, j, c.strText, pDirections);
    }
}

void CRateMatrix::Destroy() {
  m_rows.clear();
  m_nSize = 0;
}

const CRateMatrix::Cell* CRateMatrix::At(int nRow, int nColumn) const {
  if (nRow < 0 || nRow >= m_nSize || nColumn < 0 || nColumn >= m_nSize) return nullptr;
  return &m_rows[nRow][nColumn];
}

double CRateMatrix::ComputeRate(CStockKey* const* pKeys, int i, int j, CString& strText,
                                const CString* pDirections) const {
  strText = "--";
  auto hasKey = [&](int k) { return k == 0 || (k > 0 && k < m_nSize && pKeys && pKeys[k - 1]); };
  if (i < 0 || j < 0 || i >= m_nSize || j >= m_nSize || !hasKey(i) || !hasKey(j)) return kNoValue;
  if (i == j) {
    strText = "1";
    return 1;
  }
  double result = kNoValue;
  if (i >= 1 && j >= 1) {
    const double f = m_rows[0][j].dValue, e = m_rows[0][i].dValue;
    result = Valid(f) && Valid(e) ? f / e : 0;
  } else {
    const int k = i >= 1 ? i : j;
    const char* letter = i >= 1 ? "f" : "t";
    const double d = MidPrice(pKeys[k - 1]);
    if (!Valid(d)) return kNoValue;
    const bool inverse = pDirections && pDirections[k - 1] == letter;
    result = inverse ? 1 / d : d;
  }
  if (!Valid(result)) return result;
  strText.Format("%.4f", result);
  return result;
}

void CRateMatrix::Update(CStockKey* const* pKeys, int i, int j, const CString* pDirections) {
  CString text;
  const double value = ComputeRate(pKeys, i, j, text, pDirections);
  Cell& c = m_rows[i][j];
  if (text == c.strText) return;
  c.strText = text;
  c.dValue = value;
  c.bChanged = 1;
  c.tHighlightUntil = Now() + 1;
}

int CRateMatrix::OnQuote(CStockKey* const* pKeys, int nChanged, const CString* pDirections) {
  if (nChanged < 0 || nChanged >= m_nSize) return 1;
  for (int i = 0; i < m_nSize; i++) Update(pKeys, i, nChanged, pDirections);
  for (int j = 0; j < m_nSize; j++) Update(pKeys, nChanged, j, pDirections);
  return 1;
}

double CRateMatrix::GetCell(int nRow, int nColumn, CString& strText) const {
  const Cell* c = At(nRow, nColumn);
  strText = c ? c->strText : CString("--");
  return c ? c->dValue : kNoValue;
}

BOOL CRateMatrix::IsChanged(int nRow, int nColumn) const {
  const Cell* c = At(nRow, nColumn);
  return c && c->bChanged;
}

time_t CRateMatrix::GetHighlightUntil(int nRow, int nColumn) const {
  const Cell* c = At(nRow, nColumn);
  return c ? c->tHighlightUntil : 0;
}

void CRateMatrix::ClearChanged(int nRow, int nColumn) {
  if (nRow >= 0 && nRow < m_nSize && nColumn >= 0 && nColumn < m_nSize) m_rows[nRow][nColumn].bChanged = 0;
}

void CRateMatrix::Reset() {
  for (auto& row : m_rows)
    for (Cell& c : row) {
      c.strText = "--";
      c.dValue = kNoValue;
    }
}

/*
 * Keeps a square table of rates in which row 0 comes from live quotes and the cells off row and
 * column 0 are quotients of two stored row 0 cells. Row 0 must therefore be current before
 * anything else is computed, and both Create and UpdateCurrency keep to that order. Recompute is
 * the one place that stores a computed rate and marks it changed.
 */
#include "FXRateMatrix.h"

#include <cstdlib>

#include "zephStock.h"

namespace {
std::function<time_t()>& Clock() {
  static std::function<time_t()> clock;
  return clock;
}

// Currency numbers start at 1 while the vector starts at 0; the base, number 0, has no key and
// gives null.
CStockKey* KeyOf(const CFXRateMatrix::Keys& keys, int k) {
  return k >= 1 && k <= static_cast<int>(keys.size()) ? keys[k - 1] : nullptr;
}

BOOL TagIs(const CStringArray& tags, int k, LPCSTR tag) {
  return k >= 1 && k <= tags.GetSize() && tags[k - 1].CompareNoCase(tag) == 0;
}
}  // namespace

void CFXRateMatrix::SetClock(std::function<time_t()> clock) { Clock() = std::move(clock); }

time_t CFXRateMatrix::Now() { return Clock() ? Clock()() : std::time(nullptr); }

double CFXRateMatrix::MidRate(CStockKey* pKey) {
  if (!pKey) return kNoRate;
  auto read = [pKey](int n) {
    CString text;
    pKey->GetFieldString(n, text);
    return std::atof(text);
  };
  const double last = read(6);
  double bid = read(49), ask = read(50);
  // With last 7.80, no bid and ask 7.82, the bid becomes 7.80 and the result is 7.81.
  if (bid <= 0) bid = last;
  if (ask <= 0) ask = last;
  if (bid > 0 && ask > 0) return (bid + ask) / 2;
  if (bid > 0) return bid;
  if (ask > 0) return ask;
  return kNoRate;
}

double CFXRateMatrix::CrossRate(const Keys& keys, int i, int j, CString& strText, const CStringArray& tags) const {
  double rate = kNoRate;
  if (i == j) {
    rate = 1;
  } else if (i == 0 || j == 0) {
    const int k = i == 0 ? j : i;
    CStockKey* key = KeyOf(keys, k);
    const double mid = key ? MidRate(key) : kNoRate;
    // A mid of 1.25 tagged "f" gives 0.8000 in row 0 and 1.2500 in column 0. A missing or
    // different tag leaves the mid as quoted.
    if (mid > 0) rate = TagIs(tags, k, i == 0 ? "f" : "t") ? 1 / mid : mid;
  } else if (const Cell* to = At(0, j); const Cell* from = At(0, i)) {
    // With 7.8 stored for the column currency and 0.8 for the row currency the rate is 9.75. Both
    // keys are still required, even when the stored cells hold values.
    if (to && to->value > 0 && from->value > 0 && KeyOf(keys, i) && KeyOf(keys, j)) rate = to->value / from->value;
  }
  if (rate > 0) {
    strText.Format("%.4f", rate);
    return rate;
  }
  strText = "--";
  return kNoRate;
}

void CFXRateMatrix::Create(const Keys& keys, const CStringArray& tags, int nSize) {
  m_rows.assign(nSize > 0 ? nSize : 0, std::vector<Cell>(nSize > 0 ? nSize : 0));
  // The base row first: the other cells divide it.
  for (int j = 0; j < nSize; ++j) Recompute(keys, 0, j, tags);
  for (int i = 1; i < nSize; ++i)
    for (int j = 0; j < nSize; ++j) Recompute(keys, i, j, tags);
  // Recompute has just marked each cell that received a rate, so the flags are cleared to make the
  // first fill count as no change.
  for (auto& row : m_rows)
    for (Cell& c : row) c.changed = FALSE;
}

void CFXRateMatrix::Recompute(const Keys& keys, int i, int j, const CStringArray& tags) {
  CString text;
  const double value = CrossRate(keys, i, j, text, tags);
  Cell& c = m_rows[i][j];
  // Texts are compared, not values: a move too small to alter the fourth decimal leaves the value,
  // flag and time as they were.
  if (text == c.text) return;
  c.value = value;
  c.text = text;
  c.changed = TRUE;
  c.changeTime = Now() + 1;
}

// The size, the changed flags and the change times stay, so the next rate that arrives marks its
// cell as changed.
void CFXRateMatrix::ResetAll() {
  for (auto& row : m_rows)
    for (Cell& c : row) {
      c.value = kNoRate;
      c.text = "--";
    }
}

void CFXRateMatrix::UpdateCurrency(const Keys& keys, int k, const CStringArray& tags) {
  const int n = GetSize();
  if (k < 0 || k >= n) return;
  // This loop starts at row 0 and so refreshes the cell that the rest of column k, and then row k,
  // divide with.
  for (int i = 0; i < n; ++i) Recompute(keys, i, k, tags);
  for (int j = 0; j < n; ++j) Recompute(keys, k, j, tags);
}

const CFXRateMatrix::Cell* CFXRateMatrix::At(int nRow, int nCol) const {
  if (nRow < 0 || nRow >= GetSize() || nCol < 0 || nCol >= GetSize()) return nullptr;
  return &m_rows[nRow][nCol];
}

double CFXRateMatrix::GetCell(int nRow, int nCol, CString& strText) const {
  const Cell* c = At(nRow, nCol);
  strText = c ? c->text : CString("--");
  return c ? c->value : kNoRate;
}

BOOL CFXRateMatrix::IsChanged(int nRow, int nCol) const {
  const Cell* c = At(nRow, nCol);
  return c && c->changed;
}

time_t CFXRateMatrix::GetChangeTime(int nRow, int nCol) const {
  const Cell* c = At(nRow, nCol);
  return c ? c->changeTime : 0;
}

void CFXRateMatrix::ClearChanged(int nRow, int nCol) {
  if (At(nRow, nCol)) m_rows[nRow][nCol].changed = FALSE;
}

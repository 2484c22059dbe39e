/*
 * Manages the memory behind the bars and the output records. CTABarArray owns heap bars through
 * raw pointers, so its copy clones them and SetAt and Clear free them; CTAOutputSeries keeps its
 * records by value. Assignment takes its argument as a copy and swaps it in, and the old contents
 * are freed with that copy.
 */
#include "TABarSeries.h"

#include <algorithm>
#include <new>
#include <utility>

// Assignment relies on this, so a new field must be swapped here too or it is lost when a bar is
// assigned.
void CTABar::Swap(CTABar& o) noexcept {
  std::swap(m_nDate, o.m_nDate);
  std::swap(m_nTime, o.m_nTime);
  std::swap(m_nOpen, o.m_nOpen);
  std::swap(m_nHigh, o.m_nHigh);
  std::swap(m_nLow, o.m_nLow);
  std::swap(m_nClose, o.m_nClose);
  std::swap(m_dVolume, o.m_dVolume);
  m_extra.swap(o.m_extra);
}

void CTABar::SetExtra(double d, int i) {
  if (i < 0) return;
  if (static_cast<size_t>(i) >= m_extra.size()) m_extra.resize(static_cast<size_t>(i) + 1, 0.0);
  m_extra[static_cast<size_t>(i)] = d;
}

// A copy that shared the pointers would free every bar twice.
CTABarArray::CTABarArray(const CTABarArray& other)
    : m_nStart(other.m_nStart), m_nBase(other.m_nBase), m_nDecimals(other.m_nDecimals) {
  m_bars.reserve(other.m_bars.size());
  for (const CTABar* p : other.m_bars) m_bars.push_back(p ? new CTABar(*p) : nullptr);
}

void CTABarArray::Swap(CTABarArray& other) noexcept {
  m_bars.swap(other.m_bars);
  std::swap(m_nStart, other.m_nStart);
  std::swap(m_nBase, other.m_nBase);
  std::swap(m_nDecimals, other.m_nDecimals);
}

void CTABarArray::SetAt(int i, CTABar* pBar) {
  if (i < 0 || i >= GetCount()) {
    delete pBar;
    return;
  }
  CTABar*& slot = m_bars[static_cast<size_t>(i)];
  // Storing the pointer a slot already holds must not free it.
  if (slot != pBar) delete slot;
  slot = pBar;
}

// The slots stay null until SetAt fills them, and operator[] dereferences without a check. A
// negative n gives an empty array.
bool CTABarArray::Resize(int n) {
  Clear();
  try {
    m_bars.assign(static_cast<size_t>(std::max(0, n)), nullptr);
  } catch (const std::bad_alloc&) {
    m_bars.clear();
    return false;
  }
  return true;
}

// The start index, base position and decimals are kept.
void CTABarArray::Clear() {
  for (CTABar* p : m_bars) delete p;
  m_bars.clear();
}

CTAOutputBar::CTAOutputBar(int nDate, int nTime, const std::vector<double>& values) : date(nDate), time(nTime) {
  std::fill(std::begin(v), std::end(v), 0.0);
  for (size_t k = 0; k < values.size() && k < static_cast<size_t>(kValues); k++) v[k] = values[k];
}

void CTAOutputBar::Reset() {
  date = time = 0;
  std::fill(std::begin(v), std::end(v), 0.0);
}

int CTAOutputSeries::AddBar(CTAOutputBar* pBar) {
  if (!pBar) return -1;
  // Frees the caller's record on success and failure alike; the series holds a copy, so pBar must
  // not be used afterwards.
  std::unique_ptr<CTAOutputBar> owned(pBar);
  try {
    m_bars.push_back(*owned);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return GetCount() - 1;
}

void CTAOutputSeries::SetDateTime(int i, int nDate, int nTime) {
  if (CTAOutputBar* p = GetAt(i)) {
    p->date = nDate;
    p->time = nTime;
  }
}

// Slots 3 to 7 stay as they are, so state stored there survives.
void CTAOutputSeries::SetValues3(int i, double a, double b, double c) {
  if (CTAOutputBar* p = GetAt(i)) {
    p->SetValue(a, 0);
    p->SetValue(b, 1);
    p->SetValue(c, 2);
  }
}

void CTAOutputSeries::SetValues(int i, const std::vector<double>& values) {
  if (CTAOutputBar* p = GetAt(i))
    for (size_t k = 0; k < values.size(); k++) p->SetValue(values[k], static_cast<int>(k));
}

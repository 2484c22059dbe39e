/*
 * Steps through a fixed list of 17 codes whose order is not numeric, so Next and Index search the
 * list instead of reckoning with the code.
 */
#include "ChartPeriod.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

std::mutex g_lock;

// The program-wide list; built on first use and whenever it does not hold 17.
const std::vector<int>& Periods() {
  static std::vector<int> list;
  std::lock_guard<std::mutex> g(g_lock);
  if (list.size() != 17) list = {1, 2, 3, 4, 5, 17, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  return list;
}

}  // namespace

CChartPeriod::CChartPeriod(bool bFlag) { Set(bFlag ? 14 : kEnd); }

CChartPeriod& CChartPeriod::operator=(const CChartPeriod& other) {
  CChartPeriod tmp(other);
  std::swap(m_nCode, tmp.m_nCode);
  return *this;
}

void CChartPeriod::SetFirst() { Set(1); }

void CChartPeriod::Set(int nCode) {
  Periods();
  // Any code is stored as given; with 40, Index gives 17 and Next goes to kEnd.
  m_nCode = nCode;
}

void CChartPeriod::Next() {
  const std::vector<int>& list = Periods();
  for (size_t i = 0; i < list.size(); i++)
    if (list[i] == m_nCode) {
      // 5 leads to 17, 17 to 6, and 16, the last entry, to kEnd.
      m_nCode = i + 1 < list.size() ? list[i + 1] : kEnd;
      return;
    }
  m_nCode = kEnd;
}

int CChartPeriod::Index() const {
  const std::vector<int>& list = Periods();
  for (size_t i = 0; i < list.size(); i++)
    if (list[i] == m_nCode) return int(i);
  return 17;
}

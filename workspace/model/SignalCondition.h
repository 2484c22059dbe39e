#pragma once
// One alert or signal condition of the quote board and signal board
// settings: two values, an on/off flag, a list of values and a last value
// (-1 until an alert id's index is recorded there).
#include <vector>

class CSignalCondition {
 public:
  CSignalCondition() = default;
  CSignalCondition(int nFirst, int nSecond, int nOn) : m_nFirst(nFirst), m_nSecond(nSecond), m_nOn(nOn ? 1 : 0) {}

  int GetFirst() const { return m_nFirst; }
  void SetFirst(int n) { m_nFirst = n; }
  int GetSecond() const { return m_nSecond; }
  void SetSecond(int n) { m_nSecond = n; }
  int IsOn() const { return m_nOn; }
  void SetOn(int nOn) { m_nOn = nOn ? 1 : 0; }
  std::vector<int>& GetValues() { return m_values; }
  const std::vector<int>& GetValues() const { return m_values; }
  // A copy of the list replaces the values.
  void SetValues(const std::vector<int>& values) { m_values = values; }
  int GetLast() const { return m_nLast; }
  void SetLast(int n) { m_nLast = n; }

  bool operator==(const CSignalCondition& o) const {
    return m_nFirst == o.m_nFirst && m_nSecond == o.m_nSecond && m_nOn == o.m_nOn && m_values == o.m_values &&
           m_nLast == o.m_nLast;
  }

 private:
  int m_nFirst = 0;
  int m_nSecond = 2;
  int m_nOn = 0;
  std::vector<int> m_values;
  int m_nLast = -1;
};

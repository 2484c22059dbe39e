#pragma once
// Steps through the chart frequencies in menu order: 1, 2, 3, 4, 5, 17, 6,
// ..., 16; 18 stands past the end.
class CChartPeriod {
 public:
  static constexpr int kEnd = 18;

  CChartPeriod() : CChartPeriod(false) {}
  explicit CChartPeriod(bool bFlag);
  CChartPeriod(const CChartPeriod& other) = default;
  CChartPeriod& operator=(const CChartPeriod& other);

  void SetFirst();
  void Set(int nCode);
  int Get() const { return m_nCode; }
  // The entry after the current one; 18 after the last or for a code not listed.
  void Next();
  // The position in the list, 17 when not listed.
  int Index() const;
  bool IsDifferent(const CChartPeriod& other) const { return m_nCode != other.m_nCode; }

 private:
  int m_nCode = kEnd;
};

#pragma once
// The trade report bar's settings: its layout (0 orders alone, 1 both lists
// one above the other for a bar docked at a side, 2 side by side for a bar
// docked at the top or bottom) and the splitter ratios of layouts 1 and 2.
// Each main frame keeps one in its registry section "Setting".
#include "ModeData.h"

class CRegConfigEx;

class CTradeReportModeData : public CModeData {
  DECLARE_DYNCREATE(CTradeReportModeData)

 public:
  CTradeReportModeData() = default;
  CTradeReportModeData(const CTradeReportModeData& other) = default;
  // The ratios and the layout; the base's settings stay.
  CTradeReportModeData& operator=(const CTradeReportModeData& other);
  // The base assignment, then the ratios and the layout.
  BOOL CopyFrom(const CModeData* pOther);
  void CopyFrom(const CModeData& other) override { CopyFrom(&other); }

  BOOL SaveToRegistry(CRegConfigEx* pConfig) const;
  BOOL LoadFromRegistry(CRegConfigEx* pConfig);

  double GetPaneRatio1() const { return m_dPaneRatio1; }
  void SetPaneRatio1(double d) { m_dPaneRatio1 = d; }
  double GetPaneRatio2() const { return m_dPaneRatio2; }
  void SetPaneRatio2(double d) { m_dPaneRatio2 = d; }
  int GetLayout() const { return m_nLayout; }
  // Takes 0, 1 or 2; returns the value given.
  int SetLayout(int nLayout) {
    if (nLayout >= 0 && nLayout <= 2) m_nLayout = nLayout;
    return nLayout;
  }

 private:
  double m_dPaneRatio1 = 0;
  double m_dPaneRatio2 = 0;
  int m_nLayout = 0;
};

// "a,b" into two numbers (the part after the first comma read as far as it
// is a number); a text without a comma gives (a, 0).
void ParsePaneRatio(const CString& strText, double& d1, double& d2);
CString FormatPaneRatio(double d1, double d2);

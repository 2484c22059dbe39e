#pragma once
// The quick report pane's settings (pane kind 15): the layout (which report
// or trade view it shows, 0 to 19), the compact trade report's deal type
// (0 to 7), the trade-bar link and the fonts.
#include "ModeData.h"

class CQuickReportModeData : public CModeData {
  DECLARE_DYNCREATE(CQuickReportModeData)

 public:
  static constexpr int kPaneKind = 15;
  CQuickReportModeData() { SetPaneKind(kPaneKind); }
  CQuickReportModeData(const CQuickReportModeData& other) = default;
  CQuickReportModeData& operator=(const CQuickReportModeData& other) = default;
  DECLARE_MODEDATA_COPY(CQuickReportModeData)

  // Every key is optional: a missing one takes its default.
  BOOL Save(IAttrSet* pSet, int nVersion) override;
  BOOL Load(IAttrSet* pSet, int nVersion) override;

  int GetLayout() const { return m_nLayout; }
  // Takes 0 to 19; any other value leaves the layout as it is.
  void SetLayout(int nLayout) {
    if (nLayout >= 0 && nLayout <= 19) m_nLayout = nLayout;
  }
  int GetMiniTradeDealType() const { return m_nDealType; }
  void SetMiniTradeDealType(int n) {
    if (n >= 0 && n <= 7) m_nDealType = n;
  }

 private:
  int m_nLayout = 0;
  int m_nDealType = 0;
};

#pragma once
// The quick report pane's settings (pane kind 15): the layout (which report
// or trade view it shows, 0 to 19), the compact trade report's deal type
// (0 to 7), two pane ratios kept with the page, the trade-bar link and the
// fonts. On loading, the layout moves to a view the active account trades.
#include "ModeData.h"

class CQuickReportModeData : public CModeData {
  DECLARE_DYNCREATE(CQuickReportModeData)

 public:
  static constexpr int kPaneKind = 15;
  CQuickReportModeData() { SetPaneKind(kPaneKind); }
  CQuickReportModeData(const CQuickReportModeData& other) = default;
  // The ratios, the layout, the deal type and the sync-trade-bar flag; the
  // fonts and the Init flag stay.
  CQuickReportModeData& operator=(const CQuickReportModeData& other);
  // The base's assignment, then operator=.
  void CopyFrom(const CModeData& other) override;
  // Layouts 6, 7 and 19 become 0; a deal type outside 0-7 becomes 0.
  void ResetDefaults() override;

  // Every key is optional: a missing one takes its default; values as stored.
  BOOL Save(IAttrSet* pSet, int nVersion) override;
  BOOL Load(IAttrSet* pSet, int nVersion) override;
  // The layout moved to what the active account trades (not while system
  // pages are edited).
  void AdjustLayoutToAccount();
  // The same for a trade mask (0x01 securities, 0x02 futures and options,
  // 0x10 overseas).
  void AdjustLayoutToMask(int nMask);

  int GetLayout() const { return m_nLayout; }
  // Takes 0 to 19; any other value leaves the layout as it is.
  void SetLayout(int nLayout) {
    if (nLayout >= 0 && nLayout <= 19) m_nLayout = nLayout;
  }
  int GetMiniTradeDealType() const { return m_nDealType; }
  void SetMiniTradeDealType(int n) {
    if (n >= 0 && n <= 7) m_nDealType = n;
  }
  double GetPaneRatio1() const { return m_dPaneRatio1; }
  double GetPaneRatio2() const { return m_dPaneRatio2; }

 private:
  double m_dPaneRatio1 = 0;
  double m_dPaneRatio2 = 0;
  int m_nLayout = 0;
  int m_nDealType = 0;
};

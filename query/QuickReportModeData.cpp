/*
 * Holds the quick report pane's settings, copies them between objects and moves them to and from
 * an attribute set. Save and Load use the same keys, and Load ends by fitting the layout to what
 * the active account trades. That fitting is split in two: one method finds the trade mask, the
 * other applies it to the layout alone.
 */
#include "QuickReportModeData.h"

#include "AttrSetHelper.h"
#include "DealMgr.h"
#include "TradeReportModeData.h"
#include "ZephAppBase.h"

IMPLEMENT_DYNCREATE(CQuickReportModeData, CModeData)

CQuickReportModeData& CQuickReportModeData::operator=(const CQuickReportModeData& other) {
  // Works on a full copy but takes only the members named here; the base's other settings stay as
  // they were.
  CQuickReportModeData copy(other);
  std::swap(m_dPaneRatio1, copy.m_dPaneRatio1);
  std::swap(m_dPaneRatio2, copy.m_dPaneRatio2);
  std::swap(m_nLayout, copy.m_nLayout);
  std::swap(m_nDealType, copy.m_nDealType);
  SetSyncTradeBar(copy.GetSyncTradeBar());
  return *this;
}

// Another kind of mode data gives only its base part; this class's own members are then left
// alone.
void CQuickReportModeData::CopyFrom(const CModeData& other) {
  if (this == &other) return;
  CModeData::operator=(other);
  if (auto* p = dynamic_cast<const CQuickReportModeData*>(&other)) *this = *p;
}

void CQuickReportModeData::ResetDefaults() {
  // Layouts 6 and 7 are the pane's web views: the user chose them, they stay.
  if (m_nLayout == 19) m_nLayout = 0;
  if (m_nDealType < 0 || m_nDealType > 7) m_nDealType = 0;
}

BOOL CQuickReportModeData::Save(IAttrSet* pSet, int) {
  if (!pSet) return FALSE;
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    h.SetAttr("PaneRatio", FormatPaneRatio(m_dPaneRatio1, m_dPaneRatio2));
    h.SetAttr("Layout", m_nLayout);
    h.SetAttr("MiniTradeDealType", m_nDealType);
    // Left out when 0, which is also the default Load uses for a missing key, so the value
    // survives the round trip.
    if (GetSyncTradeBar() != 0) h.SetAttr("SyncTradeBar", GetSyncTradeBar());
    SaveUserSwitches(h);
  });
}

BOOL CQuickReportModeData::Load(IAttrSet* pSet, int) {
  if (!pSet) return FALSE;
  const BOOL ok = CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h);
    CString ratio;
    h.GetOptionalAttr("PaneRatio", ratio, CString());
    ParsePaneRatio(ratio, m_dPaneRatio1, m_dPaneRatio2);
    h.GetOptionalAttr("Layout", m_nLayout, 0);
    h.GetOptionalAttr("MiniTradeDealType", m_nDealType, 0);
    int n = 0;
    h.GetOptionalAttr("SyncTradeBar", n, 0);
    SetSyncTradeBar(n);
    LoadUserSwitches(h);
  });
  // Runs even when reading failed; the result returned tells of the reading only.
  AdjustLayoutToAccount();
  return ok;
}

// The layout stays as loaded while system pages are edited or when there is no deal manager.
void CQuickReportModeData::AdjustLayoutToAccount() {
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  if (app && app->IsEditSystemPage()) return;
  if (!DealMgr()) return;
  const CString tsid = CDealMgr::GetActServiceTSID();
  AdjustLayoutToMask(DealMgr()->GetSupportTrade(tsid));
}

// At most one branch applies. With mask 0x01 layout 10 becomes 1 and layout 5 becomes 3; with 0x02
// layout 5 becomes 4; with mask 0 layout 5 stays.
void CQuickReportModeData::AdjustLayoutToMask(int m) {
  const bool stock = (m & 0x01) != 0, fut = (m & 0x02) != 0, hk = (m & 0x10) != 0;
  int& n = m_nLayout;
  if (!hk && (n == 9 || n == 14)) {
    n = 0;
  } else if (!hk && (n == 10 || n == 17)) {
    n = 1;
  } else if (!hk && n == 5) {
    n = stock ? 3 : fut ? 4 : 5;
  } else if (!fut && n == 4) {
    n = stock ? 3 : hk ? 5 : 4;
  } else if (n == 13) {
    n = stock ? 3 : fut ? 4 : hk ? 5 : 13;
  }
}

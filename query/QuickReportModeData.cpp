#include "QuickReportModeData.h"

#include "AttrSetHelper.h"

IMPLEMENT_DYNCREATE(CQuickReportModeData, CModeData)

BOOL CQuickReportModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    h.SetAttr("Layout", m_nLayout);
    h.SetAttr("MiniTradeDealType", m_nDealType);
    h.SetAttr("SyncTradeBar", GetSyncTradeBar());
    SaveUserSwitches(h);
  });
}

BOOL CQuickReportModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h);
    int n = 0;
    h.GetOptionalAttr("Layout", n, 0);
    m_nLayout = 0;
    SetLayout(n);
    h.GetOptionalAttr("MiniTradeDealType", n, 0);
    m_nDealType = 0;
    SetMiniTradeDealType(n);
    h.GetOptionalAttr("SyncTradeBar", n, 0);
    SetSyncTradeBar(n);
    LoadUserSwitches(h);
  });
}

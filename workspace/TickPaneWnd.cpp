#include "TickPaneWnd.h"

#include "PaneSettingsCmd.h"
#include "TickModeData.h"

IMPLEMENT_DYNCREATE(CTickPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CTickPaneWnd, CPaneWnd)
  ON_COMMAND(6115, OnSettings)
END_MESSAGE_MAP()

void CTickPaneWnd::OnSettings() {
  if (!GetModeDataOfKind(CTickModeData::kPaneKind) || IsPageLocked()) return;
  CPaneSettingsCmd(GetPaneFrame()).EditTickSettings(this);
}

BOOL CTickPaneWnd::ApplySettings(const CModeData& edited) {
  auto* pOwn = dynamic_cast<CTickModeData*>(GetModeDataOfKind(CTickModeData::kPaneKind));
  auto* pEdited = dynamic_cast<const CTickModeData*>(&edited);
  if (!pOwn || !pEdited) return FALSE;
  pOwn->CopyFrom(*pEdited);
  SetDocModified(2, 0, 0);
  return TRUE;
}

void CTickPaneWnd::ApplyModeData(CModeData* pData) {
  if (pData && ApplySettings(*pData) && m_hWnd) Invalidate();
}

BOOL CTickPaneWnd::GetCurrentSymbol(CString* pSymbol) { return GetSettingsSymbol(CTickModeData::kPaneKind, pSymbol); }

// The trade menu's settings commands: the trade settings (6423), the trade
// safety settings (6424) and the default accounts (11074) of the frame
// manager's account list.
#include "FrameMgr.h"
#include "MainFrame.h"
#include "settings/DefAccountDlg.h"
#include "settings/TradeSafeSettingDlg.h"
#include "settings/TradeSettingDlg.h"

BOOL CMainFrame::RouteTradeSettingCommand(UINT nID, int nCode, void* pExtra) {
  if (nID != 6423 && nID != 6424 && nID != 11074) return FALSE;
  if (nCode == int(CN_UPDATE_COMMAND_UI)) {
    if (pExtra) static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
    return TRUE;
  }
  if (nCode != CN_COMMAND) return FALSE;
  if (nID == 6423) OpenTradeSettingSheet(this);
  else if (nID == 6424) OpenTradeSafeSettingSheet(this);
  else OpenDefAccountDlg(this, m_pMgr ? m_pMgr->GetAccountMgr() : nullptr);
  return TRUE;
}

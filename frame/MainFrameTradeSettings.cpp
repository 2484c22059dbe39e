// The trade menu's settings commands: the trade settings (6423), the trade
// safety settings (6424) and the default accounts (11074).
#include "MainFrame.h"
#include "settings/TradeSafeSettingDlg.h"
#include "settings/TradeSettingDlg.h"

BOOL CMainFrame::RouteTradeSettingCommand(UINT nID, int nCode, void* pExtra) {
  if (nID != 6423 && nID != 6424) return FALSE;
  if (nCode == int(CN_UPDATE_COMMAND_UI)) {
    if (pExtra) static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
    return TRUE;
  }
  if (nCode != CN_COMMAND) return FALSE;
  if (nID == 6423) OpenTradeSettingSheet(this);
  else OpenTradeSafeSettingSheet(this);
  return TRUE;
}

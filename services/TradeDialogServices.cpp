/*
 * Holds the one set of hooks the trade dialogs share and routes their message boxes and service
 * objects through it, with the application's message box and the deal manager as fallbacks.
 */
#include "TradeDialogServices.h"

#include "DealMgr.h"
#include "ResText.h"
#include "ZephAppBase.h"

namespace {
TradeDialogServices& Services() {
  static TradeDialogServices s;
  return s;
}
}  // namespace

// Replaces the whole set: a member left unset in the new one loses its earlier hook.
void SetTradeDialogServices(TradeDialogServices services) { Services() = std::move(services); }
const TradeDialogServices& GetTradeDialogServices() { return Services(); }

int TradeDlgMessage(CWnd* pOwner, LPCSTR lpszText, UINT nStyle) {
  const TradeDialogServices& s = Services();
  return s.showMessage ? s.showMessage(pOwner, lpszText, nStyle) : ShowMessageStr(pOwner, lpszText, nStyle);
}

int TradeDlgMessageId(CWnd* pOwner, UINT nID, UINT nStyle) { return TradeDlgMessage(pOwner, LoadText(nID), nStyle); }

ITSObject* TradeDlgServiceObject(LPCSTR lpszTSID) {
  const TradeDialogServices& s = Services();
  return s.tsObject ? s.tsObject(lpszTSID) : DealMgr()->GetTSObject(lpszTSID);
}

/*
 * Holds the one hook set that the login dialogs read, replaced as a whole by the setter, with a
 * plain message box where no message hook is set.
 */
#include "TradeLoginServices.h"

#include "zephCommon.h"

namespace {
// Built at the first call, so a setter that runs early still finds it constructed.
TradeLoginServices& Services() {
  static TradeLoginServices s;
  return s;
}
}  // namespace

void SetTradeLoginServices(TradeLoginServices services) { Services() = std::move(services); }
const TradeLoginServices& GetTradeLoginServices() { return Services(); }

int TradeLoginMessage(CWnd* pOwner, LPCSTR lpszText, UINT nStyle) {
  const TradeLoginServices& s = Services();
  if (s.showMessage) return s.showMessage(pOwner, lpszText, nStyle);
  return zephShowMessageStr(pOwner ? pOwner->GetSafeHwnd() : NULL, lpszText, nStyle);
}

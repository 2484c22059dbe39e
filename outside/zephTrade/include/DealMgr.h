#pragma once
// The deal manager of the trading library: which trading service is active.
// The trading connection sets it when a service logs in; empty before.
#include <afx.h>

class CDealMgr {
 public:
  // The id of the active trading service; empty when none is active.
  static CString GetActServiceTSID();
  // bSimulated marks the service as a simulated-trading one.
  static void SetActServiceTSID(LPCSTR lpszTSID, BOOL bSimulated = FALSE);
  // nWhich 0: TRUE when the active trading service is a simulated-trading
  // service. Other values name no service: FALSE.
  static BOOL IsTradeSimType(int nWhich);
};

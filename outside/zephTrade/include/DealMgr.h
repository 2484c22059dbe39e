#pragma once
// The deal manager of the trading library: which trading service is active.
// The trading connection sets it when a service logs in; empty before.
#include <afx.h>

class CDealMgr {
 public:
  // The id of the active trading service; empty when none is active.
  static CString GetActServiceTSID();
  static void SetActServiceTSID(LPCSTR lpszTSID);
};

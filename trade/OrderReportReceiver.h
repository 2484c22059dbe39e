#pragma once
// The frame manager's hidden child window (control 336) that the order and
// match reports of the trading services are sent to. It keeps the trading
// library's active service and the kind of that service's accounts, which
// the reports are read against. This is the least the frame manager needs;
// the reports' reading comes with the report windows.
#include <afxwin.h>

class COrderReportReceiver : public CWnd {
 public:
  enum { kControlId = 336 };
  // A hidden child of pParent with the id.
  BOOL Create(CWnd* pParent, UINT nID = kControlId);
  // Takes the trading library's active service (CDealMgr::GetActServiceTSID)
  // and keeps its kind (the support bits of its accounts; 0 without one).
  void UpdateActiveService();
  CString GetActiveTSID() const { return m_strTSID; }
  int GetActiveKind() const { return m_nKind; }

 private:
  CString m_strTSID;
  int m_nKind = 0;
};

#include "OrderReportReceiver.h"

#include "DealMgr.h"
#include "ZephLog.h"

BOOL COrderReportReceiver::Create(CWnd* pParent, UINT nID) {
  if (m_hWnd) return TRUE;
  LPCSTR cls = AfxRegisterWndClass(0);
  if (!pParent || !cls || !CreateEx(0, cls, "", WS_CHILD, CRect(0, 0, 0, 0), pParent, nID)) {
    CZephLog log;
    log(8).Write("COrderReportReceiver - the window was not made (%lu)", (unsigned long)::GetLastError());
    return FALSE;
  }
  UpdateActiveService();
  return TRUE;
}

void COrderReportReceiver::UpdateActiveService() {
  m_strTSID = CDealMgr::GetActServiceTSID();
  m_nKind = m_strTSID.IsEmpty() ? 0 : DealMgr()->GetSupportTrade(m_strTSID);
}

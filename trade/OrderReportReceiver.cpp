/*
 * Order reports reach the user along two paths here. QueueReport converts a text on the caller's
 * thread, queues the order under m_lock and posts a message, and OnDrainReports then takes the
 * whole queue on the window's thread. OnMessageNotify hands its message to NotifyReport, which
 * converts and announces without the queue. Both paths meet in Announce, which calls the hooks,
 * and in Sound, which limits the noise. The hooks run with m_lock released.
 */
#include "OrderReportReceiver.h"

#include <cstring>
#include <ctime>
#include <memory>

#include "DealMgr.h"
#include "Order.h"
#include "OrderReportConvert.h"
#include "TradeUtil.h"
#include "ZephLog.h"

BEGIN_MESSAGE_MAP(COrderReportReceiver, CWnd)
  ON_MESSAGE(WM_DRAIN_ORDER_REPORTS, OnDrainReports)
  ON_MESSAGE(WM_MSG_NOTIFY, OnMessageNotify)
END_MESSAGE_MAP()

COrderReportReceiver::~COrderReportReceiver() {
  // The queue owns its orders through raw pointers, so reports that were never drained are freed
  // here.
  for (COrder* o : m_queue) delete o;
}

BOOL COrderReportReceiver::Create(CWnd* pParent, UINT nID) {
  // A second call keeps the existing window and does not read the active service again.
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
  // The kind is asked for only when there is a service. Create calls this once; a later change of
  // service is taken over only by another call.
  m_nKind = m_strTSID.IsEmpty() ? 0 : DealMgr()->GetSupportTrade(m_strTSID);
}

int COrderReportReceiver::AccountKindOf(int nDealKind) { return CTradeUtil::GetOrderKindGroup(nDealKind); }

BOOL COrderReportReceiver::QueueReport(int nTSIndex, LPCSTR lpszUserID, LPCSTR lpszAccount, LPCSTR lpszText) {
  auto order = std::make_unique<COrder>();
  // The status lists are the service's of the message's index.
  const orderreport::StatusLookup status = orderreport::ServiceStatus(DealMgr()->Index2TSID(nTSIndex));
  // Only a full conversion is queued; on any other result the unique_ptr frees the order.
  // NotifyReport differs: it still sounds for a result that is neither converted nor dropped.
  if (orderreport::ConvertTagged(lpszText, *order, status) != orderreport::kConverted) return FALSE;
  // Copies of the message's fields: the subscription may go while the order waits.
  order->m_nTSIndex = nTSIndex;
  order->m_strUserID = lpszUserID ? lpszUserID : "";
  order->m_strAccount = lpszAccount ? lpszAccount : "";
  {
    // The lock covers the push alone, so a slow conversion does not hold up the draining thread.
    CReadWriteLockGuard g(m_lock, CReadWriteLockGuard::kWrite);
    m_queue.push_back(order.release());
  }
  // Posted, never sent: the worker must not wait for this thread.
  if (m_hWnd) ::PostMessageA(m_hWnd, WM_DRAIN_ORDER_REPORTS, 0, 0);
  // TRUE means converted and queued. Without a window nothing is posted, and the order waits in
  // the queue.
  return TRUE;
}

int COrderReportReceiver::GetQueuedCount() {
  CReadWriteLockGuard g(m_lock, CReadWriteLockGuard::kWrite);
  return static_cast<int>(m_queue.size());
}

LRESULT COrderReportReceiver::OnDrainReports(WPARAM, LPARAM) {
  std::vector<COrder*> taken;
  {
    CReadWriteLockGuard g(m_lock, CReadWriteLockGuard::kWrite);
    // The swap empties the queue in one step. If three reports are queued before the first message
    // is handled, that message announces all three and the other two find nothing.
    taken.swap(m_queue);
  }
  for (COrder* o : taken) {
    // The order is deleted at the end of each pass, so a hook that wants to keep it must copy it.
    std::unique_ptr<COrder> order(o);
    Announce(*order, TRUE);
    if (m_hooks.wantSound && m_hooks.wantSound()) Sound();
  }
  return 1;
}

LRESULT COrderReportReceiver::OnMessageNotify(WPARAM wParam, LPARAM lParam) {
  const int kind = static_cast<int>(wParam);
  if ((kind != 9 && kind != 5) || !lParam || !m_hooks.readMessage) return 0;
  OrderReportMessage m;
  if (!m_hooks.readMessage(lParam, m)) return 0;
  // The result is not passed on: 1 says that a message was read, even when its text was dropped.
  NotifyReport(kind, m.nTSIndex, m.strUserID, m.strAccount, m.strText);
  return 1;
}

BOOL COrderReportReceiver::NotifyReport(int nKind, int nTSIndex, LPCSTR lpszUserID, LPCSTR lpszAccount,
                                        LPCSTR lpszText) {
  if (!lpszText || (nKind != 9 && nKind != 5)) return FALSE;
  COrder order;
  const orderreport::StatusLookup status = orderreport::ServiceStatus(DealMgr()->Index2TSID(nTSIndex));
  const int r = nKind == 9 ? orderreport::ConvertTagged(lpszText, order, status)
                           : orderreport::ConvertFixed(lpszText, std::strlen(lpszText), order, status);
  if (r == orderreport::kDropped) return FALSE;
  if (r == orderreport::kConverted) {
    order.m_nTSIndex = nTSIndex;
    order.m_strUserID = lpszUserID ? lpszUserID : "";
    order.m_strAccount = lpszAccount ? lpszAccount : "";
    Announce(order, FALSE);
  }
  if (m_hooks.wantSound && m_hooks.wantSound()) Sound();
  return TRUE;
}

void COrderReportReceiver::Announce(COrder& order, BOOL bMarkOrder) {
  order.m_tNotice = static_cast<long long>(std::time(nullptr)) + 5;
  if (m_hooks.tray && m_hooks.wantLight && m_hooks.wantLight()) m_hooks.tray(order);
  if (m_hooks.notice) m_hooks.notice(order);
  // Example: flags 0x01 refresh a drained report and 0x11 do not, since 0x10 blocks it. A report
  // told at once looks at 0x04 alone, so 0x05 refreshes and 0x01 does not.
  const int flags = order.m_nReportFlag;
  // Drained reports refresh on an order report; reports told at once on a fill.
  const bool refresh = bMarkOrder ? (flags & 0x01) && !(flags & 0x10) : (flags & 0x04) != 0;
  const int kind = AccountKindOf(order.m_nDealKind);
  if (refresh && kind > 0 && m_hooks.markDirty) m_hooks.markDirty(order.m_nTSIndex, kind);
}

void COrderReportReceiver::Sound() {
  // One sound a second however many reports come.
  const DWORD now = ::GetTickCount();
  const DWORD since = now > m_dwLastSound ? now - m_dwLastSound : m_dwLastSound - now;
  // m_bSounded lets the first sound through: with m_dwLastSound still 0, a tick count of 500 would
  // otherwise look like a sound half a second ago.
  if (m_bSounded && since < 1000) return;
  m_bSounded = TRUE;
  m_dwLastSound = now;
  if (m_hooks.playSound) m_hooks.playSound();
}

CString COrderReportReceiver::FormatActReportText(const COrder* pOrder) const {
  // A null order is allowed: it gives index 0 and empty texts.
  const int index = pOrder ? pOrder->m_nTSIndex : 0;
  const CString name = m_hooks.serviceName ? m_hooks.serviceName(index) : DealMgr()->Index2TSID(index);
  return orderreport::FormatActReportText(pOrder, name, pOrder ? (LPCSTR)pOrder->m_strUserID : "",
                                          pOrder ? (LPCSTR)pOrder->m_strKeyTemplate : "");
}

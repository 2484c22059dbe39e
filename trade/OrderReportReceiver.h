#pragma once
// The frame manager's hidden child window (control 336) that the order and
// match reports of the trading services reach. Reports of the message
// service's worker are converted there, queued under the receiver's lock and
// drained on the window's thread by 1635, which raises the notices the user
// chose (tray, notice, sound at most once a second) and marks the account
// kind of an order report for a holdings refresh. It also keeps the trading
// library's active service and the kind of its accounts.
#include <afxwin.h>

#include <functional>
#include <vector>

#include "HookMembers.h"
#include "ReadWriteLock.h"

class COrder;

#define WM_DRAIN_ORDER_REPORTS (WM_USER + 611)  // 1635
#ifndef WM_MSG_NOTIFY
#define WM_MSG_NOTIFY (WM_USER + 120)  // 1144, the stock manager's message-service notices
#endif

// What a report message of the message service carries for the receiver.
struct OrderReportMessage {
  int nTSIndex = -1;
  CString strUserID, strAccount, strText;
};

// What the receiver tells the rest of the program; each may be empty.
struct OrderReportHooks {
  std::function<void(const COrder& order)> notice;  // the frame manager's order notice (it copies)
  std::function<void(const COrder& order)> tray;    // the tray light
  std::function<bool()> wantLight, wantSound;       // the user's choices
  std::function<void(int nTSIndex, int nAccountKind)> markDirty;  // holdings to refresh
  std::function<void()> playSound;                 // wave 825
  std::function<CString(int nTSIndex)> serviceName;
  // Reads the message of a 1144 notice (lParam); false when it has none.
  std::function<bool(LPARAM lParam, OrderReportMessage& out)> readMessage;
};
ZEPH_HOOKS(OrderReportHooks, notice, tray, wantLight, wantSound, markDirty, playSound, serviceName, readMessage)

class COrderReportReceiver : public CWnd {
 public:
  enum { kControlId = 336 };
  COrderReportReceiver() = default;
  ~COrderReportReceiver() override;
  // A hidden child of pParent with the id.
  BOOL Create(CWnd* pParent, UINT nID = kControlId);
  void SetHooks(OrderReportHooks hooks) { m_hooks = std::move(hooks); }
  const OrderReportHooks& GetHooks() const { return m_hooks; }
  // Takes the trading library's active service (CDealMgr::GetActServiceTSID)
  // and keeps its kind (the support bits of its accounts; 0 without one).
  void UpdateActiveService();
  CString GetActiveTSID() const { return m_strTSID; }
  int GetActiveKind() const { return m_nKind; }

  // Any thread: a tagged report of the message service (record kind 9) with
  // copies of its message's service index, user id and account; TRUE when it
  // was converted, queued and 1635 posted.
  BOOL QueueReport(int nTSIndex, LPCSTR lpszUserID, LPCSTR lpszAccount, LPCSTR lpszText);
  // The window's thread: a report told at once (nKind 9 tagged, 5 fixed),
  // notified without the queue; FALSE for another kind or a text dropped.
  BOOL NotifyReport(int nKind, int nTSIndex, LPCSTR lpszUserID, LPCSTR lpszAccount, LPCSTR lpszText);
  int GetQueuedCount();
  // The notice key text of an order (its service's name by its index).
  CString FormatActReportText(const COrder* pOrder) const;
  // The account kind an order's deal kind refreshes: 1 securities, 2 futures
  // and options, 3 overseas; -1 none.
  static int AccountKindOf(int nDealKind);

 protected:
  afx_msg LRESULT OnDrainReports(WPARAM wParam, LPARAM lParam);
  // 1144 of the stock manager: wParam 9 a tagged report, 5 a fixed one, told
  // at once; 0 for another kind or a notice without a message.
  afx_msg LRESULT OnMessageNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void Announce(COrder& order, BOOL bMarkOrder);
  void Sound();

  CString m_strTSID;
  int m_nKind = 0;
  OrderReportHooks m_hooks;
  CReadWriteLock m_lock;         // guards m_queue, written on both sides
  std::vector<COrder*> m_queue;  // owned until drained
  DWORD m_dwLastSound = 0;
  BOOL m_bSounded = FALSE;
};

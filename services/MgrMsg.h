#pragma once
// The message service manager: the message-server connections the trade
// services name (through the trading proxy's message side) and those of the
// order-routing service (through the message service), one counted
// subscription per MsgID and MsgKey shared by every window that asks for it,
// and the trading proxy's order reports, handed to listeners on a worker of
// its own. Windows registered for WM_MSG_NOTIFY hear every change; one target
// window hears WM_TRADE_MSG_NOTIFY.
//
// Threads: everything runs on the main thread except TradeMsgNotify (the
// proxy's thread: it queues, and starts the worker when none runs) and the
// worker, which takes the queue until it is empty, looking subscriptions up
// under the worker lock and calling the listeners there. No thread is ever
// killed: StopWorker waits for a worker still taking reports.
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "HookMembers.h"
#include "MgrBase.h"
#include "MsgSymbolLines.h"
#include "QuillMsg.h"
#include "Tamrow.h"
#include "UserIDStore.h"  // CReadWriteLock

class ITSObject;
struct QUILLP_ACCINFO;

// What the manager asks of other parts; an unset member is a step that is not done.
struct MgrMsgServices {
  // The trade manager's service object at an index: a counted reference the caller releases; null when none.
  std::function<ITSObject*(int nIndex)> getTSObject;
  // The index of a trade service by its id; -1 when unknown.
  std::function<int(LPCSTR lpszServiceID)> findTradeService;
  // The deal manager's special-reference setting of a trade service: a MsgID and a width.
  std::function<BOOL(int nIndex, CString& strMsgID, int& nWidth)> specialRefSetting;
  // [App] ConnMsg of zeph.ini; unset: 1.
  std::function<int()> connMsg;
  // The user profile's data mode (1 HTTP) and HTTP kind.
  std::function<int()> dataMode;
  std::function<int()> httpKind;
  // The proxy's reads of a notice and of an order report; unset: QuillMGetNotify, QuillMGetDynamicData.
  std::function<BOOL(LPARAM hNotice, QUILLM_NOTIFY_RECORD* pRecord, int* pKind)> getNotify;
  std::function<CString(LPARAM hData)> readDynamicData;
};
ZEPH_HOOKS(MgrMsgServices, getTSObject, findTradeService, specialRefSetting, connMsg, dataMode, httpKind,
           getNotify, readDynamicData)

// A message-server connection.
struct CMsgConnInfo {
  enum { CONN_PUSH = 0, CONN_HTTP = 1, CONN_HTTPASYNC = 2, CONN_ORLO = 3 };
  CString strKey;
  CString strGroup;
  CString strAddress;
  int nPort = 0;
  CString strUser;
  int nIndex = -1;
  int nKind = CONN_PUSH;
  int bConnected = 0;
  int nStatus = 0;
};

// One counted subscription of the trading proxy's message side.
class CMsgSymbol : public CMsgSymbolLines {
 public:
  int nOwner = -1;
  int nServer = -1;
  CString strName;
  CString strKeyText;
  int nType = 0;
  void* hSymbol = nullptr;
  QUILLM_SYMBOL_HEADER header{};
  int nState = 0;
  int nRefCount = 0;

  ~CMsgSymbol() { Close(); }
  // QuillAddMsg and QuillGetMsgSymbol; FALSE when the proxy does not serve it.
  BOOL Open();
  void Close();
  // Copies rows nIndex (from 1) to nIndex + nCount - 1; TRUE when a row changed.
  BOOL UpdateData(int nIndex, int nCount);
  void MarkAllChanged();
  void ReadHeader();
  void SetInstData(LPCSTR lpszData);
  void SetDynamicInstData(LPCSTR lpszData);
  // A copy: the worker writes it while the main thread reads it.
  CString GetInstData() const;

 private:
  mutable std::mutex m_instLock;
  CString m_strInstData;
};

// Hears the order reports on the worker thread: kind 9 and the subscription.
// It runs under the worker lock, which the main thread may be waiting for: it
// must not wait for the main thread (post to a window, never send).
class ITradeMsgListener {
 public:
  virtual void OnTradeMsg(int nKind, CMsgSymbol* pSymbol) = 0;

 protected:
  ~ITradeMsgListener() = default;
};

class CMgrMsg : public CMgrBase, public ITradeMsgEvent {
 public:
  CMgrMsg();
  ~CMgrMsg() override;

  static void SetServices(MgrMsgServices services);
  static const MgrMsgServices& GetServices();

  using CMgrBase::InitPos;
  BOOL InitPre(int* pContinue) override;
  BOOL InitPos(CWnd* pOwner) override;
  void TermAsk() override;
  BOOL TermPre() override;
  BOOL TermPos() override;
  BOOL DoConnect(BOOL bConnect, int nIndex) override;
  LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override;

  // ITradeMsgEvent, on the proxy's thread: queues kind 9 for the worker.
  void TradeMsgNotify(int kind, LPARAM handle) override;

  BOOL ConnectTradeService(BOOL bConnect, int nIndex);
  BOOL ConnectTradeServiceById(LPCSTR lpszServiceID, BOOL bDisconnect);
  BOOL ConnectTradeServiceByIdNow(LPCSTR lpszServiceID);
  BOOL ConnectOrloServers(BOOL bConnect);
  void ConnectServers(int nIndex, BOOL bConnect);
  void ConnectServersOnly(int nIndex);
  void RefServers(int nIndex, BOOL bAdd);
  void AddRefServers(int nIndex);
  void RefSpecial(int nIndex, BOOL bAdd);

  // A single subscription; the new count (0 when it cannot be opened).
  int AddRef(LPCSTR lpszMsgID, LPCSTR lpszMsgKey, int nOwner);
  // The count left (0: closed and gone, or none).
  int RemoveRef(LPCSTR lpszMsgID, LPCSTR lpszMsgKey);
  void ResetSubscription(LPCSTR lpszMsgID, LPCSTR lpszMsgKey);
  // An account's messages under a message id (the order-routing item):
  // one reference more or less, as AddRef and RemoveRef. The flag is the
  // caller's and changes nothing here. One the proxy does not serve yet (an
  // account of a trading service not logged in) waits with its references
  // and opens at the next trade login (0 until then).
  virtual int AddAccountMessage(LPCSTR lpszMsgID, LPCSTR lpszAccount, int nFlag);
  virtual int RemoveAccountMessage(LPCSTR lpszMsgID, LPCSTR lpszAccount);
  // The references of a waiting account subscription; 0 when none waits.
  int GetWaitingAccountRefs(LPCSTR lpszMsgID, LPCSTR lpszAccount) const;
  void SetSubscriptionState(LPCSTR lpszMsgID, LPCSTR lpszKey, int nValue);
  CMsgConnInfo* FindConn(LPCSTR lpszKey);
  CMsgSymbol* FindSubscription(LPCSTR lpszMsgID, LPCSTR lpszMsgKey);
  CMsgSymbol* FindSubscriptionByKey(LPCSTR lpszKey);
  int GetSubscriptionCount() const { return static_cast<int>(m_subscriptions.size()); }
  // The message-server connections in key order (main thread).
  std::vector<CMsgConnInfo> GetConns() const;

  BOOL AddNotifyWnd(UINT nMessage, HWND hWnd);
  BOOL RemoveNotifyWnd(UINT nMessage, HWND hWnd);
  void AddTradeMsgListener(ITradeMsgListener* pListener);
  void RemoveTradeMsgListener(ITradeMsgListener* pListener);
  LRESULT BroadcastNotify(UINT nMessage, WPARAM wParam, LPARAM lParam);
  void NotifyConnStatus(LPCSTR lpszKey, int nStatus);

  // The worker: allowed by InitPre, stopped by TermPre; its thread runs while
  // reports wait. StopWorker logs a worker still running after dwLogAfterMs
  // and goes on waiting for it.
  BOOL StartWorker();
  void StopWorker(DWORD dwLogAfterMs = 5000);
  BOOL IsWorkerRunning() const;  // a thread is taking reports
  BOOL IsStopRequested() const { return m_bStop.load(); }

  // The MsgID and MsgKey of an order report's dynamic data (fields 3 and 4).
  static BOOL ParseDynamicData(LPCSTR lpszData, CString& strMsgID, CString& strMsgKey);
  // The special-reference key: the text padded with "0" to the width; FALSE when it is longer.
  static BOOL PadSpecialKey(LPCSTR lpszText, int nWidth, CString& strKey);

 protected:
  afx_msg LRESULT OnTradeMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  struct Item {
    int nKind;
    LPARAM hData;
  };
  CMsgSymbol* AddRefEntry(int nOwner, int nServer, LPCSTR lpszMsgID, LPCSTR lpszMsgKey, LPCSTR lpszName,
                          int nType, LPCSTR lpszLogName);
  int RemoveRefEntry(LPCSTR lpszMsgID, LPCSTR lpszMsgKey, LPCSTR lpszLogName);
  void ForEachEntry(int nIndex, const std::function<void(const QUILLP_ACCINFO&)>& fn);
  // The waiting account subscriptions the proxy serves now, opened with their references.
  void OpenWaitingAccounts();
  void OnStatusNotice(const QUILLM_NOTIFY_RECORD& record);
  LRESULT OnOrloNotice(LPARAM lParam);
  void WorkerRun();
  BOOL RunWorker();  // under m_queueLock
  void ProcessItem(const Item& item);
  CString ReadDynamicData(LPARAM hData);
  void DeleteAll();

  std::map<CString, std::unique_ptr<CMsgConnInfo>> m_conns;
  std::map<CString, std::unique_ptr<CMsgSymbol>> m_subscriptions;  // MsgID + MsgKey
  struct WaitingAccount {
    CString strMsgID, strAccount;
    int nRefs = 0;
  };
  std::map<CString, WaitingAccount> m_waitingAccounts;  // MsgID + account, not opened yet
  std::vector<HWND> m_notifyWnds;
  std::map<CString, CString> m_connNames;  // "%s_%s" of group and key, to the key

  CReadWriteLock m_workerLock;  // the worker's reads of subscriptions; their changes
  HANDLE m_hDoneEvent = NULL;  // set by the worker as it ends
  std::atomic<bool> m_bStop{false};
  std::thread m_worker;

  mutable std::mutex m_queueLock;
  std::deque<Item> m_queue;
  bool m_bEnabled = false;  // under m_queueLock: between StartWorker and StopWorker
  bool m_bRunning = false;  // under m_queueLock: a thread is taking the queue

  std::mutex m_listenerLock;
  std::vector<ITradeMsgListener*> m_listeners;

  HWND m_hTradeMsgTarget = NULL;
  int m_nConnectOption = 1;
};

// The program's message manager; null until the program made it.
CMgrMsg* GetMgrMsg();
void SetMgrMsg(CMgrMsg* pMgr);

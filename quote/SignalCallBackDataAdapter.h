#pragma once
// Between the market-data proxy's alert-list push data (call-back data of
// kind 1) and the windows that show alerts. One per process: the proxy
// takes one handler per kind. It keeps the day's alerts of every subscribed
// list (SignalAlertStore.h) and counts subscriptions per alert id, so two
// boards watching one list share one registration.
//
// Lock order: list subscriptions, then the store set, then a store. The
// proxy-call lock guards each registration; Resubscribe takes the listener
// lock inside it. No listener calls the adapter from a callback.
#include <afx.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "SignalAlertStore.h"

// A listener's operations, in this order, all on the proxy's thread (reset
// on the caller's of Resubscribe): they hand the work to their own thread.
class ISignalDataListener {
 public:
  virtual ~ISignalDataListener() = default;
  // A block's new items; the list is shared by every listener and never changed.
  virtual void OnSignalData(const CString& strAlertID, std::shared_ptr<const CSignalItemVec> items) = 0;
  // A new trading day began for the list: its items so far are gone.
  virtual void DoSunrise(const CString& strAlertID) = 0;
  // Every list's items are gone (they are being sent again).
  virtual void OnReset() = 0;
};

class CSignalCallBackDataAdapter {
 public:
  static CSignalCallBackDataAdapter* GetInstance();

  // FALSE for a null listener. The first listener installs the proxy handler,
  // the last one leaving removes it.
  BOOL AddListener(ISignalDataListener* pListener);
  BOOL RemoveListener(ISignalDataListener* pListener);
  // Ids counted for the first time get their stores and are registered with
  // the proxy in one call; the primary id's stores keep every item.
  void SubscribeAlertIDs(const std::vector<CString>& ids, const CString& strPrimaryID);
  void UnsubscribeAlertIDs(const std::vector<CString>& ids);
  // Counted; while on, the id's stores are never trimmed.
  void SetFullHistory(const CString& strAlertID, BOOL bOn);
  // Every listener reset, the stores emptied and the day asked for again.
  void Resubscribe();
  // A copy of the store's live items (out untouched when there are none);
  // FALSE when the id has no store of that kind.
  BOOL GetAlertItems(const CString& strAlertID, int nDataKind, CSignalItemVec& out) const;

  // The proxy's handler (event kind 1), and what it calls.
  static void CALLBACK OnSignalCallBackEvent(int nKind, const void* pBlock);
  void DoSignalCallBack(const void* pBlock);

  int GetSubscribeCount(LPCSTR lpszAlertID) const;
  int GetFullHistoryCount(LPCSTR lpszAlertID) const;
  std::shared_ptr<CSignalAlertStore> FindStore(const CString& strAlertID, int nDataKind) const {
    return m_stores.Find(strAlertID, nDataKind);
  }

 private:
  CSignalCallBackDataAdapter() = default;

  std::mutex m_lockListeners;
  std::vector<ISignalDataListener*> m_listeners;
  CSignalAlertStoreSet m_stores;
  mutable std::mutex m_lockIds;
  std::map<CString, int> m_subscribed;
  mutable std::mutex m_lockFull;
  std::map<CString, int> m_full;
  std::mutex m_lockProxy;
};

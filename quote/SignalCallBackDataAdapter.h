#pragma once
// Between the market-data proxy's alert-list push data (call-back data of
// kind 1) and the windows that show alerts. One per process: the proxy
// takes one handler per kind. Subscriptions are counted per list id, so two
// boards watching one list share one subscription.
#include <afx.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "SignalUIDataManager.h"

typedef std::vector<std::shared_ptr<CSignalItem>> CSignalItemVec;

// A listener's operations, in this order.
class ISignalDataListener {
 public:
  virtual ~ISignalDataListener() = default;
  // On the proxy's thread: a list's new items (shared, not to be changed).
  virtual void OnSignalData(const CString& strListID, std::shared_ptr<const CSignalItemVec> items) = 0;
  virtual void OnSignalIdle() {}
  // On a reset task's thread: the items so far are gone.
  virtual void OnSignalReset() = 0;
};

class CSignalCallBackDataAdapter {
 public:
  static CSignalCallBackDataAdapter* GetInstance();

  // 0 for a null listener. The first listener installs the proxy handler.
  int RegisterListener(ISignalDataListener* pListener);
  int UnregisterListener(ISignalDataListener* pListener);
  // Ids subscribed for the first time are asked of the proxy, joined by ",".
  BOOL Subscribe(const std::vector<CString>& ids, LPCSTR lpszText);
  void Unsubscribe(const std::vector<CString>& ids);
  // The ids with a subscription, joined by "," (no trailing comma).
  CString GetSubscribedText() const;
  // Every listener's reset, then the item store emptied.
  void ResetListeners();
  int GetSubscribeCount(LPCSTR lpszListID) const;

  // The proxy's handler; also fed directly by tests.
  static void DoSignalCallBack(int nKind, const void* pBlock);
  // A block's items (empty for a block that carries none); the list id out.
  static CSignalItemVec ParseBlock(const void* pBlock, CString& strListID);

 private:
  CSignalCallBackDataAdapter() = default;
  void Dispatch(const void* pBlock);

  mutable std::mutex m_lockIds;        // the subscription counts
  std::map<CString, int> m_subscribed;
  mutable std::mutex m_lockListeners;  // the listeners and the store
  std::vector<ISignalDataListener*> m_listeners;
  std::map<CString, std::shared_ptr<const CSignalItemVec>> m_store;  // the latest items per list
  BOOL m_bInstalled = FALSE;
};

/*
 * Turns counted subscriptions into registrations with the data proxy, and routes each block the
 * proxy pushes into the per-list stores and then to the listeners. A block arrives in the static
 * handler, is decoded, updates the stores, and only the items the stores hand back go out to the
 * listeners. The counts, the full-history counts, the listeners and the proxy calls each have
 * their own lock, and the id lock is released before a proxy call is made.
 */
#include "SignalCallBackDataAdapter.h"

#include <algorithm>

#include "SignalVelt.h"
#include "ZephAppBase.h"

namespace {

// "%s%s%c" per id, the final comma cut off.
CString Registration(const std::vector<CString>& ids) {
  // Each id is followed by a comma, so A and B give "A,B," and then "A,B". No ids give an empty
  // text, which must not reach the proxy as a registration.
  CString text;
  for (const CString& id : ids) {
    text += id;
    text += ',';
  }
  if (!text.IsEmpty()) text.Delete(text.GetLength() - 1);
  return text;
}

}  // namespace

CSignalCallBackDataAdapter* CSignalCallBackDataAdapter::GetInstance() {
  static CSignalCallBackDataAdapter adapter;
  return &adapter;
}

BOOL CSignalCallBackDataAdapter::AddListener(ISignalDataListener* pListener) {
  if (!pListener) return FALSE;
  std::lock_guard<std::mutex> g(m_lockListeners);
  // Adding a listener twice succeeds but keeps one entry, so a single RemoveListener takes it out
  // again.
  if (std::find(m_listeners.begin(), m_listeners.end(), pListener) != m_listeners.end()) return TRUE;
  const bool first = m_listeners.empty();
  m_listeners.push_back(pListener);
  if (first) VeltAddCallBackDataEvent(1, OnSignalCallBackEvent);
  return TRUE;
}

BOOL CSignalCallBackDataAdapter::RemoveListener(ISignalDataListener* pListener) {
  if (!pListener) return FALSE;
  std::lock_guard<std::mutex> g(m_lockListeners);
  auto it = std::find(m_listeners.begin(), m_listeners.end(), pListener);
  if (it == m_listeners.end()) return TRUE;
  m_listeners.erase(it);
  if (m_listeners.empty()) VeltRemoveCallBackDataEvent(1, OnSignalCallBackEvent);
  return TRUE;
}

void CSignalCallBackDataAdapter::SubscribeAlertIDs(const std::vector<CString>& ids, const CString& strPrimaryID) {
  CString text;
  {
    std::lock_guard<std::mutex> g(m_lockIds);
    std::vector<CString> fresh;
    for (const CString& id : ids) {
      // The post-increment lets an id through only when its count was 0; a second subscriber finds
      // 1 and just raises it to 2. Empty ids are tested first so that they never get a map entry.
      if (id.IsEmpty() || m_subscribed[id]++ != 0) continue;
      fresh.push_back(id);
      // The stores exist before the proxy is asked for data, so the first block pushed finds its
      // place.
      m_stores.EnsureStores(id, id == strPrimaryID);
    }
    text = Registration(fresh);
  }
  if (text.IsEmpty()) return;
  std::lock_guard<std::mutex> p(m_lockProxy);
  VeltAddCallBackData(1, text);
}

void CSignalCallBackDataAdapter::UnsubscribeAlertIDs(const std::vector<CString>& ids) {
  std::vector<CString> gone;
  {
    std::lock_guard<std::mutex> g(m_lockIds);
    for (const CString& id : ids) {
      auto it = m_subscribed.find(id);
      if (it == m_subscribed.end()) continue;
      // An entry is erased when its count falls to 0, so an id found in the map has at least one
      // subscriber.
      if (--it->second < 1) {
        m_subscribed.erase(it);
        gone.push_back(id);
      }
    }
  }
  if (gone.empty()) return;
  {
    std::lock_guard<std::mutex> p(m_lockProxy);
    // The proxy is told to stop before the stores are dropped.
    VeltRemoveCallBackData(1, Registration(gone));
  }
  m_stores.RemoveStores(gone);
}

void CSignalCallBackDataAdapter::SetFullHistory(const CString& strAlertID, BOOL bOn) {
  if (strAlertID.IsEmpty()) return;
  // Set only on the steps from 0 to 1 and from 1 to 0; the calls between just move the count.
  bool changed = false;
  {
    std::lock_guard<std::mutex> g(m_lockFull);
    auto it = m_full.find(strAlertID);
    if (bOn) {
      changed = it == m_full.end();
      m_full[strAlertID]++;
    } else if (it != m_full.end() && it->second > 0 && --it->second == 0) {
      m_full.erase(it);
      changed = true;
    }
  }
  if (!changed) return;
  m_stores.SetUnlimited(strAlertID, bOn);
  std::lock_guard<std::mutex> p(m_lockProxy);
  if (bOn)
    VeltAddCallBackData(1, strAlertID);
  else
    VeltRemoveCallBackData(1, strAlertID);
}

void CSignalCallBackDataAdapter::Resubscribe() {
  CString text;
  {
    std::lock_guard<std::mutex> g(m_lockIds);
    std::vector<CString> ids;
    for (const auto& [id, n] : m_subscribed) ids.push_back(id);
    text = Registration(ids);
  }
  // Held to the end, so no other registration can slip in between the removal and the new request.
  std::lock_guard<std::mutex> p(m_lockProxy);
  if (!text.IsEmpty()) VeltRemoveCallBackData(1, text);
  {
    std::lock_guard<std::mutex> g(m_lockListeners);
    for (ISignalDataListener* l : m_listeners) l->OnReset();
  }
  m_stores.ClearAll();
  VeltUpdateData(text, 1, "");
  if (!text.IsEmpty()) VeltAddCallBackData(1, text);
}

BOOL CSignalCallBackDataAdapter::GetAlertItems(const CString& strAlertID, int nDataKind, CSignalItemVec& out) const {
  // The shared pointer keeps the store alive during the copy even if the id is unsubscribed
  // meanwhile.
  auto store = m_stores.Find(strAlertID, nDataKind);
  return store ? store->GetLiveItems(out) : FALSE;
}

void CALLBACK CSignalCallBackDataAdapter::OnSignalCallBackEvent(int nKind, const void* pBlock) {
  if (nKind == 1) GetInstance()->DoSignalCallBack(pBlock);
}

void CSignalCallBackDataAdapter::DoSignalCallBack(const void* pBlock) {
  CSignalBlock block;
  if (!CSignalBlock::Read(pBlock, block)) return;
  if (block.type == kSignalSunrise) {
    if (block.tradeDate == 0) return;
    const CString id = block.AlertID();
    g_ZephLog(64).Write("CSignalCallBackDataAdapter::DoSignalCallBack NotifyType_Sunrise strALID:%s, Msg TradeDate:%lu",
                        (LPCSTR)id, static_cast<unsigned long>(block.tradeDate));
    // Emptied before the listeners hear of the new day, so one that reads back does not get the
    // old items.
    m_stores.ClearAlert(id);
    std::lock_guard<std::mutex> g(m_lockListeners);
    for (ISignalDataListener* l : m_listeners) l->DoSunrise(id);
    return;
  }
  if (block.type != kSignalData || block.contentKind != kSignalContentAlerts) return;
  const CString id = block.AlertID();
  auto out = std::make_shared<CSignalItemVec>();
  if (!m_stores.Process(block, *out) || out->empty()) return;
  std::shared_ptr<const CSignalItemVec> shared = out;
  std::lock_guard<std::mutex> g(m_lockListeners);
  for (ISignalDataListener* l : m_listeners) l->OnSignalData(id, shared);
}

int CSignalCallBackDataAdapter::GetSubscribeCount(LPCSTR lpszAlertID) const {
  std::lock_guard<std::mutex> g(m_lockIds);
  // A null id maps to end() and counts as 0.
  auto it = lpszAlertID ? m_subscribed.find(lpszAlertID) : m_subscribed.end();
  return it == m_subscribed.end() ? 0 : it->second;
}

int CSignalCallBackDataAdapter::GetFullHistoryCount(LPCSTR lpszAlertID) const {
  std::lock_guard<std::mutex> g(m_lockFull);
  auto it = lpszAlertID ? m_full.find(lpszAlertID) : m_full.end();
  return it == m_full.end() ? 0 : it->second;
}

#include "SignalCallBackDataAdapter.h"

#include <cstring>

#include "SignalVelt.h"

namespace {

CString Join(const std::vector<CString>& ids) {
  CString out;
  for (const CString& id : ids) {
    if (id.IsEmpty()) continue;
    if (!out.IsEmpty()) out += ",";
    out += id;
  }
  return out;
}

CString FixedText(const char* p, size_t n) {
  size_t len = 0;
  while (len < n && p[len]) len++;
  CString s(p, static_cast<int>(len));
  s.Trim();
  return s;
}

void CALLBACK OnProxyData(int nKind, const void* pBlock) { CSignalCallBackDataAdapter::DoSignalCallBack(nKind, pBlock); }

}  // namespace

CSignalCallBackDataAdapter* CSignalCallBackDataAdapter::GetInstance() {
  static CSignalCallBackDataAdapter adapter;
  return &adapter;
}

int CSignalCallBackDataAdapter::RegisterListener(ISignalDataListener* pListener) {
  if (!pListener) return 0;
  std::lock_guard<std::mutex> g(m_lockListeners);
  for (ISignalDataListener* l : m_listeners)
    if (l == pListener) return 1;
  m_listeners.push_back(pListener);
  if (!m_bInstalled) m_bInstalled = VeltAddCallBackDataEvent(1, OnProxyData);
  return 1;
}

int CSignalCallBackDataAdapter::UnregisterListener(ISignalDataListener* pListener) {
  if (!pListener) return 0;
  std::lock_guard<std::mutex> g(m_lockListeners);
  for (size_t i = 0; i < m_listeners.size(); i++)
    if (m_listeners[i] == pListener) {
      m_listeners.erase(m_listeners.begin() + static_cast<long>(i));
      break;
    }
  if (m_listeners.empty() && m_bInstalled) {
    VeltRemoveCallBackDataEvent(1, OnProxyData);
    m_bInstalled = FALSE;
  }
  return 1;
}

BOOL CSignalCallBackDataAdapter::Subscribe(const std::vector<CString>& ids, LPCSTR) {
  std::vector<CString> fresh;
  {
    std::lock_guard<std::mutex> g(m_lockIds);
    for (const CString& id : ids)
      if (!id.IsEmpty() && m_subscribed[id]++ == 0) fresh.push_back(id);
  }
  if (fresh.empty()) return TRUE;
  return VeltAddCallBackData(1, Join(fresh));
}

void CSignalCallBackDataAdapter::Unsubscribe(const std::vector<CString>& ids) {
  std::vector<CString> gone;
  {
    std::lock_guard<std::mutex> g(m_lockIds);
    for (const CString& id : ids) {
      auto it = m_subscribed.find(id);
      if (it == m_subscribed.end()) continue;
      if (--it->second <= 0) {
        gone.push_back(id);
        m_subscribed.erase(it);
      }
    }
  }
  if (!gone.empty()) VeltRemoveCallBackData(1, Join(gone));
}

CString CSignalCallBackDataAdapter::GetSubscribedText() const {
  std::vector<CString> ids;
  {
    std::lock_guard<std::mutex> g(m_lockIds);
    for (const auto& [id, n] : m_subscribed)
      if (n > 0) ids.push_back(id);
  }
  return Join(ids);
}

int CSignalCallBackDataAdapter::GetSubscribeCount(LPCSTR lpszListID) const {
  std::lock_guard<std::mutex> g(m_lockIds);
  auto it = lpszListID ? m_subscribed.find(lpszListID) : m_subscribed.end();
  return it == m_subscribed.end() ? 0 : it->second;
}

void CSignalCallBackDataAdapter::ResetListeners() {
  // Under the lock, so a listener being unregistered is not called after.
  std::lock_guard<std::mutex> g(m_lockListeners);
  for (ISignalDataListener* l : m_listeners) l->OnSignalReset();
  m_store.clear();
}

CSignalItemVec CSignalCallBackDataAdapter::ParseBlock(const void* pBlock, CString& strListID) {
  CSignalItemVec items;
  strListID.Empty();
  if (!pBlock) return items;
  SignalBlockHeader h;
  std::memcpy(&h, pBlock, sizeof h);
  const CString code = FixedText(h.alertCode, sizeof h.alertCode);
  if (code.IsEmpty()) return items;
  const char* suffix = h.market == 7 ? "HK" : h.market == 8 ? "SH" : h.market == 9 ? "SZ" : "TW";
  strListID = code + "." + suffix;
  if (h.type != kSignalData || h.recordSize < sizeof(SignalRecord) || h.count == 0 || h.count > 1000000) return items;
  const unsigned char* p = static_cast<const unsigned char*>(pBlock) + sizeof h;
  items.reserve(h.count);
  for (uint32_t i = 0; i < h.count; i++, p += h.recordSize) {
    SignalRecord r;
    std::memcpy(&r, p, sizeof r);
    auto item = std::make_shared<CSignalItem>();
    item->m_strSymbolID = FixedText(r.symbol, sizeof r.symbol);
    item->m_strListID = strListID;
    item->m_nValue = r.tickVolume;  // the lots of the trade that raised it
    item->m_nValue2 = r.price;
    item->m_nPrice = r.price;
    item->m_nReference = r.reference;
    item->m_nSeconds = r.time;
    item->m_nDate = static_cast<int>(h.tradeDate);
    item->m_nMarket = static_cast<short>(h.market);
    item->m_nSerial = static_cast<int>(h.firstSeq + i);
    item->m_nTotalVolume = r.totalVolume;
    item->m_nRefVolume = r.refVolume;
    item->m_cSide = r.side;
    items.push_back(std::move(item));
  }
  return items;
}

void CSignalCallBackDataAdapter::DoSignalCallBack(int nKind, const void* pBlock) {
  if (nKind != 1 || !pBlock) return;
  GetInstance()->Dispatch(pBlock);
}

void CSignalCallBackDataAdapter::Dispatch(const void* pBlock) {
  CString id;
  auto items = std::make_shared<const CSignalItemVec>(ParseBlock(pBlock, id));
  if (id.IsEmpty() || items->empty()) return;
  std::lock_guard<std::mutex> g(m_lockListeners);
  m_store[id] = items;
  for (ISignalDataListener* l : m_listeners) l->OnSignalData(id, items);
}

// Pools of counted keys per owner text, and quote lists.
#include <cctype>
#include <cstring>

#include "zephStock.h"

namespace {
struct PoolEntry {
  std::unique_ptr<CStockKey> key;
  int refs = 0;
  int subscribers = 0;
  int handle = 0;  // the proxy subscription while subscribers > 0
};
// Hashed: a board's window asks for hundreds of keys at every page.
using Owner = std::unordered_map<std::string, PoolEntry>;

std::map<std::string, Owner>& Owners() {
  static auto* o = new std::map<std::string, Owner>;
  return *o;
}

std::string Upper(const char* s) {
  std::string r = s ? s : "";
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

std::vector<std::string> SplitIds(const char* ids) {
  std::vector<std::string> out;
  if (!ids) return out;
  for (const char* p = ids; *p;) {
    const char* e = std::strchr(p, ',');
    if (!e) e = p + std::strlen(p);
    if (e > p) out.emplace_back(p, e);
    p = *e ? e + 1 : e;
  }
  return out;
}

// Subscribed references are tracked apart from plain ones: the key stays
// subscribed while any pool holds it with subscribe on.
void Release(Owner& o, const std::string& id, bool subscribed) {
  auto it = o.find(id);
  if (it == o.end()) return;
  PoolEntry& e = it->second;
  if (subscribed && --e.subscribers == 0 && e.handle) {
    VeltRemoveQuote(e.handle, 1, 1);
    e.handle = 0;
  }
  if (--e.refs <= 0) {
    if (e.handle) VeltRemoveQuote(e.handle, 1, 1);
    o.erase(it);
  }
}
}  // namespace

CStockkeyPoolMgr::CStockkeyPoolMgr(int) {}

CStockkeyPoolMgr::~CStockkeyPoolMgr() {
  while (!m_lists.empty()) RemoveQuoteListWithData(m_lists.begin()->first);
  ClearPoolStockKey();
}

BOOL CStockkeyPoolMgr::Init(LPCSTR owner) {
  if (!m_mine.empty()) return FALSE;  // keys already belong to the old owner
  m_owner = owner ? owner : "";
  return TRUE;
}

BOOL CStockkeyPoolMgr::AddPoolStockKey(LPCSTR id, int, int subscribe, int) {
  if (!id || !*id) return FALSE;
  std::string key = Upper(id);
  Owner& o = Owners()[m_owner];
  PoolEntry& e = o[key];
  if (!e.key) {
    auto k = std::make_unique<CStockKey>();
    if (!k->Setup(id)) {
      o.erase(key);
      return FALSE;
    }
    e.key = std::move(k);
  }
  ++e.refs;
  if (subscribe) {
    if (e.subscribers++ == 0) e.handle = VeltAddQuote(e.key->GetIDText(), 1, 1);
  }
  Refs& r = m_mine[key];
  ++(subscribe ? r.subscribed : r.plain);
  ++m_nRefs;
  return TRUE;
}

int CStockkeyPoolMgr::AddPoolStockKeys(LPCSTR ids, int flag, int subscribe, int keep) {
  int n = 0;
  for (const std::string& id : SplitIds(ids)) n += AddPoolStockKey(id.c_str(), flag, subscribe, keep) ? 1 : 0;
  return n;
}

CStockKey* CStockkeyPoolMgr::GetPoolStockKey(LPCSTR id) const {
  if (!id) return nullptr;
  // Asked for every shown cell: upper-cased on the stack, no allocation
  // for a symbol id of ordinary length.
  char buf[64];
  const size_t n = std::strlen(id);
  std::string big;
  const char* key = buf;
  if (n < sizeof buf) {
    for (size_t i = 0; i <= n; i++) buf[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(id[i])));
  } else {
    big = Upper(id);
    key = big.c_str();
  }
  const std::string k(key, n);
  if (m_mine.find(k) == m_mine.end()) return nullptr;
  auto o = Owners().find(m_owner);
  if (o == Owners().end()) return nullptr;
  auto it = o->second.find(k);
  return it == o->second.end() ? nullptr : it->second.key.get();
}

int CStockkeyPoolMgr::GetRefCount(LPCSTR id) const {
  auto it = m_mine.find(Upper(id));
  return it == m_mine.end() ? 0 : it->second.plain + it->second.subscribed;
}

void CStockkeyPoolMgr::ReleaseRef(const std::string& upperId, bool subscribed) {
  auto it = m_mine.find(upperId);
  if (it == m_mine.end()) return;
  int& n = subscribed ? it->second.subscribed : it->second.plain;
  if (n <= 0) return;
  --n;
  --m_nRefs;
  if (it->second.plain == 0 && it->second.subscribed == 0) m_mine.erase(it);
  Release(Owners()[m_owner], upperId, subscribed);
}

BOOL CStockkeyPoolMgr::DelPoolStockKey(LPCSTR id) {
  const std::string key = Upper(id);
  auto it = m_mine.find(key);
  if (it == m_mine.end()) return FALSE;
  // A subscribed reference goes first.
  ReleaseRef(key, it->second.subscribed > 0);
  return TRUE;
}

void CStockkeyPoolMgr::ClearPoolStockKey() {
  Owner& o = Owners()[m_owner];
  for (const auto& [id, r] : m_mine) {
    for (int i = 0; i < r.subscribed; i++) Release(o, id, true);
    for (int i = 0; i < r.plain; i++) Release(o, id, false);
  }
  m_mine.clear();
  m_nRefs = 0;
  if (o.empty()) Owners().erase(m_owner);
}

int CStockkeyPoolMgr::AddQuoteListWithData(LPCSTR ids, int mode, int, int) {
  std::vector<std::string> list = SplitIds(ids);
  if (list.empty()) return 0;
  int h = VeltAddQuote(ids, mode, 1);
  if (!h) return 0;
  QuoteList& q = m_lists[h];
  q.text = ids;
  for (const std::string& id : list)
    if (AddPoolStockKey(id.c_str(), 0, 0)) q.ids.push_back(Upper(id.c_str()));
  return h;
}

BOOL CStockkeyPoolMgr::UpdateQuoteListWithData(int handle, LPCSTR ids, int mode, int) {
  auto it = m_lists.find(handle);
  if (it == m_lists.end()) return FALSE;
  // Only the difference moves: ids in both lists keep their references (a
  // window scrolled by a page shares most of its ids with the last one).
  std::unordered_map<std::string, int> delta;  // upper-case id -> references to add (< 0: release)
  std::vector<std::pair<std::string, std::string>> given;  // (upper-case id, the id as given), first time each
  const std::vector<std::string> list = SplitIds(ids);
  delta.reserve(list.size() + it->second.ids.size());
  for (const std::string& id : list) {
    std::string key = Upper(id.c_str());
    if (delta[key]++ == 0) given.emplace_back(std::move(key), id);
  }
  for (const std::string& key : it->second.ids) --delta[key];
  std::vector<std::string> held;  // the new list's ids as the pool holds them
  held.reserve(list.size());
  // The additions before the releases: a key in both lists never goes.
  for (const auto& [key, id] : given) {
    const int n = delta[key];
    for (int i = 0; i < n; i++) AddPoolStockKey(id.c_str(), 0, 0);
  }
  for (const auto& [key, n] : delta)
    for (int i = 0; i < -n; i++) ReleaseRef(key, false);
  for (const std::string& id : list) {
    std::string key = Upper(id.c_str());
    auto m = m_mine.find(key);
    if (m != m_mine.end() && m->second.plain > 0) held.push_back(std::move(key));
  }
  it->second.text = ids ? ids : "";
  it->second.ids = std::move(held);
  return VeltUpdateQuote(handle, ids ? ids : "", mode, 1);
}

BOOL CStockkeyPoolMgr::RemoveQuoteListWithData(int handle) {
  auto it = m_lists.find(handle);
  if (it == m_lists.end()) return FALSE;
  for (const std::string& key : it->second.ids) ReleaseRef(key, false);
  m_lists.erase(it);
  VeltRemoveQuote(handle, 1, 1);
  return TRUE;
}

int CStockkeyPoolMgr::DoVeltSDataNotify(int kind, const void* record) {
  if (record && (kind == 3 || kind == 4 || kind == 24)) {
    char id[20];
    std::memcpy(id, record, 19);
    id[19] = 0;
    CStockKey* k = GetPoolStockKey(id);
    return k && k->OnVeltSDataNotify(kind, record) ? 1 : 0;
  }
  int hit = 0;
  for (const auto& entry : m_mine)
    if (CStockKey* k = GetPoolStockKey(entry.first.c_str())) hit |= k->OnVeltSDataNotify(kind, record) ? 1 : 0;
  return hit;
}

int CStockkeyPoolMgr::UpdateStocksData(LPCSTR ids) {
  int n = 0;
  for (const std::string& id : SplitIds(ids))
    if (CStockKey* k = GetPoolStockKey(id.c_str())) n += k->UpdateDBData(1) ? 1 : 0;
  return n;
}

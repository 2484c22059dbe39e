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
using Owner = std::map<std::string, PoolEntry>;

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
  std::string t = ids ? ids : "";
  size_t i = 0;
  while (i < t.size()) {
    size_t j = t.find(',', i);
    if (j == std::string::npos) j = t.size();
    if (j > i) out.push_back(t.substr(i, j - i));
    i = j + 1;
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

// m_mine holds "S:" + id for a subscribed reference, "P:" + id otherwise.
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
  m_mine.insert((subscribe ? "S:" : "P:") + key);
  return TRUE;
}

int CStockkeyPoolMgr::AddPoolStockKeys(LPCSTR ids, int flag, int subscribe, int keep) {
  int n = 0;
  for (const std::string& id : SplitIds(ids)) n += AddPoolStockKey(id.c_str(), flag, subscribe, keep) ? 1 : 0;
  return n;
}

CStockKey* CStockkeyPoolMgr::GetPoolStockKey(LPCSTR id) const {
  // One tagged text, re-tagged in place: this is asked for every shown cell.
  std::string tagged = "P:" + Upper(id);
  if (m_mine.find(tagged) == m_mine.end()) {
    tagged[0] = 'S';
    if (m_mine.find(tagged) == m_mine.end()) return nullptr;
  }
  auto o = Owners().find(m_owner);
  if (o == Owners().end()) return nullptr;
  auto it = o->second.find(tagged.substr(2));
  return it == o->second.end() ? nullptr : it->second.key.get();
}

int CStockkeyPoolMgr::GetRefCount(LPCSTR id) const {
  const std::string key = Upper(id);
  return static_cast<int>(m_mine.count("S:" + key) + m_mine.count("P:" + key));
}

BOOL CStockkeyPoolMgr::DelPoolStockKey(LPCSTR id) {
  std::string key = Upper(id);
  for (const char* tag : {"S:", "P:"}) {
    auto it = m_mine.find(tag + key);
    if (it == m_mine.end()) continue;
    m_mine.erase(it);
    Release(Owners()[m_owner], key, tag[0] == 'S');
    return TRUE;
  }
  return FALSE;
}

void CStockkeyPoolMgr::ClearPoolStockKey() {
  Owner& o = Owners()[m_owner];
  for (const std::string& t : m_mine) Release(o, t.substr(2), t[0] == 'S');
  m_mine.clear();
  if (o.empty()) Owners().erase(m_owner);
}

int CStockkeyPoolMgr::AddQuoteListWithData(LPCSTR ids, int mode, int, int) {
  std::vector<std::string> list = SplitIds(ids);
  if (list.empty()) return 0;
  int h = VeltAddQuote(ids, mode, 1);
  if (!h) return 0;
  for (const std::string& id : list) AddPoolStockKey(id.c_str(), 0, 0);
  m_lists[h] = ids;
  return h;
}

BOOL CStockkeyPoolMgr::UpdateQuoteListWithData(int handle, LPCSTR ids, int mode, int) {
  auto it = m_lists.find(handle);
  if (it == m_lists.end()) return FALSE;
  // Only the difference moves: ids in both lists keep their references (a
  // window scrolled by a page shares most of its ids with the last one).
  std::map<std::string, int> delta;  // upper-case id -> references to add (< 0: release)
  std::map<std::string, std::string> given;  // upper-case id -> the id as given
  for (const std::string& id : SplitIds(ids)) {
    const std::string key = Upper(id.c_str());
    ++delta[key];
    given.emplace(key, id);
  }
  for (const std::string& id : SplitIds(it->second.c_str())) --delta[Upper(id.c_str())];
  for (const auto& [key, n] : delta)  // the additions before the releases, as before
    for (int i = 0; i < n; i++) AddPoolStockKey(given[key].c_str(), 0, 0);
  for (const auto& [key, n] : delta)
    for (int i = 0; i < -n; i++) {
      auto m = m_mine.find("P:" + key);
      if (m == m_mine.end()) break;
      m_mine.erase(m);
      Release(Owners()[m_owner], key, false);
    }
  it->second = ids ? ids : "";
  return VeltUpdateQuote(handle, ids ? ids : "", mode, 1);
}

BOOL CStockkeyPoolMgr::RemoveQuoteListWithData(int handle) {
  auto it = m_lists.find(handle);
  if (it == m_lists.end()) return FALSE;
  for (const std::string& id : SplitIds(it->second.c_str())) {
    auto m = m_mine.find("P:" + Upper(id.c_str()));
    if (m != m_mine.end()) {
      m_mine.erase(m);
      Release(Owners()[m_owner], Upper(id.c_str()), false);
    }
  }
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
  std::set<std::string> seen;
  for (const std::string& t : m_mine) {
    std::string id = t.substr(2);
    if (!seen.insert(id).second) continue;
    if (CStockKey* k = GetPoolStockKey(id.c_str())) hit |= k->OnVeltSDataNotify(kind, record) ? 1 : 0;
  }
  return hit;
}

int CStockkeyPoolMgr::UpdateStocksData(LPCSTR ids) {
  int n = 0;
  for (const std::string& id : SplitIds(ids))
    if (CStockKey* k = GetPoolStockKey(id.c_str())) n += k->UpdateDBData(1) ? 1 : 0;
  return n;
}

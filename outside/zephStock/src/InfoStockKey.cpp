// Information tables of the quote cache and the keys' fixed pages.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "DBKeyInfo.h"
#include "zwin/Utf8.h"
#include "VeltInfoSim.h"
#include "VeltSim.h"
#include "sim/Info.h"
#include "sim/Market.h"
#include "zephStock.h"

namespace {

void LogOnce(const std::string& what) {
  static std::set<std::string> seen;
  if (seen.insert(what).second) std::fprintf(stderr, "zephStock: %s\n", what.c_str());
}

struct InfoTable {
  CPtrArray rows;  // CStringArray*, owned
  int subscribers = 0;
  ~InfoTable() {
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) delete static_cast<CStringArray*>(rows[i]);
  }
};

// Never destroyed: freeing every row only to end the process would cost the
// exit its time.
std::map<int, std::unique_ptr<InfoTable>>& Tables() {
  static auto& tables = *new std::map<int, std::unique_ptr<InfoTable>>;
  return tables;
}

std::unique_ptr<InfoTable> BuildTable(const std::vector<sim::InfoRow>& rows) {
  auto t = std::make_unique<InfoTable>();
  for (const sim::InfoRow& r : rows) {
    auto* a = new CStringArray;
    // The service writes Big5; the program reads its own code page and script.
    for (const std::string& text : r) a->Add(CString(zwin::ServerTextToAnsi(text, 950).c_str()));
    t->rows.Add(a);
  }
  return t;
}

// Tables built ahead: each taken once, by the first AddInfoData of its
// number. A null table is one the universe has not.
struct PreparedTables {
  std::mutex lock;  // held for the whole preparation
  std::shared_ptr<const sim::Universe> universe;
  std::map<int, std::unique_ptr<InfoTable>> tables;
};
PreparedTables& Prepared() {
  static PreparedTables prepared;
  return prepared;
}

// The table prepared for this universe, if any: found says whether one was
// (a null table: the universe has none of that number).
std::unique_ptr<InfoTable> TakePrepared(const sim::Universe& u, int table, bool& found) {
  PreparedTables& p = Prepared();
  std::lock_guard<std::mutex> g(p.lock);
  found = false;
  if (p.universe.get() != &u) return nullptr;
  auto it = p.tables.find(table);
  if (it == p.tables.end()) return nullptr;
  found = true;
  std::unique_ptr<InfoTable> t = std::move(it->second);
  p.tables.erase(it);
  return t;
}

bool TeleIndexKey(const std::shared_ptr<zstock::KeyInfo>& info) { return info && info->teleIndex; }

// A page of the key now: the index's, or its symbol's.
bool ReadPage(const std::shared_ptr<zstock::KeyInfo>& info, const std::shared_ptr<sim::Market>& m,
              const sim::Symbol* s, int page, sim::FixPageAttr& a, std::string* data) {
  if (!m) return false;
  if (!TeleIndexKey(info)) return s && sim::FixPage(*m, s->index, page, a, data);
  if (page != 0) return false;
  sim::TeleIndexPage(m->GetUniverse(), a, data);
  return true;
}
}  // namespace

CPtrArray* CStockKey::GetInfoArray(int table) {
  auto it = Tables().find(table);
  return it == Tables().end() ? nullptr : &it->second->rows;
}

BOOL CStockKey::GetInfoStringArray(int table, LPCSTR label, CStringArray* out, LPCSTR, int) {
  if (out) out->RemoveAll();
  CPtrArray* rows = GetInfoArray(table);
  if (!rows || !label || !out) return FALSE;
  for (INT_PTR i = 0; i < rows->GetSize(); ++i) {
    auto* row = static_cast<CStringArray*>(rows->GetAt(i));
    if (row && row->GetSize() > 0 && row->GetAt(0) == label) {
      out->Copy(*row);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CStockKey::AddInfoData(int table) {
  auto& tables = Tables();
  auto it = tables.find(table);
  if (it != tables.end()) {
    ++it->second->subscribers;
    return TRUE;
  }
  std::shared_ptr<sim::Market> m = VeltAttachedMarket();
  if (!m) {
    LogOnce("information tables without market data");
    return FALSE;
  }
  bool prepared = false;
  std::unique_ptr<InfoTable> t = TakePrepared(m->GetUniverse(), table, prepared);
  if (!prepared) {
    std::vector<sim::InfoRow> rows;
    if (sim::InfoTable(m->GetUniverse(), table, rows)) t = BuildTable(rows);
  }
  // A table the service does not publish is its answer, not a fault: the
  // start subscribes every table the service may have, and the reader of one
  // copes without it.
  if (!t) return FALSE;
  t->subscribers = 1;
  tables[table] = std::move(t);
  VeltSimNotifyInfoTable(table);
  return TRUE;
}

BOOL CStockKey::RemoveInfoData(int table) {
  auto it = Tables().find(table);
  if (it == Tables().end() || it->second->subscribers == 0) return FALSE;
  // The rows stay: windows keep pointers into a loaded table.
  --it->second->subscribers;
  return TRUE;
}

void CStockKey::PrepareInfoData(std::shared_ptr<const sim::Universe> universe, const int* tables, int count) {
  if (!universe) return;
  PreparedTables& p = Prepared();
  std::lock_guard<std::mutex> g(p.lock);
  p.tables.clear();
  p.universe = std::move(universe);
  std::vector<sim::InfoRow> rows;
  for (int i = 0; i < count; ++i)
    p.tables[tables[i]] = sim::InfoTable(*p.universe, tables[i], rows) ? BuildTable(rows) : nullptr;
}

void CStockKey::FreeInfoData() {
  Tables().clear();
  PreparedTables& p = Prepared();
  std::lock_guard<std::mutex> g(p.lock);
  p.tables.clear();
  p.universe.reset();
}

zstock::KeyInfo::~KeyInfo() {
  for (const auto& [page, state] : pages)
    for (int i = 0; i < state.subscribers; ++i) VeltSimWatchFixPage(pageSymbol.c_str(), page, false);
}

zstock::KeyInfo& zstock::InfoOf(std::shared_ptr<KeyInfo>& p) {
  if (!p) p = std::make_shared<KeyInfo>();
  return *p;
}

int CStockKey::GetExtendAttr(int number, CString& text) const {
  text.Empty();
  if (!m_symbol) return kStockNoValue;
  ExtAttr* r = nullptr;
  int count = 0;
  const BOOL ok = VeltGetExtendAttr(number, m_symbol->id.c_str(), &r, &count);
  if (ok && count > 0) text = CString(r[0].text, static_cast<int>(strnlen(r[0].text, sizeof r[0].text)));
  delete[] r;
  return ok && count > 0 && !text.IsEmpty() ? text.GetLength() : kStockNoValue;
}

int CStockKey::ReadExtendAttr(ExtAttr** out) const {
  if (!out) return 0;
  *out = nullptr;
  if (TeleIndexKey(m_info)) {
    *out = new ExtAttr[1]{};
    (*out)->number = 201;
    std::snprintf((*out)->text, sizeof (*out)->text, "%s", sim::TeleIndexDescriptor().c_str());
    return 1;
  }
  if (!m_symbol || !m_market) return 0;
  std::vector<ExtAttr> recs;
  static const int kNumbers[] = {3, 8, 10, 12, 17, 23};
  for (int n : kNumbers) {
    ExtAttr* r = nullptr;
    int count = 0;
    if (VeltGetExtendAttr(n, m_symbol->id.c_str(), &r, &count) && count > 0 && r[0].text[0]) recs.push_back(r[0]);
    delete[] r;
  }
  int number = 201;
  for (const std::string& d : sim::FixPageDescriptors(m_market->GetUniverse(), m_symbol->index)) {
    ExtAttr r{};
    r.number = static_cast<int16_t>(number++);
    std::snprintf(r.text, sizeof r.text, "%s", d.c_str());
    recs.push_back(r);
  }
  if (recs.empty()) return 0;
  *out = new ExtAttr[recs.size()];
  std::memcpy(*out, recs.data(), recs.size() * sizeof(ExtAttr));
  return static_cast<int>(recs.size());
}

BOOL CStockKey::SetupFixPage(LPCSTR id, LPCSTR appId) { return Setup(id, 0, nullptr, appId, 1, false); }

int CStockKey::GetFixPageAttrCount() const {
  if (TeleIndexKey(m_info)) return 1;
  if (!m_symbol || !m_market) return 0;
  return static_cast<int>(sim::FixPageDescriptors(m_market->GetUniverse(), m_symbol->index).size());
}

BOOL CStockKey::GetFixPageAttr(int page, ZephFixPageAttr* attr) const {
  if (!attr) return FALSE;
  sim::FixPageAttr a;
  if (!ReadPage(m_info, m_market, m_symbol, page, a, nullptr)) return FALSE;
  attr->nKind = a.kind;
  attr->nCount = a.count;
  attr->nLength = a.length;
  return TRUE;
}

// A watched page is announced by the proxy as kind 24 when it changes.
BOOL CStockKey::AddFixPage(int page, int) {
  ZephFixPageAttr a;
  if (!GetFixPageAttr(page, &a)) return FALSE;
  if (TeleIndexKey(m_info)) return TRUE;  // the index does not change: nothing to watch
  zstock::KeyInfo& info = zstock::InfoOf(m_info);
  if (!info.pages.empty() && info.pageSymbol != m_symbol->id) {
    LogOnce("fixed pages of two symbols on one key");
    return FALSE;
  }
  if (!VeltSimWatchFixPage(m_symbol->id.c_str(), page, true)) return FALSE;
  info.pageSymbol = m_symbol->id;
  ++info.pages[page].subscribers;
  return TRUE;
}

BOOL CStockKey::RemoveFixPage(int page) {
  if (!m_info) return FALSE;
  if (m_info->teleIndex) return page == 0;
  auto it = m_info->pages.find(page);
  if (it == m_info->pages.end() || it->second.subscribers == 0) return FALSE;
  VeltSimWatchFixPage(m_info->pageSymbol.c_str(), page, false);
  if (--it->second.subscribers == 0) m_info->pages.erase(it);
  return TRUE;
}

int CStockKey::ReadFixPageField(int page, int first, int count, CString& text) {
  text.Empty();
  if (first < 0 || count <= 0) return 0;
  sim::FixPageAttr a;
  std::string data;
  if (!ReadPage(m_info, m_market, m_symbol, page, a, &data) || first >= a.count) return 0;
  int n = std::min(count, a.count - first);
  const size_t from = static_cast<size_t>(first) * static_cast<size_t>(a.length);
  const size_t len = static_cast<size_t>(n) * static_cast<size_t>(a.length);
  // The service's Big5 records, fixed-length: converted character by character at their widths.
  const std::string records = zwin::ServerRecordToAnsi(std::string_view(data).substr(from, len), 950);
  text = CString(records.data(), static_cast<int>(records.size()));
  if (m_info) {
    auto it = m_info->pages.find(page);
    if (it != m_info->pages.end()) it->second.lastRead = data;
  }
  return static_cast<int>(len);
}

BOOL CStockKey::IsFixPageUpdated(int page) const {
  if (!m_symbol || !m_market || !m_info) return FALSE;
  auto it = m_info->pages.find(page);
  if (it == m_info->pages.end()) return FALSE;
  sim::FixPageAttr a;
  std::string data;
  return sim::FixPage(*m_market, m_symbol->index, page, a, &data) && data != it->second.lastRead;
}

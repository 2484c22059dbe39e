// A key's data blocks: fetched from the market-data service on
// UpdateDBData, announced as kind 8, read by item.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "DBKeyInfo.h"
#include "VeltInfoSim.h"
#include "sim/Info.h"
#include "sim/Market.h"
#include "zephStock.h"
#include "zwin/Utf8.h"

namespace {

// The set keeps each distinct text for the life of the process, so a block that stays missing is
// reported once per symbol however often it is asked for.
void LogOnce(const std::string& what) {
  static std::set<std::string> seen;
  if (seen.insert(what).second) std::fprintf(stderr, "zephStock: %s\n", what.c_str());
}

// A null parameter and an empty one give the same map key, so a block stored under one is found
// under the other.
std::string Param(LPCSTR p) { return p ? p : ""; }

}  // namespace

BOOL CStockKey::UpdateDBData(int block, LPCSTR param) {
  if (!m_symbol || !m_market) return FALSE;
  std::vector<sim::DBItem> items;
  if (!sim::DBBlock(*m_market, m_symbol->index, block, Param(param), items)) {
    LogOnce("no data block " + std::to_string(block) + " for " + m_symbol->id);
    // A failed fetch also drops the items of an earlier one, so readers then see a count of 0 and
    // not stale data.
    if (m_info) m_info->blocks.erase({block, Param(param)});
    return FALSE;
  }
  // The block is built aside and moved in whole. Arrays handed out earlier for the same block and
  // parameter are destroyed by that move.
  zstock::DBBlockItems got;
  for (const sim::DBItem& it : items) {
    auto a = std::make_unique<CStringArray>();
    // The service's texts are Big5: they enter the edition here.
    for (const std::string& t : it.texts) a->Add(CString(zwin::ServerTextToAnsi(t, 950).c_str()));
    // Dates and items grow together, so one index serves both.
    got.dates.push_back(it.date);
    got.items.push_back(std::move(a));
  }
  zstock::InfoOf(m_info).blocks[{block, Param(param)}] = std::move(got);
  // The notice comes after the store, so whoever reacts to it finds the new items. It names the
  // symbol and block but not the parameter.
  VeltSimNotifyDBData(m_symbol->id.c_str(), block);
  return TRUE;
}

namespace {
const zstock::DBBlockItems* Find(const std::shared_ptr<zstock::KeyInfo>& info, int block, LPCSTR param) {
  if (!info) return nullptr;
  auto it = info->blocks.find({block, Param(param)});
  return it == info->blocks.end() ? nullptr : &it->second;
}
}  // namespace

int CStockKey::GetDBItemCount(int block, LPCSTR param) const {
  const zstock::DBBlockItems* b = Find(m_info, block, param);
  return b ? static_cast<int>(b->items.size()) : 0;
}

// The key keeps ownership of the array. The pointer holds until this block and parameter are
// updated again or removed.
CStringArray* CStockKey::GetDBItemStringArrayAt(int block, int index, LPCSTR param) const {
  const zstock::DBBlockItems* b = Find(m_info, block, param);
  if (!b || index < 0 || static_cast<size_t>(index) >= b->items.size()) return nullptr;
  return b->items[static_cast<size_t>(index)].get();
}

int CStockKey::GetDBItemDateAt(int block, int index, LPCSTR param) const {
  const zstock::DBBlockItems* b = Find(m_info, block, param);
  if (!b || index < 0 || static_cast<size_t>(index) >= b->dates.size()) return -1;
  return b->dates[static_cast<size_t>(index)];
}

// Scans all the dates, so the items need no order; 0 means no block or no items, unlike the -1 of
// GetDBItemDateAt.
int CStockKey::GetDBDataDate(int block, LPCSTR param) const {
  const zstock::DBBlockItems* b = Find(m_info, block, param);
  int newest = 0;
  if (b)
    for (int d : b->dates) newest = std::max(newest, d);
  return newest;
}

// Removes the block under every parameter, and returns FALSE when none was held.
BOOL CStockKey::RemoveDBDataType(int block) {
  if (!m_info) return FALSE;
  bool any = false;
  for (auto it = m_info->blocks.begin(); it != m_info->blocks.end();) {
    if (it->first.first == block) {
      it = m_info->blocks.erase(it);
      any = true;
    } else {
      ++it;
    }
  }
  return any ? TRUE : FALSE;
}

// On success the caller owns the buffer and must release it with delete[]. The length leaves out
// the closing zero byte.
BOOL CStockKey::GetDBBlockData(int block, char** data, int* length) {
  if (!data || !length) return FALSE;
  *data = nullptr;
  *length = 0;
  if (!m_symbol || !m_market) return FALSE;
  std::string text;
  if (!sim::DBBlockText(*m_market, m_symbol->index, block, text)) {
    LogOnce("no block data " + std::to_string(block));
    return FALSE;
  }
  text = zwin::ServerTextToAnsi(text, 950);
  *data = new char[text.size() + 1];
  std::memcpy(*data, text.c_str(), text.size() + 1);
  *length = static_cast<int>(text.size());
  return TRUE;
}

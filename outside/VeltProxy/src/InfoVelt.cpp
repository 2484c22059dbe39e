// Information data and symbol groups of the market-data proxy.
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "MsgPump.h"
#include "VeltInfoSim.h"
#include "VeltProxy.h"
#include "SymbolGroupVelt.h"
#include "VeltSim.h"
#include "sim/Info.h"
#include "zwin/Utf8.h"

namespace {

// Prints a given message to stderr a single time per process, so a caller that polls doesn't flood
// the log. The whole text is the key: messages that carry an item id are logged once for each id.
void LogOnce(const std::string& what) {
  static std::mutex lock;
  static std::set<std::string> seen;
  std::lock_guard<std::mutex> g(lock);
  if (seen.insert(what).second) std::fprintf(stderr, "VeltProxy: %s\n", what.c_str());
}

// The first member the universe knows decides the exchange; later members aren't looked at. Null
// when no member is known, and VeltGetSubGroup then leaves such a group out of its top level.
const sim::Exchange* ExchangeOfGroup(const sim::Universe& u, const sim::SymbolGroup& g) {
  for (const std::string& id : g.members)
    if (const sim::Symbol* s = u.FindSymbol(id)) return u.FindExchange(s->exchange);
  return nullptr;
}

void FillGroup(const sim::SymbolGroup& g, bool category, GroupInfo& r) {
  std::memset(&r, 0, sizeof r);
  r.category = static_cast<int16_t>(g.category);
  veltmsg::CopyField(r.code, sizeof r.code, g.id);
  veltmsg::CopyText(r.name, sizeof r.name, g.name);
  r.flag = category ? 1 : 0;
}

std::mutex& HeldLock() {
  static std::mutex lock;
  return lock;
}
// The returned reference is to shared state: hold HeldLock for as long as the set is used.
std::set<int>& HeldItems() {
  static std::set<int> held;
  return held;
}

// A Big5 document of the server in the edition's code page and script, its
// declaration naming what it now is.
std::string EditionXml(const std::string& big5) {
  std::string xml = zwin::ServerTextToAnsi(big5, 950);
  if (zwin::AnsiCodePage() != 936) return xml;
  const std::string declared = "encoding=\"big5\"";
  // Both searches run on the converted text. The name is replaced only when it stands before the
  // closing "?>", so the same words further down in the document stay as they are.
  const size_t end = xml.find("?>");
  const size_t at = xml.find(declared);
  if (at != std::string::npos && at < end) xml.replace(at, declared.size(), "encoding=\"gbk\"");
  return xml;
}

}  // namespace

// Holds aren't counted: one release undoes any number of holds for the same id.
void VeltSimHoldInfoData(int id, bool hold) {
  std::lock_guard<std::mutex> g(HeldLock());
  if (hold)
    HeldItems().insert(id);
  else
    HeldItems().erase(id);
}

// Three outcomes: FALSE with null data, TRUE with null data and length 0 while the item is held,
// and TRUE with a new[] buffer that passes to the caller. Callers must therefore test the pointer
// as well as the result.
BOOL VeltGetInfoData(int id, char** data, int* length) {
  if (!data || !length) return FALSE;
  *data = nullptr;
  *length = 0;
  std::shared_ptr<sim::Market> m = VeltAttachedMarket();
  if (!m) {
    LogOnce("VeltGetInfoData without market data");
    return FALSE;
  }
  std::string xml;
  if (!sim::InfoData(m->GetUniverse(), id, xml)) {
    LogOnce("no information item " + std::to_string(id));
    return FALSE;
  }
  {
    // Checked after the lookup, so an unknown id gives FALSE even while it is held.
    std::lock_guard<std::mutex> g(HeldLock());
    if (HeldItems().count(id)) return TRUE;  // known, its data still to come
  }
  xml = EditionXml(xml);
  *data = new char[xml.size() + 1];
  // The terminating zero is copied too, but length leaves it out.
  std::memcpy(*data, xml.c_str(), xml.size() + 1);
  *length = static_cast<int>(xml.size());
  return TRUE;
}

BOOL VeltGetSubGroup(int exchange, const char* parent, GroupInfo** out, int* count) {
  if (!out || !count) return FALSE;
  *out = nullptr;
  *count = 0;
  std::shared_ptr<sim::Market> m = VeltAttachedMarket();
  if (!m) {
    LogOnce("VeltGetSubGroup without market data");
    return FALSE;
  }
  const sim::Universe& u = m->GetUniverse();
  const std::string want = parent ? parent : "";
  std::vector<const sim::SymbolGroup*> picked;
  for (const sim::SymbolGroup& g : u.Groups()) {
    if (g.parent != want) continue;
    const sim::Exchange* e = ExchangeOfGroup(u, g);
    // The exchange filters only top-level groups. Once a parent is given, its children are
    // returned whatever their exchange.
    if (want.empty() && (!e || e->number != exchange)) continue;
    picked.push_back(&g);
  }
  if (picked.empty()) return FALSE;
  *out = new GroupInfo[picked.size()];
  for (size_t i = 0; i < picked.size(); ++i) {
    bool hasChildren = false;
    // A group counts as a category when at least one other entry names it as parent; FillGroup
    // turns that into flag 1.
    for (const sim::SymbolGroup& c : u.Groups()) hasChildren |= c.parent == picked[i]->id;
    FillGroup(*picked[i], hasChildren, (*out)[i]);
  }
  *count = static_cast<int>(picked.size());
  return TRUE;
}

BOOL VeltGetGroupSymbol(const char* group, SymbolInfo** out, int* count, int) {
  if (!out || !count) return FALSE;
  *out = nullptr;
  *count = 0;
  std::shared_ptr<sim::Market> m = VeltAttachedMarket();
  if (!m || !group) {
    if (!m) LogOnce("VeltGetGroupSymbol without market data");
    return FALSE;
  }
  const sim::Universe& u = m->GetUniverse();
  const sim::SymbolGroup* g = u.FindGroup(group);
  if (!g) return FALSE;
  std::vector<SymbolInfo> recs;
  for (const std::string& id : g->members) {
    const sim::Symbol* s = u.FindSymbol(id);
    // Members unknown to the universe are skipped, so count can be lower than the group's member
    // list; if none is left the call returns FALSE.
    if (!s) continue;
    SymbolInfo r;
    std::memset(&r, 0, sizeof r);
    const sim::Exchange* e = u.FindExchange(s->exchange);
    r.exchange = static_cast<int16_t>(e ? e->number : 0);
    veltmsg::CopyField(r.id, sizeof r.id, s->id);
    veltmsg::CopyField(r.code, sizeof r.code, s->code);
    veltmsg::CopyText(r.name, sizeof r.name, s->name);
    r.attr = static_cast<uint16_t>(s->type);
    recs.push_back(r);
  }
  if (recs.empty()) return FALSE;
  *out = new SymbolInfo[recs.size()];
  std::memcpy(*out, recs.data(), recs.size() * sizeof(SymbolInfo));
  *count = static_cast<int>(recs.size());
  return TRUE;
}

// TRUE means the notice was queued on the push thread, not that the window has it. The record
// holds the id in bytes 0 to 19 and the block number as four bytes from 20.
BOOL VeltSimNotifyDBData(const char* id, int block) {
  if (!id || !*id || !veltmsg::NotifyWindow()) return FALSE;
  // Copied because the job runs later, when the caller's pointer may no longer be valid.
  std::string sid = id;
  veltmsg::Post([sid, block] {
    unsigned char rec[kVeltNotifySize] = {};
    veltmsg::CopyField(reinterpret_cast<char*>(rec), 20, sid);
    int32_t k = block;
    std::memcpy(rec + 20, &k, 4);
    veltmsg::Notify(VELTS_DBDATA, rec);
  });
  return TRUE;
}

BOOL VeltSimNotifyInfoTable(int table) {
  if (!veltmsg::NotifyWindow()) return FALSE;
  veltmsg::Post([table] {
    unsigned char rec[kVeltNotifySize] = {};
    // The record carries the table number in its first two bytes, so it has to fit 16 bits.
    int16_t t = static_cast<int16_t>(table);
    std::memcpy(rec, &t, 2);
    veltmsg::Notify(VELTS_INFOTABLE, rec);
  });
  return TRUE;
}

namespace {
struct SymbolGroupRow {
  const char* symbol;
  const char* code;
  const char* name;
  int category;
};
// Industry (G04510) and theme (G04010) groups of a few listed symbols.
const SymbolGroupRow kSymbolGroups[] = {
    {"2330.TW", "G04510", "產業", 1},      {"2330.TW", "G14510064", "晶圓代工", 0},
    {"2330.TW", "G14510063", "半導體業", 0}, {"2330.TW", "G04010", "概念", 1},
    {"2330.TW", "G14010020", "AI概念", 0},  {"2330.TW", "G14010050", "蘋果概念", 0},
    {"2317.TW", "G04510", "產業", 1},      {"2317.TW", "G14510067", "其他電子業", 0},
    {"2317.TW", "G04010", "概念", 1},      {"2317.TW", "G14010070", "電動車概念", 0},
    {"0700.HK", "G04010", "概念", 1},      {"0700.HK", "G14010060", "網路平台", 0},
};
// Layout: bytes 0 and 1 stay zero, code at 2 (17 bytes), name at 19 (49 bytes), category at 68 (4
// bytes), which makes 72.
constexpr int kSymbolGroupRecord = 72;
}  // namespace

BOOL VeltFindSymbolGroup(const char* id, const char*, const char*, unsigned char** out, int* count) {
  if (!out || !count) return FALSE;
  *out = nullptr;
  *count = 0;
  if (!id) return FALSE;
  int n = 0;
  // Counts first so that one block can hold all the records: "2330.TW" matches six rows, giving 6
  // * 72 = 432 bytes. The id must match exactly, including case.
  for (const SymbolGroupRow& r : kSymbolGroups) n += strcmp(r.symbol, id) == 0;
  if (n == 0) return FALSE;
  unsigned char* buf = new unsigned char[static_cast<size_t>(n) * kSymbolGroupRecord]();
  int i = 0;
  for (const SymbolGroupRow& r : kSymbolGroups) {
    if (strcmp(r.symbol, id) != 0) continue;
    unsigned char* p = buf + static_cast<size_t>(i++) * kSymbolGroupRecord;
    snprintf(reinterpret_cast<char*>(p + 2), 17, "%s", r.code);
    veltmsg::CopyText(reinterpret_cast<char*>(p + 19), 49, r.name);
    memcpy(p + 68, &r.category, sizeof r.category);
  }
  *out = buf;
  *count = n;
  return TRUE;
}

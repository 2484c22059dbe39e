#include "sim/Universe.h"

#include <strings.h>

#include <algorithm>

namespace sim {

namespace {

std::string Upper(const std::string& s) {
  std::string r = s;
  // ASCII only: ids are ASCII, and a DBCS trail byte must not change.
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  if (prefix.size() > s.size()) return false;
  return Upper(s.substr(0, prefix.size())) == Upper(prefix);
}

// Byte search that only matches at character starts of a CP950 text.
bool ContainsDbcs(const std::string& hay, const std::string& needle) {
  if (needle.empty()) return true;
  for (size_t i = 0; i + needle.size() <= hay.size();) {
    if (hay.compare(i, needle.size(), needle) == 0) return true;
    const unsigned char c = static_cast<unsigned char>(hay[i]);
    i += (c >= 0x81 && c <= 0xFE && i + 1 < hay.size()) ? 2 : 1;
  }
  return false;
}

}  // namespace

const Exchange* Universe::FindExchange(const std::string& code) const {
  for (const Exchange& e : m_exchanges)
    if (Upper(e.code) == Upper(code)) return &e;
  return nullptr;
}

const Exchange* Universe::FindExchange(int number) const {
  for (const Exchange& e : m_exchanges)
    if (e.number == number) return &e;
  return nullptr;
}

const TickRule* Universe::FindTickRule(const std::string& id) const {
  for (const TickRule& r : m_tickRules)
    if (r.id == id) return &r;
  return nullptr;
}

const Symbol* Universe::FindSymbol(const std::string& id) const {
  const int i = IndexOf(id);
  return i < 0 ? nullptr : &m_symbols[static_cast<size_t>(i)];
}

int Universe::HistoryStart() const {
  int d = m_baseDate - 100000;
  if (!IsValidDate(d)) d -= 1;  // 29 February of a leap year: the 28th ten years back
  return IsValidDate(d) ? d : m_baseDate;
}

int Universe::IndexOf(const std::string& id) const {
  auto it = m_byId.find(Upper(id));
  return it == m_byId.end() ? -1 : it->second;
}

std::vector<const Symbol*> Universe::Find(const std::string& text, size_t max, const std::string& exchange,
                                          NameReading readName) const {
  std::vector<const Symbol*> out;
  if (text.empty() || max == 0) return out;
  auto other = [&](const Symbol& s) { return !exchange.empty() && strcasecmp(s.exchange.c_str(), exchange.c_str()) != 0; };
  for (const Symbol& s : m_symbols) {
    if (other(s)) continue;
    if (StartsWithNoCase(s.code, text) || StartsWithNoCase(s.id, text)) {
      out.push_back(&s);
      if (out.size() >= max) return out;
    }
  }
  for (const Symbol& s : m_symbols) {
    if (other(s) || StartsWithNoCase(s.code, text) || StartsWithNoCase(s.id, text)) continue;
    if (ContainsDbcs(readName ? readName(s.name) : s.name, text)) {
      out.push_back(&s);
      if (out.size() >= max) break;
    }
  }
  return out;
}

std::vector<const Symbol*> Universe::OfExchange(const std::string& code) const {
  std::vector<const Symbol*> out;
  for (const Symbol& s : m_symbols)
    if (Upper(s.exchange) == Upper(code)) out.push_back(&s);
  return out;
}

std::vector<const Symbol*> Universe::OptionChain(const std::string& underlying, int yyyymm) const {
  std::vector<const Symbol*> out;
  for (const Symbol& s : m_symbols)
    // The monthly series: a weekly one (with a week code) expires inside its month.
    if (s.type == SymbolType::Option && Upper(s.underlying) == Upper(underlying) &&
        (yyyymm == 0 || s.contractMonth == yyyymm) && !s.extra.count("week"))
      out.push_back(&s);
  std::stable_sort(out.begin(), out.end(), [](const Symbol* a, const Symbol* b) {
    if (a->contractMonth != b->contractMonth) return a->contractMonth < b->contractMonth;
    if (a->strike != b->strike) return a->strike < b->strike;
    return a->callPut == 'C' && b->callPut != 'C';
  });
  return out;
}

const SymbolGroup* Universe::FindGroup(const std::string& id) const {
  for (const SymbolGroup& g : m_groups)
    if (g.id == id) return &g;
  return nullptr;
}

bool Universe::AddGroupMember(const std::string& group, const std::string& symbol) {
  bool added = false;
  for (SymbolGroup& g : m_groups)
    if (g.id == group && std::find(g.members.begin(), g.members.end(), symbol) == g.members.end()) {
      g.members.push_back(symbol);
      added = true;
    }
  return added;
}

const ServerGroup* Universe::FindServerGroup(const std::string& id) const {
  for (const ServerGroup& g : m_serverGroups)
    if (!id.empty() && strcasecmp(g.id.c_str(), id.c_str()) == 0) return &g;
  return nullptr;
}

const ServerGroup* Universe::ServerGroupOfHost(const std::string& rt) const {
  for (const ServerGroup& g : m_serverGroups)
    if (!rt.empty() && strcasecmp(g.rt.c_str(), rt.c_str()) == 0) return &g;
  return nullptr;
}

bool Universe::AddServerGroup(ServerGroup g) {
  if (g.id.empty() || g.rt.empty() || FindServerGroup(g.id) || ServerGroupOfHost(g.rt)) return false;
  m_serverGroups.push_back(std::move(g));
  return true;
}

const std::map<std::string, std::string>* Universe::Table(const std::string& name) const {
  auto it = m_tables.find(name);
  return it == m_tables.end() ? nullptr : &it->second;
}

bool Universe::AddExchange(Exchange e) {
  if (e.code.empty() || FindExchange(e.code) || FindExchange(e.number)) return false;
  m_exchanges.push_back(std::move(e));
  return true;
}

bool Universe::AddTickRule(TickRule r) {
  if (r.id.empty() || FindTickRule(r.id) || !r.IsValid()) return false;
  m_tickRules.push_back(std::move(r));
  return true;
}

bool Universe::AddSymbol(Symbol s) {
  if (s.id.empty() || m_byId.count(Upper(s.id))) return false;
  s.index = static_cast<int>(m_symbols.size());
  m_byId[Upper(s.id)] = s.index;
  m_symbols.push_back(std::move(s));
  return true;
}

void Universe::SortExchanges() {
  std::stable_sort(m_exchanges.begin(), m_exchanges.end(),
                   [](const Exchange& a, const Exchange& b) { return a.order < b.order; });
}

}  // namespace sim

#pragma once
// The scenario: exchanges, tick rules, the calendar, symbols and groups.
// Read once (LoadScenario), then read-only: safe to share between threads.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "sim/Calendar.h"
#include "sim/Exchange.h"
#include "sim/Problems.h"
#include "sim/Symbol.h"

namespace sim {

// A server group of the simulated service: the hosts a client of that group
// uses (names inside the simulation, not network addresses). The first
// group of the scenario is the default one.
struct ServerGroup {
  std::string id, name;  // name CP950
  std::string html, db, rt, pull;
  int port = 0;
};

class Universe {
 public:
  // Reads a scenario file (XML, CP950). Returns null only when nothing could
  // be read (no file, not XML); bad elements are skipped and reported.
  static std::unique_ptr<Universe> LoadScenario(const std::string& path, LoadProblems& problems);
  static std::unique_ptr<Universe> LoadScenarioText(const std::string& text, const std::string& name,
                                                    LoadProblems& problems);
  // LoadScenario once for every caller of the same unchanged file while one
  // of them holds it (the proxies of one process each ask for the image's
  // scenario at start); each caller gets the file's problems.
  static std::shared_ptr<const Universe> LoadShared(const std::string& path, LoadProblems& problems);

  uint64_t Seed() const { return m_seed; }
  int BaseDate() const { return m_baseDate; }  // the live chain starts here
  // Daily history of stocks and indices reaches ten years before the base
  // date (those days are made backwards from the base date's reference).
  int HistoryStart() const;
  const Calendar& GetCalendar() const { return m_calendar; }

  // Exchanges in default order.
  const std::vector<Exchange>& Exchanges() const { return m_exchanges; }
  const Exchange* FindExchange(const std::string& code) const;
  const Exchange* FindExchange(int number) const;
  const TickRule* FindTickRule(const std::string& id) const;
  const std::vector<TickRule>& TickRules() const { return m_tickRules; }  // in scenario order

  const std::vector<Symbol>& Symbols() const { return m_symbols; }
  const Symbol* FindSymbol(const std::string& id) const;  // exact id, case-insensitive
  int IndexOf(const std::string& id) const;               // -1 when unknown
  // Symbols whose code or id starts with text, or whose name contains it
  // (DBCS-aware); codes first, then names, each in universe order.
  // A non-empty exchange code keeps the search to that exchange's symbols.
  // A client searching in its own code page names how it reads the names.
  using NameReading = std::string (*)(const std::string& name);
  std::vector<const Symbol*> Find(const std::string& text, size_t max = 50, const std::string& exchange = "",
                                  NameReading readName = nullptr) const;
  std::vector<const Symbol*> OfExchange(const std::string& code) const;
  // The monthly options of an underlying and month (0 = all; weekly series
  // left out), by month, strike, call before put.
  std::vector<const Symbol*> OptionChain(const std::string& underlying, int yyyymm = 0) const;

  const std::vector<SymbolGroup>& Groups() const { return m_groups; }
  const SymbolGroup* FindGroup(const std::string& id) const;
  // Server groups, the default first; none when the scenario has none.
  const std::vector<ServerGroup>& ServerGroups() const { return m_serverGroups; }
  const ServerGroup* FindServerGroup(const std::string& id) const;      // case-insensitive
  const ServerGroup* ServerGroupOfHost(const std::string& rt) const;    // by its real-time host
  // Small code -> name tables (industries, ...), by table name.
  const std::map<std::string, std::string>* Table(const std::string& name) const;

  // Builders, used by the loader and by tests that make a universe by hand.
  void SetSeed(uint64_t seed) { m_seed = seed; }
  void SetBaseDate(int d) { m_baseDate = d; }
  Calendar& MutableCalendar() { return m_calendar; }
  bool AddExchange(Exchange e);
  bool AddTickRule(TickRule r);
  bool AddSymbol(Symbol s);  // false on a duplicate id
  void AddGroup(SymbolGroup g) { m_groups.push_back(std::move(g)); }
  // Every group of that id (each category's) gains the symbol at its end;
  // false when none does (no such group, or the symbol is there already).
  bool AddGroupMember(const std::string& group, const std::string& symbol);
  bool AddServerGroup(ServerGroup g);  // false on a duplicate id or host
  void SetTableEntry(const std::string& table, const std::string& key, const std::string& value) {
    m_tables[table][key] = value;
  }
  void SortExchanges();

 private:
  uint64_t m_seed = 1;
  int m_baseDate = 20260102;
  Calendar m_calendar;
  std::vector<Exchange> m_exchanges;
  std::vector<TickRule> m_tickRules;
  std::vector<Symbol> m_symbols;
  std::unordered_map<std::string, int> m_byId;  // upper-cased id
  std::vector<SymbolGroup> m_groups;
  std::vector<ServerGroup> m_serverGroups;
  std::map<std::string, std::map<std::string, std::string>> m_tables;
};

}  // namespace sim

/*
 * Keeps one process-wide table of alert lists, built on first use and extended by callers, and
 * picks a day's alerts for one of them. Look-ups and additions go through the same vector behind
 * Lists(), so a list's place decides both its number and which entry wins a search. AlertListItems
 * filters by the list's kind and exchange, not by its code.
 */
#include "sim/Signal.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "sim/Universe.h"

namespace sim {

namespace {
// Never destroyed, as the process ends with it.
std::vector<AlertList>& Lists() {
  static auto& lists = *new std::vector<AlertList>([] {
    using C = Alert::Code;
    struct Def {
      int code;
      const char* exchange;
      C kind;
      int colourClass;
      const char* name;
      const char* group;
    };
    // The big-lot alerts (134/135, 57/58, 64/65) are the ones whose lot
    // threshold the quote board's settings set.
    static const Def defs[] = {
        {1, "TW", C::LimitUp, 0, "漲停警示", "價格警示"},
        {2, "TW", C::LimitDown, 1, "跌停警示", "價格警示"},
        {3, "TW", C::Surge, 0, "急漲警示", "價格警示"},
        {4, "TW", C::Plunge, 1, "急跌警示", "價格警示"},
        {5, "TW", C::VolumeBurst, 2, "爆量警示", "量能警示"},
        {134, "TW", C::Surge, 0, "大單買進", "量能警示"},
        {135, "TW", C::Plunge, 1, "大單賣出", "量能警示"},
        {51, "HK", C::Surge, 0, "急漲警示", "價格警示"},
        {52, "HK", C::Plunge, 1, "急跌警示", "價格警示"},
        {53, "HK", C::VolumeBurst, 2, "爆量警示", "量能警示"},
        {57, "HK", C::Surge, 0, "大單買進", "量能警示"},
        {58, "HK", C::Plunge, 1, "大單賣出", "量能警示"},
        {61, "SH", C::LimitUp, 0, "漲停警示", "價格警示"},
        {62, "SH", C::LimitDown, 1, "跌停警示", "價格警示"},
        {63, "SH", C::VolumeBurst, 2, "爆量警示", "量能警示"},
        {64, "SH", C::Surge, 0, "大單買進", "量能警示"},
        {65, "SH", C::Plunge, 1, "大單賣出", "量能警示"},
    };
    std::vector<AlertList> out;
    for (const Def& d : defs) {
      AlertList l;
      // Numbers are 1-based places in the table, and AddAlertLists continues them.
      l.number = static_cast<int>(out.size()) + 1;
      char code[16];
      // Padded to six digits: code 5 of TW gives AL000005 and the id AL000005.TW.
      std::snprintf(code, sizeof code, "AL%06d", d.code);
      l.code = code;
      l.exchange = d.exchange;
      l.id = l.code + "." + l.exchange;
      l.name = d.name;
      l.kind = d.kind;
      l.colourClass = d.colourClass;
      l.group = d.group;
      out.push_back(l);
    }
    return out;
  }());
  return lists;
}
}  // namespace

const std::vector<AlertList>& AlertLists() { return Lists(); }

// Replaces the number the caller set and derives an id only where none is given. Growth may move
// the elements, so pointers from FindAlertList or AlertListOf must not be kept across this call.
void AddAlertLists(const std::vector<AlertList>& more) {
  std::vector<AlertList>& lists = Lists();
  for (AlertList l : more) {
    l.number = static_cast<int>(lists.size()) + 1;
    if (l.id.empty()) l.id = l.code + "." + l.exchange;
    lists.push_back(std::move(l));
  }
}

const AlertList* FindAlertList(const std::string& id) {
  for (const AlertList& l : AlertLists())
    if (strcasecmp(l.id.c_str(), id.c_str()) == 0) return &l;
  return nullptr;
}

// Several lists share a kind and the first in table order wins: Surge gives AL000003.TW, not 134
// or the HK one.
const AlertList* AlertListOf(Alert::Code code) {
  for (const AlertList& l : AlertLists())
    if (l.kind == code) return &l;
  return nullptr;
}

std::vector<Alert> AlertListItems(const Universe& u, const AlertList& list, const std::vector<Alert>& dayAlerts) {
  std::vector<Alert> out;
  for (const Alert& a : dayAlerts) {
    // The range test has to come before the symbol look-up below.
    if (a.code != list.kind || a.symbol < 0 || static_cast<size_t>(a.symbol) >= u.Symbols().size()) continue;
    if (u.Symbols()[static_cast<size_t>(a.symbol)].exchange != list.exchange) continue;
    out.push_back(a);
  }
  // Stable, so alerts of the same millisecond keep their order in dayAlerts.
  std::stable_sort(out.begin(), out.end(), [](const Alert& a, const Alert& b) { return a.timeMs < b.timeMs; });
  return out;
}

}  // namespace sim

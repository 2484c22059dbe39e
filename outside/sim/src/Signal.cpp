#include "sim/Signal.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "sim/Universe.h"

namespace sim {

const std::vector<AlertList>& AlertLists() {
  static const std::vector<AlertList> lists = [] {
    struct Def {
      Alert::Code kind;
      const char* name;
    };
    static const Def defs[] = {{Alert::Code::LimitUp, "漲停警示"},
                               {Alert::Code::LimitDown, "跌停警示"},
                               {Alert::Code::Surge, "急漲警示"},
                               {Alert::Code::Plunge, "急跌警示"},
                               {Alert::Code::VolumeBurst, "爆量警示"}};
    std::vector<AlertList> out;
    int n = 0;
    for (const Def& d : defs) {
      AlertList l;
      l.number = ++n;
      char code[16];
      std::snprintf(code, sizeof code, "AL%06d", n);
      l.code = code;
      l.id = l.code + ".TW";
      l.name = d.name;
      l.kind = d.kind;
      out.push_back(l);
    }
    return out;
  }();
  return lists;
}

const AlertList* FindAlertList(const std::string& id) {
  for (const AlertList& l : AlertLists())
    if (strcasecmp(l.id.c_str(), id.c_str()) == 0) return &l;
  return nullptr;
}

const AlertList* AlertListOf(Alert::Code code) {
  for (const AlertList& l : AlertLists())
    if (l.kind == code) return &l;
  return nullptr;
}

std::vector<Alert> AlertListItems(const Universe& u, const AlertList& list, const std::vector<Alert>& dayAlerts) {
  std::vector<Alert> out;
  for (const Alert& a : dayAlerts) {
    if (a.code != list.kind || a.symbol < 0 || static_cast<size_t>(a.symbol) >= u.Symbols().size()) continue;
    if (u.Symbols()[static_cast<size_t>(a.symbol)].exchange != "TW") continue;
    out.push_back(a);
  }
  std::stable_sort(out.begin(), out.end(), [](const Alert& a, const Alert& b) { return a.timeMs < b.timeMs; });
  return out;
}

}  // namespace sim

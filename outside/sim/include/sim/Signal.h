#pragma once
// Market alert lists: the pseudo-symbols "AL%06d.TW" that signal boards
// subscribe. Each list gathers the day's alerts of one kind (sim::Alert) of
// the Taiwan symbols, in time order; the sequence numbers run from 1 per
// list and trading date.
#include <string>
#include <vector>

#include "sim/News.h"

namespace sim {

class Universe;

struct AlertList {
  int number = 0;          // 1..
  std::string id;          // "AL000001.TW"
  std::string code;        // "AL000001"
  std::string name;        // CP950
  Alert::Code kind = Alert::Code::LimitUp;
};

// The fixed set of lists, by number.
const std::vector<AlertList>& AlertLists();
const AlertList* FindAlertList(const std::string& id);  // case-insensitive
const AlertList* AlertListOf(Alert::Code code);

// The alerts of a list among the day's alerts (Market::GetAlerts()), in list
// order: by time, then as the market raised them. Only symbols of the list's
// exchange count.
std::vector<Alert> AlertListItems(const Universe& u, const AlertList& list, const std::vector<Alert>& dayAlerts);

}  // namespace sim

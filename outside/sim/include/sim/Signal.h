#pragma once
// Market alert lists: the pseudo-symbols "AL%06d.<exchange>" that signal
// boards subscribe. Each list gathers the day's alerts of one kind
// (sim::Alert) of its exchange's symbols, in time order; the sequence numbers
// run from 1 per list and trading date. The colour class says how boards and
// pickers show it: 0 a rising kind, 1 a falling one, 2 neither.
#include <string>
#include <vector>

#include "sim/News.h"

namespace sim {

class Universe;

struct AlertList {
  int number = 0;          // 1.., the list's place in AlertLists()
  std::string id;          // "AL000001.TW"
  std::string code;        // "AL000001"
  std::string name;        // CP950
  Alert::Code kind = Alert::Code::LimitUp;
  std::string exchange;    // "TW", "HK", "SH"
  int colourClass = 2;
  std::string group;       // the alert group's name (CP950)
};

// The fixed set of lists, by number: Taiwan's first (AL000001 to AL000005
// as the signal boards have always had them), then Hong Kong's and
// Shanghai's.
const std::vector<AlertList>& AlertLists();
const AlertList* FindAlertList(const std::string& id);  // case-insensitive
// More definitions after the fixed ones (numbered on; an empty id is made
// from the code and exchange), for a benchmark's larger catalogue. Call it
// before anything reads the set: adding moves the definitions, so a
// reference taken earlier would dangle.
void AddAlertLists(const std::vector<AlertList>& more);
const AlertList* AlertListOf(Alert::Code code);

// The alerts of a list among the day's alerts (Market::GetAlerts()), in list
// order: by time, then as the market raised them. Only symbols of the list's
// exchange count.
std::vector<Alert> AlertListItems(const Universe& u, const AlertList& list, const std::vector<Alert>& dayAlerts);

}  // namespace sim

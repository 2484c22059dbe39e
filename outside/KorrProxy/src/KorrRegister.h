#pragma once
// The proxy's state for the update checks and the trading register (part of korr::State).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KorrProxy.h"

namespace korr {

struct CheckState {
  KORR_VERSIONINFO_PROC versionProc = nullptr;
  void* versionContext = nullptr;
  KORR_CONFIGINFO_PROC configProc = nullptr;
  void* configContext = nullptr;
  KORR_SYSMSGINFO_PROC sysMsgProc = nullptr;
  void* sysMsgContext = nullptr;
  bool autoVersion = true;
  uint32_t confirmedSeq = 0;
  std::string servicePath;  // empty: the install image's
  struct Entry {
    int kind;  // the notification kind that announced it (4, 5 or 6)
    std::string name;
    std::vector<KORR_UPDATEITEM> items;
  };
  std::vector<Entry> updates;  // of the last check of each kind
};

struct TradeService {
  KORR_TSINFO info{};
  std::vector<KORR_TSACCOUNT> accounts;
  int status = 0;
  std::map<std::pair<int, std::string>, std::string> holdings;  // (kind, account) -> ids
  std::map<int, long long> accDates;                             // account kind -> local midnight
};

struct TradeState {
  std::vector<TradeService> services;
  std::string extra, tradeExtra;  // the trade login's extra texts
  std::string brokerPath;         // empty: the install image's
  std::string execFolder;         // empty: the program folder
};

}  // namespace korr

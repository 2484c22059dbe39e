#pragma once
// The authorisation lists of a user, as the data service and a trade login
// that stands for it hand them out: the entitled exchanges (kind 0), the
// news providers (kind 1) and the feature rights (kind 2).
#include <string>
#include <vector>

#include "sim/Accounts.h"

namespace sim {

class Universe;

struct RightEntry {
  std::string id;
  std::string title;  // CP950: the exchange's name, else the id
  // The simulated service's entitlements do not run out.
  std::string startDate = "20000101", endDate = "20991231";
};

// newsAuth is the user's "NewsAuth" value (comma-separated provider codes);
// when it is empty a user with the "NEWS" right has every provider of the
// scenario's news desk. Without a universe exchanges are titled by code and
// the news desk is empty.
std::vector<std::string> NewsAuthCodes(const User& u, const Universe* universe, const std::string& newsAuth);
std::vector<RightEntry> RightList(const User& u, int kind, const Universe* universe, const std::string& newsAuth);

}  // namespace sim

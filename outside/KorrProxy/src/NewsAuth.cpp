/*
 * Fetches the session user's news provider codes from the rights simulation and joins them with
 * commas; without a session both results are empty.
 */
#include "NewsAuth.h"

#include "sim/Rights.h"

namespace korr {

std::vector<std::string> NewsAuthCodes(State& s, const std::string& extra) {
  if (!s.session) return {};
  return sim::NewsAuthCodes(s.session->user, GetUniverse(s), extra);
}

std::string NewsAuthText(State& s, const std::string& extra) {
  std::string r;
  for (const std::string& c : NewsAuthCodes(s, extra)) r += (r.empty() ? "" : ",") + c;
  return r;
}

}  // namespace korr

#include "NewsAuth.h"

#include "sim/News.h"

namespace korr {

std::vector<std::string> NewsAuthCodes(State& s, const std::string& extra) {
  std::vector<std::string> out;
  if (!s.session) return out;
  size_t start = 0;
  while (start <= extra.size()) {
    size_t end = extra.find(',', start);
    if (end == std::string::npos) end = extra.size();
    if (end > start) out.push_back(extra.substr(start, end - start));
    start = end + 1;
  }
  if (!out.empty() || !s.session->user.HasRight("NEWS")) return out;
  if (const sim::Universe* u = GetUniverse(s)) {
    sim::NewsDesk desk;
    desk.Build(*u);
    for (const sim::NewsProvider& p : desk.Providers()) out.push_back(p.id);
  }
  return out;
}

std::string NewsAuthText(State& s, const std::string& extra) {
  std::string r;
  for (const std::string& c : NewsAuthCodes(s, extra)) r += (r.empty() ? "" : ",") + c;
  return r;
}

}  // namespace korr

/*
 * Works out what a user may see, as lists of codes or of key and name pairs. RightList picks the
 * source by kind: 0 for exchanges, 1 for news, 2 for the plain rights, and an empty list for other
 * kinds. For news it relies on NewsAuthCodes, where an explicit list goes before the user's own
 * NEWS right.
 */
#include "sim/Rights.h"

#include "sim/News.h"
#include "sim/Universe.h"

namespace sim {

std::vector<std::string> NewsAuthCodes(const User& u, const Universe* universe, const std::string& newsAuth) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= newsAuth.size()) {
    size_t end = newsAuth.find(',', start);
    if (end == std::string::npos) end = newsAuth.size();
    // Empty pieces are dropped, so "A,,B" gives A and B, and "," counts as no list.
    if (end > start) out.push_back(newsAuth.substr(start, end - start));
    start = end + 1;
  }
  if (!out.empty() || !u.HasRight("NEWS") || !universe) return out;
  NewsDesk desk;
  desk.Build(*universe);
  for (const NewsProvider& p : desk.Providers()) out.push_back(p.id);
  return out;
}

std::vector<RightEntry> RightList(const User& u, int kind, const Universe* universe, const std::string& newsAuth) {
  std::vector<RightEntry> out;
  if (kind == 0) {
    for (const std::string& code : u.exchanges) {
      const Exchange* e = universe ? universe->FindExchange(code) : nullptr;
      // The key is the exchange's number as decimal digits (the code when the market has no such exchange).
      out.push_back({e ? std::to_string(e->number) : code, e ? e->name : code});
    }
  } else if (kind == 1) {
    for (const std::string& n : NewsAuthCodes(u, universe, newsAuth)) out.push_back({n, n});
  } else if (kind == 2) {
    for (const std::string& r : u.rights) out.push_back({r, r});
  }
  return out;
}

}  // namespace sim

// The simulated service's own server messages: read from their file, stamped when sent.
#include "sim/ServerMsgPlan.h"

#include <algorithm>
#include <cstdlib>
#include <pugixml.hpp>

#include "SimText.h"

namespace sim {
namespace {

// The opposite direction to ServerMsg::ToXml, which expects its texts in CP950. False means the
// text has characters that CP950 cannot express.
bool ToCp950(const std::string& in, std::string& out) { return detail::ConvertText("UTF-8", "CP950", in, out); }

}  // namespace

// False means the text as a whole is no plan, and then both results are empty. A bad message or
// list change is reported and skipped, and the result is still true.
bool ParseServerMsgPlan(const std::string& text, const std::string& name, std::vector<PlannedServerMsg>& out,
                        LoadProblems& problems, std::vector<PlannedListChange>* lists) {
  out.clear();
  if (lists) lists->clear();
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  const pugi::xml_node root = doc.child("ServerMessages");
  // Unlike a scenario, a plan with an XML error is refused as a whole, even if its root could be
  // read.
  if (!parsed || !root) {
    problems.push_back({name, parsed ? 0 : detail::LineOf(text, parsed.offset), "not a server-message plan"});
    return false;
  }
  const detail::LineIndex lines(text);
  for (pugi::xml_node n : root.children("Message")) {
    const int line = lines.Line(n.offset_debug());
    int64_t after = -1, type = 0;
    // Both ends are allowed: 0 is at once and 86400 is a full day. The starting value of -1 keeps
    // a missing time from passing as 0.
    if (!detail::ParseInt(n.attribute("after").value(), after) || after < 0 || after > 86400) {
      problems.push_back({name, line, "message without a time (after, 0-86400 seconds)"});
      continue;
    }
    if (!detail::ParseInt(n.attribute("type").value(), type) || type < ServerMsg::ForceLogout ||
        type > ServerMsg::ChangeGroup) {
      problems.push_back({name, line, "message of no known type (1-4)"});
      continue;
    }
    PlannedServerMsg p;
    p.afterSeconds = static_cast<int>(after);
    p.msg.type = static_cast<int>(type);
    p.msg.lang = n.attribute("lang").value();
    p.msg.serverGroup = n.attribute("group").value();
    p.msg.sourceId = n.attribute("source").value();
    bool ok = ToCp950(n.attribute("text").value(), p.msg.text) &&
              ToCp950(n.attribute("title").value(), p.msg.title) &&
              ToCp950(n.attribute("url").value(), p.msg.url);
    if (!ok) {
      problems.push_back({name, line, "message text without a CP950 form"});
      continue;
    }
    out.push_back(std::move(p));
  }
  // Sorted by time because the file may list messages in any order; a stable sort keeps file order
  // among those with equal times.
  std::stable_sort(out.begin(), out.end(),
                   [](const PlannedServerMsg& a, const PlannedServerMsg& b) { return a.afterSeconds < b.afterSeconds; });
  // Without a list to fill, ListChange elements are not read, so their mistakes are not reported
  // either.
  if (!lists) return true;
  for (pugi::xml_node n : root.children("ListChange")) {
    const int line = lines.Line(n.offset_debug());
    int64_t after = -1;
    if (!detail::ParseInt(n.attribute("after").value(), after) || after < 0 || after > 86400) {
      problems.push_back({name, line, "list change without a time (after, 0-86400 seconds)"});
      continue;
    }
    PlannedListChange c;
    c.afterSeconds = static_cast<int>(after);
    c.change.group = n.attribute("group").value();
    c.change.symbol = n.attribute("symbol").value();
    // Only presence is checked here; whether the group and symbol exist is not looked up.
    if (c.change.group.empty() || c.change.symbol.empty()) {
      problems.push_back({name, line, "list change without its group and symbol"});
      continue;
    }
    lists->push_back(std::move(c));
  }
  std::stable_sort(lists->begin(), lists->end(), [](const PlannedListChange& a, const PlannedListChange& b) {
    return a.afterSeconds < b.afterSeconds;
  });
  return true;
}

bool LoadServerMsgPlan(const std::string& path, std::vector<PlannedServerMsg>& out, LoadProblems& problems,
                       std::vector<PlannedListChange>* lists) {
  // Cleared before reading, so that a file that cannot be read does not leave an earlier plan in
  // place.
  out.clear();
  if (lists) lists->clear();
  std::string text;
  // An unreadable file returns false without adding a problem; a caller that needs the file has to
  // report it.
  if (!detail::ReadFile(path, text)) return false;
  return ParseServerMsgPlan(text, path, out, problems, lists);
}

// Fills in what is known only at sending. The id repeats the application's id because the message
// is addressed to the application, and both time fields get the same text.
void StampServerMsg(ServerMsg& msg, const std::string& appId, const std::string& now, int place) {
  msg.appId = appId;
  msg.idType = ServerMsg::App;
  msg.id = appId;
  msg.frameTime = now;
  msg.date = now;
  // The first eight characters of now are the date. With "20260102" and place 3 the number is
  // 2026010203, so numbers rise from day to day as long as place stays within 0 to 99.
  msg.seqNo = std::atoll(now.substr(0, 8).c_str()) * 100 + place;
}

}  // namespace sim

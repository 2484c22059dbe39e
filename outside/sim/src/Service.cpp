/*
 * Reads the published versions, configuration files and system messages from one XML text, and
 * compares version numbers. Load fetches the file and hands it to LoadText, which starts from an
 * empty object, so nothing of an earlier load remains. An entry that fails its checks is reported
 * with its line and skipped, while the rest is kept. A false result means there was no readable
 * document with a <Service> root.
 */
#include "sim/Service.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

#include "SimText.h"

namespace sim {

namespace {

// Checks the form only, fourteen digits as in yyyymmddhhmmss; the parts are not checked as a date.
bool IsTimeText(const std::string& t) {
  if (t.size() != 14) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

bool ServiceNotices::Load(const std::string& path, LoadProblems& problems) {
  std::string text;
  // An unreadable file empties the notices and returns false without adding a problem.
  if (!detail::ReadFile(path, text)) {
    *this = ServiceNotices();
    return false;
  }
  return LoadText(text, path, problems);
}

bool ServiceNotices::LoadText(const std::string& text, const std::string& name, LoadProblems& problems) {
  *this = ServiceNotices();
  pugi::xml_document doc;
  const pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!res) {
    problems.push_back({name, detail::LineOf(text, res.offset), std::string("not well-formed XML: ") + res.description()});
    return false;
  }
  const pugi::xml_node root = doc.child("Service");
  if (!root) {
    problems.push_back({name, 0, "no <Service> element"});
    return false;
  }
  const detail::LineIndex lines(text);
  for (pugi::xml_node n : root.children()) {
    const int line = lines.Line(n.offset_debug());
    const std::string tag = n.name();
    const std::string time = n.attribute("Time").value();
    if (tag == "Version") {
      PublishedVersion v{n.attribute("App").value(), n.attribute("Version").value(), n.attribute("Lang").value(),
                         n.attribute("File").value(), time, n.attribute("Address").value()};
      if (v.app.empty() || v.version.empty() || !IsTimeText(time)) {
        problems.push_back({name, line, "<Version> needs App, Version and a yyyymmddhhmmss Time"});
        continue;
      }
      versions.push_back(std::move(v));
    } else if (tag == "Config") {
      PublishedConfig c{n.attribute("Name").value(), n.attribute("File").value(), time, n.attribute("Address").value()};
      // The file is placed below the install folder: no way up out of it.
      if (c.name.empty() || c.file.empty() || !IsTimeText(time) || c.file.find("..") != std::string::npos) {
        problems.push_back({name, line, "<Config> needs Name, a File inside the install folder and a Time"});
        continue;
      }
      configs.push_back(std::move(c));
    } else if (tag == "Message") {
      int64_t seq = 0;
      // The upper bound is the largest 32-bit value; a larger number would be cut by the cast
      // below and could collide with another message.
      if (!detail::ParseInt(n.attribute("Seq").value(), seq) || seq <= 0 || seq > 0xFFFFFFFFLL || !IsTimeText(time)) {
        problems.push_back({name, line, "<Message> needs a positive Seq and a Time"});
        continue;
      }
      messages.push_back({static_cast<uint32_t>(seq), time, n.attribute("Text").value(), n.attribute("Address").value()});
    } else if (n.type() == pugi::node_element) {
      // Reached for elements only, so loose text between them is passed over without a problem.
      problems.push_back({name, line, "unknown element <" + tag + ">"});
    }
  }
  // Messages are put in order of their number, with file order kept among equal ones. Versions and
  // configs stay in file order.
  std::stable_sort(messages.begin(), messages.end(),
                   [](const SystemMessage& a, const SystemMessage& b) { return a.seq < b.seq; });
  return true;
}

// Compares part by part as numbers, not as text, so "1.10" is later than "1.9". Missing parts
// count as 0, which makes "1.2" equal to "1.2.0". The result is -1, 0 or 1.
int CompareVersions(const std::string& a, const std::string& b) {
  const std::vector<std::string> x = detail::SplitList(a, '.'), y = detail::SplitList(b, '.');
  for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
    // strtol reads the leading digits, so "3b" counts as 3 and a part without digits as 0.
    const long p = i < x.size() ? strtol(x[i].c_str(), nullptr, 10) : 0;
    const long q = i < y.size() ? strtol(y[i].c_str(), nullptr, 10) : 0;
    if (p != q) return p < q ? -1 : 1;
  }
  return 0;
}

}  // namespace sim

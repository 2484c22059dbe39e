#pragma once
// The service's reply text: attribute values escaped, rows as one element.
#include <string>
#include <utility>
#include <vector>

namespace simweb {

// Whether c must be escaped in an attribute value (a table: replies run to megabytes).
inline bool NeedsEscape(char c) {
  static const struct Table {
    bool t[256] = {};
    Table() { t['&'] = t['<'] = t['>'] = t['"'] = t['\''] = true; }
  } kTable;
  return kTable.t[static_cast<unsigned char>(c)];
}

inline void AppendEscaped(std::string& out, const std::string& s) {
  size_t i = 0;
  while (i < s.size() && !NeedsEscape(s[i])) ++i;
  if (i == s.size()) {
    out += s;
    return;
  }
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
}

inline std::string XmlEscape(const std::string& s) {
  std::string out;
  AppendEscaped(out, s);
  return out;
}

// ' a="v" ...' appended to out.
inline void AppendAttrs(std::string& out, const std::vector<std::pair<const char*, std::string>>& attrs) {
  for (const auto& [k, v] : attrs) {
    out.append(" ").append(k).append("=\"");
    AppendEscaped(out, v);
    out += '"';
  }
}

// <name a="v" .../>
inline std::string XmlElement(const char* name, const std::vector<std::pair<const char*, std::string>>& attrs) {
  std::string out = std::string("<") + name;
  AppendAttrs(out, attrs);
  return out + "/>";
}

// <name a="v" ...>inner</name>; inner already XML.
inline std::string XmlElement(const char* name, const std::vector<std::pair<const char*, std::string>>& attrs,
                              const std::string& inner) {
  std::string out = XmlElement(name, attrs);
  out.resize(out.size() - 2);
  return out + ">" + inner + "</" + name + ">";
}

}  // namespace simweb

#pragma once
// What the XML loaders share: a bad element reported with its file and line,
// and number attributes read so that a bad value is reported once and
// answered false. The loaders' readers build on XmlReader.
#include <pugixml.hpp>

#include <string>

#include "SimText.h"
#include "sim/Problems.h"

namespace sim::detail {

struct XmlReader {
  const std::string &text;
  const std::string &file;
  LoadProblems &problems;
  LineIndex lines{text};

  void Bad(const pugi::xml_node &n, const std::string &why) {
    problems.push_back({file, lines.Line(n.offset_debug()), why});
  }
  // A missing attribute is fine unless required.
  bool Int(const pugi::xml_node &n, const char *attr, int64_t &out,
           bool required = false) {
    return Read(n, attr, out, required, ParseInt, "a number");
  }
  // Price units; what names the value in the report ("a price").
  bool UnitsAs(const pugi::xml_node &n, const char *attr, int64_t &out,
               bool required, const char *what) {
    return Read(n, attr, out, required, ParseUnits, what);
  }

private:
  bool Read(const pugi::xml_node &n, const char *attr, int64_t &out,
            bool required, bool (*parse)(const char *, int64_t &),
            const char *what) {
    const pugi::xml_attribute a = n.attribute(attr);
    if (!a) {
      if (required)
        Bad(n, std::string("<") + n.name() + "> lacks " + attr);
      return !required;
    }
    if (!parse(a.value(), out)) {
      Bad(n, std::string("<") + n.name() + "> " + attr + " is not " + what);
      return false;
    }
    return true;
  }
};

} // namespace sim::detail

#pragma once
// What the XML loaders share: a bad element reported with its file and line,
// and number attributes read so that a bad value is reported once and
// answered false. The loaders' readers build on XmlReader.
#include <pugixml.hpp>

#include <optional>
#include <string>

#include "SimText.h"
#include "sim/Problems.h"

namespace sim::detail {

struct XmlReader {
  const std::string &text;
  const std::string &file;
  LoadProblems &problems;
  // Made on the first problem: a good file never needs it.
  std::optional<LineIndex> lineIndex;

  int Line(ptrdiff_t offset) {
    if (!lineIndex)
      lineIndex.emplace(text);
    return lineIndex->Line(offset);
  }
  void Bad(const pugi::xml_node &n, const std::string &why) {
    problems.push_back({file, Line(n.offset_debug()), why});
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

  // The same for an attribute the caller found already (empty: missing).
  bool Int(const pugi::xml_node &n, const pugi::xml_attribute &a,
           const char *attr, int64_t &out, bool required = false) {
    return Take(n, a, attr, out, required, ParseInt, "a number");
  }
  bool UnitsAs(const pugi::xml_node &n, const pugi::xml_attribute &a,
               const char *attr, int64_t &out, bool required,
               const char *what) {
    return Take(n, a, attr, out, required, ParseUnits, what);
  }

private:
  bool Read(const pugi::xml_node &n, const char *attr, int64_t &out,
            bool required, bool (*parse)(const char *, int64_t &),
            const char *what) {
    return Take(n, n.attribute(attr), attr, out, required, parse, what);
  }
  bool Take(const pugi::xml_node &n, const pugi::xml_attribute &a,
            const char *attr, int64_t &out, bool required,
            bool (*parse)(const char *, int64_t &), const char *what) {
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

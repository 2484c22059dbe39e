#pragma once
// Request class and command -> the page parsers that serve them, in run
// order, gated by the supported-market mask. The tables are data; a page
// whose parser is not built yet is served by a stand-in that refuses to
// build its request, so an unconverted reply never reads as success.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "XMLParser.h"

namespace tsw {

struct PageSpec {
  const char* className;
  const char* page;  // the file; empty for the page named by the request
};
struct DispatchRow {
  int requestClass, command;
  std::vector<PageSpec> pages;
};
const std::vector<DispatchRow>& DispatchTable();

using ParserList = std::vector<std::unique_ptr<CXMLParser>>;
bool CreatePageParsers(DWORD mask, int requestClass, int command, ParserList& out);

// The built page classes by name; the command chooses a page's form where it has two.
std::unique_ptr<CXMLParser> CreateBuiltPage(const std::string& className, int command);

}  // namespace tsw

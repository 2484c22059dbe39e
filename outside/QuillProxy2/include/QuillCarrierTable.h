#pragma once
// The web-service carrier's table: which proxy request goes to which page of
// the broker's web service (tsWend's request class and command), and whether
// it is sent over tsWend yet. Rows are switched on as their pages land; a
// request whose row is off, or that has none, is answered by the direct
// carrier the web-service carrier wraps.
#include <vector>

namespace quill {

struct CarrierRow {
  const char* request;  // the proxy's request kind
  int requestClass;
  int command;
  const char* page;
  bool overTsWend;
};
const std::vector<CarrierRow>& CarrierTable();

}  // namespace quill

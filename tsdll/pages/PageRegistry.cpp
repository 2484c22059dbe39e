#include "Dispatch.h"
#include "MatchPage.h"
#include "OrderPage.h"

namespace tsw {

std::unique_ptr<CXMLParser> CreateBuiltPage(const std::string& className) {
  if (className == "CXMLParser_Order") return std::make_unique<CXMLParser_Order>();
  if (className == "CXMLParser_Match") return std::make_unique<CXMLParser_Match>();
  return nullptr;
}

}  // namespace tsw

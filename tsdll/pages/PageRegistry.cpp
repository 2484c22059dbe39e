#include "Dispatch.h"
#include "OrderPage.h"

namespace tsw {

std::unique_ptr<CXMLParser> CreateBuiltPage(const std::string& className) {
  if (className == "CXMLParser_Order") return std::make_unique<CXMLParser_Order>();
  return nullptr;
}

}  // namespace tsw

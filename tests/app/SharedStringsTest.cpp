#include <gtest/gtest.h>

#include "SharedStrings.h"

namespace {

TEST(SharedStringsTest, ViewNamesAndTextsAreExact) {
  EXPECT_STREQ(ViewElementName(0), "View-0");
  EXPECT_STREQ(ViewElementName(12), "View-12");
  // Case matters: the documents are compared as they are written.
  EXPECT_STREQ(XML_ATTR_TYPE, "type");
  EXPECT_STREQ(ORDER_ATTR_SUPPORT_GTC, "SupportGtC");
  EXPECT_STREQ(COMPONENT_HOLLIN_ALERT_LIST_GROU, "HOLLIN_AlertListGrou");
  EXPECT_STREQ(XML_ELEM_TRADE_MENU_2007, "TradeMenu2007");
}

}  // namespace

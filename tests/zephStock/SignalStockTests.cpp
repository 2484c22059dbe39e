// Alert lists are known to the static key by name (signal boards show it).
#include <gtest/gtest.h>

#include "../VeltProxy/VeltTestSupport.h"
#include "sim/Signal.h"
#include "zephStock.h"

namespace {

class SignalStockTest : public velttest::MarketFixture {};

TEST_F(SignalStockTest, AlertListNamesComeFromTheStaticKey) {
  CString t;
  for (const sim::AlertList& l : sim::AlertLists()) {
    ASSERT_TRUE(CStaticKey::GetFieldString(l.id.c_str(), 2, t, 0)) << l.id;
    EXPECT_EQ(std::string(LPCSTR(t)), l.name);
  }
  EXPECT_TRUE(CStaticKey::GetFieldString("al000001.tw", 2, t, 0));  // ids ignore case
  EXPECT_FALSE(CStaticKey::GetFieldString("AL999999.TW", 2, t, 0));
  EXPECT_TRUE(t.IsEmpty());
}

}  // namespace

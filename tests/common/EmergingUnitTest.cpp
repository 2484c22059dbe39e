// The volume unit of emerging-market stocks.
#include <gtest/gtest.h>

#include "EmergingUnit.h"
#include "RegionLibrary.h"
#include "sim/Symbol.h"
#include "zephStock.h"

namespace {

// Checks that the unit text 股 comes back for type code 12 alone among the types tried, with an
// empty string for the others, for a null attribute and for one without a symbol.
class TypedAttr : public CStockAttr {
 public:
  explicit TypedAttr(int nType) {
    m_copy.id = "6488.TW";
    m_copy.typeCode = nType;
    SetSymbol(nullptr, &m_copy);
  }

 private:
  sim::Symbol m_copy;
};

TEST(EmergingUnitTest, OnlyEmergingStocksHaveAUnit) {
  const HINSTANCE resources = AfxGetResourceHandle();  // the unit is the region's word
  AfxSetResourceHandle(zephtest::RegionLibrary());
  TypedAttr emerging(12);
  EXPECT_EQ(GetEmergingUnitText(&emerging), "股");
  for (int type : {0, 1, 2, 6, 11, 13, 16}) {
    SCOPED_TRACE(type);
    TypedAttr other(type);
    EXPECT_EQ(GetEmergingUnitText(&other), "");
  }
  EXPECT_EQ(GetEmergingUnitText(nullptr), "");
  // A failed EXPECT does not leave the test, so the earlier resource handle is put back either
  // way.
  AfxSetResourceHandle(resources);
  CStockAttr unknown;  // no symbol: type 0
  EXPECT_EQ(GetEmergingUnitText(&unknown), "");
}

}  // namespace

#pragma once
// The trading fixture with the region library's texts, as the row tests read them.
#include "../zephTrade/TradeTestSupport.h"
#include "RegionLibrary.h"

namespace querytest {

class RegionTradeFixture : public tradetest::TradeFixture {
 protected:
  void SetUp() override {
    TradeFixture::SetUp();
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
  }
  void TearDown() override {
    AfxSetResourceHandle(m_oldRes);
    TradeFixture::TearDown();
  }
  HINSTANCE m_oldRes = nullptr;
};

}  // namespace querytest

#pragma once
// The strategy tests' market: the install image's market at 10:00 on
// 2026/01/05, the trading library's stock manager over it with its chains,
// and legs of the index options' months.
#include <gtest/gtest.h>

#include <memory>

#include "../VeltProxy/VeltTestSupport.h"
#include "Order.h"
#include "StockMgr2.h"
#include "StrategyRules.h"

class StrategyMarketTest : public velttest::MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    market_->GetClock().SetStepped(velttest::Tw(20260105, 100000));
    market_->Step();
    ASSERT_TRUE(StockMgr()->Create());
    ASSERT_TRUE(StockMgr()->Init());
    txo_ = StockMgr()->arrOption.LookupFromTargetID(kStrategyTargetID);
    ASSERT_TRUE(txo_);
    ASSERT_GE(txo_->GetMonthCount(), 2);
  }
  void TearDown() override {
    StockMgr()->Fini();
    zephStockFini();
    MarketFixture::TearDown();
  }
  // A leg of one lot of the month's contract at the strike.
  std::unique_ptr<COrder> Leg(int month, double strike, bool call, char side, double price = 100, int vol = 1) {
    auto o = std::make_unique<COrder>();
    const CSymbolInfoFutOpt* c = txo_->GetMonthList(month)->GetOptSymbolInfo(strike, call);
    EXPECT_TRUE(c);
    o->m_nDealKind = 2;
    o->m_strSymbolID = c ? c->strID : CString();
    o->m_strSymbolName = c ? c->strName : CString();
    o->m_cBS = side;
    o->m_dPrice = price;
    o->m_nVol = vol;
    return o;
  }
  const CFutOptTarget* txo_ = nullptr;
};

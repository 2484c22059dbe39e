#pragma once
// Two credit positions without a price: a short sale of 2330 (600 and 400
// held) and a margin purchase of 2317 (800 financed), in ten-thousandths.
#include <OrderHelper.h>

#include <cstring>

namespace reporttest {

inline void AddShortSale(COrderHelper& helper) {
  TDFRecord_F023 rec{};
  std::strcpy(rec.symbol, "2330");
  rec.type = sim::kTdfShortSale;
  rec.quantity = 1000;
  rec.collateral = 600 * 10000LL;
  rec.guarantee = 400 * 10000LL;
  helper.SetRecordCreditTDF(&rec, 1);
}

inline void AddMarginPurchase(COrderHelper& helper) {
  TDFRecord_F023 rec{};
  std::strcpy(rec.symbol, "2317");
  rec.type = sim::kTdfMarginPurchase;
  rec.quantity = 2000;
  rec.collateral = 800 * 10000LL;
  helper.SetRecordCreditTDF(&rec, 1);
}

}  // namespace reporttest

#pragma once
// Two credit positions without a price: a short sale of 2330 (600 and 400
// held) and a margin purchase of 2317 (800 financed), in ten-thousandths.
#include <OrderHelper.h>

#include <cstring>

namespace reporttest {

inline void AddCredit(COrderHelper& helper, const char* symbol, int32_t type, int quantity, long long collateral,
                      long long guarantee) {
  TDFRecord_F023 rec{};
  std::strcpy(rec.symbol, symbol);
  rec.type = type;
  rec.quantity = quantity;
  rec.collateral = collateral * 10000LL;
  rec.guarantee = guarantee * 10000LL;
  helper.SetRecordCreditTDF(&rec, 1);
}

inline void AddShortSale(COrderHelper& helper) { AddCredit(helper, "2330", sim::kTdfShortSale, 1000, 600, 400); }
inline void AddMarginPurchase(COrderHelper& helper) {
  AddCredit(helper, "2317", sim::kTdfMarginPurchase, 2000, 800, 0);
}

}  // namespace reporttest

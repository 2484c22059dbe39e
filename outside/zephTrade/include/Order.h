#pragma once
// The order record of the trading library, a value type. Only the members
// the terminal's helpers read so far; the rest joins as callers need it.
#include <afx.h>

// A price held as a double that carries no value.
#define ORDER_NULL_PRICE (-2147483648.0)

class COrder {
 public:
  COrder() = default;
  COrder(const COrder&) = default;
  COrder& operator=(const COrder&) = default;
  virtual ~COrder() = default;

  // Deal kind: 0 domestic securities, 1 futures, 2 options, 3 option
  // combination, 4 overseas securities, 5 securities of trade type 9,
  // 6 futures spread.
  int m_nDealKind = 0;
  // Trade type (0 cash, 5 futures, 6 options, 9, 10, 100, ...).
  int m_nTradeType = 0;
  // Order flags of the order entry windows (quick orders read it with the
  // trade type).
  int m_nFlag = 0;
  double m_dPrice = 0;
  // 1 when the order goes at the market's price (a price of 0 while trading).
  int m_nPriceFlag = 0;
  int m_nMarket = -1;      // market number, -1 none
  CString m_strSymbolID;   // "2330.TW"
  CString m_strExchange;   // exchange text; its first two characters are a number
  CString m_strTSID;       // trading-service id
};

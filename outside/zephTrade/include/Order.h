#pragma once
// The order record of the trading library, a value type. Only the members
// the terminal's helpers read so far; the rest joins as callers need it.
#include <afx.h>

// A price held as a double that carries no value.
#define ORDER_NULL_PRICE (-2147483648.0)

class CStockKey;

// Field ids of an order, for the callers that read fields by id.
enum {
  QUILL_TT = 1,      // trade type (int, m_nTradeType)
  QUILL_BS = 2,      // side: the character 'B' or 'S' (m_cBS)
  QUILL_OT = 3,      // order type (int, m_nOrderType)
  QUILL_SYMBOL = 4,  // symbol text (m_strSymbolID)
};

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
  char m_cBS = 'B';        // side: 'B' buy, 'S' sell
  int m_nOrderType = 0;    // order type (0 limit, 5, 6, ...)
  // The largest volume one order may carry; 0 = the deal kind's default.
  int m_nMaxVol = 0;

  // The largest volume of one order: m_nMaxVol when set, else 499 (lots) for
  // securities and 100 (contracts) for futures and options. The key is the
  // symbol's quote key (may be null); no per-symbol limit is kept yet, so it
  // does not change the answer.
  int GetMaxVol(const CStockKey* pKey = nullptr) const;

  // A field by id: QUILL_TT, QUILL_BS (the side character) and QUILL_OT as
  // numbers; 0 for other ids.
  int GetQuillInt(int nQuill) const;
  // A field by id as text ("B", "2330.TW", "5"); empty for an unknown id.
  CString GetQuillText(int nQuill) const;
};

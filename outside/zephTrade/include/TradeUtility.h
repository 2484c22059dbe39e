#pragma once
// Order helpers of the trade windows: the order window kind (TRADE_TYPE) of
// a trade type, the quote values an order takes, and the unit texts of
// query rows.
#include <afx.h>

#include <vector>

class COrder;
class CStockKey;
class CZephtPicker;

// The order window kinds; the supported-trades mask bit of each in brackets.
enum TRADE_TYPE {
  TRADE_TYPE_STOCK = 0,         // whole and odd lots, fixed price (1)
  TRADE_TYPE_FUTURES = 1,       // (2)
  TRADE_TYPE_SPREAD = 2,        // futures spread (2)
  TRADE_TYPE_OPTIONS = 3,       // (4)
  TRADE_TYPE_COMBINATION = 4,   // two-leg options (8)
  TRADE_TYPE_EMERGING = 5,      // (32)
  TRADE_TYPE_OVERSEAS = 6,      // (16)
  TRADE_TYPE_ODD_INTRADAY = 7,  // odd lots during the session (128)
  TRADE_TYPE_NONE = -1,
};

class CTradeUtility {
 public:
  // The order window kind of an order's trade type (0, 1, 2 -> stock; 11 ->
  // odd lots during the session; 5 futures; 6 options; 8 combination; 10
  // spread; 9 emerging; 100 overseas); TRADE_TYPE_NONE for another.
  static int TransTTToTradeType(int nTradeType);
  // The supported-trades mask bit of an order window kind; 0 for another.
  static int TradeTypeMask(int nTradeTypeKind);
  // Takes the symbol's name and price decimals from the key, and a price
  // picked as the market price (999999999) as a market order; FALSE without
  // a key of the order's symbol.
  static BOOL FillPriceData(COrder& order, const CStockKey* pKey);
  // A price picker's list from the symbol's quote: the book's bid and ask
  // prices (a level without volume left out) and the other price fields,
  // highest first, each once; the count listed (0 without a key or prices).
  static int FillPriceData(CZephtPicker* pPicker, const CStockKey* pKey, const std::vector<int>& bidPrices,
                           const std::vector<int>& bidVolumes, const std::vector<int>& askPrices,
                           const std::vector<int>& askVolumes, const std::vector<int>& otherPrices);
};

// The unit texts of query rows of emerging-market shares, which trade in shares.
class CTradeUnitConverter {
 public:
  CString GetQueryBigUnit() const;  // the region's words
  CString GetQuerySmallUnit() const;
};

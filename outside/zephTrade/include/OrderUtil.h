#pragma once
// Number texts, the tick table and the order check texts of the trading windows.
#include <afx.h>

// The proxy's trade-type codes of an order (what QUILLP_* records carry).
enum QUILLP_TT {
  QUILLP_TT_NONE = -1,
  QUILLP_TT_STOCK = 0,         // whole lots
  QUILLP_TT_ODD = 1,           // odd lots (after the close)
  QUILLP_TT_FIXED = 2,         // fixed price after the close
  QUILLP_TT_FUTURES = 5,
  QUILLP_TT_OPTIONS = 6,
  QUILLP_TT_COMBINATION = 8,   // two-leg options
  QUILLP_TT_EMERGING = 9,
  QUILLP_TT_SPREAD = 10,       // futures spread
  QUILLP_TT_ODD_INTRADAY = 11, // odd lots during the session
  QUILLP_TT_OVERSEAS = 100,
  // Query kinds (the trade type of a query record), not of one order:
  QUILLP_TT_ALL_STOCK = 4,     // every securities trade type
  QUILLP_TT_ALL_FUTOPT = 7,    // every futures and options trade type
};

// The library's order enumerations as COrder holds them (m_cBS, m_nPriceType,
// m_nOrderType, m_cTIF, m_nOffset), typed so that each has its Transform.
enum ORDER_BS : char { ORDER_BS_BUY = 'B', ORDER_BS_SELL = 'S', ORDER_BS_NONE = 'N' };
enum ORDER_PT { ORDER_PT_LIMIT = 0, ORDER_PT_MARKET = 4 };
enum ORDER_OT { ORDER_OT_CASH = 0, ORDER_OT_MARGIN = 5, ORDER_OT_SHORT = 6, ORDER_OT_CREDIT_SALE = 16 };
enum ORDER_COND : char { ORDER_COND_ROD = 'R', ORDER_COND_IOC = 'I', ORDER_COND_FOK = 'F' };
enum ORDER_OFFSET { ORDER_OFFSET_NEW = 0, ORDER_OFFSET_CLOSE = 1, ORDER_OFFSET_DAYTRADE = 2, ORDER_OFFSET_AUTO = 3 };

// The proxy's codes of them (its query and detail records; -1 none).
enum QUILLP_BS { QUILLP_BS_NONE = -1, QUILLP_BS_BUY = 1, QUILLP_BS_SELL = 2 };
enum QUILLP_PT { QUILLP_PT_NONE = -1, QUILLP_PT_LIMIT = 0, QUILLP_PT_MARKET = 4 };
// The broker's order kinds of securities (also the order-type digit of its
// execution lines and order reports).
enum QUILLP_OT { QUILLP_OT_NONE = -1, QUILLP_OT_CASH = 0, QUILLP_OT_MARGIN = 1, QUILLP_OT_SHORT = 2 };
enum QUILLP_COND { QUILLP_COND_NONE = -1, QUILLP_COND_ROD = 'R', QUILLP_COND_IOC = 'I', QUILLP_COND_FOK = 'F' };
// Futures and options: a position opened or closed.
enum QUILLP_OFFSET { QUILLP_OFFSET_NONE = -1, QUILLP_OFFSET_OPEN = 0, QUILLP_OFFSET_CLOSE = 1 };

// How ConvertTime reads a time value.
enum {
  ORDER_TIME_EPOCH = 0,     // epoch seconds
  ORDER_TIME_YMDHMS = 1,    // yyyymmddhhmmss
  ORDER_TIME_HMS = 2,       // hhmmss of the trading date
  ORDER_TIME_YMDHMSMS = 3,  // yyyymmddhhmmssmmm
};

class CStockKey;

class COrderUtil {
 public:
  // A number text in display form: thousands separated, rounded to nDigits
  // decimals (-1 = the decimals as they stand). A text that is not a plain
  // number ("市價", "", "1e5x") comes back unchanged.
  static CString ConvertNumber(LPCSTR lpszText, int nDigits = -1);
  static CString ConvertNumber(double dValue, int nDigits = -1);

  // The Taiwan tick of a price (0.01 below 10, 0.05 to 50, 0.1 to 100, 0.5 to
  // 500, 1 to 1,000, 5 above) and a price nSteps ticks away (nSteps > 0 up);
  // a step down never goes below one tick. Prices off the grid snap to it first.
  static double GetTickSize(double dPrice);
  static double StepPrice(double dPrice, int nSteps);

  // A scaled price (a price times 10^decimals) as an integer: the nearest,
  // halves away from zero, a binary error below 1e-7 not counted.
  static long Double2Long(double dValue);

  // The deal kind of a symbol's type codes (1 -> 0; 6 -> 6 for a spread
  // (sub-type 1), else 1; 9 -> 2; 12 -> 5; 16 -> 4); 99 for a kind no order takes.
  static int GetDealKind(int nSymbolType, int nSubType);
  // The account kind a deal kind trades on: 1 securities (0, 5), 3 overseas (4), else 2.
  static int GetAccountKind(int nDealKind);

  // The proxy's code of an order's trade type (0, 1, 2, 5, 6, 8, 9, 10, 11;
  // 100 and 199 overseas), or of a query kind (4 every securities, 7 every
  // futures and options trade type); QUILLP_TT_NONE for another.
  static QUILLP_TT Transform(int nTradeType);
  // The proxy's code of a side, price type, order type, condition and offset;
  // the _NONE code for a value the library does not have. A blank or zero
  // condition is read as 'R'; a day-trade or automatic offset opens.
  static QUILLP_BS Transform(ORDER_BS eBS);
  static QUILLP_PT Transform(ORDER_PT ePT);
  static QUILLP_OT Transform(ORDER_OT eOT);
  static QUILLP_COND Transform(ORDER_COND eCond);
  static QUILLP_OFFSET Transform(ORDER_OFFSET eOffset);
  // The deal kind of a proxy trade type (stock kinds 0, emerging 5, futures
  // 1, options 2, combination 3, spread 6, overseas 4; the query kinds 4 ->
  // 0 and 7 -> 1); 99 for none.
  static int Convert(QUILLP_TT tt);
  // The library's order type of a report's order-type digit (the broker's
  // kind: 0 cash, 1 margin, 2 short); 0 for another.
  static int ConvertQuillP_OT_ForActRep(int nOT);
  // A time value of a format (ORDER_TIME_*) as one comparable number,
  // yyyymmddhhmmss on the exchanges' clock (UTC+8); an hhmmss stays a time
  // of the day. -1 for an unknown format or a value that is no time.
  static long long ConvertTime(long long llTime, int nFormat);

  // The price an order of a side takes now: a buy the best ask, a sell the
  // best bid; without one the last trade, then the reference; 0 without a
  // key or any price. GetFitPriceLong gives it scaled (price x 10^decimals)
  // with its decimals; GetFitPriceLong2 reads the letter as the book's side
  // ('B' the best bid, 'S' the best ask), with the same fall-backs.
  static double GetFitPrice(CStockKey* pKey, char cBS);
  static long GetFitPriceLong(CStockKey* pKey, char cBS, int& nDecimals);
  static long GetFitPriceLong2(CStockKey* pKey, char cBookSide, int& nDecimals);

  // "2330 台積電": the id's code (before its '.') and the name; the code alone
  // without a name. nFlag is the caller's (0).
  static CString FormatSymbolString(LPCSTR lpszID, LPCSTR lpszName, int nFlag = 0);
  // TRUE when the market has the id as a symbol an order may trade (its
  // deal kind is not 99), or it is a spread of two such futures.
  static BOOL IsValidSymbol(LPCSTR lpszID);

  // The combined id of a futures spread of two legs of one exchange
  // ("TXF202601.TF", "TXF202602.TF" -> "TXF202601/TXF202602.TF"); empty when
  // a leg is empty, the exchanges differ or the legs are one contract.
  static CString MakeFutureMProdID(LPCSTR lpszLeg1, LPCSTR lpszLeg2);
  // Its two legs back; FALSE (both empty) for an id that is not a spread's.
  static BOOL FutureMID2TwoID(LPCSTR lpszID, CString& strLeg1, CString& strLeg2);
  // The symbol text of a deal kind split into its id and the market's name
  // ("2330.TW" or "2330.TW 台積電"); the id as given when the market lacks it.
  static BOOL ConvertSymbol(int nDealKind, LPCSTR lpszText, CString& strID, CString& strName);
  // Shares per lot of a symbol (1,000 when the market gives 1 or less, or lacks it).
  static int GetTradeLotSize(LPCSTR lpszID);
  // The volume unit of an order of a deal kind and trade type: the lot for
  // whole lots of securities, else 1; and its word ("張", "股", "口").
  static int GetVolUnit(int nDealKind, int nTradeType, LPCSTR lpszID);
  static CString GetVolUnitTypeString(int nDealKind, int nTradeType, LPCSTR lpszID, int nFlag = 0);
  // The side an order of a deal kind takes for a clicked side: 'B' or 'S'
  // as given, 'N' for anything else.
  static char GetTradeSetBS(int nDealKind, char cBS);
  // The text of an order's trade type ("整股", "盤後零股", ...); empty for an unknown one.
  static CString FormatTTString(int nTradeType);

  // The text of a COrder::IsValid code (ORDER_CHECK_*), after the symbol's
  // id when one is given; nFlag is the caller's (999). Empty for 1.
  static CString OrderCheckErrorString(int nCode, LPCSTR lpszSymbol, int nFlag = 999);
};

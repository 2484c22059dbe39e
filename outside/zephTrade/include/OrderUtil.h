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
};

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
  // 100 and 199 overseas); QUILLP_TT_NONE for another.
  static QUILLP_TT Transform(int nTradeType);
  // The deal kind of a proxy trade type (stock kinds 0, emerging 5, futures
  // 1, options 2, combination 3, spread 6, overseas 4); 99 for none.
  static int Convert(QUILLP_TT tt);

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

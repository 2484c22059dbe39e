#pragma once
// The order record of the trading library, a value type: every member by its
// role, as the order entry, report and quick-trade windows read them, the
// checks before sending, and the importers from the trading proxy's typed
// answers (QuillProxy2). Prices are doubles, volumes shares or contracts,
// times epoch seconds.
#include <afx.h>

#include <pugixml.hpp>

struct QUILLP_QUERYORDER_RECORD;
struct QUILLP_QUERYMATCH_RECORD;
struct QUILLP_HOLDING_RECORD;
struct QUILLP_TFX_QUERYORDER_RECORD;
struct QUILLP_TFX_QUERYMATCH_RECORD;
struct QUILLP_TFX_OI_RECORD;
struct QUILLP_QUERYORDER_RECORD_HK;
struct QUILLP_QUERYMATCH_RECORD_HK;
struct QUILLP_HOLDING_RECORD_HK;
struct QUILLP_QUERYORDERDETAIL_RECORD;
struct QUILLP_TFX_QUERYORDERDETAIL_RECORD;

// A price held as a double that carries no value.
#define ORDER_NULL_PRICE (-2147483648.0)
// The market price a picker answers.
#define ORDER_MARKET_PRICE 999999999.0

class CStockKey;
class CXTPPropExchange;
struct CMatchGroup;
class CHolding;
class CCredit;

// Field ids of an order, for the callers that read fields by id.
enum {
  QUILL_TT = 1,      // trade type (int, m_nTradeType)
  QUILL_BS = 2,      // side: the character 'B' or 'S' (m_cBS)
  QUILL_OT = 3,      // order type (int, m_nOrderType)
  QUILL_SYMBOL = 4,  // symbol text (m_strSymbolID)
};

// Action flags (m_nActionFlag): what may be done with the order now.
enum {
  ORDER_ACT_CANCEL = 0x1,   // report command 6901
  ORDER_ACT_CHANGE = 0x2,   // 6902
  ORDER_ACT_RAISE = 0x4,    // 6903, or a fill
  ORDER_ACT_STOP = 0x8,
  ORDER_ACT_HK_CHANGE = 0x8,  // overseas rows: the second command 6918
  ORDER_ACT_CMD14 = 0x100,  // 6914
  ORDER_ACT_400 = 0x400,
};
// Report flags (m_nReportFlag): what the reports have told of the order.
enum {
  ORDER_RPT_ORDER = 0x01,
  ORDER_RPT_FILL = 0x04,
  ORDER_RPT_10 = 0x10,
  ORDER_RPT_CANCEL = 0x20,
  ORDER_RPT_CHANGE = 0x40,
  ORDER_RPT_80 = 0x80,
  ORDER_RPT_1000 = 0x1000,
};
// Order states (m_nState) of the library.
enum {
  ORDER_STATE_NONE = 0,
  ORDER_STATE_OK = 1,        // accepted without error
  ORDER_STATE_REFUSED = 2,   // refused (m_strErrCode, m_strErrMsg)
  ORDER_STATE_FINAL = 11,    // over: filled, cancelled or expired
};
// What IsValid answers besides 1 (shown with COrderUtil::OrderCheckErrorString).
enum {
  ORDER_CHECK_OK = 1,
  ORDER_CHECK_NO_SYMBOL = -1,
  ORDER_CHECK_NO_ACCOUNT = -2,
  ORDER_CHECK_BAD_VOLUME = -3,
  ORDER_CHECK_BAD_SIDE = -4,
  ORDER_CHECK_BAD_PRICE = -5,
  ORDER_CHECK_OFF_GRID = -6,
  ORDER_CHECK_ABOVE_LIMIT = -7,
  ORDER_CHECK_BELOW_LIMIT = -8,
  ORDER_CHECK_BAD_TIF = -9,
  ORDER_CHECK_BAD_OFFSET = -10,
  ORDER_CHECK_OVER_MAX = -11,
  ORDER_CHECK_BAD_LOT = -12,
  ORDER_CHECK_NO_SERVICE = -13,
  ORDER_CHECK_BAD_TRADE_TYPE = -14,
  ORDER_CHECK_BAD_PRICE_TYPE = -15,
  ORDER_CHECK_NO_LEG = -16,
  ORDER_CHECK_BAD_DEAL_KIND = -17,
  ORDER_CHECK_NOT_SUPPORTED = -18,
  ORDER_CHECK_NO_ORDER_NO = -19,
  ORDER_CHECK_CLOSED = -20,
  ORDER_CHECK_NO_QUOTE = -21,
  ORDER_CHECK_UNKNOWN = -22,
};

class COrder {
 public:
  COrder() = default;
  COrder(const COrder&) = default;
  COrder& operator=(const COrder&) = default;
  virtual ~COrder() = default;

  // ---- what is ordered
  // Deal kind: 0 securities, 1 futures, 2 options, 3 option combination,
  // 4 overseas, 5 emerging market, 6 futures spread.
  int m_nDealKind = 0;
  // Trade type: 0 whole lots, 1 and 11 odd lots, 2 fixed price after the
  // close, 5, 8 and 10 two legs, 9 emerging market, 100 overseas.
  int m_nTradeType = 0;
  // Order flags of the order entry windows; bit 3 (8): the service takes no
  // orders now (GetOrderTDate); bits 0 and 1 are read after sending.
  int m_nFlag = 0;
  // The flags word kept while a cancel request is out, put back when it
  // fails; -1 none.
  int m_nSavedFlag = -1;
  char m_cBS = 'B';        // side: 'B' buy, 'S' sell, 'N' none
  int m_nOrderType = 0;    // 0 cash, 5 and 6 credit, 16 credit sale
  int m_nPriceType = 0;    // 0 limit, 4 market
  char m_cTIF = 'R';       // 'R' rest of day, 'I' IOC, 'F' FOK (blank read as 'R')
  int m_nOffset = 0;       // 0 new, 1 close, 2 day trade, 3 automatic
  double m_dPrice = 0;
  double m_dPrice2 = 0;    // the second leg's price
  int m_nPriceDecimal = 2;
  // 1 when the order goes at the market's price (a price of 0 while trading).
  int m_nPriceFlag = 0;
  int m_nVol = 0;          // shares or contracts
  double m_dRefPrice = 0;  // a strategy leg: its symbol's current price
  int m_nMarket = -1;      // market number, -1 none
  CString m_strSymbolID;   // "2330.TW"
  CString m_strSymbolName;
  CString m_strExchange;   // exchange text; its first two characters are a number
  CString m_strProdID;     // product id ("TXO")
  CString m_strCurrency;   // overseas rows: "HKD", "CNY"
  CString m_strCurrencyName;
  // The market's name and further values, as the service's settings give them.
  CString m_strMarketName;
  int m_nMarketValue1 = 0, m_nMarketValue2 = 0;
  // The second leg of a two-leg order.
  CString m_strSymbolID2;
  char m_cBS2 = 'N';
  // A two-leg report's first leg: its side and price (a fill's m_dPrice is
  // the combination's).
  char m_cBS1 = 'N';
  double m_dPrice1 = 0;
  int m_bPreOrder = 0;     // entered outside the window, for the next open
  // The largest volume one order may carry; 0 = the deal kind's default.
  int m_nMaxVol = 0;

  // ---- where
  CString m_strTSID;       // trading-service id
  int m_nTSIndex = -1;
  CString m_strAccount;    // 7 digits
  CString m_strBranch;
  CString m_strAccountName;
  int m_nAccountKind = 0;  // 1 securities, 2 futures and options, 3 overseas
  int m_nAccountWord = 0;  // the account record's hedge word
  // Extended values; 4 is a holding's hedge mark (1 may hedge, 2 may also
  // hedge-sell).
  int m_nExtValue[8] = {};

  // ---- the answers
  int m_nState = ORDER_STATE_NONE;
  int m_nBrokerState = 0;  // the broker's own state number
  CString m_strStateText;
  CString m_strErrCode, m_strErrMsg;
  int m_nMatchVol = 0, m_nCancelVol = 0, m_nChangeVol = 0, m_nRemainVol = 0;
  // Order-detail steps: the quantities the broker deducted at the step (two
  // kinds, and the child order's), the further quantity, the child's
  // remaining quantity worked out on the client, and the step's two values.
  int m_nDeductVol1 = 0, m_nDeductVol2 = 0, m_nChildDeductVol = 0, m_nFurtherVol = 0, m_nChildRemainVol = 0;
  double m_dDetailValue = 0, m_dDetailValue2 = 0;
  int m_nActionFlag = 0;   // ORDER_ACT_*
  int m_nReportFlag = 0;   // ORDER_RPT_*
  int m_nSeqNo = 0, m_nSeqNo2 = 0;  // larger = newer
  CString m_strOrderNo;    // the order number (5 characters)
  // An order report's: the user id of its message and its status's notice key template.
  CString m_strUserID, m_strKeyTemplate;
  CString m_strOrderID;
  int m_nTDate = 0;        // trade date yyyymmdd
  long long m_tCreate = 0, m_tUpdate = 0, m_tConfirm = 0, m_tNotice = 0;
  // Milliseconds past m_tUpdate's second, where the report gave them (then
  // m_tCreate and m_tConfirm carry the same stamp).
  int m_nUpdateMs = 0;
  // Order-detail rows: when the row happened, on the exchange's clock
  // (yyyymmdd, hhmmss).
  int m_nRowDate = 0, m_nRowTime = 0;

  // ---- a fill (match rows)
  int m_nMatchNo = 0;
  double m_dMatchPrice = 0;
  // The fill's order as its execution line tells it (0: the line does not):
  // its price, volume (shares) and entry time (hhmmss); m_nBrokerState its
  // state then (500 working, 501 filled, 502 cancelled).
  double m_dOrderPrice = 0;
  int m_nOrderVol = 0, m_nOrderTime = 0;
  // The channel the order came by, as the services' source lists code it
  // (empty: the line does not tell), and the note of its latest change
  // (1 price changed, 2 volume reduced, 0 none).
  CString m_strSource;
  int m_nNote = 0;
  double m_dAmount = 0, m_dFee = 0, m_dTax = 0;

  // ---- holdings rows
  int m_nHoldKind = 0;     // 0 cash, 1 margin, 2 short
  int m_nHoldVol = 0;
  double m_dHoldCost = 0, m_dRealised = 0, m_dUnrealised = 0, m_dLast = 0;
  double m_dAvgPrice = 0;  // open interest: the average price of one contract
  // A two-leg position's second leg: its average price and its last price.
  double m_dAvgPrice2 = 0, m_dLast2 = 0;

  // The quantity blocks of a quick-report holding row, as the library fills
  // them: the first block (in a two-leg position Q0 is the second leg's side
  // and Q5 its opposite side), the further quantities and the second block.
  int m_nHoldQ[6] = {};
  int m_nHoldH[12] = {};
  int m_nHoldR[6] = {};
  CString m_strSymbolName2;  // the second leg's name

  // ---- open-interest rows (COrderHelper's layouts)
  int m_nOIVol = 0;           // contracts open
  int m_nOIPL = 0;            // profit at the reference price, whole currency
  double m_dOffsetPL = 0;     // an offset's gain (its closing row)
  double m_dHoldMargin = 0, m_dOrigMargin = 0;  // margin now, and at entry
  double m_dBalance = 0;      // the break-even price
  long long m_tMatch = 0;     // the fill's time (epoch seconds; 0 not known)

  // Figure cells of the report rows, by column. Credit rows: 3 the first
  // amount (COLLATERAL), 6 the second (GUARANTEE), 10 the maintenance ratio
  // at the reference price (percent).
  double m_dFigure[19] = {};
  // The report row that shows the order (not owned).
  void* m_pRow = nullptr;

  // The largest volume of one order in units (GetVolUnit): m_nMaxVol when
  // set, else 499 (lots) for securities and 100 (contracts) for futures and
  // options. The key is the symbol's quote key (may be null).
  int GetMaxVol(const CStockKey* pKey = nullptr) const;

  // A field by id: QUILL_TT, QUILL_BS (the side character) and QUILL_OT as
  // numbers; 0 for other ids.
  int GetQuillInt(int nQuill) const;
  // A field by id as text ("B", "2330.TW", "5"); empty for an unknown id.
  CString GetQuillText(int nQuill) const;

  // The volume unit: shares per lot for whole lots of securities (the key's
  // lot size, 1,000 without a key), 1 for odd lots, emerging-market shares,
  // futures and options. Its type: 0 shares, 1 lots, 2 contracts, with a text.
  int GetVolUnit(const CStockKey* pKey = nullptr) const;
  int GetVolUnitType() const;
  CString GetVolUnitTypeString() const;
  // FALSE when the volume is not a positive multiple of the unit or above
  // the maximum.
  BOOL CheckVolValid(const CStockKey* pKey = nullptr) const;
  // 1 valid, else an ORDER_CHECK_* code. pKey is the symbol's quote (the
  // tick grid, the limits; null skips them), pKey2 the second leg's.
  int IsValid(const CStockKey* pKey, const CStockKey* pKey2 = nullptr, int nOption = 0) const;
  BOOL IsValidSymbol() const;
  // The limit price a Hong Kong order takes when it leaves the market price:
  // the price given when it is one, else the side's price now (a buy the
  // best ask, a sell the best bid, then the last trade); 0 without either.
  static double CalcPricePT4HK(CStockKey* pKey, double dPrice, BOOL bBuy);
  // "2330 台積電" (code and name), the second leg after "/".
  CString FormatSymbolString() const;
  // The order type's text ("現股", "融資", ...).
  CString FormatOTString(int nCreditType = 0, int nFlag = 1, int nFlag2 = 0) const;
  // Clears what an answer filled, before the order is sent again.
  void ResetNewOrderResData();

  // Reads or writes the order as one XML element's attributes (basket files).
  BOOL DoPropExchange(pugi::xml_node node, BOOL bLoading);
  // --- trade23 ---
  // The same values through a toolkit property exchange (the trade layout's
  // "Order" sections), in the exchange's mode.
  BOOL DoPropExchange(CXTPPropExchange* pPX);
  // --- end trade23 ---

  // From the proxy's typed answers, each filling the order from one record:
  // TRUE when the record names a symbol (an open-interest row also a
  // quantity); FALSE leaves the order as it was.
  // Order rows: securities, futures and options (the offset, the second leg;
  // the trade type 5 futures, 6 options, 8 two-leg options, 10 spread),
  // overseas (the currency; a row that can be cancelled can take 6918).
  BOOL ImportQueryResData(const QUILLP_QUERYORDER_RECORD& r);
  BOOL ImportQueryFutOptData(const QUILLP_TFX_QUERYORDER_RECORD& r);
  BOOL ImportHKQueryResData(const QUILLP_QUERYORDER_RECORD_HK& r);
  // Fill rows.
  BOOL ImportMatchResData(const QUILLP_QUERYMATCH_RECORD& r);
  BOOL ImportFutOptQueryMatchData(const QUILLP_TFX_QUERYMATCH_RECORD& r);
  BOOL ImportHKMatchResData(const QUILLP_QUERYMATCH_RECORD_HK& r);
  // Holdings and open interest: an order that closes the position (the
  // other side, the whole quantity; futures with offset 1).
  BOOL ImportStockHoldingRec(const QUILLP_HOLDING_RECORD& r);
  BOOL ImportHKHoldingRec(const QUILLP_HOLDING_RECORD_HK& r);
  BOOL ImportFutOptQueryOIData(const QUILLP_TFX_OI_RECORD& r);
  // Order-detail rows (row 0 the order, then one per fill). The order row
  // carries the order's matched and cancelled quantities; a fill row deducts
  // only its own (m_nMatchVol and m_nDeductVol1, m_nCancelVol 0); the
  // remaining quantity is left to the caller, who chains it down the rows.
  BOOL ImportQueryDetailData(const QUILLP_QUERYORDERDETAIL_RECORD& r);
  BOOL ImportFutOptQueryDetailData(const QUILLP_TFX_QUERYORDERDETAIL_RECORD& r);
  // A group of fills of the order helper (COrderHelper::ViewLayoutAuthMatch):
  // its total order; FALSE for a group without fills.
  BOOL ImportOrder(const CMatchGroup& group);
  // A holding of a routing report: the order that sells it (buys a short one
  // back) with its kind's order type, the shares held in its kind's figure
  // cells (0, 3, 4; margin 6, 9, 10; short 12, 15, 16); FALSE for one without a symbol.
  BOOL ImportOrder(const CHolding& holding);
  // A credit record of a routing report (COrderHelper::ViewLayoutCredit): its
  // kind as the order type (5, 6) and side, shares as the matched volume,
  // the opening time, the amounts and ratio in figure cells 3, 6 and 10.
  BOOL ImportOrder(const CCredit& credit);

 private:
  bool LotOk(const CStockKey* pKey) const;
  // The symbol of an imported row, with its deal and account kinds.
  void TakeSymbol(const CString& strID);
  // The order type of a row's order kind (0 cash, 1 margin, 2 short).
  void TakeSecuritiesKind(int nOrderKind);
  // The futures side of an imported row: the trade type of its deal kind and legs.
  void TakeFutOpt(int nTradeType, int nOffset, const CString& strSymbol2, int nSide2, double dPrice2);
  void TakeOverseas(const CString& strCurrency);
  template <class Rec>
  void TakeDetail(const Rec& r);
};

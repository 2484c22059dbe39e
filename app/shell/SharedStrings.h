/*
 * Holds the names as program-wide CString constants, next to a function that builds numbered view
 * names and a bit mask of product kinds. Code that looks up an element, an attribute or a
 * component uses the constant, so the place that writes a name and the place that reads it agree
 * on the exact text. XML names are case-sensitive: "type" is lower case, while the other attribute
 * names here start with a capital. Changing a text cuts the link to documents saved with the old
 * one. Including the header also defines theFileLog at global scope, so a file cannot define
 * another object of that name there.
 */
#pragma once
// Element and attribute names shared by the subsystems that read the trade
// configuration document ("DovekConfig"), the order records kept in it and a
// few other XML documents, and the component names. Take the names from here;
// never repeat the texts.
//
// The constants are inline, so each is built before any static object of a
// file that includes this header, and lives until the program ends.
#include <afx.h>

#include "ZephLog.h"

namespace {
// Every file that includes this header logs through its own logger.
[[maybe_unused]] CZephLog theFileLog;
}  // namespace

// ---- Elements of the trade configuration document
inline const CString XML_ELEM_DOVEK_CONFIG = "DovekConfig";
// This name and the next differ by one letter, as do "Orders" and "Order" below. Names are matched
// whole, so a lookup with the wrong one of a pair finds nothing and raises no compile error.
inline const CString XML_ELEM_GROUP_DOCS = "GroupDocs";
inline const CString XML_ELEM_GROUP_DOC = "GroupDoc";
inline const CString XML_ELEM_VIEW_PREFIX = "View-";  // followed directly by the view number
inline const CString XML_ELEM_TRADE_BAR = "TradeBar";
inline const CString XML_ELEM_TRADE_STOCK = "TradeStock";
inline const CString XML_ELEM_TRADE_OPTION = "TradeOption";
inline const CString XML_ELEM_TRADE_OPTION_M = "TradeOptionM";
inline const CString XML_ELEM_TRADE_FUTURES = "TradeFutures";
inline const CString XML_ELEM_TRADE_HK = "TradeHK";
inline const CString XML_ELEM_ORDERS = "Orders";
inline const CString XML_ELEM_ORDER = "Order";
// "TradeMenu" and "TradeMenu2007" are separate elements. A search for the first does not find the
// second, although its text begins the same way.
inline const CString XML_ELEM_TRADE_MENU = "TradeMenu";
inline const CString XML_ELEM_TRADE_MENU_2007 = "TradeMenu2007";
inline const CString XML_ELEM_TRADE = "Trade";
inline const CString XML_ELEM_QUERY = "Query";
inline const CString XML_ELEM_BOOK = "Book";
inline const CString XML_ELEM_MENU = "Menu";
inline const CString XML_ELEM_POPUP_MENU = "PopupMenu";
inline const CString XML_ELEM_FINLO_ORDERS_FILE = "FinloOrdersFile";

// "View-0", "View-1", ...
inline CString ViewElementName(int nView) {
  // Format takes its arguments unchecked, as printf does, so the prefix goes in as a plain
  // character pointer. View number 3 gives "View-3". The number is not checked: -1 would give
  // "View--1", so callers pass zero or more.
  CString name;
  name.Format("%s%d", XML_ELEM_VIEW_PREFIX.GetString(), nView);
  return name;
}

// ---- Attributes of group documents, views and menu items
inline const CString XML_ATTR_TYPE = "type";
// ORDER_ATTR_ID below has the same text, "ID", for order records. The two constants are
// independent: changing one leaves the other as it is, so use the one that belongs to the element
// at hand.
inline const CString XML_ATTR_ID = "ID";
inline const CString XML_ATTR_DESCRIPTION = "Description";
inline const CString XML_ATTR_TIPS = "Tips";
inline const CString XML_ATTR_INIT_VIEW = "InitView";
inline const CString XML_ATTR_ORDER_VIEW = "OrderView";
inline const CString XML_ATTR_QUERY_VIEW = "QueryView";
inline const CString XML_ATTR_MATCH_VIEW = "MatchView";
inline const CString XML_ATTR_PRE_ORDER_VIEW = "PreOrderView";
inline const CString XML_ATTR_ORDER_BUCKET = "OrderBucket";
inline const CString XML_ATTR_VIEW_COUNT = "ViewCount";
inline const CString XML_ATTR_HTML_MODE = "HtmlMode";
inline const CString XML_ATTR_INIT_DOC = "InitDoc";
inline const CString XML_ATTR_DEFAULT_HOME = "DefaultHome";
inline const CString XML_ATTR_DISABLE_INDICATOR = "DisableIndicator";
inline const CString XML_ATTR_CLASS_BAR_LAYOUT_HANDLER = "ClassBarLayoutHandler";
inline const CString XML_ATTR_TRADE_BAR_TYPE = "TradeBarType";
inline const CString XML_ATTR_CLASS = "Class";
inline const CString XML_ATTR_ICON_INDEX = "IconIndex";
inline const CString XML_ATTR_NO_TITLE = "NoTitle";
inline const CString XML_ATTR_VIEW_DATA = "ViewData";
inline const CString XML_ATTR_FOOTER = "Footer";
inline const CString XML_ATTR_USER_UI = "UserUI";
inline const CString XML_ATTR_KEEP_ORDER = "KeepOrder";
// The plural and the singular that follows are two different attributes, not a list and its item.
inline const CString XML_ATTR_STRATEGY_BUTTONS = "StrategyButtons";
inline const CString XML_ATTR_STRATEGY_BUTTON = "StrategyButton";
inline const CString XML_ATTR_REF_VIEW = "RefView";
inline const CString XML_ATTR_STRATEGY = "Strategy";
inline const CString XML_ATTR_NAME = "Name";
inline const CString XML_ATTR_CLASS_RULE = "ClassRule";
inline const CString XML_ATTR_TEXT = "Text";
inline const CString XML_ATTR_URL = "Url";
inline const CString XML_ATTR_PARAM = "Param";
inline const CString XML_ATTR_VIEW_URL = "ViewUrl";
inline const CString XML_ATTR_SERVICE_TYPE = "ServiceType";

// Product mask of the "type" attribute.
enum {
  // Each kind has a bit of its own, so one number can hold several: securities with odd lots is 1
  // + 128 = 129. Test for a kind with &, not ==, since 129 & 128 is not zero while 129 == 128 is
  // false. A further kind would take 256. Because the number is kept in documents, renumbering a
  // kind would change what existing ones mean.
  PRODUCT_TYPE_SECURITIES = 1,
  PRODUCT_TYPE_FUTURES = 2,
  PRODUCT_TYPE_OPTIONS = 4,
  PRODUCT_TYPE_OPTION_COMBO = 8,
  PRODUCT_TYPE_OVERSEAS = 16,
  PRODUCT_TYPE_EMERGING = 32,
  PRODUCT_TYPE_ODD_LOT = 128,
};

// ---- Attributes of an order record ("Order")
inline const CString ORDER_ATTR_ID = "ID";
inline const CString ORDER_ATTR_ID2 = "ID2";
inline const CString ORDER_ATTR_TSID = "TSID";
inline const CString ORDER_ATTR_DEAL_ACC = "DealAcc";
inline const CString ORDER_ATTR_CREATOR_ACC = "CreatorAcc";
// Separate from "DealAcc" above; a record can carry both, and setting one does not change the
// other.
inline const CString ORDER_ATTR_DEAL_ACC_UI = "DealAccUI";
inline const CString ORDER_ATTR_DEAL_TIME = "DealTime";
inline const CString ORDER_ATTR_DEAL_TYPE = "DealType";
inline const CString ORDER_ATTR_OFT = "OFT";
inline const CString ORDER_ATTR_OFFSET = "Offset";
inline const CString ORDER_ATTR_FT = "FT";
inline const CString ORDER_ATTR_PT = "PT";
inline const CString ORDER_ATTR_OT = "OT";
inline const CString ORDER_ATTR_TT = "TT";
inline const CString ORDER_ATTR_COND = "Cond";
inline const CString ORDER_ATTR_BS = "BS";
inline const CString ORDER_ATTR_VOL = "Vol";
inline const CString ORDER_ATTR_DP = "DP";
inline const CString ORDER_ATTR_VOL_MATCH = "VolMatch";
inline const CString ORDER_ATTR_VOL_CANCEL = "VolCancel";
inline const CString ORDER_ATTR_PRICE = "Price";
inline const CString ORDER_ATTR_ORDER_NO = "OrderNo";
inline const CString ORDER_ATTR_OID = "OID";
inline const CString ORDER_ATTR_OMID = "OMID";
inline const CString ORDER_ATTR_ODID = "ODID";
inline const CString ORDER_ATTR_ORDER_STATUS = "OrderStatus";
inline const CString ORDER_ATTR_STATUS_DESC = "StatusDesc";
inline const CString ORDER_ATTR_ORDER_SOURCE = "OrderSource";
inline const CString ORDER_ATTR_CURRENCY_ID = "CurrencyID";
inline const CString ORDER_ATTR_CURRENCY_NAME = "CurrencyName";
inline const CString ORDER_ATTR_MARKET_NAME = "MarketName";
inline const CString ORDER_ATTR_EXCH_CODE = "ExchCode";
inline const CString ORDER_ATTR_ACTION_FLAG = "ActionFlag";
inline const CString ORDER_ATTR_ORDER_DATE_TIME = "OrderDateTime";
inline const CString ORDER_ATTR_CONFIRM_DATE_TIME = "ConfirmDateTime";
inline const CString ORDER_ATTR_HOLDING = "Holding";
inline const CString ORDER_ATTR_SUPPORT_GTC = "SupportGtC";
inline const CString ORDER_ATTR_CHK_UI = "ChkUI";
inline const CString ORDER_ATTR_SUB_MODE = "SubMode";
inline const CString ORDER_ATTR_HEDGE_SELL = "HedgeSell";
inline const CString ORDER_ATTR_EMERGE_BROKER = "EmergeBroker";
inline const CString ORDER_ATTR_EMERGE_BROKER_NAME = "EmergeBrokerName";

// ---- Other names
inline const CString USERINFO_FEE_RATE = "FeeRate";  // user-information items of kind 24
inline const CString USERINFO_TAX_RATE = "TaxRate";
inline const CString XML_ATTR_ACTION_TIMES = "ActionTimes";

// ---- Component names
inline const CString COMPONENT_HOLLIN_MSG = "HOLLIN_Msg";
inline const CString COMPONENT_HOLLIN_POST_MSG = "HOLLIN_PostMsg";
inline const CString COMPONENT_HOLLIN_ALERT_GRID = "HOLLIN_AlertGrid";
// The text ends in "Grou", just as the constant does. Names are compared as whole texts, so a
// longer spelling would be a different component name.
inline const CString COMPONENT_HOLLIN_ALERT_LIST_GROU = "HOLLIN_AlertListGrou";
inline const CString COMPONENT_HOLLIN_ALERT_HIST_DLG = "HOLLIN_AlertHistDlg";
inline const CString COMPONENT_HOLLIN_SYMBOL_ALERT_MGR = "HOLLIN_SymbolAlertMgr";
inline const CString COMPONENT_HOLLIN_TS_MATCH_GRID = "HOLLIN_TSMatchGrid";
inline const CString COMPONENT_HOLLIN_SIGNAL_UI = "HOLLIN_SignalUI";
inline const CString COMPONENT_HOLLIN_QUOTE_PANE_SIGNAL_UI = "HOLLIN_QuotePaneSignalUI";
inline const CString COMPONENT_HOLLIN_DDE = "HOLLIN_DDE";

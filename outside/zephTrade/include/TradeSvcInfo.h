#pragma once
// The records the deal manager hands a trading service's settings holder:
// report statuses, markets, currencies, exchanges, view settings and input
// sources. The caller owns what it is given (heap objects, deleted whole).
#include <afx.h>

#include <vector>

// One report status of a report list: its flags (0x01 order, 0x04 fill,
// 0x20 cancel, 0x40 change, 0x80 a failure), notice flag, text and key template.
struct CActReportInfo {
  int nList = 0;
  int nCode = 0;
  int nFlags = 0;
  int nNotice = 1;
  CString strText, strKeyTemplate;
};

struct CMarketInfo {
  CString strMarketID;  // the symbol suffix it stands for
  int nDealKind = 0;
  int nMarketNo = 0;
  int nValue1 = 0, nValue2 = 0;  // copied to the order
  CString strName;
  int nTradeType = 0;
};

struct CCurrencyInfo {
  CString strID, strName;
};

struct CExchangeInfo {
  CString strID, strName;
  int nNumber = 0;
  std::vector<std::pair<int, int>> arrInfo;  // key, value
};

struct ViewSetting {
  int nViewID = 0;
  int nValue0 = -1, nValue1 = -1;
  CString strText2;
  int nValue3 = -1;
  CString strText4;
  int nValue5 = -1;
};

// An input source item of a kind, stored under its key.
struct CSourceItem {
  int nKind = 0;
  CString strKey;
  CString strText;   // shown
  CString strCode;   // its first character is the item's data
  CString strText2;
  int nIndex = 0;    // display order
};

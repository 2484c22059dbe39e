#pragma once
// The user's orders and fills of a symbol for the charts' order marks, and
// the notice (0x538) that they changed, posted to the registered windows
// when a trade notice (1174) of orders or fills reaches the stock manager.
// Main thread only.
#include <afxwin.h>

#define WM_TRADE_DATA_CHANGE 0x538  // both parameters 0

class CStockKey;

// One order or fill of the day.
struct CTradeCenterRec {
  long long tTime = 0;  // epoch seconds: the order's entry, the fill's time
  double dPrice = 0;
  int nDecimals = 0;
  char cBS = 'B';
  int nOrderType = 0;   // 0 cash, 5 margin, 6 short
  int nPriceType = 0;   // 0 limit, 4 market
  int nKind = 0;        // 0 an order, 1 a fill
  int nVol = 0;
};

class CTradeCenter {
 public:
  // Twice registered = once; FALSE for a window that does not exist.
  static BOOL AddNotifyWnd(HWND hWnd);
  static BOOL RemoveNotifyWnd(HWND hWnd);
  // The deal kind of the key's symbol (COrderUtil::GetDealKind); 99 without one.
  static int GetDealType(const CStockKey* pKey);
  // The active service's orders (nKind 0) or fills (1) of the symbol today,
  // of one account or ("" or null) all of the login's; each record is new'd
  // into out for the caller to delete. The count; 0 when not logged in.
  static int GetQueryData(int nDealType, int nKind, LPCSTR lpszAccount, LPCSTR lpszSymbol, CPtrArray& out);
  // A trade notice of the given kind reached the stock manager.
  static void OnTradeNotify(int nKind);
};

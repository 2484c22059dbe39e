#pragma once
// The match report's execution records as its marquee draws them and the
// field colours of one execution.
#include <afxwin.h>

class CMatchReportItem;

class CMatchReportRec {
 public:
  // The strip's texts and prices of an execution.
  static CMatchReportRec FromItem(const CMatchReportItem& item);

  CString m_strTime;     // "%.2d:%.2d:%.2d"
  CString m_strAccount;  // "%.7d"
  CString m_strMarket, m_strSide, m_strSymbolID, m_strSymbolName, m_strPrice, m_strQuantity, m_strNote;
  int m_nSide = 0;  // 1 buy, 2 sell
  int m_nPrice = 0;
  int m_nReference1 = 0, m_nReference2 = 0;  // the symbol's quote fields 170 and 171 that day
};

// The colour number of a field (1 time, 3 account, 4 market, 5 symbol name,
// 6 side, 7 price, 8 quantity) of an execution of a side: the side's colour
// (28 buy, 29 sell) for the side, price and quantity, the text colour 21 for
// the rest. The colour scheme's style picks the colour of that number.
int GetMatchReportFieldColorNumber(int nField, int nSide);
COLORREF GetMatchReportFieldColor(int nStyle, int nField, int nSide);

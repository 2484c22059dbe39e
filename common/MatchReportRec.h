#pragma once
// The match report's execution records as its marquee shows them, the queue
// the marquee takes them from and the field colours of one execution.
#include <afxwin.h>

#include <deque>
#include <vector>

class CMatchReportRec {
 public:
  CString m_strTime;     // "%.2d:%.2d:%.2d"
  CString m_strAccount;  // "%.7d"
  CString m_strMarket, m_strSide, m_strSymbolID, m_strSymbolName, m_strPrice, m_strQuantity, m_strNote;
  int m_nSide = 0;  // 1 buy, 2 sell
  int m_nPrice = 0;
  int m_nReference1 = 0, m_nReference2 = 0;  // the symbol's quote fields 170 and 171 that day
};

// The latest ten executions and those not yet shown (each keeps at most ten).
class CMatchReportQueue {
 public:
  static constexpr size_t kKeep = 10;
  // Empties both lists and copies each record into both.
  void SetReports(const std::vector<CMatchReportRec>& records);
  void Add(const CMatchReportRec& record);
  // The next pending record, the pending list refilled from the latest ten
  // when empty; FALSE when there is no execution at all.
  BOOL Take(CMatchReportRec& out);
  void Clear();
  size_t GetLatestCount() const { return m_latest.size(); }

 private:
  std::deque<CMatchReportRec> m_latest, m_pending;
};

// The colour number of a field (1 time, 3 account, 4 market, 5 symbol name,
// 6 side, 7 price, 8 quantity) of an execution of a side: the side's colour
// (28 buy, 29 sell) for the side, price and quantity, the text colour 21 for
// the rest. The colour scheme's style picks the colour of that number.
int GetMatchReportFieldColorNumber(int nField, int nSide);
COLORREF GetMatchReportFieldColor(int nStyle, int nField, int nSide);

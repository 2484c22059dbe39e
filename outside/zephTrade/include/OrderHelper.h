#pragma once
// Order helpers of the report and routing windows: the fee and tax rates the
// login's user information gives (used for the estimated costs of fills),
// and, per report window, the fills its message queries brought (execution
// lines "10" securities and "11" futures and options), the message status
// the next query carries, and the arrangements the fill reports show.
// Main thread only.
#include <afx.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Order.h"
#include "sim/TdfRecords.h"

class IMSGData;

// What a message query carries to say what the window already holds.
class CMsgStatus {
 public:
  CMsgStatus(int n1 = 0, int n2 = 0, int n3 = 0) : m_nStatus1(n1), m_nStatus2(n2), m_nStatus3(n3) {}
  int m_nStatus1;  // the set's generation (the answer header's int @12)
  int m_nStatus2;  // rows held (@16)
  int m_nStatus3;  // the server's restores (the answer's value)
};

// The fills of one order (or, merged, of one symbol, side and price): the
// first fill's order with the totals (m_nMatchVol, m_dAmount, m_dFee,
// m_dTax; m_dMatchPrice the average), then the fills in arrival order.
struct CMatchGroup {
  COrder order;
  std::vector<COrder> fills;
};

// The fill report's totals, twelve doubles (money and shares of securities):
//   0 bought shares        1 sold shares
//   2 bought amount        3 sold amount
//   4 net amount (11 less 10)  5 net shares (bought less sold)
//   6 buy fills            7 sell fills
//   8 fees of buys         9 fees and taxes of sells
//  10 paid for buys (amount and fee)   11 received for sells (amount less fee and tax)
struct CAuthMatchSummary {
  double d[12] = {};
};

// The order-routing reports' records, as the broker's routing servers write
// them (one definition, sim/TdfRecords.h): the account header of the header
// codes, holdings (F011), credit positions and their details (F023, F024),
// open interest by contract and by fill (Q030, Q050) and offsets (Q020).
using TDFHeader = sim::TdfHeader;
using TDFRecord_F011 = sim::TdfHolding;
using TDFRecord_F023 = sim::TdfCredit;
using TDFRecord_F024 = sim::TdfCredit;
using TDFRecord_Q020 = sim::TdfOffset;
using TDFRecord_Q030 = sim::TdfOpenInterest;
using TDFRecord_Q050 = sim::TdfOpenInterest;

// One credit position (F023) or one of its opening fills (F024); money in
// the account's currency.
class CCredit {
 public:
  CString m_strSymbol;
  int m_nType = 0;          // 5 margin purchase, 6 short sale
  long long m_llVolume = 0; // shares open
  double m_dPrice = 0;      // average (position) or fill price
  // The two amounts: margin purchase the amount financed, short sale the
  // proceeds held (first); the deposit besides them (second).
  double m_dAmount1 = 0, m_dAmount2 = 0;
  double m_dPreRatio = 0;   // the maintenance ratio at the reference price, percent
  long long m_tTime = 0;    // when it was opened (epoch seconds; 0 not known)
  BOOL m_bDetail = FALSE;   // a fill (F024): its order number and fill number
  CString m_strOrderNo;
  long long m_llMatchNo = 0;
};

// The open-interest layouts: pairs of a first and an optional second order
// (the second null). Summary and detail pairs hold one position or lot (the
// second, a spread's other leg, never comes from these reports); an offset
// pair holds the lot it closed first and the closing fill second.
using CPairOrder = std::pair<std::shared_ptr<COrder>, std::shared_ptr<COrder>>;
class CPairOrderVector : public std::vector<CPairOrder> {};

// One holding of a routing report: money in the account's currency.
class CHolding {
 public:
  CString m_strSymbol;
  int m_nKind = 0;  // 0 cash, 1 margin, 2 short
  long long m_llQuantity = 0;
  double m_dCost = 0, m_dRealised = 0;
};

class COrderHelper {
 public:
  // Takes a rate text as the user information (item 24) gives it: a plain
  // fraction ("0.001425") or one element holding it ("<FeeRate>0.001425</FeeRate>").
  // FALSE, and the rate kept unchanged, for a text that holds no rate in [0, 1).
  static BOOL SetFeeSpec(LPCSTR lpszSpec);
  static BOOL SetTaxSpec(LPCSTR lpszSpec);
  // The rate last taken; FALSE (0) when none was.
  static BOOL GetFeeRate(double& dRate);
  static BOOL GetTaxRate(double& dRate);
  // Forgets both (a logout).
  static void ClearSpecs();

  // ---- message status: mode 0 securities, 1 futures and options
  void GetMsgStatus(CMsgStatus& status, int nMode = 0) const;
  void SetMsgStatus(const CMsgStatus& status, int nMode = 0);
  void CleanMsgStatus(int nMode = 0);

  // Takes the fills of a message answer: every row that is an execution
  // line ("10" of 77 characters, or 102 with its order, "11" of 94); other rows are
  // skipped, and a line already held is not taken twice. Symbols are the
  // lines' codes ("2330", "TXFA6"), prices in price units, fees and taxes
  // estimated with the rates taken (securities only). Returns the fills taken.
  int SetMsgData(IMSGData* pData);
  void CleanMsgData();        // the securities fills
  void CleanMsgDataFutOpt();  // the futures and options fills
  void CleanGroupOrderMatchData();  // the arrangements made of them

  // The fills, by nSort: 3 newest first (date, time, sequence), 8 by symbol
  // then side, else in arrival order. bFutOpt chooses the futures fills.
  std::vector<COrder> ViewLayoutMatch(int nSort, BOOL bFutOpt = FALSE) const;
  // The fills grouped by order number, or with bMerge by symbol, side and
  // price; groups ordered by their first fill as ViewLayoutMatch orders fills.
  // An order's group takes the order's price, volume, state and entry time
  // (m_nRowTime) from its latest fill line that tells them.
  const std::vector<CMatchGroup>& ViewLayoutAuthMatch(int nSort, BOOL bFutOpt = FALSE, BOOL bMerge = FALSE);
  // One total order per order number (nBy 0) or per symbol and side (nBy 1),
  // securities, in order of their first fill.
  std::vector<COrder> ViewLayoutMatchPrice(int nBy) const;
  // The securities fills' totals; FALSE (zeros) when no message answer was
  // taken since the fills were cleaned.
  BOOL AuthMatchCalcSummary(CAuthMatchSummary& summary) const;

  // ---- order-routing reports
  void SetReportDate(UINT nDate) { m_nReportDate = nDate; }
  UINT GetReportDate() const { return m_nReportDate; }
  // The account header of a header type (1 F022, 2 F030, 3 F031, 4 F040,
  // 5 Q011): FALSE for another type, a null block or one shorter than a header.
  BOOL SetHeaderTDF(const void* pHeader, int nLength, int nType);
  BOOL GetHeaderTDF(int nType, TDFHeader& header) const;
  // The futures account's eight figures H0 to H7 that follow a Q011 header
  // (sim::TdfFutFigures); zeros and FALSE without them.
  BOOL GetFutOptFigures(double h[8]) const;
  // The securities account's credit state and seven figures d1 to d7 that
  // follow an F031 header (sim::TdfCreditFigures); state -1 and zeros, FALSE, without them.
  BOOL GetCreditFigures(int& nState, double d[7]) const;
  void CleanHeader();         // types 1 to 4
  void CleanHeaderFutOpt();   // type 5
  // Adds the holdings of an F011 block (nCount records); returns those kept.
  int SetRecordHoldingTDF(const TDFRecord_F011* pRecords, int nCount);
  void CleanHolding();
  // The holdings, in the order the reports gave them: nFlag 0 all, 1 cash
  // only, 2 margin and short only.
  std::vector<CHolding> ViewLayoutHolding(int nFlag = 0) const;

  // Adds the credit records of an F023 or F024 block (nCount records);
  // returns those kept (a record without a symbol or credit kind is not).
  int SetRecordCreditTDF(const TDFRecord_F023* pRecords, int nCount);
  void CleanCredit();
  // The credit records in the order the reports gave them.
  const std::vector<CCredit>& ViewLayoutCredit() const { return m_credit; }

  // Open interest: Q020 offsets, Q030 by contract, Q050 by opening fill.
  // Each returns the records kept; the layouts are null until a block was
  // taken after the last clean (an empty block gives an empty layout).
  int SetOffsetData(const TDFRecord_Q020* pRecords, int nCount);
  int SetRecordOISummaryTDF(const TDFRecord_Q030* pRecords, int nCount);
  int SetRecordOIDetailTDF(const TDFRecord_Q050* pRecords, int nCount);
  void CleanOffsetData() { m_offset.reset(); }
  void CleanOISummary() { m_oiSummary.reset(); }
  void CleanOIDetail() { m_oiDetail.reset(); }
  std::shared_ptr<CPairOrderVector> ViewLayoutOffset() const { return m_offset; }
  std::shared_ptr<CPairOrderVector> ViewLayoutOISummary() const { return m_oiSummary; }
  std::shared_ptr<CPairOrderVector> ViewLayoutOIDetail() const { return m_oiDetail; }

 private:
  UINT m_nReportDate = 0;
  TDFHeader m_header[5] = {};
  bool m_hasHeader[5] = {};
  double m_futFigures[8] = {};
  bool m_hasFutFigures = false;
  sim::TdfCreditFigures m_creditFigures{};
  bool m_hasCreditFigures = false;
  std::vector<CHolding> m_holdings;
  std::vector<CCredit> m_credit;
  std::shared_ptr<CPairOrderVector> m_offset, m_oiSummary, m_oiDetail;
  CMsgStatus m_status[2];
  std::vector<COrder> m_fills[2];
  std::set<std::string> m_seen[2];
  std::vector<CMatchGroup> m_groups;
  bool m_taken = false;
};

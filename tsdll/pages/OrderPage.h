#pragma once
// eOrder.aspx: one new securities order. The request's row is p0..p12 (p1
// trade type, p2 order type, p3 side code 1-6, p4 symbol, p5 quantity, p6
// price type, p7 price, p9 client order id, p10/p11 for trade type 5, p12
// time in force); the reply is one record F0-F7, and the caller's typed
// result gets one COrderRec per row, completed from the reply.
#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

class CXMLParser_Order : public CXMLParser {
 public:
  std::string GetPageName() const override { return "eOrder.aspx"; }
  std::string GetApiName() const override { return "eOrder"; }
  int UseAccountParams(int pwdLevel) const override { return pwdLevel == 0 || pwdLevel == 1 ? 1 : 0; }
  int NeedsSignature() const override { return 1; }
  int IsTradeRequest() const override { return 1; }
  int AnswersByRow() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 private:
  CParamRow m_sent;       // the row as sent
  int m_firstRecord = -1;  // this page's first record in the caller's list
};

// Shares of a quantity in the request's units: lots for trade types 0 and 2.
int TradeUnitOf(const std::string& symbol);

// qty (whole units, empty for 0) times unit as text; throws std::out_of_range
// for a quantity that is not a whole number or whose product leaves 64 bits
// (the request then fails with its error instead of holding a wrapped count).
CString SharesOf(const std::string& qty, int unit);
// A number of a reply record: empty, or an optional sign and digits with at
// most one decimal point (no exponent, no "NaN" or "inf"); else throws
// std::invalid_argument, and the reply is refused.
const std::string& CheckedNumber(const std::string& v);

}  // namespace tsw

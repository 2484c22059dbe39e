#pragma once
// The pages that change orders the broker holds, and the multi-row new-order
// page. Each request row gets one COrderRec in the caller's typed result,
// filled from the row before the post and completed from the reply row of
// the same index.
//  - eModifyOrder.aspx: one order's price (p0 "2": p13-p15) or quantity.
//  - eMultiOrder.aspx: several new orders (rows r0 account .. r12).
//  - eMultiCancelOrder.aspx: several cancels (r0 account, r1 trade date, r2
//    trade type, r3 order type, r4 order id, r5 order number, r6 symbol, r7
//    side, r8 order kind).
#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

// The base of the three: the typed records this request added, by row.
class COrderChangePage : public CXMLParser {
 public:
  int UseAccountParams(int pwdLevel) const override { return pwdLevel == 0 || pwdLevel == 1 ? 1 : 0; }
  int NeedsSignature() const override { return 1; }
  int IsTradeRequest() const override { return 1; }
  int AnswersByRow() const override { return 1; }
  int IsXmlReply() const override { return 1; }

 protected:
  // The typed record of row i of this request; null when none.
  COrderRec* RecordAt(CDataConverter& c, int i) const;
  void AddRecord(CRequestResult& result, COrderRec* rec);
  int m_firstRecord = -1;
  int m_records = 0;
  CParamRow m_sent;
};

class CXMLParser_ModifyOrder : public COrderChangePage {
 public:
  std::string GetPageName() const override { return "eModifyOrder.aspx"; }
  std::string GetApiName() const override { return "eModifyOrder"; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int CacheOrder(const CParamRow& row, const CPtrArray* accounts, CRequestResult& result);
};

// The two multi-row pages: p0 the row count, p1..pN the rows.
class CMultiRowOrderPage : public COrderChangePage {
 public:
  int AllowMultiAccount() const override { return 1; }
  int IsMultiRow() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 protected:
  explicit CMultiRowOrderPage(bool cancel) : m_cancel(cancel) {}
  const CParamRow* SendRow(const CParamRow* row, int sideAt);

 private:
  bool m_cancel;
  int m_replied = 0;
};

class CXMLParser_MultiOrder : public CMultiRowOrderPage {
 public:
  CXMLParser_MultiOrder() : CMultiRowOrderPage(false) {}
  std::string GetPageName() const override { return "eMultiOrder.aspx"; }
  std::string GetApiName() const override { return "eMultiOrder"; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
};

class CXMLParser_MultiCancelOrder : public CMultiRowOrderPage {
 public:
  CXMLParser_MultiCancelOrder() : CMultiRowOrderPage(true) {}
  std::string GetPageName() const override { return "eMultiCancelOrder.aspx"; }
  std::string GetApiName() const override { return "eMultiCancelOrder"; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
};

}  // namespace tsw

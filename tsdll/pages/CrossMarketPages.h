#pragma once
// The cross-market pages (request class 6): orders, or cancels, of several
// accounts in different markets in one post, one block per account. Each
// reply block is read with its market's table; with the caller's typed
// result, a record per row sent is kept in the block's item and completed
// from the reply.
#include <memory>
#include <string>

#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

class CCrossMarketPage : public CXMLParser {
 public:
  explicit CCrossMarketPage(bool cancel) : m_cancel(cancel) {}
  std::string GetPageName() const override { return m_cancel ? "eXMultiCancelOrder.aspx" : "eXMultiOrder.aspx"; }
  std::string GetApiName() const override { return m_cancel ? "eXMultiCancelOrder" : "eXMultiOrder"; }
  int UseAccountParams(int pwdLevel) const override { return pwdLevel == 0 || pwdLevel == 1 ? 1 : 0; }
  int AllowMultiAccount() const override { return 1; }
  int IsTradeRequest() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  // context: the block's market kind (const int*).
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 private:
  void MarkRow(int kind, CAccountParams* sent, CDataConverter& c) const;
  void CompleteStock(COrderRec& r, CDataConverter& c) const;
  void CompleteFuture(CFutureOrderRecord& r, CDataConverter& c) const;

  bool m_cancel;
  CParamRow m_sent;
};

class CXMLParser_XMultiOrder : public CCrossMarketPage {
 public:
  CXMLParser_XMultiOrder() : CCrossMarketPage(false) {}
};
class CXMLParser_XMultiCancelOrder : public CCrossMarketPage {
 public:
  CXMLParser_XMultiCancelOrder() : CCrossMarketPage(true) {}
};

// The cross-market page of a class name; null for any other.
std::unique_ptr<CXMLParser> CreateCrossMarketPage(const std::string& className);

}  // namespace tsw

#pragma once
// The overseas (Hong Kong) order pages (request class 5): one order, a
// change, a pre-order's cancel, several orders and several cancels in one
// post. Each signs, goes to the trade server, sends its side code as a
// letter and maps the reply rows through its own table.
#include <memory>
#include <string>

#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

class CHKOrderPage : public CXMLParser {
 public:
  enum Kind { kOrder, kModify, kCancelPreDelete, kMultiOrder, kMultiCancel };
  explicit CHKOrderPage(Kind kind) : m_kind(kind) {}
  std::string GetPageName() const override;
  // Levels 0 and 1 both send the account password (u4).
  int UseAccountParams(int pwdLevel) const override { return pwdLevel == 0 || pwdLevel == 1 ? 1 : 0; }
  int IsMultiRow() const override { return m_kind == kMultiOrder || m_kind == kMultiCancel ? 1 : 0; }
  int NeedsSignature() const override { return 1; }
  int IsTradeRequest() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 private:
  Kind m_kind;
  CParamRow m_sent;
};

class CXMLParser_HKOrder : public CHKOrderPage {
 public:
  CXMLParser_HKOrder() : CHKOrderPage(kOrder) {}
};
class CXMLParser_HKModifyOrder : public CHKOrderPage {
 public:
  CXMLParser_HKModifyOrder() : CHKOrderPage(kModify) {}

 protected:
  explicit CXMLParser_HKModifyOrder(Kind kind) : CHKOrderPage(kind) {}
};
class CXMLParser_HKCancelPreDelete : public CXMLParser_HKModifyOrder {
 public:
  CXMLParser_HKCancelPreDelete() : CXMLParser_HKModifyOrder(kCancelPreDelete) {}
};
class CXMLParser_HKMultiOrder : public CHKOrderPage {
 public:
  CXMLParser_HKMultiOrder() : CHKOrderPage(kMultiOrder) {}
};
class CXMLParser_HKMultiCancelOrder : public CHKOrderPage {
 public:
  CXMLParser_HKMultiCancelOrder() : CHKOrderPage(kMultiCancel) {}
};

// The overseas order page of a class name; null for any other.
std::unique_ptr<CXMLParser> CreateHKOrderPage(const std::string& className);

}  // namespace tsw

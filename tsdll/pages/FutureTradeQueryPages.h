#pragma once
// The futures conditional orders (efIQuery: newest first, the orders each
// produced as detail rows, a CFutureIOrderRecord per row for the caller) and
// the combined trade query (efQueryTrade: orders with their fills, fills,
// position lots and positions in one reply, each kind of Data by its Type,
// handed to the caller as typed records only).
#include <memory>
#include <string>

#include "XMLParser.h"
#include "tsWend.h"

namespace tsw {

class CXMLParser_fIQuery : public CXMLParser {
 public:
  std::string GetPageName() const override { return "efIQuery.aspx"; }
  int AllowMultiAccount() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int FixDetail(const pugi::xml_node& row, const void* context, int index, int detail, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;
};

class CXMLParser_fQueryTrade : public CXMLParser {
 public:
  std::string GetPageName() const override { return "efQueryTrade.aspx"; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  // context: the Data element's Type (an int*).
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int FixDetail(const pugi::xml_node& row, const void* context, int index, int detail, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;

 private:
  // The order a fill row goes under: the last order record made, so a fill
  // never lands on a record of another kind listed before the orders.
  CFutureOrderRecord* m_order = nullptr;
};

std::unique_ptr<CXMLParser> CreateFutureTradeQueryPage(const std::string& className);

}  // namespace tsw

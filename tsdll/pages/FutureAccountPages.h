#pragma once
// The futures and options account pages that hand the caller the result
// document only: past days' fills (efHisMatch, newest first), closed
// positions with the lots they closed (efClosedPosition), covered calls
// (efCoverCall), the equity statement as the broker's own text (efEquity),
// past equity (efHisEquity), margin calls (efMarginpress) and the bank
// accounts payments go to (efPayBankAccount).
#include <memory>
#include <string>

#include "AccountPages.h"
#include "XMLParser.h"

namespace tsw {

class CXMLParser_fHisMatch : public CXMLParser {
 public:
  std::string GetPageName() const override { return "efHisMatch.aspx"; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;
};

class CXMLParser_fClosedPosition : public CXMLParser {
 public:
  std::string GetPageName() const override { return "efClosedPosition.aspx"; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int FixDetail(const pugi::xml_node& row, const void* context, int index, int detail, CDataConverter& c) override;
};

// The pages converted by their field table alone.
class CFutureTablePage : public CXMLParser {
 public:
  CFutureTablePage(const char* page, const struct FieldDesc* fields) : m_page(page), m_fields(fields) {}
  std::string GetPageName() const override { return m_page; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;

 private:
  const char* m_page;
  const struct FieldDesc* m_fields;
};

class CXMLParser_fCoverCall : public CFutureTablePage {
 public:
  CXMLParser_fCoverCall();
};
class CXMLParser_fHisEquity : public CFutureTablePage {
 public:
  CXMLParser_fHisEquity();
};
class CXMLParser_fMarginpress : public CFutureTablePage {
 public:
  CXMLParser_fMarginpress();
};
class CXMLParser_fPayBankAccount : public CFutureTablePage {
 public:
  CXMLParser_fPayBankAccount();
};

// The equity statement: the text of the reply's data, unchanged.
class CXMLParser_fEquity : public CXMLParser {
 public:
  std::string GetPageName() const override { return "efEquity.aspx"; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
};

// The page of a class 4 account page's class name; null otherwise.
std::unique_ptr<CXMLParser> CreateFutureAccountPage(const std::string& className);

}  // namespace tsw

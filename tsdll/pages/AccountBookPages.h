#pragma once
// The account book pages of the securities service: bank balances and their
// movements, realised gains, the fill history, the average-price check
// (records), and the warning notices (the reply's Data as Info).
#include <memory>
#include <string>

#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

// A records page with a row hook; the fill history sorts newest first.
class CBookPage : public CXMLParser {
 public:
  enum Kind { kBankBalance, kBankBalance2, kGains, kHisMatch, kIavg };
  CBookPage(Kind kind, const char* page) : m_kind(kind), m_page(page) {}
  std::string GetPageName() const override { return m_page; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;

 private:
  Kind m_kind;
  const char* m_page;
};

// The reply's /Result/Data with its markup, as Info ("<Info>...</Info>").
class CDataInfoPage : public CXMLParser {
 public:
  explicit CDataInfoPage(const char* page) : m_page(page) {}
  std::string GetPageName() const override { return m_page; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;

 private:
  const char* m_page;
};

std::unique_ptr<CXMLParser> CreateBookPage(const std::string& className);

}  // namespace tsw

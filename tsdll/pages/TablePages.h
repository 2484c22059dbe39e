#pragma once
// Pages whose reply rows become client fields by their table alone, in the
// broker's order and without fix-ups: the position lists and the payment
// amounts (records), and the credit summary (one row's summary).
#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

class CTablePage : public CXMLParser {
 public:
  CTablePage(const char* page, const FieldDesc* fields, int mode) : m_page(page), m_fields(fields), m_mode(mode) {}
  std::string GetPageName() const override { return m_page; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;

 private:
  const char* m_page;
  const FieldDesc* m_fields;
  int m_mode;
};

// The page of a class name served by a table; null for any other.
std::unique_ptr<CXMLParser> CreateTablePage(const std::string& className);

}  // namespace tsw

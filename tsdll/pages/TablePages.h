#pragma once
// Pages whose reply rows become client fields by their table alone, in the
// broker's order and without fix-ups: the position lists and the payment
// amounts (records), and the credit summary (one row's summary).
#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

class CTablePage : public CXMLParser {
 public:
  // The row hooks some of these pages have: a side code from work 0 into a
  // field, or the statement's fields (F1 empty, F4 the side, F14 a sum).
  enum Hook { kNoHook, kSide, kStatement };
  CTablePage(const char* page, const FieldDesc* fields, int mode, Hook hook = kNoHook, int sideField = -1)
      : m_page(page), m_fields(fields), m_mode(mode), m_hook(hook), m_sideField(sideField) {}
  std::string GetPageName() const override { return m_page; }
  int IsXmlReply() const override { return 1; }
  int AllowContentLog() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 private:
  const char* m_page;
  const FieldDesc* m_fields;
  int m_mode;
  Hook m_hook;
  int m_sideField;
};

// The subscription and its cancel: signed trade requests whose reply text is
// handed back as character data.
class CUnderwritingOrderPage : public CXMLParser {
 public:
  CUnderwritingOrderPage(const char* page, const char* api) : m_page(page), m_api(api) {}
  std::string GetPageName() const override { return m_page; }
  std::string GetApiName() const override { return m_api; }
  int UseAccountParams(int pwdLevel) const override { return pwdLevel == 0 || pwdLevel == 1 ? 1 : 0; }
  int NeedsSignature() const override { return 1; }
  int IsTradeRequest() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;

 private:
  const char *m_page, *m_api;
};

// The page of a class name served by a table; null for any other.
std::unique_ptr<CXMLParser> CreateTablePage(const std::string& className);

}  // namespace tsw

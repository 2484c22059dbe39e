#pragma once
// The overseas (Hong Kong) query pages (request class 5): the day's orders
// (eHKQueryAll, newest first, a COverseasOrderRecord per row), past orders
// (eHKQueryHisOrder, as the reply comes), the day's and past fills
// (eHKMatch with a COverseasMatchRecord per row, eHKHisMatch), the holdings
// (eHKRtPosition in its full and short forms, by code) and the statements
// (eHKTrans read two ways, eHKTrans2).
#include <memory>
#include <string>

#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

class CXMLParser_HKQueryAll : public CXMLParser {
 public:
  std::string GetPageName() const override { return "eHKQueryAll.aspx"; }
  int AllowMultiAccount() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;
};

// The past pages take the caller's two dates in fields 0 and 1 and send
// them as p1 and p2 after a "0".
class CHKHistoryPage : public CXMLParser {
 public:
  int IsXmlReply() const override { return 1; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;

 private:
  CParamRow m_sent;
};

class CXMLParser_HKQueryHisOrder : public CHKHistoryPage {
 public:
  std::string GetPageName() const override { return "eHKQueryHisOrder.aspx"; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
};

// Fills newest first, by trade date and match time.
int CompareHKMatchRows(const pugi::xml_node& a, const pugi::xml_node& b);

class CXMLParser_HKMatch : public CXMLParser {
 public:
  std::string GetPageName() const override { return "eHKMatch.aspx"; }
  int AllowMultiAccount() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) override { return CompareHKMatchRows(a, b); }
};

class CXMLParser_HKHisMatch : public CHKHistoryPage {
 public:
  std::string GetPageName() const override { return "eHKHisMatch.aspx"; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) override { return CompareHKMatchRows(a, b); }
};

class CXMLParser_HKRtPosition : public CXMLParser {
 public:
  // mode: 1 the full form (command 7), 0 the short (25).
  explicit CXMLParser_HKRtPosition(int mode) : m_mode(mode) {}
  std::string GetPageName() const override { return "eHKRtPosition.aspx"; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;
  int Mode() const { return m_mode; }

 private:
  int m_mode;
};

// The statement pages: eHKTrans as trades (command 6) or as holdings (27), eHKTrans2 (28).
class CHKStatementPage : public CXMLParser {
 public:
  enum Kind { kTrans, kTransAlt, kTrans2 };
  explicit CHKStatementPage(Kind kind) : m_kind(kind) {}
  std::string GetPageName() const override { return m_kind == kTrans2 ? "eHKTrans2.aspx" : "eHKTrans.aspx"; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 private:
  Kind m_kind;
};
class CXMLParser_HKTrans : public CHKStatementPage {
 public:
  CXMLParser_HKTrans() : CHKStatementPage(kTrans) {}
};
class CXMLParser_HKTransAlt : public CHKStatementPage {
 public:
  CXMLParser_HKTransAlt() : CHKStatementPage(kTransAlt) {}
};
class CXMLParser_HKTrans2 : public CHKStatementPage {
 public:
  CXMLParser_HKTrans2() : CHKStatementPage(kTrans2) {}
};

// The overseas query page of a class name (command picks eHKRtPosition's form); null for any other.
std::unique_ptr<CXMLParser> CreateHKQueryPage(const std::string& className, int command);

}  // namespace tsw

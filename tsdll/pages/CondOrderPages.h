#pragma once
// The conditional (touch-price) order pages: set one (eIOrderSet), cancel one
// (eIOrderCancel) or several (eIOrderMultiCancel, multi-row), send one to the
// market at once (eIExecute); each but the single cancel keeps a
// CCondOrderRec per row in the caller's typed result. Market codes go out
// as letters (0 "S", 1 "F").
#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

class CCondOrderPage : public CXMLParser {
 public:
  enum Kind { kSet, kCancel, kMultiCancel, kExecute };
  explicit CCondOrderPage(Kind kind) : m_kind(kind) {}
  std::string GetPageName() const override { return GetApiName() + ".aspx"; }
  std::string GetApiName() const override;
  int UseAccountParams(int pwdLevel) const override { return pwdLevel == 0 || pwdLevel == 1 ? 1 : 0; }
  int AllowMultiAccount() const override { return m_kind == kMultiCancel ? 1 : 0; }
  int IsMultiRow() const override { return m_kind == kMultiCancel ? 1 : 0; }
  int NeedsSignature() const override { return 1; }
  int IsTradeRequest() const override { return 1; }
  int AnswersByRow() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 private:
  CCondOrderRec* RecordAt(CDataConverter& c, int i) const;
  Kind m_kind;
  CParamRow m_sent;
  int m_firstRecord = -1, m_records = 0, m_replied = 0;
};

// The past orders (two record layouts of eQueryHisOrder) and the conditional
// order query (eIQuery, with typed CCondOrderRec records), newest first.
class CHistoryQueryPage : public CXMLParser {
 public:
  enum Kind { kHisOrder, kHisOrder2, kIQuery };
  explicit CHistoryQueryPage(Kind kind) : m_kind(kind) {}
  std::string GetPageName() const override { return m_kind == kIQuery ? "eIQuery.aspx" : "eQueryHisOrder.aspx"; }
  int AllowMultiAccount() const override { return m_kind == kIQuery ? 1 : 0; }
  int AllowContentLog() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int FixDetail(const pugi::xml_node& row, const void* context, int index, int detail, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;

 private:
  Kind m_kind;
};

}  // namespace tsw

#pragma once
// The futures and options account pages that hand the caller the result
// document only: past days' fills (efHisMatch, newest first), closed
// positions with the lots they closed (efClosedPosition), covered calls
// (efCoverCall), the equity statement as the broker's own text (efEquity),
// past equity (efHisEquity), margin calls (efMarginpress), the bank
// accounts payments go to (efPayBankAccount), and the money side:
// withdrawals, their requests, the withdrawable amount and bank account,
// the margin table and the statements.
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

// The withdrawals of the day or of past days: the creation time split
// (both fields written, empty when it does not split) and whether the
// request can still be changed.
class CXMLParser_fQueryWithdraw : public CXMLParser {
 public:
  explicit CXMLParser_fQueryWithdraw(bool past = false) : m_past(past) {}
  std::string GetPageName() const override { return m_past ? "efQueryHisWithdraw.aspx" : "efQueryWithdraw.aspx"; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 private:
  bool m_past;
};

// A withdrawal request or its cancel: signed, the account parameters sent
// at password levels 0 and 1; the broker's code and message back.
class CXMLParser_fWithdrawApply : public CXMLParser {
 public:
  explicit CXMLParser_fWithdrawApply(bool cancel = false) : m_cancel(cancel) {}
  std::string GetPageName() const override { return m_cancel ? "efWithdrawCancel.aspx" : "efWithdrawApply.aspx"; }
  int IsXmlReply() const override { return 1; }
  int UseAccountParams(int pwdLevel) const override { return pwdLevel == 0 || pwdLevel == 1 ? 1 : 0; }
  int NeedsSignature() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;

 private:
  bool m_cancel;
};

// The statements that come as a text (efTrans, efmergeTrans): the reply's
// whole text as character data.
class CXMLParser_fTrans : public CXMLParser_AccountStatusHtm {
 public:
  explicit CXMLParser_fTrans(bool merged = false) : m_merged(merged) {}
  std::string GetPageName() const override { return m_merged ? "efmergeTrans.aspx" : "efTrans.aspx"; }

 private:
  bool m_merged;
};

// The equity statement: the text of the reply's data, unchanged.
class CXMLParser_fEquity : public CXMLParser {
 public:
  std::string GetPageName() const override { return "efEquity.aspx"; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
};

// The page of a class 4 account page's class name (the pages converted by
// their table alone are table pages); null otherwise.
std::unique_ptr<CXMLParser> CreateFutureAccountPage(const std::string& className);

}  // namespace tsw

#pragma once
// The overseas settlement bank balance pages (request class 5, commands 19
// to 22): they build their own request and read the reply text themselves.
// eHKBankBalance sends the account (u0) and the time check only; the three
// eHKBankBalance2 forms send the one row's p0 and p1 and nothing else
// (the service answers them only over a session's own key).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "XMLParser.h"

namespace tsw {

class CXMLParser_HKBankBalance : public CXMLParser {
 public:
  // A balance row: 0 "1" when the row carries an error, 1/2 its code and
  // text, 3.. the reply's attributes, 30 the cookie of a row that did not read.
  using CBankBalanceRow = std::array<std::string, 31>;

  std::string GetPageName() const override { return "eHKBankBalance.aspx"; }
  int IsXmlReply() const override { return 0; }
  bool BuildRequest(int pwdLevel, const std::string& server, const CPtrArray* accounts, const CSignatureRec* signature,
                    const CPtrArray* rows, CRequestResult& result) override;
  int ParseText(const std::string& reply) override;
  int BuildTextResult(CRequestResult& result) override;
  void ResetErrors() override;

  const std::vector<std::unique_ptr<CBankBalanceRow>>& Rows() const { return m_rows; }
  // BrokerBankID, BrokerBankName, BrokerBankAcc, InvestBankID, InvestBankName, InvestBankAcc, BankUrl.
  const std::array<std::string, 7>& BankTexts() const { return m_bank; }

 protected:
  // The request of the eHKBankBalance2 forms: the single row's p0 and p1.
  void BuildRowRequest(const std::string& server, const CPtrArray* rows);
  // Slot 30 set: the result error 100 with the follow-up fields.
  void TellCookie(const CBankBalanceRow& row, CRequestResult& result) const;

  std::array<std::string, 7> m_bank;
  std::vector<std::unique_ptr<CBankBalanceRow>> m_rows;
};

class CXMLParser_HKBankBalance2 : public CXMLParser_HKBankBalance {
 public:
  std::string GetPageName() const override { return "eHKBankBalance2.aspx"; }
  bool BuildRequest(int pwdLevel, const std::string& server, const CPtrArray* accounts, const CSignatureRec* signature,
                    const CPtrArray* rows, CRequestResult& result) override {
    BuildRowRequest(server, rows);
    return true;
  }
  int BuildTextResult(CRequestResult& result) override;
};

// Succeeds with an empty result.
class CXMLParser_HKBankBalance2B : public CXMLParser_HKBankBalance2 {
 public:
  int BuildTextResult(CRequestResult&) override { return 1; }
};

// Reports a time-out whatever the reply.
class CXMLParser_HKBankBalance2C : public CXMLParser_HKBankBalance2 {
 public:
  int BuildTextResult(CRequestResult& result) override;
};

// The bank balance page of a class name; null for any other.
std::unique_ptr<CXMLParser> CreateHKBankBalancePage(const std::string& className);

}  // namespace tsw

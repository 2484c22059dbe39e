#pragma once
// The overseas money pages (request class 5): the settlement banks
// (eHKBankID), the amount payable (eHKPayMoney), a withdrawal and its cancel
// (eHKWithdraw, eHKWithdrawCancel, signed) and the pending and past
// withdrawals (eHKQueryWithdraw, a trade request; eHKQueryHisWithdraw).
// Each maps its rows through one table; none rewrites the row it sends.
#include <memory>
#include <string>

#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

class CHKMoneyPage : public CXMLParser {
 public:
  enum Kind { kBankID, kPayMoney, kWithdraw, kWithdrawCancel, kQueryWithdraw, kQueryHisWithdraw };
  explicit CHKMoneyPage(Kind kind) : m_kind(kind) {}
  std::string GetPageName() const override;
  int NeedsSignature() const override { return m_kind == kWithdraw || m_kind == kWithdrawCancel ? 1 : 0; }
  int IsTradeRequest() const override { return m_kind == kQueryWithdraw ? 1 : 0; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;

 private:
  Kind m_kind;
};

#define ZEPH_HK_MONEY_PAGE(name, kind)            \
  class name : public CHKMoneyPage {              \
   public:                                        \
    name() : CHKMoneyPage(kind) {}                \
  };
ZEPH_HK_MONEY_PAGE(CXMLParser_HKBankID, kBankID)
ZEPH_HK_MONEY_PAGE(CXMLParser_HKPayMoney, kPayMoney)
ZEPH_HK_MONEY_PAGE(CXMLParser_HKWithdraw, kWithdraw)
ZEPH_HK_MONEY_PAGE(CXMLParser_HKWithdrawCancel, kWithdrawCancel)
ZEPH_HK_MONEY_PAGE(CXMLParser_HKQueryWithdraw, kQueryWithdraw)
ZEPH_HK_MONEY_PAGE(CXMLParser_HKQueryHisWithdraw, kQueryHisWithdraw)
#undef ZEPH_HK_MONEY_PAGE

// The money page of a class name; null for any other.
std::unique_ptr<CXMLParser> CreateHKMoneyPage(const std::string& className);

}  // namespace tsw

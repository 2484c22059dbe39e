#include "HKMoneyPages.h"

#include "RequestResult.h"

namespace tsw {
namespace {

// Attribute names in field order (F0, F1, ...).
const char* const kBankID[] = {"BrokerBankID", "BrokerBankName", "BrokerBankAcc", "InvestBankID", "InvestBankName",
                               "InvestBankAcc", nullptr};
const char* const kPayMoney[] = {"TDate", "NetPay", "Currency", nullptr};
const char* const kWithdraw[] = {"OID", "Amount", "Code", nullptr};
const char* const kQueryWithdraw[] = {"AID",      "OID",      "FuncID",   "TDate",       "TTime",       "Currency",
                                      "Amount",   "ConfirmDate", "Status", "ConfirmTime", "CodeMsg",     "Action",
                                      "WebID",    "Source",   "BankAccount", "BankID",    "BrokerID",    "StateMsg",
                                      nullptr};
const char* const kQueryHisWithdraw[] = {"AID",    "OID",     "FuncID",    "TDate",  "TTime",    "Currency",
                                         "Amount", "Status",  "CodeMsg",   "ApplyDate", "Source", "StateMsg",
                                         nullptr};

struct PageFacts {
  const char* page;
  const char* const* names;
};
const PageFacts kFacts[] = {
    {"eHKBankID.aspx", kBankID},           {"eHKPayMoney.aspx", kPayMoney},
    {"eHKWithdraw.aspx", kWithdraw},       {"eHKWithdrawCancel.aspx", kWithdraw},
    {"eHKQueryWithdraw.aspx", kQueryWithdraw}, {"eHKQueryHisWithdraw.aspx", kQueryHisWithdraw},
};

std::vector<FieldDesc> Table(const char* const* names) {
  std::vector<FieldDesc> t;
  for (int i = 0; names[i]; ++i) t.push_back({names[i], 1, i, -1});
  t.push_back({nullptr, 1, -1, -1});
  return t;
}

}  // namespace

std::string CHKMoneyPage::GetPageName() const { return kFacts[m_kind].page; }

int CHKMoneyPage::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  const std::vector<FieldDesc> fields = Table(kFacts[m_kind].names);
  CDataConverter c(true);
  if (!c.ConvertData(root, fields.data(), this, CDataConverter::kRecords, nullptr)) return 0;
  result.SetRecordsXml(c.TakeText());
  return 1;
}

std::unique_ptr<CXMLParser> CreateHKMoneyPage(const std::string& name) {
  if (name == "CXMLParser_HKBankID") return std::make_unique<CXMLParser_HKBankID>();
  if (name == "CXMLParser_HKPayMoney") return std::make_unique<CXMLParser_HKPayMoney>();
  if (name == "CXMLParser_HKWithdraw") return std::make_unique<CXMLParser_HKWithdraw>();
  if (name == "CXMLParser_HKWithdrawCancel") return std::make_unique<CXMLParser_HKWithdrawCancel>();
  if (name == "CXMLParser_HKQueryWithdraw") return std::make_unique<CXMLParser_HKQueryWithdraw>();
  if (name == "CXMLParser_HKQueryHisWithdraw") return std::make_unique<CXMLParser_HKQueryHisWithdraw>();
  return nullptr;
}

}  // namespace tsw

/*
 * Asks for bank balances and turns the reply into flat text records. A build method sets the
 * address and parameters, ParseText fills m_rows and m_bank, and BuildTextResult writes them out
 * through a table of slots. The page variants share the parsing and differ in that last step.
 * ParseText appends to m_rows, so ResetErrors has to run before a page object parses another
 * reply.
 */
#include "HKBankBalancePages.h"

#include <afxcoll.h>
#include <pugixml.hpp>

#include <cstdio>

#include "RequestResult.h"
#include "TradeCrypto.h"
#include "XmlHelpers.h"

namespace tsw {
namespace {

// Positions within a CBankBalanceRow. The ten days are consecutive from sT1 (8) to sT10 (17),
// which lets ReadRow compute a day's slot.
enum Slot {
  sError, sErrCode, sErrMsg, sAID, sCurrency, sBalance, sBuyingPower, sTDate, sT1, sT10 = sT1 + 9, sSellAmount,
  sBuyAmount, sConfirmDate, sConfirmTime, sType, sMarket, sTm1, sTm2, sBankAccount, sBankID, sBrokerID,
  sWithdrawAmount, sCookie
};
static_assert(sCookie == 30, "31 slots");

// Index i here is index i of m_bank, whose size bounds the loop in ParseText, so the two must have
// the same length.
const char* const kBankNames[] = {"BrokerBankID",   "BrokerBankName", "BrokerBankAcc", "InvestBankID",
                                  "InvestBankName", "InvestBankAcc",  "BankUrl"};

// F0..F26 of the first page's records, by slot.
const int kFields[] = {sAID,     sMarket,  sCurrency,  sT1 + 1,     sT1,         sBalance,   sBuyingPower,
                       sConfirmDate, sConfirmTime, sType, sTDate, sT1 + 2, sT1 + 3, sT1 + 4, sT1 + 5, sT1 + 6,
                       sT1 + 7, sT1 + 8, sT10, sSellAmount, sBuyAmount, sTm1, sTm2, sBankAccount, sBankID,
                       sBrokerID, sWithdrawAmount};
// F0..F23 of the second page's (-1: an empty field).
const int kFields2[] = {sAID, -1, sCurrency, sT1 + 1, sT1, sBalance, sBuyingPower, sConfirmDate, sConfirmTime, -1,
                        sTDate, sT1 + 2, sT1 + 3, sT1 + 4, sT1 + 5, sT1 + 6, sT1 + 7, sT1 + 8, sT10, sSellAmount,
                        sBuyAmount, sTm1, sTm2, sBankAccount};

// A required attribute: false when absent.
bool Required(const pugi::xml_node& row, const char* name, std::string& out) {
  // An attribute that is present but empty passes.
  const pugi::xml_attribute a = row.attribute(name);
  if (!a) return false;
  out = a.value();
  return true;
}

// The row's slots as far as they read; false at the first required attribute missing.
bool ReadRow(const pugi::xml_node& row, CXMLParser_HKBankBalance::CBankBalanceRow& r) {
  // Stops at the first one missing and keeps what was read before it: without Currency, just AID
  // is filled.
  for (const auto& [name, slot] : {std::pair<const char*, int>{"AID", sAID}, {"Currency", sCurrency},
                                   {"Balance", sBalance}, {"BuyingPower", sBuyingPower}})
    if (!Required(row, name, r[static_cast<size_t>(slot)])) return false;
  // These are optional: a missing attribute gives an empty text.
  for (const auto& [name, slot] :
       {std::pair<const char*, int>{"TDate", sTDate}, {"Type", sType}, {"Market", sMarket},
        {"BankAccount", sBankAccount}, {"BankID", sBankID}, {"BrokerID", sBrokerID},
        {"WithdrawAmount", sWithdrawAmount}, {"T-2", sTm2}, {"T-1", sTm1}})
    r[static_cast<size_t>(slot)] = row.attribute(name).value();
  // Only the ten numbered days are read.
  for (int d = 1; d <= 10; ++d) {
    char name[16];
    snprintf(name, sizeof name, "T%d", d);
    // For d = 10 the name is "T10" and the slot 8 + 10 - 1 = 17, which is sT10.
    r[static_cast<size_t>(sT1 + d - 1)] = row.attribute(name).value();
  }
  r[sSellAmount] = row.attribute("SellAmount").value();
  r[sBuyAmount] = row.attribute("BuyAmount").value();
  // Tested last, so a row that lacks just these still has its amounts filled.
  if (!Required(row, "ConfirmDate", r[sConfirmDate]) || !Required(row, "ConfirmTime", r[sConfirmTime])) return false;
  r[sCookie].clear();
  return true;
}

// The slot table decides the field order. It is not the slots' own: in both tables F3 is sT1 + 1
// (T2) and F4 is sT1 (T1).
void AddRecordOf(const CXMLParser_HKBankBalance::CBankBalanceRow& row, const int* slots, size_t count,
                 CRequestResult& result) {
  std::vector<std::string> fields;
  fields.reserve(count);
  for (size_t i = 0; i < count; ++i) fields.push_back(slots[i] < 0 ? std::string() : row[static_cast<size_t>(slots[i])]);
  result.AddRecord(fields);
}

}  // namespace

bool CXMLParser_HKBankBalance::BuildRequest(int, const std::string& server, const CPtrArray* accounts,
                                            const CSignatureRec*, const CPtrArray*, CRequestResult&) {
  m_strUrl = server + "eHKBankBalance.aspx";
  // With no account the address is set and the request text left as it was, yet the result is
  // still true. Only the first account is used.
  if (!accounts || accounts->GetSize() == 0 || !accounts->GetAt(0)) return true;
  const std::string u0 = static_cast<const CAccountRec*>(accounts->GetAt(0))->fields[1].GetString();
  m_strRequest = "u0=" + UrlEncode(u0) + "&" + BuildTimeCheck(u0);
  return true;
}

void CXMLParser_HKBankBalance::BuildRowRequest(const std::string& server, const CPtrArray* rows) {
  m_strUrl = server + "eHKBankBalance2.aspx";
  // Works for exactly one row; otherwise just the address changes.
  if (!rows || rows->GetSize() != 1 || !rows->GetAt(0)) return;
  const auto* row = static_cast<const CParamRow*>(rows->GetAt(0));
  // A row shorter than two values gives empty parameters.
  auto field = [row](INT_PTR i) { return i < row->GetCount() ? std::string(row->GetAt(i).GetString()) : std::string(); };
  // Encoded, so that a value cannot add parameters of its own.
  m_strRequest = "p0=" + UrlEncode(field(0)) + "&p1=" + UrlEncode(field(1));
}

void CXMLParser_HKBankBalance::ResetErrors() {
  CXMLParser::ResetErrors();
  // Server time and bank values need no clearing here, since a successful parse overwrites them.
  m_rows.clear();
}

// Returns 0 for text that does not parse or has no Result, and 1 otherwise, including when the
// reply carries an error.
int CXMLParser_HKBankBalance::ParseText(const std::string& reply) {
  pugi::xml_document doc;
  if (!doc.load_buffer(reply.data(), reply.size(), pugi::parse_default, pugi::encoding_utf8)) return 0;
  const pugi::xml_node error = doc.select_node("/Result/Error").node();
  if (error) {
    m_strErrCode = error.attribute("Code").value();
    m_strErrMsg = error.attribute("Msg").value();
    // An Error element with both texts empty does not count, and the rows are read as usual.
    if (!m_strErrCode.empty() || !m_strErrMsg.empty()) return 1;
  }
  const pugi::xml_node root = doc.child("Result");
  if (!root) return 0;
  m_strServerTime = root.attribute("ServerTime").value();
  for (const pugi::xpath_node& n : doc.select_nodes("/Result/Data/Row")) {
    const pugi::xml_node row = n.node();
    auto r = std::make_unique<CBankBalanceRow>();
    // The presence of either attribute marks the row as an error, even if its value is empty. A
    // Cookie is kept just for a row that ReadRow could not complete.
    if (row.attribute("ErrCode") || row.attribute("ErrMsg")) {
      (*r)[sError] = "1";
      (*r)[sErrCode] = row.attribute("ErrCode").value();
      (*r)[sErrMsg] = row.attribute("ErrMsg").value();
    } else if (!ReadRow(row, *r)) {
      (*r)[sCookie] = row.attribute("Cookie").value();
    }
    // Error and incomplete rows are kept too, so the result has one record per Row.
    m_rows.push_back(std::move(r));
  }
  // When there is no Account row the node is null and all bank values become empty.
  const pugi::xml_node bank = doc.select_node("/Result/Account/Row").node();
  for (size_t i = 0; i < m_bank.size(); ++i) m_bank[i] = bank.attribute(kBankNames[i]).value();
  return 1;
}

void CXMLParser_HKBankBalance::TellCookie(const CBankBalanceRow& row, CRequestResult& result) const {
  if (!row[sCookie].empty()) result.SetErrorWithFields(100, {"5", "20", "0", row[sCookie]});
}

int CXMLParser_HKBankBalance::BuildTextResult(CRequestResult& result) {
  result.SetServerTime(m_strServerTime);
  for (const auto& row : m_rows) {
    TellCookie(*row, result);
    AddRecordOf(*row, kFields, sizeof kFields / sizeof kFields[0], result);
  }
  // The field names slot carries the bank's values, not the names in kBankNames.
  result.SetFieldNames({m_bank.begin(), m_bank.end()});
  return 1;
}

int CXMLParser_HKBankBalance2::BuildTextResult(CRequestResult& result) {
  result.SetServerTime(m_strServerTime);
  for (const auto& row : m_rows) {
    TellCookie(*row, result);
    // F1 and F9 are empty in this table, which keeps F0 to F23 at the same positions as on the
    // first page.
    AddRecordOf(*row, kFields2, sizeof kFields2 / sizeof kFields2[0], result);
  }
  result.SetFieldNames({m_bank.begin(), m_bank.end()});
  return 1;
}

// Ignores the parsed rows and reports a client error: the code is the one from the reply, the
// message a fixed text.
int CXMLParser_HKBankBalance2C::BuildTextResult(CRequestResult& result) {
  result.SetError(kClientError, 0);
  result.SetErrorCodeText(m_strErrCode);
  result.SetErrorMessage("Time Out");
  return 1;
}

std::unique_ptr<CXMLParser> CreateHKBankBalancePage(const std::string& name) {
  if (name == "CXMLParser_HKBankBalance") return std::make_unique<CXMLParser_HKBankBalance>();
  if (name == "CXMLParser_HKBankBalance2") return std::make_unique<CXMLParser_HKBankBalance2>();
  if (name == "CXMLParser_HKBankBalance2B") return std::make_unique<CXMLParser_HKBankBalance2B>();
  if (name == "CXMLParser_HKBankBalance2C") return std::make_unique<CXMLParser_HKBankBalance2C>();
  return nullptr;
}

}  // namespace tsw

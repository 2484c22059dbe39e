/*
 * Turns a caller's accounts, signature and rows into a URL and form text, and turns the reply into
 * a result or an error. Setters come first, then BuildRequest or BuildBlockRequest fills m_strUrl
 * and m_strRequest, and later ProcessResponse takes the reply down an XML path (ParseXmlResponse,
 * ConvertData) or a text path (ParseText, BuildTextResult). Derived pages steer both halves
 * through virtual hooks. While rows are prepared, the current row array and index sit in members
 * so that a hook can reach them through GetParamRow. Errors are gathered in m_strErrCode and
 * m_strErrMsg and then copied to the result.
 */
#include "XMLParser.h"

#include "XmlHelpers.h"

#include <afxcoll.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <strings.h>

namespace tsw {
namespace {

int Num(const std::string& s) { return atoi(s.c_str()); }
std::string Str(long long v) { return std::to_string(v); }

}  // namespace

// Adds one account when exactly one is given, and several only if the page allows it; otherwise no
// account is added. A signature goes in only when the page needs one and its first field is
// filled.
std::string CXMLParser::BuildParameters(int pwdLevel, const CPtrArray* accounts, const CSignatureRec* signature,
                                        const CPtrArray* rows, CRequestResult& result, bool api) {
  CParamBuilder b;
  b.SetU7Text(m_strU7Text);
  b.SetAccountLists(m_arrUserIds, m_arrAccountIds, m_strU9Text);
  const INT_PTR nAccounts = accounts ? accounts->GetSize() : 0;
  if (nAccounts == 1)
    b.AddAccount(accounts, UseAccountParams(pwdLevel), api);
  else if (nAccounts > 1 && AllowMultiAccount())
    b.AddAccounts(accounts, UseAccountParams(pwdLevel));
  if (NeedsSignature() && signature && !signature->fields[0].IsEmpty()) b.AddSignature(signature);
  const INT_PTR nRows = rows ? rows->GetSize() : 0;
  const CPtrArray* saved = m_pParamRows;
  // PrepareParamRow overrides may call GetParamRow, so the member points at the caller's rows for
  // the length of the build and is put back afterwards.
  m_pParamRows = rows;
  if (IsMultiRow()) {
    // p0 carries the row count and the rows follow from p1: two rows give p0=2, p1 and p2.
    b.AddIntParam("p0", int(nRows));
    for (INT_PTR i = 0; i < nRows; ++i) {
      SelectParamRow(int(i));
      char name[16];
      snprintf(name, sizeof name, "p%d", int(i) + 1);
      const CParamRow* r = PrepareParamRow(static_cast<const CParamRow*>(rows->GetAt(i)), accounts, result);
      if (!b.AddNamedRow(name, r)) {
        // Restored before the throw too, so the parser does not keep pointing at rows the caller
        // may free.
        m_pParamRows = saved;
        m_nCurrentRow = -1;
        throw std::invalid_argument("a row field holds the row separator");
      }
    }
  } else if (nRows == 1) {
    // A page that is not multi-row sends a row only when exactly one was given.
    SelectParamRow(0);
    b.AddRow(PrepareParamRow(static_cast<const CParamRow*>(rows->GetAt(0)), accounts, result));
  }
  m_pParamRows = saved;
  m_nCurrentRow = -1;
  return b.GetText();
}

namespace {

std::string MarketWord(int kind) { return kind == 1 ? "S" : kind == 2 ? "F" : kind == 3 ? "HK" : ""; }

// " p0='v'" ... for the row's fields from 1 on; values escaped (a "'" or "<"
// would break the document the server parses).
std::string RowElement(const CParamRow& row) {
  // Field 0 becomes aid and the rest move down by one: fields A, B, C give aid='A' p0='B' p1='C'.
  // A row without fields still gives an element, with an empty aid.
  std::string e = "<Row aid='" + XmlEscapeCopy(row.GetCount() ? row.GetAt(0).GetString() : "") + "' ";
  for (INT_PTR k = 1; k < row.GetCount(); ++k)
    e += " p" + std::to_string(k - 1) + "='" + XmlEscapeCopy(row.GetAt(k).GetString()) + "'";
  return e + " />";
}

}  // namespace

// With no block text, each block of the map becomes a Data element of one document sent as p0.
// With a block text, the single row is sent as in an ordinary request. Each block brings its own
// orders and signature, so the accounts passed in serve only the account parameters and the single
// row.
bool CXMLParser::BuildBlockRequest(int pwdLevel, const std::string& server, const CPtrArray* accounts,
                                   const CPtrArray* rows, const CMapStringToPtr* blockMap, CRequestResult& result) {
  m_strUrl = server + GetPageName();
  CParamBuilder b;
  b.SetU7Text(m_strU7Text);
  b.SetAccountLists(m_arrUserIds, m_arrAccountIds, m_strU9Text);
  const INT_PTR nAccounts = accounts ? accounts->GetSize() : 0;
  if (nAccounts == 1)
    b.AddAccount(accounts, UseAccountParams(pwdLevel), false);
  else if (nAccounts > 1 && AllowMultiAccount())
    b.AddAccounts(accounts, UseAccountParams(pwdLevel));
  const CPtrArray* saved = m_pParamRows;
  if (m_strBlockText.empty()) {
    std::string doc = "<Result>";
    const INT_PTR n = blockMap ? blockMap->GetCount() : 0;
    for (INT_PTR i = 0; i < n; ++i) {
      void* value = nullptr;
      // Blocks are keyed "0", "1" and so on without gaps, because the loop runs to the map's
      // count: keys 0 and 2 would make it look up 0 and 1. A missing or null entry is skipped.
      if (!blockMap->Lookup(std::to_string(i).c_str(), value) || !value) continue;
      const auto* block = static_cast<const COrderBlock*>(value);
      // The rows and market kind are set before the loop over rows, since PrepareParamRow
      // overrides can read both from the members.
      SetParamRows(&block->m_rows);
      m_nBlockMarketKind = block->m_nMarketKind;
      // Added only for a block that is written, so the result's blocks stay in the order of the
      // Data elements.
      result.AddResultBlock();
      std::string inside;
      for (INT_PTR j = 0; j < block->m_rows.GetSize(); ++j) {
        SelectParamRow(int(j));
        const CParamRow* r =
            PrepareParamRow(static_cast<const CParamRow*>(block->m_rows.GetAt(j)), &block->m_orders, result);
        if (r) inside += RowElement(*r);
      }
      // Tags for signature fields 0 to 4 in order. The fifth is CA5, not CA4, so the index cannot
      // be used to form the name. Empty fields are written as empty elements.
      static const char* const kTags[] = {"CA0", "CA1", "CA2", "CA3", "CA5"};
      for (int k = 0; k < 5; ++k)
        inside += std::string("<") + kTags[k] + ">" + XmlEscapeCopy(block->m_signature.fields[k].GetString()) + "</" +
                  kTags[k] + ">";
      doc += "<Data id='" + XmlEscapeCopy(block->m_strId.GetString()) + "' mk='" + MarketWord(block->m_nMarketKind) +
             "'>" + inside + "</Data>";
    }
    b.AddParam("p0", (doc + "</Result>").c_str());
  } else if (rows && rows->GetSize() == 1) {
    m_pParamRows = rows;
    SelectParamRow(0);
    b.AddRow(PrepareParamRow(static_cast<const CParamRow*>(rows->GetAt(0)), accounts, result));
  }
  // The block's rows belong to the map, so the pointer, index and market kind are all put back
  // before returning.
  m_pParamRows = saved;
  m_nCurrentRow = -1;
  m_nBlockMarketKind = 0;
  m_strRequest = b.GetText();
  return true;
}

bool CXMLParser::BuildRequest(int pwdLevel, const std::string& server, const CPtrArray* accounts,
                              const CSignatureRec* signature, const CPtrArray* rows, CRequestResult& result) {
  m_strUrl = server + GetPageName();
  // BuildParameters throws for a row holding the separator; the exception passes through here with
  // m_strUrl already new and m_strRequest still the earlier text.
  m_strRequest = BuildParameters(pwdLevel, accounts, signature, rows, result, false);
  return true;
}

// Run before each reply is read, because ProcessResponse takes any leftover code or message for an
// error of the present reply.
void CXMLParser::ResetErrors() {
  m_strErrCode.clear();
  m_strErrMsg.clear();
  m_strServerTime.clear();
}

// Checks in order: well-formed XML, the service's own error, the expected shape, then the page's
// conversion. Returns 1 on success; on each 0 the result already carries the error.
int CXMLParser::ParseXmlResponse(const std::string& reply, CRequestResult& result) {
  pugi::xml_document doc;
  if (!doc.load_buffer(reply.data(), reply.size(), pugi::parse_default, pugi::encoding_utf8)) {
    SetErrorString(result, kClientError, 4002);
    return 0;
  }
  pugi::xml_node error = doc.select_node("/Result/Error").node();
  if (error) {
    m_strErrCode = error.attribute("Code").value();
    m_strErrMsg = error.attribute("Msg").value();
    // An Error element with both attributes empty counts as no error, and reading goes on.
    if (!m_strErrCode.empty() || !m_strErrMsg.empty()) {
      ReportError(result, kClientError);
      return 0;
    }
  }
  // The Row sought below may sit at any depth under Result, as find_node walks the whole subtree.
  pugi::xml_node root = doc.child("Result");
  // Not the service's document, or an order page's reply without the rows
  // that answer what it sent, is no answer.
  if (!root || (AnswersByRow() && !root.find_node([](const pugi::xml_node& n) {
        return n.type() == pugi::node_element && strcmp(n.name(), "Row") == 0;
      }))) {
    SetErrorString(result, kClientError, 4003);
    return 0;
  }
  m_strServerTime = root.attribute("ServerTime").value();
  result.SetServerTime(m_strServerTime);
  m_strResetTime1.clear();
  m_strResetTime2.clear();
  const std::string reset = root.child("Data").attribute("ResetTime").value();
  // Thirteen characters with a dash in the middle, such as "083000-170000", split into "083000"
  // and "170000". Any other form leaves both times empty, which also clears those of an earlier
  // reply.
  if (reset.size() == 13 && reset[6] == '-') {
    m_strResetTime1 = reset.substr(0, 6);
    m_strResetTime2 = reset.substr(7);
  }
  result.SetResetTimes(m_strResetTime1, m_strResetTime2);
  int ok = 0;
  try {
    // A page's conversion may report failure by returning 0 or by throwing; both end in error
    // 4003.
    ok = ConvertData(root, result);
  } catch (const std::exception&) {
    ok = 0;
  }
  if (!ok) {
    SetErrorString(result, kClientError, 4003);
    return 0;
  }
  return 1;
}

// Keeps the pointer, not a copy, so the array must outlive its use here. The selected index is not
// changed; select a row afterwards.
bool CXMLParser::SetParamRows(const CPtrArray* rows) {
  m_pParamRows = rows;
  return rows != nullptr;
}

// An index out of range, or no rows at all, leaves nothing selected and returns false.
bool CXMLParser::SelectParamRow(int i) {
  const int n = m_pParamRows ? int(m_pParamRows->GetSize()) : 0;
  m_nCurrentRow = (i >= 0 && i < n) ? i : -1;
  return m_nCurrentRow >= 0;
}

const CParamRow* CXMLParser::GetParamRow(int i) const {
  const int n = m_pParamRows ? int(m_pParamRows->GetSize()) : 0;
  // -1 asks for the selected row. With none selected the index is still -1 and the answer is null.
  if (i == -1) i = m_nCurrentRow;
  if (i < 0 || i >= n) return nullptr;
  return static_cast<const CParamRow*>(m_pParamRows->GetAt(i));
}

void CXMLParser::SetAccountLists(const std::vector<std::string>& userIds, const std::vector<std::string>& accountIds,
                                 const std::string& u9) {
  m_arrUserIds = userIds;
  m_arrAccountIds = accountIds;
  m_strU9Text = u9;
}

// Returns 1 when the result was filled. On failure both the item and the result get an error code,
// except for a null argument, which touches neither.
int CXMLParser::ProcessResponse(CRequestItem* item, CRequestResult* result) {
  if (!item || !result) return 0;
  ResetErrors();
  if (IsXmlReply()) {
    if (ParseXmlResponse(item->reply, *result)) return 1;
    item->errorCode = result->GetErrorCode();
    return 0;
  }
  if (!ParseText(item->reply)) {
    item->errorCode = kClientError;
    item->errorMsg = TsString(4002);
    SetErrorText(*result, kClientError, item->errorMsg);
    return 0;
  }
  // ParseText may succeed and still have found an error sent by the service. That code and message
  // go to the result, while the item gets the general client error.
  if (!m_strErrCode.empty() || !m_strErrMsg.empty()) {
    item->errorCode = kClientError;
    ReportError(*result, kClientError);
    return 0;
  }
  if (!BuildTextResult(*result)) {
    item->errorCode = kClientError;
    item->errorMsg = TsString(4003);
    SetErrorText(*result, kClientError, item->errorMsg);
    return 0;
  }
  return 1;
}

// The code and message members must be filled first: the number passed is the general code, the
// members give the texts shown beside it.
void CXMLParser::ReportError(CRequestResult& result, int code) {
  result.SetError(code, 0);
  result.SetErrorCodeText(m_strErrCode);
  result.SetErrorMessage(m_strErrMsg);
}

void CXMLParser::SetErrorText(CRequestResult& result, int code, const std::string& text) {
  m_strErrCode = std::to_string(code);
  m_strErrMsg = text;
  ReportError(result, code);
}

void CXMLParser::SetErrorString(CRequestResult& result, int code, unsigned id) { SetErrorText(result, code, TsString(id)); }

// Each flag bit admits one class of page: 1 trade requests, 2 signed pages, 4 pages that allow
// content logging. One match is enough, so flags 3 admits a page that either trades or signs.
bool CXMLParser::ShouldLogContent(int flags) const {
  return ((flags & 1) && IsTradeRequest()) || ((flags & 2) && NeedsSignature()) || ((flags & 4) && AllowContentLog());
}

// The code is the position in the table counted from 1, so "MB" gives "3". The match is exact, and
// unknown text gives an empty string. CodeToSide holds the same table and must keep the same
// order.
std::string CXMLParser::SideToCode(const std::string& s) {
  static const char* const k[] = {"B", "S", "MB", "MS", "OB", "OS"};
  for (int i = 0; i < 6; ++i)
    if (s == k[i]) return Str(i + 1);
  return std::string();
}

std::string CXMLParser::CodeToSide(const std::string& c) {
  static const char* const k[] = {"B", "S", "MB", "MS", "OB", "OS"};
  const int n = Num(c);
  return n >= 1 && n <= 6 ? k[n - 1] : std::string();
}

// Empty or non-numeric text reads as 0 and therefore gives "S".
std::string CXMLParser::MarketCodeToLetter(const std::string& c) {
  const int n = Num(c);
  return n == 0 ? "S" : n == 1 ? "F" : std::string();
}

// Only the first letter counts, in upper case. Empty or unknown text gives "99", which
// CodeToTimeInForce turns into an empty string.
std::string CXMLParser::TimeInForceToCode(const std::string& t) {
  if (t.empty()) return "99";
  return t[0] == 'F' ? "1" : t[0] == 'I' ? "2" : t[0] == 'R' ? "0" : "99";
}

std::string CXMLParser::CodeToTimeInForce(const std::string& c) {
  const int n = Num(c);
  return n == 0 ? "R" : n == 1 ? "F" : n == 2 ? "I" : std::string();
}

// A status starting with a capital letter gives "0". Of the numbers, those above 90 give "1"
// except 97 to 99: 91 gives "1", while 90 and 98 give "0".
std::string CXMLParser::IsStatusFinal(const std::string& s) {
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') return "0";
  const int n = Num(s);
  return (n > 90 && n != 97 && n != 98 && n != 99) ? "1" : "0";
}

// The listed codes give "0" and all others "1"; an empty status reads as 0 and so gives "0".
std::string CXMLParser::IsStatusActive(const std::string& s) {
  const int n = Num(s);
  for (int v : {0, 10, 15, 20, 25, 30, 50})
    if (n == v) return "0";
  return "1";
}

// Widened before the arithmetic, so two int values far apart cannot overflow.
std::string CXMLParser::SubtractFields(const std::string& a, const std::string& b) { return Str((long long)Num(a) - Num(b)); }
std::string CXMLParser::AddFields(const std::string& a, const std::string& b) { return Str((long long)Num(a) + Num(b)); }
// The third field is subtracted: "5", "3" and "2" give "6".
std::string CXMLParser::SumFields(const std::string& a, const std::string& b, const std::string& c) {
  return Str((long long)Num(a) + Num(b) - Num(c));
}

// The status picks which quantity is taken from q1: q2 below 30, q3 from 30 to 89 and 97 to 99,
// and otherwise the answer is "0". With 10, 4 and 1, status 20 gives "6", 50 gives "9" and 95
// gives "0".
std::string CXMLParser::RemainingQty(const std::string& q1, const std::string& q2, const std::string& q3,
                                     const std::string& status) {
  const int s = Num(status);
  if (s < 30) return SubtractFields(q1, q2);
  if (s < 90 || (s >= 97 && s <= 99)) return SubtractFields(q1, q3);
  return "0";
}

std::string CXMLParser::OpenQty(const std::string& q1, const std::string& q2, const std::string& status) {
  const int s = Num(status);
  return (s < 90 || (s >= 97 && s <= 99)) ? SubtractFields(q1, q2) : "0";
}

std::string CXMLParser::FlagBits2(const std::string& a, const std::string& b) {
  return Str((strcasecmp(a.c_str(), "Y") == 0 ? 1 : 0) + (strcasecmp(b.c_str(), "Y") == 0 ? 2 : 0));
}

// Bits 1, 2 and 4 stand for a, b and c being "Y" in either case: "Y", "N", "y" give "5".
std::string CXMLParser::FlagBits3(const std::string& a, const std::string& b, const std::string& c) {
  return Str(Num(FlagBits2(a, b)) + (strcasecmp(c.c_str(), "Y") == 0 ? 4 : 0));
}

std::string CXMLParser::Amount(const std::string& a, const std::string& b) {
  // "%.2f", without the formatting engine (a fill reply writes one per row).
  char buf[400];
  // The largest double has 309 digits before the point, so sign, point and two decimals fit in the
  // buffer and the error code needs no check. "2.5" times "4" gives "10.00".
  const std::to_chars_result r =
      std::to_chars(buf, buf + sizeof buf, atof(a.c_str()) * atof(b.c_str()), std::chars_format::fixed, 2);
  return std::string(buf, r.ptr);
}

// Each group of three is first + second - third. Without a unit the groups are taken as they came,
// q1 to q3 whole and q4 to q6 odd. With a unit both are summed and split again: 2700 at unit 1000
// gives 2000 whole and 700 odd.
std::string CXMLParser::LotOrOddQty(const std::string& q1, const std::string& q2, const std::string& q3,
                                    const std::string& q4, const std::string& q5, const std::string& q6, bool odd,
                                    int unit) {
  if (unit == 0) return odd ? SumFields(q4, q5, q6) : SumFields(q1, q2, q3);
  const long long total = ((long long)Num(q1) + Num(q2) - Num(q3)) + ((long long)Num(q4) + Num(q5) - Num(q6));
  long long whole = total / unit * unit;
  // Division rounds toward zero, so -300 at unit 1000 first gives 0; this step makes it -1000,
  // leaving an odd part of 700 and never a negative one.
  if (whole > total) whole -= unit;  // floor, also below zero
  return Str(odd ? total - whole : whole);
}

// Accepts a listed number and leaves its text as written, so "010" stays "010". Anything else,
// empty included, is overwritten with "99" and answered with 0.
int CXMLParser::ValidateCode1(std::string& code) {
  if (!code.empty())
    for (int v : {0, 10, 20, 30, 50})
      if (Num(code) == v) return 1;
  code = "99";
  return 0;
}

// Works as ValidateCode1 does, with its own list.
int CXMLParser::ValidateCode2(std::string& code) {
  if (!code.empty())
    for (int v : {0, 1, 3, 4, 5, 6, 9, 11, 31, 39, 41, 49, 61, 69})
      if (Num(code) == v) return 1;
  code = "99";
  return 0;
}

}  // namespace tsw

#pragma once
// The base of every page parser: builds the page's URL and form text from
// the caller's accounts, signature and parameter rows, reads the reply's
// error element, server and reset times, and lets the page convert its data.
// The hooks through which the reply conversion asks the page about each row,
// and the small converters pages apply to reply fields, live here too.
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "ParamBuilder.h"
#include "RequestItem.h"
#include "RequestResult.h"

namespace tsw {

class CDataConverter;
struct FieldDesc;

class IRowComparer {
 public:
  virtual int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) = 0;

 protected:
  ~IRowComparer() = default;
};

class CXMLParser : public IRowComparer {
 public:
  CXMLParser() = default;
  virtual ~CXMLParser() = default;
  CXMLParser(const CXMLParser&) = delete;
  CXMLParser& operator=(const CXMLParser&) = delete;

  // Conversion hooks (answers 1 keep, 0 drop).
  virtual int CheckRecord(const pugi::xml_node&, const void*, int, CDataConverter&) { return 1; }
  virtual int SkipRecord(const pugi::xml_node&, const FieldDesc&, const void*, int, CDataConverter&) { return 0; }
  virtual int FixRecord(const pugi::xml_node&, const void*, int, CDataConverter&) { return 1; }
  virtual int CheckDetail(const pugi::xml_node&, const void*, int, int, CDataConverter&) { return 1; }
  virtual int SkipDetail(const pugi::xml_node&, const FieldDesc&, const void*, int, int, CDataConverter&) { return 0; }
  virtual int FixDetail(const pugi::xml_node&, const void*, int, int, CDataConverter&) { return 1; }

  // false when the request cannot be built (nothing is then posted).
  virtual bool BuildRequest(int pwdLevel, const std::string& server, const CPtrArray* accounts,
                            const CSignatureRec* signature, const CPtrArray* rows, CRequestResult& result);
  // Several order blocks in one post: the block document as p0 (or, with a
  // block text, the single row); false when it cannot be built.
  virtual bool BuildBlockRequest(int pwdLevel, const std::string& server, const CPtrArray* accounts,
                                 const CPtrArray* rows, const CMapStringToPtr* blockMap, CRequestResult& result);
  virtual std::string GetPageName() const { return std::string(); }
  virtual std::string GetApiName() const { return std::string(); }
  virtual std::string BuildParameters(int pwdLevel, const CPtrArray* accounts, const CSignatureRec* signature,
                                      const CPtrArray* rows, CRequestResult& result, bool api);
  virtual int UseAccountParams(int pwdLevel) const { return pwdLevel == 1 ? 1 : 0; }
  virtual int AllowMultiAccount() const { return 0; }
  virtual int IsMultiRow() const { return 0; }
  virtual int NeedsSignature() const { return 0; }
  virtual int IsEncryptable() const { return 1; }
  virtual void OnResponse(CRequestItem&) {}
  virtual int IsTradeRequest() const { return 0; }
  // 1: the reply holds a Row for each row sent, and one without rows is refused.
  virtual int AnswersByRow() const { return 0; }
  virtual int AllowContentLog() const { return 1; }
  // The row as the page sends it; the base sends it unchanged.
  virtual const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult&) {
    (void)accounts;
    return row;
  }
  virtual void ResetErrors();
  virtual int IsXmlReply() const { return 0; }
  virtual int ParseXmlResponse(const std::string& reply, CRequestResult& result);
  virtual int ConvertData(const pugi::xml_node& root, CRequestResult& result) {
    (void)root;
    (void)result;
    return 1;
  }
  virtual int ParseText(const std::string&) { return 0; }
  virtual int BuildTextResult(CRequestResult&) { return 0; }
  int Compare(const void*, const pugi::xml_node&, const pugi::xml_node&) override { return 0; }

  bool SetParamRows(const CPtrArray* rows);
  bool SelectParamRow(int i);
  const CParamRow* GetParamRow(int i) const;
  void SetAccountLists(const std::vector<std::string>& userIds, const std::vector<std::string>& accountIds,
                       const std::string& u9);
  void SetU7Text(const std::string& t) { m_strU7Text = t; }
  void SetBlockText(const std::string& t) { m_strBlockText = t; }
  const std::string& GetUrl() const { return m_strUrl; }
  const std::string& GetRequestText() const { return m_strRequest; }
  int ProcessResponse(CRequestItem* item, CRequestResult* result);
  void ReportError(CRequestResult& result, int code);
  void SetErrorText(CRequestResult& result, int code, const std::string& text);
  void SetErrorString(CRequestResult& result, int code, unsigned id);
  bool ShouldLogContent(int flags) const;

  // Reply-field converters.
  static std::string SideToCode(const std::string& side);
  static std::string CodeToSide(const std::string& code);
  static std::string MarketCodeToLetter(const std::string& code);
  static std::string TimeInForceToCode(const std::string& text);
  static std::string CodeToTimeInForce(const std::string& code);
  static std::string IsStatusFinal(const std::string& status);
  static std::string IsStatusActive(const std::string& status);
  static std::string SubtractFields(const std::string& a, const std::string& b);
  static std::string AddFields(const std::string& a, const std::string& b);
  static std::string SumFields(const std::string& a, const std::string& b, const std::string& c);
  static std::string RemainingQty(const std::string& q1, const std::string& q2, const std::string& q3,
                                  const std::string& status);
  static std::string OpenQty(const std::string& q1, const std::string& q2, const std::string& status);
  static std::string FlagBits2(const std::string& a, const std::string& b);
  static std::string FlagBits3(const std::string& a, const std::string& b, const std::string& c);
  static std::string Amount(const std::string& a, const std::string& b);
  // unit: the symbol's trading unit (0 when unknown).
  static std::string LotOrOddQty(const std::string& q1, const std::string& q2, const std::string& q3,
                                 const std::string& q4, const std::string& q5, const std::string& q6, bool odd,
                                 int unit);
  static int ValidateCode1(std::string& code);
  static int ValidateCode2(std::string& code);

 protected:
  std::string m_strErrCode, m_strErrMsg, m_strServerTime, m_strResetTime1, m_strResetTime2;
  std::string m_strUrl, m_strRequest;
  int m_nPageFlag = 0;
  std::string m_strU7Text, m_strBlockText;
  int m_nBlockMarketKind = 0;  // the block whose rows are being prepared
  const CPtrArray* m_pParamRows = nullptr;  // the caller's
  int m_nCurrentRow = -1;
  std::vector<std::string> m_arrUserIds, m_arrAccountIds;
  std::string m_strU9Text;
};

}  // namespace tsw

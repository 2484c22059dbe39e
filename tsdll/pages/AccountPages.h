#pragma once
// Pages whose replies the terminal shows or checks as they stand: the
// account status and account query pages (an HTML text, as character data),
// the certificate signature check (p0-p3: ca0-ca3 only) and the certificate
// status check (the CA elements that name a Type).
#include <string>

#include "XMLParser.h"

namespace tsw {

// text as character data: a "]]>" inside it splits the section, so the
// document stays well-formed and reads back as the same text.
std::string CDataSection(const std::string& text);

// The reply's /Result/Data with its markup as the result's Info; 0 without Data.
int DataAsInfo(const pugi::xml_node& root, CRequestResult& result);

// The text of a node's whole subtree, in document order.
std::string SubtreeText(const pugi::xml_node& node);

class CXMLParser_AccountStatusHtm : public CXMLParser {
 public:
  std::string GetPageName() const override { return "eAccountStatusHtm.aspx"; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
};

class CXMLParser_QueryAccountHtm : public CXMLParser_AccountStatusHtm {
 public:
  std::string GetPageName() const override { return "eQueryAccountHtm.aspx"; }
};

class CXMLParser_CASignCheck : public CXMLParser {
 public:
  std::string GetPageName() const override { return "eCASignCheck.aspx"; }
  int IsXmlReply() const override { return 1; }
  int NeedsSignature() const override { return 1; }
  std::string BuildParameters(int pwdLevel, const CPtrArray* accounts, const CSignatureRec* signature,
                              const CPtrArray* rows, CRequestResult& result, bool api) override;
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
};

class CXMLParser_CAStatusCheck : public CXMLParser {
 public:
  std::string GetPageName() const override { return "eCAStatusCheck.aspx"; }
  int IsXmlReply() const override { return 1; }
  int NeedsSignature() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
};

}  // namespace tsw

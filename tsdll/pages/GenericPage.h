#pragma once
// Any page of the broker's service by the caller's name (request class 6,
// command 5): the name is the block text of the request, 1 to 64 letters,
// digits or "_" (anything else is refused before posting: it would name
// another address); the reply's Data element goes back whole as the info
// text, "<Info>" + Data + "</Info>".
#include <string>

#include "XMLParser.h"

namespace tsw {

class CXMLParser_Generic : public CXMLParser {
 public:
  std::string GetPageName() const override { return m_strBlockText + ".aspx"; }
  int IsXmlReply() const override { return 1; }
  bool BuildRequest(int pwdLevel, const std::string& server, const CPtrArray* accounts, const CSignatureRec* signature,
                    const CPtrArray* rows, CRequestResult& result) override;
  bool BuildBlockRequest(int pwdLevel, const std::string& server, const CPtrArray* accounts, const CPtrArray* rows,
                         const CMapStringToPtr* blockMap, CRequestResult& result) override;
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  static bool IsPageName(const std::string& name);

 private:
  bool NameOk() const;
};

}  // namespace tsw

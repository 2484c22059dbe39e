/*
 * Guards requests for a page named by the caller: both build methods check the name through NameOk
 * before the base class does any work, and ConvertData returns the reply's Data element as text.
 */
#include "GenericPage.h"

#include <mutex>
#include <set>
#include <sstream>

#include "TsLogs.h"

namespace tsw {

bool CXMLParser_Generic::IsPageName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // Spelled-out ASCII ranges do not depend on the locale, as isalnum would.
  for (unsigned char ch : name)
    if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
  return true;
}

bool CXMLParser_Generic::NameOk() const {
  if (IsPageName(m_strBlockText)) return true;
  // The flag is shared by all instances, hence the lock; the refusal is logged once per process,
  // while each bad name still returns false.
  static std::mutex lock;
  static bool told = false;
  std::lock_guard<std::mutex> g(lock);
  if (!told) GeneralLog()(kLogFail).Write("CXMLParser_Generic: a page name that is not one was refused");
  told = true;
  return false;
}

bool CXMLParser_Generic::BuildRequest(int pwdLevel, const std::string& server, const CPtrArray* accounts,
                                      const CSignatureRec* signature, const CPtrArray* rows, CRequestResult& result) {
  return NameOk() && CXMLParser::BuildRequest(pwdLevel, server, accounts, signature, rows, result);
}

bool CXMLParser_Generic::BuildBlockRequest(int pwdLevel, const std::string& server, const CPtrArray* accounts,
                                           const CPtrArray* rows, const CMapStringToPtr* blockMap,
                                           CRequestResult& result) {
  return NameOk() && CXMLParser::BuildBlockRequest(pwdLevel, server, accounts, rows, blockMap, result);
}

int CXMLParser_Generic::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  const pugi::xml_node data = root.child("Data");
  // Without a Data element the info text is not set.
  if (!data) return 0;
  std::ostringstream out;
  // Raw format adds no indentation or line breaks.
  data.print(out, "", pugi::format_raw);
  result.SetInfoXml("<Info>" + out.str() + "</Info>");
  return 1;
}

}  // namespace tsw

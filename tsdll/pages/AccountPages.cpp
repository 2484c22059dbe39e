#include "AccountPages.h"

#include <afxcoll.h>

#include <sstream>

#include "ParamBuilder.h"

namespace tsw {
namespace {

pugi::xml_node ResultOf(const pugi::xml_node& root) {
  return root.name() == std::string("Result") ? root : root.child("Result");
}

std::string NodeXml(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

void AppendText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
      out += c.value();
    else if (c.type() == pugi::node_element)
      AppendText(c, out);
  }
}

}  // namespace

std::string CDataSection(const std::string& text) {
  std::string out = "<![CDATA[";
  size_t from = 0;
  for (size_t at; (at = text.find("]]>", from)) != std::string::npos; from = at + 2) {
    out.append(text, from, at + 2 - from);
    out += "]]><![CDATA[";
  }
  out.append(text, from, std::string::npos);
  out += "]]>";
  return out;
}

std::string SubtreeText(const pugi::xml_node& node) {
  std::string out;
  AppendText(node, out);
  return out;
}

int CXMLParser_AccountStatusHtm::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  pugi::xml_node r = ResultOf(root);
  if (!r) return 0;
  result.SetRecordsXml("<Info><Data>" + CDataSection(SubtreeText(r)) + "</Data></Info>");
  return 1;
}

std::string CXMLParser_CASignCheck::BuildParameters(int, const CPtrArray*, const CSignatureRec* signature,
                                                    const CPtrArray*, CRequestResult&, bool) {
  // The record's texts are ca1, ca2, ca5, ca0, ca3: p0-p3 are ca0-ca3.
  CParamRow row;
  const CString none;
  row.Add(signature ? signature->fields[3] : none);
  row.Add(signature ? signature->fields[0] : none);
  row.Add(signature ? signature->fields[1] : none);
  row.Add(signature ? signature->fields[4] : none);
  CParamBuilder b;
  b.AddRow(&row);
  return b.GetText();
}

int DataAsInfo(const pugi::xml_node& root, CRequestResult& result) {
  pugi::xml_node data = ResultOf(root).child("Data");
  if (!data) return 0;
  result.SetInfoXml("<Info>" + NodeXml(data) + "</Info>");
  return 1;
}

int CXMLParser_CASignCheck::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  return DataAsInfo(root, result);
}

int CXMLParser_CAStatusCheck::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  pugi::xpath_node_set cas = ResultOf(root).select_nodes("Data/CA");
  if (cas.empty()) return 0;
  std::string info = "<Info><Data>";
  for (const pugi::xpath_node& n : cas)
    if (*n.node().attribute("Type").value()) info += NodeXml(n.node());
  info += "</Data></Info>";
  result.SetInfoXml(info);
  return 1;
}

}  // namespace tsw

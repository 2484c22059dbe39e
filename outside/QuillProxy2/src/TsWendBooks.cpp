// The account books over tsWend: one page of the carrier table's "QueryBook"
// rows per account, its result document read back into named rows.
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>

#include "TsWendCarrier.h"
#include "zwin/Utf8.h"

namespace quill {

namespace {

// The page's values are Big5: the edition reads them in its code page and script.
std::string Value(const char* big5) { return zwin::ServerTextToAnsi(big5, 950); }

void AddAttributes(const pugi::xml_node& n, const std::string& account, int part, std::vector<QuillBookRow>& out) {
  QuillBookRow row;
  row.account = account;
  row.part = part;
  for (const pugi::xml_attribute& a : n.attributes()) row.fields.emplace_back(a.name(), Value(a.value()));
  out.push_back(std::move(row));
}

// The Info part: the page's Data rows by their own names, or the text it
// sends as it is (an HTML statement) as one row "Text".
void AddInfo(const pugi::xml_node& info, const std::string& account, std::vector<QuillBookRow>& out) {
  const pugi::xml_node data = info.child("Data");
  bool rows = false;
  for (const pugi::xml_node& r : data.children("Row")) {
    AddAttributes(r, account, 2, out);
    rows = true;
  }
  if (rows) return;
  QuillBookRow row;
  row.account = account;
  row.part = 2;
  row.fields.emplace_back("Text", Value(data ? data.text().get() : info.text().get()));
  out.push_back(std::move(row));
}

}  // namespace

bool TsWendCarrier::BookPageOn(int requestClass, int command) {
  for (const CarrierRow& r : CarrierTable())
    if (r.requestClass == requestClass && r.command == command && std::strcmp(r.request, "QueryBook") == 0)
      return r.overTsWend;
  return false;
}

QuillAnswer TsWendCarrier::Book(const std::string& s, const QUILLP_BOOK_INFO& q, std::vector<QuillBookRow>& out) {
  CParamRow row;
  const int count = q.nParams < 0 ? 0 : q.nParams > 6 ? 6 : q.nParams;
  for (int i = 0; i < count; ++i) row.Add(TsText(q.params[i], sizeof q.params[i]).c_str());
  const std::string named = TsText(q.account, sizeof q.account);
  bool none = false;
  bool bad = false;
  const QuillAnswer a = AskPerUser(
      s, named, q.nCommand, count ? &row : nullptr, true,
      [&](const CResultBlocks&, const std::string& account, const std::string& doc) {
        pugi::xml_document d;
        // The document's texts are code page 950: read as bytes, converted by value.
        if (!d.load_buffer(doc.data(), doc.size(), pugi::parse_default, pugi::encoding_utf8)) {
          bad = true;
          return;
        }
        const pugi::xml_node data = d.child("Result").child("Data");
        for (const pugi::xml_node& n : data.children()) {
          const std::string name = n.name();
          if (name == "Summary") AddAttributes(n, account, 1, out);
          if (name == "Records")
            for (const pugi::xml_node& r : n.children("Record")) AddAttributes(r, account, 0, out);
          if (name == "Info") AddInfo(n, account, out);
        }
      },
      none, q.nClass);
  if (none) {
    // Not logged in, or not this login's account: the wrapped carrier says which.
    QUILLP_QUERY_INFO probe{};
    std::snprintf(probe.account, sizeof probe.account, "%s", named.c_str());
    std::vector<QUILLP_QUERYORDER_RECORD> unused;
    QuillAnswer refused = m_direct->QueryOrders(s, probe, unused);
    if (refused.code == 0) refused = Refused("2002", "the login sees no such account");
    return refused;
  }
  if (a.code == 0 && bad) return Refused("8200", "the result document does not read");
  return a;
}

}  // namespace quill

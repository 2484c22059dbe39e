/*
 * Runs one page through its two halves without a server. Build turns rows and generated accounts
 * into the form text and parses it back into form; Convert hands a reply to the page and keeps the
 * result document both as text and as a parsed tree. Records, F and D read that tree, so they
 * describe the last Convert. Units registers itself with the shared ZEVObject, and its destructor
 * clears the provider instead of restoring an earlier one, so two lifetimes must not overlap.
 */
#include "PageTestSupport.h"

#include "ZEVObject.h"
#include "simweb/WebCrypto.h"

namespace tstest {

Units::Units(std::map<std::string, int> units) : m_units(std::move(units)) {
  tsw::TheObject().SetTradeUnitProvider(this);
}
Units::~Units() { tsw::TheObject().SetTradeUnitProvider(nullptr); }
int Units::GetTradeUnit(const char*, const char* symbol) {
  auto it = m_units.find(symbol ? symbol : "");
  return it == m_units.end() ? 0 : it->second;
}

void PageRun::Build(tsw::CXMLParser& page, const std::vector<std::vector<std::string>>& rows,
                    const CSignatureRec* sig, int accounts) {
  m_rows.clear();
  CPtrArray list;
  for (const std::vector<std::string>& values : rows) {
    m_rows.push_back(std::make_unique<CParamRow>());
    for (const std::string& v : values) m_rows.back()->Add(v.c_str());
    // The list holds raw pointers. Each row sits in its own heap block, so its address stays valid
    // while m_rows grows.
    list.Add(m_rows.back().get());
  }
  // Sized in full before addresses are taken below; growing it later would leave accountList
  // dangling.
  m_accounts.assign(static_cast<size_t>(accounts), CAccountRec());
  CPtrArray accountList;
  for (int i = 0; i < accounts; ++i) {
    m_accounts[static_cast<size_t>(i)].fields[1] = i == 0 ? "1234567" : "7654321";
    m_accounts[static_cast<size_t>(i)].fields[2] = "9A95-1234567";
    m_accounts[static_cast<size_t>(i)].fields[4] = "A123456789";
    accountList.Add(&m_accounts[static_cast<size_t>(i)]);
  }
  const std::string text = page.BuildParameters(2, &accountList, sig, &list, result, false);
  form.clear();
  simweb::ParseForm(text, form);
}

int PageRun::Convert(tsw::CXMLParser& page, const std::string& reply) {
  tsw::CRequestItem item;
  item.reply = reply;
  page.OnResponse(item);
  converted = page.ProcessResponse(&item, &result);
  tsw::CGrowBuffer b;
  result.Write(b);
  doc = b.GetText();
  parsed.load_string(doc.c_str());
  return converted;
}

int PageRun::Records() const {
  int n = 0;
  for (pugi::xml_node r = parsed.child("Result").child("Data").child("Records").child("Record"); r;
       r = r.next_sibling("Record"))
    ++n;
  return n;
}

std::string PageRun::F(int i, int n) const {
  pugi::xml_node r = parsed.child("Result").child("Data").child("Records").child("Record");
  // Running past the last record leaves a null node, whose attributes are null too, so the result
  // is "<absent>".
  for (int k = 0; r && k < i; ++k) r = r.next_sibling("Record");
  pugi::xml_attribute a = r.attribute(("F" + std::to_string(n)).c_str());
  return a ? a.value() : "<absent>";
}

std::string PageRun::D(int i, int d, int n) const {
  pugi::xml_node r = parsed.child("Result").child("Data").child("Records").child("Record");
  for (int k = 0; r && k < i; ++k) r = r.next_sibling("Record");
  pugi::xml_node x = r.child("Detail");
  for (int k = 0; x && k < d; ++k) x = x.next_sibling("Detail");
  pugi::xml_attribute a = x.attribute(("F" + std::to_string(n)).c_str());
  return a ? a.value() : "<absent>";
}

}  // namespace tstest

// The cross-market pages: eXMultiOrder.aspx and eXMultiCancelOrder.aspx.
// p0 is the blocks document, one Data per block (id, mk "S", "F" or "HK"),
// its rows as Row elements (aid the account, p0.. the values) and the
// block's signature as CA0..CA5. Each block goes to its market's multi-row
// page; the answer is one Data per block, with its id and mk, holding that
// page's rows.
#include <pugixml.hpp>

#include <strings.h>

#include <string>
#include <vector>

#include "WebPageSupport.h"
#include "sim/Secret.h"
#include "WebPages.h"
#include "WebXml.h"

namespace simweb {
namespace {

using Row = std::vector<std::string>;

std::string At(const Row& r, size_t i) { return i < r.size() ? r[i] : std::string(); }

// A cancel row in its market page's form: securities r0 account, r1 date,
// r2 TT, r3 OT, r4 order id, r5 number, r6 symbol, r7 side, r8 pre-order;
// futures r0 account, r1 date, r2 order id, r3 number; overseas as futures
// with r6 the side.
Row CancelRow(const std::string& market, const Row& r) {
  if (market == "S") return {At(r, 0), At(r, 2), At(r, 3), At(r, 4), At(r, 5), At(r, 6), At(r, 7), At(r, 8), At(r, 12)};
  if (market == "F") return {At(r, 0), At(r, 2), At(r, 3), At(r, 4)};
  return {At(r, 0), At(r, 2), At(r, 5), At(r, 6), "", "", At(r, 7)};
}

// Each row refused alike (a block the page could not read).
std::string RefusedRows(size_t n, WebError e) {
  std::string xml;
  for (size_t i = 0; i < n; ++i)
    xml += XmlElement("Row", {{"ErrCode", std::to_string(static_cast<int>(e))}, {"ErrMsg", WebErrorText(e)}, {"Mode", "0"}});
  return xml;
}

}  // namespace

WebService::PageAnswer CrossMarketPage(sim::Broker& broker, const WebCall& c, bool cancel) {
  const std::string blocks = Param(c, "p0");
  pugi::xml_document doc;
  if (c.accounts.empty() || !doc.load_buffer(blocks.data(), blocks.size()) || !doc.child("Result"))
    return {WebError::BadRequest, ""};
  WebService::PageAnswer out;
  out.blocks = true;
  for (pugi::xml_node data : doc.child("Result").children("Data")) {
    std::string market = data.attribute("mk").value();
    for (char& ch : market) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    std::vector<Row> rows;
    bool readable = true;
    for (pugi::xml_node r : data.children("Row")) {
      Row row{r.attribute("aid").value()};
      for (int k = 0; r.attribute(("p" + std::to_string(k)).c_str()); ++k)
        row.push_back(r.attribute(("p" + std::to_string(k)).c_str()).value());
      for (const std::string& v : row) readable = readable && v.find('|') == std::string::npos;
      rows.push_back(cancel ? CancelRow(market, row) : row);
    }
    WebCall call = c;
    call.params.clear();
    call.params["p0"] = std::to_string(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      std::string joined;
      for (size_t k = 0; k < rows[i].size(); ++k) joined += (k ? "|" : "") + rows[i][k];
      call.params["p" + std::to_string(i + 1)] = joined;
    }
    for (const char* tag : {"CA0", "CA1", "CA2", "CA3", "CA5"}) {
      std::string name = tag;
      name[0] = 'c', name[1] = 'a';
      call.params[name] = data.child_value(tag);
    }
    WebService::PageAnswer a{WebError::BadRequest, ""};
    if (readable && !rows.empty()) {
      if (market == "S") a = cancel ? MultiCancelPage(broker, call) : MultiOrderPage(broker, call);
      if (market == "F") a = cancel ? FutureMultiCancelPage(broker, call) : FutureMultiOrderPage(broker, call);
      if (market == "HK") a = cancel ? HkMultiCancelPage(broker, call) : HkMultiOrderPage(broker, call);
    }
    for (auto& [name, value] : call.params) sim::Wipe(value);
    out.xml += "<Data id=\"" + XmlEscape(data.attribute("id").value()) + "\" mk=\"" +
               XmlEscape(data.attribute("mk").value()) + "\">" +
               (a.error == WebError::None ? a.xml : RefusedRows(rows.size(), a.error)) + "</Data>";
  }
  return out;
}

}  // namespace simweb

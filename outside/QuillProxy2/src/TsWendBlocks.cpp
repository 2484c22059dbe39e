// The cross-market block requests of the web-service carrier.
#include <pugixml.hpp>

#include <strings.h>

#include <algorithm>
#include <memory>

#include "TsWendCarrier.h"
#include "sim/Secret.h"

namespace quill {

QuillAnswer TsWendCarrier::OrderBlocks(const std::string& s, bool cancel, const std::vector<QuillOrderBlock>& blocks,
                                       std::vector<QuillBlockAnswer>& out) {
  out.clear();
  if (!RowOn(cancel ? "CancelBlocks" : "OrderBlocks", 6))
    return QuillAnswer{-1, "-1", "the carrier does not send cross-market blocks"};
  if (!ServesService(s)) return QuillAnswer{-1, "-1", "the web service is not this service's"};
  if (blocks.empty() || blocks[0].rows.empty() || blocks[0].rows[0].empty())
    return QuillAnswer{-1, "-1", "a cross-market request takes a block with a row"};
  std::string userId;
  if (!SessionUser(s, blocks[0].rows[0][0], userId)) return Refused("", "the login does not see the account");
  // The accounts the session sees; the service refuses the others' rows.
  std::vector<std::string> named;
  for (const QuillOrderBlock& b : blocks)
    for (const std::vector<std::string>& r : b.rows) {
      std::string owner;
      if (!r.empty() && std::find(named.begin(), named.end(), r[0]) == named.end() && SessionUser(s, r[0], owner) &&
          owner == userId)
        named.push_back(r[0]);
    }
  std::vector<CAccountRec> recs(named.size());
  CPtrArray accounts;
  for (size_t k = 0; k < named.size(); ++k) {
    LoginAccount(named[k], userId, recs[k]);
    accounts.Add(&recs[k]);
  }
  // The blocks and rows are tsWend's caller's: they stay until it answers.
  std::vector<std::unique_ptr<COrderBlock>> parts;
  std::vector<std::unique_ptr<CParamRow>> rows;
  CMapStringToPtr map;
  for (size_t k = 0; k < blocks.size(); ++k) {
    parts.push_back(std::make_unique<COrderBlock>());
    COrderBlock& part = *parts.back();
    part.m_strId = blocks[k].id.c_str();
    part.m_nMarketKind = blocks[k].market;
    part.m_signature.fields[1] = blocks[k].signature.c_str();
    for (const std::vector<std::string>& r : blocks[k].rows) {
      rows.push_back(std::make_unique<CParamRow>());
      for (const std::string& v : r) rows.back()->Add(v.c_str());
      part.m_rows.Add(rows.back().get());
    }
    map.SetAt(std::to_string(k).c_str(), &part);
  }
  CString doc;
  CResultBlocks typed;
  const int rc = m_dll->RequestBlocks(6, cancel ? 2 : 1, "", &accounts, nullptr, &map, &doc, &typed);
  for (auto& b : parts) b->m_signature.fields[1].Empty();
  if (rc != 1) return Refused(typed.m_strErrCode.GetString(), typed.m_strErrMsg.GetString());
  // The answer's blocks as the result document gives them: F0 "0" taken,
  // F1 and F2 the refusal, F4 the order number; F5 and F6 the order id and
  // date (overseas order rows: the other way round).
  pugi::xml_document d;
  const std::string text = doc.GetString();
  if (!d.load_buffer(text.data(), text.size())) return Refused("", "the result document cannot be read");
  for (pugi::xml_node b : d.child("Result").child("Data").child("OrderBlocks").children("OrderBlock")) {
    QuillBlockAnswer a{b.attribute("id").value(), b.attribute("mk").value(), {}};
    const bool overseasOrder = !cancel && strcasecmp(a.market.c_str(), "HK") == 0;
    for (pugi::xml_node r : b.children("Record")) {
      QuillBlockAnswer::Row row;
      row.errorCode = r.attribute("F1").value();
      row.errorText = r.attribute("F2").value();
      row.taken = row.errorCode.empty() && row.errorText.empty();
      row.orderNumber = r.attribute("F4").value();
      row.orderId = r.attribute(overseasOrder ? "F5" : "F6").value();
      row.date = r.attribute(overseasOrder ? "F6" : "F5").value();
      a.rows.push_back(std::move(row));
    }
    out.push_back(std::move(a));
  }
  return QuillAnswer{};
}

}  // namespace quill

// The web-service carrier's overseas (Hong Kong) requests over tsWend's
// class 5 pages, under the session that sees the account: changes
// (eHKModifyOrder), cancels (eHKMultiCancelOrder), several orders
// (eHKMultiOrder, a row a post), and the day's orders, fills and holdings
// (eHKQueryAll, eHKMatch, eHKRtPosition). The proxy's records are the
// broker's, as the direct carrier answers them, for what the pages name.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "TsWendCarrier.h"
#include "sim/Broker.h"
#include "sim/Universe.h"

namespace quill {
namespace {

std::string SideCode(const sim::BrokerOrder& o) { return o.request.side == 'S' ? "2" : "1"; }

// The multi pages' row answer: F0 "8200" a refused row, F1/F2 its code and text.
QuillAnswer RowAnswer(int rc, CResultBlocks& blocks, const std::string& doc) {
  if (rc != 1) return Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
  if (RecordField(doc, 0) != "0") return Refused(RecordField(doc, 1), RecordField(doc, 2));
  return QuillAnswer{};
}

}  // namespace

QuillAnswer TsWendCarrier::OverseasAnswer(const QuillAnswer& a, const std::string& number, QUILLP_QUERYORDER_RECORD& o) {
  o = QUILLP_QUERYORDER_RECORD{};
  if (a.code != 0) {
    o.nCode = a.code;
    return a;
  }
  sim::BrokerOrder order;
  if (m_direct->GetBroker()->FindOrder(number, order)) m_direct->ToRecord(order, o);
  return a;
}

// eHKModifyOrder's row: p0 "1" a share change (p5 the shares it keeps open)
// or "2" a price change (p4), p1 trade date, p2 order id, p3 its number,
// p6 side code. A change of both is two posts, the shares first.
QuillAnswer TsWendCarrier::OverseasChangeOrder(const std::string& s, const QUILLP_CHANGE_INFO& i,
                                               QUILLP_QUERYORDER_RECORD& o) {
  sim::BrokerOrder order;
  std::string userId;
  const std::string number = TsText(i.number, sizeof i.number);
  if (!LoginOrder(s, number, order, userId) || (i.nQuantity == 0 && i.dPrice == 0))
    return m_direct->ChangeOrder(s, i, o);  // not the login's, or nothing to change: it tells why
  CAccountRec rec;
  LoginAccount(order.request.account, userId, rec);
  QuillAnswer a;
  for (int kind : {1, 2}) {
    if ((kind == 1 && i.nQuantity == 0) || (kind == 2 && i.dPrice == 0)) continue;
    const std::vector<std::string> row = {std::to_string(kind),
                                          std::to_string(order.date),
                                          std::to_string(order.id),
                                          number,
                                          kind == 2 ? PriceText(i.dPrice) : std::string(),
                                          kind == 1 ? std::to_string(i.nQuantity) : std::string(),
                                          SideCode(order)};
    CSignatureRec sig;
    CString doc;
    CResultBlocks blocks;
    const int rc = PostRow(5, 2, rec, &sig, row, nullptr, doc, blocks);
    a = rc == 1 ? QuillAnswer{} : Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
    if (a.code != 0) break;
  }
  return OverseasAnswer(a, number, o);
}

// eHKMultiCancelOrder's row: account, trade date, order id, number, code, market, side code.
QuillAnswer TsWendCarrier::OverseasCancelOrder(const std::string& s, const QUILLP_CANCEL_INFO& i,
                                               QUILLP_QUERYORDER_RECORD& o) {
  sim::BrokerOrder order;
  std::string userId;
  const std::string number = TsText(i.number, sizeof i.number);
  if (!LoginOrder(s, number, order, userId)) return m_direct->CancelOrder(s, i, o);
  CAccountRec rec;
  LoginAccount(order.request.account, userId, rec);
  const sim::Symbol* sym = m_direct->GetBroker()->GetMarket().GetUniverse().FindSymbol(order.request.symbol);
  const std::vector<std::string> row = {order.request.account, std::to_string(order.date), std::to_string(order.id),
                                        number, sym ? sym->code : std::string(), "HK", SideCode(order)};
  CSignatureRec sig;
  CString doc;
  CResultBlocks blocks;
  const int rc = PostRow(5, 11, rec, &sig, row, nullptr, doc, blocks);
  return OverseasAnswer(RowAnswer(rc, blocks, doc.GetString()), number, o);
}

// eHKMultiOrder's row: account, market, code, price type, side code, price,
// shares, time in force, CID. One row a post: each carries its own signature.
QuillAnswer TsWendCarrier::OverseasNewOrders(const std::string& s, const std::vector<QUILLP_ORDER_INFO>& rows,
                                             std::vector<QUILLP_QUERYORDER_RECORD>& out) {
  QuillAnswer first;
  for (size_t k = 0; k < rows.size(); ++k) {
    const QUILLP_ORDER_INFO& i = rows[k];
    QUILLP_QUERYORDER_RECORD rec{};
    CAccountRec account;
    CSignatureRec sig;
    QuillAnswer a;
    if (!OrderSender(s, i, account, sig)) {
      a = m_direct->NewOrder(s, i, rec);  // it refuses: not this login's
    } else {
      const std::string symbol = TsText(i.symbol, sizeof i.symbol);
      const bool market = i.nPriceType == 4;
      const std::vector<std::string> row = {TsText(i.account, sizeof i.account), "HK",
                                            symbol.substr(0, symbol.find('.')), market ? "1" : "0",
                                            i.cSide == 'S' ? "2" : "1", market ? std::string() : PriceText(i.dPrice),
                                            std::to_string(i.nQuantity), i.cTif == 'F' ? "F" : i.cTif == 'I' ? "I" : "R",
                                            TsText(i.clientId, sizeof i.clientId)};
      CString doc;
      CResultBlocks blocks;
      const int rc = PostRow(5, 10, account, &sig, row, nullptr, doc, blocks);
      sig.fields[0].Empty();
      a = OverseasAnswer(RowAnswer(rc, blocks, doc.GetString()), RecordField(doc.GetString(), 4), rec);
      if (a.code != 0) {
        snprintf(rec.account, sizeof rec.account, "%s", TsText(i.account, sizeof i.account).c_str());
        snprintf(rec.symbol, sizeof rec.symbol, "%s", symbol.c_str());
      }
    }
    if (k == 0) first = a;
    out.push_back(rec);
  }
  return first;
}

QuillAnswer TsWendCarrier::OverseasOrders(const std::string& s, const QUILLP_QUERY_INFO& q,
                                          std::vector<QUILLP_QUERYORDER_RECORD_HK>& out) {
  const std::string product = TsText(q.product, sizeof q.product);
  std::shared_ptr<sim::Broker> broker = m_direct->GetBroker();
  CParamRow row;
  row.Add("0");  // every order of the day
  std::set<std::string> named;
  bool none = false;
  const QuillAnswer a = AskPerUser(
      s, TsText(q.account, sizeof q.account), 24, &row, false,
      [&](const CResultBlocks& blocks, const std::string&, const std::string&) {
        for (INT_PTR i = 0; i < blocks.m_records.GetSize(); ++i)
          if (const auto* r = dynamic_cast<const COverseasOrderRecord*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(i))))
            named.insert(r->OrderNo.GetString());
      },
      none, 5);
  if (none) {
    std::vector<QUILLP_QUERYORDER_RECORD_HK> unused;
    return m_direct->QueryHKOrders(s, q, unused);  // it refuses: not logged in or not this login's
  }
  // The broker's entry order, as the direct carrier answers (the page's is newest first).
  for (const sim::BrokerOrder& o : broker->Orders()) {
    if (!named.count(o.number) || (!product.empty() && o.request.symbol != product)) continue;
    QUILLP_QUERYORDER_RECORD_HK r{};
    m_direct->ToRecord(o, r.order);
    snprintf(r.currency, sizeof r.currency, "HKD");
    r.nGroup = 5;
    out.push_back(r);
  }
  return a;
}

QuillAnswer TsWendCarrier::OverseasMatches(const std::string& s, const QUILLP_QUERY_INFO& q,
                                           std::vector<QUILLP_QUERYMATCH_RECORD_HK>& out) {
  const std::string product = TsText(q.product, sizeof q.product);
  std::shared_ptr<sim::Broker> broker = m_direct->GetBroker();
  std::map<std::string, std::set<std::string>> named;  // account, fill ids
  std::map<std::string, std::string> currency;
  bool none = false;
  const QuillAnswer a = AskPerUser(
      s, TsText(q.account, sizeof q.account), 5, nullptr, false,
      [&](const CResultBlocks& blocks, const std::string&, const std::string&) {
        for (INT_PTR i = 0; i < blocks.m_records.GetSize(); ++i)
          if (const auto* r = dynamic_cast<const COverseasMatchRecord*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(i)))) {
            named[r->Account.GetString()].insert(r->OMID.GetString());
            currency[r->Account.GetString()] = r->Currency.GetString();
          }
      },
      none, 5);
  if (none) {
    std::vector<QUILLP_QUERYMATCH_RECORD_HK> unused;
    return m_direct->QueryHKMatches(s, q, unused);
  }
  for (const auto& [account, ids] : named)
    for (const sim::BrokerFill& f : broker->Fills(account)) {
      if (!ids.count(std::to_string(f.id)) || (!product.empty() && f.symbol != product)) continue;
      QUILLP_QUERYMATCH_RECORD_HK r{};
      m_direct->ToRecord(f, r.match);
      snprintf(r.currency, sizeof r.currency, "%s", currency[account].empty() ? "HKD" : currency[account].c_str());
      out.push_back(r);
    }
  return a;
}

// The holdings the page lists, with the shares it tells; cost and gains are
// the broker's (the page names none). The short form's record carries the
// code in TT and no currency: the account's own is taken.
QuillAnswer TsWendCarrier::OverseasHoldings(const std::string& s, const QUILLP_QUERY_INFO& q,
                                            std::vector<QUILLP_HOLDING_RECORD_HK>& out, int command) {
  const std::string product = TsText(q.product, sizeof q.product);
  std::shared_ptr<sim::Broker> broker = m_direct->GetBroker();
  const sim::Universe& u = broker->GetMarket().GetUniverse();
  bool none = false;
  const QuillAnswer a = AskPerUser(
      s, TsText(q.account, sizeof q.account), command, nullptr, true,
      [&](const CResultBlocks& blocks, const std::string& account, const std::string&) {
        std::map<std::string, const COverseasPositionRecord*> byCode;
        for (INT_PTR i = 0; i < blocks.m_records.GetSize(); ++i)
          if (const auto* p = dynamic_cast<const COverseasPositionRecord*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(i))))
            byCode[(command == 25 ? p->TT : p->StockID).GetString()] = p;
        const sim::BrokerAccount* acc = broker->Setup().FindAccount(account);
        const std::string own = acc && !acc->currency.empty() ? acc->currency : "HKD";
        for (const sim::Position& p : broker->Positions(account)) {
          const sim::Symbol* sym = u.FindSymbol(p.holding.symbol);
          auto it = sym ? byCode.find(sym->code) : byCode.end();
          if (it == byCode.end() || (!product.empty() && sym->id != product)) continue;
          QUILLP_HOLDING_RECORD_HK r{};
          snprintf(r.holding.account, sizeof r.holding.account, "%s", account.c_str());
          snprintf(r.holding.symbol, sizeof r.holding.symbol, "%s", sym->id.c_str());
          r.holding.nKind = 0;
          r.holding.nQuantity = atoi(it->second->Qty);
          r.holding.dCost = p.holding.cost / 10000.0;
          r.holding.dRealised = p.holding.realised / 10000.0;
          r.holding.dUnrealised = p.unrealised / 10000.0;
          r.holding.dLast = p.last / std::pow(10.0, sym->decimals);
          snprintf(r.currency, sizeof r.currency, "%s", it->second->Currency.IsEmpty() ? own.c_str() : it->second->Currency.GetString());
          out.push_back(r);
        }
      },
      none, 5);
  if (none) {
    std::vector<QUILLP_HOLDING_RECORD_HK> unused;
    return command == 25 ? m_direct->QueryHKMyHoldings(s, q, unused) : m_direct->QueryHKHoldings(s, q, unused);
  }
  return a;
}

}  // namespace quill

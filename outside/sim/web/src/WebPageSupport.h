#pragma once
// What the broker's pages share: reading a call's parameters and writing the
// broker's orders and fills as reply rows.
//
// Quantities in rows are in the order's own units, as the client sends
// them: lots for whole-lot and fixed-price orders (TT 0, 2), shares for odd
// lots (TT 1). Times are "yyyymmdd hhmmssmmm" in the broker's local time.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "simweb/WebService.h"

namespace sim {
class BrokerCerts;
struct BrokerAccount;
enum class TimeInForce : char;
class Broker;
class Universe;
struct BrokerFill;
struct BrokerOrder;
struct OrderRequest;
struct Symbol;
}  // namespace sim

namespace simweb {

using Attrs = std::vector<std::pair<const char*, std::string>>;

std::string Param(const WebCall& c, const char* name);
bool Digits(const std::string& s);
// A date parameter: yyyymmdd, or the ROC form yyymmdd / yymmdd; 0 open-ended.
bool DateParam(const WebCall& c, const char* name, int& date);
std::string DateTime(int64_t ms);    // "yyyymmdd hhmmssmmm"
std::string MatchTime(int64_t ms);   // "hhmmssmmm"
std::string Price(const sim::Symbol& s, int64_t scaled);
std::string Money(int64_t units);    // currency, two decimals only when not whole
// Text for an HTML page: <, >, & and " as entities.
std::string HtmlText(const std::string& text);
// A query's value by name; empty when absent.
std::string Param(const std::map<std::string, std::string>& params, const char* name);
std::string Sha256(const std::string& text);  // the digest's bytes; empty when it fails
std::string Hex(const std::string& bytes);    // lower case
// A symbol code as the client sends it ("2330"), or a whole id.
const sim::Symbol* FindSymbol(const sim::Universe& u, const std::string& code);
// The client's side code of a request: B/S, MB/MS (margin), OB/OS (short).
std::string SideCode(const sim::OrderRequest& r);
// What get gives for each account, joined in the accounts' order.
template <class T, class Get>
std::vector<T> OfAccounts(const std::vector<std::string>& accounts, Get get) {
  std::vector<T> out;
  for (const std::string& a : accounts) {
    std::vector<T> part = get(a);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}
// Orders by entry time, fills by time, the newest first.
void NewestFirst(std::vector<sim::BrokerOrder>& v);
void NewestFirst(std::vector<sim::BrokerFill>& v);
// Shares per unit of the order's quantities in rows.
int64_t RowUnit(const sim::OrderRequest& r, const sim::Symbol& s);

// The plug-in's signature text (ca1) is the Base64 of the DER message, which
// the broker's checks read; a PEM text is taken as its Base64 lines.
std::string SignatureBase64(const std::string& signature);

// ca1: the owner's signature of text, where the account's certificate is
// required; false with refused set (PageRefused, the broker's code) when not.
bool SignedOk(const sim::BrokerCerts& certs, int64_t nowMs, const sim::BrokerAccount& a, const std::string& text,
              const WebCall& c, WebService::PageAnswer& refused);

// The rows of a multi-row page: p0 the count, p1..pN values joined by '|'
// (each at least 14 values); false when the count and the rows differ.
bool MultiRows(const WebCall& c, std::vector<std::vector<std::string>>& rows);
// Whether the account is one of u0's.
bool OwnAccount(const WebCall& c, const std::string& account);
// "R" (or empty), "I", "F"; false for another text.
bool ReadTif(const std::string& tif, sim::TimeInForce& out);

// A bank's name by its code (the code itself when unknown).
std::string BankName(const std::string& bank);
// A row that says why a request was refused (Mode 0).
WebService::PageAnswer Refused(int code, const std::string& text);
// The request's own error (PageRefused), for pages whose rows carry no code.
WebService::PageAnswer RequestRefused(int code, const std::string& text);
// The attributes of an order as the broker holds it (OrderNo .. CID); the
// order page and the order queries write them.
Attrs OrderAttrs(const sim::Broker& broker, const sim::BrokerOrder& o);
// The attributes of a futures or options order (OrderNo .. CID, contracts),
// which the futures order pages and queries write.
Attrs FutureOrderAttrs(const sim::Broker& broker, const sim::BrokerOrder& o);
// An order's attributes with those of a conditional order (IOID, dates,
// reach type and compare price, what may be done, its state as one):
// eIQuery's and efIQuery's rows.
Attrs WithCondAttrs(const sim::Broker& broker, const sim::BrokerOrder& o, Attrs a);
// A fill's row attributes (eMatch, eHisMatch).
Attrs FillAttrs(const sim::Broker& broker, const sim::BrokerFill& f);

}  // namespace simweb

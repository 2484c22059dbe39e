#include "WebPageSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <openssl/evp.h>

#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/BrokerCertCheck.h"
#include "sim/Clock.h"
#include "sim/Universe.h"

namespace simweb {
namespace {
constexpr int kUtcOffset = 480;  // the broker's local time
}

bool MultiRows(const WebCall& c, std::vector<std::vector<std::string>>& rows) {
  const std::string count = Param(c, "p0");
  if (!Digits(count) || count.size() > 3) return false;
  const int n = atoi(count.c_str());
  if (n < 1) return false;
  for (int i = 1; i <= n; ++i) {
    auto it = c.params.find("p" + std::to_string(i));
    if (it == c.params.end()) return false;
    std::vector<std::string> values;
    size_t at = 0;
    for (;;) {
      const size_t bar = it->second.find('|', at);
      values.push_back(it->second.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
    values.resize(std::max<size_t>(values.size(), 14));
    rows.push_back(std::move(values));
  }
  return c.params.count("p" + std::to_string(n + 1)) == 0;
}

bool OwnAccount(const WebCall& c, const std::string& a) {
  for (const std::string& x : c.accounts)
    if (x == a) return true;
  return false;
}

bool ReadTif(const std::string& tif, sim::TimeInForce& out) {
  if (tif.empty() || tif == "R") out = sim::TimeInForce::Rod;
  else if (tif == "I") out = sim::TimeInForce::Ioc;
  else if (tif == "F") out = sim::TimeInForce::Fok;
  else return false;
  return true;
}

std::string Param(const WebCall& c, const char* name) {
  auto it = c.params.find(name);
  return it == c.params.end() ? std::string() : it->second;
}

bool Digits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

std::string DateTime(int64_t ms) {
  // "yyyymmdd hhmmssmmm", digit by digit (query replies write it per row).
  char t[18];
  auto put = [&](int at, int digits, int64_t v) {
    for (int i = digits - 1; i >= 0; --i, v /= 10) t[at + i] = static_cast<char>('0' + v % 10);
  };
  put(0, 8, sim::Clock::LocalDate(ms, kUtcOffset));
  t[8] = ' ';
  put(9, 6, sim::Clock::LocalTime(ms, kUtcOffset));
  put(15, 3, ((ms % 1000) + 1000) % 1000);
  return std::string(t, sizeof t);
}

bool DateParam(const WebCall& c, const char* name, int& date) {
  const std::string s = Param(c, name);
  date = 0;
  if (s.empty()) return true;
  if (!Digits(s) || s.size() < 6 || s.size() > 8) return false;
  date = atoi(s.c_str());
  if (s.size() < 8) date += 19110000;
  return date % 100 >= 1 && date % 100 <= 31 && date / 100 % 100 >= 1 && date / 100 % 100 <= 12;
}

std::string MatchTime(int64_t ms) { return DateTime(ms).substr(9); }

std::string HtmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Param(const std::map<std::string, std::string>& params, const char* name) {
  auto it = params.find(name);
  return it == params.end() ? std::string() : it->second;
}

void NewestFirst(std::vector<sim::BrokerOrder>& v) {
  auto newer = [](const sim::BrokerOrder& a, const sim::BrokerOrder& b) {
    return a.createMs != b.createMs ? a.createMs > b.createMs : a.id > b.id;
  };
  // The broker keeps them in entry order: reversed, they are sorted already.
  std::reverse(v.begin(), v.end());
  if (!std::is_sorted(v.begin(), v.end(), newer)) std::stable_sort(v.begin(), v.end(), newer);
}
void NewestFirst(std::vector<sim::BrokerFill>& v) {
  std::stable_sort(v.begin(), v.end(), [](const sim::BrokerFill& a, const sim::BrokerFill& b) {
    return a.timeMs != b.timeMs ? a.timeMs > b.timeMs : a.id > b.id;
  });
}

std::string Sha256(const std::string& text) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!EVP_Digest(text.data(), text.size(), md, &len, EVP_sha256(), nullptr)) return std::string();
  return std::string(reinterpret_cast<const char*>(md), len);
}

std::string Hex(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

std::string Price(const sim::Symbol& s, int64_t scaled) {
  // Fixed point with the symbol's decimals ("580.00"), without floating point.
  const bool negative = scaled < 0;
  uint64_t v = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  std::string digits = std::to_string(v);
  const size_t d = static_cast<size_t>(std::max(s.decimals, 0));
  if (digits.size() <= d) digits.insert(0, d + 1 - digits.size(), '0');
  if (d) digits.insert(digits.size() - d, 1, '.');
  return negative ? "-" + digits : digits;
}

std::string Money(int64_t units) {
  char t[40];
  if (units % 10000 == 0)
    snprintf(t, sizeof t, "%lld", static_cast<long long>(units / 10000));
  else
    snprintf(t, sizeof t, "%.2f", static_cast<double>(units) / 10000.0);
  return t;
}

const sim::Symbol* FindSymbol(const sim::Universe& u, const std::string& code) {
  if (code.empty()) return nullptr;
  if (const sim::Symbol* s = u.FindSymbol(code)) return s;
  return u.FindSymbol(code + ".TW");
}

std::string SideCode(const sim::OrderRequest& r) {
  const char* prefix = r.kind == sim::OrderKind::Margin ? "M" : r.kind == sim::OrderKind::Short ? "O" : "";
  return prefix + std::string(1, r.side);
}

int64_t RowUnit(const sim::OrderRequest& r, const sim::Symbol& s) { return r.tradeType == 1 ? 1 : s.lotSize; }

std::string SignatureBase64(const std::string& signature) {
  if (signature.rfind("-----BEGIN", 0) != 0) return signature;
  // A PEM armour: its Base64 lines on one line, as the plug-in sends them.
  std::string out;
  const size_t end = signature.find("-----END");
  if (end == std::string::npos) return std::string();
  for (size_t at = signature.find('\n') + 1; at > 0 && at < end; ++at)
    if (signature[at] != '\n' && signature[at] != '\r') out += signature[at];
  return out;
}

WebService::PageAnswer Refused(int code, const std::string& text) {
  return {WebError::None, XmlElement("Row", {{"Mode", "0"}, {"Code", std::to_string(code)}, {"CodeMsg", text}})};
}

WebService::PageAnswer RequestRefused(int code, const std::string& text) {
  WebService::PageAnswer a;
  a.error = WebError::PageRefused;
  a.code = code;
  a.text = text;
  return a;
}

Attrs OrderAttrs(const sim::Broker& broker, const sim::BrokerOrder& o) {
  const sim::Symbol& sym = broker.GetMarket().GetUniverse().Symbols().at(static_cast<size_t>(o.symbol));
  const int64_t unit = RowUnit(o.request, sym);
  const int64_t current = o.remaining + o.filled;
  const bool open = !sim::IsFinal(o.state);
  const char tif = static_cast<char>(o.request.tif);
  return {
      {"OrderNo", o.number},
      {"TDate", std::to_string(o.date)},
      {"OID", std::to_string(o.id)},
      {"AID", o.request.account},
      {"IsPreOrder", o.preOrder ? "Y" : "N"},
      {"CreateTime", DateTime(o.createMs)},
      {"UpdateTime", DateTime(o.updateMs)},
      {"TT", std::to_string(o.request.tradeType)},
      {"OT", std::to_string(static_cast<int>(o.request.kind))},
      {"BS", SideCode(o.request)},
      {"StockID", sym.code},
      {"StockName", sym.name},
      {"Qoriginal", std::to_string(o.request.quantity / unit)},
      {"Qcurrent", std::to_string(current / unit)},
      {"Qnext", std::to_string(o.remaining / unit)},
      {"Qmatched", std::to_string(o.filled / unit)},
      {"QCancel", std::to_string(o.cancelled / unit)},
      {"PriceType", o.request.priceType == sim::PriceType::Market ? "4" : "0"},
      {"Price", Price(sym, o.limit)},
      {"AvgPrice", o.filled ? Price(sym, o.filledValue / o.filled / sym.Scale()) : ""},
      {"Amt", Money(o.filledValue)},
      {"Cond", std::string(1, tif)},
      {"State", std::to_string(static_cast<int>(o.state))},
      {"StateMsg", sim::OrderStateName(o.state)},
      {"CanCancel", open ? "Y" : "N"},
      {"CanModify", open ? "Y" : "N"},
  };
}

Attrs FillAttrs(const sim::Broker& broker, const sim::BrokerFill& f) {
  const sim::Universe& u = broker.GetMarket().GetUniverse();
  const sim::Symbol* sym = u.FindSymbol(f.symbol);
  sim::BrokerOrder o;
  const bool known = broker.FindOrder(f.number, o);
  const int64_t unit = known && sym ? RowUnit(o.request, *sym) : 1;
  return {
      {"TDate", std::to_string(f.date)},
      {"TT", known ? std::to_string(o.request.tradeType) : "0"},
      {"StockID", sym ? sym->code : f.symbol},
      {"StockName", sym ? sym->name : ""},
      {"BS", known ? SideCode(o.request) : std::string(1, f.side)},
      {"OT", known ? std::to_string(static_cast<int>(o.request.kind)) : "0"},
      {"Price", sym ? Price(*sym, f.price) : std::to_string(f.price)},
      {"Qmatched", std::to_string(f.quantity / unit)},
      {"OrderNo", f.number},
      {"MatchTime", MatchTime(f.timeMs)},
      {"Fee", Money(f.fee)},
      {"Tax", Money(f.tax)},
      {"AID", f.account},
      {"OID", std::to_string(f.order)},
      {"OMID", std::to_string(f.id)},
  };
}

// ca1: the owner's signature of the text, where the account's certificate is required.
bool SignedOk(const sim::BrokerCerts& certs, int64_t nowMs, const sim::BrokerAccount& a, const std::string& text,
              const WebCall& c, WebService::PageAnswer& refused) {
  const sim::Refusal r = sim::CheckSignedText(certs, a.user, a.kind, text, SignatureBase64(Param(c, "ca1")), nowMs);
  if (r == sim::Refusal::None) return true;
  refused.error = WebError::PageRefused;
  refused.code = static_cast<int>(r);
  refused.text = sim::RefusalText(r);
  return false;
}

}  // namespace simweb

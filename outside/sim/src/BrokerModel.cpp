// Reads Sim/Broker.xml. Like the scenario, the file is CP950 and pugixml is
// asked not to convert, so names keep their Big5 bytes.
#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <tuple>

#include "XmlRead.h"
#include "sim/BrokerModel.h"

#include "sim/Calendar.h"

namespace sim {

namespace {

// Turns the broker XML into a BrokerSetup and answers lookups and trading-day questions on the
// result. Load reads the file and hands its text to LoadText, which makes two passes: services
// first, then accounts and underwriting offers, which are checked against the services already
// stored. Reader sits below the element readers: it checks one attribute, writes its value and
// records a problem with the node it came from. Elements are built in local values and appended
// after their checks, so a refused one is left out and loading goes on. The lookups return
// pointers into the setup's vectors, so a pointer must not be kept across a change to them.
struct Reader : detail::XmlReader {
  // Each reader reports once and returns false on a bad or missing value.
  bool Money(const pugi::xml_node& n, const char* attr, int64_t& out) {
    return UnitsAs(n, attr, out, false, "an amount");
  }
  bool Rate(const pugi::xml_node& n, const char* attr, double& out) {
    const pugi::xml_attribute a = n.attribute(attr);
    // An absent attribute is no error: out keeps what the caller put there, which is how defaults
    // and earlier values survive.
    if (!a) return true;
    char* end = nullptr;
    const double v = std::strtod(a.value(), &end);
    // The test for an empty value is needed because strtod converts nothing there and leaves end
    // on the terminator, so *end alone would take "" as 0. Text after the number is refused too:
    // "0.5%" stops at the percent sign. Both 0 and 1 are accepted.
    if (!*a.value() || *end || v < 0 || v > 1) {
      Bad(n, std::string("<") + n.name() + "> " + attr + " is not a rate");
      return false;
    }
    out = v;
    return true;
  }
  bool Hhmm(const pugi::xml_node& n, const char* attr, int& out) {
    const pugi::xml_attribute a = n.attribute(attr);
    if (!a) return true;
    if (!detail::ParseHhmm(a.value(), out)) {
      Bad(n, std::string("<") + n.name() + "> " + attr + " is not hhmm");
      return false;
    }
    return true;
  }
};

// Compares the whole string, so "SF" or "s" is refused. The assignment to out binds tighter than
// the comma, so the letter is stored before true is returned; on false out is untouched.
bool Market(const char* s, char& out) {
  if (std::strcmp(s, "S") == 0 || std::strcmp(s, "F") == 0 || std::strcmp(s, "H") == 0) return out = *s, true;
  return false;
}

bool AllDigits(const std::string& s, size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// One of the service's settings elements; false for another tag. A bad
// element is reported and skipped (true: the tag was one of them).
bool ReadSetting(Reader& rd, const pugi::xml_node& c, const std::string& tag, BrokerService& s) {
  BrokerSettings& st = s.settings;
  // Keeps values within a million either way, so the casts to int below cannot change them.
  auto small = [](int64_t v) { return v >= -1000000 && v <= 1000000; };
  if (tag == "Market") {
    BrokerMarket m;
    int64_t deal = 0, number = 0, v1 = 0, v2 = 0, tt = 0;
    m.id = c.attribute("id").value();
    m.name = c.attribute("name").value();
    // Int reports its own failure, so returning true here tells the caller that the tag was
    // recognised and adds no second report about an unknown element.
    if (!rd.Int(c, "deal", deal, true) || !rd.Int(c, "number", number) || !rd.Int(c, "value1", v1) ||
        !rd.Int(c, "value2", v2) || !rd.Int(c, "tradeType", tt))
      return true;
    if (m.id.empty() || deal < 0 || deal > 6 || !small(number) || !small(v1) || !small(v2) || !small(tt)) {
      rd.Bad(c, "service " + s.id + ": <Market> needs an id and a deal kind 0-6");
      return true;
    }
    m.dealKind = static_cast<int>(deal);
    m.number = static_cast<int>(number);
    m.value1 = static_cast<int>(v1);
    m.value2 = static_cast<int>(v2);
    m.tradeType = static_cast<int>(tt);
    st.markets.push_back(std::move(m));
  } else if (tag == "Currency") {
    const std::string id = c.attribute("id").value();
    if (id.empty()) return rd.Bad(c, "service " + s.id + ": <Currency> needs an id"), true;
    st.currencies.emplace_back(id, c.attribute("name").value());
  } else if (tag == "Exchange") {
    BrokerExchange e;
    int64_t number = 0;
    e.id = c.attribute("id").value();
    e.name = c.attribute("name").value();
    if (!rd.Int(c, "number", number)) return true;
    if (e.id.empty() || !small(number)) return rd.Bad(c, "service " + s.id + ": <Exchange> needs an id"), true;
    e.number = static_cast<int>(number);
    // A bad <Info> costs just that pair; the exchange and its other pairs are still kept.
    for (pugi::xml_node i : c.children("Info")) {
      int64_t key = 0, value = 0;
      if (!rd.Int(i, "key", key, true) || !rd.Int(i, "value", value, true)) continue;
      if (!small(key) || !small(value)) {
        rd.Bad(i, "service " + s.id + ": <Info> out of range");
        continue;
      }
      e.info.emplace_back(static_cast<int>(key), static_cast<int>(value));
    }
    st.exchanges.push_back(std::move(e));
  } else if (tag == "View") {
    BrokerViewSetting v;
    // The four optional numbers start at -1, so -1 in the stored view means the attribute was
    // absent or was written as -1. A plain 0 stays distinguishable from an absent value.
    int64_t id = 0, v0 = -1, v1 = -1, v3 = -1, v5 = -1;
    if (!rd.Int(c, "id", id, true) || !rd.Int(c, "v0", v0) || !rd.Int(c, "v1", v1) || !rd.Int(c, "v3", v3) ||
        !rd.Int(c, "v5", v5))
      return true;
    if (!small(id) || !small(v0) || !small(v1) || !small(v3) || !small(v5))
      return rd.Bad(c, "service " + s.id + ": <View> out of range"), true;
    v.id = static_cast<int>(id);
    v.value0 = static_cast<int>(v0);
    v.value1 = static_cast<int>(v1);
    v.value3 = static_cast<int>(v3);
    v.value5 = static_cast<int>(v5);
    v.text2 = c.attribute("t2").value();
    v.text4 = c.attribute("t4").value();
    st.views.push_back(std::move(v));
  } else if (tag == "Config") {
    const std::string name = c.attribute("name").value();
    if (name.empty()) return rd.Bad(c, "service " + s.id + ": <Config> needs a name"), true;
    st.config.emplace_back(name, c.attribute("value").value());
  } else if (tag == "Source") {
    BrokerSource src;
    int64_t kind = 0, index = 0;
    src.key = c.attribute("key").value();
    src.text = c.attribute("text").value();
    src.code = c.attribute("code").value();
    src.text2 = c.attribute("text2").value();
    if (!rd.Int(c, "kind", kind, true) || !rd.Int(c, "index", index)) return true;
    if (src.key.empty() || src.code.empty() || !small(kind) || !small(index))
      return rd.Bad(c, "service " + s.id + ": <Source> needs a kind, a key and a code"), true;
    src.kind = static_cast<int>(kind);
    src.index = static_cast<int>(index);
    st.sources.push_back(std::move(src));
  } else if (tag == "Action") {
    int64_t number = 0;
    if (!rd.Int(c, "number", number, true)) return true;
    if (!small(number)) return rd.Bad(c, "service " + s.id + ": <Action> out of range"), true;
    st.actions.emplace_back(static_cast<int>(number), c.attribute("text").value());
  } else if (tag == "PwdRule") {
    // Starts from the rule in force, so an element that gives just max leaves min and confirm as
    // they were.
    int64_t lo = st.pwdMin, hi = st.pwdMax, confirm = st.pwdConfirm;
    if (!rd.Int(c, "min", lo) || !rd.Int(c, "max", hi) || !rd.Int(c, "confirm", confirm)) return true;
    // A max of 0 skips the comparison with min: min 6 with max 0 passes, while min 8 with max 6 is
    // refused. The settings are written after this test, so a refused rule changes none of them.
    if (lo < 0 || hi < 0 || lo > 256 || hi > 256 || (hi && lo > hi) || confirm < 0 || confirm > 1)
      return rd.Bad(c, "service " + s.id + ": <PwdRule> lengths 0-256 (min at most max) and confirm 0 or 1"), true;
    st.pwdMin = static_cast<int>(lo);
    st.pwdMax = static_cast<int>(hi);
    st.pwdConfirm = static_cast<int>(confirm);
  } else {
    // Nothing was read or reported for this tag; ReadService goes on to its remaining tags and
    // reports an unknown one itself.
    return false;
  }
  return true;
}

// Reads one service in two stages. A failure in the checks on its own attributes returns before
// the final push_back, so the whole service is lost and accounts naming it are refused later. A
// failure in a child element loses just that child.
void ReadService(Reader& rd, const pugi::xml_node& n, BrokerSetup& out) {
  BrokerService s;
  s.id = n.attribute("id").value();
  s.name = n.attribute("name").value();
  s.brokerId = n.attribute("brokerId").value();
  s.routedBy = n.attribute("routing").value();
  s.accountsOf = n.attribute("accounts").value();
  // A service counts as simulated unless the file says otherwise, so leaving the attribute out
  // gives true.
  s.simulated = n.attribute("simulated").as_bool(true);
  int64_t type = 0, mask = 0;
  if (s.id.empty()) return rd.Bad(n, "<Service> lacks id");
  // The size is in bytes, since names and ids keep the file's own encoding.
  if (s.brokerId.size() > 4) return rd.Bad(n, "service " + s.id + ": broker id longer than 4 characters");
  if (!rd.Int(n, "type", type) || !rd.Int(n, "markets", mask, true)) return;
  // The first service with an id wins; a later one is reported and dropped with all its children.
  if (out.FindService(s.id)) return rd.Bad(n, "duplicate service " + s.id);
  // One step only: the accounts' own service, named before this one.
  if (const BrokerService* of = s.accountsOf.empty() ? nullptr : out.FindService(s.accountsOf);
      !s.accountsOf.empty() && (!of || !of->accountsOf.empty()))
    return rd.Bad(n, "service " + s.id + ": accounts names no earlier service with accounts of its own");
  s.typeBits = static_cast<unsigned>(type);
  s.marketMask = static_cast<unsigned>(mask);
  // A plain file name beside the broker file: the file's text names no other place.
  if (const std::string logo = n.attribute("logo").value(); !logo.empty()) {
    // Separators, a colon and the two dot names are refused, but the service itself stays and just
    // has no logo path set.
    if (logo.find_first_of("/\\:") != std::string::npos || logo == "." || logo == "..") {
      rd.Bad(n, "service " + s.id + ": logo " + logo + " is not a plain file name");
    } else {
      // With the broker file at Sim/Broker.xml, logo a.bmp becomes Sim/a.bmp. A file name without
      // a slash gives ./a.bmp.
      const size_t slash = rd.file.rfind('/');
      s.logoPath = (slash == std::string::npos ? std::string(".") : rd.file.substr(0, slash)) + "/" + logo;
    }
  }
  if (const std::string web = n.attribute("web").value(); !web.empty()) {
    // rfind with position 0 can match at the start alone, so this is a prefix test, and it is
    // case-sensitive. Another scheme is reported and webUrl is left unset.
    if (web.rfind("http://", 0) == 0 || web.rfind("https://", 0) == 0)
      s.webUrl = web;
    else
      rd.Bad(n, "service " + s.id + ": web " + web + " is not an http or https address");
  }
  int64_t bar = 0;
  if (!rd.Int(n, "tradeBar", bar)) return;
  if (bar != 0 && bar != 1) return rd.Bad(n, "service " + s.id + ": tradeBar must be 0 or 1");
  s.tradeBarType = static_cast<int>(bar);
  for (pugi::xml_node c : n.children()) {
    // Comments and loose text are nodes too; without this test they would end up reported as
    // unknown elements.
    if (c.type() != pugi::node_element) continue;
    const std::string tag = c.name();
    if (tag == "Branch") {
      BrokerBranch b;
      b.id = c.attribute("id").value();
      b.code = c.attribute("code").value();
      b.name = c.attribute("name").value();
      if (b.id.empty() || !Market(c.attribute("market").value(), b.market)) {
        rd.Bad(c, "service " + s.id + ": <Branch> needs an id and market S, F or H");
        continue;
      }
      s.branches.push_back(b);
    } else if (tag == "Fees") {
      // Works on a copy that is stored back after the last check, so a bad attribute halfway
      // through cannot leave half-changed fees. A second <Fees> starts from the first one's result
      // and changes just what it names.
      BrokerFees f = s.fees;
      int64_t maxLots = f.maxLots, maxContracts = f.maxContracts;
      // The chain stops at the first bad attribute, so one element gives one report, and the rest
      // of its attributes are not looked at.
      if (rd.Rate(c, "feeRate", f.feeRate) && rd.Money(c, "minFee", f.minFee) && rd.Rate(c, "taxRate", f.taxRate) &&
          rd.Money(c, "futuresFee", f.futuresFee) && rd.Rate(c, "futuresTaxRate", f.futuresTaxRate) &&
          rd.Rate(c, "marginRate", f.marginRate) && rd.Money(c, "optionMarginA", f.optionMarginA) &&
          rd.Money(c, "optionMarginB", f.optionMarginB) && rd.Rate(c, "optionTaxRate", f.optionTaxRate) &&
          rd.Int(c, "maxLots", maxLots) && rd.Int(c, "maxContracts", maxContracts) &&
          rd.Rate(c, "hkStampRate", f.hkStampRate) && rd.Rate(c, "hkTradingFeeRate", f.hkTradingFeeRate) &&
          rd.Rate(c, "hkLevyRate", f.hkLevyRate) && rd.Rate(c, "hkSettleRate", f.hkSettleRate) &&
          rd.Money(c, "hkSettleMin", f.hkSettleMin) && rd.Money(c, "hkSettleMax", f.hkSettleMax)) {
        if (f.optionMarginA < 0 || f.optionMarginB < 0) {
          rd.Bad(c, "service " + s.id + ": option margin out of range");
          continue;
        }
        if (maxLots <= 0 || maxContracts <= 0 || maxLots > 1000000 || maxContracts > 1000000) {
          rd.Bad(c, "service " + s.id + ": order maximum out of range");
          continue;
        }
        f.maxLots = static_cast<int>(maxLots);
        f.maxContracts = static_cast<int>(maxContracts);
        s.fees = f;
      }
    } else if (tag == "Window") {
      OrderWindow w;
      int64_t tt = 0;
      if (!Market(c.attribute("market").value(), w.market) || !rd.Int(c, "tradeType", tt, true) || tt < 0 ||
          tt > 2) {
        rd.Bad(c, "service " + s.id + ": <Window> needs market S, F or H and trade type 0, 1 or 2");
        continue;
      }
      w.tradeType = static_cast<int>(tt);
      if (!rd.Hhmm(c, "open", w.open) || !rd.Hhmm(c, "close", w.close) || !rd.Hhmm(c, "preFrom", w.preFrom) ||
          !rd.Hhmm(c, "preTo", w.preTo))
        continue;
      // Equal times are refused as well, so a stored session is not empty and does not run past
      // midnight. Admits relies on this with its plain open to close test; the pre-order span has
      // no such rule and may cross midnight.
      if (w.open >= w.close) {
        rd.Bad(c, "service " + s.id + ": <Window> opens after it closes");
        continue;
      }
      s.windows.push_back(w);
    } else if (tag == "Message") {
      BrokerHtmlMessage m;
      int64_t number = 0, height = 0, width = 0;
      if (!rd.Int(c, "number", number, true) || !rd.Int(c, "height", height) || !rd.Int(c, "width", width)) continue;
      if (number <= 0 || height < 0 || width < 0 || height > 10000 || width > 10000) {
        rd.Bad(c, "service " + s.id + ": <Message> needs a positive number and sizes up to 10000");
        continue;
      }
      m.number = static_cast<int>(number);
      m.height = static_cast<int>(height);
      m.width = static_cast<int>(width);
      m.key = c.attribute("key").value();
      m.url = c.attribute("url").value();
      m.html = c.text().get();
      // A message must carry an address or a body; the sizes may be 0, but the number must be
      // positive.
      if (m.url.empty() && m.html.empty()) {
        rd.Bad(c, "service " + s.id + ": <Message> " + std::to_string(m.number) + " has neither address nor text");
        continue;
      }
      s.messages.push_back(std::move(m));
    } else if (tag == "ReportStatus") {
      BrokerReportStatus r;
      int64_t list = 0, code = 0, flags = 0;
      if (!rd.Int(c, "list", list, true) || !rd.Int(c, "code", code, true) || !rd.Int(c, "flags", flags, true)) continue;
      if (list < 1 || list > 4 || code < 0 || code > 99 || flags < 0 || flags > 0xFFFF) {
        rd.Bad(c, "service " + s.id + ": <ReportStatus> needs a list 1-4, a code 0-99 and flags 0-65535");
        continue;
      }
      r.list = static_cast<int>(list);
      r.code = static_cast<int>(code);
      r.flags = static_cast<int>(flags);
      // Without the attribute the notice value is 1, so a status has to say notice="0" to get 0.
      int64_t notice = 1;
      if (!rd.Int(c, "notice", notice)) continue;
      r.notice = static_cast<int>(notice);
      r.text = c.attribute("text").value();
      r.key = c.attribute("key").value();
      s.reportStatus.push_back(std::move(r));
    } else if (ReadSetting(rd, c, tag, s)) {
    } else if (tag == "Defaults") {
      // Changes a copy and stores it at the end, so a refused element leaves the earlier defaults
      // in place.
      BrokerDefaults d = s.defaults;
      int64_t rowColor = d.rowColorMode, caDays = d.caDays, width = 0;
      const std::string side = c.attribute("side").value();
      // Takes the first letter before the length is known to be 1; the size test further down then
      // refuses a longer word such as "BUY", though its first letter is valid.
      if (!side.empty()) d.side = side[0];
      d.fixedOffset = c.attribute("fixedOffset").as_bool(d.fixedOffset);
      d.logoutOnPwdRefuse = c.attribute("logoutOnPwdRefuse").as_bool(d.logoutOnPwdRefuse);
      d.showAllItems = c.attribute("showAllItems").as_bool(d.showAllItems);
      d.msgSpecialId = c.attribute("msgSpecialId").value();
      if (!rd.Int(c, "rowColorMode", rowColor) || !rd.Int(c, "caDays", caDays) ||
          !rd.Int(c, "msgSpecialWidth", width))
        continue;
      if (side.size() > 1 || (d.side != 'N' && d.side != 'B' && d.side != 'S') || caDays < 1 || caDays > 3650 ||
          width < 0 || width > 16 || d.msgSpecialId.size() > 8) {
        rd.Bad(c, "service " + s.id + ": <Defaults> side N, B or S, caDays 1-3650, a MsgID of at most 8 "
                  "characters and a width up to 16");
        continue;
      }
      d.rowColorMode = static_cast<int>(rowColor);
      d.caDays = static_cast<int>(caDays);
      d.msgSpecialWidth = static_cast<int>(width);
      s.defaults = d;
    } else {
      rd.Bad(c, "unknown element <" + tag + "> in service " + s.id);
    }
  }
  // The vector may move its services here, so pointers from FindService must not be held across
  // this call.
  out.services.push_back(std::move(s));
}

// Fills h from one element and returns false when it cannot be used; the caller appends h just on
// true, so a partly filled holding is not kept.
bool ReadHolding(Reader& rd, const pugi::xml_node& c, const BrokerAccount& a, Holding& h) {
  h.symbol = c.attribute("symbol").value();
  const std::string kind = c.attribute("kind").value();
  int64_t qty = 0, cost = 0;
  if (h.symbol.empty() || !rd.Int(c, "qty", qty, true) || !rd.Money(c, "cost", cost)) return false;
  // No kind at all means cash; any other unlisted word is refused rather than treated as cash.
  if (kind.empty() || kind == "cash") h.kind = HoldingKind::Cash;
  else if (kind == "margin") h.kind = HoldingKind::Margin;
  else if (kind == "short") h.kind = HoldingKind::Short;
  else return rd.Bad(c, "account " + a.id + ": unknown holding kind '" + kind + "'"), false;
  // Zero is refused for all accounts, and a negative quantity, a sold position, is accepted just
  // for kind 2, the futures accounts.
  if (qty == 0 || (qty < 0 && a.kind != 2) || qty > 1000000000000LL) {
    rd.Bad(c, "account " + a.id + ": holding quantity out of range");
    return false;
  }
  h.quantity = qty;
  // The stored cost is the total for the position and uses the size without its sign: an average
  // of 50 with quantity -3 gives 150, not -150.
  h.cost = cost * (qty < 0 ? -qty : qty);  // the file gives the average price
  return true;
}

// <Spread symbol="TXF202702.TF" symbol2="TXF202703.TF" qty="1" cost="23010"
//         cost2="23060"/>: leg 1 bought (qty < 0: sold) at cost, leg 2 the
// other way at cost2 (average prices); both legs are holdings too.
void ReadSpread(Reader& rd, const pugi::xml_node& c, BrokerAccount& a) {
  SpreadHolding s;
  s.symbol = c.attribute("symbol").value();
  s.symbol2 = c.attribute("symbol2").value();
  int64_t qty = 0, cost = 0, cost2 = 0;
  if (!rd.Int(c, "qty", qty, true) || !rd.Money(c, "cost", cost) || !rd.Money(c, "cost2", cost2)) return;
  if (s.symbol.empty() || s.symbol2.empty() || s.symbol == s.symbol2 || qty == 0 || qty > 1000000 || qty < -1000000)
    return rd.Bad(c, "account " + a.id + ": <Spread> needs two symbols and a quantity");
  // The pair keeps its symbols and leg 1's signed quantity; the costs go into the two holdings
  // added below.
  s.quantity = qty;
  const int64_t n = qty < 0 ? -qty : qty;
  // Leg 2 gets the opposite sign and its own price. With qty -2, cost 100 and cost2 105, leg 1 is
  // held at -2 with cost 200 and leg 2 at +2 with cost 210.
  for (const auto& [symbol, signedQty, price] : {std::tuple{s.symbol, qty, cost}, std::tuple{s.symbol2, -qty, cost2}}) {
    Holding h;
    h.symbol = symbol;
    h.quantity = signedQty;
    h.cost = price * n;
    a.holdings.push_back(h);
  }
  // Reached after both holdings are in the account, so code that totals positions must not add the
  // spread's quantity to them again.
  a.spreads.push_back(s);
}

// <Past day="-2" time="091205" symbol="2330.TW" side="B" qty="1000"
//       price="ref-1" [kind="cash|margin|short|open|close"] [filled="N"] [src="C"]/>
bool ReadPast(Reader& rd, const pugi::xml_node& c, const BrokerAccount& a, PastOrder& p) {
  int64_t day = 0, time = 0;
  p.symbol = c.attribute("symbol").value();
  const std::string side = c.attribute("side").value(), kind = c.attribute("kind").value(),
                    price = c.attribute("price").value();
  if (!rd.Int(c, "day", day, true) || !rd.Int(c, "time", time, true) || !rd.Int(c, "qty", p.quantity, true) ||
      !rd.Int(c, "filled", p.filled, false))
    return false;
  // Asks for the attribute itself, not for a zero value, so an absent filled means wholly filled
  // while filled="0" means nothing was filled.
  if (!c.attribute("filled")) p.filled = p.quantity;
  // Numbers from 10 up belong to futures and the lower ones to the other markets. The -1 beside
  // the empty word means the account's usual kind: 10 for a futures account, 0 for another.
  static const std::pair<const char*, int> kKinds[] = {{"", -1}, {"cash", 0}, {"margin", 1}, {"short", 2},
                                                       {"open", 10}, {"close", 11}};
  // No table entry gives -2, so it still stands after the loop when the word is unknown.
  p.kind = -2;
  for (const auto& [word, number] : kKinds)
    if (kind == word) p.kind = number < 0 ? (a.kind == 2 ? 10 : 0) : number;
  const bool futures = a.kind == 2;
  // The last test needs kind and account to agree: "margin" in a futures account gives 1, which is
  // below 10, and is refused, as is "open" in a stock account.
  if (p.symbol.empty() || (side != "B" && side != "S") || p.kind == -2 || (p.kind >= 10) != futures)
    return rd.Bad(c, "account " + a.id + ": <Past> needs a symbol, side B or S and a kind of its market"), false;
  if (day >= 0 || day < -250 || time < 0 || time > 235959 || p.quantity <= 0 || p.filled < 0 ||
      p.filled > p.quantity)
    return rd.Bad(c, "account " + a.id + ": <Past> day, time or quantities out of range"), false;
  // The reference form is tried first; when it matches, the tick offset is used and the text is
  // not parsed as a price. Otherwise it must parse as a price above zero.
  p.byReference = detail::ParseRefWord(price, p.ticks);
  if (!p.byReference && (!detail::ParseUnits(price.c_str(), p.price) || p.price <= 0))
    return rd.Bad(c, "account " + a.id + ": <Past> price is neither ref[+-N] nor a price"), false;
  if (const char* src = c.attribute("src").value(); *src) p.source = src;
  p.day = static_cast<int>(day);
  p.time = static_cast<int>(time);
  p.side = side[0];
  return true;
}

// Checks the account's own attributes from service to branch to market and drops the whole account
// at the first failure. After that, a bad child costs just itself. The services must all be loaded
// before this runs.
void ReadAccount(Reader& rd, const pugi::xml_node& n, BrokerSetup& out) {
  BrokerAccount a;
  int64_t kind = 0;
  a.id = n.attribute("id").value();
  a.branch = n.attribute("branch").value();
  a.service = n.attribute("service").value();
  a.user = n.attribute("user").value();
  a.name = n.attribute("name").value();
  a.test = n.attribute("test").as_bool(false);
  int64_t hedge = 0;
  if (!rd.Int(n, "kind", kind, true) || !rd.Int(n, "hedge", hedge, false)) return;
  if (hedge < 0 || hedge > 3) return rd.Bad(n, "account " + a.id + ": hedge must be 0 to 3");
  a.hedge = static_cast<int>(hedge);
  if (kind < 1 || kind > 3) return rd.Bad(n, "account " + a.id + ": kind must be 1, 2 or 3");
  a.kind = static_cast<int>(kind);
  // An explicit currency wins; without one, kind 3 gets HKD and the other kinds keep the default
  // of BrokerAccount.
  if (const char* cur = n.attribute("currency").value(); *cur) a.currency = cur;
  else if (a.kind == 3) a.currency = "HKD";
  // The id stays a string, so leading zeros count: 0012345 is valid and differs from 12345, which
  // is too short.
  if (!AllDigits(a.id, 7)) return rd.Bad(n, "account '" + a.id + "': the id must be 7 digits");
  const BrokerService* svc = out.FindService(a.service);
  if (!svc) return rd.Bad(n, "account " + a.id + ": unknown service '" + a.service + "'");
  // The branch is sought inside the account's own service, so two services may use the same branch
  // id.
  const BrokerBranch* br = svc->Branch(a.branch);
  if (!br) return rd.Bad(n, "account " + a.id + ": unknown branch '" + a.branch + "'");
  if (br->market != a.Market()) return rd.Bad(n, "account " + a.id + ": the branch serves another market");
  if (out.FindAccount(a.id)) return rd.Bad(n, "duplicate account " + a.id);
  for (pugi::xml_node c : n.children()) {
    if (c.type() != pugi::node_element) continue;
    const std::string tag = c.name();
    if (tag == "Money") {
      AccountMoney m;
      if (rd.Money(c, "cash", m.cash) && rd.Money(c, "buyingPower", m.buyingPower) &&
          rd.Money(c, "marginLimit", m.marginLimit) && rd.Money(c, "shortLimit", m.shortLimit)) {
        // Buying power that is not given equals the cash; a written 0 is kept as 0.
        if (!c.attribute("buyingPower")) m.buyingPower = m.cash;
        // Replaces the account's money as a whole. Unlike <Fees>, a second <Money> does not build
        // on the first.
        a.money = m;
      }
    } else if (tag == "Balance" && a.kind == 3) {
      int64_t amount = 0;
      const std::string cur = c.attribute("currency").value();
      // Money in the account's own currency belongs in <Money>, so it is refused here. A repeated
      // foreign currency overwrites the earlier amount.
      if (cur.empty() || cur == a.currency) rd.Bad(c, "account " + a.id + ": <Balance> needs another currency");
      else if (rd.Money(c, "amount", amount)) a.otherBalances[cur] = amount;
    } else if (tag == "Holding") {
      Holding h;
      if (ReadHolding(rd, c, a, h)) a.holdings.push_back(h);
    } else if (tag == "Spread" && a.kind == 2) {
      ReadSpread(rd, c, a);
    } else if (tag == "Past") {
      PastOrder p;
      if (ReadPast(rd, c, a, p)) a.past.push_back(p);
    } else {
      rd.Bad(c, "unknown element <" + tag + "> in account " + a.id);
    }
  }
  out.accounts.push_back(std::move(a));
}

void ReadOffer(Reader& rd, const pugi::xml_node& n, BrokerSetup& out) {
  UnderwritingOffer o;
  o.service = n.attribute("service").value();
  o.symbol = n.attribute("symbol").value();
  o.name = n.attribute("name").value();
  o.underwriter = n.attribute("underwriter").value();
  if (o.symbol.empty()) return rd.Bad(n, "<Underwriting> lacks symbol");
  if (!out.FindService(o.service)) return rd.Bad(n, "underwriting " + o.symbol + ": unknown service '" + o.service + "'");
  int64_t kind = 1;
  if (!rd.Int(n, "kind", kind) || !rd.UnitsAs(n, "price", o.price, true, "a price") ||
      !rd.UnitsAs(n, "maxPrice", o.maxPrice, false, "a price") || !rd.Int(n, "unit", o.unitShares) ||
      !rd.Int(n, "offered", o.offeredShares, true) || !rd.Int(n, "maxUnits", o.maxUnits) || !rd.Money(n, "fee", o.fee))
    return;
  // For kind 2 a maxPrice that is not 0 must be at least the price; 0 passes. The shares offered
  // must make up at least one unit.
  if ((kind != 1 && kind != 2) || o.price <= 0 || (kind == 2 && o.maxPrice && o.maxPrice < o.price) ||
      o.unitShares <= 0 || o.offeredShares < o.unitShares || o.maxUnits <= 0)
    return rd.Bad(n, "underwriting " + o.symbol + ": kind, price or quantities out of range");
  o.kind = static_cast<int>(kind);
  // The order of these names is the order of the days array, and Dates uses the same index, so the
  // list cannot be rearranged alone.
  static const char* const kDays[UnderwritingOffer::kDayCount] = {"open", "close", "deduct", "draw", "refund", "listing"};
  for (int i = 0; i < UnderwritingOffer::kDayCount; ++i) {
    int64_t d = 0;
    if (!rd.Int(n, kDays[i], d, true)) return;
    // Equal days are allowed: open -2, close 0, deduct 0 passes, but close -3 after open -2 is
    // refused. The i test keeps the first day from looking at index -1.
    if (d < -250 || d > 250 || (i && d < o.days[i - 1]))
      return rd.Bad(n, "underwriting " + o.symbol + ": its days must run in order within a year");
    o.days[i] = static_cast<int>(d);
  }
  out.offers.push_back(std::move(o));
}

}  // namespace

// Turns the offer's relative days into dates. Each offset counts trading days from the same day 0,
// the first trading day on or after firstDay, not from the event before it.
UnderwritingOffer::DateSet UnderwritingOffer::Dates(const Calendar& calendar, int firstDay) const {
  DateSet r;
  const int day0 = calendar.TradingDayOnOrAfter(firstDay);
  for (int i = 0; i < kDayCount; ++i) {
    int d = day0;
    // One of the two loops runs at most: an offset of 3 steps forward three trading days, -2 steps
    // back two, and 0 leaves day 0 itself.
    for (int k = 0; k < days[i]; ++k) d = calendar.NextTradingDay(d);
    for (int k = 0; k > days[i]; --k) d = calendar.PrevTradingDay(d);
    r.date[i] = d;
  }
  return r;
}

// Gives the same words that ReadHolding accepts; a value outside the enum yields "?".
const char* HoldingKindName(HoldingKind k) {
  switch (k) {
    case HoldingKind::Cash: return "cash";
    case HoldingKind::Margin: return "margin";
    case HoldingKind::Short: return "short";
  }
  return "?";
}

// Returns 1 inside the session, 2 for a pre-order and 0 when the window is shut. The session is
// tested first, so it wins where the two overlap. The date is written just for 1 and 2, and may be
// null when the caller does not want it.
int OrderWindow::Admits(const Calendar& cal, int day, int hhmm, int* date) const {
  if (cal.IsTradingDay(day) && hhmm >= open && hhmm < close) {
    if (date) *date = day;
    return 1;
  }
  // A span with preFrom before preTo is a plain range; otherwise it crosses midnight. From 1500 to
  // 830, both 1600 and 700 are inside and 1200 is not. The end minute is excluded, as it is for
  // the session.
  const bool inPre = HasPreOrders() && (preFrom < preTo ? hhmm >= preFrom && hhmm < preTo
                                                        : hhmm >= preFrom || hhmm < preTo);
  if (!inPre) return 0;
  // Before the opening time the order can still join the same day if that is a trading day. With
  // an opening at 900, a pre-order at 700 on a trading day is dated that day, and one at 1600 the
  // next trading day.
  if (date) *date = hhmm < open ? cal.TradingDayOnOrAfter(day) : cal.NextTradingDay(day);
  return 2;
}

// An exact key match wins wherever it stands in the list; failing that, the first message of that
// number with an empty key serves. A message with a different key is not used as a substitute, so
// the result can be null.
const BrokerHtmlMessage* BrokerService::Message(int number, const std::string& key) const {
  const BrokerHtmlMessage* any = nullptr;
  for (const BrokerHtmlMessage& m : messages) {
    if (m.number != number) continue;
    if (m.key == key) return &m;
    if (m.key.empty() && !any) any = &m;
  }
  return any;
}

// The first window that fits is returned and loading accepts repeats, so a second one for the same
// market and trade type has no effect here.
const OrderWindow* BrokerService::Window(char market, int tradeType) const {
  for (const OrderWindow& w : windows)
    if (w.market == market && w.tradeType == tradeType) return &w;
  return nullptr;
}

const BrokerBranch* BrokerService::Branch(const std::string& id) const {
  for (const BrokerBranch& b : branches)
    if (b.id == id) return &b;
  return nullptr;
}

const BrokerService* BrokerSetup::FindService(const std::string& id) const {
  for (const BrokerService& s : services)
    if (s.id == id) return &s;
  return nullptr;
}

const BrokerAccount* BrokerSetup::FindAccount(const std::string& id) const {
  for (const BrokerAccount& a : accounts)
    if (a.id == id) return &a;
  return nullptr;
}

// Compares against the service's AccountService rather than its own id, so services sharing one
// set of accounts are handled. An unknown service holds nothing.
bool BrokerSetup::ServiceHolds(const std::string& service, const BrokerAccount& account) const {
  const BrokerService* s = FindService(service);
  return s && account.service == s->AccountService();
}

bool BrokerSetup::Load(const std::string& path, LoadProblems& problems) {
  std::string text;
  if (!detail::ReadFile(path, text)) {
    problems.push_back({path, 0, "cannot read the file"});
    return false;
  }
  return LoadText(text, path, problems);
}

bool BrokerSetup::LoadText(const std::string& text, const std::string& name, LoadProblems& problems) {
  pugi::xml_document doc;
  // The parser works on its own copy, so text stays unchanged, and with no conversion the error
  // offset counts the same bytes that LineOf looks through.
  const pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  Reader rd{{text, name, problems}};
  if (!res) {
    problems.push_back({name, detail::LineOf(text, res.offset), std::string("not XML: ") + res.description()});
    return false;
  }
  const pugi::xml_node root = doc.child("Broker");
  if (!root) {
    problems.push_back({name, 0, "no <Broker> element"});
    return false;
  }
  // Services first: accounts name them wherever they stand in the file.
  for (pugi::xml_node n : root.children("Service")) ReadService(rd, n, *this);
  // The second pass meets the services again and passes over them by name, so they are neither
  // read twice nor reported.
  for (pugi::xml_node n : root.children()) {
    if (n.type() != pugi::node_element) continue;
    const std::string tag = n.name();
    if (tag == "Account") ReadAccount(rd, n, *this);
    else if (tag == "Underwriting") ReadOffer(rd, n, *this);
    else if (tag == "Script") script = n.text().get();
    else if (tag != "Service" && tag != "Login" && tag != "CA" && tag != "Certificate" && tag != "Bank" &&
             tag != "Notice")  // logins: LoadLoginSetup; the books: BrokerBooks
      rd.Bad(n, "unknown element <" + tag + ">");
  }
  // True means the document was parsed and had its root, not that all of it was accepted. Refused
  // elements show up in problems alone, so a caller has to look there too.
  return true;
}

}  // namespace sim

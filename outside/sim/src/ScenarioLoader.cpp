// Reads the scenario file. The file is CP950 XML; pugixml is asked not to
// convert, so names keep their Big5 bytes (no Big5 byte is an XML delimiter).
#include <pugixml.hpp>

#include <cstring>
#include <vector>

#include "XmlRead.h"
#include "sim/Signal.h"
#include "sim/Universe.h"

namespace sim {

namespace {

using detail::ParseHhmm;
using detail::ParseInt;

// Carries the text, file name and problem list through the reading steps. symbolAt must grow in
// step with the universe's symbols, because CheckRelations looks up a line by symbol index.
struct Reader : detail::XmlReader {
  std::vector<ptrdiff_t> symbolAt;  // element offsets by symbol index, for problems found after reading

  bool Units(const pugi::xml_node& n, const char* attr, int64_t& out, bool required) {
    return UnitsAs(n, attr, out, required, "a price");
  }
};

// Names must match exactly, including case. An unknown or missing name returns false and leaves k
// unchanged.
bool ParseSessionKind(const char* s, SessionKind& k) {
  static const struct { const char* name; SessionKind kind; } kinds[] = {
      {"PreOpen", SessionKind::PreOpen}, {"Regular", SessionKind::Regular},
      {"OddLot", SessionKind::OddLot},   {"Night", SessionKind::Night}};
  for (const auto& e : kinds)
    if (std::strcmp(s, e.name) == 0) return k = e.kind, true;
  return false;
}

bool ParseType(const char* s, SymbolType& t) {
  static const struct { const char* name; SymbolType type; } types[] = {
      {"Index", SymbolType::Index},   {"Stock", SymbolType::Stock},   {"Warrant", SymbolType::Warrant},
      {"Future", SymbolType::Future}, {"Option", SymbolType::Option}, {"Other", SymbolType::Other}};
  for (const auto& e : types)
    if (std::strcmp(s, e.name) == 0) return t = e.type, true;
  return false;
}

// "Own:10", "Underlying:10", "None"
bool ParseLimit(const char* s, LimitRule& r) {
  // A missing attribute arrives as an empty string and means the same as "None": the default rule.
  if (std::strcmp(s, "None") == 0 || !*s) return r = LimitRule{}, true;
  const char* colon = std::strchr(s, ':');
  if (!colon) return false;
  // For "Own:10" the basis is the text before the colon, "Own", and the percentage is the 10 after
  // it.
  const std::string basis(s, colon);
  int64_t pct;
  // Whole percentages from 1 to 99 are accepted.
  if (!ParseInt(colon + 1, pct) || pct <= 0 || pct >= 100) return false;
  if (basis == "Own") r.basis = LimitRule::Basis::Own;
  else if (basis == "Underlying") r.basis = LimitRule::Basis::Underlying;
  else return false;
  r.percent = static_cast<int>(pct);
  return true;
}

// A bad session costs the exchange that session only. An exchange without a code still has its
// sessions checked, so their problems show up in the same run, but it is not added.
void ReadExchanges(Reader& rd, Universe& u, const pugi::xml_node& root) {
  for (pugi::xml_node n : root.child("Exchanges").children("Exchange")) {
    Exchange e;
    // Values kept when the optional attributes are absent; the offset is in minutes, so 480 is
    // eight hours ahead of UTC.
    int64_t number = 0, order = 0, off = 480;
    if (!rd.Int(n, "number", number, true) || !rd.Int(n, "order", order, false) ||
        !rd.Int(n, "utcOffset", off, false))
      continue;
    e.number = static_cast<int>(number);
    e.order = static_cast<int>(order);
    e.utcOffsetMinutes = static_cast<int>(off);
    e.code = n.attribute("code").value();
    e.name = n.attribute("name").value();
    bool ok = !e.code.empty();
    if (!ok) rd.Bad(n, "<Exchange> lacks code");
    for (pugi::xml_node sn : n.children("Session")) {
      Session s;
      // Equal start and end are refused, but a start later than the end is accepted.
      if (!ParseSessionKind(sn.attribute("kind").value(), s.kind) ||
          !ParseHhmm(sn.attribute("start").value(), s.start) || !ParseHhmm(sn.attribute("end").value(), s.end) ||
          s.start == s.end) {
        rd.Bad(sn, "bad <Session> of exchange " + e.code);
        continue;
      }
      e.sessions.push_back(s);
    }
    if (ok && !u.AddExchange(e)) rd.Bad(n, "duplicate exchange " + e.code);
  }
  u.SortExchanges();
}

// One unreadable band makes the whole rule invalid, since a table with a gap would give wrong
// ticks. The loop still goes on, so that further bad bands are reported too.
void ReadTickRules(Reader& rd, Universe& u, const pugi::xml_node& root) {
  for (pugi::xml_node n : root.child("TickRules").children("TickRule")) {
    TickRule r;
    r.id = n.attribute("id").value();
    bool ok = !r.id.empty();
    for (pugi::xml_node b : n.children("Band")) {
      TickBand band;
      if (!rd.Units(b, "tick", band.tick, true) || !rd.Units(b, "upTo", band.upTo, false)) {
        ok = false;
        continue;
      }
      r.bands.push_back(band);
    }
    if (!ok || !u.AddTickRule(r)) rd.Bad(n, "tick rule '" + r.id + "' is not a valid table");
  }
}

// A Day element adds a holiday and a TradingDay element adds a trading day. The date is checked
// before the element's name, so an unknown element with a bad date is reported for its date.
void ReadCalendar(Reader& rd, Universe& u, const pugi::xml_node& root) {
  for (pugi::xml_node n : root.child("Holidays").children()) {
    int64_t d;
    if (!rd.Int(n, "date", d, true)) continue;
    if (!IsValidDate(static_cast<int>(d))) {
      rd.Bad(n, "bad date " + std::to_string(d));
      continue;
    }
    if (std::strcmp(n.name(), "Day") == 0) u.MutableCalendar().AddHoliday(static_cast<int>(d));
    else if (std::strcmp(n.name(), "TradingDay") == 0) u.MutableCalendar().AddTradingDay(static_cast<int>(d));
    else rd.Bad(n, std::string("unknown element <") + n.name() + ">");
  }
}

// The attributes a symbol reads, found in one pass over its element (asking
// the element for each name compared every attribute with each, the larger
// part of loading a universe of thousands of symbols).
enum SymbolAttr {
  // The order here must match kSymbolAttrNames, because the values index both that table and
  // SymbolAttrs::at. For example, kExch is 3 and "exch" is the fourth name.
  kId, kCode, kName, kExch, kSub, kType, kSymType, kSubType, kDec, kLot, kMult, kCur, kTick,
  kLimit, kRef, kLiq, kIndustry, kUnder, kBench, kRelated, kMonth, kExpiry, kCp, kStrike, kRatio, kVol,
  // Stays last: its value is the number of attributes and sizes the arrays.
  kSymbolAttrs
};
// A new attribute needs its name here at the same position as in the enum. A name left out at the
// end would leave a null pointer, which SymbolAttrOf would then read.
const char* const kSymbolAttrNames[kSymbolAttrs] = {
    "id", "code", "name", "exch", "sub", "type", "symType", "subType", "dec", "lot", "mult", "cur", "tick",
    "limit", "ref", "liq", "industry", "under", "bench", "related", "month", "expiry", "cp", "strike", "ratio", "vol"};

int SymbolAttrOf(const char* name) {
  // The names by their first letter, so an attribute is compared with a few.
  static const std::vector<std::vector<int>> byFirst = [] {
    std::vector<std::vector<int>> t(256);
    // The cast to unsigned char keeps the index within 0 to 255, also for bytes above 127 where
    // char is signed.
    for (int i = 0; i < kSymbolAttrs; ++i) t[static_cast<unsigned char>(kSymbolAttrNames[i][0])].push_back(i);
    return t;
  }();
  // "strike" is compared with sub, symType, subType and strike, the four names under 's'. An empty
  // name looks in the bucket of byte 0, which holds nothing, and gives -1.
  for (int i : byFirst[static_cast<unsigned char>(name[0])])
    if (std::strcmp(kSymbolAttrNames[i], name) == 0) return i;
  return -1;
}

// Holds pugixml handles, not copies, so it must not outlive the document. A slot with no attribute
// tests as false and its Value is an empty string, which lets ReadSymbols tell an absent attribute
// from one that is present.
struct SymbolAttrs {
  pugi::xml_attribute at[kSymbolAttrs];
  std::vector<pugi::xml_attribute> others;  // the model keeps them aside
  explicit SymbolAttrs(const pugi::xml_node& n) {
    for (pugi::xml_attribute a : n.attributes()) {
      const int i = SymbolAttrOf(a.name());
      if (i < 0) others.push_back(a);
      else if (!at[i]) at[i] = a;  // the first of a name, as the element's own look-up answers
    }
  }
  const pugi::xml_attribute& operator[](SymbolAttr i) const { return at[i]; }
  const char* Value(SymbolAttr i) const { return at[i].value(); }
};

// Exchanges and tick rules must have been read before, as each symbol is checked against them. A
// symbol that fails a check is left out as a whole and reading goes on with the next.
void ReadSymbols(Reader& rd, Universe& u, const pugi::xml_node& root) {
  for (pugi::xml_node n : root.child("Symbols").children("Symbol")) {
    const SymbolAttrs a(n);
    auto number = [&](SymbolAttr i, int64_t& out) { return rd.Int(n, a[i], kSymbolAttrNames[i], out, false); };
    auto units = [&](SymbolAttr i, int64_t& out, bool required) {
      return rd.UnitsAs(n, a[i], kSymbolAttrNames[i], out, required, "a price");
    };
    Symbol s;
    s.id = a.Value(kId);
    s.code = a.Value(kCode);
    s.name = a.Value(kName);
    s.exchange = a.Value(kExch);
    if (s.id.empty() || s.code.empty()) {
      rd.Bad(n, "<Symbol> lacks id or code");
      continue;
    }
    if (!u.FindExchange(s.exchange)) {
      rd.Bad(n, s.id + ": unknown exchange '" + s.exchange + "'");
      continue;
    }
    if (!ParseType(a.Value(kType), s.type)) {
      rd.Bad(n, s.id + ": unknown type");
      continue;
    }
    // The type and exchange supply the default codes; symType and subType replace them where
    // given.
    const std::pair<int, int> codes = DefaultCodes(s.type, s.exchange);
    int64_t typeCode = codes.first, subType = codes.second;
    if (!number(kSymType, typeCode) || !number(kSubType, subType)) continue;
    if (typeCode < 0 || typeCode > 99 || subType < 0 || subType > 9999) {
      rd.Bad(n, s.id + ": symbol type or sub-type out of range");
      continue;
    }
    // Defaults for the optional numbers. The reference price has no usable default: it is required
    // and must be above zero.
    int64_t dec = 2, lot = 1, mult = 1, liq = 100, month = 0, expiry = 0, ref = 0, strike = 0;
    if (!number(kDec, dec) || !number(kLot, lot) || !number(kMult, mult) || !number(kLiq, liq) ||
        !number(kMonth, month) || !number(kExpiry, expiry) || !units(kRef, ref, true) ||
        !units(kStrike, strike, false))
      continue;
    // Zero liquidity is allowed, but a zero lot, multiplier or reference price is not.
    if (dec < 0 || dec > 4 || lot <= 0 || mult <= 0 || liq < 0 || ref <= 0) {
      rd.Bad(n, s.id + ": decimals, lot, multiplier, liquidity or reference out of range");
      continue;
    }
    s.decimals = static_cast<int>(dec);
    s.lotSize = static_cast<int>(lot);
    s.multiplier = static_cast<int>(mult);
    s.typeCode = static_cast<int>(typeCode);
    s.subType = static_cast<int>(subType);
    s.liquidity = static_cast<int>(liq);
    s.contractMonth = static_cast<int>(month);
    s.expiry = static_cast<int>(expiry);
    s.strike = strike;
    s.tickRule = a.Value(kTick);
    const TickRule* rule = u.FindTickRule(s.tickRule);
    if (!rule) {
      rd.Bad(n, s.id + ": unknown tick rule '" + s.tickRule + "'");
      continue;
    }
    // Checked after the decimals are set, because Scale is asked of the symbol itself. The
    // reference must fit both the symbol's scale and its tick rule before it is turned into a
    // price.
    if (ref % s.Scale() != 0 || !rule->OnGrid(ref)) {
      rd.Bad(n, s.id + ": reference price is off the tick grid");
      continue;
    }
    s.refPrice = s.FromUnits(ref);
    if (!ParseLimit(a.Value(kLimit), s.limit)) {
      rd.Bad(n, s.id + ": bad limit rule");
      continue;
    }
    const char* sub = a.Value(kSub);
    // Only the first byte of the attribute is kept; a blank stands for no sub-exchange.
    s.subExchange = *sub ? *sub : ' ';
    // Set only when the attribute is present, so that the default of Symbol stays otherwise. Ratio
    // and volatility below follow the same rule.
    if (a[kCur]) s.currency = a.Value(kCur);
    s.industry = a.Value(kIndustry);
    s.underlying = a.Value(kUnder);
    s.benchmark = a.Value(kBench);
    s.related = detail::SplitList(a.Value(kRelated));
    const char* cp = a.Value(kCp);
    // The first letter decides, so "Call" and "C" both give 'C'. Anything else becomes a blank,
    // which is refused further down only for options.
    s.callPut = (*cp == 'C' || *cp == 'P') ? *cp : ' ';
    if (a[kRatio]) s.ratio = a[kRatio].as_double(1.0);
    if (a[kVol]) s.vol = a[kVol].as_double(0.0);
    // The volatility test is written as a negated range so that a NaN, which fails both
    // comparisons, is refused as well.
    if (s.ratio <= 0 || !(s.vol >= 0 && s.vol <= 5)) {
      rd.Bad(n, s.id + ": ratio or volatility out of range");
      continue;
    }
    if (s.type == SymbolType::Option && (s.callPut == ' ' || s.strike <= 0)) {
      rd.Bad(n, s.id + ": an option needs cp and strike");
      continue;
    }
    // A limit based on the underlying cannot be worked out without one. Here only its presence is
    // checked; whether that symbol exists is left to CheckRelations, since it may come later in
    // the file.
    if (s.limit.basis == LimitRule::Basis::Underlying && s.underlying.empty()) {
      rd.Bad(n, s.id + ": limit on the underlying without an underlying");
      continue;
    }
    for (const pugi::xml_attribute& x : a.others) s.extra[x.name()] = x.value();
    // Copied before the move below, because s.id can no longer be relied on when the duplicate is
    // reported.
    const std::string id = s.id;
    if (!u.AddSymbol(std::move(s))) rd.Bad(n, "duplicate symbol " + id);
    else rd.symbolAt.push_back(n.offset_debug());
  }
}

// Needs the symbols to be loaded, since members are looked up among them. An unknown member is
// reported and left out, while the group is still added with the others.
void ReadGroups(Reader& rd, Universe& u, const pugi::xml_node& root) {
  for (pugi::xml_node n : root.child("Groups").children("Group")) {
    SymbolGroup g;
    int64_t cat = 0;
    if (!rd.Int(n, "category", cat, true)) continue;
    g.category = static_cast<int>(cat);
    g.id = n.attribute("id").value();
    g.name = n.attribute("name").value();
    g.parent = n.attribute("parent").value();
    if (g.id.empty()) {
      rd.Bad(n, "<Group> lacks id");
      continue;
    }
    for (const std::string& m : detail::SplitList(n.attribute("members").value())) {
      // Alert groups (category 21) list alert ids, not symbols.
      if (g.category == 21 ? FindAlertList(m) != nullptr : u.FindSymbol(m) != nullptr) g.members.push_back(m);
      else rd.Bad(n, "group " + g.id + ": unknown member " + m);
    }
    u.AddGroup(std::move(g));
  }
  for (pugi::xml_node t : root.child("Tables").children("Table")) {
    const std::string name = t.attribute("name").value();
    if (name.empty()) {
      rd.Bad(t, "<Table> lacks name");
      continue;
    }
    for (pugi::xml_node e : t.children("Entry")) u.SetTableEntry(name, e.attribute("key").value(), e.attribute("value").value());
  }
}

// The port is optional and stays 0 when absent; values from 0 to 65535 are accepted.
// AddServerGroup judges the id and host and refuses repeats.
void ReadServerGroups(Reader& rd, Universe& u, const pugi::xml_node& root) {
  for (pugi::xml_node n : root.child("ServerGroups").children("ServerGroup")) {
    ServerGroup g;
    g.id = n.attribute("id").value();
    g.name = n.attribute("name").value();
    g.html = n.attribute("html").value();
    g.db = n.attribute("db").value();
    g.rt = n.attribute("rt").value();
    g.pull = n.attribute("pull").value();
    int64_t port = 0;
    if (!rd.Int(n, "port", port, false) || port < 0 || port > 65535) {
      rd.Bad(n, "server group " + g.id + ": bad port");
      continue;
    }
    g.port = static_cast<int>(port);
    if (!u.AddServerGroup(g)) rd.Bad(n, "server group " + g.id + ": no id or host, or one given twice");
  }
}

// Relations may point forward in the file, so they are checked at the end.
void CheckRelations(Reader& rd, const Universe& u) {
  for (const Symbol& s : u.Symbols()) {
    // An empty name means no relation and is skipped. An unknown one is only reported: the symbol
    // stays in the universe with the name as written.
    for (const std::string* rel : {&s.underlying, &s.benchmark})
      if (!rel->empty() && !u.FindSymbol(*rel))
        rd.problems.push_back({rd.file, rd.Line(rd.symbolAt[static_cast<size_t>(s.index)]), s.id + ": unknown related symbol " + *rel});
  }
}

}  // namespace

std::unique_ptr<Universe> Universe::LoadScenario(const std::string& path, LoadProblems& problems) {
  std::string text;
  if (!detail::ReadFile(path, text)) {
    problems.push_back({path, 0, std::string("cannot read the file: ") + std::strerror(errno)});
    return nullptr;
  }
  return LoadScenarioText(text, path, problems);
}

// A universe that is returned may still be incomplete, so callers have to look at the problems as
// well as at the pointer. Null comes back only when there is no <Scenario> element to read from.
std::unique_ptr<Universe> Universe::LoadScenarioText(const std::string& text, const std::string& name,
                                                     LoadProblems& problems) {
  pugi::xml_document doc;
  const pugi::xml_parse_result res =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  // pugixml keeps what it parsed before an error: a cut file still gives
  // the exchanges and symbols before the cut.
  pugi::xml_node root = doc.child("Scenario");
  if (!res)
    problems.push_back({name, detail::LineOf(text, res.offset), std::string("not well-formed XML: ") + res.description()});
  if (!root) {
    // The parse error has already been reported, so the missing element is not reported on top of
    // it.
    if (!res) return nullptr;
    problems.push_back({name, 1, "no <Scenario> element"});
    return nullptr;
  }
  auto u = std::make_unique<Universe>();
  // The inner braces fill the XmlReader base; symbolAt starts empty.
  Reader rd{{text, name, problems}};
  int64_t seed = 1, base = 20260102;
  if (rd.Int(root, "seed", seed, false)) u->SetSeed(static_cast<uint64_t>(seed));
  // A bad date is reported and the universe keeps the base date it was created with. An absent one
  // sets the default above.
  if (rd.Int(root, "baseDate", base, false) && IsValidDate(static_cast<int>(base)))
    u->SetBaseDate(static_cast<int>(base));
  else
    rd.Bad(root, "bad baseDate");
  // The order matters: symbols look up tick rules and exchanges, and groups look up symbols.
  // Relations come last, when forward references can be resolved.
  ReadCalendar(rd, *u, root);
  ReadTickRules(rd, *u, root);
  ReadExchanges(rd, *u, root);
  ReadSymbols(rd, *u, root);
  ReadGroups(rd, *u, root);
  ReadServerGroups(rd, *u, root);
  CheckRelations(rd, *u);
  return u;
}

}  // namespace sim

// The broker's test script: "hh:mm:ss command args" lines run as the
// broker's time passes them.
#include <cctype>
#include <cstring>
#include <sstream>

#include "SimText.h"
#include "sim/Broker.h"

namespace sim {

namespace {

// Takes exactly eight characters, a digit pair at offsets 0, 3 and 6, and packs them in decimal:
// "09:05:30" gives v = {9, 5, 30} and hhmmss = 90530. On false, hhmmss is left as it was.
bool ParseClock(const std::string& s, int& hhmmss) {
  if (s.size() != 8 || s[2] != ':' || s[5] != ':') return false;
  int v[3];
  for (int i = 0; i < 3; ++i) {
    const char a = s[static_cast<size_t>(i * 3)], b = s[static_cast<size_t>(i * 3 + 1)];
    if (a < '0' || a > '9' || b < '0' || b > '9') return false;
    v[i] = (a - '0') * 10 + (b - '0');
  }
  if (v[0] > 23 || v[1] > 59 || v[2] > 59) return false;
  hhmmss = v[0] * 10000 + v[1] * 100 + v[2];
  return true;
}

bool Int(const std::string& s, int64_t& out) { return detail::ParseInt(s.c_str(), out); }

// A price in the symbol's scale ("585", "9.87").
bool Price(const Symbol& sym, const std::string& s, int32_t& out) {
  int64_t units;
  // A price finer than the symbol's scale leaves a remainder and is refused instead of rounded;
  // out is written only on success.
  if (!detail::ParseUnits(s.c_str(), units) || units % sym.Scale()) return false;
  out = sym.FromUnits(units);
  return true;
}

// "ref", "ref+N" or "ref-N": N ticks from the day's reference price, read
// when the line runs (so a script holds on any day of the scenario).
bool RefWord(const std::string& s, int64_t& ticks) { return detail::ParseRefWord(s, ticks); }

// An order's price word: a spread's may be zero or negative ("-3").
bool OrderPrice(const Symbol& sym, const std::string& s, bool spread, int32_t& out) {
  // The minus is cut off, the rest read as a plain price and then negated. A lone "-" falls
  // through to Price.
  if (spread && s.size() > 1 && s[0] == '-') {
    if (!Price(sym, s.substr(1), out)) return false;
    out = -out;
    return true;
  }
  if (spread && s == "0") return out = 0, true;
  return Price(sym, s, out);
}

// The order kinds' words: "fixed" (fixed price), "touch>P" / "touch<P",
// "spread=SYMBOL", and the channel "src=CODE" (one or two letters); false
// when the word is none of them (or bad).
bool KindWord(const Universe& u, const Symbol& sym, const std::string& w, OrderRequest& r) {
  // A match writes straight into r, so a caller that only wants the check passes a scratch
  // request.
  if (w == "fixed") return r.tradeType = 2, true;
  if (w.size() > 4 && w.size() <= 6 && w.compare(0, 4, "src=") == 0) {
    for (size_t i = 4; i < w.size(); ++i)
      if (!std::isalpha(static_cast<unsigned char>(w[i]))) return false;
    r.source = w.substr(4);
    return true;
  }
  if (w.size() > 6 && w.compare(0, 5, "touch") == 0 && (w[5] == '>' || w[5] == '<')) {
    // touchWay is set only once the price has parsed, and the price is in the scale of the line's
    // own symbol, also for a spread.
    if (!Price(sym, w.substr(6), r.touchPrice)) return false;
    r.touchWay = w[5];
    return true;
  }
  if (w.size() > 7 && w.compare(0, 7, "spread=") == 0 && u.FindSymbol(w.substr(7))) {
    r.symbol2 = u.FindSymbol(w.substr(7))->id;
    return true;
  }
  return false;
}

// Checks a line's shape so that a bad one is reported at load, not run.
std::string LineError(const std::vector<std::string>& w, const Universe& u) {
  // w must hold at least the command word, which LoadScript tests first. n and p are scratch, and
  // an empty result means the line is good. Account names are not looked up.
  const std::string& c = w[0];
  int64_t n;
  int32_t p;
  auto sym = [&](const std::string& id) { return u.FindSymbol(id); };
  if (c == "money") return w.size() == 3 && detail::ParseUnits(w[2].c_str(), n) ? "" : "money ACCOUNT AMOUNT";
  if (c == "hold") {
    if (w.size() < 4 || w.size() > 6 || !sym(w[2]) || !Int(w[3], n)) return "hold ACCOUNT SYMBOL QTY [KIND] [COST]";
    if (w.size() > 4 && w[4] != "cash" && w[4] != "margin" && w[4] != "short") return "unknown holding kind";
    if (w.size() > 5 && !detail::ParseUnits(w[5].c_str(), n)) return "bad cost";
    return "";
  }
  if (c == "buy" || c == "sell") {
    // An unknown symbol leaves s null: the word loop is then skipped and the usage text is the
    // answer.
    const Symbol* s = w.size() >= 5 ? sym(w[2]) : nullptr;
    // The words after the price are read first, since a "spread=" among them decides whether w[4]
    // may be zero or negative.
    OrderRequest kinds;
    for (size_t i = 5; s && i < w.size(); ++i)
      if (!KindWord(u, *s, w[i], kinds) && w[i] != "R" && w[i] != "I" && w[i] != "F" && w[i] != "odd" &&
          w[i] != "margin" && w[i] != "short" && w[i] != "open" && w[i] != "close")
        return "unknown order word '" + w[i] + "'";
    if (!s || !Int(w[3], n) || (w[4] != "M" && !RefWord(w[4], n) && !OrderPrice(*s, w[4], !kinds.symbol2.empty(), p)))
      return "buy|sell ACCOUNT SYMBOL QTY PRICE|M [R|I|F] [odd|fixed] [margin|short|open|close] "
             "[touch>PRICE|touch<PRICE] [spread=SYMBOL] [src=CODE]";
    return "";
  }
  // Only the price's form can be checked, as its scale depends on the order's symbol, which is
  // looked up when the line runs.
  if (c == "change") return w.size() == 4 && detail::ParseUnits(w[2].c_str(), n) && Int(w[3], n) ? "" : "change NUMBER|- PRICE QTY";
  if (c == "cancel") return w.size() == 2 ? "" : "cancel NUMBER";
  if (c == "fill")
    return w.size() == 4 && Int(w[2], n) && (RefWord(w[3], n) || detail::ParseUnits(w[3].c_str(), n))
               ? ""
               : "fill NUMBER|- QTY PRICE|ref[+-N]";
  if (c == "refuse") return w.size() >= 2 && Int(w[1], n) ? "" : "refuse CODE [TEXT]";
  return "unknown command '" + c + "'";
}

HoldingKind KindOf(const std::string& s) {
  return s == "margin" ? HoldingKind::Margin : s == "short" ? HoldingKind::Short : HoldingKind::Cash;
}

}  // namespace

// Good lines are queued even when others are bad; false means at least one went to problems. A
// second load appends to m_script.
bool Broker::LoadScript(const std::string& text, const std::string& name, int date, LoadProblems& problems) {
  const int off = m_universe.Exchanges().empty() ? 480 : m_universe.Exchanges().front().utcOffsetMinutes;
  // Held while a registered check runs, so a check must not call a Broker method that takes
  // m_lock: a std::mutex cannot be locked twice by one thread.
  std::lock_guard<std::mutex> g(m_lock);
  std::istringstream in(text);
  std::string line;
  bool ok = true;
  for (int no = 1; std::getline(in, line); ++no) {
    // A "#" cuts the line wherever it stands, even inside a refuse text. A line left blank is
    // skipped but still counted in no.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    ScriptLine l;
    l.line = no;
    std::string clock, w;
    if (!(words >> clock)) continue;
    while (words >> w) l.words.push_back(w);
    int hhmmss = 0;
    // The empty test must come before l.words[0] is read. A registered command is tried before the
    // built-in ones, the same precedence as in RunLine.
    std::string err = !ParseClock(clock, hhmmss) ? "bad time '" + clock + "'"
                      : l.words.empty()          ? "no command"
                      : m_commands.count(l.words[0]) ? m_commands[l.words[0]](l.words)
                                                 : LineError(l.words, m_universe);
    if (!err.empty()) {
      problems.push_back({name, no, err});
      ok = false;
      continue;
    }
    l.ms = Clock::LocalToMs(date, hhmmss, off);
    m_script.push_back(l);
    // The entry holds an index, not a pointer, because m_script may move its elements as it grows.
    // Lines must therefore keep their places.
    m_due.push({l.ms, 2, 0, static_cast<int64_t>(m_script.size() - 1)});
  }
  return ok;
}

std::string JoinWords(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& x : words) out += (out.empty() ? "" : " ") + x;
  return out;
}

// Register a command before loading a script that uses it, or LineError reports it as unknown. The
// same name again replaces the earlier check.
void Broker::AddScriptCommand(const std::string& name, CommandCheck check) {
  std::lock_guard<std::mutex> g(m_lock);
  m_commands[name] = std::move(check);
}

int32_t Broker::RefPrice(const Symbol& s, int64_t ticks) {
  const Quote q = m_market.QuoteOn(s.index, m_market.TradingDateAt(s.exchange, m_now), m_now);
  // A quote with a reference of 0 counts as having none, and the symbol's own refPrice is used.
  return TicksFrom(s, q.reference ? q.reference : s.refPrice, ticks);
}

int32_t Broker::TicksFrom(const Symbol& s, int32_t reference, int64_t ticks) const {
  const TickRule* rule = m_universe.FindTickRule(s.tickRule);
  int64_t units = s.ToUnits(reference);
  // The reference is rounded to a tick first, so the steps count from a valid price; ticks = -3
  // calls StepDown with 3. Without a rule, ticks has no effect.
  if (rule) units = ticks >= 0 ? rule->StepUp(rule->RoundNearest(units), static_cast<int>(ticks))
                               : rule->StepDown(rule->RoundNearest(units), static_cast<int>(-ticks));
  return s.FromUnits(units);
}

// Relies on the checks made at load: words are indexed and the symbol is dereferenced with no
// further test.
void Broker::RunLine(const ScriptLine& l, Work& w) {
  const std::vector<std::string>& a = l.words;
  const std::string& c = a[0];
  int64_t n = 0, m = 0;
  if (m_commands.count(c)) {
    // A registered command changes nothing in the broker; it goes out as a Script event for a
    // subscriber to act on.
    Emit(BrokerEvent::Kind::Script, "", w).text = JoinWords(a);
  } else if (c == "money") {
    detail::ParseUnits(a[2].c_str(), n);
    DoAddMoney(a[1], n, w);
  } else if (c == "hold") {
    Int(a[3], n);
    if (a.size() > 5) detail::ParseUnits(a[5].c_str(), m);
    DoSetHolding(a[1], a[2], KindOf(a.size() > 4 ? a[4] : "cash"), n, m, w);
  } else if (c == "buy" || c == "sell") {
    const Symbol& s = *m_universe.FindSymbol(a[2]);
    OrderRequest r;
    r.account = a[1];
    r.symbol = s.id;
    r.side = c == "buy" ? 'B' : 'S';
    Int(a[3], r.quantity);
    // The result is ignored, as words like "I" or "odd" return false and are read by the second
    // loop. This pass must precede the price, which depends on symbol2.
    for (size_t i = 5; i < a.size(); ++i) KindWord(m_universe, s, a[i], r);
    if (a[4] == "M") r.priceType = PriceType::Market;
    else if (RefWord(a[4], n)) r.price = RefPrice(s, n);
    else OrderPrice(s, a[4], !r.symbol2.empty(), r.price);
    const bool fut = s.type == SymbolType::Future || s.type == SymbolType::Option;
    r.kind = fut ? OrderKind::FuturesOpen : OrderKind::Cash;
    // "R" and "open" need no branch: they leave tif and kind as already set. When several words
    // set kind, the last one holds.
    for (size_t i = 5; i < a.size(); ++i) {
      if (a[i] == "I") r.tif = TimeInForce::Ioc;
      else if (a[i] == "F") r.tif = TimeInForce::Fok;
      else if (a[i] == "odd") r.tradeType = 1;
      else if (a[i] == "margin") r.kind = OrderKind::Margin;
      else if (a[i] == "short") r.kind = OrderKind::Short;
      else if (a[i] == "close") r.kind = OrderKind::FuturesClose;
    }
    // Kept as the meaning of "-" in later change and fill lines.
    m_scriptLast = DoNew(r, w).order.number;
  } else if (c == "change") {
    const std::string number = a[1] == "-" ? m_scriptLast : a[1];
    const BrokerOrder* o = FindByNumber(number);
    int32_t p = 0;
    // A price word of "0" leaves p at 0 unparsed. With no such order p is 0 too, and the number
    // still goes to DoChange.
    if (o && a[2] != "0") Price(m_universe.Symbols()[static_cast<size_t>(o->symbol)], a[2], p);
    Int(a[3], n);
    DoChange(number, p, n, w);
  } else if (c == "cancel") {
    DoCancel(a[1], w);
  } else if (c == "fill") {
    // "-": the order the script entered last.
    const std::string number = a[1] == "-" ? m_scriptLast : a[1];
    const BrokerOrder* o = FindByNumber(number);
    int32_t p = 0;
    Int(a[2], n);
    if (o && RefWord(a[3], m)) p = RefPrice(m_universe.Symbols()[static_cast<size_t>(o->symbol)], m);
    else if (o) Price(m_universe.Symbols()[static_cast<size_t>(o->symbol)], a[3], p);
    DoForceFill(number, n, p, w);
  } else if (c == "refuse") {
    Int(a[1], n);
    std::string text;
    for (size_t i = 2; i < a.size(); ++i) text += (i > 2 ? " " : "") + a[i];
    // The line itself enters no order, it only sets the refusal up: "refuse 12 no credit" stores
    // code 12 and the text "no credit".
    m_refuseNext = true;
    m_refuseCode = static_cast<int>(n);
    m_refuseText = text;
  }
}

}  // namespace sim

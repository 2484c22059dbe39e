/*
 * Reads bank books and stock notices from XML, opens plain books for accounts that have none, and
 * turns a broker's fills into amounts to settle. Load hands the file's bytes to LoadText, which
 * appends to the banks and notices that Bank and other readers search. AddDefaults skips accounts
 * that already have a book, so it belongs after loading, or a default would stand ahead of the
 * loaded one. The free functions keep no state: quotas are drawn from the universe's seed, and
 * settlements are worked out afresh from the fills on each call.
 */
#include "sim/BrokerBooks.h"

#include <pugixml.hpp>

#include <fstream>
#include <map>
#include <sstream>

#include "SimRandom.h"
#include "XmlRead.h"
#include "sim/Broker.h"
#include "sim/Calendar.h"
#include "sim/Universe.h"

namespace sim {

// Returns false only when the text does not parse. A bad row is reported in problems and skipped
// while the rest still loads, so true does not mean that every row was taken.
bool BrokerBooks::LoadText(const std::string& text, const std::string& name, LoadProblems& problems) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) {
    problems.push_back({name, 0, "not XML"});
    return false;
  }
  detail::XmlReader rd{text, name, problems};
  const pugi::xml_node root = doc.document_element();
  for (pugi::xml_node b : root.children("Bank")) {
    BankBook book;
    book.account = b.attribute("account").value();
    book.bank = b.attribute("bank").value();
    book.number = b.attribute("number").value();
    book.brokerBank = b.attribute("brokerBank").value();
    book.brokerNumber = b.attribute("brokerNumber").value();
    if (book.account.empty() || book.number.empty()) {
      rd.Bad(b, "<Bank> lacks account or number");
      continue;
    }
    // Skipping here drops the bank with all its moves, while a bad Move below costs only that
    // move.
    if (!rd.UnitsAs(b, "balance", book.opening, false, "an amount")) continue;
    for (pugi::xml_node m : b.children("Move")) {
      BankMove mv;
      int64_t day = 0, time = 0;
      if (!rd.Int(m, "day", day, true) || !rd.Int(m, "time", time) ||
          !rd.UnitsAs(m, "deposit", mv.deposit, false, "an amount") ||
          !rd.UnitsAs(m, "withdraw", mv.withdraw, false, "an amount"))
        continue;
      // day counts back from zero: 0 and -3 pass, 1 is refused. The time is checked before it is
      // narrowed to int.
      if (day > 0 || time < 0 || time > 235959 || mv.deposit < 0 || mv.withdraw < 0) {
        rd.Bad(m, "<Move> day, time or amount out of range");
        continue;
      }
      mv.day = static_cast<int>(day);
      mv.time = static_cast<int>(time);
      mv.note = m.attribute("note").value();
      book.moves.push_back(mv);
    }
    banks.push_back(std::move(book));
  }
  for (pugi::xml_node n : root.children("Notice")) {
    StockNotice s;
    s.symbol = n.attribute("symbol").value();
    s.kind = n.attribute("kind").value();
    s.text = n.attribute("text").value();
    int64_t from = 0, to = 0;
    if (s.symbol.empty()) {
      rd.Bad(n, "<Notice> lacks symbol");
      continue;
    }
    if (!rd.Int(n, "from", from) || !rd.Int(n, "to", to)) continue;
    // Equal from and to pass.
    if (to < from) {
      rd.Bad(n, "<Notice> ends before it starts");
      continue;
    }
    s.from = static_cast<int>(from);
    s.to = static_cast<int>(to);
    notices.push_back(std::move(s));
  }
  return true;
}

bool BrokerBooks::Load(const std::string& path, LoadProblems& problems) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.push_back({path, 0, "cannot read"});
    return false;
  }
  std::stringstream s;
  s << in.rdbuf();
  return LoadText(s.str(), path, problems);
}

void BrokerBooks::AddDefaults(const BrokerSetup& setup) {
  for (const BrokerAccount& a : setup.accounts) {
    // Bank also sees the books added by this loop, so a repeated id or a second call adds nothing.
    if ((a.kind != 1 && a.kind != 2 && a.kind != 3) || Bank(a.id)) continue;
    BankBook b;
    b.account = a.id;
    b.bank = "8220";
    b.number = "822000" + a.id;
    // A securities account settles through its bank; a futures or overseas account's only receives withdrawals.
    b.opening = a.kind == 1 ? a.money.cash : 0;
    banks.push_back(std::move(b));
  }
}

// The first match wins. The pointer goes into banks, so adding a book may leave it dangling.
const BankBook* BrokerBooks::Bank(const std::string& account) const {
  for (const BankBook& b : banks)
    if (b.account == account) return &b;
  return nullptr;
}

StockQuota QuotaOf(const Universe& universe, const std::string& symbol, int date) {
  // The generator is seeded by universe, symbol and date alone, so asking again gives the same
  // quota without storing it. Swapping the two draws below would change both values.
  detail::Rng rng(universe.Seed(), detail::HashText("quota " + symbol), static_cast<uint64_t>(date));
  StockQuota q;
  q.margin = rng.Range(0, 20) * 100;
  q.shortSale = rng.Range(0, 10) * 50;
  return q;
}

// At most one loop runs, depending on the sign of days. With 0 the first day comes back as it is,
// even if it is no trading day.
int TradingDayFrom(const Calendar& calendar, int firstDay, int days) {
  int d = firstDay;
  for (; days > 0; --days) d = calendar.NextTradingDay(d);
  for (; days < 0; ++days) d = calendar.PrevTradingDay(d);
  return d;
}

// Any side but 'B' counts as a sale. A buy with fee 20 and tax 5 adds 25 to buyFee, while a sale
// keeps the two apart.
void Settle(Settlement& s, const BrokerFill& f) {
  if (f.side == 'B') {
    s.buyAmount += f.amount;
    // An overseas buy pays its stamp duty too (a securities buy has no tax).
    s.buyFee += f.fee + f.tax;
  } else {
    s.sellAmount += f.amount;
    s.sellFee += f.fee;
    s.sellTax += f.tax;
  }
}

std::vector<Settlement> Settlements(const Broker& broker, const std::string& account) {
  const Calendar& cal = broker.GetMarket().GetUniverse().GetCalendar();
  // Keyed by trade date, so the result comes out oldest first with one entry per date, whatever
  // order the fills have.
  std::map<int, Settlement> by;
  std::vector<BrokerFill> fills = broker.HistoryFills(account, 0, 0);
  for (const BrokerFill& f : broker.Fills(account)) fills.push_back(f);
  for (const BrokerFill& f : fills) {
    Settlement& s = by[f.date];
    s.date = f.date;
    // With weekends closed and no holiday, a Thursday trade pays on Monday.
    s.payDate = TradingDayFrom(cal, f.date, 2);
    Settle(s, f);
  }
  std::vector<Settlement> out;
  for (const auto& [date, s] : by) out.push_back(s);
  return out;
}

}  // namespace sim

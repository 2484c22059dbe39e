// The broker's journal: every request it answers, one line each with the
// broker's time, written before the answer; read back at start, the
// requests run again at their times and the market's own work (fills,
// expiries, the day's roll) follows from them as it did.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "sim/Broker.h"

namespace sim {
namespace {

// A field without spaces or line ends: '%' and those as %XX.
std::string Field(const std::string& s) {
  if (s.empty()) return "-";
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (c <= ' ' || c == '%' || c == 0x7f || (c == '-' && s.size() == 1)) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// f is taken by value: out may be the field itself.
bool Unfield(std::string f, std::string& out) {
  out.clear();
  if (f == "-") return true;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') {
      out += f[i];
      continue;
    }
    if (i + 2 >= f.size()) return false;
    char* end = nullptr;
    const std::string h = f.substr(i + 1, 2);
    const long v = strtol(h.c_str(), &end, 16);
    if (h.size() != 2 || !end || *end) return false;
    out += static_cast<char>(v);
    i += 2;
  }
  return true;
}

std::string OrderFields(const OrderRequest& r) {
  std::ostringstream o;
  o << Field(r.account) << ' ' << Field(r.symbol) << ' ' << r.side << ' ' << r.tradeType << ' '
    << static_cast<int>(r.kind) << ' ' << static_cast<int>(r.priceType) << ' ' << static_cast<char>(r.tif) << ' '
    << r.price << ' ' << r.quantity << ' ' << Field(r.signature) << ' ' << Field(r.clientId) << ' '
    << (r.touchWay ? r.touchWay : '-') << ' ' << r.touchPrice << ' ' << Field(r.symbol2);
  return o.str();
}

bool ReadOrder(std::istringstream& in, OrderRequest& r) {
  std::string account, symbol, signature, clientId, symbol2;
  char side = 0, tif = 0, touch = 0;
  int kind = 0, priceType = 0;
  if (!(in >> account >> symbol >> side >> r.tradeType >> kind >> priceType >> tif >> r.price >> r.quantity >>
        signature >> clientId >> touch >> r.touchPrice >> symbol2))
    return false;
  r.side = side;
  r.kind = static_cast<OrderKind>(kind);
  r.priceType = static_cast<PriceType>(priceType);
  r.tif = static_cast<TimeInForce>(tif);
  r.touchWay = touch == '-' ? 0 : touch;
  return Unfield(account, r.account) && Unfield(symbol, r.symbol) && Unfield(signature, r.signature) &&
         Unfield(clientId, r.clientId) && Unfield(symbol2, r.symbol2);
}

}  // namespace

std::string Broker::JournalOrder(const OrderRequest& r) { return OrderFields(r); }
std::string Broker::JournalField(const std::string& s) { return Field(s); }

namespace {
thread_local Broker::RequestKey* t_key = nullptr;
}  // namespace

Broker::RequestKey::RequestKey(std::string k, int64_t untilMs) : key(std::move(k)), until(untilMs), outer(t_key) {
  t_key = this;
}
Broker::RequestKey::~RequestKey() { t_key = outer; }

bool Broker::Answered(const std::string& key, int64_t nowMs) const {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_answered.find(key);
  return it != m_answered.end() && it->second >= nowMs;
}

void Broker::Journal(const std::string& line, bool own) {
  std::string mark;
  if (own && t_key && !t_key->taken && !t_key->key.empty()) {
    t_key->taken = true;
    m_answered[t_key->key] = t_key->until;
    mark = '@' + Field(t_key->key) + ':' + std::to_string(t_key->until) + ' ';
  }
  const int fd = m_journal.load();
  if (fd < 0) return;
  const std::string text = std::to_string(m_now) + ' ' + mark + line + '\n';
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_journalFailed = true;
      return;
    }
    done += static_cast<size_t>(n);
  }
}

void Broker::SyncJournal() {
  // Off the broker's lock: other requests go on while the disk catches up,
  // and their syncs share the disk's work.
  const int fd = m_journal.load();
  if (fd >= 0 && m_syncJournal && ::fdatasync(fd) != 0) m_journalFailed = true;
}

bool Broker::JournalFailed() const { return m_journalFailed; }

bool Broker::OpenJournal(const std::string& path, bool sync, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  if (m_journal.load() >= 0) return fail("a journal is open already");
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return fail(std::strerror(errno));
  std::string text;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return fail(std::strerror(errno));
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  // A line cut short by a kill was never answered: it goes.
  const size_t whole = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
  if (whole < text.size() && ::ftruncate(fd, static_cast<off_t>(whole)) != 0) {
    ::close(fd);
    return fail(std::strerror(errno));
  }
  text.resize(whole);
  const int64_t clock = m_market.GetClock().NowMs();
  struct Reading {
    Broker& b;
    explicit Reading(Broker& broker) : b(broker) { Set(true); }
    ~Reading() { Set(false); }
    void Set(bool on) {
      std::lock_guard<std::mutex> g(b.m_lock);
      b.m_reading = on;
    }
  } reading(*this);
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream in(line);
    int64_t at = 0;
    std::string what;
    bool ok = static_cast<bool>(in >> at >> what);
    if (ok && what[0] == '@') {
      // The key of the request this line answered, and until when it holds.
      const size_t colon = what.rfind(':');
      std::string key;
      ok = colon != std::string::npos && Unfield(what.substr(1, colon - 1), key) && !key.empty();
      char* end = nullptr;
      const int64_t until = ok ? strtoll(what.c_str() + colon + 1, &end, 10) : 0;
      ok = ok && end && !*end && static_cast<bool>(in >> what);
      if (ok) {
        std::lock_guard<std::mutex> g(m_lock);
        m_answered[key] = until;
      }
    }
    if (ok && at > clock) {
      ::close(fd);
      return fail("line " + std::to_string(number) + " is later than the market's clock");
    }
    if (ok) AdvanceTo(at);
    if (!ok) {
    } else if (what == "begin") {
      int64_t began = 0;
      ok = static_cast<bool>(in >> began);
      if (ok && !m_began.load()) m_began = began;
    } else if (what == "order") {
      OrderRequest r;
      ok = ReadOrder(in, r);
      if (ok) NewOrder(r);
    } else if (what == "orders") {
      size_t n = 0;
      ok = static_cast<bool>(in >> n);
      std::vector<OrderRequest> rows(ok ? n : 0);
      for (OrderRequest& r : rows) ok = ok && ReadOrder(in, r);
      if (ok) NewOrders(rows);
    } else if (what == "change") {
      std::string number;
      int32_t price = 0;
      int64_t qty = 0;
      ok = static_cast<bool>(in >> number >> price >> qty) && Unfield(number, number);
      if (ok) ChangeOrder(number, price, qty);
    } else if (what == "cancel" || what == "execute") {
      std::string number;
      ok = static_cast<bool>(in >> number) && Unfield(number, number);
      if (ok && what == "cancel") CancelOrder(number);
      if (ok && what == "execute") ExecuteNow(number);
    } else if (what == "money") {
      std::string account;
      int64_t units = 0;
      ok = static_cast<bool>(in >> account >> units) && Unfield(account, account);
      if (ok) AddMoney(account, units);
    } else if (what == "hold") {
      std::string account, symbol;
      int kind = 0;
      int64_t qty = 0, cost = 0;
      ok = static_cast<bool>(in >> account >> symbol >> kind >> qty >> cost) && Unfield(account, account) &&
           Unfield(symbol, symbol);
      if (ok) SetHolding(account, symbol, static_cast<HoldingKind>(kind), qty, cost);
    } else if (what == "fill") {
      std::string number;
      int64_t qty = 0;
      int32_t price = 0;
      ok = static_cast<bool>(in >> number >> qty >> price) && Unfield(number, number);
      if (ok) ForceFill(number, qty, price);
    } else if (what == "told") {
      CommandMove m;
      size_t n = 0;
      ok = static_cast<bool>(in >> m.account >> m.money >> m.symbol >> m.shares >> m.price >> n) &&
           Unfield(m.account, m.account) && Unfield(m.symbol, m.symbol) && n > 0 && n < 64;
      std::vector<std::string> words(ok ? n : 0);
      for (std::string& word : words) ok = ok && static_cast<bool>(in >> word) && Unfield(word, word);
      if (ok) ok = Record(words, m);
      if (ok) {
        std::lock_guard<std::mutex> g(m_lock);
        m_retold[words[0]].push_back(words);
      }
    } else if (what == "refuse") {
      int code = 0;
      std::string text;
      ok = static_cast<bool>(in >> code >> text) && Unfield(text, text);
      if (ok) RefuseNext(code, text);
    } else {
      ok = false;
    }
    if (!ok) {
      ::close(fd);
      return fail("line " + std::to_string(number) + " cannot be read");
    }
  }
  m_syncJournal = sync;
  m_journal = fd;
  if (text.empty()) {
    // A new journal names its run's beginning.
    std::lock_guard<std::mutex> g(m_lock);
    m_began = m_now ? m_now : clock;
    Journal("begin " + std::to_string(m_began.load()), false);
  }
  ++m_reads;
  return true;
}

std::vector<std::vector<std::string>> Broker::Retold(const std::string& command) const {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_retold.find(command);
  return it == m_retold.end() ? std::vector<std::vector<std::string>>() : it->second;
}

void Broker::CloseJournal() {
  std::lock_guard<std::mutex> g(m_lock);
  const int fd = m_journal.exchange(-1);
  if (fd >= 0) ::close(fd);
}

}  // namespace sim

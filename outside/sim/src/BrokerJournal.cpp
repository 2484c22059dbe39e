// The broker's journal: every request it answers, one line each with the
// broker's time, written before the answer; read back at start, the
// requests run again at their times and the market's own work (fills,
// expiries, the day's roll) follows from them as it did.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

#include "sim/Broker.h"

namespace sim {
namespace {

// A field without spaces or line ends: '%' and those as %XX.
std::string Field(const std::string& s) {
  // An empty field still needs a word of its own, or the reader's >> would take the next field in
  // its place. A real "-" is therefore escaped to "%2D".
  if (s.empty()) return "-";
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    // A leading '~' is escaped because ReadAddedField takes it as its marker: "~x" becomes "%7Ex",
    // while "a~x" stays. "a b" becomes "a%20b". Bytes above 0x7f pass through as they are, and the
    // unsigned type keeps the shift below within the sixteen digits.
    if (c <= ' ' || c == '%' || c == 0x7f || (c == '-' && s.size() == 1) || (c == '~' && out.empty())) {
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
    // Two characters must follow the '%': "%4" fails here, "%41" goes on and gives 'A'. On failure
    // out keeps what was decoded so far.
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

// The order of fields here is the format: ReadOrder takes them back by position. A touchWay of 0
// is written as '-', since a zero byte would otherwise stand in the line. The source comes last,
// with its '~', so that lines without it can still be read.
std::string OrderFields(const OrderRequest& r) {
  std::ostringstream o;
  o << Field(r.account) << ' ' << Field(r.symbol) << ' ' << r.side << ' ' << r.tradeType << ' '
    << static_cast<int>(r.kind) << ' ' << static_cast<int>(r.priceType) << ' ' << static_cast<char>(r.tif) << ' '
    << r.price << ' ' << r.quantity << ' ' << Field(r.signature) << ' ' << Field(r.clientId) << ' '
    << (r.touchWay ? r.touchWay : '-') << ' ' << r.touchPrice << ' ' << Field(r.symbol2) << " ~"
    << Field(r.source);
  return o.str();
}

// A field a later journal added after the older ones: "~" and the field.
// An older journal has none there (no field of its begins with '~'): the
// value stays as it is.
bool ReadAddedField(std::istringstream& in, std::string& out) {
  in >> std::ws;
  // At the end of the line the peek leaves the stream in a failed state. Clearing it lets the
  // caller try for a further added field, as ReadOrderRecord does for the note after ReadOrder has
  // looked for the source.
  if (in.peek() != '~') {
    in.clear();
    return true;
  }
  std::string f;
  return static_cast<bool>(in >> f) && Unfield(f.substr(1), out);
}

// Text fields are read into locals first and unescaped only when the whole fixed part was there. A
// false return can still leave r partly filled, so callers must drop it.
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
         Unfield(clientId, r.clientId) && Unfield(symbol2, r.symbol2) && ReadAddedField(in, r.source);
}

// A whole order or fill as the broker holds it, for the new day's journal.
std::string OrderRecord(const BrokerOrder& o) {
  // The request stands near the end because it closes with its own '~' field, and the note follows
  // as a second one. Added fields are told apart by position alone, so the source must be written
  // whenever the note is.
  std::ostringstream out;
  out << o.id << ' ' << Field(o.number) << ' ' << o.symbol << ' ' << o.limit << ' ' << o.remaining << ' ' << o.filled
      << ' ' << o.cancelled << ' ' << o.filledValue << ' ' << static_cast<int>(o.state) << ' ' << o.code << ' '
      << Field(o.text) << ' ' << o.preOrder << ' ' << o.date << ' ' << o.createMs << ' ' << o.updateMs << ' '
      << o.priority << ' ' << o.reserved << ' ' << o.leg2 << ' ' << o.leg1 << ' ' << OrderFields(o.request)
      << " ~" << o.note;
  return out.str();
}

bool ReadOrderRecord(std::istringstream& in, BrokerOrder& o) {
  std::string number, text;
  int state = 0;
  if (!(in >> o.id >> number >> o.symbol >> o.limit >> o.remaining >> o.filled >> o.cancelled >> o.filledValue >>
        state >> o.code >> text >> o.preOrder >> o.date >> o.createMs >> o.updateMs >> o.priority >> o.reserved >>
        o.leg2 >> o.leg1))
    return false;
  o.state = static_cast<OrderState>(state);
  // The note starts as the value o already has, so a record without one changes nothing. The comma
  // expression below keeps a note of 0 from counting as a failed read.
  std::string note = std::to_string(o.note);
  return Unfield(number, o.number) && Unfield(text, o.text) && ReadOrder(in, o.request) &&
         ReadAddedField(in, note) && (o.note = std::atoi(note.c_str()), true);
}

std::string FillRecord(const BrokerFill& f) {
  std::ostringstream out;
  out << f.id << ' ' << f.order << ' ' << Field(f.number) << ' ' << Field(f.account) << ' ' << Field(f.symbol) << ' '
      << f.side << ' ' << f.price << ' ' << f.quantity << ' ' << f.timeMs << ' ' << f.amount << ' ' << f.fee << ' '
      << f.tax << ' ' << f.date;
  return out.str();
}

bool ReadFillRecord(std::istringstream& in, BrokerFill& f) {
  std::string number, account, symbol;
  return static_cast<bool>(in >> f.id >> f.order >> number >> account >> symbol >> f.side >> f.price >> f.quantity >>
                           f.timeMs >> f.amount >> f.fee >> f.tax >> f.date) &&
         Unfield(number, f.number) && Unfield(account, f.account) && Unfield(symbol, f.symbol);
}

// A write may take only part of the text, so the loop goes on from what was taken and tries again
// after a signal. When it returns false, some of the text may already be in the file.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// These two give code outside the unnamed namespace the same encoding that OpenJournal decodes.
std::string Broker::JournalOrder(const OrderRequest& r) { return OrderFields(r); }
std::string Broker::JournalField(const std::string& s) { return Field(s); }

namespace {
// The innermost request key of this thread. Journal finds it here, so it need not be handed down
// through the calls, and requests on other threads do not see it.
thread_local Broker::RequestKey* t_key = nullptr;
}  // namespace

// Keys nest like a stack: each remembers the one it covers and the destructor puts that one back.
// They must therefore end in reverse order, on the thread that made them.
Broker::RequestKey::RequestKey(std::string k, int64_t untilMs) : key(std::move(k)), until(untilMs), outer(t_key) {
  t_key = this;
}
Broker::RequestKey::~RequestKey() { t_key = outer; }

// The end time itself still counts: a key held until 5000 is answered at 5000 and no longer at
// 5001. Old entries stay in the map until RollJournal drops them, which is why the time is
// compared here.
bool Broker::Answered(const std::string& key, int64_t nowMs) const {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_answered.find(key);
  return it != m_answered.end() && it->second >= nowMs;
}

// Takes no lock itself, though it changes m_answered and reads m_now; OpenJournal calls it with
// m_lock held. The line gets the broker's time in front and, for a request's own line, the key
// mark, as in "1000 @abc:5000 cancel 17".
void Broker::Journal(const std::string& line, bool own) {
  std::string mark;
  // A key marks the first own line written under it; taken keeps further lines of the same request
  // unmarked. The key is remembered before the descriptor is looked at, so Answered works without
  // a journal too.
  if (own && t_key && !t_key->taken && !t_key->key.empty()) {
    t_key->taken = true;
    m_answered[t_key->key] = t_key->until;
    mark = '@' + Field(t_key->key) + ':' + std::to_string(t_key->until) + ' ';
  }
  const int fd = m_journal.load();
  if (fd < 0) return;
  if (!WriteAll(fd, std::to_string(m_now) + ' ' + mark + line + '\n')) m_journalFailed = true;
}

namespace {

// The day journals kept beside the current one: the newest of them stay, so
// a broker run for months does not fill its folder (each carries the whole
// history anyway).
constexpr size_t kKeptDayJournals = 10;

// Deletes the oldest dated journals beside the current one until kKeptDayJournals are left. A
// folder that cannot be opened is left as it is, without an error.
void PruneDayJournals(const std::string& dir, const std::string& base) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  std::set<std::string> kept;  // yyyymmdd names sort by date
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    // A match is the base name, a dot and eight more characters, which the next check requires to
    // be digits. For "broker.log" that is 19 characters, as in "broker.log.20240105"; the ".new"
    // file of a roll is too short to match.
    if (name.size() != base.size() + 9 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.') continue;
    if (name.find_first_not_of("0123456789", base.size() + 1) == std::string::npos) kept.insert(name);
  }
  ::closedir(d);
  // The set is sorted, so begin() is the oldest date: with twelve names the two earliest go.
  while (kept.size() > kKeptDayJournals) {
    ::unlink((dir + '/' + *kept.begin()).c_str());
    kept.erase(kept.begin());
  }
}

}  // namespace

// Starts the new day's journal with the broker's whole state instead of the requests that led to
// it, and keeps the old file under the date 'before'. It takes no lock, so m_lock must be held, as
// OpenJournal does. Each kind of line written here needs its counterpart in OpenJournal.
void Broker::RollJournal(int before) {
  const int old = m_journal.load();
  // Keys that have run out are dropped here, so they are not carried from day to day. The test is
  // the reverse of the one in Answered.
  for (auto it = m_answered.begin(); it != m_answered.end();) it = it->second < m_now ? m_answered.erase(it) : std::next(it);
  const std::string at = std::to_string(m_now) + ' ';
  std::string text = at + "begin " + std::to_string(m_began.load()) + '\n';
  text += at + "counters " + std::to_string(m_nextPriority) + ' ' + std::to_string(m_seq) + '\n';
  // An account line must come before the holding lines of that account, because reading it empties
  // the account's holdings.
  for (const BrokerAccount& a : m_setup.accounts) {
    const AccountMoney& m = a.money;
    text += at + "account " + Field(a.id) + ' ' + std::to_string(m.cash) + ' ' + std::to_string(m.buyingPower) + ' ' +
            std::to_string(m.marginLimit) + ' ' + std::to_string(m.marginUsed) + ' ' + std::to_string(m.shortLimit) +
            ' ' + std::to_string(m.shortUsed) + ' ' + std::to_string(m.reserved) + ' ' +
            std::to_string(m.creditReserved) + ' ' + std::to_string(m.futuresMargin) + '\n';
    for (const Holding& h : a.holdings)
      text += at + "holding " + Field(a.id) + ' ' + Field(h.symbol) + ' ' + std::to_string(static_cast<int>(h.kind)) +
              ' ' + std::to_string(h.quantity) + ' ' + std::to_string(h.cost) + ' ' + std::to_string(h.realised) + '\n';
  }
  // Orders go out in the order they are held: reading back requires each id to be one more than
  // the number of orders already read.
  for (const BrokerOrder& o : m_orders) text += at + "record-order " + OrderRecord(o) + '\n';
  for (const BrokerFill& f : m_fills) text += at + "record-fill " + FillRecord(f) + '\n';
  // An entry is the account, a line end and the client's id. It is split at the first line end and
  // joined again the same way when read.
  for (const std::string& id : m_clientIds) {
    const size_t nl = id.find('\n');
    text += at + "cid " + Field(id.substr(0, nl)) + ' ' + Field(id.substr(nl + 1)) + '\n';
  }
  for (const auto& [key, until] : m_answered) text += at + "answered " + Field(key) + ' ' + std::to_string(until) + '\n';
  // The command itself is not written, since reading takes the first word of each record as the
  // key. The count in front tells how many words follow.
  for (const auto& [command, records] : m_retold)
    for (const std::vector<std::string>& words : records) {
      text += at + "retold " + std::to_string(words.size());
      for (const std::string& w : words) text += ' ' + Field(w);
      text += '\n';
    }
  if (m_refuseNext) text += at + "refuse " + std::to_string(m_refuseCode) + ' ' + Field(m_refuseText) + '\n';
  // This line must follow all accounts, orders and fills: reading it makes OpenJournal put the
  // open orders back to work from them.
  text += at + "carried\n";

  // Whole and synced beside the old one, the old kept under its date, then in its place.
  const std::string fresh = m_journalPath + ".new", kept = m_journalPath + '.' + std::to_string(before);
  // The same descriptor becomes the live journal below, so it is opened for appending. O_TRUNC
  // clears what an unfinished roll may have left under this name.
  const int fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
  bool ok = fd >= 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  if (ok) {
    ::unlink(kept.c_str());  // a roll a kill cut short, done again
    // The link gives the old file its second name before the rename replaces the first. At every
    // moment the journal's path names a whole file, the old one or the new one, even if the
    // process ends between the two calls.
    ok = ::link(m_journalPath.c_str(), kept.c_str()) == 0 && ::rename(fresh.c_str(), m_journalPath.c_str()) == 0;
  }
  if (ok) {
    const size_t slash = m_journalPath.rfind('/');
    // "/a/j" gives "/a", "j" gives "." and "/j" gives "/". The folder is synced next because the
    // new names are entries in it, which syncing the file does not cover.
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : m_journalPath.substr(0, slash);
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
      ::fsync(d);
      ::close(d);
    }
    PruneDayJournals(dir, m_journalPath.substr(slash == std::string::npos ? 0 : slash + 1));
    m_journal = fd;
    // A request's sync may still be on its way to the old one (off the lock): it is closed at the next roll.
    if (m_retired >= 0) ::close(m_retired);
    // The descriptor just replaced takes the place of the one closed above, so at most one old
    // journal stays open.
    m_retired = old;
    return;
  }
  // The old journal goes on: it still holds the whole run.
  if (fd >= 0) ::close(fd);
  ::unlink(fresh.c_str());
  // The lines of the new day go on into the old file, and JournalFailed reports the trouble.
  m_journalFailed = true;
}

// Puts a carried order back to work. Its record holds only its values; its place among resting or
// waiting orders, its timed events and its shares held for sale have to be built again. Finished
// orders, and those without a symbol or account, need nothing.
void Broker::Reopen(BrokerOrder& o) {
  BrokerAccount* a = Account(o.request.account);
  if (IsFinal(o.state) || o.symbol < 0 || !a) return;
  const OrderRequest& r = o.request;
  // Money and credit it holds are in the carried money; shares it holds for sale are counted again.
  const bool money = (r.kind == OrderKind::Cash && r.side == 'B') || r.kind == OrderKind::FuturesOpen;
  const bool credit = (r.kind == OrderKind::Margin && r.side == 'B') || (r.kind == OrderKind::Short && r.side == 'S');
  // What is left are orders that give up a holding, such as a cash sale or the buying back of a
  // short. A cash sale of 1000 with 400 filled adds its remaining 600. This stands before the
  // return for second legs, so their shares are counted too.
  if (!money && !credit && o.remaining > 0) {
    const HoldingKind k = r.kind == OrderKind::Margin ? HoldingKind::Margin
                          : r.kind == OrderKind::Short ? HoldingKind::Short
                                                       : HoldingKind::Cash;
    m_heldForSale[HoldingKey{a, o.symbol, static_cast<int>(k)}] += o.remaining;
  }
  if (o.leg1) return;  // a spread's second leg goes with its first
  const Symbol& s = m_universe.Symbols()[static_cast<size_t>(o.symbol)];
  const BrokerService* svc = m_setup.FindService(a->service);
  const OrderWindow* win = svc ? svc->Window(a->Market(), r.tradeType) : nullptr;
  // The close is queued for every order that has a window, whatever its state, and on the order's
  // own date rather than today's. A pre-order also gets its opening below and is not yet put among
  // the resting ones.
  if (win) m_due.push({LocalMs(s, o.date, win->close), 1, 1, o.id});
  if (o.state == OrderState::PreOrder) {
    if (win) m_due.push({LocalMs(s, o.date, win->open), 1, 0, o.id});
  } else if (o.state == OrderState::Waiting) {
    Wait(o);
  } else if (o.leg2) {
    m_due.push({m_now, 1, 2, o.id});  // the spread's next chance from now
  } else {
    Rest(o);
  }
}

void Broker::SyncJournal() {
  // Off the broker's lock: other requests go on while the disk catches up,
  // and their syncs share the disk's work.
  const int fd = m_journal.load();
  // Does nothing when there is no journal or syncing was not asked for. fdatasync also writes out
  // the file size that an append changed, without which the new lines could not be read back.
  if (fd >= 0 && m_syncJournal && ::fdatasync(fd) != 0) m_journalFailed = true;
}

bool Broker::JournalFailed() const { return m_journalFailed; }

// Reads the journal at path, runs its lines through the same calls that live requests use, and
// then goes on appending to it. The file is created when missing. On failure the reason goes to
// error if given, and the broker keeps whatever the lines before the failing one did.
bool Broker::OpenJournal(const std::string& path, bool sync, std::string* error) {
  // This does not close the file, so each return after the open must close fd first.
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
    // Reading at the offset of what is already held carries on correctly after a short read or a
    // signal.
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
  // The file itself must be cut as well, or the next line appended would join the broken one. With
  // "1 begin 1", a line end and "2 ord", the first 10 bytes stay.
  if (whole < text.size() && ::ftruncate(fd, static_cast<off_t>(whole)) != 0) {
    ::close(fd);
    return fail(std::strerror(errno));
  }
  text.resize(whole);
  const int64_t clock = m_market.GetClock().NowMs();
  // While m_reading is set, RollDay only notes the date in m_rollJournal instead of writing a
  // file. The destructor clears the flag on every way out and takes m_lock to do so, so that lock
  // must not be held when this function returns.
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
    // Field leaves ':' as it is, so a key may contain one. The last colon is therefore the one
    // before the time: "@a:b:5000" is the key "a:b" until 5000. The word after the mark then
    // becomes the line's real verb.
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
    // A new journal begins before the broker's first step: its time starts no day.
    if (ok && what != "begin") AdvanceTo(at);
    // A line that has already failed takes this empty branch and meets the common check after the
    // chain.
    if (!ok) {
    } else if (what == "begin") {
      int64_t began = 0;
      ok = static_cast<bool>(in >> began);
      // The first beginning read is kept. A rolled journal carries the run's original one here,
      // not the time of the roll.
      if (ok && !m_began.load()) m_began = began;
    } else if (what == "order") {
      OrderRequest r;
      ok = ReadOrder(in, r);
      if (ok) NewOrder(r);
    } else if (what == "orders") {
      size_t n = 0;
      ok = static_cast<bool>(in >> n);
      // The count sizes the list only when it was read. All rows must be readable before NewOrders
      // gets them, as one call, so the batch is never run in part.
      std::vector<OrderRequest> rows(ok ? n : 0);
      for (OrderRequest& r : rows) ok = ok && ReadOrder(in, r);
      if (ok) NewOrders(rows);
    } else if (what == "change") {
      // This hides the line counter of the same name inside the branch; the message after the
      // chain still uses the counter.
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
      // The count must be from 1 to 63, which also bounds the list made from it. Record can refuse
      // the line too, and that ends the reading like any unreadable line.
      ok = static_cast<bool>(in >> m.account >> m.money >> m.symbol >> m.shares >> m.price >> n) &&
           Unfield(m.account, m.account) && Unfield(m.symbol, m.symbol) && n > 0 && n < 64;
      std::vector<std::string> words(ok ? n : 0);
      for (std::string& word : words) ok = ok && static_cast<bool>(in >> word) && Unfield(word, word);
      if (ok) ok = Record(words, m);
    } else if (what == "counters" || what == "account" || what == "holding" || what == "record-order" ||
               what == "record-fill" || what == "cid" || what == "answered" || what == "retold" ||
               what == "carried") {
      // What a day's roll carried into this journal, set as it was.
      std::lock_guard<std::mutex> g(m_lock);
      if (what == "counters") {
        ok = static_cast<bool>(in >> m_nextPriority >> m_seq);
      } else if (what == "account") {
        std::string id;
        AccountMoney m;
        ok = static_cast<bool>(in >> id >> m.cash >> m.buyingPower >> m.marginLimit >> m.marginUsed >> m.shortLimit >>
                               m.shortUsed >> m.reserved >> m.creditReserved >> m.futuresMargin) &&
             Unfield(id, id);
        // When the setup gives no account for the id, the line is passed over and reading goes on;
        // the holding lines below do the same.
        if (BrokerAccount* a = ok ? Account(id) : nullptr) {
          a->money = m;
          a->holdings.clear();
          m_holdingAt.clear();
        }
      } else if (what == "holding") {
        std::string id;
        Holding h;
        int kind = 0;
        ok = static_cast<bool>(in >> id >> h.symbol >> kind >> h.quantity >> h.cost >> h.realised) && Unfield(id, id) &&
             Unfield(h.symbol, h.symbol);
        h.kind = static_cast<HoldingKind>(kind);
        if (BrokerAccount* a = ok ? Account(id) : nullptr) a->holdings.push_back(h);
      } else if (what == "record-order") {
        BrokerOrder o;
        // An order's id is its place in m_orders counted from 1, so the first record must have id
        // 1 and the fourth id 4. A gap or a repeat ends the reading.
        ok = ReadOrderRecord(in, o) && o.id == static_cast<int64_t>(m_orders.size()) + 1;
        if (ok) m_orders.push_back(o);
        m_nextOrder = static_cast<int64_t>(m_orders.size()) + 1;
      } else if (what == "record-fill") {
        BrokerFill f;
        ok = ReadFillRecord(in, f);
        // An overseas fill's charges follow from its amount; the record keeps only their sum.
        if (const BrokerAccount* a = ok ? Account(f.account) : nullptr; a && a->kind == 3)
          if (const BrokerService* svc = m_setup.FindService(a->service)) f.charges = HkChargesOf(svc->fees, f.amount);
        if (ok) m_fills.push_back(f);
        // The next number follows from the count of fills read, as it does for orders, so no
        // counter for either is carried.
        m_nextFill = static_cast<int64_t>(m_fills.size()) + 1;
      } else if (what == "cid") {
        std::string account, id;
        ok = static_cast<bool>(in >> account >> id) && Unfield(account, account) && Unfield(id, id);
        if (ok) m_clientIds.insert(account + '\n' + id);
      } else if (what == "answered") {
        std::string key;
        int64_t until = 0;
        ok = static_cast<bool>(in >> key >> until) && Unfield(key, key);
        if (ok) m_answered[key] = until;
      } else if (what == "retold") {
        size_t n = 0;
        ok = static_cast<bool>(in >> n) && n > 0 && n < 64;
        std::vector<std::string> words(ok ? n : 0);
        for (std::string& word : words) ok = ok && static_cast<bool>(in >> word) && Unfield(word, word);
        if (ok) m_retold[words[0]].push_back(words);
      } else {
        while (m_ordersFrom < m_orders.size() && IsPast(m_orders[m_ordersFrom].date)) ++m_ordersFrom;
        while (m_fillsFrom < m_fills.size() && IsPast(m_fills[m_fillsFrom].date)) ++m_fillsFrom;
        // Past orders were stepped over first, so m_ordersFrom and m_fillsFrom are where RollDay
        // expects them. Every order is then offered to Reopen, which passes over the finished
        // ones.
        for (BrokerOrder& o : m_orders) Reopen(o);
      }
    } else if (what == "refuse") {
      int code = 0;
      std::string text;
      ok = static_cast<bool>(in >> code >> text) && Unfield(text, text);
      if (ok) RefuseNext(code, text);
    } else {
      // An unknown verb stops the start rather than being skipped, because the lines after it may
      // depend on what it did.
      ok = false;
    }
    if (!ok) {
      ::close(fd);
      return fail("line " + std::to_string(number) + " cannot be read");
    }
  }
  m_syncJournal = sync;
  m_journalPath = path;
  // The journal is set only now. Until here Journal found no descriptor, so the requests run again
  // above were not written a second time. The path is set before it because RollJournal needs it.
  m_journal = fd;
  // A day's roll met while reading was put off until the file was open. If several days passed,
  // the last date noted is used, and one new journal carries the state after all lines.
  if (m_rollJournal) {
    std::lock_guard<std::mutex> g(m_lock);
    RollJournal(m_rollJournal);
    m_rollJournal = 0;
  } else if (text.empty()) {
    // A new journal names its run's beginning.
    std::lock_guard<std::mutex> g(m_lock);
    // A broker that has not stepped yet has no time of its own, so the market's clock stands in.
    // The line is not a request's own, so it takes no key mark.
    m_began = m_now ? m_now : clock;
    Journal("begin " + std::to_string(m_began.load()), false);
  }
  return true;
}

// Returns copies of the command's records from index 'from' on: with five held, 2 gives the last
// three. An index at or past the end gives an empty list, so a caller can ask again with the
// number it already has.
std::vector<std::vector<std::string>> Broker::Retold(const std::string& command, size_t from) const {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_retold.find(command);
  if (it == m_retold.end() || from >= it->second.size()) return {};
  return std::vector<std::vector<std::string>>(it->second.begin() + static_cast<std::ptrdiff_t>(from), it->second.end());
}

void Broker::CloseJournal() {
  std::lock_guard<std::mutex> g(m_lock);
  // The descriptor is taken out in one step before it is closed, so a later Journal or SyncJournal
  // finds none and does nothing. A second close is harmless, as both are then -1.
  const int fd = m_journal.exchange(-1);
  if (fd >= 0) ::close(fd);
  if (m_retired >= 0) ::close(m_retired);
  m_retired = -1;
}

}  // namespace sim

// The huge-page pool under the market's chains and paths: blocks of the
// right size, reused once freed, safe on several threads, containers that
// hold what the standard ones hold, and (where the kernel offers them) huge
// pages under a filled chain.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "SimTestSupport.h"
#include "sim/HugePool.h"
#include "sim/Universe.h"

namespace {

namespace hp = sim::hugepool;

TEST(HugePool, BlocksFitTheirClassAndComeBackFromTheFreeList) {
  struct Case {
    size_t n, other;  // other: a size of the same class
  };
  const Case cases[] = {{1, 16}, {17, 32}, {128, 113}, {129, 144}, {500, 481}, {4096, 3841},
                        {100000, 98305}, {size_t{1} << 20, (size_t{15} << 16) + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const size_t bytes = hp::ClassBytes(c.n);
    EXPECT_GE(bytes, c.n);
    EXPECT_LE(bytes, std::max<size_t>(16, c.n + c.n / 8 + 15));
    EXPECT_EQ(hp::ClassBytes(c.other), bytes);
    const size_t before = hp::BytesInUse();
    void* a = hp::Allocate(c.n);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % hp::kAlign, 0u);
    EXPECT_EQ(hp::BytesInUse(), before + bytes);
    std::memset(a, 0xA5, c.n);
    void* b = hp::Allocate(c.n);  // a live block is never handed out twice
    EXPECT_NE(a, b);
    hp::Free(a, c.n);
    void* again = hp::Allocate(c.other);
    EXPECT_EQ(again, a);
    hp::Free(again, c.other);
    hp::Free(b, c.n);
    EXPECT_EQ(hp::BytesInUse(), before);
  }
  // Beyond the classes: a mapping of its own, whole huge pages.
  const size_t big = (size_t{3} << 20) + 1;
  EXPECT_EQ(hp::ClassBytes(big), size_t{4} << 20);
  char* p = static_cast<char*>(hp::Allocate(big));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % hp::kChunkAlign, 0u);
  p[0] = p[big - 1] = 1;
  hp::Free(p, big);
}

// Threads allocate, fill, free and allocate again at once; every block a
// thread holds keeps what it wrote and no two live blocks overlap.
TEST(HugePool, ThreadsAtOnceGetBlocksOfTheirOwn) {
  constexpr int kThreads = 8, kBlocks = 400;
  struct Held {
    unsigned char* p;
    size_t n;
  };
  std::vector<std::vector<Held>> held(kThreads);
  std::atomic<int> ready{0};
  const auto run = [&](int t) {
    ready.fetch_add(1);
    while (ready.load() < kThreads) std::this_thread::yield();
    std::vector<Held>& mine = held[static_cast<size_t>(t)];
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < kBlocks; ++i) {
        const size_t n = 8 + static_cast<size_t>((i * 37 + t * 11) % 3000);
        auto* p = static_cast<unsigned char*>(hp::Allocate(n));
        std::memset(p, t + 1, n);
        mine.push_back({p, n});
      }
      for (size_t i = 0; i < mine.size(); i += 2) hp::Free(mine[i].p, mine[i].n);  // every other one
      std::vector<Held> kept;
      for (size_t i = 1; i < mine.size(); i += 2) kept.push_back(mine[i]);
      mine.swap(kept);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(run, t);
  for (std::thread& th : threads) th.join();
  std::vector<Held> all;
  for (int t = 0; t < kThreads; ++t)
    for (const Held& h : held[static_cast<size_t>(t)]) {
      EXPECT_TRUE(std::all_of(h.p, h.p + h.n, [&](unsigned char c) { return c == t + 1; })) << "thread " << t;
      all.push_back(h);
    }
  std::sort(all.begin(), all.end(), [](const Held& a, const Held& b) { return a.p < b.p; });
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].p + all[i - 1].n, all[i].p);
  for (const Held& h : all) hp::Free(h.p, h.n);
}

// A thread keeps only a few freed small blocks for itself: the rest reach
// other threads while it still runs, and the kept ones when it ends.
TEST(HugePool, AThreadsFreedBlocksReachTheOthers) {
  constexpr size_t kSize = 64;
  constexpr int kBlocks = 200;
  const auto allocateAll = [] {
    std::vector<void*> v;
    for (int i = 0; i < kBlocks; ++i) v.push_back(hp::Allocate(kSize));
    return v;
  };
  const size_t before = hp::BytesInUse();
  std::set<void*> freedByA;
  std::promise<void> aFreed, aMayEnd;
  std::thread a([&] {
    for (void* p : allocateAll()) {
      freedByA.insert(p);
      hp::Free(p, kSize);
    }
    aFreed.set_value();
    aMayEnd.get_future().wait();
  });
  aFreed.get_future().wait();
  EXPECT_EQ(hp::BytesInUse(), before);
  const auto fromA = [&](const std::vector<void*>& v) {
    return std::count_if(v.begin(), v.end(), [&](void* p) { return freedByA.count(p) > 0; });
  };
  std::vector<void*> b;
  std::thread([&] { b = allocateAll(); }).join();
  EXPECT_GE(fromA(b), kBlocks - 40) << "blocks A freed beyond its own few";
  aMayEnd.set_value();
  a.join();
  std::vector<void*> c;
  std::thread([&] { c = allocateAll(); }).join();
  std::set<void*> bc(b.begin(), b.end());
  bc.insert(c.begin(), c.end());
  EXPECT_EQ(bc.size(), size_t{2} * kBlocks) << "a live block handed out twice";
  EXPECT_EQ(fromA(b) + fromA(c), kBlocks) << "every block A freed is in use again once A has ended";
  for (void* p : b) hp::Free(p, kSize);
  for (void* p : c) hp::Free(p, kSize);
}

template <class A, class B>
void ExpectSameBytes(const A& a, const B& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof a[i]), 0) << i;
}

sim::DayRecord Day(int i) {
  sim::DayRecord d;
  d.date = 20260101 + i;
  d.close = i * 7;
  d.volume = int64_t{i} << 33;
  d.adjust = 1.0 / (i + 1);
  return d;
}

TEST(HugePool, ContainersHoldWhatTheStandardOnesDo) {
  // The chain's and the past days' deque: appended, grown older, read back.
  std::deque<sim::DayRecord> plain;
  sim::HugeDeque<sim::DayRecord> pooled;
  for (int i = 0; i < 5000; ++i) {
    (i % 3 ? plain.push_back(Day(i)) : plain.push_front(Day(i)));
    (i % 3 ? pooled.push_back(Day(i)) : pooled.push_front(Day(i)));
  }
  ExpectSameBytes(plain, pooled);
  plain.erase(plain.begin() + 100, plain.begin() + 900);
  pooled.erase(pooled.begin() + 100, pooled.begin() + 900);
  ExpectSameBytes(plain, pooled);
  const sim::HugeDeque<sim::DayRecord> copy = pooled;
  ExpectSameBytes(plain, copy);
  pooled.clear();
  for (int i = 0; i < 50; ++i) pooled.push_back(Day(i));
  EXPECT_EQ(pooled[49].date, Day(49).date);

  // The day paths' lists: sized at once, grown one by one, copied.
  std::vector<sim::Trade> trades;
  sim::HugeVector<sim::Trade> list;
  for (int i = 0; i < 20000; ++i) {
    const sim::Trade t{int64_t{i} * 1000, i % 977, i, i % 2 ? 'B' : 'S', i % 5 == 0};
    trades.push_back(t);
    list.push_back(t);
  }
  ExpectSameBytes(trades, list);
  trades.resize(70000);
  list.resize(70000);
  trades.resize(300);
  list.resize(300);
  trades.shrink_to_fit();
  list.shrink_to_fit();
  ExpectSameBytes(trades, list);
  const sim::HugeVector<sim::Trade> other = list;
  ExpectSameBytes(trades, other);
}

// A market's chains come from the pool (made on several threads for every
// stock at once) and go back to it with the market.
TEST(HugePool, AMarketsChainsLiveInThePoolAndGoBackToIt) {
  const std::shared_ptr<const sim::Universe> u = simtest::InstallUniverse();
  const int date = u->GetCalendar().TradingDayOnOrAfter(u->BaseDate() + 10000);  // a year on
  size_t stocks = 0;
  for (const sim::Symbol& s : u->Symbols()) stocks += s.type == sim::SymbolType::Stock;
  const size_t before = hp::BytesInUse();
  {
    sim::Market m(u);
    m.LimitAlertsOn(date);
    EXPECT_GT(hp::BytesInUse() - before, stocks * 200 * sizeof(sim::DayRecord));
  }
  EXPECT_EQ(hp::BytesInUse(), before);
}

std::string ThpMode() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string all;
  std::getline(in, all);
  const size_t open = all.find('['), close = all.find(']');
  return open == std::string::npos || close == std::string::npos ? "" : all.substr(open + 1, close - open - 1);
}

// The smaps fields of the mapping holding an address.
std::map<std::string, long> SmapsOf(const void* at) {
  std::ifstream in("/proc/self/smaps");
  std::map<std::string, long> fields;
  bool inside = false;
  const uintptr_t a = reinterpret_cast<uintptr_t>(at);
  for (std::string line; std::getline(in, line);) {
    unsigned long lo = 0, hi = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> lo >> dash >> hi && dash == '-' && line.find(':') > line.find(' ')) {
      if (inside) break;
      inside = a >= lo && a < hi;
      continue;
    }
    if (!inside) continue;
    std::istringstream field(line);
    std::string name;
    long value = 0;
    if (field >> name >> value && name.back() == ':') fields[name.substr(0, name.size() - 1)] = value;
  }
  return fields;
}

// A counter of /proc/vmstat, or -1.
long VmStat(const std::string& name) {
  std::ifstream in("/proc/vmstat");
  std::string key;
  long value = 0;
  while (in >> key >> value)
    if (key == name) return value;
  return -1;
}

TEST(HugePool, AFilledChainIsInHugePages) {
  const std::string mode = ThpMode();
  if (mode != "always" && mode != "madvise")
    GTEST_SKIP() << "transparent huge pages are off on this machine (" << (mode.empty() ? "absent" : mode) << ")";
  const long fallbacksBefore = VmStat("thp_fault_fallback");
  sim::HugeDeque<sim::DayRecord> chain;
  for (int i = 0; i < 100000; ++i) chain.push_back(Day(i));  // 5.6 MB
  ASSERT_TRUE(hp::Advised());
  const std::map<std::string, long> smaps = SmapsOf(&chain[50000]);
  ASSERT_FALSE(smaps.empty());
  EXPECT_EQ(smaps.at("THPeligible"), 1);
  // On a machine short of whole free 2 MB blocks the kernel gives small pages
  // instead: the advice is all the pool can give.
  if (smaps.at("AnonHugePages") < 2048 && VmStat("thp_fault_fallback") > fallbacksBefore)
    GTEST_SKIP() << "the kernel had no free huge page for the chain";
  EXPECT_GE(smaps.at("AnonHugePages"), 2048);
  bool inChunk = false;
  for (const hp::Chunk& c : hp::Chunks())
    inChunk |= &chain[50000] >= c.start && reinterpret_cast<const char*>(&chain[50000]) <
                                              static_cast<const char*>(c.start) + c.bytes;
  EXPECT_TRUE(inChunk);
}

}  // namespace

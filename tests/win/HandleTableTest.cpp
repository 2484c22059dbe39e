// The handle table shared by kernel and GDI objects: values, freeing, objects
// that close other handles as they die, and use from many threads.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <thread>
#include <vector>

#include "zwin/HandleTable.h"

namespace {

struct Item {
  int id = 0;
};
using Table = zwin::HandleTable<Item, HANDLE>;

TEST(HandleTable, ValuesCountUpAndAreNeverReused) {
  Table t(0x40, 8);
  HANDLE a = t.Alloc(std::make_shared<Item>(Item{1}));
  HANDLE b = t.Alloc(std::make_shared<Item>(Item{2}));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a), 0x40u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b), 0x48u);
  EXPECT_EQ(t.Lookup(a)->id, 1);
  EXPECT_EQ(t.Lookup(b)->id, 2);

  EXPECT_TRUE(t.Free(a));
  EXPECT_EQ(t.Lookup(a), nullptr);
  EXPECT_FALSE(t.Free(a));  // twice
  EXPECT_FALSE(t.Free(nullptr));
  EXPECT_FALSE(t.Free(reinterpret_cast<HANDLE>(0x44)));  // never given out
  EXPECT_EQ(t.Lookup(nullptr), nullptr);

  // A stale value must not come to name a new object.
  HANDLE c = t.Alloc(std::make_shared<Item>(Item{3}));
  EXPECT_NE(c, a);
  EXPECT_EQ(t.Lookup(a), nullptr);
  EXPECT_EQ(t.Lookup(b)->id, 2);
}

TEST(HandleTable, LookedUpObjectOutlivesFree) {
  Table t(0x100, 4);
  HANDLE h = t.Alloc(std::make_shared<Item>(Item{7}));
  auto held = t.Lookup(h);
  ASSERT_TRUE(t.Free(h));
  EXPECT_EQ(held->id, 7);
  EXPECT_EQ(held.use_count(), 1);
}

// An object whose destructor uses the table (a DC releasing its selected
// objects, a wait closing its event) would deadlock if it died under the lock.
struct Closer {
  zwin::HandleTable<Closer, HANDLE>* table = nullptr;
  HANDLE other = nullptr;
  bool* otherFound = nullptr;
  ~Closer() {
    if (!table || !other) return;
    *otherFound = table->Lookup(other) != nullptr;
    table->Free(other);
  }
};

TEST(HandleTable, ObjectDiesOutsideTheLock) {
  zwin::HandleTable<Closer, HANDLE> t(0x100, 4);
  HANDLE inner = t.Alloc(std::make_shared<Closer>());
  bool found = false;
  auto outer = std::make_shared<Closer>();
  outer->table = &t;
  outer->other = inner;
  outer->otherFound = &found;
  HANDLE h = t.Alloc(std::move(outer));

  EXPECT_TRUE(t.Free(h));
  EXPECT_TRUE(found);
  EXPECT_EQ(t.Lookup(inner), nullptr);
}

TEST(HandleTable, ThreadsGetDistinctHandles) {
  Table t(0x100, 4);
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::vector<HANDLE>> got(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      for (int n = 0; n < kEach; ++n) {
        HANDLE h = t.Alloc(std::make_shared<Item>(Item{i}));
        got[i].push_back(h);
        if (n % 2) EXPECT_TRUE(t.Free(h));
        else EXPECT_EQ(t.Lookup(h)->id, i);
      }
    });
  for (auto& th : threads) th.join();
  std::set<HANDLE> all;
  for (auto& v : got) all.insert(v.begin(), v.end());
  EXPECT_EQ(all.size(), size_t{kThreads * kEach});
}

}  // namespace

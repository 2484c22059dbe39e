/*
 * Exercises the MFC array, list and map templates together with their typed wrappers and
 * ready-made classes. Most tests fill a container, edit it and compare the whole content with a
 * literal result, so order, gaps and lost elements all show. Tracked counts live instances to
 * reveal unbalanced construction and destruction, and Peek reveals the capacity behind an array's
 * size. Self-insertion, removal during iteration and misuse of bounds get their own checks.
 */
#include <afx.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Counts live objects, so construction and destruction can be checked to balance.
struct Tracked {
  // One counter serves all tests and is not reset between them, so an instance leaked in one test
  // also upsets the next.
  static int live;
  int value = -1;
  Tracked() { ++live; }
  Tracked(int v) : value(v) { ++live; }
  // Declaring the copy constructor suppresses the implicit move constructor, so elements that are
  // moved are counted as copies too.
  Tracked(const Tracked& o) : value(o.value) { ++live; }
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() { --live; }
  bool operator==(const Tracked& o) const { return value == o.value; }
};
int Tracked::live = 0;

// Exposes the capacity to check the growth steps.
template <class T>
struct Peek : CArray<T, const T&> {
  // The base class depends on T, so the inherited member is found only through this.
  INT_PTR Max() const { return this->m_nMaxSize; }
};

// Works for any container that has GetSize and an index operator, and copies the elements so that
// a failed comparison prints them all.
template <class A>
std::vector<int> Values(const A& a) {
  std::vector<int> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
  return v;
}

// Ten single adds allocate at sizes 1, 2, 6 and 10: the capacity goes from 1 to 1 + 4 = 5, then to
// 9 and 13.
TEST(CArray, GrowsAsTheClassLibraryDoes) {
  Peek<int> a;
  std::vector<INT_PTR> caps;
  for (int i = 0; i < 10; ++i) {
    a.Add(i);
    caps.push_back(a.Max());
  }
  // First block holds exactly what is asked, then steps of max(4, size/8).
  EXPECT_EQ(caps, (std::vector<INT_PTR>{1, 5, 5, 5, 5, 9, 9, 9, 9, 13}));
  // The request for 200 exceeds one growth step, so it sets the capacity exactly. One more element
  // then adds 200 / 8 = 25.
  a.SetSize(200);
  a.SetSize(201);
  EXPECT_EQ(a.Max(), 225);  // 200 + 200/8

  Peek<int> b;
  // A size of 0 with a growth step of 16 stores only the step; the first Add allocates 16 places.
  b.SetSize(0, 16);
  b.Add(1);
  EXPECT_EQ(b.Max(), 16);
  b.FreeExtra();
  EXPECT_EQ(b.Max(), 1);
  EXPECT_EQ(b[0], 1);

  // New elements read as zero.
  CArray<int, int> z;
  z.SetSize(5);
  EXPECT_EQ(Values(z), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(z.GetUpperBound(), 4);
  // Index 7 lies past the end at 5, so the size becomes 8 and the skipped elements 5 and 6 read as
  // zero.
  z.SetAtGrow(7, 9);
  EXPECT_EQ(Values(z), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 9}));
}

TEST(CArray, InsertAndRemove) {
  CArray<int, int> a;
  for (int i = 0; i < 5; ++i) a.Add(i);
  a.InsertAt(2, 7, 2);
  EXPECT_EQ(Values(a), (std::vector<int>{0, 1, 7, 7, 2, 3, 4}));
  a.InsertAt(9, 5);  // past the end: the gap is zero
  EXPECT_EQ(Values(a), (std::vector<int>{0, 1, 7, 7, 2, 3, 4, 0, 0, 5}));
  // Takes out the two gap zeros at 7 and 8; the next call drops the leading 0.
  a.RemoveAt(7, 2);
  a.RemoveAt(0);
  EXPECT_EQ(Values(a), (std::vector<int>{1, 7, 7, 2, 3, 4, 5}));

  CArray<int, int> b;
  b.Add(-1);
  b.Add(-2);
  a.InsertAt(1, &b);
  EXPECT_EQ(Values(a), (std::vector<int>{1, -1, -2, 7, 7, 2, 3, 4, 5}));
  // The source is the array being changed, so its 9 elements must be taken as they were before the
  // insertion: 9 + 9 = 18.
  a.InsertAt(0, &a);
  EXPECT_EQ(a.GetSize(), 18);
  // Append returns the index of the first element added, which is the old size. The two values of
  // b therefore land at 18 and 19.
  EXPECT_EQ(a.Append(b), 18);
  EXPECT_EQ(a[19], -2);
  b.Append(b);
  EXPECT_EQ(Values(b), (std::vector<int>{-1, -2, -1, -2}));
  a.Copy(b);
  EXPECT_EQ(Values(a), Values(b));

  // With four elements, removing two from index 3 would reach past the end. Index 4 is likewise
  // one too far, and an insert count of 0 is refused.
  EXPECT_THROW(a.RemoveAt(3, 2), CInvalidArgException*);
  EXPECT_THROW(a.RemoveAt(-1), CInvalidArgException*);
  EXPECT_THROW(a.GetAt(4), CInvalidArgException*);
  EXPECT_THROW(a[-1], CInvalidArgException*);
  EXPECT_THROW(a.InsertAt(0, 1, 0), CInvalidArgException*);
  // A refused call must leave the content as it was.
  EXPECT_EQ(Values(a), (std::vector<int>{-1, -2, -1, -2}));
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
}

TEST(CArray, NonTrivialElementsBalanceAndSurviveMoves) {
  {
    CArray<Tracked, const Tracked&> a;
    // The count goes 50 + 3 - 5 = 48, and SetSize(30) destroys the last 18. The inserted 100s
    // start at index 10 and move to 5 when five elements in front are removed.
    for (int i = 0; i < 50; ++i) a.Add(Tracked(i));
    a.InsertAt(10, Tracked(100), 3);
    a.RemoveAt(0, 5);
    a.SetSize(30);
    a.FreeExtra();
    EXPECT_EQ(a[5].value, 100);
    EXPECT_EQ(Tracked::live, 30);
  }
  EXPECT_EQ(Tracked::live, 0);

  // An element of the array itself as the argument while the block moves.
  CStringArray s;
  s.Add("first");
  // s[0] is a reference into the block that Add may replace, so its value has to survive the
  // reallocation. 1 + 40 + 5 gives the 46 checked below.
  for (int i = 0; i < 40; ++i) s.Add(s[0]);
  s.InsertAt(0, s[3], 5);
  EXPECT_EQ(s.GetSize(), 46);
  EXPECT_EQ(s[45], "first");
  EXPECT_EQ(s[0], "first");

  CStringArray names;
  names.Add("台積電");
  names.Add(CString("聯電"));
  names.SetAt(1, "鴻海");
  CStringArray copy;
  copy.Copy(names);
  // Appending to the copied string must not show through in the source array.
  copy[0] += "!";
  EXPECT_EQ(names[0], "台積電");
  EXPECT_EQ(copy[0], "台積電!");
  EXPECT_EQ(copy[1], "鴻海");
}

TEST(CList, PositionsWalkBothWays) {
  CList<int, int> l;
  for (int i = 1; i <= 3; ++i) l.AddTail(i);
  l.AddHead(0);
  std::vector<int> forward, backward;
  // GetNext returns the element at pos and advances pos, leaving null after the last one, so the
  // loop needs no step of its own.
  for (POSITION pos = l.GetHeadPosition(); pos != nullptr;) forward.push_back(l.GetNext(pos));
  for (POSITION pos = l.GetTailPosition(); pos != nullptr;) backward.push_back(l.GetPrev(pos));
  EXPECT_EQ(forward, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(backward, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(l.GetHead(), 0);
  EXPECT_EQ(l.GetTail(), 3);
  EXPECT_EQ(l.GetAt(l.FindIndex(2)), 2);
  EXPECT_EQ(l.FindIndex(4), nullptr);
  EXPECT_EQ(l.FindIndex(-1), nullptr);

  POSITION two = l.Find(2);
  ASSERT_NE(two, nullptr);
  // The search begins after the given position, so the 2 at that position is not found again; only
  // the one appended next is.
  EXPECT_EQ(l.Find(2, two), nullptr);
  l.AddTail(2);
  EXPECT_EQ(l.GetAt(l.Find(2, two)), 2);
  EXPECT_EQ(l.Find(9), nullptr);

  EXPECT_EQ(l.RemoveHead(), 0);
  EXPECT_EQ(l.RemoveTail(), 2);
  EXPECT_EQ(l.GetCount(), 3);
}

TEST(CList, EditWhileIterating) {
  CList<int, int> l;
  for (int i = 0; i < 10; ++i) l.AddTail(i);
  // Remove the odd ones and put a marker after each even one, the usual way.
  POSITION pos = l.GetHeadPosition();
  // GetNext moves pos on before cur is removed, so removal never frees the node the walk needs
  // next.
  while (pos != nullptr) {
    POSITION cur = pos;
    int v = l.GetNext(pos);
    if (v % 2)
      l.RemoveAt(cur);
    else if (v < 100)
      l.InsertAfter(cur, v + 100);  // lands before pos: the walk does not visit it
  }
  std::vector<int> got;
  for (POSITION p = l.GetHeadPosition(); p;) got.push_back(l.GetNext(p));
  EXPECT_EQ(got, (std::vector<int>{0, 100, 2, 102, 4, 104, 6, 106, 8, 108}));

  // A null position means the head for InsertBefore and the tail for InsertAfter, so -2 ends up in
  // front of -1 and 999 goes last.
  l.InsertBefore(l.GetHeadPosition(), -1);
  l.InsertBefore(nullptr, -2);
  l.InsertAfter(nullptr, 999);
  l.SetAt(l.GetTailPosition(), 998);
  EXPECT_EQ(l.GetHead(), -2);
  EXPECT_EQ(l.GetTail(), 998);

  CList<int, int> one;
  one.AddTail(1);
  one.AddTail(2);
  // The walk must stop at the old tail, or it would chase the nodes it is adding. The size goes
  // from 2 to 4, and AddHead makes it 8.
  one.AddTail(&one);  // a list added to itself doubles once
  one.AddHead(&one);
  std::vector<int> doubled;
  for (POSITION p = one.GetHeadPosition(); p;) doubled.push_back(one.GetNext(p));
  EXPECT_EQ(doubled, (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));

  CList<int, int> empty;
  EXPECT_THROW(empty.GetHead(), CInvalidArgException*);
  EXPECT_THROW(empty.RemoveTail(), CInvalidArgException*);
  POSITION none = nullptr;
  EXPECT_THROW(empty.GetNext(none), CInvalidArgException*);
}

TEST(CList, StringsAndTrackedElementsBalance) {
  {
    CList<Tracked, const Tracked&> l;
    for (int i = 0; i < 5; ++i) l.AddTail(Tracked(i));
    // Find compares with operator==, so a temporary of equal value locates the element. Five less
    // this one and the removed head leaves 3.
    l.RemoveAt(l.Find(Tracked(2)));
    EXPECT_EQ(l.RemoveHead().value, 0);
    EXPECT_EQ(Tracked::live, 3);
  }
  EXPECT_EQ(Tracked::live, 0);

  CStringList names;
  names.AddTail("甲");
  names.AddTail(CString("乙"));
  names.AddHead("頭");
  EXPECT_NE(names.Find("乙"), nullptr);
  EXPECT_EQ(names.GetHead(), "頭");
}

TEST(CMap, IterationVisitsEveryKeyOnce) {
  CMap<int, int, CString, LPCSTR> m;
  for (int i = 0; i < 1000; ++i) {
    CString v;
    v.Format("v%d", i);
    m.SetAt(i * 7, v);
  }
  // Key 7 is already there from i = 1, so the count stays at 1000.
  m[7] = "seven";  // an existing key is overwritten
  EXPECT_EQ(m.GetCount(), 1000);
  std::map<int, int> seen;
  POSITION pos = m.GetStartPosition();
  while (pos != nullptr) {
    int k = 0;
    CString v;
    m.GetNextAssoc(pos, k, v);
    // Counting visits per key catches an entry returned twice as well as one skipped, which the
    // total alone could hide.
    ++seen[k];
    CString want;
    want.Format("v%d", k / 7);
    EXPECT_EQ(v, k == 7 ? CString("seven") : want);
  }
  EXPECT_EQ(seen.size(), 1000u);
  for (const auto& [k, n] : seen) EXPECT_EQ(n, 1) << k;

  CString v;
  EXPECT_TRUE(m.Lookup(14, v));
  EXPECT_EQ(v, "v2");
  EXPECT_FALSE(m.Lookup(15, v));
  EXPECT_EQ(v, "v2");  // untouched on a miss
  EXPECT_EQ(m.PLookup(21)->value, "v3");
  EXPECT_EQ(m.PLookup(22), nullptr);
  // Even this read inserts key 5 with an empty string, hence 1001 below. Lookup and PLookup do not
  // insert.
  EXPECT_TRUE(m[5].IsEmpty());  // operator[] adds a missing key
  EXPECT_EQ(m.GetCount(), 1001);
}

TEST(CMap, RemoveKeyWhileIterating) {
  CMapStringToString m;
  for (int i = 0; i < 200; ++i) {
    CString k;
    k.Format("許%d", i);
    m[k] = k;
  }
  POSITION pos = m.GetStartPosition();
  while (pos != nullptr) {
    CString k, v;
    m.GetNextAssoc(pos, k, v);
    // The offset 2 skips the two bytes of the leading character, so atoi sees only the number. pos
    // has already advanced and k is a separate copy, so the current entry can be removed.
    if (atoi(k.GetString() + 2) % 2) m.RemoveKey(k);
  }
  EXPECT_EQ(m.GetCount(), 100);
  CString v;
  EXPECT_TRUE(m.Lookup("許10", v));
  EXPECT_FALSE(m.Lookup("許11", v));
  EXPECT_FALSE(m.RemoveKey("許11"));

  // Resizing the table keeps what is in it.
  m.InitHashTable(211);
  // The new table size changes the bucket of an entry, so the lookup and the full walk check that
  // none of the 100 was lost or repeated.
  EXPECT_EQ(m.GetHashTableSize(), 211u);
  EXPECT_EQ(m.GetCount(), 100);
  EXPECT_TRUE(m.Lookup("許198", v));
  int visited = 0;
  for (POSITION p = m.GetStartPosition(); p;) {
    CString k;
    m.GetNextAssoc(p, k, v);
    ++visited;
  }
  EXPECT_EQ(visited, 100);
  m.RemoveAll();
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(m.GetStartPosition(), nullptr);
}

TEST(CMap, HashesAsTheClassLibrary) {
  // Same values as on Windows, so iteration order matches there.
  EXPECT_EQ(HashKey<int>(1), 16807u);
  EXPECT_EQ(HashKey<int>(0), 0u);
  // Each step multiplies by 33 and adds the character: 97, then 97 * 33 + 98 = 3299. Narrow, wide
  // and CString keys must agree on this.
  EXPECT_EQ(HashKey<LPCSTR>("ab"), 97u * 33 + 98);
  EXPECT_EQ(HashKey<const CString&>(CString("許功")), HashKey<LPCSTR>("許功"));
  EXPECT_EQ(HashKey<LPCWSTR>(L"ab"), 97u * 33 + 98);
  EXPECT_EQ(HashKey<INT64>(5), HashKey<int>(5));
}

struct CFoo {
  int id;
};

class CShapeC : public CObject {
 public:
  explicit CShapeC(int n) : m_n(n) {}
  int m_n;
};

TEST(TypedPtr, CollectionsKeepTheirType) {
  CFoo a{1}, b{2};
  CTypedPtrArray<CPtrArray, CFoo*> arr;
  arr.Add(&a);
  arr.Add(&b);
  EXPECT_EQ(arr[1]->id, 2);
  // Assigning through the index must replace the stored pointer, not a converted copy of it.
  arr[0] = &b;
  EXPECT_EQ(arr.GetAt(0), &b);

  CShapeC s1(1), s2(2);
  CTypedPtrArray<CObArray, CShapeC*> shapes;
  shapes.Add(&s1);
  shapes.InsertAt(0, &s2);
  EXPECT_EQ(shapes[0]->m_n, 2);

  CTypedPtrList<CPtrList, CFoo*> list;
  list.AddTail(&a);
  list.AddTail(&b);
  int sum = 0;
  // The list holds plain pointers to locals and GetNext returns them already typed, so id is
  // reachable without a cast: 1 + 2 = 3.
  for (POSITION pos = list.GetHeadPosition(); pos;) sum += list.GetNext(pos)->id;
  EXPECT_EQ(sum, 3);
  EXPECT_EQ(list.RemoveHead(), &a);

  CTypedPtrMap<CMapStringToPtr, CString, CFoo*> map;
  map.SetAt("a", &a);
  map["b"] = &b;
  CFoo* found = nullptr;
  EXPECT_TRUE(map.Lookup("b", found));
  EXPECT_EQ(found, &b);
  EXPECT_FALSE(map.Lookup("c", found));
  int ids = 0;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString k;
    CFoo* v;
    map.GetNextAssoc(pos, k, v);
    ids += v->id;
  }
  EXPECT_EQ(ids, 3);
  EXPECT_TRUE(map.RemoveKey("a"));

  CTypedPtrMap<CMapWordToOb, WORD, CShapeC*> byWord;
  // The index operator creates the entry and returns a typed reference to assign through.
  byWord[7] = &s1;
  CShapeC* got = nullptr;
  EXPECT_TRUE(byWord.Lookup(7, got));
  EXPECT_EQ(got->m_n, 1);
}

TEST(TypedCollections, ClassLibraryNames) {
  CMapStringToPtr sp;
  int x = 0;
  sp["k"] = &x;
  void* p = nullptr;
  EXPECT_TRUE(sp.Lookup("k", p));
  EXPECT_EQ(p, &x);

  CMapPtrToWord pw;
  pw[&x] = 3;
  WORD w = 0;
  EXPECT_TRUE(pw.Lookup(&x, w));
  EXPECT_EQ(w, 3);

  CMapPtrToPtr pp;
  pp[&x] = &w;
  CMapWordToPtr wp;
  wp.SetAt(1, &x);
  EXPECT_EQ(pp.GetCount() + wp.GetCount(), 2);

  CByteArray bytes;
  bytes.SetSize(3);
  // 0xFF and 65535 are the largest values of their types, so a signed element type would turn them
  // into -1 and spoil the sum.
  bytes[2] = 0xFF;
  CWordArray words;
  words.Add(65535);
  CUIntArray uints;
  uints.Add(1u);
  CDWordArray dwords;
  dwords.Add(0xFFFFFFFFu);
  EXPECT_EQ(bytes[2] + words[0] + uints[0], 0xFF + 65535 + 1);
  EXPECT_EQ(dwords[0], 0xFFFFFFFFu);

  CObList obs;
  CShapeC s(5);
  obs.AddTail(&s);
  // The untyped list returns a CObject pointer, so the caller has to know the real class and cast.
  EXPECT_EQ(static_cast<CShapeC*>(obs.GetHead())->m_n, 5);
}

}  // namespace

/*
 * Pins down the bytes CArchive writes and the errors it raises on damaged input. Store runs a
 * lambda against a storing archive and returns the bytes, Load runs one over such bytes, and
 * LoadCause turns a thrown CArchiveException into its cause code. Small serializable classes
 * supply the cases for object references, class tags and schemas. The dumps are compared as hex
 * text spelled out in the tests, so writer and reader cannot drift together unnoticed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "afx.h"

namespace {

// The body is a single LONG, so an item takes four bytes after its tag: 42 is stored as 2A 00 00
// 00.
class CArItem : public CObject {
  DECLARE_SERIAL(CArItem)

 public:
  CArItem() = default;
  explicit CArItem(LONG value) : m_value(value) {}
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_value;
    else
      ar >> m_value;
  }
  LONG m_value = 0;
};

// Owns its two items; both may be the same item.
class CArPair : public CObject {
  DECLARE_SERIAL(CArPair)

 public:
  // The pointers are compared before either is deleted, so a shared item is freed once. Both
  // default to null, so a pair destroyed before its items are read deletes nothing.
  ~CArPair() override {
    if (m_pRight != m_pLeft) delete m_pRight;
    delete m_pLeft;
  }
  // Loading must follow the storing order, since the stream carries no field names. The items go
  // through the archive's object references, which is how a shared item comes back as one object.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_name << m_pLeft << m_pRight;
    } else {
      ar >> m_name >> m_pLeft >> m_pRight;
    }
  }
  CString m_name;
  CArItem* m_pLeft = nullptr;
  CArItem* m_pRight = nullptr;
};

// Reads old versions: the schema it finds is what it was written with.
class CArVersioned : public CObject {
  DECLARE_SERIAL(CArVersioned)

 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_value;
    } else {
      // Asked for only while loading, because the schema belongs to the object being read and not
      // to the class as it is now.
      m_schemaSeen = ar.GetObjectSchema();
      ar >> m_value;
    }
  }
  LONG m_value = 0;
  UINT m_schemaSeen = 0;
};

// The last argument is the schema stored in each class tag. VERSIONABLE_SCHEMA lets CArVersioned
// load data written under schema 1, while a CArItem tag that carries schema 2 ends in badSchema.
IMPLEMENT_SERIAL(CArItem, CObject, 1)
IMPLEMENT_SERIAL(CArPair, CObject, 1)
IMPLEMENT_SERIAL(CArVersioned, CObject, VERSIONABLE_SCHEMA | 2)

std::string Store(const std::function<void(CArchive&)>& write) {
  CMemFile file;
  {
    // The inner scope ends the archive before the file is measured. The archive buffers its
    // output, so the length is complete only after Close has flushed.
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
  }
  UINT n = UINT(file.GetLength());
  // Detach hands the memory block to the caller, so the length is taken beforehand and the block
  // is released with free afterwards. The string gets an explicit length because the data contains
  // zero bytes.
  BYTE* bytes = file.Detach();
  std::string out(reinterpret_cast<char*>(bytes), n);
  free(bytes);
  return out;
}

// Loads from an exactly sized heap copy, so a read past the end is caught.
void Load(const std::string& bytes, const std::function<void(CArchive&)>& read) {
  // An empty input still allocates one byte, as malloc(0) may return null, but the file is told
  // the true length of 0. The block is declared first, so it outlives the file and the archive
  // even when read throws.
  std::unique_ptr<BYTE, decltype(&free)> copy(static_cast<BYTE*>(malloc(bytes.size() ? bytes.size() : 1)), &free);
  memcpy(copy.get(), bytes.data(), bytes.size());
  CMemFile file(copy.get(), UINT(bytes.size()));
  CArchive ar(&file, CArchive::load);
  read(ar);
}

// The cause of the CArchiveException that read threw, or -1.
int LoadCause(const std::string& bytes, const std::function<void(CArchive&)>& read) {
  int cause = -1;
  try {
    Load(bytes, read);
  } catch (CArchiveException* e) {
    cause = e->m_cause;
    // MFC exceptions are thrown by pointer and the catcher releases them with Delete. Other
    // exception types pass through to the test.
    e->Delete();
  }
  return cause;
}

std::string Hex(const std::string& s) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned loop variable keeps the shift in range: 0xFE gives digits 15 and 14, where a
  // negative char would index before the table.
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

}  // namespace

// Scalars are stored back to back without type marks or padding, 51 bytes here. The extraction
// below must therefore repeat the same types in the same order.
TEST(CArchive, ScalarsRoundTripLittleEndian) {
  std::string bytes = Store([](CArchive& ar) {
    ar << BYTE(0xAB) << WORD(0x1234) << LONG(-2) << DWORD(0xDEADBEEF) << int(7) << unsigned(8) << short(-3)
       << char('c') << true << 1.5f << 2.25 << LONGLONG(-5) << ULONGLONG(0x0102030405060708ULL);
  });
  EXPECT_EQ(Hex(bytes),
            "AB 34 12 FE FF FF FF EF BE AD DE 07 00 00 00 08 00 00 00 FD FF 63 01 00 00 C0 3F "
            "00 00 00 00 00 00 02 40 FB FF FF FF FF FF FF FF 08 07 06 05 04 03 02 01");
  Load(bytes, [](CArchive& ar) {
    BYTE by;
    WORD w;
    LONG l;
    DWORD dw;
    int i;
    unsigned u;
    short s;
    char ch;
    bool b;
    float f;
    double d;
    LONGLONG ll;
    ULONGLONG ull;
    ar >> by >> w >> l >> dw >> i >> u >> s >> ch >> b >> f >> d >> ll >> ull;
    EXPECT_EQ(by, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(dw, 0xDEADBEEFu);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(u, 8u);
    EXPECT_EQ(s, -3);
    EXPECT_EQ(ch, 'c');
    EXPECT_TRUE(b);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 2.25);
    EXPECT_EQ(ll, -5);
    EXPECT_EQ(ull, 0x0102030405060708ULL);
    // Shows that the reads consumed exactly what was written; a wrong width would leave bytes over
    // or run short.
    EXPECT_TRUE(ar.IsBufferEmpty());
  });
}

// The lengths sit at the edges of each prefix form: one byte up to 254, then FF and a WORD up to
// 65533, then FF FF FF and a DWORD. For example 300 is 0x012C, stored as FF 2C 01.
TEST(CArchive, StringLengthPrefixes) {
  struct Case {
    int length;
    const char* prefix;
  } cases[] = {
      {0, "00"},
      {1, "01"},
      {254, "FE"},
      {255, "FF FF 00"},
      {300, "FF 2C 01"},
      {65533, "FF FD FF"},
      {65534, "FF FF FF FE FF 00 00"},  // a WORD 0xFFFE would mark a UTF-16 text
      {70000, "FF FF FF 70 11 01 00"},
  };
  for (const Case& c : cases) {
    std::string text(size_t(c.length), '\0');
    for (int i = 0; i < c.length; ++i) text[size_t(i)] = char('a' + i % 26);
    CString str(text.data(), c.length);
    std::string bytes = Store([&](CArchive& ar) { ar << str; });
    // Each byte takes two digits and a space except the last, so "FF 2C 01" has 8 characters and
    // (8 + 1) / 3 gives 3 bytes.
    size_t prefixBytes = (strlen(c.prefix) + 1) / 3;
    ASSERT_EQ(bytes.size(), prefixBytes + size_t(c.length)) << c.length;
    EXPECT_EQ(Hex(bytes.substr(0, prefixBytes)), c.prefix) << c.length;
    Load(bytes, [&](CArchive& ar) {
      CString back;
      ar >> back;
      EXPECT_EQ(back.GetLength(), c.length);
      EXPECT_TRUE(back == str) << c.length;
    });
  }
  // Double-byte text and literals keep their bytes.
  std::string bytes = Store([](CArchive& ar) { ar << CString("許功蓋") << "lit"; });
  // The prefix counts bytes, not characters: three double-byte characters give 6.
  EXPECT_EQ(bytes.substr(0, 1), "\x06");
  Load(bytes, [](CArchive& ar) {
    CString a, b;
    ar >> a >> b;
    EXPECT_STREQ(a, "許功蓋");
    EXPECT_STREQ(b, "lit");
  });
  // A corrupt length over a short archive ends the text, without reserving it.
  auto readText = [](CArchive& ar) {
    CString text;
    ar >> text;
  };
  // The DWORD 0x3B9ACA00 claims a thousand million characters where three follow. The next input
  // claims 5 and has 2.
  EXPECT_EQ(LoadCause(std::string("\xFF\xFF\xFF\x00\xCA\x9A\x3B" "abc", 10), readText), CArchiveException::endOfFile);
  EXPECT_EQ(LoadCause(std::string("\xFF\x05\x00" "ab", 5), readText), CArchiveException::endOfFile);
}

TEST(CArchive, SharedObjectIsWrittenOnceThenReferenced) {
  CArPair pair;
  pair.m_name = "pair";
  pair.m_pLeft = pair.m_pRight = new CArItem(42);
  CArItem other(7);
  // The cast gives the null a CObject pointer type, which selects the object operator. In the dump
  // FF FF opens a new class, followed by its schema, name length and name. The high bit marks a
  // class index, so 03 80 is 0x8003, class 3, while 04 00 is object 4.
  std::string bytes = Store([&](CArchive& ar) { ar << &pair << &other << static_cast<CObject*>(nullptr); });
  // Tags: new class CArPair (index 1), the pair (2), its name, new class CArItem (3),
  // the item (4), then a back reference to index 4; the second item names its
  // class by index 3; null is 0.
  EXPECT_EQ(Hex(bytes),
            "FF FF 01 00 07 00 43 41 72 50 61 69 72 04 70 61 69 72 "
            "FF FF 01 00 07 00 43 41 72 49 74 65 6D 2A 00 00 00 "
            "04 00 "
            "03 80 07 00 00 00 "
            "00 00");

  Load(bytes, [](CArchive& ar) {
    CObject* pOb = nullptr;
    CArItem* pItem = nullptr;
    // Starts out non-null so that the check below proves the load wrote the null.
    CObject* pNull = reinterpret_cast<CObject*>(1);
    ar >> pOb >> pItem >> pNull;
    ASSERT_NE(pOb, nullptr);
    ASSERT_TRUE(pOb->IsKindOf(RUNTIME_CLASS(CArPair)));
    CArPair* loaded = static_cast<CArPair*>(pOb);
    EXPECT_STREQ(loaded->m_name, "pair");
    ASSERT_NE(loaded->m_pLeft, nullptr);
    EXPECT_EQ(loaded->m_pLeft, loaded->m_pRight);  // one object, as written
    EXPECT_EQ(loaded->m_pLeft->m_value, 42);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->m_value, 7);
    EXPECT_EQ(pNull, nullptr);
    // Loaded objects belong to the caller. Deleting the pair also frees its shared item; pItem is
    // a separate object.
    delete loaded;
    delete pItem;
  });
}

// The tag names a known class with a matching schema, so the requested pointer type is the only
// thing wrong.
TEST(CArchive, ObjectOfAnotherClassThanAskedIsBadClass) {
  CArItem item(1);
  std::string bytes = Store([&](CArchive& ar) { ar << &item; });
  EXPECT_EQ(LoadCause(bytes, [](CArchive& ar) {
              CArPair* pPair = nullptr;
              ar >> pPair;
            }),
            CArchiveException::badClass);
}

TEST(CArchive, EveryTruncationThrowsWithoutLeaksOrOverreads) {
  CArPair pair;
  // At 300 characters the name needs a three-byte prefix, so some cuts fall inside the prefix
  // itself.
  pair.m_name = CString('n', 300);
  pair.m_pLeft = new CArItem(1);
  pair.m_pRight = new CArItem(2);
  std::string bytes = Store([&](CArchive& ar) { ar << &pair << 3.5; });
  // The full length is left out, because it would load without an exception and yield -1.
  for (size_t n = 0; n < bytes.size(); ++n) {
    int cause = LoadCause(bytes.substr(0, n), [](CArchive& ar) {
      CObject* pOb = nullptr;
      double d = 0;
      ar >> pOb;
      // Takes ownership before the next read, which throws for cuts inside the trailing double and
      // would otherwise leak the whole pair.
      std::unique_ptr<CObject> owned(pOb);
      ar >> d;
    });
    EXPECT_TRUE(cause == CArchiveException::endOfFile || cause == CArchiveException::badClass) << n;
  }
}

TEST(CArchive, CorruptTagsAreRejected) {
  auto readOne = [](CArchive& ar) {
    CObject* pOb = nullptr;
    ar >> pOb;
    delete pOb;
  };
  struct Case {
    std::string bytes;
    int cause;
  } cases[] = {
      {std::string("\xFF\xFF\x01\x00\x05\x00" "CNope", 11), CArchiveException::badClass},   // unknown class
      {std::string("\xFF\xFF\x01\x00\x40\x00", 6) + std::string(64, 'C'), CArchiveException::badClass},  // name too long
      {std::string("\x09\x00", 2), CArchiveException::badIndex},                              // no object 9
      {std::string("\x01\x80", 2), CArchiveException::badIndex},                              // no class 1
      {std::string("\xFF\xFF\x02\x00\x07\x00" "CArItem\x01\x00\x00\x00", 17), CArchiveException::badSchema},
      // Index 2 is the item, not a class.
      {std::string("\xFF\xFF\x01\x00\x07\x00" "CArItem\x01\x00\x00\x00" "\x02\x80", 19), CArchiveException::badIndex},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LoadCause(c.bytes, [&](CArchive& ar) {
                // The last case needs two reads: the first loads a good item as index 2 under
                // class index 1, and the second meets 0x8002, which asks for class 2. The other
                // cases already fail on the first read.
                readOne(ar);
                readOne(ar);
              }),
              c.cause)
        << Hex(c.bytes);
}

TEST(CArchive, VersionableClassSeesTheSchemaItWasWrittenWith) {
  // Built by hand because the class now stores schema 2. The parts are the new-class mark, schema
  // 1, name length 12, the name and the LONG 5: 2 + 2 + 2 + 12 + 4 = 22 bytes.
  std::string old = std::string("\xFF\xFF\x01\x00\x0C\x00" "CArVersioned" "\x05\x00\x00\x00", 22);
  Load(old, [](CArchive& ar) {
    CArVersioned* v = nullptr;
    ar >> v;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_schemaSeen, 1u);
    EXPECT_EQ(v->m_value, 5);
    delete v;
  });
}

TEST(CArchive, TextLinesCountsAndRawBytes) {
  std::string bytes = Store([](CArchive& ar) {
    ar.WriteString("one\r\ntwo\nthree");
    ar.WriteCount(5);
    ar.WriteCount(70000);
    ar.Write("raw", 3);
  });
  // WriteString adds neither a length nor a terminator, so the text fills 5 + 4 + 5 = 14 bytes. A
  // count of 5 fits a WORD; 70000 needs the FF FF mark and a DWORD.
  EXPECT_EQ(Hex(bytes.substr(14)), "05 00 FF FF 70 11 01 00 72 61 77");
  Load(bytes, [](CArchive& ar) {
    CString line;
    ASSERT_TRUE(ar.ReadString(line));
    EXPECT_STREQ(line, "one");
    char buf[16];
    ASSERT_NE(ar.ReadString(buf, sizeof(buf) - 1), nullptr);
    EXPECT_STREQ(buf, "two");
    char five[6];
    // No newline follows "three", so only the limit of 5 keeps the read out of the count bytes.
    // The sixth element holds the terminator.
    ASSERT_NE(ar.ReadString(five, 5), nullptr);
    EXPECT_STREQ(five, "three");
    EXPECT_EQ(ar.ReadCount(), 5u);
    EXPECT_EQ(ar.ReadCount(), 70000u);
    char raw[8];
    EXPECT_EQ(ar.Read(raw, sizeof(raw)), 3u);  // short at the end, no exception
    EXPECT_EQ(std::string(raw, 3), "raw");
    EXPECT_FALSE(ar.ReadString(line));
  });
}

TEST(CArchive, DirectionIsEnforcedAndCloseGivesBackReadAhead) {
  CMemFile file;
  file.Write("0123456789", 10);
  file.SeekToBegin();
  {
    CArchive ar(&file, CArchive::load);
    EXPECT_TRUE(ar.IsLoading());
    EXPECT_EQ(ar.GetFile(), &file);
    WORD w;
    ar >> w;
    int cause = -1;
    try {
      ar << BYTE(1);
    } catch (CArchiveException* e) {
      cause = e->m_cause;
      e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::readOnly);
    // The archive reads ahead into its buffer, so Close has to move the file back to just after
    // the two bytes consumed. The refused write above was caught and does not prevent this.
    ar.Close();
  }
  EXPECT_EQ(file.GetPosition(), 2u);  // the buffered rest went back to the file

  CArchive store(&file, CArchive::store);
  int cause = -1;
  try {
    BYTE by;
    store >> by;
  } catch (CArchiveException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CArchiveException::writeOnly);
  // Ends the archive without the normal Close, after an operation that has already failed.
  store.Abort();
}

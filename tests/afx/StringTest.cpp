/*
 * Checks the narrow and wide string classes: shared storage, construction, searching, editing,
 * tokenizing, formatting, conversion and resource texts. Plain literals here are Big5 bytes under
 * code page 950, where a character's second byte can equal a backslash or a letter, and many cases
 * turn on that. Bytes() turns a result into a std::string for comparisons that owe nothing to the
 * class's own operators. Tables of cases serve where many inputs share one check. The resource
 * tests need the string table linked into the test program.
 */
#include <cstring>
#include <afx.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// "許功蓋": every character has the trail byte 0x5C, the backslash.
const char kXu[] = "許功蓋";
// "乙" is A4 41 and "兀" is A4 61: the trail bytes are 'A' and 'a'.
const char kYi[] = "乙";
const char kWu[] = "兀";

std::string Bytes(const CString& s) { return std::string(s.GetString(), s.GetLength()); }

TEST(CStringStorage, IsOnePointerAndCopiesShareUntilWritten) {
  // With only a pointer inside, length, capacity and share count must live with the characters,
  // outside the object.
  static_assert(sizeof(CString) == sizeof(char*));
  CString a("quote");
  CString b = a;
  EXPECT_EQ(a.GetString(), b.GetString());

  // Asking for a writable buffer splits b from the shared block, so the write does not show in a.
  char* p = b.GetBuffer(10);
  EXPECT_NE(p, a.GetString());
  p[0] = 'Q';
  b.ReleaseBuffer();
  EXPECT_EQ(a, "quote");
  EXPECT_EQ(b, "Quote");

  CString c = a;
  c.SetAt(1, 'U');
  c += "s";
  EXPECT_EQ(a, "quote");
  EXPECT_EQ(c, "qUotes");
}

TEST(CStringStorage, BufferCalls) {
  CString s;
  char* p = s.GetBuffer(32);
  std::strcpy(p, "abc");
  s.ReleaseBuffer();  // up to the zero
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_GE(s.GetAllocLength(), 32);

  // Sets the length to 5 and keeps "abc"; the two added places hold nothing defined until they are
  // filled.
  p = s.GetBufferSetLength(5);
  p[3] = 'd';
  p[4] = 'e';
  s.ReleaseBuffer(5);
  EXPECT_EQ(s, "abcde");
  s.ReleaseBufferSetLength(2);
  EXPECT_EQ(s, "ab");

  s.FreeExtra();
  EXPECT_EQ(s, "ab");
  s.Preallocate(100);
  EXPECT_GE(s.GetAllocLength(), 100);
  EXPECT_EQ(s, "ab");

  // A locked buffer is never shared: a copy gets its own block.
  s.LockBuffer();
  CString copy = s;
  EXPECT_NE(copy.GetString(), s.GetString());
  s.UnlockBuffer();
  CString shared = s;
  EXPECT_EQ(shared.GetString(), s.GetString());

  // GetBuffer(0) on the empty string gives a writable block of its own.
  CString e;
  // If empty strings share storage, a write there would show in the others; the new CString below
  // must still be empty.
  e.GetBuffer(0)[0] = 0;
  e.ReleaseBuffer();
  EXPECT_TRUE(e.IsEmpty());
  EXPECT_TRUE(CString().IsEmpty());
}

TEST(CStringStorage, AppendGrowsAndHandlesItsOwnText) {
  CString s;
  for (int i = 0; i < 1000; ++i) s += 'x';
  EXPECT_EQ(s.GetLength(), 1000);
  CString t("abc");
  // Source and target share one block that may move as it grows. Traced: "abc" doubles to
  // "abcabc", then the text from index 1, "bcabc", is added.
  t += t;  // own text as the argument
  t += t.GetString() + 1;
  EXPECT_EQ(t, "abcabcbcabc");
  t = t.GetString() + 3;  // assign from inside itself
  EXPECT_EQ(t, "abcbcabc");
  // Index 5 of "abcbcabc" starts "abc", which lands in front although the insertion shifts the
  // very bytes it reads.
  t.Insert(0, t.GetString() + 5);
  EXPECT_EQ(t, "abcabcbcabc");
}

TEST(CStringStorage, CopiesAcrossThreads) {
  CString shared("shared text that every thread copies");
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&shared] {
      // Copies and releases race on the shared block's count. Every seventh pass also writes to d,
      // which must take its own block and leave shared alone.
      for (int i = 0; i < 20000; ++i) {
        CString c = shared;
        CString d = c;
        if (i % 7 == 0) d += "!";
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(shared, "shared text that every thread copies");
}

TEST(CStringConstruct, Forms) {
  EXPECT_EQ(CString("abc", 2), "ab");
  EXPECT_EQ(CString('-', 3), "---");
  EXPECT_EQ(CString('-', 0), "");
  const unsigned char u[] = "uc";
  EXPECT_EQ(CString(u), "uc");
  EXPECT_TRUE(CString(static_cast<LPCSTR>(nullptr)).IsEmpty());
  EXPECT_EQ(CString(L"wide"), "wide");
  EXPECT_EQ(Bytes(CString(L"許功蓋")), kXu);

  CString s;
  s = 'c';
  EXPECT_EQ(s, "c");
  s = L"w";
  EXPECT_EQ(s, "w");
  s = static_cast<LPCSTR>(nullptr);
  EXPECT_TRUE(s.IsEmpty());

  CString embedded("a\0b", 3);
  EXPECT_EQ(embedded.GetLength(), 3);
}

TEST(CStringConstruct, OperatorsAndComparisons) {
  CString a("abc"), b("abd");
  EXPECT_EQ(a + b, "abcabd");
  EXPECT_EQ(a + "x", "abcx");
  EXPECT_EQ("x" + a, "xabc");
  EXPECT_EQ(a + 'x', "abcx");
  EXPECT_EQ('x' + a, "xabc");
  EXPECT_EQ(CString("1") + "2" + a + '3' + b, "12abc3abd");

  EXPECT_TRUE(a == "abc" && "abc" == a && a != b && a != "abd" && "abd" != a);
  EXPECT_TRUE(a < b && a < "abd" && "abb" < a);
  EXPECT_TRUE(b > a && b > "abc" && "abe" > b);
  EXPECT_TRUE(a <= a && a <= "abc" && "abc" <= a && a >= a && a >= "abc" && "abd" >= a);
  // Bytes compare unsigned: a Big5 lead byte sorts after ASCII.
  EXPECT_LT(CString("z").Compare(kXu), 0);
  EXPECT_EQ(a.Compare(nullptr) > 0, true);
  EXPECT_EQ(a[1], 'b');
  EXPECT_EQ(a[size_t(2)], 'c');
  EXPECT_THROW(a.GetAt(4), CInvalidArgException*);
}

TEST(CStringCompare, NoCaseFoldsAsciiOnly) {
  // The underscore, 0x5F, lies between 'A' (0x41) and 'a' (0x61), so it tells the folding
  // direction: folding to upper case would put it after the letter.
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"Quote", "qUOTE", 0},
      {"abc", "ABD", -1},
      {"ABD", "abc", 1},
      {"_", "a", -1},  // folds to lower case, as the C library does
      {"許功蓋ABC", "許功蓋abc", 0},
      {kYi, kWu, -1},  // trail bytes 'A' and 'a' are not letters
      {"ab", "abc", -1},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    int r = CString(c.a).CompareNoCase(c.b);
    // Only the sign matters, so any result is reduced to -1, 0 or 1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    EXPECT_EQ(CString(c.a).CollateNoCase(c.b) == 0, c.sign == 0);
  }
}

TEST(CStringDbcs, SearchesNeverStopInsideACharacter) {
  // In bytes the text is B3 5C A5 5C BB 5C, with characters at 0, 2 and 4. Offsets returned are
  // bytes, and a match counts only if it starts on a character.
  CString xu(kXu);
  EXPECT_EQ(xu.Find('\\'), -1);
  EXPECT_EQ(xu.ReverseFind('\\'), -1);
  EXPECT_EQ(xu.Find("\\"), -1);
  // 5C A5 5C occurs at byte 1 (the trail of 許 and all of 功) but is not "\功".
  EXPECT_EQ(xu.Find("\\功"), -1);
  EXPECT_EQ(xu.Find("功"), 2);
  EXPECT_EQ(xu.Find("蓋", 3), 4);
  EXPECT_EQ(xu.FindOneOf("\\/"), -1);
  EXPECT_EQ(xu.FindOneOf("x蓋"), 4);

  CString path("C:\\許功蓋\\a");
  EXPECT_EQ(path.Find('\\'), 2);
  EXPECT_EQ(path.Find('\\', 3), 9);
  EXPECT_EQ(path.ReverseFind('\\'), 9);
  EXPECT_EQ(path.Find("\\a"), 9);
  EXPECT_EQ(path.FindOneOf("\\"), 2);
  EXPECT_EQ(CString("a\\").ReverseFind('\\'), 1);

  // 'B' is the trail byte of "、"; it is no letter there.
  CString comma("甲、乙");
  EXPECT_EQ(comma.Find('B'), -1);
  EXPECT_EQ(comma.Find('A'), -1);
  EXPECT_EQ(comma.Find("、"), 2);
  // A start beyond either end finds nothing, while empty search text is found at once.
  EXPECT_EQ(comma.Find('x', 99), -1);
  EXPECT_EQ(comma.Find("x", -1), -1);
  EXPECT_EQ(comma.Find(""), 0);
}

TEST(CStringDbcs, EditsLeaveDoubleByteCharactersIntact) {
  CString s(kXu);
  EXPECT_EQ(s.Replace('\\', '/'), 0);
  EXPECT_EQ(s.Replace("\\", "/"), 0);
  EXPECT_EQ(s.Remove('\\'), 0);
  EXPECT_EQ(Bytes(s), kXu);

  CString p("a\\許功蓋\\b");
  EXPECT_EQ(p.Replace('\\', '/'), 2);
  EXPECT_EQ(Bytes(p), "a/許功蓋/b");
  p = "a\\許功蓋\\b";
  // The result is not searched again, so the two separators become four, as Remove then confirms.
  EXPECT_EQ(p.Replace("\\", "\\\\"), 2);
  EXPECT_EQ(Bytes(p), "a\\\\許功蓋\\\\b");
  EXPECT_EQ(p.Remove('\\'), 4);
  EXPECT_EQ(Bytes(p), "a許功蓋b");

  CString cases("許功蓋abcXYZ乙");
  cases.MakeUpper();
  EXPECT_EQ(Bytes(cases), "許功蓋ABCXYZ乙");
  cases.MakeLower();
  EXPECT_EQ(Bytes(cases), "許功蓋abcxyz乙");  // 乙 (A4 41) does not become 兀 (A4 61)

  CString rev("a許功b");
  rev.MakeReverse();
  EXPECT_EQ(Bytes(rev), "b功許a");

  // Trimming a backslash must not eat a trail byte.
  CString t(kXu);
  t.TrimRight('\\');
  EXPECT_EQ(Bytes(t), kXu);
  // The bytes are B3 5C 5C 5C: only the last two are backslashes, which cannot be told from the
  // end alone.
  t = "許\\\\";
  t.TrimRight("\\");
  EXPECT_EQ(Bytes(t), "許");
  t = "  許功蓋  ";
  t.Trim();
  EXPECT_EQ(Bytes(t), kXu);
  t = "、、甲、";
  t.Trim("、");
  EXPECT_EQ(Bytes(t), "甲");
}

TEST(CStringDbcs, CutsAreByBytes) {
  CString s(kXu);
  // Cuts may split a character: three bytes are 許 and the lead byte of 功.
  EXPECT_EQ(Bytes(s.Left(3)), "\xB3\x5C\xA5");
  EXPECT_EQ(Bytes(s.Mid(2, 2)), "功");
  EXPECT_EQ(Bytes(s.Mid(1, 2)), "\x5C\xA5");
  EXPECT_EQ(Bytes(s.Right(3)), "\x5C\xBB\x5C");
  EXPECT_EQ(s.GetLength(), 6);
}

TEST(CStringEdit, ClampedCutsAndEdits) {
  // Bad ranges are clamped, not refused. A negative start becomes 0 with the count unchanged, so
  // Mid(-3, 2) is "ab"; a negative count gives nothing.
  CString s("abcdef");
  struct Cut {
    CString got;
    const char* want;
  } cuts[] = {
      {s.Left(-1), ""},      {s.Left(3), "abc"},      {s.Left(99), "abcdef"},  {s.Right(2), "ef"},
      {s.Right(99), "abcdef"}, {s.Mid(4), "ef"},      {s.Mid(-3, 2), "ab"},    {s.Mid(5, 99), "f"},
      {s.Mid(99), ""},       {s.Mid(2, -1), ""},      {s.Mid(0, INT_MAX), "abcdef"},
  };
  for (const auto& c : cuts) EXPECT_EQ(c.got, c.want);

  CString e("abcdef");
  // Delete and Insert return the new length. Starts below 0 count as 0; beyond the end Delete does
  // nothing and Insert appends.
  EXPECT_EQ(e.Delete(1, 2), 4);
  EXPECT_EQ(e, "adef");
  EXPECT_EQ(e.Delete(-5, 1), 3);
  EXPECT_EQ(e, "def");
  EXPECT_EQ(e.Delete(2, 99), 2);
  EXPECT_EQ(e.Delete(9, 1), 2);
  EXPECT_EQ(e.Insert(1, 'x'), 3);
  EXPECT_EQ(e, "dxe");
  EXPECT_EQ(e.Insert(99, "yz"), 5);
  EXPECT_EQ(e.Insert(-1, "<"), 6);
  EXPECT_EQ(e, "<dxeyz");

  CString r("one two one two one");
  EXPECT_EQ(r.Replace("one", "1"), 3);
  EXPECT_EQ(r, "1 two 1 two 1");
  // A null replacement deletes each match, leaving the spaces on both sides.
  EXPECT_EQ(r.Replace("two", nullptr), 2);
  EXPECT_EQ(r, "1  1  1");
  EXPECT_EQ(r.Replace("", "x"), 0);
  CString aa("aaaa");
  // Matches do not overlap: the search goes on behind each one, so four letters give two.
  EXPECT_EQ(aa.Replace("aa", "b"), 2);
  EXPECT_EQ(aa, "bb");

  CString w(" \t x y \r\n");
  w.TrimLeft();
  EXPECT_EQ(w, "x y \r\n");
  w.TrimRight();
  EXPECT_EQ(w, "x y");
  CString z("xxhixx");
  z.TrimLeft('x');
  EXPECT_EQ(z, "hixx");
  // The argument is a set of characters, not a prefix, so their order does not matter.
  z.Trim("xh");
  EXPECT_EQ(z, "i");

  EXPECT_EQ(CString("123abc").SpanIncluding("0123456789"), "123");
  EXPECT_EQ(CString("abc;def").SpanExcluding(";,"), "abc");
  EXPECT_EQ(CString("甲乙;丙").SpanExcluding(";"), "甲乙");

  CString c("abc");
  c.Empty();
  EXPECT_TRUE(c.IsEmpty());
}

TEST(CStringTokenize, SkipsEmptyTokensAndEndsWithMinusOne) {
  struct Case {
    const char* text;
    const char* delims;
    std::vector<std::string> tokens;
  } cases[] = {
      {"a,b,c", ",", {"a", "b", "c"}},
      {"a,,b,", ",", {"a", "b"}},
      {",,x", ",", {"x"}},
      {"a; b;;c ", "; ", {"a", "b", "c"}},
      {"", ",", {}},
      {",,,", ",", {}},
      {"甲、乙、", "、", {"甲", "乙"}},
      {"甲、乙", "B", {"甲、乙"}},  // 'B' is only a trail byte here
      {"許功蓋\\x", "\\", {"許功蓋", "x"}},
      {"rest", "", {"rest"}},
  };
  for (const auto& c : cases) {
    CString s(c.text);
    std::vector<std::string> got;
    // pos is the cursor: it starts at 0, moves past each token, and becomes -1 on the call that
    // finds none.
    int pos = 0;
    // The bound turns a cursor that fails to advance into a failed check instead of an endless
    // loop.
    for (int guard = 0; guard < 20; ++guard) {
      CString t = s.Tokenize(c.delims, pos);
      if (pos == -1) {
        EXPECT_TRUE(t.IsEmpty());
        break;
      }
      got.push_back(Bytes(t));
    }
    EXPECT_EQ(pos, -1) << c.text;
    EXPECT_EQ(got, c.tokens) << c.text;
  }
}

TEST(CStringFormat, Table) {
  CString s;
  struct Case {
    CString got;
    const char* want;
  };
  // Generic, so each argument reaches the variadic Format with the type written in its row.
  auto f = [](const char* fmt, auto... args) {
    CString r;
    r.Format(fmt, args...);
    return r;
  };
  Case cases[] = {
      {f("%d", 42), "42"},
      {f("%.2f", 12.345), "12.35"},
      {f("%8.3f|", -1.5), "  -1.500|"},
      {f("%-6s|", "ab"), "ab    |"},
      {f("%05d", -42), "-0042"},
      {f("%x %X", 255u, 255u), "ff FF"},
      {f("%I64d", static_cast<INT64>(LLONG_MIN)), "-9223372036854775808"},
      {f("%I64u", static_cast<UINT64>(ULLONG_MAX)), "18446744073709551615"},
      {f("%I64x", static_cast<UINT64>(0x1234567890ABCDEFull)), "1234567890abcdef"},
      {f("%12I64d|", static_cast<INT64>(7)), "           7|"},
      {f("%I32d", -3), "-3"},
      {f("%ld", static_cast<LONG>(-5)), "-5"},
      {f("%lu", static_cast<DWORD>(4000000000u)), "4000000000"},
      {f("%ld", -7L), "-7"},
      {f("%Iu", static_cast<size_t>(9)), "9"},
      {f("%hs|%ws", "n", L"w"), "n|w"},
      {f("%s %d", "台積電", 2330), "台積電 2330"},
      {f("%5s|", "許"), "   許|"},
      {f("%c%%", 'A'), "A%"},
      {f("%.3s", "abcdef"), "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Single-number formats take a shortcut; its digits must be the C library's.
TEST(CStringFormat, ShortcutFormsMatchTheCLibrary) {
  // The values cover signed zero, ties such as 0.125 at two places, decimals that binary cannot
  // hold exactly, and sizes far beyond a 64-bit integer.
  const double doubles[] = {0.0, -0.0, 0.125, 0.375, 2.675, 612.5, -1.005, 1e-7, 123456789.987654321,
                            1e300, -3.14159, 0.995, 9.995, 1.0 / 3};
  const char* doubleFormats[] = {"%.2f", "%.0f", "%.3f", "%f", "%.9f", "%lf"};
  for (double d : doubles)
    for (const char* f : doubleFormats) {
      // 1e300 has 301 digits before the point, so "%.9f" needs 311 characters and the zero.
      char want[512];
      std::snprintf(want, sizeof(want), f, d);
      CString got;
      got.Format(f, d);
      EXPECT_EQ(got, want) << f << " " << d;
    }
  const int ints[] = {0, 1, -1, INT_MAX, INT_MIN, 2330};
  for (int i : ints) {
    char want[64];
    std::snprintf(want, sizeof(want), "%d", i);
    CString got;
    got.Format("%d", i);
    EXPECT_EQ(got, want);
    got.Format("%u", static_cast<unsigned>(i));
    std::snprintf(want, sizeof(want), "%u", static_cast<unsigned>(i));
    EXPECT_EQ(got, want);
  }
  CString s("keep");
  s.AppendFormat("%I64d", static_cast<INT64>(-5000000000LL));
  EXPECT_EQ(s, "keep-5000000000");
  s.Format("%s", static_cast<const char*>(nullptr));
  EXPECT_EQ(s, "(null)");
}

TEST(CStringFormat, LongOutputsAndSelfReference) {
  std::string big(3000, 'q');
  CString s;
  s.Format("<%s>", big.c_str());
  EXPECT_EQ(s.GetLength(), 3002);
  EXPECT_EQ(Bytes(s), "<" + big + ">");
  s.Format("%-1500d|", 1);
  EXPECT_EQ(s.GetLength(), 1501);
  EXPECT_EQ(s[1500], '|');

  // The string itself as an argument: formatting must not read what it overwrites.
  CString self("abc");
  self.Format("%s-%s", self.GetString(), self.GetString());
  EXPECT_EQ(self, "abc-abc");
  CString longSelf(big.c_str());
  // The result is longer than the source's own text, so its block may have to be replaced while
  // still being read.
  longSelf.Format("%s!", longSelf.GetString());
  EXPECT_EQ(Bytes(longSelf), big + "!");

  CString a("x=");
  a.AppendFormat("%d,%s", 5, "y");
  a.AppendFormat("%s", big.c_str());
  EXPECT_EQ(Bytes(a), "x=5,y" + big);
}

TEST(CStringW, WideTextAndConversions) {
  static_assert(sizeof(CStringW) == sizeof(wchar_t*));
  // Narrow text is converted by code page, so six bytes become three units. Searches then count
  // characters, and no trail byte is left to pass for a backslash.
  CStringW w(kXu);
  EXPECT_EQ(w.GetLength(), 3);
  EXPECT_EQ(w, L"許功蓋");
  EXPECT_EQ(Bytes(CString(w)), kXu);
  EXPECT_EQ(w.Find(L'功'), 1);
  EXPECT_EQ(w.Find(L"蓋"), 2);
  EXPECT_EQ(w.Find(L'\\'), -1);
  EXPECT_EQ(w.Mid(1), L"功蓋");
  EXPECT_EQ(w.Left(1) + L"-" + w.Right(1), L"許-蓋");

  CStringW f;
  f.Format(L"%s=%d %S", L"量", 12, "n");
  EXPECT_EQ(f, L"量=12 n");
  f.Format(L"%I64d", static_cast<INT64>(-1));
  EXPECT_EQ(f, L"-1");
  std::wstring big(3000, L'w');
  f.Format(L"%s.", big.c_str());
  EXPECT_EQ(f.GetLength(), 3001);

  CStringW c = w;
  c += L"x";
  EXPECT_EQ(w, L"許功蓋");
  EXPECT_TRUE(CStringW(L"abc") < CStringW(L"abd"));
  EXPECT_EQ(CStringW(L"ABC").CompareNoCase(L"abc"), 0);
  CStringW r(L"a-b-c");
  EXPECT_EQ(r.Replace(L"-", L"+="), 2);
  EXPECT_EQ(r, L"a+=b+=c");

  // The ATL-style helpers.
  EXPECT_STREQ(CW2A(L"許功蓋"), kXu);
  // The helpers own their converted text, so each result is used within the expression that made
  // it.
  EXPECT_STREQ(CA2W(kXu), L"許功蓋");
  EXPECT_STREQ(CA2W("\xB3\x5C", CP_UTF8), L"\xFFFD\\");  // not UTF-8: replaced
  EXPECT_STREQ(CW2A(L"許", CP_UTF8), "\xE8\xA8\xB1");
  EXPECT_STREQ(CW2A(L"\x0E01"), "?");  // no Thai in code page 950
  EXPECT_STREQ(CT2A("same"), "same");
  EXPECT_STREQ(CT2W("t"), L"t");
  EXPECT_EQ(static_cast<LPSTR>(CW2A(nullptr)), nullptr);
}

}  // namespace

namespace {

// Strings come from the test program's own table (afxTestTexts.rc).
TEST(CStringResource, LoadsTextsByNumberWholeEvenWhenLong) {
  CString s;
  ASSERT_TRUE(s.LoadString(100));
  EXPECT_EQ(s, "許功蓋");
  // The pointer carries a number, not an address; the constructor must see that and load the
  // string instead of reading memory.
  EXPECT_EQ(CString(MAKEINTRESOURCE(100)), "許功蓋");
  // Longer than any first guess at the buffer: the whole text arrives.
  ASSERT_TRUE(s.LoadString(101));
  EXPECT_EQ(s.GetLength(), 280);
  EXPECT_EQ(s.Right(2), "十");
}

TEST(CStringResource, MissingStringFailsAndKeepsTheText) {
  CString s("keep");
  EXPECT_FALSE(s.LoadString(12345));
  EXPECT_EQ(s, "keep");
  EXPECT_TRUE(CString(MAKEINTRESOURCE(12345)).IsEmpty());
}

}  // namespace

// Code-page conversions, lead bytes, thread locale and the ANSI character and
// lstr helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "errhandlingapi.h"
#include "winerror.h"
#include "winnls.h"
#include "zwin/Utf8.h"

namespace {

// "許功蓋" compiles to Big5 bytes whose trail bytes are all 0x5C.
const char kBig5[] = "許功蓋";

// Converts in two calls: the first, with no buffer, asks for the size, and the second must write
// exactly that many bytes. The length is passed explicitly, so no terminator is counted or stored.
// A failed call or an empty input gives n = 0 and so an empty string, and a caller that needs the
// reason must read the last error.
std::string ToBytes(UINT cp, const std::wstring& wide, DWORD flags = 0) {
  int n = WideCharToMultiByte(cp, flags, wide.c_str(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n > 0 ? n : 0), '\0');
  if (n > 0) {
    EXPECT_EQ(WideCharToMultiByte(cp, flags, wide.c_str(), int(wide.size()), out.data(), n, nullptr, nullptr), n);
  }
  return out;
}

// The same two calls in the other direction. The explicit length lets a test pass text that ends
// in the middle of a character, and the result holds replacement characters unless flags ask for a
// failure.
std::wstring ToWide(UINT cp, const std::string& bytes, DWORD flags = 0) {
  int n = MultiByteToWideChar(cp, flags, bytes.data(), int(bytes.size()), nullptr, 0);
  std::wstring out(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) {
    EXPECT_EQ(MultiByteToWideChar(cp, flags, bytes.data(), int(bytes.size()), out.data(), n), n);
  }
  return out;
}

}  // namespace

// Checks both directions for the same text. CP_ACP and CP_THREAD_ACP are expected to give the Big5
// bytes, so this test depends on the code page and the thread locale being at their defaults when
// it starts.
TEST(CodePageConvert, RoundTripsEachCodePage) {
  const std::wstring wide = L"許功蓋 abc";
  struct Case {
    UINT cp;
    std::string bytes;
  } cases[] = {
      {950, std::string(kBig5) + " abc"},
      {CP_ACP, std::string(kBig5) + " abc"},
      {CP_THREAD_ACP, std::string(kBig5) + " abc"},  // thread locale 1028
      {936, "\xD4\x53\xB9\xA6\xC9\x77 abc"},  // GBK holds the traditional forms too
      {CP_UTF8, "\xE8\xA8\xB1\xE5\x8A\x9F\xE8\x93\x8B abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp);
    EXPECT_EQ(ToBytes(c.cp, wide), c.bytes);
    EXPECT_EQ(ToWide(c.cp, c.bytes), wide);
  }
}

// A length of -1 means "up to and including the terminator". For kBig5 that is 6 bytes plus a zero
// read and 4 wide characters returned; for "plain" it is 6 and 6.
TEST(CodePageConvert, MinusOneCountsTheTerminatorAndSmallBuffersFail) {
  // The Big5 text (non-ASCII path) and a plain ASCII one (fast path).
  for (const char* text : {kBig5, "plain"}) {
    SCOPED_TRACE(text);
    int need = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring expect = ToWide(CP_ACP, text);
    ASSERT_EQ(need, int(expect.size()) + 1);
    wchar_t wide[16];
    // A buffer of exactly the reported size must do, terminator included.
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, need), need);
    EXPECT_EQ(wide[need - 1], L'\0');
    EXPECT_EQ(std::wstring(wide), expect);

    // The last error is cleared first, so that a code left by an earlier call can't satisfy the
    // check below.
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, need - 1), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));

    int bytes = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    // Going back, the count is in bytes: 7 for the three double-byte characters and 6 for "plain".
    ASSERT_EQ(bytes, int(std::strlen(text)) + 1);
    char back[16];
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, back, bytes, nullptr, nullptr), bytes);
    EXPECT_STREQ(back, text);
    SetLastError(0);
    // One byte short fails outright with 0 instead of reporting a partial count. The contents of
    // back are compared before this call, since nothing is promised about them after it.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, back, bytes - 1, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  }
}

// Runs every bad input twice: with no flags the damage is replaced, with MB_ERR_INVALID_CHARS the
// whole call fails. How much is replaced matters. E4 B8 begins a three-byte sequence, so both
// bytes become one U+FFFD and the "A" survives, while C0 can't begin any sequence, so C0 and 80
// count separately. In Big5, A4 before "1" loses the lead byte alone and the "1" is read again as
// itself.
TEST(CodePageConvert, InvalidInputIsReplacedOrRejected) {
  struct Case {
    UINT cp;
    std::string bytes;
    std::wstring replaced;
  } cases[] = {
      {CP_UTF8, "\xE4\xB8" "A", L"\xFFFD" L"A"},   // a cut sequence is one bad character
      {CP_UTF8, "a\xC0\x80", L"a\xFFFD\xFFFD"},    // overlong NUL
      {CP_UTF8, "\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},  // a surrogate
      {950, "a\xA4", L"a?"},                        // lead byte at the end
      {950, "\xA4" "1b", L"?1b"},                   // lead byte without a trail byte
      {936, "\xD0", L"?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ToWide(c.cp, c.bytes), c.replaced);
    wchar_t out[8];
    SetLastError(0);
    // Eight wide characters are more than any case needs, so the failure can't come from the
    // buffer size.
    EXPECT_EQ(MultiByteToWideChar(c.cp, MB_ERR_INVALID_CHARS, c.bytes.data(), int(c.bytes.size()), out, 8), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
  }
}

// The replacement takes the place of the whole emoji, so the output is four bytes: a, the
// replacement, b and the zero. The default is "?", and a caller's own character takes precedence
// over it.
TEST(CodePageConvert, UnmappableWideCharactersUseTheDefaultChar) {
  const wchar_t text[] = L"a\U0001F600b";  // no emoji in Big5 or GBK
  for (UINT cp : {950u, 936u}) {
    SCOPED_TRACE(cp);
    char out[8] = {};
    BOOL used = FALSE;
    EXPECT_EQ(WideCharToMultiByte(cp, 0, text, -1, out, sizeof(out), nullptr, &used), 4);
    EXPECT_STREQ(out, "a?b");
    EXPECT_TRUE(used);
    EXPECT_EQ(WideCharToMultiByte(cp, 0, text, -1, out, sizeof(out), "*", &used), 4);
    EXPECT_STREQ(out, "a*b");
    // The flag still holds TRUE from the call before, so FALSE here shows that the call writes it
    // even when nothing was replaced.
    EXPECT_EQ(WideCharToMultiByte(cp, 0, L"ab", -1, out, sizeof(out), "*", &used), 3);
    EXPECT_FALSE(used);
  }

  // UTF-8 has no default char: a lone surrogate becomes U+FFFD, or fails.
  const wchar_t surrogate[] = {L'x', wchar_t(0xD800), 0};
  char out[8] = {};
  // Five bytes: x, the three bytes of U+FFFD and the zero.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, surrogate, -1, out, sizeof(out), nullptr, nullptr), 5);
  EXPECT_STREQ(out, "x\xEF\xBF\xBD");
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, surrogate, -1, out, sizeof(out), nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
  BOOL used = FALSE;
  SetLastError(0);
  // Asking whether a default character was used is itself an error for UTF-8, even though "x"
  // would convert without trouble.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"x", -1, out, sizeof(out), nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

// Each case holds its call in a lambda, because the call must run after the last error is cleared
// in the loop and not while the table is built. The lambdas share the two small buffers by
// reference; no case looks at what is in them. Apart from the argument named in the label, the
// input is a plain "a" that would convert.
TEST(CodePageConvert, BadArgumentsFailWithWindowsCodes) {
  wchar_t wide[8];
  char bytes[8];
  struct Case {
    const char* what;
    std::function<int()> call;
    DWORD error;
  } cases[] = {
      {"unknown code page", [&] { return MultiByteToWideChar(1234, 0, "a", -1, wide, 8); }, ERROR_INVALID_PARAMETER},
      {"mac code page", [&] { return MultiByteToWideChar(CP_MACCP, 0, "a", -1, wide, 8); }, ERROR_INVALID_PARAMETER},
      {"null input", [&] { return MultiByteToWideChar(950, 0, nullptr, -1, wide, 8); }, ERROR_INVALID_PARAMETER},
      {"zero length", [&] { return MultiByteToWideChar(950, 0, "a", 0, wide, 8); }, ERROR_INVALID_PARAMETER},
      {"null output with a size", [&] { return MultiByteToWideChar(950, 0, "a", -1, nullptr, 8); },
       ERROR_INVALID_PARAMETER},
      {"flags on UTF-8", [&] { return MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", -1, wide, 8); },
       ERROR_INVALID_FLAGS},
      {"precomposed and composite",
       [&] { return MultiByteToWideChar(950, MB_PRECOMPOSED | MB_COMPOSITE, "a", -1, wide, 8); }, ERROR_INVALID_FLAGS},
      {"wide, unknown code page", [&] { return WideCharToMultiByte(1234, 0, L"a", -1, bytes, 8, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"wide, strict flag on Big5",
       [&] { return WideCharToMultiByte(950, WC_ERR_INVALID_CHARS, L"a", -1, bytes, 8, nullptr, nullptr); },
       ERROR_INVALID_FLAGS},
      {"wide, negative size", [&] { return WideCharToMultiByte(950, 0, L"a", -1, bytes, -1, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_EQ(c.call(), 0);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

// A service's Big5 text as each edition shows it: the traditional edition
// keeps its bytes, the simplified one reads simplified characters in GBK.
TEST(ServerText, TheSimplifiedEditionReadsSimplifiedCharacters) {
  // The text starts as UTF-8 and is converted at run time, because ordinary literals in this
  // source compile to Big5 and couldn't hold the simplified characters.
  auto big5 = [](const char8_t* utf8) { return zwin::FromUtf8(reinterpret_cast<const char*>(utf8), 950); };
  auto gbk = [](const char8_t* utf8) { return zwin::FromUtf8(reinterpret_cast<const char*>(utf8), 936); };
  const struct {
    const char8_t *in, *simplified;
  } cases[] = {
      {u8"歷史委託", u8"历史委托"},
      {u8"帳號 2330 台積電", u8"账号 2330 台积电"},  // the account sense
      {u8"刪單成功", u8"删单成功"},
      {u8"ok 123", u8"ok 123"},  // no Chinese: as it is
      {u8"", u8""},
  };
  // ServerTextToAnsi follows the code page last set, so the page is switched before each check.
  // The same input gives converted GBK under 936 and its own bytes back under 950.
  for (const auto& c : cases) {
    const std::string in = big5(c.in);
    zwin::SetAnsiCodePage(936);
    EXPECT_EQ(zwin::ServerTextToAnsi(in, 950), gbk(c.simplified)) << reinterpret_cast<const char*>(c.in);
    zwin::SetAnsiCodePage(950);
    EXPECT_EQ(zwin::ServerTextToAnsi(in, 950), in) << "the traditional edition: the same bytes";
  }
  // A fixed field is cut at a whole character and keeps room for its zero.
  // (Simplified literals stay out of the checks' own texts: those are CP950.)
  const struct {
    const char8_t *in, *field;
  } fields[] = {{u8"a歷史委託", u8"a历"}, {u8"歷史", u8"历史"}};
  zwin::SetAnsiCodePage(936);
  for (const auto& f : fields) {
    // The limit of 5 includes the zero, which leaves four bytes for text. "a歷史委託" has room for "a"
    // and one character, 3 bytes, because the next would end at byte 5. "歷史" is exactly four bytes
    // and fits whole.
    const std::string cut = zwin::ServerTextToAnsi(big5(f.in), 950, 5), expected = gbk(f.field);
    EXPECT_EQ(cut, expected);
  }
  // A fixed-length record keeps every character's width: the fields stay where they were.
  const std::string record = big5(u8"2330台積電  ") + std::string("\0\0", 2) + big5(u8"成交");
  // The explicit length of 2 keeps both zeros, where a plain literal would end at the first. The
  // first field takes 4 + 6 + 2 = 12 bytes, the zeros bytes 12 and 13, and the last field starts
  // at 14, before and after conversion. The conversion therefore must not stop at a zero as it
  // would for a string.
  const std::string simplified = gbk(u8"2330台积电  ") + std::string("\0\0", 2) + gbk(u8"成交");
  EXPECT_EQ(zwin::ServerRecordToAnsi(record, 950), simplified);
  // Half a character has nothing to convert to, so the byte must come through unchanged; a "?" in
  // its place would alter the record.
  const std::string cutLead = big5(u8"電").substr(0, 1);
  EXPECT_EQ(zwin::ServerRecordToAnsi("ab" + cutLead, 950), "ab" + cutLead) << "a lead byte the record cut off";
  // Puts the default page back, which the Big5 expectations of other tests rely on, and checks
  // that the record is then left untouched.
  zwin::SetAnsiCodePage(950);
  EXPECT_EQ(zwin::ServerRecordToAnsi(record, 950), record);
}

// Covers the queries that describe a code page, including which numbers they accept.
TEST(CodePageInfo, DescribesTheCodePages) {
  EXPECT_EQ(GetACP(), 950u);
  EXPECT_EQ(GetOEMCP(), 950u);
  EXPECT_TRUE(IsValidCodePage(950));
  EXPECT_TRUE(IsValidCodePage(936));
  EXPECT_TRUE(IsValidCodePage(CP_UTF8));
  // CP_ACP stands for another page and isn't one itself, so it is refused here although GetCPInfo
  // below resolves it.
  EXPECT_FALSE(IsValidCodePage(CP_ACP));
  EXPECT_FALSE(IsValidCodePage(1234));

  CPINFO info;
  ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
  EXPECT_EQ(info.MaxCharSize, 2u);
  EXPECT_EQ(info.DefaultChar[0], '?');
  // The lead bytes are listed as first and last value of each range, ended by a zero: one range,
  // 0x81 to 0xFE.
  EXPECT_EQ(info.LeadByte[0], 0x81);
  EXPECT_EQ(info.LeadByte[1], 0xFE);
  EXPECT_EQ(info.LeadByte[2], 0);
  CPINFOEXA ex;
  ASSERT_TRUE(GetCPInfoExA(CP_UTF8, 0, &ex));
  EXPECT_EQ(ex.MaxCharSize, 4u);
  EXPECT_EQ(ex.LeadByte[0], 0);
  EXPECT_EQ(ex.CodePage, 65001u);
  SetLastError(0);
  EXPECT_FALSE(GetCPInfo(1234, &info));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));

  // 0xA4 lies inside the lead range. 0x5C, the trail byte of all three characters in kBig5, lies
  // outside it, and 0x80 is just below its start.
  EXPECT_TRUE(IsDBCSLeadByte(0xA4));
  EXPECT_FALSE(IsDBCSLeadByte(0x5C));
  EXPECT_FALSE(IsDBCSLeadByte(0x80));
  EXPECT_TRUE(IsDBCSLeadByteEx(936, 0xD0));
  EXPECT_FALSE(IsDBCSLeadByteEx(CP_UTF8, 0xE4));
  SetLastError(0);
  // FALSE can mean "not a lead byte" or "no such code page"; the last error tells the two apart.
  EXPECT_FALSE(IsDBCSLeadByteEx(1234, 0xA4));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

// A language id is the sublanguage shifted left by ten bits plus the primary language. Traditional
// Chinese is 1 * 1024 + 4 = 1028 and simplified Chinese 2 * 1024 + 4 = 2052; the default sort
// order adds nothing.
TEST(ThreadLocale, IsPerThreadAndDrivesThreadCodePage) {
  EXPECT_EQ(GetThreadLocale(), 1028u);
  EXPECT_EQ(GetUserDefaultLCID(), 1028u);
  EXPECT_EQ(GetSystemDefaultLCID(), 1028u);
  EXPECT_EQ(GetUserDefaultLangID(), MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL));
  EXPECT_EQ(PRIMARYLANGID(GetUserDefaultLangID()), LANG_CHINESE);
  EXPECT_EQ(SUBLANGID(GetUserDefaultLangID()), SUBLANG_CHINESE_TRADITIONAL);

  const LCID prc = MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);
  ASSERT_EQ(prc, 2052u);
  ASSERT_TRUE(SetThreadLocale(prc));
  EXPECT_EQ(GetThreadLocale(), prc);
  const std::wstring simplified = L"\x8BB8";  // 许, which Big5 lacks
  // CP_THREAD_ACP is looked up from the thread's locale at the time of the call, so after the
  // change it means GBK.
  EXPECT_EQ(ToBytes(CP_THREAD_ACP, simplified), "\xD0\xED");
  LCID other = 0;
  // A new thread starts from the default and doesn't inherit its creator's locale. The join makes
  // it valid to read other afterwards.
  std::thread([&] { other = GetThreadLocale(); }).join();
  EXPECT_EQ(other, 1028u);

  SetLastError(0);
  // A refused locale must leave the current one in place.
  EXPECT_FALSE(SetThreadLocale(0x12345678));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetThreadLocale(), prc);
  // LOCALE_USER_DEFAULT is resolved to 1028 and not stored as given. This also restores the thread
  // for later tests, as CP_THREAD_ACP depends on it.
  ASSERT_TRUE(SetThreadLocale(LOCALE_USER_DEFAULT));
  EXPECT_EQ(GetThreadLocale(), 1028u);
}

// The offsets in starts are a at 0, the double-byte characters at 1, 3 and 5, the real backslash
// at 7, b at 8 and the terminator at 9. Bytes 2, 4 and 6 are also 0x5C, so a step that looked at
// single bytes would take them for backslashes.
TEST(CharStep, StepsWholeCharactersOverTrailBackslashes) {
  const std::string text = std::string("a") + kBig5 + "\\b";  // a 許 功 蓋 \ b
  const char* s = text.c_str();
  const int starts[] = {0, 1, 3, 5, 7, 8, 9};
  const char* p = s;
  for (size_t i = 1; i < std::size(starts); ++i) {
    p = CharNextA(p);
    EXPECT_EQ(p - s, starts[i]);
  }
  EXPECT_EQ(CharNextA(p), p);  // stays on the terminator
  // Walks the same offsets backwards. The start of the string is needed for this, since a byte
  // before p can't be told to be a trail byte from its value alone.
  for (size_t i = std::size(starts) - 1; i > 0; --i) {
    p = CharPrevA(s, p);
    EXPECT_EQ(p - s, starts[i - 1]);
  }
  // At the start there is nothing before, so the pointer stays.
  EXPECT_EQ(CharPrevA(s, s), s);
  // From a trail byte 0x5C, the previous character is the one it belongs to.
  EXPECT_EQ(CharPrevA(s, s + 4) - s, 3);
  EXPECT_EQ(CharPrevExA(936, s, s + 3, 0) - s, 1);
  // From offset 1 the step is one byte, to 2, where Big5 would go to 3.
  EXPECT_EQ(CharNextExA(CP_UTF8, s + 1, 0) - s, 2);  // UTF-8 has no lead bytes here
  // A lead byte before the terminator is one byte.
  const char* lone = "\xA4";
  // Stepping two bytes here would jump over the terminator and out of the string.
  EXPECT_EQ(CharNextA(lone) - lone, 1);
}

TEST(CharCase, ChangesAsciiLettersOnly) {
  // 兀 is A4 61 and 乙 A4 41: their trail bytes look like 'a' and 'A'.
  char text[] = "ab兀乙許Yz";
  // If the trail byte of 兀 were raised from 61 to 41, the character would turn into 乙, so case
  // changes must skip both bytes of a pair.
  CharUpperA(text);
  EXPECT_STREQ(text, "AB兀乙許YZ");
  CharLowerA(text);
  EXPECT_STREQ(text, "ab兀乙許yz");
  char buf[] = "x兀y";
  // The count is in bytes: x is one and 兀 two, which leaves the y out of reach and in lower case.
  EXPECT_EQ(CharUpperBuffA(buf, 3), 3u);  // stops inside: only x and the whole 兀
  EXPECT_STREQ(buf, "X兀y");
  // A small value in place of a pointer is taken as a single character, and the changed character
  // comes back in the same form.
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(CharUpperA(reinterpret_cast<LPSTR>(ULONG_PTR('q')))), ULONG_PTR('Q'));
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(CharLowerA(reinterpret_cast<LPSTR>(ULONG_PTR('Q')))), ULONG_PTR('q'));

  EXPECT_TRUE(IsCharAlphaA('g'));
  EXPECT_FALSE(IsCharAlphaA('5'));
  EXPECT_FALSE(IsCharAlphaA(char(0xA4)));
  EXPECT_TRUE(IsCharAlphaNumericA('5'));
  EXPECT_TRUE(IsCharUpperA('G'));
  EXPECT_FALSE(IsCharUpperA('g'));
  EXPECT_TRUE(IsCharLowerA('g'));
}

TEST(LString, CopyConcatAndLength) {
  char buf[8];
  std::memset(buf, 'x', sizeof(buf));
  // The size includes the terminator, so 5 copies "abcd" and a zero. buf[5] keeps its filler,
  // which shows that nothing is written past the limit.
  EXPECT_EQ(lstrcpynA(buf, "abcdefghij", 5), buf);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(buf[5], 'x');
  // A size of 1 has room for the terminator alone.
  lstrcpynA(buf, "abc", 1);
  EXPECT_STREQ(buf, "");
  lstrcpyA(buf, "ab");
  lstrcatA(buf, "cd");
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(lstrlenA(buf), 4);
  EXPECT_EQ(lstrlenA(nullptr), 0);
  // The length is in bytes: three characters of two bytes.
  EXPECT_EQ(lstrlenA(kBig5), 6);
}

// Letters are compared first and case decides only on a tie. "Ab" and "aB" tie on letters, and at
// the first position the lower-case a sorts earlier, so the result is 1. With its hyphen passed
// over, "co-op" reads as "coop" and o sorts after b; by bytes the hyphen would have put it first.
TEST(LString, CompareInWordSortOrder) {
  struct Case {
    const char* a;
    const char* b;
    int cmp;   // lstrcmp
    int icmp;  // lstrcmpi
  } cases[] = {
      {"a", "B", -1, -1},     // letters by letter, not by byte
      {"a", "A", -1, 0},      // lowercase first
      {"Ab", "aB", 1, 0},     // the first case difference decides
      {"abc", "ABD", -1, -1},
      {"1", "a", -1, -1},     // digits before letters
      {"_", "0", -1, -1},     // symbols before digits
      {"co-op", "cob", 1, 1},   // a hyphen weighs next to nothing
      {"coop", "cop", -1, -1},
      {"ab", "abc", -1, -1},
      {"z", "許", -1, -1},    // double-byte characters after letters
      {"許功", "許功", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(lstrcmpA(c.a, c.b), c.cmp);
    // Swapping the arguments must give exactly the opposite sign, or sorting with this function
    // would be inconsistent.
    EXPECT_EQ(lstrcmpA(c.b, c.a), -c.cmp);
    EXPECT_EQ(lstrcmpiA(c.a, c.b), c.icmp);
  }
  // A null pointer sorts before text and equals another null.
  EXPECT_LT(lstrcmpA(nullptr, "a"), 0);
  EXPECT_EQ(lstrcmpA(nullptr, nullptr), 0);
}

TEST(Wsprintf, WindowsFormats) {
  struct Case {
    std::string got;
    std::string expect;
  };
  // Formats into 1024 bytes, the most wsprintfA writes, and checks that the returned count leaves
  // out the terminator.
  auto fmt = [](const char* f, auto... args) {
    char out[1024];
    int n = wsprintfA(out, f, args...);
    EXPECT_EQ(n, int(std::strlen(out)));
    return std::string(out);
  };
  // The calls run while this table is built, so the count check inside fmt reports before the loop
  // compares any text. In "%05d" the sign uses one of the five places, giving -0042. A precision
  // pads numbers, 7 to 007, but cuts strings, "abcdef" to "ab".
  Case cases[] = {
      {fmt("%d|%i|%u", -5, 7, 4000000000u), "-5|7|4000000000"},
      {fmt("%05d|%-5d|%5d", -42, 7, 7), "-0042|7    |    7"},
      {fmt("%x|%X|%#x|%#X|%08X", 255, 255, 255, 255, 0xBEEFu), "ff|FF|0xff|0XFF|0000BEEF"},
      {fmt("%lu|%ld", DWORD(4294967295u), LONG(-1)), "4294967295|-1"},
      {fmt("%I64d|%I64u", -(1LL << 40), 1ULL << 63), "-1099511627776|9223372036854775808"},
      // Pointer-sized: the whole value, and what follows reads its own argument.
      {fmt("%Id|%Ix|%s|%I32d", INT_PTR(-(1LL << 40)), UINT_PTR(0xABCDEF012345ULL), "after", -7),
       "-1099511627776|abcdef012345|after|-7"},
      {fmt("%.3d|%.2s|%5s|%-4s|", 7, "abcdef", "ab", "ab"), "007|ab|   ab|ab  |"},
      {fmt("%s|%hs|%ls|%S", kBig5, "h", L"許功蓋", L"w"), std::string(kBig5) + "|h|" + kBig5 + "|w"},
      {fmt("%c%c|%C|%lc", 'o', 'k', L'許', L'x'), std::string("ok|") + std::string(kBig5, 2) + "|x"},
      {fmt("100%%"), "100%"},
      {fmt("%s", static_cast<const char*>(nullptr)), "(null)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expect);
}

TEST(Wsprintf, StopsAt1024Bytes) {
  std::string big(2000, 'x');
  char out[1100];
  std::memset(out, '#', sizeof(out));
  // Of the 2000 characters 1023 are kept, then the zero at index 1023, and "%d" adds nothing. The
  // buffer is larger than the limit so that the "#" at 1024 shows any write beyond it.
  EXPECT_EQ(wsprintfA(out, "%s%d", big.c_str(), 5), 1023);
  EXPECT_EQ(out[1022], 'x');
  EXPECT_EQ(out[1023], '\0');
  EXPECT_EQ(out[1024], '#');

  std::string nearly(1020, 'y');
  // 1020 characters leave three places, so "00012" is cut to "000": the limit can fall inside a
  // number.
  EXPECT_EQ(wsprintfA(out, "%s%05d", nearly.c_str(), 12), 1023);
  EXPECT_EQ(std::string(out + 1020), "000");
}

// The Microsoft C runtime additions: bounded printf forms, the _s copies,
// number formatting, case mapping and path splitting.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zwin/Crt.h"

namespace {

// A buffer with a guard byte behind it, so a write past the count shows.
struct Guarded {
  // The tests pass a count of 8, so index 8 is a ninth byte that no call may touch. Filling the
  // array with '#' also tells a byte left alone from a terminator written there.
  char buf[9];
  Guarded() { std::memset(buf, '#', sizeof(buf)); }
  bool guardIntact() const { return buf[8] == '#'; }
};

}  // namespace

TEST(CrtPrintf, SnprintfTruncatesWithoutTerminator) {
  struct Case {
    const char* text;
    int result;
    const char* stored;  // the first 8 bytes after the call
  } cases[] = {
      {"1234567", 7, "1234567\0"},  // fits with its terminator
      {"12345678", 8, "12345678"},  // exactly the count: no terminator
      {"123456789", -1, "12345678"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Guarded g;
    EXPECT_EQ(_snprintf(g.buf, 8, "%s", c.text), c.result);
    // Two of the three cases leave no terminator, so the bytes are compared by count; a string
    // compare would run on into the guard byte. For "1234567" the eighth byte compared is the
    // terminator itself.
    EXPECT_EQ(std::memcmp(g.buf, c.stored, 8), 0);
    EXPECT_TRUE(g.guardIntact());
  }
  EXPECT_EQ(_snprintf(nullptr, 0, "%d-%s", 42, "abc"), 6);  // the size it needs
  char buf[64];
  // The 38 is 14 characters for -1099511627776, 19 for 9223372036854775808, one each for 7 and h,
  // and three bars. The two 64-bit values would lose their upper half if I64 were read as a plain
  // int.
  EXPECT_EQ(_snprintf(buf, sizeof(buf), "%I64d|%I64u|%I32d|%hs", -(1LL << 40), 1ULL << 63, 7, "h"), 38);
  EXPECT_STREQ(buf, "-1099511627776|9223372036854775808|7|h");
}

TEST(CrtPrintf, SecureFormsAlwaysTerminate) {
  char buf[8];
  // _TRUNCATE asks for as much as fits: nine characters become seven plus the terminator in eight
  // bytes. The result is -1 although the buffer holds a usable string, so -1 alone doesn't mean
  // the buffer was emptied.
  EXPECT_EQ(_snprintf_s(buf, sizeof(buf), _TRUNCATE, "%s", "123456789"), -1);
  EXPECT_STREQ(buf, "1234567");
  EXPECT_EQ(_snprintf_s(buf, sizeof(buf), _TRUNCATE, "%s", "1234567"), 7);
  EXPECT_STREQ(buf, "1234567");
  EXPECT_EQ(_snprintf_s(buf, sizeof(buf), 3, "%s", "12345"), -1);  // count below the size cuts
  EXPECT_STREQ(buf, "123");
  EXPECT_EQ(_snprintf_s(buf, 3, "%d", 12), 2);  // the array form, count 3
  EXPECT_STREQ(buf, "12");
  errno = 0;
  EXPECT_EQ(_snprintf_s(buf, sizeof(buf), 20, "%s", "123456789"), -1);  // no room and no _TRUNCATE
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(errno, ERANGE);

  EXPECT_EQ(sprintf_s(buf, "%s!", "abc"), 4);
  EXPECT_STREQ(buf, "abc!");
  errno = 0;
  // Eight characters need nine bytes with the terminator. sprintf_s has no truncating mode, so one
  // byte too many empties the buffer instead of cutting the text.
  EXPECT_EQ(sprintf_s(buf, sizeof(buf), "%s", "12345678"), -1);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_EQ(sprintf_s(nullptr, 8, "%d", 1), -1);
  EXPECT_EQ(errno, EINVAL);
}

TEST(CrtSecureCopy, ErrorsEmptyTheDestination) {
  // Six bytes hold five characters and the terminator, so "abcde" is the longest text that fits
  // and "abcdef" the first that fails.
  char buf[6];
  EXPECT_EQ(strcpy_s(buf, "abcde"), 0);
  EXPECT_STREQ(buf, "abcde");
  EXPECT_EQ(strcpy_s(buf, "abcdef"), ERANGE);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(strcpy_s(buf, sizeof(buf), nullptr), EINVAL);
  EXPECT_EQ(strcpy_s(nullptr, 6, "a"), EINVAL);

  EXPECT_EQ(strncpy_s(buf, "abcdefgh", 3), 0);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(strncpy_s(buf, "abcdefgh", _TRUNCATE), STRUNCATE);
  EXPECT_STREQ(buf, "abcde");
  // A count of 6 asks for six characters plus a terminator, seven bytes in a buffer of six. The
  // same source succeeds with a count of 3, because the count and not the source length decides
  // what has to fit.
  EXPECT_EQ(strncpy_s(buf, "abcdefgh", 6), ERANGE);
  EXPECT_STREQ(buf, "");

  strcpy_s(buf, "ab");
  EXPECT_EQ(strcat_s(buf, "cd"), 0);
  EXPECT_STREQ(buf, "abcd");
  // "abcd" and "ef" need seven bytes. The failure drops the text that was there before as well,
  // which is why the next step has to copy "ab" in again.
  EXPECT_EQ(strcat_s(buf, "ef"), ERANGE);
  EXPECT_STREQ(buf, "");
  strcpy_s(buf, "ab");
  EXPECT_EQ(strncat_s(buf, "cdefgh", 2), 0);
  EXPECT_STREQ(buf, "abcd");
  // The buffer already holds four characters, so there is room for just one more, 'e', before the
  // terminator.
  EXPECT_EQ(strncat_s(buf, "efgh", _TRUNCATE), STRUNCATE);
  EXPECT_STREQ(buf, "abcde");

  char bytes[4] = {1, 2, 3, 4};
  EXPECT_EQ(memcpy_s(bytes, sizeof(bytes), "xy", 2), 0);
  EXPECT_EQ(bytes[1], 'y');
  // Seven bytes don't fit in four. Nothing is copied in part: the destination is zeroed, so
  // bytes[0] no longer holds the 'x' from the copy before.
  EXPECT_EQ(memcpy_s(bytes, sizeof(bytes), "toolong", 7), ERANGE);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(memcpy_s(bytes, sizeof(bytes), nullptr, 2), EINVAL);

  int numbers[7];
  EXPECT_EQ(_countof(numbers), 7u);
  EXPECT_EQ(_countof(buf), 6u);
}

TEST(CrtNumbers, RadixAndSign) {
  // Sized for the longest conversion a 64-bit value can need, 64 binary digits and a terminator,
  // with some bytes over.
  char buf[72];
  struct Case {
    // A std::string and not a pointer, because the conversions in the table all write to the same
    // buf. Each result is copied out before the next initializer overwrites it.
    std::string got;
    const char* expect;
  } cases[] = {
      {_itoa(-255, buf, 10), "-255"},
      {_itoa(-1, buf, 16), "ffffffff"},  // other radixes: the 32-bit pattern
      {_itoa(255, buf, 2), "11111111"},
      {_itoa(INT_MIN, buf, 10), "-2147483648"},
      {_ltoa(-1, buf, 8), "37777777777"},
      {_ultoa(4000000000u, buf, 10), "4000000000"},
      {_i64toa(-1, buf, 16), "ffffffffffffffff"},
      {_i64toa(LLONG_MIN, buf, 10), "-9223372036854775808"},
      {_ui64toa(ULLONG_MAX, buf, 36), "3w5e11264sgsf"},
      {_itoa(35, buf, 36), "z"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expect);

  errno = 0;
  // A radix must lie between 2 and 36, the ten digits and 26 letters. 1 and, further down, 37 are
  // the first values outside on either side.
  EXPECT_STREQ(_itoa(5, buf, 1), "");
  EXPECT_EQ(errno, EINVAL);
  // "-12" and its terminator fill the four bytes exactly; "-123" needs five and leaves an empty
  // string.
  char small[4];
  EXPECT_EQ(_itoa_s(-12, small, 10), 0);
  EXPECT_STREQ(small, "-12");
  EXPECT_EQ(_itoa_s(-123, small, 10), ERANGE);
  EXPECT_STREQ(small, "");
  EXPECT_EQ(_itoa_s(1, small, sizeof(small), 37), EINVAL);

  EXPECT_EQ(_atoi64("  -9000000000xyz"), -9000000000LL);
  errno = 0;
  // Twenty nines exceed 64 bits, so the value is held at the largest one and errno tells it from a
  // genuine LLONG_MAX. errno is cleared first because success doesn't reset it.
  EXPECT_EQ(_atoi64("99999999999999999999"), LLONG_MAX);
  EXPECT_EQ(errno, ERANGE);
  char* end = nullptr;
  EXPECT_EQ(_strtoi64("ff!", &end, 16), 255);
  EXPECT_EQ(*end, '!');
  EXPECT_EQ(_strtoui64("18446744073709551615", nullptr, 10), ULLONG_MAX);
  __int64 wide = 1LL << 40;
  unsigned __int64 uwide = ~0ULL;
  EXPECT_EQ(sizeof(wide), 8u);
  EXPECT_EQ(uwide, ULLONG_MAX);
}

TEST(CrtStrings, CaseFoldingAndMapping) {
  EXPECT_EQ(_stricmp("Hello", "hELLO"), 0);
  EXPECT_LT(_stricmp("abc", "ABD"), 0);
  EXPECT_LT(_stricmp("_", "A"), 0);  // folds to lowercase: '_' sorts before 'a'
  EXPECT_EQ(_strnicmp("ABCx", "abcy", 3), 0);
  EXPECT_NE(_strnicmp("ABCx", "abcy", 4), 0);
  EXPECT_EQ(stricmp("A", "a"), 0);
  EXPECT_EQ(strnicmp("AB", "ac", 1), 0);

  // 兀 is A4 61: its trail byte looks like 'a' and must stay.
  char text[] = "ab兀許z";
  // The mapping is done in place and returns its argument, so the _strlwr call that follows works
  // on the upper-case text this one left behind.
  EXPECT_STREQ(_strupr(text), "AB兀許Z");
  EXPECT_STREQ(_strlwr(text), "ab兀許z");
  char rev[] = "abc";
  EXPECT_STREQ(_strrev(rev), "cba");

  char* copy = _strdup("許功蓋");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "許功蓋");
  // The copy belongs to the caller and comes from the C heap, hence free.
  std::free(copy);
  EXPECT_EQ(_strdup(nullptr), nullptr);
}

// In code page 950 the characters 許, 功 and 蓋 each end in the byte 0x5C, the backslash. A search
// byte by byte would split inside them, so the splitting has to step over whole characters.
TEST(CrtPath, SplitBig5PathsAtRealSeparatorsOnly) {
  struct Case {
    const char* path;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
  } cases[] = {
      {"D:\\功能\\許功蓋.txt", "D:", "\\功能\\", "許功蓋", ".txt"},
      {"許功蓋", "", "", "許功蓋", ""},
      {"許功蓋.dat", "", "", "許功蓋", ".dat"},
      {"\\a.b\\name", "", "\\a.b\\", "name", ""},  // a dot in a folder is no extension
      {"C:/x/y.tar.gz", "C:", "/x/", "y.tar", ".gz"},
      {"C:file", "C:", "", "file", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    // The drive keeps its colon, the folder its last separator and the extension its dot, so the
    // four parts joined together give the path back.
    _splitpath(c.path, drive, dir, fname, ext);
    EXPECT_STREQ(drive, c.drive);
    EXPECT_STREQ(dir, c.dir);
    EXPECT_STREQ(fname, c.fname);
    EXPECT_STREQ(ext, c.ext);
  }
  char fname[_MAX_FNAME];
  _splitpath("C:\\dir\\only.name", nullptr, nullptr, fname, nullptr);  // outputs may be NULL
  EXPECT_STREQ(fname, "only");

  // The folder part exceeds _MAX_DIR. One part that doesn't fit empties the others too: fname
  // still holds "only" from the call above and must come back empty although "f" would have
  // fitted.
  std::string longDir = "C:\\" + std::string(300, 'd') + "\\f.txt";
  char dir[_MAX_DIR];
  errno = 0;
  _splitpath(longDir.c_str(), nullptr, dir, fname, nullptr);
  EXPECT_STREQ(dir, "");
  EXPECT_STREQ(fname, "");
  EXPECT_EQ(errno, ERANGE);
}

TEST(CrtPath, MakePathAddsMissingSeparators) {
  char path[_MAX_PATH];
  _makepath(path, "C", "\\許功蓋", "a", "txt");  // the folder ends in a trail byte 0x5C
  EXPECT_STREQ(path, "C:\\許功蓋\\a.txt");
  // Here the colon, the separator and the dot are already present and must not be doubled. The
  // first call passed none of them and got all three added.
  _makepath(path, "C:", "\\dir\\", "a", ".txt");
  EXPECT_STREQ(path, "C:\\dir\\a.txt");
  _makepath(path, nullptr, "dir/", "a", nullptr);
  EXPECT_STREQ(path, "dir/a");
  _makepath(path, "", "", "a", "");
  EXPECT_STREQ(path, "a");
  errno = 0;
  _makepath(path, "C", std::string(300, 'd').c_str(), "a", "b");
  EXPECT_STREQ(path, "");
  EXPECT_EQ(errno, ERANGE);
}

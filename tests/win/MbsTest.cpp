// The MBCS runtime functions and the generic-text mappings over them. The
// fixture text "許功蓋" is Big5 with every trail byte 0x5C.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <mbstring.h>
#include <tchar.h>

namespace {

const unsigned char* U(const char* s) { return reinterpret_cast<const unsigned char*>(s); }
unsigned char* U(char* s) { return reinterpret_cast<unsigned char*>(s); }
long Off(const void* p, const void* base) {
  return static_cast<const char*>(p) - static_cast<const char*>(base);
}

// 兀 is A4 61 and 乙 is A4 41: trail bytes that look like 'a' and 'A'.
const char kWu[] = "兀";
const char kYi[] = "乙";

}  // namespace

TEST(MbsSearch, BackslashNeverFoundInsideACharacter) {
  const char* s = "許功蓋";
  EXPECT_EQ(_mbschr(U(s), '\\'), nullptr);
  EXPECT_EQ(_mbsrchr(U(s), '\\'), nullptr);
  EXPECT_EQ(std::strchr(s, '\\'), s + 1);  // what a byte search would take

  const char* path = "C:\\許功蓋\\蓋.txt";  // C : \ 許 功 蓋 \ 蓋 . t x t
  EXPECT_EQ(Off(_mbschr(U(path), '\\'), path), 2);
  EXPECT_EQ(Off(_mbsrchr(U(path), '\\'), path), 9);
  EXPECT_EQ(Off(_mbschr(U(path), 0), path), long(std::strlen(path)));
  EXPECT_EQ(Off(_mbschr(U(path), 0xA55Cu), path), 5);  // 功 as one value
  EXPECT_EQ(Off(_mbsrchr(U(path), 0xBB5Cu), path), 10);

  // A byte search finds "\ 功" across 許's trail byte and 功's lead byte.
  const char* pair = "許功";
  EXPECT_NE(std::strstr(pair, "\\\xA5"), nullptr);
  EXPECT_EQ(_mbsstr(U(pair), U("\\\xA5")), nullptr);
  EXPECT_EQ(Off(_mbsstr(U(path), U("蓋.")), path), 10);
  EXPECT_EQ(_mbsstr(U(path), U("")), U(path));

  EXPECT_EQ(_mbscspn(U(path + 3), U("\\")), 6u);
  EXPECT_EQ(_mbsspn(U("許許功x"), U("許功")), 6u);
  EXPECT_EQ(Off(_mbspbrk(U(path + 3), U(".\\")), path), 9);
  EXPECT_EQ(_mbspbrk(U(pair), U("\\")), nullptr);
}

TEST(MbsSearch, TokensSplitOnRealSeparatorsOnly) {
  char text[] = "\\a\\許功\\\\蓋";
  std::string tokens;
  for (unsigned char* t = _mbstok(U(text), U("\\")); t; t = _mbstok(nullptr, U("\\")))
    tokens += std::string(reinterpret_cast<char*>(t)) + "|";
  EXPECT_EQ(tokens, "a|許功|蓋|");
  char wide[] = "a許b許c";  // a double-byte delimiter
  EXPECT_STREQ(reinterpret_cast<char*>(_mbstok(U(wide), U("許"))), "a");
  EXPECT_STREQ(reinterpret_cast<char*>(_mbstok(nullptr, U("許"))), "b");
}

TEST(MbsStep, CountsAndStepsCharacters) {
  const char* s = "a許功蓋b";  // characters start at 0 1 3 5 7
  EXPECT_EQ(_mbslen(U(s)), 5u);
  EXPECT_EQ(_mbsnbcnt(U(s), 3), 5u);
  EXPECT_EQ(_mbsnbcnt(U(s), 99), 8u);
  EXPECT_EQ(Off(_mbsninc(U(s), 2), s), 3);
  EXPECT_EQ(Off(_mbsinc(U(s + 1)), s), 3);
  EXPECT_EQ(Off(_mbsdec(U(s), U(s + 7)), s), 5);
  EXPECT_EQ(Off(_mbsdec(U(s), U(s + 4)), s), 3);  // from a trail byte: its own character
  EXPECT_EQ(_mbsdec(U(s), U(s)), nullptr);
  EXPECT_EQ(_mbsnextc(U(s + 1)), 0xB35Cu);
  EXPECT_EQ(_mbclen(U(s + 1)), 2u);
  EXPECT_EQ(_mbclen(U(s)), 1u);

  EXPECT_EQ(_ismbslead(U(s), U(s + 3)), -1);
  EXPECT_EQ(_ismbslead(U(s), U(s + 4)), 0);
  EXPECT_EQ(_ismbstrail(U(s), U(s + 4)), -1);
  EXPECT_EQ(_ismbstrail(U(s), U(s + 3)), 0);
  EXPECT_TRUE(_ismbblead(0xA4));
  EXPECT_FALSE(_ismbblead('\\'));
  EXPECT_TRUE(_ismbbtrail('\\'));
  EXPECT_FALSE(_ismbbtrail(0x80));  // not a Big5 trail byte

  // A lead byte before the terminator ends the string and is never stepped past.
  const char* cut = "ab\xA4";
  EXPECT_EQ(_mbslen(U(cut)), 2u);
  EXPECT_EQ(Off(_mbsinc(U(cut + 2)), cut), 3);
}

TEST(MbsCompare, DoubleByteCharactersAreValuesAndOnlyAsciiFolds) {
  EXPECT_EQ(_mbsicmp(U("ABC許功蓋"), U("abc許功蓋")), 0);
  EXPECT_NE(_mbsicmp(U(kWu), U(kYi)), 0);  // trail bytes 'a' and 'A' are not letters
  EXPECT_EQ(_stricmp(kWu, kYi), 0);        // which a byte-wise fold gets wrong
  EXPECT_LT(_mbsicmp(U("_"), U("A")), 0);  // folds to lowercase, as the runtime does

  EXPECT_EQ(_mbscmp(U("許功"), U("許功")), 0);
  EXPECT_LT(_mbscmp(U("許"), U("許功")), 0);
  EXPECT_LT(_mbscmp(U("z"), U("許")), 0);
  // 0xFF is a single byte: as a value it is below every double-byte character.
  EXPECT_LT(_mbscmp(U("\xFF"), U("許")), 0);
  EXPECT_GT(std::strcmp("\xFF", "許"), 0);

  EXPECT_EQ(_mbsncmp(U("a許功"), U("a許蓋"), 2), 0);
  EXPECT_NE(_mbsncmp(U("a許功"), U("a許蓋"), 3), 0);
  EXPECT_EQ(_mbsnicmp(U("AB許x"), U("ab許y"), 3), 0);
  // By bytes: a character cut by the count takes no part.
  EXPECT_EQ(_mbsnbcmp(U("ab許"), U("ab功"), 3), 0);
  EXPECT_NE(_mbsnbcmp(U("ab許"), U("ab功"), 4), 0);
  EXPECT_EQ(_mbsnbicmp(U("AB許"), U("ab許"), 4), 0);
}

TEST(MbsCopy, NeverLeavesHalfACharacter) {
  unsigned char buf[8];
  std::memset(buf, '#', sizeof(buf));
  _mbsnbcpy(buf, U("a許功"), 2);  // the lead byte of 許 would be alone
  EXPECT_EQ(buf[0], 'a');
  EXPECT_EQ(buf[1], 0);
  EXPECT_EQ(buf[2], '#');

  std::memset(buf, '#', sizeof(buf));
  _mbsnbcpy(buf, U("a許"), 6);  // shorter source: zeros up to the count
  EXPECT_EQ(std::memcmp(buf, "a許\0\0\0#", 7), 0);

  std::memset(buf, '#', sizeof(buf));
  _mbsncpy(buf, U("a許功"), 2);  // two characters, no terminator
  EXPECT_EQ(std::memcmp(buf, "a許#", 4), 0);

  unsigned char one[3] = {};
  _mbccpy(one, U("功x"));
  EXPECT_STREQ(reinterpret_cast<char*>(one), "功");

  char text[16] = "a";
  _mbscat(_mbscpy(U(text), U("x許")), U("\\"));
  EXPECT_STREQ(text, "x許\\");
}

TEST(MbsChange, CaseAndReverseKeepDoubleByteCharacters) {
  char text[] = "ab兀許乙z";
  EXPECT_STREQ(reinterpret_cast<char*>(_mbsupr(U(text))), "AB兀許乙Z");
  EXPECT_STREQ(reinterpret_cast<char*>(_mbslwr(U(text))), "ab兀許乙z");
  char big5[] = "許功蓋";
  _mbsupr(U(big5));
  EXPECT_STREQ(big5, "許功蓋");

  char rev[] = "a許功b";
  EXPECT_STREQ(reinterpret_cast<char*>(_mbsrev(U(rev))), "b功許a");
}

TEST(MbsCodePage, SetMbcpSwitchesTheLeadBytes) {
  ASSERT_EQ(_getmbcp(), 950);
  struct Restore {
    ~Restore() { _setmbcp(950); }
  } restore;
  const char* s = "許功";
  ASSERT_EQ(_setmbcp(_MB_CP_SBCS), 0);
  EXPECT_EQ(Off(_mbschr(U(s), '\\'), s), 1);  // no lead bytes: a trail byte is a character
  EXPECT_EQ(_mbslen(U(s)), 4u);
  ASSERT_EQ(_setmbcp(936), 0);
  EXPECT_EQ(_getmbcp(), 936);
  EXPECT_TRUE(_ismbbtrail(0x80));  // GBK trail bytes include 0x80
  errno = 0;
  EXPECT_EQ(_setmbcp(1234), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(_getmbcp(), 936);
  ASSERT_EQ(_setmbcp(_MB_CP_ANSI), 0);
  EXPECT_EQ(_getmbcp(), 950);
  EXPECT_EQ(_mbschr(U(s), '\\'), nullptr);
}

TEST(MbsClasses, AsciiOnly) {
  EXPECT_TRUE(_ismbcdigit('7'));
  EXPECT_FALSE(_ismbcdigit(0xA2B0));  // the full-width digit is not a digit here
  EXPECT_TRUE(_ismbcspace('\t'));
  EXPECT_FALSE(_ismbcspace(0xA140));
  EXPECT_TRUE(_ismbcalpha('q'));
  EXPECT_FALSE(_ismbcalpha(0xA461));
  EXPECT_EQ(_mbctoupper('q'), unsigned('Q'));
  EXPECT_EQ(_mbctoupper(0xA461), 0xA461u);
}

TEST(TChar, MapsToTheMbcsFunctionsWithCharPointers) {
  char path[] = "C:\\許功蓋\\a.txt";
  char* slash = _tcsrchr(path, '\\');  // char* in, char* out
  ASSERT_NE(slash, nullptr);
  EXPECT_EQ(slash - path, 9);
  EXPECT_EQ(_tcschr(path + 3, '\\') - path, 9);
  EXPECT_EQ(_tcsinc(path + 3) - path, 5);
  EXPECT_EQ(_tcsdec(path, path + 5) - path, 3);
  EXPECT_EQ(_tcsclen(path), 12u);
  EXPECT_EQ(_tcslen(path), 15u);
  EXPECT_EQ(_tcsicmp(_T("A.TXT"), slash + 1), 0);
  EXPECT_EQ(_tcsnicmp(_T("C:\\許X"), path, 5), 0);  // n counts bytes

  char out[8];
  std::memset(out, '#', sizeof(out));
  _tcsncpy(out, path + 3, 3);  // 許 and half of 功: the half becomes a terminator
  EXPECT_STREQ(out, "許");

  char lower[] = "ABC兀";
  EXPECT_STREQ(_tcslwr(lower), "abc兀");
  EXPECT_TRUE(_istdigit('5'));
  EXPECT_FALSE(_istdigit(char(0xA4)));  // a sign-extended lead byte is nothing
  EXPECT_EQ(_totupper('a'), unsigned('A'));
  EXPECT_EQ(_ttoi(_T("42")), 42);
  EXPECT_EQ(_ttoi64(_T("-9000000000")), -9000000000LL);
  TCHAR buf[32];
  _stprintf(buf, _T("%s-%d"), _T("x"), 3);
  EXPECT_STREQ(buf, "x-3");
}

// The MBCS string functions of the C runtime.
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "CodePageTable.h"
#include "mbstring.h"

namespace {

// The process's multibyte code page; 0 is "single-byte", no lead bytes.
std::atomic<int> g_mbcp{950};

// Big5 (950) and GBK (936) are the pages with lead bytes here, both taken as 0x81 to 0xFE. Under
// any other accepted page the answer is false and the functions below go byte by byte.
bool IsLead(unsigned char c) {
  int cp = g_mbcp.load(std::memory_order_relaxed);
  return (cp == 950 || cp == 936) && c >= 0x81 && c <= 0xFE;
}

unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

// Bytes of the character at p for stepping: a lead byte before the terminator
// is one byte, so a step never passes the end.
size_t Step(const unsigned char* p) { return IsLead(*p) && p[1] ? 2 : 1; }

// For two bytes the lead goes in the high half: A4 40 gives value 0xA440 and len 2. Equal values
// therefore have equal lengths.
struct MbChar {
  unsigned value;
  size_t len;  // 0 at the end of the string
};

// The character at p; a lead byte before the terminator ends the string.
MbChar At(const unsigned char* p) {
  if (!*p) return {0, 0};
  if (IsLead(*p)) return p[1] ? MbChar{unsigned(p[0]) << 8 | p[1], 2} : MbChar{0, 0};
  return {p[0], 1};
}

// Reads the next character for a comparison limited to `left` bytes (when
// `bytes`): a double-byte character cut by the limit counts as the end.
unsigned ReadForCompare(const unsigned char*& p, size_t left, bool bytes, bool fold) {
  unsigned char c = *p;
  if (!c) return 0;
  if (IsLead(c)) {
    if (!p[1] || (bytes && left < 2)) return 0;
    unsigned v = unsigned(c) << 8 | p[1];
    p += 2;
    return v;
  }
  ++p;
  return fold ? Lower(c) : c;
}

// Orders by character value, so a double-byte character sorts after any single byte, and `fold`
// changes ASCII letters only. `limit` counts bytes or characters according to `bytes`. With a
// limit of 1 byte, A4 40 and A4 41 compare equal, since both are cut and read as the end.
int Compare(const unsigned char* a, const unsigned char* b, size_t limit, bool bytes, bool fold) {
  for (size_t left = limit; left > 0;) {
    const unsigned char* before = a;
    unsigned c1 = ReadForCompare(a, left, bytes, fold);
    unsigned c2 = ReadForCompare(b, left, bytes, fold);
    if (c1 != c2) return c1 < c2 ? -1 : 1;
    if (!c1) return 0;
    // Equal values are equally long, so the distance a moved holds for b too. ReadForCompare
    // refuses a double-byte character when one byte is left, so this cannot wrap below zero.
    left -= bytes ? size_t(a - before) : 1;
  }
  return 0;
}

bool InSet(const unsigned char* set, unsigned value) {
  for (MbChar ch = At(set); ch.len; set += ch.len, ch = At(set))
    if (ch.value == value) return true;
  return false;
}

unsigned char* Mutable(const unsigned char* p) { return const_cast<unsigned char*>(p); }

// Where the next _mbstok(nullptr, ...) on this thread resumes; null when nothing is left to split.
// It points into the caller's buffer, which must live until the splitting ends.
thread_local unsigned char* t_tokenNext = nullptr;

}  // namespace

// The three symbolic pages resolve to 950. An unsupported number gives -1 with EINVAL and leaves
// the current page in force. The setting is shared by all threads, so a change also affects
// strings being scanned elsewhere.
int _setmbcp(int codepage) {
  switch (codepage) {
    case _MB_CP_ANSI:
    case _MB_CP_OEM:
    case _MB_CP_LOCALE: codepage = 950; break;
    case _MB_CP_SBCS:
    case 950:
    case 936:
    case 1252:
    case 20127: break;
    default: errno = EINVAL; return -1;
  }
  g_mbcp.store(codepage);
  return 0;
}

int _getmbcp() { return g_mbcp.load(); }

int _ismbblead(unsigned int c) { return IsLead(static_cast<unsigned char>(c)); }

int _ismbbtrail(unsigned int c) {
  int cp = g_mbcp.load(std::memory_order_relaxed);
  return zwin::IsTrailByteOf(static_cast<unsigned char>(c), UINT(cp));
}

// Walks from str because a byte's value alone does not tell a lead from a trail. When a step jumps
// over `current`, that byte is a trail and the answer is 0; a hit is -1, not 1.
int _ismbslead(const unsigned char* str, const unsigned char* current) {
  if (!str || !current) return 0;
  for (const unsigned char* p = str; *p && p <= current; p += Step(p))
    if (p == current) return IsLead(*p) && p[1] ? -1 : 0;
  return 0;
}

int _ismbstrail(const unsigned char* str, const unsigned char* current) {
  if (!str || !current) return 0;
  for (const unsigned char* p = str; *p && p <= current; p += Step(p)) {
    size_t len = Step(p);
    if (len == 2 && p + 1 == current) return -1;
  }
  return 0;
}

// These tests know ASCII only: a double-byte code such as 0xA440 is in no class, and the two
// converters below return it unchanged.
int _ismbcdigit(unsigned int c) { return c >= '0' && c <= '9'; }
int _ismbcspace(unsigned int c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
int _ismbcupper(unsigned int c) { return c >= 'A' && c <= 'Z'; }
int _ismbclower(unsigned int c) { return c >= 'a' && c <= 'z'; }
int _ismbcalpha(unsigned int c) { return _ismbcupper(c) || _ismbclower(c); }
int _ismbcalnum(unsigned int c) { return _ismbcalpha(c) || _ismbcdigit(c); }
unsigned int _mbctoupper(unsigned int c) { return _ismbclower(c) ? c - 32 : c; }
unsigned int _mbctolower(unsigned int c) { return _ismbcupper(c) ? c + 32 : c; }

int _mbscmp(const unsigned char* string1, const unsigned char* string2) {
  return Compare(string1, string2, size_t(-1), false, false);
}
int _mbsicmp(const unsigned char* string1, const unsigned char* string2) {
  return Compare(string1, string2, size_t(-1), false, true);
}
int _mbsncmp(const unsigned char* string1, const unsigned char* string2, size_t count) {
  return Compare(string1, string2, count, false, false);
}
int _mbsnicmp(const unsigned char* string1, const unsigned char* string2, size_t count) {
  return Compare(string1, string2, count, false, true);
}
// Here and in _mbsnbicmp count is in bytes; in _mbsncmp and _mbsnicmp it is in characters.
int _mbsnbcmp(const unsigned char* string1, const unsigned char* string2, size_t count) {
  return Compare(string1, string2, count, true, false);
}
int _mbsnbicmp(const unsigned char* string1, const unsigned char* string2, size_t count) {
  return Compare(string1, string2, count, true, true);
}

// c is a whole character value, so a trail byte that happens to equal c is not a hit.
unsigned char* _mbschr(const unsigned char* str, unsigned int c) {
  if (!str) return nullptr;
  const unsigned char* p = str;
  for (MbChar ch = At(p); ch.len; p += ch.len, ch = At(p))
    if (ch.value == c) return Mutable(p);
  // The scan may have stopped at a lead byte just before the terminator; strlen carries on to the
  // real zero.
  return c == 0 ? Mutable(p + std::strlen(reinterpret_cast<const char*>(p))) : nullptr;
}

unsigned char* _mbsrchr(const unsigned char* str, unsigned int c) {
  if (!str) return nullptr;
  const unsigned char* found = nullptr;
  const unsigned char* p = str;
  for (MbChar ch = At(p); ch.len; p += ch.len, ch = At(p))
    if (ch.value == c) found = p;
  if (c == 0) return Mutable(p + std::strlen(reinterpret_cast<const char*>(p)));
  return Mutable(found);
}

// Compares bytes, but only from character starts, so a match cannot begin on a trail byte.
unsigned char* _mbsstr(const unsigned char* str, const unsigned char* strCharSet) {
  if (!str || !strCharSet) return nullptr;
  size_t n = std::strlen(reinterpret_cast<const char*>(strCharSet));
  if (n == 0) return Mutable(str);
  for (const unsigned char* p = str; *p; p += Step(p))
    if (std::strncmp(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(strCharSet), n) == 0)
      return Mutable(p);
  return nullptr;
}

size_t _mbslen(const unsigned char* str) {
  if (!str) return 0;
  size_t n = 0;
  for (MbChar ch = At(str); ch.len; str += ch.len, ch = At(str)) ++n;
  return n;
}

// Turns a character count into bytes: for 41 A4 40 42 a count of 2 gives 3. It stops at the end of
// the string, so _mbsninc cannot run past the terminator.
size_t _mbsnbcnt(const unsigned char* str, size_t count) {
  if (!str) return 0;
  const unsigned char* p = str;
  for (MbChar ch = At(p); count && ch.len; --count, p += ch.len, ch = At(p)) {
  }
  return size_t(p - str);
}

// At the terminator this still moves on by one, so the caller must test for the end first.
unsigned char* _mbsinc(const unsigned char* current) {
  return current ? Mutable(current + Step(current)) : nullptr;
}

unsigned char* _mbsdec(const unsigned char* start, const unsigned char* current) {
  if (!start || !current || start >= current) return nullptr;
  // Only a scan from the start tells a trail byte from a character.
  const unsigned char* p = start;
  // For 41 A4 40 42 with current at 42, p moves from 41 to A4, whose next is current, so A4 is
  // returned. If current is a trail byte, the result is its own lead byte.
  for (;;) {
    const unsigned char* next = p + Step(p);
    if (next >= current) return Mutable(p);
    p = next;
  }
}

unsigned char* _mbsninc(const unsigned char* str, size_t count) {
  return str ? Mutable(str + _mbsnbcnt(str, count)) : nullptr;
}

unsigned int _mbsnextc(const unsigned char* str) {
  if (!str) return 0;
  return IsLead(str[0]) && str[1] ? unsigned(str[0]) << 8 | str[1] : str[0];
}

size_t _mbclen(const unsigned char* c) { return c && IsLead(*c) ? 2 : 1; }

void _mbccpy(unsigned char* dest, const unsigned char* src) {
  if (!dest || !src) return;
  dest[0] = src[0];
  if (IsLead(src[0])) dest[1] = src[1];
}

// count is in bytes. As with strncpy, spare room is filled with zeros, and a source that fills
// count exactly leaves no terminator. A4 40 A4 41 with count 3 gives A4 40 00.
unsigned char* _mbsnbcpy(unsigned char* dest, const unsigned char* src, size_t count) {
  if (!dest || !src) return dest;
  unsigned char* d = dest;
  while (count) {
    --count;
    if (IsLead(*src)) {
      *d++ = *src++;
      if (!count) {
        d[-1] = '\0';  // the trail byte does not fit: drop the whole character
        break;
      }
      --count;
      // A lead byte followed by the terminator is no character: both bytes become zero, so dest
      // never ends in half of one.
      if ((*d++ = *src++) == '\0') {
        d[-2] = '\0';
        break;
      }
    } else if ((*d++ = *src++) == '\0') {
      break;
    }
  }
  while (count--) *d++ = '\0';
  return dest;
}

// count is in characters, so dest may need 2 * count bytes. The padding adds one zero byte for
// each unused count.
unsigned char* _mbsncpy(unsigned char* dest, const unsigned char* src, size_t count) {
  if (!dest || !src) return dest;
  unsigned char* d = dest;
  while (count) {
    --count;
    if (IsLead(*src)) {
      *d++ = *src++;
      if ((*d++ = *src++) == '\0') {
        d[-2] = '\0';
        break;
      }
    } else if ((*d++ = *src++) == '\0') {
      break;
    }
  }
  while (count--) *d++ = '\0';
  return dest;
}

// A byte copy is enough, because a zero byte ends the string even after a lead byte.
unsigned char* _mbscpy(unsigned char* dest, const unsigned char* src) {
  return reinterpret_cast<unsigned char*>(std::strcpy(reinterpret_cast<char*>(dest), reinterpret_cast<const char*>(src)));
}

unsigned char* _mbscat(unsigned char* dest, const unsigned char* src) {
  return reinterpret_cast<unsigned char*>(std::strcat(reinterpret_cast<char*>(dest), reinterpret_cast<const char*>(src)));
}

// Double-byte characters are stepped over whole: their trail bytes can have the values of ASCII
// letters, and changing one would make a different character.
unsigned char* _mbsupr(unsigned char* str) {
  if (!str) return nullptr;
  for (unsigned char* p = str; *p; p += Step(p))
    if (!IsLead(*p)) *p = Upper(*p);
  return str;
}

unsigned char* _mbslwr(unsigned char* str) {
  if (!str) return nullptr;
  for (unsigned char* p = str; *p; p += Step(p))
    if (!IsLead(*p)) *p = Lower(*p);
  return str;
}

unsigned char* _mbsrev(unsigned char* str) {
  if (!str) return nullptr;
  // Swap the bytes of each double-byte character, then reverse everything:
  // the characters come out in reverse order with their bytes in order.
  size_t n = 0;
  for (unsigned char* p = str; *p;) {
    size_t len = Step(p);
    if (len == 2) std::swap(p[0], p[1]);
    p += len;
    n += len;
  }
  // 41 A4 40 has become 41 40 A4 above and ends as A4 40 41. j is one past the right-hand byte, so
  // an empty string swaps nothing.
  for (size_t i = 0, j = n; i + 1 < j; ++i, --j) std::swap(str[i], str[j - 1]);
  return str;
}

// The result is in bytes, like that of _mbscspn, so _mbstok can add either to a pointer.
size_t _mbsspn(const unsigned char* str, const unsigned char* strCharSet) {
  if (!str || !strCharSet) return 0;
  const unsigned char* p = str;
  for (MbChar ch = At(p); ch.len && InSet(strCharSet, ch.value); p += ch.len, ch = At(p)) {
  }
  return size_t(p - str);
}

size_t _mbscspn(const unsigned char* str, const unsigned char* strCharSet) {
  if (!str || !strCharSet) return 0;
  const unsigned char* p = str;
  for (MbChar ch = At(p); ch.len && !InSet(strCharSet, ch.value); p += ch.len, ch = At(p)) {
  }
  return size_t(p - str);
}

unsigned char* _mbspbrk(const unsigned char* str, const unsigned char* strCharSet) {
  if (!str || !strCharSet) return nullptr;
  const unsigned char* p = str + _mbscspn(str, strCharSet);
  return At(p).len ? Mutable(p) : nullptr;
}

// Splits in place, writing zeros over the delimiters. Leading delimiters are skipped, so "a,,b"
// split at "," gives "a" and "b" with no empty token between.
unsigned char* _mbstok(unsigned char* strToken, const unsigned char* strDelimit) {
  unsigned char* s = strToken ? strToken : t_tokenNext;
  if (!s || !strDelimit) return nullptr;
  s += _mbsspn(s, strDelimit);
  if (!At(s).len) {
    t_tokenNext = nullptr;
    return nullptr;
  }
  unsigned char* token = s;
  s += _mbscspn(s, strDelimit);
  MbChar delim = At(s);
  if (delim.len) {
    s[0] = '\0';
    // Both bytes of a double-byte delimiter are cleared, and the next call starts after the pair.
    if (delim.len == 2) s[1] = '\0';
    t_tokenNext = s + delim.len;
  } else {
    t_tokenNext = nullptr;
  }
  return token;
}

#pragma once
// The text operations CString and CStringW share, written once on the
// character type. They differ only in how a character is stepped over, given
// by a policy: CString walks code page 950 bytes, where a lead byte takes the
// byte after it along (that trail byte may be 0x5C and is never a backslash);
// CStringW takes one unit a character, which the compiler folds away.
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <type_traits>
#include <utility>

#include "afxstr.h"
#include "zwin/Dbcs.h"

namespace zafx {

// The operations, P being the policy (Dbcs or Wide) and S the string class. A
// friend of the string block, so edits write to it directly.
struct StringOps {
  // The C library calls for each width.
  static size_t UnitLen(const char* p) { return std::strlen(p); }
  static size_t UnitLen(const wchar_t* p) { return std::wcslen(p); }
  static int UnitLenN(const char* p, int nMax) { return static_cast<int>(strnlen(p, nMax)); }
  static int UnitLenN(const wchar_t* p, int nMax) { return static_cast<int>(wcsnlen(p, nMax)); }
  static const char* UnitChr(const char* p, char c, size_t n) { return static_cast<const char*>(std::memchr(p, c, n)); }
  static const wchar_t* UnitChr(const wchar_t* p, wchar_t c, size_t n) { return std::wmemchr(p, c, n); }
  static const char* UnitRChr(const char* p, char c, size_t n) { return static_cast<const char*>(memrchr(p, c, n)); }
  static const wchar_t* UnitRChr(const wchar_t* p, wchar_t c, size_t n) {
    while (n > 0)
      if (p[--n] == c) return p + n;
    return nullptr;
  }
  static int UnitCmp(const char* a, const char* b, size_t n) { return std::memcmp(a, b, n); }
  static int UnitCmp(const wchar_t* a, const wchar_t* b, size_t n) { return std::wmemcmp(a, b, n); }
  static int StrCmp(const char* a, const char* b) { return std::strcmp(a, b); }
  static int StrCmp(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b); }
  static void UnitFill(char* d, char c, size_t n) { std::memset(d, static_cast<unsigned char>(c), n); }
  static void UnitFill(wchar_t* d, wchar_t c, size_t n) { std::wmemset(d, c, n); }
  template <class Ch>
  static void UnitCopy(Ch* d, const Ch* s, size_t n) {
    std::memcpy(d, s, n * sizeof(Ch));
  }
  template <class Ch>
  static void UnitMove(Ch* d, const Ch* s, size_t n) {
    std::memmove(d, s, n * sizeof(Ch));
  }

  // Length of a caller's text, a null pointer being empty.
  template <class Ch>
  static int Len(const Ch* p) {
    return p ? static_cast<int>(UnitLen(p)) : 0;
  }
  static const char* OrEmpty(const char* p) { return p ? p : ""; }
  static const wchar_t* OrEmpty(const wchar_t* p) { return p ? p : L""; }

  // The longest text an edit may produce: half the int range in bytes, which
  // leaves the block arithmetic room.
  template <class Ch>
  static constexpr int kMaxEditLength = INT_MAX / 2 / static_cast<int>(sizeof(Ch));

  // Offset of p inside [base, base + n], or -1 when p points elsewhere: a text
  // handed to an edit may be part of the string's own block, which may move.
  template <class Ch>
  static intptr_t OffsetIn(const Ch* p, const Ch* base, int n) {
    uintptr_t pp = reinterpret_cast<uintptr_t>(p), b = reinterpret_cast<uintptr_t>(base);
    if (pp < b || pp > b + static_cast<uintptr_t>(n) * sizeof(Ch)) return -1;
    return static_cast<intptr_t>((pp - b) / sizeof(Ch));
  }

  static bool IsSpaceUnit(unsigned c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

  // Code page 950 bytes.
  struct Dbcs {
    typedef char XCHAR;
    typedef unsigned char Code;  // bytes order unsigned, as _mbscmp orders them
    static constexpr bool kOneUnit = false;

    static bool IsLead(char c) { return zwin::IsLeadByte(static_cast<unsigned char>(c)); }
    // Length of the character at p; a lead byte at the end or before a zero is one byte.
    static int CharLen(const char* p, const char* end) { return IsLead(*p) && p + 1 < end && p[1] != 0 ? 2 : 1; }
    static int CharLen(const char* p) { return IsLead(*p) && p[1] != 0 ? 2 : 1; }  // zero-terminated
    // True when p is the second byte of a double-byte character, base being a
    // character boundary at or before p. A byte outside the lead range always
    // ends a character, so only the run of lead-range bytes just before p matters.
    static bool IsTrail(const char* base, const char* p) {
      if (*p == 0) return false;
      const char* q = p;
      while (q > base && IsLead(q[-1])) --q;
      return ((p - q) & 1) != 0;
    }
    // A lead byte (or a zero) is a character of its own only where a pair is
    // cut short; a plain byte search would match the first byte of a pair, so
    // the search walks the characters.
    static bool NeedsWalk(char c) { return c == 0 || IsLead(c); }
  };

  // Wide text: every unit is a character.
  struct Wide {
    typedef wchar_t XCHAR;
    typedef wchar_t Code;
    static constexpr bool kOneUnit = true;

    static int CharLen(const wchar_t*, const wchar_t*) { return 1; }
    static int CharLen(const wchar_t*) { return 1; }
    static bool IsTrail(const wchar_t*, const wchar_t*) { return false; }
    static bool NeedsWalk(wchar_t) { return false; }
  };

  template <class S>
  using C = typename S::XCHAR;

  // ---- joining and comparing

  template <class S>
  static S Concat(const C<S>* a, int na, const C<S>* b, int nb) {
    S r;
    if (na + nb == 0) return r;
    C<S>* p = r.PrepareWrite(na + nb);
    UnitCopy(p, a, na);
    UnitCopy(p + na, b, nb);
    r.SetLength(na + nb);
    return r;
  }
  // An empty side lets the result share the other string's block.
  template <class S>
  static S Plus(const S& s1, const S& s2) {
    if (s1.IsEmpty()) return s2;
    if (s2.IsEmpty()) return s1;
    return Concat<S>(s1, s1.GetLength(), s2, s2.GetLength());
  }
  template <class S>
  static S Plus(const S& s1, const C<S>* s2) {
    int n2 = Len(s2);
    if (n2 == 0) return s1;
    return Concat<S>(s1, s1.GetLength(), s2, n2);
  }
  template <class S>
  static S Plus(const C<S>* s1, const S& s2) {
    int n1 = Len(s1);
    if (n1 == 0) return s2;
    return Concat<S>(s1, n1, s2, s2.GetLength());
  }

  template <class S>
  static bool Equal(const S& s1, const S& s2) {
    int n = s1.GetLength();
    return n == s2.GetLength() && UnitCmp(s1.GetString(), s2.GetString(), n) == 0;
  }

  template <class S>
  static int Compare(const S& s, const C<S>* psz) {
    return StrCmp(s.GetString(), OrEmpty(psz));
  }

  // ASCII letters fold; a multi-unit character compares exactly (a trail byte never folds).
  template <class P>
  static int CompareNoCase(const typename P::XCHAR* a, const typename P::XCHAR* b) {
    typedef typename P::Code Code;
    b = OrEmpty(b);
    for (;;) {
      int n = P::CharLen(a);
      if (n > 1) {
        for (int k = 0; k < n; ++k) {
          Code ca = a[k], cb = b[k];
          if (ca != cb) return ca < cb ? -1 : 1;
        }
        a += n;
        b += n;
        continue;
      }
      Code ca = *a, cb = *b;
      if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
      if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
      if (ca != cb) return ca < cb ? -1 : 1;
      if (ca == 0) return 0;
      ++a;
      ++b;
    }
  }

  // ---- searching: matches start on character boundaries only

  // First occurrence of needle (n > 0 units) in [p, end).
  template <class Ch>
  static const Ch* FindUnits(const Ch* p, const Ch* end, const Ch* needle, size_t n) {
    const Ch first = needle[0];  // held in a register: the calls below could not tell it stays
    while (static_cast<size_t>(end - p) >= n) {
      p = UnitChr(p, first, end - p - n + 1);
      if (p == nullptr) return nullptr;
      if (UnitCmp(p + 1, needle + 1, n - 1) == 0) return p;
      ++p;
    }
    return nullptr;
  }

  // The first (or last) single-unit character ch in [p, end), walking the characters.
  template <class P, class Ch>
  static const Ch* WalkFind(const Ch* p, const Ch* end, Ch ch, bool last) {
    const Ch* found = nullptr;
    while (p < end) {
      int n = P::CharLen(p, end);
      if (n == 1 && *p == ch) {
        if (!last) return p;
        found = p;
      }
      p += n;
    }
    return found;
  }

  template <class P, class Ch = typename P::XCHAR>
  static int FindChar(const Ch* s, int len, Ch ch, int iStart) {
    if (iStart < 0 || iStart >= len) return -1;
    const Ch* base = s + iStart;
    const Ch* end = s + len;
    if (P::NeedsWalk(ch)) {
      const Ch* p = WalkFind<P>(base, end, ch, false);
      return p ? static_cast<int>(p - s) : -1;
    }
    for (const Ch* p = base; p < end; ++p) {
      p = UnitChr(p, ch, end - p);
      if (p == nullptr) return -1;
      if (!P::IsTrail(base, p)) return static_cast<int>(p - s);
    }
    return -1;
  }

  template <class P, class Ch = typename P::XCHAR>
  static int FindText(const Ch* s, int len, const Ch* sub, int iStart) {
    if (sub == nullptr) return -1;
    if (iStart < 0 || iStart > len) return -1;
    size_t n = UnitLen(sub);
    if (n == 0) return iStart;
    const Ch* base = s + iStart;
    const Ch* end = s + len;
    for (const Ch* p = base; static_cast<size_t>(end - p) >= n; ++p) {
      p = FindUnits(p, end, sub, n);
      if (p == nullptr) return -1;
      if (!P::IsTrail(base, p)) return static_cast<int>(p - s);
    }
    return -1;
  }

  template <class P, class Ch = typename P::XCHAR>
  static int ReverseFindChar(const Ch* s, int len, Ch ch) {
    const Ch* end = s + len;
    if (P::NeedsWalk(ch)) {
      const Ch* p = WalkFind<P>(s, end, ch, true);
      return p ? static_cast<int>(p - s) : -1;
    }
    for (const Ch* limit = end; limit > s;) {
      const Ch* p = UnitRChr(s, ch, limit - s);
      if (p == nullptr) return -1;
      if (!P::IsTrail(s, p)) return static_cast<int>(p - s);
      limit = p;
    }
    return -1;
  }

  // Units at the start of [p, end) made of characters for which inSet(p, n)
  // is (or is not) true; a zero ends the span.
  template <class P, class Ch, class InSet>
  static int Span(const Ch* p, const Ch* end, const InSet& inSet, bool including) {
    const Ch* q = p;
    while (q < end && *q != 0) {
      int n = P::CharLen(q, end);
      if (inSet(q, n) != including) break;
      q += n;
    }
    return static_cast<int>(q - p);
  }

  // ---- editing

  template <class S>
  static void SetRepeat(S& s, C<S> ch, int nRepeat) {
    if (nRepeat <= 0) return;
    C<S>* p = s.PrepareWrite(nRepeat);
    UnitFill(p, ch, nRepeat);
    s.SetLength(nRepeat);
  }

  template <class S>
  static void SetChar(S& s, C<S> ch) {
    if (ch == 0)
      s.Empty();
    else
      s.SetString(&ch, 1);
  }

  // From text of the other width: converted aside, then moved in.
  template <class S, class From>
  static S& AssignFrom(S& s, const From& from) {
    S tmp(from);
    return s = std::move(tmp);
  }

  template <class P, class S>
  static int ReplaceChar(S& str, C<S> chOld, C<S> chNew) {
    if (chOld == chNew) return 0;
    int len = str.GetLength();
    int count = 0;
    for (int i = 0; i < len;) {
      const C<S>* s = str.m_pszData;
      int n = P::CharLen(s + i, s + len);
      if (n == 1 && s[i] == chOld) {
        str.PrepareWrite(len)[i] = chNew;
        ++count;
      }
      i += n;
    }
    return count;
  }

  template <class P, class S>
  static int ReplaceText(S& str, const C<S>* pszOld, const C<S>* pszNew) {
    typedef C<S> Ch;
    int nOld = Len(pszOld);
    if (nOld == 0) return 0;
    int nNew = Len(pszNew);
    const Ch* s = str.m_pszData;
    const Ch* end = s + str.GetLength();

    auto next = [&](const Ch*& base) -> const Ch* {
      for (const Ch* p = base; end - p >= nOld;) {
        p = FindUnits(p, end, pszOld, nOld);
        if (p == nullptr) return nullptr;
        if (!P::IsTrail(base, p)) return p;
        base = ++p;  // p was a trail byte, so the next byte starts a character
      }
      return nullptr;
    };

    int count = 0;
    for (const Ch *base = s, *m; (m = next(base)) != nullptr; base = m + nOld) ++count;
    if (count == 0) return 0;

    long long nResult = str.GetLength() + static_cast<long long>(count) * (nNew - nOld);
    if (nResult > kMaxEditLength<Ch>) ThrowInvalidArg("string length");
    S out;
    Ch* d = out.PrepareWrite(static_cast<int>(nResult));
    const Ch* from = s;
    for (const Ch *base = s, *m; (m = next(base)) != nullptr; base = m + nOld) {
      UnitCopy(d, from, m - from);
      d += m - from;
      if (nNew) UnitCopy(d, pszNew, nNew);
      d += nNew;
      from = m + nOld;
    }
    UnitCopy(d, from, end - from);
    out.SetLength(static_cast<int>(nResult));
    str = std::move(out);
    return count;
  }

  template <class P, class S>
  static int Remove(S& str, C<S> ch) {
    int len = str.GetLength();
    int first = FindChar<P>(str.m_pszData, len, ch, 0);
    if (first < 0) return 0;
    C<S>* buf = str.PrepareWrite(len);
    int w = first;
    for (int i = first; i < len;) {
      int n = P::CharLen(buf + i, buf + len);
      if (!(n == 1 && buf[i] == ch)) {
        for (int k = 0; k < n; ++k) buf[w + k] = buf[i + k];  // w <= i: a forward copy is safe
        w += n;
      }
      i += n;
    }
    str.SetLength(w);
    return len - w;
  }

  template <class S>
  static int Insert(S& str, int iIndex, const C<S>* psz) {
    int len = str.GetLength();
    if (psz == nullptr || *psz == 0) return len;
    if (iIndex < 0) iIndex = 0;
    if (iIndex > len) iIndex = len;
    S keep;
    if (OffsetIn(psz, str.m_pszData, len) >= 0) {
      keep.SetString(psz);
      psz = keep;
    }
    int n = Len(psz);
    if (len > kMaxEditLength<C<S>> - n) ThrowInvalidArg("string length");
    C<S>* p = str.PrepareWrite(len + n);
    UnitMove(p + iIndex + n, p + iIndex, len - iIndex);
    UnitCopy(p + iIndex, psz, n);
    str.SetLength(len + n);
    return len + n;
  }

  template <class S>
  static int Delete(S& str, int iIndex, int nCount) {
    int len = str.GetLength();
    if (iIndex < 0) iIndex = 0;
    if (nCount < 0) nCount = 0;
    if (iIndex >= len) return len;
    if (nCount > len - iIndex) nCount = len - iIndex;
    if (nCount == 0) return len;
    C<S>* p = str.PrepareWrite(len);
    UnitMove(p + iIndex, p + iIndex + nCount, len - iIndex - nCount);
    str.SetLength(len - nCount);
    return len - nCount;
  }

  // ---- cutting, clamped to the text; the whole text shares the block

  template <class S>
  static S Left(const S& s, int nCount) {
    if (nCount < 0) nCount = 0;
    if (nCount >= s.GetLength()) return s;
    return S(s.GetString(), nCount);
  }

  template <class S>
  static S Mid(const S& s, int iFirst, int nCount) {
    int len = s.GetLength();
    if (iFirst < 0) iFirst = 0;
    if (nCount < 0) nCount = 0;
    if (iFirst > len) return S();
    if (nCount > len - iFirst) nCount = len - iFirst;
    if (iFirst == 0 && nCount == len) return s;
    return S(s.GetString() + iFirst, nCount);
  }

  template <class S>
  static S Right(const S& s, int nCount) {
    int len = s.GetLength();
    if (nCount < 0) nCount = 0;
    if (nCount >= len) return s;
    return S(s.GetString() + len - nCount, nCount);
  }

  // ---- trimming and case

  // Whitespace as the C library's isspace has it in the "C" locale.
  template <class Ch>
  struct IsSpace {
    bool operator()(const Ch* p, int n) const {
      return n == 1 && IsSpaceUnit(static_cast<std::make_unsigned_t<Ch>>(*p));
    }
  };

  template <class P, class S, class InSet>
  static S& TrimLeft(S& str, const InSet& inSet) {
    const C<S>* s = str.GetString();
    int n = Span<P>(s, s + str.GetLength(), inSet, true);
    if (n > 0) Delete(str, 0, n);
    return str;
  }

  template <class P, class S, class InSet>
  static S& TrimRight(S& str, const InSet& inSet) {
    const C<S>* s = str.GetString();
    int len = str.GetLength();
    int keep = len;
    if constexpr (P::kOneUnit) {
      while (keep > 0 && inSet(s + keep - 1, 1)) --keep;
    } else {
      // Characters can only be told apart from the start.
      const C<S>* last = nullptr;  // start of the trailing run of targets
      for (const C<S>* p = s; p < s + len;) {
        int n = P::CharLen(p, s + len);
        if (inSet(p, n)) {
          if (last == nullptr) last = p;
        } else {
          last = nullptr;
        }
        p += n;
      }
      if (last != nullptr) keep = static_cast<int>(last - s);
    }
    if (keep < len) str.Truncate(keep);
    return str;
  }

  // ASCII letters only; other characters are left alone.
  template <bool kUpper, class P, class S>
  static S& ChangeCase(S& str) {
    typedef typename P::Code Code;
    int len = str.GetLength();
    const C<S>* s = str.m_pszData;
    C<S>* w = nullptr;
    for (int i = 0; i < len;) {
      int n = P::CharLen(s + i, s + len);
      Code c = s[i];
      if (n == 1 && (kUpper ? (c >= 'a' && c <= 'z') : (c >= 'A' && c <= 'Z'))) {
        if (w == nullptr) s = w = str.PrepareWrite(len);
        w[i] = static_cast<C<S>>(kUpper ? c - ('a' - 'A') : c + ('a' - 'A'));
      }
      i += n;
    }
    return str;
  }
};

}  // namespace zafx

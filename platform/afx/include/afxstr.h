#pragma once
// CString (code page 950 bytes) and CStringW.
//
// A string is one pointer to its characters; the block header (reference count,
// length, capacity) sits just before them. Copies share the block until one of
// them writes (copy-on-write), so CStrings are cheap to keep in arrays.
// Format takes the C library's printf formats plus the Microsoft ones the code
// uses (%I64d, %I32d, %Id, %hs, %ws); "l" integers are 32 bits as on Windows.
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdarg>
#include <type_traits>
#include <utility>

class CString;
class CStringW;

namespace zafx {

struct StringData {
  std::atomic<int> nRefs;  // > 0: owners; kLockedRefs: one owner, never shared; kStaticRefs: the empty string
  int nDataLength;
  int nAllocLength;
  int nReserved;  // keeps the characters 16-byte aligned
};

constexpr int kLockedRefs = -1;
constexpr int kStaticRefs = -0x40000000;

// A bad index or length: throws CInvalidArgException, as the class library does.
[[noreturn]] void ThrowInvalidArg(const char* what);

// Storage shared by CString and CStringW.
template <class T>
class StringBase {
 public:
  typedef T XCHAR;
  typedef T* PXSTR;
  typedef const T* PCXSTR;

  StringBase() noexcept : m_pszData(Nil()) {}
  StringBase(const StringBase& s) : m_pszData(Share(s.m_pszData)) {}
  StringBase(StringBase&& s) noexcept : m_pszData(s.m_pszData) { s.m_pszData = Nil(); }
  ~StringBase() { Release(m_pszData); }

  int GetLength() const noexcept { return Hdr(m_pszData)->nDataLength; }
  int GetAllocLength() const noexcept { return Hdr(m_pszData)->nAllocLength; }
  bool IsEmpty() const noexcept { return GetLength() == 0; }
  void Empty();

  T GetAt(int iChar) const {
    if (iChar < 0 || iChar > GetLength()) ThrowInvalidArg("string index");
    return m_pszData[iChar];
  }
  template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
  T operator[](I iChar) const {
    long long i = static_cast<long long>(iChar);
    if (i < 0 || i > GetLength()) ThrowInvalidArg("string index");
    return m_pszData[i];
  }
  void SetAt(int iChar, T ch);

  PCXSTR GetString() const noexcept { return m_pszData; }
  operator PCXSTR() const noexcept { return m_pszData; }

  // A writable buffer of at least the current length (or nMinBufferLength)
  // characters plus the zero; ReleaseBuffer sets the length afterwards.
  PXSTR GetBuffer() { return PrepareWrite(GetLength()); }
  PXSTR GetBuffer(int nMinBufferLength) { return PrepareWrite(nMinBufferLength); }
  PXSTR GetBufferSetLength(int nLength);
  void ReleaseBuffer(int nNewLength = -1);  // -1: up to the first zero
  void ReleaseBufferSetLength(int nNewLength);
  void Preallocate(int nLength) { PrepareWrite(nLength); }
  void FreeExtra();
  // A locked buffer is never shared: copies of the string get their own block.
  PXSTR LockBuffer();
  void UnlockBuffer();

  void Append(PCXSTR psz);
  void Append(PCXSTR psz, int nLength);
  void Append(const StringBase& s) { Append(s.m_pszData, s.GetLength()); }
  void AppendChar(T ch) {
    int n = GetLength();
    PXSTR p = PrepareWrite(n + 1);
    p[n] = ch;
    SetLength(n + 1);
  }
  void SetString(PCXSTR psz);
  void SetString(PCXSTR psz, int nLength);
  void Truncate(int nNewLength);

 protected:
  static StringData* Hdr(const T* p) noexcept {
    return reinterpret_cast<StringData*>(const_cast<T*>(p)) - 1;
  }
  static PXSTR Nil() noexcept { return s_nil.chars; }

  static PXSTR Share(PXSTR p) {
    StringData* h = Hdr(p);
    int r = h->nRefs.load(std::memory_order_relaxed);
    if (r > 0) {
      h->nRefs.fetch_add(1, std::memory_order_relaxed);
      return p;
    }
    return r == kStaticRefs ? p : Clone(p);
  }
  static void Release(PXSTR p) noexcept {
    StringData* h = Hdr(p);
    int r = h->nRefs.load(std::memory_order_acquire);
    if (r == kStaticRefs) return;
    // A sole owner frees without the atomic decrement: nobody else can see it.
    if (r == 1 || r == kLockedRefs || h->nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1) Free(h);
  }

  // Writable, unshared, room for nLength characters; keeps the text.
  PXSTR PrepareWrite(int nLength) {
    StringData* h = Hdr(m_pszData);
    // Acquire: a copy just released on another thread has finished reading.
    int r = h->nRefs.load(std::memory_order_acquire);
    if ((r == 1 || r == kLockedRefs) && h->nAllocLength >= nLength) return m_pszData;
    return PrepareWriteSlow(nLength);
  }
  void SetLength(int nLength) {
    Hdr(m_pszData)->nDataLength = nLength;
    m_pszData[nLength] = 0;
  }
  void Assign(const StringBase& s);
  void Assign(StringBase&& s);

  PXSTR m_pszData;

 private:
  friend struct StringOps;  // the edit logic both string classes share

  struct NilBlock {
    StringData hdr;
    T chars[4];
  };
  static NilBlock s_nil;

  static PXSTR Allocate(int nLength, int nAllocLength);
  // A new block holding nLength characters of p, with room for nAllocLength.
  static PXSTR AllocateCopy(PCXSTR p, int nLength, int nAllocLength);
  static PXSTR Clone(PCXSTR p);
  static void Free(StringData* h) noexcept;
  PXSTR PrepareWriteSlow(int nLength);
  // Lets go of the current block for q.
  void Adopt(PXSTR q) noexcept {
    Release(m_pszData);
    m_pszData = q;
  }
};

extern template class StringBase<char>;
extern template class StringBase<wchar_t>;

}  // namespace zafx

// ---------------------------------------------------------------------------

class CString : public zafx::StringBase<char> {
 public:
  CString() noexcept = default;
  CString(const CString& s) = default;
  CString(CString&& s) noexcept = default;
  CString(std::nullptr_t) noexcept {}
  CString(LPCSTR lpsz);  // MAKEINTRESOURCE(id) loads string id
  CString(LPCSTR lpch, int nLength);
  CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}
  explicit CString(char ch, int nRepeat = 1);
  CString(LPCWSTR lpsz);  // converted from wide with code page 950
  CString(LPCWSTR lpch, int nLength);
  CString(const CStringW& str);

  CString& operator=(const CString& s) {
    Assign(s);
    return *this;
  }
  CString& operator=(CString&& s) {
    Assign(std::move(s));
    return *this;
  }
  CString& operator=(LPCSTR lpsz);
  CString& operator=(const unsigned char* psz) { return *this = reinterpret_cast<LPCSTR>(psz); }
  CString& operator=(char ch);
  CString& operator=(std::nullptr_t) {
    Empty();
    return *this;
  }
  CString& operator=(LPCWSTR lpsz);
  CString& operator=(const CStringW& str);

  CString& operator+=(const CString& s) {
    zafx::StringBase<char>::Append(s);
    return *this;
  }
  CString& operator+=(LPCSTR lpsz) {
    zafx::StringBase<char>::Append(lpsz);
    return *this;
  }
  CString& operator+=(char ch) {
    AppendChar(ch);
    return *this;
  }

  // Byte comparison (as the C library's _mbscmp).
  int Compare(LPCSTR lpsz) const;
  // ASCII letters fold; double-byte characters compare exactly.
  int CompareNoCase(LPCSTR lpsz) const;
  int Collate(LPCSTR lpsz) const { return Compare(lpsz); }
  int CollateNoCase(LPCSTR lpsz) const { return CompareNoCase(lpsz); }

  // Searches never match inside a double-byte character.
  int Find(char ch, int iStart = 0) const;
  int Find(LPCSTR lpszSub, int iStart = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(LPCSTR lpszCharSet) const;

  int Replace(char chOld, char chNew);
  int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
  int Remove(char ch);
  int Insert(int iIndex, char ch);
  int Insert(int iIndex, LPCSTR psz);
  int Delete(int iIndex, int nCount = 1);

  // Cut by bytes, clamped to the text.
  CString Left(int nCount) const;
  CString Mid(int iFirst) const;
  CString Mid(int iFirst, int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(LPCSTR lpszCharSet) const;
  CString SpanExcluding(LPCSTR lpszCharSet) const;
  // The next token after iStart; empty with iStart -1 when none is left.
  CString Tokenize(LPCSTR pszTokens, int& iStart) const;

  CString& Trim();
  CString& Trim(char chTarget);
  CString& Trim(LPCSTR pszTargets);
  CString& TrimLeft();
  CString& TrimLeft(char chTarget);
  CString& TrimLeft(LPCSTR pszTargets);
  CString& TrimRight();
  CString& TrimRight(char chTarget);
  CString& TrimRight(LPCSTR pszTargets);

  // ASCII letters only; double-byte characters are left alone.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  void Format(LPCSTR pszFormat, ...);
  void Format(UINT nFormatID, ...);
  void FormatV(LPCSTR pszFormat, va_list args);
  void AppendFormat(LPCSTR pszFormat, ...);
  void AppendFormat(UINT nFormatID, ...);
  void AppendFormatV(LPCSTR pszFormat, va_list args);

  // From the string table of AfxGetResourceHandle().
  BOOL LoadString(UINT nID);
  BOOL LoadString(HINSTANCE hInstance, UINT nID);
};

typedef CString CStringA;

CString operator+(const CString& s1, const CString& s2);
CString operator+(const CString& s1, LPCSTR s2);
CString operator+(LPCSTR s1, const CString& s2);
CString operator+(const CString& s1, char ch);
CString operator+(char ch, const CString& s2);
// Chains (a + b + c) grow the first temporary instead of copying each step.
inline CString operator+(CString&& s1, const CString& s2) { return std::move(s1 += s2); }
inline CString operator+(CString&& s1, LPCSTR s2) { return std::move(s1 += s2); }
inline CString operator+(CString&& s1, char ch) { return std::move(s1 += ch); }

bool operator==(const CString& s1, const CString& s2);
inline bool operator==(const CString& s1, LPCSTR s2) { return s1.Compare(s2) == 0; }
inline bool operator==(LPCSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
inline bool operator!=(const CString& s1, const CString& s2) { return !(s1 == s2); }
inline bool operator!=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) != 0; }
inline bool operator!=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
inline bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
inline bool operator<(const CString& s1, LPCSTR s2) { return s1.Compare(s2) < 0; }
inline bool operator<(LPCSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
inline bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
inline bool operator>(const CString& s1, LPCSTR s2) { return s1.Compare(s2) > 0; }
inline bool operator>(LPCSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
inline bool operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
inline bool operator<=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) <= 0; }
inline bool operator<=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
inline bool operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
inline bool operator>=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) >= 0; }
inline bool operator>=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }

// ---------------------------------------------------------------------------
// Wide text, for the few places that need it. Narrow text converts with code page 950.

class CStringW : public zafx::StringBase<wchar_t> {
 public:
  CStringW() noexcept = default;
  CStringW(const CStringW& s) = default;
  CStringW(CStringW&& s) noexcept = default;
  CStringW(LPCWSTR lpsz);
  CStringW(LPCWSTR lpch, int nLength);
  explicit CStringW(wchar_t ch, int nRepeat = 1);
  CStringW(LPCSTR lpsz);
  CStringW(LPCSTR lpch, int nLength);
  CStringW(const CString& str);

  CStringW& operator=(const CStringW& s) {
    Assign(s);
    return *this;
  }
  CStringW& operator=(CStringW&& s) {
    Assign(std::move(s));
    return *this;
  }
  CStringW& operator=(LPCWSTR lpsz);
  CStringW& operator=(wchar_t ch);
  CStringW& operator=(LPCSTR lpsz);
  CStringW& operator=(const CString& str);

  CStringW& operator+=(const CStringW& s) {
    zafx::StringBase<wchar_t>::Append(s);
    return *this;
  }
  CStringW& operator+=(LPCWSTR lpsz) {
    zafx::StringBase<wchar_t>::Append(lpsz);
    return *this;
  }
  CStringW& operator+=(wchar_t ch) {
    AppendChar(ch);
    return *this;
  }

  int Compare(LPCWSTR lpsz) const;
  int CompareNoCase(LPCWSTR lpsz) const;  // ASCII letters fold

  int Find(wchar_t ch, int iStart = 0) const;
  int Find(LPCWSTR lpszSub, int iStart = 0) const;
  int ReverseFind(wchar_t ch) const;
  int Replace(wchar_t chOld, wchar_t chNew);
  int Replace(LPCWSTR lpszOld, LPCWSTR lpszNew);
  int Remove(wchar_t ch);
  int Insert(int iIndex, LPCWSTR psz);
  int Delete(int iIndex, int nCount = 1);

  CStringW Left(int nCount) const;
  CStringW Mid(int iFirst) const;
  CStringW Mid(int iFirst, int nCount) const;
  CStringW Right(int nCount) const;

  CStringW& Trim();
  CStringW& TrimLeft();
  CStringW& TrimRight();
  CStringW& MakeUpper();
  CStringW& MakeLower();

  // Wide formats as on Windows: %s and %c take wide text, %S and %hs narrow.
  void Format(LPCWSTR pszFormat, ...);
  void FormatV(LPCWSTR pszFormat, va_list args);
  void AppendFormat(LPCWSTR pszFormat, ...);
};

CStringW operator+(const CStringW& s1, const CStringW& s2);
CStringW operator+(const CStringW& s1, LPCWSTR s2);
CStringW operator+(LPCWSTR s1, const CStringW& s2);
CStringW operator+(const CStringW& s1, wchar_t ch);
inline CStringW operator+(CStringW&& s1, const CStringW& s2) { return std::move(s1 += s2); }
inline CStringW operator+(CStringW&& s1, LPCWSTR s2) { return std::move(s1 += s2); }

bool operator==(const CStringW& s1, const CStringW& s2);
inline bool operator==(const CStringW& s1, LPCWSTR s2) { return s1.Compare(s2) == 0; }
inline bool operator==(LPCWSTR s1, const CStringW& s2) { return s2.Compare(s1) == 0; }
inline bool operator!=(const CStringW& s1, const CStringW& s2) { return !(s1 == s2); }
inline bool operator!=(const CStringW& s1, LPCWSTR s2) { return s1.Compare(s2) != 0; }
inline bool operator!=(LPCWSTR s1, const CStringW& s2) { return s2.Compare(s1) != 0; }
inline bool operator<(const CStringW& s1, const CStringW& s2) { return s1.Compare(s2) < 0; }
inline bool operator<(const CStringW& s1, LPCWSTR s2) { return s1.Compare(s2) < 0; }
inline bool operator<(LPCWSTR s1, const CStringW& s2) { return s2.Compare(s1) > 0; }
inline bool operator>(const CStringW& s1, const CStringW& s2) { return s1.Compare(s2) > 0; }
inline bool operator>(const CStringW& s1, LPCWSTR s2) { return s1.Compare(s2) > 0; }
inline bool operator>(LPCWSTR s1, const CStringW& s2) { return s2.Compare(s1) < 0; }
inline bool operator<=(const CStringW& s1, const CStringW& s2) { return s1.Compare(s2) <= 0; }
inline bool operator<=(const CStringW& s1, LPCWSTR s2) { return s1.Compare(s2) <= 0; }
inline bool operator<=(LPCWSTR s1, const CStringW& s2) { return s2.Compare(s1) >= 0; }
inline bool operator>=(const CStringW& s1, const CStringW& s2) { return s1.Compare(s2) >= 0; }
inline bool operator>=(const CStringW& s1, LPCWSTR s2) { return s1.Compare(s2) >= 0; }
inline bool operator>=(LPCWSTR s1, const CStringW& s2) { return s2.Compare(s1) <= 0; }

// ---------------------------------------------------------------------------
// Conversion helpers in the ATL style: a temporary that holds the converted
// text for the rest of the full expression. The code page defaults to the
// program's (950). Narrow-to-narrow forms pass the pointer through.

namespace zafx {
// Code-page text to wide and back, as MultiByteToWideChar/WideCharToMultiByte
// convert it (bad or unmappable characters become replacements). nLength -1:
// up to the zero.
void MultiToWide(LPCSTR psz, int nLength, UINT nCodePage, CStringW& out);
void WideToMulti(LPCWSTR psz, int nLength, UINT nCodePage, CString& out);
}  // namespace zafx

class CA2W {
 public:
  CA2W(LPCSTR psz, UINT nCodePage = CP_ACP) : m_null(psz == nullptr) {
    if (psz) zafx::MultiToWide(psz, -1, nCodePage, m_str);
  }
  operator LPWSTR() const { return m_null ? nullptr : const_cast<LPWSTR>(m_str.GetString()); }

 private:
  CStringW m_str;
  bool m_null;
};

class CW2A {
 public:
  CW2A(LPCWSTR psz, UINT nCodePage = CP_ACP) : m_null(psz == nullptr) {
    if (psz) zafx::WideToMulti(psz, -1, nCodePage, m_str);
  }
  operator LPSTR() const { return m_null ? nullptr : const_cast<LPSTR>(m_str.GetString()); }

 private:
  CString m_str;
  bool m_null;
};

class CA2A {
 public:
  CA2A(LPCSTR psz, UINT nCodePage = CP_ACP) : m_psz(const_cast<LPSTR>(psz)) {}
  operator LPSTR() const { return m_psz; }

 private:
  LPSTR m_psz;
};

// TCHAR is char in this build.
#define CT2A CA2A
#define CA2T CA2A
#define CT2W CA2W
#define CW2T CW2A

// The shared, copy-on-write string block behind CString and CStringW.
#include "StringOps.h"
#include "afxfile.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace zafx {

// The class library's own exception, so code that catches CException* sees it.
void ThrowInvalidArg(const char*) { AfxThrowInvalidArgException(); }

namespace {

// A caller's zero-terminated text, refused when longer than a string may grow.
template <class T>
int StrLen(const T* p) {
  // The length is compared as size_t before the cast, so a text too long for an int is refused
  // instead of turning into a wrong or negative length.
  size_t n = StringOps::UnitLen(p);
  if (n > INT_MAX / 2) ThrowInvalidArg("string length");
  return static_cast<int>(n);
}

}  // namespace

// One static block per character type stands for the empty string, so emptying a string needs no
// heap block. The kStaticRefs mark is what Empty, ReleaseBuffer and FreeExtra test to leave it
// alone.
template <class T>
typename StringBase<T>::NilBlock StringBase<T>::s_nil = {{{kStaticRefs}, 0, 0, 0}, {0, 0, 0, 0}};

static_assert(sizeof(StringData) == 16, "the characters follow the header 16-byte aligned");

// Returns a block with one reference and a zero at nLength. The characters before that are
// uninitialised and are the caller's to fill.
template <class T>
T* StringBase<T>::Allocate(int nLength, int nAllocLength) {
  if (nAllocLength < nLength) nAllocLength = nLength;
  // The 64 bytes held back leave room for the header, the zero and the rounding below.
  if (nLength < 0 || nAllocLength > (INT_MAX - 64) / static_cast<int>(sizeof(T)))
    ThrowInvalidArg("string length");
  // Round the block up to 16 bytes and give the slack to the capacity.
  size_t bytes = (sizeof(StringData) + (static_cast<size_t>(nAllocLength) + 1) * sizeof(T) + 15) & ~size_t(15);
  void* block = std::malloc(bytes);
  if (block == nullptr) AfxThrowMemoryException();
  StringData* h = new (block) StringData;
  h->nRefs.store(1, std::memory_order_relaxed);
  h->nDataLength = nLength;
  // For char and a request of 5: 16 + 6 bytes round up to 32, which gives a capacity of 32 - 16 -
  // 1 = 15. The zero is not counted in the capacity.
  h->nAllocLength = static_cast<int>((bytes - sizeof(StringData)) / sizeof(T)) - 1;
  h->nReserved = 0;
  T* p = reinterpret_cast<T*>(h + 1);
  p[nLength] = 0;
  return p;
}

template <class T>
void StringBase<T>::Free(StringData* h) noexcept {
  h->~StringData();
  std::free(h);
}

template <class T>
T* StringBase<T>::AllocateCopy(const T* p, int nLength, int nAllocLength) {
  T* q = Allocate(nLength, nAllocLength);
  std::memcpy(q, p, nLength * sizeof(T));
  return q;
}

template <class T>
T* StringBase<T>::Clone(const T* p) {
  int n = Hdr(p)->nDataLength;
  return AllocateCopy(p, n, n);
}

// Leaves this string as the only owner of a block with room for at least nLength characters, the
// old text still in it. The data length is not changed, so callers set it after writing.
template <class T>
T* StringBase<T>::PrepareWriteSlow(int nLength) {
  StringData* h = Hdr(m_pszData);
  int r = h->nRefs.load(std::memory_order_relaxed);
  int nOld = h->nDataLength;
  if (nLength < nOld) nLength = nOld;
  // The lock mark also means a single owner, so a locked string goes on to the growth path below.
  if (r != 1 && r != kLockedRefs) {
    // Shared or the empty string: take a copy of our own.
    T* q = Allocate(nOld, nLength);
    std::memcpy(q, m_pszData, nOld * sizeof(T));
    // Spelled out rather than AllocateCopy and Adopt: every new string comes
    // through here, and so the old pointer stays in a register.
    Release(m_pszData);
    m_pszData = q;
    return q;
  }
  // Sole owner, too small: grow by half again so repeated appends stay linear.
  int nNew = h->nAllocLength;
  // A char block of capacity 15 that must hold 16 asks for 15 + 7 = 22, which rounding turns into
  // 31. Above INT_MAX / 4 the growth stops and the needed length is used as it is.
  nNew = nNew > INT_MAX / 4 ? nLength : nNew + nNew / 2;
  if (nNew < nLength) nNew = nLength;
  if (nNew > (INT_MAX - 64) / static_cast<int>(sizeof(T))) ThrowInvalidArg("string length");
  size_t bytes = (sizeof(StringData) + (static_cast<size_t>(nNew) + 1) * sizeof(T) + 15) & ~size_t(15);
  void* block = std::realloc(h, bytes);
  // A failed realloc leaves the old block in place and m_pszData still points to it, so the string
  // is intact when the exception leaves.
  if (block == nullptr) AfxThrowMemoryException();
  h = static_cast<StringData*>(block);
  h->nAllocLength = static_cast<int>((bytes - sizeof(StringData)) / sizeof(T)) - 1;
  m_pszData = reinterpret_cast<T*>(h + 1);
  return m_pszData;
}

template <class T>
void StringBase<T>::Empty() {
  int r = Hdr(m_pszData)->nRefs.load(std::memory_order_relaxed);
  if (r == kStaticRefs) return;
  if (r == kLockedRefs) {
    SetLength(0);  // a locked string keeps its block
    return;
  }
  Release(m_pszData);
  m_pszData = Nil();
}

template <class T>
void StringBase<T>::SetAt(int iChar, T ch) {
  int n = GetLength();
  // The terminating zero cannot be replaced: iChar == n is refused. The check comes before
  // PrepareWrite, so a bad index does not cost a copy.
  if (iChar < 0 || iChar >= n) ThrowInvalidArg("string index");
  T* p = PrepareWrite(n);
  p[iChar] = ch;
}

template <class T>
T* StringBase<T>::GetBufferSetLength(int nLength) {
  if (nLength < 0) ThrowInvalidArg("string length");
  T* p = PrepareWrite(nLength);
  SetLength(nLength);
  return p;
}

template <class T>
void StringBase<T>::ReleaseBuffer(int nNewLength) {
  StringData* h = Hdr(m_pszData);
  if (h->nRefs.load(std::memory_order_relaxed) == kStaticRefs) return;  // no buffer was taken
  // With -1 the text is measured up to its zero, but no further than the capacity, in case the
  // caller left no zero.
  if (nNewLength == -1) nNewLength = StringOps::UnitLenN(m_pszData, h->nAllocLength);
  ReleaseBufferSetLength(nNewLength);
}

template <class T>
void StringBase<T>::ReleaseBufferSetLength(int nNewLength) {
  StringData* h = Hdr(m_pszData);
  // Checked before the static test on purpose: the shared empty block has capacity 0, so a length
  // of 0 returns quietly below and any other length throws.
  if (nNewLength < 0 || nNewLength > h->nAllocLength) ThrowInvalidArg("string length");
  if (h->nRefs.load(std::memory_order_relaxed) == kStaticRefs) return;
  SetLength(nNewLength);
}

template <class T>
void StringBase<T>::FreeExtra() {
  StringData* h = Hdr(m_pszData);
  int r = h->nRefs.load(std::memory_order_relaxed);
  if (r == kStaticRefs || r == kLockedRefs || h->nAllocLength == h->nDataLength) return;
  int n = h->nDataLength;
  // An empty string goes back to the static block, since a clone would cost a heap block for no
  // text.
  Adopt(n == 0 ? Nil() : Clone(m_pszData));
}

template <class T>
T* StringBase<T>::LockBuffer() {
  StringData* h = Hdr(m_pszData);
  int r = h->nRefs.load(std::memory_order_relaxed);
  // A shared or static block is first replaced by a copy. The lock mark overwrites the reference
  // count, which loses nothing only when that count is one.
  if (r != 1 && r != kLockedRefs) {
    Adopt(Clone(m_pszData));
    h = Hdr(m_pszData);
  }
  h->nRefs.store(kLockedRefs, std::memory_order_relaxed);
  return m_pszData;
}

template <class T>
void StringBase<T>::UnlockBuffer() {
  StringData* h = Hdr(m_pszData);
  if (h->nRefs.load(std::memory_order_relaxed) == kLockedRefs) h->nRefs.store(1, std::memory_order_relaxed);
}

template <class T>
void StringBase<T>::Append(const T* psz) {
  if (psz == nullptr) return;
  Append(psz, StrLen(psz));
}

template <class T>
void StringBase<T>::Append(const T* psz, int nLength) {
  if (nLength < 0) ThrowInvalidArg("string length");
  if (nLength == 0) return;
  int nOld = GetLength();
  // Written as a subtraction because nOld + nLength could overflow before the comparison.
  if (nOld > INT_MAX / 2 - nLength) ThrowInvalidArg("string length");
  // The text may come from this string's own block, which may move.
  intptr_t off = StringOps::OffsetIn(psz, m_pszData, nOld);
  T* p = PrepareWrite(nOld + nLength);
  // PrepareWrite may have freed the block psz pointed into, so the source is found again by its
  // offset. Appending "abc" to itself gives offset 0 and copies from the start of the new block.
  if (off >= 0) psz = p + off;
  std::memcpy(p + nOld, psz, nLength * sizeof(T));
  SetLength(nOld + nLength);
}

template <class T>
void StringBase<T>::SetString(const T* psz) {
  SetString(psz, psz ? StrLen(psz) : 0);
}

template <class T>
void StringBase<T>::SetString(const T* psz, int nLength) {
  if (nLength < 0) ThrowInvalidArg("string length");
  if (nLength == 0) {
    Empty();
    return;
  }
  if (psz == nullptr) ThrowInvalidArg("string pointer");
  int nOld = GetLength();
  intptr_t off = StringOps::OffsetIn(psz, m_pszData, nOld);
  if (off >= 0 && Hdr(m_pszData)->nRefs.load(std::memory_order_relaxed) != 1 &&
      Hdr(m_pszData)->nRefs.load(std::memory_order_relaxed) != kLockedRefs) {
    // Part of our own shared block: the copy we are about to take has it too.
    Adopt(AllocateCopy(psz, nLength, nLength));
    return;
  }
  T* p = PrepareWrite(nLength);
  // Source and target can overlap here, hence memmove. Setting "abcdef" to three characters from
  // its own offset 2 moves "cde" to the front.
  if (off >= 0)
    std::memmove(p, p + off, nLength * sizeof(T));
  else
    std::memcpy(p, psz, nLength * sizeof(T));
  SetLength(nLength);
}

template <class T>
void StringBase<T>::Truncate(int nNewLength) {
  if (nNewLength < 0 || nNewLength > GetLength()) ThrowInvalidArg("string length");
  // Returns before PrepareWrite, so a shared block stays shared when nothing is cut.
  if (nNewLength == GetLength()) return;
  // Detaches from other holders first; otherwise they would see the shorter length too.
  PrepareWrite(nNewLength);
  SetLength(nNewLength);
}

template <class T>
void StringBase<T>::Assign(const StringBase& s) {
  // Covers self-assignment and two strings that already share a block.
  if (s.m_pszData == m_pszData) return;
  if (Hdr(m_pszData)->nRefs.load(std::memory_order_relaxed) == kLockedRefs) {
    SetString(s.m_pszData, s.GetLength());  // a locked buffer keeps its block
    return;
  }
  Adopt(Share(s.m_pszData));
}

template <class T>
void StringBase<T>::Assign(StringBase&& s) {
  if (&s == this) return;
  // A locked block must stay with its string, so if either side is locked the text goes through
  // the copying Assign instead of the pointer changing hands.
  if (Hdr(m_pszData)->nRefs.load(std::memory_order_relaxed) == kLockedRefs ||
      Hdr(s.m_pszData)->nRefs.load(std::memory_order_relaxed) == kLockedRefs) {
    Assign(static_cast<const StringBase&>(s));
    return;
  }
  T* q = s.m_pszData;
  s.m_pszData = Nil();
  Adopt(q);
}

// The member bodies are in this file, so both character types are instantiated here for the rest
// of the program.
template class StringBase<char>;
template class StringBase<wchar_t>;

}  // namespace zafx

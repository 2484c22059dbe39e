/*
 * Keeps elements in three shapes: one contiguous block that grows, a doubly linked chain of nodes,
 * and a table of hash buckets with singly linked chains. The array uses the zafx element helpers
 * to keep raw memory apart from live objects, and its size changes go through SetSize, except in
 * RemoveAt. List and map entries are separate heap nodes that stay at one address until removed,
 * and a POSITION is such an address in disguise. Map lookups go from HashKey to a bucket and then
 * to CompareElements, so keys that compare equal must also hash alike. The typed wrappers at the
 * end add no data and only cast to and from their base class.
 */
#pragma once
// The collection templates CArray, CList and CMap, and the typed pointer
// collections built on the untyped ones.
//
// Elements are constructed and destroyed properly (no raw memory copies of
// non-trivial types). A bad index or position throws CInvalidArgException, as
// the class library's checked builds do, instead of corrupting memory.
#include <windows.h>

#include "afxobject.h"
#include "afxstr.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// An opaque handle: the lists and maps cast their node addresses to and from it, so callers can
// hold a place without seeing the node type.
typedef struct __POSITION {
}* POSITION;
// All bits set, which is no node's address. CMap uses it for an iteration that has not fetched its
// first entry yet; CList rejects it.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<intptr_t>(-1)))

// ---------------------------------------------------------------------------
// Element helpers that code may specialise, as with the class library.

template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
  // CList::Find and the map lookups compare through here. The two types may differ, so a string
  // key can be compared with a plain text pointer. Where both sides are plain pointers, this
  // compares addresses, not what they point to.
  return *pElement1 == *pElement2;
}

// Copies by assignment, so the destination elements must already be constructed. It runs front to
// back and does nothing when nCount is zero or negative.
template <class TYPE>
inline void AFXAPI CopyElements(TYPE* pDest, const TYPE* pSrc, INT_PTR nCount) {
  while (nCount-- > 0) *pDest++ = *pSrc++;
}

namespace zafx {

// Depends on a template argument, so a static_assert on it fires only when the branch holding it
// is really instantiated.
template <class>
inline constexpr bool kDependentFalse = false;

// Each step multiplies by 33 and adds the character: "ab" gives 97, then 97 * 33 + 98 = 3299.
// Bytes of 128 and above are sign-extended first, so they add a negative amount, modulo 2^32. A
// null pointer hashes to 0, like an empty text.
inline UINT HashString(const char* key) {
  UINT nHash = 0;
  if (key)
    while (*key) nHash = (nHash << 5) + nHash + static_cast<UINT>(static_cast<int>(static_cast<signed char>(*key++)));
  return nHash;
}

inline UINT HashString(const wchar_t* key) {
  UINT nHash = 0;
  if (key)
    while (*key) nHash = (nHash << 5) + nHash + static_cast<UINT>(*key++);
  return nHash;
}

// The class library's integer hash, on 32-bit values as on Windows.
inline UINT HashInt32(int32_t v) {
  // Splitting v into quotient and remainder keeps both products within 32 bits. For example, 1
  // gives 16807, while 127773 gives quotient 1 and remainder 0, so -2836, which the correction
  // below turns into 2147480811.
  int32_t quot = v / 127773, rem = v % 127773;
  rem = 16807 * rem - 2836 * quot;
  if (rem < 0) rem += 2147483647;
  return static_cast<UINT>(rem);
}

inline UINT HashInt64(uint64_t v) {
  // Since 0 hashes to 0, a value whose upper half is zero gets the same hash as its lower 32 bits
  // alone: 5 gives 84035 either way.
  return HashInt32(static_cast<int32_t>(static_cast<uint32_t>(v))) ^
         HashInt32(static_cast<int32_t>(static_cast<uint32_t>(v >> 32)));
}

// Returns raw memory with no object in it; callers construct elements separately. Zero or fewer
// elements give null, which FreeElements accepts.
template <class TYPE>
TYPE* AllocateElements(INT_PTR n) {
  if (n <= 0) return nullptr;
  // Must come before the multiplication below, which could otherwise wrap around and yield a block
  // far too small for n elements.
  if (static_cast<uint64_t>(n) > SIZE_MAX / 2 / sizeof(TYPE)) ThrowInvalidArg("collection size");
  if constexpr (alignof(TYPE) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
    return static_cast<TYPE*>(::operator new(n * sizeof(TYPE), std::align_val_t(alignof(TYPE))));
  else
    return static_cast<TYPE*>(::operator new(n * sizeof(TYPE)));
}

// Releases memory only, so live elements must be destroyed or relocated first. The alignment test
// must match the one in AllocateElements, because aligned and plain operator new need their own
// form of delete.
template <class TYPE>
void FreeElements(TYPE* p) {
  if (p == nullptr) return;
  if constexpr (alignof(TYPE) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
    ::operator delete(p, std::align_val_t(alignof(TYPE)));
  else
    ::operator delete(p);
}

// New elements start zeroed and then default-constructed, as the class
// library's do: plain structs and numbers read as 0.
template <class TYPE>
void ConstructElements(TYPE* p, INT_PTR n) {
  if (n <= 0) return;
  // Must precede the constructors, or it would wipe what they set. For the same reason the range
  // may hold no live objects.
  std::memset(static_cast<void*>(p), 0, n * sizeof(TYPE));
  if constexpr (!std::is_trivially_default_constructible_v<TYPE>)
    for (INT_PTR i = 0; i < n; ++i) ::new (static_cast<void*>(p + i)) TYPE;
}

// Ends the objects but keeps their memory. Trivially destructible types cost nothing here, not
// even a loop.
template <class TYPE>
void DestructElements(TYPE* p, INT_PTR n) {
  if constexpr (!std::is_trivially_destructible_v<TYPE>)
    for (INT_PTR i = 0; i < n; ++i) p[i].~TYPE();
}

// Moves n elements to uninitialised memory and ends the old ones.
template <class TYPE>
void RelocateElements(TYPE* dst, TYPE* src, INT_PTR n) {
  if (n <= 0) return;
  if constexpr (std::is_trivially_copyable_v<TYPE>) {
    // The two ranges must not overlap. The source counts as ended afterwards, so the caller only
    // frees the old block and must not destroy its elements again.
    std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), n * sizeof(TYPE));
  } else {
    for (INT_PTR i = 0; i < n; ++i) {
      ::new (static_cast<void*>(dst + i)) TYPE(std::move(src[i]));
      // Ending each source right after its move leaves exactly one live object per element.
      src[i].~TYPE();
    }
  }
}

}  // namespace zafx

// The default hash: integers, enumerations and pointers with the class
// library's integer hash; narrow and wide texts (also CString) by characters.
// Other key types need a specialisation, as with the class library.
template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key) {
  // Strips references and const, so a key passed as const CString& takes the same branch as a
  // CString. The character pointer tests come before the general pointer test: texts hash by
  // content, other pointers by the low 32 bits of their address.
  typedef std::decay_t<ARG_KEY> K;
  if constexpr (std::is_pointer_v<K> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<K>>, char>)
    return zafx::HashString(static_cast<const char*>(key));
  else if constexpr (std::is_pointer_v<K> &&
                     std::is_same_v<std::remove_cv_t<std::remove_pointer_t<K>>, wchar_t>)
    return zafx::HashString(static_cast<const wchar_t*>(key));
  else if constexpr (std::is_base_of_v<zafx::StringBase<char>, K> || std::is_base_of_v<zafx::StringBase<wchar_t>, K>)
    return zafx::HashString(key.GetString());
  else if constexpr (std::is_pointer_v<K>)
    return zafx::HashInt32(static_cast<int32_t>(reinterpret_cast<uintptr_t>(key)));
  else if constexpr (std::is_enum_v<K>)
    return zafx::HashInt32(static_cast<int32_t>(key));
  else if constexpr (std::is_integral_v<K>) {
    // Wider integers mix both halves, so keys differing only in the upper 32 bits can still land
    // in different buckets. Floating-point keys below drop their fraction: 1.2 and 1.9 share a
    // hash and are told apart by CompareElements.
    if constexpr (sizeof(K) > 4)
      return zafx::HashInt64(static_cast<uint64_t>(key));
    else
      return zafx::HashInt32(static_cast<int32_t>(key));
  } else if constexpr (std::is_floating_point_v<K>)
    return zafx::HashInt32(static_cast<int32_t>(static_cast<long long>(key)));
  else
    static_assert(zafx::kDependentFalse<K>, "HashKey needs a specialisation for this key type");
}

// ---------------------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  // Only the first m_nSize slots hold objects; the spare slots behind them are raw memory and must
  // not be destroyed.
  ~CArray() override {
    zafx::DestructElements(m_pData, m_nSize);
    zafx::FreeElements(m_pData);
  }

  INT_PTR GetSize() const { return m_nSize; }
  INT_PTR GetCount() const { return m_nSize; }
  BOOL IsEmpty() const { return m_nSize == 0; }
  // Gives -1 for an empty array, so a loop running up to this bound does nothing.
  INT_PTR GetUpperBound() const { return m_nSize - 1; }

  // Grows by nGrowBy elements at a time; 0 (the default) grows by an eighth of
  // the size, at least 4 and at most 1024. -1 keeps the current setting.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
  void FreeExtra();
  void RemoveAll() { SetSize(0, -1); }

  const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
  TYPE& GetAt(INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
  // Replaces an existing element and never grows the array; SetAtGrow is the one that accepts an
  // index past the end.
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[Checked(nIndex)] = newElement; }
  const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
  TYPE& ElementAt(INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
  const TYPE& operator[](INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
  TYPE& operator[](INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
  // The pointer goes stale as soon as the block is replaced or freed, which SetSize, FreeExtra and
  // the calls built on them can do. It may be null when the array is empty.
  const TYPE* GetData() const { return m_pData; }
  TYPE* GetData() { return m_pData; }

  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
  INT_PTR Add(ARG_TYPE newElement) {
    INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
  }
  INT_PTR Append(const CArray& src);
  void Copy(const CArray& src);

  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
  void InsertAt(INT_PTR nStartIndex, CArray* pNewArray);
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

 protected:
  // Guards the indexed accessors. An index equal to m_nSize is already out of range, even if spare
  // capacity exists there.
  INT_PTR Checked(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nSize) zafx::ThrowInvalidArg("array index");
    return nIndex;
  }
  // An argument that refers into this array's own block, which may move.
  bool IsOwnElement(const void* p) const {
    // Compares as integers because ordering pointers to unrelated objects has no defined result.
    // The range spans the whole capacity, and an address inside an element counts too.
    uintptr_t a = reinterpret_cast<uintptr_t>(p), b = reinterpret_cast<uintptr_t>(m_pData);
    return m_pData != nullptr && a >= b && a < b + m_nMaxSize * sizeof(TYPE);
  }

  // The block has m_nMaxSize slots: those below m_nSize hold live objects, the rest are raw. It is
  // null until the first non-zero size.
  TYPE* m_pData = nullptr;
  INT_PTR m_nSize = 0;
  INT_PTR m_nMaxSize = 0;
  // 0 selects the automatic step computed in SetSize. The setting survives RemoveAll.
  INT_PTR m_nGrowBy = 0;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
  // All growth and shrinking but RemoveAt's ends up here. There are four cases: empty out, first
  // allocation, resize within the capacity, and move to a larger block.
  if (nNewSize < 0) zafx::ThrowInvalidArg("array size");
  if (nGrowBy >= 0) m_nGrowBy = nGrowBy;

  // Size zero gives the block back as well, unlike RemoveAt, which keeps the capacity even after
  // removing the last element.
  if (nNewSize == 0) {
    zafx::DestructElements(m_pData, m_nSize);
    zafx::FreeElements(m_pData);
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
  } else if (m_pData == nullptr) {
    // A first block is at least m_nGrowBy slots: SetSize(1, 100) allocates 100 but constructs 1.
    // With a setting of 0 it is exactly nNewSize.
    INT_PTR nAllocSize = nNewSize > m_nGrowBy ? nNewSize : m_nGrowBy;
    m_pData = zafx::AllocateElements<TYPE>(nAllocSize);
    zafx::ConstructElements(m_pData, nNewSize);
    m_nSize = nNewSize;
    m_nMaxSize = nAllocSize;
  } else if (nNewSize <= m_nMaxSize) {
    // The block stays where it is, so pointers to the remaining elements hold. Shrinking destroys
    // the tail but leaves the capacity; FreeExtra returns it.
    if (nNewSize > m_nSize)
      zafx::ConstructElements(m_pData + m_nSize, nNewSize - m_nSize);
    else
      zafx::DestructElements(m_pData + nNewSize, m_nSize - nNewSize);
    m_nSize = nNewSize;
  } else {
    INT_PTR grow = m_nGrowBy;
    if (grow == 0) {
      grow = m_nSize / 8;
      grow = grow < 4 ? 4 : (grow > 1024 ? 1024 : grow);
    }
    // Takes the larger of the request and one growth step. A full array of 100 with automatic
    // growth steps by 100 / 8 = 12, so adding one element gives 112 slots; a request for 500 gives
    // exactly 500.
    INT_PTR nNewMax = nNewSize < m_nMaxSize + grow ? m_nMaxSize + grow : nNewSize;
    // Allocated before anything is changed, so a failed allocation leaves the elements in place.
    TYPE* pNewData = zafx::AllocateElements<TYPE>(nNewMax);
    zafx::RelocateElements(pNewData, m_pData, m_nSize);
    zafx::ConstructElements(pNewData + m_nSize, nNewSize - m_nSize);
    zafx::FreeElements(m_pData);
    m_pData = pNewData;
    m_nSize = nNewSize;
    m_nMaxSize = nNewMax;
  }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra() {
  // Without spare slots there is nothing to move. For an empty array that still has a block, the
  // allocation below returns null and the array ends up with no block at all.
  if (m_nSize == m_nMaxSize) return;
  TYPE* pNewData = zafx::AllocateElements<TYPE>(m_nSize);
  zafx::RelocateElements(pNewData, m_pData, m_nSize);
  zafx::FreeElements(m_pData);
  m_pData = pNewData;
  m_nMaxSize = m_nSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
  // An index past the end is allowed and fills the gap: with size 3, setting index 6 makes the
  // size 7 and leaves elements 3 to 5 zeroed or default-constructed.
  if (nIndex < 0) zafx::ThrowInvalidArg("array index");
  if constexpr (std::is_reference_v<ARG_TYPE>) {
    // Growing may free the block newElement refers to, so it is copied to a local first. That
    // local lies outside the block, so the nested call does not come back here. An argument passed
    // by value is a copy already.
    if (nIndex >= m_nSize && IsOwnElement(&newElement)) {
      std::remove_cv_t<std::remove_reference_t<ARG_TYPE>> copy(newElement);
      SetAtGrow(nIndex, copy);
      return;
    }
  }
  if (nIndex >= m_nSize) SetSize(nIndex + 1, -1);
  m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src) {
  INT_PTR nOldSize = m_nSize;
  // Read before SetSize, which changes src.m_nSize too when src is this array. Appending an array
  // of 3 to itself thus copies 3 elements and ends at 6.
  INT_PTR nCount = src.m_nSize;
  SetSize(m_nSize + nCount, -1);
  // src.m_pData is read after SetSize: appending an array to itself works.
  CopyElements<TYPE>(m_pData + nOldSize, src.m_pData, nCount);
  return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src) {
  // Replaces the contents by assigning over existing elements. The growth setting of src is not
  // taken over, and an empty src frees this array's block.
  if (this == &src) return;
  SetSize(src.m_nSize, -1);
  CopyElements<TYPE>(m_pData, src.m_pData, src.m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount) {
  if (nIndex < 0 || nCount <= 0) zafx::ThrowInvalidArg("array index");
  if constexpr (std::is_reference_v<ARG_TYPE>) {
    // Copied even when no growth is needed, unlike in SetAtGrow: the shift below moves elements
    // inside the block, so the reference could end up showing another value.
    if (IsOwnElement(&newElement)) {
      std::remove_cv_t<std::remove_reference_t<ARG_TYPE>> copy(newElement);
      InsertAt(nIndex, copy, nCount);
      return;
    }
  }
  // Inserting past the end fills the gap too: size 3 with index 5 and count 2 gives size 7, with
  // slots 3 and 4 left at their initial value.
  if (nIndex >= m_nSize) {
    SetSize(nIndex + nCount, -1);
  } else {
    INT_PTR nOldSize = m_nSize;
    SetSize(m_nSize + nCount, -1);
    // Opens the gap after SetSize has made room. With size 5, index 1 and count 2, the four
    // elements at 1 to 4 move to 3 to 6.
    if constexpr (std::is_trivially_copyable_v<TYPE>) {
      std::memmove(static_cast<void*>(m_pData + nIndex + nCount), static_cast<const void*>(m_pData + nIndex),
                   (nOldSize - nIndex) * sizeof(TYPE));
    } else {
      // Runs from the back, so no element is overwritten before it has been moved on.
      for (INT_PTR i = nOldSize - 1; i >= nIndex; --i) m_pData[i + nCount] = std::move(m_pData[i]);
    }
  }
  // The slots in the gap are constructed objects, perhaps moved-from, so assignment is right here
  // and placement new would be wrong.
  for (INT_PTR i = nIndex; i < nIndex + nCount; ++i) m_pData[i] = newElement;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, CArray* pNewArray) {
  if (pNewArray == nullptr || nStartIndex < 0) zafx::ThrowInvalidArg("array insert");
  // Must return here, because GetAt(0) below would throw for an empty source.
  if (pNewArray->GetSize() == 0) return;
  // The source would grow and shift while being read, so a separate copy is inserted instead.
  if (pNewArray == this) {
    CArray copy;
    copy.Copy(*this);
    InsertAt(nStartIndex, &copy);
    return;
  }
  // Opens the whole gap at once, filled with the first element, so the tail shifts just once. The
  // loop then overwrites every slot but the first.
  InsertAt(nStartIndex, pNewArray->GetAt(0), pNewArray->GetSize());
  for (INT_PTR i = 1; i < pNewArray->GetSize(); ++i) SetAt(nStartIndex + i, pNewArray->GetAt(i));
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount) {
  INT_PTR nUpperBound = nIndex + nCount;
  // The whole range must exist; it is not cut down to fit. A count of zero passes and changes
  // nothing.
  if (nIndex < 0 || nCount < 0 || nUpperBound > m_nSize || nUpperBound < nIndex)
    zafx::ThrowInvalidArg("array index");
  if (nCount == 0) return;
  // Closes the gap from the front. With size 6, RemoveAt(1, 2) moves elements 3 to 5 down to 1 to
  // 3.
  INT_PTR nMoveCount = m_nSize - nUpperBound;
  if constexpr (std::is_trivially_copyable_v<TYPE>) {
    std::memmove(static_cast<void*>(m_pData + nIndex), static_cast<const void*>(m_pData + nUpperBound),
                 nMoveCount * sizeof(TYPE));
  } else {
    for (INT_PTR i = 0; i < nMoveCount; ++i) m_pData[nIndex + i] = std::move(m_pData[nUpperBound + i]);
  }
  // The leftover slots are always the last nCount ones, wherever the removal took place: 4 and 5
  // in a size of 6 with two removed. The capacity stays.
  zafx::DestructElements(m_pData + m_nSize - nCount, nCount);
  m_nSize -= nCount;
}

// ---------------------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
 protected:
  // The element lives inside its node, so references and positions stay valid while other nodes
  // come and go.
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

 public:
  explicit CList(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // Throws on an empty list, as the tail and removal calls do, so callers check IsEmpty first.
  TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
  const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
  TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
  const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }

  TYPE RemoveHead();
  TYPE RemoveTail();
  // A null neighbour tells InsertNode that the new node becomes that end of the list.
  POSITION AddHead(ARG_TYPE newElement) { return InsertNode(nullptr, m_pNodeHead, newElement); }
  POSITION AddTail(ARG_TYPE newElement) { return InsertNode(m_pNodeTail, nullptr, newElement); }
  // Adds copies of another list's elements (this list itself may be given).
  void AddHead(CList* pNewList);
  void AddTail(CList* pNewList);
  void RemoveAll();

  POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_pNodeHead); }
  POSITION GetTailPosition() const { return reinterpret_cast<POSITION>(m_pNodeTail); }
  // The element at rPosition; rPosition moves on (to NULL after the last).
  TYPE& GetNext(POSITION& rPosition) {
    // The position moves on before the element is handed back, so a loop may keep the old position
    // and remove that node without losing its place.
    CNode* p = Node(rPosition);
    rPosition = reinterpret_cast<POSITION>(p->pNext);
    return p->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    CNode* p = Node(rPosition);
    rPosition = reinterpret_cast<POSITION>(p->pNext);
    return p->data;
  }
  // The mirror of GetNext: the position becomes null after the head.
  TYPE& GetPrev(POSITION& rPosition) {
    CNode* p = Node(rPosition);
    rPosition = reinterpret_cast<POSITION>(p->pPrev);
    return p->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    CNode* p = Node(rPosition);
    rPosition = reinterpret_cast<POSITION>(p->pPrev);
    return p->data;
  }
  TYPE& GetAt(POSITION position) { return Node(position)->data; }
  const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
  void RemoveAt(POSITION position);

  // NULL inserts at the head (InsertBefore) or the tail (InsertAfter).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
  POSITION FindIndex(INT_PTR nIndex) const;

 protected:
  // Turns a position back into its node. Null and the map's start marker are refused; beyond that,
  // the caller must pass the position of a node still in this list.
  static CNode* Node(POSITION pos) {
    if (pos == nullptr || pos == BEFORE_START_POSITION) zafx::ThrowInvalidArg("list position");
    return reinterpret_cast<CNode*>(pos);
  }
  static CNode* NonEmpty(CNode* p) {
    if (p == nullptr) zafx::ThrowInvalidArg("empty list");
    return p;
  }
  POSITION InsertNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement);

  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  INT_PTR m_nCount = 0;
  INT_PTR m_nBlockSize;
};

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement) {
  CNode* p;
  // The node is complete before any link changes, so a throwing element copy leaves the list as it
  // was. Types that cannot be built from ARG_TYPE are default-constructed and then assigned.
  if constexpr (std::is_constructible_v<TYPE, ARG_TYPE>) {
    p = new CNode{pNext, pPrev, TYPE(newElement)};
  } else {
    p = new CNode{pNext, pPrev, TYPE()};
    p->data = newElement;
  }
  // Each missing neighbour means an end pointer must change instead. In an empty list both are
  // null, so head and tail both become the new node.
  if (pPrev)
    pPrev->pNext = p;
  else
    m_pNodeHead = p;
  if (pNext)
    pNext->pPrev = p;
  else
    m_pNodeTail = p;
  ++m_nCount;
  return reinterpret_cast<POSITION>(p);
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead() {
  CNode* p = NonEmpty(m_pNodeHead);
  // The value must be moved out before RemoveAt deletes the node that holds it.
  TYPE value(std::move(p->data));
  RemoveAt(reinterpret_cast<POSITION>(p));
  return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail() {
  CNode* p = NonEmpty(m_pNodeTail);
  TYPE value(std::move(p->data));
  RemoveAt(reinterpret_cast<POSITION>(p));
  return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList) {
  if (pNewList == nullptr) zafx::ThrowInvalidArg("list");
  // Counted, so that adding a list to itself ends.
  CNode* p = pNewList->m_pNodeTail;
  // Walks the source backwards because each AddHead lands in front of the last: adding {1, 2} to
  // {3} inserts 2, then 1, giving {1, 2, 3}.
  for (INT_PTR n = pNewList->m_nCount; n > 0; --n, p = p->pPrev) AddHead(p->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList) {
  if (pNewList == nullptr) zafx::ThrowInvalidArg("list");
  CNode* p = pNewList->m_pNodeHead;
  // The count is taken before the first insertion; when the list is added to itself, the chain
  // keeps growing ahead of p.
  for (INT_PTR n = pNewList->m_nCount; n > 0; --n, p = p->pNext) AddTail(p->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll() {
  for (CNode* p = m_pNodeHead; p != nullptr;) {
    // The link must be read before the node holding it is deleted.
    CNode* next = p->pNext;
    delete p;
    p = next;
  }
  m_pNodeHead = m_pNodeTail = nullptr;
  m_nCount = 0;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position) {
  CNode* p = Node(position);
  // Bridges the neighbours over the node, or moves the end pointer where there is none. Removing
  // the only node leaves head and tail null.
  if (p->pPrev)
    p->pPrev->pNext = p->pNext;
  else
    m_pNodeHead = p->pNext;
  if (p->pNext)
    p->pNext->pPrev = p->pPrev;
  else
    m_pNodeTail = p->pPrev;
  delete p;
  --m_nCount;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement) {
  // Null must be handled before Node, which throws for it.
  if (position == nullptr) return AddHead(newElement);
  CNode* p = Node(position);
  return InsertNode(p->pPrev, p, newElement);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement) {
  if (position == nullptr) return AddTail(newElement);
  CNode* p = Node(position);
  return InsertNode(p, p->pNext, newElement);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const {
  // The search starts behind startAfter, so passing the previous hit finds the next match. Null
  // starts at the head.
  CNode* p = startAfter == nullptr ? m_pNodeHead : Node(startAfter)->pNext;
  for (; p != nullptr; p = p->pNext)
    if (CompareElements<TYPE>(&p->data, &searchValue)) return reinterpret_cast<POSITION>(p);
  return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const {
  // An index out of range gives null here instead of throwing as CArray does. The walk starts at
  // the head, so its cost grows with nIndex.
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  CNode* p = m_pNodeHead;
  while (nIndex-- > 0) p = p->pNext;
  return reinterpret_cast<POSITION>(p);
}

// ---------------------------------------------------------------------------

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 public:
  // Lets CTypedPtrMap name its base's key and value types for temporaries and parameters.
  typedef KEY BASE_KEY;
  typedef ARG_KEY BASE_ARG_KEY;
  typedef VALUE BASE_VALUE;
  typedef ARG_VALUE BASE_ARG_VALUE;

  class CPair {
   public:
    // Const because a changed key would no longer match the entry's stored hash and bucket.
    const KEY key;
    VALUE value;

   protected:
    explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
  };

 protected:
  // One entry in a bucket's chain. Keeping the full hash spares most key comparisons in a lookup
  // and lets InitHashTable redistribute entries without hashing keys again.
  class CAssoc : public CPair {
   public:
    explicit CAssoc(ARG_KEY key) : CPair(key) {}
    CAssoc* pNext = nullptr;
    UINT nHashValue = 0;  // the full hash; the bucket is this modulo the table size
  };

 public:
  explicit CMap(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
  ~CMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // Copies the value out; on a miss rValue is left untouched.
  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    UINT nBucket, nHash;
    CAssoc* p = GetAssocAt(key, nBucket, nHash);
    if (p == nullptr) return FALSE;
    rValue = p->value;
    return TRUE;
  }
  // Points at the live entry, or is null on a miss. Rehashing only relinks entries, so the pointer
  // holds until that key is removed or the map is emptied.
  const CPair* PLookup(ARG_KEY key) const {
    UINT nBucket, nHash;
    return GetAssocAt(key, nBucket, nHash);
  }
  CPair* PLookup(ARG_KEY key) {
    UINT nBucket, nHash;
    return GetAssocAt(key, nBucket, nHash);
  }

  // The value for key, added (value-initialised) when missing.
  VALUE& operator[](ARG_KEY key);
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key);
  void RemoveAll();

  // Iteration in bucket order. Removing the key just returned by GetNextAssoc
  // leaves the position valid.
  POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

  UINT GetHashTableSize() const { return m_nHashTableSize; }
  // A prime a little above the expected count works best. Entries already
  // present are kept.
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

 protected:
  CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const;

  // An array of chain heads, null until needed. The size below is set even before that, and must
  // never be 0 because hashes are taken modulo it.
  CAssoc** m_pHashTable = nullptr;
  UINT m_nHashTableSize = 17;
  INT_PTR m_nCount = 0;
  INT_PTR m_nBlockSize;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(
    ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const {
  // Hash and bucket are set even when no entry is found, so that operator[] can insert without
  // computing them again. An int key of 1 hashes to 16807, which with 17 buckets is bucket 11.
  nHashValue = HashKey<ARG_KEY>(key);
  nHashBucket = nHashValue % m_nHashTableSize;
  if (m_pHashTable == nullptr) return nullptr;
  for (CAssoc* p = m_pHashTable[nHashBucket]; p != nullptr; p = p->pNext)
    if (p->nHashValue == nHashValue && CompareElements(&p->key, &key)) return p;
  return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key) {
  UINT nBucket, nHash;
  CAssoc* p = GetAssocAt(key, nBucket, nHash);
  if (p == nullptr) {
    // Passing the current size keeps nBucket, computed before the table existed, correct.
    if (m_pHashTable == nullptr) InitHashTable(m_nHashTableSize);
    p = new CAssoc(key);
    p->nHashValue = nHash;
    // New entries go to the front of their chain, so no walk to its end is needed.
    p->pNext = m_pHashTable[nBucket];
    m_pHashTable[nBucket] = p;
    ++m_nCount;
  }
  return p->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key) {
  if (m_pHashTable == nullptr) return FALSE;
  UINT nHash = HashKey<ARG_KEY>(key);
  // Points at the link that leads to p, either the bucket head or the previous entry's pNext, so
  // unlinking is the same in both cases.
  CAssoc** ppPrev = &m_pHashTable[nHash % m_nHashTableSize];
  for (CAssoc* p = *ppPrev; p != nullptr; p = p->pNext) {
    if (p->nHashValue == nHash && CompareElements(&p->key, &key)) {
      *ppPrev = p->pNext;
      delete p;
      --m_nCount;
      return TRUE;
    }
    ppPrev = &p->pNext;
  }
  return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll() {
  // Frees the table along with the entries but keeps its size; the next insertion allocates it
  // again.
  if (m_pHashTable != nullptr) {
    for (UINT i = 0; i < m_nHashTableSize; ++i)
      for (CAssoc* p = m_pHashTable[i]; p != nullptr;) {
        CAssoc* next = p->pNext;
        delete p;
        p = next;
      }
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
  }
  m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey,
                                                        VALUE& rValue) const {
  if (rNextPosition == nullptr || m_pHashTable == nullptr) zafx::ThrowInvalidArg("map position");
  CAssoc* pRet = reinterpret_cast<CAssoc*>(rNextPosition);
  // The first call looks for the first bucket in use. If there is none, the position becomes null
  // and rKey and rValue stay unchanged.
  if (rNextPosition == BEFORE_START_POSITION) {
    pRet = nullptr;
    for (UINT i = 0; i < m_nHashTableSize && pRet == nullptr; ++i) pRet = m_pHashTable[i];
    if (pRet == nullptr) {
      rNextPosition = nullptr;
      return;
    }
  }
  // The successor is found now, along the chain or else in the next bucket in use: after the last
  // entry of bucket 11 the scan starts at 12. The caller must not remove that successor or rehash
  // during the walk, as the position refers to it and bucket order would change.
  CAssoc* pNext = pRet->pNext;
  if (pNext == nullptr)
    for (UINT i = pRet->nHashValue % m_nHashTableSize + 1; i < m_nHashTableSize && pNext == nullptr; ++i)
      pNext = m_pHashTable[i];
  rNextPosition = reinterpret_cast<POSITION>(pNext);
  rKey = pRet->key;
  rValue = pRet->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT hashSize, BOOL bAllocNow) {
  if (hashSize == 0) zafx::ThrowInvalidArg("hash table size");
  CAssoc** pOld = m_pHashTable;
  UINT nOldSize = m_nHashTableSize;
  m_pHashTable = nullptr;
  m_nHashTableSize = hashSize;
  // Existing entries force an allocation even when bAllocNow is FALSE, since they need buckets to
  // move into. Otherwise the table stays null and operator[] creates it on first use.
  if (bAllocNow || m_nCount > 0) {
    m_pHashTable = new CAssoc*[hashSize];
    std::memset(m_pHashTable, 0, sizeof(CAssoc*) * hashSize);
  }
  if (pOld != nullptr) {
    for (UINT i = 0; i < nOldSize; ++i)
      for (CAssoc* p = pOld[i]; p != nullptr;) {
        CAssoc* next = p->pNext;
        // Uses the stored hash: an entry with hash 16807 goes from bucket 11 of 17 to bucket 41 of
        // 101. Entries are relinked, not copied, so pointers to them stay valid.
        UINT nBucket = p->nHashValue % hashSize;
        p->pNext = m_pHashTable[nBucket];
        m_pHashTable[nBucket] = p;
        p = next;
      }
    delete[] pOld;
  }
}

// ---------------------------------------------------------------------------
// Typed pointer collections over CPtrArray/CObArray, CPtrList/CObList and the
// pointer maps.

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
 public:
  TYPE GetAt(INT_PTR nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
  // Views the base's slot itself as a TYPE, so writing to the result changes the array. TYPE must
  // therefore be a pointer with the same size and representation as the base's element. GetAt
  // casts a value instead.
  TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
  void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
  void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
  INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
  INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
  void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
  void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) {
    BASE_CLASS::InsertAt(nIndex, newElement, nCount);
  }
  void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
  // Gives a value on a const array; the overload below gives the slot, so that a[i] = p works.
  TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
};

template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
 public:
  // Needed because the base's constructor, which takes the block size, is not inherited.
  explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

  // The non-const accessors return the node's slot viewed as TYPE, with the same demand on TYPE as
  // in CTypedPtrArray; the const ones return a cast copy.
  TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
  TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
  TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
  TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
  TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
  TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
  POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
  POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
  // Takes only a list of the same typed kind, so pointers of another type cannot slip in through
  // the base's untyped overload.
  void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
  void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
  TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition)); }
  TYPE GetNext(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetNext(rPosition); }
  TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition)); }
  TYPE GetPrev(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetPrev(rPosition); }
  TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
  TYPE GetAt(POSITION position) const { return (TYPE)BASE_CLASS::GetAt(position); }
  void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
  POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
  POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
};

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
 public:
  typedef typename BASE_CLASS::BASE_ARG_KEY BASE_ARG_KEY;

  explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

  BOOL Lookup(BASE_ARG_KEY key, VALUE& rValue) const {
    // The base fills a reference to its own value type, so a local of that type takes the result
    // and is cast afterwards. A miss leaves rValue unchanged.
    typename BASE_CLASS::BASE_VALUE v;
    if (!BASE_CLASS::Lookup(key, v)) return FALSE;
    rValue = (VALUE)v;
    return TRUE;
  }
  // Hands out the base's value slot viewed as VALUE, which must be a pointer of the same size and
  // representation for assignments through it to store properly.
  VALUE& operator[](BASE_ARG_KEY key) { return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key)); }
  void SetAt(BASE_ARG_KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
  BOOL RemoveKey(BASE_ARG_KEY key) { return BASE_CLASS::RemoveKey(key); }
  void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
    // The base writes key and value through references to its own types, so both pass through
    // locals before the casts.
    typename BASE_CLASS::BASE_KEY k;
    typename BASE_CLASS::BASE_VALUE v;
    BASE_CLASS::GetNextAssoc(rPosition, k, v);
    rKey = (KEY)k;
    rValue = (VALUE)v;
  }
};

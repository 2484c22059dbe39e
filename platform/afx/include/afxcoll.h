/*
 * Gives names to fixed instantiations of CArray, CList and CMap, adding no members or state of
 * their own. Storage and behaviour come from the base templates. The extern declarations at the
 * end stop including files from implicitly instantiating those bases, so they link to the
 * library's copies.
 */
#pragma once
// The typed collections: CStringArray, CPtrArray, CObList, CMapStringToString, ...
// Each is the collection template with the class library's element and key
// types; the template code serves them all.
#include <windows.h>

#include "afxobject.h"
#include "afxstr.h"
#include "afxtempl.h"

class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CPtrArray : public CArray<void*, void*> {};
// The elements are raw pointers: destroying one does not delete the object it points to.
class CObArray : public CArray<CObject*, CObject*> {};
class CStringArray : public CArray<CString, const CString&> {};

// Constructors are not inherited by default; without the using line, arguments accepted by the
// base constructors would be rejected here.
class CPtrList : public CList<void*, void*> {
 public:
  using CList::CList;
};
class CObList : public CList<CObject*, CObject*> {
 public:
  using CList::CList;
};
class CStringList : public CList<CString, const CString&> {
 public:
  using CList::CList;
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
 public:
  using CMap::CMap;
};
class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
 public:
  using CMap::CMap;
};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
 public:
  using CMap::CMap;
};
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
 public:
  using CMap::CMap;
};
// Keys are held as CString but passed as LPCSTR, so a lookup with a literal needs no CString
// argument.
class CMapStringToPtr : public CMap<CString, LPCSTR, void*, void*> {
 public:
  using CMap::CMap;
};
class CMapStringToOb : public CMap<CString, LPCSTR, CObject*, CObject*> {
 public:
  using CMap::CMap;
};
class CMapStringToString : public CMap<CString, LPCSTR, CString, LPCSTR> {
 public:
  using CMap::CMap;
};

// Compiled once, in the library.
extern template class CArray<BYTE, BYTE>;
extern template class CArray<WORD, WORD>;
// Also covers CDWordArray: DWORD and UINT are one type here, so both classes share this base.
extern template class CArray<UINT, UINT>;
extern template class CArray<void*, void*>;
extern template class CArray<CObject*, CObject*>;
extern template class CArray<CString, const CString&>;
extern template class CList<void*, void*>;
extern template class CList<CObject*, CObject*>;
extern template class CList<CString, const CString&>;
extern template class CMap<WORD, WORD, void*, void*>;
extern template class CMap<WORD, WORD, CObject*, CObject*>;
extern template class CMap<void*, void*, void*, void*>;
extern template class CMap<void*, void*, WORD, WORD>;
extern template class CMap<CString, LPCSTR, void*, void*>;
extern template class CMap<CString, LPCSTR, CObject*, CObject*>;
// A declaration added to this list needs a matching instantiation definition in the library, or
// users fail to link.
extern template class CMap<CString, LPCSTR, CString, LPCSTR>;

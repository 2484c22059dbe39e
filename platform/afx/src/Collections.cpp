// The class library's typed collections, compiled once here.
#include "afxcoll.h"

// Explicit instantiation compiles all members of each collection, so a member that does not suit
// an element type fails here even if nobody calls it.
template class CArray<BYTE, BYTE>;
template class CArray<WORD, WORD>;
// A separate line for DWORD would instantiate the same type twice, which is an error.
template class CArray<UINT, UINT>;  // also CDWordArray: DWORD is UINT here
template class CArray<void*, void*>;
template class CArray<CObject*, CObject*>;
template class CArray<CString, const CString&>;
template class CList<void*, void*>;
template class CList<CObject*, CObject*>;
template class CList<CString, const CString&>;
template class CMap<WORD, WORD, void*, void*>;
template class CMap<WORD, WORD, CObject*, CObject*>;
template class CMap<void*, void*, void*, void*>;
template class CMap<void*, void*, WORD, WORD>;
template class CMap<CString, LPCSTR, void*, void*>;
template class CMap<CString, LPCSTR, CObject*, CObject*>;
template class CMap<CString, LPCSTR, CString, LPCSTR>;

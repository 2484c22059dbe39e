/*
 * Writes and reads object graphs in which each object and class is stored once and afterwards
 * mentioned by its index. WriteObject sends the class through WriteClass, gives the object an
 * index and then calls its Serialize; ReadObject mirrors this with ReadClass, CreateObject and
 * Serialize. No index is stored beside a new item, so both directions must number things in the
 * same order: class, then object, then the object's contents. The maps returned by Maps() hold
 * that numbering for the archive.
 */
#include <cstring>

#include "ArchiveMaps.h"
#include "afxfile.h"

// The class library's object tags.
namespace {
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
// Indexes below this value fit in a 16-bit tag. From it upwards this marker is written first and a
// 32-bit tag follows.
constexpr WORD wBigObjectTag = 0x7FFF;
// Keeps every index clear of bit 31, which marks a class in a 32-bit tag.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
// Includes the terminating zero, so a name read from the archive may have at most 63 characters.
constexpr UINT nMaxClassName = 64;
}  // namespace

// Gives an object an index without writing or creating it, so later references to it can be
// resolved. Storing and loading code must call this at the same point, or all later indexes
// differ.
void CArchive::MapObject(const CObject* pOb) {
  CArchiveMaps& maps = Maps();
  if (maps.nMapCount >= nMaxMapCount) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
  if (IsStoring()) {
    // emplace keeps the first index of an object that is already mapped, and the count then stays
    // as it is.
    if (maps.stored.emplace(pOb, maps.nMapCount).second) ++maps.nMapCount;
  } else {
    CArchiveMaps::Entry entry;
    entry.p = const_cast<CObject*>(pOb);
    maps.loaded.push_back(entry);
    ++maps.nMapCount;
  }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
  CArchiveMaps& maps = Maps();
  auto it = maps.stored.find(pClassRef);
  if (it != maps.stored.end()) {
    // Class index 5 is written as 0x8005. Index 0x8000 is too large for that and becomes 0x7FFF
    // followed by 0x80008000.
    DWORD nClassIndex = it->second;
    if (nClassIndex < wBigObjectTag)
      *this << WORD(wClassTag | nClassIndex);
    else
      *this << wBigObjectTag << DWORD(dwBigClassTag | nClassIndex);
    return;
  }
  if (maps.nMapCount >= nMaxMapCount) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
  WORD nLen = WORD(strlen(pClassRef->m_lpszClassName));
  *this << wNewClassTag << WORD(pClassRef->m_wSchema) << nLen;
  Write(pClassRef->m_lpszClassName, nLen);
  maps.stored[pClassRef] = maps.nMapCount++;
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
  CArchiveMaps& maps = Maps();
  WORD wTag;
  *this >> wTag;
  DWORD obTag;
  // Both tag forms are brought to one layout with the class mark in bit 31: 0x8005 becomes
  // 0x80000005, while the object tag 0x0005 stays 5.
  if (wTag == wBigObjectTag)
    *this >> obTag;
  else
    obTag = (DWORD(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

  if (!(obTag & dwBigClassTag)) {  // an object reference or null, not a class
    // A caller that passes no pObTag can accept only a class, so an object reference or null is an
    // error for it.
    if (!pObTag) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    *pObTag = obTag;
    return nullptr;
  }

  CRuntimeClass* pClassRef = nullptr;
  UINT nSchema = 0;
  // The new-class tag has the class bit set too and arrives here as 0x80007FFF, so it is told
  // apart by wTag and not by obTag.
  if (wTag == wNewClassTag) {
    WORD wSchema, nLen;
    *this >> wSchema >> nLen;
    char szClassName[nMaxClassName];
    if (nLen >= nMaxClassName || Read(szClassName, nLen) != nLen)
      AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    szClassName[nLen] = '\0';
    pClassRef = CRuntimeClass::FromName(szClassName);
    if (!pClassRef) AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    nSchema = wSchema;
    // Another schema is only acceptable for a class that reads old versions.
    if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
      AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
    if (maps.nMapCount >= nMaxMapCount) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    CArchiveMaps::Entry entry;
    entry.p = pClassRef;
    entry.isClass = true;
    maps.loaded.push_back(entry);
    // Remembers the schema found in the archive, which may differ from the program's own, so that
    // later references to this class report the same one.
    maps.schemas[pClassRef] = nSchema;
    ++maps.nMapCount;
  } else {
    DWORD nClassIndex = obTag & ~dwBigClassTag;
    // The index comes from the archive. Null, out-of-range and object entries are refused before
    // the pointer is cast to a class.
    if (nClassIndex == 0 || nClassIndex >= maps.loaded.size() || !maps.loaded[nClassIndex].isClass)
      AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    pClassRef = static_cast<CRuntimeClass*>(maps.loaded[nClassIndex].p);
    nSchema = maps.schemas[pClassRef];
  }

  if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
    AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
  if (pSchema)
    *pSchema = nSchema;
  else
    m_nObjectSchema = nSchema;
  return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
  if (IsStoring())
    WriteClass(pClassRef);
  else
    ReadClass(pClassRef, &m_nObjectSchema);
}

void CArchive::WriteObject(const CObject* pOb) {
  if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
  if (!pOb) {
    *this << wNullTag;
    return;
  }
  CArchiveMaps& maps = Maps();
  auto it = maps.stored.find(pOb);
  if (it != maps.stored.end()) {  // written before: a back reference
    DWORD nObIndex = it->second;
    if (nObIndex < wBigObjectTag)
      *this << WORD(nObIndex);
    else
      *this << wBigObjectTag << nObIndex;
    return;
  }
  WriteClass(pOb->GetRuntimeClass());
  if (maps.nMapCount >= nMaxMapCount) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
  // The object gets its index before its contents are written, so a cycle leading back to it
  // becomes a reference and not endless recursion. In a fresh archive the class takes index 1, its
  // first object 2, and a second object of that class, if not nested in the first, the next free
  // index.
  maps.stored[pOb] = maps.nMapCount++;
  const_cast<CObject*>(pOb)->Serialize(*this);
}

// A new object is the caller's once it is returned. If its Serialize throws,
// nobody else can reach it, so it is deleted here; it and whatever was read
// inside it can no longer be referred to.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  UINT nSchema = 0;
  DWORD obTag = 0;
  CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
  CArchiveMaps& maps = Maps();
  if (!pClassRef) {
    // Tag 0 needs no special case: entry 0 holds a null pointer, which is returned as the null
    // object.
    if (obTag >= maps.loaded.size() || maps.loaded[obTag].isClass || maps.loaded[obTag].dead)
      AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    CObject* pOb = static_cast<CObject*>(maps.loaded[obTag].p);
    if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
      AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    return pOb;
  }
  if (!pClassRef->m_pfnCreateObject) AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
  if (maps.nMapCount >= nMaxMapCount) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
  CObject* pOb = pClassRef->CreateObject();
  if (!pOb) AfxThrowMemoryException();
  size_t index = maps.loaded.size();
  CArchiveMaps::Entry entry;
  entry.p = pOb;
  // Entered before Serialize runs, as in WriteObject, so that objects read inside this one can
  // refer back to it.
  maps.loaded.push_back(entry);
  ++maps.nMapCount;

  // Reading nested objects changes m_nObjectSchema. Restoring it lets the enclosing Serialize go
  // on with its own schema, also after an exception.
  UINT nSchemaSave = m_nObjectSchema;
  m_nObjectSchema = nSchema;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    m_nObjectSchema = nSchemaSave;
    // Everything from this object's index onwards was added while it was loading. Class entries
    // stay valid because they point to runtime classes, not to loaded objects.
    for (size_t i = index; i < maps.loaded.size(); ++i)
      if (!maps.loaded[i].isClass) {
        maps.loaded[i].p = nullptr;
        maps.loaded[i].dead = true;
      }
    delete pOb;
    throw;
  }
  m_nObjectSchema = nSchemaSave;
  return pOb;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
  ar.WriteObject(pOb);
  return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}

// CSharedFile: a memory file whose buffer is a global memory block.
#include "afxfile.h"

#include <globalmem.h>

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes) : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags) {}

CSharedFile::~CSharedFile() {
  // A block handed in with SetHandle stays the caller's.
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
  else if (m_hGlobalMemory) ::GlobalUnlock(m_hGlobalMemory);
  // Cleared so that the base destructor, which runs next, finds no buffer here.
  m_lpBuffer = nullptr;
  m_hGlobalMemory = NULL;
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes) {
  HGLOBAL h = ::GlobalAlloc(m_nAllocFlags, nBytes);
  if (!h) return nullptr;
  // Kept because Realloc, Free and Detach work from the handle, not from the address.
  m_hGlobalMemory = h;
  return static_cast<BYTE*>(::GlobalLock(h));
}

BYTE* CSharedFile::Realloc(BYTE* lpMem, SIZE_T nBytes) {
  if (!m_bAllowGrow || !m_hGlobalMemory) return nullptr;
  ::GlobalUnlock(m_hGlobalMemory);
  // The block was unlocked first so that it may move; on success lpMem is stale and only the
  // returned address counts.
  HGLOBAL h = ::GlobalReAlloc(m_hGlobalMemory, nBytes, GMEM_MOVEABLE);
  if (!h) {
    ::GlobalLock(m_hGlobalMemory);  // the old block is still good
    return nullptr;
  }
  m_hGlobalMemory = h;
  return static_cast<BYTE*>(::GlobalLock(h));
}

void CSharedFile::Free(BYTE*) {
  if (!m_hGlobalMemory) return;
  ::GlobalUnlock(m_hGlobalMemory);
  ::GlobalFree(m_hGlobalMemory);
  m_hGlobalMemory = NULL;
}

// Hands the block over unlocked, or returns NULL if there is none, and leaves an empty file that
// owns its next buffer.
HGLOBAL CSharedFile::Detach() {
  HGLOBAL h = m_hGlobalMemory;
  if (h) ::GlobalUnlock(h);
  m_hGlobalMemory = NULL;
  m_lpBuffer = nullptr;
  m_nFileSize = m_nBufferSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
  return h;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow) {
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
  else if (m_hGlobalMemory) ::GlobalUnlock(m_hGlobalMemory);
  m_hGlobalMemory = hGlobalMemory;
  m_lpBuffer = hGlobalMemory ? static_cast<BYTE*>(::GlobalLock(hGlobalMemory)) : nullptr;
  // GlobalSize can exceed the size first asked for, so the file length may include that rounding.
  m_nBufferSize = m_nFileSize = m_lpBuffer ? ::GlobalSize(hGlobalMemory) : 0;
  m_nPosition = 0;
  m_bAllowGrow = bAllowGrow;
  if (!bAllowGrow) m_nGrowBytes = 0;
  m_bAutoDelete = FALSE;
}

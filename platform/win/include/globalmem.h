#pragma once
// Global memory blocks (GlobalAlloc and friends), used by the clipboard and
// shared memory files. A fixed block's handle is its address; a moveable
// block's handle is a separate value that GlobalLock turns into the address.
// Every block has its size recorded, so GlobalSize answers what was asked.
#include "windef.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_LOCKCOUNT 0x00FF
#define GMEM_INVALID_HANDLE 0x8000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// NULL with ERROR_NOT_ENOUGH_MEMORY when the memory is not there.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// A fixed block may move only with GMEM_MOVEABLE; a locked moveable block
// keeps its address unless GMEM_MOVEABLE is given.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
// NULL on success, the handle (ERROR_INVALID_HANDLE) when it is not a block.
HGLOBAL GlobalFree(HGLOBAL hMem);
LPVOID GlobalLock(HGLOBAL hMem);
// TRUE while the block stays locked; FALSE with error 0 when the last lock
// went, ERROR_NOT_LOCKED when it was not locked.
BOOL GlobalUnlock(HGLOBAL hMem);
SIZE_T GlobalSize(HGLOBAL hMem);
UINT GlobalFlags(HGLOBAL hMem);
// The handle of the block at this address (its start).
HGLOBAL GlobalHandle(LPCVOID pMem);

// Local blocks (what CryptoAPI hands out): fixed, freed with LocalFree,
// which answers NULL.
#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes);
HLOCAL LocalFree(HLOCAL hMem);

#pragma once
// The smart-card service (WinSCard) on PC/SC lite, loaded when first used
// (libpcsclite.so.1); without it every context fails with
// SCARD_E_NO_SERVICE. PC/SC lite has no card database: SCardListCardsA
// names one card type, "*", that every card matches, and SCardLocateCardsA
// reads the readers' states at once (SCardGetStatusChange, time-out 0).
#include "windef.h"
#include "winerror.h"

typedef const BYTE* LPCBYTE;
typedef const GUID* LPCGUID;
typedef ULONG_PTR SCARDCONTEXT;
typedef SCARDCONTEXT* LPSCARDCONTEXT;

#define SCARD_SCOPE_USER 0
#define SCARD_SCOPE_SYSTEM 2
#define SCARD_AUTOALLOCATE ((DWORD)-1)
#define SCARD_ALL_READERS NULL
#define SCARD_DEFAULT_READERS NULL
#define INFINITE_TIMEOUT 0xFFFFFFFF

#define SCARD_STATE_UNAWARE 0x00000000
#define SCARD_STATE_IGNORE 0x00000001
#define SCARD_STATE_CHANGED 0x00000002
#define SCARD_STATE_UNKNOWN 0x00000004
#define SCARD_STATE_UNAVAILABLE 0x00000008
#define SCARD_STATE_EMPTY 0x00000010
#define SCARD_STATE_PRESENT 0x00000020
#define SCARD_STATE_ATRMATCH 0x00000040
#define SCARD_STATE_EXCLUSIVE 0x00000080
#define SCARD_STATE_INUSE 0x00000100
#define SCARD_STATE_MUTE 0x00000200

typedef struct {
  LPCSTR szReader;
  LPVOID pvUserData;
  DWORD dwCurrentState;
  DWORD dwEventState;
  DWORD cbAtr;
  BYTE rgbAtr[36];
} SCARD_READERSTATEA, *LPSCARD_READERSTATEA;

#ifdef __cplusplus
extern "C" {
#endif

LONG SCardEstablishContext(DWORD dwScope, LPCVOID pvReserved1, LPCVOID pvReserved2, LPSCARDCONTEXT phContext);
LONG SCardReleaseContext(SCARDCONTEXT hContext);
LONG SCardIsValidContext(SCARDCONTEXT hContext);
// Multi-strings; with *pcch SCARD_AUTOALLOCATE the service allocates one
// (freed with SCardFreeMemory) and stores its address in the buffer argument.
LONG SCardListReadersA(SCARDCONTEXT hContext, LPCSTR mszGroups, LPSTR mszReaders, LPDWORD pcchReaders);
LONG SCardListCardsA(SCARDCONTEXT hContext, LPCBYTE pbAtr, LPCGUID rgquidInterfaces, DWORD cguidInterfaceCount,
                     LPSTR mszCards, LPDWORD pcchCards);
LONG SCardLocateCardsA(SCARDCONTEXT hContext, LPCSTR mszCards, LPSCARD_READERSTATEA rgReaderStates, DWORD cReaders);
LONG SCardGetStatusChangeA(SCARDCONTEXT hContext, DWORD dwTimeout, LPSCARD_READERSTATEA rgReaderStates,
                           DWORD cReaders);
LONG SCardFreeMemory(SCARDCONTEXT hContext, LPCVOID pvMem);

#ifdef __cplusplus
}
#endif

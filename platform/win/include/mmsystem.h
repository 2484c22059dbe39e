#pragma once
// Sounds: PlaySound and sndPlaySound through the display back end's player.
#include "windef.h"
#include "sysinfoapi.h"  // timeGetTime

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_NOWAIT 0x00002000L
#define SND_ALIAS 0x00010000L
#define SND_ALIAS_ID 0x00110000L
#define SND_FILENAME 0x00020000L
#define SND_RESOURCE 0x00040004L
#define SND_PURGE 0x0040
#define SND_APPLICATION 0x0080
#define SND_SENTRY 0x00080000L
#define SND_RING 0x00100000L
#define SND_SYSTEM 0x00200000L

// pszSound NULL or SND_PURGE stops (nothing keeps playing here): TRUE.
// SND_RESOURCE plays a "WAVE" resource of hmod; SND_ALIAS a system sound
// (the desktop bell). FALSE when the sound was not played: a missing file or
// resource, no player on the desktop, SND_LOOP or SND_MEMORY (not supported).
// Without SND_NODEFAULT a missing sound still rings the default bell.
BOOL PlaySoundA(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound);
#define PlaySound PlaySoundA
// An alias, else a file name; takes SND_ASYNC, SND_NODEFAULT, SND_LOOP, SND_NOSTOP.
BOOL sndPlaySoundA(LPCSTR lpszSound, UINT fuSound);
#define sndPlaySound sndPlaySoundA

#pragma once
// The downloader's 576-byte header: ahead of the data of a partial download
// file, and the setup state an installed-application record keeps. Little-
// endian, packed, as it lies in the file.
#include <windows.h>

#pragma pack(push, 1)
struct DOWNLOAD_HEADER {
  DWORD dwPresent;    // bytes of the setup file present
  DWORD dwTotal;      // total size of the setup file
  char szTime[16];    // "%Y%m%d%H%M%S"
  char szKey[12];     // key name of the program
  char szVersion[8];  // setup version
  char szLang[8];     // setup language
  char szPath[512];   // download address; the local path once complete
  char marker[8];     // kDownloadHeaderMarker
  DWORD dwState;      // DOWNLOAD_STATE_*
};
#pragma pack(pop)
static_assert(sizeof(DOWNLOAD_HEADER) == 576, "the header's layout is fixed");

enum {
  DOWNLOAD_STATE_NONE = 0,
  DOWNLOAD_STATE_PARTIAL = 1,   // a partial download waits to be resumed
  DOWNLOAD_STATE_COMPLETE = 2,  // a complete setup file is present
};

// The partial file of a download is its target path with this appended.
extern const char kDownloadPartialExt[];  // ".zdlpart"
extern const char kDownloadHeaderMarker[8];

// All zero bytes with the marker at offset 564.
void ResetDownloadHeader(DOWNLOAD_HEADER* pHeader);

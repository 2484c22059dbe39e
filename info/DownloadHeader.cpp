/*
 * Fills in a blank download header: a null pointer is ignored, and zeroing comes first because it
 * would wipe the marker.
 */
#include "DownloadHeader.h"

#include <cstring>

const char kDownloadPartialExt[] = ".zdlpart";
const char kDownloadHeaderMarker[8] = {'Z', 'E', 'P', 'H', 'D', 'L', '0', '1'};

void ResetDownloadHeader(DOWNLOAD_HEADER* pHeader) {
  if (!pHeader) return;
  std::memset(pHeader, 0, sizeof(*pHeader));
  std::memcpy(pHeader->marker, kDownloadHeaderMarker, sizeof(pHeader->marker));
}

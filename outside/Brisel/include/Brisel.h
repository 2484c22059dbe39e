#pragma once
// gzip packing and unpacking of whole buffers (zlib, gzip framing).
//
// Both answer non-zero on success with *out a new buffer of *outLength bytes
// (malloc'd: the caller frees it with free) and a zero byte after its end,
// so an unpacked text can be read as one. On failure they answer 0 and leave
// *out null and *outLength 0: a damaged, truncated or oversized stream, or
// bad arguments.
#include <cstddef>

// The unpacked size is capped: a reply that claims more is refused rather
// than filling memory.
constexpr size_t kBriselMaxUnpacked = 256u * 1024 * 1024;

// Unpacks gzip data (one member; trailing bytes after it are refused).
extern "C" int BriselA(int packedLength, const unsigned char* packed, unsigned char** out, int* outLength);
// Packs bytes into gzip data.
extern "C" int A2Gzip(int length, const unsigned char* bytes, unsigned char** out, int* outLength);
// The same at a zlib level: 0 stores (for bytes that do not compress, as
// enciphered ones), 1 fastest .. 9 smallest, -1 the default.
extern "C" int A2GzipLevel(int length, const unsigned char* bytes, unsigned char** out, int* outLength, int level);

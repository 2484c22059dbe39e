/*
 * Packs and unpacks whole buffers through zlib's stream calls. Start clears the caller's outputs
 * and Finish sets them once the stream has ended, so every failure between leaves null and 0.
 * Unpacking grows its buffer step by step because the final size is unknown, while packing gets by
 * with one buffer of the size zlib gives as its bound.
 */
#include "Brisel.h"

#include <zlib.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// windowBits 16 + MAX_WBITS: gzip header and trailer, not the zlib ones.
constexpr int kGzipBits = 16 + MAX_WBITS;

bool Start(unsigned char** out, int* outLength) {
  if (!out || !outLength) return false;
  *out = nullptr;
  *outLength = 0;
  return true;
}

// Hands a finished buffer of n bytes (capacity above n) out with its zero byte.
int Finish(unsigned char* buf, size_t n, unsigned char** out, int* outLength) {
  // Both callers allocate one byte more than their capacity, so this fits even when n equals it.
  buf[n] = 0;
  *out = buf;
  *outLength = static_cast<int>(n);
  return 1;
}

}  // namespace

extern "C" int BriselA(int packedLength, const unsigned char* packed, unsigned char** out, int* outLength) {
  if (!Start(out, outLength) || packedLength <= 0 || !packed) return 0;
  z_stream z{};
  if (inflateInit2(&z, kGzipBits) != Z_OK) return 0;
  z.next_in = const_cast<Bytef*>(packed);
  z.avail_in = static_cast<uInt>(packedLength);
  // A first guess: 100 packed bytes give 464, then 928 and so on.
  size_t cap = static_cast<size_t>(packedLength) * 4 + 64, used = 0;
  auto* buf = static_cast<unsigned char*>(malloc(cap + 1));
  int rc = Z_OK;
  while (buf && rc == Z_OK) {
    if (used == cap) {
      // Leaves rc at Z_OK, which fails the test after the loop, so the buffer is freed and 0
      // returned.
      if (cap >= kBriselMaxUnpacked) break;
      size_t next = cap * 2 > kBriselMaxUnpacked ? kBriselMaxUnpacked : cap * 2;
      auto* grown = static_cast<unsigned char*>(realloc(buf, next + 1));
      if (!grown) break;
      buf = grown;
      cap = next;
    }
    z.next_out = buf + used;
    z.avail_out = static_cast<uInt>(cap - used);
    rc = inflate(&z, Z_NO_FLUSH);
    used = cap - z.avail_out;
    if (rc == Z_BUF_ERROR && z.avail_out != 0) break;  // input ended inside the stream
    // With the output full this only means more room is needed, so the loop goes on and grows the
    // buffer.
    if (rc == Z_BUF_ERROR) rc = Z_OK;
  }
  bool whole = rc == Z_STREAM_END && z.avail_in == 0 && used <= INT_MAX;
  inflateEnd(&z);
  if (!whole) {
    free(buf);
    return 0;
  }
  return Finish(buf, used, out, outLength);
}

extern "C" int A2Gzip(int length, const unsigned char* bytes, unsigned char** out, int* outLength) {
  return A2GzipLevel(length, bytes, out, outLength, Z_DEFAULT_COMPRESSION);
}

extern "C" int A2GzipLevel(int length, const unsigned char* bytes, unsigned char** out, int* outLength, int level) {
  if (!Start(out, outLength) || length < 0 || (length > 0 && !bytes) || level < -1 || level > 9) return 0;
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, kGzipBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return 0;
  size_t cap = deflateBound(&z, static_cast<uLong>(length));
  auto* buf = static_cast<unsigned char*>(malloc(cap + 1));
  // Stands for failure if malloc gave null and deflate never runs.
  int rc = Z_STREAM_ERROR;
  if (buf) {
    z.next_in = const_cast<Bytef*>(bytes);
    z.avail_in = static_cast<uInt>(length);
    z.next_out = buf;
    z.avail_out = static_cast<uInt>(cap);
    rc = deflate(&z, Z_FINISH);
  }
  size_t used = cap - z.avail_out;
  deflateEnd(&z);
  if (rc != Z_STREAM_END || used > INT_MAX) {
    free(buf);
    return 0;
  }
  return Finish(buf, used, out, outLength);
}

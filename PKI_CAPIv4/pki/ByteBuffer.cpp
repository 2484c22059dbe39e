/*
 * Keeps one heap block of bytes and converts it to and from Base64, hexadecimal and files. Nearly
 * every change goes through Allocate and Free, so old contents are wiped before their memory is
 * returned and two zero bytes follow the new ones. A conversion that fails leaves the buffer
 * empty, since it frees the old contents first. Because of that, its input must not point into the
 * same buffer; Append is the exception, as it copies before it frees.
 */
#include "pki/ByteBuffer.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "pki/CertStore.h"

namespace certkeep {

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

// 0-63 the alphabet, 64 "=", 65 not Base64.
int Base64Index(char c) {
  // strchr would also find the terminating NUL of the alphabet, so a zero character is sorted out
  // first.
  const char* p = c ? std::strchr(kBase64, c) : nullptr;
  return p ? int(p - kBase64) : 65;
}

bool Gap(char c) { return c == '\r' || c == '\n' || c == ' '; }

}  // namespace

CByteBuffer::CByteBuffer(const void* bytes, int n) {
  // A null pointer with a positive n leaves n zero bytes.
  if (Allocate(n) && bytes) std::memcpy(m_data, bytes, size_t(n));
}

CByteBuffer::CByteBuffer(const CByteBuffer& other) : CByteBuffer(other.m_data, other.m_length) {}

CByteBuffer& CByteBuffer::operator=(const CByteBuffer& other) {
  if (this != &other) {
    // After the swap the local copy holds the old bytes, and its destructor wipes and frees them.
    CByteBuffer copy(other);
    std::swap(m_data, copy.m_data);
    std::swap(m_length, copy.m_length);
  }
  return *this;
}

bool CByteBuffer::Allocate(int n) {
  Free();
  if (n <= 0) return false;
  // The trailing parentheses zero the block, including the two bytes past the length.
  m_data = new (std::nothrow) unsigned char[size_t(n) + 2]();
  if (!m_data) return false;
  m_length = n;
  return true;
}

void CByteBuffer::Zero() {
  // Unlike Free, this keeps the block and its length.
  if (m_data) Wipe(m_data, size_t(m_length) + 2);
}

void CByteBuffer::Free() {
  if (m_data) Wipe(m_data, size_t(m_length));  // cipher keys and PFX files pass through here
  delete[] m_data;
  m_data = nullptr;
  m_length = 0;
}

bool CByteBuffer::Append(const void* bytes, int n) {
  if (!bytes || n < 1) return false;
  auto* grown = new (std::nothrow) unsigned char[size_t(m_length) + size_t(n) + 2]();
  if (!grown) return false;
  if (m_data) std::memcpy(grown, m_data, size_t(m_length));
  std::memcpy(grown + m_length, bytes, size_t(n));
  const int length = m_length + n;
  // Freed after both copies, so bytes may point into this buffer.
  Free();
  m_data = grown;
  m_length = length;
  return true;
}

bool CByteBuffer::AssignReversed(const void* bytes, int n) {
  if (!Allocate(n)) return false;
  if (!bytes) {
    Free();
    return false;
  }
  const auto* in = static_cast<const unsigned char*>(bytes);
  // 01 02 03 becomes 03 02 01.
  for (int i = 0; i < n; i++) m_data[i] = in[n - 1 - i];
  return true;
}

bool CByteBuffer::Equals(const CByteBuffer& other) const {
  // Two empty buffers do not count as equal; this also keeps null pointers away from memcmp.
  return other.m_length > 0 && other.m_length == m_length && std::memcmp(other.m_data, m_data, size_t(m_length)) == 0;
}

bool CByteBuffer::ToBase64(const void* bytes, int n) {
  Free();
  if (!bytes || n <= 0) return false;
  const auto* in = static_cast<const unsigned char*>(bytes);
  std::string out;
  out.reserve(size_t(n + 2) / 3 * 4);
  for (int i = 0; i < n; i += 3) {
    // Missing bytes count as 0 and their characters become "=": the single byte 4D gives the
    // indexes 19 and 16, so "TQ==".
    const unsigned b0 = in[i], b1 = i + 1 < n ? in[i + 1] : 0, b2 = i + 2 < n ? in[i + 2] : 0;
    out += kBase64[b0 >> 2];
    out += kBase64[((b0 & 3) << 4) | (b1 >> 4)];
    out += i + 1 < n ? kBase64[((b1 & 15) << 2) | (b2 >> 6)] : '=';
    out += i + 2 < n ? kBase64[b2 & 63] : '=';
  }
  return Allocate(int(out.size())) && (std::memcpy(m_data, out.data(), out.size()), true);
}

bool CByteBuffer::FromBase64(const char* text) {
  Free();
  if (!text || !*text) return false;
  const char* begin = text;
  const char* end = text + std::strlen(text);
  // For armoured text, the first run of hyphens opens the BEGIN line, the next closes it, and the
  // data ends at the one after that.
  if (std::strstr(text, "----")) {
    const char* p = text;
    while (*p == '-') p++;
    p = std::strstr(p, "----");
    if (!p) return false;
    // The hyphens closing the BEGIN line, its line break; an END line
    // straight after it leaves nothing to read.
    while (*p == '-') p++;
    while (*p == '\r' || *p == '\n') p++;
    begin = p;
    end = std::strstr(begin, "----");
    if (!end) return false;
  }
  std::string out;
  int groups = 0;
  const char* p = begin;
  for (;;) {
    while (p < end && Gap(*p)) p++;
    if (p >= end) break;
    int idx[4];
    for (int& k : idx) {
      while (p < end && Gap(*p)) p++;
      // The end of the text reads as "=", so "TQ" without padding still gives the byte 4D.
      k = p < end ? Base64Index(*p++) : 64;
    }
    // Padding is refused in the first two places, and a character outside the alphabet in any.
    // What was decoded so far is wiped.
    if (idx[0] > 63 || idx[1] > 63 || idx[2] > 64 || idx[3] > 64) {
      Wipe(out.data(), out.size());
      return false;
    }
    out += char((idx[0] << 2) | (idx[1] >> 4));
    if (idx[2] != 64) {
      out += char(((idx[1] & 15) << 4) | (idx[2] >> 2));
      if (idx[3] != 64) out += char(((idx[2] & 3) << 6) | idx[3]);
    }
    groups++;
  }
  // Text made of gaps alone has no group and fails.
  const bool ok = groups > 0 && Allocate(int(out.size()));
  if (ok) std::memcpy(m_data, out.data(), out.size());
  Wipe(out.data(), out.size());
  return ok;
}

bool CByteBuffer::ToHex(const void* bytes, int n) {
  Free();
  if (!bytes || n <= 0 || !Allocate(2 * n)) return false;
  static const char d[] = "0123456789ABCDEF";
  const auto* in = static_cast<const unsigned char*>(bytes);
  for (int i = 0; i < n; i++) {
    m_data[2 * i] = static_cast<unsigned char>(d[in[i] >> 4]);
    m_data[2 * i + 1] = static_cast<unsigned char>(d[in[i] & 15]);
  }
  return true;
}

bool CByteBuffer::FromHex(const char* text) {
  Free();
  const size_t len = text ? std::strlen(text) : 0;
  // Two digits make one byte, so an odd length is refused.
  if (!len || len % 2 || !Allocate(int(len / 2))) return false;
  auto nibble = [](char c) {
    c = char(std::toupper(static_cast<unsigned char>(c)));
    return c >= '0' && c <= '9' ? c - '0' : c - 'A' + 10;
  };
  for (size_t i = 0; i < len; i += 2) m_data[i / 2] = static_cast<unsigned char>((nibble(text[i]) << 4) | nibble(text[i + 1]));
  return true;
}

bool CByteBuffer::ReadFromFile(const char* path) {
  Free();
  if (!path || !*path) return false;
  std::string bytes;
  // An empty file counts as a failure here, though ReadWholeFile accepts it.
  if (!ReadWholeFile(path, bytes) || bytes.empty()) return false;
  const bool ok = Allocate(int(bytes.size()));
  if (ok) std::memcpy(m_data, bytes.data(), bytes.size());
  Wipe(bytes.data(), bytes.size());
  return ok;
}

bool CByteBuffer::WriteToFile(const char* path) const {
  if (!path || !*path) return false;
  // An existing file is emptied at once, so a write that fails later does not bring back its old
  // contents.
  HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  // An empty buffer makes an empty file and succeeds.
  const bool ok = !m_length || (WriteFile(h, m_data, DWORD(m_length), &put, nullptr) && put == DWORD(m_length));
  CloseHandle(h);
  return ok;
}

}  // namespace certkeep

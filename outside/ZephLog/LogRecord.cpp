/*
 * Seals a text into one self-contained AES-256-GCM record, and reads a file of such records mixed
 * with plain runs back into text. SealRecord and OpenLog share the byte layout and both feed the
 * first 8 bytes to the cipher as additional data, so the two must change together. OpenLog moves
 * one position forward through the bytes, taking a zero byte there as the start of a record, and
 * reports damage as fault entries beside the text it could recover.
 */
#include "LogRecord.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace zephlog {

namespace {
constexpr char kMagic[4] = {'\0', 'Z', 'L', 'R'};

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

void PutLe32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint32_t GetLe32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
std::string At(size_t offset) { return "offset " + std::to_string(offset); }
}  // namespace

std::string SealRecord(const Key& key, std::string_view plain) {
  if (plain.size() > static_cast<size_t>(INT_MAX)) return {};
  // A 5-byte text gives 20 + 5 + 16 = 41 bytes.
  std::string out(kRecordHeaderSize + plain.size() + kTagSize, '\0');
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  std::memcpy(p, kMagic, 4);
  PutLe32(p + 4, static_cast<uint32_t>(plain.size()));
  unsigned char* nonce = p + 8;
  unsigned char* cipher = p + kRecordHeaderSize;
  unsigned char* tag = cipher + plain.size();
  // GCM must not use a nonce twice under one key, so each record draws its own.
  if (RAND_bytes(nonce, kNonceSize) != 1) return {};

  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  // The update with a null output only authenticates its input: magic and length stay readable but
  // are bound to the tag.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, p, 8) != 1 ||
      EVP_EncryptUpdate(ctx.get(), cipher, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), cipher + len, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
    return {};
  return out;
}

bool HasRecords(std::string_view bytes) { return bytes.find('\0') != std::string_view::npos; }

OpenedLog OpenLog(std::string_view bytes, const Key& key) {
  OpenedLog result;
  const std::string_view magic(kMagic, 4);
  const auto* base = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t pos = 0;
  // After damage, reading goes on at the next magic.
  auto skipToNextRecord = [&](size_t from, const char* what) {
    // Searching from one byte past the damage makes pos move forward each time, so the loop ends
    // even when the damaged record itself starts with the magic.
    size_t next = bytes.find(magic, from + 1);
    if (next == std::string_view::npos) next = bytes.size();
    result.faults.push_back(At(from) + ": " + what + "; " + std::to_string(next - from) + " bytes skipped");
    pos = next;
  };
  while (pos < bytes.size()) {
    const size_t left = bytes.size() - pos;
    if (bytes[pos] != '\0') {
      // Plain text, written while sealing was off. Entries end in a line break,
      // so a run that does not is what is left of a damaged record.
      size_t end = bytes.find('\0', pos);
      if (end == std::string_view::npos) end = bytes.size();
      if (end < bytes.size() && bytes[end - 1] != '\n') {
        skipToNextRecord(pos, "damaged bytes");
        continue;
      }
      result.text.append(bytes.substr(pos, end - pos));
      pos = end;
      continue;
    }
    const unsigned char* rec = base + pos;
    // A tail of one to three bytes is compared with just as much of the magic, so a record cut
    // inside its magic is reported as cut and not as foreign bytes.
    if (bytes.substr(pos, 4) != magic.substr(0, left < 4 ? left : 4)) {
      skipToNextRecord(pos, "not a log record");
      continue;
    }
    if (left < kRecordHeaderSize) {
      result.faults.push_back(At(pos) + ": cut record at the end skipped");
      break;
    }
    const uint32_t plainLen = GetLe32(rec + 4);
    // The length is not authenticated yet, so it is held against the bytes that are left before it
    // sizes a buffer. With 41 bytes left the largest length accepted is 5.
    if (plainLen > static_cast<uint32_t>(INT_MAX) ||
        left - kRecordHeaderSize < static_cast<size_t>(plainLen) + kTagSize) {
      if (bytes.find(magic, pos + 1) != std::string_view::npos) {
        skipToNextRecord(pos, "record longer than the file");
        continue;
      }
      result.faults.push_back(At(pos) + ": cut record at the end skipped");
      break;
    }
    const unsigned char* nonce = rec + 8;
    const unsigned char* cipher = rec + kRecordHeaderSize;
    const unsigned char* tag = cipher + plainLen;

    std::string plain(plainLen, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &len, rec, 8) == 1 &&
              EVP_DecryptUpdate(ctx.get(), out, &len, cipher, static_cast<int>(plainLen)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize,
                                  const_cast<unsigned char*>(tag)) == 1 &&
              EVP_DecryptFinal_ex(ctx.get(), out + len, &len) == 1;
    // Decryption yields text before the tag is checked, so plain joins the result only after the
    // final call has accepted the tag.
    if (ok)
      result.text += plain;
    else
      result.faults.push_back(At(pos) + ": record fails its check (bad tag or wrong key)");
    pos += kRecordHeaderSize + plainLen + kTagSize;
  }
  return result;
}

}  // namespace zephlog

#pragma once
// Sealed log files: every entry is its own record, so a writer that dies in the
// middle of a write leaves at most one broken record at the end of the file.
//
//   magic "\0ZLR" | plain length (4 bytes, little endian) | nonce (12 random bytes)
//   | ciphertext (AES-256-GCM, as long as the plain text) | tag (16 bytes)
//
// The magic and length are authenticated with the text, so a changed length
// fails the tag as a changed text does. Plain text never holds a zero byte, so
// a file that was written plain for a while (sealing turned off and on again on
// one day) still reads: plain runs and records take turns.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zephlog {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr size_t kRecordHeaderSize = 4 + 4 + kNonceSize;
using Key = std::array<unsigned char, kKeySize>;

// One record for the text; empty when the text cannot be sealed.
std::string SealRecord(const Key& key, std::string_view plain);

// True when the bytes hold sealed records (a zero byte); plain logs need no key.
bool HasRecords(std::string_view bytes);

struct OpenedLog {
  std::string text;                 // plain runs and opened entries, in file order
  std::vector<std::string> faults;  // one description per damaged place
};
// Reads a log file: plain runs as they are, records opened with the key. A cut
// last record, a record that fails its tag and damaged bytes are reported in
// faults and skipped; reading goes on at the next record.
OpenedLog OpenLog(std::string_view bytes, const Key& key);

}  // namespace zephlog

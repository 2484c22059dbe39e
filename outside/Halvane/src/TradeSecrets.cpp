/*
 * Makes, writes and reads the secrets file, with TradeSecrets::Valid as the common gate:
 * generation ends with it, writing starts with it and reading accepts nothing that fails it. The
 * file is text, a header line followed by lines tagged check, seed and line. The order of the key
 * lines is kept, while check and seed may stand anywhere after the header. A failed read leaves
 * the caller's object empty.
 */
#include "TradeSecrets.h"

#include "Wipe.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace halvane {
namespace {

constexpr char kHeader[] = "ZEPHTRADEKEYS 1";
constexpr size_t kMaxFile = 64 * 1024;

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// A byte above 0x7f is refused whether char is signed (negative) or not. An empty text passes, so
// callers check the length themselves.
bool Printable(const std::string& s) {
  for (char c : s)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

bool GuidForm(const std::string& s) {
  if (s.size() != kKeySeedLength) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

// Uniform picks from an alphabet by rejection.
bool Pick(const char* alphabet, size_t n, size_t count, std::string& out) {
  // Bytes at or above the largest multiple of n are dropped, since x % n would otherwise favour
  // the first characters. For n = 62 the limit is 248; for 16 it is 256 and nothing is dropped.
  // The picks are appended to out.
  const unsigned limit = 256 - 256 % n;
  while (count) {
    unsigned char b[64];
    if (RAND_bytes(b, sizeof b) != 1) return false;
    for (unsigned char x : b)
      if (x < limit && count) {
        out += alphabet[x % n];
        --count;
      }
    OPENSSL_cleanse(b, sizeof b);
  }
  return true;
}

}  // namespace

void TradeSecrets::Wipe() {
  for (std::string& l : keyLines) halvane::Wipe(l);
  keyLines.clear();
  halvane::Wipe(checkText);
  halvane::Wipe(keySeed);
}

bool TradeSecrets::Valid() const {
  if (keyLines.size() != static_cast<size_t>(kKeyLines) || checkText.size() != kCheckTextLength ||
      !Printable(checkText) || !GuidForm(keySeed))
    return false;
  for (const std::string& l : keyLines)
    if (l.empty() || !Printable(l)) return false;
  return true;
}

bool MakeTradeSecrets(TradeSecrets& out) {
  static const char kWords[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
  static const char kCheck[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static const char kHex[] = "0123456789ABCDEF";
  out.Wipe();
  for (int i = 0; i < kKeyLines; ++i) {
    // One random byte sets the length: len = 255 gives 18 + 73 = 91 middle characters, 93 with the
    // two ends.
    unsigned char len = 0;
    if (RAND_bytes(&len, 1) != 1) return false;
    std::string line;
    // 20 to 110 characters, never starting or ending with a blank.
    if (!Pick(kCheck, sizeof kCheck - 1, 1, line) || !Pick(kWords, sizeof kWords - 1, 18 + len % 91, line) ||
        !Pick(kCheck, sizeof kCheck - 1, 1, line))
      return false;
    out.keyLines.push_back(std::move(line));
  }
  if (!Pick(kCheck, sizeof kCheck - 1, kCheckTextLength, out.checkText)) return false;
  std::string hex;
  if (!Pick(kHex, 16, 32, hex)) return false;
  for (size_t i = 0; i < hex.size(); ++i) {
    // Counted in hex digits, not output positions: the dashes land at 8, 13, 18 and 23, as
    // GuidForm expects.
    if (i == 8 || i == 12 || i == 16 || i == 20) out.keySeed += '-';
    out.keySeed += hex[i];
  }
  Wipe(hex);
  return out.Valid();
}

bool WriteTradeSecrets(const std::string& path, const TradeSecrets& s, std::string* error) {
  if (!s.Valid()) return Fail(error, "the secrets are incomplete");
  std::string text = std::string(kHeader) + "\ncheck " + s.checkText + "\nseed " + s.keySeed + "\n";
  for (const std::string& l : s.keyLines) text += "line " + l + "\n";
  // A name of its own: several writers may race, the last rename wins whole.
  std::string tmp = path + ".XXXXXX";
  // Made in the target's folder, so the rename stays on one file system and replaces the old file
  // in one step.
  int fd = mkstemp(&tmp[0]);  // mode 0600
  if (fd < 0) {
    Wipe(text);
    return Fail(error, path + ": " + strerror(errno));
  }
  bool ok = fchmod(fd, 0600) == 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
            fsync(fd) == 0;
  // Kept now because close and the clean-up may overwrite errno.
  int err = errno;
  ok = close(fd) == 0 && ok;
  Wipe(text);
  if (!ok || rename(tmp.c_str(), path.c_str()) != 0) {
    // With ok still true it was rename that failed, so errno is its own.
    if (ok) err = errno;
    unlink(tmp.c_str());
    return Fail(error, path + ": " + strerror(err));
  }
  return true;
}

bool ReadTradeSecrets(const std::string& path, TradeSecrets& out, std::string* error) {
  out.Wipe();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return Fail(error, path + ": " + strerror(errno));
  struct stat st {};
  // Checked on the open descriptor, so the file examined is the one read even if the path is
  // replaced meanwhile.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) ||
      st.st_size <= 0 || static_cast<size_t>(st.st_size) > kMaxFile) {
    close(fd);
    return Fail(error, path + ": not a private file of this user (mode 0600)");
  }
  std::string text(static_cast<size_t>(st.st_size), '\0');
  ssize_t n = read(fd, &text[0], text.size());
  close(fd);
  bool ok = n == st.st_size;
  size_t at = 0;
  bool first = true;
  while (ok && at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (first) {
      ok = line == kHeader;
      first = false;
    } else if (line.rfind("check ", 0) == 0 && out.checkText.empty()) {
      out.checkText = line.substr(6);
    } else if (line.rfind("seed ", 0) == 0 && out.keySeed.empty()) {
      out.keySeed = line.substr(5);
    } else if (line.rfind("line ", 0) == 0) {
      out.keyLines.push_back(line.substr(5));
    } else if (!line.empty()) {
      // A second check or seed after a filled one also ends here, since the branches above take
      // one only while its field is empty.
      ok = false;
    }
    Wipe(line);
  }
  Wipe(text);
  if (!ok || !out.Valid()) {
    out.Wipe();
    return Fail(error, path + ": not a trade keys file");
  }
  return true;
}

}  // namespace halvane

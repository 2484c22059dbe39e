/*
 * Fetches the 32-byte log key from a file and makes the file when it is absent. Both public
 * readers go through TryRead, whose three outcomes keep an absent file apart from one that is
 * present but refused; only an absent one leads to a new key. LoadOrCreateKey then links a
 * finished temporary file to the final name and goes round again, so a key it hands back has been
 * read from the final path.
 */
#include "LogKey.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "zwin/Folders.h"

namespace zephlog {

namespace {
enum class ReadResult { Ok, Missing, Bad };

ReadResult TryRead(const std::string& path, Key* key, std::string* error) {
  // O_NOFOLLOW makes a symbolic link at this name fail with ELOOP, so it comes out as Bad and no
  // new key is made.
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    *error = path + ": " + std::strerror(errno);
    return ReadResult::Bad;
  }
  struct stat st;
  ReadResult r = ReadResult::Bad;
  const char* unsafe = nullptr;
  // The checks use the open descriptor, so they describe the very file that is read below even if
  // the path is renamed meanwhile.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != static_cast<off_t>(kKeySize)) {
    *error = path + ": not a key file";
  } else if ((unsafe = zwin::PrivacyFault(st)) != nullptr) {
    // A key others could read seals nothing; it is left for the user to look at.
    *error = path + ": " + unsafe + "; not used";
  } else {
    size_t got = 0;
    while (got < kKeySize) {
      ssize_t n = read(fd, key->data() + got, kKeySize - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got == kKeySize)
      r = ReadResult::Ok;
    else
      *error = path + ": cannot read the key";
  }
  close(fd);
  return r;
}

bool WriteAll(int fd, const unsigned char* p, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}
}  // namespace

std::string KeyFilePath() { return zwin::UserConfigDir() + "/ZephLog.key"; }

bool ReadKeyFile(const std::string& path, Key* key, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  switch (TryRead(path, key, error)) {
    case ReadResult::Ok: return true;
    case ReadResult::Missing: *error = path + ": no key file"; return false;
    default: return false;
  }
}

bool LoadOrCreateKey(const std::string& path, Key* key, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  for (int attempt = 0; attempt < 3; ++attempt) {
    ReadResult r = TryRead(path, key, error);
    if (r == ReadResult::Ok) return true;
    if (r == ReadResult::Bad) return false;

    Key fresh;
    unsigned char salt[8];
    if (RAND_bytes(fresh.data(), kKeySize) != 1 || RAND_bytes(salt, sizeof salt) != 1) {
      *error = "no random bytes for a log key";
      return false;
    }
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".%d.%02x%02x%02x%02x", static_cast<int>(getpid()), salt[0],
                  salt[1], salt[2], salt[3]);
    const std::string tmp = path + suffix;
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      *error = tmp + ": " + std::strerror(errno);
      OPENSSL_cleanse(fresh.data(), kKeySize);
      return false;
    }
    // fsync comes before link, so the final name does not appear until the key bytes have been
    // flushed.
    bool ok = WriteAll(fd, fresh.data(), kKeySize) && fsync(fd) == 0;
    close(fd);
    OPENSSL_cleanse(fresh.data(), kKeySize);
    if (!ok) {
      *error = tmp + ": cannot write the key";
    } else if (link(tmp.c_str(), path.c_str()) != 0 && errno != EEXIST) {
      // link() never replaces: the first process to link wins and the others
      // read its key on the next round.
      *error = path + ": " + std::strerror(errno);
      ok = false;
    }
    // After a successful link the key file is a second name of the same inode and survives this;
    // after EEXIST it drops the losing key.
    unlink(tmp.c_str());
    if (!ok) return false;
  }
  *error = path + ": key file keeps changing";
  return false;
}

}  // namespace zephlog

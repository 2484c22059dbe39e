// Makes the simulated broker's CA and the demo user's certificates of kinds 1
// and 2 in a folder: ca.pem, demo1.pem, demo2.pem and their keys (*.key,
// mode 0600). The CA's key is kept beside them so tests and tools can issue
// more. Usage: zephsimcerts FOLDER
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "sim/BrokerCertMake.h"

namespace {

bool Write(const std::string& path, const std::string& text, mode_t mode) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
  bool ok = fd >= 0 && ::fchmod(fd, mode) == 0 &&
            ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "zephsimcerts: %s: %s\n", path.c_str(), std::strerror(errno));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zephsimcerts FOLDER\n");
    return 2;
  }
  const std::string dir = argv[1];
  // The build may have made the folder already: keep it the owner's alone.
  if ((::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) || ::chmod(dir.c_str(), 0700) != 0) {
    std::fprintf(stderr, "zephsimcerts: %s: %s\n", dir.c_str(), std::strerror(errno));
    return 1;
  }
  // Valid over every date the scenarios and the tests use.
  constexpr int64_t kFrom = 1577836800000;  // 2020-01-01
  constexpr int64_t kTo = 2082758399000;    // 2035-12-31 23:59:59
  const sim::MadeCert ca = sim::MakeCertificate("Simulated Broker CA", kFrom, kTo, 1);
  const sim::MadeCert d1 = sim::MakeCertificate("demo kind 1", kFrom, kTo, 2, ca.certPem, ca.keyPem);
  const sim::MadeCert d2 = sim::MakeCertificate("demo kind 2", kFrom, kTo, 3, ca.certPem, ca.keyPem);
  if (ca.certPem.empty() || d1.certPem.empty() || d2.certPem.empty()) {
    std::fprintf(stderr, "zephsimcerts: cannot make the certificates\n");
    return 1;
  }
  // The CA last: its file tells the build that the set is complete.
  const bool ok = Write(dir + "/ca.key", ca.keyPem, 0600) && Write(dir + "/demo1.key", d1.keyPem, 0600) &&
                  Write(dir + "/demo2.key", d2.keyPem, 0600) && Write(dir + "/demo1.pem", d1.certPem, 0644) &&
                  Write(dir + "/demo2.pem", d2.certPem, 0644) && Write(dir + "/ca.pem", ca.certPem, 0644);
  return ok ? 0 : 1;
}

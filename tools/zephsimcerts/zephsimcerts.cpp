// Makes the simulated broker's CA, the demo user's certificates of kinds 1
// and 2 and the second user's of kind 1 in a folder: ca.pem, demo1.pem,
// demo2.pem, second1.pem and their keys (*.key, mode 0600), and the PKCS#12
// files demo1.pfx, demo2.pfx and second1.pfx (0600) that the user gives the
// certificate component (typing the password). The CA's key is kept beside them so tests and
// tools can issue more. The PFX password is the setting Password of [PFX] in
// the folder's Certs.ini (0600): set it there before the build to choose it;
// when there is none a random one is written there. Nothing of it, nor of a
// key, is printed. The web service's CA and server certificate (web-ca.pem,
// web-server.pem and web-server.key, 0600) are made beside them.
// Usage: zephsimcerts FOLDER
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/rand.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "sim/BrokerCertMake.h"
#include "simweb/WebCerts.h"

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

// The value of Password under [PFX] in the settings text, "" when none.
std::string PfxPassword(const std::string& settings) {
  std::istringstream in(settings);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') section = line;
    else if (section == "[PFX]" && line.rfind("Password=", 0) == 0) return line.substr(9);
  }
  return std::string();
}

// 20 letters and digits from OpenSSL's generator (the most the certificate
// dialog takes); "" when it fails.
std::string RandomPassword() {
  static const char kChars[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  unsigned char bytes[20];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return std::string();
  std::string p;
  for (unsigned char b : bytes) p += kChars[b % (sizeof kChars - 1)];
  return p;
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
  // The demo user's signing certificate: its common name is the trade user id
  // (A123456789) and its subject holds the registration authority's marker
  // ([CAPlugin] RAMarker of zeph.ini).
  const sim::MadeCert d1 =
      sim::MakeCertificate("A123456789", kFrom, kTo, 2, ca.certPem, ca.keyPem, "", "24556307-RA-ZEPHSEC");
  const sim::MadeCert d2 = sim::MakeCertificate("demo kind 2", kFrom, kTo, 3, ca.certPem, ca.keyPem);
  // The second user's (demo2, trade user B223456789), made as the first's.
  const sim::MadeCert s1 =
      sim::MakeCertificate("B223456789", kFrom, kTo, 4, ca.certPem, ca.keyPem, "", "24556307-RA-ZEPHSEC");
  if (ca.certPem.empty() || d1.certPem.empty() || d2.certPem.empty() || s1.certPem.empty()) {
    std::fprintf(stderr, "zephsimcerts: cannot make the certificates\n");
    return 1;
  }
  const std::string settingsPath = dir + "/Certs.ini";
  std::string settings;
  {
    std::ifstream in(settingsPath, std::ios::binary);
    settings.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string password = PfxPassword(settings);
  if (password.empty()) {
    password = RandomPassword();
    if (password.empty()) {
      std::fprintf(stderr, "zephsimcerts: no random password\n");
      return 1;
    }
    if (!settings.empty() && settings.back() != '\n') settings += '\n';
    settings += "[PFX]\nPassword=" + password + "\n";
  }
  const std::string p1 = sim::MakePkcs12(d1.certPem, d1.keyPem, ca.certPem, password, "A123456789");
  const std::string p2 = sim::MakePkcs12(d2.certPem, d2.keyPem, ca.certPem, password, "demo kind 2");
  const std::string ps = sim::MakePkcs12(s1.certPem, s1.keyPem, ca.certPem, password, "B223456789");
  if (p1.empty() || p2.empty() || ps.empty()) {
    std::fprintf(stderr, "zephsimcerts: cannot make the PKCS#12 files\n");
    return 1;
  }
  std::string why;
  if (!simweb::MakeWebCerts(dir, kFrom, kTo, &why)) {
    std::fprintf(stderr, "zephsimcerts: %s\n", why.c_str());
    return 1;
  }
  // The CA's key signs the certificates above and is not kept: whoever has
  // the image could issue certificates the broker accepts. A key an earlier
  // build left goes.
  if (::unlink((dir + "/ca.key").c_str()) != 0 && errno != ENOENT) {
    std::fprintf(stderr, "zephsimcerts: %s/ca.key: %s\n", dir.c_str(), std::strerror(errno));
    return 1;
  }
  // The last PKCS#12 file tells the build that the set is complete.
  const bool ok = Write(settingsPath, settings, 0600) &&
                  Write(dir + "/demo1.key", d1.keyPem, 0600) && Write(dir + "/demo2.key", d2.keyPem, 0600) &&
                  Write(dir + "/demo1.pem", d1.certPem, 0644) && Write(dir + "/demo2.pem", d2.certPem, 0644) &&
                  Write(dir + "/second1.key", s1.keyPem, 0600) && Write(dir + "/second1.pem", s1.certPem, 0644) &&
                  Write(dir + "/ca.pem", ca.certPem, 0644) && Write(dir + "/demo1.pfx", p1, 0600) &&
                  Write(dir + "/demo2.pfx", p2, 0600) && Write(dir + "/second1.pfx", ps, 0600);
  std::fill(password.begin(), password.end(), '\0');
  return ok ? 0 : 1;
}

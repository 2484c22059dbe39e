#pragma once
// The demo user's signing set up as a user would have it before a trade
// login: the certificate component registered in the program's classes
// hive and the demo PFX file of the install image registered for A123456789
// (register mode 3: signatures never ask), its copy in a profile folder of
// this process. Once per process; the caller opens COM on the thread that
// signs. The test program links CertkeepCore.
#include <objbase.h>
#include <windows.h>
#include <zwin/ComServers.h>
#include <zwin/Path.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "CapiCore.h"
#include "InstallImage.h"
#include "TempDir.h"
#include "pki/CertStore.h"

namespace zephtest {

// The PFX password the user types (Sim/Certs/Certs.ini, [PFX] Password).
inline std::string DemoPfxPassword() {
  std::ifstream in(InstallPath("Sim/Certs/Certs.ini"));
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') section = line;
    else if (section == "[PFX]" && line.rfind("Password=", 0) == 0) return line.substr(9);
  }
  return std::string();
}

// 0 when the demo user can sign; else the component's code.
inline int PrepareDemoSigner() {
  static const int result = [] {
    if (FAILED(zwin::RegisterServer(zwin::ToWinPath(InstallPath("CertkeepATL.dll")).c_str()))) return -1;
    const char* run = std::getenv("ZEPH_TEST_RUNTIME");
    const std::string profile = std::string(run ? run : "/tmp") + "/profile";
    // For the registration's copy only: a program this test program starts
    // later takes its profile from its own HOME, as on a user's machine.
    ScopedEnv userProfile("USERPROFILE", zwin::ToWinPath(profile));
    std::string password = DemoPfxPassword();
    // The engine linked into the test program trusts the image's broker CA
    // as the component in the image does.
    certkeep::SetTrustFile(InstallPath("Sim/Certs/ca.pem"));
    certkeep::CCapiCore engine;
    const int rc = engine.RegisterPfx(zwin::ToWinPath(InstallPath("Sim/Certs")).c_str(), "demo1.pfx",
                                      password.c_str(), 3, 0, 0x80);
    std::fill(password.begin(), password.end(), '\0');
    return rc;
  }();
  return result;
}

}  // namespace zephtest

#pragma once
// The program folder's zeph.ini that the trusted-host tests write. ctest runs
// each test in a process of its own from that one folder, at once: every
// writer writes these same lines (atomically), so none sees another's.
#include <string>

#include <windows.h>
#include <zwin/AtomicFile.h>
#include <zwin/Folders.h>
#include <zwin/Path.h>

namespace zephtest {

inline int WriteTrustedHostsIni() {
  const std::string ini = zwin::ProgramDir() + "/zeph.ini";
  const int err = zwin::WriteFileBeside(ini, "[Web]\r\nTrustedHosts=trade.broker.test, Pay.Broker.Test\r\n", 0644);
  WritePrivateProfileStringA(NULL, NULL, NULL, zwin::ToWinPath(ini).c_str());
  return err;
}

}  // namespace zephtest

// Registers an in-process COM server as an installer does (regsvr32): runs
// the library's DllRegisterServer (DllUnregisterServer with /u) through the
// platform, into the classes hive of the machine folder ($ZEPH_MACHINE_DIR,
// else this program's folder).
// Usage: zephregsvr [/u] LIBRARY
#include <windows.h>
#include <zwin/ComServers.h>
#include <zwin/Path.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const bool unregister = argc == 3 && std::strcmp(argv[1], "/u") == 0;
  if (argc != 2 && !unregister) {
    std::fprintf(stderr, "usage: zephregsvr [/u] LIBRARY\n");
    return 2;
  }
  const std::string module = zwin::ToWinPath(argv[argc - 1]);
  const HRESULT hr = unregister ? zwin::UnregisterServer(module.c_str()) : zwin::RegisterServer(module.c_str());
  if (FAILED(hr)) {
    std::fprintf(stderr, "zephregsvr: %s: 0x%08X\n", argv[argc - 1], static_cast<unsigned>(hr));
    return 1;
  }
  return 0;
}

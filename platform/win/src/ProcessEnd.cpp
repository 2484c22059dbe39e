#include "zwin/ProcessEnd.h"

#include <unistd.h>

#include <cstdio>

#include "ProcessEndSteps.h"
#include "RegistryStore.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zwin {

void EndProcess(int code) {
  // The same steps exit() takes for these, in its order (the last registered first).
  RemoveWindowServerSocket();
  reg::Hive::FlushAtExit();
  RemovePrivateRuntimeFolder();
  std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();  // exit() would have run it
#endif
  _exit(code);
}

}  // namespace zwin

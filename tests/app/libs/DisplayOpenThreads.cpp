// Preloaded into the program: when it opens the GTK display, writes the names
// of the process's threads, one a line, into the file that
// ZEPH_DISPLAY_OPEN_REPORT names (a process the program starts later, which
// inherits the preload, leaves the file as it is), then opens the display.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>

namespace {

void ReportThreads(const char* path) {
  const int out = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) return;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* e = readdir(tasks)) {
      if (e->d_name[0] == '.') continue;
      char comm[300];
      snprintf(comm, sizeof comm, "/proc/self/task/%s/comm", e->d_name);
      const int in = open(comm, O_RDONLY | O_CLOEXEC);
      if (in < 0) continue;
      char name[32];
      const ssize_t n = read(in, name, sizeof name);
      close(in);
      if (n > 0) (void)!write(out, name, n);  // the kernel ends it with a newline
    }
    closedir(tasks);
  }
  close(out);
}

}  // namespace

extern "C" int gtk_init_check(int* argc, char*** argv) {
  using Init = int (*)(int*, char***);
  static const Init real = [] {
    Init fn = nullptr;
    void* at = dlsym(RTLD_NEXT, "gtk_init_check");
    std::memcpy(&fn, &at, sizeof at);
    return fn;
  }();
  if (const char* path = getenv("ZEPH_DISPLAY_OPEN_REPORT")) ReportThreads(path);
  return real ? real(argc, argv) : 0;
}

// Preloaded into the program: starts a thread while it loads, as a library
// whose initialiser starts one does, before the program's main. The thread
// writes whether the close signals were blocked for it into the file that
// ZEPH_EARLY_THREAD_REPORT names (the load waits for it; a process the
// program starts later, which inherits the preload, leaves the file as it is),
// then sleeps for the rest of the program.
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

int g_written[2] = {-1, -1};  // the thread's word that the report is written

void* Report(void*) {
  sigset_t mine;
  pthread_sigmask(SIG_BLOCK, nullptr, &mine);
  if (const char* path = getenv("ZEPH_EARLY_THREAD_REPORT")) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      const char* text = sigismember(&mine, SIGINT) && sigismember(&mine, SIGTERM) ? "blocked" : "open";
      (void)!write(fd, text, strlen(text));
      close(fd);
    }
  }
  (void)!write(g_written[1], "", 1);
  for (;;) pause();
  return nullptr;
}

__attribute__((constructor)) void StartThread() {
  if (pipe2(g_written, O_CLOEXEC) != 0) return;
  pthread_t thread;
  if (pthread_create(&thread, nullptr, Report, nullptr) != 0) return;
  pthread_detach(thread);
  char done;
  while (read(g_written[0], &done, 1) < 0 && errno == EINTR) {
  }
}

}  // namespace

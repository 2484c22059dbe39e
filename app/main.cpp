// The program's entry: the application object (app/shell) runs start-up, the
// message loop and exit. SIGINT/SIGTERM ask it to close, through the same path
// as the close button.
#include <afxwin.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cerrno>

#include "AppWiring.h"
#include "CommonWiring.h"
#include "ZephLog.h"
#include "zephApp.h"

extern CzephApp theApp;

namespace {

// A thread takes the signals with sigwaitinfo (they are blocked in every thread).
std::atomic<bool> g_signalsStopping{false};
pthread_t g_signalThread;
bool g_signalThreadStarted = false;

sigset_t CloseSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

void* SignalThread(void*) {
  const sigset_t set = CloseSignals();
  for (;;) {
    siginfo_t info;
    if (sigwaitinfo(&set, &info) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (g_signalsStopping.load()) break;
    CzephApp::RequestClose();
  }
  return nullptr;
}

// The close signals are blocked before the shared libraries' initialisers run
// (the program's preinit step comes first): a library may start a thread while
// it loads (the web engine's script library does, outside sanitized builds),
// and a thread that left them open would take the signal and die of it.
void BlockCloseSignals(int, char**, char**) {
  sigset_t set = CloseSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}
__attribute__((section(".preinit_array"), used)) void (*const g_blockCloseSignals)(int, char**, char**) =
    BlockCloseSignals;

void StartSignalThread() {
  g_signalThreadStarted = pthread_create(&g_signalThread, nullptr, SignalThread, nullptr) == 0;
}

// The thread is not joined: it holds nothing, and waking it only to end the
// process would cost the exit a turn of the scheduler. A signal after this is
// taken and dropped.
void StopSignalThread() {
  if (!g_signalThreadStarted) return;
  g_signalsStopping.store(true);
  pthread_detach(g_signalThread);
  g_signalThreadStarted = false;
}

}  // namespace

int main(int argc, char** argv) {
  // theApp lives in the shell library: naming it links it in.
  if (AfxGetApp() != &theApp) return 1;
  WireAppHooks();
  WireCommonHooks();
  WireAppServices();
  StartSignalThread();
  int code = AfxWinMain(argc, argv);
  StopSignalThread();
  ZephLogFini();
  return code;
}

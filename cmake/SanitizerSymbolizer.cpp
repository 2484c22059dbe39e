// The sanitized programs' stack symbolizer, read by the runtimes in place of
// their own. Theirs reads the debug information of every loaded module the
// first time it names any frame: at the leak check of a program that drew
// text, that inflated a test program's compressed debug sections (0.8 GB,
// about 3 s) only to name the allocator frame of fontconfig's suppressed
// leaks. This one asks addr2line (or llvm-symbolizer), one process per
// module, only about the modules whose frames are named. Suppressions match a frame's module before
// its name, so a suppressed stack never names a frame of the program, while
// a reported leak's or error's stack is named in full (functions, inlined
// frames, files and lines).
//
// The runtimes call it under their own lock, one call at a time, also while
// reporting a fault: naming a frame allocates nothing, and the file is built
// without the sanitizers. The runtimes' texts and buffers lie in their own
// memory, which the checked string functions take for poisoned: they are
// read and written by the loops below only.
#include <cxxabi.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The answer to an address no module holds ends each reply.
constexpr char kEndAddress[] = "0xffffffffffffffff";
// A module with much debug information takes addr2line some seconds.
constexpr int kReplyWaitMs = 120000;

struct Helper {
  char module[4096];
  int fd = -1;  // a socket: a helper that died gives an error, not SIGPIPE
  pid_t pid = 0;
  bool failed = false;
};

Helper g_helpers[64];
int g_helperCount = 0;
pid_t g_owner = 0;  // a forked child starts its own helpers
char g_reply[64 * 1024];

int Length(const char* s) {
  int n = 0;
  while (s[n]) n++;
  return n;
}

bool Same(const char* a, const char* b) {
  while (*a && *a == *b) a++, b++;
  return *a == *b;
}

void Copy(char* to, const char* from, int n) {
  for (int i = 0; i < n; i++) to[i] = from[i];
}

void Stop(Helper& h) {
  if (h.fd >= 0) close(h.fd);
  if (h.pid > 0) {
    kill(h.pid, SIGKILL);
    waitpid(h.pid, nullptr, 0);
  }
  h.fd = -1;
  h.pid = 0;
  h.failed = true;
}

bool Start(Helper& h) {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, sv[1], 0);
  posix_spawn_file_actions_adddup2(&actions, sv[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // llvm-symbolizer reads a large program's debug information four times as
  // fast as addr2line; asked for addr2line's output, it takes the same requests.
  char* argv[] = {const_cast<char*>(ZEPH_SYMBOLIZER), const_cast<char*>("-a"), const_cast<char*>("-f"),
                  const_cast<char*>("-i"), const_cast<char*>("-C"), const_cast<char*>("-e"), h.module,
#ifdef ZEPH_SYMBOLIZER_GNU
                  const_cast<char*>("--output-style=GNU"),
#endif
                  nullptr};
  const int rc = posix_spawn(&h.pid, ZEPH_SYMBOLIZER, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(sv[1]);
  if (rc != 0) {
    close(sv[0]);
    h.pid = 0;
    return false;
  }
  h.fd = sv[0];
  return true;
}

Helper* HelperFor(const char* module) {
  if (g_owner != getpid()) {
    // The parent's helpers answer the parent; their sockets are only closed here.
    for (int i = 0; i < g_helperCount; i++)
      if (g_helpers[i].fd >= 0) close(g_helpers[i].fd);
    g_helperCount = 0;
    g_owner = getpid();
  }
  for (int i = 0; i < g_helperCount; i++)
    if (Same(g_helpers[i].module, module)) return g_helpers[i].failed ? nullptr : &g_helpers[i];
  const int length = Length(module);
  if (g_helperCount == int(sizeof g_helpers / sizeof g_helpers[0]) || length >= int(sizeof g_helpers[0].module))
    return nullptr;
  Helper& h = g_helpers[g_helperCount++];
  h = Helper();
  Copy(h.module, module, length + 1);
  if (!Start(h)) h.failed = true;
  return h.failed ? nullptr : &h;
}

// The reply ends with the end address's line and its two answer lines.
const char* EndOfReply(const char* text) {
  const char* end = strstr(text, kEndAddress);
  while (end && end != text && end[-1] != '\n') end = strstr(end + 1, kEndAddress);
  if (!end) return nullptr;
  const char* p = end;
  for (int lines = 0; lines < 3; lines++) {
    p = strchr(p, '\n');
    if (!p) return nullptr;
    p++;
  }
  return end;
}

bool Ask(Helper& h, unsigned long long offset, const char** answer, const char** answerEnd) {
  char request[64];
  const int n = snprintf(request, sizeof request, "0x%llx\n%s\n", offset, kEndAddress);
  if (send(h.fd, request, size_t(n), MSG_NOSIGNAL) != n) return false;
  size_t got = 0;
  g_reply[0] = 0;
  const char* end = nullptr;
  while (!(end = EndOfReply(g_reply))) {
    if (got + 1 >= sizeof g_reply) return false;
    pollfd p{h.fd, POLLIN, 0};
    if (poll(&p, 1, kReplyWaitMs) != 1) return false;
    const ssize_t r = recv(h.fd, g_reply + got, sizeof g_reply - 1 - got, 0);
    if (r <= 0) return false;
    got += size_t(r);
    g_reply[got] = 0;
  }
  // The first line echoes the address.
  const char* first = strchr(g_reply, '\n');
  if (!first || first >= end) return false;
  *answer = first + 1;
  *answerEnd = end;
  return true;
}

// Appends [from, to) to out (room for n more characters); false when it does not fit.
bool Put(char*& out, int& n, const char* from, const char* to) {
  const int len = int(to - from);
  if (len >= n) return false;
  Copy(out, from, len);
  out += len;
  n -= len;
  *out = 0;
  return true;
}

// addr2line's frames (a function line, then "file:line", maybe with a
// discriminator, or "file:?" without a line) in the form the runtimes read:
// the same pairs with "file:line" only, and an empty line after the last.
bool Convert(const char* from, const char* to, char* out, int n) {
  bool named = false;
  while (from < to) {
    const char* fnEnd = static_cast<const char*>(memchr(from, '\n', size_t(to - from)));
    if (!fnEnd) return false;
    const char* where = fnEnd + 1;
    const char* whereEnd = static_cast<const char*>(memchr(where, '\n', size_t(to - where)));
    if (!whereEnd) return false;
    const char* cut = whereEnd;
    for (const char* p = where; p < whereEnd; p++)
      if (*p == ' ') {
        cut = p;  // " (discriminator 2)"
        break;
      }
    if (cut - where >= 2 && cut[-1] == '?' && cut[-2] == ':') cut -= 2;
    if (!(fnEnd - from == 2 && from[0] == '?' && from[1] == '?')) named = true;
    if (!Put(out, n, from, fnEnd + 1) || !Put(out, n, where, cut) || !Put(out, n, "\n", "\n" + 1)) return false;
    from = whereEnd + 1;
  }
  return named && Put(out, n, "\n", "\n" + 1);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"), used)) bool __sanitizer_symbolize_code(const char* module,
                                                                             unsigned long long offset,
                                                                             char* buffer, int length) {
  if (!module || module[0] != '/' || !buffer || length <= 1) return false;
  Helper* h = HelperFor(module);
  const char *answer = nullptr, *answerEnd = nullptr;
  if (!h) return false;
  if (!Ask(*h, offset, &answer, &answerEnd)) {
    Stop(*h);
    return false;
  }
  return Convert(answer, answerEnd, buffer, length);
}

// Data addresses are not named (the runtimes name globals from their own tables).
__attribute__((visibility("default"), used)) bool __sanitizer_symbolize_data(const char*, unsigned long long, char*,
                                                                             int) {
  return false;
}

__attribute__((visibility("default"), used)) void __sanitizer_symbolize_flush() {}

// The length the demangled name needs with its end; the name is written when it fits.
__attribute__((visibility("default"), used)) int __sanitizer_symbolize_demangle(const char* name, char* buffer,
                                                                               int length) {
  int status = 0;
  char* plain = name ? abi::__cxa_demangle(name, nullptr, nullptr, &status) : nullptr;
  const char* text = plain ? plain : (name ? name : "");
  const int need = Length(text) + 1;
  if (buffer && need <= length) Copy(buffer, text, need);
  free(plain);
  return need;
}
}

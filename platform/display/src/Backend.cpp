/*
 * Keeps the process's one current display back end, chosen by name or environment and created on
 * first use. The pointers handed out are borrowed: a later successful Select destroys the back end
 * they point to.
 */
#include "zdisplay/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "Backends.h"
#include "DisplayDiag.h"

namespace zdisplay {
namespace {

std::mutex g_mutex;
std::unique_ptr<Backend> g_current;
void (*g_replaceHook)() = nullptr;

bool HasDisplayEnv() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

Backend* Select(const char* nameOrNull) {
  std::unique_lock<std::mutex> lock(g_mutex);
  const char* forced = std::getenv("ZEPH_DISPLAY");
  // A non-empty ZEPH_DISPLAY beats the argument: with it set to "headless", Select("gtk") gives
  // headless.
  const char* name = (forced && *forced) ? forced : nameOrNull;
  std::unique_ptr<Backend> chosen;
  if (name && *name) {
    if (std::strcmp(name, "headless") == 0) {
      chosen = CreateHeadlessBackend();
    } else if (std::strcmp(name, "gtk") == 0) {
      chosen = CreateGtkBackend();
      if (!chosen) diag::kBackend.Error("the GTK display cannot be opened");
    } else {
      diag::kBackend.Error("unknown display back end \"%s\"", name);
    }
    // A back end asked for by name never falls back to another; the current one stays in place.
    if (!chosen) return nullptr;
  } else {
    if (HasDisplayEnv()) chosen = CreateGtkBackend();
    if (!chosen) chosen = CreateHeadlessBackend();
  }
  // The old back end is still current during the hook, so Current() there returns it.
  if (g_current && g_replaceHook) {
    // The hook may call back into the display (it drops the sink), so not under the lock.
    lock.unlock();
    g_replaceHook();
    lock.lock();
  }
  g_current = std::move(chosen);
  return g_current.get();
}

void SetReplaceHook(void (*hook)()) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_replaceHook = hook;
}

Backend* Current() {
  {
    // Released before Select, which locks the same non-recursive mutex.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_current) return g_current.get();
  }
  return Select(nullptr);
}

}  // namespace zdisplay

/*
 * Holds the process-wide folder, secrets, engine and clock. The secrets and the engine are sought
 * in whatever folder ModuleFolder gives, and each is published through an atomic pointer once
 * loaded, so later readers take no lock. The mutex covers the folder override and the ownership of
 * the secrets.
 */
#include "TsModule.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

namespace tsw {
namespace {

std::mutex g_lock;
std::string g_folderOverride;
std::unique_ptr<halvane::TradeSecrets> g_secrets;
std::atomic<const halvane::TradeSecrets*> g_secretsReady{nullptr};
std::atomic<IHalvaneEngine*> g_engine{nullptr};
std::atomic<time_t (*)()> g_clock{nullptr};

const char g_anchor = 0;  // an address inside this library

std::string OwnFolder() {
  Dl_info info{};
  if (!dladdr(&g_anchor, &info) || !info.dli_fname) return std::string();
  std::string file = info.dli_fname;
  // A path without a slash gives ".", so callers can still append "/" and a file name.
  size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

}  // namespace

std::string ModuleFolder() {
  std::lock_guard<std::mutex> g(g_lock);
  return g_folderOverride.empty() ? OwnFolder() : g_folderOverride;
}

void SetModuleFolderForTest(const std::string& folder) {
  std::lock_guard<std::mutex> g(g_lock);
  g_folderOverride = folder;
  // The published pointer is cleared before its owner is reset, so Secrets() stops handing it out
  // first. Pointers fetched earlier must not be used after this call.
  g_secretsReady = nullptr;
  g_secrets.reset();
  g_engine = nullptr;
}

bool LoadSecrets(std::string* error) {
  if (g_secretsReady.load()) return true;
  // ModuleFolder takes g_lock itself and the mutex is not recursive, so the path is built before
  // the lock below.
  const std::string path = ModuleFolder() + "/" + halvane::kTradeSecretsFile;
  auto s = std::make_unique<halvane::TradeSecrets>();
  if (!halvane::ReadTradeSecrets(path, *s, error)) return false;
  std::lock_guard<std::mutex> g(g_lock);
  // Two threads may both have read the file; the first to arrive keeps its copy, and pointers
  // already handed out stay valid.
  if (!g_secrets) {
    g_secrets = std::move(s);
    g_secretsReady = g_secrets.get();
  }
  return true;
}

const halvane::TradeSecrets* Secrets() { return g_secretsReady.load(); }

IHalvaneEngine* AesEngine() {
  if (IHalvaneEngine* e = g_engine.load()) return e;
  const std::string path = ModuleFolder() + "/Halvane.so";
  // Kept for the life of the process: the engine object lives in it.
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) return nullptr;
  using GetFn = IHalvaneEngine* (*)();
  void* sym = dlsym(h, "GetTradeEncAes");
  GetFn get = nullptr;  // a data pointer to a function pointer, without the conditionally-supported cast
  static_assert(sizeof(get) == sizeof(sym));
  std::memcpy(&get, &sym, sizeof(get));
  IHalvaneEngine* e = get ? get() : nullptr;
  if (e) g_engine = e;
  return e;
}

time_t Now() {
  time_t (*c)() = g_clock.load();
  return c ? c() : time(nullptr);
}

void SetClockForTest(time_t (*clock)()) { g_clock = clock; }

}  // namespace tsw

/*
 * Opens the engine's library at run time and fills the function table, once for the process; a
 * failure is remembered and not tried again.
 */
#ifdef ZEPH_HAVE_WEBKIT
#define ZEPH_WEBKIT_API_SOURCE
#include <webkit2/webkit2.h>

#include "WebKitApi.h"

#include <dlfcn.h>

#include <cstring>
#include <mutex>

namespace zdisplay::detail {
namespace {

WebKitApi g_api;
std::string g_error;  // why it could not be loaded

bool Load() {
  // The engine's library brings its script engine and its HTTP library.
  void* lib = dlopen("libwebkit2gtk-4.1.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    g_error = std::string("the browser engine cannot be loaded: ") + (why ? why : "libwebkit2gtk-4.1.so.0");
    return false;
  }
  WebKitApi api;
  // Keeps the first name not found, for the error text.
  const char* missing = nullptr;
  auto find = [&](auto& fn, const char* name) {
    void* at = dlsym(lib, name);
    if (!at && !missing) missing = name;
    // Copies the bits, as C++ does not promise a cast from an object pointer to a function
    // pointer.
    std::memcpy(&fn, &at, sizeof at);
  };
#define ZEPH_WEBKIT_FIND(name) find(api.name, #name);
  ZEPH_WEBKIT_FUNCTIONS(ZEPH_WEBKIT_FIND)
#undef ZEPH_WEBKIT_FIND
  if (missing) {
    g_error = std::string("the browser engine has no ") + missing;
    return false;
  }
  // Published only when complete, so a failed load leaves every entry null.
  g_api = api;
  return true;
}

}  // namespace

const WebKitApi* LoadWebKit(std::string* error) {
  static std::once_flag once;
  static bool loaded = false;
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded && error) *error = g_error;
  return loaded ? &g_api : nullptr;
}

const WebKitApi& WebKit() { return g_api; }

}  // namespace zdisplay::detail
#endif

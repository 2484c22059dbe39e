// The program's servers: zephSimHttp.so from the program's own folder, so an
// image copied anywhere opens its own copy.
#include <dlfcn.h>

#include <string>

#include <zwin/Folders.h>

#include "simweb/HttpServers.h"

namespace simweb {

namespace {

struct Opened {
  const HttpServers* table = nullptr;
  std::string why;
};

Opened Open() {
  Opened o;
  const std::string file = zwin::ProgramDir() + "/zephSimHttp.so";
  // Kept open for the process: its servers' threads run its code to the exit.
  void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* e = dlerror();
    o.why = "cannot open " + file + ": " + (e ? e : "unknown error");
    return o;
  }
  auto entry = static_cast<const HttpServers* const*>(dlsym(h, "ZephSimHttpServers"));
  o.table = entry ? *entry : nullptr;
  if (!o.table) o.why = file + " has no server table";
  return o;
}

}  // namespace

const HttpServers* HttpServerLibrary(std::string* error) {
  static const Opened opened = Open();
  if (!opened.table && error) *error = opened.why;
  return opened.table;
}

}  // namespace simweb

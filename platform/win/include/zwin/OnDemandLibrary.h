#pragma once
// A system library opened at its first use instead of with the program: a
// start that never needs it neither maps it (and the libraries it brings) nor
// binds its symbols. The caller's table of function pointers is filled once;
// a missing library or name leaves the table unset for good, and every call
// then fails as the library's own calls fail.
#include <dlfcn.h>

#include <cstring>
#include <mutex>

namespace zwin {

// `name` of the opened library `lib`, stored into the function pointer `fn`
// (a data pointer copied, without the conditionally-supported cast); false
// when the library lacks it.
template <typename Fn>
bool FindLibraryFunction(void* lib, const char* name, Fn& fn) {
  void* at = dlsym(lib, name);
  static_assert(sizeof(fn) == sizeof(at));
  std::memcpy(&fn, &at, sizeof at);
  return at != nullptr;
}

// The table `Api` of the library `soname`, opened at the first call for the
// rest of the process; `find(lib, api)` fills it and says whether every name
// was there. Null when the library or a name is missing.
template <typename Api, typename Find>
const Api* LoadOnDemand(const char* soname, Find find) {
  static Api api;
  static bool loaded = false;
  static std::once_flag once;
  std::call_once(once, [&] {
    void* lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    Api found{};
    if (!find(lib, found)) return;
    api = found;
    loaded = true;
  });
  return loaded ? &api : nullptr;
}

}  // namespace zwin

// The pointer members of a table from an X-macro list of the library's own
// names (`X(name)` for each), and their lookup in `find`.
#define ZEPH_ONDEMAND_POINTER(name) decltype(&::name) name = nullptr;
#define ZEPH_ONDEMAND_FIND(name) all = zwin::FindLibraryFunction(lib, #name, api.name) && all;
// The table `Api` of the functions of the X-macro list `LIST` and `get()`,
// which loads it from `soname` at the first call (null without it).
#define ZEPH_ONDEMAND_TABLE(Api, get, soname, LIST)                              \
  struct Api {                                                                     \
    LIST(ZEPH_ONDEMAND_POINTER)                                                    \
  };                                                                               \
  const Api* get() {                                                               \
    return zwin::LoadOnDemand<Api>(soname, [](void* lib, Api& api) {               \
      bool all = true;                                                             \
      LIST(ZEPH_ONDEMAND_FIND)                                                     \
      return all;                                                                  \
    });                                                                            \
  }

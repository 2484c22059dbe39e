#include "tsWend.h"

#include "core/TradeCrypto.h"
#include "core/ZEVObject.h"

// The library's one object; its platform and log calls are the loading
// program's, so the library carries no copy of either.
extern "C" __attribute__((visibility("default"))) int GetTSObject(ITSDll** ppObject) {
  if (!ppObject) return 0;
  *ppObject = &tsw::TheObject();
  return 1;
}

// The cryptographic provider made ahead of Init, on the caller's thread: an
// Init meanwhile waits for it, and one that finds none says so as before.
extern "C" __attribute__((visibility("default"))) int PrepareTSObject() {
  return tsw::CTradeCrypto::AcquireProvider() == 0 ? 1 : 0;
}

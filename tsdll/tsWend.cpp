#include "tsWend.h"

// The library's trading-service object is not built yet: every caller is
// told there is none. Nothing of the platform is called here, so the library
// carries no copy of it into the program that loads it.
extern "C" __attribute__((visibility("default"))) int GetTSObject(ITSDll** ppObject) {
  if (ppObject) *ppObject = nullptr;
  return 0;
}

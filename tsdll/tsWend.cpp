#include "tsWend.h"

#include "core/ZEVObject.h"

// The library's one object; its platform and log calls are the loading
// program's, so the library carries no copy of either.
extern "C" __attribute__((visibility("default"))) int GetTSObject(ITSDll** ppObject) {
  if (!ppObject) return 0;
  *ppObject = &tsw::TheObject();
  return 1;
}

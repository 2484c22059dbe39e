#include "tsWend.h"

// No trading-service object is built into this library yet: the proxy sees a
// library that cannot serve requests.
extern "C" __attribute__((visibility("default"))) ITSDll* GetTSObject() {
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return nullptr;
}

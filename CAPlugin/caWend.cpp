#include "caWend.h"

// The plug-in object does not exist yet: callers get no plug-in.
extern "C" __attribute__((visibility("default"))) ICAPlugin* GetCAPlugin() {
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return nullptr;
}

#include "caWend.h"

// The plug-in object does not exist yet: callers get no plug-in. Nothing of
// the platform is called here, so the library carries no copy of it into the
// program that loads it.
extern "C" __attribute__((visibility("default"))) ICAPlugin* GetCAPlugin() { return nullptr; }

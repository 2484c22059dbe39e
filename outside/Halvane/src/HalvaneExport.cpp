#include "Halvane.h"

// The library's one export: tsWend resolves it after loading the library.
extern "C" __attribute__((visibility("default"))) IHalvaneEngine* GetTradeEncAes() { return &halvane::Engine(); }

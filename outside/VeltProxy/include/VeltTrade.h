#pragma once
// What the order side asks the market-data proxy about a symbol it trades.
#include "VeltProxy.h"

// The symbol record (94 bytes) of a symbol that can be ordered: FALSE for an
// unknown id and for what trades nowhere (indices and other statistics); the
// record is left as it was then.
BOOL VeltGetTradeSymbolInfo2(const char* id, SymbolInfo* out);

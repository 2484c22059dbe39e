// The cache's start and end tables. The tick rules, symbol types and
// indicator data are the served market's: they are there while it is.
#include "VeltSim.h"
#include "zephStock.h"

namespace {
bool g_spread = false, g_symbolTypes = false, g_taData = false;
}  // namespace

void CStockAttr::DebugStart() {}

BOOL CStockAttr::SetSpreadInfo() {
  g_spread = VeltAttachedMarket() != nullptr;
  return g_spread;
}
void CStockAttr::FreeSpreadInfo() { g_spread = false; }
BOOL CStockAttr::IsSpreadInfoSet() { return g_spread; }

BOOL CStockKey::SetSymbolTypeInfo() {
  g_symbolTypes = VeltAttachedMarket() != nullptr;
  return g_symbolTypes;
}
void CStockKey::FreeSymbolTypeInfo() { g_symbolTypes = false; }

BOOL CStockKey::SetTADataInfo() {
  g_taData = VeltAttachedMarket() != nullptr;
  return g_taData;
}
void CStockKey::FreeTADataInfo() { g_taData = false; }

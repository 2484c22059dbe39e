#pragma once
// Where the symbol library reads its symbols: by default the scenario of the
// install image (Sim\Scenario.xml in the program folder), read on first use.
// Tests hand it a universe of their own; null restores the default.
#include <memory>

namespace sim {
class Universe;
}

void ZephSymbolSetUniverse(std::shared_ptr<const sim::Universe> universe);
// The universe in use; null when the scenario cannot be read (logged once).
std::shared_ptr<const sim::Universe> ZephSymbolUniverse();

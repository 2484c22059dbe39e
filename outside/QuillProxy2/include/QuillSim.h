#pragma once
// Where the proxy's direct carrier finds the simulated broker: the market the
// market-data proxy serves (VeltAttachedMarket), the broker file and the
// users of the install image (Sim/Broker.xml, Sim/Accounts.xml in the program
// folder) unless a test names others. One broker per process, made at
// QuillPInit and ended at QuillPFini.
#include <memory>

namespace sim {
class Broker;
}

// Empty or null paths restore the install image's. Takes effect at the next QuillPInit.
void QuillSimSetFiles(const char* accountsPath, const char* brokerPath);
// The broker of the direct carrier (null outside QuillPInit..QuillPFini).
std::shared_ptr<sim::Broker> QuillSimBroker();
// 1174 records posted and not yet taken (records of windows that are gone are dropped).
int QuillSimPendingNotifies();

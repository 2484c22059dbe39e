#pragma once
// Test controls of the message-service client.
#include <memory>

namespace sim {
class BrokerServers;
}

// The servers to connect to; null: those of the trading proxy's broker
// (sim::BrokerServers::For(QuillSimBroker())). Takes effect at the next connect.
void TamrowSimSetServers(std::shared_ptr<sim::BrokerServers> servers);
// Waits until the library's thread has handled everything handed to it so
// far (what the servers told, connects, queries); false on time-out.
bool TamrowSimWait(int timeoutMs);

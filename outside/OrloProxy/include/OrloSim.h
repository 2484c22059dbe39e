#pragma once
// Test controls of the order-routing client.
#include <memory>
#include <string>

namespace sim {
class BrokerServers;
}

// The servers to connect to; null: those of the trading proxy's broker.
void OrloSimSetServers(std::shared_ptr<sim::BrokerServers> servers);
// Waits until the client's thread has handled every request handed to it; false on time-out.
bool OrloSimWait(int timeoutMs);
// The HTML of the last page OrloOpenPage fetched (the program's browser shows pages).
std::string OrloSimLastPage();

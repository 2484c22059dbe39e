#pragma once
// The pages the service answers itself, each on the broker's state.
#include "simweb/WebService.h"

namespace sim {
class Broker;
}

namespace simweb {

// eOrder.aspx: one new securities order of u0's account from p1..p12; one
// Row with the order as the broker took it (Mode 1) or why it refused it.
WebService::PageAnswer OrderPage(sim::Broker& broker, const WebCall& call);

}  // namespace simweb

#pragma once
// The servers' own parts of the entry table (HttpServers.h).
#include "simweb/HttpServers.h"

namespace simweb {

void PrepareServerTls();
void PrepareServerContext(const WebServerSetup& setup);
// The table of the servers built here.
extern const HttpServers kLinkedHttpServers;

}  // namespace simweb

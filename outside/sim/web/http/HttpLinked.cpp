// Programs that link the servers in use them directly.
#include "HttpParts.h"

namespace simweb {

const HttpServers* HttpServerLibrary(std::string*) { return &kLinkedHttpServers; }

}  // namespace simweb

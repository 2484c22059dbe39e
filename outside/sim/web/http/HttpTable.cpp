/*
 * Fills the entry table at compile time; its two lambdas hand the caller a newly allocated object
 * at each call.
 */
#include "HttpParts.h"

#include "simweb/InfoPages.h"
#include "simweb/WebServer.h"

namespace simweb {

constinit const HttpServers kLinkedHttpServers = {
    PrepareServerTls,
    PrepareServerContext,
    [](WebService& service) -> IWebServer* { return new WebServer(service); },
    [](std::shared_ptr<const sim::Universe> universe) -> IHtmlHost* { return new HtmlHost(std::move(universe)); },
};

}  // namespace simweb

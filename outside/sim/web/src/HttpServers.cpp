// The servers' calls, through their table (HttpServers.h).
#include "simweb/HttpServers.h"

#include "simweb/WebServer.h"

namespace simweb {

// Forwards every call through the function table that HttpServerLibrary returns; when it returns
// null, the two Prepare calls do nothing and the two factories hand back an empty pointer.
void WebServer::PrepareTls() {
  if (const HttpServers* servers = HttpServerLibrary()) servers->prepareTls();
}

void WebServer::PrepareContext(const WebServerSetup& setup) {
  if (const HttpServers* servers = HttpServerLibrary()) servers->prepareContext(setup);
}

// The caller owns the result and must test it for null; error goes only to the library lookup.
std::unique_ptr<IWebServer> MakeWebServer(WebService& service, std::string* error) {
  const HttpServers* servers = HttpServerLibrary(error);
  return std::unique_ptr<IWebServer>(servers ? servers->newWebServer(service) : nullptr);
}

std::unique_ptr<IHtmlHost> MakeHtmlHost(std::shared_ptr<const sim::Universe> universe, std::string* error) {
  const HttpServers* servers = HttpServerLibrary(error);
  return std::unique_ptr<IHtmlHost>(servers ? servers->newHtmlHost(std::move(universe)) : nullptr);
}

}  // namespace simweb

#pragma once
// The loopback servers (WebServer.h, and InfoPages.h's HtmlHost) are built on
// cpp-httplib and OpenSSL's TLS, which nothing else of the program uses: the
// program opens them from the library zephSimHttp.so of its install image at
// their first use (the start's TLS thread), so its own start loads neither.
// Tests, tools and benchmarks link the same code in (CMakeLists.txt).
//
// What the program holds of them are these interfaces: their classes, and
// their type information, are the library's.
#include <memory>
#include <string>

namespace sim {
class Universe;
}

namespace simweb {

class WebService;
struct WebServerSetup;

// WebServer.h.
class IWebServer {
 public:
  virtual ~IWebServer() = default;
  virtual bool Start(const WebServerSetup& setup, std::string* error = nullptr) = 0;
  // Refuses new clients and ends every connection and wait at once, without
  // waiting for its threads: they end while the caller does other work, and
  // the Stop that follows finds them ended.
  virtual void AskStop() = 0;
  virtual void Stop() = 0;
  virtual int Port() const = 0;
  // The connection threads it has now: a few at the start, more as clients come at once.
  virtual int ConnectionThreads() const = 0;
  bool Running() const { return Port() != 0; }
};

// InfoPages.h's HtmlHost.
class IHtmlHost {
 public:
  virtual ~IHtmlHost() = default;
  virtual void SetStoreSeed(const std::string& seedText) = 0;
  virtual void SetRatePageFolder(const std::string& folder) = 0;
  virtual bool Start() = 0;
  virtual void Stop() = 0;
  virtual int Port() const = 0;
};

// The servers of the library; null, with why in error, when it cannot be opened.
std::unique_ptr<IWebServer> MakeWebServer(WebService& service, std::string* error = nullptr);
std::unique_ptr<IHtmlHost> MakeHtmlHost(std::shared_ptr<const sim::Universe> universe, std::string* error = nullptr);

// The servers' entry points, the same whether linked in or opened.
struct HttpServers {
  void (*prepareTls)();
  void (*prepareContext)(const WebServerSetup& setup);
  IWebServer* (*newWebServer)(WebService& service);
  IHtmlHost* (*newHtmlHost)(std::shared_ptr<const sim::Universe> universe);
};

// The servers' table, opened once (later calls wait for the first); null with
// why in error when the library cannot be opened, every time.
const HttpServers* HttpServerLibrary(std::string* error = nullptr);

}  // namespace simweb

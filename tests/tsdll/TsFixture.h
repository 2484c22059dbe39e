#pragma once
// A module folder of the test's own (shared secrets, the engine, logs) and a
// local HTTPS server with certificates made for the test.
#include <ctime>
#include <functional>
#include <map>
#include <vector>
#include <memory>
#include <string>

#include "TempDir.h"
#include "TradeSecrets.h"

namespace tstest {

// The log library started on a folder (the program does this at start-up).
void StartLogs(const std::string& folder);
void StopLogs();

struct ModuleFolder {
  zephtest::TempDir dir;
  halvane::TradeSecrets secrets;
  ModuleFolder();
  ~ModuleFolder();
  std::string LogText(const char* prefix) const;  // every log file of the folder starting so
};

// A local calendar time (the system decides daylight saving).
time_t LocalAt(int year, int month, int day, int hour, int minute, int second);

// The "M2" side of the broker's service for one seed: opens request bodies
// and seals replies as it does.
struct M2Keys {
  unsigned char key[32];
  explicit M2Keys(const char* seed);
  std::string Open(const std::string& body) const;
  std::string Seal(const std::string& text) const;
};

struct Request {
  std::string path, body;
  std::multimap<std::string, std::string> headers;  // names lower case
};
struct Reply {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int delayMs = 0;
  // Set: the body is sent chunked, piece by piece, for as long as this fills
  // a piece and answers true and the client takes what was sent.
  std::function<bool(std::string& piece)> stream;
};

// The server's certificate: for 127.0.0.1, ::1 and localhost by subject
// alternative names, or a common name "127.0.0.1" and no such names.
enum class ServerName { kAltNames, kCommonNameOnly };

class HttpsServer {
 public:
  using Handler = std::function<Reply(const Request&)>;
  // notAfter in days from now (negative: already expired); host to bind.
  explicit HttpsServer(Handler h, int validDays = 3650, const std::string& host = "127.0.0.1", bool tls = true,
                       ServerName name = ServerName::kAltNames);
  ~HttpsServer();
  int Port() const;
  std::string CaFile() const;
  std::string Url(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

}  // namespace tstest

#include "zephDDE.h"

#include <map>
#include <string>
#include <utility>

#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

struct Server {
  bool running = false;
  std::string service, appId;
  int topics = 0;
  int notifies = 0;
  std::map<std::string, std::map<std::string, std::string>> items;  // topic -> item -> value
};

Server& S() {
  static Server s;
  return s;
}

}  // namespace

BOOL InitDDEServer(LPCSTR lpszAppID, LPCSTR lpszService, int nTopics) {
  Server& s = S();
  if (!lpszService || !*lpszService || nTopics <= 0) {
    Log()(8).Write("zephDDE: no service name or topics");
    return FALSE;
  }
  s.service = lpszService;
  s.appId = lpszAppID ? lpszAppID : "";
  s.topics = nTopics;
  s.running = true;
  Log()(64).Write("zephDDE: %s keeps its items, but there is no DDE transport: no other program can link to them",
                  lpszService);
  return TRUE;
}

void FiniDDEServer() {
  Server& s = S();
  s.running = false;
  s.items.clear();
  s.notifies = 0;
}

void OnDDEDSNotify(WPARAM, LPARAM) {
  if (S().running) ++S().notifies;
}

int DDEGetItemCount() {
  int n = 0;
  for (const auto& [topic, items] : S().items) n += static_cast<int>(items.size());
  return n;
}

BOOL IsDDEServerRunning() { return S().running ? TRUE : FALSE; }
int DDEGetNotifyCount() { return S().notifies; }

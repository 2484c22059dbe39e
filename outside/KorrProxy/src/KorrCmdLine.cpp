// The proxy's own command-line words, as a component that serves the
// product's other programs reads them.
#include <cstring>
#include <string>
#include <vector>

#include "KorrProxy.h"
#include "KorrState.h"

namespace {

// Switch names, without their "/" or "-", in command-line order.
std::vector<std::string> Switches(const char* text) {
  std::vector<std::string> r;
  const char* p = text;
  while (*p) {
    while (*p == ' ' || *p == '\t') ++p;
    const char* start = p;
    bool quoted = false;
    while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
      if (*p == '"') quoted = !quoted;
      ++p;
    }
    if (p > start && (*start == '/' || *start == '-')) r.emplace_back(start + 1, p);
  }
  return r;
}

}  // namespace

int KorrProcessCmdLine(LPCSTR lpszCmdLine, int* pKeepWaiting, int* pWord) {
  int word = 0;
  for (const std::string& sw : Switches(lpszCmdLine ? lpszCmdLine : "")) {
    if (strcasecmp(sw.c_str(), "Embedding") == 0 || strcasecmp(sw.c_str(), "Automation") == 0)
      word |= KORR_CMD_EMBEDDING;
    else if (strcasecmp(sw.c_str(), "RegServer") == 0)
      word |= KORR_CMD_REGSERVER;
    else if (strcasecmp(sw.c_str(), "UnregServer") == 0)
      word |= KORR_CMD_UNREGSERVER;
  }
  if (pWord) *pWord = word;
  if (word & (KORR_CMD_REGSERVER | KORR_CMD_UNREGSERVER)) {
    // The component is linked into the program here: there is no class entry
    // to write or remove, so the run has nothing left to do and ends.
    korr::Log()(64).Write("KorrProcessCmdLine: %s run; the component needs no registration here",
                          (word & KORR_CMD_REGSERVER) ? "registration" : "unregistration");
    if (pKeepWaiting) *pKeepWaiting = 0;
    return 0;
  }
  return 1;
}

// The simulation's web hosts (the server groups' HTML hosts) answer from the
// data login on: on GTK the web views reach them through the host on a
// loopback port; headless views load nothing, so none is started there.
#include <zdisplay/Backend.h>
#include <zdisplay/WebView.h>

#include <windows.h>
#include <zwin/Folders.h>

#include <cstring>

#include "KorrState.h"

namespace korr {

void StartHtmlHost(State& s) {
  if (s.htmlHost) return;
  zdisplay::Backend* backend = zdisplay::Current();
  if (!backend || std::strcmp(backend->Name(), "gtk") != 0) return;
  GetUniverse(s);
  if (!s.universe) return;
  std::string why;
  std::unique_ptr<simweb::IHtmlHost> host = simweb::MakeHtmlHost(s.universe, &why);
  if (!host) {
    Log()(8).Write("Korr: the simulated web hosts cannot start: %s", why.c_str());
    return;
  }
  // The store shares the program's seed, a setting of the install image beside the program.
  char seed[128] = {0};
  ::GetPrivateProfileStringA("WebParam", "StrategyStoreSeed", "", seed, sizeof seed, "WebParam.ini");
  host->SetStoreSeed(seed);
  host->SetRatePageFolder(zwin::ProgramDir() + "/Html");
  if (!host->Start()) {
    Log()(8).Write("Korr: the simulated web hosts cannot listen");
    return;
  }
  zdisplay::SetWebProxy("http://127.0.0.1:" + std::to_string(host->Port()));
  Log()(64).Write("Korr: the simulated web hosts answer on port %d", host->Port());
  s.htmlHost = std::move(host);
}

void StopHtmlHost(State& s) {
  if (!s.htmlHost) return;
  zdisplay::SetWebProxy("");
  s.htmlHost.reset();
}

}  // namespace korr

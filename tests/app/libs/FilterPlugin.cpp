// A plug-in with a message filter: it counts the messages it was shown and
// takes those numbered FILTER_TAKES (0: none).
#include <windows.h>

namespace {
int g_seen = 0;
}

extern "C" __attribute__((visibility("default"))) BOOL LumoPluginPreTranslateMessage(MSG* pMsg) {
  ++g_seen;
  return FILTER_TAKES != 0 && pMsg && pMsg->message == FILTER_TAKES;
}
extern "C" __attribute__((visibility("default"))) void LumoPluginUIAction(int, int) { ++g_seen; }
extern "C" __attribute__((visibility("default"))) int FilterPluginSeen() { return g_seen; }

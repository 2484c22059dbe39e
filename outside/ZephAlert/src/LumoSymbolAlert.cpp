#include "LumoApp.h"

namespace {

class SymbolAlertMgr final : public ILumoSymbolAlertMgr {
 public:
  ILumoApp* GetApp() override { return app; }
  ILumoApp* app = nullptr;
};

SymbolAlertMgr& Library() {
  static SymbolAlertMgr s;
  return s;
}

}  // namespace

BOOL InitLumoSymbolAlertMgr(ILumoApp* pApp) {
  if (!pApp) return FALSE;
  Library().app = pApp;
  return TRUE;
}

void FiniLumoSymbolAlertMgr() { Library().app = nullptr; }

ILumoSymbolAlertMgr* GetILumoSymbolAlertMgr() { return Library().app ? &Library() : nullptr; }

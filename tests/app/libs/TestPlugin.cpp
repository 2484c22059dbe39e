// A plug-in with the five exports that writes what it was asked into a
// journal the tests read; its object can ask the host to close it.
#include <windows.h>

#include <string>

#include "PlugIns.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string g_journal;
bool g_initNull = false;
bool g_visible = false;
bool g_canShow = true;

class Object : public IPluginObject {
 public:
  void Reserved0() override {}
  void Show(int nFlag) override {
    g_journal += nFlag ? "show1 " : "show0 ";
    g_visible = nFlag != 0;
  }
  BOOL IsVisible() override {
    g_journal += "visible? ";
    return g_visible;
  }
  bool CanShow() override {
    g_journal += "canshow? ";
    return g_canShow;
  }
  void Reserved4() override {}
  void Attach(CPluginHostSink* pSink) override {
    g_journal += "attach ";
    m_pSink = pSink;
  }
  void Detach(CPluginHostSink* pSink) override {
    g_journal += pSink == m_pSink ? "detach " : "detach-other ";
    m_pSink = nullptr;
  }
  CPluginHostSink* m_pSink = nullptr;
  virtual ~Object() = default;
};

Object* g_object = nullptr;

}  // namespace

EXPORT IPluginObject* LumoPluginInit(ILumoApp* pApp, CFrameMgr* pMgr) {
  g_journal += pApp && pMgr ? "init " : "init-without-host ";
  if (g_initNull) return nullptr;
  g_object = new Object;
  return g_object;
}
EXPORT void LumoPluginFini(IPluginObject* pObject) {
  g_journal += pObject == g_object ? "fini " : "fini-other ";
  if (pObject == g_object) g_object = nullptr;
  delete static_cast<Object*>(pObject);
}
EXPORT void LumoPluginReset(IPluginObject* pObject, ILumoApp* pApp) {
  g_journal += pObject == g_object && pApp ? "reset " : "reset-other ";
}
EXPORT void LumoPluginUIAction(int a, int b) { g_journal += "ui" + std::to_string(a) + std::to_string(b) + " "; }
EXPORT BOOL LumoPluginPreTranslateMessage(MSG* pMsg) {
  g_journal += "filter ";
  return FALSE;
}

// For the tests.
EXPORT const char* TestPluginJournal() { return g_journal.c_str(); }
EXPORT void TestPluginReset(bool bInitNull, bool bCanShow) {
  g_journal.clear();
  g_initNull = bInitNull;
  g_canShow = bCanShow;
}
EXPORT void TestPluginSetVisible(bool bVisible) { g_visible = bVisible; }
// The plug-in asks its host to close it (code 2); code 1 does nothing.
EXPORT void TestPluginCallHost(int nCode) {
  if (g_object && g_object->m_pSink) g_object->m_pSink->OnPluginEvent(g_object, nCode);
}

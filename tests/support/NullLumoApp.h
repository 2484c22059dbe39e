#pragma once
// A host for the symbol-alert manager that answers every question with
// nothing: enough for windows that register and draw alert icons. A test
// that needs one answer overrides it.
#include <LumoApp.h>

namespace zephtest {

class NullLumoApp : public ILumoApp {
 public:
  int GetLoginState() override { return 0; }
  int GetAppValue(CString&, LPCSTR) override { return 0; }
  int GetUserValue(CString&, LPCSTR) override { return 0; }
  int QueryValue2() override { return 0; }
  int QueryValue3() override { return 0; }
  ILumoFontProvider* GetFontProvider() override { return nullptr; }
  ILumoColorProvider* GetColorProvider() override { return nullptr; }
  HMENU GetSymbolMenu(LPCSTR) override { return NULL; }
  BOOL RunSymbolCommand(LPCSTR, int) override { return FALSE; }
  int SearchSymbol(HWND, CString&, CString&, int) override { return 0; }
  int EditSymbolLists(void*) override { return 0; }
  int NotifyListsChanged(int, LPCSTR) override { return 0; }
  int AddSymbolToList(HWND, LPCSTR, int) override { return 0; }
  int TrackMenu(HMENU, int, int, int, HWND) override { return 0; }
  BOOL CanOpenDialog() override { return TRUE; }
  int AddListener(ILumoListener*) override { return 0; }
  int RemoveListener(ILumoListener*) override { return 0; }
  void* GetInterface(int) override { return nullptr; }
  ILumoAuxHost* GetAuxHost() override { return nullptr; }
  int ReservedQuery() override { return 0; }
};

}  // namespace zephtest

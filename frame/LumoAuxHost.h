#pragma once
// The auxiliary host object of the alert libraries: number formatting, the
// active trading service's name, typed-number checks, an HTML message box,
// trading ids, symbol resolution and price comparisons within 0.0001. It has
// no window and keeps no state; the application host (CLumoAppHost) makes it.
#include <functional>

#include "LumoApp.h"

class CLumoAuxHost : public ILumoAuxHost {
 public:
  // What the host asks of other parts; unset: the operation answers FALSE.
  struct Hooks {
    // The HTML message dialog (address, else the HTML text) under the parent
    // with OK and Cancel; TRUE when it ends with OK.
    std::function<BOOL(LPCSTR lpszAddress, LPCSTR lpszHtml, HWND hParent)> showHtmlMessage;
  };
  static void SetHooks(Hooks hooks);

  // The host calls it right after making the object (1), and Term before deleting it.
  int Init() { return 1; }
  void Term() {}

  int Reserved0() override { return 0; }
  int Reserved1() override { return 0; }
  // "%.4f" without trailing zeros, and without the point when nothing follows it.
  CString FormatNumber(double dValue) override;
  CString GetActiveServiceName() override;
  // At least one digit, at most one "-" and one "."; an empty text is not numeric.
  BOOL IsNumericText(LPCSTR lpszText) override;
  BOOL ShowHtmlMessage(LPCSTR lpszAddress, LPCSTR lpszHtml, HWND hParent) override;
  int EnterModuleState(void*, void*) override;
  // The code the exchange trades the symbol by; empty for an unknown symbol.
  CString GetTradeID(LPCSTR lpszSymbol) override;
  BOOL ResolveSymbol(HWND hWnd, LPCSTR lpszText, CString& strID, CString& strName) override;
  BOOL IsEqual(double a, double b) override;
  BOOL IsGreaterOrEqual(double a, double b) override;
  BOOL IsLessOrEqual(double a, double b) override;
  ~CLumoAuxHost() override = default;
};

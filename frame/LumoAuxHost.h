#pragma once
// The auxiliary host object of the alert libraries: number formatting, the
// active trading service's name, typed-number checks, an HTML message box,
// trading ids, symbol resolution and price comparisons within 0.0001. It has
// no window and keeps no state; the application host (CLumoAppHost) makes it.
#include "LumoApp.h"

class CLumoAuxHost : public ILumoAuxHost {
 public:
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
  // The HTML message dialog under the parent (the address, else the HTML
  // text) with OK and Cancel; TRUE when it ends with OK.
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

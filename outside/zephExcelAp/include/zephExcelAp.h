#pragma once
// The spreadsheet export server (zephExcelAp). A quote board asks it to open
// a sheet of its symbols and fields. This system has no spreadsheet link:
// every call is kept (for tests), the first one logs that no spreadsheet can
// be reached, and each answers FALSE with ERROR_NOT_SUPPORTED. Main thread only.
#include <windows.h>

#include <string>
#include <vector>

// Opens a sheet titled lpszTitle with one row per symbol of lpszSymbols
// ("id,id,...,") and one column per field of lpszFields ("f,f,...").
BOOL ddeQuoteSeltitle(HWND hWnd, LPCSTR lpszTitle, LPCSTR lpszSymbols, LPCSTR lpszFields, int nFlag);

// What the calls were given, oldest first (tests).
struct ZephExcelApCall {
  HWND hWnd = nullptr;
  std::string title, symbols, fields;
  int flag = 0;
};
const std::vector<ZephExcelApCall>& ZephExcelApCalls();
void ZephExcelApClearCalls();

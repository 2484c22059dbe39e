#pragma once
// The spreadsheet export server (zephExcelAp). A quote board asks it to open
// a sheet of its symbols and fields. This system has no spreadsheet link:
// every call is kept (for tests), the first one logs that no spreadsheet can
// be reached, and each answers FALSE with ERROR_NOT_SUPPORTED. Main thread only.
#include <oaidl.h>
#include <windows.h>

#include <string>
#include <vector>

// Opens a sheet titled lpszTitle with one row per symbol of lpszSymbols
// ("id,id,...,") and one column per field of lpszFields ("f,f,...").
BOOL ddeQuoteSeltitle(HWND hWnd, LPCSTR lpszTitle, LPCSTR lpszSymbols, LPCSTR lpszFields, int nFlag);

// Sends a chart's bars, titled lpszTitle for the symbol lpszID: pArray holds a
// two-dimensional safe array of BSTR cells (VT_ARRAY | VT_BSTR; rows, then
// columns), nRows and nCols its counts.
BOOL DDETA(LPCSTR lpszTitle, LPCSTR lpszID, VARIANT* pArray, int nRows, int nCols);

// What the calls were given, oldest first (tests).
struct ZephExcelApCall {
  HWND hWnd = nullptr;
  std::string title, symbols, fields;
  int flag = 0;
};
const std::vector<ZephExcelApCall>& ZephExcelApCalls();
void ZephExcelApClearCalls();

struct ZephExcelApBarsCall {
  std::string title, id;
  int rows = 0, cols = 0;
  std::vector<std::vector<std::string>> cells;  // as the array held them
};
const std::vector<ZephExcelApBarsCall>& ZephExcelApBarsCalls();

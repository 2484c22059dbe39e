#include "zephExcelAp.h"

#include "ZephLog.h"
#include "oleauto.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

std::vector<ZephExcelApCall>& Calls() {
  static std::vector<ZephExcelApCall> calls;
  return calls;
}

std::vector<ZephExcelApBarsCall>& BarsCalls() {
  static std::vector<ZephExcelApBarsCall> calls;
  return calls;
}

bool g_bTold = false;

void TellNoLink() {
  if (g_bTold) return;
  g_bTold = true;
  Log()(16).Write("zephExcelAp: there is no spreadsheet link here; quote exports are not opened");
}

}  // namespace

BOOL ddeQuoteSeltitle(HWND hWnd, LPCSTR lpszTitle, LPCSTR lpszSymbols, LPCSTR lpszFields, int nFlag) {
  ZephExcelApCall call;
  call.hWnd = hWnd;
  call.title = lpszTitle ? lpszTitle : "";
  call.symbols = lpszSymbols ? lpszSymbols : "";
  call.fields = lpszFields ? lpszFields : "";
  call.flag = nFlag;
  Calls().push_back(call);
  TellNoLink();
  ::SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

const std::vector<ZephExcelApCall>& ZephExcelApCalls() { return Calls(); }

void ZephExcelApClearCalls() {
  Calls().clear();
  BarsCalls().clear();
}

BOOL DDETA(LPCSTR lpszTitle, LPCSTR lpszID, VARIANT* pArray, int nRows, int nCols) {
  ZephExcelApBarsCall call;
  call.title = lpszTitle ? lpszTitle : "";
  call.id = lpszID ? lpszID : "";
  call.rows = nRows;
  call.cols = nCols;
  SAFEARRAY* sa = pArray && pArray->vt == (VT_ARRAY | VT_BSTR) ? pArray->parray : nullptr;
  LONG rows = -1, cols = -1;
  if (sa && SafeArrayGetDim(sa) == 2 && SUCCEEDED(SafeArrayGetUBound(sa, 1, &rows)) &&
      SUCCEEDED(SafeArrayGetUBound(sa, 2, &cols))) {
    for (LONG r = 0; r <= rows; r++) {
      call.cells.emplace_back();
      for (LONG c = 0; c <= cols; c++) {
        LONG idx[2] = {r, c};
        BSTR b = nullptr;
        std::string text;
        if (SUCCEEDED(SafeArrayGetElement(sa, idx, &b)) && b) text.assign(reinterpret_cast<const char*>(b), SysStringByteLen(b));
        SysFreeString(b);
        call.cells.back().push_back(text);
      }
    }
  }
  BarsCalls().push_back(std::move(call));
  TellNoLink();
  ::SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

const std::vector<ZephExcelApBarsCall>& ZephExcelApBarsCalls() { return BarsCalls(); }

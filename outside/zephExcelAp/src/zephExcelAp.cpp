#include "zephExcelAp.h"

#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

std::vector<ZephExcelApCall>& Calls() {
  static std::vector<ZephExcelApCall> calls;
  return calls;
}

bool g_bTold = false;

}  // namespace

BOOL ddeQuoteSeltitle(HWND hWnd, LPCSTR lpszTitle, LPCSTR lpszSymbols, LPCSTR lpszFields, int nFlag) {
  ZephExcelApCall call;
  call.hWnd = hWnd;
  call.title = lpszTitle ? lpszTitle : "";
  call.symbols = lpszSymbols ? lpszSymbols : "";
  call.fields = lpszFields ? lpszFields : "";
  call.flag = nFlag;
  Calls().push_back(call);
  if (!g_bTold) {
    g_bTold = true;
    Log()(16).Write("zephExcelAp: there is no spreadsheet link here; quote exports are not opened");
  }
  ::SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

const std::vector<ZephExcelApCall>& ZephExcelApCalls() { return Calls(); }

void ZephExcelApClearCalls() { Calls().clear(); }

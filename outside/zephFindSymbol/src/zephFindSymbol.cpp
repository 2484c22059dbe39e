#include "zephFindSymbol.h"

#include "ZephSymbolListMgr.h"

int DoQuery(HWND hOwner, int, CString& strResult) {
  SymbolInfo info{};
  if (!CZephSymbolListMgr::DoSearchUI(nullptr, nullptr, hOwner, "", &info, 0, nullptr)) return 0;
  info.id[sizeof info.id - 1] = 0;
  strResult = info.id;
  return 1;
}

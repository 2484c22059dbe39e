/*
 * Holds in one struct the pointers and callbacks given to CTradeUtil's setters, reached through
 * TheSources(). Any member may be unset, so code tests it before use.
 */
#pragma once
// Inside CTradeUtil: what its setters were given.
#include <functional>

#include "TradeUtil.h"

namespace tradeutil {

struct Sources {
  // Not owned: the interface's protected destructor prevents deletion through this pointer.
  ITradeStockMgr* stockMgr = nullptr;
  std::function<int()> orloServiceType;
  std::function<void(CUIntArray&)> userDefExchOrder;
  std::function<int(LPCSTR, int, int)> exchangeInfo;
  std::function<BOOL(int, HWND, LPCSTR, CStringArray&, int*)> indicatorSearch;
  std::function<HKEY(LPCSTR, REGSAM)> profileSection;
  std::function<BOOL(LPCSTR)> ownUrl;
  std::function<BOOL(const CString&, const CString&, const CString&, const CString&)> browserWindow;
  std::function<BOOL(LPCSTR)> shellUrl;
  std::function<int(ifaddrs**)> readAdapters;
  std::function<void(ifaddrs*)> freeAdapters;
};
Sources& TheSources();

}  // namespace tradeutil

#pragma once
// The market panes' test of a 1124 record against one key: the record names
// the key (its id or read id, any case) and, for kinds 4 and 5, one of the
// changed series (a count of 0 names them all) or, for kind 6, the series;
// kind 3 (the quote) needs the key alone.
#include <afxwin.h>

#include <functional>

class CStockKey;

BOOL IsSeriesNotifyForKey(int nKind, const void* record, CStockKey* pKey, const std::function<bool(int)>& isSeries);

#pragma once
// What a window that hears WM_MSG_NOTIFY reads of a message subscription:
// its id and key, every row received so far and which rows the last update
// brought. The message service's subscription record derives from it.
#include <afxwin.h>

#include <vector>

class CMsgSymbolLines {
 public:
  CString strMsgID;
  CString strMsgKey;
  std::vector<CString> rows;
  std::vector<int> changedRows;  // 0-based rows whose earlier text the last update replaced
  int nFirstChanged = 0;         // 0-based first row of the last update
  int nChangedCount = 0;
};

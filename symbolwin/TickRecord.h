#pragma once
// Reading the market-data records the pane hands its children (kinds 3-6):
// the symbol id in the first 20 bytes, then for kinds 4 and 5 a 32-bit count
// and that many 16-bit tick lists, for kind 6 one 16-bit list. Everything is
// read within the record's 472 bytes.
#include <afx.h>

class CStockKey;

namespace tickrecord {

constexpr int kMaxLists = 224;  // (472 - 24) / 2
// The record's symbol id; empty when it has no end within 20 bytes.
CString SymbolID(const void* pRecord);
// Whether the record names the key's symbol, by its id or display id.
BOOL IsFor(CStockKey* pKey, const void* pRecord, BOOL bCaseSensitive);
// Kinds 4 and 5: the lists named (at most kMaxLists, 0 for none or a bad count).
int ListCount(const void* pRecord);
BOOL NamesList(const void* pRecord, int nList);
// Kind 6: the one list named.
int SingleList(const void* pRecord);

}  // namespace tickrecord

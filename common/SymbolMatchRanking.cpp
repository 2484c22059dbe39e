/*
 * Ranks the ids a search found by sorting texts built from them, while the ids themselves pass
 * through unchanged. SortSymbolMatches gives each id a RankItem with its display text and the
 * place of the typed text in it, sorts pointers to these items with CompareRank, and copies the
 * source ids out in that order. DisplayText takes the names from the stock manager's symbol
 * tables; without them the text is code and market alone.
 */
#include "SymbolMatchRanking.h"

#include <mbstring.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "TradeUtilSources.h"
#include "ZephLog.h"
#include "zephSymbol.h"

namespace {

struct RankItem {
  int index;     // in the source
  int position;  // of the text in the display text, -1 when absent
  CString display;
};

CZephLog theRankLog;

// The items are sorted through pointers: the C sort moves bytes.
int CompareRank(const void* a, const void* b) {
  const RankItem* x = *static_cast<const RankItem* const*>(a);
  const RankItem* y = *static_cast<const RankItem* const*>(b);
  if (x->position != y->position) return x->position < y->position ? -1 : 1;
  return _mbsicmp(reinterpret_cast<const unsigned char*>(x->display.GetString()),
                  reinterpret_cast<const unsigned char*>(y->display.GetString()));
}

CString DisplayText(const CString& s) {
  const int dot = s.Find('.');
  // An id with no point, or with nothing before it, stands as its own display text. Otherwise
  // 2330.TW becomes 2330TW plus the name found.
  if (dot <= 0) return s;
  const CString code = s.Left(dot), suffix = s.Mid(dot + 1);
  CString extra, display;
  ITradeStockMgr* pStock = tradeutil::TheSources().stockMgr;
  CSymbolTableMgr* pTables = pStock ? pStock->GetSymbolTableMgr() : nullptr;
  if (pTables && pTables->LookUpSymbolGetString(2, code, suffix, extra))
    display.Format("%s%s%s", code.GetString(), suffix.GetString(), extra.GetString());
  else
    display.Format("%s%s", code.GetString(), suffix.GetString());
  return display;
}

}  // namespace

BOOL SortSymbolMatches(const CStringArray* pSrc, CStringArray* pDst, CString strText) {
  const int n = pSrc ? int(pSrc->GetSize()) : 0;
  if (n <= 0 || !pDst) return FALSE;
  if (n == 1) {
    pDst->Add(pSrc->GetAt(0));
    return TRUE;
  }
  std::vector<RankItem> items;
  // These point into items, so items must keep its size once they are taken; a later resize would
  // leave them dangling.
  std::vector<RankItem*> order;
  try {
    items.resize(size_t(n));
    order.resize(size_t(n));
  } catch (const std::bad_alloc&) {
    theRankLog(16).Write("SortSymbolMatches - no memory for %d ids", n);
    return FALSE;
  }
  for (int i = 0; i < n; i++) {
    items[i].index = i;
    items[i].display = DisplayText(pSrc->GetAt(i));
    items[i].position = items[i].display.Find(strText);
    order[i] = &items[i];
  }
  std::qsort(order.data(), order.size(), sizeof(RankItem*), CompareRank);
  for (const RankItem* it : order) pDst->Add(pSrc->GetAt(it->index));
  return TRUE;
}

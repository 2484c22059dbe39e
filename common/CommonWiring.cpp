#include "CommonWiring.h"

#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "ExchangeAuth.h"
#include "QuoteCellHooks.h"
#include "QuoteColor.h"

#include <zephStock.h>

namespace {

// The quote cache's information table of a kind, as the drawing helpers read it;
// FALSE while the table is not loaded.
BOOL InfoArrayFromCache(int nKind, std::vector<CInfoListItem>& items) {
  items.clear();
  CPtrArray* rows = CStockKey::GetInfoArray(nKind);
  if (!rows) return FALSE;
  for (INT_PTR i = 0; i < rows->GetSize(); i++) {
    auto* row = static_cast<CStringArray*>(rows->GetAt(i));
    if (!row) continue;
    CInfoListItem item;
    const INT_PTR n = row->GetSize();
    if (n > 0) item.strCaption = row->GetAt(0);
    if (n > 2) item.strKey = row->GetAt(2);
    if (n > 3) item.strLongCaption = row->GetAt(3);
    item.nParamCount = static_cast<int>(n);
    items.push_back(item);
  }
  return TRUE;
}

}  // namespace

void WireCommonHooks() {
  QuoteCellHooks& q = GetQuoteCellHooks();
  q.fnDrawHLineMark = DrawHLineMark;
  q.fnDrawArrowMark = DrawArrowMark;
  q.fnDrawTriangleMark = DrawTriangleMark;
  q.fnTruncateTextToWidth = TruncateTextToWidth;
  q.fnFormatNameWithSymbol = FormatNameWithSymbol;
  q.fnIsListedStock = IsListedStock;

  GetDrawHelperHooks().fnTitleColumnColor = GetTitleColumnColor2;
  GetDrawHelperHooks().fnInfoArray = InfoArrayFromCache;
}

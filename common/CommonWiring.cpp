#include "CommonWiring.h"

#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "ExchangeAuth.h"
#include "QuoteCellHooks.h"
#include "QuoteColor.h"

void WireCommonHooks() {
  QuoteCellHooks& q = GetQuoteCellHooks();
  q.fnDrawHLineMark = DrawHLineMark;
  q.fnDrawArrowMark = DrawArrowMark;
  q.fnDrawTriangleMark = DrawTriangleMark;
  q.fnTruncateTextToWidth = TruncateTextToWidth;
  q.fnFormatNameWithSymbol = FormatNameWithSymbol;
  q.fnIsSimQuoteState = IsSimQuoteState;

  GetDrawHelperHooks().fnTitleColumnColor = GetTitleColumnColor2;
}

#include "InfoSymbolNames.h"

#include "DrawHelpers.h"

// The caption rules live with the information lists' other helpers.
void FormatInfoSymbolName(CString& strOut, const CString& strSymbol, int nKind) {
  FormatIndicatorName(strOut, strSymbol, nKind);
}

void FormatInfoSymbolNameShort(CString& strOut, const CString& strSymbol) {
  FormatIndicatorNameShort(strOut, strSymbol, 8);
}

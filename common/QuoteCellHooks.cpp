/*
 * Holds the one set of hooks that the quote cell code calls, built on first use with a working
 * answer in each member, so that callers need no test for an empty function.
 */
#include "QuoteCellHooks.h"

namespace {

QuoteCellHooks NoneHooks() {
  QuoteCellHooks h;
  h.fnMainFrameMode = [](CWnd*) { return -1; };
  h.fnTitleMgr = []() -> const CZephTitleMgr* { return nullptr; };
  h.fnSymbolTableMgr = []() -> const CSymbolTableMgr* { return nullptr; };
  // An unknown name is answered with the identifier, so a name cell still shows something.
  h.fnFormatNameWithSymbol = [](CString& strOut, const CString& strID, const CString&, BOOL) { strOut = strID; };
  h.fnResetFieldColorText = []() {};
  // The system parameter's default: simulated quotes are shown.
  h.fnShowSimQuote = []() -> BOOL { return TRUE; };
  h.fnIsListedStock = [](CStockKey*) -> BOOL { return FALSE; };
  h.fnIsEOD = [](int, int) -> BOOL { return FALSE; };
  h.fnIsDelay = [](int, int) -> BOOL { return FALSE; };
  h.fnIsTWClose = [](int, int) -> BOOL { return FALSE; };
  h.fnIsInTradingTime = [](int) -> BOOL { return FALSE; };
  h.fnEmergingUnitText = [](CStockAttr*) { return CString(); };
  h.fnDrawHLineMark = [](CDC*, COLORREF, int, int, int, int) {};
  h.fnDrawArrowMark = [](CDC*, BOOL, COLORREF, int, int, int, int, int) {};
  h.fnDrawTriangleMark = [](CDC*, const RECT&, COLORREF, BOOL) {};
  h.fnTruncateTextToWidth = [](CDC*, CFontRef*, CString*, const RECT&) {};
  return h;
}

}  // namespace

QuoteCellHooks& GetQuoteCellHooks() {
  static QuoteCellHooks hooks = NoneHooks();
  return hooks;
}

// Assigns into the existing object, so references taken earlier stay valid and see the default
// answers from then on.
void ResetQuoteCellHooks() { GetQuoteCellHooks() = NoneHooks(); }

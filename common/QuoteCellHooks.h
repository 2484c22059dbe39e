#pragma once
// What the quote colours, cell texts and cell painting ask of other parts of
// the program: the main frame, the stock manager, the system parameters, the
// exchange entitlements, the trading service and the drawing helpers. The
// application sets these at start-up; until then each answers "none" (no
// main frame, no managers, no entitlement state, the system parameters'
// defaults) and the marks that need a drawing helper are left out.
#include <afxwin.h>

#include <functional>
#include "HookMembers.h"

class CFontRef;
class CStockAttr;
class CStockKey;
class CSymbolTableMgr;
class CZephTitleMgr;

struct QuoteCellHooks {
  // ---- main frame (GetMainFrame, CMainFrame::IsFullScreenMode2)
  // -1 when the window has no main frame, 1 in full-screen mode 2, else 0.
  std::function<int(CWnd* pWnd)> fnMainFrameMode;

  // ---- stock manager
  // The column-set manager; null when none.
  std::function<const CZephTitleMgr*()> fnTitleMgr;
  // The symbol-table manager (symbol records, table 172, exchange split); null when none.
  std::function<const CSymbolTableMgr*()> fnSymbolTableMgr;
  // The name look-up of FormatNameWithSymbol: strOut = the display name (with
  // its code when bWithCode), or the identifier for an unknown symbol.
  std::function<void(CString& strOut, const CString& strID, const CString& strSecond, BOOL bWithCode)>
      fnFormatNameWithSymbol;

  // ---- system parameters
  // Empties the field colour text and saves it (CSysParam::SaveAndNotify).
  std::function<void()> fnResetFieldColorText;
  // CSysParam::GetShowSimQuote.
  std::function<BOOL()> fnShowSimQuote;

  // ---- exchange entitlements and quote states
  std::function<BOOL(CStockKey* pKey)> fnIsListedStock;
  std::function<BOOL(int nExch, int nSubCode)> fnIsEOD;
  std::function<BOOL(int nExch, int nSubCode)> fnIsDelay;
  std::function<BOOL(int nExch, int nSubCode)> fnIsTWClose;
  std::function<BOOL(int nMarketState)> fnIsInTradingTime;

  // ---- trading service: the volume unit of an emerging-market stock (symbol type 12)
  std::function<CString(CStockAttr* pAttr)> fnEmergingUnitText;

  // ---- drawing helpers; unset, the mark is not drawn (the text is left whole)
  std::function<void(CDC* pDC, COLORREF clr, int x, int y, int nWidth, int nHeight)> fnDrawHLineMark;
  std::function<void(CDC* pDC, BOOL bUp, COLORREF clr, int x, int y, int nWidth, int nHeight, int nBandHeight)>
      fnDrawArrowMark;
  std::function<void(CDC* pDC, const RECT& rect, COLORREF clr, BOOL bUp)> fnDrawTriangleMark;
  std::function<void(CDC* pDC, CFontRef* pFont, CString* pText, const RECT& rect)> fnTruncateTextToWidth;
};
ZEPH_HOOKS(QuoteCellHooks, fnMainFrameMode, fnTitleMgr, fnSymbolTableMgr, fnFormatNameWithSymbol,
           fnResetFieldColorText, fnShowSimQuote, fnIsListedStock, fnIsEOD, fnIsDelay, fnIsTWClose,
           fnIsInTradingTime, fnEmergingUnitText, fnDrawHLineMark, fnDrawArrowMark, fnDrawTriangleMark,
           fnTruncateTextToWidth)

// The program-wide hooks; every member answers "none" until the application sets it.
QuoteCellHooks& GetQuoteCellHooks();
// Puts every hook back to its "none" answer (tests, end of the program).
void ResetQuoteCellHooks();

#pragma once
// What the drawing helpers, the grid base and the small windows ask of the
// application services, the main frame and the stock manager. The application
// sets these at start-up; until then each answers "none" and the helpers fall
// back as they do for a window without a main frame.
#include <afxwin.h>

#include <functional>
#include <vector>
#include "HookMembers.h"

class CColorScheme;

// One item of an information list of the quote cache, as the helpers read it.
struct CInfoListItem {
  CString strCaption;      // text 0
  CString strKey;          // text 2
  CString strLongCaption;  // text 3
  int nParamCount = 0;
};

struct DrawHelperHooks {
  // The window's main frame (GetMainFrame) and its IsFullScreenMode2:
  // -1 when the window has no main frame, 1 in full-screen mode 2, else 0.
  std::function<int(CWnd* pWnd)> fnMainFrameMode;
  // GetColorScheme of the window's main frame (or compact trade-quote window).
  std::function<CColorScheme*(CWnd* pWnd)> fnColorScheme;
  // GetTitleColumnColor2: the field's column setting, -1 when none.
  std::function<int(int nField, CColorScheme* pScheme)> fnTitleColumnColor;
  // The stock manager's name look-up (kind 2: display name); FALSE for an unknown symbol.
  std::function<BOOL(int nKind, const CString& strID, const CString& strSecond, CString& strName)> fnLookupName;
  // The stock manager's code look-up; empty when unknown.
  std::function<CString(const CString& strID)> fnLookupCode;
  // The items of the quote cache's information list of a kind (null items left out).
  std::function<BOOL(int nKind, std::vector<CInfoListItem>& items)> fnInfoArray;
};
ZEPH_HOOKS(DrawHelperHooks, fnMainFrameMode, fnColorScheme, fnTitleColumnColor, fnLookupName, fnLookupCode,
           fnInfoArray)

// The program-wide hooks; every member is set (to the "none" answers) from the start.
DrawHelperHooks& GetDrawHelperHooks();

/*
 * Hands out by reference a single set of hooks, built on the first call, so that whatever the
 * application assigns is seen by later callers.
 */
#include "DrawHelperHooks.h"

#include "ColorScheme.h"

DrawHelperHooks& GetDrawHelperHooks() {
  static DrawHelperHooks hooks{
      [](CWnd*) { return -1; },
      [](CWnd*) { return static_cast<CColorScheme*>(nullptr); },
      [](int, CColorScheme* pScheme) { return pScheme ? -1 : 0; },
      [](int, const CString&, const CString&, CString&) { return FALSE; },
      [](const CString&) { return CString(); },
      [](int, std::vector<CInfoListItem>& items) {
        items.clear();
        return FALSE;
      },
  };
  return hooks;
}

/*
 * Hands out one shared manager, built at the first call.
 */
#include "XTThemeManager.h"

CXTThemeManager* AFX_CDECL XTThemeManager() {
  static CXTThemeManager manager;
  return &manager;
}

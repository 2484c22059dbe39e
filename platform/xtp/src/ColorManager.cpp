#include "XTPColorManager.h"
#include "XtpDiag.h"

COLORREF GetXtremeColor(UINT nIndex) {
  if (nIndex <= COLOR_MENUBAR) return ::GetSysColor((int)nIndex);
  zxtp::diag::kColor.Unsupported("GetXtremeColor: no colour %u", nIndex);
  return RGB(0, 0, 0);
}

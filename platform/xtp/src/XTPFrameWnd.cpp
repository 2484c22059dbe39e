/*
 * Remembers the site window and paint manager of an Office 2007 frame; a null site clears both, a
 * windowless one is refused.
 */
#include "XTPFrameWnd.h"

#include "XtpDiag.h"

IMPLEMENT_DYNCREATE(CXTPFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CXTPMDIFrameWnd, CMDIFrameWnd)

BOOL CXTPOffice2007FrameHook::EnableOffice2007Frame(CWnd* pSite, CXTPPaintManager* pPaintManager) {
  if (pSite && !pSite->GetSafeHwnd()) {
    zxtp::diag::kCommandBar.Error("EnableOffice2007Frame: the frame has no window");
    return FALSE;
  }
  m_pSite = pSite;
  m_pPaintManager = pSite ? pPaintManager : nullptr;
  return TRUE;
}

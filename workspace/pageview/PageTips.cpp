// The tips of the page indicators: whether the active pane is linked, the
// active frame zoomed, the page locked. Any tool-tip notification, narrow or
// wide, asking for one of their ids gets the text; other ids go on to the
// next handler.
#include <commctrl.h>

#include "PageLayout.h"
#include "PageSet.h"
#include "PageView.h"
#include "PaneRecord.h"
#include "TipText.h"

namespace {

constexpr UINT kTipLinked = 5062, kTipZoomed = 5063, kTipLocked = 5064, kTipStatus = 5073;

}  // namespace

const AFX_MSGMAP* PASCAL CPageViewWnd::CTipMap::GetThisMessageMap() {
  typedef CPageViewWnd ThisClass;
  static const AFX_MSGMAP_ENTRY entries[] = {
      ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
      ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
      {0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}};
  static const AFX_MSGMAP map = {&CChildViewWnd::GetThisMessageMap, &entries[0]};
  return &map;
}

BOOL CPageViewWnd::GetIndicatorTip(UINT nID, CString& strText) {
  UINT nString = 0;
  switch (nID) {
    case kTipLinked: nString = IsActivePaneLinked() ? 43771 : 43772; break;
    case kTipZoomed: nString = IsZoomed() ? 43773 : 43774; break;
    case kTipLocked: nString = IsPageLocked() ? 43775 : 43776; break;
    case kTipStatus: nString = kTipStatus; break;
    default: return FALSE;
  }
  strText.LoadString(nString);
  return TRUE;
}

BOOL CPageViewWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  const BOOL bWide = pNMHDR->code == UINT(TTN_NEEDTEXTW);
  const UINT uFlags = bWide ? reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->uFlags
                            : reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->uFlags;
  // A tool named by its window is asked for by the window's control id.
  UINT nID = UINT(pNMHDR->idFrom);
  if (uFlags & TTF_IDISHWND) nID = UINT(::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom)));
  CString strText;
  if (!GetIndicatorTip(nID, strText)) return FALSE;
  FillTipText(pNMHDR, strText, pResult);
  return TRUE;
}

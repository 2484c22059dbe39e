// The tips of the page indicators: whether the active pane is linked, the
// active frame zoomed, the page locked. Any tool-tip notification, narrow or
// wide, asking for one of their ids gets the text; other ids go on to the
// next handler.
#include <commctrl.h>

#include <cstring>
#include <string>

#include "PageLayout.h"
#include "PageSet.h"
#include "PageView.h"
#include "PaneRecord.h"

namespace {

constexpr UINT kTipLinked = 5062, kTipZoomed = 5063, kTipLocked = 5064, kTipStatus = 5073;
constexpr int kTipChars = 80;  // the notification's own buffer, its end included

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
  if (bWide) {
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    std::wstring wide(size_t(strText.GetLength()) + 1, L'\0');
    const int n = ::MultiByteToWideChar(CP_ACP, 0, strText, -1, wide.data(), int(wide.size()));
    wide.resize(n > 0 ? size_t(n - 1) : 0);
    if (wide.size() > size_t(kTipChars - 1)) wide.resize(kTipChars - 1);
    wide.copy(pInfo->szText, wide.size());
    pInfo->szText[wide.size()] = 0;
    pInfo->lpszText = pInfo->szText;
  } else {
    // Cut on a character boundary: a double-byte character is kept whole or left out.
    auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    int n = 0;
    while (n < strText.GetLength()) {
      const int step = ::IsDBCSLeadByte(BYTE(strText[n])) && n + 1 < strText.GetLength() ? 2 : 1;
      if (n + step > kTipChars - 1) break;
      n += step;
    }
    memcpy(pInfo->szText, (LPCSTR)strText, size_t(n));
    pInfo->szText[n] = 0;
    pInfo->lpszText = pInfo->szText;
  }
  *pResult = 0;
  if (::IsWindow(pNMHDR->hwndFrom))
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
  return TRUE;
}

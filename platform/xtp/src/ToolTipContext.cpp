#include <cstdlib>
#include <cstring>

#include "XTPToolTipContext.h"

void AFX_CDECL CXTPToolTipContext::FillInToolInfo(TOOLINFO* pToolInfo, HWND hWnd, CRect rect, INT_PTR nHit,
                                                  const CString& strToolTip) {
  if (!pToolInfo) return;
  pToolInfo->cbSize = sizeof(TOOLINFO);
  pToolInfo->hwnd = hWnd;
  pToolInfo->uId = (UINT_PTR)nHit;
  pToolInfo->uFlags = 0;
  pToolInfo->rect = rect;
  pToolInfo->hinst = NULL;
  LPCSTR text = strToolTip;
  pToolInfo->lpszText = strdup(text ? text : "");
}

void CXTPToolTipContext::SetDelayTime(DWORD dwDuration, int iTime) {
  switch (dwDuration) {
    case TTDT_INITIAL: m_nInitial = iTime; break;
    case TTDT_AUTOPOP: m_nAutoPop = iTime; break;
    case TTDT_RESHOW: m_nReshow = iTime; break;
    case TTDT_AUTOMATIC:
      m_nInitial = iTime;
      m_nAutoPop = iTime * 10;
      m_nReshow = iTime / 5;
      break;
    default: break;
  }
}

int CXTPToolTipContext::GetDelayTime(DWORD dwDuration) const {
  switch (dwDuration) {
    case TTDT_INITIAL: return m_nInitial;
    case TTDT_AUTOPOP: return m_nAutoPop;
    case TTDT_RESHOW: return m_nReshow;
    default: return -1;
  }
}

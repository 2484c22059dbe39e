// Tooltips of CWnd: a window that enabled them has its mouse messages looked at in
// PreTranslateMessage. Its OnToolHitTest names the tool under the mouse; each new tool
// is added to the thread's one tooltip control (the previous one removed), and the
// message is relayed so that the control starts its delay and shows the tip.
#include <cstdio>
#include <cstdlib>

#include "afxcmn.h"
#include "AfxDiag.h"

namespace {

struct ToolTipThreadState {
  CToolTipCtrl* pToolTip = nullptr;  // owned; its window is owned by a top-level window
  HWND hWndLastHit = NULL;           // the window whose tool is registered
  INT_PTR nLastHit = -1;
  TOOLINFOA lastInfo{};  // the registered tool (cbSize 0: none); its text is not kept

  ~ToolTipThreadState() {
    if (!pToolTip) return;
    if (pToolTip->m_hWnd && ::IsWindow(pToolTip->m_hWnd)) pToolTip->DestroyWindow();
    delete pToolTip;
  }
  void ForgetLastTool() {
    if (pToolTip && pToolTip->m_hWnd && lastInfo.cbSize)
      pToolTip->SendMessage(TTM_DELTOOLA, 0, (LPARAM)&lastInfo);
    lastInfo = TOOLINFOA{};
    hWndLastHit = NULL;
    nLastHit = -1;
  }
};

thread_local ToolTipThreadState t_tips;

// The nearest window from hWnd up whose CWnd enabled tooltips.
HWND ToolTipWindowOf(HWND hWnd) {
  for (; hWnd; hWnd = ::GetParent(hWnd)) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd && CWnd::IsToolTipWindow(pWnd)) return hWnd;
  }
  return NULL;
}

// The thread's tooltip, made again when its window is gone or belongs to another top window.
CToolTipCtrl* ThreadToolTip(CWnd* pOwner) {
  ToolTipThreadState& st = t_tips;
  if (st.pToolTip && (!st.pToolTip->m_hWnd || ::GetWindow(st.pToolTip->m_hWnd, GW_OWNER) != pOwner->m_hWnd)) {
    if (st.pToolTip->m_hWnd) st.pToolTip->DestroyWindow();
    delete st.pToolTip;
    st.pToolTip = nullptr;
    st.lastInfo = TOOLINFOA{};
    st.hWndLastHit = NULL;
    st.nLastHit = -1;
  }
  if (!st.pToolTip) {
    auto* pToolTip = new CToolTipCtrl;
    if (!pToolTip->Create(pOwner, TTS_ALWAYSTIP)) {
      zafx::diag::kWnd.Error("CWnd tooltips: the tooltip control could not be made (%lu)", (unsigned long)GetLastError());
      delete pToolTip;
      return nullptr;
    }
    pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
    st.pToolTip = pToolTip;
  }
  return st.pToolTip;
}

// The tip works out the tool from the window under the point, in that window's coordinates.
void RelayToolTipMessage(CToolTipCtrl* pToolTip, const MSG* pMsg) {
  MSG msg = *pMsg;
  POINT pt = msg.pt;
  if (HWND hUnder = (HWND)pToolTip->SendMessage(TTM_WINDOWFROMPOINT, 0, (LPARAM)&pt)) msg.hwnd = hUnder;
  if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
    ::ScreenToClient(msg.hwnd, &pt);
    msg.lParam = MAKELPARAM(pt.x, pt.y);
  }
  pToolTip->SendMessage(TTM_RELAYEVENT, 0, (LPARAM)&msg);
}

bool SameTool(const TOOLINFOA& a, const TOOLINFOA& b) { return a.cbSize && a.hwnd == b.hwnd && a.uId == b.uId; }

bool IsPress(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
      return true;
  }
  return false;
}

}  // namespace

BOOL CWnd::IsToolTipWindow(const CWnd* pWnd) { return (pWnd->m_nFlags & WF_TOOLTIPS) != 0; }

BOOL CWnd::EnableToolTips(BOOL bEnable) {
  if (bEnable) {
    m_nFlags |= WF_TOOLTIPS;
    return TRUE;
  }
  if (!(m_nFlags & WF_TOOLTIPS)) return TRUE;
  if (m_hWnd && t_tips.hWndLastHit == m_hWnd) {
    CancelToolTips(TRUE);
    t_tips.ForgetLastTool();
  }
  m_nFlags &= ~WF_TOOLTIPS;
  return TRUE;
}

void PASCAL CWnd::CancelToolTips(BOOL) {
  CToolTipCtrl* pToolTip = t_tips.pToolTip;
  if (pToolTip && pToolTip->m_hWnd) pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
}

void CWnd::ForgetToolTip() {
  if ((m_nFlags & WF_TOOLTIPS) && m_hWnd && t_tips.hWndLastHit == m_hWnd) t_tips.ForgetLastTool();
}

CWnd* CWnd::GetParentOwner() const {
  if (!m_hWnd) return nullptr;
  HWND hWnd = m_hWnd, hWndParent;
  while ((::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) && (hWndParent = ::GetParent(hWnd)) != NULL) hWnd = hWndParent;
  return FromHandle(hWnd);
}

BOOL CWnd::IsTopParentActive() const {
  CWnd* pTop = GetTopLevelParent();
  return pTop && ::GetForegroundWindow() == ::GetLastActivePopup(pTop->m_hWnd);
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const {
  // Not WindowFromPoint: a disabled control still has its tip.
  POINT screen = point;
  ::ClientToScreen(m_hWnd, &screen);
  for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    if ((WORD)::GetDlgCtrlID(hChild) == (WORD)-1 || !(::GetWindowLongA(hChild, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT rc;
    ::GetWindowRect(hChild, &rc);
    if (!::PtInRect(&rc, screen)) continue;
    if (pTI) {
      pTI->hwnd = m_hWnd;
      pTI->uId = (UINT_PTR)hChild;
      pTI->uFlags |= TTF_IDISHWND;
      pTI->lpszText = LPSTR_TEXTCALLBACKA;
      // Controls other than buttons get their tip centred under them.
      if (!(::SendMessageA(hChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
    }
    return ::GetDlgCtrlID(hChild);
  }
  return -1;
}

void CWnd::FilterToolTipMessage(MSG* pMsg) {
  UINT message = pMsg->message;
  bool bMove = message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP ||
               message == WM_RBUTTONUP || message == WM_MBUTTONUP;
  bool bButtonsUp = ::GetKeyState(VK_LBUTTON) >= 0 && ::GetKeyState(VK_RBUTTON) >= 0 && ::GetKeyState(VK_MBUTTON) >= 0;
  // Only the nearest tooltip window above the message's window handles it.
  if (!m_hWnd || !(m_nFlags & WF_TOOLTIPS) || ToolTipWindowOf(pMsg->hwnd) != m_hWnd) return;
  if (!bMove || !bButtonsUp) {
    bool bKeys = (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                 (message >= WM_SYSKEYDOWN && message <= WM_SYSDEADCHAR);
    if (bKeys || IsPress(message)) CancelToolTips(bKeys);
    return;
  }
  CWnd* pOwner = GetParentOwner();
  CToolTipCtrl* pToolTip = pOwner ? ThreadToolTip(pOwner) : nullptr;
  if (!pToolTip) return;
  ToolTipThreadState& st = t_tips;

  CPoint point = pMsg->pt;
  ScreenToClient(&point);
  TOOLINFOA tiHit{};
  tiHit.cbSize = sizeof(tiHit);
  INT_PTR nHit = OnToolHitTest(point, &tiHit);
  HWND hWndHit = nHit == -1 ? NULL : m_hWnd;
  if (st.nLastHit != nHit || st.hWndLastHit != hWndHit) {
    bool bReplaced = false;
    if (nHit != -1) {
      TOOLINFOA ti = tiHit;
      ti.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
      // Another hit code for the same tool changes it in place (deleting it below would lose it).
      bReplaced = SameTool(st.lastInfo, ti);
      if (bReplaced)
        pToolTip->SendMessage(TTM_SETTOOLINFOA, 0, (LPARAM)&ti);
      else if (!pToolTip->SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti))
        zafx::diag::kWnd.Error("CWnd tooltips: the tool %p of %p was not added", (void*)ti.uId, (void*)ti.hwnd);
      if ((tiHit.uFlags & TTF_ALWAYSTIP) || IsTopParentActive()) {
        pToolTip->SendMessage(TTM_ACTIVATE, TRUE);
        ::SetWindowPos(pToolTip->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                       SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
      }
    } else {
      pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
    }
    // Relayed before the old tool goes, so the tip sees the change of tool.
    RelayToolTipMessage(pToolTip, pMsg);
    if (st.lastInfo.cbSize && !bReplaced) pToolTip->SendMessage(TTM_DELTOOLA, 0, (LPARAM)&st.lastInfo);
    st.hWndLastHit = hWndHit;
    st.nLastHit = nHit;
    st.lastInfo = nHit == -1 ? TOOLINFOA{} : tiHit;
    st.lastInfo.lpszText = NULL;
  } else if (nHit != -1) {
    RelayToolTipMessage(pToolTip, pMsg);
  }
  // A text that is neither a callback nor a resource was malloc'd by the hit test.
  if (tiHit.lpszText != LPSTR_TEXTCALLBACKA && !tiHit.hinst) free(tiHit.lpszText);
}

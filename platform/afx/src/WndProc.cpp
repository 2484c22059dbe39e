// AfxWndProc and the dispatch of window messages to the typed handlers.
#include <mutex>
#include <unordered_map>

#include "afxstate.h"
#include "afxwin.h"

namespace zafx {
// The CWnd whose window is being created on this thread (attached at its first message).
thread_local CWnd* t_pWndInit = nullptr;
AFX_MODULE_STATE* ModuleStateOfWindow(HWND hWnd);
}  // namespace zafx

namespace {

// The message now being handled on this thread. Default() and ReflectLastMsg read it instead of
// taking parameters, so they are only meaningful inside a handler.
thread_local MSG t_lastSentMsg{};


// The messages that may reach a window procedure while ::CreateWindowExA is still running.
// WM_GETMINMAXINFO is included since it can come even before WM_NCCREATE.
bool IsCreationMessage(UINT nMsg) {
  return nMsg == WM_GETMINMAXINFO || nMsg == WM_NCCREATE || nMsg == WM_NCCALCSIZE || nMsg == WM_CREATE;
}

// Lookups per message map and message, cached per thread (maps never change).
const AFX_MSGMAP_ENTRY* FindWindowEntry(const AFX_MSGMAP* pMap, UINT nMsg) {
  thread_local std::unordered_map<const AFX_MSGMAP*, std::unordered_map<UINT, const AFX_MSGMAP_ENTRY*>> cache;
  auto& perMap = cache[pMap];
  auto it = perMap.find(nMsg);
  // The stored pointer may be null: that is a remembered miss, which spares walking all the maps
  // again for a message nobody handles.
  if (it != perMap.end()) return it->second;
  const AFX_MSGMAP_ENTRY* pFound = nullptr;
  // Goes from the derived class to its bases and stops at the first hit, so a derived entry hides
  // the base's.
  for (const AFX_MSGMAP* p = pMap; p && !pFound; p = p->pfnGetBaseMap ? p->pfnGetBaseMap() : nullptr) {
    if (nMsg < 0xC000) {
      pFound = AfxFindMessageEntry(p->lpEntries, nMsg, 0, 0);
    } else {
      // Registered messages: the entry holds the address of the registered number.
      for (const AFX_MSGMAP_ENTRY* e = p->lpEntries; e->nSig != AfxSig_end; ++e) {
        if (e->nMessage == 0xC000 && *reinterpret_cast<const UINT*>(e->nSig) == nMsg) {
          pFound = e;
          break;
        }
      }
    }
  }
  // Registered numbers are only known once registered; do not cache a miss for them.
  if (pFound || nMsg < 0xC000) perMap.emplace(nMsg, pFound);
  return pFound;
}

}  // namespace

// Points at the thread's live slot, whose contents change with each nested message. Copy the MSG
// if it is needed longer.
const MSG* AFXAPI AfxGetCurrentMessage() { return &t_lastSentMsg; }

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Messages nest. If a WM_SIZE handler sends another message, the slot holds that one meanwhile;
  // restoring it lets a later Default() in the WM_SIZE handler pass on WM_SIZE again.
  MSG saved = t_lastSentMsg;
  t_lastSentMsg.hwnd = hWnd;
  t_lastSentMsg.message = nMsg;
  t_lastSentMsg.wParam = wParam;
  t_lastSentMsg.lParam = lParam;
  // The window's own module state for its handler (see WndMap.cpp).
  AFX_MODULE_STATE* pState = zafx::ModuleStateOfWindow(hWnd);
  // Switches the module state for the length of this call. A window without a recorded state is
  // handled in the current one.
  AFX_MAINTAIN_STATE2 state(pState ? pState : AfxGetModuleState());
  // pWnd may delete itself while handling WM_NCDESTROY: it is not touched after.
  LRESULT lResult = pWnd->WindowProc(nMsg, wParam, lParam);
  t_lastSentMsg = saved;
  return lResult;
}

// Finds the permanent object and hands the message over. A window being created has none yet, so
// its first creation message attaches the object that CWnd::CreateEx left in t_pWndInit.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (!pWnd && zafx::t_pWndInit && IsCreationMessage(nMsg)) {
    pWnd = zafx::t_pWndInit;
    // Cleared at once for two reasons: CreateEx reads it as proof of the attachment, and a child
    // created while this window handles its own creation must not pick up the same object.
    zafx::t_pWndInit = nullptr;
    pWnd->Attach(hWnd);
    // The class's own procedure, unless it is this one, gets what the map leaves.
    WNDPROC pfnClass = (WNDPROC)::GetClassLongPtrA(hWnd, GCLP_WNDPROC);
    // Left null when the class procedure is AfxWndProc itself, since DefWindowProc would otherwise
    // call back into it forever.
    if (pfnClass != &AfxWndProc) pWnd->m_pfnSuper = pfnClass;
    // Runs before the object handles its first message, as in SubclassWindow, so a class can
    // prepare itself the same way for both routes.
    pWnd->PreSubclassWindow();
  }
  if (!pWnd) return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// FALSE from OnWndMsg means nobody handled the message, and only then does it go to the default
// procedure. A handler that wants the default as well calls Default() itself.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

// A subclassed control keeps its built-in behaviour through m_pfnSuper. It is called by way of
// CallWindowProcA, as the saved value need not be a plain function address.
LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, nMsg, wParam, lParam);
}

// Sends on the message as it arrived. Arguments that a handler changed in its own parameters have
// no effect here.
LRESULT CWnd::Default() {
  const MSG* pMsg = &t_lastSentMsg;
  return DefWindowProc(pMsg->message, pMsg->wParam, pMsg->lParam);
}

// Returns TRUE when a handler took the message, with its answer in *pResult. Commands and
// notifications take their own routes; everything else is looked up in the message map, and the
// entry's signature decides how wParam and lParam are unpacked.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT lResult = 0;
  if (message == WM_COMMAND) {
    if (OnCommand(wParam, lParam)) {
      if (pResult) *pResult = 1;
      return TRUE;
    }
    return FALSE;
  }
  if (message == WM_NOTIFY) {
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // A notification without a sender window cannot be routed and goes to the default procedure.
    if (pNMHDR && pNMHDR->hwndFrom && OnNotify(wParam, lParam, &lResult)) {
      if (pResult) *pResult = lResult;
      return TRUE;
    }
    return FALSE;
  }

  UINT nCtlColor = 0;
  UINT nLookup = message;
  // The seven separate colour messages share one map entry. The distance from the first is the
  // control type: WM_CTLCOLORSTATIC (0x0138) minus WM_CTLCOLORMSGBOX (0x0132) is 6,
  // CTLCOLOR_STATIC.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    nCtlColor = message - WM_CTLCOLORMSGBOX;  // CTLCOLOR_MSGBOX .. CTLCOLOR_STATIC
    nLookup = WM_CTLCOLOR;
  }
  const AFX_MSGMAP_ENTRY* pEntry = FindWindowEntry(GetMessageMap(), nLookup);
  if (!pEntry) return FALSE;

  AFX_PMSG pfn = pEntry->pfn;
  // A registered message keeps the address of its number in nSig, so the field cannot tell the
  // signature; such handlers always take WPARAM and LPARAM and return LRESULT.
  UINT_PTR nSig = pEntry->nMessage == 0xC000 ? (UINT_PTR)AfxSig_l_w_l : pEntry->nSig;
  // Each case casts the handler back to the type it was declared with. A case that does not match
  // the handler's real type is undefined behaviour. After a void handler the result stays 0 unless
  // the case sets it.
  switch (nSig) {
    case AfxSig_l_w_l:
      lResult = (this->*AfxMsgAs<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
      break;
    case AfxSig_v_v:
      (this->*AfxMsgAs<void (CWnd::*)()>(pfn))();
      break;
    case AfxSig_b_v:
      lResult = (this->*AfxMsgAs<BOOL (CWnd::*)()>(pfn))();
      break;
    case AfxSig_u_v:
      lResult = (this->*AfxMsgAs<UINT (CWnd::*)()>(pfn))();
      break;
    // The int is returned as it is: for WM_CREATE, 0 lets the creation go on and -1 cancels it.
    case AfxSig_i_s:
      lResult = (this->*AfxMsgAs<int (CWnd::*)(LPCREATESTRUCT)>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
      break;
    case AfxSig_v_u_i_i:
      (this->*AfxMsgAs<void (CWnd::*)(UINT, int, int)>(pfn))((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam));
      break;
    // The casts to short keep the sign, which matters left of or above the origin: a low word of
    // 0xFFF6 is -10, not 65526.
    case AfxSig_v_i_i:
      (this->*AfxMsgAs<void (CWnd::*)(int, int)>(pfn))((short)LOWORD(lParam), (short)HIWORD(lParam));
      break;
    case AfxSig_b_D:
      // The CDC may be a temporary that is deleted at idle time, so a handler must not store it.
      lResult = (this->*AfxMsgAs<BOOL (CWnd::*)(CDC*)>(pfn))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
      break;
    case AfxSig_v_up:
      (this->*AfxMsgAs<void (CWnd::*)(UINT_PTR)>(pfn))((UINT_PTR)wParam);
      break;
    case AfxSig_v_u_p:
      (this->*AfxMsgAs<void (CWnd::*)(UINT, CPoint)>(pfn))((UINT)wParam, CPoint(lParam));
      break;
    case AfxSig_b_u_s_p:
      // The wheel distance is the signed high word: 0xFF88 is -120, one notch towards the user.
      // The low word holds the key flags.
      lResult = (this->*AfxMsgAs<BOOL (CWnd::*)(UINT, short, CPoint)>(pfn))(LOWORD(wParam), (short)HIWORD(wParam),
                                                                       CPoint(lParam));
      break;
    case AfxSig_v_u_u_u:
      (this->*AfxMsgAs<void (CWnd::*)(UINT, UINT, UINT)>(pfn))((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig_v_W:
      (this->*AfxMsgAs<void (CWnd::*)(CWnd*)>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)));
      break;
    // Same handler shape as AfxSig_v_W, but here the window handle comes in lParam.
    case AfxSig_v_W2:
      (this->*AfxMsgAs<void (CWnd::*)(CWnd*)>(pfn))(FromHandle(reinterpret_cast<HWND>(lParam)));
      break;
    case AfxSig_v_b_u:
      (this->*AfxMsgAs<void (CWnd::*)(BOOL, UINT)>(pfn))((BOOL)wParam, (UINT)lParam);
      break;
    case AfxSig_b_W_u_u:
      lResult = (this->*AfxMsgAs<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)),
                                                                     LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig_v_W_p:
      (this->*AfxMsgAs<void (CWnd::*)(CWnd*, CPoint)>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam));
      break;
    case AfxSig_v_u_u_Scroll: {
      // The window's own scroll bars send a null handle, which also ends as a NULL pointer in the
      // handler.
      CWnd* pBar = FromHandle(reinterpret_cast<HWND>(lParam));
      // Only a CScrollBar object is passed on as one; other windows as NULL.
      CScrollBar* pScrollBar = pBar && pBar->IsKindOf(RUNTIME_CLASS(CScrollBar)) ? static_cast<CScrollBar*>(pBar) : nullptr;
      (this->*AfxMsgAs<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn))(LOWORD(wParam), HIWORD(wParam), pScrollBar);
      break;
    }
    case AfxSig_v_MINMAX:
      (this->*AfxMsgAs<void (CWnd::*)(MINMAXINFO*)>(pfn))(reinterpret_cast<MINMAXINFO*>(lParam));
      break;
    case AfxSig_l_p:
      lResult = (this->*AfxMsgAs<LRESULT (CWnd::*)(CPoint)>(pfn))(CPoint(lParam));
      break;
    case AfxSig_hbr_D_W_u: {
      if (nLookup == WM_CTLCOLOR && message == WM_CTLCOLOR) nCtlColor = HIWORD(lParam);
      HBRUSH hbr = (this->*AfxMsgAs<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(pfn))(
          CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(reinterpret_cast<HWND>(lParam)), nCtlColor);
      lResult = reinterpret_cast<LRESULT>(hbr);
      break;
    }
    // Used for reflected colour messages. lParam is the AFX_CTLCOLOR built in ReflectChildNotify,
    // valid only during the call.
    case AfxSig_hbr_D_u: {
      const AFX_CTLCOLOR* pCtl = reinterpret_cast<const AFX_CTLCOLOR*>(lParam);
      if (!pCtl) return FALSE;
      HBRUSH hbr = (this->*AfxMsgAs<HBRUSH (CWnd::*)(CDC*, UINT)>(pfn))(CDC::FromHandle(pCtl->hDC), pCtl->nCtlType);
      lResult = reinterpret_cast<LRESULT>(hbr);
      break;
    }
    case AfxSig_v_i_DRAW:
      (this->*AfxMsgAs<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pfn))((int)wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      // The handler returns nothing, so TRUE is supplied here to tell the sender that the message
      // was processed.
      lResult = TRUE;
      break;
    case AfxSig_v_i_MEASURE:
      (this->*AfxMsgAs<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(pfn))((int)wParam,
                                                                 reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      lResult = TRUE;
      break;
    case AfxSig_v_POS:
      (this->*AfxMsgAs<void (CWnd::*)(WINDOWPOS*)>(pfn))(reinterpret_cast<WINDOWPOS*>(lParam));
      break;
    // The low word of wParam is the activation state, the high word tells whether the window is
    // minimized.
    case AfxSig_v_u_W_b:
      (this->*AfxMsgAs<void (CWnd::*)(UINT, CWnd*, BOOL)>(pfn))(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)),
                                                          (BOOL)HIWORD(wParam));
      break;
    case AfxSig_i_W_u_u:
      lResult = (this->*AfxMsgAs<int (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)),
                                                                    LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig_b_W_COPY:
      lResult = (this->*AfxMsgAs<BOOL (CWnd::*)(CWnd*, COPYDATASTRUCT*)>(pfn))(
          FromHandle(reinterpret_cast<HWND>(wParam)), reinterpret_cast<COPYDATASTRUCT*>(lParam));
      break;
    case AfxSig_v_u_sz:
      (this->*AfxMsgAs<void (CWnd::*)(UINT, LPCSTR)>(pfn))((UINT)wParam, reinterpret_cast<LPCSTR>(lParam));
      break;
    case AfxSig_v_u_l:
      (this->*AfxMsgAs<void (CWnd::*)(UINT, LPARAM)>(pfn))((UINT)wParam, lParam);
      break;
    case AfxSig_v_b_CALC:
      (this->*AfxMsgAs<void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*)>(pfn))((BOOL)wParam,
                                                                 reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
      break;
    case AfxSig_v_b:
      (this->*AfxMsgAs<void (CWnd::*)(BOOL)>(pfn))((BOOL)wParam);
      break;
    case AfxSig_v_M_u_b:
      (this->*AfxMsgAs<void (CWnd::*)(CMenu*, UINT, BOOL)>(pfn))(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)),
                                                           LOWORD(lParam), (BOOL)HIWORD(lParam));
      break;
    default:
      return FALSE;  // a command shape in a window entry: not ours to call
  }
  if (pResult) *pResult = lResult;
  return TRUE;
}

// A null control handle means a menu or accelerator command, which is first checked for being
// enabled. Otherwise the sending control is offered the message before this window's own command
// routing.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  if (!hWndCtrl) {
    // Menus and accelerators: a disabled command is eaten, as on Windows.
    if (nID == 0) return FALSE;
    struct CTestCmdUI : CCmdUI {
      BOOL m_bEnabled = TRUE;
      void Enable(BOOL bOn) override {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
      }
      void SetCheck(int) override {}
      void SetRadio(BOOL) override {}
      void SetText(LPCSTR) override {}
    } state;
    state.m_nID = nID;
    // Without an update handler m_bEnabled keeps its initial TRUE and the command goes on.
    OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
    if (!state.m_bEnabled) return TRUE;
    // An accelerator arrives with 1 in the high word and a menu with 0; both become CN_COMMAND so
    // that one map entry serves them.
    nCode = CN_COMMAND;
  } else {
    if (AfxNotifyLockedOut(m_hWnd)) return TRUE;  // caused by UpdateData itself
    // The control gets its own notification first (ON_CONTROL_REFLECT).
    if (ReflectLastMsg(hWndCtrl)) return TRUE;
    // Tested only after reflection, so a control with id 0 can still handle its own notification.
    if (nID == 0) return FALSE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// *pResult is filled by whichever handler answers, first through the sender's reflection, then
// through this window's routing.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  HWND hWndCtrl = pNMHDR->hwndFrom;
  // The id is the sender's own, as the class library takes it: a tooltip (id 0) reaches
  // ON_NOTIFY_EX(TTN_NEEDTEXT, 0, ...) whatever tool it asks for.
  UINT nID = ::IsWindow(hWndCtrl) ? (UINT)::GetDlgCtrlID(hWndCtrl) : (UINT)pNMHDR->idFrom;
  UINT nCode = pNMHDR->code;
  if (ReflectLastMsg(hWndCtrl, pResult)) return TRUE;  // the control handled it (ON_NOTIFY_REFLECT)
  AFX_NOTIFY notify{pResult, pNMHDR};
  // The high word marks the code as a WM_NOTIFY one, so it cannot be mixed up with a WM_COMMAND
  // code. NM_CLICK (-2) with WM_NOTIFY (0x4E) gives 0x004EFFFE.
  return OnCmdMsg(nID, (int)MAKELONG(nCode, WM_NOTIFY), &notify, nullptr);
}

// Offers the message that the parent is handling to the child's own object. It takes the message
// from t_lastSentMsg, so it must run within that handler. A child without a permanent object has
// no handlers and gives FALSE.
BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* pWnd = FromHandlePermanent(hWndChild);
  if (!pWnd) return FALSE;
  const MSG& msg = t_lastSentMsg;
  LRESULT lResult = 0;
  BOOL bHandled = pWnd->OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult ? pResult : &lResult);
  return bHandled;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Translates a message meant for the parent into the reflected form that the control's own map can
// hold. FALSE lets the parent handle it as usual.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_COMMAND: {
      int nCode = HIWORD(wParam);
      // The qualified call bypasses any OnCmdMsg override, so a reflected message stays with this
      // control instead of being routed further. Id 0 is used because the control is addressing
      // itself.
      if (CWnd::OnCmdMsg(0, (int)MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
        if (pResult) *pResult = 1;
        return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
      AFX_NOTIFY notify{pResult, pNMHDR};
      // Both halves differ from the parent's route: the id is 0 and the high word carries
      // WM_REFLECT_BASE, so an ordinary ON_NOTIFY entry does not match.
      return CWnd::OnCmdMsg(0, (int)MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      // As WM_REFLECT_BASE + WM_CTLCOLOR; only a brush answers it.
      AFX_CTLCOLOR ctl{reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
      LRESULT lResult = 0;
      // A handler that returns a null brush counts as not having answered, so the parent still
      // gets to choose the colours.
      if (!OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), &lResult) || !lResult)
        return FALSE;
      if (pResult) *pResult = lResult;
      return TRUE;
    }
    // For these the parameters pass through unchanged and only the number moves up by
    // WM_REFLECT_BASE, so the control's reflected entries are found separately from its normal
    // ones.
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_PARENTNOTIFY:
      return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    default:
      return FALSE;
  }
}

// Goes from the target window upwards, so the innermost object sees the message first. hWndStop
// itself is still asked before the walk ends; with NULL, or a stop window outside the chain, it
// runs to the top. A thread message without a window gives FALSE.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
  // Some messages show or cancel a tooltip; none is eaten.
  if (m_nFlags & WF_TOOLTIPS) FilterToolTipMessage(pMsg);
  return FALSE;
}

// ---- the default handlers: the message goes on unchanged ----
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// These handlers leave their parameters unused, since Default() takes the values from the stored
// message. An override that calls the base version therefore passes on the original message,
// whatever arguments it gives.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
// The default procedure validates the update region. An override that neither calls this nor uses
// BeginPaint gets WM_PAINT again and again.
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
// For WM_CLOSE the system's default is to destroy the window, so an override that does not call
// this keeps the window open.
void CWnd::OnClose() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
  // The control picks its own colours first (ON_WM_CTLCOLOR_REFLECT, OnChildNotify).
  LRESULT lResult = 0;
  // A TRUE here always comes with a real brush when the control uses ReflectChildNotify, as that
  // rejects a null one.
  if (pWnd && pWnd->m_hWnd && ReflectLastMsg(pWnd->m_hWnd, &lResult)) return reinterpret_cast<HBRUSH>(lResult);
  return reinterpret_cast<HBRUSH>(Default());
}
// The control may draw itself first; the default procedure gets the message only if the reflection
// reports it unhandled. OnMeasureItem follows the same order.
void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) { if (!AfxReflectOwnerDraw(this, nIDCtl, lpDIS)) Default(); }
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS) { if (!AfxReflectOwnerMeasure(this, nIDCtl, lpMIS)) Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return (BOOL)Default(); }
void CWnd::OnSettingChange(UINT, LPCSTR) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
BOOL CWnd::OnQueryEndSession() { return (BOOL)Default(); }
void CWnd::OnEndSession(BOOL) { Default(); }

#pragma once
// Message map entries: the handler shapes (signatures) and the ON_ macros.
// Handlers are member functions of the derived class, converted to the common
// AFX_PMSG type: first by static_cast to the same shape on the base class that
// dispatches them (CWnd, CCmdTarget, CWinThread), then by reinterpret_cast to
// AFX_PMSG. The dispatcher converts back along the same path, which the language
// defines to give the original member pointer.

enum AfxSig : UINT_PTR {
  AfxSig_end = 0,
  // commands, notifications, update handlers (CCmdTarget)
  AfxSigCmd_v,        // void ()
  AfxSigCmd_b,        // BOOL ()
  AfxSigCmd_RANGE,    // void (UINT nID)
  AfxSigCmd_EX,       // BOOL (UINT nID)
  AfxSigCmdUI,        // void (CCmdUI*)
  AfxSigNotify_v,     // void (NMHDR*, LRESULT*)
  AfxSigNotify_b,     // BOOL (NMHDR*, LRESULT*)
  AfxSigNotify_RANGE, // void (UINT nID, NMHDR*, LRESULT*)
  AfxSigNotify_EX,    // BOOL (UINT nID, NMHDR*, LRESULT*)
  // window messages (CWnd)
  AfxSig_l_w_l,       // LRESULT (WPARAM, LPARAM)
  AfxSig_v_v,         // void ()
  AfxSig_b_v,         // BOOL ()
  AfxSig_u_v,         // UINT ()
  AfxSig_i_s,         // int (LPCREATESTRUCT)
  AfxSig_v_u_i_i,     // void (UINT, int, int)          WM_SIZE
  AfxSig_v_i_i,       // void (int, int)                WM_MOVE
  AfxSig_b_D,         // BOOL (CDC*)                    WM_ERASEBKGND
  AfxSig_v_up,        // void (UINT_PTR)                WM_TIMER
  AfxSig_v_u_p,       // void (UINT, CPoint)            mouse buttons, WM_MOUSEMOVE
  AfxSig_b_u_s_p,     // BOOL (UINT, short, CPoint)     WM_MOUSEWHEEL
  AfxSig_v_u_u_u,     // void (UINT, UINT, UINT)        keys: wParam, repeat, flags
  AfxSig_v_W,         // void (CWnd*) from wParam       WM_SETFOCUS, WM_KILLFOCUS
  AfxSig_v_W2,        // void (CWnd*) from lParam       WM_CAPTURECHANGED
  AfxSig_v_b_u,       // void (BOOL, UINT)              WM_SHOWWINDOW
  AfxSig_b_W_u_u,     // BOOL (CWnd*, UINT, UINT)       WM_SETCURSOR
  AfxSig_v_W_p,       // void (CWnd*, CPoint)           WM_CONTEXTMENU
  AfxSig_v_u_u_Scroll,// void (UINT, UINT, CScrollBar*) WM_HSCROLL, WM_VSCROLL
  AfxSig_v_MINMAX,    // void (MINMAXINFO*)
  AfxSig_l_p,         // LRESULT (CPoint)               WM_NCHITTEST
  AfxSig_hbr_D_W_u,   // HBRUSH (CDC*, CWnd*, UINT)     WM_CTLCOLOR
  AfxSig_hbr_D_u,     // HBRUSH (CDC*, UINT)            WM_CTLCOLOR reflected to the control
  AfxSig_v_i_DRAW,    // void (int, LPDRAWITEMSTRUCT)
  AfxSig_v_i_MEASURE, // void (int, LPMEASUREITEMSTRUCT)
  AfxSig_v_POS,       // void (WINDOWPOS*)
  AfxSig_v_u_W_b,     // void (UINT, CWnd*, BOOL)       WM_ACTIVATE
  AfxSig_i_W_u_u,     // int (CWnd*, UINT, UINT)        WM_MOUSEACTIVATE
  AfxSig_b_W_COPY,    // BOOL (CWnd*, COPYDATASTRUCT*)
  AfxSig_v_u_sz,      // void (UINT, LPCSTR)            WM_SETTINGCHANGE
  AfxSig_v_u_l,       // void (UINT, LPARAM)            WM_SYSCOMMAND
  AfxSig_v_b_CALC,    // void (BOOL, NCCALCSIZE_PARAMS*)
  AfxSig_v_b,         // void (BOOL)                    WM_ENABLE, WM_ENDSESSION
  AfxSig_v_M_u_b,     // void (CMenu*, UINT, BOOL)      WM_INITMENUPOPUP
  // thread messages (CWinThread)
  AfxSig_v_w_l,       // void (WPARAM, LPARAM)
};

// Notification codes OnCmdMsg gets for commands and update handlers.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
// Reflected messages: the parent's notification sent back to the control.
#define WM_REFLECT_BASE 0xBC00

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
template <class PMF>
inline AFX_PMSG AfxMsgPtr(PMF pmf) {
  return reinterpret_cast<AFX_PMSG>(pmf);
}
// Back from AFX_PMSG to the shape the entry was made with.
template <class PMF>
inline PMF AfxMsgAs(AFX_PMSG pfn) {
  return reinterpret_cast<PMF>(pfn);
}
#pragma GCC diagnostic pop
// fn as a member of Base with the given return type and (parenthesised) arguments.
#define AFX_MSG_PTR(Base, Ret, Args, fn) ::AfxMsgPtr(static_cast<Ret(Base::*) Args>(&ThisClass::fn))
#define AFX_WND_PTR(Ret, Args, fn) AFX_MSG_PTR(CWnd, Ret, Args, fn)

#define DECLARE_MESSAGE_MAP()                                     \
 protected:                                                       \
  static const AFX_MSGMAP* PASCAL GetThisMessageMap();            \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                             \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }        \
  const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                                 \
    [[maybe_unused]] typedef theClass ThisClass;                                           \
    typedef baseClass TheBaseClass;                                                        \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                               \
  {0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}                                                 \
  };                                                                                    \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                   \
  }

// ---- commands and notifications ----
#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_v, AFX_MSG_PTR(CCmdTarget, void, (), memberFxn)},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                             \
  {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE, \
   AFX_MSG_PTR(CCmdTarget, void, (UINT), memberFxn)},
#define ON_COMMAND_EX(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_EX, AFX_MSG_PTR(CCmdTarget, BOOL, (UINT), memberFxn)},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_EX, AFX_MSG_PTR(CCmdTarget, BOOL, (UINT), memberFxn)},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                   \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(id), AfxSigCmdUI, \
   AFX_MSG_PTR(CCmdTarget, void, (CCmdUI*), memberFxn)},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                         \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(idLast), AfxSigCmdUI, \
   AFX_MSG_PTR(CCmdTarget, void, (CCmdUI*), memberFxn)},
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                  \
  {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigCmd_v, \
   AFX_MSG_PTR(CCmdTarget, void, (), memberFxn)},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                             \
  {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE, \
   AFX_MSG_PTR(CCmdTarget, void, (UINT), memberFxn)},
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  {WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_v, AFX_MSG_PTR(CCmdTarget, void, (), memberFxn)},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
  {WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_b, AFX_MSG_PTR(CCmdTarget, BOOL, (), memberFxn)},
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                        \
  {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_v, \
   AFX_MSG_PTR(CCmdTarget, void, (NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                \
  {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_RANGE, \
   AFX_MSG_PTR(CCmdTarget, void, (UINT, NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                      \
  {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_EX, \
   AFX_MSG_PTR(CCmdTarget, BOOL, (UINT, NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                            \
  {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_EX, \
   AFX_MSG_PTR(CCmdTarget, BOOL, (UINT, NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                  \
  {WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_v, \
   AFX_MSG_PTR(CCmdTarget, void, (NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                               \
  {WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_b, \
   AFX_MSG_PTR(CCmdTarget, BOOL, (NMHDR*, LRESULT*), memberFxn)},
// Control notifications (BN_CLICKED 0, EN_CHANGE 0x300, CBN_SELCHANGE 1, LBN_SELCHANGE 1).
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(0, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(0x0300, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(1, id, memberFxn)

// ---- user and registered messages ----
#define ON_MESSAGE(message, memberFxn) \
  {(UINT)(message), 0, 0, 0, AfxSig_l_w_l, AFX_WND_PTR(LRESULT, (WPARAM, LPARAM), memberFxn)},
// The entry keeps the address of the variable that holds the registered number.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)               \
  {0xC000, 0, 0, 0, (UINT_PTR)(const UINT*)(&nMessageVariable), \
   AFX_WND_PTR(LRESULT, (WPARAM, LPARAM), memberFxn)},
#define ON_THREAD_MESSAGE(message, memberFxn) \
  {(UINT)(message), 0, 0, 0, AfxSig_v_w_l, AFX_MSG_PTR(CWinThread, void, (WPARAM, LPARAM), memberFxn)},
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)        \
  {0xC000, 0, 0, 0, (UINT_PTR)(const UINT*)(&nMessageVariable), \
   AFX_MSG_PTR(CWinThread, void, (WPARAM, LPARAM), memberFxn)},

// ---- window messages ----
#define AFX_ON_WM(msg, sig, Ret, Args, fn) {msg, 0, 0, 0, sig, AFX_WND_PTR(Ret, Args, fn)},
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, AfxSig_i_s, int, (LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, AfxSig_v_v, void, (), OnDestroy)
#define ON_WM_NCDESTROY() AFX_ON_WM(WM_NCDESTROY, AfxSig_v_v, void, (), OnNcDestroy)
#define ON_WM_SIZE() AFX_ON_WM(WM_SIZE, AfxSig_v_u_i_i, void, (UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_ON_WM(WM_MOVE, AfxSig_v_i_i, void, (int, int), OnMove)
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, AfxSig_v_v, void, (), OnPaint)
#define ON_WM_NCPAINT() AFX_ON_WM(WM_NCPAINT, AfxSig_v_v, void, (), OnNcPaint)
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, AfxSig_b_D, BOOL, (CDC*), OnEraseBkgnd)
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, AfxSig_v_up, void, (UINT_PTR), OnTimer)
#define ON_WM_LBUTTONDOWN() AFX_ON_WM(WM_LBUTTONDOWN, AfxSig_v_u_p, void, (UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_WM(WM_LBUTTONUP, AfxSig_v_u_p, void, (UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_WM(WM_LBUTTONDBLCLK, AfxSig_v_u_p, void, (UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_WM(WM_RBUTTONDOWN, AfxSig_v_u_p, void, (UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_WM(WM_RBUTTONUP, AfxSig_v_u_p, void, (UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_ON_WM(WM_RBUTTONDBLCLK, AfxSig_v_u_p, void, (UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_ON_WM(WM_MBUTTONDOWN, AfxSig_v_u_p, void, (UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_ON_WM(WM_MBUTTONUP, AfxSig_v_u_p, void, (UINT, CPoint), OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_ON_WM(WM_MBUTTONDBLCLK, AfxSig_v_u_p, void, (UINT, CPoint), OnMButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_ON_WM(WM_MOUSEMOVE, AfxSig_v_u_p, void, (UINT, CPoint), OnMouseMove)
#define ON_WM_MOUSEWHEEL() AFX_ON_WM(WM_MOUSEWHEEL, AfxSig_b_u_s_p, BOOL, (UINT, short, CPoint), OnMouseWheel)
#define ON_WM_MOUSELEAVE() AFX_ON_WM(WM_MOUSELEAVE, AfxSig_v_v, void, (), OnMouseLeave)
#define ON_WM_KEYDOWN() AFX_ON_WM(WM_KEYDOWN, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_WM(WM_KEYUP, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_ON_WM(WM_CHAR, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN() AFX_ON_WM(WM_SYSKEYDOWN, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_ON_WM(WM_SYSKEYUP, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_ON_WM(WM_SYSCHAR, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnSysChar)
#define ON_WM_SETFOCUS() AFX_ON_WM(WM_SETFOCUS, AfxSig_v_W, void, (CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_ON_WM(WM_KILLFOCUS, AfxSig_v_W, void, (CWnd*), OnKillFocus)
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, AfxSig_v_v, void, (), OnClose)
#define ON_WM_SHOWWINDOW() AFX_ON_WM(WM_SHOWWINDOW, AfxSig_v_b_u, void, (BOOL, UINT), OnShowWindow)
#define ON_WM_SETCURSOR() AFX_ON_WM(WM_SETCURSOR, AfxSig_b_W_u_u, BOOL, (CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_CONTEXTMENU() AFX_ON_WM(WM_CONTEXTMENU, AfxSig_v_W_p, void, (CWnd*, CPoint), OnContextMenu)
#define ON_WM_VSCROLL() AFX_ON_WM(WM_VSCROLL, AfxSig_v_u_u_Scroll, void, (UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_HSCROLL() AFX_ON_WM(WM_HSCROLL, AfxSig_v_u_u_Scroll, void, (UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_GETMINMAXINFO() AFX_ON_WM(WM_GETMINMAXINFO, AfxSig_v_MINMAX, void, (MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_NCHITTEST() AFX_ON_WM(WM_NCHITTEST, AfxSig_l_p, LRESULT, (CPoint), OnNcHitTest)
// Also answers the WM_CTLCOLORxxx messages; nCtlColor is CTLCOLOR_xxx.
#define ON_WM_CTLCOLOR() AFX_ON_WM(WM_CTLCOLOR, AfxSig_hbr_D_W_u, HBRUSH, (CDC*, CWnd*, UINT), OnCtlColor)
// The control's own colours: a non-NULL brush answers its parent's WM_CTLCOLORxxx.
#define ON_WM_CTLCOLOR_REFLECT() \
  AFX_ON_WM(WM_CTLCOLOR + WM_REFLECT_BASE, AfxSig_hbr_D_u, HBRUSH, (CDC*, UINT), CtlColor)
#define ON_WM_DRAWITEM() AFX_ON_WM(WM_DRAWITEM, AfxSig_v_i_DRAW, void, (int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM() \
  AFX_ON_WM(WM_MEASUREITEM, AfxSig_v_i_MEASURE, void, (int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_ON_WM(WM_WINDOWPOSCHANGED, AfxSig_v_POS, void, (WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_WINDOWPOSCHANGING() \
  AFX_ON_WM(WM_WINDOWPOSCHANGING, AfxSig_v_POS, void, (WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_ACTIVATE() AFX_ON_WM(WM_ACTIVATE, AfxSig_v_u_W_b, void, (UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_MOUSEACTIVATE() AFX_ON_WM(WM_MOUSEACTIVATE, AfxSig_i_W_u_u, int, (CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_CAPTURECHANGED() AFX_ON_WM(WM_CAPTURECHANGED, AfxSig_v_W2, void, (CWnd*), OnCaptureChanged)
#define ON_WM_CANCELMODE() AFX_ON_WM(WM_CANCELMODE, AfxSig_v_v, void, (), OnCancelMode)
#define ON_WM_SYSCOLORCHANGE() AFX_ON_WM(WM_SYSCOLORCHANGE, AfxSig_v_v, void, (), OnSysColorChange)
#define ON_WM_COPYDATA() AFX_ON_WM(WM_COPYDATA, AfxSig_b_W_COPY, BOOL, (CWnd*, COPYDATASTRUCT*), OnCopyData)
#define ON_WM_SETTINGCHANGE() AFX_ON_WM(WM_SETTINGCHANGE, AfxSig_v_u_sz, void, (UINT, LPCSTR), OnSettingChange)
#define ON_WM_SYSCOMMAND() AFX_ON_WM(WM_SYSCOMMAND, AfxSig_v_u_l, void, (UINT, LPARAM), OnSysCommand)
#define ON_WM_NCCALCSIZE() AFX_ON_WM(WM_NCCALCSIZE, AfxSig_v_b_CALC, void, (BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_ENABLE() AFX_ON_WM(WM_ENABLE, AfxSig_v_b, void, (BOOL), OnEnable)
#define ON_WM_GETDLGCODE() AFX_ON_WM(WM_GETDLGCODE, AfxSig_u_v, UINT, (), OnGetDlgCode)
#define ON_WM_QUERYENDSESSION() AFX_ON_WM(WM_QUERYENDSESSION, AfxSig_b_v, BOOL, (), OnQueryEndSession)
#define ON_WM_ENDSESSION() AFX_ON_WM(WM_ENDSESSION, AfxSig_v_b, void, (BOOL), OnEndSession)

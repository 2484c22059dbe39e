#pragma once
// The class library's windows: message maps and command routing (CCmdTarget,
// CCmdUI), CWnd, CFrameWnd, the threads with their message loop (CWinThread,
// CWinApp), plus CCommandLineInfo; afxgdi.h holds CRect and the device contexts.
#include <windows.h>

#include "afx.h"
#include "afxgdi.h"

class CWnd;
class CCmdUI;
class CCmdTarget;
class CWinThread;
class CScrollBar;
class CFrameWnd;
class CMenu;
class CDataExchange;
class CDocTemplate;
class CDocument;
class CDocManager;
class CRecentFileList;
struct tagDRAWITEMSTRUCT;
typedef tagDRAWITEMSTRUCT* LPDRAWITEMSTRUCT;
struct tagMEASUREITEMSTRUCT;
typedef tagMEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;
struct tagTOOLINFOA;  // TOOLINFO of commctrl.h

// CWnd::m_nFlags: the window's mouse messages feed the thread's tooltip.
#define WF_TOOLTIPS 0x0001
// The class library's own TOOLINFO::uFlags from OnToolHitTest (taken off before the
// tool is added): no status help on a press; show even when the top window is inactive.
#define TTF_NOTBUTTON 0x80000000UL
#define TTF_ALWAYSTIP 0x40000000UL

// The process arguments, set by the program's main as the C runtime sets them
// on Windows; CWinApp::ParseCommandLine reads them.
extern int __argc;
extern char** __argv;
#define __targv __argv

// The class library's private messages.
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_COMMANDHELP 0x0365
#define WM_RECALCPARENT 0x0368
#define WM_SIZEPARENT 0x0361
#define WM_KICKIDLE 0x036A
#define WM_QUERYCENTERWND 0x036B

// Window ids of the frame's parts.
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF

#ifndef afx_msg
#define afx_msg
#endif

typedef void (CCmdTarget::*AFX_PMSG)(void);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // window message
  UINT nCode;     // control code or WM_NOTIFY code
  UINT nID;       // control id (0 for window messages)
  UINT nLastID;   // the last id of a range
  UINT_PTR nSig;  // handler shape (AfxSig), or the address of a registered message number
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// What OnCmdMsg fills in when asked only whether a handler exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  AFX_PMSG pmf;
};

// pExtra of OnCmdMsg for WM_NOTIFY handlers.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// lParam of a reflected WM_CTLCOLORxxx (WM_REFLECT_BASE + WM_CTLCOLOR).
struct AFX_CTLCOLOR {
  HWND hWnd;
  HDC hDC;
  UINT nCtlType;  // CTLCOLOR_xxx
};

#include "afxmsg_.h"

// The entry for nMsg/nCode/nID in one map's entries, or NULL.
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID);

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Routes a command (CN_COMMAND), an update request (CN_UPDATE_COMMAND_UI, pExtra
  // the CCmdUI) or a notification (MAKELONG(code, WM_NOTIFY), pExtra an AFX_NOTIFY)
  // to this object's message map and its base classes' maps.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  void BeginWaitCursor() {}
  void EndWaitCursor() {}
  void RestoreWaitCursor() {}

 protected:
  static const AFX_MSGMAP* PASCAL GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The state of one command's user interface item, updated by its handler.
class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked, 2 indeterminate
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCSTR lpszText);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks pTarget's update handler; without one, and with bDisableIfNoHndler,
  // enables the item only when pTarget has a command handler for it.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;
  CMenu* m_pSubMenu = nullptr;
  CWnd* m_pOther = nullptr;  // the control (toolbar, status bar, button) of the item
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  UINT m_nIndexMax = 0;
  CMenu* m_pParentMenu = nullptr;
};


// Window procedure of every window that has a CWnd: hands the message to the
// CWnd's WindowProc (attaching the CWnd being created at its first message).
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);
// A window class with AfxWndProc for these attributes; the name ("Afx:...") stays
// valid for the life of the process. NULL when it cannot be registered.
LPCSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = 0, HBRUSH hbrBackground = 0, HICON hIcon = 0);
// The message being handled on this thread (the one Default passes on).
const MSG* AFXAPI AfxGetCurrentMessage();
// The frame's rule for a pop-up about to open, for any command target: each
// item's update handler runs against pTarget (a sub-menu through its first
// item; items a handler removes are skipped); with bAutoMenuEnable an item no
// handler takes is disabled.
void AFXAPI AfxUpdateMenuPopup(CCmdTarget* pTarget, CMenu* pMenu, BOOL bAutoMenuEnable);

// The thin wrappers' precondition: the object has a window. Without the check a
// NULL m_hWnd would reach calls where it means "every window" or "the screen".
#define ASSERT_HWND() ASSERT(::IsWindow(m_hWnd))

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)

 public:
  CWnd() = default;
  // Destroys a window still attached (as the class library does, with a warning).
  ~CWnd() override;

  // The z-order places for SetWindowPos (HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST).
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  HWND m_hWnd = NULL;
  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
  BOOL operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

  // The handle map of this thread: the CWnd attached to hWnd, else a temporary
  // CWnd that the next idle time (CWinThread::OnIdle) deletes. NULL for NULL.
  static CWnd* PASCAL FromHandle(HWND hWnd);
  static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
  // Like FromHandle for accessors that promise a class (CEdit* of a list's label
  // edit...): the attached CWnd when it is a T, else a temporary T.
  template <class T>
  static T* PASCAL FromHandleAs(HWND hWnd) {
    return static_cast<T*>(FromHandleOfClass(
        hWnd, [](const CWnd* p) -> BOOL { return dynamic_cast<const T*>(p) != nullptr; },
        []() -> CWnd* { return new T; }));
  }
  static CWnd* PASCAL FromHandleOfClass(HWND hWnd, BOOL (*pfnIsA)(const CWnd*), CWnd* (*pfnNew)());
  static void PASCAL DeleteTempMap();
  BOOL Attach(HWND hWndNew);
  HWND Detach();

  // Creation. Create makes a child (WS_CHILD is added).
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, void* pContext = NULL);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                        int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = NULL);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = NULL);
  virtual BOOL DestroyWindow();
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

  // Subclassing an existing window: its messages go through this CWnd's map,
  // the rest to its previous window procedure.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();

  // Message handling
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Gives the current message to hWndChild's CWnd (OnChildNotify) first.
  static BOOL PASCAL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = NULL);
  // PreTranslateMessage of pMsg->hwnd's CWnd and its parents up to hWndStop.
  static BOOL PASCAL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
  LRESULT Default();
  static const MSG* PASCAL GetCurrentMessage() { return AfxGetCurrentMessage(); }
  // The tool under point (client coordinates): its hit code, else -1. pTI (may be NULL)
  // gets hwnd, uId, rect and the text: LPSTR_TEXTCALLBACK, a resource with hinst, or a
  // malloc'd copy that the caller frees. By default a visible child under the point
  // whose id is not -1 is the tool (TTF_IDISHWND, text by TTN_NEEDTEXT to this window).
  virtual INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const;
  // Control bars (children answering WM_SIZEPARENT) take their sides of the
  // client area; the child nIDLeftOver gets the rest.
  enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2, reposNoPosLeftOver = 0x8000 };
  void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                      LPRECT lpRectParam = NULL, LPCRECT lpRectClient = NULL, BOOL bStretch = TRUE);
  // Tooltips through OnToolHitTest: the window's mouse messages go, in
  // PreTranslateMessage, to one tooltip control of the thread.
  BOOL EnableToolTips(BOOL bEnable = TRUE);
  void FilterToolTipMessage(MSG* pMsg);
  // Hides the thread's tip (a press or a key does this for tooltip windows).
  static void PASCAL CancelToolTips(BOOL bKeys = FALSE);
  // The first window up from this one that is no child (the tooltip's owner).
  CWnd* GetParentOwner() const;
  BOOL IsTopParentActive() const;
  // Whether pWnd enabled tooltips.
  static BOOL IsToolTipWindow(const CWnd* pWnd);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    ASSERT_HWND();
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    ASSERT_HWND();
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
  }
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                BOOL bOnlyPerm = FALSE);
  static void PASCAL SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                              BOOL bOnlyPerm);

  // Tree
  int GetDlgCtrlID() const { ASSERT_HWND(); return ::GetDlgCtrlID(m_hWnd); }
  int SetDlgCtrlID(int nID) { ASSERT_HWND(); return (int)::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID); }
  CWnd* GetParent() const { ASSERT_HWND(); return FromHandle(::GetParent(m_hWnd)); }
  CWnd* SetParent(CWnd* pWndNewParent) { ASSERT_HWND(); return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : NULL)); }
  CWnd* GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }
  void SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = pOwnerWnd ? pOwnerWnd->m_hWnd : NULL; }
  CWnd* GetDlgItem(int nID) const { ASSERT_HWND(); return FromHandle(::GetDlgItem(m_hWnd, nID)); }
  CWnd* GetWindow(UINT nCmd) const { ASSERT_HWND(); return FromHandle(::GetWindow(m_hWnd, nCmd)); }
  CWnd* GetTopWindow() const { ASSERT_HWND(); return FromHandle(::GetTopWindow(m_hWnd)); }
  CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { ASSERT_HWND(); return FromHandle(::GetWindow(m_hWnd, nFlag)); }
  CWnd* GetTopLevelParent() const;
  CWnd* GetTopLevelOwner() const;
  CFrameWnd* GetParentFrame() const;
  CFrameWnd* GetTopLevelFrame() const;
  BOOL IsChild(const CWnd* pWnd) const { ASSERT_HWND(); return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }
  virtual BOOL IsFrameWnd() const { return FALSE; }

  // Text
  void SetWindowText(LPCSTR lpszString) { ASSERT_HWND(); ::SetWindowTextA(m_hWnd, lpszString); }
  int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const { ASSERT_HWND(); return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount); }
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const { ASSERT_HWND(); return ::GetWindowTextLengthA(m_hWnd); }
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;

  // Placement
  void GetWindowRect(LPRECT lpRect) const { ASSERT_HWND(); ::GetWindowRect(m_hWnd, lpRect); }
  void GetClientRect(LPRECT lpRect) const { ASSERT_HWND(); ::GetClientRect(m_hWnd, lpRect); }
  void ClientToScreen(LPPOINT lpPoint) const { ASSERT_HWND(); ::ClientToScreen(m_hWnd, lpPoint); }
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const { ASSERT_HWND(); ::ScreenToClient(m_hWnd, lpPoint); }
  void ScreenToClient(LPRECT lpRect) const;
  void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
    ASSERT_HWND();
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : NULL, lpPoint, nCount);
  }
  void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const { MapWindowPoints(pwndTo, (LPPOINT)lpRect, 2); }
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) {
    ASSERT_HWND();
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
  }
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE) {
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
  }
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  BOOL ShowWindow(int nCmdShow) { ASSERT_HWND(); return ::ShowWindow(m_hWnd, nCmdShow); }
  BOOL IsWindowVisible() const { ASSERT_HWND(); return ::IsWindowVisible(m_hWnd); }
  BOOL EnableWindow(BOOL bEnable = TRUE) { ASSERT_HWND(); return ::EnableWindow(m_hWnd, bEnable); }
  BOOL IsWindowEnabled() const { ASSERT_HWND(); return ::IsWindowEnabled(m_hWnd); }
  BOOL IsIconic() const { ASSERT_HWND(); return ::IsIconic(m_hWnd); }
  BOOL IsZoomed() const { ASSERT_HWND(); return ::IsZoomed(m_hWnd); }
  void CenterWindow(CWnd* pAlternateOwner = NULL);
  BOOL BringWindowToTop() { ASSERT_HWND(); return ::BringWindowToTop(m_hWnd); }

  // Styles
  DWORD GetStyle() const { ASSERT_HWND(); return (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE); }
  DWORD GetExStyle() const { ASSERT_HWND(); return (DWORD)::GetWindowLongA(m_hWnd, GWL_EXSTYLE); }
  // FALSE when the style does not change; nFlags (SWP_) applies it with SetWindowPos.
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0) {
    ASSERT_HWND();
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
  }
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0) {
    ASSERT_HWND();
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
  }
  static BOOL PASCAL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
  static BOOL PASCAL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);

  // Painting
  void Invalidate(BOOL bErase = TRUE) { InvalidateRect(NULL, bErase); }
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = NULL, CRgn* prgnUpdate = NULL, UINT flags = 0x0001 | 0x0100 | 0x0004);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* pDC);

  // Timers, focus, capture
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = NULL) {
    ASSERT_HWND();
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
  }
  BOOL KillTimer(UINT_PTR nIDEvent) { ASSERT_HWND(); return ::KillTimer(m_hWnd, nIDEvent); }
  CWnd* SetFocus();
  static CWnd* PASCAL GetFocus();
  CWnd* SetCapture();
  static CWnd* PASCAL GetCapture();
  CWnd* SetActiveWindow();
  static CWnd* PASCAL GetActiveWindow();

  // Dialog data and dialog items (afxdlg_.h).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  int GetDlgItemText(int nID, CString& rString) const;
  void SetDlgItemText(int nID, LPCSTR lpszString) { ASSERT_HWND(); ::SetDlgItemTextA(m_hWnd, nID, lpszString); }
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = NULL, BOOL bSigned = TRUE) const { ASSERT_HWND(); return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned); }
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ASSERT_HWND(); ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
  void CheckDlgButton(int nIDButton, UINT nCheck) { ASSERT_HWND(); ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
  UINT IsDlgButtonChecked(int nIDButton) const { ASSERT_HWND(); return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
  void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck) { ASSERT_HWND(); ::CheckRadioButton(m_hWnd, nIDFirst, nIDLast, nIDCheck); }
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    ASSERT_HWND();
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
  }
  CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = NULL, UINT nType = 0);
  // Menus (CMenu in afxdlg_.h).
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* pMenu);
  void DrawMenuBar() { ASSERT_HWND(); ::DrawMenuBar(m_hWnd); }
  CMenu* GetSystemMenu(BOOL bRevert) const;
  // The class library's modal loop: runs until EndModalLoop, with PreTranslateMessage
  // and idle processing (WM_ENTERIDLE to the owner, WM_KICKIDLE to this window).
  int RunModalLoop(DWORD dwFlags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int nResult);

 protected:
  virtual void DoDataExchange(CDataExchange*) {}
  int m_nModalResult = 0;
  DWORD m_nFlags = 0;  // WF_ bits


  // Drops the thread tooltip's tool of this window (it is being destroyed).
  void ForgetToolTip();
  // Called after WM_NCDESTROY; windows that delete themselves override it.
  virtual void PostNcDestroy() {}
  virtual void PreSubclassWindow() {}

  // Default handlers of the ON_WM_ entries: they pass the message on (Default).
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnPaint();
  afx_msg void OnNcPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnMouseLeave();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnClose();
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnCancelMode();
  afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
  afx_msg void OnSettingChange(UINT uFlags, LPCSTR lpszSection);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg UINT OnGetDlgCode();
  afx_msg BOOL OnQueryEndSession();
  afx_msg void OnEndSession(BOOL bEnding);

  WNDPROC m_pfnSuper = nullptr;  // the window procedure messages go on to, or DefWindowProc
  HWND m_hWndOwner = NULL;

  DECLARE_MESSAGE_MAP()

 private:
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  explicit CWnd(HWND hWndPlace) : m_hWnd(hWndPlace) {}  // the wndTop... places only
};

// A scroll bar control's CWnd.
class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("ScrollBar", NULL, dwStyle, rect, pParentWnd, nID);
  }
  int GetScrollPos() const { ASSERT_HWND(); return ::GetScrollPos(m_hWnd, SB_CTL); }
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { ASSERT_HWND(); return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
  void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const { ASSERT_HWND(); ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos); }
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) { ASSERT_HWND(); ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw); }
  void ShowScrollBar(BOOL bShow = TRUE) { ASSERT_HWND(); ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
  BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH) { ASSERT_HWND(); return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }
  BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE) { ASSERT_HWND(); return ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw); }
  BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) {
    lpScrollInfo->cbSize = sizeof(*lpScrollInfo);
    ASSERT_HWND();
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
  }
  int GetScrollLimit() {
    SCROLLINFO si{};
    if (!GetScrollInfo(&si, SIF_RANGE | SIF_PAGE)) return 0;
    return si.nMax - (si.nPage ? (int)si.nPage - 1 : 0);
  }
};

typedef UINT(AFX_CDECL* AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread() = default;
  CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
      : m_pThreadParams(pParam), m_pfnThreadProc(pfnThreadProc) {}
  ~CWinThread() override;

  // Starts the thread: a worker runs its AFX_THREADPROC, any other thread
  // InitInstance and then Run. With CREATE_SUSPENDED it waits for ResumeThread.
  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);

  operator HANDLE() const { return m_hThread; }
  int GetThreadPriority();
  BOOL SetThreadPriority(int nPriority);
  // Threads cannot be stopped from outside here: SuspendThread only adds to the
  // count of a thread that was created suspended and has not started yet, and
  // fails (DWORD)-1 with ERROR_NOT_SUPPORTED once it runs.
  DWORD SuspendThread();
  DWORD ResumeThread();

  virtual BOOL InitInstance();
  // Returns the WM_QUIT exit code of the loop.
  virtual int ExitInstance();
  // The message loop: idle processing while the queue is empty, then
  // PumpMessage until WM_QUIT; returns ExitInstance().
  virtual int Run();
  // One message: FALSE on WM_QUIT.
  virtual BOOL PumpMessage();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Thread messages (no window) through this object's ON_THREAD_MESSAGE entries.
  BOOL DispatchThreadMessageEx(MSG* pMsg);
  virtual BOOL IsIdleMessage(MSG* pMsg);
  // lCount 0: WM_IDLEUPDATECMDUI to the main window and its descendants; 1: the
  // temporary handle-map objects are freed. TRUE while more idle work is wanted.
  virtual BOOL OnIdle(LONG lCount);
  virtual CWnd* GetMainWnd();
  // Frees the object when m_bAutoDelete is set; called when the thread ends.
  virtual void Delete();

  MSG m_msgCur{};

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  // The object deletes itself (and closes m_hThread) when its thread ends. With
  // FALSE the owner waits on m_hThread and deletes the object afterwards.
  BOOL m_bAutoDelete = TRUE;
  HANDLE m_hThread = NULL;
  DWORD m_nThreadID = 0;

  LPVOID m_pThreadParams = nullptr;
  AFX_THREADPROC m_pfnThreadProc = nullptr;

 private:
  friend struct CWinThreadEntry;
  BOOL m_bStarted = FALSE;
  DWORD m_nPendingSuspends = 0;  // suspends beyond the initial one, before the start
  POINT m_ptCursorLast{-1, -1};
  UINT m_nMsgLast = 0;

  DECLARE_MESSAGE_MAP()
};

// A worker thread running pfnThreadProc(pParam); NULL when it cannot be made.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
// A thread of a CWinThread-derived class made with DECLARE_DYNCREATE.
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
// The CWinThread of the calling thread; the application object on the thread
// that made it; NULL on other threads.
CWinThread* AfxGetThread();

class CCommandLineInfo : public CObject {
 public:
  CCommandLineInfo() = default;
  ~CCommandLineInfo() override = default;

  // One argument; bFlag when it started with '/' or '-' (removed), bLast for the last.
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  BOOL m_bRegisterPerUser = FALSE;
  enum {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppRegister,
    AppUnregister,
    RestartByRestartManager,
    FileNothing = -1
  } m_nShellCommand = FileNew;
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;
  CString m_strRestartIdentifier;

 protected:
  void ParseParamFlag(const char* pszParam);
  void ParseParamNotFlag(const char* pszParam);
  void ParseLast(BOOL bLast);
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // The new object becomes the application object (AfxGetApp).
  explicit CWinApp(LPCSTR lpszAppName = NULL);
  ~CWinApp() override;

  // Strings below are malloc'd and freed by the destructor; to change one,
  // free() it and store a _strdup'ed copy.
  LPCSTR m_pszAppName = nullptr;
  HINSTANCE m_hInstance = NULL;
  LPSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = 1;  // SW_SHOWNORMAL
  LPCSTR m_pszRegistryKey = nullptr;
  LPCSTR m_pszExeName = nullptr;
  LPCSTR m_pszHelpFilePath = nullptr;
  LPCSTR m_pszProfileName = nullptr;

  // Settings go to HKEY_CURRENT_USER\Software\<key>\<app name>\<section> from now
  // on (the profile name becomes the application name).
  void SetRegistryKey(LPCSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);
  // HKEY_CURRENT_USER\Software\<key>\<profile name>, created when missing; the
  // caller closes it. NULL without a registry key.
  HKEY GetAppRegistryKey();
  HKEY GetSectionKey(LPCSTR lpszSection);
  // Deletes a key with everything below it.
  LONG DelRegTree(HKEY hParentKey, const CString& strKeyName);

  // The registry when SetRegistryKey was called, else the INI file named by
  // m_pszProfileName.
  UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
  CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = NULL);
  // A NULL entry deletes the section, a NULL value the entry.
  BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
  // *ppData is new[]'d for the caller to delete[]; FALSE (and NULL) when missing.
  BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes);

  // Passes every program argument after the first to rCmdInfo.ParseParam.
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);

  virtual BOOL InitApplication();
  BOOL InitInstance() override;
  int ExitInstance() override;
  // Without a main window the loop ends at once.
  int Run() override;
  BOOL OnIdle(LONG lCount) override;

  // Fills in the names that come from the program file (exe name, help file,
  // profile name, and the application name when none was given).
  void SetCurrentHandles();

  // Document templates (owned by the document manager from then on).
  void AddDocTemplate(CDocTemplate* pTemplate);
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
  virtual void AddToRecentFileList(LPCSTR lpszPathName);
  // The recent file list with nMaxMRU entries, read from the profile.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  BOOL SaveAllModified();
  void CloseAllDocuments(BOOL bEndSession);
  afx_msg void OnFileNew();
  afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
  afx_msg BOOL OnOpenRecentFile(UINT nID);

  CDocManager* m_pDocManager = nullptr;
  CRecentFileList* m_pRecentFileList = nullptr;

  // The printer the program prints on: its names and device mode (orientation
  // among them), the desktop's default until a print dialog chooses another.
  // Owned by the application.
  HGLOBAL m_hDevMode = NULL;
  HGLOBAL m_hDevNames = NULL;
  // Hands the printer's handles to a print dialog's structure (still the
  // application's); FALSE when there is no printer.
  BOOL GetPrinterDeviceDefaults(struct tagPDA* pPrintDlg);
  // Runs pPD on the application's printer and keeps the printer it answers.
  virtual INT_PTR DoPrintDialog(class CPrintDialog* pPD);
  // The printer becomes hDevNames/hDevMode; the old handles are freed when bFreeOld.
  void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld = TRUE);
};

CWinApp* AfxGetApp();
LPCSTR AfxGetAppName();
// The calling thread's main window, else the application's.
CWnd* AFXAPI AfxGetMainWnd();
// Sets the instance handles and the process arguments.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// The program's entry: the application object's InitApplication, InitInstance
// and Run; returns the exit code.
int AFXAPI AfxWinMain(int argc, char** argv);
// A message box owned by the active window of the application; the answer (IDOK ..).
int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType = 0, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = (UINT)-1);
void AFXAPI AfxPostQuitMessage(int nExitCode);

class CView;
class CDocument;
struct CCreateContext;

// A top-level window that lays out its view (the AFX_IDW_PANE_FIRST child) over
// its client area; with document/view it makes the view from a CCreateContext
// and routes commands view, document, frame, application.
class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  static const CRect rectDefault;
  CFrameWnd() = default;

  // lpszMenuName: a menu resource of AfxGetResourceHandle(); creation fails when it is missing.
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CWnd* pParentWnd = NULL, LPCSTR lpszMenuName = NULL,
                      DWORD dwExStyle = 0, CCreateContext* pContext = NULL);
  // The title (string nIDResource, up to its first '\n') and menu of that id.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | 0x00008000L,
                         CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL IsFrameWnd() const override { return TRUE; }

  virtual void RecalcLayout(BOOL bNotify = TRUE);
  // The layout is redone at the next idle time.
  void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= (idleLayout | (bNotify ? idleNotify : 0)); }
  // The active view (NULL when the pane is a plain CWnd).
  CView* GetActiveView() const;
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  // A plain window as the pane: commands are routed to it.
  void SetActiveView(CWnd* pWndNew, BOOL bNotify = TRUE) { m_pViewActive = pWndNew; }
  virtual CDocument* GetActiveDocument();
  virtual CFrameWnd* GetActiveFrame() { return this; }
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  // WM_INITIALUPDATE to the frame's views, activates a view, shows the frame.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  void UpdateFrameTitleForDocument(LPCSTR lpszDocName);
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
  CString GetTitle() const { return m_strTitle; }
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL DestroyWindow() override;
  // Shows or hides a bar (afxext.h) and lays the frame out again, now or at idle time.
  void ShowControlBar(class CControlBar* pBar, BOOL bShow, BOOL bDelay);
  // The sides (CBRS_ALIGN_*) bars may dock at; 0: none.
  void EnableDocking(DWORD dwDockStyle) { m_dwDockSides = dwDockStyle & 0xF000; }
  // Docks pBar at a side (AFX_IDW_DOCKBAR_TOP..BOTTOM, or 0 for the first side
  // both allow), taking it back from a floating frame.
  void DockControlBar(class CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
  // Puts pBar in a mini frame of its own at point (screen coordinates).
  void FloatControlBar(class CControlBar* pBar, CPoint point, DWORD dwStyle = 0x2000L);
  DWORD m_dwDockSides = 0;
  // The frame class of bars floated from here (a CMiniDockFrameWnd); null: a plain mini frame.
  CRuntimeClass* m_pFloatingFrameClass = nullptr;

  BOOL m_bAutoMenuEnable = TRUE;
  int m_nWindow = -1;  // the ":n" of this frame among its document's frames
  HMENU m_hMenuDefault = NULL;
  UINT m_nIDHelp = 0;
  CString m_strTitle;

 protected:
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  void PostNcDestroy() override;

  enum { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
  UINT m_nIdleFlags = 0;
  CWnd* m_pViewActive = nullptr;
  BOOL m_bInRecalcLayout = FALSE;
  BOOL m_bDocFrame = FALSE;  // made by LoadFrame or a template: deletes itself when destroyed
  DWORD m_dwFrameBits = 0;   // FWS_ bits given at creation

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  // Updates the pop-up's items through ON_UPDATE_COMMAND_UI (m_bAutoMenuEnable).
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  // The CAP, NUM, SCRL and KANA indicators follow their keys' toggle state.
  afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

  friend class CDocTemplate;
  DECLARE_MESSAGE_MAP()
};

#include "afxdlg_.h"
#include "afxdoc_.h"

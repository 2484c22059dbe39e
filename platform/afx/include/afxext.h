#pragma once
// Control bars: the status bar and the bars' layout in their frame.
#include "afxtempl.h"
#include "afxwin.h"

// Bar styles (the low word of m_dwStyle; the window style keeps WS_ bits).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
// CControlBar::CalcDynamicLayout's modes.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_ALL 0x0040FFFFL

#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define ID_SEPARATOR 0
#define ID_INDICATOR_EXT 0xE700
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_INDICATOR_OVR 0xE704
#define ID_INDICATOR_REC 0xE705
#define ID_INDICATOR_KANA 0xE706
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801

// Pane styles
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_OWNERDRAW 0x1000
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)

 public:
  CControlBar() = default;
  ~CControlBar() override;

  // Width and height the bar wants (stretched: the frame's whole side).
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  // The size for a length the user drags to (nLength, a height with
  // LM_LENGTHY, else a width) or, with LM_MRUWIDTH, the last one; a bar of
  // CBRS_SIZE_DYNAMIC floats at it. The fixed layout by default.
  virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
  // Asks pTarget (the frame) to update the bar's items through CCmdUI.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
  virtual void DoPaint(CDC* pDC);
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
  BOOL IsVisible() const { return IsWindowVisible(); }
  int GetCount() const { return m_nCount; }
  void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
  // The frame the bar docks in (its own frame, also while it floats).
  CFrameWnd* GetDockingFrame() const { return m_pDockSite ? m_pDockSite : GetParentFrame(); }
  // The sides (CBRS_ALIGN_*) this bar may dock at; 0: it only floats.
  void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
  BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }

  CFrameWnd* m_pDockSite = nullptr;
  DWORD m_dwDockStyle = 0;

  BOOL m_bAutoDelete = FALSE;  // deleted with its window

 protected:
  void PostNcDestroy() override;
  // Dragging a dockable bar by its background: released outside the frame's
  // client area it floats there; released near an allowed side it docks there.
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  BOOL m_bDragging = FALSE;
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);

  DWORD m_dwStyle = 0;
  int m_cxLeftBorder = 6, m_cxRightBorder = 6, m_cyTopBorder = 2, m_cyBottomBorder = 2;
  int m_nCount = 0;

  DECLARE_MESSAGE_MAP()
};

// A small tool frame: the home of a floating control bar.
class CMiniFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMiniFrameWnd)

 public:
  CMiniFrameWnd() = default;
  BOOL Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd = NULL,
              UINT nID = 0);
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd = NULL, UINT nID = 0);
  // The bar it carries (floating frames only).
  CControlBar* m_pBar = nullptr;

 protected:
  afx_msg void OnClose();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};

// The frame a floating bar gets (CFrameWnd::m_pFloatingFrameClass names a
// class of its own derived from this one). A dynamic bar's frame is sized
// through the bar's CalcDynamicLayout.
class CMiniDockFrameWnd : public CMiniFrameWnd {
  DECLARE_DYNCREATE(CMiniDockFrameWnd)

 public:
  CMiniDockFrameWnd() = default;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSizing(UINT nSide, LPRECT lpRect);
};

// A bar of text panes; indicators are panes named by command id, updated at
// idle time through their ON_UPDATE_COMMAND_UI handlers.
class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)

 public:
  CStatusBar() = default;
  ~CStatusBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR) {
    return Create(pParentWnd, dwStyle, nID);
  }
  // One pane per id; a pane's text (and width) is its id's string, except
  // ID_SEPARATOR panes, of which the first stretches. FALSE when a string is missing.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

  int CommandToIndex(UINT nIDFind) const;  // -1 when no pane has it
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  void GetPaneText(int nIndex, CString& rString) const;
  CString GetPaneText(int nIndex) const;
  BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  UINT GetPaneStyle(int nIndex) const;
  void SetPaneStyle(int nIndex, UINT nStyle);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void DoPaint(CDC* pDC) override;
  // Whether the size grip is drawn (the frame is sizable and not maximised).
  BOOL HasSizeGrip() const;

 protected:
  struct Pane {
    UINT nID;
    UINT nStyle;
    int cxText;  // width of the text area
    CString strText;
  };
  Pane* PaneAt(int nIndex) const;
  void Layout(CRect* pRects) const;
  int TextWidth(LPCSTR lpsz) const;
  afx_msg LRESULT OnSetText(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetTextLength(WPARAM, LPARAM);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnNcHitTest(CPoint point);

  Pane* m_pPanes = nullptr;
  HFONT m_hFont = NULL;
  int m_cxPaneGap = 2;

  DECLARE_MESSAGE_MAP()
};

// Toolbar button styles: the style in the low word, the state in the high word.
#define TBBS_BUTTON 0x0000L
#define TBBS_SEPARATOR 0x0001L
#define TBBS_CHECKBOX 0x0002L
#define TBBS_GROUP 0x0004L
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_CHECKED 0x00010000L
#define TBBS_PRESSED 0x00020000L
#define TBBS_DISABLED 0x00040000L
#define TBBS_HIDDEN 0x00080000L
#define TBBS_INDETERMINATE 0x00100000L

// The button ids (0 for a separator) and image size of a toolbar resource of
// AfxGetResourceHandle(); FALSE (logged) when it is missing or damaged.
BOOL AFXAPI AfxLoadToolBarResource(LPCSTR lpszResourceName, CUIntArray& ids, CSize& sizeImage);

// A row of image buttons sending their command ids to the owner frame.
class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)

 public:
  CToolBar() = default;
  ~CToolBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
  // The toolbar resource's buttons and sizes, with the bitmap of the same name.
  BOOL LoadToolBar(LPCSTR lpszResourceName);
  BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCEA(nIDResource)); }
  BOOL LoadBitmap(LPCSTR lpszResourceName);
  BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }
  BOOL SetBitmap(HBITMAP hbmImageWell);  // the toolbar owns it from now on
  // Ids in order, ID_SEPARATOR for separators; images numbered in order.
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
  void SetSizes(SIZE sizeButton, SIZE sizeImage);

  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  UINT GetButtonStyle(int nIndex) const;
  void SetButtonStyle(int nIndex, UINT nStyle);
  void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
  void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
  // The button under point: its id (the tool, text by callback), else -1.
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void DoPaint(CDC* pDC) override;

 protected:
  struct Button {
    UINT nID;
    UINT nStyle;
    int iImage;
  };
  int HitTest(CPoint point) const;  // client coordinates; -1 for none
  void Clicked(int nIndex);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCancelMode();

  CArray<Button, const Button&> m_buttons;
  CSize m_sizeButton{23, 22}, m_sizeImage{16, 15};
  HBITMAP m_hbmImageWell = NULL;
  int m_nPressed = -1;

  DECLARE_MESSAGE_MAP()
};

#define AFX_IDW_DIALOGBAR 0xE805

// A control bar whose controls come from a dialog template; its size is the
// template's, its controls' commands go to the frame and their state follows
// the frame's ON_UPDATE_COMMAND_UI handlers at idle time.
class CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)

 public:
  CDialogBar() = default;
  ~CDialogBar() override;

  // nStyle: CBRS_TOP, CBRS_BOTTOM, ... with WS_VISIBLE as usual.
  virtual BOOL Create(CWnd* pParentWnd, LPCSTR lpszTemplateName, UINT nStyle, UINT nID);
  virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    return Create(pParentWnd, MAKEINTRESOURCEA(nIDTemplate), nStyle, nID);
  }

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CSize m_sizeDefault;  // the template's size in pixels
};

// Makes pWnd a child dialog (DS_CONTROL, no caption or frame) from a template
// of AfxGetResourceHandle(); pSize gets its size in pixels. FALSE when the
// template is missing or the window cannot be made.
BOOL AFXAPI AfxCreateChildDialog(CWnd* pWnd, LPCSTR lpszTemplateName, CWnd* pParentWnd, DWORD dwAddStyle,
                                 UINT nID, CSize* pSize);

// A view laid out by a dialog template: its controls live in the view, Tab moves
// between them, and OnInitialUpdate moves the data in through DDX.
class CFormView : public CScrollView {
  DECLARE_DYNAMIC(CFormView)

 protected:
  explicit CFormView(LPCSTR lpszTemplateName);
  explicit CFormView(UINT nIDTemplate);

 public:
  ~CFormView() override;
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, void* pContext = NULL) override;
  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  LPCSTR m_lpszTemplateName = nullptr;  // a name (copied) or MAKEINTRESOURCE

 protected:
  void OnDraw(CDC*) override {}
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnSetFocus(CWnd* pOldWnd);

  HWND m_hWndFocus = NULL;  // the control that had the focus when the view lost it

 private:
  char* m_pszNameCopy = nullptr;

  DECLARE_MESSAGE_MAP()
};

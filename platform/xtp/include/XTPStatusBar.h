#pragma once
// The toolkit's status bar: panes by command id, each with its text, width,
// style (SBPS_*), colours, icon, tooltip and optionally a child window laid
// into it. Panes are drawn through the paint manager; a subclass draws its own
// panes by overriding DrawPaneEntry. Main thread only.
#include <afxcmn.h>
#include <afxext.h>

#include <memory>
#include <vector>

#include "XTPDrawHelpers.h"
#include "XTPPaintManager.h"

class CXTPStatusBar;

class CXTPStatusBarPane {
 public:
  CXTPStatusBarPane(CXTPStatusBar* pBar, UINT nID) : m_pBar(pBar), m_nID(nID) {}
  CXTPStatusBarPane(const CXTPStatusBarPane&) = delete;
  CXTPStatusBarPane& operator=(const CXTPStatusBarPane&) = delete;
  virtual ~CXTPStatusBarPane() = default;

  UINT GetID() const { return m_nID; }
  int GetIndex() const;
  CXTPStatusBar* GetStatusBar() const { return m_pBar; }

  void SetText(LPCSTR lpszText);
  CString GetText() const { return m_strText; }
  // Fixed width of the pane's inside; 0 takes the text's width.
  void SetWidth(int nWidth);
  int GetWidth() const;
  // Sets the width to what text and icon need.
  void BestFit();
  void SetStyle(UINT nStyle);
  UINT GetStyle() const { return m_nStyle; }
  void SetEnabled(BOOL bEnabled);
  BOOL IsEnabled() const { return (m_nStyle & SBPS_DISABLED) == 0; }
  void SetVisible(BOOL bVisible);
  BOOL IsVisible() const { return m_bVisible; }
  // DT_LEFT, DT_CENTER or DT_RIGHT.
  void SetTextAlignment(int nAlign);
  int GetTextAlignment() const { return m_nAlign; }
  void SetTextColor(COLORREF clr);
  COLORREF GetTextColor() const { return m_clrText; }  // COLORREF_NULL: the theme's
  void SetBackgroundColor(COLORREF clr);
  COLORREF GetBackgroundColor() const { return m_clrBack; }
  // The icon and its disabled look; the bar does not own them.
  void SetIcon(HICON hIcon, HICON hDisabledIcon = NULL);
  HICON GetIcon() const { return m_hIcon; }
  HICON GetDisabledIcon() const { return m_hIconDisabled ? m_hIconDisabled : m_hIcon; }
  void SetTooltip(LPCSTR lpszTooltip);
  CString GetTooltip() const { return m_strTooltip; }
  // The child window laid into the pane (AddControl).
  CWnd* GetControl() const { return m_pControl; }

  CRect GetRect() const;
  void Redraw() const;

 private:
  friend class CXTPStatusBar;
  CXTPStatusBar* m_pBar;
  UINT m_nID;
  CString m_strText;
  CString m_strTooltip;
  int m_nWidth = 0;
  UINT m_nStyle = SBPS_NORMAL;
  BOOL m_bVisible = TRUE;
  int m_nAlign = DT_LEFT;
  COLORREF m_clrText = COLORREF_NULL;
  COLORREF m_clrBack = COLORREF_NULL;
  HICON m_hIcon = NULL;
  HICON m_hIconDisabled = NULL;
  CWnd* m_pControl = nullptr;
  BOOL m_bAutoDeleteControl = FALSE;
  BOOL m_bToolAdded = FALSE;
};

// A plain child window that sits in a pane (or hidden beside the panes).
class CXTPStatusBarPaneWnd : public CWnd {
  DECLARE_DYNAMIC(CXTPStatusBarPaneWnd)

 public:
  CXTPStatusBarPaneWnd() = default;
  BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()
};

class CXTPStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CXTPStatusBar)

 public:
  CXTPStatusBar();
  ~CXTPStatusBar() override;

  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                      UINT nID = AFX_IDW_STATUS_BAR);
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR) {
    (void)dwCtrlStyle;
    return Create(pParentWnd, dwStyle, nID);
  }

  // Replaces the panes. A pane takes the string of its id as text (and width)
  // when the resources have one; the first ID_SEPARATOR pane stretches.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  // A new pane in front of pane nIndex (-1: at the end); NULL when the id is taken.
  CXTPStatusBarPane* AddIndicator(UINT nID, int nIndex = -1);
  BOOL RemoveIndicator(UINT nID);
  void RemoveAll();

  CXTPStatusBarPane* FindPane(UINT nID) const;
  CXTPStatusBarPane* GetPane(int nIndex) const;
  int GetPaneCount() const { return (int)m_arrPanes.size(); }
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;

  // The class library's pane calls, by index.
  BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
  CString GetPaneText(int nIndex) const;
  void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
  void SetPaneWidth(int nIndex, int cxWidth);
  UINT GetPaneStyle(int nIndex) const;
  void SetPaneStyle(int nIndex, UINT nStyle);
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);

  // Lays pWnd (a child of this bar) into pane nID and keeps it there; with
  // bAutoDelete the bar destroys and deletes it. FALSE without such a pane.
  BOOL AddControl(CWnd* pWnd, UINT nID, BOOL bAutoDelete = TRUE);

  // Pane tooltips through a tooltip control of the bar.
  BOOL EnableToolTips(BOOL bEnable = TRUE);
  CToolTipCtrl* GetToolTipCtrl() { return m_wndToolTip.GetSafeHwnd() ? &m_wndToolTip : nullptr; }

  // The bar's font (the paint manager's regular font when none is set); not owned.
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  CXTPPaintManager* GetPaintManager() const { return XTPPaintManager(); }
  // Text width in the bar's font.
  int GetTextWidth(LPCSTR lpszText) const;

  // Moves the child controls into their panes (after a width changed).
  void PositionControls();

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void DoPaint(CDC* pDC) override;
  BOOL HasSizeGrip() const;

 protected:
  friend class CXTPStatusBarPane;
  // Draws the inside of one pane (its frame is drawn already).
  virtual void DrawPaneEntry(CDC* pDC, int nIndex, CRect rcItem);
  void Layout(std::vector<CRect>& rects) const;
  void OnPaneChanged(CXTPStatusBarPane* pPane, BOOL bLayout);
  void UpdateToolRects();
  void SyncTool(CXTPStatusBarPane* pPane);
  void DestroyControl(CXTPStatusBarPane* pPane);
  void PostNcDestroy() override;

  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg LRESULT OnSetText(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetTextLength(WPARAM, LPARAM);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetFontMsg(WPARAM, LPARAM);

  std::vector<std::unique_ptr<CXTPStatusBarPane>> m_arrPanes;
  HFONT m_hFont = NULL;
  int m_cxPaneGap = 2;
  CToolTipCtrl m_wndToolTip;

  DECLARE_MESSAGE_MAP()
};

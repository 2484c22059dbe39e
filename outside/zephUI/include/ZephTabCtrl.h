#pragma once
// The library's text tab strip: its tabs, the current and first visible tab,
// three scroll buttons and a menu button at the right, and the tag bitmaps the
// tabs are drawn from (one per colour scheme and style). Measuring, layout,
// painting, hit-testing and printing are virtual, for strips that draw
// their own. The parent hears WM_COMMAND: code 1 when the user chose a tab,
// code 7 when the rotation entry of the menu button was toggled.
#include <afxwin.h>

#include <vector>

class CZephTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CZephTabCtrl)

 public:
  enum { TCN_ZEPH_SELCHANGE = 1, TCN_ZEPH_ROTATE = 7 };
  // The buttons' ids inside the strip: first, previous, next; the menu button.
  enum { IDC_SCROLL_FIRST = 1, IDC_SCROLL_PREV = 2, IDC_SCROLL_NEXT = 3, IDC_MENU = 4 };
  enum { kSchemes = 4, kStyles = 6, kTagHeight = 18, kTagWidth = 450 };

  struct CTabItem {
    CString strText;
    int nWidth = 0;  // measured
  };

  CZephTabCtrl();
  ~CZephTabCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);

  int InsertItem(int nIndex, LPCSTR lpszText);  // nIndex < 0 appends
  BOOL DeleteItem(int nIndex);
  void DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  BOOL HasItems() const { return !m_items.empty(); }
  CString GetItemText(int nIndex) const;
  BOOL SetItemText(int nIndex, LPCSTR lpszText);
  int GetCurSel() const { return m_nCurTab; }
  // Makes the tab current (the layout brings it into view); the parent hears of it when bNotify.
  int SetCurSel(int nIndex, BOOL bNotify = FALSE);
  int GetFirstVisible() const { return m_nFirstVisible; }
  int GetVisibleCount() const { return m_nVisibleCount; }
  BOOL IsScrolling() const { return m_bScrolling; }
  void ShowMenuButton(BOOL bShow);
  BOOL IsMenuButtonShown() const { return m_bShowMenuButton; }
  BOOL IsRotating() const { return m_bRotating; }
  // The menu button's rotation entry as the owner's setting has it.
  void SetRotating(BOOL bRotating) { m_bRotating = bRotating; }
  // The colour scheme (1-4) and style (0-5) choosing the tag bitmap.
  void SetColorScheme(int nScheme, int nStyle);
  int GetColorSchemeNo() const { return m_nColorScheme; }
  int GetStyleNo() const { return m_nStyleNo; }

  virtual int MeasureTab(int nTab);
  virtual void RecalcLayout();
  virtual int GetButtonsWidth();
  virtual int HitTest(CPoint point);
  virtual void DrawTabs(CDC* pDC, const CRect& rect);
  virtual void Print(CDC* pDC);
  // Called after the tabs changed (inserted, deleted, renamed).
  virtual void OnTabsChanged() {}
  // A tab's tip and its entry in the menu button's menu, where the owner has
  // its own (FALSE: no tip, the menu shows the tab's text).
  virtual BOOL GetToolTipText(int nTab, CString& strText) { return FALSE; }
  virtual BOOL GetMenuText(int nTab, CString& strText) { return FALSE; }
  CString GetMenuEntryText(int nTab);
  // Tabs are tools when tips are enabled (EnableToolTips), their text asked for.
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

  // Draws the visible scroll and menu buttons at their places into a DC.
  void PrintingScrollControl(CDC* pDC);
  CWnd* GetScrollButton(int i) { return i >= 0 && i < 3 ? &m_btnScroll[i] : nullptr; }
  CWnd* GetMenuButton() { return &m_btnMenu; }

  // The tag bitmaps: kSchemes x kStyles strips of kTagHeight pixels, index
  // 6 x (scheme - 1) + style; made on first use.
  static CBitmap m_TagBitmap[kSchemes * kStyles];
  static CBitmap* GetTagBitmap(int nIndex);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return TRUE; }
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnScrollButton(UINT nID);
  afx_msg void OnMenuButton();
  afx_msg BOOL OnTabTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  void Notify(UINT nCode);

  std::vector<CTabItem> m_items;
  int m_nCurTab = -1;
  int m_nFirstVisible = 0;
  int m_nVisibleCount = 0;
  int m_nColorScheme = 1;
  int m_nStyleNo = 0;
  BOOL m_bScrolling = FALSE;
  BOOL m_bShowMenuButton = TRUE;
  BOOL m_bRotating = FALSE;
  CButton m_btnScroll[3];
  CButton m_btnMenu;
  CString m_strTip;
};

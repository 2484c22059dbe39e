#pragma once
// CZeelTabContainerWnd: the compact windows' container of up to four
// single-symbol children, shown one at a time behind a tab strip (layout 1)
// or as a fixed upper child over one switchable lower child (layout 2). It
// lives in a tick pane or in a compact quote strip, hands its children's
// questions (key, settings, off-screen surface) to that owner and passes the
// pane's events to the children shown. It never takes drawing tools.
#include "TabStripCtrl.h"
#include "TickChildWnd.h"

class CZeelTabContainerWnd : public CTickChildWnd, public ITickChildContainer {
  DECLARE_DYNCREATE(CZeelTabContainerWnd)

 public:
  static constexpr UINT kIdTabs = 9115;
  static constexpr int kTabHeight = 18;
  static constexpr int kSplitGap = 10;
  static constexpr UINT kMsgToolSelected = WM_USER + 515;  // 1539

  CZeelTabContainerWnd();
  ~CZeelTabContainerWnd() override;

  // ---- ITickChildContainer
  void SetChildClasses(CRuntimeClass* const pClasses[kChildren]) override;
  void SetTabTitleIds(const int nIds[kChildren]) override;
  void SetShowTabs(BOOL bShow) override { m_bShowTabs = bShow; }
  // FALSE without settings or for an index outside 0-3.
  BOOL SelectTab(int nIndex) override;
  void RepaintChildren() override;

  virtual CRuntimeClass* GetChildClass(int i) { return i >= 0 && i < kChildren ? m_pChildClass[i] : nullptr; }
  // The owner reported before the window exists.
  virtual void SetOwnerWnd(CWnd* pOwner) { m_pOwnerWnd = pOwner; }
  virtual BOOL IsInTickPane();
  virtual CTickPaneWnd* GetTickPaneWnd() { return GetTickPane(nullptr); }

  BOOL CanUseTool(int) override { return FALSE; }
  CWnd* GetHostWnd() override { return nullptr; }
  // The tick pane's record while it lives; TRUE outside any pane, so the compact windows draw.
  BOOL GetOwnerPaneRecord();
  CWnd* GetOwnerPane() override;
  CStockKey* GetStockKey() override;
  CDC* GetMemDC(int cx, int cy, BOOL bRecreate) override;
  CTickModeData* GetModeData() override;

  // ---- the pane's calls
  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;

  CTickChildWnd* GetChild(int i) const { return i >= 0 && i < kChildren ? m_pChild[i] : nullptr; }
  BOOL IsChildHidden(int i) const { return i >= 0 && i < kChildren ? m_bHidden[i] : TRUE; }
  int GetCurTab() const { return m_nCurTab; }
  CTabStripCtrl& GetTabStrip() { return m_tabStrip; }

 protected:
  BOOL CreateChildren();
  void CreateTabStrip();
  void ApplyTabLook();
  void ShowChildren();
  void LayoutChildren(CRect rc);
  void LayoutSplit(CDC* pDC, const CRect& rc);
  template <class F>
  void ForShown(F f) {
    for (int i = 0; i < kChildren; i++)
      if (m_pChild[i] && !m_bHidden[i] && m_pChild[i]->m_hWnd) f(m_pChild[i]);
  }

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnTabSelChange();
  afx_msg void OnKeyDown(UINT, UINT, UINT) {}
  afx_msg void OnKeyUp(UINT, UINT, UINT) {}
  afx_msg LRESULT OnToolSelected(WPARAM, LPARAM) { return 0; }
  afx_msg void OnFontSizeCommand(UINT nID);
  DECLARE_MESSAGE_MAP()

  CRuntimeClass* m_pChildClass[kChildren] = {};
  int m_nTabTitleId[kChildren] = {-1, -1, -1, -1};
  CTickChildWnd* m_pChild[kChildren] = {};
  CTabStripCtrl m_tabStrip;
  BOOL m_bHidden[kChildren] = {TRUE, FALSE, TRUE, TRUE};
  int m_nCurTab = 1;
  int m_nTabAlign = 1;
  CWnd* m_pOwnerWnd = nullptr;
  BOOL m_bShowTabs = TRUE;
};

// Keeps the class in the program's link: the compact strips make it by name.
void RegisterZeelTabContainerClass();

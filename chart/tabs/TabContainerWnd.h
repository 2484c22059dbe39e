#pragma once
// CTabContainerWnd: a single-symbol child showing one of up to four other
// children at a time, with a strip of text tabs along its bottom edge. The
// module page that makes it gives the tabs' classes and captions; the
// children are made from their classes on first need, owned here, and get
// the pane's notifications while their tab is shown.
#include "TabStripCtrl.h"
#include "TickNoToolChildWnd.h"

class CPaneRecord;

class CTabContainerWnd : public CTickNoToolChildWnd {
  DECLARE_DYNCREATE(CTabContainerWnd)

 public:
  static constexpr int kTabs = 4;
  static constexpr UINT kIdTabs = 9115;
  static constexpr int kStripHeight = 20;
  static constexpr UINT kMsgToolSelected = WM_USER + 515;  // 1539
  static constexpr UINT kMsgModule = WM_USER + 601;        // 1625

  CTabContainerWnd();
  ~CTabContainerWnd() override;

  void SetTabClasses(CRuntimeClass* const pClasses[kTabs]);
  // String ids of the captions; a negative id gives no tab.
  void SetTabTitles(const int nTitleIDs[kTabs]);
  // Before the strip exists: shows only that tab (a page restoring its state).
  void PresetTab(int nIndex);
  // 1 when nIndex is a tab (every other tab hidden); 0 otherwise.
  int SelectTab(int nIndex);
  // The shown chart module, the pane's drawing-tool target; null for none.
  CTickChildWnd* GetToolChild();
  BOOL HasTabSpace();
  int GetCurTab() const { return m_nCurTab; }
  BOOL IsTabHidden(int nIndex) const { return nIndex >= 0 && nIndex < kTabs ? m_bTabHidden[nIndex] : TRUE; }
  CTickChildWnd* GetTabChild(int nIndex) const { return nIndex >= 0 && nIndex < kTabs ? m_pTabChild[nIndex] : nullptr; }
  CTabStripCtrl& GetTabStrip() { return m_wndTabs; }

  // ---- the pane's calls
  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void BroadcastModuleMessage() override;

  BOOL CreateTabStrip();
  BOOL CreateChildren();
  void ShowChildren();
  void LayoutChildren(const CRect& rcClient);
  void DestroyChildren();

 protected:
  // The shown children with windows, in tab order.
  template <class F>
  void ForShown(F f) {
    for (int i = 0; i < kTabs; i++)
      if (m_pTabChild[i] && !m_bTabHidden[i] && m_pTabChild[i]->m_hWnd) f(m_pTabChild[i]);
  }
  static BOOL IsChartModule(CTickChildWnd* pChild);

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnTabChanged();
  afx_msg LRESULT OnToolSelected(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CRuntimeClass* m_pTabClass[kTabs];
  int m_nTabTitleID[kTabs];
  CTickChildWnd* m_pTabChild[kTabs] = {};
  CTabStripCtrl m_wndTabs;
  BOOL m_bTabHidden[kTabs] = {FALSE, TRUE, TRUE, TRUE};
  int m_nCurTab = 0;
};

// Keeps the class in the program's link: module pages make it by name.
void RegisterTabContainerClass();

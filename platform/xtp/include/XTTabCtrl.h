#pragma once
// The toolkit's tab control that carries one window per tab: the selected
// tab's window is laid over the display area (in the tab control's parent)
// and shown, the others hidden.
#include <afxcmn.h>

#include <vector>

class CXTTabCtrl : public CTabCtrl {
  DECLARE_DYNAMIC(CXTTabCtrl)

 public:
  // 1 the flat office look; kept for the caller, drawn in the one flat look.
  void SetTheme(int nTheme) { m_nTheme = nTheme; }
  int GetTheme() const { return m_nTheme; }
  // 0 shows no navigation buttons (the only kind here).
  void ShowNavButtons(DWORD dwFlags) { m_dwNavButtons = dwFlags; }
  // Adds a tab for a window (a sibling of the tab control or its child);
  // FALSE when the tab cannot be added.
  BOOL AddControl(LPCSTR lpszLabel, CWnd* pWnd, int nIndex = -1, int nIconIndex = -1);
  CWnd* GetView(int nIndex) const;
  int GetViewCount() const { return int(m_views.size()); }
  // Selects the tab and shows its window; FALSE for no such tab.
  BOOL SetActiveView(int nIndex);
  CWnd* GetActiveView() const { return GetView(GetCurSel()); }
  // Lays the windows over the display area again (after a size change).
  void RecalcLayout();

 protected:
  afx_msg BOOL OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowActive();

  std::vector<CWnd*> m_views;  // by tab; not owned
  int m_nTheme = 0;
  DWORD m_dwNavButtons = 0;
};

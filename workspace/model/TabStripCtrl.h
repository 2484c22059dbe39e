#pragma once
// The text tab strip of the chart, board and single-symbol windows: the
// library's tab strip drawn in the window's colour scheme (20 background, 42
// the current tab's text, 43 the others'), with its own tab font and the
// scroll and menu buttons' tool tips.
#include <afxwin.h>

#include "ZephTabCtrl.h"
#include "ZephToolTip.h"

class CTabStripCtrl : public CZephTabCtrl {
  DECLARE_DYNAMIC(CTabStripCtrl)

 public:
  enum { kIdsFirstScrollTip = 47248, kIdsMenuTip = 47251 };
  static constexpr int kSeparator = 10;

  CTabStripCtrl();
  ~CTabStripCtrl() override;

  // A copy of the font 12 pixels high; FALSE for no font.
  BOOL SetTabFont(CFont* pFont, BOOL bRedraw);
  CFont* GetTabFont() { return m_tabFont.GetSafeHandle() ? &m_tabFont : nullptr; }
  CZephToolTip& GetToolTip() { return m_toolTip; }

  int MeasureTab(int nTab) override;
  void RecalcLayout() override;
  int GetButtonsWidth() override;
  int HitTest(CPoint point) override;
  void DrawTabs(CDC* pDC, const CRect& rect) override;
  void Print(CDC* pDC) override;
  void OnTabsChanged() override {}

 protected:
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF SchemeColor(int nNumber);

  CZephToolTip m_toolTip;
  CFont m_tabFont;
};

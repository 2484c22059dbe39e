#pragma once
// A container window that hosts one horizontal scroll bar filling it; its
// parent draws the scrolled content and is repainted on every scroll.
// The bar is the window system's flat "ScrollBar" control.
#include <afxwin.h>

class CScrollContainerWnd : public CWnd {
  DECLARE_DYNCREATE(CScrollContainerWnd)

 public:
  static constexpr UINT kScrollBarID = 9683;

  CScrollContainerWnd() = default;
  ~CScrollContainerWnd() override = default;

  // -1 leaves a value as it is (a page of 0 too); range needs both ends.
  void SetScrollInfo(int nMin, int nMax, int nPos, int nPage);
  int GetScrollPos() const;
  void HideScrollBar();
  // Draws the bar into a foreign DC (printing).
  void PrintScrollBar(CDC* pDC);

  int GetPos() const { return m_nPos; }
  int GetPage() const { return m_nPage; }
  int GetMax() const { return m_nMax; }
  CScrollBar& GetScrollBarCtrl() { return m_scrollBar; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  DECLARE_MESSAGE_MAP()

 private:
  CScrollBar m_scrollBar;
  int m_nPos = 0;
  int m_nPage = 0;
  int m_nMax = 0;
};

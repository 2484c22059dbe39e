#pragma once
// The K-chart pane's data inspector (child 9096, left of the chart): groups
// of label and value lines, one group at the top of each chart pane it is
// given, in the pane's own font; it prints itself into another DC.
#include <afxwin.h>

#include <vector>

class CInspectWnd : public CWnd {
 public:
  struct Line {
    CString label;
    CString value;
    COLORREF color = RGB(192, 192, 192);
  };
  using Group = std::vector<Line>;

  CInspectWnd() = default;

  BOOL Create(CWnd* pParent, UINT nID);
  // The chart panes' rectangles (the panel's client coordinates) with their
  // shown flag; group i is drawn at the top of the i-th shown one.
  void SetLines(const std::vector<std::pair<CRect, BOOL>>& panes);
  void SetLineData(const std::vector<Group>& groups);
  const std::vector<Group>& GetLineData() const { return m_groups; }
  void SetMainChartShown(BOOL bShown) { m_bMainShown = bShown != FALSE; }
  BOOL IsMainChartShown() const { return m_bMainShown; }
  // The panel's width: eleven times the width of string 47355 in its font.
  int CalcWidth();
  // Everything into pDC at rc (printing and the page picture).
  void PrintTo(CDC* pDC, const CRect& rc);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

 private:
  void Draw(CDC* pDC, const CRect& rc);
  CFont* GetPanelFont();

  std::vector<std::pair<CRect, BOOL>> m_panes;
  std::vector<Group> m_groups;
  bool m_bMainShown = true;
};

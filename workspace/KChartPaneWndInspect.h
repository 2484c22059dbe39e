#pragma once
// The K-chart pane's fixed data inspector (child 9096, left of the chart):
// a title over the chart, one box per chart area with that area's lines
// (the bar's prices at the foot of the main chart's box, its overlays at the
// top; each sub chart's lines under its title), and a lower box with the
// bar's remaining lines. It prints itself into another DC.
#include <afxwin.h>

#include <vector>

#include "OffscreenDC.h"
#include "ToolPaneBase.h"

class CInspectWnd : public CWnd {
  DECLARE_DYNCREATE(CInspectWnd)

 public:
  using Line = InspectLine;
  // Group 0: the title line and the bar's lines; group 1: the main chart's;
  // then one group per sub chart, its title first.
  using Group = std::vector<InspectLine>;
  static constexpr int kFontSize = 15;

  CInspectWnd() = default;

  BOOL Create(CWnd* pParent, UINT nID);
  // The chart's non-empty areas (the panel's client coordinates), main chart
  // first; nothing without an area.
  void SetLines(const std::vector<CRect>& areas);
  void SetLineData(const std::vector<Group>& groups);
  const std::vector<Group>& GetLineData() const { return m_groups; }
  void SetMainAreaShown(BOOL bShown) { m_bMainArea = bShown != FALSE; }
  BOOL IsMainAreaShown() const { return m_bMainArea; }
  const CRect& GetTitleRect() const { return m_rcTitle; }
  const std::vector<CRect>& GetAreaRects() const { return m_rcAreas; }
  const CRect& GetLowerBox() const { return m_rcLower; }

  virtual void Draw(CDC* pDC);
  // Into another DC at its current origin (printing, the page picture),
  // stretched by dScale.
  void DrawTo(CDC* pDC, double dScale);

  // One line in rc, from its top or (bFromBottom) its bottom: label left,
  // value right-aligned (before the mark when there is one); the used edge
  // moves by the line's height + nGap. FALSE when rc is used up. Texts are
  // drawn only where they fit, unless bAlways.
  BOOL LayoutLine(CDC* pDC, const InspectLine& line, CRect& rc, BOOL bFromBottom, int nGap, BOOL bAlways = FALSE);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnColorSchemeChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  afx_msg LRESULT OnRepaint(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CFont* PanelFont();
  bool IsFullScreen2();
  void DrawGroupTitle(CDC* pDC, const InspectLine& line, CRect& rc);

  std::vector<CRect> m_areasGiven;
  CRect m_rcTitle;
  std::vector<CRect> m_rcAreas;
  CRect m_rcLower;
  std::vector<Group> m_groups;
  bool m_bMainArea = true;
  COffscreenDC m_offscreen;
};

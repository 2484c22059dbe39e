#pragma once
// The floating data inspector: a dialog bar of the main frame that floats in
// a small frame of its own beside the chart the inspector tool points at,
// showing the lines of one bar in as many columns as fit.
#include <afxext.h>

#include <functional>
#include <vector>

#include "ToolPaneBase.h"

class CFontSet;
class IColorScheme;

// The trend mark after a value, in the box at (x, y) nHeight high whose width
// is the mark text's: "U" an up arrow (scheme colour 28), "D" a down arrow
// (29), "N" an "=" (21), any other mark nothing; case does not matter.
// Without a scheme red, green and white.
void DrawInspectMark(CDC* pDC, IColorScheme* pScheme, const CString& strMark, int x, int y, int nWidth, int nHeight);
bool HasInspectMark(const CString& strMark);

class CInspectBar : public CDialogBar {
 public:
  static const UINT kTemplate = 9484;
  static const UINT kTitle = 44300;
  static const UINT kBarId = 59425;
  static const UINT kScrollId = 9490;
  static const int kPadding = 2;

  // One way of putting the lines in columns (filled column by column).
  struct Layout {
    int cx = 0, cy = 0, rows = 0, cols = 0;
    std::vector<std::pair<int, int>> widths;  // per column: label, value and mark
  };

  CInspectBar() = default;
  // Made hidden and floating in a CInspectFrame (or a frame of pFrameClass);
  // FALSE when the bar or its scroll bar cannot be made.
  BOOL Create(CFrameWnd* pFrame, UINT nIDTitle, UINT nID, CFontSet* pFonts, CRuntimeClass* pFrameClass = nullptr);
  CFontSet* GetFontSet() const { return m_pFonts; }

  // The lines of a chart point; the frame moves beside the chart (shown or
  // hidden by bShow), again where the lines got wider or the anchor left it.
  void ShowValues(CToolPaneBase* pChart, const CChartPoint& pt, int nToolValue, int nArea, int nCount,
                  const InspectLine* pLines, BOOL bFollow, BOOL bShow);
  const std::vector<InspectLine>& GetRows() const { return m_lines; }
  const std::vector<Layout>& GetLayouts() const { return m_layouts; }
  int GetCurrentLayout() const { return m_nLayout; }

  // Every column count whose rows differ from the previous count's, kept
  // when it fits the screen (height less 50); textWidth measures a text.
  static std::vector<Layout> BuildLayouts(const std::vector<InspectLine>& lines,
                                          const std::function<int(const CString&)>& textWidth, int nLineHeight,
                                          CSize screen);
  // The top-left corner for a frame of that size beside the chart: left or
  // right of it (above or below for a wide frame), then inside its corners,
  // then the main window's, never over the anchor's x where that is asked,
  // always on the monitor.
  static CPoint PlaceNear(CSize frame, const CRect& rcChart, const CRect& rcMain, const CRect& rcMonitor, int nAnchorX);

  CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
  void DoPaint(CDC* pDC) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  CScrollBar m_scroll;

 private:
  CFont* TextFont();
  void Rebuild();
  void PlaceNearChart(CPoint ptAnchor);
  bool WiderThanShown(const std::vector<InspectLine>& lines);

  CFontSet* m_pFonts = nullptr;  // the frame's
  std::vector<InspectLine> m_lines;
  std::vector<Layout> m_layouts;
  int m_nLayout = -1;
  int m_nLineHeight = 0;
  CSize m_size{0, 0};
  bool m_bRepaint = false;
  bool m_bFallback = true;  // no layout fits: the font falls back to size 15
  int m_nFontSize = 0;
  CToolPaneBase* m_pChart = nullptr;
  HWND m_hChart = nullptr;
  CChartPoint m_point;
  int m_nToolValue = 8;
};

// The inspector's floating frame: moved by its borders, sized at its
// corners; closing it ends the inspector tool and hides the bar.
class CInspectFrame : public CMiniDockFrameWnd {
  DECLARE_DYNCREATE(CInspectFrame)

 public:
  CInspectFrame() = default;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

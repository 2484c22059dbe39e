#pragma once
// A side of the site where toolbars dock: a child window of the site that
// takes its room in the site's layout (WM_SIZEPARENT) and lays its toolbars
// out in rows (columns at the left and right). Row 0 lies at the site's edge.
// In a row each bar but the last takes its natural length (cut to what is
// left); the last takes the rest of the row. A stretched bar has a row alone.
#include <afxwin.h>

#include <vector>

#include "XTPCommandBar.h"

class CXTPCommandBars;
class CXTPToolBar;

// The dock bars' window ids: inside the control-bar range the frame lays
// out, at its top end, so that no program bar of the range (the status bar
// 59393, the dialog bars 59425 and 59441, ...) shares an id with them and
// GetDlgItem finds the program's bar.
#define XTP_IDW_DOCKBAR_TOP 0xE8F0
#define XTP_IDW_DOCKBAR_BOTTOM 0xE8F1
#define XTP_IDW_DOCKBAR_LEFT 0xE8F2
#define XTP_IDW_DOCKBAR_RIGHT 0xE8F3

class CXTPDockBar : public CWnd {
 public:
  CXTPDockBar(CXTPCommandBars* pCommandBars, XTPBarPosition barPosition)
      : m_pCommandBars(pCommandBars), m_barPosition(barPosition) {}

  BOOL Create(CWnd* pSite);
  XTPBarPosition GetPosition() const { return m_barPosition; }
  BOOL IsVertical() const { return m_barPosition == xtpBarLeft || m_barPosition == xtpBarRight; }

  // Puts the bar (its window becomes a child of this one) into row nRow, or
  // a new innermost row for -1; a stretched bar gets a row alone.
  void DockBar(CXTPToolBar* pBar, int nRow);
  void RemoveBar(CXTPToolBar* pBar);
  BOOL HasBar(const CXTPToolBar* pBar) const;
  int GetBarCount() const { return (int)m_arrBars.size(); }
  CXTPToolBar* GetBarAt(int i) const { return m_arrBars[(size_t)i]; }
  // The row under a point in this bar's client coordinates, -1 for none.
  int RowFromPoint(CPoint pt) const;

  // Sizes the rows for a length along the side; with bCommit the bars take
  // their places. Returns the thickness (0 with no visible bar).
  int CalcLayout(int nLength, BOOL bCommit);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Row numbers made 0, 1, 2 ... in order.
  void CompactRows();
  struct RowPlace {
    int nRow;
    int nStart;
    int nThickness;
  };
  CXTPCommandBars* m_pCommandBars;
  XTPBarPosition m_barPosition;
  std::vector<CXTPToolBar*> m_arrBars;  // borrowed: the command bars own them
  std::vector<RowPlace> m_arrRows;      // of the last layout
};

// The frame of a floating toolbar: a tool window owned by the site's frame.
// Closing it hides the bar.
class CXTPFloatingFrame : public CWnd {
 public:
  explicit CXTPFloatingFrame(CXTPToolBar* pBar) : m_pBar(pBar) {}
  BOOL Create(CWnd* pSite, CPoint ptScreen);
  // Sizes the frame around the bar's natural horizontal size.
  void FitToBar();
  CXTPToolBar* GetBar() const { return m_pBar; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override {}

 private:
  CXTPToolBar* m_pBar;
};

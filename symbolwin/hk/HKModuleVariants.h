#pragma once
// The ordinary single-symbol windows the Hong Kong page shows in its tab
// containers, as fixed boxes: no drawing tools (mouse messages get default
// processing only, a click cancels the outer pane's tool where the base
// would route it), an arrow cursor, no new pane-record names, and the field
// and price-volume tables repaint on the container's module refresh. The
// price-volume table follows the trades of list 1 and repaints at once.
// The news list keeps its grid inside a 1-pixel frame.
// CTickBATableHKModuleWnd changes nothing of its base but its class.
#include "TickBATableWnd.h"
#include "TickNewsWnd.h"
#include "TickPVHWnd.h"
#include "TickRSInfoWnd.h"
#include "TickSymbolGridWnd.h"

// The arrow on every mouse move, and the click that cancels the outer pane's tool.
#define HK_MODULE_VARIANT_MOUSE                                    \
 protected:                                                        \
  afx_msg void OnMouseMove(UINT, CPoint) {                         \
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));                    \
    Default();                                                     \
  }                                                                \
  afx_msg void OnDefaultMouse(UINT, CPoint) { Default(); }         \
  afx_msg LRESULT OnPaneListNameMsg(WPARAM, LPARAM) { return 0; }

class CTickRSInfoHKModuleWnd : public CTickRSInfoWnd {
  DECLARE_DYNCREATE(CTickRSInfoHKModuleWnd)
 public:
  static constexpr int kBarWidth = 16;
  void OnDraw(CDC* pDC) override;
  // Repaints at once, also while the page is split; a quote change only moves the current price.
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  // The rows below the header whatever is asked, beside a 16-pixel bar.
  CRect GetListRect(CDC* pDC, BOOL bHeader) override;
  // The bar's column at the box's right edge; in display mode 2 just outside it.
  CRect GetButtonRect() override;
  HK_MODULE_VARIANT_MOUSE
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnModuleRefresh(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CTickHKModulePVHTableWnd1 : public CTickPVHTableWnd1 {
  DECLARE_DYNCREATE(CTickHKModulePVHTableWnd1)
 public:
  void OnDraw(CDC* pDC) override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  HK_MODULE_VARIANT_MOUSE
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnModuleRefresh(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void RepaintNow();
};

// The grids start one pixel down, below the box's top line, and a resize
// makes no new quote subscription.
class CTickHKModuleDerivedWnd : public CTickDerivedWnd {
  DECLARE_DYNCREATE(CTickHKModuleDerivedWnd)
 public:
  BOOL CanUseTool(int) override { return FALSE; }
  CWnd* GetHostWnd() override;
  int GetGridTop() const override { return 1; }
  BOOL FollowsVisibleRows() const override { return FALSE; }
  HK_MODULE_VARIANT_MOUSE
  DECLARE_MESSAGE_MAP()
};

class CTickHKModuleCompareWnd : public CTickCompareWnd {
  DECLARE_DYNCREATE(CTickHKModuleCompareWnd)
 public:
  BOOL CanUseTool(int) override { return FALSE; }
  CWnd* GetHostWnd() override;
  int GetGridTop() const override { return 1; }
  BOOL FollowsVisibleRows() const override { return FALSE; }
  // Only the page's own symbol's notices reload; its rows follow their quotes also while hidden.
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  HK_MODULE_VARIANT_MOUSE
  DECLARE_MESSAGE_MAP()
};

class CTickNewsHKModuleWnd : public CTickNewsWnd {
  DECLARE_DYNCREATE(CTickNewsHKModuleWnd)
 public:
  void OnDraw(CDC* pDC) override;
  void DrawTo(CDC* pDC, int nScale) override;
  void LayoutChildren(int cx, int cy) override;
  BOOL GetColumnWidths(CUIntArray& widths, int nTotal) override;

 protected:
  afx_msg void OnMouseMove(UINT, CPoint) { ::SetCursor(::LoadCursor(NULL, IDC_ARROW)); }
  afx_msg LRESULT OnPaneListNameMsg(WPARAM, LPARAM) { return 0; }
  DECLARE_MESSAGE_MAP()

 private:
  void DrawFrame(CDC* pDC);
};

class CTickBATableHKModuleWnd : public CTickBATableWnd {
  DECLARE_DYNCREATE(CTickBATableHKModuleWnd)
};

#undef HK_MODULE_VARIANT_MOUSE

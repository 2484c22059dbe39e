#pragma once
// The quick report pane (kind 15): one of the report and trade views, chosen
// by the layout of its settings, over its whole client area; it rebuilds the
// views when the layout changes and passes its messages on to the shown one.
#include <memory>
#include <vector>

#include "PaneWnd.h"
#include "ReportPaneImpl.h"

class CQuickReportModeData;

class CQuickReportPaneWnd : public CPaneWnd, public IQuickReportDataSource {
  DECLARE_DYNCREATE(CQuickReportPaneWnd)

 public:
  enum { kMenu = 9652, kSyncCmd = 25520, kViewID = 9653 };
  // The view classes, in the order the pane makes them.
  enum ViewKind { kQuickReport, kStockHolding, kFutOptQueryOI, kHKStockHolding, kHtml, kMiniTrade, kViewKinds };
  CQuickReportPaneWnd();
  ~CQuickReportPaneWnd() override;

  // The compact trade report's class (the compact mode's, installed at start-up).
  static void SetMiniReportClass(CRuntimeClass* pClass);

  CQuickReportModeData* GetQuickReportModeData() override;
  // The view kind a layout shows; -1 for none (layout 19).
  static int ViewKindOf(int nLayout);
  // The title's layout string for a layout (0 for none).
  static UINT LayoutTitleID(int nLayout);
  // Makes the views anew; the shown view's window, or null.
  CWnd* RebuildViews();
  CWnd* GetActiveView() const;
  int GetViewCount() const { return static_cast<int>(m_views.size()); }
  // A view's class by kind (null when the pane did not make it).
  CWnd* GetView(int nKind) const;

  void InitPane() override;
  void DrawPane(CDC* pDC) override;
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;
  void GetTitle(CString* pTitle) override;
  void ShowPane(BOOL bShow) override;
  void EnableDataNotify(BOOL bEnable) override;
  // The pane follows no symbol: a symbol sent to the page is not its.
  INT_PTR FindPaneForSymbol(LPCSTR) override { return 0; }
  void FlushPendingUpdate(BOOL bTracking) override;
  void ApplyModeData(CModeData* pData) override;
  // The sheet's copy: its layout and trade-bar link; the views follow a new layout.
  void TakeSettings(const CQuickReportModeData& edited);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnSettings();
  afx_msg void On6121();
  afx_msg void OnSyncTradeBar();
  afx_msg LRESULT OnDataNotify1134(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDealType(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataReset(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLinkedSymbol(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  struct View {
    int nKind;
    std::unique_ptr<CDialog> pDlg;
  };
  void DestroyViews();
  void SizeAndWake(CWnd* pView);

  std::vector<View> m_views;
  CRect m_rcView;
};

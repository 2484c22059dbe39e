#pragma once
// The intraday chart as a page view of its own (a module page): the view
// holds a one-child tick pane with settings of its own (one layout, no
// tabs, title, indicator or benchmark), which shows only the chart of the
// view's module kind. The symbol comes from the view's own page address
// (checked against the quote cache) or the kind's default; the view takes
// the drawing-tool commands itself and never marks the page modified.
#include <afxwin.h>

#include "ChildView.h"
#include "TickChartWnd.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"

class CTickChartModuleWnd : public CTickChartWnd {
  DECLARE_DYNCREATE(CTickChartModuleWnd)

 public:
  CTickChartModuleWnd() = default;
  BOOL UsesDrawingTools() override { return TRUE; }
  // A tool of the main frame's manager the chart may take (its flags; not
  // only on the active page).
  BOOL CanUseTool(int nID);
  BOOL HasCurrentView();

 protected:
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  DECLARE_MESSAGE_MAP()
};

class CTickChartPaneModuleWnd : public CTickPaneWnd {
  DECLARE_DYNCREATE(CTickChartPaneModuleWnd)

 public:
  CTickChartPaneModuleWnd() = default;

  void SetModuleKind(int nKind) { m_nModuleKind = nKind; }
  int GetModuleKind() const { return m_nModuleKind; }
  // The default symbol of a module kind (1 "SIRQ.TW", 2 "rit01.TW", 3 "ri01.TW"; 0 none).
  static CString DefaultSymbol(int nKind);
  // Whether the quote cache knows a symbol.
  static BOOL IsKnownSymbol(const CString& strID);
  // The module settings and the symbol: the page address's query when the
  // quote cache knows it, else the kind's default (logged).
  void ApplyModuleSettings(const CString& strQuery);
  // The symbol the settings hold.
  CString GetModuleSymbol();
  // Switches the chart to another symbol (known ones only); TRUE when it changed.
  BOOL ChangeSymbol(const CString& strSymbol);
  void RepaintChart();
  // Draws the pane scaled for printing; print ranges 1 and 2 shift and centre it.
  void PrintScaled(CDC* pDC, int nPrintKind);
  CTickModeData& GetOwnModeData() { return m_ModeData; }
  CTickChartWnd* GetChart();

  CModeData* GetModeDataOfKind(int nKind) override;
  CRuntimeClass* GetChildClassFor(int nKind) override;
  void InitPane() override;
  CWnd* GetToolHostWnd() override;
  // The pane and its chart into another DC (printing, pictures).
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;

 protected:
  void PostNcDestroy() override {}
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnFrameCommand(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL InTitleStrip(CPoint pt);
  // A click on the title strip opens the symbol's link page; TRUE when it did.
  BOOL OpenTitleLink(CPoint point);

  CTickModeData m_ModeData;
  int m_nModuleKind = 0;
};

class CTickChartBaseModuleWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CTickChartBaseModuleWnd)

 public:
  CTickChartBaseModuleWnd() = default;
  ~CTickChartBaseModuleWnd() override;

  static constexpr UINT kPaneID = 9285;

  void SetModuleKind(int nKind) {
    m_nModuleKind = nKind;
    m_wndPane.SetModuleKind(nKind);
  }
  int GetModuleKind() const { return m_nModuleKind; }
  CTickChartPaneModuleWnd& GetPane() { return m_wndPane; }
  virtual CTickModeData* GetPaneModeData();
  // The query text of this view's own page address (trimmed).
  CString GetOwnQuery();
  // The query when the view has no page document of its own (set before creation).
  void SetPageQuery(const CString& strQuery) { m_strPageQuery = strQuery; }

  void OnInitialUpdate() override;
  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC*, CPrintInfo*) override {}
  void OnEndPrinting() override {}
  BOOL GetCurrentSymbol(CString& strSymbol) override;
  BOOL AcceptsTypedInput() override { return FALSE; }
  // Module views never take a symbol typed into the main frame.
  BOOL AcceptsSymbol(int*, int) { return FALSE; }
  // The drawing-tool commands 6231 to 6245 (tool id = command - 6231).
  void OnToolCommand(UINT nID);

 protected:
  // The pane's place; the views with a strip above it override it.
  virtual void RecalcLayout();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnColorScheme(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataReset(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnToolSelected(WPARAM wParam, LPARAM lParam);
  afx_msg void OnFontSize(UINT nID);
  afx_msg void OnUpdateFontSize(CCmdUI* pCmdUI);
  afx_msg void OnToolCmd(UINT nID);
  afx_msg void OnUpdateToolCmd(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  CTickChartPaneModuleWnd m_wndPane;
  int m_nModuleKind = 0;

 private:
  BOOL m_bRegistered = FALSE;
  CString m_strPageQuery;
};

// The print scale of a view of cx x cy on a device of horz x vert units:
// the smaller of the two fits less the margins, at least 1.
int ModulePrintScale(int horz, int vert, int cx, int cy, int marginV, int marginH);

// The module views' classes by name, for the page's module table.
void RegisterTickModuleClasses();

#pragma once
// The data inspector (tool 13): it keeps one point of the chart it is
// attached to, follows the mouse and the arrow keys, draws a cross line
// there, shows the chart's cursor labels and puts the chart's rows for the
// point into the main frame's inspector bar and its status text into the
// status bar. It asks the chart through CToolPaneBase only.
#include <functional>
#include <vector>

#include "HookMembers.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"

class CInspectBar;

// What the inspector asks of the main frame; set by the program's wiring.
struct InspectorToolHooks {
  // The frame's inspector bar of a window under it; null for none.
  std::function<CInspectBar*(CWnd* pWnd)> fnInspectorBar;
  // The frame's status text.
  std::function<void(CWnd* pWnd, const CString& strText)> fnStatusText;
  // The inspector's floating frame closed under a main frame: the tool ends, the bar hides.
  std::function<void(CWnd* pFrame)> fnInspectorClosed;
};
ZEPH_HOOKS(InspectorToolHooks, fnInspectorBar, fnStatusText, fnInspectorClosed)
InspectorToolHooks& GetInspectorToolHooks();

class CInspectorTool : public CTool {
 public:
  static constexpr int kID = 13;

  int GetToolID() const override { return kID; }
  UINT GetRequiredPaneFlags() const override { return 0x3007; }
  void OnActivate(BOOL bEnter) override;
  // A move or press inspects the point under it; 1 when it did.
  int OnMouseMsg(CWnd* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
  int OnKeyMsg(CWnd* pHost, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
  void DrawTracking(CWnd* pPane, CDC* pDC, BOOL bErase) override;
  void SetInspectValue(CToolPaneBase* pPane, int nFlag, BOOL bAttach, double dValue, int nDate, int nIndex) override;
  // The rows shown again.
  void EndTracking(CToolPaneBase* pPane, int nFlag, BOOL bAttach) override;
  int GetAreaIndex(CWnd* pPane) const override { return pPane && pPane == m_pPane ? m_nArea : -1; }

  // Inspects a point of an area of the pane: rows, status text, labels and the cross line.
  void Inspect(CToolPaneBase* pPane, int nArea, const CChartPoint& pt);
  // Takes everything away: the labels hidden, the rows cleared, the cross erased.
  void Clear();

  CToolPaneBase* GetPane() const { return m_pPane; }
  int GetArea() const { return m_nArea; }
  const CChartPoint& GetPoint() const { return m_pt; }
  const std::vector<InspectRow>& GetRows() const { return m_rows; }
  const CString& GetStatusText() const { return m_strStatus; }

 private:
  void ShowRows(CToolPaneBase* pPane);
  // The strips of the cross line at a screen point (over the pane's tool rectangle).
  static void InvalidateCross(CToolPaneBase* pPane, CPoint pt);

  CToolPaneBase* m_pPane = nullptr;  // borrowed: the pane of the point
  HWND m_hPane = nullptr;            // its window, to tell whether it still lives
  int m_nArea = -1;
  CChartPoint m_pt;
  CString m_strKey = "1";  // the point's area key
  BOOL m_bCross = FALSE;
  CPoint m_ptCross;
  std::vector<InspectRow> m_rows;
  CString m_strStatus;
};

// The inspector under its id into a manager (tests that make no other tool).
void RegisterInspectorTool(CToolMgr& mgr);

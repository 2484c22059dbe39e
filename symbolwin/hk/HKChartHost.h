#pragma once
// What the Hong Kong module's two chart pages share about the tick pane
// above them: it sits over the tab container, and maybe over the module
// view and its host window.
class CWnd;
class CToolPaneBase;
class CTickPaneWnd;

// The tick pane above a chart page; the page's direct parent when there is none.
CWnd* GetHKChartHostWnd(CWnd* pChart);
// The tick pane itself; null when the chain holds none.
CTickPaneWnd* GetHKChartTickPane(CWnd* pChart);
// A chart page shown or hidden: it becomes the pane's tool target, a shown
// one turns the pane's inspector on, and a pane left without a tool window
// has the page's tool cancelled.
void OnHKChartShown(CToolPaneBase* pChart, int bShow);
// Whether mouse moves go to the page's tool: only on the pane's tool window.
int IsHKChartToolWnd(CWnd* pChart);
// The active pane of the main frame's current view while a page document is
// active; null otherwise. The chart pages take tools only then.
CWnd* GetHKChartToolPagePane(CWnd* pChart);

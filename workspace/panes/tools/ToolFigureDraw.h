#pragma once
// Drawing a chart pane's saved tool figures through the tool manager. They
// work on the drawing tools' types, so they live with the chart windows.
#include <afxwin.h>

class CToolPaneBase;

// The pane's own figures (neither shared nor of kinds 17 and 18), then a final
// call of kind 0 with no figure.
void DrawPaneToolFigures(CToolPaneBase* pPane, CDC* pDC, int nNumber, CString strAreaKey, int nExtra);
// The shared figures of every kind; no final call.
void DrawSharedToolFigures(CToolPaneBase* pPane, CDC* pDC, int nNumber, CString strAreaKey, int nExtra);
// As DrawPaneToolFigures for the figures of kinds 17 and 18 only.
void DrawPaneToolFigures2(CToolPaneBase* pPane, CDC* pDC, int nNumber, CString strAreaKey, int nExtra);
// One layer of a chart's figures clipped to its plot grown by a pixel: the
// lower (kinds 17 and 18, under the chart's own drawing) or the upper (the
// pane's other figures, then the shared ones).
void DrawToolFiguresLayer(CToolPaneBase* pPane, CDC* pDC, const CRect& rcPlot, int nNumber, const CString& strAreaKey,
                          BOOL bLower);

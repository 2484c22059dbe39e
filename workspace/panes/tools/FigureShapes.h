#pragma once
// The shapes of the drawn figures, in client pixels: what each tool id draws
// between its anchors' points and where a click hits it. The chart windows
// place the anchors; everything here works on the placed points, so the same
// code draws the figure while it is tracked and when it is stored.
#include <afxwin.h>

#include <functional>
#include <vector>

#include "ToolDrawAttr.h"

// The line through (X, Y) = (*x2, *y2) with direction (dx, dy), cut at the
// rectangle's edges into (*x1, *y1) - (*x2, *y2).
void ExtendLineToRect(int* x1, int* y1, int* x2, int* y2, int dx, int dy, int left, int top, int right, int bottom);
// Whether (px, py) lies within 2 pixels of the line through (x2, y2) with direction (dx, dy).
BOOL IsNearLine(int dx, int dy, int x2, int y2, int px, int py);
// The distance of a point from a segment, squared.
double SegmentDistance2(POINT p, POINT a, POINT b);
// The band one pixel to each side of a segment (its ends one pixel longer)
// into *pRgn: built as a path in pDC, or without a DC as a polygon region.
// Nothing when *pRgn holds a region already; FALSE when none was made.
BOOL MakeLineRegion(CDC* pDC, int x1, int y1, int x2, int y2, CRgn* pRgn);
// The line through from and to, extended to the rectangle's edges; nothing
// for an empty rectangle.
void DrawExtendedLine(CDC* pDC, POINT from, POINT to, const RECT& rc);
// A segment with the DC's pen (clr does not change it) clipped to pClip (null:
// no clip): inverted with bRubberBand, else in the DC's raster operation.
void DrawClippedLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr, BOOL bRubberBand, CRgn* pClip);

// What a figure needs of the chart it is drawn on.
struct CFigureScene {
  CRect rcArea;  // the figure's chart area
  CRect rcTool;  // every area (vertical lines and time zones cross them all)
  int nBarWidth = 0;  // pixels from one bar to the next
  int nLastBarX = 0x7fffffff;  // the newest shown bar's x: time zones stop there
  // A value of the figure's area as a client y; FALSE where it cannot be placed.
  std::function<BOOL(double, int*)> fnValueToY;
  // A value as the area's axis writes it; FALSE for none.
  std::function<BOOL(double, CString*)> fnValueText;
  // The client points of the closes, highs and lows of the bars from x1 to x2.
  std::function<void(int, int, std::vector<CPoint>*, std::vector<CPoint>*, std::vector<CPoint>*)> fnBarPoints;
  // A colour of the window's scheme.
  std::function<COLORREF(int)> fnSchemeColor;
  CFont* pLabelFont = nullptr;
  // Set while a hit figure is drawn again: the horizontal line's value label
  // is not drawn over itself; its rectangle, grown by 2, goes here for the
  // pane to paint afresh.
  std::function<void(const RECT&)> fnInvalidateLabel;
};

// Anchors a tool places: 1 (vertical and horizontal lines, time zones,
// arrows), 3 (parallel lines: the base line, then the spacing), else 2.
int FigureAnchorCount(int nToolID);
// The figure's own line and fill colours, its defaults where it keeps -1.
COLORREF FigureLineColor(const CToolDrawAttr& fig, const CFigureScene& scene);
COLORREF FigureFillColor(const CToolDrawAttr& fig, const CFigureScene& scene);

// Draws the figure with its pen (bInvert: the tracking outline with R2_NOT,
// which a second drawing takes away). pts holds a client point per anchor.
// FALSE when the figure draws nothing (equal anchors, a rejected spacing).
BOOL DrawFigureShape(CDC* pDC, const CToolDrawAttr& fig, const POINT* pts, const CFigureScene& scene, BOOL bInvert);
// Whether a click at pt hits the drawn figure (within 2 pixels of a line,
// inside a closed shape).
BOOL HitTestFigureShape(const CToolDrawAttr& fig, const POINT* pts, const CFigureScene& scene, POINT pt,
                        CDC* pDC = nullptr);
// The hit region of the figures that are hit by region (the Gann fan's box
// outline and lines, the Fibonacci arcs and their segment, the Fibonacci
// fan's and the rate block's lines, the line segment), bands built in pDC
// when given; FALSE for the other kinds or
// when a part cannot be made.
BOOL BuildFigureRegion(const CToolDrawAttr& fig, const POINT* pts, const CFigureScene& scene, CDC* pDC, CRgn* pRgn);

// The straight segments a line figure consists of (the lines of tools 1-12,
// clipped to their area); the drawing and the hit test share them.
struct CFigureSegment {
  POINT a, b;
  int nLevel;  // a level figure's level in thousandths (retracement 500 is dotted); -1 none
};
void BuildFigureSegments(const CToolDrawAttr& fig, const POINT* pts, const CFigureScene& scene,
                         std::vector<CFigureSegment>* pOut);
// The retracement's levels in thousandths of the anchors' value difference.
extern const int kFibLevels[9];
// "0", "0.236", "1.618": a level's text.
CString FibLevelText(int nLevel);
// The bar offsets of the time zones after the anchor's bar: 0, 1, 2, 4, 7, 12, ...
std::vector<int> TimeZoneOffsets(int nCount);

#pragma once
// What the tick chart's source files share: the usable-value tests and the
// clipped strokes of a strip repaint.
#include <afxwin.h>

#include <algorithm>
#include <map>
#include <memory>

#include "TickChartMath.h"

namespace tickchart {

// Alert lines have their own colour, not the scheme's.
inline constexpr COLORREF kAlertLineColor = 0x8000FF;

inline bool UsableTime(int t) { return t != kNoValue && t > 0 && t <= 86400; }
inline bool UsablePrice(int p, BOOL bNonPositive) { return p != kNoValue && (bNonPositive || p > 0); }
inline bool UsableVolume(int v) { return v != kNoValue && v >= 0; }

// Keeps the resource texts a chart loads for its indicator (title, scale
// formats) while one paint or one trade's update runs: each of its labels
// takes the same few, and a lookup is dearer than the label. An inner pass
// uses the outer one's.
class CIndTextPass {
 public:
  explicit CIndTextPass(std::map<UINT, CString>*& slot) : m_slot(slot), m_outer(slot) {
    if (!m_outer) m_slot = &m_texts;
  }
  ~CIndTextPass() { m_slot = m_outer; }
  CIndTextPass(const CIndTextPass&) = delete;
  CIndTextPass& operator=(const CIndTextPass&) = delete;

 private:
  std::map<UINT, CString>*& m_slot;
  std::map<UINT, CString>* m_outer;
  std::map<UINT, CString> m_texts;
};

// A DC to measure labels on outside a paint: a memory DC the chart keeps (a
// window DC works out the window's visible region each time it is made, and a
// trade's update measured on three of them). Each use starts from the state
// it was made with and leaves it so.
class CMeasureDC {
 public:
  explicit CMeasureDC(std::unique_ptr<CDC>& slot) {
    if (!slot) {
      auto dc = std::make_unique<CDC>();
      if (dc->CreateCompatibleDC(nullptr)) slot = std::move(dc);
    }
    m_pDC = slot.get();
    if (m_pDC) m_nSaved = m_pDC->SaveDC();
  }
  ~CMeasureDC() {
    if (m_pDC && m_nSaved) m_pDC->RestoreDC(m_nSaved);
  }
  CMeasureDC(const CMeasureDC&) = delete;
  CMeasureDC& operator=(const CMeasureDC&) = delete;
  CDC* Get() const { return m_pDC; }

 private:
  CDC* m_pDC = nullptr;
  int m_nSaved = 0;
};

// Strokes of a curve drawn only where they reach the clip box's columns: a
// new trade repaints a strip, and the day's other strokes would all be
// clipped away. The pen's place and choice are tracked for the skipped ones.
class CClipStrokes {
 public:
  CClipStrokes(CDC* pDC, int nLeft, int nRight) : m_pDC(pDC), m_nLeft(nLeft), m_nRight(nRight) {}
  void Pen(CPen* pPen) { m_pWanted = pPen; }
  void MoveTo(int x, int y) {
    m_x = x;
    m_y = y;
    m_bAt = FALSE;
  }
  void LineTo(int x, int y) {
    if (std::max(x, m_x) >= m_nLeft && std::min(x, m_x) <= m_nRight) {
      if (m_pWanted != m_pSelected) {
        m_pDC->SelectObject(m_pWanted);
        m_pSelected = m_pWanted;
      }
      if (!m_bAt) m_pDC->MoveTo(m_x, m_y);
      m_pDC->LineTo(x, y);
      m_bAt = TRUE;
    } else {
      m_bAt = FALSE;
    }
    m_x = x;
    m_y = y;
  }

 private:
  CDC* m_pDC;
  int m_nLeft, m_nRight;
  int m_x = 0, m_y = 0;
  BOOL m_bAt = FALSE;
  CPen* m_pWanted = nullptr;
  CPen* m_pSelected = nullptr;
};

// The columns a paint reaches, widened by a stroke's width on each side.
inline void ClipColumns(CDC* pDC, int nWidth, int* pLeft, int* pRight) {
  CRect box;
  if (pDC->GetClipBox(&box) == NULLREGION || box.IsRectEmpty()) {
    *pLeft = 1;
    *pRight = 0;
    return;
  }
  *pLeft = box.left - 2 * nWidth - 2;
  *pRight = box.right + 2 * nWidth + 2;
}

}  // namespace tickchart

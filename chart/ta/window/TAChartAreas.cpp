// The chart window's area keys, which the drawn figures store as their area,
// and the layout steps and pane frames of its paint.
#include <algorithm>
#include <cstring>
#include <vector>

#include "KChartModeData.h"
#include "FontRef.h"
#include "KChartPaneWnd.h"
#include "PaneRecord.h"
#include "TAChartStepTimer.h"
#include "ToolMgr.h"
#include "ToolDrawAttr.h"
#include "TAChartWnd.h"

// The area goes last, after the indicator and three parameters: ID 7 with 5, 20, 60 in area 2
// gives "7,5,20,60,2". ParseAreaKey counts the four commas and TrimAreaKey cuts the end, so all
// three must change together.
CString CTAChartWnd::FormatAreaKey(const CSubChartSetting& sub, int nArea) {
  CString key;
  key.Format("%d,%d,%d,%d,%d", sub.GetID(1), sub.GetParam(0), sub.GetParam(1), sub.GetParam(2), nArea);
  return key;
}

// Area 0 is the main chart with its fixed key; areas from 1 up index the shown sub charts, so area
// 1 is subs[0]. strOut is left alone on FALSE.
BOOL CTAChartWnd::GetAreaKeyText(int nArea, CString& strOut) {
  if (!GetModeData()) return FALSE;
  if (nArea == 0) {
    strOut = "2";
    return TRUE;
  }
  const std::vector<CSubChartSetting*> subs = ShownSubSettings();
  if (nArea < 1 || nArea > static_cast<int>(subs.size())) return FALSE;
  strOut = FormatAreaKey(*subs[size_t(nArea - 1)], nArea);
  return TRUE;
}

// Takes four forms in this order: the main key gives 0, "4" gives -1, a key with four commas gives
// its last digit, and anything else is matched as an older key, with nNoMatch when no sub chart
// fits.
int CTAChartWnd::ParseAreaKey(const CString& key, LPCSTR lpszMainKey, const std::vector<CSubChartSetting*>& subs,
                              int nNoMatch) {
  if (key.CompareNoCase(lpszMainKey) == 0) return 0;
  if (key.CompareNoCase("4") == 0) return -1;
  int commas = 0;
  for (int i = 0; i < key.GetLength(); i++) commas += key[i] == ',';
  if (commas == 4) {
    // The stored digit is returned without looking at subs, so "7,5,20,60,2" gives 2 even when
    // that indicator is no longer shown there. A last character that is no digit gives 0.
    const char c = key.IsEmpty() ? 0 : key[key.GetLength() - 1];
    return c >= '0' && c <= '9' ? c - '0' : 0;
  }
  // An older key: the indicator and its parameters, matched against the shown sub charts.
  std::vector<CString> parts;
  int start = 0;
  while (static_cast<int>(parts.size()) < 4) {
    const int comma = key.Find(',', start);
    // The fourth part takes the rest of the text, commas included. A key with fewer than four
    // parts can match no sub chart.
    if (comma < 0 || static_cast<int>(parts.size()) == 3) {
      parts.push_back(key.Mid(start));
      break;
    }
    parts.push_back(key.Mid(start, comma - start));
    start = comma + 1;
  }
  for (size_t i = 0; i < subs.size(); i++) {
    const int values[4] = {subs[i]->GetID(1), subs[i]->GetParam(0), subs[i]->GetParam(1), subs[i]->GetParam(2)};
    bool same = parts.size() == 4;
    for (size_t k = 0; same && k < 4; k++) {
      CString v;
      v.Format("%d", values[k]);
      same = v == parts[k];
    }
    if (same) return static_cast<int>(i) + 1;
  }
  return nNoMatch;
}

// Cuts the comma and the one-digit area, so "7,5,20,60,2" becomes "7,5,20,60", the older form that
// ParseAreaKey matches by indicator and parameters. The main key and texts shorter than two
// characters stay whole.
void CTAChartWnd::TrimAreaKey(CString& strText, LPCSTR lpszMainKey) {
  if (strText.CompareNoCase(lpszMainKey) == 0 || strText.GetLength() < 2) return;
  strText = strText.Left(strText.GetLength() - 2);
}

// Without mode data there are no sub charts to match, and an older key then falls back to the main
// area, 0.
int CTAChartWnd::ParseAreaKeyText(LPCSTR lpszKey, int) {
  return ParseAreaKey(lpszKey ? lpszKey : "", "2", GetModeData() ? ShownSubSettings() : std::vector<CSubChartSetting*>(),
                      0);
}

void CTAChartWnd::TrimAreaKeyText(CString& strText) { TrimAreaKey(strText, "2"); }

// Points the drawn figures' anchors at the bars now loaded, by date and time. With nFull 0 only
// indexes outside the data are searched again; otherwise any anchor not on its own bar is. TRUE
// means the tool list existed, not that something moved.
BOOL CTAChartWnd::SyncToolData(int nFull) {
  IToolDataRecord* pRecord = GetPaneRecord();
  CToolDrawAttrList* pList = pRecord ? pRecord->GetToolDataList() : nullptr;
  if (!pList) return FALSE;
  const int nFreq = GetEffectiveFreq(GetStockKey(), GetModeData());
  const int count = m_obj.GetDataCount();
  std::vector<CTAObj::DateTime> bars;
  bars.reserve(size_t(count));
  for (int i = 0; i < count; i++) bars.push_back({m_obj.GetBar(i)->date, m_obj.GetBar(i)->time});
  bool changed = false;
  for (CToolDrawAttr& fig : *pList) {
    if (fig.m_nNumber != nFreq) continue;  // drawn at another frequency: not ours to move
    for (CToolAnchor& a : fig.m_anchors) {
      // An index from a page file is trusted only while it is that anchor's bar.
      const bool onItsBar = a.m_nBar >= 0 && a.m_nBar < count &&
                            CTAObj::FindBarInRange(bars, a.m_nBar, a.m_nBar, a.m_nDate, a.m_nTime, nFreq, count) ==
                                a.m_nBar;
      // With 200 bars, an anchor at 150 whose date belongs to bar 140 is kept when nFull is 0 and
      // moved to 140 when it is set; one at 250 is searched either way.
      if (onItsBar || (!nFull && a.m_nBar >= 0 && a.m_nBar < count)) continue;
      if (a.m_nDate <= 0) continue;  // no point to find: left as it is
      int found = CTAObj::FindBarInRange(bars, 0, count - 1, a.m_nDate, a.m_nTime, nFreq, count);
      // A bar the window's block does not hold names no bar: found again by its date once held.
      if (found < 0 && nFull && m_obj.IsFixedWindow()) found = -1;
      else if (found < 0) continue;
      // In a full pass on the fixed window, found may be -1 here and replaces the old index; the
      // anchor's date and time stay, so a later pass can find the bar.
      if (found != a.m_nBar) {
        a.m_nBar = found;
        changed = true;
      }
    }
  }
  // Saved once after all figures, and not at all when every index already fitted.
  if (changed) pRecord->SaveToolData();
  return TRUE;
}

// The steps depend on their order: the reserve width shapes the plot rectangle the markers are
// computed in, and a marker failure stops before the ranges and titles. pOut is written only on a
// change, so the caller must set it beforehand.
BOOL CTAChartWnd::CalcKChartInfo(int nFlag, int* pOut) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData()) return FALSE;
  CTAChartStepTimer timer(pKey);
  // Slots counted by the window only on the fixed block; held bars fill the plot.
  if (m_obj.IsFixedWindow()) {
    CalcChartReserveWidth(m_rcPane[0], CTAObj::GetBarWidth(m_obj.GetZoom()) + 2);
  } else {
    // Both copies are cleared, since the window's own width feeds GetPlotRect below and the chart
    // object keeps another.
    m_nReserveWidth = 0;
    m_obj.SetReserveWidth(0);
  }
  timer.Check(2, "[%s]TAChartWnd CalcKChartInfo(CalcChartReserveWidth) over elapse([%d]millisecs)!");
  const BOOL marks = m_obj.CalcDeductionMarkers(CTAObj::GetPlotRect(m_rcPane[0], m_nReserveWidth));
  timer.Check(2, "[%s]TAChartWnd CalcKChartInfo(CalcMABackInfo) over elapse([%d]millisecs)!");
  if (!marks) return FALSE;
  // The two range steps time themselves.
  const BOOL changed = CalcKChartInfo(BOOL(nFlag != 0));
  // Leaves the range steps' time out of the title step's measurement.
  timer.Restart();
  CalcTATitleRect();
  timer.Check(2, "[%s]TAChartWnd CalcKChartInfo(CalcTATitleRect) over elapse([%d]millisecs)!");
  if (changed && pOut) *pOut = 1;
  return TRUE;
}

namespace {

// Falls back from the mode data's font 1 to the chart font, and with neither measures in the font
// already selected in the DC.
int AxisFontHeight(CDC* pDC, CKChartModeData* pData, CFont* pChartFont) {
  CFontRef* pRef = pData ? pData->GetFont(1) : nullptr;
  CFont* pFont = pRef && pRef->GetFont() ? pRef->GetFont() : pChartFont;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int h = pDC->GetTextExtent("9", 1).cy;
  if (pOld) pDC->SelectObject(pOld);
  return h;
}

}  // namespace

BOOL CTAChartWnd::DrawTooSmallPanes(CDC* pDC) {
  const int n = GetPaneCount();
  const int fontH = AxisFontHeight(pDC, GetModeData(), GetChartFont());
  // Each pane needs a text line plus 2 pixels, less 2 at the end: a font height of 12 and 4 panes
  // need 54, so at 53 only the frames are drawn and TRUE is returned.
  if (m_rcChart.Height() >= (fontH + 2) * n - 2) return FALSE;
  const COLORREF frame = m_obj.GetColor(70);
  for (int i = 0; i < std::min(n, 5); i++) {
    const CRect rc = PaneRect(i);
    pDC->Draw3dRect(&rc, frame, frame);
  }
  if (!m_rcNewsPanel.IsRectEmpty()) {
    pDC->Draw3dRect(&m_rcNewsPanel, frame, frame);
    if (m_wndNewsPanel.m_hWnd) m_wndNewsPanel.Invalidate(FALSE);
  }
  if (CToolMgr* pMgr = GetToolMgr(); pMgr && !IsToolDrawSuppressed()) pMgr->DrawActiveTool(this, pDC, 0);
  FeedInspector();
  return TRUE;
}

BOOL CTAChartWnd::FrameTooSmallPane(CDC* pDC, const CRect& rcPane) {
  // The same idea for a single pane: TRUE means it got just its frame, having no width or less
  // than one line of axis text.
  if (rcPane.Width() > 0 && rcPane.Height() >= AxisFontHeight(pDC, GetModeData(), GetChartFont())) return FALSE;
  pDC->Draw3dRect(&rcPane, m_obj.GetColor(70), m_obj.GetColor(70));
  return TRUE;
}

void CTAChartWnd::DrawActivePaneFrame(CDC* pDC) {
  CKChartModeData* pData = GetModeData();
  const int n = GetPaneCount();
  if (!pData || n <= 0) return;
  // The stored active pane may exceed the current count: 4 with three panes frames the last one,
  // 2.
  const CRect rc = PaneRect(std::clamp(pData->GetActivePane(), 0, n - 1));
  if (rc.IsRectEmpty()) return;
  CPen pen(PS_SOLID, 1, m_obj.GetColor(349));
  CPen* pOldPen = pDC->SelectObject(&pen);
  // The null brush leaves the pane's drawn contents visible inside the rectangle.
  CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  pDC->Rectangle(&rc);
  pDC->SelectObject(pOldPen);
  if (pOldBrush) pDC->SelectObject(pOldBrush);
}

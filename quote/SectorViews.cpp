#include "SectorViews.h"

#include <algorithm>
#include <cmath>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "SectorModeData.h"
#include "SectorPaneWnd.h"
#include "zephStock.h"

namespace {

constexpr UINT kIdsFirstCaption = 44040;
constexpr UINT kIdsChartCaption = 44049;
constexpr int kNoValue = static_cast<int>(0x80000000u);
// The quote field of each column after the name: last, change, change %,
// volume, open, high, low, time.
constexpr int kFields[] = {0, 48, 78, 79, 52, 7, 8, 9, 47};
constexpr const char* kSamples[] = {"國國國國國", "99999.99", "-9999.99", "-99.99%", "99999999",
                                    "99999.99", "99999.99", "99999.99", "99:99:99"};

CSectorPaneWnd* PaneOf(const CWnd* w) {
  return w && w->m_hWnd ? dynamic_cast<CSectorPaneWnd*>(w->GetParent()) : nullptr;
}

CFont* PaneFont(const CWnd* w, int nRole) {
  CSectorPaneWnd* p = PaneOf(w);
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  CFontRef* f = d ? d->GetFont(nRole) : nullptr;
  return f ? f->GetFont() : nullptr;
}

int TrendColor(CStockKey* k) {
  if (!k) return 21;
  const int chg = k->GetField(78);
  return chg == kNoValue || chg == 0 ? 27 : chg > 0 ? 28 : 29;
}

void DrawKeyLines(CWnd* w, CDC* pDC, const CRect& rc, CStockKey* k, LPCSTR caption) {
  pDC->FillSolidRect(&rc, SectorColor(w, 20));
  CFont* pFont = PaneFont(w, 0);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const int h = std::max(12, static_cast<int>(pDC->GetTextExtent("國").cy) + 4);
  CRect line(rc.left + 4, rc.top + 2, rc.right - 4, rc.top + 2 + h);
  pDC->SetTextColor(SectorColor(w, 21));
  pDC->DrawText(caption, &line, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (k) {
    static const int fields[] = {48, 78, 79, 52};
    for (int f : fields) {
      line.OffsetRect(0, h);
      if (line.top >= rc.bottom) break;
      CString text;
      if (k->GetFieldString(f, text) == kNoValue) text = "--";
      pDC->SetTextColor(SectorColor(w, f == 52 ? 21 : TrendColor(k)));
      pDC->DrawText(text, &line, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
  }
  pDC->SetBkMode(mode);
  if (pOld) pDC->SelectObject(pOld);
}

}  // namespace

COLORREF SectorColor(CWnd* pWnd, int n) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = fn && pWnd ? fn(pWnd) : nullptr;
  if (p) return p->GetColor(n);
  return n == 20 || n == 58 ? RGB(0, 0, 0) : n == 28 ? RGB(255, 0, 0) : n == 29 ? RGB(0, 192, 0) : RGB(192, 192, 192);
}

BOOL SectorMeasure(CStockKey* pKey, int nType, double* pValue) {
  if (!pKey || !pValue) return FALSE;
  if (nType == 1) {
    const int last = pKey->GetField(48), ref = pKey->GetField(6);
    if (last == kNoValue || ref == kNoValue || ref <= 0) return FALSE;
    *pValue = (last - ref) * 100.0 / ref;
    return TRUE;
  }
  const int vol = pKey->GetField(52);
  if (vol == kNoValue) return FALSE;
  if (nType == 2) {
    *pValue = vol;
    return TRUE;
  }
  const int last = pKey->GetField(48);
  if (last == kNoValue) return FALSE;
  *pValue = static_cast<double>(vol) * last;
  return TRUE;
}

// ---- CSectorGrid

BEGIN_MESSAGE_MAP(CSectorGrid, CGridWndBase)
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CSectorPaneWnd* CSectorGrid::Pane() const { return PaneOf(this); }
CFont* CSectorGrid::Font(int nRole) const { return PaneFont(this, nRole); }

int CSectorGrid::Field(int nCol) const {
  if (m_nColumns == 10) {
    if (nCol == 1) return -1;  // the chart column
    if (nCol > 1) nCol--;
  }
  return nCol >= 0 && nCol < kColumns ? kFields[nCol] : -2;
}

void CSectorGrid::Setup(int nColumns) {
  m_nColumns = nColumns == 10 ? 10 : kColumns;
  if (!m_hWnd) return;
  ClearColumns();
  CClientDC dc(this);
  for (int c = 0; c < m_nColumns; c++) {
    const int f = Field(c);
    CString caption;
    int sample = 0;
    if (f == -1) {
      caption.LoadString(kIdsChartCaption);
    } else {
      sample = m_nColumns == 10 && c > 1 ? c - 1 : c;
      caption.LoadString(kIdsFirstCaption + static_cast<UINT>(sample));
    }
    CFont* pFont = Font(sample == 0 ? 0 : 1);
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    const int w = f == -1 ? 80 : static_cast<int>(dc.GetTextExtent(kSamples[sample]).cx) + 8;
    if (pOld) dc.SelectObject(pOld);
    AddColumn(caption, w);
  }
  SetFixedColumns(1);
  SetFirstColumn(1);
}

void CSectorGrid::DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) {
  if (!pDC || !pRect) return;
  CRect rc(*pRect);
  rc.DeflateRect(1, 1);
  pDC->FillSolidRect(&rc, SectorColor(this, 50));
  pDC->Draw3dRect(&rc, SectorColor(this, 52), SectorColor(this, 53));
  GRIDCOLUMNINFO info;
  if (!GetColumnInfo(nCol, &info)) return;
  CFont* pOld = Font(0) ? pDC->SelectObject(Font(0)) : nullptr;
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF old = pDC->SetTextColor(SectorColor(this, 21));
  rc.DeflateRect(3, 0);
  pDC->DrawText(info.strCaption, &rc,
                (nCol == 0 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SetTextColor(old);
  pDC->SetBkMode(mode);
  if (pOld) pDC->SelectObject(pOld);
}

void CSectorGrid::SetTopRow(int n) {
  m_nTop = std::max(0, std::min(n, std::max(0, m_nRows - 1)));
  if (m_hWnd) Invalidate(FALSE);
}

int CSectorGrid::GetTextHeight() {
  if (!m_hWnd) return 12;
  CClientDC dc(this);
  CFont* pOld = Font(0) ? dc.SelectObject(Font(0)) : nullptr;
  const int h = dc.GetTextExtent("國").cy;
  if (pOld) dc.SelectObject(pOld);
  return std::max(h, 8);
}

int CSectorGrid::GetRowHeight() { return GetTextHeight() + 4; }
int CSectorGrid::GetMinHeight() { return (IsHeaderShown() ? GetHeaderHeight() : 0) + 2 * GetRowHeight(); }
int CSectorGrid::GetFullHeight() { return (IsHeaderShown() ? GetHeaderHeight() : 0) + m_nRows * GetRowHeight(); }

BOOL CSectorGrid::CanScroll() { return m_hWnd && m_nRows > GetRowsPerPage(); }

void CSectorGrid::SelectSymbol(const CString& strID) {
  m_nSel = -1;
  CSectorPaneWnd* p = Pane();
  if (!p) return;
  for (int r = 0; r < m_nRows && !strID.IsEmpty(); r++) {
    char id[64] = "";
    p->GetRowSymbolID(r, id);
    if (strID.CompareNoCase(id) == 0) {
      m_nSel = r;
      break;
    }
  }
  // Without the symbol the first member becomes the active one.
  if (m_nSel < 0 && m_nRows > 0) {
    m_nSel = 0;
    char id[64] = "";
    p->GetRowSymbolID(0, id);
    if (CSectorModeData* d = p->GetSectorModeData()) d->SetActiveSymbolID(0, id);
  }
  if (m_hWnd) Invalidate(FALSE);
}

CString CSectorGrid::CellText(int nRow, int nCol) {
  CSectorPaneWnd* p = Pane();
  CString text;
  if (!p) return text;
  const int row = m_nTop + nRow;
  const int f = Field(nCol);
  if (f == 0) {
    p->GetRowDisplayName(row, text);
    return text;
  }
  CStockKey* k = f > 0 ? p->GetRowStockKey(row) : nullptr;
  if (k && k->GetFieldString(f, text) == kNoValue) text = "--";
  return text;
}

void CSectorGrid::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  if (pDC && pRowRect)
    pDC->FillSolidRect(pRowRect, SectorColor(this, m_nTop + nRow == m_nSel ? 58 : 20));
  CGridWndBase::DrawRow(nRow, pRowRect, pDC);
}

void CSectorGrid::DrawCell(int nRow, int nCol, RECT* pRect, CDC* pDC) {
  CSectorPaneWnd* p = Pane();
  if (!pDC || !pRect || !p || m_nTop + nRow >= m_nRows) return;
  CRect rc(*pRect);
  const int f = Field(nCol);
  CStockKey* k = p->GetRowStockKey(m_nTop + nRow);
  if (f == -1) {
    // The chart column: the change as a bar from the middle.
    double v = 0;
    if (SectorMeasure(k, 1, &v)) {
      const int mid = rc.CenterPoint().x;
      const int len = static_cast<int>(std::min(1.0, std::fabs(v) / 10.0) * (rc.Width() / 2 - 2));
      CRect bar(v >= 0 ? mid : mid - len, rc.top + 3, v >= 0 ? mid + len : mid, rc.bottom - 3);
      pDC->FillSolidRect(&bar, SectorColor(this, v >= 0 ? 28 : 29));
    }
    return;
  }
  CString text = CellText(nRow, nCol);
  CFont* pFont = Font(f == 0 ? 0 : 1);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const int color = f == 0 || f == 52 || f == 47 ? 21 : TrendColor(k);
  const COLORREF old = pDC->SetTextColor(SectorColor(this, color));
  rc.DeflateRect(2, 0);
  pDC->DrawText(text, &rc, (f == 0 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SetTextColor(old);
  pDC->SetBkMode(mode);
  if (pOld) pDC->SelectObject(pOld);
}

void CSectorGrid::DrawToDC(CDC* pDC, int) {
  if (pDC && m_hWnd) PaintAll(pDC);
}

void CSectorGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  int row = -1, col = -1;
  CRect cell;
  if (HitTest(point.x, point.y, &row, &col, &cell) && row >= 0 && m_nTop + row < m_nRows) {
    m_nSel = m_nTop + row;
    if (CSectorPaneWnd* p = Pane()) p->SelectRow(m_nSel);
    Invalidate(FALSE);
  }
  CGridWndBase::OnLButtonDown(nFlags, point);
}

void CSectorGrid::OnRButtonDown(UINT nFlags, CPoint point) {
  CGridWndBase::OnRButtonDown(nFlags, point);
}

BOOL CSectorGrid::OnMouseWheel(UINT, short zDelta, CPoint) {
  SetTopRow(m_nTop + (zDelta > 0 ? -1 : 1));
  return TRUE;
}

// ---- CSectorBarChartWnd

BEGIN_MESSAGE_MAP(CSectorBarChartWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CSectorPaneWnd* CSectorBarChartWnd::Pane() const { return PaneOf(this); }

BOOL CSectorBarChartWnd::Create(CWnd* pParent, UINT nID) {
  return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, nID);
}

BOOL CSectorBarChartWnd::RecalcScale() {
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  if (!d) return FALSE;
  double most = 0;
  for (int r = 0; r < p->GetSymbolCount(); r++) {
    double v = 0;
    if (SectorMeasure(p->GetRowStockKey(r), d->GetType(), &v)) most = std::max(most, std::fabs(v));
  }
  if (d->GetType() == 1) most = std::max(1.0, std::ceil(most));
  const BOOL changed = most != m_dMax;
  m_dMax = most;
  return changed;
}

CRect CSectorBarChartWnd::GetItemRect(int nRow) {
  CSectorPaneWnd* p = Pane();
  const int n = p ? p->GetSymbolCount() : 0;
  if (!m_hWnd || nRow < 0 || nRow >= n) return CRect();
  CRect rc;
  GetClientRect(&rc);
  const int w = std::max(1, rc.Width() / n);
  return CRect(rc.left + nRow * w, rc.top, rc.left + (nRow + 1) * w, rc.bottom);
}

int CSectorBarChartWnd::HitRow(CPoint pt) {
  CSectorPaneWnd* p = Pane();
  for (int r = 0; p && r < p->GetSymbolCount(); r++)
    if (GetItemRect(r).PtInRect(pt)) return r;
  return -1;
}

void CSectorBarChartWnd::Draw(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(&rc, SectorColor(this, 20));
  CSectorPaneWnd* p = Pane();
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  if (!d || p->IsSplitterDragging()) return;
  const int n = p->GetSymbolCount();
  if (n <= 0) return;
  CFont* pFont = PaneFont(this, 0);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int textH = static_cast<int>(pDC->GetTextExtent("國").cy) + 2;
  const bool signedScale = d->GetType() == 1;
  const int top = rc.top + textH, bottom = rc.bottom - textH;
  const int base = signedScale ? (top + bottom) / 2 : bottom;
  const int half = signedScale ? (bottom - top) / 2 : bottom - top;
  CPen axis(PS_SOLID, 1, SectorColor(this, 2));
  CPen* pOldPen = pDC->SelectObject(&axis);
  pDC->MoveTo(rc.left, base);
  pDC->LineTo(rc.right, base);
  pDC->SelectObject(pOldPen);
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const CString active = d->GetActiveSymbolID(0);
  for (int r = 0; r < n; r++) {
    CRect item = GetItemRect(r);
    item.OffsetRect(rc.left, rc.top);
    double v = 0;
    CStockKey* k = p->GetRowStockKey(r);
    if (SectorMeasure(k, d->GetType(), &v) && m_dMax > 0 && half > 0) {
      const int len = static_cast<int>(std::fabs(v) / m_dMax * half);
      CRect bar(item.left + 2, v >= 0 ? base - len : base, item.right - 2, v >= 0 ? base : base + len);
      pDC->FillSolidRect(&bar, SectorColor(this, !signedScale ? 27 : v >= 0 ? 28 : 29));
    }
    CString name;
    p->GetRowDisplayName(r, name);
    char id[64] = "";
    p->GetRowSymbolID(r, id);
    CRect label(item.left, bottom, item.right, rc.bottom);
    if (label.Width() < pDC->GetTextExtent("國國").cx) continue;
    pDC->SetTextColor(SectorColor(this, active.CompareNoCase(id) == 0 ? 23 : 21));
    pDC->DrawText(name, &label, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  pDC->SetBkMode(mode);
  if (pOld) pDC->SelectObject(pOld);
}

void CSectorBarChartWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  Draw(&dc, rc);
}

void CSectorBarChartWnd::DrawToDC(CDC* pDC, int) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  Draw(pDC, rc);
}

void CSectorBarChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CSectorPaneWnd* p = Pane();
  const int r = HitRow(point);
  if (p && r >= 0) {
    char id[64] = "";
    p->GetRowSymbolID(r, id);
    p->SetChartActiveSymbol(id);
    Invalidate(FALSE);
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void CSectorBarChartWnd::OnRButtonDown(UINT nFlags, CPoint point) { CWnd::OnRButtonDown(nFlags, point); }

// ---- CSectorTypeTabCtrl

void CSectorTypeTabCtrl::FillTabs(BOOL bNationalIndex) {
  DeleteAllItems();
  const int n = bNationalIndex ? 1 : 3;
  for (int i = 0; i < n; i++) {
    CString s;
    s.LoadString(40311 + static_cast<UINT>(i));
    InsertItem(-1, s);
  }
  ShowMenuButton(!bNationalIndex);
  if (m_hWnd) RecalcLayout();
  CSectorPaneWnd* p = PaneOf(this);
  CSectorModeData* d = p ? p->GetSectorModeData() : nullptr;
  SelectTypeTab(d ? d->GetType() : 1);
}

void CSectorTypeTabCtrl::SelectTypeTab(int nType) {
  if (nType - 1 >= 0 && nType - 1 < GetItemCount() && GetCurSel() != nType - 1) SetCurSel(nType - 1, FALSE);
}

// ---- CSectorIdxInfo

BEGIN_MESSAGE_MAP(CSectorIdxInfo, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CSectorPaneWnd* CSectorIdxInfo::Pane() const { return PaneOf(this); }

BOOL CSectorIdxInfo::Create(CWnd* pParent, UINT nID) {
  return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, nID);
}

void CSectorIdxInfo::SetShowHeader(BOOL b) {
  if (b == m_bShowHeader) return;
  m_bShowHeader = b;
  if (m_bEnabled && m_hWnd) Invalidate(FALSE);
}

void CSectorIdxInfo::SetShowUpDownSymbol(BOOL b) {
  if (b == m_bShowUpDown) return;
  m_bShowUpDown = b;
  if (m_bEnabled && m_hWnd) Invalidate(FALSE);
}

void CSectorIdxInfo::ShowData(BOOL bShow) {
  if (!m_hWnd) return;
  if (bShow) {
    SetTimer(1, 3000, nullptr);
    Invalidate(FALSE);
  } else {
    KillTimer(1);
  }
}

void CSectorIdxInfo::OnTimer(UINT_PTR nID) {
  if (nID == 1) Invalidate(FALSE);
}

CStockKey* CSectorIdxInfo::GetShownKey() {
  CSectorPaneWnd* p = Pane();
  if (!p) return nullptr;
  // The active member; the second index where the group has one.
  if (CStockKey* k = p->GetIndexKey(1)) return k;
  return p->GetInfoStockKey(1);
}

CStockKey* CSectorIdxInfoFI::GetShownKey() {
  CSectorPaneWnd* p = Pane();
  return p ? p->GetIndexKey(0) : nullptr;
}

void CSectorIdxInfo::Draw(CDC* pDC, const CRect& rc) {
  CSectorPaneWnd* p = Pane();
  if (p && p->IsSplitterDragging()) return;
  CStockKey* k = GetShownKey();
  CString caption;
  if (k) k->GetName(caption);
  DrawKeyLines(this, pDC, rc, k, caption);
}

void CSectorIdxInfo::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  Draw(&dc, rc);
}

void CSectorIdxInfo::DrawToDC(CDC* pDC, int) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  Draw(pDC, rc);
}

// ---- CSectorDynamicChartWnd

BEGIN_MESSAGE_MAP(CSectorDynamicChartWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CSectorPaneWnd* CSectorDynamicChartWnd::Pane() const { return PaneOf(this); }

BOOL CSectorDynamicChartWnd::Create(CWnd* pParent, UINT nID) {
  return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, nID);
}

void CSectorDynamicChartWnd::Draw(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(&rc, SectorColor(this, 20));
  CSectorPaneWnd* p = Pane();
  if (!p || p->IsSplitterDragging() || rc.Width() < 10 || rc.Height() < 10) return;
  // Each member at (change %, volume share of the group's largest).
  const int n = p->GetSymbolCount();
  double maxVol = 0, maxChg = 1;
  for (int r = 0; r < n; r++) {
    double v = 0;
    if (SectorMeasure(p->GetRowStockKey(r), 2, &v)) maxVol = std::max(maxVol, v);
    if (SectorMeasure(p->GetRowStockKey(r), 1, &v)) maxChg = std::max(maxChg, std::fabs(v));
  }
  CPen axis(PS_SOLID, 1, SectorColor(this, 2));
  CPen* pOld = pDC->SelectObject(&axis);
  const int midX = rc.CenterPoint().x;
  pDC->MoveTo(midX, rc.top);
  pDC->LineTo(midX, rc.bottom);
  pDC->SelectObject(pOld);
  for (int r = 0; r < n && maxVol > 0; r++) {
    double chg = 0, vol = 0;
    CStockKey* k = p->GetRowStockKey(r);
    if (!SectorMeasure(k, 1, &chg) || !SectorMeasure(k, 2, &vol)) continue;
    const int x = midX + static_cast<int>(chg / maxChg * (rc.Width() / 2 - 4));
    const int y = rc.bottom - 4 - static_cast<int>(vol / maxVol * (rc.Height() - 8));
    pDC->FillSolidRect(CRect(x - 2, y - 2, x + 3, y + 3), SectorColor(this, chg >= 0 ? 28 : 29));
  }
}

void CSectorDynamicChartWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  Draw(&dc, rc);
}

void CSectorDynamicChartWnd::DrawToDC(CDC* pDC, int) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  Draw(pDC, rc);
}

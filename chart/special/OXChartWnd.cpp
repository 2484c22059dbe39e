// The point-and-figure chart window: reads the symbol's records at the
// chart's frequency, builds the columns and draws them on a grid of square
// boxes, the newest column at the right.
#include <algorithm>
#include <cstdio>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "FontRef.h"
#include "KChartModeData.h"
#include "SpecialChartWnd.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(COXChartWnd, CTABaseWnd)

BEGIN_MESSAGE_MAP(COXChartWnd, CTABaseWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

CFont* ChartFont(CKChartModeData* pData) {
  CFontRef* pRef = pData ? pData->GetFont(1) : nullptr;
  CFont* pFont = pRef ? pRef->GetFont() : nullptr;
  return pFont ? pFont : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

COLORREF SchemeColor(CWnd* pWnd, int n, COLORREF fallback) {
  IColorScheme* pScheme = GetColorScheme(pWnd);
  return pScheme ? pScheme->GetColor(n) : fallback;
}

// A box price (four decimals) as the symbol writes its prices.
CString PriceText(int nValue, int nDecimals) {
  CString s;
  s.Format("%.*f", std::clamp(nDecimals, 0, 4), nValue * 0.0001);
  return s;
}

}  // namespace

void COXChartWnd::ApplySettings() {
  CTABaseWnd::ApplySettings();
  LoadData();
}

void COXChartWnd::LoadData() {
  CKChartModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  if (!pData || !pKey) return;
  const int nFreq = GetEffectiveFreq(pKey, pData);
  CMainChartSetting* pMain = pData->GetMainChartSetting(pData->GetFreq());
  const int nDecimals = pKey->GetDecimalPt();
  // The percentage box takes the newest day's close.
  int nClose = 0;
  {
    ZephHistData* p = nullptr;
    if (pKey->GetNewHistData(8, -1, 0, 1, 0, &p, TRUE, FALSE) == 1 && p) nClose = p[0].close;
    delete[] p;
  }
  m_data.SetParams(pMain ? pMain->GetOX(0) : 1, pMain ? pMain->GetOX(1) : 50, pMain ? pMain->GetOX(2) : 3,
                   COXData::Normalise(nClose, nDecimals));
  const int nFirst = m_data.GetFirstVisible(), nVisible = m_data.GetVisibleCount();
  BOOL built = FALSE;
  if (nFreq == 1) {
    ZephHistTick* p = nullptr;
    const int n = pKey->GetNewTickData(-1, 0, kMaxBars, 0, &p, TRUE, FALSE);
    built = m_data.BuildFromTicks(p, n > 0 ? n : 0, nDecimals);
    delete[] p;
  } else {
    ZephHistData* p = nullptr;
    const int n = pKey->GetNewHistData(nFreq, -1, 0, kMaxBars, 0, &p, TRUE, FALSE);
    built = m_data.BuildFromBars(p, n > 0 ? n : 0, nDecimals);
    delete[] p;
  }
  // The view stays where the user scrolled it; at the newest it follows new columns.
  const int total = int(m_data.GetColumns().size());
  m_data.SetView(m_bAtNewest ? total - nVisible : nFirst, nVisible);
  Log()(64).Write("COXChartWnd::LoadData - %s frequency %d: %d columns, box %d, reversal %d", pKey->GetIDText(), nFreq,
                  total, m_data.GetBoxSize(), m_data.GetReversal());
  if (m_hWnd) Invalidate(FALSE);
  (void)built;
}

void COXChartWnd::OnQuoteNotify(int, const void*, int nAccepted) {
  if (nAccepted) LoadData();
}

bool COXChartWnd::HandleKeyDown(UINT nKey, UINT, UINT) {
  if (nKey != VK_LEFT && nKey != VK_RIGHT && nKey != VK_HOME && nKey != VK_END) return false;
  const int total = int(m_data.GetColumns().size());
  if (nKey == VK_HOME)
    m_data.SetView(0, m_data.GetVisibleCount());
  else if (nKey == VK_END)
    m_data.SetView(total, m_data.GetVisibleCount());
  else
    m_data.Scroll(nKey == VK_LEFT ? -1 : 1);
  m_bAtNewest = m_data.GetFirstVisible() + m_data.GetVisibleCount() >= total;
  if (m_hWnd) Invalidate(FALSE);
  return true;
}

void COXChartWnd::OnSize(UINT nType, int cx, int cy) {
  CTABaseWnd::OnSize(nType, cx, cy);
  Invalidate(FALSE);
}

void COXChartWnd::Paint(CDC* pDC, const CRect& rc) {
  const COLORREF back = SchemeColor(this, 20, RGB(0, 0, 0)), text = SchemeColor(this, 21, RGB(192, 192, 192));
  pDC->FillSolidRect(&rc, back);
  if (DrawNoDataNotice(pDC, rc)) return;
  CDCFontGuard font(pDC, ChartFont(GetModeData()));
  const CSize ch = pDC->GetTextExtent("9", 1);
  CStockKey* pKey = GetStockKey();
  const int nDecimals = pKey ? pKey->GetDecimalPt() : 2;
  const int axis = pDC->GetTextExtent("9999999.99", 10).cx + 6;
  m_rcTitle.SetRect(rc.left, rc.top, rc.right, rc.top + ch.cy + 4);
  m_rcPlot.SetRect(rc.left + 4, m_rcTitle.bottom + 2, rc.right - axis, rc.bottom - 4);
  m_rcAxis.SetRect(m_rcPlot.right, m_rcPlot.top, rc.right, m_rcPlot.bottom);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(text);
  CString title;
  if (pKey) {
    CString name;
    pKey->GetName(name);
    title.Format("%s %s  %s x %d", pKey->GetIDText(), (LPCSTR)name,
                 (LPCSTR)PriceText(m_data.GetBoxSize(), std::max(nDecimals, 2)), m_data.GetReversal());
  }
  pDC->TextOut(m_rcTitle.left + 4, m_rcTitle.top + 2, title);
  if (m_rcPlot.Width() <= kCell || m_rcPlot.Height() <= kCell) return;

  const std::vector<COXColumn>& cols = m_data.GetColumns();
  // As many columns as fit; square boxes, smaller when the price range needs more rows.
  const int fit = m_rcPlot.Width() / kCell;
  const int total = int(cols.size());
  m_data.SetView(m_bAtNewest ? total - fit : m_data.GetFirstVisible(), fit);
  const int first = m_data.GetFirstVisible(), shown = m_data.GetVisibleCount();
  if (shown <= 0) return;
  const int box = m_data.GetBoxSize();
  int lo = cols[size_t(first)].nBottom, hi = cols[size_t(first)].nTop;
  for (int i = first; i < first + shown; i++) {
    lo = std::min(lo, cols[size_t(i)].nBottom);
    hi = std::max(hi, cols[size_t(i)].nTop);
  }
  const int rows = (hi - lo) / box + 1;
  // Square boxes while the rows fit; flatter ones for a wide price range.
  const double cell = std::min<double>(kCell, double(m_rcPlot.Height()) / std::max(rows, 1));
  const int cw = kCell;
  auto rowTop = [&](int price) { return m_rcPlot.bottom - int(((price - lo) / box + 1) * cell); };

  // The value axis and its grid rows, one label a text line apart.
  const COLORREF grid = SchemeColor(this, 70, RGB(64, 64, 64));
  CPen gridPen(PS_DOT, 1, grid);
  CPen* pOld = pDC->SelectObject(&gridPen);
  const int step = std::max(1, int((ch.cy + 4) / cell) + 1);
  for (int r = 0; r < rows; r += step) {
    const int price = lo + r * box;
    const int y = rowTop(price) + int(cell / 2);
    if (y < m_rcPlot.top) break;
    pDC->MoveTo(m_rcPlot.left, y);
    pDC->LineTo(m_rcPlot.right, y);
    pDC->TextOut(m_rcAxis.left + 4, y - ch.cy / 2, PriceText(price, nDecimals));
  }
  pDC->SelectObject(pOld);

  const COLORREF up = SchemeColor(this, 28, RGB(255, 64, 64)), down = SchemeColor(this, 29, RGB(0, 192, 0));
  CPen upPen(PS_SOLID, 1, up), downPen(PS_SOLID, 1, down);
  CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&m_rcPlot);
  for (int i = 0; i < shown; i++) {
    const COXColumn& c = cols[size_t(first + i)];
    const int x = m_rcPlot.right - (shown - i) * cw;
    pDC->SelectObject(c.bRising ? &upPen : &downPen);
    for (int price = c.nBottom; price <= c.nTop; price += box) {
      const int y = rowTop(price);
      const int h = std::max(1, int(cell) - (cell >= 4 ? 2 : 0));
      const CRect b(x + 1, y + (cell >= 4 ? 1 : 0), x + cw - 1, y + (cell >= 4 ? 1 : 0) + h);
      if (c.bRising) {
        pDC->MoveTo(b.left, b.top);
        pDC->LineTo(b.right, b.bottom);
        pDC->MoveTo(b.right - 1, b.top);
        pDC->LineTo(b.left - 1, b.bottom);
      } else if (b.Height() >= 3) {
        pDC->Ellipse(&b);
      } else {
        // Too flat for a circle: its two sides.
        pDC->MoveTo(b.left, b.top);
        pDC->LineTo(b.left, b.bottom);
        pDC->MoveTo(b.right - 1, b.top);
        pDC->LineTo(b.right - 1, b.bottom);
      }
    }
  }
  pDC->RestoreDC(saved);
  pDC->SelectObject(pOldBrush);
}

void COXChartWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC mem;
  CBitmap bmp;
  if (mem.CreateCompatibleDC(&dc) && bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    CBitmap* pOld = mem.SelectObject(&bmp);
    Paint(&mem, rc);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
  } else {
    Paint(&dc, rc);
  }
}

void COXChartWnd::PrintTo(CDC* pDC, int) {
  CRect rc;
  GetClientRect(&rc);
  Paint(pDC, rc);
}

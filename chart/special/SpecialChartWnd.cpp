#include "SpecialChartWnd.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "FontRef.h"
#include "KChartModeData.h"
#include "ZephAppBase.h"

IMPLEMENT_DYNCREATE(COXChartWnd, CTABaseWnd)
IMPLEMENT_DYNCREATE(CDuelChartWnd, CTABaseWnd)
IMPLEMENT_DYNCREATE(CTLBChartWnd, CTABaseWnd)

BEGIN_MESSAGE_MAP(CSpecialChartWnd, CTABaseWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CSpecialChartWnd::DrawNotice(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  if (DrawNoDataNotice(pDC, rc)) return;
  IColorScheme* pScheme = GetColorScheme(this);
  pDC->FillSolidRect(&rc, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
  CFont* pOld = pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pScheme ? pScheme->GetColor(21) : RGB(192, 192, 192));
  const CString text = CString(GetChartName()) + "尚未提供";
  pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SelectObject(pOld);
}

void CSpecialChartWnd::OnPaint() {
  CPaintDC dc(this);
  DrawNotice(&dc);
}

void CSpecialChartWnd::PrintTo(CDC* pDC, int) { DrawNotice(pDC); }

// ---- three-line break

BEGIN_MESSAGE_MAP(CTLBChartWnd, CTABaseWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
constexpr int kTLBBars = 4000;  // ten years of days
constexpr int kSlot = 12;       // pixels a line takes at most before older lines scroll out
}

void CTLBChartWnd::ApplySettings() {
  CTABaseWnd::ApplySettings();
  LoadData();
}

void CTLBChartWnd::LoadData() {
  CStockKey* pKey = GetStockKey();
  m_obj.SetModeData(GetModeData());
  m_obj.SetColorScheme(GetColorScheme(this));
  std::vector<ZephHistData> bars;
  if (pKey) {
    ZephHistData* p = nullptr;
    const int n = pKey->GetNewHistData(m_obj.GetEffectiveFreq(pKey), -1, 0, kTLBBars, 0, &p, TRUE, FALSE);
    if (p && n > 0) bars.assign(p, p + n);
    delete[] p;
    m_obj.SetDecimals(pKey->GetDecimalPt());
  }
  // The newest bar is today's: it stays an instant bar.
  std::vector<ZephHistData> today;
  if (!bars.empty()) {
    today.push_back(bars.back());
    bars.pop_back();
  }
  m_nLastHistDate = bars.empty() ? 0 : bars.back().date;
  m_obj.SetHistBars(std::move(bars));
  m_obj.SetInstantBars(today);
  m_obj.BuildLines();
  m_obj.UpdateLinesByInstant();
  m_bResetRange = TRUE;
  if (m_hWnd) Invalidate(FALSE);
}

void CTLBChartWnd::UpdateLive() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  ZephHistData* p = nullptr;
  const int n = pKey->GetNewHistData(m_obj.GetEffectiveFreq(pKey), -1, 0, 1, 0, &p, TRUE, FALSE);
  std::vector<ZephHistData> today;
  if (p && n > 0) today.assign(p, p + n);
  delete[] p;
  // A new day: reload so yesterday joins the history.
  if (today.empty() || today.back().date <= m_nLastHistDate) {
    if (!today.empty() && today.back().date < m_nLastHistDate) LoadData();
    return;
  }
  m_obj.SetInstantBars(today);
  m_obj.UpdateLinesByInstant();
  if (m_hWnd) Invalidate(FALSE);
}

void CTLBChartWnd::OnQuoteNotify(int nKind, const void*, int nAccepted) {
  if (nKind == 4 || nKind == 5) UpdateLive();
  else if (nKind == 1 || nKind == 2 || (nKind == 10 && nAccepted)) LoadData();
}

namespace {
// Font role 1 of the settings; the stock font without one.
CFont* GetAxisFont(CKChartModeData* pData) {
  CFontRef* pRef = pData ? pData->GetFont(1) : nullptr;
  CFont* pFont = pRef ? pRef->GetFont() : nullptr;
  return pFont ? pFont : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}
}  // namespace

void CTLBChartWnd::Layout(CDC* pDC, const CRect& rc) {
  CKChartModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  m_obj.SetModeData(pData);
  // Measured in the font the axes draw with.
  CDCFontGuard font(pDC, GetAxisFont(pData));
  const CSize s9 = pDC->GetTextExtent("9", 1);
  const int h = std::max(1, int(s9.cy));
  const int axisWidth = int(pDC->GetTextExtent("99999.99", 8).cx) + 8;
  m_rcTitle = CRect(rc.left, rc.top, rc.right, rc.top + h + 6);
  m_rcTime = CRect(rc.left, rc.bottom - (h + h / 2 + 4), rc.right - axisWidth, rc.bottom);
  CRect body(rc.left, m_rcTitle.bottom, rc.right - axisWidth, m_rcTime.top);
  // The shown sub charts of the frequency, a fifth of the body each at most.
  m_subIDs.clear();
  if (pData)
    for (int i = 0; i < 6; i++) {
      CSubChartSetting* p = pData->GetSubChartSetting(pData->GetFreq(), i);
      if (!p) break;
      if (p->IsShown()) m_subIDs.push_back(p->GetID(1));
    }
  const int paneHeight = m_subIDs.empty() ? 0 : std::min(body.Height() / 5, body.Height() / 2 / int(m_subIDs.size()));
  m_rcSubs.clear();
  int top = body.bottom - paneHeight * int(m_subIDs.size());
  m_rcMain = CRect(body.left, body.top, body.right, top);
  for (size_t i = 0; i < m_subIDs.size(); i++, top += paneHeight)
    m_rcSubs.push_back(CRect(body.left, top, body.right, top + paneHeight));
  m_rcAxis = CRect(body.right, m_rcMain.top, rc.right, m_rcMain.bottom);
  // The newest lines that fit.
  const int plotWidth = CTATLBObj::GetPlotRect(m_rcMain, 0).Width();
  const int total = std::min(m_obj.GetLineCount(), std::max(1, plotWidth / kSlot));
  m_obj.SetVisible(m_obj.GetLineCount() - total, total);
  const BOOL bLog = pData && pData->GetCoordType() == 2;
  m_obj.SetLogScale(bLog);
  double upper = -1e8, lower = 1e8;
  m_obj.CalcMainChartRange(pKey, pData, m_rcMain, m_obj.GetLastVisibleLine(), &upper, &lower, m_bResetRange, bLog);
  m_bResetRange = FALSE;
  m_obj.CalcTimeAxisLabels(pDC, pKey, pData, m_rcMain, m_rcTime, 0, TRUE);
}

void CTLBChartWnd::Paint(CDC* pDC, const CRect& rc) {
  CKChartModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  m_obj.SetColorScheme(GetColorScheme(this));
  Layout(pDC, rc);
  pDC->FillSolidRect(&rc, m_obj.GetColor(20));
  // The title bar shows the newest visible line against the one before.
  CTLBTitleRecord records[3] = {};
  const int last = m_obj.GetLastVisibleLine();
  for (int k = 0; k < 3; k++) {
    const CTLBLine* p = m_obj.GetLine(last - 2 + k);
    if (!p) continue;
    records[k] = {1, p->nEndDate, p->nEndTime, 0, p->dVolume, 0, p->nClose, p->nOpen, p->nHigh, p->nLow, 0};
  }
  m_obj.DrawTitleBar(pDC, pKey, records, m_rcTitle, FALSE, m_obj.GetColor(21));
  CFont* pFont = GetAxisFont(pData);
  const int first = m_obj.GetFirstVisibleLine(), lastSlot = first + m_obj.GetTotalCount() - 1;
  const BOOL grid = pData && pData->GetShowGrid();
  m_obj.DrawMainChart(pDC, pKey, pData, m_rcMain, m_rcAxis, rc, grid, grid, 0, first, lastSlot, m_obj.GetColor(70),
                      pFont, m_obj.IsLogScale());
  for (const CRect& pane : m_rcSubs) {
    if (pane.Height() < 4) CTATLBObj::DrawChartFrame(pDC, pane, m_obj.GetColor(70));
    else m_obj.DrawSubChart(pDC, pKey, pData, pane, rc, grid, 0, first, lastSlot, m_obj.GetColor(70));
  }
  m_obj.DrawTimeAxis(pDC, m_rcTime, 0, first, lastSlot, m_obj.GetColor(74), pFont);
}

void CTLBChartWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (DrawNoDataNotice(&dc, rc)) return;
  Paint(&dc, rc);
}

void CTLBChartWnd::PrintTo(CDC* pDC, int) {
  CRect rc;
  GetClientRect(&rc);
  Paint(pDC, rc);
}

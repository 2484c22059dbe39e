#include "SpecialChartWnd.h"

#include "ColorScheme.h"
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

void CTLBChartWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (DrawNoDataNotice(&dc, rc)) return;
  CStockKey* pKey = GetStockKey();
  m_obj.Draw(&dc, rc, CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))),
             pKey ? pKey->GetIDText() : "");
}

void CTLBChartWnd::PrintTo(CDC* pDC, int) {
  CRect rc;
  GetClientRect(&rc);
  CStockKey* pKey = GetStockKey();
  m_obj.Draw(pDC, rc, CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))),
             pKey ? pKey->GetIDText() : "");
}

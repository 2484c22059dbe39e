#include "RateChartModuleWnd.h"

#include "ColorScheme.h"

namespace {
constexpr UINT kBtnWndID = 100;
}

BEGIN_MESSAGE_MAP(CRateChartModuleWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorSchemeChanged)
END_MESSAGE_MAP()

CRateChartModuleWnd::~CRateChartModuleWnd() {
  if (m_hWnd) DestroyWindow();
}

void CRateChartModuleWnd::SetPeriodSymbol(int nIndex, LPCSTR lpszID) {
  if (nIndex >= 0 && nIndex < BTNWND_PERIOD_COUNT) m_strPeriodSymbols[nIndex] = lpszID ? lpszID : "";
}

CString CRateChartModuleWnd::GetPeriodSymbol(int nIndex) const {
  return nIndex >= 0 && nIndex < BTNWND_PERIOD_COUNT ? m_strPeriodSymbols[nIndex] : CString();
}

void CRateChartModuleWnd::OnPeriodChange(int nIndex) {
  if (nIndex < 0 || nIndex >= BTNWND_PERIOD_COUNT || m_strPeriodSymbols[nIndex].IsEmpty()) return;
  SwitchSymbol(m_strPeriodSymbols[nIndex]);
}

int CRateChartModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndBtn.Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kBtnWndID))
    return -1;
  return 0;
}

// The strip takes the height its rows need at the window's width.
void CRateChartModuleWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (!m_wndBtn.GetSafeHwnd()) return;
  CRect rc;
  m_wndBtn.RecalcLayout(&rc, 0, 0, cx, cy, FALSE);
  m_wndBtn.MoveWindow(0, 0, cx, rc.Height(), TRUE);
}

LRESULT CRateChartModuleWnd::OnColorSchemeChanged(WPARAM wParam, LPARAM lParam) {
  if (m_wndBtn.GetSafeHwnd()) m_wndBtn.SendMessage(WM_COLORSCHEME_CHANGED, wParam, lParam);
  return 0;
}

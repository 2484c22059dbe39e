/*
 * Hosts a button strip with a control strip below it and switches the chart's symbol by period. A
 * strip button's command id becomes a period index, which picks the symbol stored by
 * SetPeriodSymbol and passes it to SwitchSymbol. Size changes stack the strips again, and scheme
 * changes restyle them.
 */
#include "RateChartModuleWnd.h"

#include "ColorScheme.h"
#include "DrawHelperHooks.h"

#include <algorithm>

namespace {
constexpr UINT kBtnWndID = 100;
constexpr UINT kCtrlWndID = 101;
constexpr UINT WM_STRIP_DATE = WM_USER + 500;  // 1524
}

BEGIN_MESSAGE_MAP(CRateChartModuleWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorSchemeChanged)
  ON_MESSAGE(WM_STRIP_DATE, OnStripDate)
  ON_COMMAND_RANGE(IDC_CTRLWND_FIRST, IDC_CTRLWND_LAST, OnStripButton)
END_MESSAGE_MAP()

CRateChartModuleWnd::~CRateChartModuleWnd() {
  // Destroys the window while this class's members, the two child strips among them, still exist.
  if (m_hWnd) DestroyWindow();
}

void CRateChartModuleWnd::SetPeriodSymbol(int nIndex, LPCSTR lpszID) {
  if (nIndex >= 0 && nIndex < BTNWND_PERIOD_COUNT) m_strPeriodSymbols[nIndex] = lpszID ? lpszID : "";
}

CString CRateChartModuleWnd::GetPeriodSymbol(int nIndex) const {
  return nIndex >= 0 && nIndex < BTNWND_PERIOD_COUNT ? m_strPeriodSymbols[nIndex] : CString();
}

void CRateChartModuleWnd::OnPeriodChange(int nIndex) {
  // A period without a symbol is ignored, so the chart keeps the one it has.
  if (nIndex < 0 || nIndex >= BTNWND_PERIOD_COUNT || m_strPeriodSymbols[nIndex].IsEmpty()) return;
  SwitchSymbol(m_strPeriodSymbols[nIndex]);
}

int CRateChartModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Children start with empty rectangles and get their places in OnSize; returning -1 makes the
  // creation of this window fail.
  if (!m_wndBtn.Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kBtnWndID))
    return -1;
  if (!m_wndCtrl.Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kCtrlWndID))
    return -1;
  StyleCtrlWnd();
  return 0;
}

// Fonts from the pane's settings (title role 1, body role 0) and the scheme's colours.
void CRateChartModuleWnd::StyleCtrlWnd() {
  if (!m_wndCtrl.GetSafeHwnd()) return;
  if (IBtnWndSettings* pSettings = GetBtnWndSettings()) {
    // A size of 0 or less counts as settings not yet filled, so defaults are restored before the
    // fonts are asked for.
    if (pSettings->GetFontSize() <= 0) pSettings->RestoreDefaults();
    m_wndCtrl.SetTitleFont(CFont::FromHandle(pSettings->GetFont(1)));
    m_wndCtrl.SetBodyFont(CFont::FromHandle(pSettings->GetFont(0)));
  }
  if (CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme(this)) {
    m_wndCtrl.SetBackColor(pScheme->GetColor(20));
    m_wndCtrl.SetTextColor(pScheme->GetColor(21));
  }
}

LRESULT CRateChartModuleWnd::OnStripDate(WPARAM, LPARAM lParam) {
  // lParam is a string pointer, so the text must stay alive until this handler has run.
  if (m_wndCtrl.GetSafeHwnd()) m_wndCtrl.SetDateText(reinterpret_cast<LPCSTR>(lParam));
  return 0;
}

// The first button gives index 0; OnPeriodChange drops indexes beyond the periods.
void CRateChartModuleWnd::OnStripButton(UINT nID) { OnPeriodChange(static_cast<int>(nID) - IDC_CTRLWND_FIRST); }

// The strip takes the height its rows need at the window's width.
void CRateChartModuleWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (!m_wndBtn.GetSafeHwnd()) return;
  CRect rc;
  m_wndBtn.RecalcLayout(&rc, 0, 0, cx, cy, FALSE);
  m_wndBtn.MoveWindow(0, 0, cx, rc.Height(), TRUE);
  if (!m_wndCtrl.GetSafeHwnd()) return;
  // The control strip below, as high as its rows at this width.
  m_wndCtrl.MoveWindow(0, rc.Height(), cx, std::max(cy - rc.Height(), 0), FALSE);
  // The strip was first given the full width and all remaining height, without repainting, so its
  // rows can be laid out at that width. Only then is the used height known, and the second move
  // trims to it and repaints.
  m_wndCtrl.LayoutControls();
  m_wndCtrl.MoveWindow(0, rc.Height(), cx, m_wndCtrl.GetUsedRect().Height(), TRUE);
}

LRESULT CRateChartModuleWnd::OnColorSchemeChanged(WPARAM wParam, LPARAM lParam) {
  if (m_wndBtn.GetSafeHwnd()) m_wndBtn.SendMessage(WM_COLORSCHEME_CHANGED, wParam, lParam);
  StyleCtrlWnd();
  return 0;
}

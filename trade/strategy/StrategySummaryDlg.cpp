/*
 * Keeps a four-column grid whose captions are set once at start, with payoff figures written to
 * column 1 by FillSummary and caller-supplied texts to column 3 by SetValueText. The range factor
 * sits in a spin control with a buddy edit; typed text is checked at each change and put back or
 * clamped when it breaks a limit. The recalculate button computes nothing here, it posts
 * WM_STRATEGY_CALC to the window given to SetCalcWnd. The calls that read or fill the pane test
 * for a window first, so before Create they do nothing or return a default.
 */
#include "StrategySummaryDlg.h"

#include <cmath>
#include <cstdlib>

#include "StrategyPayoff.h"
#include "StrategyText.h"

namespace {

const UINT kIdList = 1202, kIdSpin = 1222, kIdEdit = 1121, kIdRecalc = 759;
// The labels of columns 0 and 2 by row (0 none).
const UINT kLabels[CStrategySummaryDlg::kRows][2] = {
    {37339, 37354}, {37340, 37355}, {37341, 37356}, {37342, 37357}, {37343, 37358},
    {37344, 0},     {37345, 37371}, {37346, 0},     {37347, 0},     {37348, 0}};

}  // namespace

BEGIN_MESSAGE_MAP(CStrategySummaryDlg, CXTResizeDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CStrategySummaryDlg::CStrategySummaryDlg() : CXTResizeDialog(IDD_STRATEGY_SUMMARY) {}

// Modeless, which is why the class overrides OnOK and OnCancel with empty bodies: Enter and Esc
// must not end the pane.
BOOL CStrategySummaryDlg::Create(CWnd* pParent) { return CXTResizeDialog::Create(IDD_STRATEGY_SUMMARY, pParent); }

BOOL CStrategySummaryDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  m_list.SubclassDlgItem(kIdList, this);
  m_spin.SubclassDlgItem(kIdSpin, this);
  m_edit.SubclassDlgItem(kIdEdit, this);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  const int formats[4] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_LEFT, LVCFMT_RIGHT};
  for (int c = 0; c < 4; ++c) m_list.InsertColumn(c, "", formats[c], 60);
  for (int r = 0; r < kRows; ++r) {
    m_list.InsertItem(r, StrategyText(kLabels[r][0]));
    // Label id 0 gives an empty text, so rows such as 5 and 7 stay blank in column 2.
    m_list.SetItemText(r, 2, StrategyText(kLabels[r][1]));
  }
  SetResize(kIdList, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  SetResize(kIdRecalc, SZ_BOTTOM_RIGHT, SZ_BOTTOM_RIGHT);
  SetResize(1120, SZ_BOTTOM_LEFT, SZ_BOTTOM_LEFT);
  SetResize(kIdEdit, SZ_BOTTOM_LEFT, SZ_BOTTOM_LEFT);
  SetResize(kIdSpin, SZ_BOTTOM_LEFT, SZ_BOTTOM_LEFT);
  m_spin.SetBuddy(&m_edit);
  m_spin.SetRangeAndDelta(kRangeMin, kRangeMax, kRangeStep);
  m_spin.SetDecimalPlaces(1);
  m_spin.SetValue(kRangeDefault);
  // Gives the first rejected entry a text to fall back to.
  m_edit.GetWindowText(m_strLastValid);
  FitColumns();
  return TRUE;
}

void CStrategySummaryDlg::FitColumns() {
  // WM_SIZE can arrive before OnInitDialog has attached the list.
  if (!m_list.GetSafeHwnd()) return;
  CRect rc;
  m_list.GetClientRect(&rc);
  const int w = rc.Width() / 4 - 2 * ::GetSystemMetrics(SM_CXBORDER);
  // Negative widths have a meaning of their own to a list control (-1 and -2 autosize), so a tiny
  // pane is held at 0. A client width of 400 with 1-pixel borders gives 98 per column.
  for (int c = 0; c < 4; ++c) m_list.SetColumnWidth(c, w > 0 ? w : 0);
}

void CStrategySummaryDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  FitColumns();
}

double CStrategySummaryDlg::GetRange() const {
  if (!GetSafeHwnd() || !m_spin.GetSafeHwnd()) return kRangeDefault;
  return m_spin.GetValue();
}

void CStrategySummaryDlg::SetRange(double dRange) {
  if (!m_spin.GetSafeHwnd()) return;
  // EN_CHANGE raised while the value is being set must not run the checks in OnEditChange.
  m_bEditing = true;
  m_spin.SetValue(dRange);
  m_bEditing = false;
  m_edit.GetWindowText(m_strLastValid);
  const int n = m_edit.GetWindowTextLength();
  m_edit.SetSel(n, n);
}

void CStrategySummaryDlg::OnEditChange() {
  if (m_bEditing) return;
  CString text;
  m_edit.GetWindowText(text);
  // Replacing the text below raises EN_CHANGE again; the flag makes that nested call return at
  // once.
  m_bEditing = true;
  // "1." and "1.5" pass, while "1.25" is replaced by the text before it.
  if (HasMoreThanOneDecimal(text)) {
    // One decimal at most: the last good text stays.
    m_edit.SetTextCaretEnd(m_strLastValid);
  } else {
    const double v = std::atof(text);
    // An empty edit is left alone so the user can clear it and type anew. "0", or text atof cannot
    // read, becomes "0.5"; "25" becomes "20".
    if (!text.IsEmpty() && v <= 0) {
      m_edit.SetTextCaretEnd(StrategyFormat("%.1f", kRangeMin));
    } else if (v > kRangeMax) {
      CString top;
      top.Format("%d", static_cast<int>(kRangeMax));
      m_edit.SetTextCaretEnd(top);
    }
    // Read back from the control, so a clamped text is remembered rather than the one typed.
    m_edit.GetWindowText(m_strLastValid);
  }
  m_bEditing = false;
}

BOOL CStrategySummaryDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kIdEdit && HIWORD(wParam) == EN_CHANGE) {
    OnEditChange();
    return TRUE;
  }
  if (LOWORD(wParam) == kIdRecalc && HIWORD(wParam) == BN_CLICKED) {
    // 0x10000 puts 1 in the high word, which tells a recalculation from a line colour. Posting
    // lets the click finish before the calculation starts.
    if (m_hCalc) ::PostMessage(m_hCalc, WM_STRATEGY_CALC, 0x10000, 0);
    return TRUE;
  }
  return CXTResizeDialog::OnCommand(wParam, lParam);
}

BOOL CStrategySummaryDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* nm = reinterpret_cast<const NMHDR*>(lParam);
  // Rows are never selected.
  if (nm && nm->idFrom == kIdList && nm->code == LVN_ITEMCHANGING) {
    const NMLISTVIEW* lv = reinterpret_cast<const NMLISTVIEW*>(lParam);
    // Only a change that sets the selected bit is refused; focus changes and deselection go on to
    // the base class.
    if ((lv->uChanged & LVIF_STATE) && (lv->uNewState & LVIS_SELECTED)) {
      *pResult = TRUE;
      return TRUE;
    }
  }
  return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
}

void CStrategySummaryDlg::FillSummary(const CStrategyPayoff& model, LPCSTR lpszPriceText) {
  if (!m_list.GetSafeHwnd()) return;
  const double* f = model.m_dFigure;
  CString prices;
  for (size_t i = 0; i < model.m_prices.size(); ++i) prices += (i ? "," : "") + StrategyFormat("%.2f", model.m_prices[i]);
  // The order of this array is the row order of the captions in kLabels, so both must change
  // together. A ratio f[2] of 0.125 shows as "12.50%". The last row divides f[3] by f[5] without
  // sign, 300 and -150 giving "2.00", and shows a fixed text when f[5] is 0.
  const CString values[kRows] = {StrategyFormat("%.2f", f[0]),
                                 lpszPriceText ? lpszPriceText : "",
                                 StrategyFormat("%.2f", f[1]),
                                 prices,
                                 StrategyFormat("%.2f%%", f[2] * 100),
                                 StrategyFormat("%.0f", f[3]),
                                 StrategyFormat("%.0f", f[4]),
                                 StrategyFormat("%.0f", f[5]),
                                 StrategyFormat("%.0f", f[6]),
                                 f[5] == 0 ? StrategyText(37351) : StrategyFormat("%.2f", std::fabs(f[3] / f[5]))};
  for (int r = 0; r < kRows; ++r) m_list.SetItemText(r, 1, values[r]);
}

void CStrategySummaryDlg::SetValueText(int nRow, LPCSTR lpszText) {
  if (m_list.GetSafeHwnd() && nRow >= 0 && nRow < kRows) m_list.SetItemText(nRow, 3, lpszText);
}

CString CStrategySummaryDlg::GetCellText(int nRow, int nColumn) const {
  return m_list.GetSafeHwnd() ? const_cast<CXTListCtrl&>(m_list).GetItemText(nRow, nColumn) : CString();
}

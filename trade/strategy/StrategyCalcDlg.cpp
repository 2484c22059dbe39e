#include "StrategyCalcDlg.h"

#include <cstdlib>

#include "StockMgr2.h"
#include "StrategyText.h"
#include "ZephLog.h"

namespace {

const UINT kIdTabs = 6946, kIdSlider = 6951, kIdDays = 719, kIdDaysLabel = 656, kIdLine = 681, kIdSeries = 680;
const UINT kIdTable = 7016, kIdChart = 7015;
const UINT kIdsChartTab = 37349, kIdsTableTab = 37350, kIdsPrice = 37352, kIdsSeries = 37353, kIdsAll = 37372,
           kIdsTotal = 37360, kIdsLegFormat = 37361, kIdsBuy = 37143, kIdsSell = 37144, kIdsGreeks = 37362,
           kIdsRangeWarn = 39000;
const int kRangeTop = 20;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

double CStrategyCalcDlg::s_dLastRange = 2;

// ---- the table

CString CPayoffTableCtrl::CellText(const CPayoffPoint& p, int nColumn) {
  CString s;
  if (nColumn == 0)
    s.Format("%d", p.nPrice);
  else if (nColumn == 1)
    s.Format("%.0f", p.dPL);
  else if (nColumn >= 2 && nColumn <= 6)
    s.Format("%.4f", p.dGreek[nColumn - 2]);
  return s;
}

void CPayoffTableCtrl::Fill(const CPayoffLine& line, BOOL bRefill) {
  if (!GetSafeHwnd()) return;
  SendMessage(WM_SETREDRAW, FALSE);
  const int n = static_cast<int>(line.m_points.size());
  if (bRefill || GetItemCount() != n) {
    DeleteAllItems();
    for (int i = 0; i < n; ++i) InsertItem(i, CellText(*line.m_points[static_cast<size_t>(i)], 0));
  }
  int selected = -1;
  for (int i = 0; i < n; ++i) {
    const CPayoffPoint& p = *line.m_points[static_cast<size_t>(i)];
    SetItemData(i, reinterpret_cast<DWORD_PTR>(&p));
    for (int c = 0; c < 7; ++c) SetItemText(i, c, CellText(p, c));
    if (p.nPrice == m_nSelectedPrice) selected = i;
  }
  if (selected >= 0) {
    SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(selected, FALSE);
  }
  SendMessage(WM_SETREDRAW, TRUE);
  Invalidate();
}

// ---- the pane

BEGIN_MESSAGE_MAP(CStrategyCalcDlg, CXTResizeDialog)
ON_MESSAGE(WM_STRATEGY_CALC, OnCalcMessage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CStrategyCalcDlg::CStrategyCalcDlg() : CXTResizeDialog(IDD_STRATEGY_CALC) {
  m_warn = [this](const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONWARNING); };
}

BOOL CStrategyCalcDlg::Create(CWnd* pParent) { return CXTResizeDialog::Create(IDD_STRATEGY_CALC, pParent); }

BOOL CStrategyCalcDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  m_strHeldUnderlying = m_model.m_strUnderlyingID;
  StockMgr()->AddPoolStockKey(m_strHeldUnderlying, 0);
  m_comboLine.SubclassDlgItem(kIdLine, this);
  m_comboSeries.SubclassDlgItem(kIdSeries, this);
  m_slider.SubclassDlgItem(kIdSlider, this);
  m_editDays.SubclassDlgItem(kIdDays, this);

  // The tabs take the placeholder's place and grow with the pane.
  CRect rc;
  if (CWnd* holder = GetDlgItem(kIdTabs)) {
    holder->GetWindowRect(&rc);
    ScreenToClient(&rc);
    holder->DestroyWindow();
  }
  m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rc, this, kIdTabs);
  m_tabs.SetClientArea(TRUE);  // the tab's window fills the area under the tabs
  m_chart.Create(&m_tabs, CRect(0, 0, 0, 0), kIdChart);
  m_chart.SetModel(&m_model);
  m_table.Create(WS_CHILD | LVS_REPORT | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS | LVS_SINGLESEL, CRect(0, 0, 0, 0),
                 &m_tabs, kIdTable);
  m_table.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  m_table.InsertColumn(0, StrategyText(kIdsPrice), LVCFMT_RIGHT, 100);
  for (int k = 0; k < 6; ++k) m_table.InsertColumn(k + 1, StrategyText(kIdsSeries + k), LVCFMT_RIGHT, 100);
  m_tabs.InsertItem(0, StrategyText(kIdsChartTab), m_chart.GetSafeHwnd());
  m_tabs.InsertItem(1, StrategyText(kIdsTableTab), m_table.GetSafeHwnd());
  m_tabs.SetCurSel(0);
  m_tabs.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
  SetResize(kIdTabs, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);

  for (int k = 0; k < 6; ++k) m_comboSeries.AddString(StrategyText(kIdsSeries + k));
  m_comboSeries.SetCurSel(0);
  FillLineCombo();
  ShowDays(0);
  return TRUE;
}

void CStrategyCalcDlg::OnDestroy() {
  if (!m_strHeldUnderlying.IsEmpty()) StockMgr()->DelPoolStockKey(m_strHeldUnderlying);
  m_strHeldUnderlying.Empty();
  CXTResizeDialog::OnDestroy();
}

void CStrategyCalcDlg::SetSummaryPane(CStrategySummaryDlg* pSummary) {
  m_pSummary = pSummary;
  if (m_pSummary) m_pSummary->SetCalcWnd(GetSafeHwnd());
}

void CStrategyCalcDlg::FillLineCombo() {
  if (!m_comboLine.GetSafeHwnd()) return;
  m_comboLine.ResetContent();
  if (m_model.GetLegCount() == 0) return;
  m_comboLine.SetItemData(m_comboLine.AddString(StrategyText(kIdsAll)), 0);
  m_comboLine.SetItemData(m_comboLine.AddString(StrategyText(kIdsTotal)), 0);
  for (CPayoffLine* l : m_model.m_lines) {
    CString text;
    text.Format(StrategyText(kIdsLegFormat), static_cast<LPCSTR>(StrategyText(l->m_pLeg->m_cBS == 'B' ? kIdsBuy : kIdsSell)),
                static_cast<LPCSTR>(l->m_pLeg->m_strSymbolName));
    m_comboLine.SetItemData(m_comboLine.AddString(text), reinterpret_cast<DWORD_PTR>(l->m_pLeg));
  }
  const int choice = m_model.m_nLineChoice < m_comboLine.GetCount() ? m_model.m_nLineChoice : 0;
  m_comboLine.SetCurSel(choice);
}

void CStrategyCalcDlg::ShowDays(int nDays) {
  m_model.m_nDays = nDays;
  if (!m_slider.GetSafeHwnd()) return;
  m_bFilling = true;
  m_slider.SetRange(1, nDays > 1 ? nDays : 1, TRUE);
  m_slider.SetPos(nDays);
  CString text;
  text.Format("%d", nDays);
  m_editDays.SetWindowText(text);
  m_bFilling = false;
}

void CStrategyCalcDlg::ApplyLineChoice() {
  const int sel = m_comboLine.GetSafeHwnd() ? m_comboLine.GetCurSel() : -1;
  m_model.m_nLineChoice = sel < 0 ? 0 : sel;
}

void CStrategyCalcDlg::EnableDays(BOOL bEnable) {
  for (UINT id : {kIdSlider, kIdDays, kIdDaysLabel})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(bEnable);
}

void CStrategyCalcDlg::ApplySeriesChoice() {
  const int sel = m_comboSeries.GetCurSel();
  m_model.m_nSeriesChoice = sel < 0 ? 0 : sel;
  EnableDays(m_model.m_nSeriesChoice == 0);
}

void CStrategyCalcDlg::SelectTab(int nTab) {
  if (m_tabs.GetSafeHwnd() && m_tabs.GetCurSel() != nTab) m_tabs.SetCurSel(nTab);
  if (nTab == 0) {
    m_comboSeries.EnableWindow(TRUE);
    m_comboSeries.SetCurSel(m_model.m_nSeriesChoice);
    EnableDays(m_model.m_nSeriesChoice == 0);
  } else {
    m_comboSeries.EnableWindow(FALSE);
    m_comboSeries.SetCurSel(0);
    EnableDays(TRUE);
  }
  Recalculate(TRUE, TRUE);
}

void CStrategyCalcDlg::AddLeg(COrder* pLeg) {
  if (!pLeg) return;
  m_chart.SetTracking(FALSE);
  m_model.AddLine(pLeg);
  FillLineCombo();
  ShowDays(m_model.GetMinRemainDays());
  ApplyLineChoice();
  Recalculate(TRUE, TRUE);
  m_chart.SetTracking(TRUE);
}

void CStrategyCalcDlg::UpdateLeg(COrder* pLeg) {
  // The line combo's entry of the leg names its line (entries 0 and 1 are all and the total).
  int i = -1;
  for (int e = 2; m_comboLine.GetSafeHwnd() && e < m_comboLine.GetCount(); ++e)
    if (reinterpret_cast<COrder*>(m_comboLine.GetItemData(e)) == pLeg) i = e - 2;
  if (i < 0 || i >= m_model.GetLegCount() || m_model.m_lines[static_cast<size_t>(i)]->m_pLeg != pLeg)
    i = m_model.FindLine(pLeg);
  if (i < 0) return;
  m_model.FillItem(i);
  FillLineCombo();
  ShowDays(m_model.GetMinRemainDays());
  Recalculate(TRUE, TRUE);
}

void CStrategyCalcDlg::UpdateLegPrice(COrder* pLeg) { m_model.SetItemPrice(m_model.FindLine(pLeg)); }

void CStrategyCalcDlg::RemoveLeg(COrder* pLeg) {
  if (!m_model.RemoveLine(pLeg)) return;
  FillLineCombo();
  ShowDays(m_model.GetLegCount() ? m_model.GetMinRemainDays() : 0);
  ApplyLineChoice();
  Recalculate(TRUE, TRUE);
}

void CStrategyCalcDlg::UpdateMarketPrices(LPCSTR lpszID) {
  CString text;
  const double price = StockMgr()->GetPriceNow(StockMgr()->GetPoolStockKey(lpszID), text, "");
  m_model.SetMarketPrice(lpszID, price);
}

BOOL CStrategyCalcDlg::Recalculate(BOOL bShow, BOOL bRefill) {
  const double range = m_pSummary ? m_pSummary->GetRange() : 2;
  if (!(range > 0) || range > kRangeTop) {
    CString text;
    text.Format(StrategyText(kIdsRangeWarn), 0, kRangeTop);
    if (m_warn) m_warn(text);
    if (m_pSummary) m_pSummary->SetRange(s_dLastRange);
    return FALSE;
  }
  m_model.ClearResults();
  CString priceText;
  if (m_model.GetLegCount() > 0) {
    CStockKey* key = StockMgr()->GetPoolStockKey(m_model.m_strUnderlyingID);
    const double price = StockMgr()->GetPriceNow(key, priceText, "");
    const double vola = StockMgr()->StkFieldDouble(key, 219);
    const double vola2 = StockMgr()->StkFieldDouble(key, 185) * 0.01;
    Log()(64).Write("Zeph Vola2=%f", vola);
    m_model.Calculate(price, vola, vola2, range);
    s_dLastRange = range;
  }
  if (!bShow) return TRUE;
  if (m_pSummary) {
    m_pSummary->FillSummary(m_model, priceText);
    if (m_model.GetLegCount() > 0) {
      for (int k = 0; k < 5; ++k) {
        CString v;
        v.Format(k == 1 ? "%.4f" : "%.2f", m_model.GetCurrentGreek(k));
        m_pSummary->SetValueText(k, v);
      }
      double ratio = 0;
      CString r = "--";
      if (m_model.GetDeltaRatio(ratio)) r.Format("%.2f", ratio);
      m_pSummary->SetValueText(6, r);
    } else {
      for (int row : {0, 1, 2, 3, 4, 6}) m_pSummary->SetValueText(row, "0");
    }
  }
  ShowResults(bRefill);
  return TRUE;
}

void CStrategyCalcDlg::ShowResults(BOOL bRefill) {
  if (!m_tabs.GetSafeHwnd()) return;
  if (m_tabs.GetCurSel() == 1)
    m_table.Fill(*m_model.GetChosenLine(), bRefill);
  else if (m_chart.GetSafeHwnd())
    m_chart.Invalidate(FALSE);
}

BOOL CStrategyCalcDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == kIdLine && code == CBN_SELCHANGE) {
    ApplyLineChoice();
    ShowResults(TRUE);
    return TRUE;
  }
  if (id == kIdSeries && code == CBN_SELCHANGE) {
    ApplySeriesChoice();
    ShowResults(FALSE);
    return TRUE;
  }
  if (id == kIdDays && code == EN_CHANGE && !m_bFilling && m_model.GetLegCount() > 0) {
    CString text;
    m_editDays.GetWindowText(text);
    const int days = std::atoi(text);
    if (days > m_slider.GetRangeMax()) {
      ShowDays(m_model.m_nDays);
    } else {
      m_bFilling = true;
      m_slider.SetPos(days);
      m_bFilling = false;
      m_model.m_nDays = days;
      Recalculate(TRUE, FALSE);
    }
    return TRUE;
  }
  return CXTResizeDialog::OnCommand(wParam, lParam);
}

LRESULT CStrategyCalcDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The slider is no scroll bar, so its moves are told apart by its window.
  if (message == WM_HSCROLL && reinterpret_cast<HWND>(lParam) == m_slider.GetSafeHwnd() && lParam) {
    if (m_model.GetLegCount() > 0 && !m_bFilling) {
      const int days = m_slider.GetPos();
      CString text;
      text.Format("%d", days);
      m_bFilling = true;
      m_editDays.SetWindowText(text);
      m_bFilling = false;
      m_model.m_nDays = days;
      Recalculate(TRUE, FALSE);
    }
    return 0;
  }
  return CXTResizeDialog::WindowProc(message, wParam, lParam);
}

BOOL CStrategyCalcDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* nm = reinterpret_cast<const NMHDR*>(lParam);
  if (nm && nm->hwndFrom == m_tabs.GetSafeHwnd() && nm->code == static_cast<UINT>(TCN_SELCHANGE)) {
    SelectTab(m_tabs.GetCurSel());
    return TRUE;
  }
  if (nm && nm->idFrom == kIdTable && nm->code == LVN_ITEMCHANGED) {
    const NMLISTVIEW* lv = reinterpret_cast<const NMLISTVIEW*>(lParam);
    if ((lv->uNewState & LVIS_SELECTED) && lv->iItem >= 0) {
      const auto* p = reinterpret_cast<const CPayoffPoint*>(m_table.GetItemData(lv->iItem));
      if (p) m_table.m_nSelectedPrice = p->nPrice;
    }
  }
  return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
}

LRESULT CStrategyCalcDlg::OnCalcMessage(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == 1) {
    Recalculate(TRUE, TRUE);
    return 0;
  }
  if (wParam < 0x10000) {
    const int line = static_cast<int>(wParam);
    CPayoffLine* l = line == 0 ? &m_model.m_total
                               : (line - 1 < m_model.GetLegCount() ? m_model.m_lines[static_cast<size_t>(line - 1)] : nullptr);
    if (l) l->m_clr = static_cast<COLORREF>(lParam);
    if (m_tabs.GetSafeHwnd() && m_tabs.GetCurSel() == 0) m_chart.Invalidate(FALSE);
  }
  return 0;
}

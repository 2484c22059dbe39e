// The option board's side selectors and the fit command: with one side shown
// (display modes 2 and 3) a combo over its label (1243 over the calls, 1244
// over the puts) switches to the other side; 9157 fits the spread board's
// columns to their texts.
#include <algorithm>

#include "OptionModeData.h"
#include "OptionPaneWnd.h"
#include "SpreadQuoteGrid.h"

namespace {
// The labels' texts; an item's data is its text id, the shown side's first.
constexpr UINT kCallText = 43401, kPutText = 43402;
}  // namespace

BOOL COptionPaneWnd::CreateSideSelectors() {
  const DWORD style = WS_CHILD | WS_VSCROLL | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | CBS_DROPDOWNLIST;
  for (BOOL call : {TRUE, FALSE}) {
    CZephCustomizeComboBox& c = call ? m_cbCallSide : m_cbPutSide;
    if (!c.Create(style, CRect(0, 0, 0, 0), this, call ? kCallSideCombo : kPutSideCombo)) return FALSE;
    for (UINT id : {call ? kCallText : kPutText, call ? kPutText : kCallText}) {
      CString text;
      text.LoadString(id);
      c.SetItemData(c.AddString(text), id);
    }
    c.SetCurSel(0);
    c.SetAlignment(1);
  }
  return TRUE;
}

void COptionPaneWnd::LayoutSideSelectors() {
  if (!m_cbCallSide.GetSafeHwnd() || !m_cbPutSide.GetSafeHwnd()) return;
  CRect at;
  if (m_nShowType == 2 || m_nShowType == 3) {
    // Over the shown side's label, centred, as wide as the strike column.
    const CRect label = m_nShowType == 2 ? CRect(m_rcBar.left, m_rcBar.top, m_rcStrikeColumn.left, m_rcBar.bottom)
                                         : CRect(m_rcStrikeColumn.right, m_rcBar.top, m_rcBar.right, m_rcBar.bottom);
    const int w = m_rcStrikeColumn.Width();
    const int x = std::max(static_cast<int>(label.left + (label.Width() - w) / 2), static_cast<int>(label.left + 16));
    if (!label.IsRectEmpty()) at = CRect(x, label.top, x + w, label.top + 3 * label.Height());
  }
  CZephCustomizeComboBox& shown = m_nShowType == 2 ? m_cbCallSide : m_cbPutSide;
  for (CZephCustomizeComboBox* c : {&m_cbCallSide, &m_cbPutSide}) {
    const BOOL on = !at.IsRectEmpty() && c == &shown;
    if (on) c->SetItemsHeight(m_rcBar.Height() - 6);
    c->MoveWindow(on ? &at : CRect(0, 0, 0, 0), FALSE);
    c->ShowWindow(on ? SW_SHOW : SW_HIDE);
  }
}

void COptionPaneWnd::OnSelSide(UINT nID) {
  CZephCustomizeComboBox& c = nID == kCallSideCombo ? m_cbCallSide : m_cbPutSide;
  const int sel = c.GetCurSel();
  if (!m_pChain || !c.GetSafeHwnd() || sel < 0) return;
  SetFocus();
  const UINT picked = static_cast<UINT>(c.GetItemData(sel));
  // The shown side's own label changes nothing.
  if (picked == (nID == kCallSideCombo ? kCallText : kPutText)) {
    if (c.IsWindowVisible()) c.Invalidate(TRUE);
    return;
  }
  c.SetCurSel(0);
  SetDisplayMode(picked == kPutText ? 3 : 2);
  // The side now shown opens on its first series.
  AssignFirstSymbols(picked == kCallText, picked == kPutText);
  RefreshAll();
}

void COptionPaneWnd::FitSpreadColumnWidths() {
  COptionModeData* p = GetOptionModeData();
  CFont* pFont = GetGridFont();
  if (!m_pSpreadGrid || !m_pSpreadGrid->GetSafeHwnd() || m_pSpreadGrid->GetColumnCount() <= 0 ||
      m_vecSpreadRows.empty() || !p || !pFont)
    return;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(pFont);
  const int w = static_cast<int>(dc.GetTextExtent("國").cx);
  for (int i = 0; i < m_pSpreadGrid->GetColumnCount(); i++) {
    GRIDCOLUMNINFO info;
    if (!m_pSpreadGrid->GetColumnInfo(i, &info)) continue;
    int width = info.nWidth;
    for (const CSpreadQuoteRow& row : m_vecSpreadRows)
      if (i < static_cast<int>(row.m_arrCell.size()))
        width = std::max(width, static_cast<int>(dc.GetTextExtent(row.m_arrCell[static_cast<size_t>(i)].m_strText).cx) + w);
    m_pSpreadGrid->SetColumnWidth(i, width, FALSE);
  }
  dc.SelectObject(pOld);
  m_pSpreadGrid->UpdateLayout();
  LayoutPageButtons();
  m_pSpreadGrid->Invalidate(FALSE);
}

void COptionPaneWnd::OnFitColumns() {
  if (m_nShowType == 4) {
    FitSpreadColumnWidths();
    return;
  }
  // The grids' columns again at their shared width from the first field.
  m_nFirstCol = m_nCallFirstCol = 0;
  RecalcLayout(TRUE);
  RefreshAll();
}

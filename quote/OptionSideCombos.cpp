// The option board's side selectors and its column widths: with one side
// shown (display modes 2 and 3) a combo over its label (1243 over the calls,
// 1244 over the puts) switches to the other side. A column the user resizes
// takes the width in both grids (the call grid mirrored), kept in the page
// until 9157 fits the columns again (the spread board's to their cells).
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

void COptionPaneWnd::SetFitColumns(BOOL bFit) {
  if (COptionModeData* p = GetOptionModeData()) p->SetFitColumnWidth(bFit ? 1 : 0);
}

BOOL COptionPaneWnd::GetFitColumns() {
  COptionModeData* p = GetOptionModeData();
  return p && p->GetFitColumnWidth();
}

const CUIntArray* COptionPaneWnd::SavedColumnWidths(BOOL bCall) {
  COptionModeData* p = GetOptionModeData();
  if (!p || GetFitColumns()) return nullptr;
  return bCall ? p->GetCallGridColWidthArray() : p->GetPutGridColWidthArray();
}

void COptionPaneWnd::SaveColumnWidths() {
  COptionModeData* p = GetOptionModeData();
  if (!p) return;
  CUIntArray widths;
  if (m_nShowType == 4) {
    if (m_pSpreadGrid && m_pSpreadGrid->GetSafeHwnd()) {
      m_pSpreadGrid->GetColumnWidths(&widths);
      if (widths.GetSize()) p->SetSpreadQuoteGridColWidthArray(widths);
    }
    return;
  }
  m_gridCall.GetColumnWidths(&widths);
  p->SetCallGridColWidthArray(widths);
  m_gridPut.GetColumnWidths(&widths);
  p->SetPutGridColWidthArray(widths);
}

BOOL COptionPaneWnd::ResizeColumn(HWND hGrid, int nCol, int nWidth) {
  nWidth = std::max(nWidth, static_cast<int>(CGridWndBase::kMinColumnWidth));
  if (m_pSpreadGrid && hGrid == m_pSpreadGrid->GetSafeHwnd()) {
    if (nCol < 0 || nCol >= m_pSpreadGrid->GetColumnCount()) return FALSE;
    m_pSpreadGrid->SetColumnWidth(nCol, nWidth, FALSE);
    m_pSpreadGrid->SetScrollMode(1);
    m_pSpreadGrid->UpdateLayout();
    m_pSpreadGrid->Invalidate(FALSE);
  } else {
    const BOOL call = hGrid == m_gridCall.GetSafeHwnd();
    if (!call && hGrid != m_gridPut.GetSafeHwnd()) return FALSE;
    const int n = m_gridCall.GetColumnCount();
    // The field behind the column; the call grid counts from its far edge.
    const int field = call ? n - 1 - nCol : nCol;
    if (nCol < 0 || field < 0 || field >= m_gridPut.GetColumnCount()) return FALSE;
    if (field < n) m_gridCall.SetColumnWidth(n - 1 - field, nWidth, FALSE);
    m_gridPut.SetColumnWidth(field, nWidth, FALSE);
    if (COptionModeData* p = GetOptionModeData()) p->SetGridAlign(1);
  }
  SetFitColumns(FALSE);
  SaveColumnWidths();
  NotifyPageModified(2);
  RecalcLayout(TRUE);
  RefreshAll();
  return TRUE;
}

void COptionPaneWnd::OnFitColumns() {
  SetFitColumns(TRUE);
  if (m_nShowType == 4) {
    FitSpreadColumnWidths();
    SaveColumnWidths();
    return;
  }
  // The grids' columns again at their shared width from the first field.
  m_nFirstCol = m_nCallFirstCol = 0;
  RecalcLayout(TRUE);
  RefreshAll();
  NotifyPageModified(2);
}

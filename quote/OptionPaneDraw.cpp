// The option chain board's drawing (header quote lines, title bar, strike
// column), the grids' source, and its menu and commands.
#include "ZephAppBase.h"
#include <zephExcelAp.h>

#include <algorithm>
#include <memory>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "OffscreenDC.h"
#include "OptionModeData.h"
#include "OptionPaneWnd.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "IStockMgr.h"
#include "ModalGuard.h"
#include "QuoteDataBuf.h"
#include "ZephSymbolListMgr.h"
#include "pageview/PageView.h"

namespace {

// Draws the pane, feeds the call and put grids their rows, captions, texts and colours, and
// carries out clicks, menus and commands. OnPaint and DrawToDC share DrawPane, and both use the
// one static offscreen surface, whichever pane is painting. Grid rows count from the top of the
// visible part, so the source methods add topRow to reach a chain row, or go through the month
// mapping when the board is turned. Clicks travel as cell numbers, 100 upward for calls and 200
// upward for puts, which ChainRowOfCell turns back into chain rows. Changes of type, view or font
// rearrange the pane's state first and call RefreshAll after it.
COffscreenDC& Surface() {
  static COffscreenDC s;
  return s;
}

// The pane's own colours beside the scheme's background (20) and text (21).
COLORREF Fallback(int n) {
  switch (n) {
    case 20: return RGB(0, 0, 0);
    case 21: return RGB(220, 220, 220);
    case 22: return RGB(18, 18, 30);      // the second band of rows
    case 23: return RGB(60, 50, 0);       // the at-the-money row
    case 24: return RGB(0, 40, 90);       // the chosen row
    case 25: return RGB(90, 90, 0);       // a change mark
    case 26: return RGB(255, 255, 255);   // a marked cell's text
    case 30: return RGB(30, 30, 48);      // the headers
    case 31: return RGB(70, 70, 90);      // grid lines
    case 56: return RGB(255, 200, 60);    // the side labels
    default: return RGB(192, 192, 192);
  }
}

}  // namespace

COLORREF COptionPaneWnd::GetGridColor(int nColor) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = fn ? fn(this) : nullptr;
  // Just the background, the text and the side labels follow the scheme; the other numbers, and
  // these three when no scheme is at hand, come from the table above.
  if (p && (nColor == 20 || nColor == 21 || nColor == 56)) return p->GetColor(nColor);
  return Fallback(nColor);
}

// Null without mode data or a font; the callers then leave the current font of the DC or control
// in place.
CFont* COptionPaneWnd::GetGridFont() {
  COptionModeData* p = GetOptionModeData();
  CFontRef* f = p ? p->GetFont(1) : nullptr;
  return f ? f->GetFont() : nullptr;
}

int COptionPaneWnd::GetGridRowCount(BOOL bCall) {
  if (!m_pChain) return 0;
  if (IsMultiMonth()) return std::clamp(GetMultiMonthRowTotal() - m_nFieldTop, 0, m_nVisibleRows);
  const int total = static_cast<int>((bCall ? m_pChain->callRows : m_pChain->putRows).GetSize());
  // What is left from topRow down, cut to the visible rows: 30 rows with topRow 25 and room for 12
  // give 5, and a topRow past the end gives 0. m_nVisibleRows must not be negative, as std::clamp
  // needs ordered bounds.
  return std::clamp(total - m_pChain->topRow, 0, m_nVisibleRows);
}

CString COptionPaneWnd::GetGridCaption(BOOL bCall, int nCol) {
  if (IsMultiMonth()) return MonthCaption(MonthOfColumn(bCall, nCol));
  const int n = static_cast<int>(m_arrColumnCaptions.GetSize());
  // The four arbitrage columns stand after the n ordinary ones, on the put side alone: column n +
  // 2 loads string 43453.
  if (!bCall && ShowsArbitrage() && nCol >= n && nCol < n + 4) {
    CString s;
    s.LoadString(43451 + static_cast<UINT>(nCol - n));
    return s;
  }
  // The call grid is mirrored: with 6 captions its column 0 shows caption 5 and its column 5
  // caption 0.
  const int i = bCall ? n - 1 - nCol : nCol;
  return i >= 0 && i < n ? m_arrColumnCaptions[i] : CString();
}

// FALSE means that nothing was found for the cell; a value that is there but empty, or has no
// result, returns TRUE with "--". clrText is changed in special cases alone and otherwise keeps
// what the caller passed in.
BOOL COptionPaneWnd::GetGridCell(BOOL bCall, int nRow, int nCol, CString& strText, COLORREF& clrText, BOOL& bMarked) {
  bMarked = FALSE;
  if (!m_pChain) return FALSE;
  const int n = static_cast<int>(m_arrFieldIDs.GetSize());
  int i = bCall ? n - 1 - nCol : nCol;
  int chainRow = m_pChain->topRow + nRow;
  // Turned: the row names the field, the column the month.
  if (IsMultiMonth() && !GetMultiMonthCell(bCall, nRow, nCol, &i, &chainRow)) return FALSE;
  // After the month mapping i is a field index and chainRow a chain row in either orientation, so
  // the rest of the method serves both.
  if (!bCall && ShowsArbitrage() && i >= n && i < n + 4) {
    double v = 0;
    CalcArbitrageCell(chainRow, 1000 + i - n, TRUE, &v);
    // This value is taken as the mark for no result; it must be caught before the formatting,
    // which would print it as a number.
    if (v == -2147483648.0) {
      strText = "--";
      return TRUE;
    }
    // The put series sets the number of decimals, held at 0 or more; with no key one decimal is
    // used.
    CStockKey* pPut = m_poolQuote.GetPoolStockKey(RowSeriesID(FALSE, chainRow));
    strText.Format("%.*f", pPut ? std::max(pPut->GetDecimalPt(), 0) : 1, v);
    const COptionRow* r = RowAt(m_pChain->putRows, chainRow);
    bMarked = r && r->changeMark[i - n];
    if (i - n == 1 || i - n == 3) clrText = GetGridColor(v > 0 ? 56 : 21);  // a profit stands out
    return TRUE;
  }
  if (i < 0 || i >= n) return FALSE;
  CQuoteDataBuf* buf = GetQuoteBuf(bCall);
  const int r = buf ? buf->FindRow(chainRow) : -1;
  if (r < 0) return FALSE;
  const int field = static_cast<int>(m_arrFieldIDs[i]);
  CQuoteDataCell cell;
  if (!buf->GetCell(r, field, cell)) return FALSE;
  strText = cell.m_strText;
  if (strText.IsEmpty()) strText = "--";
  bMarked = cell.m_bChanged || cell.m_nMark;
  const CString id = RowSeriesID(bCall, chainRow);
  CStockKey* pKey = m_poolQuote.GetPoolStockKey(id);
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  // Price fields take the colour the scheme gives their price; the change, 78, is judged by the
  // last price, 48, and not by its own number.
  if (pKey && pScheme && (field == 48 || field == 49 || field == 50 || field == 78))
    clrText = pScheme->GetColor(GetPriceColorIndex(this, pScheme, pKey, pKey->GetField(field == 78 ? 48 : field), field,
                                                   FALSE, 0, nullptr));
  return TRUE;
}

int COptionPaneWnd::GetGridSelectedRow(BOOL) {
  if (IsMultiMonth()) return -1;
  // Counted from the top row shown: row 7 with topRow 5 is 2. A choice scrolled off above gives
  // -1; one below gives a number past the last visible row.
  return m_pChain && m_nSelRow >= m_pChain->topRow ? m_nSelRow - m_pChain->topRow : -1;
}

BOOL COptionPaneWnd::IsGridRowAtTheMoney(BOOL, int nRow) {
  return m_pChain && !IsMultiMonth() && m_nAtmRow >= 0 && m_pChain->topRow + nRow == m_nAtmRow;
}

void COptionPaneWnd::ForEachCombo(const std::function<void(CZephCustomizeComboBox&)>& fn) {
  for (CZephCustomizeComboBox* c :
       {&m_cbChain, &m_cbProduct, &m_cbStrikeGap, m_pSpreadCombo.get(), &m_cbCallSide, &m_cbPutSide, &m_cbLinked})
    if (c && c->GetSafeHwnd()) fn(*c);
}

void COptionPaneWnd::ApplyComboColors() {
  const COLORREF back = GetGridColor(20), text = GetGridColor(21);
  ForEachCombo([&](CZephCustomizeComboBox& c) { c.SetColors(text, back, back, text); });
}

void COptionPaneWnd::ApplyComboFonts() {
  if (CFont* f = GetGridFont()) ForEachCombo([f](CZephCustomizeComboBox& c) { c.SetFont(f); });
  if (m_pSpreadCombo && m_pSpreadCombo->GetSafeHwnd()) m_pSpreadCombo->SetItemsHeight(GetDigitHeight());
}

void COptionPaneWnd::StyleControls() {
  ApplyComboColors();
  ApplyComboFonts();
  for (CButton& b : m_rbtnSpread)
    if (b.GetSafeHwnd())
      if (CFont* f = GetGridFont()) b.SetFont(f);
  if (m_hWnd) {
    CClientDC dc(this);
    CFont* pFont = GetGridFont();
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    // A full-width character measured in the grid font gives the unit, at least 6; the measuring
    // needs a window for its DC. The old font goes back in before the DC is released.
    m_nRadioUnit = std::max(static_cast<int>(dc.GetTextExtent("國").cx), 6);
    if (pOld) dc.SelectObject(pOld);
  }
}

// ---- painting and printing

void COptionPaneWnd::OnPaint() {
  CPaintDC dc(this);
  Surface().PaintClip(this, dc, [this](CDC* pDC) { DrawPane(pDC); });
}

void COptionPaneWnd::DrawPane(CDC* pDC) {
  if (!pDC || !GetOptionModeData()) return;
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  // The background comes first because everything after it draws over it, and transparent text
  // mode lets the bands filled below show behind the text.
  pDC->FillSolidRect(&rc, GetGridColor(20));
  CFont* pFont = GetGridFont();
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  DrawHeaderLines(pDC);
  DrawStateLabel(pDC);
  DrawBar(pDC);
  DrawStrikeColumn(pDC);
  DrawSpreadLabel(pDC);
  if (ShowsLowerPanes() && !m_rcSplitter.IsRectEmpty()) pDC->FillSolidRect(&m_rcSplitter, GetGridColor(31));
  // The DC may be the shared surface, so the pane's font must not stay selected in it.
  if (pOld) pDC->SelectObject(pOld);
}

void COptionPaneWnd::DrawToDC(CDC* pDC, BOOL bPrinting) {
  if (!pDC) return;
  const auto& fn = GetPageViewHooks().fnIsPreviewing;
  const BOOL preview = fn ? fn(this) : FALSE;
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  CDC* pSurface = Surface().GetDC(rc.Width(), rc.Height(), !preview);
  CDC* pTarget = pSurface ? pSurface : pDC;
  // OnPaint uses the same surface, and a clip left from there would cut this full drawing.
  if (pSurface) pSurface->SelectClipRgn(nullptr);
  DrawPane(pTarget);
  // The grids print themselves at their places in the pane.
  for (COptionQuoteGrid* g : {&m_gridCall, &m_gridPut, static_cast<COptionQuoteGrid*>(m_pSpreadGrid.get())}) {
    if (!g || !g->GetSafeHwnd() || !g->IsWindowVisible()) continue;
    CRect r;
    g->GetWindowRect(&r);
    ScreenToClient(&r);
    // The grid draws from its own 0, 0, so the origin is moved to its place for the call and put
    // back after it; otherwise whatever is drawn next would be shifted.
    const CPoint old = pTarget->SetViewportOrg(r.left, r.top);
    g->PaintAll(pTarget);
    pTarget->SetViewportOrg(old);
  }
  // The lower windows draw themselves at their places.
  auto atPlace = [this, pTarget](CWnd* w, auto draw) {
    if (!w || !w->GetSafeHwnd() || !w->IsWindowVisible()) return;
    CRect r;
    w->GetWindowRect(&r);
    ScreenToClient(&r);
    const CPoint old = pTarget->SetViewportOrg(r.left, r.top);
    draw();
    pTarget->SetViewportOrg(old);
  };
  atPlace(m_pContractWnd.get(), [&] { m_pContractWnd->DrawToDC(pTarget, 1); });
  for (CCallQuotePaneWnd* pane : {m_pCallQuotePane.get(), m_pPutQuotePane.get()})
    atPlace(pane, [&] { pane->DrawTo(pTarget, 1); });
  // After the bar and the grids, because the buttons lie on the bar's labels or on the spread
  // grid's header.
  DrawPageButtonsTo(pTarget);
  PrintControls(pTarget);
  if (pSurface) BlitBackBuffer(pDC, pSurface, 0, 0, rc.Width(), rc.Height(), preview);
  (void)bPrinting;
}

void COptionPaneWnd::DrawQuoteLine(CDC* pDC, const CRect& rc, CStockKey* pKey, const CString& strLabel) {
  if (rc.IsRectEmpty()) return;
  pDC->FillSolidRect(&rc, GetGridColor(20));
  CRect text = rc;
  text.DeflateRect(4, 0);
  pDC->SetTextColor(GetGridColor(56));
  CString name = strLabel;
  CString n;
  // The name comes from field 2 of the symbol; if that fails or is empty, the symbol itself is
  // shown. Without a key the line ends after the name.
  if (!strLabel.IsEmpty() && CStaticKey::GetFieldString(strLabel, 2, n) && !n.IsEmpty()) name = n;
  pDC->DrawText(name, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (!pKey) return;
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  // Last, change, bid, ask and total volume, each under its field's caption.
  static const int kFields[] = {48, 78, 49, 50, 52};
  static const UINT kCaptions[] = {42005, 42006, 42010, 42011, 42009};  // the list columns' titles of those fields
  // A sixth of the width, at least 120 pixels, is kept for the name and the rest split in five, at
  // least 80 each. At 400 pixels the columns start at 120, 200, 280 and 360; the fourth is cut at
  // the right edge and the fifth is left out.
  int x = text.left + std::max(text.Width() / 6, 120);
  const int step = std::max((text.right - x) / 5, 80);
  for (size_t i = 0; i < std::size(kFields) && x < text.right; i++, x += step) {
    CString caption, value;
    caption.LoadString(kCaptions[i]);
    pKey->GetFieldString(kFields[i], value);
    if (value.IsEmpty()) value = "--";
    CRect cell(x, text.top, std::min(x + step - 4, static_cast<int>(text.right)), text.bottom);
    pDC->SetTextColor(GetGridColor(21));
    pDC->DrawText(caption, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    COLORREF clr = GetGridColor(21);
    if (pScheme && kFields[i] != 52)
      clr = pScheme->GetColor(GetPriceColorIndex(this, pScheme, pKey, pKey->GetField(kFields[i] == 78 ? 48 : kFields[i]),
                                                 kFields[i], FALSE, 0, nullptr));
    pDC->SetTextColor(clr);
    pDC->DrawText(value, &cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void COptionPaneWnd::DrawHeaderLines(CDC* pDC) {
  CRect label = m_rcTitle;
  // The title begins 332 pixels in, or 12 after the state label if that reaches further; when
  // nothing is left before the right edge it is not drawn.
  label.left += 2 * 160 + 12;
  // The state label goes first when it shows.
  if (!m_rcTitleLabel.IsRectEmpty()) label.left = std::max(label.left, m_rcTitleLabel.right + 12);
  if (label.left < label.right) {
    pDC->SetTextColor(GetGridColor(21));
    CString title;
    GetTitle(&title);
    pDC->DrawText(title, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  DrawSpotQuoteLine(pDC, &m_rcSpotLine);
}

// The linked futures' line follows the spot's.
void COptionPaneWnd::DrawSpotQuoteLine(CDC* pDC, RECT* pRect) {
  DrawQuoteLine(pDC, CRect(pRect), m_poolKeys.GetPoolStockKey(m_strSpotID), m_strSpotID);
  // Drawing the spot line thus redraws the linked one too, at m_rcLinkedLine and not relative to
  // pRect.
  DrawLinkedQuoteLine(pDC, &m_rcLinkedLine);
}

void COptionPaneWnd::DrawLinkedQuoteLine(CDC* pDC, RECT* pRect) {
  DrawQuoteLine(pDC, CRect(pRect), GetSelectedStockKey(), m_strSelSymbol);
}

void COptionPaneWnd::DrawBar(CDC* pDC) {
  if (m_rcBar.IsRectEmpty()) return;
  pDC->FillSolidRect(&m_rcBar, GetGridColor(30));
  CString call, put, centre;
  call.LoadString(43401);
  put.LoadString(43402);
  // The centre names what the strike column lists; the chosen entry stands in combo 1242.
  centre.LoadString(m_nType == 1 ? 43403 : 43404);
  CRect rcCall(m_rcBar.left, m_rcBar.top, m_rcStrikeColumn.left, m_rcBar.bottom);
  CRect rcPut(m_rcStrikeColumn.right, m_rcBar.top, m_rcBar.right, m_rcBar.bottom);
  const UINT fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  pDC->SetTextColor(GetGridColor(56));
  // Show type 3 has no call side and type 2 no put side; a side of 32 pixels or less stays without
  // its label.
  if (m_nShowType != 3 && rcCall.Width() > 32) pDC->DrawText(call, &rcCall, fmt);
  if (m_nShowType != 2 && rcPut.Width() > 32) pDC->DrawText(put, &rcPut, fmt);
  pDC->SetTextColor(GetGridColor(21));
  CRect rcCentre(m_rcStrikeColumn.left, m_rcBar.top, m_rcStrikeColumn.right, m_rcBar.bottom);
  pDC->FillSolidRect(&rcCentre, GetGridColor(20));
  pDC->DrawText(centre, &rcCentre, fmt);
}

void COptionPaneWnd::DrawStrikeColumn(CDC* pDC) {
  if (m_rcStrikeColumn.IsRectEmpty()) return;
  pDC->FillSolidRect(&m_rcStrikeColumn, GetGridColor(20));
  // In the put-only view the put grid gives the header and row heights, otherwise the call grid,
  // so that the strike rows line up with the grid rows beside them.
  COptionQuoteGrid& grid = m_nShowType == 3 ? m_gridPut : m_gridCall;
  if (!grid.GetSafeHwnd()) return;
  const int hh = grid.GetHeaderHeight(), rh = grid.GetRowHeight();
  CRect head(m_rcStrikeColumn.left, m_rcStrikeColumn.top, m_rcStrikeColumn.right, m_rcStrikeColumn.top + hh);
  pDC->FillSolidRect(&head, GetGridColor(30));
  CString caption;
  caption.LoadString(m_nType == 1 ? 43403 : 43404);
  pDC->SetTextColor(GetGridColor(21));
  if (!m_pChain) {
    pDC->DrawText(caption, &head, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  if (IsMultiMonth()) {
    // The strike heads the field names of the rows shown.
    const COptionRow* r = RowAt(m_pChain->callRows, 0);
    // The strike is read from the first call row, or from the first put row if that is missing or
    // its state is negative; with an empty strike the plain caption stays.
    if (!r || r->state < 0) r = RowAt(m_pChain->putRows, 0);
    if (r && r->key.strike[0]) caption = r->key.strike;
    pDC->DrawText(caption, &head, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    const int n = static_cast<int>(m_arrColumnCaptions.GetSize());
    for (int i = 0; i < GetGridRowCount(TRUE); i++) {
      const int id = MultiMonthColumnID(i);
      // Numbers from 1000 up are arbitrage rows: 1002 loads string 43453. The others index the
      // captions from m_nFieldTop on.
      CString text;
      if (id >= 1000) text.LoadString(43451 + static_cast<UINT>(id - 1000));
      else if (m_nFieldTop + i < n) text = m_arrColumnCaptions[m_nFieldTop + i];
      CRect cell(m_rcStrikeColumn.left, head.bottom + i * rh, m_rcStrikeColumn.right, head.bottom + (i + 1) * rh);
      // The band follows the field and not the screen row, so a field keeps its shade while
      // scrolling.
      pDC->FillSolidRect(&cell, GetGridColor((m_nFieldTop + i) % 2 ? 22 : 30));
      pDC->DrawText(text, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    return;
  }
  pDC->DrawText(caption, &head, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  for (int i = 0; i < GetGridRowCount(m_nShowType != 3); i++) {
    const int row = m_pChain->topRow + i;
    const COptionRow* r = RowAt(m_nShowType == 3 ? m_pChain->putRows : m_pChain->callRows, row);
    if (!r) continue;
    CRect cell(m_rcStrikeColumn.left, head.bottom + i * rh, m_rcStrikeColumn.right, head.bottom + (i + 1) * rh);
    const BOOL atm = row == m_nAtmRow;
    pDC->FillSolidRect(&cell, GetGridColor(atm ? 23 : row == m_nSelRow ? 24 : 30));
    // The cell under the mouse is a button: lit and framed.
    if (i == m_nStrikeHot) pDC->Draw3dRect(&cell, GetGridColor(54), GetGridColor(55));
    const CString text = m_nType == 1 ? CString(r->key.strike) : MonthCaption(row);
    pDC->SetTextColor(atm ? RGB(255, 230, 80) : GetGridColor(21));
    pDC->DrawText(text, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// ---- grid notifications: a row chosen

BOOL COptionPaneWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* n = reinterpret_cast<const GRIDNOTIFY*>(lParam);
  // The spread board's rows are pairs of series: a click chooses no chain row.
  if (wParam == GWN_ROWCLICK && n && m_pSpreadGrid && n->GetGridWnd() == m_pSpreadGrid->GetSafeHwnd()) {
    // Taken before the other row clicks: further down this grid would fail the call test and be
    // read as the put side.
    if (pResult) *pResult = 0;
    return TRUE;
  }
  if (wParam == GWN_HEADERCLICK && n && m_pChain && GetOptionModeData()) {
    const BOOL call = n->GetGridWnd() == m_gridCall.GetSafeHwnd();
    // Turned, the column takes the row's place in the cell number, so put column 3 becomes 203,
    // and ChainRowOfCell makes the month's chain row of it.
    if (IsMultiMonth() && (call || n->GetGridWnd() == m_gridPut.GetSafeHwnd())) {
      // A month's header opens that month's series.
      OnRowCommand(static_cast<UINT>((call ? 100 : 200) + n->nValue3));
      RefreshAll();
    } else if (call || n->GetGridWnd() == m_gridPut.GetSafeHwnd()) {
      SortByColumn(call, n->nValue3);
    }
    if (pResult) *pResult = 0;
    return TRUE;
  }
  // A finished resize goes to ResizeColumn with its grid, while the resizing state is passed on to
  // each grid that exists.
  if ((wParam == GWN_COLUMNRESIZED || wParam == GWN_RESIZESTATE) && n && GetOptionModeData()) {
    if (wParam == GWN_COLUMNRESIZED)
      ResizeColumn(n->GetGridWnd(), n->nValue3, n->nValue2);
    else
      for (CGridWndBase* g : {static_cast<CGridWndBase*>(&m_gridCall), static_cast<CGridWndBase*>(&m_gridPut),
                              static_cast<CGridWndBase*>(m_pSpreadGrid.get())})
        if (g) g->SetResizing(n->nValue3 != 0);
    if (pResult) *pResult = 0;
    return TRUE;
  }
  // Turned, a row is a field of every month: it chooses no series.
  if (wParam == GWN_ROWCLICK && n && m_pChain && IsMultiMonth()) {
    if (pResult) *pResult = 0;
    return TRUE;
  }
  if (wParam == GWN_ROWCLICK && n && m_pChain) {
    const int row = n->nValue3;
    const BOOL call = n->GetGridWnd() == m_gridCall.GetSafeHwnd();
    // A click below the last filled row is ignored. Row 4 of the put grid becomes 204.
    if (row >= 0 && row < GetGridRowCount(call)) OnRowCommand(static_cast<UINT>((call ? 100 : 200) + row));
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CPaneWnd::OnNotify(wParam, lParam, pResult);
}

// ---- menu and commands

void COptionPaneWnd::OnContextMenu(CWnd*, CPoint point) {
  if (!GetOptionModeData() || !CanUseMenu()) return;
  CPaneFocus focus(this);
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  pPopup->CheckMenuRadioItem(9151, 9152, m_nType == 1 ? 9151 : 9152, MF_BYCOMMAND);
  // Show types 1 to 4 are the items 9153 to 9156, so the radio mark is at 9152 plus the type; 9151
  // and 9152 above stand for the chain types.
  pPopup->CheckMenuRadioItem(9153, 9156, 9152 + m_nShowType, MF_BYCOMMAND);
  if (CPageViewWnd* pView = GetPageView()) pView->FilterPaneMenu(pPopup);
  AppendLinkMenuItem(pPopup);
  FilterContextMenu(pPopup);
  SetModalOpen(TRUE);
  m_bMenuOpen = TRUE;
  TrackPaneMenu(pPopup, point);
  m_bMenuOpen = FALSE;
  SetModalOpen(FALSE);
  // What arrived while the menu was open is painted once.
  if (m_bDirty) {
    // Cleared first, so a change noted during the refresh is not lost.
    m_bDirty = FALSE;
    RefreshAll();
  }
}

void COptionPaneWnd::SetChainType(int nType) {
  COptionModeData* p = GetOptionModeData();
  if (!p || (nType != 1 && nType != 2) || nType == m_nType) return;
  m_nType = nType;
  p->SetType(nType);
  SyncMultiMonth();
  InitGridColumns();
  // The combo is about to list the other kind of entry, so the old choices are dropped before
  // OnTypeChanged fills it.
  m_nMonthSel = m_nStrikeSel = -1;
  m_bCentered = FALSE;
  OnTypeChanged();
  NotifyPageModified(2);
}

// The chain combo lists the new Type's expiries or strikes.
void COptionPaneWnd::OnTypeChanged() {
  FillChainCombo();
  SelectChain(TRUE, FALSE);
  CenterOnAtTheMoney();
  RefreshAll();
}

void COptionPaneWnd::SetDisplayMode(int nShowType) {
  COptionModeData* p = GetOptionModeData();
  if (!p || nShowType < 1 || nShowType > 4 || nShowType == m_nShowType) return;
  // True when the spread board is entered or left: 4 to 1 or 1 to 4, but not 1 to 3. It has to be
  // worked out before m_nShowType is overwritten.
  const BOOL spread = (nShowType == 4) != (m_nShowType == 4);
  m_nShowType = nShowType;
  p->m_nShowType = nShowType;
  SyncMultiMonth();
  if (spread) {
    // The spread board has its own grid over the strikes of one expiry.
    const int type = m_nType;
    if (nShowType == 4) {
      PrepareSpreadMode();
      CreateSpreadGrid();
    } else {
      DestroySpreadGrid();
      m_vecSpreadRows.clear();
    }
    SyncLowerPanes();
    InitGridColumns();
    // The chain type can have changed on the way into the spread board; the old choices and the
    // combo's list then no longer apply. With the type unchanged both are kept.
    if (type != m_nType) {
      m_nMonthSel = m_nStrikeSel = -1;
      FillChainCombo();
    }
    m_bCentered = FALSE;
    SelectChain(type != m_nType, TRUE);
    CenterOnAtTheMoney();
    RefreshAll();
    NotifyPageModified(2);
    return;
  }
  SyncLowerPanes();
  InitGridColumns();
  RecalcLayout(TRUE);
  // The new layout can show other rows, so the subscription and the buffers are renewed after it
  // and before the refresh.
  SubscribeVisibleRows(TRUE);
  LoadQuoteBuffers(TRUE, TRUE);
  RefreshAll();
  NotifyPageModified(2);
}

void COptionPaneWnd::OnTypeCmd(UINT nID) { SetChainType(nID == 9151 ? 1 : 2); }

void COptionPaneWnd::OnUpdateTypeCmd(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetOptionModeData() != nullptr);
  pCmdUI->SetRadio(static_cast<int>(pCmdUI->m_nID) - 9150 == m_nType);
  CheckPageCmdUI(pCmdUI);
}

void COptionPaneWnd::OnShowTypeCmd(UINT nID) { SetDisplayMode(static_cast<int>(nID) - 9152); }

void COptionPaneWnd::OnUpdateShowTypeCmd(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetOptionModeData() != nullptr);
  pCmdUI->SetRadio(static_cast<int>(pCmdUI->m_nID) - 9152 == m_nShowType);
  CheckPageCmdUI(pCmdUI);
}

void COptionPaneWnd::OnFontSize(UINT nID) {
  COptionModeData* p = GetOptionModeData();
  if (!IsInitialized() || !p) return;
  // 6105 enlarges, 6106 reduces and any other number resets. When nothing changed, the new layout
  // and the page notification are skipped.
  const BOOL changed = nID == 6105 ? p->IncreaseFontSize() : nID == 6106 ? p->DecreaseFontSize() : p->ResetFontSize();
  if (!changed) return;
  StyleControls();
  ApplyLowerPaneFonts();
  RecalcLayout(TRUE);
  SubscribeVisibleRows(TRUE);
  LoadQuoteBuffers(TRUE, FALSE);
  RefreshAll();
  NotifyPageModified(2);
}

void COptionPaneWnd::OnSettings() {
  if (!GetOptionModeData() || IsPageLocked()) return;
  SetModalOpen(TRUE);
  CPaneSettingsCmd(GetPaneFrame()).EditOptionSettings(this);
  SetModalOpen(FALSE);
}

// 8034: the chain's series; 8035: the chosen row's. There is no spreadsheet
// link: the export library says so in the log and the pane reports nothing.
void COptionPaneWnd::OnExport(UINT nID) {
  if (!m_pChain) return;
  CString symbols, fields;
  for (INT_PTR i = 0; i < m_arrFieldIDs.GetSize(); i++) {
    CString f;
    // Fields are joined as "48,49" with no comma at the end, while each symbol below carries its
    // own, as in "A,B,".
    f.Format("%s%u", i ? "," : "", m_arrFieldIDs[i]);
    fields += f;
  }
  if (nID == 8035) {
    if (m_nSelRow < 0) return;
    for (BOOL call : {TRUE, FALSE})
      if (CString id = RowSeriesID(call, m_nSelRow); !id.IsEmpty()) symbols += id + ",";
  } else {
    for (INT_PTR i = 0; i < m_arrVisibleIDs.GetSize(); i++) symbols += m_arrVisibleIDs[i] + ",";
  }
  if (symbols.IsEmpty()) return;
  if (!ddeQuoteSeltitle(m_hWnd, m_strProduct, symbols, fields, 0))
    g_ZephLog(8).Write("COptionPaneWnd::OnExport - the export of %s was not taken (%lu)", static_cast<LPCSTR>(m_strProduct),
                       static_cast<unsigned long>(::GetLastError()));
}

void COptionPaneWnd::OnResetSystemFiles() {
  if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr)
    pMain->PostMessage(WM_COMMAND, 6122);
}

// ---- rows: choosing, the row menu, opening

int COptionPaneWnd::ChainRowOfCell(int nCellID) const {
  // Numbers outside 100 to 300 give -1. With topRow 5 the cell 203 is chain row 8; 300 reads as
  // put row 100, and the row menu and open handlers turn it away themselves.
  if (!m_pChain || nCellID < 100 || nCellID > 300) return -1;
  if (IsMultiMonth()) return MonthOfColumn(nCellID < 200, nCellID < 200 ? nCellID - 100 : nCellID - 200);
  const int row = m_pChain->topRow + (nCellID < 200 ? nCellID - 100 : nCellID - 200);
  return row >= 0 && row < m_pChain->callRows.GetSize() ? row : -1;
}

void COptionPaneWnd::OnRowCommand(UINT nID) {
  const int row = ChainRowOfCell(static_cast<int>(nID));
  if (row < 0) return;
  const BOOL callID = nID < 200;
  // Calls and puts: both sides of the row; one grid: its side.
  const CString c = (callID || m_nShowType == 1 || m_nShowType == 2) ? RowSeriesID(TRUE, row) : CString();
  // A call cell brings the put along in the view with both sides, type 1, and a put cell brings it
  // in all views but type 2. In type 1 both names are thus looked up; in the put-only view c stays
  // empty for a put cell.
  const CString p = (!callID && m_nShowType != 2) || (callID && m_nShowType == 1) ? RowSeriesID(FALSE, row) : CString();
  // The clicked side is the one linked; for a put cell without a put series outside type 1, the
  // call is used instead.
  const CString linked = callID ? c : (m_nShowType == 1 ? p : (!p.IsEmpty() ? p : c));
  if (!linked.IsEmpty()) SendSymbolLink(linked, nullptr, nullptr);
  m_nSelRow = row;
  if (COptionModeData* pData = GetOptionModeData()) {
    pData->SetCallProdID(c);
    pData->SetPutProdID(p);
  }
  // The chosen series fill the lower area.
  SetLowerPaneSymbols(c, p);
  RefreshAll();
  if (m_hWnd) SetFocus();
}

LRESULT COptionPaneWnd::OnRowMenu(WPARAM wParam, LPARAM lParam) {
  m_nMenuCell = static_cast<int>(wParam);
  const int row = ChainRowOfCell(m_nMenuCell);
  if (row < 0 || m_nMenuCell > 299 || !GetOptionModeData()) return 1;
  const CString id = RowSeriesID(m_nMenuCell < 200, row);
  CStockKey* pKey = id.IsEmpty() ? nullptr : m_poolQuote.GetPoolStockKey(id);
  const auto& fnMenu = GetPaneHooks().fnSymbolMenu;
  // The menu made by the hook is owned here and destroyed on return, after TrackPaneMenu is done
  // with it.
  std::unique_ptr<CMenu> pMenu(pKey && fnMenu ? fnMenu(this, pKey) : nullptr);
  if (!pMenu) return 1;
  // 加入自選股... (6120).
  CString text;
  text.LoadString(40034);
  pMenu->AppendMenu(MF_STRING, 6120, text);
  m_strMenuSymbol = id;
  OpenSymbol(pKey, nullptr, nullptr);
  // The halves are signed: 0xFFF6 must come out as -10, since a point left of or above the client
  // area has negative coordinates.
  CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  ClientToScreen(&pt);
  CPaneFocus focus(this);
  m_bMenuOpen = TRUE;
  TrackPaneMenu(pMenu.get(), pt);
  m_bMenuOpen = FALSE;
  if (m_bDirty) {
    m_bDirty = FALSE;
    RefreshAll();
  }
  return 1;
}

// The series' key is in the quote list's pool, where the series live.
LRESULT COptionPaneWnd::OnRowOpen(WPARAM wParam, LPARAM) {
  const int cell = static_cast<int>(wParam);
  const int row = ChainRowOfCell(cell);
  if (row < 0 || cell > 299) return 1;
  const CString id = RowSeriesID(cell < 200, row);
  CStockKey* pKey = id.IsEmpty() ? nullptr : m_poolQuote.GetPoolStockKey(id);
  if (!pKey) return 1;
  CString symbol;
  pKey->GetID(symbol);
  // The command is sent with a link built from the key's own ID, not from the series ID the row
  // was looked up by.
  if (const auto& fn = GetOptionPaneHooks().fnPostTypedCommand) fn(this, 51, BuildSymbolLink(symbol, nullptr));
  return 1;
}

void COptionPaneWnd::OnAddToList() {
  IStockMgr* pMgr = GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr;
  if (!pMgr || m_strMenuSymbol.IsEmpty() || !m_hWnd) return;
  // The guard is tested once it is built: if it does not take hold, the dialog is not opened.
  CModalGuard guard(this);
  if (!guard) return;
  CZephSymbolListMgr::DoSymbolAddUI(pMgr->GetSymbolListMgr(), pMgr->GetSymbolTableMgr(), m_hWnd, m_strMenuSymbol, "");
}

/*
 * Shows one symbol in two modes: mode 0 paints five levels of bid and ask with a ratio block
 * below, mode 1 a scrolling table of the ticks of list 39. LoadRows turns list 39 into m_rows,
 * which hold tick numbers only; texts and colours are read from the stock key when a cell is
 * drawn. Notices, symbol changes and the mode buttons all end in an invalidate or a repaint of the
 * body, after rows, layout, scroll range and column widths have been brought up to date where they
 * are affected. The book panel keeps no copy of its data and reads fields and list 40 at each
 * paint.
 */
#include "TickHTSTableWnd.h"

#include <zephStock.h>

#include <Bar.h>

#include <algorithm>
#include <cstdio>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "NotifyRecord.h"
#include "NotifySymbol.h"
#include "NumFormat.h"
#include "TickModeData.h"
#include "TradeUtil.h"

IMPLEMENT_DYNCREATE(CTickHTSTableWnd, CTickHTTableBase)

BEGIN_MESSAGE_MAP(CTickHTSTableWnd, CTickHTTableBase)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_BN_CLICKED(CTickHTSTableWnd::kBookButtonID, OnBookMode)
  ON_BN_CLICKED(CTickHTSTableWnd::kTableButtonID, OnTableMode)
  ON_COMMAND(CTickHTSTableWnd::kOrderCommand, OnOrderToggle)
END_MESSAGE_MAP()

namespace {

// A missing value is distinct from 0: the ratio block prints a 0 as a number but leaves a missing
// one blank.
constexpr int kNone = kHTNone;

// Each count must equal the number of fields listed beside it, because ColumnFieldOfSet checks i
// against the count alone. Symbol type 17, for example, gets set 3 and so the fields 47, 49, 50
// and 99.
constexpr HTColumns kSets[5] = {
    {39, 6, {47, 49, 50, 48, 51, 52}}, {39, 4, {47, 48, 51, 52}}, {39, 2, {47, 48}},
    {39, 4, {47, 49, 50, 99}},         {39, 5, {47, 49, 50, 51, 52}},
};

BOOL Missing(long v) { return v == kNone; }

}  // namespace

// Types not named here, and type 0 with them, get set 4, which is set 0 without field 48.
int CTickHTSTableWnd::ColumnSetOfType(int nSymbolType) {
  switch (nSymbolType) {
    case 1: case 6: case 9: case 12: case 13: case 16: case 18: case 27: return 0;
    case 2: case 3: case 4: case 11: case 15: case 26: return 1;
    case 7: case 10: case 14: case 19: return 2;
    case 17: return 3;
    default: return 4;
  }
}

int CTickHTSTableWnd::ColumnCountOfSet(int nSet) { return nSet >= 0 && nSet < 5 ? kSets[nSet].count : 0; }

// Field 0 is the answer for a bad set or column, and GetColumnTitle gives it an empty title.
int CTickHTSTableWnd::ColumnFieldOfSet(int nSet, int i) {
  return nSet >= 0 && nSet < 5 && i >= 0 && i < kSets[nSet].count ? kSets[nSet].fields[i] : 0;
}

CString CTickHTSTableWnd::GetColumnTitle(int nField) const {
  CStockKey* pKey = const_cast<CTickHTSTableWnd*>(this)->GetStockKey();
  // Without a key the type counts as 0, so field 48 then takes text 39001.
  const int type = pKey ? pKey->GetSymbolType() : 0;
  switch (nField) {
    case 47: return LoadTickText(39003);
    case 48: return LoadTickText((type >= 2 && type <= 4) || type == 11 || type == 15 ? 39004 : 39001);
    case 49: case 40: return LoadTickText(39007);
    case 50: case 42: return LoadTickText(39008);
    case 51: return LoadTickText(39005);
    case 52: return LoadTickText(39006);
    case 99: return LoadTickText(39017);
    case 17: return LoadTickText(62512);
    case 27: return LoadTickText(62523);
    default: return CString();
  }
}

// For types other than 6 and 9, and without a key, DrawBookPanel returns at once and mode 0 shows
// only the background.
BOOL CTickHTSTableWnd::HasBookPanel(CStockKey* pKey) {
  const int type = pKey ? pKey->GetSymbolType() : 0;
  return type == 6 || type == 9;
}

// ---- creation, modes and layout

BOOL CTickHTSTableWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps painting of the pane from running over its buttons and scroll bar.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

// A control that cannot be created returns -1, which makes MFC abandon the window. SetMode comes
// last because it touches only controls that already have a window handle.
int CTickHTSTableWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const int style = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  if (CStockKey* pKey = GetStockKey()) m_nSet = ColumnSetOfType(pKey->GetSymbolType());
  if (m_hWnd) {
    CClientDC dc(this);
    MeasureHeights(&dc);
  }
  // The mode buttons start empty and without WS_VISIBLE; LayoutModeButtons gives them their place
  // and shows them.
  const CRect none(0, 0, 0, 0);
  if (!m_btnBook.Create("", WS_CHILD | BS_CENTER, none, this, kBookButtonID)) return -1;
  if (!m_btnTable.Create("", WS_CHILD | BS_CENTER, none, this, kTableButtonID)) return -1;
  // The bitmap number is the base plus the colour style, held within 0 to 5: style 3 loads base +
  // 3, style 8 loads base + 5.
  const UINT s = static_cast<UINT>(std::min(style, 5));
  m_btnBook.InitBitmap(kBookBitmap + s, 32, 16);
  m_btnTable.InitBitmap(kTableBitmap + s, 32, 16);
  if (!CreateTableControls(kScrollBarID, kOrderButtonID, TRUE)) return -1;
  SetMode(m_nMode);
  return 0;
}

// Any value but 1 becomes 0. Only the check marks and the visibility of controls change here; a
// caller that switches modes must load the rows and redo the layout itself.
void CTickHTSTableWnd::SetMode(int nMode) {
  m_nMode = nMode == 1 ? 1 : 0;
  if (m_btnBook.GetSafeHwnd()) {
    m_btnBook.SetCheck(m_nMode == 0);
    m_btnTable.SetCheck(m_nMode == 1);
  }
  // The bar needs three things at once: table mode, more rows than fit, and a main frame that is
  // not in display mode 2.
  if (m_wndScrollBar.GetSafeHwnd()) ShowScrollBar(m_nMode == 1 && IsScrollNeeded() && !IsMainFrameDisplayMode2(this));
  if (m_btnOrder.GetSafeHwnd()) m_btnOrder.ShowWindow(m_nMode == 1 ? SW_SHOWNA : SW_HIDE);
}

void CTickHTSTableWnd::LayoutModeButtons() {
  if (!GetModeData() || !m_btnBook.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (!GetMemDC(client.Width(), client.Height(), FALSE)) return;
  CZephTwoStateBtn* b[2] = {&m_btnBook, &m_btnTable};
  for (int i = 0; i < 2; i++) {
    // The step of 34 is the button width of 32 plus a gap of 2, so the buttons stand at x 1 and
    // 35, both at y 9. The FALSE leaves repainting to the caller.
    b[i]->MoveWindow(client.left + 1 + i * 34, client.top + 1 + 8, 32, 16, FALSE);
    b[i]->ShowWindow(SW_SHOWNA);
  }
}

void CTickHTSTableWnd::RecalcLayout() {
  if (!m_hWnd) return;
  CRect table;
  GetClientRect(&table);
  table.DeflateRect(1, 1);
  const int top = table.top + 32;
  // In a client area of 300 by 200 the table is 1,1 to 299,199, top is 33 and split is 183, which
  // puts the order button at 283,183 to 299,199. The max calls stop a very low pane from giving
  // rectangles with bottom above top.
  const int split = std::max<int>(table.bottom - 16, top);
  const CRect band(table.left, top, table.right, std::max<int>(table.bottom, top));
  const CRect order = m_nMode == 1 ? CRect(table.right - 16, split, table.right, std::max<int>(table.bottom, split)) : CRect();
  PlaceHeaderAndBody(band, top, split, order);
}

void CTickHTSTableWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  ResizeTable(nType, cx, cy);
}

void CTickHTSTableWnd::OnBookMode() {
  // A click on the active mode does nothing, so the scroll position and rows stay as they are.
  if (m_nMode == 0) return;
  SetMode(0);
  RecalcLayout();
  InvalidateIfAlive();
}

void CTickHTSTableWnd::OnTableMode() {
  if (m_nMode == 1) return;
  SetMode(1);
  // A full load is needed because quote notices in book mode refresh list 40 only, so m_rows may
  // be behind list 39 by now.
  LoadRows(TRUE);
  RecalcLayout();
  UpdateScrollInfo(3);
  UpdateColumnWidths();
  InvalidateIfAlive();
}

void CTickHTSTableWnd::OnOrderToggle() {
  // The rows are not reloaded: m_rows stays in tick order, and newest first only means that it is
  // walked backwards.
  SyncOrderToggle(TRUE, TRUE, 40124, 40123);
  UpdateScrollInfo(6);
  UpdateColumnWidths();
  InvalidateIfAlive();
}

// ---- rows

void CTickHTSTableWnd::RefreshTickLists() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  // List 39 feeds the table, list 40 the ratio block under the book.
  pKey->UpdateTick(39, 0, 0);
  pKey->UpdateTick(40, 0, 0);
}

// With bReset FALSE the call only appends. m_all holds the tick numbers 0 to n - 1, m_examined
// those already tested, and m_rows those that passed; with 10 examined and 12 present, only ticks
// 10 and 11 are tested. Ticks that fail get no row, so a row number is not a tick number.
void CTickHTSTableWnd::LoadRows(BOOL bReset) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  pKey->UpdateTick(39, 0, 0);
  if (bReset) m_all.clear();
  const int n = std::max(0, pKey->GetTickCurrentIndex(39));
  if (n < static_cast<int>(m_all.size())) {
    m_all.resize(static_cast<size_t>(n));
  } else {
    m_all.reserve(static_cast<size_t>(n));
    for (int i = static_cast<int>(m_all.size()); i < n; i++) m_all.push_back(i);
  }
  if (bReset) {
    m_examined.clear();
    m_rows.clear();
  }
  if (static_cast<int>(m_examined.size()) < n) {
    // Only the ticks not seen before are tested for a valid time.
    for (int i = static_cast<int>(m_examined.size()); i < n; i++)
      if (CTradeUtil::IsValidTimeOfDay(pKey->GetTickField(39, i, 47))) m_rows.push_back({i, 0});
    // Rejected ticks count as examined too, or they would be tested again at each call.
    m_examined = m_all;
  }
}

BOOL CTickHTSTableWnd::IsRecordForSymbol(const void* pRecord) { return IsNotifyRecordForKey(GetStockKey(), pRecord); }

void CTickHTSTableWnd::FullRebuild() {
  LoadRows(TRUE);
  m_nLastRow = -1;
  UpdateScrollInfo(3);
  UpdateColumnWidths();
  RecalcLayout();
  InvalidateIfAlive();
}

void CTickHTSTableWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  // With no key there is nothing to load, so the pane is repainted or, on a split page, marked for
  // a later update.
  if (!GetStockKey()) {
    if (GetPageSplitState())
      SetPaneUpdatePending(TRUE);
    else
      InvalidateIfAlive();
    return;
  }
  // Kinds 1 and 2 rebuild everything when matched, 3 to 5 append to the table or refresh the book,
  // and 6 reloads the table only if the record's single list is 39.
  switch (nKind) {
    case 1:
    case 2:
      if (bMatched) FullRebuild();
      return;
    case 3:
    case 4:
      // A quote change is new ticks of any list, never a rebuild.
      if (!IsRecordForSymbol(pRecord)) return;
      if (m_nMode == 1) {
        LoadRows(FALSE);
        RepaintAppended();
      } else {
        // List 39 can wait in book mode, since OnTableMode loads it in full when the table is
        // shown.
        if (CStockKey* pKey = GetStockKey()) pKey->UpdateTick(40, 0, 0);
        if (GetPageSplitState())
          SetPaneUpdatePending(TRUE);
        else
          InvalidateIfAlive();
      }
      return;
    case 5:
      if (!pRecord) return;
      if (m_nMode == 0) {
        if (CStockKey* pKey = GetStockKey()) pKey->UpdateTick(40, 0, 0);
        InvalidateIfAlive();
      } else if (IsRecordForSymbol(pRecord) && NotifyRecordListsAny(pRecord, [](int s) { return s == 39; }, 224)) {
        // Reached only for a record of this symbol that names list 39; other lists do not change
        // the table.
        LoadRows(FALSE);
        RepaintAppended();
      }
      return;
    case 6:
      if (!IsRecordForSymbol(pRecord)) return;
      if (NotifyRecordSingleList(pRecord) == 39) {
        LoadRows(TRUE);
        RecalcLayout();
        UpdateScrollInfo(3);
        UpdateColumnWidths();
      }
      InvalidateIfAlive();
      return;
    default: return;
  }
}

// Scrolls the table to the row of a tick; a tick that has no row leaves the position alone.
void CTickHTSTableWnd::SetCursorTickIndex(int nTick) {
  SCROLLINFO si;
  if (!GetScrollInfoNow(si) || (si.nMax == 0 && si.nPage == 0)) return;
  int row = -1;
  // The search is needed because dropped ticks make row and tick numbers drift apart.
  for (size_t i = 0; i < m_rows.size(); i++)
    if (m_rows[i].nTick == nTick) {
      row = static_cast<int>(i);
      break;
    }
  if (row < 0) return;
  const int page = static_cast<int>(si.nPage);
  // Take nMax 99 and a page of 20. Oldest first, row 30 gives position 30 and becomes the top
  // line, while row 95 is held at 80. Newest first, row 30 gives 99 - 30 - 20 + 1 = 50, so rows 49
  // down to 30 show and it is the bottom line.
  const int pos = m_bNewestFirst ? std::max(si.nMax - row - page + 1, 0) : std::min(row, si.nMax - page + 1);
  if (pos == si.nPos) return;
  m_wndScrollBar.SetScrollPos(pos, TRUE);
  // New widths move the header titles as well, so the whole window is repainted; otherwise the
  // body is enough.
  if (UpdateColumnWidths())
    InvalidateIfAlive();
  else
    PaintNow(m_rcBody);
}

// ---- the tick table

CString CTickHTSTableWnd::GetCellText(int nRow, int nField, int& nRole) {
  CStockKey* pKey = GetStockKey();
  // The role picks the font in DrawGrid and is set before the range check, so the caller has one
  // even for an empty cell.
  nRole = nField == 99 ? 0 : 1;
  if (!pKey || nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return CString();
  const int tick = m_rows[static_cast<size_t>(nRow)].nTick;
  CString text;
  // The call yields the number and the text together: the number decides on special cases, the
  // text is what is shown by default.
  const int v = pKey->GetTickFieldString(39, tick, nField, text, 0);
  switch (nField) {
    case 48:
    case 49:
    case 50: return v == 0 || v == kNone ? LoadTickText(39128) : text;
    case 51:
    case 52: {
      if (v == kNone) return CString();
      // Type 6 keeps the key's own text. Other types are formatted as quote values, with the key's
      // text as the fallback when that comes out empty.
      if (pKey->GetSymbolType() == 6) return text;
      CString id, shown;
      pKey->GetID(id);
      FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &shown, v, nField, pKey->GetField(13),
                       pKey->GetField(128), nullptr, FALSE);
      return shown.IsEmpty() ? text : shown;
    }
    default: return text;
  }
}

void CTickHTSTableWnd::DrawTable(CDC* pDC, const CRect& rc) {
  // The background goes first because DrawGrid fills only the cells it draws.
  pDC->FillSolidRect(rc, SchemeColor(20));
  DrawGrid(pDC);
}

void CTickHTSTableWnd::DrawGrid(CDC* pDC) {
  CStockKey* pKey = GetStockKey();
  const int c = GetColumnCount();
  DrawHeaderTitles(pDC);
  int first = -1, last = -1;
  GetVisibleRange(IsScrollNeeded(), first, last);
  if (first < 0 || !pKey) return;
  const int step = first <= last ? 1 : -1;
  for (int r = first, v = 0;; r += step, v++) {
    const int tick = m_rows[static_cast<size_t>(r)].nTick;
    for (int i = 0; i < c; i++) {
      const int field = GetColumnField(i);
      CRect cell = GetCellRect(i, v);
      // A column that starts past the right edge is skipped, and one that crosses it is cut there.
      if (cell.left >= m_rcBody.right || cell.IsRectEmpty()) continue;
      cell.right = std::min(cell.right, m_rcBody.right);
      int role = 1;
      const CString text = GetCellText(r, field, role);
      int fore = 27;
      if (field >= 48 && field <= 50) {
        const int value = pKey->GetTickField(39, tick, field);
        fore = value == 0 || value == kNone ? 27 : GetPriceColorNumber(pKey, value);
      } else if (field == 51) {
        // Field 51 is coloured by field 53 of the same tick, which holds a character code: '1'
        // gives colour 29, '2' gives 28, anything else 27.
        const int side = pKey->GetTickField(39, tick, 53);
        fore = side == '1' ? 29 : side == '2' ? 28 : 27;
      }
      // The background follows from the text colour, so the text colour must be settled first.
      const int back = GetLimitBackNumber(fore);
      CDCFontGuard font(pDC, GetRoleFont(role, FALSE));
      pDC->FillSolidRect(cell, SchemeColor(back));
      pDC->SetBkColor(SchemeColor(back));
      pDC->SetTextColor(SchemeColor(fore));
      pDC->DrawText(FitCellText(pDC, text, cell, TRUE), cell,
                    DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    if (r == last) break;
  }
}

// ---- the book panel

long CTickHTSTableWnd::GetBookValue(int nField, CString& strText) {
  CStockKey* pKey = GetStockKey();
  // A missing or zero field gives 0 and "--", so callers can add up or compare the results without
  // testing them.
  strText = "--";
  if (!pKey) return 0;
  const int v = pKey->GetField(nField);
  if (v == kNone || v == 0) return 0;
  // The prices, 397 to 401 for bid and 407 to 411 for ask, use the key's own text; volumes are
  // formatted as quote values.
  if ((nField >= 397 && nField <= 401) || (nField >= 407 && nField <= 411)) {
    pKey->GetFieldString(nField, strText);
    if (strText.IsEmpty()) strText = "--";
  } else {
    CString id;
    pKey->GetID(id);
    strText.Empty();
    FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &strText, v, nField, pKey->GetField(13),
                     pKey->GetField(128), nullptr, FALSE);
    if (strText.IsEmpty()) strText.Format("%d", v);
  }
  return v;
}

// One maximum covers both sides, so bid and ask bars share a scale. It is 0 when there is no
// volume at all, which turns the bars off.
long CTickHTSTableWnd::GetMaxBookVolume() {
  long most = 0;
  CString t;
  for (int f : {402, 403, 404, 405, 406, 412, 413, 414, 415, 416}) most = std::max(most, GetBookValue(f, t));
  return most;
}

// Width 100 with columns 50, 20, 10 and 10: the share is 25, so 50 is fixed; 50 over three gives
// 16, so 20 is fixed; the last two get 15 each. FALSE means the widths do not fit, and pWidths is
// then unchanged.
BOOL CTickHTSTableWnd::ShareColumnWidths(int nWidth, int* pWidths, int nCount) {
  if (nCount <= 0 || nWidth <= 0) return FALSE;
  // The columns wider than an equal share keep their width; the rest share what remains.
  std::vector<bool> fixed(static_cast<size_t>(nCount), false);
  int left = nWidth, open = nCount;
  for (;;) {
    const int share = open > 0 ? left / open : 0;
    bool changed = false;
    for (int i = 0; i < nCount; i++)
      if (!fixed[static_cast<size_t>(i)] && pWidths[i] > share) {
        fixed[static_cast<size_t>(i)] = true;
        left -= pWidths[i];
        open--;
        changed = true;
      }
    if (left < 0) return FALSE;
    if (!changed) {
      for (int i = 0; i < nCount; i++)
        if (!fixed[static_cast<size_t>(i)]) pWidths[i] = share;
      return TRUE;
    }
    if (open == 0) return TRUE;
  }
}

CString CTickHTSTableWnd::FitLabelText(CDC* pDC, const CString& strText, int nWidth) {
  const int tw = pDC->GetTextExtent(strText).cx;
  if (tw <= nWidth) return strText;
  const BOOL paren = strText.Find('(') >= 0;
  const int sample = pDC->GetTextExtent(CString(paren ? "(9..." : "國...")).cx;
  if (nWidth >= std::min(sample, tw)) return strText;
  if (paren && pDC->GetTextExtent(CString("(...")).cx <= nWidth) return "(...";
  return "...";
}

// Returns the y under the last row painted, where DrawBookPanel goes on. A band lower than the
// title row paints nothing and returns its own top.
int CTickHTSTableWnd::DrawBookBlock(CDC* pDC, const CRect& rcBand) {
  CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
  const int titleH = std::max(GetCharHeight(pDC, 0, FALSE, FALSE), GetCharHeight(pDC, 1, FALSE, FALSE)) + 1;
  const int rowH = GetCharHeight(pDC, 1, FALSE, FALSE) + 1;
  if (rcBand.Height() < titleH) return rcBand.top;
  CString bidPrice[5], askPrice[5], bidVol[5], askVol[5];
  long bp[5], ap[5];
  long bidSum = 0, askSum = 0;
  // Level i reads bid price 397 + i, bid volume 402 + i, ask price 407 + i and ask volume 412 + i.
  for (int i = 0; i < 5; i++) {
    bp[i] = GetBookValue(397 + i, bidPrice[i]);
    ap[i] = GetBookValue(407 + i, askPrice[i]);
    bidSum += GetBookValue(402 + i, bidVol[i]);
    askSum += GetBookValue(412 + i, askVol[i]);
  }
  CString bidTotal = "(--)", askTotal = "(--)";
  if (bidSum) bidTotal.Format("(%ld)", bidSum);
  if (askSum) askTotal.Format("(%ld)", askSum);
  const int paren = pDC->GetTextExtent(CString(")")).cx;
  const int totalW = std::max(pDC->GetTextExtent(bidTotal).cx, pDC->GetTextExtent(askTotal).cx) + 2 * paren;
  int priceW[2] = {GetTextWidth(pDC, 1, LoadTickText(62512), FALSE), GetTextWidth(pDC, 1, LoadTickText(62523), FALSE)};
  CStockKey* pKey = GetStockKey();
  const int f12 = pKey ? pKey->GetField(12) : 0;
  if (f12 == 49 || f12 == 50) priceW[0] += pDC->GetTextExtent(CString("0")).cx, priceW[1] += pDC->GetTextExtent(CString("0")).cx;
  int widest = 0;
  for (int i = 0; i < 5; i++) {
    priceW[0] = std::max<int>(priceW[0], pDC->GetTextExtent(bidPrice[i]).cx);
    priceW[1] = std::max<int>(priceW[1], pDC->GetTextExtent(askPrice[i]).cx);
    widest = std::max<int>({widest, pDC->GetTextExtent(bidPrice[i]).cx, pDC->GetTextExtent(askPrice[i]).cx});
  }
  // Bars start at twice the widest price and shrink by a pixel until all columns, three gaps of 10
  // and two margins of 10 fit. With totals of 40, prices of 50 and a width of 400, the bars go
  // from 100 to 84 and the gap below becomes 10.
  int barW = std::max(20, 2 * widest);
  const int width = rcBand.Width();
  auto sum = [&] { return 2 * totalW + priceW[0] + priceW[1] + 2 * barW; };
  while (barW > 0 && sum() + 3 * 10 + 20 >= width) barW--;
  const long most = GetMaxBookVolume();
  // Bars under 20 pixels, or a book without volume, switch to the compact layout of four columns.
  m_bFullBook = barW >= 20 && most >= 1;
  std::vector<int> cols;
  int gap = 5;
  if (m_bFullBook) {
    cols = {totalW, barW, priceW[0], priceW[1], barW, totalW};
    gap = (width - sum() - 20) / 3;
  } else {
    cols = {totalW, priceW[0], priceW[1], totalW};
    // Compact columns are equal if four of the widest fit. Otherwise they share the width less
    // three gaps of 5, and if even that fails they keep their measured widths.
    const int w4 = std::max({totalW, priceW[0], priceW[1]});
    if (4 * w4 <= width) {
      for (int& c : cols) c = w4;
      gap = (width - 4 * w4) / 3;
    } else if (!ShareColumnWidths(width - 3 * gap, cols.data(), 4)) {
      gap = 5;
    }
  }
  std::vector<int> x(cols.size());
  int at = rcBand.left + (m_bFullBook ? 10 : 0);
  for (size_t i = 0; i < cols.size(); i++) {
    x[i] = at;
    // Full: volume, gap, bar and price, gap, price and bar, gap, volume; the bars reach into their gaps.
    const bool gapAfter = !m_bFullBook || i == 0 || i == 2 || i == 4;
    at += cols[i] + (gapAfter ? gap : 0);
  }
  auto cell = [&](size_t i, int top, int h) { return CRect(x[i], top, x[i] + cols[i], top + h); };
  auto draw = [&](const CString& t, const CRect& r, int fore, int back, BOOL label) {
    pDC->FillSolidRect(r, SchemeColor(back));
    pDC->SetBkColor(SchemeColor(back));
    pDC->SetTextColor(SchemeColor(fore));
    CRect box = r;
    pDC->DrawText(label ? FitLabelText(pDC, t, r.Width()) : t, box, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  };
  pDC->SetBkMode(OPAQUE);
  // The same cell lies at another index in each layout: the ask volume is column 5 of six, or
  // column 3 of four.
  const size_t pB = m_bFullBook ? 2 : 1, pA = m_bFullBook ? 3 : 2, vA = m_bFullBook ? 5 : 3;
  int top = rcBand.top;
  draw(bidTotal, cell(0, top, titleH), 91, 20, TRUE);
  draw(LoadTickText(39007), cell(pB, top, titleH), 91, 20, TRUE);
  draw(LoadTickText(39008), cell(pA, top, titleH), 91, 20, TRUE);
  draw(askTotal, cell(vA, top, titleH), 91, 20, TRUE);
  top += titleH;
  for (int i = 0; i < 5; i++, top += rowH) {
    // Only whole rows are drawn; the extra pixel allows for the spare one that rowH includes.
    if (top + rowH > rcBand.bottom + 1) break;
    auto priceColour = [&](long p) { return p == 0 ? 27 : GetPriceColorNumber(pKey, static_cast<int>(p)); };
    CRect vb = cell(0, top, rowH), va = cell(vA, top, rowH);
    // Moving the right edge in by one bracket lines the volumes up with the digits of the total
    // above, which ends in ")".
    vb.right -= paren;
    va.right -= paren;
    draw(bidVol[i], vb, 27, 20, FALSE);
    draw(askVol[i], va, 27, 20, FALSE);
    const int cb = priceColour(bp[i]), ca = priceColour(ap[i]);
    draw(bidPrice[i], cell(pB, top, rowH), cb, GetLimitBackNumber(cb), FALSE);
    draw(askPrice[i], cell(pA, top, rowH), ca, GetLimitBackNumber(ca), FALSE);
    if (m_bFullBook) {
      CString t;
      const int h8 = pDC->GetTextExtent(CString("8")).cy;
      CRect bid = cell(1, top, rowH), ask = cell(4, top, rowH);
      // The bar is as tall as a digit and ends one pixel above the row's bottom, but never rises
      // above the row.
      bid.top = ask.top = std::max<int>(bid.top, bid.bottom - 1 - h8);
      bid.bottom = ask.bottom = bid.bottom - 1;
      // A wide gap is partly filled by the bar, leaving 10 pixels before the volume: a gap of 24
      // lengthens each bar by 14.
      if (gap > 15) bid.left -= gap - 10, ask.right += gap - 10;
      CBar::DrawBar(pDC, bid, static_cast<int>(GetBookValue(402 + i, t)), static_cast<int>(most), SchemeColor(307), 3);
      // One bar colour for both sides, as the odd-lot book: the schemes leave 308 the background's.
      CBar::DrawBar(pDC, ask, static_cast<int>(GetBookValue(412 + i, t)), static_cast<int>(most), SchemeColor(307), 2);
    }
  }
  return top;
}

void CTickHTSTableWnd::DrawRatioBlock(CDC* pDC, const CRect& rcBand) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || rcBand.Height() <= 0) return;
  pKey->UpdateTick(40, 0, 0);
  // Only the newest entry of list 40 is used. When the list is empty the value cells stay blank,
  // while titles and row labels are still drawn.
  const int n = pKey->GetTickCurrentIndex(40);
  auto field = [&](int f) -> long { return n > 0 ? pKey->GetTickField(40, n - 1, f) : kNone; };
  const long v40 = field(40), v41 = field(41), v42 = field(42), v43 = field(43);
  // A missing operand or a zero divisor gives "--" and leaves out untouched, so the text must be
  // checked before the number is used.
  auto ratio = [](long a, long b, double& out) {
    if (Missing(a) || Missing(b) || b == 0) return CString("--");
    out = double(a) / double(b);
    CString t;
    t.Format("%.2f", out);
    return t;
  };
  auto num = [](long v) {
    CString t;
    if (!Missing(v)) t.Format("%ld", v);
    return t;
  };
  // The colour follows the sign: 28 for plus, 29 for minus, 21 for zero, and 27 with empty text
  // when an operand is missing.
  auto diff = [](long a, long b, int& colour) {
    if (Missing(a) || Missing(b)) return colour = 27, CString();
    const long d = a - b;
    colour = d > 0 ? 28 : d < 0 ? 29 : 21;
    CString t;
    if (d > 0)
      t.Format("+%ld", d);
    else
      t.Format("%ld", d);
    return t;
  };
  double r1 = 0, r2 = 0;
  const CString ra = n > 0 ? ratio(v40, v41, r1) : CString(), rb = n > 0 ? ratio(v42, v43, r2) : CString();
  int c1 = 27, c2 = 27, c3 = 27;
  const CString d1 = n > 0 ? diff(v40, v42, c1) : CString(), d2 = n > 0 ? diff(v41, v43, c2) : CString();
  CString d3;
  // With fields 40 to 43 at 300, 100, 150 and 100 the ratios are 3.00 and 1.50, and the last row
  // reads +150, 0 and +1.50. The ratio difference is taken from the unrounded values.
  if (n > 0 && ra != "--" && rb != "--") {
    const double d = r1 - r2;
    d3.Format(d > 0 ? "+%.2f" : "%.2f", d);
    c3 = d > 0 ? 28 : d < 0 ? 29 : 21;
  } else if (n > 0) {
    d3 = "--";
  }
  const CString cells[3][4] = {{LoadTickText(39011), num(v40), num(v41), ra},
                               {LoadTickText(39012), num(v42), num(v43), rb},
                               {LoadTickText(40443), d1, d2, d3}};
  const int colours[3][3] = {{28, 28, 28}, {29, 29, 29}, {c1, c2, c3}};
  const UINT titles[4] = {0, 39014, 39009, 39015};
  CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
  const int rowH = std::max(GetCharHeight(pDC, 0, FALSE, FALSE), GetCharHeight(pDC, 1, FALSE, FALSE)) + 1;
  int widths[4] = {GetTextWidth(pDC, 0, LoadTickText(40122), FALSE), GetTextWidth(pDC, 0, LoadTickText(40025), FALSE),
                   GetTextWidth(pDC, 0, LoadTickText(39009), FALSE), GetTextWidth(pDC, 0, LoadTickText(40026), FALSE)};
  for (int r = 0; r < 3; r++)
    for (int c = 1; c < 4; c++) widths[c] = std::max(widths[c], GetTextWidth(pDC, 1, cells[r][c], FALSE));
  const int widest = *std::max_element(widths, widths + 4);
  int gap = 0;
  // Widths of 30, 40, 45 and 40 in a band of 200 all become 45 with gaps of 6. When that does not
  // fit, the measured widths stand with no gap and the right edge cuts what is left over.
  if (4 * widest <= rcBand.Width()) {
    std::fill(widths, widths + 4, widest);
    gap = (rcBand.Width() - 4 * widest) / 3;
  }
  pDC->SetBkMode(OPAQUE);
  pDC->SetBkColor(SchemeColor(20));
  for (int r = 0; r < 4; r++) {
    const int top = rcBand.top + r * rowH;
    if (top + rowH > rcBand.bottom + 1) break;
    int x = rcBand.left;
    for (int c = 0; c < 4; c++) {
      CRect box(x, top, x + widths[c], top + rowH);
      x += widths[c] + gap;
      if (box.left >= rcBand.right) break;
      box.right = std::min(box.right, rcBand.right);
      CString t;
      int fore = 21;
      if (r == 0) {
        // The corner above the row labels has no title. x has already moved on, so skipping the
        // cell does not shift the columns.
        if (!titles[c]) continue;
        t = LoadTickText(titles[c]);
      } else {
        t = cells[r - 1][c];
        if (c > 0) fore = t.IsEmpty() || t == "--" ? 27 : colours[r - 1][c - 1];
      }
      CDCFontGuard f(pDC, GetRoleFont(c == 0 || r == 0 ? 0 : 1, FALSE));
      pDC->SetTextColor(SchemeColor(fore));
      pDC->DrawText(FitLabelText(pDC, t, box.Width()), box,
                    (c == 0 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
  }
}

void CTickHTSTableWnd::DrawBookPanel(CDC* pDC, const CRect& rcBand) {
  if (!HasBookPanel(GetStockKey())) return;
  int top = DrawBookBlock(pDC, rcBand);
  CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
  const int h = GetCharHeight(pDC, 0, FALSE, TRUE);
  // The caption starts half a line below the book. Without room for it, the ratio block follows
  // the book directly and draws only the rows that fit.
  if (top + h <= rcBand.bottom) {
    CRect caption(rcBand.left, top + h / 2, rcBand.right, top + h / 2 + h);
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(SchemeColor(20));
    pDC->SetTextColor(SchemeColor(21));
    pDC->DrawText(FitLabelText(pDC, LoadTickText(40121), caption.Width()), caption,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    top = caption.bottom;
  }
  DrawRatioBlock(pDC, CRect(rcBand.left, top, rcBand.right, rcBand.bottom));
}

// ---- painting

void CTickHTSTableWnd::DrawContent(CDC* pDC, const CRect& rc) {
  CRect client;
  GetClientRect(&client);
  // Outside system page editing the notice replaces the content, so the child controls are hidden
  // or they would stay on top of it.
  if (!IsEditingSystemPages()) {
    for (CWnd* w : {static_cast<CWnd*>(&m_btnBook), static_cast<CWnd*>(&m_btnTable), static_cast<CWnd*>(&m_btnOrder)})
      if (w->GetSafeHwnd()) w->ShowWindow(SW_HIDE);
    ShowScrollBar(FALSE);
    DrawSystemPageNotice(pDC);
    return;
  }
  // Brings back the order button and scroll bar if the notice had hidden them and the mode calls
  // for them.
  SetMode(m_nMode);
  pDC->FillSolidRect(rc, SchemeColor(20));
  if (!GetModeData() || !GetStockKey()) return;
  if (m_nMode == 1) {
    DrawGrid(pDC);
    return;
  }
  // The top of 33 is the border pixel plus the 32 pixels of the button strip, the same top that
  // RecalcLayout uses.
  CRect band(client.left + 1, client.top + 33, client.right - 1, client.bottom - 1);
  DrawBookPanel(pDC, band);
}

void CTickHTSTableWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  DrawContent(pDC, client);
  // Child windows are not part of what DrawContent paints, so they are printed separately, and not
  // at all when the notice is shown. The order button and scroll bar belong to table mode only.
  if (!IsEditingSystemPages()) return;
  m_btnBook.Printing(pDC);
  m_btnTable.Printing(pDC);
  if (m_nMode == 1) PrintControls(pDC, nScale);
}

// ---- events

void CTickHTSTableWnd::OnShowChild(BOOL bShown) {
  SyncOrderToggle(FALSE, FALSE, 40124, 40123);
  std::fill(std::begin(m_anWidth), std::end(m_anWidth), 0);
  if (m_hWnd) {
    CClientDC dc(this);
    MeasureHeights(&dc);
  }
  if (!bShown) return;
  if (m_hWnd) {
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Clears the pane at once, before OnSymbolChange goes through the longer reload.
    dc.FillSolidRect(client, SchemeColor(20));
  }
  OnSymbolChange();
}

// The column set is chosen and both lists are refreshed before the rows and widths that depend on
// them. Without a key LoadRows returns early and m_rows keeps its old content, so drawing code
// must test the key before it uses a row.
void CTickHTSTableWnd::OnSymbolChange() {
  std::fill(std::begin(m_anWidth), std::end(m_anWidth), 0);
  if (CStockKey* pKey = GetStockKey()) m_nSet = ColumnSetOfType(pKey->GetSymbolType());
  RefreshTickLists();
  LoadRows(TRUE);
  RecalcLayout();
  m_nLastRow = -1;
  UpdateScrollInfo(1);
  LayoutModeButtons();
  UpdateColumnWidths();
  if (m_wndScrollBar.GetSafeHwnd() && m_pColorScheme) m_wndScrollBar.ColorSetChange(std::max(0, m_pColorScheme->GetStyle()));
  CString detail;
  detail.Format("mode %d, column set %d", m_nMode, m_nSet);
  LogRows("CTickHTSTableWnd", detail);
  InvalidateIfAlive();
}

// Heights are measured before the layout and scroll range, so that both are worked out with the
// new font.
void CTickHTSTableWnd::OnFontChange() {
  std::fill(std::begin(m_anWidth), std::end(m_anWidth), 0);
  if (m_hWnd) {
    CClientDC dc(this);
    MeasureHeights(&dc);
  }
  RecalcLayout();
  UpdateScrollInfo(2);
  UpdateColumnWidths();
  LayoutModeButtons();
  InvalidateIfAlive();
}

void CTickHTSTableWnd::OnColorChange() {
  const int style = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  const UINT s = static_cast<UINT>(std::min(style, 5));
  // OnCreate fails unless both mode buttons exist, so the handle of one stands for both.
  if (m_btnBook.GetSafeHwnd()) {
    m_btnBook.InitBitmap(kBookBitmap + s, 32, 16);
    m_btnTable.InitBitmap(kTableBitmap + s, 32, 16);
    m_btnBook.Invalidate(FALSE);
    m_btnTable.Invalidate(FALSE);
  }
  if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.ColorSetChange(style);
  InvalidateIfAlive();
}

// Redoes the layout and widths only; the rows already loaded are kept.
void CTickHTSTableWnd::OnReload() {
  std::fill(std::begin(m_anWidth), std::end(m_anWidth), 0);
  RecalcLayout();
  UpdateScrollInfo(5);
  UpdateColumnWidths();
  InvalidateIfAlive();
}

/*
 * Draws the tick table of the pane's HT type, 1 to 4, or a notice outside page editing when the
 * type is 0 or there is no mode data. The type picks the tick list and columns; LoadRows puts the
 * list's tick indexes and group flags into m_rows, and layout, scroll range and column widths are
 * then brought up to date before the repaint. New data append rows for types 2 and 4 and rebuild
 * them for 1 and 3. Painting looks for marked trades before it draws cells, because the mark
 * narrows a price column.
 */
#include "TickHTCTableWnd.h"

#include <zephStock.h>

#include <DrawFunc.h>

#include <algorithm>
#include <cstdlib>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "FixedNumber.h"
#include "IStockMgr.h"
#include "ModeData.h"
#include "NotifyRecord.h"
#include "NotifySymbol.h"
#include "NumFormat.h"
#include "TickModeData.h"

IMPLEMENT_DYNCREATE(CTickHTCTableWnd, CTickHTTableBase)

BEGIN_MESSAGE_MAP(CTickHTCTableWnd, CTickHTTableBase)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CTLCOLOR()
  ON_COMMAND(CTickHTCTableWnd::kOrderButtonID, OnOrderToggle)
END_MESSAGE_MAP()

namespace {

constexpr int kNone = kHTNone;

// The index is the HT type; an entry holds the tick list, the column count and the fields from
// left to right. Type 3, for example, shows fields 1, 71, 48 and 51 of list 43. Entry 0 has list
// 0, which the handlers take as nothing to load.
constexpr HTColumns kLayouts[5] = {
    {0, 0, {}}, {53, 5, {1, 49, 101, 50, 102}}, {39, 6, {47, 1, 49, 50, 48, 51}}, {43, 4, {1, 71, 48, 51}}, {42, 4, {47, 1, 48, 51}},
};

// Types outside 1 to 4 share entry 0, so the table is not read past its end.
const HTColumns& LayoutOf(int nType) { return kLayouts[nType >= 1 && nType <= 4 ? nType : 0]; }

IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

}  // namespace

int CTickHTCTableWnd::ListOfType(int nHTType) { return LayoutOf(nHTType).list; }
int CTickHTCTableWnd::ColumnCountOfType(int nHTType) { return LayoutOf(nHTType).count; }
int CTickHTCTableWnd::ColumnFieldOfType(int nHTType, int i) {
  const HTColumns& l = LayoutOf(nHTType);
  return i >= 0 && i < l.count ? l.fields[i] : 1;
}

int CTickHTCTableWnd::GetHTType() const {
  CTickModeData* pData = const_cast<CTickHTCTableWnd*>(this)->GetModeData();
  return pData ? pData->GetHTType() : 0;
}

// m_bNewestFirst may be set under types 1 and 3 but has no effect there, as these have no order
// button.
BOOL CTickHTCTableWnd::IsNewestFirst() const {
  const int t = GetHTType();
  return m_bNewestFirst && (t == 2 || t == 4);
}

BOOL CTickHTCTableWnd::IsShowingNotice() const {
  return !IsEditingSystemPages() && (!const_cast<CTickHTCTableWnd*>(this)->GetModeData() || GetHTType() == 0);
}

CString CTickHTCTableWnd::GetColumnTitle(int nField) const {
  const int t = GetHTType();
  switch (nField) {
    case 1: return LoadTickText(39016);
    case 47: return LoadTickText(38994);
    case 48: return LoadTickText(t == 1 || t == 3 ? 40127 : 40129);
    case 49: return LoadTickText(41106);
    case 50: return LoadTickText(41108);
    case 51: return LoadTickText(40128);
    case 71: return LoadTickText(40126);
    case 101: return LoadTickText(41107);
    case 102: return LoadTickText(41109);
    default: return CString();
  }
}

void CTickHTCTableWnd::GetRowColors(BYTE bGroup, int& nBack, int& nBorder) const {
  const int t = GetHTType();
  if (t == 3 || t == 4) {
    nBack = bGroup ? 124 : 125;
    nBorder = bGroup ? 126 : 127;
  } else {
    nBack = nBorder = 20;
  }
}

// ---- creation and layout

int CTickHTCTableWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // OnCtlColor hands this brush out, so a window without it is refused: -1 makes its creation
  // fail.
  if (!m_brBack.CreateSolidBrush(SchemeColor(20))) return -1;
  m_bMarker = FALSE;
  return CreateTableControls(kScrollBarID, kOrderButtonID, TRUE) ? 0 : -1;
}

// With a client area of 300 by 200, type 2 gets a table from 1,1 to 299,199, a bar bottom of 183
// and a 16-pixel button from 283,183 to 299,199. Type 1 keeps 32 pixels free above its table for
// DrawTitle and has no button.
void CTickHTCTableWnd::RecalcLayout() {
  if (!m_hWnd || !GetModeData()) return;
  CRect client;
  GetClientRect(&client);
  const int t = GetHTType();
  CRect table(0, t == 1 ? 32 : 0, client.Width(), client.Height());
  table.DeflateRect(1, 1);
  if (table.bottom < table.top) table.bottom = table.top;
  const BOOL button = t == 2 || t == 4;
  const int barBottom = std::max<int>(table.top, button ? table.bottom - 16 : table.bottom);
  const CRect order = button ? CRect(table.right - 16, table.bottom - 16, table.right, table.bottom) : CRect();
  PlaceHeaderAndBody(table, table.top, barBottom, order);
}

void CTickHTCTableWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (GetModeData() && cx > 0 && cy > 0) GetMemDC(cx, cy, FALSE);
  ResizeTable(nType, cx, cy);
}

HBRUSH CTickHTCTableWnd::OnCtlColor(CDC* pDC, CWnd*, UINT) {
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(21));
  return static_cast<HBRUSH>(m_brBack.GetSafeHandle());
}

// ---- rows

int CTickHTCTableWnd::GetGroupKey(int nList, int nIndex, int nField) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return 0;
  CString text;
  pKey->GetTickFieldString(nList, nIndex, nField, text, 0);
  // An empty or non-numeric text counts as 0, so neighbouring ticks without a key fall into one
  // run.
  return std::atoi(text);
}

// Lists 39 and 42 are refreshed by UpdateTick, 43 and 53 by UpdateNotsequenceTick; another list
// number leaves the rows alone. Without bReset the rows already held stay: from 10 rows to 13
// ticks, ticks 10 to 12 are added, and at 7 ticks the last three rows are dropped.
void CTickHTCTableWnd::LoadRows(int nList, BOOL bReset) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  if (nList == 39 || nList == 42)
    pKey->UpdateTick(nList, 0, 0);
  else if (nList == 43 || nList == 53)
    pKey->UpdateNotsequenceTick(nList);
  else
    return;
  pKey->UpdateQuote();
  if (bReset) m_rows.clear();
  const int n = std::max(0, pKey->GetTickCurrentIndex(nList));
  const int had = static_cast<int>(m_rows.size());
  if (n > had)
    m_rows.reserve(static_cast<size_t>(n));
  else if (n < had)
    m_rows.resize(static_cast<size_t>(n));
  if (n == 0) return;
  if (nList == 53 || nList == 39) {
    for (int i = had; i < n; i++) m_rows.push_back({i, 0});
    return;
  }
  // Runs of ticks sharing field 417 share a flag; the flag alternates from run to run.
  const int count = static_cast<int>(m_rows.size());
  // Starting from the last row kept lets an appended tick carry on its run. Keys 5, 5, 7, 7, 5
  // give flags 0, 0, 1, 1, 0: the last 5 starts a new run although the key was seen before. With
  // no rows kept, the first tick is compared with itself and gets flag 0.
  int previous = GetGroupKey(nList, std::max(count - 1, 0), 417);
  BYTE flag = count > 0 ? m_rows.back().bGroup : 0;
  for (int i = count; i < n; i++) {
    const int key = GetGroupKey(nList, i, 417);
    if (key != previous) {
      flag = flag ? 0 : 1;
      previous = key;
    }
    m_rows.push_back({i, flag});
  }
}

void CTickHTCTableWnd::ReloadAll() {
  const int list = GetListNo();
  if (list) LoadRows(list, TRUE);
  RecalcLayout();
  UpdateScrollInfo(3);
  UpdateColumnWidths();
  if (GetPageSplitState())
    SetPaneUpdatePending(TRUE);
  else
    InvalidateIfAlive();
}

void CTickHTCTableWnd::OnTickListsChanged(int, const void* pRecord) {
  const int list = GetListNo();
  if (!GetStockKey() || !GetModeData() || !list) return;
  if (pRecord && !NotifyRecordListsAny(pRecord, [list](int s) { return s == list; }, 224)) return;
  const int t = GetHTType();
  // Types 1 and 3 use the lists refreshed by UpdateNotsequenceTick, and their rows are built again
  // from the start.
  if (t == 2 || t == 4) {
    LoadRows(list, FALSE);
    RepaintAppended();
  } else {
    ReloadAll();
  }
}

// Kinds 1 and 2 rely on the caller's bMatched, while 3 to 6 compare the record's symbol here. Kind
// 3 hands on no record, so the list filter does not apply; 4 and 5 hand theirs on; 6 rebuilds
// outright.
void CTickHTCTableWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  switch (nKind) {
    case 1:
    case 2:
      if (bMatched) ReloadAll();
      return;
    case 3:
      // A quote change names no list: the new ticks of any list, never a rebuild.
      if (pRecord && IsNotifyRecordForKey(GetStockKey(), pRecord)) OnTickListsChanged(0, nullptr);
      return;
    case 6:
      if (pRecord && IsNotifyRecordForKey(GetStockKey(), pRecord)) ReloadAll();
      return;
    case 4:
    case 5:
      if (pRecord && IsNotifyRecordForKey(GetStockKey(), pRecord)) OnTickListsChanged(0, pRecord);
      return;
    default: return;
  }
}

void CTickHTCTableWnd::ScanMarkers(int nFirst, int nLast) {
  const int t = GetHTType();
  CStockKey* pKey = GetStockKey();
  // Once a mark is found the search is over until m_bMarker is cleared, so scrolling on does not
  // narrow and widen the column by turns.
  if ((t != 2 && t != 4) || !pKey || nFirst < 0 || m_bMarker) return;
  const int step = nFirst <= nLast ? 1 : -1;
  CString text;
  // Walks either way: newest first gives, for instance, 20 down to 11. nLast is tested after the
  // row, so a single row is looked at too.
  for (int r = nFirst;; r += step) {
    if (r >= 0 && r < static_cast<int>(m_rows.size())) {
      pKey->GetTickFieldString(GetListNo(), m_rows[static_cast<size_t>(r)].nTick, 197, text, 0);
      if (text.CompareNoCase("M") == 0) {
        m_bMarker = TRUE;
        return;
      }
    }
    if (r == nLast) return;
  }
}

// ---- cells

CString CTickHTCTableWnd::RowSymbolID(int nRow) {
  CStockKey* pKey = GetStockKey();
  IStockMgr* pMgr = StockMgr();
  if (!pKey || !pMgr || nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return CString();
  CString code, id;
  pKey->GetTickFieldString(GetListNo(), m_rows[static_cast<size_t>(nRow)].nTick, 1, code, 0);
  if (code.IsEmpty() || !pMgr->LookUpSymbolString(1, code, "", id)) return CString();
  return id;
}

CString CTickHTCTableWnd::GetCellText(int nRow, int nField, int& nRole) {
  CStockKey* pKey = GetStockKey();
  nRole = 1;
  if (!pKey || nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return CString();
  const int list = GetListNo(), tick = m_rows[static_cast<size_t>(nRow)].nTick;
  CString text;
  const int v = pKey->GetTickFieldString(list, tick, nField, text, 0);
  switch (nField) {
    case 1: {
      nRole = 0;
      CString name;
      IStockMgr* pMgr = StockMgr();
      if (!text.IsEmpty() && pMgr && pMgr->LookUpSymbolString(2, text, "", name)) text = name;
      return text;
    }
    case 47: return text;
    case 48:
    case 49:
    case 50: {
      const CString id = RowSymbolID(nRow);
      // Here 0 means no value too, while fields 51, 101 and 102 below take just kNone as missing.
      if (id.IsEmpty() || v == 0 || v == kNone) return LoadTickText(39128);
      const int dec = std::max(0, CStaticKey::GetDecimalPt(id));
      CString shown;
      FormatFixedNumber(v, 10, dec, dec, shown);
      return shown;
    }
    case 51:
    case 101:
    case 102: {
      const CString id = RowSymbolID(nRow);
      if (id.IsEmpty() || v == kNone) return LoadTickText(39128);
      if (nField == 51 && pKey->GetSymbolType() == 6) return text;
      CString shown;
      FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &shown, v, nField, pKey->GetField(13), 1,
                       nullptr, FALSE);
      return shown.IsEmpty() ? text : shown;
    }
    case 71:
      nRole = 0;
      if (RowSymbolID(nRow).IsEmpty()) return LoadTickText(39128);
      if (text == "0") return LoadTickText(40240);
      if (text == "1") return LoadTickText(40241);
      return text;
    default: return text;
  }
}

void CTickHTCTableWnd::DrawCell(CDC* pDC, int nRow, int nField, const CRect& rcCell, int nBack) {
  int role = 1;
  CString text = GetCellText(nRow, nField, role);
  int fore = 27;
  CRect cell = rcCell;
  cell.right = std::min(cell.right, m_rcBody.right);
  if (cell.left >= m_rcBody.right || cell.IsRectEmpty()) return;
  UINT align = DT_RIGHT;
  if (nField == 1 || nField == 47) align = DT_LEFT;
  if (nField == 71) {
    align = DT_CENTER;
    CString raw;
    GetStockKey()->GetTickFieldString(GetListNo(), m_rows[static_cast<size_t>(nRow)].nTick, 71, raw, 0);
    // Compared by the raw value because the shown text comes from the resources; a row that shows
    // text 39128 keeps colour 27.
    if (text != LoadTickText(39128)) fore = raw == "0" ? 28 : raw == "1" ? 29 : 27;
  }
  CDCFontGuard font(pDC, GetRoleFont(role, FALSE));
  pDC->SetBkMode(OPAQUE);
  pDC->SetBkColor(SchemeColor(nBack));
  CRect textRect = cell;
  // The marked trade's "M" stands right of the price.
  if (nField == 48 && GetHTType() == 4 && m_bMarker) {
    const int m = pDC->GetTextExtent(CString("M")).cx, space = pDC->GetTextExtent(CString(" ")).cx;
    // Once a mark has been seen, the room is kept in marked and unmarked rows alike, so the prices
    // line up. With a cell ending at 200, an M 9 wide and a space of 4, prices end at 187 and the
    // mark takes 191 to 200.
    textRect.right = std::max<int>(textRect.left, textRect.right - m - space);
    CString mark;
    GetStockKey()->GetTickFieldString(GetListNo(), m_rows[static_cast<size_t>(nRow)].nTick, 197, mark, 0);
    if (!mark.IsEmpty() && mark != LoadTickText(39128)) {
      CRect markRect(cell.right - m, cell.top, cell.right, cell.bottom);
      pDC->SetTextColor(SchemeColor(21));
      pDC->DrawText(mark, markRect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
  }
  text = FitCellText(pDC, text, textRect, TRUE);
  pDC->SetTextColor(SchemeColor(fore));
  pDC->DrawText(text, textRect, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// ---- painting

void CTickHTCTableWnd::DrawContent(CDC* pDC, const CRect& rc) {
  if (IsShowingNotice()) {
    if (m_btnOrder.GetSafeHwnd()) m_btnOrder.ShowWindow(SW_HIDE);
    DrawSystemPageNotice(pDC);
    return;
  }
  DrawTable(pDC, rc);
}

void CTickHTCTableWnd::DrawTable(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, SchemeColor(20));
  if (!GetModeData()) return;
  CRect meet;
  // The title band of type 1 lies above m_rcTable, so a repaint of the band alone must get through
  // too.
  if (!meet.IntersectRect(rc, m_rcTable) && !(GetHTType() == 1 && rc.top < m_rcTable.top)) return;
  if (GetHTType() == 1) DrawTitle(pDC, CRect(m_rcTable.left, rc.top, m_rcTable.right, m_rcTable.top));
  DrawGrid(pDC);
}

void CTickHTCTableWnd::DrawTitle(CDC* pDC, const CRect& rcBand) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || rcBand.Height() <= 0) return;
  int date = pKey->GetField(535);
  if (date == kNone || date <= 0) date = pKey->GetField(3);
  CString time, title;
  pKey->GetFieldString(47, time);
  // The date is packed as year * 10000 + month * 100 + day, so one ending in 0705 prints as /7/5,
  // without leading zeros.
  if (date != kNone && date > 0)
    title.Format("%s%d/%d/%d %s", LPCSTR(LoadTickText(41110)), date / 10000, date / 100 % 100, date % 100, LPCSTR(time));
  else
    title = LoadTickText(41110);
  CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(21));
  CRect r(rcBand.left + 2, rcBand.top + 2, rcBand.right, rcBand.bottom);
  pDC->DrawText(title, r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CTickHTCTableWnd::DrawGrid(CDC* pDC) {
  int first = -1, last = -1;
  GetVisibleRange(IsScrollNeeded(), first, last);
  // Must come before the first cell: DrawCell reads m_bMarker, and a mark found halfway would
  // leave the prices above it unshifted.
  ScanMarkers(first, last);
  const int c = GetColumnCount();
  pDC->FillSolidRect(m_rcHeader, SchemeColor(20));
  DrawHeaderTitles(pDC);
  if (first < 0) return;
  const int t = GetHTType();
  // The frames fill the background of whole runs, so they go under the cells; drawn later they
  // would cover the text.
  if (t == 3 || t == 4) DrawGroupFrames(pDC, first, last);
  const int step = first <= last ? 1 : -1;
  for (int r = first, v = 0;; r += step, v++) {
    int back = 20, border = 20;
    GetRowColors(m_rows[static_cast<size_t>(r)].bGroup, back, border);
    for (int i = 0; i < c; i++) DrawCell(pDC, r, GetColumnField(i), GetCellRect(i, v), back);
    if (r == last) break;
  }
}

void CTickHTCTableWnd::DrawGroupFrames(CDC* pDC, int nFirst, int nLast) {
  const int c = GetColumnCount();
  if (c <= 0) return;
  const int step = nFirst <= nLast ? 1 : -1;
  int runStart = 0;
  BYTE runFlag = m_rows[static_cast<size_t>(nFirst)].bGroup;
  auto close = [&](int fromV, int toV, BYTE flag) {
    const CRect a = GetCellRect(0, fromV), b = GetCellRect(c - 1, toV);
    CRect box(a.left - 1, a.top - 1, std::min<int>(b.right + 1, m_rcBody.right), b.bottom + 1);
    int back = 20, border = 20;
    GetRowColors(flag, back, border);
    pDC->FillSolidRect(box, SchemeColor(back));
    CDrawFunc::DrawChartBorder(pDC, box, SchemeColor(border), 1);
  };
  int v = 0;
  for (int r = nFirst;; r += step, v++) {
    const BYTE f = m_rows[static_cast<size_t>(r)].bGroup;
    if (f != runFlag) {
      close(runStart, v - 1, runFlag);
      runStart = v;
      runFlag = f;
    }
    if (r == nLast) break;
  }
  close(runStart, v, runFlag);
}

void CTickHTCTableWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  if (IsShowingNotice()) {
    DrawContent(pDC, client);
    return;
  }
  pDC->FillSolidRect(client, SchemeColor(20));
  if (!GetModeData()) return;
  DrawGrid(pDC);
  PrintControls(pDC, nScale);
}

// ---- events

void CTickHTCTableWnd::OnOrderToggle() {
  const int t = GetHTType();
  if (t != 2 && t != 4) return;
  SyncOrderToggle(TRUE, TRUE, 39160, 39159);
  // The rows are not loaded again: they stay in tick order, and the direction is applied when the
  // visible ones are walked.
  UpdateScrollInfo(6);
  UpdateColumnWidths();
  InvalidateIfAlive();
}

void CTickHTCTableWnd::OnShowChild(BOOL bShown) {
  if (!bShown) return;
  SyncOrderToggle(FALSE, FALSE, 39160, 39159);
  ClearRows();
  if (m_hWnd) {
    CClientDC dc(this);
    MeasureHeights(&dc);
  }
  OnColorChange();
  OnSymbolChange();
}

void CTickHTCTableWnd::OnSymbolChange() {
  // LoadRows does nothing without a key, so clearing here first keeps the former symbol's rows
  // from staying on show.
  ClearRows();
  if (const int list = GetListNo()) LoadRows(list, TRUE);
  RecalcLayout();
  UpdateScrollInfo(1);
  UpdateColumnWidths();
  if (GetModeData() && m_hWnd) {
    CRect client;
    GetClientRect(&client);
    GetMemDC(client.Width(), client.Height(), FALSE);
  }
  if (m_wndScrollBar.GetSafeHwnd() && m_pColorScheme) m_wndScrollBar.ColorSetChange(std::max(0, m_pColorScheme->GetStyle()));
  CString detail;
  detail.Format("HTType %d, list %d", GetHTType(), GetListNo());
  LogRows("CTickHTCTableWnd", detail);
  InvalidateIfAlive();
}

void CTickHTCTableWnd::OnFontChange() {
  ClearRows();
  if (m_hWnd) {
    CClientDC dc(this);
    MeasureHeights(&dc);
  }
  if (const int list = GetListNo()) LoadRows(list, TRUE);
  RecalcLayout();
  UpdateScrollInfo(2);
  UpdateColumnWidths();
  InvalidateIfAlive();
}

void CTickHTCTableWnd::OnColorChange() {
  if (!m_pColorScheme) return;
  const int style = m_pColorScheme->GetStyle();
  if (style < 0) return;
  if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.ColorSetChange(style);
  // A CBrush must give up its handle before it can take a new one.
  m_brBack.DeleteObject();
  m_brBack.CreateSolidBrush(SchemeColor(20));
  InvalidateIfAlive();
}

void CTickHTCTableWnd::OnReload() {
  // LoadRows returns before its reset when the key is missing, so the rows held are then kept.
  if (const int list = GetListNo()) LoadRows(list, TRUE);
  RecalcLayout();
  UpdateScrollInfo(2);
  UpdateColumnWidths();
  InvalidateIfAlive();
}

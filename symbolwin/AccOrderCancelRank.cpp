/*
 * Shows two ranking tables, side by side or stacked, fed by two list symbols kept in a data pool
 * of its own. The selector's choice picks the symbol pair, SubscribeTable turns each symbol into a
 * key, and m_rows holds entry indexes into that key. Column widths are measured from titles and
 * cells, and must be up to date before LayoutScrollBars picks the layout and the bars. DrawTables
 * paints from that state and records where the rows lie, which the mouse handlers need to turn a
 * point into a row and its symbol.
 */
#include "AccOrderCancelRank.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "FontMgr2.h"
#include "ModeData.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "QuoteColor.h"
#include "RankBase.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "TickScrollStep.h"

IMPLEMENT_DYNCREATE(CAccOrderCancelRank, CTickChildWnd)

BEGIN_MESSAGE_MAP(CAccOrderCancelRank, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(WM_EXCH_SELECT_QUERY, OnSelectQuery)
  ON_MESSAGE(WM_EXCH_SELECT, OnExchSelect)
END_MESSAGE_MAP()

namespace {

constexpr char kPoolOwner[] = "AdvPaneWnd";
// The first index is the selector's choice, the second the table.
const char* const kSymbols[2][2] = {{"04AB.SH", "04AA.SH"}, {"04BB.SH", "04BA.SH"}};

CString Trimmed(CString s) {
  s.TrimRight();
  return s;
}

}  // namespace

CAccOrderCancelRank::CAccOrderCancelRank() {
  m_strSymbol[0] = kSymbols[0][0];
  m_strSymbol[1] = kSymbols[0][1];
}

CAccOrderCancelRank::~CAccOrderCancelRank() {
  // The pool is cleared only if Init succeeded, the same flag that SubscribeTable checks before
  // adding keys.
  if (m_bPoolReady) m_pool.ClearPoolStockKey();
}

BOOL CAccOrderCancelRank::PreCreateWindow(CREATESTRUCT& cs) {
  // Scrolled tables start above the content area, so without this style painting would run over
  // the selector and the bars.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

// Children are created with empty rectangles and get their places later, the selector in OnSize
// and the bars in UpdateBar. Returning -1 makes the window's creation fail.
int CAccOrderCancelRank::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const int style = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  const CRect none(0, 0, 0, 0);
  if (!m_wndSel.Create(nullptr, "", WS_CHILD | WS_VISIBLE, none, this, kSelectorID)) return -1;
  if (!m_barV.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, this, kVScrollID, style)) return -1;
  if (!m_barH.Create(WS_CHILD | SBS_HORZ, none, this, kHScrollID, style)) return -1;
  m_barV.ShowWindow(SW_HIDE);
  return 0;
}

void CAccOrderCancelRank::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutScrollBars(4);
  if (m_wndSel.GetSafeHwnd()) {
    CRect r;
    m_wndSel.GetClientRect(&r);
    // The selector is placed only while it has no height, so once it is laid out later sizes leave
    // it alone.
    if (r.Height() <= 0) m_wndSel.MoveWindow(0, 0, cx, kSelectorHeight);
  }
}

// ---- data

void CAccOrderCancelRank::SubscribeTable(int t) {
  // The old key is removed by its own id, since m_strSymbol[t] already holds the new symbol by
  // now. The pointer is then nulled, because the key belongs to the pool. If a later step fails it
  // stays null, and the table draws placeholders.
  if (m_pKey[t]) m_pool.DelPoolStockKey(m_pKey[t]->GetIDText());
  m_pKey[t] = nullptr;
  if (!m_bPoolReady) return;
  if (!m_pool.AddPoolStockKey(m_strSymbol[t], 0, 1, 1)) return;
  m_pKey[t] = m_pool.GetPoolStockKey(m_strSymbol[t]);
  if (!m_pKey[t]) return;
  m_pKey[t]->UpdateQuote();
  m_pKey[t]->UpdateTick(1, 0, 0);
}

void CAccOrderCancelRank::OnSymbolChange() {
  SubscribeTable(1);
  SubscribeTable(0);
}

// Rows are entry indexes in key order: a current index of 3 gives rows 0, 1 and 2. A negative
// index counts as none, and a table without a key ends up empty.
void CAccOrderCancelRank::RebuildRows() {
  for (int t = 0; t < 2; t++) {
    m_rows[t].clear();
    if (!m_pKey[t]) continue;
    const int n = std::max(0, m_pKey[t]->GetTickCurrentIndex(1));
    for (int i = 0; i < n; i++) m_rows[t].push_back(i);
  }
}

// The order matters: the choice fixes the symbols, the symbols the keys, the keys the rows, the
// rows the widths, and the widths the layout.
void CAccOrderCancelRank::OnShowChild(BOOL bShown) {
  if (!bShown) return;
  m_wndSel.SyncChecks(TRUE);
  // Anything but index 0, including no check at all, counts as choice 1.
  m_nChoice = m_wndSel.GetCheckedIndex() == 0 ? 0 : 1;
  m_strSymbol[0] = GetListSymbolId(m_nChoice, 0);
  m_strSymbol[1] = GetListSymbolId(m_nChoice, 1);
  // While Init fails it is tried again at each showing.
  if (!m_bPoolReady) m_bPoolReady = m_pool.Init(kPoolOwner);
  OnSymbolChange();
  RebuildRows();
  UpdateColumnWidths(FALSE, TRUE, 1);
  UpdateColumnWidths(FALSE, TRUE, 2);
  LayoutScrollBars(1);
  m_bInitialized = TRUE;
  InvalidateIfAlive();
}

LRESULT CAccOrderCancelRank::OnSelectSeries(WPARAM wParam, LPARAM) {
  // Other values keep the current choice but still subscribe and measure again.
  if (wParam == 0 || wParam == 1) {
    m_nChoice = static_cast<int>(wParam);
    m_strSymbol[0] = GetListSymbolId(m_nChoice, 0);
    m_strSymbol[1] = GetListSymbolId(m_nChoice, 1);
  }
  OnSymbolChange();
  RebuildRows();
  UpdateColumnWidths(FALSE, TRUE, 1);
  UpdateColumnWidths(FALSE, TRUE, 2);
  LayoutScrollBars(1);
  InvalidateIfAlive();
  return 0;
}

void CAccOrderCancelRank::OnVeltDataNotify(int nKind, const void* pRecord, BOOL) {
  if (!m_pKey[0] || !m_pKey[1]) return;
  // Both keys see the record before the kind is filtered, so they can follow kinds that cause no
  // redraw here.
  for (CStockKey* pKey : m_pKey) pKey->OnVeltSDataNotify(nKind, pRecord);
  if (nKind < 3 || nKind > 6) return;
  for (int t = 0; t < 2; t++) {
    CStockKey* pKey = m_pKey[t];
    // Only a table whose quote or tick series changed is rebuilt, so news for one list leaves the
    // other's rows alone.
    if (!pKey->IsQuoteUpdated() && !pKey->IsTickUpdated(1)) continue;
    pKey->UpdateQuote();
    m_rows[t].clear();
    for (int i = 0, n = std::max(0, pKey->GetTickCurrentIndex(1)); i < n; i++) m_rows[t].push_back(i);
    UpdateColumnWidths(FALSE, TRUE, t + 1);
    LayoutScrollBars(3);
    RepaintForData();
  }
}

void CAccOrderCancelRank::OnReload() {
  for (CStockKey* pKey : m_pKey) {
    if (!pKey) continue;
    pKey->ClearBuffer(1);
    pKey->UpdateQuote();
    pKey->UpdateData(15);
  }
  UpdateColumnWidths(FALSE, TRUE, 1);
  UpdateColumnWidths(FALSE, TRUE, 2);
  // Reason 5 sends both bars back to the start, as reason 1 does; the other reasons try to keep
  // the position.
  LayoutScrollBars(5);
  if (m_hWnd) {
    Invalidate(FALSE);
    // Paints at once instead of waiting for the next WM_PAINT.
    UpdateWindow();
  }
}

void CAccOrderCancelRank::OnFontChange() {
  UpdateColumnWidths(FALSE, TRUE, 1);
  UpdateColumnWidths(FALSE, TRUE, 2);
  LayoutScrollBars(2);
  if (m_hWnd) {
    Invalidate(FALSE);
    UpdateWindow();
  }
}

void CAccOrderCancelRank::OnColorChange() {
  if (!m_pColorScheme) return;
  const int style = std::max(0, m_pColorScheme->GetStyle());
  if (m_barV.GetSafeHwnd()) m_barV.ColorSetChange(style);
  if (m_barH.GetSafeHwnd()) m_barH.ColorSetChange(style);
  m_wndSel.Repaint();
  InvalidateIfAlive();
}

// Without a key the window counts as available; with one, the exchange must be 8 or 9 and also
// granted.
BOOL CAccOrderCancelRank::IsAvailable() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return TRUE;
  const int exchange = pKey->GetExchID();
  return (exchange == 8 || exchange == 9) && IsGranted(exchange);
}

// ---- texts and widths

CString CAccOrderCancelRank::GetColumnTitle(int nType) const {
  switch (nType) {
    case 1: return LoadTickText(62542);
    case 2: return LoadTickText(62541);
    case 3: return LoadTickText(62540);
    case 51: return LoadTickText(62551);
    case 48: return LoadTickText(62547);
    case 257: return LoadTickText(62552);
    case 258: return LoadTickText(62545);
    default: return CString();
  }
}

CString CAccOrderCancelRank::GetListSymbolId(int nChoice, int t) const { return kSymbols[nChoice ? 1 : 0][t ? 1 : 0]; }

// Turns a raw integer price into text with two decimals, by the symbol's own decimal count. With 3
// decimals, 1234567 is cut to 1234560, becomes 1234.56 and ends as 1,234.56. A negative decimal
// count or a missing value gives an empty text.
CString CAccOrderCancelRank::FormatRankPrice(const CString& strSymbol, int nRaw) {
  const int d = CStaticKey::GetDecimalPt(strSymbol);
  if (d < 0 || nRaw == kStockNoValue) return CString();
  static const double kPowers[10] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  long long v = nRaw;
  // Digits below the two shown are dropped, not rounded.
  if (d > 2) v -= v % static_cast<long long>(kPowers[d - 2]);
  double value = static_cast<double>(v) / (d <= 9 ? kPowers[d] : 1);
  value += value < 0 ? -0.000001 : 0.000001;
  CString text;
  text.Format("%.*f", 2, value);
  return FormatThousands(text);
}

CString CAccOrderCancelRank::GetTableTitle(int nTable) const {
  return nTable == 1 ? LoadTickText(62610) : nTable == 2 ? LoadTickText(62611) : CString();
}

// A negative index addresses series 28 from its start: -1 is entry 0 and -3 is entry 2. Other
// indexes read series 1 directly.
CString CAccOrderCancelRank::GetEntryText(CStockKey* pKey, int nIndex, int nField) {
  CString text;
  if (!pKey) return text;
  if (nIndex >= 0)
    pKey->GetTickFieldString(1, nIndex, nField, text);
  else
    pKey->GetTickFieldString(28, -nIndex - 1, nField, text);
  return text;
}

// Groups only the digits before the decimal point and skips a leading sign: -1234567.5 becomes
// -1,234,567.5. A text without digits, such as an empty one, comes back unchanged.
CString CAccOrderCancelRank::FormatThousands(const CString& strText) {
  std::string s(strText);
  size_t end = s.find('.');
  if (end == std::string::npos) end = s.size();
  size_t begin = 0;
  while (begin < end && (s[begin] < '0' || s[begin] > '9')) begin++;
  // Working from right to left keeps the positions still to be handled valid after each insertion.
  for (size_t i = end; i > begin + 3; i -= 3) s.insert(i - 3, ",");
  return CString(s.c_str());
}

CString CAccOrderCancelRank::GetFieldCell(int t, int nRow, int nField) {
  if (nRow < 0 || nRow >= static_cast<int>(m_rows[t].size()) || !m_pKey[t]) return CString();
  const int entry = m_rows[t][static_cast<size_t>(nRow)];
  // Field 48 is formatted from its raw number, because its decimals depend on the row's symbol and
  // not on the list's key.
  if (nField != 48) return GetEntryText(m_pKey[t], entry, nField);
  CString symbol;
  GetNameText(t, nRow, &symbol);
  return symbol.IsEmpty() ? CString() : FormatRankPrice(symbol, m_pKey[t]->GetTickField(1, entry, 48));
}

// Gives an empty text for a row outside the list, which callers use as the test for a row without
// an entry.
CString CAccOrderCancelRank::GetCode(int t, int nRow, int nChars) {
  if (nRow < 0 || nRow >= static_cast<int>(m_rows[t].size())) return CString();
  return Trimmed(GetEntryText(m_pKey[t], m_rows[t][static_cast<size_t>(nRow)], 1).Left(nChars));
}

// The symbol is the six-character code plus the suffix. Without a code, pSymbol is left untouched;
// without a name, the code stands in for it.
CString CAccOrderCancelRank::GetNameText(int t, int nRow, CString* pSymbol) {
  const CString code = GetCode(t, nRow, 6);
  if (code.IsEmpty()) return CString();
  const CString symbol = code + GetSymbolSuffix();
  if (pSymbol) *pSymbol = symbol;
  CString text;
  FormatNameWithSymbol(text, symbol, CString(), TRUE);
  return text.IsEmpty() ? code : text;
}

// Fails without a stock key or a window, and UpdateColumnWidths then leaves the widths as they
// were.
BOOL CAccOrderCancelRank::GetTitleWidths(int nTable, int* pWidths, BOOL& bChanged) {
  bChanged = FALSE;
  if (!GetStockKey() || !m_hWnd) return FALSE;
  const int t = nTable == 2 ? 1 : 0;
  CClientDC dc(this);
  for (int i = 0; i < m_nColumns[t]; i++) {
    pWidths[i] = GetTextWidth(&dc, 0, GetColumnTitle(m_aTypes[t][i]), FALSE);
    if (pWidths[i] != m_anWidth[i]) bChanged = TRUE;
  }
  return TRUE;
}

// Measures both tables whatever the table number, since they share one set of widths; each column
// gets its widest cell.
BOOL CAccOrderCancelRank::GetDataWidths(int, int* pWidths, BOOL& bChanged) {
  bChanged = FALSE;
  if (!m_hWnd) return FALSE;
  CClientDC dc(this);
  int widths[kMaxColumns] = {};
  for (int t = 0; t < 2; t++) {
    const int n = std::min<int>(kRows, static_cast<int>(m_rows[t].size()));
    for (int r = 0; r < n; r++) {
      // A row without a code ends the measuring before anything is written to pWidths. The caller
      // passes zeros, so its columns then fall back to the title widths.
      if (GetCode(t, r, 6).IsEmpty()) return TRUE;
      for (int i = 0; i < m_nColumns[t]; i++) {
        int w = 0;
        switch (m_aTypes[t][i]) {
          case 1: w = GetTextWidth(&dc, 1, GetCode(t, r, 7), FALSE); break;
          case 2: w = GetTextWidth(&dc, 0, GetNameText(t, r, nullptr), FALSE); break;
          case 3: {
            CString s;
            s.Format("%d", r + 1);
            w = GetTextWidth(&dc, 1, s, FALSE);
            break;
          }
          case 51:
            w = GetTextWidth(&dc, 1, FormatThousands(GetEntryText(m_pKey[t], m_rows[t][static_cast<size_t>(r)], 51)),
                             FALSE);
            break;
          case 258: case 48: w = GetTextWidth(&dc, 1, GetFieldCell(t, r, m_aTypes[t][i]), FALSE); break;
          default: break;
        }
        widths[i] = std::max(widths[i], w);
      }
    }
  }
  for (int i = 0; i < kMaxColumns; i++) {
    if (widths[i] != pWidths[i]) bChanged = TRUE;
    pWidths[i] = widths[i];
  }
  return TRUE;
}

// Each column gets the wider of its title and its data. m_anWidth serves both tables, so a call
// for table 2 overwrites the widths set for table 1. Column counts must stay within kMaxColumns,
// the size of the buffers here.
BOOL CAccOrderCancelRank::UpdateColumnWidths(BOOL, BOOL bWithData, int nTable) {
  int titles[kMaxColumns] = {}, data[kMaxColumns] = {};
  BOOL changed = FALSE;
  if (!GetTitleWidths(nTable, titles, changed)) return FALSE;
  if (bWithData) GetDataWidths(nTable, data, changed);
  const int t = nTable == 2 ? 1 : 0;
  BOOL any = FALSE;
  for (int i = 0; i < m_nColumns[t]; i++) {
    const int w = std::max(titles[i], data[i]);
    if (w != m_anWidth[i]) any = TRUE;
    m_anWidth[i] = w;
  }
  return any;
}

// The taller of the two cell fonts decides, plus 6 pixels of room. Without a window this is 0, so
// callers that divide by it raise it to 1 first.
int CAccOrderCancelRank::GetRowHeight() {
  if (!m_hWnd) return 0;
  CClientDC dc(this);
  return std::max(GetCharHeight(&dc, 1, FALSE, TRUE), GetCharHeight(&dc, 0, FALSE, TRUE)) + 6;
}

int CAccOrderCancelRank::GetTableWidth() {
  int sum = 0;
  for (int i = 0; i < m_nColumns[0]; i++) sum += m_anWidth[i];
  // The 4 pixels per column are the smallest gap, the same one DrawTables starts from.
  return sum + 4 * m_nColumns[0];
}

// ---- layout and scrolling

CRect CAccOrderCancelRank::GetContentRect() {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  rc.left += 1;
  rc.right -= 1;
  rc.top += kSelectorHeight;
  rc.bottom -= 2;
  return rc;
}

// Layout 0 puts the tables side by side and 1 stacks them. With a table width of 300 and height to
// spare, a content width of 599 stacks and 600 does not. If fewer than 12 rows fit, the width of a
// vertical bar is taken off first.
void CAccOrderCancelRank::ChooseLayout() {
  const CRect c = GetContentRect();
  if (c.IsRectEmpty()) return;
  const int r = GetRowHeight();
  const int width = c.Width() - (c.Height() < 12 * r ? kBar : 0);
  if (width < 2 * GetTableWidth())
    m_nLayout = 1;
  else if (m_nLayout == 1)
    m_nLayout = 0;
}

// Sets range, page and position of one bar, or empties and hides it when it isn't needed.
void CAccOrderCancelRank::UpdateBar(CFlatScrollbar& bar, BOOL bNeeded, const CRect& rc, int nMax, int nPage,
                                    int nReason) {
  if (!bar.GetSafeHwnd()) return;
  SCROLLINFO si = {sizeof si, SIF_ALL};
  if (!bNeeded) {
    si.nMin = si.nMax = si.nPage = si.nPos = 0;
    bar.SetScrollInfo(&si, FALSE);
    bar.ShowWindow(SW_HIDE);
    return;
  }
  SCROLLINFO old = {sizeof old, SIF_ALL};
  bar.GetScrollInfo(&old, SIF_ALL);
  // The range includes nMax, hence the 1: rows 0 to 11 with a page of 8 can scroll to 4 at most.
  const int last = nMax - nPage + 1;
  int pos = old.nPos;
  // A bar that stood at its end stays there when the page changes: at 4 with a page of 8 out of
  // 12, it moves to 6 when the page shrinks to 6. Otherwise the position is kept and only pulled
  // back when it lies past the end.
  if (nReason == 1 || nReason == 5)
    pos = 0;
  else if (old.nPos + static_cast<int>(old.nPage) == old.nMax + 1 && old.nMax > 0)
    pos = std::max(0, last);
  else if (pos > last)
    pos = std::max(0, last);
  si.nMin = 0;
  si.nMax = nMax;
  si.nPage = static_cast<UINT>(std::max(0, nPage));
  si.nPos = std::max(0, pos);
  bar.MoveWindow(rc, FALSE);
  bar.SetScrollInfo(&si, TRUE);
  bar.ShowWindow(SW_SHOWNA);
  bar.EnableScrollBar(ESB_ENABLE_BOTH);
}

// Needs current column widths and refreshes the layout, both bars and the flags that DrawTables
// reads.
void CAccOrderCancelRank::LayoutScrollBars(int nReason) {
  if (!m_hWnd) return;
  ChooseLayout();
  CRect c = GetContentRect();
  const int r = std::max(1, GetRowHeight());
  const int need = m_nLayout == 0 ? 2 * GetTableWidth() : GetTableWidth();
  // A table takes 12 row heights: a title, a header and ten entries. Stacked, the two take 24.
  const int rows = m_nLayout == 0 ? 12 : 24;
  BOOL h = c.Width() < need;
  if (h) c.bottom -= kBar;
  const BOOL v = c.Height() < rows * r;
  if (v) {
    c.right -= kBar;
    // Each bar uses up room the other axis may need: the vertical bar can make the width too small
    // and so bring in the horizontal one. No third check is needed, as the vertical bar is already
    // there.
    if (!h && c.Width() < need) {
      h = TRUE;
      c.bottom -= kBar;
    }
  }
  CRect client;
  GetClientRect(&client);
  const int shift = GetModeData() && IsMainFrameDisplayMode2(this) ? 17 : 0;
  const CRect vr(client.right - 1 - kBar + shift, kSelectorHeight, client.right - 1 + shift,
                 client.bottom - 2 - (h ? kBar : 0));
  // This bar counts whole rows, the horizontal one pixels; DrawTables multiplies only the vertical
  // position by the row height.
  UpdateBar(m_barV, v, vr, rows - 1, c.Height() / r, nReason);
  const CRect hr(c.left, c.bottom + shift, c.right, c.bottom + kBar + shift);
  UpdateBar(m_barH, h, hr, need - 1, c.Width(), nReason);
  m_bVBar = v;
  m_bHBar = h;
}

void CAccOrderCancelRank::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // A null control is accepted as meant for this bar; messages from another control are ignored.
  if (pScrollBar != &m_barV && pScrollBar) return;
  if (!HasScrollRange(m_barV)) return;
  const TickScrollRule rule{TRUE, TRUE};
  if (StepScrollBar(m_barV, nSBCode, nPos, rule) && m_hWnd) {
    InvalidateRect(GetContentRect(), FALSE);
    UpdateWindow();
  }
}

void CAccOrderCancelRank::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar != &m_barH && pScrollBar) return;
  if (!HasScrollRange(m_barH)) return;
  const UINT code = PixelScrollCode(nSBCode);
  // 0xffff marks a scroll code that needs no step.
  if (code == 0xffff) return;
  const TickScrollRule rule{TRUE, TRUE};
  if (StepScrollBar(m_barH, code, nPos, rule) && m_hWnd) {
    InvalidateRect(GetContentRect(), FALSE);
    UpdateWindow();
  }
}

// ---- drawing

void CAccOrderCancelRank::OnDraw(CDC* pDC) {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  if (!pDC || !pPane || pPane->IsPaneClosing() || !GetModeData()) return;
  PaintClipBuffered(pDC, TRUE, [this](CDC* pTarget) { DrawTables(pTarget); });
}

// Renders the window into a given DC. The bars and the selector are windows of their own, so each
// is drawn separately with the viewport moved to its place and then put back. The background is
// filled even when the pane can't supply tables.
void CAccOrderCancelRank::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(client, SchemeColor(20));
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  if (pPane && !pPane->IsPaneClosing() && GetModeData()) DrawThroughBitmap(pDC, [this](CDC* pMem) { DrawTables(pMem); });
  CRect r;
  for (CFlatScrollbar* pBar : {&m_barV, &m_barH}) {
    if (!pBar->GetSafeHwnd() || !(pBar->GetStyle() & WS_VISIBLE)) continue;
    const CPoint old = OffsetToChild(pDC, *pBar, nScale, &r);
    pBar->Printing(pDC, r);
    pDC->SetViewportOrg(old);
  }
  if (m_wndSel.GetSafeHwnd()) {
    const CPoint old = OffsetToChild(pDC, m_wndSel, nScale, &r);
    m_wndSel.DrawTo(pDC, nScale);
    pDC->SetViewportOrg(old);
  }
}

void CAccOrderCancelRank::DrawBox(CDC* pDC, const CRect& rc, int nKind) {
  static const int kFill[4] = {399, 50, 20, 433};
  // The extra pixel makes neighbouring boxes overlap, so they share one frame line instead of
  // showing two.
  const CRect box(rc.left, rc.top, rc.right + 1, rc.bottom + 1);
  pDC->FillSolidRect(box, SchemeColor(kFill[std::clamp(nKind, 0, 3)]));
  CBrush frame(SchemeColor(388));
  pDC->FrameRect(box, &frame);
}

// Returns the label's width in its own font; with bMeasureOnly nothing is drawn, which lets
// DrawTitleBar test the fit first.
int CAccOrderCancelRank::DrawTimeLabel(CDC* pDC, const CRect& rc, int nTable, BOOL bMeasureOnly) {
  CStockKey* pKey = m_pKey[nTable == 2 ? 1 : 0];
  CString time;
  if (pKey) pKey->GetFieldString(47, time);
  if (time.IsEmpty()) time = "--";
  const CString text = LoadTickText(62543) + ": " + time;
  CTickModeData* pData = GetModeData();
  CFontRef* pRef = nullptr;
  if (CFontMgr2* pMgr = GetFontMgr2()) pMgr->GetTextFontRef(pData ? pData->GetFontSize() - 2 : 13, &pRef);
  CDCFontGuard font(pDC, pRef ? pRef->GetFont() : nullptr);
  const int w = pDC->GetTextExtent(text).cx;
  if (bMeasureOnly) return w;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(27));
  CRect r(rc.left, rc.top, rc.right - 2, rc.bottom);
  pDC->DrawText(text, r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  return w;
}

void CAccOrderCancelRank::DrawTitleBar(CDC* pDC, const CRect& rc, int nTable) {
  DrawBox(pDC, rc, 0);
  const CString title = GetTableTitle(nTable);
  int titleW = 0;
  {
    CDCFontGuard font(pDC, GetRoleFont(2, FALSE));
    titleW = pDC->GetTextExtent(title).cx;
  }
  int label = DrawTimeLabel(pDC, rc, nTable, TRUE);
  if (rc.Width() >= titleW + label)
    DrawTimeLabel(pDC, rc, nTable, FALSE);
  else
    label = 0;
  CDCFontGuard font(pDC, GetRoleFont(2, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(nTable == 1 ? 428 : 429));
  CRect r = rc;
  // The title is centred in the whole bar only if the label's width is free on both sides. With a
  // title of 100 and a label of 60, a bar of 220 centres it, one of 200 puts it from 38 to 140
  // just left of the label, and one under 160 drops the label.
  if (rc.Width() < titleW + 2 * label) {
    r.right = rc.right - label;
    r.left = r.right - titleW - 2;
  }
  pDC->DrawText(title, r, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CAccOrderCancelRank::DrawHeaderRow(CDC* pDC, const CRect& rc, int nTable, int nGap) {
  const int t = nTable == 2 ? 1 : 0;
  CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(56));
  int x = rc.left;
  for (int i = 0; i < m_nColumns[t] && x < rc.right; i++) {
    // The last header cell runs to the right edge, so rounding in the gap leaves no empty strip;
    // the others are cut off there.
    const int right = i == m_nColumns[t] - 1 ? rc.right : std::min<int>(rc.right, x + m_anWidth[i] + nGap);
    const CRect cell(x, rc.top, right, rc.bottom);
    DrawBox(pDC, cell, 1);
    pDC->DrawText(GetColumnTitle(m_aTypes[t][i]), const_cast<CRect&>(cell),
                  DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    x = right;
  }
}

void CAccOrderCancelRank::DrawCell(CDC* pDC, const CRect& rc, int nTable, int nRow, int nType, COLORREF clrRow) {
  const int t = nTable == 2 ? 1 : 0;
  CRect r = rc;
  r.DeflateRect(1, 1);
  const UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  // Rows past the end of the list still draw their number, with dashes in the other columns.
  const BOOL has = nRow < static_cast<int>(m_rows[t].size());
  pDC->SetBkMode(TRANSPARENT);
  (void)clrRow;
  switch (nType) {
    case 3: {
      CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
      CString s;
      s.Format("%d", nRow + 1);
      pDC->SetTextColor(SchemeColor(27));
      pDC->DrawText(s, r, DT_CENTER | fmt);
      break;
    }
    case 1: {
      CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
      CString code = GetCode(t, nRow, 6);
      if (code.IsEmpty()) code = "--";
      pDC->SetTextColor(SchemeColor(27));
      pDC->DrawText(code, r, DT_CENTER | fmt);
      break;
    }
    case 2: {
      CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
      CString symbol;
      const CString name = GetNameText(t, nRow, &symbol);
      if (name.IsEmpty()) {
        pDC->SetTextColor(SchemeColor(27));
        pDC->DrawText("--", r, DT_LEFT | fmt);
        break;
      }
      const COLORREF clr = m_pColorScheme ? GetSymbolNameColor(symbol, m_pColorScheme) : SchemeColor(27);
      pDC->SetTextColor(clr);
      pDC->DrawText(name, r, DT_LEFT | fmt);
      if (nRow + 10 * t == m_nHot) {
        const CSize s = pDC->GetTextExtent(name);
        // This is the lower edge of the vertically centred text: in a cell 20 high with text 14
        // high the line lies 17 below the top. It marks the row under the mouse and is no wider
        // than the cell.
        const int y = r.top + (r.Height() + s.cy) / 2;
        pDC->FillSolidRect(r.left, y, std::min<int>(s.cx, r.Width()), 1, clr);
      }
      break;
    }
    case 258: case 48: {
      CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
      pDC->SetTextColor(SchemeColor(has ? (nType == 258 ? 74 : 364) : 27));
      pDC->DrawText(has ? GetFieldCell(t, nRow, nType) : CString("--"), r, (nType == 258 ? DT_LEFT : DT_RIGHT) | fmt);
      break;
    }
    case 51: {
      CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
      if (!has) {
        pDC->SetTextColor(SchemeColor(27));
        pDC->DrawText("--", r, DT_RIGHT | fmt);
        break;
      }
      pDC->SetTextColor(SchemeColor(361));
      pDC->DrawText(FormatThousands(GetEntryText(m_pKey[t], m_rows[t][static_cast<size_t>(nRow)], 51)), r,
                    DT_RIGHT | fmt);
      break;
    }
    default: break;
  }
}

void CAccOrderCancelRank::DrawRows(CDC* pDC, const CRect& rc, int nTable, int nGap, BOOL bStretchLast) {
  const int t = nTable == 2 ? 1 : 0;
  const int r = std::max(1, GetRowHeight());
  const CRect content = GetContentRect();
  for (int row = 0; row < kRows; row++) {
    const int top = rc.top + row * r;
    // Only rows wholly outside the content are skipped; a partly visible one is drawn in full.
    if (top + r <= content.top || top >= content.bottom) continue;
    const int kind = row % 2 ? 2 : 3;
    int x = rc.left;
    for (int i = 0; i < m_nColumns[t]; i++) {
      int right = x + m_anWidth[i] + nGap;
      if (i == m_nColumns[t] - 1 && bStretchLast) right = rc.right;
      const CRect cell(x, top, right, top + r);
      DrawBox(pDC, cell, kind);
      DrawCell(pDC, cell, nTable, row, m_aTypes[t][i], SchemeColor(kind == 2 ? 20 : 433));
      x = right;
    }
  }
}

// Computes the geometry from scroll position and layout, then paints both tables. Both use the
// widths and column count of the first.
void CAccOrderCancelRank::DrawTables(CDC* pDC) {
  const CRect c = GetContentRect();
  const int r = std::max(1, GetRowHeight());
  const int hpos = m_bHBar ? m_barH.GetScrollPos() : 0;
  const int vpos = m_bVBar ? m_barV.GetScrollPos() : 0;
  const int x0 = c.left - hpos, y0 = c.top - r * vpos;
  const BOOL stacked = m_nLayout == 1;
  int s = 0;
  for (int i = 0; i < m_nColumns[0]; i++) s += m_anWidth[i];
  const int n = std::max(1, m_nColumns[0]);
  const int e = x0 + (stacked ? s + 4 * n : 2 * s + 8 * n);
  const int a = c.right - (m_bVBar ? kBar : 0);
  int g = 4;
  // Spare width is spread over the columns. Side by side, with 5 columns, widths summing to 300,
  // x0 at 1 and a right edge of 901, each of the 10 columns has 30 to spare, and GetColumnGap
  // turns that into the gap.
  if (e < a) g = GetColumnGap((a - s * (stacked ? 1 : 2) - x0) / (stacked ? n : 2 * n));
  const int w1 = s + g * n;
  CRect title1(x0, y0, x0 + w1, y0 + r);
  if (stacked) title1.right = std::max(e, a);
  CRect title2;
  if (stacked) {
    title2 = CRect(x0, y0 + 12 * r, title1.right, y0 + 13 * r);
  } else {
    title2 = CRect(title1.right, y0, title1.right + w1, y0 + r);
    if (title2.right < a) title2.right = a;
  }
  const CRect header1(title1.left, title1.bottom, title1.right, title1.bottom + r);
  const CRect header2(title2.left, title2.bottom, title2.right, title2.bottom + r);
  // These rectangles already include the scroll offset, and HitTestRow relies on them, so hits
  // follow the latest drawing.
  m_rcRows[0] = CRect(header1.left, header1.bottom, header1.right, header1.bottom + kRows * r);
  m_rcRows[1] = CRect(header2.left, header2.bottom, header2.right, header2.bottom + kRows * r);
  if (title1.top >= c.top - r * vpos && title1.top < c.bottom) DrawTitleBar(pDC, title1, 1);
  DrawHeaderRow(pDC, header1, 1, g);
  DrawRows(pDC, m_rcRows[0], 1, g, stacked && g > 4);
  if (title2.top >= c.top - r && title2.top < c.bottom) DrawTitleBar(pDC, title2, 2);
  DrawHeaderRow(pDC, header2, 2, g);
  // Side by side, the second table always stretches its last column to the right edge, as its
  // title does; stacked, either table does so only when the gap has grown beyond 4.
  DrawRows(pDC, m_rcRows[1], 2, g, !stacked || g > 4);
}

// ---- the mouse

int CAccOrderCancelRank::HitTestRow(CPoint pt) {
  if (!GetContentRect().PtInRect(pt)) return -1;
  const int r = std::max(1, GetRowHeight());
  for (int t = 0; t < 2; t++) {
    if (!m_rcRows[t].PtInRect(pt)) continue;
    const int row = (pt.y - m_rcRows[t].top) / r;
    if (row >= 0 && row < kRows) return 10 * t + row;
  }
  return -1;
}

// Splits the number from HitTestRow by kRows, which must stay 10 to match its encoding. An invalid
// number such as -1, or a row without an entry, gives an empty symbol.
CString CAccOrderCancelRank::GetRowSymbol(int nRow) {
  if (nRow < 0 || nRow >= 2 * kRows) return CString();
  const CString code = GetCode(nRow / kRows, nRow % kRows, 6);
  return code.IsEmpty() ? CString() : code + GetSymbolSuffix();
}

// WM_SETCURSOR carries no point, so the cursor position is asked for. A repaint is requested only
// when the hovered row changes.
BOOL CAccOrderCancelRank::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  const int hot = HitTestRow(pt);
  if (hot != m_nHot) {
    m_nHot = hot;
    InvalidateIfAlive();
  }
  return CTickChildWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CAccOrderCancelRank::OnRowClick(CPoint pt, BOOL) {
  const int row = HitTestRow(pt);
  if (row >= 0) CRankBase::LinkRowSymbol(this, GetRowSymbol(row));
}

void CAccOrderCancelRank::OnLButtonDown(UINT nFlags, CPoint point) {
  CTickChildWnd::OnLButtonDown(nFlags, point);
  OnRowClick(point, FALSE);
}

// The second press of a double click arrives here instead of in OnLButtonDown, so the row is
// linked from here as well.
void CAccOrderCancelRank::OnLButtonDblClk(UINT, CPoint point) { OnRowClick(point, TRUE); }

void CAccOrderCancelRank::OnContextMenu(CWnd* pWnd, CPoint point) {
  // The menu belongs to the hovered row, not to the given point; the base class takes over when no
  // row menu is handled.
  if (!CRankBase::TrackRowMenu(this, GetRowSymbol(m_nHot), point)) CTickChildWnd::OnContextMenu(pWnd, point);
}

/*
 * Draws the alert grid and turns mouse, wheel and key input into scrolling, hovering and symbol
 * links; the tab strip and arrow buttons are at the end. Rows are read on demand from the data
 * manager, where row 0 is the newest alert, so a visible row is always offset by m_nFirstRow. A
 * column position becomes a field number through FieldAt, and the field decides text, font, colour
 * and alignment. Settings come from the parent pane on every use, so without a window or that pane
 * the methods fall back or do nothing. An alert's formatted texts are made once by RowTexts and
 * then reused.
 */
#include "SignalBoardGrid.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "NumFormat.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "SignalBoardData.h"
#include "IStockMgr.h"
#include "ModeData.h"
#include "SignalPaneWnd.h"
#include "SymbolTableMgr.h"
#include "zephStock.h"
#include "ToolTipNeedText.h"

namespace {

// The smallest int marks a missing price; Price and SymbolPrice turn it into an empty string.
constexpr int kNoValue = static_cast<int>(0x80000000);

// Widths come from fixed samples, not from the data.
const char* const kSamples[CSignalBoardGrid::kColumns] = {"00:00:00", "國國國國國國國國", "00000.00", "▲0000.00",
                                                         "-00.00%",  "000,000",          "0,000,000", "國國國國國國國國國國"};

// The integer carries its decimals implied: 12345 gives "123.45". The sign is printed apart from
// the digits because -5 has a whole part of 0 and would otherwise lose it; it gives "-0.05".
CString Price(int nValue, int nDecimals = 2) {
  if (nValue == kNoValue) return CString();
  CString s;
  const bool neg = nValue < 0;
  const long long v = neg ? -static_cast<long long>(nValue) : nValue;
  long long scale = 1;
  for (int i = 0; i < nDecimals; i++) scale *= 10;
  if (nDecimals > 0)
    s.Format("%s%lld.%0*lld", neg ? "-" : "", v / scale, nDecimals, v % scale);
  else
    s.Format("%s%lld", neg ? "-" : "", v);
  return s;
}

// A comma goes before a digit when a multiple of three digits is left: in 1234567 that is before
// the 2 and the 5, giving "1,234,567". Testing i first keeps a six-digit number from starting with
// a comma.
CString Thousands(long long v) {
  CString digits;
  digits.Format("%lld", v < 0 ? -v : v);
  CString out;
  for (int i = 0; i < digits.GetLength(); i++) {
    if (i && (digits.GetLength() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return v < 0 ? "-" + out : out;
}

// The hook may be unset or may return null, so callers must test the result.
IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

CSymbolTableMgr* SymbolTables() {
  IStockMgr* pMgr = StockMgr();
  return pMgr ? pMgr->GetSymbolTableMgr() : nullptr;
}

// In the symbol's own decimals; two for a symbol the quote cache does not know.
CString SymbolPrice(const CString& id, int nValue, BOOL bSigned) {
  CString s;
  if (nValue == kNoValue) return s;
  // The fallback reads the value with two implied decimals.
  if (!CStaticKey::GetPriceString(id, nValue, s)) s = Price(nValue);
  // Only a rise needs a sign added; a negative value already has its own.
  if (bSigned && nValue > 0) s = "+" + s;
  return s;
}

// A cache this size holds far more alerts than a board keeps.
constexpr size_t kMaxCachedRows = 50000;

}  // namespace

BEGIN_MESSAGE_MAP(CSignalBoardGrid, CGridWndBase)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEWHEEL()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_CONTEXTMENU()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_TIMER()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CSignalPaneWnd* CSignalBoardGrid::Pane() const {
  // The cast gives null when the parent is some other kind of window, so each caller has to allow
  // for a grid without a pane.
  return m_hWnd ? dynamic_cast<CSignalPaneWnd*>(GetParent()) : nullptr;
}

CSignalModeData* CSignalBoardGrid::Settings() const {
  CSignalPaneWnd* p = Pane();
  return p ? p->GetSignalModeData() : nullptr;
}

COLORREF CSignalBoardGrid::Color(int n) const {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = fn ? fn(const_cast<CSignalBoardGrid*>(this)) : nullptr;
  if (p) return p->GetColor(n);
  // Without a colour scheme the numbers 20, 58 and 59 become black and all others light grey.
  return n == 20 || n == 58 || n == 59 ? RGB(0, 0, 0) : RGB(192, 192, 192);
}

// May be null. Callers then leave the device context's current font selected and have nothing to
// restore.
CFont* CSignalBoardGrid::Font(int nRole) const {
  CSignalModeData* p = Settings();
  CFontRef* f = p ? p->GetFont(nRole) : nullptr;
  return f ? f->GetFont() : nullptr;
}

// The settings' sort array holds the field for each column position: with 4 at index 2, the third
// column shows the ratio. Without settings, or outside the array, position and field are the same.
int CSignalBoardGrid::FieldAt(int nCol) const {
  CSignalModeData* p = Settings();
  if (!p || nCol < 0 || nCol >= p->GetAllFieldSort().GetSize()) return nCol;
  return static_cast<int>(p->GetAllFieldSort()[nCol]);
}

int CSignalBoardGrid::GetTextHeight() {
  if (!m_hWnd) return 12;
  CClientDC dc(this);
  CFont* pOld = Font(0) ? dc.SelectObject(Font(0)) : nullptr;
  const int h = dc.GetTextExtent("國").cy;
  if (pOld) dc.SelectObject(pOld);
  // The floor of 8 keeps the row height above zero even with a tiny font.
  return std::max(h, 8);
}

int CSignalBoardGrid::GetRowHeight() { return GetTextHeight() + 2 + 2; }

// Returns the sample's width plus 8 pixels of padding. Fields 1 and 7 are measured in font 0 and
// the rest in font 1, the same choice DrawCell makes; the two must stay in step or texts will not
// fit.
int CSignalBoardGrid::Measure(int nField) {
  if (!m_hWnd || nField < 0 || nField >= kColumns) return 60;
  CClientDC dc(this);
  CFont* pOld = Font(nField == 1 || nField == 7 ? 0 : 1) ? dc.SelectObject(Font(nField == 1 || nField == 7 ? 0 : 1))
                                                          : nullptr;
  const int w = dc.GetTextExtent(kSamples[nField]).cx + 8;
  if (pOld) dc.SelectObject(pOld);
  return w;
}

// The first two columns are always shown and the next five follow the settings. The last, the
// alert name, appears only on tab 0 when the board does not have exactly one alert, since on a
// single alert's tab each row would repeat the same name.
void CSignalBoardGrid::ShowColumns() {
  CSignalModeData* p = Settings();
  if (!p) return;
  for (int c = 0; c < GetColumnCount(); c++) {
    BOOL shown = c < 2 || (c <= 6 && p->IsFieldSelected(c));
    if (c == 7) shown = m_nTab == 0 && p->GetAlertCount() != 1;
    SetColumnShown(c, shown);
  }
}

// Builds the columns anew. Captions are consecutive string resources indexed by field, so a
// changed field order needs this call; RecalcLayout alone changes widths and visibility but not
// captions.
void CSignalBoardGrid::Setup() {
  CSignalModeData* p = Settings();
  if (!p) return;
  ClearColumns();
  for (int c = 0; c < kColumns; c++) {
    CString caption;
    caption.LoadString(kIdsFirstCaption + static_cast<UINT>(FieldAt(c)));
    AddColumn(caption, Measure(FieldAt(c)));
  }
  SetFixedColumns(2);
  RecalcLayout();
}

void CSignalBoardGrid::RecalcLayout() {
  CSignalModeData* p = Settings();
  // Until Setup has added all the columns, only the base class's layout runs.
  if (p && GetColumnCount() == kColumns) {
    ShowColumns();
    const auto& widths = p->GetColumnWidths();
    // Kept widths count only when this tab has a complete set; otherwise each column is measured.
    const bool kept = m_nTab < static_cast<int>(widths.size()) && widths[static_cast<size_t>(m_nTab)].size() == kColumns;
    for (int c = 0; c < kColumns; c++) {
      int w = IsColumnShown(c) ? (kept ? widths[static_cast<size_t>(m_nTab)][static_cast<size_t>(c)] : Measure(FieldAt(c)))
                               : 0;
      // A kept width can be 0 because FitColumn stores that for a hidden column. Once such a
      // column is shown, it gets its measured width instead.
      if (IsColumnShown(c) && w < kMinColumnWidth) w = Measure(FieldAt(c));
      SetColumnWidth(c, w, FALSE);
    }
  }
  CGridWndBase::RecalcLayout();
}

void CSignalBoardGrid::SelectTab(int nTab) {
  m_nTab = nTab;
  // The manager must know the tab before the rows are read, as its counts and items are those of
  // its current tab. m_nTab is set before RecalcLayout, which picks widths and the alert name
  // column by it.
  if (m_pData) m_pData->SetCurrentTab(nTab);
  m_nFirstRow = m_nCaret = 0;
  RecalcLayout();
  if (m_hWnd) Invalidate();
}

void CSignalBoardGrid::ResetToTop() {
  m_nFirstRow = m_nCaret = 0;
  RecalcLayout();
  if (m_hWnd) Invalidate();
}

void CSignalBoardGrid::ReloadRows() {
  // Setting the same row again clamps it, which matters when the list has become shorter.
  SetFirstRow(m_nFirstRow);
  if (m_hWnd) Invalidate();
}

// At least one row, so that paging still moves in a very low window.
int CSignalBoardGrid::RowsPerPage() { return m_hWnd ? std::max(1, GetRowsPerPage()) : 1; }

BOOL CSignalBoardGrid::NeedsVScroll() {
  const int n = m_pData ? m_pData->GetItemCount() : 0;
  return m_hWnd && n > RowsPerPage();
}

BOOL CSignalBoardGrid::NeedsColumnButtons() {
  if (!m_hWnd) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  int sum = 0;
  for (int c = 0; c < GetColumnCount(); c++) {
    GRIDCOLUMNINFO info;
    if (GetColumnInfo(c, &info) && IsColumnShown(c)) sum += info.nWidth;
  }
  // Hidden columns do not count; the result tells whether the shown ones are wider than the client
  // area.
  return sum > rc.Width();
}

void CSignalBoardGrid::SetFirstRow(int n) {
  const int count = m_pData ? m_pData->GetItemCount() : 0;
  const int page = RowsPerPage();
  // The last page stays full: with 100 rows and 20 per page the first row is at most 80. A list
  // shorter than a page gives 0.
  n = std::min(n, std::max(0, count - page));
  m_nFirstRow = std::max(0, n);
}

// A new alert enters at row 0 and pushes the others down, so moving the first row by one keeps the
// same alerts in place. At the top nothing moves, and the new alert is seen. Each call makes up
// for one new row.
void CSignalBoardGrid::KeepRowsInView() {
  if (m_nFirstRow != 0) SetFirstRow(m_nFirstRow + 1);
  if (m_hWnd) Invalidate();
}

// Commands 1 to 4, 11 and 12 come from the keyboard, 5 to 9 from the scroll bar. Only the keyboard
// pages 3 and 4 move the caret; the others change just the first row. An unknown command returns
// without a repaint.
void CSignalBoardGrid::ScrollRows(int nCommand, int nPos) {
  if (!m_pData) return;
  const int n = m_pData->GetItemCount();
  const int page = RowsPerPage();
  const int last = std::max(0, n - page);
  switch (nCommand) {
    case 1:
    case 7:
      if (m_nFirstRow > 0) m_nFirstRow--;
      break;
    case 2:
    case 8:
      if (m_nFirstRow + page < n) m_nFirstRow++;
      break;
    case 3:
      m_nCaret = m_nFirstRow = std::max(0, m_nCaret - page);
      break;
    case 4:
      // Near the end the view stops at the last full page while the caret moves on. With 50 rows,
      // 20 per page and the caret at 20, the first row becomes 30 and the caret 40; from caret 0
      // both become 20.
      if (m_nCaret + page + page > n) {
        m_nFirstRow = last;
        m_nCaret = std::min(m_nCaret + page, std::max(0, n - 1));
      } else {
        m_nCaret = m_nFirstRow = m_nCaret + page;
      }
      break;
    case 5:
      m_nFirstRow = std::max(0, m_nFirstRow - page);
      break;
    case 6:
      m_nFirstRow = m_nFirstRow + page + page > n ? last : m_nFirstRow + page;
      break;
    case 9:
      // last is never negative, so the range given to clamp is valid for an empty list too.
      m_nFirstRow = std::clamp(nPos, 0, last);
      break;
    case 11:
      m_nFirstRow = 0;
      break;
    case 12:
      if (n) m_nFirstRow = last;
      break;
    default:
      return;
  }
  if (m_hWnd) Invalidate();
}

void CSignalBoardGrid::FitColumn(int nCol) {
  CSignalModeData* p = Settings();
  if (!p || nCol < 0 || nCol >= kColumns) return;
  std::vector<int> measured(kColumns);
  for (int c = 0; c < kColumns; c++) measured[static_cast<size_t>(c)] = IsColumnShown(c) ? Measure(FieldAt(c)) : 0;
  auto& widths = p->GetColumnWidths();
  if (m_nTab < static_cast<int>(widths.size())) {
    auto& kept = widths[static_cast<size_t>(m_nTab)];
    // With a complete set only the fitted column changes, keeping the user's other widths.
    // Otherwise the whole measured set is stored, because RecalcLayout ignores a set of any other
    // size.
    if (kept.size() == kColumns)
      kept[static_cast<size_t>(nCol)] = measured[static_cast<size_t>(nCol)];
    else
      kept = measured;
  }
  RecalcLayout();
}

void CSignalBoardGrid::ResizeColumn(int nCol, int nWidth) {
  // This changes the grid's column only; the settings keep their width, and RecalcLayout takes its
  // widths from there.
  SetColumnWidth(nCol, nWidth, FALSE);
  UpdateLayout();
}

void CSignalBoardGrid::Remeasure() {
  RecalcLayout();
  if (m_hWnd) Invalidate();
}

// Returns the row in the manager's list, not the visible row, or -1. Only the drawn name counts,
// not the empty rest of its cell: with the cell at 60 and a text 48 wide, hits end at x = 110.
int CSignalBoardGrid::NameHit(CPoint point) {
  int row = -1, col = -1;
  RECT cell{};
  if (!m_pData || !HitTest(point.x, point.y, &row, &col, &cell) || row < 0 || FieldAt(col) != 1) return -1;
  auto item = m_pData->GetItemAt(m_nFirstRow + row);
  if (!item || !m_hWnd) return -1;
  CClientDC dc(this);
  CFont* pOld = Font(0) ? dc.SelectObject(Font(0)) : nullptr;
  const int width = dc.GetTextExtent(CellText(row, col)).cx;
  if (pOld) dc.SelectObject(pOld);
  return point.x <= cell.left + 2 + width ? m_nFirstRow + row : -1;
}

constexpr UINT_PTR kHoverTimer = 3;

void CSignalBoardGrid::SetHover(int nRow) {
  // Mouse moves within one name stop here, without repainting the row or restarting the timer. The
  // row is a visible one, as in DrawCell.
  if (nRow == m_nHover) return;
  if (m_nHover >= 0) InvalidateRow(m_nHover, TRUE);
  m_nHover = nRow;
  if (nRow >= 0) {
    InvalidateRow(nRow, TRUE);
    SetTimer(kHoverTimer, 500, nullptr);
  } else {
    KillTimer(kHoverTimer);
  }
}

void CSignalBoardGrid::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows reports leaving only once per request, so tracking is asked for again on each move.
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 1};
  ::TrackMouseEvent(&tme);
  const int i = NameHit(point);
  SetHover(i >= 0 ? i - m_nFirstRow : -1);
  CGridWndBase::OnMouseMove(nFlags, point);
}

void CSignalBoardGrid::OnMouseLeave() { SetHover(-1); }

// The cursor may leave a name without a move reaching the grid.
void CSignalBoardGrid::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kHoverTimer) return;
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  const int i = NameHit(pt);
  // NameHit gives a list row and m_nHover is a visible row, hence the subtraction before
  // comparing.
  if (i < 0 || i - m_nFirstRow != m_nHover) SetHover(-1);
}

// The key joins list, serial, symbol, date and time, so one alert finds its texts again whatever
// row it has moved to. The texts are not refreshed on later calls. The reference must not be held
// across a call for another alert, which may clear the cache.
const CSignalRowTexts& CSignalBoardGrid::RowTexts(const CSignalItem& it) {
  CString key;
  key.Format("%s|%d|%s|%d|%d", static_cast<LPCSTR>(it.m_strListID), it.m_nSerial,
             static_cast<LPCSTR>(it.m_strSymbolID), it.m_nDate, it.m_nSeconds);
  auto found = m_texts.find(std::string(key));
  if (found != m_texts.end()) return found->second;
  if (m_texts.size() >= kMaxCachedRows) m_texts.clear();
  CSignalRowTexts& t = m_texts[std::string(key)];
  // A symbol without a known name is shown by its id.
  if (!CStaticKey::GetFieldString(it.m_strSymbolID, 2, t.strName) || t.strName.IsEmpty()) t.strName = it.m_strSymbolID;
  if (it.m_nPrice) t.strPrice = SymbolPrice(it.m_strSymbolID, it.m_nPrice, FALSE);
  // A zero price or reference means there is none: change and ratio stay empty, which also avoids
  // dividing by zero. A price of 10500 against 10000 gives "+5.00%".
  if (it.m_nPrice && it.m_nReference) {
    t.strChange = SymbolPrice(it.m_strSymbolID, it.m_nPrice - it.m_nReference, TRUE);
    t.strRatio.Format("%+.2f%%", (it.m_nPrice - it.m_nReference) * 100.0 / it.m_nReference);
  }
  CSymbolTableMgr* tables = SymbolTables();
  int lot = 1;
  // An unknown or non-positive lot size counts as 1, leaving the volumes as they are.
  if (!tables || !tables->LookUpSymbolGetInt(186, it.m_strSymbolID, "", lot) || lot <= 0) lot = 1;
  // A negative value leaves the tick volume empty, while zero is still formatted.
  if (it.m_nValue >= 0) FormatVolume(it.m_strSymbolID, 51, static_cast<double>(it.m_nValue) * lot, t.strTickVolume);
  FormatVolume(it.m_strSymbolID, 52, static_cast<double>(it.m_nTotalVolume) * lot, t.strTotalVolume);
  // The alert's own limits come first. Zero means missing, and only a missing one is looked up
  // below.
  t.nUpLimit = it.m_nUpLimit;
  t.nDownLimit = it.m_nDownLimit;
  // The tables' limits hold for their own trading day only.
  int date = 0;
  if (tables && (!t.nUpLimit || !t.nDownLimit) && tables->LookUpSymbolGetInt(169, it.m_strSymbolID, "", date) &&
      date == it.m_nDate) {
    int v = 0;
    if (!t.nUpLimit && tables->LookUpSymbolGetInt(170, it.m_strSymbolID, "", v)) t.nUpLimit = v;
    if (!t.nDownLimit && tables->LookUpSymbolGetInt(171, it.m_strSymbolID, "", v)) t.nDownLimit = v;
  }
  return t;
}

// The quote field's own form for the symbol's type and sub-type (tables 110
// and 111); thousands separated where the symbol tables do not know it.
void CSignalBoardGrid::FormatVolume(const CString& strID, int nField, double dValue, CString& strOut) {
  // An empty symbol leaves the output string untouched.
  if (strID.IsEmpty()) return;
  IStockMgr* s = StockMgr();
  int type = 0;
  long sub = 0;
  if (s && s->LookUpSymbolInt(110, strID, "", type) && s->LookUpSymbolValue(111, strID, "", sub)) {
    FormatQuoteValue(strID, type, static_cast<int>(sub), &strOut, dValue, nField, 0, 1, nullptr, FALSE);
    // An empty result from the formatter also falls through to the plain number.
    if (!strOut.IsEmpty()) return;
  }
  strOut = Thousands(static_cast<long long>(dValue));
}

// Takes a visible row and a column position; a row past the end gives an empty text. Both the
// drawing and the tool tip use it, so they show the same values.
CString CSignalBoardGrid::CellText(int nRow, int nCol) {
  auto item = m_pData ? m_pData->GetItemAt(m_nFirstRow + nRow) : nullptr;
  if (!item) return CString();
  const CSignalItem& it = *item;
  const CSignalRowTexts& t = RowTexts(it);
  switch (FieldAt(nCol)) {
    case 0: {
      CString s;
      // Seconds since midnight: 34205 gives 09:30:05.
      const int t0 = it.m_nSeconds;
      s.Format("%02d:%02d:%02d", t0 / 3600, t0 / 60 % 60, t0 % 60);
      return s;
    }
    case 1:
      return t.strName;
    case 2:
      return t.strPrice;
    case 3:
      return t.strChange;
    case 4:
      return t.strRatio;
    case 5:
      return t.strTickVolume;
    case 6:
      return t.strTotalVolume;
    case 7: {
      CString s = it.m_strAlertName.IsEmpty() ? it.m_strListID : it.m_strAlertName;
      if (m_nTab != 0) return s;
      // The overview names each alert's market.
      m_pData->FormatItemMessage(it, s);
      CString market = it.m_strMarketText;
      if (market.IsEmpty()) market = it.m_nMarket == 7 ? "HK" : it.m_nMarket == 8 ? "SH" : "TW";
      // The copy keeps the old text alive while Format writes its result into s.
      s.Format("%s(%s)", static_cast<LPCSTR>(CString(s)), static_cast<LPCSTR>(market));
      return s;
    }
    default:
      return CString();
  }
}

CString CSignalBoardGrid::GetTipText(int nRow) {
  auto item = m_pData && Settings() ? m_pData->GetItemAt(m_nFirstRow + nRow) : nullptr;
  if (!item) return CString();
  CString tip;
  for (int c = 0; c < GetColumnCount(); c++) {
    if (!IsColumnShown(c)) continue;
    GRIDCOLUMNINFO info;
    CString caption;
    if (GetColumnInfo(c, &info)) caption = info.strCaption;
    const int field = FieldAt(c);
    CString value = CellText(nRow, c);
    // Only the part of the name before the first bracket goes into the tip.
    if (field == 1 && value.Find('(') >= 0) value = value.Left(value.Find('('));
    if (field == 4) {
      // The ratio's caption carries its own "%" sign.
      caption.Replace("%", "");
      value.TrimRight('%');
      value += "%";
    }
    CString line;
    line.Format("%s :  %s\r", static_cast<LPCSTR>(caption), static_cast<LPCSTR>(value));
    tip += line;
  }
  return tip;
}

// Looks for the cell under the point among the visible rows and returns row * 1000 + column. The
// number differs for each cell, so moving to another cell counts as another tool; -1 means no
// tool.
INT_PTR CSignalBoardGrid::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  auto* self = const_cast<CSignalBoardGrid*>(this);
  if (!m_pData) return -1;
  for (int r = 0; m_pData->GetItemAt(m_nFirstRow + r); r++)
    for (int c = 0; c < self->GetColumnCount(); c++) {
      RECT rc{};
      if (!self->GetCellRect(r, c, &rc)) return -1;  // below the last visible row
      if (!::PtInRect(&rc, point)) continue;
      if (pTI) {
        pTI->hwnd = m_hWnd;
        pTI->uId = static_cast<UINT_PTR>(r * 1000 + c);
        pTI->rect = rc;
        // The text is not built here but asked for through OnToolTipText when the tip is about to
        // show.
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        pTI->lParam = 0;
      }
      return r * 1000 + c;
    }
  return -1;
}

BOOL CSignalBoardGrid::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  // Undoes the id from OnToolHitTest: 3002 is row 3. The column is dropped because the tip
  // describes the whole row.
  const CString text = GetTipText(static_cast<int>(pNMHDR->idFrom / 1000));
  if (text.IsEmpty()) return FALSE;
  ::SendMessage(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 32767);
  // The tip window reads the text after this handler returns, so it is held in members rather than
  // in the local string.
  m_tipA = text;
  SetToolTipNeedText(pNMHDR, m_tipA, m_tipW);
  if (pResult) *pResult = 0;
  return TRUE;
}

void CSignalBoardGrid::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  // Even rows on colour 58; odd rows on the background (59 of the scheme is
  // the limit-up red), as are rows without an alert.
  const bool has = m_pData && m_pData->GetItemAt(m_nFirstRow + nRow);
  // The stripes go by visible row, so they stay in place while the alerts scroll through them.
  if (pDC && pRowRect) pDC->FillSolidRect(pRowRect, Color(has && nRow % 2 == 0 ? 58 : 20));
  CGridWndBase::DrawRow(nRow, pRowRect, pDC);
}

void CSignalBoardGrid::DrawCell(int nRow, int nCol, RECT* pRect, CDC* pDC) {
  if (!pDC || !pRect || !m_pData) return;
  auto item = m_pData->GetItemAt(m_nFirstRow + nRow);
  if (!item) return;
  const int field = FieldAt(nCol);
  CRect rc(*pRect);
  CString text = CellText(nRow, nCol);
  int color = 21;
  const CSignalItem& it = *item;
  // A missing price or reference counts as no change and takes the neutral colour.
  const int diff = it.m_nPrice && it.m_nReference ? it.m_nPrice - it.m_nReference : 0;
  const int trend = diff > 0 ? 28 : diff < 0 ? 29 : 27;
  COLORREF clr = 0;
  bool own = false;
  switch (field) {
    case 1:
      if (CSignalPaneWnd* p = Pane()) {
        clr = p->GetSignalSymbolColor(it.m_strSymbolID);
        own = true;
      }
      break;
    case 2:
      // A price at a limit fills the cell and uses a text colour of its own. A limit of 0 is
      // unknown and must not match, hence the first test.
      if (RowTexts(it).nUpLimit && it.m_nPrice == RowTexts(it).nUpLimit) {
        pDC->FillSolidRect(&rc, Color(28));
        color = 347;
      } else if (RowTexts(it).nDownLimit && it.m_nPrice == RowTexts(it).nDownLimit) {
        pDC->FillSolidRect(&rc, Color(29));
        color = 348;
      } else {
        color = trend;
      }
      break;
    case 3:
    case 4:
      color = trend;
      break;
    case 5:
      color = it.m_cSide == '1' ? 29 : it.m_cSide == '2' ? 28 : 27;
      break;
    case 7:
      if (CSignalPaneWnd* p = Pane()) {
        clr = p->GetAlertColor(it.m_strListID);
        own = true;
      }
      break;
    default:
      break;
  }
  // The font has to be selected before the widths below are measured.
  CFont* pFont = Font(field == 1 || field == 7 ? 0 : 1);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(own ? clr : Color(color));
  // A column too narrow for one wide character and the dots shows just the dots; the direction
  // mark is then left out too.
  if (!text.IsEmpty() && rc.Width() < pDC->GetTextExtent("國...").cx) text = "...";
  rc.DeflateRect(field == 2 ? 1 : 2, 0, 2, 0);
  const UINT align = field == 0 || field == 1 || field == 7 ? DT_LEFT : DT_RIGHT;
  pDC->DrawText(text, &rc, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (field == 3 && diff != 0 && !text.IsEmpty() && text != "...") {
    // The direction left of the change, a digit wide, in the change's colour.
    const CSize eight = pDC->GetTextExtent("8");
    // The mark starts two digits left of the right-aligned text. With the edge at 300, a text 50
    // wide and digits of 7, it spans 236 to 243, and the text begins at 248.
    const int left = pRect->right - pDC->GetTextExtent(text + "88").cx;
    const int top = pRect->top + eight.cy / 4;
    DrawTriangleMark(pDC, CRect(left, top, left + eight.cx, top + eight.cy * 3 / 5), Color(trend), diff > 0);
  }
  if (field == 1 && nRow == m_nHover) {
    // The hovered name is underlined up to its end, two pixels above the cell's bottom.
    CPen pen(PS_SOLID, 1, own ? clr : Color(color));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int y = pRect->bottom - 2;
    pDC->MoveTo(pRect->left, y);
    // The line ends with the text or at the cell's edge, whichever comes first.
    pDC->LineTo(std::min(static_cast<int>(pRect->right), static_cast<int>(rc.left + pDC->GetTextExtent(text).cx)), y);
    // The pen must be out of the device context before it is destroyed at the end of this block.
    pDC->SelectObject(pOldPen);
  }
  // The device context belongs to the caller, so colour, mode and font are put back for whatever
  // is drawn next.
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
  if (pOld) pDC->SelectObject(pOld);
}

void CSignalBoardGrid::DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) {
  if (!pDC || !pRect) return;
  CRect rc(*pRect);
  rc.DeflateRect(1, 1);
  pDC->FillSolidRect(&rc, Color(50));
  pDC->Draw3dRect(&rc, Color(52), Color(53));
  GRIDCOLUMNINFO info;
  CString text;
  if (GetColumnInfo(nCol, &info)) text = info.strCaption;
  CFont* pOld = Font(0) ? pDC->SelectObject(Font(0)) : nullptr;
  // Captions shrink to dots by the same rule as the cells, and below they are aligned by field
  // like the values under them.
  if (rc.Width() < pDC->GetTextExtent("國...").cx) text = "...";
  const int field = FieldAt(nCol);
  rc.DeflateRect(3, 0);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(Color(56));
  pDC->DrawText(text, &rc,
                (field == 0 || field == 1 || field == 7 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER |
                    DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
  if (pOld) pDC->SelectObject(pOld);
}

void CSignalBoardGrid::PrintTo(CDC* pDC, int) {
  if (pDC && m_hWnd) PaintAll(pDC);
}

// A click on a name links its symbol with 0, a double-click with 1. Windows sends the button-down
// first, so a double-click normally causes both calls. The item is tested again because the list
// can change after NameHit.
void CSignalBoardGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  const int i = NameHit(point);
  if (i >= 0)
    if (auto item = m_pData->GetItemAt(i))
      if (CSignalPaneWnd* p = Pane()) p->LinkSymbol(item->m_strSymbolID, 0);
  CGridWndBase::OnLButtonDown(nFlags, point);
}

void CSignalBoardGrid::OnLButtonDblClk(UINT nFlags, CPoint point) {
  const int i = NameHit(point);
  if (i >= 0)
    if (auto item = m_pData->GetItemAt(i))
      if (CSignalPaneWnd* p = Pane()) p->LinkSymbol(item->m_strSymbolID, 1);
  CGridWndBase::OnLButtonDblClk(nFlags, point);
}

BOOL CSignalBoardGrid::OnMouseWheel(UINT, short zDelta, CPoint) {
  if (!NeedsVScroll() || zDelta == 0) return TRUE;
  // The wheel goes to the parent as a vertical scroll message, one page per wheel message however
  // large the delta.
  if (CWnd* p = GetParent()) p->SendMessage(WM_VSCROLL, zDelta > 0 ? SB_PAGEUP : SB_PAGEDOWN);
  return TRUE;
}

void CSignalBoardGrid::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (!NeedsVScroll()) return;
  switch (nSBCode) {
    case SB_LINEUP: ScrollRows(7); break;
    case SB_LINEDOWN: ScrollRows(8); break;
    case SB_PAGEUP: ScrollRows(5); break;
    case SB_PAGEDOWN: ScrollRows(6); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ScrollRows(9, static_cast<int>(nPos)); break;
    default: break;
  }
}

void CSignalBoardGrid::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The vertical keys act only when the rows overflow the page; left and right work regardless.
  if (NeedsVScroll()) {
    switch (nChar) {
      case VK_PRIOR: ScrollRows(3); break;
      case VK_NEXT: ScrollRows(4); break;
      case VK_END: ScrollRows(12); break;
      case VK_HOME: ScrollRows(11); break;
      case VK_UP: ScrollRows(1); break;
      case VK_DOWN: ScrollRows(2); break;
      default: break;
    }
  }
  if (nChar == VK_RIGHT) Scroll(GRID_SCROLL_PAGERIGHT);
  if (nChar == VK_LEFT) Scroll(GRID_SCROLL_STEPLEFT);
  // Goes straight to CWnd, so no key handling of CGridWndBase follows the scrolling done here.
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSignalBoardGrid::OnContextMenu(CWnd*, CPoint point) {
  CSignalPaneWnd* p = Pane();
  if (!p) return;
  // The hit test needs client coordinates, while the menus take the original screen point.
  CPoint client = point;
  ScreenToClient(&client);
  const int i = NameHit(client);
  if (i >= 0)
    if (auto item = m_pData->GetItemAt(i)) {
      p->ShowSignalSymbolMenu(point.x, point.y, item->m_strSymbolID);
      return;
    }
  p->ShowPaneMenu(point.x, point.y);
}

// ---- tabs

void CSignalTabCtrl::FillTabs(const CSignalModeData* pData) {
  // Without settings the existing tabs stay as they are. The overview is always tab 0, and
  // numbered tabs follow only for two or more alerts, since with one they would show the same
  // rows. Number i is also the index GetTabTitle expects.
  if (!pData) return;
  DeleteAllItems();
  CString overview;
  overview.LoadString(47331);
  InsertItem(-1, overview);
  const int n = pData->GetAlertCount();
  if (n > 1)
    for (int i = 1; i <= n; i++) {
      CString s;
      s.Format("  %d  ", i);
      InsertItem(-1, s);
    }
  if (m_hWnd) RecalcLayout();
  SetCurSel(0, FALSE);
}

// The labels are bare numbers, so the full title is fetched from the pane. FALSE without a window
// or a pane as parent.
BOOL CSignalTabCtrl::GetToolTipText(int nTab, CString& strText) {
  auto* pPane = m_hWnd ? dynamic_cast<CSignalPaneWnd*>(GetParent()) : nullptr;
  return pPane && pPane->GetTabTitle(nTab, &strText);
}

BOOL CSignalTabCtrl::GetMenuText(int nTab, CString& strText) { return GetToolTipText(nTab, strText); }

// ---- arrows

BEGIN_MESSAGE_MAP(CSignalArrowButton, CButton)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CSignalArrowButton::DrawFace(CDC* pDC, const CRect& rc, BOOL bEnabled) {
  if (!pDC) return;
  // Loaded at the first drawing and then kept.
  if (!m_bitmap.GetSafeHandle()) m_bitmap.LoadBitmap(90);
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn && m_hWnd ? fn(this) : nullptr;
  const int style = pScheme ? pScheme->GetStyle() % 3 : 0;
  // The bitmap holds cells of 16 by 9 pixels, two columns for each of three styles, with the
  // enabled faces in the top row and the disabled ones below. Image 1 in style 2 is column 5,
  // starting at x = 80.
  const int column = GetArrowImage() + 2 * style;
  if (m_bitmap.GetSafeHandle()) {
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* pOld = mem.SelectObject(&m_bitmap);
    pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, column * 16, bEnabled ? 0 : 9, 16, 9, SRCCOPY);
    // The bitmap must leave the memory context before that goes away, so that it can be selected
    // again at the next drawing.
    mem.SelectObject(pOld);
  }
  // A disabled button gets no raised edge.
  if (bEnabled)
    pDC->Draw3dRect(&rc, pScheme ? pScheme->GetColor(52) : RGB(255, 255, 255),
                    pScheme ? pScheme->GetColor(53) : RGB(64, 64, 64));
}

void CSignalArrowButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (!lpDIS) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  DrawFace(pDC, CRect(lpDIS->rcItem), IsWindowEnabled());
}

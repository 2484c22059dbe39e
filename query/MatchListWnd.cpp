/*
 * Keeps and paints a scrolling grid of executions whose columns are fitted to the window. Each
 * change to m_items is followed by LayoutScrollBar and RecalcLayout, because a new count can bring
 * up or remove the scroll bar and so change the room for columns. Painting, clicks and scrolling
 * share m_nFirstRow, the index of the item in the top row. InitColumns must make the columns
 * before RecalcLayout can set their widths. A double-click on a link sends a request to the
 * parent, and OpenMatchQuery hands such a request to the installed opener.
 */
#include "MatchListWnd.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "ModeData.h"
#include "MsgSymbolLines.h"

namespace {

// The natural width of a column is that of its sample in its font (digit
// font for the numbers) or of its caption in the text font.
struct ColumnLook {
  const char* sample;
  BOOL digit;
  UINT format;
};
// Indexed by column number, in the same order as the caption strings from kIdsCaptionFirst on.
const ColumnLook kLook[CMatchListWnd::kColumns] = {
    {"查詢", TRUE, DT_LEFT},         {"99:99:99", TRUE, DT_LEFT},      {"99999", TRUE, DT_LEFT},
    {"9999999", TRUE, DT_RIGHT},     {"國", FALSE, DT_CENTER},          {"股票名.(8888)", FALSE, DT_LEFT},
    {"國國(國)", FALSE, DT_LEFT},    {"9999.99", TRUE, DT_RIGHT},      {"9999999999", TRUE, DT_RIGHT},
};
// Dropped in this order while the list is too narrow.
const int kDropOrder[] = {8, 7, 6, 5, 4, 3};
// DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX keeps an & in a name as it is.
constexpr UINT kTextFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// Gives 0 without a DC or font, so a missing font makes a column narrow rather than failing. The
// previous font is put back before returning.
int TextWidth(CDC* pDC, CFont* pFont, const CString& s) {
  if (!pDC || !pFont) return 0;
  CFont* pOld = pDC->SelectObject(pFont);
  const int cx = pDC->GetTextExtent(s).cx;
  pDC->SelectObject(pOld);
  return cx;
}

// Built at first use, so an opener can be installed even while other static objects are still
// being constructed.
MatchQueryOpener& Opener() {
  static MatchQueryOpener fn;
  return fn;
}

}  // namespace

void SetMatchQueryOpener(MatchQueryOpener fn) { Opener() = std::move(fn); }

LRESULT OpenMatchQuery(CWnd* pFrom, const MatchQueryRequest& req) {
  // Gives 0 when no opener is installed or the account is empty.
  return Opener() && !req.strAccount.IsEmpty() ? Opener()(pFrom, req) : 0;
}

BEGIN_MESSAGE_MAP(CMatchListWnd, CGridWndBase)
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_SETCURSOR()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

int CMatchListWnd::Create(CWnd* pParent, const RECT& rect, UINT nID) {
  if (!CreateGrid(pParent, rect, nID)) return -1;
  const int style = m_pColorScheme ? m_pColorScheme->GetStyle() : 0;
  // The bar starts with an empty rectangle; LayoutScrollBar gives it its place once the rows need
  // it.
  if (!m_scroll.Create(0x50000301, CRect(0, 0, 0, 0), this, kScrollID, style)) return -1;
  return 0;
}

int CMatchBarListWnd::Create(CWnd* pParent, const RECT& rect, UINT nID) {
  if (CMatchListWnd::Create(pParent, rect, nID) != 0) return -1;
  m_own.ResetDefaults();
  return 0;
}

// Font 0 of the settings is for text and font 1 for digits. Either can be null when the settings
// or the font are missing, so callers test the result.
CFont* CMatchListWnd::TextFont() {
  CModeData* p = GetSettings();
  CFontRef* f = p ? p->GetFont(0) : nullptr;
  return f ? f->GetFont() : nullptr;
}

CFont* CMatchListWnd::DigitFont() {
  CModeData* p = GetSettings();
  CFontRef* f = p ? p->GetFont(1) : nullptr;
  return f ? f->GetFont() : nullptr;
}

COLORREF CMatchListWnd::Color(int nNumber) { return m_pColorScheme ? m_pColorScheme->GetColor(nNumber) : RGB(0, 0, 0); }

int CMatchListWnd::LinkWidth(CDC* pDC) { return TextWidth(pDC, TextFont(), LoadText(kIdsLink)); }

int CMatchListWnd::CalcColumnWidth(CDC* pDC, int nCol) {
  if (!GetSettings() || nCol < 0 || nCol >= kColumns) return 0;
  const int sample = TextWidth(pDC, kLook[nCol].digit ? DigitFont() : TextFont(), kLook[nCol].sample);
  // Column 0 is measured by its link text, since that is what its cells show; its header caption
  // is the string at kIdsCaptionFirst.
  const int caption = TextWidth(pDC, TextFont(), LoadText(nCol == 0 ? kIdsLink : kIdsCaptionFirst + nCol));
  int width = std::max(sample, caption);
  // The side and its order type, 買進(現股), is wider than the sample.
  if (nCol == 6)
    for (const CString& side : CMatchReportItem::SideTexts()) width = std::max(width, TextWidth(pDC, TextFont(), side));
  return width;
}

// Rebuilds the columns from the current fonts, so it has to run again whenever a font changes. The
// columns come first, because RecalcLayout fits widths only when all of them exist.
void CMatchListWnd::InitColumns() {
  if (!m_hWnd) return;
  ClearColumns();
  CClientDC dc(this);
  for (int i = 0; i < kColumns; i++) AddColumn(LoadText(kIdsCaptionFirst + i), CalcColumnWidth(&dc, i), TRUE);
  CFont* pText = TextFont();
  if (pText) {
    CFont* pOld = dc.SelectObject(pText);
    m_nFixedTextHeight = dc.GetTextExtent("國").cy;
    dc.SelectObject(pOld);
  }
  RecalcLayout();
  LayoutScrollBar();
  if (m_scroll.m_hWnd) m_scroll.Invalidate();
  Invalidate(FALSE);
}

int CMatchListWnd::GetTextHeight() {
  CFont* pText = TextFont();
  if (!pText || !m_hWnd) return 0;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(pText);
  const int cy = dc.GetTextExtent("國").cy;
  dc.SelectObject(pOld);
  return cy;
}

BOOL CMatchListWnd::NeedsScrolling() { return m_hWnd && GetRowsPerPage(0) < m_items.GetCount(); }

// Nine widths of 50 with 16 reserved make 466. In a client width of 400, dropping columns 8 and 7
// leaves 366; the 34 spare pixels give 4 to each of the 7 columns left.
void CMatchListWnd::FitWidths(int (&widths)[kColumns], BOOL (&shown)[kColumns], int nClientWidth, int nReserved) {
  // Starting from the reserved width keeps the scroll bar's strip clear of columns.
  int total = nReserved;
  for (int i = 0; i < kColumns; i++) {
    shown[i] = TRUE;
    total += widths[i];
  }
  for (int c : kDropOrder) {
    if (total <= nClientWidth) break;
    shown[c] = FALSE;
    total -= widths[c];
  }
  int n = 0;
  for (BOOL b : shown) n += b ? 1 : 0;
  // When even the columns that can't be dropped are too wide, nothing is spread and they keep
  // their widths.
  if (total < nClientWidth && n > 0) {
    const int spare = nClientWidth - total;
    for (int i = 0; i < kColumns; i++)
      if (shown[i]) widths[i] += spare / n;
    // The remainder goes to the last column: 14 spare over 9 columns is 1 each and 5 more here.
    // With column 8 dropped, the remainder stays empty at the right.
    if (shown[8]) widths[8] += spare % n;
  }
}

void CMatchListWnd::RecalcLayout() {
  if (GetSettings() && m_hWnd && GetColumnCount() == kColumns) {
    CClientDC dc(this);
    int widths[kColumns];
    BOOL shown[kColumns];
    // Starts from the natural widths each time, so a dropped column returns when the window grows.
    for (int i = 0; i < kColumns; i++) widths[i] = CalcColumnWidth(&dc, i);
    CRect rc;
    GetClientRect(&rc);
    FitWidths(widths, shown, rc.Width(), NeedsScrolling() ? kScrollWidth : 0);
    for (int i = 0; i < kColumns; i++) {
      m_aColumns[i].nWidth = widths[i];
      m_aColumns[i].bShown = shown[i];
    }
  }
  // The base class runs last, so that it works with the new widths.
  CGridWndBase::RecalcLayout();
}

void CMatchListWnd::LayoutScrollBar() {
  if (!m_scroll.m_hWnd) return;
  if (NeedsScrolling()) {
    CRect rc;
    GetClientRect(&rc);
    m_scroll.MoveWindow(rc.Width() - kScrollWidth, 0, kScrollWidth, rc.Height());
    m_scroll.ShowWindow(SW_SHOW);
    UpdateScrollInfo();
  } else {
    m_scroll.ShowWindow(SW_HIDE);
    m_scroll.MoveWindow(0, 0, 0, 0);
    // All rows fit now, so an earlier scroll position would only hide the first ones.
    m_nFirstRow = 0;
  }
}

// Gives the bar its range, page and position from the item count and m_nFirstRow, and may first
// pull m_nFirstRow back.
void CMatchListWnd::UpdateScrollInfo() {
  if (!m_scroll.m_hWnd) return;
  const int count = m_items.GetCount();
  const int rows = GetRowsPerPage(0);
  if (count - 1 < rows) m_scroll.ShowWindow(SW_HIDE);
  m_si = SCROLLINFO{};
  m_si.cbSize = sizeof m_si;
  m_si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  m_si.nMin = 0;
  m_si.nMax = std::max(count - 1, 0);
  m_si.nPage = static_cast<UINT>(std::max(rows, 0));
  // Keeps the last page full. With 20 items, 8 rows and a first row of 15, 20 is less than 23, so
  // the first row becomes 19 - 8 + 1 = 12 and items 12 to 19 show.
  if (m_si.nMax >= rows && m_si.nMax + 1 < m_nFirstRow + rows) m_nFirstRow = m_si.nMax - rows + 1;
  m_si.nPos = m_nFirstRow;
  m_scroll.SetScrollInfo(&m_si, TRUE);
}

void CMatchListWnd::OnFontChanged() {
  InitColumns();
}

void CMatchListWnd::OnColorChange() {
  // The scheme is fetched again before the bar and the repaint use it.
  m_pColorScheme = GetDrawHelperHooks().fnColorScheme(this);
  if (m_scroll.m_hWnd) m_scroll.ColorSetChange(m_pColorScheme ? m_pColorScheme->GetStyle() : 0);
  if (m_hWnd) Invalidate(FALSE);
}

void CMatchListWnd::AddNotify(const CMsgSymbolLines* pSet) {
  m_items.AddLines(pSet);
  LayoutScrollBar();
  RecalcLayout();
  if (m_hWnd) Invalidate(FALSE);
}

void CMatchListWnd::ClearRecords() {
  m_items.RemoveAll();
  LayoutScrollBar();
  RecalcLayout();
  if (m_hWnd) Invalidate(FALSE);
}

void CMatchListWnd::RemoveRecords(const CStringArray& ids, const CStringArray& keys, int nFlag) {
  m_items.RemoveByAccounts(ids, keys, nFlag);
  LayoutScrollBar();
  RecalcLayout();
  if (m_hWnd) Invalidate(FALSE);
}

// Turns a row on screen into an item: with m_nFirstRow 12, row 3 is item 15. A row outside the
// list gives a default item, so callers need no range test.
CMatchReportItem CMatchListWnd::ItemAtRow(int nRow) const {
  CMatchReportItem item;
  const int i = m_nFirstRow + nRow;
  if (nRow >= 0 && i < m_items.GetCount()) item = m_items.ItemAt(i);
  return item;
}

void CMatchListWnd::RepaintRow(int nRow) {
  // Row -1 stands for no hovered row and is ignored.
  if (nRow >= 0 && m_hWnd) InvalidateRow(nRow, TRUE);
}

// Both the price and the limit-up price must be known. An unknown limit-down price needs no test
// of its own, as nPrice can't be kNoPrice by the time it is compared.
int CMatchListWnd::LimitFill(int nPrice, int nLimitUp, int nLimitDown) {
  if (nLimitUp == CMatchReportItem::kNoPrice || nPrice == CMatchReportItem::kNoPrice || nPrice == 0) return 0;
  if (nPrice == nLimitUp) return 31;
  if (nPrice == nLimitDown) return 33;
  return 0;
}

// ---- painting

void CMatchListWnd::DrawBackground(CDC* pDC, RECT* pRect) {
  if (pDC && pRect) pDC->FillSolidRect(pRect, Color(20));
}

void CMatchListWnd::DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) {
  if (!GetSettings() || !pRect || !pDC) return;
  CRect rc(*pRect);
  CRect inner(rc);
  // Leaves a one-pixel edge for the 3D frame drawn below.
  inner.DeflateRect(1, 1);
  pDC->FillSolidRect(&inner, Color(50));
  pDC->SetTextColor(Color(56));
  pDC->SetBkMode(TRANSPARENT);
  CFont* pText = TextFont();
  CFont* pOld = pText ? pDC->SelectObject(pText) : nullptr;
  pDC->Draw3dRect(&rc, Color(52), Color(53));
  CRect text(inner);
  text.DeflateRect(2, 0);
  CString caption = LoadText(kIdsCaptionFirst + nCol);
  // When not even one character and an ellipsis fit, the caption is replaced by dots alone.
  if (text.Width() < pDC->GetTextExtent("國...").cx) caption = "...";
  pDC->DrawText(caption, &text, kTextFlags | kLook[nCol].format);
  if (pOld) pDC->SelectObject(pOld);
  pDC->SetTextColor(Color(20));
  pDC->SetBkMode(OPAQUE);
}

void CMatchListWnd::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  if (!pRowRect || !pDC) return;
  // Stripes follow the row on screen, not the item, so they stand still while the list scrolls.
  // The fill comes before the base class draws, or it would cover the cells.
  pDC->FillSolidRect(pRowRect, Color(nRow % 2 ? 59 : 58));
  CGridWndBase::DrawRow(nRow, pRowRect, pDC);
}

void CMatchListWnd::DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) {
  if (!GetSettings() || !pDC || !pCellRect) return;
  const CMatchReportItem item = ItemAtRow(nRow);
  // ItemAtRow gives a default item for a row past the end, so this test is what keeps the link off
  // empty rows.
  const BOOL inList = m_nFirstRow + nRow < m_items.GetCount();
  // A second leg leaves link, time, order number and account blank.
  const BOOL leg2 = item.IsSecondLeg();
  CRect rc(*pCellRect);
  pDC->SetTextColor(Color(21));
  pDC->SetBkMode(TRANSPARENT);
  CFont* pFont = kLook[nCol].digit && nCol != 0 ? DigitFont() : TextFont();
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  CString text, side;
  // One call gives both the text for column 6 and the number that picks the text colour.
  const int nSide = item.GetSide(side);
  switch (nCol) {
    case 0: text = inList && !leg2 ? LoadText(kIdsLink) : CString(); break;
    case 1: if (!leg2) item.GetTime(text); break;
    case 2: if (!leg2) text = item.GetOrderNo(); break;
    case 3: if (!leg2) text = item.GetAccountText(); break;
    case 4: item.GetMarket(text); break;
    case 5: text = item.GetName(); break;
    case 6: text = side; break;
    case 7: text = item.GetPriceText(); break;
    case 8: text = item.GetQtyText(); break;
    default: break;
  }
  const int fill = nCol == 7 ? LimitFill(item.GetPrice(), item.GetLimitUp(), item.GetLimitDown()) : 0;
  // The highlight at a limit takes precedence over the column's colour. Column 0 uses neither and
  // keeps the colour set above.
  if (fill) {
    pDC->FillSolidRect(&rc, Color(fill));
    pDC->SetTextColor(Color(347));
  } else if (nCol != 0) {
    CMatchColumnColor colors;
    colors.SetScheme(m_pColorScheme ? m_pColorScheme->GetStyle() : 0);
    pDC->SetTextColor(colors.GetColor(nCol, nSide));
  }
  CRect textRect(rc);
  if (nCol == 0) textRect.DeflateRect(1, 1);
  pDC->DrawText(text, &textRect, kTextFlags | kLook[nCol].format);
  if (pOld) pDC->SelectObject(pOld);
  // Underlines the hovered link, only as wide as its text; a blank cell gets no line.
  if (nCol == 0 && nRow == m_nHoverRow && !text.IsEmpty())
    pDC->FillSolidRect(rc.left, rc.bottom - 1, LinkWidth(pDC), 1, Color(21));
}

// ---- messages

void CMatchListWnd::OnSize(UINT nType, int cx, int cy) {
  CGridWndBase::OnSize(nType, cx, cy);
  // A minimized or empty window keeps its scroll position for when it is shown again.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  Invalidate(FALSE);
  const int rows = GetRowsPerPage(cy);
  const int count = m_items.GetCount();
  // A taller window may leave room below the last item. With 20 items and first row 12, growing
  // from 8 to 10 rows moves the first row to 10.
  if (rows > 0 && m_nFirstRow + rows >= count) m_nFirstRow = std::max(count - rows, 0);
  LayoutScrollBar();
}

void CMatchListWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (!NeedsScrolling()) return;
  const int rows = GetRowsPerPage(0), count = m_items.GetCount();
  const int old = m_nFirstRow;
  switch (nSBCode) {
    case SB_LINEUP:
      if (m_nFirstRow > 0) m_nFirstRow--;
      break;
    case SB_LINEDOWN:
      // Stops when the last item is in the bottom row.
      if (m_nFirstRow + rows != count) m_nFirstRow++;
      break;
    case SB_PAGEUP: m_nFirstRow = std::max(m_nFirstRow - rows, 0); break;
    case SB_PAGEDOWN:
      // Less than a full page remains, so go to the last page: with 20 items, 8 rows and first row
      // 8, only 4 remain and the first row becomes 12, not 16.
      if (count - m_nFirstRow - rows < rows) m_nFirstRow = std::max(count - rows, 0);
      else m_nFirstRow += rows;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // nPos is unsigned, so a negative position shows only after the cast and is then ignored.
      if (static_cast<int>(nPos) >= 0) m_nFirstRow = std::clamp(static_cast<int>(nPos), 0, std::max(count - rows, 0));
      break;
    default: break;
  }
  if (m_nFirstRow != old) Invalidate(FALSE);
  // Runs even when the row didn't change, so the thumb is put back to match m_nFirstRow.
  UpdateScrollInfo();
}

BOOL CMatchListWnd::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  return TRUE;
}

void CMatchListWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_BACK || nChar == VK_SPACE) {
    // These two keys are left to the parent; posting lets this handler finish first.
    if (CWnd* pParent = GetParent()) pParent->PostMessage(WM_KEYDOWN, nChar, 0);
    return;
  }
  UINT code;
  if (!VScrollCodeOfKey(nChar, &code)) return;
  // Keys go through WM_VSCROLL and so follow the same limits as the bar. With the bar hidden there
  // is nothing to scroll.
  if (m_scroll.m_hWnd && m_scroll.IsWindowVisible())
    SendMessage(WM_VSCROLL, code, reinterpret_cast<LPARAM>(m_scroll.m_hWnd));
}

void CMatchListWnd::OnLButtonDown(UINT, CPoint) { Default(); }

void CMatchListWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  int row = -1, col = -1;
  CRect cell;
  if (HitTest(point.x, point.y, &row, &col, &cell) && col == 0) {
    const CMatchReportItem item = ItemAtRow(row);
    MatchQueryRequest req;
    // A second leg shows no account, so it sends no request and the click gets the default
    // handling.
    req.strAccount = item.IsSecondLeg() ? CString() : item.GetAccountText();
    req.nKind = item.GetTradeType();
    CWnd* pParent = GetParent();
    if (!req.strAccount.IsEmpty() && pParent) {
      const UINT msg = QueryMessage();
      // Must be sent, not posted: req lives on the stack and its address is valid only until this
      // handler returns. The message number goes along as lParam too.
      pParent->SendMessage(msg, reinterpret_cast<WPARAM>(&req), msg);
      return;
    }
  }
  Default();
}

void CMatchListWnd::OnMouseMove(UINT, CPoint point) {
  // A leave request is used up once WM_MOUSELEAVE arrives, so it is renewed on each move.
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
  ::TrackMouseEvent(&tme);
  int row = -1, col = -1;
  CRect cell;
  if (!HitTest(point.x, point.y, &row, &col, &cell) || col != 0) return;
  BOOL over = FALSE;
  if (TextFont()) {
    CClientDC dc(this);
    const int link = LinkWidth(&dc);
    CRect hot(cell);
    // Only the link text is hot, not the rest of the cell. In a cell narrower than the text the
    // whole cell is.
    if (hot.Width() >= link) hot.right = hot.left + link;
    over = hot.PtInRect(point);
  }
  const int old = m_nHoverRow;
  m_nHoverRow = over ? row : -1;
  // Moves within the same link cause no repaint.
  if (old == m_nHoverRow) return;
  RepaintRow(old);
  RepaintRow(m_nHoverRow);
}

LRESULT CMatchListWnd::OnMouseLeave(WPARAM, LPARAM) {
  const int old = m_nHoverRow;
  m_nHoverRow = -1;
  RepaintRow(old);
  return 1;
}

/*
 * Shows two ranked order lists side by side and links a clicked name to its stock. AttachListKeys
 * picks a key per list for the chosen market, UpdateKeys brings those keys up to date, and
 * RebuildRows copies their tick list 1 into plain rows that measuring and drawing turn into text.
 * Drawing also narrows the row rectangles to the name column, and the mouse code relies on this,
 * so a hit test has a meaning once the rows have been drawn. A hit is one number: the row, plus 10
 * for the second list.
 */
#include "TotalOrderRank.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "FontMgr2.h"
#include "QuoteColor.h"
#include "TickModeData.h"

IMPLEMENT_DYNCREATE(CTotalOrderRank, CRankBase)

BEGIN_MESSAGE_MAP(CTotalOrderRank, CRankBase)
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_CONTEXTMENU()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The value of a field without data: RebuildRows leaves such an entry blank and a number cell
// shows "--" for it.
constexpr int kNone = static_cast<int>(0x80000000);
// A column id is also the number of its title text; cell text, font and colour are chosen by it
// too.
constexpr int kColumnIds[5] = {62540, 62541, 62544, 62548, 62553};
// The place of 62541 in kColumnIds. The two must change together, or the mouse would react to
// another column.
constexpr int kNameColumn = 1;
constexpr UINT kCell = DT_VCENTER | DT_SINGLELINE;

}  // namespace

// Symbols are stored by list, then market: the index is the market choice plus 2 for the second
// list, so choice 1 uses 01BB.SH (1) and 01BA.SH (3).
CTotalOrderRank::CTotalOrderRank() {
  static const char* const kSymbols[4] = {"01AB.SH", "01BB.SH", "01AA.SH", "01BA.SH"};
  for (int i = 0; i < 4; i++) m_strListSymbol[i] = kSymbols[i];
  for (int list = 0; list < 2; list++) {
    m_nColumnCount[list] = 5;
    std::copy(std::begin(kColumnIds), std::end(kColumnIds), m_nColumnId[list]);
    m_nRowCount[list] = kRows;
    m_rows[list].assign(kRows, TotalOrderRow());
  }
  m_nArrange = 0;
  m_colWidths.assign(kColumns, 0);
}

CTotalOrderRank::~CTotalOrderRank() = default;

void CTotalOrderRank::OnDestroy() {
  // The pool is emptied and the key pointers dropped together, so a late notice finds null keys
  // and returns.
  if (m_bPoolReady) m_keyPool.ClearPoolStockKey();
  m_pKey[0] = m_pKey[1] = nullptr;
  m_rows[0].clear();
  m_rows[1].clear();
  m_colWidths.clear();
  CWnd::OnDestroy();
}

// ---- keys and rows

void CTotalOrderRank::AttachListKeys() {
  m_pKey[0] = AttachKey(m_strListSymbol[m_nExchChoice]);
  m_pKey[1] = AttachKey(m_strListSymbol[m_nExchChoice + 2]);
}

// Reads the keys that have news and tells whether there was some; without both keys nothing is
// read.
BOOL CTotalOrderRank::UpdateKeys() {
  if (!m_pKey[0] || !m_pKey[1]) return FALSE;
  BOOL updated = FALSE;
  for (CStockKey* pKey : m_pKey) {
    if (!pKey->IsQuoteUpdated() && !pKey->IsTickUpdated(1)) continue;
    pKey->UpdateQuote();
    pKey->UpdateTick(1, 0, 0);
    updated = TRUE;
  }
  return updated;
}

void CTotalOrderRank::OnVeltDataNotify(int nKind, const void* pRecord, BOOL) {
  if (!m_pKey[0] || !m_pKey[1]) return;
  for (CStockKey* pKey : m_pKey) pKey->OnVeltSDataNotify(nKind, pRecord);
  if (nKind >= 3 && nKind <= 6) Refresh();
}

void CTotalOrderRank::OnReload() {
  ReloadLists();
}

void CTotalOrderRank::RebuildRows() {
  for (int list = 0; list < 2; list++) {
    CStockKey* pKey = m_pKey[list];
    if (!pKey) return;
    std::vector<TotalOrderRow>& rows = m_rows[list];
    // Starting from blank rows keeps the list at its full length: ranks past the end of the data
    // show "--" in the other columns.
    rows.assign(static_cast<size_t>(m_nRowCount[list]), TotalOrderRow());
    for (int i = 0; i < m_nRowCount[list]; i++) {
      TotalOrderRow& row = rows[static_cast<size_t>(i)];
      row.strRank.Format("%d", i + 1);
      if (pKey->GetTickField(1, i, 1) == kNone) continue;
      CString code;
      pKey->GetTickFieldString(1, i, 1, code);
      FormatMarketCode(code, row.strSymbol);
      FormatNameWithSymbol(row.strName, row.strSymbol, CString(), TRUE);
      if (row.strName.IsEmpty()) row.strName = row.strSymbol;
      row.nValue1 = pKey->GetTickField(1, i, 255);
      row.nValue2 = pKey->GetTickField(1, i, 51);
      row.nAmount = pKey->GetTickField(1, i, 150);
      row.nAmountFactor = pKey->GetTickField(1, i, 149);
    }
  }
}

// ---- texts

CString CTotalOrderRank::GetColumnTitle(int nId, int) {
  switch (nId) {
    case 62540: case 62541: case 62542: case 62543: case 62544: case 62548: case 62553: return LoadTickText(nId);
    default: return CString();
  }
}

CString CTotalOrderRank::GetListTitle(int nList) { return LoadTickText(nList == 0 ? 62604 : 62605); }

CString CTotalOrderRank::GetCellText(const TotalOrderRow& row, int nId) const {
  CString text = "--";
  switch (nId) {
    case 62540: return row.strRank;
    case 62541: return row.strName;
    case 62544:
      if (row.nValue1 != kNone) FormatGrouped(row.nValue1, text);
      return text;
    case 62548:
      if (row.nValue2 != kNone) FormatGrouped(row.nValue2, text);
      return text;
    case 62553:
      if (row.nAmount != kNone) {
        // The factor counts only from 1 up; the figure is in ten thousands.
        const double factor = row.nAmountFactor != kNone && row.nAmountFactor >= 1 ? row.nAmountFactor : 1;
        // The cast comes before the product, which could overflow an int. An amount of 1234567
        // with factor 100 gives 12345.67.
        FormatGrouped2(static_cast<double>(row.nAmount) * factor * 0.0001, text);
      }
      return text;
    default: return CString();
  }
}

// Finds the widest text of each column in the font its cells are drawn with (0 for names, 1 for
// the rest). The flag says whether these widths differ from those in use; no rows or no window
// gives zeros and FALSE.
CRankBase::Widths CTotalOrderRank::MeasureRows(int nList) {
  Widths w{std::vector<int>(kColumns, 0), FALSE};
  const std::vector<TotalOrderRow>& rows = m_rows[nList ? 1 : 0];
  if (rows.empty() || !m_hWnd) return w;
  CClientDC dc(this);
  for (int j = 0; j < m_nColumnCount[nList] && j < kColumns; j++) {
    const int id = m_nColumnId[nList][j];
    int& widest = w.first[static_cast<size_t>(j)];
    for (const TotalOrderRow& row : rows)
      widest = std::max(widest, GetTextWidth(&dc, id == 62541 ? 0 : 1, GetCellText(row, id), FALSE));
  }
  w.second = w.first != m_colWidths;
  return w;
}

// ---- drawing

void CTotalOrderRank::DrawTitleExtra(CDC* pDC, int nList, RECT* pTitle) {
  CTickModeData* pData = GetModeData();
  CFontMgr2* pMgr = GetFontMgr2();
  if (!GetColorScheme() || !pData || !pMgr) return;
  CFontRef* pRef = nullptr;
  pMgr->GetTextFontRef(pData->GetFontSize() - 2, &pRef);
  if (!pRef || !pRef->GetFont()) return;
  CString value = "--";
  if (CStockKey* pKey = m_pKey[nList ? 1 : 0]) pKey->GetFieldString(47, value);
  const CString text = LoadTickText(62543) + ": " + value;
  CDCFontGuard font(pDC, pRef->GetFont());
  CRect measure(0, 0, 0, 0);
  // Measured in the font selected above, so that the text ends flush at the title's right edge.
  pDC->DrawText(text, measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  CRect rc(pTitle->right - measure.Width(), pTitle->top, pTitle->right, pTitle->bottom);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(27));
  pDC->DrawText(text, rc, DT_LEFT | kCell | DT_NOPREFIX);
}

void CTotalOrderRank::DrawRows0(CDC* pDC, CFont* pFont0, CFont* pFont1, RECT* pRows, RECT* pArea) {
  DrawRows(pDC, 0, pFont0, pFont1, pRows, pArea);
}

void CTotalOrderRank::DrawRows1(CDC* pDC, CFont* pFont0, CFont* pFont1, RECT* pRows, RECT* pArea) {
  DrawRows(pDC, 1, pFont0, pFont1, pRows, pArea);
}

// Draws the rows GetVisibleRows reports and, on the way, records the name column's left and right
// in m_rcRows0 or m_rcRows1 for HitTestRow.
void CTotalOrderRank::DrawRows(CDC* pDC, int nList, CFont* pFont0, CFont* pFont1, RECT* pRows, RECT* pArea) {
  CColorScheme* pScheme = GetColorScheme();
  if (!pScheme) return;
  int first = 0, last = -1;
  if (!GetVisibleRows(nList, &first, &last)) return;
  const std::vector<TotalOrderRow>& rows = m_rows[nList];
  const int H = m_nRowHeight;
  int top = pRows->top + first * H;
  RECT& name = nList == 0 ? m_rcRows0 : m_rcRows1;
  for (int i = first; i <= last && i < static_cast<int>(rows.size()); i++, top += H) {
    const CRect rc(pRows->left, top, pRows->right, top + H);
    // The horizontal bar takes the lowest 16 pixels, so a row that would reach into them ends the
    // list.
    if (m_bHScroll && rc.bottom > pArea->bottom - 16) break;
    const TotalOrderRow& row = rows[static_cast<size_t>(i)];
    // The same number HitTestRow returns: row 4 of the second list is 14.
    const BOOL hovered = m_nHover == i + 10 * nList;
    const COLORREF back = SchemeColor(i % 2 ? 20 : 433);
    int x = rc.left;
    for (int j = 0; j < m_nColumnCount[nList] && j < static_cast<int>(m_colWidths.size()); j++) {
      const int id = m_nColumnId[nList][j];
      CRect cell(x, rc.top, x + m_colWidths[static_cast<size_t>(j)] + m_nColumnExtra, rc.bottom);
      x = cell.right;
      if (j == kNameColumn) {
        name.left = cell.left;
        name.right = cell.right;
      }
      pDC->FillSolidRect(cell, back);
      DrawCellBorder(pDC, &cell);
      CString text = GetCellText(row, id);
      CRect in = cell;
      UINT align = DT_RIGHT;
      COLORREF colour = SchemeColor(27);
      CFont* pFont = pFont1;
      switch (id) {
        case 62540: align = DT_CENTER; break;
        case 62541: {
          in.left += 1;
          align = DT_LEFT;
          pFont = pFont0;
          if (text != "--") {
            colour = GetSymbolNameColor(row.strSymbol, pScheme);
            if (colour == pScheme->GetSymbolMarkColor(row.strSymbol)) colour = SchemeColor(430);
          }
          break;
        }
        case 62544: in.right -= 1; colour = SchemeColor(400); break;
        case 62548: in.right -= 1; colour = SchemeColor(401); break;
        case 62553: in.right -= 1; colour = SchemeColor(402); break;
        default: break;
      }
      pDC->SetTextColor(colour);
      DrawCellText(pDC, pFont, in, &text, align | kCell);
      if (id == 62541 && hovered && text != "--") DrawUnderline(pDC, pFont, &in, text, colour);
    }
  }
}

// ---- the mouse

int CTotalOrderRank::HitTestRow(CPoint point) {
  CRect area;
  GetListRect(&area);
  // A row height of 0 must not reach the divisions below.
  const int H = std::max(1, m_nRowHeight);
  if (!area.PtInRect(point)) return -1;
  if (::PtInRect(&m_rcRows0, point)) {
    const int row = (point.y - m_rcRows0.top) / H;
    return row >= 0 && row < kRows ? row : -1;
  }
  if (::PtInRect(&m_rcRows1, point)) {
    const int row = (point.y - m_rcRows1.top) / H;
    return row >= 0 && row < kRows ? row + 10 : -1;
  }
  return -1;
}

// Undoes HitTestRow's numbering: 14 is row 4 of the second list. This works while a list has no
// more than 10 rows. No hit, or a row past the end, gives an empty symbol.
CString CTotalOrderRank::RowSymbolAt(int nHit) const {
  if (nHit < 0) return CString();
  const std::vector<TotalOrderRow>& rows = m_rows[nHit >= 10 ? 1 : 0];
  const size_t i = static_cast<size_t>(nHit % 10);
  return i < rows.size() ? rows[i].strSymbol : CString();
}

BOOL CTotalOrderRank::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  const int hover = HitTestRow(pt);
  // The message comes again and again as the mouse moves, so a repaint is asked for when the row
  // changes, not every time.
  if (hover != m_nHover) {
    m_nHover = hover;
    InvalidateRect(nullptr, TRUE);
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTotalOrderRank::OnLButtonDown(UINT nFlags, CPoint point) {
  CRankBase::OnLButtonDown(nFlags, point);
  LinkRowSymbol(this, RowSymbolAt(HitTestRow(point)));
}

// Windows sends a double click in place of the second press, so it links just as a press does.
void CTotalOrderRank::OnLButtonDblClk(UINT, CPoint point) { LinkRowSymbol(this, RowSymbolAt(HitTestRow(point))); }

void CTotalOrderRank::OnContextMenu(CWnd* pWnd, CPoint point) {
  // The point is in screen coordinates, so the row comes from the last hover and not from a hit
  // test.
  if (m_nHover < 0 || !TrackRowMenu(this, RowSymbolAt(m_nHover), point)) CWnd::OnContextMenu(pWnd, point);
}

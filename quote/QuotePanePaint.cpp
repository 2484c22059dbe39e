// The quote board's own painting: the background, the header bar's captions
// and list name, the separator lines between the tiles (the tiles paint
// their rows themselves), the column paging buttons, and the column widths
// that grow with the texts the rows receive.
#include <algorithm>
#include <map>

#include "ColorScheme.h"
#include "FontRef.h"
#include "ListID.h"
#include "QuotePaneSignalDataMgr.h"
#include "QuotePaneWnd.h"
#include "QuoteWidthTracker.h"
#include "StockMgr.h"
#include "SymbolLists.h"
#include "TitleRef.h"
#include "ZephSymbolListMgr.h"
#include "ZephTitleMgr.h"

namespace {

constexpr UINT kIdsDefaultList = 40039;
constexpr UINT kIdsListKind4 = 46003;
constexpr UINT kBmpColumnPaging = 90;  // 0 left, 1 right, 2 and 3 greyed

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// These fields are measured in the text font, the remaining numeric ones in the digit font.
BOOL IsTextField(int nField) { return nField >= 155 && nField <= 157; }

}  // namespace

QuoteScreenHooks& GetQuoteScreenHooks() {
  static QuoteScreenHooks hooks;
  return hooks;
}

// Gives null while no hook is set; GetListCaption then leaves the caption empty.
IStockMgr* CQuotePaneWnd::ScreenStockMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

// The background goes first, as it fills the whole client area and would wipe out anything drawn
// earlier. The separators come last.
void CQuotePaneWnd::DrawPane(CDC* pDC) {
  if (!pDC) return;
  FillBackground(pDC);
  CQuoteModeData* pData = GetQuoteModeData();
  CListID* pList = pData ? GetModeDataList(pData, 1) : nullptr;
  if (m_pStockList && pList && pList->GetType() != 1) ::SetRectEmpty(&m_rcCaptionA);  // user lists only
  // Stays empty while the list box is hidden. An empty rectangle intersects nothing, so both
  // captions are then drawn; a visible box suppresses the caption it overlaps.
  CRect rcSelector(0, 0, 0, 0);
  if (m_cboList.GetSafeHwnd() && m_cboList.IsWindowVisible()) {
    m_cboList.GetWindowRect(&rcSelector);
    ScreenToClient(&rcSelector);
  }
  CRect overlap;
  if (!overlap.IntersectRect(&rcSelector, &m_rcCaptionA)) DrawCaptionA(pDC);
  if (!overlap.IntersectRect(&rcSelector, &m_rcCaptionB)) DrawCaptionB(pDC);
  DrawSpecialListName(pDC);
  DrawTileSeparators(pDC);
}

void CQuotePaneWnd::FillBackground(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, m_pColorScheme ? m_pColorScheme->GetColor(20) : ::GetSysColor(COLOR_WINDOW));
}

// A line type other than 0 from the hook is returned at once and no line is drawn. Otherwise the
// result is 0, whether lines were drawn or something needed for them was missing.
int CQuotePaneWnd::DrawTileSeparators(CDC* pDC) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pDC || !m_pColorScheme || !pData || !m_hWnd) return 0;
  auto& fnLineType = GetQuoteScreenHooks().fnGridLineType;
  if (const int type = fnLineType ? fnLineType() : 0) return type;
  const BOOL bMode2 = IsDisplayMode2();
  CPen pen(PS_SOLID, 1, m_pColorScheme->GetColor(bMode2 ? 2 : 0));
  CPen* pOld = pDC->SelectObject(&pen);
  CRect rcClient;
  GetClientRect(&rcClient);
  // Outside display mode 2 the horizontal lines stop 16 pixels short for each test below that
  // holds: a client width of 800 gives 768 when both do.
  int width = rcClient.Width();
  if (!bMode2) {
    if (HasMoreRowsThanFit(GetGridAreaHeight())) width -= 16;
    if (HasHiddenColumns(rcClient.Width())) width -= 16;
  }
  const int rows = std::max(pData->GetRow(), 1), cols = std::max(pData->GetColumnCount(), 1);
  const BOOL bByRow = pData->GetFillByRow() != 0;
  const int n = static_cast<int>(m_vecGrids.size());
  // Gives a tile's rectangle in client coordinates, or false for an index past the tiles or a tile
  // without a window, whose lines are then skipped.
  auto tileRect = [&](int i, CRect& rc) {
    if (i < 0 || i >= n || !m_vecGrids[static_cast<size_t>(i)]->GetSafeHwnd()) return false;
    m_vecGrids[static_cast<size_t>(i)]->GetWindowRect(&rc);
    ScreenToClient(&rc);
    return true;
  };
  CRect rc;
  // The header bar is the captions': a line above the first tile row that
  // would fall into it (over a caption's hover mark) is left out.
  const int top = GetHeaderBarHeight();
  // Finds the first tile of each tile row. In a grid of 2 rows and 3 columns, row 1 starts at tile
  // 3 when filled by row and at tile 1 when filled by column. The last row is left out, as the row
  // above already draws the line between them.
  for (int r = 0; r < rows - 1; r++) {
    if (!tileRect(bByRow ? r * cols : r, rc)) continue;
    // One line just above the tile and one just below, since a rectangle's bottom lies outside it:
    // a tile from 40 to 140 gives lines at 39 and 140. With a header bar of 40 the line at 39 is
    // dropped.
    for (int y : {std::max(static_cast<int>(rc.top) - 1, 0), static_cast<int>(rc.bottom)}) {
      if (top > 0 && y < top) continue;
      pDC->MoveTo(0, y);
      pDC->LineTo(width, y);
    }
  }
  // The same for tile columns, with the index rule swapped; the lines start below the header bar.
  for (int c = 0; c < cols - 1; c++) {
    if (!tileRect(bByRow ? c : c * rows, rc)) continue;
    for (int x : {std::max(static_cast<int>(rc.left) - 1, 0), static_cast<int>(rc.right)}) {
      pDC->MoveTo(x, top);
      pDC->LineTo(x, rcClient.bottom);
    }
  }
  // The old pen must go back before the local pen is destroyed, as a pen still selected cannot be
  // deleted.
  pDC->SelectObject(pOld);
  return 0;
}

// The list type decides where the name comes from. The caption is emptied first, so a failed
// lookup leaves it empty and not with the previous list's name.
void CQuotePaneWnd::GetListCaption(CString& strCaption) {
  strCaption.Empty();
  CQuoteModeData* pData = GetQuoteModeData();
  IStockMgr* pStock = ScreenStockMgr();
  CZephSymbolListMgr* pMgr = pStock ? pStock->GetSymbolListMgr() : nullptr;
  CListID* pList = pData ? GetModeDataList(pData, 1) : nullptr;
  if (!pMgr || !pList) return;
  const CString key = pList->GetID();
  CString name;
  switch (pList->GetType()) {
    case 1:
    case 6:
      if (pMgr->GetZephSymbolListName(key, name, pList->GetType())) strCaption = name;
      break;
    case 2:
      if (pMgr->GetGroupName(key, name)) strCaption = name;
      break;
    case 3: {
      if (!pMgr->GetGroupName(key, name)) break;
      CString own;
      // The cast gives null for a missing list or one of another class, and the group name then
      // stands alone. With a title of its own the caption becomes "name(title)".
      if (auto* pSpecial = dynamic_cast<CSpecialList*>(m_pStockList)) own = pSpecial->GetSpecialTitle();
      if (own.IsEmpty())
        strCaption = name;
      else
        strCaption.Format("%s(%s)", static_cast<LPCSTR>(name), static_cast<LPCSTR>(own));
      break;
    }
    case 4:
      strCaption = LoadText(kIdsListKind4);
      break;
    default: {
      const CString def = GetDefaultListName();
      if (!def.IsEmpty())
        strCaption.Format("%s(%s)", static_cast<LPCSTR>(LoadText(kIdsDefaultList)), static_cast<LPCSTR>(def));
      break;
    }
  }
}

void CQuotePaneWnd::DrawListCaption(CDC* pDC) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pDC || !pData || !m_hWnd) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  CRect rc(0, 0, rcClient.Width(), GetHeaderBarHeight());
  CString text;
  if (m_pStockList) GetListCaption(text);
  // Null when there is no header font, which also tells the end of the method that there is no
  // font to put back.
  CFont* pOldFont = m_pFontHeader && m_pFontHeader->GetFont() ? pDC->SelectObject(m_pFontHeader->GetFont()) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(m_pColorScheme ? m_pColorScheme->GetColor(21) : RGB(0, 0, 0));
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an "&" in a list name
  // from turning into an underline.
  pDC->DrawText(text, &rc, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
  if (pOldFont) pDC->SelectObject(pOldFont);
}

// The width a field's text needs in its cell: the text in its font and the
// room of the marks drawn beside it (signs, arrows, the tick mark). Codes and
// names take at most six wide characters.
int CQuotePaneWnd::MeasureFieldText(int nField, const CString& strText) {
  if (!m_hWnd) return 0;
  CClientDC dc(this);
  return MeasureFieldText(dc, nField, strText);
}

// On a device context of the caller's: one for many texts (a window's device
// context is dear to take and give back on some displays).
int CQuotePaneWnd::MeasureFieldText(CDC& dc, int nField, const CString& strText) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pFontText || !m_pFontDigit) return 0;
  // W, a wide character in the text font, and D, a digit in the digit font, are the units for the
  // room added below, so that room scales with the fonts.
  const int W = static_cast<int>(m_pFontText->CalcTextSizeCached(&dc, "國").cx);
  const int D = static_cast<int>(m_pFontDigit->CalcTextSizeCached(&dc, "8").cx);
  auto text = [&](LPCSTR t) { return static_cast<int>(m_pFontText->CalcTextSizeCached(&dc, t).cx); };
  auto digits = [&](LPCSTR t) { return static_cast<int>(m_pFontDigit->CalcTextSizeCached(&dc, t).cx); };
  if (nField == CQuoteGridWnd::kMessageField) return strText.IsEmpty() ? 0 : MeasureSignalText(dc, nField, strText, FALSE);
  if (strText.IsEmpty()) return 0;
  // Must come before the signed ranges further down, which also cover 155 to 157 but measure in
  // the digit font.
  if (IsTextField(nField)) return D + text(strText) + 4;
  switch (nField) {
    case 1:
    case 2:
    // The cap applies to the text before the margin: with W at 12, a text of 100 pixels counts as
    // 72 and gives 80.
    case 208: return std::min(text(strText), 6 * W) + 8;
    // This case, like 126, 159, 253, 3 and 47, ignores the text itself once it is not empty, so
    // the column does not change with the value.
    case 80: return 4 * W + 4;
    case 126: return 12 * D + 4;
    case 159: return digits("000.0000") + 4;
    case 253: return static_cast<int>(1.8 * D + W) + 4;
    case 38:
    // A positive value without a sign is measured with one: "1.5" takes the room of "+1.5".
    case 66: return D + digits(atof(strText) > 0 && strText[0] != '+' ? "+" + strText : strText) + 4;
    case 78:
    // With D at 8 and a text of 40 pixels this gives 16 + 40 + 8 + 4 = 68 with the up/down symbol
    // shown, and 56 without it.
    case 269: return static_cast<int>(D * (pData->GetShowUpDownSymbol() ? 2.0 : 0.5)) + digits(strText) + D + 4;
    case 79:
    case 270: return digits(strText) + static_cast<int>(0.8 * D) + 4;
    case 103:
    case 104: return digits(strText) + static_cast<int>(2.5 * D) + 4;
    case 158: return digits(strText) + static_cast<int>(1.5 * D) + 4;
    case 3: return digits("1970/01/010") + 4;
    case 47: return D / 2 + digits("00:00:000") + 4;
    case 48:
    case 268: return D / 2 + digits(strText) + (pData->GetShowSuttle() ? static_cast<int>(1.5 * D) : 0) + 4;
    default: break;
  }
  const bool signed_ = (nField >= 13 && nField <= 16) || (nField >= 22 && nField <= 26) || (nField >= 32 && nField <= 37) ||
                       (nField >= 40 && nField <= 43) || nField == 51 || nField == 52 || (nField >= 54 && nField <= 62) ||
                       nField == 65 || nField == 72 || nField == 74 || nField == 81 || (nField >= 97 && nField <= 102) ||
                       (nField >= 117 && nField <= 119) || nField == 129 || nField == 130 || nField == 132 ||
                       nField == 134 || nField == 135 || (nField >= 153 && nField <= 157) || nField == 162 ||
                       nField == 163;
  // Signed fields get a whole digit's room ahead of the number, others half: with D at 8 and a
  // text of 40 pixels, 52 against 48.
  return signed_ ? D + digits(strText) + 4 : D / 2 + digits(strText) + 4;
}

// The message column's text: a digit's room and the text in the text font;
// other fields only the margin.
int CQuotePaneWnd::MeasureSignalText(CDC& dc, int nField, const CString& strText, BOOL) {
  if (!GetQuoteModeData() || !m_pFontText || !m_pFontDigit) return 0;
  if (nField != CQuoteGridWnd::kMessageField) return 4;
  const int D = static_cast<int>(m_pFontDigit->CalcTextSizeCached(&dc, "8").cx);
  return D + static_cast<int>(m_pFontText->CalcTextSizeCached(&dc, strText).cx) + 4;
}

int CQuotePaneWnd::MeasureSignalText(int nField, const CString& strText, BOOL bUseAppFont) {
  if (!m_hWnd) return 0;
  CClientDC dc(this);
  return MeasureSignalText(dc, nField, strText, bUseAppFont);
}

// Widens the columns to the widest texts the tracker has seen. Returns 1 after the widths were
// worked out and passed on, 0 when there was nothing to do or something was missing; a pending
// change then stays flagged for a later call.
int CQuotePaneWnd::GrowColumnWidths() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pTitle || !m_pTitle->IsOpen() || !m_pWidthTracker || !m_pWidthTracker->GetChanged() ||
      !m_pStockList || !m_hWnd)
    return 0;
  const int columns = m_pTitle->GetColumnCount();
  const int C = columns + (m_bShowMessageField ? 1 : 0);
  CUIntArray widths;
  // Works on a copy cut or extended to the present columns. Added entries start at 0, so any
  // measured text widens them.
  widths.Copy(pData->GetColumnWidthArray());
  widths.SetSize(C);
  std::map<int, int> measured;  // field -> widest measured this call
  CClientDC dc(this);
  for (int p = 0, pages = std::max(m_pTitle->GetPageCount(), 1); p < pages; p++) {
    for (int j = 0; j < C; j++) {
      if (j < columns) {
        const int f = m_pTitle->GetField(j, p);
        if (f < 0) continue;
        // Texts are measured for page 0 only. A later page reuses the widths that grew there: if
        // field 7 grew to 90 on page 0 and stands in a column of 60 on page 1, that column becomes
        // 90 too.
        if (p == 0) {
          CString text;
          if (!m_pWidthTracker->GetWidest(f, text)) continue;
          const int w = MeasureFieldText(dc, f, text);
          // Title columns only grow here; a narrower text leaves the width alone.
          if (w > static_cast<int>(widths[j])) {
            measured[f] = std::max(measured[f], w);
            widths[j] = static_cast<UINT>(w);
          }
        } else if (auto it = measured.find(f); it != measured.end() && it->second > static_cast<int>(widths[j])) {
          widths[j] = static_cast<UINT>(it->second);
        }
      } else if (p == 0) {
        // The message column follows the messages of the shown rows (it may shrink).
        int widest = 0;
        const int first = pData->GetScreenStart();
        // The end is exclusive and held to the row count: from row 10 with 20 visible rows and 25
        // in all, rows 10 to 24 are measured.
        const int last = std::min(m_nRowCount, first + GetVisibleRowCount());
        for (int r = std::max(first, 0); r < last && m_spSignalData; r++) {
          const CQuoteRowRec& row = m_vecRows[static_cast<size_t>(r)];
          CString text;
          if (!row.IsSymbolRow() || !m_spSignalData->GetSignalText(row.strID, text) || text.IsEmpty()) continue;
          widest = std::max(widest, MeasureSignalText(dc, CQuoteGridWnd::kMessageField, text, FALSE));
        }
        // With no message among the shown rows the column keeps its width.
        if (widest > 0) widths[j] = static_cast<UINT>(widest);
      }
    }
  }
  // The mode data gets the new widths first, then each tile that has a window, so both hold the
  // same values.
  pData->GetColumnWidthArray().Copy(widths);
  for (CQuoteGridWnd* pTile : m_vecGrids) {
    if (!pTile->GetSafeHwnd()) continue;
    for (int j = 0; j < C; j++) pTile->SetColumnWidth(j, static_cast<int>(widths[j]), FALSE);
    pTile->UpdateLayout();
    pTile->Invalidate(FALSE);
  }
  // Cleared only after the widths have been handed out; until the tracker reports another change,
  // further calls return 0 early.
  m_pWidthTracker->SetChanged(0);
  return 1;
}

int CQuotePaneWnd::MeasureHeaderColumn(int nPage, int nColumn) {
  if (!m_hWnd || !m_pFontText) return 0;
  CClientDC dc(this);
  const int w1 = m_pFontText->CalcTextSizeCached(&dc, "國").cx;
  const int columns = m_pTitle && m_pTitle->IsOpen() ? m_pTitle->GetColumnCount() : 0;
  int width = 0;
  // The message column has no title entry to measure, so it gets a fixed ten wide characters, or
  // eleven while the board is sorted by it.
  if (nColumn == columns) {
    width = 10 * w1;  // the message column
    if (m_nSortField >= CQuoteGridWnd::kMessageField) width += w1;
    return width;
  }
  const int field = m_pTitle ? m_pTitle->GetField(nColumn, nPage) : -1;
  CString caption;
  if (CZephTitleMgr* pMgr = m_pTitle ? m_pTitle->GetTitleMgr() : nullptr) caption = pMgr->GetFieldName(field);
  // The sign belongs to the header's text but not to the field's name, so it is added before
  // measuring.
  if (field == 79 || field == 270) caption += "%";
  const int textWidth = m_pFontText->CalcTextSizeCached(&dc, caption).cx;
  // With a wide character of 12 and a caption of 50 pixels, field 144 gets 62 and the others 59.
  width = field == 144 ? w1 + textWidth : textWidth + static_cast<int>(0.8 * w1);
  // Compares with the current column page, not nPage: while the column shown is the sorted one,
  // the extra room is added for whichever page is being measured.
  if (m_pTitle && m_nSortField >= 0 && m_pTitle->GetField(nColumn, m_nColumnPage) == m_nSortField) width += w1;
  return width;
}

// The column paging buttons: the board's owner-drawn buttons with the
// pictures of bitmap 90, greyed while disabled.
void CQuotePaneWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
  if (nIDCtl != kIdColPrev && nIDCtl != kIdColNext) {
    CPaneWnd::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const CRect rc(lpDIS->rcItem);
  const BOOL bPressed = (lpDIS->itemState & ODS_SELECTED) != 0;
  const BOOL bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
  pDC->FillSolidRect(&rc, ::GetSysColor(bPressed ? COLOR_3DSHADOW : COLOR_3DFACE));
  // Loaded at the first drawing and kept for later ones. If loading fails, the button shows just
  // its plain face.
  if (!m_bmpPaging.GetSafeHandle() && !m_bmpPaging.LoadBitmap(kBmpColumnPaging)) return;
  // The pictures lie side by side, 16 pixels each: a disabled "next" button is 1 + 2 = 3 and is
  // read from x = 48.
  const int image = (nIDCtl == kIdColNext ? 1 : 0) + (bDisabled ? 2 : 0);
  // A button smaller than 16 pixels shows the middle of the picture: at a width of 12, two pixels
  // are cut from each side.
  const int w = std::min(16, rc.Width()), h = std::min(16, rc.Height());
  CDC mem;
  mem.CreateCompatibleDC(pDC);
  // The former bitmap is selected back at the end, as a bitmap can be in only one device context
  // at a time and this one is used again for the next drawing.
  HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), m_bmpPaging.GetSafeHandle());
  ::TransparentBlt(pDC->GetSafeHdc(), rc.left + (rc.Width() - w) / 2, rc.top + (rc.Height() - h) / 2, w, h,
                   mem.GetSafeHdc(), image * 16 + (16 - w) / 2, (16 - h) / 2, w, h, RGB(192, 192, 192));
  ::SelectObject(mem.GetSafeHdc(), old);
}

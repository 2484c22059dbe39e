// Printing the board: every row of the list, not only the shown ones, as a
// table of framed cells over pages down and across. The texts are taken
// once when the job is prepared, keyed by the row's own item, so a sorted
// board prints each row with its own symbol's values.
#include <StockList.h>
#include <ZephTitleMgr.h>
#include <zephStock.h>

#include <algorithm>
#include <memory>

#include "BackProcJobDlg.h"
#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "PrintFit.h"
#include "QuoteCell.h"
#include "QuoteCellHooks.h"
#include "QuoteDataBuf.h"
#include "QuotePaneSignalDataMgr.h"
#include "QuotePaneWnd.h"
#include "StockMgr.h"
#include "TitleRef.h"

namespace {

// Row heights and column widths are kept unzoomed and PrintPage draws with them as they are; the
// paging sums multiply by this factor before comparing with the paper.
constexpr int kZoom = 3;
constexpr int kCellPad = 20;

bool IsLeftAligned(int nField) {
  switch (nField) {
    case 1: case 2: case 81: case 99: case 100: case 134: case 135: case 155: case 156: case 157: case 164:
    case CQuoteGridWnd::kMessageField:
      return true;
    default:
      return false;
  }
}

void FrameCell(CDC* pDC, const CRect& rc) { pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0)); }

}  // namespace

BOOL CQuotePaneWnd::GetPrintZoom(int* pZoom) {
  if (pZoom) *pZoom = kZoom;
  return TRUE;
}

// Prepares the whole job and must run before PrintPage, which reads the vectors filled here. They
// are emptied first, so on the early return one page is reported and PrintPage, finding no rows,
// draws nothing. Entry c of the fields, headers and widths is the same column.
int CQuotePaneWnd::GetPrintPageCount(CDC* pDC, const CRect& rc) {
  m_nPrintRows = 0;
  m_nPrintRowPages = m_nPrintColPages = 1;
  m_vecPrintFields.clear();
  m_vecPrintColIndex.clear();
  m_vecPrintWidths.clear();
  m_vecPrintHeaders.clear();
  m_vecPrintRows.clear();
  m_vecPrintLooks.clear();
  CQuoteModeData* pData = GetQuoteModeData();
  if (!m_pFontText || !m_pStockList || !m_pTitle || !pData) return 1;
  CClientDC screen(this);
  CDC* dc = pDC ? pDC : &screen;
  const CSize letter = m_pFontText->CalcTextSize(&screen, "8");
  m_nPrintRowHeight = letter.cy + kCellPad;
  m_nPrintRows = m_nRowCount;
  const int height = std::max(1, rc.Height());
  m_nPrintRowsPerPage = std::max(1, height / (kZoom * m_nPrintRowHeight));
  // Rounded up so a part-filled last page counts: 55 rows at 27 a page give (55 + 26) / 27 = 3.
  // The outer max keeps one page for an empty board, and PrintPage divides by this number.
  m_nPrintRowPages = std::max(1, (m_nPrintRows + m_nPrintRowsPerPage - 1) / m_nPrintRowsPerPage);

  CZephTitleMgr* names = m_pTitle->GetTitleMgr();
  for (int c = 0; c < m_pTitle->GetColumnCount(); c++) {
    const int f = m_pTitle->GetField(c, 0);
    m_vecPrintFields.push_back(f);
    m_vecPrintHeaders.push_back(names ? names->GetFieldName(f) : CString());
  }
  if (m_bShowMessageField) {
    m_vecPrintFields.push_back(CQuoteGridWnd::kMessageField);
    CString h;
    h.LoadString(42058);
    m_vecPrintHeaders.push_back(h);
  }
  // Columns across pages: each at least as wide as its header.
  const CUIntArray& widths = pData->GetColumnWidthArray();
  int running = 1;
  m_vecPrintColIndex.push_back(0);
  for (size_t c = 0; c < m_vecPrintFields.size(); c++) {
    const int stored = static_cast<int>(c) < widths.GetSize() ? static_cast<int>(widths[static_cast<int>(c)]) : 0;
    const int header = m_vecPrintHeaders[c].GetLength() * letter.cx + kCellPad;
    const int w = std::max(stored, header);
    m_vecPrintWidths.push_back(static_cast<UINT>(w));
    running += kZoom * w;
    // A column that reaches the paper's edge opens the next page and starts its sum afresh. With
    // paper 1000 wide and zoomed widths 300, 450 and 360 the sum goes 301, 751, 1111, so column 2
    // opens the second page with 360. The test on c keeps a first column that is too wide from
    // leaving an empty page before it.
    if (running >= rc.Width() && c > 0) {
      m_vecPrintColIndex.push_back(static_cast<int>(c));
      m_nPrintColPages++;
      running = kZoom * w;
    }
  }
  // Closing entry, so page p covers the columns from entry p up to but without entry p + 1; the
  // example above ends as 0, 2, 3.
  m_vecPrintColIndex.push_back(static_cast<int>(m_vecPrintFields.size()));
  // The service fetches what it lacks of every symbol first; its records
  // reach the dialog only through the stock manager.
  if (g_pStockMgr && m_nRowCount > 0) {
    const CString ids = BuildRowSymbolText(0, m_nRowCount, m_pStockList);
    CBackProcJobDlg job(this);
    // DoModal returns once the dialog closes, so the snapshot below comes after the fetch. An
    // empty symbol text or a job that does not start skips the wait, and the board prints what it
    // has.
    if (!ids.IsEmpty() && job.StartJob(ids) != 0 && job.GetJob() != 0) job.DoModal();
  }
  TakePrintSnapshot(dc);
  return std::max(1, m_nPrintColPages * m_nPrintRowPages);
}

// The badge values of a printed name cell; 268 reads the underlying of a
// warrant (type 1, sub-type 2) or of a type-9 symbol, others print no badge.
void CQuotePaneWnd::TakeNameBadge(CStockKey* pKey, int nField, PrintCellLook* pLook) {
  CStockKey* key = pKey;
  if (nField == 268) {
    const int type = pKey->GetSymbolType();
    CString spot;
    key = ((type == 1 && pKey->GetSubType() == 2) || type == 9) && pKey->GetSpotID(spot) ? GetPoolKey(spot) : nullptr;
  }
  if (!key) return;
  pLook->bStatus = true;
  pLook->nState = key->GetField(5);
  pLook->nLast = key->GetField(nField == 103 ? 103 : 48);
  pLook->nRef = key->GetField(82);
  pLook->nExch = key->GetExchID();
  pLook->nSubCode = key->GetField(714);
  pLook->nSide = key->GetField(12);
}

// Runs the board's cell painter over the whole table and keeps the text, the colour and the raw
// values it yields; nothing painted here is shown. Rows and looks are pushed in pairs, so one row
// number serves both vectors, and within a symbol row the entries follow m_vecPrintFields.
void CQuotePaneWnd::TakePrintSnapshot(CDC*) {
  // A small off-screen surface: the cell painter gives back the text it draws.
  CClientDC screen(this);
  CDC mem;
  CBitmap bmp;
  // On failure the rows stay empty, since GetPrintPageCount cleared them, and PrintPage then draws
  // nothing.
  if (!mem.CreateCompatibleDC(&screen) || !bmp.CreateCompatibleBitmap(&screen, 400, 40)) return;
  CBitmap* oldBmp = mem.SelectObject(&bmp);
  const CRect cell(0, 0, 400, 40);
  for (int r = 0; r < m_nRowCount; r++) {
    const CQuoteRowRec& row = m_vecRows[static_cast<size_t>(r)];
    std::vector<CString> texts;
    std::vector<PrintCellLook> looks;
    if (!row.IsSymbolRow()) {
      texts.push_back(row.strText);
      m_vecPrintRows.emplace_back(row.nIndex, std::move(texts));
      m_vecPrintLooks.emplace_back();
      continue;
    }
    CStockKey* key = GetPoolKey(row.strID);
    std::unique_ptr<CStockKey> own;
    // A symbol not in the pool gets a key of its own, which lives until the end of this pass of
    // the loop. If Setup fails the key stays null, and the painter is handed the null.
    if (!key) {
      own = std::make_unique<CStockKey>();
      if (own->Setup(row.strID, 0, nullptr, nullptr, 1, false)) key = own.get();
    }
    for (int f : m_vecPrintFields) {
      CString text;
      PrintCellLook look;
      if (f == CQuoteGridWnd::kMessageField) {
        if (m_spSignalData) m_spSignalData->GetSignalText(row.strID, text);
      } else if (f > 0 && f != 253) {
        CFontRef* font = GetGridFont(f);
        // Reset before each cell, or a cell whose painter sets no colour would read back the one
        // left by its neighbour.
        mem.SetTextColor(RGB(0, 0, 0));
        PaintQuoteCell(this, &mem, m_pColorScheme, f, row.nIndex, key, m_pStockList, cell, font, cell, &text, nullptr,
                       TRUE, TRUE, FALSE, TRUE, -1, TRUE);
        look.color = mem.GetTextColor();  // the painter leaves the cell's colour set
        if (key && (f == 78 || f == 269 || f == 80 || f == 160 || f == 161)) {
          CString own;
          // PrintCell judges or draws these fields by their raw number, not by the text alone; 269
          // takes the number of 78.
          look.value = CQuoteDataBuf::ReadCell(key, f == 269 ? 78 : f, own);
        }
        if (key && (f == 48 || f == 268 || f == 103)) TakeNameBadge(key, f, &look);
      }
      texts.push_back(text);
      looks.push_back(look);
    }
    m_vecPrintRows.emplace_back(row.nIndex, std::move(texts));
    m_vecPrintLooks.push_back(std::move(looks));
  }
  // The bitmap is declared after the context and so is destroyed first; one that is still selected
  // into a context cannot be deleted.
  mem.SelectObject(oldBmp);
}

void CQuotePaneWnd::PrintPaneAt(CDC* pDC, BOOL, int nPage, const CRect&, int, int) { PrintPage(pDC, nPage); }

// Draws page nPage, counted from 1, going down the rows first and then across the columns. With 3
// row pages of 27 rows and 2 column pages, page 5 gives column page 4 / 3 = 1 and row page 4 % 3 =
// 1, so it starts at row 27 of the second set of columns.
void CQuotePaneWnd::PrintPage(CDC* pDC, int nPage) {
  if (!pDC || m_vecPrintRows.empty() || m_vecPrintFields.empty() || nPage < 1) return;
  const int colPage = (nPage - 1) / m_nPrintRowPages;
  if (colPage + 1 >= static_cast<int>(m_vecPrintColIndex.size())) return;
  const int first = ((nPage - 1) % m_nPrintRowPages) * m_nPrintRowsPerPage;
  const int last = std::min(first + m_nPrintRowsPerPage, static_cast<int>(m_vecPrintRows.size()));
  const int c0 = m_vecPrintColIndex[static_cast<size_t>(colPage)], c1 = m_vecPrintColIndex[static_cast<size_t>(colPage) + 1];
  CFont* oldFont = m_pFontText && m_pFontText->GetFont() ? pDC->SelectObject(m_pFontText->GetFont()) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(RGB(0, 0, 0));
  const int h = m_nPrintRowHeight;
  int total = 0;
  for (int c = c0; c < c1; c++) total += static_cast<int>(m_vecPrintWidths[static_cast<size_t>(c)]);
  // The marks' colours: the scheme's on a colour device, else two that print on any.
  const bool colour = m_pColorScheme && (pDC->GetDeviceCaps(NUMCOLORS) > 256 || pDC->GetDeviceCaps(NUMCOLORS) < 0 ||
                                         pDC->GetDeviceCaps(BITSPIXEL) * pDC->GetDeviceCaps(PLANES) > 8);
  // Kept as members because PrintCell uses them for its bars, so they must be set before the first
  // cell is drawn.
  m_clrPrint1 = colour ? m_pColorScheme->GetColor(28) : RGB(237, 27, 35);
  m_clrPrint2 = colour ? m_pColorScheme->GetColor(33) : RGB(186, 217, 128);
  auto drawCell = [&](int x, int y, int w, const CString& text, int field) {
    CRect rc(x, y, x + w, y + h);
    FrameCell(pDC, rc);
    rc.DeflateRect(3, 1);
    pDC->DrawText(text, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (IsLeftAligned(field) ? DT_LEFT : DT_RIGHT));
  };
  int x = 0;
  for (int c = c0; c < c1; c++) {
    const int w = static_cast<int>(m_vecPrintWidths[static_cast<size_t>(c)]);
    drawCell(x, 0, w, m_vecPrintHeaders[static_cast<size_t>(c)], m_vecPrintFields[static_cast<size_t>(c)]);
    x += w;
  }
  int y = h;
  for (int r = first; r < last; r++, y += h) {
    const auto& [item, texts] = m_vecPrintRows[static_cast<size_t>(r)];
    // An item number outside this range marks a sub-title row. Its one text is drawn over the full
    // width of this page's columns, so it appears again on the pages across; field 1 is passed for
    // its left alignment.
    if (item < 0 || item > 99999) {
      drawCell(0, y, total, texts.empty() ? CString() : texts[0], 1);
      continue;
    }
    x = 0;
    const std::vector<PrintCellLook>& looks = m_vecPrintLooks[static_cast<size_t>(r)];
    for (int c = c0; c < c1; c++) {
      const int w = static_cast<int>(m_vecPrintWidths[static_cast<size_t>(c)]);
      const CRect rc(x, y, x + w, y + h);
      FrameCell(pDC, rc);
      PrintCell(pDC, rc, m_vecPrintFields[static_cast<size_t>(c)],
                static_cast<size_t>(c) < texts.size() ? texts[static_cast<size_t>(c)] : CString(),
                static_cast<size_t>(c) < looks.size() ? looks[static_cast<size_t>(c)] : PrintCellLook(), item);
      x += w;
    }
  }
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
  if (oldFont) pDC->SelectObject(oldFont);
}

// Draws the content of one framed cell from its snapshot. A case that does its own drawing
// returns; one that breaks out goes on to the plain text at the end.
void CQuotePaneWnd::PrintCell(CDC* pDC, CRect rc, int nField, const CString& strText, const PrintCellLook& look,
                              int nItem) {
  constexpr LONG kNone = static_cast<LONG>(0x80000000u);
  rc.DeflateRect(3, 1);
  CString text = strText;
  COLORREF color = PrintInk(look.color);  // the screen's light texts would fade on paper
  const UINT align = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (IsLeftAligned(nField) ? DT_LEFT : DT_RIGHT);
  auto scheme = [this](int n) { return m_pColorScheme ? m_pColorScheme->GetColor(n) : RGB(0, 0, 0); };
  switch (nField) {
    case 78:
    case 269: {
      // The change: "--" without one, red up and green down with their marks.
      const LONG v = look.value;
      if (v == kNone || v < -100000) {
        text = "--";
        color = RGB(0, 0, 0);
      } else if (v == 0) {
        text = "0.00";
        color = RGB(0, 0, 0);
      } else {
        // A rise takes colour 28 and a fall down to -9999 colour 29; a deeper fall, such as
        // -20000, keeps the ink of its text.
        if (v > 0 || v >= -9999) color = v > 0 ? scheme(28) : scheme(29);
        CQuoteModeData* pData = GetQuoteModeData();
        if (pData && pData->GetShowUpDownSymbol()) {
          const int tw = pDC->GetTextExtent(text).cx;
          const int mh = m_pFontText ? static_cast<int>(m_pFontText->CalcTextSize(pDC, "8").cy) : rc.Height();
          // A square mark two pixels left of the right-aligned text. With the right edge at 100, a
          // text 30 wide and a height of 16 it spans 52 to 68; in a column too narrow for it the
          // mark is dropped and the number still prints.
          CRect mark(rc.right - tw - mh - 2, rc.CenterPoint().y - mh / 2, rc.right - tw - 2, rc.CenterPoint().y + mh / 2);
          if (mark.left > rc.left) DrawDirectionMarks(pDC, m_pFontText, mark, v > 0 ? "U" : "D", color, color, color);
        }
      }
      const COLORREF old = pDC->SetTextColor(color);
      pDC->DrawText(text, &rc, align | DT_END_ELLIPSIS);
      pDC->SetTextColor(old);
      return;
    }
    case 80:
      if (look.value == kNone) break;
      // The two shares add up to 100: a value of 4000 gives 60 and 40. For -1 both are 0.
      DrawRatioBar(pDC, rc, m_clrPrint1, look.value == -1 ? 0 : (10000 - look.value) * 0.01, m_clrPrint2,
                   look.value == -1 ? 0 : 100 - (10000 - look.value) * 0.01, RGB(0, 0, 0), FALSE);
      return;
    case 48:
    case 268:
    case 103:
      // The board's name-cell painter draws the badges; the text takes what it leaves.
      if (look.bStatus) {
        RECT badge = rc;
        badge.right -= 2;
        const COLORREF flat = nField == 103 ? scheme(29) : RGB(0, 0, 0);
        const RECT left = DrawStatusMark(pDC, m_pFontText, m_pColorScheme, badge, look.nState, look.nLast, look.nRef,
                                         flat, scheme(28), scheme(29), look.nExch, look.nSubCode, 1);
        const COLORREF old = pDC->SetTextColor(color);
        pDC->DrawText(text, const_cast<RECT*>(&left), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_RIGHT);
        pDC->SetTextColor(old);
        return;
      }
      break;
    case 126:
      // Cut at the cell's edge rather than wrapped or dropped.
      if (text != "--") {
        const int y = rc.top + std::max(0, (rc.Height() - pDC->GetTextExtent(text).cy) / 2);
        // Flush right, but held at the left edge, so a text too long loses its end and not its
        // beginning: 120 wide in a cell from 10 to 90 it starts at 10, not at -30.
        const int x = std::max(static_cast<int>(rc.left), static_cast<int>(rc.right - pDC->GetTextExtent(text).cx));
        DrawClippedText(pDC, text, x, y, rc, nullptr, color);
        return;
      }
      break;
    case 168:
      DrawDirectionMarks(pDC, m_pFontText, rc, text, color, scheme(28), scheme(29));
      return;
    case 253:
      // Drawn by the board's current tile, as on screen.
      for (CQuoteGridWnd* t : m_vecGrids) {
        CString id;
        if (!t->IsActive() || !m_pStockList || !m_pStockList->GetSymbolID(nItem, id)) continue;
        t->DrawMiniKBar(pDC, GetPoolKey(id), rc);
        break;
      }
      return;
    case 160:
      if (look.value != kNone) DrawScaledValueBar(pDC, m_pQuoteBuf, rc, m_clrPrint1, look.value);
      return;
    case 161:
      if (look.value != kNone) DrawSignedValueBar(pDC, m_pQuoteBuf, rc, m_clrPrint1, m_clrPrint2, look.value, scheme(302));
      return;
    default:
      break;
  }
  const COLORREF old = pDC->SetTextColor(color);
  pDC->DrawText(text, &rc, align);
  pDC->SetTextColor(old);
}

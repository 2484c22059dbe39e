/*
 * Builds, draws, edits and fits the trading report grids on top of the XTP report control. A
 * definition table becomes columns, and CreateCtrl attaches a paint manager and image strip that
 * grids share by reference count. A mouse press goes first to an in-place button, then to the
 * toolkit, then to the cell; a release also lets the header drop a sort that has run its cycle.
 * Typed numbers are filtered and committed to the item at each change. Column fitting measures
 * captions and cells, then hands out spare width or takes away excess.
 */
#include "ZephtReportCtrl.h"

#include <cstring>

#include <NumSpinCtrl.h>
#include <OrderUtil.h>
#include <StockTradeRec.h>
#include <TradeColors.h>
#include <TreeReportHeader.h>
#include <XTPDrawHelpers.h>
#include <ZephLog.h>
#include <ZephtPicker.h>

#include <algorithm>
#include <cstdlib>

#include "ColorScheme.h"
#include "ZephtRecItemButton.h"
#include "ZephtRecItemCombo.h"

IMPLEMENT_DYNCREATE(CZephtRepPaintMgr, CXTPReportPaintManager)
IMPLEMENT_DYNCREATE(CCustomReportHeader, CXTPReportHeader)
IMPLEMENT_DYNCREATE(CZephtReportCtrl, CXTPReportControl)

namespace {

// Strips 74 and 76 are cut into 32x16 and 16x16 column images with grey (192, 192, 192) as the
// transparent colour; strip 75 is cut into 12x12 glyphs with magenta as the transparent colour.
constexpr UINT kBitmapLarge = 74;
constexpr UINT kBitmapGlyphs = 75;
constexpr UINT kBitmapSmall = 76;
constexpr UINT kNoItemsText = 37474;
// Pixels kept free for the sort triangle. DrawColumn and CalcWantedWidths both count with it; if
// they differed, a fitted column would cut its own caption.
constexpr int kTriangleRoom = 27;
constexpr UINT kCaptionFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;  // 0x8824

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Holds one reference for the program from the first request until ReleaseSharedReportObjects, so
// the object outlives the closing of the last grid.
CZephtRepPaintMgr* g_pSharedPaint = nullptr;
CXTPImageManager* g_pSharedImages[2] = {nullptr, nullptr};  // small, large

// The grids' bitmaps live with the region texts; the program's own module is
// the fallback while no region library is loaded.
HBITMAP LoadGridBitmap(UINT nID) {
  // The returned handle belongs to the caller, which attaches it to a CBitmap and deletes it. Null
  // means that neither module has the bitmap.
  HBITMAP h = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nID));
  if (!h && AfxGetResourceHandle() != AfxGetInstanceHandle())
    h = ::LoadBitmapA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nID));
  return h;
}

// FALSE when the font already has the forced height (it is then kept, so no
// window holding its handle loses it).
BOOL ForceFontHeight(CFont& font, LOGFONT& lf) {
  // A missing or unreadable font still yields a filled LOGFONT, taken from the system's default
  // GUI font, so the caller can create a font from it.
  if (!font.GetSafeHandle() || !font.GetLogFont(&lf)) ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  // The sign is kept because GDI reads a negative height as character height and a positive one as
  // cell height: -12 becomes -16, while 12 or 0 becomes 16.
  LONG forced = lf.lfHeight < 0 ? -16 : 16;
  if (font.GetSafeHandle() && lf.lfHeight == forced) return FALSE;
  lf.lfHeight = forced;
  return TRUE;
}

// Null for a missing header and for one of another class; callers then fall back to the toolkit's
// behaviour.
CCustomReportHeader* CustomHeaderOf(CXTPReportControl* pControl) {
  CXTPReportHeader* header = pControl ? pControl->GetReportHeader() : nullptr;
  return header && header->IsKindOf(RUNTIME_CLASS(CCustomReportHeader)) ? (CCustomReportHeader*)header : nullptr;
}

}  // namespace

// ---- shared objects

CZephtRepPaintMgr* GetSharedZephtRepPaintMgr() {
  // A new command target starts with a count of one. The first call therefore ends with two
  // references, the program's and the caller's, and the caller must release or hand on its own.
  if (!g_pSharedPaint) g_pSharedPaint = new CZephtRepPaintMgr;  // this first reference is the program's
  g_pSharedPaint->InternalAddRef();
  LOGFONT lf{};
  // Checked at each call, so a font whose height has changed since the last one is brought back to
  // 16 before the manager is handed out.
  if (ForceFontHeight(g_pSharedPaint->m_fontText, lf)) g_pSharedPaint->SetTextFont(lf);
  if (ForceFontHeight(g_pSharedPaint->m_fontCaption, lf)) g_pSharedPaint->SetCaptionFont(lf);
  return g_pSharedPaint;
}

// On failure nothing is stored, so the next call tries to load the strip again. On success the
// caller receives a reference of its own, as with the paint manager.
CXTPImageManager* GetSharedReportImageManager(BOOL bSmall) {
  CXTPImageManager*& shared = g_pSharedImages[bSmall ? 0 : 1];
  if (!shared) {
    UINT id = bSmall ? kBitmapSmall : kBitmapLarge;
    int cx = bSmall ? 16 : 32, cy = 16;
    HBITMAP hBitmap = LoadGridBitmap(id);
    if (!hBitmap) {
      Log()(8).Write("report grid: image strip %u cannot be loaded", id);
      return nullptr;
    }
    CBitmap bmp;
    bmp.Attach(hBitmap);
    CImageList list;
    if (!list.Create(cx, cy, ILC_COLOR24 | ILC_MASK, 0, 1) || list.Add(&bmp, RGB(192, 192, 192)) < 0) {
      Log()(8).Write("report grid: image strip %u cannot be cut into images", id);
      list.DeleteImageList();
      bmp.DeleteObject();
      return nullptr;
    }
    auto* images = new CXTPImageManager;
    // The position in the strip becomes the icon ID, so a column with icon ID 3 shows the fourth
    // image. An image that cannot be extracted leaves a gap without shifting the others.
    for (int i = 0; i < list.GetImageCount(); i++) {
      HICON hIcon = list.ExtractIcon(i);
      if (hIcon) {
        images->SetIcon(hIcon, (UINT)i);
        ::DestroyIcon(hIcon);
      }
    }
    // The image list took its own copy of the pixels in Add, and the icons were extracted from the
    // list, so both list and bitmap can go now.
    list.DeleteImageList();
    bmp.DeleteObject();
    shared = images;  // the program's reference
  }
  shared->InternalAddRef();
  return shared;
}

// Drops the program's references and clears the pointers. Grids that still hold references keep
// their objects alive, and a later request would build new ones.
void ReleaseSharedReportObjects() {
  CMDTARGET_RELEASE(g_pSharedPaint);
  CMDTARGET_RELEASE(g_pSharedImages[0]);
  CMDTARGET_RELEASE(g_pSharedImages[1]);
}

// ---- building columns

BOOL BuildZephtReportColumns(CXTPReportControl* pGrid, const ZephtReportColDef* pTable, int nCount) {
  if (!pGrid || !pTable || !pGrid->GetSafeHwnd()) return FALSE;
  // The old content goes before any definition is checked, so a FALSE from the loop leaves the
  // grid partly built: a bad class at index 2 leaves columns 0 and 1. The qualified call is needed
  // for the toolkit's version, since CZephtReportCtrl declares a ResetContent without arguments.
  pGrid->CXTPReportControl::ResetContent(FALSE);
  pGrid->GetColumns()->Clear();
  for (int i = 0; i < nCount; i++) {
    const ZephtReportColDef& def = pTable[i];
    if (!def.pColClass) return FALSE;
    CObject* obj = def.pColClass->CreateObject();
    if (!obj) return FALSE;
    // The cast below is valid only for this class family. An object of another class is still
    // owned here, so it is deleted before leaving.
    if (!obj->IsKindOf(RUNTIME_CLASS(CZephtReportCol))) {
      Log()(8).Write("report grid: column %d: class %s is no report column", i, def.pColClass->m_lpszClassName);
      delete obj;
      return FALSE;
    }
    auto* column = (CZephtReportCol*)obj;
    CString caption;
    // The result is not checked: an ID without a string gives a column with an empty caption, not
    // a failed build.
    caption.LoadString((UINT)def.nCaptionID);
    column->InitColumn(def.nItemIndex, caption, def.nWidth, 0, def.nIconID, def.bSortable, def.nAlignment,
                       def.bEditable, def.bVisible, def.bAutoSize);
    // From here on the grid owns the column. It is initialised first so that it enters the grid
    // with its final item index, width and edit style.
    pGrid->AddColumn(column);
  }
  return TRUE;
}

// ---- paint manager

CZephtRepPaintMgr::CZephtRepPaintMgr()
    : m_clrHeaderTop(::GetColor(21)),
      m_clrHeaderBottom(::GetColor(31)),
      m_clrHeaderDragTop(::GetColor(32)),
      m_clrHeaderDragBottom(::GetColor(33)),
      m_clrHeaderLine(::GetColor(34)),
      m_clrHeaderDivider(::GetColor(35)) {
  m_strNoGroupBy.Empty();
  m_strNoItems.LoadString(kNoItemsText);
  // The check-box and tree glyphs from the grids' own strip.
  if (HBITMAP hGlyphs = LoadGridBitmap(kBitmapGlyphs)) {
    CBitmap bmp;
    bmp.Attach(hGlyphs);
    // The new list replaces the inherited one only after both Create and Add have succeeded;
    // otherwise it is thrown away and the toolkit's glyphs stay in use.
    auto* glyphs = new CImageList;
    if (glyphs->Create(12, 12, ILC_COLOR24 | ILC_MASK, 0, 1) && glyphs->Add(&bmp, RGB(255, 0, 255)) >= 0) {
      if (m_pGlyphs) {
        m_pGlyphs->DeleteImageList();
        delete m_pGlyphs;
      }
      m_pGlyphs = glyphs;
    } else {
      glyphs->DeleteImageList();
      delete glyphs;
    }
    bmp.DeleteObject();
  } else {
    Log()(32).Write("report grid: glyph strip %u cannot be loaded; check boxes keep the control look", kBitmapGlyphs);
  }
  m_bCenterHeaderContent = TRUE;
  m_bSortTriangleSpace = TRUE;
  m_bShowFocusRect = FALSE;
  m_bShadeSortColumn = FALSE;
}

// The toolkit's height applies unless the custom header has one above 0, and a tree header
// multiplies the result by its depth. A height of 24 gives 72 at depth 3 and stays 24 at depth 0
// or 1.
int CZephtRepPaintMgr::GetHeaderHeight(CXTPReportControl* pControl, CDC* pDC, int nTotalWidth) {
  int height = CXTPReportPaintManager::GetHeaderHeight(pControl, pDC, nTotalWidth);
  CCustomReportHeader* header = CustomHeaderOf(pControl);
  if (header && header->GetHeaderHeight() > 0) height = header->GetHeaderHeight();
  // A tree of one row (or none yet) keeps the single height.
  if (header && header->IsKindOf(RUNTIME_CLASS(CTreeReportHeader)))
    height *= std::max(1, ((CTreeReportHeader*)header)->GetDepth());
  return height;
}

void CZephtRepPaintMgr::FillHeaderControl(CDC* pDC, CRect rcHeader) {
  CXTPDrawHelpers::GradientFill(pDC, &rcHeader, m_clrHeaderTop, m_clrHeaderBottom, FALSE);
  // Painted after the gradient because it covers the gradient's last pixel row.
  pDC->FillSolidRect(rcHeader.left, rcHeader.bottom - 1, rcHeader.Width(), 1, m_clrHeaderLine);
}

void CZephtRepPaintMgr::DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn,
                                   BOOL bDrawExternal) {
  if (!pDC || !pColumn) return;
  // The drag colours mark the column's place inside the header while it is being dragged; a
  // drawing outside the header (bDrawExternal) keeps the normal ones.
  BOOL dragged = pColumn->IsDragging() && !bDrawExternal && pHeader && pHeader->IsDragHeader();
  CXTPDrawHelpers::GradientFill(pDC, &rcColumn, dragged ? m_clrHeaderDragTop : m_clrHeaderTop,
                                dragged ? m_clrHeaderDragBottom : m_clrHeaderBottom, FALSE);
  // The divider stops short of both edges: in a header 24 high starting at 0 it covers rows 1 to
  // 20.
  pDC->FillSolidRect(rcColumn.right - 1, rcColumn.top + 1, 1, rcColumn.Height() - 4, m_clrHeaderDivider);

  CRect rc(rcColumn.left + pColumn->GetIndent(), rcColumn.top, rcColumn.right, rcColumn.bottom - 2);
  BOOL triangle = pColumn->HasSortTriangle() && !pDC->IsPrinting();
  CXTPReportControl* control = pColumn->GetControl();
  CFont* oldFont = pDC->SelectObject(&m_fontCaption);
  CString caption = pColumn->GetCaption();
  int captionWidth = caption.IsEmpty() ? 0 : pDC->GetTextExtent(caption).cx;
  // Without a device context DrawBitmap draws nothing and just returns the image width, which is
  // needed before the content can be centred.
  int iconWidth = pColumn->GetIconID() != XTP_REPORT_NOICON ? DrawBitmap(NULL, control, rc, pColumn->GetIconID()) : 0;
  int content = captionWidth + 6;
  if (pColumn->GetIconID() != XTP_REPORT_NOICON) content += iconWidth + 2;
  if (triangle) content += kTriangleRoom;
  // Centres icon, caption and triangle as one block. A caption of 40 with a triangle makes 40 + 6
  // + 27 = 73; in a column from 0 to 113 the block starts at 20, the text at 23 and the triangle
  // at 73. Content that does not fit starts at the left edge instead.
  if (content < rc.Width()) rc.left = (rc.left + rc.right - content) / 2;
  if (pColumn->GetIconID() != XTP_REPORT_NOICON) {
    DrawBitmap(pDC, control, rc, pColumn->GetIconID());
    rc.left += iconWidth + 2;
  }
  pDC->SetBkMode(TRANSPARENT);
  rc.DeflateRect(3, 0);
  if (!caption.IsEmpty() && !rc.IsRectEmpty()) {
    pDC->SetTextColor(m_clrCaptionText);
    if (triangle) {
      // The caption gives way to the triangle. With 60 pixels left, a caption of 80 counts as 33,
      // its text rectangle is 41 wide and the triangle starts 43 from the left. The floor of -5
      // keeps the triangle at least 5 pixels from the left in a very narrow column.
      captionWidth = std::max(std::min(captionWidth, rc.Width() - kTriangleRoom), -5);
      rc.right = std::min(rc.right, (LONG)(rc.left + captionWidth + 8));
    }
    pDC->DrawText(caption, &rc, kCaptionFormat);
  }
  if (triangle) {
    int x = rc.left + captionWidth + 10;
    DrawTriangle(pDC, CRect(x, rcColumn.top, x + m_nTriangleWidth * 2 + 1, rcColumn.bottom - 2),
                 pColumn->IsSortedDecreasing());
  }
  // The caption font belongs to the paint manager, so it must not stay selected in the caller's
  // device context.
  pDC->SelectObject(oldFont);
}

// Draws a header cell from a text alone, with no column behind it and so no icon, indent or
// triangle. Centring and margins match DrawColumn, which keeps such cells in line with real column
// captions.
void CZephtRepPaintMgr::DrawHeaderCell(CDC* pDC, CRect rcCell, const CString& strText) {
  if (!pDC) return;
  CXTPDrawHelpers::GradientFill(pDC, &rcCell, m_clrHeaderTop, m_clrHeaderBottom, FALSE);
  pDC->FillSolidRect(rcCell.right - 1, rcCell.top + 2, 1, rcCell.Height(), m_clrHeaderDivider);
  pDC->FillSolidRect(rcCell.left, rcCell.bottom - 1, rcCell.Width(), 1, m_clrHeaderDivider);
  CFont* oldFont = pDC->SelectObject(&m_fontCaption);
  int width = strText.IsEmpty() ? 0 : pDC->GetTextExtent(strText).cx;
  CRect rc = rcCell;
  if (width + 6 < rc.Width()) rc.left = (rc.left + rc.right - width - 6) / 2;
  rc.DeflateRect(3, 0);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrCaptionText);
  if (!strText.IsEmpty() && !rc.IsRectEmpty()) pDC->DrawText(strText, &rc, kCaptionFormat);
  pDC->SelectObject(oldFont);
}

void CZephtRepPaintMgr::DrawItemCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                        XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  if (!pDrawArgs || !pMetrics || !pDrawArgs->pDC) return;
  CRect rc = pDrawArgs->rcItem;
  rc.DeflateRect(2, 0);
  const CString& text = pMetrics->strText;
  if (text.IsEmpty()) return;
  CDC* pDC = pDrawArgs->pDC;
  // Wrapped text is measured first, in a copy of the rectangle because DT_CALCRECT overwrites it,
  // and then drawn in the cell.
  if (pDrawArgs->nTextAlign & DT_WORDBREAK) {
    CRect rcText = rc;
    pDC->DrawText(text, &rcText, (UINT)pDrawArgs->nTextAlign | DT_CALCRECT | DT_NOPREFIX);
    int spare = rc.Height() - rcText.Height();
    // Centres the block slightly high: a cell of 40 with text of 26 has 14 to spare and starts 5
    // lower. With 3 or less to spare the formula would give nothing or a negative shift, so the
    // text stays at the top.
    if (spare > 3) rc.top = rc.top + spare / 2 - 2;
    pDC->DrawText(text, &rc, (UINT)pDrawArgs->nTextAlign | DT_NOPREFIX);
    return;
  }
  // DrawTextLine takes both counters by reference and continues from their values, so a single
  // line starts them at zero.
  int nChar = 0, nLink = 0;
  DrawTextLine(pDrawArgs, text, rc, DT_END_ELLIPSIS, nChar, nLink);
}

void CZephtRepPaintMgr::DrawTextLine(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, const CString& strText, CRect rcItem,
                                     int nFlag, int& nCharCounter, int& nHyperlinkCounter) {
  CXTPReportRecordItem* item = pDrawArgs ? pDrawArgs->pItem : nullptr;
  // Only the end-ellipsis flag, which DrawItemCaption passes, takes the path below; a call with
  // another flag goes to the toolkit unchanged.
  if (nFlag != DT_END_ELLIPSIS || !pDrawArgs || !pDrawArgs->pDC) {
    CXTPReportPaintManager::DrawTextLine(pDrawArgs, strText, rcItem, nFlag, nCharCounter, nHyperlinkCounter);
    return;
  }
  CDC* pDC = pDrawArgs->pDC;
  UINT format = (UINT)pDrawArgs->nTextAlign;
  int links = item ? item->GetHyperlinksCount() : 0;
  if (links == 0) {
    pDC->DrawText(strText, &rcItem, format | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // Reports the whole string as drawn, even when the ellipsis hides part of it.
    nCharCounter = strText.GetLength();
    return;
  }
  // Plain runs and links in turn, drawn by the toolkit on a line of the
  // text's height: at the top unless the item centres it vertically.
  CRect rcText = rcItem;
  pDC->DrawText(strText, &rcText, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  CRect rcLine = rcItem;
  if (rcText.Width() < rcItem.Width() && (format & DT_VCENTER))
    rcLine.top = rcItem.top + (rcItem.Height() - rcText.Height()) / 2;
  rcLine.bottom = rcLine.top + rcText.Height();
  CXTPReportPaintManager::DrawTextLine(pDrawArgs, strText, rcLine, nFlag, nCharCounter, nHyperlinkCounter);
}

// Returns the previous top and bottom colours so that a caller can put them back. Nothing is
// repainted here, and on the shared manager the change reaches every grid that uses it.
std::pair<COLORREF, COLORREF> CZephtRepPaintMgr::SetHeaderGradient(COLORREF clrTop, COLORREF clrBottom) {
  std::pair<COLORREF, COLORREF> old(m_clrHeaderTop, m_clrHeaderBottom);
  m_clrHeaderTop = clrTop;
  m_clrHeaderBottom = clrBottom;
  return old;
}

std::pair<COLORREF, COLORREF> CZephtRepPaintMgr::SetHeaderDragGradient(COLORREF clrTop, COLORREF clrBottom) {
  std::pair<COLORREF, COLORREF> old(m_clrHeaderDragTop, m_clrHeaderDragBottom);
  m_clrHeaderDragTop = clrTop;
  m_clrHeaderDragBottom = clrBottom;
  return old;
}

COLORREF CZephtRepPaintMgr::SetHeaderLineColor(COLORREF clr) {
  COLORREF old = m_clrHeaderLine;
  m_clrHeaderLine = clr;
  return old;
}

// DrawColumn uses this colour for the right edge, DrawHeaderCell for the right and bottom edges.
COLORREF CZephtRepPaintMgr::SetHeaderDividerColor(COLORREF clr) {
  COLORREF old = m_clrHeaderDivider;
  m_clrHeaderDivider = clr;
  return old;
}

// Puts the listed colours back to their standard values. OnDraw calls this after painting, so
// colours set on the shared manager for one grid do not carry over into the next, and they have to
// be set again before each paint. The header gradient, line and divider colours are not in the
// list and persist.
void CZephtRepPaintMgr::ResetDrawCache() {
  CXTPPaintManagerColor* colors[] = {
      &m_clrHighlight,   &m_clrHighlightText,  &m_clrWindowText,     &m_clrControlBack,   &m_clrHeaderControl,
      &m_clrCaptionText, &m_clrControlDark,    &m_clrControlLightLight, &m_clrGridLine,  &m_clrGroupBoxBack,
      &m_clrGroupShadeBack, &m_clrGroupShadeText, &m_clrGroupRowText, &m_clrHotDivider,  &m_clrIndentControl,
      &m_clrItemShade,   &m_clrHyper,          &m_clrSelectedRow,    &m_clrSelectedRowText, &m_clrBtnFace,
      &m_clrBtnText,     &m_clrPreviewText,    &m_clrConnector};
  for (CXTPPaintManagerColor* c : colors) c->SetDefaultValue();
}

// ---- header

CCustomReportHeader::CCustomReportHeader() { m_bAutoColumnSizing = FALSE; }

// Computing the height asks for the shared paint manager and so creates it if this is the first
// grid. Automatic sizing is switched off because widths are set by the fitting code, and the
// toolkit would otherwise stretch the columns to the window.
CCustomReportHeader::CCustomReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns)
    : CXTPReportHeader(pControl, pColumns), m_nHeaderHeight(CalcHeaderHeight()) {
  SetAutoColumnSizing(FALSE);
}

CCustomReportHeader::CCustomReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns, int nHeight)
    : CXTPReportHeader(pControl, pColumns), m_nHeaderHeight(nHeight) {
  SetAutoColumnSizing(FALSE);
}

// Takes the height of a blank in the font plus 8, and never less than 22: text of 16 gives 24,
// text of 14 or 12 gives 22. Without a screen device context the result is also 22.
int CCustomReportHeader::CalcHeaderHeightFor(CFont* pFont) {
  HDC hdc = ::GetDC(NULL);
  if (!hdc) return 22;
  HGDIOBJ old = pFont && pFont->GetSafeHandle() ? ::SelectObject(hdc, pFont->GetSafeHandle()) : NULL;
  SIZE sz{};
  ::GetTextExtentPoint32A(hdc, " ", 1, &sz);
  if (old) ::SelectObject(hdc, old);
  ::ReleaseDC(NULL, hdc);
  return sz.cy >= 14 ? sz.cy + 8 : 22;
}

int CCustomReportHeader::CalcHeaderHeight() {
  CZephtRepPaintMgr* paint = GetSharedZephtRepPaintMgr();
  int height = CalcHeaderHeightFor(&paint->m_fontCaption);
  // Gives back the reference taken above; the program's own one keeps the manager alive.
  paint->InternalRelease();
  return height;
}

// While rows are shown in groups, the grouping columns take the place of the sort columns, so the
// sort cycle then works on the groups.
CXTPReportColumnOrder* CCustomReportHeader::GetOrder() {
  if (!m_pColumns) return nullptr;
  return m_bShowItemsInGroups ? m_pColumns->GetGroupsOrder() : m_pColumns->GetSortOrder();
}

// Must run before the toolkit handles the button release, since that is when the order changes;
// CheckSortCycle compares against what is stored here. With an empty order the stored column is
// null and the check does nothing.
void CCustomReportHeader::RememberSortState() {
  CXTPReportColumnOrder* order = GetOrder();
  m_pSortColumn = nullptr;
  m_bSortAscending = TRUE;
  if (!order || order->GetCount() < 1) return;
  m_pSortColumn = order->GetAt(0);
  m_bSortAscending = m_pSortColumn->IsSortedIncreasing();
}

void CCustomReportHeader::CheckSortCycle() {
  CXTPReportColumnOrder* order = GetOrder();
  CXTPReportColumn* first = order ? order->GetAt(0) : nullptr;
  // Only the pointer is compared: the remembered column may be gone.
  if (!first || first != m_pSortColumn || !first->IsKindOf(RUNTIME_CLASS(CZephtReportCol))) return;
  // With m_bSortCycleMode set, the click that would turn descending back into ascending clears the
  // sort, giving ascending, descending, unsorted. Without it, the click that would turn ascending
  // into descending already clears it, giving ascending, unsorted.
  BOOL ascending = first->IsSortedIncreasing();
  if (m_bSortCycleMode ? (!m_bSortAscending && ascending) : (m_bSortAscending && !ascending)) ClearSortOrder();
}

void CCustomReportHeader::ClearSortOrder() {
  CXTPReportColumnOrder* order = GetOrder();
  if (!order) return;
  order->Clear();
  m_pSortColumn = nullptr;
  // The rows keep their sorted sequence until they are built again.
  if (m_pControl) m_pControl->Populate();
}

// Gives 1 for ascending, -1 for descending and 0 when nothing is sorted; further columns in the
// order are not considered.
int CCustomReportHeader::GetSortDirection() {
  CXTPReportColumnOrder* order = GetOrder();
  CXTPReportColumn* first = order ? order->GetAt(0) : nullptr;
  if (!first) return 0;
  return first->IsSortedIncreasing() ? 1 : -1;
}

void CCustomReportHeader::Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) {
  // The grid passes a rectangle already shifted by the scroll offset.
  CXTPReportHeader::Draw(pDC, rcHeader, 0);
}

void CCustomReportHeader::DrawGroupByControl(CDC* pDC, CRect& rcGroupBy) {
  CXTPReportHeader::DrawGroupByControl(pDC, rcGroupBy);
}

// A click on a column keeps the toolkit's handling. On the empty part of the header the parent
// still gets the right-click notice, with no row, item or column and with the point in screen
// coordinates, ready for a menu.
void CCustomReportHeader::OnContextMenu(CPoint ptClick) {
  if (!m_pControl) return;
  if (HitTest(ptClick)) {
    CXTPReportHeader::OnContextMenu(ptClick);
    return;
  }
  CPoint ptScreen = ptClick;
  m_pControl->ClientToScreen(&ptScreen);
  m_pControl->SendMessageToParent(nullptr, nullptr, nullptr, XTP_NM_REPORT_HEADER_RCLICK, &ptScreen);
  m_pControl->RedrawControl();
}

// ---- numeric in-place edit

BEGIN_MESSAGE_MAP(CZephtNumInplaceEdit, CXTPReportInplaceEdit)
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
  ON_CONTROL_REFLECT(EN_UPDATE, OnUpdate)
  ON_WM_KILLFOCUS()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CZephtNumInplaceEdit::IsCharAccepted(UINT nChar) const {
  // Judges the character alone, without regard to its position. A decimal count of 0 refuses the
  // point; a negative count accepts it, and FitsDecimals then sets no limit.
  switch (nChar) {
    case VK_BACK:
    case VK_RETURN:
    case VK_ESCAPE:
    case '%':
    case '\'':
    case '-':
      return TRUE;
    case '.':
      return m_nDecimals != 0;
    default:
      return nChar >= '0' && nChar <= '9';
  }
}

BOOL CZephtNumInplaceEdit::FitsDecimals(const CString& strText, int nSelStart, int nSelEnd, UINT nChar) const {
  // Editing keys always work, so a cell whose fraction is full can still be
  // corrected or closed.
  if (m_nDecimals < 0 || nChar == VK_BACK || nChar == VK_RETURN || nChar == VK_ESCAPE) return TRUE;
  int len = strText.GetLength();
  // The selection is forced into the text's range, with the end not before the start, so that Left
  // and Mid below cut valid parts.
  nSelStart = std::clamp(nSelStart, 0, len);
  nSelEnd = std::clamp(nSelEnd, nSelStart, len);
  // Tests the text as it would be after the key, with the selection replaced. With 2 decimals,
  // typing 5 at the end of 12.34 would give 12.345 and is refused; with the 4 selected it gives
  // 12.35 and is accepted.
  CString result = strText.Left(nSelStart) + CString((char)nChar) + strText.Mid(nSelEnd);
  int point = result.Find('.');
  if (point <= 0) return TRUE;  // no point, or the point first
  return result.GetLength() - point - 1 <= m_nDecimals;
}

// A refused character never reaches the edit control, so the text and the selection stay as they
// were.
void CZephtNumInplaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!IsCharAccepted(nChar)) return;
  CString text;
  GetWindowText(text);
  int start = 0, end = 0;
  GetSel(start, end);
  if (!FitsDecimals(text, start, end, nChar)) return;
  CXTPReportInplaceEdit::OnChar(nChar, nRepCnt, nFlags);
}

// Asks for every key, so that in a dialog Enter, Escape, Tab and the arrows reach the cell being
// edited instead of the dialog's own key handling.
UINT CZephtNumInplaceEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CZephtNumInplaceEdit::OnUpdate() {
  // Committed as typed (and as the spin writes it), not only when editing ends.
  if (m_bQuiet || !pItem || !pControl) return;
  // The edit is itself the argument record. The item gets a copy, so changes it makes to the
  // arguments do not touch the edit's own fields.
  XTP_REPORTRECORDITEM_ARGS args = *this;
  pItem->OnValidateEdit(&args);
}

void CZephtNumInplaceEdit::OnKillFocus(CWnd* pNewWnd) {
  // Calls CEdit directly and so skips the toolkit edit's own focus handling; whether editing ends
  // is decided below.
  CEdit::OnKillFocus(pNewWnd);
  // Kept in a local because it is still needed after the item's handler has run, when the member
  // may have changed.
  CXTPReportControl* control = pControl;
  if (!pItem || !control) return;
  XTP_REPORTRECORDITEM_ARGS args = *this;
  pItem->OnValidateEdit(&args);
  HWND next = pNewWnd ? pNewWnd->GetSafeHwnd() : NULL;
  HWND grid = control->GetSafeHwnd();
  // The spin, the buttons and the list belong to the grid: editing goes on.
  if (next && (next == grid || ::IsChild(grid, next))) return;
  // The drop-down list is tested by its own handle because it need not be a child window of the
  // grid.
  if (next && control->GetInplaceList() && next == control->GetInplaceList()->GetSafeHwnd()) return;
  // Reached when focus goes to a window outside the grid, and also when there is no next window,
  // as on a switch to another program.
  control->EditItem(nullptr);
}

void CZephtNumInplaceEdit::OnDestroy() { CXTPReportInplaceEdit::OnDestroy(); }

// ---- hover-select list

BEGIN_MESSAGE_MAP(CZephtHoverInplaceList, CXTPReportInplaceList)
  ON_WM_MOUSEMOVE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void CZephtHoverInplaceList::OnMouseMove(UINT nFlags, CPoint point) {
  int count = GetCount();
  // Moves the selection to the entry under the pointer. Below the last entry the selection stays,
  // and an entry already selected is not set again, which spares a repaint at each small movement.
  for (int i = 0; i < count; i++) {
    CRect rc;
    if (GetItemRect(i, &rc) == LB_ERR) break;
    if (!rc.PtInRect(point)) continue;
    if (GetCurSel() != i) SetCurSel(i);
    break;
  }
  CXTPReportInplaceList::OnMouseMove(nFlags, point);
}

void CZephtHoverInplaceList::OnDestroy() { CXTPReportInplaceList::OnDestroy(); }

// ---- row

int CZephtReportRow::GetHeight(CDC* pDC, int nWidth) { return CXTPReportRow::GetHeight(pDC, nWidth) + 6; }

// The item's address serves as both the hit result and the tool ID, so moving to another cell
// counts as a new tool and brings up its own text. An item with button tooltips is also given the
// tool rectangle, which starts as the whole cell. No item or no text gives -1, meaning no tooltip.
INT_PTR CZephtReportRow::OnToolHitTest(CPoint point, TOOLINFO* pTI) {
  CRect rcItem;
  CXTPReportRecordItem* item = HitTest(point, &rcItem);
  if (!item || !m_pControl) return -1;
  CRect rcTool = rcItem;
  CString text;
  if (auto* button = dynamic_cast<CQuickRecItemButton*>(item))
    text = button->GetButtonTooltip(point, rcItem, rcTool);
  else
    text = item->GetTooltip();
  if (text.IsEmpty()) return -1;
  if (pTI) CXTPToolTipContext::FillInToolInfo(pTI, m_pControl->GetSafeHwnd(), rcTool, (INT_PTR)item, text);
  return (INT_PTR)item;
}

// ---- control

BEGIN_MESSAGE_MAP(CZephtReportCtrl, CXTPReportControl)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_ZEPHT_REPORT_PICKER, OnPickerFeedback)
  ON_MESSAGE(WM_ZEPHT_REPORT_BUTTONUP, OnButtonReleased)
END_MESSAGE_MAP()

CZephtReportCtrl::CZephtReportCtrl() : m_pSpin(new CTableNumSpinCtrl) {
  // The grid takes over these objects. They are set before the window exists, so the first edit,
  // list and header shown are already of these classes.
  SetInplaceEdit(new CZephtNumInplaceEdit);
  SetInplaceList(new CZephtHoverInplaceList);
  SetReportHeader(new CCustomReportHeader(this, GetColumns()));
}

CZephtReportCtrl::~CZephtReportCtrl() {
  // The window (and with it the spin's child window) goes while every part exists.
  if (m_hWnd) DestroyWindow();
}

BOOL CZephtReportCtrl::CreateCtrl(CWnd* pParentWnd, UINT nID, const RECT& rect, int cxImage, int cyImage,
                                  UINT nBitmapID, DWORD dwStyle) {
  if (!Create(dwStyle, rect, pParentWnd, nID)) {
    Log()(8).Write("report grid: grid %u cannot be created", nID);
    return FALSE;
  }
  // The reference added by the getter is handed to the grid and therefore not released here; the
  // same holds for the image manager.
  SetPaintManager(GetSharedZephtRepPaintMgr());
  SetFocusedRow(GetFocusedRow(), FALSE);
  // ID 76 selects the 16x16 strip and any other ID the 32x16 one. A strip that cannot be loaded
  // does not make the creation fail.
  if (CXTPImageManager* images = GetSharedReportImageManager(nBitmapID == kBitmapSmall)) SetImageManager(images);
  // Runs after the paint manager is set, because the header height used by the layout comes from
  // it.
  AdjustLayout();
  return TRUE;
}

CTableNumSpinCtrl* CZephtReportCtrl::GetSpinCtrl() { return m_pSpin.get(); }

CZephtNumInplaceEdit* CZephtReportCtrl::GetNumInplaceEdit() const {
  // Null when the grid has been given an in-place edit of another class, so callers have to test
  // the result.
  return dynamic_cast<CZephtNumInplaceEdit*>(GetInplaceEdit());
}

// Gives the grid rows that are 6 pixels higher than the toolkit's and that supply the button
// tooltips.
CXTPReportRow* CZephtReportCtrl::CreateRow() { return new CZephtReportRow; }

void CZephtReportCtrl::OnDraw(CDC* pDC) {
  if (GetExStyle() & WS_EX_RTLREADING) pDC->SetTextAlign(TA_RTLREADING);
  CRect rc;
  GetClientRect(&rc);
  auto* paint = dynamic_cast<CZephtRepPaintMgr*>(GetPaintManager());
  if (m_bOwnBackground)
    pDC->FillSolidRect(&rc, m_clrOwnBack);
  else
    pDC->FillSolidRect(&rc, m_pPaintManager->GetControlBackColor(this));
  CCustomReportHeader* header = CustomHeaderOf(this);
  if (header) {
    if (m_bHeaderVisible && !m_rcHeaderArea.IsRectEmpty()) {
      // The scroll offset is worked into the rectangle, and the header is then drawn with offset
      // 0. Scrolled by 30, a header 500 wide in an area starting at 0 runs from -30 to 470;
      // passing the offset as well would shift it twice.
      CRect rcHeader(m_rcHeaderArea.left - m_nLeftOffset, m_rcHeaderArea.top,
                     m_rcHeaderArea.left - m_nLeftOffset + header->GetWidth(), m_rcHeaderArea.bottom);
      header->Draw(pDC, rcHeader, 0);
    }
    if (m_bGroupByEnabled) header->DrawGroupByControl(pDC, m_rcGroupByArea);
  } else {
    // A header of the owner's own kind draws as the toolkit's does.
    if (m_bGroupByEnabled) m_pReportHeader->DrawGroupByControl(pDC, m_rcGroupByArea);
    if (m_bHeaderVisible && !m_rcHeaderArea.IsRectEmpty()) m_pReportHeader->Draw(pDC, m_rcHeaderArea, m_nLeftOffset);
  }
  DrawRows(pDC, m_rcReportArea);
  if (m_bFooterVisible && m_rcFooterArea.Height() > 0) DrawFooter(pDC, m_rcFooterArea, m_nLeftOffset);
  // The drop marker comes last so that rows and footer do not paint over it.
  if (m_nDropPos != -1) DrawDropMarker(pDC);
  m_bChanged = FALSE;
  if (paint) paint->ResetDrawCache();
}

void CZephtReportCtrl::ResetContent() {
  CXTPReportControl::ResetContent(TRUE);
  // Unlike the toolkit's reset, this removes the columns too, so they must be built again before
  // records can be shown.
  GetColumns()->Clear();
}

void CZephtReportCtrl::SetItemChecked(CXTPReportRecord* pRecord, int nColumn, BOOL bState) {
  CXTPReportRecordItem* item = pRecord ? pRecord->GetItem(nColumn) : nullptr;
  if (item && item->IsEditable()) item->SetChecked(bState);
}

// The result tells whether the item exists, not whether it changed: a read-only item is left alone
// and still gives TRUE.
BOOL CZephtReportCtrl::ToggleItemChecked(CXTPReportRecord* pRecord, int nColumn) {
  CXTPReportRecordItem* item = pRecord ? pRecord->GetItem(nColumn) : nullptr;
  if (!item) return FALSE;
  if (item->IsEditable()) item->SetChecked(!item->IsChecked());
  return TRUE;
}

// Returns the first match in record order, which can differ from the order on screen, and counts
// hidden records as well.
CXTPReportRecord* CZephtReportCtrl::FindCheckedRecord(int nColumn) {
  CXTPReportRecords* records = GetRecords();
  for (int i = 0; records && i < records->GetCount(); i++) {
    CXTPReportRecordItem* item = records->GetAt(i)->GetItem(nColumn);
    if (item && item->IsChecked()) return records->GetAt(i);
  }
  return nullptr;
}

BOOL CZephtReportCtrl::CheckColumnItems(BOOL bState, int nColumn) {
  CXTPReportRecords* records = GetRecords();
  if (!records || records->GetCount() == 0) return FALSE;
  BOOL changed = FALSE;
  for (int i = 0; i < records->GetCount(); i++) {
    CXTPReportRecord* record = records->GetAt(i);
    CXTPReportRecordItem* item = record->GetItem(nColumn);
    // The two negations compare truth values, so a bState of 5 equals a checked item. Hidden and
    // read-only items are passed over, as are those already in the wanted state.
    if (!record->IsVisible() || !item || !item->IsEditable() || !item->IsChecked() == !bState) continue;
    item->SetChecked(bState);
    changed = TRUE;
  }
  // The rows are rebuilt once after the loop, and not at all if nothing changed. TRUE just means
  // that the grid had records.
  if (changed) Populate();
  return TRUE;
}

// With bInsert the record is added at nIndex, or at the end for -1; otherwise it takes the place
// of the record at nIndex. After FALSE nothing has been inserted and pRecord still belongs to the
// caller. The rows are not rebuilt here, so the caller has to populate the grid.
BOOL CZephtReportCtrl::ReplaceRecord(CXTPReportRecord* pRecord, BOOL bInsert, int nIndex) {
  CXTPReportRecords* records = GetRecords();
  if (!pRecord || !records) return FALSE;
  if (bInsert) {
    if (nIndex == -1)
      AddRecord(pRecord);
    else
      records->InsertAt(nIndex, pRecord);
    return TRUE;
  }
  if (nIndex == -1) return FALSE;
  CXTPReportRecord* old = records->GetAt(nIndex);
  // Replacing a record by itself would free what is inserted.
  if (!old || old == pRecord) return FALSE;
  auto* row = dynamic_cast<CStockTradeRec*>(old);
  if (!row) return FALSE;
  if (row->HasChildren()) {
    // The children let go of their order pointers before they are removed and before the parent's
    // order is deleted, so none of them is left with a pointer to a freed order.
    CXTPReportRecords* children = row->GetChilds();
    for (int i = 0; i < children->GetCount(); i++)
      if (auto* child = dynamic_cast<CStockTradeRec*>(children->GetAt(i))) child->SetOrder(nullptr);
    children->RemoveAll();
  }
  // The order is deleted by hand, and its pointer is cleared before RemoveAt so that the departing
  // record no longer refers to it.
  delete row->GetOrder();
  row->SetOrder(nullptr);
  records->RemoveAt(nIndex);
  records->InsertAt(nIndex, pRecord);
  return TRUE;
}

void CZephtReportCtrl::FocusRecord(CXTPReportRecord* pRecord) {
  CXTPReportRows* rows = GetRows();
  // In virtual mode the rows share one record, so a row cannot be found by its record.
  if (!pRecord || !rows || rows->GetCount() == 0 || IsVirtualMode()) return;
  for (int i = 0; i < rows->GetCount(); i++) {
    CXTPReportRow* row = rows->GetAt(i);
    if (row && row->GetRecord() == pRecord) SetFocusedRow(row, FALSE, FALSE);
  }
}

BOOL CZephtReportCtrl::RedrawItem(CXTPReportRecordItem* pItem) {
  CXTPReportRecord* record = pItem ? pItem->GetRecord() : nullptr;
  CXTPReportRow* row = record ? GetRows()->Find(record) : nullptr;
  if (!row) return FALSE;
  CRect rc = row->GetItemRect(pItem);
  if (rc.IsRectEmpty()) return FALSE;
  // Marks the grid as changed even while updates are locked, so the next paint shows the new
  // content; just the invalidation of the cell is skipped then.
  SetChanged();
  if (!IsUpdateLocked() && m_hWnd) InvalidateRect(&rc, TRUE);
  return TRUE;
}

LRESULT CZephtReportCtrl::SelectInplaceText() {
  CXTPReportInplaceEdit* edit = GetInplaceEdit();
  // Returns 0 without touching the focus when no cell is being edited.
  if (!edit || !edit->GetSafeHwnd() || !edit->GetItem()) return 0;
  edit->SetFocus();
  edit->SendMessage(EM_SETSEL, 0, -1);
  return edit->SendMessage(EM_SCROLLCARET, 0, 0);
}

BOOL CZephtReportCtrl::SetBackColorFromScheme(CColorScheme* pScheme) {
  if (!pScheme) return FALSE;
  // Only stores the colour: OnDraw uses it while m_bOwnBackground is set, and no repaint is
  // started here.
  m_clrOwnBack = pScheme->GetColor(20);
  return TRUE;
}

// ---- mouse

BOOL CZephtReportCtrl::ForwardToInplaceButton(UINT message, UINT nFlags, CPoint point) {
  // The first visible in-place button whose window contains the point receives the message, with
  // the point converted to its own coordinates. TRUE tells the caller that the click is used up
  // and must not reach the grid as well.
  CXTPReportInplaceButtons* buttons = GetInplaceButtons();
  for (INT_PTR i = 0; i < buttons->GetSize(); i++) {
    CXTPReportInplaceButton* button = buttons->GetAt(i);
    if (!button || !button->GetSafeHwnd() || !button->IsWindowVisible()) continue;
    CRect rc;
    button->GetWindowRect(&rc);
    ScreenToClient(&rc);
    if (!rc.PtInRect(point)) continue;
    CPoint local = point;
    MapWindowPoints(button, &local, 1);
    button->SendMessage(message, nFlags, MAKELPARAM(local.x, local.y));
    return TRUE;
  }
  return FALSE;
}

void CZephtReportCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // A press an item posts to the grid over an in-place button is that button's,
  // as a press of the mouse there would be.
  if (ForwardToInplaceButton(WM_LBUTTONDOWN, nFlags, point)) return;
  CXTPReportControl::OnLButtonDown(nFlags, point);
  CXTPReportRow* row = HitTest(point);
  // Tested after the toolkit has handled the press, since that may move the focus: the cell hears
  // of the press only if its row holds the focus by then.
  if (!row || row != GetFocusedRow()) return;
  // Items have no separate press handler here; the press arrives through OnMouseMove with a
  // special flag value.
  if (CXTPReportRecordItem* item = row->HitTest(point)) item->OnMouseMove(ZEPHT_ITEM_BUTTONDOWN, point, this);
}

void CZephtReportCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_hWnd) return;
  if (ForwardToInplaceButton(WM_LBUTTONUP, nFlags, point)) return;
  CCustomReportHeader* header = CustomHeaderOf(this);
  if (header) {
    // The order must be remembered before the toolkit's handler below changes it. The parent also
    // hears of the header click before the new sort is applied.
    header->RememberSortState();
    if (CXTPReportColumn* column = header->HitTest(point)) {
      if (CWnd* parent = GetParent()) parent->SendMessage(WM_ZEPHT_REPORT_HEADERCLICK, (WPARAM)column, 0);
      SendNotifyMessage(XTP_NM_REPORT_SORTORDERCHANGED);
    }
  }
  CXTPReportControl::OnLButtonUp(nFlags, point);
  if (!m_hWnd) return;  // the owner may have closed the grid
  // The header is fetched again because the calls above may have led the owner to replace it; the
  // old pointer is used only if it is still the grid's header.
  if (header && header == CustomHeaderOf(this)) header->CheckSortCycle();
  // Posted rather than sent, so the items hear of the release after the present message is
  // finished. The point is packed with y in the high word and x in the low word.
  PostMessage(WM_ZEPHT_REPORT_BUTTONUP, 0, (LPARAM)(((DWORD)(WORD)point.y << 16) | (WORD)point.x));
}

void CZephtReportCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CXTPReportControl::OnVScroll(nSBCode, nPos, pScrollBar);
}

LRESULT CZephtReportCtrl::OnPickerFeedback(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0) {
    SelectInplaceText();
  } else if (wParam == 1 && lParam) {
    auto* picker = (CZephtPicker*)lParam;
    CString text = picker->GetPickResult();
    // Reads the leading number of the picked text: 12.50 gives 12.5, and text that does not start
    // with a number gives 0.
    double value = strtod(text, nullptr);
    CZephtNumInplaceEdit* edit = GetNumInplaceEdit();
    // The updating mark covers both the spin's write and the selection, and comes off last. With
    // another kind of in-place edit there is no mark, but the spin still gets the value.
    if (edit) edit->SetUpdating(TRUE);
    m_pSpin->SetValue(value, TRUE);
    SelectInplaceText();
    if (edit) edit->SetUpdating(FALSE);
  }
  return 1;
}

LRESULT CZephtReportCtrl::OnButtonReleased(WPARAM, LPARAM lParam) {
  CXTPReportRow* row = GetFocusedRow();
  CXTPReportRecord* record = row ? row->GetRecord() : nullptr;
  if (record && row->GetIndex() >= 0 && row->GetIndex() < GetRecords()->GetCount()) {
    // The words are read as signed, so a release left of the grid at x = -3 arrives as -3 and not
    // as 65533.
    CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
    // All items of the row are told, not just the one under the pointer, so a button pressed in
    // one cell also learns of a release over another.
    for (int i = 0; i < record->GetItemCount(); i++)
      record->GetItem(i)->OnMouseMove(ZEPHT_ITEM_BUTTONUP, pt, this);
    RedrawControl();
  }
  return 1;
}

// ---- fitting column widths

void CZephtReportCtrl::MeasureItemWidth(CXTPReportColumn* pColumn, CXTPReportRecord* pRecord, int* pnWidth) {
  if (!pColumn || !pRecord || !pnWidth) return;
  CXTPReportRecordItem* item = pRecord->GetItem(pColumn);
  if (!item) return;
  // During a fit, CalcWantedWidths supplies a device context that already has the caption font
  // selected; a call outside a fit makes its own. The width passed in is only ever raised, so one
  // variable can run over many records.
  CDC* pDC = m_pMeasureDC;
  std::unique_ptr<CClientDC> own;
  CFont* oldFont = nullptr;
  if (!pDC) {
    own.reset(new CClientDC(this));
    pDC = own.get();
    oldFont = pDC->SelectObject(&m_pPaintManager->m_fontCaption);
  }
  CString text = COrderUtil::ConvertNumber((LPCSTR)item->GetCaption(pColumn), -1);
  int width = text.IsEmpty() ? 0 : pDC->GetTextExtent(text).cx;
  // A combo item works out its own need from the text width, since it shows more than the plain
  // text.
  if (auto* combo = dynamic_cast<CZephtRecItemCombo*>(item)) {
    int need = combo->CalcWidth(pDC, pColumn, width, 5);
    if (need > *pnWidth) *pnWidth = need;
  } else if (width > *pnWidth) {
    *pnWidth = width;
  }
  // Restores the font only on a device context made here; the supplied one is restored by
  // CalcWantedWidths.
  if (own) pDC->SelectObject(oldFont);
}

namespace {
// The query views live above this layer: their report view is known by the
// name of its run-time class.
BOOL IsKindOfName(const CObject* pObject, LPCSTR lpszClass) {
  // Walks up the base classes, so a view derived from the named class matches too. A null object
  // gives FALSE.
  for (const CRuntimeClass* c = pObject ? pObject->GetRuntimeClass() : nullptr; c; c = c->m_pBaseClass)
    if (std::strcmp(c->m_lpszClassName, lpszClass) == 0) return TRUE;
  return FALSE;
}
}  // namespace

BOOL CZephtReportCtrl::CalcWantedWidths(CArray<CXTPReportColumn*, CXTPReportColumn*>& arrColumns,
                                        std::vector<int>& arrWidths, BOOL bVirtualAllowed) {
  GetColumns()->GetVisibleColumns(arrColumns);
  arrWidths.assign((size_t)arrColumns.GetSize(), 0);
  CStockTradeRec* virtualRec = nullptr;
  CWnd* owner = GetParent();
  int ownerKind = 0;
  if (IsVirtualMode() && bVirtualAllowed) {
    virtualRec = dynamic_cast<CStockTradeRec*>(m_pVirtualRecord.get());
    if (owner && IsKindOfName(owner, "CViewTitleReport"))
      ownerKind = 2;
    else if (owner && IsKindOfName(owner, "CTradeReportPane"))
      ownerKind = 3;
    else if (owner && IsKindOfName(owner, "CQuickReportPane"))
      ownerKind = 4;
    // Without a usable virtual record or a known owner there is no source for the cell texts.
    // FALSE makes ApplyFit leave all widths as they are.
    if (!virtualRec || ownerKind == 0) return FALSE;
  }
  CClientDC dc(this);
  CFont* oldFont = dc.SelectObject(&m_pPaintManager->m_fontCaption);
  m_pMeasureDC = &dc;
  // Virtual grids measure one screenful above the top row to one below the last visible one.
  int from = 0, to = 0;
  if (virtualRec) {
    int top = GetTopRowIndex();
    int screen = GetReportAreaRows(top, TRUE);
    // With top row 100 and 30 rows on screen, rows 70 to 159 are measured; the limits 0 and
    // m_nVirtualCount cut the range at either end.
    from = std::max(0, top - screen);
    to = std::min(m_nVirtualCount, top + 2 * screen);
  }
  for (INT_PTR c = 0; c < arrColumns.GetSize(); c++) {
    CXTPReportColumn* column = arrColumns[c];
    // Header and cells compete for the maximum. A caption of 50 with a sort triangle needs 77; if
    // the widest cell is 64, an auto-sized column ends at 77 + 6 = 83, the 6 being the margins of
    // 3 on each side.
    int wanted = column->GetCaptionWidth(&dc);
    if (column->GetIconID() != XTP_REPORT_NOICON)
      wanted += m_pPaintManager->DrawBitmap(NULL, this, CRect(), column->GetIconID()) + 2;
    if (column->HasSortTriangle()) wanted += kTriangleRoom;
    if (virtualRec) {
      for (int r = from; r < to; r++) {
        CString text = ownerKind == 2   ? virtualRec->GetExtraText2(owner, r, column->GetItemIndex())
                       : ownerKind == 3 ? virtualRec->GetExtraText3(owner, r, column->GetItemIndex())
                                        : virtualRec->GetExtraText4(owner, r, column->GetItemIndex());
        if (!text.IsEmpty()) wanted = std::max(wanted, (int)dc.GetTextExtent(text).cx);
      }
    } else if (!IsVirtualMode()) {
      for (int r = 0; r < GetRecords()->GetCount(); r++) MeasureItemWidth(column, GetRecords()->GetAt(r), &wanted);
    }
    // A fixed column keeps its width, so the room is counted with that width.
    if (!column->IsAutoSize())
      wanted = column->GetWidth();
    else if (wanted == 0)
      wanted = column->GetWidth();
    else
      wanted += 6;
    arrWidths[(size_t)c] = wanted;
  }
  // The device context ends with this method, so the pointer must be cleared or the next
  // MeasureItemWidth would use a dead one.
  m_pMeasureDC = nullptr;
  dc.SelectObject(oldFont);
  return TRUE;
}

void CZephtReportCtrl::ApplyFit(BOOL bDistribute, const std::vector<ZephtAutoFitCol>& arrCols, BOOL bEx, int nPass) {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  CArray<CXTPReportColumn*, CXTPReportColumn*> columns;
  std::vector<int> widths;
  // The Ex variant does not measure virtual rows, so in a virtual grid only its captions count.
  if (!CalcWantedWidths(columns, widths, !bEx)) return;
  int total = 0, autoCount = 0;
  for (INT_PTR c = 0; c < columns.GetSize(); c++) {
    total += widths[(size_t)c];
    if (columns[c]->IsAutoSize()) autoCount++;
  }
  // Looks among the visible columns only, so a listed column that is hidden gives -1 and is
  // skipped.
  auto indexOf = [&](int nItemIndex) -> int {
    for (INT_PTR c = 0; c < columns.GetSize(); c++)
      if (columns[c]->GetItemIndex() == nItemIndex) return (int)c;
    return -1;
  };
  int spare = rc.Width() - total;
  if (spare <= 0) {
    // The overflow is negative and passes from column to column. At -50, a column of 100 with
    // minimum 80 becomes 80 and leaves -30; the next, 90 with minimum 40, becomes 60 and the loop
    // ends. Without bEx only the first listed column found gives way.
    int overflow = spare;
    for (const ZephtAutoFitCol& fit : arrCols) {
      int k = indexOf(fit.nItemIndex);
      if (k < 0) continue;
      int sum = widths[(size_t)k] + overflow;
      widths[(size_t)k] = std::max(fit.nMinWidth, sum);
      if (!bEx) break;
      overflow = sum - fit.nMinWidth;
      if (overflow >= 0) break;
    }
  } else if (bDistribute && autoCount > 0) {
    // The remainder goes out one pixel at a time from the left, so no width is lost: 103 over 4
    // columns gives 26, 26, 26 and 25.
    int each = spare / autoCount, rest = spare % autoCount;
    for (INT_PTR c = 0; c < columns.GetSize(); c++) {
      if (!columns[c]->IsAutoSize()) continue;
      widths[(size_t)c] += each + (rest > 0 ? 1 : 0);
      if (rest > 0) rest--;
    }
  }
  BeginUpdate();
  for (INT_PTR c = 0; c < columns.GetSize(); c++)
    if (columns[c]->IsAutoSize()) columns[c]->SetWidth(widths[(size_t)c]);
  EndUpdate();
  // A scroll bar that came or went changes the room: once more.
  CRect after;
  GetClientRect(&after);
  // The pass number limits this to one repetition; otherwise a scroll bar that appears and
  // disappears by turns could keep the fit going without end.
  if (nPass == 0 && GetReportHeader()->GetWidth() != after.Width()) ApplyFit(bDistribute, arrCols, bEx, 1);
}

// When width is short, the listed columns are narrowed in the order given, each down to its
// minimum, so the least important one belongs first.
void CZephtReportCtrl::AutoFitColumnsEx(BOOL bDistribute, const std::vector<ZephtAutoFitCol>& arrCols) {
  ApplyFit(bDistribute, arrCols, TRUE, 0);
}

// A single column absorbs the whole shortage, down to its minimum; what is still missing after
// that is left to horizontal scrolling.
void CZephtReportCtrl::AutoFitColumns(BOOL bDistribute, ZephtAutoFitCol col) {
  ApplyFit(bDistribute, std::vector<ZephtAutoFitCol>{col}, FALSE, 0);
}

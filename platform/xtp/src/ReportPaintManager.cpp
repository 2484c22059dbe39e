/*
 * Holds the colours, fonts and heights of a report and paints its parts: header and footer cells,
 * the group-by box, group rows, grid lines, captions with links, and glyphs. RefreshMetrics fills
 * the defaults from the system, and setting a font also recomputes the heights that depend on it.
 * Callers pass the rectangles; text drawing puts the old font back before it returns. Group rows
 * and links also record where their glyph or link was painted, so those rectangles reflect the
 * latest drawing. Glyph and icon drawing accept a null device context to measure without painting.
 */
#include <zwin/ControlLook.h>

#include "XTPDrawHelpers.h"
#include "XTPReportControl.h"

IMPLEMENT_DYNCREATE(CXTPReportPaintManager, CCmdTarget)

CXTPReportPaintManager::CXTPReportPaintManager() {
  m_strNoItems = "There are no items to show.";
  m_strNoGroupBy = "Drag a column header here to group by that column.";
  // Run at construction so that fonts and heights exist before the first layout asks for them.
  RefreshMetrics();
}

CXTPReportPaintManager::~CXTPReportPaintManager() {
  if (m_pGlyphs) {
    // The image list belongs to this object: its handle is freed first, then the wrapper.
    m_pGlyphs->DeleteImageList();
    delete m_pGlyphs;
  }
}

// Drops one reference and deletes the object with the last one. The count left is kept in a local
// because the member is gone after the delete. A call at 0 returns at once, as the unsigned count
// would wrap around.
DWORD CXTPReportPaintManager::InternalRelease() {
  if (m_dwRef == 0) return 0;
  DWORD left = --m_dwRef;
  if (left == 0) delete this;
  return left;
}

// Reloads the system colours and sets all fonts from the default GUI font. A font given earlier
// through SetTextFont or SetCaptionFont is replaced, and the heights follow.
void CXTPReportPaintManager::RefreshMetrics() {
  m_clrHighlight.SetStandardValue(GetXtremeColor(COLOR_HIGHLIGHT));
  m_clrHighlightText.SetStandardValue(GetXtremeColor(COLOR_HIGHLIGHTTEXT));
  m_clrWindowText.SetStandardValue(GetXtremeColor(COLOR_WINDOWTEXT));
  m_clrControlBack.SetStandardValue(GetXtremeColor(COLOR_WINDOW));
  m_clrHeaderControl.SetStandardValue(GetXtremeColor(COLOR_BTNFACE));
  m_clrCaptionText.SetStandardValue(GetXtremeColor(COLOR_BTNTEXT));
  m_clrControlDark.SetStandardValue(GetXtremeColor(COLOR_BTNSHADOW));
  m_clrControlLightLight.SetStandardValue(GetXtremeColor(COLOR_BTNHIGHLIGHT));
  m_clrGridLine.SetStandardValue(GetXtremeColor(COLOR_3DLIGHT));
  m_clrGroupBoxBack.SetStandardValue(GetXtremeColor(COLOR_BTNSHADOW));
  m_clrGroupShadeBack.SetStandardValue(GetXtremeColor(COLOR_3DLIGHT));
  m_clrGroupShadeText.SetStandardValue(GetXtremeColor(COLOR_BTNTEXT));
  m_clrGroupRowText.SetStandardValue(GetXtremeColor(COLOR_BTNSHADOW));
  m_clrHotDivider.SetStandardValue(RGB(0, 0, 255));
  m_clrIndentControl.SetStandardValue(GetXtremeColor(COLOR_BTNFACE));
  m_clrItemShade.SetStandardValue(RGB(245, 245, 245));
  m_clrHyper.SetStandardValue(RGB(0, 0, 255));
  m_clrSelectedRow.SetStandardValue(GetXtremeColor(COLOR_BTNFACE));
  m_clrSelectedRowText.SetStandardValue(GetXtremeColor(COLOR_WINDOWTEXT));
  m_clrBtnFace.SetStandardValue(GetXtremeColor(COLOR_BTNFACE));
  m_clrBtnText.SetStandardValue(GetXtremeColor(COLOR_BTNTEXT));
  m_clrPreviewText.SetStandardValue(RGB(0, 0, 255));
  m_clrConnector.SetStandardValue(GetXtremeColor(COLOR_BTNSHADOW));

  LOGFONT lf{};
  ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  SetTextFont(lf);
  SetCaptionFont(lf);
  m_fontPreview.DeleteObject();
  m_fontPreview.CreateFontIndirect(&lf);
}

// The old fonts are deleted first, since a CFont must not hold a handle when a new one is created
// in it. The bold version is made from a copy, so the caller's lf keeps its weight.
void CXTPReportPaintManager::SetTextFont(LOGFONT& lf) {
  m_fontText.DeleteObject();
  m_fontBoldText.DeleteObject();
  m_fontText.CreateFontIndirect(&lf);
  LOGFONT bold = lf;
  bold.lfWeight = FW_BOLD;
  m_fontBoldText.CreateFontIndirect(&bold);
  // Row heights follow the font: at a text height of 13 in both weights, a plain row is 17 high
  // and a group row 23.
  m_nRowHeight = TextHeight(&m_fontText) + 4;
  m_nGroupRowHeight = TextHeight(&m_fontBoldText) + 10;
}

// The header height set here also serves the footer, the group-by cells and the drop marker in the
// group-by box.
void CXTPReportPaintManager::SetCaptionFont(LOGFONT& lf) {
  m_fontCaption.DeleteObject();
  m_fontCaption.CreateFontIndirect(&lf);
  m_nHeaderHeight = TextHeight(&m_fontCaption) + 8;
}

// Uses the screen's device context, so it works before the report has a window. The old font is
// selected back before the context is released.
int CXTPReportPaintManager::TextHeight(CFont* pFont) {
  HDC hdc = ::GetDC(NULL);
  HGDIOBJ old = ::SelectObject(hdc, pFont->GetSafeHandle());
  TEXTMETRICA tm{};
  ::GetTextMetricsA(hdc, &tm);
  ::SelectObject(hdc, old);
  ::ReleaseDC(NULL, hdc);
  return tm.tmHeight;
}

int CXTPReportPaintManager::GetHeaderHeight() { return m_nHeaderHeight; }

int CXTPReportPaintManager::GetHeaderHeight(CXTPReportControl*, CDC*, int) { return GetHeaderHeight(); }

int CXTPReportPaintManager::GetRowHeight(CDC*, CXTPReportRow* pRow) {
  // A null row counts as a plain one.
  return pRow && pRow->IsGroupRow() ? m_nGroupRowHeight : m_nRowHeight;
}

int CXTPReportPaintManager::GetFooterHeight(CXTPReportControl*, CDC*) { return GetHeaderHeight(); }

void CXTPReportPaintManager::SetGridStyle(BOOL bVertical, XTPReportGridStyle gridStyle) {
  if (bVertical)
    m_verticalGridStyle = gridStyle;
  else
    m_horizontalGridStyle = gridStyle;
}

COLORREF CXTPReportPaintManager::GetControlBackColor(CXTPReportControl* pControl) {
  // A control without a window yet gets the normal background, since its enabled state can't be
  // asked.
  if (pControl && pControl->GetSafeHwnd() && !pControl->IsWindowEnabled()) return m_clrBtnFace;
  return m_clrControlBack;
}

void CXTPReportPaintManager::FillHeaderControl(CDC* pDC, CRect rcHeader) { pDC->FillSolidRect(&rcHeader, m_clrHeaderControl); }

// Paints a header cell, or with bDrawExternal a cell in the group-by box. The background and
// divider lines come first, then icon, caption and sort triangle from left to right, with rcText
// shrinking as each takes its place.
void CXTPReportPaintManager::DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn,
                                        BOOL bDrawExternal) {
  // Only the cell in the header strip goes dark during a drag; the copy in the group-by box keeps
  // its normal colour.
  BOOL bDragged = pColumn->IsDragging() && !bDrawExternal && pHeader && pHeader->IsDragHeader();
  pDC->FillSolidRect(&rcColumn, bDragged ? (COLORREF)m_clrControlDark : (COLORREF)m_clrHeaderControl);
  // The flat look: a divider at the right and a line at the bottom.
  pDC->FillSolidRect(rcColumn.right - 1, rcColumn.top + 2, 1, rcColumn.Height() - 4, m_clrControlDark);
  pDC->FillSolidRect(rcColumn.left, rcColumn.bottom - 1, rcColumn.Width(), 1, m_clrControlDark);

  CRect rcText(rcColumn.left + pColumn->GetIndent(), rcColumn.top, rcColumn.right, rcColumn.bottom - 1);
  BOOL bTriangle = pColumn->HasSortTriangle() && !pDC->IsPrinting();
  CFont* oldFont = pDC->SelectObject(&m_fontCaption);
  CString caption = pColumn->GetCaption();
  int captionWidth = pDC->GetTextExtent(caption).cx;
  // Centring needs the width of everything before anything is drawn. The 6 covers the 3 pixel
  // margins on both sides, and the 19 includes the 10 pixel gap before the triangle. Caption 40
  // with a triangle of 8 makes 73, so in a text area from 0 to 173 the content starts at 50.
  if (m_bCenterHeaderContent) {
    int content = captionWidth + 6 + (bTriangle ? m_nTriangleWidth + 19 : 0);
    if (pColumn->GetIconID() != XTP_REPORT_NOICON) {
      // The null device context makes this a measurement; the icon itself is drawn below, once
      // rcText has its final left edge.
      int w = DrawBitmap(NULL, pColumn->GetControl(), rcText, pColumn->GetIconID());
      if (w > 0) content += w + 2;
    }
    // Content too wide for the cell stays at the left, so the start of the caption remains
    // readable.
    if (content < rcText.Width()) rcText.left = (rcText.left + rcText.right - content) / 2;
  }
  if (pColumn->GetIconID() != XTP_REPORT_NOICON) {
    int w = DrawBitmap(pDC, pColumn->GetControl(), rcText, pColumn->GetIconID());
    if (w > 0) rcText.left += w + 2;
  }
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrCaptionText);
  rcText.DeflateRect(3, 0);
  // Space for the triangle is set aside before the caption is fitted. In a cell 80 wide without
  // indent or icon, 74 remain inside the margins; a triangle of 8 leaves 47, so a caption of 100
  // is cut to 47 and the triangle stands at 60 to 68.
  int room = rcText.Width() - (bTriangle ? m_nTriangleWidth + 19 : 0);
  if (room < 0) room = 0;
  int drawn = captionWidth < room ? captionWidth : room;
  if (!caption.IsEmpty() && !rcText.IsRectEmpty()) {
    CRect rcCaption = rcText;
    // Ending the rectangle at the drawn width puts the ellipsis before the triangle, not under it.
    if (bTriangle) rcCaption.right = rcCaption.left + drawn;
    UINT format = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    // The column's own alignment is left out when a triangle is shown, because the triangle's
    // place is reckoned from a caption that starts at the left.
    if (!m_bCenterHeaderContent && !bTriangle) format |= (UINT)(pColumn->GetHeaderAlignment() & (DT_CENTER | DT_RIGHT));
    pDC->DrawText(caption, &rcCaption, format);
  }
  if (bTriangle) {
    CRect rcTriangle(rcText.left + drawn + 10, rcText.top, rcText.left + drawn + 10 + m_nTriangleWidth, rcText.bottom);
    // In a very narrow column the triangle is dropped instead of being painted over the neighbour.
    if (rcTriangle.right <= rcColumn.right) DrawTriangle(pDC, rcTriangle, pColumn->IsSortedDecreasing());
  }
  pDC->SelectObject(oldFont);
}

void CXTPReportPaintManager::FillFooter(CDC* pDC, CRect rcFooter) {
  pDC->FillSolidRect(&rcFooter, m_clrHeaderControl);
  pDC->FillSolidRect(rcFooter.left, rcFooter.top, rcFooter.Width(), 1, m_clrControlDark);
}

void CXTPReportPaintManager::DrawColumnFooter(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader*, CRect rcColumn) {
  // The divider is drawn before the check for text, so columns without a footer text are still
  // separated.
  pDC->FillSolidRect(rcColumn.right - 1, rcColumn.top + 2, 1, rcColumn.Height() - 4, m_clrControlDark);
  CString text = pColumn->GetFooterText();
  if (text.IsEmpty()) return;
  CFont* oldFont = pDC->SelectObject(&m_fontCaption);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrCaptionText);
  rcColumn.DeflateRect(3, 0);
  pDC->DrawText(text, &rcColumn,
                DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER |
                    (UINT)(pColumn->GetFooterAlignment() & (DT_CENTER | DT_RIGHT)));
  pDC->SelectObject(oldFont);
}

void CXTPReportPaintManager::FillGroupByControl(CDC* pDC, CRect& rcGroupBy) { pDC->FillSolidRect(&rcGroupBy, m_clrGroupBoxBack); }

void CXTPReportPaintManager::DrawNoGroupByText(CDC* pDC, CRect rcItem) {
  CFont* oldFont = pDC->SelectObject(&m_fontCaption);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrControlLightLight);
  rcItem.DeflateRect(8, 0);
  pDC->DrawText(m_strNoGroupBy, &rcItem, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SelectObject(oldFont);
}

// Gives the colours of a selected row: highlight while the control has the focus, the quieter pair
// without it, and none when the selection is then hidden. On FALSE the output values are left
// untouched. Either pointer may be null, which lets DrawLink ask only whether the row is chosen.
BOOL CXTPReportPaintManager::GetChosenRowColors(const CXTPReportRow* pRow, COLORREF* pBack, COLORREF* pText) const {
  CXTPReportControl* control = pRow ? pRow->GetControl() : nullptr;
  if (!control || !pRow->IsSelected()) return FALSE;
  const BOOL focused = control->HasFocus();
  if (!focused && m_bHideSelection) return FALSE;
  if (pBack) *pBack = focused ? m_clrHighlight : m_clrSelectedRow;
  if (pText) *pText = focused ? m_clrHighlightText : m_clrSelectedRowText;
  return TRUE;
}

void CXTPReportPaintManager::FillRow(CDC* pDC, CXTPReportRow* pRow, CRect rcRow) {
  COLORREF back = 0;
  // A row that isn't chosen is not filled, so whatever background was painted before stays
  // visible.
  if (GetChosenRowColors(pRow, &back, nullptr)) pDC->FillSolidRect(&rcRow, back);
}

void CXTPReportPaintManager::DrawGroupRow(CDC* pDC, CXTPReportGroupRow* pRow, CRect rcRow,
                                          XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  if (pMetrics->clrBackground != XTP_REPORT_COLOR_DEFAULT) pDC->FillSolidRect(&rcRow, pMetrics->clrBackground);
  int indent = m_nTreeIndent * pRow->GetTreeDepth();
  CRect rcBitmap(rcRow.left + indent + 2, rcRow.top, rcRow.left + indent + 2 + m_nTreeIndent, rcRow.bottom - 2);
  // Narrows rcBitmap to the glyph's real width, so it must run before the rectangle is stored and
  // the text placed. From a left edge of 18 the built-in 13 pixel glyph ends at 31 and the text
  // starts at 35.
  DrawCollapsedBitmap(pDC, pRow, rcBitmap);
  pRow->m_rcCollapse = rcBitmap;
  CRect rcText(rcBitmap.right + 4, rcRow.top, rcRow.right, rcRow.bottom - 2);
  // The metrics may override font and colours; where they don't, the bold font and the group text
  // colour apply.
  CFont* oldFont = pDC->SelectObject(pMetrics->pFont ? pMetrics->pFont : &m_fontBoldText);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pMetrics->clrForeground != XTP_REPORT_COLOR_DEFAULT ? pMetrics->clrForeground
                                                                         : (COLORREF)m_clrGroupShadeText);
  pDC->DrawText(pMetrics->strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT);
  pDC->SelectObject(oldFont);
  // The line under the group, from the glyph on.
  pDC->FillSolidRect(rcBitmap.left, rcRow.bottom - 2, rcRow.right - rcBitmap.left, 1, m_clrGroupRowText);
}

void CXTPReportPaintManager::DrawVerticalGridLine(CDC* pDC, int x, int top, int bottom) {
  XTPReportGridStyle style = m_verticalGridStyle;
  if (style == xtpReportGridSolid) {
    pDC->FillSolidRect(x, top, 1, bottom - top, m_clrGridLine);
  } else if (style != xtpReportGridNoLines) {
    // Half of each step is painted: small dots are 1 pixel on and 1 off, large dots 2 and 2, the
    // remaining style 3 and 3.
    int step = style == xtpReportGridSmallDots ? 2 : style == xtpReportGridLargeDots ? 4 : 6;
    for (int y = top; y < bottom; y += step) pDC->FillSolidRect(x, y, 1, step / 2, m_clrGridLine);
  }
}

// Lines lie inside the rectangle, on its last pixel column or row, so adjoining cells do not draw
// the same line twice.
void CXTPReportPaintManager::DrawGrid(CDC* pDC, BOOL bVertical, CRect rc) {
  if (bVertical) {
    DrawVerticalGridLine(pDC, rc.right - 1, rc.top, rc.bottom);
    return;
  }
  XTPReportGridStyle style = m_horizontalGridStyle;
  if (style == xtpReportGridSolid) {
    pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, m_clrGridLine);
  } else if (style != xtpReportGridNoLines) {
    int step = style == xtpReportGridSmallDots ? 2 : style == xtpReportGridLargeDots ? 4 : 6;
    for (int x = rc.left; x < rc.right; x += step) pDC->FillSolidRect(x, rc.bottom - 1, step / 2, 1, m_clrGridLine);
  }
}

void CXTPReportPaintManager::DrawFocusedRow(CDC* pDC, CRect rcRow) {
  if (!m_bShowFocusRect) return;
  // Leaves out the bottom pixel row, where DrawGrid puts the horizontal line. The focus rectangle
  // is drawn by inverting, so painting it twice over the same pixels removes it.
  rcRow.bottom -= 1;
  ::DrawFocusRect(pDC->GetSafeHdc(), &rcRow);
}

void CXTPReportPaintManager::DrawNoItems(CDC* pDC, const CRect& rcClient) {
  if (m_strNoItems.IsEmpty()) return;
  CRect rc = rcClient;
  rc.top += 10;
  CFont* oldFont = pDC->SelectObject(&m_fontText);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetXtremeColor(COLOR_GRAYTEXT));
  pDC->DrawText(m_strNoItems, &rc, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  pDC->SelectObject(oldFont);
}

void CXTPReportPaintManager::DrawItemCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  CRect rc = pDrawArgs->rcItem;
  rc.DeflateRect(2, 0);
  const CString& text = pMetrics->strText;
  if (text.IsEmpty()) return;
  // Wrapped text goes to DrawText in one piece. Links in it are neither coloured nor given a new
  // hot spot, since DrawTextLine handles just a single line.
  if (pDrawArgs->nTextAlign & DT_WORDBREAK) {
    pDrawArgs->pDC->DrawText(text, &rc, (UINT)pDrawArgs->nTextAlign | DT_NOPREFIX);
    return;
  }
  int nChar = 0, nLink = 0;
  DrawTextLine(pDrawArgs, text, rc, DT_END_ELLIPSIS, nChar, nLink);
}

// Draws one line from nCharCounter on and moves both counters past what it handled. Example: in
// "See page two now" with a link at 4 of length 8, it draws "See ", the link "page two" and then "
// now". Links are taken in index order, so they should be sorted by their start.
void CXTPReportPaintManager::DrawTextLine(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, const CString& strText, CRect rcItem,
                                          int nFlag, int& nCharCounter, int& nHyperlinkCounter) {
  CDC* pDC = pDrawArgs->pDC;
  CXTPReportRecordItem* pItem = pDrawArgs->pItem;
  UINT align = (UINT)pDrawArgs->nTextAlign & (DT_LEFT | DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM);
  int links = pItem ? pItem->GetHyperlinksCount() : 0;
  if (links == 0) {
    CString rest = nCharCounter > 0 ? strText.Mid(nCharCounter) : strText;
    pDC->DrawText(rest, &rcItem, align | DT_SINGLELINE | DT_NOPREFIX | (UINT)nFlag | DT_VCENTER);
    nCharCounter = strText.GetLength();
    return;
  }
  // Text with links: plain runs and links in turn, from the left.
  CRect rcText = rcItem;
  // With DT_CALCRECT nothing is painted; rcText just takes the size of the whole line.
  pDC->DrawText(strText, &rcText, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  int x = rcItem.left;
  // Runs are drawn one by one from the left, so alignment has to be turned into a start position.
  // Text 60 wide in a cell of 100 starts at 40 when right-aligned and at 20 when centred. Text
  // that does not fit starts at the left edge.
  if (rcText.Width() < rcItem.Width()) {
    if (align & DT_RIGHT)
      x = rcItem.right - rcText.Width();
    else if (align & DT_CENTER)
      x = rcItem.left + (rcItem.Width() - rcText.Width()) / 2;
  }
  int y = rcItem.top + (rcItem.Height() - rcText.Height()) / 2;
  CRect rcLine(x, y, rcItem.right, y + rcText.Height());
  int len = strText.GetLength();
  // Stops at the right edge of the cell, so links beyond it are not drawn and their hot spots are
  // not updated.
  while (nCharCounter < len && x < rcItem.right) {
    CXTPReportHyperlink* link = nHyperlinkCounter < links ? pItem->GetHyperlinkAt(nHyperlinkCounter) : nullptr;
    int plainEnd = link ? link->m_nHyperTextBegin : len;
    // A link that starts behind the end of the text is cut off here; the remaining text is drawn
    // plain and the loop ends.
    if (plainEnd > len) plainEnd = len;
    if (nCharCounter < plainEnd) {
      CString part = strText.Mid(nCharCounter, plainEnd - nCharCounter);
      CRect rcPart(x, rcLine.top, rcItem.right, rcLine.bottom);
      pDC->DrawText(part, &rcPart, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_END_ELLIPSIS);
      x += pDC->GetTextExtent(part).cx;
      nCharCounter = plainEnd;
      continue;
    }
    if (!link) break;
    CString linkText = strText.Mid(link->m_nHyperTextBegin, link->m_nHyperTextLen);
    x = DrawLink(&x, pDrawArgs, link, linkText, CRect(x, rcLine.top, rcItem.right, rcLine.bottom), nFlag);
    nCharCounter = link->m_nHyperTextBegin + link->m_nHyperTextLen;
    // Advances for an empty link too, which moves no characters; otherwise the loop would stay on
    // it.
    nHyperlinkCounter++;
  }
  ::SetTextAlign(pDC->GetSafeHdc(), TA_LEFT);
}

// Draws the link text, underlines it and records its hot spot. The return value is the start plus
// the full text width even when the text was cut, so the caller sees when the cell is used up.
int CXTPReportPaintManager::DrawLink(int* pnCurrDrawPos, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                     CXTPReportHyperlink* pHyperlink, CString strText, CRect rcLink, int) {
  CDC* pDC = pDrawArgs->pDC;
  // On a chosen row a link takes the selection's text colour, as the row's
  // other text does: the link colour may not show on the highlight.
  const COLORREF colour =
      GetChosenRowColors(pDrawArgs->pRow, nullptr, nullptr) ? pDC->GetTextColor() : (COLORREF)m_clrHyper;
  COLORREF old = pDC->SetTextColor(colour);
  int w = pDC->GetTextExtent(strText).cx;
  pDC->DrawText(strText, &rcLink, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_END_ELLIPSIS);
  // The hot spot ends at the cell edge: a link 150 wide with 100 pixels left gets a spot of 100,
  // so it does not reach into the next column.
  CRect spot(rcLink.left, rcLink.top, rcLink.left + w < rcLink.right ? rcLink.left + w : rcLink.right, rcLink.bottom);
  pDC->FillSolidRect(spot.left, spot.bottom - 1, spot.Width(), 1, colour);
  pHyperlink->m_rcHyperSpot = spot;
  // Plain text after the link needs the row's colour again.
  pDC->SetTextColor(old);
  return *pnCurrDrawPos + w;
}

void CXTPReportPaintManager::DrawTreeStructure(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS*, CRect, CRect) {}

void CXTPReportPaintManager::DrawTriangle(CDC* pDC, CRect rcTriangle, BOOL bToDown) {
  int cx = rcTriangle.left + rcTriangle.Width() / 2;
  int cy = rcTriangle.top + rcTriangle.Height() / 2;
  int half = m_nTriangleWidth / 2;
  COLORREF clr = m_clrControlDark;
  // Rows of a solid triangle: wide at the top when pointing down.
  for (int i = 0; i <= half; i++) {
    int w = bToDown ? (half - i) : i;
    int y = cy - half / 2 + i;
    pDC->FillSolidRect(cx - w, y, 2 * w + 1, 1, clr);
  }
}

CSize CXTPReportPaintManager::DrawGlyph(CDC* pDC, CRect rcGlyph, int nGlyph) {
  // The image list is used only if it has this index; for other glyphs the built-in drawing below
  // steps in, so a list may be shorter than the set of glyphs.
  if (m_pGlyphs && m_pGlyphs->GetSafeHandle() && nGlyph >= 0 && nGlyph < m_pGlyphs->GetImageCount()) {
    int cx = 0, cy = 0;
    m_pGlyphs->GetIconSize(&cx, &cy);
    if (pDC)
      ::ImageList_Draw(m_pGlyphs->GetSafeHandle(), nGlyph, pDC->GetSafeHdc(), rcGlyph.left,
                       rcGlyph.top + (rcGlyph.Height() - cy) / 2, ILD_TRANSPARENT);
    return CSize(cx, cy);
  }
  const int side = 13;
  if (!pDC) return CSize(side, side);
  // Built-in glyphs sit at the left of rcGlyph and are centred in its height.
  CRect rc(rcGlyph.left, rcGlyph.top + (rcGlyph.Height() - side) / 2, rcGlyph.left + side, 0);
  rc.bottom = rc.top + side;
  HDC hdc = pDC->GetSafeHdc();
  switch (nGlyph) {
    case xtpReportGlyphRowExpand:
    case xtpReportGlyphRowCollapse: {
      CRect box(rc.left + 2, rc.top + 2, rc.left + 11, rc.top + 11);
      zwin::DrawFlatBorder(hdc, box, false, false);
      pDC->FillSolidRect(box.left + 2, box.top + 4, 5, 1, m_clrWindowText);
      // The upright bar turns the minus into a plus. So the glyph named for collapse shows the
      // plus, and DrawCollapsedBitmap picks it for a row that is collapsed: the names stand for
      // the row's state, not for the action.
      if (nGlyph == xtpReportGlyphRowCollapse) pDC->FillSolidRect(box.left + 4, box.top + 2, 1, 5, m_clrWindowText);
      break;
    }
    default: {
      UINT state = 0;
      if (nGlyph == xtpReportGlyphEnabledChecked || nGlyph == xtpReportGlyphDisabledChecked) state |= zwin::kLookChecked;
      // Relies on the order of the glyph constants: from xtpReportGlyphDisabledUnchecked upward
      // they are drawn disabled.
      if (nGlyph >= xtpReportGlyphDisabledUnchecked) state |= zwin::kLookDisabled;
      zwin::DrawFlatCheckBox(hdc, rc, state);
      break;
    }
  }
  return CSize(side, side);
}

// Measures first and then draws into a rectangle of just the glyph's width, which is handed back
// through rcBitmap. A null row gets the collapsed glyph.
CSize CXTPReportPaintManager::DrawCollapsedBitmap(CDC* pDC, const CXTPReportRow* pRow, CRect& rcBitmap) {
  int glyph = pRow && pRow->IsExpanded() ? xtpReportGlyphRowExpand : xtpReportGlyphRowCollapse;
  CSize sz = DrawGlyph(NULL, rcBitmap, glyph);
  CRect rc(rcBitmap.left, rcBitmap.top, rcBitmap.left + sz.cx, rcBitmap.bottom);
  if (pDC) DrawGlyph(pDC, rc, glyph);
  rcBitmap = rc;
  return sz;
}

// Returns the icon's width, with or without painting, and 0 when there is no control, image
// manager or icon. DrawColumn takes 0 as a sign to leave no gap.
int CXTPReportPaintManager::DrawBitmap(CDC* pDC, CXTPReportControl* pControl, CRect rcColumn, int iIcon) {
  CXTPImageManager* images = pControl ? pControl->GetImageManager() : nullptr;
  CXTPImageManagerIcon* icon = images ? images->GetImage((UINT)iIcon, 0) : nullptr;
  if (!icon) return 0;
  if (pDC) icon->Draw(pDC, CPoint(rcColumn.left, rcColumn.top + (rcColumn.Height() - icon->GetHeight()) / 2));
  return icon->GetWidth();
}

void CXTPReportPaintManager::DrawDropMarker(CDC* pDC, CRect rcMarker) { pDC->FillSolidRect(&rcMarker, m_clrHotDivider); }

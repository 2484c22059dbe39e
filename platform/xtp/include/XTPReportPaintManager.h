#pragma once
// How the report control looks: fonts, colours, heights and the drawing of
// header, rows, items, glyphs and links. Several controls may share one
// manager: it is reference counted (the creator holds the first reference,
// SetPaintManager takes one over, the last release deletes it).
#include <afxcmn.h>

#include "XTPPaintManager.h"
#include "XTPReportDefines.h"

class CXTPReportHeader;
class CXTPReportGroupRow;
class CXTPReportHyperlink;

class CXTPReportPaintManager : public CCmdTarget {
  DECLARE_DYNCREATE(CXTPReportPaintManager)

 public:
  CXTPReportPaintManager();
  ~CXTPReportPaintManager() override;

  void InternalAddRef() { m_dwRef++; }
  DWORD InternalRelease();
  DWORD GetRefCount() const { return m_dwRef; }

  // Standard colours from the system palette, fonts from the GUI font.
  virtual void RefreshMetrics();

  void SetTextFont(LOGFONT& lf);
  void SetCaptionFont(LOGFONT& lf);
  CFont* GetTextFont() { return &m_fontText; }
  CFont* GetCaptionFont() { return &m_fontCaption; }

  // Heights: the header (caption font), a row (text font), the footer.
  virtual int GetHeaderHeight(CXTPReportControl* pControl, CDC* pDC, int nTotalWidth);
  virtual int GetHeaderHeight();
  // Group rows are as high as the bold text plus room for the line under them.
  virtual int GetRowHeight(CDC* pDC, CXTPReportRow* pRow);
  virtual int GetRowHeight(CDC* pDC, CXTPReportRow* pRow, int nTotalWidth) { return GetRowHeight(pDC, pRow); }
  virtual int GetFooterHeight(CXTPReportControl* pControl, CDC* pDC);
  virtual int GetGroupByHeight() { return GetHeaderHeight() * 2; }
  void SetFixedRowHeight(BOOL bFixed) { m_bFixedRowHeight = bFixed; }
  void SetGridStyle(BOOL bVertical, XTPReportGridStyle gridStyle);
  XTPReportGridStyle GetGridStyle(BOOL bVertical) const { return bVertical ? m_verticalGridStyle : m_horizontalGridStyle; }
  void SetColumnStyle(int nStyle) { m_nColumnStyle = nStyle; }
  int GetColumnStyle() const { return m_nColumnStyle; }

  virtual COLORREF GetControlBackColor(CXTPReportControl* pControl);
  // Header and footer.
  virtual void FillHeaderControl(CDC* pDC, CRect rcHeader);
  virtual void DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn,
                          BOOL bDrawExternal = FALSE);
  virtual void FillFooter(CDC* pDC, CRect rcFooter);
  virtual void DrawColumnFooter(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn);
  virtual void FillGroupByControl(CDC* pDC, CRect& rcGroupBy);
  virtual void DrawNoGroupByText(CDC* pDC, CRect rcItem);
  // Rows and items.
  // Whether the row shows as chosen, and in which colours (either pointer may
  // be null): the highlight while the control has the focus, else the
  // selected row's colours unless the selection hides. Every drawing of a
  // row, the rows that fill themselves included, asks this.
  BOOL GetChosenRowColors(const CXTPReportRow* pRow, COLORREF* pBack, COLORREF* pText) const;
  virtual void FillRow(CDC* pDC, CXTPReportRow* pRow, CRect rcRow);
  // A group row: the expand glyph indented by its level (kept in the row for
  // clicks), the caption in pMetrics' font and colours, a line under it.
  virtual void DrawGroupRow(CDC* pDC, CXTPReportGroupRow* pRow, CRect rcRow, XTP_REPORTRECORDITEM_METRICS* pMetrics);
  virtual void DrawGrid(CDC* pDC, BOOL bVertical, CRect rc);
  virtual void DrawFocusedRow(CDC* pDC, CRect rcRow);
  virtual void DrawNoItems(CDC* pDC, const CRect& rcClient);
  virtual void DrawItemCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);
  // One line of text with the item's links; nCharCounter and nHyperlinkCounter
  // say how far the text and its links are drawn.
  virtual void DrawTextLine(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, const CString& strText, CRect rcItem, int nFlag,
                            int& nCharCounter, int& nHyperlinkCounter);
  // Draws one link from x = *pnCurrDrawPos; answers the new position.
  virtual int DrawLink(int* pnCurrDrawPos, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CXTPReportHyperlink* pHyperlink,
                       CString strText, CRect rcLink, int nFlag);
  virtual void DrawTreeStructure(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics,
                                 CRect rcItem, CRect rcBitmap);
  // Glyphs and images: each answers its size (only measures when pDC is NULL).
  virtual void DrawTriangle(CDC* pDC, CRect rcTriangle, BOOL bToDown);
  virtual CSize DrawGlyph(CDC* pDC, CRect rcGlyph, int nGlyph);
  virtual CSize DrawCollapsedBitmap(CDC* pDC, const CXTPReportRow* pRow, CRect& rcBitmap);
  // The control's image iIcon at rcColumn's left edge, centred vertically; its width.
  virtual int DrawBitmap(CDC* pDC, CXTPReportControl* pControl, CRect rcColumn, int iIcon);
  virtual void DrawDropMarker(CDC* pDC, CRect rcMarker);

  // Fonts.
  CFont m_fontText;
  CFont m_fontBoldText;
  CFont m_fontCaption;
  CFont m_fontPreview;
  // Colours, in this order: the first 21 are the ones items may set for one paint.
  CXTPPaintManagerColor m_clrHighlight;
  CXTPPaintManagerColor m_clrHighlightText;
  CXTPPaintManagerColor m_clrWindowText;
  CXTPPaintManagerColor m_clrControlBack;
  CXTPPaintManagerColor m_clrHeaderControl;
  CXTPPaintManagerColor m_clrCaptionText;
  CXTPPaintManagerColor m_clrControlDark;
  CXTPPaintManagerColor m_clrControlLightLight;
  CXTPPaintManagerColor m_clrGridLine;
  CXTPPaintManagerColor m_clrGroupBoxBack;
  CXTPPaintManagerColor m_clrGroupShadeBack;
  CXTPPaintManagerColor m_clrGroupShadeText;
  CXTPPaintManagerColor m_clrGroupRowText;
  CXTPPaintManagerColor m_clrHotDivider;
  CXTPPaintManagerColor m_clrIndentControl;
  CXTPPaintManagerColor m_clrItemShade;
  CXTPPaintManagerColor m_clrHyper;
  CXTPPaintManagerColor m_clrSelectedRow;      // selection while the control is not focused
  CXTPPaintManagerColor m_clrSelectedRowText;
  CXTPPaintManagerColor m_clrBtnFace;
  CXTPPaintManagerColor m_clrBtnText;
  CXTPPaintManagerColor m_clrPreviewText;
  CXTPPaintManagerColor m_clrConnector;

  // The check box and tree glyphs (XTPReportGlyph order); owned. Glyphs the
  // list lacks are drawn in the control look.
  CImageList* m_pGlyphs = nullptr;
  CString m_strNoItems;    // drawn in an empty control (none when empty)
  CString m_strNoGroupBy;  // drawn in an empty group-by box

  BOOL m_bHideSelection = FALSE;       // no selection colours while not focused
  BOOL m_bShadeSortColumn = FALSE;     // the sorted column's cells in m_clrItemShade
  BOOL m_bFixedRowHeight = TRUE;
  BOOL m_bCenterHeaderContent = FALSE;  // header caption, icon and triangle centred
  BOOL m_bSortTriangleSpace = FALSE;    // room for the triangle kept beside the caption
  BOOL m_bDrawSortTriangleAlways = TRUE;
  BOOL m_bShowFocusRect = TRUE;
  int m_nTreeIndent = 20;
  int m_nPreviewIndent = 10;     // the preview line's left margin
  int m_nMaxPreviewLines = 3;
  int m_nTriangleWidth = 8;
  int m_nColumnStyle = 0;
  int m_nHeaderHeight = 0;  // 0: from the caption font
  int m_nRowHeight = 0;     // from the text font
  int m_nGroupRowHeight = 0;  // from the bold text font

 protected:
  int TextHeight(CFont* pFont);
  void DrawVerticalGridLine(CDC* pDC, int x, int top, int bottom);

  XTPReportGridStyle m_verticalGridStyle = xtpReportGridNoLines;
  XTPReportGridStyle m_horizontalGridStyle = xtpReportGridSolid;

 private:
  DWORD m_dwRef = 1;
};

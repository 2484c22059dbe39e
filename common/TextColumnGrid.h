#pragma once
// A small table of short texts inside one rectangle: columns of rows, each cell
// with its font, colour and DrawText format (or one per column). Columns are as
// wide as their longest text, share the spare width, and a text that no longer
// fits its cell becomes "..", "." or nothing. The option board's multi-line cells.
#include <afxtempl.h>
#include <afxwin.h>

#include <memory>
#include <vector>

class CTextColumnGrid : public CObject {
  DECLARE_DYNAMIC(CTextColumnGrid)

 public:
  CTextColumnGrid();
  ~CTextColumnGrid() override;

  void SetSize(int nRows, int nCols);
  // The caller's fonts, which must outlive their use here; the grid's own defaults
  // stay unused meanwhile.
  void SetFonts(CFont* pTextFont, CFont* pDigitFont);
  // Cells are numbered column by column (cell k = column * rows + row); in per-column
  // mode entry k serves column k. Cells beyond an array's end get the default.
  void SetCellFonts(const CPtrArray* pFonts, BYTE bPerColumn);  // CFont* entries
  void SetCellColors(const CArray<COLORREF, COLORREF>* pColors, BYTE bPerColumn);
  void SetCellFormats(const CArray<int, int>* pFormats, BYTE bPerColumn);
  void SetCellTexts(const CStringArray* pTexts);

  BOOL Draw(CDC* pDC, RECT rect);
  // The sum of the column extents' widths; -1 when there are none.
  int GetTotalWidth() const;
  virtual BOOL LayoutColumnsEqual(RECT rect);
  virtual BOOL LayoutColumns(RECT rect);

  const std::vector<RECT>& GetColumnRects() const { return m_arrColumnRects; }
  const std::vector<RECT>& GetColumnExtents() const { return m_arrColumnExtents; }

 protected:
  void MeasureColumns(CDC* pDC, const RECT& rect);
  void ArrangeColumns(CDC* pDC, const RECT& rect);
  void DrawCells(CDC* pDC, const RECT& rect);
  CString ShortenText(CDC* pDC, const CString& strText, int nWidth) const;

  int m_nRows = 0;
  int m_nCols = 0;
  BYTE m_bColorPerColumn = 0;
  BYTE m_bFontPerColumn = 0;
  BYTE m_bFormatPerColumn = 0;
  RECT m_rcCjkChar{};
  RECT m_rcDigit{};
  CFont* m_pTextFont = nullptr;
  CFont* m_pDigitFont = nullptr;
  std::vector<int> m_arrFormats;
  std::vector<CFont*> m_arrFonts;
  std::vector<CString> m_arrTexts;
  std::vector<COLORREF> m_arrColors;
  std::vector<RECT> m_arrTextRects;
  std::vector<RECT> m_arrColumnExtents;
  std::vector<RECT> m_arrColumnRects;

 private:
  std::unique_ptr<CFont> m_pOwnTextFont;  // the defaults the grid made
  std::unique_ptr<CFont> m_pOwnDigitFont;
};

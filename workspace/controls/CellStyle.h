#pragma once
// The look of one cell of the small owner-drawn totals list of the account
// query views: text alignment (a list-view column format code), text colour
// and fill colour. A plain value record.
#include <afxwin.h>

#include <vector>

class CCellStyle {
 public:
  CCellStyle() = default;
  CCellStyle(int nFormat, COLORREF crText, COLORREF crBk) : m_nFormat(nFormat), m_crText(crText), m_crBk(crBk) {}
  CCellStyle(const CCellStyle& other) = default;
  CCellStyle& operator=(const CCellStyle& other) {
    CCellStyle copy(other);
    Swap(copy);
    return *this;
  }
  ~CCellStyle() = default;

  CCellStyle& Swap(CCellStyle& other);

  void SetFormat(int nFormat) { m_nFormat = nFormat; }
  int GetFormat() const { return m_nFormat; }
  void SetTextColor(COLORREF cr) { m_crText = cr; }
  COLORREF GetTextColor() const { return m_crText; }
  void SetBkColor(COLORREF cr) { m_crBk = cr; }
  COLORREF GetBkColor() const { return m_crBk; }

  // The DrawText alignment of the format code: bit 0 right, else bit 1
  // centred, else left (so 3 is right and 4 is left).
  UINT GetDrawTextFormat() const;

  int m_nFormat = 0;
  COLORREF m_crText = 0;
  COLORREF m_crBk = 0;
};

// The record a painted cell takes from a list's style table: by column (record
// nCol of every row) or by cell (rows of size / nRows records each). Null for
// an empty table or a position the table does not reach.
const CCellStyle* FindCellStyle(const std::vector<CCellStyle>& table, BOOL bByCell, int nRows, int nRow, int nCol);

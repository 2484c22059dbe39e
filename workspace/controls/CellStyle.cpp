/*
 * Maps a cell's position to its style record and a format code to DrawText flags.
 */
#include "CellStyle.h"

#include <utility>

CCellStyle& CCellStyle::Swap(CCellStyle& other) {
  std::swap(m_nFormat, other.m_nFormat);
  std::swap(m_crText, other.m_crText);
  std::swap(m_crBk, other.m_crBk);
  return other;
}

UINT CCellStyle::GetDrawTextFormat() const {
  if (m_nFormat & 1) return DT_RIGHT;
  if (m_nFormat & 2) return DT_CENTER;
  return DT_LEFT;
}

const CCellStyle* FindCellStyle(const std::vector<CCellStyle>& table, BOOL bByCell, int nRows, int nRow, int nCol) {
  if (table.empty() || nRow < 0 || nCol < 0) return nullptr;
  size_t index = static_cast<size_t>(nCol);
  if (bByCell) {
    if (nRows <= 0) return nullptr;
    // 12 records over 3 rows give 4 per row, so row 1, column 2 is record 6; a column past 3 would
    // run into the next row.
    const size_t perRow = table.size() / static_cast<size_t>(nRows);
    if (nCol >= static_cast<int>(perRow)) return nullptr;
    index = static_cast<size_t>(nRow) * perRow + static_cast<size_t>(nCol);
  }
  return index < table.size() ? &table[index] : nullptr;
}

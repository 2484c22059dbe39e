// Stand-in bodies of three screen operations the sorting, messages and menus
// call, until the layout, keys and painting files give the real ones; delete
// this file as they land (the linker names the pair otherwise).
#include "QuotePaneWnd.h"

int CQuotePaneWnd::GetPageOfRow(int nRow, int) {
  const int V = GetVisibleRowCount();
  return V > 0 && nRow >= 0 ? nRow / V : 0;
}

void CQuotePaneWnd::SelectRowInTile(int nRow, UINT nTileID) {
  CQuoteModeData* pData = GetQuoteModeData();
  const int tile = static_cast<int>(nTileID) - kIdFirstTile;
  if (!pData || nRow < 0 || tile < 0 || tile >= static_cast<int>(m_vecGrids.size())) return;
  const int row = m_vecGrids[static_cast<size_t>(tile)]->GetFirstRow() + nRow;
  if (row >= m_nRowCount) return;
  m_nCursorTile = tile;
  m_vecGrids[static_cast<size_t>(tile)]->SetCursorRow(nRow, TRUE);
  m_nPrevCursorRow = m_nCursorRow;
  m_nCursorRow = row;
  if (m_nCursorRow != m_nPrevCursorRow) SkipSubTitleRows(m_nCursorRow > m_nPrevCursorRow);
}

int CQuotePaneWnd::MeasureHeaderColumn(int, int) { return 0; }

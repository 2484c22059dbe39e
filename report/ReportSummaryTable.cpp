#include "ReportSummaryTable.h"

#include <algorithm>

BOOL CReportSummaryTable::SetSize(int nGroups, int nRows, int nKind) {
  m_nGroups = nGroups;
  m_nRows = nRows;
  m_nKind = nKind;
  return TRUE;
}

BOOL CReportSummaryTable::SetData(const CStringArray* pValues, const CStringArray* pSeconds,
                                  const std::vector<COLORREF>* pColors) {
  const int g = std::max(m_nGroups, 3), n = std::max(m_nRows, 3);
  try {
    m_values.assign(size_t(n), CString());
    m_seconds.assign(size_t(n), CString());
    m_labels.assign(size_t(n), CString());
    m_colors.assign(size_t(n), RGB(0, 0, 0));
    m_label.assign(size_t(n), CRect());
    m_value.assign(size_t(n), CRect());
    m_second.assign(size_t(n), CRect());
  } catch (const std::bad_alloc&) {
    AfxMessageBox("Error : Insufficient memory", MB_OK);
    return FALSE;
  }
  for (int i = 0; i < n; ++i) {
    if (pValues && i < m_nRows && i < pValues->GetSize()) m_values[size_t(i)] = pValues->GetAt(i);
    if (pSeconds && i < m_nRows && i < pSeconds->GetSize()) m_seconds[size_t(i)] = pSeconds->GetAt(i);
    if (pColors && (m_nRows == n || i < m_nRows) && size_t(i) < pColors->size()) m_colors[size_t(i)] = (*pColors)[size_t(i)];
  }
  m_bNoValues = pValues == nullptr;
  m_bNoSeconds = pSeconds == nullptr;
  m_nGroups = g;
  return TRUE;
}

BOOL CReportSummaryTable::Measure(CDC* pDC, const CRect& rc, CFont* pLabelFont, CFont* pValueFont, UINT nFirstLabelID) {
  if (!pDC || m_values.empty() || rc.IsRectEmpty()) return FALSE;
  m_pLabelFont = pLabelFont;
  m_pValueFont = pValueFont;
  const int rows = std::max(m_nRows, 1);
  for (int i = 0; i < int(m_labels.size()); ++i) {
    m_labels[size_t(i)].Empty();
    if (nFirstLabelID && i < m_nRows) m_labels[size_t(i)].LoadString(nFirstLabelID + UINT(i));
  }
  // Groups side by side; a group's rows one under the other.
  const int groups = std::max(1, std::min(m_nGroups, rows));
  const int perGroup = (rows + groups - 1) / groups;
  const int groupWidth = rc.Width() / groups;
  const int lineHeight = std::max(1, int(rc.Height() / perGroup));
  CFont* pOld = pDC->SelectObject(pLabelFont);
  int labelWidth = 0;
  for (int i = 0; i < rows; ++i) labelWidth = std::max(labelWidth, int(pDC->GetTextExtent(m_labels[size_t(i)]).cx));
  pDC->SelectObject(pValueFont);
  int valueWidth = 0;
  for (int i = 0; i < rows && !m_bNoValues; ++i)
    valueWidth = std::max(valueWidth, int(pDC->GetTextExtent(m_values[size_t(i)]).cx));
  pDC->SelectObject(pOld);
  for (int i = 0; i < rows; ++i) {
    const int g = i / perGroup, line = i % perGroup;
    CRect cell(rc.left + g * groupWidth, rc.top + line * lineHeight, rc.left + (g + 1) * groupWidth,
               rc.top + (line + 1) * lineHeight);
    cell &= rc;
    cell.DeflateRect(4, 0);
    if (cell.right < cell.left) cell.right = cell.left;
    const int labelRight = std::min(cell.right, LONG(cell.left + labelWidth + 4));
    m_label[size_t(i)] = CRect(cell.left, cell.top, labelRight, cell.bottom);
    if (m_bNoSeconds) {
      m_value[size_t(i)] = CRect(labelRight, cell.top, cell.right, cell.bottom);
      m_second[size_t(i)] = CRect();
    } else {
      const int valueRight = std::min(cell.right, LONG(labelRight + (cell.right - labelRight) / 2));
      m_value[size_t(i)] = CRect(labelRight, cell.top, valueRight, cell.bottom);
      m_second[size_t(i)] = CRect(valueRight, cell.top, cell.right, cell.bottom);
    }
  }
  (void)valueWidth;
  Draw(pDC);
  return TRUE;
}

void CReportSummaryTable::Draw(CDC* pDC) {
  if (!pDC) return;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->GetTextColor();
  CFont* pOld = pDC->SelectObject(m_pLabelFont);
  const int rows = std::min(int(m_labels.size()), std::max(m_nRows, 1));
  const UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  for (int i = 0; i < rows; ++i) {
    pDC->SelectObject(m_pLabelFont);
    pDC->SetTextColor(oldColor);
    CRect r = m_label[size_t(i)];
    pDC->DrawText(m_labels[size_t(i)], &r, fmt | DT_LEFT);
    pDC->SelectObject(m_pValueFont);
    pDC->SetTextColor(m_colors[size_t(i)]);
    r = m_value[size_t(i)];
    if (!m_bNoValues) pDC->DrawText(m_values[size_t(i)], &r, fmt | (m_bNoSeconds ? DT_LEFT : DT_RIGHT));
    r = m_second[size_t(i)];
    if (!m_bNoSeconds) pDC->DrawText(m_seconds[size_t(i)], &r, fmt | DT_RIGHT);
  }
  pDC->SelectObject(pOld);
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
}

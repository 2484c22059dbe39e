/*
 * Measures the labels and values of up to eight items, places them in three columns and draws them
 * inside a given block. SetLayout comes first, because SetValues sizes its arrays from the counts
 * stored there, and Draw shows no more items than those arrays hold. Draw moves one label
 * rectangle and one value rectangle through the block; PlaceColumn shifts them to the next column
 * and DrawItem decides what still fits. The gaps PlaceColumn records are read again for the third
 * column and by DrawItem.
 */
#include "SummaryBlock.h"

#include <algorithm>
#include <new>

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0);

// The groups of the three columns.
constexpr int kFirst[3] = {0, 3, 5}, kLast[3] = {2, 4, 7};

// Measures with whatever font is selected, so callers select theirs first. An empty text counts as
// 0 high too and cannot raise the row height.
CSize Extent(CDC* pDC, const CString& s) { return s.IsEmpty() ? CSize(0, 0) : pDC->GetTextExtent(s); }

}  // namespace

int CSummaryBlock::SetLayout(int nColumns, int nItems, int nFlag) {
  m_nColumns = nColumns;
  m_nItems = nItems;
  m_nFlag = nFlag;
  return 1;
}

int CSummaryBlock::SetValues(const CStringArray* pValues, const CDWordArray* pColors) {
  try {
    // Negative counts are treated as none.
    const int n = std::max(m_nItems, 0), cols = std::max(m_nColumns, 0);
    m_labels.SetSize(n);
    m_values.SetSize(n);
    m_labelWidths.assign(size_t(cols), CRect());
    m_valueWidths.assign(size_t(cols), CRect());
    // Reset on each call, so items beyond the end of pColors are blue again.
    m_colors.assign(size_t(n), kBlue);
    if (pValues) {
      for (int i = 0; i < n && i < pValues->GetSize(); i++) m_values[i] = pValues->GetAt(i);
      // Nothing in this class sets this back: once values were given, a later call with a null
      // pValues still draws in value mode.
      m_bNoValues = FALSE;
    }
    if (pColors)
      for (int i = 0; i < n && i < pColors->GetSize(); i++) m_colors[size_t(i)] = pColors->GetAt(i);
  } catch (const std::bad_alloc&) {
    ::MessageBoxA(NULL, "Error : Insufficient memory", "", MB_OK);
    return 0;
  }
  return 1;
}

// Column k (1 or 2 here, the second and third) moves right by its share of
// the block, keeps clear of the values before it and inside the block.
void CSummaryBlock::PlaceColumn(int k, const CRect& rcBlock, CRect& rcA, CRect& rcP, const int* L, const int* V,
                                int c, int p, int f) {
  // On entry rcA has the new column's width but stands at the previous column, and rcP is still
  // the previous column's value rectangle.
  const bool values = !m_bNoValues;
  const int W = rcBlock.Width(), n = std::max(m_nColumns, 1);
  // The gap is kept in a member because the third column's sums need the second's, and DrawItem
  // needs both.
  int& gap = k == 1 ? m_nGap2 : m_nGap3;
  // The leftmost position when only labels are drawn. With left 0, L = {40, 50, ..} and c = 16 it
  // is 56 for the second column and 122 for the third.
  const int floor = k == 1 ? rcBlock.left + L[0] + c : rcBlock.left + L[0] + L[1] + 2 * c;
  auto remember = [&] {
    gap = values ? rcA.left - rcP.right : rcA.left - (k == 1 ? floor : floor + m_nGap2);
    gap = std::max(gap, 0);
  };
  // Right by an even share of the width, and up by f - 1 from where the previous column's rows
  // ended.
  rcA.OffsetRect(W / n, 1 - f);
  if (values && rcA.left < rcP.right) rcA.OffsetRect(rcP.right - rcA.left, 0);
  // Measured now because the sum below contains the gap; measured again at the end, after the
  // column may have moved.
  remember();
  int need = 0;
  bool check = true;
  if (values) {
    // The right edge that everything still to be placed would reach. For the third column, a gap
    // of 10, rcP.right 200, L 50, V 40 and c 16 give 317; in a block ending at 300 the column
    // moves 17 left, from 210 to 193, and is then set back to 200 with gap 0.
    need = k == 1 ? m_nGap2 + rcP.right + (L[2] + V[2] + c) + (L[1] + V[1] + c + p) + 1
                  : m_nGap3 + rcP.right + (L[2] + V[2] + c) + 1;
  } else {
    check = rcA.left > floor;
    need = rcBlock.left + L[0] + L[1] + L[2] + 3 * c + m_nGap2 + (k == 2 ? m_nGap3 : 0) + 1;
  }
  if (check && need > rcBlock.right) rcA.OffsetRect(rcBlock.right - need, 0);
  if (values && rcA.left < rcP.right) {
    rcA.left = rcP.right;
    rcA.right = rcP.right + L[k] + c;
  } else if (!values) {
    rcA.left = std::max(int(rcA.left), floor);
    rcA.right = rcA.left + L[k] + c;
  }
  remember();
  // Done last, since until here rcP had to be the previous column's. The third column gets no
  // extra p, having nothing to its right.
  if (values) rcP = CRect(rcA.right, rcA.top, rcA.right + V[k] + (k == 2 ? 0 : p), rcA.bottom);
}

int CSummaryBlock::Draw(const RECT& rcBlockIn, CDC* pDC, CFont* pLabelFont, CFont* pValueFont, UINT nFirstLabelID,
                        int nFlag) {
  if (!pDC || !pLabelFont || !pValueFont) return 1;
  const CRect rcBlock(rcBlockIn);
  // Before SetValues the label array is empty, so nothing is drawn.
  const int items = std::min<int>(m_nItems, int(m_labels.GetSize()));
  for (int i = 0; i < items; i++) m_labels[i].LoadString(nFirstLabelID + UINT(i));
  pDC->SetBkMode(TRANSPARENT);
  CFont* pOld = pDC->SelectObject(pLabelFont);
  // The width of one full-width character is the room given to each separator.
  const CSize wide = Extent(pDC, "國");
  pDC->SelectObject(pValueFont);
  // The width of a bracket in the value font is the unit by which DrawItem judges very narrow
  // rests.
  const int p = Extent(pDC, "(").cx;
  const int c = wide.cx;
  int L[3] = {}, V[3] = {}, hLabel = 0, hValue = 0;
  for (int k = 0; k < 3; k++)
    for (int i = kFirst[k]; i <= kLast[k] && i < items; i++) {
      pDC->SelectObject(pValueFont);
      const CSize v = Extent(pDC, m_values[i]);
      pDC->SelectObject(pLabelFont);
      const CSize l = Extent(pDC, m_labels[i]);
      V[k] = std::max(V[k], int(v.cx));
      L[k] = std::max(L[k], int(l.cx));
      // The row height comes from the first column alone and serves all three.
      if (k == 0) {
        hLabel = std::max(hLabel, int(l.cy));
        hValue = std::max(hValue, int(v.cy));
      }
    }
  for (int k = 0; k < 3 && k < int(m_labelWidths.size()); k++) {
    m_labelWidths[size_t(k)] = CRect(0, 0, L[k], hLabel);
    m_valueWidths[size_t(k)] = CRect(0, 0, V[k], hValue);
  }
  // With h = 10, s is 15 and f is 25. Counted from the block's top, the first column's rows start
  // at 0, 15 and 30, the second's at 21 and 31, the third's at 1, 16 and 31.
  const int h = std::max(hLabel, hValue), s = 3 * h / 2, f = 5 * h / 2;
  CRect rcA(rcBlock.left, rcBlock.top, rcBlock.left + L[0] + c, rcBlock.top + h);
  CRect rcP;
  if (!m_bNoValues) rcP = CRect(rcA.right, rcA.top, rcA.right + V[0] + p, rcA.bottom);
  auto item = [&](int i) {
    if (i >= items) return;
    pDC->SelectObject(pLabelFont);
    const int lw = Extent(pDC, m_labels[i]).cx;
    // The separator follows this label's own width, not the widest of the column.
    const CRect rcSep(rcA.left + lw, rcA.top, rcA.left + lw + c, rcA.bottom);
    DrawItem(i, pDC, pLabelFont, pValueFont, rcA, rcSep, rcP, rcBlock, nFlag, p);
  };
  // The items of a column, each row the step below the one before.
  auto column = [&](int k, int nStep) {
    // The rectangles advance even for items that do not exist, because PlaceColumn counts its
    // upward step from the end of a full column.
    for (int i = kFirst[k]; i <= kLast[k]; i++) {
      item(i);
      rcA.OffsetRect(0, nStep);
      rcP.OffsetRect(0, nStep);
    }
  };
  column(0, s);
  rcA.right = rcA.left + L[1] + c;
  PlaceColumn(1, rcBlock, rcA, rcP, L, V, c, p, f);
  column(1, h);
  rcA.right = rcA.left + L[2] + c;
  PlaceColumn(2, rcBlock, rcA, rcP, L, V, c, p, f);
  rcA.OffsetRect(0, -(s + 1));
  rcP.OffsetRect(0, -(s + 1));
  column(2, s);
  // Puts the caller's font back, so that neither of the two given fonts stays selected in the DC.
  pDC->SelectObject(pOld);
  return 1;
}

void CSummaryBlock::DrawItem(int i, CDC* pDC, CFont* pLabelFont, CFont* pValueFont, CRect rcLabel, CRect rcSep,
                             CRect rcValue, const CRect& rcBlock, int nFlag, int p) {
  const COLORREF colour = size_t(i) < m_colors.size() ? m_colors[size_t(i)] : kBlue;
  pDC->SetTextColor(colour);
  // A rectangle below the block or at its right edge and beyond is left out.
  auto clip = [&](CRect& rc) {
    // Trims the right edge and then reports whether anything is left to see; the rectangles are
    // copies, so the caller's stay whole.
    rc.right = std::min(rc.right, rcBlock.right);
    return rc.bottom <= rcBlock.bottom && rc.left < rcBlock.right;
  };
  auto dot = [&](CRect rc) { pDC->DrawText(".", &rc, DT_RIGHT | DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX); };
  pDC->SelectObject(pLabelFont);
  if (clip(rcLabel)) {
    // With p = 6, 13 or more pixels show the label, 7 to 12 a dot, and fewer nothing.
    const int r = rcBlock.right - rcLabel.left;
    if (r > 2 * p)
      pDC->DrawText(m_labels[i], &rcLabel, DT_LEFT | DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | DT_END_ELLIPSIS);
    else if (r > p)
      dot(rcLabel);
  }
  if (clip(rcSep)) {
    // One p is set aside first. With p = 6, a rest of 1 to 3 shows a dot and 4 or more the colon.
    const int r = rcBlock.right - rcSep.left - p;
    if (r > 0 && r < p - 2)
      dot(rcSep);
    else if (r > 0)
      pDC->DrawText(":", &rcSep, DT_CENTER | DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
  }
  if (m_bNoValues) return;
  pDC->SelectObject(pValueFont);
  // First-column values, and all values once both gaps are closed, are trimmed to the block so
  // that long ones end in an ellipsis. The others keep their full rectangle and are only tested
  // for being visible.
  const bool clipValue = i < 3 || (m_nGap2 == 0 && m_nGap3 == 0);
  if (clipValue ? clip(rcValue) : rcValue.bottom <= rcBlock.bottom && rcValue.left < rcBlock.right) {
    const int r = rcBlock.right - rcValue.left;
    if (i == 5 && nFlag == 0) pDC->SetTextColor(kRed);
    // With p = 6, 6 pixels or more show the value, 5 a dot, and fewer nothing.
    if (r >= p)
      pDC->DrawText(m_values[i], &rcValue, DT_LEFT | DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | DT_END_ELLIPSIS);
    else if (r > p - 2)
      dot(rcValue);
    pDC->SetTextColor(colour);
  }
}

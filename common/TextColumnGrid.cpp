#include "TextColumnGrid.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTextColumnGrid, CObject)

namespace {

const COLORREF kDefaultColor = 0xFF0000;
const int kDefaultFormat = DT_CENTER;

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }
bool IsEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

std::unique_ptr<CFont> MakeDefaultFont() {
  auto pFont = std::make_unique<CFont>();
  pFont->CreateFont(15, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, "新細明體");
  return pFont;
}

RECT Measure(CDC* pDC, const CString& str) {
  RECT rc{0, 0, 0, 0};
  pDC->DrawText(str, &rc, DT_CALCRECT);
  return rc;
}

}  // namespace

CTextColumnGrid::CTextColumnGrid() : m_pOwnTextFont(MakeDefaultFont()), m_pOwnDigitFont(MakeDefaultFont()) {
  m_pTextFont = m_pOwnTextFont.get();
  m_pDigitFont = m_pOwnDigitFont.get();
}

CTextColumnGrid::~CTextColumnGrid() = default;

void CTextColumnGrid::SetSize(int nRows, int nCols) {
  m_nRows = nRows;
  m_nCols = nCols;
}

void CTextColumnGrid::SetFonts(CFont* pTextFont, CFont* pDigitFont) {
  m_pTextFont = pTextFont;
  m_pDigitFont = pDigitFont;
}

void CTextColumnGrid::SetCellFonts(const CPtrArray* pFonts, BYTE bPerColumn) {
  m_bFontPerColumn = bPerColumn;
  m_arrFonts.clear();
  const int nCells = m_nRows * m_nCols;
  if (nCells <= 0 || !m_pTextFont) return;
  for (int k = 0; k < nCells; k++)
    m_arrFonts.push_back(pFonts && pFonts->GetSize() > k ? static_cast<CFont*>(pFonts->GetAt(k)) : m_pTextFont);
}

void CTextColumnGrid::SetCellColors(const CArray<COLORREF, COLORREF>* pColors, BYTE bPerColumn) {
  m_bColorPerColumn = bPerColumn;
  m_arrColors.clear();
  const int nCells = m_nRows * m_nCols;
  for (int k = 0; k < nCells; k++)
    m_arrColors.push_back(pColors && pColors->GetSize() > k ? pColors->GetAt(k) : kDefaultColor);
}

void CTextColumnGrid::SetCellFormats(const CArray<int, int>* pFormats, BYTE bPerColumn) {
  m_bFormatPerColumn = bPerColumn;
  m_arrFormats.clear();
  const int nCells = m_nRows * m_nCols;
  for (int k = 0; k < nCells; k++)
    m_arrFormats.push_back(pFormats && pFormats->GetSize() > k ? pFormats->GetAt(k) : kDefaultFormat);
}

void CTextColumnGrid::SetCellTexts(const CStringArray* pTexts) {
  m_arrTexts.clear();
  const int nCells = m_nRows * m_nCols;
  if (nCells <= 0 || !pTexts || pTexts->GetSize() < 1) return;
  for (int k = 0; k < nCells; k++) m_arrTexts.push_back(pTexts->GetSize() > k ? pTexts->GetAt(k) : CString());
}

BOOL CTextColumnGrid::Draw(CDC* pDC, RECT rect) {
  if (!pDC || IsEmpty(rect) || m_arrTexts.empty()) return FALSE;
  CFont* pOldFont = m_pTextFont ? pDC->SelectObject(m_pTextFont) : nullptr;
  m_rcCjkChar = Measure(pDC, "國");
  if (m_pDigitFont) pDC->SelectObject(m_pDigitFont);
  m_rcDigit = Measure(pDC, "0");
  if (m_pTextFont) pDC->SelectObject(m_pTextFont);
  MeasureColumns(pDC, rect);
  ArrangeColumns(pDC, rect);
  DrawCells(pDC, rect);
  if (pOldFont) pDC->SelectObject(pOldFont);
  return TRUE;
}

void CTextColumnGrid::MeasureColumns(CDC* pDC, const RECT& rect) {
  if (!pDC || IsEmpty(rect)) return;
  m_arrTextRects.clear();
  m_arrColumnExtents.clear();
  const int nTexts = static_cast<int>(m_arrTexts.size());
  const int nCjk = Width(m_rcCjkChar);
  int h = 0;
  for (int c = 0; c < m_nCols && c * m_nRows < nTexts; c++) {
    const int nFirst = c * m_nRows;
    const int nEnd = std::min(nFirst + m_nRows, nTexts);
    int nLongest = nFirst;
    for (int k = nFirst + 1; k < nEnd; k++)
      if (m_arrTexts[k].GetLength() > m_arrTexts[nLongest].GetLength()) nLongest = k;
    const CString& strLongest = m_arrTexts[nLongest];

    RECT rcExtent{0, 0, 0, 0};
    if (m_bFontPerColumn && static_cast<int>(m_arrFonts.size()) >= m_nCols) {
      CFont* pOld = m_arrFonts[c] ? pDC->SelectObject(m_arrFonts[c]) : nullptr;
      rcExtent = Measure(pDC, strLongest);
      if (pOld) pDC->SelectObject(pOld);
    } else {
      for (int k = nFirst; k < nEnd; k++) {
        CFont* pFont = k < static_cast<int>(m_arrFonts.size()) ? m_arrFonts[k] : m_pTextFont;
        CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
        RECT rc = Measure(pDC, strLongest);
        if (pOld) pDC->SelectObject(pOld);
        if (k == nFirst || Width(rc) > Width(rcExtent)) rcExtent = rc;
      }
    }
    if (Height(rcExtent) < h) {
      rcExtent.bottom = rcExtent.top + h;
    } else {
      h = Height(rcExtent);
    }
    rcExtent.bottom += 4;

    m_arrTextRects.push_back(Width(rcExtent) > 0 ? rcExtent : RECT{0, 0, 0, 0});
    rcExtent.right += nCjk;
    m_arrColumnExtents.push_back(Width(rcExtent) > nCjk ? rcExtent : RECT{0, 0, 0, 0});
  }
  for (RECT& rc : m_arrTextRects) rc.bottom = rc.top + h + 4;
  for (RECT& rc : m_arrColumnExtents) rc.bottom = rc.top + h + 4;
}

void CTextColumnGrid::ArrangeColumns(CDC* pDC, const RECT& rect) {
  if (!pDC || IsEmpty(rect) || m_nCols <= 0) return;
  if (!m_arrColumnExtents.empty()) {
    m_arrColumnRects.clear();
    LayoutColumns(rect);
  }
}

int CTextColumnGrid::GetTotalWidth() const {
  if (m_arrColumnExtents.empty()) return -1;
  int nTotal = 0;
  for (const RECT& rc : m_arrColumnExtents) nTotal += Width(rc);
  return nTotal;
}

BOOL CTextColumnGrid::LayoutColumns(RECT rect) {
  if (m_nCols <= 0 || m_arrColumnExtents.empty()) return FALSE;
  const int nTotal = GetTotalWidth();
  if (nTotal <= 0) return FALSE;
  int nSpare = 0;
  if (rect.right - rect.left - nTotal >= 1) {
    int n = m_nCols;
    for (const RECT& rc : m_arrColumnExtents)
      if (Width(rc) < 1) n--;
    nSpare = n < 1 ? 0 : (rect.right - rect.left - nTotal) / n;
  }
  m_arrColumnRects.clear();
  int x = rect.left;
  for (const RECT& rc : m_arrColumnExtents) {
    // An empty column takes no share: the spare was divided among the others.
    const int w = Width(rc) + (nSpare > 0 && Width(rc) >= 1 ? nSpare : 0);
    m_arrColumnRects.push_back(RECT{x, rect.top, x + w, rect.top + Height(rc)});
    x += w;
  }
  return TRUE;
}

BOOL CTextColumnGrid::LayoutColumnsEqual(RECT rect) {
  if (m_nCols <= 0 || m_arrColumnExtents.empty() || IsEmpty(rect)) return FALSE;
  const int w = (rect.right - rect.left) / m_nCols;
  const int h = Height(m_arrColumnExtents[0]);
  m_arrColumnRects.clear();
  for (int c = 0; c < m_nCols; c++)
    m_arrColumnRects.push_back(RECT{rect.left + c * w, rect.top, rect.left + (c + 1) * w, rect.top + h});
  return TRUE;
}

void CTextColumnGrid::DrawCells(CDC* pDC, const RECT& rect) {
  if (!pDC || IsEmpty(rect) || m_nRows <= 0 || m_nCols <= 0) return;
  if (m_arrFonts.empty() || m_arrFormats.empty() || m_arrColors.empty() || m_arrTexts.empty() ||
      m_arrColumnRects.empty())
    return;
  const auto at = [](const auto& v, int k, auto fallback) { return k < static_cast<int>(v.size()) ? v[k] : fallback; };
  int nFormat = kDefaultFormat;
  for (int c = 0; c < m_nCols && c < static_cast<int>(m_arrColumnRects.size()); c++) {
    if (m_bFontPerColumn)
      if (CFont* pFont = at(m_arrFonts, c, m_pTextFont)) pDC->SelectObject(pFont);
    if (m_bFormatPerColumn) nFormat = at(m_arrFormats, c, kDefaultFormat);
    if (m_bColorPerColumn) pDC->SetTextColor(at(m_arrColors, c, kDefaultColor));

    RECT rcCell = m_arrColumnRects[c];
    if (rcCell.right > rect.right) rcCell.right = rect.right;
    if (rcCell.right <= rcCell.left) return;  // this column and every later one lie outside
    const int nCellHeight = Height(rcCell);
    for (int r = 0; r < m_nRows && rcCell.bottom <= rect.bottom; r++) {
      const int k = c * m_nRows + r;
      if (!m_bFontPerColumn)
        if (CFont* pFont = at(m_arrFonts, k, m_pTextFont)) pDC->SelectObject(pFont);
      if (!m_bFormatPerColumn) nFormat = at(m_arrFormats, k, kDefaultFormat);
      if (!m_bColorPerColumn) pDC->SetTextColor(at(m_arrColors, k, kDefaultColor));
      CString strText = ShortenText(pDC, at(m_arrTexts, k, CString()), Width(rcCell));
      if (!strText.IsEmpty())
        pDC->DrawText(strText, &rcCell, static_cast<UINT>(nFormat) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
      if (nCellHeight <= 0) break;
      ::OffsetRect(&rcCell, 0, nCellHeight);
    }
  }
}

CString CTextColumnGrid::ShortenText(CDC* pDC, const CString& strText, int nWidth) const {
  if (strText.IsEmpty()) return strText;
  const int tw = pDC->GetTextExtent(strText).cx;
  const int d = Width(m_rcDigit);
  const int j = Width(m_rcCjkChar);
  if (tw > d) {
    if (3 * j / 2 >= nWidth && j < nWidth) return CString("..");
    if (j < nWidth || nWidth < d) return nWidth >= d ? strText : CString();
    return CString(".");
  }
  if (nWidth > d) return strText;
  if (nWidth < d / 2) return CString();
  return CString(".");
}

/*
 * Paints label and value pairs as a flowing strip in a dialog bar and repaints when they change.
 * SetRows compares the new rows with the kept ones and invalidates on a difference; DoPaint lays
 * the kept rows out afresh from the current client width, so no positions are stored.
 */
#include "DataInspectBar.h"

#include <algorithm>

BOOL CDataInspectBar::Create(CWnd* pParent, UINT nIDTemplate, UINT nStyle, UINT nID, CFontSet* pFonts) {
  m_pFonts = pFonts;
  return CDialogBar::Create(pParent, nIDTemplate, nStyle, nID);
}

void CDataInspectBar::SetRows(const InspectRow* pRows, int nCount) {
  // A null pointer or a count below one gives an empty set, which clears the bar.
  std::vector<InspectRow> rows(pRows, pRows + (pRows && nCount > 0 ? nCount : 0));
  const bool same = rows.size() == m_rows.size() &&
                    std::equal(rows.begin(), rows.end(), m_rows.begin(), [](const InspectRow& a, const InspectRow& b) {
                      return a.strLabel == b.strLabel && a.strValue == b.strValue && a.clr == b.clr;
                    });
  if (same) return;
  m_rows = std::move(rows);
  if (m_hWnd) Invalidate(FALSE);
}

void CDataInspectBar::DoPaint(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
  CFont* pFont = GetFont();
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const int h = pDC->GetTextExtent("0").cy + 2;
  int x = rc.left + 4, y = rc.top + 2;
  // Rows run left to right and wrap onto the next line.
  for (const InspectRow& r : m_rows) {
    const int wl = pDC->GetTextExtent(r.strLabel).cx, wv = pDC->GetTextExtent(r.strValue).cx;
    // A row too wide for the bar stays where it is when it already starts the line, so no empty
    // line appears above it.
    if (x + wl + wv + 6 > rc.right && x > rc.left + 4) {
      x = rc.left + 4;
      y += h;
    }
    if (y + h > rc.bottom + h / 2) break;
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    pDC->TextOut(x, y, r.strLabel);
    pDC->SetTextColor(r.clr);
    pDC->TextOut(x + wl + 4, y, r.strValue);
    x += wl + wv + 16;
  }
  pDC->SetBkMode(oldMode);
  if (pOld) pDC->SelectObject(pOld);
}

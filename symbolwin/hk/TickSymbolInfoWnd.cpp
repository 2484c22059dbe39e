/*
 * Subscribes the symbol's fixed pages, cuts each page's text into two lines and draws the lines
 * below one another. A symbol change subscribes first and then reads; notifications 1 and 2 do the
 * same, while 3, 11 and 24 only read again. Painting uses the stored lines and doesn't touch the
 * stock key.
 */
#include "TickSymbolInfoWnd.h"

#include "HKBoxCells.h"
#include "zephStock.h"

IMPLEMENT_DYNCREATE(CTickSymbolInfoWnd, CTickNoToolChildWnd)

BEGIN_MESSAGE_MAP(CTickSymbolInfoWnd, CTickNoToolChildWnd)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CTickSymbolInfoWnd::OnMouseMove(UINT nFlags, CPoint point) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  CTickNoToolChildWnd::OnMouseMove(nFlags, point);
}

BOOL CTickSymbolInfoWnd::RequestPages() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  const int count = pKey->GetFixPageAttrCount();
  for (int i = 0; i < count; i++) {
    ZephFixPageAttr attr{};
    if (!pKey->GetFixPageAttr(i, &attr) || attr.nKind != 1) {
      // Takes back what this run added: a failure at page 2 removes pages 0 and 1.
      for (int j = 0; j < i; j++) pKey->RemoveFixPage(j);
      return FALSE;
    }
    pKey->AddFixPage(i, 1);
  }
  return TRUE;
}

// A piece counts only when whole: 30 characters fill the first line and leave the second empty,
// while 38 fill both.
CTickSymbolInfoWnd::Page CTickSymbolInfoWnd::SplitText(const CString& strText) {
  Page page;
  for (int i = 0; i < 2 && (i + 1) * kLineChars <= strText.GetLength(); i++) {
    page.lines[i] = strText.Mid(i * kLineChars, kLineChars);
    page.lines[i].Trim(" ");
  }
  return page;
}

void CTickSymbolInfoWnd::LoadPages() {
  m_pages.clear();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const int count = pKey->GetFixPageAttrCount();
  // Collected aside and moved in at the end, so an early return leaves m_pages empty rather than
  // half filled.
  std::vector<Page> pages;
  for (int i = 0; i < count; i++) {
    ZephFixPageAttr attr{};
    CString text;
    if (!pKey->GetFixPageAttr(i, &attr) || attr.nKind != 1) return;
    if (pKey->ReadFixPageField(i, 0, attr.nCount * attr.nLength, text) < kMinText) return;
    // Lines are so many bytes: the stock key keeps every character's width.
    pages.push_back(SplitText(text));
  }
  m_pages = std::move(pages);
}

void CTickSymbolInfoWnd::OnSymbolChange() {
  // The result can be ignored, as LoadPages checks every page's kind itself.
  RequestPages();
  LoadPages();
  InvalidateIfAlive();
}

void CTickSymbolInfoWnd::OnShowChild(BOOL bShown) {
  CTickNoToolChildWnd::OnShowChild(bShown);
  if (bShown) OnSymbolChange();
}

void CTickSymbolInfoWnd::OnVeltDataNotify(int nKind, const void*, BOOL bMatched) {
  if (!bMatched) return;
  if (nKind == 1 || nKind == 2) RequestPages();
  if (nKind == 1 || nKind == 2 || nKind == 3 || nKind == 11 || nKind == 24) {
    LoadPages();
    InvalidateIfAlive();
  }
}

// Blanks the box at once; the lines return with the next LoadPages.
void CTickSymbolInfoWnd::OnReload() {
  m_pages.clear();
  if (m_hWnd) {
    Invalidate();
    UpdateWindow();
  }
}

void CTickSymbolInfoWnd::DrawPages(CDC* pDC) {
  CFont* pFont = GetRoleFont(0, FALSE);
  if (!GetColorScheme() || !pFont) return;
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(3, 3);
  CFont* pOld = pDC->SelectObject(pFont);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(21));
  for (const Page& page : m_pages)
    for (const CString& line : page.lines) {
      // Leaves the inner loop only, but rc.top never moves back up, so later pages stop here too.
      if (rc.top >= rc.bottom) break;
      CRect r = rc;
      // The returned height moves the top, so a wrapped line pushes the next one down.
      const int h = pDC->DrawText(line, r, DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
      rc.top += h;
    }
  pDC->SelectObject(pOld);
}

void CTickSymbolInfoWnd::OnDraw(CDC* pDC) {
  PaintHKBox(this, pDC, [this](CDC* pTo) { DrawPages(pTo); });
}

void CTickSymbolInfoWnd::DrawTo(CDC* pDC, int) {
  PrintHKBox(this, pDC, [this](CDC* pTo) { DrawPages(pTo); });
}

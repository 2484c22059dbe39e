#include "PrintFit.h"

#include "FontMgr2.h"

int PrintFitScale(int nHorzRes, int nVertRes, int w, int h) {
  if (w <= 0 || h <= 0) return 1;
  const int s = (nVertRes / h < nHorzRes / w) ? (nVertRes - 400) / h : (nHorzRes - 300) / w;
  return s < 1 ? 1 : s;
}

CPoint PrintFitOffset(int nHorzRes, int w, int nScale, int nOrientation) {
  if (nOrientation != 1 && nOrientation != 2) return CPoint(0, 0);
  return CPoint((nHorzRes - w * nScale) / 2, 200);
}

CRect PrintPageRect(int nHorzRes, int nVertRes, int nOrientation) {
  const bool margins = nOrientation == 1 || nOrientation == 2;
  const int mx = margins ? 150 : 0, my = margins ? 200 : 0;
  return CRect(mx, my, nHorzRes - mx, nVertRes - my);
}

COLORREF PrintInk(COLORREF clrText) {
  // Perceived brightness out of 255 000; the bands lie on white paper.
  const int lum = GetRValue(clrText) * 299 + GetGValue(clrText) * 587 + GetBValue(clrText) * 114;
  return lum > 160 * 1000 ? RGB(0, 0, 0) : clrText;
}

CString FormatPrintTime(const SYSTEMTIME& st) {
  CString s;
  s.Format("%d/%d/%d %0.2d:%0.2d:%0.2d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return s;
}

void DrawPrintHeaderFooter(CDC* pDC, const CSize& sizeScreen, LPCSTR lpszTitle, LPCSTR lpszRight, CFont* pFont,
                           COLORREF clrText) {
  if (!pDC) return;
  const int nHorz = pDC->GetDeviceCaps(HORZRES), nVert = pDC->GetDeviceCaps(VERTRES);
  CSize screen(sizeScreen.cx > 0 ? sizeScreen.cx : 1, sizeScreen.cy > 0 ? sizeScreen.cy : 1);
  int nSaved = pDC->SaveDC();
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(screen);
  pDC->SetViewportExt(screen.cx * 2, screen.cy * 2);
  pDC->SetViewportOrg(0, 0);
  if (pFont) pDC->SelectObject(pFont);
  pDC->SetTextColor(PrintInk(clrText));
  pDC->SetBkMode(TRANSPARENT);

  // The right text stays whole; the title gives way, shortened with an ellipsis.
  CRect header(75, 15, (nHorz - 150) / 2, 100);
  CRect title = header;
  if (lpszRight && *lpszRight) {
    CRect measure = header;
    pDC->DrawText(lpszRight, -1, &measure, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    pDC->DrawText(lpszRight, -1, &header, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    title.right = header.right - measure.Width() - pDC->GetTextExtent("  ", 2).cx;
  }
  if (lpszTitle && *lpszTitle && title.right > title.left)
    pDC->DrawText(lpszTitle, -1, &title, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);

  SYSTEMTIME st;
  ::GetLocalTime(&st);
  CString time = FormatPrintTime(st);
  CRect footer(75, (nVert - 100) / 2, (nHorz - 150) / 2, nVert / 2);
  CRect measure = footer;
  pDC->DrawText(time, &measure, DT_RIGHT | DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  if (measure.Height() > footer.Height()) footer.top = footer.bottom - measure.Height();
  pDC->DrawText(time, &footer, DT_RIGHT | DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
  pDC->RestoreDC(nSaved);
}

void DrawPrintPageBands(CDC* pDC, const CSize& sizeScreen, LPCSTR lpszTitle, UINT nPage, UINT nPages,
                        COLORREF clrText) {
  CString pages, format;
  if (format.LoadString(47021)) pages.Format(format, static_cast<int>(nPage), static_cast<int>(nPages));
  // The default text face at the largest size; a plain font of that height without the manager.
  CFontRef* ref = nullptr;
  CFontMgr2* mgr = GetFontMgr2();
  if (mgr && mgr->GetTextFontRef(mgr->GetMaxFontSize(), &ref) && ref && ref->GetFont()) {
    DrawPrintHeaderFooter(pDC, sizeScreen, lpszTitle, pages, ref->GetFont(), clrText);
    return;
  }
  LOGFONTA lf{};
  lf.lfHeight = -CFontMgr2::kSizes[CFontMgr2::GetFontSizeCount() - 1];
  lf.lfCharSet = DEFAULT_CHARSET;
  CFont font;
  DrawPrintHeaderFooter(pDC, sizeScreen, lpszTitle, pages, font.CreateFontIndirect(&lf) ? &font : nullptr, clrText);
}
